// Taking a purchase order over into a purchase document, or a sales order into a sales document: the
// order chosen in the source-document picker rebuilds the document on the form's sheet.
#pragma once

#include <QString>

#include <functional>
#include <optional>

class JxcTradeForm;

namespace JxcOrderTakeOver {

// The order type a document type takes over: J01 for J02, J11 for J12; empty for any other type.
QString OrderTypeOf(const QString& djlx);

// The form sets its invoice kind (the layout then follows it through iniFrame).
using SetKind = std::function<void(const QString& kind)>;

// Choose_订单: the picker offers the orders, and the chosen one fills the sheet (FillFromOrder).
// The order's number, the document's source order, or nullopt when none was chosen.
std::optional<QString> Choose_DingDan(JxcTradeForm& form, const SetKind& setKind);
// The sheet rebuilt from the order of the type and id: its kind, party, handler and every line at its
// full ordered quantity (no expense); the number, day, summary and invoice number typed so far stay.
// The order's number goes into fields 13 and 14, and the document counts as changed. nullopt, the sheet
// untouched, when no such order is stored.
std::optional<QString> FillFromOrder(JxcTradeForm& form, const QString& orderType, const QString& orderId,
                                     const SetKind& setKind);

} // namespace JxcOrderTakeOver
