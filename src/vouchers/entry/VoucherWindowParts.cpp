// What the voucher entry windows share as windows.
#include "vouchers/entry/VoucherWindowParts.h"

#include "platform/vb/vb.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QWidget>
#include <cmath>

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


// ---- Placing the children of the voucher surface at its scale

namespace {

const char* const kSurfaceScale = "voucherScale";
const char* const kSurfaceBox = "voucherBox";
const char* const kSurfaceFont = "voucherFont";

int atScale(int value, double scale) { return int(std::lround(value * scale)); }

QRect surfaceBoxAt(const QRect& box, double scale)
{
    const int left = atScale(box.left(), scale);
    const int top = atScale(box.top(), scale);
    return QRect(left, top, atScale(box.left() + box.width(), scale) - left, atScale(box.top() + box.height(), scale) - top);
}

// The child's font at the scale: its own font at scale 1 is kept and grown from.
void scaleSurfaceFont(QWidget* child, double scale)
{
    QVariant own = child->property(kSurfaceFont);
    if (!own.isValid()) {
        if (scale == 1.0)
            return;
        own = QVariant::fromValue(child->font());
        child->setProperty(kSurfaceFont, own);
    }
    QFont font = own.value<QFont>();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else if (font.pixelSize() > 0)
        font.setPixelSize(atScale(font.pixelSize(), scale));
    child->setFont(font);
}

} // namespace

double SurfaceScaleOf(const QWidget* surface)
{
    const QVariant scale = surface ? surface->property(kSurfaceScale) : QVariant();
    return scale.isValid() ? scale.toDouble() : 1.0;
}

void PlaceOnSurface(QWidget* child, const QRect& box)
{
    child->setProperty(kSurfaceBox, box);
    child->setGeometry(surfaceBoxAt(box, SurfaceScaleOf(child->parentWidget())));
}

QRect PlacedOnSurface(const QWidget* child)
{
    const QVariant box = child->property(kSurfaceBox);
    if (box.isValid())
        return box.toRect();
    const double scale = SurfaceScaleOf(child->parentWidget());
    const QRect shown = child->geometry();
    return QRect(int(std::lround(shown.left() / scale)), int(std::lround(shown.top() / scale)),
                 int(std::lround(shown.width() / scale)), int(std::lround(shown.height() / scale)));
}

void SetSurfaceScale(QWidget* surface, const QSize& size, double scale)
{
    surface->setProperty(kSurfaceScale, scale);
    surface->resize(atScale(size.width(), scale), atScale(size.height(), scale));
    for (QWidget* child : surface->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QVariant box = child->property(kSurfaceBox);
        if (box.isValid())
            child->setGeometry(surfaceBoxAt(box.toRect(), scale));
        scaleSurfaceFont(child, scale);
    }
}

} // namespace voucherentry
