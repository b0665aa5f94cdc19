// The rules and storing services of the account editor BASE_kjkm_Edit, apart from its window: the
// checks of a new or changed account, storing it with its auxiliary sub-accounts, handing a used
// parent's business to its first child, and carrying a changed account through the book. The window
// copies its controls into `fields` before a press and shows `fields` again afterwards.
#pragma once

#include "ledger/store/AuxCategories.h"
#include "ledger/store/CodeScheme.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// What the editor's controls hold.
struct AccountFields {
    QString code;                                   // Text1
    QString mnemonic;                               // txtZjm
    QString name;                                   // Text3
    QString kind = QStringLiteral("普通科目");        // Combo4
    QString partnerAttribute = QStringLiteral("预付账款"); // Combo5
    QString accountClass = QStringLiteral("资产");    // Combo6
    QString bookFormat = QStringLiteral("三栏帐");    // Combo1
    bool debit = true;                              // Option1 借方 / Option2 贷方
    bool foreignCurrency = false;                   // Option5 核算单一外币 / Option3 不核算外币
    QString currency;                               // Combo2
    bool revaluation = false;                       // Check1 期末调汇
    QString category = AuxCategories::kNone;        // Combo3
    int categoryPosition = 0;
    QString unit;                                   // Text4

    QString direction() const { return debit ? QStringLiteral("借") : QStringLiteral("贷"); }
    QString currencyText() const { return foreignCurrency ? currency : QStringLiteral("no"); }
    bool operator==(const AccountFields&) const = default;
};

class AccountEditor {
public:
    enum class Field { None, Code, Mnemonic, Name, Unit };
    // How the chart tree shows the parent of a new account.
    enum class ParentNode { Missing, WithChildren, WithoutChildren };
    enum class AddResult { Refused, Stored, Declined, NoParentNode };

    static inline const QStringList kKinds{
        QStringLiteral("普通科目"), QStringLiteral("现金科目"), QStringLiteral("银行存款"), QStringLiteral("固定资产"),
        QStringLiteral("累计折旧"), QStringLiteral("坏帐准备"), QStringLiteral("本年利润"), QStringLiteral("往来科目")};
    static inline const QStringList kPartnerAttributes{QStringLiteral("预付账款"), QStringLiteral("应付账款"),
                                                       QStringLiteral("预收账款"), QStringLiteral("应收账款")};
    static inline const QStringList kClasses{QStringLiteral("资产"), QStringLiteral("负债"), QStringLiteral("所有者权益"),
                                             QStringLiteral("成本"), QStringLiteral("损益")};
    static inline const QStringList kBookFormats{QStringLiteral("三栏帐"), QStringLiteral("多栏帐"),
                                                 QStringLiteral("数量三栏帐")};
    static inline const QString kPartnerKind = QStringLiteral("往来科目");
    static inline const QString kQuantityFormat = QStringLiteral("数量三栏帐");

    // Reads the code scheme, the current month's column suffix, the category and currency lists and
    // whether the chart has the class column kmtype.
    AccountEditor();

    AccountFields fields;
    const CodeScheme& scheme() const { return scheme_; }
    const QStringList& categories() const { return categories_; }
    const QStringList& currencies() const { return currencies_; }
    bool hasClassColumn() const { return hasClassColumn_; }
    int periodSuffix() const { return suffix_; }
    // After a refusal: the box to focus (its text selected).
    Field refusedField() const { return refusedField_; }
    QString parentCode() const { return parentCode_; }

    // ---- Adding (增加)
    AddResult AddAccount(ParentNode parentNode);
    // The nine checks in order; the first failure shows its message and sets refusedField.
    bool CheckNewAccount();
    bool CheckAuxItemsExist();
    void SaveNewAccount(const QString& parent);
    // True when the account was stored (the user may decline the take-over).
    bool AddFirstSubAccount(const QString& code, const QString& name, const QString& parent);
    // What the person agreed to when the first child of a parent takes over its business.
    struct TakeOver {
        bool used = false;   // vouchers and other records name the parent
        bool values = false; // the parent has period figures
        std::optional<AuxCategories::AuxItem> item;
    };
    // Asks the take-over questions, before any transaction; nullopt when the person declined.
    std::optional<TakeOver> AskFirstSubAccount(const QString& code, const QString& name, const QString& parent);
    // Inside the caller's transaction: stores the child and moves what the person agreed to move. The
    // parent asked again: another operator's booking on it since the question, or his child of it that
    // took the business over first, refuses (raises a Refusal) rather than move what the person was not
    // asked about or move it twice.
    void StoreFirstSubAccount(const QString& code, const QString& parent, const TakeOver& agreed);
    void CreateAuxSubAccounts(const QString& code, int position, const QString& category, const QString& direction,
                              const QString& currency, const QString& rate, const QString& conversion,
                              const QString& name, const QString& unit, const QString& kind, const QString& bookFormat);
    // The existing account's settings when the typed code is a real account (name and mnemonic kept).
    void TakeSettingsOfCode(const QString& typedCode);

    // ---- Shared operations
    static bool HasPeriodValues(const QString& code);
    // Why the chart's account may not go, read from the stored rows: sub-accounts, a fixed-asset kind,
    // balances or opening figures, or anything that names it (mAccount::ReportAccountUsage).
    static QString DeletionRefusal(const QString& code, bool started);
    // Deletes the account with its item sub-accounts and write-off relations when, inside the deleting
    // transaction, it is still stored with the name the chart showed (shownName; else it was deleted or
    // changed by another operator since) and DeletionRefusal says nothing; a parent left without
    // sub-accounts gets its own item sub-accounts back. Gives the refusal, empty once deleted.
    static QString DeleteAccount(const QString& code, const QString& shownName, const QString& parent, bool started);
    static QString GetAccountDirection(const QString& code);
    static void ReverseBalanceSigns(const QString& code);
    std::optional<AuxCategories::AuxItem> GetFirstAuxItem() const;
    static void MoveVoucherLines(const QString& oldCode, const QString& newCode);
    // Copies wlqcs and the fifteen period families 1 … 13; Nulls are skipped, or written as empty texts.
    static void CopyPeriodValues(const QString& source, const QString& target, bool nullAsEmpty = false);

    // ---- Modifying (确定)
    // Loads the real account and the digest of its stored row; false when there is none.
    bool LoadAccountFields(const QString& code);
    QString loadedCode() const { return loaded_.code; }
    const AccountFields& loadedFields() const { return loaded_; }
    // The whole save of what LoadAccountFields loaded; false on a refusal or a declined question
    // (nothing written then). The stored row must still read as it was loaded: an account another
    // operator changed, recoded or deleted since is refused. A saved account is loaded again as stored.
    bool SaveModification();
    // After a successful save: whether the tree must be rebuilt (recoded) or one node renamed.
    bool recoded() const { return recoded_; }
    bool renamed() const { return renamed_; }
    bool CheckRecode();
    bool CheckAuxCategoryChange();
    bool IsAccountInUse() const;
    // Amounts in the home currency on the account or its item sub-accounts, or voucher lines on it.
    static bool HasHomeCurrencyBusiness(const QString& code);

private:
    // The steps of SaveModification's transaction, after its checks of the stored rows.
    void SaveAccountChanges();
    void UpdateAuxSubAccounts();
    void RecodeChartRows();
    void RecodeAccountReferences();
    void SetAuxRevaluationFlag();
    void RebuildAuxSubAccounts(const QString& newCategory, const QString& oldCategory, const QString& rate,
                               const QString& conversion);
    void RecodeAuxSubAccounts();

    struct CurrencyRate {
        QString rate;
        QString conversion;
    };
    std::optional<CurrencyRate> currencyRate(const QString& currency) const;
    bool refuse(const QString& message, Field field, int icon);
    QString auxCategoryChangeRefusal() const;
    std::optional<std::pair<QString, Field>> storedModificationRefusal(bool changed) const;
    bool codeIsNew(const QString& code);
    void storeTyped(const std::function<void()>& save);
    [[noreturn]] static void refuseChangedParent(const QString& parent);
    static void refuseTakenCodeOrMissingParent(const QString& code, const QString& parent);
    bool mnemonicIsNew(const QString& mnemonic);
    bool levelAndSiblingName(const QString& code);
    bool singleInstanceKind();
    bool unitGiven();
    bool takeOverQuestions(const QString& code, const QString& name, const QString& parent, std::optional<AuxCategories::AuxItem>& item);
    bool modifyChecks();
    void dropControlChars();
    bool currencySwitchConfirmed();
    bool firstItemQuestions();
    bool changedFromLoaded() const;
    void clearAfterAdd();
    QString column(const QString& family) const;
    QString shownRowSql(const QString& code) const;
    void loadedAgain(const QByteArray& stored);

    CodeScheme scheme_;
    int suffix_ = 13;
    QStringList categories_;
    QStringList currencies_;
    bool hasClassColumn_ = false;
    Field refusedField_ = Field::None;
    QString parentCode_;
    AccountFields loaded_;
    QByteArray loadedDigest_; // loadedrecord digest of shownRowSql(loaded_.code)
    std::optional<AuxCategories::AuxItem> takenItem_;
    bool recoded_ = false;
    bool renamed_ = false;
};
