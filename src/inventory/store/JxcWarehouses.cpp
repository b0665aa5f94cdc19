/*
 * Keeps the rows of cangkudingyi and guards each change against what is stored at the moment of
 * writing. All and Find hand out every row with a digest of it; Modify and Remove take that digest
 * back and compare it with the row read again. Add, Modify and Remove each give runCheckedWrite
 * two steps, one that returns a refusal text and one that writes, so the checks belong to the
 * write itself. The two usage tests decide how far a warehouse may still change: documents naming
 * it fix its code, and any stock or value left also forbids deleting it.
 */
#include "inventory/store/JxcWarehouses.h"

#include "core/CheckedWrite.h"
#include "core/mdlDAO.h"
#include "inventory/store/JxcShownRecord.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/JxcLayers.h"
#include "platform/vb/vb.h"


namespace JxcWarehouses {

namespace {


bool exists(const QString& code) { return mdlDAO::RecordExists(QStringLiteral("cangkudingyi"), QStringLiteral("[ckdm]=") + JxcSql::q(code)); }

// Gives true at the first non-zero value. Rows holding only zeros do not count, and neither does a
// warehouse without rows.
bool anyNonZero(const QString& table, const QStringList& columns, const QString& code)
{
    // The join closes and reopens the brackets: sl, dj and je become [sl], [dj], [je].
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [%1] FROM [%2] WHERE [ckdm]=%3")
                                        .arg(columns.join(QStringLiteral("], [")), table, JxcSql::q(code)));
    for (; !rs->eof(); rs->moveNext())
        for (int i = 0; i < columns.size(); ++i)
            if (vb::Val(rs->field(i)) != 0)
                return true;
    return false;
}

QString shortCode(const QString& code)
{
    // "01" gets the message, "001" passes.
    return code.size() < 3 ? QStringLiteral("仓库代码为三位,请重新输入!") : QString();
}

// The readers and the check before a write share this one column list. warehouseRow takes the
// fields by position and the digest is made from the row read, so another column or order must be
// followed there too.
const QString kWarehouseColumns = QStringLiteral("SELECT [ckdm], [ckmc], [ckdz] FROM [cangkudingyi]");

QString storedWarehouseSql(const QString& code) { return kWarehouseColumns + QStringLiteral(" WHERE [ckdm]=") + JxcSql::q(code); }

Warehouse warehouseRow(const jet::Recordset& rs)
{
    return {vb::CStr(rs.field(0)), vb::CStr(rs.field(1)), vb::CStr(rs.field(2)), JxcShownRecord::RowOf(rs)};
}

// Inside the write: the warehouse is still there and still reads as the window showed it.
QString changedWarehouse(const QString& code, const QByteArray& loaded)
{
    return JxcShownRecord::Refusal(storedWarehouseSql(code), loaded, QStringLiteral("此仓库已被其他用户删除！"));
}

} // namespace

QList<Warehouse> All()
{
    QList<Warehouse> out;
    auto rs = mdlDAO::OpenRecordset(kWarehouseColumns + QStringLiteral(" ORDER BY [ckdm]"));
    for (; !rs->eof(); rs->moveNext())
        out << warehouseRow(*rs);
    return out;
}

// An unknown code gives a Warehouse with all members empty, the digest included.
Warehouse Find(const QString& code)
{
    auto rs = mdlDAO::OpenRecordset(storedWarehouseSql(code));
    return rs->eof() ? Warehouse{} : warehouseRow(*rs);
}

bool JXCPVQYWISHAPPEN(const QString& code)
{
    // A header can name a warehouse in either cka or ckb; both places are filled from the one
    // argument. The lines of J27 carry the warehouse code in sl, a column that holds a quantity in
    // other documents.
    return mdlDAO::RecordExists(QStringLiteral("jxcgczb"), QStringLiteral("[cka]=%1 OR [ckb]=%1").arg(JxcSql::q(code)))
           || mdlDAO::RecordExists(QStringLiteral("jxcgcfb"), QStringLiteral("[djlx]='J27' AND [sl]=") + JxcSql::q(code));
}

// Orders and payments name a warehouse too; deleting it would leave them naming nothing.
bool JXCPVQYWISHAPPEN1(const QString& code)
{
    return JXCPVQYWISHAPPEN(code) || anyNonZero(QStringLiteral("jxckcgcb"), {QStringLiteral("sl"), QStringLiteral("dj"), QStringLiteral("je")}, code)
           || anyNonZero(QStringLiteral("jxckcyeb"), {QStringLiteral("js"), QStringLiteral("jz")}, code);
}

QString Add(const Warehouse& w)
{
    if (QString refusal = shortCode(w.code); !refusal.isEmpty())
        return refusal;
    // The test for an existing code runs within the write, so a code added by another operator
    // while the window was open is still noticed.
    return mdlDAO::runCheckedWrite(
        [&] { return exists(w.code) ? QStringLiteral("您输入的仓库代码已存在,请重新输入!") : QString(); },
        [&] {
            if (JxcLayers::IsModuleStarted())
                JxcLayers::CFDDADD(w.code);
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [cangkudingyi] ([ckdm], [ckmc], [ckdz]) VALUES (%1, %2, %3)")
                                   .arg(JxcSql::q(w.code), JxcSql::q(w.name), JxcSql::q(w.address)));
        });
}

QString Modify(const QString& oldCode, const QByteArray& loaded, const Warehouse& w)
{
    if (QString refusal = shortCode(w.code); !refusal.isEmpty())
        return refusal;
    // Compared with case: "a01" changed to "A01" counts as recoded, so the usage test and the
    // update of the other tables apply to it, while the test for an existing code leaves it out
    // because it would find the warehouse itself.
    const bool recoded = w.code != oldCode;
    // The window fixes the code of a warehouse in use when it opens; a document saved since fixes it too.
    const auto refusal = [&] {
        // Comes first, so that the later refusals speak about a row that is still as the window
        // showed it.
        if (QString changed = changedWarehouse(oldCode, loaded); !changed.isEmpty())
            return changed;
        if (recoded && JXCPVQYWISHAPPEN(oldCode))
            return QStringLiteral("此仓库已有发生，不能修改仓库代码！");
        // A code that differs only in case is the same warehouse to the engine.
        if (w.code.compare(oldCode, Qt::CaseInsensitive) != 0 && exists(w.code))
            return QStringLiteral("此仓库代码已存在,请重新输入!");
        return QString();
    };
    return mdlDAO::runCheckedWrite(refusal, [&] {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cangkudingyi] SET [ckdm]=%1, [ckmc]=%2, [ckdz]=%3 WHERE [ckdm]=%4")
                               .arg(JxcSql::q(w.code), JxcSql::q(w.name), JxcSql::q(w.address), JxcSql::q(oldCode)));
        if (!recoded)
            return;
        // Layers and opening stock do not stop a new code, only documents do, so their rows have
        // to move to the new code here or they would name a warehouse that is gone.
        for (const char* table : {"jxckcgcb", "jxckcyeb"})
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE [%1] SET [ckdm]=%2 WHERE [ckdm]=%3")
                                   .arg(QString::fromLatin1(table), JxcSql::q(w.code), JxcSql::q(oldCode)));
    });
}

QString Remove(const QString& code, const QByteArray& loaded)
{
    return mdlDAO::runCheckedWrite(
        [&] {
            if (QString changed = changedWarehouse(code, loaded); !changed.isEmpty())
                return changed;
            return JXCPVQYWISHAPPEN1(code) ? QStringLiteral("此仓库含有货物,不能被删除!") : QString();
        },
        [&] {
            // Whatever jxckcyeb and jxckcgcb still hold for the code is zero in the tested columns
            // by now, so these rows can go with the warehouse.
            for (const char* table : {"jxckcyeb", "cangkudingyi", "jxckcgcb"})
                mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [%1] WHERE [ckdm]=%2").arg(QString::fromLatin1(table), JxcSql::q(code)));
        });
}

} // namespace JxcWarehouses
