// What the two administrator tools that take a month back share: the explaining text, "完成" and
// "取消", a progress bar with its percentage, and one transaction that "取消" during the run rolls back.
//
// States: idle → running (transaction open, "完成" disabled) → committed, or rolled back when the user
// cancels or declines a question; the window closes in both cases. A failed check leaves it idle. The
// checks run again inside the transaction before the work, at every run: another operator may have
// posted or closed while a question waited, and then the work is refused as the first check would.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

class ReversalWindow : public QDialog {
    Q_OBJECT
public:
    void cmdCancel_Click();
    bool isRunning() const { return running_; }
    // Escape and the window's close box cancel like "取消" while the work runs.
    void reject() override;

protected:
    // The period of the open book as its settings row holds it.
    struct Period {
        int year = 0;
        int month = 0;
        int startYear = 0;
        int startMonth = 0;
        std::array<bool, 13> closed{}; // by month, 1 … 12
        bool yearEndDue = false;       // sfncgz: December closed, year-end posting due
        bool isStartPeriod() const { return year == startYear && month == startMonth; }
        int previousMonth() const { return month == 1 ? 13 : month - 1; }
        // "yyyymm", the fperiod of the month's voucher lines.
        QString key() const;
    };
    // Raised by progress() when the user has cancelled, and by a declined question: rolls the work back.
    struct Cancelled {};

    ReversalWindow(QWidget* parent, const QString& objectName, const QString& caption, const QString& cancelQuestion);

    QVBoxLayout* textLayout() const { return text_; }
    QPushButton* finishButton() const { return cmdFinish_; }
    static Period readPeriod();
    // Whether the fixed-asset module is in use from a start period before the current one, or, with
    // includeCurrent, not after it.
    static bool assetsTakePart(const Period& period, bool includeCurrent);
    static bool hasPostedLines(const QString& periodKey);
    // What a check of the book found against starting: the message, and whether the window then closes.
    // An empty message that closes is the person's own No to a question the checks asked.
    struct Refusal {
        QString message;
        bool closes = false;
    };
    // The checks of the stored book; `asking` is false inside the work's transaction, where no question
    // may wait: a condition that a question settled must then hold as it did when answered.
    using Checks = std::function<Refusal(bool asking)>;
    // Runs the checks; a refusal is shown as a warning, any error in the shared error box. Without
    // either the work runs (runWork).
    void start(const Checks& checks, const std::function<void()>& work);
    // Runs the checks again and the work in one transaction with the progress shown; false when it was
    // refused, cancelled or failed (a refusal is shown after the rollback as start() shows it, a failure
    // in the shared error box). The window closes unless the work failed or a refusal keeps it open.
    bool runWork(const Checks& checks, const std::function<void()>& work);
    // Sets the progress, lets window messages run and raises Cancelled once the user has cancelled.
    void progress(int percent);

private:
    void showRefusal(const Refusal& refusal);

    QString cancelQuestion_;
    QVBoxLayout* text_ = nullptr;
    QPushButton* cmdFinish_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QLabel* lblPercent_ = nullptr;
    bool running_ = false;
    bool cancelled_ = false;
    bool askCancel_ = false; // cancelled during the work: asked once it has rolled back
};
