// The two marks beside a date box "yyyy-mm-dd" that show which part (year, month or day) the up-down
// steps: Picture1, a bar over the part's digits that blinks by going behind the box and in front of it
// again, and Picture2, a small arrow under the part that stays. Both belong to the box's window and let
// the mouse through to the box.
#pragma once

#include <QObject>

class QLineEdit;
class QWidget;

class DateMarkers : public QObject {
    Q_OBJECT
public:
    enum Part { Year, Month, Day };

    explicit DateMarkers(QLineEdit* box);

    // The part a caret stands in: 0-4 the year, 5-7 the month, 8-10 the day.
    static Part PartAt(int caret);

    // Both marks go to the part under the box's caret.
    void Place();
    void Show();
    void Hide();
    // One beat of the blinking: behind the box when blinkstate is set, in front of it otherwise.
    void Blink(bool blinkstate);

    Part part() const { return part_; }
    QWidget* Picture1;
    QWidget* Picture2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    QLineEdit* box_;
    Part part_ = Year;
};
