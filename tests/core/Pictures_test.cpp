// The program's own picture set: every picture the windows name is in it and draws.
#include "core/Pictures.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// Pixels that are not transparent.
int inkedPixels(const QPixmap& pixmap)
{
    // A pixmap gives no access to single pixels, so it is converted once before the loops. A null
    // pixmap becomes an image without size and counts as 0.
    const QImage image = pixmap.toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return count;
}

} // namespace

TEST(PicturesTest, EveryPictureTheWindowsNameDrawsAtMenuAndToolbarSizes)
{
    const QStringList named = {
        QStringLiteral("book-new"),      QStringLiteral("book-open"),        QStringLiteral("book-tidy"),
        QStringLiteral("book-backup"),   QStringLiteral("book-close"),       QStringLiteral("exit"),
        QStringLiteral("user-manage"),   QStringLiteral("user-rights"),      QStringLiteral("help-contents"),
        QStringLiteral("sales-statement"), QStringLiteral("web"),            QStringLiteral("tree-account"),
        QStringLiteral("tree-folder"),   QStringLiteral("tree-folder-open"), QStringLiteral("wizard"),
        QStringLiteral("doc-save"),      QStringLiteral("doc-print"),        QStringLiteral("doc-number"),
        QStringLiteral("row-add"),       QStringLiteral("row-delete"),       QStringLiteral("account-pick"),
        QStringLiteral("report-preview"), QStringLiteral("report-columns"),  QStringLiteral("report-find"),
        QStringLiteral("item-first"),    QStringLiteral("item-previous"),    QStringLiteral("item-next"),
        QStringLiteral("item-last"),     QStringLiteral("report-export"),    QStringLiteral("report-sample"),
        QStringLiteral("doc-kind"),
    };
    // Compared as whole sorted lists, so the check works both ways: a picture missing from the set
    // fails, and so does one added to the set but not named here. The list above can stay grouped
    // by use because a copy is sorted.
    EXPECT_EQ(Pictures::Names(), [&] {
        QStringList sorted = named;
        sorted.sort();
        return sorted;
    }());
    for (const QString& name : named) {
        SCOPED_TRACE(name.toStdString());
        for (const int side : {16, 32}) {
            const QPixmap pixmap = Pictures::Pixmap(name, QSize(side, side));
            ASSERT_EQ(pixmap.size(), QSize(side, side));
            // At least a tenth of the area must be drawn, in whole numbers: more than 25 of 256
            // pixels at side 16, more than 102 of 1024 at side 32. This catches a picture that
            // loads but comes out blank.
            EXPECT_GT(inkedPixels(pixmap), side * side / 10) << side;
        }
        EXPECT_FALSE(Pictures::Icon(name).isNull());
    }
    // An unknown name gives a null icon and does not throw.
    EXPECT_TRUE(Pictures::Icon(QStringLiteral("没有这张图")).isNull());
}
