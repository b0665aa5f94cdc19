// The waiting window.
#include "core/PUB_Display.h"

#include "platform/app/App.h"
#include "core/UIPublic.h"

#include <QLabel>
#include <QVBoxLayout>

// Builds a frameless notice around a single centred label. ShowInfo fills and shows it, and text()
// reads the label back, so no second copy is kept.
PUB_Display::PUB_Display(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), label_(new QLabel(this))
{
    setObjectName(QStringLiteral("PUB_Display"));
    setWindowIcon(UIPublic::AppIcon());
    label_->setAlignment(Qt::AlignCenter);
    label_->setMinimumSize(320, 60);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
}

void PUB_Display::ShowInfo(const QString& text)
{
    try {
        label_->setText(text);
        // Set before show(), because Qt applies a change of modality only when the window is next
        // shown.
        setModal(false);
        show();
        raise();
        app::DoEvents();
    } catch (...) {
        // a notice that cannot be shown never stops the work it announces
    }
}

QString PUB_Display::text() const { return label_->text(); }
