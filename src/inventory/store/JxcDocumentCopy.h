// The two commands of the document list that change the book without a document form: deleting a
// document with its voucher, and copying a material requisition to another date.
#pragma once

#include <QByteArray>
#include <QString>

namespace JxcDocumentCopy {

// The documents that rest on one of the type and stop its deletion, with the names its refusal uses.
struct DeleteLinks {
    QString firstFollowOn, secondFollowOn, settling;
    QString firstName, secondName, settlingName;
};
DeleteLinks LinksOf(const QString& djlx);

// Asks, deletes through the store and tells a refusal. True when the document is gone. loaded: the
// document's digest as the list showed it (Kv_Jxc::DocumentDigestByNumber), empty not to check.
bool Del_DanJu_Jxc(const QString& djlx, const QString& number, bool hasVoucher, const QByteArray& loaded = {});

enum class CopyResult {
    Copied,
    InvalidDate,   // "日期非法，请重新输入！"
    OtherYear,     // "不能在不同年度之间粘贴！"
    ClosedMonth,   // "不能粘贴在已结帐的会计期间中！"
    BeforeStart,   // "不能粘贴在帐套启用前的月份！"
    EmptyNumber,   // "单号不能为空！"
    NumberTaken,   // "此单号已存在，请重新输入！"
    SourceGone,    // the source was deleted meanwhile: nothing to copy
};

struct CopyOutcome {
    CopyResult result = CopyResult::SourceGone;
    QString number; // the copy's number
    int month = 0;  // the copy's month
};

// The number a copy dated on that day takes from the type's numbering row (created as the proposal
// creates it when missing).
QString CopyNumber(const QString& djlx, int year, int month, int day);

// Copies the source requisition (its header fields and its lines' goods, quantities and batches, no
// amounts) to the date, a text "yyyy-mm-dd", in the period year. The checks refuse before anything is
// written; header, lines, counters and the numbering advance are one transaction. A refusal's message
// is shown (title "提示"); the success message is the caller's.
CopyOutcome CopyRequisition(const QString& djlx, const QString& sourceId, const QString& sourceNumber,
                            const QString& dateText, int periodYear);

// "已生成一张" + month + "月份的领料单 " + number + "！"
QString CopiedMessage(const CopyOutcome& outcome);

} // namespace JxcDocumentCopy
