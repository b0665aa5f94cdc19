/*
 * Loads, resets, creates and saves page setups, each a row of qp_va_PageSetup keyed by cType. The
 * "ZB_" prefix decides between book and voucher defaults everywhere. The defaults exist twice, as
 * members in Defaults and as SQL in RestoreDefaults, and both take their column widths from the
 * same tables, so a change to one form has to be made in the other. An editing window takes
 * StoredDigest when it loads and passes it to SaveSetup, which compares it with the row before
 * writing.
 */
#include "print/engine/CPageSetup.h"

#include "core/CheckedWrite.h"
#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "platform/vb/vb.h"

#include <QVariant>
#include <array>
#include <stdexcept>

namespace {

// The comparison is case-sensitive, so a type starting "zb_" counts as a voucher.
bool isBookType(const QString& type) { return type.startsWith(QStringLiteral("ZB_")); }

// The order of these names is shared by the two width tables below and by the pointer arrays in
// GetSetupByType and Defaults. They are matched by index alone, so a new width has to go into the
// same position in all of them, and the loops' count of 7 has to follow.
const char* const kWidthNames[] = {"AbstractWidth", "SumWidth", "AmountWidth", "SubjectCodeWidth",
                                   "SubjectNameWidth", "SettlementModeWidth", "ChequeNumberWidth"};
constexpr std::array<int, 7> kBookWidths = {30, 18, 12, 15, 40, 8, 15};
constexpr std::array<int, 7> kVoucherWidths = {5, 4, 2, 3, 8, 8, 15};

// A value the row must hold: Null ends the load as the engine's "invalid use of Null" would.
QVariant required(jet::Recordset& rs, const char* name)
{
    // A Null raises an exception, which GetSetupByType catches and turns into false. Columns that
    // may be Null are read with rs.field or textOrEmpty instead.
    QVariant v = rs.field(QString::fromLatin1(name));
    if (!v.isValid() || v.isNull())
        throw std::runtime_error(std::string("Null in ") + name);
    return v;
}

int number(jet::Recordset& rs, const char* name) { return vb::CInt(required(rs, name)); }

// Reads the columns of one font, whose names are the prefix plus a fixed ending, for example
// "MainTitle" and "FontSize". None of them may be Null.
printing::StdFont readFont(jet::Recordset& rs, const QString& prefix)
{
    // Gives a temporary byte array. It lives until the end of the full expression, so the
    // constData() pointer stays valid while required runs, but it must not be kept beyond that.
    auto col = [&](const char* part) { return (prefix + QLatin1String(part)).toLatin1(); };
    printing::StdFont f;
    f.Name = required(rs, col("FontName").constData()).toString();
    f.Size = vb::CDbl(required(rs, col("FontSize").constData()));
    // Any nonzero number counts as true, so both 1 and the -1 that RestoreDefaults writes for bold
    // are accepted.
    f.Bold = vb::CDbl(required(rs, col("FontBold").constData())) != 0;
    f.Italic = vb::CDbl(required(rs, col("FontItalic").constData())) != 0;
    f.Underline = vb::CDbl(required(rs, col("FontUnderline").constData())) != 0;
    f.Strikethrough = vb::CDbl(required(rs, col("FontStrikethrough").constData())) != 0;
    // The weight has no column of its own. It is derived from the bold flag so that the two agree.
    f.Weight = f.Bold ? 700 : 400;
    return f;
}

// For columns where Null is a legitimate "not set", so it does not end the load.
QString textOrEmpty(jet::Recordset& rs, const char* name)
{
    const QVariant v = rs.field(QString::fromLatin1(name));
    return v.isNull() ? QString() : v.toString();
}

} // namespace

void CPageSetup::setPaperWidth(double mm) { paperWidth_ = vb::CInt(mm); }
void CPageSetup::setPaperHeight(double mm) { paperHeight_ = vb::CInt(mm); }
void CPageSetup::setSpecificWidth(double mm) { specificWidth_ = vb::CInt(mm); }
void CPageSetup::setSpecificHeight(double mm) { specificHeight_ = vb::CInt(mm); }

bool CPageSetup::GetSetupByType()
{
    // Conversion and database errors derived from std::exception end up in the one handler below.
    // The members are assigned directly, so a caller must not use the object after false.
    try {
        jet::RecordsetPtr rs = mdlDAO::OpenRecordset(
            QStringLiteral("SELECT * FROM [qp_va_PageSetup] WHERE [cType]=") + mdlDAO::QuoteSql(SetupName));
        if (rs->eof())
            return false;
        jet::Recordset& r = *rs;
        mainTitleFont_ = readFont(r, QStringLiteral("MainTitle"));
        auxiTitleFont_ = readFont(r, QStringLiteral("AuxiTitle"));
        textFont_ = readFont(r, QStringLiteral("Text"));
        MainTitleFontColor = number(r, "MainTitleFontColor");
        AuxiTitleFontColor = number(r, "AuxiTitleFontColor");
        TextFontColor = number(r, "TextFontColor");

        IsAutoShrinkTextFont = number(r, "IsAutoShrinkTextFont");
        IsUseSpecialFormat = number(r, "byUseSpecialFormat");
        IsPrintTable = number(r, "byPrintTableLine");
        PrinterOffsetLeft = static_cast<float>(vb::CDbl(required(r, "iPrinterOffsetLeft")));
        PrinterOffsetTop = static_cast<float>(vb::CDbl(required(r, "iPrinterOffsetTop")));
        DeviceName = textOrEmpty(r, "sDeviceName");
        SpecialFormat = textOrEmpty(r, "sSpecialFormat");
        PaperSize = number(r, "PaperSize");
        PaperOrientation = number(r, "PaperOrientation");
        PaperOriginalWidth = number(r, "PaperOriginalWidth");
        PaperOriginalHeight = number(r, "PaperOriginalHeight");
        // Read without required, because a Null here means that no source was chosen.
        PaperSource = StoredPaperSource(r.field(QStringLiteral("Spare1")));
        // The paper size has to be set before the branch below, which may copy it.
        setPaperWidth(vb::CDbl(required(r, "PaperWidth")));
        setPaperHeight(vb::CDbl(required(r, "PaperHeight")));

        IsUsePaperAvailableArea = number(r, "IsUsePaperAvailableArea");
        // With the flag at 1 the form is the whole paper and the Specific columns are not read, so
        // they may be Null or hold another size. A restored book row stores a SpecificHeight of
        // 100 but loads as 296, its paper height.
        if (IsUsePaperAvailableArea == 1) {
            specificWidth_ = paperWidth_;
            specificHeight_ = paperHeight_;
        } else {
            setSpecificWidth(vb::CDbl(required(r, "SpecificWidth")));
            setSpecificHeight(vb::CDbl(required(r, "SpecificHeight")));
        }

        TextRowAmount = number(r, "TextRowAmount");
        UpMargin = number(r, "UpMargin");
        DownMargin = number(r, "DownMargin");
        LeftMargin = number(r, "LeftMargin");
        RightMargin = number(r, "RightMargin");
        IsAutoArrange = number(r, "IsAutoArrange");
        IsCutoutLine = number(r, "IsCutoutLine");
        IsColorPrinter = number(r, "byColorPrinter");
        IsAccountPrintTotalPage = number(r, "IsPrintTotalPageNumber");
        const QVariant spare5 = r.field(QStringLiteral("Spare5"));
        // Null, "0" and text that does not start with a number give 0; any other number, such as
        // "1", gives 1.
        IsUseOldVoucherStyle = (spare5.isNull() || vb::Val(spare5) == 0) ? 0 : 1;

        TableLineWidth = number(r, "TableLineWidth");
        // Rows older than the width columns hold Null there and read as their kind's defaults.
        const auto& defaults = isBookType(SetupName) ? kBookWidths : kVoucherWidths;
        // Same order as kWidthNames, since the loop pairs them by index.
        float* widths[] = {&AbstractWidth, &SumWidth, &AmountWidth, &SubjectCodeWidth,
                           &SubjectNameWidth, &SettlementModeWidth, &ChequeNumberWidth};
        for (int i = 0; i < 7; ++i) {
            // Each column is judged separately, so a row with some widths filled in keeps those
            // and takes defaults for the rest.
            const QVariant v = r.field(QString::fromLatin1(kWidthNames[i]));
            *widths[i] = static_cast<float>(v.isNull() ? defaults[i] : vb::CDbl(v));
        }
        return true;
    } catch (const std::exception&) {
        return false; // the callers tell the user that the setup could not be read
    }
}

// Null, blank text and "0", also with spaces around it, come out as an empty string. Other text is
// returned trimmed.
QString CPageSetup::StoredPaperSource(const QVariant& spare1)
{
    const QString text = spare1.isNull() ? QString() : spare1.toString().trimmed();
    return text == QStringLiteral("0") ? QString() : text;
}

// The inverse of StoredPaperSource: empty is written as "0", which reads back as empty.
QString CPageSetup::PaperSourceToStore(const QString& source) { return source.isEmpty() ? QStringLiteral("0") : source; }

// Touches no database, so it also works when the type has no row. Members not set here keep the
// initial values of the class.
CPageSetup CPageSetup::Defaults(const QString& setupType)
{
    const bool book = isBookType(setupType);
    CPageSetup ps;
    ps.SetupName = setupType;
    // The main title is bold for vouchers and plain for books. The last value is the weight and
    // has to agree with the bold flag, 700 or 400, as readFont derives it.
    ps.mainTitleFont_ = {QStringLiteral("宋体"), 16, !book, false, false, false, 134, book ? 400 : 700};
    ps.auxiTitleFont_ = {QStringLiteral("宋体"), 12};
    ps.textFont_ = {QStringLiteral("宋体"), book ? 9.0 : 10.0};
    ps.IsAutoShrinkTextFont = 1;
    ps.PaperSize = 9;
    ps.PaperOrientation = 1;
    ps.PaperOriginalWidth = 11904;
    ps.PaperOriginalHeight = 16832;
    // The sizes go straight into the private members because they are whole millimetres already
    // and need no rounding.
    ps.paperWidth_ = 209;
    ps.paperHeight_ = 296;
    ps.IsUsePaperAvailableArea = book ? 1 : 0;
    ps.specificWidth_ = 209;
    ps.specificHeight_ = book ? 296 : 100; // the whole printable area for the books
    ps.UpMargin = ps.DownMargin = ps.LeftMargin = ps.RightMargin = 10;
    ps.TextRowAmount = book ? 30 : 5;
    ps.TextRowHeight = 10;
    ps.TableLineWidth = 1;
    const auto& widths = book ? kBookWidths : kVoucherWidths;
    // Must follow the order of the width tables.
    float* targets[] = {&ps.AbstractWidth, &ps.SumWidth, &ps.AmountWidth, &ps.SubjectCodeWidth,
                        &ps.SubjectNameWidth, &ps.SettlementModeWidth, &ps.ChequeNumberWidth};
    for (int i = 0; i < 7; ++i)
        *targets[i] = static_cast<float>(widths[i]);
    return ps;
}

namespace {

// StoredDigest and SaveSetup both fingerprint this query. The digests are comparable because the
// text is the same.
QString storedSetupSql(const QString& setupType)
{
    return QStringLiteral("SELECT * FROM [qp_va_PageSetup] WHERE [cType]=") + mdlDAO::QuoteSql(setupType);
}

} // namespace

QByteArray CPageSetup::StoredDigest(const QString& setupType) { return loadedrecord::Fingerprint(storedSetupSql(setupType)); }

// The assignments are joined into the SQL as they are, so each must already be a complete, quoted
// "[column]=literal", and there must be at least one.
QString CPageSetup::SaveSetup(const QString& setupType, const QStringList& assignments, QByteArray& loaded)
{
    const QString rowSql = storedSetupSql(setupType);
    // The new digest waits here until the transaction has ended. The write may be retried, and
    // each attempt has to compare the row with the digest from the window's load, not with one
    // taken by an attempt that was undone.
    QByteArray written;
    const QString refusal = mdlDAO::runCheckedWrite(
        [&] { return loadedrecord::Unchanged(rowSql, loaded) ? QString() : loadedrecord::kChangedRecordMessage; },
        [&] {
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qp_va_PageSetup] SET ") + assignments.join(u',') +
                               QStringLiteral(" WHERE [cType]=") + mdlDAO::QuoteSql(setupType));
            // Taken inside the transaction, so it describes the row as this write left it and not
            // a later change by someone else.
            written = loadedrecord::Fingerprint(rowSql);
        });
    // After a refusal `loaded` stays as it was, so repeating the save is refused again until the
    // window reloads.
    if (refusal.isEmpty())
        loaded = written;
    return refusal;
}

void CPageSetup::EnsureRow(const QString& setupType)
{
    // The body can run more than once, so it changes nothing but the database.
    mdlDAO::runRetryingTransaction([&] {
        if (!mdlDAO::RecordExists(QStringLiteral("qp_va_PageSetup"), QStringLiteral("[cType]=") + mdlDAO::QuoteSql(setupType))) {
            // The row has to exist before RestoreDefaults, which is an UPDATE and would match
            // nothing. Inserted with its key alone, it gets its values from that call within the
            // same transaction.
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [qp_va_PageSetup] ([cType]) VALUES (%1)").arg(mdlDAO::QuoteSql(setupType)));
            RestoreDefaults(setupType);
        }
        return true;
    });
}

bool CPageSetup::RestoreDefaults(const QString& setupType)
{
    const bool book = isBookType(setupType);
    const auto& widths = book ? kBookWidths : kVoucherWidths;
    // Builds the seven assignments of one font and ends with a comma, so another group must
    // follow. Both %1 and its repeats are replaced by the first arg call.
    auto font = [](const QString& prefix, int size, bool bold) {
        return QStringLiteral("[%1FontName]='宋体', [%1FontSize]=%2, [%1FontBold]=%3, [%1FontItalic]=0, "
                              "[%1FontUnderline]=0, [%1FontStrikethrough]=0, [%1FontColor]=0, ")
            .arg(prefix)
            .arg(size)
            .arg(bold ? -1 : 0);
    };
    QString set = font(QStringLiteral("MainTitle"), 16, !book) + font(QStringLiteral("AuxiTitle"), 12, false) +
                  font(QStringLiteral("Text"), book ? 9 : 10, false);
    // SpecificHeight is 100 for both kinds. For books IsUsePaperAvailableArea is 1, which makes
    // the load ignore it, so the result still matches Defaults.
    set += QStringLiteral("[IsAutoShrinkTextFont]=1, [sDeviceName]='', [PaperSize]=9, [PaperOrientation]=1, "
                          "[PaperOriginalWidth]=11904, [PaperOriginalHeight]=16832, [PaperWidth]=209, "
                          "[PaperHeight]=296, [IsUsePaperAvailableArea]=%1, [SpecificWidth]=209, [SpecificHeight]=100, "
                          "[UpMargin]=10, [DownMargin]=10, [LeftMargin]=10, [RightMargin]=10, "
                          "[TextRowAmount]=%2, [TextRowHeight]=10, [IsCutoutLine]=0, [IsAutoArrange]=0, "
                          "[IsUseEmptyRowFill]=0, [IsPrintTotalPageNumber]=0, [byColorPrinter]=0, "
                          "[TableLineWidth]=1, [byPrintTableLine]=0, [iPrinterOffsetLeft]=0, [iPrinterOffsetTop]=0, "
                          "[Spare1]='0', [Spare2]='0', [Spare3]='0', [Spare4]='0', [Spare5]='0'")
               .arg(book ? 1 : 0)
               .arg(book ? 30 : 5);
    // A voucher row keeps whatever special-format flag it holds.
    if (book)
        set += QStringLiteral(", [byUseSpecialFormat]=0");
    // Each width brings its own leading comma, because the text so far ends without one.
    for (int i = 0; i < 7; ++i)
        set += QStringLiteral(", [%1]=%2").arg(QString::fromLatin1(kWidthNames[i])).arg(widths[i]);
    // The number of changed rows gives the result: none means that the type has no row.
    return mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qp_va_PageSetup] SET ") + set +
                              QStringLiteral(" WHERE [cType]=") + mdlDAO::QuoteSql(setupType)) > 0;
}
