/*
 * Deletes a document after asking the user, and copies a requisition under a new number and date.
 * For a deletion, LinksOf names the document types that may block it, the store does the work, and
 * its numeric result is turned into a message. For a copy, the date, the period and the source are
 * checked first, CopyNumber derives the number, and the header and lines are then duplicated by
 * INSERT ... SELECT in one transaction together with the counters. The copy's outcome starts as
 * SourceGone and becomes Copied only after the commit.
 */
#include "inventory/store/JxcDocumentCopy.h"

#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/KvJxc.h"
#include "inventory/store/Kv_Jxc.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"

#include <QDate>

namespace JxcDocumentCopy {

namespace {

using JxcSql::q;

const QString kCopyTitle = QStringLiteral("提示");

void refuseCopy(const QString& text) { dialogs::MsgBox(text, dialogs::vbExclamation, kCopyTitle); }

// Keeps the last two digits and pads with a zero: 2003 gives "03" and 7 gives "07".
QString copyTwoDigits(int value) { return QStringLiteral("%1").arg(value % 100, 2, 10, QLatin1Char('0')); }

} // namespace

// An entry holds three types and then their three names in the same order. For J02, J04 goes with
// 退货单, J03 with 入库单 and J06 with 付款单; empty strings fill the places a type does not need. A type
// missing from the table gets empty links.
DeleteLinks LinksOf(const QString& djlx)
{
    static const QHash<QString, DeleteLinks> links{
        {QStringLiteral("J01"), {QStringLiteral("J02"), {}, {}, QStringLiteral("采购单"), {}, {}}},
        {QStringLiteral("J02"), {QStringLiteral("J04"), QStringLiteral("J03"), QStringLiteral("J06"),
                                 QStringLiteral("退货单"), QStringLiteral("入库单"), QStringLiteral("付款单")}},
        {QStringLiteral("J04"), {QStringLiteral("J05"), {}, {}, QStringLiteral("出库单"), {}, {}}},
        {QStringLiteral("J11"), {QStringLiteral("J12"), {}, {}, QStringLiteral("销售单"), {}, {}}},
        {QStringLiteral("J12"), {QStringLiteral("J14"), QStringLiteral("J13"), QStringLiteral("J16"),
                                 QStringLiteral("退货单"), QStringLiteral("出库单"), QStringLiteral("收款单")}},
        {QStringLiteral("J14"), {QStringLiteral("J15"), {}, {}, QStringLiteral("入库单"), {}, {}}},
    };
    return links.value(djlx);
}

bool Del_DanJu_Jxc(const QString& djlx, const QString& number, bool hasVoucher, const QByteArray& loaded)
{
    const QString question = QStringLiteral("确实要删除第 ") + number +
                             (hasVoucher ? QStringLiteral(" 号单据及其相关的凭证吗？") : QStringLiteral(" 号单据吗？"));
    if (dialogs::MsgBox(question, dialogs::vbYesNo | dialogs::vbQuestion | dialogs::vbDefaultButton1,
                        dialogs::defaultTitle()) != dialogs::vbYes)
        return false;
    const DeleteLinks links = LinksOf(djlx);
    int result = -1;
    // An exception from the store is shown to the user and counts as not deleted.
    try {
        result = Kv_Jxc::DeleteDocument(djlx, links.firstFollowOn, links.secondFollowOn, links.settling, number, loaded);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    const auto refuse = [](const QString& text, int icon) { dialogs::MsgBox(text, icon, dialogs::defaultTitle()); };
    switch (result) {
    case 0:
        return true;
    // Results 1 to 3 follow the order in which the links were passed. For J02 a result of 2
    // selects secondName, so the message speaks of a related 入库单.
    case 1:
    case 2:
    case 3: {
        const QString name = result == 1 ? links.firstName : result == 2 ? links.secondName : links.settlingName;
        refuse(QStringLiteral("此单据有相关的") + name + QStringLiteral("，不能删除！"), dialogs::vbExclamation);
        return false;
    }
    case Kv_Jxc::kVoucherPosted:
        refuse(QStringLiteral("此单据相关联的凭证已过帐，单据不能删除！"), dialogs::vbCritical);
        return false;
    case Kv_Jxc::kVoucherAudited:
        refuse(QStringLiteral("此单据相关联的凭证已审核，单据不能删除！"), dialogs::vbCritical);
        return false;
    case Kv_Jxc::kDocumentChanged:
        refuse(QStringLiteral("此单据已被其他用户修改，请重新打开后再修改！"), dialogs::vbCritical);
        return false;
    case Kv_Jxc::kOutsideBookYear:
        refuse(QStringLiteral("此单据不是本会计年度的单据，不能删除！"), dialogs::vbCritical);
        return false;
    // A result without a case of its own ends in false with no message.
    default:
        return false;
    }
}

QString CopyNumber(const QString& djlx, int year, int month, int day)
{
    KvJxc::GetDefaultDocumentNo(djlx); // creates a missing numbering row the way a new document would
    // The numbering settings sit in the documents' own table under a djlx with "name" appended,
    // J01name for J01.
    auto row = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ddzz], [zy], [jkhj], [fph], [zhj] FROM [jxcgczb] WHERE [djlx]=") +
                                     q(djlx + QStringLiteral("name")));
    if (row->eof())
        return {};
    // A non-zero ddzz selects the dated form. With zy "LL", jkhj "005" and the day 2003-01-10 the
    // number is LL030110005; otherwise it is fph followed by zhj, without the date.
    if (vb::Val(row->field(QStringLiteral("ddzz"))) != 0)
        return JxcSql::text(row, QStringLiteral("zy")) + copyTwoDigits(year) + copyTwoDigits(month) + copyTwoDigits(day) +
               JxcSql::text(row, QStringLiteral("jkhj"));
    return JxcSql::text(row, QStringLiteral("fph")) + JxcSql::text(row, QStringLiteral("zhj"));
}

CopyOutcome CopyRequisition(const QString& djlx, const QString& sourceId, const QString& sourceNumber,
                            const QString& dateText, int periodYear)
{
    CopyOutcome out;
    const QDate date = QDate::fromString(dateText.trimmed(), QStringLiteral("yyyy-MM-dd"));
    // Records the reason, tells the user and returns the outcome, so that a check needs one
    // statement. The refusals about the number come after number and month have been filled in;
    // the earlier ones leave them at their defaults.
    const auto refuse = [&out](CopyResult result, const QString& text) {
        out.result = result;
        refuseCopy(text);
        return out;
    };
    // Must be the first check, since an invalid QDate has no usable year or month for the ones
    // below.
    if (!date.isValid())
        return refuse(CopyResult::InvalidDate, QStringLiteral("日期非法，请重新输入！"));
    if (date.year() != periodYear)
        return refuse(CopyResult::OtherYear, QStringLiteral("不能在不同年度之间粘贴！"));
    // Passes the month without a year, so it depends on the year having been compared just above.
    if (Kv_Jxc::IsMonthClosed(date.month()))
        return refuse(CopyResult::ClosedMonth, QStringLiteral("不能粘贴在已结帐的会计期间中！"));
    if (!Kv_Jxc::IsNotBeforeInventoryStart(date.year(), date.month()))
        return refuse(CopyResult::BeforeStart, QStringLiteral("不能粘贴在帐套启用前的月份！"));

    // Compares the id as a number, whatever its text form. The header copy below reuses this same
    // condition and so takes the row tested here.
    const QString source = QStringLiteral("[djlx]=%1 AND Val([id])=%2")
                               .arg(q(djlx), QString::number(qint64(std::llround(vb::Val(sourceId)))));
    // Returns without a message; the outcome still holds its initial SourceGone.
    if (!mdlDAO::RecordExists(QStringLiteral("jxcgczb"), source))
        return out;
    out.number = CopyNumber(djlx, date.year(), date.month(), date.day());
    out.month = date.month();
    if (out.number.trimmed().isEmpty())
        return refuse(CopyResult::EmptyNumber, QStringLiteral("单号不能为空！"));
    if (!Kv_Jxc::IsDocumentNumberFree(djlx, out.number))
        return refuse(CopyResult::NumberTaken, QStringLiteral("此单号已存在，请重新输入！"));

    const qint64 id = KvJxc::GetNextDocumentId(djlx);
    const QString smallId = Kv_Jxc::GetNextCounter(QStringLiteral("smallid"));
    mdlDAO::Transaction transaction;
    // Puts new values for id, date, smallid, number and maker among columns taken from the source
    // row. Target columns missing from the list are not copied, so a field the copy should keep
    // has to be added on both sides.
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [jxcgczb] ([id],[djlx],[fsrq],[smallid],[dh],[zdr],[zy],[jsra],[cka],"
                                      "[bm],[KJKM],[HSXML],[HSXMDM],[LSZD3],[LSZD4]) SELECT %1,[djlx],%2,%3,%4,%5,[zy],"
                                      "[jsra],[cka],[bm],[KJKM],[HSXML],[HSXMDM],[LSZD3],[LSZD4] FROM [jxcgczb] WHERE %6")
                           .arg(QString::number(id), q(dateText.trimmed()), QString::number(qint64(vb::Val(smallId))),
                                q(out.number), q(mdlGlobal::gstrUserName), source));
    // Lines belong to their header by djlx and dh, not by id. That is why the source number is
    // needed here beside the source id, and why the new number is written to each copied line.
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [jxcgcfb] ([djlx],[sxh],[hwdm],[sl],[pc],[dh]) SELECT [djlx],[sxh],"
                                      "[hwdm],[sl],[pc],%1 FROM [jxcgcfb] WHERE [djlx]=%2 AND [dh]=%3")
                           .arg(q(out.number), q(djlx), q(sourceNumber)));
    // The counters and the numbering move on within the same transaction as the copy, so they are
    // committed together with the document that used the values.
    Kv_Jxc::IncrementCounter(QStringLiteral("进销存业务流"));
    Kv_Jxc::IncrementCounter(djlx);
    Kv_Jxc::IncrementCounter(QStringLiteral("smallid"));
    KvJxc::AdvanceDocumentNumber(djlx);
    transaction.Commit();
    // Reached only once Commit has returned; an exception from a statement above leaves the
    // function without reporting a copy.
    out.result = CopyResult::Copied;
    return out;
}

QString CopiedMessage(const CopyOutcome& outcome)
{
    return QStringLiteral("已生成一张%1月份的领料单 %2！").arg(QString::number(outcome.month), outcome.number);
}

} // namespace JxcDocumentCopy
