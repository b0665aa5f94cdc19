/*
 * Lists the opening asset cards of gdzc0 by category, with a subtotal under each category, a grand
 * total and a row of ledger figures, and tells in a label whether the two agree. Load picks the
 * column layout from the current month, and InputFlexs does the reading, summing and comparing in
 * one pass. The number of fixed header rows doubles as the layout's number, so a later redraw can
 * take the style from the grid. Each card's digest is kept by its code in listed_ while the rows
 * are read, and a delete hands it over. After a delete the list is built again and its totals are
 * stored.
 */
#include "assets/FA_zcList_qc.h"

#include "assets/store/AssetTables.h"
#include "assets/store/OpeningCards.h"
#include "assets/store/OpeningLedger.h"
#include "core/LoadedRecord.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/vb.h"
#include "reports/builders/AssetList.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>

CORVANE_REGISTER_BOOK_FORM(FA_zcList_qc)

const QString FA_zcList_qc::kBalanced = QStringLiteral("恭喜!总帐数据与固定资产数据平衡。");
// The leading spaces are part of the text; showBalance trims them when it is asked for the plain
// form.
const QString FA_zcList_qc::kUnbalanced = QStringLiteral("  总帐数据与固定资产数据不平衡！");

namespace {

const QString kOpeningListTitle = QStringLiteral("提示：");
const QColor kOpeningTotalColour(255, 255, 180);


// Null, blank, unreadable and zero values all come back as nullopt, so a caller has one test for
// "nothing to show and nothing to add".
std::optional<vb::Cents> openingNonZero(const QVariant& value)
{
    if (value.isNull() || vb::Trim(AssetTables::TextOf(value)).isEmpty())
        return std::nullopt;
    const auto cents = vb::Cents::tryParse(value);
    if (!cents || *cents == vb::Cents{})
        return std::nullopt;
    return cents;
}

QString openingGrouped(vb::Cents amount) { return amount.toGrouped(); }
// Amounts held as double are compared through this text, so differences below a cent do not count:
// 0.1 + 0.2 and 0.3 both give "0.30".
QString openingPlain(double value) { return vb::Format(value, QStringLiteral("0.00")); }

// The lists run side by side with the grid's columns, so top and sources must have the same
// length; second is empty for the layout with one header row.
struct OpeningLayout {
    int fixedRows;
    QStringList top, second;
    QList<const char*> sources; // per column, the gdzc0 column of an asset row (null for text columns)
    int openingCost;            // the column always filled in subtotal and total rows
};

// The style equals the layout's fixedRows, 1 or 2, and callers rely on that when they pass
// FixedRows() back as the style. Any number but 1 gives the second layout.
const OpeningLayout& openingLayout(int style)
{
    static const OpeningLayout one{1,
                            {QStringLiteral("    类别    "), QStringLiteral("固定资产代码"), QStringLiteral("固定资产名称"),
                             QStringLiteral("年初原值"), QStringLiteral("年初累计折旧"), QStringLiteral("净值")},
                            {},
                            {nullptr, nullptr, nullptr, "benweibi", "dfljzj", "jingzhi"},
                            3};
    // Columns 3 to 6 are the cost and 7 to 10 the depreciation, each as year opening, debit,
    // credit and period opening. InputFlexs addresses these columns by number, so moving one means
    // changing it there too.
    static const OpeningLayout two{2,
                            {QStringLiteral("类别"), QStringLiteral("固定资产编码"), QStringLiteral("固定资产名称"), QStringLiteral("原值"),
                             QStringLiteral("原值"), QStringLiteral("原值"), QStringLiteral("原值"), QStringLiteral("累计折旧"),
                             QStringLiteral("累计折旧"), QStringLiteral("累计折旧"), QStringLiteral("累计折旧"), QStringLiteral("净值")},
                            {QStringLiteral("类别"), QStringLiteral("固定资产编码"), QStringLiteral("固定资产名称"), QStringLiteral("年初余额"),
                             QStringLiteral("借方累计"), QStringLiteral("贷方累计"), QStringLiteral("期初余额"), QStringLiteral("年初余额"),
                             QStringLiteral("借方累计"), QStringLiteral("贷方累计"), QStringLiteral("期初余额"), QStringLiteral("净值")},
                            {nullptr, nullptr, nullptr, "bnncyz", "bnyztz", "bnyzjs", "benweibi", "bnncljzj", "bnzjjs", "bnzjtz",
                             "dfljzj", "jingzhi"},
                            6};
    return style == 1 ? one : two;
}

// One grid row: grid row i pads each cell with i + 1 spaces, after texts and before amounts.
void appendOpeningRow(ui::FlexGrid& grid, const QStringList& cells, bool coloured)
{
    const int row = grid.Rows();
    grid.setRows(row + 1);
    // The count of spaces differs from row to row, so equal cells in neighbouring rows are not
    // merged. Row 2 gets three spaces, and readers of the grid trim them off.
    const QString pad(row + 1, u' ');
    for (int c = 0; c < grid.Cols(); ++c)
        grid.setTextMatrix(row, c, c < 3 ? cells.value(c) + pad : pad + cells.value(c));
    if (!coloured)
        return;
    // The back colour goes to the current cell, so the selection is moved along the row.
    // InputFlexs sets it back to the first data row at the end.
    for (int c = 0; c < grid.Cols(); ++c) {
        grid.setRow(row);
        grid.setCol(c);
        grid.setCellBackColor(kOpeningTotalColour);
    }
}

// The cells of a subtotal or total row: the opening cost always, the other sums when not zero.
QStringList openingSumCells(const QString& caption, const QVector<vb::Cents>& sums, int openingCost)
{
    // The first two cells stay blank, and a blank code in column 1 is how selectedCode tells such
    // a row from an asset.
    QStringList cells(sums.size());
    cells[2] = caption;
    for (int c = 3; c < sums.size(); ++c)
        if (c == openingCost || sums[c] != vb::Cents{})
            cells[c] = openingGrouped(sums[c]);
    return cells;
}

} // namespace

// The label starts with the balanced text and keeps it until a comparison or an empty list sets
// it.
FA_zcList_qc::FA_zcList_qc(QWidget* owner)
    : AssetListFrame(owner, QStringLiteral("FA_zcList_qc"), QStringLiteral("固定资产初始资料"), QStringLiteral("gdzccsh"))
{
    Label1->setText(QStringLiteral("固定资产初始资料"));
    balance_ = new QLabel(kBalanced, this);
    balance_->setObjectName(QStringLiteral("Label2"));
    auto* row = new QHBoxLayout;
    row->addWidget(Label1);
    row->addStretch();
    row->addWidget(balance_);
    headerRow->addLayout(row);
    connect(flexs(), &ui::FlexGrid::DblClick, this, [this] { Modify(false); });
    buildMenus();
    mdlGlobal::FixSystemFonts(this);
}

// Here modify is button6, delete button8 and find button10, with the odd numbers from 3 on taken
// by the spacers; ApplyEnabling uses these names. Refresh runs the whole Load, so it also chooses
// the layout again.
void FA_zcList_qc::buildMenus()
{
    const FileItems file = addFileMenu();
    QAction *print = file.print, *preview = file.preview, *shut = file.shut;

    QMenu* edit = addMenu(QStringLiteral("编辑(&E)"), QStringLiteral("edit"));
    QAction* append = addItem(edit, QStringLiteral("增加(&A)..."), QStringLiteral("append"), [this] { Append(); });
    QAction* modify = addItem(edit, QStringLiteral("修改(&M)"), QStringLiteral("modify"), [this] { Modify(true); });
    QAction* remove = addItem(edit, QStringLiteral("删除(&D)"), QStringLiteral("delete"), [this] { DeleteSelected(); });

    QMenu* view = addMenu(QStringLiteral("查看(&V)"), QStringLiteral("menuview"));
    QAction* find = addItem(view, QStringLiteral("查找(&F)..."), QStringLiteral("find"), [this] { Find(); },
                            QKeySequence(QStringLiteral("Ctrl+F")));
    view->addSeparator();
    addItem(view, QStringLiteral("刷新(&F)"), QStringLiteral("refurbish"), [this] { Load(); }, QKeySequence(Qt::Key_F9));
    view->addSeparator();
    addPageItems(view, false);
    addWindowAndHelpMenus(false);

    addButton(1, QStringLiteral("打印"), QStringLiteral("打印"), print);
    addButton(2, QStringLiteral("预览"), QStringLiteral("打印预览"), preview);
    addToolbarSpacer();
    addButton(4, QStringLiteral("增加"), QStringLiteral("增加"), append);
    addToolbarSpacer();
    addButton(6, QStringLiteral("修改"), QStringLiteral("修改"), modify);
    addToolbarSpacer();
    addButton(8, QStringLiteral("删除"), QStringLiteral("删除"), remove);
    addToolbarSpacer();
    addButton(10, QStringLiteral("查找"), QStringLiteral("查找"), find);
    addToolbarSpacer();
    addButton(12, QStringLiteral("关闭"), QStringLiteral("退出"), shut);
}

// The first show loads the list; later ones keep the rows.
void FA_zcList_qc::showEvent(QShowEvent* event)
{
    if (!loaded_)
        Load();
    AssetListFrame::showEvent(event);
}

bool FA_zcList_qc::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && loaded_)
        ApplyEnabling();
    return AssetListFrame::event(event);
}

void FA_zcList_qc::Load()
{
    loaded_ = true;
    try {
        ApplyReportRow();
        // In month 1 the period opens with the year, so one opening figure each for cost and
        // depreciation is enough. Later months need the layout that also shows the year's
        // movements. The false keeps a plain load from storing totals.
        InputFlexs(Factory::NewBaseInfo()->PeriodMonth() == 1 ? 1 : 2, false);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    ApplyEnabling();
}

// Adding is not in the list, so an empty list can still take its first asset.
void FA_zcList_qc::ApplyEnabling()
{
    for (const char* name : {"printing", "printview", "printset", "modify", "delete", "find", "button1", "button2", "button6",
                             "button8", "button10"})
        action(QString::fromLatin1(name))->setEnabled(HasRows());
}

// Applies the layout again under the present rows; the number of fixed rows is the style.
void FA_zcList_qc::GridFontChanged() { setLayout(flexs()->FixedRows()); }

void FA_zcList_qc::setLayout(int style)
{
    const OpeningLayout& l = openingLayout(style);
    ui::FlexGrid& grid = *flexs();
    const int cols = int(l.top.size());
    // Rows are only ever added here, as the fixed rows must exist before they are set. Data rows
    // stay, which the font change relies on.
    if (grid.Rows() < l.fixedRows)
        grid.setRows(l.fixedRows);
    grid.setCols(cols);
    grid.setFixedRows(l.fixedRows);
    grid.setFixedCols(0);
    grid.setMergeCells(style == 2 ? ui::FlexGrid::flexMergeRestrictColumns : ui::FlexGrid::flexMergeNever);
    grid.setMergeRow(0, style == 2);
    for (int c = 0; c < cols; ++c) {
        grid.setTextMatrix(0, c, l.top[c]);
        if (style == 2)
            grid.setTextMatrix(1, c, l.second[c]);
        grid.setFixedAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
        grid.setColAlignment(c, c < 3 ? ui::FlexGrid::flexAlignLeftCenter : ui::FlexGrid::flexAlignRightCenter);
        grid.setColWidth(c, c == 2 ? 2400 : c < 2 ? 1400 : 1250);
        // Columns 0 to 2 and the last one have the same text in both header rows and are joined
        // downwards; the others have their own second line.
        grid.setMergeCol(c, style == 2 && (c < 3 || c == cols - 1));
    }
}

void FA_zcList_qc::showBalance(bool balanced, bool withSpaces)
{
    balance_->setText(balanced ? kBalanced : withSpaces ? kUnbalanced : kUnbalanced.trimmed());
    QPalette colours = balance_->palette();
    // The normal colour is taken from the window's palette and not from the label's, which may
    // still be red from the last comparison.
    colours.setColor(QPalette::WindowText, balanced ? palette().color(QPalette::ButtonText) : QColor(Qt::red));
    balance_->setPalette(colours);
}

// With no asset listed, the books agree only if the ledger has nothing either: all six figures of
// the two accounts must be zero to the cent.
void FA_zcList_qc::showEmptyBalance()
{
    const int month = Factory::NewBaseInfo()->PeriodMonthPrev();
    const auto a = OpeningLedger::Of(QStringLiteral("固定资产"), month);
    const auto d = OpeningLedger::Of(QStringLiteral("累计折旧"), month);
    bool zero = true;
    for (double v : {a.balance, a.debit, a.credit, d.balance, d.debit, d.credit})
        zero = zero && openingPlain(v) == openingPlain(0);
    showBalance(zero, false);
}

// Rebuilds the whole list in the given style. BoolEditQpls says whether the new totals are stored
// as well, which the list asks for after a delete.
void FA_zcList_qc::InputFlexs(int gridstyle, bool BoolEditQpls)
{
    // openingLayout would take any other number for style 2, so it is turned away before the grid
    // is touched.
    if (gridstyle != 1 && gridstyle != 2)
        return;
    ui::FlexGrid& grid = *flexs();
    const OpeningLayout& l = openingLayout(gridstyle);
    setLayout(gridstyle);
    grid.setRows(l.fixedRows);
    // The digests belong to the rows just dropped and are collected again below.
    listed_.clear();
    beginztname = QStringLiteral("gdzc0");
    try {
        auto info = Factory::NewBaseInfo();
        // The opening figures of the current period are read from the ledger of the month before
        // it.
        const int month = info->PeriodMonthPrev();
        const auto assets = OpeningLedger::Of(QStringLiteral("固定资产"), month);
        const auto depreciation = OpeningLedger::Of(QStringLiteral("累计折旧"), month);
        const QString year = QString::number(info->PeriodYear());
        const auto movedThisYear = [](const OpeningLedger::Figures& f) { return openingPlain(f.debit) != openingPlain(0) || openingPlain(f.credit) != openingPlain(0); };
        const int cols = int(l.sources.size());
        // Indexed by grid column, so the first three entries stay zero. Sums are kept in whole
        // cents and pick up no rounding error.
        QVector<vb::Cents> totals(cols);
        bool anyCategory = false;
        auto categories = mdlDAO::OpenRecordset(QStringLiteral("SELECT lbmc FROM gdzclbb"));
        for (; !categories->eof(); categories->moveNext()) {
            anyCategory = true;
            const QString category = AssetTables::TextOf(categories->field(0));
            QVector<vb::Cents> sums(cols);
            // Puts the category's name on its first row only, and still being true after the loop
            // means that the category has no asset.
            bool first = true;
            auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE leibie = %2")
                                                .arg(mdlDAO::QuoteIdentifier(beginztname), mdlDAO::QuoteSql(category)));
            for (; !rs->eof(); rs->moveNext()) {
                QStringList cells(cols);
                cells[0] = first ? category : QString();
                cells[1] = AssetTables::TextOf(rs->field(QStringLiteral("daima")));
                // Taken from the record as read, so the delete can pass on the state the user was
                // looking at.
                loadedrecord::RowDigest listed;
                listed.addRow(*rs);
                listed_.insert(cells[1], listed.result());
                cells[2] = AssetTables::TextOf(rs->field(QStringLiteral("mingcheng")));
                const bool ofTheYear = AssetReports::EntryDate(AssetTables::TextOf(rs->field(QStringLiteral("rzrq")))).left(4) == year;
                for (int c = 3; c < cols; ++c) {
                    const QVariant stored = rs->field(QString::fromLatin1(l.sources[c]));
                    // An asset entered this year shows its entry figures in the year's movements.
                    const bool costOfYear = gridstyle == 2 && c == 4 && ofTheYear && movedThisYear(assets);
                    const bool depreciationOfYear = gridstyle == 2 && c == 9 && ofTheYear && movedThisYear(depreciation);
                    if (costOfYear || depreciationOfYear) {
                        // A missing part counts as zero: a stored 100.00 and an entry cost of
                        // 900.00 give 1,000.00, and an entry cost alone gives 900.00.
                        const vb::Cents sum = openingNonZero(stored).value_or(vb::Cents{})
                                              + openingNonZero(rs->field(costOfYear ? QStringLiteral("qcbenweibi") : QStringLiteral("qcdfljzj")))
                                                    .value_or(vb::Cents{});
                        // The cost is shown even when the sum is zero; a depreciation of zero
                        // leaves the cell blank.
                        if (costOfYear || sum != vb::Cents{}) {
                            cells[c] = openingGrouped(sum);
                            sums[c] += sum;
                        }
                    } else if (const auto amount = openingNonZero(stored)) {
                        // The cell shows the text as stored, while the parsed amount goes into the
                        // sum.
                        cells[c] = AssetTables::TextOf(stored);
                        sums[c] += *amount;
                    }
                }
                appendOpeningRow(grid, cells, false);
                first = false;
            }
            // A category without assets gets no subtotal row and adds nothing to the totals.
            if (first)
                continue;
            appendOpeningRow(grid, openingSumCells(QStringLiteral("   小  计 "), sums, l.openingCost), false);
            for (int c = 0; c < cols; ++c)
                totals[c] += sums[c];
        }
        // Style 1 needs a total cost or depreciation other than zero, style 2 a total opening
        // cost. Without it the total row, the ledger row and the comparison are left out, even if
        // assets are listed.
        const bool qualifies = anyCategory
                               && (gridstyle == 1 ? totals[3] != vb::Cents{} || totals[4] != vb::Cents{} : totals[6] != vb::Cents{});
        if (qualifies) {
            appendOpeningRow(grid, openingSumCells(QStringLiteral("   总  计 "), totals, l.openingCost), true);
            QStringList ledger(cols);
            ledger[2] = QString::number(info->PeriodMonth()) + QStringLiteral("月份的期初") + QStringLiteral("总帐数据");
            const auto put = [&ledger](int c, double v) { ledger[c] = vb::Format(v, QStringLiteral("##,##0.00")); };
            // Pairs of (ledger value, total column) that must agree.
            QList<std::pair<double, int>> pairs;
            if (gridstyle == 1) {
                put(3, assets.balance);
                put(4, depreciation.balance);
                pairs = {{assets.balance, 3}, {depreciation.balance, 4}};
            } else {
                // The year openings and the net value have no ledger figure here, so columns 3, 7
                // and 11 stay blank and are not compared.
                put(4, assets.debit), put(5, assets.credit), put(6, assets.balance);
                put(8, depreciation.debit), put(9, depreciation.credit), put(10, depreciation.balance);
                pairs = {{assets.balance, 6}, {assets.debit, 4},        {assets.credit, 5},
                         {depreciation.balance, 10}, {depreciation.debit, 8}, {depreciation.credit, 9}};
            }
            appendOpeningRow(grid, ledger, true);
            if (BoolEditQpls) {
                // the columns of asset1 … asset6 in the grid of this style
                const std::array<int, 6> columns = gridstyle == 1 ? std::array<int, 6>{3, -1, -1, 4, -1, -1}
                                                                  : std::array<int, 6>{6, 4, 5, 10, 8, 9};
                OpeningCards::LedgerTotals stored;
                // A column of -1 has no counterpart in style 1, and its entry is not filled from
                // the totals.
                for (size_t i = 0; i < columns.size(); ++i)
                    if (columns[i] >= 0)
                        stored[i] = totals[columns[i]];
                OpeningCards::StoreLedgerTotals(stored);
            }
            bool balanced = true;
            // One pair that differs is enough to unbalance the whole. Both sides are brought to
            // two decimals first: a total of 100000 cents and a ledger value of 1000.004 both read
            // 1000.00 and agree.
            for (const auto& [ledgerValue, column] : pairs)
                balanced = balanced && openingPlain(ledgerValue) == openingPlain(double(totals[column].cents()) / 100.0);
            showBalance(balanced, true);
        }
        if (!HasRows())
            showEmptyBalance();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    // Stands after the catch, so rows listed before an error also get a selection; colouring the
    // total rows had moved it to the end of the list.
    if (HasRows())
        grid.setRow(grid.FixedRows());
}

// Empty for an empty list and also on a subtotal, total or ledger row, since their code cell holds
// only padding. The callers use this to tell assets from sums.
QString FA_zcList_qc::selectedCode() const
{
    const ui::FlexGrid& grid = *flexs();
    return HasRows() ? grid.TextMatrix(grid.Row(), 1).trimmed() : QString();
}

// OperateMode, and combinedaima for an existing asset, have to be set before this call. The rows
// are not read again here.
void FA_zcList_qc::showCard()
{
    FormRegistry::ShowByName(QStringLiteral("FA_zcbd_qc"), this);
    ApplyEnabling();
}

void FA_zcList_qc::Append()
{
    OperateMode = 1;
    showCard();
}

void FA_zcList_qc::Modify(bool fromMenu)
{
    // A double-click on a subtotal or total row finds no code and opens nothing.
    if (!fromMenu && selectedCode().isEmpty())
        return;
    OperateMode = 2;
    if (!HasRows())
        return;
    combinedaima = selectedCode();
    showCard();
}

bool FA_zcList_qc::OpenAssetByCode(const QString& code)
{
    const ui::FlexGrid& grid = *flexs();
    // Searches the rows on show, not the table, so a code that is not listed gives false. The sum
    // rows have a blank code and match no real one.
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        if (grid.TextMatrix(r, 1).trimmed() != code.trimmed())
            continue;
        OperateMode = 2;
        combinedaima = code.trimmed();
        showCard();
        return true;
    }
    return false;
}

bool FA_zcList_qc::DeleteSelected()
{
    const QString code = selectedCode();
    if (code.isEmpty())
        return false;
    if (dialogs::MsgBox(QStringLiteral("确实要删除固定资产\"") + code + u'"', dialogs::vbExclamation | dialogs::vbOKCancel, kOpeningListTitle)
        != dialogs::vbOK)
        return false;
    try {
        // The digest taken when the row was listed goes along with the code. An empty answer means
        // the card was deleted; any other text is the reason for the refusal, and the list stays
        // as it is.
        if (const QString refusal = OpeningCards::DeleteCard(beginztname, code, listed_.value(code)); !refusal.isEmpty()) {
            dialogs::MsgBox(refusal, refusal == OpeningCards::kCardGoneMessage ? dialogs::vbInformation : dialogs::vbExclamation,
                            kOpeningListTitle);
            return false;
        }
        // Whether assets remain decides, not the rows the grid held: assets without cost have no total row.
        if (mdlDAO::RecordExists(beginztname, QString())) {
            // The fixed rows give back the style in use, and true stores the totals without the
            // deleted card.
            InputFlexs(flexs()->FixedRows(), true);
        } else {
            // The last card is gone: the label now depends on the ledger alone, and the grid is
            // cut down to its headers.
            showEmptyBalance();
            flexs()->setRows(flexs()->FixedRows());
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    ApplyEnabling();
    return true;
}

// While the module is not started the picker offers the opening assets; the chosen code comes back
// through the pick result and this list opens its card.
void FA_zcList_qc::Find()
{
    std::unique_ptr<QDialog> picker = FormRegistry::Create(QStringLiteral("FA_bdlb"), this);
    if (!picker) {
        FormRegistry::ShowByName(QStringLiteral("FA_bdlb"), this);
        return;
    }
    // The result is a global shared with other callers, so it is emptied before the picker opens
    // and again once read; a leftover code cannot be mistaken for a choice.
    mdlGlobal::gstrPickResult.clear();
    const int answer = dialogs::ShowModal(*picker);
    const QString code = mdlGlobal::gstrPickResult.trimmed();
    mdlGlobal::gstrPickResult.clear();
    // Both are needed: a cancelled picker may have left a code, and an accepted one may have none.
    if (answer == QDialog::Accepted && !code.isEmpty())
        OpenAssetByCode(code);
    ApplyEnabling();
}
