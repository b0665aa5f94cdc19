// The list of the voucher query window: a read-only snapshot of voucher lines taken by one query,
// shown as thirteen columns, with the totals row that a find appends. Nothing here writes to the book.
#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <QStringList>
#include <vector>

class VoucherListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        ColChecker, ColDate, ColWord, ColNumber, ColSummary, ColAccount, ColAccountName, ColContract, ColCurrency,
        ColRate, ColForeign, ColDebit, ColCredit, ColumnCount
    };
    static const QStringList& Titles();

    explicit VoucherListModel(QObject* parent = nullptr);

    // The lines of one month (1–12), or of the whole table for any other month, in list order.
    static QString MonthStatement(const QString& table, int month);
    // The lines meeting a find's condition (" WHERE …"), ordered by period, word, number and line.
    static QString FoundStatement(const QString& table, const QString& where);

    // Replaces the snapshot by the rows of the statement; the totals row goes with it.
    void Load(const QString& statement);
    // Appends "合计" with the sums of the debit-side foreign amounts, the debits and the credits of the
    // lines held; the sums stay empty when no line was found.
    void AppendTotals();
    // Distinct serial numbers of the lines held: the vouchers that a find found.
    int DistinctVouchers() const;

    // Voucher lines (the totals row not counted) and all rows below the header.
    int LineCount() const { return int(lines_.size()); }
    bool HasTotals() const { return hasTotals_; }
    // The text of a body row (0 = first line), as the grid shows it.
    QString Text(int row, int column) const;
    // The digest of the lines of the row's voucher as the list read them (VoucherQueryOps::
    // ListedVoucherSql); none for the totals row.
    QByteArray ListedDigest(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Line {
        QStringList texts;     // the thirteen columns
        QString serial;        // Fserialno
        QVariant foreignDebit; // FfcyamtBorrow, for the totals
        QVariant debit;
        QVariant credit;
        int voucher = 0;       // its voucher's digest in digests_
    };
    std::vector<Line> lines_;
    std::vector<QByteArray> digests_;
    QStringList totals_;
    bool hasTotals_ = false;
};
