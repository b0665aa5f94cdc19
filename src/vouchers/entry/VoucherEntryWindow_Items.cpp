// The account cell of a line in the entry windows: the item-code box below it for an account with an
// item category, the contract box for a current account, their lists, keys and pickers, the leave
// check that commits account, item code and contract code together, and the choice of the pop-up lists.
// A line whose account carries a category stores its account as "code-item".
#include "vouchers/entry/VoucherEntryWindow.h"

#include "core/FormRegistry.h"
#include "core/UIBasic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/store/mAccount.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/PlainTextValidator.h"
#include "platform/vb/vb.h"
#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/entry/ACCT_PubWindows.h"
#include "vouchers/entry/DigitCells.h"
#include "vouchers/entry/VoucherEntryMessages.h"
#include "vouchers/store/VoucherSave.h"
#include "vouchers/entry/VoucherWindowParts.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

using namespace voucherentry;

namespace {

// Treats account, item code and contract code of one line as a unit. Events of Text1, Text2 and
// txtHt pass through a filter to boxEvent, whose handlers fill the pop-up lists; ChooseFromList or
// a picker writes the choice back into a box. LostAccoutFocus then looks the account up once more
// and stores the codes in the line at state_.TopLine + state_.TextRow. TrackChanges and
// SuppressChange keep text written by the program from being taken for typing, and ControlInput
// marks a locked voucher, whose boxes take no choice from a picker.
bool movesListSelection(int key)
{
    return key == ui::vbKeyUp || key == ui::vbKeyDown || key == ui::vbKeyPageUp || key == ui::vbKeyPageDown;
}

// Hands the events of the three text boxes to the window. Keys that the handlers take as moves or
// commands go no further, so that the dialog does not close on Escape or Enter and the box does not
// act on them a second time.
class BoxEvents : public QObject {
public:
    explicit BoxEvents(VoucherEntryWindow& form) : form_(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Starts as false, so the event goes on to the box unless boxEvent claims it.
        bool consumed = false;
        form_.runCommand([&] { consumed = form_.boxEvent(watched, event); });
        return consumed;
    }

private:
    VoucherEntryWindow& form_;
};

} // namespace

// Text1, Text2 and txtHt must exist before this is called. A second call replaces the old filter,
// and Qt drops a deleted filter from the boxes by itself.
void VoucherEntryWindow::installBoxEvents()
{
    boxEvents_ = std::make_unique<BoxEvents>(*this);
    for (QLineEdit* box : {Text1, Text2, txtHt})
        box->installEventFilter(boxEvents_.get());
}

void VoucherEntryWindow::destroySurface()
{
    boxEvents_.reset(); // a deleted filter leaves the boxes' filter lists by itself
    if (picture_)
        delete picture_->parentWidget(); // the viewport, with the surface and all on it
    // Set to null so that a second call finds nothing to delete.
    picture_ = nullptr;
}

// Returning true keeps the event from the box. Only a key press leaves the switch and goes on
// below; every other type is answered inside it.
bool VoucherEntryWindow::boxEvent(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: break;
    // Releases are never held back, and the contract box has no handler for them.
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = ui::keyCode(*key);
        const int shift = ui::shiftState(key->modifiers());
        if (watched == Text1)
            Text1_KeyUp(code, shift);
        else if (watched == Text2)
            Text2_KeyUp(code, shift);
        return false;
    }
    case QEvent::FocusIn:
        if (watched == Text1)
            Text1_GotFocus();
        else if (watched == Text2)
            Text2_GotFocus();
        else
            txtHt_GotFocus();
        return false;
    // Held back in all three boxes, so the double click opens the picker without also selecting a
    // word.
    case QEvent::MouseButtonDblClick: WhenPressFindDictionary(); return true;
    default: return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const int code = ui::keyCode(*key);
    const int shift = ui::shiftState(key->modifiers());
    // The contract box has no lists to steer, so it is settled here. Escape and Enter are
    // swallowed without any action; other keys are typed as usual.
    if (watched == txtHt) {
        if (isCommandKey(code, shift) && code == 'F') {
            WhenPressFindDictionary();
            return true;
        }
        return code == ui::vbKeyEscape || code == ui::vbKeyReturn;
    }
    const bool editor = watched == Text1;
    editor ? Text1_KeyDown(code, shift) : Text2_KeyDown(code, shift);
    int ascii = ui::keyAscii(*key);
    // control keys and Ctrl chords type nothing in the original's text boxes
    if (ascii >= 32 && (shift & ui::vbCtrlMask) == 0) {
        // The handler may set ascii to 0 to say that the character is used up. A space in Text2 is
        // the example: it chooses from the list and must not reach the text.
        editor ? Text1_KeyPress(ascii) : Text2_KeyPress(ascii);
        if (ascii == 0)
            return true;
    }
    // keys a text box leaves alone would reach the surface and act on the digit cursor there
    if (code == ui::vbKeyEscape || code == ui::vbKeyReturn || code == ui::vbKeyTab || movesListSelection(code)
        || code == ui::vbKeyInsert || (code >= ui::vbKeyF1 && code <= ui::vbKeyF16))
        return true;
    return isCommandKey(code, shift);
}

// Gives null for a name that was not built. Most callers use the result unchecked, so a list named
// in a call has to be in buildPopupLists.
QListWidget* VoucherEntryWindow::List(const QString& name) const { return findChild<QListWidget*>(name); }

void VoucherEntryWindow::buildItemBoxes(QWidget* picture)
{
    // Parented to the picture, which owns and deletes them. All start hidden, and that is read as
    // state later: LostAccoutFocus and enterGoesToItemBox take a hidden Text2 to mean that there
    // is no item code to enter.
    Text2 = new QLineEdit(picture);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setValidator(new ui::PlainTextValidator(Text2));
    Text2->hide();
    Label1 = new QLabel(picture);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->hide();
    txtHt = new QLineEdit(picture);
    txtHt->setObjectName(QStringLiteral("txtHt"));
    txtHt->setValidator(new ui::PlainTextValidator(txtHt));
    txtHt->hide();
    lblHt = new QLabel(QStringLiteral("合同编号："), picture);
    lblHt->setObjectName(QStringLiteral("lblHt"));
    lblHt->hide();
}

void VoucherEntryWindow::buildPopupLists(QWidget* picture, std::initializer_list<const char*> ownLists)
{
    QStringList names{QStringLiteral("List1"), QStringLiteral("List2"), QStringLiteral("List3"), QStringLiteral("List4"),
                      QStringLiteral("List5"), QStringLiteral("List6"), QStringLiteral("ListDm"), QStringLiteral("ListXm"),
                      QStringLiteral("LstHmc"), QStringLiteral("LstMc"), QStringLiteral("LstN"), QStringLiteral("lstZjm"),
                      QStringLiteral("LstXF")};
    // Lists that only one kind of window has. Their names must differ from those above, because
    // lists are found by object name.
    for (const char* own : ownLists)
        names << QString::fromLatin1(own);
    // Every list in 宋体 10.5 points.
    QFont song(QStringLiteral("宋体"));
    song.setPointSizeF(10.5);
    for (const QString& name : names) {
        auto* list = new QListWidget(picture);
        list->setObjectName(name);
        list->setFont(song);
        list->hide();
    }
}

// Hides only: the text of Text2 and the ItemRequired flag keep their values.
void VoucherEntryWindow::hideItemBox()
{
    Label1->hide();
    hideEditor(Text2);
}

void VoucherEntryWindow::hideContractBox()
{
    lblHt->hide();
    hideEditor(txtHt);
}

// Hidden with the focus, the editor would hand it to the next widget of the window, which need not be
// the surface: the digits typed next would be lost.
void VoucherEntryWindow::hideEditor(QWidget* editor)
{
    if (editor->hasFocus())
        Surface()->setFocus(Qt::OtherFocusReason);
    editor->hide();
}

// ---- Entering the account cell

void VoucherEntryWindow::showAccountEditors(int line, int row)
{
    VoucherLine& lines = entryLines();
    Text1->setMaxLength(60);
    setCommand(17, "YuE", true);
    const QString stored = lines.AccoutCode[line];
    // The stored code is split at the first dash: "1221-003" puts "1221" in Text1 and "003" in
    // Text2. Without a dash indexOf gives -1 and the whole text is the account.
    const int dash = int(stored.indexOf(u'-'));
    // The boxes stand in the cell below the account. For the bottom row this is index PageRows,
    // one past the visible rows, so the layout must have a cell there too.
    const Rect& below = layoutOfWindow_->Cell(Accout, qMin(row + 1, PageRows));
    const int w = below.right - below.left;
    const int h = below.bottom - below.top;
    // Off while the stored codes are put into the boxes, so that filling them does not start the
    // search that typing starts.
    state_.TrackChanges = false;
    writeQuietly(Text1, dash < 0 ? stored : stored.left(dash));
    // the flag follows the line entered, not the line left before it
    ItemRequired = dash >= 0;
    if (dash >= 0) {
        PlaceOnSurface(Label1, QRect(below.left + 1, below.top + 1, w / 2, h - 1));
        Label1->setText(QStringLiteral("代码:") + lines.ItemClass[line]);
        Label1->show();
        PlaceOnSurface(Text2, QRect(below.left + 1 + w / 2, below.top + 2, w / 2 - 1, h - 2));
        writeQuietly(Text2, stored.mid(dash + 1));
        DisplayClewFzhsxm(lines.ItemClass[line]);
        Text2->show();
        Text2->raise();
        Text2->setFocus();
        Text2->end(false);
    }
    // Stays off in a locked voucher.
    state_.TrackChanges = !ControlInput;
    if (lines.IsDealings[line]) {
        // The contract box goes directly below the cell, or 20 units lower when the item box
        // already stands there.
        const int top = below.top + (dash >= 0 ? 21 : 1);
        PlaceOnSurface(lblHt, QRect(below.left + 1, top, w / 2, h - 1));
        PlaceOnSurface(txtHt, QRect(below.left + 1 + w / 2, top + 1, w / 2 - 1, h - 2));
        txtHt->setText(lines.Htcode[line]);
        lblHt->show();
        txtHt->show();
        txtHt->raise();
    }
}

// ---- The account's set-up while typed

void VoucherEntryWindow::CheckMxSubjectWidthFzhs(const QString& code)
{
    VoucherLine& lines = entryLines();
    // Sets up the line for the account in the editor: besides the flags that KvCheckFzhs also
    // finds, it places and shows the side boxes and starts them empty.
    const int line = state_.TopLine + state_.TextRow;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT fzhsxm, kmxz FROM qpyeyjlj WHERE ") + ChartCodeIs(QStringLiteral("Facctid"), code));
    if (rs->eof()) {
        rs->close();
        hideItemBox();
        hideContractBox();
        List(QStringLiteral("List5"))->hide();
        List(QStringLiteral("List6"))->hide();
        AccoutNotFound = true;
        // Reset so that the category of the account typed before does not stay with the line.
        lines.ItemClass[line] = NoItemCategory;
        return;
    }
    const QString category = ChartText(rs, "fzhsxm");
    const bool dealings = ChartText(rs, "kmxz") == QStringLiteral("往来科目");
    rs->close();
    AccoutNotFound = false;
    // An account with sub-accounts is refused on leaving the cell, so the set-up ends here and the
    // side boxes stay as they were.
    lines.NotDetail[line] = HasOrdinarySubAccount(code);
    if (lines.NotDetail[line])
        return;
    const QRect below = ToQRect(layoutOfWindow_->Cell(Accout, state_.TextRow + 1));
    const int half = below.width() / 2;
    // An empty category and NoItemCategory both mean that the account has none.
    const bool withCategory = !category.isEmpty() && category != NoItemCategory;
    if (withCategory) {
        Label1->setText(QStringLiteral("代码:") + category);
        PlaceOnSurface(Label1, QRect(below.left() + 1, below.top() + 1, half, below.height() - 1));
        PlaceOnSurface(Text2, QRect(below.left() + 1 + half, below.top() + 2, half - 1, below.height() - 2));
        // An item code typed for the previous account does not fit the new one. The flag makes
        // Text2Change return at once, so that clearing the box is not handled as typing.
        state_.SuppressChange = true;
        Text2->clear();
        state_.SuppressChange = false;
        Label1->show();
        Text2->show();
        Text2->raise();
        DisplayClewFzhsxm(category);
        ItemRequired = true;
    } else {
        hideItemBox();
        List(QStringLiteral("List5"))->hide();
        List(QStringLiteral("List6"))->hide();
        lines.ItemClass[line] = NoItemCategory;
    }
    lines.IsDealings[line] = dealings;
    // The contract was chosen for the account that stood here before, so it goes, whatever the new
    // account is.
    lines.Htcode[line].clear();
    if (dealings) {
        const int top = below.top() + (withCategory ? 21 : 1);
        PlaceOnSurface(lblHt, QRect(below.left() + 1, top, half, below.height() - 1));
        PlaceOnSurface(txtHt, QRect(below.left() + 1 + half, top + 1, half - 1, below.height() - 2));
        txtHt->clear();
        lblHt->show();
        txtHt->show();
        txtHt->raise();
    } else {
        hideContractBox();
    }
}

void VoucherEntryWindow::DisplayClewFzhsxm(const QString& category)
{
    List(QStringLiteral("ListXm"))->clear();
    // The line's own ItemClass entry is passed along, so TopLine and TextRow must already point to
    // the line being entered.
    ACCT_Pub::FillItemListEx(category, *this, entryLines().ItemClass[state_.TopLine + state_.TextRow]);
}

// ---- Leaving the account cell

void VoucherEntryWindow::KvCheckFzhs(const QString& code)
{
    // Looks the code up afresh on leaving the cell and sets AccoutNotFound and the line's
    // NotDetail, on which LostAccoutFocus branches straight afterwards. Unlike the set-up while
    // typing, it shows no box.
    VoucherLine& lines = entryLines();
    const int line = state_.TopLine + state_.TextRow;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT fzhsxm FROM qpyeyjlj WHERE ") + ChartCodeIs(QStringLiteral("Facctid"), code));
    const bool found = !rs->eof();
    // Read only when a row was found, as there is no current row otherwise.
    const QString category = found ? ChartText(rs, "fzhsxm") : QString();
    rs->close();
    const auto noCategory = [&] {
        hideItemBox();
        List(QStringLiteral("List5"))->hide();
        List(QStringLiteral("List6"))->hide();
        lines.ItemClass[line] = NoItemCategory;
    };
    if (!found) {
        noCategory();
        AccoutNotFound = true;
        return;
    }
    AccoutNotFound = false;
    lines.NotDetail[line] = HasOrdinarySubAccount(code);
    if (lines.NotDetail[line])
        return;
    if (!category.isEmpty() && category != NoItemCategory)
        ItemRequired = true;
    else
        noCategory();
}

// Compares the full stored form, so an account with an item is looked for as "1221-003" and not as
// "1221".
bool VoucherEntryWindow::loadedHere(const QString& code) const { return header_.LoadedAccounts.contains(code); }

void VoucherEntryWindow::FindFzhsName()
{
    const int line = state_.TopLine + state_.TextRow;
    // A known item code only closes the list; Refused stays as the caller set it.
    if (ACCT_Pub::ItemCodeExists(entryLines().ItemClass[line], Text2->text())) {
        List(QStringLiteral("ListXm"))->hide();
        return;
    }
    const QString& category = entryLines().ItemClass[line];
    const QString item = Text2->text();
    WarnEntry(loadedHere(vb::RTrim(Text1->text()) + u'-' + item) ? RemovedCodeMessage(category, item)
                                                                 : QStringLiteral("辅助核算代码错误，请重新输入！"));
    // This flag makes LostAccoutFocus keep the boxes open, and the focus returns to the item code
    // to be corrected.
    state_.Refused = true;
    Text2->setFocus();
    Text2->end(false);
}

// The leave step of the account cell. The order of the cases matters: for an unknown account or
// one with sub-accounts KvCheckFzhs returns before it judges the category, so ItemRequired may be
// consulted only after both are ruled out.
void VoucherEntryWindow::LostAccoutFocus()
{
    VoucherLine& lines = entryLines();
    const int line = state_.TopLine + state_.TextRow;
    const QString code = vb::RTrim(Text1->text());
    state_.Refused = false;
    KvCheckFzhs(code);
    if (AccoutNotFound) {
        // An empty cell is allowed: code and name of the line are cleared and the field is left
        // without a refusal.
        if (code.isEmpty()) {
            lines.AccoutCode[line].clear();
            lines.AccoutName[line].clear();
            List(QStringLiteral("ListDm"))->hide();
            redraw();
            return;
        }
        refuse(WasLoaded(header_.LoadedAccounts, code) ? RemovedCodeMessage(QStringLiteral("科目"), code)
                                                       : QStringLiteral("科目代码错误，请重新输入！"));
    } else if (lines.NotDetail[line]) {
        refuse(QStringLiteral("该科目不是明细科目，请重新输入！"));
    } else if (ItemRequired) {
        // a refused item code is kept with the account, so that the box shows it again
        if (!Text2->isHidden()) {
            FindFzhsName();
            // Joined again with the dash that showAccountEditors splits at: "1221" and "003"
            // become "1221-003".
            lines.AccoutCode[line] = code + u'-' + Text2->text();
        }
    } else {
        lines.AccoutCode[line] = code;
    }
    if (!state_.Refused) {
        hideItemBox();
        // seen in the chart: gone later, it was removed, not mistyped
        if (!header_.LoadedAccounts.contains(lines.AccoutCode[line]))
            header_.LoadedAccounts << lines.AccoutCode[line];
        // Reads the code stored just above, item included, so it has to follow that assignment.
        lines.AccoutName[line] = ACCT_Pub::GetAccountFullNameText(lines.AccoutCode[line]);
        if (lines.IsDealings[line])
            lines.Htcode[line] = txtHt->text();
        redraw();
        NoVisbled();
        // Text1 can be emptied now because its text was copied into code at the start. After a
        // refusal this is skipped and the typed text stays.
        setEditorText(QString());
    }
    // Runs after a refusal too, so the code list does not stay open over the page.
    List(QStringLiteral("ListDm"))->hide();
}

// ---- The item box's lists

void VoucherEntryWindow::DisPlayLstFZHS(const QString& category) { ACCT_Pub::FillItemList(category, *this); }

void VoucherEntryWindow::DisPlayLstMcHsxm(const QString& category)
{
    ACCT_Pub::SearchItemsByName(category, Text2->text(), *this);
}

// The item list stands where the code list does, which the chosen account has closed; the names
// found just left of it. Twelve rows each.
void VoucherEntryWindow::placeItemLists()
{
    // The name list ends at 184 + 178 = 362, 18 units before this list begins at 380, so the two
    // never overlap.
    PlaceOnSurface(List(QStringLiteral("ListXm")), QRect(380, 19, 244, 170));
    PlaceOnSurface(List(QStringLiteral("LstHmc")), QRect(184, 19, 178, 170));
    for (const char* name : {"ListXm", "LstHmc"})
        List(QString::fromLatin1(name))->raise();
}

// Follows the item code as it is typed. ListXm is filled when it is first shown and afterwards
// only scrolled, while LstHmc is searched anew at each change. An empty box closes both lists.
void VoucherEntryWindow::Text2Change()
{
    if (!state_.TrackChanges || state_.SuppressChange || ControlInput)
        return;
    QListWidget* items = List(QStringLiteral("ListXm"));
    QListWidget* names = List(QStringLiteral("LstHmc"));
    const QString text = Text2->text();
    const QString& category = entryLines().ItemClass[state_.TopLine + state_.TextRow];
    if (text.isEmpty()) {
        items->hide();
        names->hide();
        return;
    }
    if (items->isHidden()) {
        items->clear();
        ACCT_Pub::FillItemList(category, *this);
        items->setVisible(items->count() > 0);
    }
    names->clear();
    DisPlayLstMcHsxm(category);
    names->setVisible(names->count() > 0);
    placeItemLists();
    for (QListWidget* list : {items, names}) {
        if (list->isHidden())
            continue;
        list->clearSelection();
        // Matches from the start of the entry: "00" finds the first row beginning with "00", such
        // as one for code "001", and brings it to the top of the list.
        const auto found = list->findItems(text, Qt::MatchStartsWith);
        if (!found.isEmpty()) {
            list->setCurrentItem(found.first());
            list->scrollToItem(found.first(), QAbstractItemView::PositionAtTop);
        }
    }
}

// ---- Choices

void VoucherEntryWindow::ChooseFromList(const QString& listName)
{
    // The window's own lists come first; a list handled there is finished.
    if (chooseFromOwnList(listName))
        return;
    QListWidget* list = List(listName);
    // A hidden list offers no choice, so key handlers may call this without looking first.
    if (!list || list->isHidden())
        return;
    const int row = list->currentRow();
    // With no current row the choice just closes the list and the box keeps its text.
    if (row < 0) {
        list->hide();
        return;
    }
    const QString text = list->item(row)->text();
    const auto hideAccountLists = [this] {
        for (const char* name : {"ListDm", "lstZjm", "LstMc"})
            List(QString::fromLatin1(name))->hide();
    };
    if (listName == u"List1" || listName == u"List6") {
        if (ControlInput)
            return;
        writeQuietly(Text1, text);
        list->hide();
    } else if (listName == u"ListDm") {
        const QString code = text.section(u'-', 0, 0);
        // An account that is not a detail account is not taken, and the list stays open for
        // another choice.
        if (!mAccount::CheckIsDetailAccount(code))
            return;
        const QString before = Text1->text();
        // Must come before the test of Text2 below, since the change of text can bring the item
        // box up. The dirty flag is set only if the code really differs from the one before.
        Text1->setText(code);
        Text1->end(false);
        hideAccountLists();
        if (Text1->text() != before)
            mdlGlobal::gblnVoucherDirty = true;
        // the box takes the focus once the key that chose is done: an Enter that chose the code
        // still counts as pressed in the code, and so stops in the box instead of leaving the cell
        if (!Text2->isHidden())
            QTimer::singleShot(0, Text2, [box = Text2] {
                // Checked again because the box may have been hidden before the timer fires. As
                // Text2 is also the timer's context object, the call is dropped if the box is
                // deleted.
                if (!box->isHidden())
                    box->setFocus();
            });
    } else if (listName == u"lstZjm" || listName == u"LstMc") {
        // Entries of lstZjm carry a prefix up to a colon: "ab:1002-name" gives "1002-name", and
        // the part before the dash is the code "1002". Entries of LstMc start with the code.
        const QString codeAndName = listName == u"lstZjm" ? text.section(u':', 1) : text;
        writeQuietly(Text1, codeAndName.section(u'-', 0, 0));
        hideAccountLists();
        Text1->setFocus();
    } else if (listName == u"ListXm") {
        const QString before = Text2->text();
        Text2->setText(text.section(u'-', 0, 0));
        Text2->end(false);
        // Hidden after the text is set, because Text2Change can show the list.
        list->hide();
        if (Text2->text() != before)
            mdlGlobal::gblnVoucherDirty = true;
    } else if (listName == u"LstHmc") {
        // The names in LstHmc and the codes in lstZjm go together by row, so both must be filled
        // in the same order and neither sorted alone. A row beyond the codes leaves the box
        // unchanged.
        QListWidget* codes = List(QStringLiteral("lstZjm"));
        if (row < codes->count())
            writeQuietly(Text2, codes->item(row)->text());
        List(QStringLiteral("ListXm"))->hide();
        list->hide();
    }
}

// ---- Focus and keys of the boxes

void VoucherEntryWindow::Text1_GotFocus()
{
    List(QStringLiteral("ListXm"))->hide();
    // While this is set, the dictionary command picks an account and not an item or contract, and
    // Enter can step on to the item box.
    CodeBoxFocused = true;
}

// The contract box takes the dictionary command from the moment it has the focus.
void VoucherEntryWindow::txtHt_GotFocus()
{
    CodeBoxFocused = false;
    // Remembers which side box was entered last, 1 for the item code and 2 for the contract;
    // pickForSideBox chooses the picker by it.
    LastSideBox = 2;
    for (const char* name : {"ListDm", "ListXm", "LstHmc", "List1", "List5", "List6", "LstMc", "LstN"})
        List(QString::fromLatin1(name))->hide();
}

void VoucherEntryWindow::Text2_GotFocus()
{
    CodeBoxFocused = false;
    LastSideBox = 1;
    List(QStringLiteral("ListDm"))->hide();
    List(QStringLiteral("lstZjm"))->hide();
    QListWidget* items = List(QStringLiteral("ListXm"));
    // A list already open keeps its contents and its current row, and a locked voucher offers
    // none.
    if (!items->isHidden() || ControlInput)
        return;
    items->clear();
    DisPlayLstFZHS(entryLines().ItemClass[state_.TopLine + state_.TextRow]);
    if (items->count() > 0) {
        placeItemLists();
        items->show();
    }
}

// Serves the name list first, then the code list, and only then treats the key as a move out of
// the box. A choice from LstHmc hides ListXm as well, so the second ChooseFromList call finds it
// hidden and returns.
void VoucherEntryWindow::Text2_KeyDown(int KeyCode, int Shift)
{
    const bool alone = Shift == 0;
    const bool choose = alone && (KeyCode == ui::vbKeySpace || KeyCode == ui::vbKeyReturn);
    const bool moveKey = alone && movesListSelection(KeyCode);
    // Off while a list writes into Text2, so the choice does not start a new search; switched on
    // again below before the key can leave the box.
    state_.TrackChanges = false;

    QListWidget* names = List(QStringLiteral("LstHmc"));
    if (!names->isHidden()) {
        // With no row current yet, the first key only makes the first name current, and the next
        // one moves or chooses.
        if (names->currentRow() < 0) {
            if (names->count() > 0)
                names->setCurrentRow(0);
        } else if (choose) {
            ChooseFromList(QStringLiteral("LstHmc"));
        } else if (moveKey) {
            moveListSelection(names, KeyCode, false, ListRows);
        }
    }
    if (choose)
        ChooseFromList(QStringLiteral("ListXm"));
    QListWidget* items = List(QStringLiteral("ListXm"));
    // Moves the code list only while no names are shown, so one key never moves both. Each step
    // copies the code into the box at once: "003-name" writes "003".
    if (moveKey && !items->isHidden() && names->isHidden()) {
        moveListSelection(items, KeyCode, true, ListRows);
        if (items->currentItem())
            writeQuietly(Text2, items->currentItem()->text().section(u'-', 0, 0));
    }

    state_.TrackChanges = true;
    // Read after the choice, which hides the list: one Enter both takes the item and goes on
    // through PressEnterKey. Up and Down change the line only when the list is closed.
    const bool itemsHidden = items->isHidden();
    if (alone && KeyCode == ui::vbKeyEscape) {
        ACCT_Pub::HideLookupLists(*this);
        List(QStringLiteral("lstZjm"))->hide();
    } else if (alone && KeyCode == ui::vbKeyReturn && itemsHidden) {
        PressEnterKey();
    } else if (alone && KeyCode == ui::vbKeyUp && itemsHidden) {
        PressAbstractOrAccoutUpKey();
    } else if (alone && KeyCode == ui::vbKeyDown && itemsHidden) {
        PressAbstractOrAccoutDownKey();
    } else if (isCommandKey(KeyCode, Shift)) {
        commandKey(KeyCode);
    } else if (ControlInput) {
        Text2->setReadOnly(true);
    }
}

void VoucherEntryWindow::Text2_KeyPress(int& KeyAscii)
{
    if (KeyAscii == ui::vbKeySpace) {
        // Read-only until the next ordinary character, which clears it below unless the voucher is
        // locked. KeyAscii 0 makes boxEvent swallow the space.
        Text2->setReadOnly(true);
        KeyAscii = 0;
        ChooseFromList(QStringLiteral("ListXm"));
        return;
    }
    if (!ControlInput)
        Text2->setReadOnly(false);
}

void VoucherEntryWindow::Text2_KeyUp(int KeyCode, int Shift)
{
    if (Shift != 0)
        return;
    QListWidget* items = List(QStringLiteral("ListXm"));
    if (KeyCode == ui::vbKeyUp && !items->isHidden())
        Text2->end(false);
    // Tested on release, when the press has already moved the cursor. Left from position 1
    // therefore arrives at 0 and goes over to the account code at once.
    if (KeyCode == ui::vbKeyLeft && Text2->cursorPosition() == 0) {
        items->hide();
        Text1->end(false);
        Text1->setFocus();
    }
}

// True means that Enter was used up by moving to the item box, so the caller must not leave the
// cell. It applies only from the code box, with a category on the line and the item box showing.
bool VoucherEntryWindow::enterGoesToItemBox(int line)
{
    if (!CodeBoxFocused || entryLines().ItemClass[line] == NoItemCategory || Text2->isHidden())
        return false;
    Text2->setFocus();
    return true;
}

// ---- The pickers of the two boxes

// The header box of the cash windows has no picker: its accounts are those of List7.
void VoucherEntryWindow::WhenPressFindDictionary()
{
    const QString before = Text1->text();
    if (state_.Current == Field::InAccout) {
        // The side boxes come first; true means that the command is done, even if nothing was
        // taken over.
        if (pickForSideBox(pickCaller()))
            return;
        for (const char* name : {"ListDm", "lstZjm", "LstMc"})
            List(QString::fromLatin1(name))->hide();
        notePickCaller();
        const QString code = UIBasic::PickAccountCode(Text1->text(), true);
        // In a locked voucher the picker can be opened to look things up, but its result is
        // dropped.
        if (ControlInput)
            return;
        if (!code.isEmpty())
            writeQuietly(Text1, code);
    } else if (state_.Current == Field::InAbstract) {
        notePickCaller();
        // Preset with the present text, so a picker closed without a choice hands the same text
        // back.
        mdlGlobal::gstrPickResult = Text1->text();
        List(QStringLiteral("List1"))->hide();
        if (auto picker = FormRegistry::Create(QStringLiteral("BASE_pzzy"))) {
            FormRegistry::SetMembers(*picker, {{QStringLiteral("MaintainMode"), false},
                                               {QStringLiteral("CurrentSummary"), vb::RTrim(Text1->text())}});
            dialogs::ShowModal(*picker);
        }
        if (ControlInput)
            return;
        writeQuietly(Text1, mdlGlobal::gstrPickResult);
    } else {
        return;
    }
    state_.TrackChanges = true;
    Text1->end(false);
    Text1->setFocus();
    // Compared with the text from before the picker, so choosing the same entry again does not
    // mark the voucher as changed.
    if (Text1->text() != before)
        mdlGlobal::gblnVoucherDirty = true;
}

bool VoucherEntryWindow::pickForSideBox(const QString& caller)
{
    if (CodeBoxFocused || (LastSideBox != 1 && LastSideBox != 2))
        return false;
    if (LastSideBox == 1) {
        // The picker receives the category and its starting value through these globals and
        // answers in gstrPickResult, so they must be set before it is shown.
        mdlGlobal::gstrPickClass = entryLines().ItemClass[state_.TopLine + state_.TextRow];
        mdlGlobal::gstrPickCaller = caller;
        mdlGlobal::gstrPickResult = Text2->text();
        List(QStringLiteral("ListXm"))->hide();
        if (auto picker = FormRegistry::Create(QStringLiteral("BASE_hsxm"))) {
            FormRegistry::SetMembers(*picker, {{QStringLiteral("AcctiveItem"), vb::RTrim(Text2->text())}});
            dialogs::ShowModal(*picker);
        }
        if (ControlInput)
            return true;
        const QString itemBefore = Text2->text();
        writeQuietly(Text2, mdlGlobal::gstrPickResult);
        Text2->setFocus();
        if (Text2->text() != itemBefore)
            mdlGlobal::gblnVoucherDirty = true;
        return true;
    }
    mdlGlobal::gstrPickResult.clear();
    if (auto picker = FormRegistry::Create(QStringLiteral("CON_choose"))) {
        // The account code goes along, so the contract picker knows which account the choice is
        // for.
        FormRegistry::SetMembers(*picker, {{QStringLiteral("strKjkm"), Text1->text()}});
        dialogs::ShowModal(*picker);
    }
    if (ControlInput)
        return true;
    const QString contractBefore = txtHt->text();
    txtHt->setText(mdlGlobal::gstrPickResult);
    if (txtHt->text() != contractBefore)
        mdlGlobal::gblnVoucherDirty = true;
    return true;
}
