// Numbers of the document forms: the formats with the module's decimals and the key-by-key editor
// of a numeric cell, which keeps the text a number with its decimals after every key.
#include "inventory/store/JxcNumberEdit.h"

#include "InventoryBook.h"
#include "core/mdlDAO.h"
#include "platform/ui/KeyCodes.h"

#include <gtest/gtest.h>

namespace {

using KvJxc::EditNumberKey;
using KvJxc::NumberEdit;

// One key on the cell as the sheet hands it over: decimals read from the text itself.
NumberEdit key(const NumberEdit& cell, int code, int selLength = 0, bool allowNegative = true)
{
    int keyCode = code;
    const std::optional<NumberEdit> r = EditNumberKey(keyCode, 0, cell.text, cell.caret, selLength, allowNegative,
                                                      KvJxc::DecimalsOfText(cell.text));
    return r ? *r : cell;
}

struct Step {
    int key;
    NumberEdit expected;
};

struct Sequence {
    const char* name;
    NumberEdit start;
    std::vector<Step> steps;
};

TEST(JxcNumberEdit, KeysKeepTheCellANumberWithItsDecimals)
{
    using namespace ui;
    const std::vector<Sequence> sequences = {
        {"digits insert before the point, then overwrite the decimals",
         {"0.00", 0},
         {{vbKey0 + 5, {"5.00", 1}}, {vbKey0 + 3, {"53.00", 2}}, {vbKeyPeriod, {"53.00", 3}}, {vbKey0 + 7, {"53.70", 4}},
          {vbKey0 + 2, {"53.72", 5}}, {vbKey0 + 9, {"53.72", 5}}}},
        {"keypad digits and point count as the others", {"0.00", 0},
         {{vbKeyNumpad0 + 4, {"4.00", 1}}, {vbKeyDecimal, {"4.00", 2}}, {vbKeyNumpad0 + 1, {"4.10", 3}}}},
        {"backspace removes integer digits, the last one becomes 0", {"53.70", 2},
         {{vbKeyBack, {"5.70", 1}}, {vbKeyBack, {"0.70", 0}}, {vbKeyBack, {"0.70", 0}}}},
        {"backspace zeroes a decimal and steps back over the point", {"53.72", 5},
         {{vbKeyBack, {"53.70", 4}}, {vbKeyBack, {"53.00", 3}}, {vbKeyBack, {"53.00", 2}}}},
        {"delete at the start of a one-digit integer zeroes it and jumps the point", {"5.70", 0},
         {{vbKeyDelete, {"0.70", 2}}, {vbKeyDelete, {"0.00", 3}}}},
        {"delete removes an integer digit and steps over the point", {"123.45", 1},
         {{vbKeyDelete, {"13.45", 1}}, {vbKeyDelete, {"1.45", 1}}, {vbKeyDelete, {"1.45", 2}}}},
        {"minus at the start toggles the sign", {"5.70", 0},
         {{vbKeySubtract, {"-5.70", 1}}, {vbKeyMinus, {"5.70", 0}}, {vbKeyMinus, {"-5.70", 1}}}},
        {"a digit at the start of a negative number is refused", {"-5.70", 0}, {{vbKey0 + 1, {"-5.70", 0}}}},
        {"a zero is refused in front of the integer part", {"12.00", 0}, {{vbKey0, {"12.00", 0}}}},
        {"a cell without decimals inserts anywhere and never shows a point", {"12", 1},
         {{vbKey0, {"102", 2}}, {vbKeyPeriod, {"102", 2}}, {vbKeyBack, {"12", 1}}, {vbKeyBack, {"2", 0}}}},
        {"a leading zero goes", {"0", 1}, {{vbKey0 + 5, {"5", 1}}}},
        {"other keys change nothing", {"1.50", 2}, {{vbKeyA, {"1.50", 2}}, {vbKeySpace, {"1.50", 2}}}},
    };
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.name);
        NumberEdit cell = s.start;
        for (const Step& step : s.steps) {
            cell = key(cell, step.key);
            EXPECT_EQ(cell.text, step.expected.text) << "key " << step.key;
            EXPECT_EQ(cell.caret, step.expected.caret) << "key " << step.key;
        }
    }
}

// A figure typed digit by digit into an empty cell is the figure the cell holds; once the text is full
// (19 characters) the next integer digit is refused wherever the caret is, never moved into the decimals.
TEST(JxcNumberEdit, AFigureTypedIsTheFigureHeldOrItsExtraDigitsRefused)
{
    const struct {
        const char* start;
        const char* typed;
        const char* held;
    } cases[] = {
        {"0.00", "1500", "1500.00"},
        {"0.00", "1234567", "1234567.00"},
        {"0.00", "1234567890123", "1234567890123.00"},
        {"0.00", "12345678901234", "12345678901234.00"},
        {"0.00", "12345678901234567", "1234567890123456.00"}, // 19 characters
        {"0.000000", "1500", "1500.000000"},
        {"0.000000", "1234567", "1234567.000000"},
        {"0.000000", "1234567890123", "123456789012.000000"},
        {"0.000000", "12345678901234", "123456789012.000000"},
        {"-0.000000", "1234567890123", "-123456789012.000000"}, // 20 characters with the minus
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " + " + c.typed);
        const QString start = QString::fromLatin1(c.start);
        NumberEdit cell{start, start.startsWith(u'-') ? 1 : 0};
        for (const QChar digit : QString::fromLatin1(c.typed))
            cell = key(cell, ui::vbKey0 + digit.digitValue());
        EXPECT_EQ(cell.text, QString::fromLatin1(c.held));
    }
    // A full text refuses a digit with the caret inside its integer part too.
    const QString full = QStringLiteral("123456789012.000000");
    for (const int caret : {0, 5, 12})
        EXPECT_EQ(key({full, caret}, ui::vbKey0 + 9).text, full) << caret;
    EXPECT_EQ(key({full, 13}, ui::vbKey0 + 9).text, QStringLiteral("123456789012.900000")) << "decimals still overwrite";
}

TEST(JxcNumberEdit, SelectionsAndSigns)
{
    using namespace ui;
    // Minus on a selection at the start: the rest becomes the negative value, without separators.
    EXPECT_EQ(key({"12345.00", 0}, vbKeyMinus, 1), (NumberEdit{"-2345.00", 1}));
    EXPECT_EQ(key({"12.00", 0}, vbKeyMinus, 5), (NumberEdit{"-0.00", 1})) << "everything selected";
    EXPECT_EQ(key({"12.00", 0}, vbKeyMinus, 3), (NumberEdit{"12.00", 1})) << "three characters after it: kept";
    EXPECT_EQ(key({"5.70", 0}, vbKeyMinus, 0, false), (NumberEdit{"5.70", 0})) << "negatives not allowed";
    // A digit over a selection.
    EXPECT_EQ(key({"123.45", 0}, vbKey0 + 9, 3), (NumberEdit{"9.45", 1})) << "the whole integer part";
    EXPECT_EQ(key({"123.45", 1}, vbKey0 + 9, 1), (NumberEdit{"193.45", 2}));
    EXPECT_EQ(key({"123.45", 4}, vbKey0 + 9, 2), (NumberEdit{"123.90", 5})) << "decimals are overwritten";
    EXPECT_EQ(key({"123.45", 0}, vbKey0 + 7, 6), (NumberEdit{"7.00", 1})) << "the whole text";
    // Delete and Backspace on a selection.
    EXPECT_EQ(key({"123.45", 0}, vbKeyDelete, 3).text, QStringLiteral("0.45"));
    EXPECT_EQ(key({"123.45", 1}, vbKeyBack, 2), (NumberEdit{"1.45", 0}));

    int code = vbKey0 + 1;
    EXPECT_FALSE(EditNumberKey(code, 0, QString(21, u'1'), 0, 0, true, 0)) << "too long to be a cell's number";
    EXPECT_FALSE(EditNumberKey(code, 0, QStringLiteral("1.00"), 0, 0, true, 2, true)) << "skipped";
    code = vbKey0 + 1;
    EditNumberKey(code, 0, QStringLiteral("1.00"), 0, 0, true, 2);
    EXPECT_EQ(code, 0) << "a digit is consumed";
    code = vbKeyDelete;
    EditNumberKey(code, 0, QStringLiteral("1.00"), 0, 0, true, 2);
    EXPECT_EQ(code, int(vbKeyDelete)) << "Delete keeps its code";
}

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

} // namespace
