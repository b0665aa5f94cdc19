// The account-book printer in the program-drawn layout: a table of the book's format split into
// pages down (rows per page) and across (leading columns repeated on every part), a title block,
// a footer, page numbers running on through many accounts, and several small pages tiled on a sheet.
#pragma once

#include "print/engine/IPrintObject.h"
#include "print/engine/mdlPPPublic.h"

#include <QString>
#include <QStringList>
#include <vector>

// Holds one account's table from loading to printing. A loader and the header values come first,
// then Preview or PrintB lays the table out, and the page moves, Zoom and PrintA work on that
// layout. The surface, the page setup and the scale come through the base class, and the surface
// must be set before a layout or it throws.
class CAPrintDEF : public IPrintObject {
public:
    using Texts = QStringList;
    using Table = std::vector<QStringList>; // [book line][analysis column]

    // ---- Loaders: the book's lines as parallel texts, amounts in whole cents.
    void ReadDataforGeneral(const Texts& Month, const Texts& Day, const Texts& Abstract, const Texts& debit,
                            const Texts& credit, const Texts& Direction, const Texts& Balance);
    // All lists in these loaders have the same type, so two swapped arguments still compile. The
    // order of the parameters is the one thing that tells a quantity from an amount.
    void ReadDataforGeneralQuantity(const Texts& Month, const Texts& Day, const Texts& Abstract,
                                    const Texts& DebitAmount, const Texts& CreditAmount, const Texts& SignAmount,
                                    const Texts& BalanceAmount, const Texts& UnitPrice, const Texts& DebitStandard,
                                    const Texts& CreditStandard, const Texts& SignStandard,
                                    const Texts& BalanceStandard);
    void ReadDataforGeneralForeign(const Texts& Month, const Texts& Day, const Texts& Abstract,
                                   const Texts& DebitOriginal, const Texts& CreditOriginal, const Texts& SignOriginal,
                                   const Texts& BalanceOriginal, const Texts& ExchangeRate, const Texts& DebitStandard,
                                   const Texts& CreditStandard, const Texts& SignStandard,
                                   const Texts& BalanceStandard);
    // Takes quantities first, then original currency, then standard currency; the unit price and
    // the exchange rate each follow the balance of their own set.
    void ReadDataforGeneralAll(const Texts& Month, const Texts& Day, const Texts& Abstract, const Texts& DebitAmount,
                               const Texts& CreditAmount, const Texts& SignAmount, const Texts& BalanceAmount,
                               const Texts& UnitPrice, const Texts& DebitOriginal, const Texts& CreditOriginal,
                               const Texts& SignOriginal, const Texts& BalanceOriginal, const Texts& ExchangeRate,
                               const Texts& DebitStandard, const Texts& CreditStandard, const Texts& SignStandard,
                               const Texts& BalanceStandard);
    void ReadDataforList(const Texts& Month, const Texts& Day, const Texts& Word, const Texts& Number,
                         const Texts& Abstract, const Texts& DebitStandard, const Texts& CreditStandard,
                         const Texts& SignStandard, const Texts& BalanceStandard);
    void ReadDataforListQuantity(const Texts& Month, const Texts& Day, const Texts& Word, const Texts& Number,
                                 const Texts& Abstract, const Texts& DebitAmount, const Texts& CreditAmount,
                                 const Texts& SignAmount, const Texts& BalanceAmount, const Texts& UnitPrice,
                                 const Texts& DebitStandard, const Texts& CreditStandard, const Texts& SignStandard,
                                 const Texts& BalanceStandard);
    // Here quantity, unit price and amount stand together for debit, credit and balance, with
    // three unit prices. ReadDataforListQuantity takes one price, after all the quantities.
    void ReadDataforListQuantity2(const Texts& Month, const Texts& Day, const Texts& Word, const Texts& Number,
                                  const Texts& Abstract, const Texts& DebitQuantity, const Texts& DebitUnitPrice,
                                  const Texts& DebitStandard, const Texts& CreditQuantity,
                                  const Texts& CreditUnitPrice, const Texts& CreditStandard,
                                  const Texts& SignStandard, const Texts& BalanceQuantity,
                                  const Texts& BalanceUnitPrice, const Texts& BalanceStandard);
    void ReadDataforListForeign(const Texts& Month, const Texts& Day, const Texts& Word, const Texts& Number,
                                const Texts& Abstract, const Texts& DebitOriginal, const Texts& CreditOriginal,
                                const Texts& SignOriginal, const Texts& BalanceOriginal, const Texts& ExchangeRate,
                                const Texts& DebitStandard, const Texts& CreditStandard, const Texts& SignStandard,
                                const Texts& BalanceStandard);
    void ReadDataforListAll(const Texts& Month, const Texts& Day, const Texts& Word, const Texts& Number,
                            const Texts& Abstract, const Texts& DebitAmount, const Texts& CreditAmount,
                            const Texts& SignAmount, const Texts& BalanceAmount, const Texts& UnitPrice,
                            const Texts& DebitOriginal, const Texts& CreditOriginal, const Texts& SignOriginal,
                            const Texts& BalanceOriginal, const Texts& ExchangeRate, const Texts& DebitStandard,
                            const Texts& CreditStandard, const Texts& SignStandard, const Texts& BalanceStandard);
    void ReadDataforNoDebitNoCredit(const Texts& Month, const Texts& Day, const Texts& Word, const Texts& Number,
                                    const Texts& Abstract, const Texts& DebitStandard, const Texts& CreditStandard,
                                    const Texts& SignStandard, const Texts& BalanceStandard);
    // The table is indexed by book line first and analysis column second, and its headings follow
    // it as a separate list.
    void ReadDataforOneDebitSomeCredit(const Texts& Month, const Texts& Day, const Texts& Word, const Texts& Number,
                                       const Texts& Abstract, const Texts& debit, const Texts& credit,
                                       const Texts& Direction, const Texts& Balance, const Table& CreditSub,
                                       const Texts& CreditSubHeading);
    void ReadDataforOneCreditSomeDebit(const Texts& Month, const Texts& Day, const Texts& Word, const Texts& Number,
                                       const Texts& Abstract, const Texts& debit, const Texts& credit,
                                       const Texts& Direction, const Texts& Balance, const Table& DebitSub,
                                       const Texts& DebitSubHeading);
    // Both sides have a table here, debit before credit, each followed directly by its own
    // headings.
    void ReadDataforSomeDebitSomeCredit(const Texts& Month, const Texts& Day, const Texts& Word, const Texts& Number,
                                        const Texts& Abstract, const Texts& debit, const Texts& credit,
                                        const Texts& Direction, const Texts& Balance, const Table& DebitSub,
                                        const Texts& DebitSubHeading, const Table& CreditSub,
                                        const Texts& CreditSubHeading);
    // The amounts come as debit and credit pairs. The year-begin pair stands after the last pair
    // and before the add-up pair, not at the front.
    void ReadDataforGeneralBalance(const Texts& SubjectCode, const Texts& SubjectName, const Texts& FirstDebit,
                                   const Texts& FirstCredit, const Texts& GenerantDebit, const Texts& GenerantCredit,
                                   const Texts& LastDebit, const Texts& LastCredit, const Texts& YearBeginDebit,
                                   const Texts& YearBeginCredit, const Texts& AddUpDebit, const Texts& AddUpCredit);
    void ReadDataforVoucherCollect(const Texts& Account, const Texts& debit, const Texts& credit);
    void ReadDataforJournal(const Texts& Month, const Texts& Day, const Texts& Word, const Texts& Number,
                            const Texts& Abstract, const Texts& SettlementMode, const Texts& ChequeNumber,
                            const Texts& DebitStandard, const Texts& CreditStandard, const Texts& SignStandard,
                            const Texts& BalanceStandard);
    void ReadDataforJournalForeign(const Texts& Month, const Texts& Day, const Texts& Word, const Texts& Number,
                                   const Texts& Abstract, const Texts& SettlementMode, const Texts& ChequeNumber,
                                   const Texts& DebitOriginal, const Texts& CreditOriginal, const Texts& SignOriginal,
                                   const Texts& BalanceOriginal, const Texts& ExchangeRate, const Texts& DebitStandard,
                                   const Texts& CreditStandard, const Texts& SignStandard,
                                   const Texts& BalanceStandard);
    // One date list takes the place of the separate month and day lists of the other books.
    void ReadDataforCAList(const Texts& IsNoArray, const Texts& DateArray, const Texts& Word, const Texts& Number,
                           const Texts& Abstract, const Texts& debit, const Texts& credit, const Texts& Direction,
                           const Texts& Balance, const Texts& iBorrowArray, const Texts& iLendArray,
                           const Texts& pBorrowArray, const Texts& pLendArray);
    void ReadDataforCAAgeList(const Texts& IsNoArray, const Texts& DateArray, const Texts& Word, const Texts& Number,
                              const Texts& Abstract, const Texts& debit, const Texts& credit, const Texts& Direction,
                              const Texts& Balance, const Table& AgeSub, const Texts& AgeSubHeading);
    // As ReadDataforGeneralBalance without the year-begin pair, so the add-up pair follows the
    // last pair directly.
    void ReadDataforHsxmYeb(const Texts& SubjectCode, const Texts& SubjectName, const Texts& FirstDebit,
                            const Texts& FirstCredit, const Texts& GenerantDebit, const Texts& GenerantCredit,
                            const Texts& LastDebit, const Texts& LastCredit, const Texts& AddUpDebit,
                            const Texts& AddUpCredit);
    // Two sets of debit, credit and balance, the second marked by z, with no direction list for
    // either.
    void ReadDataforGDZCList(const Texts& Month, const Texts& Day, const Texts& Word, const Texts& Number,
                             const Texts& Abstract, const Texts& DebitStandard, const Texts& CreditStandard,
                             const Texts& BalanceStandard, const Texts& zDebitStandard, const Texts& zCreditStandard,
                             const Texts& zBalanceStandard, const Texts& JingzhiStandard);

    // ---- IPrintObject
    bool Preview() override;
    void PreviousPage() override;
    void NextPage() override;
    void Zoom() override;
    // Both limits are sheets counted from 1 and included in the range. The existing layout is
    // printed, so changed row or column splits need a new layout first.
    bool PrintA(int vintStartPage, int vintEndPage) override;
    // Makes its own layout, so no preview is needed beforehand, and leaves the scale at 1.
    bool PrintB() override;
    // Counts sheets, not logical pages, and is 0 until a preview has succeeded.
    int CurrentPage() const override { return currentPage_; }
    int TotalPage() const override { return totalPage_; }

    // ---- Header values
    int AccountFormat = 0;
    int GeneralBalanceFormat = 0;
    QString SubjectCode;
    QString SubjectName;
    QString AccountBookName;
    QString PeriodYear;
    QString PeriodMonth;
    QString Measure;
    QString OriginalCurrency;
    QString StandardCurrency;
    int DebitMultiColumns = 0;
    int CreditMultiColumns = 0;
    int AgeColumns = 0;
    bool HsxmMulti = false;
    QString VoucherKey;
    QString VoucherVolume;
    int AttachmentTotal = 0;
    // Read as the number of the first logical page and moved past the last one by each layout, so
    // a caller who wants a certain first number sets it before the layout.
    int StartPageNumber = 0;
    // "a-" reads back as "a-0000.00.00", "-b" as "0000.00.00-b".
    QString VoucherDate() const { return voucherDate_; }
    void setVoucherDate(const QString& range);
    QString VouCherNumber() const { return voucherNumber_; }
    void setVouCherNumber(const QString& range);

    // ---- What the layout made, for the window and for tests
    struct Column {
        // With twoHalves set, the first two characters go into the upper half of the head and the
        // rest into the lower.
        QString title;
        // The digits measure fixed samples of four, six and ten figures, while the letters take
        // their character counts from the page setup. An unknown letter gives a width of zero.
        char width = '1'; // the width source: '1' '2' '3' 'A' 'S' 'M' 'C' 'N' 'J' 'Q'
        // 36 puts texts at the left, 37 in the centre and 38 at the right. It applies to body
        // cells; undivided heads are centred.
        int align = 37;
        // Zero means no group. Columns with the same number share one caption from the leftmost to
        // the rightmost of them, so they should stand side by side.
        int group = 0;
        // The head shows 借 above 贷 instead of the title, and this is tested before twoHalves.
        bool dir = false;
        bool twoHalves = false; // 结算方式, 支票号码 drawn as 结算/方式, 支票/号码
    };
    // These accessors return references into the object, so a later load or layout can change what
    // a kept reference shows.
    const std::vector<Column>& Columns() const { return columns_; }
    const std::vector<QStringList>& Grid() const { return grid_; }
    int StretchColumn() const { return stretch_; }
    // Entry 0 is the stretch column, entry k the last column of segment k (1-based columns).
    const std::vector<int>& Segments() const { return segments_; }
    // Counts body rows of a full page, without the two head rows. In automatic mode the layout
    // works it out from the free height.
    int RowsPerPage() const { return rowsPerPage_; }
    // One block of rows combined with one segment of columns, printed as one small page.
    struct LogicalPage {
        QString label;
        // Runs on across accounts, whereas the label counts blocks and segments within this
        // account.
        int number = 0;
        int block = 0;   // 1-based
        int segment = 0; // 1-based
    };
    const std::vector<LogicalPage>& Pages() const { return pages_; }
    // Entry 0 is the main title and entry 1 the auxiliary title, each in its own font and centred.
    // Entries 2 and 3 are the two lines above the table in the text font.
    QStringList HeaderTexts() const { return {header_[0], header_[1], header_[2], header_[3]}; }

private:
    // Covers the refusals that the user can cure in the print settings. A missing surface or an
    // empty table is thrown as an error instead.
    enum class Layout { Done, TooNarrow, NoRows };
    Layout layout();
    void prepareColumns();
    void applySetup();
    void measureColumns();
    void buildHeaderTexts();
    // False means the page is too narrow for the leading columns together with some later column.
    bool splitColumns();
    void splitRows();
    void numberPages();
    void drawSheet(int sheet);
    // page is the 1-based logical page. The offsets are the small page's corner on the sheet, in
    // millimetres already multiplied by the zoom.
    void drawLogicalPage(int page, double x0mm, double y0mm);
    void drawCutLines(double x0mm, double y0mm);
    bool printSheets(int from, int to);
    bool refuseLayout(Layout result);
    QString groupCaption(int group) const;
    void setFont(const printing::StdFont& font, int colour);

    // Ties one grid column to the list that fills it and to the way its texts are converted.
    struct Source {
        int column; // 1-based grid column
        // Points at a list owned elsewhere, so a Source must not outlive it.
        const Texts* texts;
        char conversion; // 'T' text, 'A' amount in cents, 'Z' text unless zero
    };
    void load(const std::vector<Source>& sources);
    void loadAnalysis(const Table& values, const Texts& headings, int firstColumn, int count);

    int currentPage_ = 0;
    int totalPage_ = 0;
    std::vector<Column> columns_;
    // Runs parallel to columns_, so the width of column c is at c - 1. The stretch column's entry
    // is what it needs for the split; when drawn it may be wider.
    std::vector<int> widths_; // twips, per column
    char arrangement_ = 'A';
    // The 1-based number of the last leading column, which takes up the spare width. It must be at
    // least 1 at layout time, because drawing gives this column the gap between left and right.
    int stretch_ = 0;
    // One entry per book line, each with a text for every column. Drawing indexes rows and columns
    // directly, so a shorter row would be read past its end.
    std::vector<QStringList> grid_;
    QString header_[4];
    QString printDate_;
    std::vector<int> segments_;
    // Number of row blocks. It also tells drawing which block is the last and may be short.
    int blocks_ = 0;
    int rowsPerPage_ = 0;
    std::vector<LogicalPage> pages_;
    // Small pages per sheet in each direction, never below 1 after a layout, since their product
    // divides the page count and places each page.
    int across_ = 1;
    int down_ = 1;
    QString voucherDate_;
    QString voucherNumber_;

    // The page setup at the zoom of the last application.
    double z_ = 1;
    // Already scaled by z_, so text heights and column widths measured with them fit the zoomed
    // lengths below.
    printing::StdFont mainFont_, auxFont_, textFont_;
    int mainColour_ = 0, auxColour_ = 0, textColour_ = 0;
    // Whole zoomed millimetres, converted to twips where they are used. Since they change together
    // with z_, a new scale has to go through applySetup.
    int paperW_ = 0, paperH_ = 0, specW_ = 0, specH_ = 0, upM_ = 0, downM_ = 0, leftM_ = 0, rightM_ = 0;
};
