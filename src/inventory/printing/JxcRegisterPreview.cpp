#include "inventory/printing/JxcRegisterPreview.h"

#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "inventory/module/JxcGridList.h"
#include "inventory/printing/JxcPrintPen.h"
#include "inventory/printing/JxcRegisterLayout.h"
#include "inventory/printing/JxcRegisterPlanControls.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Surface.h"

#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMetaObject>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

JXC_REGISTER_FORM_NAMED(JxcRegisterPreview, "Kv_预览frame")

JxcRegisterPreview::JxcRegisterPreview(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Kv_预览frame"));
    setWindowTitle(QStringLiteral("打印(预览)"));
    build();
}

void JxcRegisterPreview::build()
{
    menuBar = new QMenuBar(this);
    mnuPreviousPage = menuBar->addAction(QStringLiteral("前一页(&F)"));
    mnuNextPage = menuBar->addAction(QStringLiteral("后一页(&N)"));
    mnuChange = menuBar->addAction(QStringLiteral("放大/缩小(&C)"));
    mnuPrint = menuBar->addAction(QStringLiteral("打印(&P)"));
    jxc = menuBar->addAction(QStringLiteral("打印设置(&M)"));
    mnuExit = menuBar->addAction(QStringLiteral("关闭(&E)"));
    connect(mnuPreviousPage, &QAction::triggered, this, &JxcRegisterPreview::PreviousPage);
    connect(mnuNextPage, &QAction::triggered, this, &JxcRegisterPreview::NextPage);
    connect(mnuChange, &QAction::triggered, this, &JxcRegisterPreview::Zoom);
    connect(mnuPrint, &QAction::triggered, this, &JxcRegisterPreview::PrintRange);
    connect(jxc, &QAction::triggered, this, &JxcRegisterPreview::Settings);
    connect(mnuExit, &QAction::triggered, this, &QDialog::reject);

    PicFrame = new QScrollArea;
    PicFrame->setAlignment(Qt::AlignCenter);
    PicFrame->setBackgroundRole(QPalette::Dark);
    Picture1 = new QLabel;
    Picture1->setFocusPolicy(Qt::StrongFocus);
    Picture1->installEventFilter(this);
    PicFrame->setWidget(Picture1);

    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    all->setMenuBar(menuBar);
    all->addWidget(PicFrame);
    resize(640, 480); // 9600 by 7200 twips
}

void JxcRegisterPreview::Form_Load()
{
    if (!JxcRegister::ReadyToLoad(this) || !startView())
        close();
}

void JxcRegisterPreview::close()
{
    closing_ = true;
    reject();
}

int JxcRegisterPreview::exec()
{
    return closing_ ? int(QDialog::Rejected) : QDialog::exec();
}

void JxcRegisterPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (closing_)
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    else
        Picture1->setFocus();
}

bool JxcRegisterPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Picture1 && event->type() == QEvent::MouseButtonRelease) {
        Zoom();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool JxcRegisterPreview::startView()
{
    try {
        app::Hourglass hourglass;
        reg_ = JxcRegister::Register();
        reg_.Load(selection);
        unit_ = 1;
        mnuPreviousPage->setEnabled(false);
        mnuNextPage->setEnabled(reg_.unitCount() > 1);
        redraw();
        return true;
    } catch (const JxcRegister::NoSettingsRow&) {
        JxcRegister::ReportNoSettingsRow();
    } catch (const JxcPrint::IllegibleSettings& illegible) {
        mdlGlobal::ShowMsgBox(JxcPrint::SettingsFaultText(illegible.description()), dialogs::vbExclamation,
                              dialogs::defaultTitle());
        FormRegistry::ShowByName(QStringLiteral("fmVPrintSetting"), this);
    } catch (...) {
        JxcRegister::ReportFailure(std::current_exception());
    }
    return false;
}

void JxcRegisterPreview::DrawView(printing::Surface& surface)
{
    for (const JxcRegister::Placement& p : reg_.PlacementsOf(unit_))
        JxcRegister::DrawRegisterPage(surface, reg_, p.x, p.y, p.page, false);
}

void JxcRegisterPreview::redraw()
{
    printing::ImageSurface image;
    const QSizeF sheet = reg_.settings().geometry.sheet;
    image.clear(JxcPrint::tw(sheet.width()), JxcPrint::tw(sheet.height()));
    DrawView(image);
    Picture1->setPixmap(QPixmap::fromImage(image.image()));
    Picture1->resize(image.image().size());
    setCaption();
}

void JxcRegisterPreview::setCaption()
{
    setWindowTitle(QStringLiteral("单据打印(预览)") + QString(60, u' ') +
                   QStringLiteral("第%1页(共%2页)").arg(QString::number(unit_), QString::number(reg_.unitCount())));
}

void JxcRegisterPreview::NextPage()
{
    if (unit_ >= reg_.unitCount())
        return;
    ++unit_;
    mnuPreviousPage->setEnabled(true);
    mnuNextPage->setEnabled(unit_ < reg_.unitCount());
    redraw();
    Picture1->setFocus();
}

void JxcRegisterPreview::PreviousPage()
{
    if (unit_ <= 1)
        return;
    --unit_;
    mnuNextPage->setEnabled(true);
    mnuPreviousPage->setEnabled(unit_ > 1);
    redraw();
    Picture1->setFocus();
}

void JxcRegisterPreview::Zoom()
{
    try {
        reg_.ReadPrintSettings(!reg_.fullScale());
        redraw();
        Picture1->setFocus();
    } catch (const JxcRegister::NoSettingsRow&) {
        JxcRegister::ReportNoSettingsRow();
    } catch (...) {
        JxcRegister::ReportFailure(std::current_exception());
    }
}

void JxcRegisterPreview::PrintRange()
{
    FormRegistry::ShowByName(QStringLiteral("Kv_打印frame"), this,
                             {{QStringLiteral("Selection"), QVariant::fromValue(selection)}});
}

// The register is built anew with the settings as they now stand: first page or sheet, reduced.
void JxcRegisterPreview::Settings()
{
    FormRegistry::ShowByName(QStringLiteral("fmVPrintSetting"), this);
    if (!startView())
        close();
}
