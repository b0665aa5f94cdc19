// The About window: its version texts and what it shows of the build.
#include "shell/SYS_About.h"
#include "support/TestEnvironment.h"

#include <QDate>
#include <QLabel>

using namespace testsupport;

TEST(SYS_AboutTest, VersionTextsPadMinorAndRevision)
{
    // The minor number is padded to two digits, so 9 becomes 09 while 12 stays as it is.
    EXPECT_EQ(SYS_About::TitleText(5, 12), QStringLiteral("Corvane财务软件(Tamblin) V5.12"));
    EXPECT_EQ(SYS_About::TitleText(5, 9), QStringLiteral("Corvane财务软件(Tamblin) V5.09"));
    // The revision is padded to four digits: 45 gives 0045 and 745 gives 0745.
    EXPECT_EQ(SYS_About::VersionText(5, 9, 45), QStringLiteral("软件版本：5.09.0045"));
    EXPECT_EQ(SYS_About::VersionText(5, 12, 745), QStringLiteral("软件版本：5.12.0745"));
    EXPECT_EQ(SYS_About::DateText(QDate(2005, 3, 7)), QStringLiteral("修改日期：2005-03-07"));
}

class SYS_AboutWindowTest : public AppFixture {};

TEST_F(SYS_AboutWindowTest, ShowsTheBuildsVersion)
{
    SYS_About about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("关于软件"));
    // The expected texts are built from the build's own version, so a new version needs no change
    // here. value() yields an empty string for a part that is not there, which toInt() turns into
    // 0.
    const QStringList parts = QStringLiteral(CORVANE_VERSION).split(QLatin1Char('.'));
    EXPECT_EQ(about.titleLabel()->text(), SYS_About::TitleText(parts.value(0).toInt(), parts.value(1).toInt()));
    EXPECT_EQ(about.versionLabel()->text(),
              SYS_About::VersionText(parts.value(0).toInt(), parts.value(1).toInt(), parts.value(2).toInt()));
    EXPECT_EQ(about.dateLabel()->text(), QString()); // no program file in the test's application folder
}
