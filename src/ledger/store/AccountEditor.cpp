// The account editor's rules and storing services. Every check comes before the first write; the
// writes of one press run in one transaction, so a failure leaves the chart as it was.
#include "ledger/store/AccountEditor.h"

#include "ledger/store/mAccount.h"
#include "ledger/store/ChartSql.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/error/NumberedError.h"
#include "platform/jet/Jet.h"
#include "platform/vb/PlainText.h"
#include "platform/vb/vb.h"
#include "core/CheckedWrite.h"
#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"

#include <QHash>

namespace {

// Each name is joined with a period number from 1 to 13, as in s1 or ywcredit13, so the 15 names
// stand for 195 columns. HasPeriodValues tests them and CopyPeriodValues copies them; a family
// added here is taken up by both. The column wlqcs has no period and is handled on its own.
const QStringList kFamilies{QStringLiteral("s"),        QStringLiteral("z"),        QStringLiteral("w"),
                            QStringLiteral("sydebit"),  QStringLiteral("fydebit"),  QStringLiteral("ywdebit"),
                            QStringLiteral("sycredit"), QStringLiteral("fycredit"), QStringLiteral("ywcredit"),
                            QStringLiteral("sdebit"),   QStringLiteral("fdebit"),   QStringLiteral("wdebit"),
                            QStringLiteral("scredit"),  QStringLiteral("fcredit"),  QStringLiteral("wcredit")};
// At most one account of the chart may have each of these kinds; singleInstanceKind refuses a
// second one.
const QStringList kSingleKinds{QStringLiteral("固定资产"), QStringLiteral("累计折旧"), QStringLiteral("坏帐准备"),
                               QStringLiteral("本年利润")};
// An account of one of these kinds may not become a parent. 坏帐准备 is left out on purpose of the
// rule: there may be one such account, yet it may have detail accounts.
const QStringList kNoChildKinds{QStringLiteral("固定资产"), QStringLiteral("累计折旧"), QStringLiteral("本年利润")};

// Counts only rows that pass realAccountFilter, unlike the plain sjkm test in
// CreateAuxSubAccounts, which any row naming the code as its parent satisfies. The answer changes
// as soon as the first child is inserted, so callers ask before they write.
bool hasRealChild(const QString& code)
{
    return chart::chartHas(QStringLiteral("sjkm = ") + chart::q(code) + QStringLiteral(" AND ") + chart::realAccountFilter());
}

// The column goes into the statement unquoted and must be a column name from the code, not typed
// text; only the account code is quoted.
QString chartValue(const QString& code, const QString& column)
{
    return chart::text(mdlDAO::GetScalar(QStringLiteral("SELECT %1 FROM qpyeyjlj WHERE Facctid = %2").arg(column, chart::q(code))));
}

// Only the Yes button counts as agreement. The box waits for a person, so it must not be shown
// while a transaction is open.
bool askYesNo(const QString& question)
{
    return dialogs::MsgBox(question, dialogs::vbYesNo | dialogs::vbExclamation, chart::kTitle) == dialogs::vbYes;
}

// The value is taken as SQL and not quoted here, so that expressions such as IIf(...) can be
// assigned too; a plain text must come through chart::q first.
void setJoined(QStringList& sets, const QString& column, const QString& valueSql)
{
    sets << column + QStringLiteral(" = ") + valueSql;
}

// The voucher tables that name accounts, in the order they are rewritten.
const QStringList kVoucherTables{QStringLiteral("xpzk"), QStringLiteral("xpzk_Next"), QStringLiteral("old_xpzk")};

// Lines whose account begins with the old code take the account the expression gives, their line
// account (with the item when they have one) and the full name of that line account. Names are looked
// up once per line account, so a large book costs one update per distinct line account.
void rewriteVoucherLines(const QString& oldCode, const QString& facctidSql, const QString& newCode)
{
    // Kept across the three tables, so a line account found in both xpzk and old_xpzk is looked up
    // once.
    QHash<QString, QString> names;
    for (const QString& table : kVoucherTables) {
        // Both columns are built from the same expression. With the new code 100201 and item 05
        // the line account becomes 100201-05; a null or empty FobjId1 gives plain 100201. The
        // three arguments go in with one arg call, so a percent sign inside a code is not taken
        // for a placeholder.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [%1] SET Facctid1 = IIf(Len(Nz(FobjId1,''))>0, %2 & '-' & FobjId1, %2), "
                                          "Facctid = %2 WHERE %3")
                               .arg(table, facctidSql, mAccount::CodePrefixFilter(QStringLiteral("Facctid"), oldCode)));
        // After the update the lines are found by the new code, no longer by the old one. Lines
        // that carried the new code before match as well and simply get their name written again.
        const QString moved = mAccount::CodePrefixFilter(QStringLiteral("Facctid"), newCode);
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT DISTINCT Facctid1 FROM [%1] WHERE %2").arg(table, moved),
                                        jet::dbOpenSnapshot);
        // The line accounts are read out and the recordset closed first, so that the updates below
        // do not change a table that is still being read.
        QStringList lineAccounts;
        for (; !rs->eof(); rs->moveNext())
            lineAccounts << chart::text(rs->field(0));
        rs->close();
        for (const QString& lineAccount : lineAccounts) {
            auto it = names.find(lineAccount);
            if (it == names.end())
                it = names.insert(lineAccount, mAccount::GetAccountFullName(lineAccount));
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE [%1] SET KmName = %2 WHERE Facctid1 = %3 AND %4")
                                   .arg(table, chart::q(*it), chart::q(lineAccount), moved));
        }
    }
}

// The account goes with its item sub-accounts and write-off relations; a parent left without children
// gets its own item sub-accounts back.
void deleteAccountRows(const QString& code, const QString& parent)
{
    // A level-1 account has no parent whose item sub-accounts could come back, so only the
    // deletions remain.
    if (!parent.isEmpty()) {
        // Must be counted before the deletion: codes with '-' are left out, so 2 means the parent
        // and the account being deleted, as with 1002 and 100201. With a sibling 100202 the count
        // is 3 and the parent stays a parent.
        const int family = int(vb::Val(mdlDAO::GetScalar(QStringLiteral("SELECT Count(*) FROM qpyeyjlj WHERE %1 AND InStr(Facctid, '-')=0")
                                                             .arg(mAccount::CodePrefixFilter(QStringLiteral("Facctid"), parent)))));
        // The new item rows take these settings from the parent's own row; the positions 0 to 7
        // used below follow the order of this column list.
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT fzhsxm, jd, bbhs, huilv, kmname, jldw, zsfs, zb FROM qpyeyjlj WHERE Facctid = ")
                                            + chart::q(parent),
                                        jet::dbOpenSnapshot);
        if (family == 2 && !rs->eof()) {
            const QString category = chart::text(rs->field(0));
            // A parent whose category has no item source gets no sub-accounts back; the deletion
            // goes on all the same.
            if (const auto source = AuxCategories::ItemSourceByName(category)) {
                const auto value = [&](int i) { return QVariant(chart::text(rs->field(i))); };
                AuxCategories::InsertSubAccounts(parent, chart::text(rs->field(4)), category, *source, true,
                                                 {{QStringLiteral("jd"), value(1)},
                                                  {QStringLiteral("bbhs"), value(2)},
                                                  {QStringLiteral("huilv"), value(3)},
                                                  {QStringLiteral("zsfs"), value(6)},
                                                  {QStringLiteral("jldw"), value(5)},
                                                  {QStringLiteral("zb"), value(7)}});
            }
        }
        rs->close();
    }
    // The prefix takes the account's own row and its item rows, such as 100201 and 100201-05. Rows
    // just restored under the parent begin with 1002- and do not match. Detail accounts would
    // match too, which is why DeletionRefusal has to turn such an account down beforehand.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM qpyeyjlj WHERE ") + mAccount::CodePrefixFilter(QStringLiteral("Facctid"), code));
    // A relation goes when the account stands on either side of it, also when only one of its item
    // codes does.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM hexiao_guanxibiao WHERE %1 OR %2")
                           .arg(mAccount::CodePrefixFilter(QStringLiteral("hexiaokjkm"), code),
                                mAccount::CodePrefixFilter(QStringLiteral("hscode"), code)));
}

} // namespace

AccountEditor::AccountEditor()
{
    // Scheme, period suffix, categories and currencies are read once here and kept for the life of
    // the object; a later change in the book is not seen by an editor already built.
    scheme_ = CodeScheme::Read();
    suffix_ = chart::currentPeriodSuffix();
    categories_ = AuxCategories::EditorCategoryList();
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT biming FROM bibie"), jet::dbOpenSnapshot);
    // The first row is the home currency, which no account "keeps" as a foreign one.
    if (!rs->eof())
        rs->moveNext();
    // Starts at the second row, and does nothing when the table is empty or holds the home
    // currency alone.
    for (; !rs->eof(); rs->moveNext())
        currencies_ << chart::text(rs->field(0));
    rs->close();
    // Not each book has this column. A statement that names a missing column fails, so the code
    // below asks this flag before it puts kmtype into any select, insert or update.
    hasClassColumn_ = mdlDAO::FieldExists(QStringLiteral("qpyeyjlj"), QStringLiteral("kmtype"));
}

// Gives the column of the current period alone: family "s" with suffix 5 is s5. Work on the whole
// year loops over 1 to 13 instead.
QString AccountEditor::column(const QString& family) const { return family + QString::number(suffix_); }

// Returns false in every case, so that a check can end with "return refuse(...)". It remembers
// which field was at fault and shows a box, so it belongs to the checks before the write; inside a
// transaction a Refusal is thrown or a text handed back instead.
bool AccountEditor::refuse(const QString& message, Field field, int icon)
{
    refusedField_ = field;
    dialogs::MsgBox(message, icon, chart::kTitle);
    return false;
}

// Takes the rate of the current period from the currency table, for example huilv5 for suffix 5,
// while an account row keeps a single huilv. Nullopt means that the table does not know the
// currency; callers then leave out or blank the rate.
std::optional<AccountEditor::CurrencyRate> AccountEditor::currencyRate(const QString& currency) const
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT zsfs, %1 FROM bibie WHERE biming = %2")
                                        .arg(QStringLiteral("huilv") + QString::number(suffix_), chart::q(currency)),
                                    jet::dbOpenSnapshot);
    std::optional<CurrencyRate> rate;
    // The select gives conversion first and rate second, the struct takes them the other way
    // round; both are texts, so a mix-up would not be caught by the compiler.
    if (!rs->eof())
        rate = CurrencyRate{chart::text(rs->field(1)), chart::text(rs->field(0))};
    rs->close();
    return rate;
}

// ---- Checks

bool AccountEditor::CheckAuxItemsExist()
{
    // A category without an item source passes, as there is nothing to look for; only a known
    // source with no items is refused.
    const std::optional<AuxCategories::ItemSource> source = AuxCategories::ItemSourceByIcon(fields.category);
    if (source && !AuxCategories::HasItems(*source))
        return refuse(QStringLiteral("【") + fields.category + QStringLiteral("】没有子项目，不能核算！"), Field::None,
                      dialogs::vbCritical);
    return true;
}

// Looks at every row of the chart, item sub-accounts included, since they share the column
// Facctid.
bool AccountEditor::codeIsNew(const QString& code)
{
    if (chart::chartHas(QStringLiteral("Facctid = ") + chart::q(code)))
        return refuse(QStringLiteral("科目代码【") + code + QStringLiteral("】已经存在，请重新输入！"), Field::Code,
                      dialogs::vbCritical);
    return true;
}

// Any number of accounts may go without a mnemonic, so an empty one is not looked up. The mnemonic
// loaded with the account is let through, or the account's own row would count as the duplicate.
bool AccountEditor::mnemonicIsNew(const QString& mnemonic)
{
    if (!mnemonic.isEmpty() && mnemonic != loaded_.mnemonic && chart::chartHas(QStringLiteral("Zjm = ") + chart::q(mnemonic)))
        return refuse(QStringLiteral("助记码已经存在，请重新输入！"), Field::Mnemonic, dialogs::vbCritical);
    return true;
}

// The own row of an account is not left out of the search, so modifyChecks calls this only when
// the name was changed.
bool AccountEditor::levelAndSiblingName(const QString& code)
{
    // Level 0 means that the length fits no level. It has to be refused before level - 1 is used
    // below.
    const int level = scheme_.LevelOfLength(int(code.size()));
    if (level == 0)
        return refuse(QStringLiteral("科目代码格式错误，正确的科目代码格式为") + scheme_.Pattern()
                          + QStringLiteral("，请重新输入！"),
                      Field::Code, dialogs::vbCritical);
    // Siblings have the same length and the same parent part. With a 4-2-2 pattern 100201 is level
    // 2, so names are compared among six-character codes beginning with 1002. The number is filled
    // in first and the two texts then take %2 and %3.
    const QString siblings = QStringLiteral("Len(Facctid) = %1 AND %2 AND kmname = %3")
                                 .arg(code.size())
                                 .arg(mAccount::CodePrefixFilter(QStringLiteral("Facctid"), code.left(scheme_.Total(level - 1))),
                                      chart::q(vb::RTrim(fields.name)));
    if (chart::chartHas(siblings))
        return refuse(QStringLiteral("同级科目不允许重名，请重新输入！"), Field::Name, dialogs::vbCritical);
    return true;
}

// The unit matters for the quantity book format alone; with other formats it is stored empty,
// whatever was typed. Blanks do not count as a unit.
bool AccountEditor::unitGiven()
{
    if (fields.bookFormat == kQuantityFormat && vb::RTrim(fields.unit).isEmpty())
        return refuse(QStringLiteral("请输入计量单位！"), Field::Unit, dialogs::vbCritical);
    return true;
}

// The account's own row would match its own kind, so a modification asks this only when the kind
// has changed.
bool AccountEditor::singleInstanceKind()
{
    if (kSingleKinds.contains(fields.kind) && chart::chartHas(QStringLiteral("kmxz = ") + chart::q(fields.kind)))
        return refuse(QStringLiteral("【") + fields.kind + QStringLiteral("】科目已经存在，请重新输入！"), Field::None,
                      dialogs::vbCritical);
    return true;
}

// What was typed or pasted into the code, mnemonic and name keeps no control character.
void AccountEditor::dropControlChars()
{
    fields.code = vb::WithoutControlChars(fields.code);
    fields.mnemonic = vb::WithoutControlChars(fields.mnemonic);
    fields.name = vb::WithoutControlChars(fields.name);
}

// Fills parentCode_ for AddAccount besides checking. The checks stop at the first refusal, so the
// user sees one message per press, and nothing is written here. Control characters go first,
// because the searches and the stored texts both use the cleaned fields.
bool AccountEditor::CheckNewAccount()
{
    dropControlChars();
    refusedField_ = Field::None;
    parentCode_.clear();
    const QString code = vb::RTrim(fields.code);
    // The level test comes last in this chain but must have passed before the code below, which
    // cuts the code by its level.
    if (!CheckAuxItemsExist() || !codeIsNew(code) || !mnemonicIsNew(vb::RTrim(fields.mnemonic))
        || !levelAndSiblingName(code))
        return false;
    const int level = scheme_.LevelOfLength(int(code.size()));
    // Each upper level must exist, not only the direct parent: with a 4-2-2 pattern 10020103 asks
    // for 1002 and then for 100201. A level-1 code makes no round.
    for (int upper = 1; upper < level; ++upper) {
        if (!chart::chartHas(QStringLiteral("Facctid = ") + chart::q(code.left(scheme_.Total(upper)))))
            return refuse(QStringLiteral("找不到对应的上级科目，请重新输入！"), Field::Code, dialogs::vbCritical);
    }
    // Stays empty at level 1, which the storing methods read as "no parent".
    if (level > 1)
        parentCode_ = code.left(scheme_.Total(level - 1));
    if (!unitGiven() || !singleInstanceKind())
        return false;
    // The kind is read from the stored parent, as the fields describe the new account only.
    if (!parentCode_.isEmpty() && kNoChildKinds.contains(chartValue(parentCode_, QStringLiteral("kmxz"))))
        return refuse(QStringLiteral("【") + parentCode_ + QStringLiteral("】科目不允许有明细科目，请重新输入！"),
                      Field::Code, dialogs::vbCritical);
    return true;
}

// ---- Adding

AccountEditor::AddResult AccountEditor::AddAccount(ParentNode parentNode)
{
    // On success parentCode_ holds the parent of the typed code; after a refusal it must not be
    // used.
    if (!CheckNewAccount())
        return AddResult::Refused;
    const QString code = vb::RTrim(fields.code);
    const QString name = vb::RTrim(fields.name);
    // Returned before any write, so the caller can provide the parent node and call again with the
    // fields still as typed.
    if (!parentCode_.isEmpty() && parentNode == ParentNode::Missing)
        return AddResult::NoParentNode;
    // A level-1 account takes over nothing, and a parent shown with children has already passed
    // its business on, so neither needs a question. A parent without children goes through
    // AddFirstSubAccount, which may ask.
    if (parentCode_.isEmpty() || parentNode == ParentNode::WithChildren) {
        storeTyped([&] {
            refuseTakenCodeOrMissingParent(code, parentCode_);
            // the children the chart showed were deleted since: the parent's business was never asked about
            if (!parentCode_.isEmpty() && !hasRealChild(parentCode_)
                && (mAccount::ReportAccountUsage(parentCode_) || HasPeriodValues(parentCode_)))
                refuseChangedParent(parentCode_);
            SaveNewAccount(parentCode_);
        });
        return AddResult::Stored;
    }
    // Declined means that the person answered No; nothing was stored and the fields are unchanged.
    return AddFirstSubAccount(code, name, parentCode_) ? AddResult::Stored : AddResult::Declined;
}

// A conflict with another operator's write on a server book runs the save again from what was typed,
// so that its checks find what the other stored.
void AccountEditor::storeTyped(const std::function<void()>& save)
{
    // SaveNewAccount empties the fields at its end. Without this copy, put back before each run, a
    // repeated save would find an empty code and name.
    const AccountFields typed = fields;
    mdlDAO::runRetryingTransaction([&] {
        fields = typed;
        save();
        return true;
    });
}

// Throws instead of showing a box, so that the open transaction is left at once and the message
// does not hold it open while someone reads it.
void AccountEditor::refuseChangedParent(const QString& parent)
{
    throw mdlGlobal::Refusal(3197, QStringLiteral("【%1】科目的业务已被其他用户改变，请重新增加明细科目！").arg(parent),
                             QStringLiteral("AccountEditor"));
}

// The checks of CheckNewAccount that another operator's add or delete can undo, asked of the stored
// chart inside the write: the code still free (a chart code is unique), the parent still there.
void AccountEditor::refuseTakenCodeOrMissingParent(const QString& code, const QString& parent)
{
    // The same question as in codeIsNew, but thrown: a box here would keep the transaction waiting
    // for an answer.
    if (chart::chartHas(QStringLiteral("Facctid = ") + chart::q(code)))
        throw mdlGlobal::Refusal(3197, QStringLiteral("科目代码【") + code + QStringLiteral("】已经存在，请重新输入！"),
                                 QStringLiteral("AccountEditor"));
    if (!parent.isEmpty() && !chart::chartHas(QStringLiteral("Facctid = ") + chart::q(parent)))
        throw mdlGlobal::Refusal(3197, QStringLiteral("找不到对应的上级科目，请重新输入！"), QStringLiteral("AccountEditor"));
}

// Runs inside the caller's transaction and works from the fields, which are reset at the end; a
// caller that needs the category or direction afterwards must copy it first. An empty parent
// stores a level-1 account.
void AccountEditor::SaveNewAccount(const QString& parent)
{
    const QString code = vb::RTrim(fields.code);
    const QString name = vb::RTrim(fields.name);
    refuseTakenCodeOrMissingParent(code, parent);
    QString category = fields.category;
    int position = fields.categoryPosition;
    bool handedOver = false;
    // Only the first child inherits the parent's items, and this must be asked before the insert,
    // after which the new row would itself be a child.
    if (!parent.isEmpty() && !hasRealChild(parent)) {
        const QString parentCategory = chartValue(parent, QStringLiteral("fzhsxm"));
        if (AuxCategories::IsCategory(parentCategory)) {
            // The parent's item sub-accounts, with their balances, become the new account's.
            AuxCategories::HandSubAccountsToChild(parent, parentCategory, code, name);
            // The parent's category replaces the one chosen in the editor, because the rows handed
            // over are items of that category.
            category = parentCategory;
            position = AuxCategories::CategoryPosition(parentCategory);
            // Keeps CreateAuxSubAccounts from being called further down for an account that has
            // just received its item rows.
            handedOver = true;
        }
    }
    const QString unit = fields.bookFormat == kQuantityFormat ? vb::RTrim(fields.unit) : QString();
    // Empty for a home-currency account and also for a currency that bibie does not list; in both
    // cases zsfs and huilv are left out of the insert.
    const std::optional<CurrencyRate> rate = fields.foreignCurrency ? currencyRate(fields.currency) : std::nullopt;
    // The two lists run in parallel, and the insert pairs them by position. Whoever adds a column
    // must add its value in the same place, also in the conditional lines below.
    QStringList names{QStringLiteral("Facctid"), QStringLiteral("zjm"), QStringLiteral("kmname"), QStringLiteral("zb"),
                      QStringLiteral("kmxz"), QStringLiteral("fzhsxm"), QStringLiteral("jldw"), QStringLiteral("qmth"),
                      QStringLiteral("jd"), QStringLiteral("bbhs")};
    QStringList values{chart::q(code), chart::q(vb::RTrim(fields.mnemonic)), chart::q(name), chart::q(fields.bookFormat), chart::q(fields.kind), chart::q(category),
                       chart::q(unit), chart::boolSql(fields.revaluation), chart::q(fields.direction()), chart::q(fields.currencyText())};
    // The comma makes both appends one statement, so the condition covers them together and the
    // lists keep equal length.
    if (fields.kind == kPartnerKind)
        names << QStringLiteral("wlsx"), values << chart::q(fields.partnerAttribute);
    if (hasClassColumn_)
        names << QStringLiteral("kmtype"), values << chart::q(fields.accountClass);
    if (rate)
        names << QStringLiteral("zsfs") << QStringLiteral("huilv"), values << chart::q(rate->conversion) << chart::q(rate->rate);
    // A level-1 account leaves sjkm out of the insert, so it is stored without a parent code.
    if (!parent.isEmpty())
        names << QStringLiteral("sjkm"), values << chart::q(parent);
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO qpyeyjlj (%1) VALUES (%2)")
                           .arg(names.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    // Comes after the account's own row and before the fields are cleared: the partner attribute,
    // account class and revaluation flag are still read from them.
    if (!handedOver && AuxCategories::IsCategory(category))
        CreateAuxSubAccounts(code, position, category, fields.direction(), fields.currencyText(),
                             rate ? rate->rate : QString(), rate ? rate->conversion : QString(), name, unit, fields.kind,
                             fields.bookFormat);
    clearAfterAdd();
}

// The kind, category and book format go back to the first choice of their lists. The partner
// attribute and account class are not touched and carry over to the next account.
void AccountEditor::clearAfterAdd()
{
    fields.code.clear();
    fields.mnemonic.clear();
    fields.name.clear();
    fields.unit.clear();
    fields.revaluation = false;
    fields.debit = true;
    fields.foreignCurrency = false;
    fields.currency.clear();
    fields.bookFormat = kBookFormats.first();
    fields.category = AuxCategories::kNone;
    fields.categoryPosition = 0;
    fields.kind = kKinds.first();
}

void AccountEditor::CreateAuxSubAccounts(const QString& code, int position, const QString& category,
                                         const QString& direction, const QString& currency, const QString& rate,
                                         const QString& conversion, const QString& name, const QString& unit,
                                         const QString& kind, const QString& bookFormat)
{
    // Any row that already names this code as its parent ends the work, whether detail account or
    // item row, so a repeated call adds nothing twice.
    if (chart::chartHas(QStringLiteral("sjkm = ") + chart::q(code)))
        return;
    const std::optional<AuxCategories::ItemSource> source = AuxCategories::ItemSourceByPosition(position, category);
    // A category without items to list creates no rows and reports no failure.
    if (!source)
        return;
    // Most settings come in as arguments, but the partner attribute, account class and revaluation
    // flag are taken from the fields, which must therefore still describe this account.
    QList<std::pair<QString, QVariant>> columns{
        {QStringLiteral("jd"), direction}, {QStringLiteral("bbhs"), currency}, {QStringLiteral("huilv"), rate},
        {QStringLiteral("zsfs"), conversion}, {QStringLiteral("jldw"), unit}, {QStringLiteral("kmxz"), kind},
        {QStringLiteral("zb"), bookFormat}};
    if (kind == kPartnerKind)
        columns.append({QStringLiteral("wlsx"), fields.partnerAttribute});
    if (hasClassColumn_)
        columns.append({QStringLiteral("kmtype"), fields.accountClass});
    // Written only when set; SetAuxRevaluationFlag is the step that also switches the flag off on
    // item rows.
    if (fields.revaluation)
        columns.append({QStringLiteral("qmth"), true});
    AuxCategories::InsertSubAccounts(code, name, category, *source, false, columns);
}

// Asks up to two questions and returns false at the first No. The item is filled in once the first
// is agreed to, even if the second is then declined, so the caller may use it only after a true
// result.
bool AccountEditor::takeOverQuestions(const QString& code, const QString& name, const QString& parent,
                                      std::optional<AuxCategories::AuxItem>& item)
{
    if (AuxCategories::IsCategory(fields.category)) {
        if (!askYesNo(QStringLiteral("您是否确认【") + code + QStringLiteral("】科目的核算项目是【") + fields.category
                      + QStringLiteral("】？")))
            return false;
        // Remains empty when the category has no items; the business then goes to the new account
        // as a whole.
        item = GetFirstAuxItem();
    }
    // Names the receiving account in the question: for code 100201 and item 05 it reads
    // (100201-05), the account name, '-' and the item name. Without an item it is the bare code.
    const QString target = item ? QStringLiteral("(") + code + QLatin1Char('-') + item->code + QStringLiteral(")")
                                      + name + QLatin1Char('-') + item->name
                                : code;
    return askYesNo(QStringLiteral("如果您在【") + parent + QStringLiteral("】科目下增加明细科目， 那么【") + parent
                    + QStringLiteral("】将为非明细科目，系统将把所有有关【") + parent + QStringLiteral("】科目的业务都转到【")
                    + target + QStringLiteral("】科目下，您是否确认？"));
}

// The questions come before the transaction, so that none waits inside it.
bool AccountEditor::AddFirstSubAccount(const QString& code, const QString& name, const QString& parent)
{
    // An empty result means that the person declined. A result with both flags false is different:
    // the parent had nothing to take over, and the save goes on.
    const std::optional<TakeOver> agreed = AskFirstSubAccount(code, name, parent);
    if (!agreed)
        return false;
    // The answers are kept outside the retried part, so a second run after a conflict does not ask
    // again.
    storeTyped([&] { StoreFirstSubAccount(code, parent, *agreed); });
    return true;
}

std::optional<AccountEditor::TakeOver> AccountEditor::AskFirstSubAccount(const QString& code, const QString& name,
                                                                          const QString& parent)
{
    TakeOver agreed;
    // Both facts are kept as the person saw them; StoreFirstSubAccount compares them with what the
    // parent holds at the time of the write.
    agreed.used = mAccount::ReportAccountUsage(parent);
    agreed.values = HasPeriodValues(parent);
    if (!agreed.used && !agreed.values)
        return agreed;
    // A parent with items of its own hands its sub-accounts, each with its own business and balances,
    // to the child; putting everything on one item then would undo that, so no item is taken.
    if (AuxCategories::IsCategory(chartValue(parent, QStringLiteral("fzhsxm")))) {
        // The category is set to none for the length of the question, so that takeOverQuestions
        // asks about no item and leaves agreed.item empty. It is put back before either return,
        // since the save still reads it.
        const QString chosen = fields.category;
        fields.category = AuxCategories::kNone;
        const bool yes = takeOverQuestions(code, name, parent, agreed.item);
        fields.category = chosen;
        if (!yes)
            return std::nullopt;
    } else if (!takeOverQuestions(code, name, parent, agreed.item)) {
        return std::nullopt;
    }
    return agreed;
}

// Stores the child first and then moves the parent's business onto it. The parent's state is asked
// again here, because other operators could work on while the questions stood open.
void AccountEditor::StoreFirstSubAccount(const QString& code, const QString& parent, const TakeOver& agreed)
{
    refuseTakenCodeOrMissingParent(vb::RTrim(fields.code), parent);
    // another operator's first child took the business over while the question waited
    if (hasRealChild(parent))
        refuseChangedParent(parent);
    // Only business that appeared since the question is refused, as nobody agreed to move it. If
    // it has gone in the meantime the save continues, and the matching step below is skipped.
    const bool used = mAccount::ReportAccountUsage(parent);
    const bool values = HasPeriodValues(parent);
    if ((used && !agreed.used) || (values && !agreed.values))
        refuseChangedParent(parent);
    // Copied now because SaveNewAccount resets the fields: afterwards the direction would be debit
    // whatever was chosen.
    const QString category = fields.category;
    const QString direction = fields.direction();
    // The child's row must exist before the rest: its full name is looked up for the voucher
    // lines, and the period values are written by an update, which needs a row to hit.
    SaveNewAccount(parent);
    if (used) {
        // The order counts: lines and other references first go from the parent to the child, and
        // only then can the item be attached to the business found under the child's code.
        MoveVoucherLines(parent, code);
        mAccount::ReplaceAccountCode(parent, code);
        if (agreed.item)
            mAccount::AttachAuxItem(code, mAccount::GetAccountFullName(code) + QLatin1Char('-') + agreed.item->name, category,
                                    agreed.item->code, agreed.item->name);
    }
    if (values) {
        // Account and item row both receive the parent's figures, the item as the detail and the
        // account as its total. True makes nulls of the parent overwrite the target with an empty
        // text. The parent's own figures stay where they are.
        CopyPeriodValues(parent, code, true);
        if (agreed.item)
            CopyPeriodValues(parent, code + QLatin1Char('-') + agreed.item->code, true);
        // Balances are kept relative to the account's direction. A parent on the debit side with
        // 100.00 gives a child on the credit side -100.00. The new row already has its own
        // direction; the item rows may still have the parent's, so they are set as well.
        if (direction != GetAccountDirection(parent)) {
            ReverseBalanceSigns(code);
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET jd = %1 WHERE %2")
                                   .arg(chart::q(direction), mAccount::CodePrefixFilter(QStringLiteral("Facctid"), code + u'-')));
        }
    }
}

// Takes over settings only, leaving code, mnemonic and name alone, so it serves both for loading
// an account and for using another one as a pattern. A code that is not found changes nothing.
void AccountEditor::TakeSettingsOfCode(const QString& typedCode)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM qpyeyjlj WHERE Facctid = %1 AND %2")
                                        .arg(chart::q(vb::RTrim(typedCode)), chart::realAccountFilter()),
                                    jet::dbOpenSnapshot);
    if (rs->eof())
        return;
    const auto value = [&](const char* name) { return chart::text(rs->field(QString::fromLatin1(name))); };
    fields.unit = value("jldw");
    // An unknown book format leaves the field as it was, while an unknown kind, attribute or class
    // below falls back to the first choice of its list.
    if (kBookFormats.contains(value("zb")))
        fields.bookFormat = value("zb");
    const QString currency = value("bbhs");
    // A home-currency account may be stored with an empty text or with "no"; both mean that no
    // foreign currency is kept.
    fields.foreignCurrency = !currency.isEmpty() && currency != QStringLiteral("no");
    fields.currency = fields.foreignCurrency ? currency : QString();
    const QString category = value("fzhsxm");
    fields.category = categories_.contains(category) ? category : AuxCategories::kNone;
    // Kept in step with the category just chosen. A category missing from the list would give -1,
    // which is raised to 0.
    fields.categoryPosition = int(std::max<qsizetype>(0, categories_.indexOf(fields.category)));
    fields.kind = kKinds.contains(value("kmxz")) ? value("kmxz") : kKinds.first();
    fields.partnerAttribute = kPartnerAttributes.first();
    if (fields.kind == kPartnerKind && kPartnerAttributes.contains(value("wlsx")))
        fields.partnerAttribute = value("wlsx");
    fields.accountClass = kClasses.first();
    if (hasClassColumn_ && kClasses.contains(value("kmtype")))
        fields.accountClass = value("kmtype");
    // A null flag is read as false before the conversion.
    fields.revaluation = vb::CBool(vb::Nz(rs->field(QStringLiteral("qmth")), false));
    // Only 贷 means credit; an empty or unknown direction counts as debit.
    fields.debit = value("jd") != QStringLiteral("贷");
    rs->close();
}

// ---- Shared operations

bool AccountEditor::HasPeriodValues(const QString& code)
{
    // Reads the whole row once and looks through all periods, not just the current one. An account
    // that does not exist has no values.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM qpyeyjlj WHERE Facctid = ") + chart::q(code),
                                    jet::dbOpenSnapshot);
    if (rs->eof())
        return false;
    for (const QString& family : kFamilies) {
        for (int period = 1; period <= 13; ++period) {
            // The columns are compared as numbers, so null, an empty text and 0.00 are all "no
            // value". One figure other than zero, in any family and period, is enough.
            if (vb::Val(rs->field(family + QString::number(period))) != 0)
                return true;
        }
    }
    return false;
}

QString AccountEditor::GetAccountDirection(const QString& code) { return chartValue(code, QStringLiteral("Jd")); }

// Turns the balances z, w and s of all 13 periods and wlqcs; the debit and credit columns stay,
// since a movement keeps its side when the account changes direction. Running it twice turns the
// signs back, so it may run once per change of direction.
void AccountEditor::ReverseBalanceSigns(const QString& code)
{
    QStringList sets;
    // A null stays null instead of becoming a formatted zero. A stored 120.5 becomes the text
    // -120.50.
    const auto negate = [&](const QString& column, const QString& formatted) {
        setJoined(sets, column, QStringLiteral("IIf(IsNull(%1), Null, %2)").arg(column, formatted));
    };
    negate(QStringLiteral("wlqcs"), QStringLiteral("Format(-Val(wlqcs),'##0.00')"));
    for (int period = 1; period <= 13; ++period) {
        for (const QString& family : {QStringLiteral("z"), QStringLiteral("w")}) {
            const QString c = family + QString::number(period);
            negate(c, QStringLiteral("Format(-Val(%1),'##0.00')").arg(c));
        }
        // Quantities have their own number format, so they do not share the two decimals of the
        // amounts.
        const QString s = QStringLiteral("s") + QString::number(period);
        negate(s, mdlGlobal::FormatQtyPriceSql(QStringLiteral("-Val(%1)").arg(s), QStringLiteral("SL")));
    }
    // One statement covers the account and its item rows. The added '-' keeps detail accounts out:
    // 1002- matches 1002-05 but not 100201.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET %1 WHERE Facctid = %2 OR %3")
                           .arg(sets.join(QStringLiteral(", ")), chart::q(code),
                                mAccount::CodePrefixFilter(QStringLiteral("Facctid"), code + u'-')));
}

// Empty both when the category has no item source and when the source has no items; callers then
// go on without an item.
std::optional<AuxCategories::AuxItem> AccountEditor::GetFirstAuxItem() const
{
    const std::optional<AuxCategories::ItemSource> source = AuxCategories::ItemSourceByIcon(fields.category);
    if (!source)
        return std::nullopt;
    const std::vector<AuxCategories::AuxItem> items = AuxCategories::ReadItems(*source, true);
    if (items.empty())
        return std::nullopt;
    return items.front();
}

// Gives a fixed code to every line found: lines of 1002 and of any longer code beginning with it
// all end on the one new account. RecodeAccountReferences instead passes an expression that keeps
// the rest of each code.
void AccountEditor::MoveVoucherLines(const QString& oldCode, const QString& newCode)
{
    rewriteVoucherLines(oldCode, chart::q(newCode), newCode);
}

// Copies and does not move: the source keeps its figures. For a null in the source, nullAsEmpty
// decides whether the target is emptied or keeps what it has. A missing source row leaves the
// target unchanged.
void AccountEditor::CopyPeriodValues(const QString& source, const QString& target, bool nullAsEmpty)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM qpyeyjlj WHERE Facctid = ") + chart::q(source),
                                    jet::dbOpenSnapshot);
    if (rs->eof())
        return;
    QStringList sets;
    const auto copy = [&](const QString& column) {
        const QVariant value = rs->field(column);
        if (!vb::IsNull(value))
            setJoined(sets, column, chart::q(vb::CStr(value)));
        else if (nullAsEmpty)
            setJoined(sets, column, QStringLiteral("''"));
    };
    for (int period = 1; period <= 13; ++period) {
        for (const QString& family : kFamilies)
            copy(family + QString::number(period));
    }
    copy(QStringLiteral("wlqcs"));
    rs->close();
    // When all values are null and none is to be emptied the list has no entry, and an update
    // without assignments would be invalid SQL.
    if (!sets.isEmpty())
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET %1 WHERE Facctid = %2").arg(sets.join(QStringLiteral(", ")), chart::q(target)));
}

// ---- Modifying

// The columns of the account's row the editor shows and writes back; its figures are left out, so
// a voucher posted on the account meanwhile does not refuse the save.
QString AccountEditor::shownRowSql(const QString& code) const
{
    // Loading and saving must fingerprint this same statement, or the digests cannot be compared.
    // A column added to the editor belongs here too, so that another operator's change to it is
    // noticed.
    return QStringLiteral("SELECT Facctid, zjm, kmname, zb, kmxz, wlsx, fzhsxm, jldw, qmth, jd, bbhs%1 FROM qpyeyjlj "
                          "WHERE Facctid = %2")
        .arg(hasClassColumn_ ? QStringLiteral(", kmtype") : QString(), chart::q(code));
}

bool AccountEditor::LoadAccountFields(const QString& code)
{
    // Taken before the fields are read: a change by someone else between the two reads then shows
    // up as a difference at the save instead of going unnoticed.
    loadedDigest_ = loadedrecord::Fingerprint(shownRowSql(code));
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Facctid, Zjm, kmname, jldw FROM qpyeyjlj WHERE Facctid = %1 AND %2")
                                        .arg(chart::q(code), chart::realAccountFilter()),
                                    jet::dbOpenSnapshot);
    if (rs->eof())
        return false;
    // Starts from default fields, so nothing of an account loaded earlier remains. When the code
    // is not found the fields have not been touched yet.
    fields = AccountFields();
    fields.code = vb::RTrim(chart::text(rs->field(0)));
    fields.mnemonic = vb::RTrim(chart::text(rs->field(1)));
    fields.name = vb::RTrim(chart::text(rs->field(2)));
    rs->close();
    TakeSettingsOfCode(fields.code);
    // A unit stored with another book format is dropped on loading, as the save would drop it too.
    if (fields.bookFormat != kQuantityFormat)
        fields.unit.clear();
    fields.unit = vb::RTrim(fields.unit);
    // The trimmed state is what later comparisons use; modifyChecks and changedFromLoaded trim the
    // typed texts before they compare.
    loaded_ = fields;
    return true;
}

// After a save: the fields as stored become what was loaded, with the digest the save took.
void AccountEditor::loadedAgain(const QByteArray& stored)
{
    // Trims and clears the same fields as LoadAccountFields, so that a second save without edits
    // finds nothing changed.
    fields.code = vb::RTrim(fields.code);
    fields.mnemonic = vb::RTrim(fields.mnemonic);
    fields.name = vb::RTrim(fields.name);
    fields.unit = fields.bookFormat == kQuantityFormat ? vb::RTrim(fields.unit) : QString();
    loaded_ = fields;
    loadedDigest_ = stored;
}

// A new code must keep its length and its parent part, so only the last group can change. With a
// 4-2-2 pattern 100201 may become 100205, but neither 100305 nor 10020101. The recoding steps rely
// on the equal length.
bool AccountEditor::CheckRecode()
{
    const QString code = vb::RTrim(fields.code);
    if (code.size() != loaded_.code.size())
        return refuse(QStringLiteral("不能进行科目升级，请重新输入！"), Field::Code, dialogs::vbCritical);
    const int level = scheme_.LevelOfLength(int(code.size()));
    // A level-1 code has no parent part and may change as a whole.
    if (level >= 2 && code.left(scheme_.Total(level - 1)) != loaded_.code.left(scheme_.Total(level - 1)))
        return refuse(QStringLiteral("不能修改上一级科目，请重新输入！"), Field::Code, dialogs::vbCritical);
    return true;
}

// Most checks run only for a field that was changed, because they would otherwise find the
// account's own row. The currency question stands last, so that the person is not asked about a
// save that another check refuses anyway.
bool AccountEditor::modifyChecks()
{
    const QString code = vb::RTrim(fields.code);
    if (code != loaded_.code && (!codeIsNew(code) || !CheckRecode()))
        return false;
    if (vb::RTrim(fields.mnemonic) != loaded_.mnemonic && !mnemonicIsNew(vb::RTrim(fields.mnemonic)))
        return false;
    if (vb::RTrim(fields.name) != loaded_.name && !levelAndSiblingName(code))
        return false;
    if (fields.kind != loaded_.kind && !singleInstanceKind())
        return false;
    return unitGiven() && currencySwitchConfirmed();
}

// A home-currency account switched to a revalued foreign currency keeps its home balance without any
// foreign amount: the next adjustment would revalue that foreign amount of nothing and book the whole
// balance as exchange loss. Such a change is saved only when the user says so.
bool AccountEditor::currencySwitchConfirmed()
{
    // The conditions from the fields come first, so the chart and vouchers are searched only for a
    // home-currency account that becomes foreign with revaluation.
    if (!fields.foreignCurrency || !fields.revaluation || loaded_.foreignCurrency || !HasHomeCurrencyBusiness(loaded_.code))
        return true;
    const QString question =
        QStringLiteral("该科目已有本位币发生额，改为外币核算后期末调汇将把这些没有外币金额的本位币余额全部作为汇兑损益转出，"
                       "外币明细账也不再显示这些发生额。\n\n确实要将【%1】改为核算【%2】并期末调汇吗？")
            .arg(loaded_.code, fields.currency);
    // The second button is the default, so pressing Enter answers No.
    return dialogs::MsgBox(question, dialogs::vbYesNo | dialogs::vbExclamation | dialogs::vbDefaultButton2, chart::kTitle)
           == dialogs::vbYes;
}

// Looks at the stored figures first and then for voucher lines, so an account with a voucher but
// no figures in its row counts as well.
bool AccountEditor::HasHomeCurrencyBusiness(const QString& code)
{
    QStringList amounts;
    // Three families over 13 periods give 39 conditions joined by OR. Nz turns a null into an
    // empty text, which Val reads as 0.
    for (const QString& family : {QStringLiteral("z"), QStringLiteral("fdebit"), QStringLiteral("fcredit")})
        for (int period = 1; period <= 13; ++period)
            amounts << QStringLiteral("Val(Nz(%1%2,'')) <> 0").arg(family, QString::number(period));
    // The brackets are needed: AND binds tighter than OR, and without them the account's own row
    // would match whatever its amounts are.
    const QString accountRows = QStringLiteral("(Facctid = %1 OR %2)")
                                    .arg(chart::q(code), mAccount::CodePrefixFilter(QStringLiteral("Facctid"), code + u'-'));
    if (mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"), accountRows + QStringLiteral(" AND (") + amounts.join(QStringLiteral(" OR ")) + u')'))
        return true;
    for (const QString& table : {QStringLiteral("xpzk"), QStringLiteral("xpzk_Next")})
        if (mdlDAO::RecordExists(table, QStringLiteral("Facctid = ") + chart::q(code)))
            return true;
    return false;
}

// Decides whether SaveModification rewrites the account and its references. The partner attribute
// counts only if the account was a partner account when loaded; a change to that kind is already
// caught by the kind itself.
bool AccountEditor::changedFromLoaded() const
{
    return vb::RTrim(fields.code) != loaded_.code || vb::RTrim(fields.mnemonic) != loaded_.mnemonic
           || vb::RTrim(fields.name) != loaded_.name || vb::RTrim(fields.unit) != loaded_.unit
           || fields.bookFormat != loaded_.bookFormat || fields.currency != loaded_.currency
           || fields.category != loaded_.category || fields.kind != loaded_.kind
           || fields.accountClass != loaded_.accountClass
           || (loaded_.kind == kPartnerKind && fields.partnerAttribute != loaded_.partnerAttribute)
           || fields.debit != loaded_.debit || fields.foreignCurrency != loaded_.foreignCurrency
           || fields.revaluation != loaded_.revaluation;
}

// No item means no question, and the save goes on. takenItem_ is set only after both answers are
// Yes, and it is what later tells SaveModification to move the business.
bool AccountEditor::firstItemQuestions()
{
    const QString code = vb::RTrim(fields.code);
    std::optional<AuxCategories::AuxItem> item = GetFirstAuxItem();
    if (!item)
        return true;
    if (!askYesNo(QStringLiteral("您是否确认【") + code + QStringLiteral("】科目的核算项目是【") + fields.category
                  + QStringLiteral("】？")))
        return false;
    if (!askYesNo(QStringLiteral("如果您在【") + code + QStringLiteral("】科目下增加核算项目， 那么系统将把所有有关【") + code
                  + QStringLiteral("】科目的业务都转到 【(") + code + QLatin1Char('-') + item->code + QLatin1Char(')')
                  + vb::RTrim(fields.name) + QLatin1Char('-') + item->name + QStringLiteral("】科目下，您是否确认？")))
        return false;
    takenItem_ = item;
    return true;
}

// Works in three stages: checks and questions, one transaction, then the new loaded state. All
// answers are collected before the transaction, and the fields stay unchanged until it has ended,
// so a repeated run stores the same thing.
bool AccountEditor::SaveModification()
{
    refusedField_ = Field::None;
    // The results of an earlier save are cleared first; otherwise an old item or recode mark would
    // be applied to this one.
    recoded_ = renamed_ = false;
    takenItem_.reset();
    dropControlChars();
    if (!modifyChecks())
        return false;
    const bool changed = changedFromLoaded();
    // An account that already had a category may change it only while unused. One without a
    // category may always receive one that has items, but if it is in use the person must agree
    // that the first item takes the business.
    if (changed && fields.category != loaded_.category) {
        if (loaded_.category != AuxCategories::kNone) {
            if (!CheckAuxCategoryChange())
                return false;
        } else if (!CheckAuxItemsExist() || (IsAccountInUse() && !firstItemQuestions())) {
            return false;
        }
    }
    const QString code = vb::RTrim(fields.code);
    // Carries the refusal out of the transaction, so that the message is shown after it has ended
    // and not while it is held open.
    std::optional<std::pair<QString, Field>> refused;
    QByteArray stored;
    mdlDAO::runRetryingTransaction([&] {
        if ((refused = storedModificationRefusal(changed)))
            return false;
        if (changed) {
            // The order is fixed. The account's row and item rows are found by the old code and
            // recoded first; the name and settings update then expects the new code. Detail
            // accounts follow, and the voucher lines come last because their names are looked up
            // by the new code.
            SaveAccountChanges();
            UpdateAuxSubAccounts();
            RecodeChartRows();
            RecodeAccountReferences();
            if (takenItem_) {
                // The item row was created by SaveAccountChanges just before, so it exists to
                // receive the figures. The account keeps its own as the total.
                CopyPeriodValues(code, code + QLatin1Char('-') + takenItem_->code);
                mAccount::AttachAuxItem(code, mAccount::GetAccountFullName(code) + QLatin1Char('-') + takenItem_->name,
                                        fields.category, takenItem_->code, takenItem_->name);
            }
        }
        // Runs even when no field was changed, and after any rebuild, so that the item rows have
        // the account's flag in every case.
        SetAuxRevaluationFlag();
        // Comes after the figures were copied to the item, so that the account and its item are
        // turned together. The account's own direction is already stored; the update is for the
        // item rows.
        if (fields.debit != loaded_.debit) {
            ReverseBalanceSigns(code);
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET Jd = %1 WHERE %2")
                                   .arg(chart::q(fields.direction()), mAccount::CodePrefixFilter(QStringLiteral("Facctid"), code + u'-')));
        }
        // Taken inside the transaction, so it covers this save's own writes. A change by another
        // operator after it will be found at the next save.
        stored = loadedrecord::Fingerprint(shownRowSql(code));
        return true;
    });
    if (refused) {
        refusedField_ = refused->second;
        mdlGlobal::ShowRefusal(refused->first); // asked inside the write: the store's refusal
        return false;
    }
    loadedAgain(stored);
    return true;
}

// The usage reason comes before the question whether the new category has items, so a blocked
// account gets the message that really stops it.
bool AccountEditor::CheckAuxCategoryChange()
{
    if (const QString refusal = auxCategoryChangeRefusal(); !refusal.isEmpty())
        return refuse(refusal, Field::None, dialogs::vbExclamation);
    return CheckAuxItemsExist();
}

// Returns the reason as text, empty when the change is allowed, and shows nothing. It can
// therefore be asked before the transaction and again inside it. It works with the loaded code, as
// the typed one may not be stored yet.
QString AccountEditor::auxCategoryChangeRefusal() const
{
    const QString old = loaded_.code;
    if (HasPeriodValues(old))
        return QStringLiteral("不能改变下设辅助核算项目！");
    const QString used = QStringLiteral("【%1】已有发生，不能改变下设辅助核算项目！");
    for (const QString& table : {QStringLiteral("xpzk"), QStringLiteral("xpzk_Next")}) {
        if (mdlDAO::RecordExists(table, QStringLiteral("Facctid = ") + chart::q(old)))
            return used.arg(old);
    }
    // These columns are searched by prefix, so an entry with one of the account's item codes, such
    // as 1002-05, also blocks the change.
    QList<std::pair<QString, QString>> prefixed{{QStringLiteral("gdzcmxb"), QStringLiteral("kmdm")},
                                                {QStringLiteral("gdzcmxb"), QStringLiteral("pzdykm")},
                                                {QStringLiteral("gdzcbdb"), QStringLiteral("object")}};
    for (const QString& table : mAccount::AssetCardTables())
        prefixed.append({table, QStringLiteral("kmdm")});
    for (const auto& [table, column] : prefixed) {
        if (mdlDAO::RecordExists(table, mAccount::CodePrefixFilter(column, old)))
            return used.arg(old);
    }
    // These columns are compared with the exact account code, unlike the prefixed ones above.
    const std::pair<const char*, const char*> equal[] = {
        {"GZ_FYFP", "kjkm1"},         {"GZ_FYFP", "kjkm2"},          {"Jxcgczb", "Kjkm"},
        {"Cunhuodaima", "Chxscbkm"},  {"Cunhuodaima", "Chxssrkm"},   {"Cunhuodaima", "Chxxsekm"},
        {"Cunhuoleibie", "Chlbdykm"}, {"Cunhuodaima", "Chlbdykm"}};
    for (const auto& [table, column] : equal) {
        if (mdlDAO::RecordExists(QString::fromLatin1(table), QString::fromLatin1(column) + QStringLiteral(" = ") + chart::q(old)))
            return used.arg(vb::RTrim(fields.code));
    }
    return {};
}

// What the window checked before its questions, asked again of the stored rows inside the writing
// transaction: another operator may have taken the new code, removed the account or booked on it.
std::optional<std::pair<QString, AccountEditor::Field>> AccountEditor::storedModificationRefusal(bool changed) const
{
    const QString code = vb::RTrim(fields.code);
    // Asked first, so that a deleted account gets its own message and not the one for a changed
    // record.
    if (!chart::chartHas(QStringLiteral("Facctid = ") + chart::q(loaded_.code)))
        return std::pair{QStringLiteral("科目【%1】已被其他用户删除，不能保存！").arg(loaded_.code), Field::None};
    // Uses the loaded code and the digest from loading or from the last save. Any difference in a
    // shown column refuses the whole save.
    if (!loadedrecord::Unchanged(shownRowSql(loaded_.code), loadedDigest_))
        return std::pair{loadedrecord::kChangedRecordMessage, Field::None};
    if (code != loaded_.code && chart::chartHas(QStringLiteral("Facctid = ") + chart::q(code)))
        return std::pair{QStringLiteral("科目代码【") + code + QStringLiteral("】已经存在，请重新输入！"), Field::Code};
    // Needed only when an existing category is replaced or removed; an account that had none has
    // no item rows to lose.
    if (changed && fields.category != loaded_.category && loaded_.category != AuxCategories::kNone)
        if (const QString refusal = auxCategoryChangeRefusal(); !refusal.isEmpty())
            return std::pair{refusal, Field::None};
    return std::nullopt;
}

// Tells SaveModification whether the first item must take business over. A longer code below the
// account ends the search with false, and the questions are then not asked.
bool AccountEditor::IsAccountInUse() const
{
    const QString old = loaded_.code;
    if (chart::chartHas(mAccount::CodePrefixFilter(QStringLiteral("Facctid"), old) + QStringLiteral(" AND Len(Facctid) > ")
                 + QString::number(old.size())))
        return false;
    if (HasPeriodValues(old))
        return true;
    // Compared for the exact code; one entry in any of these tables is enough.
    const std::pair<const char*, const char*> uses[] = {
        {"Xpzk", "Facctid"},         {"Xpzk_Next", "Facctid"},     {"GZ_FYFP", "kjkm1"},
        {"GZ_FYFP", "kjkm2"},        {"Jxcgczb", "Kjkm"},          {"Cunhuodaima", "Chxscbkm"},
        {"Cunhuodaima", "Chxssrkm"}, {"Cunhuodaima", "Chxxsekm"},  {"Cunhuoleibie", "Chlbdykm"},
        {"Cunhuodaima", "Chlbdykm"}, {"gdzcmxb", "kmdm"},          {"gdzcmxb", "pzdykm"},
        {"gdzcbdb", "object"}};
    for (const auto& [table, column] : uses) {
        if (mdlDAO::RecordExists(QString::fromLatin1(table), QString::fromLatin1(column) + QStringLiteral(" = ") + chart::q(old)))
            return true;
    }
    for (const QString& table : mAccount::AssetCardTables()) {
        if (mdlDAO::RecordExists(table, QStringLiteral("kmdm = ") + chart::q(old)))
            return true;
    }
    // The single argument fills both places of %1, so one value is searched in the two columns.
    return mdlDAO::RecordExists(QStringLiteral("zhanghzb"), QStringLiteral("kemux = %1 OR kemuy = %1").arg(chart::q(old)))
           || mdlDAO::RecordExists(QStringLiteral("hexiao_guanxibiao"), QStringLiteral("hscode = ") + chart::q(old));
}

// Updates the account's row and then its item rows. Statements after the first still find the item
// rows by the old code, because only the account's own row has been recoded by then.
void AccountEditor::SaveAccountChanges()
{
    const QString old = loaded_.code;
    const QString code = vb::RTrim(fields.code);
    // Read before the update, while the account and the sjkm of its children still agree on the
    // old code.
    const bool hasChild = hasRealChild(old);
    const std::optional<CurrencyRate> rate = fields.foreignCurrency ? currencyRate(fields.currency) : std::nullopt;
    QStringList sets;
    setJoined(sets, QStringLiteral("Facctid"), chart::q(code));
    setJoined(sets, QStringLiteral("zjm"), chart::q(vb::RTrim(fields.mnemonic)));
    setJoined(sets, QStringLiteral("kmname"), chart::q(vb::RTrim(fields.name)));
    setJoined(sets, QStringLiteral("zb"), chart::q(fields.bookFormat));
    setJoined(sets, QStringLiteral("kmxz"), chart::q(fields.kind));
    setJoined(sets, QStringLiteral("wlsx"), chart::q(fields.kind == kPartnerKind ? fields.partnerAttribute : QString()));
    if (hasClassColumn_)
        setJoined(sets, QStringLiteral("kmtype"), chart::q(fields.accountClass));
    // Without the quantity format the quantity columns of the current period are emptied, for
    // example sdebit5, scredit5 and s5; other periods keep theirs.
    if (fields.bookFormat != kQuantityFormat) {
        for (const QString& family : {QStringLiteral("sdebit"), QStringLiteral("scredit"), QStringLiteral("s")})
            setJoined(sets, column(family), QStringLiteral("''"));
    }
    setJoined(sets, QStringLiteral("fzhsxm"), chart::q(fields.category));
    setJoined(sets, QStringLiteral("jldw"), chart::q(fields.bookFormat == kQuantityFormat ? vb::RTrim(fields.unit) : QString()));
    setJoined(sets, QStringLiteral("qmth"), chart::boolSql(fields.revaluation));
    setJoined(sets, QStringLiteral("jd"), chart::q(fields.direction()));
    setJoined(sets, QStringLiteral("bbhs"), chart::q(fields.currencyText()));
    // A home-currency account loses its foreign amounts of the current period. For a foreign
    // currency without a rate row neither branch applies, and the stored conversion and rate
    // remain.
    if (!fields.foreignCurrency) {
        for (const QString& family : {QStringLiteral("wdebit"), QStringLiteral("wcredit"), QStringLiteral("w")})
            setJoined(sets, column(family), QStringLiteral("''"));
    } else if (rate) {
        setJoined(sets, QStringLiteral("zsfs"), chart::q(rate->conversion));
        setJoined(sets, QStringLiteral("huilv"), chart::q(rate->rate));
    }
    // The search uses the old code although the same statement sets the new one; from here on the
    // row is found by the new code only.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET %1 WHERE Facctid = %2").arg(sets.join(QStringLiteral(", ")), chart::q(old)));

    // The '-' limits this to item rows; detail accounts of the same prefix keep their own kind and
    // class.
    const QString subAccounts = mAccount::CodePrefixFilter(QStringLiteral("Facctid"), old + u'-');
    if (fields.kind != loaded_.kind || (fields.kind == kPartnerKind && fields.partnerAttribute != loaded_.partnerAttribute)
        || fields.accountClass != loaded_.accountClass) {
        QStringList kindSets;
        setJoined(kindSets, QStringLiteral("kmxz"), chart::q(fields.kind));
        setJoined(kindSets, QStringLiteral("wlsx"), chart::q(fields.kind == kPartnerKind ? fields.partnerAttribute : QString()));
        if (hasClassColumn_)
            setJoined(kindSets, QStringLiteral("kmtype"), chart::q(fields.accountClass));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET %1 WHERE %2").arg(kindSets.join(QStringLiteral(", ")), subAccounts));
    }
    // The two cases exclude each other: with an unchanged category the item rows are kept and only
    // recoded, with a changed one they are deleted and built anew.
    const bool categoryChanged = fields.category != loaded_.category;
    if (code != old && !categoryChanged && AuxCategories::IsCategory(fields.category))
        RecodeAuxSubAccounts();
    // Sub-accounts exist only under an account without children; the old code still names them.
    if (categoryChanged && !hasChild)
        RebuildAuxSubAccounts(fields.category, loaded_.category, rate ? rate->rate : QString(),
                              rate ? rate->conversion : QString());
    // Only for an unchanged code, as after a recode this filter would no longer find the rows.
    // UpdateAuxSubAccounts writes the currency by the new code in either case.
    if (code == old && fields.currencyText() != loaded_.currencyText())
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET bbhs = %1 WHERE %2").arg(chart::q(fields.currencyText()), subAccounts));
}

void AccountEditor::UpdateAuxSubAccounts()
{
    const QString code = vb::RTrim(fields.code);
    const std::optional<CurrencyRate> rate = fields.foreignCurrency ? currencyRate(fields.currency) : std::nullopt;
    // The item part of the name is kept from its first '-': "Cash-Desk" becomes "Bank-Desk" when
    // the account is renamed to Bank. Names without '-' are left out, as there would be no item
    // part to keep. Without a rate the currency is stored as "no".
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET kmname = %1 & Mid(kmname, InStr(kmname, '-')), zb = %2, jldw = %3, "
                                      "bbhs = %4, huilv = %5, zsfs = %6 WHERE kmbj = %7 AND %8 AND InStr(kmname, '-') > 0")
                           .arg(chart::q(vb::RTrim(fields.name)), chart::q(fields.bookFormat),
                                chart::q(fields.bookFormat == kQuantityFormat ? vb::RTrim(fields.unit) : QString()),
                                chart::q(rate ? fields.currency : QStringLiteral("no")), chart::q(rate ? rate->rate : QString()),
                                chart::q(rate ? rate->conversion : QString()), chart::q(fields.category),
                                mAccount::CodePrefixFilter(QStringLiteral("Facctid"), code + u'-')));
}

// Carries the new code to the rows below the account. Changing 1002 to 1003 turns the child 100201
// into 100301 and its sjkm from 1002 into 1003; without the second column the children would name
// a parent that no longer exists.
void AccountEditor::RecodeChartRows()
{
    const QString old = loaded_.code;
    const QString code = vb::RTrim(fields.code);
    if (code != old) {
        for (const QString& c : {QStringLiteral("Facctid"), QStringLiteral("sjkm")})
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET %1 = %2 WHERE %3")
                                   .arg(c, mAccount::RecodedValueSql(c, code, int(old.size())),
                                        mAccount::CodePrefixFilter(c, old)));
        // The two marks exclude each other: a save that changes code and name counts as recoded.
        recoded_ = true;
    } else if (vb::RTrim(fields.name) != loaded_.name) {
        renamed_ = true;
    }
}

void AccountEditor::RecodeAccountReferences()
{
    const QString old = loaded_.code;
    const QString code = vb::RTrim(fields.code);
    // Equals the length of the old code, because CheckRecode refuses any other; it is where the
    // kept rest of each stored code begins.
    const int cut = int(code.size());
    // Runs also when the code is unchanged, since the voucher lines hold the account's full name
    // and must follow a rename. The expression keeps what follows the code, so a line on 100201
    // moves to 100301.
    rewriteVoucherLines(old, mAccount::RecodedValueSql(QStringLiteral("Facctid"), code, cut), code);
    // The tables below are given only a code and no name, so a mere rename needs nothing more.
    if (code == old)
        return;
    QList<std::pair<QString, QString>> columns{{QStringLiteral("gdzcmxb"), QStringLiteral("kmdm")},
                                               {QStringLiteral("gdzcmxb"), QStringLiteral("pzdykm")},
                                               {QStringLiteral("gdzcbdb"), QStringLiteral("object")}};
    for (const QString& table : mAccount::AssetCardTables())
        columns.append({table, QStringLiteral("kmdm")});
    const std::pair<const char*, const char*> others[] = {
        {"Jxcgczb", "Kjkm"},          {"Cunhuodaima", "Chxscbkm"},  {"Cunhuodaima", "Chxssrkm"},
        {"Cunhuodaima", "Chxxsekm"},  {"Cunhuoleibie", "Chlbdykm"}, {"Cunhuodaima", "Chlbdykm"},
        {"GZ_FYFP", "kjkm1"},         {"GZ_FYFP", "kjkm2"},         {"zhanghzb", "kemux"},
        {"zhanghzb", "kemuy"},        {"hexiao_guanxibiao", "hexiaokjkm"}, {"hexiao_guanxibiao", "hscode"},
        // The automatic transfers name accounts as well; left alone they would point at a missing code.
        {"zzmx", "kmid"}};
    for (const auto& [table, column] : others)
        columns.append({QString::fromLatin1(table), QString::fromLatin1(column)});
    // Prefix search and recoding cover detail and item codes too: with 1002 changed to 1003 an
    // entry 1002-05 becomes 1003-05.
    for (const auto& [table, c] : columns)
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [%1] SET %2 = %3 WHERE %4")
                               .arg(table, c, mAccount::RecodedValueSql(c, code, cut), mAccount::CodePrefixFilter(c, old)));
}

// Works by the new code and the present category, so it must follow the recoding and any rebuild
// of the item rows.
void AccountEditor::SetAuxRevaluationFlag()
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET Qmth = %1 WHERE kmbj = %2 AND %3")
                           .arg(chart::boolSql(fields.revaluation), chart::q(fields.category),
                                mAccount::CodePrefixFilter(QStringLiteral("Facctid"), vb::RTrim(fields.code) + u'-')));
}

void AccountEditor::RebuildAuxSubAccounts(const QString& newCategory, const QString& oldCategory, const QString& rate,
                                          const QString& conversion)
{
    // The old rows are still under the loaded code and must go first: while one of them names the
    // account as its parent, CreateAuxSubAccounts would stop without adding the new ones.
    if (!oldCategory.isEmpty())
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM qpyeyjlj WHERE kmbj = %1 AND %2")
                               .arg(chart::q(oldCategory), mAccount::CodePrefixFilter(QStringLiteral("Facctid"), loaded_.code)));
    CreateAuxSubAccounts(vb::RTrim(fields.code), fields.categoryPosition, newCategory, fields.direction(),
                         fields.currencyText(), rate, conversion, vb::RTrim(fields.name),
                         fields.bookFormat == kQuantityFormat ? vb::RTrim(fields.unit) : QString(), fields.kind,
                         fields.bookFormat);
}

// Turns 1002-05 into 1003-05. The category condition leaves detail accounts to RecodeChartRows,
// which runs later.
void AccountEditor::RecodeAuxSubAccounts()
{
    const QString old = loaded_.code;
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET Facctid = %1 WHERE kmbj = %2 AND %3")
                           .arg(mAccount::RecodedValueSql(QStringLiteral("Facctid"), vb::RTrim(fields.code), int(old.size())),
                                chart::q(fields.category), mAccount::CodePrefixFilter(QStringLiteral("Facctid"), old)));
}

// Returns the first reason against deleting, or an empty text. The flag started changes only the
// wording about existing figures, not the decision.
QString AccountEditor::DeletionRefusal(const QString& code, bool started)
{
    const QString codeText = chart::q(code);
    // Item rows contain '-' and do not block the deletion; they go together with the account.
    // Longer codes without '-' are detail accounts and do.
    if (chart::chartHas(mAccount::CodePrefixFilter(QStringLiteral("Facctid"), code) + QStringLiteral(" AND Len(Facctid) > ")
                        + QString::number(code.size()) + QStringLiteral(" AND InStr(Facctid, '-') = 0")))
        return QStringLiteral("该科目下设有明细科目，不能删除！");
    const QString kind = chart::text(mdlDAO::GetScalar(QStringLiteral("SELECT kmxz FROM qpyeyjlj WHERE Facctid = ") + codeText));
    if (kind == QStringLiteral("固定资产") || kind == QStringLiteral("累计折旧"))
        return QStringLiteral("不能删除固定资产或累计折旧科目！");
    if (HasPeriodValues(code))
        return QStringLiteral("科目【") + code + (started ? QStringLiteral("】有余额，不能删除！") : QStringLiteral("】已录入期初数据，不能删除！"));
    // The report it writes goes with the refusal; the window's early check shows it.
    if (mAccount::ReportAccountUsage(code))
        return QStringLiteral("科目【") + code + QStringLiteral("】已有业务发生，不能删除！");
    return {};
}

QString AccountEditor::DeleteAccount(const QString& code, const QString& shownName, const QString& parent, bool started)
{
    // Checks the stored row against what the person saw: a row that has gone or a name that
    // differs refuses the deletion before the usage rules are asked. Trailing blanks make no
    // difference.
    const auto refusal = [&] {
        const QVariant stored = mdlDAO::GetScalar(QStringLiteral("SELECT kmname FROM qpyeyjlj WHERE Facctid = ") + chart::q(code));
        if (!stored.isValid())
            return QStringLiteral("科目【%1】已被其他用户删除！").arg(code);
        if (vb::RTrim(chart::text(stored)) != vb::RTrim(shownName))
            return loadedrecord::kChangedRecordMessage;
        return DeletionRefusal(code, started);
    };
    // Check and deletion are handed over together, so the rows are deleted on the strength of a
    // check made for this write and not of the window's earlier one.
    return mdlDAO::runCheckedWrite(refusal, [&] { deleteAccountRows(code, parent); });
}
