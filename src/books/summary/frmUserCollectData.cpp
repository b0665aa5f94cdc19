/*
 * Shows one filter's summary for a month in a grid and fills it again when another month is
 * picked. The opener sets strFilterName and then calls FormLoad, which selects the month and calls
 * FillRecord; the month box calls FillRecord directly afterwards. The loading_ flag keeps the
 * first selection of a month from filling the grid twice.
 */
#include "books/summary/frmUserCollectData.h"

#include "books/store/UserFilterStore.h"
#include "core/CMouse.h"
#include "core/Factory.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "core/mdlPUB.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/vb.h"

#include <QAction>
#include <QComboBox>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr int kSummaryHourglass = 11;
}

frmUserCollectData::frmUserCollectData(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmUserCollectData"));
    setWindowTitle(QStringLiteral("显示数据"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Toolbar1 = new QToolBar(this);
    QAction* quit = Toolbar1->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("退出"));
    Toolbar1->addAction(style()->standardIcon(QStyle::SP_FileIcon), QStringLiteral("打印"));
    cmbMonth = new QComboBox(Toolbar1);
    // The months stand in order from index 0, so a month is the current index plus 1.
    for (int m = 1; m <= 12; ++m)
        cmbMonth->addItem(QStringLiteral("%1月").arg(m, 3));
    Toolbar1->addWidget(cmbMonth);
    Toolbar1->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("数据输出"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(Toolbar1);
    gridShow = new ui::FlexGrid(this);
    layout->addWidget(gridShow, 1);
    connect(quit, &QAction::triggered, this, &QDialog::reject);
    connect(cmbMonth, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_)
            FillRecord();
    });
    mdlGlobal::FixSystemFonts(this);
    resize(900, 600);
}

void frmUserCollectData::FormLoad()
{
    mdlPUB::SetStatusText(QStringLiteral("正在调入数据..."), true);
    // Setting the index signals a change only if it differs from the present one. The flag
    // silences that signal, and the explicit FillRecord below fills the grid in both cases, also
    // for January, which is already selected.
    loading_ = true;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT ue FROM qpls"));
    const int month = rs->eof() ? 1 : static_cast<int>(vb::Val(rs->field(0)));
    // A month outside the year is drawn to its nearest end: 0 gives January at index 0, 13 gives
    // December at index 11.
    cmbMonth->setCurrentIndex(std::clamp(month, 1, 12) - 1);
    loading_ = false;
    FillRecord();
    mdlPUB::SetStatusReady();
}

void frmUserCollectData::FillRecord()
{
    const auto mouse = Factory::NewMouse(kSummaryHourglass);
    const books::SummaryGrid grid = books::UserFilterStore::Summarize(strFilterName, cmbMonth->currentIndex() + 1);
    // Cleared before the check for an empty summary, so that the former month's figures do not
    // remain.
    gridShow->Clear();
    // A filter without a shown row or column (never stored by the editor) leaves the grid empty.
    if (grid.rowNames.isEmpty() || grid.colNames.isEmpty())
        return;
    // One row and one column more than the summary has, for the headings; cell (0, 0) of the
    // summary therefore lands in grid row 1, column 1.
    gridShow->setRows(static_cast<int>(grid.rowNames.size()) + 1);
    gridShow->setCols(static_cast<int>(grid.colNames.size()) + 1);
    gridShow->setFixedRows(1);
    // The upper bound is one less than the grid's columns, so at least one column stays unfixed:
    // with 5 summary columns the grid has 6, and a stored 9 becomes 5.
    gridShow->setFixedCols(std::clamp(grid.fixCols, 0, static_cast<int>(grid.colNames.size())));
    for (int i = 0; i < grid.rowNames.size(); ++i)
        gridShow->setTextMatrix(i + 1, 0, grid.rowNames.at(i));
    for (int j = 0; j < grid.colNames.size(); ++j)
        gridShow->setTextMatrix(0, j + 1, grid.colNames.at(j));
    for (size_t i = 0; i < grid.cells.size(); ++i)
        for (int j = 0; j < grid.cells[i].size(); ++j)
            gridShow->setTextMatrix(static_cast<int>(i) + 1, j + 1, grid.cells[i].at(j));
}
