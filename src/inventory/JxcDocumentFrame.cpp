// The states, navigation and leaving that every document entry form of the module shares.
#include "inventory/JxcDocumentFrame.h"

#include "core/mdlDAO.h"
#include "inventory/JxcSheet.h"
#include "inventory/KvJxc.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"

#include <QCloseEvent>

JxcDocumentFrame::JxcDocumentFrame(const QString& djlx, QWidget* owner) : QDialog(owner), djlx_(djlx) {}

JxcDocumentFrame::~JxcDocumentFrame() = default;

void JxcDocumentFrame::setReadOnly(bool on)
{
    readOnly_ = on;
    sheet_->SetLocked(on);
}

void JxcDocumentFrame::WhenClickEdit()
{
    bool ok = false;
    KvJxc::CanModifyDocument(djlx_, id_, ok);
    if (ok && !ViewOnly)
        CanClickSave();
    else
        CanClickEdit();
}

void JxcDocumentFrame::CanClickSave()
{
    setCaptionText(QStringLiteral("正在修改..."));
    setEditingEnabled(true);
    setReadOnly(false);
}

void JxcDocumentFrame::CanClickEdit()
{
    setCaptionText(QStringLiteral("正在查看..."));
    setEditingEnabled(false);
    sheet_->model().CanExit = true;
    setReadOnly(true);
}

void JxcDocumentFrame::Check_DanJu(const QString& direction)
{
    if (!DataIsRight())
        return;
    sheet_->LoseSetfocus();
    const qint64 current = qint64(vb::Val(id_));
    QString where = QStringLiteral("[djlx]=%1").arg(mdlDAO::QuoteSql(djlx_));
    if (direction == QStringLiteral("前单"))
        where += QStringLiteral(" AND Val([id])<%1").arg(current);
    else if (direction == QStringLiteral("后单"))
        where += QStringLiteral(" AND Val([id])>%1").arg(current);
    auto ids = mdlDAO::OpenRecordset(QStringLiteral("SELECT [id] FROM [jxcgczb] WHERE %1 ORDER BY Val([id])").arg(where));
    if (ids->eof()) {
        // A new document is already what "后单" past the last would start; a closed month starts none.
        // A stored document being edited is offered for saving before the sheet is emptied.
        if (direction == QStringLiteral("后单") && !newDoc_ && KvJxc::CanAddInCurrentMonth() && offerToSave())
            startNewDocument(QString::number(current + 1));
        return;
    }
    if (direction == QStringLiteral("前单") || direction == QStringLiteral("尾单"))
        ids->moveLast();
    const QString found = vb::CStr(ids->field(0));
    if (!offerToSave())
        return;
    id_ = found;
    app::Hourglass hourglass;
    sheet_->ClearAllData();
    GoToData();
}

bool JxcDocumentFrame::offerToSave()
{
    if (sheet_->model().CanExit)
        return true;
    switch (dialogs::MsgBox(kChangedQuestion, dialogs::vbYesNoCancel | dialogs::vbExclamation, dialogs::defaultTitle())) {
    case dialogs::vbYes:
        return Save_DATA();
    case dialogs::vbNo:
        return true;
    default:
        return false;
    }
}

bool JxcDocumentFrame::WhenClickExit()
{
    if (!DataIsRight())
        return false;
    sheet_->LoseSetfocus();
    if (!offerToSave())
        return false;
    closing_ = true;
    QDialog::reject();
    closing_ = false;
    return true;
}

void JxcDocumentFrame::reject()
{
    if (closing_)
        QDialog::reject();
    else
        WhenClickExit();
}

// The close box is one more way of leaving: it asks as "离开" does rather than drop the changes.
void JxcDocumentFrame::closeEvent(QCloseEvent* event)
{
    if (!closing_ && isVisible()) {
        if (!DataIsRight()) {
            event->ignore();
            return;
        }
        sheet_->LoseSetfocus();
        if (!offerToSave()) {
            event->ignore();
            return;
        }
    }
    closing_ = true;
    QDialog::closeEvent(event);
    closing_ = false;
}
