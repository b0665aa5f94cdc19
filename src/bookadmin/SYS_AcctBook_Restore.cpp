// A restore never overwrites a file: the target name is refused when it exists, and the copy goes
// through a checked temporary file.
#include "bookadmin/SYS_AcctBook_Restore.h"

#include "bookadmin/BackupListing.h"
#include "bookadmin/store/ServerBooks.h"
#include "core/FormRegistry.h"
#include "core/basFile.h"
#include "core/mdlGlobal.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>

CORVANE_REGISTER_FORM(SYS_AcctBook_Restore)

SYS_AcctBook_Restore::SYS_AcctBook_Restore(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SYS_AcctBook_Restore"));
    setWindowTitle(QStringLiteral("账套恢复"));
    auto list = [this](const char* name) {
        auto* l = new QListWidget(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    lstExistFileList_ = list("lstExistFileList");
    cboAccountYear_ = new QComboBox(this);
    cboAccountYear_->setObjectName(QStringLiteral("cboAccountYear"));
    lstBakFileList_ = list("lstBakFileList");
    chkIsFromAutoBakFile_ = new QCheckBox(QStringLiteral("从自动备份恢复"), this);
    chkIsFromAutoBakFile_->setObjectName(QStringLiteral("chkIsFromAutoBakFile"));
    lstAutoBakFileList_ = list("lstAutoBakFileList");
    lstAutoBakFileList_->setMaximumHeight(60);
    chkIsMainFile_ = new QCheckBox(QStringLiteral("作为主账套恢复"), this);
    chkIsMainFile_->setObjectName(QStringLiteral("chkIsMainFile"));
    txtFileTitle_ = new QLineEdit(this);
    txtFileTitle_->setObjectName(QStringLiteral("txtFileTitle"));
    // The pattern keeps the listed characters from being typed: entering "a-b" leaves "ab". It
    // accepts an empty text, which cmdRestore_Click therefore tests itself.
    txtFileTitle_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\"*\\-/:<>?\\\\|]*")), txtFileTitle_));
    chkToServer_ = new QCheckBox(QStringLiteral("恢复到数据库服务器上"), this);
    chkToServer_->setObjectName(QStringLiteral("chkToServer"));
    // An empty server_ means that no server is available: the check box is hidden, and
    // cmdRestore_Click tests server_ before using it.
    server_ = ServerBooks::Server();
    if (server_)
        chkToServer_->setToolTip(QStringLiteral("服务器：") + server_->serverCaption());
    chkToServer_->setVisible(server_.has_value());
    lblDisplay_ = new QLabel(this);
    lblDisplay_->setObjectName(QStringLiteral("lblDisplay"));
    cmdRestore_ = new QPushButton(QStringLiteral("恢复"), this);
    cmdRestore_->setObjectName(QStringLiteral("cmdRestore"));
    auto* cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("可选账套："), this), 0, 0);
    grid->addWidget(lstExistFileList_, 1, 0, 5, 1);
    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(new QLabel(QStringLiteral("会计年度："), this));
    yearRow->addWidget(cboAccountYear_, 1);
    grid->addLayout(yearRow, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("已备份文件列表："), this), 1, 1);
    grid->addWidget(lstBakFileList_, 2, 1);
    grid->addWidget(chkIsFromAutoBakFile_, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("自动备份的账套："), this), 4, 1);
    grid->addWidget(lstAutoBakFileList_, 5, 1);
    grid->addWidget(chkIsMainFile_, 6, 0);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("恢复后的文件名："), this));
    nameRow->addWidget(txtFileTitle_, 1);
    grid->addLayout(nameRow, 6, 1);
    grid->addWidget(chkToServer_, 7, 1);
    grid->addWidget(lblDisplay_, 8, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdRestore_);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 9, 0, 1, 2);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(0, 1);
    resize(680, 440);

    connect(lstExistFileList_, &QListWidget::currentRowChanged, this, [this] { lstExistFileList_Click(); });
    connect(cboAccountYear_, &QComboBox::currentIndexChanged, this, [this] { cboAccountYear_Click(); });
    // clicked fires for the user's action only, so the setChecked call further down does not run
    // the handler.
    connect(chkIsFromAutoBakFile_, &QCheckBox::clicked, this, [this] { chkIsFromAutoBakFile_Click(); });
    connect(cmdRestore_, &QPushButton::clicked, this, [this] { cmdRestore_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in a list or in the name box starts no restore.
    ui::NoDefaultButtons(this);
    mdlGlobal::FixSystemFonts(this);

    lblDisplay_->clear();
    {
        // The fill is kept silent so that lstExistFileList_Click does not run before the check
        // boxes and the enabling are set; selecting the first row at the end is left to start it.
        const QSignalBlocker quiet(lstExistFileList_);
        // The names are those of the subfolders of the backup root, not of the books present, so a
        // book whose own file is gone can still be chosen here.
        BackupListing::Fill(lstExistFileList_, basFile::ListSubfolders(basFile::GetBackupRoot()));
    }
    chkIsMainFile_->setChecked(false);
    chkIsFromAutoBakFile_->setChecked(false);
    const bool haveBook = lstExistFileList_->count() > 0;
    for (QWidget* w : std::initializer_list<QWidget*>{cboAccountYear_, lstBakFileList_, txtFileTitle_,
                                                      lstAutoBakFileList_, chkIsFromAutoBakFile_, chkIsMainFile_,
                                                      cmdRestore_})
        w->setEnabled(haveBook);
    if (haveBook)
        lstExistFileList_->setCurrentRow(0);
}

QString SYS_AcctBook_Restore::bookName() const
{
    // Empty when no row is current. Callers build folder paths from this name, and with an empty
    // one the path would point at the backup root itself.
    const QListWidgetItem* book = lstExistFileList_->currentItem();
    return book ? book->text() : QString();
}

QListWidget* SYS_AcctBook_Restore::relevantList() const
{
    // The one place that decides which list counts; the enabling and the restore both ask here, so
    // they cannot disagree about the source.
    return chkIsFromAutoBakFile_->isChecked() ? lstAutoBakFileList_ : lstBakFileList_;
}

void SYS_AcctBook_Restore::enableRestoreControls()
{
    // Only the controls that need a source file follow the count. The check box that switches the
    // source stays usable, so the user can go back from an empty list.
    const bool any = relevantList()->count() > 0;
    chkIsMainFile_->setEnabled(any);
    txtFileTitle_->setEnabled(any);
    cmdRestore_->setEnabled(any);
}

void SYS_AcctBook_Restore::lstExistFileList_Click()
{
    if (bookName().isEmpty())
        return;
    const QString bookFolder = basFile::GetBackupRoot() + bookName() + QLatin1Char('/');
    {
        const QSignalBlocker quiet(cboAccountYear_);
        cboAccountYear_->clear();
        cboAccountYear_->addItems(BackupListing::Years(bookFolder));
    }
    // Cleared here because cboAccountYear_Click returns early for a book without years and would
    // leave the previous book's files on show.
    lstBakFileList_->clear();
    const bool haveYear = cboAccountYear_->count() > 0;
    cboAccountYear_->setEnabled(haveYear);
    lstBakFileList_->setEnabled(haveYear);
    chkIsMainFile_->setChecked(false);
    enableRestoreControls();
    if (haveYear) {
        const QSignalBlocker quiet(cboAccountYear_);
        cboAccountYear_->setCurrentIndex(cboAccountYear_->count() - 1);
    }
    // Run by hand, as the index was set silently; with a single year it would not have changed and
    // would have sent no signal.
    cboAccountYear_Click();

    // The copy made at closing lies directly in the backup root, beside the book folders. For a
    // book named A the file is "A备份.qpl", so this list holds one entry at most.
    const QString closingCopy = bookName() + QStringLiteral("备份.qpl");
    BackupListing::Fill(lstAutoBakFileList_, QFileInfo::exists(basFile::GetBackupRoot() + closingCopy)
                                                 ? QStringList{closingCopy}
                                                 : QStringList());
    lstAutoBakFileList_->setEnabled(lstAutoBakFileList_->count() > 0);
    // Needed again after the fill: with the automatic source ticked, the earlier calls counted the
    // entries of the previously chosen book.
    enableRestoreControls();
    if (lstAutoBakFileList_->count() > 0)
        lstAutoBakFileList_->setCurrentRow(lstAutoBakFileList_->count() - 1);
}

void SYS_AcctBook_Restore::cboAccountYear_Click()
{
    // An index of -1 means the book has no years, so there is no folder to list.
    if (cboAccountYear_->currentIndex() < 0)
        return;
    const QString bookFolder = basFile::GetBackupRoot() + bookName() + QLatin1Char('/');
    BackupListing::Fill(lstBakFileList_,
                        BackupListing::Files(BackupListing::YearFolder(bookFolder, cboAccountYear_->currentText())));
    // Taking over the backup history has to be chosen anew after each change of book or year, so a
    // tick meant for one book does not carry over to another.
    chkIsMainFile_->setChecked(false);
    lstBakFileList_->setEnabled(lstBakFileList_->count() > 0);
    enableRestoreControls();
    if (lstBakFileList_->count() > 0)
        lstBakFileList_->setCurrentRow(lstBakFileList_->count() - 1);
}

void SYS_AcctBook_Restore::chkIsFromAutoBakFile_Click() { enableRestoreControls(); }

void SYS_AcctBook_Restore::cmdRestore_Click()
{
    // The row comes from the list that the check box points to; a row chosen in the other list is
    // ignored.
    const QListWidgetItem* chosen = relevantList()->currentItem();
    if (!chosen || chosen->text().isEmpty()) {
        dialogs::MsgBox(QStringLiteral("请选择要恢复的文件！"), dialogs::vbExclamation);
        return;
    }
    const QString fileName = chosen->text();
    const QString newName = txtFileTitle_->text().trimmed();
    // Shows the message and puts the cursor back in the name box. It returns nothing, so "return
    // refuse(...)" both reports and leaves the handler, with the dialog still open for another
    // name.
    auto refuse = [this](const QString& message, int icon) {
        dialogs::MsgBox(message, icon);
        txtFileTitle_->setFocus();
    };
    if (newName.isEmpty())
        return refuse(QStringLiteral("请输入恢复后的文件名！"), dialogs::vbExclamation);
    if (const QString refusal = BackupListing::RestoredNameRefusal(newName); !refusal.isEmpty())
        return refuse(refusal, dialogs::vbCritical);
    // server_ is tested first, so a tick set through SetToServer has no effect without a server,
    // and the lines below may use server_ whenever toServer is true.
    const bool toServer = server_ && chkToServer_->isChecked();
    // target has two forms: a schema-qualified server name, or a file path. For the name A the
    // latter is the application folder followed by "A.qpl". Every later use of target has to
    // branch on toServer or accept both forms.
    const QString target = toServer ? server_->withSchema(newName).toString()
                                    : basFile::GetAppPath() + newName + QStringLiteral(".qpl");
    // The name is tested before the question is asked, so the user confirms only a name that was
    // free at that point.
    bool taken = false;
    try {
        taken = toServer ? ServerBooks::HeldByServer(target) : QFileInfo::exists(target);
    } catch (const std::exception& error) { // the server cannot be reached: nothing to restore onto
        mdlGlobal::ShowError(error);
        return;
    }
    if (taken)
        return refuse(QStringLiteral("输入的文件名已经被使用，请重新输入！"), dialogs::vbCritical);

    const bool asMain = chkIsMainFile_->isChecked();
    const QString restored = toServer ? ServerBooks::Caption(target) : newName + QStringLiteral(".qpl");
    const QString question =
        QStringLiteral("您的操作：\r\n\r\n1.选择的备份文件是：【") + fileName + QStringLiteral("】；\r\n2.恢复后的账套文件是：【") +
        restored + QStringLiteral("】；\r\n3.") + (asMain ? QStringLiteral("作为主账套恢复；") : QStringLiteral("不作为主账套恢复；")) +
        QStringLiteral("\r\n\r\n确认操作选【是】，取消操作选【否】");
    if (dialogs::MsgBox(question, dialogs::vbYesNo + dialogs::vbQuestion, windowTitle()) != dialogs::vbYes)
        return;

    app::Hourglass busy;
    lblDisplay_->setText(QStringLiteral("正在恢复账套..."));
    const QString bookFolder = basFile::GetBackupRoot() + bookName() + QLatin1Char('/');
    // The automatic copy is read from the backup root itself, the others from the year folder of
    // the chosen book. Both folder strings must end with a separator, since the file name is
    // simply appended.
    const QString sourceFolder = chkIsFromAutoBakFile_->isChecked()
                                     ? basFile::GetBackupRoot()
                                     : BackupListing::YearFolder(bookFolder, cboAccountYear_->currentText());
    // The two ways report success differently: copyToServer answers true, CopyBookFile answers 0.
    // A failure stops here, before the backup folder is touched, and leaves the dialog open.
    if (!(toServer ? copyToServer(sourceFolder + fileName, target) : basFile::CopyBookFile(sourceFolder + fileName, target) == 0)) {
        lblDisplay_->setText(QStringLiteral("账套恢复失败！"));
        return;
    }
    // The folder is renamed only after the copy, because a source file from a year folder lies
    // inside it and its path would no longer be valid. The history is moved, not copied: the old
    // name keeps no backups afterwards.
    if (asMain) {
        const QString newFolder = basFile::GetBookBackupFolder(target);
        if (!QDir().rename(bookFolder, newFolder)) {
            dialogs::MsgBox(QStringLiteral("备份目录【%1】无法改名为【%2】。")
                                .arg(QDir::toNativeSeparators(bookFolder), QDir::toNativeSeparators(newFolder)),
                            dialogs::vbCritical);
            // The restored book stays in place and only the history remains under the old name.
            // The dialog stays open, but the same file name would now be refused because it is
            // taken.
            lblDisplay_->setText(QStringLiteral("账套恢复成功，但设为主账套失败！"));
            return;
        }
    }
    lblDisplay_->setText(QStringLiteral("账套成功恢复！"));
    dialogs::MsgBox(QStringLiteral("账套成功恢复！"), dialogs::vbInformation);
    accept();
}

// The server's refusal (a book of that name there already, no connection) in the error box, the
// detail in the log.
bool SYS_AcctBook_Restore::copyToServer(const QString& file, const QString& target)
{
    try {
        ServerBooks::RestoreOntoServer(file, target);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    return true;
}

// Sets the mark even while the box is hidden; no handler is connected to it, so the value is first
// read when the restore starts.
void SYS_AcctBook_Restore::SetToServer(bool toServer) { chkToServer_->setChecked(toServer); }

// Gives the status line as it stands: empty before the first restore, afterwards the text of the
// last step reached, including a failure.
QString SYS_AcctBook_Restore::displayText() const { return lblDisplay_->text(); }
