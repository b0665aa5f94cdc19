// The change of operator: another user logs in without leaving the program.
#pragma once

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class UserBLL;

class SYS_User_Switch : public QDialog {
    Q_OBJECT
    // "After" when a book is open, "Before" when none is; the main window sets it before the show.
    Q_PROPERTY(QString strFlag MEMBER strFlag)
public:
    explicit SYS_User_Switch(QWidget* owner = nullptr);
    ~SYS_User_Switch() override;

    QString strFlag;

    // The handlers, callable from tests.
    void Confirm();
    void Blink();

    bool FirstPictureVisible() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<UserBLL> bll_;
    QComboBox* cboUserName_ = nullptr;
    QLineEdit* txtPassword_ = nullptr;
    QLabel* picFirst_ = nullptr;
    QLabel* picSecond_ = nullptr;
    QTimer* timer_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};
