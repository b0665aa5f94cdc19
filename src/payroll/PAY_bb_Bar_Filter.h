// The pay-slip window "工资条打印": narrows the staff by department and staff-code ranges, builds the
// slips' work table and opens the preview.
#pragma once

#include <QDialog>

class QLineEdit;

class PAY_bb_Bar_Filter : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString strReportNameT MEMBER strReportNameT)
    Q_PROPERTY(QString strOrderByT MEMBER strOrderByT)
public:
    explicit PAY_bb_Bar_Filter(QWidget* owner = nullptr);

    QString strReportNameT;
    QString strOrderByT;

    QLineEdit* txtDepartment1() const { return boxes_[0]; }
    QLineEdit* txtDepartment2() const { return boxes_[1]; }
    QLineEdit* txtOfficeClerk1() const { return boxes_[2]; }
    QLineEdit* txtOfficeClerk2() const { return boxes_[3]; }

    QString BuildRangeFilter() const;
    // Builds the slips; true when there are any (then the window closes and the preview opens).
    bool BuildSlips();
    void Preview();
    void Print();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void pick(int box);

    QLineEdit* boxes_[4] = {};
};
