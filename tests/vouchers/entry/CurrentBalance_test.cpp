// Where an account stands with the voucher on screen counted in: the figures and the window showing them.
#include "vouchers/entry/VoucherEntryFixture.h"

#include "platform/ui/FlexGrid.h"
#include "vouchers/entry/VCH_lr_dqye.h"

#include <QLabel>

using namespace entrytest;

namespace {

class CurrentBalanceTest : public VoucherEntryTest {
protected:
    enum { Opening, MonthDebit, MonthCredit, YearDebit, YearCredit, Closing };

    // The amount figures as texts, opening to closing.
    static QStringList amounts(const CurrentBalance& b)
    {
        QStringList out;
        for (const vb::Cents& c : b.figures.amount)
            out << c.toText();
        return out;
    }
    static CurrentBalance balanceOf(VCH_lr_zz& form, const QString& code)
    {
        auto b = ComputeCurrentBalance(code, form.Header(), form.Lines(), 0);
        EXPECT_TRUE(b.has_value());
        return b.value_or(CurrentBalance{});
    }
};

TEST_F(CurrentBalanceTest, OpeningComesFromTheMonthBeforeOrTheYearOpeningInJanuary)
{
    setBalance(QStringLiteral("1001"), {{QStringLiteral("Z13"), QStringLiteral("1000.00")}, {QStringLiteral("Z4"), QStringLiteral("400.00")}});
    auto form = openWindow();
    EXPECT_EQ(balanceOf(*form, QStringLiteral("1001")).figures.amount[Opening].toText(), QStringLiteral("400.00"));
    setSettings({{QStringLiteral("ue"), 1}});
    EXPECT_EQ(balanceOf(*form, QStringLiteral("1001")).figures.amount[Opening].toText(), QStringLiteral("1000.00"));
}

TEST_F(CurrentBalanceTest, TheVoucherOnScreenIsCountedOnceAndStoredVouchersByTheirMonth)
{
    setBalance(QStringLiteral("1001"), {{QStringLiteral("Z4"), QStringLiteral("400.00")}});
    storeVoucher(5);  // 100.00 in May: on screen below
    storeVoucher(6);  // 100.00 in May, another voucher
    // an earlier month's voucher under the same word and number counts in the year only
    storeLine(5, 1, QStringLiteral("1001"), QStringLiteral("30.00"), {}, {{QStringLiteral("ue"), QStringLiteral("4")}});
    storeLine(5, 1, QStringLiteral("1001"), {}, QStringLiteral("7.00"), {{QStringLiteral("ue"), QStringLiteral("3")}});
    auto form = openStored(5);
    // the voucher on screen changed before saving: 250.00 on two lines of the account
    setLine(*form, 0, QStringLiteral("收款"), QStringLiteral("1001"), 20000, 0);
    setLine(*form, 1, {}, QStringLiteral("1001"), 5000, 0);
    setLine(*form, 2, {}, QStringLiteral("6001"), 0, 25000);
    // after the first empty line nothing is counted
    setLine(*form, 4, {}, QStringLiteral("1001"), 99900, 0);

    EXPECT_EQ(amounts(balanceOf(*form, QStringLiteral("1001"))),
              QStringList({QStringLiteral("400.00"), QStringLiteral("350.00"), QStringLiteral("0.00"), QStringLiteral("380.00"),
                           QStringLiteral("7.00"), QStringLiteral("750.00")}));

    // renumbered on screen, the stored rows are still those it was loaded with
    form->Header().Vnumber = QStringLiteral("9");
    EXPECT_EQ(balanceOf(*form, QStringLiteral("1001")).figures.amount[MonthDebit].toText(), QStringLiteral("350.00"));
}

TEST_F(CurrentBalanceTest, ACreditAccountFallsWithADebit)
{
    setBalance(QStringLiteral("6001"), {{QStringLiteral("Z4"), QStringLiteral("500.00")}});
    auto form = openWindow();
    setLine(*form, 0, QStringLiteral("冲回"), QStringLiteral("6001"), 10000, 0);
    EXPECT_EQ(balanceOf(*form, QStringLiteral("6001")).figures.amount[Closing].toText(), QStringLiteral("400.00"));
}

TEST_F(CurrentBalanceTest, TheWindowShowsOnlyFiguresThatAreNotZero)
{
    auto form = openWindow();
    setLine(*form, 0, QStringLiteral("收款"), QStringLiteral("1001"), 12345, 0);
    setLine(*form, 1, {}, QStringLiteral("6001"), 0, 12345);
    press(*form, Accout, 0);
    ASSERT_EQ(form->State().Current, Field::InAccout);

    QStringList cells;
    QString account, unit;
    boxes.expectModal(QStringLiteral("VCH_lr_dqye"), [&](QDialog& d) {
        auto& w = static_cast<VCH_lr_dqye&>(d);
        account = w.LabFacctid->text();
        unit = w.LabJldw->text();
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 5; ++c)
                cells << w.Grid1->TextMatrix(r, c);
        return 0;
    });
    form->WhenPressCurrentBalance();

    EXPECT_EQ(account, QStringLiteral("库存现金(1001)"));
    EXPECT_TRUE(unit.isEmpty());
    ASSERT_EQ(cells.size(), 35);
    EXPECT_EQ(cells.mid(0, 5), QStringList({QString(), QStringLiteral("方向"), QStringLiteral("金额"), QStringLiteral("外币"),
                                            QStringLiteral("数量")}));
    EXPECT_EQ(cells.mid(5, 5), QStringList({QStringLiteral("期初余额"), QStringLiteral("借"), QString(), QString(), QString()}));
    EXPECT_EQ(cells.mid(10, 5), QStringList({QStringLiteral("本期借方发生"), QString(), QStringLiteral("123.45"), QString(), QString()}));
    EXPECT_EQ(cells.mid(30, 5), QStringList({QStringLiteral("期末余额"), QString(), QStringLiteral("123.45"), QString(), QString()}));
}

// The largest balance the book holds is shown whole, the window widening for it.
TEST_F(CurrentBalanceTest, TheWidestFigureIsShownWhole)
{
    CurrentBalance balance;
    balance.figures.amount[Opening] = vb::Cents::parse(QStringLiteral("-9999999999999.99"));
    balance.figures.foreign[Closing] = vb::Cents::parse(QStringLiteral("1000000000.00"));
    VCH_lr_dqye w;
    w.Fill(balance);
    EXPECT_EQ(w.Grid1->ShownText(1, 2), QStringLiteral("-9,999,999,999,999.99"));
    EXPECT_EQ(w.Grid1->ShownText(6, 3), QStringLiteral("1,000,000,000.00"));
    EXPECT_LE(w.Grid1->geometry().right(), w.width());
}

TEST_F(CurrentBalanceTest, NothingIsShownOutsideAnAccountCellWithACode)
{
    auto form = openWindow();
    form->WhenPressCurrentBalance(); // attachments box current
    press(*form, Accout, 0);
    form->WhenPressCurrentBalance(); // empty code
    EXPECT_TRUE(boxes.recorded().isEmpty());
}

} // namespace
