// The month copy into the print buffer and the inventory's grid export, on a real book.
#include "inventory/printing/JxcPrintBuffer.h"
#include "inventory/printing/JxcPrintBufferControls.h"

#include "JxcDocumentRows.h"
#include "platform/ui/FlexGrid.h"

namespace {

using inventorytest::DocumentRowsTest;

class PrintBufferTest : public DocumentRowsTest {
protected:
    static QStringList buffer(const QString& columns, const QString& order = QStringLiteral("Val([id]), Val([sxh])"))
    {
        return column(QStringLiteral("SELECT %1 FROM [jxcgcb_bak] ORDER BY %2").arg(columns, order));
    }
};

TEST_F(PrintBufferTest, TheBufferHasTheSixtyNineColumnsOfItsFormatInOrder)
{
    const QString expected = QStringLiteral(
        "sType,ID,DH,DJLX,FPLX,SXH,SMALLID,GYS,KH,ZY,CKA,CKB,JSRA,ZDR,BM,FPH,KJKM,FSRQ,JKHJ,ZZSHJ,ZHJ,YFJE,WFJE,FKJE,YDH,"
        "GZBJ,HWDM,YDHSL,SL,SLV,DJ,HSDJ,JE,ZZSE,CGFY,XJ,PC,OLDSL,DANJIA,QIAN,HX,DDZZ,OLDJE,STAMP,STIME,GYSMC,KHMC,BMMC,"
        "JSRAMC,CKAMC,CKBMC,HWMC,GGXH,DW,LS1,LS2,LS3,LS4,LS5,LS6,LS7,LS8,LS9,LS10,KMMC,HSXML,HSXMDM,FKFS,FKLY");
    QStringList names;
    QStringList bits;
    for (const jet::Field& f : mdlDAO::GetFields(QStringLiteral("jxcgcb_bak"))) {
        names << f.name.toUpper();
        if (f.type == jet::dbBoolean)
            bits << f.name.toUpper();
    }
    EXPECT_EQ(names.join(u','), expected.toUpper());
    EXPECT_EQ(bits, (QStringList{"GZBJ", "HX", "DDZZ", "LS9", "LS10"}));
}

// The price adjustment keeps one line per goods and warehouse; the print shows each goods line once
// with the amounts of every warehouse added up, to the cent.
TEST_F(PrintBufferTest, APriceAdjustmentPrintsEachGoodsLineOnceWithItsWarehousesSummed)
{
    addItem(QStringLiteral("A"), QStringLiteral("F01"));
    addItem(QStringLiteral("B"), QStringLiteral("F01"));
    document(QStringLiteral("J27"), QStringLiteral("TJ1"), 1);
    const struct {
        const char* goods;
        int sxh;
        const char* warehouse;
        const char* amount;
    } lines[] = {{"A", 1, "1", "10.00"}, {"A", 1, "2", "20.00"}, {"A", 1, "3", "30.00"},
                 {"B", 2, "1", "0.10"},  {"B", 2, "2", "0.20"}};
    for (const auto& l : lines)
        line(QStringLiteral("J27"), QStringLiteral("TJ1"), l.sxh,
             {{QStringLiteral("hwdm"), QString::fromLatin1(l.goods)}, {QStringLiteral("hsdj"), QString::fromLatin1(l.warehouse)},
              {QStringLiteral("qian"), QString::fromLatin1(l.amount)}});

    EXPECT_EQ(Kv_Jxc::FillMonthPrintBuffer(QStringLiteral("J27"), QStringLiteral("2024"), QStringLiteral("3"), 0), 1);
    EXPECT_EQ(buffer(QStringLiteral("[hwdm] & '|' & [hwmc] & '|' & [qian]")),
              (QStringList{QStringLiteral("A|货物A|60.00"), QStringLiteral("B|货物B|0.30")}));
}

TEST_F(PrintBufferTest, OnlyTheDocumentsOfTheTypeMonthAndPostingStateAreCopied)
{
    addWarehouse(QStringLiteral("01"));
    const struct {
        const char* number;
        const char* type;
        const char* date;
        bool posted;
    } documents[] = {{"R1", "J03", "2024-3-5", true},  {"R2", "J03", "2024-3-9", false}, {"R3", "J03", "2024-4-1", true},
                     {"R4", "J03", "2023-3-5", true},  {"R5", "J23", "2024-3-5", true},  {"R6", "J03", "2024-3-20", true}};
    qint64 id = 0;
    for (const auto& d : documents) {
        const QString number = QString::fromLatin1(d.number);
        document(QString::fromLatin1(d.type), number, ++id,
                 {{QStringLiteral("fsrq"), QString::fromLatin1(d.date)}, {QStringLiteral("gzbj"), d.posted},
                  {QStringLiteral("cka"), QStringLiteral("01")}});
        line(QString::fromLatin1(d.type), number, 1, {{QStringLiteral("hwdm"), QStringLiteral("A")}});
        line(QString::fromLatin1(d.type), number, 2, {{QStringLiteral("hwdm"), QStringLiteral("B")}});
    }
    ASSERT_EQ(Kv_Jxc::FillMonthPrintBuffer(QStringLiteral("J03"), QStringLiteral("2024"), QStringLiteral("3"), 1), 1);
    EXPECT_EQ(buffer(QStringLiteral("[dh] & '/' & [sxh] & '/' & [ckamc]")),
              (QStringList{"R1/1/仓库01", "R1/2/仓库01", "R6/1/仓库01", "R6/2/仓库01"}));
    ASSERT_EQ(Kv_Jxc::FillMonthPrintBuffer(QStringLiteral("J03"), QStringLiteral("2024"), QStringLiteral("3"), 0), 1);
    EXPECT_EQ(buffer(QStringLiteral("[dh] & '/' & [sxh]")), (QStringList{"R2/1", "R2/2"}));
}

TEST_F(PrintBufferTest, InvoiceKindsOfTradeDocumentsPrintInWords)
{
    const QStringList kinds{QStringLiteral("收据"), QStringLiteral("普通发票"), QStringLiteral("增值税发票")};
    for (int kind = 1; kind <= 3; ++kind) {
        const QString number = QStringLiteral("CG%1").arg(kind);
        document(QStringLiteral("J02"), number, kind, {{QStringLiteral("fplx"), kind}});
        line(QStringLiteral("J02"), number, 1, {{QStringLiteral("hwdm"), QStringLiteral("A")}});
    }
    ASSERT_EQ(Kv_Jxc::FillMonthPrintBuffer(QStringLiteral("J02"), QStringLiteral("2024"), QStringLiteral("3"), 0), 1);
    EXPECT_EQ(buffer(QStringLiteral("[fplx]")), kinds);
}

// A master row that is gone, or a requisition without department, still prints: with an empty name.
TEST_F(PrintBufferTest, ADocumentWhoseMasterRowsAreMissingPrintsWithEmptyNames)
{
    addWarehouse(QStringLiteral("01"));
    addItem(QStringLiteral("A"), QStringLiteral("F01"));
    addDepartment(QStringLiteral("D1"), QStringLiteral("生产部"));
    addStaff(QStringLiteral("S1"), QStringLiteral("张三"));
    document(QStringLiteral("J21"), QStringLiteral("LL1"), 1,
             {{QStringLiteral("cka"), QStringLiteral("01")}, {QStringLiteral("bm"), QStringLiteral("D1")},
              {QStringLiteral("jsra"), QStringLiteral("S1")}});
    document(QStringLiteral("J21"), QStringLiteral("LL2"), 2,
             {{QStringLiteral("cka"), QStringLiteral("99")}, {QStringLiteral("bm"), QString()},
              {QStringLiteral("jsra"), QStringLiteral("S9")}});
    line(QStringLiteral("J21"), QStringLiteral("LL1"), 1, {{QStringLiteral("hwdm"), QStringLiteral("A")}, {QStringLiteral("sl"), QStringLiteral("2")}});
    line(QStringLiteral("J21"), QStringLiteral("LL2"), 1, {{QStringLiteral("hwdm"), QStringLiteral("GONE")}, {QStringLiteral("sl"), QStringLiteral("3")}});

    ASSERT_EQ(Kv_Jxc::FillMonthPrintBuffer(QStringLiteral("J21"), QStringLiteral("2024"), QStringLiteral("3"), 0), 1);
    EXPECT_EQ(buffer(QStringLiteral("[dh] & '|' & [ckamc] & '|' & [bmmc] & '|' & [jsramc] & '|' & [hwmc] & '|' & [sl]")),
              (QStringList{"LL1|仓库01|生产部|张三|货物A|2", "LL2|||||3"}));
}

TEST_F(PrintBufferTest, ATransferPrintsBothWarehousesByName)
{
    addWarehouse(QStringLiteral("01"));
    addWarehouse(QStringLiteral("02"));
    document(QStringLiteral("J24"), QStringLiteral("DB1"), 1,
             {{QStringLiteral("cka"), QStringLiteral("02")}, {QStringLiteral("ckb"), QStringLiteral("01")}});
    line(QStringLiteral("J24"), QStringLiteral("DB1"), 1, {{QStringLiteral("hwdm"), QStringLiteral("A")}});
    ASSERT_EQ(Kv_Jxc::FillMonthPrintBuffer(QStringLiteral("J24"), QStringLiteral("2024"), QStringLiteral("3"), 0), 1);
    EXPECT_EQ(buffer(QStringLiteral("[ckamc] & '<' & [ckbmc]")), QStringList{QStringLiteral("仓库02<仓库01")});
}

TEST_F(PrintBufferTest, TheDocumentAccountIsPrintedByItsFullName)
{
    addAccount(QStringLiteral("1403"), QStringLiteral("原材料"));
    document(QStringLiteral("J21"), QStringLiteral("LL1"), 1, {{QStringLiteral("kjkm"), QStringLiteral("1403")}});
    document(QStringLiteral("J21"), QStringLiteral("LL2"), 2);
    for (const char* number : {"LL1", "LL2"}) {
        line(QStringLiteral("J21"), QString::fromLatin1(number), 1);
        line(QStringLiteral("J21"), QString::fromLatin1(number), 2);
    }
    ASSERT_EQ(Kv_Jxc::FillMonthPrintBuffer(QStringLiteral("J21"), QStringLiteral("2024"), QStringLiteral("3"), 0), 1);
    EXPECT_EQ(buffer(QStringLiteral("[dh] & '|' & [kmmc]")), (QStringList{"LL1|原材料", "LL1|原材料", "LL2|", "LL2|"}));
}

// Payments give a row per settled document and one per advance; the amount paid stands in cgfy.
TEST_F(PrintBufferTest, PaymentsPrintTheirSettledDocumentsAndAdvancesOnce)
{
    addSupplier(QStringLiteral("G1"), QStringLiteral("华北公司"));
    document(QStringLiteral("J06"), QStringLiteral("FK1"), 1,
             {{QStringLiteral("ydh"), QStringLiteral("应付款")}, {QStringLiteral("gys"), QStringLiteral("G1")},
              {QStringLiteral("ckb"), QStringLiteral("150.00")}});
    line(QStringLiteral("J06"), QStringLiteral("FK1"), 1,
         {{QStringLiteral("yddh"), QStringLiteral("CG1")}, {QStringLiteral("dw"), QStringLiteral("2024-2-1")},
          {QStringLiteral("zzse"), QStringLiteral("100.00")}});
    line(QStringLiteral("J06"), QStringLiteral("FK1"), 2,
         {{QStringLiteral("yddh"), QStringLiteral("CG2")}, {QStringLiteral("zzse"), QStringLiteral("50.00")}});
    document(QStringLiteral("J06"), QStringLiteral("FK2"), 2,
             {{QStringLiteral("ydh"), QStringLiteral("预付款")}, {QStringLiteral("gys"), QStringLiteral("G9")},
              {QStringLiteral("ckb"), QStringLiteral("80.00")}});
    line(QStringLiteral("J06"), QStringLiteral("FK2"), 1, {{QStringLiteral("yddh"), QStringLiteral("X")}});

    ASSERT_EQ(Kv_Jxc::FillMonthPrintBuffer(QStringLiteral("J06"), QStringLiteral("2024"), QStringLiteral("3"), 0), 1);
    EXPECT_EQ(buffer(QStringLiteral("[dh] & '|' & [sxh] & '|' & [djlx] & '|' & [fplx] & '|' & [cgfy] & '|' & [sl] & '|' & "
                                    "[zzse] & '|' & [gysmc]")),
              (QStringList{"FK1|1|CG1|应付款|150.00|2024-2-1|100.00|华北公司", "FK1|2|CG2|应付款|150.00||50.00|华北公司",
                           "FK2|1||预付款|80.00|||"}));
}

TEST_F(PrintBufferTest, ADatabaseFailureReturnsZeroAndKeepsThePreviousJob)
{
    document(QStringLiteral("J22"), QStringLiteral("TL1"), 1);
    line(QStringLiteral("J22"), QStringLiteral("TL1"), 1);
    ASSERT_EQ(Kv_Jxc::FillMonthPrintBuffer(QStringLiteral("J22"), QStringLiteral("2024"), QStringLiteral("3"), 0), 1);
    mdlDAO::DropTable(QStringLiteral("bumen"));
    EXPECT_EQ(Kv_Jxc::FillMonthPrintBuffer(QStringLiteral("J21"), QStringLiteral("2024"), QStringLiteral("3"), 0), 0);
    EXPECT_EQ(buffer(QStringLiteral("[dh]")), QStringList{QStringLiteral("TL1")});
}

// ---- The grid export

class GridExportTest : public DocumentRowsTest {
protected:
    static QStringList tempColumns()
    {
        QStringList names;
        for (const jet::Field& f : mdlDAO::GetFields(QStringLiteral("KV Temp")))
            names << f.name;
        return names;
    }
};

TEST_F(GridExportTest, TwoHeaderRowsJoinUnmergedColumnsAndSkipRepeatedCaptions)
{
    ui::FlexGrid grid;
    grid.setCols(4);
    grid.setRows(4);
    grid.setFixedRows(2);
    grid.setFixedCols(0);
    const QStringList first{QStringLiteral("日期"), QStringLiteral("本期"), QStringLiteral("本期"), QStringLiteral("摘要")};
    const QStringList second{QStringLiteral("日期"), QStringLiteral("借方"), QStringLiteral("借方"), QString()};
    for (int c = 0; c < 4; ++c) {
        grid.setTextMatrix(0, c, first[c]);
        grid.setTextMatrix(1, c, second[c]);
    }
    grid.setMergeCol(0, true);
    for (int r = 2; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            grid.setTextMatrix(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));

    const QString fields = Kv_Jxc::ExportGridToTemp(grid);
    EXPECT_EQ(fields, QStringLiteral("[日期],[本期借方],[摘要]"));
    EXPECT_EQ(tempColumns(), (QStringList{"日期", "本期借方", "摘要", "Order ID"}));
    EXPECT_EQ(column(QStringLiteral("SELECT [Order ID] & '|' & [日期] & '|' & [本期借方] & '|' & [摘要] FROM [KV Temp] ORDER BY Val([Order ID])")),
              (QStringList{"3|r2c0|r2c1|r2c3", "4|r3c0|r3c1|r3c3"}));
}

TEST_F(GridExportTest, OneHeaderRowNumbersRowsFromTwoAndEmptyCaptionsExportNothing)
{
    ui::FlexGrid grid;
    grid.setCols(2);
    grid.setRows(2);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setTextMatrix(0, 0, QStringLiteral("单号"));
    grid.setTextMatrix(1, 0, QStringLiteral("CG1"));
    EXPECT_EQ(Kv_Jxc::ExportGridToTemp(grid), QStringLiteral("[单号]"));
    EXPECT_EQ(column(QStringLiteral("SELECT [Order ID] & '|' & [单号] FROM [KV Temp]")), QStringList{QStringLiteral("2|CG1")});

    grid.setTextMatrix(0, 0, QString());
    EXPECT_EQ(Kv_Jxc::ExportGridToTemp(grid), QString());
    EXPECT_FALSE(mdlDAO::TableExists(QStringLiteral("KV Temp")));
}

} // namespace
