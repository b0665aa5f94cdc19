// The user rules against a real security file: rule messages, passwords and their stored form.
#include "support/UserTestFixture.h"

#include "users/UserUI.h"
#include "users/store/FactoryBll.h"
#include "users/store/UserBLL.h"

#include <QComboBox>

using namespace usertest;

namespace {

// The texts come out in the order the rules added them, so one comparison with a QStringList
// checks number, order and wording together. An empty collection gives an empty list, which is how
// a case with no messages is expected.
QStringList messagesOf(const ValidationErrors& errors)
{
    QStringList messages;
    for (const auto& entry : errors)
        messages << entry->ErrorMessage();
    return messages;
}

// The user exists in memory only. Tests pass him to Insert, or to Delete, SetUserAdmin and
// ResetPassword under a name that has no row, to reach their not-found answer.
CUser newUser(const QString& name, const QString& userPID = QStringLiteral("12345"), bool isAdmin = false)
{
    CUser user;
    user.setUserName(name);
    user.setUserPID(userPID);
    user.setIsAdmin(isAdmin);
    return user;
}

} // namespace

// Each test gets a fresh business object over the fixture's file. The error collection is a
// member, so several calls in one test write into the same one, and a test has to read it before
// its next call.
class UserRules : public UserFixture {
protected:
    void SetUp() override
    {
        // The base set-up goes first and the base tear-down last, so the business object is
        // created and released while the fixture's own set-up still stands.
        UserFixture::SetUp();
        bll = FactoryBll::NewUserBLL();
    }
    // The user as a window loads him before a change.
    CUser shown(const QString& name) { return bll->FindByName(name, errors); }
    void TearDown() override
    {
        bll.reset();
        UserFixture::TearDown();
    }
    std::unique_ptr<UserBLL> bll;
    // Tests pass this to call after call without clearing it and still expect just the messages of
    // the latest call. A routine that added to what it finds here would break the comparisons, for
    // example the second Delete below, which expects one message right after another refused
    // Delete.
    ValidationErrors errors;
};

// The limit is 8 bytes, with a Latin letter counted as 1 and a Chinese character as 2. A refused
// name adds its message and no row; an accepted one stays in the table for the rest of the loop.
TEST_F(UserRules, InsertCollectsEveryNameRuleAndInsertsOnlyWithoutMessages)
{
    struct Case {
        QString name;
        QStringList messages;
    };
    const QString tooLong = QStringLiteral("用户名限长 8个英文字符(或 4个汉字)");
    // The cases stand on both sides of the limit: nine letters are 9 bytes and five Chinese
    // characters are 10, both refused, while eight letters, four Chinese characters and the mix of
    // 4 + 4 are exactly 8 and pass. Blanks alone count as no name. The accepted names must differ
    // from each other, since every case works on the same table.
    const Case cases[] = {
        {QString(), {QStringLiteral("请输入用户名")}},
        {QStringLiteral("    "), {QStringLiteral("请输入用户名")}},
        {QStringLiteral("abcdefghi"), {tooLong}},
        {QStringLiteral("五个汉字名"), {tooLong}},
        {QStringLiteral("abc汉字de"), {tooLong}}, // 5 Latin + 2 Chinese = 9 bytes
        {QStringLiteral("张三"), {QStringLiteral("用户名 [张三] 已经存在，请重新输入")}},
        {QStringLiteral("abcdefgh"), {}},
        {QStringLiteral("四个汉字"), {}},
        {QStringLiteral("ab汉字cd"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const bool inserted = bll->Insert(newUser(c.name), errors);
        EXPECT_EQ(messagesOf(errors), c.messages);
        // The return value and the messages must agree: true goes with an empty collection, false
        // with at least one message.
        EXPECT_EQ(inserted, c.messages.isEmpty());
    }
    ValidationErrors all;
    // A separate collection keeps this read apart from the messages of the last case.
    const CUsers users = bll->FindAll(all);
    EXPECT_EQ(users.Count(), 5); // the two of the fixture and the three accepted names
}

// The duplicate check ignores case, and the message quotes the name as it was typed, not as it is
// stored.
TEST_F(UserRules, ExistingNameIsFoundWhateverItsCaseAndTrailingBlanksAreDropped)
{
    addUser(QStringLiteral("Wang"), QStringLiteral("P1"), false);
    EXPECT_FALSE(bll->Insert(newUser(QStringLiteral("WANG")), errors));
    EXPECT_EQ(messagesOf(errors), QStringList{QStringLiteral("用户名 [WANG] 已经存在，请重新输入")});

    // Two blanks follow the name here. The row must be found under the two letters alone, and code
    // and administrator flag must arrive unchanged.
    ASSERT_TRUE(bll->Insert(newUser(QStringLiteral("li  "), QStringLiteral("code-li"), true), errors));
    const CUser li = bll->FindByName(QStringLiteral("li"), errors);
    EXPECT_EQ(li.UserName(), QStringLiteral("li"));
    EXPECT_EQ(li.UserPID(), QStringLiteral("code-li"));
    EXPECT_TRUE(li.IsAdmin());
    EXPECT_TRUE(li.Password().isEmpty());
    // The line above looks at the loaded user; this one looks at the column itself.
    EXPECT_TRUE(storedPassword(QStringLiteral("li")).toString().isEmpty()); // a new user has no password yet
}

// Delete, SetUserAdmin and ResetPassword take the operator's name first and then the user as the
// caller last loaded him. The operator's own right is tested before anything about the target, so
// a refused operator gets that one message even if the target would be refused too.
TEST_F(UserRules, AdministratorOnlyOperationsAndTheirMessages)
{
    const QString adminOnly = QStringLiteral("具有[系统管理员]身份的用户才可以使用该功能");
    const QString notFound = QStringLiteral("更新异常：未找到指定的用户名");
    const QString zs = QStringLiteral("张三");
    addUser(QStringLiteral("李四"), QStringLiteral("P4"), false);

    EXPECT_FALSE(bll->Delete(zs, shown(kAdmin), errors));
    EXPECT_EQ(messagesOf(errors), QStringList{adminOnly}) << "only the rights message, not the admin-delete one";
    EXPECT_FALSE(bll->Delete(kAdmin, shown(kAdmin), errors));
    EXPECT_EQ(messagesOf(errors), QStringList{QStringLiteral("不能删除具有[系统管理员]身份的用户")});
    // The operator has the right here, so the check goes on to the target and finds no row of that
    // name.
    EXPECT_FALSE(bll->Delete(kAdmin, newUser(QStringLiteral("无此人")), errors));
    EXPECT_EQ(messagesOf(errors), QStringList{notFound});
    // The target is loaded immediately before the call, so what is passed agrees with the table.
    EXPECT_TRUE(bll->Delete(kAdmin, shown(QStringLiteral("李四")), errors));
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_FALSE(bll->isExist(QStringLiteral("李四"), errors));

    // Operator and target are the same user. An administrator may take the flag from others, but
    // not from himself.
    EXPECT_FALSE(bll->SetUserAdmin(kAdmin, shown(kAdmin), false, errors));
    EXPECT_EQ(messagesOf(errors), QStringList{QStringLiteral("用户不能取消自己的[系统管理员]身份")});
    EXPECT_FALSE(bll->SetUserAdmin(zs, shown(kAdmin), false, errors));
    EXPECT_EQ(messagesOf(errors), QStringList{adminOnly});
    EXPECT_FALSE(bll->SetUserAdmin(kAdmin, newUser(QStringLiteral("无此人")), true, errors));
    EXPECT_EQ(messagesOf(errors), QStringList{notFound});
    // From here on 张三 is an administrator, so the refusals that need him without the flag have to
    // come earlier. The next refusal uses a name without a row as operator instead.
    EXPECT_TRUE(bll->SetUserAdmin(kAdmin, shown(zs), true, errors));
    EXPECT_TRUE(bll->FindByName(zs, errors).IsAdmin());

    // An operator who is not in the table is treated like one without the administrator flag: he
    // gets the rights message, not the not-found one.
    EXPECT_FALSE(bll->ResetPassword(QStringLiteral("无此人"), shown(zs), errors));
    EXPECT_EQ(messagesOf(errors), QStringList{adminOnly});
    EXPECT_FALSE(bll->ResetPassword(kAdmin, newUser(QStringLiteral("无此人")), errors));
    EXPECT_EQ(messagesOf(errors), QStringList{notFound});
}

// A question answered with false also leaves the reason in the collection, so a window can show it
// without building a text of its own.
TEST_F(UserRules, QuestionsAnswerWithTheirMessages)
{
    const QString zs = QStringLiteral("张三");
    EXPECT_TRUE(bll->isExist(zs, errors));
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_FALSE(bll->isExist(QStringLiteral("无此人"), errors));
    EXPECT_EQ(messagesOf(errors), QStringList{QStringLiteral("请指定正确的用户名")});

    EXPECT_TRUE(bll->IsAdmin(kAdmin, errors));
    EXPECT_FALSE(bll->IsAdmin(zs, errors));
    EXPECT_EQ(messagesOf(errors), QStringList{QStringLiteral("当前登录用户不是系统管理员")});

    EXPECT_EQ(bll->GetUserPID(zs, errors), QStringLiteral("PID-ZS"));
    // An unknown name gives an empty code, so a caller can't tell it by the value alone from a
    // user whose code is empty.
    EXPECT_EQ(bll->GetUserPID(QStringLiteral("无此人"), errors), QString());
    EXPECT_EQ(bll->GetLastOpenedAcctBook(zs, errors), QString());
    // The apostrophe in the path must reach the column as part of the value and come back
    // unchanged; inside a quoted SQL text it would end the literal if it were not escaped.
    EXPECT_TRUE(bll->SaveLastOpenedAcctBook(zs, QStringLiteral("/books/a'b.qpl"), errors));
    EXPECT_EQ(bll->GetLastOpenedAcctBook(zs, errors), QStringLiteral("/books/a'b.qpl"));
}

// The row is inserted by hand without the FAdmin column, because addUser takes a flag and could
// not leave it unset. Items are counted from 1, so the new row is Item(3) after the two of the
// fixture.
TEST_F(UserRules, FindAllKeepsTableOrderAndReadsAnUnsetAdministratorFlagAsFalse)
{
    security_->execute(QStringLiteral("INSERT INTO [Security] (FUser, FPID) VALUES ('王五', 'P5')"));
    const CUsers users = bll->FindAll(errors);
    ASSERT_EQ(users.Count(), 3);
    EXPECT_EQ(users.Item(1).UserName(), kAdmin);
    EXPECT_TRUE(users.Item(1).IsAdmin());
    EXPECT_EQ(users.Item(3).UserName(), QStringLiteral("王五"));
    EXPECT_FALSE(users.Item(3).IsAdmin());
    for (const CUser& user : users) {
        EXPECT_TRUE(user.Password().isEmpty());
        EXPECT_FALSE(user.IsLastLogon());
    }
    // FindByName reports an unknown name by a user with an empty name and adds no message, unlike
    // isExist. Callers have to test the name, not the collection.
    EXPECT_TRUE(bll->FindByName(QStringLiteral("无此人"), errors).UserName().isEmpty());
    EXPECT_EQ(errors.Count(), 0);
}

// Dropping the table makes the next statement fail in the engine. The failure has to arrive as a
// message and an empty result, not as an exception that leaves the call.
TEST_F(UserRules, ADatabaseErrorBecomesOneMessageAndAnEmptyResult)
{
    security_->execute(QStringLiteral("DROP TABLE [Security]"));
    EXPECT_FALSE(bll->isExist(kAdmin, errors));
    ASSERT_EQ(errors.Count(), 1);
    // Two separators mean three parts. The test counts them and leaves the wording open, since
    // that comes from the engine.
    EXPECT_EQ(errors.Item(1).ErrorMessage().count(QStringLiteral(" :")), 2); // number :description :source
    EXPECT_EQ(bll->FindAll(errors).Count(), 0);
    // The second failure replaces the first message. If FindAll added to what isExist left, the
    // count would be 2.
    EXPECT_EQ(errors.Count(), 1);
}

// The stored text is compared exactly until the first successful check, which also rewrites the
// column: marker first, then the argon2id hash. Later checks go against the hash.
TEST_F(UserRules, AClearTextPasswordOfAnOlderFileIsAcceptedOnceAndThenKeptAsAMarkedHash)
{
    const QString name = QStringLiteral("老用户");
    addUser(name, QStringLiteral("P9"), false, QStringLiteral("Geheim-7"));

    EXPECT_FALSE(bll->ValidatePassword(name, QStringLiteral("geheim-7"), errors)) << "compared exactly";
    EXPECT_EQ(messagesOf(errors), QStringList{QStringLiteral("请输入正确的用户密码")});
    EXPECT_EQ(storedPassword(name).toString(), QStringLiteral("Geheim-7")) << "a failed check changes nothing";

    EXPECT_TRUE(bll->ValidatePassword(name, QStringLiteral("Geheim-7"), errors));
    // This text is kept to compare with at the end, after one more successful and one failed
    // check.
    const QString stored = storedPassword(name).toString();
    EXPECT_TRUE(stored.startsWith(UserDAL::kHashMarker));
    EXPECT_TRUE(stored.contains(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(stored.contains(QStringLiteral("Geheim-7")));

    // The same password must pass a second time, now against the hash instead of the clear text.
    EXPECT_TRUE(bll->ValidatePassword(name, QStringLiteral("Geheim-7"), errors));
    EXPECT_FALSE(bll->ValidatePassword(name, QStringLiteral("Geheim-8"), errors));
    // The column is still the same text, so a check against a hash does not write a new one. A
    // fresh argon2id hash would normally have another salt and so another text.
    EXPECT_EQ(storedPassword(name).toString(), stored);
}

// A reset writes an empty text over the old password. Empty text and Null both mean that a
// password has to be set, and the old password stops working at once.
TEST_F(UserRules, AClearedPasswordTakesOnlyTheEmptyPasswordAndMustBeSetAgain)
{
    const QString zs = QStringLiteral("张三");
    security_->execute(QStringLiteral("UPDATE Security SET FPwd='old' WHERE FUser='张三'"));
    ASSERT_TRUE(bll->ResetPassword(kAdmin, shown(zs), errors));
    EXPECT_EQ(storedPassword(zs).toString(), QString());

    EXPECT_TRUE(bll->ValidatePassword(zs, QString(), errors));
    EXPECT_FALSE(bll->ValidatePassword(zs, QStringLiteral("old"), errors));
    EXPECT_EQ(messagesOf(errors), QStringList{QStringLiteral("请输入正确的用户密码")});
    EXPECT_TRUE(bll->MustSetPassword(zs, errors));
    security_->execute(QStringLiteral("UPDATE Security SET FPwd=Null WHERE FUser='张三'"));
    EXPECT_TRUE(bll->MustSetPassword(zs, errors)) << "Null is no password as well";
    // A name without a row is not asked to set a password, so false here does not mean that the
    // user has one.
    EXPECT_FALSE(bll->MustSetPassword(QStringLiteral("无此人"), errors));
}

// SetFirstPassword works only while no password is stored. Both refusals at the start must leave
// the column empty, otherwise the accepted call after them would be refused as well.
TEST_F(UserRules, TheFirstPasswordIsSetOnceWithItsConfirmation)
{
    EXPECT_TRUE(bll->MustSetPassword(kAdmin, errors));
    EXPECT_FALSE(bll->SetFirstPassword(kAdmin, QStringLiteral("a1"), QStringLiteral("a2"), errors));
    EXPECT_EQ(messagesOf(errors), QStringList{QStringLiteral("新密码与确认密码不一致")});
    // Two empty texts agree with each other, so the confirmation rule has nothing to say; the rule
    // that a password must be typed refuses them.
    EXPECT_FALSE(bll->SetFirstPassword(kAdmin, QString(), QString(), errors));
    EXPECT_EQ(messagesOf(errors), QStringList{QStringLiteral("请输入新密码")});
    EXPECT_TRUE(storedPassword(kAdmin).toString().isEmpty());

    ASSERT_TRUE(bll->SetFirstPassword(kAdmin, QStringLiteral("Start#1"), QStringLiteral("Start#1"), errors));
    EXPECT_TRUE(storedPassword(kAdmin).toString().startsWith(UserDAL::kHashMarker));
    EXPECT_FALSE(bll->MustSetPassword(kAdmin, errors));
    EXPECT_FALSE(bll->ValidatePassword(kAdmin, QString(), errors)) << "the empty password no longer passes";

    // The password and its confirmation agree and are not empty, so the only thing left to refuse
    // is that a password is already stored.
    EXPECT_FALSE(bll->SetFirstPassword(kAdmin, QStringLiteral("x"), QStringLiteral("x"), errors));
    EXPECT_EQ(messagesOf(errors), QStringList{QStringLiteral("该用户已经设置了密码")});
}

// Both checks run before the call returns, and the message about the old password comes first.
// Nothing is written unless both pass.
TEST_F(UserRules, ChangePasswordTestsOldPasswordAndConfirmationTogether)
{
    const QString zs = QStringLiteral("张三");
    security_->execute(QStringLiteral("UPDATE Security SET FPwd='alt' WHERE FUser='张三'"));

    EXPECT_FALSE(bll->ChangePassword(zs, QStringLiteral("neu1"), QStringLiteral("neu2"), QStringLiteral("falsch"), errors));
    EXPECT_EQ(messagesOf(errors),
              (QStringList{QStringLiteral("请输入正确的原密码"), QStringLiteral("新密码与确认密码不一致")}));
    // The new password and its confirmation are both empty and therefore equal, so the second
    // message changes from the confirmation to the new password that was not typed.
    EXPECT_FALSE(bll->ChangePassword(zs, QString(), QString(), QStringLiteral("falsch"), errors));
    EXPECT_EQ(messagesOf(errors), (QStringList{QStringLiteral("请输入正确的原密码"), QStringLiteral("请输入新密码")}));
    EXPECT_EQ(storedPassword(zs).toString(), QStringLiteral("alt")) << "the old password stays";

    // The old password is still clear text here; the new one is stored in marked form.
    ASSERT_TRUE(bll->ChangePassword(zs, QStringLiteral("neu"), QStringLiteral("neu"), QStringLiteral("alt"), errors));
    EXPECT_TRUE(storedPassword(zs).toString().startsWith(UserDAL::kHashMarker));
}

// Name and code have to match in the same row of the book. Book b holds 甲 under another code, so
// his name alone does not open it.
TEST_F(UserRules, EachUserOpensExactlyTheBooksThatHoldHisNameAndCode)
{
    addUser(QStringLiteral("甲"), QStringLiteral("code-a"), false);
    addUser(QStringLiteral("乙"), QStringLiteral("code-b"), false);
    const QString bookA = makeBook(QStringLiteral("a.qpl"), {{QStringLiteral("甲"), QStringLiteral("code-a")}});
    const QString bookB = makeBook(QStringLiteral("b.qpl"), {{QStringLiteral("乙"), QStringLiteral("code-b")},
                                                             {QStringLiteral("甲"), QStringLiteral("other")}});

    EXPECT_TRUE(UserUI::CanOpenAcctBook(bookA, QStringLiteral("甲"), QStringLiteral("code-a"), errors));
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_FALSE(UserUI::CanOpenAcctBook(bookB, QStringLiteral("甲"), QStringLiteral("code-a"), errors));
    EXPECT_EQ(messagesOf(errors), QStringList{QStringLiteral("用户 [甲] 没有权限访问此账套!")});
    EXPECT_TRUE(UserUI::CanOpenAcctBook(bookB, QStringLiteral("乙"), QStringLiteral("code-b"), errors));
    // The book holds one row, for 甲, so 乙 is refused for want of any row.
    EXPECT_FALSE(UserUI::CanOpenAcctBook(bookA, QStringLiteral("乙"), QStringLiteral("code-b"), errors));
}

TEST_F(UserRules, LoginUserMakesTheUserTheOperator)
{
    // The operator starts without a name and with the administrator flag set. That way the false
    // expected below shows that LoginUser writes the flag and does not just leave it.
    login(QString(), QString(), true);
    ASSERT_TRUE(UserUI::LoginUser(*bll, QStringLiteral("张三"), errors));
    EXPECT_EQ(mdlGlobal::gstrUserName, QStringLiteral("张三"));
    EXPECT_EQ(mdlGlobal::gstrUserPID, QStringLiteral("PID-ZS"));
    EXPECT_FALSE(mdlGlobal::gblnIsAdmin);

    QComboBox combo;
    // This entry must be gone after filling: the count of 2 is made up of the fixture's two users
    // alone.
    combo.addItem(QStringLiteral("旧"));
    UserUI::FillUserCombo(bll.get(), combo);
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), kAdmin);
    // Without a business object the list is emptied, so no names from an earlier filling stay on
    // show.
    UserUI::FillUserCombo(nullptr, combo);
    EXPECT_EQ(combo.count(), 0);
}

// The empty password is tried as well, because it passes for a stored user who has none. For an
// unknown name it must fail, with the same text as a wrong password.
TEST_F(UserRules, AUserWhoDoesNotExistPassesNoPasswordCheck)
{
    for (const QString& password : {QString(), QStringLiteral("secret")}) {
        SCOPED_TRACE(password.toStdString());
        EXPECT_FALSE(bll->ValidatePassword(QStringLiteral("无此人"), password, errors));
        EXPECT_EQ(messagesOf(errors), QStringList{QStringLiteral("请输入正确的用户密码")});
    }
    // The new password and its confirmation agree, so the message about the old password stands
    // alone, although the old one was given as empty.
    EXPECT_FALSE(bll->ChangePassword(QStringLiteral("无此人"), QStringLiteral("n"), QStringLiteral("n"), QString(), errors));
    EXPECT_EQ(messagesOf(errors), QStringList{QStringLiteral("请输入正确的原密码")});
}

// A name is stored without its trailing blanks; typed with them, it must still reach that user everywhere.
TEST_F(UserRules, ANameTypedWithTrailingBlanksReachesTheStoredUserInEveryRoutine)
{
    // The blank inside the name must stay and only the two at the end be dropped: five characters
    // typed, three stored.
    const QString typed = QStringLiteral("a b  ");
    const QString stored = QStringLiteral("a b");
    ASSERT_TRUE(bll->Insert(newUser(typed, QStringLiteral("P-AB")), errors));
    EXPECT_EQ(securityValue(stored, QStringLiteral("FPID")).toString(), QStringLiteral("P-AB"));

    EXPECT_TRUE(bll->isExist(typed, errors));
    EXPECT_EQ(bll->FindByName(typed, errors).UserName(), stored);
    EXPECT_EQ(bll->GetUserPID(typed, errors), QStringLiteral("P-AB"));
    // The password calls build on each other: the first one is set, checked, changed with it as
    // the old one, and the new one checked under the stored name. A call that missed the row would
    // make the next one fail.
    EXPECT_TRUE(bll->MustSetPassword(typed, errors));
    ASSERT_TRUE(bll->SetFirstPassword(typed, QStringLiteral("pw"), QStringLiteral("pw"), errors));
    EXPECT_TRUE(bll->ValidatePassword(typed, QStringLiteral("pw"), errors));
    ASSERT_TRUE(bll->ChangePassword(typed, QStringLiteral("pw2"), QStringLiteral("pw2"), QStringLiteral("pw"), errors));
    EXPECT_TRUE(bll->ValidatePassword(stored, QStringLiteral("pw2"), errors));
    ASSERT_TRUE(bll->SaveLastOpenedAcctBook(typed, QStringLiteral("/books/x.qpl"), errors));
    EXPECT_EQ(bll->GetLastOpenedAcctBook(stored, errors), QStringLiteral("/books/x.qpl"));
    // The flag is needed for the refusal below, where the operator is the typed name and the
    // target the stored one. They have to be recognised as one user in spite of the blanks.
    ASSERT_TRUE(bll->SetUserAdmin(kAdmin, shown(typed), true, errors));
    EXPECT_TRUE(bll->IsAdmin(typed, errors));
    EXPECT_FALSE(bll->SetUserAdmin(typed, shown(stored), false, errors)) << "still the operator's own flag";
    EXPECT_EQ(messagesOf(errors), QStringList{QStringLiteral("用户不能取消自己的[系统管理员]身份")});
    // The flag must go again before the end of the test, since an administrator can't be deleted.
    ASSERT_TRUE(bll->SetUserAdmin(kAdmin, shown(typed), false, errors));
    ASSERT_TRUE(bll->ResetPassword(kAdmin, shown(typed), errors));
    EXPECT_TRUE(storedPassword(stored).toString().isEmpty());

    ASSERT_TRUE(UserUI::LoginUser(*bll, typed, errors));
    EXPECT_EQ(mdlGlobal::gstrUserName, stored) << "the rights rows carry the stored name";
    const QString book = makeBook(QStringLiteral("ab.qpl"), {{stored, QStringLiteral("P-AB")}});
    EXPECT_TRUE(UserUI::CanOpenAcctBook(book, typed, QStringLiteral("P-AB"), errors));
    // The row is written under the typed name and counted under the stored one, so the blanks must
    // not make it a different user in the book either.
    addRightsRow(typed, QStringLiteral("P-AB"), QStringLiteral("1"));
    EXPECT_EQ(rightsRowCount(stored), 1);
    // One column is asked for, so the answer is one character long.
    EXPECT_EQ(Permission::GetAll(typed, QStringLiteral("P-AB"), 1), QStringLiteral("1"));

    // The deletion comes last, because every step above needs the row.
    ASSERT_TRUE(bll->Delete(kAdmin, shown(typed), errors));
    EXPECT_FALSE(bll->isExist(stored, errors));
}
