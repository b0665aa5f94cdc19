// The digest of a record as loaded: a type mark and the canonical text of each value, fed in read
// order into one hash.
#include "core/LoadedRecord.h"

#include "core/mdlDAO.h"

#include <QDateTime>

#include <charconv>

namespace loadedrecord {

namespace {

// Each value is written with its kind and length, so that no two different rows feed the same bytes
// (Null differs from an empty text, "1","23" from "12","3"). The bytes go into the row's buffer and
// into the hash once a row: a digest is taken of every record a window loads and every save writes,
// a document's two hundred lines of thirty columns each. A text is fed as UTF-8, the bytes a book file
// holds, so that a text cell read from the file goes in as it is, unmade into a QString.
struct Digits {
    explicit Digits(qint64 number) : size(std::to_chars(text, text + sizeof text, number).ptr - text) {}
    char text[24];
    qsizetype size;
};

void appendNumber(std::string& out, qint64 number)
{
    const Digits digits(number);
    out.append(digits.text, size_t(digits.size));
}

void appendBytes(std::string& out, char kind, const char* data, qsizetype size)
{
    out += kind;
    appendNumber(out, size);
    out += ':';
    if (size > 0)
        out.append(data, size_t(size));
}

// A text as UTF-8; one of ASCII alone, as codes and figures are, is written without a conversion.
void appendText(std::string& out, const QString& text)
{
    const QChar* units = text.constData();
    const qsizetype size = text.size();
    bool ascii = true;
    for (qsizetype k = 0; k < size && ascii; ++k)
        ascii = units[k].unicode() < 0x80;
    if (!ascii) {
        const QByteArray utf8 = text.toUtf8();
        return appendBytes(out, 'T', utf8.constData(), utf8.size());
    }
    out += 'T';
    appendNumber(out, size);
    out += ':';
    for (qsizetype k = 0; k < size; ++k)
        out += char(units[k].unicode());
}

void addValue(std::string& out, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return appendBytes(out, 'N', nullptr, 0);
    switch (value.typeId()) {
    case QMetaType::QString:
        return appendText(out, *static_cast<const QString*>(value.constData()));
    case QMetaType::Double:
    case QMetaType::Float: {
        const QByteArray text = QByteArray::number(value.toDouble(), 'g', 17);
        return appendBytes(out, 'F', text.constData(), text.size());
    }
    case QMetaType::QDateTime: {
        const QByteArray text = value.toDateTime().toString(Qt::ISODateWithMs).toUtf8();
        return appendBytes(out, 'D', text.constData(), text.size());
    }
    case QMetaType::QDate: {
        const QByteArray text = value.toDate().toString(Qt::ISODate).toUtf8();
        return appendBytes(out, 'D', text.constData(), text.size());
    }
    case QMetaType::QByteArray: {
        const QByteArray& bytes = *static_cast<const QByteArray*>(value.constData());
        return appendBytes(out, 'B', bytes.constData(), bytes.size());
    }
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        // a Boolean reads as -1/0 on one engine and true/false on another
        const Digits digits(value.typeId() == QMetaType::Bool ? (value.toBool() ? -1 : 0) : value.toLongLong());
        return appendBytes(out, 'I', digits.text, digits.size);
    }
    default:
        return appendText(out, value.toString());
    }
}

} // namespace

// BLAKE2b: a document of 200 lines feeds some 100 KB, which SHA-256 as Qt computes it hashes five times slower.
RowDigest::RowDigest() : hash_(QCryptographicHash::Blake2b_256) {}

void RowDigest::addRow(const jet::Recordset& rs, int firstColumn)
{
    row_.assign(1, 'R');
    const int columns = rs.fieldCount();
    for (int i = firstColumn; i < columns; ++i) {
        // a text cell the engine hands over as its bytes is the text field() would make of them,
        // except in a date column, which makes a date of it
        if (const auto bytes = rs.fieldBytes(i); bytes && rs.fieldType(i) != jet::dbDate)
            appendBytes(row_, 'T', bytes->data(), bytes->size());
        else
            addValue(row_, rs.field(i));
    }
    hash_.addData(QByteArrayView(row_.data(), qsizetype(row_.size())));
    ++rows_;
}

void RowDigest::addRow(const std::vector<QVariant>& values)
{
    row_.assign(1, 'R');
    for (const QVariant& value : values)
        addValue(row_, value);
    hash_.addData(QByteArrayView(row_.data(), qsizetype(row_.size())));
    ++rows_;
}

QByteArray RowDigest::result()
{
    hash_.addData(QByteArray("#") + QByteArray::number(rows_));
    return hash_.result();
}

QByteArray Fingerprint(const QString& selectSql)
{
    RowDigest digest;
    auto rs = mdlDAO::OpenRecordset(selectSql, jet::dbOpenForwardOnly);
    for (; !rs->eof(); rs->moveNext())
        digest.addRow(*rs);
    rs->close();
    return digest.result();
}

QByteArray RowFingerprint(const std::vector<QVariant>& values)
{
    RowDigest digest;
    digest.addRow(values);
    return digest.result();
}

bool Unchanged(const QString& selectSql, const QByteArray& loaded)
{
    return loaded.isEmpty() || Fingerprint(selectSql) == loaded;
}

} // namespace loadedrecord
