// The data work of the one-time split of the old "往来单位" category into customers (kehu) and
// suppliers (Gys), without any window; the window that asks is SYS_AcctBook_wldw_Split.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class CustomerSupplierSplit {
public:
    inline static const QString kCustomer = QStringLiteral("客户");
    inline static const QString kSupplier = QStringLiteral("供应商");

    struct Account {
        QString code;
        QString fullName;
        QString category; // "客户", "供应商" or empty while not chosen
    };

    // The name of the old category (leibie row with icon 2).
    static QString OldCategory();

    // Reads the accounts kept by the category: detail accounts become rows to assign, accounts with
    // sub-accounts are remembered to lose the category when the split is applied.
    void FillGrid(const QString& category);
    std::vector<Account>& accounts() { return accounts_; }
    const std::vector<Account>& accounts() const { return accounts_; }
    const QStringList& parentAccounts() const { return parents_; }

    // Every change of the split, inside a transaction the caller has begun.
    void Apply();
    // Asked inside the split's transaction, after "真的要进行升级吗？": the split still not made, the old
    // category still shownCategory, and its accounts still those listed, each with its choice. The
    // refusal in the window's words (a detail account added since, which nobody chose for, as an
    // unchosen one), kAlreadySplit when another operator made the split meanwhile; empty when it may go on.
    QString RefusalAsShown(const QString& shownCategory) const;
    inline static const QString kAlreadySplit = QStringLiteral("往来单位已被其他用户分拆，本次不再分拆！");
    // The window's refusal of an account without a choice.
    static QString UnchosenRefusal(const Account& account);

    // Without a window, for a book with no account to assign (the model database): no question and no
    // backup. Raises ErrSplitNotDone when accounts would have to be assigned, or the error of a failed
    // split, which is rolled back.
    static void RunUnattended();

    static void EditHsxmName(const QString& iKmDm, const QString& iHsxmName);
    static void RenameCategory(const QString& name);

private:
    std::vector<Account> accounts_;
    QStringList parents_;
};
