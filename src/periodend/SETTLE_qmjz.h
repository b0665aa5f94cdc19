// The closing window "期末结账": lists the month's unchecked vouchers, runs the checks and the closing,
// and lets "取消" stop a running closing, which then writes nothing, up to the commit; after it the
// window says the closing can no longer be cancelled.
#pragma once

#include "periodend/store/MonthClosing.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

class SETTLE_qmjz : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool CleanAsset MEMBER CleanAsset)
public:
    explicit SETTLE_qmjz(QWidget* parent = nullptr);

    // The clearing list's answer: true stops the closing.
    bool CleanAsset = false;

    void cmdOk_Click();
    void cmdExit_Click();
    void cmdShow_Click();
    bool isBusy() const { return busy_; }
    // The closing has committed: 取消 can no longer undo it.
    bool isCommitted() const { return committed_; }
    QListWidget* uncheckedList() const { return LstNoCheck_; }

protected:
    void reject() override;

private:
    bool showProgress(int percent);
    bool showClearingList(const QStringList& lines);

    MonthClosing closing_;
    QListWidget* LstNoCheck_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    QPushButton* cmdShow_ = nullptr;
    QPushButton* cmdExit_ = nullptr;
    QProgressBar* prgbar_ = nullptr;
    QLabel* text1_ = nullptr;
    QLabel* lblCommitted_ = nullptr;
    bool busy_ = false;
    bool committed_ = false;
    bool cancelled_ = false;
    bool askCancel_ = false; // cancelled during the run: asked once it has rolled back
};
