// What the three voucher entry windows do alike as windows.
#include "vouchers/entry/VoucherEntryWindow.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/PlainTextValidator.h"
#include "platform/vb/vb.h"
#include "print/basPrinter.h"
#include "print/ctlPreviewAndPrint.h"
#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/entry/ACCT_PubWindows.h"
#include "vouchers/entry/DigitCells.h"
#include "vouchers/entry/VoucherEntryMessages.h"
#include "vouchers/store/VoucherLoading.h"
#include "vouchers/entry/VoucherWindowParts.h"
#include "vouchers/store/VoucherTables.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QImage>
#include <QPainter>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <cmath>

using namespace voucherentry;

VoucherEntryWindow::VoucherEntryWindow(QWidget* owner) : QDialog(owner) {}

VoucherEntryWindow::~VoucherEntryWindow() { destroySurface(); }

// The size given here is the voucher's unscaled size. It is kept in voucherSize_ because the
// widget itself grows with the scale, while layouts, hit tests and Grab() go on working in
// unscaled voucher pixels.
EntrySurface::EntrySurface(VoucherEntryWindow& form, int width, int height)
    : QWidget(&form), form_(form), voucherSize_(width, height)
{
    setObjectName(QStringLiteral("Picture1"));
    resize(voucherSize_);
    setFocusPolicy(Qt::StrongFocus);
}

double EntrySurface::Scale() const { return SurfaceScaleOf(this); }

void EntrySurface::SetScale(double scale)
{
    SetSurfaceScale(this, voucherSize_, scale);
    update();
}

// Turns a widget position into voucher pixels, the inverse of the scaling in paintEvent. At scale
// 1.5 a click at x = 100 gives 66.67 and so pixel 66. Rounding down instead of towards zero keeps
// a point just outside the left or top edge at -1, not on pixel 0.
QPoint EntrySurface::voucherPoint(const QPointF& at) const
{
    const double scale = Scale();
    return QPoint(int(std::floor(at.x() / scale)), int(std::floor(at.y() / scale)));
}

void EntrySurface::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The painter is scaled once here, so render() draws in unscaled voucher coordinates and also
    // serves Grab(), which passes an unscaled painter.
    p.scale(Scale(), Scale());
    render(p);
}

void EntrySurface::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = voucherPoint(event->position());
    form_.runCommand([&] {
        // MouseActivation is true only while a real click is being handled. MouseDown is also
        // called by clickInside and moveToYuan, which leave the flag as it is.
        form_.MouseActivation = true;
        form_.MouseDown(at.x(), at.y());
    });
    // This reset stands outside the command so that it also runs when MouseDown throws: runCommand
    // catches the exception and returns here.
    form_.MouseActivation = false;
}

namespace {

// The client area below the toolbar: the voucher at the largest scale that fits, its proportions
// kept, centred. Never smaller than the voucher's own size.
class SurfaceViewport : public QWidget {
public:
    SurfaceViewport(QWidget* parent, EntrySurface* surface) : QWidget(parent), surface_(surface)
    {
        setObjectName(QStringLiteral("SurfaceViewport"));
        // Reparenting makes the viewport the surface's Qt parent and hides the surface, so it has
        // to be shown again explicitly.
        surface->setParent(this);
        surface->show();
        setMinimumSize(surface->VoucherSize());
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    // The hint stays at the unscaled size whatever the current scale. sizeToScreen relies on this
    // when it subtracts the voucher from the dialog's hint to find the room taken by menus,
    // toolbar and margins.
    QSize sizeHint() const override { return surface_->VoucherSize(); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        const QSize voucher = surface_->VoucherSize();
        // The tighter direction decides. A voucher of 800 x 500 in a viewport of 1200 x 1000 gives
        // min(1.5, 2.0) = 1.5, so it fills the width and is centred in the height. The floor of
        // 1.0 matches the minimum size set in the constructor.
        const double scale = std::max(1.0, std::min(double(width()) / voucher.width(), double(height()) / voucher.height()));
        surface_->SetScale(scale);
        // Centring reads the surface's size after SetScale, so the two calls must stay in this
        // order. The lower bound of 0 keeps the top-left corner in view.
        surface_->move(std::max(0, (width() - surface_->width()) / 2), std::max(0, (height() - surface_->height()) / 2));
    }

private:
    EntrySurface* surface_;
};

} // namespace

QWidget* VoucherEntryWindow::Surface() const { return picture_; }

// Renders at the voucher's own size, independent of the window's scale. A new QImage starts with
// undefined pixels, so the picture consists solely of what render() paints.
QImage VoucherEntryWindow::Grab() const
{
    QImage image(picture_->VoucherSize(), QImage::Format_RGB32);
    QPainter p(&image);
    picture_->render(p);
    return image;
}

// Must run before any method that uses the surface, the toolbar, the menus or Text1. The layout is
// kept by address, so it has to outlive its use by the window. Text2 is not created here, although
// applyInputLock and unlockEditors need it.
void VoucherEntryWindow::buildWindow(VoucherLayout& layout, EntrySurface* picture, const QString& formatCaption)
{
    layoutOfWindow_ = &layout;
    picture_ = picture;
    const EntryMenus menus = BuildEntryMenus(*this, formatCaption);
    wj = menus.wj;
    bj = menus.bj;
    ck = menus.ck;
    Help = menus.Help;
    Toolbar1 = BuildEntryToolbar(*this);
    // The unchecked cast requires that a QVBoxLayout is already installed on the dialog at this
    // point. The stretch of 1 hands spare height to the viewport, which turns it into scale.
    static_cast<QVBoxLayout*>(QDialog::layout())->addWidget(new SurfaceViewport(this, picture), 1);

    uctlVoucherPP1 = new ctlPreviewAndPrint(this);
    uctlVoucherPP1->setObjectName(QStringLiteral("uctlVoucherPP1"));
    uctlVoucherPP1->hide();
    // Undoes WhenPressPreview: the preview goes away and the three menus disabled there are
    // enabled again. Help is not in the list because the preview leaves it usable.
    connect(uctlVoucherPP1, &ctlPreviewAndPrint::ReturnClick, this, [this] {
        uctlVoucherPP1->hide();
        for (QMenu* menu : {wj, bj, ck})
            menu->menuAction()->setEnabled(true);
    });
    // After the page set-up the preview is produced anew, so it shows the changed settings. It
    // runs as a command so that an exception ends in the error box instead of leaving a signal
    // handler.
    connect(uctlVoucherPP1, &ctlPreviewAndPrint::SettingClick, this, [this] {
        runCommand([this] {
            basVoucherPrint::ShowVoucherPageSetup();
            WhenPressPreview();
        });
    });

    Text1 = new QLineEdit(picture);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFrame(false);
    Text1->setFont(SystemFont());
    Text1->setValidator(new ui::PlainTextValidator(Text1));
    Text1->hide();
    // textEdited is emitted for the user's typing but not for setText, so filling the editor from
    // code does not mark the voucher as changed.
    connect(Text1, &QLineEdit::textEdited, this, [] { mdlGlobal::gblnVoucherDirty = true; });
    Picture3 = new QLabel(picture);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->setPixmap(DigitCursorMark(true));
    Picture3->setScaledContents(true);
    Picture3->hide();
    Picture4 = new QLabel(picture);
    Picture4->setObjectName(QStringLiteral("Picture4"));
    Picture4->setPixmap(DigitCursorMark(false));
    Picture4->setScaledContents(true);
    Picture4->hide();
    Timer1 = new QTimer(this);
    Timer1->setInterval(350);
    // Toggles the mark of the current mode every 350 ms, a full blink of 700 ms: Picture3 for
    // insert mode, Picture4 otherwise. The other mark is kept hidden by placeDigitCursor and
    // ChangeOperatorStaus.
    connect(Timer1, &QTimer::timeout, this, [this] {
        QLabel* mark = state_.InsertMode ? Picture3 : Picture4;
        mark->setVisible(!mark->isVisible());
    });
    setFont(SystemFont());
}

// Positions count from 1, and separators in the toolbar count too, since actions() includes them.
// Outside the range the result is null; setCommand and Load use it unchecked, so they may only
// name positions that exist.
QAction* VoucherEntryWindow::ToolbarButton(int index) const
{
    const QList<QAction*> actions = Toolbar1->actions();
    return index >= 1 && index <= actions.size() ? actions.at(index - 1) : nullptr;
}

QAction* VoucherEntryWindow::MenuItem(const QString& name) const { return findChild<QAction*>(name); }

// Switches a toolbar button and its menu item together. Button 0 or a null menu name leaves that
// half out: (0, "pzz", false) touches only the menu, (20, nullptr, false) only the toolbar. A
// given name must belong to an existing action.
void VoucherEntryWindow::setCommand(int button, const char* menuItem, bool enabled)
{
    if (button > 0)
        ToolbarButton(button)->setEnabled(enabled);
    if (menuItem)
        MenuItem(QString::fromLatin1(menuItem))->setEnabled(enabled);
}

void VoucherEntryWindow::redraw() { picture_->update(); }

// A command or surface event ends in the shared error box, never in the event loop.
void VoucherEntryWindow::runCommand(const std::function<void()>& command)
{
    try {
        command();
    } catch (...) {
        mdlGlobal::ShowError();
    }
}

// ---- Loading and unloading

void VoucherEntryWindow::fixFontsOnLoad()
{
    mdlGlobal::FixSystemFonts(this);
    // the fix sets the editors back to 12 points: grow them again to the surface's scale
    picture_->SetScale(picture_->Scale());
}

void VoucherEntryWindow::Load()
{
    if (loaded_)
        return;
    // Set before the set-up, so FormLoad runs from here only once even if the window is shown
    // again. Later reloads, as in moveTo, NextPz and switchVoucherWord, call FormLoad directly.
    loaded_ = true;
    // An opener disables commands on the loaded window; here the window loads at its first show, so
    // what the opener disabled before is disabled again after the set-up.
    QList<QAction*> disabledByOpener;
    for (int button : {14, 19, 20, 21, 22})
        if (!ToolbarButton(button)->isEnabled())
            disabledByOpener << ToolbarButton(button);
    if (!MenuItem(QStringLiteral("pzsh"))->isEnabled())
        disabledByOpener << MenuItem(QStringLiteral("pzsh"));

    fixFontsOnLoad();
    // The list is looked up by name and hidden only if this window has one.
    if (auto* list = findChild<QListWidget*>(QStringLiteral("LstXF")))
        list->hide();
    state_.Activated = false;
    // A failed load is reported but does not stop the method: the editor is still placed and the
    // opener's disabled commands are still restored to disabled.
    try {
        FormLoad();
    } catch (...) {
        mdlGlobal::ShowError();
    }
    FocusInFdjRect();
    for (QAction* action : disabledByOpener)
        action->setEnabled(false);
}

// The first show opens the window as large as the screen allows at a whole quarter of the voucher's
// scale (at least its own size), so that the digits are readable without maximising.
void VoucherEntryWindow::sizeToScreen()
{
    const QScreen* screen = this->screen();
    if (!screen || isMaximized() || isFullScreen())
        return;
    const QSize voucher = picture_->VoucherSize();
    // What the window needs around the voucher. This works because the viewport's own hint is
    // exactly the voucher size.
    const QSize chrome = sizeHint() - voucher;
    const QRect room = screen->availableGeometry();
    // At most nine tenths of the available screen is used in either direction, and the tighter
    // direction decides.
    const double fits = std::min((room.width() * 0.9 - chrome.width()) / voucher.width(),
                                 (room.height() * 0.9 - chrome.height()) / voucher.height());
    // Rounds down to quarters: a fit of 1.63 gives floor(6.52) / 4 = 1.5. A fit of 0.8 would give
    // 0.75 and is raised to 1.0.
    const double scale = std::max(1.0, std::floor(fits * 4) / 4);
    resize(chrome + voucher * scale);
}

void VoucherEntryWindow::showEvent(QShowEvent* event)
{
    // Sized on the first show only, so a size the user chose survives a later hide and show.
    if (!sizedToScreen_) {
        sizedToScreen_ = true;
        sizeToScreen();
    }
    Load();
    QDialog::showEvent(event);
    // Load places Text1 over the Fdj box without giving it the keyboard, so the focus is set here,
    // with the cursor behind the text.
    if (Text1->isVisible() && state_.Current == Field::InFdj) {
        Text1->setFocus();
        Text1->end(false);
    }
    // Set last: while it is false, NextPz skips its positioning of the cursor, which Load does
    // itself through FocusInFdjRect.
    state_.Activated = true;
}

// Accepting, rejecting and closing the dialog all pass through here. FormUnLoad runs at most once
// from here, and not at all for a window that was never loaded.
void VoucherEntryWindow::done(int result)
{
    if (!unloaded_ && loaded_) {
        unloaded_ = true;
        FormUnLoad();
    }
    QDialog::done(result);
}

void VoucherEntryWindow::resetOnUnload()
{
    // An error while recording the current word is shown and then the clearing below goes on, so
    // flags and header values do not survive into the next load because of it.
    try {
        ACCT_Pub::SetCurrentVoucherWord(CredenceWord);
    } catch (...) {
        mdlGlobal::ShowError();
    }
    ControlInput = false;
    IsCheck = false;
    // This flag is global, not a member: left set, it would make askToSaveChanges ask about a
    // voucher that is already gone.
    mdlGlobal::gblnVoucherDirty = false;
    header_.fattchment.clear();
    header_.sUserItem.clear();
    header_.pUserItem.clear();
    header_.VoucherDay.clear();
    state_.TextRow = state_.BorrowRow = state_.LendRow = 0;
    state_.TopLine = 0;
}

// True when the window was opened from one of two other forms. FrmJinXiaoCun counts only if its
// IsWinShowWhere property says 进销存; FA_zcbd counts whenever it is loaded.
bool VoucherEntryWindow::openerLoaded() const
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("FrmJinXiaoCun")
            && w->property("IsWinShowWhere").toString() == QStringLiteral("进销存"))
            return true;
    return IsWindowLoaded("FA_zcbd");
}

// Decides how far a stored voucher may be changed. ControlInput is only ever set to true here,
// never cleared, so it must be false beforehand, as moveTo makes it. Posted, checked and view-only
// vouchers are locked whoever opened them.
void VoucherEntryWindow::lockStoredVoucher(bool viewOnly)
{
    setCommand(0, "pzz", false);
    // Comes before the opener test below, which may switch the command off again even though the
    // period is open.
    setCommand(14, "pzsh", !ACCT_Pub::IsPeriodClosed(header_.ue));
    if (header_.Posted || !header_.Fchecker.isEmpty() || viewOnly)
        ControlInput = true;
    // The right x1 is asked only when neither opener is present. With an opener the voucher stays
    // editable without it, but checking and the four browse buttons are off, which ties the window
    // to that one voucher.
    if (!openerLoaded()) {
        if (!mdlGlobal::HasRight(QStringLiteral("x1")))
            ControlInput = true;
    } else {
        setCommand(14, "pzsh", false);
        for (int button : {19, 20, 21, 22})
            setCommand(button, nullptr, false);
    }
}

bool VoucherEntryWindow::assetCardOpened() const
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("FA_zcbd")) {
            // The first window of this name decides. Without the property it counts as an asset
            // card; with it, the value must be 固定资产.
            const QVariant where = w->property("IsWinShowWhere");
            return !where.isValid() || where.toString() == QStringLiteral("固定资产");
        }
    return false;
}

// ---- Commands

void VoucherEntryWindow::ToolbarButtonClick(int index)
{
    switch (index) {
    case 2: WhenPressInputNextAccout(); break;
    case 5: WhenPressPreview(); break;
    case 6: PrintCurrentVoucher(2); break;
    case 8: WhenPressInsertKey(); break;
    case 9: WhenPressDeleteKey(); break;
    case 10: WhenPressFindDictionary(); break;
    case 11: WhenPressFormatChange(); break;
    case 12: WhenPressPzzKey(); break;
    case 14: WhenPressCheckKey(); break;
    case 16: WhenPressCalculator(); break;
    case 17: WhenPressCurrentBalance(); break;
    case 19: WhenPressFirst(); break;
    case 20: WhenPressPrevious(); break;
    case 21: WhenPressNext(); break;
    case 22: WhenPressLast(); break;
    case 24: WhenPressQuitKey(); break;
    default: break;
    }
}

// Mode 1 comes from the preview and 2 from the print button. The steps run from right to printer
// to current field to voucher checks, and the first that fails ends the method with false before
// anything is output.
bool VoucherEntryWindow::PrintCurrentVoucher(int mode)
{
    if (!mdlGlobal::HasRight(QStringLiteral("x4"))) {
        mdlGlobal::ShowMsgBox(QStringLiteral("您没有使用该功能的权限！"), dialogs::vbExclamation, EntryProductTitle);
        return false;
    }
    // Applies to the preview as well: without a printer nothing is shown.
    if (basPrinter::CountPrinters(1) == 0)
        return false;
    if (!leaveFieldForCommand())
        return false;
    // The checks return nothing and report only through CheckFailed. It is cleared first so that
    // an earlier failure does not count, and CheckFacctid runs only if the first check passed.
    state_.CheckFailed = false;
    CheckInputIsCorrect();
    if (!state_.CheckFailed)
        CheckFacctid();
    if (state_.CheckFailed)
        return false;
    return basVoucherPrint::OutputCurrentVoucher(mode, PrintCopy(), *uctlVoucherPP1);
}

void VoucherEntryWindow::WhenPressPreview()
{
    if (!PrintCurrentVoucher(1))
        return;
    for (QMenu* menu : {wj, bj, ck})
        menu->menuAction()->setEnabled(false);
    // Covers the whole dialog, toolbar included, so only the menus have to be disabled separately.
    // The connection on ReturnClick in buildWindow enables them again.
    uctlVoucherPP1->setGeometry(rect());
    uctlVoucherPP1->show();
    uctlVoucherPP1->raise();
}

// The question before quitting or moving away from a changed voucher. False stops the command.
bool VoucherEntryWindow::askToSaveChanges()
{
    // A locked or unchanged voucher has nothing to save, so the command goes ahead without a
    // question.
    if (ControlInput || !mdlGlobal::gblnVoucherDirty)
        return true;
    // The field being edited is left first. If it cannot be left, the command stops before the
    // question appears.
    if (!leaveFieldForCommand())
        return false;
    switch (dialogs::MsgBox(QStringLiteral("数据已经更改，保存吗？"), dialogs::vbQuestion | dialogs::vbYesNoCancel, EntryTitle)) {
    case dialogs::vbYes:
        WhenPressInputNextAccout();
        // Saving reports its outcome only through CheckFailed. A voucher that did not pass stays
        // on screen and the command is dropped.
        return !state_.CheckFailed;
    case dialogs::vbNo:
        // Clearing the flag keeps a later step of the same command from asking again.
        mdlGlobal::gblnVoucherDirty = false;
        return true;
    default:
        hideListsOnCancel();
        LocateTextOrPicture();
        return false;
    }
}

void VoucherEntryWindow::WhenPressQuitKey()
{
    // reject() leads to done(), which does the unloading.
    if (askToSaveChanges())
        reject();
}

// The window's close box asks as the close command does, so an unsaved voucher is never dropped
// without the question.
void VoucherEntryWindow::closeEvent(QCloseEvent* event)
{
    bool close = true;
    runCommand([&] { close = askToSaveChanges(); });
    if (close)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

// The voucher words drop from under the "记字第 号" line, so the number stays in view.
void VoucherEntryWindow::WhenPressPzzKey()
{
    PlaceOnSurface(List(QStringLiteral("List5")), QRect(450, layoutOfWindow_->Wide().Num.bottom + 2, 165, 100));
    ACCT_Pub::FillVoucherWordList(*this);
}

// A word of this window's type starts a new voucher of that word here; another type closes this
// window and opens the window of that type on a new voucher. Either drops the voucher on screen, so a
// changed one is asked about first, as on closing.
void VoucherEntryWindow::switchVoucherWord(const QString& word)
{
    const QString type = ACCT_Pub::VoucherWordType(word);
    if (type.isEmpty())
        return;
    const QString formName = ACCT_Pub::EntryFormOfType(type);
    if (formName.isEmpty())
        return;
    if (!askToSaveChanges())
        return;
    // From here on the window opens on a new voucher instead of a stored one. It is reset only
    // after the question, so a cancelled switch changes nothing.
    mdlGlobal::gblnOpenVoucher = false;
    if (formName == objectName()) {
        // The word changes before the unload, because resetOnUnload records CredenceWord as the
        // current word; with the lines swapped the old word would be recorded.
        CredenceWord = word;
        FormUnLoad();
        FormLoad();
        FocusInFdjRect();
        setCommand(14, "pzsh", false);
        return;
    }
    done(QDialog::Rejected);
    std::unique_ptr<QDialog> other = FormRegistry::Create(formName);
    // Without a window to set up, the form is shown by name only, and the word is not handed over.
    if (!other) {
        FormRegistry::ShowByName(formName, nullptr);
        return;
    }
    // The word has to be set before the window is shown, since its Load runs at the first show.
    FormRegistry::SetMembers(*other, {{QStringLiteral("CredenceWord"), word}});
    // Finds the check command by object name for the menu and by caption for the toolbar.
    // Disabling it before the show is enough: Load notes what was disabled and disables it again
    // after its set-up.
    for (QAction* action : other->findChildren<QAction*>())
        if (action->objectName() == u"pzsh" || action->text() == u"审核")
            action->setEnabled(false);
    dialogs::ShowModal(*other);
}

// With stored true the voucher stays on screen under its number, or the window closes if it
// belongs to an asset card. With stored false the window is emptied for the next voucher.
void VoucherEntryWindow::afterSave(bool stored, bool assetCard)
{
    if (stored) {
        if (assetCard) {
            // The flags are cleared before accept(), because this path returns early and does not
            // reach the resets at the end.
            mdlGlobal::gblnVoucherDirty = false;
            state_.Busy = false;
            accept();
            return;
        }
        header_.Fpay = mdlGlobal::gstrUserName;
        MarkVoucher(header_.ue, CredenceWord, header_.Vnumber);
        // From now on the number on screen is also the loaded one, which balanceHeader passes on
        // for an opened voucher.
        header_.LoadedVnumber = header_.Vnumber;
        redraw();
    } else {
        clearForNextVoucher();
    }
    mdlGlobal::gblnVoucherDirty = false;
    state_.Busy = false;
}

void VoucherEntryWindow::IniInformation()
{
    header_.Fpreparer = mdlGlobal::gstrUserName;
    // The period comes first: the next number and the length of the month below are both worked
    // out from it.
    CurrentPeriod(header_.VoucherYear, header_.ue);
    header_.kjmonitor = ACCT_Pub::GetFinancialController();
    header_.Vnumber = NextVoucherNumber(CredenceWord, header_.ue);
    header_.StdMoneyName = ACCT_Pub::GetStdMoneyName();
    // today, or the month's last day when the period month is shorter
    const int today = app::today().day();
    const int days = QDate(int(vb::Val(header_.VoucherYear)), int(vb::Val(header_.ue)), 1).daysInMonth();
    // On the 31st, with a period month of 4, days is 30 and the voucher is dated the 30th.
    header_.VoucherDay = QString::number(today > days ? days : today);
}

// Carries ControlInput over to the commands and editors in both directions, so it must run after
// the lock has been decided. Read-only editors still let the text be selected and copied.
void VoucherEntryWindow::applyInputLock()
{
    setCommand(2, "cp", !ControlInput);
    setCommand(0, "fy", !ControlInput);
    Text1->setReadOnly(ControlInput);
    Text2->setReadOnly(ControlInput);
}

void VoucherEntryWindow::clearForNextVoucher()
{
    WhenPressRenewKey();
    // The number is fetched anew after the clearing, so the next voucher continues after whatever
    // has been stored meanwhile.
    header_.Vnumber = NextVoucherNumber(CredenceWord, header_.ue);
    header_.Fpay.clear();
    header_.Fpreparer = mdlGlobal::gstrUserName;
    redraw();
    const Rect& fdj = layoutOfWindow_->Wide().Fdj;
    // One pixel inside the corner is a point that belongs to the Fdj box, where entry begins.
    CalculateCoordinate(fdj.left + 1, fdj.top + 1);
}

// ---- Browsing

// The browse commands: the question on a changed voucher, then the move from the number shown.
void VoucherEntryWindow::browse(void (VoucherEntryWindow::*move)(const QString&))
{
    // Read before the question, because answering yes can save and move header_.Vnumber on. If
    // voucher 5 is shown and saving leaves 6 in the header, the move still starts from 5; each
    // move writes this number back first.
    const QString start = header_.Vnumber;
    if (askToSaveChanges())
        (this->*move)(start);
}

void VoucherEntryWindow::WhenPressFirst() { browse(&VoucherEntryWindow::FirstPz); }
void VoucherEntryWindow::WhenPressPrevious() { browse(&VoucherEntryWindow::PreviousPz); }
void VoucherEntryWindow::WhenPressNext() { browse(&VoucherEntryWindow::NextPz); }
void VoucherEntryWindow::WhenPressLast() { browse(&VoucherEntryWindow::LastPz); }

void VoucherEntryWindow::moveTo(qint64 number)
{
    header_.Vnumber = QString::number(number);
    MarkVoucher(header_.ue, CredenceWord, header_.Vnumber);
    // lockStoredVoucher only adds a lock, so the previous voucher's lock has to go before
    // FormLoad. The changed flag and the open flag are likewise set beforehand for the load to
    // start from.
    ControlInput = false;
    mdlGlobal::gblnVoucherDirty = false;
    mdlGlobal::gblnOpenVoucher = true;
    FormLoad();
}

void VoucherEntryWindow::FirstPz(const QString& strBakPzh)
{
    header_.Vnumber = strBakPzh;
    // A minimum of 0 means that the period holds no voucher of this word, which is left to
    // firstWithoutVoucher. LastPz simply stays put in that case.
    const qint64 min = MinVoucherNumber(CredenceWord, header_.ue);
    if (min > 0)
        moveTo(min);
    else
        firstWithoutVoucher();
}

void VoucherEntryWindow::LastPz(const QString& strBakPzh)
{
    header_.Vnumber = strBakPzh;
    const qint64 max = MaxVoucherNumber(CredenceWord, header_.ue);
    if (max > 0)
        moveTo(max);
}

void VoucherEntryWindow::PreviousPz(const QString& strBakPzh)
{
    header_.Vnumber = strBakPzh;
    const qint64 min = MinVoucherNumber(CredenceWord, header_.ue);
    const qint64 current = qint64(vb::Val(header_.Vnumber));
    // Nothing to go back to: either the period is empty or the number shown lies before the first
    // stored one.
    if (min <= 0 || current < min)
        return;
    // When no earlier number is found, the current voucher is loaded again.
    moveTo(PreviousVoucherNumber(CredenceWord, header_.ue, current, min).value_or(current));
}

void VoucherEntryWindow::NextPz(const QString& strBakPzh)
{
    // A voucher still being entered has no next one.
    if (!mdlGlobal::gblnOpenVoucher)
        return;
    header_.Vnumber = strBakPzh;
    const qint64 max = MaxVoucherNumber(CredenceWord, header_.ue);
    const qint64 current = qint64(vb::Val(header_.Vnumber));
    if (current < max) {
        // Gaps in the numbering are stepped over: with 3 and 6 stored, 3 leads to 6. If the search
        // finds nothing, the last voucher is opened.
        moveTo(NextExistingVoucherNumber(CredenceWord, header_.ue, current, max).value_or(max));
        return;
    }
    // Beyond the last voucher the command starts a new one, which takes the right x0 and an open
    // period. A closed period does not stop it while gstrNextYearDate is set.
    if (!mdlGlobal::HasRight(QStringLiteral("x0")))
        return;
    if (mdlGlobal::gstrNextYearDate.isEmpty() && ACCT_Pub::IsPeriodClosed(header_.ue))
        return;
    mdlGlobal::gblnOpenVoucher = false;
    ControlInput = false;
    mdlGlobal::gblnVoucherDirty = false;
    FormLoad();
    // These follow FormLoad so that they have the last word: a new voucher cannot be checked yet,
    // but its word can be chosen and it can be saved.
    setCommand(14, "pzsh", false);
    setCommand(12, "pzz", true);
    setCommand(2, "cp", true);
    setCommand(0, "fy", true);
    header_.Fchecker.clear();
    header_.Fpay.clear();
    header_.sUserItem.clear();
    header_.pUserItem.clear();
    unlockEditors();
    header_.fattchment.clear();
    if (state_.Activated) {
        const Rect& fdj = layoutOfWindow_->Wide().Fdj;
        CalculateCoordinate(fdj.left + 1, fdj.top + 1);
    }
    redraw();
}

// Unlocks whatever ControlInput says, unlike applyInputLock; NextPz uses it when it starts a new
// voucher.
void VoucherEntryWindow::unlockEditors()
{
    Text1->setReadOnly(false);
    Text2->setReadOnly(false);
}

// ---- The editor and the digit cursor

void VoucherEntryWindow::FocusInFdjRect()
{
    const Rect& box = layoutOfWindow_->Wide().Fdj;
    state_.Found = true;
    Text1->setMaxLength(5);
    PlaceOnSurface(Text1, QRect(box.left, box.top + 1, box.right - box.left, box.bottom - box.top));
    SetEditorPale(Text1, true);
    Text1->show();
    state_.ClearStation();
    // Follows ClearStation so that resetting the other positions cannot undo it.
    state_.Current = Field::InFdj;
    // setText emits textChanged, so the flag marks this as a fill by the program, not an entry by
    // the user.
    state_.SuppressChange = true;
    Text1->setText(header_.fattchment);
    state_.SuppressChange = false;
}

void VoucherEntryWindow::fillSettlementList(int height)
{
    QListWidget* list = List(QStringLiteral("List6"));
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("xjsfs"), jet::dbOpenSnapshot);
    // An empty table leaves the list as it was and does not show it.
    if (!rs->eof()) {
        list->clear();
        // A null code becomes an empty row instead of an error.
        for (; !rs->eof(); rs->moveNext())
            list->addItem(vb::CStr(vb::Nz(rs->field("x1"), QString())));
        const Rect& box = layoutOfWindow_->Wide().Jsfs;
        // whole rows of 14 pixels, none of them lost to a horizontal scroll bar
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        PlaceOnSurface(list, QRect(box.left, box.bottom, box.right - box.left, height));
        list->show();
        list->raise();
    }
    rs->close();
}

void VoucherEntryWindow::placeEditor(const Rect& box, bool pale, int maxLength, const QString& value, bool selectAll)
{
    PlaceOnSurface(Text1, ToQRect(box));
    SetEditorPale(Text1, pale);
    // a cell without a limit of its own must not keep the limit of the box before it
    Text1->setMaxLength(maxLength > 0 ? maxLength : 32767);
    Text1->show();
    Text1->raise();
    state_.SuppressChange = true;
    Text1->setText(value);
    state_.SuppressChange = false;
    Text1->setFocus();
    if (selectAll)
        Text1->selectAll();
    else
        Text1->end(false);
}

// Enters a money cell from code. A column of width 0 is not shown and is skipped. Usually the
// point lies 30 pixels in from the right edge; in a column 20 wide that would land in the
// neighbour on the left, so the last pixel of the cell is taken instead.
void VoucherEntryWindow::pressAmountCell(Column column, int row)
{
    const Rect& head = layoutOfWindow_->Head(column);
    const Rect& cell = layoutOfWindow_->Cell(column, row);
    const int width = head.right - head.left;
    if (width > 0)
        CalculateCoordinate(width < 30 ? cell.right - 1 : cell.right - 30, cell.top + 1);
}

// The timer has to stop as well, or its next tick would bring a hidden mark back.
void VoucherEntryWindow::hideDigitCursors()
{
    Timer1->stop();
    Picture3->hide();
    Picture4->hide();
}

void VoucherEntryWindow::placeDigitCursor(Column column, int row, int digit)
{
    // Starting a running timer restarts its interval, so after each move the mark stays visible
    // for a full 350 ms and does not vanish while the user types.
    Timer1->start();
    QLabel* mark = state_.InsertMode ? Picture3 : Picture4;
    (state_.InsertMode ? Picture4 : Picture3)->hide();
    const Rect cell = layoutOfWindow_->DigitCell(column, row, digit);
    // A strip along the bottom of the digit cell: a cell with left 200 and bottom 140 puts the
    // mark at (201, 135), 9 wide and 5 high.
    PlaceOnSurface(mark, QRect(cell.left + 1, cell.bottom - 5, 9, 5));
    mark->show();
    mark->raise();
    state_.DigitIndex = digit;
}

// ---- Leaving the header boxes, alike in the three windows

void VoucherEntryWindow::setEditorText(const QString& text)
{
    state_.SuppressChange = true;
    Text1->setText(text);
    state_.SuppressChange = false;
}

void VoucherEntryWindow::refuse(const QString& message)
{
    WarnEntry(message);
    // The methods that leave a field return nothing, so this flag is how a caller learns that the
    // entry was refused. The rejected text stays in the editor for correction.
    state_.Refused = true;
    if (Text1->isVisible()) {
        Text1->setFocus();
        Text1->end(false);
    }
}

QString VoucherEntryWindow::numberNotDigitsMessage() const { return QStringLiteral("凭证号必须为数字！"); }

// Works on a copy, so header_ is unchanged. For a new voucher the loaded number is blanked, as it
// could only stem from a voucher shown earlier.
VoucherHeader VoucherEntryWindow::balanceHeader() const
{
    VoucherHeader screen = header_;
    screen.CredenceWord = CredenceWord;
    if (!mdlGlobal::gblnOpenVoucher)
        screen.LoadedVnumber.clear();
    return screen;
}

void VoucherEntryWindow::LostNumFocus()
{
    const QString typed = Text1->text();
    if (typed.isEmpty())
        return refuse(QStringLiteral("凭证号不能为空！"));
    // a number is whole: "1.5" or "1e2" would pass as numbers but name no voucher
    if (!AllDigits(typed))
        return refuse(numberNotDigitsMessage());
    // "007" is stored as "7". Zeros alone leave nothing and are refused like an empty entry.
    const QString number = WithoutLeadingZeros(typed);
    if (number.isEmpty())
        return refuse(QStringLiteral("凭证号不能为空！"));
    // The month is compared by value, so "3" and "03" are the same period, while word and number
    // are compared as text.
    const bool taken = mdlDAO::RecordExists(VoucherTables::EntryTable(),
                                            QStringLiteral("Fgroup = %1 AND Val(ue) = %2 AND fnum = %3")
                                                .arg(mdlDAO::QuoteSql(CredenceWord),
                                                     QString::number(qint64(vb::Val(header_.ue))), mdlDAO::QuoteSql(number)));
    if (taken) {
        if (typed == header_.Vnumber)
            return;
        return refuse(QStringLiteral("凭证号已存在，请重新输入！"));
    }
    header_.Vnumber = number;
    redraw();
    setEditorText(QString());
}

void VoucherEntryWindow::LostMonthFocus()
{
    const QString month = WithoutLeadingZeros(Text1->text());
    // Anything that is not a month from 1 to 12, an empty box included, becomes a value that both
    // branches ignore: no message appears and the old month stays.
    const int value = AllDigits(month) ? month.toInt() : 0;
    if (value > 0 && value < 13 && !Jxc_调用.isEmpty() && value != int(vb::Val(header_.ue))) {
        // A document's voucher is dated by the document; only its day may move.
        WarnEntry(kDocumentMonthMessage);
    } else if (value > 0 && value < 13) {
        const QString m = QString::number(value);
        // Only while entering ahead for the next year does a new month bring a new number, and the
        // month in gstrNextYearDate is then rewritten with the day set to 1.
        if (!mdlGlobal::gstrNextYearDate.isEmpty() && value != int(vb::Val(header_.ue))) {
            header_.Vnumber = NextVoucherNumber(CredenceWord, m);
            const qsizetype yearEnd = mdlGlobal::gstrNextYearDate.indexOf(u'年');
            mdlGlobal::gstrNextYearDate = mdlGlobal::gstrNextYearDate.left(yearEnd) + QStringLiteral("年") + m + QStringLiteral("月1日");
        }
        // Assigned last, because the tests above compare the typed month with the old one.
        header_.ue = m;
    }
    redraw();
    setEditorText(QString());
}

void VoucherEntryWindow::LostDayFocus()
{
    header_.VoucherDay = WithoutLeadingZeros(Text1->text());
    redraw();
    setEditorText(QString());
}

void VoucherEntryWindow::LostFdjFocus()
{
    const QString text = Text1->text();
    // An empty box passes and clears the value.
    if (!text.isEmpty() && !vb::IsNumeric(text))
        return refuse(QStringLiteral("付单据必须是数字！"));
    header_.fattchment = WithoutLeadingZeros(text);
    redraw();
    setEditorText(QString());
}

void VoucherEntryWindow::LostDownUserFocus()
{
    header_.sUserItem = Text1->text();
    redraw();
    setEditorText(QString());
}

void VoucherEntryWindow::LostUpUserFocus()
{
    header_.pUserItem = Text1->text();
    redraw();
    setEditorText(QString());
}

// ---- Keys shared by the entry windows

bool VoucherEntryWindow::isCommandKey(int KeyCode, int Shift)
{
    if (Shift != ui::vbCtrlMask)
        return false;
    return QByteArrayLiteral("QWRIDFPBG").contains(char(KeyCode));
}

bool VoucherEntryWindow::isEditingKey(int KeyCode, int Shift)
{
    // Tested before the modifiers, so deleting counts as editing even with Ctrl or Alt held. The
    // other keys count only without those two; Shift is allowed, as it merely types other
    // characters.
    if (KeyCode == ui::vbKeyBack || KeyCode == ui::vbKeyDelete)
        return true;
    if (Shift & (ui::vbCtrlMask | ui::vbAltMask))
        return false;
    return KeyCode == ui::vbKeySpace || (KeyCode >= ui::vbKey0 && KeyCode <= ui::vbKey9)
           || (KeyCode >= ui::vbKeyA && KeyCode <= ui::vbKeyZ)
           || (KeyCode >= ui::vbKeyNumpad0 && KeyCode <= ui::vbKeyDivide)
           || (KeyCode >= ui::vbKeySemicolon && KeyCode <= ui::vbKeyQuote);
}

// Besides typing, keys that move or choose in an open list count as a change, because they can
// alter the field behind the list. The same keys without a list only move the cursor.
bool VoucherEntryWindow::marksVoucherChanged(int KeyCode, int Shift, bool listOpen)
{
    const bool listKey = Shift == 0 && listOpen
                         && (KeyCode == ui::vbKeyUp || KeyCode == ui::vbKeyDown || KeyCode == ui::vbKeyPageUp
                             || KeyCode == ui::vbKeyPageDown || KeyCode == ui::vbKeyReturn);
    return isEditingKey(KeyCode, Shift) || listKey || (KeyCode == 'W' && Shift == (ui::vbCtrlMask | ui::vbShiftMask));
}

void VoucherEntryWindow::commandKey(int KeyCode)
{
    switch (KeyCode) {
    case 'Q': WhenPressQuitKey(); break;
    case 'W':
        if (!ControlInput)
            WhenPressInputNextAccout();
        break;
    case 'R':
        if (!ControlInput)
            WhenPressRenewKey();
        break;
    case 'I':
        if (!ControlInput)
            WhenPressInsertKey();
        break;
    case 'D':
        if (!ControlInput)
            WhenPressDeleteKey();
        break;
    case 'F': WhenPressFindDictionary(); break;
    case 'P': basVoucherPrint::PrintAllVouchers(); break;
    case 'B': WhenPressPzzKey(); break;
    case 'G': WhenPressFormatChange(); break;
    default: break;
    }
}

void VoucherEntryWindow::moveListSelection(QListWidget* list, int KeyCode, bool upSelectsLast, int rows)
{
    const int count = list->count();
    if (count == 0)
        return;
    // The row at the top of the view is found by position; when no row lies there, indexAt gives
    // -1, which is raised to 0.
    ListPosition from{list->currentRow(), qMax(0, list->indexAt(QPoint(1, 1)).row())};
    ListPosition to;
    if (from.selected < 0 && KeyCode == ui::vbKeyUp && upSelectsLast)
        to = {count - 1, qMax(0, count - rows)};
    else
        to = MoveInList(count, from, KeyCode, rows);
    list->setCurrentRow(to.selected);
    if (to.selected >= 0) {
        // The first scroll restores the intended top row, the second moves only if the selected
        // row would still be out of sight.
        list->scrollToItem(list->item(to.top), QAbstractItemView::PositionAtTop);
        list->scrollToItem(list->item(to.selected));
    }
}

void VoucherEntryWindow::writeQuietly(QLineEdit* box, const QString& text)
{
    // TrackChanges gets its former value back instead of plain true, so a caller that had switched
    // it off finds it still off.
    const bool tracking = state_.TrackChanges;
    state_.TrackChanges = false;
    state_.SuppressChange = true;
    box->setText(text);
    state_.SuppressChange = false;
    state_.TrackChanges = tracking;
    box->end(false);
}

void VoucherEntryWindow::CalculatePage()
{
    // Rounds up: a TopLine of 0 is page 1, 1 to PageRows is page 2, and one more is page 3. A
    // partly scrolled page therefore already counts as the next.
    state_.PageNo = (state_.TopLine + PageRows - 1) / PageRows + 1;
    redraw();
}

void VoucherEntryWindow::ChangeOperatorStaus(int KeyCode, int Shift)
{
    if (KeyCode != ui::vbKeyInsert || Shift != 0)
        return;
    // Both marks are picked before the mode flips; afterwards the same conditions would name them
    // the other way round.
    QLabel* from = state_.InsertMode ? Picture3 : Picture4;
    QLabel* to = state_.InsertMode ? Picture4 : Picture3;
    state_.InsertMode = !state_.InsertMode;
    PlaceOnSurface(to, PlacedOnSurface(from));
    // The old mark may be in the dark half of its blink, so a running timer also counts as a
    // visible cursor. With no cursor active the new mark stays hidden.
    to->setVisible(from->isVisible() || Timer1->isActive());
    from->hide();
}

void VoucherEntryWindow::StartDraw()
{
    redraw();
    LocateTextOrPicture();
}

void VoucherEntryWindow::clickInside(const Rect& box) { MouseDown(box.left + 1, box.top + 1); }

// Aims at the same point as pressAmountCell but goes through MouseDown, so it is handled like a
// click on the cell. It has no test for a hidden column.
void VoucherEntryWindow::moveToYuan(Column column, int row)
{
    const Rect& head = layoutOfWindow_->Head(column);
    const Rect& cell = layoutOfWindow_->Cell(column, row);
    MouseDown(head.right - head.left >= 30 ? cell.right - 30 : cell.right - 1, cell.top + 1);
}

bool VoucherEntryWindow::isTextCellField(Field field)
{
    return field == Field::InAbstract || field == Field::InAccout || field == Field::InMoneyKind
           || field == Field::InExchangeRate;
}

// Call this only for fields that isTextCellField accepts: any field not listed here comes out as
// ExchangeRate.
Column VoucherEntryWindow::columnOfTextField(Field field)
{
    switch (field) {
    case Field::InAbstract: return Abstract;
    case Field::InAccout: return Accout;
    case Field::InMoneyKind: return MoneyKind;
    default: return ExchangeRate;
    }
}
