// "数据过滤器": names a filter, chooses its top-level account, which leaf names form the rows and which
// parent accounts the columns (or the other way round), their order, which are shown and how many
// columns stay fixed. It reads and changes the filter list of its opener.
#pragma once

#include "books/store/UserFilterStore.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class frmUserCollectChoose;

class frmUserCollectGlq : public QDialog {
    Q_OBJECT
public:
    explicit frmUserCollectGlq(frmUserCollectChoose* list);

    void CmbKjkm_Click();
    void SelectAll(QListWidget* list, bool on);
    // Moves the current entry of the list one place up (-1) or down (+1).
    void MoveEntry(QListWidget* list, int step);
    void Check1_Click();
    void cmdOK_Click();

    QLineEdit* txtName = nullptr;
    QComboBox* CmbKjkm = nullptr;
    QListWidget* lstRow = nullptr;
    QListWidget* lstCol = nullptr;
    QPushButton* cmdRowAll = nullptr;
    QPushButton* cmdRowClear = nullptr;
    QPushButton* cmdColAll = nullptr;
    QPushButton* cmdColClear = nullptr;
    QPushButton* cmdXMUD[4] = {};
    QLineEdit* txtDigits = nullptr;
    QSpinBox* updDigits = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillList(QListWidget* list, const std::vector<books::FilterEntry>& entries);
    std::vector<books::FilterEntry> entriesOf(QListWidget* list) const;
    bool refuse(const QString& message, QWidget* field);

    frmUserCollectChoose* list_;
    bool changing_ = false;
    bool loading_ = false;
    books::UserFilter loaded_; // the filter being changed as loaded; no name when adding
    int km1_ = 4;
};
