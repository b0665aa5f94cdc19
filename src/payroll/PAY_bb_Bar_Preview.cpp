// The pay-slip preview.
#include "payroll/PAY_bb_Bar_Preview.h"

#include "core/CMouse.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "payroll/PAY_bb_Bar_Print.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Printers.h"
#include "platform/print/Surface.h"
#include "platform/vb/vb.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Draws the pay slips held in memory onto a surface, so that one page routine serves both the
// screen image and the printer. The constructor loads the slips, then computes the layout from the
// printer's paper, then shows page 1; the order matters, because the layout needs the field and
// row counts and the page bounds need the layout. Turning a page or zooming only redraws.
// LoadSlipData, PrintableSize and DrawSlipPage are static, and the print dialog calls them with
// data and a layout of its own.
constexpr double kReduction = 2.5;
// Millimetres at full size: column c starts at 15 + 25 * c, so the third column starts at 65.
constexpr double kMargin = 15, kCellWidth = 25, kCellHeight = 5;

} // namespace

PAY_bb_Bar_Preview::PAY_bb_Bar_Preview(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("PAY_bb_Bar_Preview"));
    CMouse hourglass;
    hourglass.SetPointer(vbHourglass);
    previous_ = new QPushButton(QStringLiteral("前一页(&F)"), this);
    next_ = new QPushButton(QStringLiteral("后一页(&N)"), this);
    auto* zoom = new QPushButton(QStringLiteral("放大/缩小(&C)"), this);
    auto* print = new QPushButton(QStringLiteral("打印(&P)"), this);
    auto* close = new QPushButton(QStringLiteral("关闭(&E)"), this);
    auto* bar = new QHBoxLayout;
    for (QPushButton* b : {previous_, next_, zoom, print, close}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then
        // press one.
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    bar->addStretch();
    picPreview_ = new QLabel(this);
    picPreview_->setObjectName(QStringLiteral("picPreview"));
    area_ = new QScrollArea(this);
    // The scroll area does not resize its widget by default, so redraw() has to size the label
    // itself.
    area_->setWidget(picPreview_);
    area_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(area_, 1);
    resize(820, 640);
    connect(previous_, &QPushButton::clicked, this, [this] { GoToPage(page_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { GoToPage(page_ + 1); });
    connect(zoom, &QPushButton::clicked, this, &PAY_bb_Bar_Preview::ToggleZoom);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(print, &QPushButton::clicked, this, [this] {
        PAY_bb_Bar_Print dialog(this);
        dialogs::ShowModal(dialog);
    });
    mdlGlobal::FixSystemFonts(this);
    // A failed load is reported and leaves data_ empty; the window still opens, with a layout
    // computed for no fields and no rows.
    try {
        data_ = LoadSlipData();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    ComputeSlipLayout();
    GoToPage(1);
}

// names, numbers, texts and each row share one index, the field's position in the recordset;
// DrawSlipPage relies on this.
SlipData PAY_bb_Bar_Preview::LoadSlipData()
{
    SlipData data;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [L Temp]"));
    for (int i = 0; i < rs->fieldCount(); ++i) {
        data.names << rs->fieldName(i);
        const int type = mdlDAO::GetField(QStringLiteral("L Temp"), rs->fieldName(i)).type;
        data.numbers.push_back(type == jet::dbCurrency);
        data.texts.push_back(type == jet::dbText || type == jet::dbMemo);
    }
    for (; !rs->eof(); rs->moveNext()) {
        std::vector<QVariant> row;
        for (int i = 0; i < rs->fieldCount(); ++i)
            row.push_back(rs->field(i));
        data.rows.push_back(std::move(row));
    }
    return data;
}

// The settings hold the paper upright, so landscape swaps the sides: 210 x 297 becomes 297 x 210.
QSizeF PAY_bb_Bar_Preview::PrintableSize()
{
    const printing::PrinterSettings& printer = printing::currentPrinter();
    const bool landscape = printer.orientation == 2;
    return {(landscape ? printer.heightTwips : printer.widthTwips) / printing::TwipsPerMm,
            (landscape ? printer.widthTwips : printer.heightTwips) / printing::TwipsPerMm};
}

// Must run after data_ is filled and before GoToPage. The paper size is kept because redraw()
// sizes the image from it.
void PAY_bb_Bar_Preview::ComputeSlipLayout()
{
    const QSizeF paper = PrintableSize();
    paperWidth_ = paper.width();
    paperHeight_ = paper.height();
    layout_ = PayrollReports::ComputeSlipLayout(paperWidth_, paperHeight_, int(data_.names.size()), int(data_.rows.size()));
}

// Works in full-size millimetres throughout and reduces only in tw. A slip is a stack of bands,
// each a row of field names above a row of values.
void PAY_bb_Bar_Preview::DrawSlipPage(printing::Surface& out, const SlipData& data,
                                      const PayrollReports::SlipLayout& layout, int page, double reduction)
{
    if (layout.slipsPerPage <= 0)
        return;
    // The one place where distances shrink: a 25 mm cell at reduction 2.5 comes out 10 mm wide.
    const auto tw = [reduction](double mm) { return printing::mmToTwips(mm / reduction); };
    const auto rectangle = [&](double left, double top) {
        const int l = tw(left), t = tw(top), r = tw(left + kCellWidth), b = tw(top + kCellHeight);
        out.line(l, t, r, t);
        out.line(r, t, r, b);
        out.line(r, b, l, b);
        out.line(l, b, l, t);
    };
    // Measures the text with the surface's current font, so the font must be set before the first
    // call.
    const auto centred = [&](double left, double top, const QString& text) {
        out.currentX = tw(left + kCellWidth / 2) - out.textWidth(text) / 2;
        out.currentY = tw(top + kCellHeight / 2) - out.textHeight(text) / 2;
        out.print(text);
    };
    // The font shrinks with the cells: 10 points at reduction 2.5 become 4.
    out.font = printing::StdFont{QStringLiteral("宋体"), 10 / reduction};
    const int fields = int(data.names.size());
    // With 6 slips per page and 15 rows, page 3 runs from 12 up to but not including min(15, 18),
    // so it draws 3 slips.
    const int first = (page - 1) * layout.slipsPerPage;
    const int last = qMin(int(data.rows.size()), first + layout.slipsPerPage);
    double y = kMargin;
    const double x = kMargin;
    for (int slip = first; slip < last; ++slip) {
        for (int r = 0; r < layout.rowsPerSlip; ++r) {
            // The second test ends the last band at the last field: with 20 fields and 7 cells per
            // row, band 2 draws fields 14 to 19.
            for (int c = 0; c < layout.cellsPerRow && c + layout.cellsPerRow * r < fields; ++c) {
                const int e = c + layout.cellsPerRow * r;
                const double left = x + kCellWidth * c;
                rectangle(left, y);
                rectangle(left, y + kCellHeight);
                centred(left, y, data.names[e]);
                const QVariant v = data.rows[size_t(slip)][size_t(e)];
                QString text;
                if (v.isValid() && !v.isNull()) {
                    if (data.texts[size_t(e)]) {
                        text = PayrollReports::FitSlipText(v.toString());
                        // The colour is set after the name cell is drawn and put back to black
                        // after the value, so only the shortened value shows red.
                        if (!out.isPrinter() && text != v.toString())
                            out.foreColor = Qt::red;
                    } else if (data.numbers[size_t(e)]) {
                        const vb::Cents cents = vb::Cents::fromDouble(v.toDouble());
                        // A zero amount is left blank, as are nulls and fields that are neither
                        // text nor currency.
                        text = cents.isZero() ? QString() : cents.toGrouped();
                    }
                }
                centred(left, y + kCellHeight, text);
                out.foreColor = Qt::black;
            }
            y += 2 * kCellHeight;
        }
        // The dotted line lies in the middle of the 4 mm gap and only between two slips of the
        // same page. Unless dotted is reset, the next slip's cells would be dotted too.
        if (slip + 1 < last) {
            out.dotted = true;
            out.line(tw(x), tw(y + 2), tw(x + kCellWidth * layout.cellsPerRow), tw(y + 2));
            out.dotted = false;
        }
        y += 4;
    }
}

// Any number is accepted and brought into range, so the buttons can pass page_ - 1 or page_ + 1
// unchecked. With no pages page_ is still 1, and both buttons are off.
void PAY_bb_Bar_Preview::GoToPage(int page)
{
    page_ = qBound(1, page, qMax(1, layout_.pages));
    previous_->setEnabled(page_ > 1);
    next_->setEnabled(page_ < layout_.pages);
    setWindowTitle(QStringLiteral("工资条打印(预览)") + QString(70, u' ')
                   + QStringLiteral("第%1页(共%2页)").arg(page_).arg(layout_.pages));
    redraw();
}

void PAY_bb_Bar_Preview::ToggleZoom()
{
    reduced_ = !reduced_;
    redraw();
}

void PAY_bb_Bar_Preview::redraw()
{
    const double reduction = reduced_ ? kReduction : 1.0;
    printing::ImageSurface surface;
    surface.clear(printing::mmToTwips(paperWidth_ / reduction), printing::mmToTwips(paperHeight_ / reduction));
    DrawSlipPage(surface, data_, layout_, page_, reduction);
    picPreview_->setPixmap(QPixmap::fromImage(surface.image()));
    picPreview_->resize(surface.image().size());
}
