// The inventory items (cunhuodaima): the save checks of the item editor, the insert and update that keep
// the item's cost layers in step with its valuation method, and the delete of an item nothing uses.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace JxcItems {

// An item's prices and stock limits keep six decimals, as the documents' quantities and prices do.
inline constexpr int kFigureDecimals = 6;

// The valuation methods in list order; position n (from 0) stores as "F0" + (n + 1).
extern const QStringList kMethodNames;

struct Item {
    QString chdm, chmc, chlb, chggxh, chjldw, chjjfs, chzjm;
    QString chzdkc = QStringLiteral("0"), chzgkc = QStringLiteral("0");
    QString chjhdj = QStringLiteral("0"), chxsj = QStringLiteral("0");
    bool chsfxs = false;
    QString chxssrkm, chxscbkm, chxxsekm, chlbdykm;
    // The auxiliary item of each account and the account's class: sales revenue (1), sales cost (2),
    // output VAT (3) and stock (no number). A save takes the classes from the chart.
    QString chhsxm1, chhsxm2, chhsxm3, chhsxm;
    QString chhsxml1, chhsxml2, chhsxml3, chhsxml;
};

Item Find(const QString& code);
bool Exists(const QString& code);
QString CategoryName(const QString& category);

// The full name of an account, of its sub-account "account-item" when an item is given.
QString AccountFullName(const QString& account, const QString& itemCode);
// The full name of the account a category designates for its items.
QString CategoryAccountName(const QString& category);

// The auxiliary class of an account in the chart ("(无)" reads as none), or nothing when the chart
// does not hold the code.
std::optional<QString> AccountClass(const QString& code);

// What documents already fix of an item: any document line fixes its code and valuation method, a
// line of the sales side its for-sale flag.
struct ItemLocks {
    bool codeAndMethod = false;
    bool forSale = false;
};
ItemLocks SzComchEnable(const QString& code);

// What a failed check shows and which box takes the focus.
// None: the message shows without moving the focus.
enum class Field {
    None, Code, Category, Name, Unit, Maximum, StockAccount, SalesRevenue, SalesCost, OutputVat, Mnemonic,
    StockItem, SalesRevenueItem, SalesCostItem, OutputVatItem
};
struct Refusal {
    QString message;
    Field field = Field::None;
    bool isEmpty() const { return message.isEmpty(); }
};

// The digest (loadedrecord) of the item's stored row, taken when the editor shows it.
QByteArray Digest(const QString& code);

// oldCode empty: add mode. Returns the first refusal in the editor's order, or nothing once saved. The
// checks run inside the writing transaction; in modify mode they also ask the stored rows again whether
// the item is still there, whether it is still what the editor showed (loaded: Digest when it was
// shown; null or empty skips this) and whether a document now fixes its code, method or for-sale
// flag. A save that stored the item leaves in loaded the digest of what it stored. Code, name, model
// (规格型号), unit and mnemonic are stored without control characters.
Refusal Save(Item item, const QString& oldCode, const QString& oldMethod, QByteArray* loaded);

// A document line names it, or one of its layers or opening-stock rows is not zero.
bool CheckIsHavehwdm(const QString& code);
// The statement that reads one item as the item list reads its rows: the row a list's digest of it
// (loadedrecord::RowFingerprint of the values read) stands for.
QString ListedItemSql(const QString& code);
// Returns the refusal, empty when deleted with its layers and opening stock; inside the deleting
// transaction the item must still read as the list showed it (listed: its digest; empty is not
// checked), then the usage test runs.
QString Remove(const QString& code, const QByteArray& listed);

} // namespace JxcItems
