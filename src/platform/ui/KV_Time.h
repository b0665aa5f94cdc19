// The date box: one field that shows a date as "yyyy年mm月dd日" in fixed positions (year right-aligned
// in four characters, month and day in two; a blank part is blanks), edited part by part. The part under
// the caret is selected whole, digits shift in from the right, Delete and Backspace reset the part, the
// arrow keys and Enter move between parts, and an optional spinner steps the selected part with
// wrap-around. The field never inserts anything by itself.
//
// Years are counted by the runtime's date rules when the days of February are needed: a blank year
// counts as 0, and years 0–29 stand for 2000–2029, 30–99 for 1930–1999 (so "0000" has a 29 February).
#pragma once

#include <QVariant>
#include <QWidget>

class QKeyEvent;
class QToolButton;

namespace ui {

class DateField;

class KV_Time : public QWidget {
    Q_OBJECT
public:
    explicit KV_Time(QWidget* parent = nullptr);
    ~KV_Time() override;

    // Days of the month as text; a blank year counts as "0000", a blank month as "01".
    static QString Maxday(const QString& Yearofdate, const QString& Monthofdate);

    // The colour as the decimal text of the original's colour number (red + green·256 + blue·65536).
    QString ForeColor() const;
    void setForeColor(const QString& colorNumber);
    QString FontName() const;
    void setFontName(const QString& name);
    bool FontBold() const;
    void setFontBold(bool bold);
    int FontSize() const;
    void setFontSize(int points);

    // A date (or a date text) is shown in the layout; anything else is put into the field as given.
    QString Text() const;
    void setText(const QVariant& value);

    bool UpDownVis() const { return upDownVis_; }
    void setUpDownVis(bool visible);
    bool Emptyed() const { return emptyed_; }
    void setEmptyed(bool on) { emptyed_ = on; }
    int tInRect() const { return tInRect_; }
    void settInRect(int part) { tInRect_ = part; }
    bool EnableY() const { return enableY_; }
    void setEnableY(bool on) { enableY_ = on; }
    bool EnableM() const { return enableM_; }
    void setEnableM(bool on) { enableM_ = on; }
    bool EnableD() const { return enableD_; }
    void setEnableD(bool on) { enableD_ = on; }

    QWidget* field() const;
    QToolButton* spinUpButton() const { return up_; }
    QToolButton* spinDownButton() const { return down_; }

signals:
    void change(); // declared for the windows; the control does not raise it
    // Raised for every key going down, before the control acts on Enter; a handler that sets the
    // key code to 0 keeps Enter from moving on.
    void KeyDown(int& KeyCode, int& Shift);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    friend class DateField;
    enum Part { Year = 1, Month = 2, Day = 3 };
    struct Parts {
        QString year, month, day;
    };

    Parts parts() const;
    void setParts(const Parts& parts);
    int caret() const;
    static Part partAt(int caret);
    void selectPart(Part part);
    bool partEnabled(Part part) const;
    QString normalised(Part part, int value) const;
    void clampDay(Parts& p) const;

    void keyDown(QKeyEvent* event);
    void keyUp(QKeyEvent* event);
    void typeDigit(int digit);
    void resetPart();
    void spin(bool up);
    void leaveField();
    void layOut(bool upDownJustSet);

    DateField* field_;
    QWidget* spinner_;
    QToolButton* up_;
    QToolButton* down_;
    bool upDownVis_ = false;
    bool emptyed_ = true;
    int tInRect_ = 0;
    bool enableY_ = true;
    bool enableM_ = true;
    bool enableD_ = true;
};

} // namespace ui
