// One stored page setup, the row of qp_va_PageSetup chosen by its setup type ("Voucher", "PZ_…",
// "ZB_…"), held in memory for a printer object.
#pragma once

#include "platform/print/Surface.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

class CPageSetup {
public:
    using StdFont = printing::StdFont;

    // Loads the row of SetupName; false on any failure (no row, a Null where a value is needed, an
    // engine error). Properties copied before the failure keep their new values.
    bool GetSetupByType();
    // Writes the default values of the type's kind into its row ("恢复默认设置" of the page-setup
    // dialog): book values for types beginning "ZB_", voucher values otherwise. False when no row.
    static bool RestoreDefaults(const QString& setupType);
    // Gives the type a row with its kind's default values when it has none (the page-setup window on a
    // kind the book lacks), asked and written in one retrying transaction, so two programs make one.
    static void EnsureRow(const QString& setupType);
    // The same default values in memory, as a row restored to them loads.
    static CPageSetup Defaults(const QString& setupType);
    // The digest of the type's stored row, which the page-setup window keeps from its load on.
    static QByteArray StoredDigest(const QString& setupType);
    // Writes the window's columns ("[column]=literal") into the type's row, in one retrying
    // transaction and only while the row is still the one the window loaded (`loaded`): a row another
    // operator changed or deleted since is refused and nothing is written. Gives the refusal, empty
    // once written; then `loaded` holds the digest of the row as written.
    static QString SaveSetup(const QString& setupType, const QStringList& assignments, QByteArray& loaded);

    QString SetupName;

    const StdFont& MainTitleFont() const { return mainTitleFont_; }
    void setMainTitleFont(const StdFont& font) { mainTitleFont_ = font; }
    const StdFont& AuxiTitleFont() const { return auxiTitleFont_; }
    void setAuxiTitleFont(const StdFont& font) { auxiTitleFont_ = font; }
    const StdFont& TextFont() const { return textFont_; }
    void setTextFont(const StdFont& font) { textFont_ = font; }
    int MainTitleFontColor = 0;
    int AuxiTitleFontColor = 0;
    int TextFontColor = 0;

    int IsAutoShrinkTextFont = 0;
    int IsUseSpecialFormat = 0;
    QString SpecialFormat;
    int IsPrintTable = 0;
    float PrinterOffsetLeft = 0;
    float PrinterOffsetTop = 0;
    QString DeviceName;
    int PaperSize = 0;
    int PaperOrientation = 0;
    int PaperOriginalWidth = 0;
    int PaperOriginalHeight = 0;
    // The paper source (a printing::PaperSource key); empty: the printer's own choice. Kept in the
    // row's spare column Spare1, which holds "0" in books that never chose one.
    QString PaperSource;
    static QString StoredPaperSource(const QVariant& spare1);
    static QString PaperSourceToStore(const QString& source);

    // Held as whole millimetres; the setters round half to even (209.5 → 210, 208.5 → 208).
    float PaperWidth() const { return static_cast<float>(paperWidth_); }
    void setPaperWidth(double mm);
    float PaperHeight() const { return static_cast<float>(paperHeight_); }
    void setPaperHeight(double mm);
    float SpecificWidth() const { return static_cast<float>(specificWidth_); }
    void setSpecificWidth(double mm);
    float SpecificHeight() const { return static_cast<float>(specificHeight_); }
    void setSpecificHeight(double mm);

    int IsUsePaperAvailableArea = 0;
    int UpMargin = 0;
    int DownMargin = 0;
    int LeftMargin = 0;
    int RightMargin = 0;
    int TextRowAmount = 0; // -1 = automatic ("自动")
    int TextRowHeight = 0;
    int IsCutoutLine = 0;
    int IsAutoArrange = 0;
    int IsColorPrinter = 0;
    int IsAccountPrintTotalPage = 0;
    int IsUseOldVoucherStyle = 0;
    int TableLineWidth = 0;

    float AbstractWidth = 0;
    float SumWidth = 0;
    float AmountWidth = 0;
    float SubjectCodeWidth = 0;
    float SubjectNameWidth = 0;
    float SettlementModeWidth = 0;
    float ChequeNumberWidth = 0;

private:
    StdFont mainTitleFont_;
    StdFont auxiTitleFont_;
    StdFont textFont_;
    int paperWidth_ = 0;
    int paperHeight_ = 0;
    int specificWidth_ = 0;
    int specificHeight_ = 0;
};
