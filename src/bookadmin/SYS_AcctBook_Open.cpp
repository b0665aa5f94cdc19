/*
 * Lets the user pick a book or one of its backups and hands back a path only after checking it.
 * Picking a book fills the years, picking a year fills that year's backup files, and the check box
 * decides whether cmdOpen_Click takes the book or the backup. The path is then tested for being a
 * book and for the user's right to it, with a retry while another program holds the file. It goes
 * into HandOver before the dialog is accepted.
 */
#include "bookadmin/SYS_AcctBook_Open.h"

#include "bookadmin/BackupListing.h"
#include "core/FormRegistry.h"
#include "core/HandOver.h"
#include "core/basFile.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/jet/Jet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QThread>

CORVANE_REGISTER_FORM(SYS_AcctBook_Open)

namespace bookopenwindow {

// Two tries with one pause between them, so a book that stays held costs the user at least 200 ms
// before the message appears.
constexpr int kCheckTries = 2;
constexpr int kCheckPauseMs = 200;

// Another program opening or closing the book renames its settings table and writes the file for a
// moment: a check that meets that moment fails with the engine's words for a missing table or a lock.
// It is asked again after a pause; what still fails while another program holds the book is told so.
bool heldByAnotherProgram(const QString& path)
{
    // A server book has no file that could be held, so its errors are shown without a retry.
    if (jet::isServerBook(path))
        return false;
    const jet::DatabasePtr open = mdlDAO::AcctBook(); // this program's own book is held by itself
    // Both names are made absolute first, so a relative and an absolute spelling of the same file
    // still match.
    if (open && QFileInfo(open->name()).absoluteFilePath() == QFileInfo(path).absoluteFilePath())
        return false;
    // The hold is tried on a temporary object that is gone when the statement ends; failing to get
    // it is read as another program having the file.
    return !mdlDAO::BookFileHold(path).held();
}

QString inUseMessage(const QString& path)
{
    return QStringLiteral("账套【%1】正在被其他程序打开或关闭，暂时不能读取，请稍后再试！").arg(QFileInfo(path).fileName());
}

// Whether the check lets the book be opened; a refusal is shown before it answers false.
template <typename Check>
bool passes(const QString& path, Check check)
{
    // The loop ends only through a return. If the book stays held, attempt 1 throws, 1 >= 2 is
    // false and the pause follows; attempt 2 throws, 2 >= 2 is true and the in-use message is
    // shown. A check that answers false is not repeated, only one that throws.
    for (int attempt = 1;; ++attempt) {
        try {
            return check();
        } catch (const std::exception& error) {
            if (!heldByAnotherProgram(path)) {
                // A file that does not open at all cannot be opened as a book either; the user picks again.
                mdlGlobal::ShowError(error);
                return false;
            }
            if (attempt >= kCheckTries) {
                // The engine's own error goes to ReportError, while the box tells the user in
                // plain words which file is busy.
                mdlGlobal::ReportError(error);
                dialogs::MsgBox(inUseMessage(path), dialogs::vbExclamation);
                return false;
            }
        }
        QThread::msleep(kCheckPauseMs);
    }
}

} // namespace bookopenwindow

SYS_AcctBook_Open::SYS_AcctBook_Open(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SYS_AcctBook_Open"));
    setWindowTitle(QStringLiteral("打开账套"));
    lstExistFileList_ = new QListWidget(this);
    lstExistFileList_->setObjectName(QStringLiteral("lstExistFileList"));
    cboAccountYear_ = new QComboBox(this);
    cboAccountYear_->setObjectName(QStringLiteral("cboAccountYear"));
    lstBakFileList_ = new QListWidget(this);
    lstBakFileList_->setObjectName(QStringLiteral("lstBakFileList"));
    chkOpenBakFile_ = new QCheckBox(QStringLiteral("打开选择的备份文件"), this);
    chkOpenBakFile_->setObjectName(QStringLiteral("chkOpenBakFile"));
    cmdOpen_ = new QPushButton(QStringLiteral("打开"), this);
    cmdOpen_->setObjectName(QStringLiteral("cmdOpen"));
    cmdOpen_->setDefault(true);
    auto* cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("已有账套："), this), 0, 0);
    grid->addWidget(lstExistFileList_, 1, 0, 3, 1);
    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(new QLabel(QStringLiteral("会计年度："), this));
    yearRow->addWidget(cboAccountYear_, 1);
    grid->addLayout(yearRow, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("所选账套的备份文件："), this), 1, 1);
    grid->addWidget(lstBakFileList_, 2, 1);
    grid->addWidget(chkOpenBakFile_, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOpen_);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 4, 0, 1, 2);
    resize(620, 360);

    connect(lstExistFileList_, &QListWidget::currentRowChanged, this, [this] { lstExistFileList_Click(); });
    connect(cboAccountYear_, &QComboBox::currentIndexChanged, this, [this] { cboAccountYear_Click(); });
    connect(cmdOpen_, &QPushButton::clicked, this, [this] { cmdOpen_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    mdlGlobal::FixSystemFonts(this);

    BackupListing::Fill(lstExistFileList_, BackupListing::Books());
    const bool haveBook = lstExistFileList_->count() > 0;
    for (QWidget* w : {static_cast<QWidget*>(cboAccountYear_), static_cast<QWidget*>(lstBakFileList_),
                       static_cast<QWidget*>(chkOpenBakFile_), static_cast<QWidget*>(cmdOpen_)})
        w->setEnabled(haveBook);
    chkOpenBakFile_->setChecked(false);
    // Selecting a row comes last because it runs lstExistFileList_Click through the connection
    // above, which narrows the enabling just set to what the first book really has.
    if (haveBook)
        lstExistFileList_->setCurrentRow(0);
}

QString SYS_AcctBook_Open::selectedBookBackupFolder() const
{
    // Without a current book the answer is an empty string, which lstExistFileList_Click treats as
    // a book without years.
    const QListWidgetItem* book = lstExistFileList_->currentItem();
    return book ? basFile::GetBookBackupFolder(BackupListing::BookPath(book->text())) : QString();
}

void SYS_AcctBook_Open::lstExistFileList_Click()
{
    // Clearing and refilling the box would run cboAccountYear_Click for half-built contents. The
    // blocker lasts to the end of the method, so the year chosen below is silent too.
    const QSignalBlocker quiet(cboAccountYear_);
    cboAccountYear_->clear();
    lstBakFileList_->clear();
    const QString folder = selectedBookBackupFolder();
    if (!folder.isEmpty())
        cboAccountYear_->addItems(BackupListing::Years(folder));
    const bool haveYear = cboAccountYear_->count() > 0;
    cboAccountYear_->setEnabled(haveYear);
    lstBakFileList_->setEnabled(haveYear);
    chkOpenBakFile_->setEnabled(haveYear);
    if (!haveYear) {
        // A disabled box can still be checked, and cmdOpen_Click looks only at the check mark;
        // left on, it would demand a backup file from an empty list.
        chkOpenBakFile_->setChecked(false);
        return;
    }
    cboAccountYear_->setCurrentIndex(cboAccountYear_->count() - 1);
    // Called by hand since signals are blocked. With a single year the index would not change
    // anyway: adding the items has already made it 0.
    cboAccountYear_Click();
}

void SYS_AcctBook_Open::cboAccountYear_Click()
{
    lstBakFileList_->clear();
    if (cboAccountYear_->currentIndex() >= 0)
        BackupListing::Fill(lstBakFileList_, BackupListing::Files(BackupListing::YearFolder(
                                                  selectedBookBackupFolder(), cboAccountYear_->currentText())));
    const bool haveFile = lstBakFileList_->count() > 0;
    chkOpenBakFile_->setEnabled(haveFile);
    if (!haveFile) {
        chkOpenBakFile_->setChecked(false);
        return;
    }
    // The last file is preselected, so ticking the check box is enough to open it.
    lstBakFileList_->setCurrentRow(lstBakFileList_->count() - 1);
}

void SYS_AcctBook_Open::cmdOpen_Click()
{
    QString path;
    if (chkOpenBakFile_->isChecked()) {
        const QListWidgetItem* file = lstBakFileList_->currentItem();
        if (!file || !file->isSelected()) {
            dialogs::MsgBox(QStringLiteral("请选择要打开的账套备份文件！"), dialogs::vbExclamation);
            lstBakFileList_->setFocus();
            return;
        }
        // The file name is appended without a separator, so YearFolder has to return a path that
        // ends with one.
        path = BackupListing::YearFolder(selectedBookBackupFolder(), cboAccountYear_->currentText()) + file->text();
    } else {
        const QListWidgetItem* book = lstExistFileList_->currentItem();
        if (!book || !book->isSelected()) {
            dialogs::MsgBox(QStringLiteral("请选择要打开账套文件！"), dialogs::vbExclamation);
            lstExistFileList_->setFocus();
            return;
        }
        path = BackupListing::BookPath(book->text());
    }
    // A server book is not found in the file system, so the existence test applies to file paths
    // only.
    if (!jet::isServerBook(path) && !QFileInfo::exists(path)) {
        dialogs::MsgBox(QStringLiteral("选择的账套文件不存在！"), dialogs::vbCritical);
        return;
    }
    // This check may run twice, so it must change nothing that a second run would trip over. The
    // file test comes before the user test, which needs a real book to read from.
    const bool opens = bookopenwindow::passes(path, [&] {
        // a file that is no book would otherwise be reported by the first table it lacks
        if (const QString notBook = mdlDAO::WhyNoBookFile(path); !notBook.isEmpty()) {
            dialogs::MsgBox(notBook, dialogs::vbCritical);
            return false;
        }
        if (!mdlGlobal::IsBookUser(path, mdlGlobal::gstrUserName, mdlGlobal::gstrUserPID)) {
            dialogs::MsgBox(QStringLiteral("您没有打开该账套的权限！"), dialogs::vbCritical);
            return false;
        }
        return true;
    });
    if (!opens)
        return;
    // The path must be stored before accept() ends the dialog and control returns to the caller. A
    // cancelled or refused choice leaves the former value untouched.
    HandOver::current().chosenBookPath = path;
    accept();
}
