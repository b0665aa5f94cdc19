/*
 * Builds the common frame of the list windows and runs the hand-over of a picked name.
 * BuildGridList creates the widgets and returns their pointers; rows are then put in with
 * SetGridRow, and WidenToTexts comes after them because it measures what the cells hold.
 * JxcPickerList settles picker mode in its constructor, and wirePicker must wait until the list
 * member is filled, since it dereferences those pointers. From there 确定 or a double-click goes
 * through Pick, and closing ends in done, which decides whether gstrPickCaller keeps a name.
 */
#include "inventory/module/JxcGridList.h"

#include "core/mdlGlobal.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WholeFigures.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int kTwipsPerPixel = 15;
}

JxcGridList BuildGridList(QDialog& window, const QStringList& headers, const QList<int>& widthsTwips, int fontSize,
                          const QString& editCaption, const QString& menuTitle, bool withRefresh)
{
    JxcGridList list;
    list.grid = new QTableWidget(0, int(headers.size()), &window);
    list.grid->setObjectName(QStringLiteral("Grid1"));
    list.grid->setHorizontalHeaderLabels(headers);
    list.grid->verticalHeader()->hide();
    list.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    list.grid->setSelectionMode(QAbstractItemView::SingleSelection);
    list.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont font = list.grid->font();
    font.setPointSize(fontSize);
    list.grid->setFont(font);
    int total = 0;
    for (int c = 0; c < headers.size(); ++c) {
        // A header without a width of its own counts as 0 and is hidden, so a short width list is
        // never read past its end.
        const int width = c < widthsTwips.size() ? widthsTwips[c] : 0;
        list.grid->setColumnHidden(c, width == 0);
        // Whole-number division drops the remainder: 1000 twips become 66 pixels.
        list.grid->setColumnWidth(c, width / kTwipsPerPixel);
        total += width / kTwipsPerPixel;
    }
    list.grid->horizontalHeader()->setStretchLastSection(true);

    list.edit = new QPushButton(editCaption, &window);
    list.edit->setObjectName(QStringLiteral("Command1"));
    list.menu = new QMenu(menuTitle, &window);
    list.add = list.menu->addAction(QStringLiteral("增加(&A)"));
    list.modify = list.menu->addAction(QStringLiteral("修改(&E)"));
    list.remove = list.menu->addAction(QStringLiteral("删除(&D)"));
    list.menu->addSeparator();
    if (withRefresh) {
        list.refresh = list.menu->addAction(QStringLiteral("刷新(&S)"));
        list.menu->addSeparator();
    }
    list.print = list.menu->addAction(QStringLiteral("打印(&P)"));
    // The struct is captured by copy because the local is gone once this function returns. ok and
    // cancel are still null in that copy, so the handler may use only members set above.
    QObject::connect(list.edit, &QPushButton::clicked, &window,
                     [list] { list.menu->popup(list.edit->mapToGlobal(QPoint(0, list.edit->height()))); });
    list.ok = new QPushButton(QStringLiteral("确定"), &window);
    list.ok->setObjectName(QStringLiteral("Command2"));
    list.cancel = new QPushButton(QStringLiteral("取消"), &window);
    list.cancel->setObjectName(QStringLiteral("Command3"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(list.edit);
    buttons->addStretch();
    buttons->addWidget(list.ok);
    buttons->addWidget(list.cancel);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(list.grid, 1);
    layout->addLayout(buttons);
    // 40 pixels are added to the columns, with a floor of 360: columns of 300 give 340, so the
    // window opens 360 wide.
    window.resize(qMax(total + 40, 360), 320);
    return list;
}

void SetGridRow(QTableWidget& grid, int row, const QStringList& texts)
{
    // Stops at the shorter of texts and columns. setItem adds no row, so the row must already
    // exist in the grid.
    for (int c = 0; c < texts.size() && c < grid.columnCount(); ++c)
        grid.setItem(row, c, new QTableWidgetItem(texts[c]));
}

void WidenToTexts(QTableWidget& grid)
{
    for (int c = 0; c < grid.columnCount(); ++c)
        if (!grid.isColumnHidden(c) && grid.columnWidth(c) > 0)
            ui::WidenToContents(&grid, c);
}

QString SelectedName(const QTableWidget& grid)
{
    const int row = grid.currentRow();
    // The current row can outlive a cleared selection, so both are tested; a cell that was never
    // set has no item to read.
    if (row < 0 || grid.selectedItems().isEmpty() || !grid.item(row, 0))
        return {};
    return grid.item(row, 0)->text();
}

// The mode is fixed here, so an opener must fill gstrPickCaller before constructing the window.
// Pick overwrites the global later without changing the mode.
JxcPickerList::JxcPickerList(QWidget* owner) : QDialog(owner), picker_(!mdlGlobal::gstrPickCaller.isEmpty()) {}

void JxcPickerList::wirePicker(std::function<void()> modify)
{
    list.ok->setVisible(picker_);
    list.cancel->setVisible(picker_);
    connect(list.ok, &QPushButton::clicked, this, [this] { Pick(); });
    connect(list.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(list.grid, &QTableWidget::cellDoubleClicked, this, [this, modify] { picker_ ? Pick() : modify(); });
}

void JxcPickerList::Pick()
{
    const QString name = SelectedName(*list.grid);
    if (name.isEmpty())
        return;
    // The name and picked_ are both set before accept(), because accept() runs done(), which would
    // otherwise empty the global again.
    mdlGlobal::gstrPickCaller = name;
    picked_ = true;
    accept();
}

void JxcPickerList::done(int result)
{
    // Cancel, Escape and the close box come through here too. A window that is not a picker leaves
    // the global alone.
    if (picker_ && !picked_)
        mdlGlobal::gstrPickCaller.clear();
    QDialog::done(result);
}
