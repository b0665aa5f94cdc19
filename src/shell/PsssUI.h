// The inventory navigation board of the purchase, sales and inventory module's own window: six groups,
// the set-up face while the module is not started, and the pictures that the edition flags hide.
#pragma once

#include "shell/NavBoard.h"

#include <optional>

class PsssUI : public NavBoard {
    Q_OBJECT
public:
    explicit PsssUI(QWidget* parent = nullptr);

    // 0 nothing to show, 4 the module not started, 5 started; the module's window sets FaceStatus 1.
    // PsssVersion 1 (the simplified flow) hides 采购入库 and its arrow; PsssStandalone 1 shows 期末结账
    // in place of 结转存货成本. Both act at once.
    int PsssVersion() const { return psssVersion_; }
    void setPsssVersion(int version);
    int PsssStandalone() const { return psssStandalone_; }
    void setPsssStandalone(int standalone);

    // Draws the face and selects the group, the current group when none is given. Raises NavBoardError
    // 0x80040001 "界面状态参数与账套状态参数不匹配" on a status pair that does not match.
    void modify(std::optional<int> group = std::nullopt);

protected:
    bool statusesMatch() const override;
    void resetStatusesOnMismatch() override;

private:
    static Vocabulary makeVocabulary();
    int psssVersion_ = 0;
    int psssStandalone_ = 0;
};
