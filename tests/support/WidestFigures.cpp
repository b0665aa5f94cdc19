// The widest-figures book: each subsystem's rows written through its own writer where one exists
// (posting, starting the books, the inventory settings), plain rows of its tables otherwise.
#include "support/WidestFigures.h"
#include "support/PayrollStaff.h"

#include "support/BookFixture.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "currentaccounts/store/CurrentAccountStart.h"
#include "inventory/store/JxcCashBank.h"
#include "inventory/store/JxcModuleStart.h"
#include "inventory/store/JxcPrintSettings.h"
#include "inventory/store/JxcSettings.h"
#include "inventory/store/Kv_Jxc.h"
#include "ledger/store/mdlAccount.h"
#include "payroll/store/WageItems.h"
#include "vouchers/store/PostingRun.h"

#include <QDateTime>
#include <QHash>
#include <QVariantMap>
#include <gtest/gtest.h>

namespace testsupport {

namespace {

QString year() { return mdlDAO::OpenRecordset(QStringLiteral("SELECT ij FROM qpls"))->field(0).toString(); }

// One voucher line of January, audited, on the account (an item's sub-account "code-item" on its
// account); `extra` adds the columns of an item or a foreign currency.
void voucherLine(const QString& word, int number, int line, const QString& account, const QString& debit,
                 const QString& credit, const QString& quantity = {}, const QVariantMap& extra = {})
{
    const QString y = year();
    QVariantMap row{{QStringLiteral("fdate"), QDateTime(QDate(y.toInt(), 1, 10 + number), QTime(0, 0))},
                    {QStringLiteral("fperiod"), y + QStringLiteral("01")},
                    {QStringLiteral("ue"), QStringLiteral("1")},
                    {QStringLiteral("fgroup"), word},
                    {QStringLiteral("fnum"), QString::number(number)},
                    {QStringLiteral("fentryid"), QString::number(line)},
                    {QStringLiteral("fcash"), QString::number(line)},
                    {QStringLiteral("facctid"), account.section(u'-', 0, 0)},
                    {QStringLiteral("facctid1"), account},
                    {QStringLiteral("fexp"), QStringLiteral("最宽的金额")},
                    {QStringLiteral("fcyid"), QStringLiteral("RMB")},
                    {QStringLiteral("fexchrate"), QStringLiteral("1")},
                    {QStringLiteral("fpreparer"), QStringLiteral("王会计")},
                    {QStringLiteral("fchecker"), QStringLiteral("李主管")},
                    {QStringLiteral("fposted"), false},
                    {QStringLiteral("fdeleted"), false}};
    if (!debit.isEmpty())
        row.insert(QStringLiteral("fdebit"), debit);
    if (!credit.isEmpty())
        row.insert(QStringLiteral("fcredit"), credit);
    if (!quantity.isEmpty()) {
        row.insert(debit.isEmpty() ? QStringLiteral("scredit") : QStringLiteral("sdebit"), quantity);
        row.insert(QStringLiteral("isquantity"), true);
    }
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        row.insert(it.key(), it.value());
    InsertRow(QStringLiteral("xpzk"), row);
}

void ledgers()
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET slxsws = 6"));
    mdlGlobal::LoadDecimalDigits();
    // 库存商品 keeps quantities; the accounts open the year with the widest balances on both sides.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET jldw = '件', bj = -1 WHERE Facctid = '1405'"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET z13 = '%1' WHERE Facctid IN ('1001', '1002', '1405', '2202')")
                           .arg(kWidestAmount));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET z13 = '%1' WHERE Facctid IN ('2001', '1122')").arg(kWidestNegative));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET s13 = '%1' WHERE Facctid = '1405'").arg(kWidestQuantity));
    // The bank keeps dollars beside its yuan, 原材料 dollars and quantities; 修理费 is kept per
    // supplier (under 管理费用, a multi-column account), its supplier 001 a sub-account.
    InsertRow(QStringLiteral("bibie"), {{"bbdm", "USD"}, {"biming", "美元"}});
    mdlDAO::ExecuteSql(
        QStringLiteral("UPDATE qpyeyjlj SET bbhs = '美元' WHERE Facctid IN ('%1', '1403')").arg(kWidestForeignAccount));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET jldw = '吨', bj = -1 WHERE Facctid = '1403'"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET fzhsxm = '供应商' WHERE Facctid = '%1'").arg(kWidestItemAccount));
    InsertRow(QStringLiteral("qpyeyjlj"), {{"Facctid", kWidestItemAccount + QStringLiteral("-001")},
                                           {"kmname", "修理费-钢铁供应公司001"}, {"kmbj", "供应商"},
                                           {"sjkm", kWidestItemAccount}, {"jd", "借"}, {"bbhs", "no"}});
    mdlAccount::StartBooks();
    // 记1 moves the widest amount from the bank to the cash, 记2 takes it back in red, 记3 buys goods.
    voucherLine(QStringLiteral("记"), 1, 1, QStringLiteral("1001"), kWidestAmount, {});
    voucherLine(QStringLiteral("记"), 1, 2, QStringLiteral("1002"), {}, kWidestAmount);
    voucherLine(QStringLiteral("记"), 2, 1, QStringLiteral("1001"), kWidestNegative, {});
    voucherLine(QStringLiteral("记"), 2, 2, QStringLiteral("1002"), {}, kWidestNegative);
    voucherLine(QStringLiteral("记"), 3, 1, QStringLiteral("1405"), kWidestAmount, {}, kWidestQuantity);
    voucherLine(QStringLiteral("记"), 3, 2, QStringLiteral("2202"), {}, kWidestAmount);
    // 记4 lends the widest amount out of the bank on the receivable.
    voucherLine(QStringLiteral("记"), 4, 1, QStringLiteral("1122"), kWidestAmount, {});
    voucherLine(QStringLiteral("记"), 4, 2, QStringLiteral("1002"), {}, kWidestAmount);
    // 记5 pays supplier 001 the widest repair out of the cash; 记6 sells 原材料 for the widest
    // dollars into the bank, at a rate of one.
    voucherLine(QStringLiteral("记"), 5, 1, kWidestItemAccount + QStringLiteral("-001"), kWidestAmount, {}, {},
                {{QStringLiteral("fclsname1"), QStringLiteral("供应商")}, {QStringLiteral("fobjid1"), QStringLiteral("001")}});
    voucherLine(QStringLiteral("记"), 5, 2, QStringLiteral("1001"), {}, kWidestAmount);
    const QVariantMap dollars{{QStringLiteral("fcyid"), QStringLiteral("USD")}, {QStringLiteral("fexchrate"), QStringLiteral("1")}};
    QVariantMap in = dollars, out = dollars;
    in.insert(QStringLiteral("ffcyamtborrow"), kWidestAmount);
    out.insert(QStringLiteral("ffcyamtlend"), kWidestAmount);
    voucherLine(QStringLiteral("记"), 6, 1, kWidestForeignAccount, kWidestAmount, {}, {}, in);
    voucherLine(QStringLiteral("记"), 6, 2, QStringLiteral("1403"), {}, kWidestAmount, kWidestQuantity, out);
    PostingRun run;
    ASSERT_TRUE(run.CheckPeriod());
    ASSERT_EQ(run.Post(PostingRun::Continuity::Allow, {}), PostingRun::Outcome::Posted);
}

// Current-account management switched on as its window does it, the receivable and the payable its
// accounts: their openings (the widest balances) become the amounts to write off.
void currentAccounts()
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET kmxz = '往来科目' WHERE Facctid IN ('1122', '2202')"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET sfqywlgl = False"));
    ASSERT_EQ(CurrentAccountStart::SwitchOn({{QStringLiteral("1122"), QStringLiteral("应收账款")},
                                             {QStringLiteral("2202"), QStringLiteral("应付账款")}},
                                            {}),
              QString());
}

void assets()
{
    if (!mdlDAO::RecordExists(QStringLiteral("gdzclbb"), QStringLiteral("lbmc = '机器设备'")))
        InsertRow(QStringLiteral("gdzclbb"), {{"lbmc", "机器设备"}, {"zjff", "平均年限法"}, {"jczl", "0.05"}});
    for (const QString& code : {QStringLiteral("A1"), QStringLiteral("A2")}) {
        const QString amount = code == QStringLiteral("A1") ? kWidestAmount : kWidestNegative;
        QVariantMap row{{"daima", code},           {"mingcheng", QStringLiteral("数控机床") + code},
                        {"leibie", "机器设备"},     {"syqk", "使用中"},
                        {"zjff", "平均年限法"},     {"qczjff", "平均年限法"},
                        {"qcinhertyz", amount},    {"qcyjjcz", amount},
                        {"qcjtzjue", "600"},       {"jtzjue", "600"},
                        {"jingzhi", amount},       {"yjjcz", amount},
                        {"benweibi", amount},      {"changerq", year() + QStringLiteral("-01-31")},
                        {"rzrq", year() + QStringLiteral("-01-31")}, {"kmdm", "1601"},
                        {"zjhskm", "(无)"}};
        InsertRow(QStringLiteral("gdzc5"), row);
        InsertRow(QStringLiteral("gdzcmxb"), {{"daima", code}, {"mingcheng", QStringLiteral("数控机床") + code}, {"pzzz", "记"},
                                              {"pzzh", "1"}, {"rzrq", year() + QStringLiteral("-1-8")},
                                              {"fperiod", year() + QStringLiteral("01")}, {"bdfs", "增加：购入"},
                                              {"zhaiyao", "购入"}, {"benweibi", amount}, {"dfbenweibi", amount},
                                              {"jingzhi", amount}, {"fposted", false}});
    }
}

void inventory()
{
    JxcSettings::Settings s;
    s.voucherWord = QStringLiteral("记");
    s.beginYear = year();
    s.beginUe = QStringLiteral("1");
    s.qtyDigits = 6;
    s.priceDigits = 6;
    ASSERT_EQ(JxcSettings::WriteNewSettings(s), QString());
    if (!mdlDAO::RecordExists(QStringLiteral("cangkudingyi"), QStringLiteral("ckdm = '01'")))
        InsertRow(QStringLiteral("cangkudingyi"), {{"ckdm", "01"}, {"ckmc", "成品库"}});
    // a second warehouse for the transfer to come from
    InsertRow(QStringLiteral("cangkudingyi"), {{"ckdm", "02"}, {"ckmc", "原料库"}});
    for (const char* code : {"001", "002"})
        InsertRow(QStringLiteral("cunhuodaima"), {{"chdm", code}, {"chmc", "钢材"}, {"chlb", "01"}, {"chlbmc", "原料"},
                                                   {"chjldw", "吨"}, {"chjjfs", "F03"}});
    InsertRow(QStringLiteral("jxckcyeb"), {{"chdm", "001"}, {"ckdm", "01"}, {"js", kWidestQuantity}, {"jz", kWidestAmount}});
    InsertRow(QStringLiteral("jxckcyeb"), {{"chdm", "002"}, {"ckdm", "01"}, {"js", QStringLiteral("-") + kWidestQuantity},
                                           {"jz", kWidestNegative}});
    ASSERT_EQ(JxcModuleStart::Start(year(), QStringLiteral("1")), QString());
    // The documents print with the default print settings but the font shrunk to fit, saved as the
    // settings window saves them.
    JxcPrint::EnsurePrintInfoTable();
    JxcPrint::PrintInfo print;
    print.isAutoShrinkFont = 1;
    ASSERT_EQ(JxcPrint::SavePrintInfo(JxcPrint::LoadPrintInfo(), print), QString());
    // The cash the cash sale is paid into, and the accounts the price adjustment books its differences
    // to, as their windows store them.
    const JxcCashBank::Account cash{QStringLiteral("现金"), JxcCashBank::kCash, {}, {}, QStringLiteral("1001"), {}, {}};
    ASSERT_FALSE(JxcCashBank::Save({}, {}, cash).refused);
    for (const auto& [setting, code] : {std::pair{"营业外收入科目", "5301"}, {"营业外支出科目", "5711"}}) {
        QString klass, item;
        ASSERT_EQ(Kv_Jxc::SaveDocumentAccount(QString::fromUtf8(setting), {}, QString::fromLatin1(code), klass, item, {}), 0);
    }
    // The documents' supplier, customer and handler, for the purchase and sales reports by party.
    // The returns (and the sales of J17) are another party's and handler's, so that a summary by
    // party or handler shows the widest figures rather than a purchase less its equal return.
    for (const char* code : {"001", "002"}) {
        InsertRow(QStringLiteral("gys"), {{"dm", code}, {"mc", QStringLiteral("钢铁供应公司") + QString::fromLatin1(code)}});
        InsertRow(QStringLiteral("kehu"), {{"dm", code}, {"mc", QStringLiteral("机械制造公司") + QString::fromLatin1(code)}});
    }
    // One document of every kind with goods lines, posted: the widest quantity at a price of a million, an
    // amount of 13 integer digits, a line of one to make the total wider still.
    int id = 0;
    for (const char* type : {"J01", "J02", "J03", "J04", "J05", "J11", "J12", "J13", "J14", "J15", "J17", "J21", "J22",
                             "J23", "J24", "J25", "J26", "J27", "J28", "J29"}) {
        const QString djlx = QString::fromLatin1(type);
        const QString number = djlx + QStringLiteral("-0001");
        const QString party = djlx == QStringLiteral("J04") || djlx == QStringLiteral("J14") || djlx == QStringLiteral("J17")
                                  ? QStringLiteral("002")
                                  : QStringLiteral("001");
        // Each document names what its window asks before it prints: the document a return or a goods
        // note is drawn from, the department a stock-out goes to (the sample's 业务部), the warehouse
        // a transfer comes from, the cash a cash sale is paid into, the account a stock-out is booked to
        // (办公费).
        const bool stockOut =
            djlx.startsWith(QStringLiteral("J2")) && djlx != QStringLiteral("J24") && djlx != QStringLiteral("J27");
        static const QHash<QString, QString> sources{{QStringLiteral("J04"), QStringLiteral("J02-0001")},
                                                     {QStringLiteral("J05"), QStringLiteral("J04-0001")},
                                                     {QStringLiteral("J13"), QStringLiteral("J12-0001")},
                                                     {QStringLiteral("J14"), QStringLiteral("J12-0001")},
                                                     {QStringLiteral("J15"), QStringLiteral("J14-0001")}};
        InsertRow(QStringLiteral("jxcgczb"), {{"id", ++id}, {"smallid", 1}, {"dh", number}, {"djlx", djlx},
                                              {"fsrq", year() + QStringLiteral("-1-15")}, {"cka", "01"},
                                              {"ckb", djlx == QStringLiteral("J24") ? "02" : "01"},
                                              {"zy", "最宽的数量与金额"}, {"jkhj", "1234567123457.00"},
                                              {"zzshj", "0.00"}, {"zhj", "1234567123457.00"}, {"gys", party},
                                              {"lszd2", party}, {"jsra", party}, {"gzbj", true}, {"ydh", sources.value(djlx)},
                                              {"bm", "01"}, {"hvlv", djlx == QStringLiteral("J17") ? "现金" : ""},
                                              {"kjkm", stockOut ? "560205" : ""}});
        // The purchase return takes back goods 002 only and the cash sale sells the widest line of 002,
        // so that a summary by goods shows the widest figures rather than a purchase less its equal
        // return or two sales of 001 added up. The price adjustment revalues its widest line by its
        // amount.
        const bool purchaseReturn = djlx == QStringLiteral("J04"), cashSale = djlx == QStringLiteral("J17");
        const QString wideGoods = purchaseReturn || cashSale ? QStringLiteral("002") : QStringLiteral("001");
        const QString goodsOfOne = cashSale ? QStringLiteral("001") : QStringLiteral("002");
        InsertRow(QStringLiteral("jxcgcfb"), {{"dh", number}, {"djlx", djlx}, {"sxh", 1}, {"hwdm", wideGoods}, {"dw", "吨"},
                                              {"sl", kWidestQuantity}, {"dj", "1000000.000000"}, {"hsdj", "1000000.000000"},
                                              {"je", "1234567123456.00"}, {"zzse", "0.00"},
                                              {"cgfy", "0.00"}, {"xj", "1234567123456.00"},
                                              {"qian", djlx == QStringLiteral("J27") ? "1234567123456.00" : "0.00"}});
        InsertRow(QStringLiteral("jxcgcfb"), {{"dh", number}, {"djlx", djlx}, {"sxh", 2}, {"hwdm", goodsOfOne}, {"dw", "吨"},
                                              {"sl", "1.000000"}, {"dj", "1.000000"}, {"hsdj", "1.000000"},
                                              {"je", "1.00"}, {"zzse", "0.00"}, {"cgfy", "0.00"}, {"xj", "1.00"}});
    }
    // December closed: the annual sales report shows the book's months, not its sample.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET sfjz12 = True"));
}

// A contract of the widest total with one fulfilment line of the widest amount.
void contracts()
{
    const QString y = year();
    InsertRow(QStringLiteral("CON_type"), {{"ty_name", "销售合同"}, {"type", 0}, {"kmcode", QString()}});
    InsertRow(QStringLiteral("CON_table"), {{"typename", "销售合同"}, {"code", "HT001"}, {"name", "设备销售合同"},
                                            {"writedate", y + QStringLiteral("-1-5")}, {"Othername", "机械制造公司"},
                                            {"signdate", y + QStringLiteral("-1-5")}, {"startdate", y + QStringLiteral("-1-5")},
                                            {"enddate", y + QStringLiteral("-12-31")}, {"isno", 0}, {"Budget", kWidestAmount},
                                            {"final", kWidestAmount}, {"Deposit", "0.00"}, {"Total", kWidestAmount},
                                            {"maker", "王会计"}});
    InsertRow(QStringLiteral("CON_cash"), {{"htcode", "HT001"}, {"fdate", y + QStringLiteral("-1-20")}, {"fexp", "收到货款"},
                                           {"pzinfo", QString()}, {"otherfacctid", QString()}, {"fdebit", kWidestAmount},
                                           {"fcredit", "0.00"}, {"fpreparer", "王会计"}, {"htisno", 0}});
}

// Two wage items of money and the staff of the payroll sheet with the widest pay on both sides.
void payroll()
{
    AddPayrollStaff({{QStringLiteral("基本工资"), WageItems::kNumber}, {QStringLiteral("奖金"), WageItems::kNumber}},
                    {{QStringLiteral("基本工资"), kWidestAmount}, {QStringLiteral("奖金"), kWidestNegative}});
}

} // namespace

void WriteWidestFigures()
{
    ledgers();
    if (::testing::Test::HasFatalFailure())
        return;
    currentAccounts();
    if (::testing::Test::HasFatalFailure())
        return;
    assets();
    inventory();
    if (::testing::Test::HasFatalFailure())
        return;
    contracts();
    payroll();
}

} // namespace testsupport
