// The region editor: adds regions one after another, or changes the name and the parent of the
// region selected in the region window.
#pragma once

#include <QByteArray>
#include <QDialog>

class BASE_dqzl;
class QLineEdit;
class QPushButton;

namespace ui {
class ShownRecord;
}

class BASE_dqzl_Edit : public QDialog {
    Q_OBJECT
public:
    BASE_dqzl_Edit(BASE_dqzl* regions, bool modify);

    // Esc, the close box and the cancel button ask before a changed record is dropped.
    void reject() override;

    bool G_IsModify = false;
    int m_CsyId = 0;

    QLineEdit* TxtDqmc() const { return txtDqmc_; }
    QLineEdit* LabCsy() const { return labCsy_; }
    QPushButton* CmdAdd() const { return cmdAdd_; }

    // The parent as the picker hands it back.
    void SetParent(int id, const QString& name);
    void CmdAdd_Click();
    void CmdCsy_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void showInputError(const QString& message);

    BASE_dqzl* regions_ = nullptr;
    QLineEdit* txtDqmc_ = nullptr;
    QLineEdit* labCsy_ = nullptr;
    QPushButton* cmdAdd_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    int regionId_ = 0;
    QByteArray loaded_; // the region's digest as loaded (RegionServices::RegionDigest)
    QString oldName_;
    ui::ShownRecord* shown_ = nullptr; // the record as filled or last saved
};
