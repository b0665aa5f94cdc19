// The reading of the book behind the general ledgers with quantity or foreign-currency columns: the
// accounts a selection lists and, per account, the opening row, one summary row per voucher word of
// each month and the month-total and year-to-date rows, each with quantity, foreign and standard
// amounts as the kind of ledger carries them. Amounts are whole cents; quantities stay as stored.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include "platform/vb/vb.h"
#include <optional>
#include <vector>

namespace books {

enum class VariantKind {
    Foreign,         // foreign-currency and standard amounts
    Quantity,        // quantities and standard amounts
    QuantityForeign, // quantities, foreign-currency and standard amounts
};

struct VariantLedgerSelection {
    int StartKjqj = 1;
    int EndKjqj = 1;
    QString StartFacctid;
    QString EndFacctid;
    QString Kmjb = QStringLiteral("1");
    bool IsIncludeFzhs = false;
    QString VBwb;      // the standard currency's name
    QString VOriginal; // the chosen foreign currency's name
    QString MoneyKind = QStringLiteral("(所有币别)");
};

// One page row before it is laid out into the kind's columns.
struct VariantRow {
    QString month, day, summary, direction;
    QString qtyDebit, qtyCredit, qtyBalance;
    QString fcyDebit, fcyCredit, fcyBalance, rate;
    QString stdDebit, stdCredit, stdBalance;
};

class VariantGeneralLedgerData {
public:
    VariantGeneralLedgerData(VariantKind kind, const VariantLedgerSelection& selection) : kind_(kind), sel_(selection) {}

    // The currency code of the chosen currency, the book's name and year and the opening columns.
    void ReadBookHeader();
    QStringList BuildAccountList();
    // The account's rows, opening row first; fullName, direction and unit are the account's own.
    std::vector<VariantRow> ReadAccount(const QString& code, QString& fullName, QString& direction, QString& unit);

    QString BookName() const { return bookName_; }
    QString YearText() const { return yearText_; }
    QString CurrencyCode() const { return currencyCode_; }

    // The kind's page columns of a row, in page order.
    static QStringList Columns(VariantKind kind, const VariantRow& row);
    static int ColumnCount(VariantKind kind) { return kind == VariantKind::QuantityForeign ? 17 : 12; }

private:
    struct ChartRow {
        QString code, key, kmbj, bbhs, jd, zb, jldw;
        QVariant z, w, s, fdebit, fcredit, wdebit, wcredit, sdebit, scredit;
    };
    struct Line {
        int month = 0;
        QString word, number;
        double numberValue = 0;
        QDateTime date;
        QVariant debit, credit, fcyDebit, fcyCredit, qtyDebit, qtyCredit, rate;
    };
    struct Sums {
        qint64 debit = 0, credit = 0, fcyDebit = 0, fcyCredit = 0;
        vb::Scaled qtyDebit, qtyCredit;
        void add(const Line& line, int quantityDecimals);
    };
    struct Balances {
        qint64 standard = 0, foreign = 0;
        vb::Scaled quantity;
    };

    bool hasForeign() const { return kind_ != VariantKind::Quantity; }
    bool hasQuantity() const { return kind_ != VariantKind::Foreign; }
    // The quantity ledger over every currency reads each account's own balance, not its subtree's.
    bool allCurrencies() const;
    QString matchingBbhs() const;
    void readChart();
    std::vector<Line> linesOf(const QString& code) const;
    VariantRow openingRow(const ChartRow& account, Balances& balance) const;
    void applyMovement(VariantRow& row, const Sums& sums, Balances& balance, const QString& jd) const;

    VariantKind kind_;
    VariantLedgerSelection sel_;
    QString bookName_, yearText_, currencyCode_, stdMoneyCode_;
    QString period_; // the suffix of the opening columns: 13 or the month before the range
    int levelLength_ = 0;
    int quantityDecimals_ = 0; // the book's, at which quantities are read and added
    std::vector<ChartRow> chart_; // in code order
    QHash<QString, bool> hasChildren_;
    QHash<QString, QString> wordNames_;
    QStringList words_;
};

} // namespace books
