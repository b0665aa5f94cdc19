// Whole-voucher operations of the voucher query window. The table is xpzk while the window shows the
// book's year and xpzk_Next for the next year; the linked tables (payroll allocation, write-off links,
// m4box) belong to the book's year and are touched only then.
#include "vouchers/store/VoucherQueryOps.h"

#include "core/LoadedRecord.h"
#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/store/CVoucherGroup.h"
#include "platform/vb/vb.h"
#include "reports/engine/KvTempTable.h"
#include "vouchers/store/CVoucher.h"
#include "vouchers/store/LoadedVoucher.h"
#include "vouchers/store/VoucherTables.h"
#include "vouchers/store/basYsyf.h"

#include <QMap>

namespace VoucherQueryOps {

namespace {

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }

QString textOf(const QVariant& value) { return vb::CStr(vb::Nz(value, QString())); }

int yearIndex(const QueryView& view) { return view.nextYear ? 1 : 0; }

bool isSingleMonth(int month) { return month >= 1 && month <= 12; }

// The voucher's first row in the window's month, or an empty recordset.
jet::RecordsetPtr firstRow(const QueryView& view, const SelectedVoucher& voucher, int month)
{
    return mdlDAO::OpenRecordset(QStringLiteral("SELECT TOP 1 Fchecker, Fposted, Fmodule FROM ") + VoucherTable(view)
                                 + QStringLiteral(" WHERE ") + VoucherCondition(month, voucher.word, NumberOf(voucher))
                                 + QStringLiteral(" ORDER BY Val(Fcash)"));
}

bool isAudited(const QVariant& checker) { return !VoucherTables::IsUnaudited(checker); }

// "'2026年第5期记字第3号'": how the questions name a voucher.
QString quotedVoucher(const QueryView& view, int month, const SelectedVoucher& voucher)
{
    return QStringLiteral("'") + view.yearText + QStringLiteral("第") + QString::number(month) + QStringLiteral("期")
           + voucher.word + QStringLiteral("字第") + voucher.number + QStringLiteral("号'");
}

void deletePayrollRows(const SelectedVoucher& voucher, int month)
{
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM GZ_FYFP WHERE sType = '凭证' AND Val(XpzH) = %1 AND Month(sTime) = %2 "
                                      "AND XpzZ = ")
                           .arg(NumberOf(voucher))
                           .arg(month)
                       + q(voucher.word));
}

void deleteWriteOffLinks(const SelectedVoucher& voucher, int month)
{
    const QString year = QString::number(BookYear());
    const QString number = QString::number(NumberOf(voucher));
    basYsyf::DeleteWriteOffsOfVoucher(number, voucher.word, QString::number(month), year);
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zhanghzb WHERE l3 = %1 AND Val(l4) = %2 AND Val(l6) = %3 AND l5 = ")
                           .arg(q(year), number, QString::number(month))
                       + q(voucher.word));
}

// The depreciation run takes the cards whose mark is empty: deleting its voucher lets it run again.
void reopenDepreciation(int month)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE gdzc%1 SET gdzcbf = qcgdzcbf WHERE Val(qcbenweibi & '') <> 0").arg(month));
}

const QStringList kNumberColumns{QStringLiteral("汇率"), QStringLiteral("原币金额"), QStringLiteral("借方金额"),
                                 QStringLiteral("贷方金额")};
const QStringList kAmountColumns{QStringLiteral("原币金额"), QStringLiteral("借方金额"), QStringLiteral("贷方金额")};

} // namespace

// ---- Shared

QString VoucherCondition(int month, const QString& word, int number)
{
    return QStringLiteral("Val(ue) = %1 AND Val(Fnum) = %2 AND Fgroup = ").arg(month).arg(number) + q(word);
}

QString ListedColumns()
{
    return QStringLiteral("SELECT fchecker, fdate1, fgroup, fnum, fexp, facctid1, kmname, htcode, fcyid, fexchrate, "
                          "ffcyamtborrow, ffcyamtlend, fdebit, fcredit, fserialno, ue FROM ");
}

QString ListedVoucherSql(const QueryView& view, int month, const QString& word, int number)
{
    return ListedColumns() + u'[' + VoucherTable(view) + QStringLiteral("] WHERE ") + VoucherCondition(month, word, number)
           + QStringLiteral(" ORDER BY Val([FCash])");
}

int NumberOf(const SelectedVoucher& voucher) { return int(vb::Val(voucher.number)); }

int BookYear() { return int(vb::Val(mdlDAO::GetScalar(QStringLiteral("SELECT TOP 1 ij FROM qpls")))); }

QString RightRefusal(const QString& right)
{
    static const QMap<QString, QString> names{{QStringLiteral("x0"), QStringLiteral("录入凭证")},
                                              {QStringLiteral("x1"), QStringLiteral("修改凭证")},
                                              {QStringLiteral("x2"), QStringLiteral("删除凭证")},
                                              {QStringLiteral("x3"), QStringLiteral("审核凭证")}};
    if (mdlGlobal::HasRight(right))
        return {};
    return QStringLiteral("对不起，您没有【%1】的权限！").arg(names.value(right, right));
}

OpResult Refused(const QString& message)
{
    OpResult result;
    result.message = message;
    result.title = QStringLiteral("提示");
    return result;
}

QString ProtectedVoucherRefusal(const QueryView& view, const SelectedVoucher& voucher, int month, const QString& verb)
{
    auto rs = firstRow(view, voucher, month);
    if (rs->eof())
        return {};
    const QString module = textOf(rs->field(QStringLiteral("Fmodule")));
    if (isAudited(rs->field(QStringLiteral("Fchecker"))))
        return QStringLiteral("凭证已经审核不能") + verb + u'！';
    if (vb::CBool(vb::Nz(rs->field(QStringLiteral("Fposted")), false)))
        return QStringLiteral("凭证已经过帐不能") + verb + u'！';
    if (module == QStringLiteral("ZC") || module == QStringLiteral("进销存"))
        return QStringLiteral("凭证是由固定资产或进销存生成的不能") + verb + u'！';
    return {};
}

// ---- The window's rules

QString VoucherTable(const QueryView& view) { return VoucherTables::TableOfYear(yearIndex(view)); }

int SelectedYear(const QueryView& view) { return int(vb::Val(view.yearText)); }

bool IsMonthClosed(const QueryView& view, int month)
{
    if (view.nextYear || !isSingleMonth(month))
        return false;
    return vb::CBool(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT TOP 1 Sfjz%1 FROM qpls").arg(month)), false));
}

bool CheckIsWork(const QueryView& view, int year, int month)
{
    if (view.nextYear)
        return true;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT TOP 1 ztbeginYear, ztbeginMonth FROM qpls"));
    if (rs->eof())
        return true;
    return !(int(vb::Val(rs->field(0))) == year && month < int(vb::Val(rs->field(1))));
}

int CountCredencePiece(const QueryView& view) { return CVoucher().GetTotal(view.month, yearIndex(view)); }

QString CountVnumber(const QueryView& view, const QString& word, int month)
{
    return QString::number(CVoucher().GetNextNumber(month, word, yearIndex(view)));
}

void SaveVnumberToM4box(const QueryView& view, const QString& word, int month)
{
    if (!view.nextYear)
        CVoucherGroup::SaveVnumberToM4box(word, month);
}

QString NextYearDate(const QueryView& view, int month)
{
    if (!view.nextYear)
        return {};
    return view.yearText + QString::number(month) + QStringLiteral("月1日");
}

int MonthOfRow(const SelectedVoucher& voucher)
{
    const std::optional<QDateTime> date = vb::toDateTime(voucher.dateText);
    return date ? date->date().month() : 0;
}

// ---- Open and audit

void MarkVoucher(const QueryView& view, const SelectedVoucher& voucher, int month)
{
    CVoucher().SetSign(month, voucher.word, NumberOf(voucher), yearIndex(view));
}

QString PrepareModify(const QueryView& view, const SelectedVoucher& voucher)
{
    const int month = MonthOfRow(voucher);
    MarkVoucher(view, voucher, month);
    auto rs = firstRow(view, voucher, month);
    if (rs->eof())
        return {};
    const QString module = textOf(rs->field(QStringLiteral("Fmodule")));
    QString reason;
    if (isAudited(rs->field(QStringLiteral("Fchecker"))))
        reason = QStringLiteral("凭证已经审核不能修改，是否查看？");
    else if (vb::CBool(vb::Nz(rs->field(QStringLiteral("Fposted")), false)))
        reason = QStringLiteral("凭证已经过帐不能修改，是否查看？");
    else if (module == QStringLiteral("ZC"))
        reason = QStringLiteral("凭证是由固定资产生成的不能修改，是否查看？");
    else if (module == QStringLiteral("进销存"))
        reason = QStringLiteral("凭证是由进销存生成的不能修改，是否查看？");
    return reason.isEmpty() ? QString() : quotedVoucher(view, month, voucher) + reason;
}

namespace {

// The list may be older than another operator's save: what it showed is what may be audited or go.
bool listedUnchanged(const QueryView& view, const SelectedVoucher& voucher)
{
    return loadedrecord::Unchanged(ListedVoucherSql(view, view.month, voucher.word, NumberOf(voucher)), voucher.listed);
}

// What audit and unaudit both refuse: no right, no single open month, no voucher, a posted voucher, a
// voucher changed since the list showed it.
QString auditRefusal(const QueryView& view, const SelectedVoucher& voucher, jet::RecordsetPtr& row)
{
    if (QString refusal = RightRefusal(QStringLiteral("x3")); !refusal.isEmpty())
        return refusal;
    if (!isSingleMonth(view.month) || voucher.word.isEmpty())
        return QStringLiteral("请选择一张凭证！");
    if (IsMonthClosed(view, view.month))
        return QStringLiteral("本月已结帐，不能审核凭证！");
    row = firstRow(view, voucher, view.month);
    if (row->eof())
        return QStringLiteral("请选择一张凭证！");
    if (vb::CBool(vb::Nz(row->field(QStringLiteral("Fposted")), false)))
        return QStringLiteral("凭证已经过帐不能审核或取消审核！");
    if (!listedUnchanged(view, voucher))
        return LoadedVoucher::kChangedMessage;
    return {};
}

OpResult changed()
{
    OpResult result;
    result.changed = true;
    return result;
}

} // namespace

OpResult auditInTransaction(const QueryView& view, const SelectedVoucher& voucher);
OpResult unauditInTransaction(const QueryView& view, const SelectedVoucher& voucher);
OpResult deleteInTransaction(const QueryView& view, const SelectedVoucher& voucher);

// The audit's refusals and its mark in one transaction: another operator may post, delete or audit the
// voucher meanwhile.
OpResult AuditVoucher(const QueryView& view, const SelectedVoucher& voucher)
{
    OpResult result;
    mdlDAO::runRetryingTransaction([&] {
        result = auditInTransaction(view, voucher);
        return result.changed;
    });
    return result;
}

OpResult UnauditVoucher(const QueryView& view, const SelectedVoucher& voucher)
{
    OpResult result;
    mdlDAO::runRetryingTransaction([&] {
        result = unauditInTransaction(view, voucher);
        return result.changed;
    });
    return result;
}

OpResult auditInTransaction(const QueryView& view, const SelectedVoucher& voucher)
{
    jet::RecordsetPtr row;
    if (QString refusal = auditRefusal(view, voucher, row); !refusal.isEmpty())
        return Refused(refusal);
    if (isAudited(row->field(QStringLiteral("Fchecker"))))
        return Refused(QStringLiteral("凭证已经审核！"));
    const QString preparer = textOf(mdlDAO::GetScalar(QStringLiteral("SELECT TOP 1 Fpreparer FROM ") + VoucherTable(view)
                                                      + QStringLiteral(" WHERE ")
                                                      + VoucherCondition(view.month, voucher.word, NumberOf(voucher))));
    if (preparer == mdlGlobal::gstrUserName)
        return Refused(QStringLiteral("审核与制单不能是同一个人！"));
    CVoucher().Check(view.month, voucher.word, NumberOf(voucher), mdlGlobal::gstrUserName, VoucherTable(view));
    return changed();
}

OpResult unauditInTransaction(const QueryView& view, const SelectedVoucher& voucher)
{
    jet::RecordsetPtr row;
    if (QString refusal = auditRefusal(view, voucher, row); !refusal.isEmpty())
        return Refused(refusal);
    if (!isAudited(row->field(QStringLiteral("Fchecker"))))
        return Refused(QStringLiteral("凭证尚未审核！"));
    CVoucher().Uncheck(view.month, voucher.word, NumberOf(voucher), VoucherTable(view));
    return changed();
}

// ---- Delete

QString DeleteRefusal(const QueryView& view, const SelectedVoucher& voucher)
{
    const int month = view.month;
    if (mdlDAO::RecordExists(QStringLiteral("jxcgczb"),
                             QStringLiteral("Val(pzh & '') = %1 AND pzlx = %2 AND Month(CDate(fsrq)) = %3 "
                                            "AND djlx IN ('结转存货成本', '进销存销售成品')")
                                 .arg(QString::number(NumberOf(voucher)), q(voucher.word), QString::number(month))))
        return QStringLiteral("该凭证是由进销存结转存货成本生成的不能删除！");
    return ProtectedVoucherRefusal(view, voucher, month, QStringLiteral("删除"));
}

QString DeleteQuestion(const QueryView& view, const SelectedVoucher& voucher)
{
    return QStringLiteral("是否确信删除") + quotedVoucher(view, view.month, voucher) + QStringLiteral("凭证？");
}

OpResult DeleteVoucher(const QueryView& view, const SelectedVoucher& voucher)
{
    if (QString refusal = RightRefusal(QStringLiteral("x2")); !refusal.isEmpty())
        return Refused(refusal);
    if (!isSingleMonth(view.month) || voucher.word.isEmpty())
        return {};
    OpResult result;
    mdlDAO::runRetryingTransaction([&] {
        result = deleteInTransaction(view, voucher);
        return result.changed;
    });
    if (result.changed)
        mdlGlobal::WriteLog(QStringLiteral("删除凭证，成功"));
    return result;
}

// The refusals are read inside the transaction: another operator may have audited or posted the voucher,
// or closed the month, since the list was shown.
OpResult deleteInTransaction(const QueryView& view, const SelectedVoucher& voucher)
{
    if (IsMonthClosed(view, view.month))
        return Refused(QStringLiteral("本月已结帐，不能删除凭证！"));
    if (QString refusal = DeleteRefusal(view, voucher); !refusal.isEmpty())
        return Refused(refusal);
    if (!listedUnchanged(view, voucher))
        return Refused(LoadedVoucher::kChangedMessage);

    const int month = view.month;
    const QString condition = VoucherCondition(month, voucher.word, NumberOf(voucher));
    const QString module = textOf(mdlDAO::GetScalar(QStringLiteral("SELECT TOP 1 Fmodule FROM ") + VoucherTable(view)
                                                    + QStringLiteral(" WHERE ") + condition));
    if (mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ") + VoucherTable(view) + QStringLiteral(" WHERE ") + condition) == 0)
        return {};
    // the asset cards and the linked tables are the book's year's: a next-year voucher has none
    if (!view.nextYear) {
        if (module == QStringLiteral("FD"))
            reopenDepreciation(month);
        deletePayrollRows(voucher, month);
        deleteWriteOffLinks(voucher, month);
    }
    SaveVnumberToM4box(view, voucher.word, month);
    return changed();
}

// ---- Export

QString ExportListToTemp(const std::vector<QStringList>& grid)
{
    if (grid.empty())
        return {};
    const QStringList& headers = grid.front();
    std::vector<reports::TempField> fields;
    for (const QString& header : headers)
        fields.push_back({header, kNumberColumns.contains(header), 255});
    std::vector<QStringList> rows;
    for (size_t i = 1; i < grid.size(); ++i) {
        QStringList row = grid[i];
        for (int c = 0; c < row.size() && c < headers.size(); ++c) {
            if (!kAmountColumns.contains(headers.at(c)))
                continue;
            const double value = vb::Val(row.at(c));
            row[c] = value == 0 ? QString() : vb::Format(value, QStringLiteral("0.00"));
        }
        rows.push_back(row);
    }
    return reports::WriteKvTemp(fields, rows);
}

} // namespace VoucherQueryOps
