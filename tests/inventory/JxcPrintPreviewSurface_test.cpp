// The page of the document preview in its frame: centred where it fits, 10 mm (4 mm reduced) from
// the frame's edge where it does not, and scroll bars that move it until three quarters of it have
// passed out of view, in steps of 50 and 25 mm (20 and 10 reduced).
#include "inventory/printing/JxcPrintControl.h"
#include "inventory/printing/JxcPrintPreview.h"
#include "inventory/store/JxcPrintSettings.h"
#include "inventory/printing/Kv_Report.h"

#include "InventoryBook.h"
#include "platform/print/Printers.h"

#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace JxcPrint {
void PrintTo(const ScrollBarRange& r, std::ostream* out)
{
    *out << '{' << r.min << ", " << r.max << ", " << r.largeChange << ", " << r.smallChange << '}';
}
} // namespace JxcPrint

namespace {

using JxcPrint::ScrollBarRange;

int pixels(double mm) { return qRound(mm * printing::TwipsPerMm / 15.0); }

// The figures in the original's sense (value from min down to max) of a bar on the window.
ScrollBarRange figures(const QScrollBar& bar)
{
    return {-bar.minimum(), -bar.maximum(), bar.pageStep(), bar.singleStep()};
}

TEST(PreviewPagePlacement, FiguresOfThePageAndItsBars)
{
    const struct {
        const char* name;
        QSizeF page, frame;
        double s;
        bool horizontal, vertical;
        QPointF pageAt;
        ScrollBarRange across, down;
    } cases[] = {
        // three quarters of 202 and 206 mm are 151.5 and 154.5: a half goes to the even neighbour
        {"both bars at full size", {202, 206}, {100, 100}, 1, true, true, {10, 10}, {10, -152, 50, 25}, {10, -154, 50, 25}},
        {"reduced, too tall only", {80, 105.6}, {200, 50}, 2.5, false, true, {60, 4}, {4, -60, 20, 10}, {4, -79, 20, 10}},
        // within 5.1 mm of the frame the page is centred, even if an edge falls outside
        {"a little too wide", {203, 100}, {200, 104}, 1, false, false, {-1.5, 2}, {10, -152, 50, 25}, {10, -75, 50, 25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const JxcPrint::ScrollBars bars = JxcPrint::ArrangeScrollBars(c.page, c.frame, c.s);
        EXPECT_EQ(bars.horizontal, c.horizontal);
        EXPECT_EQ(bars.vertical, c.vertical);
        EXPECT_EQ(bars.pageAt, c.pageAt);
        EXPECT_EQ(bars.across, c.across);
        EXPECT_EQ(bars.down, c.down);
    }
}

class PreviewSurfaceTest : public inventorytest::InventoryBookTest {
protected:
    void SetUp() override
    {
        InventoryBookTest::SetUp();
        setUpModule();
        saved_ = printing::currentPrinter();
        printing::currentPrinter().orientation = 1;
        printing::currentPrinter().widthTwips = 11340;  // 200 mm
        printing::currentPrinter().heightTwips = 16329; // 288 mm: a sheet of 200 by 264
        JxcPrint::EnsurePrintInfoTable();
        bufferDocument(1);
    }
    void TearDown() override
    {
        printing::currentPrinter() = saved_;
        InventoryBookTest::TearDown();
    }
    // A stock-in document of one line in the print buffer.
    static void bufferDocument(int id)
    {
        testsupport::InsertRow(QStringLiteral("jxcgcb_bak"),
                               {{QStringLiteral("dh"), QStringLiteral("R%1").arg(id)}, {QStringLiteral("id"), QString::number(id)},
                                {QStringLiteral("sxh"), QStringLiteral("1")}, {QStringLiteral("hwmc"), QStringLiteral("货")},
                                {QStringLiteral("fsrq"), QStringLiteral("2024-3-%1").arg(id)}});
    }
    // The preview as the print dialog of the stock-in list opens it, handed to `look` while open.
    void openPreview(const std::function<void(JxcPrintPreview&)>& look)
    {
        Kv_Report dialog;
        dialog.DocType = QStringLiteral("J03");
        dialog.TimeStr = 3;
        dialog.Form_Load();
        bool looked = false;
        env.dialogs().expectModal(QStringLiteral("JxcPrintPreview"), [&](QDialog& shown) {
            shown.show();
            look(static_cast<JxcPrintPreview&>(shown));
            looked = true;
            shown.reject();
            return int(QDialog::Rejected);
        });
        dialog.actPreview->trigger();
        EXPECT_TRUE(looked);
    }
    // A click on the part of the page in view, clear of the bars.
    static void clickPage(JxcPrintPreview& p)
    {
        QRect free = p.PicFrame->rect();
        if (p.VScroll1->isVisible())
            free.setRight(p.VScroll1->x() - 1);
        if (p.HScroll1->isVisible())
            free.setBottom(p.HScroll1->y() - 1);
        const QRect seen = p.Picture1->geometry() & free;
        ASSERT_FALSE(seen.isEmpty());
        QTest::mouseClick(p.Picture1, Qt::LeftButton, {}, p.Picture1->mapFrom(p.PicFrame, seen.center()));
    }
    // A click on the arrow at the far end of a bar.
    static void clickFarArrow(QScrollBar& bar)
    {
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = bar.orientation();
        if (bar.orientation() == Qt::Horizontal)
            option.state |= QStyle::State_Horizontal;
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.sliderPosition = bar.sliderPosition();
        option.sliderValue = bar.value();
        option.singleStep = bar.singleStep();
        option.pageStep = bar.pageStep();
        option.subControls = QStyle::SC_All;
        const QRect arrow = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, &bar);
        QTest::mouseClick(&bar, Qt::LeftButton, {}, arrow.center());
    }

private:
    printing::PrinterSettings saved_;
};

// The sheet is 200 by 264 mm at full size, 80 by 105.6 mm reduced. Each case changes the zoom with
// a click on the page, as the user does, so every case starts with fresh bars.
TEST_F(PreviewSurfaceTest, ThePageStandsInItsFrameAndItsBarsMoveIt)
{
    const struct {
        const char* name;
        QSize frame; // millimetres
        bool full;
        bool horizontal, vertical;
        ScrollBarRange across, down;
    } cases[] = {
        {"reduced page that fits", {230, 180}, false, false, false, {}, {}},
        {"full page too tall", {230, 180}, true, false, true, {}, {10, -198, 50, 25}},
        {"reduced page too tall", {170, 80}, false, false, true, {}, {4, -79, 20, 10}},
        {"full page too wide and too tall", {170, 80}, true, true, true, {10, -150, 50, 25}, {10, -198, 50, 25}},
    };
    openPreview([&](JxcPrintPreview& p) {
        ASSERT_EQ(p.control().pageCount(), 1);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // the window grows or shrinks by what the frame needs
            p.resize(p.size() + QSize(pixels(c.frame.width()), pixels(c.frame.height())) - p.PicFrame->size());
            QCoreApplication::processEvents();
            ASSERT_EQ(p.PicFrame->size(), QSize(pixels(c.frame.width()), pixels(c.frame.height())));
            if (p.control().fullScale() != c.full)
                clickPage(p);
            ASSERT_EQ(p.control().fullScale(), c.full);
            EXPECT_EQ(p.HScroll1->isVisible(), c.horizontal);
            EXPECT_EQ(p.VScroll1->isVisible(), c.vertical);
            EXPECT_EQ(p.Picture2->isVisible(), c.horizontal && c.vertical);

            const QSize frame = p.PicFrame->size(), page = p.Picture1->size();
            if (c.horizontal) {
                EXPECT_EQ(figures(*p.HScroll1), c.across);
                EXPECT_EQ(p.Picture1->x(), pixels(c.across.min));
                EXPECT_EQ(p.HScroll1->geometry(), QRect(0, frame.height() - p.HScroll1->height(),
                                                        frame.width() - (c.vertical ? p.VScroll1->width() : 0),
                                                        p.HScroll1->height()));
            } else {
                EXPECT_NEAR(p.Picture1->x(), (frame.width() - page.width()) / 2, 1);
            }
            if (c.vertical) {
                EXPECT_EQ(figures(*p.VScroll1), c.down);
                EXPECT_EQ(p.Picture1->y(), pixels(c.down.min));
                EXPECT_EQ(p.VScroll1->geometry(), QRect(frame.width() - p.VScroll1->width(), 0, p.VScroll1->width(),
                                                        frame.height() - (c.horizontal ? p.HScroll1->height() : 0)));
                // the arrow moves the page one small change, the end of the bar three quarters out of view
                clickFarArrow(*p.VScroll1);
                EXPECT_EQ(p.Picture1->y(), pixels(c.down.min - c.down.smallChange));
                p.VScroll1->setValue(p.VScroll1->maximum());
                EXPECT_EQ(p.Picture1->y(), pixels(c.down.max));
            } else {
                EXPECT_NEAR(p.Picture1->y(), (frame.height() - page.height()) / 2, 1);
            }
            if (c.horizontal) {
                clickFarArrow(*p.HScroll1);
                EXPECT_EQ(p.Picture1->x(), pixels(c.across.min - c.across.smallChange));
            }
        }
    });
}

// Turning the page keeps the bars where the user left them; a larger window keeps them too, until
// the page fits and is centred.
TEST_F(PreviewSurfaceTest, TurningAndResizingKeepWhereTheUserScrolled)
{
    bufferDocument(2);
    openPreview([&](JxcPrintPreview& p) {
        p.resize(p.size() + QSize(pixels(230), pixels(150)) - p.PicFrame->size());
        QCoreApplication::processEvents();
        clickPage(p);
        ASSERT_TRUE(p.VScroll1->isVisible());
        p.VScroll1->setValue(40);
        QTest::mouseClick(p.cmdPreview[1], Qt::LeftButton);
        EXPECT_EQ(p.lblPage->text(), QStringLiteral("第2页(共2页)"));
        EXPECT_EQ(p.VScroll1->value(), 40);
        EXPECT_EQ(p.Picture1->y(), -pixels(40));

        QWheelEvent notch(QPointF(10, 10), p.Picture1->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(p.Picture1, &notch);
        EXPECT_GT(p.VScroll1->value(), 40) << "the wheel moves the page up";
        const int scrolled = p.VScroll1->value();

        p.resize(p.size() + QSize(0, pixels(20)));
        QCoreApplication::processEvents();
        EXPECT_EQ(p.VScroll1->value(), scrolled);
        EXPECT_EQ(p.Picture1->y(), -pixels(scrolled));

        p.resize(p.size() + QSize(0, pixels(300)));
        QCoreApplication::processEvents();
        EXPECT_FALSE(p.VScroll1->isVisible());
        EXPECT_NEAR(p.Picture1->y(), (p.PicFrame->height() - p.Picture1->height()) / 2, 1);
    });
}

} // namespace
