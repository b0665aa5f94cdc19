// The voucher find dialog: the condition it builds from its rows and options, the values it refuses,
// its rows moving up, and the statement it hands the fixed-asset change list.
#include "support/BookFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/VoucherBook.h"

#include "core/mdlDAO.h"
#include "platform/vb/vb.h"
#include "vouchers/query/VCH_cx.h"
#include "vouchers/query/VCH_cx_Filter.h"
#include "vouchers/query/VCH_cx_List.h"
#include "vouchers/query/VoucherQueryFind.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

using vouchertest::VoucherBookTest;
using namespace VoucherQueryFind;

namespace {

class VCH_cx_FilterTest : public VoucherBookTest {
protected:
    void SetUp() override
    {
        VoucherBookTest::SetUp();
        VCH_cx_Filter::LastConfirmed() = {};
        addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
        findLine(1, QStringLiteral("收款"), {});
        findLine(2, QStringLiteral("O'Brien 付款"), {{QStringLiteral("fchecker"), QVariant()}});
        findLine(3, QStringLiteral("100%*折扣"), {{QStringLiteral("fchecker"), QString()}, {QStringLiteral("fposted"), true}});
        findLine(12, QStringLiteral("四月"), {{QStringLiteral("ue"), QStringLiteral("4")}, {QStringLiteral("fperiod"), QStringLiteral("202404")}});
    }
    static void findLine(int number, const QString& summary, QVariantMap extra)
    {
        extra.insert(QStringLiteral("fexp"), summary);
        addLine(number, QStringLiteral("1001"), QString::number(number) + QStringLiteral(".00"), QString(), extra);
    }
    static Scope may(Caller caller = Voucher) { return Scope{caller, QStringLiteral("202405"), false, false}; }
    // The voucher numbers the condition finds, in list order.
    static QStringList found(const Condition& condition, const Scope& scope = may())
    {
        const QString where = WhereClause(condition, Contents({}), scope);
        QStringList numbers;
        auto rs = mdlDAO::OpenRecordset(VoucherListModel::FoundStatement(QStringLiteral("xpzk"), where));
        for (; !rs->eof(); rs->moveNext())
            numbers << vb::CStr(rs->field(3));
        return numbers;
    }
    static Condition oneRow(int content, const QString& relation, const QString& value)
    {
        Condition condition;
        condition.rows.push_back(Row{content, relation, value, QStringLiteral("且")});
        return condition;
    }
    testsupport::ScriptedDialogs boxes;
};

TEST_F(VCH_cx_FilterTest, RowsFindTheirLinesAndTypedTextStaysALiteral)
{
    struct Case {
        int content;
        const char* relation;
        const char* value;
        QStringList numbers;
    };
    const Case cases[] = {
        {4, "等于", "O'Brien 付款", {"2"}},
        {4, "等于", "x' OR 'a'='a", {}},
        {4, "不等于", "收款' OR Fnum <> '", {"1", "2", "3"}},
        {4, "包含", "*", {"3"}},         // the star is a character here, not a wildcard
        {4, "不包含", "'", {"1", "3"}},
        {3, "大于", "1", {"2", "3"}},
        {3, "等于", "12", {}},           // April's voucher 12 lies outside the month shown
        {18, "为空值", "", {"2"}},       // Null only; an empty auditor is not Null
        {18, "不为空值", "", {"1", "3"}},
        {20, "等于", "4", {"12"}},       // a period row replaces the month restriction
        {15, "小于或等于", "2", {"1", "2"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(found(oneRow(c.content, QString::fromUtf8(c.relation), QString::fromUtf8(c.value))), c.numbers)
            << c.content << ' ' << c.relation << ' ' << c.value;
}

TEST_F(VCH_cx_FilterTest, PeriodRowComparesTheYearShownWithTheMonthInTwoDigits)
{
    const Scope scope{Voucher, QStringLiteral("200505"), false, false};
    const QString where = WhereClause(oneRow(20, QStringLiteral("等于"), QStringLiteral("3")), Contents({}), scope);
    EXPECT_EQ(where, QStringLiteral(" WHERE (([xpzk].[Fperiod] = '200503'))"));
    EXPECT_EQ(WhereClause({}, Contents({}), scope), QStringLiteral(" WHERE ([xpzk].[Fperiod] = '200505')"));
    EXPECT_EQ(WhereClause({}, Contents({}), Scope{Voucher, QStringLiteral("200500"), true, true}),
              QStringLiteral(" WHERE ([xpzk_Next].[ue] <> '')"));
    EXPECT_EQ(WhereClause({}, Contents({}), Scope{AssetInput, QStringLiteral("200505"), false, false}),
              QStringLiteral(" WHERE ( TRUE)"));
}

TEST_F(VCH_cx_FilterTest, StatesAndConnectorsCombineWithTheRows)
{
    Condition unaudited;
    unaudited.audit = StateNot;
    EXPECT_EQ(found(unaudited), (QStringList{"2", "3"})); // Null or empty auditor
    Condition audited;
    audited.audit = StateDone;
    EXPECT_EQ(found(audited), QStringList{"1"});
    Condition posted;
    posted.post = StateDone;
    EXPECT_EQ(found(posted), QStringList{"3"});

    Condition either = oneRow(3, QStringLiteral("等于"), QStringLiteral("1"));
    either.rows.front().andOr = QStringLiteral("或");
    either.rows.push_back(Row{3, QStringLiteral("等于"), QStringLiteral("3"), QStringLiteral("且")});
    either.post = StateNot;
    EXPECT_EQ(found(either), QStringList{"1"});
}

TEST_F(VCH_cx_FilterTest, ValuesAreCheckedByTheirContent)
{
    const auto contents = Contents({});
    struct Case {
        int content;
        const char* relation;
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        {3, "等于", "12a", "请输入一个数值！"},
        {3, "等于", "12", ""},
        {20, "等于", "", "请输入一个数值！"},
        {15, "大于", "1,000.5", ""},
        {1, "等于", "2024-13-45", "请输入一个正确的日期(年/月/日)！"},
        {1, "等于", "2024-5-10", ""},
        {3, "为空值", "", ""},
        {4, "等于", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckValue(contents[size_t(c.content)], Row{c.content, QString::fromUtf8(c.relation), QString::fromUtf8(c.value)}),
                  QString::fromUtf8(c.message))
            << c.content << ' ' << c.value;
}

TEST_F(VCH_cx_FilterTest, DialogRefusesANonNumericNumberAndStaysOpenWithTheValueSelected)
{
    VCH_cx window;
    window.Load();
    VCH_cx_Filter find(&window);
    find.Load();
    find.cmbContent(0)->setCurrentIndex(3);
    find.ContentChosen(0);
    find.txtValue(0)->setText(QStringLiteral("12a"));
    boxes.expectMsgBox(QStringLiteral("^请输入一个数值！$"), dialogs::vbOK);
    find.cmdOkay_Click();
    EXPECT_EQ(boxes.recorded().back().icon, dialogs::vbCritical);
    EXPECT_EQ(boxes.recorded().back().title, QStringLiteral("Corvane财务软件"));
    EXPECT_NE(find.result(), int(QDialog::Accepted));
    EXPECT_EQ(find.txtValue(0)->selectedText(), QStringLiteral("12a"));
    EXPECT_TRUE(find.FoundCondition().isEmpty());

    find.txtValue(0)->setText(QStringLiteral("12"));
    find.cmdOkay_Click();
    EXPECT_EQ(find.result(), int(QDialog::Accepted));
    EXPECT_EQ(find.FoundCondition(), QStringLiteral(" WHERE ((Val(IIf(IsNull([xpzk].[Fnum]), '', [xpzk].[Fnum])) = 12)"
                                                    " AND [xpzk].[Fperiod] = '202405')"));
}

TEST_F(VCH_cx_FilterTest, ClearingARowMovesTheFilledRowsBelowItUp)
{
    VCH_cx window;
    window.Load();
    VCH_cx_Filter find(&window);
    find.Load();
    const int contents[] = {3, 4, 17, 15};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(find.cmbContent(i)->isEnabled()) << i;
        find.cmbContent(i)->setCurrentIndex(contents[i]);
        find.ContentChosen(i);
        find.txtValue(i)->setText(QStringLiteral("v%1").arg(i));
    }
    find.cmbRelation(2)->setCurrentText(QStringLiteral("不等于"));
    find.cmbAndOr(2)->setCurrentText(QStringLiteral("或"));

    find.cmbContent(1)->setCurrentIndex(0);
    find.ContentChosen(1);
    EXPECT_EQ(find.cmbContent(1)->currentText(), QStringLiteral("制单人"));
    EXPECT_EQ(find.cmbRelation(1)->currentText(), QStringLiteral("不等于"));
    EXPECT_EQ(find.txtValue(1)->text(), QStringLiteral("v2"));
    EXPECT_EQ(find.cmbAndOr(1)->currentText(), QStringLiteral("或"));
    EXPECT_EQ(find.cmbContent(2)->currentText(), QStringLiteral("借方金额"));
    EXPECT_EQ(find.txtValue(2)->text(), QStringLiteral("v3"));
    EXPECT_EQ(find.cmbAndOr(2)->currentText(), QStringLiteral("且"));
    EXPECT_EQ(find.cmbContent(3)->currentText(), QStringLiteral("(无)"));
    EXPECT_FALSE(find.txtValue(3)->isEnabled());
    EXPECT_FALSE(find.cmbContent(4)->isEnabled());
    EXPECT_FALSE(find.cmbContent(5)->isEnabled());
    EXPECT_EQ(find.CurrentCondition().rows.size(), 3u);
}

TEST_F(VCH_cx_FilterTest, AssetCallerHandsTheListItsStatementAndTheNextOpeningShowsTheRows)
{
    testsupport::InsertRow(QStringLiteral("gdzcmxb"),
                           {{QStringLiteral("pzzz"), QStringLiteral("记")}, {QStringLiteral("pzzh"), QStringLiteral("2")},
                            {QStringLiteral("fperiod"), QStringLiteral("202405")}, {QStringLiteral("daima"), QStringLiteral("A01")},
                            {QStringLiteral("mingcheng"), QStringLiteral("车床")}});
    QDialog list;
    auto* period = new QComboBox(&list);
    period->setObjectName(QStringLiteral("cmbkjqj"));
    for (int m = 1; m <= 12; ++m)
        period->addItem(QString::number(m));
    period->setCurrentIndex(4);

    VCH_cx_Filter find(&list);
    find.strCallerName = QStringLiteral("AssetFind");
    find.Load();
    EXPECT_EQ(find.PeriodText(), QStringLiteral("202405"));
    find.cmbContent(0)->setCurrentIndex(4);
    find.ContentChosen(0);
    find.cmbRelation(0)->setCurrentText(QStringLiteral("包含"));
    find.txtValue(0)->setText(QStringLiteral("Brien"));
    find.optAuditing(StateNot)->setChecked(true);
    find.cmdOkay_Click();
    const QString statement = list.property("FindStatement").toString();
    ASSERT_FALSE(statement.isEmpty());
    auto rs = mdlDAO::OpenRecordset(statement);
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(vb::CStr(rs->field(QStringLiteral("pzzh"))), QStringLiteral("2"));
    EXPECT_EQ(vb::CStr(rs->field(QStringLiteral("mingcheng"))), QStringLiteral("车床"));
    EXPECT_EQ(vb::CStr(rs->field(QStringLiteral("zhaiyao"))), QStringLiteral("O'Brien 付款"));
    rs->moveNext();
    EXPECT_TRUE(rs->eof()); // one voucher line per change

    VCH_cx window;
    window.Load();
    VCH_cx_Filter again(&window);
    again.Load();
    EXPECT_EQ(again.cmbContent(0)->currentText(), QStringLiteral("摘要"));
    EXPECT_EQ(again.cmbRelation(0)->currentText(), QStringLiteral("包含"));
    EXPECT_EQ(again.txtValue(0)->text(), QStringLiteral("Brien"));
    EXPECT_EQ(again.cmbContent(1)->currentText(), QStringLiteral("(无)"));
    EXPECT_TRUE(again.optAuditing(StateNot)->isChecked());
    EXPECT_TRUE(again.optPost(StateAll)->isChecked());
}

} // namespace
