/*
 * Turns stored values that may be Null into text, whole cents or exact quantities, looks up a
 * currency code by name and builds the export fields of a currency group.
 */
#include "books/store/VariantValues.h"

#include "core/mdlDAO.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"

namespace books::variants {

bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

QString text(const QVariant& v) { return vb::CStr(vb::Nz(v, QString())); }

QString storedText(const QVariant& v) { return text(v).trimmed(); }

qint64 cents(const QVariant& v) { return isNull(v) ? 0 : vb::ValCents(v).cents(); }

QString centsText(const QVariant& v) { return isNull(v) ? QString() : QString::number(cents(v)); }

vb::Scaled quantity(const QVariant& v, int decimals) { return vb::ValExact(v, decimals); }

QString quantityText(const vb::Scaled& value)
{
    QString text = value.toText();
    if (value.decimals() > 0) {
        // Zeros are cut only from decimals, so 100 at 0 decimals stays 100, while 12.500 becomes
        // 12.5 and 3.000 loses its zeros and then its point.
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    // A text of -0.00 is cut down to -0 by now, and its sign has no meaning.
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

QString CurrencyCodeOf(const QString& currencyName)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT bbdm FROM bibie WHERE biming = ") + mdlDAO::QuoteSql(currencyName));
    return rs->eof() ? QString() : text(rs->field(0));
}

QString OpeningPeriod(int firstMonth) { return firstMonth <= 1 ? QStringLiteral("13") : QString::number(firstMonth - 1); }

std::vector<ExportColumn> CurrencyFields(const QString& currency, int first)
{
    const QString p = u'(' + currency + u')';
    // The group takes four neighbouring columns: with first 5 the debit is column 5, the credit 6,
    // the direction 7 and the balance 8.
    return {{p + QStringLiteral("借方"), {first}, true},
            {p + QStringLiteral("贷方"), {first + 1}, true},
            {p + QStringLiteral("借贷方向"), {first + 2}},
            {p + QStringLiteral("余额"), {first + 3}, true}};
}

QString StandardFieldCurrency(const QString& standard, const QString& foreign)
{
    return standard == foreign ? u' ' + standard : standard;
}

} // namespace books::variants
