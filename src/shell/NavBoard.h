// The picture board shared by the accounting and the inventory navigation boards: top band, left bar of
// six group buttons, function panels of pictures with arrows, assist panels of text items. It paints from
// a model of items and maps points to items, so tests drive it by number without pixels.
#pragma once

#include "platform/error/NumberedError.h"
#include "platform/ui/Glyphs.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QWidget>
#include <vector>

class NavBoardError : public errors::NumberedError {
public:
    NavBoardError(int number, const QString& source, const QString& description);
};

class NavBoard : public QWidget {
    Q_OBJECT
public:
    // Panels 0 to 5 are the groups' panels.
    enum Panel : int { NoPanel = -1, SetupPanel = 6, FASetupPanel = 7 };
    enum class Face { Empty, Setup, Groups };
    enum class HitKind { None, Surface, GroupButton, Function, Assist, GroupPanel, SetupPanel, InitPicture };
    struct Hit {
        HitKind kind = HitKind::None;
        int number = -1; // group, function or assist number
        bool operator==(const Hit&) const = default;
    };

    // Error number of a status pair that does not match: the first number objects define themselves.
    static constexpr int StatusMismatchError = int(0x80040001);

    int AccountStatus() const { return accountStatus_; }
    void setAccountStatus(int status) { accountStatus_ = status; }
    int FaceStatus() const { return faceStatus_; }
    void setFaceStatus(int status) { faceStatus_ = status; }

    // Hides the assist item with this number for the rest of the board's life.
    void HideAssist(int number);

    // The model behind the pictures.
    Face face() const { return face_; }
    int CurrentGroup() const { return currentGroup_; }
    int shownPanel() const { return shownPanel_; }
    int pressedGroupButton() const { return face_ == Face::Groups ? pressedButton_ : -1; }
    bool groupButtonsVisible() const { return face_ == Face::Groups; }
    bool initPictureVisible() const { return face_ == Face::Setup; }
    QList<int> visibleFunctions() const;
    QList<int> visibleAssistItems() const;
    // Arrows of the shown panel as (from, to) function numbers.
    QList<QPair<int, int>> visibleArrows() const;
    int hoveredAssist() const { return hovered_; }
    QString groupName(int group) const;
    QString functionLabel(int number) const;

    // Where things are, in the board's pixels (empty when not shown).
    QRect functionRect(int number) const;
    QRect assistRect(int number) const;
    QRect groupButtonRect(int group) const;
    Hit itemAt(QPoint pos) const;

    // Press and release the left button on an item as a user would; false when it is not shown.
    bool clickFunction(int number);
    bool clickAssist(int number);
    bool clickGroup(int group);

    QSize sizeHint() const override { return {1024, 762}; }

signals:
    void MouseDown(int Button, int Shift, int X, int Y);
    void FuncSubClick(int number);
    void FuncAssistClick(int number);

protected:
    struct FunctionItem {
        int number;
        QString label;
        int panel;
        QPoint posTwips;
        ui::Glyph glyph;
        bool shown = true;
    };
    struct AssistItem {
        int number;
        QString caption;
        int panel;
        QPoint posTwips;
    };
    // A light connector between two function pictures. Elbow arrows turn at `turn` (an x for
    // sideways arrows, a y for downward ones; 0 halfway); a ring is an oval through the panel's pictures.
    enum class ArrowKind { Right, Down, Return, Ring };
    struct Arrow {
        int panel;
        int from;
        int to;
        ArrowKind kind = ArrowKind::Right;
        int turn = 0;
        bool toPlaceOnly = false; // stands while `to` is hidden (the picture's place is its target)
    };
    struct Vocabulary {
        QString title;
        QStringList groupNames;
        QList<QColor> groupColors;
        QList<ui::Glyph> groupGlyphs;
        QColor setupColor;
        QString initCaption;
        QPoint initPos;
        int setupStatus;  // the status that shows the set-up face
        int groupsStatus; // the status that shows the groups
        std::vector<FunctionItem> functions;
        std::vector<AssistItem> assists;
        std::vector<Arrow> arrows;
    };

    NavBoard(Vocabulary vocabulary, QWidget* parent);
    // Appends assist items one under the other, 300 twips apart from `top`.
    static void addAssistColumn(std::vector<AssistItem>& items, int panel, int left, int top,
                                std::initializer_list<std::pair<int, const char16_t*>> entries);

    // Redraws the face for the current properties and selects a group; raises NavBoardError when the
    // statuses do not match, after resetting the board.
    void applyModify(int group);
    virtual bool statusesMatch() const = 0;
    virtual void resetStatusesOnMismatch() = 0;
    virtual int panelForGroup(int group) const { return group; }
    // Called each time a group's panel is about to be shown, before panelForGroup is asked.
    virtual void groupShowing(int /*group*/) {}
    virtual bool groupPanelsRaiseMouseDown() const { return false; }
    void setFunctionShown(int number, bool shown);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct Layout {
        QSize size;
        QRect topLeft, topRight, leftStrip, leftBack, rightStrip, rightBack;
        QRect buttons[6];
        QRect functionPanel, assistPanel, initPicture;
    };
    const Layout& layout() const;
    void drawFace(int group);
    void showGroup(int group);
    bool panelShown(int panel) const { return panel == shownPanel_; }
    bool functionVisible(const FunctionItem& f) const { return f.shown && panelShown(f.panel); }
    bool assistVisible(const AssistItem& a) const { return panelShown(a.panel) && !hiddenAssists_.contains(a.number); }
    const FunctionItem* function(int number) const;
    QRect functionRectIn(const FunctionItem& f) const;
    QRect tileRect(const FunctionItem& f) const;
    QColor panelColor(int panel) const;
    QString panelTitle() const;
    // Presses and releases the left button in the middle of an item; false when the item is not shown.
    bool sendClick(const QRect& target);

    void paintBands(QPainter& p) const;
    void paintButtons(QPainter& p) const;
    void paintInitPicture(QPainter& p) const;
    void paintFunctionPanel(QPainter& p) const;
    void paintArrow(QPainter& p, const Arrow& arrow) const;
    void paintAssistPanel(QPainter& p) const;

    Vocabulary vocab_;
    int accountStatus_ = 0;
    int faceStatus_ = 0;
    Face face_ = Face::Empty;
    int currentGroup_ = 0;
    int shownPanel_ = NoPanel;
    int pressedButton_ = -1;
    int pressedFunction_ = 0;
    int hovered_ = 0;
    Hit pressHit_;
    QSet<int> hiddenAssists_;
    mutable Layout layout_;
};
