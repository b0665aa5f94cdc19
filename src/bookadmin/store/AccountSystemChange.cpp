// Two passes make overlapping codes safe: every old code first moves to a temporary code (the old code
// and the row), then every temporary code to its new code, so accounts may swap codes.
#include "bookadmin/store/AccountSystemChange.h"

#include "core/CheckedWrite.h"
#include "core/LoadedRecord.h"
#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "platform/vb/vb.h"

#include <QStringList>

namespace AccountSystemChange {

namespace {

// Every column that holds account codes, table by table in the order they are rewritten. In the voucher
// tables both code columns follow the line's Facctid.
struct CodeColumns {
    QString table;
    QStringList columns;
    // When true, one UPDATE filtered on Facctid rewrites all the listed columns; when false, each
    // column gets its own UPDATE filtered on itself.
    bool voucher = false;
};

// The list is built on the first call and shared afterwards. A table missing from it keeps its old
// codes after a change, so a new column that holds account codes belongs here.
const std::vector<CodeColumns>& codeColumns()
{
    static const std::vector<CodeColumns> table = [] {
        const QStringList voucherColumns = {QStringLiteral("facctid"), QStringLiteral("Facctid1")};
        std::vector<CodeColumns> t = {
            {QStringLiteral("qpyeyjlj"), {QStringLiteral("sjkm"), QStringLiteral("facctid")}},
            {QStringLiteral("xpzk"), voucherColumns, true},
            {QStringLiteral("xpzk_Next"), voucherColumns, true},
            {QStringLiteral("old_xpzk"), voucherColumns, true},
            {QStringLiteral("zzmx"), {QStringLiteral("kmid")}},
            {QStringLiteral("gdzcmxb"), {QStringLiteral("kmdm"), QStringLiteral("pzdykm")}},
            {QStringLiteral("gdzcbdb"), {QStringLiteral("object")}},
        };
        // Thirteen tables, gdzc0 to gdzc12.
        for (int month = 0; month <= 12; ++month)
            t.push_back({QStringLiteral("gdzc%1").arg(month), {QStringLiteral("kmdm")}});
        t.push_back({QStringLiteral("Jxcgczb"), {QStringLiteral("Kjkm")}});
        t.push_back({QStringLiteral("Cunhuodaima"),
                     {QStringLiteral("Chxscbkm"), QStringLiteral("Chxssrkm"), QStringLiteral("Chxxsekm"),
                      QStringLiteral("chlbdykm")}});
        t.push_back({QStringLiteral("Cunhuoleibie"), {QStringLiteral("Chlbdykm")}});
        t.push_back({QStringLiteral("GZ_FYFP"), {QStringLiteral("kjkm1"), QStringLiteral("kjkm2")}});
        t.push_back({QStringLiteral("zhanghzb"), {QStringLiteral("kemux"), QStringLiteral("kemuy")}});
        t.push_back({QStringLiteral("hexiao_guanxibiao"), {QStringLiteral("hexiaokjkm"), QStringLiteral("hscode")}});
        return t;
    }();
    return table;
}

// Builds a test on leading characters, not on account levels: 101 matches 101, 10101 and 101-05
// alike. EscapeLike keeps wildcard characters in the code literal, so only the final asterisk acts
// as a pattern.
QString beginsWith(const QString& column, const QString& prefix)
{
    return QStringLiteral("[%1] LIKE %2").arg(column, mdlDAO::QuoteSql(mdlDAO::EscapeLike(prefix) + QLatin1Char('*')));
}

QString storedText(const jet::RecordsetPtr& rs, int index) { return vb::CStr(vb::Nz(rs->field(index), QString())); }

// Renames while the old codes can still be looked up, recodes in two passes, then adds the
// accounts nobody took and updates qpls. It opens no transaction itself and relies on Apply for
// that, since a stop halfway would leave temporary codes in the book.
void changeBook(const Change& change)
{
    // The row number is padded to six digits, so 101 in row 2 becomes 101000002. The fixed width
    // lets the second pass know where the rest of the code begins.
    auto temporary = [](const QString& oldCode, int row) { return oldCode + QStringLiteral("%1").arg(row, 6, 10, QLatin1Char('0')); };
    for (size_t r = 0; r < change.rows.size(); ++r) {
        const Mapping& m = change.rows[r];
        const QString& oldCode = m.oldCode;
        const QString& newName = m.newName;
        // This must run before the row is recoded, because it finds the account by its old code.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET kmname=%1 WHERE Facctid=%2")
                               .arg(mdlDAO::QuoteSql(newName), mdlDAO::QuoteSql(oldCode)));
        // Rows whose code continues with a dash carry the account name at the front of their own
        // name, so they are renamed one by one.
        auto items = mdlDAO::OpenRecordset(
            QStringLiteral("SELECT Facctid, kmname FROM qpyeyjlj WHERE ") + beginsWith(QStringLiteral("Facctid"), oldCode + u'-'),
            jet::dbOpenDynaset);
        for (; !items->eof(); items->moveNext()) {
            const QString name = storedText(items, 1);
            const int dash = name.indexOf(u'-');
            items->edit();
            // The part from the first dash on is kept: with the new name Till, Cash-Box becomes
            // Till-Box. A name without a dash becomes just the new name.
            items->setField(QStringLiteral("kmname"), newName + (dash < 0 ? QString() : name.mid(dash)));
            items->update();
        }
        items->close();
        // Voucher lines of the account and everything below it swap the old name for the new one
        // by length: an old name of 4 characters keeps the text from character 5. This counts on
        // kmname starting with the old name.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE xpzk SET kmname=%1 & Mid(kmname, %2) WHERE ")
                               .arg(mdlDAO::QuoteSql(newName), QString::number(m.oldName.size() + 1)) +
                           beginsWith(QStringLiteral("Facctid"), oldCode));
        // Mid counts from 1, so the kept part starts one past the old code: 10102 under 101 in row
        // 2 becomes 10100000202.
        RecodeAccountPrefix(oldCode, temporary(oldCode, int(r)), oldCode.size() + 1);
    }
    // Starts only when no row holds an old code any more; otherwise, with 101 and 102 swapping,
    // the first account would merge into the second.
    for (size_t r = 0; r < change.rows.size(); ++r) {
        const QString& oldCode = change.rows[r].oldCode;
        // Skips the old code and the six digits, plus one because Mid counts from 1: for 101 that
        // is character 10, so 10100000202 becomes 100102 when the new code is 1001.
        RecodeAccountPrefix(temporary(oldCode, int(r)), change.rows[r].newCode, oldCode.size() + 7);
    }

    QStringList takenCodes;
    QStringList takenNames;
    for (const Mapping& m : change.rows) {
        takenCodes << m.newCode;
        takenNames << m.newName;
    }
    for (const NewAccount& account : change.newChart) {
        // A match on either code or name is enough to skip the account, so neither can appear
        // twice among the level-1 accounts.
        if (takenCodes.contains(account.code) || takenNames.contains(account.name))
            continue;
        // Copies the account straight from the model file; zbxs lands in zb and yefx in jd.
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO qpyeyjlj (kmxz, zb, sjkm, facctid, kmname, jd) SELECT kmxz, zbxs, "
                                          "sjkm, kmdm, kmmc, yefx FROM %1 IN %2 WHERE kmdm=%3")
                               .arg(change.modelTable, mdlDAO::QuoteSql(change.modelPath), mdlDAO::QuoteSql(account.code)));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET bbhs='no', fzhsxm='(无)' WHERE facctid=%1")
                               .arg(mdlDAO::QuoteSql(account.code)));
    }

    // Going from length 3 to 4 gives a shift of 1: km1 becomes 4 and each kmcd column grows by 1.
    // The parentheses in the SQL keep a negative shift valid, as in kmcd1+(-1).
    const int shift = change.newLength - change.oldLength;
    if (shift != 0) {
        QString sets = QStringLiteral("km1=%1").arg(change.newLength);
        for (const char* column : {"kmcd1", "kmcd2", "kmcd3", "kmcd4", "kmcd5", "kmcd6", "kmcd"})
            sets += QStringLiteral(", %1=%1+(%2)").arg(QString::fromLatin1(column)).arg(shift);
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET ") + sets);
    }
    // Written even when the lengths are equal, since the industry changes either way.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET TradeID=%1").arg(change.tradeId));
}

} // namespace

// Two digests are joined, so a change in either the accounts or the structure shows. The fixed
// sort order keeps the same rows giving the same digest, and the length must be the one used at
// loading.
QByteArray LoadedChart(int level1Length)
{
    return loadedrecord::Fingerprint(
               QStringLiteral("SELECT Facctid, kmname, jd FROM qpyeyjlj WHERE Len(Format(Facctid))=%1 ORDER BY Facctid")
                   .arg(level1Length))
           + loadedrecord::Fingerprint(
               QStringLiteral("SELECT km1, kmcd1, kmcd2, kmcd3, kmcd4, kmcd5, kmcd6, kmcd, TradeID FROM qpls"));
}

QString Apply(const Change& change, const QByteArray& loaded)
{
    // The model is attached before the transaction: the engine attaches no file inside one.
    mdlDAO::AcctBook()->attachExternal(change.modelPath);
    QString refusal;
    mdlDAO::runInTransaction([&] {
        // Compared inside the transaction and before the first write, so a refusal leaves the book
        // as it was.
        if (LoadedChart(change.oldLength) != loaded) {
            refusal = kChartChangedMessage;
            return;
        }
        changeBook(change);
    });
    return refusal;
}

// `from` only selects the rows, while `start` alone decides what is kept, so the two must agree:
// from 101, to 1001 and start 4 turn 10102 into 100102.
void RecodeAccountPrefix(const QString& from, const QString& to, int start)
{
    const QString target = mdlDAO::QuoteSql(to);
    auto recoded = [&](const QString& column) {
        return QStringLiteral("[%1]=%2 & Mid([%1], %3)").arg(column, target, QString::number(start));
    };
    for (const CodeColumns& entry : codeColumns()) {
        if (entry.voucher) {
            QStringList sets;
            for (const QString& column : entry.columns)
                sets << recoded(column);
            // Both columns change in one statement because the filter reads Facctid; after a first
            // UPDATE had moved it, a second one would no longer find the lines.
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE [%1] SET %2 WHERE ").arg(entry.table, sets.join(QStringLiteral(", "))) +
                               beginsWith(QStringLiteral("Facctid"), from));
            continue;
        }
        for (const QString& column : entry.columns)
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE [%1] SET %2 WHERE ").arg(entry.table, recoded(column)) +
                               beginsWith(column, from));
    }
}

// Both values are compared as text with Null read as empty, so a book whose industry was Null at
// loading and still is passes the check.
QString SetIndustry(const QVariant& loadedTrade, int tradeId)
{
    return mdlDAO::runCheckedWrite(
        [&] {
            return vb::CStr(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT TradeID FROM qpls")), QString()))
                           == vb::CStr(vb::Nz(loadedTrade, QString()))
                       ? QString()
                       : loadedrecord::kChangedRecordMessage;
        },
        [tradeId] { mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET TradeID=%1;").arg(tradeId)); });
}

} // namespace AccountSystemChange
