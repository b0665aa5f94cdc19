/*
 * Keeps the print settings in the first row of VPrintInfo and works out page measures from them.
 * EnsurePrintInfoTable has to come first, because loading and saving open the table without
 * testing for it. SavePrintInfo reads the row again and writes only if it still equals what the
 * caller loaded. The remaining functions do not touch the table: they turn settings and printer
 * size into sheet, area and font measures, and word the messages for settings that leave rows too
 * low.
 */
#include "inventory/store/JxcPrintSettings.h"

#include "core/CheckedWrite.h"
#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "platform/jet/Jet.h"
#include "platform/print/Printers.h"
#include "platform/vb/vb.h"

#include <cmath>

namespace JxcPrint {

namespace printsettings {

const QString kTable = QStringLiteral("VPrintInfo");

// Text columns hold at most 20 characters and accept an empty text; the other types get no size
// here.
jet::Field field(const char* name, int type)
{
    jet::Field f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    if (type == jet::dbText) {
        f.size = 20;
        f.allowZeroLength = true;
    }
    return f;
}

// The prefix picks one of three column groups: "MainTitle" reads MainTitleFontName,
// MainTitleFontSize and MainTitleFontBold. An empty name falls back to the same font that
// writeFont stores for one.
FontSetting readFont(const jet::RecordsetPtr& rs, const QString& prefix)
{
    FontSetting f;
    const QString name = rs->field(prefix + QStringLiteral("FontName")).toString();
    f.name = name.isEmpty() ? QStringLiteral("宋体") : name;
    f.size = vb::Val(rs->field(prefix + QStringLiteral("FontSize")));
    // Any nonzero value is bold, so Jet's -1 for True counts as well as 1.
    f.bold = vb::Val(rs->field(prefix + QStringLiteral("FontBold"))) != 0;
    return f;
}

void writeFont(const jet::RecordsetPtr& rs, const QString& prefix, const FontSetting& f)
{
    rs->setField(prefix + QStringLiteral("FontName"), f.name.isEmpty() ? QStringLiteral("宋体") : f.name);
    rs->setField(prefix + QStringLiteral("FontSize"), f.size);
    rs->setField(prefix + QStringLiteral("FontBold"), f.bold);
}

// The cast cuts decimals off: 2.7 is read as 2.
int readInt(const jet::RecordsetPtr& rs, const char* column)
{
    return int(vb::Val(rs->field(QString::fromLatin1(column))));
}

double readDouble(const jet::RecordsetPtr& rs, const char* column)
{
    return vb::Val(rs->field(QString::fromLatin1(column)));
}

} // namespace printsettings

// The first row written from the settings, with no check.
void writePrintInfo(const PrintInfo& info);

void EnsurePrintInfoTable()
{
    using namespace printsettings;
    // An existing table is left as it is, with or without a row.
    if (mdlDAO::TableExists(kTable))
        return;
    // The table and its default row are made in one transaction; writePrintInfo finds the new
    // table empty and adds the row.
    mdlDAO::runInTransaction([] {
        mdlDAO::TableDef def = mdlDAO::CreateTableDef(kTable);
        // The names must match those that readFont, writeFont, LoadPrintInfo and writePrintInfo
        // use, as the columns are addressed by text alone.
        def.fields = {field("MainTitleFontName", jet::dbText), field("MainTitleFontSize", jet::dbSingle),
                      field("MainTitleFontBold", jet::dbBoolean), field("AuxiTitleFontName", jet::dbText),
                      field("AuxiTitleFontSize", jet::dbSingle), field("AuxiTitleFontBold", jet::dbBoolean),
                      field("TextFontName", jet::dbText), field("TextFontSize", jet::dbSingle),
                      field("TextFontBold", jet::dbBoolean), field("IsAutoShrinkFont", jet::dbInteger),
                      field("PageWidth", jet::dbDouble), field("PageHeight", jet::dbDouble),
                      field("IsUsePaperAvailableIn", jet::dbInteger), field("SpecificWidth", jet::dbDouble),
                      field("SpecificHeight", jet::dbDouble), field("UpMargin", jet::dbDouble),
                      field("DownMargin", jet::dbDouble), field("LeftMargin", jet::dbDouble),
                      field("RightMargin", jet::dbDouble), field("TextRowAmount", jet::dbInteger),
                      field("TextRowHeight", jet::dbDouble), field("IsCutoutLine", jet::dbInteger),
                      field("IsAutoArrange", jet::dbInteger), field("IsUseEmptyRowFill", jet::dbInteger)};
        mdlDAO::AppendTableDef(def);
        writePrintInfo(PrintInfo{});
    });
}

std::optional<PrintInfo> LoadPrintInfo()
{
    using namespace printsettings;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [VPrintInfo]"));
    // No row is a state of its own, apart from a row of defaults; SavePrintInfo compares it as
    // such.
    if (rs->eof())
        return std::nullopt;
    PrintInfo p;
    p.mainTitle = readFont(rs, QStringLiteral("MainTitle"));
    p.auxiTitle = readFont(rs, QStringLiteral("AuxiTitle"));
    p.text = readFont(rs, QStringLiteral("Text"));
    p.isAutoShrinkFont = readInt(rs, "IsAutoShrinkFont");
    p.isUsePaperAvailableIn = readInt(rs, "IsUsePaperAvailableIn");
    p.specificWidth = readDouble(rs, "SpecificWidth");
    p.specificHeight = readDouble(rs, "SpecificHeight");
    p.upMargin = readDouble(rs, "UpMargin");
    p.downMargin = readDouble(rs, "DownMargin");
    p.leftMargin = readDouble(rs, "LeftMargin");
    p.rightMargin = readDouble(rs, "RightMargin");
    p.textRowAmount = readInt(rs, "TextRowAmount");
    p.isCutoutLine = readInt(rs, "IsCutoutLine");
    p.isAutoArrange = readInt(rs, "IsAutoArrange");
    p.isUseEmptyRowFill = readInt(rs, "IsUseEmptyRowFill");
    return p;
}

QString SavePrintInfo(const std::optional<PrintInfo>& loaded, const PrintInfo& info)
{
    // Pass in loaded what LoadPrintInfo returned, since every field is compared with a fresh read.
    // If it was nullopt, the save goes through only while the table is still empty.
    return mdlDAO::runCheckedWrite([&] { return LoadPrintInfo() == loaded ? QString() : loadedrecord::kChangedRecordMessage; },
                                   [&] { writePrintInfo(info); });
}

void writePrintInfo(const PrintInfo& info)
{
    using namespace printsettings;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [VPrintInfo]"), jet::dbOpenDynaset);
    // Adds a row only to an empty table and otherwise edits the first, so repeated saves do not
    // pile up rows.
    if (rs->eof())
        rs->addNew();
    else
        rs->edit();
    writeFont(rs, QStringLiteral("MainTitle"), info.mainTitle);
    writeFont(rs, QStringLiteral("AuxiTitle"), info.auxiTitle);
    writeFont(rs, QStringLiteral("Text"), info.text);
    const std::pair<const char*, QVariant> values[] = {
        {"IsAutoShrinkFont", info.isAutoShrinkFont}, {"IsUsePaperAvailableIn", info.isUsePaperAvailableIn},
        {"SpecificWidth", info.specificWidth},       {"SpecificHeight", info.specificHeight},
        {"UpMargin", info.upMargin},                 {"DownMargin", info.downMargin},
        {"LeftMargin", info.leftMargin},             {"RightMargin", info.rightMargin},
        {"TextRowAmount", info.textRowAmount},       {"IsCutoutLine", info.isCutoutLine},
        {"IsAutoArrange", info.isAutoArrange},       {"IsUseEmptyRowFill", info.isUseEmptyRowFill}};
    for (const auto& [column, value] : values)
        rs->setField(QString::fromLatin1(column), value);
    // The fields set above reach the table only with this call.
    rs->update();
}

QSizeF UsableSheet(QSizeF printable, bool landscape, double s)
{
    constexpr double kFooter = 24;
    if (landscape)
        return {(printable.width() - kFooter) / s, printable.height() / s};
    return {printable.width() / s, (printable.height() - kFooter) / s};
}

PageGeometry GeometryFor(const PrintInfo& info, QSizeF printable, bool landscape, double s)
{
    PageGeometry g;
    g.sheet = UsableSheet(printable, landscape, s);
    // A nonzero setting takes the whole usable sheet; otherwise the entered width and height
    // apply, scaled the same way.
    g.area = info.isUsePaperAvailableIn != 0 ? g.sheet : QSizeF(info.specificWidth / s, info.specificHeight / s);
    // Margins and font sizes are divided by the same s as the sheet, so the proportions stay: a
    // margin of 20 becomes 25 for s = 0.8.
    g.up = info.upMargin / s;
    g.down = info.downMargin / s;
    g.left = info.leftMargin / s;
    g.right = info.rightMargin / s;
    // Takes the font by value, so the settings passed in keep their size.
    auto scaled = [s](FontSetting f) {
        f.size /= s;
        return f;
    };
    g.mainTitle = scaled(info.mainTitle);
    g.auxiTitle = scaled(info.auxiTitle);
    g.text = scaled(info.text);
    return g;
}

std::optional<QString> RowPitchFault(double pitch, const FontSetting& body)
{
    constexpr double kMmPerPoint = 25.4 / 72;
    // A point is 1/72 inch, so a 12 point body needs 12 × 25.4 / 72 ≈ 4.23 mm, or the fixed
    // minimum where that is larger.
    const double needed = std::max(kMinimumRowPitchMm, body.size * kMmPerPoint);
    if (pitch >= needed)
        return std::nullopt;
    // With no height left at all, a figure per row would tell the user nothing, so the message
    // speaks of margins and fonts alone.
    if (pitch <= 0)
        return QStringLiteral("边距和字体占满了打印区域，正文没有地方打印，请减小边距或字体。");
    return QStringLiteral("正文每行只有%1毫米高，%2磅的正文字体至少需要%3毫米，请减少正文行数，或减小边距、字体。")
        .arg(QString::number(pitch, 'f', 1), QString::number(body.size), QString::number(needed, 'f', 1));
}

IllegibleSettings::IllegibleSettings(const QString& why) : errors::NumberedError(5, why, QStringLiteral("打印设置")) {}

// The reason stands between two fixed sentences and must bring its own closing mark, as the texts
// of RowPitchFault do.
QString SettingsFaultText(const QString& reason)
{
    return QStringLiteral("打印设置有误！") + reason + QStringLiteral("请先调整...");
}

QSizeF CurrentPrintableMm()
{
    // An inch has 1440 twips and 25.4 mm, so a width of 11906 twips comes to about 210 mm.
    constexpr double kTwipsPerMm = 1440.0 / 25.4;
    const printing::PrinterSettings& printer = printing::currentPrinter();
    const double a = printer.widthTwips / kTwipsPerMm;
    const double b = printer.heightTwips / kTwipsPerMm;
    // Sorts the two sides by orientation, so the result is right whether or not the printer
    // reports them already swapped for landscape.
    return CurrentIsLandscape() ? QSizeF(std::max(a, b), std::min(a, b)) : QSizeF(std::min(a, b), std::max(a, b));
}

bool CurrentIsLandscape()
{
    return printing::currentPrinter().orientation == 2;
}

QSize CurrentUsableSheetMm()
{
    const QSizeF sheet = UsableSheet(CurrentPrintableMm(), CurrentIsLandscape());
    // Rounded down, so the whole millimetres shown never exceed the sheet: 272.9 becomes 272.
    return {int(std::floor(sheet.width())), int(std::floor(sheet.height()))};
}

} // namespace JxcPrint
