// The frame of the cash-and-bank, payment-type and stock-change-type lists: a grid, an edit button
// that drops its menu below itself, and 确定/取消 shown only in picker mode. Also registers a window
// under the Chinese name its openers use.
#pragma once

#include "core/FormRegistry.h"

#include <QStringList>
#include <memory>

class QAction;
class QDialog;
class QMenu;
class QPushButton;
class QTableWidget;

struct JxcGridList {
    QTableWidget* grid = nullptr;
    QPushButton* edit = nullptr;
    QMenu* menu = nullptr;
    QAction* add = nullptr;
    QAction* modify = nullptr;
    QAction* remove = nullptr;
    QAction* refresh = nullptr; // only where asked for
    QAction* print = nullptr;   // carries no action
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

// widthsTwips: one per header; 0 leaves the column hidden.
JxcGridList BuildGridList(QDialog& window, const QStringList& headers, const QList<int>& widthsTwips, int fontSize,
                          const QString& editCaption, const QString& menuTitle, bool withRefresh);
// Sets a row of texts, read-only.
void SetGridRow(QTableWidget& grid, int row, const QStringList& texts);
// The text of the first column of the selected row, empty when none is selected.
QString SelectedName(const QTableWidget& grid);

#define JXC_REGISTER_FORM_NAMED(Form, name)                                                                     \
    namespace {                                                                                                \
    const bool registered_##Form =                                                                             \
        (FormRegistry::Register(QStringLiteral(name), [](QWidget* o) { return std::unique_ptr<QDialog>(new Form(o)); }), \
         true);                                                                                                \
    }
