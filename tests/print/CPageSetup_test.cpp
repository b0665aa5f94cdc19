/*
 * Checks that print settings keep their values on the way between built-in defaults, the
 * qp_va_PageSetup table and a CPageSetup object. SetUp creates the table empty, and rows get in
 * through addDefaultRow or EnsureRow. To load one, a test sets SetupName, which picks the row by
 * cType, and then calls GetSetupByType, whose result tells whether the row could be read. Between
 * writing and loading, set changes single columns, which is how NULLs and odd values get in.
 */
#include "print/engine/CPageSetup.h"

#include "core/mdlDAO.h"
#include "support/BookFixture.h"

#include <gtest/gtest.h>

namespace {

class PageSetupTest : public testsupport::BookFixture {
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        QStringList cols = {QStringLiteral("cType TEXT(10)")};
        // Each prefix yields six columns, for example MainTitleFontName, MainTitleFontSize and
        // MainTitleFontBold.
        for (const char* font : {"MainTitle", "AuxiTitle", "Text"}) {
            const QString f = QString::fromLatin1(font);
            // The + binds tighter than <<, so each column definition is joined completely before
            // it is appended.
            cols << f + QStringLiteral("FontName TEXT(20)") << f + QStringLiteral("FontSize SINGLE");
            for (const char* style : {"Bold", "Italic", "Underline", "Strikethrough"})
                cols << f + QStringLiteral("Font") + QString::fromLatin1(style) + QStringLiteral(" BIT");
        }
        // The colour columns are written out by hand; AuxititleFontColor has a small t that the
        // prefix AuxiTitle would not give.
        cols << QStringLiteral("MainTitleFontColor LONG") << QStringLiteral("AuxititleFontColor LONG")
             << QStringLiteral("TextFontColor LONG");
        for (const char* n : {"IsAutoShrinkTextFont", "PaperSize", "PaperOrientation", "PaperOriginalWidth",
                              "PaperOriginalHeight", "PaperWidth", "PaperHeight", "IsUsePaperAvailableArea",
                              "SpecificWidth", "SpecificHeight", "UpMargin", "DownMargin", "LeftMargin", "RightMargin",
                              "TextRowAmount", "TextRowHeight", "IsCutoutLine", "IsAutoArrange", "IsUseEmptyRowFill",
                              "IsPrintTotalPageNumber", "AbstractWidth", "SumWidth", "AmountWidth", "SubjectCodeWidth",
                              "SubjectNameWidth", "SettlementModeWidth", "ChequeNumberWidth", "TableLineWidth",
                              "byUseSpecialFormat", "byPrintTableLine", "byColorPrinter"})
            cols << QString::fromLatin1(n) + QStringLiteral(" LONG");
        for (int i = 1; i <= 5; ++i)
            cols << QStringLiteral("Spare%1 TEXT(50)").arg(i);
        cols << QStringLiteral("sDeviceName TEXT(100)") << QStringLiteral("sSpecialFormat TEXT(40)")
             << QStringLiteral("iPrinterOffsetLeft SINGLE") << QStringLiteral("iPrinterOffsetTop SINGLE");
        testsupport::CreateTable(QStringLiteral("qp_va_PageSetup"), cols);
    }

    // A row with only its type, then its defaults written as the page-setup dialog restores them.
    void addDefaultRow(const QString& type)
    {
        // byUseSpecialFormat and sSpecialFormat are kept by the restore; the table's defaults fill them
        testsupport::InsertRow(QStringLiteral("qp_va_PageSetup"), {{QStringLiteral("cType"), type},
                                                                   {QStringLiteral("byUseSpecialFormat"), 0},
                                                                   {QStringLiteral("sSpecialFormat"), QString()}});
        // A failed ASSERT_TRUE leaves this helper only. The calling test runs on, with a row that
        // may lack its defaults.
        ASSERT_TRUE(CPageSetup::RestoreDefaults(type));
    }

    void set(const QString& type, const QString& assignment)
    {
        // The assignment goes in as raw SQL, so the caller writes NULL, a number or a quoted text
        // itself and can set several columns in one call. Only the type is quoted here.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qp_va_PageSetup] SET ") + assignment +
                           QStringLiteral(" WHERE [cType]=") + mdlDAO::QuoteSql(type));
    }
};

} // namespace

TEST_F(PageSetupTest, BookDefaultsLoadAfterRestoring)
{
    addDefaultRow(QStringLiteral("ZB_CGMX"));
    CPageSetup ps;
    ps.SetupName = QStringLiteral("ZB_CGMX");
    ASSERT_TRUE(ps.GetSetupByType());
    EXPECT_EQ(ps.TextRowAmount, 30);
    EXPECT_EQ(ps.TextFont().Name, QStringLiteral("宋体"));
    EXPECT_EQ(ps.TextFont().Size, 9);
    EXPECT_EQ(ps.MainTitleFont().Size, 16);
    EXPECT_FALSE(ps.MainTitleFont().Bold);
    // Comparing floats for equality works here because the widths are whole numbers, which a float
    // holds exactly.
    const std::vector<float> widths = {ps.AbstractWidth, ps.SumWidth, ps.AmountWidth, ps.SubjectCodeWidth,
                                       ps.SubjectNameWidth, ps.SettlementModeWidth, ps.ChequeNumberWidth};
    EXPECT_EQ(widths, (std::vector<float>{30, 18, 12, 15, 40, 8, 15}));
    EXPECT_EQ(ps.IsUsePaperAvailableArea, 1);
    EXPECT_EQ(ps.SpecificWidth(), 209); // the printable area, not the stored specific one
    EXPECT_EQ(ps.SpecificHeight(), 296);
    EXPECT_EQ(ps.PaperSize, 9);

    // the defaults in memory are what the restored row loads
    const CPageSetup inMemory = CPageSetup::Defaults(QStringLiteral("ZB_CGMX"));
    // A default changed only in Defaults, or only in what RestoreDefaults writes, makes one of
    // these comparisons fail.
    EXPECT_EQ(inMemory.MainTitleFont(), ps.MainTitleFont());
    EXPECT_EQ(inMemory.TextFont(), ps.TextFont());
    EXPECT_EQ(inMemory.SpecificHeight(), ps.SpecificHeight());
    EXPECT_EQ(inMemory.TextRowAmount, ps.TextRowAmount);
    EXPECT_EQ(inMemory.SumWidth, ps.SumWidth);
}

TEST_F(PageSetupTest, VoucherDefaultsDifferFromTheBooks)
{
    addDefaultRow(QStringLiteral("Voucher"));
    CPageSetup ps;
    ps.SetupName = QStringLiteral("Voucher");
    ASSERT_TRUE(ps.GetSetupByType());
    // The type name alone selects the set of defaults: 5 rows here against 30 for ZB_CGMX, text
    // size 10 against 9, a bold title against a plain one.
    EXPECT_EQ(ps.TextRowAmount, 5);
    EXPECT_TRUE(ps.MainTitleFont().Bold);
    EXPECT_EQ(ps.TextFont().Size, 10);
    EXPECT_EQ(ps.SpecificHeight(), 100);
    EXPECT_EQ(ps.AbstractWidth, 5);
    EXPECT_EQ(CPageSetup::Defaults(QStringLiteral("Voucher")).MainTitleFont(), ps.MainTitleFont());
}

TEST_F(PageSetupTest, MissingRowOrNullValueFails)
{
    CPageSetup ps;
    ps.SetupName = QStringLiteral("ZB_NONE");
    EXPECT_FALSE(ps.GetSetupByType());

    addDefaultRow(QStringLiteral("ZB_CGZZ"));
    set(QStringLiteral("ZB_CGZZ"), QStringLiteral("[TextFontSize]=NULL"));
    // The row exists this time, but a NULL font size makes the whole load fail, unlike the NULL
    // widths of the next test, which are replaced.
    ps.SetupName = QStringLiteral("ZB_CGZZ");
    EXPECT_FALSE(ps.GetSetupByType());
}

TEST_F(PageSetupTest, NullWidthsReadAsDefaultsAndNullTextsAsEmpty)
{
    addDefaultRow(QStringLiteral("ZB_CGZZ"));
    set(QStringLiteral("ZB_CGZZ"), QStringLiteral("[AbstractWidth]=NULL, [SumWidth]=NULL, [sSpecialFormat]=NULL, "
                                                  "[sDeviceName]=NULL, [TextRowAmount]=-1"));
    CPageSetup ps;
    ps.SetupName = QStringLiteral("ZB_CGZZ");
    ASSERT_TRUE(ps.GetSetupByType());
    EXPECT_EQ(ps.AbstractWidth, 30);
    EXPECT_EQ(ps.SumWidth, 18);
    EXPECT_EQ(ps.SpecialFormat, QString());
    // -1 is a stored value and not a missing one, so it comes through unchanged instead of giving
    // way to a default.
    EXPECT_EQ(ps.TextRowAmount, -1);
}

TEST_F(PageSetupTest, OldVoucherStyleFollowsSpare5)
{
    addDefaultRow(QStringLiteral("Voucher"));
    // The values are SQL literals with their own quotes, since set pastes them in. Text that is
    // not a number counts as 0, and '2' shows that the result is a flag of 0 or 1, not the stored
    // number.
    const std::vector<std::pair<QString, int>> cases = {
        {QStringLiteral("NULL"), 0}, {QStringLiteral("'0'"), 0}, {QStringLiteral("'abc'"), 0},
        {QStringLiteral("'1'"), 1},  {QStringLiteral("'2'"), 1}};
    for (const auto& [value, expected] : cases) {
        set(QStringLiteral("Voucher"), QStringLiteral("[Spare5]=") + value);
        // A fresh object for each value, so nothing left from the round before can hide a failed
        // read.
        CPageSetup ps;
        ps.SetupName = QStringLiteral("Voucher");
        ASSERT_TRUE(ps.GetSetupByType());
        EXPECT_EQ(ps.IsUseOldVoucherStyle, expected) << value.toStdString();
    }
}

TEST(PageSetupSizes, SettersRoundHalfToEven)
{
    CPageSetup ps;
    // 209.5 and 208.5 are exact in binary, so both are true ties. The first gives 210 under either
    // rule; the second tells them apart, as rounding half up would give 209 and half to even gives
    // 208.
    ps.setPaperWidth(209.5);
    EXPECT_EQ(ps.PaperWidth(), 210);
    ps.setPaperWidth(208.5);
    EXPECT_EQ(ps.PaperWidth(), 208);
    // This is no tie: 99.6 goes to the nearest number, where cutting off the fraction would give
    // 99.
    ps.setSpecificHeight(99.6);
    EXPECT_EQ(ps.SpecificHeight(), 100);
}

TEST_F(PageSetupTest, AMissingRowIsMadeOnceWithItsDefaultsAndAStoredOneIsKept)
{
    // No row exists yet, so the first call has to insert one; the second has to find it and leave
    // the count at 1.
    CPageSetup::EnsureRow(QStringLiteral("ZB_CGMX"));
    CPageSetup::EnsureRow(QStringLiteral("ZB_CGMX"));
    EXPECT_EQ(mdlDAO::GetScalar(QStringLiteral("SELECT Count(*) FROM [qp_va_PageSetup] WHERE [cType]='ZB_CGMX'")).toInt(), 1);
    CPageSetup made;
    made.SetupName = QStringLiteral("ZB_CGMX");
    ASSERT_TRUE(made.GetSetupByType());
    EXPECT_EQ(made.TextFont(), CPageSetup::Defaults(QStringLiteral("ZB_CGMX")).TextFont());

    set(QStringLiteral("ZB_CGMX"), QStringLiteral("[TextFontSize]=11"));
    // Size 11 differs from the default of 9, so a call that overwrote the stored row would show in
    // the next load.
    CPageSetup::EnsureRow(QStringLiteral("ZB_CGMX"));
    // The object still holds size 9 from its first load, which this second load must replace.
    ASSERT_TRUE(made.GetSetupByType());
    EXPECT_EQ(made.TextFont().Size, 11);
}
