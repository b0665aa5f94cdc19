// Databases on a PostgreSQL server: connection and the book's schema, the statement rules (savepoint
// per statement inside a transaction, retry of a lone statement that lost a serialization race),
// translation and prepared statements by shape, and the schema operations of the interface.
#include "platform/jet/PgEngine.h"

#include "platform/jet/AllOrNothing.h"

#include "platform/jet/PgFunctions.h"
#include "platform/jet/PgRecordset.h"
#include "platform/jet/PgTypes.h"
#include "platform/jet/PgValues.h"
#include "platform/jet/SqliteEngine.h"
#include "platform/jet/SqliteValues.h"
#include "platform/error/NumberedError.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <libpq-fe.h>
#include <poll.h>
#include <sqlite3.h>

namespace jet {

using sql::PlanKind;

void PgResultFree::operator()(pg_result* result) const { PQclear(result); }

namespace {

// A lone statement that lost a race runs again after a short random pause, growing with each try, so
// that two programs that collided do not collide again in step.
constexpr int kConflictRetries = 6;

void pauseBeforeRepeat(int tries)
{
    QThread::msleep(unsigned(QRandomGenerator::global()->bounded(1, (4 << std::min(tries, 5)) + 1)));
}
const QString kSchemaParameter = QStringLiteral("schema=");

bool failedResult(const pg_result* r)
{
    const ExecStatusType s = PQresultStatus(r);
    return s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK && s != PGRES_COPY_IN;
}

QString cellText(const pg_result* r, int row, int column)
{
    return QString::fromUtf8(PQgetvalue(r, row, column), PQgetlength(r, row, column));
}

// The URI without its schema parameter (what libpq is given), and the schema.
std::pair<QString, QString> splitServerName(const QString& name)
{
    const int mark = name.indexOf(u'?');
    if (mark < 0)
        return {name, QString()};
    QStringList kept;
    QString schema;
    for (const QString& item : name.mid(mark + 1).split(u'&', Qt::SkipEmptyParts)) {
        if (item.startsWith(kSchemaParameter))
            schema = QUrl::fromPercentEncoding(item.mid(kSchemaParameter.size()).toUtf8());
        else
            kept << item;
    }
    return {kept.isEmpty() ? name.left(mark) : name.left(mark) + u'?' + kept.join(u'&'), schema};
}

[[noreturn]] void cannotConnect(const QString& name, const QString& detail)
{
    throw JetError(3151, QStringLiteral("不能连接数据库服务器（账套“%1”）。").arg(serverBookSchema(name)), kEngineSource, detail);
}

} // namespace

bool isServerBook(const QString& name)
{
    return name.startsWith(u"postgresql://", Qt::CaseInsensitive) || name.startsWith(u"postgres://", Qt::CaseInsensitive);
}

QString serverBookName(const QString& serverUri, const QString& book)
{
    const QString base = splitServerName(serverUri).first;
    return base + (base.contains(u'?') ? u'&' : u'?') + kSchemaParameter + QString::fromLatin1(QUrl::toPercentEncoding(book));
}

QString serverBookSchema(const QString& name) { return isServerBook(name) ? splitServerName(name).second : QString(); }

// ---------------------------------------------------------------- opening

namespace {

PgResult rawExec(pg_conn* conn, const QString& sql)
{
    PgResult r(PQexec(conn, sql.toUtf8().constData()));
    if (!r || failedResult(r.get()))
        raisePg(conn, r.get(), sql);
    return r;
}

PgResult rawParams(pg_conn* conn, const char* sql, const QList<QByteArray>& values)
{
    std::vector<const char*> pointers;
    for (const QByteArray& v : values)
        pointers.push_back(v.constData());
    PgResult r(PQexecParams(conn, sql, int(values.size()), nullptr, pointers.data(), nullptr, nullptr, 0));
    if (!r || failedResult(r.get()))
        raisePg(conn, r.get(), QString::fromUtf8(sql));
    return r;
}

// The counter's trigger: a value written into the column moves its sequence past it, so that the
// rows added after it continue above it. Arguments: the sequence, the column.
const char* const kCounterFunction = R"SQL(
CREATE OR REPLACE FUNCTION corvane_ext.jet_counter_fill() RETURNS trigger LANGUAGE plpgsql AS $f$
DECLARE
  v bigint := (to_jsonb(NEW) ->> TG_ARGV[1])::bigint;
BEGIN
  IF v IS NOT NULL AND v > coalesce(pg_sequence_last_value(TG_ARGV[0]::regclass), 0) THEN
    PERFORM setval(TG_ARGV[0]::regclass, v);
  END IF;
  RETURN NEW;
END $f$;
)SQL";

// The engine's functions and types, once per database and again when this program brings a newer set;
// the lock keeps two programs that open books at once from installing them together.
void installFunctions(pg_conn* conn)
{
    const auto installedVersion = [conn] {
        PgResult present = rawExec(conn, QStringLiteral("SELECT to_regproc('corvane_ext.jet_functions_version') IS NOT NULL "
                                                        "AND to_regproc('corvane_ext.jet_counter_fill') IS NOT NULL"));
        if (PQgetvalue(present.get(), 0, 0)[0] != 't')
            return 0;
        PgResult r = rawExec(conn, QStringLiteral("SELECT corvane_ext.jet_functions_version()"));
        return QByteArray(PQgetvalue(r.get(), 0, 0)).toInt();
    };
    if (installedVersion() >= kPgFunctionsVersion)
        return;
    rawExec(conn, QStringLiteral("BEGIN READ WRITE")); // also for a book opened read-only: the functions are the database's
    try {
        rawExec(conn, QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('corvane_ext'))"));
        if (installedVersion() < kPgFunctionsVersion) {
            rawExec(conn, pgFunctionsSql());
            rawExec(conn, QString::fromUtf8(kCounterFunction));
        }
        rawExec(conn, QStringLiteral("COMMIT"));
    } catch (...) {
        PQclear(PQexec(conn, "ROLLBACK"));
        throw;
    }
}

bool schemaExists(pg_conn* conn, const QString& schema)
{
    PgResult r = rawParams(conn, "SELECT 1 FROM pg_namespace WHERE nspname = $1", {schema.toUtf8()});
    return PQntuples(r.get()) > 0;
}

} // namespace

// Read for every new session, so that a test may shorten it for the programs it opens.
int serverLockWaitMs()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("CORVANE_SERVER_LOCK_WAIT_MS", &ok);
    return ok && ms >= 10 ? ms : 10000;
}

namespace {
QByteArray lockTimeoutSetting() { return QByteArray::number(serverLockWaitMs()) + "ms"; }
} // namespace

int serverSessionBoundMs()
{
    static const int bound = [] {
        bool ok = false;
        const int ms = qEnvironmentVariableIntValue("CORVANE_SERVER_SESSION_BOUND_MS", &ok);
        return ok && ms >= 100 ? ms : 30000;
    }();
    return bound;
}

namespace {

QString g_operatorName; // the operator of this program, named to the server as the session's application

// The server keeps an application name of printable ASCII only, in 63 bytes: the operator's name goes
// percent-encoded after the program's, cut at a whole character.
const QString kApplicationPrefix = QStringLiteral("Corvane ");
constexpr int kApplicationNameBytes = 63;

QByteArray applicationName(const QString& operatorName)
{
    QByteArray out = kApplicationPrefix.toLatin1();
    for (const uint code : operatorName.toUcs4()) {
        const QByteArray encoded = QUrl::toPercentEncoding(QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1));
        if (out.size() + encoded.size() > kApplicationNameBytes)
            break;
        out += encoded;
    }
    return out.trimmed();
}

QString operatorOfApplication(const QString& application)
{
    if (!application.startsWith(kApplicationPrefix))
        return application;
    return QUrl::fromPercentEncoding(application.mid(kApplicationPrefix.size()).toLatin1());
}

// The keep-alives give up on a silent peer within two thirds of the bound, tcp_user_timeout on data
// left unacknowledged within the bound: a workstation's wait and the server's session both end.
struct KeepAlives {
    int idleSeconds, intervalSeconds, count, userTimeoutMs;
};

KeepAlives keepAlives()
{
    const int bound = serverSessionBoundMs();
    return {std::max(1, bound / 3000), std::max(1, bound / 9000), 3, bound};
}

// libpq's own options come first, so that the book's URI may still override them.
pg_conn* connectToServer(const QString& uri, const QString& operatorName)
{
    const KeepAlives k = keepAlives();
    const QByteArray idle = QByteArray::number(k.idleSeconds), interval = QByteArray::number(k.intervalSeconds),
                     count = QByteArray::number(k.count), user = QByteArray::number(k.userTimeoutMs), dbname = uri.toUtf8();
    std::vector<const char*> keys{"keepalives", "keepalives_idle", "keepalives_interval", "keepalives_count", "tcp_user_timeout",
                                  "connect_timeout", "client_encoding", "dbname"};
    std::vector<const char*> values{"1", idle.constData(), interval.constData(), count.constData(), user.constData(),
                                    "10", "UTF8", dbname.constData()};
    const QByteArray application = applicationName(operatorName);
    keys.push_back("application_name");
    values.push_back(application.constData());
    keys.push_back(nullptr);
    values.push_back(nullptr);
    return PQconnectdbParams(keys.data(), values.data(), 1);
}

} // namespace

void setServerOperator(const QString& name) { g_operatorName = name; }

std::shared_ptr<PgDatabase> openServerDatabase(const QString& name, bool create, bool readOnly)
{
    const auto [uri, schema] = splitServerName(name);
    if (schema.isEmpty())
        throw JetError(3024, QStringLiteral("服务器上的账簿名称不完整（缺少 schema）：“%1”。").arg(name));
    pg_conn* conn = connectToServer(uri, g_operatorName);
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        const QString detail = conn ? QString::fromUtf8(PQerrorMessage(conn)).trimmed() : QString();
        PQfinish(conn);
        cannotConnect(name, detail);
    }
    auto db = std::make_shared<PgDatabase>(name, conn, schema, readOnly);
    // Errors from here close the connection with db.
    db->setUpSession();
    installFunctions(conn);
    if (create) {
        if (schemaExists(conn, schema))
            throw JetError(3204, QStringLiteral("数据库“%1”已存在。").arg(schema));
    } else if (!schemaExists(conn, schema)) {
        throw JetError(3024, QStringLiteral("找不到账套“%1”。").arg(schema));
    }
    return db;
}

// ---------------------------------------------------------------- PgDatabase

PgDatabase::PgDatabase(const QString& name, pg_conn* conn, const QString& schema, bool readOnly)
    : name_(name), conn_(conn), schema_(schema), readOnly_(readOnly), operator_(g_operatorName)
{
    // the server's warnings (a lock given back twice, a session ending) are for the log, not stderr
    PQsetNoticeProcessor(conn_, [](void*, const char* message) { errors::log(QString::fromUtf8(message).trimmed()); }, nullptr);
}

// A search path naming a schema still to be made is kept as it is: the schema joins it once made.
void PgDatabase::setUpSession()
{
    const KeepAlives k = keepAlives();
    QString settings = QStringLiteral("SET default_transaction_isolation = 'serializable'; SET lock_timeout = '%8'; "
                                      "SET client_min_messages = warning; SET DateStyle = 'ISO, YMD'; SET extra_float_digits = 3; "
                                      "SET idle_in_transaction_session_timeout = %1; SET tcp_keepalives_idle = %2; "
                                      "SET tcp_keepalives_interval = %3; SET tcp_keepalives_count = %4; SET tcp_user_timeout = %5; "
                                      "SET search_path = %6, %7")
                           .arg(QString::number(serverSessionBoundMs()), QString::number(k.idleSeconds), QString::number(k.intervalSeconds),
                                QString::number(k.count), QString::number(k.userTimeoutMs), sql::quoteName(schema_),
                                QLatin1String(kPgExtSchema), QString::fromLatin1(lockTimeoutSetting()));
    if (readOnly_)
        settings += QStringLiteral("; SET default_transaction_read_only = on");
    rawExec(conn_, settings);
    rawParams(conn_, "SELECT set_config('application_name', $1, false)", {applicationName(operator_)});
    makeSessionTables();
    // read once here rather than by the first statement that needs it, which may be a save's
    loadCatalog();
}

// Made once the book has joined the workspace's transaction, so that a rollback takes the new book away.
void PgDatabase::createSchema()
{
    run(QStringLiteral("CREATE SCHEMA ") + sql::quoteName(schema_));
}

PgDatabase::~PgDatabase()
{
    opens_ = 1;
    close();
}

void PgDatabase::close()
{
    if (!conn_ || --opens_ > 0)
        return;
    cache_.clear();
    shared_.reset();
    PQfinish(conn_); // an open transaction is rolled back by the server
    conn_ = nullptr;
}

void PgDatabase::requireOpen() const
{
    if (!conn_)
        throw JetError(3420, QStringLiteral("对象无效或不再被设置（数据库已关闭）。"));
}

PgResult PgDatabase::exec(const QString& sql)
{
    ensureSession();
    PgResult r(PQexec(conn_, sql.toUtf8().constData()));
    if (!r || failedResult(r.get()))
        raiseFailure(r.get(), sql);
    return r;
}

PgResult PgDatabase::catalog(const char* sql, const QStringList& values, const QString& table)
{
    ensureSession();
    ++catalogQueries_;
    std::vector<QByteArray> texts{schemaOf(table).toUtf8()};
    for (const QString& v : values)
        texts.push_back(v.toUtf8());
    std::vector<const char*> pointers;
    for (const QByteArray& v : texts)
        pointers.push_back(v.constData());
    PgResult r(PQexecParams(conn_, sql, int(pointers.size()), nullptr, pointers.data(), nullptr, nullptr, 0));
    if (!r || failedResult(r.get()))
        raiseFailure(r.get(), QString::fromUtf8(sql));
    return r;
}

// ---- a lost connection

namespace {

const QString kLostInTransaction = QStringLiteral("与数据库服务器的连接已断开，本次的修改没有保存。下一步操作时将重新连接。");
const QString kLostAtCommit = QStringLiteral("与数据库服务器的连接在保存时断开，不能确定本次的修改是否已保存，请查看后再做。");
const QString kLostOutside = QStringLiteral("与数据库服务器的连接已断开，这一操作没有完成。下一步操作时将重新连接。");

[[noreturn]] void raiseLost(const QString& text, const QString& detail)
{
    throw JetError(3043, text, kEngineSource, detail);
}

} // namespace

// An idle session hears from the server only when it is being ended (a terminated backend, a server
// shutting down, a session idle past its bound): its last words (read here, for the log) or the
// socket's end tell that the next statement would fail.
bool PgDatabase::sessionGone()
{
    if (gone_ || PQstatus(conn_) != CONNECTION_OK)
        return gone_ = true;
    pollfd socket{PQsocket(conn_), POLLIN, 0};
    if (::poll(&socket, 1, 0) <= 0)
        return false;
    PQconsumeInput(conn_);
    return gone_ = true;
}

void PgDatabase::ensureSession()
{
    requireOpen();
    refuseWhileBroken();
    // one statement at a time on a connection: a request for the turn still waiting is withdrawn first
    // (the wait asks for it again), and its answer is not taken for the session's last words
    if (turnQueued_) {
        leaveTurnQueue();
        turnWanted_ = true;
    }
    if (!sessionGone())
        return;
    if (inTransaction_)
        raiseLost(kLostInTransaction, QString::fromUtf8(PQerrorMessage(conn_)).trimmed());
    reconnect();
}

// The server's statements, session settings and temporary tables went with the old session.
void PgDatabase::forgetSession()
{
    ++session_;
    gone_ = false;
    statementSavepoint_ = false;
    broken_.reset();
    inTransaction_ = false;
    turnHeld_ = false;
    turnQueued_ = false;
    turnWanted_ = false;
    cache_.clear();
    forgetCatalog();
    relationTypes_.clear();
}

void PgDatabase::reconnect()
{
    const QString before = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
    forgetSession();
    PQreset(conn_);
    if (PQstatus(conn_) != CONNECTION_OK)
        cannotConnect(name_, QString::fromUtf8(PQerrorMessage(conn_)).trimmed());
    setUpSession();
    errors::log(QStringLiteral("connected again to the server book %1 after: %2").arg(schema_, before));
}

// A failure on a connection that is gone says so in Chinese; the server's words go to the detail.
void PgDatabase::raiseFailure(const pg_result* result, const QString& statement)
{
    if (PQstatus(conn_) != CONNECTION_OK) {
        const QString detail = QString::fromUtf8(PQerrorMessage(conn_)).trimmed() + u'\n' + statementDetail(statement);
        raiseLost(inTransaction_ ? kLostInTransaction : kLostOutside, detail);
    }
    raisePg(conn_, result, statement);
}

void PgDatabase::raiseBreaking(const pg_result* result, const QString& statement)
{
    try {
        raiseFailure(result, statement);
    } catch (const JetError& error) {
        broken_ = error;
        throw;
    }
}

void PgDatabase::refuseWhileBroken() const
{
    if (broken_)
        throw *broken_;
}

QString PgDatabase::qualified(const QString& table) const
{
    return (ownTable(table) ? QStringLiteral("pg_temp") : sql::quoteName(schema_)) + u'.' + sql::quoteName(table);
}

QString PgDatabase::schemaOf(const QString& table) const { return ownTable(table) ? tempSchema_ : schema_; }

QString PgDatabase::tableSchemaSql(const QString& table)
{
    if (!sessionNames_.contains(table.toLower()))
        return {};
    return bookTables_ ? sql::quoteName(schema_) : QStringLiteral("pg_temp");
}

// ---- the connection's own tables

void PgDatabase::forgetCatalog()
{
    catalogDigest_.clear();
    shared_.reset();
    tableColumns_.clear();
    baseTables_.clear();
    catalog_.reset();
    catalogByName_.clear();
}

// The body sees the book's tables under the names of the session's, and names them with the book's schema.
template <typename F>
void PgDatabase::onBookTables(F&& body)
{
    const bool was = bookTables_;
    bookTables_ = true;
    forgetCatalog();
    const auto restore = qScopeGuard([&] {
        bookTables_ = was;
        forgetCatalog();
    });
    body();
}

void PgDatabase::setSessionTables(const SessionTables& tables)
{
    requireOpen();
    sessionTables_ = tables;
    sessionNames_.clear();
    copyNames_.clear();
    for (const QString& name : tables.copies) {
        sessionNames_.insert(name.toLower());
        copyNames_.insert(name.toLower());
    }
    for (const auto& [name, fields] : tables.own)
        sessionNames_.insert(name.toLower());
    for (const auto& [name, model] : tables.shapedLike)
        sessionNames_.insert(name.toLower());
    makeSessionTables();
    // read once here rather than by the first statement that needs it, which may be a save's
    loadCatalog();
}

void PgDatabase::copyBookTable(const QString& table)
{
    QString stored;
    onBookTables([&] { stored = isBaseTable(table) ? storedName(table) : QString(); });
    if (stored.isEmpty())
        return;
    run(QStringLiteral("DROP TABLE IF EXISTS pg_temp.") + sql::quoteName(stored));
    run(QStringLiteral("CREATE TEMPORARY TABLE %1 (LIKE %2.%1 INCLUDING ALL)").arg(sql::quoteName(stored), sql::quoteName(schema_)));
    copies_.insert(table.toLower());
}

void PgDatabase::shapeLikeBookTable(const QString& table, const QString& model)
{
    QString stored;
    onBookTables([&] { stored = isBaseTable(model) ? storedName(model) : QString(); });
    run(QStringLiteral("DROP TABLE IF EXISTS pg_temp.") + sql::quoteName(table));
    if (!stored.isEmpty())
        run(QStringLiteral("CREATE TEMPORARY TABLE %1 (LIKE %2.%3 INCLUDING ALL)")
                .arg(sql::quoteName(table), sql::quoteName(schema_), sql::quoteName(stored)));
}

void PgDatabase::makeSessionTables()
{
    requireOpen();
    if (sessionNames_.isEmpty())
        return;
    copies_.clear();
    inOwnTransaction([&] {
        for (const QString& table : std::as_const(sessionTables_.copies))
            copyBookTable(table);
        for (const auto& [table, fields] : sessionTables_.own) {
            QStringList defs{QLatin1String(kPgRowidColumn) + QStringLiteral(" bigint GENERATED BY DEFAULT AS IDENTITY UNIQUE")};
            for (const Field& f : fields)
                defs << fieldDeclaration(f, false);
            run(QStringLiteral("DROP TABLE IF EXISTS pg_temp.") + sql::quoteName(table));
            run(QStringLiteral("CREATE TEMPORARY TABLE ") + sql::quoteName(table) + QStringLiteral(" (") + defs.join(QStringLiteral(", ")) + u')');
        }
        for (const auto& [table, model] : sessionTables_.shapedLike)
            shapeLikeBookTable(table, model);
    });
    PgResult r = exec(QStringLiteral("SELECT nspname FROM pg_namespace WHERE oid = pg_my_temp_schema()"));
    tempSchema_ = PQntuples(r.get()) > 0 ? cellText(r.get(), 0, 0) : QStringLiteral("pg_temp");
    clearCache();
}

template <typename F>
void PgDatabase::changeColumns(const QString& table, F&& change)
{
    if (ownTable(table) && copies_.contains(table.toLower()))
        onBookTables(change);
    change();
}

// A schema statement on a copy: a change of its columns reaches the book's table too; a new table or
// index under the name is the session's alone, except a table the book has none of (a book being made
// from its schema), which the book gets too, as createTable makes it.
void PgDatabase::runSchemaStatement(const QString& sql, const sql::TokenList& tokens, const sql::Plan& plan)
{
    const QString key = plan.table.toLower();
    if (ownTable(plan.table) && copies_.contains(key)) {
        if (plan.sql.startsWith(QLatin1String("ALTER TABLE")))
            onBookTables([&] { runSchema(translateFor(sql, tokens)->plan); });
        else if (!plan.sql.contains(QLatin1String(" INDEX ")))
            copies_.remove(key);
    } else if (ownTable(plan.table) && copyNames_.contains(key) && plan.sql.startsWith(QLatin1String("CREATE TABLE"))) {
        bool shape = false;
        onBookTables([&] { shape = !isBaseTable(plan.table); });
        if (shape) {
            inOwnTransaction([&] {
                runSchema(plan);
                onBookTables([&] {
                    if (takeShapeTurn(plan.table))
                        runSchema(translateFor(sql, tokens)->plan);
                });
            });
            copies_.insert(key);
            return;
        }
    }
    runSchema(plan);
}

void PgDatabase::releaseStatementSavepoint()
{
    if (statementSavepoint_) {
        statementSavepoint_ = false;
        exec(QStringLiteral("RELEASE SAVEPOINT jet_statement"));
    }
}

// One round trip: the statement's savepoint (inside a transaction) and the statement `queue` sends
// (PQsend…, returning how many queries it queued, 0 when libpq refused) go in one pipeline, so that a
// statement costs one wait for the server, not two. Returns the first failure, else the statement's
// last result; savepointFailed tells a failure of the savepoint itself.
PgResult PgDatabase::sendPipelined(const std::function<int()>& queue, bool savepoint, bool& savepointFailed)
{
    savepointFailed = false;
    if (!PQenterPipelineMode(conn_))
        return PgResult();
    int leading = 0;
    const auto sendPlain = [&](const char* sql) {
        if (PQsendQueryParams(conn_, sql, 0, nullptr, nullptr, nullptr, nullptr, 0))
            ++leading;
    };
    if (statementSavepoint_)
        sendPlain("RELEASE SAVEPOINT jet_statement");
    if (savepoint)
        sendPlain("SAVEPOINT jet_statement");
    const int queued = queue();
    PQpipelineSync(conn_);
    PgResult failed, last;
    for (int i = 0; i < leading + queued; ++i) {
        PgResult r;
        while (pg_result* part = PQgetResult(conn_))
            r.reset(part);
        if (!r)
            break; // the connection is gone: the failure comes from PQerrorMessage
        if (!failedResult(r.get())) {
            if (i >= leading)
                last = std::move(r);
        } else if (!failed && PQresultStatus(r.get()) != PGRES_PIPELINE_ABORTED) {
            savepointFailed = i < leading;
            failed = std::move(r);
        }
    }
    while (pg_result* r = PQgetResult(conn_)) {
        const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
        PQclear(r);
        if (sync)
            break;
    }
    PQexitPipelineMode(conn_);
    statementSavepoint_ = savepoint && !savepointFailed;
    if (failed)
        return failed;
    return queued > 0 ? std::move(last) : PgResult();
}

// Sends a statement under the statement rules; `queue` sends it (PQsend…) and says how many queries it
// queued. A repeatable statement (one that only reads) that finds the connection gone outside a
// transaction runs once more on a new one.
PgResult PgDatabase::attempt(const std::function<int()>& queue, const QString& statement, bool repeatable)
{
    ensureSession();
    lastState_.clear();
    const bool inTransaction = PQtransactionStatus(conn_) != PQTRANS_IDLE;
    const bool savepoint = inTransaction && withStatementSavepoints();
    bool reconnected = false;
    for (int tries = 0;; ++tries) {
        bool savepointFailed = false;
        PgResult r = sendPipelined(queue, savepoint, savepointFailed);
        if (r && !failedResult(r.get()))
            return r;
        lastState_ = pgSqlState(r.get());
        if (!inTransaction && tries < kConflictRetries && pgIsConflict(pgSqlState(r.get()))) {
            pauseBeforeRepeat(tries);
            continue;
        }
        if (!inTransaction && repeatable && !reconnected && PQstatus(conn_) != CONNECTION_OK) {
            reconnected = true;
            reconnect();
            continue;
        }
        if (inTransaction && !savepoint)
            raiseBreaking(r.get(), statement);
        if (inTransaction && !savepointFailed && PQstatus(conn_) == CONNECTION_OK) {
            statementSavepoint_ = false;
            PQclear(PQexec(conn_, "ROLLBACK TO SAVEPOINT jet_statement; RELEASE SAVEPOINT jet_statement"));
        }
        raiseFailure(r.get(), statement);
    }
}

std::vector<bool> usedParameters(const QString& sql);

// The parameters the text does not name are sent typed as text, which the server then ignores.
PgResult PgDatabase::run(const QString& text, const PgParameters& parameters, const QString& statement)
{
    const QByteArray utf8 = text.toUtf8();
    const std::vector<bool> used = usedParameters(text);
    std::vector<const char*> values(used.size(), nullptr);
    std::vector<unsigned int> types(used.size(), 0);
    for (size_t k = 0; k < used.size(); ++k) {
        if (k < parameters.size() && parameters[k])
            values[k] = parameters[k]->constData();
        if (!used[k])
            types[k] = 25;
    }
    return attempt([&] { return PQsendQueryParams(conn_, utf8.constData(), int(values.size()), types.data(), values.data(), nullptr, nullptr, 0); },
                   statement.isEmpty() ? text : statement);
}

// A shape's statement is prepared on the server at its first run, in the same round trip. A plan the
// server has to drop (a table changed under it by another program) is prepared again once.
PgResult PgDatabase::runPrepared(Prepared& p, const PgParameters& parameters, const QString& sql)
{
    std::vector<const char*> values(size_t(p.parameterCount), nullptr);
    for (size_t k = 0; k < parameters.size() && k < values.size(); ++k)
        values[k] = parameters[k] ? parameters[k]->constData() : nullptr;
    bool preparedNow = false;
    const auto queue = [&]() -> int {
        int queued = 0;
        // repeated after a round trip that failed (a lost race, a lock waited for too long), a statement
        // prepared in it may not exist: it is prepared anew rather than run by a name the server lacks
        if (preparedNow)
            p.serverName.clear();
        preparedNow = false;
        if (p.session != session_)
            p.serverName.clear(); // prepared on a connection since lost
        if (p.serverName.isEmpty()) {
            const QByteArray name = "jet" + QByteArray::number(++nextStatement_);
            if (!PQsendPrepare(conn_, name.constData(), p.plan.sql.toUtf8().constData(), p.parameterCount, p.parameterTypes.data()))
                return 0;
            p.serverName = name;
            p.session = session_;
            preparedNow = true;
            ++queued;
        }
        if (!PQsendQueryPrepared(conn_, p.serverName.constData(), p.parameterCount, values.data(), nullptr, nullptr, 0))
            return 0;
        return queued + 1;
    };
    const bool repeatable = p.plan.kind == PlanKind::Query;
    try {
        return attempt(queue, sql, repeatable);
    } catch (const JetError&) {
        // a statement prepared in the failed round trip may not exist: the next run prepares it anew
        if (preparedNow)
            p.serverName.clear();
        if (lastState_ != "0A000")
            throw;
        // the server's plan no longer fits the table ("cached plan must not change result type"):
        // the statement is prepared anew under another name; the old one is dropped with the session
        p.serverName.clear();
        return attempt(queue, sql, repeatable);
    }
}

// The first run prepares the statement as any run does; the others follow it many to a round trip, each
// chunk under one savepoint instead of one a run. A chunk stays small enough that the server's replies,
// unread while it is sent, never fill the connection.
void PgDatabase::runPreparedEach(Prepared& p, const std::vector<PgParameters>& rows, const QString& sql)
{
    if (rows.empty())
        return;
    runPrepared(p, rows.front(), sql);
    constexpr size_t kRunsPerTrip = 1000;
    std::vector<std::vector<const char*>> values;
    for (size_t first = 1; first < rows.size(); first += kRunsPerTrip) {
        const size_t end = std::min(rows.size(), first + kRunsPerTrip);
        values.assign(end - first, std::vector<const char*>(size_t(p.parameterCount), nullptr));
        for (size_t i = first; i < end; ++i)
            for (size_t k = 0; k < rows[i].size() && k < values[i - first].size(); ++k)
                values[i - first][k] = rows[i][k] ? rows[i][k]->constData() : nullptr;
        attempt(
            [&]() -> int {
                for (auto& v : values)
                    if (!PQsendQueryPrepared(conn_, p.serverName.constData(), p.parameterCount, v.data(), nullptr, nullptr, 0))
                        return 0;
                return int(values.size());
            },
            sql);
    }
}

namespace pgcopy {

// A value in COPY's text format.
void appendCopyValue(QByteArray& line, const std::optional<QByteArray>& value)
{
    if (!value) {
        line += "\\N";
        return;
    }
    for (const char c : *value) {
        switch (c) {
        case '\\': line += "\\\\"; break;
        case '\t': line += "\\t"; break;
        case '\n': line += "\\n"; break;
        case '\r': line += "\\r"; break;
        default: line += c; break;
        }
    }
}

// The value of `least` to `most` ASCII digits at text[at], advancing past them; -1 when there are fewer.
int digitsAt(const QByteArray& text, qsizetype& at, int least, int most)
{
    int value = 0, count = 0;
    while (count < most && at < text.size() && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at++] - '0');
        ++count;
    }
    return count >= least ? value : -1;
}

bool charAt(const QByteArray& text, qsizetype& at, char c)
{
    if (at >= text.size() || text[at] != c)
        return false;
    ++at;
    return true;
}

// What the inline CASE of a DATETIME column (the translator's boundDateSql) stores for a bound text: the
// stored form as it is, a plain date of a day every month has padded to it; nullopt where the CASE
// leaves the text to jet_date.
std::optional<QByteArray> storedDate(const QByteArray& text)
{
    qsizetype at = 0;
    if (text.isEmpty() || text[0] == '0' || digitsAt(text, at, 4, 4) < 0 || !charAt(text, at, '-'))
        return std::nullopt;
    const qsizetype monthAt = at;
    const int month = digitsAt(text, at, 1, 2);
    const bool twoDigitMonth = at - monthAt == 2;
    if (month < 1 || month > 12 || !charAt(text, at, '-'))
        return std::nullopt;
    const qsizetype dayAt = at;
    const int day = digitsAt(text, at, 1, 2);
    const bool twoDigitDay = at - dayAt == 2;
    if (day < 1 || day > 28)
        return std::nullopt;
    if (at == text.size()) {
        QByteArray stored = text.left(5);
        if (!twoDigitMonth)
            stored += '0';
        stored += text.mid(monthAt, dayAt - monthAt);
        if (!twoDigitDay)
            stored += '0';
        stored += text.mid(dayAt) + " 00:00:00";
        return stored;
    }
    if (!twoDigitMonth || !twoDigitDay || !charAt(text, at, ' '))
        return std::nullopt;
    const int hour = digitsAt(text, at, 2, 2);
    if (hour < 0 || hour > 23 || !charAt(text, at, ':'))
        return std::nullopt;
    const int minute = digitsAt(text, at, 2, 2);
    if (minute < 0 || minute > 59 || !charAt(text, at, ':'))
        return std::nullopt;
    const int second = digitsAt(text, at, 2, 2);
    if (second < 0 || second > 59 || at != text.size())
        return std::nullopt;
    return text;
}

// A row as a line of COPY's text format; false where a value needs the server's conversion.
bool appendRow(QByteArray& data, const std::vector<sql::CopyValue>& columns, const PgParameters& row)
{
    using Form = sql::CopyValue::Form;
    for (size_t c = 0; c < columns.size(); ++c) {
        if (c > 0)
            data += '\t';
        const sql::CopyValue& column = columns[c];
        const std::optional<QByteArray> none;
        const std::optional<QByteArray>& value = column.literal >= 0 && size_t(column.literal) < row.size() ? row[size_t(column.literal)] : none;
        switch (column.form) {
        case Form::Null: data += "\\N"; break;
        case Form::Plain: appendCopyValue(data, value); break;
        // the server's conversions take Null to Null (they are strict), as COPY's \N does
        case Form::Boolean:
            if (value && *value != "-1" && *value != "0")
                return false;
            appendCopyValue(data, value);
            break;
        case Form::Date: {
            const std::optional<QByteArray> stored = value ? storedDate(*value) : std::nullopt;
            if (value && !stored)
                return false;
            appendCopyValue(data, stored);
            break;
        }
        }
    }
    data += '\n';
    return true;
}

} // namespace pgcopy

bool PgDatabase::copyRows(const Prepared& p, const std::vector<PgParameters>& rows, const QString& sql)
{
    if (p.plan.copySql.isEmpty() || rows.size() < 2 || !inTransaction_ || !p.externalTables.isEmpty())
        return false;
    QByteArray data;
    for (const PgParameters& row : rows)
        if (!pgcopy::appendRow(data, p.plan.copyValues, row))
            return false;
    if (!isBaseTable(p.plan.table))
        return false;
    ensureSession();
    lastState_.clear();
    // the savepoint's statements and the COPY in one round trip; the COPY's answer is its data's call
    const bool savepoint = withStatementSavepoints();
    const int leading = (statementSavepoint_ ? 1 : 0) + (savepoint ? 1 : 0);
    const QByteArray start = (statementSavepoint_ ? QByteArrayLiteral("RELEASE SAVEPOINT jet_statement; ") : QByteArray())
                             + (savepoint ? QByteArrayLiteral("SAVEPOINT jet_statement; ") : QByteArray()) + p.plan.copySql.toUtf8();
    statementSavepoint_ = false;
    PgResult failed;
    int answered = 0; // statements that succeeded before the COPY
    bool copying = false;
    if (PQsendQuery(conn_, start.constData())) {
        while (pg_result* part = PQgetResult(conn_)) {
            PgResult r(part);
            if (PQresultStatus(part) == PGRES_COPY_IN) {
                copying = true;
                break;
            }
            if (!failedResult(part))
                ++answered;
            else if (!failed)
                failed = std::move(r);
        }
    }
    statementSavepoint_ = savepoint && answered >= leading;
    if (copying) {
        constexpr qsizetype kChunk = 1 << 20;
        for (qsizetype from = 0; from < data.size(); from += kChunk)
            if (PQputCopyData(conn_, data.constData() + from, int(std::min(kChunk, data.size() - from))) != 1)
                break;
        PQputCopyEnd(conn_, nullptr);
        while (pg_result* part = PQgetResult(conn_)) {
            PgResult r(part);
            if (failedResult(part) && !failed)
                failed = std::move(r);
        }
        if (!failed && PQstatus(conn_) == CONNECTION_OK)
            return true;
    }
    // a failure of the COPY (at its start or in its rows) undoes it alone; one of the savepoint leaves the
    // transaction to the rollback that the error brings
    lastState_ = pgSqlState(failed.get());
    if (!savepoint)
        raiseBreaking(failed.get(), sql);
    if (statementSavepoint_ && PQstatus(conn_) == CONNECTION_OK) {
        statementSavepoint_ = false;
        PQclear(PQexec(conn_, "ROLLBACK TO SAVEPOINT jet_statement; RELEASE SAVEPOINT jet_statement"));
    }
    raiseFailure(failed.get(), sql);
}

// ---- transactions

AllOrNothing::AllOrNothing(Database* db) : server_(dynamic_cast<PgDatabase*>(db))
{
    if (server_)
        server_->beginAllOrNothing();
}

AllOrNothing::~AllOrNothing()
{
    if (server_)
        server_->endAllOrNothing();
}

void PgDatabase::beginLevel(int newLevel)
{
    requireOpen();
    if (newLevel == 1) {
        statementSavepoint_ = false;
        baseTables_.clear();
        catalogOfTransaction_ = false;
        exec(QStringLiteral("BEGIN ISOLATION LEVEL SERIALIZABLE"));
        inTransaction_ = true;
        return;
    }
    // a statement's savepoint left open would take the new level with it when it is released
    const QString level = QStringLiteral("SAVEPOINT jet_level%1").arg(newLevel);
    exec(statementSavepoint_ ? QStringLiteral("RELEASE SAVEPOINT jet_statement; ") + level : level);
    statementSavepoint_ = false;
}

// A commit whose answer the lost connection took may or may not have been applied: it says so.
void PgDatabase::commitLevel(int level)
{
    requireOpen();
    statementSavepoint_ = false;
    if (level > 1) {
        exec(QStringLiteral("RELEASE SAVEPOINT jet_level%1").arg(level));
        return;
    }
    ensureSession(); // gone before the commit was sent: nothing was saved
    const auto ended = qScopeGuard([&] {
        inTransaction_ = false;
        baseTables_.clear();
        catalogOfTransaction_ = false;
    });
    PgResult r(PQexec(conn_, "COMMIT"));
    if (PQstatus(conn_) != CONNECTION_OK)
        raiseLost(kLostAtCommit, QString::fromUtf8(PQerrorMessage(conn_)).trimmed());
    if (!r || failedResult(r.get()))
        raiseFailure(r.get(), QStringLiteral("COMMIT"));
    // a transaction the server had already aborted ends in a rollback, not in an error
    if (qstrcmp(PQcmdStatus(r.get()), "ROLLBACK") == 0)
        throw JetError(3218, kConflictText, kEngineSource, QStringLiteral("COMMIT rolled back"));
}

// On a lost connection the server has rolled everything back already.
void PgDatabase::rollbackLevel(int level)
{
    requireOpen();
    statementSavepoint_ = false;
    broken_.reset(); // the rollback ends the failed part: what is left of the transaction goes on
    tableColumns_.clear(); // a schema change may be undone
    baseTables_.clear();
    if (catalogOfTransaction_)
        forgetCatalog(); // it may hold what the rollback undoes
    catalogOfTransaction_ = false;
    relationTypes_.clear();
    if (sessionGone()) {
        if (level == 1)
            inTransaction_ = false;
        return;
    }
    if (level > 1) {
        exec(QStringLiteral("ROLLBACK TO SAVEPOINT jet_level%1; RELEASE SAVEPOINT jet_level%1").arg(level));
        return;
    }
    inTransaction_ = false;
    if (PQtransactionStatus(conn_) != PQTRANS_IDLE)
        exec(QStringLiteral("ROLLBACK"));
}

// Statements that must not leave half their work behind run in a transaction of their own, or under a
// savepoint inside the caller's.
template <typename F>
void PgDatabase::inOwnTransaction(F&& body)
{
    ensureSession();
    const bool outer = PQtransactionStatus(conn_) == PQTRANS_IDLE;
    if (!outer)
        releaseStatementSavepoint();
    if (outer) {
        beginLevel(1);
    } else {
        exec(QStringLiteral("SAVEPOINT jet_schema"));
    }
    try {
        body();
    } catch (...) {
        statementSavepoint_ = false;
        if (outer)
            inTransaction_ = false;
        if (PQstatus(conn_) == CONNECTION_OK)
            PQclear(PQexec(conn_, outer ? "ROLLBACK" : "ROLLBACK TO SAVEPOINT jet_schema; RELEASE SAVEPOINT jet_schema"));
        clearCache();
        throw;
    }
    if (outer) {
        commitLevel(1);
    } else {
        releaseStatementSavepoint();
        exec(QStringLiteral("RELEASE SAVEPOINT jet_schema"));
    }
}

// ---- what the translator asks

// A statement's first translation asks for the columns of every table it names, one by one: read
// together, a book's first statements cost one round trip for all of them.
void PgDatabase::loadCatalog()
{
    ensureSession(); // a new session forgets the catalog: before it is filled, not while
    catalog_.emplace();
    catalogOfTransaction_ = inTransaction_;
    catalogByName_.clear();
    QCryptographicHash digest(QCryptographicHash::Sha1);
    // the session's own tables stand in for the book's of their names
    PgResult r = catalog("SELECT c.oid, c.relname, a.attnum, a.attname, format_type(a.atttypid, a.atttypmod), n.nspname <> $1, "
                         "c.relkind IN ('r', 'p') "
                         "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace JOIN pg_attribute a ON a.attrelid = c.oid "
                         "WHERE (n.nspname = $1 OR n.oid = pg_my_temp_schema()) AND c.relkind IN ('r', 'p', 'v', 'm') "
                         "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY c.oid, a.attnum",
                         {});
    for (int row = 0; row < PQntuples(r.get()); ++row) {
        if ((PQgetvalue(r.get(), row, 5)[0] == 't') != ownTable(cellText(r.get(), row, 1)))
            continue;
        const unsigned int oid = QByteArray(PQgetvalue(r.get(), row, 0)).toUInt();
        if (catalog_->empty() || catalog_->back().oid != oid) {
            catalog_->push_back({oid, cellText(r.get(), row, 1), {}, {}, PQgetvalue(r.get(), row, 6)[0] == 't'});
            catalogByName_[catalog_->back().name.toLower()].push_back(catalog_->size() - 1);
        }
        catalog_->back().columns.emplace_back(QByteArray(PQgetvalue(r.get(), row, 2)).toInt(), cellText(r.get(), row, 4));
        catalog_->back().columnNames << cellText(r.get(), row, 3);
        for (int column = 1; column <= 6; ++column) {
            digest.addData(QByteArrayView(PQgetvalue(r.get(), row, column), PQgetlength(r.get(), row, column)));
            digest.addData(QByteArrayView("\x1f", 1));
        }
    }
    catalogDigest_ = digest.result();
}

// The relation of that name in any case; nullptr when the book had none at the catalog's reading, or
// two spellings of it, which the server's own query sorts out (the exact spelling first).
const PgDatabase::CatalogRelation* PgDatabase::catalogRelation(const QString& table)
{
    if (!catalog_)
        loadCatalog();
    const auto it = catalogByName_.constFind(table.toLower());
    if (it == catalogByName_.constEnd() || it->size() != 1)
        return nullptr;
    return &(*catalog_)[it->front()];
}

const PgDatabase::CatalogRelation* PgDatabase::catalogRelation(unsigned int oid)
{
    if (!catalog_)
        loadCatalog();
    const auto it = std::lower_bound(catalog_->begin(), catalog_->end(), oid,
                                     [](const CatalogRelation& r, unsigned int o) { return r.oid < o; });
    return it != catalog_->end() && it->oid == oid ? &*it : nullptr;
}

const std::vector<PgDatabase::TableColumn>& PgDatabase::tableColumns(const QString& table)
{
    const QString key = table.toLower();
    if (const auto it = tableColumns_.constFind(key); it != tableColumns_.constEnd())
        return it.value();
    std::vector<TableColumn> columns;
    // The translator asks this of every name that may stand for a table (the column names of an
    // INSERT too): a name the catalog lacks is no table of the book.
    const CatalogRelation* known = !table.isEmpty() && conn_ ? catalogRelation(table) : nullptr;
    if (known) {
        for (size_t c = 0; c < known->columns.size(); ++c)
            if (known->columnNames[qsizetype(c)] != QLatin1String(kPgRowidColumn))
                columns.push_back({known->columnNames[qsizetype(c)], pgTypeFromDecl(known->columns[c].second)});
    } else if (!table.isEmpty() && conn_ && catalogByName_.contains(key)) {
        PgResult r = catalog("SELECT a.attname, format_type(a.atttypid, a.atttypmod) FROM pg_attribute a "
                             "JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
                             "WHERE n.nspname = $1 AND lower(c.relname) = lower($2) AND c.relkind IN ('r', 'p', 'v', 'm') "
                             "AND a.attnum > 0 AND NOT a.attisdropped AND a.attname <> 'jet_rowid' "
                             "ORDER BY c.relname = $2 DESC, c.oid, a.attnum",
                             {table}, table);
        QString firstTable;
        for (int row = 0; row < PQntuples(r.get()); ++row)
            columns.push_back({cellText(r.get(), row, 0), pgTypeFromDecl(cellText(r.get(), row, 1))});
        // names that differ only in case: the exact spelling first, and only its columns
        std::vector<TableColumn> unique;
        QSet<QString> seen;
        for (const TableColumn& c : columns)
            if (!seen.contains(c.name)) {
                seen.insert(c.name);
                unique.push_back(c);
            }
        columns.swap(unique);
    }
    return tableColumns_.insert(key, columns).value();
}

bool PgDatabase::isBaseTable(const QString& name)
{
    // Inside a transaction the server answers catalog queries from one snapshot, so a name is asked once;
    // a schema change of this connection forgets the answers with the other caches.
    const QString key = name.toLower();
    if (inTransaction_) {
        if (const auto it = baseTables_.constFind(key); it != baseTables_.constEnd()) {
            if (!catalogByName_.contains(key))
                ++catalogQueries_; // the answer may be the server's, of this moment
            return it.value();
        }
        // A catalog read in this transaction saw what the query would see. One read before it (the
        // session's, kept like the translations made from it) is taken at its word for a table it
        // holds, which only a schema change could take away (and the statements naming the table would
        // then fail all the same); a name it lacks is asked, as another program may have made the table.
        if (catalog_) {
            const auto named = catalogByName_.constFind(key);
            const bool found = named != catalogByName_.constEnd()
                               && std::any_of(named->begin(), named->end(), [&](size_t k) { return (*catalog_)[k].baseTable; });
            if (found || catalogOfTransaction_) {
                baseTables_.insert(key, found);
                return found;
            }
        }
    }
    PgResult r = catalog("SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                         "WHERE n.nspname = $1 AND lower(c.relname) = lower($2) AND c.relkind IN ('r', 'p')",
                         {name}, name);
    const bool found = PQntuples(r.get()) > 0;
    if (inTransaction_)
        baseTables_.insert(key, found);
    return found;
}

QString PgDatabase::storedName(const QString& table)
{
    if (const CatalogRelation* known = conn_ ? catalogRelation(table) : nullptr)
        return known->name;
    PgResult r = catalog("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                         "WHERE n.nspname = $1 AND lower(c.relname) = lower($2) AND c.relkind IN ('r', 'p', 'v', 'm') "
                         "ORDER BY c.relname = $2 DESC, c.oid LIMIT 1",
                         {table}, table);
    return PQntuples(r.get()) > 0 ? cellText(r.get(), 0, 0) : table;
}

std::vector<std::pair<QString, int>> PgDatabase::columnTypes(const QString& table)
{
    std::vector<std::pair<QString, int>> out;
    for (const TableColumn& c : tableColumns(table))
        out.emplace_back(c.name, c.type.type);
    return out;
}

int PgDatabase::textWidth(const QString& table, const QString& column)
{
    for (const TableColumn& c : tableColumns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return c.type.type == dbText ? c.type.size : 0;
    return 0;
}

int PgDatabase::columnType(const QString& table, const QString& column)
{
    for (const TableColumn& c : tableColumns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return c.type.type;
    return 0;
}

QString PgDatabase::externalSchema(const QString& path)
{
    const QString key = QFileInfo(path).absoluteFilePath();
    if (const auto it = externals_.constFind(key); it != externals_.constEnd())
        return it.value();
    const QString schema = QStringLiteral("ext") + QString::number(externals_.size() + 1);
    externals_.insert(key, schema);
    return schema;
}

void PgDatabase::clearCache()
{
    cache_.forEach([&](const Prepared& p) {
        if (!p.serverName.isEmpty() && p.session == session_ && conn_ && PQstatus(conn_) == CONNECTION_OK
            && PQtransactionStatus(conn_) != PQTRANS_INERROR)
            PQclear(PQexec(conn_, ("DEALLOCATE " + p.serverName).constData()));
    });
    cache_.clear();
    forgetCatalog();
    relationTypes_.clear();
}

// ---- translation

// The $N a text uses (outside quotes), so that parameters the text does not name get a type.
std::vector<bool> usedParameters(const QString& sql)
{
    std::vector<bool> used;
    QChar quote;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            continue;
        }
        if (c != u'$' || i + 1 >= sql.size() || !sql[i + 1].isDigit())
            continue;
        int n = 0;
        while (i + 1 < sql.size() && sql[i + 1].isDigit())
            n = n * 10 + sql[++i].digitValue();
        if (used.size() < size_t(n))
            used.resize(size_t(n), false);
        used[size_t(n - 1)] = true;
    }
    return used;
}

namespace {
constexpr unsigned int kTextOid = 25;
} // namespace

// The translated text of an IN '<file>' source names "extN"."t": here the table copied into pg_temp
// under "extN_t", so that two files' tables of one name stay apart.
std::shared_ptr<PgDatabase::Prepared> PgDatabase::translateFor(const QString& sql, const sql::TokenList& tokens, bool inlineAll)
{
    auto p = std::make_shared<Prepared>();
    p->plan = sql::translate(sql, tokens, *this, inlineAll);
    for (const QString& path : std::as_const(p->plan.externals)) {
        const QString schema = externalSchema(path);
        const QRegularExpression reference(QRegularExpression::escape(sql::quoteName(schema)) + QStringLiteral("\\.\"((?:[^\"]|\"\")*)\""));
        auto rewrite = [&](QString& text) {
            QString out;
            qsizetype from = 0;
            for (auto it = reference.globalMatch(text); it.hasNext();) {
                const auto m = it.next();
                const QString table = m.captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
                const QString entry = path + QChar(0x1f) + schema + QChar(0x1f) + table;
                if (!p->externalTables.contains(entry))
                    p->externalTables << entry;
                out += QStringView(text).mid(from, m.capturedStart() - from);
                out += QStringLiteral("pg_temp.") + sql::quoteName(schema + u'_' + table);
                from = m.capturedEnd();
            }
            out += QStringView(text).mid(from);
            text = out;
        };
        rewrite(p->plan.sql);
        for (QString& extra : p->plan.extraSql)
            rewrite(extra);
        rewrite(p->plan.transformFromWhere);
    }
    const std::vector<bool> used = usedParameters(p->plan.sql);
    p->parameterCount = int(used.size());
    for (bool u : used)
        p->parameterTypes.push_back(u ? 0 : kTextOid);
    return p;
}

std::shared_ptr<PgDatabase::Prepared> PgDatabase::lookup(const QString& sql, const sql::TokenList& tokens)
{
    requireOpen();
    return cache_.lookup(tokens, [&] { return translated(sql, tokens); }, [&] { clearCache(); });
}

// A translation is made from the tokens, the catalog as the connection read it and the names of its
// session tables alone: the book's own tables are named without its schema. The connections of one
// process to books of one catalog (each opening of a book makes a new one; copies of a book share its
// catalog) share their translations, so that a save after an opening does not translate its statements
// again. Not shared: a translation that asked the server about a name the catalog lacks (its answer is
// the book's of that moment) and one that reads a file's tables (their schema names are the
// connection's own).
struct PgDatabase::SharedTranslations {
    QMutex mutex;
    StatementCache<Prepared> cache; // never run: each connection runs a copy, prepared on its own session
};

namespace {
// A book closed and opened again finds its translations still kept: the process keeps those of the
// last few catalogs its connections read, the latest first.
constexpr size_t kKeptCatalogs = 4;
QMutex g_sharedTranslationsMutex;
std::vector<std::pair<QByteArray, std::shared_ptr<PgDatabase::SharedTranslations>>> g_sharedTranslations;
} // namespace

PgDatabase::SharedTranslations* PgDatabase::sharedTranslations()
{
    if (shared_)
        return shared_.get();
    if (bookTables_)
        return nullptr;
    if (!catalog_)
        loadCatalog();
    QStringList names = sessionNames_.values();
    names.sort();
    const QByteArray key = names.join(QChar(0x1f)).toUtf8() + '\x1f' + catalogDigest_;
    const QMutexLocker locker(&g_sharedTranslationsMutex);
    auto& kept = g_sharedTranslations;
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const auto& entry) { return entry.first == key; });
    if (found != kept.end()) {
        shared_ = found->second;
        kept.erase(found);
    } else {
        shared_ = std::make_shared<SharedTranslations>();
    }
    kept.insert(kept.begin(), {key, shared_});
    if (kept.size() > kKeptCatalogs)
        kept.pop_back();
    return shared_.get();
}

std::shared_ptr<PgDatabase::Prepared> PgDatabase::translated(const QString& sql, const sql::TokenList& tokens)
{
    SharedTranslations* shared = sharedTranslations();
    if (shared) {
        const QMutexLocker locker(&shared->mutex);
        if (const auto kept = shared->cache.find(tokens))
            return std::make_shared<Prepared>(*kept);
    }
    const int asked = catalogQueries_;
    auto p = translateFor(sql, tokens);
    if (shared && shared_.get() == shared && asked == catalogQueries_ && p->plan.externals.isEmpty()) {
        const QMutexLocker locker(&shared->mutex);
        shared->cache.keep(tokens, std::make_shared<Prepared>(*p), [&] { shared->cache.clear(); });
    }
    return p;
}

// Parameter $N is the literal of ordinal N-1; the literals written into the text leave gaps, which
// the prepared statement types as text.
PgParameters PgDatabase::literalParameters(const Prepared& p, const sql::TokenList& tokens, const QString& sql)
{
    PgParameters values(size_t(p.parameterCount));
    for (int ordinal : p.plan.boundLiterals) {
        if (ordinal >= p.parameterCount)
            continue;
        const sql::Token& tok = tokens.literalToken(ordinal);
        switch (tok.kind) {
        case sql::TokenKind::String: values[size_t(ordinal)] = tok.value().toString().toUtf8(); break;
        case sql::TokenKind::Number: values[size_t(ordinal)] = tok.view.toString().toUtf8(); break;
        case sql::TokenKind::Date: {
            const QString iso = sql::dateLiteralToIso(tok.str());
            if (iso.isEmpty())
                throw JetError(3075, QStringLiteral("查询表达式中日期 #%1# 无效。").arg(tok.str()), kEngineSource, statementDetail(sql));
            values[size_t(ordinal)] = iso.toUtf8();
            break;
        }
        default: break;
        }
    }
    for (const auto& [ordinal, width] : p.plan.literalWidths) {
        const sql::Token& tok = tokens.literalToken(ordinal);
        const qsizetype length = tok.kind == sql::TokenKind::String ? tok.value().size()
                                 : tok.kind == sql::TokenKind::Number ? tok.view.size() : 0;
        if (length > width)
            throw JetError(kFieldTooSmall, fieldTooSmallText(), kEngineSource, statementDetail(sql));
    }
    return values;
}

// ---- reading

const PgDatabase::RelationTypes& PgDatabase::relationTypes(unsigned int tableOid)
{
    if (const auto it = relationTypes_.constFind(tableOid); it != relationTypes_.constEnd())
        return it.value();
    RelationTypes rel;
    if (const CatalogRelation* known = catalogRelation(tableOid)) {
        rel.name = known->name;
        for (const auto& [number, type] : known->columns)
            rel.types.insert(number, pgTypeFromDecl(type));
        return relationTypes_.insert(tableOid, rel).value();
    }
    PgResult r = rawParams(conn_,
                           "SELECT c.relname, a.attnum, format_type(a.atttypid, a.atttypmod) FROM pg_class c "
                           "JOIN pg_attribute a ON a.attrelid = c.oid WHERE c.oid = $1::oid AND a.attnum > 0",
                           {QByteArray::number(tableOid)});
    for (int row = 0; row < PQntuples(r.get()); ++row) {
        rel.name = cellText(r.get(), row, 0);
        rel.types.insert(QByteArray(PQgetvalue(r.get(), row, 1)).toInt(), pgTypeFromDecl(cellText(r.get(), row, 2)));
    }
    return relationTypes_.insert(tableOid, rel).value();
}

namespace {
constexpr unsigned int kNumericOid = 1700;

bool integralText(const char* text, int length)
{
    for (int k = 0; k < length; ++k)
        if (text[k] == '.' || text[k] == 'e' || text[k] == 'E' || text[k] == 'N' || text[k] == 'I')
            return false;
    return true;
}

int pgNumberType(const char* text, int length) { return integralText(text, length) ? dbLong : dbDouble; }
} // namespace

// A column taken from a table has the field type of the table's column; a computed one that of its
// base type, except that a computed numeric is a whole number or a double value by value, as the
// SQLite engine types a computed column by the values it holds.
PgColumns PgDatabase::readColumns(pg_result* r, bool rowidColumn)
{
    PgColumns out;
    const int all = PQnfields(r);
    const int columns = rowidColumn ? all - 1 : all;
    std::vector<unsigned int>& oids = out.oids;
    std::vector<bool>& byValue = out.byValue;
    oids.resize(size_t(columns));
    byValue.assign(size_t(columns), false);
    QStringList tables;
    out.types.resize(size_t(columns));
    for (int c = 0; c < columns; ++c) {
        out.names << QString::fromUtf8(PQfname(r, c));
        oids[size_t(c)] = PQftype(r, c);
        const unsigned int table = PQftable(r, c);
        const int column = PQftablecol(r, c);
        int type = 0;
        QString tableName;
        if (table != 0 && column > 0) {
            const RelationTypes& rel = relationTypes(table);
            type = rel.types.value(column).type;
            tableName = rel.name;
        }
        tables << tableName;
        byValue[size_t(c)] = type == 0 && oids[size_t(c)] == kNumericOid;
        out.types[size_t(c)] = type ? type : pgComputedType(oids[size_t(c)]);
    }
    // a name that two tables of a join share is told apart by its table, as the original named it
    for (int c = 0; c < columns; ++c)
        for (int o = 0; o < columns; ++o)
            if (o != c && !tables[c].isEmpty() && out.names[o].compare(out.names[c], Qt::CaseInsensitive) == 0) {
                out.names[c] = tables[c] + u'.' + out.names[c];
                break;
            }
    // a computed numeric column takes the type of its first value
    for (int c = 0; c < columns; ++c) {
        if (!byValue[size_t(c)])
            continue;
        for (int row = 0; row < PQntuples(r); ++row)
            if (!PQgetisnull(r, row, c)) {
                out.types[size_t(c)] = pgNumberType(PQgetvalue(r, row, c), PQgetlength(r, row, c));
                break;
            }
    }
    return out;
}

QVariant pgCell(pg_result* r, int row, int column, const PgColumns& columns)
{
    if (PQgetisnull(r, row, column))
        return {};
    const char* value = PQgetvalue(r, row, column);
    const int length = PQgetlength(r, row, column);
    const size_t c = size_t(column);
    return pgValue(value, length, columns.byValue[c] ? pgNumberType(value, length) : columns.types[c], columns.oids[c]);
}

PgRows PgDatabase::readRows(pg_result* r, bool rowidColumn, int maxRows)
{
    PgColumns header = readColumns(r, rowidColumn);
    PgRows out;
    out.names = header.names;
    out.types = header.types;
    const int columns = int(header.names.size());
    const int rows = maxRows < 0 ? PQntuples(r) : std::min(maxRows, PQntuples(r));
    out.rows.reserve(size_t(rows));
    for (int row = 0; row < rows; ++row) {
        std::vector<QVariant> cells(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c)
            cells[size_t(c)] = pgCell(r, row, c, header);
        out.rows.push_back(std::move(cells));
        if (rowidColumn)
            out.rowids.push_back(QByteArray(PQgetvalue(r, row, columns)).toLongLong());
    }
    return out;
}

// ---- statements

RecordsetPtr PgDatabase::openRecordset(const QString& sql, int type)
{
    requireOpen();
    const sql::TokenList tokens = sql::tokenize(sql);
    auto p = lookup(sql, tokens);
    const sql::Plan& plan = p->plan;
    if (plan.kind != PlanKind::Query && plan.kind != PlanKind::Transform)
        throw JetError(3219, QStringLiteral("无效的操作：只有 SELECT 语句能打开记录集。"), kEngineSource, statementDetail(sql));
    ensureExternals(*p);
    const PgParameters parameters = literalParameters(*p, tokens, sql);
    if (plan.kind == PlanKind::Transform)
        return std::make_unique<PgRecordset>(shared_from_this(), runTransform(plan, parameters, sql), QString(), false);
    PgResult r = runPrepared(*p, parameters, sql);
    if (type == dbOpenForwardOnly) {
        PgColumns columns = readColumns(r.get(), plan.rowidColumn);
        return std::make_unique<PgForwardRecordset>(shared_from_this(), std::move(r), std::move(columns));
    }
    const bool editable = type != dbOpenSnapshot && plan.rowidColumn;
    PgRows rows = readRows(r.get(), plan.rowidColumn);
    if (!editable)
        rows.rowids.clear();
    return std::make_unique<PgRecordset>(shared_from_this(), std::move(rows), editable ? storedName(plan.table) : QString(), editable);
}

QVariant PgDatabase::scalar(const QString& sql)
{
    requireOpen();
    const sql::TokenList tokens = sql::tokenize(sql);
    auto p = lookup(sql, tokens);
    if (p->plan.kind != PlanKind::Query) {
        auto rs = openRecordset(sql, dbOpenSnapshot);
        return rs->eof() ? QVariant() : rs->field(0);
    }
    ensureExternals(*p);
    PgResult r = runPrepared(*p, literalParameters(*p, tokens, sql), sql);
    const PgRows rows = readRows(r.get(), p->plan.rowidColumn, 1);
    if (rows.rows.empty() || rows.names.isEmpty())
        return {};
    return rows.rows[0][0];
}

int PgDatabase::execute(const QString& sql)
{
    requireOpen();
    if (sql.trimmed().compare(u"VACUUM", Qt::CaseInsensitive) == 0) {
        vacuum();
        return 0;
    }
    const sql::TokenList tokens = sql::tokenize(sql);
    auto p = lookup(sql, tokens);
    switch (p->plan.kind) {
    case PlanKind::Query:
    case PlanKind::Transform:
        throw JetError(3065, QStringLiteral("不能执行选择查询。"), kEngineSource, statementDetail(sql));
    case PlanKind::SelectInto: {
        ensureExternals(*p);
        const int n = runSelectInto(*p, literalParameters(*p, tokens, sql), sql);
        clearCache();
        return n;
    }
    case PlanKind::Schema: {
        const sql::Plan copy = p->plan;
        runSchemaStatement(sql, tokens, copy);
        return 0;
    }
    case PlanKind::Statement:
        break;
    }
    ensureExternals(*p);
    PgResult r = runPrepared(*p, literalParameters(*p, tokens, sql), sql);
    return QByteArray(PQcmdTuples(r.get())).toInt();
}

// Compaction of a server book is the server's VACUUM, which cannot run inside a transaction.
void PgDatabase::vacuum()
{
    if (PQtransactionStatus(conn_) != PQTRANS_IDLE)
        throw JetError(3000, QStringLiteral("不能在事务中压缩数据库。"));
    PgResult tables = catalog("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                              "WHERE n.nspname = $1 AND c.relkind = 'r'",
                              {});
    for (int row = 0; row < PQntuples(tables.get()); ++row)
        exec(QStringLiteral("VACUUM (ANALYZE) ") + qualified(cellText(tables.get(), row, 0)));
}

namespace {

class PgPreparedStatement : public PreparedStatement {
public:
    PgPreparedStatement(std::shared_ptr<PgDatabase> db, std::shared_ptr<PgDatabase::Prepared> p, const QString& sql, int literals)
        : db_(std::move(db)), p_(std::move(p)), sql_(sql), literals_(literals)
    {
    }

    int execute(const std::vector<QVariant>& values) override
    {
        if (!db_->isOpen())
            throw JetError(3420, QStringLiteral("对象无效或不再被设置（数据库已关闭）。"));
        db_->ensureExternals(*p_);
        PgResult r = db_->runPrepared(*p_, parametersOf(values), sql_);
        return QByteArray(PQcmdTuples(r.get())).toInt();
    }

    void executeEach(const std::vector<std::vector<QVariant>>& rows) override
    {
        if (!db_->isOpen())
            throw JetError(3420, QStringLiteral("对象无效或不再被设置（数据库已关闭）。"));
        std::vector<PgParameters> parameters;
        parameters.reserve(rows.size());
        for (const auto& values : rows)
            parameters.push_back(parametersOf(values));
        db_->ensureExternals(*p_);
        if (!db_->copyRows(*p_, parameters, sql_))
            db_->runPreparedEach(*p_, parameters, sql_);
    }

private:
    PgParameters parametersOf(const std::vector<QVariant>& values) const
    {
        if (int(values.size()) != literals_)
            throw JetError(3061, QStringLiteral("参数个数不对：应为 %1 个，给了 %2 个。").arg(literals_).arg(values.size()),
                           kEngineSource, statementDetail(sql_));
        for (const auto& [ordinal, width] : p_->plan.literalWidths) {
            const QVariant& v = values[size_t(ordinal)];
            if (!v.isNull() && v.toString().size() > width)
                throw JetError(kFieldTooSmall, fieldTooSmallText(), kEngineSource, statementDetail(sql_));
        }
        PgParameters parameters;
        parameters.reserve(values.size());
        for (const QVariant& v : values)
            parameters.push_back(pgParameter(v));
        return parameters;
    }

    std::shared_ptr<PgDatabase> db_;
    std::shared_ptr<PgDatabase::Prepared> p_;
    QString sql_;
    int literals_;
};

} // namespace

PreparedStatementPtr PgDatabase::prepare(const QString& sql)
{
    requireOpen();
    const sql::TokenList tokens = sql::tokenize(sql);
    // a copy of its own rather than the connection's cached one: the kept statement outlives any clearing of it
    auto p = translated(sql, tokens);
    if (p->plan.kind != PlanKind::Statement)
        throw JetError(3065, QStringLiteral("只有 INSERT、UPDATE 或 DELETE 语句能预先准备。"), kEngineSource, statementDetail(sql));
    std::vector<bool> bound(size_t(tokens.literalCount), false);
    for (int ordinal : p->plan.boundLiterals)
        bound[size_t(ordinal)] = true;
    if (std::find(bound.begin(), bound.end(), false) != bound.end())
        throw JetError(3001, QStringLiteral("语句中有不能作为参数的值。"), kEngineSource, statementDetail(sql));
    return std::make_unique<PgPreparedStatement>(shared_from_this(), p, sql, tokens.literalCount);
}

void PgDatabase::runSchema(const sql::Plan& plan)
{
    inOwnTransaction([&] {
        run(plan.sql);
        for (const QString& extra : plan.extraSql)
            run(extra);
    });
    clearCache();
}

// The new table's columns take their types from the columns they come from; computed columns from
// their first value, as on SQLite.
int PgDatabase::runSelectInto(const Prepared& p, const PgParameters& parameters, const QString& sql)
{
    const sql::Plan& plan = p.plan;
    if (isBaseTable(plan.table))
        throw JetError(3010, QStringLiteral("表“%1”已存在。").arg(plan.table));
    int inserted = 0;
    inOwnTransaction([&] {
        PgResult first = run(QStringLiteral("SELECT * FROM (") + plan.sql + QStringLiteral(") AS jet_into LIMIT 1"), parameters, sql);
        QStringList defs{QLatin1String(kPgRowidColumn) + QStringLiteral(" bigint GENERATED BY DEFAULT AS IDENTITY UNIQUE")};
        QStringList names;
        for (int c = 0; c < PQnfields(first.get()); ++c) {
            const QString n = QString::fromUtf8(PQfname(first.get(), c));
            names << sql::quoteName(n);
            ColumnType t;
            const unsigned int table = PQftable(first.get(), c);
            if (table != 0 && PQftablecol(first.get(), c) > 0)
                t = relationTypes(table).types.value(PQftablecol(first.get(), c));
            if (t.type == 0) {
                t.type = pgComputedType(PQftype(first.get(), c));
                if (PQftype(first.get(), c) == kNumericOid && PQntuples(first.get()) > 0 && !PQgetisnull(first.get(), 0, c)
                    && integralText(PQgetvalue(first.get(), 0, c), PQgetlength(first.get(), 0, c)))
                    t.type = dbLong;
                if (t.type == dbText)
                    t.size = 255;
            }
            defs << names.last() + u' ' + pgDeclForType(t.type, t.size);
        }
        run(QStringLiteral("CREATE TABLE ") + qualified(plan.table) + QStringLiteral(" (") + defs.join(QStringLiteral(", ")) + u')');
        PgResult r = run(QStringLiteral("INSERT INTO ") + qualified(plan.table) + QStringLiteral(" (") + names.join(QStringLiteral(", "))
                             + QStringLiteral(") ") + plan.sql,
                         parameters, sql);
        inserted = QByteArray(PQcmdTuples(r.get())).toInt();
    });
    return inserted;
}

PgRows PgDatabase::runTransform(const sql::Plan& plan, const PgParameters& parameters, const QString& sql)
{
    QStringList values = plan.transformValues;
    QStringList headings;
    if (values.isEmpty()) {
        PgResult distinct = run(QStringLiteral("SELECT DISTINCT ") + plan.transformPivot + plan.transformFromWhere + QStringLiteral(" ORDER BY 1"),
                                parameters, sql);
        const PgRows found = readRows(distinct.get(), false);
        for (int row = 0; row < int(found.rows.size()); ++row) {
            const QVariant& v = found.rows[size_t(row)][0];
            if (!v.isValid()) {
                values << QStringLiteral("NULL");
                headings << QStringLiteral("<>");
            } else if (v.typeId() == QMetaType::QString) {
                values << sql::quoteText(v.toString());
                headings << v.toString();
            } else {
                values << cellText(distinct.get(), row, 0);
                headings << values.back();
            }
        }
    } else {
        for (const QString& v : values)
            headings << (v.startsWith(u'\'') ? v.mid(1, v.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'")) : v);
    }
    const QString agg = plan.transformAggregate == u"FIRST" || plan.transformAggregate == u"LAST"
                            ? QLatin1String(kPgExtSchema) + QStringLiteral(".jet_") + plan.transformAggregate.toLower()
                            : plan.transformAggregate.toLower();
    QString select = plan.sql;
    for (int k = 0; k < values.size(); ++k) {
        const QString test = values[k] == u"NULL" ? QStringLiteral("(") + plan.transformPivot + QStringLiteral(") IS NULL")
                                                  : QStringLiteral("(") + plan.transformPivot + QStringLiteral(") = ") + values[k];
        // a cell without rows is empty, also for Count
        select += QStringLiteral(", CASE WHEN sum(CASE WHEN ") + test + QStringLiteral(" THEN 1 ELSE 0 END) > 0 THEN ") + agg
                  + QStringLiteral("(CASE WHEN ") + test + QStringLiteral(" THEN ") + plan.transformArgument + QStringLiteral(" END) END AS ")
                  + sql::quoteName(headings[k]);
    }
    select += plan.transformFromWhere + plan.transformGroupTail;
    PgResult r = run(select, parameters, sql);
    return readRows(r.get(), false);
}

QString PgDatabase::translatedSql(const QString& sql)
{
    const sql::TokenList tokens = sql::tokenize(sql);
    return lookup(sql, tokens)->plan.sql;
}

// The server's snapshot (the transactions still running and the next to come) changes whenever a
// transaction that wrote begins or ends, so the same snapshot twice means that no write was committed
// between them. Equal snapshots get equal numbers; a transaction of this connection that has written
// gets a new number each time.
std::optional<qint64> PgDatabase::changeStamp()
{
    requireOpen();
    constexpr size_t kKept = 16;
    PgResult r = exec(QStringLiteral("SELECT pg_current_snapshot()::text, pg_current_xact_id_if_assigned() IS NOT NULL"));
    const QByteArray snapshot = PQgetvalue(r.get(), 0, 0);
    const bool ownWrites = PQgetvalue(r.get(), 0, 1)[0] == 't';
    if (!ownWrites)
        if (const auto seen = std::find(stamps_.begin(), stamps_.end(), snapshot); seen != stamps_.end())
            return stampBase_ + (seen - stamps_.begin());
    if (stamps_.size() == kKept) {
        stamps_.erase(stamps_.begin());
        ++stampBase_;
    }
    stamps_.push_back(ownWrites ? QByteArray() : snapshot);
    return stampBase_ + qint64(stamps_.size()) - 1;
}

QStringList PgDatabase::queryPlan(const QString& sql)
{
    requireOpen();
    const sql::TokenList tokens = sql::tokenize(sql);
    auto p = lookup(sql, tokens);
    ensureExternals(*p);
    // A test book's tables are so small that the server scans them whatever indexes they have: with
    // scans priced out, the plan shows the index a large table's lookup takes, or still a scan.
    exec(QStringLiteral("SET enable_seqscan = off"));
    const auto reset = qScopeGuard([&] { PQclear(PQexec(conn_, "RESET enable_seqscan")); });
    PgResult r = run(QStringLiteral("EXPLAIN ") + p->plan.sql, literalParameters(*p, tokens, sql), sql);
    QStringList out;
    for (int row = 0; row < PQntuples(r.get()); ++row)
        out << cellText(r.get(), row, 0);
    return out;
}

// ---- schema

QStringList PgDatabase::tableNames()
{
    PgResult r = catalog("SELECT c.relname, n.nspname <> $1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                         "WHERE (n.nspname = $1 OR n.oid = pg_my_temp_schema()) AND c.relkind IN ('r', 'p') ORDER BY c.relname",
                         {});
    QStringList names;
    for (int row = 0; row < PQntuples(r.get()); ++row)
        if ((PQgetvalue(r.get(), row, 1)[0] == 't') == ownTable(cellText(r.get(), row, 0)))
            names << cellText(r.get(), row, 0);
    return names;
}

bool PgDatabase::tableExists(const QString& table)
{
    requireOpen();
    return isBaseTable(table);
}

void PgDatabase::checkTable(const QString& table)
{
    if (!isBaseTable(table))
        throw JetError(3265, QStringLiteral("在此集合中找不到项目（表“%1”不存在）。").arg(table));
}

namespace {

// A column default as the server writes it back ("'abc'::citext", "'-1'::integer", "1.5") as the
// value the field declares.
QVariant storedDefault(const QString& expression, int type)
{
    static const QRegularExpression quoted(QStringLiteral("^\\(?'((?:[^']|'')*)'(?:::[^)]*)?\\)?$"));
    static const QRegularExpression number(QStringLiteral("^\\(?([-+]?[0-9.eE+-]+)\\)?(?:::.*)?$"));
    if (const auto m = quoted.match(expression); m.hasMatch())
        return m.captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
    if (const auto m = number.match(expression); m.hasMatch())
        return m.captured(1);
    (void)type;
    return expression;
}

QString randomSuffix()
{
    return QString::number(QRandomGenerator::global()->generate64() & 0xffffffffffffULL, 16);
}

} // namespace

QStringList pgCounterSql(const QString& schema, const QString& table, const QString& column)
{
    const QString suffix = randomSuffix();
    const QString target = sql::quoteName(schema) + u'.' + sql::quoteName(table);
    const QString sequence = sql::quoteName(schema) + u'.' + sql::quoteName(QStringLiteral("jet_seq_") + suffix);
    return {QStringLiteral("CREATE SEQUENCE %1 OWNED BY %2.%3").arg(sequence, target, sql::quoteName(column)),
            QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET DEFAULT nextval(%3::regclass)")
                .arg(target, sql::quoteName(column), sql::quoteText(sequence)),
            QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW EXECUTE FUNCTION %3.jet_counter_fill(%4, %5)")
                .arg(sql::quoteName(QStringLiteral("jet_counter_") + suffix), target, QLatin1String(kPgExtSchema),
                     sql::quoteText(sequence), sql::quoteText(column))};
}

std::vector<Field> PgDatabase::fields(const QString& table)
{
    requireOpen();
    if (!isBaseTable(table))
        throw JetError(3078, QStringLiteral("数据库引擎找不到输入表或查询“%1”。").arg(table));
    PgResult r = catalog("SELECT a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull, pg_get_expr(d.adbin, d.adrelid) "
                         "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
                         "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
                         "WHERE n.nspname = $1 AND c.relname = $2 AND a.attnum > 0 AND NOT a.attisdropped "
                         "AND a.attname <> 'jet_rowid' ORDER BY a.attnum",
                         {storedName(table)}, table);
    std::vector<Field> out;
    for (int row = 0; row < PQntuples(r.get()); ++row) {
        Field f;
        f.name = cellText(r.get(), row, 0);
        const ColumnType t = pgTypeFromDecl(cellText(r.get(), row, 1));
        f.type = t.type ? t.type : dbText;
        f.size = t.type == dbText ? t.size : 0;
        f.required = PQgetvalue(r.get(), row, 2)[0] == 't';
        f.autoIncrement = t.counter;
        if (!PQgetisnull(r.get(), row, 3) && !f.autoIncrement)
            f.defaultValue = storedDefault(cellText(r.get(), row, 3), f.type);
        f.allowZeroLength = isTextType(f.type);
        // The server keeps a counter NOT NULL (its own, or its primary key's); the engine fills it,
        // so it is no field a writer must give, as on a file.
        if (f.type == dbBoolean || f.autoIncrement)
            f.required = false;
        out.push_back(f);
    }
    return out;
}

// Read afresh, not from the kept catalog: another program may have changed the book since.
std::vector<std::pair<QString, QStringList>> PgDatabase::columnNames()
{
    requireOpen();
    PgResult r = catalog("SELECT c.relname, a.attname, n.nspname <> $1 FROM pg_class c "
                         "JOIN pg_namespace n ON n.oid = c.relnamespace JOIN pg_attribute a ON a.attrelid = c.oid "
                         "WHERE (n.nspname = $1 OR n.oid = pg_my_temp_schema()) AND c.relkind IN ('r', 'p') "
                         "AND a.attnum > 0 AND NOT a.attisdropped AND a.attname <> 'jet_rowid' "
                         "ORDER BY c.relname, c.oid, a.attnum",
                         {});
    std::vector<std::pair<QString, QStringList>> out;
    for (int row = 0; row < PQntuples(r.get()); ++row) {
        const QString table = cellText(r.get(), row, 0);
        if ((PQgetvalue(r.get(), row, 2)[0] == 't') != ownTable(table))
            continue;
        if (out.empty() || out.back().first != table)
            out.emplace_back(table, QStringList());
        out.back().second << cellText(r.get(), row, 1);
    }
    return out;
}

QString PgDatabase::fieldDeclaration(const Field& f, bool forAlter)
{
    QString d = sql::quoteName(f.name) + u' ' + pgDeclForType(f.type, f.size, f.autoIncrement && !forAlter);
    if (f.autoIncrement && !forAlter)
        return d + QStringLiteral(" NOT NULL");
    const QString def = defaultSql(f, false);
    if (f.type == dbBoolean)
        return d + QStringLiteral(" NOT NULL DEFAULT ") + (def.isEmpty() ? QStringLiteral("0") : def);
    if (f.required && !(forAlter && def.isEmpty()))
        d += QStringLiteral(" NOT NULL");
    if (!def.isEmpty())
        d += QStringLiteral(" DEFAULT ") + def;
    return d;
}

void PgDatabase::createTable(const QString& table, const std::vector<Field>& fields)
{
    requireOpen();
    if (isBaseTable(table))
        throw JetError(3010, QStringLiteral("表“%1”已存在。").arg(table));
    if (fields.empty())
        throw JetError(3264, QStringLiteral("表“%1”没有字段。").arg(table));
    QStringList defs{QLatin1String(kPgRowidColumn) + QStringLiteral(" bigint GENERATED BY DEFAULT AS IDENTITY UNIQUE")};
    for (const Field& f : fields)
        defs << fieldDeclaration(f, false);
    const auto make = [&] {
        run(QStringLiteral("CREATE TABLE ") + qualified(table) + QStringLiteral(" (") + defs.join(QStringLiteral(", ")) + u')');
        for (const Field& f : fields)
            if (f.autoIncrement)
                for (const QString& s : pgCounterSql(ownTable(table) ? QStringLiteral("pg_temp") : schema_, table, f.name))
                    run(s);
    };
    // A session table the book has none of is made in the book too, for the connections opened later.
    bool shape = false;
    if (ownTable(table) && copyNames_.contains(table.toLower()))
        onBookTables([&] { shape = !isBaseTable(table); });
    inOwnTransaction([&] {
        make();
        if (shape)
            onBookTables([&] {
                shape = takeShapeTurn(table);
                if (shape)
                    make();
            });
    });
    copies_.remove(table.toLower());
    if (shape)
        copies_.insert(table.toLower());
    clearCache();
}

// Two programs may make the same missing work table at once: the second waits here for the first's
// transaction and then finds the book's table made. The name is looked up in the server's current
// catalog, which a serializable snapshot taken before the wait would not show.
bool PgDatabase::takeShapeTurn(const QString& table)
{
    run(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext($1), hashtext($2))"), {schema_.toUtf8(), QByteArrayLiteral("corvane table shapes")});
    PgResult r = run(QStringLiteral("SELECT to_regclass($1) IS NULL"), {qualified(table).toUtf8()});
    return PQgetvalue(r.get(), 0, 0)[0] == 't';
}

void PgDatabase::renameTable(const QString& oldName, const QString& newName)
{
    requireOpen();
    checkTable(oldName);
    if (oldName.compare(newName, Qt::CaseInsensitive) != 0 && isBaseTable(newName))
        throw JetError(3010, QStringLiteral("表“%1”已存在。").arg(newName));
    run(QStringLiteral("ALTER TABLE ") + qualified(storedName(oldName)) + QStringLiteral(" RENAME TO ") + sql::quoteName(newName));
    clearCache();
}

void PgDatabase::dropTable(const QString& table)
{
    requireOpen();
    if (!isBaseTable(table))
        throw JetError(3376, QStringLiteral("表“%1”不存在。").arg(table));
    run(QStringLiteral("DROP TABLE ") + qualified(storedName(table)));
    copies_.remove(table.toLower());
    clearCache();
}

void PgDatabase::addField(const QString& table, const Field& field)
{
    changeColumns(table, [&] {
        requireOpen();
        checkTable(table);
        for (const Field& f : fields(table))
            if (f.name.compare(field.name, Qt::CaseInsensitive) == 0)
                throw JetError(3191, QStringLiteral("不能多次定义字段“%1”。").arg(field.name));
        run(QStringLiteral("ALTER TABLE ") + qualified(storedName(table)) + QStringLiteral(" ADD COLUMN ") + fieldDeclaration(field, true));
        clearCache();
    });
}

void PgDatabase::requireField(const QString& table, const QString& field)
{
    requireOpen();
    checkTable(table);
    for (const Field& f : fields(table))
        if (f.name.compare(field, Qt::CaseInsensitive) == 0)
            return;
    throw JetError(3265, QStringLiteral("在此集合中找不到项目（字段“%1”）。").arg(field));
}

namespace {
QString storedColumn(const std::vector<Field>& fields, const QString& name)
{
    for (const Field& f : fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return f.name;
    return name;
}
} // namespace

void PgDatabase::renameField(const QString& table, const QString& oldName, const QString& newName)
{
    changeColumns(table, [&] {
        requireField(table, oldName);
        run(QStringLiteral("ALTER TABLE ") + qualified(storedName(table)) + QStringLiteral(" RENAME COLUMN ")
            + sql::quoteName(storedColumn(fields(table), oldName)) + QStringLiteral(" TO ") + sql::quoteName(newName));
        clearCache();
    });
}

// A field that an index holds is not dropped, as the original refused it (the server would drop the
// index with it).
void PgDatabase::dropField(const QString& table, const QString& field)
{
    changeColumns(table, [&] {
        requireField(table, field);
        const QString stored = storedName(table);
        const QString column = storedColumn(fields(table), field);
        PgResult indexed = catalog("SELECT 1 FROM pg_index x JOIN pg_class c ON c.oid = x.indrelid "
                                   "JOIN pg_namespace n ON n.oid = c.relnamespace JOIN pg_attribute a ON a.attrelid = c.oid "
                                   "WHERE n.nspname = $1 AND c.relname = $2 AND a.attname = $3 AND a.attnum = ANY(x.indkey)",
                                   {stored, column}, table);
        if (PQntuples(indexed.get()) > 0)
            throw JetError(3280, QStringLiteral("不能删除属于某个索引或关系的字段“%1”。").arg(field));
        try {
            run(QStringLiteral("ALTER TABLE ") + qualified(stored) + QStringLiteral(" DROP COLUMN ") + sql::quoteName(column));
        } catch (const JetError& e) {
            throw JetError(3280, QStringLiteral("不能删除属于某个索引或关系的字段“%1”。").arg(field), e.source(),
                           e.description() + u'\n' + e.detail());
        }
        clearCache();
    });
}

namespace {

// The value of a column as the new type takes it: numbers from texts that read as numbers (others
// become Null), Booleans -1/0, dates from ISO texts, texts as the value is written.
QString convertedValue(const QString& column, int fromType, int toType)
{
    const QString asText = fromType == dbCurrency ? QStringLiteral("trim_scale(%1)::text").arg(column)
                                                  : QStringLiteral("btrim(%1::text)").arg(column);
    const QString asNumber = QStringLiteral("(CASE WHEN %1 ~ '^[-+]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][-+]?[0-9]+)?$' THEN (%1)::numeric END)")
                                 .arg(asText);
    switch (toType) {
    case dbText: case dbMemo: return asText;
    case dbBoolean: return QStringLiteral("(CASE WHEN coalesce(%1, 0) <> 0 THEN -1 ELSE 0 END)").arg(asNumber);
    case dbDate:
        return QStringLiteral("(CASE WHEN %1 ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}$' THEN %1 END)").arg(asText);
    case dbByte: return asNumber + QStringLiteral("::smallint");
    case dbInteger: return asNumber + QStringLiteral("::integer");
    case dbLong: return asNumber + QStringLiteral("::bigint");
    case dbCurrency: return asNumber + QStringLiteral("::numeric(19,4)");
    case dbSingle: return asNumber + QStringLiteral("::real");
    default: return asNumber + QStringLiteral("::double precision");
    }
}

} // namespace

// The field is made anew at the end of the table and takes the converted values; the indexes on it
// are made again, and saved queries that read it are dropped and saved again from their own text.
void PgDatabase::changeFieldType(const QString& table, const Field& field)
{
    changeColumns(table, [&] {
        requireField(table, field.name);
        const QString stored = storedName(table);
        const std::vector<Field> before = fields(table);
        const QString column = storedColumn(before, field.name);
        int fromType = dbText;
        for (const Field& f : before)
            if (f.name == column)
                fromType = f.type;
        PgResult indexes = catalog("SELECT pg_get_indexdef(x.indexrelid) FROM pg_index x JOIN pg_class c ON c.oid = x.indrelid "
                                   "JOIN pg_namespace n ON n.oid = c.relnamespace JOIN pg_attribute a ON a.attrelid = c.oid "
                                   "WHERE n.nspname = $1 AND c.relname = $2 AND a.attname = $3 AND a.attnum = ANY(x.indkey)",
                                   {stored, column}, table);
        // The column is found first and its dependants through pg_depend's index on what they refer to: a
        // server holding many books has a large pg_depend, which a join in another order reads whole.
        PgResult views = catalog("SELECT DISTINCT v.relname, obj_description(v.oid, 'pg_class'), v.oid FROM pg_attribute a "
                                 "JOIN pg_depend d ON d.refclassid = 'pg_class'::regclass AND d.refobjid = a.attrelid "
                                 "AND d.refobjsubid = a.attnum AND d.classid = 'pg_rewrite'::regclass "
                                 "JOIN pg_rewrite w ON w.oid = d.objid JOIN pg_class v ON v.oid = w.ev_class "
                                 "WHERE a.attrelid = (SELECT c.oid FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                 "WHERE n.nspname = $1 AND c.relname = $2) AND a.attname = $3 AND v.oid <> a.attrelid ORDER BY v.oid",
                                 {stored, column}, table);
        Field changed = field;
        changed.required = false;
        changed.defaultValue = QVariant();
        changed.autoIncrement = false;
        const QString temp = QStringLiteral("jet_changing");
        const QString target = qualified(stored);
        inOwnTransaction([&] {
            for (int row = 0; row < PQntuples(views.get()); ++row)
                run(QStringLiteral("DROP VIEW ") + qualified(cellText(views.get(), row, 0)));
            Field added = changed;
            added.name = temp;
            run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(target, fieldDeclaration(added, true)));
            run(QStringLiteral("UPDATE %1 SET %2 = %3").arg(target, sql::quoteName(temp), convertedValue(sql::quoteName(column), fromType, field.type)));
            run(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(target, sql::quoteName(column)));
            run(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3").arg(target, sql::quoteName(temp), sql::quoteName(field.name)));
            for (int row = 0; row < PQntuples(indexes.get()); ++row)
                run(cellText(indexes.get(), row, 0));
            clearCache();
            for (int row = 0; row < PQntuples(views.get()); ++row)
                createView(cellText(views.get(), row, 0), cellText(views.get(), row, 1));
        });
        clearCache();
    });
}

// A saved query keeps the text it was saved with (as the view's comment), so that a copy of the book
// as a file can save it again in the file's own dialect.
void PgDatabase::createView(const QString& name, const QString& text)
{
    const sql::TokenList tokens = sql::tokenize(text);
    auto p = translateFor(text, tokens, true);
    if (p->plan.kind != PlanKind::Query)
        throw JetError(3219, QStringLiteral("只有 SELECT 查询能保存为查询。"), kEngineSource, statementDetail(text));
    QString select = p->plan.sql;
    if (p->plan.rowidColumn) {
        const int helper = int(select.indexOf(QStringLiteral(" AS \"__rowid__\"")));
        const int comma = int(select.lastIndexOf(QStringLiteral(", "), helper));
        select.remove(comma, helper + 15 - comma);
    }
    run(QStringLiteral("CREATE VIEW ") + qualified(name) + QStringLiteral(" AS ") + select);
    run(QStringLiteral("COMMENT ON VIEW ") + qualified(name) + QStringLiteral(" IS ") + sql::quoteText(text));
}

void PgDatabase::createQueryDef(const QString& name, const QString& text)
{
    requireOpen();
    inOwnTransaction([&] { createView(name, text); });
    clearCache();
}

void PgDatabase::dropQueryDef(const QString& name)
{
    requireOpen();
    run(QStringLiteral("DROP VIEW ") + qualified(storedName(name)));
    clearCache();
}

// Another program may have changed the schema: names and types are read again.
void PgDatabase::refresh()
{
    requireOpen();
    tableColumns_.clear();
    baseTables_.clear();
    relationTypes_.clear();
}

// ---- files: IN '<file>' and the copy of the book as a file

void PgDatabase::attachExternal(const QString& path)
{
    requireOpen();
    if (!QFileInfo::exists(path))
        throw JetError(3024, QStringLiteral("找不到文件“%1”。").arg(path));
    externalSchema(path);
}

void PgDatabase::ensureExternals(const Prepared& p)
{
    if (!p.externalTables.isEmpty())
        ensureSession();
    for (const QString& entry : p.externalTables) {
        const QStringList parts = entry.split(QChar(0x1f));
        const QString copy = QStringLiteral("pg_temp.") + sql::quoteName(parts[1] + u'_' + parts[2]);
        PgResult r = rawParams(conn_, "SELECT to_regclass($1) IS NOT NULL", {copy.toUtf8()});
        if (PQgetvalue(r.get(), 0, 0)[0] != 't')
            copyExternalTable(parts[0], parts[1], parts[2]);
    }
}

namespace {

struct SqliteFile {
    sqlite3* db = nullptr;
    ~SqliteFile() { sqlite3_close_v2(db); }
};

struct SqliteStatement {
    sqlite3_stmt* stmt = nullptr;
    ~SqliteStatement() { sqlite3_finalize(stmt); }
};


} // namespace

// The file's table (or saved query) is copied whole into a temporary table of this session, which lasts
// until the session ends or the transaction that made it is rolled back.
void PgDatabase::copyExternalTable(const QString& path, const QString& schema, const QString& table)
{
    if (!QFileInfo::exists(path))
        throw JetError(3024, QStringLiteral("找不到文件“%1”。").arg(path));
    SqliteFile file;
    if (sqlite3_open_v2(QFileInfo(path).absoluteFilePath().toUtf8().constData(), &file.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw JetError(3024, QStringLiteral("找不到文件或不能打开文件“%1”。").arg(path));
    QString stored;
    {
        SqliteStatement s;
        sqlite3_prepare_v2(file.db, "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name = ?1 COLLATE NOCASE",
                           -1, &s.stmt, nullptr);
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(s.stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        if (!s.stmt || sqlite3_step(s.stmt) != SQLITE_ROW)
            throw JetError(3078, QStringLiteral("数据库引擎找不到输入表或查询“%1”。").arg(table));
        stored = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0)));
    }
    // No hidden rowid: the copy is only read, and "SELECT * … IN '<file>'" must show the file's columns alone.
    QStringList names, defs;
    std::vector<int> types;
    {
        SqliteStatement s;
        const QByteArray q = (QStringLiteral("PRAGMA table_info(") + sql::quoteName(stored) + u')').toUtf8();
        sqlite3_prepare_v2(file.db, q.constData(), -1, &s.stmt, nullptr);
        while (s.stmt && sqlite3_step(s.stmt) == SQLITE_ROW) {
            names << sql::quoteName(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 1))));
            ColumnType t = typeFromDecl(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 2))));
            if (t.type == 0)
                t.type = dbMemo;
            types.push_back(t.type);
            defs << names.last() + u' ' + pgDeclForType(t.type, t.size);
        }
    }
    const QString copy = QStringLiteral("pg_temp.") + sql::quoteName(schema + u'_' + table);
    inOwnTransaction([&] {
        run(QStringLiteral("CREATE TEMP TABLE ") + copy + QStringLiteral(" (") + defs.join(QStringLiteral(", ")) + u')');
        SqliteStatement rows;
        const QByteArray select = (QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + sql::quoteName(stored)).toUtf8();
        if (sqlite3_prepare_v2(file.db, select.constData(), -1, &rows.stmt, nullptr) != SQLITE_OK)
            raiseSqlite(file.db, sqlite3_errcode(file.db), QString::fromUtf8(select));
        const QString copyIn = QStringLiteral("COPY ") + copy + QStringLiteral(" FROM STDIN");
        PgResult started(PQexec(conn_, copyIn.toUtf8().constData()));
        if (PQresultStatus(started.get()) != PGRES_COPY_IN)
            raisePg(conn_, started.get(), copyIn);
        QByteArray line;
        while (sqlite3_step(rows.stmt) == SQLITE_ROW) {
            line.clear();
            for (int c = 0; c < int(types.size()); ++c) {
                if (c > 0)
                    line += '\t';
                pgcopy::appendCopyValue(line, pgParameter(columnValue(rows.stmt, c, types[size_t(c)]), types[size_t(c)]));
            }
            line += '\n';
            if (PQputCopyData(conn_, line.constData(), int(line.size())) != 1)
                break;
        }
        PQputCopyEnd(conn_, nullptr);
        PgResult done(PQgetResult(conn_));
        while (pg_result* more = PQgetResult(conn_))
            PQclear(more);
        if (!done || failedResult(done.get()))
            raisePg(conn_, done.get(), copyIn);
    });
}

namespace {

// Reads a query's rows one at a time, so that a large table is never held whole.
class RowStream {
public:
    RowStream(pg_conn* conn, const QString& sql) : conn_(conn), sql_(sql)
    {
        if (!PQsendQuery(conn_, sql.toUtf8().constData()) || !PQsetSingleRowMode(conn_))
            raisePg(conn_, nullptr, sql);
    }
    ~RowStream()
    {
        while (pg_result* r = PQgetResult(conn_))
            PQclear(r);
    }
    // The next row (a result of one row), or null at the end.
    pg_result* next()
    {
        row_.reset(PQgetResult(conn_));
        if (!row_)
            return nullptr;
        if (PQresultStatus(row_.get()) == PGRES_SINGLE_TUPLE)
            return row_.get();
        if (PQresultStatus(row_.get()) != PGRES_TUPLES_OK)
            raisePg(conn_, row_.get(), sql_);
        return nullptr;
    }

private:
    pg_conn* conn_;
    QString sql_;
    PgResult row_;
};

} // namespace

// The copy is made in one snapshot of the book: rows of every table as they were at one moment.
// The book's own tables, not this connection's work tables in their place.
void PgDatabase::compactInto(const QString& path)
{
    onBookTables([&] { copyBookInto(path); });
}

void PgDatabase::copyBookInto(const QString& path)
{
    requireOpen();
    const QFileInfo info(path);
    if (info.exists()) {
        if (info.size() > 0)
            throw JetError(3204, QStringLiteral("数据库“%1”已存在。").arg(path));
        QFile::remove(path); // an empty file made to reserve the name
    }
    const bool ownSnapshot = PQtransactionStatus(conn_) == PQTRANS_IDLE;
    if (ownSnapshot)
        exec(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
    else
        releaseStatementSavepoint();
    try {
        auto workspace = createWorkspace();
        {
            DatabasePtr out = workspace->createDatabase(path);
            auto* file = dynamic_cast<SqliteDatabase*>(out.get());
            workspace->beginTrans();
            for (const QString& table : tableNames())
                copyTableInto(*file, table);
            workspace->commitTrans();
            PgResult views = catalog("SELECT c.relname, obj_description(c.oid, 'pg_class') FROM pg_class c "
                                     "JOIN pg_namespace n ON n.oid = c.relnamespace "
                                     "WHERE n.nspname = $1 AND c.relkind = 'v' ORDER BY c.oid",
                                     {});
            for (int row = 0; row < PQntuples(views.get()); ++row)
                if (!PQgetisnull(views.get(), row, 1))
                    out->createQueryDef(cellText(views.get(), row, 0), cellText(views.get(), row, 1));
            out->close();
        }
        workspace->close();
    } catch (...) {
        if (ownSnapshot)
            PQclear(PQexec(conn_, "ROLLBACK"));
        QFile::remove(path); // no half copy is left to be taken for a backup
        throw;
    }
    if (ownSnapshot)
        exec(QStringLiteral("COMMIT"));
}

void PgDatabase::copyTableInto(SqliteDatabase& file, const QString& table)
{
    const std::vector<Field> columns = fields(table);
    file.createTable(table, columns);
    QStringList names, marks;
    for (const Field& f : columns) {
        names << sql::quoteName(f.name);
        marks << u'?' + QString::number(marks.size() + 1);
    }
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(sql::quoteName(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    SqliteStatement s;
    if (sqlite3_prepare_v2(file.handle(), insert.toUtf8().constData(), -1, &s.stmt, nullptr) != SQLITE_OK)
        raiseSqlite(file.handle(), sqlite3_errcode(file.handle()), insert);
    RowStream rows(conn_, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                              .arg(names.join(QStringLiteral(", ")), qualified(table), QLatin1String(kPgRowidColumn)));
    while (pg_result* row = rows.next()) {
        for (int c = 0; c < int(columns.size()); ++c) {
            const int type = columns[size_t(c)].type;
            const QVariant v = PQgetisnull(row, 0, c) ? QVariant()
                                                       : pgValue(PQgetvalue(row, 0, c), PQgetlength(row, 0, c), type, PQftype(row, c));
            bindValue(s.stmt, c + 1, v, type);
        }
        const int rc = sqlite3_step(s.stmt);
        sqlite3_reset(s.stmt);
        if (rc != SQLITE_DONE)
            raiseSqlite(file.handle(), rc, insert);
    }
    PgResult indexes = catalog("SELECT i.relname, x.indisunique, array_to_string(array("
                               "  SELECT a.attname FROM unnest(x.indkey) WITH ORDINALITY k(n, o) "
                               "  JOIN pg_attribute a ON a.attrelid = x.indrelid AND a.attnum = k.n ORDER BY k.o), E'\\x1f'), "
                               "0 = ANY(x.indkey) OR x.indpred IS NOT NULL FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid "
                               "JOIN pg_class c ON c.oid = x.indrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
                               "WHERE n.nspname = $1 AND c.relname = $2 ORDER BY i.oid",
                               {table});
    for (int row = 0; row < PQntuples(indexes.get()); ++row) {
        const QStringList keys = cellText(indexes.get(), row, 2).split(QChar(0x1f));
        if (PQgetvalue(indexes.get(), row, 3)[0] == 't' || keys.contains(QLatin1String(kPgRowidColumn)))
            continue; // the hidden rowid's own key, or an index on an expression or of some rows (the number
                      // index, which the file engine makes its own way when the file is opened)
        QStringList quoted;
        for (const QString& k : keys)
            quoted << sql::quoteName(k);
        file.exec(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                      .arg(PQgetvalue(indexes.get(), row, 1)[0] == 't' ? QStringLiteral("UNIQUE ") : QString(),
                           sql::quoteName(cellText(indexes.get(), row, 0)), sql::quoteName(table), quoted.join(QStringLiteral(", "))));
    }
}

// ---------------------------------------------------------------- exclusive runs

// Session locks of the server keyed by the book and the routine: they outlive the transactions a run
// repeats, and go with a program that dies.
bool tryExclusiveRun(Database& db, const QString& key)
{
    auto* server = dynamic_cast<PgDatabase*>(&db);
    if (!server)
        return true;
    PgResult r = server->run(QStringLiteral("SELECT pg_try_advisory_lock(hashtext($1), hashtext($2))"),
                             {server->schema().toUtf8(), key.toUtf8()});
    return PQgetvalue(r.get(), 0, 0)[0] == 't';
}

void endExclusiveRun(Database& db, const QString& key)
{
    if (auto* server = dynamic_cast<PgDatabase*>(&db))
        server->run(QStringLiteral("SELECT pg_advisory_unlock(hashtext($1), hashtext($2))"), {server->schema().toUtf8(), key.toUtf8()});
}

// The turn names the operator (the session's application_name) in the statement that takes it, so
// that a waiting program can tell whom it waits for; idle_session_timeout bounds a holder that stops
// between its transactions.
bool PgDatabase::tryTurn(const QByteArray& key, const QString& operatorName)
{
    if (!operatorName.isEmpty())
        operator_ = operatorName;
    const QByteArray application = applicationName(operator_), bound = QByteArray::number(serverSessionBoundMs());
    PgResult r = run(QStringLiteral("SELECT t.got, set_config('idle_session_timeout', CASE WHEN t.got THEN $4 ELSE '0' END, false), "
                                    "set_config('application_name', $3, false) "
                                    "FROM (SELECT pg_try_advisory_lock(hashtext($1), hashtext($2)) AS got) AS t"),
                     {schema_.toUtf8(), key, application, bound});
    turnHeld_ = PQgetvalue(r.get(), 0, 0)[0] == 't';
    return turnHeld_;
}

namespace {
// Waits without a timeout of its own: the operator's give-up cancels it. The statement's settings go
// with it when it is cancelled.
const char* const kQueuedTurnSql = "SELECT set_config('lock_timeout', '0', false), pg_advisory_lock(hashtext($1), hashtext($2)), "
                                   "set_config('lock_timeout', $5, false), set_config('idle_session_timeout', $4, false), "
                                   "set_config('application_name', $3, false)";
} // namespace

// The request stays in the server's queue until the turn comes, so that the server hands the turn to
// the programs in the order they asked; asking again and again would put this one behind every
// program that asked in between.
void PgDatabase::joinTurnQueue(const QByteArray& key, const QString& operatorName)
{
    if (!operatorName.isEmpty())
        operator_ = operatorName;
    ensureSession();
    turnWanted_ = true;
    turnKey_ = key;
    if (turnHeld_ || turnQueued_)
        return;
    const QByteArray values[] = {schema_.toUtf8(), key, applicationName(operator_), QByteArray::number(serverSessionBoundMs()),
                                 lockTimeoutSetting()};
    const char* pointers[std::size(values)];
    for (size_t k = 0; k < std::size(values); ++k)
        pointers[k] = values[k].constData();
    if (!PQsendQueryParams(conn_, kQueuedTurnSql, int(std::size(values)), nullptr, pointers, nullptr, nullptr, 0))
        raiseFailure(nullptr, QString::fromUtf8(kQueuedTurnSql));
    turnQueued_ = true;
}

bool PgDatabase::turnCame(int waitMs)
{
    if (turnHeld_)
        return true;
    if (!turnQueued_) { // a statement of this program withdrew the request meanwhile
        if (turnWanted_)
            joinTurnQueue(turnKey_, {});
        return false;
    }
    if (PQconsumeInput(conn_) && PQisBusy(conn_)) {
        pollfd socket{PQsocket(conn_), POLLIN, 0};
        if (::poll(&socket, 1, waitMs) <= 0)
            return false;
        if (PQconsumeInput(conn_) && PQisBusy(conn_))
            return false;
    }
    // answered, or the connection broke (its failure is read below)
    turnQueued_ = false;
    turnWanted_ = false;
    PgResult r;
    while (pg_result* part = PQgetResult(conn_))
        r.reset(part);
    if (r && !failedResult(r.get()))
        return turnHeld_ = true;
    raiseFailure(r.get(), QString::fromUtf8(kQueuedTurnSql));
}

// The server answers a cancelled request at once, with the turn when it came first: it is given back.
void PgDatabase::leaveTurnQueue()
{
    turnWanted_ = false;
    if (!turnQueued_)
        return;
    turnQueued_ = false;
    if (PGcancel* cancel = PQgetCancel(conn_)) {
        char error[256];
        PQcancel(cancel, error, int(sizeof error));
        PQfreeCancel(cancel);
    }
    PgResult r;
    while (pg_result* part = PQgetResult(conn_))
        r.reset(part);
    if (r && !failedResult(r.get())) {
        turnHeld_ = true;
        endTurn(turnKey_);
    }
}

// A turn the lost connection took with it is given back already; no new connection is made for it.
void PgDatabase::endTurn(const QByteArray& key)
{
    if (!turnHeld_ || sessionGone())
        return;
    turnHeld_ = false;
    run(QStringLiteral("SELECT pg_advisory_unlock(hashtext($1), hashtext($2)), set_config('idle_session_timeout', '0', false)"),
        {schema_.toUtf8(), key});
}

QString PgDatabase::turnHolder(const QByteArray& key)
{
    PgResult r = run(QStringLiteral("SELECT a.application_name FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
                                    "WHERE l.locktype = 'advisory' AND l.granted AND l.objsubid = 2 "
                                    "AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
                                    "AND l.classid = hashtext($1)::oid AND l.objid = hashtext($2)::oid LIMIT 1"),
                     {schema_.toUtf8(), key});
    return PQntuples(r.get()) > 0 ? operatorOfApplication(cellText(r.get(), 0, 0)) : QString();
}

namespace {
const QByteArray kWriteTurnKey = QByteArrayLiteral("corvane store writes");
}

bool tryWriteTurn(Database& db, const QString& operatorName)
{
    auto* server = dynamic_cast<PgDatabase*>(&db);
    return !server || server->tryTurn(kWriteTurnKey, operatorName);
}

void joinWriteTurnQueue(Database& db, const QString& operatorName)
{
    if (auto* server = dynamic_cast<PgDatabase*>(&db))
        server->joinTurnQueue(kWriteTurnKey, operatorName);
}

bool writeTurnCame(Database& db, int waitMs)
{
    auto* server = dynamic_cast<PgDatabase*>(&db);
    return !server || server->turnCame(waitMs);
}

void leaveWriteTurnQueue(Database& db)
{
    if (auto* server = dynamic_cast<PgDatabase*>(&db))
        server->leaveTurnQueue();
}

QString writeTurnHolder(Database& db)
{
    auto* server = dynamic_cast<PgDatabase*>(&db);
    return server ? server->turnHolder(kWriteTurnKey) : QString();
}

void endWriteTurn(Database& db)
{
    if (auto* server = dynamic_cast<PgDatabase*>(&db))
        server->endTurn(kWriteTurnKey);
}

} // namespace jet
