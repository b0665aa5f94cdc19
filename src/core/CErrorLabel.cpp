// The inline error line of a dialog.
#include "core/CErrorLabel.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/ui/Twips.h"
#include "core/mdlGlobal.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace {

QString withoutTrailingBreaks(QString text)
{
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

} // namespace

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
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A long message wraps inside the dialog's width instead of widening the dialog.
    label_->setWordWrap(true);
    label_->setMinimumWidth(0);
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    policy.setRetainSizeWhenHidden(true);
    label_->setSizePolicy(policy);
    label_->setFixedHeight(ui::twipsToPixels(height_));
    QWidget* container = label_->parentWidget();
    auto* layout = container ? qobject_cast<QBoxLayout*>(container->layout()) : nullptr;
    if (layout && layout->indexOf(label_) < 0)
        layout->addWidget(label_);
    label_->hide();
}

void CErrorLabel::Clear()
{
    if (!label_)
        return;
    label_->clear();
    label_->hide();
}

bool CErrorLabel::inLayout() const
{
    const QWidget* container = label_->parentWidget();
    return container && container->layout() && container->layout()->indexOf(label_) >= 0;
}

// A dialog without a layout has no room kept for the line: it grows once and the line takes the new
// strip at its bottom, below everything that was there.
void CErrorLabel::placeInGrownContainer(QWidget* container)
{
    if (containerGrown_)
        return;
    const int lineHeight = ui::twipsToPixels(height_);
    container->resize(container->width(), container->height() + lineHeight);
    const QRect inner = container->contentsRect();
    label_->setGeometry(inner.left(), inner.bottom() + 1 - lineHeight, inner.width(), lineHeight);
    containerGrown_ = true;
}

// A message of more lines than the line holds makes the line and the dialog taller by the same amount,
// downwards, so nothing above the line moves.
void CErrorLabel::fitHeightTo(const QString& message, QWidget* container)
{
    container->layout()->activate();
    const QMargins margins = label_->contentsMargins();
    const int width = std::max(1, label_->width() - margins.left() - margins.right() - 2 * label_->margin());
    const QRect text = QFontMetrics(label_->font())
                           .boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, withoutTrailingBreaks(message));
    const int needed = text.height() + margins.top() + margins.bottom() + 2 * label_->margin();
    const int grow = needed - label_->height();
    if (grow <= 0)
        return;
    label_->setFixedHeight(needed);
    container->resize(container->width(), container->height() + grow);
}

bool CErrorLabel::showInLabel(const QString& message, bool isError)
{
    if (!label_)
        return false;
    QWidget* container = label_->parentWidget();
    if (!container)
        return false;
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, isError ? QColor(255, 0, 0) : QColor(0, 0, 255));
    label_->setPalette(palette);
    label_->setText(message);
    if (inLayout())
        fitHeightTo(message, container);
    else
        placeInGrownContainer(container);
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
