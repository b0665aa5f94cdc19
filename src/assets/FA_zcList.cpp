/*
 * Shows the asset changes of one period from gdzcmxb in a grid, one row per change, and starts the
 * work that can be done on them. Load runs at the first show, fixes the current period and the
 * mode, and hands over to FillList, which turns the kind of fill into a statement. While rows are
 * filled, a digest of each voucher shown is kept in shownVouchers_, and a delete passes it on to
 * be compared with the stored data. Commands on a row read it back from the grid's text, put it
 * into the public members and open the change card with them. ModulName decides between entry (1)
 * and query (2); GdzcModule holds the real mode while a card is open for viewing only.
 */
#include "assets/FA_zcList.h"

#include "assets/FA_ygzl_Edit.h"
#include "assets/store/AssetTables.h"
#include "assets/store/ChangeListRows.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/LoadedRecord.h"
#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/store/CVoucherGroup.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/vb.h"
#include "reports/builders/AssetList.h"

#include <QComboBox>
#include <array>
#include <cmath>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

CORVANE_REGISTER_BOOK_FORM(FA_zcList)

namespace {

// Columns 0 to 5 hold text and columns 6 to 10 amounts; the split decides alignment, the side the
// padding goes on and which columns are widened.
constexpr int kChangeCols = 11, kChangeFirstAmount = 6;
// In grid order, so the index is the column. The fill reads it from column 6 on; the text columns
// are put together by hand, since column 1 joins pzzz and pzzh.
const char* const kChangeSources[kChangeCols] = {"rzrq", "pzzz", "zhaiyao", "daima", "mingcheng", "bdfs",
                                     "benweibi", "dfbenweibi", "ljzj", "dfljzj", "jingzhi"};
const QString kChangeListTitle = QStringLiteral("提示：");


// The period a date falls in, written as CurrentFperiod is: 2024-03-15 gives "202403". A date that
// cannot be read gives an empty string, which the callers treat as outside the period they look
// for.
QString changePeriodOfDate(const QString& date)
{
    const QDate d = QDate::fromString(AssetReports::EntryDate(date), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("yyyyMM")) : QString();
}

// The amount cell of the standard fill: the absolute value, blank for Null and zero.
QString changeAmountCell(const QVariant& stored)
{
    if (stored.isNull() || vb::Trim(AssetTables::TextOf(stored)).isEmpty())
        return {};
    const vb::Cents amount = AssetTables::ParseAmount(stored);
    if (amount == vb::Cents{})
        return {};
    // The sign is dropped here, so a stored -50.00 is listed as 50.00.
    return vb::Cents::fromCents(std::abs(amount.cents())).toGrouped();
}

// The amount cell as stored, sign and zero kept, grouped as the standard fill's: blank for Null.
QString storedAmountCell(const QVariant& stored)
{
    // Only Null and blank text end here; a stored zero goes on and is written out, unlike in
    // changeAmountCell.
    if (stored.isNull() || vb::Trim(AssetTables::TextOf(stored)).isEmpty())
        return {};
    return AssetTables::ParseAmount(stored).toGrouped();
}

} // namespace

FA_zcList::FA_zcList(QWidget* owner)
    : AssetListFrame(owner, QStringLiteral("FA_zcList"), QStringLiteral("固定资产资料变动"), QStringLiteral("gdzczhb"))
{
    Label1->setText(QStringLiteral("固定资产变动资料"));
    periodLabel_ = new QLabel(QStringLiteral("会计期间："), this);
    periodLabel_->setObjectName(QStringLiteral("labkjqj"));
    period_ = new QComboBox(this);
    period_->setObjectName(QStringLiteral("cmbkjqj"));
    for (int m = 1; m <= 12; ++m)
        period_->addItem(QString::number(m));
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so Load can
    // preset the month without starting a second fill.
    connect(period_, &QComboBox::activated, this, [this] { FillList(Fill::Month); });
    auto* row = new QHBoxLayout;
    row->addWidget(Label1);
    row->addStretch();
    row->addWidget(periodLabel_);
    row->addWidget(period_);
    headerRow->addLayout(row);
    // The filter lets this window take Enter and Delete before the grid sees them.
    flexs()->installEventFilter(this);
    connect(flexs(), &ui::FlexGrid::DblClick, this, [this] { OpenSelected(false); });
    buildMenus();
    mdlGlobal::FixSystemFonts(this);
}

// The names given to the items are the ones ApplyEnabling and the month fill look up by text, so a
// renamed item must be renamed there too. Toolbar numbers leave a gap for each spacer (3, 7, 9,
// 11, 13), which is why append, lessen and other are button4 to button6.
void FA_zcList::buildMenus()
{
    const FileItems file = addFileMenu();
    QAction *print = file.print, *preview = file.preview, *shut = file.shut;

    QMenu* change = addMenu(QStringLiteral("变动(&A)"), QStringLiteral("change"));
    QAction* append = addItem(change, QStringLiteral("增加(&A)..."), QStringLiteral("append"), [this] { NewChange(1); });
    QAction* lessen = addItem(change, QStringLiteral("减少(&L)..."), QStringLiteral("lessen"), [this] { NewChange(2); });
    QAction* other = addItem(change, QStringLiteral("其它变动(&O)..."), QStringLiteral("optionchang"), [this] { NewChange(3); });
    change->addSeparator();
    addItem(change, QStringLiteral("月工作量输入(&T)"), QStringLiteral("monthinput"), [this] { WorkloadInput(); });

    QMenu* edit = addMenu(QStringLiteral("编辑(&E)"), QStringLiteral("edit"));
    QAction* modify = addItem(edit, QStringLiteral("修改(&M)"), QStringLiteral("modify"), [this] { OpenSelected(true); });
    addItem(edit, QStringLiteral("查看(&V)"), QStringLiteral("view"), [this] { ViewSelected(); });
    QAction* remove = addItem(edit, QStringLiteral("删除(&D)"), QStringLiteral("delete"), [this] { DeleteSelected(); });
    QAction* find = addItem(edit, QStringLiteral("查找(&F)..."), QStringLiteral("find"), [this] { Find(); },
                            QKeySequence(QStringLiteral("Ctrl+F")));
    addItem(edit, QStringLiteral("继续查找(&N)"), QStringLiteral("contifind"), {}, QKeySequence(Qt::Key_F3));

    QMenu* view = addMenu(QStringLiteral("查看(&V)"), QStringLiteral("menuview"));
    addItem(view, QStringLiteral("刷新(&F)"), QStringLiteral("refurbish"), [this] { Refresh(); }, QKeySequence(Qt::Key_F9));
    view->addSeparator();
    addPageItems(view, true);
    addWindowAndHelpMenus(true);

    addButton(1, QStringLiteral("打印"), QStringLiteral("打印"), print);
    addButton(2, QStringLiteral("预览"), QStringLiteral("打印预览"), preview);
    addToolbarSpacer();
    addButton(4, QStringLiteral("增加"), QStringLiteral("增加"), append);
    addButton(5, QStringLiteral("减少"), QStringLiteral("减少"), lessen);
    addButton(6, QStringLiteral("变动"), QStringLiteral("其它变动"), other);
    addToolbarSpacer();
    addButton(8, QStringLiteral("修改"), QStringLiteral("修改"), modify);
    addToolbarSpacer();
    addButton(10, QStringLiteral("删除"), QStringLiteral("删除"), remove);
    addToolbarSpacer();
    addButton(12, QStringLiteral("查找"), QStringLiteral("查找"), find);
    addToolbarSpacer();
    addButton(14, QStringLiteral("关闭"), QStringLiteral("关闭"), shut);
}

// Loading waits for the first show because ModulName, set as a property after construction,
// decides what is listed. Later shows keep the rows as they are.
void FA_zcList::showEvent(QShowEvent* event)
{
    if (!loaded_)
        Load();
    AssetListFrame::showEvent(event);
}

// Coming back to the window sets the actions again from the mode and the row count. Before the
// first load there is nothing to judge by, so that activation is passed over.
bool FA_zcList::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && loaded_)
        ApplyEnabling();
    return AssetListFrame::event(event);
}

bool FA_zcList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == flexs() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter acts as a double-click does; returning true keeps the key from the grid's own
            // handling.
            OpenSelected(false);
            return true;
        }
        if (key == Qt::Key_Delete) {
            // The key obeys the menu item's state, so it deletes nothing in query mode or with an
            // empty list. It is consumed either way.
            if (action(QStringLiteral("delete"))->isEnabled())
                DeleteSelected();
            return true;
        }
    }
    return AssetListFrame::eventFilter(watched, event);
}

// Builds the two header rows. Merging joins neighbouring cells with equal text, so 原值 and 累计折旧
// each span their 借方 and 贷方 columns in row 0.
void FA_zcList::setHeaders()
{
    ui::FlexGrid& grid = *flexs();
    grid.setRows(2);
    grid.setCols(kChangeCols);
    grid.setFixedRows(2);
    grid.setFixedCols(0);
    const char* const top[kChangeCols] = {"日期", "凭证字号", "摘要", "固定资产代码", "固定资产名称", "变动方式",
                                    "原值", "原值", "累计折旧", "累计折旧", "净值"};
    const char* const second[kChangeCols] = {"日期", "凭证字号", "摘要", "固定资产代码", "固定资产名称", "变动方式",
                                       "借方", "贷方", "借方", "贷方", "净值"};
    const int widths[kChangeCols] = {1200, 1000, 1800, 1300, 1500, 1400, 1300, 1300, 1300, 1300, 1300};
    grid.setMergeCells(ui::FlexGrid::flexMergeRestrictColumns);
    grid.setMergeRow(0, true);
    for (int c = 0; c < kChangeCols; ++c) {
        grid.setTextMatrix(0, c, QString::fromUtf8(top[c]));
        grid.setTextMatrix(1, c, QString::fromUtf8(second[c]));
        grid.setFixedAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
        grid.setColAlignment(c, c >= kChangeFirstAmount ? ui::FlexGrid::flexAlignRightCenter : ui::FlexGrid::flexAlignLeftCenter);
        grid.setColWidth(c, widths[c]);
        // Vertical merging is switched on for columns 0 to 5 and 10, whose two header cells read
        // the same; columns 6 to 9 have a different text below.
        grid.setMergeCol(c, c < kChangeFirstAmount || c == kChangeCols - 1);
    }
}

void FA_zcList::Load()
{
    // Set before anything can fail, so a load that ends in an error is reported once and not tried
    // again at every show.
    loaded_ = true;
    try {
        auto info = Factory::NewBaseInfo();
        // Year and month in one number, such as "202403"; other methods cut it with left(4) for
        // the year and mid(4) for the month.
        CurrentFperiod = QString::number(info->getPeriodNumeric());
        usetable = AssetTables::CardTable(info->PeriodMonth());
        ApplyReportRow();
        // The headers come before the fill, because a fill empties the grid down to its fixed
        // rows.
        setHeaders();
        const bool query = ModulName != 1;
        periodLabel_->setVisible(query);
        period_->setVisible(query);
        if (query) {
            // The list index starts at 0, so month 3 is index 2. This does not start a fill by
            // itself, hence the explicit one below.
            period_->setCurrentIndex(info->PeriodMonth() - 1);
            FillList(Fill::Month);
        } else {
            FillList(Fill::Entry);
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    ApplyEnabling();
}

// Turns the kind of fill into a statement and runs it; an error is shown here and does not reach
// the caller. Apart from the month fill, enabling the actions is left to the caller.
void FA_zcList::FillList(Fill fill)
{
    // Val sorts the voucher numbers as numbers, so 10 follows 9 and not 1.
    const QString byVoucher = QStringLiteral(" ORDER BY pzzz, Val(pzzh)");
    const QString byVoucherAndDate = byVoucher + QStringLiteral(", CDate(rzrq)");
    const QString current = QStringLiteral("fperiod = ") + mdlDAO::QuoteSql(CurrentFperiod);
    const QString unposted = QStringLiteral("SELECT * FROM gdzcmxb WHERE fposted = False AND ") + current;
    try {
        switch (fill) {
        case Fill::Entry:
            fillFrom(unposted + byVoucherAndDate, fill);
            break;
        case Fill::AfterDelete:
            fillFrom(unposted + byVoucher, fill);
            break;
        case Fill::Refresh:
            fillFrom(QStringLiteral("SELECT * FROM gdzcmxb WHERE ") + current + byVoucherAndDate, fill);
            break;
        case Fill::Month: {
            // The month is padded to two digits to match fperiod: index 2 gives "03", and with the
            // year 2024 the period is "202403".
            const QString month = QStringLiteral("%1").arg(period_->currentIndex() + 1, 2, 10, QLatin1Char('0'));
            const QString year = CurrentFperiod.left(4);
            fillFrom(QStringLiteral("SELECT * FROM gdzcmxb WHERE fperiod = ") + mdlDAO::QuoteSql(year + month) + byVoucher, fill);
            // The month box starts this fill directly, with no ApplyEnabling after it, so the
            // actions that need rows are set here.
            for (const char* name : {"view", "printview", "printing", "find", "contifind", "button1", "button2", "button12"})
                action(QString::fromLatin1(name))->setEnabled(HasRows());
            break;
        }
        case Fill::Found:
            // An empty statement means no search was made, and the rows on show stay.
            if (!FindStatement.isEmpty())
                fillFrom(FindStatement, fill);
            break;
        case Fill::AfterCard:
            fillFromCard();
            break;
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void FA_zcList::fillFrom(const QString& sql, Fill fill)
{
    ui::FlexGrid& grid = *flexs();
    grid.setRows(grid.FixedRows());
    // Emptied together with the grid, so no digest outlives the row it was taken for.
    shownVouchers_.clear();
    QList<std::array<QString, 3>> vouchers;
    auto rs = mdlDAO::OpenRecordset(sql);
    for (int k = 0; !rs->eof(); rs->moveNext(), ++k) {
        // Row k gets k spaces, so two neighbouring changes with the same date or voucher never
        // hold equal text and are not merged into one cell. Whoever reads a cell back has to trim
        // it.
        const QString pad(k, u' ');
        const int row = grid.Rows();
        grid.setRows(row + 1);
        const auto field = [&rs](const char* name) { return rs->field(QString::fromLatin1(name)); };
        // A statement from the find dialog may bring no fperiod column; without the period a
        // voucher cannot be identified, and no digest is kept for its rows.
        if (rs->fieldIndex(QStringLiteral("fperiod")) >= 0) {
            const std::array<QString, 3> voucher{AssetTables::TextOf(field("pzzz")), AssetTables::TextOf(field("pzzh")),
                                                 AssetTables::TextOf(field("fperiod"))};
            // A voucher may stand in several rows, but its digest is needed once.
            if (!vouchers.contains(voucher))
                vouchers << voucher;
        }
        QStringList texts = {AssetReports::EntryDate(AssetTables::TextOf(field("rzrq"))),
                             AssetTables::TextOf(field("pzzz")) + u'-' + AssetTables::TextOf(field("pzzh")),
                             AssetTables::TextOf(field("zhaiyao")), AssetTables::TextOf(field("daima")), AssetTables::TextOf(field("mingcheng")), AssetTables::TextOf(field("bdfs"))};
        for (int c = 0; c < kChangeFirstAmount; ++c)
            grid.setTextMatrix(row, c, texts[c] + pad);
        for (int c = kChangeFirstAmount; c < kChangeCols; ++c) {
            const QVariant stored = field(kChangeSources[c]);
            QString amount;
            // After a delete the amounts keep their sign. Columns 6 and 7 also show a zero, while
            // columns 8 to 10 stay blank for it: a stored -50.00 in column 8 is listed with its
            // minus here and as 50.00 by the other fills.
            if (fill == Fill::AfterDelete)
                amount = c < 8 || !changeAmountCell(stored).isEmpty() ? storedAmountCell(stored) : QString();
            else
                amount = changeAmountCell(stored);
            grid.setTextMatrix(row, c, pad + amount);
        }
    }
    rs->close();
    // The digest comes from the voucher's own statement and not from the rows listed, so it does
    // not depend on which of its changes this fill selected.
    for (const auto& [word, number, period] : vouchers)
        shownVouchers_.insert(voucherKey(word, number, period),
                              loadedrecord::Fingerprint(AssetTables::VoucherChangesSql(word, number, period)));
    widenAmounts();
    // An empty list has header rows only, and there is no data row to select.
    if (HasRows())
        grid.setRow(grid.FixedRows());
}

// The amount columns are as wide as their widest figure, so that every figure is shown whole.
void FA_zcList::widenAmounts()
{
    for (int c = kChangeFirstAmount; c < kChangeCols; ++c)
        flexs()->WidenToContents(c);
}

// The rows as the card writes them, with the digest of each voucher they show for a later delete.
void FA_zcList::fillFromCard()
{
    ui::FlexGrid& grid = *flexs();
    grid.setRows(grid.FixedRows());
    shownVouchers_.clear();
    for (const QStringList& cells : ChangeListRows::OfPeriod(CurrentFperiod)) {
        const int row = grid.Rows();
        grid.setRows(row + 1);
        // Bounded by both counts, so a shorter row leaves its last columns blank and a longer one
        // is cut.
        for (int c = 0; c < kChangeCols && c < cells.size(); ++c)
            grid.setTextMatrix(row, c, cells[c]);
        const QString voucher = cells[1].trimmed();
        // The last dash divides word and number, so a word that holds a dash itself stays whole:
        // "A-B-12" gives "A-B" and "12".
        const qsizetype dash = voucher.lastIndexOf(u'-');
        const QString word = voucher.left(dash), number = voucher.mid(dash + 1);
        const QString key = voucherKey(word, number, CurrentFperiod);
        if (!shownVouchers_.contains(key))
            shownVouchers_.insert(key, loadedrecord::Fingerprint(AssetTables::VoucherChangesSql(word, number, CurrentFperiod)));
    }
    widenAmounts();
    if (HasRows())
        grid.setRow(grid.FixedRows());
}

// One key for the fills and the delete, such as "A-12|202403". The period belongs in it because
// the same word and number can occur in another month.
QString FA_zcList::voucherKey(const QString& word, const QString& number, const QString& period)
{
    return word + u'-' + number + u'|' + period;
}

void FA_zcList::ApplyEnabling()
{
    // While a card is open for viewing from entry mode, ModulName is 2 for the time being and
    // GdzcModule holds 1. Testing both keeps the entry commands enabled when showCard calls this
    // before the mode is restored.
    const bool entry = ModulName == 1 || GdzcModule == 1;
    const bool rows = HasRows();
    const auto set = [this](std::initializer_list<const char*> names, bool on) {
        for (const char* name : names)
            action(QString::fromLatin1(name))->setEnabled(on);
    };
    set({"append", "lessen", "optionchang", "monthinput", "button4", "button5", "button6"}, entry);
    set({"modify", "delete", "button8", "button10"}, entry && rows);
    set({"view", "printview", "printing", "find", "contifind", "button1", "button2", "button12"}, rows);
    // In query mode this item is left as it is, whatever the number of rows.
    if (entry)
        set({"printset"}, rows);
}

// Needs a selected data row, so callers test HasRows first. It shows the message itself, and a
// caller only has to stop on false.
bool FA_zcList::inCurrentPeriod() const
{
    const ui::FlexGrid& grid = *flexs();
    const QString date = grid.TextMatrix(grid.Row(), 0).trimmed();
    if (changePeriodOfDate(date) == CurrentFperiod)
        return true;
    dialogs::MsgBox(QStringLiteral("只能对当前期间的凭证进行操作，不可跨期间！"), dialogs::vbInformation, kChangeListTitle);
    return false;
}

// Copies the selected row into the members the card receives; the list must not be empty. The
// padding of the cells is trimmed off.
void FA_zcList::takeSelectedRow()
{
    const ui::FlexGrid& grid = *flexs();
    CombinePzzh = grid.TextMatrix(grid.Row(), 1).trimmed();
    CombineRzrq = grid.TextMatrix(grid.Row(), 0).trimmed();
    const QString method = grid.TextMatrix(grid.Row(), 5).trimmed();
    // The kind of change is read from the start of its method's text, with the same numbers
    // NewChange takes: 1 for 增加, 2 for 减少, 3 for the rest.
    AppendMode = method.startsWith(QStringLiteral("增加")) ? 1 : method.startsWith(QStringLiteral("减少")) ? 2 : 3;
}

// Opens the change card on the members as they stand, so AppendMode, OperateMode and the row's
// voucher and date have to be set before the call.
void FA_zcList::showCard()
{
    std::unique_ptr<QDialog> card = FormRegistry::Create(QStringLiteral("FA_zcbd"), this);
    if (!card) {
        FormRegistry::ShowByName(QStringLiteral("FA_zcbd"), this); // announces that the card is not there yet
        return;
    }
    // The card is given its values before it is shown. ListPeriodMonth is the month chosen in
    // query mode, 5 for index 4, and 0 when the month box is hidden.
    FormRegistry::SetMembers(*card, {{QStringLiteral("AppendMode"), AppendMode},
                                     {QStringLiteral("OperateMode"), OperateMode},
                                     {QStringLiteral("ModulName"), ModulName},
                                     {QStringLiteral("CurrentFperiod"), CurrentFperiod},
                                     {QStringLiteral("usetable"), usetable},
                                     {QStringLiteral("CombinePzzh"), CombinePzzh},
                                     {QStringLiteral("CombineRzrq"), CombineRzrq},
                                     {QStringLiteral("ListPeriodMonth"), period_->isVisible() ? period_->currentIndex() + 1 : 0}});
    // Modal, so the card has been closed on return but still exists, and its IsSaved property can
    // be read.
    dialogs::ShowModal(*card);
    // A confirmed save changed the period's changes: the list shows them as the card wrote them.
    if (card->property("IsSaved").toBool())
        FillList(Fill::AfterCard);
    ApplyEnabling();
}

void FA_zcList::NewChange(int appendMode)
{
    AppendMode = appendMode;
    OperateMode = 1;
    showCard();
}

void FA_zcList::OpenSelected(bool fromMenu)
{
    GdzcModule = 0;
    // A double-click in query mode skips the checks on period and audit, since any month may be
    // opened there.
    const bool checks = fromMenu || ModulName == 1;
    if (!fromMenu && !HasRows())
        return;
    if (checks && HasRows() && !inCurrentPeriod())
        return;
    OperateMode = 2;
    if (!HasRows())
        return;
    takeSelectedRow();
    if (checks) {
        const ui::FlexGrid& grid = *flexs();
        const QString code = grid.TextMatrix(grid.Row(), 3).trimmed();
        try {
            // Finds the ledger voucher of the asset's change through word, number and period
            // together, as a number alone does not identify one.
            auto line = mdlDAO::OpenRecordset(
                QStringLiteral("SELECT xpzk.fchecker FROM xpzk INNER JOIN gdzcmxb ON xpzk.fgroup = gdzcmxb.pzzz AND xpzk.fnum = gdzcmxb.pzzh "
                               "AND xpzk.fperiod = gdzcmxb.fperiod WHERE gdzcmxb.daima = %1 AND gdzcmxb.fperiod = %2")
                    .arg(mdlDAO::QuoteSql(code), mdlDAO::QuoteSql(changePeriodOfDate(CombineRzrq))));
            if (!line->eof() && !AssetTables::TextOf(line->field(0)).trimmed().isEmpty()) {
                // A filled fchecker means the voucher is audited. The real mode is put aside in
                // GdzcModule and the card gets 2, which opens it for viewing; the mode comes back
                // after the card closes.
                GdzcModule = ModulName;
                ModulName = 2;
                dialogs::MsgBox(QStringLiteral("本笔固定资产生成的凭证已审核，所以只能查看。"), dialogs::vbExclamation,
                                dialogs::defaultTitle());
            }
        } catch (const std::exception& error) {
            mdlGlobal::ShowError(error);
            return;
        }
    }
    showCard();
    if (GdzcModule != 0) {
        ModulName = GdzcModule;
        GdzcModule = 0;
    }
}

// Opens the selected change with ModulName 2 whatever the list's own mode, which GdzcModule holds
// meanwhile and which is put back afterwards, also when the period check refused.
void FA_zcList::ViewSelected()
{
    GdzcModule = ModulName;
    ModulName = 2;
    // The row test stands first because inCurrentPeriod reads the selected row, which an empty
    // list does not have.
    if (!HasRows() || inCurrentPeriod()) {
        OperateMode = 2;
        if (HasRows()) {
            takeSelectedRow();
            showCard();
        }
    }
    ModulName = GdzcModule;
    GdzcModule = 0;
}

QString FA_zcList::deleteVoucher(const QString& word, const QString& number, const QString& period)
{
    // A voucher without a kept digest passes an empty one. The last argument is the month as a
    // number: "202403" gives 3.
    return ChangeListRows::DeleteVoucher(word, number, period, shownVouchers_.value(voucherKey(word, number, period)),
                                         int(vb::Val(CurrentFperiod.mid(4))));
}

bool FA_zcList::DeleteSelected()
{
    // HasRows has to precede inCurrentPeriod, which reads the selected row and shows its own
    // message on a refusal.
    if (ModulName != 1 || !HasRows() || !inCurrentPeriod())
        return false;
    const ui::FlexGrid& grid = *flexs();
    const QString voucher = grid.TextMatrix(grid.Row(), 1).trimmed();
    const int cut = int(voucher.lastIndexOf(u'-'));
    const QString word = voucher.left(cut), number = voucher.mid(cut + 1);
    const QString date = grid.TextMatrix(grid.Row(), 0).trimmed();
    const QString period = changePeriodOfDate(date);
    // The month is shown without its leading zero, "202403" as 3.
    const QString question = QStringLiteral("是否确信要删除\"第%1期%2字第%3号\"凭证和相关的固定资产资料？")
                                 .arg(int(vb::Val(period.mid(4))))
                                 .arg(word, number);
    if (dialogs::MsgBox(question, dialogs::vbExclamation | dialogs::vbOKCancel, kChangeListTitle) != dialogs::vbOK)
        return false;
    try {
        // asked again inside the delete: another operator may have changed or used the voucher since
        if (const QString refusal = deleteVoucher(word, number, period); !refusal.isEmpty()) {
            mdlGlobal::ShowRefusal(refusal);
            return false;
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    // The rows are read again rather than one removed, because the voucher may have carried
    // several changes. The digests are renewed with them.
    FillList(Fill::AfterDelete);
    ApplyEnabling();
    return true;
}

void FA_zcList::WorkloadInput()
{
    try {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT rzrq FROM [") + usetable
                                        + QStringLiteral("] WHERE decrease = False AND zjff = '工作量法'"));
        // One suitable asset is enough: the first one entered before the current period opens the
        // window and ends the search. The message at the end is reached only when none was found.
        for (; !rs->eof(); rs->moveNext()) {
            const QString entered = changePeriodOfDate(AssetTables::TextOf(rs->field(0)));
            // Periods compare as numbers, so 202312 comes before 202401. An asset whose date
            // cannot be read is passed over.
            if (!entered.isEmpty() && entered.toLongLong() < CurrentFperiod.toLongLong()) {
                FA_ygzl_Edit window(this);
                dialogs::ShowModal(window);
                return;
            }
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    dialogs::MsgBox(QStringLiteral("没有以工作量法计提折旧的固定资产。"), dialogs::vbInformation, kChangeListTitle);
}

// The voucher find dialog builds the statement over the vouchers and the changes and leaves it in
// FindStatement; until that dialog is there, the registry announces it and nothing is found.
void FA_zcList::Find()
{
    // Cleared first, so a statement left by an earlier search is not run again when this one is
    // cancelled.
    FindStatement.clear();
    FormRegistry::ShowByName(QStringLiteral("VCH_cx_Filter"), this,
                             {{QStringLiteral("strCallerName"), ModulName == 1 ? QStringLiteral("AssetInput") : QStringLiteral("AssetFind")}});
    if (!FindStatement.isEmpty())
        FillList(Fill::Found);
}

void FA_zcList::Refresh()
{
    FillList(Fill::Refresh);
    // The refresh fill does not touch the actions, so they are set here from the new row count.
    ApplyEnabling();
}
