// pxlib writes the 5.x layout of a table. A 4.x table differs from it only in its version marks (the
// field types given to it are those 4.x knows), and a 3.x table lacks the 32-byte header extension
// that 4.x brought, which holds the code page and the encryption code: both are made by rewriting the
// header once the library has closed the file. The data blocks after the header are the same in all
// three.
#include "platform/export/ParadoxTable.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>

extern "C" {
#include <paradox.h>
}

namespace exporting {

namespace {

constexpr int kMaxAlphaBytes = 255;
constexpr int kMaxFieldNameBytes = 25;
constexpr int kMaxTableNameBytes = 79;
constexpr int kGbkCodePage = 936;
// Paradox dates count days from 1 January of year 1, which is day 1.
constexpr qint64 kJulianDayBeforeYear1 = 1721425;
// The smallest value of a short or long field is its null mark.
constexpr qint64 kShortMax = 32767;
constexpr qint64 kLongMax = 2147483647;

// Header offsets of the table file.
constexpr int kHeaderSizeAt = 0x02;
constexpr int kEncryptionAt = 0x25;
constexpr int kVersionAt = 0x39;
constexpr int kUsedHeaderSizeAt = 0x51; // the bytes of the header in use, extension included
constexpr int kExtensionAt = 0x58; // 4.x and later: version words, encryption code, code page, …
constexpr int kExtensionSize = 0x20;

struct FieldSpec {
    char type = pxfAlpha;
    int length = 1;
};

struct DocDeleter {
    void operator()(pxdoc_t* doc) const { PX_delete(doc); }
};
using Doc = std::unique_ptr<pxdoc_t, DocDeleter>;

void keepFirstError(pxdoc_t* doc, int level, const char* message, void* data)
{
    Q_UNUSED(doc)
    auto* first = static_cast<QByteArray*>(data);
    if (level != PX_Warning && first->isEmpty())
        *first = message;
}

bool allWholeNumbersWithin(const Table& table, int column, qint64 limit)
{
    return std::all_of(table.rows.begin(), table.rows.end(), [&](const QStringList& row) {
        const QString cell = row.value(column);
        bool ok = true;
        const qint64 v = cell.isEmpty() ? 0 : cell.toLongLong(&ok);
        return ok && v >= -limit && v <= limit;
    });
}

// A column's declared type decides first: money fields as money and other fractional numbers as
// numbers, whatever decimals their values need; a date field that may hold times as a timestamp where
// the version has one. Otherwise, as the dBASE writer: texts as wide as the longest value; whole
// numbers in the smallest integer field the version has that holds every value; amounts as money;
// other decimals as numbers.
FieldSpec fieldFor(const Table& table, int column, ParadoxVersion version)
{
    // Money and number fields are binary doubles: a column with a figure one cannot hold keeps its text.
    const int decimals = table.isNumber(column) && !doublesHoldColumn(table, column) ? Table::kText : table.decimalsOf(column);
    const Table::Declared declared = table.declaredOf(column);
    if (declared == Table::Declared::DateTime && version == ParadoxVersion::V5)
        return {pxfTimestamp, 8};
    if (declared == Table::Declared::Money && decimals >= 0)
        return {pxfCurrency, 8};
    if (declared == Table::Declared::Number && decimals > 0)
        return {pxfNumber, 8};
    if (decimals == Table::kDate)
        return {pxfDate, 4};
    if (decimals == 0 && allWholeNumbersWithin(table, column, kShortMax))
        return {pxfShort, 2};
    if (decimals == 0 && version == ParadoxVersion::V5 && allWholeNumbersWithin(table, column, kLongMax))
        return {pxfLong, 4};
    if (decimals == 2)
        return {pxfCurrency, 8};
    if (decimals >= 0)
        return {pxfNumber, 8};
    int width = 1;
    for (const QStringList& row : table.rows)
        width = std::max(width, int(gbkBytes(row.value(column)).size()));
    return {pxfAlpha, std::min(width, kMaxAlphaBytes)};
}

void setValue(pxval_t& value, const FieldSpec& field, const QString& cell, QByteArray& text)
{
    value.type = field.type;
    value.isnull = cell.isEmpty() ? 1 : 0;
    if (cell.isEmpty())
        return;
    switch (field.type) {
    case pxfAlpha:
        text = gbkBytes(cutToGbkBytes(cell, field.length));
        value.value.str.val = text.data();
        value.value.str.len = int(text.size());
        break;
    case pxfDate: {
        const QDate date = QDate::fromString(cell, Qt::ISODate);
        if (!date.isValid())
            throw ExportError(QStringLiteral("“%1”不是有效的日期，不能写入数据库文件。").arg(cell));
        value.value.lval = long(date.toJulianDay() - kJulianDayBeforeYear1);
        break;
    }
    case pxfTimestamp: {
        QDateTime at = QDateTime::fromString(cell, Qt::ISODate);
        if (!at.isValid())
            at = QDateTime::fromString(cell, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!at.isValid())
            at = QDateTime(QDate::fromString(cell, Qt::ISODate), QTime(0, 0));
        if (!at.isValid())
            throw ExportError(QStringLiteral("“%1”不是有效的日期，不能写入数据库文件。").arg(cell));
        // milliseconds from the start of day 1, the first of January of year 1
        const qint64 days = at.date().toJulianDay() - kJulianDayBeforeYear1;
        value.value.dval = double(days * 86400 + at.time().msecsSinceStartOfDay() / 1000) * 1000.0;
        break;
    }
    case pxfShort:
    case pxfLong: value.value.lval = long(cell.toLongLong()); break;
    default: value.value.dval = cell.toDouble(); break;
    }
}

void writeRows(pxdoc_t* doc, const Table& table, const std::vector<FieldSpec>& fields)
{
    std::vector<pxval_t> values(fields.size());
    std::vector<pxval_t*> pointers(fields.size());
    std::vector<QByteArray> texts(fields.size());
    for (const QStringList& row : table.rows) {
        for (size_t c = 0; c < fields.size(); ++c) {
            values[c] = pxval_t{};
            setValue(values[c], fields[c], row.value(int(c)), texts[c]);
            pointers[c] = &values[c];
        }
        if (PX_insert_record(doc, pointers.data()) < 0)
            throw ExportError(QStringLiteral("写入数据库文件失败。"));
    }
}

int word(const QByteArray& bytes, int at)
{
    return int(quint8(bytes[at])) | int(quint8(bytes[at + 1])) << 8;
}

void putWord(QByteArray& bytes, int at, int value)
{
    bytes[at] = char(value & 0xff);
    bytes[at + 1] = char((value >> 8) & 0xff);
}

void rewriteHeader(const QString& path, ParadoxVersion version)
{
    if (version == ParadoxVersion::V5)
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        throw ExportError(QStringLiteral("写入数据库文件失败。"));
    QByteArray bytes = file.readAll();
    const int headerSize = word(bytes, kHeaderSizeAt);
    if (headerSize > bytes.size() || headerSize < kExtensionAt + kExtensionSize)
        throw ExportError(QStringLiteral("写入数据库文件失败。"));
    if (version == ParadoxVersion::V4) {
        bytes[kVersionAt] = 0x09;
        const char marks[] = {0x09, 0x01, 0x09, 0x01}; // the two version words of the extension
        bytes.replace(kExtensionAt, 4, marks, 4);
    } else {
        bytes[kVersionAt] = 0x03;
        // 4.x and later put a mark here that sends readers to the extension's encryption code; a 3.x
        // table keeps its code here, zero for none, or its readers decode the plain blocks as garbage.
        bytes.replace(kEncryptionAt, 4, QByteArray(4, '\0'));
        putWord(bytes, kUsedHeaderSizeAt, word(bytes, kUsedHeaderSizeAt) - kExtensionSize);
        bytes.remove(kExtensionAt, kExtensionSize);
        bytes.insert(headerSize - kExtensionSize, QByteArray(kExtensionSize, '\0'));
    }
    if (!file.seek(0) || file.write(bytes) != bytes.size() || !file.flush())
        throw ExportError(QStringLiteral("写入数据库文件失败。"));
}

} // namespace

void writeParadox(const QString& path, const Table& table, ParadoxVersion version)
{
    Doc doc(PX_new());
    if (!doc)
        throw ExportError(QStringLiteral("不能创建数据库文件。"));
    QByteArray firstError;
    doc->errorhandler = keepFirstError;
    doc->errorhandler_user_data = &firstError;

    const QStringList names = uniqueColumnNames(table.headers, kMaxFieldNameBytes);
    std::vector<FieldSpec> fields;
    // The library keeps the field list and frees it with the document: it comes from its allocator.
    auto* list = static_cast<pxfield_t*>(doc->malloc(doc.get(), sizeof(pxfield_t) * size_t(std::max<qsizetype>(names.size(), 1)),
                                                     "field list"));
    for (int c = 0; c < names.size(); ++c) {
        fields.push_back(fieldFor(table, c, version));
        list[c].px_fname = PX_strdup(doc.get(), gbkBytes(names[c]).constData());
        list[c].px_ftype = fields.back().type;
        list[c].px_flen = fields.back().length;
        list[c].px_fdc = 0;
    }
    if (PX_create_file(doc.get(), list, int(names.size()), QFile::encodeName(path).constData(), pxfFileTypNonIndexDB) < 0)
        throw ExportError(QStringLiteral("不能创建数据库文件。"));
    doc->px_head->px_fileversion = 50;
    const QByteArray tableName = gbkBytes(cutToGbkBytes(QFileInfo(path).completeBaseName(), kMaxTableNameBytes));
    const bool headerSet = PX_set_parameter(doc.get(), "tablename", tableName.constData()) == 0
                           && PX_set_value(doc.get(), "codepage", kGbkCodePage) == 0;
    try {
        if (!headerSet)
            throw ExportError(QStringLiteral("写入数据库文件失败。"));
        writeRows(doc.get(), table, fields);
    } catch (...) {
        PX_close(doc.get());
        throw;
    }
    PX_close(doc.get());
    if (!firstError.isEmpty())
        throw ExportError(QStringLiteral("写入数据库文件失败。"));
    rewriteHeader(path, version);
}

} // namespace exporting
