// A user's rights row in the open book, read and written as a text of "1"/"0".
#include "support/UserTestFixture.h"

#include "support/BookFixture.h"

using namespace usertest;

using UserPermission = UserFixture;

// The answer is filled with zeros to the number of columns asked for, 37 or 5, so callers can
// index it without first asking whether a row exists.
TEST_F(UserPermission, AUserWithoutARowHasNoRight)
{
    EXPECT_EQ(Permission::GetAll(QStringLiteral("张三"), QStringLiteral("PID-ZS"), 37), QString(37, u'0'));
    EXPECT_EQ(Permission::GetAll(QStringLiteral("张三"), QStringLiteral("PID-ZS"), 5), QStringLiteral("00000"));
}

// Save takes the rights as loaded and then the rights as wanted. Columns 0, 13 and 36 are the
// first, one in the middle and the last, so a shifted or shortened list of columns would show.
TEST_F(UserPermission, SavingForAUserWithoutARowInsertsAllThirtySevenColumns)
{
    QString rights(37, u'0');
    rights[0] = u'1';
    rights[13] = u'1';
    rights[36] = u'1';
    Permission::Save(QStringLiteral("张三"), QStringLiteral("PID-ZS"), QString(37, u'0'), rights);

    ASSERT_EQ(rightsRowCount(QStringLiteral("张三")), 1);
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [xyyhglk] WHERE [UserName]='张三'"));
    EXPECT_EQ(rs->field(QStringLiteral("UserPID")).toString(), QStringLiteral("PID-ZS"));
    for (int i = 0; i < 37; ++i) {
        const QVariant value = rs->field(QStringLiteral("x%1").arg(i));
        // Null would also read as false, so the value test alone would not notice a column left
        // out of the insert.
        EXPECT_FALSE(value.isNull()) << "x" << i << " was not written";
        EXPECT_EQ(value.toBool(), rights.at(i) == u'1') << "x" << i;
    }
    rs->close();
    EXPECT_EQ(Permission::GetAll(QStringLiteral("张三"), QStringLiteral("PID-ZS")), rights);
}

// A row belongs to name and code together: the same name under another code gets its own row, and
// the later save must leave that one alone.
TEST_F(UserPermission, SavingAgainUpdatesTheOneRowOfThatNameAndCode)
{
    Permission::Save(QStringLiteral("张三"), QStringLiteral("PID-ZS"), QString(37, u'0'), QString(37, u'1'));
    Permission::Save(QStringLiteral("张三"), QStringLiteral("OTHER"), QString(37, u'0'), QString(37, u'1'));
    QString rights = QString(37, u'0');
    rights[5] = u'1';
    rights[6] = u'x'; // only "1" grants a right
    // The loaded text equals the stored row of 37 ones, so every column wanted as something else
    // counts as a change. Column 5 stays granted.
    Permission::Save(QStringLiteral("张三"), QStringLiteral("PID-ZS"), QString(37, u'1'), rights);

    EXPECT_EQ(rightsRowCount(QStringLiteral("张三")), 2);
    rights[6] = u'0';
    EXPECT_EQ(Permission::GetAll(QStringLiteral("张三"), QStringLiteral("PID-ZS")), rights);
    EXPECT_EQ(Permission::GetAll(QStringLiteral("张三"), QStringLiteral("OTHER")), QString(37, u'1'));
}

// Name and code both contain an apostrophe, so writing and reading must each treat it as part of
// the value.
TEST_F(UserPermission, ANameWithAQuoteStaysAValue)
{
    const QString name = QStringLiteral("O'Neil");
    Permission::Save(name, QStringLiteral("p'1"), QString(37, u'0'), QString(37, u'1'));
    EXPECT_EQ(Permission::GetAll(name, QStringLiteral("p'1")), QString(37, u'1'));
    EXPECT_EQ(rightsRowCount(QStringLiteral("张三")), 0);
}

// On the run's engine (a file, or a book on the test server): two loads of one row, A saves, then B
// saves a change to other rights from what it loaded; both changes are stored.
class RightsOnTheRunsEngine : public testsupport::BookFixture {
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        // The table is made from the statement Permission itself supplies, so its columns are the
        // ones Save and GetAll work with.
        mdlDAO::ExecuteSql(Permission::TableSql());
    }
    static QString with(std::initializer_list<int> ticked)
    {
        QString rights(Permission::kRightCount, u'0');
        for (int column : ticked)
            rights[column] = u'1';
        return rights;
    }
};

TEST_F(RightsOnTheRunsEngine, ASaveOverAnOlderLoadKeepsTheOtherSavesRights)
{
    const QString name = QStringLiteral("张三");
    const QString pid = QStringLiteral("PID-ZS");
    EXPECT_EQ(Permission::Save(name, pid, with({}), with({9, 27})), with({9, 27}));
    const QString loadedByA = Permission::GetAll(name, pid);
    const QString loadedByB = Permission::GetAll(name, pid);

    EXPECT_EQ(Permission::Save(name, pid, loadedByA, with({9, 20})), with({9, 20}));
    // B loaded 9 and 27 and wants 9, 27 and 36, so its only change is 36. Applied to the stored 9
    // and 20 this gives 9, 20 and 36; writing B's whole text would bring back 27 and lose 20. Save
    // returns what is now stored.
    EXPECT_EQ(Permission::Save(name, pid, loadedByB, with({9, 27, 36})), with({9, 20, 36}))
        << "A's grant of 20 and revoke of 27 stay";
    EXPECT_EQ(Permission::GetAll(name, pid), with({9, 20, 36}));
    EXPECT_EQ(mdlDAO::GetScalar(QStringLiteral("SELECT COUNT(*) FROM [xyyhglk]")).toInt(), 1);
}
