// The layers point one way: platform <- core <- subsystems <- shell. A file may include its own
// layer and those below it; an include of a higher layer is named here with its file and line.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace {

const QString kSourceRoot = QStringLiteral(CORVANE_DATA_DIR "/../src");

// 0 platform, 1 core, 2 any subsystem, 3 shell; -1 for a path outside the tree (a system header).
int layerOf(const QString& relativePath)
{
    const QString top = relativePath.section(QLatin1Char('/'), 0, 0);
    if (top == QLatin1String("platform"))
        return 0;
    if (top == QLatin1String("core"))
        return 1;
    if (top == QLatin1String("shell"))
        return 3;
    return QFileInfo::exists(kSourceRoot + QLatin1Char('/') + top) && relativePath.contains(QLatin1Char('/')) ? 2 : -1;
}

QStringList upwardIncludes(const QString& sourceRoot)
{
    static const QRegularExpression includeLine(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"));
    QStringList found;
    QDirIterator files(sourceRoot, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    const QDir root(sourceRoot);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = root.relativeFilePath(path);
        const int own = layerOf(relative);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream in(&file);
        for (int lineNo = 1; !in.atEnd(); ++lineNo) {
            const QRegularExpressionMatch m = includeLine.match(in.readLine());
            if (!m.hasMatch())
                continue;
            const QString target = m.captured(1);
            if (layerOf(target) > own)
                found << QStringLiteral("%1:%2 includes %3").arg(relative).arg(lineNo).arg(target);
        }
    }
    found.sort();
    return found;
}

} // namespace

TEST(IncludeDirection, NoFileIncludesAHigherLayer)
{
    ASSERT_TRUE(QDir(kSourceRoot).exists());
    const QStringList upward = upwardIncludes(kSourceRoot);
    EXPECT_TRUE(upward.isEmpty()) << upward.join(QLatin1Char('\n')).toStdString();
}

TEST(IncludeDirection, LayersAreTakenFromTheFolder)
{
    EXPECT_EQ(layerOf(QStringLiteral("platform/jet/Jet.h")), 0);
    EXPECT_EQ(layerOf(QStringLiteral("core/mdlDAO.h")), 1);
    EXPECT_EQ(layerOf(QStringLiteral("bookadmin/mdlUpgrade.h")), 2);
    EXPECT_EQ(layerOf(QStringLiteral("users/UserDAL.h")), 2);
    EXPECT_EQ(layerOf(QStringLiteral("shell/SYS_Home.h")), 3);
    EXPECT_EQ(layerOf(QStringLiteral("vb.h")), -1);
}

// The navigation control library and the updater are delivered without the accounting layers: they
// link the platform only, so they may include nothing else but their own folder.
TEST(IncludeDirection, TheOtherDeliverablesIncludeOnlyThePlatform)
{
    static const QRegularExpression includeLine(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"));
    QStringList outside;
    for (const QString& folder : {QStringLiteral("navboard"), QStringLiteral("updater")}) {
        QDirIterator files(kSourceRoot + QLatin1Char('/') + folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            QTextStream in(&file);
            while (!in.atEnd()) {
                const QRegularExpressionMatch m = includeLine.match(in.readLine());
                const QString top = m.captured(1).section(QLatin1Char('/'), 0, 0);
                if (m.hasMatch() && m.captured(1).contains(QLatin1Char('/')) && top != QLatin1String("platform")
                    && top != folder)
                    outside << QFileInfo(file).fileName() + QStringLiteral(" includes ") + m.captured(1);
            }
        }
    }
    EXPECT_TRUE(outside.isEmpty()) << outside.join(QLatin1Char('\n')).toStdString();
}
