// The goods notes: their sheet, drawing from the source with its open quantities, loading, typing,
// checks, the voucher proposal of the two stock-ins and the save. The rows are written by the savers
// of Kv_JxcSaveStock; frame, lists, moves, stock view and printing are the stock-out windows'.
#include "inventory/documents/JxcGoodsNoteForm.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/documents/JxcFormSave.h"
#include "inventory/documents/JxcProposalLines.h"
#include "inventory/documents/JxcSourcePicker.h"
#include "inventory/documents/JxcTradeProposal.h"
#include "inventory/lists/JxcDocumentList.h"
#include "inventory/module/JxcGridList.h"
#include "inventory/module/ShuRuKuangTiShi.h"
#include "inventory/sheet/JxcSheet.h"
#include "inventory/store/JxcNumberEdit.h"
#include "inventory/store/JxcSave.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/KvJxc.h"
#include "inventory/store/KvJxcProposal.h"
#include "inventory/store/Kv_JxcSaveStock.h"
#include "ledger/store/mAccount.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/Settings.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"
#include "vouchers/store/ACCT_Pub.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

#include <algorithm>
#include <memory>

// Runs four goods-note windows, J03, J05, J13 and J15, from one class whose type code Djlx selects
// the columns, locks, source type and saver. A note is filled by PassData from the parent window's
// sheet, by Choose_DanJu from a chosen source, by GoToData from the store or, for J03, by typing.
// UnitCosts, SalesPrices and SalesAmounts run beside the sheet, indexed by row, and must be
// cleared whenever its lines are replaced. DataIsRight checks the value being left and DataIsOk
// the whole note. Save_DATA then prepares the voucher of J03 and J15, calls the saver and moves
// on.
JXC_REGISTER_FORM_NAMED(KvJ03, "KvJ03")
JXC_REGISTER_FORM_NAMED(KvJ05, "KvJ05")
JXC_REGISTER_FORM_NAMED(KvJ13, "KvJ13")
JXC_REGISTER_FORM_NAMED(KvJ15, "KvJ15")

namespace goodsnote {

using JxcSql::q;

const QString kPurchaseAccount = QStringLiteral("材料采购科目");

// What a return's line returned less what other notes moved of its goods; none below zero.
QString returnedLeft(const QString& returned, const vb::Scaled& drawn)
{
    // With 10 returned and 4 drawn, 6 is left; with 12 drawn the difference of -2 is raised to 0.
    const vb::Scaled left = KvJxc::OpenLines::quantityOf(returned) - drawn;
    const vb::Scaled zero = vb::Scaled::fromUnits(0, KvJxc::OpenLines::kQuantityDecimals);
    return KvJxc::OpenLines::quantityText(left > zero ? left : zero);
}

// One column of a note's grid. The position in the arrays below is the column index that the rest
// of the code uses as a plain number, so inserting or moving an entry means revisiting AmountCol,
// PriceCol, the locks and the loading. The kind decides the column flags and which decimals
// iniFrame gives it.
struct Column {
    const char16_t* title;
    int width; // 0: the sheet's amount width
    enum Kind { Text, Quantity, Price, Batch, Amount } kind;
};

// The loss column at 5 exists here alone; it pushes price, amount and batch to 6, 7 and 8, where
// the other two lists have them at 5, 6 and 7.
const Column kReceiptColumns[] = {{u"货物代码", 100, Column::Text},  {u"规格型号", 70, Column::Text},
                                  {u"单位", 50, Column::Text},      {u"应收数量", 80, Column::Text},
                                  {u"实收数量", 80, Column::Quantity}, {u"损耗", 80, Column::Quantity},
                                  {u"单价", 80, Column::Price},     {u"金额", 0, Column::Amount},
                                  {u"批次", 80, Column::Batch}};
// The unit price is plain text here, so iniFrame gives it no decimals: it shows a cost that is not
// typed.
const Column kIssueColumns[] = {{u"货物代码", 100, Column::Text},  {u"规格型号", 70, Column::Text},
                                {u"单位", 50, Column::Text},      {u"应出数量", 80, Column::Text},
                                {u"实出数量", 80, Column::Quantity}, {u"单价", 80, Column::Text},
                                {u"金额", 0, Column::Amount},     {u"批次", 80, Column::Batch}};
// The cost price has the same place as the issues' unit price but is a Price column, because J15
// takes it from the user.
const Column kReturnColumns[] = {{u"货物代码", 100, Column::Text},  {u"规格型号", 70, Column::Text},
                                 {u"单位", 50, Column::Text},      {u"应入数量", 80, Column::Text},
                                 {u"实入数量", 80, Column::Quantity}, {u"成本价", 80, Column::Price},
                                 {u"金额", 0, Column::Amount},     {u"批次", 80, Column::Batch}};

QList<Column> columnsOf(const QString& djlx)
{
    if (djlx == QStringLiteral("J03"))
        return {std::begin(kReceiptColumns), std::end(kReceiptColumns)};
    if (djlx == QStringLiteral("J15"))
        return {std::begin(kReturnColumns), std::end(kReturnColumns)};
    // J05 and J13 share this list.
    return {std::begin(kIssueColumns), std::end(kIssueColumns)};
}

int sheetModeOf(const QString& djlx)
{
    if (djlx == QStringLiteral("J03"))
        return 5;
    if (djlx == QStringLiteral("J05"))
        return 8;
    if (djlx == QStringLiteral("J13"))
        return 25;
    return 28;
}

// A kind without a decimals setting counts as 0 decimals.
int decimalsOf(const char* kind) { return KvJxc::GetDecimals(QString::fromLatin1(kind)).value_or(0); }

void warn(const QString& text)
{
    // The pointer is put back before the box opens, since a check may fail while a wait pointer is
    // showing.
    mAccount::RestoreMousePointer();
    dialogs::MsgBox(text, dialogs::vbExclamation, dialogs::defaultTitle());
}

// A digit, the minus, Delete or Backspace; the point alone changes no value yet.
bool changesFigure(int key)
{
    // These are Windows virtual key codes, not characters: 48 to 57 are the digit row, 96 to 105
    // the numeric keypad, and 46 is Delete, although it is the point in ASCII.
    return (key >= 48 && key <= 57) || (key >= 96 && key <= 105) || key == 189 || key == 46 || key == 8;
}

// The sheet's amount text: whole cents, at least three digits; empty for zero.
QString amountText(vb::Cents amount)
{
    return amount.cents() == 0 ? QString() : KvJxc::AmountCell(amount.toText());
}

QString nameOf(const QString& code, const char16_t* role)
{
    // LookupName fills the name through its reference argument. An empty code skips the lookup and
    // gives an empty name, so callers can pass a stored field as it is.
    QString name;
    if (!code.isEmpty())
        KvJxc::LookupName(code, name, QString::fromUtf16(role));
    return name;
}

// The result goes into the SQL without quotes, so it has to be a number or NULL. "12" gives 12; a
// text that is not numeric gives NULL, which no id equals, and the query then finds no row.
QString idNumber(const QString& id) { return vb::IsNumeric(id) ? vb::Format(vb::Val(id), QStringLiteral("0")) : QStringLiteral("NULL"); }

// Part 0 is the year, 1 the month and any other value the day. A value that does not convert to a
// date gives an empty text, which leaves the label or field blank.
QString dateText(const QVariant& date, int part)
{
    const auto d = vb::toDateTime(date);
    if (!d)
        return {};
    return QString::number(part == 0 ? d->date().year() : part == 1 ? d->date().month() : d->date().day());
}

// The messages of the codes the shared table leaves to the goods notes.
QString noteMessage(int result, const QString& djlx)
{
    switch (result) {
    // The deleted source is named by the note's type: a purchase for J03, a sale for J13, a return
    // for J05 and J15. An empty answer from this function tells Save_DATA to go on to its more
    // general messages.
    case 210:
        if (djlx == QStringLiteral("J03"))
            return QStringLiteral("采购单已被删除！");
        return djlx == QStringLiteral("J13") ? QStringLiteral("销售单已被删除！") : QStringLiteral("退货单已被删除！");
    case 20000: return QStringLiteral("凭证生成错误，请点击记帐凭证按钮！");
    case 20001: return QStringLiteral("此单据相关联的凭证已过帐，单据不能修改！");
    case 20002: return QStringLiteral("此单据相关联的凭证已审核，单据不能修改！");
    default: return {};
    }
}

} // namespace goodsnote


// Beyond the object name, the type code handed to the base is what sets the four windows apart;
// the differences further down branch on Djlx.
KvJ03::KvJ03(QWidget* owner) : JxcGoodsNoteForm(QStringLiteral("J03"), owner) { setObjectName(QStringLiteral("KvJ03")); }
KvJ05::KvJ05(QWidget* owner) : JxcGoodsNoteForm(QStringLiteral("J05"), owner) { setObjectName(QStringLiteral("KvJ05")); }
KvJ13::KvJ13(QWidget* owner) : JxcGoodsNoteForm(QStringLiteral("J13"), owner) { setObjectName(QStringLiteral("KvJ13")); }
KvJ15::KvJ15(QWidget* owner) : JxcGoodsNoteForm(QStringLiteral("J15"), owner) { setObjectName(QStringLiteral("KvJ15")); }

// ---- Frame

JxcGoodsNoteForm::JxcGoodsNoteForm(const QString& djlx, QWidget* owner) : JxcStockOutForm(djlx, owner)
{
    layOutSheet();
    // Works on the menu entries and buttons the base constructor has already made, so it can run
    // this early.
    trimToolbarAndMenus();
    if (HasVoucher()) {
        // on the paper under its footer, where the sheet leaves room for it
        VoucherButton = new QPushButton(QStringLiteral("记帐凭证..."), Picture1);
        VoucherButton->setObjectName(Djlx == QStringLiteral("J03") ? QStringLiteral("cmdPz") : QStringLiteral("Command1"));
        // Without a focus policy a click leaves the focus on the sheet, so the value being typed
        // is still in its editor when VoucherClick checks it.
        VoucherButton->setFocusPolicy(Qt::NoFocus);
        VoucherButton->setGeometry(4000 / 15, 5950 / 15, 100, 24);
        connect(VoucherButton, &QPushButton::clicked, this, [this] { VoucherClick(); });
    }
    if (Djlx == QStringLiteral("J03")) {
        Check1 = new QCheckBox(QStringLiteral("直接出库"), Picture1);
        Check1->setObjectName(QStringLiteral("Check1"));
        Check1->setFocusPolicy(Qt::NoFocus);
        // Shares the voucher button's row: the button starts at 266 (4000 / 15 in whole numbers)
        // and is 100 wide, the box starts at 386, which leaves a gap of 20.
        Check1->setGeometry(4000 / 15 + 120, 5950 / 15, 90, 24);
        // clicked fires for the user and not for setChecked, so Form_Load can restore the stored
        // choice without writing it back.
        connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    }
    connect(Picture1, &jxcsheet::JxcSheet::DblClick, this, [this] { FindClick(); });
    connect(Picture1, &jxcsheet::JxcSheet::KeyUp, this, [this](jxcsheet::SheetKeyArgs& args) { CellKeyUp(args.KeyCode); });
    connect(Picture1, &jxcsheet::JxcSheet::KeyUpPaper, this,
            [this](jxcsheet::SheetKeyArgs& args) { KeyUpPaper(args.KeyCode); });
    // Gives the line lists their full length before a row is used as an index into them.
    clearLineLists();
}

bool JxcGoodsNoteForm::HasVoucher() const { return Djlx == QStringLiteral("J03") || Djlx == QStringLiteral("J15"); }
bool JxcGoodsNoteForm::IsPurchaseSide() const { return Djlx == QStringLiteral("J03") || Djlx == QStringLiteral("J05"); }

QString JxcGoodsNoteForm::SourceType() const
{
    // The source type is the number just below the note's own, padded to two digits: J03 draws
    // from J02, J05 from J04, J13 from J12 and J15 from J14.
    return QStringLiteral("J%1").arg(Djlx.mid(1).toInt() - 1, 2, 10, QLatin1Char('0'));
}

QString JxcGoodsNoteForm::OpeningAction() const
{
    // activate compares the opener's action with this text; a match means that the note was opened
    // from its source document and is to be filled by PassData.
    return Djlx == QStringLiteral("J03") || Djlx == QStringLiteral("J15") ? QStringLiteral("入库单") : QStringLiteral("出库单");
}

int JxcGoodsNoteForm::AmountCol() const { return Djlx == QStringLiteral("J03") ? 7 : 6; }
int JxcGoodsNoteForm::PriceCol() const { return Djlx == QStringLiteral("J03") ? 6 : 5; }
// Field 14 holds the source's number and is locked against typing, so a filled one means the lines
// were drawn. J03 is the one type that DataIsOk lets through without it.
bool JxcGoodsNoteForm::hasSource() const { return !Picture1->model().TextRect(14).isEmpty(); }

// The frame built the stock-out grid; the note's own is laid over it before the first show.
void JxcGoodsNoteForm::layOutSheet()
{
    jxcsheet::JxcSheetModel& m = Picture1->model();
    Picture1->SetCredenceType(goodsnote::sheetModeOf(Djlx));
    const QList<goodsnote::Column> columns = goodsnote::columnsOf(Djlx);
    // The column count is set before the flags, which are written by column index.
    Picture1->SetCols(int(columns.size()));
    int c = 0;
    for (const goodsnote::Column& column : columns) {
        m.SetIsChr(c, column.kind == goodsnote::Column::Text);
        m.SetIsNumber(c, column.kind == goodsnote::Column::Amount);
        ++c;
    }
}

// The stock-outs of returns and sales take their lines from the source alone: no line commands, and
// the lookup takes the freed place (toolbar 9, stock view 11, print 13).
void JxcGoodsNoteForm::trimToolbarAndMenus()
{
    if (QAction* lookup = MenuItem(QStringLiteral("查字典(&F)")); lookup && (Djlx == QStringLiteral("J03") || Djlx == QStringLiteral("J13")))
        lookup->setText(QStringLiteral("查 字 典(&F)"));
    // A receipt may be typed without a source, so J03 keeps the commands for adding and deleting
    // lines; it gains the account menu and leaves before the removal below.
    if (Djlx == QStringLiteral("J03")) {
        m_editMenu->addSeparator();
        QMenu* accounts = m_editMenu->addMenu(QStringLiteral("科目(&M)"));
        QAction* purchase = accounts->addAction(QStringLiteral("材料采购科目(&C)"));
        connect(purchase, &QAction::triggered, this, [this] { ChooseSettlementAccount(goodsnote::kPurchaseAccount); });
        return;
    }
    for (QAction* item : {MenuItem(QStringLiteral("增加明细(&A)")), MenuItem(QStringLiteral("删除明细(&D)"))}) {
        // Each action leaves m_editCommands before it is deleted; a pointer left in that list
        // would dangle the next time the edit commands are gone through.
        m_editCommands.removeAll(item);
        m_editMenu->removeAction(item);
        delete item;
    }
    // The higher index goes first, so that removing it does not shift the other. Afterwards the
    // buttons behind them have moved down by two: what stood at 11 is found at 9, and 13 at 11.
    for (int index : {10, 9}) {
        QAction* button = m_buttons.at(index);
        m_editCommands.removeAll(button);
        Toolbar1->removeAction(button);
        m_buttons.removeAt(index);
        delete button;
    }
}

void JxcGoodsNoteForm::clearLineLists()
{
    // Each list gets one empty text per sheet row, so a row number can index it directly and a
    // line without a price or cost reads as empty.
    UnitCosts = QStringList(jxcsheet::kRows);
    SalesPrices = QStringList(jxcsheet::kRows);
    SalesAmounts = QStringList(jxcsheet::kRows);
}

void JxcGoodsNoteForm::markChanged()
{
    // CanExit false marks unsaved changes. CanAdd_Pz true says that the voucher proposal no longer
    // matches the sheet; opening voucher entry, loading and saving set it back to false.
    Picture1->model().CanExit = false;
    Picture1->model().CanAdd_Pz = true;
}

void JxcGoodsNoteForm::setLineCommandsEnabled(bool on)
{
    // In the other types the line buttons were removed and the indexes 9 and 10 now belong to
    // other commands, so going on would switch the wrong ones.
    if (Djlx != QStringLiteral("J03"))
        return;
    Button(9)->setEnabled(on);
    Button(10)->setEnabled(on);
}

void JxcGoodsNoteForm::Form_Load()
{
    JxcStockOutForm::Form_Load();
    Ydh.clear();
    OldDh.clear();
    clearLineLists();
    if (HasVoucher()) {
        // The draft table is keyed by document type, not by window, so rows left by an earlier
        // note of the type would otherwise pass for this note's proposal.
        DropProposal();
        VoucherWord.clear();
        VoucherNo.clear();
    }
    // The hint window of the inventory keeps the check box's choice while it is open.
    if (Check1 && !ShuRuKuangTiShi::IsLoaded())
        Check1->setChecked(settings::GetSetting(QStringLiteral("Corvane"), QStringLiteral("InfoA"),
                                                QStringLiteral("JxcOutMessage"), QStringLiteral("0"))
                           != QStringLiteral("0"));
}

void JxcGoodsNoteForm::activate()
{
    if (gstrJxcAction == QStringLiteral("增加"))
        startNewNumber();
    if (gblnJxcOpenDoc) {
        // Spent before loading, so that a later activation does not read the stored note again
        // over what the user has typed.
        gblnJxcOpenDoc = false;
        ShowStoredDocument();
    } else if (Check1) {
        Check1->show();
    }
    if (!gstrJxcAction.isEmpty() && gstrJxcAction == OpeningAction()) {
        // Kept for Save_DATA, which closes a note opened from its source after saving instead of
        // starting the next one.
        OpenAction = gstrJxcAction;
        startNewNumber();
        PassData();
    }
}

void JxcGoodsNoteForm::done(int result)
{
    // The draft goes whatever the result of the window, as nothing would take it up after closing.
    if (HasVoucher())
        DropProposal();
    JxcStockOutForm::done(result);
}

void JxcGoodsNoteForm::startedNewDocument()
{
    // OldDh and Ydh feed the calculation of open quantities when a source is drawn; values left
    // from the previous note would make the new one count as that note.
    Ydh.clear();
    OldDh.clear();
    VoucherWord.clear();
    VoucherNo.clear();
    clearLineLists();
    if (Check1)
        Check1->show();
}

void JxcGoodsNoteForm::iniFrame()
{
    jxcsheet::JxcSheetModel& m = Picture1->model();
    const QList<goodsnote::Column> columns = goodsnote::columnsOf(Djlx);
    // Needed again after the sheet was cleared as well as on the first show, and skipped while the
    // column count still fits.
    if (m.Cols() != columns.size())
        Picture1->SetCols(int(columns.size()));
    int c = 0;
    for (const goodsnote::Column& column : columns) {
        m.SetIsNumber(c, column.kind == goodsnote::Column::Amount);
        m.SetIsChr(c, column.kind == goodsnote::Column::Text);
        // Quantity and price columns get the decimals of the settings, a batch number none.
        // GoToData may widen them afterwards for stored values with more digits, so it has to run
        // after this.
        if (column.kind == goodsnote::Column::Quantity)
            m.SetXsWs(c, goodsnote::decimalsOf("sl"));
        else if (column.kind == goodsnote::Column::Price)
            m.SetXsWs(c, goodsnote::decimalsOf("dj"));
        else if (column.kind == goodsnote::Column::Batch)
            m.SetXsWs(c, 0);
        m.SetColWidth(c, column.width > 0 ? column.width : jxcsheet::kAmountWidth);
        m.SetTextArray(0, c, QString::fromUtf16(column.title));
        ++c;
    }
    for (int field : {2, 6, 11, 14})
        m.SetIsDaiMa(field, false);
    // Only a receipt takes a supplier code in field 4; in the other types that field is filled
    // from the source and locked.
    m.SetIsDaiMa(4, Djlx == QStringLiteral("J03"));
    m.SetIsDaiMa(8, true);
    m.SetIsDaiMa(10, true);
    // Writes the book's current period and the current user. Choose_DanJu, which clears the sheet
    // in the middle of a note, therefore puts the note's own year, month and preparer back
    // afterwards.
    m.SetLabel(1, BookYear);
    m.SetLabel(2, BookMonth);
    m.SetLabel(3, KvJxc::GetAccountingSupervisor());
    m.SetLabel(4, mdlGlobal::gstrUserName);
    Picture1->update();
}

void JxcGoodsNoteForm::CanClickSave()
{
    // The base goes first because the edit state may enable the line commands again; the
    // restriction for drawn lines must come after it.
    JxcStockOutForm::CanClickSave();
    // drawn lines are neither added to nor deleted
    if (hasSource())
        setLineCommandsEnabled(false);
}

void JxcGoodsNoteForm::Check1_Click()
{
    // Stored at once rather than with the note, so the choice outlives a note that is not saved.
    // Form_Load reads anything but "0" as checked.
    settings::SaveSetting(QStringLiteral("Corvane"), QStringLiteral("InfoA"), QStringLiteral("JxcOutMessage"),
                          Check1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// ---- Locks, limits and lists

bool JxcGoodsNoteForm::lockedField(int field) const
{
    if (field == 14)
        return true; // filled by drawing only
    // Outside J03 the party and the handler come from the source document.
    return Djlx != QStringLiteral("J03") && (field == 4 || field == 10);
}

bool JxcGoodsNoteForm::lockedColumn(int col) const
{
    const jxcsheet::JxcSheetModel& m = Picture1->model();
    // Specification, unit and the due quantity follow from the goods or the source.
    if (col >= 1 && col <= 3)
        return true;
    if (Djlx == QStringLiteral("J03")) {
        if (!hasSource())
            return false;
        // On a drawn receipt the goods code is fixed, and rows below the drawn lines, which have
        // no code, are locked in every column.
        return col == 0 || m.TextArray(m.Row, 0).isEmpty();
    }
    if (col == 0)
        return true;
    // In the issues column 5 shows the cost that posting writes; in J15 it is the cost price the
    // user enters.
    return col == 5 && Djlx != QStringLiteral("J15");
}

int JxcGoodsNoteForm::cellLimit() const
{
    const jxcsheet::JxcSheetModel& m = Picture1->model();
    if (m.inText) {
        switch (m.txtIndex) {
        case 2:
        case 6: return 20;
        case 4:
        case 8:
        case 10: return 8;
        case kDayField: return 2;
        default: return 0;
        }
    }
    if (!m.InFrame)
        return 0;
    if (m.Col == 0)
        return 10;
    const QList<int> figures = Djlx == QStringLiteral("J03") ? QList<int>{4, 5, 6, 8} : QList<int>{3, 4, 6};
    return figures.contains(m.Col) ? 24 : 0;
}

int JxcGoodsNoteForm::lookupPosition() const
{
    // Gives 0 for the goods column, the field number for a header field and -1 where nothing can
    // be looked up. Goods and the fields 4 and 10 are offered on J03 alone, since the other types
    // take them from the source.
    const jxcsheet::JxcSheetModel& m = Picture1->model();
    const bool receipt = Djlx == QStringLiteral("J03");
    if (receipt && m.InFrame && !m.inText && m.Col == 0 && m.Row >= 1 && m.Row <= 198)
        return 0;
    const QList<int> fields = receipt ? QList<int>{4, 6, 8, 10} : QList<int>{6, 8};
    if (m.inText && fields.contains(m.txtIndex))
        return m.txtIndex;
    return -1;
}

// Field 4 lists the suppliers, 8 the warehouses, 10 the salesmen.
int JxcGoodsNoteForm::listsOf(int position) const
{
    switch (position) {
    case 4: return kSupplierLists;
    case 8: return 4;
    case 10: return kSalesmanLists;
    // The goods column (0) and the summary (6) use their position as the list number.
    default: return position;
    }
}

// ---- Lookups

void JxcGoodsNoteForm::FindClick()
{
    if (ViewOnly)
        return;
    using namespace mdlGlobal;
    // The lookup windows answer through shared globals. The caller's name is kept here and
    // restored at the end, so that a lookup opened from within another one does not change whom
    // the outer one serves.
    const QString caller = gstrPickCaller;
    jxcsheet::JxcSheetModel& m = Picture1->model();
    if (Djlx == QStringLiteral("J03")) {
        ListNoVisble();
    } else {
        ListDm->hide();
        m.IsRightOk = true;
    }
    const QString before = Picture1->Text();
    // Emptied before the window opens: a cancelled lookup then leaves the result empty, and
    // neither the editor nor the changed state is touched.
    gstrPickResult.clear();
    gstrFindValue.clear();
    QString result;
    bool always = false; // a code found in a master list marks the note changed even when it is the same
    auto pickItem = [&](const QString& role) {
        QString preselect = before;
        while (preselect.endsWith(u' '))
            preselect.chop(1);
        gstrPickCaller = QStringLiteral("进销存");
        gstrPickClass = KvJxc::GetPartyClass(role);
        FormRegistry::ShowByName(QStringLiteral("BASE_hsxm"), this, {{QStringLiteral("AcctiveItem"), preselect}});
        result = gstrPickResult;
    };
    // -1 stands for the grid, so the comparisons with field numbers below fail there and the goods
    // branch can be reached.
    const int field = m.inText ? m.txtIndex : -1;
    if (field == 14) {
        Choose_DanJu();
        // Choose_DanJu writes to the sheet behind the editor. Leaving field 14 and entering it
        // again makes the editor show the new number, which is then compared with the old one.
        Picture1->LoseSetfocus();
        Picture1->InTxtRect(14);
        if (Picture1->Text() != before)
            m.CanExit = false;
    } else if (field == 6) {
        FormRegistry::ShowByName(QStringLiteral("Kv_摘要"), this,
                                 {{QStringLiteral("Djlx"), Djlx}, {QStringLiteral("ZhaiYao"), before}});
        result = gstrPickResult;
    } else if (field == 4 && Djlx == QStringLiteral("J03")) {
        pickItem(QStringLiteral("供应商"));
    } else if (field == 10 && (Djlx == QStringLiteral("J03") || Djlx == QStringLiteral("J13"))) {
        pickItem(QStringLiteral("职员"));
    } else if (field == 8) {
        gstrFindField = QStringLiteral("代码");
        FormRegistry::ShowByName(QStringLiteral("FrmSheZhiCfdd"), this);
        result = gstrFindValue;
        always = true;
    } else if (!m.inText && m.InFrame && m.Col == 0 && Djlx == QStringLiteral("J03") && !hasSource()) {
        gstrFindField = QStringLiteral("代码");
        FormRegistry::ShowByName(QStringLiteral("FrmSheZhiChdm"), this);
        result = gstrFindValue;
        always = true;
    }
    if (!result.isEmpty()) {
        // The flag surrounds the form's own write to the editor and is taken back at once, so that
        // the next text counts as typed.
        m.ControlText = true;
        Picture1->SetText(result);
        m.ControlText = false;
        if (always || result != before)
            markChanged();
    }
    gstrPickResult.clear();
    gstrPickCaller = caller;
    gstrFindField.clear();
    gstrFindValue.clear();
}

// ---- Drawing from the source

void JxcGoodsNoteForm::PassData()
{
    // The source is the parent window itself, read from its sheet and not from the store. Without
    // a sheet among the parent's children there is nothing to draw and the note stays as it is.
    QWidget* source = parentWidget();
    auto* sourceSheet = source ? source->findChild<jxcsheet::JxcSheet*>() : nullptr;
    if (!sourceSheet)
        return;
    const jxcsheet::JxcSheetModel& s = sourceSheet->model();
    jxcsheet::JxcSheetModel& m = Picture1->model();
    // the input box leaves the day field first, so that it does not write its empty text over the copy
    Picture1->LoseSetfocus();
    m.SetTextRect(kDayField, s.TextRect(kDayField));
    Ydh = s.TextRect(2);
    m.SetTextRect(14, Ydh);
    for (int field : {3, 4, 9, 10})
        m.SetTextRect(field, s.TextRect(field));
    Picture1->InTxtRect(kDayField);
    // the trade documents' money columns: invoices amount 7 and expense 9, receipts (收据) 5 and 6
    const bool receipt = source->property("FpLx").toString() == QStringLiteral("收据");
    const int amountCol = receipt ? 5 : 7;
    const int expenseCol = receipt ? 6 : 9;
    const int salesPriceCol = receipt ? 4 : 5;
    clearLineLists();
    // A return's sheet shows what could still be returned (3) beside what was returned (4): the
    // note moves what was returned, less what other notes of the return moved of it.
    const bool fromReturn = Djlx == QStringLiteral("J05") || Djlx == QStringLiteral("J15");
    const QHash<QString, vb::Scaled> drawn = fromReturn ? KvJxc::DrawnOfSource(Djlx, Ydh, OldDh) : QHash<QString, vb::Scaled>();
    for (int row = 1; row <= jxcsheet::kLastLine; ++row) {
        // A sheet keeps the goods code in the column just past its last shown one. Source and note
        // have different column counts, so each side uses its own Cols().
        const QString goods = s.TextArray(row, s.Cols());
        if (goods.isEmpty())
            continue;
        m.SetTextArray(row, m.Cols(), goods);
        for (int col = 0; col <= 2; ++col)
            m.SetTextArray(row, col, s.TextArray(row, col));
        // A return of 10 of which other notes moved 4 gives 6. Due and actual quantity both start
        // with this figure, so the note proposes to move everything still open.
        const QString due = KvJxc::FormatNonZero(fromReturn ? goodsnote::returnedLeft(s.TextArray(row, 4), drawn.value(goods, vb::Scaled::fromUnits(0, KvJxc::OpenLines::kQuantityDecimals)))
                                                            : s.TextArray(row, 3),
                                                 m.XsWs(4));
        m.SetTextArray(row, 3, due);
        m.SetTextArray(row, 4, due);
        if (Djlx == QStringLiteral("J03")) {
            m.SetTextArray(row, 5, {});
            // Expenses are part of the stock cost: an amount of 900 with expenses of 100 over 10
            // pieces gives a unit cost of 100. If no unit price can be formed, the list entry
            // stays empty.
            const vb::Cents cost = jxcsheet::CentsOfCell(s.TextArray(row, amountCol)) + jxcsheet::CentsOfCell(s.TextArray(row, expenseCol));
            if (const auto unitCost = KvJxc::LineUnitPrice(cost, due, m.XsWs(6)))
                UnitCosts[row] = KvJxc::FormatNonZero(unitCost->toText(), m.XsWs(6));
            m.SetTextArray(row, 6, UnitCosts[row]);
            m.SetTextArray(row, 7, FormatJe(KvJxc::LineAmount(due, UnitCosts[row]).toText()));
        } else if (Djlx == QStringLiteral("J13")) {
            // The cost column stays blank until posting sets it. The source's sales price and the
            // amount at that price have no column here and travel beside the sheet to the saver.
            m.SetTextArray(row, 5, {});
            SalesPrices[row] = s.TextArray(row, salesPriceCol);
            SalesAmounts[row] = KvJxc::LineAmount(due, SalesPrices[row]).toText();
        }
    }
    Picture1->PrintData();
    markChanged();
}

void JxcGoodsNoteForm::Choose_DanJu()
{
    const auto choice = Kv_YuanDanJu::ChooseSource(this, Djlx, IDJnn, OldDh);
    // A cancelled choice leaves the sheet alone, and so does a source that is no longer stored,
    // because its header is read before anything is cleared.
    if (!choice)
        return;
    const QString sourceType = SourceType();
    auto header = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [jxcgczb] WHERE [djlx]=%1 AND [id]=%2")
                                            .arg(JxcSql::q(sourceType), goodsnote::idNumber(choice->id)));
    if (header->eof())
        return;
    app::Hourglass hourglass;
    jxcsheet::JxcSheetModel& m = Picture1->model();
    // What the user may already have entered and the source does not supply survives the clearing:
    // number, day, warehouse code and name, and summary.
    const int keptFields[] = {2, 11, 7, 8, 6};
    QString kept[5];
    for (int i = 0; i < 5; ++i)
        kept[i] = m.TextRect(keptFields[i]);
    const QString keptLabels[] = {m.Label(1), m.Label(2), m.Label(4)};
    Picture1->ClearAllData();
    iniFrame();
    // iniFrame has just written the current period and user over these labels.
    m.SetLabel(1, keptLabels[0]);
    m.SetLabel(2, keptLabels[1]);
    m.SetLabel(4, keptLabels[2]);
    clearLineLists();

    Ydh = JxcSql::text(header, QStringLiteral("dh"));
    m.SetTextRect(14, Ydh);
    // Must run before the lines are read below, because the due quantity is taken from their
    // ydhsl.
    KvJxc::UpdateOpenQuantities(sourceType, Djlx, Ydh, OldDh);
    const QString party = JxcSql::text(header, IsPurchaseSide() ? QStringLiteral("gys") : QStringLiteral("LSZD2"));
    m.SetTextRect(3, party);
    m.SetTextRect(4, goodsnote::nameOf(party, IsPurchaseSide() ? u"供应商" : u"客户"));
    const QString handler = JxcSql::text(header, QStringLiteral("jsra"));
    m.SetTextRect(9, handler);
    m.SetTextRect(10, goodsnote::nameOf(handler, u"职员"));

    auto lines = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [jxcgcfb] WHERE [djlx]=%1 AND [dh]=%2 ORDER BY Val([sxh])")
                                           .arg(JxcSql::q(sourceType), JxcSql::q(Ydh)));
    for (int row = 1; !lines->eof() && row <= jxcsheet::kLastLine; lines->moveNext(), ++row) {
        fillGoods(row, JxcSql::text(lines, QStringLiteral("hwdm")));
        const QString due = KvJxc::FormatNonZero(JxcSql::text(lines, QStringLiteral("ydhsl")), m.XsWs(4));
        m.SetTextArray(row, 3, due);
        if (Djlx == QStringLiteral("J03")) {
            const vb::Cents cost = vb::ValCents(JxcSql::text(lines, QStringLiteral("je"))) + vb::ValCents(JxcSql::text(lines, QStringLiteral("cgfy")));
            // Divided by the line's full quantity and not by what is still open: a line of 10
            // costing 1000 keeps the unit cost 100 when 4 are left, and the receipt of those 4 is
            // worth 400.
            if (const auto unitCost = KvJxc::LineUnitPrice(cost, JxcSql::text(lines, QStringLiteral("sl")), m.XsWs(6)))
                UnitCosts[row] = KvJxc::FormatNonZero(unitCost->toText(), m.XsWs(6));
        } else if (Djlx == QStringLiteral("J13")) {
            // what is issued now at the source's price, as a note drawn by the source's button carries
            SalesPrices[row] = JxcSql::text(lines, QStringLiteral("dj"));
            SalesAmounts[row] = KvJxc::LineAmount(due, SalesPrices[row]).toText();
        }
        // A line with nothing left to draw still appears with its goods, but gets no actual
        // quantity; the checks in DataIsOk then pass over it.
        if (vb::Val(due) == 0)
            continue;
        m.SetTextArray(row, 4, due);
        if (Djlx == QStringLiteral("J03")) {
            m.SetTextArray(row, 5, {});
            m.SetTextArray(row, 6, UnitCosts[row]);
            m.SetTextArray(row, 7, FormatJe(KvJxc::LineAmount(due, UnitCosts[row]).toText()));
        }
    }
    // Written back last, after clearing and filling are done.
    for (int i = 0; i < 5; ++i)
        m.SetTextRect(keptFields[i], kept[i]);
    Picture1->PrintData();
    markChanged();
    setLineCommandsEnabled(false);
}

// ---- Loading

void JxcGoodsNoteForm::GoToData()
{
    app::Hourglass hourglass;
    jxcsheet::JxcSheetModel& m = Picture1->model();
    // From here on Save_DATA treats the note as an existing one and keeps it on the sheet after
    // saving.
    NewDoc = false;
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT * FROM [jxcgczb] WHERE [djlx]=%1 AND [id]=%2").arg(JxcSql::q(Djlx), goodsnote::idNumber(IDJnn)));
    if (!rs->eof()) {
        auto text = [&rs](const char* field) { return JxcSql::text(rs, QString::fromLatin1(field)); };
        if (HasVoucher()) {
            VoucherWord = text("pzlx");
            VoucherNo = text("pzh");
        }
        // The number as stored. It stays beside field 2, which the user may change, and tells the
        // open-quantity calculation which note is this one.
        OldDh = text("dh");
        SmallId = text("smallid");
        Ydh = text("ydh");
        // Not shown on the sheet; kept so that Save_DATA can hand it back as the document's flow.
        Lszd3 = text("LSZD3");
        const QVariant date = rs->field(QStringLiteral("fsrq"));
        m.SetLabel(1, goodsnote::dateText(date, 0));
        m.SetLabel(2, goodsnote::dateText(date, 1));
        m.SetTextRect(kDayField, goodsnote::dateText(date, 2));
        m.SetLabel(4, text("zdr"));
        m.SetTextRect(2, OldDh);
        const QString party = text(IsPurchaseSide() ? "gys" : "LSZD2");
        m.SetTextRect(3, party);
        m.SetTextRect(4, goodsnote::nameOf(party, IsPurchaseSide() ? u"供应商" : u"客户"));
        m.SetTextRect(6, text("zy"));
        m.SetTextRect(7, text("cka"));
        // The store holds codes; field 7 keeps the code and field 8 shows the name looked up for
        // it, as the party does in 3 and 4 and the handler in 9 and 10.
        m.SetTextRect(8, goodsnote::nameOf(text("cka"), u"仓库"));
        m.SetTextRect(9, text("jsra"));
        m.SetTextRect(10, goodsnote::nameOf(text("jsra"), u"职员"));
        m.SetTextRect(14, Ydh);
    }
    clearLineLists();
    auto lines = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [jxcgcfb] WHERE [djlx]=%1 AND [dh]=%2 ORDER BY Val([sxh])")
                                           .arg(JxcSql::q(Djlx), JxcSql::q(m.TextRect(2))));
    QList<QVariantMap> stored;
    // Lines are gathered first and shown afterwards, because the decimals of a column depend on
    // all its values. Reading stops at the sheet's last line.
    for (; !lines->eof() && stored.size() < jxcsheet::kLastLine; lines->moveNext()) {
        QVariantMap line;
        for (const char* field : {"hwdm", "ydhsl", "sl", "sh", "dj", "je", "danjia", "qian", "pc", "hsdj"})
            line.insert(QString::fromLatin1(field), JxcSql::text(lines, QString::fromLatin1(field)));
        stored << line;
    }
    auto widest = [&stored](const char* field, int atLeast) {
        QStringList values;
        for (const QVariantMap& line : stored)
            values << line.value(QString::fromLatin1(field)).toString();
        return KvJxc::ShownDecimals(atLeast, values);
    };
    if (!stored.isEmpty()) {
        // Has to come before the cells are formatted. With a setting of 2 decimals, a stored
        // quantity of 1.125 would otherwise be shown rounded, and a later save would store the
        // rounded figure.
        m.SetXsWs(4, widest("sl", goodsnote::decimalsOf("sl")));
        if (Djlx == QStringLiteral("J03")) {
            m.SetXsWs(5, widest("sh", goodsnote::decimalsOf("sl")));
            m.SetXsWs(6, widest("dj", goodsnote::decimalsOf("dj")));
        } else if (Djlx == QStringLiteral("J15")) {
            m.SetXsWs(5, widest("dj", goodsnote::decimalsOf("dj")));
        }
    }
    const bool drawn = !m.TextRect(14).isEmpty();
    for (int i = 0; i < stored.size(); ++i) {
        const int row = i + 1;
        const QVariantMap& line = stored[i];
        auto value = [&line](const char* field) { return line.value(QString::fromLatin1(field)).toString(); };
        fillGoods(row, value("hwdm"));
        m.SetTextArray(row, 3, value("ydhsl"));
        m.SetTextArray(row, 4, KvJxc::FormatNonZero(value("sl"), m.XsWs(4)));
        // The batch follows the amount in all three layouts: column 8 for J03, 7 for the others.
        const int batchCol = AmountCol() + 1;
        m.SetTextArray(row, batchCol, value("pc"));
        if (Djlx == QStringLiteral("J03")) {
            m.SetTextArray(row, 5, KvJxc::FormatNonZero(value("sh"), m.XsWs(5)));
            m.SetTextArray(row, 6, KvJxc::FormatNonZero(value("dj"), m.XsWs(6)));
            m.SetTextArray(row, 7, FormatJe(value("je")));
            // A typed receipt has no source cost. CellKeyUp uses this entry only when field 14 is
            // filled and otherwise multiplies quantity by price.
            UnitCosts[row] = drawn ? value("hsdj") : QString();
        } else if (Djlx == QStringLiteral("J15")) {
            m.SetTextArray(row, 5, KvJxc::FormatNonZero(value("dj"), m.XsWs(5)));
            m.SetTextArray(row, 6, FormatJe(value("je")));
        } else {
            // the issue cost that posting writes; empty before
            m.SetTextArray(row, 5, vb::Val(value("danjia")) != 0 ? value("danjia") : QString());
            m.SetTextArray(row, 6, FormatJe(value("qian")));
            if (Djlx == QStringLiteral("J13")) {
                // For J13 dj and je hold the sales price and amount, which are not shown, while
                // the visible cost comes from danjia and qian. Save_DATA passes both lists on, so
                // an edited note keeps them.
                SalesPrices[row] = value("dj");
                SalesAmounts[row] = value("je");
            }
        }
    }
    WhenClickEdit();
    Picture1->PrintData();
    if (HasVoucher()) {
        // The sheet now equals the stored note: an old draft is removed, and CanAdd_Pz false lets
        // a stored voucher be viewed unchanged.
        DropProposal();
        m.CanAdd_Pz = false;
    }
    Picture1->LoseSetfocus();
    Picture1->InTxtRect(kDayField);
    // Going straight on to an issue applies to a newly saved note, so the choice is not offered on
    // a stored one.
    if (Check1)
        Check1->hide();
}

// ---- Typing

void JxcGoodsNoteForm::CellKeyUp(int keyCode)
{
    jxcsheet::JxcSheetModel& m = Picture1->model();
    if (ViewOnly || !m.InFrame || m.inText || !goodsnote::changesFigure(keyCode))
        return;
    const int row = m.Row;
    const int col = m.Col;
    if (Djlx == QStringLiteral("J03") && col >= 4 && col <= 6) {
        // The editor's text goes into the cell first, since the calculation below reads quantity,
        // loss and price from the cells.
        m.SetTextArray(row, col, Picture1->Text());
        vb::Cents amount;
        if (col != 6 && hasSource()) {
            // quantity and loss are valued at the source's unit cost; the unit price follows
            const vb::Scaled withLoss = vb::ValExact(m.TextArray(row, 4), m.XsWs(4)) + vb::ValExact(m.TextArray(row, 5), m.XsWs(5));
            // With a source cost of 10, 8 received and 2 lost, the amount is (8 + 2) × 10 = 100.
            amount = KvJxc::LineAmount(withLoss.toText(), UnitCosts.value(row));
            QString price = m.TextArray(row, 6);
            const int priceDigits = goodsnote::decimalsOf("dj");
            // Continuing that example, 100 spread over the 8 received gives a price of 12.5, so
            // the loss is carried by the goods that arrived. Without a result, as with no quantity
            // yet, the price in the cell stays.
            if (const auto unitPrice = KvJxc::LineUnitPrice(amount, m.TextArray(row, 4), priceDigits))
                price = KvJxc::FormatDecimals(unitPrice->toText(), priceDigits);
            Picture1->SaveTxt(row, 6, price);
        } else {
            // A typed price, or a receipt without a source, is plain quantity times price; the
            // loss does not enter the amount.
            amount = KvJxc::LineAmount(m.TextArray(row, 4), m.TextArray(row, 6));
        }
        Picture1->SaveTxt(row, 7, goodsnote::amountText(amount));
        // A new quantity or price withdraws an earlier Yes to the question about a differing
        // amount, so DataIsRight asks again. Typing a loss leaves that answer standing.
        if (col != 5)
            m.SetOldAns(row, false);
        markChanged();
    } else if (Djlx == QStringLiteral("J15") && (col == 4 || col == 5)) {
        m.SetTextArray(row, col, Picture1->Text());
        const vb::Cents amount = KvJxc::LineAmount(m.TextArray(row, 4), m.TextArray(row, 5));
        Picture1->SaveTxt(row, 6, goodsnote::amountText(amount));
        m.SetOldAns(row, false);
        markChanged();
    }
}

void JxcGoodsNoteForm::KeyUpPaper(int keyCode)
{
    jxcsheet::JxcSheetModel& m = Picture1->model();
    if (!HasVoucher() || ViewOnly || !m.InFrame || m.Col != AmountCol())
        return;
    // Typing in the amount cell, or arriving at this handler with Tab (9), withdraws the earlier
    // confirmation for the row.
    if (goodsnote::changesFigure(keyCode) || keyCode == 9)
        m.SetOldAns(m.Row, false);
}

// The stock-outs' amount is the issue cost that posting sets: its digits are refused.
void JxcGoodsNoteForm::PaperKeyDown(int keyCode, int)
{
    jxcsheet::JxcSheetModel& m = Picture1->model();
    if (ViewOnly || !m.InFrame || m.Col != AmountCol())
        return;
    // Only keys that would change the figure set the lock anew. In the issues they are refused
    // outright; in the stock-ins the lock follows the column, which stops a drawn receipt's rows
    // without goods.
    if (goodsnote::changesFigure(keyCode))
        m.Locked = !HasVoucher() || lockedColumn(m.Col);
    if (!HasVoucher())
        return;
    // Keys that move off the amount: Enter, Page Up below row 5, Page Down, Up below the first
    // row, Down, and Right once the digit caret is at the end. The check has to run now, while the
    // row is still the one being left.
    const bool leaves = keyCode == 13 || (keyCode == 33 && m.Row > 5) || keyCode == 34 || (keyCode == 38 && m.Row > 1)
        || keyCode == 40 || (keyCode == 39 && m.digitCaret <= 0);
    if (leaves)
        DataIsRight(DataRight);
}

// ---- Checks

void JxcGoodsNoteForm::DataIsRight(bool& dataRight)
{
    jxcsheet::JxcSheetModel& m = Picture1->model();
    // Right until a check says otherwise, so a viewed note and columns without a check let the
    // user move on.
    dataRight = true;
    m.IsRight = true;
    if (ViewOnly)
        return;
    const bool receipt = Djlx == QStringLiteral("J03");
    const QString typed = Picture1->Text();
    if (m.inText) {
        const int field = m.txtIndex;
        if (field == 8 || (receipt && (field == 4 || field == 10))) {
            QString name = field == 10 ? QStringLiteral("业务员") : QString();
            const char16_t* role = field == 4 ? u"供应商" : field == 8 ? u"仓库" : u"职员";
            bool ok = true;
            KvJxc::CheckPartyCode(ok, typed, name, QString::fromUtf16(role));
            // A recognised code is replaced by its name; a refused one empties the field.
            m.SetTextRect(field, ok ? name : QString());
            dataRight = ok;
        }
    } else if (m.InFrame && m.Col == 0 && receipt && !hasSource()) {
        dataRight = takeTypedGoods(typed);
    } else if (m.InFrame && HasVoucher() && m.Col == AmountCol() && !m.OldAns(m.Row)) {
        const int row = m.Row;
        // A quantity of 3 at 3.33 makes 9.99, so an amount of 10.00 raises the question, and one
        // of 9.99 does not.
        const vb::Cents product = KvJxc::LineAmount(m.TextArray(row, 4), m.TextArray(row, PriceCol()));
        if (jxcsheet::CentsOfCell(m.TextArray(row, AmountCol())) != product) {
            const QString question = receipt ? QStringLiteral("数量乘以单价不等于金额，确认吗？")
                                             : QStringLiteral("数量乘以成本价不等于金额，确认吗？");
            if (dialogs::MsgBox(question, dialogs::vbYesNo | dialogs::vbExclamation, dialogs::defaultTitle()) == dialogs::vbYes)
                m.SetOldAns(row, true);
            // The input stays in the cell after either answer. Yes has set OldAns for the row, so
            // the next attempt to leave skips the comparison.
            dataRight = false;
        }
    }
    m.IsRight = dataRight;
    Picture1->update();
}

bool JxcGoodsNoteForm::DataIsOk()
{
    jxcsheet::JxcSheetModel& m = Picture1->model();
    const bool receipt = Djlx == QStringLiteral("J03");
    if (!receipt && m.TextRect(14).trimmed().isEmpty()) {
        goodsnote::warn(Djlx == QStringLiteral("J13") ? QStringLiteral("请选择销售单！") : QStringLiteral("请选择退货单！"));
        return false;
    }
    bool ok = false;
    // The day must fit the year and month on the sheet's labels, which for a stored note are its
    // own and not the book's current period.
    KvJxc::CheckDay(m.TextRect(kDayField), int(vb::Val(m.Label(1))), int(vb::Val(m.Label(2))), ok);
    if (!ok) {
        Picture1->Click_Text(kDayField, 0);
        return false;
    }
    // A field that must be filled and the place where the user fills it. They differ where a code
    // has its name beside it: a missing warehouse is found in field 7, but the input goes to field
    // 8.
    struct Required {
        int field;
        QString message;
        int inputTo;
    };
    QList<Required> required{{2, QStringLiteral("单号不能为空！"), 2}};
    if (receipt)
        required << Required{3, QStringLiteral("供应商不能为空！"), 4};
    else if (Djlx == QStringLiteral("J13"))
        required << Required{3, QStringLiteral("客户不能为空！"), 4};
    required << Required{6, QStringLiteral("摘要不能为空！"), 6} << Required{7, QStringLiteral("仓库名称不能为空！"), 8};
    if (receipt || Djlx == QStringLiteral("J13"))
        required << Required{10, KvJxc::kHandlerRequired, 10};
    for (const Required& r : required) {
        if (m.TextRect(r.field).trimmed().isEmpty()) {
            goodsnote::warn(r.message);
            Picture1->Click_Text(r.inputTo, 0);
            return false;
        }
    }
    bool anyQuantity = false;
    // Rows are read up to the first one without goods, and one quantity other than 0 is enough.
    for (int row = 1; row <= jxcsheet::kLastLine && !m.TextArray(row, 0).isEmpty(); ++row)
        if (vb::Val(m.TextArray(row, 4)) != 0) {
            anyQuantity = true;
            break;
        }
    if (!anyQuantity) {
        goodsnote::warn(Djlx == QStringLiteral("J05") || Djlx == QStringLiteral("J13") ? QStringLiteral("至少要填入一笔出货数量！")
                                                                                        : QStringLiteral("至少要填入一笔入货数量！"));
        return false;
    }
    if (!HasVoucher())
        return true;
    const QString priceName = receipt ? QStringLiteral("单价") : QStringLiteral("成本价");
    for (int row = 1; row <= jxcsheet::kLastLine; ++row) {
        // Rows without goods or with a quantity of 0 need no price or amount, so a fully drawn
        // line does not block the save.
        if (m.TextArray(row, m.Cols()).isEmpty() || vb::Val(m.TextArray(row, 4)) == 0)
            continue;
        if (m.TextArray(row, PriceCol()).isEmpty()) {
            goodsnote::warn(QStringLiteral("第%1条记录的%2不能为空！").arg(QString::number(row), priceName));
            return false;
        }
        if (jxcsheet::CentsOfCell(m.TextArray(row, AmountCol())).cents() == 0) {
            goodsnote::warn(QStringLiteral("第%1条记录的金额不能为空！").arg(QString::number(row)));
            return false;
        }
    }
    return true;
}

// ---- Voucher proposal

void JxcGoodsNoteForm::DropProposal() const
{
    // Clears the draft rows of the whole type; notes of other types keep theirs.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [lsxpzk] WHERE [Fmodule]=") + JxcSql::q(Djlx));
}

// KvJ03: the stock accounts debited, 材料采购 credited with the total. KvJ15: the stock accounts
// debited, the goods' sales-cost accounts credited with their lines.
bool JxcGoodsNoteForm::Data_lsXpzk()
{
    if (!HasVoucher())
        return false;
    const jxcsheet::JxcSheetModel& m = Picture1->model();
    const bool receipt = Djlx == QStringLiteral("J03");
    // The purchase account is checked before any line is built, because the closing credit line
    // cannot be formed without it.
    if (receipt && !KvJxc::CheckSettlementAccount(goodsnote::kPurchaseAccount, Djlx, ViewOnly))
        return false;
    const int amountCol = AmountCol();
    const auto amountOf = [&m, amountCol](int row) { return jxcsheet::CentsOfCell(m.TextArray(row, amountCol)); };
    JxcProposalLines::Lines lines;
    if (!JxcProposalLines::goodsLines(m, JxcProposalLines::StockAccount(), amountOf, true, lines))
        return false;
    if (receipt) {
        KvJxc::ProposedLine credit;
        if (!JxcProposalLines::settingLine(goodsnote::kPurchaseAccount, credit))
            return false;
        // The credit goes in after the goods lines, and closeLines then completes the list with
        // the summary from field 6.
        lines.push_back(credit);
        JxcProposalLines::closeLines(lines, true, m.TextRect(6));
    } else {
        // Called a second time on the same list, so the credit lines are added behind the debits,
        // with the same amounts from the other account.
        if (!JxcProposalLines::goodsLines(m, JxcProposalLines::SalesAccount(QStringLiteral("销售成本")), amountOf, false, lines))
            return false;
        // The summary is left on the first line alone.
        for (KvJxc::ProposedLine& line : lines)
            line.summary.clear();
        if (!lines.empty())
            lines.front().summary = m.TextRect(6);
    }
    // Counted after both sides are in, since J15 contributes debit and credit lines for its goods.
    if (lines.size() > size_t(Kv_Jxc::kMaxVoucherLines)) {
        goodsnote::warn(JxcTradeProposal::kTooManyLines);
        return false;
    }
    return JxcProposalLines::writeDraft(Djlx, m, std::move(lines));
}

std::optional<JxcSave::VoucherInput> JxcGoodsNoteForm::XzPz_Save()
{
    const jxcsheet::JxcSheetModel& m = Picture1->model();
    // The draft is built through the callback from the current sheet. An empty result means the
    // reason has been dealt with and Save_DATA stops.
    if (!JxcProposalLines::makeSureOfDraft(Djlx, m, VoucherWord, VoucherNo, [this] { return Data_lsXpzk(); }))
        return std::nullopt;
    JxcSave::VoucherInput voucher = JxcProposalLines::saveVoucher(VoucherWord, NewDoc, VoucherNo, m);
    JxcTradeProposal::JzpzPassData(Djlx, voucher);
    // voucher entry may have lengthened the proposal past what a voucher holds
    if (voucher.lines.size() > size_t(Kv_Jxc::kMaxVoucherLines)) {
        goodsnote::warn(JxcTradeProposal::kTooManyLines);
        return std::nullopt;
    }
    return voucher;
}

void JxcGoodsNoteForm::VoucherClick()
{
    if (!HasVoucher())
        return;
    // The button takes no focus, so the value in the editor has not been checked by leaving it.
    DataIsRight(DataRight);
    if (!DataRight)
        return;
    // Leaving the editor writes its text to the sheet, which DataIsOk and the proposal read next.
    Picture1->LoseSetfocus();
    jxcsheet::JxcSheetModel& m = Picture1->model();
    if (!KvJxc::IsJoinedWithLedger()) {
        // a stored voucher of an unchanged note may still be looked at
        if (VoucherWord.isEmpty() || m.CanAdd_Pz) {
            goodsnote::warn(VoucherWord.isEmpty() ? JxcTradeProposal::kNotJoinedNew : JxcTradeProposal::kNotJoinedChanged);
            return;
        }
    }
    // A note without a voucher opens under the module's default word; the member VoucherWord stays
    // empty.
    const QString word = VoucherWord.isEmpty() ? KvJxc::ModuleVoucherWord() : VoucherWord;
    if (!DataIsOk())
        return;
    {
        // The block ends the wait pointer before voucher entry opens and waits for the user.
        app::Hourglass hourglass;
        try {
            if (!JxcProposalLines::makeSureOfDraft(Djlx, m, VoucherWord, VoucherNo, [this] { return Data_lsXpzk(); }))
                return;
        } catch (const std::exception& error) {
            mdlGlobal::ShowError(error);
            return;
        }
    }
    if (!JxcProposalLines::showDraftInEntry(this, Djlx, word, !Button(1)->isEnabled()))
        return;
    // the proposal as voucher entry left it is the note's voucher until the sheet changes again
    m.CanAdd_Pz = false;
}

// ---- Saving

bool JxcGoodsNoteForm::Save_DATA()
{
    if (!DataIsOk())
        return false;
    jxcsheet::JxcSheetModel& m = Picture1->model();
    Kv_Jxc::StockDocument doc;
    // Takes the header fields 2 to 11. The source number in field 14 lies outside that range and
    // is passed on its own below.
    JxcFormSave::TakeSheet(doc, Djlx, m, 2, 11);
    doc.isNew = NewDoc;
    doc.flow = Lszd3;
    doc.id = IDJnn;
    // The digest taken at loading lets the saver notice that the stored note has changed since.
    doc.loaded = m_loaded;
    doc.smallId = SmallId;
    doc.sourceNumber = m.TextRect(14);
    if (Djlx == QStringLiteral("J03"))
        doc.unitCosts = UnitCosts;
    if (Djlx == QStringLiteral("J13")) {
        doc.sourcePrices = SalesPrices;
        doc.sourceAmounts = SalesAmounts;
    }
    if (HasVoucher()) {
        const bool joined = KvJxc::IsJoinedWithLedger();
        // The module's default word serves a note without a voucher; the form takes it over only with
        // a stored voucher, so that a refused save does not later pass for a voucher to delete.
        QString word = VoucherWord;
        if (word.isEmpty())
            word = KvJxc::ModuleVoucherWord();
        else if (!joined && !JxcFormSave::AgreesToDropVoucher())
            return false;
        // A voucher is built when there is a word for it or the book is joined with the ledger.
        // Otherwise the document just carries a number: "1" for a new note, the stored one for an
        // edited note.
        if (!word.isEmpty() || joined) {
            std::optional<JxcSave::VoucherInput> voucher;
            // A failure while the voucher is prepared is shown here and ends the save before a
            // saver has been called.
            try {
                voucher = XzPz_Save();
            } catch (const std::exception& error) {
                mdlGlobal::ShowError(error);
                return false;
            }
            if (!voucher)
                return false;
            doc.voucher = *voucher;
        } else {
            doc.voucher.number = NewDoc ? QStringLiteral("1") : VoucherNo;
            doc.voucher.keepNumber = !NewDoc;
        }
        // Set after the whole voucher has been assigned, which would overwrite it. The word here
        // may be the module's default, which the member does not hold.
        doc.voucher.word = word;
    }
    int result = JxcSave::kSaved;
    if (Djlx == QStringLiteral("J03"))
        result = Kv_Jxc::SavePurchaseReceipt(doc);
    else if (Djlx == QStringLiteral("J05"))
        result = Kv_Jxc::SavePurchaseReturnIssue(doc);
    else if (Djlx == QStringLiteral("J13"))
        result = Kv_Jxc::SaveSalesIssue(doc);
    else
        result = Kv_Jxc::SaveSalesReturnReceipt(doc);
    if (result != JxcSave::kSaved) {
        const JxcSave::Form family = HasVoucher() ? JxcSave::Form::StockIn : JxcSave::Form::StockOut;
        QString message = JxcSave::ResultMessage(result, family, doc.grid, doc.voucher.lines);
        // The shared messages come first, then those of the goods notes, then the store's last
        // error for a database fault or an unbalanced voucher, and last the bare result code, so
        // that no refusal passes in silence.
        if (message.isEmpty())
            message = goodsnote::noteMessage(result, Djlx);
        if (!message.isEmpty())
            dialogs::MsgBox(message, dialogs::vbCritical, dialogs::defaultTitle());
        else if (result == JxcSave::kDatabaseError || result == JxcSave::kVoucherUnbalanced)
            mdlGlobal::ShowError(JxcSave::LastError());
        else
            dialogs::MsgBox(QStringLiteral("单据未能保存（错误代码 %1）！").arg(result), dialogs::vbCritical, dialogs::defaultTitle());
        return false;
    }
    // Kept apart because IDJnn moves on to the next note below, while this id still names the one
    // just stored.
    m_savedId = doc.id;
    m_loaded = doc.loaded;
    IDJnn = doc.id;
    SmallId = doc.smallId;
    Lszd3 = doc.flow;
    m.CanExit = true;
    if (HasVoucher())
        DropProposal();
    m.CanAdd_Pz = false;
    if (NewDoc) {
        // Runs before the sheet and the ids are reset, and passes the saved note's id and type for
        // the requisition to draw from.
        if (Check1 && Check1->isChecked()) {
            // the goods go straight on into production: a requisition drawn from this note
            KvJxc::DocumentOpening how;
            how.action = QStringLiteral("增加出库");
            QVariantMap members = KvJxc::DocumentFormMembers(QStringLiteral("J21"),
                                                             QString::number(KvJxc::GetNextDocumentId(QStringLiteral("J21"))), how);
            members.insert(QStringLiteral("AddID"), doc.id);
            members.insert(QStringLiteral("AddDjlx"), Djlx);
            FormRegistry::ShowByName(QStringLiteral("KvJ21"), this, members);
        }
        // A note opened from its source is finished with this save, so the window closes and no
        // next note is started.
        if (!OpenAction.isEmpty()) {
            JxcDocumentList::ReloadOpenList();
            m_closing = true;
            done(QDialog::Accepted);
            return true;
        }
        Picture1->ClearAllData();
        iniFrame();
        clearLineLists();
        // A note saved as 41 leaves the form ready for 42. The value starts from doc.id, the id
        // the saver handed back.
        IDJnn = QString::number(goodsnote::idNumber(doc.id).toLongLong() + 1);
        SmallId = QStringLiteral("0");
        Lszd3.clear();
        Ydh.clear();
        OldDh.clear();
        VoucherWord.clear();
        VoucherNo.clear();
        // Comes after ClearAllData, which would wipe the proposed number.
        Picture1->SetTextRect(2, KvJxc::GetDefaultDocumentNo(Djlx));
        Picture1->print_WenBen(2);
        // Drawing from a source had switched the line commands off; the empty new receipt may be
        // typed again.
        setLineCommandsEnabled(true);
    } else {
        if (HasVoucher())
            JxcFormSave::ReadStoredVoucher(Djlx, IDJnn, VoucherWord, VoucherNo);
        // The number may have been changed in this edit; from now on the stored note is known by
        // the new one.
        OldDh = m.TextRect(2);
    }
    JxcDocumentList::ReloadOpenList();
    // Leaves the editor and opens it again on the day field, so it shows the sheet as it stands
    // after the save.
    Picture1->LoseSetfocus();
    Picture1->InTxtRect(kDayField);
    return true;
}
