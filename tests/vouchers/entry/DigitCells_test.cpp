// Digit-cell entry and the amount rules of the voucher cells, without a window.
#include "platform/ui/KeyCodes.h"
#include "vouchers/entry/DigitCells.h"

#include <gtest/gtest.h>

using namespace voucherentry;

namespace {

struct Typed {
    QString amount;
    int cursor;
};

// Types the keys (digits, '.' for the decimal point) from the cursor, as the amount cell does.
std::vector<Typed> typeKeys(QString amount, int cursor, const QString& keys, bool insert, int cells = 10)
{
    std::vector<Typed> steps;
    for (QChar key : keys) {
        if (key == u'.') {
            cursor = 1;
        } else {
            const DigitKey r = TypeDigit(amount, cursor, cells, key.digitValue(), insert);
            amount = r.amount;
            cursor = r.cursor;
        }
        steps.push_back({amount, cursor});
    }
    return steps;
}

std::vector<QString> amounts(const std::vector<Typed>& steps)
{
    std::vector<QString> out;
    for (const Typed& s : steps)
        out.push_back(s.amount);
    return out;
}

TEST(DigitCellsTest, TypingIntoAnEmptyCellFillsYuanThenJiaoAndFen)
{
    const std::vector<QString> insert{QStringLiteral("100"), QStringLiteral("1200"), QStringLiteral("12300"),
                                      QStringLiteral("12300"), QStringLiteral("12340"), QStringLiteral("12345")};
    EXPECT_EQ(amounts(typeKeys(QStringLiteral("00"), 2, QStringLiteral("123.45"), true)), insert);
    const std::vector<QString> overwrite{QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300"),
                                         QStringLiteral("300"), QStringLiteral("340"), QStringLiteral("345")};
    EXPECT_EQ(amounts(typeKeys(QStringLiteral("00"), 2, QStringLiteral("123.45"), false)), overwrite);
}

TEST(DigitCellsTest, OneDigitFollowsTheRulesOfItsPositionAndMode)
{
    struct Case {
        const char* amount;
        int cursor;
        int digit;
        bool insert;
        const char* result;
        int cursorAfter;
        bool clearsOther;
    };
    const Case cases[] = {
        {"00", 4, 1, false, "10000", 4, true},      // overwrite left of the digits pads with zeros
        {"10000", 4, 2, false, "20000", 3, true},   // and within them moves right
        {"20000", 3, 3, false, "23000", 2, true},
        {"35", 4, 7, true, "735", 2, true},         // insert left of the digits puts it in front
        {"35", 4, 7, false, "70035", 4, true},
        {"12345", 1, 7, true, "12374", 0, true},    // 角 shifts the old 角 into 分
        {"12345", 0, 7, true, "12347", 0, true},
        {"12345", 2, 9, false, "12945", 2, true},   // 元 in overwrite
        {"12345", 2, 9, true, "123945", 2, true},   // 元 in insert moves the digits above up
        {"00", 2, 0, true, "00", 2, false},         // a zero left of the digits is nothing
        {"9999999999", 2, 1, true, "9999999999", 2, false}, // a full cell takes no more
        {"-12345", 2, 1, true, "-123145", 2, true}, // the sign stays in front
        {"5", 1, 3, true, "35", 0, true},
        {"000", 2, 5, true, "0500", 2, true},       // a loaded zero already has three digits
        {"000", 2, 1, false, "100", 2, true},       // 元 overwritten in a loaded zero: the other side goes
        {"000", 2, 0, false, "000", 2, false},      // a zero leaves the side empty and the other side stands
    };
    for (const Case& c : cases) {
        const DigitKey r = TypeDigit(QString::fromLatin1(c.amount), c.cursor, 10, c.digit, c.insert);
        SCOPED_TRACE(std::string(c.amount) + " cursor " + std::to_string(c.cursor) + " digit " + std::to_string(c.digit));
        EXPECT_EQ(r.amount, QString::fromLatin1(c.result));
        EXPECT_EQ(r.cursor, c.cursorAfter);
        EXPECT_EQ(r.clearsOtherSide, c.clearsOther);
    }
}

TEST(DigitCellsTest, DeleteRemovesOrZeroesTheDigitUnderTheCursorOnly)
{
    struct Case {
        const char* amount;
        int cursor;
        const char* result;
    } const cases[] = {
        {"12345", 3, "1345"}, {"12345", 1, "12305"}, {"12345", 0, "12340"},
        {"500", 2, "00"},     {"500", 5, "500"},     {"-500", 2, "00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeleteDigit(QString::fromLatin1(c.amount), c.cursor), QString::fromLatin1(c.result))
            << c.amount << " at " << c.cursor;
}

TEST(DigitCellsTest, LeavingACellDropsLeadingZerosAndEmptiesZero)
{
    EXPECT_EQ(ClearZero(QStringLiteral("0500")), QStringLiteral("500"));
    EXPECT_EQ(ClearZero(QStringLiteral("-007")), QStringLiteral("-7"));
    EXPECT_EQ(ClearZero(QStringLiteral("000")), QStringLiteral("00"));
    EXPECT_EQ(ClearZero(QStringLiteral("-000")), QStringLiteral("00"));
    EXPECT_EQ(ClearZero(QString()), QStringLiteral("00"));
    EXPECT_EQ(ToggleSign(QStringLiteral("12345")), QStringLiteral("-12345"));
    EXPECT_EQ(ToggleSign(QStringLiteral("-12345")), QStringLiteral("12345"));
}

TEST(DigitCellsTest, ConversionRoundsHalvesAwayFromZeroAndNeverDividesByZero)
{
    struct Case {
        const char* foreign;
        const char* rate;
        const char* direction;
        const char* result;
    } const cases[] = {
        {"12345", "6.8275", "*", "84285"},
        {"1235", ".5", "*", "618"},
        {"-1235", ".5", "*", "-618"},
        {"1235", "", "*", "00"},
        {"1235", "", "/", "00"},
        {"1235", "0", "/", "00"},
        {"100", "1.1", "*", "110"},   // exact: no floating noise
        {"5", "1", "*", "05"},
        {"100", "3", "/", "033"},
        {"100", "2", "", ""},          // no direction: nothing converted
        // the largest amount a cell takes, at a rate of eight and of twelve decimals: held whole
        {"999999999999999", "6.82751234", "*", "6827512339999993"},
        {"999999999999999", "0.123456789012", "/", "8100000072922673"},
        {"12345", "0.000000000001", "*", "000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertedAmount(QString::fromLatin1(c.foreign), QString::fromLatin1(c.rate), QString::fromLatin1(c.direction)),
                  QString::fromLatin1(c.result))
            << c.foreign << c.direction << c.rate;
}

TEST(DigitCellsTest, ConversionCheckComparesTheUnroundedValue)
{
    EXPECT_FALSE(ConversionMatches(QStringLiteral("12345"), QStringLiteral("6.8275"), QStringLiteral("*"), QStringLiteral("84285")));
    EXPECT_TRUE(ConversionMatches(QStringLiteral("100"), QStringLiteral("1.1"), QStringLiteral("*"), QStringLiteral("110")));
    EXPECT_TRUE(ConversionMatches(QStringLiteral("200"), QStringLiteral("2"), QStringLiteral("/"), QStringLiteral("100")));
    EXPECT_FALSE(ConversionMatches(QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("/"), QStringLiteral("100")));
    EXPECT_TRUE(ConversionMatches(QStringLiteral("100"), QStringLiteral("3"), QStringLiteral("?"), QStringLiteral("1")));
}

TEST(DigitCellsTest, ARateIsADecimalTypedWithoutSignOfAtMostEighteenDigits)
{
    struct Case {
        const char* text;
        bool number;
        int sign;
    } const cases[] = {
        {"6.8275", true, 1},  {" .5 ", true, 1},   {"5.", true, 1},     {"0.000", true, 0},
        {"0.000000000001", true, 1},               {"123456789.123456789", true, 1},
        {"123456789.1234567891", false, 0},        {"-1", false, 0},    {"1,234", false, 0},
        {"1e3", false, 0},    {".", false, 0},     {"", false, 0},
    };
    for (const Case& c : cases) {
        const auto v = ParseDecimal(QString::fromLatin1(c.text));
        EXPECT_EQ(v.has_value(), c.number) << c.text;
        if (v) {
            EXPECT_EQ(v->sign(), c.sign) << c.text;
        }
    }
}

TEST(DigitCellsTest, CalculatorValuesRoundOnTheThirdDecimal)
{
    EXPECT_EQ(CalculatorCents(QStringLiteral("12.345")), 1235);
    EXPECT_EQ(CalculatorCents(QStringLiteral("12.344")), 1234);
    EXPECT_EQ(CalculatorCents(QStringLiteral("0")), 0);
    EXPECT_EQ(CalculatorCents(QStringLiteral("5.")), 500);
    EXPECT_EQ(CalculatorCents(QStringLiteral("1.005")), 101);
    EXPECT_EQ(CalculatorCents(QStringLiteral("-2.5")), -250);
}

TEST(DigitCellsTest, ListKeysMoveTheSelectionAndTurnThePage)
{
    struct Case {
        int count;
        ListPosition from;
        int key;
        int selected;
        int top;
    } const cases[] = {
        {30, {5, 0}, ui::vbKeyUp, 4, 0},
        {30, {0, 0}, ui::vbKeyUp, 0, 0},      // the first item stays
        {30, {12, 12}, ui::vbKeyUp, 11, 0},   // from the top row the view goes back a page
        {30, {-1, 0}, ui::vbKeyDown, 0, 0},
        {30, {11, 0}, ui::vbKeyDown, 12, 12}, // from the bottom row the view goes on a page
        {30, {29, 18}, ui::vbKeyDown, 29, 18},
        {30, {5, 0}, ui::vbKeyPageUp, 0, 0},
        {40, {20, 15}, ui::vbKeyPageUp, 3, 3},
        {40, {3, 0}, ui::vbKeyPageDown, 23, 12},
        {15, {3, 0}, ui::vbKeyPageDown, 14, 3},
    };
    for (const Case& c : cases) {
        const ListPosition to = MoveInList(c.count, c.from, c.key);
        EXPECT_EQ(to.selected, c.selected) << "from " << c.from.selected << " key " << c.key;
        EXPECT_EQ(to.top, c.top) << "from " << c.from.selected << " key " << c.key;
    }
}

} // namespace
