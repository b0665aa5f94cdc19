// The list's filter window: its attributes, the conditions it leaves, and the list reloaded with them.
#include "inventory/lists/JxcFilter.h"

#include "JxcDocumentRows.h"
#include "core/FormRegistry.h"
#include "inventory/lists/JxcDocumentList.h"
#include "ledger/ledgerpage/XAccount.h"
#include "platform/app/LoadedForm.h"
#include "platform/ui/AmountBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QValidator>

namespace {

using inventorytest::DocumentRowsTest;

class FilterTest : public DocumentRowsTest {
protected:
    static std::unique_ptr<JxcFilter> open(const QString& party, int month = 3)
    {
        std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("Kv_进销存查找"));
        std::unique_ptr<JxcFilter> filter(qobject_cast<JxcFilter*>(window.release()));
        EXPECT_TRUE(filter);
        FormRegistry::SetMembers(*filter, {{QStringLiteral("JxcType"), party}, {QStringLiteral("ListMonth"), month}});
        app::EnsureLoaded(*filter);
        return filter;
    }
    // Chooses the attributes and goes to page 2.
    static void choose(JxcFilter& filter, const QStringList& attributes)
    {
        for (const QString& a : attributes) {
            filter.selectAvailable(a);
            filter.MoveRight();
        }
        filter.NextOrFinish();
    }
};

TEST_F(FilterTest, TheAvailableAttributesNameThePartyOnlyForTradeTypes)
{
    EXPECT_EQ(open(QString())->AvailableAttributes(), (QStringList{"发生日期", "单号", "摘要", "顺序号", "总金额"}));
    auto filter = open(QStringLiteral("客户"));
    EXPECT_EQ(filter->AvailableAttributes(), (QStringList{"发生日期", "单号", "客户", "摘要", "顺序号", "总金额"}));
    filter->MoveAllRight();
    filter->NextOrFinish();
    EXPECT_EQ(filter->Tabs(), (QStringList{"发生日期", "单号", "客户", "摘要", "顺序号", "总金额"}));
    filter->NextOrFinish();
    EXPECT_EQ(filter->FilterText(), QStringLiteral("djlx<>''"));
}

TEST_F(FilterTest, EachAttributeWritesItsConditionWithValuesAsLiterals)
{
    const struct {
        const char* attribute;
        int option;
        std::function<void(JxcFilter&)> input;
        const char* expected;
    } cases[] = {
        {"发生日期", 1, [](JxcFilter& f) { f.setDayRange(3, 10); }, "djlx<>'' and day(fsrq) between 3 and 10"},
        {"发生日期", 2, [](JxcFilter& f) { f.stepDay(true, false); }, "djlx<>'' and day(fsrq)<30"},
        {"发生日期", 3, [](JxcFilter& f) { f.stepDay(false, true); }, "djlx<>'' and day(fsrq)>2"},
        {"总金额", 2, [](JxcFilter& f) { f.AmountBox[2]->setText(QStringLiteral("1,000")); }, "djlx<>'' and val(zhj)>100000"},
        {"总金额", 1, [](JxcFilter& f) { f.AmountBox[0]->setText(QStringLiteral("0.5")); f.AmountBox[1]->setText(QStringLiteral("12.34")); },
         "djlx<>'' and val(zhj) between 50 and 1234"},
        {"顺序号", 3, [](JxcFilter& f) { f.SxhBox[3]->setText(QStringLiteral("7")); }, "djlx<>'' and val(id)<7"},
        {"单号", 1, [](JxcFilter& f) { f.NumberText->setText(QStringLiteral("CG%1")); }, "djlx<>'' and dh='CG%1'"},
        {"摘要", 1, [](JxcFilter& f) { f.SummaryText->setText(QStringLiteral("a'b")); }, "djlx<>'' and zy='a''b'"},
        {"供应商", 1, [](JxcFilter& f) { f.PartyCode->setText(QStringLiteral("G1")); }, "djlx<>'' and gys='G1'"},
        {"摘要", 0, [](JxcFilter& f) { f.SummaryText->setText(QStringLiteral("x")); }, "djlx<>''"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        auto filter = open(QStringLiteral("供应商"));
        choose(*filter, {QString::fromUtf8(c.attribute)});
        filter->setOption(QString::fromUtf8(c.attribute), c.option);
        c.input(*filter);
        filter->NextOrFinish();
        EXPECT_EQ(filter->FilterText(), QString::fromUtf8(c.expected));
        EXPECT_EQ(filter->result(), QDialog::Accepted);
    }
}

TEST_F(FilterTest, FebruaryOfAYearWithoutLeapDayHasTwentyEightDaysThatWrapAround)
{
    setPeriod(2023, 3);
    auto filter = open(QString(), 2);
    EXPECT_EQ(filter->DaysOfMonth(), 28);
    choose(*filter, {QStringLiteral("发生日期")});
    EXPECT_EQ(filter->DayTo->count(), 28);
    EXPECT_EQ(filter->DayTo->currentText(), QStringLiteral("28日"));
    EXPECT_EQ(filter->dayBox(true), 28);
    filter->stepDay(true, true);
    EXPECT_EQ(filter->dayBox(true), 1);
    filter->stepDay(true, false);
    EXPECT_EQ(filter->dayBox(true), 28);
}

TEST_F(FilterTest, GoingBackAndForthRebuildsTheTabsAndResetsTheirConditions)
{
    auto filter = open(QString());
    choose(*filter, {QStringLiteral("单号"), QStringLiteral("摘要")});
    filter->setOption(QStringLiteral("单号"), 1);
    filter->NumberText->setText(QStringLiteral("X1"));
    filter->Back();
    EXPECT_FALSE(filter->OnSecondPage());
    filter->selectChosen(QStringLiteral("单号"));
    filter->MoveLeft();
    filter->NextOrFinish();
    EXPECT_EQ(filter->Tabs(), QStringList{QStringLiteral("摘要")});
    EXPECT_EQ(filter->option(QStringLiteral("单号")), 0);
    EXPECT_TRUE(filter->NumberText->text().isEmpty());
}

TEST_F(FilterTest, OnlyTheInputsOfTheChosenOptionAreEnabled)
{
    auto filter = open(QString());
    choose(*filter, {QStringLiteral("顺序号"), QStringLiteral("总金额"), QStringLiteral("单号")});
    const auto enabled = [&filter](const QString& attribute) {
        QString out;
        for (int i = 0; i < 4; ++i)
            out += (attribute == QStringLiteral("顺序号") ? filter->SxhBox[i]->isEnabled() : filter->AmountBox[i]->isEnabled())
                       ? u'1'
                       : u'0';
        return out;
    };
    for (const QString& attribute : {QStringLiteral("顺序号"), QStringLiteral("总金额")}) {
        SCOPED_TRACE(attribute.toStdString());
        const char* expected[] = {"0000", "1100", "0010", "0001"};
        for (int option = 3; option >= 0; --option) {
            filter->setOption(attribute, option);
            EXPECT_EQ(enabled(attribute), QString::fromLatin1(expected[option]));
        }
    }
    EXPECT_FALSE(filter->NumberText->isEnabled());
    filter->setOption(QStringLiteral("单号"), 1);
    EXPECT_TRUE(filter->NumberText->isEnabled());
}

TEST_F(FilterTest, TypedTextsRefuseQuotesAndBarsAlsoWhenPasted)
{
    auto filter = open(QString());
    for (QLineEdit* box : {filter->NumberText, filter->SummaryText}) {
        QString pasted = QStringLiteral("a'b");
        int pos = 0;
        EXPECT_EQ(box->validator()->validate(pasted, pos), QValidator::Invalid);
        pasted = QStringLiteral("a|b");
        EXPECT_EQ(box->validator()->validate(pasted, pos), QValidator::Invalid);
    }
    QString minus = QStringLiteral("-12");
    QString letters = QStringLiteral("1e3");
    int pos = 0;
    EXPECT_NE(filter->SxhBox[0]->validator()->validate(minus, pos), QValidator::Invalid);
    EXPECT_EQ(filter->SxhBox[0]->validator()->validate(letters, pos), QValidator::Invalid);
}

// The list opens the filter from 查找 and reloads with what it left: the whole month after 取消.
TEST_F(FilterTest, TheListReloadsWithTheFilterAndWithTheWholeMonthAfterCancel)
{
    document(QStringLiteral("J21"), QStringLiteral("LL1"), 1, {{QStringLiteral("zy"), QStringLiteral("a'b")}});
    document(QStringLiteral("J21"), QStringLiteral("LL2"), 2, {{QStringLiteral("fsrq"), QStringLiteral("2024-3-12")}});
    document(QStringLiteral("J21"), QStringLiteral("LL3"), 3, {{QStringLiteral("zhj"), QStringLiteral("250000")}});
    std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("Kv_进销存"));
    std::unique_ptr<JxcDocumentList> list(qobject_cast<JxcDocumentList*>(window.release()));
    FormRegistry::SetMembers(*list, {{QStringLiteral("DocumentType"), QStringLiteral("J21")}});
    app::EnsureLoaded(*list);
    const auto numbers = [&list] {
        QStringList out;
        for (int r = 1; r < list->XAccount1->Rows(); ++r)
            out << list->XAccount1->TextArray(r, 2);
        return out;
    };
    const auto filterWith = [&](std::function<void(JxcFilter&)> set) {
        env.dialogs().expectModal(QStringLiteral("JxcFilter"), [set](QDialog& form) {
            auto& filter = dynamic_cast<JxcFilter&>(form);
            EXPECT_TRUE(filter.JxcType.isEmpty());
            set(filter);
            return filter.result();
        });
        list->Toolbar1_ButtonClick(QStringLiteral("find"));
    };
    filterWith([](JxcFilter& f) {
        choose(f, {QStringLiteral("摘要")});
        f.setOption(QStringLiteral("摘要"), 1);
        f.SummaryText->setText(QStringLiteral("a'b"));
        f.NextOrFinish();
    });
    EXPECT_EQ(numbers(), QStringList{QStringLiteral("LL1")});
    filterWith([](JxcFilter& f) {
        choose(f, {QStringLiteral("总金额"), QStringLiteral("发生日期")});
        f.setOption(QStringLiteral("总金额"), 3);
        f.AmountBox[3]->setText(QStringLiteral("2500"));
        f.setOption(QStringLiteral("发生日期"), 1);
        f.setDayRange(1, 10);
        f.NextOrFinish();
    });
    EXPECT_EQ(numbers(), QStringList{QStringLiteral("LL1")});
    filterWith([](JxcFilter& f) { f.Cancel(); });
    EXPECT_EQ(numbers(), (QStringList{"LL1", "LL2", "LL3"}));
}

} // namespace
