/*
 * Signs the operator in and starts the main window on the chosen book. Form_Load must succeed
 * first: it opens the workgroup session and creates the user object that the OK flow uses. The OK
 * flow then checks the book name, the user, the password and the right to the book in turn, and
 * stops at the first failure with the window still open. The book's path reaches the main window
 * through mdlGlobal::gstrAcctBookPath. Unloading closes the workspace unless the login was
 * completed, so loginCompleted_ decides who keeps it.
 */
#include "shell/SYS_User_Login.h"

#include "bookadmin/BackupListing.h"
#include "bookadmin/store/ServerBooks.h"
#include "core/basFile.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/jet/Jet.h"
#include "platform/jet/PgServerDatabases.h"
#include "users/store/FactoryBll.h"
#include "core/Factory.h"
#include "shell/SYS_Home.h"
#include "users/SYS_User_Pwd_Modify.h"
#include "users/store/UserBLL.h"
#include "users/UserUI.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kSampleBook = QStringLiteral("Corvane例子.qpl");
} // namespace

namespace loginbooks {

// The book files of the folder, then the listed server books that their server holds now, by its
// catalog (one question per server): a line of Corvane.ini naming a book not made yet, or one another
// workstation deleted, is not offered. A server that cannot be reached offers none (logged).
QStringList Offered()
{
    QStringList books = BackupListing::BookFiles();
    QMap<QString, QStringList> heldBy; // server → the schemas it holds
    for (const QString& name : ServerBooks::Names()) {
        const auto parsed = jet::ServerBookName::parse(name);
        if (!parsed)
            continue;
        // The name without its schema serves as the key, so two books on one server share one
        // entry.
        const QString server = parsed->withSchema({}).toString();
        if (!heldBy.contains(server)) {
            try {
                heldBy.insert(server, jet::serverBookSchemas(server));
            } catch (const std::exception& error) {
                mdlGlobal::LogError(mdlGlobal::DescribeError(error));
                // An empty list is remembered too; otherwise every further book on an unreachable
                // server would wait for another failed connection.
                heldBy.insert(server, {});
            }
        }
        if (heldBy.value(server).contains(parsed->schema, Qt::CaseInsensitive))
            books << ServerBooks::Caption(name);
    }
    return books;
}

} // namespace loginbooks

namespace {
}

SYS_User_Login::SYS_User_Login(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("用户登录"));
    // The window must outlive close(), since its owner can still ask LoginCompleted() afterwards.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* banner = new QLabel(QStringLiteral("Corvane财务软件"), this);
    QFont bannerFont = banner->font();
    bannerFont.setPointSize(18);
    bannerFont.setBold(true);
    banner->setFont(bannerFont);
    banner->setAlignment(Qt::AlignCenter);
    banner->setMinimumHeight(80);
    banner->setStyleSheet(QStringLiteral("background:#1f5f8b;color:white;"));

    cboUserName_ = new QComboBox(this);
    cboUserName_->setEditable(true);
    txtPassword_ = new QLineEdit(this);
    txtPassword_->setEchoMode(QLineEdit::Password);
    cboAcctBook_ = new QComboBox(this);
    cboAcctBook_->setEditable(true);
    UserUI::RefuseQuoteAndBar(*cboUserName_->lineEdit());
    UserUI::RefuseQuoteAndBar(*txtPassword_);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("用户名(&U)："), cboUserName_);
    form->addRow(QStringLiteral("密码(&P)："), txtPassword_);
    form->addRow(QStringLiteral("账套(&B)："), cboAcctBook_);

    cmdOK_ = new QPushButton(QStringLiteral("确定"), this);
    cmdCancel_ = new QPushButton(QStringLiteral("取消"), this);
    cmdOK_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(380);

    // The editable combo box keeps the focus itself and hands keys to its line edit directly, so
    // Enter is caught on the box, before the line edit lets it through to the default button.
    cboUserName_->installEventFilter(this);
    cboUserName_->lineEdit()->installEventFilter(this);
    txtPassword_->installEventFilter(this);
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

// Covers a window destroyed without having been closed; after a normal close the call does
// nothing.
SYS_User_Login::~SYS_User_Login() { Form_Unload(); }

bool SYS_User_Login::Form_Load()
{
    auto mouse = Factory::NewMouse(vbHourglass);
    loginCompleted_ = false;
    mdlGlobal::FixSystemFonts(this);
    appFolder_ = basFile::GetAppPath();

    if (!QFileInfo::exists(appFolder_ + QStringLiteral("System.mdw"))) {
        // The hourglass is given up before the box waits for an answer.
        mouse.reset();
        dialogs::MsgBox(QStringLiteral("未找到系统安全库，请检查软件安装目录是否正常！"), dialogs::vbCritical);
        return false;
    }
    try {
        // The session comes before the user object, and one handler undoes both if either fails.
        mdlDAO::OpenWorkgroupSession();
        bll_ = FactoryBll::NewUserBLL();
    } catch (const std::exception& error) {
        // A workgroup password that does not match the security file, or a security file that cannot
        // be read: without the workspace no user can be checked, so the program ends after the box.
        mouse.reset();
        bll_.reset();
        mdlDAO::CloseWorkspace();
        mdlGlobal::ShowError(error);
        return false;
    }
    UserUI::FillUserCombo(bll_.get(), *cboUserName_);
    const QStringList books = loginbooks::Offered();
    cboAcctBook_->clear();
    for (const QString& book : books)
        cboAcctBook_->addItem(book);
    // Qt selects the first entry added to an empty box, so the choice is taken back here. An empty
    // box is what lets the OK flow fall back to the command line or the last book.
    cboAcctBook_->setCurrentIndex(-1);
    cboAcctBook_->setEditText(QString());
    return true;
}

// The first source that is not empty wins: the box, the command line, the last opened book, then
// the sample book. The folder is joined without a separator, so appFolder must end in one.
QString SYS_User_Login::ChooseBook(const QString& appFolder, const QString& bookBoxText, const QString& commandLine,
                                   const QString& lastOpenedBook)
{
    if (!bookBoxText.isEmpty())
        return appFolder + bookBoxText;
    if (!commandLine.isEmpty())
        return commandLine.mid(1, commandLine.size() - 2);
    if (!lastOpenedBook.isEmpty())
        return lastOpenedBook;
    return appFolder + kSampleBook;
}

bool SYS_User_Login::cmdOK_Click()
{
    try {
        const QString bookText = cboAcctBook_->currentText();
        // Captions are resolved first, because a server book is not a file and skips the check of
        // forbidden characters.
        const QString serverBook = bookText.isEmpty() ? QString() : ServerBooks::NameOfCaption(bookText);
        if (serverBook.isEmpty() && !basFile::IsValidFileName(bookText)) {
            dialogs::MsgBox(QStringLiteral("文件名中不可以含有下列字符\n\\ / : * ? \" < > |"), dialogs::vbCritical);
            cboAcctBook_->setFocus();
            cboAcctBook_->lineEdit()->selectAll();
            return false;
        }
        const QString name = cboUserName_->currentText();
        ValidationErrors errors;
        if (!bll_->isExist(name, errors)) {
            errors.Show();
            mdlGlobal::FocusAndSelectAll(cboUserName_->lineEdit());
            return false;
        }
        // A user shipped or cleared without a password sets one before anything opens; the password
        // he typed at this first login is the one he sets, once confirmed in the box that sets it.
        const QString typed = txtPassword_->text();
        const bool mustSetPassword = bll_->MustSetPassword(name, errors);
        // The answer above counts only when no error was recorded with it.
        if (errors.Count() > 0) {
            errors.Show();
            return false;
        }
        // The check is skipped in one case only: a password must be set and something was typed,
        // which then becomes the new password. If a password must be set but the field is empty,
        // the empty text is still validated.
        if (!(mustSetPassword && !typed.isEmpty()) && !bll_->ValidatePassword(name, typed, errors)) {
            errors.Show();
            mdlGlobal::FocusAndSelectAll(txtPassword_);
            return false;
        }
        if (mustSetPassword && !SYS_User_Pwd_Modify::SetFirstPassword(this, name, typed))
            return false;
        if (!UserUI::LoginUser(*bll_, name, errors)) {
            errors.Show();
            return false;
        }

        QString lastBook;
        // The last book is looked up only when neither the box nor the command line names one.
        if (bookText.isEmpty() && commandLine_.isEmpty())
            lastBook = bll_->GetLastOpenedAcctBook(name, errors);
        // A server name is used as it is; ChooseBook would put the application folder in front of
        // it.
        QString path = serverBook.isEmpty() ? ChooseBook(appFolder_, bookText, commandLine_, lastBook) : serverBook;
        // The command line or the last opened book can also name a server book, for which a file
        // test would fail.
        if (jet::isServerBook(path) || QFileInfo::exists(path)) {
            if (!UserUI::CanOpenAcctBook(path, mdlGlobal::gstrUserName, mdlGlobal::gstrUserPID, errors)) {
                errors.Show();
                return false;
            }
        } else {
            // A missing file does not stop the login: the main window starts with an empty book
            // path.
            path.clear();
        }

        mdlGlobal::gstrAcctBookPath = path;
        // Set before the main window starts, so that an unload during the call does not close the
        // workspace it needs. A result other than 1 takes it back and leaves the login window open
        // for another try.
        loginCompleted_ = true;
        const int shown = display_ ? display_() : SYS_Home::Display();
        if (shown != 1) {
            loginCompleted_ = false;
            return false;
        }
        close();
        return true;
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
}

// With the flag down, the unload that close() sets off also closes the workspace.
void SYS_User_Login::cmdCancel_Click()
{
    loginCompleted_ = false;
    close();
}

// Runs once, whether closing or destruction comes first. Afterwards bll_ is empty, so the OK flow
// cannot be used again without a new Form_Load.
void SYS_User_Login::Form_Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    if (!loginCompleted_)
        mdlDAO::CloseWorkspace();
    bll_.reset();
}

void SYS_User_Login::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    QDialog::closeEvent(event);
}

// Enter moves from the user name to the password and from there to the OK button, where the next
// Enter presses it. Returning true swallows the key, or the default button would fire at once. All
// other keys pass on.
bool SYS_User_Login::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == cboUserName_ || watched == cboUserName_->lineEdit()) {
                txtPassword_->setFocus();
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
