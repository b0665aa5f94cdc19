/*
 * Shows the called report's grid as printed pages, drawn into a label inside a scroll area. Load
 * builds the print job and its page breaks; turning a page or changing the zoom only lays out
 * page_ again from those two and paints a new picture. page_ counts from 1, and the page methods
 * test the same conditions that enable their menu entries. Printing is handed the same job and
 * breaks that the preview draws from.
 */
#include "reports/PUB_Report_Preview.h"

#include "core/CMouse.h"
#include "core/FormRegistry.h"
#include "core/UIPublic.h"
#include "core/mdlGlobal.h"
#include "platform/print/Surface.h"
#include "print/basPrinter.h"
#include "reports/GridPrintJob.h"
#include "reports/PUB_Report.h"
#include "reports/PrintGrids.h"

#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(PUB_Report_Preview)

PUB_Report_Preview::PUB_Report_Preview(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("PUB_Report_Preview"));
    setWindowTitle(QStringLiteral("报表打印 - 打印预览"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* menu = new QMenuBar(this);
    layout->setMenuBar(menu);
    syy_ = menu->addAction(QStringLiteral("上一页(&U)"), this, [this] { PreviousPage(); });
    xyy_ = menu->addAction(QStringLiteral("下一页(&D)"), this, [this] { NextPage(); });
    menu->addAction(QStringLiteral("放大/缩小(&F)"), this, [this] { ToggleZoom(); });
    menu->addAction(QStringLiteral("设置(&M)"), this, [this] { Setup(); });
    menu->addAction(QStringLiteral("打印(&P)"), this, [this] { PrintRange(); });
    menu->addAction(QStringLiteral("关闭(&Q)"), this, &QDialog::close);

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    picture_ = new QLabel(scroll_);
    picture_->setCursor(Qt::CrossCursor);
    picture_->installEventFilter(this);
    scroll_->setWidget(picture_);
    layout->addWidget(scroll_);
    mdlGlobal::FixSystemFonts(this);
    UIPublic::SetFormIcon(this);
    UIPublic::SetFormCaption(this);
    resize(900, 700);
}

void PUB_Report_Preview::showEvent(QShowEvent* event)
{
    // The flag is set before Load, so hiding and showing the window again keeps the page and zoom
    // the user had.
    if (!loaded_) {
        loaded_ = true;
        Load();
    }
    QDialog::showEvent(event);
}

bool PUB_Report_Preview::eventFilter(QObject* watched, QEvent* event)
{
    // A label has no click signal, so the release is caught here; returning true ends the event's
    // handling.
    if (watched == picture_ && event->type() == QEvent::MouseButtonRelease) {
        ToggleZoom();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void PUB_Report_Preview::Load()
{
    CMouse mouse;
    mouse.SetPointer(vbHourglass);
    zoom_ = 2.5;
    page_ = 1;
    const auto settings = reports::GridReportSettings::called();
    const reports::GridLink* link = settings ? reports::GridLink::find(settings->name) : nullptr;
    // Without a called report or an open grid, job and breaks are emptied together, so that
    // drawCurrent and the menus don't work on an earlier report.
    if (!settings || !link) {
        job_ = {};
        breaks_ = {};
        updateMenus();
        return;
    }
    const QString own = link->title();
    const QString title = own.isEmpty() ? settings->tablename + PUB_Report::strGDZCkjqj : own;
    job_ = reports::makePrintJob(*settings, *link->grid(), title, reports::EngineVariant::Preview);
    breaks_ = reports::JudgePageNumber(job_.grid, job_.page, job_.deptPaging);
    drawCurrent();
    updateMenus();
}

void PUB_Report_Preview::drawCurrent()
{
    if (breaks_.pageCount() == 0 || job_.grid.rows == 0)
        return;
    // zoom_ is a divisor: a page 210 mm wide becomes 84 mm at 2.5 and keeps its 210 mm at 1. The
    // millimetres turn into twips only when the surface is sized.
    const double widthUnits = job_.page.widthMm / zoom_;
    const double heightUnits = job_.page.heightMm / zoom_;
    shown_ = reports::layoutPage(job_, breaks_, page_, reports::DrawTarget{false, zoom_, heightUnits});
    printing::ImageSurface surface;
    surface.clear(int(widthUnits * reports::TwipsPerMm), int(heightUnits * reports::TwipsPerMm));
    reports::drawPage(surface, shown_);
    picture_->setPixmap(QPixmap::fromImage(surface.image()));
    picture_->resize(surface.image().size());
}

bool PUB_Report_Preview::previousEnabled() const { return page_ > 1; }
bool PUB_Report_Preview::nextEnabled() const { return page_ < breaks_.pageCount(); }

void PUB_Report_Preview::updateMenus()
{
    syy_->setEnabled(previousEnabled());
    xyy_->setEnabled(nextEnabled());
}

void PUB_Report_Preview::NextPage()
{
    if (!nextEnabled())
        return;
    ++page_;
    drawCurrent();
    updateMenus();
}

void PUB_Report_Preview::PreviousPage()
{
    if (!previousEnabled())
        return;
    --page_;
    drawCurrent();
    updateMenus();
}

void PUB_Report_Preview::ToggleZoom()
{
    // The exact comparison of a double holds because zoom_ is only ever assigned 1 or 2.5.
    zoom_ = zoom_ == 1 ? 2.5 : 1;
    drawCurrent();
}

void PUB_Report_Preview::Setup()
{
    basPrinter::ShowPrinterSetup(this);
    // Page size and breaks are worked out afresh after the set-up, which also returns to page 1
    // and the reduced view.
    Load();
}

void PUB_Report_Preview::PrintRange()
{
    // The page on view is put back and redrawn whether printing succeeds or throws a standard
    // exception, which is reported here.
    const int kept = page_;
    try {
        reports::printWithDialog(job_, breaks_);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    page_ = kept;
    drawCurrent();
    updateMenus();
}
