// A date box that may be left unset, as the original's date picker with its tick box: unticked it
// holds no date and the date part is greyed.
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

signals:
    void changed();

private:
    QCheckBox* set_ = nullptr;
    QDateEdit* date_ = nullptr;
};

} // namespace ui
