// The add-user dialog: the name is held to 8 bytes of the original code page as it is typed, and a
// user is added only from "确定" with the 5 to 16 characters of security code the dialog asks for.
#include "users/SYS_User_Add.h"

#include "platform/vb/vb.h"
#include "core/Factory.h"
#include "users/SYS_User_Manage.h"
#include "users/UserUI.h"
#include "core/mdlGlobal.h"
#include "platform/ui/ShownRecord.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kMaxNameBytes = 8;
constexpr int kMinPIDLength = 5;
constexpr int kMaxPIDLength = 16;

// The longest beginning of the text that takes at most maxBytes in the original code page.
QString cutToBytes(const QString& text, int maxBytes)
{
    QString cut = text;
    while (vb::LenB(cut) > maxBytes)
        cut.chop(1);
    return cut;
}
} // namespace

SYS_User_Add::SYS_User_Add(SYS_User_Manage* manage) : QDialog(manage), manage_(manage)
{
    setObjectName(QStringLiteral("SYS_User_Add"));
    shown_ = new ui::ShownRecord(this);
    setWindowTitle(QStringLiteral("新增用户"));

    txtUserName_ = new QLineEdit(this);
    txtUserName_->setObjectName(QStringLiteral("txtUserName"));
    UserUI::RefuseQuoteAndBar(*txtUserName_);
    txtPID_ = new QLineEdit(this);
    txtPID_->setObjectName(QStringLiteral("txtPID"));
    txtPID_->setMaxLength(kMaxPIDLength);
    chkAdmin_ = new QCheckBox(QStringLiteral("系统管理员"), this);
    chkAdmin_->setObjectName(QStringLiteral("chkAdmin"));
    cmdOK_ = new QPushButton(QStringLiteral("确定"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    auto* explanation = new QLabel(
        QStringLiteral("你必须输入一个5-16个字符的安全码，并且将这个安全码妥善保存起来。你平时用不到这个安全码，"
                       "但在系统受到破坏或重新安装软件时，可以用它来恢复你对帐套的访问权限。"),
        this);
    explanation->setWordWrap(true);
    lblMessage_ = new QLabel(this);
    lblMessage_->setObjectName(QStringLiteral("lblMessage"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("用户名(&U):"), txtUserName_);
    form->addRow(QStringLiteral("安全码："), txtPID_);
    form->addRow(QString(), chkAdmin_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(explanation);
    layout->addLayout(buttons);

    // Enter walks name → code → 系统管理员 → 确定; only Enter or a click on 确定 adds the user.
    for (QWidget* field : {static_cast<QWidget*>(txtUserName_), static_cast<QWidget*>(txtPID_),
                           static_cast<QWidget*>(chkAdmin_)})
        field->installEventFilter(this);

    connect(txtUserName_, &QLineEdit::textChanged, this, [this] { NameChanged(); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cmdCancel_, &QPushButton::clicked, this, &SYS_User_Add::reject);

    errorLabel_ = Factory::NewErrorLabel(lblMessage_, kMessageLineTwips);
    mdlGlobal::WriteLog(QStringLiteral("增加用户，开始"));
    cmdOK_->setEnabled(false);
}

QString SYS_User_Add::MessageText() const { return lblMessage_->text(); }

void SYS_User_Add::showMessage(const QString& text, QWidget* focus, bool isError)
{
    errorLabel_->Show(text, focus, false, isError);
}

void SYS_User_Add::NameChanged()
{
    const QString text = txtUserName_->text();
    const QString cut = cutToBytes(text, kMaxNameBytes);
    if (cut != text) {
        const QSignalBlocker blocker(txtUserName_);
        txtUserName_->setText(cut);
    }
    txtUserName_->setCursorPosition(static_cast<int>(cut.size()));
    cmdOK_->setEnabled(!vb::RTrim(cut).isEmpty());
}

bool SYS_User_Add::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txtUserName_) {
                txtPID_->setFocus();
                txtPID_->selectAll();
                return true;
            }
            if (watched == txtPID_) {
                chkAdmin_->setFocus();
                return true;
            }
            if (watched == chkAdmin_) {
                // 确定 stays off while the name is empty: back to the name then.
                if (cmdOK_->isEnabled())
                    cmdOK_->setFocus();
                else
                    txtUserName_->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool SYS_User_Add::AcceptsSecurityCode(const QString& code)
{
    const qsizetype length = vb::Trim(code).size();
    return length >= kMinPIDLength && code.size() <= kMaxPIDLength;
}

void SYS_User_Add::Confirm()
{
    errorLabel_->Clear();
    if (!AcceptsSecurityCode(txtPID_->text())) {
        showMessage(QStringLiteral("请输入5-16个字符的安全码"), txtPID_, true);
        return;
    }
    ValidationErrors errors;
    if (manage_ && manage_->SaveUser(txtUserName_->text(), txtPID_->text(), chkAdmin_->isChecked(), errors)) {
        mdlGlobal::WriteLog(QStringLiteral("增加用户，成功"));
        confirmed_ = true;
        accept();
        return;
    }
    showMessage(errors.GetErrorMessage(), txtUserName_, true);
}

void SYS_User_Add::reject()
{
    const auto saved = [this] {
        Confirm();
        return shown_->stored();
    };
    if (!shown_->mayLeave(saved))
        return;
    if (!confirmed_)
        mdlGlobal::WriteLog(QStringLiteral("增加用户，取消"));
    QDialog::reject();
}
