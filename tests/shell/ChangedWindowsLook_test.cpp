// Pictures of windows to look at: with CORVANE_SHOTS set, each window of the list is opened by name on
// the sample book as the main window opens it, shown, and its picture saved in that folder, with a line
// per window in look.txt naming the control that holds the focus and every box the opening showed.
// Without CORVANE_SHOTS the test is skipped: the opening itself is checked for every window elsewhere.
#include "SampleBook.h"
#include "support/Keys.h"
#include "support/TestEnvironment.h"

#include "core/FormRegistry.h"
#include "inventory/masterdata/FrmSheZhiCfdd.h"
#include "inventory/masterdata/FrmSheZhiChlb.h"

#include <QApplication>
#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextStream>

namespace changedwindowslook {

class ChangedWindowsLook : public testsupport::AppFixture {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariable("CORVANE_SHOTS").isEmpty())
            GTEST_SKIP() << "CORVANE_SHOTS names no folder";
        shelltest::OpenSampleBook();
    }
    void TearDown() override { shelltest::CloseSampleBook(); }
};

// The control holding the focus, named by its class, object name and text where it has one.
QString focusOf(const QWidget& window)
{
    const QWidget* focus = window.focusWidget();
    if (!focus)
        return QStringLiteral("(none)");
    QString text;
    if (const QVariant t = focus->property("text"); t.isValid())
        text = t.toString();
    return QStringLiteral("%1 %2 \"%3\"").arg(QString::fromLatin1(focus->metaObject()->className()), focus->objectName(), text);
}

TEST_F(ChangedWindowsLook, EachWindowIsPicturedAsItOpens)
{
    const QString shots = qEnvironmentVariable("CORVANE_SHOTS");
    QDir().mkpath(shots);
    QFile log(QDir(shots).filePath(QStringLiteral("look.txt")));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QTextStream out(&log);
    env.dialogs().allowUnexpected(true);
    const auto writeBoxes = [&](const QString& lead) {
        for (const testsupport::RecordedBox& box : env.dialogs().recorded())
            out << lead << box.kind << " [" << box.title << "] " << box.text << '\n';
    };
    const QStringList names = {
        QStringLiteral("FA_zcbd"), QStringLiteral("FA_zcbd_qc"), QStringLiteral("FA_lb_Edit"),
        QStringLiteral("FA_bdfs_Edit"), QStringLiteral("FA_ygzl_Edit"), QStringLiteral("FA_zcList"),
        QStringLiteral("FA_fssb"), QStringLiteral("PAY_sjbd"), QStringLiteral("BASE_cssj"),
        QStringLiteral("CA_BadDebt"), QStringLiteral("CA_AcctAge_Set"), QStringLiteral("CON_table_add"),
        QStringLiteral("FrmjxcChuShiXinXi"), QStringLiteral("SYS_User_Right"), QStringLiteral("SYS_User_Manage"),
        QStringLiteral("VCH_ACCT_PageSetup"), QStringLiteral("PUB_Report_PageSetup"),
        QStringLiteral("SYS_qmjz_Reverse"), QStringLiteral("VCH_lr_zz"), QStringLiteral("SYS_AcctBook_Open"),
    };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        env.dialogs().clear();
        std::unique_ptr<QDialog> window = FormRegistry::Create(name);
        if (!window) {
            out << name << " (opened only from its opener)\n";
            continue;
        }
        window->show();
        QApplication::processEvents();
        if (window->isVisible()) {
            window->activateWindow();
            QApplication::setActiveWindow(window.get());
            QTest::qWait(50);
            window->grab().save(QDir(shots).filePath(name + QStringLiteral(".png")));
        }
        writeBoxes(name + QStringLiteral(" opening: "));
        env.dialogs().clear();
        // the cards: what Esc asks once something was typed
        if (window->isVisible() && name.startsWith(QStringLiteral("FA_zcbd"))) {
            testsupport::typeOnFocus(QStringLiteral("X"));
            testsupport::keyOnFocus(Qt::Key_Escape);
            QApplication::processEvents();
            out << name << " after typing and Esc:\n";
        }
        out << name << (window->isVisible() ? QString() : QStringLiteral(" (not shown)")) << " focus: " << focusOf(*window) << '\n';
        writeBoxes(QStringLiteral("    "));
        window->close();
        QApplication::processEvents();
    }

    // Editors their lists open modally: the list is opened by name and its add pressed.
    const struct {
        const char* list;
        const char* editor;
        std::function<void(QDialog&)> add;
    } editors[] = {
        {"BASE_kjkm", "BASE_kjkm_Edit", [](QDialog& w) { w.findChild<QAbstractButton*>(QStringLiteral("cmdAdd"))->click(); }},
        {"BASE_hb", "BASE_hb_Edit", [](QDialog& w) { w.findChild<QAbstractButton*>(QStringLiteral("cmdAdd"))->click(); }},
        {"SETTLE_wnzz", "SETTLE_wnzz_dy", [](QDialog& w) { w.findChild<QAbstractButton*>(QStringLiteral("cmdAddnew"))->click(); }},
        {"FrmSheZhiCfdd", "FrmSheZhiCfddadd", [](QDialog& w) { static_cast<FrmSheZhiCfdd&>(w).AddClick(); }},
        {"FrmSheZhiChlb", "FrmSheZhichlbadd", [](QDialog& w) { static_cast<FrmSheZhiChlb&>(w).AddClick(); }},
    };
    for (const auto& e : editors) {
        const QString name = QString::fromLatin1(e.editor);
        SCOPED_TRACE(e.editor);
        env.dialogs().clear();
        std::unique_ptr<QDialog> list = FormRegistry::Create(QString::fromLatin1(e.list));
        ASSERT_TRUE(list);
        list->show();
        QApplication::processEvents();
        QString focus = QStringLiteral("(not opened)");
        env.dialogs().expectModal(name, [&](QDialog& editor) {
            editor.show();
            editor.activateWindow();
            QApplication::setActiveWindow(&editor);
            QTest::qWait(50);
            editor.grab().save(QDir(shots).filePath(name + QStringLiteral(".png")));
            focus = focusOf(editor);
            return int(QDialog::Rejected);
        });
        e.add(*list);
        out << name << " focus: " << focus << '\n';
        writeBoxes(QStringLiteral("    "));
        list->close();
        QApplication::processEvents();
    }
}

} // namespace changedwindowslook
