// Every editable grid that lays the shared cell editor over its cells, opened by name on the sample book:
// each kind of editable cell is reached by a click, an arrow key and Enter, "2000" and "1500" (or the
// cell's own entries: figures it takes, one it refuses, the beginning of a drop-down's entry) are typed
// with real keys, the cell is left by Down, Tab or a click on another cell, and the window saves. What
// the grid shows and what the book then holds is what was typed (a refused figure: the window's reason,
// and the book without it), and no box stays over a cell that is not the current one.
#include "SampleBook.h"
#include "support/PayrollStaff.h"
#include "support/BookFixture.h"
#include "support/Keys.h"
#include "support/TestEnvironment.h"

#include "assets/store/AssetTables.h"
#include "bookadmin/TOOL_Balance_Transfer.h"
#include "bookadmin/Tool_ChangeAccountSystem.h"
#include "bookadmin/store/BalanceTransfer.h"
#include "contracts/CON_table_add.h"
#include "contracts/store/ContractBook.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "currentaccounts/CA_AcctAge_Set.h"
#include "currentaccounts/CA_BadDebt.h"
#include "currentaccounts/CA_Upgrade.h"
#include "currentaccounts/store/CurrentAccountStart.h"
#include "currentaccounts/store/BadDebt.h"
#include "inventory/module/FrmInputInitializeDate.h"
#include "inventory/store/JxcSettings.h"
#include "ledger/setup/BASE_cssj.h"
#include "ledger/store/OpeningSheet.h"
#include "payroll/PAY_sjbd.h"
#include "periodend/autotransfer/SETTLE_wnzz_dy.h"
#include "payroll/store/WageItems.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridCellEditor.h"
#include "reports/PUB_Report_PageSetup.h"
#include "reports/PrintGrids.h"
#include "reports/engine/GridReportSettings.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

namespace gridcelleditors {

// A figure without its grouping and without the zeros that end its decimals: "1,500.00" is "1500",
// "12.50" is "12.5"; a text stays as it is.
QString plainFigure(QString text)
{
    text.remove(u',');
    if (text.contains(u'.') && !text.isEmpty() && (text.front().isDigit() || text.front() == u'-')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

// Empty when `shown` is the figure (or text) expected.
std::string notTheFigure(const QString& shown, const QString& expected)
{
    if (plainFigure(shown) == plainFigure(expected))
        return {};
    return "shown " + shown.toStdString();
}

QString firstValue(const QString& sql)
{
    auto rs = mdlDAO::OpenRecordset(sql);
    return rs->eof() || rs->field(0).isNull() ? QString() : rs->field(0).toString();
}

enum class Arrival { Click, Arrow, Enter };
enum class Departure { Down, Tab, ClickElsewhere };

// What is typed into a cell: the book then holds `expected` (empty: the typed text itself); a figure the
// cell refuses shows `refusal` and never reaches the book.
struct Typed {
    QString text;
    QString expected;
    QString refusal;
};

// A kind of editable cell of a window: where it is (a row below another editable row of its column, for
// the arrow), where the book keeps what is typed into it, and what is typed (default 2000 and 1500).
struct CellKind {
    const char* name;
    int row;
    int col;
    std::function<QString()> stored;
    std::vector<Typed> typed = {{QStringLiteral("2000"), {}, {}}, {QStringLiteral("1500"), {}, {}}};
};

struct WindowCase {
    const char* window;
    std::function<void()> prepare; // the book's rows the window shows
    std::function<void(QDialog&)> afterOpen;
    std::function<QAbstractItemView*(QDialog&)> grid;
    std::function<void(QDialog&)> save;
    std::vector<CellKind> cells;
    // How the window is made: by name through the registry unless given (a window only its list opens).
    std::function<std::unique_ptr<QDialog>()> create = {};
};

// The cell is scrolled to first, as a user does before a click.
void clickCell(QAbstractItemView* grid, int row, int col)
{
    if (auto* flex = qobject_cast<ui::FlexGrid*>(grid))
        flex->scrollCellIntoView(row, col);
    else
        grid->scrollTo(grid->model()->index(row, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, col)).center());
    QApplication::processEvents();
}

// A box of the grid shown anywhere but over the current cell.
std::string strayBox(QAbstractItemView* grid)
{
    const QRect over = grid->visualRect(ui::GridCellEditor::currentCell(grid));
    for (QWidget* box : grid->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if ((qobject_cast<ui::AmountBox*>(box) || qobject_cast<QLineEdit*>(box) || qobject_cast<QComboBox*>(box)
             || qobject_cast<ui::DatePicker*>(box))
            && box->isVisible()
            && box->geometry() != over)
            return "a box shown away from the current cell";
    return {};
}

// The test's scripted boxes, for a save that must be answered yes.
testsupport::ScriptedDialogs* scripted = nullptr;

const auto flexGridOf = [](QDialog& window) -> QAbstractItemView* { return window.findChild<ui::FlexGrid*>(); };

// The leaf accounts of the sample chart without items, in code order.
QStringList leafAccounts()
{
    QStringList codes, parents;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Facctid, sjkm, fzhsxm FROM qpyeyjlj ORDER BY Facctid")); !rs->eof();
         rs->moveNext()) {
        parents << rs->field(1).toString().trimmed();
        if (rs->field(2).toString().trimmed() == QStringLiteral("(无)") && !rs->field(0).toString().contains(u'-'))
            codes << rs->field(0).toString().trimmed();
    }
    QStringList leaves;
    for (const QString& code : codes)
        if (!parents.contains(code))
            leaves << code;
    return leaves;
}

// The balance transfer: a balance of 100.00 on the source, so that the voucher's amount is the share
// typed; the percentage takes 0 to 100 with two decimals.
WindowCase balanceTransfer()
{
    static QString source;
    return {"TOOL_Balance_Transfer",
            [] {
                source = leafAccounts().value(0);
                const int period = BalanceTransfer::BalancePeriod(vb::CInt(mdlDAO::GetScalar(QStringLiteral("SELECT ue FROM qpls"))));
                mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET [z%1] = '100.00', jd = '借' WHERE Facctid = %2")
                                       .arg(QString::number(period), mdlDAO::QuoteSql(source)));
                mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk WHERE fexp = '格子结转'"));
            },
            [](QDialog& window) {
                auto& form = static_cast<TOOL_Balance_Transfer&>(window);
                form.wordBox()->setCurrentIndex(0);
                form.summaryBox()->setText(QStringLiteral("格子结转"));
                const QString target = leafAccounts().value(1);
                for (int r : {TOOL_Balance_Transfer::kFirstEntryRow, TOOL_Balance_Transfer::kFirstEntryRow + 1}) {
                    form.grid()->setTextMatrix(r, TOOL_Balance_Transfer::SourceCode, source);
                    form.grid()->setTextMatrix(r, TOOL_Balance_Transfer::SourceCategory, QStringLiteral("(无)"));
                    form.grid()->setTextMatrix(r, TOOL_Balance_Transfer::Percent, QStringLiteral("10"));
                    form.grid()->setTextMatrix(r, TOOL_Balance_Transfer::TargetCode, target);
                    form.grid()->setTextMatrix(r, TOOL_Balance_Transfer::TargetCategory, QStringLiteral("(无)"));
                }
            },
            flexGridOf,
            [](QDialog& window) { static_cast<TOOL_Balance_Transfer&>(window).cmdOk_Click(); },
            // The first row moves 10.00; the second's share is what the voucher moves beyond it.
            {{"比例(%)", TOOL_Balance_Transfer::kFirstEntryRow + 1, TOOL_Balance_Transfer::Percent,
              [] {
                  const QString total = firstValue(QStringLiteral("SELECT Sum(Val(fcredit)) FROM xpzk WHERE fexp = '格子结转' AND facctid1 = %1")
                                                       .arg(mdlDAO::QuoteSql(source)));
                  return total.isEmpty() ? QString() : (vb::ValExact(total, 2) - vb::ValExact(QStringLiteral("10"), 2)).toText();
              },
              {{QStringLiteral("50"), {}, {}},
               {QStringLiteral("12.5"), {}, {}},
               {QStringLiteral("150"), {}, QStringLiteral("必须输入0到100之间的数字！")}}}}};
}

// The page setup of a report called on a live grid: the widths typed are the grid's once 确定 is pressed.
WindowCase pageSetup()
{
    static std::unique_ptr<ui::FlexGrid> report;
    static std::unique_ptr<reports::GridLink> link;
    static bool centimetres = true;
    return {"PUB_Report_PageSetup",
            [] {
                const QString key = firstValue(QStringLiteral("SELECT TOP 1 name FROM ymsz ORDER BY name"));
                link.reset();
                report = std::make_unique<ui::FlexGrid>();
                report->setCols(4);
                report->setRows(2);
                for (int c = 0; c < 4; ++c) {
                    report->setTextMatrix(0, c, QStringLiteral("列%1").arg(c));
                    report->setColWidth(c, 1000);
                }
                link = std::make_unique<reports::GridLink>(key, *report);
                reports::MarkCalled(key);
            },
            [](QDialog& window) { centimetres = static_cast<PUB_Report_PageSetup&>(window).centimetres(); },
            [](QDialog& window) -> QAbstractItemView* { return static_cast<PUB_Report_PageSetup&>(window).FlexGrid1; },
            [](QDialog& window) { static_cast<PUB_Report_PageSetup&>(window).Confirm(); },
            // the width the report's column took, in the window's unit
            {{"宽度", 2, 2,
              [] {
                  const double perUnit = centimetres ? reports::TwipsPerCm : reports::TwipsPerCm * 2.54;
                  return report ? QString::number(report->ColWidth(1) / perUnit, 'f', 2) : QString();
              },
              {{QStringLiteral("3"), {}, {}}, {QStringLiteral("2.5"), {}, {}}}}}};
}

// The account system change to the system it offers first: the second level-1 account's new name is
// typed; every other row keeps its own code and name, so that the change goes through.
WindowCase accountSystemChange()
{
    static QString code, name;
    return {"Tool_ChangeAccountSystem",
            [] {
                if (!code.isEmpty())
                    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET kmname = %1 WHERE Facctid = %2")
                                           .arg(mdlDAO::QuoteSql(name), mdlDAO::QuoteSql(code)));
            },
            [](QDialog& window) {
                auto& form = static_cast<Tool_ChangeAccountSystem&>(window);
                QTableWidget* grid = form.grid();
                const int row = Tool_ChangeAccountSystem::kFirstDataRow + 1;
                if (code.isEmpty() && row < grid->rowCount()) {
                    code = grid->item(row, Tool_ChangeAccountSystem::OldCode)->text();
                    name = grid->item(row, Tool_ChangeAccountSystem::OldName)->text();
                }
            },
            [](QDialog& window) -> QAbstractItemView* { return static_cast<Tool_ChangeAccountSystem&>(window).grid(); },
            [](QDialog& window) { static_cast<Tool_ChangeAccountSystem&>(window).Save(); },
            {{"新科目名称", Tool_ChangeAccountSystem::kFirstDataRow + 1, Tool_ChangeAccountSystem::NewName, [] {
                  return firstValue(QStringLiteral("SELECT kmname FROM qpyeyjlj WHERE kmname IN ('2000', '1500')"));
              }}}};
}

// A new contract of the first category with two lines; the second line's invoiced amount is typed,
// up to the thirteen digits before the point that the line box takes (fifteen in all).
WindowCase contractLines()
{
    return {"CON_table_add",
            [] {
                mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM CON_cash WHERE htcode = 'GRID'"));
                mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM CON_table WHERE code = 'GRID'"));
                if (firstValue(QStringLiteral("SELECT Count(*) FROM CON_type")) == QStringLiteral("0"))
                    testsupport::InsertRow(QStringLiteral("CON_type"), {{"ty_name", "销售"}, {"type", 0}, {"kmcode", QString()}});
            },
            [](QDialog& window) {
                auto& doc = static_cast<CON_table_add&>(window);
                doc.clickdo = QStringLiteral("do");
                doc.Load();
                doc.txtCode->setText(QStringLiteral("GRID"));
                doc.txtName->setText(QStringLiteral("合同名"));
                doc.txtOthername->setText(QStringLiteral("乙公司"));
                doc.txtTotal->setText(QStringLiteral("100.00"));
                while (doc.Grid1->Rows() < 3)
                    doc.addRow();
                // every line the grid offers is stored: each gets a date
                for (int r = 1; r < doc.Grid1->Rows(); ++r) {
                    doc.Grid1->setTextMatrix(r, ContractBook::LineDate, QStringLiteral("2024-03-01"));
                    doc.Grid1->setTextMatrix(r, ContractBook::LineExp, r == 2 ? QStringLiteral("二") : QStringLiteral("其他"));
                    doc.Grid1->setTextMatrix(r, ContractBook::LineInvoiced, QStringLiteral("5.00"));
                }
            },
            [](QDialog& window) -> QAbstractItemView* { return static_cast<CON_table_add&>(window).Grid1; },
            [](QDialog& window) { static_cast<CON_table_add&>(window).Save(); },
            {{"开票金额", 2, ContractBook::LineInvoiced,
              [] { return firstValue(QStringLiteral("SELECT fdebit & fcredit FROM CON_cash WHERE htcode = 'GRID' AND fexp = '二'")); },
              {{QStringLiteral("2000"), {}, {}}, {QStringLiteral("1234567890123.45"), {}, {}}}}}};
}

// A transfer definition of an in line and an out line: the out line's kind (the beginning of an entry
// typed into its drop-down) and its percentage, which takes at most 100.
WindowCase transferDefinition()
{
    static QString in, out;
    return {"SETTLE_wnzz_dy",
            [] {
                mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zzmx WHERE zzname = '格子转账'"));
                mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zztable WHERE zzname = '格子转账'"));
                const QStringList leaves = leafAccounts();
                in = leaves.value(0);
                out = leaves.value(1);
            },
            [](QDialog& window) {
                auto& editor = static_cast<SETTLE_wnzz_dy&>(window);
                editor.txtZzname()->setText(QStringLiteral("格子转账"));
                editor.txtZzAbstract()->setText(QStringLiteral("结转"));
                const int plain = editor.comPzlb()->findText(QStringLiteral("转"));
                editor.comPzlb()->setCurrentIndex(plain >= 0 ? plain : 0);
                const QStringList lines[] = {{in, QStringLiteral("(无)"), QStringLiteral("转入"), QString(), QString(), QString(), QStringLiteral("100"), QStringLiteral("0")},
                                             {out, QStringLiteral("(无)"), QString(), QStringLiteral("转出余额"), QString(), QString(), QStringLiteral("100"), QStringLiteral("0")}};
                for (int r = 0; r < 2; ++r)
                    for (int c = 0; c < 8; ++c)
                        editor.Grid()->setTextMatrix(r + 1, c, lines[r][c]);
            },
            [](QDialog& window) -> QAbstractItemView* { return static_cast<SETTLE_wnzz_dy&>(window).Grid(); },
            [](QDialog& window) { static_cast<SETTLE_wnzz_dy&>(window).Confirm(); },
            {{"贷方", 2, 3,
              [] { return firstValue(QStringLiteral("SELECT credit FROM zzmx WHERE zzname = '格子转账' AND kmid = ") + mdlDAO::QuoteSql(out)); },
              {{QStringLiteral("转出发"), QStringLiteral("转出发生额"), {}}, {QStringLiteral("转出余"), QStringLiteral("转出余额"), {}}}},
             {"比例(%)", 2, 6,
              [] { return firstValue(QStringLiteral("SELECT persent FROM zzmx WHERE zzname = '格子转账' AND kmid = ") + mdlDAO::QuoteSql(out)); },
              {{QStringLiteral("50"), {}, {}},
               {QStringLiteral("12.5"), {}, {}},
               {QStringLiteral("150"), {}, QStringLiteral("必须输入0到100之间的数字！")}}}},
            [] { return std::unique_ptr<QDialog>(std::make_unique<SETTLE_wnzz_dy>()); }};
}

// The upgrade to current-account management: the kind of the second account listed, chosen by typing
// the beginning of its entry; "升级" stores the kinds.
WindowCase currentAccountUpgrade()
{
    const auto secondListed = [] {
        auto rs = mdlDAO::OpenRecordset(CurrentAccountStart::kAccountListSql);
        if (!rs->eof())
            rs->moveNext();
        return rs->eof() ? QString() : rs->field(0).toString();
    };
    return {"CA_Upgrade",
            [] {
                mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET sfqywlgl = False, wlqyn = Null, wlqyy = Null"));
                mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET wlsx = ''"));
            },
            [](QDialog&) {},
            [](QDialog& window) -> QAbstractItemView* { return static_cast<CA_Upgrade&>(window).grdCAList; },
            [](QDialog& window) {
                scripted->expectMsgBox(QStringLiteral("^真的要进行升级吗？$"), dialogs::vbYes);
                static_cast<CA_Upgrade&>(window).Upgrade();
            },
            {{"往来类别", 1, 2,
              [secondListed] {
                  return firstValue(QStringLiteral("SELECT wlsx FROM qpyeyjlj WHERE Facctid = ") + mdlDAO::QuoteSql(secondListed()));
              },
              {{QStringLiteral("应付"), QStringLiteral("应付账款"), {}}, {QStringLiteral("预收"), QStringLiteral("预收账款"), {}}}}}};
}

std::vector<WindowCase> windowCases()
{
    const auto flexGrid = [](QDialog& window) -> QAbstractItemView* { return window.findChild<ui::FlexGrid*>(); };
    WindowCase openingStock{
        "FrmInputInitializeDate",
        [] {
            JxcSettings::Settings s;
            s.voucherWord = QStringLiteral("记");
            s.beginYear = QStringLiteral("2024");
            s.beginUe = QStringLiteral("1");
            s.priceDigits = 2;
            JxcSettings::WriteNewSettings(s);
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [CHSLXSWS]='2'"));
            for (const char* table : {"cunhuoleibie", "cangkudingyi", "cunhuodaima", "jxckcyeb"})
                mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [%1]").arg(QString::fromLatin1(table)));
            testsupport::InsertRow(QStringLiteral("cunhuoleibie"), {{QStringLiteral("chlbdm"), QStringLiteral("01")},
                                                                    {QStringLiteral("chlbmc"), QStringLiteral("原料")},
                                                                    {QStringLiteral("chlbsjbm"), QString()},
                                                                    {QStringLiteral("chlbdykm"), QString()},
                                                                    {QStringLiteral("chhsxm"), QString()}});
            testsupport::InsertRow(QStringLiteral("cangkudingyi"),
                                   {{QStringLiteral("ckdm"), QStringLiteral("001")}, {QStringLiteral("ckmc"), QStringLiteral("仓库001")}});
            for (const char* code : {"A1", "A2"})
                testsupport::InsertRow(QStringLiteral("cunhuodaima"),
                                       {{QStringLiteral("chdm"), QString::fromLatin1(code)}, {QStringLiteral("chmc"), QStringLiteral("货物")},
                                        {QStringLiteral("chlb"), QStringLiteral("01")}, {QStringLiteral("chlbmc"), QStringLiteral("原料")},
                                        {QStringLiteral("chjldw"), QStringLiteral("个")}, {QStringLiteral("chjjfs"), QStringLiteral("F03")}});
            // Both sides of each pair, which the store keeps only together.
            testsupport::InsertRow(QStringLiteral("jxckcyeb"),
                                   {{QStringLiteral("chdm"), QStringLiteral("A2")}, {QStringLiteral("ckdm"), QStringLiteral("001")},
                                    {QStringLiteral("jsdebit"), 5}, {QStringLiteral("jfdebit"), 50}, {QStringLiteral("jscredit"), 1},
                                    {QStringLiteral("jfcredit"), 10}, {QStringLiteral("js"), QStringLiteral("4")},
                                    {QStringLiteral("jz"), QStringLiteral("40")}});
        },
        [](QDialog& window) { static_cast<FrmInputInitializeDate&>(window).ChooseWarehouse(1); },
        flexGrid,
        [](QDialog& window) { static_cast<FrmInputInitializeDate&>(window).ToolbarSave(); },
        {{"累计收入数量", 2, 2, [] { return firstValue(QStringLiteral("SELECT [JSDEBIT] FROM [jxckcyeb] WHERE [chdm]='A2'")); }},
         {"结存金额", 2, 7, [] { return firstValue(QStringLiteral("SELECT [JZ] FROM [jxckcyeb] WHERE [chdm]='A2'")); }}}};

    WindowCase ageBands{
        "CA_AcctAge_Set",
        [] {
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zhanglingbiao"));
            testsupport::InsertRow(QStringLiteral("zhanglingbiao"),
                                   {{QStringLiteral("id"), 1}, {QStringLiteral("name"), QStringLiteral("1-30")}, {QStringLiteral("code"), 30}});
            testsupport::InsertRow(QStringLiteral("zhanglingbiao"),
                                   {{QStringLiteral("id"), 2}, {QStringLiteral("name"), QStringLiteral("31-60")}, {QStringLiteral("code"), 60}});
        },
        [](QDialog&) {},
        [](QDialog& window) -> QAbstractItemView* { return static_cast<CA_AcctAge_Set&>(window).grid; },
        [](QDialog& window) { static_cast<CA_AcctAge_Set&>(window).SaveData(); },
        {{"总天数", 1, 2, [] { return firstValue(QStringLiteral("SELECT code FROM zhanglingbiao WHERE id = 2")); }}}};
    // Workload: the second of two assets depreciated by their work.
    WindowCase workload{
        "FA_ygzl_Edit",
        [] {
            const QString table = AssetTables::CardTable(Factory::NewBaseInfo()->PeriodMonth());
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ") + mdlDAO::QuoteIdentifier(table));
            for (const char* code : {"W1", "W2"})
                testsupport::InsertRow(table, {{"daima", QString::fromLatin1(code)}, {"mingcheng", QStringLiteral("资产")},
                                               {"leibie", "机器设备"}, {"syqk", "使用中"}, {"zjff", "工作量法"},
                                               {"qczjff", "工作量法"}, {"yjgzzl", "100000"}, {"qcsygzl", "100000"},
                                               {"sygzl", "100000"}, {"gzldw", "小时"}, {"rzrq", "2020-01-31"},
                                               {"changerq", "2020-01-31"}, {"kmdm", "660201"}, {"zjhskm", "(无)"}});
        },
        [](QDialog&) {},
        flexGrid,
        [](QDialog&) {}, // each key is stored as it is typed
        {{"月工作量", 2, 3, [] {
              return firstValue(QStringLiteral("SELECT uegzl FROM %1 WHERE daima = 'W2'")
                                    .arg(mdlDAO::QuoteIdentifier(AssetTables::CardTable(Factory::NewBaseInfo()->PeriodMonth()))));
          }}}};
    // Attached equipment of a card without code: each item's name, quantity and amount; 关闭 stores the
    // named items. The second item is told apart by its 规格.
    WindowCase equipment{
        "FA_fssb",
        [] {
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM lsgdzcfssb"));
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gdzcfssb"));
            for (int i = 1; i <= 12; ++i)
                testsupport::InsertRow(QStringLiteral("lsgdzcfssb"), {{"名称", QStringLiteral("N%1").arg(i)}, {"规格", QStringLiteral("R%1").arg(i)},
                                                                     {"数量", "1"}, {"金额", "10.00"}});
        },
        [](QDialog&) {},
        flexGrid,
        [](QDialog& window) { QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton); },
        {{"名称", 2, 1, [] { return firstValue(QStringLiteral("SELECT 名称 FROM gdzcfssb WHERE 规格 = 'R2'")); }},
         {"数量", 2, 4, [] { return firstValue(QStringLiteral("SELECT 数量 FROM gdzcfssb WHERE 规格 = 'R2'")); }},
         {"金额", 2, 5, [] { return firstValue(QStringLiteral("SELECT 金额 FROM gdzcfssb WHERE 规格 = 'R2'")); }}}};

    // Payroll data: the second staff member's bonus and note.
    WindowCase payroll{
        "PAY_sjbd",
        [] { mdlDAO::ExecuteSql(QStringLiteral("UPDATE [zhiyuan] SET [奖金] = 0, [备注] = Null")); },
        [](QDialog& window) {
            window.setProperty("strDataSource",
                               QStringLiteral("SELECT [职员代码], [职员姓名], [基本工资], [奖金], [备注] FROM [zhiyuan] ORDER BY [职员代码];"));
            static_cast<PAY_sjbd&>(window).LoadGrid(); // as the filter window does before it shows the grid
        },
        [](QDialog& window) -> QAbstractItemView* { return static_cast<PAY_sjbd&>(window).gridInput(); },
        [](QDialog&) {}, // each cell is written as it is left
        {{"奖金", 1, 3, [] { return firstValue(QStringLiteral("SELECT [奖金] FROM [zhiyuan] WHERE [职员代码] = '002'")); }},
         {"备注", 1, 4, [] { return firstValue(QStringLiteral("SELECT [备注] FROM [zhiyuan] WHERE [职员代码] = '002'")); }}}};
    // Bad debts by age groups: the days of the open row after two stored groups; Enter in its percentage
    // stores the row.
    WindowCase badDebt{
        "CA_BadDebt",
        [] {
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zhanghzb"));
            const char* groups[][4] = {{"1", "1-30", "30", "5.0000%"}, {"2", "30-60", "60", "10.0000%"}};
            for (const auto& g : groups)
                testsupport::InsertRow(QStringLiteral("zhanghzb"), {{"id", QString::fromLatin1(g[0])}, {"diffent", "C"},
                                                                    {"code", QString::fromLatin1(g[1])}, {"name", QString::fromLatin1(g[2])},
                                                                    {"precent", QString::fromLatin1(g[3])}});
        },
        [](QDialog& window) { static_cast<CA_BadDebt&>(window).chooseMethod(BadDebt::Method::AgeGroups); },
        [](QDialog& window) -> QAbstractItemView* { return static_cast<CA_BadDebt&>(window).groupGrid(); },
        [](QDialog& window) {
            auto& w = static_cast<CA_BadDebt&>(window);
            w.groupGrid()->setCurrentCell(2, 3);
            w.groupGrid()->setFocus();
            testsupport::typeOnFocus(QStringLiteral("0.05"));
            testsupport::keyOnFocus(Qt::Key_Return);
        },
        {{"总天数", 2, 2, [] { return firstValue(QStringLiteral("SELECT name FROM zhanghzb WHERE diffent = 'C' AND id = 3")); }}}};
    // Opening balances: the standard figure of the first account of the sample chart whose row and the
    // row above it take one; each cell is stored as it is left, and the box follows the current cell.
    int openingRow = -1;
    QString openingCode, openingColumn;
    {
        BASE_cssj sheet;
        for (int r = 2; r < sheet.Grid1()->Rows() && openingRow < 0; ++r)
            if (sheet.IsEditable(r, 11) && sheet.IsEditable(r - 1, 11))
                openingRow = r;
        if (openingRow > 0) {
            openingCode = sheet.Grid1()->TextMatrix(openingRow, 0);
            openingColumn = OpeningSheet::FigureColumns(sheet.openingPeriod()).at(11 - 3);
        }
    }
    WindowCase openingBalances{
        "BASE_cssj",
        [] {},
        [](QDialog&) {},
        [](QDialog& window) -> QAbstractItemView* { return static_cast<BASE_cssj&>(window).Grid1(); },
        [](QDialog&) {}, // each cell is stored as it is left
        {{"本位币期初余额", openingRow, 11, [openingCode, openingColumn] {
              return firstValue(QStringLiteral("SELECT %1 FROM qpyeyjlj WHERE Facctid = %2")
                                    .arg(mdlDAO::QuoteIdentifier(openingColumn), mdlDAO::QuoteSql(openingCode)));
          }}}};
    return {openingStock, ageBands, workload, equipment, payroll, badDebt, openingBalances, balanceTransfer(), pageSetup(),
            accountSystemChange(), contractLines(), transferDefinition(), currentAccountUpgrade()};
}

class GridCellEditorsBook : public testsupport::AppFixture {
protected:
    void SetUp() override
    {
        shelltest::OpenSampleBook();
        if (HasFatalFailure())
            return;
        // wage items of a figure and a text
        testsupport::AddPayrollStaff({{QStringLiteral("基本工资"), WageItems::kNumber},
                                    {QStringLiteral("奖金"), WageItems::kNumber},
                                    {QStringLiteral("备注"), WageItems::kText}});
    }
    void TearDown() override { shelltest::CloseSampleBook(); }
};

TEST_F(GridCellEditorsBook, WhatIsTypedIntoACellIsWhatTheGridShowsAndTheBookStores)
{
    const char* arrivalNames[] = {"a click", "an arrow key", "Enter"};
    const char* departureNames[] = {"Down", "Tab", "a click on another cell"};
    QStringList faults;
    scripted = &env.dialogs();
    const QString only = qEnvironmentVariable("CORVANE_GRID_WINDOW"); // one window's rows, when set
    for (const WindowCase& w : windowCases())
        for (const CellKind& cell : w.cells)
            for (const Arrival arrival : {Arrival::Click, Arrival::Arrow, Arrival::Enter})
                for (const Typed& entry : cell.typed)
                    for (const Departure departure : {Departure::Down, Departure::Tab, Departure::ClickElsewhere}) {
                        if (!only.isEmpty() && only != QString::fromLatin1(w.window))
                            continue;
                        const QString& typed = entry.text;
                        const QString expected = entry.expected.isEmpty() ? typed : entry.expected;
                        const QString where = QStringLiteral("%1 %2, %3 after %4, left by %5: ")
                                                  .arg(QString::fromLatin1(w.window), QString::fromUtf8(cell.name), typed,
                                                       QString::fromLatin1(arrivalNames[int(arrival)]),
                                                       QString::fromLatin1(departureNames[int(departure)]));
                        env.dialogs().allowUnexpected(true); // what a window says of the sample book is answered as a user would
                        w.prepare();
                        std::unique_ptr<QDialog> window = w.create ? w.create() : FormRegistry::Create(QString::fromLatin1(w.window));
                        ASSERT_TRUE(window) << w.window;
                        testsupport::showActive(window.get());
                        w.afterOpen(*window);
                        QAbstractItemView* grid = w.grid(*window);
                        ASSERT_TRUE(grid) << w.window;
                        switch (arrival) {
                        case Arrival::Click: clickCell(grid, cell.row, cell.col); break;
                        case Arrival::Arrow:
                            clickCell(grid, cell.row - 1, cell.col);
                            grid->setFocus(); // off a box the click may have opened, as Esc leaves it
                            testsupport::keyOnFocus(Qt::Key_Down);
                            break;
                        case Arrival::Enter:
                            clickCell(grid, cell.row, cell.col);
                            grid->setFocus();
                            testsupport::keyOnFocus(Qt::Key_Return);
                            break;
                        }
                        if (ui::GridCellEditor::currentCell(grid) != grid->model()->index(cell.row, cell.col))
                            faults << where + QStringLiteral("the cell is not current");
                        testsupport::typeOnFocus(typed);
                        if (const QString shots = qEnvironmentVariable("CORVANE_SHOTS"); !shots.isEmpty() && departure == Departure::Down)
                            window->grab().save(QDir(shots).filePath(QStringLiteral("%1-%2-%3-%4.png")
                                                                         .arg(QString::fromLatin1(w.window), QString::number(cell.col),
                                                                              QString::number(int(arrival)), typed)));
                        switch (departure) {
                        case Departure::Down: testsupport::keyOnFocus(Qt::Key_Down); break;
                        case Departure::Tab: testsupport::keyOnFocus(Qt::Key_Tab); break;
                        case Departure::ClickElsewhere: clickCell(grid, cell.row - 1, 0); break;
                        }
                        QApplication::processEvents();
                        if (const std::string stray = strayBox(grid); !stray.empty())
                            faults << where + QString::fromStdString(stray);
                        const QString shown = grid->model()->index(cell.row, cell.col).data().toString();
                        if (const std::string wrong = notTheFigure(shown, expected);
                            entry.refusal.isEmpty() && !wrong.empty() && !notTheFigure(shown, typed).empty())
                            faults << where + QStringLiteral("the grid: ") + QString::fromStdString(wrong);
                        w.save(*window);
                        const QString stored = cell.stored();
                        // A figure refused as the cell is left by a key, or else by the save.
                        const QString said = env.dialogs().texts().join(QStringLiteral("; "));
                        if (!entry.refusal.isEmpty()) {
                            if (!said.contains(entry.refusal))
                                faults << where + QStringLiteral("not refused");
                            if (notTheFigure(stored, typed).empty())
                                faults << where + QStringLiteral("the book holds the refused ") + typed;
                        } else if (const std::string wrong = notTheFigure(stored, expected); !wrong.empty())
                            faults << where + QStringLiteral("the book: ") + QString::fromStdString(wrong) + QStringLiteral(" (said: ") + said
                                          + u')';
                        window->close();
                        window.reset();
                        QApplication::processEvents();
                        env.dialogs().clear();
                    }
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
}

} // namespace gridcelleditors
