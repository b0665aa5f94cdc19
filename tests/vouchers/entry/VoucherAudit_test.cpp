// Auditing and unauditing the voucher on screen: who may, what is stored and when input unlocks.
#include "vouchers/entry/VoucherEntryFixture.h"

#include <QAction>

using namespace entrytest;

namespace {

class VoucherAuditTest : public VoucherEntryTest {
protected:
    static QStringList checkers() { return column(QStringLiteral("SELECT fchecker FROM xpzk WHERE fnum = '5' ORDER BY Val(fcash)")); }
};

TEST_F(VoucherAuditTest, RefusalsLeaveTheVoucherAsItWas)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool dirty;
        QString message;
    };
    const std::vector<Case> cases{
        {"the preparer", [] { mdlDAO::ExecuteSql(QStringLiteral("UPDATE xpzk SET fpreparer = '系统管理员'")); }, false,
         QStringLiteral("审核与制单不能是同一个人！")},
        {"no audit right", [] { setRight(QStringLiteral("x3"), false); }, false,
         QStringLiteral("对不起，您没有凭证【审核】的权限！")},
        {"unsaved changes", [] {}, true, QStringLiteral("凭证已经更改，请先保存！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        storeVoucher(5);
        setRight(QStringLiteral("x3"), true);
        c.arrange();
        auto form = openStored(5);
        mdlGlobal::gblnVoucherDirty = c.dirty;
        boxes.expectMsgBox(QRegularExpression::escape(c.message), dialogs::vbOK);
        form->WhenPressCheckKey();
        EXPECT_EQ(boxes.recorded().last().title, QStringLiteral("Corvane财务软件"));
        EXPECT_EQ(checkers(), QStringList({QStringLiteral("<null>"), QStringLiteral("<null>")}));
        EXPECT_TRUE(form->Header().Fchecker.isEmpty());
        EXPECT_FALSE(form->ControlInput);
        boxes.clear();
    }
}

TEST_F(VoucherAuditTest, AuditLocksInputAndUnauditUnlocksIt)
{
    storeVoucher(5);
    storeVoucher(6);
    setRight(QStringLiteral("x3"), true);
    auto form = openStored(5);
    ASSERT_FALSE(form->ControlInput);

    form->WhenPressCheckKey();
    EXPECT_EQ(checkers(), QStringList({QStringLiteral("系统管理员"), QStringLiteral("系统管理员")}));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM xpzk WHERE fnum = '6' AND fchecker Is Not Null")), QStringLiteral("0"));
    EXPECT_TRUE(form->ControlInput);
    EXPECT_FALSE(form->MenuItem(QStringLiteral("cp"))->isEnabled());
    EXPECT_FALSE(form->MenuItem(QStringLiteral("fy"))->isEnabled());
    EXPECT_TRUE(form->Editor()->isReadOnly());

    form->WhenPressCheckKey();
    EXPECT_EQ(checkers(), QStringList({QStringLiteral("<null>"), QStringLiteral("<null>")}));
    EXPECT_FALSE(form->ControlInput);
    EXPECT_TRUE(form->MenuItem(QStringLiteral("cp"))->isEnabled());
}

TEST_F(VoucherAuditTest, UnauditKeepsInputLockedWhenTheVoucherMayNotBeChanged)
{
    struct Case {
        const char* name;
        QVariantMap stored;
        bool modifyRight;
        bool unaudited;
    };
    const std::vector<Case> cases{
        {"without the modification right", {}, false, true},
        {"from another module", {{QStringLiteral("fmodule"), QStringLiteral("FD")}}, true, true},
        // posting took the audited figures into the books
        {"posted", {{QStringLiteral("fposted"), true}}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        QVariantMap stored = c.stored;
        stored.insert(QStringLiteral("fchecker"), QStringLiteral("审核员"));
        storeVoucher(5, stored);
        setRight(QStringLiteral("x3"), true);
        setRight(QStringLiteral("x1"), c.modifyRight);
        auto form = openStored(5);
        ASSERT_TRUE(form->ControlInput);
        if (!c.unaudited)
            boxes.expectMsgBox(QStringLiteral("凭证已经记帐，不能取消审核！"), dialogs::vbOK);
        form->WhenPressCheckKey();
        EXPECT_TRUE(form->ControlInput);
        EXPECT_EQ(checkers().first(), c.unaudited ? QStringLiteral("<null>") : QStringLiteral("审核员"));
        EXPECT_EQ(form->Header().Fchecker.isEmpty(), c.unaudited);
        boxes.clear();
    }
}

} // namespace
