// The two fonts of a grid report kept in its row of ymsz, addressed by the report's key: the body
// font of the grid and the title font of its printed page. A key without a row changes nothing.
#pragma once

#include <QFont>
#include <QString>

namespace ui { class FlexGrid; }

class CGridPageSetup {
public:
    // Gives the grid the row's body font and minimum row height (RowHeight × 567 twips when set),
    // then marks the key as the current report.
    void SetGridFont(const QString& key, ui::FlexGrid& grid);
    // The stored fonts as the font dialog takes them; false when the key has no row.
    bool ReadGridFont(const QString& key, QFont& font);
    void SaveGridFont(const QString& key, const QFont& font);
    bool ReadCaptionFont(const QString& key, QFont& font);
    void SaveCaptionFont(const QString& key, const QFont& font);
};

namespace GridPageSetup {

// SetGridFont, errors dropped: a report without its settings still shows.
void ApplyGridSettings(const QString& key, ui::FlexGrid& grid);
// The font dialog preset from the stored body font; true once the choice is stored. Cancel returns
// false silently, any other error shows the error box.
bool ChooseGridFont(const QString& key);
void ChooseTitleFont(const QString& key);

} // namespace GridPageSetup
