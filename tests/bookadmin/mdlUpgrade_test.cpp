// The schema upgrade chain on books of base tables: the whole chain, its rerun, a chain stopped half-way,
// the rights columns, the inventory conversion and the customer and supplier split.
#include "bookadmin/store/mdlUpgrade.h"

#include "bookadmin/store/ModelSchema.h"
#include "bookadmin/SYS_AcctBook_wldw_Split.h"
#include "bookadmin/store/mdlUpgradeSteps.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"
#include "core/mdlDAO.h"
#include "support/BookFixture.h"
#include "support/Keys.h"
#include "support/OtherClient.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <algorithm>

using namespace mdlUpgrade;
using testsupport::InsertRow;

namespace {

using testsupport::kDataDir;

// The source holds Chinese literals in UTF-8. QString::fromLatin1 is kept for plain ASCII names in
// this file and would turn these into wrong characters.
QString str(const char* s)
{
    return QString::fromUtf8(s);
}

QVariant scalar(const QString& sql)
{
    return mdlDAO::GetScalar(sql);
}

// Used for the message of a failed index check, so that the output shows how the engine read the
// table.
QString plan(const QString& query)
{
    return mdlDAO::AcctBook()->queryPlan(query).join(u'\n');
}

// Whether the engine finds the query's rows by an index: SQLite's plan says "SEARCH t USING INDEX i
// (…)", the server's "Index Cond: …" under the index's scan. Reading a whole table in the order of
// an index ("SCAN t USING INDEX", the server's scan of its row-number key with a Filter) is no lookup.
bool readThroughAnIndex(const QString& query)
{
    const QStringList steps = mdlDAO::AcctBook()->queryPlan(query);
    return std::any_of(steps.begin(), steps.end(), [](const QString& step) {
        return (step.contains(QStringLiteral("SEARCH")) && step.contains(QStringLiteral(" INDEX ")))
               || step.trimmed().startsWith(QStringLiteral("Index Cond:"));
    });
}

// The condition is plain SQL without the word WHERE; left empty, all rows of the table are
// counted.
int count(const QString& table, const QString& where = {})
{
    return static_cast<int>(vb::Val(scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table) +
                                          (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where))));
}

// Brings numbers and texts alike to a string, so that several columns can be joined with & in one
// query and compared in a single check.
QString text(const QString& sql)
{
    return vb::CStr(scalar(sql));
}

// Runs SQL on a database other than the open book.
void exec(jet::Database& db, const QString& sql)
{
    db.execute(sql);
}

// In the specification names joined by commas share the type after the last of them, and
// semicolons divide the groups: "F1,F2,F3 TEXT(50); F4 LONG" gives three texts and one number.
void createTable(jet::Database& db, const QString& name, const QString& spec)
{
    db.createTable(name, detail::parseColumns(spec));
}

// The values are joined into the statement as they are, so the row must already hold them as SQL
// literals with their quotes.
void insertRow(jet::Database& db, const QString& table, const detail::Row& row)
{
    exec(db, QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                 .arg(table, detail::bracketList(row.columns), row.values.join(QStringLiteral(", "))));
}

// The model database with only what the steps read from it.
void buildModel(bool withIndustries = true)
{
    const QString path = app::appPath(QStringLiteral("Corvane.MDL"));
    // The function can run a second time in one test to replace the model by another, so an
    // earlier file is removed first.
    QFile::remove(path);
    auto db = mdlDAO::workspace().createDatabase(path);

    // Two rows with different numbers are enough to see that the table is copied with its content;
    // the chain test counts both in kvJxc.
    createTable(*db, QStringLiteral("kvJXC"), QStringLiteral("F1,F2,F3 TEXT(50); F4 LONG"));
    exec(*db, QStringLiteral("INSERT INTO [kvJXC] ([F1], [F2], [F3], [F4]) VALUES ('单据号', 'J01', '采购入库', 7)"));
    exec(*db, QStringLiteral("INSERT INTO [kvJXC] ([F1], [F2], [F3], [F4]) VALUES ('单据号', 'J02', '销售出库', 3)"));

    // The report table of the model is taken from the same base definition as the table of the
    // book, so the columns of the two agree; only RowHeight is added, which the book receives
    // during the upgrade.
    for (const auto& t : ModelSchema::ReadBaseTables(kDataDir)) {
        if (t.name.compare(QStringLiteral("ymsz"), Qt::CaseInsensitive) != 0)
            continue;
        auto fields = t.fields;
        fields.push_back(detail::parseColumns(QStringLiteral("RowHeight SINGLE")).front());
        db->createTable(QStringLiteral("ymsz"), fields);
    }
    // The third name is a decoy. The upgrade may copy the first two rows only, and the chain test
    // finds two of these three names.
    for (const char* name : {"frmreport", "frmshezhichdm", "frmnotcopied"})
        exec(*db, QStringLiteral("INSERT INTO [ymsz] ([name], [tablename], [fontname], [RowHeight]) VALUES ('%1', "
                                 "'模板', '宋体', 0.7)")
                      .arg(QString::fromLatin1(name)));

    // The columns come from the constants of the upgrade steps themselves, so the model follows
    // when a step gains a column.
    createTable(*db, QStringLiteral("qp_va_PageSetup"),
                QString::fromLatin1(detail::kPageSetupColumns) + u';' + QString::fromLatin1(detail::kWidthColumns) +
                    QStringLiteral("; TableLineWidth BYTE =1;") + QString::fromLatin1(detail::kPrinterColumns));
    // The two PZ_ rows and the two ZB_ rows are the ones the chain is to copy. Line width 2 and
    // the printer name mark them as model rows, since the rows the steps write themselves have
    // other values.
    for (const char* type : {"PZ_JZ", "PZ_ZZ", "ZB_WL", "ZB_ZLFX"}) {
        detail::Row row = detail::pageSetupRow(QString::fromLatin1(type), {.widths = {1, 2, 3, 4, 5, 6, 7}});
        row.num(QStringLiteral("TableLineWidth"), 2).text(QStringLiteral("sDeviceName"), QStringLiteral("模板打印机"));
        insertRow(*db, QStringLiteral("qp_va_PageSetup"), row);
    }

    // Both tables hold the same three format codes, but only the second has sMainTitle. After the
    // chain the table of the book must show three rows and that column.
    const QString special = QStringLiteral("AutoID COUNTER; sFormatCode,sVoucherType TEXT(40);"
                                           "iMarginLeft,iMarginRight,iMarginUp,iMarginDown,iTextRowAmount INTEGER; "
                                           "byForeign BYTE");
    createTable(*db, QStringLiteral("va_PageSetup_Special"), special);
    createTable(*db, QStringLiteral("va_PageSetup_Special_bak"), special + QStringLiteral("; sMainTitle TEXT(50)"));
    for (int i = 1; i <= 3; ++i) {
        exec(*db, QStringLiteral("INSERT INTO [va_PageSetup_Special] ([sFormatCode], [sVoucherType], [iTextRowAmount]) "
                                 "VALUES ('格式%1', '记账凭证', %1)")
                      .arg(i));
        exec(*db, QStringLiteral("INSERT INTO [va_PageSetup_Special_bak] ([sFormatCode], [sVoucherType], [sMainTitle]) "
                                 "VALUES ('格式%1', '记账凭证', '记 账 凭 证')")
                      .arg(i));
    }
    createTable(*db, QStringLiteral("ac_PageSetup_Special_bak"), QStringLiteral("AutoID COUNTER; sFormatCode,sBookType TEXT(40)"));
    exec(*db, QStringLiteral("INSERT INTO [ac_PageSetup_Special_bak] ([sFormatCode], [sBookType]) VALUES ('立信-TR201', '总账')"));

    // Leaving the table out is how a test makes step 22 fail while the steps before it find what
    // they need.
    if (withIndustries) {
        createTable(*db, QStringLiteral("TradeType"), QStringLiteral("TradeID INTEGER; TradeName TEXT(50); DispID INTEGER"));
        // DispID runs against TradeID on purpose: the industry with number 2 is displayed first.
        // The chain test can thus tell a copied DispID from one that was just numbered along.
        exec(*db, QStringLiteral("INSERT INTO [TradeType] ([TradeID], [TradeName], [DispID]) VALUES (1, '工业企业', 2)"));
        exec(*db, QStringLiteral("INSERT INTO [TradeType] ([TradeID], [TradeName], [DispID]) VALUES (2, '商品流通企业', 1)"));
    }
    db->close();
}

// A book of base tables as an older release left it, with the few rows the steps read.
void fillBaseBook()
{
    // The tables are made directly on the database object, so mdlDAO is told to read the list of
    // tables again before rows are inserted through it.
    ModelSchema::CreateBaseTables(*mdlDAO::AcctBook(), kDataDir);
    mdlDAO::RefreshTableDefs();
    // The book is marked as started in January 2024. The chain test derives the start of the fixed
    // assets, 2024-1, from this row.
    InsertRow(QStringLiteral("qpls"), {{QStringLiteral("gc"), str("测试单位")},
                                       {QStringLiteral("ij"), QStringLiteral("2024")},
                                       {QStringLiteral("ue"), QStringLiteral("3")},
                                       {QStringLiteral("ztBeginYear"), QStringLiteral("2024")},
                                       {QStringLiteral("ztBeginMonth"), QStringLiteral("1")},
                                       {QStringLiteral("sfqyzt"), -1}});
    // 往来单位 with icon 2 is the category the split divides; the other two are bystanders that must
    // not disturb it.
    for (const auto& [lb, icon] : {std::pair{"往来单位", "2"}, std::pair{"部门", "3"}, std::pair{"职员", "1"}})
        InsertRow(QStringLiteral("leibie"), {{QStringLiteral("lb"), str(lb)}, {QStringLiteral("icon"), str(icon)}});
    // The czrz row is the pattern for several report rows of the upgrade, which take over its font
    // 黑体. The kehu row gets a new title when the split renames the category.
    for (const char* name : {"czrz", "kehu"})
        InsertRow(QStringLiteral("ymsz"), {{QStringLiteral("name"), QString::fromLatin1(name)},
                                           {QStringLiteral("tablename"), str("操作日志")},
                                           {QStringLiteral("fontname"), str("黑体")}});
    // These two customers are also expected as suppliers: the split fills Gys from this table, and
    // the tests count two rows there.
    InsertRow(QStringLiteral("kehu"), {{QStringLiteral("dm"), QStringLiteral("001")}, {QStringLiteral("mc"), str("甲公司")}});
    InsertRow(QStringLiteral("kehu"), {{QStringLiteral("dm"), QStringLiteral("002")}, {QStringLiteral("mc"), str("乙公司")}});
    InsertRow(QStringLiteral("xyyhglk"), {{QStringLiteral("UserName"), str("会计")}, {QStringLiteral("x1"), -1}});
    // The one voucher line shows whether an existing summary survives the widening of its column
    // to 120 characters.
    InsertRow(QStringLiteral("xpzk"), {{QStringLiteral("fexp"), str("旧摘要")}, {QStringLiteral("facctid"), QStringLiteral("1001")}});
    // Every book the product makes holds the totals row, which has no code.
    InsertRow(QStringLiteral("qpyeyjlj"), {{QStringLiteral("kmname"), str("合计")}});
}

// The parent stays empty for a top account. The category can sit in fzhsxm or, for a detail
// account such as 2202-001 in the split test, in kmbj; the split has to follow both.
void addAccount(const QString& code, const QString& name, const QString& parent, const QString& category,
                const QString& kmbj = {})
{
    InsertRow(QStringLiteral("qpyeyjlj"), {{QStringLiteral("Facctid"), code},
                                           {QStringLiteral("kmname"), name},
                                           {QStringLiteral("sjkm"), parent},
                                           {QStringLiteral("fzhsxm"), category},
                                           {QStringLiteral("kmbj"), kmbj}});
}

using UpgradeHelperTest = testsupport::BookFixture;

class UpgradeTest : public testsupport::BookFixture {
protected:
    // The order matters: the base class opens the book that fillBaseBook then writes to, and the
    // model file must be in place before a test starts the chain.
    void SetUp() override
    {
        BookFixture::SetUp();
        buildModel();
        fillBaseBook();
    }
    void TearDown() override
    {
        // The handler is static and the tests register lambdas that refer to their local
        // variables. It is cleared here, since it would otherwise outlive those variables.
        SYS_AcctBook_wldw_Split::SetProgramEnd(nullptr);
        BookFixture::TearDown();
    }

    // The split window answers with the given categories per account code, then "升级" and "是".
    void expectSplit(std::map<QString, QString> choices = {})
    {
        // The map is captured by value because the handler runs only when UpgradeBook opens the
        // window, after this function has returned.
        env.dialogs().expectModal(QStringLiteral("SYS_AcctBook_wldw_Split"), [choices](QDialog& d) {
            auto& form = static_cast<SYS_AcctBook_wldw_Split&>(d);
            // Looks up each account the window offers. An account without an entry makes at()
            // throw, so a test also proves which accounts are not offered; with no accounts the
            // empty default map is enough.
            for (int i = 0; i < static_cast<int>(form.accounts().size()); ++i)
                form.ChooseCategory(i, choices.at(form.accounts()[static_cast<size_t>(i)].code));
            form.Upgrade();
            return form.result();
        });
        // Can be registered after the window, since the question comes up only while the window's
        // handler runs.
        env.dialogs().expectMsgBox(QStringLiteral("真的要进行升级吗"), dialogs::vbYes);
    }

    QStringList backups(const QString& pattern)
    {
        QStringList out;
        // Searches below the backup folder at any depth, as backups lie in folders by book and
        // year. A missing folder gives an empty list.
        QDirIterator it(app::appPath(QStringLiteral("Backup")), {pattern}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next();
        return out;
    }
};

bool hasField(const char* table, const char* field)
{
    return mdlDAO::FieldExists(QString::fromUtf8(table), QString::fromUtf8(field));
}

} // namespace

// ---------------------------------------------------------------- the whole chain

TEST_F(UpgradeTest, BaseBookEndsAtTheCurrentRevisionWithEveryTableAndColumnOfTheSteps)
{
    expectSplit();
    ASSERT_EQ(UpgradeBook(), 0) << LastErrorDescription().toStdString();

    EXPECT_EQ(GetRevision(), 107);
    EXPECT_EQ(text(QStringLiteral("SELECT [Major] & '.' & [Minor] FROM [Version]")), QStringLiteral("5.12"));
    // The names are spelled as the steps or the tests happen to write them, such as jxcGCZB here
    // and jxcgczb below. Lookups of tables and columns must therefore work without regard to case.
    for (const char* table :
         {"Cangkudingyi", "Cunhuodaima", "Cunhuoleibie", "jxcGCZB", "jxcGCZB1", "jxcGCFB", "jxcGCFB1", "jxcKCYEB",
          "jxcKCYEB1", "jxcInitialize", "kvJxc", "jxcKCGCB", "jxcGCB_BAK", "qp_va_PageSetup", "GZ_FYFP", "gdzc0",
          "GDZCInitialize", "DiQu", "AutoBakInfo", "Gys", "hexiao_guanxibiao", "old_xpzk", "yingfu_qcs", "zhanghzb",
          "zhanglingbiao", "xpzk_Next", "TradeType", "va_PageSetup_Special", "ac_PageSetup_Special", "CON_cash",
          "CON_table", "CON_type"})
        EXPECT_TRUE(mdlDAO::TableExists(QString::fromLatin1(table))) << table;
    const std::pair<const char*, const char*> columns[] = {
        {"kehu", "gysje"},          {"kehu", "XSJE"},          {"kehu", "Qcys"},           {"Cunhuodaima", "CHHSXM3"},
        {"jxcGCZB", "LSZD6"},       {"jxcGCFB", "OLDJE"},      {"qpyeyjlj", "Zjm"},        {"qp_va_PageSetup", "ChequeNumberWidth"},
        {"xyyhglk", "x27"},         {"xyyhglk", "x34"},        {"xyyhglk", "x36"},         {"qpls", "slxsws"},
        {"qpls", "djxsws"},         {"qpls", "hlxsws"},        {"qpls", "TradeID"},        {"qpls", "insertSL"},
        {"qpls", "sfqywlgl"},       {"qpls", "wlqyy"},         {"qpyeyjlj", "wlqcs"},      {"zztable", "pUserItem"},
        {"old_xpzk", "sUserItem"},  {"lsxpzk", "pUserItem"},   {"Cunhuodaima", "chzjm"},   {"zzmx", "bwbgongshi"},
        {"zzmx", "hsxml"},          {"qp_va_PageSetup", "TableLineWidth"}, {"ymsz", "RowHeight"},
        {"gdzcmxb", "symj"},        {"gdzc12", "symj"},        {"qp_va_PageSetup", "byColorPrinter"},
        {"va_PageSetup_Special", "sMainTitle"}, {"jxcgczb", "numJzcb"}, {"xpzk", "htcode"}, {"xpzk_next", "IsDealings"},
        {"lsXpzk", "htcode"},       {"old_xpzk", "IsDealings"}, {"TradeType", "DispID"}, {"cunhuodaima", "chlbdykm"},
        {"jxcinitialize", "Edition"}, {"jxcgczb", "Edition"}, {"zhiyuan", "业 务 员"}, {"jxckcgcb", "rkrq"},
        {"jxcinitialize", "zzsxsws"}, {"jxcgcfb", "oldthsl"}};
    for (const auto& [table, field] : columns)
        EXPECT_TRUE(hasField(table, field)) << table << "." << field;

    // Rows the steps write or copy from the model.
    EXPECT_EQ(count(QStringLiteral("kvJxc")), 2);
    // Two and not three: frmnotcopied stands in the model but is not among the rows the upgrade
    // takes over.
    EXPECT_EQ(count(QStringLiteral("ymsz"), QStringLiteral("[name] IN ('frmreport','frmshezhichdm','frmnotcopied')")), 2);
    for (const char* row : {"现金流量表", "GDZC_zjhzb", "GDZC_bdqkmxb", "printht", "gys"})
        EXPECT_EQ(count(QStringLiteral("ymsz"), QStringLiteral("[name]='%1'").arg(str(row))), 1) << row;
    EXPECT_EQ(text(QStringLiteral("SELECT [tablename] FROM [ymsz] WHERE [name]='GDZC_zjhzb'")), str("固定资产折旧汇总表"));
    EXPECT_EQ(text(QStringLiteral("SELECT [fontname] FROM [ymsz] WHERE [name]='printht'")), str("黑体"));
    // Voucher, Account, Jxc; 13 book rows; PZ_… from the model; ZB_HSXMYE/MX; wuq; ZB_WL and ZB_ZLFX from the model.
    EXPECT_EQ(count(QStringLiteral("qp_va_PageSetup")), 3 + 13 + 2 + 2 + 1 + 2);
    // These rows can come only from the model, which the printer name in the next check confirms.
    EXPECT_EQ(count(QStringLiteral("qp_va_PageSetup"), QStringLiteral("Left([cType],3)='PZ_'")), 2);
    EXPECT_EQ(text(QStringLiteral("SELECT [sDeviceName] FROM [qp_va_PageSetup] WHERE [cType]='PZ_JZ'")), str("模板打印机"));
    EXPECT_EQ(count(QStringLiteral("qp_va_PageSetup"), QStringLiteral("[MainTitleFontUnderline]<>0")), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT [sSpecialFormat] FROM [qp_va_PageSetup] WHERE [cType]='ZB_SLMX'")),
              str("立信-TR221"));
    EXPECT_EQ(text(QStringLiteral("SELECT [MainTitleFontName] FROM [qp_va_PageSetup] WHERE [cType]='wuq'")), str("黑体"));
    // A row written by a step itself has line width 1, while the rows of the model were given 2.
    EXPECT_EQ(text(QStringLiteral("SELECT [TableLineWidth] FROM [qp_va_PageSetup] WHERE [cType]='ZB_CGZZ'")),
              QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("va_PageSetup_Special")), 3);
    EXPECT_EQ(count(QStringLiteral("ac_PageSetup_Special")), 1);
    // The model gives DispID 1 to the industry with TradeID 2, so this name proves that the
    // display order was copied.
    EXPECT_EQ(text(QStringLiteral("SELECT [TradeName] FROM [TradeType] WHERE [DispID]=1")), str("商品流通企业"));
    EXPECT_EQ(count(QStringLiteral("TradeType")), 2);
    // One joined text checks four settings at once; a missing or empty value would show up as a
    // gap between the slashes.
    EXPECT_EQ(text(QStringLiteral("SELECT [slxsws] & '/' & [djxsws] & '/' & [hlxsws] & '/' & [TradeID] FROM [qpls]")),
              QStringLiteral("4/2/4/1"));
    // A started book starts its fixed assets with it.
    EXPECT_EQ(text(QStringLiteral("SELECT [BeginYear] & '-' & [BeginUe] FROM [GDZCInitialize] WHERE [SFQYGDZC]<>0")),
              QStringLiteral("2024-1"));
    // Summaries keep their text and take 120 characters.
    EXPECT_EQ(text(QStringLiteral("SELECT [fexp] FROM [xpzk] WHERE [facctid]='1001'")), str("旧摘要"));
    // Exactly as long as the widened column allows. The UPDATE needs no condition because the book
    // holds a single voucher line at this point.
    const QString longText(120, QChar(u'摘'));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [xpzk] SET [fexp]=") + mdlDAO::QuoteSql(longText));
    EXPECT_EQ(text(QStringLiteral("SELECT [fexp] FROM [xpzk]")), longText);
    // A date far in the past makes a freshly upgraded book count as long without an automatic
    // backup.
    EXPECT_EQ(text(QStringLiteral("SELECT [LastBakDate] FROM [AutoBakInfo]")), QStringLiteral("2000-01-01"));
    EXPECT_EQ(count(QStringLiteral("Gys")), 2);
    // One backup is made for the whole chain, under the kind of the split.
    EXPECT_EQ(backups(QStringLiteral("*分拆往来单位.qpl")).size(), 1);
    // The lookups of the hot paths use their indexes.
    for (const char* query : {"SELECT * FROM [qpyeyjlj] WHERE [sjkm]='1001'",
                              "SELECT * FROM [xpzk] WHERE [ue]='3' AND [Fgroup]='记' AND [Fnum]='1'",
                              "SELECT * FROM [xpzk] WHERE [fperiod]='3'",
                              "SELECT * FROM [jxcgczb] WHERE [djlx]='J02' AND [dh]='CG1'",
                              "SELECT * FROM [jxcgczb] WHERE [djlx]='J02' AND [id]=3",
                              "SELECT * FROM [jxcgczb] WHERE [ydh]='CG1'",
                              "SELECT * FROM [jxcgcfb] WHERE [djlx]='J02' AND [dh]='CG1'",
                              "SELECT * FROM [jxcgcfb] WHERE [yddh]='CG1'",
                              "SELECT * FROM [jxcgcfb] WHERE [hwdm]='A' AND [pc]='1'"})
        EXPECT_TRUE(readThroughAnIndex(str(query))) << query << "\n" << plan(str(query)).toStdString();

    // Contract execution: only contracts of a known category; sums without lines count as 0.
    InsertRow(QStringLiteral("CON_type"), {{QStringLiteral("ty_name"), str("销售合同")}, {QStringLiteral("type"), 0}});
    // Total and final are both 1000, so the sums below do not show which of the two the view
    // reckons with.
    InsertRow(QStringLiteral("CON_table"), {{QStringLiteral("typename"), str("销售合同")},
                                            {QStringLiteral("code"), QStringLiteral("HT1")},
                                            {QStringLiteral("Total"), QStringLiteral("1000")},
                                            {QStringLiteral("final"), QStringLiteral("1000")},
                                            {QStringLiteral("Deposit"), QStringLiteral("100")}});
    // This contract has no matching row in CON_type and must never appear in the view.
    InsertRow(QStringLiteral("CON_table"), {{QStringLiteral("typename"), str("无此类别")},
                                            {QStringLiteral("code"), QStringLiteral("HT2")},
                                            {QStringLiteral("Total"), QStringLiteral("5")}});
    // With neither voucher nor cash lines the first sum is 0 and the second is the deposit of 100
    // alone. That leaves 1000 - 0 = 1000 and 1000 - 100 = 900.
    EXPECT_EQ(text(QStringLiteral("SELECT [kpje] & '/' & [skje] & '/' & [wkpje] & '/' & [htye] FROM [CON_Execution]")),
              QStringLiteral("0/100/1000/900"));
    InsertRow(QStringLiteral("xpzk"), {{QStringLiteral("htcode"), QStringLiteral("HT1")}, {QStringLiteral("fdebit"), QStringLiteral("300")}});
    InsertRow(QStringLiteral("CON_cash"), {{QStringLiteral("htcode"), QStringLiteral("HT1")}, {QStringLiteral("fcredit"), QStringLiteral("50")}});
    // Still one row: the new lines are added up per contract and do not multiply it, and HT2 stays
    // out.
    EXPECT_EQ(count(QStringLiteral("CON_Execution")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT [kpje] & '/' & [skje] & '/' & [wkpje] & '/' & [htye] FROM [CON_Execution]")),
              QStringLiteral("300/150/700/850"));
}

// Each row: a column a step adds or creates, and the default the step declares ("<none>" for none).
TEST_F(UpgradeTest, ColumnsOfEveryStepCarryTheirDeclaredDefaults)
{
    expectSplit();
    ASSERT_EQ(UpgradeBook(), 0) << LastErrorDescription().toStdString();
    const struct {
        const char* table;
        const char* column;
        const char* expected;
    } cases[] = {
        {"Cunhuoleibie", "CHHSXML", ""},   {"Kehu", "XSJE", ""},              {"qpyeyjlj", "Zjm", ""},
        {"GZ_FYFP", "sType", ""},          {"gdzc0", "yjsynx", "0"},          {"gdzc0", "sybm", "<none>"},
        {"Zztable", "pUserItem", ""},      {"xpzk", "sUserItem", ""},         {"lsxpzk", "pUserItem", ""},
        {"xpzk_Next", "fsettlecode", ""},  {"xpzk_Next", "pUserItem", ""},    {"xpzk_Next", "sUserItem", ""},
        {"xpzk_Next", "fsettleno", "<none>"}, {"zzmx", "bwbgongshi", ""},     {"zzmx", "hsxml", ""},
        {"gdzcmxb", "symj", "0"},          {"qpls", "insertSL", "0"},         {"xpzk", "fexp", "<none>"},
        {"xpzk", "htcode", ""},            {"xpzk", "IsDealings", "0"},       {"xpzk_next", "htcode", ""},
        {"lsXpzk", "htcode", ""},          {"old_xpzk", "htcode", ""},        {"TradeType", "DispID", "99"},
        {"qp_va_PageSetup", "sDeviceName", ""},
        {"jxcGCZB", "DHRQ", ""},           {"jxcGCZB", "JKHJ", "0"},          {"Cangkudingyi", "CKDZ", ""},
    };
    for (const auto& c : cases) {
        const jet::Field f = mdlDAO::GetField(QString::fromUtf8(c.table), QString::fromUtf8(c.column));
        const QString actual = f.defaultValue.isValid() ? vb::CStr(f.defaultValue) : QStringLiteral("<none>");
        EXPECT_EQ(actual, QString::fromUtf8(c.expected)) << c.table << "." << c.column;
    }
    // a voucher line written without the contract columns holds the empty text, not Null
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [xpzk_Next] ([fexp]) VALUES ('x')"));
    EXPECT_EQ(count(QStringLiteral("xpzk_Next"), QStringLiteral("[htcode]='' AND [pUserItem]='' AND [fsettlecode]=''")), 1);
}

TEST_F(UpgradeTest, SecondOpeningRunsOnlyTheCleanUp)
{
    expectSplit();
    ASSERT_EQ(UpgradeBook(), 0) << LastErrorDescription().toStdString();
    // Two carry-over documents on either side of the start of 2024, the year of the book. The
    // clean-up has to remove the first and keep the second.
    for (const char* date : {"2023-12-31", "2024-1-31"})
        InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("DH"), QStringLiteral("JZ")},
                                              {QStringLiteral("DJLX"), str("结转存货成本")},
                                              {QStringLiteral("FSRQ"), QString::fromLatin1(date)}});
    // Just as old as the removed document but of another type: the clean-up must go by type as
    // well as by date.
    InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("DH"), QStringLiteral("R1")},
                                          {QStringLiteral("DJLX"), QStringLiteral("J01")},
                                          {QStringLiteral("FSRQ"), QStringLiteral("2023-5-1")}});
    mdlDAO::DropTable(QStringLiteral("GZ_FYFP")); // a step that ran again would bring it back

    // No split window is registered this time, as a book at the current revision must not ask
    // again.
    ASSERT_EQ(UpgradeBook(), 0) << LastErrorDescription().toStdString();
    EXPECT_FALSE(mdlDAO::TableExists(QStringLiteral("GZ_FYFP")));
    EXPECT_EQ(count(QStringLiteral("jxcgczb"), QStringLiteral("[DJLX]='结转存货成本'")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT [FSRQ] FROM [jxcgczb] WHERE [DJLX]='结转存货成本'")), QStringLiteral("2024-1-31"));
    EXPECT_EQ(count(QStringLiteral("jxcgczb"), QStringLiteral("[DJLX]='J01'")), 1);
}

TEST_F(UpgradeTest, VersionTableWithoutARowFailsTheOpening)
{
    // Makes a proper version table first and then empties it, so that the failure comes from the
    // missing row and not from a missing table.
    CreateVersionTable();
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [Version]"));
    // The empty table must not be read as revision 0, which would start the chain; the opening
    // gives up with the engine's number.
    EXPECT_EQ(UpgradeBook(), 3021);
}

TEST_F(UpgradeTest, ChainRunAgainFromRevisionZeroChangesNothingTwice)
{
    expectSplit();
    ASSERT_EQ(UpgradeBook(), 0) << LastErrorDescription().toStdString();
    // The counts are taken after the first complete run. A step that inserted its rows or columns
    // again would raise them.
    const int pageRows = count(QStringLiteral("qp_va_PageSetup"));
    const int reportRows = count(QStringLiteral("ymsz"));
    const int fieldsOfCategories = static_cast<int>(mdlDAO::GetFields(QStringLiteral("Cunhuoleibie")).size());
    // One below the current 107, so the book no longer counts as up to date and the upgrade sets
    // to work on tables that are already converted.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [Version] SET [Revision]=106"));

    ASSERT_EQ(UpgradeBook(), 0) << LastErrorDescription().toStdString(); // no split window: it is done
    EXPECT_EQ(GetRevision(), 107);
    EXPECT_EQ(count(QStringLiteral("qp_va_PageSetup")), pageRows);
    EXPECT_EQ(count(QStringLiteral("ymsz")), reportRows);
    // The supplier category is written by the split. A second one here would mean that the split
    // had been applied twice.
    EXPECT_EQ(count(QStringLiteral("leibie"), QStringLiteral("[icon]='6'")), 1);
    EXPECT_EQ(static_cast<int>(mdlDAO::GetFields(QStringLiteral("Cunhuoleibie")).size()), fieldsOfCategories);
}

// A book already at the current revision still gets a lookup index added since, when it is opened:
// a batch's lines, and an item's layers of one month (read item after item by the stock reports).
TEST_F(UpgradeTest, ABookAtTheCurrentRevisionGetsAMissingLookupIndexBack)
{
    expectSplit();
    ASSERT_EQ(UpgradeBook(), 0) << LastErrorDescription().toStdString();
    const struct {
        const char* index;
        const char* table;
        const char* query;
    } lookups[] = {
        {"jxcgcfb_hwdm_pc", "jxcgcfb", "SELECT * FROM [jxcgcfb] WHERE [hwdm]='A' AND [pc]='1'"},
        {"jxckcgcb_chdm_fsrq", "jxckcgcb", "SELECT Sum(Val([sl])) FROM [jxckcgcb] WHERE [chdm]='A' AND [fsrq]='13' GROUP BY [chdm]"},
    };
    for (const auto& lookup : lookups) {
        SCOPED_TRACE(lookup.index);
        const QString query = QString::fromUtf8(lookup.query);
        // Takes one index away while the revision stays at 107, as in a book upgraded before the
        // index existed.
        mdlDAO::ExecuteSql(QStringLiteral("DROP INDEX [%1] ON [%2]").arg(QString::fromUtf8(lookup.index), QString::fromUtf8(lookup.table)));
        // Guards the check below: if another index served the query already, finding an index
        // afterwards would prove nothing.
        ASSERT_FALSE(readThroughAnIndex(query)) << plan(query).toStdString();

        // The revision is current, so the index can only come back from work that is done at each
        // opening and not from a step of the chain.
        ASSERT_EQ(UpgradeBook(), 0) << LastErrorDescription().toStdString();
        EXPECT_EQ(GetRevision(), 107);
        EXPECT_TRUE(readThroughAnIndex(query)) << plan(query).toStdString();
    }
}

// A book at the current revision made before the year change kept what returns took gets the column
// at its next opening, its lines reading as nothing returned.
TEST_F(UpgradeTest, ABookAtTheCurrentRevisionGetsTheColumnOfEarlierReturns)
{
    expectSplit();
    ASSERT_EQ(UpgradeBook(), 0) << LastErrorDescription().toStdString();
    // Removing the column from an upgraded book gives the state of a book that reached revision
    // 107 without it.
    mdlDAO::DropField(QStringLiteral("jxcgcfb"), QStringLiteral("oldthsl"));
    // The line is inserted while the column is missing, so its later value can come only from
    // adding the column.
    InsertRow(QStringLiteral("jxcgcfb"), {{QStringLiteral("DJLX"), QStringLiteral("J02")}, {QStringLiteral("DH"), QStringLiteral("CG1")}});
    ASSERT_FALSE(hasField("jxcgcfb", "oldthsl"));

    ASSERT_EQ(UpgradeBook(), 0) << LastErrorDescription().toStdString();
    EXPECT_EQ(GetRevision(), 107);
    EXPECT_TRUE(hasField("jxcgcfb", "oldthsl"));
    // "0" and not Null, so sums and differences over old lines need no special case.
    EXPECT_EQ(text(QStringLiteral("SELECT [oldthsl] FROM [jxcgcfb] WHERE [DH]='CG1'")), QStringLiteral("0"));
}

// The print buffer of a book made with 50-character texts is made again wide; a long name then fits.
TEST_F(UpgradeTest, ANarrowPrintBufferIsMadeWideWhenTheBookIsOpened)
{
    expectSplit();
    ASSERT_EQ(UpgradeBook(), 0) << LastErrorDescription().toStdString();
    // The expected columns are read from the table the chain has just made. The test therefore
    // needs no change when the print buffer gains a column.
    const QStringList wideColumns = [] {
        QStringList names;
        for (const jet::Field& f : mdlDAO::GetFields(QStringLiteral("jxcGCB_BAK")))
            names << f.name;
        return names;
    }();
    mdlDAO::ExecuteSql(QStringLiteral("DROP TABLE [jxcGCB_BAK]"));
    // Two narrow columns are enough to show the table as old; its remaining columns are missing
    // too, so widening these two would not do.
    mdlDAO::ExecuteSql(QStringLiteral("CREATE TABLE [jxcGCB_BAK] ([HWMC] TEXT(50), [KHMC] TEXT(50))"));

    ASSERT_EQ(UpgradeBook(), 0) << LastErrorDescription().toStdString();
    QStringList names;
    for (const jet::Field& f : mdlDAO::GetFields(QStringLiteral("jxcGCB_BAK"))) {
        names << f.name;
        // The size is checked for text columns only, since it means something else for numbers.
        if (f.type == jet::dbText) {
            EXPECT_EQ(f.size, 255) << f.name.toStdString();
        }
    }
    // Compares names and order with the table of a new upgrade, which shows that the buffer was
    // made anew as a whole.
    EXPECT_EQ(names, wideColumns);
    // 120 characters are too long for the old 50 and fit well into 255.
    const QString longName(120, QChar(u'货'));
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [jxcGCB_BAK] ([HWMC]) VALUES (%1)").arg(mdlDAO::QuoteSql(longName)));
    EXPECT_EQ(text(QStringLiteral("SELECT [HWMC] FROM [jxcGCB_BAK]")), longName);
}

// An older program stored the module's voucher dates unpadded ("2026-1-15"), which the ledgers'
// date filters then passed over; opening the book rewrites every such date in the engine's one form
// and leaves a text that is no date as it stands. The book is marked as done, and the openings after
// it scan no column again: every write since has gone through the engine.
TEST_F(UpgradeTest, DatesStoredInAnotherFormAreRewrittenOnceWhenTheBookIsOpened)
{
    CORVANE_SKIP_ON_SERVER("dates written past the engine, as an older program left them in a file");
    expectSplit();
    ASSERT_EQ(UpgradeBook(), 0) << LastErrorDescription().toStdString();
    // The chain itself leaves the mark, so a newly upgraded book is not scanned at its next
    // opening.
    EXPECT_TRUE(StoredDatesNormalised());
    // the book as a program before the mark left it
    mdlDAO::DropField(QStringLiteral("Version"), kDatesNormalisedMark);
    ASSERT_FALSE(StoredDatesNormalised());
    // Covers a short month, a date that only lacks its time, short parts with a time, a text that
    // is already right, and two texts that are no date. A date without a time is completed with
    // midnight, and the last two stay as they are.
    const struct {
        const char* older;
        const char* opened;
    } cases[] = {
        {"2026-1-15", "2026-01-15 00:00:00"},
        {"2026-01-15", "2026-01-15 00:00:00"},
        {"2026-1-5 8:05:03", "2026-01-05 08:05:03"},
        {"2026-01-31 23:59:59", "2026-01-31 23:59:59"},
        {"", ""},
        {"其他", "其他"},
    };
    const int rows = int(std::size(cases));
    // The rows are first written through the engine with a valid date and changed afterwards.
    // Written through the engine, the unpadded text would already be stored in the normal form.
    for (int k = 0; k < rows; ++k)
        InsertRow(QStringLiteral("xpzk"), {{QStringLiteral("Fnum"), QString::number(k + 1)}, {QStringLiteral("Fdate"), QStringLiteral("2026-01-01")}});
    for (int k = 0; k < rows; ++k)
        testsupport::WritePastTheEngine(QStringLiteral("UPDATE xpzk SET fdate = '%1' WHERE Fnum = '%2'")
                                            .arg(QString::fromUtf8(cases[k].older), QString::number(k + 1)));
    // Joining with '' gives the stored text instead of a date value. The check makes sure the old
    // form is really in the file before the upgrade is asked to change it.
    ASSERT_EQ(text(QStringLiteral("SELECT [fdate] & '' FROM [xpzk] WHERE [Fnum]='1'")), QStringLiteral("2026-1-15"));

    ASSERT_EQ(UpgradeBook(), 0) << LastErrorDescription().toStdString();
    for (int k = 0; k < rows; ++k)
        EXPECT_EQ(text(QStringLiteral("SELECT [fdate] & '' FROM [xpzk] WHERE [Fnum]='%1'").arg(k + 1)), QString::fromUtf8(cases[k].opened))
            << cases[k].older;
    EXPECT_TRUE(StoredDatesNormalised());

    // Plants an unpadded date after the mark is set. It has to survive the next opening, because
    // that is the only visible sign that the columns were not read again.
    testsupport::WritePastTheEngine(QStringLiteral("UPDATE xpzk SET fdate = '2026-2-3' WHERE Fnum = '1'"));
    ASSERT_EQ(UpgradeBook(), 0) << LastErrorDescription().toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT [fdate] & '' FROM [xpzk] WHERE [Fnum]='1'")), QStringLiteral("2026-2-3"))
        << "a marked book's dates are not scanned again";
}

TEST_F(UpgradeTest, ChainFailingHalfWayKeepsTheRevisionAndARerunFinishesIt)
{
    // Replaces the complete model made by SetUp, so all steps before the copy of the industries
    // still find their data.
    buildModel(false); // no industries: step 22 cannot copy them
    expectSplit();
    const int result = UpgradeBook();
    EXPECT_EQ(result, 3078) << LastErrorDescription().toStdString();
    // The revision is written only when the whole chain is through. Although many steps are
    // already saved, the book counts as not upgraded and the next opening starts the chain again.
    EXPECT_EQ(GetRevision(), 0);
    EXPECT_TRUE(hasField("qp_va_PageSetup", "TableLineWidth")); // step 21 and before are kept
    EXPECT_TRUE(hasField("kehu", "Qcys"));
    // Step 22 had work of its own besides the copy of the industries. None of it may remain, or
    // the rerun would start from a half-done step.
    EXPECT_FALSE(hasField("gdzcmxb", "symj")); // step 22 rolled back as a whole
    EXPECT_FALSE(hasField("qpls", "TradeID"));
    EXPECT_FALSE(mdlDAO::TableExists(QStringLiteral("TradeType")));

    // The next opening finds the model complete (a book holds the model attached while it is open).
    mdlDAO::CloseAccountBook();
    buildModel(true);
    mdlDAO::OpenAccountBook(bookPath);
    // No second split window is registered. The split was finished in the first run, so the rerun
    // has to recognise that and pass over it.
    ASSERT_EQ(UpgradeBook(), 0) << LastErrorDescription().toStdString();
    EXPECT_EQ(GetRevision(), 107);
    EXPECT_EQ(count(QStringLiteral("TradeType")), 2);
    EXPECT_EQ(count(QStringLiteral("Gys")), 2); // the split did not run twice
}

// The steps before the split commit together: a failure among them keeps those before it in the file.
TEST_F(UpgradeTest, ChainFailingBeforeTheSplitKeepsTheStepsBeforeItOnDisk)
{
    // A page setup table without the columns step 5 writes: step 4 finds it there, step 5 fails.
    if (mdlDAO::TableExists(QStringLiteral("qp_va_PageSetup")))
        mdlDAO::DropTable(QStringLiteral("qp_va_PageSetup"));
    detail::createTable(QStringLiteral("qp_va_PageSetup"), QStringLiteral("Spare TEXT(10)"));
    // No split window is registered, because the chain has to fail before it gets that far.
    EXPECT_NE(UpgradeBook(), 0);

    // Closing and opening again makes the checks read what has reached the file, not what an open
    // connection still holds.
    mdlDAO::CloseAccountBook();
    mdlDAO::OpenAccountBook(bookPath);
    EXPECT_EQ(GetRevision(), 0);
    EXPECT_TRUE(mdlDAO::TableExists(QStringLiteral("Cangkudingyi"))); // step 1
    EXPECT_TRUE(mdlDAO::TableExists(QStringLiteral("jxcKCGCB")));     // step 2
    EXPECT_TRUE(hasField("qpyeyjlj", "Zjm"));                         // step 3
    EXPECT_FALSE(hasField("qp_va_PageSetup", "AbstractWidth"));       // step 5 rolled back as a whole
    EXPECT_FALSE(mdlDAO::TableExists(QStringLiteral("GZ_FYFP")));     // step 6 never ran
}

TEST_F(UpgradeTest, MissingModelFailsTheChainWithTheEngineError)
{
    QFile::remove(app::appPath(QStringLiteral("Corvane.MDL")));
    // The first step's table is missing too, so a chain without its model stops before it changes
    // the book.
    EXPECT_EQ(UpgradeBook(), 3024);
    EXPECT_EQ(GetRevision(), 0);
    EXPECT_FALSE(mdlDAO::TableExists(QStringLiteral("Cangkudingyi")));
}

// The model database itself is made this way: base tables without any row, no window, no backup.
TEST_F(UpgradeHelperTest, BareBaseTablesUpgradeUnattendedToTheCurrentRevision)
{
    // The path is passed on as modelPath, so the source is named outright in this run instead of
    // being left to the options' default.
    const QString source = app::appPath(QStringLiteral("Corvane.MDL"));
    buildModel();
    // Unlike the book of UpgradeTest there are no rows at all: no settings, no categories and not
    // even the totals row. The steps must cope with tables that are empty.
    ModelSchema::CreateBaseTables(*mdlDAO::AcctBook(), kDataDir);
    UpgradeOptions options;
    options.unattended = true;
    options.modelPath = source;
    ASSERT_EQ(UpgradeBook(options), 0) << LastErrorDescription().toStdString();
    EXPECT_EQ(GetRevision(), 107);
    // The supplier category is added even though there was no category to split.
    EXPECT_EQ(count(QStringLiteral("leibie"), QStringLiteral("[lb]='供应商' AND [icon]='6'")), 1);
    // The start of the fixed assets is copied from a started book; without a settings row there is
    // nothing to enter.
    EXPECT_EQ(count(QStringLiteral("GDZCInitialize")), 0);
    EXPECT_EQ(count(QStringLiteral("AutoBakInfo")), 1);
    // An unattended run makes no backup, so the folder must not even exist.
    EXPECT_FALSE(QDir(app::appPath(QStringLiteral("Backup"))).exists());
}

// ---------------------------------------------------------------- rights columns

TEST_F(UpgradeHelperTest, RightsColumnsAreAddedEachWhenMissing)
{
    struct Case {
        QStringList present;
        QString name;
    };
    // The three cases are a table without any of the columns, one that has the first five, and one
    // that has a single column from the middle. The last shows that each column is tested by
    // itself and not as a block.
    const std::vector<Case> cases = {
        {{}, QStringLiteral("none")},
        {{QStringLiteral("x27"), QStringLiteral("x28"), QStringLiteral("x29"), QStringLiteral("x30"), QStringLiteral("x31")},
         QStringLiteral("x27-x31")},
        {{QStringLiteral("x32")}, QStringLiteral("x32 only")},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case needs a fresh xyyhglk table, so the book of the round before is closed and a
        // new file with its own number is opened.
        mdlDAO::CloseAccountBook();
        testsupport::OpenEmptyBookFile(testsupport::CreateEmptyBookFile(QStringLiteral("rights%1.qpl").arg(++n)));
        QStringList columns{QStringLiteral("UserName TEXT(50)")};
        for (const QString& p : c.present)
            columns << p + QStringLiteral(" BIT NOT NULL DEFAULT 0");
        testsupport::CreateTable(QStringLiteral("xyyhglk"), columns);
        // The columns already present are set to -1, so that a column dropped and made again would
        // be noticed by its lost value.
        QVariantMap row{{QStringLiteral("UserName"), str("会计")}};
        for (const QString& p : c.present)
            row.insert(p, -1);
        InsertRow(QStringLiteral("xyyhglk"), row);

        ASSERT_EQ(AddRightsColumns(), 0) << c.name.toStdString();
        for (int i = 27; i <= 34; ++i) {
            const QString col = QStringLiteral("x%1").arg(i);
            ASSERT_TRUE(mdlDAO::FieldExists(QStringLiteral("xyyhglk"), col)) << c.name.toStdString() << " " << i;
            // A right the user already had stays -1, and an added one begins at 0, which means not
            // granted.
            const double expected = c.present.contains(col) ? -1 : 0;
            EXPECT_EQ(vb::Val(scalar(QStringLiteral("SELECT [%1] FROM [xyyhglk]").arg(col))), expected)
                << c.name.toStdString() << " " << i;
        }
        // With all columns there, another call must find nothing to do and still succeed.
        EXPECT_EQ(AddRightsColumns(), 0);
    }
}

// ---------------------------------------------------------------- inventory conversion

class InventoryUpgradeTest : public UpgradeTest {
protected:
    void SetUp() override
    {
        // The ledger conversion is left to the single tests, which first add their settings and
        // documents. Only the tables it reads are made here.
        UpgradeTest::SetUp();
        ASSERT_EQ(UpgradeInventoryTables(), 0) << LastErrorDescription().toStdString();
        // Both categories name "0" as their parent. The conversion must clear that entry for 01
        // and keep it for 0101, which the first test below checks.
        InsertRow(QStringLiteral("cunhuoleibie"), {{QStringLiteral("CHLBDM"), QStringLiteral("01")},
                                                   {QStringLiteral("CHLBMC"), str("原材料")},
                                                   {QStringLiteral("CHLBSJBM"), QStringLiteral("0")},
                                                   {QStringLiteral("CHLBDYKM"), QStringLiteral("1403")}});
        InsertRow(QStringLiteral("cunhuoleibie"), {{QStringLiteral("CHLBDM"), QStringLiteral("0101")},
                                                   {QStringLiteral("CHLBMC"), str("钢材")},
                                                   {QStringLiteral("CHLBSJBM"), QStringLiteral("0")},
                                                   {QStringLiteral("CHLBDYKM"), QStringLiteral("1403")}});
        // The first line is 10 at 2.5, making 25. The second is all zeros and shows that a line
        // without stock is converted as well and not skipped.
        addOpeningLine(QStringLiteral("001"), QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("2.5"),
                       QStringLiteral("25"));
        addOpeningLine(QStringLiteral("002"), QStringLiteral("A"), QStringLiteral("0"), QStringLiteral("0"),
                       QStringLiteral("0"));
    }

    // Adds a document head together with the line. Two calls for one warehouse give two heads with
    // the same number, and the conversion may still produce only one layer for each line.
    void addOpeningLine(const QString& item, const QString& warehouse, const QString& sl, const QString& dj,
                        const QString& je)
    {
        InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("DH"), warehouse},
                                              {QStringLiteral("DJLX"), QStringLiteral("J00")},
                                              {QStringLiteral("FSRQ"), QStringLiteral("2024-1-1")}});
        InsertRow(QStringLiteral("jxcgcfb"), {{QStringLiteral("DH"), warehouse},
                                              {QStringLiteral("DJLX"), QStringLiteral("J00")},
                                              {QStringLiteral("HWDM"), item},
                                              {QStringLiteral("SL"), sl},
                                              {QStringLiteral("DJ"), dj},
                                              {QStringLiteral("JE"), je},
                                              {QStringLiteral("PC"), 5}});
    }

    // Started is stored as -1, the true value of the old format. A module not yet started passes
    // an empty year and month.
    void settings(bool started, const QString& beginYear, const QString& beginUe)
    {
        InsertRow(QStringLiteral("jxcinitialize"), {{QStringLiteral("SFQYJXC"), started ? -1 : 0},
                                                    {QStringLiteral("BEGINYEAR"), beginYear},
                                                    {QStringLiteral("BEGINUE"), beginUe},
                                                    {QStringLiteral("BM1"), QStringLiteral("2")},
                                                    {QStringLiteral("CHDJXSWS"), QStringLiteral("2")}});
    }

    // Writes each layer as month, item and the three figures joined by colons. The figures are
    // compared as stored text, so 15 and 15.00 would differ; Val puts month 13 after 2.
    QStringList layers()
    {
        QStringList out;
        auto rs = mdlDAO::OpenRecordset(
            QStringLiteral("SELECT [fsrq], [chdm], [sl], [dj], [je] FROM [jxckcgcb] ORDER BY Val([fsrq]), [chdm]"));
        for (; !rs->eof(); rs->moveNext())
            out << QStringLiteral("%1:%2:%3:%4:%5")
                       .arg(vb::CStr(rs->field(0)), vb::CStr(rs->field(1)), vb::CStr(rs->field(2)),
                            vb::CStr(rs->field(3)), vb::CStr(rs->field(4)));
        return out;
    }
};

TEST_F(InventoryUpgradeTest, ModuleNotStartedTurnsOpeningDocumentsIntoLayersOfTheYearOpening)
{
    // Without a start month there are no closed months to follow, so the opening documents go to
    // 13, the number that stands for the opening of the year.
    settings(false, {}, {});
    ASSERT_EQ(UpgradeInventoryLedger(), 0) << LastErrorDescription().toStdString();
    EXPECT_EQ(layers(), (QStringList{QStringLiteral("13:001:10:2.5:25"), QStringLiteral("13:002:0:0:0")}));
    // The opening documents are used up by the conversion: heads and lines both have to go, or the
    // stock would be counted from them a second time.
    EXPECT_EQ(count(QStringLiteral("jxcgczb"), QStringLiteral("[DJLX]='J00'")), 0);
    EXPECT_EQ(count(QStringLiteral("jxcgcfb"), QStringLiteral("[DJLX]='J00'")), 0);
    // The parent "0" was the old way to say "none" for this top category, which is now empty; 0101
    // is left as it was.
    EXPECT_EQ(text(QStringLiteral("SELECT [CHLBSJBM] FROM [cunhuoleibie] WHERE [CHLBDM]='01'")), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT [CHLBSJBM] FROM [cunhuoleibie] WHERE [CHLBDM]='0101'")), QStringLiteral("0"));
}

TEST_F(InventoryUpgradeTest, ModuleStartedThisYearCarriesLayersThroughTheClosedMonths)
{
    // The module starts in April, in the year of the book, and months 4 and 5 are closed. Layers
    // are therefore needed from month 3 up to month 6.
    settings(true, QStringLiteral("2024"), QStringLiteral("4"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz4]=-1, [sfjz5]=-1"));
    // Item 003 has the costing method F03, and its stock stands in the balance table jxckcyeb and
    // not in opening documents. The conversion must take its layers from there.
    InsertRow(QStringLiteral("cunhuodaima"), {{QStringLiteral("CHDM"), QStringLiteral("003")},
                                              {QStringLiteral("CHMC"), str("批次件")},
                                              {QStringLiteral("CHLB"), QStringLiteral("01")},
                                              {QStringLiteral("CHLBMC"), str("原材料")},
                                              {QStringLiteral("CHJLDW"), str("件")},
                                              {QStringLiteral("CHJJFS"), QStringLiteral("F03")}});
    InsertRow(QStringLiteral("jxckcyeb"), {{QStringLiteral("CHDM"), QStringLiteral("003")},
                                           {QStringLiteral("CKDM"), QStringLiteral("A")},
                                           {QStringLiteral("JS"), QStringLiteral("3")},
                                           {QStringLiteral("JZ"), QStringLiteral("10")}});
    // A balance with an amount but no quantity. No price can be worked out by division here, so
    // the layer gets price 0 and keeps its amount of 5.
    InsertRow(QStringLiteral("jxckcyeb"), {{QStringLiteral("CHDM"), QStringLiteral("003")},
                                           {QStringLiteral("CKDM"), QStringLiteral("B")},
                                           {QStringLiteral("JS"), QStringLiteral("0")},
                                           {QStringLiteral("JZ"), QStringLiteral("5")}});
    ASSERT_EQ(UpgradeInventoryLedger(), 0) << LastErrorDescription().toStdString();

    QStringList expected;
    // month 3 seeds the start month; 4 holds the opening; closed 4 and 5 carry into 5 and 6
    for (const char* m : {"3", "4", "5", "6"}) {
        const QString month = QString::fromLatin1(m);
        // 10 divided by 3 is held as 3.33, while the amount stays at 10 and is not worked out
        // again from the rounded price. The four months with four layers each give sixteen
        // entries.
        expected << month + QStringLiteral(":001:10:2.5:25") << month + QStringLiteral(":002:0:0:0")
                 << month + QStringLiteral(":003:3:3.33:10") << month + QStringLiteral(":003:0:0:5");
    }
    // The two layers of item 003 have the same month and code, so the query does not fix their
    // order. Sorting both lists takes that out of the comparison.
    QStringList got = layers();
    got.sort();
    expected.sort();
    EXPECT_EQ(got, expected);
}

TEST_F(InventoryUpgradeTest, PostedMonthsAreCostedAgainAndCarriedThroughTheClosedMonths)
{
    // The start month is January and January is closed, so the opening stands under 13 and
    // January's result is carried into February.
    settings(true, QStringLiteral("2024"), QStringLiteral("1"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [CHSLXSWS]='0'"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [ij]='2024', [sfjz1]=-1"));
    InsertRow(QStringLiteral("cangkudingyi"), {{QStringLiteral("CKDM"), QStringLiteral("A")}, {QStringLiteral("CKMC"), str("仓库")}});
    InsertRow(QStringLiteral("cunhuodaima"), {{QStringLiteral("CHDM"), QStringLiteral("001")},
                                              {QStringLiteral("CHMC"), str("钢板")},
                                              {QStringLiteral("CHLB"), QStringLiteral("01")},
                                              {QStringLiteral("CHLBMC"), str("原材料")},
                                              {QStringLiteral("CHJLDW"), str("件")},
                                              {QStringLiteral("CHJJFS"), QStringLiteral("F01")}});
    // A posted document of January that takes 4 of item 001 and has no cost yet. The conversion
    // has to work the cost out from the opening layer.
    InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("DH"), QStringLiteral("C1")},
                                          {QStringLiteral("DJLX"), QStringLiteral("J13")},
                                          {QStringLiteral("FSRQ"), QStringLiteral("2024-1-5")},
                                          {QStringLiteral("CKA"), QStringLiteral("A")},
                                          {QStringLiteral("SMALLID"), 1},
                                          {QStringLiteral("GZBJ"), -1},
                                          {QStringLiteral("KJQJ"), 1}});
    InsertRow(QStringLiteral("jxcgcfb"), {{QStringLiteral("DH"), QStringLiteral("C1")},
                                          {QStringLiteral("DJLX"), QStringLiteral("J13")},
                                          {QStringLiteral("SXH"), 1},
                                          {QStringLiteral("HWDM"), QStringLiteral("001")},
                                          {QStringLiteral("SL"), QStringLiteral("4")}});

    ASSERT_EQ(UpgradeInventoryLedger(), 0) << LastErrorDescription().toStdString();

    // The opening layer costs 2.5 each, so 4 pieces come to 10.00. Price and amount are stored
    // with two decimals.
    EXPECT_EQ(text(QStringLiteral("SELECT [danjia] & '/' & [qian] FROM [jxcgcfb] WHERE [DH]='C1'")), QStringLiteral("2.50/10.00"));
    // The total in the head of the document is held without a decimal point: 10.00 appears as
    // 1000.
    EXPECT_EQ(text(QStringLiteral("SELECT [zhj] FROM [jxcgczb] WHERE [DH]='C1'")), QStringLiteral("1000"));
    QStringList got = layers();
    // Sorted as text, which puts 13 before 1 because the digit 3 comes before the colon. What is
    // left in January is 10 - 4 = 6 pieces and 25 - 10 = 15.00, and February opens with the same
    // layer.
    got.sort();
    EXPECT_EQ(got, (QStringList{QStringLiteral("13:001:10:2.5:25"), QStringLiteral("13:002:0:0:0"), QStringLiteral("1:001:6:2.5:15.00"),
                                QStringLiteral("1:002:0:0:0"), QStringLiteral("2:001:6:2.5:15.00"), QStringLiteral("2:002:0:0:0")}));
}

TEST_F(InventoryUpgradeTest, OldPriceAdjustmentLinesBecomeOneLinePerWarehouse)
{
    settings(false, {}, {});
    // The warehouses are entered out of order, so the lines A, B, C below show that the conversion
    // goes by code and not by entry.
    for (const char* code : {"C", "A", "B"})
        InsertRow(QStringLiteral("cangkudingyi"), {{QStringLiteral("CKDM"), QString::fromLatin1(code)}, {QStringLiteral("CKMC"), str("仓库")}});
    InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("DH"), QStringLiteral("T1")},
                                          {QStringLiteral("DJLX"), QStringLiteral("J27")},
                                          {QStringLiteral("FSRQ"), QStringLiteral("2024-1-5")}});
    // The old layout: one line with the prices 12.5 and 11 and an empty SL. In the new layout SL
    // names the warehouse, and the empty text is what marks this line as old.
    InsertRow(QStringLiteral("jxcgcfb"), {{QStringLiteral("DH"), QStringLiteral("T1")},
                                          {QStringLiteral("DJLX"), QStringLiteral("J27")},
                                          {QStringLiteral("SXH"), 2},
                                          {QStringLiteral("HWDM"), QStringLiteral("001")},
                                          {QStringLiteral("DJ"), QStringLiteral("12.5")},
                                          {QStringLiteral("HSDJ"), QStringLiteral("11")},
                                          {QStringLiteral("SL"), QString()}});
    // A line of the new layout and a line whose document is gone stay as they are.
    InsertRow(QStringLiteral("jxcgcfb"), {{QStringLiteral("DH"), QStringLiteral("T1")},
                                          {QStringLiteral("DJLX"), QStringLiteral("J27")},
                                          {QStringLiteral("SXH"), 1},
                                          {QStringLiteral("HWDM"), QStringLiteral("002")},
                                          {QStringLiteral("SL"), QStringLiteral("A")},
                                          {QStringLiteral("HSDJ"), QStringLiteral("1")}});
    // T9 has no head in jxcgczb. The empty SL would make it a candidate, but without a document it
    // must be passed over.
    InsertRow(QStringLiteral("jxcgcfb"), {{QStringLiteral("DH"), QStringLiteral("T9")},
                                          {QStringLiteral("DJLX"), QStringLiteral("J27")},
                                          {QStringLiteral("HWDM"), QStringLiteral("003")},
                                          {QStringLiteral("SL"), QString()}});
    ASSERT_EQ(UpgradeInventoryLedger(), 0) << LastErrorDescription().toStdString();

    QStringList got;
    // Reads in the order of the rows on disk, so untouched lines come first and newly written ones
    // last. Nz makes a Null visible as "<null>", which would otherwise look like empty text.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral(
        "SELECT [dh] & ':' & [sxh] & ':' & [hwdm] & ':' & [sl] & ':' & [hsdj] & ':' & [dj] & ':' & [danjia] & ':' & "
        "Nz([qian], '<null>') & ':' & [yddh] FROM [jxcgcfb] WHERE [djlx]='J27' ORDER BY rowid"));
    for (; !rs->eof(); rs->moveNext())
        got << vb::CStr(rs->field(0));
    // The old line is gone and three have taken its place. Each keeps SXH 2 and the price 12.5,
    // holds the warehouse in SL and a running number 1 to 3 in HSDJ, and has the former 11 moved
    // to danjia.
    EXPECT_EQ(got, QStringList({QStringLiteral("T1:1:002:A:1:0:0:0:"), QStringLiteral("T9:0:003::0:0:0:0:"),
                                QStringLiteral("T1:2:001:A:1:12.5:11::"), QStringLiteral("T1:2:001:B:2:12.5:11::"),
                                QStringLiteral("T1:2:001:C:3:12.5:11::")}));
}

// ---------------------------------------------------------------- the customer and supplier split

TEST_F(UpgradeTest, SplitAssignsAccountsAndMovesSupplierOfPurchaseDocuments)
{
    // Account 1122 has no children, 2202 has a detail account marked through kmbj, and 1123 has an
    // ordinary sub-account without a category. These are the three situations the split treats
    // differently.
    addAccount(QStringLiteral("1122"), str("应收账款"), {}, str("往来单位"));
    addAccount(QStringLiteral("2202"), str("应付账款"), {}, str("往来单位"));
    addAccount(QStringLiteral("2202-001"), str("应付账款-甲公司"), QStringLiteral("2202"), {}, str("往来单位"));
    addAccount(QStringLiteral("1123"), str("预付账款"), {}, str("往来单位"));
    addAccount(QStringLiteral("112301"), str("预付甲"), QStringLiteral("1123"), {});
    // The inventory steps are run by hand first, so that the documents below can be entered in
    // tables that already have the new columns. The chain later finds these steps done.
    ASSERT_EQ(UpgradeInventoryTables(), 0);
    ASSERT_EQ(UpgradeInventoryLedger(), 0);
    // Two documents that differ only in their type, both with 001 in GYS. The split must move the
    // entry for one type and leave it for the other.
    for (const char* type : {"J12", "J21"})
        InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("DH"), QStringLiteral("D1")},
                                              {QStringLiteral("DJLX"), QString::fromLatin1(type)},
                                              {QStringLiteral("FSRQ"), QStringLiteral("2024-3-1")},
                                              {QStringLiteral("GYS"), QStringLiteral("001")}});

    // No choice is given for 1123. If the window offered it, the lookup in expectSplit would
    // throw, so the test also shows that an account with ordinary sub-accounts is not asked about.
    expectSplit({{QStringLiteral("1122"), str("客户")}, {QStringLiteral("2202"), str("供应商")}});
    ASSERT_EQ(UpgradeBook(), 0) << LastErrorDescription().toStdString();

    // For J12 the code has moved from GYS to LSZD2 and GYS is empty; for J21 nothing changes.
    EXPECT_EQ(text(QStringLiteral("SELECT [LSZD2] & '|' & [GYS] FROM [jxcgczb] WHERE [DJLX]='J12'")),
              QStringLiteral("001|"));
    EXPECT_EQ(text(QStringLiteral("SELECT [GYS] FROM [jxcgczb] WHERE [DJLX]='J21'")), QStringLiteral("001"));
    EXPECT_EQ(text(QStringLiteral("SELECT [fzhsxm] FROM [qpyeyjlj] WHERE [Facctid]='1122'")), str("客户"));
    EXPECT_EQ(text(QStringLiteral("SELECT [fzhsxm] FROM [qpyeyjlj] WHERE [Facctid]='2202'")), str("供应商"));
    // Nobody chose for the detail account itself; it follows the choice made for its parent 2202.
    EXPECT_EQ(text(QStringLiteral("SELECT [kmbj] FROM [qpyeyjlj] WHERE [Facctid]='2202-001'")), str("供应商"));
    // Account 1123 was not offered for a choice and ends without a category instead of keeping one
    // that no longer exists.
    EXPECT_EQ(text(QStringLiteral("SELECT [fzhsxm] FROM [qpyeyjlj] WHERE [Facctid]='1123'")), str("(无)"));
    // The old category row is renamed and keeps icon 2, while the suppliers get a new row with
    // icon 6.
    EXPECT_EQ(text(QStringLiteral("SELECT [lb] FROM [leibie] WHERE [icon]='2'")), str("客户"));
    EXPECT_EQ(text(QStringLiteral("SELECT [lb] FROM [leibie] WHERE [icon]='6'")), str("供应商"));
    EXPECT_EQ(text(QStringLiteral("SELECT [tablename] FROM [ymsz] WHERE [name]='kehu'")), str("客户表"));
    // The second company was in no document, yet it is a supplier as well: the customer table is
    // copied as a whole.
    EXPECT_EQ(text(QStringLiteral("SELECT [mc] FROM [Gys] WHERE [dm]='002'")), str("乙公司"));
}

// The split asks again after "真的要进行升级吗？": a detail account of the old category another operator
// added while the question waited is one nobody chose for, so nothing is split; the window shows it
// beside the choices already made, and the next 升级 splits both.
TEST_F(UpgradeTest, AnAccountAddedWhileTheSplitsQuestionWaitedIsAskedFor)
{
    addAccount(QStringLiteral("1122"), str("应收账款"), {}, str("往来单位"));
    env.dialogs().expectModal(QStringLiteral("SYS_AcctBook_wldw_Split"), [this](QDialog& d) {
        auto& form = static_cast<SYS_AcctBook_wldw_Split&>(d);
        form.ChooseCategory(0, str("客户"));
        // The callback runs while the question is on the screen, between the first check of the
        // accounts and the split. That is the moment in which another operator can still write.
        env.dialogs().expectMsgBox(QStringLiteral("真的要进行升级吗"), dialogs::vbYes, [] {
            // The insert has to succeed at once from a second connection. It would have to wait if
            // the window asked its question inside a write transaction.
            ASSERT_TRUE(testsupport::OtherClient(mdlDAO::AcctBook()->name())
                            .SavesAtOnce(QStringLiteral("INSERT INTO qpyeyjlj (Facctid, kmname, fzhsxm) VALUES ('2202', '应付账款', '往来单位')")));
        });
        env.dialogs().expectMsgBox(QStringLiteral("^请选择会计科目【2202："), dialogs::vbOK);
        // Although the question was answered with yes, the second check finds account 2202 without
        // a choice and Upgrade returns false.
        EXPECT_FALSE(form.Upgrade());
        // The missing column and the unchanged category show that the refusal came before anything
        // was written.
        EXPECT_FALSE(mdlDAO::FieldExists(QStringLiteral("kehu"), QStringLiteral("Qcys")));
        EXPECT_EQ(text(QStringLiteral("SELECT [fzhsxm] FROM [qpyeyjlj] WHERE [Facctid]='1122'")), str("往来单位"));
        EXPECT_EQ(env.dialogs().recorded().constLast().title, QStringLiteral("提示"));
        // A message that waits for the user inside a transaction would hold up the other
        // operators, so the refusal must appear after the transaction has ended.
        EXPECT_FALSE(env.dialogs().recorded().constLast().insideTransaction);
        EXPECT_EQ(form.accounts().size(), 2u);
        // The list was read again to take in the new account, and the choice made earlier had to
        // be carried over to the new list.
        EXPECT_EQ(form.accounts()[0].category, str("客户"));
        form.ChooseCategory(1, str("供应商"));
        // Each attempt asks anew, so a second answer is needed for the second 升级.
        env.dialogs().expectMsgBox(QStringLiteral("真的要进行升级吗"), dialogs::vbYes);
        EXPECT_TRUE(form.Upgrade());
        return form.result();
    });
    ASSERT_EQ(UpgradeBook(), 0) << LastErrorDescription().toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT [fzhsxm] FROM [qpyeyjlj] WHERE [Facctid]='1122'")), str("客户"));
    EXPECT_EQ(text(QStringLiteral("SELECT [fzhsxm] FROM [qpyeyjlj] WHERE [Facctid]='2202'")), str("供应商"));
}

TEST_F(UpgradeTest, SplitRefusesAnUnassignedAccountAndRenamesCategoriesInTheWay)
{
    addAccount(QStringLiteral("1122"), str("应收账款"), {}, str("往来单位"));
    // The user already has a category of his own with the name that the split wants to give to the
    // customers.
    InsertRow(QStringLiteral("leibie"), {{QStringLiteral("lb"), str("客户")}, {QStringLiteral("icon"), QStringLiteral("4")}});
    // This one clashes with the table DiQu of the upgrade, though written in small letters, so the
    // clash has to be found without regard to case.
    InsertRow(QStringLiteral("leibie"), {{QStringLiteral("lb"), QStringLiteral("diqu")}, {QStringLiteral("icon"), QStringLiteral("4")}});
    testsupport::CreateTable(str("客户"), {QStringLiteral("dm TEXT(20)"), QStringLiteral("mc TEXT(50)")});
    testsupport::CreateTable(QStringLiteral("diqu"), {QStringLiteral("dm TEXT(20)"), QStringLiteral("mc TEXT(50)")});
    // An account that uses the user's own category 客户. It must follow that category to its new
    // name and not slip into the new customers.
    addAccount(QStringLiteral("6601"), str("销售费用"), {}, str("客户"));

    env.dialogs().expectModal(QStringLiteral("SYS_AcctBook_wldw_Split"), [this](QDialog& d) {
        auto& form = static_cast<SYS_AcctBook_wldw_Split&>(d);
        EXPECT_FALSE(form.Upgrade()); // no category chosen yet
        EXPECT_TRUE(form.infoText().contains(str("【往来单位】被分拆成【客户】与【供应商】")));
        form.ChooseCategory(0, str("客户"));
        EXPECT_EQ(form.showText(), str("科目【1122】的辅助核算项目选定为：客户"));
        // Registered inside the handler and not beforehand, because the refusal of the first
        // attempt, registered further down, has to be answered first.
        env.dialogs().expectMsgBox(QStringLiteral("真的要进行升级吗"), dialogs::vbYes);
        form.Upgrade();
        return form.result();
    });
    env.dialogs().expectMsgBox(str("请选择会计科目【1122：应收账款】的核算项目是“客户”还是“供应商”！"), dialogs::vbOK);
    ASSERT_EQ(UpgradeBook(), 0) << LastErrorDescription().toStdString();

    // A category in the way is not dropped: its table gets a 1 added to the name, and the rows in
    // leibie and the accounts are changed to match.
    EXPECT_TRUE(mdlDAO::TableExists(str("客户1")));
    EXPECT_TRUE(mdlDAO::TableExists(QStringLiteral("DiQu1")));
    EXPECT_EQ(count(QStringLiteral("leibie"), QStringLiteral("[lb]='客户1' AND [icon]='4'")), 1);
    EXPECT_EQ(count(QStringLiteral("leibie"), QStringLiteral("[lb]='DiQu1' AND [icon]='4'")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT [fzhsxm] FROM [qpyeyjlj] WHERE [Facctid]='6601'")), str("客户1"));
    // Here 客户 is the new category from the split, in contrast to 客户1 for the user's account above.
    EXPECT_EQ(text(QStringLiteral("SELECT [fzhsxm] FROM [qpyeyjlj] WHERE [Facctid]='1122'")), str("客户"));
}

TEST_F(UpgradeTest, DecliningTheSplitEndsTheProgramAfterClosingTheBookAndChangesNothing)
{
    addAccount(QStringLiteral("1123"), str("预付账款"), {}, str("往来单位"));
    addAccount(QStringLiteral("112301"), str("预付甲"), QStringLiteral("1123"), {});
    bool ended = false;
    // Both flags start as true, so a false below can come only from the handler having run and
    // looked.
    bool bookOpenAtEnd = true;
    bool workspaceAtEnd = true;
    // Stands in for the end of the program, which would take the test process with it. It notes
    // the state at that very moment, since the book and the session must be closed before the
    // program ends.
    SYS_AcctBook_wldw_Split::SetProgramEnd([&] {
        ended = true;
        bookOpenAtEnd = mdlDAO::IsBookOpen();
        workspaceAtEnd = mdlDAO::HasWorkspace();
    });
    env.dialogs().expectModal(QStringLiteral("SYS_AcctBook_wldw_Split"), [](QDialog& d) {
        auto& form = static_cast<SYS_AcctBook_wldw_Split&>(d);
        form.Decline();
        return form.result();
    });

    EXPECT_EQ(UpgradeBook(), ErrSplitNotDone);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(bookOpenAtEnd);
    EXPECT_FALSE(workspaceAtEnd);

    // Declining closed the workspace as well, so a session is needed again before the book can be
    // opened for the checks.
    mdlDAO::OpenWorkgroupSession();
    mdlDAO::OpenAccountBook(bookPath);
    EXPECT_FALSE(hasField("kehu", "Qcys"));
    EXPECT_FALSE(mdlDAO::TableExists(QStringLiteral("Gys")));
    EXPECT_EQ(text(QStringLiteral("SELECT [fzhsxm] FROM [qpyeyjlj] WHERE [Facctid]='1123'")), str("往来单位"));
    EXPECT_EQ(GetRevision(), 0);
    // The backup belongs to the split itself; a user who declines leaves no file behind.
    EXPECT_TRUE(backups(QStringLiteral("*.qpl")).isEmpty());
}

TEST_F(UpgradeTest, FailingSplitRollsEverythingBackKeepsTheBackupAndEndsTheProgram)
{
    addAccount(QStringLiteral("1123"), str("预付账款"), {}, str("往来单位"));
    addAccount(QStringLiteral("112301"), str("预付甲"), QStringLiteral("1123"), {});
    // The split cannot create its supplier table while this one exists, which makes it fail after
    // it has been confirmed and the backup has been written.
    testsupport::CreateTable(QStringLiteral("Gys"), {QStringLiteral("dm TEXT(20)")}); // in the way of the new table
    bool ended = false;
    SYS_AcctBook_wldw_Split::SetProgramEnd([&] { ended = true; });
    // No choices are needed: the only account of the category has an ordinary sub-account and is
    // not offered.
    expectSplit();
    env.dialogs().expectMsgBox(QStringLiteral("."), dialogs::vbOK); // the engine's description

    EXPECT_EQ(UpgradeBook(), ErrSplitNotDone);
    EXPECT_TRUE(ended);
    EXPECT_EQ(env.dialogs().recorded().last().icon, int(dialogs::vbCritical));
    // The backup is a file outside the database, so the rollback does not take it away.
    EXPECT_EQ(backups(QStringLiteral("*分拆往来单位.qpl")).size(), 1);

    mdlDAO::OpenWorkgroupSession();
    mdlDAO::OpenAccountBook(bookPath);
    // These tables and the column below belong to the same transaction as the split. None of them
    // may be left, or the next attempt would meet its own remains.
    EXPECT_FALSE(mdlDAO::TableExists(QStringLiteral("DiQu")));
    EXPECT_FALSE(mdlDAO::TableExists(QStringLiteral("AutoBakInfo")));
    EXPECT_FALSE(hasField("kehu", "Qcys"));
    EXPECT_EQ(text(QStringLiteral("SELECT [fzhsxm] FROM [qpyeyjlj] WHERE [Facctid]='1123'")), str("往来单位"));
    EXPECT_EQ(count(QStringLiteral("leibie"), QStringLiteral("[icon]='6'")), 0);
}

TEST_F(UpgradeTest, ClosingTheSplitWindowStopsTheChain)
{
    // The window is closed without pressing either button. That must count as not done, just like
    // declining.
    env.dialogs().expectModal(QStringLiteral("SYS_AcctBook_wldw_Split"), [](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_EQ(UpgradeBook(), ErrSplitNotDone);
    EXPECT_EQ(GetRevision(), 0);
    // A table of the steps after the split is missing, so the chain did not go on without it.
    EXPECT_FALSE(mdlDAO::TableExists(QStringLiteral("hexiao_guanxibiao")));
}

TEST_F(UpgradeTest, UnattendedChainSplitsABookWithoutAccountsToAssignWithoutWindowOrBackup)
{
    UpgradeOptions options;
    options.unattended = true;
    // The book holds no account of the category to be split, only the totals row, so there is
    // nothing a user would have to decide and the split can run by itself.
    ASSERT_EQ(UpgradeBook(options), 0) << LastErrorDescription().toStdString();
    EXPECT_EQ(GetRevision(), 107);
    EXPECT_TRUE(hasField("kehu", "Qcys"));
    EXPECT_TRUE(backups(QStringLiteral("*.qpl")).isEmpty());
}

TEST_F(UpgradeTest, BookWithoutTheReportRowToCopyGetsNoCopiedRows)
{
    // The czrz row is the pattern from which four report rows are copied. A book that lost it must
    // still upgrade.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [ymsz] WHERE [name]='czrz'"));
    UpgradeOptions options;
    options.unattended = true;
    ASSERT_EQ(UpgradeBook(options), 0) << LastErrorDescription().toStdString();
    // The rows are left out and not written half empty; the missing pattern is no error.
    EXPECT_EQ(count(QStringLiteral("ymsz"), QStringLiteral("[name] IN ('现金流量表','GDZC_zjhzb','GDZC_bdqkmxb','printht')")), 0);
}

TEST_F(UpgradeTest, UnattendedChainRefusesABookWithAccountsToAssign)
{
    addAccount(QStringLiteral("1122"), str("应收账款"), {}, str("往来单位"));
    UpgradeOptions options;
    options.unattended = true;
    // A choice between customer and supplier cannot be guessed, so the unattended run stops
    // instead of opening a window nobody would answer.
    EXPECT_EQ(UpgradeBook(options), ErrSplitNotDone);
    // The description gives the number of accounts that wait for a choice, which is all that an
    // unattended caller can report.
    EXPECT_TRUE(LastErrorDescription().contains(str("1个会计科目")));
    EXPECT_EQ(GetRevision(), 0);
    EXPECT_FALSE(hasField("kehu", "Qcys"));
}

// ---------------------------------------------------------------- helpers

TEST_F(UpgradeHelperTest, ChangeColumnTypeKeepsValuesAndNameAndMovesTheColumnLast)
{
    testsupport::CreateTable(QStringLiteral("t"), {QStringLiteral("a TEXT(10)"), QStringLiteral("b TEXT(10)")});
    InsertRow(QStringLiteral("t"), {{QStringLiteral("a"), QStringLiteral("x")}, {QStringLiteral("b"), QStringLiteral("y")}});
    // The change is made inside a transaction, as it is within a step of the chain, so it must
    // work there and be complete after the commit.
    mdlDAO::BeginTrans();
    ChangeColumnType(QStringLiteral("t"), QStringLiteral("a"), QStringLiteral("TEXT(120)"), true);
    mdlDAO::CommitTrans();
    const auto fields = mdlDAO::GetFields(QStringLiteral("t"));
    ASSERT_EQ(fields.size(), 2u);
    // The column is found at the end because its values move to a new column that then takes over
    // the old name. Code that reads this table by position would notice the change.
    EXPECT_EQ(fields[1].name, QStringLiteral("a"));
    EXPECT_EQ(fields[1].size, 120);
    EXPECT_TRUE(fields[1].allowZeroLength);
    // Joined, the two values show that a kept its content and that b was not touched.
    EXPECT_EQ(text(QStringLiteral("SELECT [a] & [b] FROM [t]")), QStringLiteral("xy"));
}

TEST_F(UpgradeHelperTest, UserFilterTableHasItsEightTextColumns)
{
    ASSERT_EQ(CreateUserFilterTable(), 0);
    QStringList names;
    for (const auto& f : mdlDAO::GetFields(QStringLiteral("User Filter"))) {
        names << f.name;
        EXPECT_TRUE(f.allowZeroLength);
        EXPECT_EQ(f.size, 50);
    }
    // The order of the columns is checked along with their names and number.
    EXPECT_EQ(names.join(u','), QStringLiteral("FilterName,facctid,FixCols,ID,Dm,Mc,Show,RowOrCol"));
    EXPECT_NE(CreateUserFilterTable(), 0); // the table is there: the engine refuses a second one
}

// A keyboard user reaches every row's options: Tab walks from the grid through each row's two options to
// the buttons, Space chooses, and the row taking the focus comes into view.
TEST_F(UpgradeTest, TheKeyboardReachesTheOptionsOfEveryRowOfTheSplit)
{
    // Twelve accounts give more rows than the window is meant to show at once, so the focus has to
    // bring hidden rows into view.
    std::map<QString, QString> wanted;
    for (int n = 0; n < 12; ++n) {
        // The number is padded to two digits, giving 2200 to 2211, so all codes have the same
        // length and sort in the order of entry.
        const QString code = QStringLiteral("22%1").arg(n, 2, 10, QLatin1Char('0'));
        addAccount(code, str("往来%1").arg(n), {}, str("往来单位"));
        // The rows 1, 4, 7 and 10 become customers and the others suppliers. With a mixed pattern,
        // a choice that landed in the wrong row would show.
        wanted[code] = n % 3 == 1 ? str("客户") : str("供应商");
    }
    env.dialogs().expectModal(QStringLiteral("SYS_AcctBook_wldw_Split"), [this, &wanted](QDialog& d) {
        auto& form = static_cast<SYS_AcctBook_wldw_Split&>(d);
        auto* grid = form.findChild<QTableWidget*>();
        // The focus widget is defined only for an active window, so the window is shown and
        // activated before the first key.
        testsupport::showActive(&form);
        EXPECT_EQ(QApplication::focusWidget()->property("text").toString(), str("升级"));
        // Twelve rows with two options each make 24 stops; 40 steps leave room for the grid and
        // the buttons and for starting on a button.
        for (int step = 0; step < 40; ++step) {
            testsupport::keyOnFocus(Qt::Key_Tab);
            auto* option = qobject_cast<QRadioButton*>(QApplication::focusWidget());
            if (!option)
                continue;
            // The grid has to follow the focus: its current row must be the one whose option has
            // just been reached, as the row is used to look up the account.
            const int row = grid->currentRow();
            EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(grid->model()->index(row, 2))));
            // Space is pressed only on the option that is wanted for this row. The other option is
            // passed without being chosen, so moving the focus alone must not change a choice.
            if (option->text() == wanted.at(form.accounts()[size_t(row)].code))
                testsupport::keyOnFocus(Qt::Key_Space);
        }
        for (const auto& account : form.accounts())
            EXPECT_EQ(account.category, wanted.at(account.code)) << account.code.toStdString();
        // The walk may have ended anywhere, so Tab goes on until the focus is back on the button
        // that starts the split.
        while (QApplication::focusWidget()->property("text").toString() != str("升级"))
            testsupport::keyOnFocus(Qt::Key_Tab);
        // Registered before the key is sent, because Return triggers the button and the question
        // appears within that call.
        env.dialogs().expectMsgBox(QStringLiteral("真的要进行升级吗"), dialogs::vbYes);
        testsupport::keyOnFocus(Qt::Key_Return);
        return form.result();
    });
    ASSERT_EQ(UpgradeBook(), 0) << LastErrorDescription().toStdString();
    // The window's own list was checked above; this confirms that the choices made by keyboard
    // also reached the accounts in the book.
    for (const auto& [code, category] : wanted)
        EXPECT_EQ(text(QStringLiteral("SELECT [fzhsxm] FROM [qpyeyjlj] WHERE [Facctid]='%1'").arg(code)), category);
}
