// The inventory items (cunhuodaima): the save checks of the item editor, the insert and update that keep
// the item's cost layers in step with its valuation method, and the delete of an item nothing uses.
#pragma once

#include <QString>
#include <QStringList>

namespace JxcItems {

// The valuation methods in list order; position n (from 0) stores as "F0" + (n + 1).
extern const QStringList kMethodNames;

struct Item {
    QString chdm, chmc, chlb, chggxh, chjldw, chjjfs, chzjm;
    QString chzdkc = QStringLiteral("0"), chzgkc = QStringLiteral("0");
    QString chjhdj = QStringLiteral("0"), chxsj = QStringLiteral("0");
    bool chsfxs = false;
    QString chxssrkm, chxscbkm, chxxsekm, chlbdykm;
};

Item Find(const QString& code);
bool Exists(const QString& code);
QString CategoryName(const QString& category);

// What a failed check shows and which box takes the focus.
enum class Field { None, Code, Category, Name, Unit, Maximum, StockAccount, SalesRevenue, SalesCost, OutputVat, Mnemonic };
struct Refusal {
    QString message;
    Field field = Field::None;
    bool isEmpty() const { return message.isEmpty(); }
};

// oldCode empty: add mode. Returns the first refusal in the editor's order, or nothing once saved.
Refusal Save(const Item& item, const QString& oldCode, const QString& oldMethod);

// A document line names it, or one of its layers or opening-stock rows is not zero.
bool CheckIsHavehwdm(const QString& code);
// Returns the refusal, empty when deleted with its layers and opening stock.
QString Remove(const QString& code);

} // namespace JxcItems
