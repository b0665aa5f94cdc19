// The operation-log viewer: the listing as the grid shows it, the filter by user and dates, and the
// log lines written by the program's own WriteLog read back through the viewer.
#include "support/UserTestFixture.h"

#include "platform/app/App.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "core/FormRegistry.h"
#include "shell/SYS_Log.h"
#include "shell/SYS_Log_Filter.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>

using namespace usertest;
using ui::FlexGrid;

namespace {

// Checks the operation-log viewer against lines written by the program's own WriteLog, with the
// clock and the operator's name set by hand through globals. A test fills the log first and then
// constructs a SYS_Log, whose grid is read back as text with no further call. The filter dialog is
// answered by a handler that has to be registered before Filtrate opens it. Expected rows follow
// from the sample log, so a change to one of its lines shifts the counts and lists in several
// tests.
const QStringList kHeaders{QStringLiteral("操作员"), QStringLiteral("操作内容"), QStringLiteral("操作日期"),
                           QStringLiteral("操作时间")};
const QString kObrien = QStringLiteral("O'Brien");

QStringList gridRow(const FlexGrid& grid, int row)
{
    QStringList texts;
    for (int col = 0; col < grid.Cols(); ++col)
        texts << grid.TextMatrix(row, col);
    return texts;
}

// Starts below the fixed rows, so the header text stays out of the list. A grid holding nothing
// but its header gives an empty list, which the case with reversed dates relies on.
QStringList actions(const FlexGrid& grid)
{
    QStringList texts;
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
        texts << grid.TextMatrix(row, 1);
    return texts;
}

class LogViewer : public UserFixture {
protected:
    // A line written the way the program writes it, by that operator at that moment.
    static void logAt(const QString& user, const QString& action, const QDateTime& when)
    {
        // Clock and user name are global and keep these values after the call, so whoever logs
        // several lines has to put them back afterwards.
        app::setFixedNow(when);
        mdlGlobal::gstrUserName = user;
        mdlGlobal::WriteLog(action);
    }

    static QDateTime at(int month, int day, int hour, int minute, int second = 0)
    {
        // The year is fixed to a leap year, since the sample log has a line on 29 February.
        return {QDate(2024, month, day), QTime(hour, minute, second)};
    }

    // Lines of several users over the turn of February, written out of their order of time.
    void writeSampleLog()
    {
        // The name has to exist as a user, not just in the log, because filter() looks it up in
        // the dialog's user box.
        addUser(kObrien, QStringLiteral("PID-OB"), false);
        // This 10:00 line is written before the 9:05 line of the same day, so neither the order of
        // writing nor a comparison as text, where "10:00" sorts before "9:05", gives the expected
        // order.
        logAt(QStringLiteral("张三"), QStringLiteral("凭证审核，成功"), at(3, 5, 10, 0));
        logAt(kAdmin, QStringLiteral("打开账套，开始"), at(3, 1, 8, 0));
        logAt(kAdmin, QStringLiteral("打开账套，成功"), at(3, 1, 8, 0, 5));
        logAt(kObrien, QStringLiteral("用户授权，开始"), at(3, 3, 14, 0));
        logAt(QStringLiteral("张三"), QStringLiteral("凭证审核，开始"), at(3, 5, 9, 5));
        logAt(kAdmin, QStringLiteral("关闭账套，结束"), at(2, 29, 17, 0));
        logAt(QStringLiteral("张三"), QStringLiteral("结账"), at(3, 6, 10, 0));
        // Inserted by hand because logAt passes an action text every time; leaving [FAction] out
        // of the column list makes it Null.
        mdlDAO::ExecuteSql(QStringLiteral(
            "INSERT INTO [SOperationLog] ([FUser],[FDate],[FTime]) VALUES ('张三', #2024-03-07#, #11:00:00#)"));
        // Sets "today" to 5 March: the dialog's default dates are taken from this, and the lines
        // of 6 and 7 March lie after it.
        app::setFixedNow(at(3, 5, 10, 0));
        mdlGlobal::gstrUserName = kAdmin;
    }

    // "过滤" with the dialog answered: the user (empty for the first entry) and the two dates, then "确定".
    void filter(SYS_Log& window, const QString& user, const QDate& from, const QDate& to)
    {
        // The handler runs inside window.Filtrate() below, so capturing the parameters by
        // reference is enough.
        env.dialogs().expectModal(QStringLiteral("^SYS_Log_Filter$"), [&](QDialog& form) {
            auto& dialog = static_cast<SYS_Log_Filter&>(form);
            const int index = user.isEmpty() ? 0 : dialog.UserBox()->findText(user);
            // findText gives -1 for a name not in the box. An ASSERT would not compile here, as
            // the handler returns a value.
            EXPECT_GE(index, 0) << user.toStdString();
            dialog.UserBox()->setCurrentIndex(index);
            dialog.FromBox()->setDate(from);
            dialog.ToBox()->setDate(to);
            dialog.Confirm();
            return dialog.result();
        });
        window.Filtrate();
    }
};

} // namespace

TEST_F(LogViewer, AnEmptyLogShowsTheFourHeadersAndNoRowsWithTheFilterDisabled)
{
    // The smart pointer owns the window; the pointer cast from it is valid only while form lives.
    const auto form = FormRegistry::Create(QStringLiteral("SYS_Log"));
    auto* window = qobject_cast<SYS_Log*>(form.get());
    ASSERT_NE(window, nullptr) << "the main window opens the viewer by its name";
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Corvane财务软件 - 操作日志"));

    const FlexGrid& grid = *window->Grid();
    // The single row is the fixed header row.
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 0);
    EXPECT_EQ(gridRow(grid, 0), kHeaders);
    EXPECT_FALSE(window->FiltrateButton()->isEnabled());
    EXPECT_TRUE(window->ExitButton()->isEnabled());
    // Each width is converted to pixels before adding, so the rounding of each column is part of
    // the sum compared with the inner width.
    int total = 0;
    for (int col = 0; col < 4; ++col)
        total += ui::twipsToPixels(grid.ColWidth(col));
    EXPECT_EQ(total, grid.width() - 2 * grid.frameWidth()) << "no horizontal scroll bar over an empty list";
}

TEST_F(LogViewer, ListsEveryLineOldestFirstWithDatesAndTimesAsTheUserReadsThem)
{
    writeSampleLog();
    SYS_Log window;
    const FlexGrid& grid = *window.Grid();

    // Seven lines from logAt, one inserted by SQL, and the header row.
    ASSERT_EQ(grid.Rows(), 9);
    EXPECT_EQ(gridRow(grid, 0), kHeaders);
    // Written sixth but the oldest, so it stands first. Month, day and hour carry no leading zero,
    // minutes and seconds do: 2024-3-1 and 8:00:05 in row 3.
    EXPECT_EQ(gridRow(grid, 1), (QStringList{kAdmin, QStringLiteral("关闭账套，结束"), QStringLiteral("2024-2-29"),
                                             QStringLiteral("17:00:00")}));
    EXPECT_EQ(gridRow(grid, 3), (QStringList{kAdmin, QStringLiteral("打开账套，成功"), QStringLiteral("2024-3-1"),
                                             QStringLiteral("8:00:05")}));
    EXPECT_EQ(gridRow(grid, 8), (QStringList{QStringLiteral("张三"), QString(), QStringLiteral("2024-3-7"),
                                             QStringLiteral("11:00:00")}))
        << "a Null shows as an empty cell";
    EXPECT_EQ(actions(grid), (QStringList{QStringLiteral("关闭账套，结束"), QStringLiteral("打开账套，开始"),
                                          QStringLiteral("打开账套，成功"), QStringLiteral("用户授权，开始"),
                                          QStringLiteral("凭证审核，开始"), QStringLiteral("凭证审核，成功"),
                                          QStringLiteral("结账"), QString()}))
        << "9:05 comes before 10:00 of the same day";
    EXPECT_TRUE(window.FiltrateButton()->isEnabled());

    // Every text whole, the time included, and the columns filling the view without a horizontal bar.
    const QFontMetrics metrics(grid.font());
    int total = 0;
    for (int col = 0; col < 4; ++col) {
        SCOPED_TRACE(col);
        const int pixels = ui::twipsToPixels(grid.ColWidth(col));
        // Starts at row 0 so that the headers have to fit as well; the comparison is strict,
        // leaving at least one pixel beside the widest text.
        for (int row = 0; row < grid.Rows(); ++row)
            EXPECT_GT(pixels, metrics.horizontalAdvance(grid.TextMatrix(row, col))) << row;
        total += pixels;
        EXPECT_EQ(grid.FixedAlignment(col), FlexGrid::flexAlignCenterCenter);
        // User and action, columns 0 and 1, stand left; date and time, columns 2 and 3, stand
        // right.
        EXPECT_EQ(grid.ColAlignment(col), col < 2 ? FlexGrid::flexAlignLeftCenter : FlexGrid::flexAlignRightCenter);
    }
    EXPECT_EQ(total, grid.width() - 2 * grid.frameWidth());
    EXPECT_EQ(grid.RowHeight(0), 500);
    EXPECT_EQ(grid.FocusRect(), FlexGrid::flexFocusHeavy);
    EXPECT_EQ(grid.font().family(), QStringLiteral("宋体"));
    EXPECT_DOUBLE_EQ(grid.font().pointSizeF(), 11.25);
    EXPECT_FALSE(grid.font().bold());
}

TEST_F(LogViewer, FilterListsTheUsersLinesBetweenTheDatesBothDaysIncluded)
{
    writeSampleLog();
    struct Case {
        const char* name;
        QString user;
        QDate from;
        QDate to;
        QStringList expected;
    };
    // With all users from 1 to 5 March, the lines of 29 February, 6 and 7 March drop out and five
    // remain. Equal dates still give both lines of that day, and reversed dates give none rather
    // than being swapped.
    const QList<Case> cases{
        {"all users", {}, QDate(2024, 3, 1), QDate(2024, 3, 5),
         {QStringLiteral("打开账套，开始"), QStringLiteral("打开账套，成功"), QStringLiteral("用户授权，开始"),
          QStringLiteral("凭证审核，开始"), QStringLiteral("凭证审核，成功")}},
        {"one day", {}, QDate(2024, 3, 5), QDate(2024, 3, 5),
         {QStringLiteral("凭证审核，开始"), QStringLiteral("凭证审核，成功")}},
        {"one user", QStringLiteral("张三"), QDate(2024, 3, 1), QDate(2024, 3, 6),
         {QStringLiteral("凭证审核，开始"), QStringLiteral("凭证审核，成功"), QStringLiteral("结账")}},
        {"leap day", kAdmin, QDate(2024, 2, 29), QDate(2024, 2, 29), {QStringLiteral("关闭账套，结束")}},
        {"name with a quote", kObrien, QDate(2024, 3, 1), QDate(2024, 3, 31), {QStringLiteral("用户授权，开始")}},
        {"first date after the second", {}, QDate(2024, 3, 5), QDate(2024, 3, 1), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so no filter starts from the result of the one before.
        SYS_Log window;
        filter(window, c.user, c.from, c.to);
        EXPECT_EQ(actions(*window.Grid()), c.expected);
        EXPECT_EQ(gridRow(*window.Grid(), 0), kHeaders);
        EXPECT_TRUE(window.FiltrateButton()->isEnabled()) << "the button stays enabled after any filter";
        if (!c.user.isEmpty()) {
            for (int row = 1; row < window.Grid()->Rows(); ++row)
                EXPECT_EQ(window.Grid()->TextMatrix(row, 0), c.user);
        }
    }
}

TEST_F(LogViewer, TheFilterHandsBackTheQueryWithTheNameAsALiteral)
{
    writeSampleLog();
    SYS_Log window;
    filter(window, kObrien, QDate(2024, 3, 1), QDate(2024, 3, 31));
    // The quote in the name is doubled, O''Brien, since a single one would end the SQL literal
    // after the O. The whole text is compared, so even a change of spacing or letter case in the
    // query fails here.
    EXPECT_EQ(window.FilterTag(),
              QStringLiteral("SELECT [FUser] AS [操作员], [FAction] AS [操作内容], [FDate] AS [操作日期], "
                             "[FTime] AS [操作时间] FROM [SOperationLog] WHERE ([FUser] = 'O''Brien') AND "
                             "([Fdate] BETWEEN #2024-03-01# AND #2024-03-31#) ORDER BY [FDate], [FTime];"));
}

TEST_F(LogViewer, TheFilterOffersAllUsersFirstThenTheUsersAndTheMonthSoFar)
{
    writeSampleLog();
    SYS_Log window;
    // Built directly and never shown, so the defaults can be read without a handler for a modal
    // dialog.
    SYS_Log_Filter dialog(&window);
    QStringList entries;
    for (int i = 0; i < dialog.UserBox()->count(); ++i)
        entries << dialog.UserBox()->itemText(i);
    EXPECT_EQ(entries, (QStringList{QStringLiteral("(所有用户)"), kAdmin, QStringLiteral("张三"), kObrien}));
    EXPECT_EQ(dialog.UserBox()->currentIndex(), 0);
    // From the first of the month to the day of the fixed clock, 5 March.
    EXPECT_EQ(dialog.FromBox()->date(), QDate(2024, 3, 1));
    EXPECT_EQ(dialog.ToBox()->date(), QDate(2024, 3, 5));
}

TEST_F(LogViewer, CancellingOrClosingTheFilterLeavesTheGridAsItWas)
{
    writeSampleLog();
    SYS_Log window;
    // Narrows the grid to the four lines of one user first; a reload after cancelling would show
    // all eight and be noticed.
    filter(window, QStringLiteral("张三"), QDate(2024, 3, 1), QDate(2024, 3, 31));
    const QStringList before = actions(*window.Grid());
    ASSERT_EQ(before.size(), 4);

    env.dialogs().expectModal(QStringLiteral("^SYS_Log_Filter$"), [](QDialog& form) {
        auto& dialog = static_cast<SYS_Log_Filter&>(form);
        // A changed date must have no effect once the dialog is cancelled.
        dialog.FromBox()->setDate(QDate(2024, 2, 1));
        dialog.Cancel();
        return dialog.result();
    });
    window.Filtrate();
    EXPECT_EQ(window.FilterTag(), SYS_Log::kTagCancel);
    EXPECT_EQ(actions(*window.Grid()), before);

    env.dialogs().expectModal(QStringLiteral("^SYS_Log_Filter$"), [](QDialog& form) {
        form.reject(); // the window's close box
        return form.result();
    });
    window.Filtrate();
    // Closing leaves an empty tag while Cancel leaves kTagCancel; neither may be run as a query.
    EXPECT_EQ(window.FilterTag(), QString());
    EXPECT_EQ(actions(*window.Grid()), before);
}

TEST_F(LogViewer, ABookWithoutTheLogShowsTheErrorAndOffersNoFilter)
{
    // The table has to go and the box has to be expected before the window is constructed, because
    // the constructor already reads the log.
    mdlDAO::DropTable(QStringLiteral("SOperationLog"));
    env.dialogs().expectMsgBox(QStringLiteral("^错误代码: 3078\r\n错误描述: "), dialogs::vbOK);
    SYS_Log window;
    EXPECT_FALSE(window.FiltrateButton()->isEnabled());
}

