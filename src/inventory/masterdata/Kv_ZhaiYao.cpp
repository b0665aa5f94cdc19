/*
 * Lets the user pick a stored summary phrase for one document type, and add, change or delete
 * phrases on the way. The caller sets Djlx and ZhaiYao before the dialog is shown, because the
 * first showEvent fills the list from them. New_List reads the digests and then the phrases; a
 * deletion or the editor passes the phrase's digest back to Kv_Jxc, which can report that the
 * record has changed. Choose puts the phrase in gstrPickResult, and done clears that global when
 * nothing was chosen.
 */
#include "inventory/masterdata/Kv_ZhaiYao.h"

#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "inventory/store/JxcShownRecord.h"
#include "core/mdlGlobal.h"
#include "inventory/module/JxcGridList.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/Kv_Jxc.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/ShownRecord.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

JXC_REGISTER_FORM_NAMED(Kv_ZhaiYao, "Kv_摘要")

Kv_ZhaiYao::Kv_ZhaiYao(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Kv_摘要"));
    setWindowTitle(QStringLiteral("摘要"));
    List1 = new QListWidget(this);
    // Without mouse tracking itemEntered is sent only while a button is pressed, and the tooltip
    // with the full phrase would not follow the pointer.
    List1->setMouseTracking(true);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    auto* add = new QPushButton(QStringLiteral("增加..."), this);
    auto* modify = new QPushButton(QStringLiteral("修改..."), this);
    auto* remove = new QPushButton(QStringLiteral("删除"), this);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {ok, cancel, add, modify, remove})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(List1, 1);
    layout->addLayout(buttons);
    resize(380, 260);
    connect(List1, &QListWidget::itemEntered, this, [this](QListWidgetItem* item) { List1->setToolTip(item->text()); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { Choose(); });
    connect(ok, &QPushButton::clicked, this, [this] { Choose(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(add, &QPushButton::clicked, this, [this] { Add(); });
    connect(modify, &QPushButton::clicked, this, [this] { Modify(); });
    connect(remove, &QPushButton::clicked, this, [this] { Remove(); });
}

QStringList Kv_ZhaiYao::Phrases(const QString& djlx)
{
    QStringList out;
    // In these rows f1 tells the kind of entry, f2 the document type and f3 the phrase. A null f3
    // becomes an empty text.
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT [f3] FROM [kvjxc] WHERE [f1]='摘要' AND [f2]=%1 ORDER BY [f3]").arg(JxcSql::q(djlx)));
    for (; !rs->eof(); rs->moveNext())
        out << vb::CStr(vb::Nz(rs->field(QStringLiteral("f3")), QString()));
    return out;
}

int Kv_ZhaiYao::PreselectIndex(const QStringList& phrases, const QString& text)
{
    // Handled apart because every phrase begins with an empty text. For the rest, take the phrases
    // 付货款 and 付运费: the text 付 gives 0, 付运 gives 1 and 收 gives -1. The phrase must begin with the
    // whole text, so 付货款项 gives -1 as well.
    if (text.isEmpty())
        return phrases.isEmpty() ? -1 : 0;
    for (int i = 0; i < phrases.size(); ++i)
        if (phrases[i].startsWith(text, Qt::CaseInsensitive))
            return i;
    return -1;
}

QByteArray Kv_ZhaiYao::Listed(const QString& phrase) const { return JxcShownRecord::Listed(listed_, phrase); }

void Kv_ZhaiYao::New_List()
{
    // Reading the digests before the phrases errs towards a refusal: a phrase altered between the
    // two reads has an old digest or none.
    listed_ = Kv_Jxc::SummaryPhraseDigests(Djlx);
    List1->clear();
    List1->addItems(Phrases(Djlx));
}

void Kv_ZhaiYao::Load()
{
    loaded_ = true;
    chosen_ = false;
    New_List();
    QStringList phrases;
    // The texts are taken from the list itself and not read again, so the index found is a row of
    // this list.
    for (int i = 0; i < List1->count(); ++i)
        phrases << List1->item(i)->text();
    const int index = PreselectIndex(phrases, ZhaiYao);
    List1->setCurrentRow(index);
    // With no match nothing stays selected, and Choose does nothing until the user selects a row.
    if (index < 0)
        List1->clearSelection();
}

void Kv_ZhaiYao::showEvent(QShowEvent* event)
{
    // Djlx and ZhaiYao are set after construction, so the filling waits for the first show.
    // loaded_ keeps a later show from resetting the list and the selection.
    if (!loaded_)
        Load();
    QDialog::showEvent(event);
}

bool Kv_ZhaiYao::Choose()
{
    QListWidgetItem* item = List1->currentItem();
    // A row can be current without being selected, for instance after clearSelection, so both are
    // tested.
    if (!item || !item->isSelected())
        return false;
    mdlGlobal::gstrPickResult = item->text();
    // This must be set before accept, which runs done; done would otherwise clear the result just
    // stored.
    chosen_ = true;
    accept();
    return true;
}

// accept and reject both end here, so a phrase left over from an earlier pick does not reach the
// caller on either way out.
void Kv_ZhaiYao::done(int result)
{
    if (!chosen_)
        mdlGlobal::gstrPickResult.clear();
    QDialog::done(result);
}

void Kv_ZhaiYao::Add()
{
    Kv_ZhaiYaoBianJi editor(this, Djlx, {}, this);
    dialogs::ShowModal(editor);
}

void Kv_ZhaiYao::Modify()
{
    QListWidgetItem* item = List1->currentItem();
    if (!item || !item->isSelected())
        return;
    // A save in the editor rebuilds the list and deletes its items, so item must not be used once
    // the dialog has run. The editor keeps its own copy of the text.
    Kv_ZhaiYaoBianJi editor(this, Djlx, item->text(), this);
    dialogs::ShowModal(editor);
}

void Kv_ZhaiYao::Remove()
{
    QListWidgetItem* item = List1->currentItem();
    if (!item || !item->isSelected())
        return;
    if (dialogs::MsgBox(QStringLiteral("您确实要删除此条摘要吗？"),
                        dialogs::vbExclamation | dialogs::vbYesNo | dialogs::vbDefaultButton1) != dialogs::vbYes)
        return;
    try {
        if (Kv_Jxc::DeleteSummaryPhrase(Djlx, item->text(), Listed(item->text())) == Kv_Jxc::kShownRecordChanged)
            dialogs::MsgBox(loadedrecord::kChangedRecordMessage, dialogs::vbExclamation, QStringLiteral("提示"));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    // Read again whatever the outcome, so that after a report of a changed record the present
    // phrases are shown.
    New_List();
}

Kv_ZhaiYaoBianJi::Kv_ZhaiYaoBianJi(Kv_ZhaiYao* list, const QString& djlx, const QString& phrase, QWidget* owner)
    : QDialog(owner), Djlx(djlx), ZhaiYao(phrase), list_(list)
{
    shown_ = new ui::ShownRecord(this);
    // With a list, the digest is the one read along with the phrase shown, so a change made before
    // the editor opened counts too. Without a list it is read now. A new phrase has none.
    if (!ZhaiYao.isEmpty())
        loadedDigest_ = list_ ? list_->Listed(ZhaiYao) : Kv_Jxc::SummaryPhraseDigest(Djlx, ZhaiYao);
    setObjectName(QStringLiteral("Kv_摘要编辑"));
    const bool adding = ZhaiYao.isEmpty();
    setWindowTitle(adding ? QStringLiteral("摘要增加") : QStringLiteral("摘要修改"));
    Text1 = new QLineEdit(ZhaiYao, this);
    Text1->setMaxLength(20);
    ui::RefuseCharacters(Text1, QStringLiteral("'|"));
    Text1->setCursorPosition(int(Text1->text().size()));
    saveButton = new QPushButton(adding ? QStringLiteral("增加") : QStringLiteral("修改"), this);
    closeButton = new QPushButton(adding ? QStringLiteral("关闭") : QStringLiteral("取消"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("摘要："), this));
    row->addWidget(Text1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    resize(320, 100);
    // Trailing blanks do not count, so a text of blanks alone leaves the button off. enable is run
    // once by hand because textChanged is not sent for the text given at construction.
    const auto enable = [this] { saveButton->setEnabled(!vb::RTrim(Text1->text()).isEmpty()); };
    enable();
    connect(Text1, &QLineEdit::textChanged, this, enable);
    connect(saveButton, &QPushButton::clicked, this, [this] { Save(); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

bool Kv_ZhaiYaoBianJi::Save()
{
    const QString phrase = Text1->text();
    // The button is off for an empty text, but Save can also be reached through reject, so the
    // text is tested here too.
    if (phrase.isEmpty()) {
        dialogs::MsgBox(QStringLiteral("请输入摘要！"), dialogs::vbCritical);
        return false;
    }
    int result = 0;
    try {
        result = Kv_Jxc::SaveSummaryPhrase(Djlx, ZhaiYao, loadedDigest_, phrase);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    // Done before the result is sorted out, so the focus is on the text after either message and
    // for the next new phrase.
    Text1->setFocus();
    if (result == Kv_Jxc::kShownRecordChanged) {
        dialogs::MsgBox(loadedrecord::kChangedRecordMessage, dialogs::vbExclamation, QStringLiteral("提示"));
        return false;
    }
    // 1 means that the phrase already exists. Results other than this and kShownRecordChanged
    // count as saved.
    if (result == 1) {
        dialogs::MsgBox(QStringLiteral("摘要已经存在，请重新输入！"), dialogs::vbCritical);
        Text1->selectAll();
        return false;
    }
    if (list_)
        list_->New_List();
    if (!ZhaiYao.isEmpty()) {
        accept();
        return true;
    }
    // The dialog stays open for another phrase. Clearing turns the button off through textChanged,
    // and remember makes the empty text the state from which changes count.
    Text1->clear();
    shown_->remember();
    return true;
}

void Kv_ZhaiYaoBianJi::reject()
{
    if (shown_->mayLeave([this] { return Save(); }))
        QDialog::reject();
}
