// The asset report chooser "固定资产清单": marks the chosen one of the nine asset reports for the
// report window and shows that window.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

class FA_bb_xz : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int ReportKind READ ReportKind WRITE setReportKind)
public:
    explicit FA_bb_xz(QWidget* owner = nullptr);

    // The board number 5101 … 5109 of the report to select; any other number stands for 5101.
    int ReportKind() const { return reportKind_; }
    void setReportKind(int kind);

    QListWidget* lstlb() const { return list_; }
    // Marks the selected report, closes the chooser and shows the report window.
    void Confirm();

private:
    QListWidget* list_ = nullptr;
    int reportKind_ = 5101;
};
