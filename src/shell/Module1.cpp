#include "shell/Module1.h"

#include "platform/app/App.h"
#include "platform/app/Application.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "shell/SYS_Home.h"
#include "shell/SYS_User_Login.h"
#include "shell/SingleInstance.h"
#include "core/UIPublic.h"

#include <QApplication>
#include <QIcon>

namespace Module1 {

namespace {

// The original passed its command line as one text; a quoted path is the one argument it takes.
QString commandLineOf(const QStringList& arguments)
{
    const QStringList rest = arguments.mid(1);
    if (rest.isEmpty())
        return {};
    const QString joined = rest.join(QLatin1Char(' '));
    if (joined.startsWith(QLatin1Char('"')) && joined.endsWith(QLatin1Char('"')))
        return joined;
    return QLatin1Char('"') + joined + QLatin1Char('"');
}

void bringForward()
{
    QWidget* window = SYS_Home::Instance();
    if (!window)
        window = QApplication::activeWindow();
    if (!window) {
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget* w : windows)
            if (w->isVisible()) {
                window = w;
                break;
            }
    }
    if (window)
        BringForward(*window);
}

} // namespace

// Only a minimized window is restored, to the state it had: a maximized one stays maximized.
void BringForward(QWidget& window)
{
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

int Main(int argc, char* argv[])
{
    app::Application application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setWindowIcon(UIPublic::AppIcon());
    ui::installFontSubstitutions();
    dialogs::installChineseTranslation();

    SingleInstance instance(SingleInstance::keyFor(app::appFolder()));
    if (!instance.isPrimary()) {
        dialogs::MsgBox(QStringLiteral("Corvane财务软件已经运行！"), dialogs::vbExclamation);
        return 0;
    }
    QObject::connect(&instance, &SingleInstance::activationRequested, &application, bringForward);
    app::DoEvents();

    auto* login = new SYS_User_Login;
    login->setAttribute(Qt::WA_DeleteOnClose);
    login->setCommandLine(commandLineOf(QApplication::arguments()));
    if (!login->Form_Load()) {
        delete login;
        return 0;
    }
    login->show();
    // Without a window manager nothing else gives the first window the keyboard: keys would reach
    // the window past its user box, and Enter would press 确定 at once.
    login->activateWindow();
    return QApplication::exec();
}

} // namespace Module1
