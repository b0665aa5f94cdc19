// The category editor's checks, adding a category and renaming one through the book.
#include "support/ChartBook.h"

#include "core/mdlDAO.h"
#include "ledger/store/CategoryServices.h"
#include "support/BookFixture.h"

namespace {

class CategoryServicesTest : public charttest::ChartBookTest {};

TEST_F(CategoryServicesTest, NewCategoryGetsTableListRowAndLayout)
{
    // The name goes in with a trailing blank while the queries below look it up without one, so
    // AddCategory has to trim it before writing.
    CategoryServices::AddCategory(QStringLiteral("项目 "));
    EXPECT_EQ(column(QStringLiteral("SELECT lb & '|' & icon FROM leibie WHERE lb = '项目'")),
              QStringList{QStringLiteral("项目|4")});
    EXPECT_EQ(text(QStringLiteral("SELECT tablename & '|' & fontname & '|' & tfontsize FROM ymsz WHERE name = '项目'")),
              QStringLiteral("项目表|宋体|14"));
    // The new table is compared as "name:size" in the order GetFields gives, so a missing, extra,
    // reordered or resized field fails the test.
    QStringList fields;
    for (const jet::Field& f : mdlDAO::GetFields(QStringLiteral("项目")))
        fields << f.name + u':' + QString::number(f.size);
    EXPECT_EQ(fields, (QStringList{QStringLiteral("dm:50"), QStringLiteral("mc:50"), QStringLiteral("jldw:50")}));
}

TEST_F(CategoryServicesTest, NameChecks)
{
    CategoryServices::AddCategory(QStringLiteral("项目"));
    struct Case {
        const char* name;
        // The name before the edit, empty for a new category. The last case passes because its
        // name is unchanged, although 项目 is already in the list.
        const char* oldName;
        const char* refusal;
    };
    // kehu and XPZK clash with tables of the book rather than with a category, hence the different
    // wording of the refusal. XPZK also shows that case is ignored, as the table is written xpzk
    // elsewhere.
    const Case cases[] = {
        {"kehu", "", "该名称已经存在，请重新输入！"},
        {"XPZK", "", "该名称已经存在，请重新输入！"},
        {"项目", "", "类别【项目】已经存在，请重新输入！"},
        {"a]b", "", "类别名称不能含有“]”，请重新输入！"},
        {"工程-1", "", "类别名称不能含有“-”，请重新输入！"},
        {"工程 ", "", ""},
        {"项目", "项目", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CategoryServices::CheckCategoryName(QString::fromUtf8(c.name), QString::fromUtf8(c.oldName)),
                  QString::fromUtf8(c.refusal))
            << c.name;
}

TEST_F(CategoryServicesTest, RenameReachesEveryCategoryColumn)
{
    CategoryServices::AddCategory(QStringLiteral("项目"));
    // The X1 row tells a renamed table from a newly made one: it has to turn up in 工程 afterwards.
    testsupport::InsertRow(QStringLiteral("项目"), {{QStringLiteral("dm"), QStringLiteral("X1")}});
    // From here to the rename the old name is planted in the columns read back at the end: fzhsxm,
    // kmbj, fclsname1 in both voucher tables, and zjhskm.
    addAccount(QStringLiteral("5001"), QStringLiteral("P"), {}, {{QStringLiteral("fzhsxm"), QStringLiteral("项目")}});
    addSubAccount(QStringLiteral("5001"), QStringLiteral("P"), QStringLiteral("X1"), QStringLiteral("甲"), QStringLiteral("项目"));
    for (const QString& table : {QStringLiteral("xpzk"), QStringLiteral("old_xpzk")})
        addVoucherLine(QStringLiteral("5001-X1"), 1, {{QStringLiteral("fclsname1"), QStringLiteral("项目")}}, table);
    testsupport::InsertRow(QStringLiteral("gdzc0"), {{QStringLiteral("zjhskm"), QStringLiteral("项目")}});

    CategoryServices::RenameCategory(QStringLiteral("项目"), QStringLiteral("工程"), 6);

    EXPECT_TRUE(mdlDAO::TableExists(QStringLiteral("工程")));
    EXPECT_FALSE(mdlDAO::TableExists(QStringLiteral("项目")));
    EXPECT_EQ(text(QStringLiteral("SELECT dm FROM 工程")), QStringLiteral("X1"));
    // The ymsz row is looked up by tablename 项目表, so its name changes with the category while its
    // tablename keeps the old wording.
    for (const QString& sql : {QStringLiteral("SELECT lb FROM leibie WHERE icon = '4'"),
                               QStringLiteral("SELECT name FROM ymsz WHERE tablename = '项目表'"),
                               QStringLiteral("SELECT fzhsxm FROM qpyeyjlj WHERE Facctid = '5001'"),
                               QStringLiteral("SELECT kmbj FROM qpyeyjlj WHERE Facctid = '5001-X1'"),
                               QStringLiteral("SELECT fclsname1 FROM xpzk"), QStringLiteral("SELECT fclsname1 FROM old_xpzk"),
                               QStringLiteral("SELECT zjhskm FROM gdzc0")})
        EXPECT_EQ(text(sql), QStringLiteral("工程")) << sql.toStdString();
}

TEST_F(CategoryServicesTest, FailedRenameLeavesTheCategoryAsItWas)
{
    CategoryServices::AddCategory(QStringLiteral("项目"));
    // With zhanghzb gone the rename has to throw. The table and its row in leibie are checked
    // together, because undoing just one of them would leave the list and the tables disagreeing.
    mdlDAO::ExecuteSql(QStringLiteral("DROP TABLE zhanghzb"));
    EXPECT_ANY_THROW(CategoryServices::RenameCategory(QStringLiteral("项目"), QStringLiteral("工程"), 6));
    EXPECT_TRUE(mdlDAO::TableExists(QStringLiteral("项目")));
    EXPECT_EQ(text(QStringLiteral("SELECT lb FROM leibie WHERE icon = '4'")), QStringLiteral("项目"));
}


// Two category editors show 项目: A renames it first; B's rename of what it still shows finds no 项目
// and writes nothing, and a name A took meanwhile is refused inside the rename.
TEST_F(CategoryServicesTest, ARenameOfACategoryRenamedSinceItWasShownIsRefused)
{
    CategoryServices::AddCategory(QStringLiteral("项目"));
    CategoryServices::AddCategory(QStringLiteral("部件"));
    addAccount(QStringLiteral("5001"), QStringLiteral("P"), {}, {{QStringLiteral("fzhsxm"), QStringLiteral("项目")}});
    // RenameCategory returns an empty string when it has renamed and the refusal text when it has
    // not. The ASSERT stops the test here, since the later checks need 工程 to exist.
    ASSERT_EQ(CategoryServices::RenameCategory(QStringLiteral("项目"), QStringLiteral("工程"), 6), QString());
    EXPECT_EQ(CategoryServices::RenameCategory(QStringLiteral("项目"), QStringLiteral("课题"), 6),
              QStringLiteral("此记录已被其他用户修改，请重新打开后再修改！"));
    EXPECT_EQ(CategoryServices::RenameCategory(QStringLiteral("部件"), QStringLiteral("工程"), 7),
              QStringLiteral("类别【工程】已经存在，请重新输入！"));
    EXPECT_EQ(column(QStringLiteral("SELECT lb FROM leibie WHERE icon = '4' ORDER BY lb")),
              (QStringList{QStringLiteral("工程"), QStringLiteral("部件")}));
    // The account follows the first rename and must not follow the refused one, so it reads 工程 and
    // not 课题.
    EXPECT_EQ(text(QStringLiteral("SELECT fzhsxm FROM qpyeyjlj WHERE Facctid = '5001'")), QStringLiteral("工程"));
    EXPECT_TRUE(mdlDAO::TableExists(QStringLiteral("部件")));
    EXPECT_FALSE(mdlDAO::TableExists(QStringLiteral("课题")));
}

} // namespace
