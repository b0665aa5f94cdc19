// The item windows' shared pieces.
#include "ledger/items/ItemWindows.h"

#include "core/FormRegistry.h"
#include "platform/dialogs/Dialogs.h"

#include <QColor>
#include <QDialog>
#include <QHash>
#include <QListWidget>
#include <QPainter>

namespace ItemWindows {

// The returned pointer owns the window, so what the window left in its members can be read until
// the caller drops the pointer. A null result means nothing was shown, and callers must test for
// it before reading.
std::unique_ptr<QDialog> ShowModalByName(const QString& formName, const QVariantMap& members, QWidget* owner)
{
    std::unique_ptr<QDialog> window = FormRegistry::Create(formName, owner);
    if (!window) {
        dialogs::MsgBox(QStringLiteral("该功能尚未提供。"), dialogs::vbInformation, kTitle);
        return nullptr;
    }
    FormRegistry::SetMembers(*window, members);
    dialogs::ShowModal(*window); // loads the window (app::LoadedForm) now that its members are set
    return window;
}

QIcon CategoryIcon(int iconCode)
{
    // A code without an entry, such as 5, takes the gray given as the fallback below.
    static const QHash<int, QColor> colours{{1, QColor(0x2E, 0x7D, 0x32)}, {2, QColor(0x1F, 0x4E, 0x8C)},
                                            {3, QColor(0x8E, 0x5A, 0x12)}, {4, QColor(0x6A, 0x3D, 0x9A)},
                                            {6, QColor(0xB0, 0x3A, 0x2E)}};
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colours.value(iconCode, Qt::gray));
    // Codes 1 and 2 share a shape and differ by colour alone. Codes 4 and 6 and unknown ones end
    // in the last branch, so code 5 gives a gray card.
    if (iconCode == 1 || iconCode == 2) { // people: a head over shoulders
        p.drawEllipse(QRectF(5, 1.5, 6, 6));
        p.drawRoundedRect(QRectF(2.5, 8.5, 11, 6.5), 3, 3);
    } else if (iconCode == 3) { // a house for a department
        p.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(15, 7.5), QPointF(1, 7.5)}));
        p.drawRect(QRectF(3, 7.5, 10, 7));
    } else { // a card
        p.drawRoundedRect(QRectF(1.5, 3, 13, 10), 2, 2);
        // The pen is still off, so the white bars get no outline on the coloured card.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 6, 8, 1.5));
        p.drawRect(QRectF(4, 9, 6, 1.5));
    }
    return QIcon(pixmap);
}

QStringList ListTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace ItemWindows
