// The rights window. Ticking 录入, 修改, 删除, 审核 or 打印 also ticks 查看, and unticking 查看 unticks
// those five, also while a stored row is loaded in column order: a row that grants one of the five
// without 查看 is shown with all six unticked.
#include "users/SYS_User_Right.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"
#include "core/Factory.h"
#include "users/store/FactoryBll.h"
#include "core/FormRegistry.h"
#include "core/LoadedRecord.h"
#include "users/store/Permission.h"
#include "users/store/UserBLL.h"
#include "users/UserUI.h"
#include "core/mdlGlobal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

// Edits one user's rights as a text of 37 flags, one for each check box. The constructor builds
// the boxes from kPages and kCaptions. Choosing a user runs UserSelected, which loads the flags
// and keeps them with the user's code in loadedRights_ and loadedPID_. Ticks change nothing but
// the boxes until Grant has checked the operator and the code again and hands Permission::Save
// both the loaded and the displayed flags. Each setChecked can run rightToggled, so loading
// depends on the column order.
CORVANE_REGISTER_FORM(SYS_User_Right)

namespace {

// first and last are both included, and columns times rows must be at least last - first + 1. The
// first page puts 8 boxes into 3 by 3 places.
struct PageLayout {
    const char16_t* group;
    int first;
    int last;
    int columns;
    int rows;
};

// The ranges join without gap or overlap, so columns 0 to 36 each get one box. A column left out
// would stay a null pointer in chkRights_, which showRights and setAll call through.
constexpr PageLayout kPages[SYS_User_Right::kPageCount] = {
    {u"凭证", 0, 7, 3, 3},      {u"账簿", 8, 9, 1, 2},    {u"报表", 10, 10, 1, 1},
    {u"结账", 11, 13, 1, 3},    {u"工资", 14, 17, 2, 2},  {u"固定资产", 18, 21, 2, 2},
    {u"维护", 22, 27, 2, 3},    {u"进销存", 28, 34, 2, 4}, {u"往来", 35, 36, 1, 2},
};

// Indexed by column, the same number that names the database fields x0 to x36. Moving a caption
// puts it on another stored right.
constexpr const char16_t* kCaptions[SYS_User_Right::kRightCount] = {
    u"录入", u"修改", u"删除", u"审核", u"打印", u"查看", u"过账", u"汇总",
    u"总账", u"明细账",
    u"报表",
    u"期末调汇", u"自动转账", u"期末结账",
    u"核算办法", u"数据变动", u"报表输出", u"费用分配",
    u"变动资料录入", u"变动资料查询", u"计提折旧", u"报表输出",
    u"会计科目", u"货币", u"核算项目", u"账套选项", u"会计期间", u"操作日志",
    u"基础设置", u"采购管理", u"销售管理", u"库存管理", u"报表输出", u"进销存过账", u"进销存反过账",
    u"基础设置", u"业务查询",
};

constexpr int kView = Permission::kViewRight;
constexpr int kLastEntry = Permission::kLastEntryRight;

// A page re-arranges its boxes whenever it gets a new size.
class RightsPage : public QWidget {
public:
    RightsPage(SYS_User_Right* window, int page) : window_(window), page_(page) {}

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // ArrangePage looks the page up in pages_, so the page must have been added there before
        // its first resize event arrives.
        window_->ArrangePage(page_);
    }

private:
    SYS_User_Right* window_;
    int page_;
};

} // namespace

SYS_User_Right::SYS_User_Right(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SYS_User_Right"));
    setWindowTitle(QStringLiteral("用户权限分配"));

    auto* label = new QLabel(QStringLiteral("用户名(&U):"), this);
    cboUserName_ = new QComboBox(this);
    cboUserName_->setObjectName(QStringLiteral("cboUserName"));
    cboUserName_->setMinimumWidth(160);
    label->setBuddy(cboUserName_);
    lstGroups_ = new QListWidget(this);
    lstGroups_->setObjectName(QStringLiteral("lstGroups"));
    lstGroups_->setFixedWidth(110);
    fraRights_ = new QGroupBox(QStringLiteral("权限"), this);
    fraRights_->setObjectName(QStringLiteral("fraRights"));
    pages_ = new QStackedWidget(fraRights_);
    auto* frameLayout = new QVBoxLayout(fraRights_);
    frameLayout->addWidget(pages_);

    // List row, stack index and kPages index are the same number here, and GroupSelected passes
    // the row straight on as the page.
    for (int page = 0; page < kPageCount; ++page) {
        const PageLayout& layout = kPages[page];
        lstGroups_->addItem(QString::fromUtf16(layout.group));
        auto* widget = new RightsPage(this, page);
        for (int column = layout.first; column <= layout.last; ++column) {
            auto* box = new QCheckBox(QString::fromUtf16(kCaptions[column]), widget);
            box->setObjectName(QStringLiteral("x%1").arg(column));
            box->adjustSize();
            chkRights_[static_cast<std::size_t>(column)] = box;
            connect(box, &QCheckBox::toggled, this, [this, column](bool ticked) { rightToggled(column, ticked); });
        }
        pages_->addWidget(widget);
    }

    cmdGrant_ = new QPushButton(QStringLiteral("授权"), this);
    cmdGrant_->setObjectName(QStringLiteral("cmdGrant"));
    cmdSelectAll_ = new QPushButton(QStringLiteral("全部选定"), this);
    cmdSelectAll_->setObjectName(QStringLiteral("cmdSelectAll"));
    cmdClearAll_ = new QPushButton(QStringLiteral("全部清除"), this);
    cmdClearAll_->setObjectName(QStringLiteral("cmdClearAll"));
    cmdClose_ = new QPushButton(QStringLiteral("关闭"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));

    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(cboUserName_);
    top->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(lstGroups_);
    middle->addWidget(fraRights_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (auto* button : {cmdGrant_, cmdSelectAll_, cmdClearAll_, cmdClose_})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    resize(520, 320);

    connect(cboUserName_, &QComboBox::currentIndexChanged, this, [this] { UserSelected(); });
    connect(lstGroups_, &QListWidget::currentRowChanged, this, [this](int row) { GroupSelected(row); });
    connect(cmdSelectAll_, &QPushButton::clicked, this, [this] { SelectAll(); });
    connect(cmdClearAll_, &QPushButton::clicked, this, [this] { ClearAll(); });
    connect(cmdGrant_, &QPushButton::clicked, this, [this] { Grant(); });
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::reject);
    // Enter on a box or in a list would otherwise grant the rights on display.
    ui::NoDefaultButtons(this);

    operatorName_ = mdlGlobal::gstrUserName;
    try {
        bll_ = FactoryBll::NewUserBLL();
        // Filling an empty combo selects its first entry and emits currentIndexChanged. The
        // blocker keeps that from loading a user who is replaced at once by the operator; the
        // explicit UserSelected below then loads once. An operator missing from the list gives
        // index -1, and no rights are loaded.
        const QSignalBlocker blocker(cboUserName_);
        UserUI::FillUserCombo(bll_.get(), *cboUserName_);
        cboUserName_->setCurrentIndex(cboUserName_->findText(operatorName_));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    UserSelected();
    // Emits currentRowChanged, so it must follow the connection to GroupSelected, which shows and
    // arranges the first page.
    lstGroups_->setCurrentRow(0);
}

// Defined here because the header only forward declares UserBLL, and the unique_ptr needs the full
// type to delete it.
SYS_User_Right::~SYS_User_Right() = default;

void SYS_User_Right::UserSelected()
{
    if (cboUserName_->currentIndex() < 0 || !bll_)
        return;
    try {
        const QString name = cboUserName_->currentText();
        ValidationErrors errors;
        const QString userPID = bll_->GetUserPID(name, errors);
        if (errors.Count() > 0) {
            errors.Show();
            return;
        }
        // Kept so that Grant can tell whether the name still belongs to the account whose rights
        // are on display.
        loadedPID_ = userPID;
        loadedRights_ = Permission::GetAll(name, userPID, kRightCount);
        showRights(loadedRights_);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void SYS_User_Right::showRights(const QString& rights)
{
    // Needs a text of at least 37 flags. The order matters: a stored 录入 ticks 查看 on its way, and
    // column 5 then sets 查看 to its own stored value, which corrects a tick that was not stored.
    for (int column = 0; column < kRightCount; ++column)
        RightBox(column)->setChecked(rights.at(column) == u'1');
}

void SYS_User_Right::GroupSelected(int page)
{
    if (page < 0 || page >= kPageCount)
        return;
    pages_->setCurrentIndex(page);
    ArrangePage(page);
}

int SYS_User_Right::VisiblePage() const { return pages_->currentIndex(); }

void SYS_User_Right::ArrangePage(int page)
{
    const PageLayout& layout = kPages[page];
    const QWidget* widget = pages_->widget(page);
    const QCheckBox* firstBox = RightBox(layout.first);
    const int w = firstBox->width();
    const int h = firstBox->height();
    // The free width is shared among the gaps between the boxes and at both edges. With a page 360
    // wide and 3 boxes of 60, gapX is (360 - 180) / 4 = 45. Column 5 of the first page has i = 1
    // and j = 2, so its x is 45 * 3 + 60 * 2 = 255, which leaves 45 on the right.
    const int gapX = (widget->width() - layout.columns * w) / (layout.columns + 1);
    const int gapY = (widget->height() - layout.rows * h) / (layout.rows + 1);
    for (int column = layout.first; column <= layout.last; ++column) {
        const int index = column - layout.first;
        const int i = index / layout.columns;
        const int j = index % layout.columns;
        RightBox(column)->move(gapX * (j + 1) + w * j, gapY * (i + 1) + h * i);
    }
}

void SYS_User_Right::rightToggled(int column, bool ticked)
{
    // The setChecked calls come back into this method, but the chain ends there: ticking 查看 and
    // unticking an entry right match neither branch, and a box already in the wanted state emits
    // nothing. Unticking an entry right leaves 查看 ticked.
    if (ticked && column <= kLastEntry)
        RightBox(kView)->setChecked(true);
    else if (!ticked && column == kView) {
        for (int entry = 0; entry <= kLastEntry; ++entry)
            RightBox(entry)->setChecked(false);
    }
}

void SYS_User_Right::setAll(bool ticked)
{
    // Reaches the boxes of all nine pages, not just the visible one, and stores nothing until
    // Grant.
    for (QCheckBox* box : chkRights_)
        box->setChecked(ticked);
}

void SYS_User_Right::SelectAll() { setAll(true); }
void SYS_User_Right::ClearAll() { setAll(false); }

QString SYS_User_Right::RightsText() const
{
    QString text;
    for (const QCheckBox* box : chkRights_)
        text += box->isChecked() ? u'1' : u'0';
    return text;
}

void SYS_User_Right::Grant()
{
    if (cboUserName_->currentIndex() < 0)
        return; // no user: nothing to grant, and no row for an empty name
    const auto hourglass = Factory::NewMouse(vbHourglass);
    try {
        // A new UserBLL answers both questions at the moment of the click, so a role or code
        // changed since the window opened counts.
        const auto bll = FactoryBll::NewUserBLL();
        ValidationErrors errors;
        if (!bll->IsAdmin(operatorName_, errors)) {
            errors.Show();
            return;
        }
        const QString name = cboUserName_->currentText();
        const QString userPID = bll->GetUserPID(name, errors);
        if (errors.Count() > 0) {
            errors.Show();
            return;
        }
        if (userPID != loadedPID_) { // the user was deleted and added again since his rights were shown
            dialogs::MsgBox(loadedrecord::kChangedRecordMessage, dialogs::vbExclamation, QStringLiteral("提示"));
            // The ticks on display were made for the old account, so they are dropped for the new
            // one's stored rights, and the operator has to press 授权 again.
            UserSelected();
            return;
        }
        mdlGlobal::WriteLog(QStringLiteral("用户授权，开始"));
        // The start entry is already in the log, so a save that raises leaves a start without a
        // success. The returned flags become the base for the next save.
        loadedRights_ = Permission::Save(name, userPID, loadedRights_, RightsText());
        // The saved flags can differ from the ticks, because Save merges in what was stored
        // meanwhile.
        showRights(loadedRights_);
        mdlGlobal::WriteLog(QStringLiteral("用户授权，成功"));
        dialogs::MsgBox(QStringLiteral("授权成功！"), dialogs::vbInformation, QStringLiteral("Corvane财务软件"));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}
