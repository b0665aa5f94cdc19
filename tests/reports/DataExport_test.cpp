/*
 * Exports the work table [KV Temp] to each kind of file and reads the result back from disk. A
 * window test sets the field list and sheet name, scripts the message box that ExportTo will open,
 * then calls ExportTo and compares the file with the rows. Other tests enter further up, through
 * the grid copy or the trial balance, or further down, through the table writer itself. The
 * readers for .dbf and Paradox files take the bytes apart or use a separate library, so they do
 * not rely on the code that wrote the file. What counts throughout is that figures keep their
 * digits, columns keep their types and row order follows [Order ID].
 */
#include "core/PUB_Data_Export.h"
#include "reports/GridExportTable.h"
#include "reports/engine/KvTempTable.h"

#include "ReportBook.h"
#include "books/standard/BalanceTableExport.h"
#include "core/mdlDAO.h"
#include "platform/export/TableExport.h"
#include "platform/ui/FlexGrid.h"
#include "support/XlsxReader.h"

#include <QDate>
#include <QDateTime>
#include <QProcess>

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QtEndian>
#include <gtest/gtest.h>

extern "C" {
#include <paradox.h>
}

using namespace reporttest;
using testsupport::readXlsx;
using testsupport::readXlsxTyped;

namespace {

class DataExportTest : public ReportBookFixture {
protected:
    void SetUp() override
    {
        ReportBookFixture::SetUp();
        testsupport::CreateTable(QStringLiteral("KV Temp"), {QStringLiteral("[科目] TEXT(255)"),
                                                             QStringLiteral("[金额] TEXT(255)"),
                                                             QStringLiteral("[Order ID] TEXT(50)")});
        // [Order ID] is a text column and the rows go in as 10, 2, 1. Sorted as text they would
        // come out 1, 10, 2; sorted as numbers they come out 1, 2, 10, so the exported order tells
        // the two apart.
        for (const auto& [order, name] : {std::pair{"10", "十"}, {"2", "二"}, {"1", "一"}})
            testsupport::InsertRow(QStringLiteral("KV Temp"),
                                   {{QStringLiteral("科目"), QString::fromUtf8(name)},
                                    {QStringLiteral("金额"), QString::fromUtf8(order) + QStringLiteral(".00")},
                                    {QStringLiteral("Order ID"), QString::fromUtf8(order)}});
        // [Order ID] is left out of the list: it orders the rows but must not appear in the file.
        window.mstrFieldList = QStringLiteral("[科目],[金额]");
        window.mstrDeptName = QStringLiteral("报表输出");
    }
    QString out(const QString& name) const { return env.path(name); }
    PUB_Data_Export window;
};

} // namespace

TEST_F(DataExportTest, ExcelExportWritesTheRowsInNumericOrderOnTheNamedSheet)
{
    // The expected text is a pattern, hence the anchors and the escaped brackets and dot. It has
    // to be scripted before ExportTo, which shows the box before it returns.
    env.dialogs().expectMsgBox(QStringLiteral("^数据已经成功导出到文件\\[输出\\.xlsx\\]中！$"), dialogs::vbOK);
    EXPECT_TRUE(window.ExportTo(PUB_Data_Export::Excel97, out(QStringLiteral("输出.xlsx"))));
    EXPECT_EQ(readXlsx(out(QStringLiteral("输出.xlsx"))),
              (QStringList{QStringLiteral("sheet:报表输出"), QStringLiteral("科目|金额"), QStringLiteral("一|1.00"),
                           QStringLiteral("二|2.00"), QStringLiteral("十|10.00")}));
    const auto& box = env.dialogs().recorded().back();
    EXPECT_EQ(box.title, QStringLiteral("Corvane财务软件"));
    EXPECT_EQ(box.icon, dialogs::vbInformation);
}

// The figures a window hands over through the work table reach the workbook as they stand: a column
// with a figure past 15 significant digits as the figures' digits, the others as numbers.
TEST_F(DataExportTest, FiguresHandedOverThroughTheWorkTableReadBackAsShown)
{
    // WriteKvTemp fills the work table and returns the field list that the window needs to export
    // it. 99999999999999.99 has 16 significant digits, one more than a double is sure to keep.
    // 1234567890123.45 has 15 and would fit on its own, but it shares the column.
    window.mstrFieldList = reports::WriteKvTemp({{QStringLiteral("科目"), false, 50}, {QStringLiteral("借方"), true, 0},
                                                 {QStringLiteral("贷方"), true, 0}},
                                                {{QStringLiteral("甲"), QStringLiteral("99999999999999.99"), QStringLiteral("1500.5")},
                                                 {QStringLiteral("乙"), QStringLiteral("1234567890123.45"), QString()}});
    env.dialogs().expectMsgBox(QStringLiteral("^数据已经成功导出到文件"), dialogs::vbOK);
    ASSERT_TRUE(window.ExportTo(PUB_Data_Export::Excel97, out(QStringLiteral("宽.xlsx"))));
    // The empty amount of the second row leaves no entry, because readXlsx lists only cells that
    // have content.
    EXPECT_EQ(readXlsx(out(QStringLiteral("宽.xlsx"))),
              (QStringList{QStringLiteral("sheet:报表输出"), QStringLiteral("科目|借方|贷方"),
                           QStringLiteral("甲|99999999999999.99|1500.5"), QStringLiteral("乙|1234567890123.45")}));
    EXPECT_EQ(mdlDAO::GetFields(QStringLiteral("KV Temp"))[2].type, jet::dbDouble);
}

TEST_F(DataExportTest, ExportReplacesTheChosenFileAndLeavesNoWorkFilesBehind)
{
    const QString path = out(QStringLiteral("旧.xlsx"));
    writeFile(path, "old");
    env.dialogs().expectMsgBox(QStringLiteral("成功导出"), dialogs::vbOK);
    EXPECT_TRUE(window.ExportTo(PUB_Data_Export::Excel50, path));
    // Five lines: the sheet name, the headings and the three rows.
    EXPECT_EQ(readXlsx(path).size(), 5);
    QStringList names = QDir(env.appFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Keeps only names that begin with .export, so other files in the folder do not disturb the
    // check. The Hidden flag above is needed because a leading dot hides a file on Unix.
    names.removeIf([](const QString& n) { return !n.startsWith(QStringLiteral(".export")); });
    EXPECT_TRUE(names.isEmpty()) << names.join(u',').toStdString();
}

TEST_F(DataExportTest, RefusedSheetNameShowsTheReasonAndKeepsTheOldFile)
{
    const QString path = out(QStringLiteral("表.xlsx"));
    writeFile(path, "old");
    // Excel allows no slash in a sheet name, so the export fails on the name. The target must
    // still hold its old bytes, which means it may be replaced only once the new workbook is
    // complete.
    window.mstrDeptName = QStringLiteral("a/b");
    env.dialogs().expectMsgBox(QStringLiteral("不是有效的工作表名称"), dialogs::vbOK);
    EXPECT_FALSE(window.ExportTo(PUB_Data_Export::Excel97, path));
    EXPECT_EQ(env.dialogs().recorded().back().icon, dialogs::vbCritical);
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
}

TEST_F(DataExportTest, TextExportUpdatesItsOwnSectionOfSchemaIniOnly)
{
    // Schema.ini has one section per text file in its folder. The section of the file being
    // exported is written anew, and the section of any other file must survive unchanged.
    writeFile(out(QStringLiteral("Schema.ini")), "[其他.txt]\r\nFormat=TabDelimited\r\n[输出.txt]\r\nFormat=Old\r\n");
    // Only names the file; it is opened after the export and so reads the new content.
    QFile schema(out(QStringLiteral("Schema.ini")));
    env.dialogs().expectMsgBox(QStringLiteral("成功导出"), dialogs::vbOK);
    EXPECT_TRUE(window.ExportTo(PUB_Data_Export::Text, out(QStringLiteral("输出.txt"))));
    QFile text(out(QStringLiteral("输出.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // Both columns are declared as text in the work table, so even 1.00 stands in quotes. Skipping
    // empty parts drops the piece after the last line break.
    EXPECT_EQ(QString::fromUtf8(text.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("\"科目\",\"金额\""), QStringLiteral("\"一\",\"1.00\""),
                           QStringLiteral("\"二\",\"2.00\""), QStringLiteral("\"十\",\"10.00\"")}));
    ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
    const QString ini = QString::fromUtf8(schema.readAll());
    EXPECT_TRUE(ini.contains(QStringLiteral("[其他.txt]\r\nFormat=TabDelimited")));
    EXPECT_FALSE(ini.contains(QStringLiteral("Format=Old")));
    EXPECT_TRUE(ini.contains(QStringLiteral("[输出.txt]\r\nColNameHeader=True")));
    EXPECT_TRUE(ini.contains(QStringLiteral("Col2=\"金额\"")));
}

TEST_F(DataExportTest, WebPageAndDatabaseFilesAreWritten)
{
    // Lets the success boxes of both exports pass without scripting them, as this test looks only
    // at the files.
    env.dialogs().allowUnexpected(true);
    EXPECT_TRUE(window.ExportTo(PUB_Data_Export::Html, out(QStringLiteral("页.html"))));
    QFile page(out(QStringLiteral("页.html")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    EXPECT_LT(html.indexOf(QStringLiteral("<td>一</td>")), html.indexOf(QStringLiteral("<td>十</td>")));

    EXPECT_TRUE(window.ExportTo(PUB_Data_Export::Foxpro26, out(QStringLiteral("库.dbf"))));
    // The .cpg file beside the table names the encoding of its texts, and the bytes checked below
    // have to agree with it.
    QFile cpg(out(QStringLiteral("库.cpg")));
    ASSERT_TRUE(cpg.open(QIODevice::ReadOnly));
    EXPECT_EQ(cpg.readAll().trimmed(), QByteArray("GBK"));
    QFile dbf(out(QStringLiteral("库.dbf")));
    ASSERT_TRUE(dbf.open(QIODevice::ReadOnly));
    const QByteArray bytes = dbf.readAll();
    // A .dbf header keeps the record count at offset 4 as a little-endian 32-bit number, so a
    // count of three shows in its lowest byte.
    EXPECT_EQ(bytes[4], 3) << "three records";
    EXPECT_GT(bytes.indexOf(QByteArray::fromHex("d2bb")), 0) << "一 in GBK";
}

// A type can be listed and still be unavailable. Choosing it ends in a box and a false result,
// leaves no file behind, and the selected type is Excel97 afterwards.
TEST_F(DataExportTest, SpreadsheetControlFileStaysListedButRefuses)
{
    EXPECT_FALSE(PUB_Data_Export::typeAvailable(PUB_Data_Export::CellFile));
    env.dialogs().expectMsgBox(QStringLiteral("不能导出"), dialogs::vbOK);
    EXPECT_FALSE(window.ExportTo(PUB_Data_Export::CellFile, out(QStringLiteral("x.cll"))));
    EXPECT_FALSE(QFile::exists(out(QStringLiteral("x.cll"))));
    EXPECT_EQ(window.selectedType(), int(PUB_Data_Export::Excel97));
}

TEST_F(DataExportTest, FieldListThatIsNotAListOfColumnsIsRefused)
{
    // Begins with a valid column and goes on with other SQL. The whole list has to be refused, not
    // cut down to the part that is valid, and the table it names must still exist.
    window.mstrFieldList = QStringLiteral("[科目] FROM ymsz; DROP TABLE ymsz --");
    env.dialogs().expectMsgBox(QStringLiteral("没有可以导出的数据列"), dialogs::vbOK);
    EXPECT_FALSE(window.ExportTo(PUB_Data_Export::Excel97, out(QStringLiteral("x.xlsx"))));
    EXPECT_TRUE(mdlDAO::TableExists(QStringLiteral("ymsz")));
}

TEST_F(DataExportTest, GridCopiedWithOneColumnPerDistinctCaption)
{
    ui::FlexGrid grid;
    // Four columns with the captions No., 名称, 名称 and a blank one. The dot becomes an underscore,
    // the repeated caption gives one column and the blank caption gives none, which leaves
    // [No_],[名称]. The apostrophe in the data must get through the insert into the work table
    // unharmed.
    fillGrid(grid, {QStringLiteral("No.\t名称\t名称\t"), QStringLiteral("1\t现金's\t\t"), QStringLiteral("\t银行\t\t")});
    const QString fields = reports::ExportGridToTemp(grid);
    EXPECT_EQ(fields, QStringLiteral("[No_],[名称]"));
    window.mstrFieldList = fields;
    env.dialogs().expectMsgBox(QStringLiteral("成功导出"), dialogs::vbOK);
    ASSERT_TRUE(window.ExportTo(PUB_Data_Export::Excel97, out(QStringLiteral("grid.xlsx"))));
    // The heading line follows the sheet name that mid(1) drops. The 银行 row has no number, and
    // since empty cells are not listed, only the name remains.
    EXPECT_EQ(readXlsx(out(QStringLiteral("grid.xlsx"))).mid(1),
              (QStringList{QStringLiteral("No_|名称"), QStringLiteral("1|现金's"), QStringLiteral("银行")}));
    // The order number counts grid rows from the heading as 1, so the second data row gets 3.
    EXPECT_EQ(mdlDAO::GetScalar(QStringLiteral("SELECT [Order ID] FROM [KV Temp] WHERE [名称]='银行'")).toString(),
              QStringLiteral("3"));
}

namespace {

// A .dbf read back byte by byte: each field as "name type width.decimals", each record's values
// trimmed, with the GBK texts decoded.
struct DbfContents {
    QStringList fields;
    std::vector<QStringList> records;
    // Counts the deletion flag, one byte in front of the fields of each record.
    int recordLength = 0;
};

// Header layout used here: record count at offset 4, header length at 8, record length at 10, then
// field descriptors of 32 bytes each from offset 32 up to a 0x0D byte. In a descriptor the name
// takes 11 bytes, the type is at 11, the width at 16 and the decimals at 17.
DbfContents readDbf(const QString& path)
{
    QFile file(path);
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns one.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The cast to quint8 matters where char is signed: byte 0xC8 would otherwise count as -56 and
    // not as 200.
    const auto u16 = [&](int at) { return int(quint8(bytes[at])) | int(quint8(bytes[at + 1])) << 8; };
    QStringDecoder decode("GBK");
    DbfContents out;
    const int records = u16(4) | u16(6) << 16;
    const int headerLength = u16(8);
    out.recordLength = u16(10);
    std::vector<int> widths;
    for (int at = 32; at < headerLength && bytes[at] != '\x0d'; at += 32) {
        const QByteArray name = bytes.mid(at, 11);
        const int width = quint8(bytes[at + 16]);
        // A name shorter than its 11 bytes ends at the first zero byte; one without a zero byte
        // uses all of them.
        out.fields << QStringLiteral("%1 %2 %3.%4")
                          .arg(decode(name.left(name.indexOf('\0') < 0 ? 11 : name.indexOf('\0'))), QString(QChar(bytes[at + 11])),
                               QString::number(width), QString::number(quint8(bytes[at + 17])));
        widths.push_back(width);
    }
    for (int r = 0; r < records; ++r) {
        // The extra 1 steps over the deletion flag to the first field.
        int at = headerLength + r * out.recordLength + 1;
        QStringList values;
        for (int width : widths) {
            values << QString(decode(bytes.mid(at, width))).trimmed();
            at += width;
        }
        out.records.push_back(values);
    }
    return out;
}

// Returns only lines with content, so a blank line in a file does not show in the comparison.
QStringList textLines(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

class TrialBalanceExportTest : public ReportBookFixture {
protected:
    // The trial balance's export of two accounts and the total, through its own export routine; the
    // export window it opens writes the file for each type, named without an extension.
    void exportTo(const QList<std::pair<int, QString>>& files)
    {
        books::BalanceExport balance;
        balance.codeHead = QStringLiteral("科目代码");
        balance.nameHead = QStringLiteral("科目名称");
        balance.amountNames = QStringList{QStringLiteral("期初余额借方"), QStringLiteral("期初余额贷方"), QStringLiteral("本期发生额借方"),
                                          QStringLiteral("本期发生额贷方"), QStringLiteral("期末余额借方"), QStringLiteral("期末余额贷方")};
        // Amounts are handed over as whole hundredths: 10000000 is 100000.00, 12345 is 123.45 and
        // 5 is 0.05. An empty string is an amount left blank, which the files must not turn into
        // zero. The closing balance adds up: 100000.00 + 2000000.00 - 123.45 = 2099876.55.
        balance.rows = {{QStringLiteral("1001"), QStringLiteral("库存现金"), QStringLiteral("10000000"), {}, QStringLiteral("200000000"),
                         QStringLiteral("12345"), QStringLiteral("209987655"), {}},
                        {QStringLiteral("2202"), QStringLiteral("应付账款"), {}, QStringLiteral("5"), {}, {}, {}, QStringLiteral("5")},
                        {QStringLiteral("合计"), {}, QStringLiteral("10000000"), QStringLiteral("5"), QStringLiteral("200000000"),
                         QStringLiteral("12345"), QStringLiteral("209987655"), QStringLiteral("5")}};
        // The handler runs while show below has the export window open, so it must be registered
        // first. It exports the files one after another from the same window and then closes it as
        // accepted.
        env.dialogs().expectModal(QStringLiteral("PUB_Data_Export"), [&](QDialog& d) {
            auto& window = static_cast<PUB_Data_Export&>(d);
            for (const auto& [type, name] : files) {
                env.dialogs().expectMsgBox(QStringLiteral("成功导出"), dialogs::vbOK);
                EXPECT_TRUE(window.ExportTo(type, env.path(name)));
            }
            return int(QDialog::Accepted);
        });
        balance.show(nullptr, QStringLiteral("总帐余额表"));
    }
};

} // namespace

TEST_F(TrialBalanceExportTest, ExcelCellsOfAmountsAreNumbersWithTwoDecimals)
{
    exportTo({{PUB_Data_Export::Excel97, QStringLiteral("余额表")}});
    EXPECT_EQ(env.dialogs().recorded().back().text, QStringLiteral("数据已经成功导出到文件[余额表.xlsx]中！"));
    // The typed reader marks a cell s for text or n for a number followed by @ and its format, and
    // it keeps the place of an empty cell. The account code 1001 must stay text although it is all
    // digits.
    const QStringList sheet = readXlsxTyped(env.path(QStringLiteral("余额表.xlsx")));
    ASSERT_EQ(sheet.size(), 5);
    EXPECT_EQ(sheet[0], QStringLiteral("sheet:总帐余额表"));
    EXPECT_EQ(sheet[1], QStringLiteral("s:科目代码|s:科目名称|s:期初余额借方|s:期初余额贷方|s:本期发生额借方|s:本期发生额贷方|s:期末余额借方|s:期末余额贷方"));
    EXPECT_EQ(sheet[2], QStringLiteral("s:1001|s:库存现金|n:100000@0.00||n:2000000@0.00|n:123.45@0.00|n:2099876.55@0.00|"));
    EXPECT_EQ(sheet[3], QStringLiteral("s:2202|s:应付账款||n:0.05@0.00||||n:0.05@0.00"));
    EXPECT_EQ(sheet[4], QStringLiteral("s:合计||n:100000@0.00|n:0.05@0.00|n:2000000@0.00|n:123.45@0.00|n:2099876.55@0.00|n:0.05@0.00"));
}

TEST_F(TrialBalanceExportTest, DatabaseFieldsAreAsWideAsTheirDataAndAmountsAreNumbers)
{
    exportTo({{PUB_Data_Export::Dbase4, QStringLiteral("余额表")}});
    const DbfContents dbf = readDbf(env.path(QStringLiteral("余额表.dbf")));
    // A width is the longest value in its column: 100000.00 has 9 characters, 2099876.55 has 10,
    // and 库存现金 takes 4 × 2 = 8 bytes in GBK. Names are limited to 10 bytes, five Chinese
    // characters. Cutting 本期发生额借方 and 本期发生额贷方 there would make them equal, so they keep their last
    // two characters instead.
    EXPECT_EQ(dbf.fields, (QStringList{QStringLiteral("科目代码 C 4.0"), QStringLiteral("科目名称 C 8.0"),
                                       QStringLiteral("期初余额借 N 9.2"), QStringLiteral("期初余额贷 N 4.2"),
                                       QStringLiteral("本期发借方 N 10.2"), QStringLiteral("本期发贷方 N 6.2"),
                                       QStringLiteral("期末余额借 N 10.2"), QStringLiteral("期末余额贷 N 4.2")}));
    EXPECT_EQ(dbf.recordLength, 1 + 4 + 8 + 9 + 4 + 10 + 6 + 10 + 4);
    ASSERT_EQ(dbf.records.size(), 3u);
    // A blank amount comes back as an empty field and not as 0.00.
    EXPECT_EQ(dbf.records[0], (QStringList{QStringLiteral("1001"), QStringLiteral("库存现金"), QStringLiteral("100000.00"), QString(),
                                           QStringLiteral("2000000.00"), QStringLiteral("123.45"), QStringLiteral("2099876.55"), QString()}));
    EXPECT_EQ(dbf.records[1], (QStringList{QStringLiteral("2202"), QStringLiteral("应付账款"), QString(), QStringLiteral("0.05"), QString(),
                                           QString(), QString(), QStringLiteral("0.05")}));
}

TEST_F(TrialBalanceExportTest, TextFileWritesAmountsAsPlainNumbersAndSchemaIniTypesThem)
{
    // The second name ends in a dot, and the file must still be called 余额页.html with a single dot.
    exportTo({{PUB_Data_Export::Text, QStringLiteral("余额表")}, {PUB_Data_Export::Html, QStringLiteral("余额页.")}});
    EXPECT_EQ(textLines(env.path(QStringLiteral("余额表.txt"))),
              (QStringList{QStringLiteral("\"科目代码\",\"科目名称\",\"期初余额借方\",\"期初余额贷方\",\"本期发生额借方\",\"本期发生额贷方\",\"期末余额借方\",\"期末余额贷方\""),
                           QStringLiteral("\"1001\",\"库存现金\",100000.00,,2000000.00,123.45,2099876.55,"),
                           QStringLiteral("\"2202\",\"应付账款\",,0.05,,,,0.05"),
                           QStringLiteral("\"合计\",\"\",100000.00,0.05,2000000.00,123.45,2099876.55,0.05")}));
    const QStringList ini = textLines(env.path(QStringLiteral("Schema.ini")));
    // contains on a list compares whole lines, so the type and width after the column name are
    // checked as well.
    EXPECT_TRUE(ini.contains(QStringLiteral("Col1=\"科目代码\" Char Width 4")));
    EXPECT_TRUE(ini.contains(QStringLiteral("Col3=\"期初余额借方\" Double")));
    EXPECT_TRUE(QFile::exists(env.path(QStringLiteral("余额页.html"))));
}

TEST(ExportColumnNames, DatabaseNamesStayDistinctWithinTenBytes)
{
    // The first two names differ only near the end, so each keeps three leading characters and its
    // last two: 5 × 2 = 10 bytes. The third repeats the first and gets a number: four characters
    // and _2 are 8 + 2 = 10 bytes. Amount and amount count as the same name, since case does not
    // tell them apart.
    const QStringList names = exporting::uniqueColumnNames(
        {QStringLiteral("本期发生额借方"), QStringLiteral("本期发生额贷方"), QStringLiteral("本期发生额借方"), QStringLiteral("Amount"),
         QStringLiteral("amount"), QStringLiteral("期末余额")},
        10);
    EXPECT_EQ(names, (QStringList{QStringLiteral("本期发借方"), QStringLiteral("本期发贷方"), QStringLiteral("本期发生_2"),
                                  QStringLiteral("Amount"), QStringLiteral("amount_2"), QStringLiteral("期末余额")}));
}

namespace {

// A Paradox table read back through pxlib (by a small program of the tests, bounded in time): its
// version, each field as "name type length", each record's values as text (texts decoded from GBK,
// dates as yyyy-MM-dd, numbers as written, Null as "-"). Whatever the library complains of while
// reading (records counted in the blocks that differ from the header's count, …) fails the test.
// Beside it, the header's encryption fields as stored: pxlib reads a 3.x table's code from the main
// header, a later one's from the extension when the main header marks it so.
struct ParadoxContents {
    int version = 0;
    int codePage = 0;
    quint32 encryptionMark = 0;
    quint32 extensionCode = 0;
    QStringList fields;
    std::vector<QStringList> records;
};

// Every failure is recorded and followed by whatever contents were read, possibly none, so a
// caller has to check the number of records before it indexes them.
ParadoxContents readParadox(const QString& path)
{
    ParadoxContents out;
    QProcess reader;
    reader.start(QStringLiteral(PARADOX_DUMP), {path});
    // Waits at most 20 seconds. A reader still running is killed, so that a damaged table cannot
    // hang the tests.
    if (!reader.waitForFinished(20000) || reader.exitCode() != 0) {
        reader.kill();
        ADD_FAILURE() << "pxlib did not read " << path.toStdString();
        return out;
    }
    const QByteArray complaints = reader.readAllStandardError();
    if (!complaints.isEmpty())
        ADD_FAILURE() << "pxlib reading " << path.toStdString() << ": " << complaints.toStdString();
    QFile file(path);
    // 0x60 bytes reach just to the end of the last field read below, four bytes at 0x5c. A shorter
    // file leaves both encryption fields at 0.
    const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(0x60) : QByteArray();
    if (header.size() == 0x60) {
        out.encryptionMark = qFromLittleEndian<quint32>(header.constData() + 0x25);
        out.extensionCode = qFromLittleEndian<quint32>(header.constData() + 0x5c);
    }
    const QStringList lines = QString(QStringDecoder("GBK")(reader.readAllStandardOutput())).split(u'\n', Qt::SkipEmptyParts);
    // The output is a line with version and code page, one line per field, a line with a lone
    // dash, then the records. The first such line is the separator; with seven fields it has index
    // 8, and mid(1, 7) takes the fields. A Null is also written as a dash, but only after that
    // line.
    const qsizetype records = lines.indexOf(QStringLiteral("-"));
    if (lines.isEmpty() || records < 0) {
        ADD_FAILURE() << "no table in " << path.toStdString();
        return out;
    }
    const QStringList head = lines[0].split(u' ');
    out.version = head.value(0).toInt();
    out.codePage = head.value(1).toInt();
    out.fields = lines.mid(1, records - 1);
    for (const QString& line : lines.mid(records + 1))
        out.records.push_back(line.split(u'\t'));
    return out;
}

} // namespace

// Texts, whole numbers, amounts, quantities, dates and times of [KV Temp] in each Paradox version:
// every value comes back, and each field's type follows the column's declared type, not its values
// (a quantity of two decimals is no amount, a date with a time is a timestamp where 5.x has one).
// Whole numbers beyond a short field need a long field, which only 5.x has.
TEST_F(DataExportTest, ParadoxTablesKeepEveryValueAndFieldTypeInEachVersion)
{
    // The fixture's table has text columns only; this test needs columns declared with the types
    // whose mapping it checks.
    mdlDAO::ExecuteSql(QStringLiteral("DROP TABLE [KV Temp]"));
    testsupport::CreateTable(QStringLiteral("KV Temp"),
                             {QStringLiteral("[摘要] TEXT(255)"), QStringLiteral("[张数] LONG"), QStringLiteral("[笔数] LONG"),
                              QStringLiteral("[金额] CURRENCY"), QStringLiteral("[数量] DOUBLE"), QStringLiteral("[日期] DATETIME"),
                              QStringLiteral("[时间] DATETIME"), QStringLiteral("[Order ID] TEXT(50)")});
    // An empty QVariant stands for Null in that column.
    const auto row = [](const char* order, const char* text, QVariant sheets, QVariant count, QVariant amount, QVariant quantity,
                        QVariant date, QVariant at) {
        testsupport::InsertRow(QStringLiteral("KV Temp"),
                               {{QStringLiteral("Order ID"), QString::fromUtf8(order)}, {QStringLiteral("摘要"), QString::fromUtf8(text)},
                                {QStringLiteral("张数"), sheets}, {QStringLiteral("笔数"), count}, {QStringLiteral("金额"), amount},
                                {QStringLiteral("数量"), quantity}, {QStringLiteral("日期"), date}, {QStringLiteral("时间"), at}});
    };
    // 40000 is beyond the 32767 of a short field, so 笔数 needs a wider type, while 张数 stays short
    // with values from -3 to 2. The rows go in as 10, 2, 1 and are expected back as 1, 2, 10.
    row("10", "提取备用金", 2, 40000, 0.05, 1.5, QDate(2026, 12, 31), QDateTime(QDate(2026, 12, 31), QTime(8, 5, 3)));
    row("2", "收到货款", -3, -2, 2099876.55, 12.25, QVariant(), QDateTime(QDate(2026, 1, 5), QTime(23, 59, 59)));
    row("1", "", QVariant(), 7, QVariant(), QVariant(), QDate(2005, 3, 7), QVariant());
    window.mstrFieldList = QStringLiteral("[摘要],[张数],[笔数],[金额],[数量],[日期],[时间]");

    // Field types come from the constants of paradox.h. The width of 摘要 is its longest text,
    // 提取备用金, at 5 × 2 = 10 bytes in GBK.
    const QString text = QStringLiteral("摘要 %1 10").arg(pxfAlpha), shortField = QStringLiteral("张数 %1 2").arg(pxfShort);
    const QString money = QStringLiteral("金额 %1 8").arg(pxfCurrency), quantity = QStringLiteral("数量 %1 8").arg(pxfNumber);
    const struct {
        int type;
        int version;
        int codePage;
        QString wholeField;
        QString wholeValue; // how the long field's 40000 reads back
        // Before 5.x a moment with a time is kept as text such as 2026-01-05T23:59:59.000, which
        // is 23 characters, while a column of plain dates gets a 4-byte date field. In 5.x both
        // are 8-byte timestamps, so a plain date reads back with 00:00:00.
        QString dateField, timeField;
        QStringList dates, times; // by record
    } cases[] = {
        {PUB_Data_Export::Paradox3, 30, 0, QStringLiteral("笔数 %1 8").arg(pxfNumber), QStringLiteral("40000.00"),
         QStringLiteral("日期 %1 4").arg(pxfDate), QStringLiteral("时间 %1 23").arg(pxfAlpha),
         {QStringLiteral("2005-03-07"), QStringLiteral("-"), QStringLiteral("2026-12-31")},
         {QStringLiteral("-"), QStringLiteral("2026-01-05T23:59:59.000"), QStringLiteral("2026-12-31T08:05:03.000")}},
        {PUB_Data_Export::Paradox4, 40, 936, QStringLiteral("笔数 %1 8").arg(pxfNumber), QStringLiteral("40000.00"),
         QStringLiteral("日期 %1 4").arg(pxfDate), QStringLiteral("时间 %1 23").arg(pxfAlpha),
         {QStringLiteral("2005-03-07"), QStringLiteral("-"), QStringLiteral("2026-12-31")},
         {QStringLiteral("-"), QStringLiteral("2026-01-05T23:59:59.000"), QStringLiteral("2026-12-31T08:05:03.000")}},
        {PUB_Data_Export::Paradox5, 50, 936, QStringLiteral("笔数 %1 4").arg(pxfLong), QStringLiteral("40000"),
         QStringLiteral("日期 %1 8").arg(pxfTimestamp), QStringLiteral("时间 %1 8").arg(pxfTimestamp),
         {QStringLiteral("2005-03-07 00:00:00"), QStringLiteral("-"), QStringLiteral("2026-12-31 00:00:00")},
         {QStringLiteral("-"), QStringLiteral("2026-01-05 23:59:59"), QStringLiteral("2026-12-31 08:05:03")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(PUB_Data_Export::typeName(c.type).toStdString());
        EXPECT_EQ(PUB_Data_Export::dialogFilter(c.type), QStringLiteral("Paradox 数据库文件(*.db)|*.db"));
        env.dialogs().expectMsgBox(QStringLiteral("^数据已经成功导出到文件\\[凭证\\.db\\]中！$"), dialogs::vbOK);
        // The name has no extension, so the export adds .db. Each version writes the same file
        // again, and the table has to be read before the next round.
        ASSERT_TRUE(window.ExportTo(c.type, out(QStringLiteral("凭证"))));
        const ParadoxContents table = readParadox(out(QStringLiteral("凭证.db")));
        EXPECT_EQ(table.version, c.version);
        EXPECT_EQ(table.codePage, c.codePage);
        // Not encrypted: no code in a 3.x header; the mark that sends readers to the extension, which
        // holds none, in a later one.
        EXPECT_EQ(table.encryptionMark, c.version == 30 ? 0u : 0xff00ff00u);
        if (c.version > 30) {
            EXPECT_EQ(table.extensionCode, 0u);
        }
        EXPECT_EQ(table.fields, (QStringList{text, shortField, c.wholeField, money, quantity, c.dateField, c.timeField}));
        // Tells the 8-byte number field from the 4-byte long one. Numbers are read back with two
        // decimals, so the same 7 appears as 7.00 in one and as 7 in the other.
        const bool wide = c.wholeField.endsWith(QStringLiteral(" 8"));
        // In the order of [Order ID], so the first entry is the row inserted last. Its empty text
        // reads back as a dash, just as a Null does.
        const std::vector<QStringList> expected{
            {QStringLiteral("-"), QStringLiteral("-"), wide ? QStringLiteral("7.00") : QStringLiteral("7"), QStringLiteral("-"),
             QStringLiteral("-"), c.dates[0], c.times[0]},
            {QStringLiteral("收到货款"), QStringLiteral("-3"), wide ? QStringLiteral("-2.00") : QStringLiteral("-2"),
             QStringLiteral("2099876.55"), QStringLiteral("12.25"), c.dates[1], c.times[1]},
            {QStringLiteral("提取备用金"), QStringLiteral("2"), c.wholeValue, QStringLiteral("0.05"), QStringLiteral("1.50"), c.dates[2],
             c.times[2]}};
        EXPECT_EQ(table.records, expected);
    }
}

namespace {

// A figure reads back from every format as it was written: a number where a binary double holds it
// (at most 15 significant digits), otherwise its digits as text; a database field that types a
// whole column is text when one figure of it is not held.
TEST_F(DataExportTest, EveryFigureReadsBackAsWritten)
{
    // Built directly, without a window or the work table, so only the writers are under test. In
    // 金额 the first figure has 16 significant digits and the second 15, which puts them on either
    // side of what a double holds. 123456789.123456 in 数量 has exactly 15 and stays a number.
    exporting::Table table;
    table.headers = {QStringLiteral("金额"), QStringLiteral("数量")};
    table.decimals = {2, 6};
    table.declared = {exporting::Table::Declared::Money, exporting::Table::Declared::Number};
    table.rows = {{QStringLiteral("99999999999999.99"), QStringLiteral("123456789.123456")},
                  {QStringLiteral("9999999999999.99"), QStringLiteral("-0.000001")},
                  {QStringLiteral("-0.05"), QString()}};

    exporting::writeTable(exporting::Format::Xlsx, out(QStringLiteral("数字.xlsx")), table, QStringLiteral("数字"));
    EXPECT_EQ(readXlsxTyped(out(QStringLiteral("数字.xlsx"))).mid(2),
              (QStringList{QStringLiteral("s:99999999999999.99|n:123456789.123456@0.000000"),
                           QStringLiteral("n:9999999999999.99@0.00|n:-1E-06@0.000000"), QStringLiteral("n:-0.05@0.00|")}));

    exporting::writeTable(exporting::Format::Dbf, out(QStringLiteral("数字.dbf")), table);
    const DbfContents dbf = readDbf(out(QStringLiteral("数字.dbf")));
    // A numeric .dbf field stores its digits as characters, so even the 16-digit figure stays
    // numeric there. The widths count the point: 14 + 1 + 2 = 17 and 9 + 1 + 6 = 16.
    EXPECT_EQ(dbf.fields, (QStringList{QStringLiteral("金额 N 17.2"), QStringLiteral("数量 N 16.6")}));
    EXPECT_EQ(dbf.records, (std::vector<QStringList>{{QStringLiteral("99999999999999.99"), QStringLiteral("123456789.123456")},
                                                     {QStringLiteral("9999999999999.99"), QStringLiteral("-0.000001")},
                                                     {QStringLiteral("-0.05"), QString()}}));

    exporting::writeTable(exporting::Format::Text, out(QStringLiteral("数字.txt")), table);
    EXPECT_EQ(textLines(out(QStringLiteral("数字.txt"))).mid(1),
              (QStringList{QStringLiteral("99999999999999.99,123456789.123456"), QStringLiteral("9999999999999.99,-0.000001"),
                           QStringLiteral("-0.05,")}));
    const QStringList ini = textLines(out(QStringLiteral("Schema.ini")));
    // The text file holds the digits without quotes, but a reader told Double would round the long
    // figure, so Schema.ini declares the whole column as characters, 17 wide.
    EXPECT_TRUE(ini.contains(QStringLiteral("Col1=\"金额\" Char Width 17")));
    EXPECT_TRUE(ini.contains(QStringLiteral("Col2=\"数量\" Double")));

    exporting::writeTable(exporting::Format::Paradox5, out(QStringLiteral("数字.db")), table);
    const ParadoxContents paradox = readParadox(out(QStringLiteral("数字.db")));
    // A Paradox field has one type for all records. One figure that a double cannot hold turns 金额
    // into text, and 9999999999999.99 is then stored as text too.
    EXPECT_EQ(paradox.fields, (QStringList{QStringLiteral("金额 %1 17").arg(pxfAlpha), QStringLiteral("数量 %1 8").arg(pxfNumber)}));
    // Stops the test here when the table could not be read, because the lines below index the
    // records.
    ASSERT_EQ(paradox.records.size(), 3u);
    EXPECT_EQ(paradox.records[0].value(0), QStringLiteral("99999999999999.99"));
    EXPECT_EQ(paradox.records[1].value(0), QStringLiteral("9999999999999.99"));
}

} // namespace
