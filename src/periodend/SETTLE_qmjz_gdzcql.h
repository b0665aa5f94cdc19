// "固定资产清理明细表": the asset cards whose life has run out, before a month is closed; answers whether
// the closing goes on.
#pragma once

#include <QDialog>
#include <optional>

class SETTLE_qmjz_gdzcql : public QDialog {
    Q_OBJECT
public:
    SETTLE_qmjz_gdzcql(QWidget* parent, const QStringList& lines);

    void Command1_Click(); // 继续
    void Command2_Click(); // 取消
    // True: stop closing; none when the window was closed by its title bar (the earlier answer stands).
    std::optional<bool> StopClosing() const { return stop_; }

private:
    std::optional<bool> stop_;
};
