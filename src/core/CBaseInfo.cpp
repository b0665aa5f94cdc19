// The settings row of the open book, read once per object.
#include "core/CBaseInfo.h"

#include "platform/jet/Jet.h"
#include "platform/vb/vb.h"
#include "core/mdlDAO.h"

namespace {

constexpr int kSubscriptOutOfRange = 9;

// Texts that must not be Null: assigning Null to a text raised 94 in the original.
QString requiredText(const jet::Recordset& rs, const QString& column) { return vb::CStr(rs.field(column)); }

// Nz replaces a Null before CStr sees it, so the column may be unset.
QString optionalText(const jet::Recordset& rs, const QString& column)
{
    return vb::CStr(vb::Nz(rs.field(column)));
}

// Turns a number counted from 1 into an array index: with a count of 12, month 12 gives 11, while
// 0 and 13 raise the error.
int checkedIndex(int value, int count)
{
    if (value < 1 || value > count)
        throw vb::VbError(kSubscriptOutOfRange);
    return value - 1;
}

} // namespace

// Loads the members that most of the other methods answer from. They are a snapshot: a later
// change to qpls shows in them only after another Init.
void CBaseInfo::Init()
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM qpls"), jet::dbOpenSnapshot);
    const jet::Recordset& row = *rs;
    acctBookName_ = requiredText(row, QStringLiteral("gc"));
    periodYearStart_ = vb::CInt(row.field(QStringLiteral("ztBeginYear")));
    periodMonthStart_ = vb::CInt(row.field(QStringLiteral("ztBeginMonth")));
    periodYear_ = vb::CInt(row.field(QStringLiteral("ij")));
    periodMonth_ = vb::CInt(row.field(QStringLiteral("ue")));
    periodDay_ = vb::CInt(row.field(QStringLiteral("ri")));
    acctLevels_ = vb::CInt(row.field(QStringLiteral("kmjs")));
    // Columns km1 to km6 and kmcd1 to kmcd6 land at indexes 0 to 5, the shift checkedIndex makes
    // when they are read.
    for (int level = 1; level <= 6; ++level) {
        levelLen_[level - 1] = vb::CInt(row.field(QStringLiteral("km%1").arg(level)));
        levelLenTotal_[level - 1] = vb::CInt(row.field(QStringLiteral("kmcd%1").arg(level)));
    }
    isAcctStarted_ = vb::CBool(row.field(QStringLiteral("sfqyzt")));
    for (int month = 1; month <= 12; ++month)
        monthClosed_[month - 1] = vb::CBool(row.field(QStringLiteral("sfjz%1").arg(month)));
    isYearEndPost_ = vb::CBool(row.field(QStringLiteral("sfncgz")));
    isCAStarted_ = vb::CBool(row.field(QStringLiteral("sfqywlgl")));
    stdMoneyCode_ = requiredText(row, QStringLiteral("bbdm"));
    stdMoneyName_ = requiredText(row, QStringLiteral("biming"));
    // These two may be Null in the row and then load as empty text.
    caBeginYear_ = optionalText(row, QStringLiteral("wlqyn"));
    caBeginMonth_ = optionalText(row, QStringLiteral("wlqyy"));
    exchangeRateDigit_ = vb::CInt(row.field(QStringLiteral("hlxsws")));
    financialController_ = requiredText(row, QStringLiteral("kjmonitor"));
    isModifyVoucherNumber_ = vb::CBool(row.field(QStringLiteral("modiidword")));
    rs->close();
}

// Writes only ue and has no WHERE, so it reaches every row of qpls; true means at least one row
// was updated. The loaded periodMonth_ keeps its old value until Init runs again.
bool CBaseInfo::UpdatePeriod(const QString& month)
{
    return mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET ue=") + mdlDAO::QuoteSql(month)) > 0;
}

bool CBaseInfo::IsReckoning(int month) const { return monthClosed_[checkedIndex(month, 12)]; }

// Reads the row afresh instead of using the loaded members. A book begun in 2023 month 4 gives 4
// while its current year is 2023 and 1 once the year is 2024.
int CBaseInfo::getPeriodMonthStart() const
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT ij, ue, ztBeginYear, ztBeginMonth FROM qpls"),
                                    jet::dbOpenSnapshot);
    const int year = vb::CInt(rs->field(QStringLiteral("ij")));
    const int startYear = vb::CInt(rs->field(QStringLiteral("ztBeginYear")));
    const int startMonth = vb::CInt(rs->field(QStringLiteral("ztBeginMonth")));
    rs->close();
    return startYear == year ? startMonth : 1;
}

int CBaseInfo::getAcctLevelLen(int level) const { return levelLen_[checkedIndex(level, 6)]; }

int CBaseInfo::getAcctLevelLenTotal(int level) const { return levelLenTotal_[checkedIndex(level, 6)]; }

// False when the table has no row, else the flag column, which honourStartPeriod can narrow by the
// loaded period. With a start of 2024 month 5, period 2024/3 gives false and 2024/5 keeps the
// flag; in a later year such as 2025/1 the flag alone decides. Init must have run before the
// period is honoured.
bool CBaseInfo::isModuleStarted(const QString& table, const QString& flagColumn, bool honourStartPeriod) const
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM ") + table, jet::dbOpenSnapshot);
    if (rs->eof())
        return false;
    bool started = vb::CBool(rs->field(flagColumn));
    // BeginYear and BeginUe are read only here, so a table asked without the period needs only its
    // flag column.
    if (started && honourStartPeriod) {
        const QVariant beginYear = rs->field(QStringLiteral("BeginYear"));
        const QVariant beginMonth = rs->field(QStringLiteral("BeginUe"));
        // A Null start month (or year) puts no restriction on the period.
        if (!beginYear.isNull() && !beginMonth.isNull() && periodYear_ == vb::CInt(beginYear)
            && periodMonth_ < vb::CInt(beginMonth))
            started = false;
    }
    rs->close();
    return started;
}

// Looks at the flag alone, so it can be true in a period before the module's start month, where
// IsFAStarted2 is false.
bool CBaseInfo::IsFAStarted() const
{
    return isModuleStarted(QStringLiteral("GdzcInitialize"), QStringLiteral("sfqygdzc"), false);
}

bool CBaseInfo::IsFAStarted2() const
{
    return isModuleStarted(QStringLiteral("GdzcInitialize"), QStringLiteral("sfqygdzc"), true);
}

// The presence of a row is the whole test: a row whose sfqyjxc is off still gives true here, but
// false in IsPSSSStarted2.
bool CBaseInfo::IsBUSIStarted() const
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM JxcInitialize"), jet::dbOpenSnapshot);
    const bool hasRow = !rs->eof();
    rs->close();
    return hasRow;
}

bool CBaseInfo::IsPSSSStarted2() const
{
    return isModuleStarted(QStringLiteral("JxcInitialize"), QStringLiteral("sfqyjxc"), true);
}

QString CBaseInfo::getPeriodText() const
{
    return QString::number(periodYear_) + QStringLiteral("年") + QString::number(periodMonth_) + QStringLiteral("月");
}

// Year 2024 and month 3 give 202403, so periods compare as numbers in date order.
long CBaseInfo::getPeriodNumeric() const { return static_cast<long>(periodYear_) * 100 + periodMonth_; }

// Counts months with the starting month included: from a start of 2023/11, 2024/2 gives 12 - 9 + 1
// = 4, and the start itself gives 1. A month before the start gives 0 or less.
int CBaseInfo::monthsSinceStart(int year, int month) const
{
    return (year - periodYearStart_) * 12 + (month - periodMonthStart_) + 1;
}

// The result is in months, not years.
int CBaseInfo::getAccountUsedYears() const { return monthsSinceStart(periodYear_, periodMonth_); }

// Takes the month from the caller but the year from the loaded period, so it cannot ask about
// another year.
int CBaseInfo::getAccountUsedYears2(int month) const { return monthsSinceStart(periodYear_, month); }

bool CBaseInfo::IsStartedPeriod() const
{
    return periodYear_ == periodYearStart_ && periodMonth_ == periodMonthStart_;
}
