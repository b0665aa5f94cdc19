// A book for the voucher tests: the chart-test book (structure 4-2-2, 2024, started in March) moved to
// May with March and April closed, audit before posting on, and helpers that write voucher lines
// straight into xpzk and read balances back as stored text.
#pragma once

#include "support/ChartBook.h"

#include <ostream>

// Stored texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace vouchertest {

class VoucherBookTest : public charttest::ChartBookTest {
protected:
    void SetUp() override;

public:

    // qpls columns of the case (ue, sfjz…, idpass, ztBeginMonth …).
    static void setSettings(const QVariantMap& values);
    // One line of voucher "记" number in the current month, audited, on the account; amounts as stored text.
    static void addLine(int number, const QString& account, const QString& debit, const QString& credit,
                        const QVariantMap& extra = {});
    // The stored text of a balance column, "<null>" for Null.
    static QString balance(const QString& code, const QString& column);
    static void setBalance(const QString& code, const QVariantMap& values);
    // Every row of the tables as text, to prove that a run changed nothing.
    static QStringList dump(const QStringList& tables);
    // The fixed-asset module started in March with the May card table holding one card.
    static void startAssets(const QVariantMap& card);
};

} // namespace vouchertest
