/*
 * Shows, prints and exports the trial balance of one month as a single page. The frame is given a
 * one-entry account list, and QueryTrialBalance reads the whole table into rows_ from the
 * selection members of the window. FillPage copies rows_ to the grid; printing reads rows_, while
 * export reads the grid and so needs a filled page. The display flags decide the visible amount
 * columns in three places, FillPage, BalanceFormat and ExportCurrentAccount, which have to agree.
 */
#include "books/standard/ACCT_yeb.h"

#include "books/store/BookCells.h"
#include "books/frame/BookDialogs.h"
#include "books/standard/ACCT_yeb_xz.h"
#include "books/standard/BalanceTableExport.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/UIPublic.h"
#include "ledger/ledgerpage/XAccount.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"
#include "print/engine/CAPrintDEF.h"
#include "print/engine/CAPrintSTD.h"
#include "print/ctlPreviewAndPrint.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QToolBar>
#include <type_traits>

CORVANE_REGISTER_BOOK_FORM(ACCT_yeb)

namespace {

books::LedgerWindow::FrameValues yebFrameValues()
{
    return {QStringLiteral("总账余额表"), QStringLiteral("正在调入总账余额表..."), 0, QStringLiteral("ZB_ZZYE"), 30,
            QStringLiteral("总帐余额表")};
}

// The one page holds every account: the frame's account list has this single entry.
const QString kTrialWholeTable = QStringLiteral("合计");

// Indexed by column number less tcOpeningDebit, so the names must stand in the order of the tc
// constants from there on.
const char* const kTrialAmountNames[] = {"年初余额借方",   "年初余额贷方",   "期初余额借方", "期初余额贷方",
                                    "本期发生额借方", "本期发生额贷方", "累积发生额借方", "累积发生额贷方",
                                    "期末余额借方",   "期末余额贷方"};

} // namespace

ACCT_yeb::ACCT_yeb(QWidget* parent) : books::LedgerWindow(yebFrameValues(), parent)
{
    setObjectName(QStringLiteral("ACCT_yeb"));
    XAccount1->setAccountFormat(10);
    XAccount1->setAccountCaption(QStringLiteral("总账余额表"));
    XAccount1->setFacctidVisible(false);
    XAccount1->setAccountMonthVisible(true);
    uctlAccountPP1->setIsShowMenu(false);
    keepButtons({1, 2, 3, 4, 11});
    const std::pair<int, const char*> captions[] = {
        {1, "关闭"}, {2, "打印"}, {3, "设置"}, {4, "过滤"}, {11, "导出"}};
    for (const auto& [index, text] : captions)
        button(index)->setText(QString::fromUtf8(text));
    button(1)->setToolTip(QStringLiteral("关闭"));
    button(2)->setToolTip(QStringLiteral("预览打印"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    UIPublic::SetFormIcon(this);
    UIPublic::SetFormCaption(this);
}

ACCT_yeb::~ACCT_yeb() = default;

ACCT_yeb* ACCT_yeb::Loaded() { return books::loadedWindow<ACCT_yeb>(); }

ACCT_yeb_xz& ACCT_yeb::SelectionDialog() { return ownDialog<ACCT_yeb_xz>(); }

void ACCT_yeb::Redisplay()
{
    // The window is unloaded first so that the load starts over with the selection members as they
    // are now.
    FormUnLoad();
    FormLoad();
}

void ACCT_yeb::readFixedData()
{
    const auto info = Factory::NewBaseInfo();
    bookName_ = info->AcctBookName();
    yearText_ = QString::number(info->PeriodYear());
    // The table covers one month, so the period starts and ends with it.
    periodStart_ = periodEnd_ = PeriodMonthSelected;
}

QStringList ACCT_yeb::buildAccountList() { return {kTrialWholeTable}; }

void ACCT_yeb::readAccountRows() { rows_ = books::QueryTrialBalance(*this); }

void ACCT_yeb::FillPage()
{
    XAccount1->setAccountName(bookName_);
    XAccount1->setAccountMonth(PeriodMonthSelected);
    XAccount1->setOnlyDisplayRest(IsDisplayRestOnly);
    // The grid's switch has the opposite sense to the member, hence the negation.
    XAccount1->setOnlyDisplayNcs(!IsDisplayNcs);
    XAccount1->setOnlyDisplaySumHappen(IsDisplaySumHappen);
    const int n = RowCount();
    if (n == 0) {
        // Row 0 is left to the headings. An empty table still gets one row, blanked in all twelve
        // columns so that no text of an earlier fill remains.
        XAccount1->setRows(2);
        for (int c = 0; c < 12; ++c)
            XAccount1->setTextArray(1, c, QString());
    } else {
        XAccount1->setAccountYear(yearText_);
        XAccount1->setRows(n + 1);
        for (int c = 0; c < 12; ++c)
            for (int r = 0; r < n; ++r) {
                const QString& text = rows_[c][r];
                // Data row r goes to grid row r + 1: three accounts need four grid rows. Columns
                // from tcOpeningDebit on are amounts and pass through pageAmount, while those
                // before it are shown as they are.
                XAccount1->setTextArray(r + 1, c, c >= books::tcOpeningDebit ? books::pageAmount(text) : text);
            }
    }
    XAccount1->refresh();
}

int ACCT_yeb::BalanceFormat(bool stationery) const
{
    // The stationery layout is fixed at 1 whatever the flags say. Otherwise balances only gives 0,
    // or 3 with the year's opening columns, and ignores IsDisplaySumHappen. The full table gives
    // 1, 2 with year-to-date amounts, 4 with opening columns and 5 with both.
    if (stationery)
        return 1;
    if (IsDisplayRestOnly)
        return IsDisplayNcs ? 3 : 0;
    if (IsDisplayNcs)
        return IsDisplaySumHappen ? 5 : 4;
    return IsDisplaySumHappen ? 2 : 1;
}

void ACCT_yeb::callLoader(books::BookPrinter& printer)
{
    printer.apply([this](auto& p) {
        // The order differs from that of the grid: the year's opening amounts come after the
        // closing ones. All are texts, so a swapped pair would compile and print under the wrong
        // heading.
        p.ReadDataforGeneralBalance(rows_[books::tcCode], rows_[books::tcName], rows_[books::tcForwardDebit], rows_[books::tcForwardCredit],
                                    rows_[books::tcMonthDebit], rows_[books::tcMonthCredit], rows_[books::tcClosingDebit],
                                    rows_[books::tcClosingCredit], rows_[books::tcOpeningDebit], rows_[books::tcOpeningCredit],
                                    rows_[books::tcYearDebit], rows_[books::tcYearCredit]);
    });
}

void ACCT_yeb::setPrinterExtras(books::BookPrinter& printer)
{
    printer.apply([this](auto& p) {
        p.PeriodMonth = QString::number(XAccount1->AccountMonth());
        // The lambda is instantiated for each printer class; decay_t strips the reference from the
        // type of p, and just CAPrintSTD counts as stationery.
        p.GeneralBalanceFormat = BalanceFormat(std::is_same_v<std::decay_t<decltype(p)>, CAPrintSTD>);
    });
}

void ACCT_yeb::ExportCurrentAccount()
{
    books::BalanceExport out{QStringLiteral("科目代码"), QStringLiteral("科目名称"), {}, {}};
    std::vector<int> columns;
    // Name and column number are added together, so each heading stays in line with its amounts in
    // the rows below.
    const auto add = [&](int column) {
        out.amountNames << QString::fromUtf8(kTrialAmountNames[column - books::tcOpeningDebit]);
        columns.push_back(column);
    };
    // With opening columns and year-to-date amounts both on, this yields 2 + 4 + 2 + 2 = 10
    // amounts; with balances only and no opening columns, just the 2 closing ones.
    if (IsDisplayNcs) {
        add(books::tcOpeningDebit);
        add(books::tcOpeningCredit);
    }
    if (!IsDisplayRestOnly) {
        for (int c : {books::tcForwardDebit, books::tcForwardCredit, books::tcMonthDebit, books::tcMonthCredit})
            add(c);
        if (IsDisplaySumHappen) {
            add(books::tcYearDebit);
            add(books::tcYearCredit);
        }
    }
    add(books::tcClosingDebit);
    add(books::tcClosingCredit);
    // Starts at 1 to pass over the heading row; the amounts are taken as FillPage formatted them.
    for (int r = 1; r < XAccount1->Rows(); ++r) {
        QStringList row{XAccount1->TextArray(r, books::tcCode), XAccount1->TextArray(r, books::tcName)};
        for (int c : columns)
            row << XAccount1->TextArray(r, c);
        out.rows.push_back(row);
    }
    out.show(this, QStringLiteral("总帐余额表"));
}

void ACCT_yeb::showSelectionDialog() { dialogs::ShowModal(SelectionDialog()); }
