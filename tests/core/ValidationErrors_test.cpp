// The rule-message list: order, keys and the one "错误提示" box.
#include "core/ValidationErrors.h"
#include "support/TestEnvironment.h"

#include <stdexcept>

using testsupport::AppFixture;

TEST_F(AppFixture, ValidationErrorsShowsEveryMessageInOneBoxInInsertionOrder)
{
    ValidationErrors errors;
    errors.Add(QStringLiteral("请输入正确的原密码"));
    errors.Add(QStringLiteral("新密码与确认密码不一致"));
    // The first argument is matched against part of the box text, so this fragment of the first
    // message is enough; the exact text is compared further down.
    env.dialogs().expectMsgBox(QStringLiteral("原密码"), dialogs::vbOK);
    errors.Show();
    ASSERT_EQ(env.dialogs().recorded().size(), 1);
    const auto& box = env.dialogs().recorded().front();
    EXPECT_EQ(box.title, QStringLiteral("错误提示"));
    EXPECT_EQ(box.icon, dialogs::vbCritical);
    // Every message is followed by a line break, the last one too, so two messages give two breaks
    // and the text ends with one.
    EXPECT_EQ(box.text, QStringLiteral("请输入正确的原密码\r\n新密码与确认密码不一致\r\n"));
    EXPECT_EQ(errors.GetErrorMessage(), box.text);
}

TEST_F(AppFixture, ValidationErrorsEmptyListShowsNothing)
{
    ValidationErrors errors;
    errors.Show(); // an unexpected box would fail the test
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(errors.GetErrorMessage(), QString());
}

TEST(ValidationErrorsTest, ItemsByPositionAndKeyAndRemoval)
{
    ValidationErrors errors;
    errors.Add(QStringLiteral("A"));
    errors.Add(QStringLiteral("B"), QStringLiteral("name"));
    errors.Add(QStringLiteral("C"));
    EXPECT_EQ(errors.Item(1).ErrorMessage(), QStringLiteral("A"));
    // Keys ignore case: the entry added under "name" is found as "NAME", and for the same reason
    // "Name" below counts as a duplicate and throws.
    EXPECT_EQ(errors.Item(QStringLiteral("NAME")).ErrorMessage(), QStringLiteral("B"));
    EXPECT_THROW(errors.Item(0), std::out_of_range);
    // Positions run from 1 to Count(), so with three entries 0 and 4 are the nearest invalid ones.
    EXPECT_THROW(errors.Item(4), std::out_of_range);
    EXPECT_THROW(errors.Add(QStringLiteral("D"), QStringLiteral("Name")), std::invalid_argument);

    errors.Remove(QStringLiteral("name"));
    // "A" still holds position 1 after "B" has gone by its key, so this leaves "C" alone.
    errors.Remove(1);
    ASSERT_EQ(errors.Count(), 1);
    QStringList seen;
    for (const auto& entry : errors)
        seen << entry->ErrorMessage();
    EXPECT_EQ(seen, QStringList{QStringLiteral("C")});
}
