#include "books/store/TrialBalanceData.h"

#include "books/store/BookCells.h"
#include "books/store/LineTexts.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/mdlDAO.h"
#include "ledger/store/mAccount.h"
#include "platform/jet/Jet.h"
#include "platform/jet/SqliteValues.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace books {

namespace {


struct TrialMovement {
    qint64 debit = 0;
    qint64 credit = 0;
    bool any = false;
};

struct TrialMovements {
    std::map<QString, TrialMovement> ofMonth; // the month's lines per line code (upper case)
    std::map<QString, TrialMovement> toMonth; // the lines of January to the month, when asked for
};

// The sums a line code's lines add to: the month's, and January's to the month's.
struct TrialLineSums {
    TrialMovement ofMonth, toMonth;
    void add(TrialMovement& to, qint64 debit, qint64 credit)
    {
        to.debit += debit;
        to.credit += credit;
        to.any = true;
    }
};

// Both sums from one read of a book file's lines in table order, added up here by the stored code:
// grouped by the engine, every line was sorted by its code first, which grows faster than the book,
// and Val ran up to eight times a line. A line's month is read as the engine's Val reads it; its
// amounts are plain texts of cents. False on a server book, which groups the lines itself, and on a
// line the statement reads otherwise (a code or month stored as other than a text or Null, an amount
// in any other form), where the engine's statement is left to do it.
bool trialMovementsHere(int month, bool toMonthToo, TrialMovements& out)
{
    const jet::DatabasePtr book = mdlDAO::AcctBook();
    if (!book || jet::isServerBook(book->name()))
        return false;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Facctid1, ue, Fdebit, Fcredit FROM xpzk NOT INDEXED"),
                                    jet::dbOpenForwardOnly);
    TextIds codes;
    std::vector<TrialLineSums> sums;
    KeptByText<double> months;
    const auto textOrNull = [&](int column, std::optional<QByteArrayView>& text) {
        text = rs->fieldBytes(column);
        return text || rs->field(column).isNull();
    };
    const auto cents = [&](int column, qint64& value) {
        std::optional<QByteArrayView> text;
        if (!textOrNull(column, text))
            return false;
        const auto plain = text && !text->isEmpty() ? plainStoredCents(*text) : std::optional<qint64>(0);
        value = plain.value_or(0);
        return plain.has_value();
    };
    for (; !rs->eof(); rs->moveNext()) {
        std::optional<QByteArrayView> code, ue;
        if (!textOrNull(0, code) || !textOrNull(1, ue))
            return false;
        if (!ue)
            continue; // Val of Null is Null: the line is in no month
        const double m = months.of(std::string_view(ue->data(), size_t(ue->size())), [&] { return jet::valOfText(*ue); });
        if (!(m <= month) || (!toMonthToo && m != month))
            continue;
        qint64 debit = 0, credit = 0;
        if (!cents(2, debit) || !cents(3, credit))
            return false;
        const quint32 id = code ? codes.id(*code) : TextIds::kEmpty;
        if (id >= sums.size())
            sums.resize(id + 1);
        if (m == month)
            sums[id].add(sums[id].ofMonth, debit, credit);
        if (toMonthToo)
            sums[id].add(sums[id].toMonth, debit, credit);
    }
    codes.makeTexts();
    for (quint32 id = 0; id < sums.size(); ++id) {
        const QString key = codes.text(id).toUpper();
        for (auto [from, to] : {std::pair{&sums[id].ofMonth, &out.ofMonth}, std::pair{&sums[id].toMonth, &out.toMonth}})
            if (from->any) {
                TrialMovement& m = (*to)[key];
                m.debit += from->debit;
                m.credit += from->credit;
                m.any = true;
            }
    }
    return true;
}

// Both sums from the engine's statement, one pass over the voucher lines: on a book of many years'
// lines the scan and its grouping are the whole cost of the balance. The lines are read in table
// order and sorted: the code index would give the groups in order but read the rows at random, which
// grows faster than the book.
TrialMovements trialMovementsByCode(int month, bool toMonthToo)
{
    TrialMovements out;
    if (trialMovementsHere(month, toMonthToo, out))
        return out;
    out = {};
    const QString inMonth = QStringLiteral("Val(ue) = %1").arg(month);
    const QString debit = QStringLiteral("Val(IIf(IsNull(Fdebit),0,Fdebit))");
    const QString credit = QStringLiteral("Val(IIf(IsNull(Fcredit),0,Fcredit))");
    const QString sql =
        toMonthToo ? QStringLiteral("SELECT Facctid1, Sum(IIf(%1, %2, 0)), Sum(IIf(%1, %3, 0)), Sum(IIf(%1, 1, 0)), "
                                    "Sum(%2), Sum(%3) FROM xpzk NOT INDEXED WHERE Val(ue) <= %4 GROUP BY Facctid1")
                         .arg(inMonth, debit, credit, QString::number(month))
                   : QStringLiteral("SELECT Facctid1, Sum(%2), Sum(%3), Count(*) FROM xpzk NOT INDEXED WHERE %1 GROUP BY Facctid1")
                         .arg(inMonth, debit, credit);
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext()) {
        const QString code = storedText(rs->field(0)).toUpper();
        if (vb::Val(rs->field(3)) > 0) {
            TrialMovement& m = out.ofMonth[code];
            m.debit += vb::ValCents(rs->field(1)).cents();
            m.credit += vb::ValCents(rs->field(2)).cents();
            m.any = true;
        }
        if (toMonthToo) {
            TrialMovement& y = out.toMonth[code];
            y.debit += vb::ValCents(rs->field(4)).cents();
            y.credit += vb::ValCents(rs->field(5)).cents();
            y.any = true;
        }
    }
    return out;
}

// An item sub-account takes its own lines; any other account the lines of its whole subtree.
TrialMovement trialMovementOf(const std::map<QString, TrialMovement>& byCode, const QString& code)
{
    const QString key = code.toUpper();
    if (key.contains(u'-')) {
        const auto it = byCode.find(key);
        return it == byCode.end() ? TrialMovement{} : it->second;
    }
    TrialMovement sum;
    for (auto it = byCode.lower_bound(key); it != byCode.end() && it->first.startsWith(key); ++it) {
        sum.debit += it->second.debit;
        sum.credit += it->second.credit;
        sum.any = true;
    }
    return sum;
}

void placeTrialBySide(QStringList& row, const QString& jd, int debitColumn, const QString& cell)
{
    if (jd == kDebitDirection)
        row[debitColumn] = cell;
    else if (jd == kCreditDirection)
        row[debitColumn + 1] = cell;
}

// The balance at the start of the year: the year-opening column, or for a book started this year
// after January the balance of the month before its start taken back by that month's year to date.
qint64 trialYearOpening(const QString& code, const QString& jd, bool startsInJanuary, const QString& before)
{
    const QString t = startsInJanuary || before.isEmpty() ? QStringLiteral("13") : before;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [z%1], [fdebit%1], [fcredit%1] FROM qpyeyjlj WHERE Facctid = %2")
                                        .arg(t, mdlDAO::QuoteSql(code)));
    if (rs->eof())
        return 0;
    const qint64 balance = storedCents(rs->field(0)).value_or(0);
    if (t == QStringLiteral("13"))
        return balance;
    const qint64 debit = storedCents(rs->field(1)).value_or(0);
    const qint64 credit = storedCents(rs->field(2)).value_or(0);
    return jd == kDebitDirection ? balance + credit - debit : balance + debit - credit;
}

void trialDefaultRange(TrialBalanceSelection& sel)
{
    sel.AcctIDBeginSelected = sel.AcctIDBeginSelected.trimmed();
    sel.AcctIDEndSelected = sel.AcctIDEndSelected.trimmed();
    if (!sel.AcctIDBeginSelected.isEmpty() && !sel.AcctIDEndSelected.isEmpty())
        return;
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT Min(Facctid), Max(Facctid) FROM qpyeyjlj WHERE Facctid <> ''"));
    if (sel.AcctIDBeginSelected.isEmpty())
        sel.AcctIDBeginSelected = storedText(rs->field(0));
    if (sel.AcctIDEndSelected.isEmpty())
        sel.AcctIDEndSelected = storedText(rs->field(1));
}

void filterTrialRows(std::vector<QStringList>& rows, const TrialBalanceSelection& sel)
{
    if (!sel.IsDisplayHappenOnly && !sel.IsDisplayBqHappenOnly)
        return;
    const auto removable = [&](int r) {
        if (sel.IsDisplayBqHappenOnly && !sel.IsDisplayRestOnly)
            return cellsAreZero(rows, r, {tcMonthDebit, tcMonthCredit});
        if (!sel.IsDisplayHappenOnly)
            return false;
        if (sel.IsDisplayRestOnly)
            return cellsAreZero(rows, r, {tcClosingDebit, tcClosingCredit})
                   && (!sel.IsDisplayNcs || cellsAreZero(rows, r, {tcOpeningDebit, tcOpeningCredit}));
        return cellsAreZero(rows, r,
                            {tcForwardDebit, tcForwardCredit, tcMonthDebit, tcMonthCredit, tcClosingDebit,
                             tcClosingCredit})
               && (!sel.IsDisplayNcs || cellsAreZero(rows, r, {tcOpeningDebit, tcOpeningCredit}))
               && (!sel.IsDisplaySumHappen || cellsAreZero(rows, r, {tcYearDebit, tcYearCredit}));
    };
    for (int r = 0; r < rows.front().size();) {
        if (removable(r))
            removeRow(rows, r);
        else
            ++r;
    }
}

} // namespace

std::vector<QStringList> QueryTrialBalance(TrialBalanceSelection& sel)
{
    std::vector<QStringList> rows(12);
    trialDefaultRange(sel);
    const auto info = Factory::NewBaseInfo();
    const int month = sel.PeriodMonthSelected;
    const int level = std::clamp(sel.AcctLevelsSelected, 1, std::max(1, info->AcctLevels()));
    const int levelLength = info->getAcctLevelLenTotal(level);
    const bool startsInJanuary = info->getPeriodMonthStart() == 1;
    const QString before = mAccount::GetMonthBeforeStart();
    const QString forward = QStringLiteral("Z") + QString::number(month <= 1 ? 13 : month - 1);

    QString sql = QStringLiteral("SELECT Facctid, Kmname, Jd, Sjkm, [%1] FROM qpyeyjlj WHERE Facctid <> '' AND "
                                 "((Facctid >= %2 AND Facctid <= %3) OR %4)")
                      .arg(forward, mdlDAO::QuoteSql(sel.AcctIDBeginSelected), mdlDAO::QuoteSql(sel.AcctIDEndSelected),
                           mAccount::CodePrefixFilter(QStringLiteral("Facctid"), sel.AcctIDEndSelected));
    if (!sel.IsDisplayFzhs)
        sql += QStringLiteral(" AND Nz(Kmbj, '') = ''");
    sql += QStringLiteral(" ORDER BY Facctid");

    const TrialMovements movements = trialMovementsByCode(month, sel.IsDisplaySumHappen);
    const std::map<QString, TrialMovement>& ofMonth = movements.ofMonth;
    const std::map<QString, TrialMovement>& toMonth = movements.toMonth;

    QStringList parents;
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext()) {
        const QString code = storedText(rs->field(0));
        if (accountPart(code).size() > levelLength)
            continue;
        const QString jd = storedText(rs->field(2));
        QStringList row(12);
        row[tcCode] = code;
        row[tcName] = storedText(rs->field(1));
        placeTrialBySide(row, jd, tcForwardDebit, centsCell(storedCents(rs->field(4))));
        if (sel.IsDisplayNcs)
            placeTrialBySide(row, jd, tcOpeningDebit, QString::number(trialYearOpening(code, jd, startsInJanuary, before)));
        const TrialMovement moved = trialMovementOf(ofMonth, code);
        if (moved.any) {
            row[tcMonthDebit] = QString::number(moved.debit);
            row[tcMonthCredit] = QString::number(moved.credit);
        }
        if (sel.IsDisplaySumHappen) {
            const TrialMovement year = trialMovementOf(toMonth, code);
            row[tcYearDebit] = QString::number(
                cellCents(mAccount::GetAmountMovement(QStringLiteral("借方"), code, before)) + year.debit);
            row[tcYearCredit] = QString::number(
                cellCents(mAccount::GetAmountMovement(QStringLiteral("贷方"), code, before)) + year.credit);
        }
        if (jd == kDebitDirection)
            row[tcClosingDebit] = QString::number(cellCents(row[tcForwardDebit]) + cellCents(row[tcMonthDebit])
                                                  - cellCents(row[tcMonthCredit]));
        else if (jd == kCreditDirection)
            row[tcClosingCredit] = QString::number(cellCents(row[tcForwardCredit]) - cellCents(row[tcMonthDebit])
                                                   + cellCents(row[tcMonthCredit]));
        for (int c = 0; c < 12; ++c)
            rows[c] << row[c];
        parents << storedText(rs->field(3)).toUpper();
    }
    if (rows.front().isEmpty())
        return rows;

    // The total counts each listed account once: a row whose parent is listed too is already in
    // its parent's figures.
    QSet<QString> listed;
    for (const QString& code : std::as_const(rows[tcCode]))
        listed.insert(code.toUpper());
    const int count = static_cast<int>(rows.front().size());
    rows[tcCode] << QStringLiteral("合计");
    rows[tcName] << QString();
    for (int c = tcOpeningDebit; c <= tcClosingCredit; ++c) {
        qint64 sum = 0;
        for (int r = 0; r < count; ++r)
            if (!listed.contains(parents.at(r)))
                sum += cellCents(rows[c][r]);
        rows[c] << QString::number(sum);
    }
    filterTrialRows(rows, sel);
    return rows;
}

} // namespace books
