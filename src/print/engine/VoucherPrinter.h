// What the two voucher printers share: the caller's properties, the record table that ReadData fills
// from the 23 parallel arrays (the vouchers already cut into voucher pages of TextRowAmount records),
// the kinds and their colours, and the preview, paging and printing steps around a sheet's drawing.
#pragma once

#include "print/engine/CVoucherDesign.h"
#include "print/engine/IPrintObject.h"
#include "print/engine/mdlPPPublic.h"

#include <QColor>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

class VoucherPrinter : public IPrintObject {
public:
    void ReadData(const QStringList& VoucherDate, const QStringList& VouCherNumber, const QStringList& Abstract,
                  const std::vector<bool>& AbstractSign, const QStringList& SubjectName,
                  const QStringList& SubjectNameDC, const QStringList& Amount, const QStringList& UnitPrice,
                  const QStringList& CurrencyType, const QStringList& OriginalMoney, const QStringList& ExchangeRate,
                  const QStringList& DebitStandard, const QStringList& CreditStandard, const QStringList& SumStandard,
                  const QStringList& Accessories, const QStringList& AuditingMan, const QStringList& ModifyMan,
                  const QStringList& InputMan, const std::vector<int>& VoucherFormat, const QStringList& PageNumber,
                  const std::vector<long>& RecordNoPerPage, const QStringList& pUserItem,
                  const QStringList& sUserItem);

    bool Preview() override;
    void PreviousPage() override;
    void NextPage() override;
    void Zoom() override;
    bool PrintA(int vintStartPage, int vintEndPage) override;
    bool PrintB() override;
    int CurrentPage() const override { return currentPage_; }
    int TotalPage() const override { return totalPage_; }

    // An empty design when none was given.
    CVoucherDesign& VoucherDesign();
    void setVoucherDesign(std::shared_ptr<CVoucherDesign> design) { design_ = std::move(design); }

    int VoucherAttribute = 1; // 1 记帐, 2 转帐, 3 收款, 4 付款
    QString VoucherFullname;
    QString VoucherAbbreviation;
    QString AccountBookName;
    QString StandardCurrency;
    QString FinanceDirector;

    // Field 1..20 of record 1..n, as stored.
    const QString& field(int record, int number) const;
    int recordCount() const { return static_cast<int>(records_.size()); }
    int voucherPageCount() const { return static_cast<int>(firstRecord_.size()); }
    QString TitleText() const { return title_; }

protected:
    struct Record {
        std::array<QString, 20> fields;
        int format = 0;
        QString pageLabel;
    };

    // Reads the page setup at zoom s into the snapshot below and whatever the layout keeps of it.
    virtual void loadSetup(double s);
    virtual int countSheets() const = 0;
    // Draws one sheet on the output: the preview clears first, the printer does not.
    virtual void drawSheet(int sheet) = 0;

    const Record& record(int i) const { return records_.at(static_cast<size_t>(i - 1)); }
    int firstRecordOf(int voucherPage) const { return firstRecord_.at(static_cast<size_t>(voucherPage - 1)); }
    void setFont(const printing::StdFont& font, const QColor& colour);
    // The kind's colour on a colour printer, else the given colour.
    QColor formColour(const QColor& otherwise) const;
    void fit(const QString& text, const mdlPPPublic::Rect& box, int alignment, bool shrink, bool wrap = false);
    void place(const QString& text, const mdlPPPublic::Rect& box, int alignment);
    void drawBox(const mdlPPPublic::Rect& box, int lineWidth);

    double s_ = 1;
    printing::StdFont mainFont_, auxFont_, textFont_;
    QColor mainColour_, auxColour_, textColour_;
    int paperW_ = 0, paperH_ = 0; // zoomed millimetres
    int textRows_ = 0;
    int tableLineWidth_ = 0;
    bool colourPrinter_ = false;

private:
    void begin(double scale);

    std::shared_ptr<CVoucherDesign> design_;
    std::vector<Record> records_;
    std::vector<int> firstRecord_;
    QString title_;
    int currentPage_ = 0;
    int totalPage_ = 0;
};
