// The inventory report window (FrmReport, "进销存 - 报表管理"): one grid that a report's builder fills,
// with what every report shares: the dispatch from a title to its builder, printing and export
// through the grid report framework, re-query, custom columns, opening the document behind a row and
// the item-by-item paging of the stock detail ledger.
//
// The builder contract. A report registers a builder under its title (RegisterBuilder). The window
// calls it (as the window loads, and after each confirmed re-query) with the grid reset to one header row and one empty data row, paging off, the title shown
// and the hourglass on. The builder reads only the request and the book; it calls SheZhiFgrid for its
// columns, writes each data row into the last grid row and then adds an empty one (so the grid always
// ends with an empty row, which becomes the total row), formats figures through strSQLA1/strSQLA2 and
// amounts as "##,##0.00" (a zero amount an empty cell), and keeps the document type and id of detail
// rows in the width-0 columns that DrillColumns names. A builder may throw: the window then shows the
// shared error box and leaves the grid empty below its header.
#pragma once

#include "inventory/reports/JxcReportRequest.h"
#include "platform/vb/vb.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QStatusBar;
class QToolBar;
class FrmKuCunChaXun;
namespace reports {
class GridLink;
}
namespace ui {
class FlexGrid;
}

class FrmReport : public QDialog {
    Q_OBJECT
public:
    using Builder = std::function<void(FrmReport&)>;
    // The builder of a report title; a later registration replaces an earlier one, an empty builder
    // removes the title's.
    static void RegisterBuilder(const QString& title, Builder builder);
    static bool HasBuilder(const QString& title);
    static Builder BuilderOf(const QString& title);
    // Where a detail report keeps the type code and id of each row's document: columns counted from
    // 0; a type column of -1 means every row is a material requisition (J21).
    struct DrillColumns {
        int type = -1;
        int id = -1;
    };
    static std::optional<DrillColumns> DrillColumnsOf(const QString& title);

    explicit FrmReport(QWidget* owner = nullptr);
    ~FrmReport() override;

    // The request to build and the query dialog it came from, kept for re-query.
    void setRequest(const JxcReportRequest& request);
    void setRequest(const JxcReportRequest& request, std::unique_ptr<FrmKuCunChaXun> query);
    const JxcReportRequest& request() const { return request_; }

    // Builds the titled report into the grid (the window does it when it is shown).
    void InPutDataFgrid(const QString& reportName);
    // Re-query through the query dialog: a confirmed one rebuilds, a cancelled one keeps the grid.
    void FindC();
    void PrintBb();
    void ExportData();
    void DingYi(); // custom columns
    void OpenRowDocument(int row);
    // Item paging: 0 first, 1 previous, 2 next, 3 last.
    void PageItems(int direction);

    // ---- for the builders
    void SheZhiFgrid(const QStringList& titles, int columns, bool doubleRows = false, const QStringList& lowerTitles = {});
    void ClearSum(bool grand);
    // The number text formatted with the setting's decimals ("0" to "9") and thousands separators; any
    // other setting gives "".
    static QString strSQLA1(const QString& digits, const QString& number);
    static QString strSQLA1(const QString& digits, const vb::Scaled& number);
    // The exact way of strSQLA1 for a computed figure: the decimals of a plain setting of 0–9, and the
    // figure rounded to them, at any size, when it does not round to nothing; nullopt where the text's
    // way applies.
    static std::optional<int> ExactDecimals(const QString& digits);
    static std::optional<vb::Scaled> ExactlyRounded(const vb::Scaled& number, int decimals);
    // With the unit-price decimals and no thousands separator.
    QString strSQLA2(const QString& number) const;
    static QString SheZhiChdjlx1(const QString& djlx);
    // The opening stock of the item before the first report month; leaves it in openingQuantity and
    // openingAmount and says whether either is not zero.
    bool IsHaveQiChuShuJu(const QString& item);
    // The same for every item at once (one read of the layers), by item code in upper case, for the
    // reports that list many items; itemCondition is a condition on [chdm] ending in " AND ", or empty.
    struct OpeningStock {
        vb::Scaled quantity;
        vb::Cents amount;
    };
    QHash<QString, OpeningStock> OpeningStocks(const QString& itemCondition = {}) const;
    // IsHaveQiChuShuJu for an item of what OpeningStocks read.
    bool TakeOpening(const QHash<QString, OpeningStock>& stocks, const QString& item);

    struct PagedItem {
        QString code, name, model, unit, method, openingQuantity, openingAmount;
    };
    // The stock detail ledger with paging: the items, and how one item is listed below its heading.
    void setPagedItems(std::vector<PagedItem> items, std::function<void(FrmReport&, const PagedItem&)> lister);
    int currentItem() const { return currentItem_; }
    // The columns a builder writes its figures in, which widen to their widest figure: a builder that
    // knows them spares the window a look through every row for them.
    void setFigureColumns(std::vector<int> columns) { figureColumns_ = std::move(columns); }
    int itemCount() const { return int(items_.size()); }

    ui::FlexGrid* FGrid = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Picture3 = nullptr; // the sample picture of the annual sales report
    QToolBar* Toolbar1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    QString strYear, strUeA, strUeB, strChdmA, strChdmB, StrCkdm1, strScdd;
    bool IsFenYe = false;
    QString strSLXSWS, strDJXSWS;
    QString groupSums[4];
    QString grandSums[4];
    QString openingQuantity, openingAmount;

    QAction* toolButton(const QString& key) const;

protected:
    void done(int result) override;

private:
    void build();
    void buildToolbar();
    void buildMenus(QWidget* bar);
    void buildStatusPanels();
    void enablePaging(bool on);
    void showCurrentItem();
    QString title() const;
    QStringList openingPeriods() const;

    JxcReportRequest request_;
    std::unique_ptr<FrmKuCunChaXun> query_;
    std::unique_ptr<reports::GridLink> link_;
    std::vector<PagedItem> items_;
    std::function<void(FrmReport&, const PagedItem&)> lister_;
    int currentItem_ = 0;
    std::optional<std::vector<int>> figureColumns_;
};

// The custom columns dialog (Frmjxcshezhilie, "自定义列 "): which of the report's titled columns show.
class QListWidget;
class QPushButton;
class CErrorLabel;

class Frmjxcshezhilie : public QDialog {
    Q_OBJECT
public:
    Frmjxcshezhilie(ui::FlexGrid& grid, const QString& reportTitle, QWidget* owner = nullptr);
    ~Frmjxcshezhilie() override;

    void SelectAll();
    void ClearAll();
    void Confirm();

    QListWidget* List1 = nullptr;
    QLabel* lblInfoError = nullptr;

private:
    ui::FlexGrid& grid_;
    int listed_ = 0;
    std::unique_ptr<CErrorLabel> error_;
};

namespace JxcReports {

// The report openers: the query dialog of the kind, then, when it is confirmed, the report window.
// gstrJxcReportKind holds the kind meanwhile, so that documents opened from a report stay read-only.
void OpenReports(const QString& kind, QWidget* owner);

} // namespace JxcReports
