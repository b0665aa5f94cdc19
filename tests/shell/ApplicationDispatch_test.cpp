// The application's dispatch: an exception thrown by any handler is shown in the shared error box and
// the window goes on; a window's load step runs once, after its members and before it is first shown,
// whether it is opened by name, modally or shown by its owner.
#include "support/CapturedLog.h"
#include "support/TestEnvironment.h"

#include "core/FormRegistry.h"
#include "platform/app/LoadedForm.h"
#include "platform/error/NumberedError.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// A window whose handlers throw: a click, a key and a queued call, beside a button that just counts.
class ThrowingWindow : public QDialog {
public:
    ThrowingWindow()
    {
        auto* layout = new QVBoxLayout(this);
        raise = new QPushButton(QStringLiteral("出错"), this);
        count = new QPushButton(QStringLiteral("计数"), this);
        layout->addWidget(raise);
        layout->addWidget(count);
        connect(raise, &QPushButton::clicked, this, [] { throw std::runtime_error("boom: a library's own words"); });
        connect(count, &QPushButton::clicked, this, [this] { ++clicks; });
    }
    QPushButton* raise = nullptr;
    QPushButton* count = nullptr;
    int clicks = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_F9)
            throw errors::NumberedError(3061, QStringLiteral("参数不足，期待是 1。"), QStringLiteral("DAO.Database"),
                                        QStringLiteral("no such column: fnum2"));
        QDialog::keyPressEvent(event);
    }
};

const QString kInternalErrorBox = QStringLiteral("^错误代码: 51\\r\\n错误描述: 内部错误$");

TEST(ApplicationDispatch, AnExceptionFromAnyHandlerShowsTheErrorBoxAndTheWindowGoesOn)
{
    testsupport::TestEnvironment env;
    testsupport::CapturedLog log;
    ThrowingWindow window;
    window.show();

    env.dialogs().expectMsgBox(kInternalErrorBox, dialogs::vbOK);
    QTest::mouseClick(window.raise, Qt::LeftButton);
    ASSERT_EQ(env.dialogs().recorded().size(), 1);
    EXPECT_EQ(env.dialogs().recorded().back().icon, dialogs::vbCritical);
    EXPECT_TRUE(log.text().contains(QStringLiteral("boom: a library's own words"))); // the detail: log only

    env.dialogs().expectMsgBox(QStringLiteral("^错误代码: 3061\\r\\n错误描述: 参数不足，期待是 1。$"), dialogs::vbOK);
    QTest::keyClick(&window, Qt::Key_F9);
    EXPECT_TRUE(log.text().contains(QStringLiteral("no such column: fnum2")));

    env.dialogs().expectMsgBox(kInternalErrorBox, dialogs::vbOK);
    QMetaObject::invokeMethod(&window, [] { throw std::logic_error("queued"); }, Qt::QueuedConnection);
    QApplication::processEvents();

    // still usable: the next click is handled and the window is still there
    QTest::mouseClick(window.count, Qt::LeftButton);
    EXPECT_EQ(window.clicks, 1);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(env.dialogs().recorded().size(), 3);
}

// A window whose load reads a member its opener sets; it counts its loads and can be told to fail.
class MemberWindow : public QDialog, public app::LoadedForm {
public:
    explicit MemberWindow(QWidget* owner = nullptr) : QDialog(owner) {}
    void Form_Load() override
    {
        ++loads;
        loadedMember = property("Member").toString();
        if (property("Fail").toBool())
            throw std::runtime_error("load failed");
    }
    int loads = 0;
    QString loadedMember;
};

const bool registered = (FormRegistry::Register(QStringLiteral("TestMemberWindow"),
                                                [](QWidget* owner) { return std::unique_ptr<QDialog>(new MemberWindow(owner)); }),
                         true);

TEST(WindowLoading, TheLoadStepRunsOnceAfterTheMembersWhicheverWayTheWindowIsOpened)
{
    testsupport::TestEnvironment env;
    // by name: created, members set, loaded before it is shown
    bool namedLoaded = false;
    env.dialogs().expectModal(QStringLiteral("^QDialog$"), [&](QDialog& d) {
        auto& named = static_cast<MemberWindow&>(d);
        namedLoaded = named.IsLoaded() && named.loadedMember == QStringLiteral("甲");
        named.show();
        named.hide();
        named.show();
        return named.loads == 1 ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    EXPECT_TRUE(FormRegistry::ShowByName(QStringLiteral("TestMemberWindow"), nullptr, {{QStringLiteral("Member"), QStringLiteral("甲")}}));
    EXPECT_TRUE(namedLoaded);

    // by its owner, shown modeless: loaded by its first show
    MemberWindow owned;
    owned.setProperty("Member", QStringLiteral("乙"));
    EXPECT_FALSE(app::IsLoaded(owned));
    owned.show();
    EXPECT_TRUE(app::IsLoaded(owned));
    EXPECT_EQ(owned.loadedMember, QStringLiteral("乙"));

    // by its owner, modally: loaded even when the modal show is answered without showing it
    MemberWindow modal;
    modal.setProperty("Member", QStringLiteral("丙"));
    bool loadedInside = false;
    env.dialogs().expectModal(QStringLiteral("^QDialog$"), [&](QDialog& d) {
        loadedInside = app::IsLoaded(d);
        return int(QDialog::Rejected);
    });
    dialogs::ShowModal(modal);
    EXPECT_TRUE(loadedInside);
    EXPECT_EQ(modal.loadedMember, QStringLiteral("丙"));
    EXPECT_EQ(modal.loads, 1);
}

TEST(WindowLoading, ALoadThatRaisesIsReportedOnceAndTheWindowStillOpens)
{
    testsupport::TestEnvironment env;
    MemberWindow window;
    window.setProperty("Fail", true);
    env.dialogs().expectMsgBox(kInternalErrorBox, dialogs::vbOK);
    window.show();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(app::IsLoaded(window));
    window.hide();
    window.show(); // not run again: the error was told once
    EXPECT_EQ(window.loads, 1);
    EXPECT_EQ(env.dialogs().recorded().size(), 1);
}

} // namespace
