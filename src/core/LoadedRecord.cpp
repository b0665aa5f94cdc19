// The digest of a record as loaded: a type mark and the canonical text of each value, fed in read
// order into one hash.
#include "core/LoadedRecord.h"

#include "core/mdlDAO.h"

#include <QCryptographicHash>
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

void addRowMark(QCryptographicHash& hash) { hash.addData(QByteArrayView("R", 1)); }

QByteArray closeDigest(QCryptographicHash& hash, qint64 rows)
{
    hash.addData(QByteArray("#") + QByteArray::number(rows));
    return hash.result();
}

} // namespace

QByteArray Fingerprint(const QString& selectSql)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    auto rs = mdlDAO::OpenRecordset(selectSql, jet::dbOpenForwardOnly);
    const int columns = rs->fieldCount();
    qint64 rows = 0;
    for (; !rs->eof(); rs->moveNext()) {
        addRowMark(hash);
        for (int i = 0; i < columns; ++i)
            addValue(hash, rs->field(i));
        ++rows;
    }
    rs->close();
    return closeDigest(hash, rows);
}

void RowsDigest::addRow(const std::vector<QVariant>& values)
{
    addRowMark(hash_);
    for (const QVariant& value : values)
        addValue(hash_, value);
    ++rows_;
}

QByteArray RowsDigest::result() { return closeDigest(hash_, rows_); }

QByteArray RowFingerprint(const std::vector<QVariant>& values)
{
    RowsDigest digest;
    digest.addRow(values);
    return digest.result();
}

bool Unchanged(const QString& selectSql, const QByteArray& loaded)
{
    return loaded.isEmpty() || Fingerprint(selectSql) == loaded;
}

} // namespace loadedrecord
