// A date box that may be left unset, as the original's date picker with its tick box: unticked it
// holds no date and the date part is greyed. The focus given to the picker goes to its date, or to its
// tick box while it holds none (a greyed date takes no keys).
#pragma once

#include <QDate>
#include <QWidget>
#include <optional>

class QCheckBox;
class QDateEdit;

namespace ui {

class DatePicker : public QWidget {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

    std::optional<QDate> value() const;
    void setValue(std::optional<QDate> date);
    void clear() { setValue(std::nullopt); }

    QCheckBox* tickBox() const { return set_; }
    QDateEdit* dateField() const { return date_; }

signals:
    void changed();

private:
    void showTicked(bool on);

    QCheckBox* set_ = nullptr;
    QDateEdit* date_ = nullptr;
};

} // namespace ui
