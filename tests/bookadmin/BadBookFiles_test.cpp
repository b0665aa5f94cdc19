// Book files that are not what they should be, opened as the program opens a book (the life cycle with
// the book administration's upgrade and check): each is refused with a message that names its cause,
// and the file is left as it was, byte for byte. Copies a killed program left beside a book go at its
// next opening.
#include "bookadmin/store/BookOpening.h"
#include "bookadmin/store/mdlUpgrade.h"
#include "core/BookLifeCycle.h"
#include "core/basFile.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/app/App.h"
#include "ModelBook.h"
#include "support/FileBytes.h"
#include "support/TestEngine.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace badbookfiles {

using Kind = BookLifeCycle::Outcome::Kind;

QByteArray hashOf(const QString& path)
{
    return QCryptographicHash::hash(testsupport::ReadFileBytes(path), QCryptographicHash::Sha256).toHex();
}

// Root passes every permission check of the file system; without CAP_DAC_OVERRIDE in its effective set
// it meets a file's mode bits as the ordinary operator does. Nothing changes for an ordinary user.
class AsOrdinaryUser {
public:
    AsOrdinaryUser()
    {
        // Version 3 of the capability interface spreads the sets over two 32-bit blocks;
        // CAP_DAC_OVERRIDE is number 1 and so lies in data_[0]. When the query fails or the bit is
        // not effective, dropped_ stays false and the destructor changes nothing.
        if (::syscall(SYS_capget, &header_, data_) != 0 || !(data_[0].effective & (1u << CAP_DAC_OVERRIDE)))
            return;
        __user_cap_data_struct lowered[2] = {data_[0], data_[1]};
        // Lowered in the effective set alone: the permitted set keeps the capability, and without
        // it there the kernel would not let the destructor raise it again. data_ stays as read,
        // since the change is made on a copy.
        lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        dropped_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~AsOrdinaryUser()
    {
        if (dropped_)
            ::syscall(SYS_capset, &header_, data_);
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

private:
    // Pid 0 means the calling thread. Capabilities belong to a thread on Linux, so the opening
    // under test has to run on the thread that made this object.
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data_[2] = {};
    bool dropped_ = false;
};

class BadBookFiles : public modelbook::ModelBookTest {
protected:
    void SetUp() override
    {
        CORVANE_SKIP_ON_SERVER("the bytes of a book file");
        ModelBookTest::SetUp();
        life.setSteps(BookOpening::Steps());
    }
    void TearDown() override
    {
        // Closed before the base class tears down, because the tests that end with Kind::Opened
        // leave their book open.
        life.close();
        ModelBookTest::TearDown();
    }

    // A closed book of the current revision, made from the model.
    QString closedBook(const QString& fileName)
    {
        const QString path = openBook({3, 2, 2, 0, 0, 0}, 3, fileName);
        mdlDAO::CloseAccountBook();
        mdlGlobal::gstrAcctBookPath.clear();
        return path;
    }

    // Changes a book without going through the life cycle. The database is closed before this
    // returns, so a hash taken afterwards already contains the change.
    static void onFile(const QString& path, const std::function<void(jet::Database&)>& change)
    {
        auto db = mdlDAO::OpenDatabase(path);
        change(*db);
        mdlDAO::CloseDatabase(db);
    }

    // Expects a refusal with exactly this message. An empty file, a missing table and a full disk
    // end in the same Kind::UpgradeFailed, so the message is what tells them apart.
    void expectRefusedAsItWas(const QString& path, const QString& message)
    {
        // Taken after the case has spoiled the file, so just the writes of the opening count as a
        // difference.
        const QByteArray before = hashOf(path);
        const auto outcome = life.open(path);
        EXPECT_EQ(outcome.kind, Kind::UpgradeFailed);
        EXPECT_EQ(outcome.message, message);
        EXPECT_EQ(life.state(), BookLifeCycle::State::Closed);
        EXPECT_FALSE(mdlDAO::IsBookOpen());
        EXPECT_EQ(hashOf(path), before) << "the refused file was written";
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
    }

    BookLifeCycle life;
};

// Takes the bare file name. Both arguments go into one arg call, which fills the places in a
// single pass, so a name that itself contains %2 is not filled a second time.
QString notOurBook(const QString& file, const QString& cause)
{
    return QStringLiteral("文件“%1”不是本软件的账套文件或已经损坏（%2），不能打开。").arg(file, cause);
}

QString incomplete(const QString& file, const QString& missing)
{
    return QStringLiteral("账套“%1”不完整：%2，不能打开。\n请用备份恢复账套，或与软件供应商联系。").arg(file, missing);
}

TEST_F(BadBookFiles, EachIsRefusedWithItsCauseAndLeftByteForByte)
{
    // Chooses how the expected message is built. CannotWrite has no use for cause and names the
    // full native path, where the other two name the file alone.
    enum class Told { NotOurBook, Incomplete, CannotWrite };
    const struct {
        const char* what;
        std::function<void(const QString&)> spoil;
        Told told;
        const char* cause;
    } cases[] = {
        {"a file of no bytes", [](const QString& path) { testsupport::WriteFileBytes(path, {}); }, Told::NotOurBook, "文件是空的"},
        {"another program's database",
         [](const QString& path) {
             QFile::remove(path);
             auto db = mdlDAO::workspace().createDatabase(path);
             db->execute(QStringLiteral("CREATE TABLE orders (id LONG, customer TEXT(50))"));
             mdlDAO::CloseDatabase(db);
         },
         Told::NotOurBook, "缺少账套设置表"},
        {"no database at all", [](const QString& path) { testsupport::WriteFileBytes(path, QByteArray(8192, '\x5a')); },
         Told::NotOurBook, "不可识别的数据库格式"},
        {"a settings table without its row",
         [](const QString& path) { onFile(path, [](jet::Database& db) { db.execute(QStringLiteral("DELETE FROM qpls3")); }); },
         Told::NotOurBook, "账套设置表没有记录"},
        {"a revision table without its row",
         [](const QString& path) { onFile(path, [](jet::Database& db) { db.execute(QStringLiteral("DELETE FROM [Version]")); }); },
         Told::NotOurBook, "版本表没有记录"},
        {"a voucher table without its summary",
         [](const QString& path) { onFile(path, [](jet::Database& db) { db.dropField(QStringLiteral("xpzk"), QStringLiteral("fexp")); }); },
         Told::Incomplete, "数据表“xpzk”缺少字段“fexp”"},
        {"no summary list", [](const QString& path) { onFile(path, [](jet::Database& db) { db.dropTable(QStringLiteral("qpyk")); }); },
         Told::Incomplete, "缺少数据表“qpyk”"},
        {"a file the operator may only read",
         [](const QString& path) { QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther); },
         Told::CannotWrite, ""},
    };
    // Made once and copied for each case, so one case's damage cannot reach the next; the counter
    // names the copies 坏账套1.qpl, 坏账套2.qpl and so on.
    const QString good = closedBook(QStringLiteral("好账套"));
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = app::appPath(QStringLiteral("坏账套%1.qpl").arg(++made));
        ASSERT_TRUE(QFile::copy(good, path));
        const QString file = QFileInfo(path).fileName();
        c.spoil(path);
        const QString cause = QString::fromUtf8(c.cause);
        const QString message =
            c.told == Told::NotOurBook ? notOurBook(file, cause)
            : c.told == Told::Incomplete
                ? incomplete(file, cause)
                : QStringLiteral("账套文件“%1”不能写入（文件只读，或者没有写入它的权限），不能打开。\n"
                                 "请取消文件的只读属性，或者请系统管理员给予写入权限后再打开。")
                      .arg(QDir::toNativeSeparators(path));
        {
            // Lowered after spoil and for this block alone. Run as root, the read-only file would
            // otherwise be writable and its refusal would not come; the hashes still work because
            // the read bits are left on.
            AsOrdinaryUser operatorRights;
            expectRefusedAsItWas(path, message);
        }
        if (c.told == Told::NotOurBook) // File > Open says the same before the book is chosen
            EXPECT_EQ(mdlDAO::WhyNoBookFile(path), message);
    }
}

// The counterpart of the refusals: it fails when the check asks for a table or field that a book
// made from the model does not have.
TEST_F(BadBookFiles, ACompleteBookOfTheCurrentRevisionPassesTheCheckAndOpens)
{
    const QString path = closedBook(QStringLiteral("完整"));
    {
        auto db = mdlDAO::OpenDatabase(path);
        EXPECT_EQ(mdlUpgrade::MissingSchemaPart(*db), QString());
        mdlDAO::CloseDatabase(db);
    }

    const auto outcome = life.open(path);

    EXPECT_EQ(outcome.kind, Kind::Opened) << outcome.message.toStdString();
    EXPECT_TRUE(life.isOpen());
}

// A small file system of its own, filled to the free space a case needs; root's privilege to mount one
// is needed, so a run without it skips the case.
class SmallDisk {
public:
    // kib is the size of the whole file system, not the free space. A mount that cannot start,
    // takes over ten seconds or exits with an error leaves mounted_ false, for the caller to ask.
    explicit SmallDisk(int kib)
    {
        QProcess mount;
        mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                              QStringLiteral("size=%1k").arg(kib), QStringLiteral("tmpfs"), folder_.path()});
        mounted_ = mount.waitForFinished(10000) && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
    }
    ~SmallDisk()
    {
        // Runs before folder_ is destroyed, so the temporary folder is removed after the mount is
        // gone from it; -l detaches the mount even when a file there is still open.
        if (mounted_)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), folder_.path()});
    }
    bool mounted() const { return mounted_; }
    QString path(const QString& name) const { return folder_.filePath(name); }
    qint64 freeBytes() const { return QStorageInfo(folder_.path()).bytesAvailable(); }
    // Takes all the room but `leave` bytes.
    void fillLeaving(qint64 leave) const
    {
        QFile filler(path(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::Append));
        const QByteArray block(4096, '\0');
        // QFile buffers while freeBytes asks the file system, so without the flush after each
        // block the loop would not see its own progress. Free space ends at leave or just under
        // it.
        while (freeBytes() > leave && filler.write(block) == block.size())
            filler.flush();
    }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
};

TEST_F(BadBookFiles, AFullDiskIsNamedAndTheBookLeftAsItWas)
{
    const QString made = closedBook(QStringLiteral("满盘"));
    const qint64 bookKib = QFileInfo(made).size() / 1024;
    for (const qint64 leftKib : {0, 12, 100, 200}) {
        SCOPED_TRACE(leftKib);
        // The extra 1024 KiB lets the copy itself fit, also where bookKib was rounded down; the
        // filler then takes the room down to leftKib. Each round mounts a new disk and drops it at
        // the end.
        SmallDisk disk(int(bookKib + 1024));
        if (!disk.mounted())
            GTEST_SKIP() << "no file system of its own could be mounted for a full disk";
        const QString path = disk.path(QStringLiteral("满盘.qpl"));
        ASSERT_TRUE(QFile::copy(made, path));
        disk.fillLeaving(leftKib * 1024);

        // The message contains the free space, so it is built after the filling and has to equal
        // the one composed during the opening.
        expectRefusedAsItWas(path, mdlDAO::DiskFullMessage(path));
        EXPECT_TRUE(mdlDAO::DiskFullMessage(path).startsWith(
            QStringLiteral("账套“%1”所在的磁盘已满（只剩 %2 KB 可用空间）").arg(QDir::toNativeSeparators(path)).arg(disk.freeBytes() / 1024)));
        EXPECT_LE(disk.freeBytes() / 1024, leftKib);
    }
}

TEST_F(BadBookFiles, ACopyAKilledProgramLeftBesideTheBookGoesAtItsNextOpening)
{
    const QString path = closedBook(QStringLiteral("close"));
    const QString folder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    const QDateTime killedAt = QDateTime::currentDateTime().addSecs(-3600);
    const auto plant = [&](const QString& name, const QDateTime& when) {
        testsupport::WriteFileBytes(folder + name, QByteArray(4096, 'x'));
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The time is set after the content is written, as a later write would move it to now;
        // setting it needs the file open.
        ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    };
    // A copy's name here is a dot, the book's file name, six characters and .tmp; its journal adds
    // -journal and is expected to go with it.
    plant(QStringLiteral(".close.qpl.Ab12Cd.tmp"), killedAt);
    plant(QStringLiteral(".close.qpl.Ab12Cd.tmp-journal"), killedAt);
    plant(QStringLiteral(".other.qpl.Ab12Cd.tmp"), killedAt);       // another book's: its own opening removes it
    plant(QStringLiteral(".close.qpl.notes.txt"), killedAt);         // not a copy of ours
    // new, but no program can be writing a copy of the book while this one holds it
    plant(QStringLiteral(".close.qpl.Ef34Gh.tmp"), QDateTime::currentDateTime().addSecs(60));

    const auto outcome = life.open(path);

    ASSERT_EQ(outcome.kind, Kind::Opened) << outcome.message.toStdString();
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral(".close.qpl.Ab12Cd.tmp")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral(".close.qpl.Ab12Cd.tmp-journal")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral(".other.qpl.Ab12Cd.tmp")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral(".close.qpl.notes.txt")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral(".close.qpl.Ef34Gh.tmp")));
}

} // namespace badbookfiles
