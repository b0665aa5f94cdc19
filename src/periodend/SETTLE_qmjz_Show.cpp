/*
 * Reads the closing records once and paints them as a fixed grid of 13 rows by 3 columns, one cell
 * of which can be highlighted. All geometry is kept in twips by ClosingRecordsTable; the picture
 * converts it to pixels when it paints, and converts mouse positions back to twips. A press stores
 * the point, the release looks up its cell, sets it as selected and asks for a repaint. The
 * picture holds a reference to the dialog's table, so a repaint shows the current selection.
 */
#include "periodend/SETTLE_qmjz_Show.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/vb/vb.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr double kTwipsPerPixel = 15.0;
constexpr int kRowHeight = 273;
// Four edges bound three columns: column 2 runs from 1300 to 4180.
const int kColumnEdges[] = {200, 1300, 4180, 5430};
const QColor kGreen(0, 200, 0);
const QColor kBlue(0, 0, 200);

// Cuts the fraction off: 1300 twips are 86.67 pixels and become 86.
int px(int twips) { return int(twips / kTwipsPerPixel); }
QRect toPixels(const QRect& twips) { return QRect(px(twips.left()), px(twips.top()), px(twips.width()), px(twips.height())); }

class RecordsPicture : public QWidget {
public:
    RecordsPicture(SETTLE_qmjz_Show* owner, const ClosingRecordsTable& table) : QWidget(owner), owner_(owner), table_(table)
    {
        setObjectName(QStringLiteral("Picture1"));
        setFixedSize(px(5640), px(4420));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::black);
        p.drawText(QPoint(px(2315), px(200) + fontMetrics().ascent()), QStringLiteral("显示结账信息"));
        p.setPen(QPen(kGreen, 2));
        p.drawLine(px(2055), px(460), px(3630), px(460));
        p.drawLine(px(2015), px(520), px(3680), px(520));
        p.setPen(QPen(kGreen, 1));
        p.drawRect(QRect(QPoint(px(135), px(585)), QPoint(px(5495), px(4290))));
        p.drawRect(QRect(QPoint(px(200), px(665)), QPoint(px(5430), px(4214))));
        for (int row = 1; row <= ClosingRecordsTable::kRows; ++row)
            for (int column = 1; column <= 3; ++column) {
                // While nothing is selected the optional is empty and equals no cell.
                const bool chosen = table_.selected == QPoint(column, row);
                const QRect cell = toPixels(ClosingRecordsTable::cellRect(column, row));
                p.fillRect(cell, chosen ? kBlue : QColor(Qt::white));
                p.setPen(kGreen);
                p.drawRect(cell);
                p.setPen(chosen ? Qt::white : Qt::black);
                // The text starts where the table puts it and is centred in the row's height, so that
                // the screen font fits the row.
                QRect text = cell;
                text.setLeft(px(ClosingRecordsTable::textX(column, row, chosen)));
                p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, table_.cellText(column, row));
            }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // Pixel (100, 70) becomes (1500, 1050) in twips, which cellAt finds in column 2, row 2.
        owner_->Picture1_MouseDown(event->position().toPoint() * kTwipsPerPixel);
    }
    // Only the pressed point counts; where the button is released plays no part.
    void mouseReleaseEvent(QMouseEvent*) override { owner_->Picture1_Click(); }

private:
    SETTLE_qmjz_Show* owner_;
    const ClosingRecordsTable& table_;
};

} // namespace

void ClosingRecordsTable::Load()
{
    records.clear();
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("select jzyf,jztime,jzman from jzmessage1"));
    // Only stored values are trimmed, so the blank given for a null survives: month 3 reads "3月份",
    // a null month " 月份".
    auto textOr = [](const QVariant& v, const QString& ifNull) {
        return vb::IsNull(v) ? ifNull : vb::Trim(vb::CStr(v));
    };
    for (; !rs->eof(); rs->moveNext())
        records.push_back({textOr(rs->field(0), QStringLiteral(" ")) + QStringLiteral("月份"),
                           textOr(rs->field(1), QString()), textOr(rs->field(2), QStringLiteral(" "))});
}

// Columns and rows count from 1. Row 1 spans 665 to 938 and row 13 ends at 665 + 273 × 13 = 4214,
// the bottom of the inner frame drawn in paintEvent; a change to the row height or count must keep
// these in step.
QRect ClosingRecordsTable::cellRect(int column, int row)
{
    return QRect(QPoint(kColumnEdges[column - 1], 665 + kRowHeight * (row - 1)),
                 QPoint(kColumnEdges[column], 665 + kRowHeight * row));
}

std::optional<QPoint> ClosingRecordsTable::cellAt(const QPoint& twips)
{
    // Neighbouring cells share an edge and the first match wins, so y = 938 belongs to row 1, not
    // row 2.
    for (int row = 1; row <= kRows; ++row)
        for (int column = 1; column <= 3; ++column)
            if (cellRect(column, row).contains(twips))
                return QPoint(column, row);
    return std::nullopt;
}

QString ClosingRecordsTable::cellText(int column, int row) const
{
    static const QString headers[] = {QStringLiteral("月 份"), QStringLiteral("结 账 时 间"), QStringLiteral("结账人")};
    if (row == 1)
        return headers[column - 1];
    // Row 2 shows record 0. The header has returned already, so the subtraction cannot go below
    // zero; rows past the last record stay blank, and records after the twelfth are not drawn.
    const size_t index = size_t(row - 2);
    return index < records.size() ? records[index][size_t(column - 1)] : QString();
}

int ClosingRecordsTable::textX(int column, int row, bool reprinted)
{
    if (row == 1) {
        static const int header[] = {435, 2130, 4520};
        // The highlighted third heading starts 25 twips further left than the plain one.
        return column == 3 && reprinted ? 4495 : header[column - 1];
    }
    static const int body[] = {435, 1780, 4320};
    return body[column - 1];
}

SETTLE_qmjz_Show::SETTLE_qmjz_Show(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SETTLE_qmjz_Show"));
    setWindowTitle(QStringLiteral("结账信息"));
    table_.Load();
    auto* layout = new QVBoxLayout(this);
    picture_ = new RecordsPicture(this, table_);
    layout->addWidget(picture_);
    auto* back = new QPushButton(QStringLiteral("返回"), this);
    back->setObjectName(QStringLiteral("Command1"));
    layout->addWidget(back, 0, Qt::AlignRight);
    connect(back, &QPushButton::clicked, this, &QDialog::accept);
    mdlGlobal::FixSystemFonts(this);
}

void SETTLE_qmjz_Show::Picture1_Click()
{
    // The initial point (-1, -1) lies in no cell. A press outside the grid likewise selects
    // nothing and keeps the earlier highlight.
    const std::optional<QPoint> cell = ClosingRecordsTable::cellAt(lastDown_);
    if (!cell)
        return;
    table_.selected = cell;
    picture_->update();
}
