// The invoice-kind switch of the order and trade documents.
#include "inventory/documents/JxcInvoiceKind.h"

#include "core/mdlDAO.h"
#include "inventory/store/JxcNumberEdit.h"
#include "inventory/sheet/JxcSheetModel.h"
#include "inventory/store/JxcSql.h"
#include "platform/vb/vb.h"

namespace JxcInvoiceKind {

QString KindText(const QVariant& fplx)
{
    // Val reads the leading number of text as well, so "3" and 3 both give 增值税发票. An unknown value
    // returns empty text, which the order form's loading takes as a reason to keep its current
    // kind.
    switch (int(vb::Val(fplx))) {
    case 1: return QStringLiteral("收据");
    case 2: return QStringLiteral("普通发票");
    case 3: return QStringLiteral("增值税发票");
    default: return {};
    }
}

namespace {

bool isReceipt(const QString& kind) { return kind == QStringLiteral("收据"); }

// The columns of a layout: -1 where the layout has none.
struct Layout {
    int rate, netPrice, price, amount, vat, expense, total, batch;
};

// The numbers follow the caption order of JxcOrderForm::iniFrame and must change with it. Every
// kind but 收据, an empty one included, gets the invoice layout. A receipt's single price counts as
// netPrice, so on a switch it moves between column 4 and column 5.
Layout layoutOf(const QString& kind, bool batchColumn)
{
    return isReceipt(kind) ? Layout{-1, 4, -1, 5, -1, 6, 7, batchColumn ? 8 : -1}
                           : Layout{4, 5, 6, 7, 8, 9, 10, batchColumn ? 11 : -1};
}

} // namespace

QString DefaultRate()
{
    return vb::Trim(vb::CStr(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT [sl] FROM [jxcinitialize]")), QString())));
}

QList<int> KeptFields(const QString& djlx)
{
    if (djlx == QStringLiteral("J17"))
        return {2, 3, 4, 6, 7, 8, 9, 10, 11, 15, 16, 17, 18, 20};
    if (djlx == QStringLiteral("J02") || djlx == QStringLiteral("J12"))
        return {2, 3, 4, 6, 8, 9, 10, 11, 13, 14, 17, 18};
    return {2, 3, 4, 6, 8, 9, 10, 11};
}

int FieldReadFor(const QString& djlx, int field, const jxcsheet::JxcSheetModel& sheet)
{
    constexpr int kSourceOrderCopy = 13, kSourceOrderShown = 14;
    const bool tradeDocument = djlx == QStringLiteral("J02") || djlx == QStringLiteral("J12");
    // With 13 filled, a request for 14 returns 13, so Take stores that text under field 14 and
    // Restore writes it there.
    if (tradeDocument && field == kSourceOrderShown && !sheet.TextRect(kSourceOrderCopy).isEmpty())
        return kSourceOrderCopy;
    return field;
}

Carried Take(const jxcsheet::JxcSheetModel& sheet, const QString& djlx, const QString& kind, bool batchColumn)
{
    Carried c;
    c.fields = KeptFields(djlx);
    // One text is added per field, even an empty one, because Restore pairs the two lists by
    // index.
    for (int field : c.fields)
        c.texts << sheet.TextRect(FieldReadFor(djlx, field, sheet));
    c.writtenOff = sheet.writtenOff;
    c.terminated = sheet.terminated;
    const Layout l = layoutOf(kind, batchColumn);
    // The goods code sits in column Cols(), past the shown ones, so this must run while the sheet
    // still has the old kind's column count.
    const auto cell = [&](int row, int col) { return col < 0 ? QString() : sheet.TextArray(row, col); };
    // The values fill Line by position and must keep the order of its members.
    for (int row = 1; row <= jxcsheet::kLastLine; ++row)
        c.lines.push_back({cell(row, sheet.Cols()), cell(row, 0), cell(row, 1), cell(row, 2), cell(row, 3), cell(row, l.rate),
                           cell(row, l.netPrice), cell(row, l.price), cell(row, l.amount), cell(row, l.vat), cell(row, l.expense),
                           cell(row, l.total), cell(row, l.batch)});
    return c;
}

void Restore(jxcsheet::JxcSheetModel& sheet, const Carried& carried, const QString& kind, const Digits& digits,
             const QString& defaultRate, bool batchColumn)
{
    for (int i = 0; i < carried.fields.size(); ++i)
        sheet.SetTextRect(carried.fields.at(i), carried.texts.at(i));
    sheet.writtenOff = carried.writtenOff;
    sheet.terminated = carried.terminated;
    // On a receipt netPrice is the receipt price, so it takes the decimals of digits.price.
    const bool receipt = isReceipt(kind);
    const Layout l = layoutOf(kind, batchColumn);
    for (int row = 1; row <= jxcsheet::kLastLine && row <= int(carried.lines.size()); ++row) {
        const Line& line = carried.lines[size_t(row - 1)];
        const auto set = [&](int col, const QString& text) {
            if (col >= 0)
                sheet.SetTextArray(row, col, text);
        };
        set(sheet.Cols(), line.code);
        set(0, line.name);
        set(1, line.model);
        set(2, line.unit);
        set(3, KvJxc::FormatNonZero(line.quantity, digits.quantity));
        // Goods are recognised by the name, not the code; a rate carried from the old layout gives
        // way to the default on such a line, while a line without a name keeps its own.
        const QString rate = kind == QStringLiteral("增值税发票") && !line.name.isEmpty() ? defaultRate : line.rate;
        set(l.rate, rate);
        set(l.netPrice, KvJxc::FormatNonZero(line.netPrice, receipt ? digits.price : digits.netPrice));
        set(l.price, KvJxc::FormatNonZero(line.price, digits.price));
        set(l.amount, line.amount);
        set(l.vat, line.vat);
        set(l.expense, line.expense);
        set(l.total, line.total);
        set(l.batch, line.batch);
    }
}

} // namespace JxcInvoiceKind
