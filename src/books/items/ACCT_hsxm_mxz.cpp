#include "books/items/ACCT_hsxm_mxz.h"

#include "books/items/ACCT_hsxm_mxz_xz.h"
#include "books/store/ItemBalanceData.h"
#include "books/items/ItemBookPage.h"
#include "books/frame/BookDialogs.h"
#include "ledger/ledgerpage/XAccount.h"
#include "books/standard/ACCT_mxz.h"
#include "books/standard/BalanceTableExport.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/UIPublic.h"
#include "core/mdlGlobal.h"
#include "ledger/store/mAccount.h"
#include "platform/dialogs/Dialogs.h"
#include "print/engine/CAPrintDEF.h"
#include "print/engine/CAPrintSTD.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QListWidget>
#include <QStyle>
#include <QToolBar>
#include <type_traits>

CORVANE_REGISTER_BOOK_FORM(ACCT_hsxm_mxz)

namespace {

books::LedgerWindow::FrameValues hsxmMxzFrameValues()
{
    return {QStringLiteral("核算项明细表"), QStringLiteral("正在调入核算项目明细表..."), 450,
            QStringLiteral("ZB_HSXMMX"), 81, QStringLiteral("总帐余额表")};
}

} // namespace

ACCT_hsxm_mxz::ACCT_hsxm_mxz(QWidget* parent) : books::LedgerWindow(hsxmMxzFrameValues(), parent)
{
    setObjectName(QStringLiteral("ACCT_hsxm_mxz"));
    XAccount1->setAccountFormat(22);
    XAccount1->setAccountCaption(QStringLiteral("核算项目明细表"));
    XAccount1->setFacctidVisible(false);
    XAccount1->setXmNameVisible(true);
    XAccount1->setXmTimeVisible(true);
    XAccount1->setXmFrameVisible(true);
    keepButtons({1, 2, 3, 4, 5, 7, 8, 9, 10, 11});
    const std::pair<int, const char*> tips[] = {{5, "明细账"},       {7, "第一个项目"},   {8, "前一个项目"},
                                                {9, "后一个项目"},   {10, "最后一个项目"}, {11, "输出当前数据"}};
    for (const auto& [index, tip] : tips)
        button(index)->setToolTip(QString::fromUtf8(tip));
    QAction* exportAll = Toolbar1->addAction(style()->standardIcon(QStyle::SP_DriveHDIcon), QString());
    exportAll->setToolTip(QStringLiteral("输出所有查询范围内明细帐"));
    connect(exportAll, &QAction::triggered, this, [this] {
        RelatedList->hide();
        if (RowCount() != 0)
            ExportAllItems();
    });
    connect(XAccount1, &XAccount::DbClick, this, &ACCT_hsxm_mxz::OpenRowDetailLedger);
    UIPublic::SetFormIcon(this);
    UIPublic::SetFormCaption(this);
}

ACCT_hsxm_mxz::~ACCT_hsxm_mxz() = default;

ACCT_hsxm_mxz* ACCT_hsxm_mxz::Loaded() { return books::loadedWindow<ACCT_hsxm_mxz>(); }

ACCT_hsxm_mxz_xz& ACCT_hsxm_mxz::SelectionDialog() { return ownDialog<ACCT_hsxm_mxz_xz>(); }

void ACCT_hsxm_mxz::readFixedData()
{
    const auto info = Factory::NewBaseInfo();
    bookName_ = info->AcctBookName();
    yearText_ = QString::number(info->PeriodYear());
    periodStart_ = periodEnd_ = StartKjqj;
    // The header of a selection without items: the class alone.
    XAccount1->setXmName(Hsxm + QStringLiteral("："));
    XAccount1->setXmBibie(MoneyKind);
    XAccount1->setXmTime(books::MonthSpanText(yearText_, StartKjqj, StartKjqj));
}

QStringList ACCT_hsxm_mxz::buildAccountList()
{
    return books::BuildItemList(Hsxm, StartHsxmCode, EndHsxmCode, StartKjqj, MoneyKind);
}

void ACCT_hsxm_mxz::readAccountRows()
{
    itemName_ = books::ItemName(Hsxm, current_);
    rows_ = books::QueryItemAccounts(Hsxm, current_, StartKjqj, MoneyKind);
}

QString ACCT_hsxm_mxz::itemHeading() const
{
    const QString head = Hsxm + QStringLiteral("：");
    return current_.isEmpty() ? head : head + current_ + u'-' + itemName_;
}

void ACCT_hsxm_mxz::FillPage()
{
    XAccount1->setAccountName(bookName_);
    XAccount1->setXmName(itemHeading());
    XAccount1->setXmBibie(MoneyKind);
    XAccount1->setXmTime(books::MonthSpanText(yearText_, StartKjqj, StartKjqj));
    books::FillItemPage(*XAccount1, current_.isEmpty() ? std::vector<QStringList>() : rows_);
}

void ACCT_hsxm_mxz::callLoader(books::BookPrinter& printer)
{
    printer.apply([this](auto& p) {
        if constexpr (std::is_same_v<std::decay_t<decltype(p)>, CAPrintDEF>)
            books::LoadItemRows(p, rows_);
    });
}

void ACCT_hsxm_mxz::setPrinterExtras(books::BookPrinter& printer)
{
    printer.apply([this](auto& p) {
        p.PeriodYear = itemHeading();
        p.PeriodMonth = books::ItemPeriodText(*XAccount1);
    });
}

void ACCT_hsxm_mxz::OpenRowDetailLedger()
{
    if (current_.isEmpty())
        return;
    const int row = XAccount1->Row();
    if (row < 1 || XAccount1->TextArray(row, books::icName).isEmpty())
        return;
    const QString account = XAccount1->TextArray(row, books::icCode);
    if (!mdlGlobal::HasRight(QStringLiteral("x9"))) {
        mdlGlobal::ShowMsgBox(QStringLiteral("对不起，您没有查询【明细账】的权限！"), dialogs::vbExclamation,
                              QStringLiteral("Corvane财务软件"));
        return;
    }
    QApplication::processEvents();
    ACCT_mxz::Open({{QStringLiteral("StartKjqj"), StartKjqj},
                    {QStringLiteral("EndKjqj"), StartKjqj},
                    {QStringLiteral("StartFacctid"), account},
                    {QStringLiteral("EndFacctid"), account},
                    {QStringLiteral("Hsxm"), Hsxm},
                    {QStringLiteral("StartHsxmCode"), current_},
                    {QStringLiteral("EndHsxmCode"), current_},
                    {QStringLiteral("MoneyKind"), MoneyKind}});
}

void ACCT_hsxm_mxz::ExportCurrentAccount()
{
    books::ItemPageExport(*XAccount1, QStringLiteral("科目代码"), QStringLiteral("科目名称")).show(this, QStringLiteral("总帐余额表"));
}

void ACCT_hsxm_mxz::ExportAllItems()
{
    mAccount::ShowHourglass();
    const QString remembered = current_;
    books::BalanceExport out{QStringLiteral("科目代码"), QStringLiteral("科目名称"), books::ItemAmountNames(), {}};
    for (const QString& item : std::as_const(accounts_)) {
        if (item.isEmpty())
            continue;
        current_ = item;
        readAccountRows();
        out.rows.push_back({Hsxm + QStringLiteral("："), item + u'-' + itemName_});
        for (int r = 0; r < RowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < 10; ++c)
                row << rows_[c][r];
            out.rows.push_back(row);
        }
        out.rows.push_back({});
    }
    current_ = remembered;
    ShowCurrentAccount();
    XAccount1->refresh();
    mAccount::RestoreMousePointer();
    if (!out.rows.empty())
        out.show(this, QStringLiteral("明细帐"));
}

void ACCT_hsxm_mxz::showSelectionDialog() { dialogs::ShowModal(SelectionDialog()); }
