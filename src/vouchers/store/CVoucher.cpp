// The voucher data class: one statement per member on the voucher tables.
#include "vouchers/store/CVoucher.h"

#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "ledger/store/CVoucherGroup.h"
#include "vouchers/store/VoucherMarks.h"
#include "vouchers/store/VoucherQueryOps.h"
#include "vouchers/store/VoucherTables.h"

namespace {

// Only the two voucher tables are named by a caller's text.
QString checkedTable(const QString& name)
{
    if (name.compare(VoucherTables::kCurrentYear, Qt::CaseInsensitive) == 0)
        return VoucherTables::kCurrentYear;
    if (name.compare(VoucherTables::kNextYear, Qt::CaseInsensitive) == 0)
        return VoucherTables::kNextYear;
    throw vb::VbError(5, QStringLiteral("凭证表名无效：") + name);
}

int wholeValue(const QVariant& value) { return value.isNull() ? 0 : int(vb::Val(value)); }

// The reversal of a stored amount: Null stays Null, a zero becomes the empty text.
QString negated(const QString& column)
{
    return QStringLiteral("IIf(IsNull(%1), Null, IIf(Val(%1) = 0, '', CStr(-Val(%1))))").arg(column);
}

} // namespace

QString CVoucher::tableOf(int vchYear) { return VoucherTables::TableOfYear(vchYear); }

// The rows the query window's checks read before the statement changes them. Val reads any stored
// text, where CInt fails on a line without a number and would fail the whole statement.
QString CVoucher::voucherCondition(int vchMonth, const QString& vchGroup, int vchNumber)
{
    return VoucherQueryOps::VoucherCondition(vchMonth, vchGroup, vchNumber);
}

int CVoucher::Check(int vchMonth, const QString& vchGroup, int vchNum, const QString& vchChecker,
                    const QString& vchTableName)
{
    return mdlDAO::ExecuteSql(QStringLiteral("UPDATE ") + checkedTable(vchTableName) + QStringLiteral(" SET Fchecker = ")
                              + mdlDAO::QuoteSql(vchChecker) + QStringLiteral(" WHERE ")
                              + voucherCondition(vchMonth, vchGroup, vchNum));
}

int CVoucher::Uncheck(int vchMonth, const QString& vchGroup, int vchNumber, const QString& vchTableName)
{
    return mdlDAO::ExecuteSql(QStringLiteral("UPDATE ") + checkedTable(vchTableName)
                              + QStringLiteral(" SET Fchecker = Null WHERE ")
                              + voucherCondition(vchMonth, vchGroup, vchNumber));
}

int CVoucher::GetTotal(int vchMonth, int vchYear)
{
    QString sql = QStringLiteral("SELECT Count(*) FROM ") + tableOf(vchYear) + QStringLiteral(" WHERE Val(Fcash) = 1");
    if (vchMonth >= 1)
        sql += QStringLiteral(" AND Val(ue) = ") + QString::number(vchMonth);
    return wholeValue(mdlDAO::GetScalar(sql));
}

int CVoucher::GetMaxNumber(int vchMonth, const QString& vchGroup) { return CVoucherGroup::LargestNumber(vchGroup, vchMonth); }

int CVoucher::GetNextNumber(int vchMonth, const QString& vchGroup, int vchYear)
{
    return CVoucherGroup::LargestNumber(vchGroup, vchMonth, tableOf(vchYear)) + 1;
}

int CVoucher::GetNextSerialNumber(int vchMonth, int vchYear) { return CVoucherGroup::LargestSerial(vchMonth, tableOf(vchYear)) + 1; }

QString CVoucher::GetModule(int vchMonth, const QString& vchGroup, int vchNumber, int vchYear)
{
    return vb::CStr(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT TOP 1 Fmodule FROM ") + tableOf(vchYear)
                                             + QStringLiteral(" WHERE ") + voucherCondition(vchMonth, vchGroup, vchNumber)),
                           QString()));
}

void CVoucher::GetVoucherDTO(int vchMonth, const QString& vchGroup, int vchNumber, int vchYear, bool& hasChecked,
                             bool& hasPosted, bool& isFAAdded, bool& isPSSAdded)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT ue, Fgroup, Fnum, Fposted, Fchecker, Fmodule FROM ")
                                    + tableOf(vchYear) + QStringLiteral(" WHERE ")
                                    + voucherCondition(vchMonth, vchGroup, vchNumber));
    if (!rs->eof()) {
        const QVariant checker = rs->field(QStringLiteral("Fchecker"));
        if (!checker.isNull())
            hasChecked = !vb::CStr(checker).isEmpty();
        const QVariant posted = rs->field(QStringLiteral("Fposted"));
        if (!posted.isNull())
            hasPosted = vb::CBool(posted);
        const QVariant module = rs->field(QStringLiteral("Fmodule"));
        if (!module.isNull()) {
            const QString source = vb::CStr(module);
            isFAAdded = source == QStringLiteral("FD") || source == QStringLiteral("ZC");
            isPSSAdded = source == QStringLiteral("进销存");
        }
    }
    rs->close();
}

int CVoucher::CheckAll(int vchMonth, const QString& Preparer, const QString& Checker, int vchYear)
{
    return mdlDAO::ExecuteSql(QStringLiteral("UPDATE ") + tableOf(vchYear) + QStringLiteral(" SET Fchecker = ")
                              + mdlDAO::QuoteSql(Checker) + QStringLiteral(" WHERE Val(ue) = ") + QString::number(vchMonth)
                              + QStringLiteral(" AND Len(Format(Fchecker)) = 0 AND Fpreparer <> ")
                              + mdlDAO::QuoteSql(Preparer));
}

int CVoucher::UncheckAll(int vchMonth, int vchYear)
{
    return mdlDAO::ExecuteSql(
        QStringLiteral("UPDATE %1 SET Fchecker = Null WHERE Val(ue) = %2").arg(tableOf(vchYear), QString::number(vchMonth)));
}

void CVoucher::WriteOff(int vchMonth, const QString& vchGroup, int srcNumber, int vchYear, const QString& vchPreparer,
                        const QString& vchExp)
{
    const QString table = tableOf(vchYear);
    const int number = GetNextNumber(vchMonth, vchGroup, vchYear);
    const int serial = GetNextSerialNumber(vchMonth, vchYear);
    mdlDAO::Transaction transaction;
    const QString sql =
        QStringLiteral("INSERT INTO %1 (Fcash, Fnum, Fgroup, Fpreparer, Fpay, Fattchment, Fdate, Fdate1, Zsfs, Fperiod, Ue, "
                       "Bj, Fexp, KmName, Facctid1, Facctid, Fclsname1, Fobjid1, Fobjname1, Fdebit, FfcyamtBorrow, "
                       "FfcyamtLend, Fcredit, Sdebit, Scredit, FsettleCode, Fsettleno, Fcyid, Fexchrate, Fprice, IsCredit, "
                       "IsQuantity, Fclsname2, Fobjid2, Fobjname2, Fclsname3, Fobjid3, fdc, Fposter, Fdeleted, dz, zph, sign, "
                       "fserialno) SELECT Fcash, %2, Fgroup, %3, '', Fattchment, Fdate, Fdate1, Zsfs, Fperiod, Ue, Bj, %4, "
                       "KmName, Facctid1, Facctid, Fclsname1, Fobjid1, Fobjname1, ")
            .arg(table, mdlDAO::QuoteSql(QString::number(number)), mdlDAO::QuoteSql(vchPreparer), mdlDAO::QuoteSql(vchExp))
        + QStringList{negated(QStringLiteral("Fdebit")), negated(QStringLiteral("FfcyamtBorrow")),
                      negated(QStringLiteral("FfcyamtLend")), negated(QStringLiteral("Fcredit")),
                      negated(QStringLiteral("Sdebit")), negated(QStringLiteral("Scredit"))}
              .join(QStringLiteral(", "))
        + QStringLiteral(", FsettleCode, Fsettleno, Fcyid, Fexchrate, Fprice, IsCredit, IsQuantity, Fclsname2, Fobjid2, "
                         "Fobjname2, Fclsname3, Fobjid3, fdc, Fposter, Fdeleted, dz, zph, sign, %1 FROM %2 WHERE ")
              .arg(mdlDAO::QuoteSql(QString::number(serial)), table)
        + voucherCondition(vchMonth, vchGroup, srcNumber);
    if (mdlDAO::ExecuteSql(sql) > 0)
        CVoucherGroup::UpdateMaxNumber(vchMonth, vchGroup, number);
    VoucherTables::CheckStoredVouchers(table, VoucherTables::VoucherFilter(vchMonth, vchGroup, QString::number(number)));
    transaction.Commit();
}

int CVoucher::SetSign(int vchMonth, const QString& vchGroup, int vchNumber, int vchYear)
{
    return VoucherMarks::MarkVoucher(tableOf(vchYear), vchMonth, vchGroup, QString::number(vchNumber));
}
