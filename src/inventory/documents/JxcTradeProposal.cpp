// The proposed voucher of purchase and sales documents and cash sales, and its hand-over to the save.
#include "inventory/documents/JxcTradeProposal.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/documents/JxcProposalLines.h"
#include "inventory/documents/JxcTradeForm.h"
#include "inventory/sheet/JxcSheet.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/KvJxc.h"
#include "inventory/store/KvJxcProposal.h"
#include "ledger/store/mAccount.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"
#include "vouchers/store/ACCT_Pub.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <functional>

namespace JxcTradeProposal {
namespace {

using JxcSql::q;
using KvJxc::ProposedLine;
using namespace JxcProposalLines;

// The money columns of a line: amount, VAT (none on a receipt), expense.
struct MoneyColumns {
    int amount;
    // -1 when the kind has no VAT column; the builders test vat >= 0 before they read the column
    // or look up a VAT account.
    int vat;
    int expense;
};

MoneyColumns columnsOf(const QString& kind)
{
    // Any kind other than 收据, an empty one included, takes the invoice columns.
    return kind == QStringLiteral("收据") ? MoneyColumns{5, -1, 6} : MoneyColumns{7, 8, 9};
}

void warn(const QString& text)
{
    // The refusals can come up while ShowVoucher holds its hourglass, so the pointer is restored
    // before the box waits for an answer.
    mAccount::RestoreMousePointer();
    dialogs::MsgBox(text, dialogs::vbExclamation, dialogs::defaultTitle());
}

// The simplified purchase: stock debits by goods account (amount and expense), input VAT, payable.
bool simplifiedPurchase(const Document& doc, const jxcsheet::JxcSheetModel& sheet, Lines& lines)
{
    const MoneyColumns c = columnsOf(doc.invoiceKind);
    // An invoice line with an amount of 100.00 (column 7) and an expense of 5.00 (column 9) costs
    // 105.00; on a receipt the same sum comes from columns 5 and 6.
    const auto cost = [&](int row) { return cellCents(sheet, row, c.amount) + cellCents(sheet, row, c.expense); };
    if (!goodsLines(sheet, StockAccount(), cost, true, lines))
        return false;
    if (c.vat >= 0) {
        ProposedLine vat;
        if (!settingLine(QStringLiteral("进项税额科目"), vat))
            return false;
        // The VAT of the whole column goes into one line, while the stock debits above are split
        // by goods account. The line is added for an invoice even when the sum is zero.
        vat.debit = columnSum(sheet, c.vat);
        lines.push_back(vat);
    }
    ProposedLine payable;
    if (!settingLine(QStringLiteral("应付款科目"), payable))
        return false;
    // No amount is set on the payable here. It goes in last, and Data_lsXpzk hands the full list
    // to closeLines before the draft is written.
    lines.push_back(payable);
    return true;
}

// The standard purchase: 材料采购 (amounts and expenses, or totals on a receipt), input VAT, payable.
bool standardPurchase(const Document& doc, const jxcsheet::JxcSheetModel& sheet, Lines& lines)
{
    const bool receipt = doc.invoiceKind == QStringLiteral("收据");
    ProposedLine purchase;
    if (!settingLine(QStringLiteral("材料采购科目"), purchase))
        return false;
    // A receipt's column 7 is taken alone; adding column 9 as on an invoice is right only where
    // amount and expense stand apart. An invoice of 1000.00 with 50.00 expense and 170.00 VAT
    // gives a debit of 1050.00 here and 170.00 on the VAT line.
    purchase.debit = receipt ? columnSum(sheet, 7) : columnSum(sheet, 7) + columnSum(sheet, 9);
    lines.push_back(purchase);
    if (!receipt) {
        ProposedLine vat;
        if (!settingLine(QStringLiteral("进项税额科目"), vat))
            return false;
        vat.debit = columnSum(sheet, 8);
        lines.push_back(vat);
    }
    ProposedLine payable;
    if (!settingLine(QStringLiteral("应付款科目"), payable))
        return false;
    lines.push_back(payable);
    return true;
}

// The credits of a sale: revenue by goods account, output VAT by goods account (invoices), expenses.
bool saleCredits(const Document& doc, const jxcsheet::JxcSheetModel& sheet, Lines& lines)
{
    // Revenue and VAT are two passes over the same goods rows with different accounts, so a goods
    // account can appear once for each. The false handed to goodsLines asks for credits, where the
    // purchase passes true for debits.
    const MoneyColumns c = columnsOf(doc.invoiceKind);
    if (!goodsLines(sheet, SalesAccount(QStringLiteral("销售收入")), [&](int row) { return cellCents(sheet, row, c.amount); },
                    false, lines))
        return false;
    if (c.vat >= 0 && !goodsLines(sheet, SalesAccount(QStringLiteral("销项税额")),
                                  [&](int row) { return cellCents(sheet, row, c.vat); }, false, lines))
        return false;
    const vb::Cents expenses = columnSum(sheet, c.expense);
    // Without expenses the 销售费用科目 setting is not looked up here, and no empty credit line is
    // added.
    if (!expenses.isZero()) {
        ProposedLine expense;
        if (!settingLine(QStringLiteral("销售费用科目"), expense))
            return false;
        expense.credit = expenses;
        lines.push_back(expense);
    }
    return true;
}

// The cash or bank account the sale was paid into (position 18), as its settings row names it.
bool receivingLine(const jxcsheet::JxcSheetModel& sheet, ProposedLine& line)
{
    // The name on the sheet is matched exactly against the document number of the 现金银行 rows, and
    // the first match supplies the account. An account renamed or deleted since it was chosen
    // finds no row and refuses the proposal.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [kjkm], [hsxml], [hsxmdm] FROM [jxcgczb] WHERE [djlx]='现金银行' AND [dh]=%1")
                                        .arg(q(sheet.TextRect(18))));
    if (rs->eof()) {
        warn(kAccountGone);
        return false;
    }
    return accountLine(JxcSql::text(rs, QStringLiteral("kjkm")), JxcSql::text(rs, QStringLiteral("hsxml")),
                       JxcSql::text(rs, QStringLiteral("hsxmdm")), line);
}

bool settingsPresent(const Document& doc, const jxcsheet::JxcSheetModel& sheet)
{
    // The qualified name is required: inside this function the plain name finds the function
    // itself. The two comparisons mark purchase and sale; for a cash sale both are false.
    return JxcProposalLines::settingsPresent({doc.djlx, doc.djlx == QStringLiteral("J02"), doc.djlx == QStringLiteral("J12"),
                                              doc.simplifiedFlow, doc.invoiceKind, doc.readOnly, sheet.TextRect(3)});
}

// A draft column; the columns later upgrades added read empty in a book that lacks them.
QVariant value(const jet::RecordsetPtr& rs, const char* field)
{
    const int index = rs->fieldIndex(QString::fromLatin1(field));
    return index < 0 ? QVariant() : rs->field(index);
}

QString text(const jet::RecordsetPtr& rs, const char* field) { return vb::CStr(vb::Nz(value(rs, field), QString())); }

bool flag(const jet::RecordsetPtr& rs, const char* field)
{
    // A missing column and a stored null both read as false before CBool is reached.
    const QVariant v = value(rs, field);
    return v.isValid() && !v.isNull() && vb::CBool(v);
}

// A stored amount in yuan as whole cents, rounded half away from zero; empty reads 0.
vb::Cents yuan(const QString& stored) { return vb::ValCents(stored); }

} // namespace

bool Data_lsXpzk(const Document& doc, const jxcsheet::JxcSheetModel& sheet)
{
    // Checks, building and the line limit all come before writeDraft, the last step, so a refusal
    // on the way leaves the stored draft as it was. Each successful branch ends with its settling
    // line: payable, receivable, or the cash or bank account.
    if (!settingsPresent(doc, sheet))
        return false;
    Lines lines;
    bool built = false;
    // J02 is the one purchase type. Anything else is built as a sale, where J12 settles on the
    // receivable and the remaining type, J17, on the account it was paid into.
    if (doc.djlx == QStringLiteral("J02")) {
        built = doc.simplifiedFlow ? simplifiedPurchase(doc, sheet, lines) : standardPurchase(doc, sheet, lines);
    } else if (saleCredits(doc, sheet, lines)) {
        ProposedLine settling;
        if (doc.djlx == QStringLiteral("J12"))
            built = settingLine(QStringLiteral("应收款科目"), settling);
        else
            built = receivingLine(sheet, settling);
        if (built)
            lines.push_back(settling);
    }
    if (!built)
        return false;
    // The settling line is already in the count, and a voucher of exactly kMaxVoucherLines still
    // passes.
    if (lines.size() > size_t(Kv_Jxc::kMaxVoucherLines)) {
        warn(kTooManyLines);
        return false;
    }
    closeLines(lines, doc.djlx == QStringLiteral("J02"), sheet.TextRect(6));
    // The lines are moved into the draft, so the list must not be used after this call.
    return JxcProposalLines::writeDraft(doc.djlx, sheet, std::move(lines));
}

QString NotJoinedRefusal(const Document& doc, bool changed)
{
    // The missing word is tested first: a document without a voucher gets this refusal whether or
    // not it was changed.
    if (doc.voucherWord.isEmpty())
        return kNotJoinedNew;
    if (changed)
        return kNotJoinedChanged;
    return {};
}

QString EntryVoucherWord(const Document& doc)
{
    // This fallback serves voucher entry alone. PrepareForEntry and XzPz_Save pass the document's
    // own word on, even when it is empty.
    if (!doc.voucherWord.isEmpty())
        return doc.voucherWord;
    return KvJxc::ModuleVoucherWord();
}

bool PrepareForEntry(const Document& doc, const jxcsheet::JxcSheetModel& sheet)
{
    // Building is handed over as a callback, so an existing draft or stored voucher can be used
    // without running Data_lsXpzk. The callback refers to doc and sheet and must run within this
    // call.
    return JxcProposalLines::makeSureOfDraft(doc.djlx, sheet, doc.voucherWord, doc.voucherNumber,
                                             [&] { return Data_lsXpzk(doc, sheet); });
}

bool ShowVoucher(JxcTradeForm& form, const Document& doc)
{
    jxcsheet::JxcSheet& sheet = *form.Picture1();
    if (!form.DataIsRight())
        return false;
    // The value being typed is checked while its cell still has the focus; the whole document is
    // checked further down, after the sheet has let go of it.
    sheet.LoseSetfocus();
    if (!KvJxc::IsJoinedWithLedger()) {
        // CanAdd_Pz serves as the mark of a changed document here.
        const QString refusal = NotJoinedRefusal(doc, sheet.model().CanAdd_Pz);
        if (!refusal.isEmpty()) {
            warn(refusal);
            return false;
        }
    }
    const QString word = EntryVoucherWord(doc);
    if (!form.DataIsOk())
        return false;
    {
        // The block ends the hourglass before voucher entry opens, and errors of the database work
        // are shown instead of leaving the button's handler.
        app::Hourglass hourglass;
        try {
            if (!PrepareForEntry(doc, sheet.model()))
                return false;
        } catch (const std::exception& error) {
            mdlGlobal::ShowError(error);
            return false;
        }
    }
    if (!JxcProposalLines::showDraftInEntry(&form, doc.djlx, word, doc.readOnly))
        return false;
    // Cleared only once entry was shown; the refusals above leave the mark as it was.
    sheet.model().CanAdd_Pz = false;
    return true;
}

std::optional<JxcSave::VoucherInput> XzPz_Save(const Document& doc, const jxcsheet::JxcSheetModel& sheet)
{
    if (!PrepareForEntry(doc, sheet))
        return std::nullopt;
    // The header is filled first because JzpzPassData replaces its date only if the draft's first
    // row has one.
    JxcSave::VoucherInput voucher = JxcProposalLines::saveVoucher(doc.voucherWord, doc.isNew, doc.voucherNumber, sheet);
    JzpzPassData(doc.djlx, voucher);
    return voucher;
}

void JzpzPassData(const QString& djlx, JxcSave::VoucherInput& voucher)
{
    // Emptied before the ledger test, so a module without vouchers hands the store no lines while
    // the header stays as the caller filled it.
    voucher.lines.clear();
    if (!KvJxc::IsJoinedWithLedger())
        return;
    // Fcash is sorted by its number: as text, line "10" would come before line "2".
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [lsxpzk] WHERE [Fmodule]=%1 ORDER BY Val([Fcash])").arg(q(djlx)));
    QHash<QString, QString> currencies;
    // The currency names are read once rather than per line. A code not in the table gives an
    // empty name.
    for (auto c = mdlDAO::OpenRecordset(QStringLiteral("SELECT [bbDm], [BiMing] FROM [BiBie]")); !c->eof(); c->moveNext())
        currencies.insert(vb::CStr(vb::Nz(c->field(0), QString())), vb::CStr(vb::Nz(c->field(1), QString())));
    for (bool first = true; !rs->eof(); rs->moveNext(), first = false) {
        // Date and attachments come from the first row alone; with no rows, or no readable date,
        // the header keeps the date it came with.
        if (first) {
            if (const auto date = vb::toDateTime(rs->field(QStringLiteral("Fdate")))) {
                voucher.header.year = date->date().year();
                voucher.header.month = date->date().month();
                voucher.header.day = date->date().day();
            }
            voucher.header.attachments = text(rs, "Fattchment");
        }
        Kv_Jxc::VoucherLine line;
        line.direction = text(rs, "Zsfs");
        line.summary = flag(rs, "bj") ? text(rs, "fexp") : QString();
        line.code = text(rs, "facctid1");
        line.name = text(rs, "KmName");
        line.klass = text(rs, "fclsname1");
        line.debit = yuan(text(rs, "Fdebit"));
        // The borrow column wins when it holds any text, even "0"; the lend column is read only
        // when it is empty.
        const QString borrowed = text(rs, "ffcyamtborrow");
        line.foreign = yuan(borrowed.isEmpty() ? text(rs, "ffcyamtlend") : borrowed);
        line.credit = yuan(text(rs, "Fcredit"));
        // For quantities the credit column is the one asked first, and the debit column fills in
        // when it is empty.
        const QString credited = text(rs, "Scredit");
        line.quantity = credited.isEmpty() ? text(rs, "Sdebit") : credited;
        line.settleCode = text(rs, "Fsettlecode");
        line.settleNo = text(rs, "fsettleno");
        line.currencyName = currencies.value(text(rs, "fcyid"));
        const QString rate = text(rs, "fexchrate");
        // "6.5" becomes "6.5000", while an empty rate stays empty instead of turning into a zero
        // rate.
        line.exchangeRate = rate.isEmpty() ? QString() : vb::Format(rate, QStringLiteral("###0.0000"));
        line.price = text(rs, "Fprice");
        line.isCredit = flag(rs, "IsCredit");
        line.isQuantity = flag(rs, "IsQuantity");
        line.isDealings = flag(rs, "IsDealings");
        line.htcode = text(rs, "htcode");
        // Set again on each row, so the last row's user items are the ones that remain.
        voucher.header.userItem1 = text(rs, "pUserItem");
        voucher.header.userItem2 = text(rs, "sUserItem");
        voucher.lines.push_back(line);
    }
}

} // namespace JxcTradeProposal
