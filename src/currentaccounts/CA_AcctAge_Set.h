// "账龄设置": the age bands of the aging analysis, kept in zhanglingbiao. Each band is given by its
// upper bound in days; a save numbers the bands 1 … n and names their ranges from their neighbours.
#pragma once

#include "platform/ui/GridCellEditor.h"

#include <memory>

#include <QByteArray>
#include <QDialog>

class QLineEdit;
class QTableWidget;
class QToolBar;

class CA_AcctAge_Set : public QDialog {
    Q_OBJECT
public:
    explicit CA_AcctAge_Set(QWidget* parent = nullptr);

    void ZhangLingQuChu();
    // False after the refusal when the days do not increase.
    bool SaveData();
    void DeleData();
    // Types days into the "总天数" cell of a row (1 …) as the edit box does.
    void setDays(int row, const QString& days);
    // Double click on a cell: the days column opens the edit box over it.
    void editCell(int row, int col);
    bool isChanged() const { return changed_; }
    QString cell(int row, int col) const;
    int rowCount() const; // data rows and the open row, without the header

    QTableWidget* grid = nullptr;
    QLineEdit* Text1 = nullptr;
    QToolBar* Toolbar1 = nullptr;

    void reject() override; // Esc, besides "退出" and the close box

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setCell(int row, int col, const QString& text);
    void buildEditor();

    std::unique_ptr<ui::GridCellEditor> editor_;

    QByteArray loaded_; // the digest of the stored bands as the grid shows them
    bool changed_ = false;
    bool leaving_ = false;
};
