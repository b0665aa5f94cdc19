// The accounting navigation board that fills the main window: six function groups, the set-up face of a
// book not yet started, and the fixed-asset set-up panel until the fixed assets are started.
#pragma once

#include "shell/NavBoard.h"

#include <functional>
#include <optional>

class AcctUI : public NavBoard {
    Q_OBJECT
public:
    explicit AcctUI(QWidget* parent = nullptr);

    // 0 no book, 1 a book whose ledger is not started, 2 a started book (3 counts as 0).
    bool IsFAStarted() const { return isFAStarted_; }
    void setIsFAStarted(bool started) { isFAStarted_ = started; }
    // Asked again each time the fixed-asset group is shown, as another operator may have started the
    // fixed assets since: the answer replaces IsFAStarted (nullopt: it could not be read, keep it).
    void setFAStartedReader(std::function<std::optional<bool>()> reader) { faStartedReader_ = std::move(reader); }
    int DBVersion() const { return dbVersion_; }
    void setDBVersion(int version) { dbVersion_ = version; }

    // Draws the face for the properties and selects the group (outside 0 to 5: group 1). Raises
    // NavBoardError 0x80040001 "界面状态参数与账套状态参数不匹配" on a status pair that does not match.
    void modify(int group);

protected:
    bool statusesMatch() const override;
    void resetStatusesOnMismatch() override;
    int panelForGroup(int group) const override;
    void groupShowing(int group) override;
    bool groupPanelsRaiseMouseDown() const override { return true; }

private:
    static Vocabulary makeVocabulary();
    bool isFAStarted_ = false;
    std::function<std::optional<bool>()> faStartedReader_;
    int dbVersion_ = 0;
};
