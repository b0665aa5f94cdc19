// The window "工资报表输出": chooses a report definition and a sorter, builds the work table and
// hands it to the grid report window (sheet, summary) or to the pay-slip window.
#pragma once

#include "payroll/ItemChoiceEditor.h"

#include <QDialog>

class QComboBox;
class QListWidget;
class QLineEdit;
class QPushButton;

class PAY_bb_Filter : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int ReportKind READ ReportKind WRITE setReportKind)
public:
    explicit PAY_bb_Filter(QWidget* owner = nullptr);

    int ReportKind() const { return reportKind_; }
    // 4001 pay slips, 4002 payroll sheet, 4003 payroll summary; anything else is 4001.
    void setReportKind(int kind);

    QListWidget* lstReportName() const { return lstReportName_; }
    QComboBox* cmbSort() const { return cmbSort_; }
    QPushButton* cmdACD(int index) const { return cmdACD_[index]; }

    // "确定": checks the definition, builds the output and hands it over.
    void Confirm();
    void EditDefinition();
    void EditSorter(bool add);
    void DeleteSorter();

private:
    void reportChosen(int row);
    void sorterChosen(int index);
    QString chosenSorter() const;

    int reportKind_ = 4001;
    QListWidget* lstReportName_ = nullptr;
    QPushButton* cmdEdit_ = nullptr;
    QComboBox* cmbSort_ = nullptr;
    QPushButton* cmdACD_[3] = {};
};

class PAY_bb_Filter_Edit : public ItemChoiceEditor {
    Q_OBJECT
public:
    // The definition at the report list's position (2 is the summary, which lists number items only).
    PAY_bb_Filter_Edit(int position, const QString& name, QWidget* owner = nullptr);
    void Confirm() override;

private:
    int position_;
    QString oldName_;
    QByteArray loaded_; // the digest of the definition's stored row as shown
};
