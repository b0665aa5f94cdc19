// The month's columns of the balance table qpyeyjlj, read once into memory, changed by the posting
// steps and written back row by row where a value changed. Amounts are whole cents and quantities
// whole units of the book's quantity decimals, so no sum goes through floating point.
#pragma once

#include "platform/jet/Jet.h"
#include "vouchers/store/PostingRun.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QVariant>
#include <array>
#include <bitset>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace postingfigures {
// Whole units of a figure: 128 bits, as vb::Scaled holds them, so that a quantity at nine decimals
// adds up as far as the balances' texts reach.
using Units = vb::detail::Wide;
// A figure stored as a text, from the bytes the engine holds, in whole units of `decimals`, as
// VoucherTables::ReadCents (money) or ReadQuantity reads it: a plain decimal is read here, any other
// text through them.
Units StoredUnits(QByteArrayView text, bool money, int decimals);
// The same of a cell the engine gives as a value.
Units StoredUnits(const QVariant& stored, bool money, int decimals);
// Appends the figure's text as the balances store it ("###0.00" with the decimals, "0" style without),
// as UTF-8 bytes: what vb::Scaled::toText gives.
void AppendText(std::string& out, Units units, int decimals);
} // namespace postingfigures

class MonthBalances {
public:
    using Progress = PostingRun::Progress;

    MonthBalances(int month, int quantityDecimals);

    // Reads every row of the chart with its month columns.
    void Load();
    // Load with the previous month's closing carried into the month's opening (a Null one as '' in both
    // months), to be written by Save with the posting's figures, so that each row is written once.
    // False, with nothing loaded, where a row holds a closing other than a text: the caller carries it
    // by a statement and loads.
    bool LoadCarrying(int previousMonth);
    // Whether the chart holds a row of the code (letters in either case the same code).
    bool HasRow(const QString& code) const { return rowsOf(code) != nullptr; }
    // Adds the month's sums to the posting accounts; an account without a row gets nothing.
    bool Newjiezhang(const std::vector<PostingSum>& sums, const Progress& progress);
    // Replaces the month columns of every account kept by auxiliary item with the sums of its sub-accounts.
    bool SumItemSubAccounts(const Progress& progress);
    // Replaces the month columns of every parent with its children's, the closing balance signed by
    // direction, deepest level first. levelTotal holds the code length up to each level.
    bool SumParentAccounts(int levels, const std::array<int, 6>& levelTotal, const Progress& progress);
    // Writes each changed row once; progress runs from..to.
    bool Save(const Progress& progress, int from, int to);

private:
    enum Column { FyDebit, SyDebit, YwDebit, FyCredit, SyCredit, YwCredit, FDebit, SDebit, WDebit,
                  FCredit, SCredit, WCredit, Z, S, W, kColumns };
    static constexpr int kMovementColumns = Z; // the twelve columns before the closing balance
    static bool isQuantity(int column);
    static QString columnName(int column);

    // Where a stored cell's text lies in storedTexts_; a cell held otherwise is in storedValues_.
    struct StoredCell {
        qint32 at = 0;
        qint32 length = -1; // -1: not held as text bytes, kNullCell: Null
    };
    static constexpr qint32 kNullCell = -2;
    struct Row {
        qint64 id = 0; // the engine's row number: the work rows reach the chart by it
        QString code;
        QString direction;
        QString category;
        std::array<postingfigures::Units, kColumns> value{};
        std::array<StoredCell, kColumns> stored;
        std::bitset<kColumns> written;
        std::bitset<kColumns> carried;               // takes the previous closing as it stands unless written
        std::array<StoredCell, 3> carriedText;       // of kCarried, in its order: its bytes in storedTexts_
        std::bitset<kColumns> previousNull;          // the previous month's column is Null, to become ''
    };
    static constexpr int kCarried[] = {Z, S, W};
    // A cell Save writes: Null keeps what the row holds; a text lies in storedTexts_ or in the texts
    // Save makes (`made`), by where it starts and its length.
    struct Written {
        qint32 at = 0;
        qint32 length = -1; // -1: Null
        bool made = false;
    };

    bool read(int previousMonth);
    // Appends the cells Save writes of a row (each month column, then when carrying each previous
    // closing), the figures' texts to `made`; false, with nothing appended, when it changes nothing.
    bool rowCells(const Row& row, int index, std::string& made, std::vector<Written>& cells) const;
    void updateByRowid(const std::vector<jet::BoundCell>& rows, size_t width) const;
    void updateThroughWorkTable(const std::vector<jet::BoundCell>& rows, size_t width) const;
    QStringList assignments(const QString& target, const std::function<QString(int)>& valueOf) const;
    QString assignedColumn(int cell) const;
    void set(Row& row, int column, postingfigures::Units value);
    const QList<int>* rowsOf(const QString& code) const;
    const QList<int>* childrenOf(const QString& code) const;
    static QString key(const QString& code) { return code.trimmed().toUpper(); }
    static bool report(const Progress& progress, int percent, int& last);

    int month_;
    int quantityDecimals_;
    int previous_ = 0; // the month carried from by LoadCarrying, 0 without
    // whether the stored cell is Null or holds another text than `text`
    bool storedDiffers(const Row& row, int index, int column, QByteArrayView text) const;
    QByteArrayView storedText(const StoredCell& cell) const { return QByteArrayView(storedTexts_.constData() + cell.at, cell.length); }
    StoredCell keepText(QByteArrayView text);

    std::deque<Row> rows_; // grows without moving the rows read
    QByteArray storedTexts_;
    std::vector<std::pair<qint64, QVariant>> storedValues_; // by row index * kColumns + column, ascending
    QHash<QString, QList<int>> byCode_;
    QHash<QString, QList<int>> byParent_;
    std::vector<QString> parentOf_;
};
