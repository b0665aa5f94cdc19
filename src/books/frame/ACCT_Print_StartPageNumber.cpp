#include "books/frame/ACCT_Print_StartPageNumber.h"

#include "platform/dialogs/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

ACCT_Print_StartPageNumber::ACCT_Print_StartPageNumber(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("ACCT_Print_StartPageNumber"));
    setWindowTitle(QStringLiteral("设置总编起始页码"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("请输入总编起始页码:"), this));
    txtPageNumber = new QLineEdit(QString::number(StartPage), this);
    // Digits only; a validator also refuses pasted text, and Backspace still works.
    txtPageNumber->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    layout->addWidget(txtPageNumber);
    auto* buttons = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &ACCT_Print_StartPageNumber::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &ACCT_Print_StartPageNumber::cmdCancel_Click);
}

ACCT_Print_StartPageNumber& ACCT_Print_StartPageNumber::instance()
{
    static ACCT_Print_StartPageNumber* dialog = new ACCT_Print_StartPageNumber();
    return *dialog;
}

int ACCT_Print_StartPageNumber::AskStartPage(QWidget* owner)
{
    result_ = 2;
    if (owner)
        setParent(owner, windowFlags());
    dialogs::ShowModal(*this);
    return result_;
}

bool ACCT_Print_StartPageNumber::txtPageNumber_Validate()
{
    bool ok = false;
    const int page = txtPageNumber->text().toInt(&ok);
    // The page number is a 16-bit number in print jobs; larger values are refused like non-numbers.
    if (!ok || page < 0 || page > 32767) {
        dialogs::MsgBox(QStringLiteral("请输入正确的起始页码(一个正整数)!"), dialogs::vbExclamation);
        txtPageNumber->setFocus();
        return false;
    }
    return true;
}

void ACCT_Print_StartPageNumber::cmdOK_Click()
{
    if (!txtPageNumber_Validate())
        return;
    StartPage = txtPageNumber->text().toInt();
    result_ = 1;
    hide();
    done(QDialog::Accepted);
}

void ACCT_Print_StartPageNumber::cmdCancel_Click()
{
    result_ = 2;
    hide();
    done(QDialog::Rejected);
}
