// The up-down beside a level box: its arrows step the box's number, not a value of their own.
#pragma once

#include <QSpinBox>
#include <functional>

namespace books {

class LevelUpDown : public QSpinBox {
public:
    LevelUpDown(QWidget* parent, std::function<void(int)> step) : QSpinBox(parent), step_(std::move(step)) {}
    void stepBy(int steps) override { step_(steps); }
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

private:
    std::function<void(int)> step_;
};

} // namespace books
