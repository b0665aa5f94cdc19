// Files are deleted outright, not moved to the trash, as the user asked for each choice; only "*.qpl"
// files go, so the closing copy in the backup root and any foreign file stay.
#include "bookadmin/SYS_AcctBook_Delete.h"

#include "bookadmin/BackupListing.h"
#include "core/BookLock.h"
#include "core/FormRegistry.h"
#include "core/basFile.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/error/NumberedError.h"
#include "platform/ui/FormControls.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(SYS_AcctBook_Delete)

namespace {

const QString kSource = QStringLiteral("SYS_AcctBook_Delete");
constexpr int kPathFileAccessError = 75;
constexpr int kFileInUseError = 3045;

void removeHeldFile(const QString& path)
{
    QFile file(path);
    if (!file.remove())
        throw errors::NumberedError(kPathFileAccessError,
                                    QStringLiteral("文件【%1】无法删除，它可能正被其他程序使用。").arg(QDir::toNativeSeparators(path)),
                                    kSource, file.errorString());
}

[[noreturn]] void refuseHeld(const mdlDAO::BookFileHold& hold)
{
    throw errors::NumberedError(kFileInUseError, hold.refusal(QStringLiteral("删除")), kSource);
}

// A backup is opened as a book too: a file another program has open stays, and with it what it writes.
void removeFile(const QString& path)
{
    if (!QFileInfo::exists(path))
        return;
    const mdlDAO::BookFileHold hold(path);
    if (!hold.held())
        refuseHeld(hold);
    removeHeldFile(path);
}

void removeFolder(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return;
    // a lock or a copy a killed program left is no file of the user's: it goes with the folder
    basFile::RemoveLeftovers(folder);
    if (!QDir().rmdir(folder))
        throw errors::NumberedError(kPathFileAccessError,
                                    QStringLiteral("文件夹【%1】无法删除，其中还有其他文件。").arg(QDir::toNativeSeparators(folder)),
                                    kSource);
}

// Every backup of a year folder, then the folder itself.
void removeYearFolder(const QString& yearFolder)
{
    for (const QString& name : basFile::ListFiles(yearFolder, QStringLiteral("*.qpl")))
        removeFile(yearFolder + name);
    removeFolder(yearFolder);
}

QListWidget* multiList(QWidget* parent, const char* name, bool multi)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    if (multi)
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

} // namespace

SYS_AcctBook_Delete::SYS_AcctBook_Delete(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SYS_AcctBook_Delete"));
    setWindowTitle(QStringLiteral("账套删除"));
    lstExistFileList_ = multiList(this, "lstExistFileList", false);
    lstBakPeriod_ = multiList(this, "lstBakPeriod", true);
    cboBakPeriod_ = new QComboBox(this);
    cboBakPeriod_->setObjectName(QStringLiteral("cboBakPeriod"));
    lstBakFileList_ = multiList(this, "lstBakFileList", true);
    cmdDelete_ = new QPushButton(QStringLiteral("删除"), this);
    cmdDelete_->setObjectName(QStringLiteral("cmdDelete"));
    auto* cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* books = new QGroupBox(QStringLiteral("已有账套"), this);
    (new QVBoxLayout(books))->addWidget(lstExistFileList_);
    auto* years = new QGroupBox(QStringLiteral("已备份会计年度"), this);
    (new QVBoxLayout(years))->addWidget(lstBakPeriod_);
    auto* files = new QGroupBox(QStringLiteral("所选账套已有备份文件"), this);
    auto* filesLayout = new QVBoxLayout(files);
    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(new QLabel(QStringLiteral("会计年度："), files));
    yearRow->addWidget(cboBakPeriod_, 1);
    filesLayout->addLayout(yearRow);
    filesLayout->addWidget(lstBakFileList_);
    auto* choices = new QGroupBox(QStringLiteral("删除选择"), this);
    auto* choicesLayout = new QVBoxLayout(choices);
    optChoose_ = new QButtonGroup(this);
    const char* captions[] = {"仅删除主账套", "删除所选备份", "删除所选年度所有备份", "删除主账套及其所有备份"};
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(QString::fromUtf8(captions[i]), choices);
        option->setObjectName(QStringLiteral("optChoose%1").arg(i));
        optChoose_->addButton(option, i);
        choicesLayout->addWidget(option);
    }

    auto* grid = new QGridLayout(this);
    grid->addWidget(books, 0, 0);
    grid->addWidget(years, 0, 1);
    grid->addWidget(files, 0, 2);
    grid->addWidget(choices, 1, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdDelete_);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 1, 2);
    resize(760, 420);

    connect(optChoose_, &QButtonGroup::idClicked, this, [this] { updateEnabling(); });
    connect(lstExistFileList_, &QListWidget::currentRowChanged, this, [this] { lstExistFileList_Click(); });
    connect(cboBakPeriod_, &QComboBox::currentIndexChanged, this, [this] { cboBakPeriod_Click(); });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in a list or on a choice asks no deletion.
    ui::NoDefaultButtons(this);
    mdlGlobal::FixSystemFonts(this);

    optChoose_->button(SelectedBackups)->setChecked(true);
    fillBooks();
}

int SYS_AcctBook_Delete::choice() const { return optChoose_->checkedId(); }

void SYS_AcctBook_Delete::setChoice(int choice)
{
    optChoose_->button(choice)->setChecked(true);
    updateEnabling();
}

QString SYS_AcctBook_Delete::bookFileName() const
{
    const QListWidgetItem* book = lstExistFileList_->currentItem();
    return book ? book->text() : QString();
}

QString SYS_AcctBook_Delete::bookBackupFolder() const
{
    return bookFileName().isEmpty() ? QString() : basFile::GetBookBackupFolder(basFile::GetAppPath() + bookFileName());
}

void SYS_AcctBook_Delete::fillBooks()
{
    {
        const QSignalBlocker quiet(lstExistFileList_);
        BackupListing::Fill(lstExistFileList_, BackupListing::BookFiles());
    }
    if (lstExistFileList_->count() > 0)
        lstExistFileList_->setCurrentRow(0);
    lstExistFileList_Click();
}

void SYS_AcctBook_Delete::lstExistFileList_Click()
{
    const QStringList years =
        bookFileName().isEmpty() ? QStringList() : BackupListing::Years(bookBackupFolder());
    {
        const QSignalBlocker quiet(cboBakPeriod_);
        cboBakPeriod_->clear();
        cboBakPeriod_->addItems(years);
        cboBakPeriod_->setCurrentIndex(years.size() - 1);
    }
    BackupListing::Fill(lstBakPeriod_, years);
    cboBakPeriod_Click();
}

void SYS_AcctBook_Delete::cboBakPeriod_Click()
{
    lstBakFileList_->clear();
    if (cboBakPeriod_->currentIndex() >= 0) {
        BackupListing::Fill(lstBakFileList_,
                            BackupListing::Files(BackupListing::YearFolder(bookBackupFolder(), cboBakPeriod_->currentText())));
        // The last backup is made current without being selected: what choice 1 deletes is the user's selection.
        if (lstBakFileList_->count() > 0)
            lstBakFileList_->setCurrentRow(lstBakFileList_->count() - 1, QItemSelectionModel::NoUpdate);
    }
    updateEnabling();
}

void SYS_AcctBook_Delete::updateEnabling()
{
    const int c = choice();
    const bool usesFiles = c == SelectedBackups;
    const bool usesYears = c == SelectedYears;
    lstExistFileList_->setEnabled(lstExistFileList_->count() > 0);
    lstBakPeriod_->setEnabled(usesYears && lstBakPeriod_->count() > 0);
    cboBakPeriod_->setEnabled(usesFiles && cboBakPeriod_->count() > 0);
    lstBakFileList_->setEnabled(usesFiles && lstBakFileList_->count() > 0);
    const QListWidget* actedOn = usesFiles ? lstBakFileList_ : usesYears ? lstBakPeriod_ : lstExistFileList_;
    cmdDelete_->setEnabled(actedOn->count() > 0);
}

void SYS_AcctBook_Delete::cmdDelete_Click()
{
    static const char* questions[] = {nullptr, "您确实要删除所选择的备份文件吗？", "您确实要删除所选年度的所有备份文件吗？",
                                      "您确实要删除所选择的主账套及其所有备份文件吗？"};
    const int c = choice();
    if (c < 0 || !cmdDelete_->isEnabled())
        return;
    const QString question = c == MainBookOnly
                                 ? QStringLiteral("您确实要删除主账套【") + bookFileName() + QStringLiteral("】吗？")
                                 : QString::fromUtf8(questions[c]);
    if (dialogs::MsgBox(question, dialogs::vbYesNo + dialogs::vbExclamation + dialogs::vbDefaultButton2) != dialogs::vbYes)
        return;
    try {
        switch (c) {
        case MainBookOnly: deleteMainBook(); break;
        case SelectedBackups: deleteSelectedBackups(); break;
        case SelectedYears: deleteSelectedYears(); break;
        default: deleteBookAndAllBackups(); break;
        }
    } catch (const std::exception& error) {
        dialogs::MsgBox(mdlGlobal::DescribeError(error).description, dialogs::vbCritical);
    }
    if (c == SelectedBackups)
        cboBakPeriod_Click();
    else if (c == SelectedYears)
        lstExistFileList_Click();
    else
        fillBooks();
}

void SYS_AcctBook_Delete::deleteMainBook()
{
    if (!bookFileName().isEmpty())
        removeFile(basFile::GetAppPath() + bookFileName());
}

void SYS_AcctBook_Delete::deleteSelectedBackups()
{
    const QString folder = BackupListing::YearFolder(bookBackupFolder(), cboBakPeriod_->currentText());
    for (const QListWidgetItem* file : lstBakFileList_->selectedItems())
        removeFile(folder + file->text());
}

void SYS_AcctBook_Delete::deleteSelectedYears()
{
    for (const QListWidgetItem* year : lstBakPeriod_->selectedItems())
        removeYearFolder(BackupListing::YearFolder(bookBackupFolder(), year->text()));
}

// The main book is held first, so that a book in use keeps its backups too.
void SYS_AcctBook_Delete::deleteBookAndAllBackups()
{
    if (bookFileName().isEmpty())
        return;
    const QString book = basFile::GetAppPath() + bookFileName();
    const mdlDAO::BookFileHold hold(book);
    if (!hold.held())
        refuseHeld(hold);
    const QString folder = bookBackupFolder();
    for (const QString& year : BackupListing::Years(folder))
        removeYearFolder(BackupListing::YearFolder(folder, year));
    removeFolder(folder);
    if (QFileInfo::exists(book))
        removeHeldFile(book);
}
