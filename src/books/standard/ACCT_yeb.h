// The trial balance "总账余额表": every account of a range down to a level for one month on one page,
// with the total row "合计".
#pragma once

#include "books/frame/LedgerWindow.h"
#include "books/store/TrialBalanceData.h"

class ACCT_yeb_xz;

// The window is its own selection: the members come from TrialBalanceSelection, and the properties
// make them settable by name. Setting one does not change the page by itself; Redisplay has to
// load the table again.
class ACCT_yeb : public books::LedgerWindow, public books::TrialBalanceSelection {
    Q_OBJECT
    Q_PROPERTY(int PeriodMonthSelected MEMBER PeriodMonthSelected)
    Q_PROPERTY(QString AcctIDBeginSelected MEMBER AcctIDBeginSelected)
    Q_PROPERTY(QString AcctIDEndSelected MEMBER AcctIDEndSelected)
    Q_PROPERTY(int AcctLevelsSelected MEMBER AcctLevelsSelected)
    Q_PROPERTY(bool IsDisplayRestOnly MEMBER IsDisplayRestOnly)
    Q_PROPERTY(bool IsDisplayNcs MEMBER IsDisplayNcs)
    Q_PROPERTY(bool IsDisplaySumHappen MEMBER IsDisplaySumHappen)
    Q_PROPERTY(bool IsDisplayHappenOnly MEMBER IsDisplayHappenOnly)
    Q_PROPERTY(bool IsDisplayBqHappenOnly MEMBER IsDisplayBqHappenOnly)
    Q_PROPERTY(bool IsDisplayFzhs MEMBER IsDisplayFzhs)
public:
    explicit ACCT_yeb(QWidget* parent = nullptr);
    ~ACCT_yeb() override;

    static ACCT_yeb* Loaded();
    void Redisplay();
    ACCT_yeb_xz& SelectionDialog();

    // Replaces the frame's page filling, since this page lists many accounts instead of the lines
    // of one.
    void FillPage() override;
    void ExportCurrentAccount() override;
    // The printed layout of the amount columns.
    int BalanceFormat(bool stationery) const;

protected:
    void readFixedData() override;
    QStringList buildAccountList() override;
    void readAccountRows() override;
    void callLoader(books::BookPrinter& printer) override;
    void setPrinterExtras(books::BookPrinter& printer) override;
    // Empty because ExportCurrentAccount is overridden and builds its columns from the display
    // flags.
    std::vector<books::ExportColumn> exportColumns() const override { return {}; }
    void showSelectionDialog() override;
    // Does nothing, as the page has no single account whose related accounts could be shown.
    void showRelatedAccounts() override {}
    bool onlyEmptyOpeningRow() const override { return false; }

private:
};
