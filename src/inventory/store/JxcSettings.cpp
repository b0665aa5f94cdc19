#include "inventory/store/JxcSettings.h"

#include "core/basFile.h"
#include "core/BookClosedForCopy.h"
#include "core/CheckedWrite.h"
#include "core/LoadedRecord.h"
#include "core/Transaction.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "core/mdlDAO.h"
#include "inventory/store/JxcSql.h"
#include "ledger/store/VoucherWordEditor.h"
#include "platform/vb/vb.h"

#include <QRegularExpression>
#include <algorithm>


namespace JxcSettings {

namespace {

const QString kWordRowType = QStringLiteral("进销存凭证字");
const QString kTooLarge = QStringLiteral("税率不能大于或等于1000%");
const QString kBadFormat = QStringLiteral("您输入的格式有错误,请重新输入!");

QString flag(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }
int number(const jet::RecordsetPtr& rs, const QString& field) { return int(vb::Val(rs->field(field))); }

} // namespace

void CodeStructure::setLevels(int count)
{
    levels = std::clamp(count, 1, kMaxLevels);
    for (int i = 1; i < kMaxLevels; ++i)
        lengths[i] = i < levels ? 2 : 0;
}

int CodeStructure::total() const
{
    int sum = 0;
    for (int i = 0; i < levels; ++i)
        sum += lengths[i];
    return sum;
}

std::array<int, kMaxLevels> CodeStructure::cumulative() const
{
    std::array<int, kMaxLevels> out{};
    int sum = 0;
    for (int i = 0; i < kMaxLevels; ++i) {
        if (i < levels)
            sum += lengths[i];
        out[i] = sum;
    }
    return out;
}

QString CodeStructure::bmbm() const
{
    QString out;
    for (int i = 0; i < levels; ++i)
        if (i == 0 || lengths[i] != 0)
            out += QString::number(lengths[i]);
    return out;
}

QString CodeStructure::dashed() const
{
    QStringList parts;
    for (int i = 0; i < levels; ++i)
        parts << QString::number(lengths[i]);
    return parts.join(QLatin1Char('-'));
}

QString RateCheck::number() const { return text.endsWith(QLatin1Char('%')) ? text.chopped(1) : text; }

RateCheck NormalizeTaxRate(const QString& typed)
{
    const QString t = vb::Trim(typed);
    if (t.isEmpty())
        return {{}, QStringLiteral("请您输入税率!")};
    // The box takes digits, one "." and one "%"; a pasted text is held to the same.
    static const QRegularExpression allowed(QStringLiteral("^[0-9]*\\.?[0-9]*%?$"));
    const int percent = t.indexOf(QLatin1Char('%'));
    if (percent < 0) {
        if (!allowed.match(t).hasMatch())
            return {{}, kBadFormat};
        const double value = vb::Val(t);
        if (value >= 1000)
            return {{}, kTooLarge};
        return {vb::Format(value, QStringLiteral("###0.00000")).chopped(1) + QLatin1Char('%'), {}};
    }
    if (percent == 0 || percent != t.size() - 1 || !allowed.match(t).hasMatch())
        return {{}, kBadFormat};
    const QString part = t.left(percent);
    const double value = vb::Val(part);
    if (value >= 1000)
        return {{}, kTooLarge};
    const int dot = part.indexOf(QLatin1Char('.'));
    if (dot >= 0 && part.size() - dot - 1 > 4)
        return {part.left(dot + 5) + QLatin1Char('%'), {}};
    return {vb::Format(value, QStringLiteral("###0.0000")) + QLatin1Char('%'), {}};
}

QString DefaultRate(bool generalTaxpayer)
{
    return generalTaxpayer ? QStringLiteral("17.0000%") : QStringLiteral("13.0000%");
}

QStringList LedgerVoucherWords()
{
    QStringList words;
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT [lb] FROM [m4box] WHERE [pzlbsx]='记帐凭证' OR [pzlbsx]='转帐凭证'"));
    for (; !rs->eof(); rs->moveNext())
        words << vb::CStr(rs->field(QStringLiteral("lb")));
    return words;
}

void WriteVoucherWordRow(const QString& word)
{
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb] WHERE [djlx]=") + JxcSql::q(kWordRowType));
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [jxcgczb] ([djlx], [pzlx], [fsrq], [dh]) VALUES (%1, %2, "
                                      "'2003-4-18', 'kv')")
                           .arg(JxcSql::q(kWordRowType), JxcSql::q(word)));
}

QString WriteNewSettings(const Settings& s)
{
    const auto sums = s.code.cumulative();
    QStringList columns{QStringLiteral("[BMJS]"), QStringLiteral("[BMBM]")};
    QStringList values{JxcSql::q(QString::number(s.code.levels)), JxcSql::q(s.code.bmbm())};
    for (int i = 0; i < kMaxLevels; ++i) {
        columns << QStringLiteral("[BM%1]").arg(i + 1) << QStringLiteral("[BMCD%1]").arg(i + 1);
        values << JxcSql::q(QString::number(s.code.lengths[i])) << JxcSql::q(QString::number(sums[i]));
    }
    columns << QStringLiteral("[CHSLXSWS]") << QStringLiteral("[CHDJXSWS]") << QStringLiteral("[ZZSXSWS]")
            << QStringLiteral("[SFJHZW]") << QStringLiteral("[NSXZ]") << QStringLiteral("[SL]")
            << QStringLiteral("[BEGINYEAR]") << QStringLiteral("[BEGINUE]") << QStringLiteral("[Edition]")
            << QStringLiteral("[SFQYJXC]");
    values << JxcSql::q(QString::number(s.qtyDigits)) << JxcSql::q(QString::number(s.priceDigits))
           << JxcSql::q(QString::number(s.netPriceDigits)) << flag(s.joined) << flag(s.generalTaxpayer) << JxcSql::q(s.rate)
           << JxcSql::q(s.beginYear) << JxcSql::q(s.beginUe) << QString::number(s.simplified ? 1 : 0) << flag(false);
    // Two operators finishing the wizard at once would leave two settings rows: the second is told.
    return mdlDAO::runCheckedWrite(
        [&] {
            if (mdlDAO::RecordExists(QStringLiteral("jxcinitialize"), QStringLiteral("1=1")))
                return QStringLiteral("进销存已被其他用户初始化，请重新打开！");
            return VoucherWordEditor::GoneWordRefusal(s.joined ? s.voucherWord : QString());
        },
        [&] {
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [jxcinitialize] (%1) VALUES (%2)")
                                   .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
            WriteVoucherWordRow(s.joined ? s.voucherWord : QString());
        });
}

namespace {

// One column of the settings row as the window edits it, in the form the row stores it.
struct SettingsField {
    const char* column;
    QString (*stored)(const Settings&);
};

QString storedRate(const Settings& s) { return vb::CStr(vb::Val(s.rate)); }

// The rate is stored in its plain numeric form: 17.0000 becomes 17.
const SettingsField kEditedFields[] = {
    {"sfjhzw", [](const Settings& s) { return flag(s.joined); }},
    {"edition", [](const Settings& s) { return QString::number(s.simplified ? 1 : 0); }},
    {"nsxz", [](const Settings& s) { return flag(s.generalTaxpayer); }},
    {"sl", [](const Settings& s) { return JxcSql::q(storedRate(s)); }},
    {"chslxsws", [](const Settings& s) { return JxcSql::q(QString::number(s.qtyDigits)); }},
    {"chdjxsws", [](const Settings& s) { return JxcSql::q(QString::number(s.priceDigits)); }},
    {"zzsxsws", [](const Settings& s) { return JxcSql::q(QString::number(s.netPriceDigits)); }},
};

QString storedWord(const Settings& s) { return s.joined ? s.voucherWord : QString(); }

} // namespace

QString UpdateSettings(const Settings& loaded, const Settings& s)
{
    QStringList sets;
    for (const SettingsField& field : kEditedFields)
        if (const QString value = field.stored(s); value != field.stored(loaded))
            sets << QStringLiteral("[%1]=%2").arg(QString::fromLatin1(field.column), value);
    const bool wordChanged = storedWord(s) != storedWord(loaded);
    const auto refusal = [&] {
        const Settings stored = ReadSettings();
        for (const SettingsField& field : kEditedFields)
            if (field.stored(s) != field.stored(loaded) && field.stored(stored) != field.stored(loaded))
                return loadedrecord::kChangedRecordMessage;
        if (wordChanged && storedWord(stored) != storedWord(loaded))
            return loadedrecord::kChangedRecordMessage;
        if (wordChanged)
            if (const QString gone = VoucherWordEditor::GoneWordRefusal(storedWord(s)); !gone.isEmpty())
                return gone;
        const QString year = vb::Trim(vb::CStr(mdlDAO::GetScalar(QStringLiteral("SELECT [ij] FROM [qpls]"))));
        if (s.simplified != loaded.simplified && !SimplifiedFlowChangeable(year))
            return QStringLiteral("本年度已有单据，不能修改简化流程！");
        return QString();
    };
    return mdlDAO::runCheckedWrite(refusal, [&] {
        if (!sets.isEmpty())
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET ") + sets.join(QStringLiteral(", ")));
        if (wordChanged)
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [pzlx]=%1 WHERE [djlx]=%2")
                                   .arg(JxcSql::q(storedWord(s)), JxcSql::q(kWordRowType)));
    });
}

Settings ReadSettings()
{
    Settings s;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [jxcinitialize]"));
    if (rs->eof())
        return s;
    s.code.levels = std::clamp(number(rs, QStringLiteral("BMJS")), 1, kMaxLevels);
    for (int i = 0; i < kMaxLevels; ++i)
        s.code.lengths[i] = number(rs, QStringLiteral("BM%1").arg(i + 1));
    s.qtyDigits = number(rs, QStringLiteral("CHSLXSWS"));
    s.priceDigits = number(rs, QStringLiteral("CHDJXSWS"));
    s.netPriceDigits = number(rs, QStringLiteral("ZZSXSWS"));
    s.joined = vb::CBool(vb::Nz(rs->field(QStringLiteral("SFJHZW")), false));
    s.generalTaxpayer = vb::CBool(vb::Nz(rs->field(QStringLiteral("NSXZ")), false));
    s.rate = JxcSql::text(rs, QStringLiteral("SL"));
    s.simplified = number(rs, QStringLiteral("Edition")) == 1;
    s.beginYear = JxcSql::text(rs, QStringLiteral("BEGINYEAR"));
    s.beginUe = JxcSql::text(rs, QStringLiteral("BEGINUE"));
    rs->close();
    auto word = mdlDAO::OpenRecordset(QStringLiteral("SELECT [pzlx] FROM [jxcgczb] WHERE [djlx]=") + JxcSql::q(kWordRowType));
    if (!word->eof())
        s.voucherWord = JxcSql::text(word, QStringLiteral("pzlx"));
    return s;
}

bool SimplifiedFlowChangeable(const QString& periodYear)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [fsrq] FROM [jxcgczb] WHERE [djlx] IN "
                                                   "('J02','J03','J04','J05','J12','J13','J14','J15')"));
    for (; !rs->eof(); rs->moveNext()) {
        const auto date = vb::toDateTime(rs->field(QStringLiteral("fsrq")));
        if (date && QString::number(date->date().year()) == periodYear)
            return false;
    }
    return true;
}

} // namespace JxcSettings

namespace JxcSettings {

bool BackupBeforeStep(const QString& kind)
{
    const QString year = mdlGlobal::GetPeriodText(1).left(4);
    int result = 0;
    {
        BookClosedForCopy closed;
        result = basFile::BackupBook(mdlGlobal::gstrAcctBookPath, year, kind, 1);
    }
    return result == 0
           || dialogs::MsgBox(QStringLiteral("账套备份失败，是否继续启用进销存？"),
                              dialogs::vbQuestion | dialogs::vbYesNo | dialogs::vbDefaultButton2)
                  == dialogs::vbYes;
}

} // namespace JxcSettings
