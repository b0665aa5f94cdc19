// The subsystems stand in one order, lowest first. A file that builds no widget (the rules of the book:
// stores, checks, writers, computations) includes no subsystem above its own, so the rules have no
// cycle; a window may use the rules of any subsystem, but reaches another subsystem's window only by
// name through the form registry, and a widget serves its own subsystem and those above it.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

namespace subsystemorder {

const QString kSourceRoot = QStringLiteral(CORVANE_DATA_DIR "/../src");

// Lowest first. The account books read what every other subsystem writes, so they stand on top.
const QStringList kOrder = {
    QStringLiteral("users"),     QStringLiteral("print"),     QStringLiteral("reports"),
    QStringLiteral("ledger"),    QStringLiteral("vouchers"),  QStringLiteral("assets"),
    QStringLiteral("contracts"), QStringLiteral("inventory"), QStringLiteral("currentaccounts"),
    QStringLiteral("payroll"),   QStringLiteral("periodend"), QStringLiteral("bookadmin"),
    QStringLiteral("books"),
};

// Qt's widget classes that the tree derives from; a class of the tree derived from one of these, or
// from such a class of the tree, is a widget too.
const QStringList kQtWidgets = {
    QStringLiteral("QWidget"),       QStringLiteral("QDialog"),         QStringLiteral("QMainWindow"),
    QStringLiteral("QFrame"),        QStringLiteral("QAbstractScrollArea"), QStringLiteral("QScrollArea"),
    QStringLiteral("QLineEdit"),     QStringLiteral("QSpinBox"),        QStringLiteral("QComboBox"),
    QStringLiteral("QTableView"),    QStringLiteral("QHeaderView"),     QStringLiteral("QMessageBox"),
    QStringLiteral("QLabel"),        QStringLiteral("QPushButton"),     QStringLiteral("QTextEdit"),
    QStringLiteral("QPlainTextEdit"), QStringLiteral("QListWidget"),    QStringLiteral("QTreeWidget"),
};
const QStringList kQtWindows = {QStringLiteral("QDialog"), QStringLiteral("QMainWindow")};

using Sources = QMap<QString, QString>; // path below src -> text

int rankOf(const QString& path) { return kOrder.indexOf(path.section(QLatin1Char('/'), 0, 0)); }

QString subsystemOf(const QString& path)
{
    return rankOf(path) >= 0 ? path.section(QLatin1Char('/'), 0, 0) : QString();
}

// The text a reader of the code sees as code: no comments, no string or character literals, no includes.
QString codeOnly(const QString& text)
{
    static const QRegularExpression noise(
        QStringLiteral(R"re(//[^\n]*|/\*.*?\*/|"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*'|^\s*#\s*include[^\n]*)re"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::MultilineOption);
    QString code = text;
    code.replace(noise, QStringLiteral(" "));
    return code;
}

// The classes of the tree derived (through any number of steps) from one of the given Qt classes.
QSet<QString> classesDerivedFrom(const Sources& sources, const QStringList& roots)
{
    static const QRegularExpression declaration(
        QStringLiteral(R"re(\b(?:class|struct)\s+(?:[A-Z_]+\s+)?(\w+)\s*(?:final\s*)?:\s*([^{;]*)\{)re"));
    QMultiMap<QString, QString> basesOf;
    for (const QString& text : sources) {
        auto it = declaration.globalMatch(codeOnly(text));
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            for (QString base : m.captured(2).split(QLatin1Char(','))) {
                static const QRegularExpression access(QStringLiteral(R"(^(public|protected|private|virtual)\s+)"));
                base = base.trimmed().remove(access).section(QLatin1Char('<'), 0, 0);
                basesOf.insert(m.captured(1), base.section(QStringLiteral("::"), -1).trimmed());
            }
        }
    }
    QSet<QString> derived(roots.begin(), roots.end());
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = basesOf.constBegin(); it != basesOf.constEnd(); ++it)
            if (!derived.contains(it.key()) && derived.contains(it.value())) {
                derived.insert(it.key());
                grew = true;
            }
    }
    for (const QString& root : roots)
        derived.remove(root);
    return derived;
}

QRegularExpression anyWordOf(const QSet<QString>& names)
{
    QStringList words(names.begin(), names.end());
    words.sort();
    return QRegularExpression(QStringLiteral("\\b(%1)\\b").arg(words.join(QLatin1Char('|'))));
}

struct Include {
    QString from;
    int line = 0;
    QString target;
    QString where() const { return QStringLiteral("%1:%2 includes %3").arg(from).arg(line).arg(target); }
};

QList<Include> includesBetweenSubsystems(const Sources& sources)
{
    static const QRegularExpression includeLine(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"));
    QList<Include> found;
    for (auto it = sources.constBegin(); it != sources.constEnd(); ++it) {
        if (subsystemOf(it.key()).isEmpty())
            continue;
        const QStringList lines = it.value().split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const QRegularExpressionMatch m = includeLine.match(lines[i]);
            if (m.hasMatch() && !subsystemOf(m.captured(1)).isEmpty() && sources.contains(m.captured(1)))
                found.append({it.key(), i + 1, m.captured(1)});
        }
    }
    return found;
}

struct Findings {
    QStringList rulesReachingUp;
    QStringList windowsAcross;
    QStringList widgetsReachedFromBelow;
};

Findings check(const Sources& sources)
{
    const QSet<QString> widgets = classesDerivedFrom(sources, kQtWidgets);
    const QSet<QString> windows = classesDerivedFrom(sources, kQtWindows);
    const QRegularExpression usesWidget = anyWordOf(widgets);
    const QRegularExpression derivesFromQtWidget(
        QStringLiteral(R"re(\b(?:class|struct)\s+\w+[^;{]*:[^;{]*\b(%1)\b)re").arg(kQtWidgets.join(QLatin1Char('|'))));
    static const QRegularExpression declaredClass(
        QStringLiteral(R"re(\b(?:class|struct)\s+(?:[A-Z_]+\s+)?(\w+)\s*(?:final\s*)?:)re"));

    QSet<QString> buildsWidget, declaresWindow;
    for (auto it = sources.constBegin(); it != sources.constEnd(); ++it) {
        const QString code = codeOnly(it.value());
        if ((!widgets.isEmpty() && usesWidget.match(code).hasMatch()) || derivesFromQtWidget.match(code).hasMatch())
            buildsWidget.insert(it.key());
        auto classes = declaredClass.globalMatch(code);
        while (classes.hasNext())
            if (windows.contains(classes.next().captured(1)) && it.key().endsWith(QLatin1String(".h")))
                declaresWindow.insert(it.key());
    }

    Findings found;
    for (const Include& inc : includesBetweenSubsystems(sources)) {
        const int own = rankOf(inc.from);
        const int target = rankOf(inc.target);
        if (own == target)
            continue;
        if (!buildsWidget.contains(inc.from) && target > own)
            found.rulesReachingUp << inc.where();
        if (declaresWindow.contains(inc.target))
            found.windowsAcross << inc.where();
        else if (buildsWidget.contains(inc.target) && target > own)
            found.widgetsReachedFromBelow << inc.where();
    }
    return found;
}

Sources readTree(const QString& root)
{
    Sources sources;
    QDirIterator files(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    const QDir base(root);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            sources.insert(base.relativeFilePath(file.fileName()), QString::fromUtf8(file.readAll()));
    }
    return sources;
}

const Sources& tree()
{
    static const Sources sources = readTree(kSourceRoot);
    return sources;
}

const Findings& treeFindings()
{
    static const Findings found = check(tree());
    return found;
}

TEST(SubsystemOrder, EverySubsystemFolderHasItsPlace)
{
    // The folders the build compiles as subsystems, as src/CMakeLists.txt lists them.
    QFile cmake(kSourceRoot + QStringLiteral("/CMakeLists.txt"));
    ASSERT_TRUE(cmake.open(QIODevice::ReadOnly | QIODevice::Text));
    const QRegularExpressionMatch listed =
        QRegularExpression(QStringLiteral(R"(set\(SUBSYSTEM_FOLDERS([^)]*)\))")).match(QString::fromUtf8(cmake.readAll()));
    ASSERT_TRUE(listed.hasMatch());
    QStringList folders = listed.captured(1).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList ordered = kOrder;
    folders.sort();
    ordered.sort();
    EXPECT_EQ(folders, ordered);
}

TEST(SubsystemOrder, TheRulesIncludeNoSubsystemAboveTheirOwn)
{
    ASSERT_FALSE(tree().isEmpty());
    const QStringList found = treeFindings().rulesReachingUp;
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

TEST(SubsystemOrder, AWindowOpensAnotherSubsystemsWindowOnlyByName)
{
    const QStringList found = treeFindings().windowsAcross;
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

TEST(SubsystemOrder, AWidgetServesItsOwnSubsystemAndThoseAbove)
{
    const QStringList found = treeFindings().widgetsReachedFromBelow;
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

// The checks themselves, on a tree small enough to read: each kind of include against the order is
// named with its file and line, and what the order allows is not.
TEST(SubsystemOrder, ChecksNameEachIncludeAgainstTheOrder)
{
    const Sources sources = {
        {QStringLiteral("ledger/Chart.h"), QStringLiteral("#pragma once\nint chartRows();\n")},
        {QStringLiteral("ledger/ChartWindow.h"),
         QStringLiteral("#pragma once\n#include <QDialog>\nclass ChartWindow : public QDialog {};\n")},
        {QStringLiteral("vouchers/store/Save.cpp"),
         QStringLiteral("// uses the inventory's writer\n#include \"ledger/Chart.h\"\n#include \"inventory/Writer.h\"\n")},
        {QStringLiteral("vouchers/PageBox.h"),
         QStringLiteral("#pragma once\nnamespace ui { class PageBox : public QWidget {}; }\n")},
        {QStringLiteral("vouchers/EntryWindow.cpp"),
         QStringLiteral("#include \"inventory/Writer.h\"\n#include \"ledger/ChartWindow.h\"\n#include \"inventory/Board.h\"\n"
                        "void open() { EntryWindow w; FormRegistry::ShowByName(\"InventoryWindow\", &w); }\n"
                        "class EntryWindow : public QDialog {};\n")},
        {QStringLiteral("inventory/Writer.h"), QStringLiteral("#pragma once\nint write();\n")},
        {QStringLiteral("inventory/Board.h"), QStringLiteral("#pragma once\nstruct Board : ui::PageBox {};\n")},
        {QStringLiteral("inventory/List.cpp"),
         QStringLiteral("#include \"vouchers/PageBox.h\"\n// a ChartWindow is never named here but in this comment\n"
                        "#include \"ledger/Chart.h\"\nvoid fill(PageBox& box);\n")},
    };
    const Findings found = check(sources);
    EXPECT_EQ(found.rulesReachingUp, QStringList{QStringLiteral("vouchers/store/Save.cpp:3 includes inventory/Writer.h")});
    EXPECT_EQ(found.windowsAcross, QStringList{QStringLiteral("vouchers/EntryWindow.cpp:2 includes ledger/ChartWindow.h")});
    EXPECT_EQ(found.widgetsReachedFromBelow,
              QStringList{QStringLiteral("vouchers/EntryWindow.cpp:3 includes inventory/Board.h")});
}

} // namespace subsystemorder
