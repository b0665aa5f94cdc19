// The current-balance window.
#include "vouchers/entry/VCH_lr_dqye.h"

#include "platform/ui/FlexGrid.h"
#include "platform/vb/vb.h"
#include "vouchers/store/VoucherSave.h"

#include <QKeyEvent>
#include <QLabel>

namespace {

// Twips of the original layout at 15 twips per pixel.
constexpr int dqyePixels(int twips) { return twips / 15; }

// Position and width come in twips, but the height is a fixed 20 pixels. The parent given to the
// QLabel owns it, so the pointers kept by the window are never deleted by hand.
QLabel* addCaption(QWidget* parent, const char* name, const QString& text, int left, int top, int width)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(dqyePixels(left), dqyePixels(top), dqyePixels(width), 20);
    return l;
}

} // namespace

// Lays everything out once at a fixed size, with a margin of 180 twips around the grid: 180 + 6990
// + 180 is 7350 twips, or 490 pixels wide. IniGridHead comes last because it writes into Grid1.
VCH_lr_dqye::VCH_lr_dqye(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("VCH_lr_dqye"));
    setWindowTitle(QStringLiteral("当前余额"));
    addCaption(this, "Label1", QStringLiteral("当前科目："), 180, 180, 1140);
    LabFacctid = addCaption(this, "LabFacctid", QString(), 1320, 180, 5850);
    addCaption(this, "Label2", QStringLiteral("时间："), 180, 480, 720);
    LabTime = addCaption(this, "LabTime", QString(), 900, 480, 1900);
    addCaption(this, "Label5", QStringLiteral("计量单位："), 2820, 480, 1140);
    LabJldw = addCaption(this, "LabJldw", QString(), 3960, 480, 860);
    addCaption(this, "Label8", QStringLiteral("币种："), 4830, 480, 720);
    LabMoneyKind = addCaption(this, "LabMoneyKind", QString(), 5550, 480, 1620);
    Grid1 = new ui::FlexGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setGeometry(dqyePixels(180), dqyePixels(780), dqyePixels(6990), dqyePixels(2430));
    setFixedSize(dqyePixels(180 + 6990 + 180), dqyePixels(780 + 2430 + 180));
    IniGridHead();
}

// The order of the row captions is tied to Fill, which puts figure f into row f + 1. Moving a
// caption here without moving the figures would label them wrongly.
void VCH_lr_dqye::IniGridHead()
{
    Grid1->setRows(7);
    Grid1->setCols(5);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    const QStringList rows{QStringLiteral("期初余额"), QStringLiteral("本期借方发生"), QStringLiteral("本期贷方发生"),
                           QStringLiteral("借方累计"), QStringLiteral("贷方累计"), QStringLiteral("期末余额")};
    for (int r = 0; r < rows.size(); ++r)
        Grid1->setTextMatrix(r + 1, 0, rows[r]);
    const QStringList heads{QStringLiteral("方向"), QStringLiteral("金额"), QStringLiteral("外币"), QStringLiteral("数量")};
    for (int c = 0; c < heads.size(); ++c) {
        Grid1->setTextMatrix(0, c + 1, heads[c]);
        Grid1->setFixedAlignment(c + 1, ui::FlexGrid::flexAlignCenterCenter);
    }
    // These add up to 6800 twips. With the 120 that showFiguresWhole allows for the frame, they
    // stay under the 6990 the grid opens with, so the window grows only when a figure needs more
    // room.
    const int widths[5] = {1500, 800, 1500, 1500, 1500};
    for (int c = 0; c < 5; ++c)
        Grid1->setColWidth(c, widths[c]);
    Grid1->setColAlignment(1, ui::FlexGrid::flexAlignCenterCenter);
    // the seven rows fit the grid's height, so no scroll bar hides the closing row
    Grid1->setRowHeight(-1, 330);
    // Without scroll bars nothing outside the grid's rectangle can be reached, which is why
    // showFiguresWhole has to enlarge the grid along with its columns.
    Grid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void VCH_lr_dqye::keyPressEvent(QKeyEvent* event)
{
    // Escape accepts as well, so a caller cannot tell from the dialog's result which key closed
    // it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Zero figures are skipped and no cell is cleared first, so this expects a grid that holds no
// earlier balance.
void VCH_lr_dqye::Fill(const voucherentry::CurrentBalance& balance)
{
    LabFacctid->setText(balance.fullName + u'(' + balance.code + u')');
    LabTime->setText(balance.period);
    LabJldw->setText(balance.unit);
    LabMoneyKind->setText(balance.currency);
    Grid1->setTextMatrix(1, 1, balance.direction);
    const auto& figures = balance.figures;
    // Index 0 is the opening balance in row 1 and index 5 the closing balance in row 6.
    for (int f = 0; f < 6; ++f) {
        if (!figures.amount[f].isZero())
            Grid1->setTextMatrix(f + 1, 2, figures.amount[f].toGrouped());
        if (!figures.foreign[f].isZero())
            Grid1->setTextMatrix(f + 1, 3, figures.foreign[f].toGrouped());
        // The zero test looks at the quantity before it is rescaled to two decimals.
        if (!figures.quantity[f].isZero())
            Grid1->setTextMatrix(f + 1, 4, figures.quantity[f].rescaled(2).toGrouped());
    }
    // Runs after the cells are written, because the widths are measured from their contents.
    showFiguresWhole();
}

// A figure column widens to its widest figure, and the window with it, so that a balance of any size
// the book holds is shown whole rather than as "#".
void VCH_lr_dqye::showFiguresWhole()
{
    int twips = 0;
    for (int c = 0; c < Grid1->Cols(); ++c) {
        if (c >= 2)
            Grid1->WidenToContents(c);
        twips += Grid1->ColWidth(c);
    }
    // If the three figure columns grew to 2000 each, the columns would take 1500 + 800 + 6000 =
    // 8300 twips, the grid 8420 and the window 8780, or 585 pixels.
    const int gridTwips = std::max(6990, twips + 120); // the frame beside the columns
    Grid1->setGeometry(dqyePixels(180), dqyePixels(780), dqyePixels(gridTwips), dqyePixels(2430));
    setFixedSize(dqyePixels(180 + gridTwips + 180), dqyePixels(780 + 2430 + 180));
}
