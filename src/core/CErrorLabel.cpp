// The inline error line of a dialog.
#include "core/CErrorLabel.h"

#include "platform/dialogs/Dialogs.h"
#include "core/mdlGlobal.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace {
constexpr int kTwipsPerPixel = 15;
}

void CErrorLabel::Init(QLabel* label, int height)
{
    label_ = label;
    height_ = height;
    if (!label_)
        return;
    label_->setFrameStyle(QFrame::Box | QFrame::Plain);
    label_->setLineWidth(1);
    label_->setAutoFillBackground(true);
    QPalette palette = label_->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    label_->setPalette(palette);
    label_->setFont(QFont(QStringLiteral("Arial"), 9));
    label_->setWordWrap(false);
    label_->hide();
}

void CErrorLabel::Clear()
{
    if (label_)
        label_->clear();
}

bool CErrorLabel::showInLabel(const QString& message, bool isError)
{
    if (!label_)
        return false;
    QWidget* container = label_->parentWidget();
    if (!container)
        return false;
    const int lineHeight = height_ / kTwipsPerPixel;
    if (!containerGrown_) {
        container->resize(container->width(), container->height() + lineHeight);
        const QRect inner = container->contentsRect();
        label_->setGeometry(inner.left(), inner.bottom() + 1 - lineHeight, inner.width(), lineHeight);
        containerGrown_ = true;
    }
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, isError ? QColor(255, 0, 0) : QColor(0, 0, 255));
    label_->setPalette(palette);
    label_->setText(message);
    label_->show();
    return true;
}

void CErrorLabel::Show(const QString& message, QWidget* focusControl, bool selectAll, bool isError)
{
    if (!showInLabel(message, isError))
        dialogs::MsgBox(message, dialogs::vbCritical, QStringLiteral("错误提示"));
    if (!focusControl)
        return;
    if (selectAll)
        mdlGlobal::FocusAndSelectAll(focusControl);
    else
        focusControl->setFocus();
}
