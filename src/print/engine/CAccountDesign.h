// One ledger stationery design, a row of ac_PageSetup_Special: where every element of a book page
// lands on the pre-printed paper, in millimetres, and the widths of the table's columns.
#pragma once

#include "print/engine/DesignBox.h"

#include <QString>
#include <vector>

class CAccountDesign {
public:
    // Loads the row whose FormatCode is FormatCode. False on a code without a row, a Null, a box of
    // fewer than four numbers or an engine error; members copied before the failure keep their values.
    bool GetDesignByCode();

    int AutoID = 0;
    QString FormatCode;
    QString AccountType;
    bool IsForeign = false;
    float MarginLeft = 0, MarginRight = 0, MarginUp = 0, MarginDown = 0;
    int TextRowTotal = 0, ColTotal = 0, FixedCols = 0, MultiCols = 0;
    CORVANE_DESIGN_BOX(MainTitle);
    bool IsPrintDoubleLine = false;
    float DoubleLineWidth = 0;
    CORVANE_DESIGN_BOX(DateYearData);
    CORVANE_DESIGN_BOX(DateYearTitle);
    bool IsPrintMonth = false;
    CORVANE_DESIGN_BOX(DateMonthData);
    CORVANE_DESIGN_BOX(DateMonthTitle);
    bool IsPrintAccount = false;
    CORVANE_DESIGN_BOX(PageNumberTitle);
    CORVANE_DESIGN_BOX(PageNumberData);
    CORVANE_DESIGN_BOX(OuterBorder);
    float BorderLineWidth = 0, TextTitleHeight = 0, TextRowHeight = 0;
    bool IsDoubleLinePerFiveRows = false;
    // Counting from 1; index 0 is 0. An index past the list raises error 9.
    float ColsWidth(int iCol) const;
    void setColsWidth(const QString& widths) { colsWidth_ = designrows::parseWidths(widths); }

private:
    std::vector<float> colsWidth_{0};
};
