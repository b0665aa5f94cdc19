// 单据执行情况 (KV_业务执行过程): how far one order, purchase or sales document or return has been
// carried out, line by line through the documents drawn from it and, for a purchase or sales document,
// through its payments or receipts. Read-only: it writes nothing and opens no document. Every change of
// type, year, month, tab or selection redraws the grid from the book.
#pragma once

#include "platform/app/LoadedForm.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabBar;
namespace ui { class FlexGrid; }

class JxcStatusTrace : public QDialog, public app::LoadedForm {
    Q_OBJECT
public:
    static const QString kFormName;
    explicit JxcStatusTrace(QWidget* owner = nullptr);
    ~JxcStatusTrace() override;

    // The first and last month of the range, whichever box holds the earlier one.
    int sTartQj() const;
    int EndQj() const;
    // The tabs of the chosen type (one "执行过程" while none is), the first selected, the labels empty.
    void IniForm();
    // The grid of the selected document on the current tab; nothing while no number is selected.
    void ShowDocument();
    // The label of a block's opening row for a document dated on the day.
    QString QcText(const QDate& documentDate) const;

    QComboBox* ComDjlx = nullptr;
    QComboBox* ComYear = nullptr;
    QComboBox* ComStart = nullptr;
    QComboBox* ComEnd = nullptr;
    QListWidget* LstDj = nullptr;
    QPushButton* Command1 = nullptr; // 刷新
    QLabel* TxtDh = nullptr;
    QLabel* LblGys = nullptr; // 供应商： or 客　户：
    QLabel* TxtGys = nullptr;
    QLabel* TxtDay = nullptr;
    QLabel* TxtZy = nullptr;
    QTabBar* TabMx = nullptr;
    ui::FlexGrid* Grid1 = nullptr;

protected:
    void Form_Load() override;

private:
    struct Header;
    void buildControls();
    void chooseTypeOrYear();
    void chooseTab();
    void layOutGrid(bool payments);
    void PassSlMx(const Header& doc);
    void PassJeMx(const Header& doc);
    // Appends a row of six cells with the background given (invalid: the grid's own).
    void appendRow(const QStringList& cells, const QColor& back);
    int typeIndex() const;

    int quantityDecimals_ = 0;
    int periodYear_ = 0;
    bool loading_ = false;
};
