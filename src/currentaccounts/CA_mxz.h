// "往来明细账": the voucher lines of the receivable and payable accounts of one current-account kind,
// account by account, each with its write-off state, written-off and remaining amounts, a running
// balance and a total per month. From a line the user opens its voucher, the write-off window and the
// write-off history; the page previews, prints and exports.
#pragma once

#include "currentaccounts/CurrentAccountPage.h"

#include <vector>

class CA_mxz : public CurrentAccountPage {
    Q_OBJECT
public:
    // One row of the page; amounts are cents as text.
    struct Row {
        QString mark, date, word, number, summary, debit, credit, line, direction, balance;
        QString writtenDebit, writtenCredit, remainingDebit, remainingCredit;
    };

    explicit CA_mxz(QWidget* parent = nullptr);
    ~CA_mxz() override;
    // The open ledger, or null.
    static CA_mxz* Loaded();

    // Set by the write-off and history windows when they changed write-offs.
    static bool IsnoRefresh;

    void FormLoad() override;
    void FormUnLoad() override;
    void PassData() override;
    void IniFacctidArray();
    void ConnetLastKmname();
    void InheritLastMonthData();
    void PassCurrentlyMonthData();
    void DisplayText();

    void WhenPressCheckKey();
    void WhenPressHistoryKey();
    void WhenPressCredenceKey();
    void WhenPressFiltRateKey();
    void WhenPressQuitKey();
    void WhenPressMoveFirstKey() { MoveFirst(); }
    void WhenPressMovePreviewKey() { MovePrevious(); }
    void WhenPressMoveNextKey() { MoveNext(); }
    void WhenPressMoveLastKey() { MoveLast(); }
    void ExportCurrentAccount();
    // Fills [KV Temp] with the page and returns the export field list.
    QString New_lsb();
    void ToolbarClick(int index);

    const std::vector<Row>& Rows() const { return rows_; }

protected:
    std::unique_ptr<CAPrintDEF> makePrinter(const std::shared_ptr<CPageSetup>& setup) const override;
    bool onlyEmptyOpeningRow() const override;

private:
    void addRow(const Row& row) { rows_.push_back(row); }
    qint64 previousBalance() const;
    // The page row the user acts on as a row of the table, or null for none the actions accept.
    Row* actionRow();
    void reloadAfterChild();
    CurrentAccountBook::WriteOffLine writeOffLine(const Row& row) const;

    std::vector<Row> rows_;
};
