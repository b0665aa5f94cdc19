/*
 * Picks the accounts a multi-column book can be opened for and loads voucher lines as BookLine
 * values. SQL makes the first selection and a test per record the rest: EligibleAccounts checks
 * that an account is in use, ReadLines runs keep on the full code. OptionalCents keeps Null apart
 * from zero, which the amounts of a BookLine can't.
 */
#include "books/store/MultiColumnAccounts.h"

#include "books/store/VariantValues.h"
#include "core/CBaseInfo.h"
#include "core/CErrorLabel.h"
#include "core/mdlGlobal.h"
#include "core/Factory.h"
#include "core/UIBasic.h"
#include "core/UIPublic.h"
#include "core/mdlDAO.h"
#include "ledger/store/mAccount.h"
#include "platform/vb/vb.h"

namespace books::multicolumn {

// Call it inside a catch block: elsewhere std::current_exception() is null.
void ShowErrorInLabel(CErrorLabel& label)
{
    const mdlGlobal::RuntimeError e = mdlGlobal::ReportError(std::current_exception());
    label.Show(QString::number(e.number) + QStringLiteral(":") + e.description);
}

std::optional<qint64> OptionalCents(const QVariant& stored)
{
    if (variants::isNull(stored))
        return std::nullopt;
    return variants::cents(stored);
}

QStringList EligibleAccounts(const QString& category)
{
    const int t = UIBasic::GetPrevMonth(Factory::NewBaseInfo()->getPeriodMonthStart());
    // A child counts only with an empty kmbj, so an account whose direct children all carry one
    // isn't offered.
    QString sql = QStringLiteral("SELECT a.Facctid, a.kmname, a.[z%1] FROM qpyeyjlj AS a WHERE a.zb = '多栏帐' AND "
                                 "EXISTS (SELECT 1 FROM qpyeyjlj AS b WHERE b.sjkm = a.Facctid AND Nz(b.kmbj, '') = '' "
                                 "AND Nz(b.sjkm, '') <> '')")
                      .arg(t);
    // Codes are matched by their start, so for account 1001 a record 100101-05 with this kmbj is
    // enough.
    if (!category.isEmpty())
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM qpyeyjlj AS c WHERE Left(c.Facctid, Len(a.Facctid)) = a.Facctid AND "
                              "InStr(c.Facctid, '-') > 0 AND c.kmbj = %1)")
                   .arg(mdlDAO::QuoteSql(category));
    sql += QStringLiteral(" ORDER BY a.Facctid");
    QStringList out;
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext()) {
        const QString code = variants::text(rs->field(0));
        // xpzk is searched only when the stored balance is zero, which saves a query for an
        // account that has one.
        const bool used = vb::Val(rs->field(2)) != 0
                          || mdlDAO::RecordExists(QStringLiteral("xpzk"),
                                                  mAccount::CodePrefixFilter(QStringLiteral("Facctid1"), code));
        if (used)
            out << UIPublic::GetCodeNameText(code, variants::text(rs->field(1)));
    }
    return out;
}

std::vector<BookLine> ReadLines(const QString& filter, int lastMonth, const QString& order,
                                const std::function<bool(const QString&)>& keep)
{
    // There is no lower month bound, so earlier months come along for year-to-date sums. The
    // filter goes in without brackets: one with a top-level OR must bring its own, or the month
    // limit would bind to its last part only.
    QString sql = QStringLiteral("SELECT ue, fdate, fgroup, fnum, fexp, fdebit, fcredit, facctid1 FROM xpzk WHERE %1 "
                                 "AND Val(ue) <= %2")
                      .arg(filter, QString::number(lastMonth));
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order;
    std::vector<BookLine> lines;
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext()) {
        if (keep && !keep(variants::text(rs->field(7))))
            continue;
        BookLine line;
        line.month = static_cast<int>(vb::Val(rs->field(0)));
        line.date = rs->field(1).toDateTime();
        line.word = variants::text(rs->field(2));
        line.number = variants::text(rs->field(3));
        line.summary = variants::text(rs->field(4));
        line.debit = variants::cents(rs->field(5));
        line.credit = variants::cents(rs->field(6));
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace books::multicolumn
