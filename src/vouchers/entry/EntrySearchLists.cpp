// The typed searches of the voucher entry windows.
#include "vouchers/entry/EntrySearchLists.h"
#include "vouchers/entry/VoucherWindowParts.h"

#include "core/mdlDAO.h"
#include "platform/vb/vb.h"

#include <QListWidget>
#include <QWidget>

namespace voucherentry {

namespace {

// The accounts a list offers: auxiliary sub-accounts ("code-item") are left out.
const QString kOrdinaryAccounts = QStringLiteral("SELECT Facctid, Kmname, Zjm FROM qpyeyjlj WHERE NOT (Facctid LIKE '*-*')");

QString accountColumnBeginsWith(const QString& column, const QString& text)
{
    return QStringLiteral(" AND ") + column + QStringLiteral(" LIKE ")
           + mdlDAO::QuoteSql(mdlDAO::EscapeLike(text.left(1)) + u'*');
}

void showListAt(QListWidget* list, int left, int top, int width, int height)
{
    PlaceOnSurface(list, QRect(left, top, width, height));
    list->show();
    list->raise();
}

void setPagedHeight(QListWidget* list, int height)
{
    QRect box = PlacedOnSurface(list);
    box.setHeight(height);
    PlaceOnSurface(list, box);
}

QListWidget* listOf(QWidget& form, const char* name) { return form.findChild<QListWidget*>(QString::fromLatin1(name)); }

bool shown(QWidget& form, const char* name) { return !listOf(form, name)->isHidden(); }

bool selected(QWidget& form, const char* name) { return shown(form, name) && listOf(form, name)->currentRow() >= 0; }

} // namespace

void SelectByPrefix(QListWidget* list, const QString& text, bool scroll, const SearchListSizes& sizes)
{
    list->setCurrentRow(-1);
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchStartsWith);
    if (found.isEmpty())
        return;
    int first = list->count();
    for (QListWidgetItem* item : found)
        first = qMin(first, list->row(item));
    list->setCurrentRow(first);
    if (scroll && first > 0) {
        list->scrollToItem(list->item(first), QAbstractItemView::PositionAtTop);
        setPagedHeight(list, sizes.pagedHeight);
    }
}

void ShowAccountsByCode(QWidget& form, const QString& text, const SearchListSizes& sizes)
{
    QListWidget* list = listOf(form, "ListDm");
    if (!list->isHidden()) {
        SelectByPrefix(list, text, true, sizes);
        return;
    }
    // typing a mnemonic or a name finds no code on every key: ask before reading the whole chart
    if (!mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"), QStringLiteral("NOT (Facctid LIKE '*-*')")
                                                              + accountColumnBeginsWith(QStringLiteral("Facctid"), text))) {
        list->hide();
        return;
    }
    auto rs = mdlDAO::OpenRecordset(kOrdinaryAccounts + QStringLiteral(" ORDER BY Facctid"), jet::dbOpenSnapshot);
    QStringList items;
    for (; !rs->eof(); rs->moveNext())
        items << vb::CStr(vb::Nz(rs->field(0))) + u'-' + vb::CStr(vb::Nz(rs->field(1)));
    rs->close();
    list->clear();
    list->addItems(items);
    showListAt(list, 380, 19, sizes.codeWidth, sizes.height);
}

void ShowAccountsByMnemonic(QWidget& form, const QString& text, const SearchListSizes& sizes)
{
    QListWidget* list = listOf(form, "lstZjm");
    if (list->isHidden() || list->count() == 0 || list->item(0)->text().left(1) != text.left(1)) {
        auto rs = mdlDAO::OpenRecordset(kOrdinaryAccounts + accountColumnBeginsWith(QStringLiteral("Zjm"), text)
                                            + QStringLiteral(" ORDER BY Zjm, Facctid"),
                                        jet::dbOpenSnapshot);
        if (rs->eof()) {
            list->hide();
        } else {
            list->clear();
            for (; !rs->eof(); rs->moveNext())
                list->addItem(vb::CStr(vb::Nz(rs->field(2))) + u':' + vb::CStr(vb::Nz(rs->field(0))) + u'-'
                              + vb::CStr(vb::Nz(rs->field(1))));
            showListAt(list, shown(form, "ListDm") ? 192 : 446, 19, sizes.mnemonicWidth, sizes.height);
        }
        rs->close();
    }
    if (list->isHidden())
        return;
    if (!selected(form, "ListDm"))
        SelectByPrefix(list, text, true, sizes);
    else
        list->setCurrentRow(-1);
}

void ShowAccountsByName(QWidget& form, const QString& text, const SearchListSizes& sizes)
{
    QListWidget* list = listOf(form, "LstMc");
    QListWidget* names = listOf(form, "LstN");
    if (list->isHidden() || names->count() == 0 || names->item(0)->text().left(1) != text.left(1)) {
        auto rs = mdlDAO::OpenRecordset(kOrdinaryAccounts + accountColumnBeginsWith(QStringLiteral("Kmname"), text)
                                            + QStringLiteral(" ORDER BY Kmname, Facctid"),
                                        jet::dbOpenSnapshot);
        if (rs->eof()) {
            list->hide();
        } else {
            list->clear();
            names->clear();
            for (; !rs->eof(); rs->moveNext()) {
                const QString name = vb::CStr(vb::Nz(rs->field(1)));
                list->addItem(vb::CStr(vb::Nz(rs->field(0))) + u'-' + name);
                names->addItem(name);
            }
            const bool codes = shown(form, "ListDm");
            const bool mnemonics = shown(form, "lstZjm");
            showListAt(list, codes && mnemonics ? 8 : codes ? 192 : mnemonics ? 258 : 446, 19, sizes.nameWidth, sizes.height);
        }
        rs->close();
    }
    if (list->isHidden())
        return;
    if (selected(form, "ListDm") || selected(form, "lstZjm")) {
        list->setCurrentRow(-1);
        return;
    }
    SelectByPrefix(names, text, false, sizes);
    list->setCurrentRow(names->currentRow());
    if (names->currentRow() > 0) {
        list->scrollToItem(list->currentItem(), QAbstractItemView::PositionAtTop);
        setPagedHeight(list, sizes.pagedHeight);
    }
}

// The phrases that begin as the summary does; read again when the first character changes.
void ShowPhrases(QWidget& form, const QString& text, const SearchListSizes& sizes)
{
    QListWidget* list = listOf(form, "List1");
    if (text.isEmpty()) {
        list->hide();
        return;
    }
    if (list->isHidden() || list->count() == 0 || list->item(0)->text().left(1) != text.left(1)) {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT zy FROM qpyk WHERE zy LIKE ")
                                            + mdlDAO::QuoteSql(mdlDAO::EscapeLike(text.left(1)) + u'*')
                                            + QStringLiteral(" ORDER BY zy"),
                                        jet::dbOpenSnapshot);
        if (rs->eof()) {
            list->hide();
            return;
        }
        list->clear();
        for (; !rs->eof(); rs->moveNext())
            list->addItem(vb::CStr(vb::Nz(rs->field(0))));
        rs->close();
        showListAt(list, 260, 163, sizes.phraseWidth, sizes.height);
    }
    SelectByPrefix(list, text, false, sizes);
}

} // namespace voucherentry
