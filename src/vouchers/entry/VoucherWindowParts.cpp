// What the voucher entry windows share as windows.
#include "vouchers/entry/VoucherWindowParts.h"

#include "platform/vb/vb.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>

namespace voucherentry {

QString ChartText(const jet::RecordsetPtr& rs, const char* column) { return vb::CStr(vb::Nz(rs->field(column), QString())); }

QString ChartCodeIs(const QString& column, const QString& code)
{
    return QStringLiteral("[%1] = %2").arg(column, mdlDAO::QuoteSql(code));
}

bool HasOrdinarySubAccount(const QString& code)
{
    return mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"),
                                ChartCodeIs(QStringLiteral("Sjkm"), code) + QStringLiteral(" AND (kmbj Is Null OR kmbj = '')"));
}

QPixmap DigitCursorMark(bool insert)
{
    QImage mark(9, 5, QImage::Format_RGB32);
    mark.fill(Qt::white);
    const auto black = qRgb(0, 0, 0);
    if (insert) {
        mark.setPixel(4, 2, black);
        for (int x = 3; x <= 5; ++x)
            mark.setPixel(x, 3, black);
        for (int x = 2; x <= 6; ++x)
            mark.setPixel(x, 4, black);
    } else {
        for (int y = 2; y <= 4; ++y)
            for (int x = 1; x <= 7; ++x)
                mark.setPixel(x, y, black);
    }
    return QPixmap::fromImage(mark);
}

void SetEditorPale(QLineEdit* editor, bool pale)
{
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base, pale ? QColor(192, 255, 255) : QColor(Qt::white));
    editor->setPalette(palette);
}

bool IsWindowLoaded(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) || QLatin1String(w->metaObject()->className()) == QLatin1String(name))
            return true;
    return false;
}

} // namespace voucherentry
