/*
 * Runs the shared frame of the account pages: a list of accounts, an index into it and a page that
 * shows the account at that index. selectAccounts fills the list and sets the index; a move or the
 * check box then calls the derived class's PassData, which must rebuild the page for the current
 * index, and refresh repaints it. setPrinterHeader reads the texts on the page, so PassData has to
 * run before a header is set. An index of -1 means an empty list, on which no move, preview or
 * print takes place.
 */
#include "currentaccounts/CurrentAccountPage.h"

#include "core/CMouse.h"
#include "core/Factory.h"
#include "core/UIPublic.h"
#include "currentaccounts/CA_mxz_xz.h"
#include "ledger/ledgerpage/XAccount.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Printers.h"
#include "print/engine/CAPrintDEF.h"
#include "print/engine/CPageSetup.h"
#include "print/basPrinter.h"
#include "print/ctlPreviewAndPrint.h"
#include "print/engine/mdlPPPublic.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QToolBar>
#include <QVBoxLayout>

using namespace CurrentAccountBook;

CurrentAccountPage::CurrentAccountPage(const QString& formName, const QString& caption, int pageFormat,
                                       const QString& printType, QWidget* parent)
    : QDialog(parent), printType_(printType)
{
    setObjectName(formName);
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Toolbar1 = new QToolBar(this);
    layout->addWidget(Toolbar1);
    XAccount1 = new XAccount(this);
    XAccount1->setObjectName(QStringLiteral("XAccount1"));
    XAccount1->setAccountFormat(pageFormat);
    XAccount1->setFacctidVisible(true);
    layout->addWidget(XAccount1, 1);
    Check1 = new QCheckBox(QStringLiteral("包括已核销资料"), Toolbar1);
    // Checked before toggled is connected: the handler calls PassData, which is pure virtual here
    // and must not be reached while the base constructor runs.
    Check1->setChecked(true);
    uctlAccountPP1 = new ctlPreviewAndPrint(this);
    uctlAccountPP1->setIsShowMenu(true);
    uctlAccountPP1->hide();
    // The size when not maximised, and where no window manager maximises it.
    resize(1000, 700);

    connect(Check1, &QCheckBox::toggled, this, [this] {
        PassData();
        XAccount1->refresh();
    });
    connect(uctlAccountPP1, &ctlPreviewAndPrint::ReturnClick, this, [this] {
        XAccount1->raise();
        uctlAccountPP1->hide();
    });
    connect(uctlAccountPP1, &ctlPreviewAndPrint::SettingClick, this, [this] {
        ShowPageSetup();
        PreviewBook();
    });
    connect(uctlAccountPP1, &ctlPreviewAndPrint::PrintAll, this, &CurrentAccountPage::PrintAllAccounts);
    UIPublic::SetFormIcon(this);
}

// Defaulted here and not in the header, where CAPrintDEF is merely declared: the unique_ptr that
// holds the preview needs the full type to delete it.
CurrentAccountPage::~CurrentAccountPage() = default;

std::vector<std::pair<QString, QString>> CurrentAccountPage::pageButtons(const std::vector<std::pair<QString, QString>>& own)
{
    std::vector<std::pair<QString, QString>> buttons{{QStringLiteral("关闭"), {}},
                                                     {QStringLiteral("打印"), {}},
                                                     {QStringLiteral("设置"), QStringLiteral("打印设置")},
                                                     {QStringLiteral("过滤"), {}},
                                                     {QStringLiteral("凭证"), QStringLiteral("相关凭证")},
                                                     {QStringLiteral("第一"), QStringLiteral("第一个科目")},
                                                     {QStringLiteral("前一"), QStringLiteral("前一个科目")},
                                                     {QStringLiteral("后一"), QStringLiteral("后一个科目")},
                                                     {QStringLiteral("最后"), QStringLiteral("最后一个科目")},
                                                     {QStringLiteral("导出"), QStringLiteral("输出当前明细帐")}};
    // The page's own buttons follow the ten common ones, so the first of them reports index 11 to
    // the click handler.
    buttons.insert(buttons.end(), own.begin(), own.end());
    return buttons;
}

void CurrentAccountPage::addButtons(const std::vector<std::pair<QString, QString>>& buttons,
                                    const std::function<void(int)>& click)
{
    // Replaces the list that button() looks into, so a second call would leave the first set on
    // the toolbar but out of its reach.
    buttons_ = AddToolButtons(Toolbar1, buttons, click);
    Toolbar1->addSeparator();
}

void CurrentAccountPage::addIncludeBox() { Toolbar1->addWidget(Check1); }

QAction* CurrentAccountPage::button(int index) const
{
    return index >= 1 && index <= int(buttons_.size()) ? buttons_[size_t(index - 1)] : nullptr;
}

void CurrentAccountPage::setIncludeWrittenOff(bool on) { Check1->setChecked(on); }

void CurrentAccountPage::selectAccounts(bool datedPrefixOnly)
{
    accounts_ = SelectAccounts(Selection, datedPrefixOnly);
    // Picks the first account without showing it; the caller still has to run PassData. Pointers
    // got from account() before this call no longer hold, since the list is replaced.
    current_ = accounts_.empty() ? -1 : 0;
}

void CurrentAccountPage::showCaption()
{
    setWindowTitle(Selection.YyyyLx + u'(' + shownDate(Selection.StartDate) + u'/' + shownDate(Selection.EndDate)
                   + QStringLiteral(") - Corvane财务软件"));
}

void CurrentAccountPage::showEmptyPage(int columns)
{
    XAccount1->setFacctid(QString());
    XAccount1->setKmName(QString());
    XAccount1->setAccountYear(QString());
    XAccount1->setAccountName(QString());
    XAccount1->setRows(2);
    for (int c = 0; c < columns; ++c)
        XAccount1->setTextArray(1, c, QString());
}

void CurrentAccountPage::openSelectionDialog()
{
    CA_mxz_xz dialog(this);
    dialog.setKind(Selection.YyyyLx);
    dialogs::ShowModal(dialog);
}

// ---------------------------------------------------------------- moving between accounts

void CurrentAccountPage::goTo(int position)
{
    // Set before PassData, which reads it. The position is not checked here; the four moves pass
    // one within the list.
    current_ = position;
    PassData();
    XAccount1->refresh();
}

void CurrentAccountPage::MoveFirst()
{
    // account() is null for an empty list; the second test spares a rebuild when the first account
    // is already shown.
    if (account() && current_ != 0)
        goTo(0);
}

void CurrentAccountPage::MovePrevious()
{
    if (account() && current_ > 0)
        goTo(current_ - 1);
}

void CurrentAccountPage::MoveNext()
{
    if (account() && current_ + 1 < int(accounts_.size()))
        goTo(current_ + 1);
}

void CurrentAccountPage::MoveLast()
{
    if (account() && current_ != int(accounts_.size()) - 1)
        goTo(int(accounts_.size()) - 1);
}

// ---------------------------------------------------------------- printing

void CurrentAccountPage::setPrinterHeader(CAPrintDEF& printer, int format) const
{
    printer.AccountFormat = format;
    printer.AccountBookName = XAccount1->AccountName();
    printer.SubjectCode = XAccount1->Facctid();
    printer.SubjectName = XAccount1->KmName();
    printer.PeriodYear = XAccount1->AccountYear();
}

void CurrentAccountPage::PreviewBook()
{
    if (!account() || basPrinter::CountPrinters(1) == 0)
        return;
    const auto setup = LoadPageSetup(printType_);
    if (!setup)
        return;
    // preview_ owns the printer and the pane gets the bare pointer. The assignment destroys the
    // printer of the last preview, so setOutput has to follow before the pane draws again.
    preview_ = makePrinter(setup);
    uctlAccountPP1->setOutput(preview_.get());
    uctlAccountPP1->setGeometry(rect());
    uctlAccountPP1->Preview();
    uctlAccountPP1->show();
    uctlAccountPP1->raise();
}

void CurrentAccountPage::PrintAllAccounts()
{
    if (dialogs::MsgBox(QStringLiteral("您确实要打印所有选择的科目吗？"), dialogs::vbYesNo | dialogs::vbQuestion,
                        QStringLiteral("Corvane财务软件"))
        != dialogs::vbYes)
        return;
    const auto mouse = Factory::NewMouse(kHourglass);
    if (!account())
        return;
    const auto setup = LoadPageSetup(printType_);
    if (!setup)
        return;
    // The loop moves current_ through the whole list, since PassData and makePrinter work on the
    // current account; the index is put back afterwards.
    const int remembered = current_;
    {
        const printing::PrintBatch batch; // one document, not one job per account
        for (int i = 0; i < int(accounts_.size()); ++i) {
            current_ = i;
            PassData();
            // Asked after PassData, because the answer depends on the account just built.
            if (onlyEmptyOpeningRow())
                continue;
            auto printer = makePrinter(setup);
            printer->setScaleQuotiety(1);
            printer->setOutput(&printing::SystemPrinter());
            printer->PrintB();
        }
    }
    // The page still holds the last account of the loop, so the index alone is not enough and the
    // page is rebuilt.
    current_ = remembered;
    PassData();
    XAccount1->refresh();
}

void CurrentAccountPage::ShowPageSetup()
{
    if (basPrinter::CountPrinters(1) > 0)
        mdlPPPublic::ShowPageSetupDialog(printType_);
}

// ---------------------------------------------------------------- window life

void CurrentAccountPage::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The pane is in no layout, so it is fitted by hand to cover the whole window.
    uctlAccountPP1->setGeometry(rect());
}

void CurrentAccountPage::closeEvent(QCloseEvent* event)
{
    // FormUnLoad returns nothing and so cannot keep the window open; it runs before the dialog
    // handles the close.
    FormUnLoad();
    QDialog::closeEvent(event);
}
