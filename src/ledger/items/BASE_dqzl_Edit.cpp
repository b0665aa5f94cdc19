// The region editor. A save that the services refuse leaves the editor open with the entries, and
// says why: nothing was written.
#include "ledger/items/BASE_dqzl_Edit.h"

#include "ledger/items/BASE_dqzl.h"
#include "ledger/items/BASE_dqzl_Edit_csy.h"
#include "ledger/items/ItemBoxes.h"
#include "ledger/store/RegionServices.h"
#include "ledger/store/ChartSql.h"
#include "core/LoadedRecord.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/ShownRecord.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {
// QLineEdit counts UTF-16 units, so a common Chinese character takes one of the 255.
constexpr int kRegionNameLength = 255;
}

// Form_Load comes last because it fills the widgets created here and depends on G_IsModify and
// regions_. The editor stays tied to the region window: it takes the region to modify from that
// tree's current node and puts a stored result back into the tree.
BASE_dqzl_Edit::BASE_dqzl_Edit(BASE_dqzl* regions, bool modify) : QDialog(regions), regions_(regions)
{
    shown_ = new ui::ShownRecord(this);
    G_IsModify = modify;
    setObjectName(QStringLiteral("BASE_dqzl_Edit"));
    txtDqmc_ = new QLineEdit(this);
    txtDqmc_->setObjectName(QStringLiteral("TxtDqmc"));
    txtDqmc_->setMaxLength(kRegionNameLength);
    itemboxes::RefuseCharacters(txtDqmc_, QStringLiteral("-'[]|"));
    labCsy_ = new QLineEdit(this);
    labCsy_->setObjectName(QStringLiteral("LabCsy"));
    labCsy_->setReadOnly(true);
    // A read-only field still takes the focus and receives keys; the filter uses this to let
    // Backspace or Delete clear the parent.
    labCsy_->installEventFilter(this);
    auto* cmdCsy = itemboxes::NamedButton(QStringLiteral("..."), QStringLiteral("CmdCsy"), this);
    cmdCsy->setFixedWidth(32);
    cmdAdd_ = itemboxes::NamedButton({}, QStringLiteral("CmdAdd"), this);
    cmdClose_ = itemboxes::NamedButton({}, QStringLiteral("CmdClose"), this);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("地区名称："), this), 0, 0);
    grid->addWidget(txtDqmc_, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("从属于："), this), 1, 0);
    grid->addWidget(labCsy_, 1, 1);
    grid->addWidget(cmdCsy, 1, 2);
    grid->setColumnMinimumWidth(1, 220);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAdd_);
    buttons->addWidget(cmdClose_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    itemboxes::BindNameToSave(txtDqmc_, cmdAdd_, [this] { CmdAdd_Click(); });
    connect(cmdCsy, &QPushButton::clicked, this, [this] { CmdCsy_Click(); });
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::reject);

    mdlGlobal::FixSystemFonts(this);
    Form_Load();
}

void BASE_dqzl_Edit::Form_Load()
{
    m_CsyId = 0;
    QTreeWidgetItem* node = regions_ ? regions_->tvwDq()->currentItem() : nullptr;
    if (G_IsModify && node) {
        regionId_ = BASE_dqzl::regionIdOf(node);
        // The digest is taken before the fields are read. If another user changes the row between
        // the two reads, the digest is the older one and the save can notice the change.
        loaded_ = RegionServices::RegionDigest(regionId_);
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT DqMc, Csy, CsyId FROM DiQu WHERE DqId = ") + QString::number(regionId_));
        if (!rs->eof()) {
            txtDqmc_->setText(chart::text(rs->field(0)));
            labCsy_->setText(chart::text(rs->field(1)));
            m_CsyId = vb::CLng(vb::Nz(rs->field(2), 0));
        }
        rs->close();
    }
    if (G_IsModify) {
        setWindowTitle(QStringLiteral("地区资料修改"));
        cmdAdd_->setText(QStringLiteral("确定"));
        cmdClose_->setText(QStringLiteral("取消"));
    } else {
        setWindowTitle(QStringLiteral("地区资料增加"));
        cmdAdd_->setText(QStringLiteral("增加"));
        cmdClose_->setText(QStringLiteral("关闭"));
    }
    // A name of spaces alone counts as empty here, as it does in CmdAdd_Click.
    cmdAdd_->setEnabled(!vb::RTrim(txtDqmc_->text()).isEmpty());
    oldName_ = vb::RTrim(txtDqmc_->text());
}

// The id and the shown name are both passed to the save, so they must change together. Id 0 with
// no name makes a top region.
void BASE_dqzl_Edit::SetParent(int id, const QString& name)
{
    m_CsyId = id;
    labCsy_->setText(name);
}

void BASE_dqzl_Edit::showInputError(const QString& message)
{
    dialogs::MsgBox(message, dialogs::vbCritical, chart::kTitle);
    txtDqmc_->setFocus();
}

void BASE_dqzl_Edit::CmdAdd_Click()
{
    const QString name = vb::RTrim(txtDqmc_->text());
    if (name.isEmpty())
        return showInputError(QStringLiteral("请输入地区名称！"));
    // Catches only the direct case, such as region 5 under 5. A longer loop, 5 under 8 while 8 is
    // under 5, comes back from the save as kParentBelow.
    if (G_IsModify && regionId_ != 0 && m_CsyId == regionId_)
        return showInputError(QStringLiteral("地区不能从属于自己！"));
    // A copy, because the node added below takes its key from the id as the call leaves it, while
    // regionId_ stays 0 for the next new region.
    int id = regionId_;
    int result = 0;
    try {
        result = RegionServices::ModifyDiQu(id, name, labCsy_->text(), m_CsyId, G_IsModify, loaded_);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    if (result == RegionServices::kNameTaken) {
        showInputError(QStringLiteral("地区名称已经存在，请重新输入！"));
        txtDqmc_->selectAll();
        return;
    }
    if (result == RegionServices::kChanged) {
        dialogs::MsgBox(loadedrecord::kChangedRecordMessage, dialogs::vbExclamation, chart::kTitle);
        return;
    }
    if (result == RegionServices::kParentGone) {
        mdlGlobal::ShowRefusal(QStringLiteral("上级地区【%1】已被其他用户删除，请重新选择！").arg(labCsy_->text()));
        return;
    }
    if (G_IsModify && result == RegionServices::kParentBelow)
        return showInputError(QStringLiteral("地区不能从属于自己的下级地区，请重新选择！"));
    // Whatever result gets this far is treated as stored, so a new refusal code needs its own
    // branch above. A modified region may have moved to another parent, hence the full reload.
    if (G_IsModify) {
        if (regions_)
            regions_->ReloadTree();
        accept();
        return;
    }
    // An add inserts just its own node and keeps the editor open for the next region. The parent
    // is reset too, so the next one starts as a top region unless a parent is picked again.
    if (regions_)
        BASE_dqzl::addRegionNode(regions_->tvwDq(), id, name, m_CsyId);
    txtDqmc_->clear();
    labCsy_->clear();
    m_CsyId = 0;
    cmdAdd_->setEnabled(false);
    txtDqmc_->setFocus();
}

void BASE_dqzl_Edit::CmdCsy_Click()
{
    mdlGlobal::gstrPickCaller = BASE_dqzl_Edit_csy::kRegionEditor;
    try {
        BASE_dqzl_Edit_csy picker(this);
        // Closing the picker without a choice, or with id 0, keeps the parent already set;
        // clearing it is left to the keys handled in eventFilter.
        if (dialogs::ShowModal(picker) == QDialog::Accepted && picker.ChosenId() != 0)
            SetParent(picker.ChosenId(), picker.ChosenName());
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

bool BASE_dqzl_Edit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == labCsy_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
            SetParent(0, {});
            // Returning true keeps the key from the line edit; other keys go on to the default
            // handling.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Qt also sends Escape and the window's close box through here, so they meet the same check as
// CmdClose. The save offered on leaving is the button's own, with its messages, and whether it
// worked is read from shown_. A successful modification ends in accept() and does not pass this
// way.
void BASE_dqzl_Edit::reject()
{
    const auto save = [this] {
        CmdAdd_Click();
        return shown_->stored();
    };
    if (shown_->mayLeave(save))
        QDialog::reject();
}
