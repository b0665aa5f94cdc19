#include "books/frame/LedgerWindow.h"

#include "books/store/BookCells.h"
#include "books/UIAccount.h"
#include "books/frame/ACCT_Print_StartPageNumber.h"
#include "core/CMouse.h"
#include "core/Factory.h"
#include "core/PUB_Data_Export.h"
#include "core/UIPublic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "core/mdlPUB.h"
#include "ledger/ledgerpage/BookFormats.h"
#include "ledger/ledgerpage/XAccount.h"
#include "ledger/store/mAccount.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/jet/MemoryRelease.h"
#include "platform/print/Printers.h"
#include "platform/vb/vb.h"
#include "print/engine/CAPrintDEF.h"
#include "print/engine/CAPrintSTD.h"
#include "print/engine/CAccountDesign.h"
#include "print/engine/CPageSetup.h"
#include "print/basPrinter.h"
#include "print/ctlPreviewAndPrint.h"
#include "print/engine/mdlPPPublic.h"

#include <QAction>
#include <QCloseEvent>
#include <QHash>
#include <QListWidget>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <type_traits>
#include <utility>

namespace books {

BookPrinter::BookPrinter() = default;
BookPrinter::~BookPrinter() = default;

IPrintObject& BookPrinter::object()
{
    if (def)
        return *def;
    return *stationery;
}

namespace {

constexpr int kHourglass = 11;

// Reading a large account fills the engine's page cache and leaves freed memory behind, while the
// window keeps only its row table: both go back to the system for as long as the window stays open.
void releaseAfterLargeRead(int rows)
{
    if (rows < jet::kLargeRead)
        return;
    if (const jet::DatabasePtr book = mdlDAO::AcctBook())
        jet::releaseCache(*book);
    jet::returnFreedMemory();
}

struct ButtonSpec {
    const char* tip;
    const char* icon;
};

// Tool tips of the general ledger's buttons; the detail ledger gives its own captions.
const ButtonSpec kButtons[] = {
    {"退出", "SP_DialogCloseButton"},  {"打印", "SP_FileIcon"},          {"打印设置", "SP_FileDialogDetailedView"},
    {"过滤", "SP_FileDialogContentsView"}, {"对应科目明细帐", "SP_FileDialogListView"}, {"相关凭证", "SP_FileLinkIcon"},
    {"第一个科目", "SP_MediaSkipBackward"}, {"前一个科目", "SP_MediaSeekBackward"},
    {"后一个科目", "SP_MediaSeekForward"}, {"最后一个科目", "SP_MediaSkipForward"}, {"数据输出", "SP_DialogSaveButton"},
};

QStyle::StandardPixmap pixmapOf(const char* name)
{
    static const QHash<QString, QStyle::StandardPixmap> map = {
        {QStringLiteral("SP_DialogCloseButton"), QStyle::SP_DialogCloseButton},
        {QStringLiteral("SP_FileIcon"), QStyle::SP_FileIcon},
        {QStringLiteral("SP_FileDialogDetailedView"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("SP_FileDialogContentsView"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("SP_FileDialogListView"), QStyle::SP_FileDialogListView},
        {QStringLiteral("SP_FileLinkIcon"), QStyle::SP_FileLinkIcon},
        {QStringLiteral("SP_MediaSkipBackward"), QStyle::SP_MediaSkipBackward},
        {QStringLiteral("SP_MediaSeekBackward"), QStyle::SP_MediaSeekBackward},
        {QStringLiteral("SP_MediaSeekForward"), QStyle::SP_MediaSeekForward},
        {QStringLiteral("SP_MediaSkipForward"), QStyle::SP_MediaSkipForward},
        {QStringLiteral("SP_DialogSaveButton"), QStyle::SP_DialogSaveButton},
    };
    return map.value(QString::fromLatin1(name), QStyle::SP_FileIcon);
}

} // namespace

LedgerWindow::LedgerWindow(const FrameValues& values, QWidget* parent) : QDialog(parent), values_(values)
{
    setWindowTitle(values.caption);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Toolbar1 = new QToolBar(this);
    layout->addWidget(Toolbar1);
    XAccount1 = new XAccount(this);
    XAccount1->setObjectName(QStringLiteral("XAccount1"));
    layout->addWidget(XAccount1, 1);
    RelatedList = new QListWidget(XAccount1);
    RelatedList->setGeometry(120, 110, 360, 220);
    RelatedList->hide();
    uctlAccountPP1 = new ctlPreviewAndPrint(this);
    uctlAccountPP1->setIsShowMenu(true);
    uctlAccountPP1->hide();
    buildToolbar();
    // The size when not maximised, and where no window manager maximises it.
    resize(1000, 700);

    connect(XAccount1, &XAccount::Click, RelatedList, &QWidget::hide);
    connect(RelatedList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int index = RelatedList->row(item);
        if (index >= 0 && index < relatedCodes_.size())
            openRelatedAccount(relatedCodes_.at(index));
    });
    connect(uctlAccountPP1, &ctlPreviewAndPrint::ReturnClick, this, [this] {
        XAccount1->raise();
        uctlAccountPP1->hide();
    });
    connect(uctlAccountPP1, &ctlPreviewAndPrint::SettingClick, this, [this] {
        mdlPPPublic::ShowPageSetupDialog(values_.setupKey);
        PreviewBook();
    });
    connect(uctlAccountPP1, &ctlPreviewAndPrint::PrintAll, this, &LedgerWindow::PrintAllAccounts);

    // The page's initial settings of a book window: the account and page boxes shown.
    XAccount1->setFacctidVisible(true);
    XAccount1->setPageVisible(true);
    XAccount1->setAccountMonth(1);
}

LedgerWindow::~LedgerWindow() = default;

void LedgerWindow::openRelatedAccount(const QString& code)
{
    UIAccount::OpenDetailLedger(code, periodStart_, periodEnd_);
}

void LedgerWindow::showContraAccounts()
{
    // Month, word and number of the row's voucher stand in columns 0, 2 and 3 of every detail ledger.
    const int row = XAccount1->Row();
    UIAccount::GetContraAccounts(XAccount1->TextArray(row, 0), XAccount1->TextArray(row, 2), XAccount1->TextArray(row, 3),
                                 current_, relatedCodes_, RelatedList);
}

void LedgerWindow::buildToolbar()
{
    for (int i = 0; i < 11; ++i) {
        const QString tip = QString::fromUtf8(kButtons[i].tip);
        QAction* action = Toolbar1->addAction(style()->standardIcon(pixmapOf(kButtons[i].icon)), QString());
        action->setToolTip(tip);
        connect(action, &QAction::triggered, this, [this, i] { ToolbarClick(i + 1); });
        buttons_.push_back(action);
    }
}

void LedgerWindow::captionDetailButtons(QAction* exportAll)
{
    static const char* const captions[][2] = {
        {"关闭", "关闭"},         {"打印", "打印"},         {"设置", "打印设置"},       {"过滤", "过滤"},
        {"对方", "对方科目明细帐"}, {"凭证", "相关凭证"},     {"第一", "第一个科目"},     {"前一", "前一个科目"},
        {"后一", "后一个科目"},     {"最后", "最后一个科目"}, {"导出", "导出当前科目"},   {"全导", "导出过滤范围内所有科目"},
    };
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (int i = 0; i < 12; ++i) {
        QAction* action = i < 11 ? button(i + 1) : exportAll;
        if (!action)
            continue;
        action->setText(QString::fromUtf8(captions[i][0]));
        action->setToolTip(QString::fromUtf8(captions[i][1]));
    }
}

void LedgerWindow::keepButtons(std::initializer_list<int> kept)
{
    for (int i = 1; i <= static_cast<int>(buttons_.size()); ++i)
        if (std::find(kept.begin(), kept.end(), i) == kept.end()) {
            buttons_[i - 1]->setVisible(false);
            buttons_[i - 1]->setEnabled(false);
        }
}

QAction* LedgerWindow::button(int index) const
{
    return index >= 1 && index <= static_cast<int>(buttons_.size()) ? buttons_[index - 1] : nullptr;
}

void LedgerWindow::ToolbarClick(int index)
{
    RelatedList->hide();
    switch (index) {
    case 1: close(); break;
    case 2: PreviewBook(); break;
    case 3: ShowPageSetup(); break;
    case 4: showSelectionDialog(); break;
    case 5: showRelatedAccounts(); break;
    case 6: OpenRowVoucher(); break;
    case 7: GoFirstAccount(); break;
    case 8: GoPreviousAccount(); break;
    case 9: GoNextAccount(); break;
    case 10: GoLastAccount(); break;
    case 11: ExportCurrentAccount(); break;
    case 12: ExportAllAccounts(); break;
    default: break;
    }
}

// ---------------------------------------------------------------- loading

void LedgerWindow::FormLoad()
{
    loaded_ = true;
    mdlPUB::SetStatusText(values_.loadingText, true);
    readFixedData();
    accounts_ = buildAccountList();
    current_ = firstAccount();
    ShowCurrentAccount();
    XAccount1->refresh();
    setWindowState(windowState() | Qt::WindowMaximized);
    mdlPUB::SetStatusReady();
}

void LedgerWindow::FormUnLoad()
{
    rows_.clear();
    current_.clear();
    fullName_.clear();
    yearText_.clear();
    bookName_.clear();
}

void LedgerWindow::resetRows(int columns, int count) { rows_.assign(columns, QStringList(count, QString())); }

void LedgerWindow::ShowCurrentAccount()
{
    const auto mouse = Factory::NewMouse(kHourglass);
    if (!current_.isEmpty()) {
        readAccountRows();
        FillPage();
        releaseAfterLargeRead(RowCount());
        return;
    }
    XAccount1->setFacctid(QString());
    XAccount1->setKmName(QString());
    XAccount1->setAccountYear(QString());
    XAccount1->setAccountName(QString());
    XAccount1->setRowSource(0, 0, {});
    XAccount1->setRows(2);
    for (int c = 0; c < XAccount1->Cols(); ++c)
        XAccount1->setTextArray(1, c, QString());
    rows_.clear();
}

std::vector<int> LedgerWindow::amountColumns() const
{
    std::vector<int> out;
    if (const auto* format = ledgerpage::FindFormat(XAccount1->AccountFormat()))
        for (int c = 0; c < static_cast<int>(format->columns.size()); ++c)
            if (format->columns[c].digits)
                out.push_back(c);
    return out;
}

void LedgerWindow::FillPage()
{
    XAccount1->setFacctid(current_);
    XAccount1->setKmName(fullName_);
    XAccount1->setAccountYear(yearText_);
    XAccount1->setAccountName(bookName_);
    const int count = RowCount();
    XAccount1->setRowSource(0, 0, {});
    XAccount1->setRows(count + 1);
    const std::vector<int> amounts = amountColumns();
    const int columns = static_cast<int>(rows_.size());
    std::vector<bool> amount(columns);
    for (int c = 0; c < columns; ++c)
        amount[c] = std::find(amounts.begin(), amounts.end(), c) != amounts.end();
    // The page reads the row table rather than holding a copy of a large account.
    XAccount1->setRowSource(1, count, [this, amount = std::move(amount)](int row, int col) {
        const int r = row - 1;
        if (col < 0 || col >= static_cast<int>(rows_.size()) || r < 0 || r >= rows_[col].size())
            return QString();
        return amount[col] ? pageAmount(rows_[col][r]) : rows_[col][r];
    });
    if (const std::vector<int> figures = figureTextColumns(); !figures.empty())
        XAccount1->WidenToContents(figures);
}

// ---------------------------------------------------------------- stepping

void LedgerWindow::makeCurrent(const QString& code)
{
    current_ = code;
    ShowCurrentAccount();
    XAccount1->refresh();
}

void LedgerWindow::GoFirstAccount()
{
    if (current_.isEmpty() || accounts_.isEmpty() || accounts_.front() == current_)
        return;
    makeCurrent(accounts_.front());
}

void LedgerWindow::GoPreviousAccount()
{
    if (current_.isEmpty())
        return;
    const int at = static_cast<int>(accounts_.indexOf(current_));
    if (at > 0)
        makeCurrent(accounts_.at(at - 1));
}

void LedgerWindow::GoNextAccount()
{
    if (current_.isEmpty())
        return;
    const int at = static_cast<int>(accounts_.indexOf(current_));
    if (at >= 0 && at + 1 < accounts_.size() && !accounts_.at(at + 1).isEmpty())
        makeCurrent(accounts_.at(at + 1));
}

void LedgerWindow::GoLastAccount()
{
    if (current_.isEmpty())
        return;
    for (int i = static_cast<int>(accounts_.size()) - 1; i >= 0; --i) {
        if (accounts_.at(i).isEmpty())
            continue;
        if (accounts_.at(i) != current_)
            makeCurrent(accounts_.at(i));
        return;
    }
}

// ---------------------------------------------------------------- preview and printing

IPrintObject* LedgerWindow::PreviewObject() const { return preview_ ? &preview_->object() : nullptr; }

bool LedgerWindow::preparePrinter(BookPrinter& printer)
{
    auto setup = std::make_shared<CPageSetup>();
    setup->SetupName = values_.setupKey;
    if (!setup->GetSetupByType()) {
        mdlGlobal::ShowMsgBox(values_.setupWarning, dialogs::vbExclamation, QStringLiteral("Corvane财务软件"));
        return false;
    }
    auto design = std::make_shared<CAccountDesign>();
    if (setup->IsUseSpecialFormat == 1 && !values_.drawnOnly) {
        design->FormatCode = setup->SpecialFormat;
        if (!design->GetDesignByCode()) {
            mdlGlobal::ShowMsgBox(QStringLiteral("账簿格式定义读取失败！请与软件供应商联系..."), dialogs::vbExclamation,
                                  QStringLiteral("Corvane财务软件"));
            return false;
        }
        printer.stationery = std::make_unique<CAPrintSTD>();
        printer.stationery->setAccountDesign(design);
    } else {
        printer.def = std::make_unique<CAPrintDEF>();
    }
    printer.object().setPageSetup(setup);
    return true;
}

void LedgerWindow::setPrinterProperties(BookPrinter& printer)
{
    printer.apply([this](auto& p) {
        p.AccountFormat = values_.printerFormat;
        if constexpr (std::is_same_v<std::decay_t<decltype(p)>, CAPrintDEF>)
            p.AccountBookName = XAccount1->AccountName();
        p.SubjectCode = XAccount1->Facctid();
        p.SubjectName = XAccount1->KmName();
        p.PeriodYear = XAccount1->AccountYear();
    });
    setPrinterExtras(printer);
}

void LedgerWindow::PreviewBook()
{
    if (RowCount() == 0 || basPrinter::CountPrinters(1) == 0)
        return;
    auto printer = std::make_unique<BookPrinter>();
    if (!preparePrinter(*printer))
        return;
    int startPage = 1;
    if (values_.askStartPage) {
        auto& ask = ACCT_Print_StartPageNumber::instance();
        if (ask.AskStartPage(nullptr) != 1)
            return;
        startPage = ask.StartPage;
    }
    setPrinterProperties(*printer);
    printer->apply([startPage](auto& p) {
        if constexpr (std::is_same_v<std::decay_t<decltype(p)>, CAPrintDEF>)
            p.StartPageNumber = startPage;
    });
    callLoader(*printer);
    uctlAccountPP1->setOutput(&printer->object());
    preview_ = std::move(printer);
    uctlAccountPP1->setGeometry(rect());
    uctlAccountPP1->Preview();
    uctlAccountPP1->show();
    uctlAccountPP1->raise();
}

void LedgerWindow::PrintAllAccounts() { printAccounts(accounts_); }

void LedgerWindow::printAccounts(const QStringList& codes)
{
    auto& ask = ACCT_Print_StartPageNumber::instance();
    if (!values_.askStartPage)
        ask.StartPage = 1;
    if (ask.AskStartPage(nullptr) != 1)
        return;
    const auto mouse = Factory::NewMouse(kHourglass);
    if (current_.isEmpty())
        return;
    BookPrinter printer;
    if (!preparePrinter(printer))
        return;
    const QString remembered = current_;
    printer.apply([&](auto& p) {
        if constexpr (std::is_same_v<std::decay_t<decltype(p)>, CAPrintDEF>)
            p.StartPageNumber = ask.StartPage;
    });
    printedAccounts_ = 0;
    nextPageNumber_ = 0;
    preparePrintAll();
    const printing::PrintBatch batch; // one document, not one job per account
    for (const QString& code : codes) {
        if (code.isEmpty())
            break;
        current_ = code;
        ShowCurrentAccount();
        if (onlyEmptyOpeningRow())
            continue;
        setPrinterProperties(printer);
        callLoader(printer);
        printer.object().setScaleQuotiety(1);
        printer.object().setOutput(&printing::SystemPrinter());
        printer.object().PrintB();
        ++printedAccounts_;
    }
    finishPrintAll();
    current_ = remembered;
    ShowCurrentAccount();
    XAccount1->refresh();
    nextPageNumber_ = printer.def ? printer.def->StartPageNumber : 0;
}

void LedgerWindow::ShowPageSetup()
{
    if (basPrinter::CountPrinters(1) > 0)
        mdlPPPublic::ShowPageSetupDialog(values_.setupKey);
}

// ---------------------------------------------------------------- export

void LedgerWindow::appendExportRows(std::vector<QStringList>& out, const QString& code, const QString& fullName,
                                    const std::function<QString(int, int)>& cell, int rowCount) const
{
    const std::vector<ExportColumn> columns = exportColumns();
    const QString account = u'[' + code + u']' + fullName;
    for (int r = 0; r < rowCount; ++r) {
        QStringList values{account};
        for (const ExportColumn& c : columns) {
            if (c.columns.size() == 2) {
                const QString month = cell(r, c.columns[0]);
                values << (month.isEmpty() ? QString()
                                           : yearText_ + QStringLiteral("年") + month + QStringLiteral("月")
                                                 + cell(r, c.columns[1]) + QStringLiteral("日"));
            } else if (c.amount) {
                values << exportAmount(cell(r, c.columns[0]));
            } else {
                values << cell(r, c.columns[0]);
            }
        }
        out.push_back(values);
    }
}

void LedgerWindow::showExport(const std::vector<QStringList>& rows) { showExport(rows, values_.exportName); }

QStringList LedgerWindow::exportValues(const std::vector<ExportColumn>& columns,
                                       const std::function<QString(int)>& cell) const
{
    QStringList values{u'[' + current_ + u']' + fullName_};
    for (const ExportColumn& c : columns) {
        if (c.columns.size() == 2) {
            const QString month = cell(c.columns[0]);
            values << (month.isEmpty() ? QString()
                                       : yearText_ + QStringLiteral("年") + month + QStringLiteral("月")
                                             + cell(c.columns[1]) + QStringLiteral("日"));
        } else if (c.amount) {
            values << exportAmount(cell(c.columns[0]));
        } else {
            values << cell(c.columns[0]);
        }
    }
    return values;
}

void LedgerWindow::showExport(const std::vector<QStringList>& rows, const QString& exportName)
{
    std::vector<reports::TempField> fields{{values_.accountField, false, 255}};
    for (const ExportColumn& c : exportColumns())
        fields.push_back({c.name, c.amount || c.quantity, 50});
    PUB_Data_Export window(this);
    window.mstrFieldList = reports::WriteKvTemp(fields, rows);
    window.mstrDeptName = exportName;
    mAccount::RestoreMousePointer();
    dialogs::ShowModal(window);
}

void LedgerWindow::ExportCurrentAccount()
{
    mAccount::ShowHourglass();
    std::vector<QStringList> rows;
    appendExportRows(
        rows, current_, fullName_, [this](int r, int c) { return XAccount1->TextArray(r + 1, c); },
        XAccount1->Rows() - 1);
    showExport(rows);
}

void LedgerWindow::ExportAllAccounts()
{
    if (current_.isEmpty())
        return;
    mAccount::ShowHourglass();
    const QString remembered = current_;
    std::vector<QStringList> rows;
    preparePrintAll();
    for (const QString& code : std::as_const(accounts_)) {
        if (code.isEmpty())
            break;
        current_ = code;
        readAccountRows();
        appendExportRows(
            rows, code, fullName_, [this](int r, int c) { return rows_[c][r]; }, RowCount());
    }
    finishPrintAll();
    current_ = remembered;
    readAccountRows();
    showExport(rows);
}

void LedgerWindow::OpenRowVoucher()
{
    if (current_.isEmpty())
        return;
    const int row = XAccount1->Row();
    UIAccount::OpenVoucher(XAccount1->TextArray(row, 0), XAccount1->TextArray(row, 2), XAccount1->TextArray(row, 3));
}

// ---------------------------------------------------------------- window life

void LedgerWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    uctlAccountPP1->setGeometry(rect());
}

void LedgerWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (values_.loadOnShow && !loaded_)
        FormLoad();
}

void LedgerWindow::closeEvent(QCloseEvent* event)
{
    if (ownDialog_)
        ownDialog_->deleteLater();
    loaded_ = false;
    FormUnLoad();
    laidOut_ = false;
    QDialog::closeEvent(event);
}

} // namespace books
