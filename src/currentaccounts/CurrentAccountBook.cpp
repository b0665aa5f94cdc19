/*
 * Shared base of the current-account pages: it picks the accounts of a selection, reads their
 * names, opening figures and voucher lines, and turns finished pages into an export. A page reads
 * the settings, clamps the start date, selects accounts, then walks the selected months and reads
 * each month's lines. Amounts move between these steps as whole cents in text form, with empty
 * text kept apart from zero, and become yuan again when exported. Account keys are an account
 * code, or an account code, a dash and an item code; much of the filtering rests on that dash.
 */
#include "currentaccounts/CurrentAccountBook.h"

#include "ledger/ledgerpage/XAccount.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "ledger/store/mAccount.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"
#include "print/engine/CPageSetup.h"
#include "reports/engine/KvTempTable.h"
#include "core/PUB_Data_Export.h"
#include "vouchers/entry/ACCT_PubWindows.h"
#include "vouchers/store/VoucherTables.h"
#include "vouchers/store/VoucherMarks.h"

#include <QAction>
#include <QHash>
#include <QStyle>
#include <QToolBar>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace CurrentAccountBook {

namespace {

// Both ends count and the comparison is by text, not by number: "1122" lies between "112" and
// "113", but "1131" comes after "113". SelectAccounts adds a prefix test for that reason.
bool codeBetween(const QString& text, const QString& low, const QString& high)
{
    return text.compare(low, Qt::CaseInsensitive) >= 0 && text.compare(high, Qt::CaseInsensitive) <= 0;
}

bool startsWith(const QString& text, const QString& prefix) { return text.startsWith(prefix, Qt::CaseInsensitive); }

// Three cases: all items passes each key, no item passes keys without a dash, and a named category
// needs a dash, the same category and an item code in range. With codes C001 to C010, key
// "1122-C005" of that category passes and plain "1122" does not.
bool passesItemFilter(const Selection& s, const QString& key, const QString& category)
{
    if (s.Hsxm == kAllItems)
        return true;
    const int dash = key.indexOf(u'-');
    if (s.Hsxm == kNoItem)
        return dash < 0;
    return dash >= 0 && category.compare(s.Hsxm, Qt::CaseInsensitive) == 0
           && codeBetween(key.mid(dash + 1), s.StartHsxmCode, s.EndHsxmCode);
}

// The account keys that have lines in the table, all of them or those dated on or before the day.
QSet<QString> keysWithLines(const QString& table, const QDate& until)
{
    QString sql = QStringLiteral("SELECT DISTINCT Facctid1 FROM ") + table;
    // The engine keeps every date in its one ISO form, so the text order of fdate is its date order.
    if (until.isValid())
        sql += QStringLiteral(" WHERE fdate <= ") + mdlDAO::SqlLiteral(QDateTime(until, QTime(23, 59, 59)));
    // Keys are stored in upper case, so a lookup must use toUpper() as well or it misses keys that
    // differ in case.
    QSet<QString> out;
    auto rs = mdlDAO::OpenRecordset(sql);
    for (; !rs->eof(); rs->moveNext())
        out.insert(textOf(rs->field(0)).toUpper());
    return out;
}

} // namespace

QString sql(const QString& text) { return mdlDAO::QuoteSql(text); }
// Database nulls come back as empty text, so callers can test isEmpty() without a separate null
// check.
QString textOf(const QVariant& value) { return vb::Trim(vb::CStr(vb::Nz(value, QString()))); }
QString centsText(qint64 cents) { return QString::number(cents); }
// Empty text stays empty rather than turning into a zero, so a blank cell remains blank.
QString formatCents(const QString& text) { return text.isEmpty() ? QString() : vb::ValExact(text, 0).toText(); }
QDate parseLineDate(const QString& text) { return QDate::fromString(text, QStringLiteral("yyyy-M-d")); }

// The day is dropped: a line is identified by word, number, year, month and line. "2024-3-15"
// gives "2024" and "3"; text that is no date gives "0" for both.
basYsyf::LineKey lineKeyOf(const QString& word, const QString& number, const QString& dateText, const QString& line)
{
    const QDate date = parseLineDate(dateText);
    return {word, number, QString::number(date.year()), QString::number(date.month()), line};
}

// Month and day carry no leading zeros, as in 2024-3-5, the form parseLineDate reads back. An
// invalid date gives empty text.
QString lineDate(const QDate& date)
{
    return date.isValid() ? QStringLiteral("%1-%2-%3").arg(date.year(), 4, 10, QLatin1Char('0')).arg(date.month()).arg(date.day())
                          : QString();
}

QString shownDate(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

QString boxDateText(const QDate& date) { return date.toString(QStringLiteral("yyyy年MM月dd日")); }

// Reads the form boxDateText writes, with spaces allowed around the unit characters. No match, or
// an impossible day such as 2024年2月30日, gives an invalid date.
QDate dateOfBox(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("(\\d+)\\s*年\\s*(\\d+)\\s*月\\s*(\\d+)\\s*日"));
    const QRegularExpressionMatch m = pattern.match(text);
    return m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()) : QDate();
}

// An empty amount stays empty, while a stored zero becomes "0"; 1234.5 yuan becomes "123450".
QString voucherCents(const QVariant& value)
{
    return textOf(value).isEmpty() ? QString() : centsText(yuanToCents(value));
}

qint64 yuanToCents(const QVariant& value) { return vb::ValCents(value).cents(); }

// The text already holds cents, so nothing is scaled: "500" is 500 here but 50000 in yuanToCents.
qint64 centsOf(const QString& text) { return vb::ValExact(text, 0).units(); }

BookSettings ReadBookSettings()
{
    BookSettings out;
    auto info = Factory::NewBaseInfo();
    out.bookName = info->AcctBookName();
    out.periodYear = info->PeriodYear();
    out.periodMonth = info->PeriodMonth();
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT gc, wlqyn, wlqyy FROM qpls"));
    if (!rs->eof()) {
        out.companyName = textOf(rs->field(0));
        const int year = int(vb::Val(rs->field(1)));
        const int month = int(vb::Val(rs->field(2)));
        // A start of current-account management is taken over only with a positive year and a
        // month from 1 to 12; otherwise caStart keeps its default.
        if (year > 0 && month >= 1 && month <= 12)
            out.caStart = QDate(year, month, 1);
    }
    return out;
}

// Moves the start later, never earlier: with management starting 2024-03-01, a start of 2024-01-01
// becomes 2024-03-01. The end date is not touched, so the start can pass it, and SelectedMonths
// then returns nothing.
void ClampToManagementStart(Selection& selection, const QDate& caStart)
{
    if (caStart.isValid() && caStart >= selection.StartDate)
        selection.StartDate = caStart;
}

// Number of the table columns that hold the opening figures: a start in April reads period 3, one
// in January reads 13 instead of 0.
int OpeningPeriod(const Selection& selection)
{
    const int month = selection.StartDate.month();
    return month == 1 ? 13 : month - 1;
}

std::vector<Account> SelectAccounts(const Selection& s, bool datedPrefixOnly)
{
    const QString p = QString::number(OpeningPeriod(s));
    // Only accounts that no other account names as its parent are read, so a total is not taken
    // twice. The IS NOT NULL test matters: a single null in the list would make NOT IN reject
    // every row.
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT Facctid, kmbj, sjkm, wlqcs, [z%1], [Fdebit%1], [Fcredit%1] FROM qpyeyjlj WHERE wlsx = %2 "
                       "AND Facctid NOT IN (SELECT Sjkm FROM qpyeyjlj WHERE Sjkm IS NOT NULL AND Sjkm <> '') "
                       "ORDER BY Facctid")
            .arg(p, sql(s.YyyyLx)));
    // Lines of the current and the older voucher table both count, up to the end date.
    const QSet<QString> dated = keysWithLines(QStringLiteral("xpzk"), s.EndDate)
                                + keysWithLines(QStringLiteral("old_xpzk"), s.EndDate);
    QSet<QString> anyDate;
    if (datedPrefixOnly)
        anyDate = keysWithLines(QStringLiteral("xpzk"), {}) + keysWithLines(QStringLiteral("old_xpzk"), {});
    std::vector<Account> out;
    for (; !rs->eof(); rs->moveNext()) {
        Account a;
        a.key = textOf(rs->field(0));
        // The prefix test keeps the items and subaccounts of the last account. With an end of
        // "1122", key "1122-C005" sorts after the end and fails the range, but starts with it.
        const bool inRange = codeBetween(a.key, s.StartFacctid, s.EndFacctid);
        if (!inRange && !startsWith(a.key, s.EndFacctid))
            continue;
        const QString category = textOf(rs->field(1));
        if (!passesItemFilter(s, a.key, category))
            continue;
        a.wlqcs = textOf(rs->field(3));
        // With datedPrefixOnly, an account inside the range counts with lines of any date, and one
        // kept by its prefix alone needs a line up to the end date. Without it, each account needs
        // such a line.
        const bool withLines = datedPrefixOnly && inRange ? anyDate.contains(a.key.toUpper()) : dated.contains(a.key.toUpper());
        // An account without lines still appears when its wlqcs amount is not zero.
        if (!withLines && yuanToCents(a.wlqcs) == 0)
            continue;
        // "1122-C005" gives item code "C005", and the account code comes from the parent column. A
        // key without a dash is its own account code, and its category and item stay unset.
        const int dash = a.key.indexOf(u'-');
        if (dash >= 0) {
            a.category = category;
            a.itemCode = a.key.mid(dash + 1);
            a.accountCode = textOf(rs->field(2));
        } else {
            a.accountCode = a.key;
        }
        a.z = textOf(rs->field(4));
        a.debit = textOf(rs->field(5));
        a.credit = textOf(rs->field(6));
        out.push_back(a);
    }
    return out;
}

// Loads the whole chart once and climbs it in memory, which saves a query per level. An unknown
// key returns an empty result.
AccountName ReadAccountName(const QString& key)
{
    struct Row {
        QString kmname, parent, direction;
    };
    QHash<QString, Row> rows;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Facctid, kmname, sjkm, jd FROM qpyeyjlj"));
    for (; !rs->eof(); rs->moveNext())
        rows.insert(textOf(rs->field(0)).toUpper(), {textOf(rs->field(1)), textOf(rs->field(2)), textOf(rs->field(3))});
    AccountName out;
    auto it = rows.constFind(key.toUpper());
    if (it == rows.constEnd())
        return out;
    out.kmname = it->kmname;
    out.direction = it->direction;
    // An item's own name starts with its account's name, so the part up to the first dash is cut
    // and the climb puts it back: "应收账款-客户甲" becomes "客户甲", then "应收账款-客户甲" again. Without a dash,
    // indexOf gives -1 and mid(0) keeps the whole name.
    out.fullName = key.contains(u'-') ? it->kmname.mid(it->kmname.indexOf(u'-') + 1) : it->kmname;
    QSet<QString> seen{key.toUpper()};
    // A chart is a tree; the seen set only guards against a damaged one looping.
    for (QString parent = it->parent.toUpper(); !parent.isEmpty() && !seen.contains(parent);) {
        seen.insert(parent);
        const auto up = rows.constFind(parent);
        // A parent that is not in the chart ends the climb; the name built so far is returned.
        if (up == rows.constEnd())
            break;
        out.fullName = up->kmname + u'-' + out.fullName;
        parent = up->parent.toUpper();
    }
    return out;
}

// January is answered first, so the month handed to IsReckoning is at least 1. The book's first
// month has no earlier month to close and therefore counts as closed.
QString BroughtForwardSummary(const QDate& start)
{
    if (start.month() == 1)
        return QStringLiteral("承上年");
    auto info = Factory::NewBaseInfo();
    const bool bookStart = start.year() == info->PeriodYearStart() && start.month() == info->PeriodMonthStart();
    if (bookStart || info->IsReckoning(start.month() - 1))
        return QStringLiteral("承上月");
    return QStringLiteral("承上月(未结帐)");
}

// Reads one account's lines for one month, in voucher order. The item choice shapes the condition:
// the exact key for all items, the key as a prefix for no item, or the exact key plus category and
// code range.
std::vector<VoucherLine> MonthLines(const Selection& s, const QString& key, int year, int month, int periodYear)
{
    QString account;
    if (s.Hsxm == kAllItems)
        account = QStringLiteral("Facctid1 = ") + sql(key);
    else if (s.Hsxm == kNoItem)
        account = QStringLiteral("Facctid1 LIKE ") + sql(mdlDAO::EscapeLike(key) + u'*');
    else
        account = QStringLiteral("Facctid1 = %1 AND FclsName1 = %2 AND Fobjid1 >= %3 AND Fobjid1 <= %4")
                      .arg(sql(key), sql(s.Hsxm), sql(s.StartHsxmCode), sql(s.EndHsxmCode));
    // Lines of the book's current year are in one table, those of other years in the other, so a
    // range across New Year switches tables between months.
    const QString table = year == periodYear ? QStringLiteral("xpzk") : QStringLiteral("old_xpzk");
    // Val makes numbers sort by value, so voucher 2 comes before 10. A running balance depends on
    // this order.
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT fdate, fgroup, fnum, fexp, fdebit, fcredit, fcash FROM %1 WHERE Year(fdate) = %2 "
                       "AND Month(fdate) = %3 AND %4 ORDER BY %5, fgroup, Val(fnum), Val(fcash)")
            .arg(table, QString::number(year), QString::number(month), account,
                 VoucherTables::WordOrder(QStringLiteral("fgroup"))));
    std::vector<VoucherLine> out;
    for (; !rs->eof(); rs->moveNext()) {
        VoucherLine l;
        // A null or unreadable date ends as an invalid QDate, which lineDate shows as empty text.
        l.date = vb::toDateTime(rs->field(0)).value_or(QDateTime()).date();
        l.word = textOf(rs->field(1));
        l.number = textOf(rs->field(2));
        // Unlike the other texts, the summary is not trimmed, so its leading spaces survive.
        l.summary = vb::CStr(vb::Nz(rs->field(3), QString()));
        l.debit = voucherCents(rs->field(4));
        l.credit = voucherCents(rs->field(5));
        l.line = textOf(rs->field(6));
        out.push_back(l);
    }
    return out;
}

// Gives the first day of each month, both ends included: November 2023 to February 2024 gives four
// dates. Invalid dates or a start after the end give an empty list. Counting from day 1 keeps
// addMonths from shortening a day such as the 31st.
std::vector<QDate> SelectedMonths(const Selection& s)
{
    std::vector<QDate> out;
    if (!s.StartDate.isValid() || !s.EndDate.isValid())
        return out;
    const QDate last(s.EndDate.year(), s.EndDate.month(), 1);
    for (QDate m(s.StartDate.year(), s.StartDate.month(), 1); m <= last; m = m.addMonths(1))
        out.push_back(m);
    return out;
}

// The voucher is marked by month, word and number without a year, so only rows of the current year
// may pass. Text that is no date has year 0 and is turned away with the same message. Marking and
// the global flag come before the window opens.
bool ViewVoucherOfRow(const QString& dateText, const QString& word, const QString& number, int periodYear)
{
    const QDate date = QDate::fromString(dateText, QStringLiteral("yyyy-M-d"));
    if (date.year() != periodYear) {
        dialogs::MsgBox(QStringLiteral("当年账套不能查看往年的凭证！"), dialogs::vbExclamation);
        return false;
    }
    VoucherMarks::MarkVoucher(QStringLiteral("xpzk"), date.month(), word, number);
    mdlGlobal::gblnOpenVoucher = true;
    ACCT_Pub::OpenVoucherToView(word);
    return true;
}

// Shows the refusal itself, so a caller just stops on false.
bool MayChangeCurrentAccounts()
{
    if (mdlGlobal::HasRight(QStringLiteral("x35")))
        return true;
    dialogs::MsgBox(QStringLiteral("对不起，您没有使用往来【基础设置】的权限！"), dialogs::vbExclamation);
    return false;
}

std::vector<QAction*> AddToolButtons(QToolBar* bar, const std::vector<std::pair<QString, QString>>& buttons,
                                     const std::function<void(int)>& click)
{
    static const QHash<QString, QStyle::StandardPixmap> icons = {
        {QStringLiteral("关闭"), QStyle::SP_DialogCloseButton}, {QStringLiteral("退出"), QStyle::SP_DialogCloseButton},
        {QStringLiteral("打印"), QStyle::SP_FileIcon},           {QStringLiteral("设置"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("过滤"), QStyle::SP_FileDialogContentsView}, {QStringLiteral("凭证"), QStyle::SP_FileLinkIcon},
        {QStringLiteral("第一"), QStyle::SP_MediaSkipBackward},  {QStringLiteral("前一"), QStyle::SP_MediaSeekBackward},
        {QStringLiteral("后一"), QStyle::SP_MediaSeekForward},   {QStringLiteral("最后"), QStyle::SP_MediaSkipForward},
        {QStringLiteral("导出"), QStyle::SP_DialogSaveButton},   {QStringLiteral("保存"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("核销"), QStyle::SP_DialogApplyButton},  {QStringLiteral("查询"), QStyle::SP_FileDialogInfoView},
        {QStringLiteral("删除"), QStyle::SP_TrashIcon},          {QStringLiteral("刷新"), QStyle::SP_BrowserReload},
    };
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    std::vector<QAction*> out;
    for (int i = 0; i < int(buttons.size()); ++i) {
        const auto& [caption, tip] = buttons[size_t(i)];
        // A caption missing from the table still gets a button, with the plain file icon.
        QAction* action = bar->addAction(bar->style()->standardIcon(icons.value(caption, QStyle::SP_FileIcon)), caption);
        action->setToolTip(tip.isEmpty() ? caption : tip);
        // click and i are copied because both are gone when the button is pressed. Handlers
        // receive positions from 1, so the first button sends 1, while the returned list counts
        // from 0. With the bar as context, the connection ends with the bar.
        QObject::connect(action, &QAction::triggered, bar, [click, i] { click(i + 1); });
        out.push_back(action);
    }
    return out;
}

// The name is set before the load that depends on it. On failure the user has already been told,
// and the caller must handle the null result.
std::shared_ptr<CPageSetup> LoadPageSetup(const QString& printType)
{
    auto setup = std::make_shared<CPageSetup>();
    setup->SetupName = printType;
    if (setup->GetSetupByType())
        return setup;
    dialogs::MsgBox(QStringLiteral("打印设置读取失败！请与软件供应商联系..."), dialogs::vbExclamation,
                    QStringLiteral("Corvane财务软件"));
    return nullptr;
}

void ShowEmptyLinePage(XAccount& page, const WriteOffLine& line)
{
    page.setFacctid(line.Facctid);
    page.setKmName(line.KmName);
    // Row 0 is the heading, so two rows leave one data row, which is then blanked.
    page.setRows(2);
    for (int c = 0; c < page.Cols(); ++c)
        page.setTextArray(1, c, QString());
}

// Page column c goes with columnNames[c - 1], since column 0, the mark, is not exported; the
// account text takes its place as first field. Row 0 holds headings and is skipped. Amount cells
// go from cents to yuan, so "123450" is written as 1234.5 yuan, and other cells are copied as they
// are.
QString WritePageToKvTemp(const XAccount& page, const QStringList& columnNames, const std::vector<int>& amountColumns,
                          const QString& accountText)
{
    const auto isAmount = [&](int c) { return std::find(amountColumns.begin(), amountColumns.end(), c) != amountColumns.end(); };
    std::vector<reports::TempField> fields{{QStringLiteral("会计科目"), false, 255}};
    for (int c = 1; c <= columnNames.size(); ++c)
        fields.push_back({columnNames[c - 1], isAmount(c), 50});
    std::vector<QStringList> rows;
    for (int r = 1; r < page.Rows(); ++r) {
        QStringList values{accountText};
        for (int c = 1; c <= columnNames.size(); ++c) {
            const QString cell = page.TextArray(r, c);
            values << (isAmount(c) ? vb::Cents::fromCents(centsOf(cell)).toTextOrEmpty() : cell);
        }
        rows.push_back(values);
    }
    return reports::WriteKvTemp(fields, rows);
}

// The table is filled before the export window is shown, because the window works from the
// returned field list. The pointer is restored first, so that the user does not face a modal
// window under an hourglass.
void ExportPage(const XAccount& page, const QStringList& columnNames, const std::vector<int>& amountColumns,
                const QString& accountText, QWidget* owner)
{
    mAccount::ShowHourglass();
    PUB_Data_Export window(owner);
    window.mstrFieldList = WritePageToKvTemp(page, columnNames, amountColumns, accountText);
    window.mstrDeptName = QStringLiteral("明细帐");
    mAccount::RestoreMousePointer();
    dialogs::ShowModal(window);
}

} // namespace CurrentAccountBook
