/*
 * Serves the inventory documents with their numbers, code lookups, open quantities, paid amounts
 * and posting accounts. Headers and lines live in jxcgczb and jxcgcfb, told apart by djlx, and
 * jxcgczb also holds the numbering rows and the settlement settings. For open quantities the lines
 * of a source are read in order, what other documents drew is summed by goods, and shareOut
 * spreads the sums over the lines; the exported routines differ in which documents and columns
 * they count. The lookups hand results back through reference parameters and show their own
 * warnings, so a caller needs only the flag. Quantities and money are kept in exact decimals
 * throughout.
 */
#include "inventory/store/KvJxc.h"

#include "core/CheckedWrite.h"
#include "core/FormRegistry.h"
#include "core/LoadedRecord.h"
#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/store/JxcOpenLines.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/Kv_Jxc.h"
#include "ledger/store/mAccount.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <vector>

namespace KvJxc {

namespace {

using JxcSql::q;

// The numbering row of a type sits among the document headers under the type with "name" appended,
// such as J01name. A filter on the plain type therefore does not meet it.
QString numberingRowFilter(const QString& djlx) { return QStringLiteral("[djlx]=") + q(djlx + QStringLiteral("name")); }

// A type that is not in the table gives an empty prefix. J06 and J26 have the same characters, so
// the prefix alone does not identify a type.
QString defaultCharacters(const QString& djlx)
{
    static const QHash<QString, QString> characters{
        {QStringLiteral("J01"), QStringLiteral("CD")}, {QStringLiteral("J02"), QStringLiteral("CG")},
        {QStringLiteral("J03"), QStringLiteral("CR")}, {QStringLiteral("J04"), QStringLiteral("CT")},
        {QStringLiteral("J05"), QStringLiteral("CC")}, {QStringLiteral("J06"), QStringLiteral("CK")},
        {QStringLiteral("J11"), QStringLiteral("XD")}, {QStringLiteral("J12"), QStringLiteral("XS")},
        {QStringLiteral("J13"), QStringLiteral("XC")}, {QStringLiteral("J14"), QStringLiteral("XT")},
        {QStringLiteral("J15"), QStringLiteral("XR")}, {QStringLiteral("J16"), QStringLiteral("XK")},
        {QStringLiteral("J17"), QStringLiteral("XX")}, {QStringLiteral("J21"), QStringLiteral("LL")},
        {QStringLiteral("J22"), QStringLiteral("TL")}, {QStringLiteral("J23"), QStringLiteral("CP")},
        {QStringLiteral("J24"), QStringLiteral("DB")}, {QStringLiteral("J25"), QStringLiteral("RK")},
        {QStringLiteral("J26"), QStringLiteral("CK")}, {QStringLiteral("J27"), QStringLiteral("TJ")},
        {QStringLiteral("J28"), QStringLiteral("PY")}, {QStringLiteral("J29"), QStringLiteral("PK")},
    };
    return characters.value(djlx);
}

// The remainder keeps the last two digits of a year: 2024 gives 24, and month 3 gives 03.
QString twoDigits(qint64 value) { return QStringLiteral("%1").arg(value % 100, 2, 10, QLatin1Char('0')); }

// The sequence one further, as wide as before at least; a sequence that is no number starts at 1.
QString nextSequence(const QString& sequence)
{
    // An empty sequence counts as 0000 and so goes on to 0001.
    const QString digits = sequence.isEmpty() ? QStringLiteral("0000") : sequence;
    // The highest ten-digit sequence stays where it is instead of growing to eleven digits.
    if (digits == QStringLiteral("9999999999"))
        return digits;
    // 0009 becomes 10 and is padded back to 0010, while 9999 becomes 10000 and may be wider than
    // before.
    const QString next = QString::number(qint64(std::llround(vb::Val(digits))) + 1);
    return next.size() < digits.size() ? next.rightJustified(digits.size(), QLatin1Char('0')) : next;
}

// A missing or null flag counts as false, so the conversion is reached only with a real value.
bool isTrue(const QVariant& flag) { return flag.isValid() && !flag.isNull() && vb::CBool(flag); }

void warn(const QString& message) { dialogs::MsgBox(message, dialogs::vbExclamation); }

} // namespace

// Ids are compared by their numeric value, so 10 ranks above 9 even where they are stored as text.
// Nothing is reserved: until a header with the new id is stored, another call gives the same id.
qint64 GetNextDocumentId(const QString& djlx)
{
    const QVariant highest =
        mdlDAO::GetScalar(QStringLiteral("SELECT Max(Val([id])) FROM [jxcgczb] WHERE [djlx]=") + q(djlx));
    const qint64 id = qint64(std::llround(vb::Val(highest)));
    return id > 0 ? id + 1 : 1;
}

// Gives the number the next document would get without using it up; AdvanceDocumentNumber moves
// the sequence on. In the default scheme year and month come from the book's period and the day
// from today: with period 2024/3 on the 15th, a J01 with sequence 0001 gets CD2403150001.
QString GetDefaultDocumentNo(const QString& djlx)
{
    auto period = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ij], [ue] FROM [qpls]"));
    const QString datePart = period->eof() ? QString()
                                           : twoDigits(qint64(vb::Val(period->field(0)))) +
                                                 twoDigits(qint64(vb::Val(period->field(1)))) + twoDigits(app::today().day());
    auto row = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ddzz], [zy], [jkhj], [fph], [zhj] FROM [jxcgczb] WHERE ") +
                                     numberingRowFilter(djlx));
    // The first request for a type also creates its numbering row, with the default scheme on and
    // the sequence at 0001. The number returned is put together to match that row.
    if (row->eof()) {
        const QString characters = defaultCharacters(djlx);
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [jxcgczb] ([djlx], [ddzz], [zy], [jkhj], [fph], [zhj], [fsrq], [dh]) "
                                          "VALUES (%1, True, %2, '0001', '', '', '2000-01-01', 'Jxc')")
                               .arg(q(djlx + QStringLiteral("name")), q(characters)));
        return characters + datePart + QStringLiteral("0001");
    }
    if (isTrue(row->field(QStringLiteral("ddzz"))))
        return JxcSql::text(row, QStringLiteral("zy")) + datePart + JxcSql::text(row, QStringLiteral("jkhj"));
    // The custom scheme has no date part: its characters are followed directly by its sequence.
    return JxcSql::text(row, QStringLiteral("fph")) + JxcSql::text(row, QStringLiteral("zhj"));
}

QString DefaultNumberPrefix(const QString& djlx) { return defaultCharacters(djlx); }

// No value means that the type has no numbering row yet, which SaveNumberScheme tells apart from a
// row with empty columns. Unlike GetDefaultDocumentNo, reading here does not create the row.
std::optional<NumberScheme> ReadNumberScheme(const QString& djlx)
{
    auto row = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ddzz], [zy], [jkhj], [fph], [zhj] FROM [jxcgczb] WHERE ") +
                                     numberingRowFilter(djlx));
    if (row->eof())
        return std::nullopt;
    return NumberScheme{isTrue(row->field(0)), JxcSql::text(row, QStringLiteral("zy")), JxcSql::text(row, QStringLiteral("jkhj")),
                        JxcSql::text(row, QStringLiteral("fph")), JxcSql::text(row, QStringLiteral("zhj"))};
}

namespace {

// The columns of the numbering row, each with its value in the form the statement writes it.
QList<QPair<QString, QString>> schemeColumns(const NumberScheme& s)
{
    // The values are already SQL text, so the same strings serve to compare two schemes and to
    // write one. The fixed order lets SaveNumberScheme match the lists by index.
    return {{QStringLiteral("ddzz"), s.useDefault ? QStringLiteral("True") : QStringLiteral("False")},
            {QStringLiteral("zy"), q(s.characters)},
            {QStringLiteral("jkhj"), q(s.sequence)},
            {QStringLiteral("fph"), q(s.customCharacters)},
            {QStringLiteral("zhj"), q(s.customSequence)}};
}

} // namespace

// Merges by column: only what the user changed is checked and written. With sequence 0005 loaded
// and 0006 stored since, a change of the characters alone goes through and keeps 0006, but typing
// 0010 as the sequence is refused.
QString SaveNumberScheme(const QString& djlx, const std::optional<NumberScheme>& loaded, const NumberScheme& scheme)
{
    const auto refusal = [&] {
        const std::optional<NumberScheme> stored = ReadNumberScheme(djlx);
        // The row appeared or vanished since it was loaded, so there is nothing to compare column
        // by column. After this test, stored and loaded are both present or both absent.
        if (stored.has_value() != loaded.has_value())
            return loadedrecord::kChangedRecordMessage;
        if (!stored)
            return QString();
        const auto now = schemeColumns(*stored), shown = schemeColumns(*loaded), typed = schemeColumns(scheme);
        for (qsizetype i = 0; i < typed.size(); ++i)
            if (typed[i].second != shown[i].second && now[i].second != shown[i].second)
                return loadedrecord::kChangedRecordMessage;
        return QString();
    };
    return mdlDAO::runCheckedWrite(refusal, [&] {
        const auto typed = schemeColumns(scheme);
        // The refusal step has established that there is still no row, so this insert does not
        // make a second one.
        if (!loaded) {
            QStringList names, values;
            for (const auto& [name, value] : typed)
                names << QLatin1Char('[') + name + QLatin1Char(']'), values << value;
            // All values go into one arg call. In chained calls a percent sign followed by a digit
            // in a typed value would be taken for a place to fill.
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [jxcgczb] ([djlx], %1, [fsrq], [dh]) VALUES (%2, %3, '2000-01-01', 'Jxc')")
                                   .arg(names.join(u','), q(djlx + QStringLiteral("name")), values.join(u',')));
            return;
        }
        const auto shown = schemeColumns(*loaded);
        QStringList sets;
        for (qsizetype i = 0; i < typed.size(); ++i)
            if (typed[i].second != shown[i].second)
                sets << QStringLiteral("[%1]=%2").arg(typed[i].first, typed[i].second);
        // With nothing changed there is no statement, since an UPDATE with an empty SET list would
        // fail.
        if (!sets.isEmpty())
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET %1 WHERE %2").arg(sets.join(u','), numberingRowFilter(djlx)));
    });
}

// Moves on the sequence of the scheme in use, jkhj for the default and zhj for the custom one; the
// other keeps its place. A type without a numbering row is left alone.
void AdvanceDocumentNumber(const QString& djlx)
{
    auto row = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ddzz], [jkhj], [fph], [zhj] FROM [jxcgczb] WHERE ") +
                                     numberingRowFilter(djlx));
    if (row->eof())
        return;
    const bool defaultScheme = isTrue(row->field(QStringLiteral("ddzz")));
    const QString column = defaultScheme ? QStringLiteral("jkhj") : QStringLiteral("zhj");
    const QString sequence = JxcSql::text(row, column);
    // A custom scheme with neither characters nor sequence stays blank. With characters only, the
    // sequence starts: empty goes on to 0001.
    if (!defaultScheme && sequence.isEmpty() && JxcSql::text(row, QStringLiteral("fph")).isEmpty())
        return;
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [%1]=%2 WHERE %3")
                           .arg(column, q(nextSequence(sequence)), numberingRowFilter(djlx)));
}

// The name is set only when a row is found. With an unknown role or code the caller keeps what it
// passed in, and no message is shown.
void LookupName(const QString& code, QString& name, const QString& role)
{
    const auto source = Kv_Jxc::TableOfRole(role);
    if (!source)
        return;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %3=%4")
                                        .arg(mdlDAO::QuoteIdentifier(source->nameColumn), mdlDAO::QuoteIdentifier(source->table),
                                             mdlDAO::QuoteIdentifier(source->codeColumn), q(code)));
    if (!rs->eof())
        name = vb::CStr(vb::Nz(rs->field(0), QString()));
}

void CheckPartyCode(bool& ok, const QString& code, QString& name, const QString& role)
{
    ok = true;
    if (code.isEmpty()) {
        name.clear();
        return;
    }
    // The name is also an input: passed in as 业务员 it asks that the person be a salesman. It has to
    // be read before the name is cleared or overwritten below.
    const bool salesmanWanted = name == QStringLiteral("业务员");
    const auto source = Kv_Jxc::TableOfRole(role);
    jet::RecordsetPtr rs;
    if (source) {
        // The salesman flag is selected for zhiyuan only, under an alias without the spaces of the
        // column name. The test further down must not ask for it with another table.
        const bool staff = source->table == QStringLiteral("zhiyuan");
        rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT %1%2 FROM %3 WHERE %4=%5")
                                       .arg(mdlDAO::QuoteIdentifier(source->nameColumn),
                                            staff ? QStringLiteral(", [业 务 员] AS [salesman]") : QString(),
                                            mdlDAO::QuoteIdentifier(source->table), mdlDAO::QuoteIdentifier(source->codeColumn),
                                            q(code)));
    }
    // A role without a table leaves rs null and ends in the same warning as a code that is not
    // found.
    if (!rs || rs->eof()) {
        warn(role + QStringLiteral("代码错误！"));
        ok = false;
        name.clear();
        return;
    }
    // The table is tested before the flag, because the salesman column is in the recordset only
    // for zhiyuan. source is set here, since without it rs would be null and the method would have
    // returned.
    if (salesmanWanted && !(source->table == QStringLiteral("zhiyuan") && isTrue(rs->field(QStringLiteral("salesman"))))) {
        warn(QStringLiteral("请选择是‘业务员’属性的职员！"));
        ok = false;
        name.clear();
        return;
    }
    name = vb::CStr(vb::Nz(rs->field(0), QString()));
}

namespace {

// An empty code is accepted and clears the three texts. A wrong code warns and sets ok to false
// but leaves the texts as they were, unlike CheckPartyCode, which clears the name.
void lookupGoods(bool saleableOnly, bool& ok, const QString& code, QString& name, QString& model, QString& unit)
{
    ok = true;
    if (code.isEmpty()) {
        name.clear();
        model.clear();
        unit.clear();
        return;
    }
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [chmc], [chggxh], [chjldw] FROM [cunhuodaima] WHERE [chdm]=%1%2")
                                        .arg(q(code), saleableOnly ? QStringLiteral(" AND [chsfxs]=True") : QString()));
    if (rs->eof()) {
        warn(QStringLiteral("货物代码错误！"));
        ok = false;
        return;
    }
    name = JxcSql::text(rs, QStringLiteral("chmc"));
    model = JxcSql::text(rs, QStringLiteral("chggxh"));
    unit = JxcSql::text(rs, QStringLiteral("chjldw"));
}

} // namespace

void LookupGoods(bool& ok, const QString& code, QString& name, QString& model, QString& unit)
{
    lookupGoods(false, ok, code, name, model, unit);
}

void LookupSaleableGoods(bool& ok, const QString& code, QString& name, QString& model, QString& unit)
{
    lookupGoods(true, ok, code, name, model, unit);
}

// The book's current month takes documents when it is not closed and does not lie before the month
// in which inventory began. Without a start row or a book row there is nothing to compare, and the
// answer is yes.
bool CanAddInCurrentMonth()
{
    auto start = mdlDAO::OpenRecordset(QStringLiteral("SELECT [BEGINYEAR], [BEGINUE] FROM [jxcinitialize]"));
    if (start->eof())
        return true;
    auto book = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [qpls]"));
    if (book->eof())
        return true;
    const int year = int(vb::Val(book->field(QStringLiteral("ij"))));
    const int month = int(vb::Val(book->field(QStringLiteral("ue"))));
    // Each month has its own flag column, sfjz1 to sfjz12. The range test comes first so that a
    // month outside 1 to 12 does not ask for a column by a name such as sfjz0.
    const bool closed = month >= 1 && month <= 12 && isTrue(book->field(QStringLiteral("sfjz%1").arg(month)));
    // Once the book is in a later year, the start month no longer matters. With a start in 2024/5,
    // period 2024/3 is refused, while 2025/3 depends only on its closing flag.
    if (int(vb::Val(start->field(0))) < year)
        return !closed;
    return int(vb::Val(start->field(1))) <= month && !closed;
}

void CheckDay(const QString& day, int year, int month, bool& ok)
{
    bool isNumber = false;
    const int d = day.trimmed().toInt(&isNumber);
    // The day is checked within the given month: 31 fails for April, and 29 passes for February
    // only in a leap year. Empty text is not a number and fails too.
    ok = isNumber && QDate::isValid(year, month, d);
    if (!ok)
        warn(QStringLiteral("日期非法，请重新输入！"));
}

void CanModifyDocument(const QString& djlx, const QString& id, bool& ok) { ok = Kv_Jxc::CanEditDocument(djlx, id) == 0; }

QString GetAccountingSupervisor()
{
    return vb::CStr(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT [kjmonitor] FROM [qpls]")), QString()));
}

bool IsEditKey(int keyCode) { return keyCode != 13 && (keyCode < 33 || keyCode > 40); }

namespace OpenLines {

// Blank or null text is zero. Results are brought to kQuantityDecimals, so that sums and
// comparisons work on one scale; text the exact parser does not take goes through ValExact
// instead.
vb::Scaled quantityOf(const QVariant& stored)
{
    const QString textValue = vb::Trim(vb::CStr(vb::Nz(stored, QString())));
    if (textValue.isEmpty())
        return vb::Scaled::fromUnits(0, kQuantityDecimals);
    if (auto exact = vb::Scaled::tryParse(textValue, kQuantityDecimals))
        return exact->rescaled(kQuantityDecimals);
    return vb::ValExact(textValue, kQuantityDecimals);
}

QString quantityText(const vb::Scaled& value)
{
    QString out = value.toText();
    // Zeros are cut only behind a decimal point: 12.500 becomes 12.5 and 3.000 becomes 3, but 100
    // stays 100.
    if (out.contains(u'.')) {
        while (out.endsWith(u'0'))
            out.chop(1);
        if (out.endsWith(u'.'))
            out.chop(1);
    }
    // A small negative value that prints as -0.000 would otherwise be left as -0.
    return out == QStringLiteral("-0") ? QStringLiteral("0") : out;
}

// Fills the lines of the same goods in the order given, each up to what is still open on it, and
// puts the result in drawn. With lines of 5 and 3 and 6 drawn, they get 5 and 1. Goods that no
// line holds are passed over.
void shareOut(std::vector<SourceLine>& lines, const QHash<QString, vb::Scaled>& drawn)
{
    // Goods codes meet as the book compares them, without case.
    QHash<QString, vb::Scaled> leftOf;
    // Codes that differ only in case arrive as separate keys and are added up here before sharing.
    for (auto it = drawn.cbegin(); it != drawn.cend(); ++it) {
        vb::Scaled& sum = leftOf[JxcSql::foldedCode(it.key())];
        sum = sum + it.value();
    }
    std::vector<QString> goods(lines.size());
    std::transform(lines.begin(), lines.end(), goods.begin(), [](const SourceLine& l) { return JxcSql::foldedCode(l.goods); });
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SourceLine& line = lines[i];
        vb::Scaled& left = leftOf[goods[i]];
        bool lastOfGoods = true;
        for (std::size_t j = i + 1; j < lines.size() && lastOfGoods; ++j)
            lastOfGoods = goods[j] != goods[i];
        const vb::Scaled open = line.quantity - line.earlier;
        const vb::Scaled zero = vb::Scaled::fromUnits(0, kQuantityDecimals);
        // The last line of the goods takes all that is left, even beyond its quantity, so nothing
        // drawn gets lost: with lines of 5 and 3 and 10 drawn, it receives 5 and shows the excess
        // of 2.
        if (lastOfGoods)
            line.drawn = left;
        else if (open > zero)
            line.drawn = std::clamp(left, zero, open);
        else
            line.drawn = std::clamp(left, open, zero);
        left = left - line.drawn;
    }
}

bool isOpen(const SourceLine& line)
{
    const vb::Scaled zero = vb::Scaled::fromUnits(0, kQuantityDecimals);
    const vb::Scaled reached = line.taken();
    // The comparison follows the sign of the line: 5 with 3 taken is open, and so is -5 with -3
    // taken. A line with quantity zero is not open.
    return line.quantity > zero ? line.quantity > reached : line.quantity < zero && reached > line.quantity;
}

} // namespace OpenLines

namespace {

using namespace OpenLines;

// earlierColumn: what earlier years took of each line, oldsl for drawing documents, oldthsl for returns.
std::vector<SourceLine> sourceLines(const QString& sourceType, const QString& sourceNumber,
                                    const QString& earlierColumn = QStringLiteral("oldsl"))
{
    // The order decides which line shareOut fills first. It matches the order within a document
    // used by the year change, so both attribute drawn quantities to the same lines. The rowid is
    // kept as the key for writing a line back.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT rowid AS [rowKey], [hwdm], [sl], %3 AS [earlier] FROM [jxcgcfb] "
                                                   "WHERE [djlx]=%1 AND [dh]=%2 ORDER BY Val([sxh]), rowid")
                                        .arg(q(sourceType), q(sourceNumber), mdlDAO::QuoteIdentifier(earlierColumn)));
    std::vector<SourceLine> lines;
    for (; !rs->eof(); rs->moveNext())
        lines.push_back({qint64(vb::Val(rs->field(0))), JxcSql::text(rs, QStringLiteral("hwdm")),
                         quantityOf(rs->field(QStringLiteral("sl"))), quantityOf(rs->field(QStringLiteral("earlier"))),
                         vb::Scaled::fromUnits(0, kQuantityDecimals)});
    return lines;
}

// The drawn quantity of each goods over the drawing documents of the source.
QHash<QString, vb::Scaled> drawnByGoods(const QString& drawnType, const QString& sourceNumber, const QString* editedNumber,
                                       bool withLosses)
{
    // The drawing documents name their source in the header's ydh, hence the join. editedNumber
    // leaves out the stored version of the document being edited, whose quantities would otherwise
    // count against itself.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT l.[hwdm], l.[sl], l.[sh] FROM [jxcgcfb] AS l INNER JOIN [jxcgczb] AS h "
                                                   "ON l.[djlx]=h.[djlx] AND l.[dh]=h.[dh] WHERE h.[djlx]=%1 AND h.[ydh]=%2%3")
                                        .arg(q(drawnType), q(sourceNumber),
                                             editedNumber ? QStringLiteral(" AND h.[dh]<>") + q(*editedNumber) : QString()));
    QHash<QString, vb::Scaled> drawn;
    for (; !rs->eof(); rs->moveNext()) {
        // Keys are goods codes as stored, case included; shareOut brings them together.
        vb::Scaled& sum = drawn[JxcSql::text(rs, QStringLiteral("hwdm"))];
        sum = sum + quantityOf(rs->field(QStringLiteral("sl")));
        if (withLosses)
            sum = sum + quantityOf(rs->field(QStringLiteral("sh")));
    }
    return drawn;
}

// The id arrives as text and is rounded to a whole number before it enters the statement. An id
// that is not stored gives an empty number.
QString numberOfDocument(const QString& djlx, const QString& id)
{
    return vb::CStr(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT [dh] FROM [jxcgczb] WHERE [djlx]=%1 AND [id]=%2")
                                                 .arg(q(djlx), QString::number(qint64(std::llround(vb::Val(id)))))),
                           QString()));
}

} // namespace

// Stores the open quantity of each source line in ydhsl and tells whether the source is drawn out.
// Losses (sh) count as drawn, and the document named by editedNumber does not count.
bool UpdateOpenQuantities(const QString& sourceType, const QString& drawnType, const QString& sourceNumber,
                          const QString& editedNumber)
{
    std::vector<SourceLine> lines = sourceLines(sourceType, sourceNumber);
    // A source without lines is reported as not drawn out, and nothing is written.
    if (lines.empty())
        return false;
    shareOut(lines, drawnByGoods(drawnType, sourceNumber, &editedNumber, true));
    bool allDrawn = true;
    // The lines are updated in one transaction, so a failure part way does not leave ydhsl half
    // new and half old.
    mdlDAO::Transaction transaction;
    for (const SourceLine& line : lines) {
        allDrawn = allDrawn && !isOpen(line);
        const QString remaining = allDrawn ? QStringLiteral("0") : quantityText(line.quantity - line.earlier - line.drawn);
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgcfb] SET [ydhsl]=%1 WHERE rowid=%2").arg(q(remaining), QString::number(line.rowKey)));
    }
    transaction.Commit();
    return allDrawn;
}

// Finds the source by id and only reads. Losses are left out here, and all drawing documents
// count. A source without lines passes as fully drawn, where UpdateOpenQuantities answers false.
bool IsFullyDrawn(const QString& sourceType, const QString& drawnType, const QString& sourceId)
{
    const QString number = numberOfDocument(sourceType, sourceId);
    std::vector<SourceLine> lines = sourceLines(sourceType, number);
    shareOut(lines, drawnByGoods(drawnType, number, nullptr, false));
    const vb::Scaled zero = vb::Scaled::fromUnits(0, kQuantityDecimals);
    return std::none_of(lines.begin(), lines.end(),
                        [&](const SourceLine& line) { return line.quantity - line.earlier - line.drawn > zero; });
}

std::vector<SourceLine> ReturnedOfSource(const QString& sourceType, const QString& returnType, const QString& sourceNumber,
                                         const QString& excludedReturn)
{
    // oldthsl takes the place of oldsl, so earlier holds what was returned before and the sharing
    // is limited by what can still be returned of each line, not by what can still be drawn.
    std::vector<SourceLine> lines = sourceLines(sourceType, sourceNumber, QStringLiteral("oldthsl"));
    shareOut(lines, drawnByGoods(returnType, sourceNumber, &excludedReturn, false));
    return lines;
}

QHash<QString, vb::Scaled> DrawnOfSource(const QString& drawnType, const QString& sourceNumber, const QString& excludedNumber)
{
    // An empty excludedNumber means that no document is left out.
    return drawnByGoods(drawnType, sourceNumber, excludedNumber.isEmpty() ? nullptr : &excludedNumber, true);
}

QHash<QString, vb::Scaled> SourceQuantities(const QString& sourceType, const QString& sourceNumber)
{
    QHash<QString, vb::Scaled> held;
    for (const SourceLine& line : sourceLines(sourceType, sourceNumber)) {
        vb::Scaled& sum = held[line.goods];
        // Only what earlier years left of each line counts: a line of 10 with 4 in oldsl adds 6.
        // Several lines of the same goods add up under the code as stored.
        sum = sum + (line.quantity - line.earlier);
    }
    return held;
}

// A J04 goes back to a J02. For other return types the stored documents decide: a J12 with that
// number comes first, and without one the source is taken to be a J17.
QString ReturnSourceType(const QString& returnType, const QString& sourceNumber)
{
    if (returnType == QStringLiteral("J04"))
        return QStringLiteral("J02");
    const bool sale = mdlDAO::RecordExists(QStringLiteral("jxcgczb"), QStringLiteral("[djlx]='J12' AND [dh]=%1").arg(q(sourceNumber)));
    return sale ? QStringLiteral("J12") : QStringLiteral("J17");
}

// Adds the settlement lines still in the book to wfje, which holds what was paid before the
// current year: 100.00 in wfje with lines of 50.00 and 25.50 gives 175.50. J12 is settled by J16,
// other types by J06.
QString GetPaidAmount(const QString& djlx, const QString& id, const QDate& date)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [dh], [wfje], [fsrq] FROM [jxcgczb] WHERE [djlx]=%1 AND [id]=%2")
                                        .arg(q(djlx), QString::number(qint64(std::llround(vb::Val(id))))));
    for (; !rs->eof(); rs->moveNext()) {
        const auto day = vb::toDateTime(rs->field(QStringLiteral("fsrq")));
        // A header dated in another year than the one asked for, or without a readable date, is
        // passed over; if none remains, the result is zero.
        if (!day || day->date().year() != date.year())
            continue;
        vb::Cents paid = vb::ValCents(rs->field(QStringLiteral("wfje")));
        const QString settling = djlx == QStringLiteral("J12") ? QStringLiteral("J16") : QStringLiteral("J06");
        auto lines = mdlDAO::OpenRecordset(QStringLiteral("SELECT [zzse] FROM [jxcgcfb] WHERE [djlx]=%1 AND [yddh]=%2")
                                               .arg(q(settling), q(JxcSql::text(rs, QStringLiteral("dh")))));
        for (; !lines->eof(); lines->moveNext())
            paid += vb::ValCents(lines->field(0));
        return paid.toText();
    }
    return vb::Cents().toText();
}

// Without a settings row the answer is no, but a row whose flag is empty counts as joined.
bool IsJoinedWithLedger()
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [SFJHZW] FROM [jxcinitialize]"));
    if (rs->eof())
        return false;
    const QVariant joined = rs->field(QStringLiteral("SFJHZW"));
    return !joined.isValid() || joined.isNull() || vb::CBool(joined);
}

// The four known roles are found by their icon, so the class is found even under another name.
// Other roles are looked up as the class name itself, and an unknown one gives an empty string.
QString GetPartyClass(const QString& role)
{
    static const QHash<QString, int> icons{{QStringLiteral("供应商"), 6}, {QStringLiteral("客户"), 2},
                                           {QStringLiteral("部门"), 3}, {QStringLiteral("职员"), 1}};
    const auto icon = icons.constFind(role);
    const QString filter = icon != icons.constEnd() ? QStringLiteral("[icon]='%1'").arg(*icon)
                                                    : QStringLiteral("[lb]=") + mdlDAO::QuoteSql(role);
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [lb] FROM [leibie] WHERE ") + filter);
    return rs->eof() ? QString() : vb::CStr(rs->field(QStringLiteral("lb")));
}

// The way back from GetPartyClass: a class with one of the four icons gives its role, any other
// class gives its own name, and a class that is not stored gives an empty string.
QString GetClassRole(const QString& klass)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [icon] FROM [leibie] WHERE [lb]=") + mdlDAO::QuoteSql(klass));
    if (rs->eof())
        return {};
    switch (int(vb::Val(rs->field(QStringLiteral("icon"))))) {
    case 1: return QStringLiteral("职员");
    case 6: return QStringLiteral("供应商");
    case 2: return QStringLiteral("客户");
    case 3: return QStringLiteral("部门");
    default: return klass;
    }
}

QString AuxItemNameOrWarn(const QString& klass, const QString& itemCode)
{
    // No code is not an error, so this returns without a warning. Callers get an empty name in
    // both cases.
    if (itemCode.isEmpty())
        return {};
    QString name;
    bool found = false;
    mAccount::GetAuxItemName(klass, itemCode, name, found);
    if (found)
        return name;
    dialogs::MsgBox(GetClassRole(klass) + QStringLiteral("代码错误！"), dialogs::vbExclamation);
    return {};
}

namespace {

// The setting's row; the four per-party settings are kept per supplier or customer (gstrJxcAcctCode).
QString settlementSettingFilter(const QString& setting)
{
    // A setting is a row of jxcgczb with its name in djlx. For the per-party settings
    // gstrJxcAcctCode must already hold the supplier's or customer's code, because the filter
    // takes it from there and not from a parameter.
    QString filter = QStringLiteral("[djlx]=") + JxcSql::q(setting);
    if (Kv_Jxc::IsSupplierSetting(setting))
        filter += QStringLiteral(" AND [gys]=") + JxcSql::q(mdlGlobal::gstrJxcAcctCode);
    else if (Kv_Jxc::IsCustomerSetting(setting))
        filter += QStringLiteral(" AND [LSZD2]=") + JxcSql::q(mdlGlobal::gstrJxcAcctCode);
    return filter;
}

} // namespace

// Returns true only if an account is already stored. Otherwise it warns, opens the form for
// choosing one and still returns false, so the caller has to stop and check again later.
bool CheckSettlementAccount(const QString& setting, const QString& djlx, bool readOnly)
{
    // In SQL a null kjkm does not satisfy this comparison either, so null and empty both count as
    // not set.
    if (mdlDAO::RecordExists(QStringLiteral("jxcgczb"), settlementSettingFilter(setting) + QStringLiteral(" AND [kjkm]<>''")))
        return true;
    mAccount::RestoreMousePointer();
    dialogs::MsgBox(QStringLiteral("请指定") + setting + QStringLiteral("！"), dialogs::vbExclamation);
    FormRegistry::ShowByName(QStringLiteral("Kv_会计科目"), nullptr,
                             {{QStringLiteral("KjkmName"), setting}, {QStringLiteral("ReadOnly"), readOnly},
                              {QStringLiteral("Djlx"), djlx}});
    return false;
}

// The three results are always overwritten and come back empty when the setting has no row.
void GetSettlementAccount(const QString& setting, QString& account, QString& klass, QString& item)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [kjkm], [hsxml], [hsxmdm] FROM [jxcgczb] WHERE ") + settlementSettingFilter(setting));
    account = rs->eof() ? QString() : JxcSql::text(rs, QStringLiteral("kjkm"));
    klass = rs->eof() ? QString() : JxcSql::text(rs, QStringLiteral("hsxml"));
    item = rs->eof() ? QString() : JxcSql::text(rs, QStringLiteral("hsxmdm"));
}

namespace {

QString chartValue(const QString& code, const QString& column)
{
    const QVariant v = mdlDAO::GetScalar(QStringLiteral("SELECT TOP 1 %1 FROM qpyeyjlj WHERE Facctid = %2 ORDER BY Facctid")
                                             .arg(mdlDAO::QuoteIdentifier(column), JxcSql::q(code)));
    return v.isValid() ? v.toString() : QString();
}

QString accountNature(const QString& postingCode)
{
    // Only the part before the first hyphen is an account of the chart: 1122-C001 is looked up as
    // 1122.
    return chartValue(postingCode.section(u'-', 0, 0), QStringLiteral("kmxz"));
}

void warnPosting(const QString& text)
{
    mAccount::RestoreMousePointer();
    mdlGlobal::ShowMsgBox(text, dialogs::vbExclamation, dialogs::defaultTitle());
}

} // namespace

// The checks are the store's (an account whose only children are generated item sub-accounts is a
// detail account); this adds the messages, the full name and the item's posting code.
bool CheckPostingAccount(QString& code, QString& klass, QString& itemCode, QString& fullName, QString& itemName,
                         const QString& label)
{
    // Put together before code is extended below, so the messages show the code as it was entered.
    const QString shown = label + QStringLiteral("【") + code + QStringLiteral("】");
    // On a refusal fullName does not carry a name but tells which entry is wrong, the account or
    // the auxiliary item.
    const auto refuse = [&](const QString& message, const QString& named) {
        warnPosting(message);
        fullName = named;
        return false;
    };
    const QString account = QStringLiteral("科目");
    const QString item = QStringLiteral("核算项目");
    switch (Kv_Jxc::CheckAccountCode(code, klass, itemCode)) {
    case 0: break;
    case -10: return refuse(QStringLiteral("请指定") + label + QStringLiteral("会计科目！"), account);
    case -1: return refuse(shown + QStringLiteral("科目代码错误，请重新输入！"), account);
    case -2: return refuse(shown + QStringLiteral("为非明细科目,请重新输入！"), account);
    case -20: return refuse(shown + QStringLiteral("为固定资产科目或累计折旧科目，请重新输入！"), account);
    case -4: return refuse(label + QStringLiteral("核算项目类已被删除！"), item);
    // Any result not listed above is taken as a wrong item code, so a new result of
    // CheckAccountCode needs its own case.
    default: return refuse(label + QStringLiteral("核算项目代码错误，请重新输入！"), item);
    }
    fullName = mAccount::GetAccountFullName(code);
    itemName.clear();
    if (itemCode.isEmpty())
        return true;
    // The item has passed CheckAccountCode by now, so found is not tested.
    bool found = false;
    mAccount::GetAuxItemName(klass, itemCode, itemName, found);
    // Changes the caller's code to the posting code: 1122 with item C001 becomes 1122-C001, the
    // form accountNature and IsQuantityAccount take apart again. The next check must start from
    // the bare account code, or the item is appended to a code that already has one.
    code += u'-' + itemCode;
    fullName += u'-' + itemName;
    return true;
}

bool IsCashOrBankAccount(const QString& postingCode)
{
    const QString nature = accountNature(postingCode);
    return nature == QStringLiteral("现金科目") || nature == QStringLiteral("银行存款");
}

bool IsQuantityAccount(const QString& postingCode)
{
    // The item part is cut off here as well, so posting codes with and without an item give the
    // same answer.
    return chartValue(postingCode.section(u'-', 0, 0), QStringLiteral("zb")) == QStringLiteral("数量三栏帐");
}

QString DocumentFormName(const QString& djlx)
{
    // J01 opens the form KvJ01; the forms must be registered under these names.
    return QStringLiteral("Kv") + djlx;
}

QVariantMap DocumentFormMembers(const QString& djlx, const QString& id, const DocumentOpening& how)
{
    // The id goes to a member named after the type, such as IDJ01. The optional members are added
    // only when they are set, so a form otherwise keeps its own initial values.
    QVariantMap members{{QStringLiteral("ID") + djlx, id}, {QStringLiteral("gblnJxcOpenDoc"), how.openStored}};
    if (!how.action.isEmpty())
        members.insert(QStringLiteral("gstrJxcAction"), how.action);
    if (how.viewOnly)
        members.insert(QStringLiteral("ViewOnly"), true);
    if (how.navigationOff)
        members.insert(QStringLiteral("NavigationOff"), true);
    return members;
}

// Until the document forms are registered, ShowByName announces that they are not there.
void ShowDocument(const QString& djlx, long id)
{
    static const QStringList types = {
        QStringLiteral("J01"), QStringLiteral("J02"), QStringLiteral("J03"), QStringLiteral("J04"), QStringLiteral("J05"),
        QStringLiteral("J06"), QStringLiteral("J11"), QStringLiteral("J12"), QStringLiteral("J13"), QStringLiteral("J14"),
        QStringLiteral("J15"), QStringLiteral("J16"), QStringLiteral("J17"), QStringLiteral("J21"), QStringLiteral("J22"),
        QStringLiteral("J23"), QStringLiteral("J24"), QStringLiteral("J25"), QStringLiteral("J26"), QStringLiteral("J27"),
        QStringLiteral("J28"), QStringLiteral("J29")};
    // An unknown type is ignored without a message.
    if (!types.contains(djlx))
        return;
    // Opens a stored document on its own, with navigation to others switched off.
    DocumentOpening how;
    how.openStored = true;
    how.navigationOff = true;
    FormRegistry::ShowByName(DocumentFormName(djlx), nullptr, DocumentFormMembers(djlx, QString::number(id), how));
}

} // namespace KvJxc
