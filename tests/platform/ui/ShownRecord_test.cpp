// What counts as a changed record and how the question before leaving ends, on a small window of its
// own: a box typed back is unchanged, a list of many choices counts what is chosen, a dialog the window
// opened is not its record, and a save that closes the window leaves it as the save left it.
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/ShownRecord.h"
#include "support/Keys.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <functional>

namespace {

const QString kQuestion = QStringLiteral("^数据已经改变，是否保存？$");

class Editor : public QDialog {
public:
    Editor()
    {
        box->setText(QStringLiteral("旧"));
        for (const char* item : {"基本工资", "奖金"})
            choices->addItem(QString::fromUtf8(item));
        choices->setSelectionMode(QAbstractItemView::MultiSelection);
        record->include(choices);
    }
    void reject() override
    {
        if (record->mayLeave(save))
            QDialog::reject();
    }

    QLineEdit* box = new QLineEdit(this);
    QCheckBox* check = new QCheckBox(this);
    QListWidget* choices = new QListWidget(this);
    ui::ShownRecord* record = new ui::ShownRecord(this);
    std::function<bool()> save = [] { return true; };
};

class ShownRecordTest : public testsupport::AppFixture {};

TEST_F(ShownRecordTest, WhatCountsAsAChange)
{
    const struct {
        const char* what;
        std::function<void(Editor&)> change;
        bool changed;
    } cases[] = {
        {"nothing", [](Editor&) {}, false},
        {"a box typed into", [](Editor& e) { QTest::keyClicks(e.box, QStringLiteral("x")); }, true},
        {"a box typed into and typed back",
         [](Editor& e) {
             QTest::keyClicks(e.box, QStringLiteral("x"));
             QTest::keyClick(e.box, Qt::Key_Backspace);
         },
         false},
        {"a check box", [](Editor& e) { QTest::mouseClick(e.check, Qt::LeftButton); }, true},
        {"a choice of the included list", [](Editor& e) { e.choices->item(1)->setSelected(true); }, true},
        {"a box of a dialog the window opened",
         [](Editor& e) {
             auto* other = new QDialog(&e);
             auto* otherBox = new QLineEdit(other);
             otherBox->setText(QStringLiteral("别的"));
         },
         false},
    };
    for (const auto& c : cases) {
        Editor editor;
        testsupport::showActive(&editor);
        editor.box->setFocus();
        editor.box->end(false);
        c.change(editor);
        EXPECT_EQ(editor.record->changed(), c.changed) << c.what;
        if (c.changed)
            env.dialogs().expectMsgBox(kQuestion, dialogs::vbNo);
        testsupport::keyOnFocus(Qt::Key_Escape);
        EXPECT_FALSE(editor.isVisible()) << c.what;
    }
}

// 是: a save that refuses keeps the window and the typing; one that stays open (an add cleared for the
// next) lets the window go; one that closes the window itself, even through reject(), is not asked
// again and keeps the result it gave.
TEST_F(ShownRecordTest, YesEndsAsTheSaveEnds)
{
    const struct {
        const char* what;
        std::function<bool(Editor&)> save;
        bool open;
        int result;
    } cases[] = {
        {"refused", [](Editor&) { return false; }, true, QDialog::Rejected},
        {"stored, window left open", [](Editor& e) { e.record->remember(); return true; }, false, QDialog::Rejected},
        {"stored and accepted", [](Editor& e) { e.accept(); return true; }, false, QDialog::Accepted},
        {"stored and closed", [](Editor& e) { e.close(); return true; }, false, QDialog::Rejected},
    };
    for (const auto& c : cases) {
        Editor editor;
        editor.save = [&] { return c.save(editor); };
        testsupport::showActive(&editor);
        editor.box->setFocus();
        testsupport::typeOnFocus(QStringLiteral("x"));
        env.dialogs().clear();
        env.dialogs().expectMsgBox(kQuestion, dialogs::vbYes);
        editor.close();
        QApplication::processEvents();
        EXPECT_EQ(env.dialogs().recorded().size(), 1) << c.what << ": asked once";
        EXPECT_EQ(editor.isVisible(), c.open) << c.what;
        EXPECT_EQ(editor.box->text(), QStringLiteral("旧x")) << c.what;
        if (!c.open) {
            EXPECT_EQ(editor.result(), c.result) << c.what;
        } else {
            env.dialogs().expectMsgBox(kQuestion, dialogs::vbNo);
            editor.close();
        }
    }
}

} // namespace
