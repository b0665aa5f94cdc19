// The staff category gateway.
#include "ledger/store/CEmployeeCategory.h"

#include "ledger/store/NamedRecord.h"
#include "core/CheckedWrite.h"
#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/error/NumberedError.h"

namespace {

const QString kSource = QStringLiteral("CEmployeeCategory");

QString q(const QString& value) { return mdlDAO::QuoteSql(value); }

void rename(const QString& table, const QString& column, const QString& oldName, const QString& newName)
{
    // Place %2 stands for the same column twice, so only rows that hold the old name are
    // rewritten; a table without such rows is left as it is.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [%1] SET [%2] = %3 WHERE [%2] = %4").arg(table, column, q(newName), q(oldName)));
}

} // namespace

void CEmployeeCategory::ShowError() const
{
    mdlGlobal::ShowMsgBox(QStringLiteral("错误代码：%1\n错误描述：%2").arg(errorNumber_).arg(errorDescription_),
                          dialogs::vbCritical, kSource);
}

std::vector<CEmployeeCategory> CEmployeeCategory::getAllItems() const
{
    std::vector<CEmployeeCategory> items;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT zylbmc FROM zylb"));
    for (; !rs->eof(); rs->moveNext()) {
        CEmployeeCategory item;
        item.Name = rs->field(QStringLiteral("zylbmc")).toString();
        items.push_back(item);
    }
    return items;
}

bool CEmployeeCategory::getItem()
{
    const QVariant stored = mdlDAO::GetScalar(QStringLiteral("SELECT zylbmc FROM zylb WHERE zylbmc = ") + q(Name));
    if (!stored.isValid())
        return false;
    // The lookup may match in another letter case: Name "abc" becomes "ABC" if that is how zylb
    // holds it. When nothing is found, Name keeps its value.
    Name = stored.toString();
    return true;
}

bool CEmployeeCategory::IsItemValid() const
{
    // Valid means free to use here. The category's own row counts as well, which is why updateItem
    // does not ask this when only the letter case changes.
    return !mdlDAO::ValueExists(QStringLiteral("zylb"), QStringLiteral("zylbmc"), Name);
}

bool CEmployeeCategory::IsItemHappened() const
{
    return mdlDAO::ValueExists(QStringLiteral("zhiyuan"), QStringLiteral("职员类别"), Name)
        || mdlDAO::ValueExists(QStringLiteral("GZ_FYFP"), QStringLiteral("lb"), Name);
}

// The result is false in every case, so a catch block can return it directly. An exception that is
// not a NumberedError is kept as number 0 with a general text, and its own message is dropped.
bool CEmployeeCategory::keepError(const std::exception& error)
{
    const auto* numbered = dynamic_cast<const errors::NumberedError*>(&error);
    errorNumber_ = numbered ? numbered->number() : 0;
    errorDescription_ = numbered ? numbered->description() : QStringLiteral("数据库操作失败。");
    return false;
}

namespace staffcategory {
QString takenRefusal(const QString& name) { return QStringLiteral("类别名称【%1】已经存在，请重新输入！").arg(name); }
} // namespace staffcategory

// The test and the insert go to runCheckedWrite together, so no other operator can take the name
// between them. A refusal comes back as text and sets refused_; an exception goes to keepError and
// leaves it false, which is how a caller tells the two apart.
bool CEmployeeCategory::AddItem()
{
    refused_ = false;
    try {
        return refuse(mdlDAO::runCheckedWrite(
            [&] { return IsItemValid() ? QString() : staffcategory::takenRefusal(Name); },
            [&] { mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO zylb (zylbmc) VALUES (%1)").arg(q(Name))); }));
    } catch (const std::exception& e) {
        return keepError(e);
    }
}

// Turns the refusal text into the result of the changing members. Success leaves the number and
// description of an earlier error in place, so they mean something only after a false result.
bool CEmployeeCategory::refuse(const QString& refusal)
{
    if (refusal.isEmpty())
        return true;
    refused_ = true;
    errorNumber_ = 0;
    errorDescription_ = refusal;
    return false;
}

// Usage is asked in the same transaction as the deletion, since zhiyuan and GZ_FYFP refer to a
// category by its name and would otherwise keep one that no longer exists.
bool CEmployeeCategory::DeleteItem()
{
    refused_ = false;
    try {
        return refuse(mdlDAO::runCheckedWrite(
            [&] { return IsItemHappened() ? QStringLiteral("【%1】已有发生，不能删除！").arg(Name) : QString(); },
            [&] { mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zylb WHERE zylbmc = ") + q(Name)); }));
    } catch (const std::exception& e) {
        return keepError(e);
    }
}

bool CEmployeeCategory::updateItem(const QString& oldName)
{
    refused_ = false;
    // The category is its own name: one renamed or deleted by another operator since it was loaded
    // is not stored under oldName as loaded (the book finds names without letter case).
    const auto refusal = [&] {
        // This test comes first: if oldName is no longer stored as loaded, the operator should
        // learn that the record changed, not that the new name is taken.
        if (!namedrecord::StoredAsLoaded(QStringLiteral("zylb"), QStringLiteral("zylbmc"), oldName))
            return loadedrecord::kChangedRecordMessage;
        // Changing "abc" to "ABC" would find the category's own row and be refused as taken, so
        // the test is skipped when only the letter case differs.
        if (Name.compare(oldName, Qt::CaseInsensitive) != 0 && !IsItemValid())
            return staffcategory::takenRefusal(Name);
        return QString();
    };
    try {
        // Staff and wage rows hold the name itself and no key, so all three tables must change
        // together or those rows would lose their category.
        return refuse(mdlDAO::runCheckedWrite(refusal, [&] {
            rename(QStringLiteral("zylb"), QStringLiteral("zylbmc"), oldName, Name);
            rename(QStringLiteral("zhiyuan"), QStringLiteral("职员类别"), oldName, Name);
            rename(QStringLiteral("GZ_FYFP"), QStringLiteral("lb"), oldName, Name);
        }));
    } catch (const std::exception& e) {
        return keepError(e);
    }
}
