// What the three voucher entry windows (transfer, receipt, payment) do alike as windows: the public
// members an opener sets, the menus and toolbar and their command table, the editor and the digit
// cursor, loading and unloading, the quit question, printing the voucher on screen, browsing to the
// first, previous, next and last voucher, switching to another voucher word, the field steps
// (leaving and locating a field, Enter, paging, the save, the audit and the calculator), and the
// account cell of a line with its item-code and contract boxes and the pop-up lists' choice
// (VoucherEntryWindow_Items.cpp).
//
// Browsing and the quit question ask before a changed voucher is left; every move clears
// ControlInput before it loads, so each voucher is judged by its own state.
#pragma once

#include "vouchers/store/VoucherEntryModel.h"
#include "vouchers/entry/VoucherLayout.h"
#include "vouchers/store/VoucherSave.h"
#include "vouchers/manage/basVoucherPrint.h"

#include <QDialog>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMouseEvent;
class QPaintEvent;
class QPainter;
class QTimer;
class QToolBar;
class ctlPreviewAndPrint;

namespace voucherentry {

// The members an opener sets before the window loads. Kept apart from the Qt class because the module
// key keeps the original's name.
struct EntryMembers {
    QString CredenceWord;
    bool ControlInput = false;
    bool IsCheck = false;
    QString Jxc_调用;
};

} // namespace voucherentry

class VoucherEntryWindow;

namespace voucherentry {

// Picture1, the voucher surface: paints what its window draws and hands a press of the mouse to it.
// The voucher is drawn and hit-tested in its own pixels (width × height); the widget shows it at the
// scale its window fits it to, and hands presses on in the voucher's pixels. What lies over it is
// placed through PlaceOnSurface (VoucherWindowParts.h).
class EntrySurface : public QWidget {
public:
    EntrySurface(VoucherEntryWindow& form, int width, int height);
    virtual void render(QPainter& p) const = 0;

    QSize VoucherSize() const { return voucherSize_; }
    double Scale() const;
    void SetScale(double scale);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // A point of the widget in the voucher's pixels.
    QPoint voucherPoint(const QPointF& at) const;

private:
    VoucherEntryWindow& form_;
    QSize voucherSize_;
};

} // namespace voucherentry

class VoucherEntryWindow : public QDialog, public voucherentry::EntryMembers {
    Q_OBJECT
    Q_PROPERTY(QString CredenceWord MEMBER CredenceWord)
    Q_PROPERTY(bool ControlInput MEMBER ControlInput)
    Q_PROPERTY(bool IsCheck MEMBER IsCheck)
    // Jxc_调用 under a name the meta-object system can carry: a module's window sets it by name.
    Q_PROPERTY(QString JxcCaller READ jxcCaller WRITE setJxcCaller)

public:
    explicit VoucherEntryWindow(QWidget* owner);
    ~VoucherEntryWindow() override;

    QString jxcCaller() const { return Jxc_调用; }
    void setJxcCaller(const QString& caller) { Jxc_调用 = caller; }

    voucherentry::VoucherHeader& Header() { return header_; }
    voucherentry::FormState& State() { return state_; }

    // The form's Load event: runs once, on the first show or when an opener calls it.
    void Load();
    bool IsLoaded() const { return loaded_; }
    virtual void FormLoad() = 0;
    virtual void FormUnLoad() = 0;

    // Commands.
    void ToolbarButtonClick(int index);
    bool PrintCurrentVoucher(int mode);
    // The voucher as printing takes it.
    virtual basVoucherPrint::ScreenVoucher PrintCopy() const = 0;
    void WhenPressPreview();
    void WhenPressQuitKey();
    void WhenPressPzzKey();
    virtual void WhenPressFormatChange() = 0;
    virtual void CheckInputIsCorrect() = 0;
    virtual void CheckFacctid() = 0;
    virtual void WhenPressInsertKey() = 0;
    virtual void WhenPressDeleteKey() = 0;
    virtual void WhenPressRenewKey() = 0;
    virtual void WhenPressCurrentBalance() = 0;
    // The picker of the current field: accounts, the item box's items, contracts or summary phrases.
    void WhenPressFindDictionary();
    void WhenPressFirst();
    void WhenPressPrevious();
    void WhenPressNext();
    void WhenPressLast();
    void FirstPz(const QString& strBakPzh);
    void PreviousPz(const QString& strBakPzh);
    void NextPz(const QString& strBakPzh);
    void LastPz(const QString& strBakPzh);

    // The leave steps of the header boxes, alike in the three windows.
    void LostNumFocus();
    void LostMonthFocus();
    void LostDayFocus();
    void LostFdjFocus();
    void LostDownUserFocus();
    void LostUpUserFocus();

    // Hit-testing, in pixels of the voucher surface.
    virtual void CalculateCoordinate(int x, int y) = 0;
    // A press of the mouse on the surface: commits the field being left, then activates the point.
    virtual void MouseDown(int x, int y) = 0;
    // True while MouseDown runs for a press of the mouse, false when a key moves the cursor through it.
    bool MouseActivation = false;
    // The full redraw that puts the editor back on the current field, now showing the line of its row.
    void StartDraw();
    void FocusInFdjRect();
    // The page number from the first line shown.
    void CalculatePage();
    // The Ctrl commands of the editors and the surface: Ctrl alone, with Q W R I D F P B G.
    static bool isCommandKey(int KeyCode, int Shift);
    // A key that can change the editor's text: a typing key, Backspace or Delete. Modifier keys alone,
    // moves and function keys change nothing, so they leave the voucher unchanged.
    static bool isEditingKey(int KeyCode, int Shift);
    // The last step of the editor's key handling: whether a key that did nothing else marks the voucher
    // changed. A move in an open list writes its entry into the cell, as Enter may that the list kept;
    // Ctrl+Shift+W is the one command that counts as a change.
    static bool marksVoucherChanged(int KeyCode, int Shift, bool listOpen);
    // Insert alone toggles insert and overwrite; the blinking digit mark changes with it.
    void ChangeOperatorStaus(int KeyCode, int Shift);

    QAction* ToolbarButton(int index) const;
    QAction* MenuItem(const QString& name) const;
    QLineEdit* Editor() const { return Text1; }
    // Picture1 (an EntrySurface).
    QWidget* Surface() const;
    // The surface as it is drawn now, in the voucher's own pixels whatever its scale.
    QImage Grab() const;
    QListWidget* List(const QString& name) const;

    // ---- The account cell of a line: the account, the item-code box (Label1, Text2) below it for an
    // account with an item category, and the contract box (lblHt, txtHt) for a current account.
    // The account's set-up while its code is typed: the two boxes as the chart asks for them.
    void CheckMxSubjectWidthFzhs(const QString& code);
    void DisplayClewFzhsxm(const QString& category);
    // The leave check of the account cell: account, item code and contract code committed together.
    void LostAccoutFocus();
    void KvCheckFzhs(const QString& code);
    void FindFzhsName();
    // Whether the voucher named the account code (an item's with its item) when it was loaded.
    bool loadedHere(const QString& code) const;
    void Text2Change();
    void DisPlayLstFZHS(const QString& category);
    void DisPlayLstMcHsxm(const QString& category);
    void Text1_GotFocus();
    void Text2_KeyDown(int KeyCode, int Shift);
    void Text2_KeyPress(int& KeyAscii);
    void Text2_KeyUp(int KeyCode, int Shift);
    void Text2_GotFocus();
    void txtHt_GotFocus();
    // A choice in the named list (double click, or Enter and Space as the list's rules say).
    void ChooseFromList(const QString& listName);
    QLineEdit* ItemBox() const { return Text2; }
    QLineEdit* ContractBox() const { return txtHt; }
    // One key, focus or double-click event of the three text boxes; true when it goes no further.
    bool boxEvent(QObject* watched, QEvent* event);
    bool ItemRequired = false;
    bool AccoutNotFound = false;
    bool CodeBoxFocused = true;
    int LastSideBox = 0; // 1 the item box, 2 the contract box

    // Key events of the editor with the original's key codes and shift mask (ui::keyCode, ui::shiftState).
    virtual void Text1_KeyDown(int KeyCode, int Shift) = 0;
    virtual void Text1_KeyPress(int& KeyAscii) = 0;
    virtual void Text1_KeyUp(int KeyCode, int Shift) = 0;
    virtual void PressEnterKey() = 0;
    // The keys of the surface while a digit field or no field is active.
    void Picture1_KeyDown(int KeyCode, int Shift);
    // A digit field's key in insert and overwrite status.
    virtual void OperatorAtInsetStaus(int KeyCode, int Shift) = 0;
    virtual void OperatorAtNotInsetStaus(int KeyCode, int Shift) = 0;

    void done(int result) override;
    void runCommand(const std::function<void()>& command);

    // ---- The field steps alike in the three windows: leaving a field, locating it again, Enter's walk
    // through the header and footer boxes, paging, the save, the audit and the calculator. What differs
    // between the windows (the cash windows' header line -1 and one amount column, the transfer
    // window's two amount columns) comes in through the hooks below.
public:
    // Commits the field being left through its leave step; a refusing check shows its message, sets
    // Refused and keeps the editor in the field.
    void SaveDataWhenDragOrSave();
    // The point one pixel inside the current field, handed to the dispatch again.
    void LocateTextOrPicture();
    void WhenPressInputNextAccout();
    // The save's month check: the month made plain, or "日期非法，请重新输入！" and the cursor in its box.
    void CheckMonth(QString& month);
    void WhenPressCheckKey();
    // The amount cell takes the calculator's result, rounded to cents (see takeCalculatorAmount).
    void WhenPressCalculator();
    void PressPageUpKey();
    void PressPageDownKey();
    void PressAbstractOrAccoutUpKey();
    void PressAbstractOrAccoutDownKey();
    // The leave steps of the line and band fields.
    virtual void LostAbstractFocus() = 0;
    virtual void LostBorrowFocus() = 0;
    virtual void LostLendFocus() = 0;
    virtual void LostJsfsFocus() = 0;
    virtual void LostZphmFocus() = 0;
    virtual void LostSlFocus() = 0;
    virtual void LostMoneyKindFocus() = 0;
    virtual void LostExchangeRateFocus() = 0;
    virtual void LostOriginalFocus() = 0;

protected:
    // The pop-up lists and the editor hidden, the line commands off.
    virtual void NoVisbled() = 0;
    // Whether a leave step runs at all, and what follows the one that ran.
    virtual bool leaveStepsRun() const { return true; }
    virtual void afterFieldLeft() = 0;
    // Commits the field being edited before a command; false when its check refused.
    bool leaveFieldForCommand();
    // Commits the value being edited; false when its check refused, so that the caller stays.
    bool storeCurrentField();
    // The value of a text cell stored before the page scrolls under it; false when its check refused.
    virtual bool storeTextCellBeforeScroll(bool storeSummary) = 0;
    // Enter on a header, footer or band box, or on a summary or foreign-amount cell: the next box or
    // cell. False for the fields each window walks itself.
    bool enterOnSharedField();
    // A field the window locates itself; false for the others.
    virtual bool locateOwnField() = 0;

    // The lines: the last first line shown, the last slot, and what a line holds.
    virtual int lastTopLine() const = 0;
    virtual int lastLine() const = 0;
    // An account and an amount: a line that can be left for the next one.
    virtual bool lineComplete(int line) const = 0;
    // No summary, account or amount.
    virtual bool lineBlank(int line) const = 0;
    // A flag of the line; false for a line outside the voucher.
    virtual bool lineFlag(QVector<bool> voucherentry::VoucherLine::*flag, int line) const = 0;
    // The summary of the line after a complete one, scrolling when it lies below the page.
    void moveToNextLine(int line);
    // After the last cell of a line: its settlement box, its quantity box, or what follows the line.
    void moveAfterLine(int line);
    // What follows a line once its band is done: the next line.
    virtual void moveBeyondLine(int line);
    // Up or Down from an amount cell in `row`: the yuan digit of the row above or below, scrolling
    // by a line at the page's edge.
    void moveAmountCellUpOrDown(voucherentry::Column column, int row, int KeyCode);

    // Writes the voucher's rows; a refused draft is returned and nothing is written.
    virtual std::optional<voucherentry::DraftRefusal> saveVoucherRows(const voucherentry::SaveRequest& request) = 0;

    // The boxes in which the windows' audit refusals differ.
    struct AuditWording {
        QString unsavedText;
        int unsavedStyle = 0;
        QString unsavedTitle;
        QString samePersonTitle;
    };
    virtual AuditWording auditWording() const = 0;
    // Undoing an audit makes a voucher editable again unless its content keeps it view-only.
    virtual bool mayUnlockAfterUnaudit() const { return true; }
    void applyLock(bool locked);
    // Shows the audit's refusal, when there is one (another operator deleted or posted the voucher).
    bool refusedAudit(const std::optional<QString>& refusal);
    // Save and clear off and the boxes locked while the voucher is only shown.
    void applyInputLock();
    // The header of a new voucher: this user, the current period, the supervisor, the next number, the
    // home currency and today's day.
    void IniInformation();

    // Where the calculator's result goes: the amount cell being edited, on the window's terms.
    virtual void takeCalculatorAmount(const QString& amount) = 0;

private:
    int locating_ = 0;
    // ---- end of the field steps

protected:
    // The entry lines 0 … of the window, indexed by line as TopLine + row.
    virtual voucherentry::VoucherLine& entryLines() = 0;
    // The lists only one window has; true when the named list is one of them.
    virtual bool chooseFromOwnList(const QString& listName) = 0;
    // The window as the pickers know it; the cash windows also tell the account and phrase pickers.
    virtual QString pickCaller() const = 0;
    virtual void notePickCaller() {}
    // A surface key only one window has; true when it took the key.
    virtual bool surfaceOwnKey(int /*KeyCode*/, int /*Shift*/) { return false; }
    void buildItemBoxes(QWidget* picture);
    // The pop-up lists of both windows and the window's own ones, hidden until a search or a field opens them.
    void buildPopupLists(QWidget* picture, std::initializer_list<const char*> ownLists);
    // Hands the key, focus and double-click events of Text1, Text2 and txtHt to boxEvent.
    void installBoxEvents();
    // Left alone, the surface, its boxes and lists would die with the dialog after the windows'
    // destructors have run, and an event reaching them then would run voucher handlers on a window that
    // is gone. Each window's destructor calls this first: the box filter goes, then the surface with
    // everything on it.
    void destroySurface();
    // Entering the account cell of a line: its code in the editor, the item box with the item part of
    // a stored "code-item", the contract box on a current-account line.
    void showAccountEditors(int line, int row);
    // Enter in the account cell goes to the item box while the box waits for the line's item code.
    bool enterGoesToItemBox(int line);
    // Ctrl+F in the item box or the contract box: their pickers. False when neither box has the focus.
    bool pickForSideBox(const QString& caller);
    void hideItemBox();
    void hideContractBox();
    // Hides an editor of the surface; the surface takes the focus the editor had.
    void hideEditor(QWidget* editor);
    void placeItemLists();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // The menus, the toolbar, the surface below them, the preview control, the editor and the digit
    // cursor marks. The layout stays the derived window's; the hit-tests read it through here.
    void buildWindow(voucherentry::VoucherLayout& layout, voucherentry::EntrySurface* picture, const QString& formatCaption);
    virtual void hideListsOnCancel() = 0;
    // The editors become writable for a new voucher reached by Next.
    void unlockEditors();
    virtual void fixFontsOnLoad();
    // First in a month where the word has no voucher.
    virtual void firstWithoutVoucher() {}
    // After a new voucher was saved: an empty voucher with the next number, the editor on the attachments.
    virtual void clearForNextVoucher();

    // What unloading leaves of the header and the form state, the voucher word made the default.
    void resetOnUnload();
    // The press on an amount cell's row, 30 pixels left of its right edge (1 in a narrower head).
    void pressAmountCell(voucherentry::Column column, int row);
    void setCommand(int button, const char* menuItem, bool enabled);
    void redraw();
    bool askToSaveChanges();
    // The inventory module or the fixed-asset card opened the window: no modification right is tested.
    bool openerLoaded() const;
    // The commands and the view-only flag of a stored voucher just loaded: posted, audited or not fit
    // for the form it is only shown; a voucher another module opened keeps audit and line commands off.
    void lockStoredVoucher(bool viewOnly);
    bool assetCardOpened() const;
    // What a save that went through leaves: a stored voucher marked again as the one shown (or the
    // window closed for the fixed-asset card), a new one replaced by the next empty voucher.
    void afterSave(bool stored, bool assetCard);
    void switchVoucherWord(const QString& word);
    // The editor's text written without the typing handlers taking it as typed.
    void setEditorText(const QString& text);
    // A refusing check: its message, Refused set, the editor kept in the field with the caret at the end.
    void refuse(const QString& message);
    // The wording of a voucher number that is not all digits.
    virtual QString numberNotDigitsMessage() const;
    // The voucher as the current-balance figures leave it out of the book: a new voucher has no
    // stored rows, whatever number it was loaded with before.
    voucherentry::VoucherHeader balanceHeader() const;
    // List6 under the settlement box with the book's settlement methods, `height` pixels tall.
    void fillSettlementList(int height);
    void placeEditor(const voucherentry::Rect& box, bool pale, int maxLength, const QString& value, bool selectAll);
    void hideDigitCursors();
    void placeDigitCursor(voucherentry::Column column, int row, int digit);

    void commandKey(int KeyCode);
    // Up, Down, Page Up or Page Down in a pop-up list driven from an editor, `rows` to its page.
    // Key moves press a point inside the target, so that they commit and activate as a click does:
    // one pixel inside the box, or the yuan digit of an amount cell (its right edge in a narrow head).
    void clickInside(const voucherentry::Rect& box);
    void moveToYuan(voucherentry::Column column, int row);
    // The summary, account, currency and rate cells, which Up and Down move between rows.
    static bool isTextCellField(voucherentry::Field field);
    static voucherentry::Column columnOfTextField(voucherentry::Field field);
    void moveListSelection(QListWidget* list, int KeyCode, bool upSelectsLast, int rows);
    // Text the window writes into an editor itself: no change event acts on it; the caret goes last.
    void writeQuietly(QLineEdit* box, const QString& text);

    voucherentry::VoucherHeader header_;
    voucherentry::FormState state_;
    bool loaded_ = false;
    bool unloaded_ = false;

    QToolBar* Toolbar1 = nullptr;
    QMenu* wj = nullptr;
    QMenu* bj = nullptr;
    QMenu* ck = nullptr;
    QMenu* Help = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtHt = nullptr;
    QLabel* lblHt = nullptr;
    QLabel* Picture3 = nullptr;
    QLabel* Picture4 = nullptr;
    QTimer* Timer1 = nullptr;
    ctlPreviewAndPrint* uctlVoucherPP1 = nullptr;

private:
    void sizeToScreen();
    void moveTo(qint64 number);
    void browse(void (VoucherEntryWindow::*move)(const QString&));

    voucherentry::EntrySurface* picture_ = nullptr;
    std::unique_ptr<QObject> boxEvents_;
    bool sizedToScreen_ = false;
    voucherentry::VoucherLayout* layoutOfWindow_ = nullptr;
};
