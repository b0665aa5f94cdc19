// The reverse-posting window (KV_反过帐): returns the book's current month to its state before
// posting, on request with the month's cost carry-forward vouchers, through Kv_Jxc::ResetPosting.
// One state: 完成 runs the checks and the undo and always closes the window; 取消 closes it.
#pragma once

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;

class JxcReversePosting : public QDialog {
    Q_OBJECT
public:
    explicit JxcReversePosting(QWidget* owner = nullptr);

    void FillList();
    void Reverse();

    QCheckBox* chkDelet = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    void build();
    // The refusal of the month's carry-forward vouchers (posted first, then audited), or empty text.
    QString voucherRefusal() const;
    QString carryForwardRows(const QString& extra = {}) const;

    int year_ = 0;
    int month_ = 0;
};
