// A book with current-account management on since March 2024 (the voucher book, in May), the receivable
// 1122 of kind "应收账款" on the debit side, and helpers for its lines and write-offs.
#pragma once

#include "support/ScriptedDialogs.h"
#include "support/VoucherBook.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "currentaccounts/CurrentAccountBook.h"

namespace catest {

inline const QString kReceivable = QStringLiteral("1122");
inline const QString kKind = QStringLiteral("应收账款");

class CurrentAccountTest : public vouchertest::VoucherBookTest {
protected:
    void SetUp() override
    {
        VoucherBookTest::SetUp();
        for (const char* table : {"hexiao_guanxibiao", "old_xpzk", "zhanglingbiao", "xyyhglk"})
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        testsupport::InsertRow(QStringLiteral("xyyhglk"), {{QStringLiteral("UserName"), mdlGlobal::gstrUserName},
                                                           {QStringLiteral("UserPID"), mdlGlobal::gstrUserPID},
                                                           {QStringLiteral("x35"), true},
                                                           {QStringLiteral("x36"), true}});
        addAccount(kReceivable, QStringLiteral("应收账款"), {},
                   {{QStringLiteral("kmxz"), QStringLiteral("往来科目")}, {QStringLiteral("wlsx"), kKind}});
        setSettings({{QStringLiteral("sfqywlgl"), true}, {QStringLiteral("wlqyn"), QStringLiteral("2024")},
                     {QStringLiteral("wlqyy"), QStringLiteral("3")}});
    }

    // Voucher "记" number n, line 1, on the receivable, dated in May 2024 unless the extra says otherwise.
    static void line(int number, const QString& debit, const QString& credit, const QVariantMap& extra = {})
    {
        QVariantMap row{{QStringLiteral("fexp"), QStringLiteral("第%1号").arg(number)}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        addLine(number, kReceivable, debit, credit, row);
    }

    // A write-off of cents between line 1 of "记" x and of "记" y, both of May 2024, made on the day.
    static void settle(int x, int y, qint64 cents, const QString& day = QStringLiteral("2024-5-10"))
    {
        testsupport::InsertRow(
            QStringLiteral("hexiao_guanxibiao"),
            {{QStringLiteral("pzzx"), QStringLiteral("记")}, {QStringLiteral("pnumx"), QString::number(x)},
             {QStringLiteral("pyearx"), QStringLiteral("2024")}, {QStringLiteral("pmonthx"), QStringLiteral("5")},
             {QStringLiteral("pzflhx"), QStringLiteral("1")}, {QStringLiteral("pzzy"), QStringLiteral("记")},
             {QStringLiteral("pnumy"), QString::number(y)}, {QStringLiteral("pyeary"), QStringLiteral("2024")},
             {QStringLiteral("pmonthy"), QStringLiteral("5")}, {QStringLiteral("pzflhy"), QStringLiteral("1")},
             {QStringLiteral("pzxyje"), QString::number(cents)}, {QStringLiteral("hexiaokjkm"), kReceivable},
             {QStringLiteral("jsperson"), QStringLiteral("2024-5-10")}, {QStringLiteral("hxday"), day}});
    }

    static CurrentAccountBook::Selection may()
    {
        CurrentAccountBook::Selection s;
        s.YyyyLx = kKind;
        s.StartDate = QDate(2024, 5, 1);
        s.EndDate = QDate(2024, 5, 31);
        s.StartFacctid = QStringLiteral("1001");
        s.EndFacctid = QStringLiteral("9999");
        return s;
    }

    testsupport::ScriptedDialogs boxes;
};

} // namespace catest
