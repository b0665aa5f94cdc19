// The proposed voucher of the purchase and sales returns, its review in voucher entry and its hand-over
// to the save.
#include "inventory/documents/JxcReturnProposal.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/documents/JxcProposalLines.h"
#include "inventory/documents/JxcTradeProposal.h"
#include "inventory/sheet/JxcSheet.h"
#include "inventory/store/KvJxc.h"
#include "inventory/store/KvJxcProposal.h"
#include "ledger/store/mAccount.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"
#include "vouchers/store/ACCT_Pub.h"

#include <algorithm>
#include <functional>

namespace JxcReturnProposal {
namespace {

using KvJxc::ProposedLine;
using namespace JxcProposalLines;

struct MoneyColumns {
    int amount;
    int vat; // -1 on a receipt
    int expense;
    int total;
};

MoneyColumns columnsOf(const QString& kind)
{
    return kind == QStringLiteral("收据") ? MoneyColumns{6, -1, 7, 8} : MoneyColumns{8, 9, 10, 11};
}

void warn(const QString& text)
{
    mAccount::RestoreMousePointer();
    dialogs::MsgBox(text, dialogs::vbExclamation, dialogs::defaultTitle());
}

// The goods lines of a return take the reversed amounts of its lines.
bool reversedGoodsLines(const jxcsheet::JxcSheetModel& sheet, const GoodsAccount& lookup,
                        const std::function<vb::Cents(int row)>& amountOf, bool debit, Lines& out)
{
    return goodsLines(sheet, lookup, [&](int row) { return -amountOf(row); }, debit, out);
}

// The purchase return: 材料采购 (amounts and expenses, or totals on a receipt) or, in the simplified
// flow, the goods' stock accounts (amounts and expenses, as the purchase booked them); input VAT; payable.
bool purchaseLines(const Document& doc, const jxcsheet::JxcSheetModel& sheet, Lines& lines)
{
    const MoneyColumns c = columnsOf(doc.invoiceKind);
    if (doc.simplifiedFlow) {
        const auto cost = [&](int row) { return cellCents(sheet, row, c.amount) + cellCents(sheet, row, c.expense); };
        if (!reversedGoodsLines(sheet, StockAccount(), cost, true, lines))
            return false;
    } else {
        ProposedLine purchase;
        if (!settingLine(QStringLiteral("材料采购科目"), purchase))
            return false;
        purchase.debit = c.vat < 0 ? -columnSum(sheet, c.total) : -(columnSum(sheet, c.amount) + columnSum(sheet, c.expense));
        lines.push_back(purchase);
    }
    if (c.vat >= 0) {
        ProposedLine vat;
        if (!settingLine(QStringLiteral("进项税额科目"), vat))
            return false;
        vat.debit = -columnSum(sheet, c.vat);
        lines.push_back(vat);
    }
    ProposedLine payable;
    if (!settingLine(QStringLiteral("应付款科目"), payable))
        return false;
    lines.push_back(payable);
    return true;
}

// The sales return: revenue and output VAT by goods account, sales expenses, receivable.
bool salesLines(const Document& doc, const jxcsheet::JxcSheetModel& sheet, Lines& lines)
{
    const MoneyColumns c = columnsOf(doc.invoiceKind);
    if (!reversedGoodsLines(sheet, SalesAccount(QStringLiteral("销售收入")),
                            [&](int row) { return cellCents(sheet, row, c.amount); }, false, lines))
        return false;
    if (c.vat >= 0 && !reversedGoodsLines(sheet, SalesAccount(QStringLiteral("销项税额")),
                                          [&](int row) { return cellCents(sheet, row, c.vat); }, false, lines))
        return false;
    const vb::Cents expenses = columnSum(sheet, c.expense);
    if (!expenses.isZero()) {
        ProposedLine expense;
        if (!settingLine(QStringLiteral("销售费用科目"), expense))
            return false;
        expense.credit = -expenses;
        lines.push_back(expense);
    }
    ProposedLine receivable;
    if (!settingLine(QStringLiteral("应收款科目"), receivable))
        return false;
    lines.push_back(receivable);
    return true;
}

bool settingsPresent(const Document& doc, const jxcsheet::JxcSheetModel& sheet)
{
    return JxcProposalLines::settingsPresent(
        {doc.djlx, doc.djlx == QStringLiteral("J04"), true, doc.simplifiedFlow, doc.invoiceKind, doc.readOnly, sheet.TextRect(3)});
}

bool makeSureOfProposal(const Document& doc, const jxcsheet::JxcSheetModel& sheet)
{
    return JxcProposalLines::makeSureOfDraft(doc.djlx, sheet, doc.voucherWord, doc.voucherNumber,
                                             [&] { return Data_lsXpzk(doc, sheet); });
}

} // namespace

bool Data_lsXpzk(const Document& doc, const jxcsheet::JxcSheetModel& sheet)
{
    if (!settingsPresent(doc, sheet))
        return false;
    Lines lines;
    const bool purchase = doc.djlx == QStringLiteral("J04");
    if (!(purchase ? purchaseLines(doc, sheet, lines) : salesLines(doc, sheet, lines)))
        return false;
    if (lines.size() > size_t(Kv_Jxc::kMaxVoucherLines)) {
        warn(JxcTradeProposal::kTooManyLines);
        return false;
    }
    closeLines(lines, purchase, sheet.TextRect(6));
    return JxcProposalLines::writeDraft(doc.djlx, sheet, std::move(lines));
}

bool ShowVoucher(QWidget* owner, const Document& doc, jxcsheet::JxcSheetModel& sheet,
                 const std::function<bool()>& documentIsOk)
{
    if (!KvJxc::IsJoinedWithLedger()) {
        const QString refusal = JxcTradeProposal::NotJoinedRefusal({doc.djlx, doc.invoiceKind, doc.simplifiedFlow, doc.readOnly,
                                                                    doc.isNew, doc.voucherWord, doc.voucherNumber},
                                                                   sheet.CanAdd_Pz);
        if (!refusal.isEmpty()) {
            warn(refusal);
            return false;
        }
    }
    QString word = doc.voucherWord;
    if (word.isEmpty())
        word = KvJxc::ModuleVoucherWord();
    if (!documentIsOk())
        return false;
    {
        app::Hourglass hourglass;
        try {
            if (!makeSureOfProposal(doc, sheet))
                return false;
        } catch (const std::exception& error) {
            mdlGlobal::ShowError(error);
            return false;
        }
    }
    if (!JxcProposalLines::showDraftInEntry(owner, doc.djlx, word, doc.readOnly))
        return false;
    sheet.CanAdd_Pz = false;
    return true;
}

std::optional<JxcSave::VoucherInput> XzPz_Save(const Document& doc, const jxcsheet::JxcSheetModel& sheet)
{
    if (!makeSureOfProposal(doc, sheet))
        return std::nullopt;
    JxcSave::VoucherInput voucher = JxcProposalLines::saveVoucher(doc.voucherWord, doc.isNew, doc.voucherNumber, sheet);
    JxcTradeProposal::JzpzPassData(doc.djlx, voucher);
    return voucher;
}

} // namespace JxcReturnProposal
