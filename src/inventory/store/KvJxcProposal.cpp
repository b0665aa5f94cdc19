// Document accounts and the proposed voucher of a document type in lsxpzk.
#include "inventory/store/KvJxcProposal.h"

#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/KvJxc.h"
#include "inventory/store/Kv_Jxc.h"
#include "ledger/store/mAccount.h"
#include "platform/dialogs/Dialogs.h"
#include "vouchers/store/VoucherTables.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QVariantMap>

namespace KvJxc {

namespace {

using JxcSql::q;

void proposalWarning(const QString& message)
{
    // The busy pointer is put back first, since the message box then waits for the user.
    mAccount::RestoreMousePointer();
    dialogs::MsgBox(message, dialogs::vbExclamation);
}

// The goods' row with the columns asked for, or a warning naming the document line when it is gone.
jet::RecordsetPtr goodsRowOrWarn(const QString& goods, const QString& columns, int lineNumber)
{
    // The column list goes into the statement as it stands, so callers pass fixed names; the goods
    // code alone is quoted.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT %1 FROM [cunhuodaima] WHERE [chdm]=%2").arg(columns, q(goods)));
    if (!rs->eof())
        return rs;
    proposalWarning(QStringLiteral("第") + QString::number(lineNumber) + QStringLiteral("条记录的货物代码已被其他用户删除，请重新输入！"));
    return nullptr;
}

QString proposalRows(const QString& module) { return QStringLiteral("[Fmodule]=") + q(module); }

// A code missing from the chart, or one with no kind, reads as empty text and gives false.
bool isCurrentAccount(const QString& code)
{
    const QVariant kind = mdlDAO::GetScalar(QStringLiteral("SELECT [Kmxz] FROM [qpyeyjlj] WHERE [Facctid]=") + q(code));
    return vb::CStr(vb::Nz(kind, QString())) == QStringLiteral("往来科目");
}

// One lsxpzk row. The index becomes Fcash; summary is the text already carried down by
// BuildVoucherDraft, while line.summary is used just for Bj, which tells a line with a summary of
// its own from one that inherits it.
QVariantMap proposedRow(const ProposedVoucher& v, int index, const ProposedLine& line, const QString& summary)
{
    // The first "-" splits the code: "1122-C01" gives Facctid "1122" and Fobjid1 "C01", and
    // "1122-A-1" gives the item "A-1". A code without "-" is stored with the class "(无)" and an
    // empty item, whatever class the line names.
    const bool hasItem = line.code.contains(u'-');
    const QString date = QStringLiteral("%1-%2-%3").arg(v.year).arg(v.month).arg(v.day);
    // A day the calendar lacks, such as 30 February, makes this invalid: Fdate is then stored
    // empty, while Fdate1 still shows the text. For March, Fperiod is "03" and Ue is "3".
    const QDate day(v.year, v.month, v.day);
    return {
        {QStringLiteral("Fmodule"), v.module},
        {QStringLiteral("Fcash"), QString::number(index)},
        {QStringLiteral("Fnum"), QString()},
        {QStringLiteral("Fgroup"), QString()},
        {QStringLiteral("Fpreparer"), v.preparer},
        {QStringLiteral("Fpay"), QString()},
        {QStringLiteral("Fattchment"), QString()},
        {QStringLiteral("Zsfs"), QString()},
        {QStringLiteral("Fchecker"), QString()},
        {QStringLiteral("htcode"), QString()},
        // a date column holds a date; the text form stays in Fdate1
        {QStringLiteral("Fdate"), day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : QVariant()},
        {QStringLiteral("Fdate1"), date},
        {QStringLiteral("Fperiod"), QStringLiteral("%1").arg(v.month, 2, 10, QChar(u'0'))},
        {QStringLiteral("Ue"), QString::number(v.month)},
        {QStringLiteral("Bj"), !line.summary.isEmpty()},
        {QStringLiteral("Fexp"), summary},
        {QStringLiteral("KmName"), line.name},
        {QStringLiteral("Facctid1"), line.code},
        {QStringLiteral("Facctid"), line.code.section(u'-', 0, 0)},
        {QStringLiteral("Fclsname1"), hasItem ? line.klass : QStringLiteral("(无)")},
        {QStringLiteral("Fobjid1"), hasItem ? line.code.section(u'-', 1) : QString()},
        {QStringLiteral("Fobjname1"), hasItem ? GetLastNamePart(line.name) : QString()},
        {QStringLiteral("Fdebit"), line.debit.toTextOrEmpty()},
        {QStringLiteral("Fcredit"), line.debit.isZero() ? line.credit.toText() : QString()},
        {QStringLiteral("FfcyamtBorrow"), QString()},
        {QStringLiteral("FfcyamtLend"), QString()},
        {QStringLiteral("Sdebit"), QString()},
        {QStringLiteral("Scredit"), QString()},
        {QStringLiteral("FsettleCode"), QString()},
        {QStringLiteral("Fsettleno"), QString()},
        {QStringLiteral("Fexchrate"), QString()},
        {QStringLiteral("Fprice"), QString()},
        {QStringLiteral("Fcyid"), QStringLiteral("RMB")},
        {QStringLiteral("IsCredit"), IsCashOrBankAccount(line.code)},
        {QStringLiteral("IsQuantity"), IsQuantityAccount(line.code)},
        {QStringLiteral("IsDealings"), isCurrentAccount(line.code)},
    };
}

// The columns of xpzk that lsxpzk has too, apart from the module key: the tables grew by separate
// upgrade steps, so they are named one by one.
QStringList columnsCopiedToDrafts()
{
    // Names are compared in lower case, since the two tables may spell the same column
    // differently.
    QSet<QString> drafts;
    for (const jet::Field& field : mdlDAO::GetFields(VoucherTables::kDrafts))
        drafts.insert(field.name.toLower());
    QStringList shared;
    // Fmodule is left out because CopyVoucherToDraft supplies it itself; kept here, it would be
    // named twice in the INSERT.
    for (const jet::Field& field : mdlDAO::GetFields(VoucherTables::kCurrentYear))
        if (drafts.contains(field.name.toLower()) && field.name.compare(QStringLiteral("Fmodule"), Qt::CaseInsensitive) != 0)
            shared << mdlDAO::QuoteIdentifier(field.name);
    return shared;
}

} // namespace

// The outputs are written only after both checks have passed, so a caller that gets false still
// has its old values.
bool GetGoodsStockAccount(const QString& goods, QString& account, QString& klass, QString& item, int lineNumber)
{
    auto rs = goodsRowOrWarn(goods, QStringLiteral("[chmc], [CHLBDYKM], [CHHSXML], [CHHSXM]"), lineNumber);
    if (!rs)
        return false;
    const QString stockAccount = JxcSql::text(rs, QStringLiteral("CHLBDYKM"));
    if (stockAccount.isEmpty()) {
        proposalWarning(QStringLiteral("货物【") + goods + u'-' + JxcSql::text(rs, QStringLiteral("chmc"))
             + QStringLiteral("】的所属存货科目已被删除，请重新输入！"));
        return false;
    }
    account = stockAccount;
    klass = JxcSql::text(rs, QStringLiteral("CHHSXML"));
    item = JxcSql::text(rs, QStringLiteral("CHHSXM"));
    return true;
}

// The goods are looked up before the kind is, so deleted goods warn and give false even for a kind
// not in the table. An empty account column is handed over as empty text with true, unlike in
// GetGoodsStockAccount.
bool GetGoodsSalesAccount(const QString& kind, const QString& goods, QString& account, QString& klass, QString& item,
                          int lineNumber)
{
    struct Columns {
        const char* account;
        const char* klass;
        const char* item;
    };
    static const QHash<QString, Columns> byKind{
        {QStringLiteral("销售收入"), {"chxssrkm", "chhsxml1", "chhsxm1"}},
        {QStringLiteral("销售成本"), {"chxscbkm", "chhsxml2", "chhsxm2"}},
        {QStringLiteral("销项税额"), {"chxxsekm", "chhsxml3", "chhsxm3"}},
    };
    auto rs = goodsRowOrWarn(goods, QStringLiteral("*"), lineNumber);
    if (!rs)
        return false;
    const auto columns = byKind.constFind(kind);
    if (columns == byKind.constEnd())
        return true;
    account = JxcSql::text(rs, QString::fromLatin1(columns->account));
    klass = JxcSql::text(rs, QString::fromLatin1(columns->klass));
    item = JxcSql::text(rs, QString::fromLatin1(columns->item));
    return true;
}

QString GetAccountFullName(const QString& code) { return mAccount::GetAccountFullName(code); }

bool HasRecords(const QString& sql) { return !mdlDAO::OpenRecordset(sql)->eof(); }

// "1122-C01" gives "1122", but a plain "1122" gives empty text and not the code itself.
QString GetBaseAccountCode(const QString& code)
{
    const qsizetype dash = code.indexOf(u'-');
    return dash < 0 ? QString() : code.left(dash);
}

// "应收账款-客户甲" gives "客户甲"; with several dashes the last one counts.
QString GetLastNamePart(const QString& name)
{
    const qsizetype dash = name.lastIndexOf(u'-');
    return dash < 0 ? QString() : name.mid(dash + 1);
}

void BuildVoucherDraft(const ProposedVoucher& voucher)
{
    mdlDAO::Transaction transaction;
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [lsxpzk] WHERE ") + proposalRows(voucher.module));
    QString carried;
    for (size_t i = 0; i < voucher.lines.size(); ++i) {
        const ProposedLine& line = voucher.lines[i];
        // The first line sets the carried text even when it is empty. Summaries "A", "", "B", ""
        // are stored as A, A, B, B.
        if (!line.summary.isEmpty() || i == 0)
            carried = line.summary;
        VoucherTables::InsertLine(proposedRow(voucher, int(i), line, carried), VoucherTables::kDrafts);
    }
    // The check reads the rows just written and has to come before the commit, so that a proposal
    // it raises on is never committed.
    VoucherTables::CheckStoredVouchers(VoucherTables::kDrafts, proposalRows(voucher.module));
    transaction.Commit();
}

void CopyVoucherToDraft(const QString& module, const QString& word, const QString& number, int year, int month)
{
    // The same list names the target and the source columns, so each value lands in the column of
    // its own name.
    const QString columns = columnsCopiedToDrafts().join(QStringLiteral(", "));
    mdlDAO::Transaction transaction;
    // Two vouchers under one key would be shown and saved as one.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [lsxpzk] WHERE ") + proposalRows(module));
    // The old proposal is gone by now in either case; for another year nothing is inserted and the
    // commit keeps it empty. The filter is appended after arg has run, so a "%1" inside a voucher
    // word is not taken for a placeholder. Ordering by rowid adds the draft rows in the order the
    // voucher's lines were stored.
    if (year == Kv_Jxc::BookYear())
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [lsxpzk] ([Fmodule], %1) SELECT %2, %1 FROM [xpzk] WHERE ").arg(columns, q(module))
                           + VoucherTables::VoucherFilter(month, word, number) + QStringLiteral(" ORDER BY rowid"));
    transaction.Commit();
}

QString ModuleVoucherWord()
{
    // A missing row and a null word both end as empty text.
    return vb::Trim(vb::CStr(vb::Nz(
        mdlDAO::GetScalar(QStringLiteral("SELECT [Pzlx] FROM [jxcgczb] WHERE [djlx]='进销存凭证字'")), QString())));
}

} // namespace KvJxc
