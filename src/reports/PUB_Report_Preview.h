// The print preview "报表打印 - 打印预览" of the current grid report (the ymsz row marked called):
// the printer page as a picture, page by page, reduced or at full size, with printer set-up and
// printing of a page range.
#pragma once

#include "reports/engine/GridPrintEngine.h"

#include <QDialog>

class QAction;
class QLabel;
class QScrollArea;

class PUB_Report_Preview : public QDialog {
    Q_OBJECT
public:
    explicit PUB_Report_Preview(QWidget* owner = nullptr);

    // Reads the marked report, pages it and shows page 1 in the reduced view.
    void Load();
    void NextPage();
    void PreviousPage();
    void ToggleZoom();
    void Setup();
    void PrintRange();

    int currentPage() const { return page_; }
    int pageCount() const { return breaks_.pageCount(); }
    double zoom() const { return zoom_; }
    bool previousEnabled() const;
    bool nextEnabled() const;
    const reports::PrintJob& job() const { return job_; }
    const reports::PageModel& shownPage() const { return shown_; }
    QString title() const { return job_.title; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void drawCurrent();
    void updateMenus();

    reports::PrintJob job_;
    reports::PageBreaks breaks_;
    reports::PageModel shown_;
    int page_ = 1;
    double zoom_ = 2.5;
    bool loaded_ = false;
    QScrollArea* scroll_;
    QLabel* picture_;
    QAction* syy_;
    QAction* xyy_;
};
