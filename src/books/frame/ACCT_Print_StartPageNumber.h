// "设置总编起始页码": asks for the number of the first page before every account is printed. One
// shared instance, hidden (not unloaded) by OK and Cancel, so the box keeps its text.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

class ACCT_Print_StartPageNumber : public QDialog {
    Q_OBJECT
public:
    explicit ACCT_Print_StartPageNumber(QWidget* owner = nullptr);

    static ACCT_Print_StartPageNumber& instance();

    int StartPage = 1;
    // 1 when the user confirmed with OK, 2 otherwise.
    int AskStartPage(QWidget* owner);

    // The buttons' actions, callable from tests.
    void cmdOK_Click();
    void cmdCancel_Click();
    // The box's validation on leaving it: false (with the warning) when its text is no number.
    bool txtPageNumber_Validate();

    QLineEdit* txtPageNumber = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    int result_ = 2;
};
