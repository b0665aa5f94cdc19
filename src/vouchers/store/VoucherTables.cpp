// Table choice and the reading of stored amounts that every voucher routine shares.
#include "vouchers/store/VoucherTables.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/store/AuxCategories.h"
#include "platform/error/NumberedError.h"
#include "platform/vb/vbValExact.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <vector>

namespace VoucherTables {

QString EntryTable() { return mdlGlobal::gstrNextYearDate.isEmpty() ? kCurrentYear : kNextYear; }

QString TableOfYear(int vchYear) { return vchYear == 0 ? kCurrentYear : kNextYear; }

QStringList VoucherWords()
{
    QStringList words;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT lb FROM m4box")); !rs->eof(); rs->moveNext()) {
        const QString word = vb::CStr(vb::Nz(rs->field(0), QString()));
        if (!word.isEmpty() && !words.contains(word))
            words << word;
    }
    return words;
}

QHash<QString, int> WordRanks()
{
    QHash<QString, int> ranks;
    const QStringList words = VoucherWords();
    for (int i = 0; i < words.size(); ++i)
        ranks.insert(words[i], i);
    return ranks;
}

QString WordOrder(const QString& column)
{
    const QStringList words = VoucherWords();
    QString expression = QString::number(words.size());
    for (qsizetype i = words.size() - 1; i >= 0; --i)
        expression = QStringLiteral("IIf(%1 = %2, %3, %4)").arg(column, mdlDAO::QuoteSql(words[i]), QString::number(i), expression);
    return expression;
}

bool IsUnaudited(const QVariant& checker) { return checker.isNull() || vb::CStr(checker).trimmed().isEmpty(); }

vb::Cents ReadCents(const QVariant& stored)
{
    if (const auto exact = vb::Cents::tryParse(stored))
        return *exact;
    return vb::ValCents(stored);
}

vb::Scaled ReadQuantity(const QVariant& stored, int decimals)
{
    if (const auto exact = vb::Scaled::tryParse(stored, decimals))
        return *exact;
    return vb::ValExact(stored, decimals);
}

int QuantityDecimals()
{
    return std::clamp(vb::CInt(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT slxsws FROM qpls")), 0)), 0, 9);
}

QString VoucherFilter(int month, const QString& word, const QString& number)
{
    // the word and number go in last: an arg() after them would replace a "%n" inside them
    return QStringLiteral("Val(ue) = ") + QString::number(month) + QStringLiteral(" AND Fgroup = ") + mdlDAO::QuoteSql(word)
           + QStringLiteral(" AND Fnum = ") + mdlDAO::QuoteSql(number);
}

namespace {

QString textOf(const QVariant& value) { return vb::CStr(vb::Nz(value, QString())); }

[[noreturn]] void refuse(const QString& text)
{
    throw mdlGlobal::Refusal(kUnbalancedVoucher, text, QStringLiteral("VoucherTables"));
}

QString voucherName(const QString& word, const QString& number)
{
    return number.isEmpty() ? QStringLiteral("凭证") : word + QStringLiteral("字第") + number + QStringLiteral("号凭证");
}

// A voucher is found, audited and posted by its number as a whole number: a stored voucher without one
// (or with a text that is none) is filtered by no number, and reading it as one fails on the server.
std::optional<QString> numberRefusal(const QString& word, const QString& number)
{
    const QString trimmed = number.trimmed();
    bool digits = !trimmed.isEmpty();
    bool zero = true;
    for (const QChar c : trimmed) {
        digits = digits && c >= u'0' && c <= u'9';
        zero = zero && c == u'0';
    }
    if (trimmed.isEmpty() || (digits && zero))
        return word + QStringLiteral("字凭证的凭证号不能为空，不能保存！");
    if (!digits)
        return voucherName(word, number) + QStringLiteral("的凭证号必须为数字，不能保存！");
    return std::nullopt;
}

// A quantity with more places than the book keeps, rounded half away from zero; nothing for a text
// that already fits or is no number (it is read as its leading number, as always). The book's places
// are asked, once, only of a line that has a quantity: most vouchers have none.
std::optional<QString> roundedQuantity(const QVariant& stored, std::optional<int>& places)
{
    if (textOf(stored).trimmed().isEmpty())
        return std::nullopt;
    constexpr int kFinest = 9;
    const auto exact = vb::Scaled::tryParse(stored, kFinest);
    if (!exact)
        return std::nullopt;
    if (!places)
        places = QuantityDecimals();
    const vb::Scaled rounded = exact->rescaled(*places);
    if (rounded.rescaled(kFinest).units() == exact->units())
        return std::nullopt;
    return rounded.toText();
}

struct StoredTotals {
    QString word, number;
    vb::Cents debit, credit;
};

// What a stored voucher line names besides its figures, each still where the book keeps it: the
// account and item sub-account in the chart, the currency and the voucher word. The settlement method
// is no reference: its box takes free text, the book's list (xjsfs) only helps, and a line keeps the
// method as typed.
// The lines are read for their balance first; then each table is asked once for the distinct codes
// all lines name (a voucher of 200 lines often names two accounts), and the lines are gone through in
// order for the first reference missing; the item rows after it, one statement per category the lines
// name (most vouchers name none). An item's removal takes its sub-accounts with it: the refusal names
// the item then, not the sub-account.
class LineReferences {
public:
    static inline const QString kColumns =
        QStringLiteral(", l.Facctid, l.facctid1, l.fclsname1, l.fobjid1, l.fcyid, l.ffcyamtborrow, l.ffcyamtlend");

    // The row's columns of kColumns start at first.
    void read(const jet::Recordset& rs, int first, const StoredTotals& voucher, const QVariant& lineNumber)
    {
        enum { Account, SubAccount, Category, Item, Currency, ForeignDebit, ForeignCredit };
        const auto column = [&](int c) { return textOf(rs.field(first + c)); };
        Line line{voucher.word, voucher.number, textOf(lineNumber), column(Account), column(SubAccount), column(Category), column(Item),
                  column(Currency), false};
        line.foreignWithoutCurrency = line.currency.isEmpty()
                                      && (!ReadCents(rs.field(first + ForeignDebit)).isZero() || !ReadCents(rs.field(first + ForeignCredit)).isZero());
        lines_.push_back(std::move(line));
    }

    // After the read: the first reference found gone, as the message of the refusal.
    std::optional<QString> refusal() const
    {
        const Known known = present();
        const auto has = [&](Kind kind, const QString& code) { return known[kind].value(code); };
        QMap<QString, std::vector<ItemUse>> items; // by category
        for (const Line& l : lines_) {
            const auto lineName = [&] { return voucherName(l.word, l.number) + QStringLiteral("第") + l.position + QStringLiteral("行的"); };
            if (!l.account.isEmpty() && !has(Account, l.account))
                return message(lineName() + QStringLiteral("科目‘") + l.account + u'’');
            if (!l.word.isEmpty() && !has(Word, l.word))
                return message(voucherName(l.word, l.number) + QStringLiteral("的凭证字‘") + l.word + u'’');
            // a currency removed before the writer looked its code up leaves the foreign amount without one
            if (l.currency.isEmpty() ? l.foreignWithoutCurrency : !has(Currency, l.currency))
                return message(lineName() + (l.currency.isEmpty() ? QStringLiteral("币种") : QStringLiteral("币种‘") + l.currency + u'’'));
            const QString subAccountGone = !l.subAccount.isEmpty() && l.subAccount != l.account && !has(Account, l.subAccount)
                                               ? lineName() + QStringLiteral("科目‘") + l.subAccount + u'’'
                                               : QString();
            if (AuxCategories::IsCategory(l.category) && !l.item.isEmpty())
                items[l.category].push_back({l.item, lineName(), subAccountGone});
            else if (!subAccountGone.isEmpty())
                return message(subAccountGone);
        }
        for (auto it = items.cbegin(); it != items.cend(); ++it)
            if (const auto gone = itemGone(it.key(), it.value()))
                return message(*gone);
        return std::nullopt;
    }

private:
    struct Line {
        QString word, number, position;
        QString account, subAccount, category, item, currency;
        bool foreignWithoutCurrency;
    };
    struct ItemUse {
        QString code, line, subAccountGone;
    };

    // The tables a line's codes are looked up in, by kind of code.
    enum Kind { Account, Currency, Word, kKinds };
    static constexpr std::pair<const char*, const char*> kTables[kKinds] = {{"qpyeyjlj", "Facctid"}, {"bibie", "bbdm"}, {"m4box", "lb"}};
    // Of each kind, every code the lines name and whether its table still has it.
    using Known = std::array<QHash<QString, bool>, kKinds>;

    // One statement asks every table for the distinct codes of its kind; the engine compares codes
    // without case.
    Known present() const
    {
        Known known;
        std::array<QStringList, kKinds> asked;
        const auto ask = [&](Kind kind, const QString& code) {
            if (!code.isEmpty() && !known[kind].contains(code)) {
                known[kind].insert(code, false);
                asked[kind] << mdlDAO::QuoteSql(code);
            }
        };
        for (const Line& l : lines_) {
            ask(Account, l.account);
            ask(Account, l.subAccount);
            ask(Currency, l.currency);
            ask(Word, l.word);
        }
        QStringList selects;
        for (int kind = 0; kind < kKinds; ++kind)
            if (!asked[kind].isEmpty())
                selects << QStringLiteral("SELECT %1 AS [kind], %2 AS [code] FROM %3 WHERE %2 IN (%4)")
                               .arg(QString::number(kind), QString::fromLatin1(kTables[kind].second), QString::fromLatin1(kTables[kind].first),
                                    asked[kind].join(u','));
        if (selects.isEmpty())
            return known;
        std::array<QSet<QString>, kKinds> found; // folded
        auto rs = mdlDAO::OpenRecordset(selects.join(QStringLiteral(" UNION ALL ")), jet::dbOpenForwardOnly);
        for (; !rs->eof(); rs->moveNext())
            if (const int kind = vb::CInt(rs->field(0)); kind >= 0 && kind < kKinds)
                found[size_t(kind)].insert(textOf(rs->field(1)).toLower());
        rs->close();
        for (int kind = 0; kind < kKinds; ++kind)
            for (auto it = known[kind].begin(); it != known[kind].end(); ++it)
                it.value() = found[kind].contains(it.key().toLower());
        return known;
    }

    static QString message(const QString& what) { return what + QStringLiteral("已被其他用户删除，不能保存！"); }

    static std::optional<QString> itemGone(const QString& category, const std::vector<ItemUse>& uses)
    {
        const auto source = AuxCategories::ItemSourceByIcon(category);
        if (!source)
            return uses.front().line + QStringLiteral("辅助核算类别‘") + category + u'’';
        // many lines of a posting may name one item: each code is asked once
        QSet<QString> asked;
        QStringList codes;
        for (const ItemUse& use : uses)
            if (const QString folded = use.code.toLower(); !asked.contains(folded)) {
                asked.insert(folded);
                codes << mdlDAO::QuoteSql(use.code);
            }
        QSet<QString> present; // the engine compares codes without case
        auto rs = mdlDAO::OpenRecordset(
            QStringLiteral("SELECT %1 FROM %2 WHERE %1 IN (%3)").arg(source->codeColumn, source->table, codes.join(u',')),
            jet::dbOpenForwardOnly);
        for (; !rs->eof(); rs->moveNext())
            present.insert(textOf(rs->field(0)).toLower());
        rs->close();
        for (const ItemUse& use : uses) {
            if (!present.contains(use.code.toLower()))
                return use.line + category + QStringLiteral("‘") + use.code + u'’';
            if (!use.subAccountGone.isEmpty())
                return use.subAccountGone;
        }
        return std::nullopt;
    }

    std::vector<Line> lines_;
};

} // namespace

bool FitsAmountCells(const vb::Cents& amount, int cells)
{
    qint64 limit = 1;
    for (int i = 0; i < cells; ++i)
        limit *= 10;
    return amount.cents() > -limit && amount.cents() < limit;
}

namespace {

// What one read of the stored lines finds, in line order.
struct StoredLines {
    QMap<QString, StoredTotals> vouchers;
    LineReferences references;
    std::vector<std::pair<QString, QString>> roundings; // SET and WHERE of each quantity rounded, run once the read is done
    std::optional<QString> refusal;                     // the first line refused, as its message
};

// A line number written as digits alone (as every writer writes it), as a number; nothing for any
// other text, whose place only the engine's Val knows.
std::optional<qint64> plainLineNumber(const QVariant& stored)
{
    if (stored.typeId() == QMetaType::Int || stored.typeId() == QMetaType::LongLong)
        return stored.toLongLong();
    if (stored.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = *static_cast<const QString*>(stored.constData());
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    qint64 n = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

// Reads the lines the statement selects into `lines`. With `inLineOrder` the statement reads them in
// line order; without, false as soon as a line comes before one of a larger line number (`lines` is
// then spent), so that what was found is what a read in line order finds.
bool readStoredLines(const QString& select, bool inLineOrder, bool checkReferences, std::optional<int>& places, StoredLines& lines)
{
    auto rs = mdlDAO::OpenRecordset(select, jet::dbOpenForwardOnly);
    enum Column { LineId, Ue, Fgroup, Fnum, Fmodule, Fcash, Fdebit, Fcredit, Sdebit, Scredit, References }; // as selected
    // A voucher's lines come one after another: its key is made again only where the row's voucher
    // columns differ from the row before.
    QVariant lastUe, lastWord, lastNumber, lastModule;
    StoredTotals* totals = nullptr;
    qint64 lastLine = std::numeric_limits<qint64>::min();
    for (; !rs->eof(); rs->moveNext()) {
        const QVariant position = rs->field(Fcash);
        if (!inLineOrder) {
            const auto number = plainLineNumber(position);
            if (!number || *number < lastLine)
                return false;
            lastLine = *number;
        }
        const QVariant ue = rs->field(Ue), storedWord = rs->field(Fgroup), storedNumber = rs->field(Fnum), module = rs->field(Fmodule);
        if (!totals || ue != lastUe || storedWord != lastWord || storedNumber != lastNumber || module != lastModule) {
            const QString key = QStringLiteral("%1\t%2\t%3\t%4")
                                    .arg(QString::number(qint64(vb::Val(ue))), textOf(storedWord), textOf(storedNumber), textOf(module));
            totals = &lines.vouchers[key];
            totals->word = textOf(storedWord);
            totals->number = textOf(storedNumber);
            // a draft takes its number when it becomes a voucher
            if (checkReferences && !lines.refusal)
                lines.refusal = numberRefusal(totals->word, totals->number);
            lastUe = ue;
            lastWord = storedWord;
            lastNumber = storedNumber;
            lastModule = module;
        }
        if (lines.refusal)
            continue; // read on only to see the order: nothing after the first refusal counts
        const auto line = [&] { return voucherName(totals->word, totals->number) + QStringLiteral("第") + textOf(position); };
        const vb::Cents debit = ReadCents(rs->field(Fdebit));
        const vb::Cents credit = ReadCents(rs->field(Fcredit));
        if (!debit.isZero() && !credit.isZero()) {
            lines.refusal = line() + QStringLiteral("行同时有借方金额和贷方金额，凭证借贷不平衡，不能保存！");
            continue;
        }
        for (const vb::Cents& amount : {debit, credit})
            if (!lines.refusal && !FitsAmountCells(amount))
                lines.refusal = line() + QStringLiteral("行的金额") + amount.toGrouped() + QStringLiteral("超出凭证金额栏的位数，不能保存！");
        if (lines.refusal)
            continue;
        totals->debit += debit;
        totals->credit += credit;
        if (checkReferences)
            lines.references.read(*rs, References, *totals, position);
        for (const auto& [column, columnName] : {std::pair{Sdebit, "Sdebit"}, std::pair{Scredit, "Scredit"}})
            if (const auto rounded = roundedQuantity(rs->field(column), places))
                lines.roundings.emplace_back(QString::fromLatin1(columnName) + QStringLiteral(" = ") + mdlDAO::QuoteSql(*rounded),
                                             QString::number(qint64(vb::Val(rs->field(LineId)))));
    }
    rs->close();
    return true;
}

} // namespace

void CheckStoredVouchers(const QString& table, const QString& filter)
{
    std::optional<int> places; // the book's quantity places, once a line asks for them
    const QString name = mdlDAO::QuoteIdentifier(table);
    // A draft (a module's proposal) has what it names checked when it becomes a voucher. A voucher's
    // references are asked in the same pass: another operator may have removed one after the window
    // checked it.
    const bool checkReferences = table.compare(kDrafts, Qt::CaseInsensitive) != 0;
    const QString select = QStringLiteral("SELECT rowid AS lineId, ue, Fgroup, Fnum, Fmodule, Fcash, Fdebit, Fcredit, "
                                          "Sdebit, Scredit%1 FROM %2 AS l WHERE %3 ORDER BY ")
                               .arg(checkReferences ? LineReferences::kColumns : QString(), name, filter);
    // The lines are read in line order, where the first line refused is the one named. A voucher's
    // lines are stored in that order, and the engine's sort of them cost more than the read: they are
    // taken in the order of the voucher index (a voucher's rows in table order), and sorted by the
    // engine only when they do not come in line order.
    StoredLines lines;
    if (!readStoredLines(select + QStringLiteral("ue, Fgroup, Fnum, rowid"), false, checkReferences, places, lines)) {
        lines = StoredLines{};
        readStoredLines(select + QStringLiteral("Val(Fcash)"), true, checkReferences, places, lines);
    }
    if (lines.refusal)
        refuse(*lines.refusal);
    for (const auto& [set, lineId] : lines.roundings)
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = %3").arg(name, set, lineId));
    for (const StoredTotals& totals : lines.vouchers)
        if (totals.debit != totals.credit)
            refuse(voucherName(totals.word, totals.number) + QStringLiteral("借贷不平衡（借方合计%1，贷方合计%2），不能保存！")
                                                              .arg(totals.debit.toGrouped(), totals.credit.toGrouped()));
    if (const auto refusal = lines.references.refusal())
        refuse(*refusal);
}

void InsertLine(const QVariantMap& columns, const QString& table) { mdlDAO::InsertRow(table, columns); }

} // namespace VoucherTables
