// The accounts a document's voucher is proposed on (goods, settlement roles, parties) and the proposed
// voucher itself: the lsxpzk rows kept under the document type code, which voucher entry shows and
// edits and the document's save writes into the books. One proposal per type at a time.
#pragma once

#include "platform/vb/vb.h"

#include <QString>
#include <vector>

namespace KvJxc {

// The goods' stock account with its auxiliary class and item. Goods deleted meanwhile, or goods whose
// stock account is empty, warn (naming the document line or the goods) and give false.
bool GetGoodsStockAccount(const QString& goods, QString& account, QString& klass, QString& item, int lineNumber);
// kind "销售收入", "销售成本" or "销项税额"; any other kind leaves the outputs and gives true. Only
// deleted goods warn and give false.
bool GetGoodsSalesAccount(const QString& kind, const QString& goods, QString& account, QString& klass, QString& item,
                          int lineNumber);

// The full name from the top account down ("应收账款-客户甲"); empty for a code not in the chart.
QString GetAccountFullName(const QString& code);
// True when the query returns a row.
bool HasRecords(const QString& sql);
// The text before the first "-", empty without one.
QString GetBaseAccountCode(const QString& code);
// The text after the last "-", empty without one.
QString GetLastNamePart(const QString& name);

// The word of the inventory module's vouchers (settings row "进销存凭证字"); empty when there is none.
QString ModuleVoucherWord();

struct ProposedLine {
    QString summary; // empty: the line carries the summary of the line above
    QString code;    // account, or "account-item"
    QString name;    // full name
    QString klass;   // auxiliary class, used when the code holds an item
    vb::Cents debit;
    vb::Cents credit; // stored only when the debit is zero
};

struct ProposedVoucher {
    QString module; // the document type code
    int year = 0;
    int month = 0;
    int day = 0;
    QString preparer;
    std::vector<ProposedLine> lines;
};

// Replaces the module's proposal by these lines (Fcash from 0) in one transaction, so that a failure
// leaves the previous proposal whole. A database error or a proposal that does not balance is raised.
void BuildVoucherDraft(const ProposedVoucher& voucher);
// Replaces the module's proposal by a copy of the stored voucher (word, number, year and month), its
// rows taken over as they stand under the module key. Another year's voucher is not in the book: the
// proposal is left empty.
void CopyVoucherToDraft(const QString& module, const QString& word, const QString& number, int year, int month);

} // namespace KvJxc
