// Upgrade steps for the ledger side: settings columns, account mnemonics, rights, payroll allocation,
// opening fixed-asset cards, voucher columns, the next-year voucher table and the industries.
#include "bookadmin/store/mdlUpgrade.h"

#include "bookadmin/store/mdlUpgradeSteps.h"
#include "core/mdlDAO.h"

namespace mdlUpgrade {

using namespace detail;

namespace detail {

// Every literal but the last ends in a semicolon, so the list can be extended only by adding a
// separator first. The pointer is const and would be private to this file by default; the extern
// declaration in mdlUpgradeSteps.h is what lets other files link to it.
const char* const kVoucherLineColumns =
    "fdate DATETIME; fperiod,fgroup,fnum,fentryid,fexp,facctid,fclsname1,fobjid1,fobjname1,fclsname2 TEXT(50) ZL;"
    "fobjid2 TEXT(10) ZL; fobjname2 TEXT(20) ZL; fclsname3 TEXT(10) ZL; fobjid3 TEXT(10) ZL; fobjname3 TEXT(20) ZL;"
    "ftrapsid,fcyid,fexchrate,fdc,ffcyamtlend,ffcyamtborrow,fprice,sdebit,fdebit,scredit,fcredit TEXT(50) ZL;"
    "fsettlecode TEXT(50) ZL=''; fsettleno,fpreparer,fpay,fcash,fposter,fchecker,fattchment TEXT(50) ZL;"
    "fposted BIT; fmodule TEXT(50) ZL; fdeleted BIT; fserialno TEXT(50) ZL; bj BIT; dz,zph TEXT(50) ZL;"
    "kmname TEXT(255) ZL; facctid1 TEXT(100) ZL; ue TEXT(50) ZL; sign BIT; fdate1 TEXT(50) ZL; iscredit BIT;"
    "isquantity BIT; zsfs,ffposted TEXT(50) ZL";
// Kept apart from the line columns because existing voucher tables gain just these two, while
// xpzk_Next is created with both lists joined.
const char* const kVoucherUserItemColumns = "pUserItem,sUserItem TEXT(50) ZL=''";

} // namespace detail

namespace {

// One type serves the whole name list: each column is text of 50 that accepts an empty string and
// defaults to it.
const char* const kWageAllocation =
    "sType,lb,xm,kjkm1,hsxml1,hsxmdm1,kjkm2,hsxml2,hsxmdm2,bj,XpzZ,XpzH,sTime TEXT(50) ZL=''";

// Amounts and rates are held as text. Columns marked ='0' start as the text "0" in new rows; text
// columns without a default start as NULL, so readers must cope with both. The symj column is not
// listed because AddIndustries adds it to gdzc0 along with the other gdzc tables.
const char* const kOpeningAssetCards =
    "daima TEXT(20) ZL; mingcheng TEXT(80) ZL; xinghao TEXT(60) ZL; leibie TEXT(40) ZL; syqk TEXT(10) ZL;"
    "sybm TEXT(20) ZL; cfdd TEXT(40) ZL; kmdm TEXT(30) ZL; yjsynx,yjgzzl TEXT(8) ZL='0'; gzldw TEXT(16) ZL;"
    "biming TEXT(20) ZL; huilv TEXT(7) ZL; benweibi,dfbenweibi,yuanbi,jingzhi,ljzj,dfljzj,yjjcz TEXT(20) ZL='0';"
    "zjff TEXT(14) ZL; bdfs TEXT(32) ZL; decrease BIT; qcyjsynx,qcyjgzzl TEXT(8) ZL='0'; qcgzldw TEXT(20) ZL;"
    "qcbenweibi,qcdfbenweibi,qcyuanbi,qcjingzhi,qcljzj,qcyjjcz,qcdfljzj TEXT(20) ZL='0'; qczjff TEXT(14) ZL;"
    "qcdecrease BIT; uegzl TEXT(10) ZL='0'; sygzl TEXT(8) ZL; qcuegzl TEXT(10) ZL='0'; qcsygzl TEXT(8) ZL;"
    "qcyngzlf BIT; yngzlf BIT; jtzje TEXT(20) ZL; qcsyqk TEXT(10) ZL; fdeprecal BIT; ysyue TEXT(10) ZL;"
    "inhertyz,inhertljzj,qcinhertyz,qcinhertljzj TEXT(20) ZL; rzrq,changerq,qcchangerq,jtzjue,qcjtzjue,qcysyue TEXT(10) ZL;"
    "hskm TEXT(15) ZL; zjid TEXT(10) ZL; zjkmname TEXT(50) ZL; zjhskm TEXT(10) ZL; bnyztz,bnyzjs,bnzjtz,bnzjjs TEXT(21) ZL;"
    "bnjtzj,bnncyz,bnncljzj TEXT(20) ZL; uezjl,changegzl,bnljzje TEXT(50) ZL; qcgdzcbf,gdzcbf TEXT(10) ZL";

const char* const kAssetStart = "BeginYear TEXT(50) ZL; BeginUe TEXT(50) ZL; SFQYGDZC BIT";

bool hasField(const char* table, const char* field)
{
    return mdlDAO::FieldExists(QString::fromLatin1(table), QString::fromLatin1(field));
}

} // namespace

// The column tested is the one the step adds, so a second run finds it and returns 0 without
// touching the table.
int AddAccountMnemonic()
{
    return runStep([] { return hasField("qpyeyjlj", "Zjm"); },
                   [] { addColumns(QStringLiteral("qpyeyjlj"), QStringLiteral("Zjm TEXT(50) ZL=''")); });
}

int CreateWageAllocationTable()
{
    return runStep([] { return mdlDAO::TableExists(QStringLiteral("GZ_FYFP")); },
                   [] { createTable(QStringLiteral("GZ_FYFP"), QString::fromLatin1(kWageAllocation)); });
}

// Each missing rights column is added on its own, so a book with x32 but without x27 still upgrades.
int AddRightsColumns()
{
    // Works out the absent names among x27 to x34 afresh at each call, for the test and again for
    // the body. With only x32 present it gives seven names: x27 to x31, x33 and x34.
    const auto missing = [] {
        QStringList out;
        for (int i = 27; i <= 34; ++i) {
            const QString name = QStringLiteral("x%1").arg(i);
            if (!mdlDAO::FieldExists(QStringLiteral("xyyhglk"), name))
                out << name;
        }
        return out;
    };
    return runStep([missing] { return missing().isEmpty(); },
                   [missing] {
                       // The list is built once, before the first column is added, so altering the
                       // table inside the loop does not change what is looped over.
                       for (const QString& name : missing()) {
                           addColumns(QStringLiteral("xyyhglk"), name + QStringLiteral(" BIT"));
                           mdlDAO::ExecuteSql(QStringLiteral("UPDATE [xyyhglk] SET [%1]=0").arg(name));
                       }
                   });
}

int AddDecimalSettings()
{
    // Testing slxsws alone is enough for both columns, since they are added in one transaction and
    // a failure takes both back.
    return runStep([] { return hasField("qpls", "slxsws"); },
                   [] {
                       addColumns(QStringLiteral("qpls"), QStringLiteral("slxsws,djxsws SMALLINT"));
                       // Has no WHERE, so each existing qpls row gets 4 and 2; the columns carry
                       // no default, and rows inserted later must supply their own values.
                       mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [slxsws]=4, [djxsws]=2"));
                   });
}

int CreateOpeningAssetTables()
{
    // The presence of gdzc0 answers for GDZCInitialize too. Both are created and filled in the
    // same transaction, so neither should remain without the other after a failure.
    return runStep([] { return mdlDAO::TableExists(QStringLiteral("gdzc0")); },
                   [] {
                       createTable(QStringLiteral("gdzc0"), QString::fromLatin1(kOpeningAssetCards));
                       createTable(QStringLiteral("GDZCInitialize"), QString::fromLatin1(kAssetStart));
                       // Books already started start their fixed assets with them.
                       mdlDAO::ExecuteSql(QStringLiteral(
                           "INSERT INTO [GDZCInitialize] ([BeginYear], [BeginUe], [SFQYGDZC]) "
                           "SELECT [ztbeginYear], [ztbeginMonth], [sfqyzt] FROM [qpls] WHERE [sfqyzt]<>0"));
                   });
}

int AddUserItemColumns()
{
    // xpzk stands for all four tables here. They change together in one transaction, so the test
    // holds only while no other code adds pUserItem to xpzk alone.
    return runStep([] { return hasField("xpzk", "pUserItem"); },
                   [] {
                       for (const char* t : {"Zztable", "xpzk", "old_xpzk", "lsxpzk"})
                           addColumns(QString::fromLatin1(t), QString::fromLatin1(kVoucherUserItemColumns));
                   },
                   {.showErrorBox = true});
}

// The summary column fexp is created here as TEXT(50); WidenSummaryColumns brings it to 120 and
// names this table, so this step has to run before that one.
int CreateNextYearVoucherTable()
{
    return runStep([] { return mdlDAO::TableExists(QStringLiteral("xpzk_Next")); },
                   [] {
                       // The semicolon closes the last line column. Without it the text would run
                       // on as "TEXT(50) ZLpUserItem,sUserItem" and the column list would no
                       // longer parse as meant.
                       createTable(QStringLiteral("xpzk_Next"), QString::fromLatin1(kVoucherLineColumns) +
                                                                    QLatin1Char(';') +
                                                                    QString::fromLatin1(kVoucherUserItemColumns));
                   });
}

int AddTransferFormulaColumns()
{
    // bwbgongshi marks the whole step: slgongshi shares its MEMO type, which is not bound by the
    // 255 characters of a Jet text column, and hsxml arrives in the same transaction.
    return runStep([] { return hasField("zzmx", "bwbgongshi"); },
                   [] {
                       addColumns(QStringLiteral("zzmx"),
                                  QStringLiteral("bwbgongshi,slgongshi MEMO ZL=''; hsxml TEXT(50) ZL=''"));
                   });
}

int AddRateDecimals()
{
    return runStep([] { return hasField("qpls", "hlxsws"); },
                   [] {
                       addColumns(QStringLiteral("qpls"), QStringLiteral("hlxsws SMALLINT"));
                       // Existing rows would otherwise hold NULL, as the new column has no
                       // default.
                       mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [hlxsws]=4"));
                   });
}

int AddIndustries()
{
    return runStep([] { return hasField("gdzcmxb", "symj"); },
                   [] {
                       QStringList tables{QStringLiteral("gdzcmxb")};
                       // Gives gdzc0 to gdzc12, thirteen tables, and fourteen with gdzcmxb. All
                       // must exist, so CreateOpeningAssetTables, which creates gdzc0, comes
                       // before this step.
                       for (int i = 0; i <= 12; ++i)
                           tables << QStringLiteral("gdzc%1").arg(i);
                       for (const QString& t : tables) {
                           addColumns(t, QStringLiteral("symj TEXT(20) ZL='0'"));
                           // Existing rows get the text '0.00' while rows inserted later take the
                           // default '0'. The two are equal as numbers but not as strings, so
                           // compare them by value.
                           mdlDAO::ExecuteSql(QStringLiteral("UPDATE [%1] SET [symj]='0.00'").arg(t));
                       }
                       addColumns(QStringLiteral("qpls"), QStringLiteral("TradeID SMALLINT"));
                       mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [TradeID]=1"));
                       createTable(QStringLiteral("TradeType"), QStringLiteral("TradeID INTEGER NN; TradeName TEXT(50)"));
                       // The key is in place before the rows are copied, so a repeated TradeID in
                       // the model makes the insert fail and the step roll back.
                       createPrimaryKey(QStringLiteral("TradeType"), QStringLiteral("pkTradeID"),
                                        {QStringLiteral("TradeID")});
                       // Both tables are called TradeType: the target is the book's, and the
                       // appended IN clause turns the source into the model's. Without that clause
                       // the new, still empty table would be copied into itself. The modelTables
                       // option has the model attached before the transaction starts.
                       mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [TradeType] ([TradeID], [TradeName]) "
                                                         "SELECT [TradeID], [TradeName] FROM [TradeType]") +
                                          inModel());
                   },
                   {.modelTables = {QStringLiteral("TradeType")}});
}

int WidenSummaryColumns()
{
    return runStep([] { return hasField("qpls", "insertSL"); },
                   [] {
                       // insertSL doubles as the marker of this step, so the widening below is not
                       // repeated once the column exists.
                       addColumnsWithDefaultsInEveryRow(QStringLiteral("qpls"), QStringLiteral("insertSL TEXT(50) ZL='0'"));
                       // Jet ignores case in table names, so xpzk_next is the table created as
                       // xpzk_Next.
                       for (const char* t : {"lsxpzk", "old_xpzk", "xpzk", "xpzk_next"})
                           ChangeColumnType(QString::fromLatin1(t), QStringLiteral("fexp"), QStringLiteral("TEXT(120)"),
                                            true);
                       ChangeColumnType(QStringLiteral("qpyk"), QStringLiteral("zy"), QStringLiteral("TEXT(120)"), true);
                   });
}

int AddArchiveContractColumns()
{
    return runStep([] { return hasField("old_xpzk", "htcode"); },
                   [] {
                       addColumnsWithDefaultsInEveryRow(QStringLiteral("old_xpzk"),
                                                        QStringLiteral("htcode TEXT(40) ZL=''; IsDealings BIT"));
                       // The default 99 applies to rows inserted without a DispID. The copy below
                       // names the column, so it takes the model's value instead. The table itself
                       // comes from AddIndustries, which must have run.
                       addColumns(QStringLiteral("TradeType"), QStringLiteral("DispID INTEGER =99"));
                       // The old rows must go first, because the unique key on TradeID would
                       // refuse the model's rows with the same numbers. Industries found only in
                       // the book are lost; if the insert fails, the rollback restores them.
                       mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [TradeType]"));
                       mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [TradeType] ([TradeID], [TradeName], [DispID]) "
                                                         "SELECT [TradeID], [TradeName], [DispID] FROM [TradeType]") +
                                          inModel());
                   },
                   {.modelTables = {QStringLiteral("TradeType")}});
}

} // namespace mdlUpgrade
