#include "books/store/BookCells.h"

#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"

#include <iterator>

namespace books {

namespace {

// The cents of a plain amount text ("-12", "3.5", "1234.56": at most two decimals, fifteen digits),
// read by its digits; that is what its Val rounds to. Anything else is left to Val.
int unit(QChar c) { return c.unicode(); }
int unit(char c) { return static_cast<unsigned char>(c); }

// Over the text's units (UTF-16) or bytes (UTF-8): a plain amount is ASCII, so both read it alike.
template <typename Char>
std::optional<qint64> plainCents(const Char* p, qsizetype n)
{
    qsizetype i = n > 0 && unit(p[0]) == '-' ? 1 : 0;
    qint64 units = 0;
    int digits = 0, decimals = -1;
    for (; i < n; ++i) {
        const int c = unit(p[i]);
        if (c == u'.' && decimals < 0 && digits > 0) {
            decimals = 0;
            continue;
        }
        if (c < u'0' || c > u'9' || ++digits > 15 || decimals == 2)
            return std::nullopt;
        units = units * 10 + (c - u'0');
        decimals += decimals >= 0;
    }
    if (digits == 0 || decimals == 0)
        return std::nullopt;
    for (int d = std::max(decimals, 0); d < 2; ++d)
        units *= 10;
    return unit(p[0]) == '-' ? -units : units;
}

} // namespace

std::optional<qint64> storedCents(const QVariant& stored)
{
    if (!stored.isValid() || stored.isNull())
        return std::nullopt;
    if (stored.typeId() == QMetaType::QString) {
        const QString& text = *static_cast<const QString*>(stored.constData());
        if (const auto cents = plainCents(text.constData(), text.size()))
            return cents;
        if (text.trimmed().isEmpty())
            return std::nullopt;
    }
    return vb::ValCents(stored).cents();
}

std::optional<qint64> storedCents(QByteArrayView utf8)
{
    // the side a line leaves empty: half the amounts of a ledger
    if (utf8.isEmpty())
        return std::nullopt;
    if (const auto cents = plainCents(utf8.data(), utf8.size()))
        return cents;
    return storedCents(QVariant(QString::fromUtf8(utf8)));
}

std::optional<qint64> plainStoredCents(QByteArrayView utf8) { return plainCents(utf8.data(), utf8.size()); }

// Written digit by digit: a large ledger writes two or three of these a line.
QString centsCell(const std::optional<qint64>& cents)
{
    if (!cents)
        return QString();
    char16_t digits[24];
    char16_t* at = std::end(digits);
    quint64 rest = *cents < 0 ? 0 - quint64(*cents) : quint64(*cents);
    do {
        *--at = char16_t(u'0' + rest % 10);
        rest /= 10;
    } while (rest);
    if (*cents < 0)
        *--at = u'-';
    return QString(reinterpret_cast<const QChar*>(at), std::end(digits) - at);
}

qint64 cellCents(const QString& cell) { return cell.isEmpty() ? 0 : vb::ValExact(cell, 0).units(); }

QString storedText(const QVariant& stored)
{
    if (stored.typeId() == QMetaType::QString)
        return *static_cast<const QString*>(stored.constData());
    return vb::CStr(vb::Nz(stored, QString()));
}

namespace {

// Whether the text is a whole number as "##0" writes it (no sign on zero, no leading zeros, a sign
// only before a digit), short enough to keep every digit: such a text is its own page text.
bool isWrittenWhole(const QString& text)
{
    const qsizetype sign = text.startsWith(u'-') ? 1 : 0;
    const qsizetype digits = text.size() - sign;
    if (digits < 1 || digits > 15 || text[sign] == u'0')
        return text == QStringLiteral("0");
    for (qsizetype i = sign; i < text.size(); ++i)
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    return true;
}

} // namespace

// A large ledger formats a hundred thousand cells: the stored whole cents pass through as they are.
QString pageAmount(const QString& cell)
{
    if (cell.isEmpty() || isWrittenWhole(cell))
        return cell;
    return vb::Format(vb::Val(cell), QStringLiteral("##0"));
}

QString exportAmount(const QString& cell)
{
    const qint64 cents = cellCents(cell);
    return cents == 0 ? QString() : vb::Cents::fromCents(cents).toText();
}

QString accountPart(const QString& code)
{
    const qsizetype dash = code.indexOf(u'-');
    return dash < 0 ? code : code.left(dash);
}

QString itemPart(const QString& code)
{
    const qsizetype dash = code.indexOf(u'-');
    return dash < 0 ? QString() : code.mid(dash + 1);
}

bool cellsAreZero(const std::vector<QStringList>& rows, int r, std::initializer_list<int> columns)
{
    for (int c : columns)
        if (cellCents(rows[c][r]) != 0)
            return false;
    return true;
}

void removeRow(std::vector<QStringList>& rows, int r)
{
    for (QStringList& column : rows)
        column.removeAt(r);
}

} // namespace books
