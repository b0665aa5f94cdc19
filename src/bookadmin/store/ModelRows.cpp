// Reading the model's CSV rows and inserting them under their header.
#include "bookadmin/store/ModelRows.h"

#include "core/mdlDAO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace ModelRows {

namespace {

// Turns CSV text into a CsvTable and writes such a table to a database with one INSERT per record.
// ReadCsv decodes a file and hands the text to ParseCsv, which walks it once, character by
// character; InsertRows then uses the table's name and header to address the columns. Null and
// empty text stay apart all the way: an invalid QVariant ends up as the keyword Null, an empty
// string as a quoted literal. Malformed input throws from here, so a partly read table is not
// returned.
[[noreturn]] void malformed(const QString& name, int line, const QString& what)
{
    throw jet::JetError(3000, QStringLiteral("模板数据文件“%1.csv”第%2行：%3").arg(name).arg(line).arg(what));
}

} // namespace

namespace {

QStringList csvFilesIn(const QString& folder)
{
    // A folder that does not exist gives an empty list, not an error.
    const QDir dir(folder);
    QStringList out;
    for (const QString& file : dir.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name))
        out << dir.filePath(file);
    return out;
}

} // namespace

QStringList RowFiles(const QString& dataDir) { return csvFilesIn(dataDir + QStringLiteral("/model/rows")); }

QStringList SampleRowFiles(const QString& dataDir) { return csvFilesIn(dataDir + QStringLiteral("/sample/rows")); }

CsvTable ParseCsv(const QString& text, const QString& name)
{
    std::vector<QList<QVariant>> records;
    QList<QVariant> record;
    QString field;
    bool quoted = false;   // the field began with a quote
    bool inQuotes = false;
    int line = 1;
    auto endField = [&] {
        // The quoted flag is what tells "" from nothing: the line a,"",b yields an empty text in
        // the middle, a,,b an invalid QVariant.
        record.append(quoted || !field.isEmpty() ? QVariant(field) : QVariant());
        field.clear();
        quoted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            // Inside quotes commas and line feeds are plain text, and a doubled quote stands for
            // one: "a""b" reads as a"b.
            if (c != u'"')
                field += c;
            else if (i + 1 < text.size() && text.at(i + 1) == u'"')
                field += text.at(++i);
            else
                inQuotes = false;
            if (c == u'\n')
                ++line;
        } else if (c == u'"' && field.isEmpty() && !quoted) {
            // A quote opens a quoted field only as its first character; in ab"c it is kept as
            // text.
            quoted = inQuotes = true;
        } else if (c == u',') {
            endField();
        } else if (c == u'\n') {
            endField();
            records.push_back(record);
            record.clear();
            ++line;
        } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            // A carriage return is dropped only directly before a line feed, so CRLF files read
            // like LF files.
            continue;
        } else {
            if (quoted)
                malformed(name, line, QStringLiteral("引号之后还有文字"));
            field += c;
        }
    }
    if (inQuotes)
        malformed(name, line, QStringLiteral("引号没有结束"));
    if (!field.isEmpty() || quoted || !record.isEmpty())
        malformed(name, line, QStringLiteral("最后一行没有换行符"));
    if (records.empty())
        malformed(name, 1, QStringLiteral("没有标题行"));

    CsvTable table;
    table.name = name;
    for (const QVariant& column : records.front())
        table.header << column.toString();
    for (size_t r = 1; r < records.size(); ++r) {
        if (records[r].size() != table.header.size())
            malformed(name, int(r) + 1, QStringLiteral("字段个数与标题行不同"));
        table.rows.push_back(records[r]);
    }
    return table;
}

CsvTable ReadCsv(const QString& path)
{
    const QString name = QFileInfo(path).completeBaseName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw jet::JetError(3024, QStringLiteral("找不到文件“%1”。").arg(path));
    QStringDecoder decoder(QStringDecoder::Utf8);
    // Assigning to a QString runs the decoding, which has to happen before hasError is asked.
    const QString text = decoder(file.readAll());
    if (decoder.hasError())
        malformed(name, 1, QStringLiteral("不是UTF-8文本"));
    return ParseCsv(text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text, name);
}

void InsertRows(jet::Database& db, const CsvTable& table)
{
    QStringList columns;
    for (const QString& column : table.header)
        columns << mdlDAO::QuoteIdentifier(column);
    const QString head = QStringLiteral("INSERT INTO %1 (%2) VALUES (")
                             .arg(mdlDAO::QuoteIdentifier(table.name), columns.join(QStringLiteral(", ")));
    // No transaction is opened here; a caller that wants all rows or none must hold one.
    for (const auto& row : table.rows) {
        QStringList values;
        for (const QVariant& value : row)
            values << (value.isValid() ? mdlDAO::QuoteSql(value.toString()) : QStringLiteral("Null"));
        db.execute(head + values.join(QStringLiteral(", ")) + u')');
    }
}

} // namespace ModelRows
