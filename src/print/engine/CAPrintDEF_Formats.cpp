// The columns, groups and header lines of every book format of the account-book printer.
#include "print/engine/CAPrintDEF.h"

#include "platform/app/App.h"
#include "print/engine/PrintCells.h"

using printcells::kCentre;
using printcells::kLeft;
using printcells::kRight;

namespace {

// Tags that tie columns to a shared caption: prepareColumns stores one in each column and
// groupCaption turns it into text. gNone comes first, so it is 0; it is also the default of
// bookColumn and has an empty caption.
enum Group { gNone, gYear, gVoucher, gQ, gO, gS, gDR, gCR, gBL, gWO, gUW, gYB, gOP, gPE, gCU, gCL };
using Column = CAPrintDEF::Column;
using ColumnList = std::vector<Column>;

// The width is a character such as '1', 'M' or 'S' that is handed on as it is, not a measured
// size. A caller that names no group gets a plain column that stands alone.
Column bookColumn(const char* title, char width, int align, int group = gNone, bool dir = false)
{
    // The initialiser is positional, so it depends on the field order of Column; a field inserted
    // there would shift these values without any error as long as the types still convert.
    return {QString::fromUtf8(title), width, align, group, dir, false};
}

void appendColumns(ColumnList& to, const ColumnList& more) { to.insert(to.end(), more.begin(), more.end()); }

// 借方, 贷方, 借贷, 余额 (or 结余) of one group.
ColumnList quadruple(int group, char width, const char* balance = "余额")
{
    // The three amounts share the given width, while the direction column keeps width '1', is
    // centred and is the one marked with dir. The loaders supply their lists in this same order:
    // debit, credit, direction, balance.
    return {bookColumn("借方", width, kRight, group), bookColumn("贷方", width, kRight, group), bookColumn("借贷", '1', kCentre, group, true),
            bookColumn(balance, width, kRight, group)};
}

ColumnList leadingColumns(char arrangement)
{
    // The number of leading columns decides where the amounts begin: 'A' gives three, so the first
    // amount is column 4; 'B' and 'C' give five, so it is column 6. Formats with arrangement 'D'
    // or 'E' list their own columns and do not come here.
    switch (arrangement) {
    case 'A': return {bookColumn("月", '1', kCentre, gYear), bookColumn("日", '1', kCentre, gYear), bookColumn("摘要", 'A', kLeft)};
    case 'B':
        return {bookColumn("月", '1', kCentre, gYear), bookColumn("日", '1', kCentre, gYear), bookColumn("字", '2', kCentre, gVoucher),
                bookColumn("号", '2', kCentre, gVoucher), bookColumn("摘要", 'A', kLeft)};
    case 'C':
        // The flag and the full date take the places of month and day, so the summary is still
        // column 5 and the amounts start at column 6, as in 'B'.
        return {bookColumn("核销", '1', kCentre), bookColumn("发生日期", '3', kLeft), bookColumn("字", '2', kCentre, gVoucher), bookColumn("号", '2', kCentre, gVoucher),
                bookColumn("摘要", 'A', kLeft)};
    default: return {};
    }
}

ColumnList amountPair(int group) { return {bookColumn("借方", 'S', kRight, group), bookColumn("贷方", 'S', kRight, group)}; }

ColumnList analysisColumns(int count, int group)
{
    // The titles stay blank here because they are known only to the loader: loadAnalysis fills
    // them in from its headings. A count of zero adds no column.
    ColumnList out;
    for (int i = 0; i < count; ++i)
        out.push_back(bookColumn("", 'S', kRight, group));
    return out;
}

std::vector<int> balancePairs(int format)
{
    // The pairs and their order must match the switch in ReadDataforGeneralBalance, which supplies
    // the data for the same format number. Format 1 gives three pairs, so the book has 2 + 3 × 2 =
    // 8 columns. An unknown number leaves only code and name.
    switch (format) {
    case 0: return {gCL};
    case 1: return {gOP, gPE, gCL};
    case 2: return {gOP, gPE, gCU, gCL};
    case 3: return {gYB, gCL};
    case 4: return {gYB, gOP, gPE, gCL};
    case 5: return {gYB, gOP, gPE, gCU, gCL};
    default: return {};
    }
}

} // namespace

// Derives arrangement_, columns_ and stretch_ from AccountFormat. load() runs it at the start of
// each load, so AccountFormat, GeneralBalanceFormat and the analysis column counts must be set
// before a loader is called. The order of columns built here is what the loaders count on when
// they place their lists.
void CAPrintDEF::prepareColumns()
{
    ColumnList c;
    const ColumnList priced = {bookColumn("单价", 'M', kRight)};
    const ColumnList rate = {bookColumn("汇率", 'M', kRight)};
    // bookColumn has no parameter for twoHalves, so the flag is set afterwards on both columns.
    const ColumnList settlement = [] {
        ColumnList s = {bookColumn("结算方式", 'J', kLeft), bookColumn("支票号码", 'Q', kLeft)};
        s[0].twoHalves = s[1].twoHalves = true;
        return s;
    }();
    switch (AccountFormat) {
    case 1: arrangement_ = 'A'; c = leadingColumns('A'); appendColumns(c, quadruple(gNone, 'S')); break;
    // Twelve columns: three leading, four for quantity, the unit price as column 8, then four for
    // the amount in standard currency.
    case 2: arrangement_ = 'A'; c = leadingColumns('A'); appendColumns(c, quadruple(gQ, 'M', "结余")); appendColumns(c, priced); appendColumns(c, quadruple(gS, 'S')); break;
    case 3: arrangement_ = 'A'; c = leadingColumns('A'); appendColumns(c, quadruple(gO, 'S')); appendColumns(c, rate); appendColumns(c, quadruple(gS, 'S')); break;
    case 4:
        arrangement_ = 'A'; c = leadingColumns('A'); appendColumns(c, quadruple(gQ, 'M', "结余")); appendColumns(c, priced);
        appendColumns(c, quadruple(gO, 'S')); appendColumns(c, rate); appendColumns(c, quadruple(gS, 'S'));
        break;
    // Both formats have the same nine columns; they differ in the title that buildHeaderTexts
    // picks.
    case 10: case 23: arrangement_ = 'B'; c = leadingColumns('B'); appendColumns(c, quadruple(gNone, 'S')); break;
    case 11: arrangement_ = 'B'; c = leadingColumns('B'); appendColumns(c, quadruple(gQ, 'M', "结余")); appendColumns(c, priced); appendColumns(c, quadruple(gS, 'S')); break;
    case 12:
        arrangement_ = 'B'; c = leadingColumns('B');
        // Each side has its own quantity, price and amount: debit is columns 6 to 8, credit 9 to
        // 11. The direction follows as column 12, ahead of the balance in 13 to 15, so quadruple
        // does not fit here.
        for (int g : {gDR, gCR})
            appendColumns(c, {bookColumn("数量", 'M', kRight, g), bookColumn("单价", 'M', kRight, g), bookColumn("金额", 'S', kRight, g)});
        c.push_back(bookColumn("借贷", '1', kCentre, gNone, true));
        appendColumns(c, {bookColumn("数量", 'M', kRight, gBL), bookColumn("单价", 'M', kRight, gBL), bookColumn("金额", 'S', kRight, gBL)});
        break;
    case 13: arrangement_ = 'B'; c = leadingColumns('B'); appendColumns(c, quadruple(gO, 'S')); appendColumns(c, rate); appendColumns(c, quadruple(gS, 'S')); break;
    case 14:
        arrangement_ = 'B'; c = leadingColumns('B'); appendColumns(c, quadruple(gQ, 'M', "结余")); appendColumns(c, priced);
        appendColumns(c, quadruple(gO, 'S')); appendColumns(c, rate); appendColumns(c, quadruple(gS, 'S'));
        break;
    // Five leading columns and the quadruple fill 1 to 9, so the analysis starts at column 10, the
    // number the loaders pass to loadAnalysis as a literal.
    case 20: arrangement_ = 'B'; c = leadingColumns('B'); appendColumns(c, quadruple(gNone, 'S')); appendColumns(c, analysisColumns(CreditMultiColumns, gCR)); break;
    case 21: arrangement_ = 'B'; c = leadingColumns('B'); appendColumns(c, quadruple(gNone, 'S')); appendColumns(c, analysisColumns(DebitMultiColumns, gDR)); break;
    case 22:
        arrangement_ = 'B'; c = leadingColumns('B'); appendColumns(c, quadruple(gNone, 'S'));
        // Debit goes before credit: with DebitMultiColumns at 4, debit takes columns 10 to 13 and
        // credit starts at 14.
        appendColumns(c, analysisColumns(DebitMultiColumns, gDR)); appendColumns(c, analysisColumns(CreditMultiColumns, gCR));
        break;
    case 30:
        arrangement_ = 'D'; c = {bookColumn("科目代码", 'C', kLeft), bookColumn("科目名称", 'N', kLeft)};
        for (int g : balancePairs(GeneralBalanceFormat))
            appendColumns(c, amountPair(g));
        break;
    case 40: arrangement_ = 'E'; c = {bookColumn("科目名称", 'N', kLeft), bookColumn("借方金额", 'S', kRight), bookColumn("贷方金额", 'S', kRight)}; break;
    // The settlement columns become 6 and 7 and push the amounts to 8 to 11.
    case 50: arrangement_ = 'B'; c = leadingColumns('B'); appendColumns(c, settlement); appendColumns(c, quadruple(gNone, 'S')); break;
    case 51:
        arrangement_ = 'B'; c = leadingColumns('B'); appendColumns(c, settlement); appendColumns(c, quadruple(gO, 'S')); appendColumns(c, rate);
        appendColumns(c, quadruple(gS, 'S'));
        break;
    case 60:
        arrangement_ = 'C'; c = leadingColumns('C'); appendColumns(c, quadruple(gNone, 'S')); appendColumns(c, amountPair(gWO)); appendColumns(c, amountPair(gUW));
        break;
    case 61: arrangement_ = 'C'; c = leadingColumns('C'); appendColumns(c, quadruple(gNone, 'S')); appendColumns(c, analysisColumns(AgeColumns, gNone)); break;
    case 70:
        arrangement_ = 'B'; c = leadingColumns('B');
        // Two runs of debit, credit and balance, then the net value, make columns 6 to 12. There
        // is no direction column and no group.
        for (const char* t : {"借方", "贷方", "余额", "借方", "贷方", "余额", "净值"})
            c.push_back(bookColumn(t, 'S', kRight));
        break;
    case 80: case 81:
        arrangement_ = 'D';
        c = AccountFormat == 80 ? ColumnList{bookColumn("项目代码", 'C', kLeft), bookColumn("项目名称", 'N', kLeft)}
                                : ColumnList{bookColumn("科目代码", 'C', kLeft), bookColumn("科目名称", 'N', kLeft)};
        // Cumulative stands before closing, as columns 7 and 8 against 9 and 10;
        // ReadDataforHsxmYeb relies on these numbers.
        for (int g : {gOP, gPE, gCU, gCL})
            appendColumns(c, amountPair(g));
        break;
    default: arrangement_ = 'A'; break; // no columns: such a book cannot be laid out
    }
    columns_ = c;
    // The 1-based position of the summary column, or of the name column in 'D' and 'E'. A change
    // to the leading columns has to be carried over here.
    stretch_ = arrangement_ == 'A' ? 3 : arrangement_ == 'D' ? 2 : arrangement_ == 'E' ? 1 : 5;
    // An unknown format is given arrangement 'A', which would point at column 3 of an empty list.
    if (columns_.empty())
        stretch_ = 0;
}

QString CAPrintDEF::groupCaption(int group) const
{
    // Year, unit and currency captions are put together from the book's current properties on each
    // call, so a changed Measure shows without new columns.
    switch (group) {
    case gYear: return PeriodYear + QStringLiteral("年");
    case gVoucher: return QStringLiteral("凭证");
    case gQ: return QStringLiteral("数量(单位：") + Measure + QStringLiteral(")");
    case gO: return OriginalCurrency + QStringLiteral("金额");
    case gS: return StandardCurrency + QStringLiteral("金额");
    case gDR: return QStringLiteral("借方");
    case gCR: return QStringLiteral("贷方");
    case gBL: return QStringLiteral("余额");
    case gWO: return QStringLiteral("已核销");
    case gUW: return QStringLiteral("未核销");
    case gYB: return QStringLiteral("本年年初数");
    case gOP: return QStringLiteral("期初余额");
    case gPE: return QStringLiteral("本期发生额");
    case gCU: return QStringLiteral("累计发生额");
    case gCL: return QStringLiteral("期末余额");
    default: return {};
    }
}

void CAPrintDEF::buildHeaderTexts()
{
    // Keeps what stands before the first dash: "现金-人民币" gives "现金", and a name without a dash is
    // used whole.
    const QString head = SubjectName.section(QLatin1Char('-'), 0, 0);
    QString title;
    switch (AccountFormat) {
    case 1: case 2: case 3: case 4: title = head + QStringLiteral("总分类账"); break;
    case 10: case 11: case 12: case 13: case 14: case 60: title = head + QStringLiteral("明细账"); break;
    case 20: case 21: case 22: case 23: title = head + QStringLiteral("多栏账"); break;
    case 30: title = QStringLiteral("总账余额表"); break;
    case 40: title = QStringLiteral("凭证汇总表"); break;
    case 50: case 51: title = head + QStringLiteral("日记账"); break;
    case 61: title = head + QStringLiteral("账龄分析表"); break;
    case 70: title = QStringLiteral("固定资产及折旧明细账"); break;
    case 80: title = QStringLiteral("核算项目余额表"); break;
    case 81: title = QStringLiteral("核算项目明细账"); break;
    default: break;
    }
    header_[0] = title;
    header_[1] = AccountFormat == 40 ? VoucherKey + QStringLiteral("字第") + VoucherVolume + QStringLiteral("册")
                                     : AccountBookName;
    switch (AccountFormat) {
    case 80:
        header_[2].clear();
        header_[3] = QStringLiteral("会计期间：") + PeriodMonth;
        break;
    case 81:
        header_[2] = PeriodYear;
        header_[3] = QStringLiteral("会计期间：") + PeriodMonth;
        break;
    case 30:
        header_[2] = QStringLiteral("会计年度：") + PeriodYear + QStringLiteral("年");
        header_[3] = QStringLiteral("会计月份：") + PeriodMonth + QStringLiteral("月");
        break;
    case 40: {
        // Without a dash indexOf gives -1; left(-1) and mid(0) then both return the whole text, so
        // a single date appears as both start and end.
        const int dash = voucherDate_.indexOf(QLatin1Char('-'));
        const int numberDash = voucherNumber_.indexOf(QLatin1Char('-'));
        header_[2] = QStringLiteral("起止日期：自") + voucherDate_.left(dash) + QStringLiteral("至") +
                     voucherDate_.mid(dash + 1) + QStringLiteral("止");
        header_[3] = QStringLiteral("凭证号数：自 ") + voucherNumber_.left(numberDash) + QStringLiteral("至 ") +
                     voucherNumber_.mid(numberDash + 1) + QStringLiteral("止") + QStringLiteral("     附单据数：") +
                     QString::number(AttachmentTotal);
        break;
    }
    default:
        header_[2] = (HsxmMulti ? QStringLiteral("核算类别：") : QStringLiteral("科目代码：")) + SubjectCode;
        header_[3] = (HsxmMulti ? QStringLiteral("项目名称：") : QStringLiteral("科目名称：")) + SubjectName;
        break;
    }
    // Fixed when the headers are built; month and day carry no leading zero, as in 2003年5月7日.
    const QDate today = app::today();
    printDate_ = QStringLiteral("打印日期：%1年%2月%3日").arg(today.year()).arg(today.month()).arg(today.day());
}

namespace {
// Both sides of a range always carry a value; an empty one is filled with the zero form.
QString filledRange(const QString& range, const QString& zero)
{
    // With "0000" as the zero form, "-0005" becomes "0000-0005", "0005-" becomes "0005-0000" and
    // "-" becomes "0000-0000". A text without a dash, the empty one included, comes back
    // unchanged.
    const int dash = range.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return range;
    QString out = range;
    // The end is completed before the start, since prepending would shift the text and make the
    // dash index stale.
    if (out.mid(dash + 1).isEmpty())
        out += zero;
    if (dash == 0)
        out.prepend(zero);
    return out;
}
} // namespace

// The first dash separates the two dates, so the dates themselves are written with dots.
// buildHeaderTexts reads the stored range, so set it before the headers are built.
void CAPrintDEF::setVoucherDate(const QString& range) { voucherDate_ = filledRange(range, QStringLiteral("0000.00.00")); }
void CAPrintDEF::setVouCherNumber(const QString& range) { voucherNumber_ = filledRange(range, QStringLiteral("0000")); }
