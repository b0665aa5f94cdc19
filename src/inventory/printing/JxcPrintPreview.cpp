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
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace printpreview {

const QString kRangeTitle = QStringLiteral("帐簿打印");
const QString kPlaceSection = QStringLiteral("Kv_预览");
const QString kPlaceKey = QStringLiteral("Geometry");

QLineEdit* pageBox()
{
    auto* box = new QLineEdit;
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), box));
    box->setMaximumWidth(60);
    return box;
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
    const char* captions[5] = {"前页", "后页", "设置", "打印", "退出"};
    for (int i = 0; i < 5; ++i) {
        cmdPreview[i] = new QPushButton(QString::fromUtf8(captions[i]));
        strip->addWidget(cmdPreview[i]);
    }
    strip->addStretch();
    lblPage = new QLabel;
    strip->addWidget(lblPage);

    PicFrame = new QScrollArea;
    PicFrame->setAlignment(Qt::AlignCenter);
    PicFrame->setBackgroundRole(QPalette::Dark);
    Picture1 = new QLabel;
    Picture1->installEventFilter(this);
    PicFrame->setWidget(Picture1);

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

    connect(cboScale, &QComboBox::activated, this, [this](int index) { ZoomTo(index == 1); });
    connect(cmdPreview[0], &QPushButton::clicked, this, &JxcPrintPreview::PreviousClicked);
    connect(cmdPreview[1], &QPushButton::clicked, this, &JxcPrintPreview::NextClicked);
    connect(cmdPreview[2], &QPushButton::clicked, this, &JxcPrintPreview::SettingsClicked);
    connect(cmdPreview[3], &QPushButton::clicked, this, &JxcPrintPreview::PrintFormClicked);
    connect(cmdPreview[4], &QPushButton::clicked, this, &QDialog::reject);
    connect(cancel, &QPushButton::clicked, this, &JxcPrintPreview::CancelRangeClicked);
    connect(confirm, &QPushButton::clicked, this, &JxcPrintPreview::ConfirmRangeClicked);
}

void JxcPrintPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!started_) {
        started_ = true;
        StartView();
    }
}

bool JxcPrintPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Picture1 && event->type() == QEvent::MouseButtonRelease && Picture1->isEnabled()) {
        ZoomTo(!control_.fullScale());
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
    cboScale->setCurrentIndex(0);
    setRangePanel(false);
    Redraw();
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
    const QByteArray saved = QByteArray::fromBase64(
        settings::GetSetting(QStringLiteral("Corvane"), printpreview::kPlaceSection, printpreview::kPlaceKey).toLatin1());
    if (!saved.isEmpty() && restoreGeometry(saved))
        return;
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize size(room.width() * 9 / 10, room.height() * 9 / 10);
    setGeometry(QRect(room.topLeft() + QPoint((room.width() - size.width()) / 2, (room.height() - size.height()) / 2), size));
}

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
        Picture1->resize(image.image().size());
        const double pxPerMm = printing::TwipsPerMm / 15.0;
        const QSizeF frame(PicFrame->width() / pxPerMm, PicFrame->height() / pxPerMm);
        const JxcPrint::ScrollBars bars = JxcPrint::ArrangeScrollBars(size, frame);
        PicFrame->setHorizontalScrollBarPolicy(bars.horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        PicFrame->setVerticalScrollBarPolicy(bars.vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        showButtons();
    } catch (...) {
        mdlGlobal::ShowError();
    }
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
        control_.SetZoom(fullScale);
        const QSignalBlocker quiet(cboScale);
        cboScale->setCurrentIndex(fullScale ? 1 : 0);
        Redraw();
        Picture1->setFocus();
    } catch (...) {
        mdlGlobal::ShowError();
    }
}

void JxcPrintPreview::NextClicked()
{
    control_.NextPage();
    Redraw();
}

void JxcPrintPreview::PreviousClicked()
{
    control_.PreviousPage();
    Redraw();
}

void JxcPrintPreview::SettingsClicked()
{
    FormRegistry::ShowByName(QStringLiteral("fmVPrintSetting"), this);
    StartView();
}

void JxcPrintPreview::setRangePanel(bool open)
{
    picPrint->setVisible(open);
    cboScale->setEnabled(!open);
    for (QPushButton* b : cmdPreview)
        b->setEnabled(!open);
    Picture1->setEnabled(!open);
    PicFrame->horizontalScrollBar()->setEnabled(!open);
    PicFrame->verticalScrollBar()->setEnabled(!open);
    if (!open)
        showButtons();
}

void JxcPrintPreview::PrintFormClicked()
{
    txtFrom->setText(QStringLiteral("1"));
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
        printer.abort();
        mdlGlobal::ShowError();
    }
    Redraw();
}
