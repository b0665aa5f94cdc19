// The subtree copy dialog.
#include "ledger/setup/BASE_kjkm_Copy.h"

#include "ledger/store/AccountCopy.h"
#include "ledger/setup/BASE_kjkm.h"
#include "ledger/store/ChartSql.h"
#include "platform/dialogs/Dialogs.h"
#include "core/CMouse.h"
#include "core/Factory.h"
#include "core/mdlGlobal.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Lets the user name a source code, a target code and a level count, checks them and has the
// subtree copied under the new code. The constructor builds the controls, keeps the level box and
// its arrows in step, and fills the source from the chart's selected node. Confirm then works from
// the box texts alone, in a fixed order: equal codes, the form of each code, the length limit, the
// copy itself. A success is passed to the chart window through bCopySuccess before the dialog
// closes; after a refusal or failure the dialog stays open for another try.
constexpr int kCodeLength = 20;
}

BASE_kjkm_Copy::BASE_kjkm_Copy(BASE_kjkm* chart) : QDialog(chart), chart_(chart)
{
    setObjectName(QStringLiteral("BASE_kjkm_Copy"));
    setWindowTitle(QStringLiteral("科目复制"));
    TxtYkmdm_ = new QLineEdit(this);
    TxtYkmdm_->setObjectName(QStringLiteral("TxtYkmdm"));
    TxtMdkmdm_ = new QLineEdit(this);
    TxtMdkmdm_->setObjectName(QStringLiteral("TxtMdkmdm"));
    for (QLineEdit* box : {TxtYkmdm_, TxtMdkmdm_}) {
        box->setMaxLength(kCodeLength);
        box->setAttribute(Qt::WA_InputMethodEnabled, false);
    }
    TxtFzzdjs_ = new QLineEdit(QStringLiteral("6"), this);
    TxtFzzdjs_->setObjectName(QStringLiteral("TxtFzzdjs"));
    // Up to two digits, or none, may be typed, so the box can hold values such as 0 or 12 that the
    // arrows cannot reach.
    TxtFzzdjs_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), TxtFzzdjs_));
    UpDown1_ = new QSpinBox(this);
    UpDown1_->setObjectName(QStringLiteral("UpDown1"));
    UpDown1_->setRange(1, 6);
    UpDown1_->setValue(6);
    UpDown1_->setFixedWidth(18);
    cmdConfirm_ = new QPushButton(QStringLiteral("确定"), this);
    cmdConfirm_->setObjectName(QStringLiteral("cmdConfirm"));
    cmdClose_ = new QPushButton(QStringLiteral("取消"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    // With autoDefault on, Enter in a line box would also click a button of the dialog. Enter in
    // the target box would then confirm once through returnPressed and again through the button.
    cmdConfirm_->setAutoDefault(false);
    cmdClose_->setAutoDefault(false);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("源科目代码："), this), 0, 0);
    fields->addWidget(TxtYkmdm_, 0, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("目的科目代码："), this), 1, 0);
    fields->addWidget(TxtMdkmdm_, 1, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("复制最大级数："), this), 2, 0);
    fields->addWidget(TxtFzzdjs_, 2, 1);
    fields->addWidget(UpDown1_, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdConfirm_);
    buttons->addWidget(cmdClose_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(TxtYkmdm_, &QLineEdit::textChanged, this, [this] { updateConfirmEnabled(); });
    connect(TxtMdkmdm_, &QLineEdit::textChanged, this, [this] { updateConfirmEnabled(); });
    connect(TxtMdkmdm_, &QLineEdit::returnPressed, this, [this] {
        if (cmdConfirm_->isEnabled())
            Confirm();
    });
    // The arrows step the level count within 1 and 6; the box itself may be typed into.
    connect(UpDown1_, &QSpinBox::valueChanged, this, [this](int value) { TxtFzzdjs_->setText(QString::number(value)); });
    // A typed count is where the arrows step from next.
    connect(TxtFzzdjs_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // A count outside the arrows' range leaves them where they were: after typing 9 with the
        // arrows at 6, the down arrow writes 5.
        const int levels = int(vb::Val(text));
        if (levels < UpDown1_->minimum() || levels > UpDown1_->maximum())
            return;
        // Without the blocker valueChanged would write the number back into the box being typed
        // in, so "04" would turn into "4" under the cursor.
        const QSignalBlocker blocker(UpDown1_);
        UpDown1_->setValue(levels);
    });
    connect(cmdConfirm_, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cmdClose_, &QPushButton::clicked, this, [this] { reject(); });

    mdlGlobal::FixSystemFonts(this);
    TxtYkmdm_->setText(chart_ ? chart_->selectedCode() : QString());
    // Needed although textChanged is connected: setting an empty text on an empty box emits no
    // signal, and with no account selected the button would stay enabled.
    updateConfirmEnabled();
}

BASE_kjkm_Copy::~BASE_kjkm_Copy() = default;

void BASE_kjkm_Copy::updateConfirmEnabled()
{
    // Trailing blanks do not count as input, matching the trimming in Confirm, so a box holding
    // only spaces keeps the button off.
    cmdConfirm_->setEnabled(!vb::RTrim(TxtYkmdm_->text()).isEmpty() && !vb::RTrim(TxtMdkmdm_->text()).isEmpty());
}

void BASE_kjkm_Copy::Confirm()
{
    const QString source = vb::RTrim(TxtYkmdm_->text());
    const QString target = vb::RTrim(TxtMdkmdm_->text());
    const auto refuse = [](const QString& message, QLineEdit* box) {
        dialogs::MsgBox(message, dialogs::vbCritical, chart::kTitle);
        mdlGlobal::FocusAndSelectAll(box);
    };
    // This also stops a direct call with both boxes empty, since two empty codes are equal.
    if (source == target)
        return refuse(QStringLiteral("源科目代码和目的科目代码不能相同！"), TxtYkmdm_);
    try {
        AccountCopy copy;
        // An empty optional means that the code's length fits no level. A parent that is present
        // is handed on to the copy, so neither has to be worked out again.
        const std::optional<QString> sourceParent = copy.ParentByLength(source);
        if (!sourceParent)
            return refuse(QStringLiteral("源科目代码输入不正确！"), TxtYkmdm_);
        const std::optional<QString> targetParent = copy.ParentByLength(target);
        if (!targetParent)
            return refuse(QStringLiteral("目的科目代码输入不正确！"), TxtMdkmdm_);
        // The level count becomes a limit on code length here, and the copy is given only that
        // length.
        const int maxLength = copy.MaxCodeLength(int(vb::Val(TxtFzzdjs_->text())));
        int count = 0;
        {
            // The inner block ends the hourglass object's life before a message box opens, and
            // also when the copy throws. The count is declared outside the block so that it
            // survives it.
            const auto hourglass = Factory::NewMouse(vbHourglass);
            count = copy.SubJectCopy(source, target, *sourceParent, *targetParent, maxLength);
        }
        if (count > 0) {
            dialogs::MsgBox(QStringLiteral("成功的复制了 %1 个科目！").arg(count), dialogs::vbInformation, chart::kTitle);
            // Set before accept(), so the flag is already in place when the code that opened the
            // dialog goes on.
            if (chart_)
                chart_->bCopySuccess = true;
            accept();
        } else if (count == AccountCopy::kAborted) {
            dialogs::MsgBox(QStringLiteral("复制了 0 个科目！"), dialogs::vbExclamation, chart::kTitle);
        } else if (count == AccountCopy::kTargetExists || count == AccountCopy::kTargetParentMissing) {
            if (chart_)
                chart_->bCopySuccess = false;
            refuse(count == AccountCopy::kTargetExists ? QStringLiteral("目的科目代码已经存在！")
                                                       : QStringLiteral("目的科目代码找不到上级科目！"),
                   TxtMdkmdm_);
        } else {
            dialogs::MsgBox(QStringLiteral("生成的科目全部为非法科目，不能复制！"), dialogs::vbExclamation, chart::kTitle);
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}
