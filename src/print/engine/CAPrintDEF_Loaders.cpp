// The loaders of the account-book printer: a book's parallel texts turned into the grid of display
// texts of its format. They convert and place; every sum and balance comes from the window.
#include "print/engine/CAPrintDEF.h"

#include "platform/vb/vb.h"
#include "print/engine/PrintCells.h"

namespace {

using printcells::amountCell;
using printcells::textUnlessZero;

// The windows guarantee arrays as long as the first; a shorter one is a fault of the caller.
const QString& element(const QStringList& texts, int k)
{
    // Entries beyond the rows or columns asked for are ignored; only a list that is too short
    // raises the error. The index is not checked for negative values, as the callers count up from
    // zero.
    if (k >= texts.size())
        throw vb::VbError(9);
    // This is a reference into the caller's list, valid only while that list lives and stays
    // unchanged.
    return texts[k];
}

} // namespace

// The common path of the loaders: it rebuilds the columns, then fills one row of texts for each
// entry of the first source. AccountFormat must already name the format that fits the calling
// loader, because each source's column number is used without a check against the columns.
void CAPrintDEF::load(const std::vector<Source>& sources)
{
    // Has to come first, since the width of each row is taken from columns_. It also discards the
    // titles an earlier loadAnalysis wrote.
    prepareColumns();
    // The first source alone sets the number of rows. Longer lists are cut to it, shorter ones
    // raise the error in element(), and no sources at all means an empty grid.
    const int rows = sources.empty() ? 0 : static_cast<int>(sources.front().texts->size());
    // Replaces whatever an earlier load left; rows are not appended.
    grid_.assign(static_cast<size_t>(rows), QStringList());
    for (int k = 0; k < rows; ++k) {
        QStringList row;
        // Gives the row its full width beforehand, because the assignment by index below needs
        // existing cells. Columns without a source, such as the analysis columns, stay blank until
        // loadAnalysis fills them.
        for (size_t c = 0; c < columns_.size(); ++c)
            row << QString();
        // Each source carries its own column number, so their order matters only for the first
        // one, which sets the row count.
        for (const Source& s : sources) {
            const QString& text = element(*s.texts, k);
            // Columns count from 1 and cells from 0, so column 4 goes to row[3]. 'A' converts
            // through amountCell and 'Z' through textUnlessZero; a different code, in practice
            // 'T', copies the text as it is.
            row[s.column - 1] = s.conversion == 'A' ? amountCell(text)
                                : s.conversion == 'Z' ? textUnlessZero(text)
                                                      : text;
        }
        grid_[static_cast<size_t>(k)] = row;
    }
}

// Second step for formats with a variable number of columns. It must run after load(), which
// creates both the rows and the columns it writes to and would wipe its titles if called later.
// firstColumn counts from 1, and the columns up to firstColumn + count - 1 must exist.
void CAPrintDEF::loadAnalysis(const Table& values, const Texts& headings, int firstColumn, int count)
{
    // With a count of zero neither headings nor values are read.
    for (int c = 0; c < count; ++c) {
        // With firstColumn 10, heading 0 goes to index 9, the tenth column. This happens even when
        // the grid has no rows, so the headings have to be complete for an empty book as well.
        columns_[static_cast<size_t>(firstColumn + c - 1)].title = element(headings, c);
        for (size_t k = 0; k < grid_.size(); ++k) {
            // The table is ordered by row, then by analysis column, and needs at least one entry
            // for each grid row. Further entries are ignored.
            if (k >= values.size())
                throw vb::VbError(9);
            // Analysis cells are converted as amounts, like the 'A' sources of load().
            grid_[k][firstColumn + c - 1] = amountCell(element(values[k], c));
        }
    }
}

namespace {
using SourceList = std::vector<std::pair<const QStringList*, char>>;
}

namespace {
// Numbers the lists from column 1 in the order given, so the place in a LOAD call is the column in
// the book: moving an entry moves its data under a different title. The source type is a template
// parameter because this helper stands outside the class and the member functions pass in their
// own Source.
template <typename Src>
std::vector<Src> toSources(const SourceList& list)
{
    // The sources hold pointers, not copies. That is enough because load() reads them before the
    // loader returns to the owner of the lists.
    std::vector<Src> out;
    int column = 1;
    for (const auto& [texts, conversion] : list)
        out.push_back({column++, texts, conversion});
    return out;
}
} // namespace

// Sources in column order from column 1.
#define LOAD(...) load(toSources<Source>(SourceList{__VA_ARGS__}))

// Fills the seven columns of format 1: three leading ones, then debit, credit, direction and
// balance. Like the other loaders it does not set AccountFormat itself.
void CAPrintDEF::ReadDataforGeneral(const Texts& Month, const Texts& Day, const Texts& Abstract, const Texts& debit,
                                    const Texts& credit, const Texts& Direction, const Texts& Balance)
{
    LOAD({&Month, 'T'}, {&Day, 'T'}, {&Abstract, 'T'}, {&debit, 'A'}, {&credit, 'A'}, {&Direction, 'T'},
         {&Balance, 'A'});
}

void CAPrintDEF::ReadDataforGeneralQuantity(const Texts& Month, const Texts& Day, const Texts& Abstract,
                                            const Texts& DebitAmount, const Texts& CreditAmount,
                                            const Texts& SignAmount, const Texts& BalanceAmount,
                                            const Texts& UnitPrice, const Texts& DebitStandard,
                                            const Texts& CreditStandard, const Texts& SignStandard,
                                            const Texts& BalanceStandard)
{
    // For format 2. Quantities and the unit price go through 'Z', the standard currency amounts
    // through 'A', and both direction columns are copied as text. The price is the eighth entry
    // because the layout puts it between the two quadruples.
    LOAD({&Month, 'T'}, {&Day, 'T'}, {&Abstract, 'T'}, {&DebitAmount, 'Z'}, {&CreditAmount, 'Z'},
         {&SignAmount, 'T'}, {&BalanceAmount, 'Z'}, {&UnitPrice, 'Z'}, {&DebitStandard, 'A'},
         {&CreditStandard, 'A'}, {&SignStandard, 'T'}, {&BalanceStandard, 'A'});
}

void CAPrintDEF::ReadDataforGeneralForeign(const Texts& Month, const Texts& Day, const Texts& Abstract,
                                           const Texts& DebitOriginal, const Texts& CreditOriginal,
                                           const Texts& SignOriginal, const Texts& BalanceOriginal,
                                           const Texts& ExchangeRate, const Texts& DebitStandard,
                                           const Texts& CreditStandard, const Texts& SignStandard,
                                           const Texts& BalanceStandard)
{
    // For format 3. The original currency figures are amounts too, so they use 'A', while the
    // exchange rate in column 8 uses 'Z'.
    LOAD({&Month, 'T'}, {&Day, 'T'}, {&Abstract, 'T'}, {&DebitOriginal, 'A'}, {&CreditOriginal, 'A'},
         {&SignOriginal, 'T'}, {&BalanceOriginal, 'A'}, {&ExchangeRate, 'Z'}, {&DebitStandard, 'A'},
         {&CreditStandard, 'A'}, {&SignStandard, 'T'}, {&BalanceStandard, 'A'});
}

void CAPrintDEF::ReadDataforGeneralAll(const Texts& Month, const Texts& Day, const Texts& Abstract,
                                       const Texts& DebitAmount, const Texts& CreditAmount, const Texts& SignAmount,
                                       const Texts& BalanceAmount, const Texts& UnitPrice,
                                       const Texts& DebitOriginal, const Texts& CreditOriginal,
                                       const Texts& SignOriginal, const Texts& BalanceOriginal,
                                       const Texts& ExchangeRate, const Texts& DebitStandard,
                                       const Texts& CreditStandard, const Texts& SignStandard,
                                       const Texts& BalanceStandard)
{
    // For format 4, with 3 + 4 + 1 + 4 + 1 + 4 = 17 columns: quantity, unit price, original
    // currency, rate, standard currency. A column added to that layout needs an entry at the same
    // place here.
    LOAD({&Month, 'T'}, {&Day, 'T'}, {&Abstract, 'T'}, {&DebitAmount, 'Z'}, {&CreditAmount, 'Z'},
         {&SignAmount, 'T'}, {&BalanceAmount, 'Z'}, {&UnitPrice, 'Z'}, {&DebitOriginal, 'A'},
         {&CreditOriginal, 'A'}, {&SignOriginal, 'T'}, {&BalanceOriginal, 'A'}, {&ExchangeRate, 'Z'},
         {&DebitStandard, 'A'}, {&CreditStandard, 'A'}, {&SignStandard, 'T'}, {&BalanceStandard, 'A'});
}

void CAPrintDEF::ReadDataforList(const Texts& Month, const Texts& Day, const Texts& Word, const Texts& Number,
                                 const Texts& Abstract, const Texts& DebitStandard, const Texts& CreditStandard,
                                 const Texts& SignStandard, const Texts& BalanceStandard)
{
    // Nine columns for formats 10 and 23. Word and number come between the day and the summary, so
    // the amounts start at column 6 instead of 4.
    LOAD({&Month, 'T'}, {&Day, 'T'}, {&Word, 'T'}, {&Number, 'T'}, {&Abstract, 'T'}, {&DebitStandard, 'A'},
         {&CreditStandard, 'A'}, {&SignStandard, 'T'}, {&BalanceStandard, 'A'});
}

void CAPrintDEF::ReadDataforNoDebitNoCredit(const Texts& Month, const Texts& Day, const Texts& Word,
                                            const Texts& Number, const Texts& Abstract,
                                            const Texts& DebitStandard, const Texts& CreditStandard,
                                            const Texts& SignStandard, const Texts& BalanceStandard)
{
    // Format 23 has the same columns as format 10, so a change to ReadDataforList affects both.
    ReadDataforList(Month, Day, Word, Number, Abstract, DebitStandard, CreditStandard, SignStandard,
                    BalanceStandard);
}

void CAPrintDEF::ReadDataforListQuantity(const Texts& Month, const Texts& Day, const Texts& Word,
                                         const Texts& Number, const Texts& Abstract, const Texts& DebitAmount,
                                         const Texts& CreditAmount, const Texts& SignAmount,
                                         const Texts& BalanceAmount, const Texts& UnitPrice,
                                         const Texts& DebitStandard, const Texts& CreditStandard,
                                         const Texts& SignStandard, const Texts& BalanceStandard)
{
    // For format 11: five leading columns, then the same quantity, price and amount order as
    // ReadDataforGeneralQuantity, which puts the price in column 10.
    LOAD({&Month, 'T'}, {&Day, 'T'}, {&Word, 'T'}, {&Number, 'T'}, {&Abstract, 'T'}, {&DebitAmount, 'Z'},
         {&CreditAmount, 'Z'}, {&SignAmount, 'T'}, {&BalanceAmount, 'Z'}, {&UnitPrice, 'Z'},
         {&DebitStandard, 'A'}, {&CreditStandard, 'A'}, {&SignStandard, 'T'}, {&BalanceStandard, 'A'});
}

void CAPrintDEF::ReadDataforListQuantity2(const Texts& Month, const Texts& Day, const Texts& Word,
                                          const Texts& Number, const Texts& Abstract, const Texts& DebitQuantity,
                                          const Texts& DebitUnitPrice, const Texts& DebitStandard,
                                          const Texts& CreditQuantity, const Texts& CreditUnitPrice,
                                          const Texts& CreditStandard, const Texts& SignStandard,
                                          const Texts& BalanceQuantity, const Texts& BalanceUnitPrice,
                                          const Texts& BalanceStandard)
{
    // For format 12. Each side brings quantity, price and amount together, so 'Z', 'Z', 'A'
    // repeats in columns 6 to 8, 9 to 11 and 13 to 15. The single direction in column 12 breaks
    // the pattern between credit and balance.
    LOAD({&Month, 'T'}, {&Day, 'T'}, {&Word, 'T'}, {&Number, 'T'}, {&Abstract, 'T'}, {&DebitQuantity, 'Z'},
         {&DebitUnitPrice, 'Z'}, {&DebitStandard, 'A'}, {&CreditQuantity, 'Z'}, {&CreditUnitPrice, 'Z'},
         {&CreditStandard, 'A'}, {&SignStandard, 'T'}, {&BalanceQuantity, 'Z'}, {&BalanceUnitPrice, 'Z'},
         {&BalanceStandard, 'A'});
}

void CAPrintDEF::ReadDataforListForeign(const Texts& Month, const Texts& Day, const Texts& Word, const Texts& Number,
                                        const Texts& Abstract, const Texts& DebitOriginal,
                                        const Texts& CreditOriginal, const Texts& SignOriginal,
                                        const Texts& BalanceOriginal, const Texts& ExchangeRate,
                                        const Texts& DebitStandard, const Texts& CreditStandard,
                                        const Texts& SignStandard, const Texts& BalanceStandard)
{
    // For format 13, where the exchange rate is column 10, between the original and the standard
    // currency amounts.
    LOAD({&Month, 'T'}, {&Day, 'T'}, {&Word, 'T'}, {&Number, 'T'}, {&Abstract, 'T'}, {&DebitOriginal, 'A'},
         {&CreditOriginal, 'A'}, {&SignOriginal, 'T'}, {&BalanceOriginal, 'A'}, {&ExchangeRate, 'Z'},
         {&DebitStandard, 'A'}, {&CreditStandard, 'A'}, {&SignStandard, 'T'}, {&BalanceStandard, 'A'});
}

void CAPrintDEF::ReadDataforListAll(const Texts& Month, const Texts& Day, const Texts& Word, const Texts& Number,
                                    const Texts& Abstract, const Texts& DebitAmount, const Texts& CreditAmount,
                                    const Texts& SignAmount, const Texts& BalanceAmount, const Texts& UnitPrice,
                                    const Texts& DebitOriginal, const Texts& CreditOriginal,
                                    const Texts& SignOriginal, const Texts& BalanceOriginal,
                                    const Texts& ExchangeRate, const Texts& DebitStandard,
                                    const Texts& CreditStandard, const Texts& SignStandard,
                                    const Texts& BalanceStandard)
{
    // For format 14, the widest of the fixed layouts with 5 + 4 + 1 + 4 + 1 + 4 = 19 columns; unit
    // price is column 10 and exchange rate column 15.
    LOAD({&Month, 'T'}, {&Day, 'T'}, {&Word, 'T'}, {&Number, 'T'}, {&Abstract, 'T'}, {&DebitAmount, 'Z'},
         {&CreditAmount, 'Z'}, {&SignAmount, 'T'}, {&BalanceAmount, 'Z'}, {&UnitPrice, 'Z'},
         {&DebitOriginal, 'A'}, {&CreditOriginal, 'A'}, {&SignOriginal, 'T'}, {&BalanceOriginal, 'A'},
         {&ExchangeRate, 'Z'}, {&DebitStandard, 'A'}, {&CreditStandard, 'A'}, {&SignStandard, 'T'},
         {&BalanceStandard, 'A'});
}

void CAPrintDEF::ReadDataforOneDebitSomeCredit(const Texts& Month, const Texts& Day, const Texts& Word,
                                               const Texts& Number, const Texts& Abstract, const Texts& debit,
                                               const Texts& credit, const Texts& Direction, const Texts& Balance,
                                               const Table& CreditSub, const Texts& CreditSubHeading)
{
    // The nine fixed columns of format 20. The credit analysis columns already exist after this
    // call but are still blank and untitled.
    LOAD({&Month, 'T'}, {&Day, 'T'}, {&Word, 'T'}, {&Number, 'T'}, {&Abstract, 'T'}, {&debit, 'A'},
         {&credit, 'A'}, {&Direction, 'T'}, {&Balance, 'A'});
    // CreditMultiColumns is also the count prepareColumns used for the layout, so it must keep its
    // value from load() to this call. With 3, columns 10 to 12 are filled, and each row of
    // CreditSub needs at least three entries.
    loadAnalysis(CreditSub, CreditSubHeading, 10, CreditMultiColumns);
}

void CAPrintDEF::ReadDataforOneCreditSomeDebit(const Texts& Month, const Texts& Day, const Texts& Word,
                                               const Texts& Number, const Texts& Abstract, const Texts& debit,
                                               const Texts& credit, const Texts& Direction, const Texts& Balance,
                                               const Table& DebitSub, const Texts& DebitSubHeading)
{
    // The same nine columns as in ReadDataforOneDebitSomeCredit, here for format 21.
    LOAD({&Month, 'T'}, {&Day, 'T'}, {&Word, 'T'}, {&Number, 'T'}, {&Abstract, 'T'}, {&debit, 'A'},
         {&credit, 'A'}, {&Direction, 'T'}, {&Balance, 'A'});
    // Format 21 has only debit analysis columns, so they begin directly after the balance.
    loadAnalysis(DebitSub, DebitSubHeading, 10, DebitMultiColumns);
}

void CAPrintDEF::ReadDataforSomeDebitSomeCredit(const Texts& Month, const Texts& Day, const Texts& Word,
                                                const Texts& Number, const Texts& Abstract, const Texts& debit,
                                                const Texts& credit, const Texts& Direction, const Texts& Balance,
                                                const Table& DebitSub, const Texts& DebitSubHeading,
                                                const Table& CreditSub, const Texts& CreditSubHeading)
{
    // One load() serves both analyses of format 22; a second one would clear the grid and the
    // titles.
    LOAD({&Month, 'T'}, {&Day, 'T'}, {&Word, 'T'}, {&Number, 'T'}, {&Abstract, 'T'}, {&debit, 'A'},
         {&credit, 'A'}, {&Direction, 'T'}, {&Balance, 'A'});
    loadAnalysis(DebitSub, DebitSubHeading, 10, DebitMultiColumns);
    // Credit starts behind the debit columns: with DebitMultiColumns at 4 it begins at column 14.
    // If there are no debit columns it begins at 10.
    loadAnalysis(CreditSub, CreditSubHeading, 10 + DebitMultiColumns, CreditMultiColumns);
}

// For format 30. The arguments have a fixed order that differs from the columns: closing comes
// before year beginning and cumulative. GeneralBalanceFormat decides which pairs are used and
// where they go.
void CAPrintDEF::ReadDataforGeneralBalance(const Texts& SubjectCode, const Texts& SubjectName,
                                           const Texts& FirstDebit, const Texts& FirstCredit,
                                           const Texts& GenerantDebit, const Texts& GenerantCredit,
                                           const Texts& LastDebit, const Texts& LastCredit,
                                           const Texts& YearBeginDebit, const Texts& YearBeginCredit,
                                           const Texts& AddUpDebit, const Texts& AddUpCredit)
{
    // Each pair keeps debit and credit together, so the switch below only has to list the pairs in
    // the order of their columns.
    const std::pair<const Texts*, const Texts*> YB{&YearBeginDebit, &YearBeginCredit}, OP{&FirstDebit, &FirstCredit},
        PE{&GenerantDebit, &GenerantCredit}, CU{&AddUpDebit, &AddUpCredit}, CL{&LastDebit, &LastCredit};
    std::vector<std::pair<const Texts*, const Texts*>> pairs;
    // Must name the same pairs in the same order as balancePairs, or amounts land under the wrong
    // caption. Format 3, for example, puts the year beginning in columns 3 and 4 and the closing
    // balance in 5 and 6.
    switch (GeneralBalanceFormat) {
    case 0: pairs = {CL}; break;
    case 1: pairs = {OP, PE, CL}; break;
    case 2: pairs = {OP, PE, CU, CL}; break;
    case 3: pairs = {YB, CL}; break;
    case 4: pairs = {YB, OP, PE, CL}; break;
    case 5: pairs = {YB, OP, PE, CU, CL}; break;
    default: break;
    }
    // SubjectCode and SubjectName are the parameters here; they hide the members of the same names
    // that supply the header lines. The code list comes first and so sets the number of rows.
    SourceList list{{&SubjectCode, 'T'}, {&SubjectName, 'T'}};
    // Only the chosen pairs reach load(), so the lists of the other pairs are never read and may
    // be empty or short.
    for (const auto& [debit, credit] : pairs) {
        list.push_back({debit, 'A'});
        list.push_back({credit, 'A'});
    }
    // The list is built at run time, so toSources is called directly and not through LOAD; the
    // columns are still numbered by position.
    load(toSources<Source>(list));
}

void CAPrintDEF::ReadDataforVoucherCollect(const Texts& Account, const Texts& debit, const Texts& credit)
{
    // For format 40, which has neither leading date columns nor a balance: the account name is
    // column 1 and the two amounts follow.
    LOAD({&Account, 'T'}, {&debit, 'A'}, {&credit, 'A'});
}

void CAPrintDEF::ReadDataforJournal(const Texts& Month, const Texts& Day, const Texts& Word, const Texts& Number,
                                    const Texts& Abstract, const Texts& SettlementMode, const Texts& ChequeNumber,
                                    const Texts& DebitStandard, const Texts& CreditStandard,
                                    const Texts& SignStandard, const Texts& BalanceStandard)
{
    // For format 50. Settlement mode and cheque number are plain text in columns 6 and 7, so the
    // debit amount is column 8, not 6 as in ReadDataforList.
    LOAD({&Month, 'T'}, {&Day, 'T'}, {&Word, 'T'}, {&Number, 'T'}, {&Abstract, 'T'}, {&SettlementMode, 'T'},
         {&ChequeNumber, 'T'}, {&DebitStandard, 'A'}, {&CreditStandard, 'A'}, {&SignStandard, 'T'},
         {&BalanceStandard, 'A'});
}

void CAPrintDEF::ReadDataforJournalForeign(const Texts& Month, const Texts& Day, const Texts& Word,
                                           const Texts& Number, const Texts& Abstract, const Texts& SettlementMode,
                                           const Texts& ChequeNumber, const Texts& DebitOriginal,
                                           const Texts& CreditOriginal, const Texts& SignOriginal,
                                           const Texts& BalanceOriginal, const Texts& ExchangeRate,
                                           const Texts& DebitStandard, const Texts& CreditStandard,
                                           const Texts& SignStandard, const Texts& BalanceStandard)
{
    // For format 51: settlement in columns 6 and 7, original currency in 8 to 11, the rate in 12
    // and standard currency in 13 to 16.
    LOAD({&Month, 'T'}, {&Day, 'T'}, {&Word, 'T'}, {&Number, 'T'}, {&Abstract, 'T'}, {&SettlementMode, 'T'},
         {&ChequeNumber, 'T'}, {&DebitOriginal, 'A'}, {&CreditOriginal, 'A'}, {&SignOriginal, 'T'},
         {&BalanceOriginal, 'A'}, {&ExchangeRate, 'Z'}, {&DebitStandard, 'A'}, {&CreditStandard, 'A'},
         {&SignStandard, 'T'}, {&BalanceStandard, 'A'});
}

void CAPrintDEF::ReadDataforCAList(const Texts& IsNoArray, const Texts& DateArray, const Texts& Word,
                                   const Texts& Number, const Texts& Abstract, const Texts& debit,
                                   const Texts& credit, const Texts& Direction, const Texts& Balance,
                                   const Texts& iBorrowArray, const Texts& iLendArray, const Texts& pBorrowArray,
                                   const Texts& pLendArray)
{
    // For format 60. The first two lists stand where month and day are in other books.
    // iBorrowArray and iLendArray fill columns 10 and 11 under the caption 已核销, pBorrowArray and
    // pLendArray columns 12 and 13 under 未核销.
    LOAD({&IsNoArray, 'T'}, {&DateArray, 'T'}, {&Word, 'T'}, {&Number, 'T'}, {&Abstract, 'T'}, {&debit, 'A'},
         {&credit, 'A'}, {&Direction, 'T'}, {&Balance, 'A'}, {&iBorrowArray, 'A'}, {&iLendArray, 'A'},
         {&pBorrowArray, 'A'}, {&pLendArray, 'A'});
}

void CAPrintDEF::ReadDataforCAAgeList(const Texts& IsNoArray, const Texts& DateArray, const Texts& Word,
                                      const Texts& Number, const Texts& Abstract, const Texts& debit,
                                      const Texts& credit, const Texts& Direction, const Texts& Balance,
                                      const Table& AgeSub, const Texts& AgeSubHeading)
{
    // The nine fixed columns of format 61, with the same leading columns as ReadDataforCAList.
    LOAD({&IsNoArray, 'T'}, {&DateArray, 'T'}, {&Word, 'T'}, {&Number, 'T'}, {&Abstract, 'T'}, {&debit, 'A'},
         {&credit, 'A'}, {&Direction, 'T'}, {&Balance, 'A'});
    // The ageing periods take the place of the written-off pairs of format 60. Their number is
    // AgeColumns and their titles come from AgeSubHeading, since the layout leaves them blank.
    loadAnalysis(AgeSub, AgeSubHeading, 10, AgeColumns);
}

// For formats 80 and 81, which share their column positions. The column numbers are written out,
// as LOAD would number the lists by argument order and put closing under the cumulative caption.
void CAPrintDEF::ReadDataforHsxmYeb(const Texts& SubjectCode, const Texts& SubjectName, const Texts& FirstDebit,
                                    const Texts& FirstCredit, const Texts& GenerantDebit,
                                    const Texts& GenerantCredit, const Texts& LastDebit, const Texts& LastCredit,
                                    const Texts& AddUpDebit, const Texts& AddUpCredit)
{
    // The arguments come opening, period, closing, cumulative; the columns run opening, period,
    // cumulative, closing.
    load({{1, &SubjectCode, 'T'}, {2, &SubjectName, 'T'}, {3, &FirstDebit, 'A'}, {4, &FirstCredit, 'A'},
          {5, &GenerantDebit, 'A'}, {6, &GenerantCredit, 'A'}, {9, &LastDebit, 'A'}, {10, &LastCredit, 'A'},
          {7, &AddUpDebit, 'A'}, {8, &AddUpCredit, 'A'}});
}

// For format 70, with two balances and no direction lists.
void CAPrintDEF::ReadDataforGDZCList(const Texts& Month, const Texts& Day, const Texts& Word, const Texts& Number,
                                     const Texts& Abstract, const Texts& DebitStandard, const Texts& CreditStandard,
                                     const Texts& BalanceStandard, const Texts& zDebitStandard,
                                     const Texts& zCreditStandard, const Texts& zBalanceStandard,
                                     const Texts& JingzhiStandard)
{
    // The lists that start with z fill the second run of debit, credit and balance in columns 9 to
    // 11, and JingzhiStandard fills column 12, titled 净值. Both runs carry the same titles, so a
    // swap would not show in the headings.
    LOAD({&Month, 'T'}, {&Day, 'T'}, {&Word, 'T'}, {&Number, 'T'}, {&Abstract, 'T'}, {&DebitStandard, 'A'},
         {&CreditStandard, 'A'}, {&BalanceStandard, 'A'}, {&zDebitStandard, 'A'}, {&zCreditStandard, 'A'},
         {&zBalanceStandard, 'A'}, {&JingzhiStandard, 'A'});
}
