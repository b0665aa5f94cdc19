// The frame of the general ledgers with quantity or foreign-currency columns (外币金额总分类账,
// 数量金额总分类账, 数量外币金额总分类账): the general ledger's design with the kind's columns, always
// printed in the program-drawn layout, with the currency names and the unit in the page's header.
#pragma once

#include "books/frame/LedgerWindow.h"
#include "ledger/ledgerpage/BookDialogs.h"
#include "books/store/VariantGeneralLedgerData.h"

#include <memory>

namespace books {

class VariantGeneralLedger : public LedgerWindow, public VariantLedgerSelection {
    Q_OBJECT
    Q_PROPERTY(int StartKjqj MEMBER StartKjqj)
    Q_PROPERTY(int EndKjqj MEMBER EndKjqj)
    Q_PROPERTY(QString StartFacctid MEMBER StartFacctid)
    Q_PROPERTY(QString EndFacctid MEMBER EndFacctid)
    Q_PROPERTY(QString Kmjb MEMBER Kmjb)
    Q_PROPERTY(bool IsIncludeFzhs MEMBER IsIncludeFzhs)
    Q_PROPERTY(QString VBwb MEMBER VBwb)
    Q_PROPERTY(QString VOriginal MEMBER VOriginal)
    Q_PROPERTY(QString MoneyKind MEMBER MoneyKind)
public:
    VariantGeneralLedger(VariantKind kind, const FrameValues& values, QWidget* parent);
    ~VariantGeneralLedger() override;

    VariantKind Kind() const { return kind_; }
    QString Unit() const { return unit_; }

protected:
    void readFixedData() override;
    QStringList buildAccountList() override;
    void readAccountRows() override;
    void callLoader(BookPrinter& printer) override;
    std::vector<ExportColumn> exportColumns() const override;
    void showRelatedAccounts() override;
    void openRelatedAccount(const QString& code) override;
    void setPrinterExtras(BookPrinter& printer) override;
    bool onlyEmptyOpeningRow() const override;
    std::vector<int> figureTextColumns() const override;
    void closeEvent(QCloseEvent* event) override;

    // The selection dialog of button 4, owned by the window and unloaded with it.
    QDialog* selectionDialog_ = nullptr;

private:
    VariantKind kind_;
    std::unique_ptr<VariantGeneralLedgerData> data_;
    QString unit_;
};

} // namespace books
