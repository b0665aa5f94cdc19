// The cost carry-forward: the month's posted issue costs become one ledger voucher per run, and the
// documents it took carry that voucher's number (numJzcb), so a further run takes only the rest.
//
// A run either stops at its first refusal with the book unchanged, or writes in one transaction the
// voucher, the marks and the carry-forward row, and then opens the voucher in voucher entry.
// The wizard (结转存货成本) has two pages: the kind, then the voucher options; it stays open after a run.
#pragma once

#include "inventory/store/JxcCarryForwardVoucher.h"
#include "inventory/store/Kv_Jxc.h"

#include <QDialog>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace ui {
class KV_Time;
}

namespace JxcCarryForward {

// The run: rights, period rule, ledger link, earlier unmarked carry-forward, voucher word, the J27
// accounts, the lines, the voucher with its marks and row, the message and voucher entry.
void CarryForwardCost(Kind kind, const Options& options);
// True when the current month may be carried forward; shows the refusal otherwise.
bool CheckCarryForwardPeriod();
// The voucher lines of the month's posted, not yet carried documents, merged to one line per account
// and side, and what they were built from when `from` is given. nullopt after the message of a line
// that cannot be built.
std::optional<std::vector<Kv_Jxc::VoucherLine>> BuildCarryForwardVoucher(Kind kind, const QString& summary, BuiltFrom* from = nullptr);
// False when the goods are not in cunhuodaima (quietly). An empty stock account warns and leaves the
// outputs as they were.
bool GetItemStockAccount(const QString& item, QString& account, QString& klass, QString& auxItem);
// The name of the book's standard currency.
QString GetCurrencyName();
// The text the wizard's date box starts with: the period's last day ("2005年02月28日"), the day a
// month's cost is carried forward on whenever the wizard runs.
QString InitialDateText(int year, int month);

} // namespace JxcCarryForward

class JxcCarryForwardWizard : public QDialog {
    Q_OBJECT
public:
    explicit JxcCarryForwardWizard(QWidget* owner = nullptr);

    int Page() const { return page_; }
    void Forward();  // 前进 >> on page 1, 完成... on page 2
    void Back();

    QRadioButton* Option1[2] = {nullptr, nullptr};
    ui::KV_Time* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text8 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;

private:
    void build();
    void display();
    void run();

    QStackedWidget* pages_ = nullptr;
    int page_ = 1;
    int year_ = 0;
    int month_ = 0;
};
