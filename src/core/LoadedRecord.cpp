// The digest of a record as loaded: a type mark and the canonical text of each value, fed in read
// order into one hash.
#include "core/LoadedRecord.h"

#include "core/mdlDAO.h"

#include <QDateTime>

namespace loadedrecord {

namespace {

// Each value is written with its kind and length, so that no two different rows feed the same bytes
// (Null differs from an empty text, "1","23" from "12","3").
void addValue(QCryptographicHash& hash, const QVariant& value)
{
    QByteArray text;
    char kind = 'N';
    if (value.isValid() && !value.isNull()) {
        switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            kind = 'F';
            text = QByteArray::number(value.toDouble(), 'g', 17);
            break;
        case QMetaType::QDateTime:
            kind = 'D';
            text = value.toDateTime().toString(Qt::ISODateWithMs).toUtf8();
            break;
        case QMetaType::QDate:
            kind = 'D';
            text = value.toDate().toString(Qt::ISODate).toUtf8();
            break;
        case QMetaType::QByteArray:
            kind = 'B';
            text = value.toByteArray();
            break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            // a Boolean reads as -1/0 on one engine and true/false on another
            kind = 'I';
            text = QByteArray::number(value.typeId() == QMetaType::Bool ? (value.toBool() ? -1 : 0) : value.toLongLong());
            break;
        default:
            kind = 'T';
            text = value.toString().toUtf8();
            break;
        }
    }
    hash.addData(QByteArrayView(&kind, 1));
    hash.addData(QByteArray::number(text.size()));
    hash.addData(QByteArrayView(":", 1));
    hash.addData(text);
}

} // namespace

RowDigest::RowDigest() : hash_(QCryptographicHash::Sha256) {}

void RowDigest::addRow(const jet::Recordset& rs)
{
    hash_.addData(QByteArrayView("R", 1));
    const int columns = rs.fieldCount();
    for (int i = 0; i < columns; ++i)
        addValue(hash_, rs.field(i));
    ++rows_;
}

void RowDigest::addRow(const std::vector<QVariant>& values)
{
    hash_.addData(QByteArrayView("R", 1));
    for (const QVariant& value : values)
        addValue(hash_, value);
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
