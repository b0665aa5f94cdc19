// Table choice and the reading of stored amounts that every voucher routine shares.
#include "vouchers/VoucherTables.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"

namespace VoucherTables {

QString EntryTable() { return mdlGlobal::gstrNextYearDate.isEmpty() ? kCurrentYear : kNextYear; }

// Zero stands for the current year; any other value selects the next year's table.
QString TableOfYear(int vchYear) { return vchYear == 0 ? kCurrentYear : kNextYear; }

// Keeps the order in which the rows arrive, skips null or empty words and drops repeats, so a
// word's first row fixes its position.
QStringList VoucherWords()
{
    QStringList words;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT lb FROM m4box")); !rs->eof(); rs->moveNext()) {
        const QString word = vb::CStr(vb::Nz(rs->field(0), QString()));
        if (!word.isEmpty() && !words.contains(word))
            words << word;
    }
    return words;
}

// A word that is not in m4box has no entry. QHash::value() without a default would return 0 for
// it, the rank of the first word.
QHash<QString, int> WordRanks()
{
    QHash<QString, int> ranks;
    const QStringList words = VoucherWords();
    for (int i = 0; i < words.size(); ++i)
        ranks.insert(words[i], i);
    return ranks;
}

// Builds the nested expression from the last word outwards. For the words A and B it starts as 2,
// becomes IIf(column = 'B', 1, 2) and ends as IIf(column = 'A', 0, IIf(column = 'B', 1, 2)), so
// unlisted words sort after all listed ones. With no words it is just 0.
QString WordOrder(const QString& column)
{
    const QStringList words = VoucherWords();
    QString expression = QString::number(words.size());
    for (qsizetype i = words.size() - 1; i >= 0; --i)
        expression = QStringLiteral("IIf(%1 = %2, %3, %4)").arg(column, mdlDAO::QuoteSql(words[i]), QString::number(i), expression);
    return expression;
}

bool IsUnaudited(const QVariant& checker) { return checker.isNull() || vb::CStr(checker).trimmed().isEmpty(); }

// Tries the exact reading first, so a double is involved only for values that do not parse as an
// amount.
vb::Cents ReadCents(const QVariant& stored)
{
    if (const auto exact = vb::Cents::tryParse(stored))
        return *exact;
    return vb::Cents::fromDouble(vb::Val(stored));
}

vb::Scaled ReadQuantity(const QVariant& stored, int decimals)
{
    if (const auto exact = vb::Scaled::tryParse(stored, decimals))
        return *exact;
    return vb::Scaled::fromDouble(vb::Val(stored), decimals);
}

void InsertLine(const QVariantMap& columns, const QString& table)
{
    // Both lists grow in the same loop, which keeps each literal at the position of its column.
    // The map must hold at least one column.
    QStringList names, literals;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        names << mdlDAO::QuoteIdentifier(it.key());
        literals << mdlDAO::SqlLiteral(it.value());
    }
    // The single arg() call fills all places in one pass, so a "%1" inside a stored text stays as
    // it is.
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(mdlDAO::QuoteIdentifier(table), names.join(QStringLiteral(", ")),
                                literals.join(QStringLiteral(", "))));
}

} // namespace VoucherTables
