// The register of a month (单据资料): the documents of one type, month and posted state, one line per
// document, split into pages of the settings' line count and the pages placed on sheets.
//
// A register is built once per opening of its window; afterwards only the scale changes. It holds one
// line per document; the rows after the last document are empty without being stored.
#pragma once

#include "inventory/store/JxcPrintSettings.h"
#include "platform/error/NumberedError.h"

#include <QMetaType>
#include <QString>
#include <array>
#include <exception>
#include <vector>

namespace JxcRegister {

// What the document list hands to the register windows: its type, month and posted box.
struct Selection {
    QString type;
    int month = 1;
    bool posted = false;
    friend bool operator==(const Selection&, const Selection&) = default;
};

// The five page layouts and the document types each one serves.
enum class Family { None, Orders, Trade, Inbound, Payments, Outbound };
Family FamilyOf(const QString& type);

// The print settings at one scale: lengths and font sizes divided by s.
struct ScaledSettings {
    JxcPrint::PageGeometry geometry; // sheet = the print area, area = one register page
    double s = 1;
    int textRowAmount = 0;
    bool autoShrink = false;
    bool cutoutLine = false;
    bool autoArrange = false;
    bool usePaperAvailableIn = false;
};

// VPrintInfo has no row: the windows say "提取打印设置数据有误!请检查..." and close.
struct NoSettingsRow : errors::NumberedError {
    NoSettingsRow();
};

// A register page placed on a sheet: its number and its top-left corner (millimetres at the scale).
struct Placement {
    int page = 0;
    double x = 0, y = 0;
};

// The box of a settings table without a row.
void ReportNoSettingsRow();
// The warning box of a load or print that failed, with the failure's description.
void ReportFailure(std::exception_ptr failure);

class Register {
public:
    static constexpr int kColumns = 9;
    using Line = std::array<QString, kColumns>;

    // CompanyName and BookYear from qpls, the documents of the selection, the sheet plan, all at the
    // reduced scale. Raises NoSettingsRow, IllegibleSettings (rows too narrow to read on paper), a
    // numbered error naming why the register cannot be planned, or the engine's error.
    void Load(const Selection& selection);
    // The settings at full size (paper) or reduced; the lines stay as they are.
    void ReadPrintSettings(bool fullScale);

    const Selection& selection() const { return selection_; }
    Family family() const { return family_; }
    QString bookYear() const { return bookYear_; }
    QString companyName() const { return companyName_; }
    QString monthText() const; // as the list window's month box writes it: "5月"
    bool fullScale() const { return settings_.s == 1; }
    const ScaledSettings& settings() const { return settings_; }

    int pageCount() const { return pageCount_; }
    int rowsPerPage() const { return settings_.textRowAmount; }
    int pageFirstRow(int page) const { return (page - 1) * rowsPerPage() + 1; }
    // Line k (from 1) of the register; empty past the last document. Raises past the last page.
    const Line& line(int k) const;
    QString pageLabel(int page) const; // "(2/5)"; empty on a register of one page

    int acrossCount() const { return across_; }
    int downCount() const { return down_; }
    int pagesPerSheet() const { return across_ * down_; }
    int sheetCount() const { return sheetCount_; }
    // What a window counts and prints: sheets when arranging, otherwise pages.
    int unitCount() const { return settings_.autoArrange ? sheetCount_ : pageCount_; }
    // The pages of sheet (or page) `unit`, across then down, at the current scale.
    std::vector<Placement> PlacementsOf(int unit) const;

    double rowHeight = 0; // the row pitch of the page last drawn

private:
    void loadLines();
    void planSheets();
    void checkLegible();

    Selection selection_;
    Family family_ = Family::None;
    QString bookYear_, companyName_;
    JxcPrint::PrintInfo info_;
    ScaledSettings settings_;
    std::vector<Line> lines_;
    int pageCount_ = 0;
    int across_ = 0, down_ = 0, sheetCount_ = 0;
};

} // namespace JxcRegister

Q_DECLARE_METATYPE(JxcRegister::Selection)
