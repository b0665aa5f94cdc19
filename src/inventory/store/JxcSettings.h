// The inventory module's one settings row (jxcinitialize) and its voucher-word row in jxcgczb: the
// rules the set-up wizard and the settings window share, callable without either window.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace JxcSettings {

inline constexpr int kMaxLevels = 6;
inline constexpr int kMaxCodeLength = 15;

// The item-category code structure: the used levels' lengths, "0" beyond the count.
struct CodeStructure {
    int levels = 6;
    std::array<int, kMaxLevels> lengths{3, 2, 2, 2, 2, 2};

    // A new level count keeps level 1 and gives every further used level 2, the others 0.
    void setLevels(int count);
    int total() const;
    // BMCD1..6: cumulative lengths; levels beyond the count repeat the total.
    std::array<int, kMaxLevels> cumulative() const;
    // "322222": the used lengths' digits in order.
    QString bmbm() const;
    // "3-2-2-2-2-2" as the settings window shows it.
    QString dashed() const;
};

// A typed VAT rate made into "17.0000%", or the message that refuses it.
struct RateCheck {
    QString text;
    QString error;
    bool ok() const { return error.isEmpty(); }
    // The rate without its "%", as stored in SL.
    QString number() const;
};
RateCheck NormalizeTaxRate(const QString& typed);
// The rate a taxpayer kind proposes.
QString DefaultRate(bool generalTaxpayer);

// m4box.lb of the voucher words of type 记帐凭证 or 转帐凭证, in table order.
QStringList LedgerVoucherWords();

struct Settings {
    CodeStructure code;
    int qtyDigits = 0;
    int priceDigits = 0;
    int netPriceDigits = 6;
    bool joined = true;
    QString voucherWord;
    bool generalTaxpayer = true;
    QString rate = QStringLiteral("17.0000"); // without "%"
    bool simplified = false;
    QString beginYear;
    QString beginUe;
};

// The wizard's end: the settings row and the voucher-word row, together or not at all; refused when
// the book already has a settings row (another operator finished the wizard meanwhile). Returns the
// refusal, empty when written.
QString WriteNewSettings(const Settings& settings);
// The settings window's save of what may still change: only the fields that differ from loaded (what
// the window read) are written, so that another operator's change of another field stays. A field
// changed here that another operator changed since is refused with loadedrecord::kChangedRecordMessage,
// and so is a change of the simplified flow once the year has documents; nothing is written then.
// Returns the refusal, empty when saved.
QString UpdateSettings(const Settings& loaded, const Settings& settings);
// The stored row (code structure, decimals, flags, rate, start period); voucherWord from jxcgczb.
Settings ReadSettings();
// The simplified flow may change only while the year has no purchase or sales document, note or return.
bool SimplifiedFlowChangeable(const QString& periodYear);

// Replaces the voucher-word system row by one naming word ('' when not joined).
void WriteVoucherWordRow(const QString& word);

} // namespace JxcSettings

namespace JxcSettings {

// Backs the book up under kind before a step of the module's set-up; after a failed backup the user
// decides whether to go on. True to go on.
bool BackupBeforeStep(const QString& kind);

} // namespace JxcSettings
