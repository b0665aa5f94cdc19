// The category editor's data work.
#include "ledger/store/CategoryServices.h"

#include "core/CheckedWrite.h"
#include "ledger/store/AuxCategories.h"
#include "ledger/store/NamedRecord.h"
#include "core/LoadedRecord.h"
#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "ledger/store/mAccount.h"
#include "platform/vb/vb.h"

#include <QStringList>

namespace CategoryServices {

namespace {

QString q(const QString& value) { return mdlDAO::QuoteSql(value); }

void renameIn(const QString& table, const QString& column, const QString& oldName, const QString& newName)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [%1] SET [%2] = %3 WHERE [%2] = %4").arg(table, column, q(newName), q(oldName)));
}

// The names are plain char text converted with fromLatin1, so a table or column with a Chinese
// name cannot be listed this way.
struct CategoryColumn {
    const char* table;
    const char* column;
};

// Every column that holds a category's name, in the order they are rewritten.
const CategoryColumn kBeforeAssetCards[] = {
    {"Xpzk", "FclsName1"},   {"Xpzk_Next", "FclsName1"}, {"old_xpzk", "fclsname1"}, {"lsxpzk", "fclsname1"},
    {"qpyeyjlj", "Fzhsxm"},  {"qpyeyjlj", "Kmbj"},       {"gdzcbdb", "fclsname"},   {"gdzcmxb", "zjhskm"},
    {"gdzcmxb", "fclsname"},
};
const CategoryColumn kAfterAssetCards[] = {
    {"jxcgczb", "hsxml"},      {"cunhuoleibie", "chhsxml"}, {"cunhuodaima", "chhsxml"}, {"cunhuodaima", "chhsxml1"},
    {"cunhuodaima", "chhsxml2"}, {"cunhuodaima", "chhsxml3"}, {"GZ_FYFP", "hsxml1"},     {"GZ_FYFP", "hsxml2"},
    {"hexiao_guanxibiao", "hsxmname"}, {"zhanghzb", "hsxmy"}, {"zhanghzb", "hsxmx"},
};

void renameColumns(const CategoryColumn* begin, const CategoryColumn* end, const QString& oldName, const QString& newName)
{
    for (const CategoryColumn* c = begin; c != end; ++c)
        renameIn(QString::fromLatin1(c->table), QString::fromLatin1(c->column), oldName, newName);
}

// The layout row is found by the category's name, and its tablename is that name with 表 added: 项目
// gives 项目表.
void addReportLayout(const QString& name)
{
    mdlDAO::ExecuteSql(
        QStringLiteral("INSERT INTO ymsz ([name], tablename, [left], [right], up, down, check1, check2, check3, "
                       "fontname, fontsize, fontunderline, fontitalic, fontstrikethru, fontbold, color, "
                       "tfontname, tfontsize, tfontunderline, tfontitalic, tfontstrikethru, tfontbold, tcolor) "
                       "VALUES (%1, %2, 1.27, 1.27, 1.27, 1.27, False, False, False, '宋体', 10.5, False, False, False, "
                       "False, 0, '宋体', 14, False, False, False, False, '0')")
            .arg(q(name), q(name + QStringLiteral("表"))));
}

} // namespace

QStringList UserCategories()
{
    QStringList names;
    // The icon is compared as text, in the form AddCategory stores it.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT lb FROM leibie WHERE icon = '4'"));
    for (; !rs->eof(); rs->moveNext())
        names << vb::Nz(rs->field(0)).toString();
    return names;
}

int UserCategoryPosition(const QString& name)
{
    const qsizetype index = UserCategories().indexOf(name);
    // Positions 1 to 4 belong to suppliers, customers, departments and staff, so the first user
    // category gets 5 and the third 7; 0 means the name is not among them.
    return index < 0 ? 0 : int(index) + 5;
}

QString CheckCategoryName(const QString& typed, const QString& oldName)
{
    // Trailing blanks go first, as in AddCategory and RenameCategory, so the name tested is the
    // name that gets stored.
    const QString name = vb::RTrim(typed);
    for (const QChar c : name)
        if (kRefusedCharacters.contains(c))
            return QStringLiteral("类别名称不能含有“%1”，请重新输入！").arg(c);
    // A name that differs from the old one only in letter case would find the category's own row,
    // so it is not looked up.
    if (name.toUpper() != oldName.toUpper() && mdlDAO::ValueExists(QStringLiteral("leibie"), QStringLiteral("lb"), name))
        return QStringLiteral("类别【%1】已经存在，请重新输入！").arg(name);
    // A category's items stand in a table of the same name, so the name must not be that of any
    // table in the book, whether or not a category uses it.
    if (name != oldName && mdlDAO::TableExists(name))
        return QStringLiteral("该名称已经存在，请重新输入！");
    return {};
}

// The name is not tested here, so the caller must have passed it through CheckCategoryName. Commit
// comes last so that the item table, the leibie row and the layout appear together.
void AddCategory(const QString& typed)
{
    const QString name = vb::RTrim(typed);
    mdlDAO::Transaction transaction;
    mdlDAO::TableDef def = mdlDAO::CreateTableDef(name);
    // The columns dm and mc are the ones AuxCategories reads as item code and item name; renaming
    // them here would break each query on a category's own table.
    for (const QString& column : {QStringLiteral("dm"), QStringLiteral("mc"), QStringLiteral("jldw")})
        def.fields.push_back(jet::Field{column, jet::dbText, 50, QVariant()});
    mdlDAO::AppendTableDef(def);
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO leibie (lb, icon) VALUES (%1, '4')").arg(q(name)));
    addReportLayout(name);
    transaction.Commit();
}

// Both tests run inside the transaction and before the first write, so a refusal returns without
// Commit and with nothing changed.
QString RenameCategory(const QString& oldName, const QString& typed, int position)
{
    const QString newName = vb::RTrim(typed);
    mdlDAO::Transaction transaction;
    // The category is its name: one renamed or deleted by another operator since the editor showed it
    // is no longer stored under oldName (the book finds names without letter case; this compares exactly).
    if (!namedrecord::StoredAsLoaded(QStringLiteral("leibie"), QStringLiteral("lb"), oldName))
        return loadedrecord::kChangedRecordMessage;
    if (const QString refusal = CheckCategoryName(newName, oldName); !refusal.isEmpty())
        return refusal;
    if (position > 5)
        mdlDAO::RenameTable(oldName, newName);
    renameIn(QStringLiteral("leibie"), QStringLiteral("lb"), oldName, newName);
    renameIn(QStringLiteral("ymsz"), QStringLiteral("name"), oldName, newName);
    renameColumns(std::begin(kBeforeAssetCards), std::end(kBeforeAssetCards), oldName, newName);
    // The asset card tables are asked for at run time and so cannot stand in the fixed lists; they
    // are rewritten between the two.
    for (const QString& table : mAccount::AssetCardTables())
        renameIn(table, QStringLiteral("zjhskm"), oldName, newName);
    renameColumns(std::begin(kAfterAssetCards), std::end(kAfterAssetCards), oldName, newName);
    transaction.Commit();
    return {};
}

// Once one column holds the name, the remaining ones are no longer queried. hexiao_guanxibiao is
// not asked, since DeleteCategory removes its rows along with the category.
QString CheckCategoryInUse(const QString& name)
{
    static const CategoryColumn uses[] = {
        {"qpyeyjlj", "Fzhsxm"}, {"gdzcmxb", "zjhskm"}, {"gdzcmxb", "fclsname"}, {"gdzcbdb", "fclsname"},
    };
    static const CategoryColumn laterUses[] = {
        {"GZ_FYFP", "hsxml1"}, {"GZ_FYFP", "hsxml2"}, {"zhanghzb", "hsxmy"}, {"zhanghzb", "hsxmx"},
    };
    const auto usedIn = [&](const QString& table, const QString& column) {
        return mdlDAO::RecordExists(table, QStringLiteral("[%1] = %2").arg(column, q(name)));
    };
    bool used = false;
    for (const CategoryColumn& c : uses)
        used = used || usedIn(QString::fromLatin1(c.table), QString::fromLatin1(c.column));
    for (const QString& table : mAccount::AssetCardTables())
        used = used || usedIn(table, QStringLiteral("zjhskm"));
    for (const CategoryColumn& c : laterUses)
        used = used || usedIn(QString::fromLatin1(c.table), QString::fromLatin1(c.column));
    return used ? QStringLiteral("【%1】已有发生，不能删除！").arg(name) : QString();
}

QString DeleteCategory(const QString& name)
{
    const auto refusal = [&] {
        // An empty name or "(无)" has no source, so the item test is passed over and only the usage
        // test decides.
        if (const auto source = AuxCategories::ItemSourceByName(name); source && AuxCategories::HasItems(*source))
            return QStringLiteral("该核算项目有明细类别，不能删除！");
        return CheckCategoryInUse(name);
    };
    // The item table, the leibie row, the layout and the hexiao_guanxibiao rows go in one checked
    // write, so a refusal leaves all four in place. The refusal is handed back as text, empty when
    // the category was deleted.
    return mdlDAO::runCheckedWrite(refusal, [&] {
        mdlDAO::DropTable(name);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM leibie WHERE lb = ") + q(name));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ymsz WHERE [name] = ") + q(name));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM hexiao_guanxibiao WHERE hsxmname = ") + q(name));
    });
}

} // namespace CategoryServices
