// The date box that may be left unset.
#include "platform/ui/DatePicker.h"

#include "platform/app/App.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>

namespace ui {

DatePicker::DatePicker(QWidget* parent) : QWidget(parent)
{
    set_ = new QCheckBox(this);
    date_ = new QDateEdit(this);
    date_->setDisplayFormat(QStringLiteral("yyyy年MM月dd日"));
    date_->setCalendarPopup(true);
    date_->setDate(app::now().date());
    // Called by hand, because the signals are connected further down and an unticked new box sends
    // no toggled.
    showTicked(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(set_);
    layout->addWidget(date_, 1);
    connect(set_, &QCheckBox::toggled, this, [this](bool on) {
        showTicked(on);
        emit changed();
    });
    connect(date_, &QDateEdit::dateChanged, this, [this] { emit changed(); });
}

std::optional<QDate> DatePicker::value() const
{
    if (!set_->isChecked())
        return std::nullopt;
    return date_->date();
}

// Both parts are blocked while they change, so a caller's new value gives one changed signal
// rather than up to two. With no date the date field keeps its old one, which comes back when the
// box is ticked.
void DatePicker::setValue(std::optional<QDate> date)
{
    const QSignalBlocker blockSet(set_);
    const QSignalBlocker blockDate(date_);
    set_->setChecked(date.has_value());
    // The blocked toggled signal cannot do this.
    showTicked(date.has_value());
    if (date)
        date_->setDate(*date);
    emit changed();
}

void DatePicker::showTicked(bool on)
{
    date_->setEnabled(on);
    setFocusProxy(on ? static_cast<QWidget*>(date_) : set_);
}

} // namespace ui
