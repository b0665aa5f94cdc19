// The pay-slip preview "工资条打印(预览)": the slips of [L Temp] laid out page by page as the printer's
// paper takes them, at full size or reduced.
#pragma once

#include "payroll/store/PayrollReports.h"

#include <QDialog>
#include <QSizeF>
#include <QVariant>
#include <vector>

namespace printing {
class Surface;
}
class QLabel;
class QPushButton;
class QScrollArea;

// What a page of slips shows: read once from [L Temp], drawn from memory.
struct SlipData {
    QStringList names;
    std::vector<bool> numbers; // a currency field; other non-text fields stay empty
    std::vector<bool> texts;
    std::vector<std::vector<QVariant>> rows;
};

class PAY_bb_Bar_Preview : public QDialog {
    Q_OBJECT
public:
    explicit PAY_bb_Bar_Preview(QWidget* owner = nullptr);

    // The current printer's paper in millimetres, as the slips are laid out on it.
    static QSizeF PrintableSize();
    static SlipData LoadSlipData();
    void ComputeSlipLayout();
    // Draws the page (from 1) with every distance divided by the reduction; a shortened text is red
    // on screen, black on paper.
    static void DrawSlipPage(printing::Surface& out, const SlipData& data, const PayrollReports::SlipLayout& layout,
                             int page, double reduction);

    int Page() const { return page_; }
    int Pages() const { return layout_.pages; }
    bool Reduced() const { return reduced_; }
    void GoToPage(int page);
    void ToggleZoom();

private:
    void redraw();

    SlipData data_;
    PayrollReports::SlipLayout layout_;
    double paperWidth_ = 210;
    double paperHeight_ = 297;
    int page_ = 1;
    bool reduced_ = true;
    QLabel* picPreview_ = nullptr;
    QScrollArea* area_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
};
