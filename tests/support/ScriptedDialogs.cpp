/*
 * Answers the program's dialogs from a script while the object lives, as the handler of the
 * dialogs seam. The expect methods add to script_, and take removes an entry once a box has used
 * it, so expectations must be set before the code that shows the box runs. Requests are recorded,
 * then matched; one without a match gets a cancelling answer and, unless allowed, a test failure.
 * Font, print and page setup dialogs bypass the script and ask answer functions instead.
 */
#include "support/ScriptedDialogs.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

namespace testsupport {

ScriptedDialogs::ScriptedDialogs() { dialogs::setHandler(this); }

// take has removed whatever was answered, so each entry still here is a box that never came.
ScriptedDialogs::~ScriptedDialogs()
{
    dialogs::setHandler(nullptr);
    for (const Expectation& e : script_)
        ADD_FAILURE() << "Expected " << e.kind.toStdString() << " matching '" << e.pattern.pattern().toStdString()
                      << "' was never shown";
}

ScriptedDialogs& ScriptedDialogs::expectMsgBox(const QString& textPattern, int answer)
{
    script_.push_back({QStringLiteral("MsgBox"), QRegularExpression(textPattern), answer, {}, {}, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectMsgBox(const QString& textPattern, int answer, std::function<void()> whileOpen)
{
    script_.push_back({QStringLiteral("MsgBox"), QRegularExpression(textPattern), answer, {}, {}, std::move(whileOpen)});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectInputBox(const QString& promptPattern, std::optional<QString> answer)
{
    script_.push_back({QStringLiteral("InputBox"), QRegularExpression(promptPattern), 0, std::move(answer), {}, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectFile(std::optional<QString> answer)
{
    // The empty pattern matches any filter, so file expectations are used up in the order they
    // were added. An answer of nullopt stands for a cancelled dialog.
    script_.push_back({QStringLiteral("File"), QRegularExpression(), 0, std::move(answer), {}, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectFolder(std::optional<QString> answer)
{
    script_.push_back({QStringLiteral("Folder"), QRegularExpression(), 0, std::move(answer), {}, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectWait(const QString& textPattern, int giveUpAfter)
{
    // The answer field holds the number of polls after which waitUntil gives up.
    script_.push_back({QStringLiteral("Wait"), QRegularExpression(textPattern), giveUpAfter, {}, {}, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectModal(const QString& classNamePattern, std::function<int(QDialog&)> action)
{
    script_.push_back({QStringLiteral("Modal"), QRegularExpression(classNamePattern), 0, {}, std::move(action), {}});
    return *this;
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const RecordedBox& b : recorded_)
        out << b.text;
    return out;
}

// Takes the first entry that fits, not necessarily the front one: with "a" and "b" scripted, a box
// "b" uses the second and leaves "a" waiting. A pattern may match anywhere in the text unless it
// is anchored.
std::optional<ScriptedDialogs::Expectation> ScriptedDialogs::take(const QString& kind, const QString& text)
{
    for (auto it = script_.begin(); it != script_.end(); ++it) {
        if (it->kind == kind && it->pattern.match(text).hasMatch()) {
            // Copied before the erase, which ends the iterator. The caller's copy also stays valid
            // when its callback shows further boxes or adds expectations.
            Expectation e = *it;
            script_.erase(it);
            return e;
        }
    }
    return std::nullopt;
}

void ScriptedDialogs::unexpected(const RecordedBox& box)
{
    if (!allowUnexpected_)
        ADD_FAILURE() << "Unexpected " << box.kind.toStdString() << " [" << box.title.toStdString()
                      << "]: " << box.text.toStdString();
}

int ScriptedDialogs::msgBox(const dialogs::MsgBoxRequest& req)
{
    const RecordedBox box{QStringLiteral("MsgBox"), req.title, req.text, req.icon(), req.buttons(), req.defaultButton()};
    // Recorded before the answer, so that whileOpen already finds this box in the record.
    recorded_ << box;
    if (auto e = take(box.kind, req.text)) {
        if (e->whileOpen)
            e->whileOpen();
        return e->answer;
    }
    unexpected(box);
    return req.cancelAnswer();
}

std::optional<QString> ScriptedDialogs::inputBox(const dialogs::InputBoxRequest& req)
{
    const RecordedBox box{QStringLiteral("InputBox"), req.title, req.prompt, 0, 0, 0};
    recorded_ << box;
    if (auto e = take(box.kind, req.prompt))
        return e->text;
    unexpected(box);
    return std::nullopt;
}

std::optional<QString> ScriptedDialogs::fileDialog(const dialogs::FileRequest& req)
{
    const RecordedBox box{QStringLiteral("File"), req.title, req.filter, 0, 0, 0};
    recorded_ << box;
    if (auto e = take(box.kind, req.filter))
        return e->text;
    unexpected(box);
    return std::nullopt;
}

std::optional<QString> ScriptedDialogs::folderDialog(const QString& title, const QString&)
{
    const RecordedBox box{QStringLiteral("Folder"), title, title, 0, 0, 0};
    recorded_ << box;
    if (auto e = take(box.kind, title))
        return e->text;
    unexpected(box);
    return std::nullopt;
}

bool ScriptedDialogs::waitUntil(const dialogs::WaitRequest& req)
{
    // A condition that already holds shows no box: nothing is recorded and a scripted Wait stays
    // unused.
    if (req.ready())
        return true;
    const RecordedBox box{QStringLiteral("Wait"), req.title, req.text(), 0, 0, 0};
    recorded_ << box;
    const auto e = take(box.kind, box.text);
    QElapsedTimer clock;
    clock.start();
    // With giveUpAfter 2 the loop sleeps and polls twice, then returns false; with 0 it gives up
    // before sleeping. Unscripted, it really waits, and reports the box only when 60 seconds pass
    // without ready().
    for (int waited = 0;; ++waited) {
        if (e && waited >= e->answer)
            return false;
        if (!e && clock.hasExpired(60000)) {
            unexpected(box);
            return false;
        }
        // Blocks this thread without running its event loop, so ready() cannot count on events
        // delivered meanwhile. An interval of 0 still sleeps 1 ms.
        QThread::msleep(unsigned(std::max(1, req.intervalMs)));
        if (req.ready())
            return true;
    }
}

std::optional<dialogs::FontChoice> ScriptedDialogs::fontDialog(const dialogs::FontChoice& initial, bool withColor)
{
    recorded_ << RecordedBox{QStringLiteral("Font"), {}, {}, 0, 0, 0};
    fontOfferedColor_ = withColor;
    // A full font choice comes before the font-only answer, which keeps the initial colour. With
    // neither set the dialog counts as cancelled, without a failure.
    if (fontChoiceAnswer_)
        return fontChoiceAnswer_(initial);
    if (!fontAnswer_)
        return std::nullopt;
    const std::optional<QFont> font = fontAnswer_(initial.font);
    if (!font)
        return std::nullopt;
    return dialogs::FontChoice{*font, initial.color};
}

std::optional<dialogs::PrintRequest> ScriptedDialogs::printDialog(const dialogs::PrintRequest& req)
{
    recorded_ << RecordedBox{QStringLiteral("Print"), {}, {}, 0, 0, 0};
    return printAnswer_ ? printAnswer_(req) : std::nullopt;
}

std::optional<dialogs::PageSetupRequest> ScriptedDialogs::pageSetupDialog(const dialogs::PageSetupRequest& req)
{
    recorded_ << RecordedBox{QStringLiteral("PageSetup"), {}, {}, 0, 0, 0};
    return pageSetupAnswer_ ? pageSetupAnswer_(req) : std::nullopt;
}

// The form is not shown here; the action gets it hidden and must show it if it needs to. A
// scripted entry goes before the standing action, which is not used up and serves later forms too.
int ScriptedDialogs::showModal(QDialog& form)
{
    const QString name = QString::fromLatin1(form.metaObject()->className());
    const RecordedBox box{QStringLiteral("Modal"), form.windowTitle(), name, 0, 0, 0};
    recorded_ << box;
    if (auto e = take(box.kind, name))
        return e->modal ? e->modal(form) : QDialog::Rejected;
    if (standingAction_ && standingModal_.match(name).hasMatch()) {
        const std::function<int(QDialog&)> action = standingAction_; // the action may set another
        return action(form);
    }
    unexpected(box);
    return QDialog::Rejected;
}

} // namespace testsupport
