/*
 * Fills a stationery design from its database row. The caller sets FormatCode, and loadDesign
 * finds the row and runs the copying function on it before returning. A read that fails throws out
 * of that function and loadDesign turns it into false, with the members read so far already
 * replaced, so the values may be used only after a true result.
 */
#include "print/engine/CVoucherDesign.h"

bool CVoucherDesign::GetDesignByCode()
{
    return designrows::loadDesign(
        QStringLiteral("va_PageSetup_Special"), QStringLiteral("sFormatCode"), FormatCode,
        [this](const designrows::RowReader& row) {
            // The stored code replaces the one that was searched for.
            FormatCode = row.text("sFormatCode");
            VoucherType = row.text("sVoucherType");
            // CVPrintSTD reads this together with the record's format: 3 columns, or 5 with
            // foreign currency, mean one amount column, and one more means separate debit and
            // credit columns.
            ColumnAmount = row.integer("iColumnAmount");
            MarginLeft = row.single("iMarginLeft");
            MarginRight = row.single("iMarginRight");
            MarginUp = row.single("iMarginUp");
            MarginDown = row.single("iMarginDown");
            TextRowAmount = row.integer("iTextRowAmount");
            IsForeign = row.boolean("byForeign");
            // Width comes before top in the text: "20,100,5,12" is left 20, width 100, top 5,
            // height 12.
            row.box("sMainTitle", MainTitleBox);
            IsPrintMainTitle = row.boolean("byPrintMainTitle");
            DoubleLineWidth = row.single("nDoubleLine_Width");
            row.box("sDate_Year_Data", DateYearDataBox);
            row.box("sDate_Year_Title", DateYearTitleBox);
            row.box("sDate_Month_Data", DateMonthDataBox);
            row.box("sDate_Month_Title", DateMonthTitleBox);
            row.box("sDate_Day_Data", DateDayDataBox);
            row.box("sDate_Day_Title", DateDayTitleBox);
            row.box("sSubject_Title", SubjectTitleBox);
            row.box("sSubject_Data", SubjectDataBox);
            IsPrintSubjectName = row.boolean("byPrintSubjectName");
            row.box("sNumber_Title", NumberTitleBox);
            row.box("sNumber_Data", NumberDataBox);
            row.box("sOuterBorder", OuterBorderBox);
            BorderLineWidth = row.single("nBorder_Width");
            TitleRowHeight = row.single("nTitleRow_Height");
            TextRowHeight = row.single("nTextRow_Height");
            SumRowHeight = row.single("nSumRow_Height");
            AbstractWidth = row.single("nAbstract_Width");
            SubjectWidth = row.single("nSubject_Width");
            ForeignWidth = row.single("nForeign_Width");
            ExchrateWidth = row.single("nExchrate_Width");
            DebitWidth = row.single("nDebit_Width");
            CreditWidth = row.single("nCredit_Width");
            row.box("sManager_Title", ManagerTitleBox);
            row.box("sManager_Data", ManagerDataBox);
            row.box("sChecker_Title", CheckerTitleBox);
            row.box("sChecker_Data", CheckerDataBox);
            row.box("sPrepare_Title", PrepareTitleBox);
            row.box("sPrepare_Data", PrepareDataBox);
            row.box("sAttachment_Title1", AttachmentTitle1Box);
            row.box("sAttachment_Data", AttachmentDataBox);
            row.box("sAttachment_Title2", AttachmentTitle2Box);
        });
}
