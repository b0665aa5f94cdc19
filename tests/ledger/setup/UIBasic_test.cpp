// The standard selection boxes on a real book: categories, item codes, currencies and the previous month.
#include "support/ChartBook.h"

#include "core/UIBasic.h"
#include "core/mdlDAO.h"

#include <QComboBox>

using namespace charttest;

namespace {

// Returns the texts of a box from top to bottom, so that one comparison covers both its content
// and its order.
QStringList entries(const QComboBox& box)
{
    QStringList out;
    for (int i = 0; i < box.count(); ++i)
        out << box.itemText(i);
    return out;
}

class BoxesTest : public ChartBookTest {};

} // namespace

TEST_F(BoxesTest, CategoryAndItemCodeBoxes)
{
    // The category's name in leibie is also the name of the table that holds its items, so the
    // table 项目 has to exist before its codes are asked for.
    testsupport::InsertRow(QStringLiteral("leibie"), {{QStringLiteral("lb"), QStringLiteral("项目")}, {QStringLiteral("icon"), QStringLiteral("4")}});
    testsupport::CreateTable(QStringLiteral("项目"), {QStringLiteral("dm TEXT(20)"), QStringLiteral("mc TEXT(50)")});
    // The codes go in out of order, as do the customers below, so the sorted lists expected later
    // cannot come from the order of insertion.
    for (const char* code : {"P2", "P1", "P3"})
        testsupport::InsertRow(QStringLiteral("项目"), {{QStringLiteral("dm"), QString::fromLatin1(code)}});
    addCustomer(QStringLiteral("002"), QStringLiteral("华南公司"));
    addCustomer(QStringLiteral("001"), QStringLiteral("华北公司"));

    QComboBox categories, from, to;
    UIBasic::FillAuxClassCombo(&categories, true);
    EXPECT_EQ(entries(categories), (QStringList{QStringLiteral("(所有项目)"), QStringLiteral("(无)"), QStringLiteral("供应商"),
                                                QStringLiteral("客户"), QStringLiteral("部门"), QStringLiteral("职员"),
                                                QStringLiteral("项目")}));
    // The index is the position in the category box checked above: 0 is all categories and 1 none,
    // both without codes, 3 is 客户 and 6 the added 项目.
    const struct {
        int index;
        QStringList codes;
    } cases[] = {{0, {}}, {1, {}}, {3, {QStringLiteral("001"), QStringLiteral("002")}},
                 {6, {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")}}};
    for (const auto& c : cases) {
        categories.setCurrentIndex(c.index);
        // The same two boxes are filled again for each case, so codes of the previous category
        // must not remain.
        UIBasic::FillAuxCodeCombos(&categories, &from, &to, true);
        EXPECT_EQ(entries(from), c.codes) << c.index;
        // The first box opens on the first code and the second on the last, P1 and P3 for 项目, so
        // the range starts out covering everything. constLast needs a list that is not empty,
        // hence the test for it.
        EXPECT_EQ(from.currentText(), c.codes.value(0));
        EXPECT_EQ(to.currentText(), c.codes.isEmpty() ? QString() : c.codes.constLast());
    }
}

TEST_F(BoxesTest, CurrencyBoxStartsWithTheStandardCurrency)
{
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO bibie (bbdm, biming) VALUES ('USD', '美元')"));
    QComboBox box;
    UIBasic::FillCurrencyCombo(&box, false);
    EXPECT_EQ(entries(box), (QStringList{QStringLiteral("人民币"), QStringLiteral("美元")}));
    // With true the entry for all currencies is added and is the one selected.
    UIBasic::FillCurrencyCombo(&box, true);
    EXPECT_EQ(box.currentText(), QStringLiteral("(所有币别)"));
    // Month 1 gives 13, not 0 or 12; month 7 simply gives 6.
    EXPECT_EQ(UIBasic::GetPrevMonth(1), 13);
    EXPECT_EQ(UIBasic::GetPrevMonth(7), 6);
}
