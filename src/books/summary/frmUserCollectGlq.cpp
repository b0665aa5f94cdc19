/*
 * Edits one filter, either new or loaded from the store, and saves it with its row and column
 * entries. The two list widgets hold the working state: item order is the order of the entries,
 * selection means shown, and each item carries its entry's code. fillList and entriesOf convert
 * between these widgets and the stored form. On OK the input is checked, the store is asked to
 * save, and only then are the opener's digest and name list brought up to date and the dialog
 * closed.
 */
#include "books/summary/frmUserCollectGlq.h"

#include "books/summary/frmUserCollectChoose.h"
#include "books/store/VariantValues.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"
#include "platform/vb/vb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Each list item keeps its entry's code beside its name.
constexpr int kEntryCode = Qt::UserRole;

} // namespace

frmUserCollectGlq::frmUserCollectGlq(frmUserCollectChoose* list) : QDialog(list), list_(list)
{
    setObjectName(QStringLiteral("frmUserCollectGlq"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("过滤器名称："), this), 0, 0);
    txtName = new QLineEdit(this);
    ui::RefuseCharacters(txtName, QStringLiteral("'|"));
    txtName->installEventFilter(this);
    grid->addWidget(txtName, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("请选择总账科目代码："), this), 1, 0);
    CmbKjkm = new QComboBox(this);
    grid->addWidget(CmbKjkm, 1, 1);
    // Builds one list with its four buttons. The widgets are passed by reference so that the same
    // code sets the members of either axis; up and down are the places of the move buttons in
    // cmdXMUD.
    auto axis = [&](const QString& label, QListWidget*& listBox, QPushButton*& all, QPushButton*& clear, int up,
                    int down, int column) {
        auto* box = new QVBoxLayout;
        box->addWidget(new QLabel(label, this));
        listBox = new QListWidget(this);
        listBox->setSelectionMode(QAbstractItemView::MultiSelection);
        box->addWidget(listBox, 1);
        auto* buttons = new QHBoxLayout;
        all = new QPushButton(QStringLiteral("全选"), this);
        clear = new QPushButton(QStringLiteral("清除"), this);
        cmdXMUD[up] = new QPushButton(QStringLiteral("上移"), this);
        cmdXMUD[down] = new QPushButton(QStringLiteral("下移"), this);
        for (QPushButton* b : {all, clear, cmdXMUD[up], cmdXMUD[down]})
            buttons->addWidget(b);
        box->addLayout(buttons);
        grid->addLayout(box, 2, column);
        // The click handlers run long after this lambda has returned, so they keep a copy of the
        // list pointer.
        QListWidget* target = listBox;
        connect(all, &QPushButton::clicked, this, [this, target] { SelectAll(target, true); });
        connect(clear, &QPushButton::clicked, this, [this, target] { SelectAll(target, false); });
        connect(cmdXMUD[up], &QPushButton::clicked, this, [this, target] { MoveEntry(target, -1); });
        connect(cmdXMUD[down], &QPushButton::clicked, this, [this, target] { MoveEntry(target, 1); });
    };
    // The index pairs differ in order: for rows 3 moves up and 2 down, for columns 0 moves up and
    // 1 down.
    axis(QStringLiteral("定义行："), lstRow, cmdRowAll, cmdRowClear, 3, 2, 0);
    axis(QStringLiteral("定义列："), lstCol, cmdColAll, cmdColClear, 0, 1, 1);
    lstCol->installEventFilter(this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("固定列数："), this));
    txtDigits = new QLineEdit(QStringLiteral("1"), this);
    txtDigits->setValidator(new QIntValidator(0, 999, txtDigits));
    txtDigits->setFixedWidth(50);
    updDigits = new QSpinBox(this);
    updDigits->setRange(0, 999);
    updDigits->setValue(1);
    updDigits->setFixedWidth(20);
    // The text box holds the value that is checked and saved; the spin box only writes into it.
    connect(updDigits, &QSpinBox::valueChanged, this, [this](int v) { txtDigits->setText(QString::number(v)); });
    Check1 = new QCheckBox(QStringLiteral("反向"), this);
    connect(Check1, &QCheckBox::clicked, this, &frmUserCollectGlq::Check1_Click);
    cmdOK = ui::NamedButton(QStringLiteral("确定"), QStringLiteral("cmdOK"), this);
    cmdCancel = ui::NamedButton(QStringLiteral("取消"), QStringLiteral("cmdCancel"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{txtDigits, updDigits, Check1})
        bottom->addWidget(w);
    bottom->addStretch();
    bottom->addWidget(cmdOK);
    bottom->addWidget(cmdCancel);
    grid->addLayout(bottom, 3, 0, 1, 2);
    connect(cmdOK, &QPushButton::clicked, this, &frmUserCollectGlq::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(CmbKjkm, &QComboBox::activated, this, &frmUserCollectGlq::CmbKjkm_Click);
    mdlGlobal::FixSystemFonts(this);

    loading_ = true;
    auto km = mdlDAO::OpenRecordset(QStringLiteral("SELECT km1 FROM qpls"));
    // Without a qpls row the code length stays at its initial 4.
    if (!km->eof())
        km1_ = static_cast<int>(vb::Val(km->field(0)));
    // Only accounts whose code is exactly km1_ characters long are offered. Each item begins with
    // its code, so left(km1_) gets it back: with length 4, "1001--..." yields 1001. Changing the
    // item format must keep the code in front.
    for (auto rs = mdlDAO::OpenRecordset(
             QStringLiteral("SELECT Facctid, KmName FROM qpyeyjlj WHERE Len(Facctid) = %1 ORDER BY Facctid").arg(km1_));
         !rs->eof(); rs->moveNext())
        CmbKjkm->addItem(books::variants::text(rs->field(0)) + QStringLiteral("--") + books::variants::text(rs->field(1)));
    // A combo box selects its first item as it is filled; resetting it makes the user choose an
    // account, which cmdOK_Click insists on.
    CmbKjkm->setCurrentIndex(-1);
    changing_ = list_->lstFilter->property("Tag").toString() == QStringLiteral("change");
    setWindowTitle(changing_ ? QStringLiteral("数据过滤器(修改)") : QStringLiteral("数据过滤器(增加)"));
    if (changing_ && list_->lstFilter->currentItem()) {
        loaded_ = books::UserFilterStore::Load(list_->lstFilter->currentItem()->text());
        const books::UserFilter& filter = loaded_;
        txtName->setText(filter.name);
        txtName->selectAll();
        // Setting the index in code does not emit activated, so CmbKjkm_Click does not run and the
        // stored entries, with their order and selection, are what fills the lists below.
        for (int i = 0; i < CmbKjkm->count(); ++i)
            if (CmbKjkm->itemText(i).left(km1_).compare(filter.facctid, Qt::CaseInsensitive) == 0)
                CmbKjkm->setCurrentIndex(i);
        txtDigits->setText(filter.fixCols);
        fillList(lstRow, filter.rows);
        fillList(lstCol, filter.cols);
    }
    loading_ = false;
    ui::PlaceAtScreenBottomRight(this); // at the size its filled lists ask
}

// Replaces the list's content with the entries in their given order.
void frmUserCollectGlq::fillList(QListWidget* list, const std::vector<books::FilterEntry>& entries)
{
    list->clear();
    for (const books::FilterEntry& e : entries) {
        auto* item = new QListWidgetItem(e.name, list);
        item->setData(kEntryCode, e.code);
        // Selection belongs to the list, so it can be set only once the item is in it; the
        // constructor above has already added it.
        item->setSelected(e.shown);
    }
}

// The reverse of fillList: reads the entries back in their present order, with unselected ones
// kept as not shown instead of being left out.
std::vector<books::FilterEntry> frmUserCollectGlq::entriesOf(QListWidget* list) const
{
    std::vector<books::FilterEntry> out;
    for (int i = 0; i < list->count(); ++i)
        out.push_back({list->item(i)->data(kEntryCode).toString(), list->item(i)->text(), list->item(i)->isSelected()});
    return out;
}

// Choosing an account builds both lists anew, so any order and selection made before is replaced.
void frmUserCollectGlq::CmbKjkm_Click()
{
    if (loading_ || CmbKjkm->currentIndex() < 0)
        return;
    std::vector<books::FilterEntry> rows, cols;
    books::UserFilterStore::BuildEntries(CmbKjkm->currentText().left(km1_), rows, cols);
    fillList(lstRow, rows);
    fillList(lstCol, cols);
}

void frmUserCollectGlq::SelectAll(QListWidget* list, bool on)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSelected(on);
}

// Does nothing without a current entry or at the list's ends: from row 0 a step of -1 gives -1 and
// is ignored.
void frmUserCollectGlq::MoveEntry(QListWidget* list, int step)
{
    const int from = list->currentRow();
    const int to = from + step;
    if (from < 0 || to < 0 || to >= list->count())
        return;
    // Taking the item out loses its selection, which here means "shown", so it is remembered and
    // set again after the insert.
    const bool selected = list->item(from)->isSelected();
    QListWidgetItem* item = list->takeItem(from);
    list->insertItem(to, item);
    item->setSelected(selected);
    // NoUpdate moves only the current row along with the entry, so repeated clicks carry it
    // further and the selection of the other entries is untouched.
    list->setCurrentRow(to, QItemSelectionModel::NoUpdate);
}

// Exchanges rows and columns on every click, whether the box gets checked or unchecked; with
// either list empty nothing happens.
void frmUserCollectGlq::Check1_Click()
{
    if (lstRow->count() == 0 || lstCol->count() == 0)
        return;
    std::vector<books::FilterEntry> rows = entriesOf(lstRow), cols = entriesOf(lstCol);
    // All entries on both sides become shown, so a selection made before the exchange does not
    // survive it.
    for (auto* entries : {&rows, &cols})
        for (books::FilterEntry& e : *entries)
            e.shown = true;
    fillList(lstRow, cols);
    fillList(lstCol, rows);
}

// Shows the message and puts the focus on the field to correct. The result is always false, and
// cmdOK_Click discards it.
bool frmUserCollectGlq::refuse(const QString& message, QWidget* field)
{
    mdlGlobal::ShowMsgBox(message, dialogs::vbExclamation, QStringLiteral("Corvane财务软件"));
    field->setFocus();
    return false;
}

// Each failed check returns with the dialog still open and the input kept.
void frmUserCollectGlq::cmdOK_Click()
{
    const QString name = txtName->text().trimmed();
    const auto selected = [](QListWidget* list) { return static_cast<int>(list->selectedItems().size()); };
    if (CmbKjkm->currentIndex() < 0)
        return void(refuse(QStringLiteral("请选择总账科名称！"), CmbKjkm));
    if (name.isEmpty())
        return void(refuse(QStringLiteral("请输入过滤器名称！"), txtName));
    if (selected(lstCol) == 0)
        return void(refuse(QStringLiteral("您必须选择一到多个列项目！"), lstCol));
    if (selected(lstRow) == 0)
        return void(refuse(QStringLiteral("您必须选择一到多个行项目！"), lstRow));
    // The fixed columns may equal the shown ones but not exceed them: with 3 selected, 3 passes
    // and 4 is refused. Unselected columns do not count.
    if (vb::Val(txtDigits->text()) > selected(lstCol))
        return void(refuse(QStringLiteral("固定列数已超过所选择的总列数！"), txtDigits));
    // A filter being changed may keep its own name, also in other letter case: turning abc into
    // ABC is no renaming, so the check does not find the filter itself as a duplicate.
    const bool renamed = !changing_ || name.compare(loaded_.name, Qt::CaseInsensitive) != 0;
    if (renamed && books::UserFilterStore::Exists(name)) {
        refuse(QStringLiteral("相同的过滤器名称已经存在，请重新输入！"), txtName);
        txtName->selectAll();
        return;
    }
    books::UserFilter filter{name, CmbKjkm->currentText().left(km1_), txtDigits->text(), entriesOf(lstRow),
                             entriesOf(lstCol), {}};
    QString refusal;
    try {
        // The filter as loaded goes along when changing; when adding, an empty one without a name
        // stands in its place.
        refusal = books::UserFilterStore::Save(filter, changing_ ? loaded_ : books::UserFilter{});
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    if (!refusal.isEmpty()) {
        mdlGlobal::ShowRefusal(refusal);
        return;
    }
    // The digest is read after the save, so the opener holds that of the new rows. When changing,
    // the former name is passed too, so that its entry is dropped.
    list_->Remember(name, books::UserFilterStore::Digest(name), changing_ ? loaded_.name : QString());
    QListWidget* names = list_->lstFilter;
    if (changing_ && names->currentItem()) {
        // A changed filter keeps its place in the list and only its text is replaced.
        names->currentItem()->setText(name);
    } else {
        names->addItem(name);
        names->setCurrentRow(names->count() - 1);
        // The list may have been empty until now, with change and delete disabled.
        list_->EnableChanges(true);
    }
    accept();
}

// Watches the name field and the column list: Enter goes from the name to the columns and from
// there to the OK button.
bool frmUserCollectGlq::eventFilter(QObject* watched, QEvent* event)
{
    // Enter of the keypad walks on as the main one does.
    const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
    if (key && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        if (watched == txtName) {
            lstCol->setFocus();
            // Returning true ends the key press here; passed on, Enter could reach the dialog and
            // press its default button.
            return true;
        }
        if (watched == lstCol) {
            cmdOK->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
