/*
 * Shows the book to be backed up with the backups already in its year folder, and makes a new one
 * on request. The caller sets the three pstr members after construction and before the first show,
 * since Form_Load() reads them then and builds the texts and the list from them. cmdBackup_Click()
 * optionally compacts the book, backs it up and reads the folder again. lblDisplay_ carries the
 * state of the run, and displayText() hands it out.
 */
#include "bookadmin/SYS_AcctBook_Backup.h"

#include "bookadmin/BackupListing.h"
#include "core/FormRegistry.h"
#include "core/basFile.h"
#include "core/mdlGlobal.h"
#include "platform/app/App.h"
#include "platform/ui/FormControls.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>

CORVANE_REGISTER_FORM(SYS_AcctBook_Backup)

SYS_AcctBook_Backup::SYS_AcctBook_Backup(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SYS_AcctBook_Backup"));
    setWindowTitle(QStringLiteral("账套备份"));
    lblFile_ = new QLabel(this);
    lblYear_ = new QLabel(QStringLiteral("要备份的会计年度： "), this);
    lblFolder_ = new QLabel(this);
    // Both hold paths, which can be marked with the mouse and copied.
    for (QLabel* label : {lblFile_, lblFolder_})
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lstBakFileList_ = new QListWidget(this);
    lstBakFileList_->setObjectName(QStringLiteral("lstBakFileList"));
    chkCompact_ = new QCheckBox(QStringLiteral("备份的同时整理账套碎片"), this);
    chkCompact_->setObjectName(QStringLiteral("chkCompact"));
    lblDisplay_ = new QLabel(this);
    lblDisplay_->setObjectName(QStringLiteral("lblDisplay"));
    // Shows today's date and takes digits, "." and "m" only; the window never reads it.
    txtCurrentDate_ = new QLineEdit(app::today().toString(QStringLiteral("yyyy.MM.dd")), this);
    txtCurrentDate_->setObjectName(QStringLiteral("txtCurrentDate"));
    // The validator is a child of the box and goes with it.
    txtCurrentDate_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.m]*")), txtCurrentDate_));
    auto* cmdBackup = new QPushButton(QStringLiteral("备份"), this);
    cmdBackup->setObjectName(QStringLiteral("cmdBackup"));
    auto* cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("要备份的账套文件："), this), 0, 0);
    grid->addWidget(lblFile_, 0, 1, 1, 2);
    grid->addWidget(lblYear_, 1, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("备份文件存放目录："), this), 2, 0);
    grid->addWidget(lblFolder_, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("已有的备份文件："), this), 3, 0, 1, 3);
    grid->addWidget(lstBakFileList_, 4, 0, 1, 3);
    grid->addWidget(chkCompact_, 5, 0, 1, 3);
    grid->addWidget(lblDisplay_, 6, 0, 1, 3);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("当前时间："), this));
    bottom->addWidget(txtCurrentDate_);
    bottom->addStretch();
    bottom->addWidget(cmdBackup);
    bottom->addWidget(cmdCancel);
    grid->addLayout(bottom, 7, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    resize(560, 400);

    connect(cmdBackup, &QPushButton::clicked, this, [this] { cmdBackup_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the list or the date box starts no backup.
    ui::NoDefaultButtons(this);
    mdlGlobal::FixSystemFonts(this);
}

void SYS_AcctBook_Backup::showEvent(QShowEvent* event)
{
    // The constructor is too early for this, as the members are still empty there; a later show
    // must not reset the window either.
    if (!loaded_)
        Form_Load();
    QDialog::showEvent(event);
}

QString SYS_AcctBook_Backup::yearFolder() const
{
    // Depends on both the book's path and its year, so it gives the right folder only once the
    // caller has set them.
    return BackupListing::YearFolder(basFile::GetBookBackupFolder(pstrAccountFileName), pstrAccountYear);
}

void SYS_AcctBook_Backup::Form_Load()
{
    loaded_ = true;
    lblFile_->setText(QDir::toNativeSeparators(pstrAccountFileName));
    // The tooltip repeats the path for the case that the label is too narrow to show it whole.
    lblFile_->setToolTip(lblFile_->text());
    lblYear_->setText(QStringLiteral("要备份的会计年度： ") + pstrAccountYear);
    lblFolder_->setText(QDir::toNativeSeparators(yearFolder()));
    lblFolder_->setToolTip(lblFolder_->text());
    fillList();
    lblDisplay_->clear();
}

void SYS_AcctBook_Backup::fillList()
{
    // Reads the folder anew and replaces the whole list. The names stay in the order ListFiles
    // returns, whereas BackupListing::Files also sorts them by date prefix.
    BackupListing::Fill(lstBakFileList_, basFile::ListFiles(yearFolder(), QStringLiteral("*.qpl")));
}

void SYS_AcctBook_Backup::cmdBackup_Click()
{
    lblDisplay_->clear();
    if (chkCompact_->isChecked()) {
        // Lives to the end of this block, so the wait cursor of the compaction ends before the one
        // for the backup begins.
        app::Hourglass busy;
        lblDisplay_->setText(QStringLiteral("正在整理账套碎片..."));
        // A failed compaction shows its own error; the backup is still made.
        basFile::CompactBook(pstrAccountFileName);
        lblDisplay_->setText(QStringLiteral("账套碎片整理完成！"));
    }
    app::Hourglass busy;
    lblDisplay_->setText(QStringLiteral("正在备份账套..."));
    // Lets the label paint its new text; the backup call below holds the thread, and the window
    // would otherwise still show the old one.
    app::DoEvents();
    // Zero means success; any other result is reported as a failure and leaves the list as it was.
    if (basFile::BackupBook(pstrAccountFileName, pstrAccountYear, pstrBakStatus, 1) == 0) {
        lblDisplay_->setText(QStringLiteral("账套备份完成！"));
        // Read again so that the new backup file appears in the list.
        fillList();
    } else {
        lblDisplay_->setText(QStringLiteral("账套备份失败！"));
    }
}

QString SYS_AcctBook_Backup::displayText() const { return lblDisplay_->text(); }

QStringList SYS_AcctBook_Backup::listedFiles() const
{
    QStringList out;
    for (int i = 0; i < lstBakFileList_->count(); ++i)
        out << lstBakFileList_->item(i)->text();
    return out;
}
