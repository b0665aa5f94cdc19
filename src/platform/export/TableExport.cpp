/*
 * Writes a table of texts as a workbook, a dBASE file, comma-separated text, an HTML page or a
 * Paradox table. writeTable completes the path, lets the format's writer fill a file in a
 * temporary folder beside the target, then moves the result into place. Columns are addressed by
 * index through headers, rows and decimals alike, and isNumber decides whether a cell goes out as
 * a number or as text. Failures travel as ExportError, so a writer that throws never reaches the
 * final move.
 */
#include "platform/export/TableExport.h"

#include "platform/export/ParadoxTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

#include <shapefil.h>
#include <xlsxwriter.h>

namespace exporting {

namespace {

QByteArray gbk(const QString& text) { return gbkBytes(text); }

// Moves a finished file onto the chosen path, replacing what was there only once the new file exists.
void moveOnto(const QString& written, const QString& path)
{
    // QFile::rename does not overwrite, so the old file has to go first. If it cannot be removed,
    // the export stops here and leaves it untouched.
    if (QFile::exists(path) && !QFile::remove(path))
        throw ExportError(QStringLiteral("文件[%1]正在使用或只读，不能替换。").arg(QFileInfo(path).fileName()));
    if (!QFile::rename(written, path))
        throw ExportError(QStringLiteral("不能写入文件[%1]。").arg(QFileInfo(path).fileName()));
}

// Excel's rules for sheet names, checked before a workbook exists. An empty name, which is
// writeTable's default, is refused.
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

// Excel's number format for a column of these decimals: "0", "0.00", "0.0000"…
QByteArray numberFormat(int decimals)
{
    return decimals > 0 ? "0." + QByteArray(decimals, '0') : QByteArray("0");
}

// Column widths in Excel's character units: a CJK character takes two.
double displayWidth(const QString& text)
{
    double width = 0;
    for (const QChar c : text)
        width += c.unicode() >= 0x2E80 ? 2 : 1;
    return width;
}

void writeXlsx(const QString& file, const Table& table, const QString& sheetName)
{
    if (!validSheetName(sheetName))
        throw ExportError(QStringLiteral("“%1”不是有效的工作表名称。").arg(sheetName));
    lxw_workbook* book = workbook_new(QFile::encodeName(file).constData());
    if (!book)
        throw ExportError(QStringLiteral("不能创建 Excel 文件。"));
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName.toUtf8().constData());
    std::vector<lxw_format*> formats;
    for (int c = 0; c < table.headers.size(); ++c) {
        lxw_format* format = nullptr;
        if (table.isNumber(c)) {
            format = workbook_add_format(book);
            format_set_num_format(format, numberFormat(table.decimalsOf(c)).constData());
        }
        formats.push_back(format);
    }
    std::vector<double> widths(size_t(table.headers.size()), 0);
    // Empty cells are skipped, so they stay blank and add nothing to the width. Headers go out as
    // strings even above a number column.
    const auto put = [&](int row, const QStringList& cells, bool heads) {
        for (int c = 0; c < cells.size(); ++c) {
            if (cells[c].isEmpty())
                continue;
            if (c < int(widths.size()))
                widths[size_t(c)] = std::max(widths[size_t(c)], displayWidth(cells[c]));
            // Excel keeps 15 significant digits: 1234567890123456.78 would change as a number, so
            // it is written as text, while 1234.50 goes out as a number in the column's format.
            if (!heads && table.isNumber(c) && doubleHoldsFigure(cells[c]))
                worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(c), cells[c].toDouble(), formats[size_t(c)]);
            else
                worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(c), cells[c].toUtf8().constData(), nullptr);
        }
    };
    put(0, table.headers, true);
    for (size_t r = 0; r < table.rows.size(); ++r)
        put(int(r) + 1, table.rows[r], false);
    // One character of padding, within bounds: a widest text of 12 gives 13, an empty column gets
    // 8.43 and a long remark stops at 100.
    for (size_t c = 0; c < widths.size(); ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::clamp(widths[c] + 1, 8.43, 100.0), nullptr);
    // libxlsxwriter writes the file and frees the book on closing, so disk errors show up here.
    if (workbook_close(book) != LXW_NO_ERROR)
        throw ExportError(QStringLiteral("写入 Excel 文件失败。"));
}

// dBASE III/IV and FoxPro 2.x read the same fields: characters as wide as the longest value, and
// numbers as wide as the longest number written with the column's decimals.
void writeDbf(const QString& file, const Table& table)
{
    constexpr int kMaxTextWidth = 254;
    constexpr int kMaxNumberWidth = 20;
    // shapelib records a code page given by name in a .cpg file beside the .dbf; writeTable moves
    // that file too.
    DBFHandle dbf = DBFCreateEx(QFile::encodeName(file).constData(), "GBK");
    if (!dbf)
        throw ExportError(QStringLiteral("不能创建数据库文件。"));
    const QStringList names = uniqueColumnNames(table.headers, 10);
    std::vector<int> widths;
    // The first failed call clears this and ends the loops, so that the file is still closed
    // before the error is raised.
    bool ok = true;
    for (int c = 0; ok && c < names.size(); ++c) {
        const int decimals = table.decimalsOf(c);
        // Starting at 1 gives a column of empty cells a field too. Widths are counted in GBK
        // bytes, as the file stores them, and a row that is too short reads as an empty cell.
        int& width = widths.emplace_back(1);
        for (const QStringList& row : table.rows)
            width = std::max(width, int(gbk(row.value(c)).size()));
        if (!table.isNumber(c)) {
            ok = DBFAddField(dbf, gbk(names[c]).constData(), FTString, std::min(width, kMaxTextWidth), 0) >= 0;
        } else {
            // Leaves room for a leading zero and the point: two decimals need at least 4, as in
            // 0.00.
            width = std::max(width, decimals + 2);
            if (width > kMaxNumberWidth) {
                // This throw bypasses the common DBFClose below, so the handle is closed here.
                DBFClose(dbf);
                throw ExportError(QStringLiteral("“%1”列的数值太大，不能写入数据库文件。").arg(table.headers[c]));
            }
            ok = DBFAddField(dbf, gbk(names[c]).constData(), decimals > 0 ? FTDouble : FTInteger, width, decimals) >= 0;
        }
    }
    for (size_t r = 0; ok && r < table.rows.size(); ++r)
        for (int c = 0; ok && c < names.size(); ++c) {
            const QString cell = table.rows[r].value(c);
            if (table.isNumber(c)) {
                // The field holds the figure's digits, right-aligned: written from the cell's text, not
                // from a double, which keeps only 15 of them. An empty number is blanks, which dBASE
                // reads as no value.
                QByteArray digits = cell.toLatin1().rightJustified(widths[size_t(c)], ' ');
                ok = DBFWriteAttributeDirectly(dbf, int(r), c, digits.data()) != 0;
                continue;
            }
            QByteArray value = gbk(cell);
            value.truncate(kMaxTextWidth);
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
    // Must agree with the CharacterSet that writeSchema declares: 65001 is the UTF-8 code page.
    s.setEncoding(QStringConverter::Utf8);
    // Numbers stand unquoted, so that a spreadsheet reads them as numbers.
    const auto line = [&](const QStringList& cells, bool heads) {
        QStringList quoted;
        for (int c = 0; c < cells.size(); ++c)
            quoted << (heads || !table.isNumber(c) ? csvField(cells[c]) : cells[c]);
        s << quoted.join(u',') << "\r\n";
    };
    line(table.headers, true);
    for (const QStringList& row : table.rows)
        line(row, false);
    // The stream buffers text of its own, which must reach the file before the commit; commit also
    // reports earlier write errors.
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
        // Set at each section header and valid until the next: while true, the lines belong to
        // this file's old section and are dropped. Lines before the first header are kept.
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
    for (int c = 0; c < names.size(); ++c) {
        int width = 1;
        for (const QStringList& row : table.rows)
            width = std::max(width, int(row.value(c).size()));
        // The type holds for every row, so a single figure beyond 15 significant digits turns the
        // whole column into Char.
        const QString type = !table.isNumber(c) || !doublesHoldColumn(table, c) ? QStringLiteral("Char Width %1").arg(std::min(width, 255))
                             : table.decimalsOf(c) == 0 ? QStringLiteral("Long")
                                                        : QStringLiteral("Double");
        section << QStringLiteral("Col%1=\"%2\" %3").arg(QString::number(c + 1), names[c], type);
    }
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
    // The two-argument arg fills its markers in one pass, so a cell that itself holds “%1” comes
    // through unchanged. Escaping makes markup characters show as text.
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

// The GBK converter is not built into Qt's own encodings and can be missing at run time; the check
// raises an error instead of encoding with an invalid converter.
QByteArray gbkBytes(const QString& text)
{
    QStringEncoder encoder("GBK");
    if (!encoder.isValid())
        throw ExportError(QStringLiteral("系统缺少 GBK 编码，不能写入数据库文件。"));
    return encoder.encode(text);
}

// Drops one character at a time from the end and measures again: “本期发生额借方” is 14 bytes, so a limit
// of 10 leaves “本期发生额”. Cutting the text rather than its bytes keeps a two-byte character whole.
QString cutToGbkBytes(QString text, int maxBytes)
{
    while (maxBytes > 0 && !text.isEmpty() && gbkBytes(text).size() > maxBytes)
        text.chop(1);
    return text;
}

namespace {

QString cutToBytes(const QString& name, int maxBytes) { return cutToGbkBytes(name, maxBytes); }

// A name cut short keeps the end that tells it from the others whose cut would be the same
// ("本期发生额借方", "本期发生额贷方" -> "本期发借方", "本期发贷方"), and as much of its start as fits.
QString cutKeepingEnd(const QString& name, const QStringList& others, int maxBytes)
{
    // The longest start shared with another name, ignoring case. Where the whole name is the start
    // of the other, it has no end of its own to keep, so that pair is not counted.
    qsizetype common = 0;
    for (const QString& other : others) {
        qsizetype n = 0;
        while (n < name.size() && n < other.size() && name[n].toLower() == other[n].toLower())
            ++n;
        if (n < name.size())
            common = std::max(common, n);
    }
    // With the two names above and 10 bytes, common is 5, the tail “借方” takes 4 bytes and the head
    // “本期发生额” is cut to the 6 bytes of “本期发”. A tail that fills the limit alone leaves no head.
    const QString tail = cutToBytes(name.mid(common), maxBytes);
    QString head = name.left(common);
    while (!head.isEmpty() && gbk(head + tail).size() > maxBytes)
        head.chop(1);
    return head + tail;
}

} // namespace

QStringList uniqueColumnNames(const QStringList& headers, int maxBytes)
{
    static const QString forbidden = QStringLiteral("[]!.`\"'");
    QStringList names;
    for (int i = 0; i < headers.size(); ++i) {
        // Cleaning comes before any comparison because it can make names equal: “a.b” and “a!b”
        // both become “a_b”.
        QString name = headers[i].trimmed();
        for (QChar& c : name)
            if (forbidden.contains(c) || c.unicode() < 0x20)
                c = u'_';
        if (name.isEmpty())
            name = QStringLiteral("列%1").arg(i + 1);
        names << name;
    }
    // Every cut is made before a name is chosen, since each is compared with the cuts of later
    // names too.
    QStringList cuts;
    for (const QString& name : names)
        cuts << cutToBytes(name, maxBytes);
    QStringList out;
    QStringList taken;
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        QString candidate = cuts[i];
        if (candidate != name) {
            QStringList sameCut;
            for (int j = 0; j < names.size(); ++j)
                if (j != i && cuts[j].compare(candidate, Qt::CaseInsensitive) == 0)
                    sameCut << names[j];
            if (!sameCut.isEmpty())
                candidate = cutKeepingEnd(name, sameCut, maxBytes);
        }
        // Resolves names that still collide, ignoring case. The stem is taken from the full name
        // and shortened to make room for the number: a second “本期发生额借方” within 10 bytes becomes
        // “本期发生_2”, 8 + 2 bytes.
        for (int n = 2; taken.contains(candidate.toLower()); ++n) {
            const QString suffix = QStringLiteral("_%1").arg(n);
            QString stem = name;
            while (maxBytes > 0 && !stem.isEmpty() && gbk(stem + suffix).size() > maxBytes)
                stem.chop(1);
            candidate = stem + suffix;
        }
        taken << candidate.toLower();
        out << candidate;
    }
    return out;
}

QString withExtension(Format format, const QString& path)
{
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    // Indexed by the enum's value, so the order must follow Format, and a format added there needs
    // an entry here.
    static const char* const extensions[] = {".xlsx", ".txt", ".html", ".dbf", ".db", ".db", ".db"};
    QString base = path;
    // “report.” also has an empty suffix; without this it would become “report..xlsx”.
    while (base.endsWith(u'.'))
        base.chop(1);
    return base + QLatin1String(extensions[int(format)]);
}

int decimalsFor(const std::vector<double>& values)
{
    constexpr int kMostDecimals = 10;
    // Grows over the whole column and never shrinks: 3.5 leaves it at 2, 0.125 raises it to 3, and
    // no value takes it past 10. An empty list gives 2.
    int decimals = 2;
    for (const double v : values) {
        // The fewest decimals that give back the value to 15 significant digits: 2099876.55 is
        // stored as 2099876.5499999998 and still needs only two.
        const QString exact = QString::number(v, 'g', 15);
        while (decimals < kMostDecimals && QString::number(QString::number(v, 'f', decimals).toDouble(), 'g', 15) != exact)
            ++decimals;
    }
    return decimals;
}

bool doubleHoldsFigure(const QString& cell)
{
    // the digits from the first to the last that is not zero: 1500000000000000 and 0.000005 need one
    int digits = 0, first = 0, last = 0;
    // Sign and point are skipped: in “-1234.50” the first nonzero digit is number 1 and the last
    // number 5, which makes 5 significant digits.
    for (const QChar c : cell) {
        if (c < u'0' || c > u'9')
            continue;
        ++digits;
        if (c != u'0') {
            first = first == 0 ? digits : first;
            last = digits;
        }
    }
    // No nonzero digit means a zero or an empty cell, which counts as held.
    return first == 0 || last - first + 1 <= 15;
}

bool doublesHoldColumn(const Table& table, int column)
{
    return std::all_of(table.rows.begin(), table.rows.end(), [&](const QStringList& row) { return doubleHoldsFigure(row.value(column)); });
}

QString writeTable(Format format, const QString& chosenPath, const Table& table, const QString& sheetName)
{
    const QString path = withExtension(format, chosenPath);
    const QFileInfo target(path);
    // Beside the target, so that the finished file moves onto it by a rename.
    QTemporaryDir dir(target.absolutePath() + QStringLiteral("/.export-XXXXXX"));
    if (!dir.isValid())
        throw ExportError(QStringLiteral("不能在文件夹[%1]中写入文件。").arg(target.absolutePath()));
    // Bears the target's own file name, so a companion file named after it already has its final
    // name. The folder and whatever is left in it are deleted when dir goes out of scope, after a
    // throw too.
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
        // The .cpg is a second output of the dBASE writer; left where it is, it would vanish with
        // the temporary folder.
        const QString cpg = target.completeBaseName() + QStringLiteral(".cpg");
        if (QFile::exists(dir.filePath(cpg)))
            moveOnto(dir.filePath(cpg), target.absolutePath() + u'/' + cpg);
        break;
    }
    case Format::Paradox3:
        writeParadox(written, table, ParadoxVersion::V3);
        break;
    case Format::Paradox4:
        writeParadox(written, table, ParadoxVersion::V4);
        break;
    case Format::Paradox5:
        writeParadox(written, table, ParadoxVersion::V5);
        break;
    }
    moveOnto(written, target.absoluteFilePath());
    // Schema.ini is shared by the text files of the target folder, so it is updated there and not
    // built in the temporary folder.
    if (format == Format::Text)
        writeSchema(target.absolutePath(), target.fileName(), table);
    return path;
}

} // namespace exporting
