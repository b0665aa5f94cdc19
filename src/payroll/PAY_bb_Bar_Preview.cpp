// The pay-slip preview.
#include "payroll/PAY_bb_Bar_Preview.h"

#include "core/CMouse.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/print/Printers.h"
#include "platform/vb/vb.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr double kTwipsPerMm = 1440.0 / 25.4;
constexpr double kPixelsPerMm = 96.0 / 25.4;
constexpr double kReduction = 2.5;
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
    auto* close = new QPushButton(QStringLiteral("关闭(&E)"), this);
    auto* bar = new QHBoxLayout;
    for (QPushButton* b : {previous_, next_, zoom, close}) {
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    bar->addStretch();
    picPreview_ = new QLabel(this);
    picPreview_->setObjectName(QStringLiteral("picPreview"));
    area_ = new QScrollArea(this);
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
    mdlGlobal::FixSystemFonts(this);
    try {
        data_ = LoadSlipData();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    ComputeSlipLayout();
    GoToPage(1);
}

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

QSizeF PAY_bb_Bar_Preview::PrintableSize()
{
    const printing::PrinterSettings& printer = printing::currentPrinter();
    const bool landscape = printer.orientation == 2;
    return {(landscape ? printer.heightTwips : printer.widthTwips) / kTwipsPerMm,
            (landscape ? printer.widthTwips : printer.heightTwips) / kTwipsPerMm};
}

void PAY_bb_Bar_Preview::ComputeSlipLayout()
{
    const QSizeF paper = PrintableSize();
    paperWidth_ = paper.width();
    paperHeight_ = paper.height();
    layout_ = PayrollReports::ComputeSlipLayout(paperWidth_, paperHeight_, int(data_.names.size()), int(data_.rows.size()));
}

void PAY_bb_Bar_Preview::DrawSlipPage(QPainter& painter, const SlipData& data, const PayrollReports::SlipLayout& layout,
                                      int page, bool onScreen)
{
    if (layout.slipsPerPage <= 0)
        return;
    QFont font(QStringLiteral("Noto Serif CJK SC"));
    font.setPointSizeF(2.8); // 10 points in millimetre units
    painter.setFont(font);
    const int fields = int(data.names.size());
    const int first = (page - 1) * layout.slipsPerPage;
    const int last = qMin(int(data.rows.size()), first + layout.slipsPerPage);
    double y = kMargin;
    const double x = kMargin;
    for (int slip = first; slip < last; ++slip) {
        for (int r = 0; r < layout.rowsPerSlip; ++r) {
            for (int c = 0; c < layout.cellsPerRow; ++c) {
                const int e = c + layout.cellsPerRow * r;
                if (e >= fields)
                    break;
                const QRectF heading(x + kCellWidth * c, y, kCellWidth, kCellHeight);
                const QRectF value = heading.translated(0, kCellHeight);
                painter.setPen(QPen(Qt::black, 0));
                painter.drawRect(heading);
                painter.drawRect(value);
                painter.drawText(heading, Qt::AlignCenter, data.names[e]);
                const QVariant v = data.rows[size_t(slip)][size_t(e)];
                QString text;
                if (v.isValid() && !v.isNull()) {
                    if (data.texts[size_t(e)]) {
                        text = PayrollReports::FitSlipText(v.toString());
                        if (onScreen && text != v.toString())
                            painter.setPen(QPen(Qt::red, 0));
                    } else if (data.numbers[size_t(e)]) {
                        const vb::Cents cents = vb::Cents::fromDouble(v.toDouble());
                        text = cents.isZero() ? QString() : cents.toGrouped();
                    }
                }
                painter.drawText(value, Qt::AlignCenter, text);
            }
            y += 2 * kCellHeight;
        }
        if (slip + 1 < last) {
            painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
            painter.drawLine(QPointF(x, y + 2), QPointF(x + kCellWidth * layout.cellsPerRow, y + 2));
            painter.setPen(QPen(Qt::black, 0));
        }
        y += 4;
    }
}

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
    const double scale = kPixelsPerMm / (reduced_ ? kReduction : 1.0);
    QPixmap picture(qRound(paperWidth_ * scale), qRound(paperHeight_ * scale));
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    DrawSlipPage(painter, data_, layout_, page_, true);
    painter.end();
    picPreview_->setPixmap(picture);
    picPreview_->resize(picture.size());
}
