// The key editor of date boxes, the date steps and the two value helpers.
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/MdlGdzc.h"
#include "platform/vb/vb.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

struct KeyCase {
    const char* text;
    int caret;
    int selection;
    int key;
    const char* expected;
    int expectedCaret;
};

std::ostream& operator<<(std::ostream& out, const KeyCase& c)
{
    return out << c.text << " caret " << c.caret << " sel " << c.selection << " key " << c.key;
}

constexpr int kDel = 46, kBack = 8;

class DateKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DateKeyTest, KeepsAValidDate)
{
    const KeyCase& c = GetParam();
    int key = c.key;
    int caret = c.caret;
    QString text;
    int newCaret = -1;
    MdlGdzc::EditDateKey(key, caret, c.selection, QString::fromUtf8(c.text), text, newCaret);
    EXPECT_EQ(text, QString::fromUtf8(c.expected));
    EXPECT_EQ(newCaret, c.expectedCaret);
}

INSTANTIATE_TEST_SUITE_P(Keys, DateKeyTest,
                         ::testing::Values(KeyCase{"2023-02-28", 9, 0, '9', "2023-02-28", 10},
                                           KeyCase{"2024-01-31", 4, 0, '5', "2024-12-31", 6},
                                           KeyCase{"2024-01-31", 0, 0, '0', "1024-01-31", 1},
                                           KeyCase{"2024-03-31", 6, 0, '2', "2024-02-29", 7},
                                           KeyCase{"2024-10-15", 5, 0, kDel, "2024-01-15", 6},
                                           KeyCase{"2024-05-15", 10, 0, kBack, "2024-05-10", 9},
                                           KeyCase{"2024-05-10", 5, 0, kBack, "2024-05-10", 4}));

// A box whose text is not a full date (emptied, stored unpadded, pasted) takes the key on a date it can
// read: the stored date padded, or else today's date (2024-03-05 in the tests).
TEST(DateKeys, AnyTextTakesTheKeyWithoutFailing)
{
    testsupport::TestEnvironment env;
    const KeyCase cases[] = {
        {"", 0, 0, '2', "2024-03-05", 1},           {"2", 1, 0, '0', "2024-03-05", 2},
        {"", 0, 0, '1', "1024-03-05", 1},           {"abc", 3, 0, kDel, "2020-03-05", 4},
        {"2024-3-7", 8, 0, kBack, "2024-03-07", 7}, {"2024-3-7", 0, 0, '1', "1024-03-07", 1},
        {"", 0, 0, kBack, "", 0},                   {"x", 25, 3, kBack, "2024-03-01", 9},
        {"0050-01-01", 6, 0, '4', "2024-04-05", 7}, {"2024-13-40", 12, 0, '5', "2024-03-05", 12},
    };
    for (const KeyCase& c : cases) {
        int key = c.key;
        int caret = c.caret;
        QString text;
        int newCaret = -1;
        MdlGdzc::EditDateKey(key, caret, c.selection, QString::fromUtf8(c.text), text, newCaret);
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c;
        EXPECT_EQ(newCaret, c.expectedCaret) << c;
    }
    for (const char* typed : {"", "2", "2024-02-31x", "——"}) {
        QString text;
        int caret = -1;
        MdlGdzc::StepDateUp(QString::fromUtf8(typed), 6, text, caret);
        EXPECT_EQ(text, QStringLiteral("2024-04-05")) << typed;
    }
}

struct StepCase {
    const char* text;
    int caret;
    bool up;
    const char* expected;
    int expectedCaret;
};

TEST(DateSteps, StepThePartUnderTheCaretAndKeepTheDayInItsMonth)
{
    const StepCase cases[] = {{"2024-01-31", 6, true, "2024-02-29", 6},  {"2024-03-31", 6, false, "2024-02-29", 6},
                              {"2024-12-31", 5, true, "2024-01-31", 6},  {"2024-02-29", 9, true, "2024-02-01", 9},
                              {"2024-03-01", 10, false, "2024-03-31", 9}, {"2024-02-29", 2, true, "2025-02-28", 2}};
    for (const StepCase& c : cases) {
        QString text;
        int caret = -1;
        (c.up ? MdlGdzc::StepDateUp : MdlGdzc::StepDateDown)(QString::fromUtf8(c.text), c.caret, text, caret);
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.text;
        EXPECT_EQ(caret, c.expectedCaret) << c.text;
    }
}

TEST(DateSteps, YearBoundsAreToldAndChangeNothing)
{
    testsupport::TestEnvironment env;
    env.dialogs().expectMsgBox(QStringLiteral("^无下年限！$"), dialogs::vbOK);
    env.dialogs().expectMsgBox(QStringLiteral("^无上年限！$"), dialogs::vbOK);
    QString text;
    int caret = -1;
    MdlGdzc::StepDateDown(QStringLiteral("1000-05-10"), 2, text, caret);
    EXPECT_EQ(text, QStringLiteral("1000-05-10"));
    EXPECT_EQ(caret, 2);
    MdlGdzc::StepDateUp(QStringLiteral("9999-05-10"), 0, text, caret);
    EXPECT_EQ(text, QStringLiteral("9999-05-10"));
    EXPECT_EQ(env.dialogs().recorded().last().title, QStringLiteral("提示："));
}

TEST(ValueHelpers, DaysInMonthFollowTheGregorianRule)
{
    EXPECT_EQ(MdlGdzc::GetDaysInMonth(QStringLiteral("1900"), QStringLiteral("2")), QStringLiteral("28"));
    EXPECT_EQ(MdlGdzc::GetDaysInMonth(QStringLiteral("2000"), QStringLiteral("02")), QStringLiteral("29"));
    EXPECT_EQ(MdlGdzc::GetDaysInMonth(QStringLiteral("2023"), QStringLiteral("12")), QStringLiteral("31"));
    EXPECT_EQ(MdlGdzc::GetDaysInMonth(QStringLiteral("2023"), QStringLiteral("4")), QStringLiteral("30"));
    EXPECT_THROW(MdlGdzc::GetDaysInMonth(QStringLiteral("2023"), QStringLiteral("13")), vb::VbError);
}

TEST(ValueHelpers, IsNonZeroTreatsNullAndBlankAsZero)
{
    EXPECT_FALSE(MdlGdzc::IsNonZero(QVariant()));
    EXPECT_FALSE(MdlGdzc::IsNonZero(QString()));
    EXPECT_FALSE(MdlGdzc::IsNonZero(QStringLiteral("   ")));
    EXPECT_FALSE(MdlGdzc::IsNonZero(QStringLiteral("0.00")));
    EXPECT_TRUE(MdlGdzc::IsNonZero(QStringLiteral("-0.01")));
    EXPECT_TRUE(MdlGdzc::IsNonZero(QStringLiteral("1,234.50")));
    EXPECT_THROW(MdlGdzc::IsNonZero(QStringLiteral("abc")), vb::VbError);
}

} // namespace
