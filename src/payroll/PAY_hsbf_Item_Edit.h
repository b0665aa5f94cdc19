// The wage-item dialog: a name (typed, or one of the base items) and its type, to add or change an item.
#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace ui {
class ShownRecord;
}

class PAY_hsbf_Item_Edit : public QDialog {
    Q_OBJECT
public:
    explicit PAY_hsbf_Item_Edit(QWidget* owner = nullptr);

    // Esc, the close box and the cancel button ask before a changed record is dropped.
    void reject() override;

    // Add mode ("增加") or change mode ("修改") with the item's name and type.
    void SetAddMode();
    void SetChangeMode(const QString& name, const QString& type);

    QComboBox* cmbName() const { return cmbName_; }
    QRadioButton* optNW(int index) const { return index == 0 ? optNumber_ : optText_; }
    QPushButton* cmdAC() const { return cmdAC_; }

    // The result, read by the definition window after the dialog closes.
    bool blnAC = false;
    QString strXMName;
    QString strXMType;

    // false when the name is refused
    bool Confirm();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void nameChanged(const QString& text);
    void setTypesEnabled(bool enabled);

    QComboBox* cmbName_ = nullptr;
    QRadioButton* optNumber_ = nullptr;
    QRadioButton* optText_ = nullptr;
    QButtonGroup* types_ = nullptr;
    QPushButton* cmdAC_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    ui::ShownRecord* shown_ = nullptr; // the record as filled or last saved
};
