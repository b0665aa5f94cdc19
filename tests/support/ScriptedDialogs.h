// A dialog handler for tests: answers boxes from a script, records every box, fails on a box nobody expected.
#pragma once

#include "platform/dialogs/Dialogs.h"

#include <QRegularExpression>
#include <deque>
#include <functional>

namespace testsupport {

struct RecordedBox {
    QString kind;   // "MsgBox", "InputBox", "File", "Folder", "Font", "Print", "PageSetup", "Modal", "Wait"
    QString title;
    QString text;
    int icon = 0;
    int buttons = 0;
    int defaultButton = 0;
    // A store's transaction was open when the box came: every other operator of a server book waited.
    bool insideTransaction = dialogs::insideTransaction();
};

class ScriptedDialogs final : public dialogs::Handler {
public:
    ScriptedDialogs();   // installs itself
    ~ScriptedDialogs() override; // uninstalls; unanswered expectations fail the test

    // The next box whose text contains textPattern (a regular expression) is answered with answer.
    ScriptedDialogs& expectMsgBox(const QString& textPattern, int answer);
    // As above; whileOpen runs before the answer, as another window's work done while the box waits.
    ScriptedDialogs& expectMsgBox(const QString& textPattern, int answer, std::function<void()> whileOpen);
    ScriptedDialogs& expectInputBox(const QString& promptPattern, std::optional<QString> answer);
    ScriptedDialogs& expectFile(std::optional<QString> answer);
    ScriptedDialogs& expectFolder(std::optional<QString> answer);
    // The next wait whose text matches gives up after that many answers of ready() that were not yet
    // ready (0: at once). A wait nobody scripted waits until ready, for a minute at most.
    ScriptedDialogs& expectWait(const QString& textPattern, int giveUpAfter);
    // A modal form: the action runs on the form instead of exec() and returns its result code.
    ScriptedDialogs& expectModal(const QString& classNamePattern, std::function<int(QDialog&)> action);
    // Every modal form of a class matching the pattern, not only the next, while set (an empty action
    // ends it); what a walk over many windows answers for the windows their buttons open.
    void answerModals(const QString& classNamePattern, std::function<int(QDialog&)> action)
    {
        standingModal_ = QRegularExpression(classNamePattern);
        standingAction_ = std::move(action);
    }
    // The page-setup dialog answers through this function (cancelled when none is set).
    void answerPageSetup(std::function<std::optional<dialogs::PageSetupRequest>(const dialogs::PageSetupRequest&)> answer)
    {
        pageSetupAnswer_ = std::move(answer);
    }
    // The font and print dialogs answer through these functions (cancelled when none is set).
    void answerFont(std::function<std::optional<QFont>(const QFont&)> answer) { fontAnswer_ = std::move(answer); }
    // The font dialog with its colour; when set it answers before answerFont. Whether the last font
    // dialog offered a colour is kept.
    void answerFontChoice(std::function<std::optional<dialogs::FontChoice>(const dialogs::FontChoice&)> answer)
    {
        fontChoiceAnswer_ = std::move(answer);
    }
    bool fontDialogOfferedColor() const { return fontOfferedColor_; }
    void answerPrint(std::function<std::optional<dialogs::PrintRequest>(const dialogs::PrintRequest&)> answer)
    {
        printAnswer_ = std::move(answer);
    }
    // Any box not scripted is answered with its cancel answer instead of failing the test.
    void allowUnexpected(bool allow) { allowUnexpected_ = allow; }

    const QList<RecordedBox>& recorded() const { return recorded_; }
    QStringList texts() const;
    void clear() { recorded_.clear(); }

    int msgBox(const dialogs::MsgBoxRequest& req) override;
    std::optional<QString> inputBox(const dialogs::InputBoxRequest& req) override;
    std::optional<QString> fileDialog(const dialogs::FileRequest& req) override;
    std::optional<QString> folderDialog(const QString& title, const QString& initialDir) override;
    std::optional<dialogs::FontChoice> fontDialog(const dialogs::FontChoice& initial, bool withColor) override;
    std::optional<dialogs::PrintRequest> printDialog(const dialogs::PrintRequest& req) override;
    std::optional<dialogs::PageSetupRequest> pageSetupDialog(const dialogs::PageSetupRequest& req) override;
    int showModal(QDialog& form) override;
    bool waitUntil(const dialogs::WaitRequest& req) override;

private:
    struct Expectation {
        QString kind;
        QRegularExpression pattern;
        int answer = 0;
        std::optional<QString> text;
        std::function<int(QDialog&)> modal;
        std::function<void()> whileOpen;
    };
    // Takes the first expectation of that kind matching text; nullopt when there is none.
    std::optional<Expectation> take(const QString& kind, const QString& text);
    void unexpected(const RecordedBox& box);

    std::deque<Expectation> script_;
    QList<RecordedBox> recorded_;
    bool allowUnexpected_ = false;
    QRegularExpression standingModal_;
    std::function<int(QDialog&)> standingAction_;
    std::function<std::optional<dialogs::PageSetupRequest>(const dialogs::PageSetupRequest&)> pageSetupAnswer_;
    std::function<std::optional<QFont>(const QFont&)> fontAnswer_;
    std::function<std::optional<dialogs::FontChoice>(const dialogs::FontChoice&)> fontChoiceAnswer_;
    bool fontOfferedColor_ = false;
    std::function<std::optional<dialogs::PrintRequest>(const dialogs::PrintRequest&)> printAnswer_;
};

} // namespace testsupport
