#include "platform/ui/Fonts.h"

#include <QApplication>
#include <QFont>

namespace ui {

void installFontSubstitutions()
{
    const QString serif = QStringLiteral("Noto Serif CJK SC");
    const QString sans = QStringLiteral("Noto Sans CJK SC");
    const QString kai = QStringLiteral("AR PL UKai CN");
    QFont::insertSubstitutions(QStringLiteral("宋体"), {serif, sans});
    QFont::insertSubstitutions(QStringLiteral("新宋体"), {serif, sans});
    QFont::insertSubstitutions(QStringLiteral("黑体"), {sans});
    QFont::insertSubstitutions(QStringLiteral("System"), {sans});
    QFont::insertSubstitutions(QStringLiteral("楷体"), {kai, serif});
    QFont::insertSubstitutions(QStringLiteral("楷体_GB2312"), {kai, serif});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), sans});
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QFont font(sans);
        font.setPointSize(10);
        QApplication::setFont(font);
    }
}

} // namespace ui
