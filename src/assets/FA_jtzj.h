// The depreciation wizard "计提折旧": an introduction, the voucher details (summary, word, attachments,
// two user texts), and the run with its progress bar. The run itself is DepreciationRun.
//
// Pages: 0 introduction → 1 details → 2 ready → running; back from 2 to 1 and from 1 to 0; 取消 from
// every page. The wizard closes at the end of every run.
//
// No box is shown while the run's transaction is open: 取消 during the run only asks it to stop, and
// "是否中断计提折旧？" comes once it has rolled back (No runs it again from the start).
#pragma once

#include "assets/store/DepreciationRun.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class FA_jtzj : public QDialog {
    Q_OBJECT
public:
    explicit FA_jtzj(QWidget* owner = nullptr);

    int Page() const { return page_; }
    void Forward();
    void Back();
    void Cancel();

    QLineEdit* txtzhaiyao() const { return summary_; }
    QComboBox* cmbpzz() const { return word_; }
    QLineEdit* txtFdj() const { return attachments_; }
    QLineEdit* Text1() const { return user1_; }
    QLineEdit* Text2() const { return user2_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showPage(int page);
    // Fills the word list; false (and the window closing) when the book has no transfer word.
    bool enterDetails(bool comingBack);
    void runDepreciation();
    bool progress(int percent);
    // 是 to "是否中断计提折旧？": the voucher the window was opened with goes (DepreciationRun::DiscardVouchers)
    // and the window closes; false for 否.
    bool interrupt();

    int page_ = 0;
    bool running_ = false;
    bool cancelled_ = false;
    // The period's depreciation voucher when the window opened (none, as the opener asks).
    DepreciationRun::PeriodVoucher opened_;
    QString rememberedSummary_;
    QList<QLabel*> lines_;
    QWidget* details_ = nullptr;
    QLineEdit* summary_ = nullptr;
    QComboBox* word_ = nullptr;
    QLineEdit* attachments_ = nullptr;
    QLineEdit* user1_ = nullptr;
    QLineEdit* user2_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QLabel* percent_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* forward_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
