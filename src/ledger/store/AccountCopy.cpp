// The copy of an account subtree.
#include "ledger/store/AccountCopy.h"

#include "platform/error/NumberedError.h"

#include "ledger/store/AccountEditor.h"
#include "ledger/store/AuxCategories.h"
#include "ledger/store/mAccount.h"
#include "ledger/store/ChartSql.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/jet/Jet.h"
#include "platform/vb/vb.h"
#include "core/mdlDAO.h"

#include <vector>

namespace {

// Adds three characters to each copied name, and the result is what Checkkjkm measures against
// kMaxNameLength: a 17-character source name still fits in 20, an 18-character one becomes 21 and
// its row is not copied.
const QString kCopySuffix = QStringLiteral("_复件");
constexpr int kMaxNameLength = 20;

// Raised inside the copy's transaction when the user declines a take-over, so that it rolls back.
struct CopyDeclined {};

// One source account, held in memory so that the recordset over qpyeyjlj is closed before the copy
// starts inserting into the same table.
struct SourceRow {
    QString code;
    QString name;
    QString parent;
    QString kind;
};

} // namespace

// The code scheme and the period suffix are read once here, so an instance keeps working with them
// even if either is changed afterwards.
AccountCopy::AccountCopy()
{
    scheme_ = CodeScheme::Read();
    suffix_ = chart::currentPeriodSuffix();
}

// Cuts the code back to the total length of the level above. With level totals of 4 and 6,
// "100201" is level 2 and gives "1002". A length that matches no level gives nullopt, which is
// different from an empty parent.
std::optional<QString> AccountCopy::ParentByLength(const QString& code) const
{
    const int level = scheme_.LevelOfLength(int(code.size()));
    if (level == 0 || code.isEmpty())
        return std::nullopt;
    return code.left(scheme_.Total(level - 1));
}

// Total code length down to the given level; a level count outside 1..6 gives 0 and never reaches
// the scheme.
int AccountCopy::MaxCodeLength(int levelCount) const
{
    return levelCount >= 1 && levelCount <= 6 ? scheme_.Total(levelCount) : 0;
}

// kTargetExists or kTargetParentMissing, or 0 when the target may be written.
int AccountCopy::targetRefusal(const QString& target, const QString& targetParent)
{
    // The target is tested before its parent, so kTargetExists wins when both apply. An empty
    // targetParent means a top-level copy and has no parent to look up.
    if (chart::chartHas(QStringLiteral("Facctid = ") + chart::q(target)))
        return kTargetExists;
    if (!targetParent.isEmpty() && !chart::chartHas(QStringLiteral("Facctid = ") + chart::q(targetParent)))
        return kTargetParentMissing;
    return 0;
}

// Copies the source account and the accounts below it, up to maxLength characters of code, to the
// target. The result is a refusal code, kAborted when the user declines, or else the number of
// real accounts now found under the target.
int AccountCopy::SubJectCopy(const QString& source, const QString& target, const QString& sourceParent,
                             const QString& targetParent, int maxLength)
{
    if (const int refused = targetRefusal(target, targetParent))
        return refused;
    // Asked before the transaction opens, so no transaction waits on a message box and a declined
    // copy has written nothing.
    if (!askTakeOver(source, target, targetParent))
        return kAborted;
    int refused = 0;
    try {
        // A refusal found inside leaves the lambda by a plain return before the first write; the
        // code survives in the captured variable and is returned after the transaction ends.
        mdlDAO::runInTransaction([&] {
            // Asked again of the stored rows: another operator may have taken the target meanwhile.
            if ((refused = targetRefusal(target, targetParent)))
                return;
            std::vector<SourceRow> rows;
            // Sorting by code puts a parent ahead of its children ("1001" before "100102"), which
            // Checkkjkm needs because it refuses a row whose new parent is not yet in the chart.
            // Codes with "-" are left out here; addCopiedAccount provides the item sub-accounts
            // itself.
            auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Facctid, KmName, sjkm, kmxz FROM qpyeyjlj WHERE %1 "
                                                           "AND InStr(Facctid, '-') = 0 AND Len(Facctid) <= %2 ORDER BY Facctid")
                                                .arg(mAccount::CodePrefixFilter(QStringLiteral("Facctid"), source),
                                                     QString::number(maxLength)),
                                            jet::dbOpenSnapshot);
            for (; !rs->eof(); rs->moveNext())
                rows.push_back({chart::text(rs->field(0)), chart::text(rs->field(1)), chart::text(rs->field(2)), chart::text(rs->field(3))});
            rs->close();
            for (const SourceRow& row : rows) {
                // Swaps the leading source code for the target and keeps the tail: copying "1001"
                // to "1005" turns "100102" into "100502".
                const QString code = target + row.code.mid(source.size());
                const QString name = row.name + kCopySuffix;
                // Only a row hanging directly under sourceParent, the copied account itself, gets
                // targetParent. Deeper rows have their parent code translated like their own:
                // parent "1001" becomes "1005".
                const QString parent = row.parent == sourceParent ? targetParent : target + row.parent.mid(source.size());
                // A refused row is passed over and the copy goes on. If that leaves its new code
                // out of the chart, its children fail the parent test in turn, so the final count
                // can be lower than the number of source rows.
                if (!Checkkjkm(code, name, parent, row.kind))
                    continue;
                if (parent.isEmpty()) {
                    AddCodeFirst(row.code, code, name);
                    continue;
                }
                bool stored = false;
                bool aborted = false;
                // Only the first child of a parent can take over the parent's business. Once a
                // real account of the same code length stands under that parent, the hand-over is
                // skipped.
                if (!chart::chartHas(QStringLiteral("sjkm = %1 AND Len(Facctid) = %2 AND InStr(Facctid, '-') = 0")
                                  .arg(chart::q(parent), QString::number(code.size()))))
                    PassLastSubjectData(row.code, code, name, parent, stored, aborted);
                if (aborted)
                    throw CopyDeclined{};
                // When PassLastSubjectData has handed something over it has already inserted the
                // account, and a second insert of the same code must not follow.
                if (!stored)
                    AddSubjectCode(parent, code, name);
            }
        });
    } catch (const CopyDeclined&) {
        return kAborted;
    }
    if (refused)
        return refused;
    // Counted from the stored rows after the transaction, the target itself included and item
    // sub-accounts left out.
    return int(vb::Val(mdlDAO::GetScalar(QStringLiteral("SELECT Count(Facctid) FROM qpyeyjlj WHERE %1 AND InStr(Facctid, '-') = 0")
                                             .arg(mAccount::CodePrefixFilter(QStringLiteral("Facctid"), target)))));
}

// Only the copied account itself lands under a parent that stood in the chart before the copy (every
// other row lands under a copied one), so this is the copy's one question.
bool AccountCopy::askTakeOver(const QString& source, const QString& target, const QString& targetParent)
{
    // Cleared first so that consent given for an earlier copy on the same object cannot cover this
    // one.
    takeOverAgreed_ = false;
    if (targetParent.isEmpty()
        || chart::chartHas(QStringLiteral("sjkm = %1 AND Len(Facctid) = %2 AND InStr(Facctid, '-') = 0")
                               .arg(chart::q(targetParent), QString::number(target.size()))))
        return true;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT KmName, kmxz FROM qpyeyjlj WHERE Facctid = ") + chart::q(source),
                                    jet::dbOpenSnapshot);
    // No question is put for an account the copy would pass over anyway. True here means only "go
    // on"; takeOverAgreed_ stays false, and PassLastSubjectData relies on that difference.
    if (rs->eof() || !Checkkjkm(target, chart::text(rs->field(0)) + kCopySuffix, targetParent, chart::text(rs->field(1))))
        return true;
    rs->close();
    if (!mAccount::ReportAccountUsage(targetParent) && !CheckSFPassValue(targetParent))
        return true;
    const QString question = QStringLiteral("如果您在 ") + targetParent + QStringLiteral(" 科目下增加明细科目， ") + QStringLiteral("那么 ")
                             + targetParent + QStringLiteral(" 将为非明细科目，") + QStringLiteral("系统将把所有有关 ") + targetParent
                             + QStringLiteral(" 科目的业务") + QStringLiteral("都转到 ") + target
                             + QStringLiteral(" 科目下，您是否确认？");
    takeOverAgreed_ = dialogs::MsgBox(question, dialogs::vbYesNo | dialogs::vbExclamation, chart::kTitle) == dialogs::vbYes;
    return takeOverAgreed_;
}

// Decides whether one row may be written: its parent must exist, its name must be short enough and
// unique under that parent, its code must be new and fit a level, and its kind must not be a
// single-use one already taken.
bool AccountCopy::Checkkjkm(const QString& code, const QString& name, const QString& parent, const QString& kind) const
{
    if (!parent.isEmpty() && !chart::chartHas(QStringLiteral("Facctid = ") + chart::q(parent)))
        return false;
    // Nz lets an empty parent match top-level rows, whose sjkm is left unset by addCopiedAccount.
    // Codes with "-" are exempt from both name rules.
    if (!code.contains(QLatin1Char('-'))
        && (name.size() > kMaxNameLength
            || chart::chartHas(QStringLiteral("kmname = %1 AND Nz(sjkm, '') = %2").arg(chart::q(name), chart::q(parent)))))
        return false;
    // Only the part before the first "-" is measured, so "1001-A01" is judged by the length of
    // "1001".
    const QString account = code.section(QLatin1Char('-'), 0, 0);
    if (scheme_.LevelOfLength(int(account.size())) == 0 || account.size() > scheme_.Total(6))
        return false;
    if (chart::chartHas(QStringLiteral("Facctid = ") + chart::q(code)))
        return false;
    // Kinds the chart may hold once. A source account of such a kind already occupies it, so its
    // copy is refused.
    static const QStringList singleKinds{QStringLiteral("固定资产"), QStringLiteral("累计折旧"), QStringLiteral("本年利润"),
                                         QStringLiteral("坏帐准备")};
    return !(singleKinds.contains(kind) && chart::chartHas(QStringLiteral("kmxz = ") + chart::q(kind)));
}

void AccountCopy::PassLastSubjectData(const QString& /*oldCode*/, const QString& code, const QString& name,
                                      const QString& parent, bool& stored, bool& aborted)
{
    // Both answers are taken before anything is written, because the moves below change what they
    // look at. If neither holds, stored stays false and the caller inserts the account.
    const bool used = mAccount::ReportAccountUsage(parent);
    const bool values = CheckSFPassValue(parent);
    if (!used && !values)
        return;
    // The question was asked before the transaction; a parent that took business since it was not
    // asked about is not handed over unasked.
    if (!takeOverAgreed_)
        throw errors::NumberedError(3197, QStringLiteral("【%1】科目的业务已被其他用户改变，请重新复制！").arg(parent),
                                    QStringLiteral("AccountCopy"));
    aborted = false;
    stored = true;
    // The child has to be in the chart before vouchers, cards and period values are moved or
    // copied to its code.
    AddSubjectCode(parent, code, name);
    if (used) {
        ModifyRelationTable(parent, code, name);
        mAccount::ReplaceAccountCode(parent, code);
    }
    if (values)
        AccountEditor::CopyPeriodValues(parent, code);
}

bool AccountCopy::CheckSFPassValue(const QString& code) { return AccountEditor::HasPeriodValues(code); }

// Repoints voucher lines and fixed-asset tables from the old code to the new one. gdzcmxb is
// listed twice because two of its columns hold an account code.
void AccountCopy::ModifyRelationTable(const QString& oldCode, const QString& newCode, const QString& /*name*/)
{
    AccountEditor::MoveVoucherLines(oldCode, newCode);
    QList<std::pair<QString, QString>> columns{{QStringLiteral("gdzcmxb"), QStringLiteral("kmdm")},
                                               {QStringLiteral("gdzcmxb"), QStringLiteral("pzdykm")}};
    for (const QString& table : mAccount::AssetCardTables())
        columns.append({table, QStringLiteral("kmdm")});
    // Each matching value is replaced by the whole new code; no tail of the old one is carried
    // over, unlike the translation in SubJectCopy.
    for (const auto& [table, column] : columns)
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [%1] SET %2 = %3 WHERE %4")
                               .arg(table, column, chart::q(newCode), mAccount::CodePrefixFilter(column, oldCode)));
}

int AccountCopy::HsxmIndex(const QString& category) { return AuxCategories::CategoryPosition(category); }

// The new account takes its settings from its parent's row, not from the source account, so the
// parent must already be stored.
void AccountCopy::AddSubjectCode(const QString& parent, const QString& code, const QString& name)
{
    addCopiedAccount(parent, code, name, parent, true);
}

// A top-level copy has no parent to inherit from, so its settings come from the source account. No
// item sub-accounts are handed over, since the source keeps its own.
void AccountCopy::AddCodeFirst(const QString& sourceCode, const QString& code, const QString& name)
{
    addCopiedAccount(sourceCode, code, name, QString(), false);
}

// Builds and inserts one account from the settings row, then sees to its item sub-accounts: either
// the parent's are moved under it or new ones are created. If the settings row is not found,
// nothing is written.
void AccountCopy::addCopiedAccount(const QString& settingsCode, const QString& code, const QString& name,
                                   const QString& parent, bool handOverItems)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM qpyeyjlj WHERE Facctid = ") + chart::q(settingsCode),
                                    jet::dbOpenSnapshot);
    if (rs->eof())
        return;
    // Reads from the open recordset, so each use must come before rs is closed.
    const auto value = [&](const char* column) { return rs->field(QString::fromLatin1(column)); };
    const QString category = chart::text(value("fzhsxm"));
    const QString unit = chart::text(value("jldw"));
    const QString kind = chart::text(value("kmxz"));
    const QString bookFormat = chart::text(value("zb"));
    const QString currency = chart::text(value("bbhs"));
    QString direction = chart::text(value("jd"));
    QStringList names{QStringLiteral("Facctid"), QStringLiteral("kmname"), QStringLiteral("zb"), QStringLiteral("kmxz"),
                      QStringLiteral("fzhsxm"), QStringLiteral("jldw")};
    QStringList values{chart::q(code), chart::q(name), chart::q(bookFormat), chart::q(kind), chart::q(category), chart::q(unit)};
    if (!vb::IsNull(value("kmbj")))
        names << QStringLiteral("kmbj"), values << chart::q(chart::text(value("kmbj")));
    if (!vb::IsNull(value("qmth")))
        names << QStringLiteral("qmth"), values << (vb::CBool(value("qmth")) ? QStringLiteral("True") : QStringLiteral("False"));
    rs->close();
    // Only these two directions are stored; another value is cleared, so the column is left out
    // and AddFzhs receives an empty direction too.
    if (direction == QStringLiteral("借") || direction == QStringLiteral("贷"))
        names << QStringLiteral("jd"), values << chart::q(direction);
    else
        direction.clear();
    QString writtenCurrency;
    QString rate;
    QString conversion;
    // "no" is stored as it stands, without a rate lookup. Other currencies take conversion and
    // rate from bibie, the rate from the huilv column whose name ends in the current period
    // suffix; a currency not listed there is stored without them.
    if (currency == QStringLiteral("no")) {
        writtenCurrency = currency;
    } else if (!currency.isEmpty()) {
        writtenCurrency = currency;
        auto rates = mdlDAO::OpenRecordset(QStringLiteral("SELECT zsfs, huilv%1 FROM bibie WHERE biming = %2")
                                               .arg(suffix_)
                                               .arg(chart::q(currency)),
                                           jet::dbOpenSnapshot);
        if (!rates->eof()) {
            conversion = chart::text(rates->field(0));
            rate = chart::text(rates->field(1));
            names << QStringLiteral("zsfs") << QStringLiteral("huilv"), values << chart::q(conversion) << chart::q(rate);
        }
        rates->close();
    }
    if (!writtenCurrency.isEmpty())
        names << QStringLiteral("bbhs"), values << chart::q(writtenCurrency);
    if (!parent.isEmpty())
        names << QStringLiteral("sjkm"), values << chart::q(parent);

    bool handedOver = false;
    // Must run before the INSERT: the test asks whether the parent still has no child with an
    // empty kmbj, and the new row could itself be such a child.
    if (handOverItems && !parent.isEmpty() && AuxCategories::IsCategory(category)
        && !mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"), QStringLiteral("sjkm = %1 AND Len(Nz(kmbj,''))=0").arg(chart::q(parent)))) {
        // The parent's item sub-accounts, with their balances, move under its first child.
        AuxCategories::HandSubAccountsToChild(parent, category, code, std::nullopt);
        handedOver = true;
    }
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO qpyeyjlj (%1) VALUES (%2)")
                           .arg(names.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    // Sub-accounts just received from the parent are not created a second time.
    if (!handedOver && AuxCategories::IsCategory(category))
        AddFzhs(code, HsxmIndex(category), category, direction, writtenCurrency, rate, conversion, name, unit, kind,
                bookFormat);
}

void AccountCopy::AddFzhs(const QString& code, int position, const QString& category, const QString& direction,
                          const QString& currency, const QString& rate, const QString& conversion, const QString& name,
                          const QString& unit, const QString& kind, const QString& bookFormat)
{
    // An account that already has children gets no item sub-accounts, which also prevents
    // duplicates.
    if (mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"), QStringLiteral("sjkm = ") + chart::q(code)))
        return;
    const std::optional<AuxCategories::ItemSource> source = AuxCategories::ItemSourceByPosition(position, category);
    if (!source)
        return;
    AuxCategories::InsertSubAccounts(code, name, category, *source, false,
                                     {{QStringLiteral("jd"), direction},
                                      {QStringLiteral("bbhs"), currency},
                                      {QStringLiteral("huilv"), rate},
                                      {QStringLiteral("zsfs"), conversion},
                                      {QStringLiteral("jldw"), unit},
                                      {QStringLiteral("kmxz"), kind},
                                      {QStringLiteral("zb"), bookFormat}});
}
