// The frame of the book windows: opened through its selection dialog, a book shows its first account
// laid out over the whole window at once, and the page follows every later resize.
#include "ledger/ledgerpage/XAccount.h"
#include "books/standard/ACCT_mxz.h"
#include "books/standard/ACCT_mxz_xz.h"
#include "books/standard/ACCT_yeb.h"
#include "books/standard/ACCT_yeb_xz.h"
#include "books/standard/ACCT_zz.h"
#include "books/standard/ACCT_zz_xz.h"
#include "BookLines.h"
#include "support/LedgerPageCover.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <functional>
#include <gtest/gtest.h>

namespace {

using testsupport::PageCoversWindow;
using testsupport::settleWindow;

// Account 1001 carries an opening of 500.00 and sixty lines, while 1002 has none, so 1001 is the
// first account of the chosen range and the one whose page is measured.
class LedgerWindowTest : public booktest::BookLinesTest {
protected:
    // The sixty lines are dated 1 + n % 28, which stays within days 1 to 28: n = 1 falls on the
    // 2nd, n = 28 on the 1st, n = 60 on the 5th. All are in March, inside the periods the dialogs
    // ask for.
    void SetUp() override
    {
        BookLinesTest::SetUp();
        addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"), {}, {{QStringLiteral("z13"), QStringLiteral("500.00")}});
        addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"));
        // More lines than one page holds, so that the page scrolls.
        for (int n = 1; n <= 60; ++n)
            line(QStringLiteral("1001"), booktest::day(3, 1 + n % 28), QStringLiteral("记"), n, QStringLiteral("1.00"), {});
    }

    // Opens a book as its dialog's 确定 does and returns its window.
    struct Book {
        const char* name;
        std::function<books::LedgerWindow*()> open;
    };
    // The order counts: the scroll test takes entry 1 and casts it to ACCT_mxz, so a book added
    // before 明细分类账 would break that cast.
    static std::vector<Book> books()
    {
        return {
            {"总分类账",
             [] {
                 // The dialog is gone once the lambda returns. The window has to outlive it, so it
                 // is fetched through Loaded() and not from the dialog.
                 ACCT_zz_xz dialog;
                 dialog.cboPeriod[0]->setCurrentText(QStringLiteral("1"));
                 dialog.cboPeriod[1]->setCurrentText(QStringLiteral("3"));
                 dialog.txtAcctCode[0]->setText(QStringLiteral("1001"));
                 dialog.txtAcctCode[1]->setText(QStringLiteral("1002"));
                 dialog.cmdOK_Click();
                 return static_cast<books::LedgerWindow*>(ACCT_zz::Loaded());
             }},
            {"明细分类账",
             [] {
                 ACCT_mxz_xz dialog;
                 dialog.cboPeriod[0]->setCurrentText(QStringLiteral("1"));
                 dialog.cboPeriod[1]->setCurrentText(QStringLiteral("3"));
                 dialog.txtAcctCode[0]->setText(QStringLiteral("1001"));
                 dialog.txtAcctCode[1]->setText(QStringLiteral("1002"));
                 dialog.cmdOK_Click();
                 return static_cast<books::LedgerWindow*>(ACCT_mxz::Loaded());
             }},
            {"科目余额表",
             [] {
                 ACCT_yeb_xz dialog;
                 dialog.cboMonth->setCurrentText(QStringLiteral("3"));
                 dialog.cmdOK_Click();
                 return static_cast<books::LedgerWindow*>(ACCT_yeb::Loaded());
             }},
        };
    }
};

TEST_F(LedgerWindowTest, TheFirstAccountIsLaidOutOverTheWindowAndFollowsEveryResize)
{
    for (const Book& book : books()) {
        SCOPED_TRACE(book.name);
        books::LedgerWindow* window = book.open();
        ASSERT_NE(window, nullptr);
        settleWindow();
        XAccount& page = *window->XAccount1;
        // More than one row shows that the account was really loaded; a blank page could cover the
        // window as well.
        EXPECT_GT(page.Rows(), 1);
        EXPECT_TRUE(PageCoversWindow(*window, page));

        // First a small size, then a larger one, so the page has to grow again after it was laid
        // out small.
        for (const QSize size : {QSize(700, 460), QSize(1180, 820)}) {
            // A maximised window would not keep the size asked for, so the state goes back to
            // normal before the resize.
            window->setWindowState(Qt::WindowNoState);
            window->resize(size);
            settleWindow();
            EXPECT_TRUE(PageCoversWindow(*window, page)) << size.width() << " x " << size.height();
        }
        window->close();
        settleWindow();
    }
}

TEST_F(LedgerWindowTest, AResizeKeepsTheScrollPositionAndTheCurrentCell)
{
    // The downcast is unchecked and holds only because entry 1 opens the detail ledger.
    ACCT_mxz* window = static_cast<ACCT_mxz*>(books()[1].open());
    ASSERT_NE(window, nullptr);
    window->setWindowState(Qt::WindowNoState);
    window->resize(900, 600);
    settleWindow();
    XAccount& page = *window->XAccount1;
    // QScrollBar clamps a value to its range: on a page without scrolling the 20 set next would
    // not stick and the checks below would mean nothing.
    ASSERT_GT(page.PageCounts(), 1);
    page.VS->setValue(20);
    page.setRow(25);

    // Only the height changes, from 600 to 700.
    window->resize(900, 700);
    settleWindow();
    EXPECT_TRUE(PageCoversWindow(*window, page));
    EXPECT_EQ(page.VS->value(), 20);
    // At scroll value 20 row 20 is folded to height 0 and row 21 is the first with its full height
    // of 20. A new layout that gave each row its height back would fail here.
    EXPECT_EQ(page.RowHeight(20), 0) << "rows scrolled out stay out";
    EXPECT_EQ(page.RowHeight(21), 20);
    EXPECT_EQ(page.Row(), 25);
    window->close();
    settleWindow();
}

} // namespace
