// The window "会计期间": sets the book's current month by hand, for operators with the right.
#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

class BASE_kjqj : public QDialog {
    Q_OBJECT
public:
    explicit BASE_kjqj(QWidget* owner = nullptr);
    ~BASE_kjqj() override;

    QComboBox* PeriodBox() const { return cboPeriod_; }
    QPushButton* OKButton() const { return cmdOK_; }
    QPushButton* CancelButton() const { return cmdCancel_; }

    // "确定" and "取消", callable from tests.
    void Confirm();
    void Cancel();

public slots:
    // Esc and the close box leave as 取消 does, with its log line.
    void reject() override;

private:
    QComboBox* cboPeriod_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};
