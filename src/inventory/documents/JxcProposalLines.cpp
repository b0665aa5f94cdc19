#include "inventory/documents/JxcProposalLines.h"

#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "inventory/sheet/JxcSheetModel.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/KvJxc.h"
#include "inventory/store/Kv_Jxc.h"
#include "platform/dialogs/Dialogs.h"
#include "vouchers/store/ACCT_Pub.h"

#include <QDialog>
#include <memory>

#include <algorithm>

namespace JxcProposalLines {

using KvJxc::ProposedLine;

vb::Cents cellCents(const jxcsheet::JxcSheetModel& sheet, int row, int col)
{
    return col < 0 ? vb::Cents() : jxcsheet::CentsOfCell(sheet.TextArray(row, col));
}

vb::Cents columnSum(const jxcsheet::JxcSheetModel& sheet, int col)
{
    vb::Cents sum;
    for (int row = 1; row <= jxcsheet::kLastLine; ++row)
        sum += cellCents(sheet, row, col);
    return sum;
}

bool accountLine(QString account, QString klass, QString item, ProposedLine& line)
{
    QString fullName;
    QString itemName;
    if (!KvJxc::CheckPostingAccount(account, klass, item, fullName, itemName, QString()))
        return false;
    line.code = account;
    line.name = fullName;
    line.klass = klass;
    return true;
}

bool settingLine(const QString& setting, ProposedLine& line)
{
    QString account, klass, item;
    KvJxc::GetSettlementAccount(setting, account, klass, item);
    return accountLine(account, klass, item, line);
}

GoodsAccount StockAccount()
{
    return [](const QString& goods, QString& account, QString& klass, QString& item, int row) {
        return KvJxc::GetGoodsStockAccount(goods, account, klass, item, row);
    };
}

GoodsAccount SalesAccount(const QString& kind)
{
    return [kind](const QString& goods, QString& account, QString& klass, QString& item, int row) {
        return KvJxc::GetGoodsSalesAccount(kind, goods, account, klass, item, row);
    };
}

bool goodsLines(const jxcsheet::JxcSheetModel& sheet, const GoodsAccount& lookup,
                const std::function<vb::Cents(int row)>& amountOf, bool debit, Lines& out)
{
    const size_t first = out.size();
    for (int row = 1; row <= jxcsheet::kLastLine; ++row) {
        const QString goods = vb::Trim(sheet.TextArray(row, sheet.Cols()));
        if (goods.isEmpty())
            continue;
        QString account, klass, item;
        if (!lookup(goods, account, klass, item, row))
            return false;
        auto joined = std::find_if(out.begin() + std::ptrdiff_t(first), out.end(),
                                   [&](const ProposedLine& l) { return l.code == account; });
        if (joined == out.end()) {
            ProposedLine line;
            if (!accountLine(account, klass, item, line))
                return false;
            out.push_back(line);
            joined = out.end() - 1;
        }
        (debit ? joined->debit : joined->credit) += amountOf(row);
    }
    return true;
}

void closeLines(Lines& lines, bool settleByCredit, const QString& summary)
{
    vb::Cents sum;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        if (settleByCredit) {
            sum += lines[i].debit;
            lines[i].credit = vb::Cents();
        } else {
            sum += lines[i].credit;
            lines[i].debit = vb::Cents();
        }
    }
    ProposedLine& settling = lines.back();
    settling.debit = settleByCredit ? vb::Cents() : sum;
    settling.credit = settleByCredit ? sum : vb::Cents();
    for (ProposedLine& line : lines)
        line.summary.clear();
    lines.front().summary = summary;
}

namespace {

// The sheet's date: labels 1 and 2, the day in header field 11.
void dateBySheet(const jxcsheet::JxcSheetModel& sheet, int& year, int& month, int& day)
{
    year = int(vb::Val(sheet.Label(1)));
    month = int(vb::Val(sheet.Label(2)));
    day = int(vb::Val(sheet.TextRect(11)));
}

} // namespace

bool settingsPresent(const SettingsNeed& need)
{
    const auto present = [&](const char* setting) {
        return KvJxc::CheckSettlementAccount(QString::fromUtf8(setting), need.type, need.readOnly);
    };
    if (need.purchase) {
        if (!need.simplifiedFlow && !present("材料采购科目"))
            return false;
        if (need.invoiceKind != QStringLiteral("收据") && !present("进项税额科目"))
            return false;
        mdlGlobal::gstrJxcAcctCode = need.party;
        return present("应付款科目");
    }
    if (!present("销售费用科目"))
        return false;
    if (need.partySale) {
        mdlGlobal::gstrJxcAcctCode = need.party;
        return present("应收款科目");
    }
    return true;
}

bool hasDraft(const QString& type)
{
    return KvJxc::HasRecords(QStringLiteral("SELECT [Fcash] FROM [lsxpzk] WHERE [Fmodule]=") + JxcSql::q(type));
}

bool writeDraft(const QString& type, const jxcsheet::JxcSheetModel& sheet, Lines lines)
{
    KvJxc::ProposedVoucher voucher;
    voucher.module = type;
    dateBySheet(sheet, voucher.year, voucher.month, voucher.day);
    voucher.preparer = mdlGlobal::gstrUserName;
    voucher.lines = std::move(lines);
    try {
        KvJxc::BuildVoucherDraft(voucher);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    sheet.draftFigures = sheet.Figures();
    return true;
}

bool makeSureOfDraft(const QString& type, const jxcsheet::JxcSheetModel& sheet, const QString& word,
                     const QString& number, const std::function<bool()>& build)
{
    if (!sheet.CanAdd_Pz) {
        if (hasDraft(type)) {
            if (sheet.draftFigures.isEmpty() || sheet.draftFigures == sheet.Figures())
                return true;
        } else {
            // Another year's voucher is in that year's books: the proposal is composed from the document.
            const int year = int(vb::Val(sheet.Label(1)));
            if (!word.isEmpty() && vb::Val(number) != 0 && year == Kv_Jxc::BookYear()) {
                KvJxc::CopyVoucherToDraft(type, word, number, year, int(vb::Val(sheet.Label(2))));
                sheet.draftFigures = sheet.Figures();
                return true;
            }
        }
    }
    return build();
}

bool showDraftInEntry(QWidget* owner, const QString& type, const QString& word, bool readOnly)
{
    const QString formName = ACCT_Pub::EntryFormOfType(ACCT_Pub::VoucherWordType(word));
    std::unique_ptr<QDialog> window = FormRegistry::Create(formName.isEmpty() ? QStringLiteral("VCH_lr_zz") : formName, owner);
    if (!window
        || !FormRegistry::SetMembers(*window, {{QStringLiteral("CredenceWord"), word},
                                               {QStringLiteral("ControlInput"), readOnly},
                                               {QStringLiteral("JxcCaller"), type}}))
        return false;
    mdlGlobal::gblnOpenVoucher = true;
    dialogs::ShowModal(*window);
    FormRegistry::SetMembers(*window, {{QStringLiteral("JxcCaller"), QString()}});
    return true;
}

JxcSave::VoucherInput saveVoucher(const QString& word, bool isNew, const QString& number,
                                  const jxcsheet::JxcSheetModel& sheet)
{
    JxcSave::VoucherInput voucher;
    voucher.word = word;
    voucher.number = isNew ? QStringLiteral("1") : number;
    voucher.keepNumber = !isNew;
    voucher.header.preparer = mdlGlobal::gstrUserName;
    dateBySheet(sheet, voucher.header.year, voucher.header.month, voucher.header.day);
    return voucher;
}

} // namespace JxcProposalLines
