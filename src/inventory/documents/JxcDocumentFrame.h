// What the trade forms (orders, purchase and sales documents, cash sales) and the return, payment and
// receipt forms share around their document sheet: the opener's members, the window's menu bar, toolbar
// and sheet, the pop-up lists offered while typing and their picking, the edit and view states, moving
// between the stored documents of the type, and the question before a changed document goes.
//
// States (the caption says which):
//   new  "正在录入..."  ──GoToData──▶ edit "正在修改..." or browse "正在查看..." (CanModifyDocument)
//   any  ──后单 past the last──▶ new (id + 1)
// Leaving a changed document (navigation, "离开", the close box) or printing it through Print_Fp asks
// "数据已经改变，是否保存？": Yes goes on only after a successful save, No goes on without saving, Cancel
// stays.
#pragma once

#include "inventory/printing/JxcPrintBuffer.h"
#include "platform/app/LoadedForm.h"
#include "platform/jet/Jet.h"

#include <QDialog>
#include <QHash>

#include <functional>

class QAction;
class QListWidget;
class QMenu;
class QToolBar;
class QVBoxLayout;

namespace jxcsheet {
class JxcSheet;
}
namespace ui {
class ShownRecord;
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
    int PeriodYear() const { return periodYear_; }
    // The stored document's digest as the sheet shows it (Kv_Jxc::DocumentDigestById), handed to
    // its save; a save that stored it hands back the digest of what it stored.
    const QByteArray& LoadedDigest() const { return loaded_; }
    void KeepSavedDigest(const QByteArray& digest) { loaded_ = digest; }
    int PeriodMonth() const { return periodMonth_; }

    // Toolbar button by index (null for separators); a menu entry by its caption.
    QAction* Toolbar1(int index) const { return buttons_.value(index); }
    QAction* MenuEntry(const QString& caption) const { return entries_.value(caption); }
    QListWidget* ListDm() const { return listDm_; }
    QListWidget* ListMc() const { return listMc_; }
    QListWidget* ListZjm() const { return listZjm_; }

    // Hides the pop-up lists (and the type's own, hideTypeLists).
    virtual void ListNoVisble();
    // The code list's current entry as the field or cell being typed takes it.
    QString PassText() const;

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
    // Prints the document after offering to save it when changed. A new document saved here prints
    // as it was stored, under the id it was stored with: the save has already moved the sheet on to
    // the next new document.
    void Print_Fp();
    // The print command: checks the document and prints it as the sheet shows it, saved or not.
    virtual void StartPrint() = 0;
    // What the print knows of the document beside its sheet; a new document's id is the one it
    // will be saved under.
    virtual Kv_Jxc::SheetPrintJob printJob() const = 0;
    void reject() override;

    // ---- The type's own operations
    virtual void GoToData() = 0;
    // GoToData with the digest of the stored document taken first, so that a change another
    // operator makes while it is read counts as one.
    void ShowStoredDocument();
    // The check of the value being left; on false it has said why and keeps the input there.
    virtual bool DataIsRight() = 0;
    virtual bool Save_DATA() = 0;
    // The lookup of the field or cell the editor stands on (查字典, a double click, a lookup picture).
    virtual void FindDm() = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Space on a pop-up list picks its current entry.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The commands of the edit (true) or browse state.
    virtual void setEditingEnabled(bool on) = 0;
    // A fresh document under the id.
    virtual void startNewDocument(const QString& id) = 0;
    virtual void setReadOnly(bool on);
    void setNewDocument(bool on) { newDoc_ = on; }
    void setCaptionText(const QString& caption) { setWindowTitle(caption); }
    // Asks the changed-data question when the sheet holds changes: true to go on.
    bool offerToSave();

    // The menu bar, the toolbar and the sheet stacked in the window; the caller adds what goes below.
    QVBoxLayout* buildSheetLayout();
    // The code, name and mnemonic lists, hidden, picking on activation.
    void buildPickLists();
    // The sheet's double click and lookup pictures look up; Space in the editor picks from a shown list.
    void connectSheetLookups();
    // The period, the entry caption, the hidden "修改" commands and the quantity decimals.
    void loadFrameSettings();
    // The type caption drawn on the sheet ("发票类型:收据", "付款类型:应付款").
    virtual QString typeCaption() const = 0;
    // The header field of the document number.
    virtual int numberField() const { return 2; }
    // A toolbar click or a sheet click hides these too.
    virtual void hideTypeLists() {}
    // The header fields whose code-list pick is the whole entry (a phrase), and those taking the code
    // before its first "-".
    virtual bool wholeEntryField(int field) const = 0;
    virtual bool codeEntryField(int field) const = 0;

    // The menu bar's menu of that title ("编辑(&E)"), and a command of the type's own in a menu,
    // found by MenuEntry.
    QMenu* menuTitled(const QString& title) const;
    QAction* addCommand(QMenu* menu, const QString& caption, const std::function<void()>& action);
    // Marks the document on the sheet changed.
    void markChanged();
    // The editor's text written by the form, not typed: the type's text handler leaves it alone.
    void writeEditText(const QString& text);
    bool listPick() const { return listPick_; }
    // The list's current entry into the editor; the document changes when the text does.
    void pickFromList(QListWidget* list);
    // The rows to fill a pop-up list with, the list emptied; null when the list stays as it is (no
    // query, or it still holds the entries of the typed first character) or has none and is hidden.
    jet::RecordsetPtr pickListRows(QListWidget* list, const QString& sql);
    // The first typed character as a LIKE prefix pattern, its wildcards taken literally.
    QString firstCharacterPattern() const;
    // The text of a pop-up list entry up to its first "-".
    static QString codePart(const QString& item);

    jxcsheet::JxcSheet* sheet_ = nullptr;
    QString djlx_;
    QString id_;
    bool readOnly_ = false;
    bool newDoc_ = true;
    bool closing_ = false;
    bool listPick_ = false;
    int periodYear_ = 0;
    int periodMonth_ = 0;
    int quantityDigits_ = 0;
    QToolBar* toolbar_ = nullptr;
    QHash<int, QAction*> buttons_;
    QHash<QString, QAction*> entries_;
    QListWidget* listDm_ = nullptr;
    QListWidget* listMc_ = nullptr;
    QListWidget* listZjm_ = nullptr;

private:
    bool opened_ = false;
    QByteArray loaded_;

    // The opener's members are acted on once the window is first shown, and spent then.
    void runOpening();
    ui::ShownRecord* changes_ = nullptr; // asked by the sheet's own account of its changes
};
