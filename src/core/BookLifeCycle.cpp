#include "core/BookLifeCycle.h"

#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/basFile.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/error/NumberedError.h"

namespace {

using Outcome = BookLifeCycle::Outcome;
using Kind = Outcome::Kind;

Outcome withoutMessage(Kind kind) { return {kind, QString(), 0}; }

Outcome upgradeFailed()
{
    return {Kind::UpgradeFailed, QStringLiteral("账套升级失败！请与软件供应商联系..."), dialogs::vbCritical};
}

Outcome refusedBook(const QString& message) { return {Kind::UpgradeFailed, message, dialogs::vbCritical}; }

// Closing never fails (the book is closed whatever a step says): a step that raises is passed over.
template <typename Step>
void passingErrors(Step&& step)
{
    try {
        step();
    } catch (...) { // a close that stopped here would leave the book half closed
        errors::logDropped("closing the book");
    }
}

} // namespace

BookLifeCycle::BookLifeCycle(Steps steps) : steps_(std::move(steps)) {}

BookLifeCycle& BookLifeCycle::current()
{
    static BookLifeCycle life;
    return life;
}

void BookLifeCycle::setSteps(Steps steps) { steps_ = std::move(steps); }

int BookLifeCycle::accountStatus() const
{
    switch (state_) {
    case State::Upgraded:
        return 1;
    case State::Started:
        return 2;
    default:
        return 0;
    }
}

Outcome BookLifeCycle::open(const QString& path)
{
    if (state_ == State::Open)
        return withoutMessage(Kind::Refused);
    if (path.isEmpty())
        return withoutMessage(state_ == State::Closed ? Kind::NoBook : Kind::Refused);
    try {
        if (isOpen())
            close();
        return openClosedBook(path);
    } catch (...) {
        const mdlGlobal::RuntimeError e = mdlGlobal::ReportError(std::current_exception());
        return abandonOpen({Kind::Failed, QString::number(e.number) + QStringLiteral(":") + e.description,
                            dialogs::vbCritical});
    }
}

Outcome BookLifeCycle::openClosedBook(const QString& path)
{
    state_ = State::Open;
    const bool backupFile = steps_.isBackupFile(path);
    mdlDAO::OpenAccountBook(path, [this](jet::Database& book) {
        if (QString why = mdlDAO::WhyNoBookToWorkIn(book); !why.isEmpty())
            return why;
        return steps_.checkBook ? steps_.checkBook(book) : QString();
    });
    if (!mdlDAO::IsBookOpen())
        return notOpened();
    // the lock is ours now, so no copy of this book by another program of ours is under way
    basFile::RemoveLeftoverCopies(path);
    // asked of the book just opened: a test of its own would open a large book twice
    if (!backupFile) {
        steps_.autoBackup(path);
        if (!mdlDAO::IsBookOpen()) // the backup closes the book for its copy and opens it again
            return notOpened();
    }
    mdlGlobal::WriteLog(QStringLiteral("打开账套，开始"));
    const bool broughtUp = !steps_.needsUpgrade || steps_.needsUpgrade();
    if (const int result = steps_.upgrade(); result != 0)
        return abandonOpen(result == mdlDAO::kErrDiskFull ? refusedBook(mdlDAO::DiskFullMessage(path)) : upgradeFailed());
    // a book the chain has just brought up is checked again in its new shape
    if (const jet::DatabasePtr book = mdlDAO::AcctBook(); book && broughtUp && steps_.checkBook)
        if (const QString why = steps_.checkBook(*book); !why.isEmpty())
            return abandonOpen(refusedBook(why));
    state_ = Factory::NewBaseInfo()->IsAcctStarted() ? State::Started : State::Upgraded;
    mdlGlobal::LoadDecimalDigits();
    loadInventoryDigits();
    mdlGlobal::WriteLog(QStringLiteral("打开账套，成功"));
    mdlGlobal::gstrAcctBookPath = path;
    path_ = path;
    backupFile_ = backupFile;
    if (!backupFile)
        return withoutMessage(Kind::Opened);
    return {Kind::Opened,
            QStringLiteral("您现在打开的是备份文件，原则上只能查看数据。\n如果要进行正常的业务处理，请重新打开主工作账套。"),
            dialogs::vbExclamation};
}

// A book held by another program, and a file refused for a cause of its own (no book, cannot be
// written, a full disk, a missing part), are told as the data layer words them; any other file that
// does not open surfaces as a failed upgrade, as the chain could not run on it.
Outcome BookLifeCycle::notOpened()
{
    if (mdlDAO::LastOpenRefusedByLock())
        return abandonOpen({Kind::LockRefused, mdlDAO::LastOpenError(), dialogs::vbExclamation});
    if (mdlDAO::LastOpenRefusedTheFile())
        return abandonOpen(refusedBook(mdlDAO::LastOpenError()));
    return abandonOpen(upgradeFailed());
}

Outcome BookLifeCycle::abandonOpen(Outcome outcome)
{
    if (mdlDAO::IsBookOpen()) {
        mdlGlobal::WriteLog(QStringLiteral("打开账套，失败"));
        mdlDAO::CloseAccountBook();
    }
    mdlGlobal::gstrAcctBookPath.clear();
    path_.clear();
    backupFile_ = false;
    state_ = State::Closed;
    return outcome;
}

// The inventory decimals stay as they were when the inventory settings have no row.
void BookLifeCycle::loadInventoryDigits()
{
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("select sfqyjxc,CHSLXSWS,CHDJXSWS,beginyear,beginue,Edition from jxcinitialize"));
    if (!rs->eof()) {
        const QVariant qty = rs->field(QStringLiteral("CHSLXSWS"));
        const QVariant price = rs->field(QStringLiteral("CHDJXSWS"));
        mdlGlobal::gintJxcQtyDigits = qty.isValid() && !qty.isNull() ? qty.toInt() : 0;
        mdlGlobal::gintJxcPriceDigits = price.isValid() && !price.isNull() ? price.toInt() : 0;
    }
    rs->close();
}

bool BookLifeCycle::close()
{
    if (!isOpen())
        return false;
    const QString path = path_;
    const bool backupFile = backupFile_;
    if (!backupFile)
        passingErrors([&] { steps_.saveLastBook(path); });
    FormRegistry::CloseBookWindows();
    mdlGlobal::WriteLog(QStringLiteral("关闭账套，开始"));
    mdlGlobal::WriteLog(QStringLiteral("关闭账套，成功"));
    // The closing copy reads the closed file: the lock stays until it is done, so that no program
    // opening the book meanwhile writes the file while it is copied.
    mdlDAO::CloseAccountBookKeepingLock();
    state_ = State::Closed;
    path_.clear();
    backupFile_ = false;
    if (!backupFile)
        passingErrors([&] { steps_.closingCopy(path); });
    mdlDAO::CloseAccountBook(); // lets the kept lock go
    mdlGlobal::gstrAcctBookPath.clear();
    return true;
}

bool BookLifeCycle::markStarted()
{
    if (state_ != State::Upgraded)
        return false;
    state_ = State::Started;
    return true;
}
