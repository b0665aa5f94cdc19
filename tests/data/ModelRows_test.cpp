// Checks the model database's rows as shipped in data/model/rows: the industries, their preset
// charts and cash-flow layouts must agree with the wizard's and the change of system's position rules.
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

// One CSV file: an unquoted empty field is Null, a quoted one ("") is the empty text.
struct CsvTable
{
    // Column names in file order; a name's position here is the index of its value in each row.
    QStringList header;
    // Data rows without the header. The parser does not compare their length with the header,
    // which is left to the first test below.
    QList<QList<QVariant>> rows;

    // Exact, case-sensitive lookup that gives -1 for an unknown name. QList::value answers such an
    // index with a default QVariant, so a misspelt column reads as empty text and as Null instead
    // of stopping the test.
    int column(const QString& name) const { return header.indexOf(name); }
    QString text(const QList<QVariant>& row, const QString& name) const
    {
        // Null and empty text both come out as an empty string here; isNull is needed to tell them
        // apart.
        return row.value(column(name)).toString();
    }
    bool isNull(const QList<QVariant>& row, const QString& name) const
    {
        return !row.value(column(name)).isValid();
    }
};

// Holds either a table or an error text that names the file. Callers test the table first.
struct ParseResult
{
    std::optional<CsvTable> table;
    QString error;
};

QString rowsDir()
{
    return QStringLiteral(CORVANE_DATA_DIR) + QStringLiteral("/model/rows");
}

// Reads the file in one pass, character by character, and returns an error at the first departure
// from the strict format: UTF-8 without a byte-order mark, bare line feeds, and a line feed after
// the last row.
ParseResult parseCsv(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("cannot open ") + path};
    const QByteArray bytes = file.readAll();
    // Tested on the raw bytes because the decoder skips a leading mark by default, after which it
    // could no longer be seen.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {std::nullopt, QStringLiteral("byte-order mark in ") + path};
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoder returns a lazy result, and the assignment to a QString is what runs the
    // conversion. hasError says something about the file only after that.
    const QString content = decoder(bytes);
    if (decoder.hasError())
        return {std::nullopt, QStringLiteral("not UTF-8: ") + path};

    QList<QList<QVariant>> records;
    QList<QVariant> record;
    QString field;
    bool quoted = false;      // the current field started with a quote
    bool inQuotes = false;    // inside the quoted part
    bool fieldStarted = false;
    // Closes the current field and resets the state for the next one. An unquoted empty field
    // becomes an invalid QVariant, a quoted one a valid QVariant holding empty text.
    auto endField = [&] {
        record.append(quoted ? QVariant(field) : (field.isEmpty() ? QVariant() : QVariant(field)));
        field.clear();
        quoted = inQuotes = fieldStarted = false;
    };
    // Runs by index because a doubled quote needs a look at the next character and then a skip
    // over it.
    for (qsizetype i = 0; i < content.size(); ++i) {
        const QChar c = content.at(i);
        if (inQuotes) {
            if (c == u'"') {
                // Inside quotes two quote characters stand for one, so the field written
                // \"x,""y""" reads as x,"y". A single quote ends the quoted part.
                if (i + 1 < content.size() && content.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                // Commas, line feeds and carriage returns inside quotes are ordinary text, so a
                // field may span several lines.
                field += c;
            }
        } else if (c == u'"' && !fieldStarted) {
            // A quote opens a quoted field only as its first character. Later in an unquoted field
            // it falls through to the last branch and is kept as text.
            quoted = inQuotes = fieldStarted = true;
        } else if (c == u',') {
            endField();
        } else if (c == u'\n') {
            // The field must be closed before the record is stored, or the last column would be
            // lost. A line ending in a comma therefore gets a final Null field.
            endField();
            records.append(record);
            record.clear();
        } else if (c == u'\r') {
            return {std::nullopt, QStringLiteral("carriage return in ") + path};
        } else {
            // quoted stays true after the closing quote until the field ends, so in "ab"c the c is
            // caught here and not joined to the text.
            if (quoted)
                return {std::nullopt, QStringLiteral("text after a closing quote in ") + path};
            field += c;
            fieldStarted = true;
        }
    }
    if (inQuotes)
        return {std::nullopt, QStringLiteral("unterminated quote in ") + path};
    // After a proper final line feed both the field and the record are empty. A file that stops
    // after a,b still has a in the record and b in the field, and so is refused.
    if (fieldStarted || !record.isEmpty())
        return {std::nullopt, QStringLiteral("last line without a line feed in ") + path};
    if (records.isEmpty())
        return {std::nullopt, QStringLiteral("no header in ") + path};

    CsvTable table;
    // takeFirst removes the header from the records, so it has to run before the rest is stored as
    // the data rows.
    for (const QVariant& name : records.takeFirst())
        table.header.append(name.toString());
    table.rows = records;
    return {table, {}};
}

// Parses each table once and keeps it for the whole test run. The reference points into the hash,
// and loading another table may move its entries, so it must not be used after a load of a
// different table.
const CsvTable& load(const QString& tableName)
{
    static QHash<QString, CsvTable> cache;
    auto it = cache.find(tableName);
    if (it == cache.end()) {
        ParseResult parsed = parseCsv(rowsDir() + u'/' + tableName + QStringLiteral(".csv"));
        if (!parsed.table) {
            // A failed parse is charged to the test that asks for the table first. An empty table
            // is then cached, so later tests get no second parse error but do see a table without
            // rows.
            ADD_FAILURE() << parsed.error.toStdString();
            parsed.table = CsvTable{};
        }
        it = cache.insert(tableName, *parsed.table);
    }
    return *it;
}

QString chartTableName(int tradeId)
{
    // Pads the number to two digits: 7 gives km07 and 24 gives km24.
    return QStringLiteral("km%1").arg(tradeId, 2, 10, QLatin1Char('0'));
}

// One row of a preset chart. The flag is kept beside the parent code because the text alone cannot
// show whether the field was Null or an empty string.
struct Account
{
    QString code, name, parent, kind, ledger, direction;
    bool parentIsNull = false;
};

// Builds the chart sorted by code. A repeated code replaces the earlier row, so the map is then
// smaller than the table, which the tree test uses to find duplicates.
QMap<QString, Account> chartOf(int tradeId)
{
    const CsvTable& t = load(chartTableName(tradeId));
    QMap<QString, Account> accounts;
    for (const auto& row : t.rows) {
        Account a{t.text(row, "kmdm"), t.text(row, "kmmc"), t.text(row, "sjkm"), t.text(row, "kmxz"),
                  t.text(row, "zbxs"), t.text(row, "yefx"), t.isNull(row, "sjkm")};
        accounts.insert(a.code, a);
    }
    return accounts;
}

// Takes the shortest code among accounts without a parent; 0 serves as "none yet" and is the
// result for an empty chart. If top codes of 3 and 4 digits were mixed it would return 3, and the
// tree test would then reject the longer one.
int levelOneLength(const QMap<QString, Account>& chart)
{
    int length = 0;
    for (const Account& a : chart)
        if (a.parent.isEmpty())
            length = length == 0 ? int(a.code.size()) : std::min(length, int(a.code.size()));
    return length;
}

// Levels two and three add two digits each, so with a level-1 length of 4 a third-level code has 8
// digits, such as 22210101.
bool hasLevelThree(const QMap<QString, Account>& chart)
{
    const int l1 = levelOneLength(chart);
    return std::any_of(chart.begin(), chart.end(), [&](const Account& a) { return a.code.size() == l1 + 4; });
}

struct Trade
{
    int id = 0;
    QString name;
    int dispId = 0;
};

// The industries in the wizard's list order (by DispID) or the change window's (by TradeID).
QList<Trade> trades(bool byDispId)
{
    const CsvTable& t = load(QStringLiteral("TradeType"));
    QList<Trade> list;
    for (const auto& row : t.rows)
        list.append({t.text(row, "TradeID").toInt(), t.text(row, "TradeName"), t.text(row, "DispID").toInt()});
    // The sort is stable, so industries with equal keys keep their file order.
    std::stable_sort(list.begin(), list.end(), [&](const Trade& a, const Trade& b) {
        return byDispId ? a.dispId < b.dispId : a.id < b.id;
    });
    return list;
}

QStringList chartFiles()
{
    // The pattern also takes in km00.csv, the chart without an industry.
    return QDir(rowsDir()).entryList({QStringLiteral("km*.csv")}, QDir::Files, QDir::Name);
}

// Columns of the tables that the model's base schema creates, keyed by lower-case table name.
QHash<QString, QSet<QString>> baseSchemaColumns()
{
    // Collects the columns from the CREATE TABLE statements of the schema scripts. A missing
    // folder yields an empty hash, which the caller treats as a reason to skip.
    QHash<QString, QSet<QString>> tables;
    const QDir dir(QStringLiteral(CORVANE_DATA_DIR) + QStringLiteral("/model/schema"));
    // The second group runs up to the ");" that ends the statement. Parentheses inside it, as in a
    // column length, do no harm, but a semicolon within the body would prevent the match.
    static const QRegularExpression createTable(QStringLiteral(R"(CREATE TABLE \[([^\]]+)\]\s*\(([^;]*)\);)"));
    // In multiline mode the pattern is tried at each line start, so a column is found when its
    // bracketed name opens a line. Lines that begin with another word are passed over.
    static const QRegularExpression column(QStringLiteral(R"(^\s*\[([^\]]+)\])"), QRegularExpression::MultilineOption);
    for (const QString& file : dir.entryList({QStringLiteral("*.sql")}, QDir::Files)) {
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString sql = QString::fromUtf8(f.readAll());
        for (auto table = createTable.globalMatch(sql); table.hasNext();) {
            const auto m = table.next();
            // Names are stored in lower case, so look-ups have to lower theirs as well. operator[]
            // creates the set on first use and otherwise extends the existing one.
            QSet<QString>& columns = tables[m.captured(1).toLower()];
            for (auto c = column.globalMatch(m.captured(2)); c.hasNext();)
                columns.insert(c.next().captured(1).toLower());
        }
    }
    return tables;
}

// Dm LIKE pattern of the wizard: a prefix followed by exactly two further characters.
QStringList cashFlowRows(const QString& prefix)
{
    const CsvTable& t = load(QStringLiteral("现金流量表"));
    QStringList names;
    for (const auto& row : t.rows) {
        const QString dm = t.text(row, "Dm");
        // The length test keeps short and long prefixes apart: a code such as 2401 starts with
        // "2", but that prefix wants three characters, so the row belongs to "24" alone.
        if (dm.size() == prefix.size() + 2 && dm.startsWith(prefix))
            names.append(t.text(row, "Mc"));
    }
    return names;
}

// The kinds are compared character by character. 帐 and 账 are different characters, so a row spelt
// with the other one fails.
const QSet<QString> kKinds{"普通科目", "现金科目", "银行存款", "固定资产", "累计折旧", "坏帐准备", "本年利润", "往来科目"};
const QSet<QString> kLedgers{"三栏帐", "多栏帐", "数量三栏帐"};
// Kinds the account editor allows once per chart; the first three may not have sub-accounts.
const QStringList kSingleKinds{"固定资产", "累计折旧", "本年利润", "坏帐准备"};
// The single kinds without 坏帐准备, which may occur once but is allowed sub-accounts.
const QStringList kLeafKinds{"固定资产", "累计折旧", "本年利润"};

} // namespace

TEST(ModelRows, EveryFileParsesWithDistinctColumnsAndFullRows)
{
    const QStringList files = QDir(rowsDir()).entryList({QStringLiteral("*.csv")}, QDir::Files);
    // Guards against a wrong or nearly empty folder, with which the loop below would pass without
    // checking anything.
    ASSERT_GE(files.size(), 30);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const CsvTable& t = load(file.chopped(4));
        ASSERT_FALSE(t.header.isEmpty());
        EXPECT_EQ(QSet<QString>(t.header.begin(), t.header.end()).size(), t.header.size()) << "duplicate column";
        for (const QString& name : t.header)
            EXPECT_FALSE(name.trimmed().isEmpty());
        for (qsizetype r = 0; r < t.rows.size(); ++r)
            EXPECT_EQ(t.rows[r].size(), t.header.size()) << "row " << r + 2;
    }
}

TEST(ModelRows, CsvReaderTellsNullFromEmptyText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("probe.csv"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The written row is an unquoted empty field, an empty pair of quotes, and a quoted field with
    // a comma and doubled quotes, which covers the three cases that the reader must keep apart.
    f.write("a,b,c\n,\"\",\"x,\"\"y\"\"\"\n");
    // Closing flushes the buffered text; parseCsv opens the file anew and might otherwise find it
    // empty.
    f.close();
    const ParseResult parsed = parseCsv(path);
    ASSERT_TRUE(parsed.table) << parsed.error.toStdString();
    const auto& row = parsed.table->rows.at(0);
    EXPECT_FALSE(row.at(0).isValid());
    EXPECT_TRUE(row.at(1).isValid());
    EXPECT_EQ(row.at(1).toString(), QString());
    EXPECT_EQ(row.at(2).toString(), QStringLiteral("x,\"y\""));
}

TEST(ModelRows, EveryPresetChartIsAThreeLevelTree)
{
    const QStringList files = chartFiles();
    ASSERT_EQ(files.size(), 28) << "km00 and km01 … km27";
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const CsvTable& t = load(file.chopped(4));
        // Comparing the lists checks the order of the columns as well as their names.
        EXPECT_EQ(t.header, (QStringList{"kmdm", "kmmc", "sjkm", "kmxz", "zbxs", "yefx"}));
        // Characters 2 and 3 of the file name are the number: km07.csv gives 7.
        const int tradeId = file.mid(2, 2).toInt();
        const QMap<QString, Account> chart = chartOf(tradeId);
        EXPECT_EQ(chart.size(), t.rows.size()) << "duplicate codes";
        const int l1 = levelOneLength(chart);
        ASSERT_TRUE(l1 == 3 || l1 == 4);

        // Counts the direct sub-accounts per parent code. It is complete only when the loop has
        // ended, which is why the leaf kinds are checked in a loop of their own.
        QHash<QString, int> children;
        QSet<QString> siblingNames; // parent code and name: the account editor refuses a name twice under one parent
        for (const Account& a : chart) {
            const QString key = a.parent + u'|' + a.name;
            EXPECT_FALSE(siblingNames.contains(key)) << "name used twice: " << a.name.toStdString();
            siblingNames.insert(key);
            SCOPED_TRACE(a.code.toStdString());
            EXPECT_TRUE(std::all_of(a.code.begin(), a.code.end(), [](QChar c) { return c.isDigit(); }));
            EXPECT_FALSE(a.name.trimmed().isEmpty());
            EXPECT_TRUE(kKinds.contains(a.kind)) << a.kind.toStdString();
            EXPECT_TRUE(kLedgers.contains(a.ledger)) << a.ledger.toStdString();
            EXPECT_TRUE(a.direction == u"借" || a.direction == u"贷");
            if (a.code.size() == l1) {
                // An empty text in quotes would not do here: the field must be a real Null.
                EXPECT_TRUE(a.parentIsNull) << "a level-1 account has no parent";
                continue;
            }
            // With a level-1 length of 4 a sub-account has 6 or 8 digits. Any other length ends
            // the whole test, because the parent rule below would make no sense for it.
            ASSERT_TRUE(a.code.size() == l1 + 2 || a.code.size() == l1 + 4) << "code length";
            // The parent is the code without its last two digits: 22210101 belongs to 222101, and
            // that to 2221.
            EXPECT_EQ(a.parent, a.code.left(a.code.size() - 2));
            EXPECT_TRUE(chart.contains(a.parent)) << "parent missing";
            ++children[a.parent];
        }
        for (const QString& kind : kSingleKinds) {
            const auto n = std::count_if(chart.begin(), chart.end(), [&](const Account& a) { return a.kind == kind; });
            EXPECT_LE(n, 1) << kind.toStdString();
        }
        for (const Account& a : chart) {
            if (kLeafKinds.contains(a.kind)) {
                EXPECT_FALSE(children.contains(a.code)) << a.code.toStdString() << " may not have sub-accounts";
            }
        }
    }
}

// With a level-3 length of 1 the wizard keeps only the last digit of each level-3 part.
TEST(ModelRows, LevelThreeCodesStayDistinctWhenCutToOneDigit)
{
    // Starts at 1 because the chart without an industry has no third level.
    for (int tradeId = 1; tradeId <= 27; ++tradeId) {
        const QMap<QString, Account> chart = chartOf(tradeId);
        const int l1 = levelOneLength(chart);
        QSet<QString> cut;
        for (const Account& a : chart) {
            if (a.code.size() != l1 + 4)
                continue;
            // Under parent 222101 the code 22210101 becomes 2221011. A sibling 22210111 would be
            // cut to the same code, and that is the clash looked for here.
            const QString shortCode = a.parent + a.code.right(1);
            EXPECT_FALSE(cut.contains(shortCode)) << chartTableName(tradeId).toStdString() << " " << a.code.toStdString();
            cut.insert(shortCode);
        }
    }
}

TEST(ModelRows, ChartWithoutIndustryHoldsThreeDigitLevelOneAccountsOnly)
{
    const QMap<QString, Account> chart = chartOf(0);
    ASSERT_FALSE(chart.isEmpty());
    for (const Account& a : chart) {
        // A three-digit code without a parent also rules out sub-accounts, whose codes are longer
        // and name a parent.
        EXPECT_EQ(a.code.size(), 3) << a.code.toStdString();
        EXPECT_TRUE(a.parentIsNull) << a.code.toStdString();
    }
}

TEST(ModelRows, IndustriesAreNumberedOneToTwentySevenWithDistinctOrder)
{
    const QList<Trade> list = trades(false);
    ASSERT_EQ(list.size(), 27);
    QSet<int> dispIds;
    for (int i = 0; i < list.size(); ++i) {
        // The list is sorted by number, so finding i + 1 at each place proves that the numbers run
        // from 1 to 27 without a gap or a repeat.
        EXPECT_EQ(list[i].id, i + 1);
        EXPECT_FALSE(list[i].name.isEmpty());
        EXPECT_LE(list[i].name.size(), 50);
        dispIds.insert(list[i].dispId);
    }
    EXPECT_EQ(dispIds.size(), 27) << "the wizard's order must not depend on ties";
    QStringList expectedCharts{QStringLiteral("km00.csv")};
    for (const Trade& t : list)
        expectedCharts.append(chartTableName(t.id) + QStringLiteral(".csv"));
    // chartFiles returns the names sorted, so the expected list is sorted too. The comparison then
    // fails on a missing chart as well as on one that belongs to no industry.
    expectedCharts.sort();
    EXPECT_EQ(chartFiles(), expectedCharts);
}

// The wizard's rules by list position (DispID order): level-1 length, lower bound of the
// level-3 length and the cash-flow rows a new book keeps.
TEST(ModelRows, WizardPositionRulesMatchTheChartsTheySelect)
{
    // Own means rows that start with the industry's own number, General the shared rows that start
    // with 0, and None that neither is kept, in which case no rows with the industry's number may
    // exist.
    enum class CashFlow { Own, None, General };
    struct Case
    {
        int position, tradeId, l1, l3Bound;
        CashFlow cashFlow;
    };
    using enum CashFlow;
    // Each entry holds position, TradeID, level-1 length, level-3 bound and layout. Position 0 is
    // industry 24, for example, with four-digit top accounts, a bound of 2 and its own layout. A
    // change of DispID in the rows moves industries and has to be matched here.
    const QList<Case> cases{
        {0, 24, 4, 2, Own},      {1, 25, 4, 2, Own},      {2, 19, 4, 2, Own},      {3, 20, 4, 2, Own},
        {4, 15, 4, 0, Own},      {5, 16, 3, 0, None},     {6, 17, 3, 0, None},     {7, 22, 4, 0, None},
        {8, 1, 3, 0, General},   {9, 2, 3, 0, General},   {10, 3, 3, 0, General},  {11, 4, 3, 0, General},
        {12, 5, 3, 0, General},  {13, 6, 3, 0, General},  {14, 7, 3, 0, General},  {15, 8, 3, 0, General},
        {16, 9, 3, 0, General},  {17, 10, 3, 0, General}, {18, 11, 3, 0, General}, {19, 14, 4, 2, General},
        {20, 27, 4, 0, General}, {21, 12, 3, 0, General}, {22, 13, 3, 0, General}, {23, 18, 3, 0, General},
        {24, 21, 3, 0, General}, {25, 23, 3, 0, General}, {26, 26, 3, 0, General},
    };
    const QList<Trade> list = trades(true);
    ASSERT_EQ(list.size(), cases.size());
    for (const Case& c : cases) {
        const Trade& trade = list[c.position];
        SCOPED_TRACE(QStringLiteral("position %1, %2").arg(c.position).arg(trade.name).toStdString());
        EXPECT_EQ(trade.id, c.tradeId);
        const QMap<QString, Account> chart = chartOf(trade.id);
        EXPECT_EQ(levelOneLength(chart), c.l1);
        // The check goes one way: a chart with a third level needs the bound 2, but a bound of 2
        // does not require the chart to have one.
        if (hasLevelThree(chart)) {
            EXPECT_EQ(c.l3Bound, 2) << "a level-3 length of 0 would drop the chart's level-3 accounts";
        }
        // The prefix is the plain number without zero padding, unlike in the chart file names.
        const QString own = QString::number(trade.id);
        switch (c.cashFlow) {
        case Own: {
            const QStringList kept = cashFlowRows(own);
            EXPECT_GE(kept.size(), 20);
            // Besides enough rows, the layout needs a line for the net increase, found by part of
            // its name.
            EXPECT_TRUE(std::any_of(kept.begin(), kept.end(), [](const QString& s) { return s.contains(u"净增加额"); }));
            break;
        }
        case None:
            EXPECT_TRUE(cashFlowRows(own).isEmpty()) << "a layout no position keeps";
            break;
        case General:
            EXPECT_GE(cashFlowRows(QStringLiteral("0")).size(), 20);
            break;
        }
    }
}

// Every cash-flow row belongs to exactly one layout that some position keeps.
TEST(ModelRows, CashFlowRowsBelongToOneKeptLayout)
{
    QStringList prefixes{QStringLiteral("0")};
    const QList<Trade> list = trades(true);
    // Positions 0 to 4 are the ones marked Own in the wizard's cases above, so the two have to
    // change together.
    for (int p = 0; p <= 4 && p < list.size(); ++p)
        prefixes.append(QString::number(list[p].id));
    const CsvTable& t = load(QStringLiteral("现金流量表"));
    ASSERT_FALSE(t.rows.isEmpty());
    QSet<QString> codes;
    for (const auto& row : t.rows) {
        const QString dm = t.text(row, "Dm");
        EXPECT_FALSE(codes.contains(dm)) << "duplicate Dm " << dm.toStdString();
        codes.insert(dm);
        // Counts the matches instead of stopping at the first: 0 would mean a row that no new book
        // keeps, 2 a row claimed by two layouts.
        const auto matches = std::count_if(prefixes.begin(), prefixes.end(), [&](const QString& prefix) {
            return dm.size() == prefix.size() + 2 && dm.startsWith(prefix);
        });
        EXPECT_EQ(matches, 1) << dm.toStdString();
        EXPECT_FALSE(t.text(row, "Mc").isEmpty());
    }
}

// The change of accounting system lists the industries by TradeID: position p is TradeID p + 1.
TEST(ModelRows, ChangeOfSystemPositionRulesMatchTheCharts)
{
    // These are positions, not TradeIDs: 13 stands for industry 14 and 24 for industry 25. They
    // name the same industries that have a level-1 length of 4 in the wizard's cases.
    const QList<int> four{13, 14, 18, 19, 21, 23, 24, 26};
    const QList<Trade> list = trades(false);
    ASSERT_EQ(list.size(), 27);
    for (int p = 0; p < list.size(); ++p) {
        SCOPED_TRACE(QStringLiteral("position %1").arg(p).toStdString());
        EXPECT_EQ(list[p].id, p + 1);
        EXPECT_EQ(levelOneLength(chartOf(p + 1)), four.contains(p) ? 4 : 3);
    }
    EXPECT_EQ(list[24].name, QStringLiteral("小企业会计准则（2013）")) << "the window starts on position 24";
}

// The preset automatic transfers of industries 19, 24 and 25 name these accounts.
TEST(ModelRows, ProfitAndTransferAccountsOfThePresetIndustries)
{
    struct Case
    {
        int tradeId;
        QString profit;
        QStringList income, expense;
    };
    // Profit and result accounts are numbered differently in each system: the profit account is
    // 3103 in chart 25, 4103 in chart 24 and 3131 in chart 19. Codes therefore cannot be shared
    // between the entries.
    const QList<Case> cases{
        {25, "3103", {"5001", "5051", "5111", "5301"}, {"5401", "5402", "5403", "5601", "5602", "5603", "5711", "5801"}},
        {24, "4103", {"6001", "6041", "6051", "6101", "6111", "6301"},
         {"6401", "6402", "6403", "6601", "6602", "6603", "6604", "6701", "6711", "6801"}},
        {19, "3131", {"5101", "5102", "5201", "5203", "5301"}, {"5401", "5402", "5405", "5501", "5502", "5503", "5601", "5701"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tradeId);
        const QMap<QString, Account> chart = chartOf(c.tradeId);
        // On a const map operator[] returns an empty Account for a missing code. Checking first
        // makes the failure name the real cause, not a wrong name or direction.
        ASSERT_TRUE(chart.contains(c.profit));
        EXPECT_EQ(chart[c.profit].name, QStringLiteral("本年利润"));
        EXPECT_EQ(chart[c.profit].kind, QStringLiteral("本年利润"));
        EXPECT_EQ(chart[c.profit].direction, QStringLiteral("贷"));
        for (const QString& code : c.income) {
            ASSERT_TRUE(chart.contains(code)) << code.toStdString();
            EXPECT_EQ(chart[code].direction, QStringLiteral("贷")) << code.toStdString();
        }
        for (const QString& code : c.expense) {
            ASSERT_TRUE(chart.contains(code)) << code.toStdString();
            EXPECT_EQ(chart[code].direction, QStringLiteral("借")) << code.toStdString();
        }
        // value gives an empty Account if the code is missing, so its kind is empty and the
        // comparison fails without a separate check.
        EXPECT_EQ(chart.value("1001").kind, QStringLiteral("现金科目"));
        EXPECT_EQ(chart.value("1002").kind, QStringLiteral("银行存款"));
    }
}

TEST(ModelRows, PresetChartsCarryTheUsualSubAccounts)
{
    struct Case
    {
        int tradeId;
        QString code, name, parent;
        QString direction;
    };
    // The same account can have different codes: 销项税额 is 22210106 in chart 24 but 22210105 in
    // chart 25. Input tax is on the debit side and output tax on the credit side, although both
    // share a parent.
    const QList<Case> cases{
        {24, "22210101", "进项税额", "222101", "借"},
        {24, "22210106", "销项税额", "222101", "贷"},
        {24, "221101", "工资", "2211", "贷"},
        {24, "221103", "社会保险费", "2211", "贷"},
        {25, "22210101", "进项税额", "222101", "借"},
        {25, "22210105", "销项税额", "222101", "贷"},
        {25, "221101", "职工工资", "2211", "贷"},
        {19, "21710101", "进项税额", "217101", "借"},
        {19, "21710105", "销项税额", "217101", "贷"},
        {19, "314115", "未分配利润", "3141", "贷"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((QString::number(c.tradeId) + u' ' + c.code).toStdString());
        const QMap<QString, Account> chart = chartOf(c.tradeId);
        ASSERT_TRUE(chart.contains(c.code));
        EXPECT_EQ(chart[c.code].name, c.name);
        EXPECT_EQ(chart[c.code].parent, c.parent);
        EXPECT_EQ(chart[c.code].direction, c.direction);
    }
}

TEST(ModelRows, DefaultRowsThatOtherWindowsRelyOn)
{
    const CsvTable& leibie = load(QStringLiteral("leibie"));
    // The next lines index rows 0 to 2 directly, so the test has to stop here if the table is too
    // short.
    ASSERT_GE(leibie.rows.size(), 4);
    // The account editor maps list positions 2, 3, 4 to customers, departments, staff.
    EXPECT_EQ(leibie.text(leibie.rows[0], "icon"), QStringLiteral("2"));
    EXPECT_EQ(leibie.text(leibie.rows[1], "icon"), QStringLiteral("3"));
    EXPECT_EQ(leibie.text(leibie.rows[2], "icon"), QStringLiteral("1"));
    // The first three rows are tied to their places, whereas icon 6 may be on any row.
    EXPECT_TRUE(std::any_of(leibie.rows.begin(), leibie.rows.end(),
                            [&](const auto& r) { return leibie.text(r, "icon") == u"6"; }));

    const CsvTable& m4box = load(QStringLiteral("m4box"));
    QMap<QString, QString> types;
    int defaults = 0;
    for (const auto& row : m4box.rows) {
        types.insert(m4box.text(row, "lb"), m4box.text(row, "pzlbsx"));
        // Adds 1 for each row with a non-zero flag. The sum must be exactly 1, so that one voucher
        // type and no second is preset.
        defaults += m4box.text(row, "tcbj").toInt() != 0;
        EXPECT_FALSE(m4box.text(row, "pzlbmc").isEmpty());
    }
    // Comparing the whole map means that an additional voucher type fails the test just as a
    // missing or renamed one does.
    EXPECT_EQ(types, (QMap<QString, QString>{{"记", "记帐凭证"}, {"收", "收款凭证"}, {"付", "付款凭证"}, {"转", "转帐凭证"}}));
    EXPECT_EQ(defaults, 1);

    const CsvTable& ymsz = load(QStringLiteral("ymsz"));
    QSet<QString> reports;
    for (const auto& row : ymsz.rows) {
        const QString name = ymsz.text(row, "name");
        EXPECT_FALSE(reports.contains(name)) << name.toStdString();
        reports.insert(name);
        // Exact comparison of doubles works here, as the text in the row and the literal are both
        // converted from the same decimal number.
        EXPECT_EQ(ymsz.text(row, "left").toDouble(), 1.27);
        EXPECT_EQ(ymsz.text(row, "fontsize").toDouble(), 10.5);
        EXPECT_EQ(ymsz.text(row, "Tfontsize").toDouble(), 14.0);
        EXPECT_EQ(ymsz.text(row, "called").toInt(), 0);
    }
    // These report names must be present, but the table may hold others. The comparison is
    // case-sensitive, so the lower-case spelling matters.
    for (const char* key : {"czrz", "kehu", "kjkm", "hb", "frminputinitializedate", "frmreport", "frmshowmx",
                            "frmshezhichlb", "frmshezhichdm", "frmshezhicfdd"})
        EXPECT_TRUE(reports.contains(QString::fromUtf8(key))) << key;

    const CsvTable& pages = load(QStringLiteral("qp_va_PageSetup"));
    QSet<QString> setups;
    for (const auto& row : pages.rows) {
        const QString type = pages.text(row, "cType");
        EXPECT_FALSE(setups.contains(type)) << type.toStdString();
        setups.insert(type);
        // Page setup names may have at most ten characters; the longest ones required below, such
        // as ZB_GDZCMX, have nine.
        EXPECT_LE(type.size(), 10);
    }
    for (const char* type : {"PZ_JZ_LX", "PZ_JW_LX", "PZ_SK_LX", "PZ_SW_LX", "PZ_FK_LX", "PZ_FW_LX", "ZB_WL",
                             "ZB_ZLFX", "ZB_GDZCMX", "Voucher", "ZB_CGZZ", "ZB_PZHZ", "ZB_HSXMMX"})
        EXPECT_TRUE(setups.contains(QString::fromLatin1(type))) << type;
}

// A file whose table the base schema creates may only name that table's columns.
TEST(ModelRows, ColumnsOfTablesInTheBaseSchemaExist)
{
    const QHash<QString, QSet<QString>> schema = baseSchemaColumns();
    // The schema folder may be absent, and then there is nothing to compare with, so the test is
    // skipped rather than failed.
    if (schema.isEmpty())
        GTEST_SKIP() << "no base schema beside the rows";
    int checked = 0;
    for (const QString& file : QDir(rowsDir()).entryList({QStringLiteral("*.csv")}, QDir::Files)) {
        const QString table = file.chopped(4);
        const auto it = schema.find(table.toLower());
        // Tables that the base schema does not create are left out, as their columns are unknown
        // here.
        if (it == schema.end())
            continue;
        ++checked;
        for (const QString& name : load(table).header)
            EXPECT_TRUE(it->contains(name.toLower())) << table.toStdString() << "." << name.toStdString();
    }
    // Without this lower bound the test would also pass if no file name matched a table, for
    // instance after a change in how the schema scripts are written.
    EXPECT_GE(checked, 4) << "leibie, m4box, ymsz and the cash-flow table are base tables";
}
