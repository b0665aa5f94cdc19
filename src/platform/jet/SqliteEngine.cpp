// Databases and the workspace on SQLite. A statement is tokenized on every call, but translated and
// prepared once per shape (its text without the literal values); the values are bound.
#include "platform/jet/SqliteEngine.h"

#include "platform/jet/Currency.h"
#include "platform/jet/MemoryRelease.h"
#include "platform/jet/PgEngine.h"
#include "platform/jet/SchemaTranslations.h"
#include "platform/jet/JetTypes.h"
#include "platform/jet/SqliteRecordset.h"
#include "platform/jet/SqliteSettings.h"
#include "platform/jet/SqliteValues.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace jet {

using sql::PlanKind;

JetError::JetError(int number, const QString& description, const QString& source, const QString& detail)
    : errors::NumberedError(number, description, source, detail)
{
}

QString statementDetail(const QString& sql) { return QStringLiteral("语句：") + sql; }

Statement::~Statement()
{
    if (stmt)
        sqlite3_finalize(stmt);
}

namespace {

// SQLite counts every allocation it makes under one process-wide lock, for statistics nothing here
// reads; each run of a statement allocates its cursors and the record it writes afresh (this build of
// the library has no per-connection lookaside), so a write by rowid pays that lock several times a row.
// It must be set before the library's first use, so it is set before main.
[[maybe_unused]] const bool kAllocationCountsOff = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;

// Resets a statement when a use ends, whatever way it ends.
struct StatementUse {
    sqlite3_stmt* stmt;
    bool* busy;
    ~StatementUse()
    {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (busy)
            *busy = false;
    }
};

std::unique_ptr<Statement> prepareRaw(sqlite3* db, const QString& sql)
{
    auto s = std::make_unique<Statement>();
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &s->stmt, &tail);
    if (rc != SQLITE_OK)
        raiseSqlite(db, rc, sql);
    return s;
}

} // namespace

// ---------------------------------------------------------------- ResultSet

namespace {
constexpr size_t kPoolLimit = 1024; // blocks kept ready for reuse: 64 MB; any more are kept lazily
std::mutex g_poolMutex;
std::vector<char*>& blockPool()
{
    static std::vector<char*> pool;
    return pool;
}

#ifdef MAP_POPULATE
// Fresh blocks come 32 at a time with their pages already present: faulting a large result's
// memory in page by page cost more than reading its rows. A block is unmapped on its own.
constexpr size_t kBlocksPerBatch = 32;

char* newBlocks(std::vector<char*>& pool)
{
    void* batch = mmap(nullptr, kBlockBytes * kBlocksPerBatch, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (batch == MAP_FAILED)
        throw std::bad_alloc();
    char* base = static_cast<char*>(batch);
    for (size_t k = 1; k < kBlocksPerBatch; ++k)
        pool.push_back(base + k * kBlockBytes);
    return base;
}

void freeBlock(char* block) { munmap(block, kBlockBytes); }

#ifdef MADV_FREE
// A block over the pool's bound stays mapped, but its pages become the kernel's to take back
// whenever it wants memory. Unmapping it instead made each read of a result larger than the pool map
// and clear the rest afresh, a cost that grew faster than the read itself; a block the kernel has
// not taken is reused as it is, one it has taken comes back cleared on its first write.
bool keepLazily(char* block) { return madvise(block, kBlockBytes, MADV_FREE) == 0; }
#else
bool keepLazily(char*) { return false; }
#endif
#else
char* newBlocks(std::vector<char*>&) { return new char[kBlockBytes]; }
void freeBlock(char* block) { delete[] block; }
bool keepLazily(char*) { return false; }
#endif
} // namespace

void BlockRelease::operator()(char* block) const
{
    std::lock_guard lock(g_poolMutex);
    if (blockPool().size() < kPoolLimit || keepLazily(block))
        blockPool().push_back(block);
    else
        freeBlock(block);
}

Block takeBlock()
{
    std::lock_guard lock(g_poolMutex);
    if (blockPool().empty())
        return Block(newBlocks(blockPool()));
    char* b = blockPool().back();
    blockPool().pop_back();
    return Block(b);
}

void releaseCache(Database& db)
{
    if (auto* sqlite = dynamic_cast<SqliteDatabase*>(&db); sqlite && sqlite->handle())
        sqlite3_db_release_memory(sqlite->handle());
}

void returnFreedMemory()
{
    {
        std::lock_guard lock(g_poolMutex);
        for (char* block : blockPool())
            freeBlock(block);
        blockPool().clear();
    }
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

namespace {

// Whole numbers are stored zigzag-encoded as varints: small values of either sign take one byte.
size_t varintSize(quint64 v)
{
    size_t n = 1;
    while (v >= 0x80) {
        v >>= 7;
        ++n;
    }
    return n;
}

quint8* putVarint(quint8* to, quint64 v)
{
    while (v >= 0x80) {
        *to++ = quint8(v | 0x80);
        v >>= 7;
    }
    *to++ = quint8(v);
    return to;
}

const quint8* getVarint(const quint8* from, quint64& v)
{
    v = 0;
    for (int shift = 0;; shift += 7) {
        const quint8 b = *from++;
        v |= quint64(b & 0x7f) << shift;
        if (!(b & 0x80))
            return from;
    }
}

quint64 zigzag(qint64 v) { return (quint64(v) << 1) ^ quint64(v >> 63); }
qint64 unzigzag(quint64 v) { return qint64(v >> 1) ^ -qint64(v & 1); }

// One cell on its way into a row: its kind and payload, as read from a statement or a QVariant.
struct PendingCell {
    ResultSet::Kind kind;
    qint64 i;
    double d;
    const char* bytes;
    quint32 length;
};

size_t encodedSize(const PendingCell& c)
{
    switch (c.kind) {
    case ResultSet::Integer:
    case ResultSet::Held: return 1 + varintSize(zigzag(c.i));
    case ResultSet::Real: return 1 + sizeof(double);
    case ResultSet::Text:
    case ResultSet::Blob: return 1 + varintSize(c.length) + c.length;
    case ResultSet::Null: break;
    }
    return 1;
}

quint8* encode(quint8* to, const PendingCell& c)
{
    *to++ = c.kind;
    switch (c.kind) {
    case ResultSet::Integer:
    case ResultSet::Held: return putVarint(to, zigzag(c.i));
    case ResultSet::Real: std::memcpy(to, &c.d, sizeof(double)); return to + sizeof(double);
    case ResultSet::Text:
    case ResultSet::Blob:
        to = putVarint(to, c.length);
        if (c.length)
            std::memcpy(to, c.bytes, c.length);
        return to + c.length;
    case ResultSet::Null: break;
    }
    return to;
}

const quint8* skipCell(const quint8* at)
{
    quint64 v;
    switch (ResultSet::Kind(*at++)) {
    case ResultSet::Integer:
    case ResultSet::Held: return getVarint(at, v);
    case ResultSet::Real: return at + sizeof(double);
    case ResultSet::Text:
    case ResultSet::Blob: at = getVarint(at, v); return at + v;
    case ResultSet::Null: break;
    }
    return at;
}

} // namespace

quint8* ResultSet::reserve(size_t bytes)
{
    if (bytes > kBlockBytes / 4) {
        large_.push_back(std::make_unique<quint8[]>(bytes));
        return large_.back().get();
    }
    if (used_ + bytes > kBlockBytes) {
        blocks_.push_back(takeBlock());
        used_ = 0;
    }
    quint8* to = reinterpret_cast<quint8*>(blocks_.back().get()) + used_;
    used_ += bytes;
    return to;
}

// The cells of the row read last are located as far as a column has been asked for.
const quint8* ResultSet::cell(size_t row, int column) const
{
    if (row != locatedRow_) {
        located_.resize(size_t(columns));
        located_[0] = rows_[row];
        locatedCount_ = 1;
        locatedRow_ = row;
    }
    for (; locatedCount_ <= column; ++locatedCount_)
        located_[size_t(locatedCount_)] = skipCell(located_[size_t(locatedCount_ - 1)]);
    return located_[size_t(column)];
}

QVariant ResultSet::value(size_t row, int column) const
{
    const quint8* at = cell(row, column);
    const int type = types[size_t(column)];
    quint64 v;
    switch (Kind(*at++)) {
    case Null: return {};
    case Integer: getVarint(at, v); return integerValue(unzigzag(v), type);
    case Real: {
        double d;
        std::memcpy(&d, at, sizeof d);
        return realValue(d, type);
    }
    case Text: at = getVarint(at, v); return textValue(reinterpret_cast<const char*>(at), int(v), type);
    case Blob: at = getVarint(at, v); return QVariant(QByteArray(reinterpret_cast<const char*>(at), int(v)));
    case Held: getVarint(at, v); return held[size_t(unzigzag(v))];
    }
    return {};
}

// A row written through a dynaset holds its values as they were given; it is encoded anew, and the
// space of its earlier encoding stays unused until the result is released.
const quint8* ResultSet::encodeHeld(const std::vector<QVariant>& values)
{
    std::vector<PendingCell> cells(size_t(columns), PendingCell{Null, 0, 0, nullptr, 0});
    size_t bytes = 0;
    for (int c = 0; c < columns; ++c) {
        const QVariant& v = values[size_t(c)];
        if (v.isValid() && !v.isNull()) {
            cells[size_t(c)] = PendingCell{Held, qint64(held.size()), 0, nullptr, 0};
            held.push_back(v);
        }
        bytes += encodedSize(cells[size_t(c)]);
    }
    quint8* to = reserve(bytes);
    const quint8* row = to;
    for (const PendingCell& c : cells)
        to = encode(to, c);
    locatedRow_ = size_t(-1);
    return row;
}

void ResultSet::replaceRow(size_t row, const std::vector<QVariant>& values) { rows_[row] = encodeHeld(values); }

ResultSet::EditedCell ResultSet::heldCell(QVariant value)
{
    EditedCell cell;
    if (value.isValid() && !value.isNull()) {
        cell.kind = Held;
        cell.value = std::move(value);
    }
    return cell;
}

// The other cells keep their encoding, so an edit of a wide row holds only what it changed; the row
// is walked once to find the changed cells, measured, and then written once, straight into its block.
void ResultSet::replaceCells(size_t row, const std::vector<int>& changed, std::vector<EditedCell>& cells)
{
    if (columns == 0 || changed.empty())
        return;
    thread_local std::vector<const quint8*> places; // of the changed cells
    thread_local std::vector<PendingCell> pending;
    places.clear();
    pending.clear();
    const quint8* at = rows_[row];
    size_t bytes = 0, k = 0;
    for (int c = 0; c < columns; ++c) {
        const quint8* next = skipCell(at);
        if (k < changed.size() && changed[k] == c) {
            EditedCell& e = cells[k++];
            PendingCell p{e.kind, e.integer, 0, e.text.data(), quint32(e.text.size())};
            if (e.kind == Held) {
                p.i = qint64(held.size());
                held.push_back(std::move(e.value));
            }
            places.push_back(at);
            pending.push_back(p);
            bytes += encodedSize(p);
        } else {
            bytes += size_t(next - at);
        }
        at = next;
    }
    const quint8* const rowEnd = at;
    quint8* to = reserve(bytes);
    quint8* const start = to;
    const quint8* from = rows_[row];
    for (size_t n = 0; n < places.size(); ++n) {
        std::memcpy(to, from, size_t(places[n] - from));
        to = encode(to + (places[n] - from), pending[n]);
        from = skipCell(places[n]);
    }
    std::memcpy(to, from, size_t(rowEnd - from));
    rows_[row] = start;
    locatedRow_ = size_t(-1);
}

void ResultSet::set(size_t row, int column, const QVariant& v)
{
    std::vector<QVariant> values;
    values.reserve(size_t(columns));
    for (int c = 0; c < columns; ++c)
        values.push_back(c == column ? v : value(row, c));
    replaceRow(row, values);
}

void ResultSet::appendRow(sqlite3_stmt* stmt, bool utf8File)
{
    // The row is encoded in one pass into a scratch buffer and then copied whole: this runs for every
    // cell of a result. A text of a UTF-8 file is taken as the stored bytes: asking for it as text
    // would copy it once more to end it with a zero.
    thread_local std::vector<quint8> scratch(4096);
    size_t used = 0;
    for (int k = 0; k < columns; ++k) {
        sqlite3_value* v = sqlite3_column_value(stmt, k);
        const int type = sqlite3_value_type(v);
        const void* bytes = nullptr;
        size_t length = 0;
        if (type == SQLITE_TEXT) {
            bytes = utf8File ? sqlite3_value_blob(v) : sqlite3_value_text(v);
            length = size_t(sqlite3_value_bytes(v));
        } else if (type == SQLITE_BLOB) {
            bytes = sqlite3_value_blob(v);
            length = size_t(sqlite3_value_bytes(v));
        }
        if (scratch.size() < used + 16 + length)
            scratch.resize(2 * (used + 16 + length));
        quint8* to = scratch.data() + used;
        switch (type) {
        case SQLITE_INTEGER:
            *to++ = Integer;
            to = putVarint(to, zigzag(sqlite3_value_int64(v)));
            break;
        case SQLITE_FLOAT: {
            const double d = sqlite3_value_double(v);
            *to++ = Real;
            std::memcpy(to, &d, sizeof d);
            to += sizeof d;
            break;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            *to++ = type == SQLITE_TEXT ? Text : Blob;
            to = putVarint(to, length);
            if (length)
                std::memcpy(to, bytes, length);
            to += length;
            break;
        default: *to++ = Null; break;
        }
        used = size_t(to - scratch.data());
    }
    quint8* row = reserve(used);
    std::memcpy(row, scratch.data(), used);
    rows_.push_back(row);
}

void ResultSet::appendRow(const std::vector<QVariant>& values) { rows_.push_back(encodeHeld(values)); }

void ResultSet::sortBy(const std::vector<qint64>& keys)
{
    std::vector<size_t> order(rows_.size());
    for (size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::vector<const quint8*> sorted(rows_.size());
    for (size_t k = 0; k < order.size(); ++k)
        sorted[k] = rows_[order[k]];
    rows_.swap(sorted);
    if (rowids.size() == order.size()) {
        std::vector<qint64> sortedIds(order.size());
        for (size_t k = 0; k < order.size(); ++k)
            sortedIds[k] = rowids[order[k]];
        rowids.swap(sortedIds);
    }
    locatedRow_ = size_t(-1);
}

// ---------------------------------------------------------------- SqliteDatabase

SqliteDatabase::SqliteDatabase(SqliteWorkspace* workspace, const QString& path, sqlite3* db)
    : workspace_(workspace), path_(path), db_(db)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA encoding", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        utf8_ = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "UTF-8") == 0;
    sqlite3_finalize(s);
}

SqliteDatabase::~SqliteDatabase()
{
    opens_ = 1;
    close();
}

void SqliteDatabase::close()
{
    if (!db_)
        return;
    if (--opens_ > 0)
        return;
    cache_.clear();
    schemaVersion_.reset();
    shared_.reset();
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteDatabase::requireOpen() const
{
    if (!db_)
        throw JetError(3420, QStringLiteral("对象无效或不再被设置（数据库已关闭）。"));
}

void SqliteDatabase::exec(const QString& sql)
{
    requireOpen();
    char* err = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (err)
        sqlite3_free(err);
    if (rc != SQLITE_OK)
        raiseSqlite(db_, rc, sql);
}

void SqliteDatabase::clearCache()
{
    cache_.clear();
    forgetSchema();
}

void SqliteDatabase::forgetSchema()
{
    columnTypes_.clear();
    textWidths_.clear();
    catalogNames_.clear();
    catalogNamesRead_ = false;
    shared_.reset();
    seenVersion_ = -1;
}

// What was read of the schema, and the statements translated against it, are forgotten when the
// file's schema version moved since: another connection changed the schema, or a rollback took a
// change back. This connection's own changes forget them as they are made.
void SqliteDatabase::followSchema()
{
    if (!db_)
        return;
    if (!schemaVersion_)
        schemaVersion_ = prepareRaw(db_, QStringLiteral("PRAGMA main.schema_version"));
    qint64 version = -1;
    {
        StatementUse use{schemaVersion_->stmt, nullptr};
        if (sqlite3_step(schemaVersion_->stmt) == SQLITE_ROW)
            version = sqlite3_column_int64(schemaVersion_->stmt, 0);
    }
    if (version >= 0 && version == seenVersion_)
        return;
    if (seenVersion_ >= 0)
        clearCache();
    else
        forgetSchema();
    seenVersion_ = version;
}

namespace {
// Names as the engine compares them: only ASCII letters fold.
QString engineFolded(const QString& name)
{
    QString folded = name;
    for (QChar& c : folded)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return folded;
}
} // namespace

void SqliteDatabase::readCatalogNames()
{
    catalogNames_.clear();
    sqlite3_stmt* s = nullptr;
    if (db_ && sqlite3_prepare_v2(db_, "SELECT type, name FROM main.sqlite_master WHERE type IN ('table', 'view')", -1, &s, nullptr) == SQLITE_OK) {
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW)
            catalogNames_.insert(engineFolded(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)))),
                                 qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "table") == 0);
        catalogNamesRead_ = rc == SQLITE_DONE;
    }
    sqlite3_finalize(s);
}

// Asked by every translation that writes a table, and for every name a statement puts where a table
// stands: the file's names are read once, kept until the schema changes.
bool SqliteDatabase::isBaseTable(const QString& name)
{
    followSchema();
    if (!catalogNamesRead_)
        readCatalogNames();
    return catalogNames_.value(engineFolded(name), false);
}

// Asked for every name a statement puts where a table stands, once per translation: kept until the
// schema changes, with the table's text widths read in the same pass.
std::vector<std::pair<QString, int>> SqliteDatabase::columnTypes(const QString& table)
{
    const QString key = table.toLower();
    if (const auto it = columnTypes_.constFind(key); it != columnTypes_.constEnd())
        return it.value();
    QHash<QString, int> widths;
    std::vector<std::pair<QString, int>> out;
    // the engine's own tables are in no catalog; any other name the catalog lacks has no columns
    if (!catalogNamesRead_)
        readCatalogNames();
    if (!catalogNamesRead_ || catalogNames_.contains(engineFolded(table)) || engineFolded(table).startsWith(u"sqlite_"))
        out = readColumnTypes(table, widths);
    columnTypes_.insert(key, out);
    textWidths_.insert(key, widths);
    return out;
}

int SqliteDatabase::textWidth(const QString& table, const QString& column)
{
    const QString key = table.toLower();
    auto it = textWidths_.constFind(key);
    if (it == textWidths_.constEnd()) {
        columnTypes(table);
        it = textWidths_.constFind(key);
    }
    return it == textWidths_.constEnd() ? 0 : it->value(column.toLower(), 0);
}

std::vector<std::pair<QString, int>> SqliteDatabase::readColumnTypes(const QString& table, QHash<QString, int>& widths)
{
    std::vector<std::pair<QString, int>> out;
    if (table.isEmpty() || !db_)
        return out;
    sqlite3_stmt* s = nullptr;
    const QByteArray q = (QStringLiteral("PRAGMA main.table_info(") + sql::quoteName(table) + u')').toUtf8();
    if (sqlite3_prepare_v2(db_, q.constData(), -1, &s, nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
            const ColumnType t = typeFromDecl(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 2))));
            if (t.type == dbText && t.size > 0)
                widths.insert(name.toLower(), t.size);
            out.emplace_back(name, t.type);
        }
    sqlite3_finalize(s);
    return out;
}

QString SqliteDatabase::externalSchema(const QString& path)
{
    namedExternal_ = true;
    const QString key = QFileInfo(path).absoluteFilePath();
    auto it = externals_.constFind(key);
    if (it != externals_.constEnd())
        return it.value();
    const QString schema = QStringLiteral("ext") + QString::number(externals_.size() + 1);
    externals_.insert(key, schema);
    return schema;
}

void SqliteDatabase::attachExternal(const QString& path)
{
    requireOpen();
    const QString schema = externalSchema(path);
    if (attached_.contains(schema))
        return;
    if (!sqlite3_get_autocommit(db_))
        throw JetError(3000, QStringLiteral("不能在事务中打开外部数据库“%1”；请在开始事务之前打开它。").arg(path));
    if (!QFileInfo::exists(path))
        throw JetError(3024, QStringLiteral("找不到文件“%1”。").arg(path));
    const QString uri = QString::fromUtf8(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded()) + QStringLiteral("?mode=ro");
    sqlite3_stmt* s = nullptr;
    const QString sql = QStringLiteral("ATTACH DATABASE ?1 AS ") + sql::quoteName(schema);
    if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK)
        raiseSqlite(db_, sqlite3_errcode(db_), sql);
    const QByteArray u = uri.toUtf8();
    sqlite3_bind_text(s, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(s);
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE)
        raiseSqlite(db_, rc, path);
    attached_.insert(schema);
}

void SqliteDatabase::ensureExternals(const sql::Plan& plan)
{
    for (const QString& path : plan.externals)
        attachExternal(path);
}

std::shared_ptr<SqliteDatabase::Prepared> SqliteDatabase::lookup(const QString& sql, const sql::TokenList& tokens)
{
    requireOpen();
    return cache_.lookup(
        tokens,
        [&] {
            auto p = std::make_shared<Prepared>();
            p->plan = translateShared(sql, tokens);
            return p;
        },
        [&] { clearCache(); });
}

sql::Plan SqliteDatabase::translateShared(const QString& sql, const sql::TokenList& tokens)
{
    followSchema();
    if (!shared_ && seenVersion_ >= 0) {
        const QByteArray catalog = catalogText();
        if (!catalog.isEmpty())
            shared_ = SchemaTranslations::forCatalog(catalog);
    }
    if (shared_)
        if (auto kept = shared_->find(tokens))
            return *std::move(kept);
    namedExternal_ = false;
    sql::Plan plan = sql::translate(sql, tokens, *this);
    if (shared_ && !namedExternal_)
        shared_->keep(tokens, plan);
    return plan;
}

// Every entry of the file's catalog as stored, each field with its length before it so that no two
// catalogs read the same; empty when it cannot be read. In stored order: a copy of a book, or a book
// made by the same steps, lists its entries alike, and another order only shares less.
QByteArray SqliteDatabase::catalogText()
{
    QByteArray text("sqlite\n");
    text.reserve(128 * 1024);
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT type, name, tbl_name, sql FROM main.sqlite_master", -1, &s, nullptr);
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(s)) == SQLITE_ROW)
            for (int c = 0; c < 4; ++c) {
                if (sqlite3_column_type(s, c) == SQLITE_NULL) {
                    text += '-';
                    continue;
                }
                const char* bytes = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
                const int length = sqlite3_column_bytes(s, c);
                text += QByteArray::number(length);
                text += ':';
                text.append(bytes, length);
            }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE ? text : QByteArray();
}

sqlite3_stmt* SqliteDatabase::statementOf(Prepared& p, const QString&, bool ownOrder)
{
    std::unique_ptr<Statement>& stmt = ownOrder ? p.unordered : p.stmt;
    if (!stmt)
        stmt = prepareRaw(db_, ownOrder ? p.plan.sql.chopped(p.plan.tableOrderSuffix) : p.plan.sql);
    return stmt->stmt;
}

void SqliteDatabase::bindLiterals(sqlite3_stmt* stmt, const sql::Plan& plan, const sql::TokenList& tokens, const QString& sql)
{
    for (int ordinal : plan.boundLiterals) {
        const sql::Token* tok = &tokens.literalToken(ordinal);
        const int index = ordinal + 1;
        switch (tok->kind) {
        case sql::TokenKind::String: {
            const QStringView v = tok->value();
            sqlite3_bind_text16(stmt, index, v.utf16(), int(v.size() * 2), SQLITE_TRANSIENT);
            break;
        }
        case sql::TokenKind::Number: {
            bool ok = false;
            const qint64 v = tok->view.toLongLong(&ok);
            if (ok)
                sqlite3_bind_int64(stmt, index, v);
            else
                sqlite3_bind_double(stmt, index, tok->view.toDouble());
            break;
        }
        case sql::TokenKind::Date: {
            const QString iso = sql::dateLiteralToIso(tok->str());
            if (iso.isEmpty())
                throw JetError(3075, QStringLiteral("查询表达式中日期 #%1# 无效。").arg(tok->str()), kEngineSource, statementDetail(sql));
            sqlite3_bind_text16(stmt, index, iso.utf16(), int(iso.size() * 2), SQLITE_TRANSIENT);
            break;
        }
        default: break;
        }
    }
    for (const auto& [ordinal, width] : plan.literalWidths) {
        const sql::Token& tok = tokens.literalToken(ordinal);
        // a date is stored as the layer's own ISO text, whatever the column's width
        const qsizetype length = tok.kind == sql::TokenKind::String ? tok.value().size()
                                 : tok.kind == sql::TokenKind::Number ? tok.view.size() : 0;
        if (length > width)
            throw JetError(kFieldTooSmall, fieldTooSmallText(), kEngineSource, statementDetail(sql));
    }
}

ResultSet SqliteDatabase::resultColumns(sqlite3_stmt* stmt, bool rowidColumn)
{
    ResultSet r;
    const int all = sqlite3_column_count(stmt);
    r.columns = rowidColumn ? all - 1 : all;
    r.types.resize(size_t(r.columns));
    for (int c = 0; c < r.columns; ++c) {
        r.names << QString::fromUtf8(sqlite3_column_name(stmt, c));
        const char* decl = sqlite3_column_decltype(stmt, c);
        r.types[size_t(c)] = decl ? typeFromDecl(QString::fromUtf8(decl)).type : 0;
    }
    // a name that two tables of a join share is told apart by its table, as the original named it
    std::vector<bool> shared(size_t(r.columns), false);
    for (int c = 0; c < r.columns; ++c)
        for (int o = 0; o < r.columns; ++o)
            if (o != c && r.names[o].compare(r.names[c], Qt::CaseInsensitive) == 0)
                shared[size_t(c)] = true;
    for (int c = 0; c < r.columns; ++c) {
        const char* table = sqlite3_column_table_name(stmt, c);
        if (shared[size_t(c)] && table)
            r.names[c] = QString::fromUtf8(table) + u'.' + r.names[c];
    }
    return r;
}

ResultSet SqliteDatabase::runQuery(sqlite3_stmt* stmt, const QString& sql, bool rowidColumn, bool keepRowids, int maxRows,
                                   bool ownOrder)
{
    ResultSet r = resultColumns(stmt, rowidColumn);
    int rows = 0;
    while (maxRows < 0 || rows < maxRows) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            raiseSqlite(db_, rc, sql);
        r.appendRow(stmt, utf8_);
        if (keepRowids || ownOrder)
            r.rowids.push_back(sqlite3_column_int64(stmt, r.columns));
        ++rows;
    }
    if (ownOrder) {
        if (!std::is_sorted(r.rowids.begin(), r.rowids.end())) {
            const std::vector<qint64> keys = r.rowids;
            r.sortBy(keys);
        }
        if (!keepRowids)
            std::vector<qint64>().swap(r.rowids);
    }
    // columns without a declared type take the type of their first value
    for (int c = 0; c < r.columns; ++c) {
        if (r.types[size_t(c)] != 0)
            continue;
        for (size_t row = 0; row < size_t(rows); ++row) {
            const auto kind = r.kind(row, c);
            if (kind == ResultSet::Null)
                continue;
            r.types[size_t(c)] = kind == ResultSet::Integer ? dbLong : kind == ResultSet::Real ? dbDouble
                                 : kind == ResultSet::Blob ? 11 : dbText;
            break;
        }
        if (r.types[size_t(c)] == 0)
            r.types[size_t(c)] = dbText;
    }
    return r;
}

RecordsetPtr SqliteDatabase::openRecordset(const QString& sql, int type)
{
    requireOpen();
    const sql::TokenList tokens = sql::tokenize(sql);
    auto p = lookup(sql, tokens);
    const sql::Plan& plan = p->plan;
    if (plan.kind == PlanKind::Transform) {
        ensureExternals(plan);
        return std::make_unique<SqliteRecordset>(shared_from_this(), runTransform(plan, sql), QString(), false);
    }
    if (plan.kind != PlanKind::Query)
        throw JetError(3219, QStringLiteral("无效的操作：只有 SELECT 语句能打开记录集。"), kEngineSource, statementDetail(sql));
    ensureExternals(plan);
    if (type == dbOpenForwardOnly)
        return openForwardOnly(p, tokens, sql);
    // only a recordset that writes back needs the rowids; a snapshot skips holding them
    const bool editable = type != dbOpenSnapshot && plan.rowidColumn;
    return std::make_unique<SqliteRecordset>(shared_from_this(), runCached(*p, tokens, sql, editable, -1), plan.table, editable);
}

// A statement still being read (the same query run again from inside a function of its own) is
// prepared afresh for this use.
ResultSet SqliteDatabase::runCached(Prepared& p, const sql::TokenList& tokens, const QString& sql, bool keepRowids, int maxRows)
{
    // a whole result is put in table order here: the engine would sort every matched row when the
    // plan reads them through an index, where ordering the held rows costs next to nothing
    const bool ownOrder = maxRows < 0 && p.plan.tableOrderSuffix > 0;
    if (p.busy) {
        auto own = prepareRaw(db_, ownOrder ? p.plan.sql.chopped(p.plan.tableOrderSuffix) : p.plan.sql);
        StatementUse use{own->stmt, nullptr};
        bindLiterals(own->stmt, p.plan, tokens, sql);
        return runQuery(own->stmt, sql, p.plan.rowidColumn, keepRowids, maxRows, ownOrder);
    }
    sqlite3_stmt* stmt = statementOf(p, sql, ownOrder);
    p.busy = true;
    StatementUse use{stmt, &p.busy};
    bindLiterals(stmt, p.plan, tokens, sql);
    return runQuery(stmt, sql, p.plan.rowidColumn, keepRowids, maxRows, ownOrder);
}

// A forward-only reading steps the statement as its rows are asked for. The cached statement is lent
// to it until the reading ends (a reading of the same shape meanwhile prepares its own); rows come in
// the order the statement gives them, table order included.
RecordsetPtr SqliteDatabase::openForwardOnly(const std::shared_ptr<Prepared>& p, const sql::TokenList& tokens, const QString& sql)
{
    std::shared_ptr<Statement> statement;
    bool* busy = nullptr;
    if (p->busy) {
        statement = prepareRaw(db_, p->plan.sql);
    } else {
        statementOf(*p, sql);
        statement = std::shared_ptr<Statement>(p, p->stmt.get()); // keeps the cached entry while it reads
        busy = &p->busy;
    }
    auto rs = std::make_unique<SqliteForwardRecordset>(shared_from_this(), statement, busy,
                                                       resultColumns(statement->stmt, p->plan.rowidColumn), sql);
    bindLiterals(statement->stmt, p->plan, tokens, sql);
    rs->begin();
    return rs;
}

QVariant SqliteDatabase::scalar(const QString& sql)
{
    requireOpen();
    const sql::TokenList tokens = sql::tokenize(sql);
    auto p = lookup(sql, tokens);
    if (p->plan.kind != PlanKind::Query) {
        auto rs = openRecordset(sql, dbOpenSnapshot);
        return rs->eof() ? QVariant() : rs->field(0);
    }
    ensureExternals(p->plan);
    const ResultSet r = runCached(*p, tokens, sql, false, 1);
    if (r.rowCount() == 0 || r.columns == 0)
        return {};
    return r.value(0, 0);
}

template <typename F>
void SqliteDatabase::inSavepoint(F&& body)
{
    exec(QStringLiteral("SAVEPOINT jet_statement"));
    try {
        body();
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK TO jet_statement; RELEASE jet_statement", nullptr, nullptr, nullptr);
        throw;
    }
    exec(QStringLiteral("RELEASE jet_statement"));
}

int SqliteDatabase::execute(const QString& sql)
{
    requireOpen();
    const sql::TokenList tokens = sql::tokenize(sql);
    auto p = lookup(sql, tokens);
    const sql::Plan& plan = p->plan;
    switch (plan.kind) {
    case PlanKind::Query:
    case PlanKind::Transform:
        throw JetError(3065, QStringLiteral("不能执行选择查询。"), kEngineSource, statementDetail(sql));
    case PlanKind::SelectInto: {
        ensureExternals(plan);
        const sql::Plan copy = plan;
        const int n = runSelectInto(copy, tokens, sql);
        clearCache();
        return n;
    }
    case PlanKind::Schema: {
        const sql::Plan copy = plan;
        runSchema(copy, sql);
        return 0;
    }
    case PlanKind::Statement:
        break;
    }
    ensureExternals(plan);
    if (p->busy)
        throw JetError(3000, QStringLiteral("语句正在执行中，不能重入。"), kEngineSource, statementDetail(sql));
    sqlite3_stmt* stmt = statementOf(*p, sql);
    p->busy = true;
    StatementUse use{stmt, &p->busy};
    bindLiterals(stmt, plan, tokens, sql);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        raiseSqlite(db_, rc, sql);
    return sqlite3_changes(db_);
}

namespace {

// The UTF-8 QString::toUtf8 makes of a text, written from out on (at most 3 bytes a UTF-16 unit);
// the end of what it wrote. A surrogate that is not half of a pair becomes '?', as there.
char* appendUtf8(char* out, QStringView text)
{
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    while (p != end) {
        const char16_t u = *p++;
        if (u < 0x80) {
            *out++ = char(u);
        } else if (u < 0x800) {
            *out++ = char(0xC0 | (u >> 6));
            *out++ = char(0x80 | (u & 0x3F));
        } else if (!QChar::isSurrogate(u)) {
            *out++ = char(0xE0 | (u >> 12));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u) && p != end && QChar::isLowSurrogate(*p)) {
            const char32_t c = QChar::surrogateToUcs4(u, *p++);
            *out++ = char(0xF0 | (c >> 18));
            *out++ = char(0x80 | ((c >> 12) & 0x3F));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        } else {
            *out++ = '?';
        }
    }
    return out;
}

class SqlitePreparedStatement : public PreparedStatement {
public:
    SqlitePreparedStatement(std::shared_ptr<SqliteDatabase> db, std::unique_ptr<Statement> stmt, const QString& sql,
                            int parameters, std::vector<std::pair<int, int>> widths, bool utf8)
        : db_(std::move(db)), stmt_(std::move(stmt)), sql_(sql), parameters_(parameters), widths_(std::move(widths)), utf8_(utf8)
    {
    }

    int execute(const std::vector<QVariant>& values) override
    {
        if (!db_->isOpen())
            throw JetError(3420, QStringLiteral("对象无效或不再被设置（数据库已关闭）。"));
        if (int(values.size()) != parameters_)
            throw JetError(3061, QStringLiteral("参数个数不对：应为 %1 个，给了 %2 个。").arg(parameters_).arg(values.size()),
                           kEngineSource, statementDetail(sql_));
        for (const auto& [ordinal, width] : widths_) {
            const QVariant& v = values[size_t(ordinal)];
            if (v.isNull())
                continue;
            const qsizetype length = v.typeId() == QMetaType::QString ? static_cast<const QString*>(v.constData())->size() : v.toString().size();
            if (length > width)
                throw JetError(kFieldTooSmall, fieldTooSmallText(), kEngineSource, statementDetail(sql_));
        }
        sqlite3_stmt* stmt = stmt_->stmt;
        if (!utf8_) {
            StatementUse use{stmt, nullptr};
            for (size_t k = 0; k < values.size(); ++k)
                bindValue(stmt, int(k) + 1, values[k]);
            return run(stmt);
        }
        // Texts go to a UTF-8 file as UTF-8 held in a buffer of each parameter, so the engine neither
        // copies nor converts them. A text equal to the one the parameter holds from the row before stays
        // bound as it is: a document's lines repeat most of theirs (its number, date, type, account).
        // Any failure forgets what is bound, and the next row binds every value again.
        if (boundTexts_.size() != values.size()) {
            boundTexts_.assign(values.size(), std::nullopt);
            utf8Texts_.assign(values.size(), QByteArray());
        }
        struct Bound {
            sqlite3_stmt* stmt;
            std::vector<std::optional<QString>>& texts;
            bool kept = false;
            ~Bound()
            {
                sqlite3_reset(stmt);
                if (!kept) {
                    sqlite3_clear_bindings(stmt);
                    std::fill(texts.begin(), texts.end(), std::nullopt);
                }
            }
        } bound{stmt, boundTexts_};
        for (size_t k = 0; k < values.size(); ++k) {
            const QVariant& v = values[k];
            std::optional<QString>& held = boundTexts_[k];
            if (v.typeId() != QMetaType::QString) {
                held.reset();
                bindValue(stmt, int(k) + 1, v);
                continue;
            }
            const QString& text = *static_cast<const QString*>(v.constData());
            if (held && *held == text)
                continue;
            if (text.isEmpty()) {
                sqlite3_bind_text(stmt, int(k) + 1, "", 0, SQLITE_STATIC);
            } else {
                QByteArray& bytes = utf8Texts_[k];
                if (bytes.size() < 3 * text.size())
                    bytes.resize(3 * text.size());
                char* const begin = bytes.data();
                const char* const end = appendUtf8(begin, text);
                sqlite3_bind_text(stmt, int(k) + 1, begin, int(end - begin), SQLITE_STATIC);
            }
            held = text;
        }
        const int changes = run(stmt);
        bound.kept = true;
        return changes;
    }

    // Each cell bound as it is: a text straight from its bytes, which the engine reads in place.
    int executeCells(const BoundCell* cells, size_t count) override
    {
        if (!db_->isOpen())
            throw JetError(3420, QStringLiteral("对象无效或不再被设置（数据库已关闭）。"));
        if (int(count) != parameters_)
            throw JetError(3061, QStringLiteral("参数个数不对：应为 %1 个，给了 %2 个。").arg(parameters_).arg(count),
                           kEngineSource, statementDetail(sql_));
        for (const auto& [ordinal, width] : widths_) {
            const BoundCell& cell = cells[size_t(ordinal)];
            // a text of no more bytes than the width has no more characters either
            if (cell.kind == BoundCell::Kind::Text && cell.text.size() > width && QString::fromUtf8(cell.text).size() > width)
                throw JetError(kFieldTooSmall, fieldTooSmallText(), kEngineSource, statementDetail(sql_));
        }
        sqlite3_stmt* stmt = stmt_->stmt;
        // what execute keeps bound from its last row is bound over here
        std::fill(boundTexts_.begin(), boundTexts_.end(), std::nullopt);
        StatementUse use{stmt, nullptr};
        for (size_t k = 0; k < count; ++k) {
            const BoundCell& cell = cells[k];
            const int index = int(k) + 1;
            switch (cell.kind) {
            case BoundCell::Kind::Null: sqlite3_bind_null(stmt, index); break;
            case BoundCell::Kind::Whole: sqlite3_bind_int64(stmt, index, cell.whole); break;
            case BoundCell::Kind::Text:
                sqlite3_bind_text(stmt, index, cell.text.isEmpty() ? "" : cell.text.data(), int(cell.text.size()), SQLITE_STATIC);
                break;
            }
        }
        return run(stmt);
    }

    void executeEachCells(const std::vector<BoundCell>& cells, size_t width) override
    {
        for (size_t first = 0; width > 0 && first + width <= cells.size(); first += width)
            executeCells(cells.data() + first, width);
    }

private:
    int run(sqlite3_stmt* stmt)
    {
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            raiseSqlite(db_->handle(), rc, sql_);
        return sqlite3_changes(db_->handle());
    }

    std::shared_ptr<SqliteDatabase> db_;
    std::unique_ptr<Statement> stmt_;
    QString sql_;
    int parameters_;
    std::vector<std::pair<int, int>> widths_;
    bool utf8_;
    std::vector<std::optional<QString>> boundTexts_; // the text each parameter holds bound, if a text
    std::vector<QByteArray> utf8Texts_;             // the bytes the engine reads it from
};

} // namespace

PreparedStatementPtr SqliteDatabase::prepare(const QString& sql)
{
    requireOpen();
    const sql::TokenList tokens = sql::tokenize(sql);
    // not kept in this connection's cache: the prepared statement outlives any clearing of it
    const sql::Plan plan = translateShared(sql, tokens);
    if (plan.kind != PlanKind::Statement)
        throw JetError(3065, QStringLiteral("只有 INSERT、UPDATE 或 DELETE 语句能预先准备。"), kEngineSource, statementDetail(sql));
    std::vector<bool> bound(size_t(tokens.literalCount), false);
    for (int ordinal : plan.boundLiterals)
        bound[size_t(ordinal)] = true;
    if (std::find(bound.begin(), bound.end(), false) != bound.end())
        throw JetError(3001, QStringLiteral("语句中有不能作为参数的值。"), kEngineSource, statementDetail(sql));
    ensureExternals(plan);
    return std::make_unique<SqlitePreparedStatement>(shared_from_this(), prepareRaw(db_, plan.sql), sql, tokens.literalCount,
                                                     plan.literalWidths, utf8_);
}

void SqliteDatabase::runSchema(const sql::Plan& plan, const QString& sql)
{
    inSavepoint([&] {
        exec(plan.sql);
        for (const QString& extra : plan.extraSql)
            exec(extra);
    });
    (void)sql;
    clearCache();
}

int SqliteDatabase::runSelectInto(const sql::Plan& plan, const sql::TokenList& tokens, const QString& sql)
{
    if (isBaseTable(plan.table))
        throw JetError(3010, QStringLiteral("表“%1”已存在。").arg(plan.table));
    int inserted = 0;
    inSavepoint([&] {
        auto select = prepareRaw(db_, plan.sql);
        bindLiterals(select->stmt, plan, tokens, sql);
        const int columns = sqlite3_column_count(select->stmt);
        // declared types come from the source columns; computed columns from their first value
        int rc = sqlite3_step(select->stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            raiseSqlite(db_, rc, sql);
        QStringList defs, names;
        for (int c = 0; c < columns; ++c) {
            const QString n = QString::fromUtf8(sqlite3_column_name(select->stmt, c));
            names << n;
            const char* decl = sqlite3_column_decltype(select->stmt, c);
            QString d;
            if (decl) {
                const ColumnType t = typeFromDecl(QString::fromUtf8(decl));
                d = t.type ? declForType(t.type, t.size) : QString::fromUtf8(decl);
            } else if (rc == SQLITE_ROW) {
                switch (sqlite3_column_type(select->stmt, c)) {
                case SQLITE_INTEGER: d = declForType(dbLong, 0); break;
                case SQLITE_FLOAT: d = declForType(dbDouble, 0); break;
                default: d = declForType(dbText, 255); break;
                }
            } else {
                d = declForType(dbText, 255);
            }
            defs << sql::quoteName(n) + u' ' + d;
        }
        sqlite3_reset(select->stmt);
        exec(QStringLiteral("CREATE TABLE ") + sql::quoteName(plan.table) + QStringLiteral(" (") + defs.join(QStringLiteral(", ")) + u')');
        auto insert = prepareRaw(db_, QStringLiteral("INSERT INTO ") + sql::quoteName(plan.table) + u' ' + plan.sql);
        bindLiterals(insert->stmt, plan, tokens, sql);
        rc = sqlite3_step(insert->stmt);
        if (rc != SQLITE_DONE)
            raiseSqlite(db_, rc, sql);
        inserted = sqlite3_changes(db_);
    });
    return inserted;
}

ResultSet SqliteDatabase::runTransform(const sql::Plan& plan, const QString& sql)
{
    QStringList values = plan.transformValues;
    QStringList headings;
    if (values.isEmpty()) {
        auto distinct = prepareRaw(db_, QStringLiteral("SELECT DISTINCT ") + plan.transformPivot + plan.transformFromWhere + QStringLiteral(" ORDER BY 1"));
        int rc;
        while ((rc = sqlite3_step(distinct->stmt)) == SQLITE_ROW) {
            const QVariant v = columnValue(distinct->stmt, 0, 0);
            if (!v.isValid()) {
                values << QStringLiteral("NULL");
                headings << QStringLiteral("<>");
            } else if (v.typeId() == QMetaType::QString) {
                values << sql::quoteText(v.toString());
                headings << v.toString();
            } else {
                values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(distinct->stmt, 0)));
                headings << values.back();
            }
        }
        if (rc != SQLITE_DONE)
            raiseSqlite(db_, rc, sql);
    } else {
        for (const QString& v : values)
            headings << (v.startsWith(u'\'') ? v.mid(1, v.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'")) : v);
    }
    const QString agg = plan.transformAggregate == u"FIRST" || plan.transformAggregate == u"LAST"
                            ? QStringLiteral("jet_") + plan.transformAggregate.toLower()
                            : plan.transformAggregate.toLower();
    QString select = plan.sql;
    for (int k = 0; k < values.size(); ++k) {
        const QString test = values[k] == u"NULL" ? QStringLiteral("(") + plan.transformPivot + QStringLiteral(") IS NULL")
                                                  : QStringLiteral("(") + plan.transformPivot + QStringLiteral(") = ") + values[k];
        // a cell without rows is empty, also for Count
        QString cell = agg + QStringLiteral("(CASE WHEN ") + test + QStringLiteral(" THEN ") + plan.transformArgument + QStringLiteral(" END)");
        if (plan.transformUnits)
            cell = QStringLiteral("jet_cur(") + cell + u')';
        select += QStringLiteral(", CASE WHEN sum(CASE WHEN ") + test + QStringLiteral(" THEN 1 ELSE 0 END) > 0 THEN ") + cell
                  + QStringLiteral(" END AS ") + sql::quoteName(headings[k]);
    }
    select += plan.transformFromWhere + plan.transformGroupTail;
    auto stmt = prepareRaw(db_, select);
    return runQuery(stmt->stmt, sql, false, false, -1);
}

QString SqliteDatabase::translatedSql(const QString& sql)
{
    const sql::TokenList tokens = sql::tokenize(sql);
    return lookup(sql, tokens)->plan.sql;
}

QStringList SqliteDatabase::queryPlan(const QString& sql)
{
    requireOpen();
    const sql::TokenList tokens = sql::tokenize(sql);
    auto p = lookup(sql, tokens);
    ensureExternals(p->plan);
    auto stmt = prepareRaw(db_, QStringLiteral("EXPLAIN QUERY PLAN ") + p->plan.sql);
    bindLiterals(stmt->stmt, p->plan, tokens, sql);
    QStringList out;
    while (sqlite3_step(stmt->stmt) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt->stmt, 3)));
    return out;
}

void SqliteDatabase::compactInto(const QString& path)
{
    requireOpen();
    auto stmt = prepareRaw(db_, QStringLiteral("VACUUM main INTO ?1"));
    const QByteArray p = QDir::toNativeSeparators(path).toUtf8();
    sqlite3_bind_text(stmt->stmt, 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt->stmt);
    if (rc != SQLITE_DONE)
        raiseSqlite(db_, rc, path);
}

// The commits of other connections (data_version) above this connection's own row changes: both only
// grow, so the stamp moves whenever either does.
std::optional<qint64> SqliteDatabase::changeStamp()
{
    requireOpen();
    auto stmt = prepareRaw(db_, QStringLiteral("PRAGMA main.data_version"));
    const int rc = sqlite3_step(stmt->stmt);
    if (rc != SQLITE_ROW)
        raiseSqlite(db_, rc, QStringLiteral("PRAGMA data_version"));
    const qint64 others = sqlite3_column_int64(stmt->stmt, 0);
    return (others << 32) + qint64(sqlite3_total_changes64(db_));
}

bool SqliteDatabase::isReadOnly() const { return db_ && sqlite3_db_readonly(db_, "main") == 1; }

std::shared_ptr<Statement> SqliteDatabase::prepareCriteria(const QString& criteria, const QStringList& columns)
{
    requireOpen();
    const QString marker = QStringLiteral("__findrow__");
    const QString text = QStringLiteral("SELECT 1 FROM [") + marker + QStringLiteral("] WHERE ") + criteria;
    const sql::TokenList tokens = sql::tokenize(text);
    sql::Plan plan = sql::translate(text, tokens, *this, true);
    QStringList cols;
    for (int c = 0; c < columns.size(); ++c)
        cols << u'?' + QString::number(c + 1) + QStringLiteral(" AS ") + sql::quoteName(columns[c]);
    QString s = plan.sql;
    s.replace(sql::quoteName(marker), QStringLiteral("(SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(") AS ") + sql::quoteName(marker));
    auto stmt = prepareRaw(db_, s);
    return std::shared_ptr<Statement>(stmt.release());
}

// ---- schema

QStringList SqliteDatabase::tableNames()
{
    requireOpen();
    QStringList names;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    return names;
}

bool SqliteDatabase::tableExists(const QString& table)
{
    requireOpen();
    return isBaseTable(table);
}

void SqliteDatabase::checkTable(const QString& table)
{
    if (!isBaseTable(table))
        throw JetError(3265, QStringLiteral("在此集合中找不到项目（表“%1”不存在）。").arg(table));
}

std::vector<Field> SqliteDatabase::fields(const QString& table)
{
    requireOpen();
    if (!isBaseTable(table))
        throw JetError(3078, QStringLiteral("数据库引擎找不到输入表或查询“%1”。").arg(table));
    bool autoincrement = false;
    {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", -1, &s, nullptr);
        const QByteArray n = table.toUtf8();
        sqlite3_bind_text(s, 1, n.constData(), int(n.size()), SQLITE_STATIC);
        if (sqlite3_step(s) == SQLITE_ROW)
            autoincrement = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))).contains(u"AUTOINCREMENT", Qt::CaseInsensitive);
        sqlite3_finalize(s);
    }
    std::vector<Field> out;
    sqlite3_stmt* s = nullptr;
    const QByteArray q = (QStringLiteral("PRAGMA table_info(") + sql::quoteName(table) + u')').toUtf8();
    sqlite3_prepare_v2(db_, q.constData(), -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        Field f;
        f.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
        const QString decl = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)));
        const ColumnType t = typeFromDecl(decl);
        f.type = t.type ? t.type : dbText;
        f.size = t.type == dbText ? t.size : 0;
        f.required = sqlite3_column_int(s, 3) != 0;
        if (sqlite3_column_type(s, 4) != SQLITE_NULL) {
            QString d = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 4)));
            if (d.startsWith(u'\'') && d.endsWith(u'\'') && d.size() >= 2)
                f.defaultValue = d.mid(1, d.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
            else
                f.defaultValue = f.type == dbCurrency ? currencyDefaultValue(d) : d;
        }
        const bool pk = sqlite3_column_int(s, 5) != 0;
        f.autoIncrement = t.counter || (pk && decl.compare(u"INTEGER", Qt::CaseInsensitive) == 0 && autoincrement);
        if (f.autoIncrement)
            f.type = dbLong;
        f.allowZeroLength = isTextType(f.type);
        if (f.type == dbBoolean)
            f.required = false;
        out.push_back(f);
    }
    sqlite3_finalize(s);
    return out;
}

std::vector<std::pair<QString, QStringList>> SqliteDatabase::columnNames()
{
    requireOpen();
    std::vector<std::pair<QString, QStringList>> out;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db_,
                       "SELECT m.name, p.name FROM sqlite_master m JOIN pragma_table_info(m.name) p "
                       "WHERE m.type = 'table' ORDER BY m.name, p.cid",
                       -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        const QString table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        if (out.empty() || out.back().first != table)
            out.emplace_back(table, QStringList());
        out.back().second << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
    }
    sqlite3_finalize(s);
    return out;
}

QString SqliteDatabase::fieldDeclaration(const Field& f, bool forAlter)
{
    QString d = sql::quoteName(f.name) + u' ';
    if (f.autoIncrement && !forAlter)
        return d + QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    d += declForType(f.type, f.size);
    const QString def = defaultSql(f, true);
    if (f.type == dbBoolean)
        return d + QStringLiteral(" NOT NULL DEFAULT ") + (def.isEmpty() ? QStringLiteral("0") : def);
    if (f.required && !(forAlter && def.isEmpty()))
        d += QStringLiteral(" NOT NULL");
    if (!def.isEmpty())
        d += QStringLiteral(" DEFAULT ") + def;
    return d;
}

void SqliteDatabase::createTable(const QString& table, const std::vector<Field>& fields)
{
    requireOpen();
    if (isBaseTable(table))
        throw JetError(3010, QStringLiteral("表“%1”已存在。").arg(table));
    if (fields.empty())
        throw JetError(3264, QStringLiteral("表“%1”没有字段。").arg(table));
    QStringList defs;
    for (const Field& f : fields)
        defs << fieldDeclaration(f, false);
    exec(QStringLiteral("CREATE TABLE ") + sql::quoteName(table) + QStringLiteral(" (") + defs.join(QStringLiteral(", ")) + u')');
    clearCache();
}

void SqliteDatabase::renameTable(const QString& oldName, const QString& newName)
{
    requireOpen();
    checkTable(oldName);
    if (oldName.compare(newName, Qt::CaseInsensitive) != 0 && isBaseTable(newName))
        throw JetError(3010, QStringLiteral("表“%1”已存在。").arg(newName));
    inSavepoint([&] {
        if (oldName.compare(newName, Qt::CaseInsensitive) == 0) {
            const QString temp = newName + QStringLiteral("__renaming");
            exec(QStringLiteral("ALTER TABLE ") + sql::quoteName(oldName) + QStringLiteral(" RENAME TO ") + sql::quoteName(temp));
            exec(QStringLiteral("ALTER TABLE ") + sql::quoteName(temp) + QStringLiteral(" RENAME TO ") + sql::quoteName(newName));
        } else {
            exec(QStringLiteral("ALTER TABLE ") + sql::quoteName(oldName) + QStringLiteral(" RENAME TO ") + sql::quoteName(newName));
        }
    });
    clearCache();
}

void SqliteDatabase::dropTable(const QString& table)
{
    requireOpen();
    if (!isBaseTable(table))
        throw JetError(3376, QStringLiteral("表“%1”不存在。").arg(table));
    exec(QStringLiteral("DROP TABLE ") + sql::quoteName(table));
    clearCache();
}

void SqliteDatabase::addField(const QString& table, const Field& field)
{
    requireOpen();
    checkTable(table);
    for (const Field& f : fields(table))
        if (f.name.compare(field.name, Qt::CaseInsensitive) == 0)
            throw JetError(3191, QStringLiteral("不能多次定义字段“%1”。").arg(field.name));
    exec(QStringLiteral("ALTER TABLE ") + sql::quoteName(table) + QStringLiteral(" ADD COLUMN ") + fieldDeclaration(field, true));
    clearCache();
}

void SqliteDatabase::requireField(const QString& table, const QString& field)
{
    requireOpen();
    checkTable(table);
    for (const Field& f : fields(table))
        if (f.name.compare(field, Qt::CaseInsensitive) == 0)
            return;
    throw JetError(3265, QStringLiteral("在此集合中找不到项目（字段“%1”）。").arg(field));
}

void SqliteDatabase::renameField(const QString& table, const QString& oldName, const QString& newName)
{
    requireField(table, oldName);
    exec(QStringLiteral("ALTER TABLE ") + sql::quoteName(table) + QStringLiteral(" RENAME COLUMN ") + sql::quoteName(oldName)
         + QStringLiteral(" TO ") + sql::quoteName(newName));
    clearCache();
}

void SqliteDatabase::dropField(const QString& table, const QString& field)
{
    requireField(table, field);
    try {
        exec(QStringLiteral("ALTER TABLE ") + sql::quoteName(table) + QStringLiteral(" DROP COLUMN ") + sql::quoteName(field));
    } catch (const JetError& e) {
        throw JetError(3280, QStringLiteral("不能删除属于某个索引或关系的字段“%1”。").arg(field), e.source(),
                       e.description() + u'\n' + e.detail());
    }
    clearCache();
}

namespace {

// The items of a CREATE TABLE's parenthesis, split at the commas outside quotes and parentheses.
QStringList tableDefinitionItems(const QString& createSql)
{
    QStringList items;
    QString current;
    int depth = 0;
    QChar closing;
    const int end = int(createSql.lastIndexOf(u')'));
    for (int i = int(createSql.indexOf(u'(')) + 1; i < end; ++i) {
        const QChar c = createSql[i];
        if (!closing.isNull()) {
            if (c == closing)
                closing = QChar();
        } else if (c == u'"' || c == u'\'' || c == u'`') {
            closing = c;
        } else if (c == u'[') {
            closing = u']';
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (c == u',' && depth == 0) {
            items << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        items << current.trimmed();
    return items;
}

// The column an item defines, unquoted, or empty for a table constraint.
QString definedColumn(const QString& item)
{
    if (item.isEmpty())
        return {};
    const QChar first = item[0];
    if (first == u'"' || first == u'`' || first == u'[') {
        const QChar closing = first == u'[' ? QChar(u']') : first;
        QString name;
        for (int i = 1; i < item.size(); ++i) {
            if (item[i] == closing) {
                if (closing != u']' && i + 1 < item.size() && item[i + 1] == closing) {
                    name += closing;
                    ++i;
                    continue;
                }
                break;
            }
            name += item[i];
        }
        return name;
    }
    const QString word = item.section(u' ', 0, 0);
    for (const char* keyword : {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"})
        if (word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0)
            return {};
    return word;
}

// A setting of the connection's main database changed for one statement and put back as it was after,
// whether the statement succeeds or throws.
class SettingFor {
public:
    SettingFor(sqlite3* db, const char* name, const char* value) : db_(db), name_(name)
    {
        sqlite3_stmt* s = nullptr;
        const QByteArray read = "PRAGMA main." + name_;
        if (sqlite3_prepare_v2(db_, read.constData(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            previous_ = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
        set(value);
    }
    ~SettingFor()
    {
        if (previous_ >= 0)
            set(name_ == "secure_delete" && previous_ == 2 ? "FAST" : QByteArray::number(previous_).constData());
    }
    SettingFor(const SettingFor&) = delete;
    SettingFor& operator=(const SettingFor&) = delete;

private:
    void set(const char* value)
    {
        const QByteArray pragma = "PRAGMA main." + name_ + " = " + value;
        sqlite3_exec(db_, pragma.constData(), nullptr, nullptr, nullptr);
    }

    sqlite3* db_;
    QByteArray name_;
    int previous_ = -1;
};

} // namespace

QStringList SqliteDatabase::schemaTexts(const char* sql, const QString& table)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK)
        raiseSqlite(db_, sqlite3_errcode(db_), QString::fromUtf8(sql));
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(s, 1, name.constData(), int(name.size()), SQLITE_STATIC);
    QStringList texts;
    while (sqlite3_step(s) == SQLITE_ROW)
        texts << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    return texts;
}

// The usual way of the engine: a new table, one copy of the rows in table order, the old table
// dropped and the new one renamed, then the indexes and triggers made again. Views name the table and
// its columns only, so they stay; the rename leaves them alone (legacy mode), as the dropped table
// they name comes back under the same name.
void SqliteDatabase::changeFieldType(const QString& table, const Field& field)
{
    requireField(table, field.name);
    const QString storedName = schemaTexts("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", table).value(0);
    const QString createSql = schemaTexts("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1", storedName).value(0);
    const QStringList rebuiltSchema =
        schemaTexts("SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') AND tbl_name = ?1 AND sql IS NOT NULL "
                    "ORDER BY type, rowid",
                    storedName);
    QStringList definitions, constraints, columns;
    for (const QString& item : tableDefinitionItems(createSql)) {
        const QString column = definedColumn(item);
        if (column.isEmpty())
            constraints << item;
        else if (column.compare(field.name, Qt::CaseInsensitive) != 0) {
            definitions << item;
            columns << sql::quoteName(column);
        }
    }
    Field changed = field;
    changed.required = false;
    changed.defaultValue = QVariant();
    changed.autoIncrement = false;
    definitions << fieldDeclaration(changed, false);
    const QString temp = sql::quoteName(storedName + QStringLiteral("__rebuilt"));
    const QString target = sql::quoteName(storedName);
    columns << sql::quoteName(field.name);
    const QString list = columns.join(QStringLiteral(", "));
    inSavepoint([&] {
        exec(QStringLiteral("CREATE TABLE ") + temp + QStringLiteral(" (") + (definitions + constraints).join(QStringLiteral(", ")) + u')');
        exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY rowid").arg(temp, list, target));
        {
            // The old table's rows live on in the new one, so its pages need not be overwritten as they
            // are freed; the engine as built here overwrites every freed page, which wrote a large
            // table twice more (the journal and the zeros) for nothing.
            const SettingFor drop(db_, "secure_delete", "FAST");
            exec(QStringLiteral("DROP TABLE ") + target);
        }
        {
            const SettingFor rename(db_, "legacy_alter_table", "ON");
            exec(QStringLiteral("ALTER TABLE ") + temp + QStringLiteral(" RENAME TO ") + target);
        }
        for (const QString& sql : rebuiltSchema)
            exec(sql);
    });
    clearCache();
}

void SqliteDatabase::createQueryDef(const QString& name, const QString& text)
{
    requireOpen();
    const sql::TokenList tokens = sql::tokenize(text);
    const sql::Plan plan = sql::translate(text, tokens, *this, true);
    if (plan.kind != PlanKind::Query)
        throw JetError(3219, QStringLiteral("只有 SELECT 查询能保存为查询。"), kEngineSource, statementDetail(text));
    QString select = plan.sql;
    if (plan.rowidColumn) {
        const int helper = select.indexOf(QStringLiteral(" AS \"__rowid__\""));
        const int comma = select.lastIndexOf(QStringLiteral(", "), helper);
        select.remove(comma, helper + 15 - comma);
    }
    exec(QStringLiteral("CREATE VIEW ") + sql::quoteName(name) + QStringLiteral(" AS ") + select);
    clearCache();
}

void SqliteDatabase::dropQueryDef(const QString& name)
{
    requireOpen();
    exec(QStringLiteral("DROP VIEW ") + sql::quoteName(name));
    clearCache();
}

void SqliteDatabase::refresh()
{
    requireOpen();
}

void SqliteDatabase::beginLevel(int newLevel)
{
    exec(newLevel == 1 ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT jet_level%1").arg(newLevel));
}

void SqliteDatabase::commitLevel(int level)
{
    exec(level == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE jet_level%1").arg(level));
}

void SqliteDatabase::rollbackLevel(int level)
{
    if (level == 1) {
        if (!sqlite3_get_autocommit(db_))
            exec(QStringLiteral("ROLLBACK"));
    } else {
        exec(QStringLiteral("ROLLBACK TO jet_level%1; RELEASE jet_level%1").arg(level));
    }
    followSchema(); // a schema change may be undone
}

// ---------------------------------------------------------------- SqliteWorkspace

SqliteWorkspace::~SqliteWorkspace()
{
    close();
}

std::vector<std::shared_ptr<EngineDatabase>> SqliteWorkspace::openDatabases()
{
    std::vector<std::shared_ptr<EngineDatabase>> out;
    std::vector<std::weak_ptr<EngineDatabase>> alive;
    for (auto& w : databases_)
        if (auto db = w.lock(); db && db->isOpen()) {
            out.push_back(db);
            alive.push_back(w);
        }
    databases_ = std::move(alive);
    return out;
}

DatabasePtr SqliteWorkspace::openFile(const QString& path, int flags)
{
    sqlite3* handle = nullptr;
    const QByteArray p = QDir::toNativeSeparators(path).toUtf8();
    // a connection is used by one thread only, so SQLite need not lock it on every column read
    const int rc = sqlite3_open_v2(p.constData(), &handle, flags | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(handle);
        throw JetError(3024, QStringLiteral("找不到文件或不能打开文件“%1”。").arg(path));
    }
    sqlite3_extended_result_codes(handle, 1);
    // a misspelt name must fail instead of becoming a text
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(handle, 3000);
    auto db = std::make_shared<SqliteDatabase>(this, path, handle);
    try {
        // the original did not rewrite stored queries when a table was renamed
        db->exec(QStringLiteral("PRAGMA legacy_alter_table = ON; ") + QLatin1String(kSqliteConnectionSettings));
        // a file that is no database fails here rather than at the first statement
        db->exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (const JetError& e) {
        if (e.number() == 3343)
            throw JetError(3343, QStringLiteral("不可识别的数据库格式“%1”。").arg(path));
        throw;
    }
    registerFunctions(handle);
    if (level_ > 0)
        db->joinTransaction(level_);
    databases_.push_back(db);
    return db;
}

DatabasePtr SqliteWorkspace::openDatabase(const QString& path, bool readOnly)
{
    if (isServerBook(path))
        return openServer(path, false, readOnly);
    if (!QFileInfo(path).isFile())
        throw JetError(3024, QStringLiteral("找不到文件“%1”。").arg(path));
    // A file open twice in the workspace shares one connection: two connections on one file
    // inside one workspace transaction would wait for each other's locks.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    for (const auto& open : openDatabases()) {
        const auto db = std::dynamic_pointer_cast<SqliteDatabase>(open);
        if (db && QFileInfo(db->name()).canonicalFilePath() == canonical && (readOnly || !sqlite3_db_readonly(db->handle(), "main"))) {
            db->addOpen();
            return db;
        }
    }
    return openFile(path, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
}

DatabasePtr SqliteWorkspace::createDatabase(const QString& path)
{
    if (isServerBook(path))
        return openServer(path, true, false);
    if (QFileInfo::exists(path))
        throw JetError(3204, QStringLiteral("数据库“%1”已存在。").arg(path));
    return openFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

// A server book open twice in the workspace shares one connection, as a file does: two sessions in one
// workspace transaction would wait for each other's row locks.
DatabasePtr SqliteWorkspace::openServer(const QString& name, bool create, bool readOnly)
{
    if (!create)
        for (const auto& open : openDatabases()) {
            const auto* server = dynamic_cast<PgDatabase*>(open.get());
            if (server && open->name() == name && (readOnly || !server->readOnly())) {
                open->addOpen();
                return open;
            }
        }
    auto db = openServerDatabase(name, create, readOnly);
    if (level_ > 0)
        db->joinTransaction(level_);
    if (create)
        db->createSchema();
    databases_.push_back(db);
    return db;
}

void SqliteWorkspace::beginTrans()
{
    const auto dbs = openDatabases();
    const int next = level_ + 1;
    for (const auto& db : dbs)
        db->beginLevel(next);
    level_ = next;
}

void SqliteWorkspace::commitTrans() { endLevel(&EngineDatabase::commitLevel); }

void SqliteWorkspace::rollback() { endLevel(&EngineDatabase::rollbackLevel); }

// Every open database ends the level even when one fails; the first failure is raised after. A level
// that fails to commit is rolled back: SQLite keeps it open otherwise, and the statements that follow
// would land in a transaction nobody commits.
void SqliteWorkspace::endLevel(void (EngineDatabase::*end)(int))
{
    if (level_ == 0)
        throw JetError(3034, QStringLiteral("您试图提交或回滚事务而没有先开始事务。"));
    const auto dbs = openDatabases();
    std::optional<JetError> failure;
    for (const auto& db : dbs) {
        try {
            ((*db).*end)(level_);
        } catch (const JetError& e) {
            if (!failure)
                failure = e;
            if (end == &EngineDatabase::commitLevel)
                rollbackAfterFailedCommit(*db);
        }
    }
    --level_;
    if (failure)
        throw *failure;
}

void SqliteWorkspace::rollbackAfterFailedCommit(EngineDatabase& db)
{
    try {
        db.rollbackLevel(level_);
    } catch (...) {
        errors::logDropped("rolling back after a failed commit"); // the commit's failure is the one raised
    }
}

void SqliteWorkspace::close()
{
    for (const auto& db : openDatabases()) {
        try {
            if (level_ > 0)
                db->rollbackLevel(1);
        } catch (...) {
            // closing the connection below discards the transaction all the same
        }
    }
    level_ = 0;
    for (const auto& db : openDatabases())
        db->closeAll();
    databases_.clear();
}

} // namespace jet
