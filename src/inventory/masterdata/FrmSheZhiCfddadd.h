// The warehouse editor: adds warehouses one after another, or modifies the one selected in the list.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <memory>

class CErrorLabel;
class FrmSheZhiCfdd;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class ShownRecord;
}

class FrmSheZhiCfddadd : public QDialog {
    Q_OBJECT
public:
    // oldCode empty: add mode.
    FrmSheZhiCfddadd(FrmSheZhiCfdd* list, const QString& oldCode, QWidget* owner = nullptr);

    // Esc, the close box and the cancel button ask before a changed record is dropped.
    void reject() override;
    ~FrmSheZhiCfddadd() override;

    bool OkClick();

    QLineEdit* Txtddbm = nullptr;
    QLineEdit* Txtddmc = nullptr;
    QLineEdit* Txtdddz = nullptr;
    QPushButton* CmdddOk = nullptr;
    QPushButton* CmdddCancel = nullptr;
    QLabel* lblInfoError = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void enableOk();

    FrmSheZhiCfdd* list_;
    QString oldCode_;
    QByteArray loaded_; // the digest of the warehouse modified, as the editor read it
    std::unique_ptr<CErrorLabel> errorLabel_;
    ui::ShownRecord* shown_ = nullptr; // the record as filled or last saved
};
