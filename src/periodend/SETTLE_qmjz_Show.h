// "结账信息": the closing records of the year drawn as a small ruled table, one cell of which the user
// may highlight.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// The table's content and geometry in twips; the widget only paints it.
struct ClosingRecordsTable {
    static constexpr int kRows = 13; // the header and twelve months
    std::vector<std::array<QString, 3>> records;
    std::optional<QPoint> selected; // column 1–3, row 1–13

    void Load();
    static QRect cellRect(int column, int row);
    // The cell that holds the point, if any.
    static std::optional<QPoint> cellAt(const QPoint& twips);
    QString cellText(int column, int row) const;
    static int textX(int column, int row, bool reprinted);
};

class SETTLE_qmjz_Show : public QDialog {
    Q_OBJECT
public:
    explicit SETTLE_qmjz_Show(QWidget* parent = nullptr);
    const ClosingRecordsTable& table() const { return table_; }
    // Mouse-down stores the point, the click highlights its cell.
    void Picture1_MouseDown(const QPoint& twips) { lastDown_ = twips; }
    void Picture1_Click();

private:
    ClosingRecordsTable table_;
    QPoint lastDown_{-1, -1};
    QWidget* picture_ = nullptr;
};
