/*
 * Collects the rows of a multi-column ledger for one auxiliary item at a time and leaves the page
 * layout and the choice of print loader to MultiColumnLedger. The list being stepped through holds
 * item codes, so current_ is an item while AccountCode stays fixed. readFixedData has to run
 * before buildAccountList, which drops items without data by means of yearOpening_.
 * readAccountRows then finds the item's sub-accounts with subAccountsOf, sums their openings,
 * reads their lines and hands everything to applyRows.
 */
#include "books/multicolumn/ACCT_hsxm_dlz.h"

#include "books/UIAccount.h"
#include "books/multicolumn/ACCT_hsxm_dlz_xz.h"
#include "books/store/MultiColumnAccounts.h"
#include "books/store/VariantValues.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/UIBasic.h"
#include "core/UIPublic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/ledgerpage/XAccount.h"
#include "ledger/store/mAccount.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"
#include "print/engine/CAPrintDEF.h"
#include "print/engine/CAPrintSTD.h"
#include "vouchers/store/VoucherTables.h"

#include <QCloseEvent>

CORVANE_REGISTER_BOOK_FORM(ACCT_hsxm_dlz)

namespace {

books::LedgerWindow::FrameValues hsxmDlzFrameValues()
{
    books::LedgerWindow::FrameValues v{QStringLiteral("核算项目多栏账"), QString(), 410, QStringLiteral("ZB_JDDL"), 23,
                                       QStringLiteral("明细分类多栏帐")};
    // ExportCurrentAccount also uses this name as the first one taken, so an analysis column may
    // not bear it.
    v.accountField = QStringLiteral("项目名称");
    v.loadOnShow = true;
    return v;
}

struct HsxmItemTable {
    QString table, code, name;
};

// The table of a category's items: the four built-in ones, else the user category's own table.
HsxmItemTable hsxmItemTable(const QString& category)
{
    if (category == QStringLiteral("供应商"))
        return {QStringLiteral("gys"), QStringLiteral("dm"), QStringLiteral("mc")};
    if (category == QStringLiteral("客户"))
        return {QStringLiteral("kehu"), QStringLiteral("dm"), QStringLiteral("mc")};
    if (category == QStringLiteral("部门"))
        return {QStringLiteral("bumen"), QStringLiteral("bmdm"), QStringLiteral("bmmc")};
    if (category == QStringLiteral("职员"))
        return {QStringLiteral("zhiyuan"), QStringLiteral("职员代码"), QStringLiteral("职员姓名")};
    // The category name itself serves as the table name, so callers test TableExists before they
    // query it.
    return {category, QStringLiteral("dm"), QStringLiteral("mc")};
}

// Gives an empty name when the category's table is missing or has no such code. The arguments go
// through one multi-argument arg call, so a percent sign inside a value is not taken for a
// placeholder.
QString hsxmItemName(const QString& category, const QString& code)
{
    const HsxmItemTable t = hsxmItemTable(category);
    if (!mdlDAO::TableExists(t.table))
        return {};
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                                        .arg(mdlDAO::QuoteIdentifier(t.name), mdlDAO::QuoteIdentifier(t.table),
                                             mdlDAO::QuoteIdentifier(t.code), mdlDAO::QuoteSql(code)));
    return rs->eof() ? QString() : books::variants::text(rs->field(0));
}

// The side is the long form 借方 or 贷方, not the 借 or 贷 held in a sub-account's jd. The cast drops
// any fraction.
qint64 hsxmMovementBefore(const QString& side, const QString& code)
{
    return static_cast<qint64>(vb::Val(mAccount::GetAmountMovement(side, code, mAccount::GetMonthBeforeStart())));
}

} // namespace

ACCT_hsxm_dlz::ACCT_hsxm_dlz(QWidget* parent) : MultiColumnLedger(hsxmDlzFrameValues(), parent)
{
    setObjectName(QStringLiteral("ACCT_hsxm_dlz"));
    // The two header fields are relabelled because FillPage puts the category and the item there
    // instead of an account code and name.
    XAccount1->setlbl_Dm(QStringLiteral("核算类别："));
    XAccount1->setlbl_Name(QStringLiteral("项目名称："));
    UIPublic::SetFormIcon(this);
    UIPublic::SetFormCaption(this);
}

ACCT_hsxm_dlz::~ACCT_hsxm_dlz() = default;

void ACCT_hsxm_dlz::showSelectionDialog()
{
    // Created on first use and kept until closeEvent, so its entries are still there when it is
    // shown again.
    if (!dialog_) {
        dialog_ = new ACCT_hsxm_dlz_xz(this);
        dialog_->setWindowFlag(Qt::Window);
    }
    dialogs::ShowModal(*dialog_);
}

void ACCT_hsxm_dlz::readFixedData()
{
    const auto info = Factory::NewBaseInfo();
    bookName_ = info->AcctBookName();
    yearText_ = QString::number(info->PeriodYear());
    // subAccountsOf puts this number into a column name, so it must be set before the item list is
    // built.
    yearOpening_ = UIBasic::GetPrevMonth(info->getPeriodMonthStart());
    periodStart_ = StartKjqj;
    periodEnd_ = EndKjqj;
}

// An item's code ends the full code after a dash: "5101-01" is item 01, "5101-0101" is not.
bool ACCT_hsxm_dlz::isItemCode(const QString& code, const QString& item) const
{
    return code.startsWith(AccountCode, Qt::CaseInsensitive) && code.endsWith(u'-' + item, Qt::CaseInsensitive);
}

// Returns the item's sub-accounts below AccountCode in code order, which later becomes the column
// order within a side. The period is spliced into the column names: "3" reads z3, fdebit3 and
// fcredit3, while the year opening comes from the z column of yearOpening_. The query narrows by
// account prefix and category but still returns other items, which isItemCode then drops.
std::vector<ACCT_hsxm_dlz::SubAccount> ACCT_hsxm_dlz::subAccountsOf(const QString& item, const QString& period) const
{
    std::vector<SubAccount> out;
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT Facctid, kmname, jd, [z%1], [fdebit%1], [fcredit%1], [z%2] FROM qpyeyjlj WHERE %3 AND "
                       "kmbj = %4 ORDER BY Facctid")
            .arg(period, QString::number(yearOpening_),
                 mAccount::CodePrefixFilter(QStringLiteral("Facctid"), AccountCode), mdlDAO::QuoteSql(Hsxm)));
    for (; !rs->eof(); rs->moveNext()) {
        SubAccount sub{books::variants::text(rs->field(0)), books::variants::text(rs->field(1)),
                       books::variants::text(rs->field(2)), rs->field(3), rs->field(4), rs->field(5), rs->field(6)};
        if (isItemCode(sub.code, item))
            out.push_back(std::move(sub));
    }
    return out;
}

bool ACCT_hsxm_dlz::ItemHasData(const QString& item) const
{
    // The year opening itself serves as the period here, since the period amounts are not looked
    // at. A line in any month is enough, even one outside the chosen range, so an item's presence
    // in the list does not depend on the months.
    for (const SubAccount& sub : subAccountsOf(item, QString::number(yearOpening_)))
        if (vb::Val(sub.yearOpening) != 0
            || mdlDAO::RecordExists(QStringLiteral("xpzk"), QStringLiteral("Facctid1 = ") + mdlDAO::QuoteSql(sub.code)))
            return true;
    return false;
}

// Both ends of the code range are included. An empty category or a missing table gives an empty
// list instead of a failing query.
QStringList ACCT_hsxm_dlz::buildAccountList()
{
    QStringList items;
    const HsxmItemTable t = hsxmItemTable(Hsxm);
    if (Hsxm.isEmpty() || !mdlDAO::TableExists(t.table))
        return items;
    const QString code = mdlDAO::QuoteIdentifier(t.code);
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %1 >= %3 AND %1 <= %4 ORDER BY %1")
                                        .arg(code, mdlDAO::QuoteIdentifier(t.table), mdlDAO::QuoteSql(StartHsxmCode),
                                             mdlDAO::QuoteSql(EndHsxmCode)));
    for (; !rs->eof(); rs->moveNext()) {
        const QString item = books::variants::text(rs->field(0));
        if (ItemHasData(item))
            items << item;
    }
    return items;
}

void ACCT_hsxm_dlz::readAccountRows()
{
    namespace mc = books::multicolumn;
    const QString item = current_;
    const QString p = books::variants::OpeningPeriod(StartKjqj);
    // Must be set before the columns are made, as their heads are cut by the length of this name.
    fullName_ = hsxmItemName(Hsxm, item);
    books::MultiColumnInput in;
    in.firstMonth = StartKjqj;
    in.lastMonth = EndKjqj;
    in.showBalance = IsShowBalance;
    in.openingCaption = UIAccount::GetOpeningCaption(StartKjqj);
    auto account = mdlDAO::OpenRecordset(QStringLiteral("SELECT jd FROM qpyeyjlj WHERE Facctid = ") + mdlDAO::QuoteSql(AccountCode));
    // The balance direction is that of the account itself, not of its sub-accounts; an unknown
    // account leaves it empty.
    in.jd = account->eof() ? QString() : books::variants::text(account->field(0));
    direction_ = in.jd;

    const std::vector<SubAccount> subs = subAccountsOf(item, p);
    if (!subs.empty()) {
        // The three openings are optional values. They stay unset for an item without sub-accounts
        // and are zeroed here because the loop adds to them through dereferencing.
        in.openingBalance = in.openingDebit = in.openingCredit = 0;
        // Sums all sub-accounts, including those that IsShowFskmOnly later leaves without a
        // column, so the totals do not depend on that option.
        for (const SubAccount& sub : subs) {
            *in.openingBalance += books::variants::cents(sub.opening);
            *in.openingDebit += books::variants::cents(sub.openingDebit);
            *in.openingCredit += books::variants::cents(sub.openingCredit);
            // What the book held before its start: the item's sub-accounts' own year-to-date amounts.
            in.beforeDebit += hsxmMovementBefore(QStringLiteral("借方"), sub.code);
            in.beforeCredit += hsxmMovementBefore(QStringLiteral("贷方"), sub.code);
        }
    }
    // The filter matches the lines of all items of the category under the account; the callback
    // keeps those whose code ends in this item.
    in.accountLines = mc::ReadLines(mAccount::CodePrefixFilter(QStringLiteral("facctid1"), AccountCode)
                                        + QStringLiteral(" AND fclsname1 = ") + mdlDAO::QuoteSql(Hsxm),
                                    EndKjqj, {}, [&](const QString& code) { return isItemCode(code, item); });

    // Debit columns must come before credit ones, because the base class takes the first
    // debitCount_ heads and rows as the debit side. A sub-account whose jd is neither 借 nor 贷 gets
    // no column.
    for (const QString& side : {QStringLiteral("借"), QStringLiteral("贷")}) {
        const bool debit = side == QStringLiteral("借");
        for (const SubAccount& sub : subs) {
            if (sub.jd != side)
                continue;
            const QString exact = QStringLiteral("Facctid1 = ") + mdlDAO::QuoteSql(sub.code);
            // Counts lines up to the last month, not just those inside the range. With months 3 to
            // 5, a sub-account whose single line is in month 1 keeps its column.
            if (IsShowFskmOnly
                && !mdlDAO::RecordExists(QStringLiteral("xpzk"),
                                         exact + QStringLiteral(" AND Val(ue) <= ") + QString::number(EndKjqj)))
                continue;
            books::AnalysisColumn column;
            column.code = sub.code;
            // Cuts the item's name and one separator off the end of the sub-account's name. For
            // "办公费-销售部" with item "销售部", 7 - 3 - 1 leaves 3 characters, "办公费". The lower bound of
            // 0 gives an empty head when the name is no longer than the item's.
            column.head = sub.name.left(std::max<qsizetype>(0, sub.name.size() - fullName_.size() - 1));
            column.debitSide = debit;
            column.opening = mc::OptionalCents(sub.opening);
            column.before = hsxmMovementBefore(debit ? QStringLiteral("借方") : QStringLiteral("贷方"), sub.code);
            column.lines = mc::ReadLines(exact, EndKjqj, debit ? VoucherTables::WordOrder(QStringLiteral("fgroup")) + QStringLiteral(", fgroup, fnum") : QString());
            in.columns.push_back(std::move(column));
        }
    }
    applyRows(in);
}

// The header fields are written after the base call so that these values are the ones that remain.
// Item 01 named 销售部 shows as "(01)销售部".
void ACCT_hsxm_dlz::FillPage()
{
    MultiColumnLedger::FillPage();
    XAccount1->setFacctid(Hsxm);
    XAccount1->setKmName(u'(' + current_ + u')' + fullName_);
}

void ACCT_hsxm_dlz::setPrinterExtras(books::BookPrinter& printer)
{
    MultiColumnLedger::setPrinterExtras(printer);
    printer.apply([](auto& p) {
        // The lambda is compiled for different printer types, and the requires test skips those
        // without this member instead of failing to compile.
        if constexpr (requires { p.HsxmMulti; })
            p.HsxmMulti = true;
    });
}

// Refuses the export when two fields would share a name, ignoring case. A debit and a credit
// sub-account both headed "办公费" collide, and so does one headed "摘要" with the fixed column. The
// first clash is reported and nothing is exported.
void ACCT_hsxm_dlz::ExportCurrentAccount()
{
    QStringList names{values_.accountField};
    for (const books::ExportColumn& column : exportColumns()) {
        if (names.contains(column.name, Qt::CaseInsensitive)) {
            mdlGlobal::ShowMsgBox(QStringLiteral("明细科目有多个【") + column.name
                                      + QStringLiteral("】，请修改成不同名称再进行导出！"),
                                  dialogs::vbExclamation, QStringLiteral("Corvane财务软件"));
            return;
        }
        names << column.name;
    }
    MultiColumnLedger::ExportCurrentAccount();
}

void ACCT_hsxm_dlz::closeEvent(QCloseEvent* event)
{
    if (dialog_) {
        // Deletion waits for the event loop, while the cleared pointer makes showSelectionDialog
        // build a new dialog at once if it is called again.
        dialog_->deleteLater();
        dialog_ = nullptr;
    }
    MultiColumnLedger::closeEvent(event);
}
