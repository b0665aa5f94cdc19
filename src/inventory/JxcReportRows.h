// Rows a report adds below the grid's last row, kept aside and written into the grid in one go when
// the report is done: a grid that grows a row at a time lays all its rows out again for each one,
// which made the long reports slow.
#pragma once

#include <QString>
#include <vector>

namespace ui {
class FlexGrid;
}

namespace JxcReportRows {

// Reads and writes like the grid's own Rows/TextMatrix. Rows from the grid's last row on live here
// until Flush (also done when it goes); the rows above it are read and written in the grid itself.
// The grid's columns must not change meanwhile.
class PendingRows {
public:
    explicit PendingRows(ui::FlexGrid& grid);
    ~PendingRows();
    PendingRows(const PendingRows&) = delete;
    PendingRows& operator=(const PendingRows&) = delete;

    int Rows() const { return base_ + int(rows_.size()); }
    void setRows(int rows);
    int Cols() const { return cols_; }
    int FixedRows() const;
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    // Writes the kept rows into the grid, if any changed, with its painting off; keeps collecting
    // afterwards.
    void Flush();

private:
    void start();

    ui::FlexGrid& grid_;
    int base_ = 0; // the grid row that rows_[0] stands for
    int cols_ = 0;
    std::vector<std::vector<QString>> rows_;
    bool dirty_ = false;
};

} // namespace JxcReportRows
