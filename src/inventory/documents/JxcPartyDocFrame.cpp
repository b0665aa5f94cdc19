// The frame of the return, payment and receipt forms: controls, opening, states, navigation, saving,
// leaving, the settings windows and the pop-up lists.
#include "inventory/documents/JxcPartyDocFrame.h"

#include "core/FormRegistry.h"
#include "inventory/documents/JxcFormSave.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/store/JxcNumberEdit.h"
#include "inventory/sheet/JxcSheet.h"
#include "inventory/documents/JxcSourcePicker.h"
#include "inventory/store/JxcSql.h"
#include "inventory/documents/JxcTradeForm.h"
#include "inventory/store/KvJxc.h"
#include "inventory/module/Kv_DingYiDanHao.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/AmountBox.h"
#include "platform/vb/vb.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QScrollBar>
#include <QToolBar>

// Runs a dialog around one document sheet, with the type code djlx_ deciding its fields, captions
// and account settings. The constructor builds the controls; Form_Load then lays out the sheet
// through the derived form's iniFrame and opens it for editing. Typing comes back through the
// sheet's signals: onTxtChange fills the pop-up lists from the derived form's pickQueries, and
// sheetKeyDown moves through them and checks the field on Enter. Saving and the settings windows
// run DataIsRight first and stop when it refuses. Commands are kept by toolbar index or menu
// caption, and setEditingEnabled finds them again by the same keys.
JxcPartyDocFrame::JxcPartyDocFrame(const QString& djlx, QWidget* owner) : JxcDocumentFrame(djlx, owner)
{
    setObjectName(KvJxc::DocumentFormName(djlx));
    buildControls();
}

JxcPartyDocFrame::~JxcPartyDocFrame() = default;

bool JxcPartyDocFrame::IsPayment() const { return djlx_ == QStringLiteral("J06") || djlx_ == QStringLiteral("J16"); }
bool JxcPartyDocFrame::IsPurchaseSide() const { return djlx_ == QStringLiteral("J04") || djlx_ == QStringLiteral("J06"); }
QString JxcPartyDocFrame::PartyRole() const { return IsPurchaseSide() ? QStringLiteral("供应商") : QStringLiteral("客户"); }

// The layout has to come first, because buildMenus takes its menu bar from layout(). The pick
// lists must exist before their tooltips are connected.
void JxcPartyDocFrame::buildControls()
{
    resize(800, 600);
    QVBoxLayout* layout = buildSheetLayout();
    buttonRow_ = new QHBoxLayout;
    buttonRow_->setContentsMargins(400 / 15, 4, 4, 4);
    layout->addLayout(buttonRow_);

    buildPickLists();
    // The row under the pointer spells out what a narrow list cuts off.
    for (QListWidget* list : {listDm_, listMc_, listZjm_}) {
        // Without mouse tracking Qt sends itemEntered only while a button is held down, and the
        // tooltip would not follow the pointer.
        list->setMouseTracking(true);
        connect(list, &QListWidget::itemEntered, this,
                [this, list](QListWidgetItem* item) { list->setToolTip(ListTooltip(list, list->row(item))); });
    }

    buildToolbar();
    buildMenus();
    // On returns textJe_ stays null, so code shared by both kinds of form must test it or ask
    // IsPayment() first.
    if (IsPayment())
        buildAmountBox();

    connectSheetLookups();
    connect(sheet_, &jxcsheet::JxcSheet::KeyDown, this, [this](jxcsheet::SheetKeyArgs& a) { sheetKeyDown(a); });
    connect(sheet_, &jxcsheet::JxcSheet::TxtChange, this, [this] { onTxtChange(); });
}

// Twelve integer digits, two decimals, bold; it follows header field 4 wherever the sheet lays it out.
void JxcPartyDocFrame::buildAmountBox()
{
    textJe_ = new ui::AmountBox(sheet_, ui::AmountBox::Kongjian);
    textJe_->setObjectName(QStringLiteral("TextJe"));
    textJe_->setIntLen(12);
    textJe_->setPreLen(2);
    QFont bold = textJe_->font();
    bold.setBold(true);
    textJe_->setFont(bold);
    textJe_->setTxtEnable(true);
    textJe_->setText(QStringLiteral("0.00"));
    // The box is a child of the sheet and in no layout, so eventFilter has to place it again when
    // the sheet is resized or shown.
    sheet_->installEventFilter(this);
}

void JxcPartyDocFrame::placeAmountBox()
{
    if (!textJe_)
        return;
    const jxcsheet::HeadLayout head = jxcsheet::LayOutHeadBoxes(sheet_->model().CredenceType(), sheet_->geometryNow());
    const jxcsheet::Box& box = head.field[4];
    // Lengths divided by 15 are twips turned into pixels. A layout without field 4 gets a fixed
    // place. Otherwise the box takes the field's corner, at most 133 pixels wide and at least 20
    // high: a field of 200 by 18 gives a box of 133 by 20.
    if (box.isEmpty())
        textJe_->setGeometry(1400 / 15, 2140 / 15, 2000 / 15, 300 / 15);
    else
        textJe_->setGeometry(box.left, box.top, std::min(box.width(), 2000 / 15), std::max(box.height(), 300 / 15));
    textJe_->raise();
}

void JxcPartyDocFrame::buildToolbar()
{
    struct Button {
        // The index is the key in buttons_ and also controls the separators. The same index can
        // mean different commands: 11 is the party statement on payments and printing on returns.
        int index;
        QString text;
        std::function<void()> command;
    };
    QList<Button> buttons = {
        {1, QStringLiteral("保存"), [this] { WhenClickSaveDate(); }},
        {2, QStringLiteral("修改"), [this] { WhenClickEdit(); }},
        {4, QStringLiteral("首单"), [this] { WhenClickFirst(); }},
        {5, QStringLiteral("前单"), [this] { WhenClickPrevious(); }},
        {6, QStringLiteral("后单"), [this] { WhenClickNext(); }},
        {7, QStringLiteral("尾单"), [this] { WhenClickLast(); }},
        {9, QStringLiteral("查字典"), [this] { FindDm(); }},
    };
    if (IsPayment()) {
        const bool pays = IsPurchaseSide();
        buttons << Button{11, pays ? QStringLiteral("供应商付款情况") : QStringLiteral("客户收款情况"), [this] { PartnerStatement(); }}
                << Button{12, pays ? QStringLiteral("选择付款类型") : QStringLiteral("选择收款类型"), [this] { FK_LeiXing(); }}
                << Button{13, QStringLiteral("选择凭证字"), [this] { ChooseVoucherWord(); }}
                << Button{15, QStringLiteral("打印"), [this] { StartPrint(); }}
                << Button{17, QStringLiteral("离开"), [this] { WhenClickExit(); }};
    } else {
        buttons << Button{11, QStringLiteral("打印"), [this] { StartPrint(); }}
                << Button{13, QStringLiteral("离开"), [this] { WhenClickExit(); }};
    }
    int previous = 0;
    for (const Button& b : buttons) {
        // A skipped index makes a separator: 2 followed by 4 gets one, 1 followed by 2 does not.
        if (previous != 0 && b.index > previous + 1)
            toolbar_->addSeparator();
        previous = b.index;
        // The buttons carry tooltips only; the text shows where no picture is drawn.
        QAction* action = toolbar_->addAction(b.text);
        action->setToolTip(b.text);
        buttons_.insert(b.index, action);
        // Copied so that the lambda owns the command; b and its list are gone by the time the
        // button is clicked.
        const auto command = b.command;
        connect(action, &QAction::triggered, this, [this, command] {
            // The lists are hidden first, so none stays open over a window or another document the
            // command brings up.
            ListNoVisble();
            command();
        });
    }
}

void JxcPartyDocFrame::buildMenus()
{
    auto* bar = qobject_cast<QMenuBar*>(layout()->menuBar());
    QMenu* file = bar->addMenu(QStringLiteral("文件(&F)"));
    // The caption, with its mnemonic, is the key setEditingEnabled uses to find the entry.
    // Changing the text here means changing it there too.
    addCommand(file, QStringLiteral("存盘(&S)"), [this] { WhenClickSaveDate(); });
    addCommand(file, QStringLiteral("修改(&E)"), [this] { WhenClickEdit(); });
    file->addSeparator();
    addCommand(file, QStringLiteral("打印(&P)"), [this] {
        // Set only around this call, so checks running inside StartPrint can tell the menu command
        // by CurrentAction(); the toolbar button leaves it empty.
        currentAction_ = QStringLiteral("打印");
        StartPrint();
        currentAction_.clear();
    });
    file->addSeparator();
    addCommand(file, QStringLiteral("离开(&Q)"), [this] { WhenClickExit(); });

    QMenu* view = bar->addMenu(QStringLiteral("查看(&C)"));
    addCommand(view, QStringLiteral("首单(&F)"), [this] { WhenClickFirst(); });
    addCommand(view, QStringLiteral("前单(&P)"), [this] { WhenClickPrevious(); });
    addCommand(view, QStringLiteral("后单(&N)"), [this] { WhenClickNext(); });
    addCommand(view, QStringLiteral("尾单(&L)"), [this] { WhenClickLast(); });

    QMenu* edit = bar->addMenu(QStringLiteral("编辑(&E)"));
    addCommand(edit, QStringLiteral("定义单号(&N)"), [this] { DefineNumber(); });
    addCommand(edit, QStringLiteral("查字典(&F)"), [this] { FindDm(); });
    if (IsPayment()) {
        const bool pays = IsPurchaseSide();
        edit->addSeparator();
        addCommand(edit, pays ? QStringLiteral("供应商付款情况(&G)") : QStringLiteral("客户收款情况(&K)"), [this] { PartnerStatement(); });
        addCommand(edit, pays ? QStringLiteral("付款类型(&C)") : QStringLiteral("收款类型(&C)"), [this] { FK_LeiXing(); });
        addCommand(edit, QStringLiteral("选择凭证字(&P)"), [this] { ChooseVoucherWord(); });
    }
    edit->addSeparator();
    QMenu* accounts = edit->addMenu(QStringLiteral("科目(&M)"));
    // caption is the menu text with its mnemonic; setting is the bare name handed to SetAccount,
    // which compares it to decide whether a party is needed.
    struct Setting {
        const char* caption;
        const char* setting;
    };
    QList<Setting> settings;
    if (djlx_ == QStringLiteral("J04"))
        settings = {{"材料采购科目(&C)", "材料采购科目"}, {"进项税额科目(&J)", "进项税额科目"}, {"应付款科目(&F)", "应付款科目"}};
    else if (djlx_ == QStringLiteral("J14"))
        settings = {{"销售费用科目(&L)", "销售费用科目"}, {"应收款科目(&S)", "应收款科目"}};
    else if (djlx_ == QStringLiteral("J06"))
        settings = {{"预付款科目(&Y)", "预付款科目"}, {"应付款科目(&F)", "应付款科目"}};
    else
        settings = {{"预收款科目(&Y)", "预收款科目"}, {"应收款科目(&S)", "应收款科目"}};
    // Each lambda holds its own QString, since the settings list ends with this function.
    for (const Setting& s : settings) {
        const QString setting = QString::fromUtf8(s.setting);
        addCommand(accounts, QString::fromUtf8(s.caption), [this, setting] { SetAccount(setting); });
    }
}

// ---- Loading and opening

void JxcPartyDocFrame::Form_Load()
{
    // This work cannot move into the constructor: loadType and iniFrame are virtual, and the
    // derived form's versions are not reachable while the base is being built. loadType runs
    // before iniFrame so the type's settings are there for the layout, and the amount box is
    // placed last because its position comes from that layout.
    loadFrameSettings();
    loadType();
    iniFrame();
    placeAmountBox();
    setReadOnly(false);
    newDoc_ = true;
    listPick_ = false;
    // A proposal left behind by an earlier opening belongs to no document any more.
    dropVoucherDraft();
}

// Resets the form in a fixed order: layout, empty sheet, proposed number, commands, captions. The
// number is written after ClearAllData, which would otherwise remove it. newDocumentStarted comes
// when all this is in place, so a derived form can add its own defaults, and input then goes to
// field 11.
void JxcPartyDocFrame::startNewDocument(const QString& id)
{
    id_ = id;
    newDoc_ = true;
    iniFrame();
    sheet_->ClearAllData();
    sheet_->SetTextRect(NumberField(), KvJxc::GetDefaultDocumentNo(djlx_));
    sheet_->print_WenBen(NumberField());
    CanClickSave();
    setCaptionText(QStringLiteral("正在录入..."));
    sheet_->print_FaPiaoLeiXing(typeCaption());
    for (int i = 1; i <= 4; ++i)
        sheet_->print_Label(i);
    newDocumentStarted();
    sheet_->LoseSetfocus();
    sheet_->InTxtRect(11);
}

void JxcPartyDocFrame::dropVoucherDraft() const
{
    // Rows are matched by document type alone and not by document id, so every proposal of this
    // type goes.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [lsxpzk] WHERE [Fmodule]=%1").arg(mdlDAO::QuoteSql(djlx_)));
}

// ---- States

void JxcPartyDocFrame::setReadOnly(bool on)
{
    JxcDocumentFrame::setReadOnly(on);
    // The amount box is a separate control over the sheet, so locking the sheet does not lock it.
    if (textJe_)
        textJe_->setLocked(on);
}

void JxcPartyDocFrame::setEditingEnabled(bool on)
{
    // value() gives a null pointer for an unknown key, so every index and caption used here must
    // be one that buildToolbar and buildMenus create for this type.
    for (int i : {1, 9})
        buttons_.value(i)->setEnabled(on);
    entries_.value(QStringLiteral("存盘(&S)"))->setEnabled(on);
    entries_.value(QStringLiteral("查字典(&F)"))->setEnabled(on);
    // Only payments and receipts have these commands and the amount box. On returns index 11 is
    // the print button, which stays usable while browsing.
    if (IsPayment()) {
        const bool pays = IsPurchaseSide();
        buttons_.value(11)->setEnabled(on);
        buttons_.value(12)->setEnabled(on);
        entries_.value(pays ? QStringLiteral("供应商付款情况(&G)") : QStringLiteral("客户收款情况(&K)"))->setEnabled(on);
        entries_.value(pays ? QStringLiteral("付款类型(&C)") : QStringLiteral("收款类型(&C)"))->setEnabled(on);
        textJe_->setTxtEnable(on);
    }
    buttons_.value(2)->setVisible(false);
    entries_.value(QStringLiteral("修改(&E)"))->setVisible(false);
    // Called last, so that what the derived form sets for its own commands is not overwritten
    // here.
    editingEnabled(on);
}

// ---- Navigation, saving, leaving

void JxcPartyDocFrame::WhenClickSaveDate()
{
    // A refused field stops the save with the editor and lists left as they are. Once it passes,
    // the editor is closed before Save_DATA reads the sheet.
    if (!DataIsRight())
        return;
    listDm_->hide();
    hideTypeLists();
    sheet_->LoseSetfocus();
    app::Hourglass hourglass;
    Save_DATA();
}

// Unloading drops the type's proposed voucher, also of a document never saved.
void JxcPartyDocFrame::done(int result)
{
    // Accepting, rejecting and closing a QDialog all end in done, so one cleanup here covers each
    // way out.
    QDialog::done(result);
    dropVoucherDraft();
}

// ---- Settings windows

void JxcPartyDocFrame::SetAccount(const QString& setting)
{
    if (!DataIsRight())
        return;
    const jxcsheet::JxcSheetModel& m = sheet_->model();
    // Payments and receipts need the party for both of their settings. Returns need it only for
    // the payable or receivable account: on J04, 应付款科目 asks for the supplier and 进项税额科目 does not.
    const bool perParty = IsPayment() || setting == QStringLiteral("应付款科目") || setting == QStringLiteral("应收款科目");
    if (perParty) {
        if (m.TextRect(PartyField()).isEmpty()) {
            dialogs::MsgBox(PartyRole() + QStringLiteral("不能为空！"), dialogs::vbExclamation, dialogs::defaultTitle());
            sheet_->Click_Text(PartyField(), 0);
            return;
        }
        // The account window gets the party code through this global, so it is set before the
        // window opens. While the party field is being typed, the editor's text is used, because
        // the code field may not follow it yet.
        mdlGlobal::gstrJxcAcctCode = m.inText && m.txtIndex == PartyField() ? sheet_->Text() : m.TextRect(PartyCodeField());
    }
    if (JxcFormSave::ChooseDocumentAccount(this, setting, readOnly_, djlx_))
        markChanged();
}

void JxcPartyDocFrame::DefineNumber()
{
    if (!DataIsRight())
        return;
    Kv_DingYiDanHao::ShowForSheet(*sheet_, djlx_, readOnly_, true, this);
}

void JxcPartyDocFrame::PartnerStatement()
{
    const jxcsheet::JxcSheetModel& m = sheet_->model();
    // Input already in the party field is left alone, even half typed. From any other field the
    // current entry must pass its check before input moves to the party.
    if (!(m.inText && m.txtIndex == PartyField())) {
        if (!DataIsRight())
            return;
        sheet_->LoseSetfocus();
        sheet_->InTxtRect(PartyField());
    }
    FormRegistry::ShowByName(QStringLiteral("Kv_选择客户"), this, {{QStringLiteral("Role"), PartyRole()}});
}

// ---- Formatting

QString JxcPartyDocFrame::FormatJe(const QString& yuan) { return JxcTradeForm::FormatJe(yuan); }
QString JxcPartyDocFrame::FormatDj(const QString& price) { return JxcTradeForm::FormatDj(price); }
QString JxcPartyDocFrame::Maxday(int year, int month) { return Kv_YuanDanJu::Maxday(year, month); }

// ---- Pop-up lists

QString JxcPartyDocFrame::ListTooltip(const QListWidget* list, int row) const
{
    if (row < 0 || row >= list->count())
        return QString();
    const QListWidgetItem* item = list->item(row);
    if (list == listMc_)
        return QStringLiteral("名称:") + item->data(Qt::UserRole).toString();
    if (list == listZjm_) {
        const QString text = item->text();
        // The last section takes everything after the second hyphen, so a name with hyphens stays
        // whole: "ab-001-A-B" gives ab, 001 and A-B.
        return QStringLiteral("助记码:%1  代码:%2  名称:%3")
            .arg(text.section(QLatin1Char('-'), 0, 0), text.section(QLatin1Char('-'), 1, 1), text.section(QLatin1Char('-'), 2));
    }
    return item->text();
}

void JxcPartyDocFrame::takePick(const QString& value, const QString& before)
{
    // An empty value means nothing was picked, and the typed text stays.
    if (value.isEmpty())
        return;
    jxcsheet::JxcSheetModel& m = sheet_->model();
    // ControlText makes onTxtChange return at once; without it, writing the pick would open the
    // lists again.
    m.ControlText = true;
    writeEditText(value);
    m.ControlText = false;
    if (sheet_->Text() != before)
        markChanged();
}

bool JxcPartyDocFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == sheet_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        placeAmountBox();
    // The event is passed on, so placing the box does not keep the sheet from handling its own
    // resize or show.
    return JxcDocumentFrame::eventFilter(watched, event);
}

void JxcPartyDocFrame::onTxtChange()
{
    const jxcsheet::JxcSheetModel& m = sheet_->model();
    // Only text typed by the user into an editable document opens lists, not text written by the
    // program or by a pick.
    if (m.ControlText || readOnly_ || listPick_)
        return;
    PickQueries q;
    if (sheet_->Text().isEmpty() || !pickQueries(q)) {
        ListNoVisble();
        return;
    }
    // Positions are in twips from the sheet's corner. The code list starts at 13 pixels and is 200
    // wide, so the name list at 3300 twips, 220 pixels, stands just to its right.
    const auto place = [this](QListWidget* list, int leftTwips) {
        list->setGeometry(sheet_->x() + leftTwips / 15, sheet_->y() + 560 / 15, 200, 2550 / 15);
    };
    place(listDm_, 200);
    if (q.codeIsPhrase) // the phrases open under the summary, not over the number
        sheet_->placeUnderField(listDm_, sheet_->model().txtIndex);
    fillPickList(listDm_, q.code, ListKind::Code, q.codeIsPhrase);
    const bool codeSelected = listDm_->isVisible() && selectTyped(listDm_);
    // The code list is filled first because the name list takes its place when it is hidden.
    place(listMc_, listDm_->isVisible() ? 3300 : 200);
    fillPickList(listMc_, q.name, ListKind::Name, false);
    // Only one list carries a highlight, the code list first. sheetKeyDown relies on this to
    // decide which list the keys move.
    if (listMc_->isVisible() && !codeSelected)
        selectTyped(listMc_);
    else
        listMc_->setCurrentRow(-1);
    sheet_->arrangeUnderEditor({listDm_, listMc_});
}

void JxcPartyDocFrame::fillPickList(QListWidget* list, const QString& sql, ListKind kind, bool codeIsPhrase)
{
    auto rs = pickListRows(list, sql);
    // Without a recordset there is nothing to fill in, and the list stays as pickListRows left it.
    if (!rs)
        return;
    for (; !rs->eof(); rs->moveNext()) {
        const auto column = [&](int i) { return vb::Trim(vb::CStr(vb::Nz(rs->field(i), QString()))); };
        const QString entry = kind == ListKind::Code && codeIsPhrase ? column(0) : column(0) + u'-' + column(1);
        auto* item = new QListWidgetItem(entry, list);
        // Kept apart from the entry so that selectTyped and the tooltip need not split the text at
        // a hyphen that may belong to the code.
        if (kind == ListKind::Name)
            item->setData(Qt::UserRole, column(1)); // the bare name
    }
    list->show();
    list->raise();
}

bool JxcPartyDocFrame::selectTyped(QListWidget* list)
{
    list->setCurrentRow(-1);
    const QString typed = sheet_->Text();
    for (int i = 0; i < list->count(); ++i) {
        const QString text = list == listMc_ ? list->item(i)->data(Qt::UserRole).toString() : list->item(i)->text();
        // The first entry beginning with the typed text wins, whatever its case. In the name list
        // the bare name is compared, so typing a name finds it although the entry starts with the
        // code.
        if (text.startsWith(typed, Qt::CaseInsensitive)) {
            list->setCurrentRow(i);
            list->scrollToItem(list->item(i), QAbstractItemView::PositionAtTop);
            return true;
        }
    }
    return false;
}

// The pop-up lists' keys, and the check of a header field on Enter.
void JxcPartyDocFrame::sheetKeyDown(jxcsheet::SheetKeyArgs& args)
{
    jxcsheet::JxcSheetModel& m = sheet_->model();
    const int key = args.KeyCode;
    const auto withCurrent = [](QListWidget* list) { return list->isVisible() && list->currentRow() >= 0; };
    if (!readOnly_ && args.Shift == 0) {
        // Keys go to the code list unless only the name list has a highlight. With both open and
        // neither highlighted, the code list gets them.
        if (listDm_->isVisible() && (withCurrent(listDm_) || !withCurrent(listMc_)))
            moveInPickList(listDm_, key);
        else if (listMc_->isVisible())
            moveInPickList(listMc_, key);
    }
    // Comes after the list handling, so on Enter the picked text is already in the editor when it
    // is checked.
    if (m.inText && key == 13)
        DataIsRight();
    // Set after the check, so a list that is still open has the last word over its result.
    if (listDm_->isVisible() || listMc_->isVisible() || listZjm_->isVisible())
        m.IsRight = false;
}

// Twelve entries make a page. True when the key moved the highlight.
bool JxcPartyDocFrame::moveInPickList(QListWidget* list, int key)
{
    if (key == 13) {
        pickFromList(list);
        return false;
    }
    const int count = list->count();
    const int current = list->currentRow();
    // Lists scroll by whole rows, so the scroll bar's value is the index of the first visible row.
    const int top = list->verticalScrollBar()->value();
    int next = current;
    switch (key) {
    // The cases are the Windows key codes for Up, Down, Page Up and Page Down. Up without a
    // highlight starts at the last row, and Down at the first. Page Down aims at the last row of
    // the next page: with row 0 on top and 40 entries it goes to row 23, so rows 12 to 23 come
    // into view.
    case 38: next = current < 0 ? count - 1 : std::max(0, current - 1); break;
    case 40: next = std::min(count - 1, current + 1); break;
    case 33: next = (current >= 12 && top >= 12) ? top - 12 : 0; break;
    case 34: next = top + 23 < count ? top + 23 : count - 1; break;
    default: return false;
    }
    if (next == current || next < 0)
        return false;
    list->setCurrentRow(next);
    // Moving the highlight already writes the code into the editor, also from the name list, where
    // the code part of the entry is taken and not the name.
    const QString code = list == listDm_ ? PassText() : codePart(list->item(next)->text());
    writeEditText(code);
    sheet_->editBox()->setCursorPosition(int(code.size()));
    return true;
}
