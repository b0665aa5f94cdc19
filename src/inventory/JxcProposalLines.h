// The line builders shared by the proposed vouchers of the trade documents and of the returns.
#pragma once

#include "inventory/KvJxcProposal.h"
#include "platform/vb/vb.h"

#include <QString>

#include <functional>
#include <vector>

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

} // namespace JxcProposalLines
