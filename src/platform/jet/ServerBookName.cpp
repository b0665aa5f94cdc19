// Parsing and writing server book names. Every part is percent-encoded in the name, so a socket
// folder or a Chinese book name survives the round trip through Corvane.ini.
#include "platform/jet/ServerBookName.h"

#include "platform/jet/Jet.h"

#include <QUrl>

namespace jet {

namespace {

const QString kScheme = QStringLiteral("postgresql://");
const QString kShortScheme = QStringLiteral("postgres://");

QString decoded(const QString& part) { return QUrl::fromPercentEncoding(part.toUtf8()); }

QString encoded(const QString& part) { return QString::fromLatin1(QUrl::toPercentEncoding(part)); }

} // namespace

std::optional<ServerBookName> ServerBookName::parse(const QString& name)
{
    if (!isServerBook(name))
        return std::nullopt;
    QString rest = name.mid(name.indexOf(QStringLiteral("://")) + 3);
    QString query;
    if (const qsizetype q = rest.indexOf(u'?'); q >= 0) {
        query = rest.mid(q + 1);
        rest.truncate(q);
    }
    ServerBookName out;
    QString authority = rest;
    if (const qsizetype slash = rest.indexOf(u'/'); slash >= 0) {
        authority = rest.left(slash);
        out.database = decoded(rest.mid(slash + 1));
    }
    if (const qsizetype at = authority.lastIndexOf(u'@'); at >= 0) {
        const QString userInfo = authority.left(at);
        if (userInfo.contains(u':'))
            return std::nullopt; // a password never stands in a book's name
        out.user = decoded(userInfo);
        authority = authority.mid(at + 1);
    }
    if (const qsizetype colon = authority.lastIndexOf(u':'); colon >= 0 && !authority.endsWith(u']')) {
        bool ok = false;
        out.port = authority.mid(colon + 1).toInt(&ok);
        if (!ok || out.port <= 0 || out.port > 65535)
            return std::nullopt;
        authority.truncate(colon);
    }
    out.host = decoded(authority);
    for (const QString& pair : query.split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(u'=');
        const QString key = (eq < 0 ? pair : pair.left(eq)).toLower();
        const QString value = eq < 0 ? QString() : decoded(pair.mid(eq + 1));
        if (key == QLatin1String("schema"))
            out.schema = value;
        else if (key == QLatin1String("host"))
            out.host = value;
        else if (key == QLatin1String("user"))
            out.user = value;
        else if (key == QLatin1String("dbname"))
            out.database = value;
        else if (key == QLatin1String("port")) {
            bool ok = false;
            out.port = value.toInt(&ok);
            if (!ok || out.port <= 0 || out.port > 65535)
                return std::nullopt;
        } else if (key == QLatin1String("password")) {
            return std::nullopt;
        }
    }
    if (out.database.isEmpty())
        return std::nullopt;
    return out;
}

QString ServerBookName::toString() const
{
    QString out = kScheme;
    if (!user.isEmpty())
        out += encoded(user) + u'@';
    out += encoded(host);
    if (port > 0)
        out += u':' + QString::number(port);
    out += u'/' + encoded(database);
    if (!schema.isEmpty())
        out += QStringLiteral("?schema=") + encoded(schema);
    return out;
}

ServerBookName ServerBookName::withSchema(const QString& book) const
{
    ServerBookName out = *this;
    out.schema = book;
    return out;
}

QString ServerBookName::serverCaption() const
{
    QString where = host.isEmpty() || host.startsWith(u'/') ? QStringLiteral("本机") : host;
    if (port > 0)
        where += u':' + QString::number(port);
    return where + u'/' + database;
}

} // namespace jet
