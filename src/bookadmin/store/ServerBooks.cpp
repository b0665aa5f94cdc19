// Server books in Corvane.ini and the copy of a book file onto a server. The copy speaks only the
// engine's interface, so a file of any revision arrives as it was; the opening upgrades it as usual.
#include "bookadmin/store/ServerBooks.h"

#include "bookadmin/store/mdlUpgrade.h"
#include "platform/app/App.h"
#include "platform/error/NumberedError.h"
#include "platform/jet/DatabaseFile.h"
#include "platform/jet/Jet.h"
#include "platform/jet/PgServerDatabases.h"
#include "core/mdlDAO.h"

#include <QSettings>

namespace ServerBooks {

namespace {

const QString kGroup = QStringLiteral("ServerBooks");
const QString kServerKey = QStringLiteral("Server");
const QString kBookKeyPrefix = QStringLiteral("Book");

QString iniPath() { return app::appPath(QStringLiteral("Corvane.ini")); }

// "Book2" before "Book10".
int bookNumber(const QString& key)
{
    // What follows the prefix must be a whole number: "Book12" gives 12, while "Book" and
    // "Bookmark" give −1. A key such as "Book-3" gives −3, and bookKeys drops it by the same test
    // for negative numbers.
    bool ok = false;
    const int n = key.mid(kBookKeyPrefix.size()).toInt(&ok);
    return ok ? n : -1;
}

// The keys come back without the group name, so callers put kGroup in front again. The group has
// to be closed before the return, because the callers go on using the same QSettings with full
// paths and an open group would be prefixed a second time.
QStringList bookKeys(QSettings& ini)
{
    ini.beginGroup(kGroup);
    QStringList keys;
    for (const QString& key : ini.childKeys())
        if (key.startsWith(kBookKeyPrefix, Qt::CaseInsensitive) && bookNumber(key) >= 0)
            keys << key;
    ini.endGroup();
    std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) { return bookNumber(a) < bookNumber(b); });
    return keys;
}

QString bracketed(const QString& name) { return u'[' + name + u']'; }

// The field list fixes the order of the SELECT, of the INSERT and of the bound values, so a value
// finds its column by position alone. The target table must already exist.
void copyRows(jet::Database& from, jet::Database& to, const QString& table, const std::vector<jet::Field>& fields)
{
    // Every value is bound where a text literal stands, so the column's own type takes it on either engine.
    QStringList names;
    QStringList literals;
    for (const jet::Field& f : fields) {
        names << bracketed(f.name);
        literals << QStringLiteral("''");
    }
    const QString columns = names.join(QStringLiteral(", "));
    auto rows = from.openRecordset(QStringLiteral("SELECT %1 FROM %2").arg(columns, bracketed(table)));
    if (rows->eof())
        return;
    auto insert = to.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(bracketed(table), columns, literals.join(QStringLiteral(", "))));
    // One prepared statement and one buffer serve the whole table; each row overwrites every slot,
    // so nothing of the row before it remains.
    std::vector<QVariant> values(fields.size());
    for (; !rows->eof(); rows->moveNext()) {
        for (size_t i = 0; i < fields.size(); ++i)
            values[i] = rows->field(int(i));
        insert->execute(values);
    }
    rows->close();
}

// Both engines keep an index under its table's name and the name it was made with ("xpzk_fperiod" for
// [fperiod] on [xpzk]): the copy makes it under the name it was made with, so that the program's own
// "create where missing" at the next opening finds it instead of making a second one.
QString nameMadeWith(const jet::FileIndex& index)
{
    // The size test keeps a name that consists of the prefix alone, such as "xpzk_", from being
    // cut to an empty index name.
    const QString prefix = index.table + u'_';
    return index.name.startsWith(prefix, Qt::CaseInsensitive) && index.name.size() > prefix.size() ? index.name.mid(prefix.size())
                                                                                                  : index.name;
}

// The definitions are read from the file by its path, not through the open source database. The
// columns keep their order within the index, and the tables must already stand in the target.
void copyIndexes(const QString& file, jet::Database& to)
{
    for (const jet::FileIndex& index : jet::indexesOfFile(file)) {
        QStringList columns;
        for (const QString& c : index.columns)
            columns << bracketed(c);
        to.execute(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                       .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), bracketed(nameMadeWith(index)),
                            bracketed(index.table), columns.join(QStringLiteral(", "))));
    }
}

void copySavedQueries(const QString& file, jet::Database& to)
{
    for (const QString& view : jet::viewsOfFile(file)) {
        const QString sql = mdlUpgrade::SavedQuerySql(view);
        // A query without a text is logged and left out; it does not stop the copy, so the book
        // can arrive without it.
        if (sql.isEmpty()) // only the chain makes saved queries; another one has no text to make it from
            errors::log(QStringLiteral("saved query %1 of %2 not copied to the server").arg(view, file));
        else
            to.createQueryDef(view, sql);
    }
}

} // namespace

std::optional<jet::ServerBookName> Server()
{
    const QSettings ini(iniPath(), QSettings::IniFormat);
    const QString text = ini.value(kGroup + u'/' + kServerKey).toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // A line that cannot be parsed is logged and then ends as nullopt, just like a missing line. A
    // book named in the line is dropped, so the result stands for the server alone and the caller
    // sets the schema of its own book.
    auto server = jet::ServerBookName::parse(text);
    if (!server)
        errors::log(QStringLiteral("Corvane.ini: %1/%2 names no database server").arg(kGroup, kServerKey));
    else
        server->schema.clear();
    return server;
}

QStringList Names()
{
    QSettings ini(iniPath(), QSettings::IniFormat);
    QStringList names;
    for (const QString& key : bookKeys(ini)) {
        const QString text = ini.value(kGroup + u'/' + key).toString().trimmed();
        const auto name = jet::ServerBookName::parse(text);
        if (!name || name->schema.isEmpty()) {
            errors::log(QStringLiteral("Corvane.ini: %1/%2 names no server book").arg(kGroup, key));
            continue;
        }
        // Duplicates are judged by the canonical text, so two spellings that parse to the same
        // name give one entry, at the place of the first.
        const QString canonical = name->toString();
        if (!names.contains(canonical))
            names << canonical;
    }
    return names;
}

void Add(const QString& name)
{
    const auto parsed = jet::ServerBookName::parse(name);
    // A name that cannot be parsed is ignored without an error, like one already listed. The
    // canonical form is compared because that is what Names returns.
    if (!parsed || Names().contains(parsed->toString()))
        return;
    QSettings ini(iniPath(), QSettings::IniFormat);
    // The new number is one above the highest in use and gaps stay open: Book1 and Book4 lead to
    // Book5, an empty group to Book1. The new book therefore comes last in Names.
    int next = 1;
    for (const QString& key : bookKeys(ini))
        next = std::max(next, bookNumber(key) + 1);
    ini.setValue(kGroup + u'/' + kBookKeyPrefix + QString::number(next), parsed->toString());
    ini.sync();
}

bool HeldByServer(const QString& name)
{
    const auto parsed = jet::ServerBookName::parse(name);
    if (!parsed || parsed->schema.isEmpty())
        return false;
    // The schema is taken out of the name because the question goes to the server as a whole,
    // whose list of books is then searched.
    const QStringList books = jet::serverBookSchemas(parsed->withSchema({}).toString());
    return books.contains(parsed->schema, Qt::CaseInsensitive);
}

QString Caption(const QString& name)
{
    // A name that is no server book is its own caption, so a list can pass file books through here
    // too.
    const auto parsed = jet::ServerBookName::parse(name);
    if (!parsed)
        return name;
    return QStringLiteral("%1（服务器：%2）").arg(parsed->schema, parsed->serverCaption());
}

QString NameOfCaption(const QString& caption)
{
    // The captions are built anew and compared, so only a book still listed in Corvane.ini is
    // found; the caption of a file book gives an empty result.
    for (const QString& name : Names())
        if (Caption(name) == caption)
            return name;
    return {};
}

QString BookTitle(const QString& name)
{
    if (const auto parsed = jet::ServerBookName::parse(name))
        return parsed->schema;
    // Without a separator both searches give −1, and the name is taken from position 0.
    // "D:\books\Main.qpl" becomes "Main"; an ending other than ".qpl" stays.
    QString file = name.mid(std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1);
    if (file.endsWith(QStringLiteral(".qpl"), Qt::CaseInsensitive))
        file.chop(4);
    return file;
}

void CopyFileToServer(const QString& file, const QString& name)
{
    jet::Workspace& workspace = mdlDAO::workspace();
    auto source = workspace.openDatabase(file, true);
    // Declared outside the transaction so that both the error path and the normal end can close
    // it.
    jet::DatabasePtr target;
    try {
        mdlDAO::runInTransaction([&] {
            // The book is created inside the transaction too, so a later failure takes back the
            // book itself and not just its rows. Tables with their rows come first, since the
            // indexes and saved queries refer to them.
            target = workspace.createDatabase(name);
            for (const QString& table : source->tableNames()) {
                if (table.startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive))
                    continue; // the file engine's own bookkeeping
                const std::vector<jet::Field> fields = source->fields(table);
                target->createTable(table, fields);
                copyRows(*source, *target, table, fields);
            }
            copyIndexes(file, *target);
            copySavedQueries(file, *target);
        });
    } catch (...) {
        // The target is still null when createDatabase itself failed, for instance because the
        // name is taken. The error is raised again after both databases are closed.
        if (target)
            mdlDAO::CloseDatabase(target);
        mdlDAO::CloseDatabase(source);
        throw;
    }
    mdlDAO::CloseDatabase(target);
    mdlDAO::CloseDatabase(source);
}

void RestoreOntoServer(const QString& file, const QString& name)
{
    // The line is added only after the copy has succeeded; a failed copy raises its error here and
    // Corvane.ini stays as it was.
    CopyFileToServer(file, name);
    Add(name);
}

} // namespace ServerBooks
