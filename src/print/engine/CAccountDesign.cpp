/*
 * Fills a ledger stationery design from its database row and hands out its column widths.
 * GetDesignByCode uses the current FormatCode as the key and copies the row into the members, so
 * FormatCode has to be set first. The widths arrive as one text, which setColsWidth turns into the
 * list that ColsWidth reads.
 */
#include "print/engine/CAccountDesign.h"

#include "platform/vb/vb.h"

bool CAccountDesign::GetDesignByCode()
{
    // The lambda captures this and assigns member by member, so there is no rollback: a read that
    // fails halfway leaves a mixture of old and new values. Callers should use the design when the
    // result is true.
    return designrows::loadDesign(QStringLiteral("ac_PageSetup_Special"), QStringLiteral("FormatCode"), FormatCode,
                                  [this](const designrows::RowReader& row) {
                                      // The key member is overwritten with the row's own text, so
                                      // afterwards it holds the code as stored.
                                      FormatCode = row.text("FormatCode");
                                      AccountType = row.text("AccountType");
                                      MarginLeft = row.single("MarginLeft");
                                      MarginRight = row.single("MarginRight");
                                      MarginUp = row.single("MarginUp");
                                      MarginDown = row.single("MarginDown");
                                      IsForeign = row.boolean("IsForeign");
                                      row.box("MainTitle", MainTitleBox);
                                      IsPrintDoubleLine = row.boolean("IsPrintDoubleLine");
                                      DoubleLineWidth = row.single("DoubleLine_Width");
                                      row.box("Date_Year_Data", DateYearDataBox);
                                      row.box("Date_Year_Title", DateYearTitleBox);
                                      IsPrintMonth = row.boolean("IsPrintMonth");
                                      row.box("Date_Month_Data", DateMonthDataBox);
                                      row.box("Date_Month_Title", DateMonthTitleBox);
                                      IsPrintAccount = row.boolean("IsPrintAccount");
                                      row.box("PageNumber_Title", PageNumberTitleBox);
                                      row.box("PageNumber_Data", PageNumberDataBox);
                                      row.box("OuterBorder", OuterBorderBox);
                                      BorderLineWidth = row.single("Border_Width");
                                      TextRowTotal = row.integer("TextRowTotal");
                                      ColTotal = row.integer("ColTotal");
                                      FixedCols = row.integer("FixedCols");
                                      MultiCols = row.integer("MultiCols");
                                      TextTitleHeight = row.single("TextTitle_Height");
                                      TextRowHeight = row.single("TextRow_Height");
                                      IsDoubleLinePerFiveRows = row.boolean("IsDoubleLinePerFiveRows");
                                      // Replaces the whole width list, so no widths of a
                                      // previously loaded design survive.
                                      setColsWidth(row.text("ColsWidth"));
                                  });
}

float CAccountDesign::ColsWidth(int iCol) const
{
    // Error 9 is Visual Basic's "subscript out of range". Before a design is loaded the list is a
    // single 0, so ColsWidth(0) gives 0 and ColsWidth(1) raises the error.
    if (iCol < 0 || iCol >= static_cast<int>(colsWidth_.size()))
        throw vb::VbError(9);
    return colsWidth_[static_cast<size_t>(iCol)];
}
