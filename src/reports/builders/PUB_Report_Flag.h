// "固定资产清单": the chooser through which the report window switches between its nine fixed-asset
// reports, and the dispatch that builds the chosen report for the month of the period box.
#pragma once

#include <QDialog>
#include <QStringList>

class PUB_Report;
class QListWidget;
class QPushButton;

class PUB_Report_Flag : public QDialog {
    Q_OBJECT
public:
    explicit PUB_Report_Flag(QWidget* owner = nullptr);

    // Marks the chosen report's settings row, stores its code and loads the report window again.
    void Confirm();

    QListWidget* lstlb = nullptr;
    QPushButton* cmdsure = nullptr;
    QPushButton* cmdcancel = nullptr;

    // The period box's dispatch: builds the report of the code for the month shown.
    static void Dispatch(PUB_Report& report);
    // The variant box of codes 2 and 8: the other variant, with its settings row marked.
    static void VariantClick(PUB_Report& report);

private:
    PUB_Report* report_ = nullptr;
};
