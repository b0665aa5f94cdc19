// The customer and supplier split: the window that asks which accounts of the old category keep
// customers and which suppliers; the data work is bookadmin/store/CustomerSupplierSplit.
#include "bookadmin/SYS_AcctBook_wldw_Split.h"

#include "core/FormRegistry.h"
#include "core/CheckedWrite.h"
#include "core/basFile.h"
#include "bookadmin/store/mdlUpgrade.h"
#include "bookadmin/store/mdlUpgradeSteps.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"
#include "platform/vb/vb.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstdlib>

// Opened by name from the book upgrade, which keeps the book and knows no window.
CORVANE_REGISTER_FORM(SYS_AcctBook_wldw_Split)

namespace {

// Holds the one handler that endProgram runs last. It is returned by reference so that
// SetProgramEnd can replace it for the whole process, and until then it ends the process with exit
// code 0.
std::function<void()>& programEnd()
{
    static std::function<void()> end = [] { std::exit(0); };
    return end;
}

} // namespace

// ---- SYS_AcctBook_wldw_Split

SYS_AcctBook_wldw_Split::SYS_AcctBook_wldw_Split(QWidget* parent) : QDialog(parent)
{
    // With no book open the title shows an empty path instead of reading through a null pointer.
    const QString bookPath = mdlDAO::AcctBook() ? mdlDAO::AcctBook()->name() : QString();
    setWindowTitle(QStringLiteral("账套升级(当前打开账套：") + bookPath + QLatin1Char(')'));
    // Has to come before infoText and FillGrid, which both use it. Upgrade later hands the same
    // value to RefusalAsShown, so it must stay the category the user actually saw.
    oldCategory_ = CustomerSupplierSplit::OldCategory();
    buildWindow();
    lblInfo_->setText(infoText());
    FillGrid(oldCategory_);
}

SYS_AcctBook_wldw_Split::~SYS_AcctBook_wldw_Split() = default;

// The sentence is built from oldCategory_ at the time of the call, so the label has to be set
// again whenever that field changes, as refillKeepingChoices does.
QString SYS_AcctBook_wldw_Split::infoText() const
{
    const QString c = oldCategory_;
    return QStringLiteral("在此次升级过程中，原核算项目类【") + c + QStringLiteral("】被分拆成【客户】与【供应商】。"
                                                                            "如果账套中有进行【") +
           c + QStringLiteral("】核算的会计科目，请先指定该科目的核算项目是【客户】还是【供应商】；"
                              "如果没有，直接点击升级即可。");
}

QString SYS_AcctBook_wldw_Split::showText() const
{
    return lblShow_->text();
}

void SYS_AcctBook_wldw_Split::buildWindow()
{
    auto* layout = new QVBoxLayout(this);
    lblInfo_ = new QLabel(this);
    lblInfo_->setWordWrap(true);
    layout->addWidget(lblInfo_);

    grid_ = new QTableWidget(0, 3, this);
    grid_->setHorizontalHeaderLabels({QStringLiteral("科目代码"), QStringLiteral("科目名称"), QStringLiteral("核算项目")});
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the rows' options and the buttons instead of walking the cells.
    grid_->setTabKeyNavigation(false);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont font(QStringLiteral("宋体"), 11);
    font.setBold(false);
    grid_->setFont(font);
    // Integer division turns the widths into pixels: 1500 / 15 is 100 and 4150 / 15 is 276, the
    // fraction being dropped.
    grid_->setColumnWidth(0, 1500 / 15);
    grid_->setColumnWidth(1, 4150 / 15);
    grid_->setColumnWidth(2, 150);
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) { ClickRow(row); });
    layout->addWidget(grid_, 1);

    lblShow_ = new QLabel(this);
    layout->addWidget(lblShow_);
    lblRemark_ = new QLabel(
        QStringLiteral("提示：如果升级后发现某些科目分拆时选择错误，可以通过“账套恢复”功能将自动备份的账套文件"
                       "(文件名中含有“分拆往来单位”的字样)重新恢复为工作主账套。"),
        this);
    lblRemark_->setWordWrap(true);
    layout->addWidget(lblRemark_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    command1_ = new QPushButton(QStringLiteral("升级"), this);
    command2_ = new QPushButton(QStringLiteral("不升级"), this);
    buttons->addWidget(command1_);
    buttons->addWidget(command2_);
    layout->addLayout(buttons);
    connect(command1_, &QPushButton::clicked, this, [this] { Upgrade(); });
    connect(command2_, &QPushButton::clicked, this, [this] { Decline(); });
    ui::NoDefaultButtons(this);
    command1_->setFocus();
    resize(620, 420);
}

// Reloads the accounts and rebuilds the grid from them. Grid row i, options_[i] and
// split_.accounts()[i] describe the same account, and the other methods index all three with one
// row number, so they must be rebuilt together and never sorted or shortened singly.
void SYS_AcctBook_wldw_Split::FillGrid(const QString& category)
{
    split_.FillGrid(category);
    // Dropping the rows first removes the old choice frames. options_ holds plain pointers to
    // their buttons, so it is emptied at the same time.
    grid_->setRowCount(0);
    options_.clear();
    const auto& rows = split_.accounts();
    grid_->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        grid_->setItem(i, 0, new QTableWidgetItem(rows[static_cast<size_t>(i)].code));
        grid_->setItem(i, 1, new QTableWidgetItem(rows[static_cast<size_t>(i)].fullName));
        // The cell needs an item even though the frame covers it: ChooseCategory writes the choice
        // through item(row, 2), which would be null otherwise.
        grid_->setItem(i, 2, new QTableWidgetItem(QString()));
        auto* frame = new QWidget(grid_);
        frame->setAutoFillBackground(true); // lies over the cell's text, as the choice frame did
        auto* h = new QHBoxLayout(frame);
        h->setContentsMargins(2, 0, 2, 0);
        auto* customer = new QRadioButton(CustomerSupplierSplit::kCustomer, frame);
        auto* provider = new QRadioButton(CustomerSupplierSplit::kSupplier, frame);
        h->addWidget(customer);
        h->addWidget(provider);
        // The handler keeps the row number, not the account, so it depends on the rows being
        // rebuilt as a whole.
        connect(customer, &QRadioButton::clicked, this, [this, i] { ChooseCategory(i, CustomerSupplierSplit::kCustomer); });
        connect(provider, &QRadioButton::clicked, this, [this, i] { ChooseCategory(i, CustomerSupplierSplit::kSupplier); });
        grid_->setCellWidget(i, 2, frame);
        options_.emplace_back(customer, provider);
        // ChooseCategory checks one and clears the other; as a group of their own Tab would reach only
        // the first of the two.
        for (QRadioButton* option : {customer, provider}) {
            option->setAutoExclusive(false);
            // Lets eventFilter notice when an option takes the focus.
            option->installEventFilter(this);
        }
    }
    if (!rows.empty())
        grid_->setCurrentCell(0, 0);
    chainTheKeyboard();
}

// Tab goes from the grid through every row's options to the buttons; the options the view does not
// show come into view as they take the focus.
void SYS_AcctBook_wldw_Split::chainTheKeyboard()
{
    // Each setTabOrder call links one widget to the one before it. With two accounts the chain is
    // grid, customer 0, supplier 0, customer 1, supplier 1, 升级, 不升级. With no accounts the grid
    // leads straight to 升级.
    QWidget* previous = grid_;
    for (const auto& [customer, provider] : options_) {
        for (QWidget* option : {static_cast<QWidget*>(customer), static_cast<QWidget*>(provider)}) {
            setTabOrder(previous, option);
            previous = option;
        }
    }
    setTabOrder(previous, command1_);
    setTabOrder(command1_, command2_);
}

// When an option takes the focus, its row is found by comparing pointers in options_, made current
// and scrolled into view. The event is then passed on, so the button still handles its own focus.
bool SYS_AcctBook_wldw_Split::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        for (int row = 0; row < static_cast<int>(options_.size()); ++row) {
            const auto& [customer, provider] = options_[static_cast<size_t>(row)];
            if (watched == customer || watched == provider) {
                grid_->setCurrentCell(row, 2);
                grid_->scrollTo(grid_->model()->index(row, 2));
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Records the choice in split_, which is what Upgrade checks and applies, then brings the cell
// text, both options and the message line into agreement with it.
void SYS_AcctBook_wldw_Split::ChooseCategory(int row, const QString& category)
{
    auto& rows = split_.accounts();
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return;
    rows[static_cast<size_t>(row)].category = category;
    grid_->item(row, 2)->setText(category);
    const auto& [customer, provider] = options_[static_cast<size_t>(row)];
    // Both options are set explicitly because they do not exclude each other. A second click on
    // the chosen option would by itself uncheck it; this checks it again.
    customer->setChecked(category == CustomerSupplierSplit::kCustomer);
    provider->setChecked(category == CustomerSupplierSplit::kSupplier);
    ClickRow(row);
}

// Changes no choice, it just reports the one stored for the row. Before a choice is made the text
// may end right after the colon.
void SYS_AcctBook_wldw_Split::ClickRow(int row)
{
    const auto& rows = split_.accounts();
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return;
    const auto& a = rows[static_cast<size_t>(row)];
    lblShow_->setText(QStringLiteral("科目【") + a.code + QStringLiteral("】的辅助核算项目选定为：") + a.category);
}

// Runs the split in a fixed order: all choices made, the user's consent, the backup, then the
// checked write. False means that nothing was reported as done; the window stays open after a
// missing choice, a "no" or an ordinary refusal, while a failed backup or an exception ends the
// program.
bool SYS_AcctBook_wldw_Split::Upgrade()
{
    const QString title = dialogs::defaultTitle();
    // Stops at the first account without a choice. An empty list passes, which is the case of a
    // book with no account on the old category.
    for (const auto& a : split_.accounts()) {
        if (a.category.isEmpty()) {
            mdlGlobal::ShowMsgBox(CustomerSupplierSplit::UnchosenRefusal(a), dialogs::vbExclamation, title);
            return false;
        }
    }
    if (dialogs::MsgBox(QStringLiteral("真的要进行升级吗？"),
                        dialogs::vbYesNo | dialogs::vbExclamation | dialogs::vbDefaultButton2, title) != dialogs::vbYes)
        return false;

    // Kept in an optional so that the wait cursor can be taken away before a message box opens,
    // not just at the end of the method.
    std::optional<app::Hourglass> hourglass(std::in_place);
    const QString year = mdlGlobal::GetPeriodText(1).left(4);
    // The path is taken while the book is still open, since the backup and the reopening below
    // both need it.
    const QString bookPath = mdlDAO::AcctBook()->name();
    mdlDAO::CloseAccountBookKeepingLock();
    const int backup = basFile::BackupBook(bookPath, year, QStringLiteral("分拆往来单位"), 0);
    // The book is reopened before the backup result is looked at, so the failure branch and the
    // write both find it open.
    mdlDAO::OpenAccountBook(bookPath);
    if (backup != 0) {
        hourglass.reset();
        mdlGlobal::ShowMsgBox(QStringLiteral("对欲升级的账套备份失败，暂时不能升级！"), dialogs::vbCritical, title);
        endProgram();
        return false;
    }

    QString refusal;
    // The first callback gives the reason to refuse, the second does the split. An empty result
    // means that the split was applied.
    try {
        // another operator may have changed the accounts, or made the split, while the question waited
        refusal = mdlDAO::runCheckedWrite([this] { return split_.RefusalAsShown(oldCategory_); }, [this] { split_.Apply(); });
    } catch (const std::exception& e) {
        hourglass.reset();
        mdlGlobal::ShowMsgBox(mdlGlobal::ReportError(e).description, dialogs::vbCritical, title);
        endProgram();
        return false;
    }
    hourglass.reset();
    if (!refusal.isEmpty()) {
        mdlGlobal::ShowRefusal(refusal);
        // Somebody else has already made the split, so the goal is reached: the window closes and
        // reports success.
        if (refusal == CustomerSupplierSplit::kAlreadySplit) {
            accept();
            return true;
        }
        // Any other refusal means that the list shown is out of date. It is loaded again and the
        // window stays open for another try.
        refillKeepingChoices();
        return false;
    }
    accept();
    return true;
}

// The accounts as stored now, each keeping the choice made for it.
void SYS_AcctBook_wldw_Split::refillKeepingChoices()
{
    // Has to be a copy, because FillGrid refills the very list that accounts() refers to. Choices
    // are matched by account code: if A and B were chosen and the book now holds B and C, B keeps
    // its choice, A's is dropped and C waits for one.
    const std::vector<CustomerSupplierSplit::Account> chosen = split_.accounts();
    oldCategory_ = CustomerSupplierSplit::OldCategory();
    lblInfo_->setText(infoText());
    FillGrid(oldCategory_);
    for (int i = 0; i < static_cast<int>(split_.accounts().size()); ++i)
        for (const auto& a : chosen)
            if (a.code == split_.accounts()[static_cast<size_t>(i)].code && !a.category.isEmpty())
                ChooseCategory(i, a.category);
}

void SYS_AcctBook_wldw_Split::Decline()
{
    endProgram();
}

// Closes the book before the workspace, then the dialog, and calls the handler last because the
// default one does not return. A replaced handler does return, which is why Upgrade still has a
// return after this call.
void SYS_AcctBook_wldw_Split::endProgram()
{
    mdlDAO::CloseAccountBook();
    mdlDAO::CloseWorkspace();
    reject();
    programEnd()();
}

// An empty function puts the default back, so endProgram never calls an empty handler.
void SYS_AcctBook_wldw_Split::SetProgramEnd(std::function<void()> end)
{
    programEnd() = end ? std::move(end) : std::function<void()>([] { std::exit(0); });
}
