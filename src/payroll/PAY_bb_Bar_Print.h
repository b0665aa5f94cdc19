// The pay-slip print dialog "工资条打印": prints a range of the slips' pages on the current printer.
#pragma once

#include "payroll/PAY_bb_Bar_Preview.h"

#include <QDialog>
#include <optional>

class QLineEdit;

class PAY_bb_Bar_Print : public QDialog {
    Q_OBJECT
public:
    explicit PAY_bb_Bar_Print(QWidget* owner = nullptr);

    QLineEdit* txtFrom() const { return txtFrom_; }
    QLineEdit* txtTo() const { return txtTo_; }
    int Pages() const { return layout_.pages; }

    struct RangeFault {
        QString message;
        bool focusFrom;
    };
    // The refusal of a page range, or nothing when it can be printed.
    static std::optional<RangeFault> CheckPageRange(const QString& from, const QString& to, int pages);
    // "确认": checks the range and prints it; the dialog stays open.
    void Confirm();

private:
    SlipData data_;
    PayrollReports::SlipLayout layout_;
    QLineEdit* txtFrom_ = nullptr;
    QLineEdit* txtTo_ = nullptr;
};
