/*
 * Connects a grid report's stored settings with the grid on screen and with the font dialog. The
 * class passes reads and saves on to the reports functions, with a flag that tells the body font
 * (false) from the title font (true). ChooseAndStore reads the font, shows the dialog and saves,
 * in that order, because the save needs the font as it was read; the functions around it differ in
 * what they do with errors.
 */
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

void CGridPageSetup::SetGridFont(const QString& key, ui::FlexGrid& grid)
{
    if (const auto settings = reports::GridReportSettings::byKey(key)) {
        // A null row height leaves the grid's minimum as it is; otherwise the text is read as
        // centimetres, so 0.6 gives 340 twips.
        reports::applyBodyFont(grid, settings->body);
        // 567 twips a centimetre here, as the original's font class had it.
        if (!settings->rowHeight.isNull() && settings->rowHeight.isValid())
            grid.setRowHeightMin(static_cast<int>(std::lround(vb::Val(settings->rowHeight) * 567)));
    }
    // Reached for a key without a row too, but not when applying the settings throws.
    reports::MarkCalled(key);
}

bool CGridPageSetup::ReadGridFont(const QString& key, dialogs::FontChoice& choice)
{
    return reports::ReadReportFont(key, false, choice);
}
void CGridPageSetup::SaveGridFont(const QString& key, const dialogs::FontChoice& loaded,
                                  const dialogs::FontChoice& choice)
{
    reports::SaveReportFont(key, false, loaded, choice);
}
bool CGridPageSetup::ReadCaptionFont(const QString& key, dialogs::FontChoice& choice)
{
    return reports::ReadReportFont(key, true, choice);
}
void CGridPageSetup::SaveCaptionFont(const QString& key, const dialogs::FontChoice& loaded,
                                     const dialogs::FontChoice& choice)
{
    reports::SaveReportFont(key, true, loaded, choice);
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
    // Starts as the fallback without a colour; the read replaces it when the key has a row. It
    // stays unchanged after the dialog, as the save compares the new choice with it.
    dialogs::FontChoice choice{fallback, {}};
    const bool stored = title ? setup.ReadCaptionFont(key, choice) : setup.ReadGridFont(key, choice);
    const auto chosen = dialogs::ChooseFontAndColor(choice);
    if (!chosen)
        return std::nullopt;
    // Without a row nothing is written, yet the chosen font is still returned for the caller to
    // use.
    if (stored && title)
        setup.SaveCaptionFont(key, choice, *chosen);
    else if (stored)
        setup.SaveGridFont(key, choice, *chosen);
    return chosen->font;
}

namespace {

// True means the dialog was confirmed, also for a key without a row. Errors are shown here, which
// is why ChooseTitleFont can drop the result.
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
