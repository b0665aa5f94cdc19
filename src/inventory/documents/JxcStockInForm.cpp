// The stock-in windows: the typed price and amount of a line, the line test, the voucher proposal
// and the save with its voucher. Frame, keys, look-ups and loading are the stock-out windows'.
#include "inventory/documents/JxcStockInForm.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/documents/JxcFormSave.h"
#include "inventory/documents/JxcProposalLines.h"
#include "inventory/documents/JxcTradeProposal.h"
#include "inventory/lists/JxcDocumentList.h"
#include "inventory/module/JxcGridList.h"
#include "inventory/sheet/JxcSheet.h"
#include "inventory/store/JxcNumberEdit.h"
#include "inventory/store/JxcSave.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/KvJxc.h"
#include "inventory/store/KvJxcProposal.h"
#include "inventory/store/Kv_JxcSaveStock.h"
#include "ledger/store/mAccount.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"
#include "vouchers/store/ACCT_Pub.h"

#include <QPushButton>

#include <memory>

JXC_REGISTER_FORM_NAMED(KvJ22, "KvJ22")
JXC_REGISTER_FORM_NAMED(KvJ23, "KvJ23")
JXC_REGISTER_FORM_NAMED(KvJ25, "KvJ25")
JXC_REGISTER_FORM_NAMED(KvJ28, "KvJ28")

namespace stockinform {

using JxcSql::q;

const QString kAmountQuestion = QStringLiteral("数量乘以单价不等于金额，确认吗？");

void warn(const QString& text)
{
    mAccount::RestoreMousePointer();
    dialogs::MsgBox(text, dialogs::vbExclamation, dialogs::defaultTitle());
}

// A digit, the minus, Delete or Backspace: the keys that change a quantity, price or amount. The
// point changes no value yet; the digit after it does.
bool changesFigure(int key) { return (key >= 48 && key <= 57) || (key >= 96 && key <= 105) || key == 189 || key == 46 || key == 8; }

QString amountCell(vb::Cents amount) { return amount.cents() == 0 ? QString() : QString::number(amount.cents()); }

} // namespace stockinform

KvJ22::KvJ22(QWidget* owner) : JxcStockInForm(QStringLiteral("J22"), owner) { setObjectName(QStringLiteral("KvJ22")); }
KvJ23::KvJ23(QWidget* owner) : JxcStockInForm(QStringLiteral("J23"), owner) { setObjectName(QStringLiteral("KvJ23")); }
KvJ25::KvJ25(QWidget* owner) : JxcStockInForm(QStringLiteral("J25"), owner) { setObjectName(QStringLiteral("KvJ25")); }
KvJ28::KvJ28(QWidget* owner) : JxcStockInForm(QStringLiteral("J28"), owner) { setObjectName(QStringLiteral("KvJ28")); }

// ---- Frame

JxcStockInForm::JxcStockInForm(const QString& djlx, QWidget* owner) : JxcStockOutForm(djlx, owner)
{
    // on the paper under its footer, where the sheet leaves room for it
    Command1 = new QPushButton(QStringLiteral("记帐凭证..."), Picture1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFocusPolicy(Qt::NoFocus);
    Command1->setGeometry(4000 / 15, 5950 / 15, 100, 24);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Picture1, &jxcsheet::JxcSheet::KeyUp, this, [this](jxcsheet::SheetKeyArgs& args) { lineKeyUp(args.KeyCode); });
    connect(Picture1, &jxcsheet::JxcSheet::KeyUpPaper, this,
            [this](jxcsheet::SheetKeyArgs& args) { amountKeyUp(args.KeyCode); });
}

void JxcStockInForm::Form_Load()
{
    JxcStockOutForm::Form_Load();
    VoucherWord.clear();
    VoucherNo.clear();
    DropProposal();
    Command1->setVisible(HasVoucher());
}

void JxcStockInForm::done(int result)
{
    DropProposal();
    JxcStockOutForm::done(result);
}

void JxcStockInForm::startedNewDocument()
{
    VoucherWord.clear();
    VoucherNo.clear();
    DropProposal();
}

void JxcStockInForm::DropProposal() const
{
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [lsxpzk] WHERE [Fmodule]=") + stockinform::q(Djlx));
}

// ---- Typed figures

// A quantity or price typed in the input box: the amount follows as quantity × price, and the row's
// amount is to be confirmed again.
void JxcStockInForm::lineKeyUp(int keyCode)
{
    jxcsheet::JxcSheetModel& m = Picture1->model();
    if (ViewOnly || !m.InFrame || m.inText || (m.Col != 3 && m.Col != 4))
        return;
    const int row = m.Row;
    const bool edits = stockinform::changesFigure(keyCode);
    if (edits) {
        m.SetTextArray(row, m.Col, Picture1->Text());
        const vb::Cents amount = KvJxc::LineAmount(m.TextArray(row, 3), m.TextArray(row, 4));
        Picture1->SaveTxt(row, 5, stockinform::amountCell(amount));
        // a new amount is a change of the document and of its voucher
        m.CanExit = false;
        m.CanAdd_Pz = true;
    }
    // the surplus asks about its amount again after any key in the quantity or the price
    if (edits || Djlx == QStringLiteral("J28"))
        m.SetOldAns(row, false);
}

void JxcStockInForm::amountKeyUp(int keyCode)
{
    jxcsheet::JxcSheetModel& m = Picture1->model();
    if (ViewOnly || !m.InFrame || m.Col != 5 || !(stockinform::changesFigure(keyCode) || keyCode == 9))
        return;
    m.SetOldAns(m.Row, false);
}

// ---- Checks

void JxcStockInForm::DataIsRight(bool& dataRight)
{
    JxcStockOutForm::DataIsRight(dataRight);
    jxcsheet::JxcSheetModel& m = Picture1->model();
    if (ViewOnly || !dataRight || m.inText || !m.InFrame || m.Col != 5 || m.OldAns(m.Row))
        return;
    const int row = m.Row;
    const vb::Cents product = KvJxc::LineAmount(m.TextArray(row, 3), m.TextArray(row, 4));
    if (jxcsheet::CentsOfCell(m.TextArray(row, 5)) == product)
        return;
    if (dialogs::MsgBox(stockinform::kAmountQuestion, dialogs::vbYesNo | dialogs::vbExclamation, dialogs::defaultTitle())
        == dialogs::vbYes)
        m.SetOldAns(row, true);
    dataRight = false;
    m.IsRight = false;
}

// Every used row needs goods, quantity, price and amount; a material return of goods valued by a
// weighted average may leave both price and amount to the costing.
bool JxcStockInForm::linesAreOk()
{
    const jxcsheet::JxcSheetModel& m = Picture1->model();
    const int codeCol = m.Cols();
    if (m.TextArray(1, codeCol).isEmpty()) {
        stockinform::warn(QStringLiteral("第一条记录的货物代码不能为空！"));
        return false;
    }
    for (int row = 1; row <= jxcsheet::kLastLine; ++row) {
        const QString goods = m.TextArray(row, codeCol);
        const bool quantity = vb::Val(m.TextArray(row, 3)) != 0;
        const bool price = vb::Val(m.TextArray(row, 4)) != 0;
        const bool amount = jxcsheet::CentsOfCell(m.TextArray(row, 5)).cents() != 0;
        if (goods.isEmpty() && !quantity && !price && !amount)
            continue;
        bool averaged = false;
        if (Djlx == QStringLiteral("J22") && !goods.isEmpty()) {
            const QString method = vb::Trim(vb::CStr(vb::Nz(
                mdlDAO::GetScalar(QStringLiteral("SELECT [chjjfs] FROM [cunhuodaima] WHERE [chdm]=") + stockinform::q(goods)),
                QString())));
            averaged = method == QStringLiteral("F03") || method == QStringLiteral("F04");
        }
        const char* missing = nullptr;
        if (goods.isEmpty())
            missing = "货物代码";
        else if (!quantity)
            missing = "数量";
        else if (averaged && !price && !amount)
            missing = nullptr;
        else if (!price)
            missing = "单价";
        else if (!amount)
            missing = "金额";
        if (missing) {
            stockinform::warn(QStringLiteral("第%1条记录的%2不能为空！").arg(QString::number(row), QString::fromUtf8(missing)));
            return false;
        }
    }
    return true;
}

// ---- Loading

void JxcStockInForm::GoToData()
{
    JxcFormSave::ReadStoredVoucher(Djlx, IDJnn, VoucherWord, VoucherNo);
    JxcStockOutForm::GoToData();
    // a loaded document is its stored voucher until it is changed
    Picture1->model().CanAdd_Pz = false;
    DropProposal();
}

// ---- Voucher proposal

bool JxcStockInForm::Data_lsXpzk()
{
    const jxcsheet::JxcSheetModel& m = Picture1->model();
    std::vector<KvJxc::ProposedLine> lines;
    std::vector<QString> stored; // each line's account as the goods name it, to gather the rows
    vb::Cents total;
    for (int row = 1; row <= jxcsheet::kLastLine; ++row) {
        const QString goods = vb::Trim(m.TextArray(row, m.Cols()));
        if (goods.isEmpty())
            continue;
        QString account, klass, item;
        if (!KvJxc::GetGoodsStockAccount(goods, account, klass, item, row))
            return false;
        const vb::Cents amount = jxcsheet::CentsOfCell(m.TextArray(row, 5));
        total += amount;
        // Rows of one account gather on one debit line; a row whose account carries an auxiliary item
        // keeps a line of its own, even beside another row of the same account and item.
        const auto same = item.isEmpty() ? std::find(stored.begin(), stored.end(), account) : stored.end();
        if (same != stored.end()) {
            lines[size_t(same - stored.begin())].debit += amount;
            continue;
        }
        QString fullName, itemName;
        if (!KvJxc::CheckPostingAccount(account, klass, item, fullName, itemName, QString()))
            return false;
        KvJxc::ProposedLine line;
        line.code = account;
        line.name = fullName;
        line.klass = klass;
        line.debit = amount;
        lines.push_back(line);
        stored.push_back(item.isEmpty() ? account : QString());
    }
    QString account = m.TextRect(15), klass = m.LabChr(17), item = m.TextRect(17), fullName, itemName;
    if (!KvJxc::CheckPostingAccount(account, klass, item, fullName, itemName, QString()))
        return false;
    KvJxc::ProposedLine credit;
    credit.code = account;
    credit.name = fullName;
    credit.klass = klass;
    credit.credit = total;
    lines.push_back(credit);
    if (lines.size() > size_t(Kv_Jxc::kMaxVoucherLines)) {
        stockinform::warn(JxcTradeProposal::kTooManyLines);
        return false;
    }
    lines.front().summary = m.TextRect(6);
    return JxcProposalLines::writeDraft(Djlx, m, std::move(lines));
}

std::optional<JxcSave::VoucherInput> JxcStockInForm::XzPz_Save()
{
    const jxcsheet::JxcSheetModel& m = Picture1->model();
    if (HasVoucher() && !JxcProposalLines::makeSureOfDraft(Djlx, m, VoucherWord, VoucherNo, [this] { return Data_lsXpzk(); }))
        return std::nullopt;
    JxcSave::VoucherInput voucher = JxcProposalLines::saveVoucher(VoucherWord, NewDoc, VoucherNo, m);
    if (HasVoucher())
        JxcTradeProposal::JzpzPassData(Djlx, voucher);
    // voucher entry may have lengthened the proposal past what a voucher holds
    if (voucher.lines.size() > size_t(Kv_Jxc::kMaxVoucherLines)) {
        stockinform::warn(JxcTradeProposal::kTooManyLines);
        return std::nullopt;
    }
    return voucher;
}

void JxcStockInForm::Command1_Click()
{
    if (!HasVoucher())
        return;
    DataIsRight(DataRight);
    if (!DataRight)
        return;
    Picture1->LoseSetfocus();
    if (!DataIsOk())
        return;
    jxcsheet::JxcSheetModel& m = Picture1->model();
    if (!KvJxc::IsJoinedWithLedger()) {
        // a stored voucher of an unchanged document may still be looked at
        if (VoucherWord.isEmpty() || m.CanAdd_Pz) {
            stockinform::warn(VoucherWord.isEmpty() ? JxcTradeProposal::kNotJoinedNew : JxcTradeProposal::kNotJoinedChanged);
            return;
        }
    }
    const QString word = VoucherWord.isEmpty() ? KvJxc::ModuleVoucherWord() : VoucherWord;
    {
        app::Hourglass hourglass;
        try {
            if (!JxcProposalLines::makeSureOfDraft(Djlx, m, VoucherWord, VoucherNo, [this] { return Data_lsXpzk(); }))
                return;
        } catch (const std::exception& error) {
            mdlGlobal::ShowError(error);
            return;
        }
    }
    if (!JxcProposalLines::showDraftInEntry(this, Djlx, word, ViewOnly))
        return;
    // the proposal as voucher entry left it is the document's voucher until the sheet changes again
    m.CanAdd_Pz = false;
}

// ---- Saving

bool JxcStockInForm::Save_DATA()
{
    if (!DataIsOk())
        return false;
    const bool joined = KvJxc::IsJoinedWithLedger();
    // The module's default word serves a document without a voucher; the form takes it over only
    // with a stored voucher, so that a refused save does not later pass for a voucher to delete.
    QString word = VoucherWord;
    if (HasVoucher()) {
        if (word.isEmpty())
            word = KvJxc::ModuleVoucherWord();
        if (!VoucherWord.isEmpty() && !joined && !JxcFormSave::AgreesToDropVoucher())
            return false;
    }
    Kv_Jxc::StockDocument doc;
    fillSaveInput(doc);
    if (!HasVoucher() || !word.isEmpty() || joined) {
        std::optional<JxcSave::VoucherInput> voucher;
        try {
            voucher = XzPz_Save();
        } catch (const std::exception& error) {
            mdlGlobal::ShowError(error);
            return false;
        }
        if (!voucher)
            return false;
        doc.voucher = *voucher;
    } else {
        doc.voucher.number = NewDoc ? QStringLiteral("1") : VoucherNo;
        doc.voucher.keepNumber = !NewDoc;
    }
    doc.voucher.word = HasVoucher() ? word : VoucherWord;
    const int result = runSaver(doc);
    if (result != JxcSave::kSaved) {
        const QString message = JxcSave::ResultMessage(result, JxcSave::Form::StockIn, doc.grid, doc.voucher.lines);
        if (!message.isEmpty())
            dialogs::MsgBox(message, dialogs::vbCritical, dialogs::defaultTitle());
        else if (result == JxcSave::kDatabaseError)
            mdlGlobal::ShowError(JxcSave::LastError());
        else
            dialogs::MsgBox(QStringLiteral("单据未能保存（错误代码 %1）！").arg(result), dialogs::vbCritical, dialogs::defaultTitle());
        return false;
    }
    m_savedId = doc.id;
    m_loaded = doc.loaded;
    IDJnn = doc.id;
    SmallId = doc.smallId;
    Lszd3 = doc.flow;
    Picture1->model().CanExit = true;
    if (NewDoc) {
        prepareNextDocument();
        VoucherWord.clear();
        VoucherNo.clear();
    } else {
        JxcFormSave::ReadStoredVoucher(Djlx, IDJnn, VoucherWord, VoucherNo);
    }
    JxcDocumentList::ReloadOpenList();
    DropProposal();
    Picture1->model().CanAdd_Pz = false;
    Picture1->LoseSetfocus();
    Picture1->InTxtRect(kDayField);
    return true;
}
