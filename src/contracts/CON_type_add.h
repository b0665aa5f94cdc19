// The contract category editor "类别": adds categories one after another, or changes the one named
// by oldName. The kind of a category that contracts name cannot change.
#pragma once

#include <QByteArray>
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {
class ShownRecord;
}

class CON_type_add : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString oldName MEMBER oldName)
public:
    explicit CON_type_add(QWidget* owner = nullptr);

    // Esc, the close box and the cancel button ask before a changed record is dropped.
    void reject() override;

    QString oldName;

    // Reads the category of oldName (change mode) into the fields.
    void Load();
    // True when the category was written.
    bool cmdOKClick();

    QLineEdit* txtName = nullptr;
    QComboBox* cmbType = nullptr;
    QLineEdit* txtKm = nullptr;
    QPushButton* CmdKjkm = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    bool loaded_ = false;
    QByteArray loadedDigest_; // the category changed, as Load read it
    ui::ShownRecord* shown_ = nullptr; // the record as filled or last saved
};
