#include "books/store/DetailLedgerData.h"

#include "books/store/BookCells.h"
#include "books/store/OpeningCaption.h"
#include "core/UIBasic.h"
#include "core/mdlDAO.h"
#include "ledger/store/mAccount.h"
#include "platform/jet/MemoryRelease.h"
#include "platform/jet/SqliteValues.h"
#include "platform/vb/vb.h"
#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/store/VoucherTables.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <map>
#include <optional>

namespace books {

namespace {


// The year-to-date amount the book held before its start month, in cents.
qint64 detailAmountBeforeStart(const QString& side, const QString& code)
{
    return static_cast<qint64>(vb::Val(mAccount::GetAmountMovement(side, code, mAccount::GetMonthBeforeStart())));
}

// The balance after a line on an account of the direction; none for a direction that is neither.
std::optional<qint64> detailRunOn(const QString& direction, qint64 balance, qint64 debit, qint64 credit)
{
    if (direction == kDebitDirection)
        return balance + debit - credit;
    if (direction == kCreditDirection)
        return balance - debit + credit;
    return std::nullopt;
}

// Month and day numbers as cell texts, made once and shared: a large account has a row per line.
QString smallNumberText(int n)
{
    static const std::array<QString, 32> texts = [] {
        std::array<QString, 32> t;
        for (int i = 0; i < 32; ++i)
            t[i] = QString::number(i);
        return t;
    }();
    return n >= 0 && n < 32 ? texts[n] : QString::number(n);
}

// Texts that repeat down a large account (voucher words, summaries, numbers of a voucher's lines)
// share one copy while the account is read. The copy is the table's own: a text still shared with
// the read rows would keep their memory from going back to the system once they are freed.
// A voucher's lines stand together, so a text is most often the one of the line before: given as
// the engine's bytes, that one is not even made again.
class SharedTexts {
public:
    QString operator()(const QString& text)
    {
        lastBytes_.reset();
        return share(text);
    }
    QString operator()(QByteArrayView utf8)
    {
        if (lastBytes_ && *lastBytes_ == utf8)
            return last_;
        lastBytes_ = QByteArray(utf8.data(), utf8.size());
        return share(QString::fromUtf8(utf8));
    }

private:
    QString share(const QString& text)
    {
        if (text.isEmpty())
            return last_ = text;
        if (text != last_) {
            const auto found = seen_.constFind(text);
            last_ = found != seen_.cend() ? *found : *seen_.insert(QString(text.constData(), text.size()));
        }
        return last_;
    }

    QSet<QString> seen_;
    QString last_;
    std::optional<QByteArray> lastBytes_;
};

void appendDetailRow(std::vector<QStringList>& rows, const QStringList& values)
{
    for (int c = 0; c < static_cast<int>(rows.size()); ++c)
        rows[c] << values.value(c);
}

} // namespace

void DetailLedgerData::ReadBookHeader()
{
    UIBasic::GetBookHeader(bookName_, stdMoneyCode_, yearText_);
    const QString before = QString::number(UIBasic::GetPrevMonth(sel_.StartKjqj));
    openingColumns_[0] = QStringLiteral("z") + before;
    openingColumns_[1] = QStringLiteral("Fdebit") + before;
    openingColumns_[2] = QStringLiteral("Fcredit") + before;
}

QString DetailLedgerData::accountRangeSql(const QString& column) const
{
    return QStringLiteral("((%1 >= %2 AND %1 <= %3) OR %4)")
        .arg(column, mdlDAO::QuoteSql(sel_.StartFacctid), mdlDAO::QuoteSql(sel_.EndFacctid),
             mAccount::CodePrefixFilter(column, sel_.EndFacctid));
}

QString DetailLedgerData::LineFilter(const QString& code) const
{
    QString sql;
    if (sel_.Hsxm == kNoItems)
        sql = mAccount::CodePrefixFilter(QStringLiteral("Facctid1"), code);
    else if (sel_.Hsxm == kAllItems)
        sql = QStringLiteral("Facctid1 = ") + mdlDAO::QuoteSql(code);
    else
        sql = QStringLiteral("Facctid1 = %1 AND FclsName1 = %2 AND Fobjid1 >= %3 AND Fobjid1 <= %4")
                  .arg(mdlDAO::QuoteSql(code), mdlDAO::QuoteSql(sel_.Hsxm), mdlDAO::QuoteSql(sel_.StartHsxmCode),
                       mdlDAO::QuoteSql(sel_.EndHsxmCode));
    if (!allCurrencies())
        sql += QStringLiteral(" AND FcyId = ") + mdlDAO::QuoteSql(stdMoneyCode_);
    return sql;
}

QStringList DetailLedgerData::BuildAccountList()
{
    struct Candidate {
        QString code;
        bool hasOpening = false;
    };
    QString sql = QStringLiteral("SELECT Facctid, Kmbj, Sjkm, [%1], [%2], [%3] FROM qpyeyjlj WHERE %4")
                      .arg(openingColumns_[0], openingColumns_[1], openingColumns_[2],
                           accountRangeSql(QStringLiteral("Facctid")));
    if (!allCurrencies())
        sql += QStringLiteral(" AND Bbhs = 'no'");
    if (sel_.Hsxm == kNoItems)
        sql += QStringLiteral(" AND InStr(Facctid, '-') = 0");
    else if (sel_.Hsxm != kAllItems)
        sql += QStringLiteral(" AND InStr(Facctid, '-') > 0 AND Kmbj = ") + mdlDAO::QuoteSql(sel_.Hsxm);
    sql += QStringLiteral(" ORDER BY Facctid");

    std::vector<Candidate> candidates;
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext()) {
        const QString code = storedText(rs->field(0));
        if (code.isEmpty())
            continue;
        if (sel_.Hsxm != kAllItems && sel_.Hsxm != kNoItems) {
            const QString item = itemPart(code).toUpper();
            if (item < sel_.StartHsxmCode.toUpper() || item > sel_.EndHsxmCode.toUpper())
                continue;
        }
        bool opening = false;
        for (int f = 3; f <= 5; ++f)
            opening = opening || storedCents(rs->field(f)).value_or(0) != 0;
        candidates.push_back({code, opening});
    }

    // Parents of real accounts have no detail ledger; with every item, an account kept by items is
    // stood for by its item sub-accounts.
    QSet<QString> parents, keptByItems;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Facctid, Sjkm FROM qpyeyjlj")); !rs->eof();
         rs->moveNext()) {
        const QString code = storedText(rs->field(0)).toUpper();
        if (code.contains(u'-'))
            keptByItems.insert(accountPart(code));
        else if (const QString parent = storedText(rs->field(1)).toUpper(); !parent.isEmpty())
            parents.insert(parent);
    }
    QStringList used;
    const QString early = QStringLiteral("Val(xpzk.ue) <= ") + QString::number(sel_.EndKjqj);
    if (sel_.Hsxm == kNoItems) {
        // The range and the codes under its last account are read apart: joined by OR they made the
        // engine read every line of the book rather than search the code index.
        const QString column = QStringLiteral("Facctid1");
        const QString ranges[] = {QStringLiteral("%1 >= %2 AND %1 <= %3")
                                      .arg(column, mdlDAO::QuoteSql(sel_.StartFacctid), mdlDAO::QuoteSql(sel_.EndFacctid)),
                                  mAccount::CodePrefixFilter(column, sel_.EndFacctid)};
        for (const QString& range : ranges)
            for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT DISTINCT Facctid1 FROM xpzk WHERE %1 AND %2").arg(range, early));
                 !rs->eof(); rs->moveNext())
                used << storedText(rs->field(0)).toUpper();
    } else {
        // Only the chart's own codes are listed: each is looked up in the code index until one line of
        // it is early enough, rather than every line of the range read.
        for (auto rs = mdlDAO::OpenRecordset(
                 QStringLiteral("SELECT Facctid FROM qpyeyjlj WHERE %1 AND EXISTS (SELECT 1 FROM xpzk WHERE "
                                "xpzk.Facctid1 = qpyeyjlj.Facctid AND %2)")
                     .arg(accountRangeSql(QStringLiteral("Facctid")), early));
             !rs->eof(); rs->moveNext())
            used << storedText(rs->field(0)).toUpper();
    }
    used.sort();
    const auto isUsed = [&](const QString& key) {
        const auto it = std::lower_bound(used.cbegin(), used.cend(), key);
        if (it == used.cend())
            return false;
        return sel_.Hsxm == kNoItems ? it->startsWith(key) : *it == key;
    };

    QStringList out;
    for (const Candidate& c : candidates) {
        const QString key = c.code.toUpper();
        if (parents.contains(key))
            continue;
        if (sel_.Hsxm == kAllItems && !key.contains(u'-') && keptByItems.contains(key))
            continue;
        if (c.hasOpening || isUsed(key))
            out << c.code;
    }
    return out;
}

std::vector<QStringList> DetailLedgerData::ReadAccount(const QString& code, QString& fullName,
                                                       QString& direction) const
{
    std::vector<QStringList> rows(9);
    // Opening row from the chart.
    QStringList opening(9);
    opening[dcSummary] = UIAccount::GetOpeningCaption(sel_.StartKjqj);
    direction.clear();
    fullName.clear();
    auto chart = mdlDAO::OpenRecordset(QStringLiteral("SELECT Jd, [%1], [%2], [%3] FROM qpyeyjlj WHERE Facctid = %4")
                                           .arg(openingColumns_[0], openingColumns_[1], openingColumns_[2],
                                                mdlDAO::QuoteSql(code)));
    if (!chart->eof()) {
        direction = storedText(chart->field(0));
        const auto balance = storedCents(chart->field(1));
        opening[dcDebit] = centsCell(storedCents(chart->field(2)));
        opening[dcCredit] = centsCell(storedCents(chart->field(3)));
        opening[dcBalance] = centsCell(balance);
        if (balance.value_or(0) != 0)
            opening[dcDirection] = direction;
    }
    ACCT_Pub::GetAccountFullName(code, fullName);
    appendDetailRow(rows, opening);

    const QString filter = LineFilter(code);
    const QString words = VoucherTables::WordOrder(QStringLiteral("fgroup"));
    const QString order = sel_.strOrderby == QStringLiteral("Data-Pz")
                              ? QStringLiteral("Fdate, Val(fnum), %1, fgroup, Val(Fcash)").arg(words)
                              : QStringLiteral("Val(fnum), %1, fgroup, Fdate, Val(Fcash)").arg(words);
    // Month sums for the year-to-date rows: the months before the range from the store, the months of
    // the range from the lines as they are read (a second scan of a large account doubled the time).
    std::map<int, std::pair<qint64, qint64>> monthSums;
    if (sel_.StartKjqj > 1) {
        for (auto rs = mdlDAO::OpenRecordset(
                 QStringLiteral("SELECT Val(ue), Sum(Val(IIf(IsNull(fdebit),0,fdebit)))*100, "
                                "Sum(Val(IIf(IsNull(fcredit),0,fcredit)))*100 FROM xpzk WHERE %1 AND Val(ue) < %2 "
                                "GROUP BY Val(ue)")
                     .arg(filter, QString::number(sel_.StartKjqj)));
             !rs->eof(); rs->moveNext())
            monthSums[static_cast<int>(vb::Val(rs->field(0)))] = {
                vb::Cents::fromDouble(vb::Val(rs->field(1)) / 100).cents(), vb::Cents::fromDouble(vb::Val(rs->field(2)) / 100).cents()};
    }
    const qint64 debitBefore = detailAmountBeforeStart(kDebitDirection, code);
    const qint64 creditBefore = detailAmountBeforeStart(kCreditDirection, code);
    const auto yearToDate = [&](int month) {
        std::pair<qint64, qint64> sum{debitBefore, creditBefore};
        for (auto it = monthSums.cbegin(); it != monthSums.cend() && it->first <= month; ++it) {
            sum.first += it->second.first;
            sum.second += it->second.second;
        }
        return sum;
    };

    // The lines are read once, front to back, each made into its row as it comes: none is held.
    auto lines = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT Val(ue), Fdate, fgroup, fnum, fexp, fdebit, fcredit FROM xpzk WHERE %1 "
                       "AND Val(ue) BETWEEN %2 AND %3 ORDER BY Val(ue), %4")
            .arg(filter, QString::number(sel_.StartKjqj), QString::number(sel_.EndKjqj), order),
        jet::dbOpenForwardOnly);
    // The running balance stays in cents; none when the account's direction is neither side.
    std::optional<qint64> balance = cellCents(opening[dcBalance]);
    QString balanceText = opening[dcBalance];
    int month = -1;
    qint64 monthDebit = 0, monthCredit = 0;
    const auto appendTotal = [&](const QString& caption, qint64 debit, qint64 credit) {
        appendDetailRow(rows, {QString(), QString(), QString(), QString(), caption, QString::number(debit),
                               QString::number(credit), direction, balanceText});
    };
    const auto closeMonth = [&] {
        if (month < 0)
            return;
        monthSums[month].first += monthDebit;
        monthSums[month].second += monthCredit;
        appendTotal(QStringLiteral("本期合计"), monthDebit, monthCredit);
        const auto [debit, credit] = yearToDate(month);
        appendTotal(QStringLiteral("本年累计"), debit, credit);
    };
    // A text is read from the engine's bytes where the recordset has them.
    const auto bytes = [&](int column) { return lines->fieldBytes(column); };
    const auto shared = [&](SharedTexts& texts, int column) {
        const auto utf8 = bytes(column);
        return utf8 ? texts(*utf8) : texts(storedText(lines->field(column)));
    };
    const auto amount = [&](int column) {
        const auto utf8 = bytes(column);
        return utf8 ? storedCents(*utf8) : storedCents(lines->field(column));
    };
    SharedTexts wordTexts, numberTexts, summaryTexts;
    int lineCount = 0;
    for (; !lines->eof(); lines->moveNext()) {
        // The engine has read and sorted every line before the first comes out: the pages it cached
        // for a large account go back now, and the rows' texts fill that memory instead of growing the
        // heap past it.
        if (++lineCount == jet::kLargeRead)
            if (const jet::DatabasePtr book = mdlDAO::AcctBook())
                jet::releaseCache(*book);
        const int m = static_cast<int>(vb::Val(lines->field(0)));
        if (m != month) {
            closeMonth();
            month = m;
            monthDebit = monthCredit = 0;
        }
        // the stored text of the date, read by its digits; any other the engine's reading of it
        const auto dateText = bytes(1);
        QDate date = dateText ? jet::parseIsoDate(*dateText) : QDate();
        if (!date.isValid()) {
            const QDateTime stamp = lines->field(1).toDateTime();
            date = stamp.isValid() ? stamp.date() : QDate();
        }
        const auto debit = amount(5);
        const auto credit = amount(6);
        monthDebit += debit.value_or(0);
        monthCredit += credit.value_or(0);
        balance = detailRunOn(direction, balance.value_or(0), debit.value_or(0), credit.value_or(0));
        balanceText = centsCell(balance);
        rows[dcMonth] << (date.isValid() ? smallNumberText(date.month()) : QString());
        rows[dcDay] << (date.isValid() ? smallNumberText(date.day()) : QString());
        rows[dcWord] << shared(wordTexts, 2);
        rows[dcNumber] << shared(numberTexts, 3);
        rows[dcSummary] << shared(summaryTexts, 4);
        rows[dcDebit] << centsCell(debit);
        rows[dcCredit] << centsCell(credit);
        rows[dcDirection] << direction;
        rows[dcBalance] << balanceText;
    }
    closeMonth();
    // The columns grew as the lines came; a large account keeps only what its rows take.
    for (QStringList& column : rows)
        column.squeeze();
    return rows;
}

} // namespace books
