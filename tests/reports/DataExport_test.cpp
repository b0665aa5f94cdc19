#include "reports/GridExportTable.h"
#include "reports/PUB_Data_Export.h"

#include "ReportBook.h"
#include "core/mdlDAO.h"
#include "platform/export/TableExport.h"
#include "platform/ui/FlexGrid.h"
#include "support/XlsxReader.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace reporttest;
using testsupport::readXlsx;

namespace {

class DataExportTest : public ReportBookFixture {
protected:
    void SetUp() override
    {
        ReportBookFixture::SetUp();
        testsupport::CreateTable(QStringLiteral("KV Temp"), {QStringLiteral("[科目] TEXT(255)"),
                                                             QStringLiteral("[金额] TEXT(255)"),
                                                             QStringLiteral("[Order ID] TEXT(50)")});
        for (const auto& [order, name] : {std::pair{"10", "十"}, {"2", "二"}, {"1", "一"}})
            testsupport::InsertRow(QStringLiteral("KV Temp"),
                                   {{QStringLiteral("科目"), QString::fromUtf8(name)},
                                    {QStringLiteral("金额"), QString::fromUtf8(order) + QStringLiteral(".00")},
                                    {QStringLiteral("Order ID"), QString::fromUtf8(order)}});
        window.mstrFieldList = QStringLiteral("[科目],[金额]");
        window.mstrDeptName = QStringLiteral("报表输出");
    }
    QString out(const QString& name) const { return env.path(name); }
    PUB_Data_Export window;
};

} // namespace

TEST_F(DataExportTest, ExcelExportWritesTheRowsInNumericOrderOnTheNamedSheet)
{
    env.dialogs().expectMsgBox(QStringLiteral("^数据已经成功导出到文件\\[输出\\.xlsx\\]中！$"), dialogs::vbOK);
    EXPECT_TRUE(window.ExportTo(PUB_Data_Export::Excel97, out(QStringLiteral("输出.xlsx"))));
    EXPECT_EQ(readXlsx(out(QStringLiteral("输出.xlsx"))),
              (QStringList{QStringLiteral("sheet:报表输出"), QStringLiteral("科目|金额"), QStringLiteral("一|1.00"),
                           QStringLiteral("二|2.00"), QStringLiteral("十|10.00")}));
    const auto& box = env.dialogs().recorded().back();
    EXPECT_EQ(box.title, QStringLiteral("Corvane财务软件"));
    EXPECT_EQ(box.icon, dialogs::vbInformation);
}

TEST_F(DataExportTest, ExportReplacesTheChosenFileAndLeavesNoWorkFilesBehind)
{
    const QString path = out(QStringLiteral("旧.xlsx"));
    writeFile(path, "old");
    env.dialogs().expectMsgBox(QStringLiteral("成功导出"), dialogs::vbOK);
    EXPECT_TRUE(window.ExportTo(PUB_Data_Export::Excel50, path));
    EXPECT_EQ(readXlsx(path).size(), 5);
    QStringList names = QDir(env.appFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeIf([](const QString& n) { return !n.startsWith(QStringLiteral(".export")); });
    EXPECT_TRUE(names.isEmpty()) << names.join(u',').toStdString();
}

TEST_F(DataExportTest, RefusedSheetNameShowsTheReasonAndKeepsTheOldFile)
{
    const QString path = out(QStringLiteral("表.xlsx"));
    writeFile(path, "old");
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
    writeFile(out(QStringLiteral("Schema.ini")), "[其他.txt]\r\nFormat=TabDelimited\r\n[输出.txt]\r\nFormat=Old\r\n");
    QFile schema(out(QStringLiteral("Schema.ini")));
    env.dialogs().expectMsgBox(QStringLiteral("成功导出"), dialogs::vbOK);
    EXPECT_TRUE(window.ExportTo(PUB_Data_Export::Text, out(QStringLiteral("输出.txt"))));
    QFile text(out(QStringLiteral("输出.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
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
    env.dialogs().allowUnexpected(true);
    EXPECT_TRUE(window.ExportTo(PUB_Data_Export::Html, out(QStringLiteral("页.html"))));
    QFile page(out(QStringLiteral("页.html")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    EXPECT_LT(html.indexOf(QStringLiteral("<td>一</td>")), html.indexOf(QStringLiteral("<td>十</td>")));

    EXPECT_TRUE(window.ExportTo(PUB_Data_Export::Foxpro26, out(QStringLiteral("库.dbf"))));
    QFile cpg(out(QStringLiteral("库.cpg")));
    ASSERT_TRUE(cpg.open(QIODevice::ReadOnly));
    EXPECT_EQ(cpg.readAll().trimmed(), QByteArray("GBK"));
    QFile dbf(out(QStringLiteral("库.dbf")));
    ASSERT_TRUE(dbf.open(QIODevice::ReadOnly));
    const QByteArray bytes = dbf.readAll();
    EXPECT_EQ(bytes[4], 3) << "three records";
    EXPECT_GT(bytes.indexOf(QByteArray::fromHex("d2bb")), 0) << "一 in GBK";
}

TEST_F(DataExportTest, TypesWithoutALibraryStayListedButRefuse)
{
    for (int type : {int(PUB_Data_Export::Paradox3), int(PUB_Data_Export::Paradox5), int(PUB_Data_Export::CellFile)}) {
        EXPECT_FALSE(PUB_Data_Export::typeAvailable(type));
        env.dialogs().expectMsgBox(QStringLiteral("不能导出"), dialogs::vbOK);
        EXPECT_FALSE(window.ExportTo(type, out(QStringLiteral("x.db"))));
    }
    EXPECT_FALSE(QFile::exists(out(QStringLiteral("x.db"))));
    EXPECT_EQ(window.selectedType(), int(PUB_Data_Export::Excel97));
}

TEST_F(DataExportTest, FieldListThatIsNotAListOfColumnsIsRefused)
{
    window.mstrFieldList = QStringLiteral("[科目] FROM ymsz; DROP TABLE ymsz --");
    env.dialogs().expectMsgBox(QStringLiteral("没有可以导出的数据列"), dialogs::vbOK);
    EXPECT_FALSE(window.ExportTo(PUB_Data_Export::Excel97, out(QStringLiteral("x.xlsx"))));
    EXPECT_TRUE(mdlDAO::TableExists(QStringLiteral("ymsz")));
}

TEST_F(DataExportTest, GridCopiedWithOneColumnPerDistinctCaption)
{
    ui::FlexGrid grid;
    fillGrid(grid, {QStringLiteral("No.\t名称\t名称\t"), QStringLiteral("1\t现金's\t\t"), QStringLiteral("\t银行\t\t")});
    const QString fields = reports::ExportGridToTemp(grid);
    EXPECT_EQ(fields, QStringLiteral("[No_],[名称]"));
    window.mstrFieldList = fields;
    env.dialogs().expectMsgBox(QStringLiteral("成功导出"), dialogs::vbOK);
    ASSERT_TRUE(window.ExportTo(PUB_Data_Export::Excel97, out(QStringLiteral("grid.xlsx"))));
    EXPECT_EQ(readXlsx(out(QStringLiteral("grid.xlsx"))).mid(1),
              (QStringList{QStringLiteral("No_|名称"), QStringLiteral("1|现金's"), QStringLiteral("银行")}));
    EXPECT_EQ(mdlDAO::GetScalar(QStringLiteral("SELECT [Order ID] FROM [KV Temp] WHERE [名称]='银行'")).toString(),
              QStringLiteral("3"));
}
