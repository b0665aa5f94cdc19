/*
 * Runs an editor through each pairing of a way out with an answer to the save question.
 * CheckEveryWayOut scripts the answer on env.dialogs(), OnLeavingEditor hands the work to the
 * modal expectation, and that work types, calls leave and reads the recorded boxes through asked.
 * Each pairing opens an editor anew: three ways unchanged and three times three with typing,
 * twelve openings in all. What was stored is checked only after the opener has returned.
 */
#include "support/LeavingEditors.h"

#include "platform/dialogs/Dialogs.h"
#include "support/Keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace testsupport {

namespace {

const QString kQuestion = QStringLiteral("数据已经改变，是否保存？");

enum class Way { Esc, CloseBox, Button };
const char* wayName(Way w) { return w == Way::Esc ? "Esc" : w == Way::CloseBox ? "close box" : "关闭/取消"; }

// The 关闭, 取消 or 退出 button of a window, by its caption.
QAbstractButton* leavingButton(QWidget& window)
{
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        // The bracketed mnemonic goes whole before any lone ampersand: "关闭(&C)" becomes "关闭",
        // where removing the ampersand first would leave "关闭(C)".
        const QString caption = QString(b->text()).remove(QStringLiteral("(&C)")).remove(QStringLiteral("(&Q)")).remove(u'&');
        if (b->isVisible() && (caption == QStringLiteral("关闭") || caption == QStringLiteral("取消") || caption == QStringLiteral("退出")))
            return b;
    }
    return nullptr;
}

void leave(QDialog& editor, Way way)
{
    switch (way) {
    case Way::Esc:
        keyOnFocus(Qt::Key_Escape);
        break;
    case Way::CloseBox:
        editor.close();
        break;
    case Way::Button:
        if (QAbstractButton* b = leavingButton(editor))
            QTest::mouseClick(b, Qt::LeftButton);
        else
            ADD_FAILURE() << "no 关闭/取消 button";
        break;
    }
    QApplication::processEvents();
}

// Whether the question came, in its own words, buttons, icon and title.
bool asked(const ScriptedDialogs& boxes)
{
    // The first box with the question's text decides: one with other buttons, icon or title counts
    // as not asked.
    for (const RecordedBox& box : boxes.recorded())
        if (box.kind == QStringLiteral("MsgBox") && box.text == kQuestion)
            return box.buttons == dialogs::vbYesNoCancel && box.icon == dialogs::vbExclamation && box.title == dialogs::defaultTitle();
    return false;
}

std::string shownBoxes(const ScriptedDialogs& boxes)
{
    QStringList texts;
    for (const RecordedBox& box : boxes.recorded())
        texts << box.kind + u' ' + box.text;
    return texts.join(u'\n').toStdString();
}

} // namespace

// The name must be the full class name, as the pattern is anchored at both ends. The work is
// captured by reference, so e.open() has to show the editor before it returns.
void OnLeavingEditor(TestEnvironment& env, const LeavingEditor& e, const std::function<void(QDialog&)>& work)
{
    bool opened = false;
    env.dialogs().expectModal(QStringLiteral("^%1$").arg(QString::fromLatin1(e.name)), [&](QDialog& editor) {
        opened = true;
        showActive(&editor);
        QApplication::processEvents();
        work(editor);
        // The opener gets the result the way out left on the dialog, as it would from a real modal
        // run.
        return editor.result();
    });
    e.open();
    EXPECT_TRUE(opened) << "the editor did not open";
}

void CheckEveryWayOut(TestEnvironment& env, const LeavingEditor& e)
{
    SCOPED_TRACE(e.name);
    const QString question = QStringLiteral("^%1$").arg(kQuestion);
    for (Way way : {Way::Esc, Way::CloseBox, Way::Button}) {
        SCOPED_TRACE(wayName(way));
        OnLeavingEditor(env, e, [&](QDialog& editor) {
            env.dialogs().clear();
            leave(editor, way);
            EXPECT_FALSE(editor.isVisible()) << "an unchanged editor closes";
            EXPECT_FALSE(asked(env.dialogs())) << "an unchanged editor asks nothing";
        });
        int n = 0;
        for (int answer : {dialogs::vbCancel, dialogs::vbNo, dialogs::vbYes}) {
            // Each run types its own text, so a text stored earlier cannot pass for this one: Esc
            // with 否 ends in "02", the button with 是 in "23".
            const QString typed = QString::fromLatin1(e.typed) + QString::number(int(way)) + QString::number(++n);
            SCOPED_TRACE(answer == dialogs::vbCancel ? "取消" : answer == dialogs::vbNo ? "否" : "是");
            OnLeavingEditor(env, e, [&](QDialog& editor) {
                QLineEdit* box = e.box(editor);
                // A missing box ends only this lambda; the stored check below still runs.
                ASSERT_TRUE(box);
                box->setFocus();
                box->selectAll();
                QTest::keyClicks(box, typed);
                env.dialogs().clear();
                env.dialogs().expectMsgBox(question, answer);
                leave(editor, way);
                EXPECT_TRUE(asked(env.dialogs())) << shownBoxes(env.dialogs());
                EXPECT_EQ(editor.isVisible(), answer == dialogs::vbCancel) << shownBoxes(env.dialogs());
                // After 取消 the editor is still open and must go before the work returns. The
                // second close is answered 否, so nothing may be stored for 取消 either.
                if (answer == dialogs::vbCancel) {
                    EXPECT_EQ(box->text(), typed) << "取消 keeps the typing";
                    env.dialogs().expectMsgBox(question, dialogs::vbNo);
                    editor.close();
                    EXPECT_FALSE(editor.isVisible());
                }
            });
            EXPECT_EQ(e.stored(typed), answer == dialogs::vbYes) << typed.toStdString();
        }
    }
}

} // namespace testsupport
