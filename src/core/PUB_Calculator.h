// The calculator window: a pocket calculator whose displayed text the opener can take. The opener
// shows it modally and afterwards reads IsConfirm and, when that is true, sValue.
#pragma once

#include "core/Calculator.h"

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

class PUB_Calculator : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool IsConfirm READ IsConfirm)
    Q_PROPERTY(QString sValue READ sValue)
public:
    explicit PUB_Calculator(QWidget* parent = nullptr);

    // True once "&Go" closed the window; sValue is then the display at that moment ("5.", "12.50").
    bool IsConfirm() const { return isConfirm_; }
    QString sValue() const { return sValue_; }

    QString display() const;
    QString memoryIndicator() const;
    QPushButton* button(int index) const { return buttons_.at(std::size_t(index)); }
    QPushButton* goButton() const { return go_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static int buttonForKey(const QKeyEvent& event);
    bool handleKey(const QKeyEvent& event);
    void press(int index);
    void confirm();
    void refresh();

    Calculator calculator_;
    std::array<QPushButton*, Calculator::ButtonCount> buttons_{};
    QPushButton* go_ = nullptr;
    QLabel* display_ = nullptr;
    QLabel* memory_ = nullptr;
    bool isConfirm_ = false;
    QString sValue_;
};
