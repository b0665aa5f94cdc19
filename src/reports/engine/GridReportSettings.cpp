#include "reports/engine/GridReportSettings.h"

#include "core/CheckedWrite.h"
#include "core/LoadedRecord.h"
#include "core/OperatorTables.h"
#include "core/mdlDAO.h"
#include "platform/jet/Jet.h"
#include "platform/vb/vb.h"

#include <QStringList>

#include <cmath>

namespace reports {

namespace {

bool flag(const jet::RecordsetPtr& rs, const char* field)
{
    const QVariant v = rs->field(QString::fromLatin1(field));
    return v.isValid() && !v.isNull() && vb::Val(v) != 0;
}

double number(const jet::RecordsetPtr& rs, const char* field, double fallback)
{
    const QVariant v = rs->field(QString::fromLatin1(field));
    return v.isNull() || !v.isValid() ? fallback : vb::Val(v);
}

printing::StdFont fontOf(const jet::RecordsetPtr& rs, const char* prefix, double defaultSize)
{
    const auto f = [&](const char* name) { return QByteArray(prefix) + name; };
    printing::StdFont font;
    font.Name = rs->field(QString::fromLatin1(f("fontname"))).toString();
    if (font.Name.isEmpty())
        font.Name = QStringLiteral("宋体");
    font.Size = number(rs, f("fontsize").constData(), defaultSize);
    if (font.Size <= 0)
        font.Size = defaultSize;
    font.Bold = flag(rs, f("fontbold").constData());
    font.Italic = flag(rs, f("fontitalic").constData());
    font.Underline = flag(rs, f("fontunderline").constData());
    font.Strikethrough = flag(rs, f("fontstrikethru").constData());
    return font;
}

GridReportSettings fromRow(const jet::RecordsetPtr& rs)
{
    GridReportSettings s;
    s.name = rs->field(QStringLiteral("name")).toString();
    s.tablename = rs->field(QStringLiteral("tablename")).toString();
    s.left = number(rs, "left", 1.27);
    s.right = number(rs, "right", 1.27);
    s.up = number(rs, "up", 1.27);
    s.down = number(rs, "down", 1.27);
    s.check1 = flag(rs, "check1");
    s.check2 = flag(rs, "check2");
    s.check3 = flag(rs, "check3");
    s.body = fontOf(rs, "", 10.5);
    s.title = fontOf(rs, "t", 14);
    s.bodyColor = colorFromNumber(rs->field(QStringLiteral("color")));
    s.titleColor = colorFromNumber(rs->field(QStringLiteral("tcolor")));
    s.optcminch = flag(rs, "optcminch");
    if (rs->fieldIndex(QStringLiteral("RowHeight")) >= 0)
        s.rowHeight = rs->field(QStringLiteral("RowHeight"));
    return s;
}

std::optional<GridReportSettings> first(const QString& sql)
{
    const jet::RecordsetPtr rs = mdlDAO::OpenRecordset(sql);
    if (rs->eof())
        return std::nullopt;
    return fromRow(rs);
}

} // namespace

namespace reportpagesetup {

bool hasRowHeight() { return mdlDAO::FieldExists(QStringLiteral("ymsz"), QStringLiteral("RowHeight")); }

QString writtenColumnsSql(const QString& key)
{
    return QStringLiteral("SELECT [tablename], [check1], [check2], [check3], [left], [right], [up], [down], "
                          "[optcminch]") +
           (hasRowHeight() ? QStringLiteral(", [RowHeight]") : QString()) +
           QStringLiteral(" FROM ymsz WHERE [name]=") + mdlDAO::QuoteSql(key);
}

QString flagLiteral(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace reportpagesetup

QByteArray PageSetupDigest(const QString& key) { return loadedrecord::Fingerprint(reportpagesetup::writtenColumnsSql(key)); }

QString SavePageSetup(const QString& key, const ReportPageSetup& setup, const QByteArray& loaded)
{
    using namespace reportpagesetup;
    return mdlDAO::runCheckedWrite(
        [&] {
            return loadedrecord::Unchanged(writtenColumnsSql(key), loaded) ? QString()
                                                                           : loadedrecord::kChangedRecordMessage;
        },
        [&] {
            QStringList set{
                QStringLiteral("[tablename]=") + mdlDAO::QuoteSql(setup.tablename),
                QStringLiteral("[check1]=") + flagLiteral(setup.check1),
                QStringLiteral("[check2]=") + flagLiteral(setup.check2),
                QStringLiteral("[check3]=") + flagLiteral(setup.check3),
                QStringLiteral("[left]=") + mdlDAO::SqlLiteral(setup.left),
                QStringLiteral("[right]=") + mdlDAO::SqlLiteral(setup.right),
                QStringLiteral("[up]=") + mdlDAO::SqlLiteral(setup.up),
                QStringLiteral("[down]=") + mdlDAO::SqlLiteral(setup.down),
                QStringLiteral("[optcminch]=") + flagLiteral(setup.optcminch),
            };
            if (hasRowHeight())
                set << QStringLiteral("[RowHeight]=") + mdlDAO::SqlLiteral(setup.rowHeight);
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE ymsz SET ") + set.join(u',') + QStringLiteral(" WHERE [name]=") +
                               mdlDAO::QuoteSql(key));
        });
}

double GridReportSettings::rowHeightCm() const
{
    if (rowHeight.isNull() || !rowHeight.isValid() || rowHeight.toString().trimmed().isEmpty())
        return DefaultRowHeightCm;
    return vb::Val(rowHeight);
}

int GridReportSettings::minRowHeightTwips() const
{
    return static_cast<int>(std::lround(rowHeightCm() * TwipsPerCm));
}

namespace {

bool onServerBook()
{
    const jet::DatabasePtr book = mdlDAO::AcctBook();
    return book && jet::isServerBook(book->name());
}

} // namespace

std::optional<GridReportSettings> GridReportSettings::called()
{
    // on a server book the operator's own mark; before he has called any, the book's
    if (onServerBook()) {
        auto own = mdlDAO::OpenRecordset(QStringLiteral("SELECT [name] FROM ") + mdlDAO::QuoteIdentifier(OperatorTables::kCalledReport),
                                         jet::dbOpenSnapshot);
        if (!own->eof())
            return byKey(vb::CStr(vb::Nz(own->field(0))));
    }
    return first(QStringLiteral("SELECT * FROM ymsz WHERE called=true"));
}

std::optional<GridReportSettings> GridReportSettings::byKey(const QString& key)
{
    return first(QStringLiteral("SELECT * FROM ymsz WHERE [name]=") + mdlDAO::QuoteSql(key));
}

void MarkCalled(const QString& key)
{
    if (onServerBook()) {
        const QString own = mdlDAO::QuoteIdentifier(OperatorTables::kCalledReport);
        // the connection's own table: nobody else reads it, so it needs no turn of the book's
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ") + own);
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO ") + own + QStringLiteral(" ([name]) VALUES (") + mdlDAO::QuoteSql(key) + u')');
        return;
    }
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE ymsz SET called=false"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE ymsz SET called=true WHERE [name]=") + mdlDAO::QuoteSql(key));
}

void SetReportTitle(const QString& key, const QString& title)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE ymsz SET tablename = %1 WHERE [name] = %2")
                           .arg(mdlDAO::QuoteSql(title), mdlDAO::QuoteSql(key)));
}

void EnsureReportRow(const QString& key, const QString& title, const QString& model)
{
    static const QString copied = QStringLiteral(
        "[left],[right],up,down,check1,check2,check3,called,fontname,fontsize,fontbold,fontitalic,fontunderline,"
        "fontstrikethru,color,Tfontname,Tfontsize,Tfontbold,Tfontitalic,Tfontunderline,Tfontstrikethru,Tcolor,optcminch");
    mdlDAO::runRetryingTransaction([&] {
        if (!mdlDAO::RecordExists(QStringLiteral("ymsz"), QStringLiteral("[name]=") + mdlDAO::QuoteSql(key)))
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO ymsz ([name],tablename,%1) SELECT %2,%3,%1 FROM ymsz WHERE [name]=%4")
                                   .arg(copied, mdlDAO::QuoteSql(key), mdlDAO::QuoteSql(title), mdlDAO::QuoteSql(model)));
        return true;
    });
}

namespace {

QString fontPrefix(bool title) { return title ? QStringLiteral("T") : QString(); }

} // namespace

bool ReadReportFont(const QString& key, bool title, dialogs::FontChoice& choice)
{
    const jet::RecordsetPtr rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM ymsz WHERE [name]=") + mdlDAO::QuoteSql(key));
    if (rs->eof())
        return false;
    const QString prefix = fontPrefix(title);
    const auto field = [&](const char* name) { return rs->field(prefix + QLatin1String(name)); };
    const auto on = [&](const char* name) { return vb::Val(field(name)) != 0; };
    QFont& font = choice.font;
    font.setFamily(field("fontname").toString());
    if (vb::Val(field("fontsize")) > 0)
        font.setPointSizeF(vb::Val(field("fontsize")));
    font.setBold(on("fontbold"));
    font.setItalic(on("fontitalic"));
    font.setUnderline(on("fontunderline"));
    font.setStrikeOut(on("fontstrikethru"));
    const QVariant color = field("color");
    choice.color = color.isNull() || color.toString().trimmed().isEmpty() ? QColor() : colorFromNumber(color);
    return true;
}

void SaveReportFont(const QString& key, bool title, const dialogs::FontChoice& loaded, const dialogs::FontChoice& choice)
{
    const QString prefix = fontPrefix(title);
    QStringList set;
    const auto put = [&](const char* name, const QString& literal) {
        set << QStringLiteral("[%1%2]=%3").arg(prefix, QLatin1String(name), literal);
    };
    const auto flag = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    const QFont& was = loaded.font;
    const QFont& font = choice.font;
    if (font.family() != was.family())
        put("fontname", mdlDAO::QuoteSql(font.family()));
    if (font.pointSizeF() != was.pointSizeF())
        put("fontsize", mdlDAO::SqlLiteral(static_cast<double>(static_cast<float>(font.pointSizeF()))));
    if (font.bold() != was.bold())
        put("fontbold", flag(font.bold()));
    if (font.italic() != was.italic())
        put("fontitalic", flag(font.italic()));
    if (font.underline() != was.underline())
        put("fontunderline", flag(font.underline()));
    if (font.strikeOut() != was.strikeOut())
        put("fontstrikethru", flag(font.strikeOut()));
    if (choice.color.isValid() && choice.color != loaded.color) {
        // The title's colour column is text, the body's a number.
        const int number = colorToNumber(choice.color);
        put("color", prefix.isEmpty() ? QString::number(number) : mdlDAO::QuoteSql(QString::number(number)));
    }
    if (set.isEmpty())
        return;
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE ymsz SET ") + set.join(u',') + QStringLiteral(" WHERE [name]=") +
                       mdlDAO::QuoteSql(key));
}

QColor colorFromNumber(const QVariant& value)
{
    const QString text = value.toString().trimmed();
    qint64 n = 0;
    if (text.startsWith(QLatin1String("&H"), Qt::CaseInsensitive))
        n = text.mid(2).remove(QLatin1Char('&')).toLongLong(nullptr, 16);
    else
        n = static_cast<qint64>(vb::Val(value));
    const auto rgb = static_cast<quint32>(n);
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

int colorToNumber(const QColor& color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

} // namespace reports
