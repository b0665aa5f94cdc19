// Shared globals and services: the error box, the rights test, the bounded operation log, the
// book's decimals and period texts, the payroll field lists and the form helpers.
#include "platform/jet/Jet.h"
#include "platform/vb/vb.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "support/BookFixture.h"
#include "support/CapturedLog.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <functional>

using namespace testsupport;
using namespace mdlGlobal;

namespace {

// The operator's name and id and the decimal digits are process-wide globals that tests change
// freely, so they are set again before each test. The log and rights tables are not part of the
// fixture's book; a test that needs them calls createLog() or createRights() first.
class MdlGlobalTest : public BookFixture {
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        gstrUserName = QStringLiteral("张三");
        gstrUserPID = QStringLiteral("PID01");
        gintQtyDigits = 4;
        gintPriceDigits = 2;
    }

    // The log keeps the day and the time of day in two separate columns, which is why the test of
    // a written row reads both.
    static void createLog()
    {
        CreateTable(QStringLiteral("SOperationLog"), {QStringLiteral("FUser TEXT(20)"), QStringLiteral("FAction TEXT(100)"),
                                                      QStringLiteral("FDate DATETIME"), QStringLiteral("FTime DATETIME")});
    }

    // The first row carries a text of its own, so that a test can see whether the oldest row is
    // the one that was dropped. It counts towards the total: fillLog(5001) adds it and then 5000
    // like rows, which is why the loop starts at 1.
    static void fillLog(int rows)
    {
        // One transaction around thousands of inserts spares a commit for each row.
        mdlDAO::BeginTrans();
        InsertRow(QStringLiteral("SOperationLog"), {{QStringLiteral("FUser"), QStringLiteral("旧")},
                                                    {QStringLiteral("FAction"), QStringLiteral("最早的一行")}});
        for (int i = 1; i < rows; ++i)
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO SOperationLog (FUser, FAction) VALUES ('旧', '旧行')"));
        mdlDAO::CommitTrans();
    }

    static int logRows() { return vb::CLng(mdlDAO::GetScalar(QStringLiteral("SELECT COUNT(*) FROM SOperationLog"))); }

    // Makes the rights columns x0 to x36, 37 in all, so x37 is the first name past the end.
    static void createRights()
    {
        QStringList columns{QStringLiteral("UserName TEXT(20)"), QStringLiteral("UserPID TEXT(20)")};
        for (int i = 0; i <= 36; ++i)
            columns << QStringLiteral("x%1 BIT").arg(i);
        CreateTable(QStringLiteral("xyyhglk"), columns);
    }
};

} // namespace

TEST_F(MdlGlobalTest, ErrorBoxShowsNumberAndDescriptionOfTheRaisedError)
{
    // The expected text is a pattern anchored at its start. It stops after the description label,
    // so the wording of the engine's message is left open here.
    env.dialogs().expectMsgBox(QStringLiteral("^错误代码: 3078\r\n错误描述: "), dialogs::vbOK);
    try {
        mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [没有这张表]"));
        ADD_FAILURE() << "no error raised";
    } catch (...) {
        // Takes no argument and works on the exception being handled, so it has to be called from
        // inside a catch block.
        ShowError();
    }
    ASSERT_EQ(env.dialogs().recorded().size(), 1);
    const auto& box = env.dialogs().recorded().front();
    EXPECT_EQ(box.title, QStringLiteral("Corvane财务软件"));
    EXPECT_EQ(box.icon, dialogs::vbCritical);
    // This box has no line break at its end; the one from ShowErrorDetail() does.
    EXPECT_FALSE(box.text.endsWith(QStringLiteral("\r\n")));
}

// Giving up the wait for another program's save is the operator's choice and gets the warning's icon;
// a lost connection is a fault and keeps the error's.
TEST_F(MdlGlobalTest, GivingUpTheWaitIsToldAsAWarningALostConnectionAsAFault)
{
    // Both cases raise the same sentence, so a different icon can come only from the error number.
    const struct {
        int number;
        int icon;
    } cases[] = {{mdlDAO::kTurnGivenUpError, dialogs::vbExclamation}, {mdlDAO::kConnectionLostError, dialogs::vbCritical}};
    for (const auto& c : cases) {
        // Anchored at both ends, so a box with an error number in front of the sentence would not
        // match.
        env.dialogs().expectMsgBox(QStringLiteral("^本次的修改没有保存。$"), dialogs::vbOK);
        try {
            throw jet::JetError(c.number, QStringLiteral("本次的修改没有保存。"));
        } catch (...) {
            ShowError();
        }
        ASSERT_FALSE(env.dialogs().recorded().empty());
        // The boxes are not cleared between the passes, so the last one belongs to this case.
        EXPECT_EQ(env.dialogs().recorded().back().icon, c.icon) << c.number;
    }
}

TEST(MdlGlobalErrors, NumberAndDescriptionOfEachKindOfError)
{
    // DescribeError() splits an exception into number and description, and ErrorBoxText() joins
    // them for display. Its second argument adds the closing line break of the detail box.
    const RuntimeError jetError = DescribeError(jet::JetError(3021, QStringLiteral("无当前记录。")));
    EXPECT_EQ(ErrorBoxText(jetError), QStringLiteral("错误代码: 3021\r\n错误描述: 无当前记录。"));
    EXPECT_EQ(ErrorBoxText(jetError, true), QStringLiteral("错误代码: 3021\r\n错误描述: 无当前记录。\r\n"));
    // The give-up of the waiting window and a lost connection are the program's own sentences.
    for (const int number : {mdlDAO::kTurnGivenUpError, mdlDAO::kConnectionLostError}) {
        const QString said = QStringLiteral("与数据库服务器的连接已断开，本次的修改没有保存。");
        EXPECT_EQ(ErrorBoxText(DescribeError(jet::JetError(number, said))), said) << number;
        EXPECT_EQ(ErrorBoxText(DescribeError(jet::JetError(number, said)), true), said + QStringLiteral("\r\n")) << number;
    }
    // A VbError keeps its own number, as a JetError does.
    EXPECT_EQ(DescribeError(vb::VbError(13, QStringLiteral("类型不匹配"))).number, 13);
    // A library's text is in its own words: the user is told only that something went wrong inside.
    const RuntimeError other = DescribeError(std::runtime_error("disk I/O error"));
    // Standard exceptions carry no number, so a general one stands for them. The text of what()
    // goes into detail and stays out of the description, which is what the box shows. Running out
    // of memory is told apart by a number of its own.
    EXPECT_EQ(other.number, 51);
    EXPECT_EQ(other.description, QStringLiteral("内部错误"));
    EXPECT_EQ(other.detail, QStringLiteral("disk I/O error"));
    EXPECT_EQ(DescribeError(std::bad_alloc()).number, 7);
    // An int is not derived from std::exception, so it has no text to read. It still gets the
    // general description and does not escape from DescribeError().
    EXPECT_EQ(DescribeError(std::make_exception_ptr(42)).description, QStringLiteral("内部错误"));
}

// The box shows the Chinese description; SQLite's own English text, the statement and a library's text
// reach only the log.
TEST_F(MdlGlobalTest, ErrorBoxKeepsEngineTextForTheLog)
{
    // One table provides two kinds of failure: the row 'a' makes a second 'a' a duplicate under
    // the unique index, and NOT NULL rejects the Null.
    CreateTable(QStringLiteral("t"), {QStringLiteral("k TEXT(10) NOT NULL")});
    mdlDAO::ExecuteSql(QStringLiteral("CREATE UNIQUE INDEX ix ON t (k)"));
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO t (k) VALUES ('a')"));
    struct Case {
        const char* what;
        std::function<void()> fail;
        QString box;      // the whole box text
        QStringList logged; // parts of the log that the box leaves out
    };
    // The engine's wording depends on whether the tests run against a server or a local file, so
    // the expected log parts are chosen with onServer(). The box text must be the same for both.
    const std::vector<Case> cases = {
        {"a duplicate key", [] { mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO t (k) VALUES ('a')")); },
         QStringLiteral("错误代码: 3022\r\n错误描述: 由于数据会在索引、主关键字或关系中生成重复的值，因此对表所请求的更改没有成功。"),
         {testsupport::onServer() ? QStringLiteral("duplicate key value violates unique constraint") : QStringLiteral("UNIQUE constraint failed"),
          QStringLiteral("语句：INSERT INTO t (k) VALUES ('a')")}},
        {"a Null in a required column", [] { mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO t (k) VALUES (Null)")); },
         QStringLiteral("错误代码: 3314\r\n错误描述: 字段不能包含 Null 值。"),
         {testsupport::onServer() ? QStringLiteral("violates not-null constraint") : QStringLiteral("NOT NULL constraint failed"),
          QStringLiteral("语句：INSERT INTO t (k) VALUES (Null)")}},
        {"a library's failure", [] { throw std::runtime_error("basic_string::_M_create"); },
         QStringLiteral("错误代码: 51\r\n错误描述: 内部错误"), {QStringLiteral("basic_string::_M_create")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the box of the previous case, so that the count of exactly one below refers to
        // this case.
        env.dialogs().clear();
        env.dialogs().expectMsgBox(QStringLiteral("^错误代码"), dialogs::vbOK);
        // Capturing begins before the failing call, so text logged when the error is raised is
        // caught as well as text logged when it is shown.
        CapturedLog log;
        try {
            c.fail();
            ADD_FAILURE() << "no error raised";
        } catch (...) {
            ShowError();
        }
        ASSERT_EQ(env.dialogs().recorded().size(), 1);
        // Compared in full, so any engine text that slipped into the box would fail here. The loop
        // below then checks that the same details did reach the log.
        EXPECT_EQ(env.dialogs().recorded().front().text, c.box);
        for (const QString& part : c.logged)
            EXPECT_TRUE(log.text().contains(part)) << log.text().toStdString();
    }
}

// A store's refusal is no fault: whether a window shows it or it reaches the shared error routine, it
// comes as the 提示 warning with the message as it stands. A save that cannot reach its server says
// so and that nothing was saved, without a number; any other failure of a save is a fault.
TEST_F(MdlGlobalTest, RefusalsAndAnUnreachableServerAreToldWithoutAnErrorCode)
{
    // The refusal carries a number, 1020, yet the expected text is this sentence alone: the number
    // must not appear in the box.
    const QString refused = QStringLiteral("记字第1号凭证第1行的币种已被其他用户删除，不能保存！");
    const QString unreachable = QStringLiteral("不能连接数据库服务器（账套“总公司”）。");
    const struct {
        const char* what;
        std::function<void()> fail;
        // Runs inside the catch block, so that the routines without an argument and
        // std::current_exception() can reach the error raised by fail. Keeping the two apart lets
        // the same error go through different routines.
        std::function<void()> show;
        QString text;
        QString title;
        int icon;
    } cases[] = {
        {"a refusal raised to the error routine", [&] { throw Refusal(1020, refused, QStringLiteral("VoucherTables")); }, [] { ShowError(); },
         refused, QStringLiteral("提示"), dialogs::vbExclamation},
        {"a refusal raised to the save's routine", [&] { throw Refusal(1020, refused, QStringLiteral("VoucherTables")); }, [] { ShowSaveError(); },
         refused, QStringLiteral("提示"), dialogs::vbExclamation},
        {"a refusal a store kept", [&] { throw Refusal(1020, refused, QStringLiteral("Kv_Jxc")); },
         [] { ShowSaveError(ReportError(std::current_exception())); }, refused, QStringLiteral("提示"), dialogs::vbExclamation},
        {"a save without its server", [&] { throw jet::JetError(kServerUnreachableError, unreachable); }, [] { ShowSaveError(); },
         unreachable + kSaveNotReachedText, QStringLiteral("Corvane财务软件"), dialogs::vbExclamation},
        {"another operation without its server", [&] { throw jet::JetError(kServerUnreachableError, unreachable); }, [] { ShowError(); },
         unreachable, QStringLiteral("Corvane财务软件"), dialogs::vbCritical},
        {"a save's fault", [] { throw jet::JetError(3021, QStringLiteral("无当前记录。")); }, [] { ShowSaveError(); },
         QStringLiteral("错误代码: 3021\r\n错误描述: 无当前记录。"), QStringLiteral("Corvane财务软件"), dialogs::vbCritical},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        env.dialogs().clear();
        // No box is announced beforehand; each is checked afterwards by text, title and icon.
        env.dialogs().allowUnexpected(true);
        try {
            c.fail();
        } catch (...) {
            c.show();
        }
        ASSERT_EQ(env.dialogs().recorded().size(), 1);
        const auto& box = env.dialogs().recorded().front();
        // The same unreachable server reads differently by routine. ShowSaveError() appends
        // kSaveNotReachedText and uses the warning icon, while ShowError() shows the bare message
        // with the error icon. For a refusal the two routines give the same box.
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.title, c.title);
        EXPECT_EQ(box.icon, c.icon);
    }
}

TEST_F(MdlGlobalTest, ErrorDetailBoxEndsWithALineBreak)
{
    // The pattern is tied to the end of the text, so the line break has to be the last thing in
    // the box.
    env.dialogs().expectMsgBox(QStringLiteral("类型不匹配\r\n$"), dialogs::vbOK);
    try {
        throw vb::VbError(13, QStringLiteral("类型不匹配"));
    } catch (...) {
        ShowErrorDetail();
    }
}

TEST_F(MdlGlobalTest, FullLogStaysAtItsBoundAndLosesItsOldestRow)
{
    createLog();
    // The log is at its bound before the write. One row is added and one removed, so the count
    // stays at 5001, and the missing first row shows that the oldest one made room.
    fillLog(5001);
    WriteLog(QStringLiteral("用户授权，开始"));
    EXPECT_EQ(logRows(), 5001);
    EXPECT_EQ(vb::CLng(mdlDAO::GetScalar(QStringLiteral("SELECT COUNT(*) FROM SOperationLog WHERE FAction='最早的一行'"))), 0);

    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM SOperationLog WHERE FAction='用户授权，开始'"));
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->field(QStringLiteral("FUser")).toString(), QStringLiteral("张三"));
    // One moment is spread over two fields. FDate must have a time of midnight, so that comparing
    // days works without cutting off a time; of FTime only the time of day is checked.
    const QDateTime date = vb::CDate(rs->field(QStringLiteral("FDate"))).toDateTime();
    const QDateTime time = vb::CDate(rs->field(QStringLiteral("FTime"))).toDateTime();
    EXPECT_EQ(date.date(), QDate(2024, 3, 5));
    EXPECT_EQ(date.time(), QTime(0, 0));
    EXPECT_EQ(time.time(), QTime(10, 0));
}

TEST_F(MdlGlobalTest, LogBelowItsBoundGrows)
{
    createLog();
    // One row short of the bound. The write brings the log to 5001 and removes nothing; trimming
    // sets in only with the next one.
    fillLog(5000);
    WriteLog(QStringLiteral("备份，开始"));
    EXPECT_EQ(logRows(), 5001);
    EXPECT_EQ(vb::CLng(mdlDAO::GetScalar(QStringLiteral("SELECT COUNT(*) FROM SOperationLog WHERE FAction='最早的一行'"))), 1);
}

TEST_F(MdlGlobalTest, LogWithoutTableOrBookDoesNothingAndShowsNothing)
{
    WriteLog(QStringLiteral("无日志表")); // the book has no SOperationLog
    // Takes away the session as well as the book, so the second call has no database at all to
    // write to. A log entry that cannot be written must not disturb the operation it records, so
    // neither call may throw or show a box.
    CloseBookAndSession();
    WriteLog(QStringLiteral("无账套"));
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());
}

TEST_F(MdlGlobalTest, RightsComeFromTheOperatorsOwnRowOnly)
{
    createRights();
    InsertRow(QStringLiteral("xyyhglk"), {{QStringLiteral("UserName"), QStringLiteral("张三")},
                                          {QStringLiteral("UserPID"), QStringLiteral("PID01")},
                                          {QStringLiteral("x0"), true},
                                          {QStringLiteral("x13"), false}});
    // A second operator of the same name but with another id, who does hold x13. If the query
    // matched by name alone, this row could lend its right to the operator of the first row, so
    // name and id both have to agree.
    InsertRow(QStringLiteral("xyyhglk"), {{QStringLiteral("UserName"), QStringLiteral("张三")},
                                          {QStringLiteral("UserPID"), QStringLiteral("OTHER")},
                                          {QStringLiteral("x13"), true}});
    gblnIsAdmin = true; // an administrator holds no right implicitly
    EXPECT_TRUE(HasRight(QStringLiteral("x0")));
    EXPECT_FALSE(HasRight(QStringLiteral("x13")));
    gblnIsAdmin = false;

    gstrUserName = QStringLiteral("李四");
    // An operator without a row gets error 3021 and not a plain "no", so a caller of HasRight()
    // has to be ready for an exception.
    try {
        HasRight(QStringLiteral("x0"));
        ADD_FAILURE() << "no row, no error";
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.number(), 3021);
    }
}

TEST_F(MdlGlobalTest, RightsTestAcceptsOnlyTheRightsColumns)
{
    createRights();
    // A column name cannot be passed as a quoted value, so it is checked before it enters the
    // statement. The four cases are the first number past x36, a real column that is not a right,
    // a text that would go on as SQL, and an empty name. Each is refused as an invalid argument.
    for (const char* column : {"x37", "UserName", "x1] FROM xyyhglk; --", ""}) {
        try {
            HasRight(QString::fromUtf8(column));
            ADD_FAILURE() << column;
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.number(), vb::kInvalidArgument);
        }
    }
}

TEST_F(MdlGlobalTest, OperatorNameEntersTheRightsQueryAsALiteral)
{
    createRights();
    InsertRow(QStringLiteral("xyyhglk"), {{QStringLiteral("UserName"), QStringLiteral("O'Neil")},
                                          {QStringLiteral("UserPID"), QStringLiteral("P'1")},
                                          {QStringLiteral("x5"), true}});
    // Both values hold an apostrophe that has to be doubled in the query. Left as it is, it would
    // end the literal early and the statement would fail instead of finding the row.
    gstrUserName = QStringLiteral("O'Neil");
    gstrUserPID = QStringLiteral("P'1");
    EXPECT_TRUE(HasRight(QStringLiteral("x5")));
}

TEST_F(MdlGlobalTest, BookWithoutSettingsRowGivesTheDefaults)
{
    // The settings row is made and then deleted, which leaves the table in place but empty. That
    // is not the same as a book without the table, where loading the decimals returns an error.
    CreateSettingsRow();
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM qpls"));
    // Set to a value that is neither default, so that the 4 and the 2 below must have been written
    // by the load.
    gintQtyDigits = 7;
    gintPriceDigits = 7;
    EXPECT_EQ(LoadDecimalDigits(), 0);
    EXPECT_EQ(gintQtyDigits, 4);
    EXPECT_EQ(gintPriceDigits, 2);
    // Without a row the period texts consist of zeros and the industry is -1, so callers get a
    // value in any case and no exception.
    EXPECT_EQ(GetPeriodText(1), QStringLiteral("000000"));
    EXPECT_EQ(GetPeriodText(2), QStringLiteral("0000年00月"));
    EXPECT_EQ(GetTradeID(), -1);
}

TEST_F(MdlGlobalTest, SettingsRowGivesDecimalsPeriodAndIndustry)
{
    // The period is not given here and comes from the fixture's own row, year 2005 and month 3.
    CreateSettingsRow({{QStringLiteral("slxsws"), 3}, {QStringLiteral("djxsws"), 5}, {QStringLiteral("TradeID"), 7}});
    EXPECT_EQ(LoadDecimalDigits(), 0);
    EXPECT_EQ(gintQtyDigits, 3);
    EXPECT_EQ(gintPriceDigits, 5);
    // The month is not padded: 2005 and 3 give "20053", one character shorter than the zeros
    // returned without a row. Code that cuts this text at fixed positions has to allow for that.
    EXPECT_EQ(GetPeriodText(1), QStringLiteral("20053"));
    EXPECT_EQ(GetPeriodText(2), QStringLiteral("2005年3月"));
    // A kind other than 1 and 2 gives an empty text.
    EXPECT_EQ(GetPeriodText(3), QString());
    EXPECT_EQ(GetTradeID(), 7);
    EXPECT_FALSE(IsDecemberPeriod());
    // The column ue holds the month. Nothing is reloaded between the update and the next call, so
    // IsDecemberPeriod() must read the table each time.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET ue='12'"));
    EXPECT_TRUE(IsDecemberPeriod());
}

TEST_F(MdlGlobalTest, FailedDecimalLoadReturnsTheErrorAndKeepsTheGlobals)
{
    gintQtyDigits = 6;
    // The error number is the return value and nothing is thrown. On failure the globals keep what
    // they had, unlike with an empty table, where the defaults are put in.
    EXPECT_EQ(LoadDecimalDigits(), 3078); // no qpls in this book
    EXPECT_EQ(gintQtyDigits, 6);
}

TEST(MdlGlobalFormat, QuantityAndPriceFormatting)
{
    // SL takes the quantity digits and DJ the price digits; another kind such as JE leaves the
    // value alone. Values are rounded, so 12.34567 gives 12.3457 with four digits and 12.35 with
    // two, and padded, so 2 gives 2.000 with three. With no digits the decimal point goes too, and
    // text that is no number comes back unchanged.
    const struct {
        const char* value;
        const char* kind;
        int qty, price;
        const char* expected;
    } cases[] = {
        {"12.34567", "SL", 4, 2, "12.3457"},
        {"12.34567", "SL", 0, 2, "12"},
        {"12.34567", "DJ", 4, 2, "12.35"},
        {"12.34567", "JE", 4, 2, "12.34567"},
        {"2", "DJ", 4, 3, "2.000"},
        {"abc", "SL", 4, 2, "abc"},
    };
    for (const auto& c : cases) {
        // The digits reach FormatQtyPrice() through the globals and not as arguments, so they have
        // to be set before each call.
        gintQtyDigits = c.qty;
        gintPriceDigits = c.price;
        EXPECT_EQ(FormatQtyPrice(QString::fromUtf8(c.value), QString::fromUtf8(c.kind)), QString::fromUtf8(c.expected))
            << c.value << " " << c.kind;
    }
    gintPriceDigits = 2;
    // This variant only builds the text of an SQL expression. The column goes in exactly as given,
    // with or without brackets, and the digits become the mask: two give '0.00', none gives '0'
    // without a point.
    EXPECT_EQ(FormatQtyPriceSql(QStringLiteral("[dj]"), QStringLiteral("DJ")), QStringLiteral("Format([dj],'0.00')"));
    gintQtyDigits = 0;
    EXPECT_EQ(FormatQtyPriceSql(QStringLiteral("sl"), QStringLiteral("SL")), QStringLiteral("Format(sl,'0')"));
    // No fixture resets the global in this plain test, so the usual value is put back by hand.
    gintQtyDigits = 4;
}

TEST_F(MdlGlobalTest, IsBookUserLooksIntoAnotherBookFile)
{
    const QString other = CreateEmptyBookFile(QStringLiteral("另一账套.qpl"));
    {
        // The second file is opened beside the current book and closed again before IsBookUser()
        // opens it by its path.
        auto db = mdlDAO::OpenDatabase(other);
        db->execute(QStringLiteral("CREATE TABLE xyyhglk (UserName TEXT(20), UserPID TEXT(20), x0 BIT)"));
        // x0 is left out, so being a user of a book depends on the name and id and not on holding
        // a right.
        db->execute(QStringLiteral("INSERT INTO xyyhglk (UserName, UserPID) VALUES ('张三', 'PID01')"));
        mdlDAO::CloseDatabase(db);
    }
    EXPECT_TRUE(IsBookUser(other, QStringLiteral("张三"), QStringLiteral("PID01")));
    // The name alone is not enough, and neither is the id alone, as the next line shows.
    EXPECT_FALSE(IsBookUser(other, QStringLiteral("张三"), QStringLiteral("PID02")));
    EXPECT_FALSE(IsBookUser(other, QStringLiteral("李四"), QStringLiteral("PID01")));
    // A file that is not there raises an error, so "no such user" and "no such book" stay
    // distinct.
    EXPECT_THROW(IsBookUser(env.path(QStringLiteral("不存在.qpl")), QStringLiteral("张三"), QStringLiteral("PID01")),
                 jet::JetError);
}

TEST_F(MdlGlobalTest, PayrollListsFollowTheReportsTicks)
{
    // An entry holds a field name, a blank and the kind of the field. The lists use only the part
    // before the blank, follow the order of these rows, and take the kind to decide what can be
    // summed.
    CreateTable(QStringLiteral("GZFld Order"), {QStringLiteral("FieldName TEXT(50)")});
    for (const char* field : {"基本工资 数值", "姓名 文本", "奖金 数值", "扣款 数值"})
        InsertRow(QStringLiteral("GZFld Order"), {{QStringLiteral("FieldName"), QString::fromUtf8(field)}});
    CreateTable(QStringLiteral("GZOut Report"), {QStringLiteral("ReportName TEXT(50)"), QStringLiteral("基本工资 BIT"),
                                                 QStringLiteral("姓名 BIT"), QStringLiteral("奖金 BIT"),
                                                 QStringLiteral("扣款 BIT")});
    // 奖金 is not ticked and so is missing from both lists. 姓名 is ticked but is a text field, so it
    // appears in the field list and not among the sums.
    InsertRow(QStringLiteral("GZOut Report"), {{QStringLiteral("ReportName"), QStringLiteral("工资表")},
                                               {QStringLiteral("基本工资"), true},
                                               {QStringLiteral("姓名"), true},
                                               {QStringLiteral("扣款"), true}});
    InsertRow(QStringLiteral("GZOut Report"),
              {{QStringLiteral("ReportName"), QStringLiteral("名单")}, {QStringLiteral("姓名"), true}});

    EXPECT_EQ(GetPayrollFieldList(QStringLiteral("工资表"), QStringLiteral("gz1")),
              QStringLiteral("[gz1].[基本工资],[gz1].[姓名],[gz1].[扣款]"));
    // Each amount is cut to two decimals before it is added, so the total agrees with the rows as
    // shown. Two amounts of 0.004 count as 0.00 each and add up to 0.00, whereas rounding the sum
    // 0.008 would give 0.01.
    EXPECT_EQ(GetPayrollSumList(QStringLiteral("工资表"), QStringLiteral("gz1")),
              QStringLiteral("SUM(CCur(Val(Format([gz1].[基本工资],'##0.00')))) AS [基本工资],"
                             "SUM(CCur(Val(Format([gz1].[扣款],'##0.00')))) AS [扣款]"));
    // A report with only text fields has nothing to sum and gives an empty string, so a caller
    // that joins the list into a statement has to handle that.
    EXPECT_EQ(GetPayrollSumList(QStringLiteral("名单"), QStringLiteral("gz1")), QString());
    EXPECT_THROW(GetPayrollFieldList(QStringLiteral("没有的报表"), QStringLiteral("gz1")), jet::JetError);
}

TEST(MdlGlobalForms, SystemFontsAreRepairedOthersLeftAlone)
{
    QWidget form;
    auto* system = new QLabel(&form);
    QFont font(QStringLiteral("System"), 9);
    font.setBold(true);
    system->setFont(font);
    auto* song = new QLabel(&form);
    // Same size and weight as the first label, so the family name alone decides which font is
    // changed.
    QFont songFont(QStringLiteral("宋体"), 9);
    songFont.setBold(true);
    song->setFont(songFont);

    // Only the form is passed in; the labels are reached as its children.
    FixSystemFonts(&form);
    EXPECT_FALSE(system->font().bold());
    EXPECT_EQ(system->font().pointSize(), 12);
    EXPECT_TRUE(song->font().bold());
    EXPECT_EQ(song->font().pointSize(), 9);
}

TEST(MdlGlobalForms, WindowFoundByTheBeginningOfItsTitle)
{
    QWidget report;
    report.setWindowTitle(QStringLiteral("Corvane报表 - 资产负债表"));
    EXPECT_EQ(FindWindowByTitle(QStringLiteral("Corvane报表")), &report);
    // The title has to begin with the whole text searched for. This one shares its beginning with
    // the title but then goes on differently, so no window is found and the result is null.
    EXPECT_EQ(FindWindowByTitle(QStringLiteral("Corvane报表 - 利润表")), nullptr);
}

TEST(MdlGlobalForms, FocusAndSelectAllSelectsTheWholeText)
{
    QLineEdit box;
    box.setText(QStringLiteral("1002工商银行"));
    // Puts the cursor inside the text, so that a selection running only from the cursor to one end
    // would be noticed.
    box.setCursorPosition(3);
    FocusAndSelectAll(&box);
    EXPECT_EQ(box.selectedText(), QStringLiteral("1002工商银行"));
    // A null box is accepted; the test passes if the call simply returns.
    FocusAndSelectAll(nullptr);
}
