// The rules of the balance transfer between accounts: which chart rows an added account brings, and
// the one voucher that moves a share of each source's balance at the start of the month to its target.
// Nothing is written unless the whole voucher is composed and accepted by the voucher writer.
#pragma once

#include "inventory/store/Kv_Jxc.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace BalanceTransfer {

inline const QString kNoCategory = QStringLiteral("(无)");
// The grid holds this many transfer rows; the voucher writer takes at most 211 lines.
inline constexpr int kEntryRows = 197;

// One side of a transfer row as the grid holds it: the account, its category ("(无)" or empty when
// none) and the item code of an auxiliary sub-account.
struct Side {
    QString code;
    QString category;
    QString itemCode;
    bool hasItem() const { return !category.isEmpty() && category != kNoCategory; }
};

struct Row {
    Side source;
    QString percent; // the text of the percentage cell
    Side target;
};

// The leaves of the chart under a typed code (detail accounts and auxiliary sub-accounts), as the
// grid side takes them, in code order.
std::vector<Side> LeavesUnder(const QString& typedCode);

// The balance period of the current month: the month before, 13 (the year's opening) in January.
int BalancePeriod(int month);

// A percentage text that is a number above 0 and at most 100.
bool IsValidPercent(const QString& text, double* value = nullptr);

// Share of a balance in whole cents, rounded once half to even as the runtime's CLng does.
vb::Cents ShareOf(vb::Cents balance, double percent);

// Later lines on the same account and side add into the first such line; a line of another side or
// account stays a line of its own. The first line carries the summary.
std::vector<Kv_Jxc::VoucherLine> Compose(const std::vector<Kv_Jxc::VoucherLine>& generated, const QString& summary);

// The voucher lines of the rows at the current month's opening balances, composed; empty when an
// account test refused (it has said why) or nothing is to be moved (said here).
std::vector<Kv_Jxc::VoucherLine> ComposeVoucher(const std::vector<Row>& rows, const QString& summary);

// Writes the composed lines as a voucher of the word in the current month and tells the user the
// outcome. Returns the new voucher number, 0 when nothing was written.
int WriteAndReport(const std::vector<Kv_Jxc::VoucherLine>& lines, const QString& word);

// Both, for an operator who may enter vouchers.
int GzPz(const std::vector<Row>& rows, const QString& word, const QString& summary);

} // namespace BalanceTransfer
