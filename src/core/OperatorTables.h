// What one operator marks, drafts and scratches in a book stays his: on a server book each program's
// connection has these tables of its own (the engine's session tables), so that another operator
// neither reads nor overwrites them; a file is one operator's and keeps them in the book as they are.
#pragma once

#include "platform/jet/Jet.h"

namespace OperatorTables {

// The voucher hand-over mark of a server book: the voucher (table, month, word, number) the operator
// marked for his entry window, at most one per voucher table. A file keeps the mark in Sign.
inline const QString kVoucherMarks = QStringLiteral("Voucher Sign");

// Where the account usage report keeps its lines (f1 "删除_会计科目", the text in f2 and f3, the order in
// f4): in the inventory dictionary kvjxc on a file, as the book has always kept them; on a server book
// in a table of the connection's with the same columns, since kvjxc is the whole book's and two
// operators deleting accounts at once would read and clear each other's lines.
inline const QString kAccountUsage = QStringLiteral("Account Usage");
// The table of the open book's account usage lines, as SQL names it.
QString AccountUsageTable();

// The asset change card's batch while the card is open: its change records (the columns of gdzcmxb)
// and the attached equipment of its assets (the columns of gdzcfssb, an emptied asset kept as a row
// without a name), written into the book only when the card is confirmed.
inline const QString kPendingAssetChanges = QStringLiteral("lsgdzcmxb");
inline const QString kPendingAssetEquipment = QStringLiteral("lsgdzcfssbbd");
// Makes sure the open book has the work table `table` with the columns of `model` and empties it. On a
// server book the connection has it already; a file gets it once, as a table of the book.
void PrepareWorkTable(const QString& table, const QString& model);

// The posting's changed balance rows on a server book, on their way into qpyeyjlj in one joined
// update: texts c0 … c17 (the month's fifteen figures, then the previous month's three closings, Null
// where a row keeps what it holds) and the row number r. Only connections have it: the book has none.
inline const QString kPostingRows = QStringLiteral("VCH_gz_posting");
constexpr int kPostingRowsTexts = 18;

// The report a server book's operator called last (its ymsz key in `name`), which his report window,
// page setup, preview and print run take their settings by: ymsz's own `called` mark is the whole
// book's, and another operator calling a report would move it under him. A file keeps the mark in ymsz.
inline const QString kCalledReport = QStringLiteral("Report Called");

// The book's work tables of which each connection has its own copy, and the tables only connections
// have; given to the engine whenever a book opens.
jet::SessionTables OfServerBook();

} // namespace OperatorTables
