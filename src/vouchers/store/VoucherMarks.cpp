#include "vouchers/store/VoucherMarks.h"

#include "core/OperatorTables.h"
#include "core/mdlDAO.h"
#include "platform/vb/vb.h"
#include "vouchers/store/VoucherTables.h"

namespace VoucherMarks {

namespace {

bool onServer() { return jet::isServerBook(mdlDAO::AcctBook()->name()); }

QString marks() { return mdlDAO::QuoteIdentifier(OperatorTables::kVoucherMarks); }

QString ofTable(const QString& table) { return QStringLiteral(" WHERE VoucherTable = ") + mdlDAO::QuoteSql(table.toLower()); }

} // namespace

int MarkVoucher(const QString& table, int month, const QString& word, const QString& number)
{
    const QString voucher = VoucherTables::VoucherFilter(month, word, number);
    if (!onServer()) {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET Sign = False WHERE Sign <> False"));
        return mdlDAO::ExecuteSql(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET Sign = True WHERE ") + voucher);
    }
    // the connection's own table: nobody else writes it, so the two statements need no transaction
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ") + marks() + ofTable(table));
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO %1 (VoucherTable, ue, Fgroup, Fnum) VALUES (%2, %3, %4, %5)")
                           .arg(marks(), mdlDAO::QuoteSql(table.toLower()), mdlDAO::QuoteSql(QString::number(month)),
                                mdlDAO::QuoteSql(word), mdlDAO::QuoteSql(number)));
    return int(vb::Val(mdlDAO::GetScalar(QStringLiteral("SELECT Count(*) FROM ") + table + QStringLiteral(" WHERE ") + voucher)));
}

void UnmarkVoucher(const QString& table, int month, const QString& word, const QString& number)
{
    const QString voucher = VoucherTables::VoucherFilter(month, word, number);
    if (!onServer()) {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET Sign = False WHERE Sign <> 0 AND ") + voucher);
        return;
    }
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ") + marks() + ofTable(table) + QStringLiteral(" AND ") + voucher);
}

QString MarkedRows(const QString& table)
{
    if (!onServer())
        return QStringLiteral("Sign <> 0");
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT ue, Fgroup, Fnum FROM ") + marks() + ofTable(table));
    if (rs->eof())
        return QStringLiteral("1 = 0");
    const auto text = [&](int c) { return vb::CStr(vb::Nz(rs->field(c), QString())); };
    return VoucherTables::VoucherFilter(int(vb::Val(text(0))), text(1), text(2));
}

} // namespace VoucherMarks
