#include "reports/CGridPageSetup.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/jet/Jet.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/vb.h"
#include "reports/engine/GridReportSettings.h"
#include "reports/GridOnScreen.h"

#include <cmath>

namespace {

QString rowSql(const QString& key)
{
    return QStringLiteral("SELECT * FROM ymsz WHERE [name]=") + mdlDAO::QuoteSql(key);
}

bool readFont(const QString& key, const QString& prefix, QFont& font)
{
    const jet::RecordsetPtr rs = mdlDAO::OpenRecordset(rowSql(key));
    if (rs->eof())
        return false;
    const auto field = [&](const char* name) { return rs->field(prefix + QLatin1String(name)); };
    const auto on = [&](const char* name) { return vb::Val(field(name)) != 0; };
    font.setFamily(field("fontname").toString());
    if (vb::Val(field("fontsize")) > 0)
        font.setPointSizeF(vb::Val(field("fontsize")));
    font.setBold(on("fontbold"));
    font.setItalic(on("fontitalic"));
    font.setUnderline(on("fontunderline"));
    font.setStrikeOut(on("fontstrikethru"));
    return true;
}

void saveFont(const QString& key, const QString& prefix, const QFont& font)
{
    const jet::RecordsetPtr rs = mdlDAO::OpenRecordset(rowSql(key), jet::dbOpenDynaset);
    if (rs->eof())
        return;
    const auto set = [&](const char* name, const QVariant& value) { rs->setField(prefix + QLatin1String(name), value); };
    rs->edit();
    set("fontname", font.family());
    set("fontsize", static_cast<double>(static_cast<float>(font.pointSizeF())));
    set("fontbold", font.bold() ? -1 : 0);
    set("fontitalic", font.italic() ? -1 : 0);
    set("fontunderline", font.underline() ? -1 : 0);
    set("fontstrikethru", font.strikeOut() ? -1 : 0);
    rs->update();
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

bool CGridPageSetup::ReadGridFont(const QString& key, QFont& font) { return readFont(key, {}, font); }
void CGridPageSetup::SaveGridFont(const QString& key, const QFont& font) { saveFont(key, {}, font); }
bool CGridPageSetup::ReadCaptionFont(const QString& key, QFont& font)
{
    return readFont(key, QStringLiteral("T"), font);
}
void CGridPageSetup::SaveCaptionFont(const QString& key, const QFont& font)
{
    saveFont(key, QStringLiteral("T"), font);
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

namespace {

bool choose(const QString& key, bool title)
{
    try {
        CGridPageSetup setup;
        QFont font;
        if (title)
            setup.ReadCaptionFont(key, font);
        else
            setup.ReadGridFont(key, font);
        const auto chosen = dialogs::ChooseFont(font);
        if (!chosen)
            return false;
        if (title)
            setup.SaveCaptionFont(key, *chosen);
        else
            setup.SaveGridFont(key, *chosen);
        return true;
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
}

} // namespace

bool ChooseGridFont(const QString& key) { return choose(key, false); }
void ChooseTitleFont(const QString& key) { choose(key, true); }

} // namespace GridPageSetup
