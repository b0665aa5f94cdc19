// The amount box: the entry control for amounts, prices, quantities and numbers of days. Its text is
// always a formatted number with PreLen decimals; it takes the keyboard over, makes every edit itself
// (typing, paste and drop alike, by the rules of AmountText) and tells its window about the navigation
// keys through events of its own. Text mode (Alpha) makes it a plain text field.
//
// The windows know it under three names, one control here with a variant setting: pvq1 (with
// SelText), PVQ, and Kongjian (with MaxLength, honoured in text mode). A window's Locked request keeps
// the value from changing by typing or paste; the navigation events and the "." caret jump still work.
#pragma once

#include "platform/ui/AmountText.h"

#include <QColor>
#include <QFont>
#include <QWidget>

class QLineEdit;
class QKeyEvent;

namespace ui {

class AmountField;

class AmountBox : public QWidget {
    Q_OBJECT
public:
    enum Variant { pvq1, PVQ, Kongjian };

    explicit AmountBox(QWidget* parent = nullptr, Variant variant = PVQ);
    ~AmountBox() override;

    Variant variant() const { return variant_; }

    double GetValue() const;
    void SetValue(double value);
    // Outside text mode a text given is read as a number (letters, blanks and "*" dropped) and formatted.
    QString Text() const;
    void setText(const QString& text);

    // Each of these reformats the current value.
    int IntLen() const { return settings_.IntLen; }
    void setIntLen(int digits);
    int PreLen() const { return settings_.PreLen; }
    void setPreLen(int decimals);
    bool Commas() const { return settings_.Commas; }
    void setCommas(bool on);
    bool Sign() const { return settings_.Sign; }
    void setSign(bool on);
    bool Alpha() const { return alpha_; }
    void setAlpha(bool on);

    QColor ForeColor() const;
    void setForeColor(const QColor& color);
    QColor BackColor() const;
    void setBackColor(const QColor& color);
    bool EnableD() const;
    void setEnableD(bool on);
    // The inner field's font; QWidget::setFont on the box sets it.
    QFont Font() const;
    bool Locked() const { return locked_; }
    void setLocked(bool on);
    int selstart() const;
    void setselstart(int position);
    int SelLength() const;
    void setSelLength(int length);
    // pvq1's member. Setting it replaces the selection the way a paste does.
    QString SelText() const;
    void setSelText(const QString& text);
    // Kongjian's member: 0 is no limit; outside text mode it stays 0.
    int MaxLength() const { return maxLength_; }
    void setMaxLength(int length);
    bool txtEnable() const;
    void setTxtEnable(bool on);

    QLineEdit* field() const;

signals:
    void TextChanged();
    void GotFocused();  // declared for the windows; the box does not raise it
    void LostFocused(); // the same
    void LeftPressed();
    void UpPressed();
    void RightPressed();
    void DownPressed();
    void ReturnPressed();
    void PgUpPressed();
    void PgDnPressed();
    // Handlers may change the arguments; a key code set to 0 drops the key where the box would
    // otherwise pass it on to the field (text mode, Left and Right).
    void KeyDown(int& KeyCode, int& Shift);
    void KeyUp(int& KeyCode, int& Shift);
    void DblClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    friend class AmountField;

    AmountText current() const;
    void apply(const AmountText& state);
    void reformat();
    void applyMaxLength();
    void keyDown(QKeyEvent* event);
    void keyUp(QKeyEvent* event);
    void numericKeyDown(QKeyEvent* event, int code, int shift);
    bool navigate(int& code, int shift);
    void pasteText(const QString& text);
    void copySelection() const;

    Variant variant_;
    AmountSettings settings_;
    bool alpha_ = false;
    bool locked_ = false;
    int maxLength_ = 0;
    AmountField* field_;
};

} // namespace ui
