// Which grid the preview, the page setup and the fit check work on: the window that owns a printable
// grid links it under the key of its ymsz row for as long as it is open; the report window links its
// own grid as the one of every other key.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>

namespace ui { class FlexGrid; }

namespace reports {

class GridLink {
public:
    // title: the page title where the window names it itself (the stock of a warehouse, a document
    // search); empty for the report's tablename and period text. An empty key links the default grid.
    GridLink(const QString& key, ui::FlexGrid& grid, std::function<QString()> title = {});
    ~GridLink();
    GridLink(const GridLink&) = delete;
    GridLink& operator=(const GridLink&) = delete;

    const QString& key() const { return key_; }
    ui::FlexGrid* grid() const;
    // The window's own title, or empty when the page takes the report's title.
    QString title() const { return title_ ? title_() : QString(); }

    // The grid linked under key (compared exactly), else the default one; null when neither is open.
    static const GridLink* find(const QString& key);

private:
    QString key_;
    QPointer<ui::FlexGrid> grid_;
    std::function<QString()> title_;
};

} // namespace reports
