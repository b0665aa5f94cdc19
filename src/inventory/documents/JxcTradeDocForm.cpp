// The purchase, sales and cash-sale forms: their layouts, loading a stored document, the checks of
// their own fields, their pickers and pop-up lists, the account settings and the save through the store.
#include "inventory/documents/JxcTradeDocForm.h"

#include "core/FormRegistry.h"
#include "core/Pictures.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/module/FrmJinXiaoCun.h"
#include "inventory/lists/JxcDocumentList.h"
#include "inventory/documents/JxcFormSave.h"
#include "inventory/module/JxcGridList.h"
#include "inventory/documents/JxcInvoiceKind.h"
#include "inventory/documents/JxcOrderTakeOver.h"
#include "inventory/store/JxcSave.h"
#include "inventory/sheet/JxcSheet.h"
#include "inventory/store/JxcSql.h"
#include "inventory/documents/JxcTradeProposal.h"
#include "inventory/store/KvJxc.h"
#include "inventory/store/Kv_Jxc.h"
#include "inventory/store/Kv_JxcSaveTrade.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"

#include <QAction>
#include <QBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

// Turns the shared order form into the purchase, sales and cash-sale documents by overriding its
// hooks, which branch on the document type and on edition_. GoToData fills the sheet from a
// jxcgczb row; the checks and pickers work on the sheet's numbered fields; Save_DATA gathers the
// sheet, has takeVoucherDraft prepare the voucher and hands both to the store. The voucher word
// and number, the source number and smallid live in members beside the sheet, so loading and
// saving must keep them in step with it. Voucher proposals sit in lsxpzk by document type and are
// deleted on opening, after a load and after a save.
JXC_REGISTER_FORM_NAMED(KvJ02, "KvJ02")
JXC_REGISTER_FORM_NAMED(KvJ12, "KvJ12")
JXC_REGISTER_FORM_NAMED(KvJ17, "KvJ17")

namespace jxctradedoc {

void warnUser(const QString& text) { dialogs::MsgBox(text, dialogs::vbExclamation, dialogs::defaultTitle()); }

// Cash and bank accounts are stored as jxcgczb rows with this document type. The check of field 18
// and its pop-up list both filter on it, so they accept the same accounts.
const QString kCashBank = QStringLiteral("现金银行");

} // namespace jxctradedoc

JxcTradeDocForm::JxcTradeDocForm(const QString& djlx, QWidget* owner) : JxcOrderForm(djlx, owner)
{
    buildButtons();
    buildMenus();
    connect(Picture1(), &jxcsheet::JxcSheet::Click, this, [this] {
        // txtIndex counts only together with inText, which tells that the cursor is in a header
        // field. Field 14 holds the source order on purchase and sales documents only.
        const jxcsheet::JxcSheetModel& m = Picture1()->model();
        if (!IsCashSale() && m.inText && m.txtIndex == 14 && !IsReadOnly())
            sourceOrderPicker();
    });
    // The list of goods notes closes with any key or click on the paper.
    connect(Picture1(), &jxcsheet::JxcSheet::KeyDownPaper, this, [this](jxcsheet::SheetKeyArgs&) {
        // The cash sale has no list of goods notes, so the pointer is tested before each use.
        if (lstRKD_)
            lstRKD_->hide();
    });
    connect(Picture1(), &jxcsheet::JxcSheet::MouseDown, this, [this](jxcsheet::SheetMouseArgs&) {
        if (lstRKD_)
            lstRKD_->hide();
    });
    if (IsCashSale()) {
        // Button 13 of the cash sale is the stock by warehouse; its menu's print skips the account checks.
        QAction* stock = Toolbar1(13);
        // With null receiver and slot, disconnect drops all connections of this signal. Without it
        // the handler already attached to the button would run along with the new one.
        disconnect(stock, &QAction::triggered, nullptr, nullptr);
        connect(stock, &QAction::triggered, this, [this] {
            ListNoVisble();
            CheckKc();
        });
        QAction* print = MenuEntry(QStringLiteral("打印(&P)"));
        disconnect(print, &QAction::triggered, nullptr, nullptr);
        // currentAction_ is set just for the call: checkHead sees it and returns before the
        // account checks. It is cleared at once, or a later save would skip those checks too.
        connect(print, &QAction::triggered, this, [this] {
            currentAction_ = QStringLiteral("打印");
            StartPrint();
            currentAction_.clear();
        });
    }
}

void JxcTradeDocForm::buildButtons()
{
    // The left margin is an integer division: 400 / 15 gives 26 pixels.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(400 / 15, 4, 4, 4);
    // Builds one button of the row. A click first closes the pop-up lists and then runs the given
    // member function; the returned pointer is kept so that other methods can hide, disable or
    // measure the button.
    const auto button = [&](const char* name, const QString& text, void (JxcTradeDocForm::*command)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, command] {
            ListNoVisble();
            (this->*command)();
        });
        return b;
    };
    cmdPz_ = button("cmdPz", IsCashSale() ? QStringLiteral("记帐凭证...") : QStringLiteral("记帐凭证"), &JxcTradeDocForm::ShowVoucher);
    if (Djlx() == QStringLiteral("J02")) {
        cmdRkd_ = button("cmdRkd", QStringLiteral("入库单"), &JxcTradeDocForm::ShowGoodsNote);
        cmdHx_ = button("cmdHx", QStringLiteral("核销"), &JxcTradeDocForm::ShowWriteOff);
    } else if (Djlx() == QStringLiteral("J12")) {
        cmdCkd_ = button("cmdCkd", QStringLiteral("出库单"), &JxcTradeDocForm::ShowGoodsNote);
    }
    row->addStretch(1);
    // The row is appended to the layout the base form has already set, which has to be a
    // QBoxLayout because the cast yields null for other kinds.
    qobject_cast<QBoxLayout*>(layout())->addLayout(row);
    if (IsCashSale())
        return;
    // The list belongs to no layout; it floats over the form, and ShowGoodsNote places it just
    // before showing it.
    lstRKD_ = new QListWidget(this);
    lstRKD_->setObjectName(QStringLiteral("lstRKD"));
    lstRKD_->hide();
    connect(lstRKD_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // Row n of the list stands for noteIds_[n]. ShowGoodsNote fills both together, and this
        // lookup depends on their equal order.
        const int index = lstRKD_->row(item);
        if (index >= 0 && index < noteIds_.size())
            openGoodsNote(noteIds_.at(index), true);
    });
}

void JxcTradeDocForm::buildMenus()
{
    QMenu* edit = menuTitled(QStringLiteral("编辑(&E)"));
    if (IsCashSale()) {
        QAction* stock = addCommand(edit, QStringLiteral("分仓库存(&L)"), [this] { CheckKc(); });
        // The entry is already in the menu at its end; inserting the same action again moves it in
        // front of the invoice choice instead of doubling it.
        edit->insertAction(MenuEntry(QStringLiteral("选择发票(&C)")), stock);
    } else {
        edit->addSeparator();
        // The payment or receipt history of the document has no window here; the entry stays inert.
        addCommand(edit, Djlx() == QStringLiteral("J02") ? QStringLiteral("付款过程(&X)") : QStringLiteral("收款过程(&X)"), [] {});
    }
    edit->addSeparator();
    QMenu* accounts = edit->addMenu(QStringLiteral("科目(&M)"));
    // Kept because setMenuPictures gives the submenu its icon later.
    accountsMenu_ = accounts;
    if (Djlx() == QStringLiteral("J02")) {
        // The caption carries the shortcut mark, while the text passed to SetAccount is the plain
        // setting name. SetAccount compares that name, so the two are not interchangeable.
        addCommand(accounts, QStringLiteral("材料采购科目(&C)"), [this] { SetAccount(QStringLiteral("材料采购科目")); });
        addCommand(accounts, QStringLiteral("进项税额科目(&J)"), [this] { SetAccount(QStringLiteral("进项税额科目")); });
        accounts->addSeparator();
        addCommand(accounts, QStringLiteral("应付款科目(&F)"), [this] { SetAccount(QStringLiteral("应付款科目")); });
    } else {
        addCommand(accounts, QStringLiteral("销售费用科目(&L)"), [this] { SetAccount(QStringLiteral("销售费用科目")); });
        if (!IsCashSale())
            addCommand(accounts, QStringLiteral("应收款科目(&S)"), [this] { SetAccount(QStringLiteral("应收款科目")); });
    }
}

QString JxcTradeDocForm::partyCommand() const
{
    // The returned caption is also the key with which editingEnabled finds the entry through
    // MenuEntry, so it must match the menu text to the character, shortcut mark included.
    if (IsCashSale())
        return QStringLiteral("查找客户(&K)");
    return IsPurchase() ? QStringLiteral("供应商付款情况(&G)") : QStringLiteral("客户收款情况(&K)");
}

QString JxcTradeDocForm::dictionaryCaption() const
{
    return IsPurchase() ? QStringLiteral("查 字 典(&F)") : QStringLiteral("查字典(&F)");
}

int JxcTradeDocForm::layoutCode(bool receipt) const
{
    // The receipt layout is numbered one below the invoice layout of the same document: 30 and 31
    // for the cash sale, 3 and 4 for purchases, 23 and 24 for sales.
    const int invoice = IsCashSale() ? 31 : IsPurchase() ? 4 : 24;
    return receipt ? invoice - 1 : invoice;
}

int JxcTradeDocForm::batchColumn() const
{
    // -1 means that the document has no batch column. In the cash sale the column moves with the
    // layout, 8 on a receipt and 11 on an invoice.
    if (!IsCashSale())
        return -1;
    return isReceipt() ? 8 : 11;
}

int JxcTradeDocForm::warehouseField() const
{
    // Gives the field with the warehouse name; its code sits one field before it. 0 means that the
    // document has no warehouse field, so callers must rule out 0 before they compare a field
    // number with the result.
    if (IsCashSale())
        return 8;
    return edition_ == 1 ? 18 : 0;
}

bool JxcTradeDocForm::wholeEntryField(int field) const
{
    return field == 6 || (IsCashSale() && (field == 16 || field == 18));
}

bool JxcTradeDocForm::codeEntryField(int field) const
{
    // These fields show a name whose code is kept in the field before: 3 and 4 for the party, 9
    // and 10 for the handler, 7 and 8 or 17 and 18 for the warehouse. In the cash sale 18 is the
    // account, which has no such pair.
    return field == 4 || field == 10 || field == (IsCashSale() ? 8 : 18);
}

// ---- Opening

void JxcTradeDocForm::loadType()
{
    setMenuPictures();
    if (!IsCashSale()) {
        // edition_ decides where the warehouse stands, which buttons show and how the document is
        // saved, so it is read while opening, before a document is loaded. A null setting counts
        // as 0; an empty table leaves edition_ as it was.
        auto settings = mdlDAO::OpenRecordset(QStringLiteral("SELECT [Edition] FROM [jxcinitialize]"));
        if (!settings->eof())
            edition_ = int(vb::Val(vb::Nz(settings->field(0), 0)));
        Picture1()->SetJxcEdition(edition_);
        MenuEntry(Djlx() == QStringLiteral("J02") ? QStringLiteral("付款过程(&X)") : QStringLiteral("收款过程(&X)"))->setEnabled(false);
    } else {
        Toolbar1(13)->setText(QStringLiteral("分仓库存"));
    }
    // In the simplified flow the document books its own goods note and its voucher skips the purchases account.
    if (edition_ == 1) {
        // A form has only its own buttons: the first two exist on J02 and the third on J12, so the
        // others are null here.
        for (QPushButton* b : {cmdRkd_, cmdHx_, cmdCkd_})
            if (b)
                b->hide();
        // Only the purchase form has this entry, hence the test for null.
        if (QAction* purchases = MenuEntry(QStringLiteral("材料采购科目(&C)")))
            purchases->setVisible(false);
    }
    ydh_.clear();
    pzlx_.clear();
    pzh_.clear();
    smallid_ = QStringLiteral("0");
    kv_XkFs.clear();
    kv_XkLy.clear();
    kv_XkDd.clear();
    // A proposal left behind by an earlier opening belongs to no document any more.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [lsxpzk] WHERE [Fmodule]=%1").arg(mdlDAO::QuoteSql(Djlx())));
    Picture1()->model().jxcFormat = mdlGlobal::gintProductMode;
}

void JxcTradeDocForm::setMenuPictures()
{
    const std::pair<const char16_t*, const char*> pictures[] = {
        {u"存盘(&S)", "doc-save"},    {u"打印(&P)", "doc-print"},     {u"定义单号(&N)", "doc-number"},
        {u"增加明细(&A)", "row-add"}, {u"删除明细(&D)", "row-delete"}, {u"选择发票(&C)", "doc-kind"}};
    // Entries are found by their exact caption and the result is used untested, so every caption
    // in the table must exist on all three forms.
    for (const auto& [caption, picture] : pictures)
        MenuEntry(QString::fromUtf16(caption))->setIcon(Pictures::Icon(QString::fromLatin1(picture)));
    if (IsCashSale())
        accountsMenu_->menuAction()->setIcon(Pictures::Icon(QStringLiteral("account-pick")));
}

// Button 13 and the party entry of the purchase and sales documents show the partner's statement,
// which reading a stored document may use as well.
void JxcTradeDocForm::editingEnabled(bool)
{
    // The parameter is ignored on purpose of reading: these commands are switched on whether the
    // document can be edited or not.
    if (IsCashSale()) {
        Toolbar1(13)->setEnabled(true);
        return;
    }
    Toolbar1(13)->setEnabled(true);
    MenuEntry(partyCommand())->setEnabled(true);
    MenuEntry(Djlx() == QStringLiteral("J02") ? QStringLiteral("付款过程(&X)") : QStringLiteral("收款过程(&X)"))->setEnabled(true);
}

void JxcTradeDocForm::iniFrame()
{
    // The base sets up the frame first; the flags below then adjust it for this document type, so
    // the call has to stay in front.
    JxcOrderForm::iniFrame();
    jxcsheet::JxcSheet& sheet = *Picture1();
    if (IsCashSale()) {
        for (int i : {4, 8, 10})
            sheet.SetIsDaiMa(i, true);
        for (int i : {2, 6, 11, 12, 14, 16, 18, 20})
            sheet.SetIsDaiMa(i, false);
        return;
    }
    sheet.SetIsDaiMa(14, false);
    // Field 18 is a coded field only in the simplified flow, where it holds the warehouse name.
    // This agrees with warehouseField, which returns 18 for edition 1 and 0 otherwise.
    sheet.SetIsDaiMa(18, edition_ == 1);
}

// ---- Loading

void JxcTradeDocForm::GoToData()
{
    app::Hourglass hourglass;
    setNewDocument(false);
    jxcsheet::JxcSheet& sheet = *Picture1();
    jxcsheet::JxcSheetModel& m = sheet.model();
    // Both sides of the id comparison go through Val, so ids match by number and not by spelling:
    // a stored "007" is found for document id "7".
    auto head = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [jxcgczb] WHERE [djlx]=%1 AND Val([id])=%2")
                                          .arg(mdlDAO::QuoteSql(Djlx()), QString::number(qint64(vb::Val(DocumentId())))));
    const bool found = !head->eof();
    // A missing record does not end the routine. The sheet is emptied and the user warned, then
    // the lines, print marks and cursor are still set up, with found keeping the fully-drawn mark
    // off.
    if (!found) {
        sheet.ClearAllData();
        jxctradedoc::warnUser(QStringLiteral("此单据已被其他用户删除，您不能修改！"));
    } else {
        const auto text = [&](const char* field) { return JxcSql::text(head, QString::fromLatin1(field)); };
        // The stored kind is applied before iniFrame builds the frame, and the sheet is cleared
        // after that but before the fields are written, since clearing later would wipe them. An
        // unknown kind leaves the current one in place.
        if (const QString kind = JxcInvoiceKind::KindText(head->field(QStringLiteral("fplx"))); !kind.isEmpty())
            setInvoiceKind(kind);
        iniFrame();
        sheet.ClearAllData();
        sheet.PrintEnd(!IsCashSale() && vb::Val(head->field(QStringLiteral("ddzz"))) != 0);
        pzlx_ = text("pzlx");
        pzh_ = text("pzh");
        setLszd3(text("LSZD3"));
        if (IsCashSale()) {
            smallid_ = text("smallid");
        } else {
            ydh_ = text("ydh");
            m.SetTextRect(14, ydh_);
        }
        // The date text is cut at the first blank and split at the hyphens: "2024-03-05 0:00:00"
        // gives 2024 for label 1, 3 for label 2 and, further down, 5 for field 11. Passing through
        // Val drops leading zeros, and a missing part becomes 0.
        const QStringList date = text("fsrq").section(QLatin1Char(' '), 0, 0).split(QLatin1Char('-'));
        sheet.SetLabel(1, QString::number(int(vb::Val(date.value(0)))));
        sheet.SetLabel(2, QString::number(int(vb::Val(date.value(1)))));
        sheet.SetLabel(4, text("zdr"));
        m.SetTextRect(2, text("dh"));
        // The party code comes from a different column by type: gys for purchases, LSZD2 for sales
        // and cash sales. Only the code is read from the record; the name in field 4 is looked up
        // from it.
        m.SetTextRect(3, text(IsPurchase() ? "gys" : "LSZD2"));
        m.SetTextRect(4, nameOf(m.TextRect(3), PartyRole()));
        m.SetTextRect(6, text("zy"));
        // The one column cka feeds different fields: 7 and 8 in the cash sale, 17 and 18 in the
        // simplified flow. Field 8 of a purchase or sales document takes fph instead.
        const QString warehouse = text("cka");
        if (IsCashSale()) {
            m.SetTextRect(7, warehouse);
            m.SetTextRect(8, nameOf(warehouse, QStringLiteral("仓库")));
        } else {
            m.SetTextRect(8, text("fph"));
        }
        m.SetTextRect(11, QString::number(int(vb::Val(date.value(2)))));
        m.SetTextRect(9, text("jsra"));
        m.SetTextRect(10, nameOf(m.TextRect(9), QStringLiteral("职员")));
        // The cash sale reuses general columns: bb holds the payment method checked in field 16
        // and hvlv the account number checked in field 18. Its ydh goes to field 20, not to field
        // 14 as on the other documents.
        if (IsCashSale()) {
            m.SetTextRect(16, text("bb"));
            m.SetTextRect(18, text("hvlv"));
            m.SetTextRect(20, text("ydh"));
        } else if (edition_ == 1 && !warehouse.isEmpty()) {
            m.SetTextRect(17, warehouse);
            m.SetTextRect(18, nameOf(warehouse, QStringLiteral("仓库")));
        }
    }
    loadLines(m.TextRect(2));
    // The mark shows that goods notes, J03 for purchases and J13 for sales, cover the whole
    // document. The simplified flow has no separate notes to compare with, so it is skipped there.
    if (!IsCashSale() && edition_ != 1)
        sheet.PrintOver(found && KvJxc::IsFullyDrawn(Djlx(), IsPurchase() ? QStringLiteral("J03") : QStringLiteral("J13"),
                                                     DocumentId()));
    WhenClickEdit();
    sheet.PrintData();
    sheet.print_FaPiaoLeiXing(QStringLiteral("发票类型:") + InvoiceKind());
    // Proposal rows are kept per document type and not per document, so rows made for the one
    // shown before would otherwise be taken for this one's.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [lsxpzk] WHERE [Fmodule]=%1").arg(mdlDAO::QuoteSql(Djlx())));
    // A voucher is booked in the book's year only.
    if (!IsCashSale())
        cmdPz_->setEnabled(int(vb::Val(m.Label(1))) == PeriodYear());
    sheet.LoseSetfocus();
    sheet.InTxtRect(11);
}

// ---- Checks

bool JxcTradeDocForm::DataIsRight()
{
    if (Djlx() == QStringLiteral("J02"))
        ListDm()->hide();
    return JxcOrderForm::DataIsRight();
}

bool JxcTradeDocForm::checkHeaderField(int field)
{
    // Without the test for 0, field 0 would equal warehouseField() on a document without a
    // warehouse and be checked as one.
    if (field == 0 || field != warehouseField())
        return JxcOrderForm::checkHeaderField(field);
    bool ok = true;
    QString name;
    KvJxc::CheckPartyCode(ok, Picture1()->Text(), name, QStringLiteral("仓库"));
    // A code that is found is replaced by the warehouse name; a failed check empties the field, so
    // no unchecked text stays in it.
    Picture1()->model().SetTextRect(field, ok ? name : QString());
    return ok;
}

bool JxcTradeDocForm::checkHead()
{
    const jxcsheet::JxcSheetModel& m = Picture1()->model();
    // The field tested and the field the cursor goes to can differ: for the party, field 3 with
    // the code must be filled, but the user is sent to field 4, where it is entered.
    struct Required {
        int field;
        QString message;
        int editor;
    };
    const QString warehouse = QStringLiteral("仓库名称不能为空！");
    // The order of the list is the order of the checks. The first empty field ends the routine
    // with its message, so the user sees one refusal at a time.
    QList<Required> head{{2, QStringLiteral("单号不能为空！"), 2}};
    if (!IsCashSale() && edition_ == 1)
        head.append({17, warehouse, 18});
    head.append({3, PartyRole() + QStringLiteral("不能为空！"), 4});
    head.append({6, QStringLiteral("摘要不能为空！"), 6});
    if (IsCashSale())
        head.append({7, warehouse, 8});
    head.append({10, KvJxc::kHandlerRequired, 10});
    for (const Required& h : head)
        if (m.TextRect(h.field).isEmpty())
            return refuse(h.message, h.editor);
    // The checks from here on concern the account and payment method, which only the cash sale
    // has. Printing from its menu ends here with the required fields already checked.
    if (!IsCashSale() || currentAction_ == QStringLiteral("打印"))
        return true;

    const QString account = m.TextRect(18);
    // A filled account must exist among the cash and bank rows. An empty one is refused only when
    // the module is joined with the ledger.
    if (!account.isEmpty()) {
        if (!mdlDAO::RecordExists(QStringLiteral("jxcgczb"), QStringLiteral("[djlx]=%1 AND [dh]=%2")
                                                               .arg(mdlDAO::QuoteSql(jxctradedoc::kCashBank), mdlDAO::QuoteSql(account))))
            return refuse(QStringLiteral("帐户错误，请重新输入！"), 18);
    } else if (KvJxc::IsJoinedWithLedger()) {
        return refuse(QStringLiteral("帐户不能为空！"), 18);
    }
    // The payment method may stay empty, but one that is entered must be in the kvjxc list that
    // the pop-up also shows.
    const QString method = m.TextRect(16);
    if (!method.isEmpty() &&
        !mdlDAO::RecordExists(QStringLiteral("kvjxc"), QStringLiteral("[f1]='收付款' AND [f2]=%1").arg(mdlDAO::QuoteSql(method))))
        return refuse(QStringLiteral("收款方式错误，请重新输入！"), 16);
    return true;
}

bool JxcTradeDocForm::documentIsSound()
{
    // The order matters: the field under the cursor is checked first, then the sheet gives up its
    // focus, and only then is the whole document checked. A failure in the first step leaves the
    // cursor where it is.
    if (!DataIsRight())
        return false;
    Picture1()->LoseSetfocus();
    return DataIsOk();
}

// The print routine checks the document itself; the cash sale's menu entry has it skip the account
// checks (currentAction_).
void JxcTradeDocForm::StartPrint() { JxcOrderForm::StartPrint(); }

// ---- Pop-up lists

bool JxcTradeDocForm::pickQueries(PickQueries& q)
{
    const jxcsheet::JxcSheetModel& m = Picture1()->model();
    // Outside the header the cursor is in the grid, whose lists are the base form's business.
    if (!m.inText)
        return JxcOrderForm::pickQueries(q);
    const int field = m.txtIndex;
    const int right = 6500; // the cash sale's own fields list at the right of the sheet
    if (field == warehouseField() && field != 0) {
        // The pattern goes into both statements without QuoteSql, so firstCharacterPattern has to
        // return it already quoted.
        const QString like = firstCharacterPattern();
        q.code = QStringLiteral("SELECT [ckdm], [ckmc] FROM [cangkudingyi] WHERE [ckdm] LIKE %1 ORDER BY [ckdm]").arg(like);
        q.name = QStringLiteral("SELECT [ckdm], [ckmc] FROM [cangkudingyi] WHERE [ckmc] LIKE %1 ORDER BY [ckmc], [ckdm]").arg(like);
        if (IsCashSale())
            q.codeLeft = q.nameLeftAlone = right;
        return true;
    }
    if (IsCashSale() && (field == 16 || field == 18)) {
        // Both lists have a single column and no name query, so the chosen text itself is the
        // value of the field.
        q.codeIsPhrase = true;
        q.codeLeft = right;
        q.code = field == 16 ? QStringLiteral("SELECT [f2] FROM [kvjxc] WHERE [f1]='收付款' ORDER BY [f1], [f2]")
                             : QStringLiteral("SELECT [dh] FROM [jxcgczb] WHERE [djlx]=%1 ORDER BY [dh]")
                                   .arg(mdlDAO::QuoteSql(jxctradedoc::kCashBank));
        return true;
    }
    return JxcOrderForm::pickQueries(q);
}

// ---- Pickers

void JxcTradeDocForm::FindDm()
{
    if (IsReadOnly())
        return;
    const jxcsheet::JxcSheetModel& m = Picture1()->model();
    if (!m.inText) {
        JxcOrderForm::FindDm();
        return;
    }
    const int field = m.txtIndex;
    if (!IsCashSale() && field == 14) {
        ListNoVisble();
        sourceOrderPicker();
    } else if (field != 0 && field == warehouseField()) {
        // The picker answers through shared globals. The caller is saved and put back afterwards,
        // as another form may be waiting for its own answer.
        const QString caller = mdlGlobal::gstrPickCaller;
        ListNoVisble();
        const QString before = Picture1()->Text();
        // Emptied before the window opens, so that closing it without a choice cannot hand over a
        // value left by an earlier picker.
        mdlGlobal::gstrFindValue.clear();
        mdlGlobal::gstrFindField = QStringLiteral("代码");
        FormRegistry::ShowByName(QStringLiteral("FrmSheZhiCfdd"), this);
        takePick(mdlGlobal::gstrFindValue, before);
        mdlGlobal::gstrPickCaller = caller;
        mdlGlobal::gstrFindField.clear();
        mdlGlobal::gstrFindValue.clear();
    } else if (IsCashSale() && (field == 16 || field == 18)) {
        cashBankPicker(field);
    } else {
        JxcOrderForm::FindDm();
    }
}

// The cash-and-bank and payment-type lists answer a picker through gstrPickCaller: the choice, or
// empty when closed without one.
void JxcTradeDocForm::cashBankPicker(int field)
{
    const QString caller = mdlGlobal::gstrPickCaller;
    ListNoVisble();
    // The text is read before the picker opens, because takePick needs the earlier value next to
    // the new choice.
    const QString before = Picture1()->Text();
    mdlGlobal::gstrPickCaller = Djlx();
    const bool shown = FormRegistry::ShowByName(field == 18 ? QStringLiteral("Kv_现金银行") : QStringLiteral("Kv_付款类型"), this);
    // gstrPickCaller carries this form's type out and the choice back. If the window could not be
    // shown it still holds the type, "J17" for instance, which would otherwise land in the field
    // as a choice.
    if (shown && !IsReadOnly())
        takePick(mdlGlobal::gstrPickCaller, before);
    mdlGlobal::gstrPickCaller = caller;
    mdlGlobal::gstrFindField.clear();
    mdlGlobal::gstrFindValue.clear();
}

void JxcTradeDocForm::Choose_DanJu()
{
    const auto number = JxcOrderTakeOver::Choose_DingDan(*this, [this](const QString& kind) { setInvoiceKind(kind); });
    // An empty result means that no order was taken over, and ydh_ keeps its earlier number.
    if (number)
        ydh_ = *number;
}

// Field 14 names the order the document was drawn from; 13 keeps its copy.
void JxcTradeDocForm::sourceOrderPicker()
{
    jxcsheet::JxcSheet& sheet = *Picture1();
    jxcsheet::JxcSheetModel& m = sheet.model();
    const QString kept = sheet.Text();
    Choose_DanJu();
    // Field 13 is refreshed after every run of the picker, so comparing it with the text kept from
    // before tells whether the order changed. Reopening the picker and keeping the same order does
    // not mark the document as changed.
    m.SetTextRect(13, m.TextRect(14));
    sheet.InTxtRect(14);
    if (m.TextRect(13) != kept)
        markChanged();
}

void JxcTradeDocForm::ChooseKeHu()
{
    jxcsheet::JxcSheet& sheet = *Picture1();
    const jxcsheet::JxcSheetModel& m = sheet.model();
    const bool onParty = m.inText && m.txtIndex == 4;
    if (IsCashSale()) {
        // The customer search: a customer chosen inside the statement window replaces the field.
        if (!DataIsRight() || !onParty)
            return;
        const QString before = sheet.Text();
        mdlGlobal::gstrPickResult.clear();
        FormRegistry::ShowByName(QStringLiteral("Kv_选择客户"), this, {{QStringLiteral("Role"), PartyRole()}});
        takePick(mdlGlobal::gstrPickResult, before);
        mdlGlobal::gstrPickResult.clear();
        return;
    }
    // The statement opens with the cursor in the party field. When it stands elsewhere, the field
    // being left must pass its check first.
    if (!onParty) {
        if (!DataIsRight())
            return;
        sheet.LoseSetfocus();
        sheet.InTxtRect(4);
    }
    FormRegistry::ShowByName(QStringLiteral("Kv_选择客户"), this, {{QStringLiteral("Role"), PartyRole()}});
}

void JxcTradeDocForm::CheckKc()
{
    if (!DataIsRight())
        return;
    // The bound passed to the stock window comes from the year and month on the sheet for a new
    // document. A stored one uses the smallid in its own row, or 0 when the row is gone.
    int bound = 0;
    if (IsNewDocument()) {
        const jxcsheet::JxcSheetModel& m = Picture1()->model();
        bound = FrmJinXiaoCun::StockBoundOf(int(vb::Val(m.Label(1))), int(vb::Val(m.Label(2))));
    } else {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [smallid] FROM [jxcgczb] WHERE [djlx]=%1 AND Val([id])=%2")
                                            .arg(mdlDAO::QuoteSql(Djlx()), QString::number(qint64(vb::Val(DocumentId())))));
        bound = rs->eof() ? 0 : int(vb::Val(vb::Nz(rs->field(0), 0)));
    }
    FormRegistry::ShowByName(QStringLiteral("Kv_查找分仓库存"), this, {{QStringLiteral("PostingBound"), bound}});
}

// ---- Goods notes and write-off

void JxcTradeDocForm::ListNoVisble()
{
    JxcOrderForm::ListNoVisble();
    if (lstRKD_)
        lstRKD_->hide();
}

QString JxcTradeDocForm::goodsNoteType() const { return IsPurchase() ? QStringLiteral("J03") : QStringLiteral("J13"); }

// The note form copies this document while it opens a new note, so this form stays open under it.
void JxcTradeDocForm::openGoodsNote(const QString& id, bool stored)
{
    KvJxc::DocumentOpening how;
    how.openStored = stored;
    if (!stored)
        how.action = IsPurchase() ? QStringLiteral("入库单") : QStringLiteral("出库单");
    const QString type = goodsNoteType();
    FormRegistry::ShowByName(KvJxc::DocumentFormName(type), this, KvJxc::DocumentFormMembers(type, id, how));
}

void JxcTradeDocForm::ShowGoodsNote()
{
    if (!documentIsSound())
        return;
    const QString type = goodsNoteType();
    // Notes belong to this document when their ydh holds its number from field 2. Sorting goes
    // through CDate because as text "2024-10-1" would come before "2024-9-1".
    auto notes = mdlDAO::OpenRecordset(QStringLiteral("SELECT [id], [dh], [fsrq], [zy] FROM [jxcgczb] WHERE [djlx]=%1 AND [ydh]=%2 "
                                                      "ORDER BY CDate([fsrq])")
                                           .arg(mdlDAO::QuoteSql(type), mdlDAO::QuoteSql(Picture1()->model().TextRect(2))));
    QStringList ids;
    QStringList items;
    for (; !notes->eof(); notes->moveNext()) {
        ids << JxcSql::text(notes, QStringLiteral("id"));
        items << JxcSql::text(notes, QStringLiteral("fsrq")) + QStringLiteral("    ") + JxcSql::text(notes, QStringLiteral("dh")) +
                     QStringLiteral("       ") + JxcSql::text(notes, QStringLiteral("zy"));
    }
    // No note yet opens a new one, a single note opens directly, and several are offered in the
    // list. The closed month blocks only the first case, so stored notes can still be viewed.
    if (ids.isEmpty()) {
        const int month = int(vb::Val(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT [ue] FROM [qpls]")), 0)));
        if (Kv_Jxc::IsMonthClosed(month)) {
            jxctradedoc::warnUser(QStringLiteral("当前月已结帐，故本月不可增加新单据！"));
            return;
        }
        openGoodsNote(QString::number(KvJxc::GetNextDocumentId(type)), false);
    } else if (ids.size() == 1) {
        openGoodsNote(ids.first(), true);
    } else {
        noteIds_ = ids;
        lstRKD_->clear();
        lstRKD_->addItems(items);
        QPushButton* button = IsPurchase() ? cmdRkd_ : cmdCkd_;
        // The list stands directly above its button: with the button at y 500 it covers 380 to
        // 500. For a button higher than 120 the top is held at 0, so the list stays inside the
        // form.
        lstRKD_->setGeometry(button->x(), std::max(0, button->y() - 120), 320, 120);
        lstRKD_->show();
        lstRKD_->raise();
        lstRKD_->setCurrentRow(0);
        lstRKD_->setFocus();
    }
}

// The write-off window assigns the supplier's notes entered without a source to this document.
void JxcTradeDocForm::ShowWriteOff()
{
    if (!documentIsSound())
        return;
    const jxcsheet::JxcSheetModel& m = Picture1()->model();
    FormRegistry::ShowByName(QStringLiteral("Kv_仓库科目"), this, {{QStringLiteral("Gys"), m.TextRect(3)}, {QStringLiteral("Dh"), m.TextRect(2)}});
}

// ---- Account settings

// An account saved for the document's voucher makes the proposal on hand out of date.
void JxcTradeDocForm::SetAccount(const QString& setting)
{
    if (!DataIsRight())
        return;
    jxcsheet::JxcSheet& sheet = *Picture1();
    const jxcsheet::JxcSheetModel& m = sheet.model();
    const bool perParty = setting == QStringLiteral("应付款科目") || setting == QStringLiteral("应收款科目");
    // Payable and receivable accounts are kept for each party, so a party must be present; the
    // other settings need none.
    if (perParty) {
        if (m.TextRect(4).isEmpty()) {
            jxctradedoc::warnUser(PartyRole() + QStringLiteral("不能为空！"));
            sheet.Click_Text(4, 0);
            return;
        }
        // While the cursor is in field 4 the text being edited is passed on; otherwise the code
        // already stored in field 3 is used.
        mdlGlobal::gstrJxcAcctCode = m.inText && m.txtIndex == 4 ? sheet.Text() : m.TextRect(3);
    }
    if (JxcFormSave::ChooseDocumentAccount(this, setting, IsReadOnly(), Djlx()))
        markChanged();
}

// ---- Saving

JxcTradeProposal::Document JxcTradeDocForm::proposalDocument() const
{
    // ShowVoucher and takeVoucherDraft both start from this snapshot, so the voucher shown and the
    // voucher saved are proposed from the same data.
    JxcTradeProposal::Document doc;
    doc.djlx = Djlx();
    doc.invoiceKind = InvoiceKind();
    doc.simplifiedFlow = !IsCashSale() && edition_ == 1;
    doc.readOnly = IsReadOnly();
    doc.isNew = IsNewDocument();
    // A new document has no voucher yet, also when "后单" started it from a stored one that had.
    doc.voucherWord = doc.isNew ? QString() : pzlx_;
    doc.voucherNumber = doc.isNew ? QString() : pzh_;
    return doc;
}

void JxcTradeDocForm::ShowVoucher() { JxcTradeProposal::ShowVoucher(*this, proposalDocument()); }

bool JxcTradeDocForm::takeVoucherDraft(JxcSave::VoucherInput& voucher)
{
    const bool joined = KvJxc::IsJoinedWithLedger();
    JxcTradeProposal::Document doc = proposalDocument();
    // A document without a voucher gets the default word for its kind. One that has a voucher
    // would lose it when the module is not joined with the ledger, so the user must agree, and
    // refusing stops the save.
    if (doc.voucherWord.isEmpty()) {
        doc.voucherWord = JxcTradeProposal::EntryVoucherWord(doc);
    } else if (!joined && !JxcFormSave::AgreesToDropVoucher()) {
        return false;
    }
    // Kept apart from the ledger the store books no voucher and drops the stored one (its number is
    // in the input), so a proposal would only be thrown away, or refused for a setting never used.
    if (!joined)
        return true;
    try {
        std::optional<JxcSave::VoucherInput> prepared = JxcTradeProposal::XzPz_Save(doc, Picture1()->model());
        // No result means that no voucher could be settled, and the save is given up before the
        // store is touched.
        if (!prepared)
            return false;
        // The prepared input replaces the one Save_DATA started, word, number and header included.
        // Those first values reach the store only when the module is not joined with the ledger.
        voucher = std::move(*prepared);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    return true;
}

bool JxcTradeDocForm::Save_DATA()
{
    jxcsheet::JxcSheet& sheet = *Picture1();
    jxcsheet::JxcSheetModel& m = sheet.model();
    if (!DataIsOk())
        return false;
    Kv_Jxc::TradeDocument doc;
    JxcFormSave::TakeSheet(doc, Djlx(), m, 1, jxcsheet::kHeaderPositions);
    doc.invoiceKind = InvoiceKind();
    doc.isNew = IsNewDocument();
    doc.flow = Lszd3();
    doc.id = DocumentId();
    // The digest taken at loading travels with the document, and KeepSavedDigest later keeps the
    // one found in doc after the save, ready for the next save.
    doc.loaded = LoadedDigest();
    doc.smallId = smallid_;
    doc.sourceNumber = IsCashSale() ? QString() : m.TextRect(14);
    doc.simplifiedFlow = !IsCashSale() && edition_ == 1;
    // A new document's voucher takes the next number (and no word of a document shown before it); a
    // stored one is written again under its own.
    doc.voucher.word = doc.isNew ? QString() : pzlx_;
    doc.voucher.number = doc.isNew ? QStringLiteral("1") : pzh_;
    doc.voucher.keepNumber = !doc.isNew;
    doc.voucher.header.preparer = mdlGlobal::gstrUserName;
    doc.voucher.header.year = int(vb::Val(m.Label(1)));
    doc.voucher.header.month = int(vb::Val(m.Label(2)));
    doc.voucher.header.day = int(vb::Val(m.TextRect(11)));
    // Last step before the store, since it may ask the user or fail; until here nothing of the
    // document has been written.
    if (!takeVoucherDraft(doc.voucher))
        return false;
    const int result = IsCashSale() ? Kv_Jxc::SaveCashSale(doc) : Kv_Jxc::SaveInvoice(doc);
    // After a refusal the sheet and the members stay as they are, so the user can correct the
    // entry and save again. The grid and voucher lines are passed so the message can refer to
    // them.
    if (result != JxcSave::kSaved) {
        JxcFormSave::ShowRefusal(result, IsCashSale() ? JxcSave::Form::CashSale : JxcSave::Form::Trade, doc.grid,
                                 doc.voucher.lines);
        return false;
    }
    m.CanExit = true;
    KeepSavedDigest(doc.loaded);
    // After a new document is saved the form turns to the next blank one: the id goes up by one,
    // 41 to 42, and a fresh number is put in field 2. The members are emptied so that nothing of
    // the saved document passes to the next.
    if (IsNewDocument()) {
        sheet.ClearAllData();
        SetDocumentId(QString::number(qint64(vb::Val(doc.id)) + 1));
        setLszd3(QString());
        ydh_.clear();
        pzlx_.clear();
        pzh_.clear();
        smallid_ = QStringLiteral("0");
        sheet.SetTextRect(2, KvJxc::GetDefaultDocumentNo(Djlx()));
        sheet.print_WenBen(2);
    } else {
        setLszd3(doc.flow);
        SetDocumentId(doc.id);
        ydh_ = doc.sourceNumber;
        // The voucher word, voucher number and smallid are read back from the stored row, so that
        // another save of the same document starts from what the store wrote and not from the
        // values loaded earlier.
        auto stored = mdlDAO::OpenRecordset(QStringLiteral("SELECT [pzlx], [pzh], [smallid] FROM [jxcgczb] WHERE [djlx]=%1 AND Val([id])=%2")
                                                .arg(mdlDAO::QuoteSql(Djlx()), QString::number(qint64(vb::Val(doc.id)))));
        if (!stored->eof()) {
            pzlx_ = JxcSql::text(stored, QStringLiteral("pzlx"));
            pzh_ = JxcSql::text(stored, QStringLiteral("pzh"));
            smallid_ = JxcSql::text(stored, QStringLiteral("smallid"));
        }
    }
    JxcDocumentList::ReloadOpenList();
    // The proposal has served its purpose once the document is stored; left in place, it would be
    // offered for the next document of this type.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [lsxpzk] WHERE [Fmodule]=%1").arg(mdlDAO::QuoteSql(Djlx())));
    sheet.LoseSetfocus();
    sheet.InTxtRect(11);
    return true;
}
