// "账套删除": deletes books of the application folder and their backups, by one of four choices.
#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QListWidget;
class QPushButton;

class SYS_AcctBook_Delete : public QDialog {
    Q_OBJECT
public:
    enum Choice { MainBookOnly = 0, SelectedBackups = 1, SelectedYears = 2, BookAndAllBackups = 3 };

    explicit SYS_AcctBook_Delete(QWidget* parent = nullptr);

    int choice() const;
    void setChoice(int choice);
    void lstExistFileList_Click();
    void cboBakPeriod_Click();
    void cmdDelete_Click();

private:
    void fillBooks();
    void updateEnabling();
    QString bookFileName() const;
    QString bookBackupFolder() const;
    // Each deletes what its choice names and raises at the first file or folder that will not go.
    void deleteMainBook();
    void deleteSelectedBackups();
    void deleteSelectedYears();
    void deleteBookAndAllBackups();

    QButtonGroup* optChoose_ = nullptr;
    QListWidget* lstExistFileList_ = nullptr;
    QListWidget* lstBakPeriod_ = nullptr;
    QComboBox* cboBakPeriod_ = nullptr;
    QListWidget* lstBakFileList_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
};
