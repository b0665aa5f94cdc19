// The change of operator. With a book open the new operator must have a rights row in it, and the
// book becomes his last opened one; a user without a password sets one before he takes over.
#include "users/SYS_User_Switch.h"

#include "users/store/FactoryBll.h"
#include "core/FormRegistry.h"
#include "users/SYS_User_Pwd_Modify.h"
#include "users/store/UserBLL.h"
#include "users/UserUI.h"
#include "core/mdlGlobal.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// Checks another user's name and password and makes him the operator. Confirm runs the checks in a
// fixed order: the name, the password, the rights in the open book, then a first password if one
// is due. UserUI::LoginUser comes last, so a refusal at an earlier step leaves the current
// operator in place. strFlag decides whether the book steps run and must be set before Confirm.
// Beside this, eventFilter moves the focus on Enter and the timer drives Blink.
CORVANE_REGISTER_FORM(SYS_User_Switch)

namespace {

// A small key: the picture of the prompt, drawn in two colours for the blinking.
QPixmap keyPicture(const QColor& colour)
{
    QPixmap pixmap(32, 32);
    // A new pixmap has undefined content, so it is cleared before the strokes are drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 3));
    painter.setBrush(Qt::NoBrush);
    // The ring has its centre at x 10 and radius 6, so it ends at x 16, where the shaft begins.
    painter.drawEllipse(QPointF(10, 16), 6, 6);
    painter.drawLine(QPointF(16, 16), QPointF(29, 16));
    painter.drawLine(QPointF(25, 16), QPointF(25, 22));
    painter.drawLine(QPointF(29, 16), QPointF(29, 21));
    return pixmap;
}

} // namespace

SYS_User_Switch::SYS_User_Switch(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SYS_User_Switch"));
    setWindowTitle(QStringLiteral("更换操作员") + QStringLiteral("     ") + QStringLiteral("当前用户是:") +
                   mdlGlobal::gstrUserName);

    cboUserName_ = new QComboBox(this);
    cboUserName_->setObjectName(QStringLiteral("cboUserName"));
    cboUserName_->setEditable(true);
    // Without this, Enter in the editable box would add the typed name to the list.
    cboUserName_->setInsertPolicy(QComboBox::NoInsert);
    // lineEdit() is null until setEditable(true) has run, so the order of these calls matters.
    UserUI::RefuseQuoteAndBar(*cboUserName_->lineEdit());
    txtPassword_ = new QLineEdit(this);
    txtPassword_->setObjectName(QStringLiteral("txtPassword"));
    txtPassword_->setEchoMode(QLineEdit::Password);
    UserUI::RefuseQuoteAndBar(*txtPassword_);
    picFirst_ = new QLabel(this);
    picFirst_->setObjectName(QStringLiteral("picFirst"));
    picFirst_->setPixmap(keyPicture(QColor(0x1f, 0x5f, 0xbf)));
    picSecond_ = new QLabel(this);
    picSecond_->setObjectName(QStringLiteral("picSecond"));
    picSecond_->setPixmap(keyPicture(QColor(0xd0, 0x9a, 0x1e)));
    cmdOK_ = new QPushButton(QStringLiteral("确定"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));

    auto* grid = new QGridLayout;
    grid->addWidget(picFirst_, 0, 0, 2, 1, Qt::AlignCenter);
    grid->addWidget(picSecond_, 0, 0, 2, 1, Qt::AlignCenter); // the same place: they take turns
    grid->addWidget(new QLabel(QStringLiteral("请输入用户名和密码"), this), 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("用户名："), this), 1, 1);
    grid->addWidget(cboUserName_, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("密码："), this), 2, 1);
    grid->addWidget(txtPassword_, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, [this] { Blink(); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    // As in the login, Enter walks name → password → 确定: the Enter that ends a name would otherwise
    // press 确定 with an empty password. The editable box hands keys to its line edit directly, so
    // both are watched.
    cboUserName_->installEventFilter(this);
    cboUserName_->lineEdit()->installEventFilter(this);
    txtPassword_->installEventFilter(this);

    try {
        bll_ = FactoryBll::NewUserBLL();
        UserUI::FillUserCombo(bll_.get(), *cboUserName_);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    // One picture is shown and the other hidden before the timer starts; Blink keeps it so by
    // working out both states from the first picture.
    picFirst_->setVisible(true);
    picSecond_->setVisible(false);
    timer_->start();
}

// Defined here, where UserBLL is a complete type, because the unique_ptr member has to delete it.
SYS_User_Switch::~SYS_User_Switch() = default;

void SYS_User_Switch::Blink()
{
    // isVisibleTo ignores whether the dialog itself is on screen. isVisible would be false for
    // both pictures while the dialog is hidden, and the swap would then stick on the first one.
    const bool first = picFirst_->isVisibleTo(this);
    picFirst_->setVisible(!first);
    picSecond_->setVisible(first);
}

bool SYS_User_Switch::FirstPictureVisible() const { return picFirst_->isVisibleTo(this); }

bool SYS_User_Switch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the keypad. Returning true consumes
        // the key, so it does not go on to the dialog and press the default button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == cboUserName_ || watched == cboUserName_->lineEdit()) {
                txtPassword_->setFocus();
                txtPassword_->selectAll();
                return true;
            }
            if (watched == txtPassword_) {
                cmdOK_->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SYS_User_Switch::Confirm()
{
    // bll_ stays null when the constructor could not create it. That error has already been shown,
    // and 确定 then does nothing.
    if (!bll_)
        return;
    try {
        const QString name = cboUserName_->currentText();
        ValidationErrors errors;
        if (!bll_->isExist(name, errors)) {
            errors.Show();
            cboUserName_->setFocus();
            cboUserName_->lineEdit()->selectAll();
            return;
        }
        // As at the login: a user without a password yet sets the one he typed, once confirmed.
        const QString typed = txtPassword_->text();
        const bool mustSetPassword = bll_->MustSetPassword(name, errors);
        // A message means that the answer in mustSetPassword can't be used, so this test comes
        // before the password check.
        if (errors.Count() > 0) {
            errors.Show();
            return;
        }
        // The check is skipped in one case: the user has no password yet and typed one, which is
        // to become his password. With an empty box, or for a user who has a password,
        // ValidatePassword decides.
        if (!(mustSetPassword && !typed.isEmpty()) && !bll_->ValidatePassword(name, typed, errors)) {
            errors.Show();
            txtPassword_->setFocus();
            txtPassword_->selectAll();
            return;
        }
        // Any other value, an empty one included, counts as no open book, and both book steps are
        // left out.
        const bool bookOpen = strFlag == QLatin1String("After");
        if (bookOpen) {
            const QString userPID = bll_->GetUserPID(name, errors);
            if (errors.Count() > 0) {
                errors.Show();
                return;
            }
            // Asked before SetFirstPassword, so a user without a rights row in this book is turned
            // away before a password is set for him.
            if (!UserUI::CanOpenAcctBook(mdlGlobal::gstrAcctBookPath, name, userPID, errors)) {
                errors.Show();
                return;
            }
        }
        // On false the dialog stays open and the operator is unchanged.
        if (mustSetPassword && !SYS_User_Pwd_Modify::SetFirstPassword(this, name, typed))
            return;
        // Messages are not tested here. The same list goes on to LoginUser, which returns false if
        // it holds any after its own lookup.
        if (bookOpen)
            bll_->SaveLastOpenedAcctBook(name, mdlGlobal::gstrAcctBookPath, errors);
        if (!UserUI::LoginUser(*bll_, name, errors)) {
            errors.Show();
            return;
        }
        // Reached only after LoginUser returned true, so an accepted dialog means that the
        // operator has changed.
        accept();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}
