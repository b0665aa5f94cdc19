// The filter wizard driven as a user drives it: attributes chosen on page 1, comparisons per
// attribute on page 2, and the matching items handed to the item window.
#include "support/ChartBook.h"
#include "support/Keys.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/items/BASE_hsxm.h"
#include "ledger/items/BASE_hsxm_Filter.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

using namespace charttest;

namespace {

class FilterWizardTest : public ChartBookTest {
protected:
    void SetUp() override
    {
        ChartBookTest::SetUp();
        const struct {
            const char* code;
            const char* address;
            const char* phone;
        } customers[] = {{"001", "北京", "100"}, {"002", "上海", "99A"}, {"003", "北京", "2"}, {"004", "广州", "100"}};
        for (const auto& c : customers)
            testsupport::InsertRow(QStringLiteral("kehu"), {{QStringLiteral("dm"), QString::fromLatin1(c.code)},
                                                            {QStringLiteral("mc"), QStringLiteral("客户") + QString::fromLatin1(c.code)},
                                                            {QStringLiteral("dz"), QString::fromUtf8(c.address)},
                                                            {QStringLiteral("dh"), QString::fromLatin1(c.phone)}});
        shippedLabels = column(QStringLiteral("SELECT chinese FROM traslate"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM traslate"));
        const std::pair<const char*, const char*> labels[] = {{"地址", "dz"}, {"电话", "dh"}, {"名称", "mc"}};
        for (const auto& [chinese, english] : labels)
            testsupport::InsertRow(QStringLiteral("traslate"), {{QStringLiteral("chinese"), QString::fromUtf8(chinese)},
                                                                {QStringLiteral("english"), QString::fromLatin1(english)}});
        wizard.setProperty("CategoryName", QStringLiteral("客户"));
        wizard.setProperty("Position", 2);
        wizard.Form_Load();
    }
    // Page 2 with the attributes chosen in this order.
    void choose(const QStringList& labels)
    {
        for (const QString& label : labels) {
            wizard.AvailableList()->setCurrentItem(wizard.AvailableList()->findItems(label, Qt::MatchExactly).value(0));
            wizard.MoveChosen(false);
        }
        wizard.Next();
    }
    QStringList result() const { return wizard.property("ResultCodes").toStringList(); }

    BASE_hsxm_Filter wizard;
    QStringList shippedLabels; // the labels every new book has
};

TEST_F(FilterWizardTest, NewBooksLabelTheContactColumnsOfCustomersAndSuppliers)
{
    for (const char* label : {"地址", "电话", "联系人", "开户银行", "所属地区", "部门名称"})
        EXPECT_TRUE(shippedLabels.contains(QString::fromUtf8(label))) << label;
}

TEST_F(FilterWizardTest, OffersLabelledColumnsAndMovesThemBetweenTheLists)
{
    EXPECT_EQ(wizard.AvailableAttributes(), (QStringList{QStringLiteral("名称"), QStringLiteral("地址"), QStringLiteral("电话")}));
    EXPECT_FALSE(wizard.NextButton()->isEnabled());
    wizard.MoveChosen(true);
    EXPECT_TRUE(wizard.AvailableAttributes().isEmpty());
    EXPECT_TRUE(wizard.NextButton()->isEnabled());
    wizard.MoveBack(true);
    EXPECT_FALSE(wizard.NextButton()->isEnabled());
    EXPECT_TRUE(mdlDAO::TableExists(QStringLiteral("cztj")));
}

TEST_F(FilterWizardTest, EachAttributesComparisonsStandInTheirOwnParentheses)
{
    choose({QStringLiteral("地址"), QStringLiteral("电话")});
    EXPECT_EQ(wizard.NextButton()->text(), QStringLiteral("完成(&F)"));
    wizard.ChooseAttribute(0);
    EXPECT_EQ(wizard.Combo(2)->count(), 3) << "the distinct addresses";
    EXPECT_FALSE(wizard.Combo(2)->isEnabled());
    wizard.SetComparison(0, QStringLiteral("等于"), QStringLiteral("北京"));
    wizard.SetConnective(0, true);
    wizard.SetComparison(1, QStringLiteral("等于"), QStringLiteral("上海"));
    wizard.ChooseAttribute(1);
    EXPECT_EQ(wizard.StoredConditionCount(), 1);
    wizard.SetComparison(0, QStringLiteral("等于"), QStringLiteral("100"));
    wizard.Next();

    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    // (北京 or 上海) and 100: without the parentheses 上海's 99A would pass as well.
    EXPECT_EQ(result(), QStringList{QStringLiteral("001")});
    EXPECT_FALSE(mdlDAO::TableExists(QStringLiteral("cztj")));
}

// Page 2 filled from the keyboard alone: Tab into the attributes shows the first one's boxes, the
// arrows bring the next attribute on screen and store the one left, as clicks on them do.
TEST_F(FilterWizardTest, TheArrowKeysChooseTheAttributesOnScreen)
{
    choose({QStringLiteral("地址"), QStringLiteral("电话")});
    testsupport::showActive(&wizard);
    const auto frameTitle = [this] { return wizard.findChild<QGroupBox*>(QStringLiteral("Frame3"))->title(); };
    const auto enterComparison = [](int downs, const QString& value) {
        testsupport::keyOnFocus(Qt::Key_Tab);
        for (int i = 0; i < downs; ++i)
            testsupport::keyOnFocus(Qt::Key_Down);
        testsupport::keyOnFocus(Qt::Key_Tab);
        testsupport::commitOnFocus(value);
        testsupport::keyOnFocus(Qt::Key_Backtab);
        testsupport::keyOnFocus(Qt::Key_Backtab);
    };
    wizard.AttributeList()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(frameTitle(), QStringLiteral("地址"));
    EXPECT_TRUE(wizard.Combo(1)->isEnabled());
    EXPECT_EQ(wizard.Combo(2)->count(), 3) << "the distinct addresses";
    enterComparison(5, QStringLiteral("北京")); // 等于
    ASSERT_EQ(QApplication::focusWidget(), wizard.AttributeList());
    testsupport::keyOnFocus(Qt::Key_Down);
    EXPECT_EQ(frameTitle(), QStringLiteral("电话"));
    EXPECT_EQ(wizard.StoredConditionCount(), 1);
    enterComparison(1, QStringLiteral("100")); // 大于
    wizard.NextButton()->click();
    EXPECT_EQ(result(), QStringList{QStringLiteral("003")}) << "北京 and a telephone after 100";
}

TEST_F(FilterWizardTest, ComparisonsAreTextComparisons)
{
    choose({QStringLiteral("电话")});
    wizard.ChooseAttribute(0);
    wizard.SetComparison(0, QStringLiteral("大于"), QStringLiteral("100"));
    wizard.Next();
    EXPECT_EQ(result(), (QStringList{QStringLiteral("002"), QStringLiteral("003")}));
}

TEST_F(FilterWizardTest, ReChoosingOrGoingBackDiscardsConditions)
{
    choose({QStringLiteral("地址"), QStringLiteral("电话")});
    wizard.ChooseAttribute(0);
    wizard.SetComparison(0, QStringLiteral("等于"), QStringLiteral("广州"));
    wizard.ChooseAttribute(0);
    EXPECT_EQ(wizard.StoredConditionCount(), 0) << "the attribute on screen chosen again is not stored";
    EXPECT_TRUE(wizard.Combo(2)->currentText().isEmpty());

    wizard.SetComparison(0, QStringLiteral("等于"), QStringLiteral("广州"));
    wizard.ChooseAttribute(1);
    EXPECT_EQ(wizard.StoredConditionCount(), 1);
    wizard.Previous();
    EXPECT_EQ(wizard.StoredConditionCount(), 0);
    wizard.Next();
    wizard.ChooseAttribute(1);
    wizard.Next(); // nothing entered anywhere: every item
    EXPECT_EQ(result().size(), 4);
}

TEST_F(FilterWizardTest, TheItemWindowShowsTheMatchingItems)
{
    mdlGlobal::gstrPickCaller = QStringLiteral("维护");
    BASE_hsxm window;
    window.SelectCategory(QStringLiteral("客户"));
    env.dialogs().expectModal(QStringLiteral("BASE_hsxm_Filter"), [](QDialog& form) {
        auto& filter = static_cast<BASE_hsxm_Filter&>(form);
        filter.MoveChosen(true);
        filter.Next();
        filter.ChooseAttribute(0);
        filter.SetComparison(0, QStringLiteral("等于"), QStringLiteral("客户004"));
        filter.Next();
        return form.result();
    });
    window.FilterItems();
    mdlGlobal::gstrPickCaller.clear();
    ASSERT_EQ(window.ItemTexts().size(), 1);
    EXPECT_EQ(window.SelectedCode(), QStringLiteral("004"));
    EXPECT_TRUE(window.ItemTexts().first().endsWith(QStringLiteral("客户004")));
}

} // namespace
