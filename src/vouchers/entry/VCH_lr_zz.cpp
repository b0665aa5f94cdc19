// The general and transfer voucher window.
#include "vouchers/entry/VCH_lr_zz.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"
#include "print/basPrinter.h"
#include "print/ctlPreviewAndPrint.h"
#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/entry/ACCT_PubWindows.h"
#include "vouchers/entry/VoucherDrawing.h"
#include "vouchers/store/VoucherLoading.h"
#include "vouchers/entry/VoucherWindowParts.h"
#include "vouchers/manage/basVoucherPrint.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace voucherentry;

namespace voucherentry {

// Picture1 of the transfer window: the surface also follows the mouse over the column borders.
class VoucherPicture : public EntrySurface {
public:
    // The form is kept a second time under its own type, because rendering and the mouse handlers
    // use members of VCH_lr_zz that the base surface does not know.
    explicit VoucherPicture(VCH_lr_zz& form) : EntrySurface(form, SurfaceWidth, SurfaceHeight), zz_(form)
    {
        // Without tracking, Qt reports moves only while a button is held, and the pointer could
        // not change shape when it merely passes over a column border.
        setMouseTracking(true);
    }

    void render(QPainter& p) const override
    {
        DrawVoucher(p, VoucherView{zz_.layout_, zz_.header_, zz_.lines_, zz_.state_, zz_.wordType_});
    }

protected:
    void mouseMoveEvent(QMouseEvent* e) override
    {
        const QPoint at = voucherPoint(e->position());
        zz_.runCommand([&] { zz_.MouseMove(at.x(), at.y(), e->buttons() != Qt::NoButton); });
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        const QPoint at = voucherPoint(e->position());
        zz_.runCommand([&] { zz_.MouseUp(at.x(), at.y()); });
        // Any release on the surface closes the lookup lists, whether or not it ended a drag.
        ACCT_Pub::HideLookupLists(zz_);
    }

private:
    VCH_lr_zz& zz_;
};

} // namespace voucherentry

// The controls are built before the key handling, which filters events of the surface and the
// lists.
VCH_lr_zz::VCH_lr_zz(QWidget* owner) : VoucherEntryWindow(owner)
{
    setObjectName(QStringLiteral("VCH_lr_zz"));
    buildControls();
    installKeyHandling();
    lines_.RedimArray();
}

VCH_lr_zz::~VCH_lr_zz()
{
    keyHandling_.reset();
    // The picture draws from layout_, lines_ and other members through a reference to this window,
    // so it has to go while those members still exist.
    destroySurface();
}

void VCH_lr_zz::buildControls()
{
    Picture1 = new VoucherPicture(*this);
    buildWindow(layout_, Picture1, QStringLiteral("格式转换(&C)"));
    buildItemBoxes(Picture1);
    buildPopupLists(Picture1, {});
    // A plain black strip that marks where a dragged column border would land. It is shown by
    // MouseDown, moved by MouseMove and hidden by MouseUp.
    Picture2 = new QLabel(Picture1);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setStyleSheet(QStringLiteral("background: black"));
    Picture2->hide();
    connectFieldChecks();
}

// ---- Loading and unloading

void VCH_lr_zz::FormLoad()
{
    // Everything left from an earlier voucher is reset before the branch below. gblnOpenVoucher
    // then decides whether a stored voucher is loaded or a new one begun.
    header_.ExchangeRateDigits = ACCT_Pub::GetExchangeRateDigit();
    state_.Current = Field::None;
    lines_.RedimArray();
    header_.StoredModule.clear();
    ClearWideRect();
    if (mdlGlobal::gblnOpenVoucher)
        WhenModify();
    else
        WhenNotModify();
    setCommand(5, "dy", mdlGlobal::HasRight(QStringLiteral("x4")));
    redraw();
}

void VCH_lr_zz::WhenNotModify()
{
    Text1->setReadOnly(false);
    beginSetUp();
    state_.NumEditable = false;
    state_.ClearStation();

    // Set before layOut, which lays out the columns for whatever ForeignMode holds.
    state_.ForeignMode = false;
    state_.PageNo = 1;
    state_.TopLine = 0;
    header_.Vnumber = QStringLiteral("1");
    layOut();
    IniInformation();
}

// The start shared by the set-up of a new and of a stored voucher.
void VCH_lr_zz::beginSetUp()
{
    setWindowTitle(QStringLiteral("正在录入：") + CredenceWord);
    mdlGlobal::gblnVoucherDirty = false;
    Picture2->hide();
    hideDigitCursors();
    NoVisbled();
    ACCT_Pub::HideLookupLists(*this);
    hideItemBox();
}

// The layout of the current ForeignMode and the header boxes of the word.
void VCH_lr_zz::layOut()
{
    wordType_ = ACCT_Pub::VoucherWordType(CredenceWord);
    header_.CredenceWord = CredenceWord;
    layout_.Initialization(state_.ForeignMode);
    state_.InsertMode = true;
    state_.SuppressChange = false;
    state_.Refused = false;
    layout_.DefineWideRect(CredenceWord);
}

void VCH_lr_zz::WhenModify()
{
    beginSetUp();
    state_.ForeignMode = false;
    state_.ClearStation();

    setCommand(12, nullptr, false);
    // ForeignMode is false going in and is handed to PassData with the model. layOut comes only
    // afterwards, so the columns follow the mode that the load leaves behind.
    state_.LineCount = PassData(Jxc_调用, header_, lines_, state_.ForeignMode);
    lockStoredVoucher(false);
    applyInputLock();
    state_.PageNo = 1;
    state_.TopLine = 0;

    layOut();
    IniInformationAtModify();
    header_.StdMoneyName = ACCT_Pub::GetStdMoneyName();
    // This test reads ControlInput and StoredModule, so it stays behind the load and the locking
    // steps.
    state_.NumEditable = ACCT_Pub::CanModifyVoucherNumber(ControlInput, header_.StoredModule);
    // A second copy of the number as loaded, since header_.Vnumber can be typed over when
    // NumEditable is set.
    header_.LoadedVnumber = header_.Vnumber;
    if (state_.Activated) {
        // Opens the attachment box by dispatching a point one pixel inside its top left corner,
        // just as a click there would.
        const Rect& fdj = layout_.Wide().Fdj;
        CalculateCoordinate(fdj.left + 1, fdj.top + 1);
    }
}

void VCH_lr_zz::IniInformationAtModify() { header_.kjmonitor = ACCT_Pub::GetFinancialController(); }

void VCH_lr_zz::FormUnLoad()
{
    resetOnUnload();
    lines_.IniArray();
}

// Takes away every editor and list before another field is chosen. It leaves state_.Current alone,
// so LocateTextOrPicture can still be called afterwards to bring the field back.
void VCH_lr_zz::NoVisbled()
{
    // The lists are looked up by object name and used without a null test, so each name here must
    // belong to a list the window has built.
    for (const char* name : {"ListDm", "ListXm", "LstHmc", "List1", "List5", "List6", "LstMc", "LstN"})
        findChild<QListWidget*>(QString::fromLatin1(name))->hide();
    hideEditor(Text1);
    state_.TrackChanges = false;
    hideContractBox();
    MinXiEabled(false);
}

void VCH_lr_zz::MinXiEabled(bool enabled) { ACCT_Pub::EnableToolbarButtons(enabled, *this); }

// ---- Commands

basVoucherPrint::ScreenVoucher VCH_lr_zz::PrintCopy() const
{
    basVoucherPrint::ScreenVoucher voucher;
    // Joined as year, month and day, with ue holding the month: "2024", "03" and "05" give
    // "2024-03-05".
    voucher.date = header_.VoucherYear + u'-' + header_.ue + u'-' + header_.VoucherDay;
    voucher.number = header_.Vnumber;
    voucher.word = CredenceWord;
    // From here the complete columns of the model are handed over, not just the rows in view from
    // TopLine. Text still in an editor is not read.
    voucher.summaries = lines_.Abstract;
    voucher.settleMethods = lines_.SettleCode;
    voucher.settleNumbers = lines_.SettleNo;
    voucher.accountCodes = lines_.AccoutCode;
    voucher.accountNames = lines_.AccoutName;
    voucher.debits = lines_.BorrowMoney;
    voucher.credits = lines_.LendMoney;
    voucher.quantities = lines_.Quantity;
    voucher.prices = lines_.Price;
    voucher.currencyNames = lines_.MoneyKind;
    voucher.foreignAmounts = lines_.OriginalMoney;
    voucher.rates = lines_.ExchangeRate;
    voucher.attachments = header_.fattchment;
    voucher.preparer = header_.Fpreparer;
    voucher.modifier = header_.Fpay;
    voucher.auditor = header_.Fchecker;
    voucher.userItem1 = header_.pUserItem;
    voucher.userItem2 = header_.sUserItem;
    return voucher;
}

void VCH_lr_zz::WhenPressFormatChange()
{
    // The open field is stored first. If it is refused, nothing has changed yet and the voucher
    // stays in its present format.
    if (!storeCurrentField())
        return;
    state_.ForeignMode = !state_.ForeignMode;
    layout_.Initialization(state_.ForeignMode);
    state_.InsertMode = true;
    state_.SuppressChange = false;
    NoVisbled();
    Timer1->stop();
    Picture3->hide();
    // The other format has its cells in other places, so the editors were hidden above and the
    // current field is now located again in the new layout.
    LocateTextOrPicture();
    redraw();
}

void VCH_lr_zz::hideListsOnCancel() { ACCT_Pub::HideLookupLists(*this); }

// ---- Hit-testing

void VCH_lr_zz::ClearWideRect()
{
    // -1 means that no line has its settlement and quantity band shown.
    state_.SettleLine = -1;
    state_.QuantityLine = -1;
    redraw();
}

void VCH_lr_zz::showBand(int line)
{
    state_.SettleLine = line;
    state_.QuantityLine = line;
    redraw();
}

bool VCH_lr_zz::continuityFails(int line) const
{
    if (line < 1)
        return false;
    const int before = line - 1;
    return lines_.AccoutCode[before].isEmpty()
           || (CentsOf(lines_.BorrowMoney[before]) == 0 && CentsOf(lines_.LendMoney[before]) == 0);
}

// Needs List1 up to the given number to exist without a gap, as no lookup is tested for null.
void VCH_lr_zz::hideLists(int last)
{
    for (int n = 1; n <= last; ++n)
        findChild<QListWidget*>(QStringLiteral("List%1").arg(n))->hide();
}

bool VCH_lr_zz::activateBox(const Rect& box, Field field, int x, int y)
{
    if (!Contains(box, x, y))
        return false;
    // Found stops CalculateCoordinate from trying the fields that come after this one.
    state_.Found = true;
    QString value;
    int maxLength = 0;
    switch (field) {
    case Field::InMonth: value = header_.ue; maxLength = 2; break;
    case Field::InDay: value = header_.VoucherDay; maxLength = 2; break;
    case Field::InDownUser: value = header_.sUserItem; maxLength = 20; break;
    case Field::InUpUser: value = header_.pUserItem; maxLength = 20; break;
    // The settlement and quantity values belong to the line last given to showBand, not to a line
    // worked out from the point.
    case Field::InJsfs: value = lines_.SettleCode[state_.SettleLine]; maxLength = 12; break;
    case Field::InFdj: value = header_.fattchment; maxLength = 5; break;
    case Field::InZphm: value = lines_.SettleNo[state_.SettleLine]; maxLength = 18; break;
    case Field::InSl: value = lines_.Quantity[state_.QuantityLine]; maxLength = 18; break;
    case Field::InNum: value = header_.Vnumber; maxLength = 6; break;
    default: break;
    }
    const bool fewerLists = field == Field::InMonth || field == Field::InDay || field == Field::InDownUser
                            || field == Field::InUpUser || field == Field::InJsfs;
    // For these five fields List6, which holds the settlement methods, is left as it is.
    hideLists(fewerLists ? 5 : 6);
    hideDigitCursors();
    if (field == Field::InJsfs) {
        fillSettlementList(120);
        if (!ControlInput)
            MinXiEabled(true);
    }
    state_.ClearStation();
    state_.Current = field;
    // The editor sits one pixel lower than the drawn box, while editRect_ keeps the box itself.
    placeEditor(Rect{box.left, box.top + 1, box.right, box.bottom + 1}, true, maxLength, value, field == Field::InDay);
    editRect_ = ToQRect(box);
    return true;
}

int VCH_lr_zz::rowAt(Column column, int x, int y) const
{
    for (int r = 0; r < PageRows; ++r)
        if (Contains(layout_.Cell(column, r), x, y))
            return r;
    return -1;
}

// The row of the line cell under the point, taken as the field found and with the band cleared;
// -1 when the point is in none of the column's entry rows.
int VCH_lr_zz::takeRow(Column column, int x, int y)
{
    const int r = rowAt(column, x, y);
    if (r >= 0) {
        state_.Found = true;
        ClearWideRect();
    }
    return r;
}

bool VCH_lr_zz::isStandardOrNoCurrency(int line) const
{
    return lines_.MoneyKind[line].isEmpty() || lines_.MoneyKind[line] == header_.StdMoneyName;
}

// True means that the point lay in this column, not that the cell took the editor. A line that may
// not be entered also returns true, after the current field has been located again.
bool VCH_lr_zz::activateTextCell(Column column, int x, int y)
{
    const int r = takeRow(column, x, y);
    if (r < 0)
        return false;
    const int line = state_.TopLine + r;
    if (column == MoneyKind) {
        if (isStandardOrNoCurrency(line)) {
            ClearWideRect();
            LocateTextOrPicture();
            return true;
        }
    } else if (continuityFails(line)) {
        LocateTextOrPicture();
        return true;
    }
    Field field = Field::InAbstract;
    QString value;
    int maxLength = 0;
    switch (column) {
    case ExchangeRate:
        // A line in the standard currency shows its rate but does not let it be typed.
        // CalculateCoordinate sets the read-only state afresh before the next field is chosen.
        if (isStandardOrNoCurrency(line))
            Text1->setReadOnly(true);
        field = Field::InExchangeRate;
        value = lines_.ExchangeRate[line];
        maxLength = 14;
        break;
    case MoneyKind:
        Text1->setReadOnly(true);
        field = Field::InMoneyKind;
        value = lines_.MoneyKind[line];
        break;
    case Accout:
        // the code, item and contract editors are laid out once the field is taken (showAccountEditors)
        field = Field::InAccout;
        value = lines_.AccoutCode[line];
        break;
    default:
        value = lines_.Abstract[line];
        maxLength = 50;
        break;
    }
    showBand(line);
    state_.TextRow = r;
    hideLists(6);
    hideDigitCursors();
    state_.ClearStation();
    state_.Current = field;
    if (column != MoneyKind && !ControlInput)
        MinXiEabled(true);
    const Rect& cell = layout_.Cell(column, r);
    placeEditor(Rect{cell.left + 2, cell.top + 2, cell.right, cell.bottom}, false, maxLength, value, false);
    editRect_ = ToQRect(cell);
    // Turned on only once the stored summary is in the editor, and only where the voucher may be
    // edited.
    state_.TrackChanges = column == Abstract && !ControlInput;
    if (column == Accout)
        showAccountEditors(line, r);
    return true;
}

// Amounts have no text box. The cell is drawn digit by digit, and a digit cursor marks the place
// being typed.
bool VCH_lr_zz::activateAmountCell(Column column, int x, int y)
{
    const int r = takeRow(column, x, y);
    if (r < 0)
        return false;
    const int line = state_.TopLine + r;
    if (continuityFails(line)) {
        LocateTextOrPicture();
        hideDigitCursors();
        return true;
    }
    showBand(line);
    hideLists(6);
    const int digits = layout_.Digits(column);
    // Puts the cursor on the digit under the point, if there is one.
    for (int i = 0; i < digits; ++i)
        if (Contains(layout_.DigitCell(column, r, i), x, y)) {
            placeDigitCursor(column, r, i);
            break;
        }
    const QStringList& amounts = column == Borrow ? lines_.BorrowMoney : column == Lend ? lines_.LendMoney : lines_.OriginalMoney;
    // An empty amount starts at digit index 2, or at 0 in a column of fewer than three digits,
    // whichever digit was clicked.
    if (CentsOf(amounts[line]) == 0)
        placeDigitCursor(column, r, digits >= 3 ? 2 : 0);
    // Entered by a key, a filled cell has its amount selected, as a text box tabbed into has its text.
    const bool selected = !MouseActivation && !ControlInput && CentsOf(amounts[line]) != 0;
    state_.ClearStation();
    state_.AmountSelected = selected;
    switch (column) {
    case Borrow: state_.BorrowRow = r; state_.Current = Field::InBorrow; break;
    case Lend: state_.LendRow = r; state_.Current = Field::InLend; break;
    default: state_.OriginalRow = r; state_.Current = Field::InOriginal; break;
    }
    if (!ControlInput)
        MinXiEabled(true);
    editRect_ = ToQRect(layout_.Cell(column, r));
    redraw();
    return true;
}

// The dispatch behind clicks and behind code that opens a field by its position. The fields are
// tried in a fixed order, the first that contains the point sets Found, and the rest are skipped.
// Several fields are offered only when the line or the voucher allows them.
void VCH_lr_zz::CalculateCoordinate(int x, int y)
{
    NoVisbled();
    state_.Found = false;
    Text1->setReadOnly(ControlInput);
    SetEditorPale(Text1, false);
    Picture1->setFocus();
    // Read before any field is activated, because activation clears the station. The flags of this
    // line decide whether the settlement and quantity boxes can be entered.
    const int line = state_.CurrentLine();
    const WideRects& w = layout_.Wide();
    const auto tryBox = [&](bool allowed, const Rect& box, Field field) {
        if (!state_.Found && allowed)
            activateBox(box, field, x, y);
    };
    // The month opens only on a new voucher, and only while gstrNextYearDate is filled.
    tryBox(!mdlGlobal::gstrNextYearDate.isEmpty() && !mdlGlobal::gblnOpenVoucher, w.Month, Field::InMonth);
    tryBox(true, w.Day, Field::InDay);
    tryBox(true, w.DownUser, Field::InDownUser);
    tryBox(true, w.UpUser, Field::InUpUser);
    tryBox(lines_.IsCredit[line], w.Jsfs, Field::InJsfs);
    tryBox(true, w.Fdj, Field::InFdj);
    tryBox(lines_.IsCredit[line], w.Zphm, Field::InZphm);
    tryBox(lines_.IsQuantity[line], w.Sl, Field::InSl);
    for (Column column : {Abstract, Accout})
        if (!state_.Found)
            activateTextCell(column, x, y);
    for (Column column : {Borrow, Lend})
        if (!state_.Found)
            activateAmountCell(column, x, y);
    tryBox(state_.NumEditable, w.Num, Field::InNum);
    // The foreign amount and rate columns are tried only in the foreign format.
    if (state_.ForeignMode) {
        if (!state_.Found)
            activateAmountCell(Original, x, y);
        if (!state_.Found)
            activateTextCell(ExchangeRate, x, y);
    }
    // A point in no usable field does not lose the user's place: the current field gets its editor
    // back.
    if (!state_.Found)
        LocateTextOrPicture();
}

// The user boxes are activated in place rather than through the whole dispatch.
bool VCH_lr_zz::locateOwnField()
{
    const WideRects& w = layout_.Wide();
    switch (state_.Current) {
    // The point one pixel inside the box is there to pass the Contains test. True tells the caller
    // that the field has been dealt with here.
    case Field::InDownUser: activateBox(w.DownUser, Field::InDownUser, w.DownUser.left + 1, w.DownUser.top + 1); return true;
    case Field::InUpUser: activateBox(w.UpUser, Field::InUpUser, w.UpUser.left + 1, w.UpUser.top + 1); return true;
    default: return false;
    }
}

void VCH_lr_zz::MouseDown(int x, int y)
{
    if (x < Frame.left || x > Frame.right)
        return;
    pressPoint_ = QPoint(x, y);
    // Cleared so that the leave check below judges this press alone and not an earlier refusal.
    state_.Refused = false;
    // sizing_ was set by MouseMove as the pointer came over a border, so the press starts a drag
    // instead of choosing a field. The open field is saved first, and a refusal prevents the drag.
    if (sizing_ && !state_.Busy) {
        SaveDataWhenDragOrSave();
        if (state_.Refused)
            return;
        dragState_ = 1;
        PlaceOnSurface(Picture2, QRect(x, Frame.top, 2, Frame.bottom - Frame.top));
        Picture2->show();
        Picture2->raise();
        // Works from pressPoint_, stored above, and records the column and the left edge that
        // limit the drag.
        FindDraggedBorder();
        return;
    }
    if (state_.Found)
        SaveDataWhenDragOrSave();
    // After a refusal the editor stays where it is, so the text can be corrected.
    if (!state_.Refused)
        CalculateCoordinate(x, y);
}

void VCH_lr_zz::FindDraggedBorder()
{
    // 0 stands for no border. In that case the sizing pointer is dropped, except during a drag.
    const int column = layout_.DraggedBorderAt(pressPoint_.x(), pressPoint_.y());
    if (column != 0) {
        dragColumn_ = column;
        dragLeft_ = layout_.Head(Column(column)).left;
        setSizing(true);
    } else if (dragState_ == 0) {
        setSizing(false);
    }
}

void VCH_lr_zz::setSizing(bool sizing)
{
    sizing_ = sizing;
    Picture1->setCursor(sizing ? Qt::SizeHorCursor : Qt::ArrowCursor);
}

void VCH_lr_zz::MouseMove(int x, int y, bool)
{
    bool onBorder = false;
    for (Column column : AllColumns)
        onBorder = onBorder || Contains(layout_.Border(column), x, y);
    // Once a drag has begun the pointer may leave the border without ending the sizing, as only
    // MouseUp resets dragState_.
    if (onBorder)
        setSizing(true);
    else if (dragState_ == 0)
        setSizing(false);
    // The strip follows the pointer between the left edge of the dragged column and the right edge
    // of the frame. Beyond them it stays at its last place.
    if (sizing_ && dragState_ == 1 && dragLeft_ <= x && x <= Frame.right) {
        QRect line = PlacedOnSurface(Picture2);
        line.moveLeft(x);
        PlaceOnSurface(Picture2, line);
    }
}

void VCH_lr_zz::MouseUp(int x, int)
{
    // a release without a drag changes no width (the drag's column would be a stale one)
    if (!sizing_ || dragState_ != 1)
        return;
    // The drag is ended before the position is tested, so a release outside the frame also hides
    // the strip and leaves no drag pending. The widths then stay as they were.
    Picture2->hide();
    setSizing(false);
    dragState_ = 0;
    if (x >= Frame.right || x < Frame.left)
        return;
    // dragColumn_ is a plain int, so its range is tested before it is cast to a Column.
    if (dragColumn_ < Abstract || dragColumn_ > ExchangeRate)
        return;
    if (!layout_.AdjustColumnWidth(Column(dragColumn_), x))
        return;
    // The cells have moved with the new width, so the editors are hidden and the current field is
    // placed again.
    NoVisbled();
    hideDigitCursors();
    LocateTextOrPicture();
    redraw();
}

void VCH_lr_zz::PrintHuiLv(const QString& amount, int row)
{
    // The qualified name reaches the free function; unqualified, it would find this member
    // instead. The row on the page becomes a voucher line by adding TopLine.
    voucherentry::PrintHuiLv(lines_, state_.TopLine + row, amount, header_.StdMoneyName, header_.ExchangeRateDigits);
    redraw();
}

CORVANE_REGISTER_FORM(VCH_lr_zz)
