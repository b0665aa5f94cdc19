/*
 * Reads and writes the inventory module's documents (headers in jxcgczb, lines in jxcgcfb) and the
 * small records around them: counters, phrases, payment and change types, account settings.
 * Editing rests on digests: a window takes one when it loads a record and hands it back on saving
 * or deleting, and the write goes through only if the stored rows still give the same digest.
 * Those writes return 0 when committed and another code when refused, with nothing changed.
 * Deleting a document also takes its voucher along and renumbers the ids of its type, which ties
 * it to the counters in kvjxc. Besides documents, jxcgczb holds settings rows, told apart by djlx,
 * so statements on it have to name the type.
 */
#include "inventory/store/Kv_Jxc.h"

#include "core/CheckedWrite.h"
#include "core/LoadedRecord.h"
#include "core/Transaction.h"
#include "core/mdlGlobal.h"
#include "core/mdlDAO.h"
#include "vouchers/store/basYsyf.h"
#include "inventory/store/JxcShownRecord.h"
#include "inventory/store/JxcSql.h"
#include "ledger/store/mAccount.h"
#include "vouchers/store/VoucherTables.h"
#include "ledger/store/CVoucherGroup.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace Kv_Jxc {

namespace {

using JxcSql::q;

// A code that is not in the chart reads as empty text, which the caller cannot tell from an empty
// column.
QString chartValue(const QString& code, const QString& column)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT %1 FROM [qpyeyjlj] WHERE [Facctid]=%2")
                                        .arg(mdlDAO::QuoteIdentifier(column), q(code)));
    return rs->eof() ? QString() : JxcSql::text(rs, column);
}

bool exists(const QString& table, const QString& filter) { return mdlDAO::RecordExists(table, filter); }

// The document types whose bb field names a payment type. Renaming a type and checking whether it
// is in use both go by this list, so the two agree on which documents count.
const QString kPaymentDocs = QStringLiteral("[djlx] IN ('J06','J16','J17')");
const QString kChangeDocs = QStringLiteral("[djlx] IN ('J25','J26')");

// Counters and ids may be stored as text; they are read as numbers and rounded to the nearest
// whole one.
qint64 wholeNumber(const QVariant& value) { return qint64(std::llround(vb::Val(value))); }

QString counterFilter(const QString& key) { return QStringLiteral("[f1]=") + q(key); }

// Where a missing counter starts: the highest value the documents already carry.
qint64 highestStored(const QString& key)
{
    // The smallid and business flow counters run across all document types, while any other key is
    // itself a document type and counts that type's ids. If the highest id stored is 41, the
    // counter starts at 41 and the next number given is 42.
    QString sql;
    if (key == QStringLiteral("smallid"))
        sql = QStringLiteral("SELECT Max([smallid]) FROM [jxcgczb]");
    else if (key == QStringLiteral("进销存业务流"))
        sql = QStringLiteral("SELECT Max(Val([LSZD3])) FROM [jxcgczb]");
    else
        sql = QStringLiteral("SELECT Max(Val([id])) FROM [jxcgczb] WHERE [djlx]=") + q(key);
    // Never below 0, so that a type without documents starts its numbering at 1.
    return std::max<qint64>(0, wholeNumber(mdlDAO::GetScalar(sql)));
}

// Reading has a side effect: a key without a row gets one, started from the stored documents. Even
// GetNextCounter may therefore write.
qint64 currentCounter(const QString& key)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [f2] FROM [kvjxc] WHERE ") + counterFilter(key));
    if (!rs->eof())
        return wholeNumber(rs->field(0));
    const qint64 start = highestStored(key);
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [kvjxc] ([f1], [f2], [f4]) VALUES (%1, %2, 0)")
                           .arg(q(key), q(QString::number(start))));
    return start;
}

// An UPDATE alone: for a key without a row it would change nothing and raise nothing. Callers run
// currentCounter first, which adds the row.
void storeCounter(const QString& key, qint64 value)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [kvjxc] SET [f2]=%1 WHERE %2").arg(q(QString::number(value)), counterFilter(key)));
}

// A user-defined class keeps its items in a table of its own name; a name that cannot be a table (it
// holds a bracket or the like) or has none names nothing.
std::optional<RoleTable> ownClassTable(const QString& name)
{
    try {
        // Called for its exception alone, the quoted text is not used: a name it refuses throws,
        // and the catch below turns that into no table.
        mdlDAO::QuoteIdentifier(name);
        if (mdlDAO::TableExists(name.trimmed()))
            return RoleTable{name.trimmed(), QStringLiteral("dm"), QStringLiteral("mc")};
    } catch (const jet::JetError&) {
        // Not a valid name: no table can carry it.
    }
    return std::nullopt;
}

} // namespace

// Shows the next number without taking it: two calls in a row give the same number until
// IncrementCounter or SetCounter runs.
QString GetNextCounter(const QString& key) { return QString::number(currentCounter(key) + 1); }

// The counter's row is there once currentCounter has read it (it adds a missing one), so the
// increment reads it once and writes it.
void IncrementCounter(const QString& key) { storeCounter(key, currentCounter(key) + 1); }

void SetCounter(const QString& key, qint64 value)
{
    // The value is not needed; the call makes sure that the row exists for the UPDATE.
    currentCounter(key);
    storeCounter(key, value);
}

std::optional<RoleTable> TableOfRole(const QString& role)
{
    static const QHash<QString, RoleTable> fixed{
        {QStringLiteral("供应商"), {QStringLiteral("gys"), QStringLiteral("dm"), QStringLiteral("mc")}},
        {QStringLiteral("客户"), {QStringLiteral("kehu"), QStringLiteral("dm"), QStringLiteral("mc")}},
        {QStringLiteral("货物"), {QStringLiteral("cunhuodaima"), QStringLiteral("chdm"), QStringLiteral("chmc")}},
        {QStringLiteral("职员"), {QStringLiteral("zhiyuan"), QStringLiteral("职员代码"), QStringLiteral("职员姓名")}},
        {QStringLiteral("部门"), {QStringLiteral("bumen"), QStringLiteral("bmdm"), QStringLiteral("bmmc")}},
        {QStringLiteral("仓库"), {QStringLiteral("cangkudingyi"), QStringLiteral("ckdm"), QStringLiteral("ckmc")}},
    };
    // The fixed roles are tried first, so a table that happens to be called "客户" cannot take the
    // place of kehu.
    if (const auto it = fixed.constFind(role); it != fixed.constEnd())
        return *it;
    return ownClassTable(role);
}

// The icon number decides, not the name: a class with icon 2 reads its items from the customer
// table whatever it is called. A number without a case of its own means a user-defined class with
// its own table; a class not in leibie has no table.
std::optional<RoleTable> TableOfClass(const QString& klass)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [icon] FROM [leibie] WHERE [lb]=") + q(klass));
    if (rs->eof())
        return std::nullopt;
    switch (int(vb::Val(rs->field(0)))) {
    case 1: return TableOfRole(QStringLiteral("职员"));
    case 2: return TableOfRole(QStringLiteral("客户"));
    case 3: return TableOfRole(QStringLiteral("部门"));
    case 6: return TableOfRole(QStringLiteral("供应商"));
    default: return ownClassTable(klass);
    }
}

bool CodeExists(const QString& role, const QString& code)
{
    // A role without a table has no codes, so the answer is false and no error.
    const auto source = TableOfRole(role);
    return source && mdlDAO::ValueExists(source->table, source->codeColumn, code);
}

// One query for the whole document in place of a CodeExists for each line. A line without a goods
// code matches no goods either and comes back as an empty string in the set.
QSet<QString> UnknownGoodsOfLines(const QString& djlx, const QString& dh)
{
    QSet<QString> unknown;
    const auto goods = TableOfRole(QStringLiteral("货物"));
    if (!goods)
        return unknown;
    // the comparison is the one CodeExists makes, a code's letter case aside
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT DISTINCT l.[hwdm] FROM [jxcgcfb] AS l WHERE l.[djlx]=%1 AND l.[dh]=%2 "
                                                   "AND NOT EXISTS (SELECT 1 FROM %3 AS g WHERE g.%4=l.[hwdm])")
                                        .arg(q(djlx), q(dh), mdlDAO::QuoteIdentifier(goods->table), mdlDAO::QuoteIdentifier(goods->codeColumn)));
    for (; !rs->eof(); rs->moveNext())
        unknown.insert(vb::CStr(vb::Nz(rs->field(0), QString())));
    return unknown;
}

bool IsDocumentNumberFree(const QString& djlx, const QString& dh)
{
    return !exists(QStringLiteral("jxcgczb"), QStringLiteral("[djlx]=%1 AND [dh]=%2").arg(q(djlx), q(dh)));
}

namespace {

// Opens no transaction of its own: header and lines have to go together, so callers hold one
// around it.
void deleteDocumentRows(const QString& djlx, const QString& dh)
{
    const QString filter = QStringLiteral(" WHERE [djlx]=%1 AND [dh]=%2").arg(q(djlx), q(dh));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgcfb]") + filter);
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb]") + filter);
}

} // namespace

namespace documentdigest {

// A document's digest reads its header row, then its lines in line order, every column of each: any
// writer's change to either shows. The header is read once, not joined to each of up to 199 lines.
// Under listedNumber each row carries the number of the header it belongs to.
const QString kHeaders = QStringLiteral("SELECT h.[dh] AS [listedNumber], h.* FROM [jxcgczb] AS h WHERE %1 ORDER BY h.[dh], h.rowid");
// The condition is written on the header's alias h, so the same text serves for the headers and
// for both line queries.
const QString kLines = QStringLiteral("SELECT h.[dh] AS [listedNumber], l.* FROM [jxcgczb] AS h INNER JOIN [jxcgcfb] AS l ON "
                                      "l.[djlx]=h.[djlx] AND l.[dh]=h.[dh] WHERE %1 ORDER BY h.[dh], l.[sxh], l.rowid");
// The same lines as the lines' index hands them over, with the line order's keys in front: the
// engine's sort of two hundred rows of thirty columns cost more than reading them, and a document's
// lines are stored in line order.
const QString kLinesAsStored = QStringLiteral("SELECT h.[dh] AS [listedNumber], l.[sxh] AS [lineOrder], l.rowid AS [lineRow], l.* "
                                              "FROM [jxcgczb] AS h INNER JOIN [jxcgcfb] AS l ON l.[djlx]=h.[djlx] AND l.[dh]=h.[dh] WHERE %1");

using Digests = std::map<QString, loadedrecord::RowDigest>;

// Each row's columns after listedNumber into the digest of its header's number.
void addRows(const QString& selectSql, Digests& digests)
{
    auto rs = mdlDAO::OpenRecordset(selectSql, jet::dbOpenForwardOnly);
    QString number;
    // Kept between rows to save a map lookup for each line. The pointer stays good while other
    // documents are added, because std::map does not move its entries.
    loadedrecord::RowDigest* digest = nullptr;
    for (; !rs->eof(); rs->moveNext()) {
        const QString rowNumber = JxcSql::text(rs, QStringLiteral("listedNumber"));
        if (!digest || rowNumber != number) {
            number = rowNumber;
            digest = &digests[number];
        }
        // Skips column 0, listedNumber, which was added for sorting the rows out and is not part
        // of the record.
        digest->addRow(*rs, 1);
    }
    rs->close();
}

// A line's place in line order: its whole-number sxh, then its row; nothing for an sxh of another
// kind, whose place only the engine's comparison knows.
std::optional<std::pair<qint64, qint64>> linePlace(const jet::Recordset& rs)
{
    // Columns 1 and 2 of kLinesAsStored, lineOrder and lineRow; changing that column list means
    // changing these numbers.
    const QVariant order = rs.field(1), row = rs.field(2);
    const auto whole = [](const QVariant& v) {
        const int type = v.typeId();
        return !v.isNull() && (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt);
    };
    if (!whole(order) || !whole(row))
        return std::nullopt;
    return std::pair{order.toLongLong(), row.toLongLong()};
}

// The lines as stored into the digests, as long as each document's come in line order; false as soon
// as one does not, the digests then spent.
bool addLinesAsStored(const QString& headerCondition, Digests& digests)
{
    auto rs = mdlDAO::OpenRecordset(kLinesAsStored.arg(headerCondition), jet::dbOpenForwardOnly);
    // Kept per document, so lines of different documents may come mixed. A1, B1, A2 passes,
    // because A2 is compared with A1; A2 followed by A1 fails.
    std::map<QString, std::pair<qint64, qint64>> last; // the place of each document's line before
    QString number;
    loadedrecord::RowDigest* digest = nullptr;
    std::pair<qint64, qint64>* before = nullptr;
    for (; !rs->eof(); rs->moveNext()) {
        const auto place = linePlace(*rs);
        if (!place)
            return false;
        const QString rowNumber = JxcSql::text(rs, QStringLiteral("listedNumber"));
        if (!digest || rowNumber != number) {
            number = rowNumber;
            digest = &digests[number];
            // The lowest possible pair lets a document's first line pass. For a document met
            // again, try_emplace leaves the stored place as it is.
            before = &last.try_emplace(number, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::min()).first->second;
        }
        if (*place < *before)
            return false;
        *before = *place;
        // Skips listedNumber, lineOrder and lineRow. What remains is the same l.* that addRows
        // takes from kLines after its one extra column, so both ways give the same digest.
        digest->addRow(*rs, 3);
    }
    rs->close();
    return true;
}

// The digest of every document whose header the condition selects, by number as stored.
QHash<QString, QByteArray> digestsOf(const QString& headerCondition)
{
    // Headers go in first, then lines, in both ways of reading: a digest depends on the order of
    // its rows, and one taken by the fast way must match one taken by the sorted way.
    Digests digests;
    addRows(kHeaders.arg(headerCondition), digests);
    // Without a header the lines are not read at all, since the join could give none.
    if (!digests.empty() && !addLinesAsStored(headerCondition, digests)) {
        // The digests have already taken in some lines and cannot give them back, so they are
        // thrown away and the headers are read again too.
        digests.clear();
        addRows(kHeaders.arg(headerCondition), digests);
        addRows(kLines.arg(headerCondition), digests);
    }
    QHash<QString, QByteArray> results;
    for (auto& [number, digest] : digests)
        results.insert(number, digest.result());
    return results;
}

// The one document the condition selects; a document not there digests as no rows.
QByteArray digestOf(const QString& headerCondition)
{
    // Meant for a condition that narrows to one id or number; with several numbers selected, which
    // one comes first in the hash is not defined.
    const QHash<QString, QByteArray> digests = digestsOf(headerCondition);
    return digests.isEmpty() ? loadedrecord::RowDigest().result() : digests.cbegin().value();
}

} // namespace documentdigest

QByteArray DocumentDigestById(const QString& djlx, const QString& id)
{
    // The id passes through a number, so it can stand in the statement without quotes.
    return documentdigest::digestOf(QStringLiteral("h.[djlx]=%1 AND h.[id]=%2").arg(q(djlx), QString::number(wholeNumber(id))));
}

QByteArray DocumentDigestByNumber(const QString& djlx, const QString& dh)
{
    return documentdigest::digestOf(QStringLiteral("h.[djlx]=%1 AND h.[dh]=%2").arg(q(djlx), q(dh)));
}

// The condition is SQL text on the columns of jxcgczb and goes in unquoted. It is evaluated in a
// subquery that spans all types; the type given here is asked of the outer header.
QHash<QString, QByteArray> DocumentDigestsByNumber(const QString& djlx, const QString& documentCondition)
{
    return documentdigest::digestsOf(
        QStringLiteral("h.[djlx]=%1 AND h.[dh] IN (SELECT [dh] FROM [jxcgczb] WHERE %2)").arg(q(djlx), documentCondition));
}

// Looks up the number first because lines are tied to a header by type and number, not by id. An
// id not found does nothing. Voucher and follow-on documents are not looked at here and the ids
// are not closed up, as DeleteDocument does.
void DeleteDocumentById(const QString& djlx, qint64 id)
{
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT [dh] FROM [jxcgczb] WHERE [djlx]=%1 AND [id]=%2").arg(q(djlx), QString::number(id)));
    if (rs->eof())
        return;
    const QString dh = vb::CStr(vb::Nz(rs->field(0), QString()));
    mdlDAO::Transaction transaction;
    deleteDocumentRows(djlx, dh);
    transaction.Commit();
}

void RememberDocumentSummary(const QString& djlx, const QString& summary)
{
    // Keeps one row per phrase and type, so a summary used again adds nothing. SaveSummaryPhrase
    // writes rows of the same form.
    if (exists(QStringLiteral("kvjxc"), QStringLiteral("[f1]='摘要' AND [f2]=%1 AND [f3]=%2").arg(q(djlx), q(summary))))
        return;
    mdlDAO::ExecuteSql(
        QStringLiteral("INSERT INTO [kvjxc] ([f1], [f2], [f3], [f4]) VALUES ('摘要', %1, %2, 0)").arg(q(djlx), q(summary)));
}

// With a start in month 5 of 2020, month 4 of 2020 gives false and month 5 gives true. Without a
// row in jxcinitialize there is no start to compare with, and the answer is true.
bool IsNotBeforeInventoryStart(int year, int month)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [BEGINYEAR], [BEGINUE] FROM [jxcinitialize]"));
    if (rs->eof())
        return true;
    return !(year == int(vb::Val(rs->field(0))) && month < int(vb::Val(rs->field(1))));
}

// A line's expense, stored in yuan, to the cent: one rule for a single document and a whole register.
namespace {
// Rounding happens line by line before adding, so the sums are whole cents without floating point
// drift.
vb::Cents lineExpense(const QVariant& stored) { return vb::Cents::fromDouble(vb::Val(stored)); }
} // namespace

QString GetPurchaseExpenseTotal(const QString& djlx, const QString& dh)
{
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT [cgfy] FROM [jxcgcfb] WHERE [djlx]=%1 AND [dh]=%2").arg(q(djlx), q(dh)));
    vb::Cents total;
    for (; !rs->eof(); rs->moveNext())
        total += lineExpense(rs->field(0));
    // The text is in cents, not yuan: lines of 12.50 and 3.20 give "1570".
    return QString::number(total.cents());
}

// Keys are the document numbers in lower case, so a lookup has to lower its number as well. A
// document without lines has no entry. The condition is SQL text on jxcgczb, as in
// DocumentDigestsByNumber.
std::map<QString, vb::Cents> PurchaseExpenseTotals(const QString& djlx, const QString& documentCondition)
{
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT [dh], [cgfy] FROM [jxcgcfb] WHERE [djlx]=%1 AND [dh] IN (SELECT [dh] FROM [jxcgczb] WHERE %2)")
            .arg(q(djlx), documentCondition));
    std::map<QString, vb::Cents> totals;
    for (; !rs->eof(); rs->moveNext())
        totals[vb::CStr(rs->field(0)).toLower()] += lineExpense(rs->field(1));
    return totals;
}

namespace {

// Year and month come from the document's date, not from the voucher. found stays false until a
// row of xpzk has been read, so a document may name a voucher that is not there.
struct DocumentVoucher {
    QString word;
    QString number;
    int year = 0;
    int month = 0;
    bool found = false;
    bool posted = false;
    bool audited = false;
};

// The inventory voucher of a document: its rows of xpzk by word, number and month that the module
// wrote (a hand-entered voucher that later took the number is not the document's). xpzk holds the
// book's year alone, so a document of another year has no rows there (readVoucher).
QString voucherRows(const DocumentVoucher& v)
{
    // The month is compared as a number, because ue may be stored as text.
    return QStringLiteral("[Fgroup]=%1 AND [Fnum]=%2 AND Val([ue])=%3 AND [Fmodule]='进销存'")
        .arg(q(v.word), q(v.number), QString::number(v.month));
}

DocumentVoucher readVoucher(const QString& word, const QString& number, const QVariant& date)
{
    DocumentVoucher v{word, number};
    const auto day = vb::toDateTime(date);
    // A date that cannot be read leaves year and month at 0, which the book year test below then
    // turns away.
    v.year = day ? day->date().year() : 0;
    v.month = day ? day->date().month() : 0;
    if (v.year != BookYear())
        return v;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [Fposted], [Fchecker] FROM [xpzk] WHERE ") + voucherRows(v));
    for (; !rs->eof(); rs->moveNext()) {
        // One posted or audited row is enough to mark the whole voucher.
        v.found = true;
        v.posted = v.posted || vb::CBool(vb::Nz(rs->field(0), false));
        v.audited = v.audited || !VoucherTables::IsUnaudited(rs->field(1));
    }
    return v;
}

bool isTrue(const QVariant& flag) { return flag.isValid() && !flag.isNull() && vb::CBool(flag); }

} // namespace

// A missing or unreadable date counts as outside the book year.
bool IsInBookYear(const QVariant& date)
{
    const auto day = vb::toDateTime(date);
    return day && day->date().year() == BookYear();
}

// Gives 0 when the document may be edited, otherwise the first reason met. The order decides what
// the user is told: book year, then the document's own posting, then its voucher, then open
// windows. An id that is not stored skips the document's checks but not those of the windows.
int CanEditDocument(const QString& djlx, const QString& id)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [gzbj], [pzlx], [pzh], [fsrq] FROM [jxcgczb] WHERE [djlx]=%1 AND [id]=%2")
                                        .arg(q(djlx), QString::number(wholeNumber(id))));
    if (!rs->eof()) {
        if (!IsInBookYear(rs->field(QStringLiteral("fsrq"))))
            return kOutsideBookYear;
        if (isTrue(rs->field(QStringLiteral("gzbj"))))
            return kDocumentPosted;
        const QString word = JxcSql::text(rs, QStringLiteral("pzlx"));
        const QString number = JxcSql::text(rs, QStringLiteral("pzh"));
        if (!word.isEmpty() && !number.isEmpty()) {
            const DocumentVoucher v = readVoucher(word, number, rs->field(QStringLiteral("fsrq")));
            // Asked before the audit, so a voucher that is both posted and audited is reported as
            // posted.
            if (v.posted)
                return kVoucherPosted;
            if (v.audited)
                return kVoucherAudited;
        }
    }
    if (mAccount::IsFormLoaded(QStringLiteral("Kv_订单终止")))
        return kVoidWindowLoaded;
    if (mAccount::IsFormLoaded(QStringLiteral("Kv_原单据")))
        return kPickerLoaded;
    // These three report kinds block editing, while any other value of the global does not.
    const QString& kind = mdlGlobal::gstrJxcReportKind;
    if (kind == QStringLiteral("采购报表") || kind == QStringLiteral("销售报表") || kind == QStringLiteral("库存报表"))
        return kReportShown;
    return 0;
}

namespace {

// An empty followOn means that the type has no such follow-on. In the simplified flow the
// documents marked Edition 1 do not stand in the way, because DeleteDocument removes them along
// with their source.
bool drawnBy(const QString& followOn, const QString& dh, bool simplifiedFlow)
{
    return !followOn.isEmpty() &&
           exists(QStringLiteral("jxcgczb"), QStringLiteral("[djlx]=%1 AND [ydh]=%2%3")
                                                 .arg(q(followOn), q(dh), simplifiedFlow ? QStringLiteral(" AND [Edition]<>1")
                                                                                         : QString()));
}

// The voucher goes as the voucher writer leaves a rewritten one: with its write-off links, and the
// word's last number of the month following what remains.
void deleteVoucher(const DocumentVoucher& v)
{
    // The rows have to go first: the last number of the word is worked out from the vouchers that
    // remain. The callers' transaction holds the four steps together.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [xpzk] WHERE ") + voucherRows(v));
    basYsyf::DeleteWriteOffsOfVoucher(v.number, v.word, QString::number(v.month), QString::number(v.year));
    CVoucherGroup::SaveVnumberToM4box(v.word, v.month);
    VoucherTables::CheckStoredVouchers(VoucherTables::kCurrentYear, VoucherTables::VoucherFilter(v.month, v.word, v.number));
}

// Gives the type's documents the ids 1 … n in the order of their ids. With distinct ids, each run of
// documents that moves by the same step is one statement, so deleting one of thirty thousand is quick.
void renumberType(const QString& djlx)
{
    // Sorted by id and then by rowid, so documents that share an id still get a fixed order.
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT rowid AS [rowKey], Val([id]) AS [oldId] FROM [jxcgczb] WHERE [djlx]=%1 ORDER BY Val([id]), rowid").arg(q(djlx)));
    std::vector<std::pair<qint64, qint64>> rows; // rowid, old id
    bool distinct = true;
    for (; !rs->eof(); rs->moveNext()) {
        const qint64 oldId = wholeNumber(rs->field(1));
        // Ids have to rise strictly; a single repeated id switches the whole type to row by row
        // updates.
        distinct = distinct && (rows.empty() || rows.back().second < oldId);
        rows.emplace_back(wholeNumber(rs->field(0)), oldId);
    }
    const QString ofType = QStringLiteral("[djlx]=") + q(djlx);
    for (std::size_t i = 0; i < rows.size();) {
        // How far the run has to move down. For ids 1, 2, 4, 5, 7 the first run has step 0 and
        // stays, 4 and 5 have step 1 and become 3 and 4, and 7 has step 2 and becomes 5.
        const qint64 step = rows[i].second - qint64(i + 1);
        std::size_t end = i + 1;
        // With repeated ids the run stays one row long, since a range of ids would also catch the
        // twin; such rows are updated by rowid.
        while (distinct && end < rows.size() && rows[end].second - qint64(end + 1) == step)
            ++end;
        // The brackets around the step matter when it is negative: without them two minus signs
        // would meet and start an SQL comment.
        if (step != 0 && distinct)
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [id]=[id]-(%1) WHERE %2 AND [id] BETWEEN %3 AND %4")
                                   .arg(QString::number(step), ofType, QString::number(rows[i].second),
                                        QString::number(rows[end - 1].second)));
        else if (step != 0)
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [id]=%1 WHERE rowid=%2")
                                   .arg(QString::number(qint64(i + 1)), QString::number(rows[i].first)));
        i = end;
    }
    // The ids now end at the number of documents, so the next one given is n + 1; for the five
    // documents above that is 6.
    SetCounter(djlx, qint64(rows.size()));
}

} // namespace

// Returns 0 when deleted, 1 or 2 when the first or second follow-on type has a document drawn from
// this one, 3 when a line of the settling type refers to it, or one of the named codes. Each
// refusal returns before the commit. That matters for the later ones, as the voucher may already
// have been deleted by then inside the transaction.
int DeleteDocument(const QString& djlx, const QString& firstFollowOn, const QString& secondFollowOn,
                   const QString& settling, const QString& dh, const QByteArray& loaded)
{
    const bool simplifiedFlow =
        int(vb::Val(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT [Edition] FROM [jxcinitialize]")), 0))) == 1;
    mdlDAO::Transaction transaction;
    // Compared inside the transaction, so that the rows checked are the rows deleted. An empty
    // digest means the caller asks for no comparison.
    if (!loaded.isEmpty() && DocumentDigestByNumber(djlx, dh) != loaded)
        return kDocumentChanged;
    auto header = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT [pzlx], [pzh], [fsrq] FROM [jxcgczb] WHERE [djlx]=%1 AND [dh]=%2").arg(q(djlx), q(dh)));
    if (!header->eof() && !IsInBookYear(header->field(QStringLiteral("fsrq"))))
        return kOutsideBookYear;
    if (!header->eof() && !JxcSql::text(header, QStringLiteral("pzh")).isEmpty()) {
        const DocumentVoucher v = readVoucher(JxcSql::text(header, QStringLiteral("pzlx")),
                                              JxcSql::text(header, QStringLiteral("pzh")), header->field(QStringLiteral("fsrq")));
        if (v.posted)
            return kVoucherPosted;
        if (v.audited)
            return kVoucherAudited;
        // A voucher number with no row of this module in xpzk leaves nothing to delete there, and
        // the document goes alone.
        if (v.found)
            deleteVoucher(v);
    }
    if (drawnBy(firstFollowOn, dh, simplifiedFlow))
        return 1;
    if (drawnBy(secondFollowOn, dh, simplifiedFlow))
        return 2;
    if (!settling.isEmpty() &&
        exists(QStringLiteral("jxcgcfb"), QStringLiteral("[djlx]=%1 AND [yddh]=%2").arg(q(settling), q(dh))))
        return 3;
    deleteDocumentRows(djlx, dh);
    if (simplifiedFlow && !firstFollowOn.isEmpty()) {
        // Which follow-on type the simplified flow derives by itself depends on the source: the
        // second one for J02 and J12, the first one for the others.
        const bool sourceOfNotes = djlx == QStringLiteral("J02") || djlx == QStringLiteral("J12");
        const QString derivedType = sourceOfNotes ? secondFollowOn : firstFollowOn;
        auto derived = mdlDAO::OpenRecordset(QStringLiteral("SELECT [dh] FROM [jxcgczb] WHERE [djlx]=%1 AND [ydh]=%2 AND [Edition]=1")
                                                 .arg(q(derivedType), q(dh)));
        // The numbers are gathered before anything is deleted, because the recordset reads the
        // same table that the deletes change.
        QStringList numbers;
        for (; !derived->eof(); derived->moveNext())
            numbers << JxcSql::text(derived, QStringLiteral("dh"));
        for (const QString& number : numbers)
            deleteDocumentRows(derivedType, number);
        if (!numbers.isEmpty())
            renumberType(derivedType);
    }
    renumberType(djlx);
    transaction.Commit();
    return 0;
}

// Gives 0 for a usable account, otherwise -10 for no code, -1 for one not in the chart, -2 for a
// parent account, -20 for fixed assets or depreciation, -4 for an unknown class and -5 for a
// missing or unknown item. klass and itemCode are input and output: they are cleared when the
// account has no auxiliary class and otherwise stay as given.
int CheckAccountCode(const QString& code, QString& klass, QString& itemCode)
{
    if (code.isEmpty())
        return -10;
    // the account's row read once for what the checks below ask of it: a run posting a month asks
    // this of every account its lines name
    QString nature, accountClass;
    {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [kmxz], [fzhsxm] FROM [qpyeyjlj] WHERE [Facctid]=%1").arg(q(code)));
        if (rs->eof())
            return -1;
        nature = JxcSql::text(rs, QStringLiteral("kmxz"));
        accountClass = JxcSql::text(rs, QStringLiteral("fzhsxm"));
    }
    // The item sub-accounts that the chart generates (kmbj set) do not make an account a parent.
    if (exists(QStringLiteral("qpyeyjlj"), QStringLiteral("[sjkm]=%1 AND ([kmbj] IS NULL OR [kmbj]='')").arg(q(code))))
        return -2;
    if (nature == QStringLiteral("固定资产") || nature == QStringLiteral("累计折旧"))
        return -20;
    if (accountClass.isEmpty() || accountClass == QStringLiteral("(无)")) {
        klass.clear();
        itemCode.clear();
        return 0;
    }
    if (!mdlDAO::ValueExists(QStringLiteral("leibie"), QStringLiteral("lb"), klass))
        return -4;
    const auto source = TableOfClass(klass);
    // Three cases share -5: a class without a table, an empty item, and an item that its table
    // does not hold.
    return source && !itemCode.isEmpty() && mdlDAO::ValueExists(source->table, source->codeColumn, itemCode) ? 0 : -5;
}

namespace {

// The list and the single record select the same columns in the same order, so a digest taken from
// the list can be compared with one taken for a single row. A column added here changes both.
const QString kPhraseColumns = QStringLiteral("SELECT [f3], [f2], [f4] FROM [kvjxc] WHERE [f1]='摘要' AND [f2]=");
const QString kPaymentTypeColumns = QStringLiteral("SELECT [f2], [f3], [f4] FROM [kvjxc] WHERE [f1]='收付款'");
const QString kChangeTypeColumns = QStringLiteral("SELECT [mc], [crklx] FROM [kcbdlxb]");

QString phraseSql(const QString& djlx, const QString& phrase) { return kPhraseColumns + q(djlx) + QStringLiteral(" AND [f3]=") + q(phrase); }
QString paymentTypeSql(const QString& name) { return kPaymentTypeColumns + QStringLiteral(" AND [f2]=") + q(name); }
QString changeTypeSql(const QString& name) { return kChangeTypeColumns + QStringLiteral(" WHERE [mc]=") + q(name); }

// Runs write (a result code, 0 to commit) in one retrying transaction, after the record the window
// showed (shownSql; none when empty) was found as it was loaded.
int writeShown(const QString& shownSql, const QByteArray& loaded, const std::function<int()>& write)
{
    int result = 0;
    // A result other than 0 makes the body return false, so nothing is committed, including
    // deletes that write has already made. The result is set anew in each run, so a retry does not
    // keep the code of the run before.
    mdlDAO::runRetryingTransaction([&] {
        result = !shownSql.isEmpty() && !JxcShownRecord::StillShown(shownSql, loaded) ? kShownRecordChanged : write();
        return result == 0;
    });
    return result;
}

} // namespace

QByteArray SummaryPhraseDigest(const QString& djlx, const QString& phrase) { return loadedrecord::Fingerprint(phraseSql(djlx, phrase)); }

QHash<QString, QByteArray> SummaryPhraseDigests(const QString& djlx) { return JxcShownRecord::DigestsByKey(kPhraseColumns + q(djlx)); }

// An empty old phrase means a new one, with no shown record to compare. Gives 1 when the new
// phrase is already there for the type.
int SaveSummaryPhrase(const QString& djlx, const QString& oldPhrase, const QByteArray& loaded, const QString& newPhrase)
{
    return writeShown(oldPhrase.isEmpty() ? QString() : phraseSql(djlx, oldPhrase), loaded, [&] {
        const QString ofType = QStringLiteral("[f1]='摘要' AND [f2]=") + q(djlx);
        // The old row goes before the search for a duplicate, so saving a phrase unchanged does
        // not clash with itself. If the new one does clash, the old row stays, as the delete is
        // not committed.
        if (!oldPhrase.isEmpty())
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [kvjxc] WHERE ") + ofType + QStringLiteral(" AND [f3]=") + q(oldPhrase));
        if (exists(QStringLiteral("kvjxc"), ofType + QStringLiteral(" AND [f3]=") + q(newPhrase)))
            return 1;
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [kvjxc] ([f1], [f2], [f3], [f4]) VALUES ('摘要', %1, %2, 0)")
                               .arg(q(djlx), q(newPhrase)));
        return 0;
    });
}

int DeleteSummaryPhrase(const QString& djlx, const QString& phrase, const QByteArray& listed)
{
    return writeShown(phraseSql(djlx, phrase), listed, [&] {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [kvjxc] WHERE [f1]='摘要' AND [f2]=%1 AND [f3]=%2").arg(q(djlx), q(phrase)));
        return 0;
    });
}

bool IsSupplierSetting(const QString& setting)
{
    return setting == QStringLiteral("应付款科目") || setting == QStringLiteral("预付款科目");
}

bool IsCustomerSetting(const QString& setting)
{
    return setting == QStringLiteral("应收款科目") || setting == QStringLiteral("预收款科目");
}

namespace {

// Supplier settings are kept once per supplier in gys and customer settings once per customer in
// LSZD2. For other settings the party is ignored and one filter covers the whole setting.
QString settingFilter(const QString& setting, const QString& party)
{
    QString filter = QStringLiteral("[djlx]=") + q(setting);
    if (IsSupplierSetting(setting))
        filter += QStringLiteral(" AND [gys]=") + q(party);
    else if (IsCustomerSetting(setting))
        filter += QStringLiteral(" AND [LSZD2]=") + q(party);
    return filter;
}

// The fixed order keeps the digest the same from one reading to the next when a setting has
// several rows.
QString settingSql(const QString& setting, const QString& party)
{
    return QStringLiteral("SELECT [kjkm], [hsxml], [hsxmdm], [gys], [LSZD2] FROM [jxcgczb] WHERE %1 ORDER BY [kjkm], [hsxmdm]")
        .arg(settingFilter(setting, party));
}

bool cashBankAccountExists(const QString& name)
{
    return exists(QStringLiteral("jxcgczb"), QStringLiteral("[djlx]='现金银行' AND [dh]=") + q(name));
}

} // namespace

QByteArray DocumentAccountDigest(const QString& setting, const QString& party)
{
    return loadedrecord::Fingerprint(settingSql(setting, party));
}

int SaveDocumentAccount(const QString& setting, const QByteArray& loaded, const QString& code, QString& klass,
                        QString& itemCode, const QString& party)
{
    const bool supplier = IsSupplierSetting(setting);
    const bool customer = IsCustomerSetting(setting);
    // CheckAccountCode may clear klass and itemCode, so the input is kept for a second run.
    const QString shownKlass = klass, shownItem = itemCode;
    int result = 0;
    mdlDAO::runRetryingTransaction([&] {
        klass = shownKlass, itemCode = shownItem; // a run again starts from the window's input
        // A setting that had no row reads as none: one another operator stored since is a change too.
        if (!loadedrecord::Unchanged(settingSql(setting, party), loaded)) {
            result = kShownRecordChanged;
            return false;
        }
        // The old row is deleted before the new account is checked; a refusal below returns false,
        // which leaves the old row in place.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb] WHERE ") + settingFilter(setting, party));
        result = 0;
        // An empty code clears the setting: the delete above is then the whole save.
        if (code.isEmpty())
            return true;
        if ((result = CheckAccountCode(code, klass, itemCode)) != 0)
            return false;
        // Settings tied to a supplier or customer, and the general one, take current accounts
        // alone. The refusal shares -20 with the fixed asset accounts of CheckAccountCode.
        if ((supplier || customer || setting == QStringLiteral("往来科目")) &&
            chartValue(code, QStringLiteral("kmxz")) != QStringLiteral("往来科目")) {
            result = -20;
            return false;
        }
        // The date and the number 'kv' are fixed fillers, as this is no document. At most one of
        // gys and LSZD2 carries the party, matching the column that settingFilter searches.
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [jxcgczb] ([djlx], [kjkm], [hsxml], [hsxmdm], [fsrq], [dh], [gys], "
                                          "[LSZD2]) VALUES (%1, %2, %3, %4, '2000-1-1', 'kv', %5, %6)")
                               .arg(q(setting), q(code), q(klass), q(itemCode), q(supplier ? party : QString()),
                                    q(customer ? party : QString())));
        return true;
    });
    return result;
}

QByteArray PaymentTypeDigest(const QString& name) { return loadedrecord::Fingerprint(paymentTypeSql(name)); }

QHash<QString, QByteArray> PaymentTypeDigests() { return JxcShownRecord::DigestsByKey(kPaymentTypeColumns); }

// Gives 1 for a name already taken and kCashBankAccountGone when the account is no longer among
// the cash and bank rows. A changed name is also written into the documents that use it, in the
// same transaction, since they refer to the type by name.
int SavePaymentType(const QString& oldName, const QByteArray& loaded, const QString& newName, const QString& account)
{
    return writeShown(oldName.isEmpty() ? QString() : paymentTypeSql(oldName), loaded, [&] {
        const QString ofPayments = QStringLiteral("[f1]='收付款' AND [f2]=");
        if (!oldName.isEmpty())
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [kvjxc] WHERE ") + ofPayments + q(oldName));
        if (exists(QStringLiteral("kvjxc"), ofPayments + q(newName)))
            return 1;
        if (!cashBankAccountExists(account))
            return kCashBankAccountGone;
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [kvjxc] ([f1], [f2], [f3], [f4]) VALUES ('收付款', %1, %2, 0)")
                               .arg(q(newName), q(account)));
        // A new type has no documents: an empty old name never renames the documents' empty fields.
        if (!oldName.isEmpty() && oldName != newName)
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [bb]=%1 WHERE %2 AND [bb]=%3")
                                   .arg(q(newName), kPaymentDocs, q(oldName)));
        return 0;
    });
}

int DeletePaymentType(const QString& name, const QByteArray& listed)
{
    return writeShown(paymentTypeSql(name), listed, [&] {
        // Documents hold the type's name, so it cannot go while one of them still uses it. The
        // search runs in the same transaction as the delete.
        if (exists(QStringLiteral("jxcgczb"), kPaymentDocs + QStringLiteral(" AND [bb]=") + q(name)))
            return 3;
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [kvjxc] WHERE [f1]='收付款' AND [f2]=") + q(name));
        return 0;
    });
}

QByteArray ChangeTypeDigest(const QString& name) { return loadedrecord::Fingerprint(changeTypeSql(name)); }

QHash<QString, QByteArray> ChangeTypeDigests() { return JxcShownRecord::DigestsByKey(kChangeTypeColumns); }

// Works like SavePaymentType, with the name held in the documents' fph. Gives 1 when the name is
// taken.
int SaveChangeType(const QString& oldName, const QByteArray& loaded, const QString& newName, const QString& classText)
{
    return writeShown(oldName.isEmpty() ? QString() : changeTypeSql(oldName), loaded, [&] {
        if (!oldName.isEmpty())
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [kcbdlxb] WHERE [mc]=") + q(oldName));
        // 借入 and 借出 are refused as if they were already stored, although no row for them is needed
        // in kcbdlxb.
        if (newName == QStringLiteral("借入") || newName == QStringLiteral("借出") ||
            exists(QStringLiteral("kcbdlxb"), QStringLiteral("[mc]=") + q(newName)))
            return 1;
        // Any text other than 入库类 is stored as 2.
        const int crklx = classText == QStringLiteral("入库类") ? 1 : 2;
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [kcbdlxb] ([mc], [crklx]) VALUES (%1, %2)").arg(q(newName), QString::number(crklx)));
        if (!oldName.isEmpty() && oldName != newName)
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [fph]=%1 WHERE %2 AND [fph]=%3")
                                   .arg(q(newName), kChangeDocs, q(oldName)));
        return 0;
    });
}

int DeleteChangeType(const QString& name, const QByteArray& listed)
{
    // The name is looked for in fph, the field that SaveChangeType keeps in step when a type is
    // renamed.
    return writeShown(changeTypeSql(name), listed, [&] {
        if (exists(QStringLiteral("jxcgczb"), kChangeDocs + QStringLiteral(" AND [fph]=") + q(name)))
            return 3;
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [kcbdlxb] WHERE [mc]=") + q(name));
        return 0;
    });
}

void StoreDefaultInvoiceKind(const QString& kind)
{
    // Deleting and inserting works whether or not a default was stored, and leaves a single row.
    // The transaction keeps a failed insert from losing the old default.
    mdlDAO::runInTransaction([&] {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [kvjxc] WHERE [f1]='发票类型'"));
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [kvjxc] ([f1], [f2]) VALUES ('发票类型', %1)").arg(JxcSql::q(kind)));
    });
}

// row is the djlx under which the setting is kept, and the word goes into pzlx. All rows of that
// djlx are replaced, so a real document type must not be passed. The date and 'kv' are fillers, as
// in SaveDocumentAccount.
void StoreDefaultWord(const QString& row, const QString& word)
{
    mdlDAO::runInTransaction([&] {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [jxcgczb] WHERE [djlx]=%1").arg(JxcSql::q(row)));
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [jxcgczb] ([djlx], [pzlx], [fsrq], [dh]) VALUES (%1, %2, '2003-4-18', 'kv')")
                               .arg(JxcSql::q(row), JxcSql::q(word)));
    });
}

QString WriteOffProvisionalNotes(const QList<long>& ids, const QString& purchaseNumber)
{
    // Every note has to be a J03 that still exists and has no purchase number, whether null or
    // empty. The first one that fails gives the message for the whole selection; empty text means
    // no objection.
    const auto refusal = [&] {
        for (long id : ids)
            if (!mdlDAO::RecordExists(QStringLiteral("jxcgczb"),
                                      QStringLiteral("[djlx]='J03' AND [id]=%1 AND ([ydh]='' OR IsNull([ydh]))").arg(id)))
                return QStringLiteral("所选暂估入库单已被其他用户核销或删除，请重新选择！");
        return QString();
    };
    return mdlDAO::runCheckedWrite(refusal, [&] {
        // A filled ydh is what marks a note as written off, so a second call with the same ids is
        // refused by the check above.
        for (long id : ids)
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [ydh]=%1 WHERE [djlx]='J03' AND [id]=%2")
                                   .arg(JxcSql::q(purchaseNumber), QString::number(id)));
    });
}

} // namespace Kv_Jxc
