// "打开账套": picks a book of the application folder or one of its backup files; the chosen path goes
// back to the main window through the hand-over object, which then opens it.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

class SYS_AcctBook_Open : public QDialog {
    Q_OBJECT
public:
    explicit SYS_AcctBook_Open(QWidget* parent = nullptr);

    void lstExistFileList_Click();
    void cboAccountYear_Click();
    void cmdOpen_Click();

private:
    QString selectedBookBackupFolder() const;

    QListWidget* lstExistFileList_ = nullptr;
    QComboBox* cboAccountYear_ = nullptr;
    QListWidget* lstBakFileList_ = nullptr;
    QCheckBox* chkOpenBakFile_ = nullptr;
    QPushButton* cmdOpen_ = nullptr;
};
