// The nine book formats of the stationery printer: their columns, the loaders that fill them, where
// the columns sit in the design's table and which of their headings are drawn.
#include "print/engine/CAPrintSTD.h"

#include "platform/vb/vb.h"
#include "print/engine/PrintCells.h"

#include <climits>
#include <cmath>

using printcells::kCentre;
using printcells::kLeft;
using printcells::kRight;

namespace {

// Fills the book's columns and cells for the chosen format and later draws them as the table of a
// page. A loader calls setFormat to build columns_, then fillRows to build grid_; the loaders with
// sub-columns finish with fillSubColumns. AccountFormat and the two multi-column counts must be
// set before loading, because they decide the columns. drawTable gets the heading boxes from
// placeColumns and passes each drawn column to drawCells. It depends on the measures and group
// ends of the last layout. A source text list that is too short raises VbError 9.
const QString& bookElement(const QStringList& texts, int k)
{
    if (k >= texts.size())
        throw vb::VbError(9); // the windows hand arrays as long as the first
    return texts[k];
}

// One format's columns in order, with UTF-8 headings and alignments. fixedEnd is the last column
// of the fixed part and becomes entry 0 of the group ends.
struct StationeryShape {
    int fixedEnd;
    std::vector<std::pair<const char*, int>> columns;
};

// The columns before any sub-column, by format; empty for a format the stationery does not know.
StationeryShape stationeryShape(int format)
{
    switch (format) {
    case 1:
        return {3, {{"月", kCentre}, {"日", kCentre}, {"摘要", kLeft}, {"借方", kRight}, {"贷方", kRight}, {"借贷", kCentre}, {"余额", kRight}}};
    // The fifth column, 对应科目, has no source in the loaders; ReadDataforList leaves it blank.
    case 10: case 50:
        return {4, {{"月", kCentre}, {"日", kCentre}, {"凭证号", kLeft}, {"摘要", kLeft}, {"对应科目", kLeft}, {"借方", kRight}, {"贷方", kRight},
                    {"借贷", kCentre}, {"余额", kRight}}};
    case 12:
        return {4, {{"月", kCentre}, {"日", kCentre}, {"凭证号", kLeft}, {"摘要", kLeft}, {"数量", kRight}, {"单价", kRight}, {"金额", kRight},
                    {"数量", kRight}, {"单价", kRight}, {"金额", kRight}, {"数量", kRight}, {"单价", kRight}, {"金额", kRight}}};
    case 20: case 21: case 22: case 23:
        // Only the eight fixed columns; setFormat appends the sub-columns from column 9.
        return {8, {{"月", kCentre}, {"日", kCentre}, {"凭证号", kLeft}, {"摘要", kLeft}, {"借方", kRight}, {"贷方", kRight}, {"借贷", kCentre},
                    {"余额", kRight}}};
    case 30:
        return {1, {{"科目", kLeft}, {"借方", kRight}, {"贷方", kRight}, {"借方", kRight}, {"贷方", kRight}, {"借方", kRight}, {"贷方", kRight}}};
    default:
        // No columns at all, which buildPages later reports as VbError 9.
        return {0, {}};
    }
}

// The direction column, whose heading is 借 over 贷; 0 when the format has none.
int stationeryDirection(int format)
{
    // Columns count from 1, so the 0 for formats 12 and 30 matches no column in drawTable.
    switch (format) {
    case 1: return 6;
    case 10: case 50: return 8;
    case 20: case 21: case 22: case 23: return 7;
    default: return 0;
    }
}

} // namespace

// Rebuilds columns_ from AccountFormat, not from the loader that was called. The format must
// therefore be set first and fit the loader, or the sources land under other headings.
void CAPrintSTD::setFormat(int subColumns, const Texts& subHeadings)
{
    const StationeryShape shape = stationeryShape(AccountFormat);
    fixedEnd_ = shape.fixedEnd;
    columns_.clear();
    for (const auto& [heading, align] : shape.columns)
        columns_.push_back({QString::fromUtf8(heading), align});
    // Leaves before the sub-columns, so that an unknown format keeps columns_ empty even when
    // sub-headings are given.
    if (shape.columns.empty())
        return;
    for (int k = 0; k < subColumns; ++k)
        columns_.push_back({bookElement(subHeadings, k), kRight});
}

// Sources in column order from column 1; 'A' an amount in cents, 'Z' a text unless zero, 'T' as it is,
// and a null source an empty column.
void CAPrintSTD::fillRows(const std::vector<std::pair<const Texts*, char>>& sources)
{
    // The first source sets the number of book lines, so it must be present and not null. Longer
    // sources are cut to it; shorter ones raise VbError 9.
    const int rows = static_cast<int>(sources.front().first->size());
    grid_.assign(static_cast<size_t>(rows), QStringList());
    for (int k = 0; k < rows; ++k) {
        // Each line gets a blank cell per column, sub-columns included, since fillSubColumns and
        // drawCells reach cells by index.
        QStringList row;
        for (size_t c = 0; c < columns_.size(); ++c)
            row << QString();
        for (size_t c = 0; c < sources.size() && c < columns_.size(); ++c) {
            const auto& [texts, conversion] = sources[c];
            // A null source still uses up its column, which keeps the sources after it in their
            // places.
            if (!texts)
                continue;
            const QString& text = bookElement(*texts, k);
            row[static_cast<int>(c)] = conversion == 'A'   ? printcells::amountCell(text)
                                       : conversion == 'Z' ? printcells::textUnlessZero(text)
                                                           : text;
        }
        grid_[static_cast<size_t>(k)] = row;
    }
}

// Writes amounts into count columns from firstColumn (1-based): firstColumn 9 starts at list index
// 8. It must run after fillRows, which replaces grid_, and setFormat must have made all the
// columns it writes to.
void CAPrintSTD::fillSubColumns(const Table& values, int firstColumn, int count)
{
    for (size_t k = 0; k < grid_.size(); ++k) {
        // Tested before count matters: even with no sub-columns the table needs an entry for each
        // book line. Surplus entries are ignored.
        if (k >= values.size())
            throw vb::VbError(9);
        for (int c = 0; c < count; ++c)
            grid_[k][firstColumn + c - 1] = printcells::amountCell(bookElement(values[k], c));
    }
}

namespace {

// Word-Number, or WordNumber in format 23.
QStringList bookVoucherNumbers(const QStringList& word, const QStringList& number, const QString& separator)
{
    // Word "A" and number "12" give "A-12" with the separator "-" and "A12" with an empty one. The
    // separator stays even when the word is empty.
    QStringList out;
    for (int k = 0; k < word.size(); ++k)
        out << word[k] + separator + bookElement(number, k);
    return out;
}

} // namespace

// The seven sources match the seven columns of format 1 one to one.
void CAPrintSTD::ReadDataforGeneral(const Texts& Month, const Texts& Day, const Texts& Abstract, const Texts& Debit,
                                    const Texts& Credit, const Texts& Direction, const Texts& Balance)
{
    setFormat(0, {});
    fillRows({{&Month, 'T'}, {&Day, 'T'}, {&Abstract, 'T'}, {&Debit, 'A'}, {&Credit, 'A'}, {&Direction, 'T'},
              {&Balance, 'A'}});
}

// Serves formats 10 and 50, whose columns are the same. fillRows gets pointers to the lists, so
// the local numbers must outlive that call, as it does here; grid_ holds its own strings.
void CAPrintSTD::ReadDataforList(const Texts& Month, const Texts& Day, const Texts& Word, const Texts& Number,
                                 const Texts& Abstract, const Texts& Debit, const Texts& Credit,
                                 const Texts& Direction, const Texts& Balance)
{
    setFormat(0, {});
    const QStringList numbers = bookVoucherNumbers(Word, Number, QStringLiteral("-"));
    // The null entry stands for 对应科目 and puts the debit in column 6, with the balance in column 9.
    fillRows({{&Month, 'T'}, {&Day, 'T'}, {&numbers, 'T'}, {&Abstract, 'T'}, {nullptr, 'T'}, {&Debit, 'A'},
              {&Credit, 'A'}, {&Direction, 'T'}, {&Balance, 'A'}});
}

// Settlement mode and cheque number have no column in format 50 and are dropped; the rest goes the
// way of a plain list.
void CAPrintSTD::ReadDataforJournal(const Texts& Month, const Texts& Day, const Texts& Word, const Texts& Number,
                                    const Texts& Abstract, const Texts&, const Texts&, const Texts& DebitStandard,
                                    const Texts& CreditStandard, const Texts& Direction, const Texts& BalanceStandard)
{
    ReadDataforList(Month, Day, Word, Number, Abstract, DebitStandard, CreditStandard, Direction, BalanceStandard);
}

// The direction texts are left out, as format 12 has three triples of quantity, price and amount
// but no direction column. Quantities and prices are blank when zero, and the amounts are
// converted from cents.
void CAPrintSTD::ReadDataforListQuantity2(const Texts& Month, const Texts& Day, const Texts& Word,
                                          const Texts& Number, const Texts& Abstract, const Texts& DebitQuantity,
                                          const Texts& DebitUnitPrice, const Texts& DebitStandard,
                                          const Texts& CreditQuantity, const Texts& CreditUnitPrice,
                                          const Texts& CreditStandard, const Texts&, const Texts& BalanceQuantity,
                                          const Texts& BalanceUnitPrice, const Texts& BalanceStandard)
{
    setFormat(0, {});
    const QStringList numbers = bookVoucherNumbers(Word, Number, QStringLiteral("-"));
    fillRows({{&Month, 'T'}, {&Day, 'T'}, {&numbers, 'T'}, {&Abstract, 'T'}, {&DebitQuantity, 'Z'},
              {&DebitUnitPrice, 'Z'}, {&DebitStandard, 'A'}, {&CreditQuantity, 'Z'}, {&CreditUnitPrice, 'Z'},
              {&CreditStandard, 'A'}, {&BalanceQuantity, 'Z'}, {&BalanceUnitPrice, 'Z'}, {&BalanceStandard, 'A'}});
}

// CreditMultiColumns must be set beforehand; it is both the number of headings taken and the
// number of amounts read per line. The order of the three calls matters: columns, then the eight
// fixed cells, then the sub-columns from column 9.
void CAPrintSTD::ReadDataforOneDebitSomeCredit(const Texts& Month, const Texts& Day, const Texts& Word,
                                               const Texts& Number, const Texts& Abstract, const Texts& Debit,
                                               const Texts& Credit, const Texts& Direction, const Texts& Balance,
                                               const Table& CreditSub, const Texts& CreditSubHeading)
{
    setFormat(CreditMultiColumns, CreditSubHeading);
    fillLedgerColumns(Month, Day, Word, Number, Abstract, Debit, Credit, Direction, Balance, QStringLiteral("-"));
    fillSubColumns(CreditSub, 9, CreditMultiColumns);
}

// Same steps as for credit sub-columns, with DebitMultiColumns as the count.
void CAPrintSTD::ReadDataforOneCreditSomeDebit(const Texts& Month, const Texts& Day, const Texts& Word,
                                               const Texts& Number, const Texts& Abstract, const Texts& Debit,
                                               const Texts& Credit, const Texts& Direction, const Texts& Balance,
                                               const Table& DebitSub, const Texts& DebitSubHeading)
{
    setFormat(DebitMultiColumns, DebitSubHeading);
    fillLedgerColumns(Month, Day, Word, Number, Abstract, Debit, Credit, Direction, Balance, QStringLiteral("-"));
    fillSubColumns(DebitSub, 9, DebitMultiColumns);
}

// Debit sub-columns come first, credit ones right after: with 3 and 2 of them, debits fill columns
// 9 to 11 and credits 12 and 13. placeColumns relies on this order when it splits the 借 and 贷
// boxes of format 22.
void CAPrintSTD::ReadDataforSomeDebitSomeCredit(const Texts& Month, const Texts& Day, const Texts& Word,
                                                const Texts& Number, const Texts& Abstract, const Texts& Debit,
                                                const Texts& Credit, const Texts& Direction, const Texts& Balance,
                                                const Table& DebitSub, const Texts& DebitSubHeading,
                                                const Table& CreditSub, const Texts& CreditSubHeading)
{
    // setFormat takes a single heading list, so both sides are joined in column order first.
    QStringList headings;
    for (int k = 0; k < DebitMultiColumns; ++k)
        headings << bookElement(DebitSubHeading, k);
    for (int k = 0; k < CreditMultiColumns; ++k)
        headings << bookElement(CreditSubHeading, k);
    setFormat(DebitMultiColumns + CreditMultiColumns, headings);
    fillLedgerColumns(Month, Day, Word, Number, Abstract, Debit, Credit, Direction, Balance, QStringLiteral("-"));
    fillSubColumns(DebitSub, 9, DebitMultiColumns);
    fillSubColumns(CreditSub, 9 + DebitMultiColumns, CreditMultiColumns);
}

// No sub-columns, and voucher word and number are joined without a separator. In format 23
// buildPages makes one group that ends at column 8, so placeColumns adds nothing after the fixed
// part.
void CAPrintSTD::ReadDataforNoDebitNoCredit(const Texts& Month, const Texts& Day, const Texts& Word,
                                            const Texts& Number, const Texts& Abstract, const Texts& Debit,
                                            const Texts& Credit, const Texts& Direction, const Texts& Balance)
{
    setFormat(0, {});
    fillLedgerColumns(Month, Day, Word, Number, Abstract, Debit, Credit, Direction, Balance, QString());
}

// Fills columns 1 to 8 of the multi-column formats; any sub-column cells stay blank until
// fillSubColumns runs.
void CAPrintSTD::fillLedgerColumns(const Texts& Month, const Texts& Day, const Texts& Word, const Texts& Number,
                                   const Texts& Abstract, const Texts& Debit, const Texts& Credit,
                                   const Texts& Direction, const Texts& Balance, const QString& separator)
{
    const QStringList numbers = bookVoucherNumbers(Word, Number, separator);
    fillRows({{&Month, 'T'}, {&Day, 'T'}, {&numbers, 'T'}, {&Abstract, 'T'}, {&Debit, 'A'}, {&Credit, 'A'},
              {&Direction, 'T'}, {&Balance, 'A'}});
}

// Year-begin and add-up amounts are accepted but not printed: format 30 has room for the account
// and three debit and credit pairs.
void CAPrintSTD::ReadDataforGeneralBalance(const Texts& SubjectCode, const Texts& SubjectName,
                                           const Texts& FirstDebit, const Texts& FirstCredit,
                                           const Texts& GenerantDebit, const Texts& GenerantCredit,
                                           const Texts& LastDebit, const Texts& LastCredit, const Texts&,
                                           const Texts&, const Texts&, const Texts&)
{
    setFormat(0, {});
    // The last line is the window's total: its code text ("合计") alone.
    QStringList accounts;
    // Codes "1001" and "合计" give "[1001]" plus the name, then "合计". The name of the last line is
    // not read, so SubjectName may be one entry shorter.
    for (int k = 0; k < SubjectCode.size(); ++k)
        accounts << (k + 1 < SubjectCode.size() ? u'[' + SubjectCode[k] + u']' + bookElement(SubjectName, k)
                                                : SubjectCode[k]);
    fillRows({{&accounts, 'T'}, {&FirstDebit, 'A'}, {&FirstCredit, 'A'}, {&GenerantDebit, 'A'},
              {&GenerantCredit, 'A'}, {&LastDebit, 'A'}, {&LastCredit, 'A'}});
}

// ---- Column placement and the table of a page

std::vector<CAPrintSTD::Placed> CAPrintSTD::placeColumns(const Rect& inner, int group, Rect& dateBox,
                                                        std::vector<GroupBox>& groups) const
{
    // Works out the heading boxes of one page from left to right; their left and right edges also
    // bound the body cells. Headings under a group box take the lower half of the band, the others
    // its full height.
    const int n = static_cast<int>(columns_.size());
    const int top = inner.Top;
    const int half = H_ / 2;
    const int bandBottom = top + H_;
    // Millimetres to whole drawing units, each column rounded on its own.
    auto width = [&](int c) { return static_cast<int>(std::nearbyint(widths_[static_cast<size_t>(c)] * k_)); };
    std::vector<Placed> placed;
    int x = inner.Left;
    // Places a column at x and moves x to its right edge, so neighbours share an edge and the
    // order of calls is the order on the page.
    auto add = [&](int c, bool lowerHalf) {
        const int right = x + width(c);
        placed.push_back({c, {x, lowerHalf ? top + half : top, right, lowerHalf ? top + half + half : bandBottom}});
        x = right;
    };
    // A group box spans the columns of the group that are on the page.
    auto groupBox = [&](const QString& text, int from, int to) {
        // Looks only at columns already placed, so it must follow the add calls. If none of the
        // range is on this page, left keeps INT_MAX and no box is made.
        int left = INT_MAX, right = 0;
        for (const Placed& p : placed)
            if (p.column >= from && p.column <= to) {
                left = std::min(left, p.head.Left);
                right = std::max(right, p.head.Right);
            }
        if (left != INT_MAX)
            groups.push_back({text, {left, top, right, top + half}});
    };
    // Without columns widths_ has no entries 1 and 2, which the date box below needs.
    if (n == 0)
        return placed;
    // The balance list has no date columns; dateBox stays as passed in, and drawTable does not
    // draw it.
    if (AccountFormat == 30) {
        add(1, false);
        for (int c = 2; c <= 7; ++c)
            add(c, true);
        groupBox(QStringLiteral("期初余额"), 2, 3);
        groupBox(QStringLiteral("本期发生"), 4, 5);
        groupBox(QStringLiteral("期末余额"), 6, 7);
        return placed;
    }
    // The sum of both widths is rounded once, while columns 1 and 2 are rounded singly. Widths of
    // 100.4 units each give 201 here but 100 + 100 = 200 below.
    dateBox = {inner.Left, top, inner.Left + static_cast<int>(std::nearbyint((widths_[1] + widths_[2]) * k_)),
               top + half};
    // Columns 1 and 2 sit under the merged date box.
    placed.push_back({1, {inner.Left, dateBox.Bottom, inner.Left + width(1), bandBottom}});
    placed.push_back({2, {placed[0].head.Right, dateBox.Bottom, placed[0].head.Right + width(2), bandBottom}});
    // Because of that rounding, the two possible starts of column 3 can differ by a unit; format 1
    // follows the date box, the others column 2.
    x = AccountFormat == 1 ? dateBox.Right : placed[1].head.Right;
    switch (AccountFormat) {
    case 1:
        for (int c = 3; c <= 7; ++c)
            add(c, false);
        break;
    case 10: case 50:
        for (int c = 3; c <= 9; ++c)
            add(c, false);
        break;
    case 12:
        add(3, false);
        add(4, false);
        for (int c = 5; c <= 13; ++c)
            add(c, true);
        groupBox(QStringLiteral("借方（收）"), 5, 7);
        groupBox(QStringLiteral("贷方（付）"), 8, 10);
        groupBox(QStringLiteral("余（结存）"), 11, 13);
        break;
    default: { // 20 to 23: the group's sub-columns follow column 8 whatever the group
        for (int c = 3; c <= 8; ++c)
            add(c, false);
        // With group ends 8, 14, 20 and 22, group 2 places columns 15 to 20 directly after column
        // 8, where group 1 has 9 to 14.
        const int from = groupEnds_[static_cast<size_t>(group - 1)] + 1;
        const int to = groupEnds_[static_cast<size_t>(group)];
        for (int c = std::max(from, 9); c <= to; ++c)
            add(c, true);
        // Last debit sub-column: 8 (none) in format 20, all of them in format 21. In format 22
        // with 3 debits and 2 credits, 借 spans 9 to 11 and 贷 12 to 13; a page holding only credits
        // gets no 借 box.
        const int debitEnd = AccountFormat == 22 ? 8 + DebitMultiColumns : AccountFormat == 21 ? n : 8;
        if (AccountFormat == 21 || AccountFormat == 22)
            groupBox(QStringLiteral("借"), 9, debitEnd);
        if (AccountFormat == 20 || AccountFormat == 22)
            groupBox(QStringLiteral("贷"), debitEnd + 1, n);
        break;
    }
    }
    return placed;
}

// Draws the table column by column, heading first and then the body cells, and the group boxes
// last. On stationery, where printTable_ is false, only the cell texts and the headings marked
// variable appear.
void CAPrintSTD::drawTable(const Header& header, int dataPage, int group)
{
    Rect dateBox;
    std::vector<GroupBox> groups;
    const std::vector<Placed> placed = placeColumns(header.inner, group, dateBox, groups);
    const bool multi = AccountFormat >= 20 && AccountFormat <= 23;
    const int direction = stationeryDirection(AccountFormat);
    // Fixed headings only on plain paper; variable ones (the loader's) always, their box on plain paper.
    auto heading = [&](const Rect& box, const QString& text, bool variable) {
        if (printTable_)
            mdlPPPublic::DrawRectangle(*output_, box, lineWidth_);
        if (printTable_ || variable)
            fitText(text, box, kCentre);
    };
    // placeColumns fills dateBox only under these conditions.
    if (AccountFormat != 30 && !placed.empty())
        heading(dateBox, QStringLiteral("日期"), false);
    for (const Placed& p : placed) {
        // Columns 4 to 8 of a multi-column book belong to its first column group's pages only.
        if (multi && group > 1 && p.column >= 4 && p.column <= 8)
            continue;
        const Column& column = columns_[static_cast<size_t>(p.column - 1)];
        if (p.column == direction) {
            // The 借 over 贷 heading is a fixed caption, so stationery gets none; the body cells
            // below are drawn either way.
            if (printTable_) {
                mdlPPPublic::DrawRectangle(*output_, p.head, lineWidth_);
                const std::vector<Rect> halves = mdlPPPublic::SplitRectRows(p.head, 2);
                fitText(QStringLiteral("借"), halves[0], 41);
                fitText(QStringLiteral("贷"), halves[1], 33);
            }
        } else {
            // Sub-column headings come from the loader and differ from book to book, so they are
            // printed on stationery too.
            heading(p.head, column.heading, multi && p.column >= 9);
        }
        int align = p.column == 2 ? columns_[0].align : column.align;
        if (AccountFormat == 30 && p.column == 1)
            align = kLeft;
        // Passes the top of the band, not of the heading box: rowTop already adds the full heading
        // height, so columns with a half-height heading start their body level with the rest.
        drawCells(p, dataPage, align, header.inner.Top);
    }
    // The 借 and 贷 captions over sub-columns count as variable; those of formats 12 and 30 appear
    // only with printTable_.
    for (const GroupBox& g : groups)
        heading(g.box, g.text, multi);
}
