// Stationery designs for the stationery-printer tests, set in memory as a loaded design would be.
#pragma once

#include "print/engine/CAccountDesign.h"
#include "print/engine/CVoucherDesign.h"

#include <memory>

namespace printtest {

// Each call builds a new object, so a test can change its design without touching another's. Box
// arguments are left, width, top and height in millimetres.
inline std::shared_ptr<CVoucherDesign> voucherDesign()
{
    auto d = std::make_shared<CVoucherDesign>();
    d->FormatCode = QStringLiteral("测试-收款");
    d->ColumnAmount = 4;
    // The page setup's row count decides how many lines are printed: with 5 here and 7 there,
    // seven lines must still appear.
    d->TextRowAmount = 5;
    d->setMainTitle(60, 90, 0, 10);
    d->DoubleLineWidth = 1;
    // Figures and captions have separate boxes, so 2024 and 年 are printed as separate texts and
    // can be checked apart. From the left of 70 the widths add up to 70 + 12 + 6 + 8 + 6 + 8 + 16
    // = 126, short of the number caption at 140.
    d->setDateYearData(70, 12, 0, 6);
    d->setDateYearTitle(0, 6, 0, 6);
    d->setDateMonthData(0, 8, 0, 6);
    d->setDateMonthTitle(0, 6, 0, 6);
    d->setDateDayData(0, 8, 0, 6);
    d->setDateDayTitle(0, 16, 0, 6);
    d->setSubjectTitle(0, 20, 0, 6);
    d->setSubjectData(0, 60, 0, 6);
    d->setNumberTitle(140, 18, 0, 6);
    d->setNumberData(0, 32, 0, 6);
    d->setOuterBorder(0, 190, 0, 0);
    d->BorderLineWidth = 0.5f;
    d->TitleRowHeight = 12;
    d->TextRowHeight = 8;
    d->SumRowHeight = 8;
    d->AbstractWidth = 45;
    d->SubjectWidth = 60;
    d->ForeignWidth = 25;
    d->ExchrateWidth = 15;
    d->DebitWidth = 30;
    d->CreditWidth = 30;
    d->setManagerTitle(0, 20, 0, 6);
    d->setManagerData(0, 25, 0, 6);
    d->setCheckerTitle(0, 12, 0, 6);
    d->setCheckerData(0, 25, 0, 6);
    d->setPrepareTitle(0, 12, 0, 6);
    d->setPrepareData(0, 25, 0, 6);
    d->setAttachmentTitle1(2, 8, 10, 16);
    d->setAttachmentData(0, 8, 0, 10);
    d->setAttachmentTitle2(0, 8, 0, 8);
    return d;
}

inline std::shared_ptr<CAccountDesign> bookDesign(int rows = 30)
{
    auto d = std::make_shared<CAccountDesign>();
    d->FormatCode = QStringLiteral("测试-多栏");
    d->TextRowTotal = rows;
    d->MultiCols = 6;
    d->setMainTitle(60, 80, 5, 10);
    d->DoubleLineWidth = 1;
    d->IsPrintDoubleLine = true;
    d->setDateYearData(10, 15, 0, 6);
    d->setDateYearTitle(0, 5, 0, 6);
    d->IsPrintMonth = true;
    d->setDateMonthData(0, 10, 0, 6);
    d->setDateMonthTitle(0, 5, 0, 6);
    d->IsPrintAccount = true;
    d->setPageNumberTitle(150, 12, 0, 6);
    d->setPageNumberData(0, 18, 0, 6);
    d->setOuterBorder(0, 270, 0, 0);
    d->BorderLineWidth = 0.5f;
    d->TextTitleHeight = 12;
    d->TextRowHeight = 7;
    // The list has 14 widths. The last six, 15 to 21, match MultiCols and all differ, so a column
    // drawn with its neighbour's width can be noticed.
    d->setColsWidth(QStringLiteral("8,8,15,40,20,20,8,20,15,16,17,18,19,21"));
    return d;
}

} // namespace printtest
