// What an editing window shows of its record, as it stood when the record was filled, and the one
// question asked before typing in it would be dropped. A window keeps one ShownRecord and asks it
// from reject(), which Esc, the close box and its 关闭/取消 button all reach: unchanged, the window
// goes; changed, "数据已经改变，是否保存？" — 是 saves through the window's own save (a refused or failed
// save keeps the window open with the typing), 否 goes without saving, 取消 stays.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <initializer_list>

class QWidget;

namespace ui {

class ShownRecord : public QObject {
public:
    static inline const QString kChangedQuestion = QStringLiteral("数据已经改变，是否保存？");

    // Takes what the window shows when it is first shown, unless remember() took it before.
    explicit ShownRecord(QWidget* window);

    // What the window shows now is its record as filled or as just saved.
    void remember();
    bool isRemembered() const { return remembered_; }
    // The line edits, amount boxes, combos, check and option buttons, text and spin boxes of the
    // window count by default; a grid the window edits counts once included.
    void include(QWidget* grid);
    // A box that is no part of the record (a search box, a list's filter).
    void exclude(QWidget* box);
    // For a window that keeps its own account of what changed (a grid saved in steps, a batch in
    // work tables): that account replaces the comparison of the boxes.
    void setChangedTest(std::function<bool()> changed);

    // What mayLeave asks about: the window's own test when it set one, else boxesChanged().
    bool changed() const;
    // Whether any counted box shows another text than remembered; false while nothing is remembered.
    bool boxesChanged() const;
    bool changed(std::initializer_list<const QWidget*> boxes) const;
    // After a save that tells nothing of its outcome: true when it closed the window or left it
    // showing nothing changed (an add that cleared the boxes for the next record).
    bool stored() const;

    // Asks when the record changed; save is the window's own save, true when it stored. True when the
    // caller goes on and leaves: unchanged, 否, or 是 with a save that stored and left the window open.
    // False when the window stays, and when the save already closed it. A leaving the save itself
    // starts (its accept(), close() or reject()) passes without a second question.
    bool mayLeave(const std::function<bool()>& save);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<const QObject*, QString> shownNow() const;
    QString shownText(const QObject* box) const;
    bool counts(const QObject* box) const;

    QWidget* window_;
    QList<const QObject*> grids_;
    QList<const QObject*> excluded_;
    std::function<bool()> changedTest_;
    QHash<const QObject*, QString> shownAtFill_;
    bool remembered_ = false;
    bool leaving_ = false;
    bool shownAtQuestion_ = false;
};

} // namespace ui
