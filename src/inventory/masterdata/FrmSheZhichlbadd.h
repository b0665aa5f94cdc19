// The item-category editor: adds categories one after another, or modifies the one chosen in the tree.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <memory>

class CErrorLabel;
class FrmSheZhiChlb;
class QLabel;
class QLineEdit;
class QPushButton;

// 0 add, -1 modify: set by the tree before it shows the editor.
extern int gblnEditCategory;

namespace ui {
class ShownRecord;
}

class FrmSheZhichlbadd : public QDialog {
    Q_OBJECT
public:
    // The tree is rebuilt after every save; oldCode is the category modified (empty when adding).
    FrmSheZhichlbadd(FrmSheZhiChlb* tree, const QString& oldCode, QWidget* owner = nullptr);

    // Esc, the close box and the cancel button ask before a changed record is dropped.
    void reject() override;
    ~FrmSheZhichlbadd() override;

    int pIndex = -1;
    // "确定": true when saved.
    bool OkClick();

    QLineEdit* TxtlbBm = nullptr;
    QLineEdit* TxtlbMc = nullptr;
    QLabel* Lbllbadd = nullptr;
    QPushButton* cmdlbOk = nullptr;
    QPushButton* cmdlbclose = nullptr;
    QLabel* lblInfoError = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void enableOk();

    FrmSheZhiChlb* tree_;
    QString oldCode_;
    QByteArray loaded_; // the digest of the category modified, as the editor read it
    std::unique_ptr<CErrorLabel> errorLabel_;
    ui::ShownRecord* shown_ = nullptr; // the record as filled or last saved
};
