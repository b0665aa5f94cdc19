// The grid of the voucher query window: a table view over the list model whose first columns stay
// in view while the others scroll sideways (a second view over the same model and selection, laid
// over the left edge).
#pragma once

#include <QTableView>

class VoucherListGrid : public QTableView {
    Q_OBJECT
public:
    explicit VoucherListGrid(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    void setFixedCols(int cols);
    int FixedCols() const { return fixedCols_; }
    // Font and minimum row height of both views.
    void setListFont(const QFont& font, int minRowPixels);
    // The current row of the model, -1 when none.
    int CurrentRow() const;

signals:
    void DblClick();
    void KeyDown(int& keyCode, int shift);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    void updateFrozen();
    void placeFrozen();

    QTableView* frozen_;
    int fixedCols_ = 4;
};
