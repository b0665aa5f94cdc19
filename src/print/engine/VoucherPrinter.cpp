/*
 * Holds the voucher records and drives their preview and printing, leaving the drawing of a sheet
 * to the subclass. Preview and PrintB both go through begin, which loads the page setup, picks the
 * title and counts the sheets; paging, Zoom and PrintA build on that state and do not count again.
 * loadSetup turns the setup into a snapshot of fonts, colours and sizes at one zoom, and the small
 * helpers at the end pass text and boxes on to mdlPPPublic.
 */
#include "print/engine/VoucherPrinter.h"

#include "platform/vb/vb.h"
#include "print/engine/PrintCells.h"
#include "print/engine/PrintJob.h"

namespace {

// Element k, or error 9 when the caller handed a shorter array.
template <typename List>
auto recordElement(const List& list, int k)
{
    if (k < 0 || k >= static_cast<int>(list.size()))
        throw vb::VbError(9);
    return list[static_cast<size_t>(k)];
}

} // namespace

// The length of VoucherDate sets the number of records: a shorter parallel array raises error 9,
// and surplus elements of a longer one are ignored. RecordNoPerPage is exempt, as it has one entry
// per voucher page. The table is built aside and moved in at the end, so a failed check leaves the
// previous records in place.
void VoucherPrinter::ReadData(const QStringList& VoucherDate, const QStringList& VouCherNumber,
                              const QStringList& Abstract, const std::vector<bool>& AbstractSign,
                              const QStringList& SubjectName, const QStringList& SubjectNameDC,
                              const QStringList& Amount, const QStringList& UnitPrice,
                              const QStringList& CurrencyType, const QStringList& OriginalMoney,
                              const QStringList& ExchangeRate, const QStringList& DebitStandard,
                              const QStringList& CreditStandard, const QStringList& SumStandard,
                              const QStringList& Accessories, const QStringList& AuditingMan,
                              const QStringList& ModifyMan, const QStringList& InputMan,
                              const std::vector<int>& VoucherFormat, const QStringList& PageNumber,
                              const std::vector<long>& RecordNoPerPage, const QStringList& pUserItem,
                              const QStringList& sUserItem)
{
    // Position f holds field f + 1. Slot 3 stays null because AbstractSign is a vector of bool and
    // not a QStringList; field 4 is filled separately below.
    const QStringList* texts[20] = {&VoucherDate,    &VouCherNumber, &Abstract,      nullptr,        &SubjectName,
                                    &SubjectNameDC,  &Amount,        &UnitPrice,     &CurrencyType,  &OriginalMoney,
                                    &ExchangeRate,   &DebitStandard, &CreditStandard, &SumStandard,  &Accessories,
                                    &AuditingMan,    &ModifyMan,     &InputMan,      &pUserItem,     &sUserItem};
    std::vector<Record> records(static_cast<size_t>(VoucherDate.size()));
    for (int k = 0; k < VoucherDate.size(); ++k) {
        Record& r = records[static_cast<size_t>(k)];
        for (int f = 0; f < 20; ++f)
            if (texts[f])
                r.fields[static_cast<size_t>(f)] = recordElement(*texts[f], k);
        r.fields[3] = recordElement(AbstractSign, k) ? QStringLiteral(".T.") : QStringLiteral(".F.");
        // Field numbers counted from 1, hence the f - 1: OriginalMoney, DebitStandard and
        // CreditStandard go through moneyCell, while SumStandard, field 14, stays as handed in.
        for (int f : {10, 12, 13})
            r.fields[static_cast<size_t>(f - 1)] = printcells::moneyCell(r.fields[static_cast<size_t>(f - 1)]);
        r.format = recordElement(VoucherFormat, k);
        r.pageLabel = recordElement(PageNumber, k);
    }
    records_ = std::move(records);
    firstRecord_.assign(RecordNoPerPage.begin(), RecordNoPerPage.end());
}

// Both numbers count from 1. A number outside the range, 0 included, makes at() throw
// std::out_of_range.
const QString& VoucherPrinter::field(int recordNo, int number) const
{
    return record(recordNo).fields.at(static_cast<size_t>(number - 1));
}

CVoucherDesign& VoucherPrinter::VoucherDesign()
{
    if (!design_)
        design_ = std::make_shared<CVoucherDesign>();
    return *design_;
}

void VoucherPrinter::loadSetup(double s)
{
    const CPageSetup& ps = PageSetup();
    s_ = s;
    printcells::scaledFonts(ps, s, mainFont_, auxFont_, textFont_);
    mainColour_ = printcells::fromVbColour(ps.MainTitleFontColor);
    auxColour_ = printcells::fromVbColour(ps.AuxiTitleFontColor);
    textColour_ = printcells::fromVbColour(ps.TextFontColor);
    paperW_ = printcells::zoomed(ps.PaperWidth(), s);
    paperH_ = printcells::zoomed(ps.PaperHeight(), s);
    // The row count and the line width are taken over unzoomed, unlike the paper size above.
    textRows_ = ps.TextRowAmount;
    tableLineWidth_ = ps.TableLineWidth;
    colourPrinter_ = ps.IsColorPrinter == 1;
    // The records come cut into pages of this many lines; "自动" (-1) or 0 cannot lay them out.
    if (textRows_ < 1)
        throw vb::VbError(5, QStringLiteral("凭证每页行数不能为“自动”或零，请进入“打印设置”指定每页行数！"));
}

// The setup is loaded before countSheets, so that a subclass can count with the rows and sizes
// just read. A kind outside 1 to 4 leaves the title empty.
void VoucherPrinter::begin(double scale)
{
    if (!output_)
        throw vb::VbError(91); // no surface to draw on was given
    output_->font = {QStringLiteral("宋体"), 9};
    loadSetup(scale);
    static const QString titles[] = {QStringLiteral("记帐凭证"), QStringLiteral("转帐凭证"), QStringLiteral("收款凭证"),
                                     QStringLiteral("付款凭证")};
    title_ = VoucherAttribute >= 1 && VoucherAttribute <= 4 ? titles[VoucherAttribute - 1] : QString();
    totalPage_ = countSheets();
}

bool VoucherPrinter::Preview()
{
    begin(ScaleQuotiety());
    currentPage_ = 1;
    drawSheet(1);
    return true;
}

// Neither this nor NextPage compares the page with TotalPage(); the range is the caller's to keep.
void VoucherPrinter::PreviousPage()
{
    --currentPage_;
    drawSheet(currentPage_);
}

void VoucherPrinter::NextPage()
{
    ++currentPage_;
    drawSheet(currentPage_);
}

// Reloads the snapshot at the new scale but keeps the page, the title and the sheet count.
void VoucherPrinter::Zoom()
{
    loadSetup(ScaleQuotiety());
    drawSheet(currentPage_);
}

// The setup is read again at scale 1 as the prepare step, so a failure there ends in PrintSheets'
// message and false.
bool VoucherPrinter::PrintA(int vintStartPage, int vintEndPage)
{
    return printjob::PrintSheets(
        *output_, PageSetup(), vintStartPage, vintEndPage, [this](int sheet) { drawSheet(sheet); },
        [this] { loadSetup(1); });
}

bool VoucherPrinter::PrintB()
{
    // begin cannot be the prepare step here, because totalPage_ has to be known before PrintSheets
    // is called; its errors therefore need their own report.
    try {
        begin(1);
    } catch (const std::exception& e) {
        printjob::ReportFailure(e);
        return false;
    }
    return printjob::PrintSheets(*output_, PageSetup(), 1, totalPage_, [this](int sheet) { drawSheet(sheet); });
}

void VoucherPrinter::setFont(const printing::StdFont& font, const QColor& colour)
{
    output_->font = font;
    output_->foreColor = colour;
}

QColor VoucherPrinter::formColour(const QColor& otherwise) const
{
    if (!colourPrinter_)
        return otherwise;
    switch (VoucherAttribute) {
    case 2: return QColor(0, 192, 0);
    case 3: return QColor(255, 0, 0);
    case 4: return QColor(0, 0, 255);
    default: return QColor(0, 0, 0);
    }
}

// Passing s_ scales the smallest font size with the zoom: at 0.5 the limit of 5 points becomes
// 2.5.
void VoucherPrinter::fit(const QString& text, const mdlPPPublic::Rect& box, int alignment, bool shrink, bool wrap)
{
    mdlPPPublic::FitTextInRect(*output_, text, box, alignment, s_, shrink ? 1 : 0, wrap);
}

void VoucherPrinter::place(const QString& text, const mdlPPPublic::Rect& box, int alignment)
{
    mdlPPPublic::PrintInRect(*output_, text, true, box, alignment);
}

// The outline takes the current fore colour, so a colour given to setFont also colours the boxes
// drawn after it.
void VoucherPrinter::drawBox(const mdlPPPublic::Rect& box, int lineWidth)
{
    mdlPPPublic::DrawRectangle(*output_, box, lineWidth, true);
}
