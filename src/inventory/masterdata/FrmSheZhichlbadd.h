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

class FrmSheZhichlbadd : public QDialog {
    Q_OBJECT
public:
    // The tree is rebuilt after every save; oldCode is the category modified (empty when adding).
    FrmSheZhichlbadd(FrmSheZhiChlb* tree, const QString& oldCode, QWidget* owner = nullptr);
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
};
