// The window, pop-up lists, states, navigation and leaving that every document entry form of the
// module shares.
#include "inventory/documents/JxcDocumentFrame.h"

#include "core/mdlDAO.h"
#include "inventory/store/JxcNumberEdit.h"
#include "inventory/store/Kv_Jxc.h"
#include "inventory/sheet/JxcSheet.h"
#include "inventory/store/KvJxc.h"
#include "inventory/printing/Kv_Report.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/ShownRecord.h"
#include "platform/vb/vb.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

// The sheet does not exist yet, so the test checks sheet_ first. Afterwards CanExit being false is
// what marks unsaved changes.
JxcDocumentFrame::JxcDocumentFrame(const QString& djlx, QWidget* owner) : QDialog(owner), djlx_(djlx)
{
    changes_ = new ui::ShownRecord(this);
    changes_->setChangedTest([this] { return sheet_ && !sheet_->model().CanExit; });
}

JxcDocumentFrame::~JxcDocumentFrame() = default;

// ---- The window

QVBoxLayout* JxcDocumentFrame::buildSheetLayout()
{
    // Creates toolbar_ and sheet_, so it must run before anything that uses them. The menu bar is
    // set on the layout because menuTitled looks it up there.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(new QMenuBar(this));
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(toolbar_);
    sheet_ = jxcsheet::JxcSheet::Create(jxcsheet::kControlName, this);
    sheet_->setObjectName(QStringLiteral("Picture1"));
    layout->addWidget(sheet_, 1);
    return layout;
}

void JxcDocumentFrame::buildPickLists()
{
    // The lists are children of the window but not in its layout, so they float over the sheet at
    // a fixed place. The event filter lets the space bar pick an entry while a list has the focus.
    const auto makeList = [this](const char* name) {
        auto* list = new QListWidget(this);
        list->setObjectName(QString::fromLatin1(name));
        list->hide();
        list->installEventFilter(this);
        list->setGeometry(200, 140, 220, 200);
        connect(list, &QListWidget::itemActivated, this, [this, list] { pickFromList(list); });
        return list;
    };
    listDm_ = makeList("ListDm");
    listMc_ = makeList("ListMc");
    listZjm_ = makeList("ListZjm");
}

void JxcDocumentFrame::connectSheetLookups()
{
    connect(sheet_, &jxcsheet::JxcSheet::DblClick, this, [this] { FindDm(); });
    connect(sheet_, &jxcsheet::JxcSheet::imgClick, this, [this](int index) {
        const jxcsheet::JxcSheetModel& m = sheet_->model();
        // Clicking the image of a field not yet being edited moves the entry there first, provided
        // DataIsRight accepts the current one. For the field already open, or an index of 0 or
        // less, the lookup starts at once.
        if (index > 0 && !(m.inText && m.txtIndex == index)) {
            if (!DataIsRight())
                return;
            sheet_->LoseSetfocus();
            sheet_->InTxtRect(index);
        }
        FindDm();
    });
    connect(sheet_, &jxcsheet::JxcSheet::KeyPress, this, [this](jxcsheet::SheetCharArgs& args) {
        // 32 is the space character. With the focus in the sheet it picks from the first visible
        // list that has a current entry, and zeroing the key keeps the space out of the field.
        // eventFilter does the same when the list has the focus.
        if (args.KeyAscii != 32 || readOnly_)
            return;
        for (QListWidget* list : {listDm_, listZjm_, listMc_})
            if (list->isVisible() && list->currentItem() && !list->currentItem()->text().isEmpty()) {
                pickFromList(list);
                args.KeyAscii = 0;
                return;
            }
    });
}

QMenu* JxcDocumentFrame::menuTitled(const QString& title) const
{
    // The title must match exactly, including any "&" mark; otherwise the result is null.
    for (QAction* top : qobject_cast<QMenuBar*>(layout()->menuBar())->actions())
        if (top->menu() && top->text() == title)
            return top->menu();
    return nullptr;
}

QAction* JxcDocumentFrame::addCommand(QMenu* menu, const QString& caption, const std::function<void()>& action)
{
    QAction* entry = menu->addAction(caption);
    // Entries are found again by their full caption, "&" mark included, as in loadFrameSettings.
    // Changing a caption means changing those lookups too.
    entries_.insert(caption, entry);
    connect(entry, &QAction::triggered, this, action);
    return entry;
}

// ---- Loading and opening

void JxcDocumentFrame::loadFrameSettings()
{
    auto period = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ij], [ue] FROM [qpls]"));
    if (!period->eof()) {
        periodYear_ = int(vb::Val(period->field(0)));
        periodMonth_ = int(vb::Val(period->field(1)));
    }
    setCaptionText(QStringLiteral("正在录入..."));
    // The button and the menu entry must have been created by now: value() gives null for a
    // missing one, and the call would crash.
    buttons_.value(2)->setVisible(false);
    entries_.value(QStringLiteral("修改(&E)"))->setVisible(false);
    quantityDigits_ = KvJxc::GetDecimals(QStringLiteral("sl")).value_or(0);
}

// The sheet lays its head out on its own first show, which would empty what was loaded before.
void JxcDocumentFrame::runOpening()
{
    if (NavigationOff) {
        for (int i = 4; i <= 7; ++i)
            buttons_.value(i)->setEnabled(false);
        for (const char* entry : {"首单(&F)", "前单(&P)", "后单(&N)", "尾单(&L)"})
            entries_.value(QString::fromUtf8(entry))->setEnabled(false);
    }
    // The action is cleared once used, so a form opened later does not take it up again. The new
    // number is set and drawn before the entry moves to field 11.
    if (gstrJxcAction == QStringLiteral("增加")) {
        sheet_->SetTextRect(numberField(), KvJxc::GetDefaultDocumentNo(djlx_));
        sheet_->print_WenBen(numberField());
        gstrJxcAction.clear();
        sheet_->LoseSetfocus();
        sheet_->InTxtRect(11);
    }
    // The flag is reset before loading for the same reason. id_ must already name the document to
    // show.
    if (gblnJxcOpenDoc) {
        gblnJxcOpenDoc = false;
        ShowStoredDocument();
        return;
    }
    sheet_->print_FaPiaoLeiXing(typeCaption());
}

void JxcDocumentFrame::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can be shown more than once, but opening runs only the first time; later shows just
    // redraw the type caption. The flag is set beforehand, so a show event during opening cannot
    // start it again.
    if (!opened_) {
        opened_ = true;
        runOpening();
    } else {
        sheet_->print_FaPiaoLeiXing(typeCaption());
    }
}

void JxcDocumentFrame::setReadOnly(bool on)
{
    readOnly_ = on;
    sheet_->SetLocked(on);
}

void JxcDocumentFrame::WhenClickEdit()
{
    // ok stays false unless CanModifyDocument sets it, and ViewOnly overrules even a document that
    // may be modified.
    bool ok = false;
    KvJxc::CanModifyDocument(djlx_, id_, ok);
    if (ok && !ViewOnly)
        CanClickSave();
    else
        CanClickEdit();
}

// Enters the editing state, with the sheet unlocked; CanClickEdit is its counterpart for viewing.
void JxcDocumentFrame::CanClickSave()
{
    setCaptionText(QStringLiteral("正在修改..."));
    setEditingEnabled(true);
    setReadOnly(false);
}

void JxcDocumentFrame::CanClickEdit()
{
    setCaptionText(QStringLiteral("正在查看..."));
    setEditingEnabled(false);
    // A document being viewed has nothing to save, so leaving it must not ask.
    sheet_->model().CanExit = true;
    setReadOnly(true);
}

void JxcDocumentFrame::Check_DanJu(const QString& direction)
{
    if (!DataIsRight())
        return;
    sheet_->LoseSetfocus();
    // Ids are stored as text and compared by value. With 3, 7 and 12 stored and 7 shown, "前单"
    // finds 3 and "后单" finds 12. The first and last document need no bound, only the order.
    const qint64 current = qint64(vb::Val(id_));
    QString where = QStringLiteral("[djlx]=%1").arg(mdlDAO::QuoteSql(djlx_));
    if (direction == QStringLiteral("前单"))
        where += QStringLiteral(" AND Val([id])<%1").arg(current);
    else if (direction == QStringLiteral("后单"))
        where += QStringLiteral(" AND Val([id])>%1").arg(current);
    auto ids = mdlDAO::OpenRecordset(QStringLiteral("SELECT [id] FROM [jxcgczb] WHERE %1 ORDER BY Val([id])").arg(where));
    if (ids->eof()) {
        // A new document is already what "后单" past the last would start; a closed month starts none.
        // A stored document being edited is offered for saving before the sheet is emptied.
        if (direction == QStringLiteral("后单") && !newDoc_ && KvJxc::CanAddInCurrentMonth() && offerToSave())
            startNewDocument(QString::number(current + 1));
        return;
    }
    // Rows ascend, so the nearest earlier document is the last one below the current id: from 12,
    // the rows are 3 and 7 and 7 is taken.
    if (direction == QStringLiteral("前单") || direction == QStringLiteral("尾单"))
        ids->moveLast();
    const QString found = vb::CStr(ids->field(0));
    // Asked before id_ and the sheet change, so refusing leaves the current document as it was.
    if (!offerToSave())
        return;
    id_ = found;
    app::Hourglass hourglass;
    sheet_->ClearAllData();
    ShowStoredDocument();
}

void JxcDocumentFrame::ShowStoredDocument()
{
    // Both the digest and the type come from the members, so id_ must be set before this is
    // called.
    loaded_ = Kv_Jxc::DocumentDigestById(djlx_, id_);
    GoToData();
}

bool JxcDocumentFrame::offerToSave()
{
    return changes_->mayLeave([this] { return Save_DATA(); });
}

void JxcDocumentFrame::Print_Fp()
{
    if (!DataIsRight())
        return;
    sheet_->LoseSetfocus();
    if (sheet_->model().CanExit) {
        StartPrint();
        return;
    }
    const int answer = dialogs::MsgBox(kChangedQuestion, dialogs::vbYesNoCancel | dialogs::vbExclamation, dialogs::defaultTitle());
    if (answer == dialogs::vbCancel)
        return;
    // For a new document the sheet and print job are copied before saving, so the printout does
    // not depend on what Save_DATA leaves in the sheet. It is printed only if saving succeeds.
    if (answer == dialogs::vbYes && newDoc_) {
        const jxcsheet::JxcSheetModel stored = sheet_->model();
        const Kv_Jxc::SheetPrintJob job = printJob();
        if (Save_DATA())
            Kv_Jxc::PrintSheetDocument(this, stored, job);
        return;
    }
    if (answer == dialogs::vbYes && !Save_DATA())
        return;
    // Also reached after the answer No: the sheet is then printed without being saved.
    StartPrint();
}

bool JxcDocumentFrame::WhenClickExit()
{
    if (!DataIsRight())
        return false;
    sheet_->LoseSetfocus();
    if (!offerToSave())
        return false;
    // While closing_ is set, reject and closeEvent pass straight through, so the user is not asked
    // a second time.
    closing_ = true;
    QDialog::reject();
    closing_ = false;
    return true;
}

void JxcDocumentFrame::reject()
{
    // Escape arrives here too and so goes through the same checks as the exit command.
    if (closing_)
        QDialog::reject();
    else
        WhenClickExit();
}

// The close box is one more way of leaving: it asks as "离开" does rather than drop the changes.
void JxcDocumentFrame::closeEvent(QCloseEvent* event)
{
    if (!closing_ && isVisible()) {
        if (!DataIsRight()) {
            event->ignore();
            return;
        }
        sheet_->LoseSetfocus();
        if (!offerToSave()) {
            event->ignore();
            return;
        }
    }
    // QDialog::closeEvent calls reject() for a visible dialog. With closing_ set, that reaches the
    // base version instead of asking again.
    closing_ = true;
    QDialog::closeEvent(event);
    closing_ = false;
}

// ---- Pop-up lists

void JxcDocumentFrame::ListNoVisble()
{
    for (QListWidget* list : {listDm_, listMc_, listZjm_})
        list->hide();
    hideTypeLists();
    sheet_->model().IsRightOk = true;
}

// "0101-Bolt" gives "0101"; a text without a dash is returned whole.
QString JxcDocumentFrame::codePart(const QString& item) { return item.section(QLatin1Char('-'), 0, 0); }

QString JxcDocumentFrame::PassText() const
{
    const jxcsheet::JxcSheetModel& m = sheet_->model();
    QListWidgetItem* item = listDm_->currentItem();
    if (!item)
        return QString();
    // A field that takes the whole entry goes before one that takes only the code. In the table
    // only column 0 takes a code; anywhere else the result is empty.
    if (m.inText && wholeEntryField(m.txtIndex))
        return item->text();
    if ((m.inText && codeEntryField(m.txtIndex)) || (m.InFrame && m.Col == 0))
        return codePart(item->text());
    return QString();
}

void JxcDocumentFrame::writeEditText(const QString& text)
{
    // Set only around SetText, so code that runs during the call can tell a picked value from
    // typing.
    listPick_ = true;
    sheet_->SetText(text);
    listPick_ = false;
}

void JxcDocumentFrame::markChanged()
{
    sheet_->model().CanExit = false;
    sheet_->model().CanAdd_Pz = true;
}

void JxcDocumentFrame::pickFromList(QListWidget* list)
{
    QListWidgetItem* item = list->currentItem();
    if (!list->isVisible() || !item || item->text().isEmpty())
        return;
    const jxcsheet::JxcSheetModel& m = sheet_->model();
    QString value;
    // In this list the code is the second part: "BLT-0101-Bolt" gives "0101".
    if (list == listZjm_)
        value = item->text().section(QLatin1Char('-'), 1, 1);
    else if (list == listDm_ && m.inText && wholeEntryField(m.txtIndex))
        value = item->text();
    else
        value = codePart(item->text());
    // Read before the write, so picking the value already there does not mark the document as
    // changed.
    const QString before = sheet_->Text();
    writeEditText(value);
    ListNoVisble();
    sheet_->Txt_SetFocus();
    if (value != before)
        sheet_->model().CanExit = false;
}

bool JxcDocumentFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space)
        for (QListWidget* list : {listDm_, listMc_, listZjm_})
            if (watched == list) {
                pickFromList(list);
                // Returning true consumes the key, so the list does not act on the space as well.
                return true;
            }
    return QDialog::eventFilter(watched, event);
}

jet::RecordsetPtr JxcDocumentFrame::pickListRows(QListWidget* list, const QString& sql)
{
    if (sql.isEmpty())
        return nullptr;
    // An open list whose first row begins with the typed first character is kept: after "0",
    // typing on to "01" runs no new query. Null therefore means there is nothing to fill, either
    // because the list still serves or because it was hidden for lack of rows.
    const QString first = sheet_->Text().left(1);
    if (list->isVisible() && list->count() > 0 && list->item(0)->text().startsWith(first, Qt::CaseInsensitive))
        return nullptr;
    auto rs = mdlDAO::OpenRecordset(sql);
    if (rs->eof()) {
        list->hide();
        sheet_->model().IsRightOk = true;
        return nullptr;
    }
    list->clear();
    return rs;
}

QString JxcDocumentFrame::firstCharacterPattern() const
{
    // "0101" gives the pattern '0*', and an empty field gives '*'. The character is escaped first,
    // so a typed wildcard is matched literally.
    return mdlDAO::QuoteSql(mdlDAO::EscapeLike(sheet_->Text().left(1)) + QLatin1Char('*'));
}
