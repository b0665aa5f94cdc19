/*
 * Runs the preview window around a PrintControl, which holds the plan and the page on view while
 * this code owns the widgets. The first show event starts the control through StartOrAdjust, which
 * sends the user to the settings until the start works or is given up. User actions change the
 * control first, then Redraw paints its page into the label and placePage arranges label and bars
 * in the frame. The range panel locks the view and the buttons while it is open.
 */
#include "inventory/printing/JxcPrintPreview.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Printers.h"
#include "platform/print/Surface.h"
#include "platform/settings/Settings.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace printpreview {

const QString kRangeTitle = QStringLiteral("帐簿打印");
const QString kPlaceSection = QStringLiteral("Kv_预览");
const QString kPlaceKey = QStringLiteral("Geometry");

// Takes at most five digits, so toInt cannot overflow; the empty text passes as well and is left
// for CheckRange to judge.
QLineEdit* pageBox()
{
    auto* box = new QLineEdit;
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), box));
    box->setMaximumWidth(60);
    return box;
}

// The page picture is drawn at 15 twips a pixel; the frame is measured in millimetres.
constexpr double kPixelsPerMm = printing::TwipsPerMm / 15.0;

// At about 56.7 twips a millimetre, 10 mm become 38 pixels.
int pixels(double mm) { return qRound(mm * kPixelsPerMm); }

// A shown bar takes the figures of its direction; unless kept, it starts at the page's first place.
void setBar(QScrollBar* bar, const JxcPrint::ScrollBarRange& range, bool keep)
{
    // Asked before placePage changes the visibility, so a bar that has just become needed starts
    // at the beginning even when keep is set. isVisibleTo does not depend on the dialog itself
    // being shown yet.
    const bool wasShown = bar->isVisibleTo(bar->parentWidget());
    // The signs turn round because a bar's value grows while the page's edge moves left or up: min
    // 10 and max -150 become a bar from -10 to 150.
    bar->setRange(-range.min, -range.max);
    bar->setPageStep(range.largeChange);
    bar->setSingleStep(range.smallChange);
    if (!keep || !wasShown)
        bar->setValue(-range.min);
}

} // namespace printpreview

JxcPrintPreview::JxcPrintPreview(const JxcPrint::ColumnSet& set, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Kv_预览"));
    setWindowTitle(QStringLiteral("打印预览"));
    control_.set = set;
    build();
    restorePlace();
}

void JxcPrintPreview::build()
{
    auto* strip = new QHBoxLayout;
    cboScale = new QComboBox;
    cboScale->addItems({QStringLiteral("50%"), QStringLiteral("100%")});
    strip->addWidget(cboScale);
    // The position in this list is the button's index in cmdPreview, by which the connections
    // below and showButtons address it.
    const char* captions[5] = {"前页", "后页", "设置", "打印", "退出"};
    for (int i = 0; i < 5; ++i) {
        cmdPreview[i] = new QPushButton(QString::fromUtf8(captions[i]));
        strip->addWidget(cmdPreview[i]);
    }
    strip->addStretch();
    lblPage = new QLabel;
    strip->addWidget(lblPage);

    PicFrame = new QWidget;
    PicFrame->setBackgroundRole(QPalette::Dark);
    PicFrame->setAutoFillBackground(true);
    PicFrame->installEventFilter(this);
    Picture1 = new QLabel(PicFrame);
    Picture1->installEventFilter(this);
    HScroll1 = new QScrollBar(Qt::Horizontal, PicFrame);
    VScroll1 = new QScrollBar(Qt::Vertical, PicFrame);
    Picture2 = new QWidget(PicFrame);
    Picture2->setAutoFillBackground(true);
    HScroll1->hide();
    VScroll1->hide();
    Picture2->hide();

    picPrint = new QFrame;
    picPrint->setFrameShape(QFrame::Box);
    auto* panel = new QVBoxLayout(picPrint);
    panel->addWidget(new QLabel(QStringLiteral("请选择欲打印的页码范围：")));
    auto* range = new QHBoxLayout;
    txtFrom = printpreview::pageBox();
    txtTo = printpreview::pageBox();
    range->addWidget(new QLabel(QStringLiteral("从")));
    range->addWidget(txtFrom);
    range->addWidget(new QLabel(QStringLiteral("页到第")));
    range->addWidget(txtTo);
    range->addWidget(new QLabel(QStringLiteral("页")));
    panel->addLayout(range);
    auto* panelButtons = new QHBoxLayout;
    auto* cancel = new QPushButton(QStringLiteral("取消"));
    auto* confirm = new QPushButton(QStringLiteral("确认"));
    panelButtons->addWidget(cancel);
    panelButtons->addWidget(confirm);
    panel->addLayout(panelButtons);
    picPrint->setVisible(false);

    auto* all = new QVBoxLayout(this);
    all->addLayout(strip);
    all->addWidget(picPrint, 0, Qt::AlignHCenter);
    all->addWidget(PicFrame, 1);

    // activated fires on the user's choice alone, so the setCurrentIndex in StartView does not
    // zoom a second time.
    connect(cboScale, &QComboBox::activated, this, [this](int index) { ZoomTo(index == 1); });
    connect(cmdPreview[0], &QPushButton::clicked, this, &JxcPrintPreview::PreviousClicked);
    connect(cmdPreview[1], &QPushButton::clicked, this, &JxcPrintPreview::NextClicked);
    connect(cmdPreview[2], &QPushButton::clicked, this, &JxcPrintPreview::SettingsClicked);
    connect(cmdPreview[3], &QPushButton::clicked, this, &JxcPrintPreview::PrintFormClicked);
    connect(cmdPreview[4], &QPushButton::clicked, this, &QDialog::reject);
    connect(HScroll1, &QScrollBar::valueChanged, this, &JxcPrintPreview::movePage);
    connect(VScroll1, &QScrollBar::valueChanged, this, &JxcPrintPreview::movePage);
    connect(cancel, &QPushButton::clicked, this, &JxcPrintPreview::CancelRangeClicked);
    connect(confirm, &QPushButton::clicked, this, &JxcPrintPreview::ConfirmRangeClicked);
}

void JxcPrintPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Later show events must not restart the job. The flag is set first, since StartView can open
    // windows and let further events in before it returns.
    if (!started_) {
        started_ = true;
        StartView();
    }
}

bool JxcPrintPreview::eventFilter(QObject* watched, QEvent* event)
{
    // A filter sees the event before a disabled widget discards it, so the lock of the open range
    // panel has to be tested here.
    if (watched == Picture1 && event->type() == QEvent::MouseButtonRelease && Picture1->isEnabled()) {
        ZoomTo(!control_.fullScale());
        return true;
    }
    if (watched == PicFrame && event->type() == QEvent::Resize)
        placePage(true);
    // the wheel over the page or the frame moves the page as its bar does
    if ((watched == PicFrame || watched == Picture1) && event->type() == QEvent::Wheel) {
        // The vertical bar goes first; the horizontal one serves when the page exceeds the frame
        // only sideways.
        QScrollBar* bar = VScroll1->isVisibleTo(PicFrame) ? VScroll1 : HScroll1;
        if (bar->isVisibleTo(PicFrame) && bar->isEnabled())
            QCoreApplication::sendEvent(bar, event);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool JxcPrintPreview::StartView()
{
    if (!StartOrAdjust(control_, this)) {
        reject();
        return false;
    }
    // A successful Start shows page 1 at 50 %, so the box is set to match and the bars drop their
    // old places.
    cboScale->setCurrentIndex(0);
    setRangePanel(false);
    Redraw();
    placePage(false);
    return true;
}

// Settings that cannot print send the user to the settings window, and the start is tried again
// until it succeeds; the settings window cannot mend the documents, so their fault ends it at once.
bool JxcPrintPreview::StartOrAdjust(JxcPrint::PrintControl& control, QWidget* owner)
{
    for (;;) {
        const std::optional<JxcPrint::StartFailure> failure = control.Start();
        if (!failure)
            return true;
        mdlGlobal::ShowMsgBox(JxcPrint::StartRefusal(*failure), dialogs::vbOKOnly, QStringLiteral("Corvane财务软件"));
        if (!failure->settingsCause)
            return false;
        // The loop relies on this call returning after the window is closed; the next Start then
        // works from what was saved.
        FormRegistry::ShowByName(QStringLiteral("fmVPrintSetting"), owner);
        // a book the settings window could not give its table (read-only, say) would ask for ever
        if (!mdlDAO::TableExists(QStringLiteral("VPrintInfo")))
            return false;
    }
}

// The first preview takes most of the screen, whatever the desktop does with a maximised dialog;
// afterwards it opens as the user last left it.
void JxcPrintPreview::restorePlace()
{
    // saveGeometry yields bytes, kept as Base64 to fit a text setting; a blank or unusable value
    // falls through to the default place.
    const QByteArray saved = QByteArray::fromBase64(
        settings::GetSetting(QStringLiteral("Corvane"), printpreview::kPlaceSection, printpreview::kPlaceKey).toLatin1());
    if (!saved.isEmpty() && restoreGeometry(saved))
        return;
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize size(room.width() * 9 / 10, room.height() * 9 / 10);
    // The room's own corner is added because it need not be at 0,0. A room of 1920 x 1040 gives
    // 1728 x 936, set in by 96 and 52.
    setGeometry(QRect(room.topLeft() + QPoint((room.width() - size.width()) / 2, (room.height() - size.height()) / 2), size));
}

// Closing by button, Escape or the title bar passes through here, so the place is kept in each
// case; it is read before QDialog::done hides the window.
void JxcPrintPreview::done(int result)
{
    settings::SaveSetting(QStringLiteral("Corvane"), printpreview::kPlaceSection, printpreview::kPlaceKey,
                          QString::fromLatin1(saveGeometry().toBase64()));
    QDialog::done(result);
}

void JxcPrintPreview::Redraw()
{
    try {
        printing::ImageSurface image;
        const QSizeF size = control_.PictureSize();
        image.clear(printing::mmToTwips(size.width()), printing::mmToTwips(size.height()));
        control_.DrawView(image);
        Picture1->setPixmap(QPixmap::fromImage(image.image()));
        // The label takes the picture's size, so a click beside the page does not zoom.
        Picture1->resize(image.image().size());
        showButtons();
    } catch (...) {
        mdlGlobal::ShowError();
    }
}

// The page and its bars for the zoom on view: a direction the page fits (within 5.1 mm) is centred
// without a bar, a direction it exceeds gets a bar along the frame's edge and starts 10 mm (4 mm
// reduced) from that edge. A resize keeps where the user had scrolled a bar that stays.
void JxcPrintPreview::placePage(bool keepBars)
{
    const QSizeF frameMm(PicFrame->width() / printpreview::kPixelsPerMm, PicFrame->height() / printpreview::kPixelsPerMm);
    const JxcPrint::ScrollBars bars = JxcPrint::ArrangeScrollBars(control_.PictureSize(), frameMm, control_.layout().s);
    // Setting ranges and values would emit valueChanged and run movePage with half-arranged bars;
    // the single move below does the work instead.
    const QSignalBlocker quietAcross(HScroll1);
    const QSignalBlocker quietDown(VScroll1);
    const int across = HScroll1->sizeHint().height();
    const int down = VScroll1->sizeHint().width();
    const int w = PicFrame->width(), h = PicFrame->height();
    if (bars.horizontal) {
        printpreview::setBar(HScroll1, bars.across, keepBars);
        HScroll1->setGeometry(0, h - across, bars.vertical ? w - down : w, across);
    }
    if (bars.vertical) {
        printpreview::setBar(VScroll1, bars.down, keepBars);
        VScroll1->setGeometry(w - down, 0, down, bars.horizontal ? h - across : h);
    }
    Picture2->setGeometry(w - down, h - across, down, across);
    // Visibility changes after setBar, which needs to know what was shown before.
    HScroll1->setVisible(bars.horizontal);
    VScroll1->setVisible(bars.vertical);
    Picture2->setVisible(bars.horizontal && bars.vertical);
    // A bar at its start has the value -10 for a 10 mm margin, so minus the value puts the page 38
    // pixels in; without a bar pageAt centres it.
    Picture1->move(bars.horizontal ? -printpreview::pixels(HScroll1->value()) : printpreview::pixels(bars.pageAt.x()),
                   bars.vertical ? -printpreview::pixels(VScroll1->value()) : printpreview::pixels(bars.pageAt.y()));
    // Page and bars are siblings in the frame, so the bars are lifted above a page that reaches
    // under them.
    HScroll1->raise();
    VScroll1->raise();
    Picture2->raise();
}

// A moved bar moves the page to minus its value and gives the page the focus; a hidden bar is not
// the page's to follow.
void JxcPrintPreview::movePage()
{
    // sender is null when no signal runs the method, and then nothing moves. One slot serves both
    // bars, and the coordinate of the other direction is left alone.
    const QScrollBar* bar = qobject_cast<QScrollBar*>(sender());
    if (!bar || !bar->isVisibleTo(PicFrame))
        return;
    if (bar == HScroll1)
        Picture1->move(-printpreview::pixels(HScroll1->value()), Picture1->y());
    else
        Picture1->move(Picture1->x(), -printpreview::pixels(VScroll1->value()));
    Picture1->setFocus();
}

void JxcPrintPreview::showButtons()
{
    cmdPreview[0]->setEnabled(control_.previousEnabled());
    cmdPreview[1]->setEnabled(control_.nextEnabled());
    lblPage->setText(control_.PageLabel());
}

void JxcPrintPreview::ZoomTo(bool fullScale)
{
    try {
        // The control changes scale first, as Redraw and placePage both read its layout. The bars
        // then start afresh because their old values belong to the other page size.
        control_.SetZoom(fullScale);
        const QSignalBlocker quiet(cboScale);
        cboScale->setCurrentIndex(fullScale ? 1 : 0);
        Redraw();
        placePage(false);
        Picture1->setFocus();
    } catch (...) {
        mdlGlobal::ShowError();
    }
}

// Turning keeps the bars as they are: every page of a job is as large as the one before.
void JxcPrintPreview::NextClicked()
{
    control_.NextPage();
    Redraw();
    Picture1->setFocus();
}

void JxcPrintPreview::PreviousClicked()
{
    control_.PreviousPage();
    Redraw();
    Picture1->setFocus();
}

void JxcPrintPreview::SettingsClicked()
{
    FormRegistry::ShowByName(QStringLiteral("fmVPrintSetting"), this);
    // Runs whatever was done in the settings window, so the view returns to page 1 at 50 %.
    StartView();
}

void JxcPrintPreview::setRangePanel(bool open)
{
    picPrint->setVisible(open);
    cboScale->setEnabled(!open);
    // Closing the panel enables all five buttons; showButtons must follow to disable 前页 or 后页
    // again where the control allows no turning.
    for (QPushButton* b : cmdPreview)
        b->setEnabled(!open);
    Picture1->setEnabled(!open);
    HScroll1->setEnabled(!open);
    VScroll1->setEnabled(!open);
    if (!open)
        showButtons();
}

void JxcPrintPreview::PrintFormClicked()
{
    txtFrom->setText(QStringLiteral("1"));
    // Proposes the whole job, counted in sheets when arranging, which is the unit PrintRange
    // prints in.
    txtTo->setText(QString::number(control_.arranging() ? control_.sheetCount() : control_.pageCount()));
    setRangePanel(true);
}

void JxcPrintPreview::CancelRangeClicked()
{
    setRangePanel(false);
}

void JxcPrintPreview::ConfirmRangeClicked()
{
    if (const auto refused = control_.CheckRange(txtFrom->text(), txtTo->text())) {
        mdlGlobal::ShowMsgBox(refused->first, dialogs::vbExclamation, printpreview::kRangeTitle);
        QLineEdit* box = refused->second == 0 ? txtFrom : txtTo;
        box->setFocus();
        box->selectAll();
        return;
    }
    printing::PrinterSurface& printer = printing::SystemPrinter();
    try {
        control_.PrintRange(printer, txtFrom->text().toInt(), txtTo->text().toInt());
    } catch (...) {
        // PrintRange raises without ending the job, so the job is dropped here before the message
        // is shown.
        printer.abort();
        mdlGlobal::ShowError();
    }
    // Printing used the paper scale, so the page is drawn once more from the settings back at the
    // screen's zoom.
    Redraw();
}
