// The opening-data window on a real book that starts in March: its figures sit in the columns of period 2.
#include "support/ChartBook.h"

#include "ledger/setup/BASE_cssj.h"
#include "ledger/setup/BASE_cssj_kmcz.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/vb.h"
#include "core/mdlDAO.h"

#include <QLineEdit>

using namespace charttest;

namespace {

const QString kForeign = QStringLiteral("1012");   // 美元 at 6.5, "*"
const QString kQuantity = QStringLiteral("1403");  // quantity account, home currency only
const QString kParent = QStringLiteral("1122");
const QString kChild = QStringLiteral("112201");

class OpeningWindowTest : public ChartBookTest {
protected:
    void SetUp() override
    {
        ChartBookTest::SetUp();
        addAccount(kForeign, QStringLiteral("外币存款"), {},
                   {{QStringLiteral("bbhs"), QStringLiteral("美元")}, {QStringLiteral("huilv"), QStringLiteral("6.5")},
                    {QStringLiteral("zsfs"), QStringLiteral("*")}});
        addAccount(kParent, QStringLiteral("应收账款"));
        addAccount(kChild, QStringLiteral("甲"), kParent, {{QStringLiteral("z2"), QStringLiteral("100.00")}});
        addAccount(kQuantity, QStringLiteral("原材料"), {}, {{QStringLiteral("zb"), QStringLiteral("数量三栏帐")}});
    }
    static QString figure(const QString& code, const QString& columnName)
    {
        return text(QStringLiteral("SELECT Nz(%1,'<null>') FROM qpyeyjlj WHERE Facctid=%2").arg(columnName, mdlDAO::QuoteSql(code)));
    }
    static int rowOf(const BASE_cssj& window, const QString& code)
    {
        for (int r = 1; r < window.Grid1()->Rows(); ++r)
            if (window.Grid1()->TextMatrix(r, 0) == code)
                return r;
        return -1;
    }
    // Types the text into the cell as the user does: enter the cell, type, press Enter.
    static void type(BASE_cssj& window, const QString& code, int col, const QString& text)
    {
        window.Grid1()->setRow(rowOf(window, code));
        window.Grid1()->setCol(col);
        window.pvq1()->setText(text);
        window.PressEnterKey();
    }
};

} // namespace

TEST_F(OpeningWindowTest, OnlyTheFiguresAnAccountKeepsAreEditable)
{
    BASE_cssj window;
    ASSERT_EQ(window.view(), BASE_cssj::kMoneyView);
    EXPECT_EQ(window.Grid1()->TextMatrix(0, 11), QStringLiteral("本位币期初余额"));
    struct Case {
        QString code;
        const char* editable; // columns 3..11: foreign, quantity, standard
    };
    const Case cases[] = {
        {kForeign, "111000000"},  // the standard figures follow from the foreign ones
        {kQuantity, "000111111"}, // no foreign currency
        {kParent, "000000000"},   // filled by the roll-up
        {kChild, "000000111"},
    };
    for (const Case& c : cases) {
        QString editable;
        for (int col = 3; col <= 11; ++col)
            editable += window.IsEditable(rowOf(window, c.code), col) ? QLatin1Char('1') : QLatin1Char('0');
        EXPECT_EQ(editable, QString::fromLatin1(c.editable)) << c.code.toStdString();
    }
    EXPECT_FALSE(window.IsEditable(rowOf(window, kChild), 2));
}

TEST_F(OpeningWindowTest, TypedFiguresAreStoredAsEachCellIsLeft)
{
    BASE_cssj window;
    type(window, kForeign, 5, QStringLiteral("100.00"));
    EXPECT_EQ(figure(kForeign, QStringLiteral("w2")), QStringLiteral("100.00"));
    EXPECT_EQ(figure(kForeign, QStringLiteral("z2")), QStringLiteral("650.00"));
    EXPECT_EQ(window.Grid1()->TextMatrix(rowOf(window, kForeign), 11), QStringLiteral("650.00"));
    // Enter moves on to the next editable cell: the first foreign figure of the next row that has one.
    EXPECT_TRUE(window.IsEditable(window.Grid1()->Row(), window.Grid1()->Col()));
    EXPECT_GT(window.Grid1()->Row(), rowOf(window, kForeign));

    type(window, kQuantity, 8, QStringLiteral("12.5"));
    EXPECT_EQ(vb::Val(figure(kQuantity, QStringLiteral("s2"))), 12.5);
    type(window, kChild, 11, QStringLiteral("0"));
    EXPECT_EQ(figure(kChild, QStringLiteral("z2")), QStringLiteral("<null>"));
    EXPECT_EQ(window.Grid1()->TextMatrix(rowOf(window, kChild), 11), QString());
}

TEST_F(OpeningWindowTest, ClosingTheMoneyViewRollsTheParentsUp)
{
    {
        BASE_cssj window;
        type(window, kChild, 9, QStringLiteral("40.00"));
        window.reject();
    }
    EXPECT_EQ(figure(kParent, QStringLiteral("z2")), QStringLiteral("100.00"));
    EXPECT_EQ(figure(kParent, QStringLiteral("fdebit2")), QStringLiteral("40.00"));
}

TEST_F(OpeningWindowTest, TrialBalanceTotalsTheLevelOneAccountsInCents)
{
    struct Case {
        const char* debitA;
        const char* debitB;
        const char* credit;
        const char* balance; // z2 of a 借 account against nothing
        bool holds;
        const char* status;
    };
    const Case cases[] = {
        {"0.10", "0.20", "0.30", "", true, "      试算表已平衡！     科目:  "},
        {"0.10", "0.20", "0.30", "0.01", false, "      试算表不平衡！     科目:  "},
        {"1", "", "0.30", "", false, "      试算表不平衡！     科目:  "},
    };
    for (const Case& c : cases) {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM qpyeyjlj WHERE NOT IsNull(Facctid)"));
        addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"), {},
                   {{QStringLiteral("fdebit2"), QString::fromLatin1(c.debitA)}, {QStringLiteral("z2"), QString::fromLatin1(c.balance)}});
        addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"), {}, {{QStringLiteral("fdebit2"), QString::fromLatin1(c.debitB)}});
        addAccount(QStringLiteral("2001"), QStringLiteral("短期借款"), {},
                   {{QStringLiteral("fcredit2"), QString::fromLatin1(c.credit)}, {QStringLiteral("jd"), QStringLiteral("贷")}});
        addAccount(QStringLiteral("200101"), QStringLiteral("甲行"), QStringLiteral("2001"),
                   {{QStringLiteral("fcredit2"), QString::fromLatin1(c.credit)}, {QStringLiteral("jd"), QStringLiteral("贷")}});

        BASE_cssj window;
        window.SelectView(BASE_cssj::kTrialView);
        ui::FlexGrid& grid = *window.Grid1();
        EXPECT_EQ(window.trialBalanceHolds(), c.holds) << c.debitA << c.balance;
        EXPECT_EQ(grid.Rows(), 5); // header, total row and the three level-1 accounts
        EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("合计"));
        EXPECT_EQ(grid.TextMatrix(1, 3), QStringLiteral("0.30"));
        EXPECT_TRUE(window.statusText().startsWith(QString::fromUtf8(c.status)));
        EXPECT_FALSE(window.IsEditable(2, 2));
    }
}

TEST_F(OpeningWindowTest, SearchJumpsToTheCodeOrSaysItIsMissing)
{
    BASE_cssj window;
    auto answer = [](const QString& code) {
        return [code](QDialog& dialog) {
            static_cast<BASE_cssj_kmcz&>(dialog).codeBox()->setText(code);
            return int(QDialog::Accepted);
        };
    };
    env.dialogs().expectModal(QStringLiteral("BASE_cssj_kmcz"), answer(QStringLiteral(" 1403 ")));
    window.FindAccount();
    EXPECT_EQ(window.Grid1()->TextMatrix(window.Grid1()->Row(), 0), kQuantity);
    EXPECT_EQ(window.Grid1()->Col(), 3);

    env.dialogs().expectModal(QStringLiteral("BASE_cssj_kmcz"), answer(QStringLiteral("9999")));
    env.dialogs().expectMsgBox(QStringLiteral("^没有找到科目【9999】$"), dialogs::vbOK);
    window.FindAccount();
    EXPECT_EQ(env.dialogs().recorded().constLast().icon, dialogs::vbExclamation);
}

TEST_F(OpeningWindowTest, ExportWritesTheGridIntoTheWorkTable)
{
    const QStringList headers = {QStringLiteral("科目代码"), QStringLiteral("科目名称"), QStringLiteral("借贷"),
                                 QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                                 QStringLiteral("e"), QStringLiteral("数量期初余额"), QStringLiteral("本位币累计借方"),
                                 QStringLiteral("本位币累计贷方"), QStringLiteral("本位币期初余额")};
    const std::vector<QStringList> rows = {
        {QStringLiteral("1001"), QStringLiteral("库存's"), QStringLiteral("借"), {}, {}, {}, {}, {}, QStringLiteral("2.5"),
         QStringLiteral("12.5"), QStringLiteral("0"), QString()}};
    const QString fields = OpeningSheet::ExportGridToTemp(headers, rows);
    EXPECT_TRUE(fields.startsWith(QStringLiteral("[科目代码],[科目名称],[借贷],")));
    EXPECT_EQ(column(QStringLiteral("SELECT [科目名称] & '|' & [数量期初余额] & '|' & [本位币累计借方] & '|' & "
                                    "IIf(IsNull([本位币累计贷方]),'null','') & '|' & [Order ID] FROM [KV Temp]")),
              QStringList{QStringLiteral("库存's|2.5|12.5|null|1")});
}

TEST(OpeningSheetPrinting, PagesRunAcrossBandsAndCopiesFollowCollation)
{
    // Three column bands of 100 mm on 150 mm, two row bands of 10-mm rows on 50 mm under a 10-mm header.
    const std::vector<double> widths = {100, 100, 100};
    const std::vector<double> heights(9, 10.0);
    const BASE_cssj::PageBreaks breaks = BASE_cssj::ComputePageBreaks(widths, heights, 1, 150, 50);
    EXPECT_EQ(breaks.colStarts, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(breaks.rowStarts, (std::vector<int>{1, 5, 9}));
    EXPECT_EQ(breaks.pages(), 6);

    // A column wider than the page stands alone.
    const BASE_cssj::PageBreaks wide = BASE_cssj::ComputePageBreaks({30, 200, 30, 30}, heights, 1, 150, 500);
    EXPECT_EQ(wide.colStarts, (std::vector<int>{0, 1, 2, 4}));

    EXPECT_EQ(BASE_cssj::PageOrder(2, 3, 2, true), (std::vector<int>{2, 3, 2, 3}));
    EXPECT_EQ(BASE_cssj::PageOrder(2, 3, 2, false), (std::vector<int>{2, 2, 3, 3}));
}
