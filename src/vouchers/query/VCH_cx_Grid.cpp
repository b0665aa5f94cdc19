#include "vouchers/query/VCH_cx_Grid.h"

#include "platform/ui/KeyCodes.h"
#include "platform/ui/WholeFigures.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

VoucherListGrid::VoucherListGrid(QWidget* parent) : QTableView(parent), frozen_(new QTableView(this))
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    setItemDelegate(new ui::WholeFigureDelegate(this));

    frozen_->setObjectName(QStringLiteral("Grid1Fixed"));
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->setItemDelegate(new ui::WholeFigureDelegate(frozen_));
    frozen_->verticalHeader()->hide();
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->horizontalHeader()->setHighlightSections(false);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setSelectionBehavior(QAbstractItemView::SelectRows);
    frozen_->setSelectionMode(QAbstractItemView::SingleSelection);
    frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    frozen_->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
    viewport()->stackUnder(frozen_);

    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int index, int, int size) {
        if (index < fixedCols_) {
            frozen_->setColumnWidth(index, size);
            placeFrozen();
        }
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int index, int, int size) { frozen_->setRowHeight(index, size); });
    connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(), &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(), &QAbstractSlider::setValue);
    connect(this, &QTableView::doubleClicked, this, [this] { emit DblClick(); });
    connect(frozen_, &QTableView::doubleClicked, this, [this] { emit DblClick(); });
}

void VoucherListGrid::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    frozen_->setModel(model);
    frozen_->setSelectionModel(selectionModel());
    connect(model, &QAbstractItemModel::modelReset, this, [this] { updateFrozen(); });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] { updateFrozen(); });
    updateFrozen();
}

void VoucherListGrid::setFixedCols(int cols)
{
    fixedCols_ = cols;
    updateFrozen();
}

void VoucherListGrid::setListFont(const QFont& font, int minRowPixels)
{
    setFont(font);
    frozen_->setFont(font);
    const int height = std::max(QFontMetrics(font).height() + 6, minRowPixels);
    verticalHeader()->setDefaultSectionSize(height);
    frozen_->verticalHeader()->setDefaultSectionSize(height);
}

int VoucherListGrid::CurrentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

void VoucherListGrid::updateFrozen()
{
    if (!model())
        return;
    for (int c = 0; c < model()->columnCount(); ++c) {
        frozen_->setColumnHidden(c, c >= fixedCols_);
        if (c < fixedCols_)
            frozen_->setColumnWidth(c, columnWidth(c));
    }
    frozen_->setVisible(fixedCols_ > 0);
    placeFrozen();
}

void VoucherListGrid::placeFrozen()
{
    int width = 0;
    for (int c = 0; c < fixedCols_ && model() && c < model()->columnCount(); ++c)
        width += columnWidth(c);
    frozen_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), width,
                         viewport()->height() + horizontalHeader()->height());
}

void VoucherListGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    placeFrozen();
}

void VoucherListGrid::keyPressEvent(QKeyEvent* event)
{
    int keyCode = ui::keyCode(*event);
    const bool known = keyCode != 0;
    emit KeyDown(keyCode, ui::shiftState(event->modifiers()));
    if (known && keyCode == 0)
        return;
    QTableView::keyPressEvent(event);
}

// Moving left past the fixed columns scrolls the rest back, so the current cell never hides under them.
QModelIndex VoucherListGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    if (cursorAction == MoveLeft && current.column() >= fixedCols_) {
        int fixedWidth = 0;
        for (int c = 0; c < fixedCols_; ++c)
            fixedWidth += columnWidth(c);
        if (visualRect(current).topLeft().x() < fixedWidth)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + visualRect(current).topLeft().x() - fixedWidth);
    }
    return current;
}

void VoucherListGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (index.column() >= fixedCols_)
        QTableView::scrollTo(index, hint);
}
