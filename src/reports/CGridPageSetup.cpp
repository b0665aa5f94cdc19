#include "reports/CGridPageSetup.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/jet/Jet.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/vb.h"
#include "reports/engine/GridReportSettings.h"
#include "reports/GridOnScreen.h"

#include <QStringList>

#include <cmath>

namespace {

QString rowSql(const QString& key)
{
    return QStringLiteral("SELECT * FROM ymsz WHERE [name]=") + mdlDAO::QuoteSql(key);
}

bool readFont(const QString& key, const QString& prefix, dialogs::FontChoice& choice)
{
    const jet::RecordsetPtr rs = mdlDAO::OpenRecordset(rowSql(key));
    if (rs->eof())
        return false;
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
    choice.color = color.isNull() || color.toString().trimmed().isEmpty() ? QColor() : reports::colorFromNumber(color);
    return true;
}

// Writes only what the choice changed from the font loaded, so that a size another operator stored
// meanwhile stays when this one changed only the face.
void saveFont(const QString& key, const QString& prefix, const dialogs::FontChoice& loaded,
              const dialogs::FontChoice& choice)
{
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
        const int number = reports::colorToNumber(choice.color);
        put("color", prefix.isEmpty() ? QString::number(number) : mdlDAO::QuoteSql(QString::number(number)));
    }
    if (set.isEmpty())
        return;
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE ymsz SET ") + set.join(u',') + QStringLiteral(" WHERE [name]=") +
                       mdlDAO::QuoteSql(key));
}

} // namespace

void CGridPageSetup::SetGridFont(const QString& key, ui::FlexGrid& grid)
{
    if (const auto settings = reports::GridReportSettings::byKey(key)) {
        reports::applyBodyFont(grid, settings->body);
        // 567 twips a centimetre here, as the original's font class had it.
        if (!settings->rowHeight.isNull() && settings->rowHeight.isValid())
            grid.setRowHeightMin(static_cast<int>(std::lround(vb::Val(settings->rowHeight) * 567)));
    }
    reports::MarkCalled(key);
}

bool CGridPageSetup::ReadGridFont(const QString& key, dialogs::FontChoice& choice) { return readFont(key, {}, choice); }
void CGridPageSetup::SaveGridFont(const QString& key, const dialogs::FontChoice& loaded,
                                  const dialogs::FontChoice& choice)
{
    saveFont(key, {}, loaded, choice);
}
bool CGridPageSetup::ReadCaptionFont(const QString& key, dialogs::FontChoice& choice)
{
    return readFont(key, QStringLiteral("T"), choice);
}
void CGridPageSetup::SaveCaptionFont(const QString& key, const dialogs::FontChoice& loaded,
                                     const dialogs::FontChoice& choice)
{
    saveFont(key, QStringLiteral("T"), loaded, choice);
}

namespace GridPageSetup {

void ApplyGridSettings(const QString& key, ui::FlexGrid& grid)
{
    try {
        CGridPageSetup().SetGridFont(key, grid);
    } catch (const std::exception& error) {
        // A report without its settings still shows; the log keeps why.
        mdlGlobal::LogError(mdlGlobal::DescribeError(error));
    }
}

std::optional<QFont> ChooseAndStore(const QString& key, bool title, const QFont& fallback)
{
    CGridPageSetup setup;
    dialogs::FontChoice choice{fallback, {}};
    const bool stored = title ? setup.ReadCaptionFont(key, choice) : setup.ReadGridFont(key, choice);
    const auto chosen = dialogs::ChooseFontAndColor(choice);
    if (!chosen)
        return std::nullopt;
    if (stored && title)
        setup.SaveCaptionFont(key, choice, *chosen);
    else if (stored)
        setup.SaveGridFont(key, choice, *chosen);
    return chosen->font;
}

namespace {

bool choose(const QString& key, bool title)
{
    try {
        return ChooseAndStore(key, title, QFont()).has_value();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
}

} // namespace

bool ChooseGridFont(const QString& key) { return choose(key, false); }
void ChooseTitleFont(const QString& key) { choose(key, true); }

} // namespace GridPageSetup
