// The user administration windows driven through their handlers: rights with the ticking rule,
// the user list, the add dialog, the change of operator and the password change.
#include "support/UserTestFixture.h"
#include "support/Keys.h"

#include "users/store/FactoryBll.h"
#include "users/store/UserBLL.h"
#include "users/SYS_User_Add.h"
#include "users/SYS_User_Manage.h"
#include "users/SYS_User_Pwd_Modify.h"
#include "users/SYS_User_Right.h"
#include "users/SYS_User_Switch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace usertest;
using dialogs::vbOK;

namespace {

// The name must already be in the list. A failed ASSERT leaves only this helper, not the test that
// called it. Changing the index is what makes the window load that user, as a click in the list
// would.
void selectUser(QDialog& window, const QString& name)
{
    auto* combo = window.findChild<QComboBox*>(QStringLiteral("cboUserName"));
    ASSERT_NE(combo, nullptr);
    const int index = combo->findText(name);
    ASSERT_GE(index, 0) << name.toStdString();
    combo->setCurrentIndex(index);
}

// The text replaces what the box holds and sends no key events. Tests about Enter or focus use
// pressKey or QTest instead.
void type(QDialog& window, const char* box, const QString& text)
{
    auto* edit = window.findChild<QLineEdit*>(QString::fromLatin1(box));
    ASSERT_NE(edit, nullptr) << box;
    edit->setText(text);
}

// Builds the 37 characters from column numbers, so rightsWith({3, 5}) has "1" at positions 3 and 5
// and "0" elsewhere.
QString rightsWith(std::initializer_list<int> ticked)
{
    QString rights(37, u'0');
    for (int column : ticked)
        rights[column] = u'1';
    return rights;
}

} // namespace

// ---- Rights

using UserRightWindow = UserFixture;

// Columns 0 to 4 are the entry rights that depend on 查看 in column 5. Ticking one of them ticks 5,
// and unticking 5 clears the five; column 6 stands outside the rule.
TEST_F(UserRightWindow, TickingAnEntryRightTicksViewAndUntickingViewClearsTheFive)
{
    SYS_User_Right window;
    EXPECT_EQ(window.RightBox(3)->text(), QStringLiteral("审核"));
    EXPECT_EQ(window.RightBox(5)->text(), QStringLiteral("查看"));
    EXPECT_EQ(window.RightBox(34)->text(), QStringLiteral("进销存反过账"));
    EXPECT_EQ(window.VisiblePage(), 0);
    ASSERT_EQ(window.RightsText(), rightsWith({}));

    window.RightBox(3)->click();
    EXPECT_EQ(window.RightsText(), rightsWith({3, 5}));
    window.RightBox(0)->click();
    window.RightBox(6)->click();
    EXPECT_EQ(window.RightsText(), rightsWith({0, 3, 5, 6}));

    // The boxes 0, 3, 5 and 6 are ticked before this click. It unticks 5, which takes 0 and 3 with
    // it and leaves 6.
    window.RightBox(5)->click();
    EXPECT_EQ(window.RightsText(), rightsWith({6})) << "过账 does not depend on 查看";
}

// Loading sets the boxes in column order through the ticking rule, so an entry right stored without
// 查看 is shown with 录入 … 查看 unticked; whatever stands with 查看 is shown as stored.
TEST_F(UserRightWindow, AStoredRowIsShownThroughTheTickingRule)
{
    struct Case {
        std::initializer_list<int> stored;
        std::initializer_list<int> shown;
    };
    // In the first case box 0 is set and ticks 5; then column 5 is set from its stored "0", which
    // unticks it and clears 0 to 4 again, so 9 and 27 remain. With 5 stored as "1" the entry
    // rights set before it survive, as in the third case.
    const Case cases[] = {
        {{0, 9, 27}, {9, 27}},
        {{0, 1, 2, 3, 4, 9, 27, 36}, {9, 27, 36}},
        {{3, 5, 6}, {3, 5, 6}},
        {{0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}},
        {{5}, {5}},
    };
    addUser(QStringLiteral("李四"), QStringLiteral("PID-LS"), false);
    // 李四 has every right, so showing him first leaves all boxes ticked. Loading 张三 must then
    // untick what his row does not hold, not just tick what it does.
    addRightsRow(QStringLiteral("李四"), QStringLiteral("PID-LS"), QString(37, u'1'));
    for (const Case& c : cases) {
        addRightsRow(QStringLiteral("张三"), QStringLiteral("PID-ZS"), rightsWith(c.stored));
        // A new window for each case, so nothing shown for the case before is carried over.
        SYS_User_Right window;
        selectUser(window, QStringLiteral("李四")); // every box ticked before the row is loaded
        selectUser(window, QStringLiteral("张三"));
        EXPECT_EQ(window.RightsText(), rightsWith(c.shown)) << rightsWith(c.stored).toStdString();
    }
}

// The user has no row in the book at the start, so granting must insert one and not merely update.
TEST_F(UserRightWindow, GrantingAUserWithoutARowInsertsHisRowAndLogsIt)
{
    SYS_User_Right window;
    selectUser(window, QStringLiteral("张三"));
    window.SelectAll();
    // All boxes are ticked, so this click takes column 20 away and leaves 36 of 37 rights. A row
    // written as all ones regardless of the boxes would be noticed.
    window.RightBox(20)->click();

    // The answer is registered before Grant, because the box is opened and answered inside that
    // call.
    env.dialogs().expectMsgBox(QStringLiteral("授权成功！"), vbOK);
    window.Grant();
    const auto& box = env.dialogs().recorded().back();
    EXPECT_EQ(box.title, QStringLiteral("Corvane财务软件"));
    EXPECT_EQ(box.icon, dialogs::vbInformation);

    QString expected(37, u'1');
    expected[20] = u'0';
    EXPECT_EQ(rightsRowCount(QStringLiteral("张三")), 1);
    EXPECT_EQ(Permission::GetAll(QStringLiteral("张三"), QStringLiteral("PID-ZS")), expected);
    // One line is logged when the grant begins and one for its outcome, in this order.
    EXPECT_EQ(logActions(), (QStringList{QStringLiteral("用户授权，开始"), QStringLiteral("用户授权，成功")}));

    window.ClearAll();
    EXPECT_EQ(window.RightsText(), rightsWith({}));
}

// Two rights windows show 张三's row; A grants and revokes, then B grants another right over the row
// it still shows: both changes are kept. Where they meet on 查看, B's own change wins.
TEST_F(UserRightWindow, TwoWindowsKeepEachOthersGrants)
{
    struct Case {
        const char* name;
        std::initializer_list<int> stored;
        std::initializer_list<int> clickedByA;
        std::initializer_list<int> clickedByB;
        std::initializer_list<int> result;
    };
    // In the second case B revokes 5 while A has stored 0 and 5; an entry right can't stand
    // without 查看, so nothing is left. In the third case A has removed 5 and B ticks 3 with 5 still
    // shown; the new entry right brings 5 back. In the last case A inserts the row and B's grant
    // has to join it, not add a second one.
    const Case cases[] = {
        {"different rights", {9, 27}, {20, 27}, {36}, {9, 20, 36}},
        {"A's entry right and B's view revoked", {5}, {0}, {5}, {}},
        {"A's view revoked and B's entry right", {5}, {5}, {3}, {3, 5}},
        {"no row yet", {}, {22}, {23}, {22, 23}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows of the case before are removed, so the last case really starts without one.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [xyyhglk]"));
        if (c.stored.size() > 0)
            addRightsRow(QStringLiteral("张三"), QStringLiteral("PID-ZS"), rightsWith(c.stored));
        SYS_User_Right a;
        SYS_User_Right b;
        // Both windows must load the row before either changes it; otherwise B would start from
        // what A stored and there would be nothing to merge.
        selectUser(a, QStringLiteral("张三"));
        selectUser(b, QStringLiteral("张三"));
        for (int column : c.clickedByA)
            a.RightBox(column)->click();
        env.dialogs().expectMsgBox(QStringLiteral("授权成功！"), vbOK);
        a.Grant();
        for (int column : c.clickedByB)
            b.RightBox(column)->click();
        env.dialogs().expectMsgBox(QStringLiteral("授权成功！"), vbOK);
        b.Grant();

        EXPECT_EQ(Permission::GetAll(QStringLiteral("张三"), QStringLiteral("PID-ZS")), rightsWith(c.result));
        // After granting, B shows the merged rights, including A's changes that it had not loaded
        // itself.
        EXPECT_EQ(b.RightsText(), rightsWith(c.result)) << "B shows what was stored";
        EXPECT_EQ(rightsRowCount(QStringLiteral("张三")), 1);
    }
}

// The user was deleted and added again under his name since the window showed his rights: his new
// rights row is not written from the old one.
TEST_F(UserRightWindow, GrantingAUserAddedAgainSinceHeWasShownIsRefused)
{
    // The window loads 张三 under his first security code, and the update below changes that code
    // behind its back. Name and code identify a user, so to the window this is now someone else of
    // the same name.
    SYS_User_Right window;
    selectUser(window, QStringLiteral("张三"));
    window.RightBox(9)->click();
    security_->execute(QStringLiteral("UPDATE Security SET FPID='PID-NEW' WHERE FUser='张三'"));

    env.dialogs().expectMsgBox(QStringLiteral("^此记录已被其他用户修改，请重新打开后再修改！$"), vbOK);
    window.Grant();
    EXPECT_EQ(env.dialogs().recorded().back().icon, dialogs::vbExclamation);
    EXPECT_EQ(env.dialogs().recorded().back().title, QStringLiteral("提示"));
    // No row of that name exists, under the old code or the new one, so the refusal came before
    // any write.
    EXPECT_EQ(rightsRowCount(QStringLiteral("张三")), 0);
    // The box ticked before the grant is cleared again, because the window loads the user anew
    // after refusing.
    EXPECT_EQ(window.RightsText(), rightsWith({})) << "the window shows the new user's rights";
}

// The window opens and its boxes can be ticked without the administrator flag; the right is tested
// when granting.
TEST_F(UserRightWindow, AnOperatorWhoIsNoAdministratorCannotGrant)
{
    login(QStringLiteral("张三"), QStringLiteral("PID-ZS"), false);
    SYS_User_Right window;
    window.SelectAll();
    env.dialogs().expectMsgBox(QStringLiteral("当前登录用户不是系统管理员"), vbOK);
    window.Grant();
    EXPECT_EQ(env.dialogs().recorded().back().title, QStringLiteral("错误提示"));
    EXPECT_EQ(rightsRowCount(QStringLiteral("张三")), 0);
    // Even the line that marks the beginning is absent, so the test of the right comes before the
    // log is written.
    EXPECT_TRUE(logActions().isEmpty());
}

TEST_F(UserRightWindow, EachGroupShowsItsOwnPageArrangedInRowsAndColumns)
{
    SYS_User_Right window;
    // A Qt widget is visible only if its window is shown too, so without this line every
    // isVisible() below would be false.
    window.show();
    window.GroupSelected(7); // 进销存: 2 columns × 4 rows
    EXPECT_EQ(window.VisiblePage(), 7);
    EXPECT_TRUE(window.RightBox(28)->isVisible());
    EXPECT_FALSE(window.RightBox(0)->isVisible());
    // The boxes fill row by row: 28 and 29 share the first row, 30 starts the second under 28, and
    // 32 and 34 start the third and fourth.
    EXPECT_EQ(window.RightBox(28)->y(), window.RightBox(29)->y());
    EXPECT_LT(window.RightBox(28)->x(), window.RightBox(29)->x());
    EXPECT_EQ(window.RightBox(28)->x(), window.RightBox(30)->x());
    EXPECT_LT(window.RightBox(28)->y(), window.RightBox(30)->y());
    EXPECT_LT(window.RightBox(32)->y(), window.RightBox(34)->y());
}

// ---- User list and add dialog

using UserManageWindow = UserFixture;

// The right is tested before the add dialog is opened, and the refusal appears in the window's
// message line, not in a message box.
TEST_F(UserManageWindow, AnOperatorWhoIsNoAdministratorGetsNoAddDialog)
{
    login(QStringLiteral("张三"), QStringLiteral("PID-ZS"), false);
    SYS_User_Manage window;
    window.AddUser(); // a modal window would fail the test
    EXPECT_TRUE(window.MessageText().startsWith(QStringLiteral("当前登录用户不是系统管理员")));
}

TEST_F(UserManageWindow, TheSelectedUserShowsHisAdministratorFlag)
{
    SYS_User_Manage window;
    auto* admin = window.findChild<QCheckBox*>(QStringLiteral("chkAdmin"));
    // The window opens on the first user of the list, the administrator, without any selection by
    // the test.
    EXPECT_TRUE(admin->isChecked());
    selectUser(window, QStringLiteral("张三"));
    EXPECT_FALSE(admin->isChecked());

    // The change goes into the security file at once; there is no separate save. The check box and
    // the stored flag must agree afterwards.
    window.ToggleAdmin();
    EXPECT_TRUE(admin->isChecked());
    EXPECT_TRUE(securityValue(QStringLiteral("张三"), QStringLiteral("FAdmin")).toBool());

    selectUser(window, kAdmin);
    // The administrator is also the operator here, so the rule about one's own flag refuses, and
    // the check box must go on showing the flag that is still stored.
    window.ToggleAdmin();
    EXPECT_TRUE(window.MessageText().startsWith(QStringLiteral("用户不能取消自己的[系统管理员]身份")));
    EXPECT_TRUE(admin->isChecked());
}

// The user to delete is a second administrator and not the operator himself, so it is the target's
// flag that stops the deletion.
TEST_F(UserManageWindow, DeletingAnAdministratorFailsAndIsLoggedAsFailed)
{
    addUser(QStringLiteral("管理二"), QStringLiteral("P2"), true);
    SYS_User_Manage window;
    selectUser(window, QStringLiteral("管理二"));
    window.DeleteUser();
    EXPECT_TRUE(window.MessageText().startsWith(QStringLiteral("不能删除具有[系统管理员]身份的用户")));
    // The beginning is logged before the attempt, so a refused deletion leaves two lines, the
    // second naming the failure.
    EXPECT_EQ(logActions(), (QStringList{QStringLiteral("删除用户，开始"), QStringLiteral("删除用户，失败")}));
    // The fixture's two users and the one added here are all still in the list.
    EXPECT_EQ(window.findChild<QComboBox*>(QStringLiteral("cboUserName"))->count(), 3);
}

// Users are kept in the security file and rights rows in the book. Deleting a user touches the
// first only, so his row stays in the book.
TEST_F(UserManageWindow, DeletingAUserRemovesHimButKeepsHisRightsRows)
{
    addRightsRow(QStringLiteral("张三"), QStringLiteral("PID-ZS"), rightsWith({5}));
    SYS_User_Manage window;
    selectUser(window, QStringLiteral("张三"));
    window.DeleteUser();
    auto* combo = window.findChild<QComboBox*>(QStringLiteral("cboUserName"));
    EXPECT_EQ(combo->count(), 1);
    // With the selected user gone, the window moves to the one who is left and shows his flag, so
    // the next button does not act on the deleted name.
    EXPECT_EQ(combo->currentText(), kAdmin);
    EXPECT_TRUE(window.findChild<QCheckBox*>(QStringLiteral("chkAdmin"))->isChecked());
    // Null stands for "no such row" here, since a stored user has a name.
    EXPECT_TRUE(securityValue(QStringLiteral("张三"), QStringLiteral("FUser")).isNull());
    EXPECT_EQ(rightsRowCount(QStringLiteral("张三")), 1);
    EXPECT_EQ(logActions(), (QStringList{QStringLiteral("删除用户，开始"), QStringLiteral("删除用户，成功")}));
}

// A success is shown in the same label as the refusals, but in blue and without a line end after
// the text.
TEST_F(UserManageWindow, ClearingAPasswordIsANotice)
{
    security_->execute(QStringLiteral("UPDATE Security SET FPwd='x' WHERE FUser='张三'"));
    SYS_User_Manage window;
    selectUser(window, QStringLiteral("张三"));
    window.ResetPassword();
    EXPECT_EQ(window.MessageText(), QStringLiteral("密码已清除"));
    auto* label = window.findChild<QLabel*>(QStringLiteral("lblMessage"));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(storedPassword(QStringLiteral("张三")).toString(), QString());
    EXPECT_EQ(logActions(), (QStringList{QStringLiteral("清除用户密码，开始"), QStringLiteral("清除用户密码，成功")}));
}

// Two list windows show 张三; A changes him, then B presses a button over what it still shows: B is
// refused in the message line, A's change stays, and B then shows 张三 as he is stored.
TEST_F(UserManageWindow, AChangeOverAUserAnotherWindowChangedIsRefused)
{
    const QString zs = QStringLiteral("张三");
    const QString changed = QStringLiteral("此记录已被其他用户修改，请重新打开后再修改！");
    const QString gone = QStringLiteral("更新异常：未找到指定的用户名");
    // The three things A can do to the user B is showing: change his flag, replace him by another
    // user of the same name, or remove him.
    enum class ByA { MadeAdmin, AddedAgain, Deleted };
    struct Case {
        const char* name;
        ByA byA;
        // A pointer to the handler, so that one loop can press a different button of B for each
        // case.
        void (SYS_User_Manage::*pressByB)();
        QString message;
    };
    // What B still shows is compared with the stored row before anything is written. Two cases get
    // a more telling message than "changed": a user who has become an administrator can't be
    // deleted, and a user who is gone is not found.
    const Case cases[] = {
        {"flag over a flag", ByA::MadeAdmin, &SYS_User_Manage::ToggleAdmin, changed},
        {"flag over a new user of that name", ByA::AddedAgain, &SYS_User_Manage::ToggleAdmin, changed},
        {"delete of a new user of that name", ByA::AddedAgain, &SYS_User_Manage::DeleteUser, changed},
        {"password of a new user of that name", ByA::AddedAgain, &SYS_User_Manage::ResetPassword, changed},
        {"delete of a user made administrator", ByA::MadeAdmin, &SYS_User_Manage::DeleteUser,
         QStringLiteral("不能删除具有[系统管理员]身份的用户")},
        {"password of a deleted user", ByA::Deleted, &SYS_User_Manage::ResetPassword, gone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 张三 is put back for each case with his first code and without the flag, since the case
        // before may have changed, replaced or removed him.
        security_->execute(QStringLiteral("DELETE FROM Security WHERE FUser='张三'"));
        addUser(zs, QStringLiteral("PID-ZS"), false);
        SYS_User_Manage a;
        SYS_User_Manage b;
        // B has to load the user before A acts, otherwise it would show A's result and have
        // nothing outdated to press a button over.
        selectUser(a, zs);
        selectUser(b, zs);
        if (c.byA == ByA::MadeAdmin) {
            a.ToggleAdmin();
        } else {
            a.DeleteUser();
            if (c.byA == ByA::AddedAgain) {
                ValidationErrors errors;
                ASSERT_TRUE(a.SaveUser(zs, QStringLiteral("PID-NEW"), false, errors));
                // The new user gets a password, so that a reset by B that went through would show
                // as a change in the comparison below.
                security_->execute(QStringLiteral("UPDATE Security SET FPwd='kept' WHERE FUser='张三'"));
            }
        }
        // Taken after A's change and before B's button, so the comparisons show what B did and
        // nothing else. For the deleted user there is no row, and the values must stay that way.
        const QVariant pid = securityValue(zs, QStringLiteral("FPID"));
        const QVariant admin = securityValue(zs, QStringLiteral("FAdmin"));
        const QVariant password = storedPassword(zs);

        (b.*c.pressByB)();

        EXPECT_TRUE(b.MessageText().startsWith(c.message)) << b.MessageText().toStdString();
        EXPECT_EQ(securityValue(zs, QStringLiteral("FPID")), pid) << "A's user is still there";
        EXPECT_EQ(securityValue(zs, QStringLiteral("FAdmin")), admin);
        EXPECT_EQ(storedPassword(zs), password);
        // B loads the user again after the refusal. A flag that is unset, or has no row, counts as
        // unticked.
        EXPECT_EQ(b.findChild<QCheckBox*>(QStringLiteral("chkAdmin"))->isChecked(),
                  !admin.isNull() && admin.toBool())
            << "B shows the user as stored";
    }
}

// The users are added one after the other through the same window, and each must keep the code
// typed for him.
TEST_F(UserManageWindow, AddingUsersStoresTheirOwnSecurityCodes)
{
    SYS_User_Manage window;
    // The handler is registered first and runs while AddUser has the dialog open. It holds
    // references to name and code, which is sound because AddUser returns before this lambda does.
    auto addThrough = [&](const QString& name, const QString& code) {
        env.dialogs().expectModal(QStringLiteral("^SYS_User_Add$"), [&](QDialog& form) {
            type(form, "txtUserName", name);
            type(form, "txtPID", code);
            static_cast<SYS_User_Add&>(form).Confirm();
            // The value returned stands for the result of the modal dialog, so AddUser learns from
            // it whether a user was accepted.
            return form.result();
        });
        window.AddUser();
    };
    addThrough(QStringLiteral("甲"), QStringLiteral("code-aaaa"));
    addThrough(QStringLiteral("乙"), QStringLiteral("code-bbbb"));

    EXPECT_EQ(securityValue(QStringLiteral("甲"), QStringLiteral("FPID")).toString(), QStringLiteral("code-aaaa"));
    EXPECT_EQ(securityValue(QStringLiteral("乙"), QStringLiteral("FPID")).toString(), QStringLiteral("code-bbbb"));
    // The list is filled again after each addition and the newest user is selected.
    EXPECT_EQ(window.findChild<QComboBox*>(QStringLiteral("cboUserName"))->currentText(), QStringLiteral("乙"));
    EXPECT_EQ(logActions(), (QStringList{QStringLiteral("增加用户，开始"), QStringLiteral("增加用户，成功"),
                                         QStringLiteral("增加用户，开始"), QStringLiteral("增加用户，成功")}));
}

// The box cuts the text itself, by bytes and not by characters, so a name that is too long does
// not get as far as the rule in Insert.
TEST_F(UserManageWindow, TheAddDialogHoldsTheNameToEightBytes)
{
    SYS_User_Manage manage;
    SYS_User_Add add(&manage);
    auto* name = add.findChild<QLineEdit*>(QStringLiteral("txtUserName"));
    auto* ok = add.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    EXPECT_FALSE(ok->isEnabled());

    // A cut falls between characters. The text abc一二三 would be 9 bytes, so the last character goes
    // and 7 bytes remain, with no half character to fill the eighth. Blanks stay in the box but do
    // not enable the button.
    const struct {
        QString typed;
        QString kept;
        bool okEnabled;
    } cases[] = {
        {QStringLiteral("abcdefghij"), QStringLiteral("abcdefgh"), true},
        {QStringLiteral("一二三四五"), QStringLiteral("一二三四"), true},
        {QStringLiteral("abc一二三"), QStringLiteral("abc一二"), true},
        {QStringLiteral("   "), QStringLiteral("   "), false},
        {QString(), QString(), false},
    };
    for (const auto& c : cases) {
        name->setText(c.typed);
        EXPECT_EQ(name->text(), c.kept) << c.typed.toStdString();
        // The caret ends up behind the text that was kept, so typing goes on at the end even after
        // a cut.
        EXPECT_EQ(name->cursorPosition(), c.kept.size());
        EXPECT_EQ(ok->isEnabled(), c.okEnabled) << c.typed.toStdString();
    }
}

// The name is refused by the rule in Insert, and the dialog stays usable with the message on show.
TEST_F(UserManageWindow, AFailedAddKeepsTheDialogAndCancelIsLogged)
{
    SYS_User_Manage manage;
    SYS_User_Add add(&manage);
    type(add, "txtUserName", QStringLiteral("张三"));
    type(add, "txtPID", QStringLiteral("code-zhang"));
    add.Confirm();
    EXPECT_TRUE(add.MessageText().startsWith(QStringLiteral("用户名 [张三] 已经存在，请重新输入")));
    // Rejected is also the value a QDialog starts with, so this shows that the failed attempt did
    // not accept the dialog.
    EXPECT_EQ(add.result(), QDialog::Rejected);
    add.reject();
    // The refused attempt leaves no line of its own; the beginning is followed directly by the
    // cancellation.
    EXPECT_EQ(logActions(), (QStringList{QStringLiteral("增加用户，开始"), QStringLiteral("增加用户，取消")}));
}

// Enter walks name → code → 系统管理员 → 确定 and adds nobody on the way; 确定 adds the user only with
// the 5 to 16 characters of code the dialog asks for, and a refused code keeps the caret in its box.
TEST_F(UserManageWindow, EnterWalksTheFieldsAndOnlyAnAcceptedCodeAddsTheUser)
{
    SYS_User_Manage manage;
    SYS_User_Add add(&manage);
    // Keyboard focus needs an active window, so the dialog has to be shown before the focus can be
    // followed.
    testsupport::showActive(&add);
    auto* name = add.findChild<QLineEdit*>(QStringLiteral("txtUserName"));
    auto* code = add.findChild<QLineEdit*>(QStringLiteral("txtPID"));
    auto* admin = add.findChild<QCheckBox*>(QStringLiteral("chkAdmin"));
    auto* ok = add.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    name->setFocus();
    name->setText(QStringLiteral("王五"));
    testsupport::pressKey(name, Qt::Key_Return);
    EXPECT_EQ(add.focusWidget(), code);
    // Key_Return is the main Enter key and Key_Enter the one on the number pad. Both must move on.
    testsupport::pressKey(code, Qt::Key_Enter);
    EXPECT_EQ(add.focusWidget(), admin);
    testsupport::pressKey(admin, Qt::Key_Return);
    EXPECT_EQ(add.focusWidget(), ok);
    EXPECT_FALSE(securityValue(QStringLiteral("王五"), QStringLiteral("FUser")).isValid()) << "no user added on the way";

    // On the button itself, Enter presses it. The code is still empty, so the attempt is refused
    // and the focus goes back to the box to be corrected.
    testsupport::pressKey(ok, Qt::Key_Return);
    EXPECT_EQ(add.MessageText(), QStringLiteral("请输入5-16个字符的安全码"));
    EXPECT_EQ(add.focusWidget(), code);
    EXPECT_FALSE(securityValue(QStringLiteral("王五"), QStringLiteral("FUser")).isValid()) << "an empty code adds nobody";
    EXPECT_NE(add.result(), QDialog::Accepted);

    // Five characters are the shortest code accepted. The focus has to be put back on the button,
    // since the refusal moved it away.
    code->setText(QStringLiteral("abcde"));
    ok->setFocus();
    testsupport::pressKey(ok, Qt::Key_Return);
    EXPECT_EQ(add.result(), QDialog::Accepted);
    EXPECT_EQ(securityValue(QStringLiteral("王五"), QStringLiteral("FPID")).toString(), QStringLiteral("abcde"));
}

// The rule is a static function, so neither a window nor a security file is needed. Length is
// counted in characters, not bytes, and blanks at the ends do not count.
TEST(UserAddSecurityCode, FiveToSixteenCharactersAreAccepted)
{
    const struct {
        QString code;
        // Three letters between blanks make 7 characters but count as 3 and are refused, while
        // five Chinese characters count as 5 and pass. 16 is the last length accepted and 17 the
        // first refused.
        bool accepted;
    } cases[] = {
        {QString(), false},
        {QStringLiteral("abcd"), false},
        {QStringLiteral("  abc  "), false},
        {QStringLiteral("abcde"), true},
        {QStringLiteral("安全码一二"), true},
        {QStringLiteral("0123456789abcdef"), true},
        {QStringLiteral("0123456789abcdefg"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SYS_User_Add::AcceptsSecurityCode(c.code), c.accepted) << c.code.toStdString();
}

// ---- Change of operator

using UserSwitchWindow = UserFixture;

// 张三 has no password either, but the message box is the only window expected: his access to the
// book is tested before he would be asked to set one.
TEST_F(UserSwitchWindow, AUserWithoutARightsRowInTheOpenBookDoesNotBecomeTheOperator)
{
    SYS_User_Switch window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("更换操作员     当前用户是:系统管理员"));
    // With this value the open book is checked for a row of the new operator. The tests that set
    // "Before" let a user without a row take over.
    window.strFlag = QStringLiteral("After");
    selectUser(window, QStringLiteral("张三"));
    // The expected text is a pattern, so the square brackets of the message are escaped.
    env.dialogs().expectMsgBox(QStringLiteral("^用户 \\[张三\\] 没有权限访问此账套!"), vbOK);
    window.Confirm();
    EXPECT_EQ(mdlGlobal::gstrUserName, kAdmin);
    EXPECT_TRUE(logActions().isEmpty());
}

TEST_F(UserSwitchWindow, AWrongPasswordIsRefused)
{
    security_->execute(QStringLiteral("UPDATE Security SET FPwd='pw' WHERE FUser='张三'"));
    SYS_User_Switch window;
    selectUser(window, QStringLiteral("张三"));
    // The stored password is in small letters, so this differs in case only and must still be
    // refused.
    type(window, "txtPassword", QStringLiteral("PW"));
    env.dialogs().expectMsgBox(QStringLiteral("请输入正确的用户密码"), vbOK);
    window.Confirm();
    EXPECT_EQ(mdlGlobal::gstrUserName, kAdmin);

    // The list can be typed into, so a name outside it can reach Confirm. It gets its own message
    // and not the one about the password.
    window.findChild<QComboBox*>(QStringLiteral("cboUserName"))->setEditText(QStringLiteral("无此人"));
    env.dialogs().expectMsgBox(QStringLiteral("请指定正确的用户名"), vbOK);
    window.Confirm();
}

TEST_F(UserSwitchWindow, WithABookOpenTheNewOperatorKeepsItAsHisLastBook)
{
    security_->execute(QStringLiteral("UPDATE Security SET FPwd='pw' WHERE FUser='张三'"));
    // The row must carry both name and code of the new operator, because with "After" he is let in
    // only if the open book holds him.
    addRightsRow(QStringLiteral("张三"), QStringLiteral("PID-ZS"), rightsWith({5}));
    SYS_User_Switch window;
    window.strFlag = QStringLiteral("After");
    selectUser(window, QStringLiteral("张三"));
    type(window, "txtPassword", QStringLiteral("pw"));
    window.Confirm();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(mdlGlobal::gstrUserName, QStringLiteral("张三"));
    EXPECT_EQ(mdlGlobal::gstrUserPID, QStringLiteral("PID-ZS"));
    EXPECT_FALSE(mdlGlobal::gblnIsAdmin);
    // The path of the open book is saved in the new operator's own row of the security file.
    EXPECT_EQ(securityValue(QStringLiteral("张三"), QStringLiteral("FLastDB")).toString(), bookPath());
}

// Confirm finds no password and opens the window that sets one. The operator changes only after
// that window has been accepted.
TEST_F(UserSwitchWindow, AUserWithoutAPasswordSetsOneBeforeHeTakesOver)
{
    SYS_User_Switch window;
    window.strFlag = QStringLiteral("Before");
    selectUser(window, QStringLiteral("张三"));

    env.dialogs().expectModal(QStringLiteral("^SYS_User_Pwd_Modify$"), [](QDialog& form) {
        // The pattern above has matched the window's name, and the cast relies on that.
        auto& pwd = static_cast<SYS_User_Pwd_Modify&>(form);
        EXPECT_TRUE(pwd.IsFirstPassword());
        EXPECT_EQ(form.windowTitle(), QStringLiteral("设置密码"));
        type(form, "txtNewPwd", QStringLiteral("Neu-1"));
        type(form, "txtConfirmPwd", QStringLiteral("Neu-2"));
        pwd.Confirm();
        EXPECT_TRUE(pwd.MessageText().startsWith(QStringLiteral("新密码与确认密码不一致")));
        // Only the confirmation is typed again: the refusal left the new password in its box and
        // the window open.
        type(form, "txtConfirmPwd", QStringLiteral("Neu-1"));
        pwd.Confirm();
        return form.result();
    });
    window.Confirm();
    EXPECT_EQ(mdlGlobal::gstrUserName, QStringLiteral("张三"));
    EXPECT_TRUE(storedPassword(QStringLiteral("张三")).toString().startsWith(UserDAL::kHashMarker));
    EXPECT_TRUE(logActions().isEmpty()) << "the first password writes no log line";
}

// As at the login: a user without a password who types one takes over with it, once it is confirmed
// in the box that sets it; cancelling that box keeps the operator and sets nothing.
TEST_F(UserSwitchWindow, APasswordTypedAtTheFirstSwitchIsTheOneSet)
{
    // The cancelled round has to come first. It leaves the user without a password, so the second
    // round is asked for one again; the other way round, the second would find one already set.
    for (const bool confirmed : {false, true}) {
        SCOPED_TRACE(confirmed ? "confirmed" : "cancelled");
        SYS_User_Switch window;
        window.strFlag = QStringLiteral("Before");
        selectUser(window, QStringLiteral("张三"));
        type(window, "txtPassword", QStringLiteral("Neu-7"));
        QString preset;
        env.dialogs().expectModal(QStringLiteral("^SYS_User_Pwd_Modify$"), [&](QDialog& form) {
            preset = form.findChild<QLineEdit*>(QStringLiteral("txtNewPwd"))->text();
            // The cast makes both returns int, because a lambda without a stated return type needs
            // them to agree.
            if (!confirmed)
                return int(QDialog::Rejected);
            type(form, "txtConfirmPwd", QStringLiteral("Neu-7"));
            static_cast<SYS_User_Pwd_Modify&>(form).Confirm();
            return form.result();
        });
        window.Confirm();
        // What was typed in the switch window is already in the box for the new password, so only
        // the confirmation is left to type.
        EXPECT_EQ(preset, QStringLiteral("Neu-7"));
        EXPECT_EQ(mdlGlobal::gstrUserName, confirmed ? QStringLiteral("张三") : kAdmin);
        ValidationErrors errors;
        // After cancelling, nothing is stored and this password fails; after confirming, it is the
        // one that passes. The expected answer is therefore the loop value itself.
        EXPECT_EQ(FactoryBll::NewUserBLL()->ValidatePassword(QStringLiteral("张三"), QStringLiteral("Neu-7"), errors), confirmed);
    }
}

// The password window is declined without typing anything. The switch then does not go through:
// the operator stays and the window is not accepted.
TEST_F(UserSwitchWindow, DecliningTheFirstPasswordKeepsTheOperator)
{
    SYS_User_Switch window;
    window.strFlag = QStringLiteral("Before");
    selectUser(window, QStringLiteral("张三"));
    env.dialogs().expectModal(QStringLiteral("^SYS_User_Pwd_Modify$"), [](QDialog&) { return QDialog::Rejected; });
    window.Confirm();
    EXPECT_EQ(mdlGlobal::gstrUserName, kAdmin);
    EXPECT_NE(window.result(), QDialog::Accepted);
}

TEST_F(UserSwitchWindow, ThePicturesTakeTurns)
{
    SYS_User_Switch window;
    EXPECT_TRUE(window.FirstPictureVisible());
    // The step is called directly, so the test does not have to wait for time to pass.
    window.Blink();
    EXPECT_FALSE(window.FirstPictureVisible());
    window.Blink();
    EXPECT_TRUE(window.FirstPictureVisible());
}

// The Enter that ends a name moves on to the password and does not press 确定: a user without a
// password would be sent into the first-password window, one with a password told it is wrong.
TEST_F(UserSwitchWindow, EnterWalksToTheOKButtonBeforeTheOperatorChanges)
{
    SYS_User_Switch window;
    window.strFlag = QStringLiteral("Before");
    testsupport::showActive(&window);
    auto* name = window.findChild<QComboBox*>(QStringLiteral("cboUserName"));
    auto* password = window.findChild<QLineEdit*>(QStringLiteral("txtPassword"));
    name->setFocus();
    name->setEditText(QStringLiteral("张三"));
    // The key goes to the widget that has the focus, since an editable combo box takes its keys
    // through the line edit inside it.
    testsupport::pressKey(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), password);
    testsupport::pressKey(password, Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), window.findChild<QPushButton*>(QStringLiteral("cmdOK")));
    // No message box and no password window has come up, so none of the keys so far has pressed
    // the button.
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());
    EXPECT_EQ(mdlGlobal::gstrUserName, kAdmin);
    EXPECT_TRUE(window.isVisible());
}

// ---- Password change

using UserPasswordWindow = UserFixture;

// A refused change leaves the window open with its message; closing it afterwards is logged as a
// cancellation.
TEST_F(UserPasswordWindow, AConfirmationThatDiffersKeepsTheOldPassword)
{
    SYS_User_Pwd_Modify window; // the administrator has no password yet: the old one is empty
    EXPECT_EQ(window.windowTitle(), QStringLiteral("修改密码"));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lblUserName"))->text(), kAdmin);
    type(window, "txtNewPwd", QStringLiteral("neu"));
    type(window, "txtConfirmPwd", QStringLiteral("neu2"));
    window.Confirm();
    // Each message ends with a line break, the last one included. Other tests compare only the
    // beginning for this reason.
    EXPECT_EQ(window.MessageText(), QStringLiteral("新密码与确认密码不一致\r\n"));
    window.reject();
    EXPECT_EQ(storedPassword(kAdmin).toString(), QString());
    EXPECT_EQ(logActions(), (QStringList{QStringLiteral("修改用户密码，开始"), QStringLiteral("修改用户密码，取消")}));
}

// The box for the old password is left empty, which is right for a user who has none so far.
TEST_F(UserPasswordWindow, AChangedPasswordIsStoredAsAHashAndLogged)
{
    SYS_User_Pwd_Modify window;
    type(window, "txtNewPwd", QStringLiteral("neu"));
    type(window, "txtConfirmPwd", QStringLiteral("neu"));
    window.Confirm();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_TRUE(storedPassword(kAdmin).toString().startsWith(UserDAL::kHashMarker));
    EXPECT_EQ(logActions(), (QStringList{QStringLiteral("修改用户密码，开始"), QStringLiteral("修改用户密码，成功")}));
}

// Enter walks old → new → confirmation → "确定", and Enter on "确定" confirms, as in every dialog with an
// OK button; a wrong old password and a differing confirmation show both their messages, line by line.
TEST_F(UserPasswordWindow, EnterConfirmsAndEveryMessageIsShown)
{
    // QuoteSql supplies the quotes around the name, so none are written in the statement.
    security_->execute(QStringLiteral("UPDATE Security SET FPwd='alt' WHERE FUser=") + mdlDAO::QuoteSql(kAdmin));
    SYS_User_Pwd_Modify window;
    testsupport::showActive(&window);
    auto* ok = window.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    auto* old = window.findChild<QLineEdit*>(QStringLiteral("txtOldPwd"));
    auto* confirmation = window.findChild<QLineEdit*>(QStringLiteral("txtConfirmPwd"));
    auto* message = window.findChild<QLabel*>(QStringLiteral("lblMessage"));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_TRUE(message->isHidden()) << "no empty message line";
    // The position is taken while the message line is still hidden, to compare with once two lines
    // are shown.
    const int okTop = ok->mapTo(&window, QPoint()).y();

    type(window, "txtOldPwd", QStringLiteral("falsch"));
    type(window, "txtNewPwd", QStringLiteral("neu"));
    type(window, "txtConfirmPwd", QStringLiteral("neu2"));
    old->setFocus();
    testsupport::pressKey(old, Qt::Key_Return);
    EXPECT_EQ(window.focusWidget(), window.findChild<QLineEdit*>(QStringLiteral("txtNewPwd")));
    // The focus is set by hand here, so the step from the new password to the confirmation is left
    // out of this walk.
    confirmation->setFocus();
    testsupport::pressKey(confirmation, Qt::Key_Return);
    EXPECT_EQ(window.focusWidget(), ok);
    testsupport::pressKey(ok, Qt::Key_Return);

    // Both messages stand in one text, old password first, each with its own line end.
    EXPECT_EQ(window.MessageText(), QStringLiteral("请输入正确的原密码\r\n新密码与确认密码不一致\r\n"));
    EXPECT_TRUE(message->isVisible());
    // At least two line heights are needed, or the second message would be cut off in the label.
    EXPECT_GE(message->contentsRect().height(), 2 * QFontMetrics(message->font()).lineSpacing())
        << "both lines in view";
    // The layout is brought up to date first; otherwise the button could be measured before it has
    // moved.
    QApplication::processEvents();
    EXPECT_EQ(ok->mapTo(&window, QPoint()).y(), okTop) << "the buttons stay under the mouse";
    EXPECT_NE(window.result(), QDialog::Accepted);

    // The new password is still in its box from the first attempt, so correcting the other two is
    // enough.
    type(window, "txtOldPwd", QStringLiteral("alt"));
    type(window, "txtConfirmPwd", QStringLiteral("neu"));
    testsupport::pressKey(confirmation, Qt::Key_Return);
    testsupport::pressKey(ok, Qt::Key_Return);
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

// The first password set as the login asks for it: typed into the box that has the focus, Enter
// after Enter walks on to the confirmation and to 确定, and the last one confirms.
TEST_F(UserPasswordWindow, TheFirstPasswordIsSetWithTheKeysAlone)
{
    QString focusAfterFirstEnter;
    // Neither Accepted nor Rejected has this value, so if the handler did not run, the comparison
    // at the end would show it.
    int result = -1;
    env.dialogs().expectModal(QStringLiteral("^SYS_User_Pwd_Modify$"), [&](QDialog& d) {
        testsupport::showActive(&d);
        QTest::qWaitForWindowActive(&d);
        // The keys go to whatever has the focus and not to a box found by name. If the window
        // opened with the focus elsewhere, the password would end up in the wrong place and the
        // test would fail.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("neu1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The name is noted here and compared after the window has closed. No focus at all gives
        // an empty name instead of a null access.
        focusAfterFirstEnter = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("neu1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The Enter before this one moved from the confirmation to the button; this one presses
        // it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        result = d.result();
        return result;
    });
    EXPECT_TRUE(SYS_User_Pwd_Modify::SetFirstPassword(nullptr, kAdmin));
    EXPECT_EQ(focusAfterFirstEnter, QStringLiteral("txtConfirmPwd"));
    EXPECT_EQ(result, int(QDialog::Accepted));
}

// Enter on a box, a list or a check box presses none of the buttons: it would open the add dialog
// or grant the rights on display.
TEST_F(UserManageWindow, EnterInTheListWindowsPressesNoButton)
{
    SYS_User_Manage manage;
    // The helper returns the buttons that Enter pressed on the widgets given, so an empty text
    // means none.
    EXPECT_EQ(testsupport::buttonsPressedByEnter(&manage, {manage.findChild<QComboBox*>(QStringLiteral("cboUserName"))}),
              "");
    manage.close();

    SYS_User_Right rights;
    // One widget of each kind in this window: the user list, the list of groups and a check box.
    EXPECT_EQ(testsupport::buttonsPressedByEnter(&rights, {rights.findChild<QComboBox*>(QStringLiteral("cboUserName")),
                                                           rights.findChild<QWidget*>(QStringLiteral("lstGroups")),
                                                           rights.RightBox(3)}),
              "");
    EXPECT_TRUE(logActions().isEmpty()) << "nothing granted";
}
