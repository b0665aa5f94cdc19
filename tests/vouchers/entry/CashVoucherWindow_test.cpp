// The receipt and payment windows: a stored voucher opened with its header account and lines, a stored
// voucher that does not fit the form opened view-only, and the copy that printing takes; with the
// transfer window, the voucher's scale in a larger window and the place of the voucher-word list.
#include "CashVoucherFixture.h"

#include "inventory/store/KvJxcProposal.h"
#include "support/RecordingSurface.h"
#include "vouchers/entry/CashVoucherDrawing.h"
#include "vouchers/entry/VCH_lr_fk.h"
#include "vouchers/entry/VCH_lr_sk.h"
#include "vouchers/manage/basVoucherPrint.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <QToolBar>
#include <functional>
#include <vector>

using namespace entrytest;
using testsupport::RecordingSurface;

namespace {

// Vouchers get into these windows in two ways: as rows written to xpzk and then opened, or as
// figures set in the window's own lines after Load. The stored ones are number 1 of May 2024.
class CashVoucherWindowTest : public CashVoucherTest {
protected:
    // One stored row of voucher `word` 1 in May.
    static void storeCashLine(const QString& word, int fcash, const QString& account, const QString& debit,
                              const QString& credit)
    {
        // bj is True on every row, so each row's summary counts as typed on its own line. Debit
        // and credit are passed as text, and an empty one leaves that side blank.
        testsupport::InsertRow(QStringLiteral("xpzk"),
                               {{QStringLiteral("fdate"), QDateTime(QDate(2024, 5, 10), QTime(0, 0))},
                                {QStringLiteral("fdate1"), QStringLiteral("2024-5-10")},
                                {QStringLiteral("fperiod"), QStringLiteral("202405")},
                                {QStringLiteral("ue"), QStringLiteral("5")},
                                {QStringLiteral("fgroup"), word},
                                {QStringLiteral("fnum"), QStringLiteral("1")},
                                {QStringLiteral("fcash"), QString::number(fcash)},
                                {QStringLiteral("facctid"), account},
                                {QStringLiteral("facctid1"), account},
                                {QStringLiteral("kmname"), ACCT_Pub::GetAccountFullNameText(account)},
                                {QStringLiteral("fexp"), QStringLiteral("收到货款")},
                                {QStringLiteral("bj"), true},
                                {QStringLiteral("fdebit"), debit},
                                {QStringLiteral("fcredit"), credit},
                                {QStringLiteral("fserialno"), QStringLiteral("3")},
                                {QStringLiteral("fpreparer"), QStringLiteral("制单员")}});
    }

    template <class Window>
    static std::unique_ptr<Window> openStored(const QString& word)
    {
        // The mark, the open flag and the word are set before Load, because Load is where the
        // window brings in the stored voucher.
        MarkVoucher(QStringLiteral("5"), word, QStringLiteral("1"));
        mdlGlobal::gblnOpenVoucher = true;
        auto form = std::make_unique<Window>();
        form->CredenceWord = word;
        form->Load();
        return form;
    }

    // A new voucher of the window on screen with lines of 100.00 and 50.00 against the cash account.
    template <class Window>
    static std::unique_ptr<Window> newVoucherOf150(const QString& word)
    {
        // Load runs first and the figures go in afterwards, so loading cannot replace them. The
        // cash account gets 0, since its 150.00 is the total of the two lines.
        auto form = std::make_unique<Window>();
        form->CredenceWord = word;
        form->Load();
        CashVoucherLines& v = form->Voucher();
        setCashLine(v, FixedLine, {}, QStringLiteral("1001"), 0);
        setCashLine(v, 0, QStringLiteral("收到货款"), QStringLiteral("6001"), 10000);
        setCashLine(v, 1, {}, QStringLiteral("6001"), 5000);
        return form;
    }

    // A new voucher in each of the three entry windows, with the layout its surface is drawn from.
    struct OpenedEntryWindow {
        std::unique_ptr<VoucherEntryWindow> form;
        // Points into the window held by form and is valid just as long as that window lives.
        VoucherLayout* layout;
    };
    static std::vector<std::function<OpenedEntryWindow()>> entryWindows()
    {
        // The list holds functions and not windows, so a test opens one window, finishes with it
        // and only then opens the next.
        return {
            [] {
                auto form = openWindow();
                // The layout's address is taken while form still owns the window: after the move
                // form is empty. Moving the pointer leaves the window where it is, so the address
                // stays good.
                VoucherLayout* layout = &form->Layout();
                return OpenedEntryWindow{std::move(form), layout};
            },
            [] {
                auto form = openCash(CashKind::Receipt);
                VoucherLayout* layout = &form->Layout();
                return OpenedEntryWindow{std::move(form), layout};
            },
            [] {
                auto form = openCash(CashKind::Payment);
                VoucherLayout* layout = &form->Layout();
                return OpenedEntryWindow{std::move(form), layout};
            },
        };
    }

    // The rows printing writes for the copy, as "Fcash debit credit".
    static QStringList printedRows(const basVoucherPrint::ScreenVoucher& copy)
    {
        // An EXPECT, since ASSERT cannot be used in a function that returns a value. Printing goes
        // through the draft table under the tag DP, which keeps the copy apart from the stored
        // vouchers.
        EXPECT_EQ(basVoucherPrint::WriteCurrentVoucher(QStringLiteral("DP"), copy), 0);
        QStringList rows;
        // Fcash is text, so Val puts row 10 after row 2 and not before it.
        auto rs = mdlDAO::OpenRecordset(
            QStringLiteral("SELECT Fcash, Fdebit, Fcredit FROM lsxpzk WHERE Fmodule = 'DP' ORDER BY Val(Fcash)"));
        // Null becomes empty text, so a blank side still leaves its space: a row that ends in a
        // space has a debit only, and two spaces after the row number mean a credit only.
        for (; !rs->eof(); rs->moveNext())
            rows << vb::CStr(vb::Nz(rs->field(0), QString())) + u' ' + vb::CStr(vb::Nz(rs->field(1), QString())) + u' '
                        + vb::CStr(vb::Nz(rs->field(2), QString()));
        return rows;
    }
};

} // namespace

// A document's voucher is dated by the document: voucher entry moves its day, never its month.
TEST_F(CashVoucherWindowTest, ADocumentsProposalKeepsItsMonth)
{
    // A balanced receipt is stored and copied to the draft table as J17, in the place of a
    // proposal made from a document of May 2024.
    storeCashLine(QStringLiteral("收"), 0, QStringLiteral("1001"), QStringLiteral("150.00"), {});
    storeCashLine(QStringLiteral("收"), 1, QStringLiteral("6001"), {}, QStringLiteral("150.00"));
    KvJxc::CopyVoucherToDraft(QStringLiteral("J17"), QStringLiteral("收"), QStringLiteral("1"), 2024, 5);
    const auto draft = [] { return dump({QStringLiteral("lsxpzk")}); };
    const QStringList before = draft();
    mdlGlobal::gblnOpenVoucher = true;
    auto form = std::make_unique<VCH_lr_sk>();
    form->CredenceWord = QStringLiteral("收");
    // The tag is set before Load, so the window opens the draft J17 and treats its month as bound
    // to a document.
    form->Jxc_调用 = QStringLiteral("J17");
    form->Load();
    ASSERT_EQ(form->Header().ue, QStringLiteral("5"));

    // The expected message box is announced before the step that raises it. Leaving the month
    // field with 6 must put 5 back, not just complain.
    boxes.expectMsgBox(QStringLiteral("^凭证日期必须在单据所在月份！$"), dialogs::vbOK);
    form->Editor()->setText(QStringLiteral("6"));
    form->LostMonthFocus();
    EXPECT_EQ(form->Header().ue, QStringLiteral("5"));

    // Setting the header directly goes round the check of the month field, so
    // WhenPressInputNextAccout has to refuse the month on its own. The changed flag is set by hand
    // because nothing was typed.
    form->Header().ue = QStringLiteral("6");
    mdlGlobal::gblnVoucherDirty = true;
    boxes.expectMsgBox(QStringLiteral("^凭证日期必须在单据所在月份！$"), dialogs::vbOK);
    form->WhenPressInputNextAccout();
    EXPECT_TRUE(form->State().CheckFailed);
    EXPECT_EQ(draft(), before);
}

TEST_F(CashVoucherWindowTest, StoredReceiptOpensWithItsHeaderAccountAndLines)
{
    storeCashLine(QStringLiteral("收"), 0, QStringLiteral("1001"), QStringLiteral("150.00"), {});
    storeCashLine(QStringLiteral("收"), 1, QStringLiteral("6001"), {}, QStringLiteral("100.00"));
    storeCashLine(QStringLiteral("收"), 2, QStringLiteral("6001"), {}, QStringLiteral("50.00"));
    auto form = openStored<VCH_lr_sk>(QStringLiteral("收"));

    const CashVoucherLines& v = form->Voucher();
    EXPECT_EQ(v.text(&VoucherLine::AccoutCode, FixedLine), QStringLiteral("1001"));
    EXPECT_EQ(v.lines.AccoutCode[0], QStringLiteral("6001"));
    EXPECT_EQ(CentsOf(v.lines.LendMoney[0]), 10000);
    EXPECT_EQ(CentsOf(v.lines.LendMoney[1]), 5000);
    EXPECT_TRUE(v.lines.AccoutCode[2].isEmpty());
    EXPECT_EQ(form->CredenceSum(), 15000);
    EXPECT_FALSE(form->ControlInput);

    // the surface shows the header account in its box and the total under the line amounts
    RecordingSurface surface(CashSurfaceWidth, CashSurfaceHeight);
    {
        QPainter p(&surface);
        DrawCashVoucher(p, CashVoucherView{form->Layout(), form->Header(), v, form->State()});
    }
    const Rect header = form->Layout().HeaderAccountRect();
    EXPECT_TRUE(surface.allText().contains(QStringLiteral("库存现金")));
    QString inHeader;
    for (const auto& t : surface.textsIn(ToQRect(header)))
        inHeader += t.text;
    EXPECT_EQ(inHeader, QStringLiteral("库存现金"));
    QString total;
    // The total is recorded in pieces, so they are put in order by x and joined: 15000 is 150.00
    // without the point.
    auto digits = surface.textsIn(ToQRect(form->Layout().AmountSumRect()));
    std::sort(digits.begin(), digits.end(), [](const auto& a, const auto& b) { return a.baseline.x() < b.baseline.x(); });
    for (const auto& t : digits)
        total += t.text;
    EXPECT_EQ(total, QStringLiteral("15000"));
}

TEST_F(CashVoucherWindowTest, StoredVoucherWithTwoHeaderRowsOpensViewOnly)
{
    // The voucher balances, 100.00 + 50.00 = 150.00; it is the second debit account alone that
    // does not fit the form's single header box.
    storeCashLine(QStringLiteral("收"), 0, QStringLiteral("1001"), QStringLiteral("100.00"), {});
    storeCashLine(QStringLiteral("收"), 1, QStringLiteral("100201"), QStringLiteral("50.00"), {});
    storeCashLine(QStringLiteral("收"), 2, QStringLiteral("6001"), {}, QStringLiteral("150.00"));
    auto form = openStored<VCH_lr_sk>(QStringLiteral("收"));

    EXPECT_TRUE(form->ControlInput);
    EXPECT_FALSE(form->ToolbarButton(2)->isEnabled());
    EXPECT_FALSE(form->MenuItem(QStringLiteral("cp"))->isEnabled());
    EXPECT_TRUE(form->Editor()->isReadOnly());
}

TEST_F(CashVoucherWindowTest, PrintCopyPutsTheTotalOnTheHeaderLineOnItsSide)
{
    {
        SCOPED_TRACE("receipt: the cash line takes the debit");
        auto form = newVoucherOf150<VCH_lr_sk>(QStringLiteral("收"));
        EXPECT_EQ(printedRows(form->PrintCopy()),
                  (QStringList{QStringLiteral("0 150.00 "), QStringLiteral("1  100.00"), QStringLiteral("2  50.00")}));
    }
    {
        SCOPED_TRACE("payment: the cash line takes the credit");
        auto form = newVoucherOf150<VCH_lr_fk>(QStringLiteral("付"));
        EXPECT_EQ(printedRows(form->PrintCopy()),
                  (QStringList{QStringLiteral("0  150.00"), QStringLiteral("1 100.00 "), QStringLiteral("2 50.00 ")}));
    }
}

TEST_F(CashVoucherWindowTest, HeaderBoxListsOnlyCashAndBankAccountsWithoutSubAccounts)
{
    // These updates decide which accounts count as cash or bank. 1002 is marked as well, but it
    // has the sub-account 100201 and must therefore be left out of the list.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET kmxz = '现金科目' WHERE Facctid = '1001'"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET kmxz = '银行存款' WHERE Facctid IN ('1002', '100201')"));
    auto form = std::make_unique<VCH_lr_fk>();
    form->CredenceWord = QStringLiteral("付");
    form->Load();
    const Rect box = form->Layout().HeaderAccountRect();
    form->MouseDown(box.left + 1, box.top + 1);

    EXPECT_EQ(form->State().Current, Field::InLend) << "the payment's header box is its credit";
    EXPECT_EQ(form->CashCodes(), (QStringList{QStringLiteral("1001"), QStringLiteral("100201")}));
    QListWidget* list = form->List(QStringLiteral("List7"));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("工商银行-100201"));
}

// A larger window draws the voucher at one larger scale, centred below the toolbar, which stays under
// the menu; a press lands in the cell drawn under it, the editor covers that cell at the same scale,
// and the surface's own picture keeps the voucher's pixels. Alike in the three entry windows.
TEST_F(CashVoucherWindowTest, TheVoucherScalesWithItsWindowAndPressesFollowTheScale)
{
    for (const auto& open : entryWindows()) {
        OpenedEntryWindow opened = open();
        VoucherEntryWindow& form = *opened.form;
        SCOPED_TRACE(form.objectName().toStdString());
        form.show();
        QApplication::processEvents();
        auto* surface = static_cast<EntrySurface*>(form.Surface());
        EXPECT_DOUBLE_EQ(surface->Scale(), 1.0) << "the test screen holds the voucher only at its own size";

        form.resize(1500, 1200);
        QApplication::processEvents();
        const QWidget* viewport = surface->parentWidget();
        const QSize voucher = surface->VoucherSize();
        const double scale = surface->Scale();
        // The smaller of the two ratios is taken, so the whole voucher fits: one of 800 by 500 in
        // a viewport of 1600 by 1200 would give the ratios 2.0 and 2.4 and the scale 2.0.
        EXPECT_DOUBLE_EQ(scale, std::min(double(viewport->width()) / voucher.width(),
                                         double(viewport->height()) / voucher.height()));
        // Without a clear enlargement the checks below could pass even if positions were not
        // scaled.
        EXPECT_GT(scale, 1.5);
        EXPECT_NEAR(surface->width(), voucher.width() * scale, 1);
        EXPECT_NEAR(surface->height(), voucher.height() * scale, 1);
        // Viewport width less surface width is the free space; twice the left margin equals it
        // when both margins are the same. One pixel is allowed for rounding.
        EXPECT_LE(std::abs(viewport->width() - surface->width() - 2 * surface->x()), 1) << "centred across";
        EXPECT_LE(std::abs(viewport->height() - surface->height() - 2 * surface->y()), 1) << "centred down";
        const auto* menu = form.findChild<QMenuBar*>();
        const auto* toolbar = form.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
        // QRect::bottom() is the last row inside the rectangle, so the widget below starts one
        // pixel further down.
        EXPECT_EQ(toolbar->geometry().top(), menu->geometry().bottom() + 1) << "the toolbar under the menu";
        EXPECT_EQ(viewport->geometry().top(), toolbar->geometry().bottom() + 1);

        const Rect cell = opened.layout->Cell(Abstract, 0);
        // The layout keeps its cells in unscaled units, and a mouse press comes in pixels of the
        // enlarged surface. With a cell at left 100 and scale 2, the press goes to (100 + 5) * 2 =
        // 210.
        const QPoint press(int((cell.left + 5) * scale), int((cell.top + 5) * scale));
        QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, press);
        EXPECT_EQ(form.State().Current, Field::InAbstract);
        EXPECT_EQ(form.State().TextRow, 0);
        const QRect editor = form.Editor()->geometry();
        EXPECT_TRUE(editor.contains(press));
        EXPECT_NEAR(editor.left(), (cell.left + 2) * scale, 1);
        EXPECT_NEAR(editor.bottom() + 1, cell.bottom * scale, 1);
        EXPECT_NEAR(form.Editor()->font().pointSizeF(), 12 * scale, 0.01) << "the editor's text grows with the voucher";
        EXPECT_EQ(form.Grab().size(), voucher);
        form.hide();
    }
}

// At its first show a window takes its scale from the screen before it loads: the fonts it sets while
// loading must keep that scale, or the editor types in 12 points over a larger voucher.
TEST_F(CashVoucherWindowTest, AWindowLoadedAtALargerScaleKeepsItsEditorAtThatScale)
{
    // These windows are only constructed, not loaded, because the scale has to be set between the
    // two steps.
    const std::function<std::unique_ptr<VoucherEntryWindow>()> windows[] = {
        [] { return std::unique_ptr<VoucherEntryWindow>(std::make_unique<VCH_lr_zz>()); },
        [] { return std::unique_ptr<VoucherEntryWindow>(std::make_unique<VCH_lr_sk>()); },
        [] { return std::unique_ptr<VoucherEntryWindow>(std::make_unique<VCH_lr_fk>()); },
    };
    const QString words[] = {QStringLiteral("记"), QStringLiteral("收"), QStringLiteral("付")};
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<VoucherEntryWindow> form = windows[i]();
        SCOPED_TRACE(form->objectName().toStdString());
        form->CredenceWord = words[i];
        // Takes the place of the scale that the first show would set on a larger screen; with 2.0
        // the 12-point text must come out at 24.
        static_cast<EntrySurface*>(form->Surface())->SetScale(2.0);
        form->Load();
        EXPECT_NEAR(form->Editor()->font().pointSizeF(), 24.0, 0.01);
    }
}

// Ctrl+B's voucher words drop from under the voucher's number line, above the editor
// of the attachments box, in the lists' 宋体 10.5 points: alike in the three windows.
// Closing a window: once the window's own destructors have run, focus and key events that reach its
// editor or surface run no handler of the window that is gone (the surface goes first, with the boxes).
TEST_F(CashVoucherWindowTest, EventsWhileAWindowIsDestroyedReachNoHandler)
{
    for (const auto& open : entryWindows()) {
        OpenedEntryWindow opened = open();
        SCOPED_TRACE(opened.form->objectName().toStdString());
        opened.form->show();
        QApplication::processEvents();
        // QPointer turns null by itself when its widget is destroyed, so the code that runs during
        // destruction can tell which of the two still exists.
        const QPointer<QLineEdit> editor = opened.form->findChild<QLineEdit*>(QStringLiteral("Text1"));
        const QPointer<QWidget> surface = opened.form->Surface();
        ASSERT_TRUE(editor && surface);
        // the first child that the dialog deletes while the editor and the surface are still alive
        const auto holds = [](const QObject* ancestor, const QObject* object) {
            // True for the object itself and for anything below it. Skipping such children
            // matters, since deleting one of them would take the editor or the surface with it.
            for (; object; object = object->parent())
                if (object == ancestor)
                    return true;
            return false;
        };
        QObject* first = nullptr;
        // Qt deletes children in the order of this list, after the window's own destructors have
        // finished, so the first match gives the earliest moment at which to send the events.
        for (QObject* child : opened.form->children())
            if (!holds(child, editor) && !holds(child, surface)) {
                first = child;
                break;
            }
        ASSERT_TRUE(first);
        bool reached = false;
        // destroyed is sent from within the deletion of the window's children, when the window's
        // own part is already gone. reached is caught by reference and outlives the window, which
        // goes at the reset below.
        QObject::connect(first, &QObject::destroyed, [&reached, editor, surface] {
            reached = true;
            QFocusEvent focus(QEvent::FocusIn);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
            for (QWidget* target : {static_cast<QWidget*>(editor.data()), surface.data()})
                if (target)
                    for (QEvent* event : std::initializer_list<QEvent*>{&focus, &press, &release})
                        QCoreApplication::sendEvent(target, event);
        });
        opened.form.reset();
        // Shows that the slot ran at all; without this check the test could pass with nothing
        // tried.
        EXPECT_TRUE(reached);
        EXPECT_TRUE(env.dialogs().recorded().isEmpty());
    }
}

TEST_F(CashVoucherWindowTest, TheVoucherWordListDropsFromUnderTheNumberAboveTheEditor)
{
    for (const auto& open : entryWindows()) {
        OpenedEntryWindow opened = open();
        VoucherEntryWindow& form = *opened.form;
        SCOPED_TRACE(form.objectName().toStdString());
        ASSERT_EQ(form.State().Current, Field::InFdj);
        form.WhenPressPzzKey();
        QListWidget* words = form.List(QStringLiteral("List5"));
        EXPECT_FALSE(words->isHidden());
        EXPECT_GT(words->count(), 0);
        const int numberLine = opened.layout->Wide().Num.bottom;
        EXPECT_EQ(words->geometry(), QRect(450, numberLine + 2, 165, 100));
        EXPECT_LE(words->geometry().left(), opened.layout->Wide().Word.left) << "under the whole 记字第 号";
        EXPECT_GE(words->geometry().right(), opened.layout->Wide().Num.right);
        EXPECT_EQ(words->font().family(), QStringLiteral("宋体"));
        EXPECT_DOUBLE_EQ(words->font().pointSizeF(), 10.5);
        // Qt keeps sibling widgets in stacking order with the last child on top, so a higher index
        // means drawn above.
        const QObjectList& stacked = form.Surface()->children();
        EXPECT_GT(stacked.indexOf(words), stacked.indexOf(form.Editor())) << "the list is drawn above the editor";
    }
}
