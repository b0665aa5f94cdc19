// Entry point of Corvane.
#include <QApplication>
#include <QMainWindow>

#include "shell/UIPublic.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setWindowIcon(UIPublic::AppIcon());
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Corvane财务软件"));
    window.resize(1024, 700);
    window.show();
    return QApplication::exec();
}
