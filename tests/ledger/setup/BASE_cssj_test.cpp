// The opening-data window on a real book that starts in March: its figures sit in the columns of period 2.
#include "support/ChartBook.h"
#include "support/Keys.h"

#include "ledger/setup/BASE_cssj.h"
#include "ledger/setup/BASE_cssj_kmcz.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/vb.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "platform/print/Printers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QTest>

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
    // The window as the menu opens it, active and at a size that shows every column.
    static std::unique_ptr<QDialog> openOnScreen()
    {
        std::unique_ptr<QDialog> form = FormRegistry::Create(QStringLiteral("BASE_cssj"));
        if (form) {
            form->resize(1400, 800);
            testsupport::showActive(form.get());
        }
        return form;
    }
    static void clickCell(BASE_cssj& window, int row, int col)
    {
        ui::FlexGrid* grid = window.Grid1();
        grid->setTopRow(row);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, col)).center());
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

// A figure clicked into, or selected with Ctrl+A, is replaced by the digits typed; Esc leaves the
// cell as it was and the window open.
TEST_F(OpeningWindowTest, TypingOverAClickedFigureReplacesItAndEscLeavesTheCell)
{
    const std::unique_ptr<QDialog> form = FormRegistry::Create(QStringLiteral("BASE_cssj"));
    ASSERT_TRUE(form);
    auto& window = static_cast<BASE_cssj&>(*form);
    window.resize(1400, 800);
    window.show();
    ui::FlexGrid* grid = window.Grid1();
    const auto click = [&](int row, int col) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, col)).center());
    };
    const int row = rowOf(window, kChild);
    grid->setTopRow(row);
    click(row, 11);
    ASSERT_TRUE(window.pvq1()->isVisible());
    QTest::keyClicks(window.pvq1()->field(), QStringLiteral("30000"));
    EXPECT_EQ(window.pvq1()->Text(), QStringLiteral("30000.00")) << "not 30000100.00";
    QTest::keyClick(window.pvq1()->field(), Qt::Key_Left);
    QTest::keyClick(window.pvq1()->field(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(window.pvq1()->field(), QStringLiteral("250"));
    EXPECT_EQ(window.pvq1()->Text(), QStringLiteral("250.00"));
    QTest::keyClick(window.pvq1()->field(), Qt::Key_Return);
    EXPECT_EQ(figure(kChild, QStringLiteral("z2")), QStringLiteral("250.00"));

    click(row, 11);
    QTest::keyClicks(window.pvq1()->field(), QStringLiteral("9"));
    QTest::keyClick(window.pvq1()->field(), Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.pvq1()->isVisible());
    EXPECT_EQ(figure(kChild, QStringLiteral("z2")), QStringLiteral("250.00"));
    EXPECT_EQ(grid->TextMatrix(row, 11), QStringLiteral("250.00"));
}

// The grid has the keys from the opening on, so the first arrow walks the cells and leaves the view as
// it is; after Esc a figure typed on the grid opens the cell's box again and is its first digit.
TEST_F(OpeningWindowTest, TheGridTakesTheKeysFromTheOpeningAndAfterEsc)
{
    const std::unique_ptr<QDialog> form = openOnScreen();
    ASSERT_TRUE(form);
    auto& window = static_cast<BASE_cssj&>(*form);
    ui::FlexGrid* grid = window.Grid1();
    EXPECT_EQ(QApplication::focusWidget(), grid);
    testsupport::keyOnFocus(Qt::Key_Down);
    EXPECT_EQ(window.view(), BASE_cssj::kMoneyView);

    clickCell(window, rowOf(window, kChild), 11);
    testsupport::keyOnFocus(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    testsupport::typeOnFocus(QStringLiteral("42"));
    EXPECT_TRUE(window.pvq1()->isVisible());
    EXPECT_EQ(window.pvq1()->Text(), QStringLiteral("42.00"));
    testsupport::keyOnFocus(Qt::Key_Return);
    EXPECT_EQ(figure(kChild, QStringLiteral("z2")), QStringLiteral("42.00"));
}

// Figures of a million and more typed with keys into a clicked cell: every digit the store keeps goes
// before the point, and a digit past the limit is refused rather than taken as a decimal.
TEST_F(OpeningWindowTest, LargeFiguresTypedWithKeysAreStoredAsTyped)
{
    const std::unique_ptr<QDialog> form = openOnScreen();
    ASSERT_TRUE(form);
    auto& window = static_cast<BASE_cssj&>(*form);
    struct Case {
        const char* keys;
        const char* shown;
        const char* stored;
    };
    const Case cases[] = {
        {"1234567", "1234567.00", "1234567.00"},
        {"12345678.90", "12345678.90", "12345678.90"},
        {"123456789", "123456789.00", "123456789.00"},
        {"9999999999999.99", "9999999999999.99", "9999999999999.99"},
        {"12345678901234", "1234567890123.00", "1234567890123.00"}, // the fourteenth digit is refused
        {"12345678901234.5", "1234567890123.50", "1234567890123.50"},
    };
    const int row = rowOf(window, kChild);
    for (const Case& c : cases) {
        clickCell(window, row, 11);
        ASSERT_TRUE(window.pvq1()->isVisible()) << c.keys;
        testsupport::keyOnFocus(Qt::Key_A, Qt::ControlModifier);
        testsupport::typeOnFocus(QString::fromLatin1(c.keys));
        EXPECT_EQ(window.pvq1()->Text(), QString::fromLatin1(c.shown)) << c.keys;
        testsupport::keyOnFocus(Qt::Key_Return);
        EXPECT_EQ(figure(kChild, QStringLiteral("z2")), QString::fromLatin1(c.stored)) << c.keys;
    }

    // A quantity keeps what the book's decimals leave of fifteen digits.
    clickCell(window, rowOf(window, kQuantity), 8);
    ASSERT_TRUE(window.pvq1()->isVisible());
    testsupport::keyOnFocus(Qt::Key_A, Qt::ControlModifier);
    testsupport::typeOnFocus(QStringLiteral("1234567890123"));
    const int integerDigits = OpeningSheet::QuantityIntegerDigits(window.pvq1()->PreLen());
    EXPECT_EQ(window.pvq1()->Text().section(QLatin1Char('.'), 0, 0), QStringLiteral("1234567890123").left(integerDigits));
}

// The store refuses a figure wider than it keeps, whoever hands it one, and writes nothing: a typed
// foreign figure whose standard figure would be too wide included.
TEST_F(OpeningWindowTest, TheStoreRefusesAFigureWiderThanItKeeps)
{
    const QStringList columns = OpeningSheet::FigureColumns(2);
    struct Case {
        QString code;
        QString column;
        const char* text;
        bool refused;
    };
    const Case cases[] = {
        {kChild, QStringLiteral("z2"), "9999999999999.99", false},
        {kChild, QStringLiteral("z2"), "10000000000000.00", true},
        {kChild, QStringLiteral("z2"), "-10000000000000", true},
        {kChild, QStringLiteral("fdebit2"), "123456789012345678901234", true},
    };
    for (const Case& c : cases) {
        const QString before = figure(c.code, c.column);
        bool refused = false;
        try {
            OpeningSheet::StoreFigure(c.code, c.column, QString::fromLatin1(c.text));
        } catch (const OpeningSheet::FigureTooWide& error) {
            refused = true;
            EXPECT_EQ(error.description(), QStringLiteral("数字太大：期初数据的整数部分最多13位，这个数字没有保存。"));
        }
        EXPECT_EQ(refused, c.refused) << c.text;
        if (c.refused)
            EXPECT_EQ(figure(c.code, c.column), before) << c.text;
        else
            EXPECT_EQ(figure(c.code, c.column), QString::fromLatin1(c.text));
    }
    QString standard;
    EXPECT_THROW(OpeningSheet::StoreForeignFigure(kForeign, QStringLiteral("w2"), QStringLiteral("z2"),
                                                  QStringLiteral("9999999999999.00"), {}, standard),
                 OpeningSheet::FigureTooWide);
    EXPECT_EQ(figure(kForeign, QStringLiteral("w2")), QStringLiteral("<null>"));
    EXPECT_EQ(figure(kForeign, QStringLiteral("z2")), QStringLiteral("<null>"));
}

// A click on a cell the view cuts at its edge brings the cell into view with the box over it, and the
// Enter chain scrolls each next cell into view: a figure is never typed into a box nobody sees.
TEST_F(OpeningWindowTest, TheBoxFollowsACutCellAndTheEnterChainScrolls)
{
    QStringList children{kChild};
    for (int n = 2; n <= 30; ++n) {
        children << QStringLiteral("1122%1").arg(n, 2, 10, QLatin1Char('0'));
        addAccount(children.constLast(), QStringLiteral("客户%1").arg(n), kParent);
    }
    const std::unique_ptr<QDialog> form = FormRegistry::Create(QStringLiteral("BASE_cssj"));
    ASSERT_TRUE(form);
    auto& window = static_cast<BASE_cssj&>(*form);
    testsupport::showActive(&window);
    ui::FlexGrid* grid = window.Grid1();
    QWidget* view = grid->viewport();
    const int first = rowOf(window, kChild);
    const auto cellRect = [&](int row, int col) { return grid->visualRect(grid->model()->index(row, col)); };
    // The view's right edge cuts the main figure column in its middle.
    const QRect cut = cellRect(first, 11);
    window.resize(window.width() - (view->width() - cut.center().x()), 420);
    QApplication::processEvents();
    ASSERT_GT(cellRect(first, 11).right(), view->width());
    ASSERT_LT(cellRect(first, 11).left(), view->width());
    const auto boxIsOverTheCurrentCell = [&] {
        const QRect box = window.pvq1()->geometry();
        return window.pvq1()->isVisible() && box == cellRect(grid->Row(), grid->Col()) && view->rect().contains(box);
    };

    QTest::mouseClick(view, Qt::LeftButton, {}, cellRect(first, 11).intersected(view->rect()).center());
    ASSERT_EQ(grid->Col(), 11);
    EXPECT_TRUE(boxIsOverTheCurrentCell());
    ASSERT_EQ(QApplication::focusWidget(), window.pvq1()->field());
    // Each figure typed names its cell: row × 100 + column.
    const int last = first + int(children.size()) - 1;
    while (grid->Row() <= last && grid->Col() >= 9) {
        const int row = grid->Row(), col = grid->Col();
        testsupport::typeOnFocus(QString::number(row * 100 + col));
        testsupport::keyOnFocus(Qt::Key_Return);
        ASSERT_TRUE(boxIsOverTheCurrentCell()) << "after Enter on " << row << "," << col;
    }
    EXPECT_GT(grid->Row(), last);
    for (int n = 0; n < children.size(); ++n) {
        const int row = first + n;
        EXPECT_EQ(figure(children.at(n), QStringLiteral("z2")), QStringLiteral("%1.00").arg(row * 100 + 11));
        EXPECT_EQ(figure(children.at(n), QStringLiteral("fdebit2")),
                  n == 0 ? QStringLiteral("<null>") : QStringLiteral("%1.00").arg(row * 100 + 9));
    }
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

// A quantity the cell takes at its widest (11 integer digits at four decimals) rolls up when the window
// closes; a parent's sum a digit wider is refused in words, as a 提示 warning, and no parent changes.
TEST_F(OpeningWindowTest, ClosingRollsUpTheWidestQuantityAndRefusesAWiderSumInWords)
{
    const QVariantMap quantityAccount{{QStringLiteral("zb"), QStringLiteral("数量三栏帐")}};
    addAccount(QStringLiteral("140301"), QStringLiteral("甲材料"), kQuantity, quantityAccount);
    {
        BASE_cssj window;
        type(window, QStringLiteral("140301"), 8, QStringLiteral("9300000000"));
        window.reject();
    }
    EXPECT_EQ(figure(kQuantity, QStringLiteral("s2")), QStringLiteral("9300000000.0000"));

    QVariantMap wide = quantityAccount;
    wide.insert(QStringLiteral("s2"), QStringLiteral("99999999999"));
    addAccount(QStringLiteral("140302"), QStringLiteral("乙材料"), kQuantity, wide);
    env.dialogs().expectMsgBox(QStringLiteral("^上级科目1403的期初数量合计109,299,999,999\\.0000超过了整数部分最多11位，不能汇总。"),
                               dialogs::vbOK);
    {
        BASE_cssj window;
        window.reject();
    }
    EXPECT_EQ(env.dialogs().recorded().constLast().title, QStringLiteral("提示"));
    EXPECT_EQ(figure(kQuantity, QStringLiteral("s2")), QStringLiteral("9300000000.0000"));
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

// The names stand left in their fixed column; the trial balance, chosen from a money view scrolled
// down, opens at its total row.
TEST_F(OpeningWindowTest, NamesStandLeftAndTheTrialBalanceOpensAtItsTotalRow)
{
    for (int n = 0; n < 60; ++n)
        addAccount(QStringLiteral("5%1").arg(100 + n), QStringLiteral("一个名称相当长的费用科目第%1号").arg(n));
    BASE_cssj window;
    window.resize(900, 500);
    window.show();
    ui::FlexGrid& grid = *window.Grid1();
    const int name = rowOf(window, QStringLiteral("5100"));
    EXPECT_EQ(ui::FlexGrid::qtAlignment(grid.FixedAlignment(1), grid.TextMatrix(name, 1)) & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
    EXPECT_EQ(ui::FlexGrid::qtAlignment(grid.FixedAlignment(3), grid.TextMatrix(0, 3)) & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);

    grid.setTopRow(grid.Rows() - 1);
    ASSERT_GT(grid.TopRow(), 20);
    auto* views = window.findChild<QComboBox*>(QStringLiteral("Combo1"));
    ASSERT_NE(views, nullptr);
    QTest::keyClick(views, Qt::Key_Up); // 试算平衡表
    ASSERT_EQ(views->currentText(), BASE_cssj::kTrialView);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("合计"));
    EXPECT_EQ(grid.TopRow(), 1);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_TRUE(window.statusText().contains(QStringLiteral("试算表"))) << window.statusText().toStdString();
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
    // On a 171-mm wide page with a 15-mm margin, 150 mm hold the columns; on a 100-mm high page with
    // 12-mm margins (and the 16.53 mm kept for header and footer) 59 mm hold the rows.
    reports::PageGeometry page;
    page.widthMm = 171;
    page.heightMm = 100;
    page.leftMm = 15;
    page.upMm = page.downMm = 12;
    const auto mm = [](double v) { return int(std::lround(v * reports::TwipsPerMm)); };
    // Three columns of 100 mm, a 10-mm header and eight 10-mm rows: three column bands, two row bands.
    reports::GridSnapshot grid = reports::GridSnapshot::fromRows(QStringList(9, QStringLiteral("a\tb\tc")));
    grid.colWidth.assign(3, mm(100));
    grid.rowHeight.assign(9, mm(10));
    const reports::PageBreaks breaks = BASE_cssj::ComputePageBreaks(grid, page);
    EXPECT_EQ(breaks.cb, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(breaks.rb, (std::vector<int>{0, 5, 9}));
    EXPECT_EQ(breaks.pageCount(), 6);
    EXPECT_EQ(breaks.rowBandOf(4), 1);
    EXPECT_EQ(breaks.columnBandOf(4), 0) << "pages run across first";

    // A column wider than the page stands alone.
    reports::GridSnapshot wide = reports::GridSnapshot::fromRows(QStringList(2, QStringLiteral("a\tb\tc\td")));
    wide.colWidth = {mm(30), mm(200), mm(30), mm(30)};
    EXPECT_EQ(BASE_cssj::ComputePageBreaks(wide, page).cb, (std::vector<int>{0, 1, 2, 4}));

    EXPECT_EQ(BASE_cssj::PageOrder(2, 3, 2, true), (std::vector<int>{2, 3, 2, 3}));
    EXPECT_EQ(BASE_cssj::PageOrder(2, 3, 2, false), (std::vector<int>{2, 2, 3, 3}));
}

namespace {

// Prints the opening sheet onto a recorder, the row heights raised so that its rows take several pages.
class OpeningPrintTest : public OpeningWindowTest {
protected:
    void SetUp() override
    {
        OpeningWindowTest::SetUp();
        printing::SystemPrinter().setBackend(
            [](const printing::PrinterSettings&) { return std::make_unique<printing::RecordingSurface>(true); });
        env.dialogs().answerPrint([](const dialogs::PrintRequest& request) -> std::optional<dialogs::PrintRequest> {
            dialogs::PrintRequest chosen = request;
            chosen.allPages = true;
            return chosen;
        });
    }
    void TearDown() override
    {
        printing::SystemPrinter().setBackend(nullptr);
        OpeningWindowTest::TearDown();
    }
    static void setFlags(bool everyPage, bool extend, bool pageNumbers)
    {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE ymsz SET check1=%1, check2=%2, check3=%3 WHERE name='cssj'")
                               .arg(everyPage ? -1 : 0)
                               .arg(extend ? -1 : 0)
                               .arg(pageNumbers ? -1 : 0));
    }
    // Prints with every body row about 10 cm high (two or three rows to an A4 page) and every column
    // 12 mm wide, so that the pages run down in one column band.
    const printing::RecordingSurface& print(BASE_cssj& window)
    {
        for (int c = 0; c < window.Grid1()->Cols(); ++c)
            window.Grid1()->setColWidth(c, 700);
        for (int r = window.Grid1()->FixedRows(); r < window.Grid1()->Rows(); ++r)
            window.Grid1()->setRowHeight(r, 5600);
        window.PrintGrid();
        const auto* printed = dynamic_cast<const printing::RecordingSurface*>(printing::SystemPrinter().lastJob());
        EXPECT_NE(printed, nullptr);
        static const printing::RecordingSurface none;
        return printed ? *printed : none;
    }
    // The texts of one page (1-based) with their positions.
    static std::vector<printing::RecordingSurface::Op> textsOn(const printing::RecordingSurface& printed, int page)
    {
        std::vector<printing::RecordingSurface::Op> texts;
        int current = 1;
        for (const auto& op : printed.ops) {
            if (op.kind == printing::RecordingSurface::Op::NewPage)
                ++current;
            else if (op.kind == printing::RecordingSurface::Op::Text && current == page)
                texts.push_back(op);
        }
        return texts;
    }
    static const printing::RecordingSurface::Op* find(const std::vector<printing::RecordingSurface::Op>& texts,
                                                      const QString& text)
    {
        for (const auto& op : texts)
            if (op.text.startsWith(text))
                return &op;
        return nullptr;
    }
};

} // namespace

TEST_F(OpeningPrintTest, HeaderFooterAndPageNumbersFollowTheCalledRowsFlags)
{
    struct Case {
        bool everyPage, pageNumbers;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "check1=" << c.everyPage << " check3=" << c.pageNumbers);
        setFlags(c.everyPage, false, c.pageNumbers);
        BASE_cssj window;
        const printing::RecordingSurface& printed = print(window);
        ASSERT_GE(printed.pageCount(), 2);
        for (int page = 1; page <= 2; ++page) {
            const auto texts = textsOn(printed, page);
            const bool header = page == 1 || c.everyPage;
            for (const char* part : {"制表单位：", "制表日期：", "期初余额表", "审核人："})
                EXPECT_EQ(find(texts, QString::fromUtf8(part)) != nullptr, header) << part << " on page " << page;
            EXPECT_EQ(find(texts, QStringLiteral("第 %1 页").arg(page)) != nullptr, c.pageNumbers) << page;
            EXPECT_NE(find(texts, QStringLiteral("科目")), nullptr) << "header row on page " << page;
        }
    }
}

TEST_F(OpeningPrintTest, HeaderLineStandsAboveTheGridAndSignatureAndNumberBelowIt)
{
    setFlags(false, false, true);
    BASE_cssj window;
    const auto texts = textsOn(print(window), 1);
    const auto* unit = find(texts, QStringLiteral("制表单位："));
    const auto* date = find(texts, QStringLiteral("制表日期："));
    const auto* title = find(texts, QStringLiteral("期初余额表"));
    const auto* heading = find(texts, QStringLiteral("科目"));
    const auto* signer = find(texts, QStringLiteral("审核人："));
    const auto* number = find(texts, QStringLiteral("第 1 页"));
    ASSERT_TRUE(unit && date && title && heading && signer && number);

    const int leftMargin = int(std::lround(12.7 * 56.693)); // the row's 1.27 cm
    EXPECT_NEAR(unit->x, leftMargin, 2);
    EXPECT_EQ(unit->font.Size, 10.5) << "the unit line is in the body font";
    EXPECT_EQ(title->font.Size, 14) << "the title in the title font";
    EXPECT_LT(unit->x, title->x);
    EXPECT_LT(title->x, date->x);
    EXPECT_LT(title->y, heading->y);
    EXPECT_LT(date->y, heading->y);

    int lowestCell = 0;
    for (const auto& op : texts)
        if (&op != signer && &op != number)
            lowestCell = std::max(lowestCell, op.y);
    EXPECT_GT(signer->y, lowestCell) << "审核人 below the last row";
    EXPECT_NEAR(signer->x, leftMargin, 2);
    const auto rightEnd = [](const printing::RecordingSurface::Op* op) {
        return op->x + printing::textWidthTwips(op->font, op->text);
    };
    EXPECT_NEAR(rightEnd(number), rightEnd(date), 60) << "the page number ends at the right of the grid";
    EXPECT_EQ(signer->y, number->y);
}
