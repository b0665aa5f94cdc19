// What the two auxiliary-item books share on their page, in print and in export: the ten columns
// of code, name and the eight amounts.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class XAccount;
class CAPrintDEF;

namespace books {

struct BalanceExport;

// Writes the rows into page rows 1…; with none, one empty row.
void FillItemPage(XAccount& page, const std::vector<QStringList>& rows);
// The printer's period text: the months, twelve blanks, "币别：" and the currency.
QString ItemPeriodText(const XAccount& page);
void LoadItemRows(CAPrintDEF& printer, const std::vector<QStringList>& rows);
// The export fields and the page's rows.
BalanceExport ItemPageExport(const XAccount& page, const QString& codeHead, const QString& nameHead);
// The export's amount field names in page-column order.
QStringList ItemAmountNames();

} // namespace books
