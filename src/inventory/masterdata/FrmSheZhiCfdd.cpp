/*
 * Shows the warehouses in a list for adding, changing, deleting and printing, or, as a picker,
 * passes the chosen code back in mdlGlobal::gstrFindValue. gstrFindField must be set before
 * construction, because the buttons are built for one of the two modes. Each entry carries its
 * code and digest as item data, so its text serves only display and sorting. The editor runs
 * modally and calls AddFrmSheZhiCfddview after a save, which replaces or adds one entry without
 * reading the whole list again.
 */
#include "inventory/masterdata/FrmSheZhiCfdd.h"

#include "core/CErrorLabel.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "inventory/masterdata/FrmSheZhiCfddadd.h"
#include "inventory/masterdata/JxcListWindow.h"
#include "inventory/store/JxcWarehouses.h"
#include "platform/dialogs/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

CORVANE_REGISTER_FORM(FrmSheZhiCfdd)

namespace {
constexpr int kWarehouseCodeRole = Qt::UserRole;
constexpr int kWarehouseDigestRole = Qt::UserRole + 1; // the digest of the row as the list read it
}

FrmSheZhiCfdd::FrmSheZhiCfdd(QWidget* owner) : QDialog(owner)
{
    // The order is fixed: build creates the label that the error label wraps and the list that
    // IniList fills.
    build();
    errorLabel_ = Factory::NewErrorLabel(lblInfoError, kMessageLineTwips);
    IniList();
}

FrmSheZhiCfdd::~FrmSheZhiCfdd() = default;

// The global is read at each call, so activating an entry follows its value at that moment, while
// the buttons keep the mode of construction.
bool FrmSheZhiCfdd::isPicker() const { return mdlGlobal::gstrFindField == QStringLiteral("代码"); }

void FrmSheZhiCfdd::build()
{
    setObjectName(QStringLiteral("FrmSheZhiCfdd"));
    setWindowTitle(QStringLiteral("设置存放地点"));
    ListView1 = new QListWidget(this);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const JxcListButtons b = BuildListWindow(*this, *ListView1, isPicker());
    Command4 = b.add;
    Command5 = b.modify;
    Command6 = b.remove;
    Command3 = b.print;
    Command2 = b.ok;
    Command1 = b.close;
    lblInfoError = b.message;
    resize(460, 360);

    connect(Command4, &QPushButton::clicked, this, [this] { AddClick(); });
    connect(Command5, &QPushButton::clicked, this, [this] { ModifyClick(); });
    connect(Command6, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(Command3, &QPushButton::clicked, this, [this] { PrintClick(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Choose(); });
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListView1, &QListWidget::itemActivated, this, [this] { isPicker() ? Choose() : ModifyClick(); });
}

// Blanks after the code so that the names line up, as the list's font measures the code.
QString FrmSheZhiCfdd::entryText(const QString& code, const QString& name) const
{
    // Pixels are turned into twips at 15 each, which corresponds to 96 dpi.
    const int twips = ListView1->fontMetrics().horizontalAdvance(code) * 15;
    // The name starts about 1200 twips in, with 60 twips counted for a blank. A code 24 pixels
    // wide is 360 twips and gets 840 / 60 = 14 blanks; one wider than the column still gets one.
    const int blanks = std::max(1, int(std::lround((1200 - twips) / 60.0)));
    return code + QString(blanks, QLatin1Char(' ')) + name;
}

void FrmSheZhiCfdd::IniList()
{
    ListView1->clear();
    for (const JxcWarehouses::Warehouse& w : JxcWarehouses::All())
        addEntry(w);
    // addEntry leaves the entry it added last as the current one, so the first row is chosen
    // explicitly.
    if (ListView1->count() > 0)
        ListView1->setCurrentRow(0);
}

void FrmSheZhiCfdd::AddFrmSheZhiCfddview(bool replaced, const QString& code)
{
    // Deleting the item also takes it out of the widget. This relies on the edited entry still
    // being current, which the modal editor ensures; without a current entry nothing is deleted.
    if (replaced)
        delete ListView1->currentItem();
    // The warehouse is read back by code instead of being taken from the editor, so the entry gets
    // the stored values and the new digest. If it is not found, no entry is added.
    const JxcWarehouses::Warehouse stored = JxcWarehouses::Find(code);
    if (!stored.code.isEmpty())
        addEntry(stored);
}

void FrmSheZhiCfdd::addEntry(const JxcWarehouses::Warehouse& w)
{
    auto* entry = new QListWidgetItem(entryText(w.code, w.name), ListView1);
    entry->setData(kWarehouseCodeRole, w.code);
    entry->setData(kWarehouseDigestRole, w.loaded);
    // Entries sort by their text, which begins with the code. The new entry may move, so it is
    // made current by pointer and not by row.
    ListView1->sortItems();
    ListView1->setCurrentItem(entry);
}

QString FrmSheZhiCfdd::selectedCode() const
{
    const QListWidgetItem* entry = ListView1->currentItem();
    return entry ? entry->data(kWarehouseCodeRole).toString().trimmed() : QString();
}

bool FrmSheZhiCfdd::selectCode(const QString& code)
{
    for (int i = 0; i < ListView1->count(); ++i)
        if (ListView1->item(i)->data(kWarehouseCodeRole).toString() == code) {
            ListView1->setCurrentRow(i);
            return true;
        }
    return false;
}

void FrmSheZhiCfdd::Choose()
{
    errorLabel_->Clear();
    // With nothing selected gstrFindValue keeps its earlier value, and the window is still
    // accepted.
    if (ListView1->currentItem())
        mdlGlobal::gstrFindValue = selectedCode();
    accept();
}

void FrmSheZhiCfdd::showEditor(bool modify)
{
    // A save replaces the entry, so the position is remembered and restored afterwards. It is the
    // row that is kept, not the warehouse: a changed code can sort the entry elsewhere.
    const int row = ListView1->currentRow();
    FrmSheZhiCfddadd editor(this, modify ? selectedCode() : QString(), this);
    dialogs::ShowModal(editor);
    if (modify && row >= 0 && row < ListView1->count())
        ListView1->setCurrentRow(row);
    ListView1->setFocus();
}

void FrmSheZhiCfdd::AddClick()
{
    errorLabel_->Clear();
    showEditor(false);
}

void FrmSheZhiCfdd::ModifyClick()
{
    errorLabel_->Clear();
    if (ListView1->count() == 0) {
        errorLabel_->Show(QStringLiteral("当前无可编辑的记录!"));
        return;
    }
    if (ListView1->currentItem())
        showEditor(true);
}

void FrmSheZhiCfdd::DeleteClick()
{
    errorLabel_->Clear();
    if (ListView1->count() == 0) {
        errorLabel_->Show(QStringLiteral("当前无记录可删除!"));
        return;
    }
    const QString code = selectedCode();
    if (code.isEmpty())
        return;
    if (dialogs::MsgBox(QStringLiteral("确定要删除此仓库吗?"), dialogs::vbOKCancel | dialogs::vbQuestion,
                        dialogs::defaultTitle())
        != dialogs::vbOK)
        return;
    // The digest is the one kept when the entry was read, not a fresh one, so the removal refers
    // to the row as the user saw it.
    const QByteArray listed = ListView1->currentItem()->data(kWarehouseDigestRole).toByteArray();
    // When the removal does not succeed the entry stays in the list.
    if (!RemoveListRow(*errorLabel_, [&] { return JxcWarehouses::Remove(code, listed); }, ListView1))
        return;
    delete ListView1->currentItem();
    // The last entry becomes current, wherever the deleted one stood.
    if (ListView1->count() > 0)
        ListView1->setCurrentRow(ListView1->count() - 1);
    ListView1->setFocus();
}

void FrmSheZhiCfdd::PrintClick()
{
    PrintListReport(*this, *errorLabel_, ListView1->count() > 0, QStringLiteral("frmshezhicfdd"), kWarehouseReport);
}
