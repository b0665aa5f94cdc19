// The operation-log viewer: the open book's SOperationLog in a grid, oldest first, narrowed through
// SYS_Log_Filter to one user and a range of dates. It only reads; the log is never changed here.
#pragma once

#include "platform/jet/Jet.h"

#include <QDialog>

class QAction;
class QToolBar;

namespace ui {
class FlexGrid;
}

class SYS_Log : public QDialog {
    Q_OBJECT
public:
    // The hand-over texts the filter dialog leaves in FilterTag.
    static inline const QString kTagCancel = QStringLiteral("Cancel");

    explicit SYS_Log(QWidget* owner = nullptr);
    ~SYS_Log() override;

    // The log, oldest first, with the column captions as field names; narrowed by a WHERE condition
    // when one is given.
    static QString ListingSql(const QString& condition = {});

    ui::FlexGrid* Grid() const { return grid_; }
    QAction* FiltrateButton() const { return cmdFiltrate_; } // "过滤"
    QAction* ExitButton() const { return cmdExit_; }         // "关闭"

    // The toolbar's tag of the original: the filter dialog stores "Cancel", or the finished query;
    // it stays empty when the dialog was closed without either button.
    QString FilterTag() const { return filterTag_; }
    void setFilterTag(const QString& tag) { filterTag_ = tag; }

    // The toolbar's buttons, callable from tests.
    void Filtrate();
    void Exit();

    // One header row of the field names, then one row per record; a Null shows as an empty cell.
    void FillGrid(jet::Recordset& rs);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    // Opens the query as a snapshot, fills the grid and closes it; the number of rows listed.
    int ShowQuery(const QString& sql);
    void arrangeChildren();

    QToolBar* tbrLog_ = nullptr;
    QAction* cmdFiltrate_ = nullptr;
    QAction* cmdExit_ = nullptr;
    ui::FlexGrid* grid_ = nullptr;
    QString filterTag_;
};
