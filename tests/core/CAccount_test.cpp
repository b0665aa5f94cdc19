// The chart questions other windows ask, the month box filler and the account range of two boxes.
#include "core/CAccount.h"
#include "core/CPeriod.h"
#include "core/Factory.h"
#include "core/UIPublic.h"
#include "support/BookFixture.h"

#include <QComboBox>
#include <QLineEdit>

using namespace testsupport;

namespace {

// Fills a small chart of six accounts in a fresh book and puts questions to it through the account
// object and through the range built from two text boxes. The chart is kept small enough to work
// out each answer by hand: 1001 is its first code, 6602 its last, 1002 has a plain sub-account and
// 1122 an item sub-account. The period test at the end needs no book and works on a combo box
// alone.
class ChartQuestionsTest : public BookFixture {
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        CreateTable(QStringLiteral("qpyeyjlj"), {QStringLiteral("Facctid TEXT(30)"), QStringLiteral("kmname TEXT(50)"),
                                                 QStringLiteral("sjkm TEXT(30)"), QStringLiteral("kmbj TEXT(20)"),
                                                 QStringLiteral("kmxz TEXT(20)")});
        const struct {
            const char *code, *name, *parent, *category, *kind;
        } rows[] = {{"1001", "库存现金", "", "", "现金科目"},
                    {"1002", "银行存款", "", "", "银行存款"},
                    {"100201", "工商银行", "1002", "", "银行存款"},
                    {"1122", "应收账款", "", "", "往来科目"},
                    {"1122-001", "应收账款-华北公司", "1122", "客户", "往来科目"},
                    {"6602", "管理费用", "", "", "普通科目"}};
        for (const auto& r : rows) {
            QVariantMap row{{QStringLiteral("Facctid"), QString::fromUtf8(r.code)},
                            {QStringLiteral("kmname"), QString::fromUtf8(r.name)},
                            {QStringLiteral("kmxz"), QString::fromUtf8(r.kind)}};
            // An empty parent or category is left out of the row, so the column is not given an
            // empty text. 1122-001 is the one row with a category, which marks it as an item
            // sub-account.
            if (*r.parent)
                row.insert(QStringLiteral("sjkm"), QString::fromUtf8(r.parent));
            if (*r.category)
                row.insert(QStringLiteral("kmbj"), QString::fromUtf8(r.category));
            InsertRow(QStringLiteral("qpyeyjlj"), row);
        }
    }
};

} // namespace

TEST_F(ChartQuestionsTest, AnswersAboutCodes)
{
    const auto chart = Factory::NewAccount();
    // The blanks around the code show that it is trimmed before the lookup.
    EXPECT_TRUE(chart->ExistByCode(QStringLiteral(" 1122-001 ")));
    EXPECT_FALSE(chart->ExistByCode(QStringLiteral("9999")));
    // 1002 has the sub-account 100201 without a category, so it is not detailed.
    EXPECT_FALSE(chart->IsDetailed(QStringLiteral("1002")));
    EXPECT_TRUE(chart->IsDetailed(QStringLiteral("1122"))) << "item sub-accounts do not make a parent";
    EXPECT_TRUE(chart->IsCashOrBank(QStringLiteral("100201")));
    EXPECT_FALSE(chart->IsCashOrBank(QStringLiteral("1122")));
    EXPECT_FALSE(chart->IsCashOrBank(QStringLiteral("  ")));
    EXPECT_EQ(chart->GetNameByCode(QStringLiteral("6602")), QStringLiteral("管理费用"));
    // An unknown code gives an empty name and raises no error.
    EXPECT_EQ(chart->GetNameByCode(QStringLiteral("9999")), QString());
}

TEST_F(ChartQuestionsTest, AccountRangeWidensUnknownEndsAndOrders)
{
    QLineEdit first;
    QLineEdit second;
    // An end that is empty or not in the chart widens to the first or last account: "9" becomes
    // 1001 and an unknown upper end becomes 6602. Ends in the wrong order are swapped, so 1122 and
    // 1002 give 1002 to 1122.
    const struct {
        const char *from, *to, *low, *high;
    } cases[] = {{"", "", "1001", "6602"},
                 {"1122", "1002", "1002", "1122"},
                 {"9", "100201", "1001", "100201"},
                 {" 1002 ", "无此科目", "1002", "6602"}};
    for (const auto& c : cases) {
        first.setText(QString::fromUtf8(c.from));
        second.setText(QString::fromUtf8(c.to));
        const auto [low, high] = UIPublic::GetAccountRange(&first, &second);
        EXPECT_EQ(low, QString::fromUtf8(c.low)) << c.from << ".." << c.to;
        EXPECT_EQ(high, QString::fromUtf8(c.high)) << c.from << ".." << c.to;
    }
}

TEST(CPeriodTest, StartingMonthIsClampedAndBindListsTheMonthsToDecember)
{
    QComboBox box;
    // The start is brought into 1 to 12 and the box lists that month to December, 12 - first + 1
    // entries: 7 gives six, and 13 becomes 12 and gives one. The box is reused, so each fill must
    // replace the last.
    const struct {
        int start, first, count;
    } cases[] = {{0, 1, 12}, {-3, 1, 12}, {7, 7, 6}, {13, 12, 1}};
    for (const auto& c : cases) {
        const auto period = Factory::NewPeriod(&box, c.start);
        EXPECT_EQ(box.count(), c.count) << c.start;
        EXPECT_EQ(box.itemText(0), QString::number(c.first)) << c.start;
        EXPECT_EQ(box.itemText(box.count() - 1), QStringLiteral("12"));
    }
    // A period that was not bound to a box reports 0, which is no month.
    CPeriod unset;
    EXPECT_EQ(unset.StartingMonth(), 0);
}
