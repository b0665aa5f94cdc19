// Numbers of the document forms: the formats with the module's decimals and a line's amounts.
#include "inventory/store/JxcNumberEdit.h"

#include "InventoryBook.h"
#include "core/mdlDAO.h"

#include <gtest/gtest.h>

// A typed or stored number keeps every digit past what a double holds; rounding is half away from
// zero on the digits as written; a text that is no plain number is read as Val reads it.
// A line worked out from the typed figures keeps every cent however large, and rounds once.
TEST(JxcNumberEdit, LineAmountsAndVatAreWorkedOutDigitForDigit)
{
    const struct {
        const char *quantity, *price, *rate;
        qint64 amount, vat;
    } cases[] = {
        {"90071992547409.93", "1", "0", 9007199254740993, 0},
        {"1234567890123456.78", "0.1", "13", 12345678901234568, 1604938257160494},
        {"2.75", "2.55", "17", 701, 119},     // 7.0125 and 1.192125
        {"1.005", "1", "0", 101, 0},          // half a cent rounds away from zero
        {"-3", "0.335", "10", -101, -10},
        {"", "12.5", "13", 0, 0},
        {"1,000", "2", "10", 200, 20},         // not a plain number: read as Val reads it
        // 283.514999999997…: the product is not rounded before the rate
        {"220.814572", "9.876543", "13", 218088, 28351},
        {"12.345679", "6000.000081", "0", 7407407, 0}, // 74,074.0749999…
        {"0.5", "0.01", "100", 1, 1},                   // half a cent, once
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity);
        EXPECT_EQ(KvJxc::LineAmount(QString::fromLatin1(c.quantity), QString::fromLatin1(c.price)).cents(), c.amount);
        EXPECT_EQ(KvJxc::LineVat(QString::fromLatin1(c.quantity), QString::fromLatin1(c.price), QString::fromLatin1(c.rate)).cents(),
                  c.vat);
    }
}

// The price with VAT and back, rounded once to the price decimals.
TEST(JxcNumberEdit, PricesWithAndWithoutVatAreRoundedOnce)
{
    EXPECT_EQ(KvJxc::PriceWithVat(QStringLiteral("123456789.45"), QStringLiteral("13"), 2).toText(), QStringLiteral("139506172.08"));
    EXPECT_EQ(KvJxc::PriceWithVat(QStringLiteral("2.5"), QStringLiteral("13"), 2).toText(), QStringLiteral("2.83")); // 2.825
    EXPECT_EQ(KvJxc::PriceWithVat(QStringLiteral("6.17"), QString(), 3).toText(), QStringLiteral("6.170"));
    EXPECT_EQ(KvJxc::PriceWithoutVat(QStringLiteral("113"), QStringLiteral("13"), 2)->toText(), QStringLiteral("100.00"));
    EXPECT_EQ(KvJxc::PriceWithoutVat(QStringLiteral("10"), QStringLiteral("17"), 4)->toText(), QStringLiteral("8.5470"));
    EXPECT_FALSE(KvJxc::PriceWithoutVat(QStringLiteral("10"), QStringLiteral("-100"), 2)) << "no price without tax";
}

TEST(JxcNumberEdit, PlainNumbersAreFormattedDigitForDigit)
{
    const struct {
        const char* text;
        int decimals;
        const char* formatted;
    } cases[] = {
        {"1234567890123456.78-", 2, "-1234567890123456.78"},
        {"90071992547409.93", 2, "90071992547409.93"},
        {"9007199254740993", 0, "9007199254740993"},
        {"12345678901234567.891", 2, "12345678901234567.89"},
        {"1.0000000005", 9, "1.000000001"},
        {"2.675", 2, "2.68"},
        {"-0.125", 2, "-0.13"},
        {" 7.5 ", 0, "8"},
        {".5", 1, "0.5"},
        {"1,234.5", 2, "1.00"},
        {"12abc", 1, "12.0"},
    };
    for (const auto& c : cases) {
        QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(KvJxc::NormalizeNumber(text, c.decimals), QString::fromLatin1(c.formatted)) << c.text;
    }
    EXPECT_EQ(KvJxc::FormatDecimals(QStringLiteral("99999999999999999999"), 2), QStringLiteral("99999999999999999999.00"));
    EXPECT_THROW(KvJxc::FormatDecimals(QString(40, u'9'), 2), vb::VbError) << "past what the units hold";
}

// Only a plain number (spaces around, a minus before, digits with at most one point) is read digit
// for digit; anything else is read as Val reads it and written with 15 significant digits.
TEST(JxcNumberEdit, OnlyPlainNumbersAreReadDigitForDigit)
{
    const struct {
        const char* text;
        int decimals;
        const char* formatted;
    } cases[] = {
        {"9007199254740993", 0, "9007199254740993"},
        {"  9007199254740993  ", 0, "9007199254740993"},
        {"-9007199254740993", 0, "-9007199254740993"},
        {"9007199254740993.", 0, "9007199254740993"},
        {"9007199254740993.0", 0, "9007199254740993"},
        {"+9007199254740993", 0, "9007199254740990"},
        {"- 9007199254740993", 0, "-9007199254740990"},
        {"9007199254740993\n\n", 0, "9007199254740990"},
        {"9007199254740993\t", 0, "9007199254740990"},
        {"9007199254740993 x", 0, "9007199254740990"},
        {"9007199254740993..", 0, "9007199254740990"},
        {"\n9007199254740993", 0, "9007199254740990"},
        {".25", 2, "0.25"},
        {"-.25", 2, "-0.25"},
        {" .5 ", 2, "0.50"},
        {".", 2, "0.00"},
        {"-", 2, "0.00"},
        {"", 2, "0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KvJxc::FormatDecimals(QString::fromLatin1(c.text), c.decimals), QString::fromLatin1(c.formatted)) << c.text;
}

TEST(JxcNumberEdit, FormatsWithTheModulesDecimals)
{
    EXPECT_EQ(KvJxc::NumberFormat(0), QStringLiteral("###0"));
    EXPECT_EQ(KvJxc::NumberFormat(3), QStringLiteral("###0.000"));
    EXPECT_EQ(KvJxc::NumberFormat(10), QString());
    EXPECT_EQ(KvJxc::FormatDecimals(QStringLiteral("1234.5"), 2), QStringLiteral("1234.50"));
    EXPECT_EQ(KvJxc::FormatDecimals(2.675, 2), QStringLiteral("2.68"));
    EXPECT_EQ(KvJxc::FormatDecimals(3, 10), QString());
    for (const QVariant& zero : {QVariant(0), QVariant(QStringLiteral("0.00")), QVariant(QString())})
        EXPECT_EQ(KvJxc::FormatNonZero(zero, 2), QString()) << zero.toString().toStdString();
    EXPECT_EQ(KvJxc::FormatNonZero(3, 2), QStringLiteral("3.00"));
    QString typed = QStringLiteral("12.5-");
    EXPECT_EQ(KvJxc::NormalizeNumber(typed, 2), QStringLiteral("-12.50"));
    EXPECT_EQ(typed, QStringLiteral("-12.5"));
    QString plain = QStringLiteral("-7");
    EXPECT_EQ(KvJxc::NormalizeNumber(plain, 1), QStringLiteral("-7.0"));
    EXPECT_EQ(KvJxc::KeepNumberChars(QStringLiteral("-1,234.5x")), QStringLiteral("-1234.5"));
    EXPECT_EQ(KvJxc::KeepNumberChars(QStringLiteral("1-2")), QStringLiteral("12"));
}

class ModuleDecimalsTest : public inventorytest::InventoryBookTest {};

TEST_F(ModuleDecimalsTest, ComeFromTheModulesSettings)
{
    EXPECT_EQ(KvJxc::GetDecimals(QStringLiteral("sl")), 0) << "no settings row yet";
    setUpModule();
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [CHSLXSWS]='3', [CHDJXSWS]='4', [ZZSXSWS]=Null"));
    EXPECT_EQ(KvJxc::GetDecimals(QStringLiteral("sl")), 3);
    EXPECT_EQ(KvJxc::GetDecimals(QStringLiteral("dj")), 4);
    EXPECT_EQ(KvJxc::GetDecimals(QStringLiteral("bhsdj")), 0) << "Null counts as 0";
    EXPECT_EQ(KvJxc::GetDecimals(QStringLiteral("je")), std::nullopt);
}
