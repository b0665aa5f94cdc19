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

// The folders of a subsystem that hold its rules; whatever else a subsystem holds is read by what
// it is (a file that names no widget class holds rules too).
const QStringList kRulesFolders = {QStringLiteral("store"), QStringLiteral("engine"), QStringLiteral("costing")};
// The one widget seam the rules may use: they show their messages through it.
const QString kDialogsSeam = QStringLiteral("platform/dialogs/");
const QStringList kQtWindows = {QStringLiteral("QDialog"), QStringLiteral("QMainWindow")};

using Sources = QMap<QString, QString>; // path below src -> text

// Qt's widget classes: the QtWidgets module has one header per class, named as the class.
QSet<QString> readQtWidgetClasses()
{
    QSet<QString> names;
    const QStringList headers = QDir(QStringLiteral(CORVANE_QT_WIDGETS_DIR)).entryList(QDir::Files);
    static const QRegularExpression className(QStringLiteral("^Q[A-Z]\\w*$"));
    for (const QString& header : headers)
        if (className.match(header).hasMatch())
            names.insert(header);
    return names;
}

int rankOf(const QString& path) { return kOrder.indexOf(path.section(QLatin1Char('/'), 0, 0)); }

QString subsystemOf(const QString& path)
{
    return rankOf(path) >= 0 ? path.section(QLatin1Char('/'), 0, 0) : QString();
}

bool inRulesFolder(const QString& path)
{
    const QStringList folders = path.split(QLatin1Char('/')).mid(1, path.count(QLatin1Char('/')) - 1);
    for (const QString& folder : folders)
        if (kRulesFolders.contains(folder))
            return true;
    return false;
}

// The text a reader of the code sees as code: no comments, no string or character literals, no includes.
// Each line stays on its line, so that a name found in it can be told by its line.
QString codeOnly(const QString& text)
{
    static const QRegularExpression noise(
        QStringLiteral(R"re(//[^\n]*|/\*.*?\*/|"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*'|^\s*#\s*include[^\n]*)re"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::MultilineOption);
    QString code;
    qsizetype from = 0;
    auto it = noise.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        code += text.mid(from, m.capturedStart() - from);
        code += QStringLiteral(" ") + QString(m.captured().count(QLatin1Char('\n')), QLatin1Char('\n'));
        from = m.capturedEnd();
    }
    return code + text.mid(from);
}

// The classes of the tree derived (through any number of steps) from one of the given Qt classes.
QSet<QString> classesDerivedFrom(const QMap<QString, QString>& code, const QSet<QString>& roots)
{
    static const QRegularExpression declaration(
        QStringLiteral(R"re(\b(?:class|struct)\s+(?:[A-Z_]+\s+)?(\w+)\s*(?:final\s*)?:\s*([^{;]*)\{)re"));
    QMultiMap<QString, QString> basesOf;
    for (const QString& text : code) {
        auto it = declaration.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            for (QString base : m.captured(2).split(QLatin1Char(','))) {
                static const QRegularExpression access(QStringLiteral(R"(^(public|protected|private|virtual)\s+)"));
                base = base.trimmed().remove(access).section(QLatin1Char('<'), 0, 0);
                basesOf.insert(m.captured(1), base.section(QStringLiteral("::"), -1).trimmed());
            }
        }
    }
    QSet<QString> derived = roots;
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

QList<Include> includesOf(const QString& path, const QString& text, const QRegularExpression& includeLine)
{
    QList<Include> found;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = includeLine.match(lines[i]);
        if (m.hasMatch())
            found.append({path, i + 1, m.captured(1)});
    }
    return found;
}

struct Findings {
    QStringList rulesReachingUp;
    QStringList windowsAcross;
    QStringList widgetsReachedFromBelow;
    QStringList rulesIncludingWidgets;
    QStringList widgetsInRulesFolders;
};

// What the checks know of the tree: which files use widgets, which headers declare windows, which
// headers bring widget code to whoever includes them.
struct Reading {
    QSet<QString> usesWidget;     // names a widget class, Qt's or the tree's
    QSet<QString> declaresWindow; // a header declaring a dialog or main window class
    QSet<QString> widgetHeader;   // a header that a file of rules may not include
    QMap<QString, QString> code;
    QRegularExpression widgetName;
};

Reading readSources(const Sources& sources, const QSet<QString>& qtWidgets)
{
    Reading r;
    for (auto it = sources.constBegin(); it != sources.constEnd(); ++it)
        r.code.insert(it.key(), codeOnly(it.value()));
    const QSet<QString> treeWidgets = classesDerivedFrom(r.code, qtWidgets);
    const QSet<QString> windows = classesDerivedFrom(r.code, QSet<QString>(kQtWindows.begin(), kQtWindows.end()));
    r.widgetName = anyWordOf(qtWidgets | treeWidgets);
    static const QRegularExpression declaredClass(
        QStringLiteral(R"re(\b(?:class|struct)\s+(?:[A-Z_]+\s+)?(\w+)\s*(?:final\s*)?:)re"));
    static const QRegularExpression qtInclude(QStringLiteral(R"re(^\s*#\s*include\s*<(\w+)>)re"),
                                              QRegularExpression::MultilineOption);

    for (auto it = r.code.constBegin(); it != r.code.constEnd(); ++it) {
        const QString& path = it.key();
        if (r.widgetName.match(it.value()).hasMatch())
            r.usesWidget.insert(path);
        if (!path.endsWith(QLatin1String(".h")) || path.startsWith(kDialogsSeam))
            continue;
        bool declaresWidget = false;
        auto classes = declaredClass.globalMatch(it.value());
        while (classes.hasNext()) {
            const QString name = classes.next().captured(1);
            declaresWidget = declaresWidget || treeWidgets.contains(name);
            if (windows.contains(name))
                r.declaresWindow.insert(path);
        }
        bool includesQtWidget = false;
        const QString text = sources.value(path);
        auto includes = qtInclude.globalMatch(text);
        while (includes.hasNext() && !includesQtWidget)
            includesQtWidget = qtWidgets.contains(includes.next().captured(1));
        // A subsystem's header that names a widget class holds window code; below the subsystems only
        // a header that declares a widget or includes Qt's widgets is taken for one.
        if (declaresWidget || includesQtWidget || (!subsystemOf(path).isEmpty() && r.usesWidget.contains(path)))
            r.widgetHeader.insert(path);
    }
    return r;
}

Findings check(const Sources& sources, const QSet<QString>& qtWidgets)
{
    const Reading r = readSources(sources, qtWidgets);
    static const QRegularExpression quotedInclude(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"));
    static const QRegularExpression angledInclude(QStringLiteral(R"re(^\s*#\s*include\s*<(\w+)>)re"));

    Findings found;
    for (auto it = sources.constBegin(); it != sources.constEnd(); ++it) {
        const QString& path = it.key();
        if (subsystemOf(path).isEmpty())
            continue;
        const bool rulesFolder = inRulesFolder(path);
        const bool rules = rulesFolder || !r.usesWidget.contains(path);
        if (rulesFolder && r.usesWidget.contains(path)) {
            const QString code = r.code[path];
            const QRegularExpressionMatch m = r.widgetName.match(code);
            found.widgetsInRulesFolders << QStringLiteral("%1:%2 names %3")
                                               .arg(path)
                                               .arg(code.left(m.capturedStart()).count(QLatin1Char('\n')) + 1)
                                               .arg(m.captured(1));
        }
        if (rules)
            for (const Include& inc : includesOf(path, it.value(), angledInclude))
                if (qtWidgets.contains(inc.target))
                    found.rulesIncludingWidgets << inc.where();

        for (const Include& inc : includesOf(path, it.value(), quotedInclude)) {
            if (!sources.contains(inc.target))
                continue;
            if (rules && r.widgetHeader.contains(inc.target))
                found.rulesIncludingWidgets << inc.where();
            const int own = rankOf(inc.from);
            const int target = rankOf(inc.target);
            if (target < 0 || own == target)
                continue;
            if (rules && target > own)
                found.rulesReachingUp << inc.where();
            if (r.declaresWindow.contains(inc.target))
                found.windowsAcross << inc.where();
            else if (r.usesWidget.contains(inc.target) && target > own)
                found.widgetsReachedFromBelow << inc.where();
        }
    }
    found.rulesIncludingWidgets.sort();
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

const QSet<QString>& qtWidgetClasses()
{
    static const QSet<QString> names = readQtWidgetClasses();
    return names;
}

const Findings& treeFindings()
{
    static const Findings found = check(tree(), qtWidgetClasses());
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

TEST(SubsystemOrder, TheRulesIncludeNoWidgetOrWindowHeader)
{
    ASSERT_TRUE(qtWidgetClasses().contains(QStringLiteral("QDialog"))) << "Qt's widget headers not found";
    const QStringList found = treeFindings().rulesIncludingWidgets;
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

TEST(SubsystemOrder, AFolderOfRulesHoldsNoWidgetCode)
{
    const QStringList found = treeFindings().widgetsInRulesFolders;
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

// The checks themselves, on a tree small enough to read: each kind of include against the order is
// named with its file and line, and what the order allows is not.
TEST(SubsystemOrder, ChecksNameEachIncludeAgainstTheOrder)
{
    const QSet<QString> qtWidgets = {QStringLiteral("QWidget"), QStringLiteral("QDialog"), QStringLiteral("QLineEdit")};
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
    const Findings found = check(sources, qtWidgets);
    EXPECT_EQ(found.rulesReachingUp, QStringList{QStringLiteral("vouchers/store/Save.cpp:3 includes inventory/Writer.h")});
    EXPECT_EQ(found.windowsAcross, QStringList{QStringLiteral("vouchers/EntryWindow.cpp:2 includes ledger/ChartWindow.h")});
    EXPECT_EQ(found.widgetsReachedFromBelow,
              QStringList{QStringLiteral("vouchers/EntryWindow.cpp:3 includes inventory/Board.h")});
    EXPECT_TRUE(found.rulesIncludingWidgets.isEmpty()) << found.rulesIncludingWidgets.join(QLatin1Char('\n')).toStdString();
}

// A file of rules, known by its folder or by naming no widget class, includes no header that holds
// widget code: a window class, a widget helper beside the rules, Qt's widgets, or a core header that
// declares a widget. The dialogs seam is the exception. Code in a folder of rules names no widget class.
TEST(SubsystemOrder, ChecksNameEachWidgetHeaderThatRulesInclude)
{
    const QSet<QString> qtWidgets = {QStringLiteral("QWidget"), QStringLiteral("QDialog"), QStringLiteral("QLineEdit"),
                                     QStringLiteral("QApplication")};
    const Sources sources = {
        {QStringLiteral("platform/dialogs/Dialogs.h"),
         QStringLiteral("#pragma once\n#include <QWidget>\nint MsgBox(const QString& text, QWidget* owner);\n")},
        {QStringLiteral("core/ErrorLabel.h"),
         QStringLiteral("#pragma once\n#include <QWidget>\nclass ErrorLabel : public QWidget {};\n")},
        {QStringLiteral("core/Global.h"), QStringLiteral("#pragma once\nclass QWidget;\nQWidget* mainWindow();\n")},
        // rules beside a widget helper: a header of the window side for whoever includes it
        {QStringLiteral("ledger/store/Accounts.h"),
         QStringLiteral("#pragma once\nclass QLineEdit;\nbool IsDetail(const QString& code);\n"
                        "void BlockKeys(QLineEdit* box);\n")},
        {QStringLiteral("ledger/store/Accounts.cpp"),
         QStringLiteral("#include \"ledger/store/Accounts.h\"\n#include <QLineEdit>\n\n"
                        "void BlockKeys(QLineEdit* box) {}\n")},
        {QStringLiteral("ledger/store/Words.cpp"),
         QStringLiteral("#include \"core/Global.h\"\n#include \"platform/dialogs/Dialogs.h\"\n"
                        "// a QWidget named in a comment\nint words() { return 0; }\n")},
        {QStringLiteral("ledger/Window.h"),
         QStringLiteral("#pragma once\n#include <QDialog>\nclass Window : public QDialog {};\n")},
        {QStringLiteral("vouchers/Totals.cpp"),
         QStringLiteral("#include \"ledger/Window.h\"\n#include \"core/ErrorLabel.h\"\n#include <QApplication>\n"
                        "int total() { return 0; }\n")},
        {QStringLiteral("vouchers/EntryWindow.cpp"),
         QStringLiteral("#include \"ledger/store/Accounts.h\"\n#include \"core/ErrorLabel.h\"\n"
                        "void show(QWidget* w) { BlockKeys(nullptr); }\n")},
    };
    const Findings found = check(sources, qtWidgets);
    const auto lines = [](const QStringList& found) { return found.join(QLatin1Char('\n')).toStdString(); };
    EXPECT_EQ(lines(found.rulesIncludingWidgets), "ledger/store/Accounts.cpp:1 includes ledger/store/Accounts.h\n"
                                                  "ledger/store/Accounts.cpp:2 includes QLineEdit\n"
                                                  "vouchers/Totals.cpp:1 includes ledger/Window.h\n"
                                                  "vouchers/Totals.cpp:2 includes core/ErrorLabel.h\n"
                                                  "vouchers/Totals.cpp:3 includes QApplication");
    EXPECT_EQ(lines(found.widgetsInRulesFolders), "ledger/store/Accounts.cpp:4 names QLineEdit\n"
                                                  "ledger/store/Accounts.h:2 names QLineEdit");
    EXPECT_EQ(found.windowsAcross, QStringList{QStringLiteral("vouchers/Totals.cpp:1 includes ledger/Window.h")});
}

} // namespace subsystemorder
