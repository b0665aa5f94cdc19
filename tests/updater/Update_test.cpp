// The updater as an installation runs it: a copy of the program in a folder with its own System.mdw and
// Corvane.ini, started from somewhere else, judged by its exit code, its console output and which
// password opens the security file afterwards.
#include "platform/jet/Jet.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>

namespace {

// Four different values, so the one that opens a file tells which password it holds. The last is
// never written to the settings.
const QString kFormer1 = QStringLiteral("K7q2Vd9Lm4Xa1B");
const QString kFormer2 = QStringLiteral("P3w8Rz5Ny6Tc0E");
const QString kCurrent = QStringLiteral("H2j5Gs8Uf1Wk4Q");
const QString kUnknown = QStringLiteral("Z9y8X7w6V5u4T3");

const QString kNoFileMessage = QStringLiteral("未找到系统安全库，请检查软件安装目录是否正常！");
const QString kWrongPasswordMessage = QStringLiteral("不是有效的帐号名称或密码。");

// The exit code starts at -1, which no test expects.
struct ProgramRun {
    int exitCode = -1;
    QString output; // stdout and stderr together
};

// Each test gets its own fixture and so its own temporary root. The usual order is install,
// writeSettings, create the security file, run, then compare the file with what it was before.
class UpdateProgram : public ::testing::Test {
protected:
    // An installation folder holding a copy of Update, and beside it another folder to start it from.
    QString install(const QString& folderName)
    {
        const QString folder = root_.filePath(folderName);
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString program = QDir(folder).filePath(QStringLiteral("Update"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(CORVANE_UPDATE_EXE), program));
        // The copy is started directly, so its owner needs the execute bit.
        QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
        return folder;
    }

    // The defaults give a complete set of settings; a test passes an empty string to leave one
    // blank. The settings object goes out of scope on return, which writes the ini to disk before
    // the updater is started.
    static void writeSettings(const QString& folder, const QString& former1 = kFormer1,
                              const QString& former2 = kFormer2, const QString& current = kCurrent)
    {
        QSettings ini(QDir(folder).filePath(QStringLiteral("Corvane.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Workgroup/Password"), current);
        ini.setValue(QStringLiteral("Workgroup/FormerPassword1"), former1);
        ini.setValue(QStringLiteral("Workgroup/FormerPassword2"), former2);
    }

    static QString securityFile(const QString& folder) { return QDir(folder).filePath(QStringLiteral("System.mdw")); }

    // A file that is missing or can't be opened reads as an empty array, so before and after can
    // be compared even where no file exists.
    static QByteArray bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Tries a real logon to find out whether the password fits. Every JetError counts as a no, so
    // false alone doesn't tell a wrong password from an unreadable file.
    static bool opensWith(const QString& file, const QString& password)
    {
        try {
            jet::createWorkspace(file, QStringLiteral("Tamblin"), password);
            return true;
        } catch (const jet::JetError&) {
            return false;
        }
    }

    // Started from a decoy folder, with CORVANE_HOME naming it too: the program must use its own folder.
    ProgramRun run(const QString& folder)
    {
        const QString elsewhere = root_.filePath(QStringLiteral("elsewhere"));
        QDir().mkpath(elsewhere);
        // The decoy is a complete installation still on a former password, so an updater that
        // picked this folder would have something to change, and the byte comparison below would
        // show it. It is made once per test and kept for a second run.
        if (!QFile::exists(securityFile(elsewhere))) {
            jet::createSecurityFile(securityFile(elsewhere), QStringLiteral("Tamblin"), kFormer1);
            writeSettings(elsewhere);
        }
        // Taken anew before every start, so each run is judged against the state it began with.
        decoy_ = bytes(securityFile(elsewhere));
        QProcess process;
        process.setWorkingDirectory(elsewhere);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("CORVANE_HOME"), elsewhere);
        process.setProcessEnvironment(environment);
        // Merging the channels lets one check for silence, or for a message, cover stdout and
        // stderr alike.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QDir(folder).filePath(QStringLiteral("Update")), QStringList());
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        ProgramRun result{process.exitCode(), QString::fromUtf8(process.readAll())};
        EXPECT_EQ(bytes(securityFile(elsewhere)), decoy_) << "the file of the working folder was touched";
        // Checked in the helper, so every run in every test is held to it, whatever its outcome.
        for (const QString& password : {kFormer1, kFormer2, kCurrent, kUnknown})
            EXPECT_FALSE(result.output.contains(password)) << "a password was printed";
        return result;
    }

    QTemporaryDir root_;
    QByteArray decoy_;
};

// One starting state for the conversion test: the folder to install in and the former password the
// file is created with.
struct FormerCase {
    const char* name;
    QString folderName;
    QString stored;
};

TEST_F(UpdateProgram, EitherFormerPasswordBecomesTheCurrentOne)
{
    // The last case also puts non-ASCII characters in the path, which the program has to cope with
    // when it finds its own folder.
    const FormerCase cases[] = {
        {"former value 1", QStringLiteral("corvane"), kFormer1},
        {"former value 2", QStringLiteral("corvane2"), kFormer2},
        {"folder name with a space", QStringLiteral("Corvane 财务软件"), kFormer2},
    };
    for (const FormerCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = install(c.folderName);
        writeSettings(folder);
        jet::createSecurityFile(securityFile(folder), QStringLiteral("Tamblin"), c.stored);

        const ProgramRun result = run(folder);

        EXPECT_EQ(result.exitCode, 0);
        EXPECT_TRUE(result.output.isEmpty()) << result.output.toStdString();
        EXPECT_TRUE(opensWith(securityFile(folder), kCurrent));
        // Opening with the new password isn't enough: the old one must have stopped working too.
        EXPECT_FALSE(opensWith(securityFile(folder), c.stored));
        // Looks at the raw bytes, because a logon can't show how the password is stored. The
        // marker is the prefix of an encoded Argon2id hash.
        const QByteArray stored = bytes(securityFile(folder));
        EXPECT_FALSE(stored.contains(kCurrent.toLatin1())) << "the password is kept as a salted hash only";
        EXPECT_TRUE(stored.contains("$argon2id$"));
    }
}

// A starting state the updater must leave alone, with the exit code and the text it answers with.
struct UnchangedCase {
    const char* name;
    QString stored;         // empty: no security file at all
    bool writeIni;
    int exitCode;
    QString message;        // empty: no output
};

TEST_F(UpdateProgram, LeavesTheFileAsItWasWhenNoFormerPasswordOpensIt)
{
    // Each outcome has its own exit code: 0 with no output when nothing is left to do, 3 when no
    // password fits, 2 without a file, 1 without settings. The last case stores a former password,
    // so only the absent settings can stop the change.
    const UnchangedCase cases[] = {
        {"already on the current value", kCurrent, true, 0, {}},
        {"a password that is none of the three", kUnknown, true, 3, kWrongPasswordMessage},
        {"no security file", {}, true, 2, kNoFileMessage},
        {"no installation settings", kFormer1, false, 1, QStringLiteral("未找到工作组密码的安装设置")},
    };
    int n = 0;
    for (const UnchangedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case (install1 to install4), so no file carries over from the one
        // before.
        const QString folder = install(QStringLiteral("install%1").arg(++n));
        if (c.writeIni)
            writeSettings(folder);
        if (!c.stored.isEmpty())
            jet::createSecurityFile(securityFile(folder), QStringLiteral("Tamblin"), c.stored);
        const QByteArray before = bytes(securityFile(folder));

        const ProgramRun result = run(folder);

        EXPECT_EQ(result.exitCode, c.exitCode);
        if (c.message.isEmpty())
            EXPECT_TRUE(result.output.isEmpty()) << result.output.toStdString();
        else
            EXPECT_TRUE(result.output.contains(c.message)) << result.output.toStdString();
        EXPECT_EQ(bytes(securityFile(folder)), before);
        // Needed beside the byte comparison, since a missing file and a newly created empty one
        // both read as empty bytes.
        EXPECT_EQ(QFile::exists(securityFile(folder)), !c.stored.isEmpty()) << "no file may be created";
    }
}

TEST_F(UpdateProgram, AnIncompleteSettingIsRefusedBeforeAnythingChanges)
{
    // an empty former value must not match an account stored without a password
    const QString folder = install(QStringLiteral("partial"));
    // Only the first former value is blank. The file's account has a blank password as well, so
    // trying that value would open it; exit code 1 and unchanged bytes show that the run stopped
    // earlier.
    writeSettings(folder, QString(), kFormer2, kCurrent);
    jet::createSecurityFile(securityFile(folder), QStringLiteral("Tamblin"), QString());
    const QByteArray before = bytes(securityFile(folder));

    const ProgramRun result = run(folder);

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(bytes(securityFile(folder)), before);
}

// The file exists but is 4096 bytes of filler, so the run must end with 4, not with the 2 of a
// missing file or the 3 of a wrong password.
TEST_F(UpdateProgram, AFileThatIsNoSecurityFileIsReportedAndKept)
{
    const QString folder = install(QStringLiteral("broken"));
    writeSettings(folder);
    QFile junk(securityFile(folder));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();

    const ProgramRun result = run(folder);

    EXPECT_EQ(result.exitCode, 4);
    EXPECT_TRUE(result.output.contains(QStringLiteral("工作组信息文件"))) << result.output.toStdString();
    EXPECT_EQ(bytes(securityFile(folder)), QByteArray(4096, 'x'));
}

// Another program in the middle of writing the file: a write lock over all of it. Record locks belong
// to this process, so the updater started from here meets it; nothing here opens the file meanwhile
// (closing any handle on it would drop the lock).
class HeldByAnotherProgram {
public:
    // The zeroed start and length make the lock reach from the first byte to the end of the file,
    // however long it is. A write lock needs a descriptor open for writing, hence ReadWrite.
    // F_SETLK fails at once instead of waiting, and held() then reports false.
    explicit HeldByAnotherProgram(const QString& path) : file_(path)
    {
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        held_ = file_.open(QIODevice::ReadWrite) && ::fcntl(file_.handle(), F_SETLK, &lock) == 0;
    }
    bool held() const { return held_; }

private:
    // Must stay open as long as the lock is wanted; its destructor closes the file and so ends the
    // lock.
    QFile file_;
    bool held_ = false;
};

TEST_F(UpdateProgram, AFileHeldByAnotherProgramIsReportedAsInUseAndCanBeTriedAgain)
{
    const QString folder = install(QStringLiteral("held"));
    writeSettings(folder);
    jet::createSecurityFile(securityFile(folder), QStringLiteral("Tamblin"), kFormer1);
    // Read before the lock is taken, and compared only after the inner block has released it,
    // because reading opens and closes the file.
    const QByteArray before = bytes(securityFile(folder));
    {
        const HeldByAnotherProgram other(securityFile(folder));
        // Without the lock the run would simply convert the file, so the test stops here if it
        // wasn't obtained.
        ASSERT_TRUE(other.held());

        const ProgramRun result = run(folder);

        EXPECT_EQ(result.exitCode, 4);
        EXPECT_TRUE(result.output.contains(QStringLiteral("正被其他程序使用"))) << result.output.toStdString();
        // Exit code 4 also stands for a file of the wrong kind, so the text has to tell the two
        // apart.
        EXPECT_FALSE(result.output.contains(QStringLiteral("无效"))) << result.output.toStdString();
    }
    EXPECT_EQ(bytes(securityFile(folder)), before);

    // The same folder with nothing set up again: the refused run must have left the file and
    // settings fit for a plain retry.
    const ProgramRun again = run(folder);

    EXPECT_EQ(again.exitCode, 0) << again.output.toStdString();
    EXPECT_TRUE(opensWith(securityFile(folder), kCurrent));
}

} // namespace
