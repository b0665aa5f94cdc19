/*
 * Lists the stored filters by name and opens the editor or the summary window for the chosen one.
 * The editor is handed this dialog, reads from the list widget what to do and writes a saved name
 * back itself. Beside the names, a hash keeps a digest of each filter as it was when listed or
 * last saved. A delete passes that digest to the store along with the name.
 */
#include "books/summary/frmUserCollectChoose.h"

#include "books/store/UserFilterStore.h"
#include "books/summary/frmUserCollectData.h"
#include "books/summary/frmUserCollectGlq.h"
#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CORVANE_REGISTER_BOOK_FORM(frmUserCollectChoose)

frmUserCollectChoose::frmUserCollectChoose(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmUserCollectChoose"));
    setWindowTitle(QStringLiteral("工资数据输入"));
    auto* layout = new QHBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("输入过滤器"), this);
    auto* inFrame = new QHBoxLayout(frame);
    lstFilter = new QListWidget(frame);
    inFrame->addWidget(lstFilter, 1);
    auto* acd = new QVBoxLayout;
    const char* captions[] = {"增加...", "修改...", "删除"};
    for (int i = 0; i < 3; ++i) {
        cmdACD[i] = ui::NamedButton(QString::fromUtf8(captions[i]), QStringLiteral("cmdACD%1").arg(i), frame);
        connect(cmdACD[i], &QPushButton::clicked, this, [this, i] { cmdACD_Click(i); });
        acd->addWidget(cmdACD[i]);
    }
    acd->addStretch();
    inFrame->addLayout(acd);
    layout->addWidget(frame, 1);
    auto* buttons = new QVBoxLayout;
    cmdOK = ui::NamedButton(QStringLiteral("确定"), QStringLiteral("cmdOK"), this);
    cmdCancel = ui::NamedButton(QStringLiteral("取消"), QStringLiteral("cmdCancel"), this);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &frmUserCollectChoose::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstFilter, &QListWidget::itemClicked, this, [this] { EnableChanges(true); });
    connect(lstFilter, &QListWidget::itemDoubleClicked, this, &frmUserCollectChoose::cmdOK_Click);

    mdlGlobal::FixSystemFonts(this);
    // Change and delete start disabled and stay so if the table is not available, cannot be read
    // or holds no filter.
    EnableChanges(false);
    try {
        if (!books::UserFilterStore::EnsureTable())
            return;
        const QStringList names = books::UserFilterStore::FilterNames();
        // The digest is taken while the list is filled, so that a later delete can tell the store
        // which state of the filter was on show.
        for (const QString& name : names)
            listed_.insert(name, books::UserFilterStore::Digest(name));
        lstFilter->addItems(names);
        if (lstFilter->count() > 0) {
            EnableChanges(true);
            lstFilter->setCurrentRow(0);
        }
    } catch (...) {
        // The list is only a convenience: a table it cannot read leaves it empty.
    }
}

void frmUserCollectChoose::EnableChanges(bool on)
{
    cmdACD[1]->setEnabled(on);
    cmdACD[2]->setEnabled(on);
}

// Index 0 adds, 1 changes and 2 deletes, the order of the captions in the constructor.
void frmUserCollectChoose::cmdACD_Click(int index)
{
    if (index < 2) {
        // The Tag must be set before the editor is built, because the editor's constructor reads
        // it to choose between adding and changing.
        lstFilter->setProperty("Tag", index == 0 ? QStringLiteral("add") : QStringLiteral("change"));
        frmUserCollectGlq editor(this);
        dialogs::ShowModal(editor);
        return;
    }
    const int row = lstFilter->currentRow();
    if (lstFilter->count() == 0 || row < 0) {
        mdlGlobal::ShowMsgBox(QStringLiteral("已经没有过滤器！"), dialogs::vbExclamation, QStringLiteral("Corvane财务软件"));
        return;
    }
    const QString name = lstFilter->item(row)->text();
    // The second button, No, is the default, so a hasty Enter does not delete.
    const int answer = dialogs::MsgBox(QStringLiteral("您确认要删除过滤器【") + name + QStringLiteral("】吗？"),
                                       dialogs::vbYesNo | dialogs::vbDefaultButton2 | dialogs::vbExclamation,
                                       QStringLiteral("Corvane财务软件"));
    if (answer == dialogs::vbYes) {
        QString refusal;
        try {
            // An empty text means the filter was removed; any other text is the reason for a
            // refusal, and the entry then stays in the list.
            refusal = books::UserFilterStore::Remove(name, listed_.value(name));
        } catch (const std::exception& error) {
            mdlGlobal::ShowError(error);
            return;
        }
        if (!refusal.isEmpty()) {
            mdlGlobal::ShowRefusal(refusal);
            lstFilter->setFocus();
            return;
        }
        listed_.remove(name);
        // takeItem hands the item over to the caller, so it has to be deleted here.
        delete lstFilter->takeItem(row);
        // The choice stays at the same place or moves to the new last entry: deleting row 2 of
        // three leaves two entries, and min(2, 1) selects row 1.
        if (lstFilter->count() > 0)
            lstFilter->setCurrentRow(std::min(row, lstFilter->count() - 1));
        else
            EnableChanges(false);
    }
    lstFilter->setFocus();
}

void frmUserCollectChoose::Remember(const QString& name, const QByteArray& digest, const QString& formerName)
{
    // The former name goes first: when a filter is saved under an unchanged name, removing it
    // after the insert would drop the new digest.
    if (!formerName.isEmpty())
        listed_.remove(formerName);
    listed_.insert(name, digest);
}

void frmUserCollectChoose::cmdOK_Click()
{
    if (!lstFilter->currentItem())
        return;
    frmUserCollectData data(this);
    data.strFilterName = lstFilter->currentItem()->text();
    // FormLoad already fills the grid, so the filter name has to be set before it.
    data.FormLoad();
    dialogs::ShowModal(data);
}
