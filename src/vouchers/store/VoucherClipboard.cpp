// The one-voucher clipboard of the voucher query window and the reversal of a voucher. A pasted voucher
// and a reversal are hand-entered vouchers of the current user: no auditor, not posted, no source module.
#include "vouchers/store/VoucherClipboard.h"

#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/store/CVoucherGroup.h"
#include "platform/vb/PlainText.h"
#include "platform/vb/vb.h"
#include "vouchers/store/CVoucher.h"
#include "vouchers/store/LoadedVoucher.h"
#include "vouchers/store/VoucherTables.h"

#include <QDateTime>

using namespace VoucherQueryOps;

namespace {

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }

QString textOf(const QVariant& value) { return vb::CStr(vb::Nz(value, QString())); }

bool hasText(const QVariant& value) { return !value.isNull() && !vb::CStr(value).isEmpty(); }

QString flagText(const QVariant& flag) { return vb::CBool(vb::Nz(flag, false)) ? QStringLiteral("True") : QStringLiteral("False"); }

QString centsText(const QVariant& stored) { return QString::number(VoucherTables::ReadCents(stored).cents()); }

// A clipboard amount (cents as text) as the number written into a text column: 10000 gives "100".
QString storedNumber(const QString& cents) { return vb::CStr(vb::Cents::fromCents(qint64(vb::Val(cents))).toDouble()); }

OpResult changedBook()
{
    OpResult result;
    result.changed = true;
    return result;
}

ClipboardLine lineOf(const jet::RecordsetPtr& rs)
{
    const auto f = [&rs](const char* name) { return rs->field(QString::fromLatin1(name)); };
    ClipboardLine line;
    line.bj = vb::CBool(vb::Nz(f("bj"), false));
    line.fexp = textOf(f("fexp"));
    line.kmname = textOf(f("kmname"));
    line.facctid1 = textOf(f("facctid1"));
    line.fdebit = centsText(f("fdebit"));
    line.fcredit = centsText(f("fcredit"));
    line.foreignAmount = centsText(hasText(f("ffcyamtborrow")) ? f("ffcyamtborrow") : f("ffcyamtlend"));
    // the quantity of the side that carries the amount; the other side holds "" or Null
    line.quantity = textOf(VoucherTables::ReadCents(f("fdebit")).isZero() ? f("scredit") : f("sdebit"));
    line.fsettlecode = textOf(f("fsettlecode"));
    line.fprice = textOf(f("fprice"));
    line.zsfs = textOf(f("zsfs"));
    line.fsettleno = textOf(f("fsettleno"));
    line.fexchrate = textOf(f("fexchrate"));
    line.currencyName = textOf(f("biming"));
    line.iscredit = flagText(f("iscredit"));
    line.isquantity = flagText(f("isquantity"));
    line.fclsname1 = textOf(f("fclsname1"));
    return line;
}

bool usesAssetAccount(const std::vector<ClipboardLine>& lines)
{
    for (const ClipboardLine& line : lines)
        if (mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"), QStringLiteral("Facctid = %1 AND kmxz IN ('固定资产', '累计折旧')")
                                                                 .arg(q(line.facctid1))))
            return true;
    return false;
}

// The write-off links and bad-debt rows of the cut voucher follow it to its new number and month.
void moveWriteOffLinks(const QString& word, int fromMonth, int fromNumber, int toMonth, const QString& toNumber)
{
    const QString year = q(QString::number(BookYear()));
    for (const char* side : {"x", "y"}) {
        const QString s = QString::fromLatin1(side);
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE hexiao_guanxibiao SET pnum%1 = %2, pmonth%1 = %3 WHERE pyear%1 = %4 "
                                          "AND Val(pmonth%1) = %5 AND Val(pnum%1) = %6 AND pzz%1 = ")
                               .arg(s, q(toNumber), q(QString::number(toMonth)), year, QString::number(fromMonth),
                                    QString::number(fromNumber))
                           + q(word));
    }
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE zhanghzb SET l4 = %1, l6 = %2 WHERE l3 = %3 AND Val(l6) = %4 AND Val(l4) = %5 "
                                      "AND l5 = ")
                           .arg(q(toNumber), q(QString::number(toMonth)), year, QString::number(fromMonth),
                                QString::number(fromNumber))
                       + q(word));
}

} // namespace

void VoucherClipboard::Clear()
{
    CopyMode.clear();
    CopyFgroup.clear();
    CopyNum.clear();
    Fattchment.clear();
    Vday.clear();
    VYear.clear();
    sourceMonth = 0;
    CopyLines.clear();
    cutDigest_.clear();
}

QString VoucherClipboard::PasteDialogDate(const QueryView& view) const
{
    return VYear + u'-' + QString::number(view.month) + QStringLiteral("-01");
}

OpResult VoucherClipboard::Copy(const QueryView& view, const SelectedVoucher& voucher)
{
    return PassData(view, voucher, false);
}

OpResult VoucherClipboard::Cut(const QueryView& view, const SelectedVoucher& voucher)
{
    Clear();
    if (voucher.word.isEmpty() || view.month < 1 || view.month > 12)
        return {};
    if (QString refusal = RightRefusal(QStringLiteral("x2")); !refusal.isEmpty())
        return Refused(refusal);
    if (IsMonthClosed(view, view.month))
        return Refused(QStringLiteral("本月已结帐，不能剪切凭证！"));
    return PassData(view, voucher, true);
}

OpResult VoucherClipboard::PassData(const QueryView& view, const SelectedVoucher& voucher, bool cut)
{
    Clear();
    if (voucher.word.isEmpty() || view.month < 1 || view.month > 12)
        return {};
    // taken before the lines are read, as the entry windows take theirs
    const QByteArray digest =
        cut ? LoadedVoucher::Digest(VoucherTable(view), VoucherCondition(view.month, voucher.word, NumberOf(voucher))) : QByteArray();
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT v.*, b.biming FROM ") + VoucherTable(view)
                                    + QStringLiteral(" AS v LEFT JOIN bibie AS b ON b.bbdm = v.fcyid WHERE Val(v.ue) = %1 "
                                                     "AND Val(v.Fnum) = %2 AND v.Fgroup = ")
                                          .arg(view.month)
                                          .arg(NumberOf(voucher))
                                    + q(voucher.word) + QStringLiteral(" ORDER BY Val(v.Fcash)"));
    if (rs->eof())
        return {};
    const QString verb = cut ? QStringLiteral("剪切") : QStringLiteral("复制");
    const QString module = textOf(rs->field(QStringLiteral("Fmodule")));
    if (module == QStringLiteral("ZC"))
        return Refused(QStringLiteral("不能") + verb + QStringLiteral("由固定资产生成的凭证！"));
    if (module == QStringLiteral("进销存"))
        return Refused(QStringLiteral("不能") + verb + QStringLiteral("由进销存生成的凭证！"));
    if (cut)
        if (QString refusal = ProtectedVoucherRefusal(view, voucher, view.month, verb); !refusal.isEmpty())
            return Refused(refusal);
    CopyNum = textOf(rs->field(QStringLiteral("fnum")));
    CopyFgroup = textOf(rs->field(QStringLiteral("Fgroup")));
    Fattchment = textOf(rs->field(QStringLiteral("Fattchment")));
    if (const auto date = vb::toDateTime(rs->field(QStringLiteral("Fdate")))) {
        Vday = QString::number(date->date().day());
        VYear = QString::number(date->date().year());
    }
    for (; !rs->eof(); rs->moveNext())
        CopyLines.push_back(lineOf(rs));
    // a cut moves the lines; only a copy would count a fixed asset twice
    if (!cut && usesAssetAccount(CopyLines)) {
        Clear();
        return Refused(QStringLiteral("不能复制固定资产或累计折旧科目！"));
    }
    sourceMonth = view.month;
    CopyMode = cut ? QStringLiteral("Cut") : QStringLiteral("Copy");
    cutDigest_ = digest;
    return {};
}

QString VoucherClipboard::PasteRefusal(const QueryView& view, int year, int month, int day) const
{
    if (QString refusal = RightRefusal(QStringLiteral("x0")); !refusal.isEmpty())
        return refusal;
    if (!QDate::isValid(year, month, day))
        return QStringLiteral("请输入正确的凭证日期！");
    if (year != SelectedYear(view))
        return QStringLiteral("不能在不同年度之间粘贴！");
    if (IsMonthClosed(view, month))
        return QStringLiteral("不能粘贴在已结帐的会计期间中！");
    if (!CheckIsWork(view, year, month))
        return QStringLiteral("不能粘贴在帐套启用前的月份！");
    return {};
}

OpResult VoucherClipboard::Paste(const QueryView& view, int year, int month, int day)
{
    if (!HasVoucher())
        return {};
    if (QString refusal = PasteRefusal(view, year, month, day); !refusal.isEmpty())
        return Refused(refusal);
    mdlDAO::Transaction transaction;
    if (CopyMode == QStringLiteral("Cut") && !RemoveCutSource(view))
        return Refused(LoadedVoucher::kChangedMessage);
    const QString number = CountVnumber(view, CopyFgroup, month);
    SaveCredenceToDatabase(view, number, year, month, day);
    try {
        VoucherTables::CheckStoredVouchers(VoucherTable(view), VoucherTables::VoucherFilter(month, CopyFgroup, number));
    } catch (const mdlGlobal::Refusal& refused) {
        return Refused(refused.description()); // the transaction rolls back as it goes; the clipboard keeps the voucher
    }
    if (CopyMode == QStringLiteral("Cut") && !view.nextYear)
        moveWriteOffLinks(CopyFgroup, sourceMonth, int(vb::Val(CopyNum)), month, number);
    SaveVnumberToM4box(view, CopyFgroup, month);
    transaction.Commit();
    Clear();
    return changedBook();
}

// The source of a cut leaves first, so that pasting into its own month may reuse its number; the later
// serial numbers of its month close up behind it.
bool VoucherClipboard::RemoveCutSource(const QueryView& view)
{
    const QString table = VoucherTable(view);
    const QString condition = VoucherCondition(sourceMonth, CopyFgroup, int(vb::Val(CopyNum)));
    // the source another operator changed since the cut (saved, audited, posted, deleted) stays
    if (!LoadedVoucher::Unchanged(table, condition, cutDigest_))
        return false;
    const int serial = int(vb::Val(mdlDAO::GetScalar(QStringLiteral("SELECT TOP 1 Fserialno FROM ") + table
                                                     + QStringLiteral(" WHERE ") + condition
                                                     + QStringLiteral(" ORDER BY Val(Fcash)"))));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + condition);
    if (!view.nextYear)
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM GZ_FYFP WHERE sType = '凭证' AND Val(XpzH) = %1 "
                                          "AND Month(sTime) = %2 AND XpzZ = ")
                               .arg(int(vb::Val(CopyNum)))
                               .arg(sourceMonth)
                           + q(CopyFgroup));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE %1 SET Fserialno = CStr(Val(Fserialno) - 1) WHERE Val(ue) = %2 "
                                      "AND Val(Fserialno) > %3")
                           .arg(table)
                           .arg(sourceMonth)
                           .arg(serial));
    SaveVnumberToM4box(view, CopyFgroup, sourceMonth);
    return true;
}

void VoucherClipboard::SaveCredenceToDatabase(const QueryView& view, const QString& number, int year, int month,
                                              int day) const
{
    const QString serial = QString::number(CVoucher().GetNextSerialNumber(month, view.nextYear ? 1 : 0));
    const QString dateText = QStringLiteral("%1-%2-%3").arg(year).arg(month).arg(day);
    const QDateTime date(QDate(year, month, day), QTime(0, 0));
    for (size_t i = 0; i < CopyLines.size(); ++i) {
        const ClipboardLine& line = CopyLines[i];
        const bool debit = vb::Val(line.fdebit) != 0;
        const bool credit = !debit && vb::Val(line.fcredit) != 0;
        if (line.facctid1.isEmpty() && !debit && !credit)
            break;
        QVariantMap row{{QStringLiteral("Fcash"), QString::number(i + 1)},
                        {QStringLiteral("fnum"), number},
                        {QStringLiteral("fgroup"), CopyFgroup},
                        {QStringLiteral("fattchment"), Fattchment},
                        {QStringLiteral("fserialno"), serial},
                        {QStringLiteral("fdate"), date},
                        {QStringLiteral("fdate1"), dateText},
                        {QStringLiteral("Fpreparer"), mdlGlobal::gstrUserName},
                        {QStringLiteral("fperiod"), QStringLiteral("%1%2").arg(year).arg(month, 2, 10, QLatin1Char('0'))},
                        {QStringLiteral("ue"), QString::number(month)},
                        {QStringLiteral("fexp"), vb::WithoutControlChars(line.fexp)},
                        {QStringLiteral("bj"), line.bj},
                        {QStringLiteral("zsfs"), line.zsfs},
                        {QStringLiteral("kmname"), line.kmname},
                        {QStringLiteral("facctid1"), line.facctid1},
                        {QStringLiteral("fsettlecode"), line.fsettlecode},
                        {QStringLiteral("fsettleno"), line.fsettleno},
                        {QStringLiteral("fexchrate"), line.fexchrate},
                        {QStringLiteral("fprice"), line.fprice},
                        {QStringLiteral("iscredit"), line.iscredit == QStringLiteral("True")},
                        {QStringLiteral("isquantity"), line.isquantity == QStringLiteral("True")}};
        const int dash = int(line.facctid1.indexOf(u'-'));
        if (dash < 0) {
            row.insert(QStringLiteral("facctid"), line.facctid1);
            row.insert(QStringLiteral("fclsname1"), QStringLiteral("(无)"));
        } else {
            row.insert(QStringLiteral("facctid"), line.facctid1.left(dash));
            row.insert(QStringLiteral("fclsname1"), line.fclsname1);
            row.insert(QStringLiteral("fobjid1"), line.facctid1.mid(dash + 1));
            if (const int nameDash = int(line.kmname.lastIndexOf(u'-')); nameDash >= 0)
                row.insert(QStringLiteral("fobjname1"), line.kmname.mid(nameDash + 1));
        }
        const QString foreign = vb::Val(line.foreignAmount) != 0 ? storedNumber(line.foreignAmount) : QString();
        if (debit) {
            row.insert(QStringLiteral("fdebit"), storedNumber(line.fdebit));
            row.insert(QStringLiteral("ffcyamtborrow"), foreign);
            row.insert(QStringLiteral("sdebit"), line.quantity);
            for (const char* empty : {"ffcyamtlend", "fcredit", "scredit"})
                row.insert(QString::fromLatin1(empty), QString());
        } else if (credit) {
            row.insert(QStringLiteral("fcredit"), storedNumber(line.fcredit));
            row.insert(QStringLiteral("ffcyamtlend"), foreign);
            row.insert(QStringLiteral("scredit"), line.quantity);
            for (const char* empty : {"ffcyamtborrow", "fdebit", "sdebit"})
                row.insert(QString::fromLatin1(empty), QString());
        }
        const QVariant currency = mdlDAO::GetScalar(QStringLiteral("SELECT TOP 1 bbdm FROM bibie WHERE biming = ")
                                                    + q(line.currencyName));
        if (!currency.isNull())
            row.insert(QStringLiteral("fcyid"), currency);
        VoucherTables::InsertLine(row, VoucherTable(view));
    }
}

namespace VoucherReversal {

namespace {

QString reversalName(const QueryView& view, const SelectedVoucher& voucher)
{
    return QStringLiteral("第‘") + view.yearText + QString::number(view.month) + QStringLiteral("’期‘") + voucher.word
           + QStringLiteral("’字第‘") + voucher.number + QStringLiteral("’号凭证");
}

} // namespace

QString Refusal(const QueryView& view, const SelectedVoucher& voucher)
{
    if (IsMonthClosed(view, view.month))
        return QStringLiteral("本月已结帐，不可冲销凭证！");
    if (voucher.word.isEmpty() || view.month < 1 || view.month > 12)
        return {};
    if (QString refusal = RightRefusal(QStringLiteral("x0")); !refusal.isEmpty())
        return refusal;
    const QVariant module = mdlDAO::GetScalar(QStringLiteral("SELECT TOP 1 Fmodule FROM ") + VoucherTable(view)
                                              + QStringLiteral(" WHERE ")
                                              + VoucherCondition(view.month, voucher.word, NumberOf(voucher)));
    if (!textOf(module).isEmpty())
        return QStringLiteral("凭证是由固定资产或进销存生成的不能冲销！");
    return {};
}

QString Question(const QueryView& view, const SelectedVoucher& voucher)
{
    return QStringLiteral("您确定冲销") + reversalName(view, voucher) + QStringLiteral("？");
}

OpResult Reverse(const QueryView& view, const SelectedVoucher& voucher)
{
    if (QString refusal = Refusal(view, voucher); !refusal.isEmpty())
        return Refused(refusal);
    if (voucher.word.isEmpty() || view.month < 1 || view.month > 12
        || !mdlDAO::RecordExists(VoucherTable(view), VoucherCondition(view.month, voucher.word, NumberOf(voucher))))
        return {};
    mdlDAO::Transaction transaction;
    CVoucher().WriteOff(view.month, voucher.word, NumberOf(voucher), view.nextYear ? 1 : 0, mdlGlobal::gstrUserName,
                        QStringLiteral("冲销") + reversalName(view, voucher));
    // the copy stored next year's number as this year's last: m4box follows xpzk alone
    CVoucherGroup::SaveVnumberToM4box(voucher.word, view.month);
    transaction.Commit();
    return changedBook();
}

} // namespace VoucherReversal
