#include "platform/export/TableExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTextStream>

#include <shapefil.h>
#include <xlsxwriter.h>

namespace exporting {

namespace {

QByteArray gbk(const QString& text)
{
    QStringEncoder encoder("GBK");
    if (!encoder.isValid())
        throw ExportError(QStringLiteral("系统缺少 GBK 编码，不能写入数据库文件。"));
    return encoder.encode(text);
}

// Moves a finished file onto the chosen path, replacing what was there only once the new file exists.
void moveOnto(const QString& written, const QString& path)
{
    if (QFile::exists(path) && !QFile::remove(path))
        throw ExportError(QStringLiteral("文件[%1]正在使用或只读，不能替换。").arg(QFileInfo(path).fileName()));
    if (!QFile::rename(written, path))
        throw ExportError(QStringLiteral("不能写入文件[%1]。").arg(QFileInfo(path).fileName()));
}

bool validSheetName(const QString& name)
{
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    if (name.isEmpty() || name.size() > 31 || name.startsWith(u'\'') || name.endsWith(u'\''))
        return false;
    for (const QChar c : name)
        if (forbidden.contains(c))
            return false;
    return true;
}

void writeXlsx(const QString& file, const Table& table, const QString& sheetName)
{
    if (!validSheetName(sheetName))
        throw ExportError(QStringLiteral("“%1”不是有效的工作表名称。").arg(sheetName));
    lxw_workbook* book = workbook_new(QFile::encodeName(file).constData());
    if (!book)
        throw ExportError(QStringLiteral("不能创建 Excel 文件。"));
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName.toUtf8().constData());
    const auto put = [sheet](int row, const QStringList& cells) {
        for (int c = 0; c < cells.size(); ++c)
            if (!cells[c].isEmpty())
                worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(c), cells[c].toUtf8().constData(), nullptr);
    };
    put(0, table.headers);
    for (size_t r = 0; r < table.rows.size(); ++r)
        put(int(r) + 1, table.rows[r]);
    if (workbook_close(book) != LXW_NO_ERROR)
        throw ExportError(QStringLiteral("写入 Excel 文件失败。"));
}

// dBASE III/IV and FoxPro 2.x read the same table of character fields.
void writeDbf(const QString& file, const Table& table)
{
    const int textWidth = 254;
    DBFHandle dbf = DBFCreateEx(QFile::encodeName(file).constData(), "GBK");
    if (!dbf)
        throw ExportError(QStringLiteral("不能创建数据库文件。"));
    const QStringList names = uniqueColumnNames(table.headers, 10);
    bool ok = true;
    for (const QString& name : names)
        ok = ok && DBFAddField(dbf, gbk(name).constData(), FTString, textWidth, 0) >= 0;
    for (size_t r = 0; ok && r < table.rows.size(); ++r)
        for (int c = 0; ok && c < names.size(); ++c) {
            QByteArray value = gbk(table.rows[r].value(c));
            value.truncate(textWidth);
            ok = DBFWriteStringAttribute(dbf, int(r), c, value.constData()) != 0;
        }
    DBFClose(dbf);
    if (!ok)
        throw ExportError(QStringLiteral("写入数据库文件失败。"));
}

QString csvField(const QString& text)
{
    QString t = text;
    return u'"' + t.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

void writeText(const QString& file, const Table& table)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        throw ExportError(QStringLiteral("不能写入文本文件。"));
    QTextStream s(&out);
    s.setEncoding(QStringConverter::Utf8);
    const auto line = [&s](const QStringList& cells) {
        QStringList quoted;
        for (const QString& c : cells)
            quoted << csvField(c);
        s << quoted.join(u',') << "\r\n";
    };
    line(table.headers);
    for (const QStringList& row : table.rows)
        line(row);
    s.flush();
    if (!out.commit())
        throw ExportError(QStringLiteral("写入文本文件失败。"));
}

// The section of the exported file in the Schema.ini of its folder, the other sections kept.
void writeSchema(const QString& folder, const QString& fileName, const Table& table)
{
    const QString path = folder + QStringLiteral("/Schema.ini");
    QStringList kept;
    QFile old(path);
    if (old.open(QIODevice::ReadOnly)) {
        bool ours = false;
        for (const QString& l : QString::fromUtf8(old.readAll()).split(u'\n')) {
            const QString t = l.trimmed();
            if (t.startsWith(u'[') && t.endsWith(u']'))
                ours = t.mid(1, t.size() - 2).compare(fileName, Qt::CaseInsensitive) == 0;
            if (!ours && !t.isEmpty())
                kept << t;
        }
    }
    QStringList section{u'[' + fileName + u']', QStringLiteral("ColNameHeader=True"),
                        QStringLiteral("CharacterSet=65001"), QStringLiteral("Format=CSVDelimited")};
    const QStringList names = uniqueColumnNames(table.headers);
    for (int c = 0; c < names.size(); ++c)
        section << QStringLiteral("Col%1=\"%2\" Char Width 255").arg(c + 1).arg(names[c]);
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        throw ExportError(QStringLiteral("不能写入 Schema.ini。"));
    out.write((kept + section).join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    if (!out.commit())
        throw ExportError(QStringLiteral("不能写入 Schema.ini。"));
}

QString htmlEscaped(const QString& text) { return text.toHtmlEscaped(); }

void writeHtml(const QString& file, const QString& title, const Table& table)
{
    QString page = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                                  "</head>\n<body>\n<table border=\"1\">\n<caption>%1</caption>\n")
                       .arg(htmlEscaped(title));
    const auto row = [&page](const QStringList& cells, const char* tag) {
        page += QStringLiteral("<tr>");
        for (const QString& c : cells)
            page += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), htmlEscaped(c));
        page += QStringLiteral("</tr>\n");
    };
    row(table.headers, "th");
    for (const QStringList& r : table.rows)
        row(r, "td");
    page += QStringLiteral("</table>\n</body>\n</html>\n");
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        throw ExportError(QStringLiteral("不能写入网页文件。"));
    out.write(page.toUtf8());
    if (!out.commit())
        throw ExportError(QStringLiteral("写入网页文件失败。"));
}

} // namespace

ExportError::ExportError(const QString& description)
    : errors::NumberedError(3051, description, QStringLiteral("exporting"))
{
}

QStringList uniqueColumnNames(const QStringList& headers, int maxBytes)
{
    static const QString forbidden = QStringLiteral("[]!.`\"'");
    QStringList out;
    QStringList taken;
    for (int i = 0; i < headers.size(); ++i) {
        QString name = headers[i].trimmed();
        for (QChar& c : name)
            if (forbidden.contains(c) || c.unicode() < 0x20)
                c = u'_';
        if (name.isEmpty())
            name = QStringLiteral("列%1").arg(i + 1);
        const auto shorten = [maxBytes](QString n, const QString& suffix) {
            while (maxBytes > 0 && !n.isEmpty() && gbk(n + suffix).size() > maxBytes)
                n.chop(1);
            return n + suffix;
        };
        QString candidate = shorten(name, {});
        for (int n = 2; taken.contains(candidate.toLower()); ++n)
            candidate = shorten(name, QStringLiteral("_%1").arg(n));
        taken << candidate.toLower();
        out << candidate;
    }
    return out;
}

void writeTable(Format format, const QString& path, const Table& table, const QString& sheetName)
{
    const QFileInfo target(path);
    // Beside the target, so that the finished file moves onto it by a rename.
    QTemporaryDir dir(target.absolutePath() + QStringLiteral("/.export-XXXXXX"));
    if (!dir.isValid())
        throw ExportError(QStringLiteral("不能在文件夹[%1]中写入文件。").arg(target.absolutePath()));
    const QString written = dir.filePath(target.fileName());
    switch (format) {
    case Format::Xlsx:
        writeXlsx(written, table, sheetName);
        break;
    case Format::Text:
        writeText(written, table);
        break;
    case Format::Html:
        writeHtml(written, target.completeBaseName(), table);
        break;
    case Format::Dbf: {
        writeDbf(written, table);
        const QString cpg = target.completeBaseName() + QStringLiteral(".cpg");
        if (QFile::exists(dir.filePath(cpg)))
            moveOnto(dir.filePath(cpg), target.absolutePath() + u'/' + cpg);
        break;
    }
    }
    moveOnto(written, target.absoluteFilePath());
    if (format == Format::Text)
        writeSchema(target.absolutePath(), target.fileName(), table);
}

} // namespace exporting
