// The posting wizard (KV_过帐): three pages (introduction, the posting order of the month's unposted
// documents, start); the last page costs and posts the book's current month in one transaction.
//
// Pages: 1 → 2 (前进, the list is filled afresh) → 3 (前进; a changed order is offered for saving
// first); 后退 goes back one page; 完成 on page 3 runs the posting and the window closes after the run.
#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace JxcPostingPeriod {

// Whether the book's current month may be posted (verb "过账") or reverse-posted ("反过账"):
// allowed, or refused with the message to show (empty: refused silently).
struct Verdict {
    bool allowed = false;
    QString message;
};
Verdict Check(const QString& verb);

} // namespace JxcPostingPeriod

class JxcPostingWizard : public QDialog {
    Q_OBJECT
public:
    explicit JxcPostingWizard(QWidget* owner = nullptr);

    int Page() const { return page_; }
    bool Changed() const { return changed_; }
    void Forward();
    void Back();
    // Fills the list with the month's unposted listed documents in posting order.
    void Initialization();
    // Index 0 moves the selected row up, 1 down.
    void MovePostingRow(int index);
    // Numbers the listed documents after the month's posted ones, in list order.
    void StoreOrder();
    void OpenListedDocument();
    // The run of page 3: period rule, anything to post, the posting in one transaction, the message.
    void StartPosting();

    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* cmdUp = nullptr;
    QPushButton* cmdDown = nullptr;
    QLabel* Label3 = nullptr;

private:
    void build();
    void display();

    QStackedWidget* pages_ = nullptr;
    int page_ = 1;
    bool changed_ = false;
    int year_ = 0;
    int month_ = 0;
};
