// One voucher stationery design, a row of va_PageSetup_Special: where every element of a voucher
// lands on the pre-printed form, in millimetres, and the widths of its columns.
#pragma once

#include "print/engine/DesignBox.h"

#include <QString>

class CVoucherDesign {
public:
    // Loads the row whose sFormatCode is FormatCode; false as CAccountDesign's load.
    bool GetDesignByCode();

    int AutoID = 0;
    QString FormatCode;
    QString VoucherType;
    bool IsForeign = false;
    int ColumnAmount = 0;
    float MarginLeft = 0, MarginRight = 0, MarginUp = 0, MarginDown = 0;
    int TextRowAmount = 0;
    CORVANE_DESIGN_BOX(MainTitle);
    bool IsPrintMainTitle = false;
    float DoubleLineWidth = 0;
    CORVANE_DESIGN_BOX(DateYearData);
    CORVANE_DESIGN_BOX(DateYearTitle);
    CORVANE_DESIGN_BOX(DateMonthData);
    CORVANE_DESIGN_BOX(DateMonthTitle);
    CORVANE_DESIGN_BOX(DateDayData);
    CORVANE_DESIGN_BOX(DateDayTitle);
    CORVANE_DESIGN_BOX(SubjectTitle);
    CORVANE_DESIGN_BOX(SubjectData);
    bool IsPrintSubjectName = false;
    QString SubjectCaption; // not stored; a caller may set it
    CORVANE_DESIGN_BOX(NumberTitle);
    CORVANE_DESIGN_BOX(NumberData);
    CORVANE_DESIGN_BOX(OuterBorder);
    float BorderLineWidth = 0, TitleRowHeight = 0, TextRowHeight = 0, SumRowHeight = 0;
    float AbstractWidth = 0, SubjectWidth = 0, ForeignWidth = 0, ExchrateWidth = 0, DebitWidth = 0, CreditWidth = 0;
    CORVANE_DESIGN_BOX(ManagerTitle);
    CORVANE_DESIGN_BOX(ManagerData);
    CORVANE_DESIGN_BOX(CheckerTitle);
    CORVANE_DESIGN_BOX(CheckerData);
    CORVANE_DESIGN_BOX(PrepareTitle);
    CORVANE_DESIGN_BOX(PrepareData);
    CORVANE_DESIGN_BOX(AttachmentTitle1);
    CORVANE_DESIGN_BOX(AttachmentData);
    CORVANE_DESIGN_BOX(AttachmentTitle2);
};
