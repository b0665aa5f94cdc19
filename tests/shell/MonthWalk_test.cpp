// A bookkeeper's first month through the main window, as a user walks it: the new-book wizard makes
// the book, the administrator enables it and enters the month's vouchers, a second bookkeeper audits
// them in the voucher management window, the month is posted, the trial balance is read and the month
// closed. The same walk on a book file and on a server book ends with the same figures.
#include "bookadmin/store/ModelBuild.h"
#include "bookadmin/SYS_AcctBook_Create.h"
#include "books/standard/ACCT_yeb.h"
#include "books/standard/ACCT_yeb_xz.h"
#include "core/BookLifeCycle.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/app/App.h"
#include "platform/jet/Jet.h"
#include "platform/vb/vb.h"
#include "shell/SYS_Home.h"
#include "support/BookFixture.h"
#include "support/LedgerPageCover.h"
#include "support/TestEngine.h"
#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/VCH_gz.h"
#include "vouchers/entry/VCH_lr_zz.h"
#include "vouchers/query/VCH_cx.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

namespace monthwalk {

const QString kAdmin = ModelBuild::kAdministrator;
const QString kAdminPID = QStringLiteral("PID-ADMIN");
const QString kAuditor = QStringLiteral("审核员");

// What the month leaves in the book: each voucher line, the trial balance as the window shows it, and
// the book's period and closing marks.
struct MonthFigures {
    QStringList voucherLines;
    QStringList trialBalance;
    QStringList period;
};

QString builtModel()
{
    static QTemporaryDir folder;
    static QString path;
    if (path.isEmpty()) {
        path = folder.filePath(QStringLiteral("Corvane.MDL"));
        ModelBuild::BuildModel(testsupport::kDataDir, path);
    }
    return path;
}

QStringList rowsOf(const QString& sql)
{
    QStringList out;
    auto rs = mdlDAO::OpenRecordset(sql);
    for (; !rs->eof(); rs->moveNext()) {
        QStringList fields;
        for (int i = 0; i < rs->fieldCount(); ++i)
            fields << vb::CStr(vb::Nz(rs->field(i), QStringLiteral("<null>")));
        out << fields.join(u'|');
    }
    rs->close();
    return out;
}

struct Line {
    const char* summary;
    const char* account;
    qint64 debit;
    qint64 credit;
};

class MonthWalk {
public:
    MonthWalk(testsupport::TestEnvironment& env, const QString& server) : env_(env), server_(server) {}

    MonthFigures walk()
    {
        setUpInstallation();
        home_ = std::make_unique<SYS_Home>();
        makeBookWithTheWizard();
        if (::testing::Test::HasFatalFailure())
            return {};
        enable();
        enterVoucher({{"收到投资款", "1002", 10000000, 0}, {"", "4001", 0, 10000000}});
        enterVoucher({{"提取现金", "1001", 500000, 0}, {"", "1002", 0, 500000}});
        enterVoucher({{"销售商品", "1002", 1130000, 0}, {"", "6001", 0, 1000000}, {"", "22210106", 0, 130000}});
        auditAs(kAuditor);
        post();
        MonthFigures figures;
        figures.trialBalance = trialBalance();
        closeMonth();
        figures.voucherLines = rowsOf(QStringLiteral(
            "SELECT [fgroup], [fnum], [fcash], [facctid], [fexp], [fdebit], [fcredit], [fchecker], [fposted], [fpreparer] "
            "FROM [xpzk] ORDER BY Val([fnum]), Val([fcash])"));
        figures.period = rowsOf(QStringLiteral("SELECT [ij], [ue], [sfjz1], [sfjz2] FROM [qpls]"));
        return figures;
    }

    QString book() const { return mdlGlobal::gstrAcctBookPath; }

    ~MonthWalk()
    {
        home_.reset();
        BookLifeCycle::current().close();
        testsupport::CloseBookAndSession();
        mdlGlobal::gstrAcctBookPath.clear();
        mdlGlobal::gstrUserName.clear();
        mdlGlobal::gstrUserPID.clear();
        mdlGlobal::gblnIsAdmin = false;
    }

private:
    void setUpInstallation()
    {
        ModelBuild::BuildSecurityFile(app::appPath(QStringLiteral("System.mdw")), QString());
        if (!server_.isEmpty()) {
            QSettings ini(app::appPath(QStringLiteral("Corvane.ini")), QSettings::IniFormat);
            ini.setValue(QStringLiteral("ServerBooks/Server"), server_);
        }
        mdlDAO::OpenWorkgroupSession();
        ASSERT_TRUE(QFile::copy(builtModel(), app::appPath(QStringLiteral("Corvane.MDL"))));
        login(kAdmin, kAdminPID, true);
    }

    static void login(const QString& name, const QString& pid, bool admin)
    {
        mdlGlobal::gstrUserName = name;
        mdlGlobal::gstrUserPID = pid;
        mdlGlobal::gblnIsAdmin = admin;
    }

    void makeBookWithTheWizard()
    {
        // A name no earlier walk on the same server has taken.
        const QString fileName = server_.isEmpty()
                                     ? QStringLiteral("一月")
                                     : jet::ServerBookName::parse(testsupport::newServerBookName(QStringLiteral("一月")))->schema;
        env_.dialogs().expectModal(QStringLiteral("^SYS_AcctBook_Create$"), [&](QDialog& window) {
            auto& wizard = static_cast<SYS_AcctBook_Create&>(window);
            wizard.SetOnServer(!server_.isEmpty());
            wizard.findChild<QLineEdit*>(QStringLiteral("txtAccountFileName"))->setText(fileName);
            wizard.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("东方贸易有限公司"));
            wizard.findChild<QLineEdit*>(QStringLiteral("Text11"))->setText(QStringLiteral("王会计"));
            wizard.SelectIndustry(0);
            wizard.SetLevels(3);
            wizard.findChild<QLineEdit*>(QStringLiteral("Text12"))->setText(QStringLiteral("2024"));
            wizard.findChild<QLineEdit*>(QStringLiteral("Text13"))->setText(QStringLiteral("1"));
            env_.dialogs().expectMsgBox(QStringLiteral("您的账套启用期间"), dialogs::vbYes);
            for (int i = 0; i <= SYS_AcctBook_Create::kLastPage && wizard.result() != QDialog::Accepted; ++i)
                wizard.Forward();
            EXPECT_EQ(wizard.errorText(), QString());
            return wizard.result();
        });
        home_->menuAction(QStringLiteral("mnuFileNew"))->trigger();
        ASSERT_TRUE(mdlDAO::IsBookOpen()) << mdlDAO::LastOpenError().toStdString();
        ASSERT_EQ(jet::isServerBook(book()), !server_.isEmpty()) << book().toStdString();
        ASSERT_EQ(home_->mAccountStatus(), 1);
        // The auditor's rights row, as the user administration writes it.
        QStringList columns{QStringLiteral("[UserName]"), QStringLiteral("[UserPID]")};
        QStringList values{mdlDAO::QuoteSql(kAuditor), QStringLiteral("'PID-AUDIT'")};
        for (int right = 0; right < 37; ++right) {
            columns << QStringLiteral("[x%1]").arg(right);
            values << QStringLiteral("True");
        }
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [xyyhglk] (%1) VALUES (%2)")
                               .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    }

    void enable()
    {
        env_.dialogs().expectMsgBox(QStringLiteral("^启用账套后"), dialogs::vbYes);
        env_.dialogs().expectMsgBox(QStringLiteral("^账套备份成功！$"), dialogs::vbOK); // the copy before enabling
        home_->FuncSubClick(6);
        ASSERT_EQ(home_->mAccountStatus(), 2);
    }

    void enterVoucher(const std::vector<Line>& lines)
    {
        env_.dialogs().expectModal(QStringLiteral("^VCH_lr_zz$"), [&](QDialog& window) {
            auto& form = static_cast<VCH_lr_zz&>(window);
            form.Load();
            voucherentry::VoucherLine& l = form.Lines();
            for (size_t i = 0; i < lines.size(); ++i) {
                const Line& line = lines[i];
                const QString code = QString::fromUtf8(line.account);
                l.Abstract[int(i)] = QString::fromUtf8(line.summary);
                l.AccoutCode[int(i)] = code;
                l.AccoutName[int(i)] = ACCT_Pub::GetAccountFullNameText(code);
                l.BorrowMoney[int(i)] = line.debit ? voucherentry::CentsText(line.debit) : QStringLiteral("00");
                l.LendMoney[int(i)] = line.credit ? voucherentry::CentsText(line.credit) : QStringLiteral("00");
            }
            mdlGlobal::gblnVoucherDirty = true;
            form.WhenPressInputNextAccout();
            EXPECT_FALSE(form.State().CheckFailed);
            mdlGlobal::gblnVoucherDirty = false;
            return int(QDialog::Accepted);
        });
        home_->FuncSubClick(201);
    }

    void auditAs(const QString& user)
    {
        login(user, QStringLiteral("PID-AUDIT"), false);
        env_.dialogs().expectModal(QStringLiteral("^VCH_cx$"), [&](QDialog& window) {
            static_cast<VCH_cx&>(window).Load();
            env_.dialogs().expectMsgBox(QStringLiteral("是否查看成批审核报告"), dialogs::vbNo);
            window.findChild<QAction*>(QStringLiteral("cpshpz"))->trigger();
            return int(QDialog::Accepted);
        });
        home_->FuncSubClick(202);
        login(kAdmin, kAdminPID, true);
    }

    void post()
    {
        env_.dialogs().expectModal(QStringLiteral("^VCH_gz$"), [](QDialog& window) {
            auto& wizard = static_cast<VCH_gz&>(window);
            wizard.Command2Click();
            wizard.Command2Click();
            wizard.Command2Click();
            return wizard.result();
        });
        home_->FuncSubClick(203);
    }

    // The trial balance of January down to the second level, every cell of the page as shown.
    QStringList trialBalance()
    {
        QStringList cells;
        env_.dialogs().expectModal(QStringLiteral("^ACCT_yeb_xz$"), [&](QDialog& window) {
            auto& dialog = static_cast<ACCT_yeb_xz&>(window);
            dialog.cboMonth->setCurrentText(QStringLiteral("1"));
            dialog.cmdOK_Click();
            return int(QDialog::Accepted);
        });
        home_->FuncAssistClick(2021);
        ACCT_yeb* window = ACCT_yeb::Loaded();
        if (!window) {
            ADD_FAILURE() << "the trial balance did not open";
            return cells;
        }
        testsupport::settleWindow();
        const std::vector<QStringList>& table = window->RowTable();
        for (int row = 0; row < window->RowCount(); ++row) {
            QStringList line;
            for (const QStringList& column : table)
                line << column.value(row);
            cells << line.join(u'|');
        }
        window->close();
        testsupport::settleWindow();
        return cells;
    }

    void closeMonth()
    {
        env_.dialogs().expectMsgBox(QStringLiteral("^结账完毕！$"), dialogs::vbOK);
        env_.dialogs().expectModal(QStringLiteral("^SETTLE_qmjz$"), [](QDialog& window) {
            window.findChild<QAbstractButton*>(QStringLiteral("cmdOk"))->click();
            return window.result();
        });
        home_->FuncSubClick(207);
    }

    testsupport::TestEnvironment& env_;
    QString server_;
    std::unique_ptr<SYS_Home> home_;
};

const QDateTime kJanuary(QDate(2024, 1, 20), QTime(9, 0));

TEST(MonthWalk, AMonthOnABookFileEndsWithTheBooksBalancedAndClosed)
{
    testsupport::TestEnvironment env(kJanuary);
    MonthWalk walk(env, {});
    const MonthFigures figures = walk.walk();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(figures.voucherLines.size(), 7);
    for (const QString& line : figures.voucherLines) {
        EXPECT_TRUE(line.contains(QStringLiteral("|") + kAuditor + QStringLiteral("|True|"))) << line.toStdString();
    }
    EXPECT_EQ(figures.period, QStringList{QStringLiteral("2024|2|True|False")});
    EXPECT_FALSE(figures.trialBalance.isEmpty());
    const QString total = figures.trialBalance.filter(QStringLiteral("合计")).value(0);
    // January's debits and credits, in cents: 100,000.00 + 5,000.00 + 11,300.00 on each side.
    EXPECT_TRUE(total.contains(QStringLiteral("|11630000|11630000|"))) << total.toStdString();
}

TEST(MonthWalk, TheSameMonthOnAServerBookEndsWithTheSameFigures)
{
    const QString server = testsupport::testServer();
    if (server.isEmpty())
        GTEST_SKIP() << "no test server: CORVANE_TEST_PG is unset";
    MonthFigures onFile;
    {
        testsupport::TestEnvironment env(kJanuary);
        MonthWalk walk(env, {});
        onFile = walk.walk();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
    testsupport::TestEnvironment env(kJanuary);
    MonthWalk walk(env, server);
    const MonthFigures onServer = walk.walk();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(jet::isServerBook(walk.book()));
    EXPECT_EQ(onServer.voucherLines, onFile.voucherLines);
    EXPECT_EQ(onServer.trialBalance, onFile.trialBalance);
    EXPECT_EQ(onServer.period, onFile.period);
}

} // namespace monthwalk
