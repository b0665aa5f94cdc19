// Upgrade steps for current accounts and contracts: the customer and supplier split, the write-off and
// archive tables, the contract tables with their query, and the contract columns of the voucher tables.
#include "bookadmin/store/mdlUpgrade.h"

#include "bookadmin/SYS_AcctBook_wldw_Split.h"
#include "bookadmin/store/mdlUpgradeSteps.h"
#include "platform/dialogs/Dialogs.h"
#include "core/mdlDAO.h"

#include <QRegularExpression>

namespace mdlUpgrade {

using namespace detail;

namespace {

// Even the columns that end in je are text here, as in most of these tables, so arithmetic on them
// has to go through Val. The type after a comma list holds for every name in that list, up to the
// next semicolon.
const char* const kWriteOffRelations =
    "pnumx,pnumy,pzzx,pzzy,pyearx,pyeary,pmonthx,pmonthy,pzflhx,pzflhy,pzxjfje,pzyjfje,pzxyje,pzxdfje,pzydfje,"
    "hexyearmonthday,jsperson,hexiaokjkm,hxyear TEXT(50) ZL=''; hxmonth LONG =0;"
    "hsxmname,hsxmcode,hscode,l10,hxbz,hxday,everyonehxje,l3,l4,l5,l6,l7,l8,l1,l9,l0,l2 TEXT(50) ZL=''";

const char* const kPayableOpenings = "id,code,name,year,wlsx,kmxz,wlqcs,l5,l6,l7,l8,l9,l0,l1,l2,l3,l4 TEXT(50) ZL=''";

const char* const kBadDebtRecords =
    "id LONG =0; name,code,precent,kemux,kemuy,hzname,hzprecent,diffent,hsxmx,hsxmdmx,hsxmmcx,hsxmy,hsxmdmy,hsxmmcy,"
    "l3,l4,l5,l6,l7,l8,l9,l0,l1,l2 TEXT(50) ZL=''";

const char* const kAgeBands = "id LONG =0; name,code,precent TEXT(50) ZL=''";

// The htcode of a line is matched with CON_table.code by the CON_Execution query. fdebit and
// fcredit are texts, which is why that query wraps them in val() before it sums them.
const char* const kContractCash =
    "htcode TEXT(50) ZL; fdate TEXT(40) ZL; fexp TEXT(50) ZL; pzinfo TEXT(50) ZL; otherfacctid TEXT(30) ZL;"
    "fdebit,fcredit TEXT(40) ZL; fpreparer TEXT(30) ZL; htisno BIT";

const char* const kContracts =
    "typename TEXT(50) ZL; code TEXT(40) ZL; name TEXT(50) ZL; writedate TEXT(20) ZL; proname TEXT(50) ZL='';"
    "proadress TEXT(100) ZL=''; Othername TEXT(100) ZL=''; mysign,othersign TEXT(40) ZL;"
    "signdate,startdate,enddate TEXT(20) ZL; isno BIT; Budget,final,Deposit,Total,attn TEXT(40) ZL;"
    "content MEMO ZL; remarks MEMO ZL; maker TEXT(40) ZL";

// CON_table.typename is matched with ty_name. The type byte picks the side: with 0 the query takes
// debits as kpje and credits as skje, with 1 debits become fkje and credits kpje.
const char* const kContractTypes = "ty_name TEXT(40) ZL; kmcode TEXT(40) ZL; type BYTE";

const char* const kContractColumns = "htcode TEXT(40) ZL=''; IsDealings BIT";

// The query as the original wrote it named the four sums by their aliases in the same select list;
// the engine does not see an alias there, so each alias stands in for its sub-query.
QString contractExecutionSql()
{
    // Each sub-query gives Null when a contract has no lines, since a sum over no rows is Null.
    // The expressions below therefore test each alias with isnull before they calculate with it.
    const std::pair<const char*, const char*> sums[] = {
        {"deb_pz", "(select sum(val(iif(isnull(deb.fdebit),0,deb.fdebit))) from xpzk deb where deb.htcode=tb.code)"},
        {"cre_pz", "(select sum(val(iif(isnull(cre.fcredit),0,cre.fcredit))) from xpzk cre where cre.htcode=tb.code)"},
        {"deb_i", "(select sum(val(iif(isnull(i.fdebit),0,i.fdebit))) from con_cash i where i.htcode=tb.code)"},
        {"cre_i", "(select sum(val(iif(isnull(o.fcredit),0,o.fcredit))) from con_cash o where o.htcode=tb.code)"},
    };
    // Take a type 0 contract with total 1000, final 950, Deposit 100, debits of 600 and credits of
    // 300. It gives kpje 600, skje 300+100=400, fkje 0, wkpje 1000-600=400, htfinal
    // 950-300-100=550 and htye 1000-300-100=600.
    QString computed = QStringLiteral(
        "IIf(ty.type=0,iif(isnull(deb_i),0,deb_i)+iif(isnull(deb_pz),0,deb_pz),iif(isnull(cre_i),0,cre_i)+iif(isnull(cre_pz),0,cre_pz)) AS kpje, "
        "IIf(ty.type=0,val(iif(isnull(cre_i),0,cre_i))+val(iif(isnull(cre_pz),0,cre_pz))+val(Deposit),0) AS skje, "
        "IIf(ty.type=1,val(iif(isnull(deb_i),0,deb_i))+val(iif(isnull(deb_pz),0,deb_pz))+val(Deposit),0) AS fkje,"
        "IIf(ty.type=0,total-iif(isnull(deb_i),0,deb_i)-iif(isnull(deb_pz),0,deb_pz),total-iif(isnull(cre_i),0,cre_i)-iif(isnull(cre_pz),0,cre_pz)) AS wkpje,"
        "IIf(ty.type=0,final-IIf(IsNull(cre_i),0,cre_i)-IIf(IsNull(cre_pz),0,cre_pz)-Deposit,final-IIf(IsNull(deb_i),0,deb_i)-IIf(IsNull(deb_pz),0,deb_pz)-Deposit) AS htfinal,"
        "IIf(ty.type=0,total-iif(isnull(cre_i),0,cre_i)-iif(isnull(cre_pz),0,cre_pz)-Deposit,total-iif(isnull(deb_i),0,deb_i)-iif(isnull(deb_pz),0,deb_pz)-Deposit) AS htye");
    QString select = QStringLiteral("SELECT tb.*");
    for (const auto& [alias, query] : sums) {
        const QString name = QString::fromLatin1(alias);
        const QString sub = QString::fromLatin1(query);
        select += QStringLiteral(", ") + sub + QStringLiteral(" AS ") + name;
        // The word boundaries keep an alias from matching inside a longer name. No sub-query
        // contains any of the four aliases, so a text put in by one pass is not changed by a later
        // one; a new alias must keep to that.
        computed.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(name)), sub);
    }
    // The join is an inner one on the type name: a contract whose typename has no CON_type row
    // does not appear, and two type rows of the same name would list the contract twice.
    return select + QStringLiteral(", ") + computed +
           QStringLiteral(" FROM con_table AS tb, con_type AS ty WHERE (((tb.typename)=[ty].[ty_name]))");
}

// Existing lines get htcode '' and IsDealings 0.
void addContractColumns(const QString& table)
{
    addColumnsWithDefaultsInEveryRow(table, QString::fromLatin1(kContractColumns));
}

} // namespace

// Unlike its neighbours this step returns nothing and does not go through runStep. The Qcys column
// of kehu is the mark that the split was done, so a book that has it gets neither window nor
// unattended run.
void SplitCustomersIfNeeded()
{
    if (mdlDAO::FieldExists(QStringLiteral("kehu"), QStringLiteral("Qcys")))
        return;
    if (unattended()) {
        SYS_AcctBook_wldw_Split::RunUnattended();
        return;
    }
    SYS_AcctBook_wldw_Split form;
    dialogs::ShowModal(form);
}

// Hands out the same text that step 30 stores in the book, so a query made again elsewhere cannot
// drift from the one made here. The name is compared without regard to case, as the engine treats
// object names.
QString SavedQuerySql(const QString& name)
{
    return name.compare(QLatin1String("CON_Execution"), Qt::CaseInsensitive) == 0 ? contractExecutionSql() : QString();
}

int CreateCurrentAccountTables()
{
    // Only the first table is tested. It can stand for the whole step because the work runs in one
    // transaction: either all the tables, columns and the page row are there, or none.
    return runStep([] { return mdlDAO::TableExists(QStringLiteral("hexiao_guanxibiao")); },
                   [] {
                       createTable(QStringLiteral("hexiao_guanxibiao"), QString::fromLatin1(kWriteOffRelations));
                       createTable(QStringLiteral("old_xpzk"), QString::fromLatin1(kVoucherLineColumns));
                       createTable(QStringLiteral("yingfu_qcs"), QString::fromLatin1(kPayableOpenings));
                       createTable(QStringLiteral("zhanghzb"), QString::fromLatin1(kBadDebtRecords));
                       createTable(QStringLiteral("zhanglingbiao"), QString::fromLatin1(kAgeBands));
                       addColumns(QStringLiteral("qpyeyjlj"), QStringLiteral("wlsx,wlqcs TEXT(50) ZL=''"));
                       // The seven widths can be given because step 5 has already added their
                       // columns. The table line width is not set, since its column comes only
                       // with step 18.
                       insertRow(QStringLiteral("qp_va_PageSetup"),
                                 pageSetupRow(QStringLiteral("wuq"), {.accountBook = true,
                                                                      .mainTitleFont = QStringLiteral("黑体"),
                                                                      .widths = {5, 18, 12, 15, 40, 8, 15},
                                                                      .spares = false}));
                       addColumns(QStringLiteral("qpls"), QStringLiteral("sfqywlgl BIT"));
                       addColumns(QStringLiteral("xyyhglk"), QStringLiteral("x35,x36 BIT"));
                       addColumns(QStringLiteral("qpls"), QStringLiteral("wlqyn TEXT(8); wlqyy TEXT(4)"));
                   },
                   {.showErrorBox = true});
}

int CreateContractTables()
{
    // The htcode column of xpzk marks the whole step as done, the three CON_ tables and the query
    // included, so nothing else may add that column to xpzk before this step has run.
    return runStep([] { return mdlDAO::FieldExists(QStringLiteral("xpzk"), QStringLiteral("htcode")); },
                   [] {
                       createTable(QStringLiteral("CON_cash"), QString::fromLatin1(kContractCash));
                       mdlDAO::ExecuteSql(QStringLiteral("UPDATE [CON_cash] SET [htisno]=0"));
                       createTable(QStringLiteral("CON_table"), QString::fromLatin1(kContracts));
                       createTable(QStringLiteral("CON_type"), QString::fromLatin1(kContractTypes));
                       addContractColumns(QStringLiteral("xpzk"));
                       addContractColumns(QStringLiteral("xpzk_next"));
                       // The query reads CON_cash, CON_table, CON_type and xpzk.htcode, so it is
                       // made after all of them exist.
                       mdlDAO::CreateQueryDef(QStringLiteral("CON_Execution"), contractExecutionSql());
                       copyYmszRowFromCzrz(QStringLiteral("printht"), QStringLiteral("合同序时簿"), true);
                   });
}

int AddDraftContractColumns()
{
    // lsXpzk has a test of its own, so a book that already took step 30 still gets these two
    // columns here.
    return runStep([] { return mdlDAO::FieldExists(QStringLiteral("lsXpzk"), QStringLiteral("htcode")); },
                   [] { addContractColumns(QStringLiteral("lsXpzk")); });
}

} // namespace mdlUpgrade
