// The board keeps the control arrays of the original as child widgets and builds them as its
// algorithm does; the children take no mouse input, so the board itself hit-tests on them.
//
// A build unloads every loaded element, then, for a consistent face state other than "no book",
// loads one group picture pair per function group and one slot per sub-function of the face, and
// selects a group: the group's slots are arranged in its rows and columns over the right panel and
// every other slot is hidden. Selecting another group later only rearranges; the properties take
// effect at the next Change or Modify.
#include "navboard/Face.h"

#include "navboard/FacePictures.h"
#include "navboard/FaceTables.h"
#include "platform/error/NumberedError.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

// One row of layout numbers for a face. BuildFace picks one of four rows by business or account
// face and by initialisation state. The slot count is the total over the groups, not a count per
// group.
struct FaceState {
    int groupCount;
    int slotCount;
    int firstGroupPicture;
    int topOffset;
};

QString elementName(const QString& array, int index)
{
    return QStringLiteral("%1(%2)").arg(array).arg(index);
}

// The label takes the size of its picture, because both the arranging and the hit tests work from
// label geometry.
void setPicture(QLabel* image, const QString& name)
{
    const QPixmap pixmap = face::picture(name);
    image->setPixmap(pixmap);
    image->resize(pixmap.size());
}

void setCaptionLook(QLabel* label, bool highlighted)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, highlighted ? QColor(0, 0, 255) : QColor(0, 0, 0));
    label->setPalette(palette);
    QFont font = label->font();
    font.setUnderline(highlighted);
    label->setFont(font);
}

// The visibility test matters as much as the geometry: the slots of different groups are laid out
// over the same panel, so a hidden slot can lie under the pointer as well.
bool hits(const QLabel* element, const QPoint& pos)
{
    return element->isVisible() && element->geometry().contains(pos);
}

} // namespace

Face::Face(QWidget* parent)
    : QWidget(parent)
{
    // Without tracking, move events would arrive only while a button is held, and captions would
    // not light up under a free pointer.
    setMouseTracking(true);
    resize(640, 480);
    imgBg_ = newElement(QStringLiteral("imgBg"), -1);
    setPicture(imgBg_, QStringLiteral("bmpBj"));
    imgBg_->move(0, 0);
    imgBg_->show();
    // Element 0 of each array is made here and stays for the life of the board; later loads only
    // append after it and unloading stops at it.
    loadElements(imgFuncDisable_, QStringLiteral("imgFuncDisable"), 1);
    loadElements(imgFuncEnable_, QStringLiteral("imgFuncEnable"), 1);
    loadElements(imgSubFuncDisable_, QStringLiteral("imgSubFuncDisable"), 1);
    loadElements(imgSubFuncEnable_, QStringLiteral("imgSubFuncEnable"), 1);
    loadElements(lblSubFunc_, QStringLiteral("lblSubFunc"), 1, true);
    for (auto* array : {&imgFuncDisable_, &imgFuncEnable_, &imgSubFuncDisable_, &imgSubFuncEnable_, &lblSubFunc_})
        array->front()->hide();
}

Face::~Face() = default;

// Like the other setters, this emits even when the value is unchanged and does not rebuild the
// face.
void Face::setAccountStatus(AccountStatusEnum value)
{
    accountStatus_ = value;
    emit AccountStatusChanged();
}

void Face::setIsEnterNext(bool value)
{
    isEnterNext_ = value;
    emit IsEnterNextChanged();
}

void Face::setIsFAStarted(bool value)
{
    isFAStarted_ = value;
    emit IsFAStartedChanged();
}

void Face::setFaceStatus(FaceStatusEnum value)
{
    faceStatus_ = value;
    emit FaceStatusChanged();
}

void Face::Change() { rebuild(FUNC_ACCOUNT); }

// A number outside the range from FUNC_INIT to FUNC_BUSINESS selects FUNC_ACCOUNT instead of
// failing.
void Face::Modify(int vFunc) { rebuild(vFunc >= FUNC_INIT && vFunc <= FUNC_BUSINESS ? vFunc : FUNC_ACCOUNT); }

// The account face accepts a range, so the check depends on the order of the enum values; the
// business face accepts exactly two states.
bool Face::isConsistent() const
{
    if (faceStatus_ == FACESTATUS_ACCOUNT)
        return accountStatus_ >= ACCTSTATUS_NOTOPENED && accountStatus_ <= ACCTSTATUS_YEARENDPOST;
    if (faceStatus_ == FACESTATUS_BUSINESS)
        return accountStatus_ == BUSISTATUS_INIT || accountStatus_ == BUSISTATUS_NORMAL;
    return false;
}

bool Face::isInitState() const { return accountStatus_ == ACCTSTATUS_INIT || accountStatus_ == BUSISTATUS_INIT; }

void Face::rebuild(int groupToSelect)
{
    if (!isConsistent()) {
        // The state is put back to an empty account face before the throw, so the board is left
        // consistent and a caller that catches the error can set new values and call Change again.
        setAccountStatus(ACCTSTATUS_NOTOPENED);
        setFaceStatus(FACESTATUS_ACCOUNT);
        BuildFace(FUNC_ACCOUNT);
        throw errors::NumberedError(kStateMismatchError, QStringLiteral("界面状态参数与账套状态参数不匹配"),
                                    QStringLiteral("qpFace"));
    }
    // The initialisation layout belongs to the initialisation states, and the business face has no
    // groups 6 and 7: the books group stands in for a group that has nothing to show.
    if (!isInitState() && (groupToSelect == FUNC_INIT || !GetGroupLayout(groupToSelect).exists()))
        groupToSelect = FUNC_ACCOUNT;
    BuildFace(groupToSelect);
}

face::GroupLayout Face::GetGroupLayout(int group) const
{
    return face::groupLayout(faceStatus_, group, isEnterNext_, isFAStarted_);
}

QLabel* Face::newElement(const QString& array, int index, bool caption)
{
    // The board is the Qt parent and so owns the label; the raw pointers in the arrays do not. An
    // index below 0 gives the bare array name, otherwise the name reads like imgFuncEnable(3).
    auto* element = new QLabel(this);
    element->setObjectName(index < 0 ? array : elementName(array, index));
    element->setAttribute(Qt::WA_TransparentForMouseEvents);
    element->hide();
    if (caption) {
        QFont font(QStringLiteral("宋体"));
        font.setPointSize(9);
        element->setFont(font);
        setCaptionLook(element, false);
    }
    return element;
}

void Face::loadElements(std::vector<QLabel*>& array, const QString& name, int count, bool caption)
{
    // Counting starts at the present size, so only missing elements are made; a count of 1 after
    // unloading adds nothing.
    for (int i = int(array.size()); i < count; ++i) {
        array.push_back(newElement(name, i, caption));
        array.back()->raise();
    }
}

void Face::unloadElements()
{
    for (auto* array : {&imgFuncDisable_, &imgFuncEnable_, &imgSubFuncDisable_, &imgSubFuncEnable_, &lblSubFunc_}) {
        // Deleting a child also takes it out of the parent's list. The resize that follows drops
        // the dangling pointers, and must come before anything walks the arrays again.
        for (std::size_t i = 1; i < array->size(); ++i)
            delete (*array)[i];
        array->resize(1);
        array->front()->hide();
    }
    // Caption 0 survives the unloading, so a highlight from the previous face has to be taken off
    // by hand; newly made captions start plain.
    setCaptionLook(lblSubFunc_.front(), false);
}

void Face::BuildFace(int groupToSelect)
{
    unloadElements();
    // A rebuild between press and release forgets the press. Otherwise the release would use a
    // slot number that may lie beyond the new, shorter arrays.
    pressed_ = false;
    pressedSlot_ = -1;
    if (accountStatus_ == ACCTSTATUS_NOTOPENED)
        return;

    const bool business = faceStatus_ == FACESTATUS_BUSINESS;
    const bool init = isInitState();
    // Example: the normal business face has 6 groups with pictures bmpMain_81 to bmpMain_86, 26
    // slots numbered 0 to 25, and its first group picture 156 pixels below the background's top.
    const FaceState state = business ? (init ? FaceState{1, 6, 80, 120} : FaceState{6, 26, 81, 156})
                                     : (init ? FaceState{1, 7, 0, 120} : FaceState{8, 33, 1, 120});

    loadElements(imgFuncDisable_, QStringLiteral("imgFuncDisable"), state.groupCount);
    loadElements(imgFuncEnable_, QStringLiteral("imgFuncEnable"), state.groupCount);
    for (int m = 0; m < state.groupCount; ++m) {
        const QString number = QString::number(state.firstGroupPicture + m);
        setPicture(imgFuncDisable_[m], QStringLiteral("bmpMain_") + number + u'a');
        setPicture(imgFuncEnable_[m], QStringLiteral("bmpMain_") + number + u'b');
    }
    const QPoint bg = imgBg_->pos();
    // This height is known only after the pictures are set above. With pictures 30 pixels high the
    // step is 35, so groups starting at offset 120 stand at 120, 155 and 190.
    const int step = 5 + imgFuncEnable_.front()->height();
    for (int m = 0; m < state.groupCount; ++m) {
        imgFuncDisable_[m]->move(bg.x() + 60, bg.y() + state.topOffset + m * step);
        imgFuncEnable_[m]->move(imgFuncDisable_[m]->pos() + QPoint(1, 1));
        imgFuncDisable_[m]->raise();
        imgFuncEnable_[m]->raise();
    }

    loadElements(imgSubFuncDisable_, QStringLiteral("imgSubFuncDisable"), state.slotCount);
    loadElements(imgSubFuncEnable_, QStringLiteral("imgSubFuncEnable"), state.slotCount);
    loadElements(lblSubFunc_, QStringLiteral("lblSubFunc"), state.slotCount, true);
    // Element 0 is older than the rest and was not raised by loadElements; this pass gives every
    // slot the same stacking: rest picture, pressed picture, caption.
    for (int s = 0; s < state.slotCount; ++s) {
        imgSubFuncDisable_[s]->raise();
        imgSubFuncEnable_[s]->raise();
        lblSubFunc_[s]->raise();
    }

    // Function ids run on from a base per group, while slots run on across the whole face. In
    // business group 2 the base is 831, so the third slot of its layout gets id 833.
    for (int m = 0; m < state.groupCount; ++m) {
        int firstId = 0;
        if (init)
            firstId = business ? 801 : 1;
        else if (business)
            firstId = 10 * m + 811;
        else if (m == FUNC_FIXEDASSERT)
            firstId = isFAStarted_ ? 711 : 701;
        else
            firstId = 10 * m + 11;
        const face::GroupLayout layout = GetGroupLayout(init ? FUNC_INIT : m);
        for (int s = layout.first; s <= layout.last; ++s) {
            const int id = firstId + (s - layout.first);
            setPicture(imgSubFuncDisable_[s], QStringLiteral("bmpSub_%1a").arg(id));
            setPicture(imgSubFuncEnable_[s], QStringLiteral("bmpSub_%1b").arg(id));
            // year-end posting takes the place of closing, under closing's pictures
            const int shown = accountStatus_ == ACCTSTATUS_YEARENDPOST && s == 21 ? id + 1 : id;
            lblSubFunc_[s]->setText(face::caption(shown));
            // Arranging centres each caption by its width and spaces rows by caption height, so
            // the label must fit its text before SelectGroup runs.
            lblSubFunc_[s]->adjustSize();
            // The tag is the number MouseClicked reports. It holds the shown id, not the picture's
            // id, so in the year-end posting state slot 21 reports the id after the one its
            // pictures carry.
            imgSubFuncDisable_[s]->setProperty("Tag", shown);
        }
    }

    SelectGroup(init ? FUNC_INIT : groupToSelect);
}

void Face::SelectGroup(int group)
{
    // A negative group has no index in the arrays; the first picture pair then stands for it and
    // is shown as selected.
    if (group < 0) {
        imgFuncDisable_.front()->hide();
        imgFuncEnable_.front()->show();
    } else {
        for (std::size_t i = 0; i < imgFuncDisable_.size(); ++i) {
            imgFuncDisable_[i]->setVisible(int(i) != group);
            imgFuncEnable_[i]->setVisible(int(i) == group);
        }
    }
    ArrangeSubFunctions(group);
}

void Face::ArrangeSubFunctions(int group)
{
    const face::GroupLayout layout = GetGroupLayout(group);
    if (!layout.exists())
        return;
    const int columns = layout.columns;
    const int rows = layout.rows;
    const int width = imgSubFuncDisable_[layout.first]->width();
    const int height = imgSubFuncDisable_[layout.first]->height();
    const int captionHeight = lblSubFunc_[layout.first]->height();
    // The free width is split into equal gaps, one more than there are columns. Three columns of
    // 48-pixel pictures give (335 - 144) / 4 = 47, which puts them 247, 342 and 437 pixels from
    // the background's left edge.
    const int d = (335 - columns * width) / (columns + 1);
    // A row is picture, 10 pixels and caption. Two rows with 48-pixel pictures and 12-pixel
    // captions give (268 - 140) / 3 = 42.
    const int h = (268 - rows * (height + 10 + captionHeight)) / (rows + 1);
    const QPoint bg = imgBg_->pos();

    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            // Slots fill row by row: with first slot 10 and three columns, row 1, column 2 is slot
            // 15. The last row may be only partly filled.
            const int s = layout.first + i * columns + j;
            if (s > layout.last)
                break;
            QLabel* rest = imgSubFuncDisable_[s];
            rest->move(bg.x() + 200 + d * (j + 1) + rest->width() * j,
                       bg.y() + 116 + h * (i + 1) + (rest->height() + 10 + captionHeight) * i);
            imgSubFuncEnable_[s]->move(rest->pos() + QPoint(1, 1));
            QLabel* label = lblSubFunc_[s];
            label->move(rest->x() + (rest->width() - label->width()) / 2, rest->y() + rest->height() + 10);
        }
    }
    // Pressed pictures are left out here, since they are shown only between a press and its
    // release.
    for (std::size_t s = 0; s < imgSubFuncDisable_.size(); ++s) {
        const bool shown = int(s) >= layout.first && int(s) <= layout.last;
        imgSubFuncDisable_[s]->setVisible(shown);
        lblSubFunc_[s]->setVisible(shown);
    }
}

void Face::HighlightLabel(int slot)
{
    // Every caption is set, not just the new one, so at most one stays highlighted.
    for (std::size_t s = 0; s < lblSubFunc_.size(); ++s)
        setCaptionLook(lblSubFunc_[s], int(s) == slot);
}

int Face::slotOfRestPicture(const QPoint& pos) const
{
    for (std::size_t s = 0; s < imgSubFuncDisable_.size(); ++s)
        if (hits(imgSubFuncDisable_[s], pos))
            return int(s);
    return -1;
}

int Face::slotOfCaption(const QPoint& pos) const
{
    for (std::size_t s = 0; s < lblSubFunc_.size(); ++s)
        if (hits(lblSubFunc_[s], pos))
            return int(s);
    return -1;
}

// The selected group's rest picture is hidden, so a press on that group finds nothing here and
// does not arrange it again.
int Face::groupOfUnselectedPicture(const QPoint& pos) const
{
    for (std::size_t m = 0; m < imgFuncDisable_.size(); ++m)
        if (hits(imgFuncDisable_[m], pos))
            return int(m);
    return -1;
}

void Face::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    if (const int group = groupOfUnselectedPicture(pos); group >= 0) {
        SelectGroup(group);
    } else if (const int slot = slotOfRestPicture(pos); slot >= 0) {
        pressed_ = true;
        pressedSlot_ = slot;
        imgSubFuncDisable_[slot]->hide();
        imgSubFuncEnable_[slot]->show();
    } else if (const int captionSlot = slotOfCaption(pos); captionSlot >= 0) {
        // A caption acts on the press itself and leaves pressed_ false, so the release that
        // follows does not report a second click.
        emit MouseClicked(imgSubFuncDisable_[captionSlot]->property("Tag").toInt());
    }
}

void Face::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    // The release position is not tested: the click belongs to the slot that was pressed, wherever
    // the pointer is now.
    const int slot = pressedSlot_;
    pressed_ = false;
    pressedSlot_ = -1;
    imgSubFuncDisable_[slot]->show();
    imgSubFuncEnable_[slot]->hide();
    // The signal comes last, after the press is cleared and the pictures are swapped back, because
    // a handler may call Change, which deletes these labels.
    emit MouseClicked(imgSubFuncDisable_[slot]->property("Tag").toInt());
}

// The second press of a double click is no new press, as in the original: one double click opens
// the function once.
void Face::mouseDoubleClickEvent(QMouseEvent*) {}

void Face::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    int slot = slotOfRestPicture(pos);
    if (slot < 0)
        slot = slotOfCaption(pos);
    // Off all slots nothing is changed, so the last caption pointed at keeps its highlight.
    if (slot >= 0)
        HighlightLabel(slot);
}

void Face::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (imgBg_)
        imgBg_->move((width() - imgBg_->width()) / 2, (height() - imgBg_->height()) / 2);
}

// C linkage keeps the symbol name plain, so it can be looked up by name. The parent owns the
// board; with a null parent the caller must delete it.
extern "C" QWidget* qpFaceCreate(QWidget* parent) { return new Face(parent); }
