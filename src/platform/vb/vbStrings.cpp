// Text functions of the runtime: 1-based positions, the original's argument checks and its code page.
#include "platform/vb/vb.h"

#include "platform/vb/vbNumbers.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace vb {

using namespace detail;

namespace {

// Implements string functions over QString; where arguments are checked, a bad one raises
// kInvalidArgument before the text is used. Positions come in 1-based and are shifted by one on
// the way into Qt and back, so Qt's -1 for no match comes out as 0. The functions that take a
// CompareMethod turn it into a Qt case flag through one helper. Chr and Asc use per-thread GBK
// converters for codes from 0x80 up, while ChrW and AscW work on the UTF-16 unit directly.
void requireNonNegative(int value)
{
    if (value < 0)
        throw VbError(kInvalidArgument);
}

void requirePosition(int start)
{
    if (start < 1)
        throw VbError(kInvalidArgument);
}

Qt::CaseSensitivity sensitivity(CompareMethod compare)
{
    return compare == vbTextCompare ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

// The original ran on the Chinese code page; Chr and Asc speak its double-byte codes.
QByteArray toCodePage(QStringView text)
{
    // One converter per thread, since the object may not be used by two threads at once. Stateless
    // keeps the calls independent: half a surrogate pair at the end of one text cannot carry over
    // into the next.
    thread_local QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    if (!encoder.isValid())
        return text.toLatin1();
    QByteArray bytes = encoder.encode(text);
    return bytes;
}

QString fromCodePage(const QByteArray& bytes)
{
    thread_local QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

} // namespace

QString Left(const QString& text, int length)
{
    requireNonNegative(length);
    return text.left(length);
}

QString Right(const QString& text, int length)
{
    requireNonNegative(length);
    return text.right(length);
}

QString Mid(const QString& text, int start)
{
    requirePosition(start);
    if (start > text.size())
        return QStringLiteral("");
    return text.mid(start - 1);
}

QString Mid(const QString& text, int start, int length)
{
    requirePosition(start);
    requireNonNegative(length);
    if (start > text.size())
        return QStringLiteral("");
    return text.mid(start - 1, length);
}

int Len(const QString& text) { return static_cast<int>(text.size()); }

// Counts double-byte widths, not UTF-16 storage: a unit below 0x80 is 1 and any other is 2, so
// "A中" gives 3. A surrogate pair is two units and counts 4.
int LenB(const QString& text)
{
    int bytes = 0;
    for (const QChar c : text)
        bytes += c.unicode() < 0x80 ? 1 : 2;
    return bytes;
}

int InStr(const QString& text, const QString& sought) { return InStr(1, text, sought); }

int InStr(int start, const QString& text, const QString& sought, CompareMethod compare)
{
    requirePosition(start);
    if (sought.isEmpty())
        return start;
    if (start > text.size())
        return 0;
    return static_cast<int>(text.indexOf(sought, start - 1, sensitivity(compare))) + 1;
}

// Finds the last match that ends at or before start, with -1 standing for the end of the text. For
// "abcabc", "bc" and start 5 the highest allowed index is 5 - 2 = 3, so the match at index 4 is
// passed over and index 1 comes back as 2.
int InStrRev(const QString& text, const QString& sought, int start, CompareMethod compare)
{
    if (start == 0 || start < -1)
        throw VbError(kInvalidArgument);
    const int length = static_cast<int>(text.size());
    const int last = start == -1 ? length : start;
    if (sought.isEmpty())
        return last;
    if (last > length)
        return 0;
    // The whole match must lie within the first `last` characters.
    const qsizetype from = last - sought.size();
    // Must not reach lastIndexOf, which counts a negative position back from the end of the text.
    if (from < 0)
        return 0;
    return static_cast<int>(text.lastIndexOf(sought, from, sensitivity(compare))) + 1;
}

// The result begins at start, not at the first character: Replace("banana", "a", "o", 3, 1) cuts
// the text to "nana", replaces one hit and returns "nona". A count of -1 sets no limit.
QString Replace(const QString& text, const QString& find, const QString& replaceWith, int start, int count,
                CompareMethod compare)
{
    requirePosition(start);
    if (count < -1)
        throw VbError(kInvalidArgument);
    if (start > text.size())
        return QStringLiteral("");
    QString rest = text.mid(start - 1);
    // An empty find would hit at pos without moving it on, so the loop below would not end for a
    // count of -1.
    if (find.isEmpty() || count == 0)
        return rest;
    QString out;
    out.reserve(rest.size());
    qsizetype pos = 0;
    int done = 0;
    while (count == -1 || done < count) {
        const qsizetype hit = rest.indexOf(find, pos, sensitivity(compare));
        if (hit < 0)
            break;
        out += QStringView(rest).mid(pos, hit - pos);
        out += replaceWith;
        pos = hit + find.size();
        ++done;
    }
    out += QStringView(rest).mid(pos);
    return out;
}

QString LTrim(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return text.mid(i);
}

QString RTrim(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && isBlank(text[n - 1]))
        --n;
    return text.left(n);
}

QString Trim(const QString& text) { return LTrim(RTrim(text)); }
QString UCase(const QString& text) { return text.toUpper(); }
QString LCase(const QString& text) { return text.toLower(); }

QString Space(int count)
{
    requireNonNegative(count);
    return QString(count, QLatin1Char(' '));
}

QString String(int count, QChar character)
{
    requireNonNegative(count);
    return QString(count, character);
}

QString String(int count, const QString& character)
{
    if (character.isEmpty())
        throw VbError(kInvalidArgument);
    return String(count, character[0]);
}

int StrComp(const QString& a, const QString& b, CompareMethod compare)
{
    const int c = QString::compare(a, b, sensitivity(compare));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QStringList Split(const QString& text, const QString& delimiter, int limit, CompareMethod compare)
{
    if (limit < -1)
        throw VbError(kInvalidArgument);
    if (text.isEmpty() || limit == 0)
        return {};
    if (delimiter.isEmpty() || limit == 1)
        return {text};
    QStringList parts;
    qsizetype pos = 0;
    // Stops one part short of limit so that the remainder goes in whole as the last part: "a,b,c"
    // with limit 2 gives "a" and "b,c". A delimiter at the end leaves an empty last part.
    while (limit == -1 || parts.size() < limit - 1) {
        const qsizetype hit = text.indexOf(delimiter, pos, sensitivity(compare));
        if (hit < 0)
            break;
        parts.append(text.mid(pos, hit - pos));
        pos = hit + delimiter.size();
    }
    parts.append(text.mid(pos));
    return parts;
}

QString Join(const QStringList& parts, const QString& delimiter) { return parts.join(delimiter); }

QString Chr(int code)
{
    if (code < -32768 || code > 65535)
        throw VbError(kInvalidArgument);
    // Brings the signed and the unsigned form of a code together: -10544 and 54992 both become
    // 0xD6D0, whose two bytes decode to "中".
    const int unsignedCode = code & 0xFFFF;
    if (unsignedCode < 0x80)
        return QString(QChar(static_cast<char16_t>(unsignedCode)));
    QByteArray bytes;
    if (unsignedCode > 0xFF)
        bytes.append(static_cast<char>(unsignedCode >> 8));
    bytes.append(static_cast<char>(unsignedCode & 0xFF));
    return fromCodePage(bytes);
}

int Asc(const QString& text)
{
    if (text.isEmpty())
        throw VbError(kInvalidArgument);
    const QChar first = text[0];
    if (first.unicode() < 0x80)
        return first.unicode();
    // A character outside the basic plane takes two units, and the encoder needs both halves
    // together.
    const QByteArray bytes = toCodePage(QStringView(text).left(first.isHighSurrogate() ? 2 : 1));
    if (bytes.size() == 1)
        return static_cast<unsigned char>(bytes[0]);
    if (bytes.size() != 2)
        return '?'; // no double-byte code in the code page
    const int code = (static_cast<unsigned char>(bytes[0]) << 8) | static_cast<unsigned char>(bytes[1]);
    // Codes from 0x8000 up wrap to negative: 0xD6D0 gives -10544, which Chr takes back.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(code)); // the original's Integer
}

QString ChrW(int code)
{
    if (code < -32768 || code > 65535)
        throw VbError(kInvalidArgument);
    return QString(QChar(static_cast<char16_t>(code & 0xFFFF)));
}

int AscW(const QString& text)
{
    if (text.isEmpty())
        throw VbError(kInvalidArgument);
    return static_cast<std::int16_t>(text[0].unicode());
}

QString Str(double value)
{
    QString text = CStr(value);
    // Str, unlike CStr, writes no zero before the point: " .5", "-.25".
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    // A number that is not negative gets a space where the minus sign would stand.
    return value < 0 ? text : QLatin1Char(' ') + text;
}

} // namespace vb
