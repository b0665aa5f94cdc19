// Shared globals, boxes, rights test, operation log and the book's decimals.
#include "core/mdlGlobal.h"

#include "platform/app/App.h"
#include "platform/app/Application.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/error/NumberedError.h"
#include "platform/jet/Jet.h"
#include "platform/vb/vb.h"
#include "core/mdlDAO.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QUrl>
#include <QWidget>
#include <new>

namespace mdlGlobal {

// Holds the values shared by the whole run and the services the windows call on them: error
// reporting, rights, the operation log, number formats and lookups in the open book. An exception
// of whatever kind is first turned into a RuntimeError by DescribeError; the Show functions then
// log it and choose between the refusal box, a plain warning and the numbered error box. The
// rights test and the log identify the operator by the login globals, so those must be set before
// either is used. The format functions depend on the decimals that LoadDecimalDigits puts in the
// globals. Apart from IsBookUser, which opens a book by its path, the database functions work on
// the open book through mdlDAO.
QString gstrUserName;
QString gstrUserPID;
bool gblnIsAdmin = false;
QString gstrAcctBookPath;
// This and the price default of 2 equal the fallbacks in LoadDecimalDigits for a book without a
// settings row; a change to one pair belongs in the other too.
int gintQtyDigits = 4;
int gintPriceDigits = 2;
QString gstrNextYearDate;
bool gblnOpenVoucher = false;
bool gblnVoucherDirty = false;
QString gstrPickCaller;
QString gstrPickClass;
QString gstrPickResult;
bool gblnPayDeptPaging = false;
int gintCostMethodDefault = 0;
int gintJxcQtyDigits = 0;
int gintJxcPriceDigits = 0;
QString gstrFindField;
QString gstrFindValue;
QString gstrJxcAcctCode;
QString gstrJxcReportKind;

namespace {

const QString kAppTitle = QStringLiteral("Corvane财务软件");
constexpr int kInternalError = 51;
const QString kInternalErrorText = QStringLiteral("内部错误");
const QString kSource = QStringLiteral("Corvane");
constexpr int kOutOfMemory = 7;
// Tested before the insert: at 5001 rows the oldest goes first (5000 left) and the new row brings
// the table back to 5001.
constexpr int kLogRowLimit = 5001;

// Runs one step of a helper whose failure does not matter to its caller (the operation log, the font
// fix, closing): the error goes to the log and the helper goes on.
template <typename Step>
void ignoringErrors(const char* where, Step&& step)
{
    // Catches everything, not only std::exception, because callers such as the destructor in
    // IsBookUser must not let an exception out. The step may stop halfway; what it had done by
    // then stays done.
    try {
        step();
    } catch (...) {
        errors::logDropped(where);
    }
}

// Builds the number pattern from the current globals at each call, so newly loaded decimals count
// at once. "SL" with 4 digits gives "0.0000", "DJ" with 2 gives "0.00", and 0 digits gives "0"
// without a point. The empty result for another kind is what FormatQtyPrice takes as "leave the
// value alone".
QString qtyPricePattern(const QString& kind)
{
    int digits;
    if (kind == QLatin1String("SL"))
        digits = gintQtyDigits;
    else if (kind == QLatin1String("DJ"))
        digits = gintPriceDigits;
    else
        return {};
    return digits > 0 ? QStringLiteral("0.") + QString(digits, QLatin1Char('0')) : QStringLiteral("0");
}

} // namespace

// Rethrows the pointer to get at the exception behind it. A null pointer falls through both
// handlers to the last return and gives number 0 with empty texts.
RuntimeError DescribeError(std::exception_ptr error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // Caught by reference, so the exception keeps its real type and the overload's
        // dynamic_cast tests can still tell a NumberedError or a Refusal from a plain
        // std::exception.
        return DescribeError(e);
    } catch (...) {
        return {kInternalError, kInternalErrorText, kSource, QStringLiteral("(unknown exception)")};
    }
    return {};
}

RuntimeError DescribeError(const std::exception& error)
{
    if (const auto* numbered = dynamic_cast<const errors::NumberedError*>(&error)) {
        // An empty description would leave the user a box with a bare number, so the general text
        // stands in; number, source and detail stay the exception's own.
        const QString description = numbered->description().isEmpty() ? kInternalErrorText : numbered->description();
        // The last value keeps the fact that this was a Refusal once the exception object is gone;
        // ShowError, which sees only the RuntimeError, chooses its box by it.
        return {numbered->number(), description, numbered->source(), numbered->detail(), dynamic_cast<const Refusal*>(&error) != nullptr};
    }
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return {kOutOfMemory, QStringLiteral("内存不足"), kSource, {}};
    // The text of a library, in its own words: for the log, not for a bookkeeper.
    return {kInternalError, kInternalErrorText, kSource, QString::fromUtf8(error.what())};
}

void LogError(const RuntimeError& error)
{
    // The description is filled in last, so a percent sign with a digit inside an engine's message
    // is not taken for another place to fill.
    QString text = QStringLiteral("%1 %2: %3").arg(error.source).arg(error.number).arg(error.description);
    if (!error.detail.isEmpty())
        text += u'\n' + error.detail;
    errors::log(text);
}

namespace {
// Hands the error back after logging it, so that both ReportError overloads can describe, log and
// return in one expression.
RuntimeError logged(RuntimeError error)
{
    LogError(error);
    return error;
}
} // namespace

RuntimeError ReportError(std::exception_ptr error) { return logged(DescribeError(error)); }

RuntimeError ReportError(const std::exception& error) { return logged(DescribeError(error)); }

void ShowMsgBox(const QString& prompt, int style, const QString& title)
{
    dialogs::MsgBox(prompt, style, title);
}

namespace {
// The operator's giving up on the waiting window and a broken connection to the server are told in
// the program's own sentences, which say what became of the work: beside a number they read as a
// fault of the program.
bool toldInTheProgramsWords(int number)
{
    return number == mdlDAO::kTurnGivenUpError || number == mdlDAO::kConnectionLostError || number == kServerUnreachableError;
}
} // namespace

// Only the text is built here, without logging. For the numbers told in the program's words the
// description stands alone; any other error gets its number on the first line and its description
// on the second.
QString ErrorBoxText(const RuntimeError& error, bool detail)
{
    QString text = toldInTheProgramsWords(error.number)
                       ? error.description
                       : QStringLiteral("错误代码: ") + QString::number(error.number) + QStringLiteral("\r\n")
                             + QStringLiteral("错误描述: ") + error.description;
    if (detail)
        text += QStringLiteral("\r\n");
    return text;
}

namespace {
void showErrorBox(const RuntimeError& error, bool detail)
{
    // Logged before the box opens, so the record exists however long the box stays up. The log
    // also gets source and detail, which the box leaves out.
    LogError(error);
    // Giving up the wait is the operator's own choice, not a fault: it is told with the warning's icon.
    const auto icon = error.number == mdlDAO::kTurnGivenUpError ? dialogs::vbExclamation : dialogs::vbCritical;
    dialogs::MsgBox(ErrorBoxText(error, detail), icon, kAppTitle);
}
} // namespace

void ShowError(const RuntimeError& error)
{
    // Decided by the flag before any number is looked at, so a refusal never shows its number,
    // whatever that number is.
    if (error.refusal) {
        LogError(error);
        ShowRefusal(error.description);
        return;
    }
    showErrorBox(error, false);
}

void ShowRefusal(const QString& message) { dialogs::MsgBox(message, dialogs::vbExclamation, QStringLiteral("提示")); }

// Only the two server failures are handled here. The rest goes to ShowError, which sorts out
// refusals and does its own logging, so each error is logged once.
void ShowSaveError(const RuntimeError& error)
{
    // the engine's text of a broken connection already says what became of the work
    if (error.number != kServerUnreachableError && error.number != mdlDAO::kConnectionLostError) {
        ShowError(error);
        return;
    }
    LogError(error);
    // Only an unreachable server gets the added sentence that the changes were not saved. After a
    // broken connection that may not be true, and the engine's own text already tells the outcome.
    const QString text = error.description + (error.number == kServerUnreachableError ? kSaveNotReachedText : QString());
    dialogs::MsgBox(text, dialogs::vbExclamation, kAppTitle);
}

void ShowSaveError() { ShowSaveError(DescribeError(std::current_exception())); }

namespace {
// An exception that no window caught ends in the application's dispatch; from there it reaches the
// user through the same error box as every other error. Set when the core is loaded, so the program
// and every test built on the core report alike.
const bool dispatchReportsThroughTheErrorBox =
    (app::setErrorReporter([](std::exception_ptr error) { ShowError(DescribeError(error)); }), true);
} // namespace
// Outside a catch block current_exception is null, and the box would show number 0 with no
// description. The same holds for ShowSaveError and ShowErrorDetail without an argument.
void ShowError() { ShowError(DescribeError(std::current_exception())); }
void ShowError(const std::exception& error) { ShowError(DescribeError(error)); }
void ShowErrorDetail() { showErrorBox(DescribeError(std::current_exception()), true); }
void ShowErrorDetail(const std::exception& error) { showErrorBox(DescribeError(error), true); }

bool HasRight(const QString& column)
{
    // A column name cannot be passed as a quoted value, so it is checked against the fixed set
    // before it goes into the statement. "x7", "X7" and "x36" pass; "x07" and "x37" raise. The
    // pattern is static and so is compiled only once.
    static const QRegularExpression rightColumn(QStringLiteral("^x([0-9]|[12][0-9]|3[0-6])$"),
                                                QRegularExpression::CaseInsensitiveOption);
    if (!rightColumn.match(column).hasMatch())
        throw vb::VbError(vb::kInvalidArgument);
    const QString sql = QStringLiteral("SELECT [%1] FROM [xyyhglk] WHERE [UserName] = %2 AND [UserPID] = %3;")
                            .arg(column, mdlDAO::QuoteSql(gstrUserName), mdlDAO::QuoteSql(gstrUserPID));
    // Asked of the book at every call and not cached, so a changed right counts from the next test
    // on; a caller that tests many rights runs one query for each.
    auto rs = mdlDAO::OpenRecordset(sql, jet::dbOpenSnapshot);
    const bool granted = vb::CBool(rs->field(0));
    rs->close();
    return granted;
}

// Count, trim and insert are separate steps, each with its own error guard, so a failure to count
// or trim does not keep the new line from being tried.
void WriteLog(const QString& action)
{
    // The log is bounded without reading it: count, then drop the oldest row (lowest rowid).
    int rows = -1;
    ignoringErrors("WriteLog", [&] {
        rows = vb::CLng(mdlDAO::GetScalar(QStringLiteral("SELECT COUNT(*) FROM [SOperationLog]")));
    });
    if (rows >= kLogRowLimit) {
        ignoringErrors("WriteLog", [] {
            mdlDAO::ExecuteSql(QStringLiteral(
                "DELETE FROM [SOperationLog] WHERE rowid = (SELECT MIN(rowid) FROM [SOperationLog])"));
        });
    }
    ignoringErrors("WriteLog", [&] {
        // Read once for both columns, so date and time belong to the same moment even when the
        // line is written around midnight.
        const QDateTime now = app::now();
        // All four values go in through one arg call, which does not search the inserted texts
        // again: an action text containing "%3" is stored as written.
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [SOperationLog] ([FUser],[FAction],[FDate],[FTime]) "
                                          "VALUES (%1,%2,%3,%4)")
                               .arg(mdlDAO::QuoteSql(gstrUserName), mdlDAO::QuoteSql(action),
                                    now.date().toString(QStringLiteral("#yyyy-MM-dd#")),
                                    now.time().toString(QStringLiteral("#HH:mm:ss#"))));
    });
}

int LoadDecimalDigits()
{
    try {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT slxsws,djxsws FROM qpls;"), jet::dbOpenSnapshot);
        // Both values are read into locals and reach the globals only after the last step that can
        // fail. An error therefore leaves the old pair whole, never a new quantity beside an old
        // price setting.
        int qty = 4;
        int price = 2;
        if (!rs->eof()) {
            qty = vb::CInt(rs->field(0));
            price = vb::CInt(rs->field(1));
        }
        rs->close();
        gintQtyDigits = qty;
        gintPriceDigits = price;
        return 0;
    } catch (...) {
        // Only the number is returned; nothing is logged or shown, so that is left to the caller.
        return DescribeError(std::current_exception()).number;
    }
}

QString FormatQtyPrice(const QString& value, const QString& kind)
{
    const QString pattern = qtyPricePattern(kind);
    if (pattern.isEmpty())
        return value;
    return vb::Format(QVariant(value), pattern);
}

QString FormatQtyPriceSql(const QString& field, const QString& kind)
{
    // The field text goes in as it stands, so the caller brackets a name that needs it. With "SL"
    // at 4 digits, [a] becomes Format([a],'0.0000').
    return QStringLiteral("Format(") + field + QStringLiteral(",'") + qtyPricePattern(kind) + QStringLiteral("')");
}

QString GetPeriodText(int kind)
{
    // Used when the settings table has no row: kind 1 then gives "000000" and kind 2 "0000年00月". A
    // stored month is not padded, so these zeros do not show the width of a real period.
    QString year = QStringLiteral("0000");
    QString month = QStringLiteral("00");
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [IJ],[UE] FROM [qpls];"), jet::dbOpenSnapshot);
    if (!rs->eof()) {
        year = vb::CStr(rs->field(0));
        month = vb::CStr(rs->field(1));
    }
    rs->close();
    switch (kind) {
    case 1:
        return year + month;
    case 2:
        return year + QStringLiteral("年") + month + QStringLiteral("月");
    default:
        return {};
    }
}

bool IsDecemberPeriod()
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT ue FROM qpls;"), jet::dbOpenSnapshot);
    const bool december = vb::CInt(rs->field(0)) == 12;
    rs->close();
    return december;
}

int GetTradeID()
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT TradeID FROM qpls;"), jet::dbOpenSnapshot);
    const int tradeId = rs->eof() ? -1 : vb::CInt(rs->field(0));
    rs->close();
    return tradeId;
}

bool IsBookUser(const QString& bookPath, const QString& userName, const QString& userPID)
{
    const jet::DatabasePtr db = mdlDAO::OpenDatabase(bookPath);
    // Closes the database on every way out, also when the query raises. It is declared before the
    // recordset, so the recordset variable is destroyed first and the database closed after it.
    // The close is guarded because an exception leaving a destructor would end the program.
    struct Closer {
        const jet::DatabasePtr& db;
        ~Closer() { ignoringErrors("IsBookUser", [this] { mdlDAO::CloseDatabase(db); }); }
    } closer{db};
    auto rs = db->openRecordset(QStringLiteral("SELECT [UserName] FROM [xyyhglk] WHERE [UserName]=%1 AND [UserPID]=%2;")
                                    .arg(mdlDAO::QuoteSql(userName), mdlDAO::QuoteSql(userPID)),
                                jet::dbOpenSnapshot);
    const bool found = rs->recordCount() > 0;
    rs->close();
    return found;
}

namespace {

// Walks the payroll items of GZFld Order that the report ticks; onlyNumeric keeps the "数值" items.
template <typename Term>
QString payrollList(const QString& reportName, bool onlyNumeric, Term term)
{
    auto fields = mdlDAO::OpenRecordset(QStringLiteral("SELECT [FieldName] FROM [GZFld Order]"), jet::dbOpenSnapshot);
    auto report = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT * FROM [GZOut Report] WHERE [ReportName]=") + mdlDAO::QuoteSql(reportName),
        jet::dbOpenSnapshot);
    QString list;
    for (; !fields->eof(); fields->moveNext()) {
        const QString fieldName = vb::CStr(vb::Nz(fields->field(0)));
        // Tested on the full name, before the cut below removes the ending it looks for.
        if (onlyNumeric && vb::Right(fieldName, 2) != QStringLiteral("数值"))
            continue;
        // The item is the part before the first blank: "A 数值" gives "A", and a name without a
        // blank is used whole.
        const int blank = fieldName.indexOf(QLatin1Char(' '));
        const QString item = blank >= 0 ? fieldName.left(blank) : fieldName;
        const QVariant ticked = report->field(item);
        // A Null tick counts as not ticked; it is tested first so that CBool is not given a Null.
        if (!ticked.isNull() && vb::CBool(ticked))
            list += term(item, list.isEmpty());
    }
    fields->close();
    report->close();
    return list;
}

} // namespace

// For table T with items A and B ticked the result is [T].[A],[T].[B], ready to stand between
// SELECT and FROM.
QString GetPayrollFieldList(const QString& reportName, const QString& tableName)
{
    return payrollList(reportName, false, [&](const QString& item, bool first) {
        return (first ? QString() : QStringLiteral(",")) + mdlDAO::QuoteIdentifier(tableName) + QStringLiteral(".")
               + mdlDAO::QuoteIdentifier(item);
    });
}

QString GetPayrollSumList(const QString& reportName, const QString& tableName)
{
    return payrollList(reportName, true, [&](const QString& item, bool first) {
        const QString quotedItem = mdlDAO::QuoteIdentifier(item);
        // Each amount is rounded to two decimals before it is summed, so the total agrees with the
        // rounded figures: 1.004 and 1.004 add up as 1.00 + 1.00 = 2.00, where rounding the plain
        // sum would give 2.01. Format returns text, which Val and CCur turn back into an amount.
        return (first ? QString() : QStringLiteral(",")) + QStringLiteral("SUM(CCur(Val(Format(")
               + mdlDAO::QuoteIdentifier(tableName) + QStringLiteral(".") + quotedItem
               + QStringLiteral(",'##0.00')))) AS ") + quotedItem;
    });
}

void FixSystemFonts(QWidget* form)
{
    if (!form)
        return;
    // Finds children at every depth but not the form itself, whose own font stays as it is.
    const auto controls = form->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        ignoringErrors("FixSystemFonts", [control] {
            QFont font = control->font();
            // Leaves only the lambda, so the loop goes on with the next control.
            if (font.family() != QLatin1String("System"))
                return;
            font.setBold(false);
            font.setPointSize(12);
            control->setFont(font);
        });
    }
}

QWidget* FindWindowByTitle(const QString& titlePrefix)
{
    // Qt lists hidden top-level windows too, so the window returned need not be visible.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        const QString title = window->windowTitle();
        // The comparison is case-sensitive, and a title shorter than the prefix cannot match. An
        // empty prefix matches the first window that has a title.
        if (!title.isEmpty() && title.left(titlePrefix.size()) == titlePrefix)
            return window;
    }
    return nullptr;
}

void FocusAndSelectAll(QWidget* control)
{
    if (!control)
        return;
    ignoringErrors("FocusAndSelectAll", [control] {
        control->setFocus();
        // The selection is made with key events because a plain QWidget has no call for it. Home
        // puts the cursor at the start and End with Shift extends the selection from there, so the
        // order matters. sendEvent delivers at once and does not take ownership, which is why the
        // events can live on the stack.
        QKeyEvent homePress(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
        QKeyEvent homeRelease(QEvent::KeyRelease, Qt::Key_Home, Qt::NoModifier);
        QKeyEvent endPress(QEvent::KeyPress, Qt::Key_End, Qt::ShiftModifier);
        QKeyEvent endRelease(QEvent::KeyRelease, Qt::Key_End, Qt::ShiftModifier);
        QApplication::sendEvent(control, &homePress);
        QApplication::sendEvent(control, &homeRelease);
        QApplication::sendEvent(control, &endPress);
        QApplication::sendEvent(control, &endRelease);
    });
}

int OpenHelp()
{
    try {
        const QString path = app::appPath(QStringLiteral("manual.chm"));
        if (!QFile::exists(path))
            return 0;
        // 1 means that the desktop took the request, not that the manual is already on screen. A
        // missing file, a refused request and an exception all give 0.
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path)) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

} // namespace mdlGlobal
