// "账龄分析": the voucher lines of the selected months of one current account at a time, each amount
// dated on or before the cut-off placed in the age band of its age in days, with a subtotal per month.
#pragma once

#include "currentaccounts/CurrentAccountPage.h"

#include <optional>
#include <vector>

namespace ui { class KV_Time; }

class CA_AcctAge_Analyse : public CurrentAccountPage {
    Q_OBJECT
public:
    struct Band {
        QString caption;
        std::optional<qint64> limit; // none for the open band at the end
    };
    // One line of the page; amounts in cents as text, one per band ("" where nothing was placed).
    struct Line {
        QString mark, date, word, number, summary, debit, credit, direction, balance;
        QStringList bands;
    };

    explicit CA_AcctAge_Analyse(QWidget* parent = nullptr);
    ~CA_AcctAge_Analyse() override;
    static CA_AcctAge_Analyse* Loaded();

    void FormLoad() override;
    void FormUnLoad() override;
    void PassData() override;
    void iniColsName();
    void InheritLastMonthData();
    void PassCurrentlyMonthData();
    void DisplayText();
    void WhenPressCredenceKey();
    void ExportCurrentAccount();
    // "刷新": the date box's date becomes the cut-off.
    void Refresh();
    void ToolbarClick(int index);
    void setCutOff(const QDate& date);

    const std::vector<Line>& Lines() const { return lines_; }
    const std::vector<Band>& Bands() const { return bands_; }
    QDate CutOff() const { return cutOff_; }

    ui::KV_Time* EndTime = nullptr;

protected:
    std::unique_ptr<CAPrintDEF> makePrinter(const std::shared_ptr<CPageSetup>& setup) const override;
    bool onlyEmptyOpeningRow() const override;

private:
    void IniBwbDm();
    // The band an age falls in.
    int bandOf(qint64 age) const;

    std::vector<Band> bands_;
    std::vector<Line> lines_;
    QDate cutOff_;
};
