/*
 * Checks how voucher and account book designs are loaded from their database tables by format
 * code. SetUp creates both tables, the two helpers insert complete rows, and each test sets
 * FormatCode on a design object, calls GetDesignByCode and compares the fields. Because the
 * helpers give every number a value, a test can spoil or change a single column and know that the
 * result comes from that column. Boxes are stored as one text of four numbers, and book column
 * widths as one comma-separated list.
 */
#include "print/engine/CAccountDesign.h"
#include "print/engine/CVoucherDesign.h"

#include "support/BookFixture.h"

#include <gtest/gtest.h>

namespace {

class StationeryDesignTest : public testsupport::BookFixture {
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        // Each entry is a column name followed by its type. The loops below add columns by type:
        // whole numbers, measures as SINGLE, switches as BIT and boxes as TEXT. A column that a
        // helper fills must also be listed here, or its insert has nowhere to go.
        QStringList voucher = {QStringLiteral("AutoID COUNTER"), QStringLiteral("sFormatCode TEXT(40)"),
                               QStringLiteral("sVoucherType TEXT(40)")};
        for (const char* c : {"iColumnAmount", "iTextRowAmount"})
            voucher << QString::fromLatin1(c) + QStringLiteral(" INTEGER");
        for (const char* c : {"iMarginLeft", "iMarginRight", "iMarginUp", "iMarginDown", "nDoubleLine_Width",
                              "nBorder_Width", "nTitleRow_Height", "nTextRow_Height", "nSumRow_Height",
                              "nAbstract_Width", "nSubject_Width", "nForeign_Width", "nExchrate_Width",
                              "nDebit_Width", "nCredit_Width"})
            voucher << QString::fromLatin1(c) + QStringLiteral(" SINGLE");
        for (const char* c : {"byForeign", "byPrintMainTitle", "byPrintSubjectName"})
            voucher << QString::fromLatin1(c) + QStringLiteral(" BIT");
        for (const char* c : {"sMainTitle", "sDate_Year_Data", "sDate_Year_Title", "sDate_Month_Data",
                              "sDate_Month_Title", "sDate_Day_Data", "sDate_Day_Title", "sSubject_Title",
                              "sSubject_Data", "sNumber_Title", "sNumber_Data", "sOuterBorder", "sManager_Title",
                              "sManager_Data", "sChecker_Title", "sChecker_Data", "sPrepare_Title", "sPrepare_Data",
                              "sAttachment_Title1", "sAttachment_Data", "sAttachment_Title2"})
            voucher << QString::fromLatin1(c) + QStringLiteral(" TEXT(50)");
        testsupport::CreateTable(QStringLiteral("va_PageSetup_Special"), voucher);

        // The book table names its columns without the type prefixes of the voucher table, so the
        // same measure is nBorder_Width there and Border_Width here.
        QStringList book = {QStringLiteral("AutoID COUNTER"), QStringLiteral("FormatCode TEXT(40)"),
                            QStringLiteral("AccountType TEXT(40)"), QStringLiteral("ColsWidth TEXT(255)")};
        for (const char* c : {"TextRowTotal", "ColTotal", "FixedCols", "MultiCols"})
            book << QString::fromLatin1(c) + QStringLiteral(" INTEGER");
        for (const char* c : {"MarginLeft", "MarginRight", "MarginUp", "MarginDown", "DoubleLine_Width",
                              "Border_Width", "TextTitle_Height", "TextRow_Height"})
            book << QString::fromLatin1(c) + QStringLiteral(" SINGLE");
        for (const char* c : {"IsForeign", "IsPrintDoubleLine", "IsPrintMonth", "IsPrintAccount",
                              "IsDoubleLinePerFiveRows"})
            book << QString::fromLatin1(c) + QStringLiteral(" BIT");
        for (const char* c : {"MainTitle", "Date_Year_Data", "Date_Year_Title", "Date_Month_Data", "Date_Month_Title",
                              "PageNumber_Title", "PageNumber_Data", "OuterBorder"})
            book << QString::fromLatin1(c) + QStringLiteral(" TEXT(50)");
        testsupport::CreateTable(QStringLiteral("ac_PageSetup_Special"), book);
    }

    // A voucher design whose every number is set and whose boxes are empty texts.
    void addVoucherDesign(const QString& code, const QVariantMap& values = {})
    {
        QVariantMap row = {{QStringLiteral("sFormatCode"), code}, {QStringLiteral("sVoucherType"), QStringLiteral("PZ_SK_LX")}};
        // Every number needs a value because a single Null makes the load fail. The value 1 also
        // turns on the three switches, so a test that needs one off passes 0 for it.
        for (const char* c : {"iColumnAmount", "iTextRowAmount", "iMarginLeft", "iMarginRight", "iMarginUp",
                              "iMarginDown", "nDoubleLine_Width", "nBorder_Width", "nTitleRow_Height",
                              "nTextRow_Height", "nSumRow_Height", "nAbstract_Width", "nSubject_Width",
                              "nForeign_Width", "nExchrate_Width", "nDebit_Width", "nCredit_Width", "byForeign",
                              "byPrintMainTitle", "byPrintSubjectName"})
            row[QString::fromLatin1(c)] = 1;
        for (const char* c : {"sMainTitle", "sDate_Year_Data", "sDate_Year_Title", "sDate_Month_Data",
                              "sDate_Month_Title", "sDate_Day_Data", "sDate_Day_Title", "sSubject_Title",
                              "sSubject_Data", "sNumber_Title", "sNumber_Data", "sOuterBorder", "sManager_Title",
                              "sManager_Data", "sChecker_Title", "sChecker_Data", "sPrepare_Title", "sPrepare_Data",
                              "sAttachment_Title1", "sAttachment_Data", "sAttachment_Title2"})
            row[QString::fromLatin1(c)] = QString();
        // The caller's values go in last and replace the defaults, so an empty QVariant passed for
        // a column takes the place of its 1 and reaches the table as Null.
        for (auto it = values.begin(); it != values.end(); ++it)
            row[it.key()] = it.value();
        testsupport::InsertRow(QStringLiteral("va_PageSetup_Special"), row);
    }

    // Inserts a book design with the given column widths; the title box is fixed, and its third
    // number, 5, is the top that the test expects.
    void addBookDesign(const QString& code, const QString& colsWidth)
    {
        QVariantMap row = {{QStringLiteral("FormatCode"), code}, {QStringLiteral("AccountType"), QStringLiteral("ZB_JDDL")},
                           {QStringLiteral("ColsWidth"), colsWidth}, {QStringLiteral("MainTitle"), QStringLiteral("60,80,5,10")}};
        // The value 6 goes into the switches too, where anything other than zero reads as true;
        // that is why IsDoubleLinePerFiveRows is expected to be set while MultiCols reads 6.
        for (const char* c : {"TextRowTotal", "ColTotal", "FixedCols", "MultiCols", "MarginLeft", "MarginRight",
                              "MarginUp", "MarginDown", "DoubleLine_Width", "Border_Width", "TextTitle_Height",
                              "TextRow_Height", "IsForeign", "IsPrintDoubleLine", "IsPrintMonth", "IsPrintAccount",
                              "IsDoubleLinePerFiveRows"})
            row[QString::fromLatin1(c)] = 6;
        for (const char* c : {"Date_Year_Data", "Date_Year_Title", "Date_Month_Data", "Date_Month_Title",
                              "PageNumber_Title", "PageNumber_Data", "OuterBorder"})
            row[QString::fromLatin1(c)] = QString();
        testsupport::InsertRow(QStringLiteral("ac_PageSetup_Special"), row);
    }
};

} // namespace

TEST_F(StationeryDesignTest, BoxTextsGiveLeftWidthTopAndHeight)
{
    struct Case {
        QString text;
        bool loads;
        float left, width, top, height;
    };
    // Four numbers are needed and a fifth is ignored. A part that is no number counts as 0, so abc
    // gives width 0 while the rest of the box still loads, and a leading blank does no harm. Three
    // numbers fail the load and leave the box at zero, whereas an empty text is accepted as a box
    // of zeros.
    const std::vector<Case> cases = {
        {QStringLiteral("12.5,40,3,8"), true, 12.5f, 40, 3, 8},
        {QStringLiteral("12.5,40,3,8,99"), true, 12.5f, 40, 3, 8},
        {QStringLiteral(" 7,abc,2,5"), true, 7, 0, 2, 5},
        {QStringLiteral("12.5,40,3"), false, 0, 0, 0, 0},
        {QString(), true, 0, 0, 0, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The codes run from 设计1 to 设计5. Earlier rows stay in the table, so a distinct code is
        // needed for each load to find its own row.
        const QString code = QStringLiteral("设计%1").arg(++n);
        addVoucherDesign(code, {{QStringLiteral("sNumber_Title"), c.text}});
        // A new object for each case keeps the values of an earlier load from showing through when
        // a load fails.
        CVoucherDesign design;
        design.FormatCode = code;
        EXPECT_EQ(design.GetDesignByCode(), c.loads) << c.text.toStdString();
        EXPECT_FLOAT_EQ(design.NumberTitleLeft(), c.left) << c.text.toStdString();
        EXPECT_FLOAT_EQ(design.NumberTitleWidth(), c.width) << c.text.toStdString();
        EXPECT_FLOAT_EQ(design.NumberTitleTop(), c.top) << c.text.toStdString();
        EXPECT_FLOAT_EQ(design.NumberTitleHeight(), c.height) << c.text.toStdString();
    }
}

TEST_F(StationeryDesignTest, AVoucherDesignLoadsItsRowAndAnEmptyBoxStaysAtZero)
{
    // Only these four columns differ from the helper's defaults. byForeign is 0 and must read as
    // false, while byPrintSubjectName keeps its 1 and must read as true.
    addVoucherDesign(QStringLiteral("立信-收款"), {{QStringLiteral("iTextRowAmount"), 6},
                                                {QStringLiteral("nCredit_Width"), 32.5},
                                                {QStringLiteral("byForeign"), 0},
                                                {QStringLiteral("sMainTitle"), QStringLiteral("60,90,0,10")}});
    CVoucherDesign design;
    design.FormatCode = QStringLiteral("立信-收款");
    ASSERT_TRUE(design.GetDesignByCode());
    EXPECT_EQ(design.VoucherType, QStringLiteral("PZ_SK_LX"));
    EXPECT_EQ(design.TextRowAmount, 6);
    EXPECT_FLOAT_EQ(design.CreditWidth, 32.5f);
    EXPECT_FALSE(design.IsForeign);
    EXPECT_TRUE(design.IsPrintSubjectName);
    // In 60,90,0,10 the width is the second number, hence 90.
    EXPECT_FLOAT_EQ(design.MainTitleWidth(), 90);
    EXPECT_FLOAT_EQ(design.SubjectTitleLeft(), 0);
    EXPECT_FLOAT_EQ(design.SubjectTitleHeight(), 0);
}

TEST_F(StationeryDesignTest, UnknownCodesAndNullsFailTheLoad)
{
    // With no row for the code the load returns false and the design keeps its initial zeros.
    CVoucherDesign unknown;
    unknown.FormatCode = QStringLiteral("无此格式");
    EXPECT_FALSE(unknown.GetDesignByCode());
    EXPECT_FLOAT_EQ(unknown.MainTitleWidth(), 0);

    // The Null is in one width only; all other columns of this row are filled, so it alone causes
    // the failure.
    addVoucherDesign(QStringLiteral("缺值"), {{QStringLiteral("nDebit_Width"), QVariant()}});
    CVoucherDesign withNull;
    withNull.FormatCode = QStringLiteral("缺值");
    // A failed load does not undo itself: fields read before the Null keep their new values, so a
    // caller has to check the result before using the design.
    EXPECT_FALSE(withNull.GetDesignByCode());
    EXPECT_EQ(withNull.VoucherType, QStringLiteral("PZ_SK_LX")); // copied before the Null stays

    CAccountDesign book;
    book.FormatCode = QStringLiteral("无此格式");
    EXPECT_FALSE(book.GetDesignByCode());
}

TEST_F(StationeryDesignTest, ABookDesignReadsItsColumnWidthsFromOne)
{
    addBookDesign(QStringLiteral("立信-TR231"), QStringLiteral("20,35.5,18"));
    // Both rows exist before either load, so each design must pick its own by FormatCode.
    addBookDesign(QStringLiteral("无列宽"), QString());
    CAccountDesign design;
    design.FormatCode = QStringLiteral("立信-TR231");
    ASSERT_TRUE(design.GetDesignByCode());
    EXPECT_EQ(design.AccountType, QStringLiteral("ZB_JDDL"));
    EXPECT_EQ(design.MultiCols, 6);
    EXPECT_TRUE(design.IsDoubleLinePerFiveRows);
    EXPECT_FLOAT_EQ(design.MainTitleTop(), 5);
    // Widths are counted from 1. Index 0 exists but holds 0, so the list 20,35.5,18 answers for 1
    // to 3 and throws for 4 instead of returning a made-up width.
    EXPECT_FLOAT_EQ(design.ColsWidth(0), 0);
    EXPECT_FLOAT_EQ(design.ColsWidth(1), 20);
    EXPECT_FLOAT_EQ(design.ColsWidth(2), 35.5f);
    EXPECT_FLOAT_EQ(design.ColsWidth(3), 18);
    EXPECT_THROW(design.ColsWidth(4), std::exception);

    CAccountDesign none;
    none.FormatCode = QStringLiteral("无列宽");
    // A design without column widths still loads. Only index 0 is there then, and asking for the
    // first real column throws, so a caller must know how many columns the design has.
    ASSERT_TRUE(none.GetDesignByCode());
    EXPECT_FLOAT_EQ(none.ColsWidth(0), 0);
    EXPECT_THROW(none.ColsWidth(1), std::exception);
}
