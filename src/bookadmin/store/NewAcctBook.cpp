// Making a new account book. The book is written into a hidden temporary file beside it and takes its
// name only when everything is committed, so no file ever carries the name of a half-made book: an
// interrupted creation leaves at most the temporary file, a failed one nothing.
#include "bookadmin/store/NewAcctBook.h"

#include "bookadmin/store/ServerBooks.h"
#include "core/basFile.h"
#include "platform/app/App.h"
#include "platform/jet/Jet.h"
#include "platform/vb/vb.h"
#include "core/mdlDAO.h"
#include "currentaccounts/store/CurrentAccountKinds.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace NewAcctBook {

namespace {

// Builds a new account book from a copy of the model database. CreateBook checks the request,
// compacts the model into a temporary file, fills it through writeBook in one transaction, closes
// it and renames it into place. For a server it goes through createOnServer, which calls
// CreateBook again for a local book and copies the result over. The steps of writeBook build on
// one another: the settings row and the chart must exist before the updates that read or mark
// them. A failure leaves as an exception, and the work file is deleted on the way out.
QString q(const QString& text) { return mdlDAO::QuoteSql(text); }

// Yields a quoted SQL literal of zeros for splicing into account codes. A count of zero or below
// gives an empty literal, so the splice adds nothing.
QString zeros(int count) { return q(QString(qMax(0, count), u'0')); }

void writeLog(jet::Database& db, const QString& user, const QString& action)
{
    // The clock is read once so that date and time belong to the same moment, even around
    // midnight.
    const QDateTime now = app::now();
    db.execute(QStringLiteral("INSERT INTO [SOperationLog] ([FUser],[FAction],[FDate],[FTime]) VALUES (%1,%2,%3,%4)")
                   .arg(q(user), q(action), now.date().toString(QStringLiteral("#yyyy-MM-dd#")),
                        now.time().toString(QStringLiteral("#HH:mm:ss#"))));
}

void writeSettingsRow(jet::Database& db, const BookSpec& spec)
{
    auto rs = db.openRecordset(QStringLiteral("SELECT * FROM [qpls]"), jet::dbOpenDynaset);
    rs->addNew();
    rs->setField(QStringLiteral("gc"), spec.bookName);
    rs->setField(QStringLiteral("kmjs"), spec.levels);
    int total = 0;
    // All six levels are written, the unused ones with length 0. Three levels of 4, 2 and 2 give
    // km1 to km6 as 4, 2, 2, 0, 0, 0 and the running totals kmcd1 to kmcd6 as 4, 6, 8, 8, 8, 8;
    // kmcd then holds 8.
    for (int level = 1; level <= 6; ++level) {
        const int length = level <= spec.levels ? spec.lengths[size_t(level - 1)] : 0;
        total += length;
        rs->setField(QStringLiteral("km%1").arg(level), length);
        rs->setField(QStringLiteral("kmcd%1").arg(level), total);
    }
    rs->setField(QStringLiteral("kmcd"), total);
    // The starting period is stored twice, here as text and below in ztBeginYear and ztBeginMonth
    // as numbers. startCurrentAccounts later copies ij and ue.
    rs->setField(QStringLiteral("ij"), QString::number(spec.startYear));
    rs->setField(QStringLiteral("ue"), QString::number(spec.startMonth));
    rs->setField(QStringLiteral("ztBeginYear"), spec.startYear);
    rs->setField(QStringLiteral("ztBeginMonth"), spec.startMonth);
    rs->setField(QStringLiteral("bbdm"), spec.currencyCode);
    rs->setField(QStringLiteral("biming"), spec.currencyName);
    rs->setField(QStringLiteral("ri"), 1);
    rs->setField(QStringLiteral("idpass"), -1);
    rs->setField(QStringLiteral("sfqyzt"), 0);
    rs->setField(QStringLiteral("modiidword"), 0);
    rs->setField(QStringLiteral("kjmonitor"), spec.controller);
    rs->setField(QStringLiteral("slxsws"), spec.qtyDecimals);
    rs->setField(QStringLiteral("djxsws"), spec.priceDecimals);
    // Without an industry the stored id is 0 whatever spec.tradeId holds, which matches the chart
    // table that copyPresetChart picks.
    rs->setField(QStringLiteral("TradeID"), spec.industryPosition < 0 ? 0 : spec.tradeId);
    // Columns the wizard does not name start as the upgrade starts them in older books, so that no
    // reader of the settings meets a Null.
    if (rs->fieldIndex(QStringLiteral("hlxsws")) >= 0)
        rs->setField(QStringLiteral("hlxsws"), 4);
    if (rs->fieldIndex(QStringLiteral("insertSL")) >= 0)
        rs->setField(QStringLiteral("insertSL"), QStringLiteral("0"));
    // The row begun by addNew is saved only by this call.
    rs->update();
    rs->close();
}

// The preset chart copied from the model and cut to the book's code structure.
void copyPresetChart(jet::Database& db, const BookSpec& spec, const QString& modelPath)
{
    // A negative industryPosition means that no industry was chosen. The chart then comes from
    // km00 and its codes are handled by the short branch below.
    const bool withIndustry = spec.industryPosition >= 0;
    db.execute(QStringLiteral("INSERT INTO [qpyeyjlj] ([kmxz], [zb], [sjkm], [facctid], [kmname], [jd]) "
                              "SELECT [kmxz], [zbxs], [sjkm], [kmdm], [kmmc], [yefx] FROM [%1] IN %2")
                   .arg(ChartTable(withIndustry ? spec.tradeId : 0), q(modelPath)));

    // An empty pattern clears the cash flow table; otherwise the rows whose Dm matches it stay and
    // those without a Dm go too. In the engine's LIKE a ? stands for one character.
    const QString pattern = withIndustry ? CashFlowPattern(spec.industryPosition, spec.tradeId) : QString();
    if (pattern.isEmpty())
        db.execute(QStringLiteral("DELETE FROM [现金流量表]"));
    else
        db.execute(QStringLiteral("DELETE FROM [现金流量表] WHERE [Dm] IS NULL OR NOT ([Dm] LIKE %1)").arg(q(pattern)));

    const int l1 = spec.lengths[0];
    const int l2 = spec.levels >= 2 ? spec.lengths[1] : 0;
    const int l3 = spec.levels >= 3 ? spec.lengths[2] : 0;
    // The general chart's three-digit codes are widened to the first level's length by zeros after
    // the first digit: with a length of 4, 101 becomes 1001; with 3 it stays 101. Other codes are
    // not touched.
    if (!withIndustry) {
        // Only rows that carry a code: the totals row "合计" has none and must keep none.
        db.execute(QStringLiteral("UPDATE [qpyeyjlj] SET [facctid]=Left([facctid],1) & %1 & Right([facctid],2) "
                                  "WHERE Len([facctid])=3")
                       .arg(zeros(l1 - 3)));
        return;
    }
    // Level 3 is recognised by length while level 2 still has the model's two digits, so this must
    // come before the widening of level 2. The first level is not resized in this branch, so
    // lengths[0] must equal the width the chart itself uses. With 4, codes longer than 6 are level
    // 3.
    const QString level3 = QStringLiteral("Len([facctid])>%1").arg(l1 + 2);
    // Taking 10020101 with a first level of 4: no third level deletes the row, a length of 1 gives
    // 1002011, 2 leaves it as it is, and 3 gives 100201001.
    if (l3 == 0)
        db.execute(QStringLiteral("DELETE FROM [qpyeyjlj] WHERE ") + level3);
    else if (l3 == 1)
        db.execute(QStringLiteral("UPDATE [qpyeyjlj] SET [facctid]=Left([facctid],%1) & Right([facctid],1) WHERE ")
                       .arg(l1 + 2) + level3);
    else
        db.execute(QStringLiteral("UPDATE [qpyeyjlj] SET [facctid]=Left([facctid],%1) & %2 & Right([facctid],2) WHERE ")
                       .arg(l1 + 2)
                       .arg(zeros(l3 - 2)) + level3);
    // Mid keeps the whole tail, so one statement serves levels 2 and 3. With lengths 4 and 3,
    // 100201 becomes 1002001 and 10020101 becomes 100200101.
    db.execute(QStringLiteral("UPDATE [qpyeyjlj] SET [facctid]=Left([facctid],%1) & %2 & Mid([facctid],%3) "
                              "WHERE Len([facctid])>%1")
                   .arg(l1)
                   .arg(zeros(l2 - 2))
                   .arg(l1 + 1));
    // The parent codes of level-3 rows must follow, or they would point at codes that no longer
    // exist: parent 100201 becomes 1002001. The condition measures codes already widened by the
    // statement before, hence l1 + l2 and this order.
    db.execute(QStringLiteral("UPDATE [qpyeyjlj] SET [sjkm]=Left([sjkm],%1) & %2 & Right([sjkm],2) "
                              "WHERE Len([facctid])>%3")
                   .arg(l1)
                   .arg(zeros(l2 - 2))
                   .arg(l1 + l2));

    // A chart whose level-3 codes under one parent share their last digit cannot be cut to one digit.
    const QVariant duplicate = db.scalar(QStringLiteral("SELECT TOP 1 [facctid] FROM [qpyeyjlj] WHERE [facctid] IS NOT "
                                                        "NULL GROUP BY [facctid] HAVING COUNT(*)>1"));
    // With a third level of one digit, 10020101 and 10020111 both become 1002011. Throwing here,
    // inside the transaction, abandons the book. The totals row is outside the check because it
    // has no code.
    if (duplicate.isValid() && !duplicate.isNull())
        throw jet::JetError(3022, QStringLiteral("预设科目表按三级科目代码长度缩短后，科目代码“%1”重复，"
                                                 "请加大三级科目代码长度。")
                                      .arg(duplicate.toString()));
}

// No account of a new book keeps foreign currency or an auxiliary item; the creator gets every right.
void UpdateRecord(jet::Database& db, const BookSpec& spec)
{
    // These updates have no condition and reach just the rows present, so they must run after the
    // chart and the totals row are in.
    db.execute(QStringLiteral("UPDATE [qpyeyjlj] SET [bbhs]='no'"));
    db.execute(QStringLiteral("UPDATE [qpyeyjlj] SET [fzhsxm]='(无)'"));
    QStringList columns{QStringLiteral("[UserName]"), QStringLiteral("[UserPID]")};
    QStringList values{q(spec.userName), q(spec.userPID)};
    // The rights are the columns x0 up to x followed by kRightsCount - 1, so the constant must
    // agree with the columns of xyyhglk.
    for (int right = 0; right < kRightsCount; ++right) {
        columns << QStringLiteral("[x%1]").arg(right);
        values << QStringLiteral("True");
    }
    db.execute(QStringLiteral("INSERT INTO [xyyhglk] (%1) VALUES (%2)")
                   .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
}

// A new book has no dealings to convert: its current accounts carry their kinds from the start and
// current-account management begins with the book, so that no upgrade is asked for later.
void startCurrentAccounts(jet::Database& db)
{
    std::vector<std::pair<QString, QString>> accounts;
    auto rs = db.openRecordset(QStringLiteral("SELECT [facctid], [kmname] FROM [qpyeyjlj] WHERE [kmxz]='往来科目' ORDER BY [facctid]"));
    // The accounts are collected and the recordset closed before the table is updated, so the loop
    // does not read rows while they change.
    for (; !rs->eof(); rs->moveNext())
        accounts.emplace_back(vb::CStr(vb::Nz(rs->field(0), QString())), vb::CStr(vb::Nz(rs->field(1), QString())));
    rs->close();
    const std::vector<QString> kinds = CurrentAccountKinds::ProposedKinds(accounts);
    // Kinds and accounts are paired by index, so ProposedKinds must return one kind for each
    // account in the same order.
    for (size_t i = 0; i < accounts.size(); ++i)
        db.execute(QStringLiteral("UPDATE [qpyeyjlj] SET [wlsx]=%1 WHERE [facctid]=%2").arg(q(kinds[i]), q(accounts[i].first)));
    // The start year and month are taken from the settings row itself, which writeSettingsRow must
    // have added before.
    db.execute(QStringLiteral("UPDATE [qpls] SET [sfqywlgl]=True, [wlqyn]=[ij], [wlqyy]=[ue]"));
}

void writeBook(jet::Database& db, const BookSpec& spec, const QString& modelPath)
{
    // Both log entries belong to the caller's transaction, so a book that fails halfway keeps
    // neither.
    writeLog(db, spec.userName, QStringLiteral("新建账套，开始"));
    writeSettingsRow(db, spec);
    db.execute(QStringLiteral("INSERT INTO [bibie] ([bbdm], [biming], [zsfs]) VALUES (%1, %2, '*')")
                   .arg(q(spec.currencyCode), q(spec.currencyName)));
    // The totals row has a name but no code, and the code changes in copyPresetChart select by
    // code length, so they pass it by.
    db.execute(QStringLiteral("INSERT INTO [qpyeyjlj] ([kmname]) VALUES ('合计')"));
    copyPresetChart(db, spec, modelPath);
    UpdateRecord(db, spec);
    startCurrentAccounts(db);
    writeLog(db, spec.userName, QStringLiteral("新建账套，成功"));
}

const QString kNameTaken = QStringLiteral("输入的账套文件名已经使用，请重新输入！");
constexpr int kErrPathAccess = 75; // the runtime's "path/file access error"

// As the engine creates a new database file; the temporary file starts readable by its owner only.
constexpr QFileDevice::Permissions kBookPermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser
    | QFileDevice::ReadGroup | QFileDevice::ReadOther;

std::function<void(const QString&)>& beforeNaming()
{
    // One function shared by the whole process: SetBeforeNaming replaces it and CreateBook calls
    // it if it is set. It stays in force until replaced; an empty function turns it off.
    static std::function<void(const QString&)> probe;
    return probe;
}

void removeBookFile(const QString& path)
{
    // The engine's journal lies beside the database under the same name plus a suffix and would
    // otherwise be left behind. Files that are not there are ignored.
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

} // namespace

std::vector<Industry> ReadIndustries(const QString& modelPath)
{
    auto model = mdlDAO::workspace().openDatabase(modelPath, true);
    std::vector<Industry> out;
    try {
        // Ids outside 1 to 99 are left out, among them 0, the number that stands for no industry
        // in ChartTable. The list follows DispID, not the id.
        auto rs = model->openRecordset(QStringLiteral("SELECT [TradeID], [TradeName] FROM [TradeType] WHERE [TradeID] "
                                                      "BETWEEN 1 AND 99 ORDER BY [DispID]"));
        for (; !rs->eof(); rs->moveNext())
            out.push_back({vb::CInt(rs->field(0)), vb::Nz(rs->field(1)).toString()});
        rs->close();
    } catch (...) {
        // The model is closed on the error path as well, before the exception goes on to the
        // caller.
        model->close();
        throw;
    }
    model->close();
    return out;
}

int Level1Length(int position)
{
    // The choice goes by position, not by TradeID; a position not listed, including a negative
    // one, gives 3.
    switch (position) {
    case 0: case 1: case 2: case 3: case 4: case 7: case 19: case 20:
        return 4;
    default:
        return 3;
    }
}

// The conditional covers the whole test, so positions 0 to 3 and 19 give 2 and the others 0.
int Level3LowerBound(int position) { return (position >= 0 && position <= 3) || position == 19 ? 2 : 0; }

QString CashFlowPattern(int position, int tradeId)
{
    if (position < 0 || (position >= 5 && position <= 7))
        return {};
    if (position <= 4)
        return QString::number(tradeId) + QStringLiteral("??");
    return QStringLiteral("0??");
}

// The number is padded to two digits: 0 gives km00, 7 gives km07 and 12 gives km12.
QString ChartTable(int tradeId) { return QStringLiteral("km%1").arg(tradeId, 2, 10, QLatin1Char('0')); }

QString BookPath(const QString& fileName, const QString& folder)
{
    // An empty folder means the program's own. GetAppPath is joined without a separator here, so
    // its result must already end with one.
    const QString base = folder.isEmpty() ? basFile::GetAppPath() : basFile::AppendBackslash(folder);
    return base + fileName.trimmed() + QStringLiteral(".qpl");
}

QString CheckCodeStructure(int levels, const std::array<int, 6>& lengths)
{
    static const char* const kMissing[] = {"二", "三", "四", "五", "六"};
    if (levels == 0)
        return QStringLiteral("请选择会计科目级数！");
    // The first gap is the one reported: three levels with lengths 4, 2, 0 name level 3. The word
    // is found at level - 2 because the list starts with the second level.
    for (int level = 2; level <= 6; ++level) {
        if (levels >= level && lengths[size_t(level - 1)] == 0)
            return QStringLiteral("请选择%1级科目代码长度！").arg(QString::fromUtf8(kMissing[level - 2]));
    }
    int total = 0;
    // All six lengths are added, also those beyond the chosen number of levels, so unused ones
    // should be 0.
    for (int length : lengths)
        total += length;
    if (total > kMaxCodeLength)
        return QStringLiteral("科目代码总长度不能超过15！");
    return {};
}

void SetBeforeNaming(std::function<void(const QString& workFile)> probe) { beforeNaming() = std::move(probe); }

QString CheckFileNameLength(const QString& fileName)
{
    const int limit = basFile::MaxBookNameBytes();
    // The limit counts bytes of the encoded file name, not characters; the message divides by 3
    // because a Chinese character takes three bytes in UTF-8. The name is trimmed as in BookPath.
    if (QFile::encodeName(fileName.trimmed()).size() <= limit)
        return {};
    return QStringLiteral("账套文件名太长，请不要超过%1个英文字符或%2个汉字！").arg(limit).arg(limit / 3);
}

QString BookName(const BookSpec& spec, const QString& folder)
{
    // A server text that does not parse falls through to a file path, which is why createOnServer
    // parses it before asking for the name.
    if (const auto server = jet::ServerBookName::parse(spec.server))
        return server->withSchema(spec.fileName.trimmed()).toString();
    return BookPath(spec.fileName, folder);
}

namespace {

// The server's limit on a name (63 bytes), and the file name rules, since backups are files.
constexpr int kMaxServerNameBytes = 63;

void createOnServer(const BookSpec& spec, const QString& modelPath)
{
    const auto server = jet::ServerBookName::parse(spec.server);
    if (!server)
        throw vb::VbError(vb::kInvalidArgument, QStringLiteral("“%1”不是数据库服务器的连接。").arg(spec.server));
    if (spec.fileName.trimmed().toUtf8().size() > kMaxServerNameBytes)
        throw vb::VbError(vb::kInvalidArgument, QStringLiteral("服务器上的账套名太长，请不要超过%1个英文字符或%2个汉字！")
                                                   .arg(kMaxServerNameBytes).arg(kMaxServerNameBytes / 3));
    const QString name = BookName(spec);
    // Asked before the book is built, so that a name already listed costs no work. Upper and lower
    // case count as the same name.
    if (ServerBooks::Names().contains(name, Qt::CaseInsensitive))
        throw jet::JetError(kErrBookExists, kNameTaken);
    // The folder and the local book in it are deleted when this object goes out of scope, on
    // success and on failure.
    QTemporaryDir work;
    if (!work.isValid())
        throw jet::JetError(kErrPathAccess, QStringLiteral("不能建立临时文件夹：%1").arg(work.errorString()));
    BookSpec local = spec;
    // With the server cleared, CreateBook takes its local path; otherwise it would come straight
    // back here without end.
    local.server.clear();
    CreateBook(local, modelPath, work.path());
    try {
        ServerBooks::CopyFileToServer(BookPath(local.fileName, work.path()), name);
    } catch (const jet::JetError& e) {
        // The name can be taken while the local book is being built. That case gets the same
        // message as the early check, with the source and detail of the copy's error kept.
        if (e.number() == kErrBookExists)
            throw jet::JetError(kErrBookExists, kNameTaken, e.source(), e.detail());
        throw;
    }
    // The name is listed only after the copy succeeded, so a failed copy adds no entry.
    ServerBooks::Add(name);
}

} // namespace

void CreateBook(const BookSpec& spec, const QString& modelPath, const QString& folder)
{
    if (!spec.server.isEmpty())
        return createOnServer(spec, modelPath);
    const QString model = modelPath.isEmpty() ? basFile::GetAppPath() + QStringLiteral("Corvane.MDL") : modelPath;
    const QString path = BookPath(spec.fileName, folder);
    if (const QString tooLong = CheckFileNameLength(spec.fileName); !tooLong.isEmpty())
        throw vb::VbError(vb::kInvalidArgument, tooLong);
    // An early answer for the user; the rename at the end is what finally guards an existing file.
    // The checks up to here run before any file is created, so they have nothing to clean up.
    if (QFileInfo::exists(path))
        throw jet::JetError(kErrBookExists, kNameTaken);
    const QString structure = CheckCodeStructure(spec.levels, spec.lengths);
    if (!structure.isEmpty())
        throw vb::VbError(vb::kInvalidArgument, structure);

    // Lying in the target's folder, the work file can take its final name by a rename instead of a
    // copy. Opening it creates the file and shows that the folder can be written to.
    auto work = basFile::temporaryBeside(path);
    if (!work->open())
        throw jet::JetError(kErrPathAccess,
                            QStringLiteral("不能在文件夹“%1”中建立账套文件。").arg(QFileInfo(path).absolutePath()));
    work->close(); // the engine writes the copy of the model into this empty file
    const QString workPath = work->fileName();
    jet::DatabasePtr book;
    try {
        {
            auto source = mdlDAO::workspace().openDatabase(model, true);
            try {
                source->compactInto(workPath);
            } catch (...) {
                source->close();
                throw;
            }
            source->close();
        }
        // Set before the rename, so the book does not appear under its name with the temporary
        // file's narrower permissions.
        QFile::setPermissions(workPath, kBookPermissions);
        book = mdlDAO::OpenDatabase(workPath);
        // The preset chart is read from the model by IN '…', which must be attached before the transaction.
        book->attachExternal(model);
        // All rows of the book are written in one transaction; an exception from writeBook passes
        // through to the catch below, which deletes the file.
        mdlDAO::runInTransaction([&] {
            writeBook(*book, spec, model);
            book->refresh();
        });
        // The book is closed before it is renamed, so the engine no longer has it open when its
        // name changes. The probe also sees a closed, complete file.
        mdlDAO::CloseDatabase(book);
        if (beforeNaming())
            beforeNaming()(workPath);
        // QFile::rename never replaces: a file that took the name meanwhile is kept.
        if (!QFile::rename(workPath, path)) {
            // A failed rename has two meanings: the name was taken since the first check, or the
            // file system refused. The caller gets a different error number for each.
            if (QFileInfo::exists(path))
                throw jet::JetError(kErrBookExists, kNameTaken);
            throw jet::JetError(kErrPathAccess, QStringLiteral("不能把新账套保存为“%1”。").arg(path));
        }
        // The temporary name no longer belongs to this object after the rename, so its automatic
        // removal is switched off.
        work->setAutoRemove(false);
    } catch (...) {
        // Control can arrive here from any step, so book may still be null or already closed. Only
        // the work file is deleted; a file that took the final name in the meantime is left alone.
        mdlDAO::CloseDatabase(book);
        removeBookFile(workPath);
        throw;
    }
}

} // namespace NewAcctBook
