// The year-end carry-forward. Everything after the backup is one workspace transaction, so a failure
// at any step leaves the book exactly as the backup holds it; the backup is the only way back after a
// commit.
#include "bookadmin/store/YearEndCarryForward.h"

#include "assets/store/DepreciationMethods.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/Transaction.h"
#include "inventory/store/KvJxc.h"
#include "ledger/store/ChartSql.h"
#include "ledger/store/mAccount.h"
#include "ledger/store/mdlAccount.h"
#include "vouchers/store/basYsyf.h"
#include "platform/vb/vbValExact.h"

#include <QDate>
#include <QHash>
#include <QSet>

namespace mdlAccount {

namespace {

// Cards with this text in [zjff] take a branch of their own in carriedCard, both for the columns
// carried and for the test of the end.
const QString kWorkload = QStringLiteral("工作量法");

void exec(const QString& sql) { mdlDAO::ExecuteSql(sql); }

// Finished contracts go with their cash records; open ones keep the closed year's voucher lines.
void carryContracts()
{
    // The deletions come before the INSERT because its join takes the contracts still in
    // [CON_table]: with the finished ones gone, only open contracts receive voucher lines. The
    // lines are read from [xpzk], so this has to run before deleteYearRecords empties that table.
    exec(QStringLiteral("DELETE FROM [CON_cash] WHERE [htisno]=True"));
    exec(QStringLiteral("DELETE FROM [CON_table] WHERE [isno]=True"));
    exec(QStringLiteral(
        "INSERT INTO [CON_cash] ([htcode],[fdate],[fexp],[otherfacctid],[fdebit],[fcredit],[fpreparer],[pzinfo]) "
        "SELECT x.[htcode], Format(x.[fdate],'yyyy-m-d'), x.[fexp], x.[facctid1], x.[fdebit], x.[fcredit], "
        "x.[fpreparer], Year(x.[fdate]) & '年第' & Month(x.[fdate1]) & '期 ' & x.[fgroup] & '-' & x.[fnum] "
        "FROM [xpzk] AS x INNER JOIN [CON_table] AS c ON x.[htcode]=c.[code]"));
}

// Each partner's opening becomes what it owed at the end of the closed year.
void carryPartnerOpenings(const QString& table, const QString& column, const QString& kind)
{
    // Without inventory documents an opening is only reformatted: no lookup per partner.
    const bool documentsCount = mAccount::PartnerDocumentsCount(13);
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [dm], [%1] FROM [%2] ORDER BY [dm]").arg(column, table),
                                    jet::dbOpenDynaset);
    for (; !rs->eof(); rs->moveNext()) {
        const QVariant stored = rs->field(1);
        // A null or non-numeric opening counts as 0.00, so both branches below start from a text
        // with two decimals.
        const QString opening = vb::IsNumeric(stored) ? vb::Format(stored, QStringLiteral("0.00")) : QStringLiteral("0.00");
        const QString carried = documentsCount
                                    ? mAccount::GetPartnerOpeningBalance(kind, chart::text(rs->field(0)), opening, 13)
                                    : vb::ValCents(opening).toText();
        // The comparison is between texts: an equal amount written in another form is still
        // rewritten, while a row that already reads the same is not touched.
        if (carried == chart::text(stored))
            continue;
        rs->edit();
        rs->setField(column, carried);
        rs->update();
    }
}

void deleteYearRecords()
{
    // carryContracts must have read [xpzk] before this, and bringInAdvanceVouchers must fill it
    // afterwards, or the vouchers of the new year would be deleted with the old ones.
    for (const char* table : {"xpzk", "jzmessage1", "gdzcmxb", "pzfc"})
        exec(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(table)));
}

// ---- Fixed-asset cards: December's cards open the new year in gdzc1.

struct CardContext {
    QDate period;                   // the current period's date, always a December
    QString periodText;             // P as the cards store it
    QSet<QString> itemAccounts;     // upper-cased codes of accounts kept by an auxiliary item
};

// Counts calendar months and ignores the days: from 31 March to 1 December of one year is 9, from
// October to December of the next year is 14. A value that is no date gives 0.
int monthsBetween(const QVariant& from, const QDate& to)
{
    const std::optional<QDateTime> start = vb::toDateTime(from);
    if (!start)
        return 0;
    return (to.year() - start->date().year()) * 12 + to.month() - start->date().month();
}

// Brings dates to one form so that two columns can be compared as text even when they store the
// same day differently. What cannot be read as a date is compared as it stands.
QString dayText(const QVariant& value)
{
    const std::optional<QDateTime> day = vb::toDateTime(value);
    return day ? day->date().toString(QStringLiteral("yyyy-MM-dd")) : chart::text(value);
}

// An invalid or null value becomes Null, a Bool becomes −1 or 0 as Jet stores it, and the listed
// number types stand without quotes. Other types, dates among them, go in as quoted text.
QString sqlLiteral(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("Null");
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return vb::CStr(value);
    default:
        return chart::q(vb::CStr(value));
    }
}

// An empty text becomes an invalid value, which sqlLiteral writes as Null instead of as an empty
// string.
QVariant notBlank(const QVariant& value) { return chart::text(value).isEmpty() ? QVariant() : value; }

// Builds the new card as column name and value. A column not put in here is missing from the
// INSERT of carryAssetCards, so it gets the default of [gdzc1] and not December's value.
QHash<QString, QVariant> carriedCard(const jet::Recordset& card, const CardContext& context)
{
    auto f = [&](const char* name) { return card.field(QString::fromLatin1(name)); };
    QHash<QString, QVariant> row;
    for (const char* name : {"daima", "mingcheng", "leibie", "symj", "syqk", "sybm", "kmdm", "rzrq", "zjff", "jtzjue",
                             "BiMing", "benweibi", "dfbenweibi", "yuanbi", "jingzhi", "dfljzj", "inhertyz", "inhertljzj",
                             "ljzj", "yjjcz", "bdfs", "decrease", "sygzl", "ysyue", "changerq"})
        row.insert(QString::fromLatin1(name), f(name));
    for (const char* name : {"xinghao", "cfdd", "huilv"})
        row.insert(QString::fromLatin1(name), notBlank(f(name)));
    for (const char* name : {"bnyztz", "bnyzjs", "bnzjtz", "bnzjjs", "bnjtzj", "bnncyz", "bnncljzj"})
        row.insert(QString::fromLatin1(name), f(name));
    // Both sides are upper-cased, so the case of the account code does not matter. For other
    // accounts these three columns stay out of the new card.
    if (context.itemAccounts.contains(chart::text(f("kmdm")).toUpper()))
        for (const char* name : {"zjid", "zjkmname", "zjhskm"})
            row.insert(QString::fromLatin1(name), f(name));
    const bool workload = chart::text(f("zjff")) == kWorkload;
    if (workload) {
        for (const char* name : {"yjgzzl", "gzldw", "changegzl"})
            row.insert(QString::fromLatin1(name), f(name));
    } else {
        row.insert(QStringLiteral("yjsynx"), f("yjsynx"));
    }
    // Each pair names the opening column and the December column that fills it. The values come
    // from the December card and not from the row built so far, so an opening is filled even where
    // its source is not carried itself, as with [yngzlf], or only for some cards, as with
    // [yjsynx].
    const char* openings[][2] = {
        {"qcjtzjue", "jtzjue"},     {"qcsyqk", "syqk"},         {"qcyjsynx", "yjsynx"},   {"qcyjgzzl", "yjgzzl"},
        {"qcgzldw", "gzldw"},       {"qcbenweibi", "benweibi"}, {"qcdfbenweibi", "dfbenweibi"},
        {"qcyuanbi", "yuanbi"},     {"qcjingzhi", "jingzhi"},   {"qcljzj", "ljzj"},       {"qcinhertyz", "inhertyz"},
        {"qcinhertljzj", "inhertljzj"}, {"qcdfljzj", "dfljzj"}, {"qcyjjcz", "yjjcz"},     {"qczjff", "zjff"},
        {"qcdecrease", "decrease"}, {"qcsygzl", "sygzl"},       {"qcyngzlf", "yngzlf"},   {"qcysyue", "ysyue"},
        {"qcchangerq", "changerq"}};
    for (const auto& pair : openings)
        row.insert(QString::fromLatin1(pair[0]), f(pair[1]));

    // With [changerq] in March and the period in December, months is 9. If [changerq] and [rzrq]
    // are the same day, the card counts as ended at a [jtzjue] of 9, otherwise at 10. A workload
    // card ignores the months and ends when [sygzl] is 0.
    const int months = monthsBetween(f("changerq"), context.period);
    const double depreciatedMonths = vb::Val(f("jtzjue"));
    bool ended;
    if (workload)
        ended = vb::Val(f("sygzl")) == 0;
    else if (dayText(f("changerq")) == dayText(f("rzrq")))
        ended = depreciatedMonths == months;
    else
        ended = depreciatedMonths == months + 1;
    // An ended card gets the date of the closing period in [gdzcbf] and no [qcgdzcbf]; another
    // card keeps its [gdzcbf] and has it as the opening value as well.
    if (ended) {
        row.insert(QStringLiteral("gdzcbf"), context.periodText);
    } else {
        row.insert(QStringLiteral("gdzcbf"), f("gdzcbf"));
        row.insert(QStringLiteral("qcgdzcbf"), f("gdzcbf"));
    }

    // A base from CarriedYearOfUseBase takes precedence over the stored [bnljzje]. Without one the
    // stored amount is carried on, and a missing amount becomes 0.00 so that the column is not
    // left Null.
    QVariant yearDepreciation = f("bnljzje");
    if (const auto base = DepreciationMethods::CarriedYearOfUseBase(card, months + 1))
        // Stored without separators like every asset amount: the depreciation run reads it back with Val,
        // which stops at a comma.
        yearDepreciation = vb::Format(base->toDouble(), QStringLiteral("###0.00"));
    else if (yearDepreciation.isNull() || !yearDepreciation.isValid())
        yearDepreciation = QStringLiteral("0.00");
    row.insert(QStringLiteral("bnljzje"), yearDepreciation);
    return row;
}

void carryAssetCards(const CardContext& context)
{
    // This also empties [gdzc1], which must happen before December's cards go in. [gdzc12] is
    // emptied only after the loop has read it, so afterwards the cards stand in [gdzc1] alone.
    for (int month = 1; month <= 11; ++month)
        exec(QStringLiteral("DELETE FROM [gdzc%1]").arg(month));
    auto cards = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [gdzc12]"), jet::dbOpenSnapshot);
    for (; !cards->eof(); cards->moveNext()) {
        const QHash<QString, QVariant> row = carriedCard(*cards, context);
        QStringList names, values;
        // A QHash has no fixed order, but names and values are collected in the same pass, so each
        // value stays at the position of its column.
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            names << QLatin1Char('[') + it.key() + QLatin1Char(']');
            values << sqlLiteral(it.value());
        }
        exec(QStringLiteral("INSERT INTO [gdzc1] (%1) VALUES (%2)").arg(names.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
    }
    cards->close();
    exec(QStringLiteral("DELETE FROM [gdzc12]"));
}

CardContext cardContext(const CBaseInfo& info)
{
    CardContext context;
    context.period = QDate(info.PeriodYear(), info.PeriodMonth(), 1);
    // The day is held within the month before it is added: day 0 gives the 1st, and day 35 in
    // December gives the 31st.
    context.period = context.period.addDays(qBound(1, info.PeriodDay(), context.period.daysInMonth()) - 1);
    context.periodText = context.period.toString(QStringLiteral("yyyy-MM-dd"));
    // Null and '(无)' both mean that the account has no auxiliary item; Nz turns the first into the
    // second so that one comparison covers both.
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT [facctid] FROM [qpyeyjlj] WHERE Nz([fzhsxm],'(无)')<>'(无)' AND NOT IsNull([facctid])"),
        jet::dbOpenSnapshot);
    for (; !rs->eof(); rs->moveNext())
        context.itemAccounts.insert(chart::text(rs->field(0)).toUpper());
    return context;
}

// ---- Balances: December opens the new year, the twelve months start empty.

const char* const kMovementColumns[] = {"fydebit", "fycredit", "sydebit", "sycredit", "ywdebit", "ywcredit",
                                        "fdebit",  "fcredit",  "sdebit",  "scredit",  "wdebit",  "wcredit"};

// One pass over the chart: every right-hand side reads the row as it was, so December's figures open
// the new year although the same statement empties December.
void carryBalances()
{
    // The statement has 195 assignments: 3 that carry December into column 13, 12 that set the
    // movements of column 13 to '0', and 15 for each of the 12 months. The months become Null and
    // not '0', unlike column 13.
    QStringList assignments = {QStringLiteral("[s13]=[s12]"), QStringLiteral("[w13]=[w12]"), QStringLiteral("[z13]=[z12]")};
    for (const char* name : kMovementColumns)
        assignments << QLatin1Char('[') + QLatin1String(name) + QStringLiteral("13]='0'");
    for (int month = 1; month <= 12; ++month) {
        for (const char* name : {"s", "w", "z"})
            assignments << QStringLiteral("[%1%2]=Null").arg(QLatin1String(name)).arg(month);
        for (const char* name : kMovementColumns)
            assignments << QStringLiteral("[%1%2]=Null").arg(QLatin1String(name)).arg(month);
    }
    exec(QStringLiteral("UPDATE [qpyeyjlj] SET ") + assignments.join(QLatin1Char(',')));
}

void moveToNextYear()
{
    QStringList settings;
    for (int month = 1; month <= 12; ++month)
        settings << QStringLiteral("[sfjz%1]=False").arg(month);
    // [ij] is text, so it is counted up through Val and CStr: '9' becomes '10'. The twelve [sfjz]
    // marks are cleared in the same statement, so the marks and the period change together.
    settings << QStringLiteral("[sfncgz]=False") << QStringLiteral("[ij]=CStr(Val([ij])+1)") << QStringLiteral("[ue]='1'");
    exec(QStringLiteral("UPDATE [qpls] SET ") + settings.join(QLatin1Char(',')));
}

// The columns both voucher tables have, named one by one: the tables grew by separate upgrade steps,
// so their column orders differ.
void bringInAdvanceVouchers()
{
    // Names are compared in lower case. A column that only [xpzk_Next] has is dropped, and one
    // that only [xpzk] has gets its default.
    QSet<QString> target;
    for (const jet::Field& field : mdlDAO::GetFields(QStringLiteral("xpzk")))
        target.insert(field.name.toLower());
    QStringList shared;
    for (const jet::Field& field : mdlDAO::GetFields(QStringLiteral("xpzk_Next")))
        if (target.contains(field.name.toLower()))
            shared << mdlDAO::QuoteIdentifier(field.name);
    const QString columns = shared.join(QLatin1Char(','));
    // The same list stands in the INSERT and in the SELECT, which pairs the columns by name
    // whatever their order in the tables. The source is emptied only after the copy.
    exec(QStringLiteral("INSERT INTO [xpzk] (%1) SELECT %1 FROM [xpzk_Next]").arg(columns));
    exec(QStringLiteral("DELETE FROM [xpzk_Next]"));
}

// The new year's numbering continues after the vouchers brought in.
void renumberVoucherWords()
{
    QHash<QString, QHash<int, qint64>> highest; // upper-cased word → month → number
    // Val makes the maximum numeric, so voucher 10 ranks above voucher 9, which a comparison of
    // texts would reverse.
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT [fgroup], Val([ue]) AS m, Max(Val([fnum])) AS n FROM [xpzk] GROUP BY [fgroup], Val([ue])"),
        jet::dbOpenSnapshot);
    for (; !rs->eof(); rs->moveNext())
        highest[chart::text(rs->field(0)).toUpper()][int(vb::Val(rs->field(1)))] = qint64(vb::Val(rs->field(2)));
    rs->close();

    auto words = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [m4box]"), jet::dbOpenDynaset);
    for (; !words->eof(); words->moveNext()) {
        // A word without vouchers gives an empty map, so its twelve counters go to 0. A word whose
        // highest number in month 1 is 10 gets 10 in [pzh1] and 0 in the months without vouchers.
        const QHash<int, qint64> months = highest.value(chart::text(words->field(QStringLiteral("lb"))).toUpper());
        words->edit();
        for (int month = 1; month <= 12; ++month)
            words->setField(QStringLiteral("pzh%1").arg(month), months.value(month, 0));
        words->update();
    }
}

} // namespace

// Sets [z13] to '0' in the rows whose [sjkm] begins with one of the codes: "321" covers "321" and
// "32101". EscapeLike keeps wildcard characters in a code literal. An empty list changes nothing,
// but an empty code would give the pattern '*' and match each row that has a [sjkm].
void ClearCarriedBalances(const QStringList& codes)
{
    mdlDAO::runInTransaction([&] {
        for (const QString& code : codes)
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpyeyjlj] SET [z13]='0' WHERE [sjkm] LIKE %1")
                                   .arg(mdlDAO::QuoteSql(mdlDAO::EscapeLike(code) + QLatin1Char('*'))));
    });
}

// Runs the steps of the closing in an order they depend on: what reads the closed year comes
// before deleteYearRecords, and what fills the new year comes after it. An error in a step leaves
// before Commit, so the transaction is not completed.
void CarryForwardBooks(const QStringList& zeroBelow)
{
    mdlDAO::Transaction transaction;
    auto info = Factory::NewBaseInfo();
    // Taken before the first step changes the book, while the period is still the closing
    // December.
    const CardContext context = cardContext(*info);

    carryContracts();
    basYsyf::RebuildWriteOffs();
    carryPartnerOpenings(QStringLiteral("gys"), QStringLiteral("Qcyf"), QStringLiteral("供应商"));
    carryPartnerOpenings(QStringLiteral("Kehu"), QStringLiteral("Qcys"), QStringLiteral("客户"));
    deleteYearRecords();
    // Without started fixed assets the twelve card tables are left as they are.
    if (info->IsFAStarted())
        carryAssetCards(context);
    carryBalances();
    // Has to follow carryBalances, which writes [z13] from [z12] and would otherwise bring the
    // cleared balances back.
    ClearCarriedBalances(zeroBelow);
    moveToNextYear();
    KvJxc::CarryOverOpenDocuments();
    bringInAdvanceVouchers();
    // Counts what [xpzk] holds now, so it must come after the advance vouchers are in; before that
    // the table is empty and the counters would all become 0.
    renumberVoucherWords();
    exec(QStringLiteral("UPDATE [qpls] SET [ttimmee]='1'"));
    transaction.Commit();
}

} // namespace mdlAccount
