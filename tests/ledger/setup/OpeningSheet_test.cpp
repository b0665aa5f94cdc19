// Storing typed opening figures on a real book: zero figures and the conversion of foreign figures.
#include "support/ChartBook.h"

#include "ledger/store/OpeningSheet.h"
#include "core/mdlDAO.h"

using namespace charttest;

namespace {

// Each test puts account 1002 on a real book, stores a typed opening figure through OpeningSheet
// and then reads the column back with SQL. What the book holds is checked as well as what the call
// returns.
class OpeningSheetTest : public ChartBookTest {
protected:
    // An invalid QVariant from here is what the tests take as no stored figure.
    static QVariant stored(const QString& column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM qpyeyjlj WHERE Facctid='1002'").arg(column));
    }
};

TEST_F(OpeningSheetTest, ForeignFigureStoresTheConvertedStandardAmount)
{
    // The fields are conversion, rate, typed text, the text the box started with, and the expected
    // amount. With * the typed figure is multiplied, 100.00 at 6.5 giving 650.00; with / it is
    // divided, 0.03 by 0.000000003 giving 10000000.00. Typing 0 over 100.00 is a change that
    // clears the amount.
    const std::tuple<const char*, const char*, const char*, const char*, const char*> cases[] = {
        {"*", "6.5", "100.00", "0.00", "650.00"},
        {"/", "2", "100.00", "0.00", "50.00"},
        {"*", "6.5", "0", "100.00", ""},
        // the widest figure the store keeps: the typed cents and the rate are read as the texts say
        {"*", "1", "1234567890123.56", "0.00", "1234567890123.56"},
        {"/", "0.000000003", "0.03", "0.00", "10000000.00"},
    };
    for (const auto& [conversion, rate, typed, starting, expected] : cases) {
        // Account 1002 is added anew for each case with its own conversion and rate, so the
        // previous row has to go first.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM qpyeyjlj WHERE NOT IsNull(Facctid)"));
        addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"), {},
                   {{QStringLiteral("bbhs"), QStringLiteral("美元")}, {QStringLiteral("zsfs"), QString::fromUtf8(conversion)},
                    {QStringLiteral("huilv"), QString::fromUtf8(rate)}});
        QString standard;
        ASSERT_TRUE(OpeningSheet::StoreForeignFigure(QStringLiteral("1002"), QStringLiteral("w2"), QStringLiteral("z2"),
                                                     QString::fromUtf8(typed), QString::fromUtf8(starting), standard));
        EXPECT_EQ(standard, QString::fromUtf8(expected)) << conversion << typed;
        EXPECT_EQ(stored(QStringLiteral("z2")).toString(), QString::fromUtf8(expected));
    }
}

TEST_F(OpeningSheetTest, DividingAnUnchangedBoxStoresNothing)
{
    addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"), {},
               {{QStringLiteral("zsfs"), QStringLiteral("/")}, {QStringLiteral("huilv"), QStringLiteral("2")}});
    QString standard;
    // Typed and starting text are the same, so the call returns false and z2 does not receive
    // 50.00.
    EXPECT_FALSE(OpeningSheet::StoreForeignFigure(QStringLiteral("1002"), QStringLiteral("w2"), QStringLiteral("z2"),
                                                  QStringLiteral("100.00"), QStringLiteral("100.00"), standard));
    EXPECT_FALSE(stored(QStringLiteral("z2")).isValid());
}

TEST_F(OpeningSheetTest, ZeroStandardFigureStoresNull)
{
    // z2 starts at 5, so finding no figure afterwards proves that 0.00 replaced it.
    addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"), {}, {{QStringLiteral("z2"), QStringLiteral("5")}});
    ASSERT_TRUE(OpeningSheet::StoreFigure(QStringLiteral("1002"), QStringLiteral("z2"), QStringLiteral("0.00")));
    EXPECT_FALSE(stored(QStringLiteral("z2")).isValid());
    ASSERT_TRUE(OpeningSheet::StoreFigure(QStringLiteral("1002"), QStringLiteral("z2"), QStringLiteral("12.30")));
    EXPECT_EQ(stored(QStringLiteral("z2")).toString(), QStringLiteral("12.30"));
    // No account 9999 exists, so there is no row to store into and the call reports false.
    EXPECT_FALSE(OpeningSheet::StoreFigure(QStringLiteral("9999"), QStringLiteral("z2"), QStringLiteral("1")));
}

} // namespace
