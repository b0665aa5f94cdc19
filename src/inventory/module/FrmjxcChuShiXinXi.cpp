/*
 * Lets the user view the module's basic settings and change the ones in the option panel, while
 * the starting period and code structure are shown as plain labels. Form_Load reads the settings
 * into two copies: settings_ takes the edits and loaded_ keeps the state that was read. OkClick
 * collects the panel into settings_ and passes both to UpdateSettings, which may refuse with a
 * text. The error label must exist before the panel is given its pointer, and build must run
 * before Form_Load.
 */
#include "inventory/module/FrmjxcChuShiXinXi.h"

#include "core/CErrorLabel.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/module/JxcOptionsPanel.h"
#include "platform/vb/vb.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(FrmjxcChuShiXinXi)

FrmjxcChuShiXinXi::FrmjxcChuShiXinXi(QWidget* owner) : QDialog(owner)
{
    build();
    Form_Load();
}

// Defined where CErrorLabel is a complete type, which the unique_ptr needs in order to delete it.
FrmjxcChuShiXinXi::~FrmjxcChuShiXinXi() = default;

void FrmjxcChuShiXinXi::build()
{
    setObjectName(QStringLiteral("FrmjxcChuShiXinXi"));
    setWindowTitle(QStringLiteral("进销存"));
    auto* frame = new QGroupBox(QStringLiteral("基础信息"), this);
    lblStart = new QLabel(frame);
    lblStructure = new QLabel(frame);
    options = new JxcOptionsPanel(
        {QStringLiteral("数量小数位数："), QStringLiteral("单价小数位数："), QStringLiteral("不含税单价小数：")}, frame);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("启用会计期间："), lblStart);
    form->addRow(QStringLiteral("类别编码结构："), lblStructure);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(form);
    frameLayout->addWidget(options);
    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setDefault(true);
    cmdClose = new QPushButton(QStringLiteral("关闭"), this);
    lblMessage = new QLabel(this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(lblMessage);
    layout->addLayout(buttons);
    // Closing is left to this handler, so OkClick can be called by itself to save without ending
    // the dialog.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (OkClick())
            accept();
    });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmjxcChuShiXinXi::Form_Load()
{
    errorLabel_ = Factory::NewErrorLabel(lblMessage, kMessageLineTwips);
    options->setErrorLabel(errorLabel_.get());
    options->setEnterTarget(cmdOK);
    settings_ = JxcSettings::ReadSettings();
    // Copied before the user can edit anything, so it still describes the settings as they were
    // read when OK is pressed.
    loaded_ = settings_;
    // Year 2024 and period 3 read "2024年第3期".
    lblStart->setText(settings_.beginYear + QStringLiteral("年第") + settings_.beginUe + QStringLiteral("期"));
    lblStructure->setText(settings_.code.dashed());
    options->load(settings_);
    // The year comes from qpls and not from settings_.beginYear, which is the year the module was
    // started and can lie further back. It decides whether the simplified-flow box may be changed
    // now.
    const QString year = vb::Trim(vb::CStr(mdlDAO::GetScalar(QStringLiteral("SELECT [ij] FROM [qpls]"))));
    options->chkSimplified->setEnabled(JxcSettings::SimplifiedFlowChangeable(year));
}

// Saves the panel's settings and returns true on success. The other exits return false, so the
// dialog stays open and the user can correct the entry and press OK again.
bool FrmjxcChuShiXinXi::OkClick()
{
    errorLabel_->Clear();
    // Tested on the panel before collect, so this refusal leaves settings_ as it was.
    if (options->joinedWithoutWord()) {
        errorLabel_->Show(QStringLiteral("没有'记帐凭证'或'转帐凭证'不能与帐务系统结合使用!"), options->chkJoined);
        return false;
    }
    // The panel was given the error label in Form_Load, so no message is shown here when it
    // refuses.
    if (!options->collect(settings_))
        return false;
    QString refusal;
    try {
        // Gets the settings as read and as edited. An empty answer means the change was stored; a
        // text is the reason it was not.
        refusal = JxcSettings::UpdateSettings(loaded_, settings_);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    if (!refusal.isEmpty()) {
        errorLabel_->Show(refusal);
        return false;
    }
    // The edited settings are now the stored ones, so a further call starts from them. After a
    // refusal or an exception this line is not reached and loaded_ still holds the earlier state.
    loaded_ = settings_;
    return true;
}
