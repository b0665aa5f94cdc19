#include "platform/ui/Fonts.h"

#include <QApplication>
#include <QFont>

namespace ui {

void installFontSubstitutions()
{
    // A Ming face whose Latin letters and digits are exactly half a character wide, as in the books'
    // own song face: column widths of printed books are set for that, and wider digits push a detail
    // ledger onto a second page across.
    const QString ming = QStringLiteral("AR PL UMing CN");
    const QString serif = QStringLiteral("Noto Serif CJK SC");
    const QString sans = QStringLiteral("Noto Sans CJK SC");
    const QString kai = QStringLiteral("AR PL UKai CN");
    QFont::insertSubstitutions(QStringLiteral("宋体"), {ming, serif, sans});
    QFont::insertSubstitutions(QStringLiteral("新宋体"), {ming, serif, sans});
    QFont::insertSubstitutions(QStringLiteral("黑体"), {sans});
    QFont::insertSubstitutions(QStringLiteral("System"), {sans});
    QFont::insertSubstitutions(QStringLiteral("楷体"), {kai, ming, serif});
    QFont::insertSubstitutions(QStringLiteral("楷体_GB2312"), {kai, ming, serif});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), sans});
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QFont font(sans);
        font.setPointSize(10);
        QApplication::setFont(font);
    }
}

} // namespace ui
