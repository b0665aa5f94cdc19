// Rendering of the picture set.
#include "core/Pictures.h"

#include <QDir>
#include <QPainter>
#include <QSvgRenderer>

// Turns the SVG resources into pixmaps and icons: Icon calls Pixmap once per size, and both Names
// and Pixmap register the resources through EnsureLoaded before reading them. This function stands
// outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void initCoreResources() { Q_INIT_RESOURCE(core); }

namespace Pictures {

namespace {

const QString kFolder = QStringLiteral(":/pictures/");

QString pathOf(const QString& name) { return kFolder + name + QStringLiteral(".svg"); }

} // namespace

void EnsureLoaded()
{
    static const bool loaded = (initCoreResources(), true);
    Q_UNUSED(loaded);
}

QStringList Names()
{
    EnsureLoaded();
    QStringList names;
    const auto files = QDir(kFolder).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    // Sorted again once the suffix is off: "book-new.svg" precedes "book.svg", yet "book" precedes
    // "book-new".
    for (const QString& file : files)
        names << file.chopped(4);
    names.sort();
    return names;
}

QPixmap Pixmap(const QString& name, const QSize& size)
{
    EnsureLoaded();
    QSvgRenderer renderer(pathOf(name));
    if (!renderer.isValid() || size.isEmpty())
        return {};
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 24x12 drawing asked for at 48x48 becomes 48x24 and is centred with 12 transparent pixels
    // above and below.
    const QSize drawn = renderer.defaultSize().scaled(size, Qt::KeepAspectRatio);
    renderer.render(&painter, QRectF(QPointF((size.width() - drawn.width()) / 2.0, (size.height() - drawn.height()) / 2.0),
                                     QSizeF(drawn)));
    return pixmap;
}

QIcon Icon(const QString& name)
{
    QIcon icon;
    for (const int side : {16, 20, 24, 32, 48}) {
        const QPixmap pixmap = Pixmap(name, QSize(side, side));
        if (pixmap.isNull())
            return {};
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace Pictures
