/*
 * Runs one of two maintenance jobs on a book picked from a list, the job being set through
 * mamFunction after construction. Nothing is listed until the first show, when Form_Load reads
 * mamFunction for the button caption and fills the list. A click then hands the chosen book's path
 * to basFile::CompactBook or basFile::DefragBook, and a result of 0 is what brings the success
 * message.
 */
#include "bookadmin/SYS_AcctBook_Maintain.h"

#include "bookadmin/BackupListing.h"
#include "core/FormRegistry.h"
#include "core/basFile.h"
#include "core/mdlGlobal.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(SYS_AcctBook_Maintain)

SYS_AcctBook_Maintain::SYS_AcctBook_Maintain(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SYS_AcctBook_Maintain"));
    setWindowTitle(QStringLiteral("账套维护"));
    lstExistFiles_ = new QListWidget(this);
    lstExistFiles_->setObjectName(QStringLiteral("lstExistFiles"));
    auto* label = new QLabel(QStringLiteral("可选账套(&A)："), this);
    label->setBuddy(lstExistFiles_);
    cmdAction_ = new QPushButton(QStringLiteral("*"), this);
    cmdAction_->setObjectName(QStringLiteral("cmdAction"));
    auto* cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(lstExistFiles_, 1, 0);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdAction_);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 1);
    resize(420, 280);
    connect(cmdAction_, &QPushButton::clicked, this, [this] { cmdAction_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the list starts no compaction.
    ui::NoDefaultButtons(this);
    mdlGlobal::FixSystemFonts(this);
}

void SYS_AcctBook_Maintain::showEvent(QShowEvent* event)
{
    // Loading waits for the first show so that the caller can set mamFunction after the
    // constructor returns; a later show keeps the caption and the list as they are.
    if (!loaded_)
        Form_Load();
    QDialog::showEvent(event);
}

void SYS_AcctBook_Maintain::Form_Load()
{
    loaded_ = true;
    cmdAction_->setText(mamFunction == Compact ? QStringLiteral("压缩")
                        : mamFunction == Tidy  ? QStringLiteral("整理")
                                               : QStringLiteral("*"));
    BackupListing::Fill(lstExistFiles_, BackupListing::Books());
    cmdAction_->setEnabled(lstExistFiles_->count() > 0);
    if (lstExistFiles_->count() > 0)
        lstExistFiles_->setCurrentRow(0);
}

void SYS_AcctBook_Maintain::cmdAction_Click()
{
    const QListWidgetItem* book = lstExistFiles_->currentItem();
    // A list can have a current item that is not selected, so both are tested before a book is
    // worked on.
    if (!book || !book->isSelected()) {
        dialogs::MsgBox(QStringLiteral("请选择要维护的账套！"), dialogs::vbExclamation);
        return;
    }
    // -1 stays when no job ran, so an unset mamFunction ends with its own warning and without the
    // success message.
    int result = -1;
    {
        // The inner block ends the hourglass before the success box opens.
        app::Hourglass busy;
        const QString path = BackupListing::BookPath(book->text());
        if (mamFunction == Compact)
            result = basFile::CompactBook(path);
        else if (mamFunction == Tidy)
            result = basFile::DefragBook(path);
        else
            dialogs::MsgBox(QStringLiteral("尚未指定要进行的维护操作！"), dialogs::vbExclamation);
    }
    if (result == 0)
        dialogs::MsgBox(QStringLiteral("账套维护成功！"), dialogs::vbInformation);
}
