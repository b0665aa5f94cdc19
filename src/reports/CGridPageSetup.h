// The two fonts of a grid report kept in its row of ymsz, addressed by the report's key: the body
// font of the grid and the title font of its printed page. A key without a row changes nothing.
#pragma once

#include "platform/dialogs/Dialogs.h"

#include <QFont>
#include <QString>
#include <optional>

namespace ui { class FlexGrid; }

class CGridPageSetup {
public:
    // Gives the grid the row's body font and minimum row height (RowHeight × 567 twips when set),
    // then marks the key as the current report.
    void SetGridFont(const QString& key, ui::FlexGrid& grid);
    // The stored fonts and their print colours (`color`, `tcolor`) as the font dialog takes them;
    // false when the key has no row. A save writes only what the choice changed from the font read
    // (`loaded`): the face, size, styles and colour another operator stored meanwhile stay where this
    // one left them; a choice without a colour leaves the stored one.
    bool ReadGridFont(const QString& key, dialogs::FontChoice& choice);
    void SaveGridFont(const QString& key, const dialogs::FontChoice& loaded, const dialogs::FontChoice& choice);
    bool ReadCaptionFont(const QString& key, dialogs::FontChoice& choice);
    void SaveCaptionFont(const QString& key, const dialogs::FontChoice& loaded, const dialogs::FontChoice& choice);
};

namespace GridPageSetup {

// The font dialog with its colour, preset from the body (or title) font of the report row `key`, or
// from `fallback` when the key has no row; the choice is stored in the row when there is one. The
// chosen font, nullopt when cancelled; errors go to the caller.
std::optional<QFont> ChooseAndStore(const QString& key, bool title, const QFont& fallback);
// SetGridFont, errors dropped: a report without its settings still shows.
void ApplyGridSettings(const QString& key, ui::FlexGrid& grid);
// The font dialog preset from the stored body font; true once the choice is stored. Cancel returns
// false silently, any other error shows the error box.
bool ChooseGridFont(const QString& key);
void ChooseTitleFont(const QString& key);

} // namespace GridPageSetup
