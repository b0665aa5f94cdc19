/*
 * Shows a host's printer object on screen and prints it. The object draws its page into an
 * off-screen picture, preview_, which the page widget paints. Page turns and zooms make the object
 * draw again, after which renewCaption fits the widget to the picture; zooms and resizes also run
 * arrangePage, which centres the page or sets up scroll bars. Printing borrows the same object:
 * its output goes to the system printer at full size, then back to preview_ at zoom_. The host
 * hands the object over with setOutput and then calls Preview, which also opens the way for zoom
 * changes.
 */
#include "print/ctlPreviewAndPrint.h"

#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Printers.h"
#include "platform/ui/Twips.h"
#include "platform/vb/vb.h"
#include "print/engine/IPrintObject.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <cmath>

namespace {


// The page picture: paints what the printer object drew and turns a click into a zoom switch.
class PagePicture : public QWidget {
public:
    // Keeps a reference to the surface, not a copy, so whatever the printer object draws later
    // appears at the next update().
    PagePicture(QWidget* parent, const printing::ImageSurface& image, std::function<void()> clicked)
        : QWidget(parent), image_(image), clicked_(std::move(clicked))
    {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.drawImage(0, 0, image_.image());
    }
    void mousePressEvent(QMouseEvent*) override { clicked_(); }

private:
    const printing::ImageSurface& image_;
    std::function<void()> clicked_;
};

// The layout is reckoned in twips while Qt places widgets in pixels; these two convert between
// them.
int tw(int pixels) { return ui::pixelsToTwips(pixels); }
int px(int twips) { return ui::twipsToPixels(twips); }

} // namespace

ctlPreviewAndPrint::ctlPreviewAndPrint(QWidget* parent) : QWidget(parent), preview_(std::make_unique<printing::ImageSurface>())
{
    setBackgroundRole(QPalette::Dark);
    setAutoFillBackground(true);

    picToolBar = new QWidget(this);
    picToolBar->setBackgroundRole(QPalette::Window);
    picToolBar->setAutoFillBackground(true);
    const char* captions[] = {"前页", "后页", "设置", "打印", "返回"};
    // Each button takes 56 pixels and a gap of 4, so they start at 4, 64, 124, 184 and 244. The
    // loop leaves x at 304, which puts the zoom box at 312 and the page label at 396.
    int x = 4;
    for (int i = 0; i < 5; ++i) {
        cmdToolBar[i] = new QPushButton(QString::fromUtf8(captions[i]), picToolBar);
        cmdToolBar[i]->setGeometry(x, 4, 56, 26);
        // In a host dialog Enter in the host's boxes or the page range turns no page and prints nothing.
        cmdToolBar[i]->setAutoDefault(false);
        x += 60;
    }
    // Nothing to turn to until a printer object is previewed.
    cmdToolBar[0]->setEnabled(false);
    cmdToolBar[1]->setEnabled(false);
    cboScale = new QComboBox(picToolBar);
    // scaleChosen reads the factor from these texts, while Preview picks the entry by position:
    // index 1 for a zoom of 1, index 0 for anything else. A change to the list has to suit both.
    cboScale->addItems({QStringLiteral("50%"), QStringLiteral("100%")});
    cboScale->setGeometry(x + 8, 5, 72, 24);
    lblPage = new QLabel(picToolBar);
    lblPage->setGeometry(x + 92, 8, 160, 20);
    picToolBar->setFixedHeight(34);

    lblPreviewShadow = new QLabel(this);
    lblPreviewShadow->setStyleSheet(QStringLiteral("background: #404040"));
    picPreview = new PagePicture(this, *preview_, [this] { ClickPage(); });
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    picPlaceHolder = new QWidget(this);
    picPlaceHolder->setAutoFillBackground(true);
    HScroll1->hide();
    VScroll1->hide();
    picPlaceHolder->hide();

    picPrint = new QFrame(this);
    picPrint->setFrameShape(QFrame::Box);
    picPrint->setBackgroundRole(QPalette::Window);
    picPrint->setAutoFillBackground(true);
    picPrint->setFixedSize(300, 96);
    auto* prompt = new QLabel(QStringLiteral("请选择欲打印的页码范围："), picPrint);
    prompt->move(12, 10);
    auto* from = new QLabel(QStringLiteral("从"), picPrint);
    from->move(12, 44);
    txtFrom = new QLineEdit(picPrint);
    txtFrom->setGeometry(32, 40, 50, 24);
    auto* to = new QLabel(QStringLiteral("页到第"), picPrint);
    to->move(88, 44);
    txtTo = new QLineEdit(picPrint);
    txtTo->setGeometry(136, 40, 50, 24);
    auto* page = new QLabel(QStringLiteral("页"), picPrint);
    page->move(190, 44);
    // Index 1 confirms and index 0 cancels, although the confirming button stands on the left.
    cmdPrint[1] = new QToolButton(picPrint);
    cmdPrint[1]->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    cmdPrint[1]->setGeometry(216, 38, 30, 30);
    cmdPrint[0] = new QToolButton(picPrint);
    cmdPrint[0]->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    cmdPrint[0]->setGeometry(252, 38, 30, 30);
    picPrint->hide();

    mnuContext = new QMenu(this);
    mnuPrintCurrent = mnuContext->addAction(QStringLiteral("打印当前科目"));
    mnuPrintAll = mnuContext->addAction(QStringLiteral("打印所有科目"));
    mnuContext->addSeparator();
    mnuPrintLowerLevel = mnuContext->addAction(QStringLiteral("打印所有下级"));
    mnuPrintLowerLevel->setEnabled(false);

    connect(cmdToolBar[0], &QPushButton::clicked, this, [this] { PreviousPage(); });
    connect(cmdToolBar[1], &QPushButton::clicked, this, [this] { NextPage(); });
    connect(cmdToolBar[2], &QPushButton::clicked, this, [this] { emit SettingClick(); });
    connect(cmdToolBar[3], &QPushButton::clicked, this, [this] { PrintClicked(); });
    connect(cmdToolBar[4], &QPushButton::clicked, this, [this] { emit ReturnClick(); });
    // activated fires when the user picks an entry, not when code sets the index, which is why
    // ClickPage has to call scaleChosen itself.
    connect(cboScale, &QComboBox::activated, this, [this](int index) { scaleChosen(index); });
    // A bar's value is the page's left (top) edge, running from the bar's Min down to its Max.
    connect(HScroll1, &QScrollBar::valueChanged, this,
            [this](int v) { movePageTo(HScroll1->property("origin").toInt() - v, tw(picPreview->y())); });
    connect(VScroll1, &QScrollBar::valueChanged, this,
            [this](int v) { movePageTo(tw(picPreview->x()), VScroll1->property("origin").toInt() - v); });
    connect(cmdPrint[1], &QToolButton::clicked, this, [this] { PrintRange(); });
    connect(cmdPrint[0], &QToolButton::clicked, this, [this] { ClosePrintPanel(); });
    connect(mnuPrintCurrent, &QAction::triggered, this, [this] { OpenPrintPanel(); });
    connect(mnuPrintAll, &QAction::triggered, this, [this] { emit PrintAll(); });
    connect(mnuPrintLowerLevel, &QAction::triggered, this, [this] { emit PrintLowerLevel(); });
}

ctlPreviewAndPrint::~ctlPreviewAndPrint() = default;

printing::Surface& ctlPreviewAndPrint::picture() { return *preview_; }

void ctlPreviewAndPrint::setIsEnableLowerLevel(bool enable)
{
    isEnableLowerLevel_ = enable;
    mnuPrintLowerLevel->setEnabled(enable);
}

// Must be called from inside a catch block, since it reads the exception being handled. The line
// argument is a step number chosen by the caller, not a position in the source.
void ctlPreviewAndPrint::showRuntimeError(const char* procedure, int line)
{
    const mdlGlobal::RuntimeError e = mdlGlobal::ReportError(std::current_exception());
    dialogs::MsgBox(QStringLiteral("%1:%2\nin Corvane.ctlPreviewAndPrint.%3 at line %4")
                        .arg(QString::number(e.number), e.description, QString::fromLatin1(procedure), QString::number(line)),
                    dialogs::vbOKOnly, dialogs::defaultTitle());
}

void ctlPreviewAndPrint::renewCaption()
{
    const int current = object_ ? object_->CurrentPage() : 0;
    const int total = object_ ? object_->TotalPage() : 0;
    lblPage->setText(QStringLiteral("第%1页(共%2页)").arg(current).arg(total));
    lblPage->adjustSize();
    // The surface reports its size in twips. The widget has to be resized before arrangePage runs,
    // because that measures the widget and not the surface.
    picPreview->resize(px(preview_->width()), px(preview_->height()));
    picPreview->update();
}

void ctlPreviewAndPrint::Preview()
{
    if (!object_)
        return; // nothing handed over yet
    // Marks the step reached, so that the error message can tell a failure in the object's own
    // drawing (100) from one in the steps after it.
    int line = 100;
    try {
        // Zoom and output are set before the object draws, so the first page already lands in
        // preview_ at the right scale.
        object_->setScaleQuotiety(zoom_);
        object_->setOutput(preview_.get());
        object_->Preview();
        line = 102;
        // scaleChosen does nothing unless this reads "Run". It is empty until the first preview
        // has been drawn, so a zoom chosen earlier has no effect.
        guard_ = QStringLiteral("Start");
        cboScale->setCurrentIndex(zoom_ != 1 ? 0 : 1);
        guard_ = QStringLiteral("Run");
        line = 104;
        // Turning pages needs more than one page; none at all leaves nothing to turn to.
        const int total = object_->TotalPage();
        cmdToolBar[0]->setEnabled(false);
        cmdToolBar[1]->setEnabled(total > 1);
        line = 106;
        renewCaption();
        arrangePage();
    } catch (...) {
        showRuntimeError("Preview", line);
    }
}

void ctlPreviewAndPrint::PreviousPage()
{
    if (!object_)
        return;
    try {
        object_->PreviousPage();
        // After a step back there is a page ahead again, so the forward button comes on without a
        // test; the back button goes off on reaching page 1. NextPage mirrors this at the other
        // end.
        cmdToolBar[1]->setEnabled(true);
        if (object_->CurrentPage() <= 1)
            cmdToolBar[0]->setEnabled(false);
        renewCaption();
        picPreview->setFocus();
    } catch (...) {
        showRuntimeError("PreviousPage", 100);
    }
}

void ctlPreviewAndPrint::NextPage()
{
    if (!object_)
        return;
    try {
        object_->NextPage();
        cmdToolBar[0]->setEnabled(true);
        if (object_->CurrentPage() >= object_->TotalPage())
            cmdToolBar[1]->setEnabled(false);
        renewCaption();
        picPreview->setFocus();
    } catch (...) {
        showRuntimeError("NextPage", 100);
    }
}

void ctlPreviewAndPrint::scaleChosen(int index)
{
    if (guard_ != QStringLiteral("Run") || !object_)
        return;
    try {
        // Val stops at the percent sign, so "50%" gives 50 and then a factor of 0.5.
        const double factor = vb::Round(vb::Val(cboScale->itemText(index)) / 100.0, 2);
        object_->setScaleQuotiety(factor);
        object_->Zoom();
        // Stored after the redraw has succeeded, so an exception leaves zoom_ at the previous
        // factor.
        zoom_ = factor;
        renewCaption();
        arrangePage();
    } catch (...) {
        const mdlGlobal::RuntimeError e = mdlGlobal::ReportError(std::current_exception());
        dialogs::MsgBox(QStringLiteral("%1:%2\nin Corvane.ctlPreviewAndPrint.cboScale_Click").arg(e.number).arg(e.description),
                        dialogs::vbOKOnly, dialogs::defaultTitle());
    }
}

void ctlPreviewAndPrint::ClickPage()
{
    const int last = cboScale->count() - 1;
    const int index = cboScale->currentIndex();
    // With two entries this is a plain switch: from 100% (index 1) to 0, from 50% (index 0) to 1.
    // No selection (-1) also leads to the last entry.
    const int next = index == last ? 0 : (index <= 0 ? last : index);
    cboScale->setCurrentIndex(next);
    scaleChosen(next);
}

// Places the page by the rules of the original control, in twips.
void ctlPreviewAndPrint::arrangePage()
{
    const double s = zoom_;
    // m is the margin round the page and the single scroll step, L the page step. Both shrink with
    // the zoom: at 0.5 they are 142 and 425 twips.
    const int m = static_cast<int>(std::lround(283.5 * s));
    const int L = static_cast<int>(std::lround(850.5 * s));
    const int W = tw(width()), H = tw(height()), T = tw(picToolBar->height());
    const int w = tw(picPreview->width()), h = tw(picPreview->height());
    // The page and one margin must fit beside each other, for the height in the space below the
    // tool bar. The two answers pick one of the four layouts below.
    const bool across = w + m < W;
    const bool down = h + m < H - T;
    const int barH = tw(HScroll1->sizeHint().height());
    const int barV = tw(VScroll1->sizeHint().width());
    // Setting a range or value would fire valueChanged and move the page while the bars are half
    // set up. Signals stay off until both are ready, and one movePageTo then places the page.
    HScroll1->blockSignals(true);
    VScroll1->blockSignals(true);
    int left = 0, top = 0;
    // min and max are the page edge's positions at the start and end of scrolling. For a page 9000
    // wide in a control 6000 wide with m 142, they are 142 and -3142, giving a range of 3284; at
    // its end the right edge stands at 5858, one margin inside the control. The value returns to
    // 0, so each new arrangement starts at the top left.
    auto setBar = [&](QScrollBar* bar, int min, int max) {
        bar->setProperty("origin", min);
        bar->setRange(0, std::max(0, min - max));
        bar->setPageStep(L);
        bar->setSingleStep(m);
        bar->setValue(0);
    };
    if (across && down) {
        HScroll1->hide();
        VScroll1->hide();
        picPlaceHolder->hide();
        left = (W - w) / 2;
        top = T + (H - T - h) / 2;
    } else if (across) {
        HScroll1->hide();
        picPlaceHolder->hide();
        VScroll1->setGeometry(px(W - barV), px(T), px(barV), px(H - T));
        setBar(VScroll1, T + m, H - h - m);
        VScroll1->show();
        left = (W - w) / 2;
        top = T + m;
    } else if (down) {
        VScroll1->hide();
        picPlaceHolder->hide();
        HScroll1->setGeometry(0, px(H - barH), px(W), px(barH));
        setBar(HScroll1, m, W - w - m);
        HScroll1->show();
        left = m;
        top = T + (H - T - h) / 2;
    } else {
        // With both bars shown, each is shortened by the other's thickness, and picPlaceHolder
        // covers the corner left between them.
        HScroll1->setGeometry(0, px(H - barH), px(W - barV), px(barH));
        setBar(HScroll1, m, W - w - barV - m);
        VScroll1->setGeometry(px(W - barV), px(T), px(barV), px(H - T - barH));
        setBar(VScroll1, T + m, H - h - barH - m);
        picPlaceHolder->setGeometry(px(W - barV), px(H - barH), px(barV), px(barH));
        HScroll1->show();
        VScroll1->show();
        picPlaceHolder->show();
        picPlaceHolder->raise();
        left = m;
        top = T + m;
    }
    HScroll1->blockSignals(false);
    VScroll1->blockSignals(false);
    movePageTo(left, top);
    // A scrolled page has negative offsets and slides under the tool bar, so the bars and tool bar
    // are raised above it, and an open print panel above them.
    HScroll1->raise();
    VScroll1->raise();
    picToolBar->raise();
    if (picPrint->isVisible())
        picPrint->raise();
}

void ctlPreviewAndPrint::movePageTo(int leftTwips, int topTwips)
{
    picPreview->move(px(leftTwips), px(topTwips));
    // The shadow copies the page's size 28 twips further right and down, and is lowered so that
    // just its edge shows.
    lblPreviewShadow->setGeometry(picPreview->x() + px(28), picPreview->y() + px(28), picPreview->width(),
                                  picPreview->height());
    lblPreviewShadow->lower();
    picPreview->setFocus();
}

void ctlPreviewAndPrint::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    picToolBar->setGeometry(0, 0, width(), picToolBar->height());
    const QPushButton* last = cmdToolBar[4];
    const int right = cboScale->geometry().right() + 8;
    // The label moves to the right edge if it clears the zoom box; otherwise it stays where it is.
    // The box ends at 383, so a label 100 wide needs a control at least 499 wide.
    if (right + lblPage->width() + 8 <= width() && last)
        lblPage->move(width() - lblPage->width() - 8, (picToolBar->height() - lblPage->height()) / 2);
    if (picPrint->isVisible())
        picPrint->move((width() - picPrint->width()) / 2, (height() - picPrint->height()) / 2);
    arrangePage();
}

void ctlPreviewAndPrint::PrintClicked()
{
    // With the menu on, the first entry leads to the same panel, and the others are passed to the
    // host as signals.
    if (isShowMenu_)
        mnuContext->popup(picToolBar->mapToGlobal(QPoint(cmdToolBar[3]->x(), cmdToolBar[3]->geometry().bottom())));
    else
        OpenPrintPanel();
}

// picPrint is left out, so while it is open it is the one part of the control that still takes
// input.
void ctlPreviewAndPrint::setPanelDisabling(bool disabled)
{
    picToolBar->setEnabled(!disabled);
    picPreview->setEnabled(!disabled);
    HScroll1->setEnabled(!disabled);
    VScroll1->setEnabled(!disabled);
}

void ctlPreviewAndPrint::OpenPrintPanel()
{
    if (!object_)
        return;
    txtFrom->setText(QStringLiteral("1"));
    txtTo->setText(QString::number(object_->TotalPage()));
    setPanelDisabling(true);
    picPrint->move((width() - picPrint->width()) / 2, (height() - picPrint->height()) / 2);
    // The tooltip names the device from the object's own page setup.
    cmdPrint[1]->setToolTip(QStringLiteral("打印(") + object_->PageSetup().DeviceName + QStringLiteral(")"));
    picPrint->show();
    picPrint->raise();
}

void ctlPreviewAndPrint::ClosePrintPanel()
{
    picPrint->hide();
    setPanelDisabling(false);
}

// Prints at real size on the system printer, then draws the preview again at the zoom shown.
void ctlPreviewAndPrint::printOnPrinter(const std::function<void()>& print)
{
    // The same object serves screen and paper, so its scale and output are switched for the job
    // and put back afterwards.
    object_->setScaleQuotiety(1);
    object_->setOutput(&printing::SystemPrinter());
    print();
    object_->setScaleQuotiety(zoom_);
    object_->setOutput(preview_.get());
    // The redraw needs a current page; an object without pages has nothing to draw again.
    if (object_->TotalPage() > 0 && object_->CurrentPage() > 0) {
        object_->Zoom();
        renewCaption();
    }
}

// Relies on OpenPrintPanel, which shows the panel only when there is a printer object. The panel
// stays open after printing, until ClosePrintPanel is called.
void ctlPreviewAndPrint::PrintRange()
{
    auto warn = [](const QString& text, QLineEdit* focus) {
        dialogs::MsgBox(text, dialogs::vbExclamation, dialogs::defaultTitle());
        focus->setFocus();
    };
    // The checks run in order and stop at the first failure, putting the focus in the box to
    // correct. With 5 pages, 2 to 7 passes the number, zero, sign and order checks and is refused
    // by the last one, with the focus in txtTo.
    if (!vb::IsNumeric(txtFrom->text()))
        return warn(QStringLiteral("请输入起始页码！"), txtFrom);
    if (!vb::IsNumeric(txtTo->text()))
        return warn(QStringLiteral("请输入终止页码！"), txtTo);
    const double from = vb::Val(txtFrom->text());
    const double to = vb::Val(txtTo->text());
    if (from == 0 || to == 0)
        return warn(QStringLiteral("页码不能为零！"), from == 0 ? txtFrom : txtTo);
    if (from < 0 || to < 0)
        return warn(QStringLiteral("页码必须大于零！"), from < 0 ? txtFrom : txtTo);
    if (to < from)
        return warn(QStringLiteral("起始页码不能大于终止页码！"), txtFrom);
    if (to > object_->TotalPage())
        return warn(QStringLiteral("终止页码不在页码有效范围之内！"), txtTo);
    printOnPrinter([&] { object_->PrintA(vb::CInt(from), vb::CInt(to)); });
}

// Prints straight away, without the panel or its range checks, and reports an exception in a
// message box.
void ctlPreviewAndPrint::PrintB()
{
    if (!object_)
        return;
    try {
        printOnPrinter([this] { object_->PrintB(); });
    } catch (...) {
        showRuntimeError("PrintB", 100);
    }
}
