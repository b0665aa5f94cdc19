// The voucher book of the query tests (2024, May current, March and April closed) with vouchers made
// line by line, rows of the tables that refer to vouchers, and the window's view of May.
#pragma once

#include "support/BookFixture.h"
#include "support/VoucherBook.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/vb/vb.h"
#include "vouchers/store/VoucherQueryOps.h"

namespace querytest {

using VoucherQueryOps::QueryView;
using VoucherQueryOps::SelectedVoucher;

inline const QString kJi = QStringLiteral("记");

class VoucherQueryTest : public vouchertest::VoucherBookTest {
protected:
    void SetUp() override
    {
        VoucherBookTest::SetUp();
        addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
        addAccount(QStringLiteral("6001"), QStringLiteral("主营业务收入"));
        for (const char* table : {"gdzcmxb", "jxcgczb", "GZ_FYFP", "zhanghzb", "hexiao_guanxibiao"})
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    }

    static QueryView may(bool nextYear = false)
    {
        return {nextYear, 5, nextYear ? QStringLiteral("2025年") : QStringLiteral("2024年")};
    }
    static SelectedVoucher selected(int number, const QString& word = kJi)
    {
        return {word, QString::number(number), QStringLiteral("2024-5-10")};
    }

    // A two-line voucher, unaudited and unposted: 1001 debit, 6001 credit, amount as stored text.
    static void voucher(int number, int serial, const QVariantMap& extra = {}, const QString& amount = QStringLiteral("100.00"),
                        const QString& table = QStringLiteral("xpzk"))
    {
        QVariantMap base{{QStringLiteral("fgroup"), kJi},
                         {QStringLiteral("fnum"), QString::number(number)},
                         {QStringLiteral("fserialno"), QString::number(serial)},
                         {QStringLiteral("fdate"), QDateTime(QDate(2024, 5, 10), QTime(0, 0))},
                         {QStringLiteral("fdate1"), QStringLiteral("2024-5-10")},
                         {QStringLiteral("fperiod"), QStringLiteral("202405")},
                         {QStringLiteral("ue"), QStringLiteral("5")},
                         {QStringLiteral("fpreparer"), QStringLiteral("制单员")},
                         {QStringLiteral("fchecker"), QVariant()},
                         {QStringLiteral("fexp"), QStringLiteral("收现")},
                         {QStringLiteral("fattchment"), QStringLiteral("2")}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            base.insert(it.key(), it.value());
        QVariantMap debit = base;
        debit.insert(QStringLiteral("fcash"), QStringLiteral("1"));
        debit.insert(QStringLiteral("fdebit"), amount);
        debit.insert(QStringLiteral("fcredit"), QString());
        addVoucherLine(QStringLiteral("1001"), number, debit, table);
        QVariantMap credit = base;
        credit.insert(QStringLiteral("fcash"), QStringLiteral("2"));
        credit.insert(QStringLiteral("fdebit"), QString());
        credit.insert(QStringLiteral("fcredit"), amount);
        addVoucherLine(QStringLiteral("6001"), number, credit, table);
    }

    static void setRight(const QString& right, bool granted)
    {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE xyyhglk SET [%1] = %2 WHERE UserName = %3")
                               .arg(right, granted ? QStringLiteral("True") : QStringLiteral("False"),
                                    mdlDAO::QuoteSql(mdlGlobal::gstrUserName)));
    }

    // Rows that refer to voucher 记 number of May in every linked table.
    static void linkEverywhere(int number, const QString& tag)
    {
        const QString n = QString::number(number);
        testsupport::InsertRow(QStringLiteral("gdzcmxb"), {{QStringLiteral("daima"), tag},
                                                            {QStringLiteral("fperiod"), QStringLiteral("202405")},
                                                            {QStringLiteral("pzzz"), kJi},
                                                            {QStringLiteral("pzzh"), n}});
        testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("DH"), tag},
                                                            {QStringLiteral("DJLX"), QStringLiteral("采购入库")},
                                                            {QStringLiteral("FSRQ"), QStringLiteral("2024-5-10")},
                                                            {QStringLiteral("PZLX"), kJi},
                                                            {QStringLiteral("PZH"), n}});
        testsupport::InsertRow(QStringLiteral("GZ_FYFP"), {{QStringLiteral("sType"), QStringLiteral("凭证")},
                                                            {QStringLiteral("lb"), tag},
                                                            {QStringLiteral("XpzZ"), kJi},
                                                            {QStringLiteral("XpzH"), n},
                                                            {QStringLiteral("sTime"), QStringLiteral("2024-5-10")}});
        testsupport::InsertRow(QStringLiteral("zhanghzb"), {{QStringLiteral("name"), tag},
                                                             {QStringLiteral("l3"), QStringLiteral("2024")},
                                                             {QStringLiteral("l4"), n},
                                                             {QStringLiteral("l5"), kJi},
                                                             {QStringLiteral("l6"), QStringLiteral("5")}});
        testsupport::InsertRow(QStringLiteral("hexiao_guanxibiao"),
                               {{QStringLiteral("jsperson"), tag},
                                {QStringLiteral("pnumx"), n}, {QStringLiteral("pzzx"), kJi},
                                {QStringLiteral("pmonthx"), QStringLiteral("5")}, {QStringLiteral("pyearx"), QStringLiteral("2024")},
                                {QStringLiteral("pnumy"), QStringLiteral("99")}, {QStringLiteral("pzzy"), QStringLiteral("转")},
                                {QStringLiteral("pmonthy"), QStringLiteral("5")}, {QStringLiteral("pyeary"), QStringLiteral("2024")}});
    }

    // The voucher number each linked table holds for the tag, in the order of linkEverywhere.
    static QStringList linkedNumbers(const QString& tag)
    {
        const QString t = mdlDAO::QuoteSql(tag);
        return {text(QStringLiteral("SELECT pzzh FROM gdzcmxb WHERE daima = ") + t),
                text(QStringLiteral("SELECT PZH FROM jxcgczb WHERE DH = ") + t),
                text(QStringLiteral("SELECT XpzH FROM GZ_FYFP WHERE lb = ") + t),
                text(QStringLiteral("SELECT l4 FROM zhanghzb WHERE name = ") + t),
                text(QStringLiteral("SELECT pnumx FROM hexiao_guanxibiao WHERE jsperson = ") + t)};
    }

    static QStringList numbersOfMay(const QString& word = kJi)
    {
        return column(QStringLiteral("SELECT DISTINCT fnum FROM xpzk WHERE ue = '5' AND fgroup = %1 ORDER BY Val(fnum)")
                          .arg(mdlDAO::QuoteSql(word)));
    }

    static QStringList allTables()
    {
        return {QStringLiteral("xpzk"), QStringLiteral("gdzcmxb"), QStringLiteral("jxcgczb"), QStringLiteral("GZ_FYFP"),
                QStringLiteral("zhanghzb"), QStringLiteral("hexiao_guanxibiao"), QStringLiteral("m4box")};
    }
};

} // namespace querytest
