// The posting wizard "凭证过账": an introduction, the choice of what a gap in the voucher numbers does,
// and the run with its progress bar. The posting itself is PostingRun's; the window only steps through
// the pages, shows progress and carries a Cancel click to the running posting, which then rolls back.
#pragma once

#include "vouchers/store/PostingRun.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QWidget;

class VCH_gz : public QDialog {
    Q_OBJECT
public:
    explicit VCH_gz(QWidget* parent = nullptr);

    int Page() const { return page_; }
    bool IsPosting() const { return postingOpen_; }
    PostingRun::Continuity ChosenRule() const;

    void Display();
    // The buttons: back, forward (on page 3 "完成", which starts the posting) and cancel.
    void Command1Click();
    void Command2Click();
    void Command3Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void startPosting();
    // Shows the percentage and lets the Cancel click through; false once the user has cancelled.
    bool showProgress(int percent);
    void restoreAfterRefusal();

    int page_ = 1;
    bool running_ = false;     // from "完成" until the run has ended
    bool postingOpen_ = false; // the posting transaction is open
    bool askCancel_ = false;   // Cancel was pressed while it was open: asked once it has rolled back
    bool cancel_ = false;

    QWidget* Picture1 = nullptr;
    QWidget* Picture3 = nullptr;
    QWidget* Picture4 = nullptr;
    QLabel* Label4 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QProgressBar* prgbar = nullptr;
    QLabel* text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
};
