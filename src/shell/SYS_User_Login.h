// The login window: checks the operator against the security file, chooses the book to open and
// hands over to the main window.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class UserBLL;

class SYS_User_Login : public QDialog {
    Q_OBJECT
public:
    explicit SYS_User_Login(QWidget* parent = nullptr);
    ~SYS_User_Login() override;

    // Runs the loading steps; false when the security file is missing or the workspace cannot be
    // opened on it (the program then ends).
    bool Form_Load();
    // The OK flow; true when the main window took over.
    bool cmdOK_Click();
    void cmdCancel_Click();

    // The program's command line after the program name, as the original received it.
    void setCommandLine(const QString& commandLine) { commandLine_ = commandLine; }
    // The book chosen by the rules of the OK flow (empty when the file does not exist).
    static QString ChooseBook(const QString& appFolder, const QString& bookBoxText, const QString& commandLine,
                              const QString& lastOpenedBook);
    // Stands for SYS_Home.Display in tests; returns 1 shown, 2 failed.
    void setDisplayMainWindow(std::function<int()> display) { display_ = std::move(display); }

    bool LoginCompleted() const { return loginCompleted_; }
    QComboBox* cboUserName() const { return cboUserName_; }
    QLineEdit* txtPassword() const { return txtPassword_; }
    QComboBox* cboAcctBook() const { return cboAcctBook_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Unload();

    QString appFolder_;
    QString commandLine_;
    std::unique_ptr<UserBLL> bll_;
    bool loginCompleted_ = false;
    bool unloaded_ = false;
    std::function<int()> display_;
    QComboBox* cboUserName_;
    QLineEdit* txtPassword_;
    QComboBox* cboAcctBook_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};
