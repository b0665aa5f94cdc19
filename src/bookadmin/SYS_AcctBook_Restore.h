// "账套恢复": copies a backup of the fixed backup folder, or the copy made when a book was closed, into
// the application folder as a new book, optionally taking over the backup history of its book.
#pragma once

#include "platform/jet/ServerBookName.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class SYS_AcctBook_Restore : public QDialog {
    Q_OBJECT
public:
    explicit SYS_AcctBook_Restore(QWidget* parent = nullptr);

    void lstExistFileList_Click();
    void cboAccountYear_Click();
    void chkIsFromAutoBakFile_Click();
    void cmdRestore_Click();
    // "恢复到数据库服务器上" (only where Corvane.ini names a server).
    void SetToServer(bool toServer);
    QString displayText() const;

private:
    QString bookName() const;
    QListWidget* relevantList() const;
    void enableRestoreControls();
    bool copyToServer(const QString& file, const QString& target);

    QListWidget* lstExistFileList_ = nullptr;
    QComboBox* cboAccountYear_ = nullptr;
    QListWidget* lstBakFileList_ = nullptr;
    QCheckBox* chkIsFromAutoBakFile_ = nullptr;
    QListWidget* lstAutoBakFileList_ = nullptr;
    QCheckBox* chkIsMainFile_ = nullptr;
    QLineEdit* txtFileTitle_ = nullptr;
    QCheckBox* chkToServer_ = nullptr;
    std::optional<jet::ServerBookName> server_;
    QLabel* lblDisplay_ = nullptr;
    QPushButton* cmdRestore_ = nullptr;
};
