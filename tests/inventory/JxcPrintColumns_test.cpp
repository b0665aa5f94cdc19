// The column and label sets of the document types and the kinds of the print dialog.
#include "inventory/printing/JxcPrintColumns.h"

#include <gtest/gtest.h>

namespace {

using namespace JxcPrint;

// Gives the column titles in grid order and puts "$" behind those of money columns, so one list
// comparison covers caption, order and money flag together.
QStringList titles(const ColumnSet& set)
{
    QStringList t;
    for (const GridColumn& c : set.columns)
        t << c.title + (c.money ? QStringLiteral("$") : QString());
    return t;
}

// Written out by hand: a type missing from this list is not reached by the completeness test
// below.
const char* const kAllTypes[] = {"J01", "J02", "J03", "J04", "J05", "J06", "J11", "J12", "J13", "J14", "J15",
                                 "J16", "J17", "J21", "J22", "J23", "J24", "J25", "J26", "J27", "J28", "J29"};

// Every set must be drawable: nine header columns, a buffer column per grid column, 1 to 3 captions
// per side, a totals caption inside the grid, a title and at least one kind.
TEST(PrintColumnSets, EveryTypeHasACompleteSet)
{
    for (const char* type : kAllTypes) {
        SCOPED_TRACE(type);
        const QString djlx = QString::fromLatin1(type);
        for (const QString& kind : KindsOf(djlx)) {
            const ColumnSet set = BuildColumnSet(djlx, kind, 0, QStringLiteral("1"), QStringLiteral("9"));
            EXPECT_FALSE(set.title.isEmpty());
            EXPECT_EQ(set.headerColumns.size(), 9);
            // The two lists run in parallel, gridColumns[i] naming the buffer column printed under
            // columns[i], so their lengths must agree.
            EXPECT_EQ(set.gridColumns.size(), qsizetype(set.columns.size()));
            EXPECT_GE(set.columns.size(), 5u);
            EXPECT_LE(set.columns.size(), 12u);
            EXPECT_GE(set.lefts.size(), 1);
            EXPECT_LE(set.lefts.size(), 3);
            EXPECT_GE(set.rights.size(), 1);
            EXPECT_LE(set.rights.size(), 3);
            EXPECT_GT(set.txtSum, 0);
            // Strict on both sides: with 8 columns the values 1 to 7 pass, which leaves at least
            // one column before the position and keeps the index valid.
            EXPECT_LT(set.txtSum, int(set.columns.size()));
        }
    }
}

// An invoice adds slv, hsdj and zzse to the receipt grid, which takes J02 from 8 columns to 11.
// J14 and J04 also carry ydhsl, and J17 ends with pc. In all six rows txtSum is the zero-based
// index of je: in the J02 receipt hwmc is 0 and je is 5, and the tax columns before je move it to
// 7 in the invoice.
TEST(PrintColumnSets, AReceiptPrintsTheNarrowGridAnInvoiceTheTaxColumns)
{
    const struct {
        const char* type;
        const char* kind;
        int cols;
        int txtSum;
        const char* grid;
    } cases[] = {
        {"J02", "收据", 8, 5, "hwmc,ggxh,dw,sl,dj,je,cgfy,xj"},
        {"J02", "普通发票", 11, 7, "hwmc,ggxh,dw,sl,slv,dj,hsdj,je,zzse,cgfy,xj"},
        {"J14", "收据", 9, 6, "hwmc,ggxh,dw,ydhsl,sl,dj,je,cgfy,xj"},
        {"J04", "增值税发票", 12, 8, "hwmc,ggxh,dw,ydhsl,sl,slv,dj,hsdj,je,zzse,cgfy,xj"},
        {"J17", "普通发票", 12, 7, "hwmc,ggxh,dw,sl,slv,dj,hsdj,je,zzse,cgfy,xj,pc"},
        {"J17", "收据", 9, 5, "hwmc,ggxh,dw,sl,dj,je,cgfy,xj,pc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + c.kind);
        // The kinds are Chinese text and must be read as UTF-8; Latin-1 would turn each byte into
        // a character and no kind would match. The type codes are plain ASCII, so either reading
        // works for them.
        const ColumnSet set = BuildColumnSet(QString::fromLatin1(c.type), QString::fromUtf8(c.kind), 0,
                                             QStringLiteral("1"), QStringLiteral("1"));
        EXPECT_EQ(int(set.columns.size()), c.cols);
        EXPECT_EQ(set.txtSum, c.txtSum);
        EXPECT_EQ(set.gridColumns.join(u','), QString::fromLatin1(c.grid));
    }
    // The unit price 单价 has no "$" although it is a price; the amount, the costs and the total do.
    EXPECT_EQ(titles(BuildColumnSet(QStringLiteral("J02"), QStringLiteral("收据"), 0, QStringLiteral("1"), QStringLiteral("1"))),
              (QStringList{"货物名称", "规格型号", "单位", "数量", "单价", "金额$", "采购费用$", "合计$"}));
    // Index 9 is where the J02 invoice grid above has cgfy. The sales type J12 captions it 销售费用
    // where the purchase type says 采购费用. value() gives an empty string if the list is shorter, so
    // a missing column fails the comparison instead of reading past the end.
    EXPECT_EQ(titles(BuildColumnSet(QStringLiteral("J12"), QStringLiteral("普通发票"), 0, QStringLiteral("1"), QStringLiteral("1")))
                  .value(9),
              QStringLiteral("销售费用$"));
}

// The filter is a fragment that begins with " and ", so it has to follow an existing condition.
// val(id) compares as numbers: as text "12" would sort before "3".
TEST(PrintColumnSets, TheFilterTakesTheRangeAndTheKindOfTypedTypesOnly)
{
    EXPECT_EQ(BuildColumnSet(QStringLiteral("J12"), QStringLiteral("增值税发票"), 0, QStringLiteral("3"), QStringLiteral("8"))
                  .documentFilter,
              QStringLiteral(" and val(id)>=3 and val(id)<=8 and fplx='增值税发票'"));
    EXPECT_EQ(BuildColumnSet(QStringLiteral("J06"), QStringLiteral("预付款"), 0, QStringLiteral("12"), QStringLiteral("12"))
                  .documentFilter,
              QStringLiteral(" and val(id)>=12 and val(id)<=12 and fplx='预付款'"));
    // J03 has a single kind and is not a typed type, so the kind passed in leaves no fplx
    // condition behind.
    EXPECT_EQ(BuildColumnSet(QStringLiteral("J03"), QStringLiteral("采购入库单"), 0, QStringLiteral("1"), QStringLiteral("20"))
                  .documentFilter,
              QStringLiteral(" and val(id)>=1 and val(id)<=20"));
}

// Edition 0 leaves the first left caption empty. Edition 1 names the receiving warehouse for J02
// and J14 and the issuing one for J12 and J04.
TEST(PrintColumnSets, TheEditionNamesTheWarehouseOfTradeDocuments)
{
    const struct {
        const char* type;
        int edition;
        const char* caption;
    } cases[] = {{"J02", 0, ""}, {"J02", 1, "入库仓："}, {"J12", 1, "出库仓："}, {"J04", 1, "出库仓："}, {"J14", 1, "入库仓："}};
    for (const auto& c : cases)
        EXPECT_EQ(BuildColumnSet(QString::fromLatin1(c.type), QStringLiteral("收据"), c.edition, QStringLiteral("1"),
                                 QStringLiteral("1"))
                      .lefts.value(0),
                  QString::fromUtf8(c.caption))
            << c.type << " " << c.edition;
}

// J29 borrows the set of J21, and J23 and J28 that of J22, yet the title still follows the
// document's own type. The types that take goods out of a warehouse or move them read danjia and
// qian, those that bring goods in read dj and je; mixing them up would print the wrong amounts
// under the same captions.
TEST(PrintColumnSets, SharedSetsKeepTheirOwnTitleAndStockColumns)
{
    const struct {
        const char* type;
        const char* setType;
        const char* title;
        const char* amounts; // the buffer columns under 单价 and 金额
    } cases[] = {
        {"J21", "J21", "领 料 单", "danjia,qian"},       {"J29", "J21", "仓 库 盘 亏 单", "danjia,qian"},
        {"J22", "J22", "退 料 单", "dj,je"},             {"J23", "J22", "产 品 入 库 单", "dj,je"},
        {"J28", "J22", "仓 库 盘 盈 单", "dj,je"},       {"J24", "J24", "仓 库 调 拨 单", "danjia,qian"},
        {"J25", "J25", "其 他 入 库 单", "dj,je"},       {"J26", "J26", "其 他 出 库 单", "danjia,qian"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const QString djlx = QString::fromLatin1(c.type);
        EXPECT_EQ(SetTypeOf(djlx), QString::fromLatin1(c.setType));
        const ColumnSet set = BuildColumnSet(djlx, KindsOf(djlx).value(0), 0, QStringLiteral("1"), QStringLiteral("1"));
        EXPECT_EQ(set.title, QString::fromUtf8(c.title));
        // Takes the fifth and sixth buffer columns, the ones under 单价 and 金额.
        EXPECT_EQ(set.gridColumns.mid(4, 2).join(u','), QString::fromLatin1(c.amounts));
    }
}

TEST(PrintColumnSets, APaymentShowsItsTotalInTheHeaderAndSumsOnlyThisPayment)
{
    const ColumnSet set = BuildColumnSet(QStringLiteral("J06"), QStringLiteral("应付款"), 0, QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(set.rights.value(1), QStringLiteral("付款金额："));
    EXPECT_EQ(set.headerColumns.value(7), QStringLiteral("cgfy"));
    // Only the last column has the money mark; the total, paid and unpaid amounts are printed
    // without it.
    EXPECT_EQ(titles(set), (QStringList{"采购单单号", "发生日期", "总金额", "已付金额", "未付金额", "本次付款$"}));
    // A payment reuses buffer columns under other captions: by position, djlx stands under 采购单单号
    // and sl under 发生日期. The names of the columns say nothing about what a payment prints there.
    EXPECT_EQ(set.gridColumns.join(u','), QStringLiteral("djlx,sl,dj,hsdj,je,zzse"));
}

// A typed type such as J06 offers a choice of kinds, while J03 has just its own document name.
TEST(PrintColumnSets, KindsOfTheDialog)
{
    EXPECT_EQ(KindsOf(QStringLiteral("J17")), (QStringList{"收据", "普通发票", "增值税发票"}));
    EXPECT_EQ(KindsOf(QStringLiteral("J16")), (QStringList{"预收款", "应收款"}));
    EXPECT_EQ(KindsOf(QStringLiteral("J03")), QStringList{QStringLiteral("采购入库单")});
    EXPECT_TRUE(IsTypedType(QStringLiteral("J06")));
    EXPECT_FALSE(IsTypedType(QStringLiteral("J25")));
}

} // namespace
