// The account search of the opening-data window: a code typed or picked, confirmed or not.
#pragma once

#include <QDialog>

class QLineEdit;

class BASE_cssj_kmcz : public QDialog {
    Q_OBJECT
public:
    explicit BASE_cssj_kmcz(QWidget* owner = nullptr);

    // Shows the dialog over the owner; 1 when 确定 was pressed with a code that is not blank, else 0.
    int Ask(QWidget* owner);
    QString AccountCode() const;
    QLineEdit* codeBox() const { return txtCode_; }
    void Confirm();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* txtCode_ = nullptr;
};
