// The account-book printer on ledger stationery: every element of a page at the place a book design
// gives it, the book cut into data pages of the design's rows and, for the multi-column ledgers, into
// groups of the design's repeating columns. With IsPrintTable the rules and fixed captions are drawn
// too, so that a design can be tried on blank paper.
#pragma once

#include "print/engine/CAccountDesign.h"
#include "print/engine/IPrintObject.h"
#include "print/engine/mdlPPPublic.h"

#include <QStringList>
#include <memory>
#include <vector>

class CAPrintSTD : public IPrintObject {
public:
    using Texts = QStringList;
    using Table = std::vector<QStringList>; // [book line][sub-column]

    // ---- Loaders: the book's lines as parallel texts, amounts in whole cents.
    void ReadDataforGeneral(const Texts& Month, const Texts& Day, const Texts& Abstract, const Texts& Debit,
                            const Texts& Credit, const Texts& Direction, const Texts& Balance);
    void ReadDataforList(const Texts& Month, const Texts& Day, const Texts& Word, const Texts& Number,
                         const Texts& Abstract, const Texts& Debit, const Texts& Credit, const Texts& Direction,
                         const Texts& Balance);
    void ReadDataforJournal(const Texts& Month, const Texts& Day, const Texts& Word, const Texts& Number,
                            const Texts& Abstract, const Texts& SettlementMode, const Texts& ChequeNumber,
                            const Texts& DebitStandard, const Texts& CreditStandard, const Texts& Direction,
                            const Texts& BalanceStandard);
    void ReadDataforListQuantity2(const Texts& Month, const Texts& Day, const Texts& Word, const Texts& Number,
                                  const Texts& Abstract, const Texts& DebitQuantity, const Texts& DebitUnitPrice,
                                  const Texts& DebitStandard, const Texts& CreditQuantity,
                                  const Texts& CreditUnitPrice, const Texts& CreditStandard,
                                  const Texts& SignStandard, const Texts& BalanceQuantity,
                                  const Texts& BalanceUnitPrice, const Texts& BalanceStandard);
    void ReadDataforOneDebitSomeCredit(const Texts& Month, const Texts& Day, const Texts& Word, const Texts& Number,
                                       const Texts& Abstract, const Texts& Debit, const Texts& Credit,
                                       const Texts& Direction, const Texts& Balance, const Table& CreditSub,
                                       const Texts& CreditSubHeading);
    void ReadDataforOneCreditSomeDebit(const Texts& Month, const Texts& Day, const Texts& Word, const Texts& Number,
                                       const Texts& Abstract, const Texts& Debit, const Texts& Credit,
                                       const Texts& Direction, const Texts& Balance, const Table& DebitSub,
                                       const Texts& DebitSubHeading);
    void ReadDataforSomeDebitSomeCredit(const Texts& Month, const Texts& Day, const Texts& Word, const Texts& Number,
                                        const Texts& Abstract, const Texts& Debit, const Texts& Credit,
                                        const Texts& Direction, const Texts& Balance, const Table& DebitSub,
                                        const Texts& DebitSubHeading, const Table& CreditSub,
                                        const Texts& CreditSubHeading);
    void ReadDataforNoDebitNoCredit(const Texts& Month, const Texts& Day, const Texts& Word, const Texts& Number,
                                    const Texts& Abstract, const Texts& Debit, const Texts& Credit,
                                    const Texts& Direction, const Texts& Balance);
    void ReadDataforGeneralBalance(const Texts& SubjectCode, const Texts& SubjectName, const Texts& FirstDebit,
                                   const Texts& FirstCredit, const Texts& GenerantDebit, const Texts& GenerantCredit,
                                   const Texts& LastDebit, const Texts& LastCredit, const Texts& YearBeginDebit,
                                   const Texts& YearBeginCredit, const Texts& AddUpDebit, const Texts& AddUpCredit);

    // ---- IPrintObject
    bool Preview() override;
    void PreviousPage() override;
    void NextPage() override;
    void Zoom() override;
    bool PrintA(int vintStartPage, int vintEndPage) override;
    bool PrintB() override;
    int CurrentPage() const override { return currentPage_; }
    int TotalPage() const override { return totalPage_; }

    // An empty design when none was given.
    CAccountDesign& AccountDesign();
    void setAccountDesign(std::shared_ptr<CAccountDesign> design) { design_ = std::move(design); }

    int AccountFormat = 0; // 1, 10, 12, 20, 21, 22, 23, 30 or 50
    QString SubjectCode;
    QString SubjectName;
    QString PeriodYear;
    QString PeriodMonth;
    int DebitMultiColumns = 0;
    int CreditMultiColumns = 0;
    int GeneralBalanceFormat = 0; // kept; the stationery layout is the same for every value
    QString Measure;
    QString OriginalCurrency;
    QString StandardCurrency;
    // The stationery carries none of these: a value set is dropped, and pages always count from 1.
    QString AccountBookName() const { return {}; }
    void setAccountBookName(const QString&) {}
    QString VoucherKey() const { return {}; }
    void setVoucherKey(const QString&) {}
    QString VoucherVolume() const { return {}; }
    void setVoucherVolume(const QString&) {}
    QString VoucherDate() const { return {}; }
    void setVoucherDate(const QString&) {}
    QString VouCherNumber() const { return {}; }
    void setVouCherNumber(const QString&) {}
    int AgeColumns() const { return 0; }
    void setAgeColumns(int) {}
    int StartPageNumber() const { return 0; }
    void setStartPageNumber(int) {}

    // ---- What the loader and the layout made, for tests
    struct Column {
        QString heading;
        int align = 37;
    };
    const std::vector<Column>& Columns() const { return columns_; }
    const std::vector<QStringList>& Grid() const { return grid_; }
    QString MainTitle() const { return title_; }
    QStringList PageLabels() const;
    // Data page and column group of page p (1-based).
    std::pair<int, int> PageMap(int page) const { return pageMap_.at(static_cast<size_t>(page - 1)); }
    // Last column of each group; entry 0 is the end of the fixed part.
    const std::vector<int>& GroupEnds() const { return groupEnds_; }

private:
    using Rect = mdlPPPublic::Rect;
    // A heading and its column's body cells as drawn on one page.
    struct Placed {
        int column = 0;
        Rect head;
    };
    struct GroupBox {
        QString text;
        Rect box;
    };
    struct Header {
        Rect title, year, yearCaption, month, monthCaption, pageCaption, pageNumber, code, name, outer, inner;
        int line1 = 0, line2 = 0;
    };

    void setFormat(int subColumns, const Texts& subHeadings);
    void fillRows(const std::vector<std::pair<const Texts*, char>>& sources);
    void fillSubColumns(const Table& values, int firstColumn, int count);
    void fillLedgerColumns(const Texts& Month, const Texts& Day, const Texts& Word, const Texts& Number,
                           const Texts& Abstract, const Texts& Debit, const Texts& Credit, const Texts& Direction,
                           const Texts& Balance, const QString& separator);
    void readSetup(double s);
    void readWidths();
    void buildTitle();
    void buildPages();
    void layout(double s);
    Header headerGeometry();
    std::vector<Placed> placeColumns(const Rect& inner, int group, Rect& dateBox, std::vector<GroupBox>& groups) const;
    void drawPage(int page);
    void drawTable(const Header& header, int dataPage, int group);
    void drawCells(const Placed& placed, int dataPage, int align, int bandTop);
    void fitText(const QString& text, const Rect& box, int align);
    bool isMultiColumn() const { return AccountFormat >= 20 && AccountFormat <= 22; }
    int rowTop(int row); // offset of body row (1-based) below the heading band

    std::shared_ptr<CAccountDesign> design_;
    std::vector<Column> columns_;
    int fixedEnd_ = 0;
    std::vector<QStringList> grid_;
    std::vector<float> widths_; // mm per column, 1-based (entry 0 unused)
    QString title_;
    std::vector<int> groupEnds_;
    std::vector<int> dataPageStart_;
    std::vector<std::pair<int, int>> pageMap_;
    int currentPage_ = 0;
    int totalPage_ = 0;

    // The setup and the design as read at the last layout.
    double k_ = 56.7;
    printing::StdFont mainFont_, auxFont_, textFont_;
    int mainColour_ = 0, auxColour_ = 0, textColour_ = 0;
    int paperW_ = 0, paperH_ = 0;
    int lineWidth_ = 0;
    bool printTable_ = false;
    int H_ = 0, h_ = 0, w_ = 0, rows_ = 0;
};
