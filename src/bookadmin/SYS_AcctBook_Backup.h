// "账套备份": backs the closed book up into its year folder below the fixed backup folder, optionally
// compacting it first. The caller closes the book before the show and opens it again afterwards.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

class SYS_AcctBook_Backup : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString pstrAccountFileName MEMBER pstrAccountFileName)
    Q_PROPERTY(QString pstrAccountYear MEMBER pstrAccountYear)
    Q_PROPERTY(QString pstrBakStatus MEMBER pstrBakStatus)
public:
    explicit SYS_AcctBook_Backup(QWidget* parent = nullptr);

    QString pstrAccountFileName;
    QString pstrAccountYear;
    QString pstrBakStatus;

    // Shows the members and the year folder's backups; runs once, at the first show.
    void Form_Load();
    void cmdBackup_Click();
    QString displayText() const;
    QStringList listedFiles() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString yearFolder() const;
    void fillList();

    bool loaded_ = false;
    QLabel* lblFile_ = nullptr;
    QLabel* lblYear_ = nullptr;
    QLabel* lblFolder_ = nullptr;
    QListWidget* lstBakFileList_ = nullptr;
    QCheckBox* chkCompact_ = nullptr;
    QLabel* lblDisplay_ = nullptr;
    QLineEdit* txtCurrentDate_ = nullptr;
};
