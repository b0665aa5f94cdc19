// The frame of the cash-and-bank, payment-type and stock-change-type lists: a grid, an edit button
// that drops its menu below itself, and 确定/取消 shown only in picker mode. Also registers a window
// under the Chinese name its openers use.
#pragma once

#include "core/FormRegistry.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QPushButton;
class QTableWidget;
namespace ui {
class AmountBox;
class FlexGrid;
} // namespace ui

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

// A list that is a picker while gstrPickCaller is not empty: a choice goes back in gstrPickCaller,
// any other way out empties it.
class JxcPickerList : public QDialog {
    Q_OBJECT
public:
    explicit JxcPickerList(QWidget* owner);
    // The selected name into gstrPickCaller, then close.
    void Pick();
    bool isPicker() const { return picker_; }
    JxcGridList list;

protected:
    // Shows 确定 and 取消 only to a picker and wires them and the double-click (modify otherwise).
    void wirePicker(std::function<void()> modify);
    void done(int result) override;

private:
    bool picker_ = false;
    bool picked_ = false;
};

// widthsTwips: one per header; 0 leaves the column hidden.
JxcGridList BuildGridList(QDialog& window, const QStringList& headers, const QList<int>& widthsTwips, int fontSize,
                          const QString& editCaption, const QString& menuTitle, bool withRefresh);
// Sets a row of texts, read-only.
void SetGridRow(QTableWidget& grid, int row, const QStringList& texts);
// After the rows are set: each shown column widens to its widest text, so that a bank account number
// or an account's name is shown whole, never cut; a hidden column stays hidden.
void WidenToTexts(QTableWidget& grid);
// The text of the first column of the selected row, empty when none is selected.
QString SelectedName(const QTableWidget& grid);

#define JXC_REGISTER_FORM_NAMED(Form, name)                                                                     \
    namespace {                                                                                                \
    const bool registered_##Form =                                                                             \
        (FormRegistry::Register(QStringLiteral(name), [](QWidget* o) { return std::unique_ptr<QDialog>(new Form(o)); }), \
         true);                                                                                                \
    }
