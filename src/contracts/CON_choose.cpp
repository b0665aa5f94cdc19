/*
 * Lets the user pick one open contract from a category and leaves its number in
 * mdlGlobal::gstrPickResult. Load uses the account in strKjkm to decide which categories to offer,
 * so strKjkm must be set before the dialog is first shown. Each change of category refills the
 * grid, and a double click or OK takes the current row.
 */
#include "contracts/CON_choose.h"

#include "contracts/store/ContractBook.h"
#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "platform/ui/FlexGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(CON_choose)

CON_choose::CON_choose(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("CON_choose"));
    setWindowTitle(QStringLiteral("合同资料"));
    cmbType = new QComboBox(this);
    cmbType->setMinimumWidth(180);
    Grid1 = new ui::FlexGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setSelectionMode(ui::FlexGrid::flexSelectionByRow);
    Command2 = new QPushButton(QStringLiteral("确定"), this);
    Command3 = new QPushButton(QStringLiteral("取消"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("合同类别："), this));
    top->addWidget(cmbType);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Grid1, 1);
    layout->addLayout(buttons);
    resize(640, 380);

    // Load changes the combo several times, and each change can raise this signal; loaded_ holds
    // the refills back until Load makes its single one.
    connect(cmbType, &QComboBox::currentIndexChanged, this, [this] {
        if (loaded_)
            fillGrid();
    });
    connect(Grid1, &ui::FlexGrid::DblClick, this, [this] { chooseCurrent(); });
    connect(Command2, &QPushButton::clicked, this, [this] { chooseCurrent(); });
    connect(Command3, &QPushButton::clicked, this, [this] { reject(); });
}

void CON_choose::Load()
{
    loaded_ = false;
    try {
        // Receivable accounts list the categories of kind 0, all others those of kind 1.
        const int kind = ContractBook::AccountIsReceivable(strKjkm) ? 0 : 1;
        cmbType->clear();
        cmbType->addItems(ContractBook::CategoryNames(kind));
        if (cmbType->count() > 0)
            cmbType->setCurrentIndex(0);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    // Set after a failure too, so that the combo reacts again and showEvent does not repeat the
    // load and its message.
    loaded_ = true;
    fillGrid();
}

void CON_choose::fillGrid()
{
    static const QStringList captions = {QStringLiteral("签约日期"), QStringLiteral("合同编号"), QStringLiteral("合同名称"),
                                         QStringLiteral("项目名称"), QStringLiteral("对方名称"), QStringLiteral("合同总额")};
    static const int widths[] = {1100, 1400, 1400, 1400, 2100, 1400};
    // Drops the contracts of the previous category and keeps row 0 for the headings.
    Grid1->setRows(1);
    Grid1->setCols(captions.size());
    Grid1->setFixedCols(0);
    for (int c = 0; c < captions.size(); ++c) {
        Grid1->setTextMatrix(0, c, captions[c]);
        Grid1->setColWidth(c, widths[c]);
        Grid1->setFixedAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    }
    Grid1->setColAlignment(0, ui::FlexGrid::flexAlignCenterCenter);
    Grid1->setColAlignment(5, ui::FlexGrid::flexAlignRightCenter);
    // Without a category the grid shows its headings only.
    if (cmbType->currentIndex() < 0)
        return;
    try {
        // AddItem splits the text at tabs, so each contract's cells must come in the order of the
        // captions; chooseCurrent relies on the number being in column 1.
        for (const QStringList& row : ContractBook::OpenContracts(cmbType->currentText()))
            Grid1->AddItem(row.join(u'\t'));
        Grid1->WidenToContents(5); // the total shows whole
        // Selects the first contract, so OK works without a click in the grid.
        if (Grid1->Rows() > 1)
            Grid1->setRow(1);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

bool CON_choose::chooseCurrent()
{
    // Row 0 is the heading. With no contract selected nothing is stored and the dialog stays open.
    if (Grid1->Row() < 1 || Grid1->Row() >= Grid1->Rows())
        return false;
    // Stored before accept, so the result is there when the caller goes on; Cancel leaves the
    // earlier value in place.
    mdlGlobal::gstrPickResult = Grid1->TextMatrix(Grid1->Row(), 1);
    accept();
    return true;
}

void CON_choose::showEvent(QShowEvent* event)
{
    // Loads before the window appears, and only if Load has not run yet; showing the dialog again
    // keeps its list and selection.
    if (!loaded_)
        Load();
    QDialog::showEvent(event);
}
