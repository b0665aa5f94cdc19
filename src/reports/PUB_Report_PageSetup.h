// The page setup "打印设置" of the current grid report: title, margins, row height and print options
// of its ymsz row, and the column widths of its live grid, in centimetres or inches.
#pragma once

#include "reports/PageLengths.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <memory>

class QCheckBox;
class QRadioButton;
namespace ui {
class FlexGrid;
class GridCellEditor;
} // namespace ui

namespace reports {

// A length box of the page setup: a figure box of two decimals without a sign, typed by the amount
// box's rules. It stays a line edit: the column width box lies over a grid cell and ends its edit when
// it loses the focus (editingFinished).
class TwoDecimalBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TwoDecimalBox(QWidget* parent = nullptr);
};

} // namespace reports

class PUB_Report_PageSetup : public QDialog {
    Q_OBJECT
public:
    explicit PUB_Report_PageSetup(QWidget* owner = nullptr);
    ~PUB_Report_PageSetup() override;

    void Load();
    // Switches the unit shown, converting every length shown.
    void setCentimetres(bool cm);
    bool centimetres() const;
    // "确定": stores the row, applies the widths and the row height to the grid and closes.
    void Confirm();

    // The column list: number, caption and width in the unit shown ("" for a hidden column).
    int columnCount() const;
    QString columnCaption(int index) const;
    QString columnWidthText(int index) const;
    // Writes a width as leaving its cell does: empty reads 0, a value below 0.5 becomes empty.
    void setColumnWidthText(int index, const QString& text);

    QLineEdit* txtgdname;
    reports::TwoDecimalBox* txtleft;
    reports::TwoDecimalBox* txtright;
    reports::TwoDecimalBox* txttop;
    reports::TwoDecimalBox* txtbottom;
    reports::TwoDecimalBox* txtHeight;
    QCheckBox* Check1;
    QCheckBox* Check2;
    QCheckBox* Check3;
    ui::FlexGrid* FlexGrid1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    double twipsPerUnit() const;
    void fillColumns();
    void buildWidthEditor();
    void tidyWidthCell();
    QList<QLineEdit*> lengthBoxes() const;

    QRadioButton* optcm_;
    QRadioButton* optinch_;
    reports::TwoDecimalBox* text2_;
    std::unique_ptr<ui::GridCellEditor> widthEditor_;
    QString key_;
    QByteArray loadedDigest_; // of the columns this window writes, as it loaded them
    QPointer<ui::FlexGrid> grid_;
    bool loaded_ = false;
    bool switching_ = false;
};
