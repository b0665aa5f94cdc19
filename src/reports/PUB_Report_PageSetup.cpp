/*
 * Edits the stored page setup of the called report and the column widths of its grid on screen.
 * Load() fills the boxes in the unit that the row names, and the unit buttons convert the texts
 * shown, so one unit holds for all boxes and width cells at a time. Nothing outside the window
 * changes until Confirm(), which first stores the row in centimetres and then sets widths and row
 * height on the grid. loadedDigest_ ties the two ends together: it is taken at loading and handed
 * back when storing. An empty width cell means a hidden column.
 */
#include "reports/PUB_Report_PageSetup.h"

#include "core/FormRegistry.h"
#include "core/UIPublic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/jet/Jet.h"
#include "platform/ui/AmountKeys.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/GridCellEditor.h"
#include "platform/vb/vb.h"
#include "reports/engine/GridReportSettings.h"
#include "reports/PrintGrids.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

CORVANE_REGISTER_FORM(PUB_Report_PageSetup)

namespace reports {

TwoDecimalBox::TwoDecimalBox(QWidget* parent) : QLineEdit(QStringLiteral("1.27"), parent)
{
    setAlignment(Qt::AlignRight);
    // Two integer digits, as the page setup always took: a length of the page in centimetres or inches.
    ui::AmountSettings settings;
    settings.IntLen = 2;
    settings.Sign = false;
    ui::TypeAmounts(this, settings);
}

} // namespace reports

namespace {
constexpr double TwipsPerInch = reports::TwipsPerCm * 2.54;
}

PUB_Report_PageSetup::PUB_Report_PageSetup(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("PUB_Report_PageSetup"));
    setWindowTitle(QStringLiteral("打印设置"));
    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("表格名："), this));
    txtgdname = new QLineEdit(this);
    nameRow->addWidget(txtgdname, 1);
    layout->addLayout(nameRow);

    auto* middle = new QHBoxLayout;
    auto* frame = new QGroupBox(QStringLiteral("页边界宽度："), this);
    auto* grid = new QGridLayout(frame);
    const auto box = [this, grid](const char* name, const QString& caption, int row, int col) {
        auto* b = new reports::TwoDecimalBox(this);
        b->setObjectName(QString::fromLatin1(name));
        grid->addWidget(new QLabel(caption, this), row, col);
        grid->addWidget(b, row, col + 1);
        return b;
    };
    txtleft = box("txtleft", QStringLiteral("左："), 0, 0);
    txtright = box("txtright", QStringLiteral("右："), 0, 2);
    txttop = box("txttop", QStringLiteral("上："), 1, 0);
    txtbottom = box("txtbottom", QStringLiteral("下："), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("单位："), this), 2, 0);
    optcm_ = new QRadioButton(QStringLiteral("厘米"), this);
    optinch_ = new QRadioButton(QStringLiteral("英寸"), this);
    grid->addWidget(optcm_, 2, 1);
    grid->addWidget(optinch_, 2, 2, 1, 2);
    txtHeight = box("txtHeight", QStringLiteral("行高："), 3, 0);
    auto* left = new QVBoxLayout;
    left->addWidget(frame);
    Check1 = new QCheckBox(QStringLiteral("横向分多页打印时，每页打印完整的表头及表尾"), this);
    Check2 = new QCheckBox(QStringLiteral("表格打印延伸到页脚"), this);
    Check3 = new QCheckBox(QStringLiteral("打印页号"), this);
    for (QCheckBox* c : {Check1, Check2, Check3})
        left->addWidget(c);
    left->addStretch();
    middle->addLayout(left);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("表格列："), this));
    FlexGrid1 = new ui::FlexGrid(this);
    FlexGrid1->setCols(3);
    FlexGrid1->setRows(1);
    FlexGrid1->setFixedRows(1);
    FlexGrid1->setTextMatrix(0, 0, QStringLiteral("列号"));
    FlexGrid1->setTextMatrix(0, 1, QStringLiteral("列名"));
    FlexGrid1->setTextMatrix(0, 2, QStringLiteral("列宽"));
    FlexGrid1->setColAlignment(0, ui::FlexGrid::flexAlignCenterCenter);
    FlexGrid1->setColAlignment(1, ui::FlexGrid::flexAlignLeftCenter);
    FlexGrid1->setColAlignment(2, ui::FlexGrid::flexAlignRightCenter);
    for (int c = 0; c < 3; ++c)
        FlexGrid1->setFixedAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    FlexGrid1->setColWidth(0, 700);
    FlexGrid1->setColWidth(1, 2200);
    FlexGrid1->setColWidth(2, 1100);
    right->addWidget(FlexGrid1, 1);
    middle->addLayout(right, 1);
    layout->addLayout(middle, 1);

    // Made before any cell change can arrive, because tidyWidthCell() relies on widthEditor_ being
    // there.
    buildWidthEditor();
    // A width cell passed with the arrow keys is written as leaving it does, the box not opened.
    connect(FlexGrid1, &ui::FlexGrid::LeaveCell, this, [this] { tidyWidthCell(); });
    connect(FlexGrid1, &ui::FlexGrid::EnterCell, this, [this] { tidyWidthCell(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* sure = new QPushButton(QStringLiteral("确定"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    buttons->addWidget(sure);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(sure, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in a box or the width cell only ends its editing; 确定 takes a click or Space.
    ui::NoDefaultButtons(this);
    // One button is enough to watch, as the two exclude each other. switching_ keeps a change made
    // by code from converting the texts as a click does.
    connect(optcm_, &QRadioButton::toggled, this, [this](bool on) {
        if (!switching_)
            setCentimetres(on);
    });
    mdlGlobal::FixSystemFonts(this);
    UIPublic::SetFormIcon(this);
    resize(720, 420);
}

void PUB_Report_PageSetup::showEvent(QShowEvent* event)
{
    if (!loaded_) {
        loaded_ = true;
        Load();
    }
    QDialog::showEvent(event);
}

QList<QLineEdit*> PUB_Report_PageSetup::lengthBoxes() const
{
    // Load() pairs these boxes with its values by position, so both lists must keep the same
    // order.
    return {txtleft, txtright, txttop, txtbottom, txtHeight};
}

bool PUB_Report_PageSetup::centimetres() const { return optcm_->isChecked(); }

double PUB_Report_PageSetup::twipsPerUnit() const { return centimetres() ? reports::TwipsPerCm : TwipsPerInch; }

PUB_Report_PageSetup::~PUB_Report_PageSetup() = default;

// The widths are typed into their cells; a click on one opens its box as well.
void PUB_Report_PageSetup::buildWidthEditor()
{
    text2_ = new reports::TwoDecimalBox(FlexGrid1->viewport());
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->hide();
    ui::GridCellEditor::Cells cells;
    // Only the width column below the header gets the box; any other cell has no editor.
    cells.editorFor = [this](int row, int col) -> QWidget* { return row >= 1 && col == 2 ? text2_ : nullptr; };
    // An empty cell, meaning a hidden column, opens as 0.00, and the commit turns a zero back into
    // an empty cell.
    cells.load = [this](QWidget*, int row, int) {
        const QString cell = FlexGrid1->TextMatrix(row, 2);
        text2_->setText(cell.isEmpty() ? QStringLiteral("0.00") : reports::formatLength(vb::Val(cell)));
    };
    cells.commit = [this](QWidget*, int row, int) { setColumnWidthText(row - 1, text2_->text()); };
    widthEditor_ = std::make_unique<ui::GridCellEditor>(FlexGrid1, std::move(cells));
    connect(FlexGrid1, &ui::FlexGrid::Click, this, [this] { widthEditor_->open(FlexGrid1->Row(), FlexGrid1->Col()); });
}

void PUB_Report_PageSetup::Load()
{
    loaded_ = true;
    const auto called = reports::GridReportSettings::called();
    // Without a called row key_ stays empty, and Confirm() then stores nothing.
    if (!called)
        return;
    key_ = called->name;
    // Taken first, the digest can only be older than the values in the boxes, so a change made
    // between the two reads cannot be hidden by a digest newer than what is shown.
    loadedDigest_ = reports::PageSetupDigest(key_); // before the row is read for the boxes
    const auto s = reports::GridReportSettings::byKey(key_);
    if (!s)
        return;
    txtgdname->setText(s->tablename);
    Check1->setChecked(s->check1);
    Check2->setChecked(s->check2);
    Check3->setChecked(s->check3);
    // Lengths are stored in centimetres: 1.27 shows as 1.27 or, in inches, as 1.27 / 2.54 = 0.5.
    const double divisor = s->optcminch ? 1 : 2.54;
    // The button is set without converting, as the boxes are filled in the right unit below; it
    // has to be set before fillColumns(), which asks twipsPerUnit().
    switching_ = true;
    (s->optcminch ? optcm_ : optinch_)->setChecked(true);
    switching_ = false;
    const double values[] = {s->left, s->right, s->up, s->down, s->rowHeightCm()};
    const QList<QLineEdit*> boxes = lengthBoxes();
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(reports::formatLength(values[i] / divisor));
    const reports::GridLink* link = reports::GridLink::find(key_);
    grid_ = link ? link->grid() : nullptr;
    fillColumns();
}

void PUB_Report_PageSetup::fillColumns()
{
    FlexGrid1->setRows(1);
    if (!grid_)
        return;
    const ui::FlexGrid& g = *grid_;
    // Row 0 is the header, so column c of the report's grid stands in row c + 1.
    FlexGrid1->setRows(1 + g.Cols());
    for (int c = 0; c < g.Cols(); ++c) {
        QString caption = g.Rows() > 0 ? g.TextMatrix(0, c) : QString();
        // With two header rows, equal texts are taken once and different ones joined: A over A
        // gives A, A over B gives AB.
        if (g.FixedRows() == 2 && g.Rows() > 1) {
            const QString second = g.TextMatrix(1, c);
            caption = caption == second ? second : caption + second;
        }
        const int width = g.ColWidth(c);
        FlexGrid1->setTextMatrix(c + 1, 0, QString::number(c + 1));
        FlexGrid1->setTextMatrix(c + 1, 1, caption);
        FlexGrid1->setTextMatrix(c + 1, 2, width == 0 ? QString() : reports::formatLength(width / twipsPerUnit()));
    }
}

// The texts are taken to be in the other unit, so this belongs only to a real change of unit; a
// second call with the same unit would convert them again. The report's grid keeps its widths
// meanwhile.
void PUB_Report_PageSetup::setCentimetres(bool cm)
{
    switching_ = true;
    (cm ? optcm_ : optinch_)->setChecked(true);
    switching_ = false;
    for (QLineEdit* box : lengthBoxes())
        box->setText(reports::convertLength(box->text(), cm));
    for (int r = 1; r < FlexGrid1->Rows(); ++r)
        FlexGrid1->setTextMatrix(r, 2, reports::convertLength(FlexGrid1->TextMatrix(r, 2), cm));
}

int PUB_Report_PageSetup::columnCount() const { return FlexGrid1->Rows() - 1; }
QString PUB_Report_PageSetup::columnCaption(int index) const { return FlexGrid1->TextMatrix(index + 1, 1); }
QString PUB_Report_PageSetup::columnWidthText(int index) const { return FlexGrid1->TextMatrix(index + 1, 2); }

void PUB_Report_PageSetup::setColumnWidthText(int index, const QString& text)
{
    // An empty text counts as zero and ends as an empty cell. Only the test rounds: 0.4 is
    // cleared, while 1.2 stays as typed.
    QString shown = text.trimmed().isEmpty() ? QStringLiteral("0") : text;
    // A width below half a unit hides the column on 确定.
    if (std::nearbyint(vb::Val(shown)) == 0)
        shown.clear();
    FlexGrid1->setTextMatrix(index + 1, 2, shown);
}

void PUB_Report_PageSetup::tidyWidthCell()
{
    // The current width cell is written back through the rule for zero widths. This holds off
    // while the box is open on that row, since the box's own commit writes the cell.
    const int row = FlexGrid1->Row();
    if (FlexGrid1->Col() != 2 || row < 1 || (widthEditor_->isOpen() && widthEditor_->row() == row))
        return;
    setColumnWidthText(row - 1, FlexGrid1->TextMatrix(row, 2));
}

// Stores first and touches the grid afterwards: a refusal or an error while storing leaves the
// grid as it was and the window open.
void PUB_Report_PageSetup::Confirm()
{
    // A width still being typed is brought into its cell before the cells are read.
    widthEditor_->commit();
    try {
        const bool cm = centimetres();
        // Inches are turned into centimetres and passed through formatLength(): 0.5 becomes 1.27.
        // Centimetres are stored as typed.
        const auto stored = [cm](const QLineEdit* box) -> QVariant {
            return cm ? vb::Val(box->text()) : vb::Val(reports::formatLength(vb::Val(box->text()) * 2.54));
        };
        if (!key_.isEmpty()) {
            reports::ReportPageSetup setup;
            setup.tablename = txtgdname->text();
            // Only trailing white space is cut; leading spaces stay in the name.
            while (!setup.tablename.isEmpty() && setup.tablename.back().isSpace())
                setup.tablename.chop(1);
            setup.check1 = Check1->isChecked();
            setup.check2 = Check2->isChecked();
            setup.check3 = Check3->isChecked();
            setup.left = stored(txtleft);
            setup.right = stored(txtright);
            setup.up = stored(txttop);
            setup.down = stored(txtbottom);
            setup.rowHeight = stored(txtHeight);
            setup.optcminch = cm;
            const QString refusal = reports::SavePageSetup(key_, setup, loadedDigest_);
            if (!refusal.isEmpty()) {
                dialogs::MsgBox(refusal, dialogs::vbExclamation, QStringLiteral("提示"));
                return;
            }
        }
        if (grid_) {
            const double perUnit = twipsPerUnit();
            // An empty cell counts as 0 and hides its column; other widths become whole twips by
            // the unit shown. The loop ends at the smaller of the two column counts.
            for (int i = 0; i < columnCount() && i < grid_->Cols(); ++i)
                grid_->setColWidth(i, int(std::nearbyint(vb::Val(columnWidthText(i)) * perUnit)));
            grid_->setRowHeightMin(int(std::nearbyint(vb::Val(txtHeight->text()) * perUnit)));
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    // Reached only when nothing was refused and nothing failed.
    accept();
}
