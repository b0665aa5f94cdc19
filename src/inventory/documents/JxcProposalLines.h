// The line builders and the draft handling shared by the proposed vouchers of the documents.
#pragma once

#include "inventory/store/JxcSave.h"
#include "inventory/store/KvJxcProposal.h"
#include "platform/vb/vb.h"

#include <QString>

#include <functional>
#include <vector>

class QWidget;
namespace jxcsheet { class JxcSheetModel; }

namespace JxcProposalLines {

using Lines = std::vector<KvJxc::ProposedLine>;

// A money cell of a document line; a column below 0 (no VAT on a receipt) reads as zero.
vb::Cents cellCents(const jxcsheet::JxcSheetModel& sheet, int row, int col);
// The column summed over the document lines 1 … 199.
vb::Cents columnSum(const jxcsheet::JxcSheetModel& sheet, int col);

// An account in its posting form as a proposal line; false after the check's warning.
bool accountLine(QString account, QString klass, QString item, KvJxc::ProposedLine& line);
// The account of a settlement setting (应付款科目 …) as a proposal line; false after a warning.
bool settingLine(const QString& setting, KvJxc::ProposedLine& line);

using GoodsAccount = std::function<bool(const QString& goods, QString& account, QString& klass, QString& item, int row)>;
// The goods' stock account.
GoodsAccount StockAccount();
// The goods' account of a sales kind ("销售收入", "销项税额").
GoodsAccount SalesAccount(const QString& kind);

// One line per goods account over the document lines, each adding the amount of its lines to its debit
// or credit. A line joins one added before by this builder only when that one holds exactly the goods'
// account: an account kept with an auxiliary item is held as account-item, so each such document line
// stays a voucher line of its own.
bool goodsLines(const jxcsheet::JxcSheetModel& sheet, const GoodsAccount& lookup,
                const std::function<vb::Cents(int row)>& amountOf, bool debit, Lines& out);

// The settling (last) line takes the sum of the other side; every other line keeps one side only. The
// summary stands on the first line alone.
void closeLines(Lines& lines, bool settleByCredit, const QString& summary);

// The settlement settings a purchase (or purchase return) or a sale proposes on, each asked for, its
// window opened, when missing: purchases without the simplified flow 材料采购科目, purchases on an
// invoice 进项税额科目, then the party's 应付款科目; sales 销售费用科目 and, for a party's sale (not a
// cash sale), the party's 应收款科目.
struct SettingsNeed {
    QString type;
    bool purchase = false;
    bool partySale = false;
    bool simplifiedFlow = false;
    QString invoiceKind;
    bool readOnly = false;
    QString party;
};
bool settingsPresent(const SettingsNeed& need);

// The type's draft is there (its lsxpzk rows).
bool hasDraft(const QString& type);
// Writes the lines as the type's draft, dated by the sheet and made by the current user; false after the
// store's error was shown (the earlier draft then stays whole).
bool writeDraft(const QString& type, const jxcsheet::JxcSheetModel& sheet, Lines lines);
// The draft the voucher button and the save work on: kept while the document is unchanged, else a copy
// of its stored voucher, else built. A word with number 0 is no stored voucher: copying it would give
// an empty one. False when building was refused.
bool makeSureOfDraft(const QString& type, const jxcsheet::JxcSheetModel& sheet, const QString& word,
                     const QString& number, const std::function<bool()>& build);
// Shows the type's draft in voucher entry of the word's type (transfer entry for a word without one),
// read-only when asked; voucher entry writes its edits back into the draft. False when no entry window
// could be made.
bool showDraftInEntry(QWidget* owner, const QString& type, const QString& word, bool readOnly);
// The voucher handed to the save, dated by the sheet: a new document's takes the next number, a stored
// one is written again under its own.
JxcSave::VoucherInput saveVoucher(const QString& word, bool isNew, const QString& number,
                                  const jxcsheet::JxcSheetModel& sheet);

} // namespace JxcProposalLines
