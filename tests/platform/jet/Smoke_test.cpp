#include "JetTestFixture.h"

using jettest::JetFixture;

TEST_F(JetFixture, Smoke)
{
    db->execute(QStringLiteral("CREATE TABLE kehu (code TEXT(10), [业 务 员] TEXT(20), amt DOUBLE, flag BIT)"));
    db->execute(QStringLiteral("INSERT INTO kehu VALUES ('b', '张三', 1.5, True)"));
    db->execute(QStringLiteral("INSERT INTO kehu VALUES ('a', '李四', 2, False)"));
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM kehu")), (QStringList{u"b|张三|1.5|-1"_qs, u"a|李四|2|0"_qs}));
    EXPECT_EQ(rows(QStringLiteral("SELECT code FROM kehu WHERE [业 务 员] = '李四'")), QStringList{u"a"_qs});
}
