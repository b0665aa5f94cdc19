// What the trade forms (orders, purchase and sales documents, cash sales) and the return, payment and
// receipt forms share around their document sheet: the opener's members, the edit and view states,
// moving between the stored documents of the type, and the question before a changed document goes.
//
// States (the caption says which):
//   new  "正在录入..."  ──GoToData──▶ edit "正在修改..." or browse "正在查看..." (CanModifyDocument)
//   any  ──后单 past the last──▶ new (id + 1)
// Leaving a changed document (navigation, "离开", the close box) asks "数据已经改变，是否保存？": Yes
// goes on only after a successful save, No goes on without saving, Cancel stays.
#pragma once

#include "platform/app/LoadedForm.h"

#include <QDialog>

namespace jxcsheet {
class JxcSheet;
}

class JxcDocumentFrame : public QDialog, public app::LoadedForm {
    Q_OBJECT
    Q_PROPERTY(bool gblnJxcOpenDoc MEMBER gblnJxcOpenDoc)
    Q_PROPERTY(QString gstrJxcAction MEMBER gstrJxcAction)
    Q_PROPERTY(bool ViewOnly MEMBER ViewOnly)
    Q_PROPERTY(bool NavigationOff MEMBER NavigationOff)
public:
    static inline const QString kChangedQuestion = QStringLiteral("数据已经改变，是否保存？");

    JxcDocumentFrame(const QString& djlx, QWidget* owner);
    ~JxcDocumentFrame() override;

    // How the opener hands the document over; spent by the first showing.
    bool gblnJxcOpenDoc = false;
    QString gstrJxcAction;
    bool ViewOnly = false;
    bool NavigationOff = false;

    jxcsheet::JxcSheet* Picture1() const { return sheet_; }
    const QString& Djlx() const { return djlx_; }
    // The id member (IDJnn): the document to load, or the id a new document will be saved under.
    QString DocumentId() const { return id_; }
    void SetDocumentId(const QString& id) { id_ = id; }
    bool IsReadOnly() const { return readOnly_; }
    bool IsNewDocument() const { return newDoc_; }

    // Edit or browse by whether the stored document may still change.
    void WhenClickEdit();
    void CanClickSave();
    void CanClickEdit();
    void WhenClickFirst() { Check_DanJu(QStringLiteral("首单")); }
    void WhenClickPrevious() { Check_DanJu(QStringLiteral("前单")); }
    void WhenClickNext() { Check_DanJu(QStringLiteral("后单")); }
    void WhenClickLast() { Check_DanJu(QStringLiteral("尾单")); }
    // The first, previous, next or last stored document of the type by id; "后单" past the last
    // starts a new one in a month that takes documents.
    void Check_DanJu(const QString& direction);
    // Closes the form after offering to save; false when the user stayed.
    bool WhenClickExit();
    void reject() override;

    // ---- The type's own operations
    virtual void GoToData() = 0;
    // The check of the value being left; on false it has said why and keeps the input there.
    virtual bool DataIsRight() = 0;
    virtual bool Save_DATA() = 0;

protected:
    void closeEvent(QCloseEvent* event) override;

    // The commands of the edit (true) or browse state.
    virtual void setEditingEnabled(bool on) = 0;
    // A fresh document under the id.
    virtual void startNewDocument(const QString& id) = 0;
    virtual void setReadOnly(bool on);
    void setNewDocument(bool on) { newDoc_ = on; }
    void setCaptionText(const QString& caption) { setWindowTitle(caption); }
    // Asks the changed-data question when the sheet holds changes: true to go on.
    bool offerToSave();

    jxcsheet::JxcSheet* sheet_ = nullptr;
    QString djlx_;
    QString id_;
    bool readOnly_ = false;
    bool newDoc_ = true;
    bool closing_ = false;
};
