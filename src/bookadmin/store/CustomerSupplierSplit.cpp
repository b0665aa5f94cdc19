// The customer and supplier split's data work: which accounts the old category keeps, and the changes
// that split the book into customers and suppliers.
#include "bookadmin/store/CustomerSupplierSplit.h"

#include "bookadmin/store/mdlUpgrade.h"
#include "bookadmin/store/mdlUpgradeSteps.h"
#include "core/mdlDAO.h"
#include "ledger/store/mAccount.h"
#include "platform/vb/vb.h"

#include <algorithm>
#include <optional>

using namespace mdlUpgrade::detail;

namespace {

// A column holding a category name, with the column holding the account code it belongs to.
struct CategoryReference {
    QString table;
    QString categoryColumn;
    QString accountColumn;
    bool subAccounts = false;  // the account code is the prefix of an item sub-account's code
    bool renamed = true;       // also rewritten when a category gets a free name
};

// The one list that both EditHsxmName and RenameCategory walk, so a new column holding a category
// name belongs here to be covered by the two of them. It is built on the first call and shared
// afterwards.
const std::vector<CategoryReference>& categoryReferences()
{
    static const std::vector<CategoryReference> refs = [] {
        std::vector<CategoryReference> r{
            {QStringLiteral("qpyeyjlj"), QStringLiteral("fzhsxm"), QStringLiteral("Facctid")},
            {QStringLiteral("qpyeyjlj"), QStringLiteral("kmbj"), QStringLiteral("Facctid"), true},
            {QStringLiteral("xpzk"), QStringLiteral("fclsname1"), QStringLiteral("Facctid")},
            {QStringLiteral("gdzcmxb"), QStringLiteral("zjhskm"), QStringLiteral("kmdm")},
            {QStringLiteral("gdzcmxb"), QStringLiteral("fclsname"), QStringLiteral("pzdykm")},
            {QStringLiteral("gdzcbdb"), QStringLiteral("fclsname"), QStringLiteral("object")},
        };
        // The bound is inclusive: thirteen tables, gdzc0 to gdzc12, share the same pair of
        // columns.
        for (int i = 0; i <= 12; ++i)
            r.push_back({QStringLiteral("gdzc%1").arg(i), QStringLiteral("zjhskm"), QStringLiteral("kmdm")});
        r.push_back({QStringLiteral("Jxcgczb"), QStringLiteral("HSXML"), QStringLiteral("Kjkm")});
        r.push_back({QStringLiteral("Cunhuodaima"), QStringLiteral("CHHSXML1"), QStringLiteral("Chxscbkm")});
        r.push_back({QStringLiteral("Cunhuodaima"), QStringLiteral("CHHSXML2"), QStringLiteral("Chxssrkm")});
        r.push_back({QStringLiteral("Cunhuodaima"), QStringLiteral("CHHSXML3"), QStringLiteral("Chxxsekm")});
        // With renamed false, RenameCategory passes this column over; only EditHsxmName writes it,
        // for the account in Chlbdykm.
        r.push_back({QStringLiteral("Cunhuoleibie"), QStringLiteral("CHHSXML"), QStringLiteral("Chlbdykm"), false, false});
        r.push_back({QStringLiteral("GZ_FYFP"), QStringLiteral("hsxml1"), QStringLiteral("kjkm1")});
        r.push_back({QStringLiteral("GZ_FYFP"), QStringLiteral("hsxml2"), QStringLiteral("kjkm2")});
        return r;
    }();
    return refs;
}

struct Category {
    QString name;
    QString icon;
};

// Reads the whole table into memory and closes the recordset before returning, so callers can
// change leibie while they loop over the result. The icon is trimmed, the name is kept as stored.
std::vector<Category> readCategories()
{
    std::vector<Category> out;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [lb], [icon] FROM [leibie]"));
    for (; !rs->eof(); rs->moveNext())
        out.push_back({vb::CStr(rs->field(0)), vb::Trim(vb::CStr(rs->field(1)))});
    rs->close();
    return out;
}

// True only for a category with icon exactly "4", compared without regard to case. Apply asks this
// before it creates a table of the same name, because such a category has a table named after it.
bool userCategoryNamed(const QString& name)
{
    for (const Category& c : readCategories())
        if (c.icon == u"4" && c.name.toUpper() == name.toUpper())
            return true;
    return false;
}

// Rows of the chart that are accounts: every book also holds the totals row "合计", whose code is Null.
const QString kHasCode = QStringLiteral("[Facctid] IS NOT NULL");

// The codes of the real accounts (item sub-accounts hold a "-").
QStringList realAccountCodes()
{
    QStringList out;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [Facctid] FROM [qpyeyjlj] WHERE ") + kHasCode);
    for (; !rs->eof(); rs->moveNext()) {
        const QString code = vb::CStr(rs->field(0));
        if (!code.contains(QLatin1Char('-')))
            out << code;
    }
    return out;
}

// Column lists as text for createTable and addColumns: names joined by commas share the type that
// follows them, and a semicolon ends the group.
const char* const kRegions = "DqId LONG NN; DqMc TEXT(255) ZL; Csy TEXT(255) ZL; Sign BIT; CsyId LONG";
const char* const kAutoBackup = "IntervalDays BYTE; LastBakDate TEXT(50)";
const char* const kSuppliers =
    "dm TEXT(50) ZL; mc TEXT(100) ZL; dz TEXT(100) ZL; yb,dh,lxr,zzsswdjh,zzskhyhjzh TEXT(50) ZL;"
    "gysje,khje DOUBLE =0; CGJE,XSJE TEXT(50) ZL=''; Cz,Xyed,Ssdq,Bz,Qcys,Yhzh,Qcyf TEXT(255) ZL";
// The same seven columns that end kSuppliers. Apply adds them to kehu first, so that the copy into
// Gys can select every supplier column from it.
const char* const kPartnerColumns = "Cz,Xyed,Ssdq,Bz,Qcys,Yhzh,Qcyf TEXT(255) ZL";

} // namespace

// ---- CustomerSupplierSplit

QString CustomerSupplierSplit::OldCategory()
{
    // The first row whose icon has the numeric value 2 wins. An empty answer means there is no
    // such category, and FillGrid then leaves both lists empty.
    for (const Category& c : readCategories())
        if (vb::Val(c.icon) == 2)
            return c.name;
    return QString();
}

// Starts from empty lists, so it can be called again for another category. Item sub-accounts are
// skipped here; EditHsxmName reaches them later through their parent's code.
void CustomerSupplierSplit::FillGrid(const QString& category)
{
    accounts_.clear();
    parents_.clear();
    if (category.isEmpty())
        return;
    const QStringList realCodes = realAccountCodes();
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [Facctid] FROM [qpyeyjlj] WHERE [fzhsxm]=%1 AND %2 ORDER BY [Facctid]")
                                        .arg(mdlDAO::QuoteSql(category), kHasCode));
    for (; !rs->eof(); rs->moveNext()) {
        const QString code = vb::CStr(rs->field(0));
        if (code.contains(QLatin1Char('-')))
            continue;
        // An account is a parent when any longer real code in the whole chart begins with its
        // code, whatever category that other account has. With 1122 and 112201 in the chart, 1122
        // goes to parents_ and 112201 becomes a row to assign. The length test keeps an account
        // from counting as its own parent.
        const bool hasSubAccounts = std::any_of(realCodes.begin(), realCodes.end(), [&](const QString& other) {
            return other.size() > code.size() && other.startsWith(code);
        });
        if (hasSubAccounts)
            parents_ << code;
        else
            accounts_.push_back({code, mAccount::GetAccountFullName(code), QString()});
    }
    rs->close();
}

// Gives one account a category everywhere it is recorded, whatever was there before: one UPDATE
// per entry of categoryReferences.
void CustomerSupplierSplit::EditHsxmName(const QString& iKmDm, const QString& iHsxmName)
{
    const QString category = mdlDAO::QuoteSql(vb::RTrim(iHsxmName));
    for (const CategoryReference& ref : categoryReferences()) {
        QString where;
        // Item sub-accounts are matched by prefix with the dash included. For account 1122 the
        // condition is Left([Facctid],5)='1122-', which takes 1122-001 but neither 1122 itself nor
        // 112201-001.
        if (ref.subAccounts)
            where = QStringLiteral("Left([%1],%2)=%3")
                        .arg(ref.accountColumn)
                        .arg(iKmDm.size() + 1)
                        .arg(mdlDAO::QuoteSql(iKmDm + QLatin1Char('-')));
        else
            where = QStringLiteral("[%1]=%2").arg(ref.accountColumn, mdlDAO::QuoteSql(iKmDm));
        mdlDAO::ExecuteSql(
            QStringLiteral("UPDATE [%1] SET [%2]=%3 WHERE %4").arg(ref.table, ref.categoryColumn, category, where));
    }
}

// Frees a name the split needs by moving whatever category holds it to the first unused name with
// a number behind it; does nothing when the name is not in use. The comparison ignores case, as in
// userCategoryNamed.
void CustomerSupplierSplit::RenameCategory(const QString& name)
{
    const std::vector<Category> categories = readCategories();
    const auto taken = [&](const QString& candidate) {
        return std::any_of(categories.begin(), categories.end(),
                           [&](const Category& c) { return c.name.toUpper() == candidate.toUpper(); });
    };
    if (!taken(name))
        return;
    QString freeName;
    // If 客户 and 客户1 both exist, i=1 is taken and the loop ends at i=2 with 客户2.
    for (int i = 1;; ++i) {
        freeName = name + QString::number(i);
        if (!taken(freeName))
            break;
    }
    // Only an icon 4 category has its table renamed with it, under the spelling stored in leibie.
    // For other icons just the texts below change.
    for (const Category& c : categories) {
        if (c.name.toUpper() == name.toUpper() && c.icon == u"4") {
            mdlDAO::RenameTable(c.name, freeName);
            break;
        }
    }
    const QString from = mdlDAO::QuoteSql(name);
    const QString to = mdlDAO::QuoteSql(freeName);
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [leibie] SET [lb]=%1 WHERE [lb]=%2").arg(to, from));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [ymsz] SET [name]=%1 WHERE [name]=%2").arg(to, from));
    // Each table and column pair is rewritten once for all its rows. The account column plays no
    // part here, because the condition is the old name alone.
    QStringList done;
    for (const CategoryReference& ref : categoryReferences()) {
        const QString key = ref.table + QLatin1Char('.') + ref.categoryColumn;
        if (!ref.renamed || done.contains(key))
            continue;
        done << key;
        mdlDAO::ExecuteSql(
            QStringLiteral("UPDATE [%1] SET [%2]=%3 WHERE [%2]=%4").arg(ref.table, ref.categoryColumn, to, from));
    }
}

QString CustomerSupplierSplit::UnchosenRefusal(const Account& account)
{
    return QStringLiteral("请选择会计科目【") + account.code + QStringLiteral("：") + account.fullName
           + QStringLiteral("】的核算项目是“客户”还是“供应商”！");
}

// Reads the accounts afresh into a second object and compares it with this one in both directions.
// The tests on single accounts come first, so the user is told which account is concerned before
// the general message about the category is used.
QString CustomerSupplierSplit::RefusalAsShown(const QString& shownCategory) const
{
    // Apply adds Qcys to kehu, so the presence of that column shows that the split has been made.
    if (mdlDAO::FieldExists(QStringLiteral("kehu"), QStringLiteral("Qcys")))
        return kAlreadySplit;
    CustomerSupplierSplit stored;
    stored.FillGrid(OldCategory());
    for (const Account& now : stored.accounts_) {
        const auto shown = std::find_if(accounts_.begin(), accounts_.end(), [&](const Account& a) { return a.code == now.code; });
        if (shown == accounts_.end() || shown->category.isEmpty())
            return UnchosenRefusal(now);
    }
    // The other direction: an account still listed here that the category no longer keeps, or that
    // has gained sub-accounts and so moved to the parents.
    for (const Account& shown : accounts_)
        if (std::none_of(stored.accounts_.begin(), stored.accounts_.end(), [&](const Account& a) { return a.code == shown.code; }))
            return QStringLiteral("会计科目【%1】已被其他用户修改，请重新选择！").arg(shown.code);
    // The parents are compared as ordered lists, which works because FillGrid reads them in code
    // order both times.
    if (OldCategory() != shownCategory || stored.parents_ != parents_)
        return QStringLiteral("核算项目类【%1】的会计科目已被其他用户修改，请重新选择！").arg(shownCategory);
    return {};
}

// Works on the lists from FillGrid, with a category already chosen in each entry of accounts_. The
// order matters: names are freed before tables or categories take them, kehu is widened before it
// is copied, and accounts are assigned last. An error part way leaves earlier changes for the
// caller's transaction to undo.
void CustomerSupplierSplit::Apply()
{
    // Parents are not offered for a choice, so their category is set to none and the old name does
    // not stay on them.
    for (const QString& parent : parents_)
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpyeyjlj] SET [fzhsxm]='(无)' WHERE [Facctid]=%1")
                               .arg(mdlDAO::QuoteSql(parent)));

    // A user category of this name owns a table of this name, so it has to move away before
    // createTable. The same is done for Gys below.
    if (userCategoryNamed(QStringLiteral("DiQu")))
        RenameCategory(QStringLiteral("DiQu"));
    createTable(QStringLiteral("DiQu"), QString::fromLatin1(kRegions));
    createPrimaryKey(QStringLiteral("DiQu"), QStringLiteral("DqIdPK"), {QStringLiteral("DqId")});

    // A book that already has this table keeps its own interval and last date.
    if (!mdlDAO::TableExists(QStringLiteral("AutoBakInfo"))) {
        createTable(QStringLiteral("AutoBakInfo"), QString::fromLatin1(kAutoBackup));
        mdlDAO::ExecuteSql(
            QStringLiteral("INSERT INTO [AutoBakInfo] ([IntervalDays], [LastBakDate]) VALUES (1, '2000-01-01')"));
    }

    addColumns(QStringLiteral("zhiyuan"), QStringLiteral("[业 务 员],[在 职] BIT"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [ymsz] SET [Tcolor]='&H0' WHERE [name]='gdzcfybmb' AND [Tcolor]='&H)'"));

    if (userCategoryNamed(QStringLiteral("Gys")))
        RenameCategory(QStringLiteral("Gys"));
    createTable(QStringLiteral("Gys"), QString::fromLatin1(kSuppliers));
    addColumns(QStringLiteral("kehu"), QString::fromLatin1(kPartnerColumns));
    // The column names come from the definition that created Gys, so the INSERT and the SELECT
    // list the same columns in the same order. Every kehu row is copied and none is removed, so
    // right after the split each partner stands in both tables.
    QStringList supplierColumns;
    for (const jet::Field& f : parseColumns(QString::fromLatin1(kSuppliers)))
        supplierColumns << f.name;
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [Gys] (%1) SELECT %1 FROM [kehu]").arg(bracketList(supplierColumns)));

    const QString old = OldCategory();
    // Renames the icon 2 category itself without touching the accounts that name it; the loop over
    // accounts_ further down rewrites those.
    const auto nameOldCategoryCustomer = [] {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [leibie] SET [lb]='客户' WHERE [icon]='2'"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [ymsz] SET [tablename]='客户表' WHERE [name]='kehu'"));
    };
    // Three cases by the old name. If it is 供应商, only 客户 needs freeing, because renaming the old
    // category gives up 供应商; calling RenameCategory for that name would move the old category
    // itself. If it is already 客户, it stays and only 供应商 is freed. With another name, such as
    // 往来单位, both are freed.
    if (old == kSupplier) {
        RenameCategory(kCustomer);
        nameOldCategoryCustomer();
    } else if (old == kCustomer) {
        RenameCategory(kSupplier);
    } else {
        RenameCategory(kCustomer);
        nameOldCategoryCustomer();
        RenameCategory(kSupplier);
    }
    // Inserted only now, when none of the three cases leaves a category called 供应商.
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [leibie] ([lb], [icon]) VALUES ('供应商', '6')"));
    copyYmszRow(QStringLiteral("kehu"), QStringLiteral("gys"), QStringLiteral("供应商表"), false);

    // Has to follow the renames. RenameCategory rewrites every reference holding the name, so a 客户
    // assigned earlier would be turned into 客户1 along with those of a user category.
    for (const Account& a : accounts_)
        EditHsxmName(a.code, a.category);

    // Moves the value from GYS to LSZD2 for the seven document types J11 to J17; rows of other
    // types keep their GYS.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [LSZD2]=[GYS], [GYS]='' WHERE [DJLX] IN "
                                      "('J11', 'J12', 'J13', 'J14', 'J15', 'J16', 'J17')"));
    addColumns(QStringLiteral("jxckcgcb"), QStringLiteral("rkrq TEXT(50) ZL=''"));
    addColumns(QStringLiteral("jxcinitialize"), QStringLiteral("zzsxsws TEXT(50)"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [zzsxsws]='6'"));
}

void CustomerSupplierSplit::RunUnattended()
{
    CustomerSupplierSplit split;
    split.FillGrid(CustomerSupplierSplit::OldCategory());
    // Only detail accounts stop the run, since each needs a choice. Parents alone do not, as Apply
    // treats them all alike. Nothing has been written at this point.
    if (!split.accounts().empty())
        throw mdlUpgrade::detail::StepError(
            mdlUpgrade::ErrSplitNotDone,
            QStringLiteral("有%1个会计科目需要指定核算项目是“客户”还是“供应商”，不能自动分拆往来单位。")
                .arg(split.accounts().size()));
    // One transaction around the whole of Apply, so the book gets all changes or none.
    mdlDAO::runInTransaction([&split] { split.Apply(); });
}
