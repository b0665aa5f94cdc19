// Renumbering and re-wording the vouchers of one word in one month. The voucher rows still to be
// renumbered carry Sign, and the linked rows of the fixed-asset, inventory and payroll tables their own
// work mark, so that a row renumbered onto a number still to come is not renumbered twice. The write-off
// links have no mark: they pass through a negative number that no voucher has.
#include "vouchers/store/VoucherRenumber.h"

#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "platform/vb/vb.h"
#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/store/basYsyf.h"

using namespace VoucherQueryOps;

namespace VoucherRenumber {

namespace {

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }

QString n(int value) { return QString::number(value); }

// Rows of the word in the month with a number from a to b.
QString rangeCondition(const QString& word, int month, int a, int b)
{
    return QStringLiteral("Val(ue) = %1 AND Val(Fnum) >= %2 AND Val(Fnum) <= %3 AND Fgroup = ").arg(n(month), n(a), n(b))
           + q(word);
}

// The refusals both commands share: the modify right, an open month, no posted voucher in the range.
QString refusal(const QueryView& view, const QString& word, int month, int a, int b, const QString& what)
{
    if (QString r = RightRefusal(QStringLiteral("x1")); !r.isEmpty())
        return r;
    if (IsMonthClosed(view, month))
        return QStringLiteral("本月已结帐，不能") + what + QStringLiteral("！");
    if (mdlDAO::RecordExists(VoucherTable(view), rangeCondition(word, month, a, b) + QStringLiteral(" AND Fposted <> 0")))
        return QStringLiteral("凭证已经过帐，不能") + what + QStringLiteral("！");
    return {};
}

// The inventory documents whose vouchers lie in the month: those dated in that month of the book's
// year (last year's documents carried over keep that year's vouchers).
QString documentsOfMonth(int month)
{
    return QStringLiteral("Year(CDate(fsrq)) = %1 AND Month(CDate(fsrq)) = %2").arg(n(BookYear()), n(month));
}

void resetWorkMarks(int month)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE gdzcmxb SET dfjingzhi = '0' WHERE Val(Right(fperiod, 2)) = %1").arg(month));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE jxcgczb SET lszd1 = '0' WHERE ") + documentsOfMonth(month));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE GZ_FYFP SET bj = '0' WHERE sType = '凭证' AND Month(sTime) = %1").arg(month));
}

// The linked rows of voucher `from` not yet renumbered take `to` and their mark.
void renumberLinkedRows(const QString& word, int month, int from, int to)
{
    const QString w = q(word);
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE gdzcmxb SET pzzh = %1, dfjingzhi = '1' WHERE pzzz = %2 AND Val(pzzh) = %3 "
                                      "AND Val(Right(fperiod, 2)) = %4 AND dfjingzhi = '0'")
                           .arg(q(n(to)), w, n(from), n(month)));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE jxcgczb SET pzh = %1, lszd1 = '1' WHERE pzlx = %2 AND pzh IS NOT NULL "
                                      "AND Val(pzh) = %3 AND %4 AND lszd1 = '0'")
                           .arg(q(n(to)), w, n(from), documentsOfMonth(month)));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE GZ_FYFP SET XpzH = %1, bj = '1' WHERE sType = '凭证' AND XpzZ = %2 "
                                      "AND XpzH IS NOT NULL AND Val(XpzH) = %3 AND Month(sTime) = %4 AND bj = '0'")
                           .arg(q(n(to)), w, n(from), n(month)));
    // parked under -to until the run ends: a later voucher may still have the number `to`
    basYsyf::RenumberVoucherInWriteOffs(word, n(from), n(month), 0, -to);
}

void unparkWriteOffLinks(const QString& word, int month, int first, int last)
{
    for (int number = first; number <= last; ++number)
        basYsyf::RenumberVoucherInWriteOffs(word, n(-number), n(month), 0, number);
}

OpResult done()
{
    OpResult result;
    result.changed = true;
    return result;
}

} // namespace

NumberRange RangeOfWord(const QueryView& view, const QString& word, int month)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Min(Val(Fnum)), Max(Val(Fnum)) FROM ") + VoucherTable(view)
                                    + QStringLiteral(" WHERE Val(ue) = %1 AND Fgroup = ").arg(month) + q(word));
    if (rs->eof() || rs->field(0).isNull())
        return {};
    return {vb::CStr(rs->field(0)), vb::CStr(rs->field(1))};
}

int CountNumbersInRange(const QueryView& view, const QString& word, int month, int a, int b)
{
    return int(vb::Val(mdlDAO::GetScalar(QStringLiteral("SELECT Count(*) FROM (SELECT DISTINCT Val(Fnum) FROM ")
                                         + VoucherTable(view) + QStringLiteral(" WHERE ")
                                         + rangeCondition(word, month, a, b) + QStringLiteral(")"))));
}

QStringList WordsForChange(const QString& word)
{
    const QString type = ACCT_Pub::VoucherWordType(word);
    QStringList types{type};
    if (type == QStringLiteral("记帐凭证") || type == QStringLiteral("转帐凭证"))
        types = {QStringLiteral("记帐凭证"), QStringLiteral("转帐凭证")};
    QStringList words;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT lb, pzlbsx FROM m4box"));
    for (; !rs->eof(); rs->moveNext()) {
        const QString other = vb::CStr(vb::Nz(rs->field(0), QString()));
        if (other != word && types.contains(vb::CStr(vb::Nz(rs->field(1), QString()))))
            words << other;
    }
    return words;
}

OpResult CoordinateCredence(const QueryView& view, const QString& word, int a, int b, int s, int month)
{
    if (QString r = refusal(view, word, month, a, b, QStringLiteral("整理凭证号")); !r.isEmpty())
        return Refused(r);
    const QString table = VoucherTable(view);
    const QString ofWord = QStringLiteral("Val(ue) = %1 AND Fgroup = ").arg(month) + q(word);
    mdlDAO::Transaction transaction;
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET Sign = False"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET Sign = True WHERE ")
                       + rangeCondition(word, month, a, b));
    if (!view.nextYear)
        resetWorkMarks(month);
    int k = 0;
    for (int old = a; old <= b; ++old) {
        const QString marked = ofWord + QStringLiteral(" AND Val(Fnum) = %1 AND Sign <> 0").arg(old);
        if (!mdlDAO::RecordExists(table, marked))
            continue;
        const int renumbered = s + k;
        if (mdlDAO::RecordExists(table, ofWord + QStringLiteral(" AND Val(Fnum) = %1 AND Sign = 0").arg(renumbered))) {
            transaction.Rollback();
            OpResult result;
            result.takenNumber = renumbered;
            result.message = n(renumbered) + QStringLiteral("号凭证已经存在不能整理！");
            result.title = QStringLiteral("凭证号整理");
            result.error = true;
            return result;
        }
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET Fnum = %1, Sign = False WHERE ")
                                                                    .arg(q(n(renumbered)))
                           + marked);
        if (!view.nextYear)
            renumberLinkedRows(word, month, old, renumbered);
        ++k;
    }
    if (!view.nextYear)
        unparkWriteOffLinks(word, month, s, s + k - 1);
    SaveVnumberToM4box(view, word, month);
    transaction.Commit();
    return done();
}

OpResult ChangeVoucherWord(const QueryView& view, const QString& oldWord, const QString& newWord, int a, int b,
                           int month)
{
    const QString target = newWord.trimmed();
    if (target == oldWord)
        return {};
    if (QString r = refusal(view, oldWord, month, a, b, QStringLiteral("修改凭证字")); !r.isEmpty())
        return Refused(r);
    if (mdlDAO::RecordExists(VoucherTable(view), rangeCondition(target, month, a, b)))
        return Refused(QStringLiteral("凭证号已存在,无法修改凭证字，请重新输入！"));

    const QString w = q(oldWord);
    const QString to = q(target);
    mdlDAO::Transaction transaction;
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE ") + VoucherTable(view) + QStringLiteral(" SET Fgroup = ") + to
                       + QStringLiteral(" WHERE ") + rangeCondition(oldWord, month, a, b));
    if (!view.nextYear) {
        const QString year = q(n(BookYear()));
        const auto inRange = [&](const QString& column) {
            return QStringLiteral("Val(%1) >= %2 AND Val(%1) <= %3").arg(column, n(a), n(b));
        };
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE gdzcmxb SET pzzz = %1 WHERE pzzz = %2 AND Val(Right(fperiod, 2)) = %3 AND ")
                               .arg(to, w, n(month))
                           + inRange(QStringLiteral("pzzh")));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE jxcgczb SET pzlx = %1 WHERE pzlx = %2 AND %3 AND ")
                               .arg(to, w, documentsOfMonth(month))
                           + inRange(QStringLiteral("Nz(pzh, 0)")));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE GZ_FYFP SET XpzZ = %1 WHERE XpzZ = %2 AND Month(sTime) = %3 AND ")
                               .arg(to, w, n(month))
                           + inRange(QStringLiteral("XpzH")));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE zhanghzb SET l5 = %1 WHERE l5 = %2 AND Val(l6) = %3 AND l3 = %4 AND ")
                               .arg(to, w, n(month), year)
                           + inRange(QStringLiteral("l4")));
        for (const char* side : {"x", "y"}) {
            const QString sd = QString::fromLatin1(side);
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE hexiao_guanxibiao SET pzz%1 = %2 WHERE pzz%1 = %3 AND Val(pmonth%1) = %4 "
                                              "AND pyear%1 = %5 AND ")
                                   .arg(sd, to, w, n(month), year)
                               + inRange(QStringLiteral("pnum") + sd));
        }
        // both words' last numbers follow the move, so that the next voucher of either is numbered right
        SaveVnumberToM4box(view, oldWord, month);
        SaveVnumberToM4box(view, target, month);
    }
    transaction.Commit();
    return done();
}

} // namespace VoucherRenumber
