// The seams every form relies on: scripted boxes, modal forms, settings and the clock.
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Printers.h"
#include "platform/settings/Settings.h"
#include "support/Keys.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <functional>
#include <QFontDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest-spi.h>
#include <stdexcept>

using namespace dialogs;
using testsupport::AppFixture;

// One flags argument carries three choices at once, and the record has to give them back apart:
// vbYesNo as buttons, vbQuestion as icon, vbDefaultButton2 as default button.
TEST_F(AppFixture, ScriptedYesNoBoxAnswersAndIsRecorded)
{
    // The answer is queued before the call, because MsgBox takes it from the script and returns at
    // once. A fragment is enough as the pattern: 删除 is found inside the longer two-line question.
    env.dialogs().expectMsgBox(QStringLiteral("删除"), vbNo);
    const int answer = MsgBox(QStringLiteral("确实要删除吗？\n不可恢复"), vbYesNo + vbQuestion + vbDefaultButton2);
    EXPECT_EQ(answer, vbNo);
    ASSERT_EQ(env.dialogs().recorded().size(), 1);
    const auto& box = env.dialogs().recorded().front();
    // The call passes no title, so this is the default one that MsgBox fills in.
    EXPECT_EQ(box.title, QStringLiteral("Corvane财务软件"));
    EXPECT_EQ(box.text, QStringLiteral("确实要删除吗？\n不可恢复"));
    EXPECT_EQ(box.icon, vbQuestion);
    EXPECT_EQ(box.buttons, vbYesNo);
    EXPECT_EQ(box.defaultButton, vbDefaultButton2);
}

TEST_F(AppFixture, ScriptIsMatchedByTextNotByOrder)
{
    // Registered in the reverse of the order in which the boxes are raised. A plain queue would
    // answer the first box with vbCancel and fail. The anchors make each pattern match a whole
    // text, not a part of it.
    env.dialogs().expectMsgBox(QStringLiteral("^二$"), vbCancel).expectMsgBox(QStringLiteral("^一$"), vbOK);
    EXPECT_EQ(MsgBox(QStringLiteral("一"), vbOKCancel), vbOK);
    EXPECT_EQ(MsgBox(QStringLiteral("二"), vbOKCancel), vbCancel);
}

TEST(ScriptedDialogsTest, UnexpectedBoxFailsWithItsText)
{
    // The macro passes when the block gives exactly one non-fatal failure whose message contains
    // the text below. The inner EXPECT_EQ must therefore hold: an unexpected box still returns
    // vbCancel, or a second failure would be counted.
    EXPECT_NONFATAL_FAILURE(
        {
            testsupport::ScriptedDialogs script;
            EXPECT_EQ(MsgBox(QStringLiteral("未找到系统安全库"), vbYesNoCancel), vbCancel);
        },
        "未找到系统安全库");
}

TEST(ScriptedDialogsTest, UnansweredExpectationFails)
{
    // Nothing in the block asks for the missing box, so the failure has to come from the script's
    // destructor. The script is declared inside the block for that reason; outside it, the failure
    // would arrive after the macro had stopped collecting.
    EXPECT_NONFATAL_FAILURE(
        {
            testsupport::ScriptedDialogs script;
            script.expectMsgBox(QStringLiteral("从未出现"), vbOK);
        },
        "从未出现");
}

TEST_F(AppFixture, CancelledInputAndFileDialogsAreResultsNotErrors)
{
    // std::nullopt plays the user's cancel for both dialogs, but the callers see it differently:
    // InputBox gives a text equal to the empty one, GetOpenFileName an optional without a value.
    env.dialogs().expectInputBox(QStringLiteral("名称"), std::nullopt).expectFile(std::nullopt);
    EXPECT_EQ(InputBox(QStringLiteral("请输入名称")), QString());
    EXPECT_FALSE(GetOpenFileName(QStringLiteral("打开"), QStringLiteral("账套文件|*.qpl")).has_value());
}

TEST_F(AppFixture, ModalFormIsHandedToTheTestInsteadOfBlocking)
{
    QDialog form;
    form.setWindowTitle(QStringLiteral("测试"));
    // The expectation is keyed by the form's class name. The callback gets the very form given to
    // ShowModal, which the changed title shows afterwards, and the number it returns becomes
    // ShowModal's result.
    env.dialogs().expectModal(QStringLiteral("QDialog"), [](QDialog& d) {
        d.setWindowTitle(QStringLiteral("已处理"));
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(ShowModal(form), QDialog::Accepted);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("已处理"));
}

TEST(DialogFilterTest, OriginalFilterBecomesQtFilter)
{
    // The input is a run of caption|patterns pairs. Each pair becomes "caption (patterns)", pairs
    // are joined by ;; and a semicolon between patterns becomes a blank, so *.txt;*.csv turns into
    // (*.txt *.csv). An empty filter stays empty.
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"账套文件|*.qpl", "账套文件 (*.qpl)"},
        {"Excel|*.xls|文本|*.txt;*.csv", "Excel (*.xls);;文本 (*.txt *.csv)"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qtFilterFromOriginal(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST_F(AppFixture, SettingsRoundTripInsideTheTestFolder)
{
    settings::SaveSetting(QStringLiteral("Corvane"), QStringLiteral("InfoA"), QStringLiteral("HideMessage"), QStringLiteral("1"));
    EXPECT_EQ(settings::GetSetting(QStringLiteral("Corvane"), QStringLiteral("InfoA"), QStringLiteral("HideMessage")),
              QStringLiteral("1"));
    // This key is not written here, so the fourth argument comes back as the default.
    EXPECT_EQ(settings::GetSetting(QStringLiteral("Corvane"), QStringLiteral("Wages"), QStringLiteral("ValidDigits"),
                                   QStringLiteral("2")),
              QStringLiteral("2"));
    // Storage has to lie below the environment's own folder; otherwise a test run would read and
    // overwrite the settings of whoever runs it. The ini file takes its name from the first
    // argument and must exist once SaveSetting has returned.
    EXPECT_TRUE(settings::storageFolder().startsWith(env.appFolder()));
    EXPECT_TRUE(QFile::exists(settings::storageFolder() + QStringLiteral("/Corvane.ini")));

    // The default asked for next is x, not the saved 1, so reading x back shows that the key
    // itself is gone.
    settings::DeleteSetting(QStringLiteral("Corvane"), QStringLiteral("InfoA"), QStringLiteral("HideMessage"));
    EXPECT_EQ(settings::GetSetting(QStringLiteral("Corvane"), QStringLiteral("InfoA"), QStringLiteral("HideMessage"),
                                   QStringLiteral("x")),
              QStringLiteral("x"));
}

TEST_F(AppFixture, AppFolderAndClockFollowTheTestEnvironment)
{
    // Both sides are compared as texts, so the environment's folder is first put into the absolute
    // spelling that app::appFolder() gives.
    EXPECT_EQ(app::appFolder(), QDir(env.appFolder()).absolutePath());
    EXPECT_EQ(app::appPath(QStringLiteral("System.mdw")), QDir(env.appFolder()).filePath(QStringLiteral("System.mdw")));
    EXPECT_EQ(app::today(), QDate(2024, 3, 5));
    // A leap day one minute before midnight: a shift forward by a single minute would already give
    // 1 March. The new fixed time replaces the one the fixture had set.
    app::setFixedNow(QDateTime(QDate(2000, 2, 29), QTime(23, 59)));
    EXPECT_EQ(app::today(), QDate(2000, 2, 29));
}

// The real box names its buttons in Chinese, without pictures, with the asked default and the cancel
// answer on Esc.
TEST(MessageBoxTest, ButtonsAreNamedInChineseWithoutPictures)
{
    // The flags are those MsgBox takes. The captions are compared as a set, while the default and
    // the Esc button are checked by name.
    struct Case {
        int flags;
        QStringList captions;
        QString defaultCaption;
        QString escapeCaption;
    };
    // Without a default flag the first button is the default; vbDefaultButton2 moves it to the
    // second, so vbYesNo gives 否. Esc takes 取消 where there is one, else 否 for yes/no, 终止 for
    // abort/retry/ignore, and the sole button of an OK box.
    const Case cases[] = {
        {vbOKOnly, {QStringLiteral("确定")}, QStringLiteral("确定"), QStringLiteral("确定")},
        {vbOKCancel, {QStringLiteral("确定"), QStringLiteral("取消")}, QStringLiteral("确定"), QStringLiteral("取消")},
        {vbYesNo + vbDefaultButton2, {QStringLiteral("是"), QStringLiteral("否")}, QStringLiteral("否"), QStringLiteral("否")},
        {vbYesNoCancel + vbDefaultButton3, {QStringLiteral("是"), QStringLiteral("否"), QStringLiteral("取消")},
         QStringLiteral("取消"), QStringLiteral("取消")},
        {vbRetryCancel, {QStringLiteral("重试"), QStringLiteral("取消")}, QStringLiteral("重试"), QStringLiteral("取消")},
        {vbAbortRetryIgnore, {QStringLiteral("终止"), QStringLiteral("重试"), QStringLiteral("忽略")},
         QStringLiteral("终止"), QStringLiteral("终止")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        const auto box = buildMessageBox({QStringLiteral("真的要退出吗？"), defaultTitle(), c.flags | vbQuestion});
        QStringList captions;
        // Every button keeps its answer in the property "answer". Turning that answer back into a
        // caption catches a button that shows one name and returns the value of another, which the
        // comparison of the whole set below would miss.
        for (QAbstractButton* button : box->buttons()) {
            captions << button->text();
            EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
            EXPECT_EQ(button->text(), buttonCaption(button->property("answer").toInt())) << "each button answers its name";
        }
        QStringList expected = c.captions;
        // The order of buttons() is not that of the table, so both lists are sorted before they
        // are compared.
        captions.sort();
        expected.sort();
        EXPECT_EQ(captions, expected);
        // ASSERT, because the pointer is used on the next line; the Esc button is guarded in the
        // same way.
        ASSERT_NE(box->defaultButton(), nullptr);
        EXPECT_EQ(box->defaultButton()->text(), c.defaultCaption);
        ASSERT_NE(box->escapeButton(), nullptr);
        EXPECT_EQ(box->escapeButton()->text(), c.escapeCaption);
    }
}

TEST(MessageBoxTest, AShortBoxIsWideEnoughForItsWholeTitle)
{
    for (const QString& text : {QStringLiteral("已保存！"), QStringLiteral("确定要删除这一行吗？")}) {
        const auto box = buildMessageBox({text, defaultTitle(), vbOKOnly | vbInformation});
        // The width is read after show(), when the box has been laid out. Both texts are shorter
        // than what would stretch the box by itself, so the title has to set the width.
        box->show();
        EXPECT_GE(box->width(), widthForTitle(defaultTitle())) << text.toStdString();
        // Guards the helper itself: it must ask for over 50 pixels more than the bare title text,
        // or the comparison above would pass with a title that is cut short.
        EXPECT_GT(widthForTitle(defaultTitle()), QFontMetrics(box->font()).horizontalAdvance(defaultTitle()) + 50);
        box->hide();
    }
}

namespace {

// Where the real box opened, asked while the window is shown (and made the active one or not); the
// box is answered with its first button.
QRect placeOfRealBox(QWidget& window, bool active)
{
    window.show();
    if (active)
        QApplication::setActiveWindow(&window);
    else
        QApplication::setActiveWindow(nullptr);
    // With no handler set, MsgBox opens the real window. The previous handler is remembered and
    // put back once the box is closed, so that later tests find it in place.
    Handler* scripted = &handler();
    setHandler(nullptr);
    QRect shown;
    // MsgBox does not return until the box is answered, so the test cannot look at the box after
    // the call. The timer fires inside the box's own event loop and has to be started before
    // MsgBox is called.
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                // Read before the click, which closes the box. The frame is included, so a title
                // bar that sticks out past the screen counts too.
                shown = box->frameGeometry();
                box->buttons().constFirst()->click();
            }
    });
    look.start(20);
    MsgBox(QStringLiteral("请选择部门！"), vbCritical);
    look.stop();
    setHandler(scripted);
    window.hide();
    return shown;
}

} // namespace

// Every box opens centred over the window that asks, also where no window manager made that window
// the active one, and never past the edge of the screen.
TEST(MessageBoxTest, ABoxOpensCentredOverTheWindowThatAsks)
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    // The third window starts 150 pixels left of the screen's last column and is 300 wide, so 149
    // pixels hang over the edge and its centre lies almost on it. A box centred there would leave
    // the screen and has to be moved back.
    const struct {
        const char* what;
        QRect window;
        bool active;
    } cases[] = {
        {"the active window", QRect(room.left() + 300, room.top() + 200, 500, 300), true},
        {"a window nothing made active", QRect(room.left() + 60, room.top() + 80, 420, 260), false},
        {"a window at the screen's right edge", QRect(room.right() - 150, room.top() + 100, 300, 200), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.setGeometry(c.window);
        const QRect box = placeOfRealBox(window, c.active);
        // An untouched QRect is invalid, so this fails when no box was measured.
        ASSERT_TRUE(box.isValid());
        EXPECT_TRUE(room.contains(box)) << box.x() << "," << box.y();
        // Centring is asked just of windows that lie wholly on the screen; the one at the edge has
        // to meet the screen rule alone. The distance of 2 leaves one pixel in each direction for
        // the halving of odd sizes.
        if (room.contains(c.window))
            EXPECT_LE((box.center() - window.frameGeometry().center()).manhattanLength(), 2)
                << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
    }
}

TEST(MessageBoxTest, QtsOwnDialogsGetChineseButtonsWithoutPictures)
{
    QDialog dialog;
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes
                                             | QDialogButtonBox::No | QDialogButtonBox::Close,
                                         &dialog);
    // Called after the button box has been built as a child of the dialog, since the buttons are
    // reached through the dialog. Looking them up by their standard role still works when the
    // texts have changed.
    nameButtonsInChinese(dialog);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    EXPECT_EQ(buttons->button(QDialogButtonBox::Yes)->text(), QStringLiteral("是"));
    EXPECT_EQ(buttons->button(QDialogButtonBox::No)->text(), QStringLiteral("否"));
    EXPECT_EQ(buttons->button(QDialogButtonBox::Close)->text(), QStringLiteral("关闭"));
    for (QAbstractButton* button : buttons->buttons())
        EXPECT_TRUE(button->icon().isNull());
}

// The real font dialog: OK without a change gives the font back as it came (the stored family and a size
// its list lacks), a change gives the change; the colour is offered only where it is asked for.
TEST(FontDialogTest, OkWithoutAChangeKeepsTheFontAndTheColourIsOfferedWhereAsked)
{
    QFont stored(QStringLiteral("宋体"));
    // Half a point needs setPointSizeF; setPointSize takes whole points and could not store 10.5.
    stored.setPointSizeF(10.5);
    const FontChoice initial{stored, QColor(Qt::red)};
    // Empty in the first round, filled in the second. The timer's callback holds it by reference,
    // so one timer serves both dialogs: it presses Return while this is empty, and applies the
    // change and accepts once it is set.
    std::function<void(QFontDialog&)> change;
    bool colorOffered = false;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // The font dialog is searched for as a child, because it sits inside an outer window
            // that also holds the colour button.
            auto* fonts = w->isVisible() ? w->findChild<QFontDialog*>() : nullptr;
            if (!fonts)
                continue;
            // Reset for each dialog found, so that the true of the first round does not carry over
            // into the second.
            colorOffered = false;
            for (QPushButton* b : w->findChildren<QPushButton*>())
                colorOffered |= b->text() == QStringLiteral("颜色(&C)...");
            if (change) {
                change(*fonts);
                static_cast<QDialog*>(w)->accept();
            } else {
                // Enter in the font's own boxes, once the box has the focus: until a window is active
                // nothing in it has the focus, and the key would have nowhere to go.
                testsupport::showActive(w);
                // The key goes out just when the focus lies in this window. Otherwise nothing is
                // sent and the next tick, 20 ms later, tries again.
                QWidget* box = QApplication::focusWidget();
                if (box && box->window() == w)
                    QTest::keyClick(box, Qt::Key_Return);
            }
        }
    });
    answerer.start(20);

    const auto kept = ChooseFontAndColor(initial);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->font.family(), QStringLiteral("宋体"));
    EXPECT_EQ(kept->font.pointSizeF(), 10.5);
    EXPECT_EQ(kept->color, QColor(Qt::red));
    EXPECT_TRUE(colorOffered);

    // Starts from the font the dialog shows, so that nothing but the size differs.
    change = [](QFontDialog& fonts) {
        QFont larger = fonts.currentFont();
        larger.setPointSize(20);
        fonts.setCurrentFont(larger);
    };
    const auto changed = ChooseFont(stored);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->pointSize(), 20);
    EXPECT_FALSE(colorOffered);
    answerer.stop();
}

// The real waiting window: nothing shows for a short wait; a long one shows the latest text and its
// button gives up; what the wait's question raises reaches the caller.
TEST(WaitingWindowTest, TheRealWindowShowsOnlyALongWaitAndCanBeGivenUp)
{
    // The waiting window is known by its button's object name, cmdGiveUp, and counted while it is
    // visible.
    const auto visibleWaits = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += w->isVisible() && w->findChild<QPushButton*>(QStringLiteral("cmdGiveUp")) ? 1 : 0;
        return n;
    };
    int asked = 0;
    bool shownWhileShort = false;
    // The question is answered with true at the third asking, and asked must stay at 3: the wait
    // ends there and does not ask again. The window is looked for from inside the question, since
    // the test gets no other turn during the wait.
    EXPECT_TRUE(WaitUntil({QString(), [] { return QStringLiteral("等"); },
                           [&] {
                               shownWhileShort |= visibleWaits() > 0;
                               return ++asked == 3;
                           },
                           10}));
    EXPECT_FALSE(shownWhileShort);
    EXPECT_EQ(asked, 3);

    QString shownText;
    QTimer clicker;
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* giveUp = w->isVisible() ? w->findChild<QPushButton*>(QStringLiteral("cmdGiveUp")) : nullptr) {
                // The text is read before the click, which ends the wait and takes the window
                // away.
                shownText = w->findChild<QLabel*>(QStringLiteral("lblWaiting"))->text();
                EXPECT_EQ(giveUp->text(), QStringLiteral("放弃"));
                giveUp->click();
            }
    });
    clicker.start(50);
    asked = 0;
    // asked grows from 0, so ++asked < 0 does not come true and the button is what ends this wait.
    // Giving up is reported as false.
    EXPECT_FALSE(WaitUntil({QString(), [&] { return QStringLiteral("第%1次").arg(asked); }, [&] { return ++asked < 0; }, 20}));
    clicker.stop();
    EXPECT_TRUE(shownText.startsWith(QStringLiteral("第"))) << shownText.toStdString();
    // 第0次 is the text before the first question. A higher number in the window shows that the text
    // is asked for again while the wait goes on.
    EXPECT_NE(shownText, QStringLiteral("第0次"));
    EXPECT_EQ(visibleWaits(), 0);

    // The counter goes on from the wait before; once it is past 5 the question throws. The
    // exception must leave WaitUntil with its own type, not end as a plain false.
    EXPECT_THROW(WaitUntil({QString(), [] { return QString(); },
                            [&] {
                                if (++asked > 5)
                                    throw std::runtime_error("lost");
                                return false;
                            },
                            10}),
                 std::runtime_error);
}

// Tests stand for a machine without any printer; otherwise the PDF printer always counts.
TEST_F(AppFixture, ThePrinterListCanStandForAMachineWithoutPrinters)
{
    // An empty list is an answer of its own, a machine with no printer; std::nullopt takes the
    // override away again. The PDF printer must then close the list, whatever real printers stand
    // before it.
    printing::overrideInstalledPrinters(QStringList());
    EXPECT_TRUE(printing::installedPrinters().isEmpty());
    printing::overrideInstalledPrinters(std::nullopt);
    ASSERT_FALSE(printing::installedPrinters().isEmpty());
    EXPECT_EQ(printing::installedPrinters().last(), printing::pdfPrinterName());
}
