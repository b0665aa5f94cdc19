// The general and transfer voucher window (记帐凭证/转帐凭证): a paper voucher drawn from the voucher
// model, one editor moved over the field being typed, loading and browsing of stored vouchers.
//
// Modes, as the opener and the loaded voucher set them:
//
//     new voucher ----Next past the last (x0, month open)----+
//          ^                                                 |
//          |  First/Previous/Next/Last                       v
//     stored voucher <---------------------------------- stored voucher
//          |
//          +-- view only: ControlInput set by the opener, or the voucher is posted or audited, or the
//              user lacks x1 (not tested when the inventory or fixed-asset window opened it)
//
// Every move clears ControlInput before it loads, so each voucher is judged by its own state.
#pragma once

#include "vouchers/entry/VoucherEntryModel.h"
#include "vouchers/entry/VoucherLayout.h"
#include "vouchers/entry/VoucherSave.h"

#include <QDialog>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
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

class VoucherPicture;

} // namespace voucherentry

class VCH_lr_zz : public QDialog, public voucherentry::EntryMembers {
    Q_OBJECT
    Q_PROPERTY(QString CredenceWord MEMBER CredenceWord)
    Q_PROPERTY(bool ControlInput MEMBER ControlInput)
    Q_PROPERTY(bool IsCheck MEMBER IsCheck)

public:
    explicit VCH_lr_zz(QWidget* owner = nullptr);
    ~VCH_lr_zz() override;

    // The voucher and the form state, for the procedures of the window and for tests.
    voucherentry::VoucherHeader& Header() { return header_; }
    voucherentry::VoucherLine& Lines() { return lines_; }
    voucherentry::FormState& State() { return state_; }
    voucherentry::VoucherLayout& Layout() { return layout_; }
    QString WordType() const { return wordType_; }

    // The form's Load event: runs once, on the first show or when an opener calls it.
    void Load();
    bool IsLoaded() const { return loaded_; }
    void FormLoad();
    void WhenNotModify();
    void WhenModify();
    void FormUnLoad();

    // Commands.
    void ToolbarButtonClick(int index);
    bool PrintCurrentVoucher(int mode);
    void WhenPressPreview();
    void WhenPressQuitKey();
    void WhenPressFormatChange();
    void WhenPressPzzKey();
    void WhenPressFirst();
    void WhenPressPrevious();
    void WhenPressNext();
    void WhenPressLast();
    void FirstPz(const QString& strBakPzh);
    void PreviousPz(const QString& strBakPzh);
    void NextPz(const QString& strBakPzh);
    void LastPz(const QString& strBakPzh);

    // Surface events and hit-testing, in pixels of the voucher surface.
    void MouseDown(int x, int y);
    void MouseMove(int x, int y, bool buttonDown);
    void MouseUp(int x, int y);
    void CalculateCoordinate(int x, int y);
    void LocateTextOrPicture();
    void FocusInFdjRect();
    void ClearWideRect();
    bool SizingPointer() const { return sizing_; }
    int DragState() const { return dragState_; }

    // The rate of a foreign line after an amount key in row `row`.
    void PrintHuiLv(const QString& amount, int row);

    // Done by the cell and save work of the window; here they do the least (see the .cpp).
    void SaveDataWhenDragOrSave();
    void WhenPressInputNextAccout();
    void CheckInputIsCorrect();
    void CheckFacctid();

    // ---- Saving, auditing, line commands, leave checks and the current balance
    void WhenPressCheckKey();
    void WhenPressInsertKey();
    void MoveRecordNext(int row);
    void WhenPressDeleteKey();
    void DeleteRecord(int row);
    void WhenPressRenewKey();
    void WhenPressCurrentBalance();
    // The leave checks of the fields; each sets Refused when the text cannot be left.
    void LostAbstractFocus();
    void LostAccoutFocus();
    void LostMoneyKindFocus();
    void LostNumFocus();
    void LostMonthFocus();
    void LostDayFocus();
    void LostFdjFocus();
    void LostDownUserFocus();
    void LostUpUserFocus();
    void LostJsfsFocus();
    void LostZphmFocus();
    void LostSlFocus();
    void KvCheckFzhs(const QString& code);
    void FindFzhsName();
    void CheckMonth(QString& month);
    void CheckDay(const QString& day);
    // The Change events of the editor and the item-code box, and the account set-up while typing.
    void Text1Change();
    void Text2Change();
    void FindNextSubject(const QString& code);
    void CheckHaveFuBi(const QString& code);
    void CheckMxSubjectWidthFzhs(const QString& code);
    void DisplayClewFzhsxm(const QString& category);
    QLineEdit* ItemBox() const { return Text2; }
    QLineEdit* ContractBox() const { return txtHt; }
    bool ItemRequired = false;
    bool AccoutNotFound = false;
    QString PeriodMonth;
    QString HuilvField;

    // ---- Keyboard, account and amount cells, pop-up lists and pickers
    // Key events with the original's key codes and shift mask (ui::keyCode, ui::shiftState).
    void Text1_KeyDown(int KeyCode, int Shift);
    void Text1_KeyPress(int& KeyAscii);
    void Text1_KeyUp(int KeyCode, int Shift);
    void Text1_GotFocus();
    void Text2_KeyDown(int KeyCode, int Shift);
    void Text2_KeyPress(int& KeyAscii);
    void Text2_KeyUp(int KeyCode, int Shift);
    void Text2_GotFocus();
    void txtHt_GotFocus();
    void Picture1_KeyDown(int KeyCode, int Shift);
    void Picture1_KeyUp(int KeyCode, int Shift);
    void PressEnterKey();
    void PressPageUpKey();
    void PressPageDownKey();
    void CalculatePage();
    void StartDraw();
    void PressAbstractOrAccoutUpKey();
    void PressAbstractOrAccoutDownKey();
    void LostAbstractFocusOverStep();
    void ChangeOperatorStaus(int KeyCode, int Shift);
    void OperatorAtInsetStaus(int KeyCode, int Shift);
    void OperatorAtNotInsetStaus(int KeyCode, int Shift);

    void InputBorrowIntergerData(int KeyCode, int Shift);
    void InputlendIntergerData(int KeyCode, int Shift);
    void InputOriginalIntergerData(int KeyCode, int Shift);
    void InputBorrowIntergerDataAtNotInsertStaus(int KeyCode, int Shift);
    void InputlendIntergerDataAtNotInsertStaus(int KeyCode, int Shift);
    void InputOriginalIntergerDataAtNotInsertStaus(int KeyCode, int Shift);
    void PressBorrowDelKey();
    void PresslendDelKey();
    void PressOriginalDelKey();
    void WhenPressBalanceKey();
    void WhenPressSwapKey();
    void ConvertOriginal();
    void PrintSumBorrowAndLend();
    void CheckOriginalConvertMoney();
    bool ConvertAccepted = true;
    qint64 BorrowTotal = 0; // cents, as of the last PrintSumBorrowAndLend
    qint64 LendTotal = 0;
    void LostBorrowFocus();
    void LostLendFocus();
    void ClearBorrowZero();
    void ClearLendZero();
    void LostOriginalFocus();
    void LostExchangeRateFocus();
    void FindRecordOfInAccoutRect();
    bool CodeBoxFocused = true;
    int LastSideBox = 0; // 1 the item box, 2 the contract box

    void FindRecordOfInAbstractRect();
    void Lst_KmDm();
    void DisPlayLstZjm(const QString& text);
    void DisPlayLstMc(const QString& text);
    void DisPlayLstFZHS(const QString& category);
    void DisPlayLstMcHsxm(const QString& category);
    void WhenPressFindDictionary();
    void WhenPressCalculator();
    // A choice in the named list (double click, or Enter and Space as the list's rules say).
    void ChooseFromList(const QString& listName);
    QListWidget* List(const QString& name) const;
    // ----

    QAction* ToolbarButton(int index) const;
    QAction* MenuItem(const QString& name) const;
    QLineEdit* Editor() const { return Text1; }
    QWidget* Surface() const;
    // The surface as it is drawn now.
    QImage Grab() const;

    void done(int result) override;
    void runCommand(const std::function<void()>& command);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class voucherentry::VoucherPicture;

    void buildMenus();
    void buildToolbar();
    void buildControls();
    void NoVisbled();
    void MinXiEabled(bool enabled);
    void setCommand(int button, const char* menuItem, bool enabled);
    void beginSetUp();
    void layOut();
    void IniInformation();
    void IniInformationAtModify();
    void applyInputLock();
    void redraw();
    bool askToSaveChanges();
    bool leaveFieldForCommand();
    void moveTo(qint64 number);
    void browse(void (VCH_lr_zz::*move)(const QString&));
    void leaveCurrentField();
    void placeEditor(const voucherentry::Rect& box, bool pale, int maxLength, const QString& value, bool selectAll);
    void showBand(int line);
    bool continuityFails(int line) const;
    bool activateBox(const voucherentry::Rect& box, voucherentry::Field field, int x, int y);
    bool activateTextCell(voucherentry::Column column, int x, int y);
    bool activateAmountCell(voucherentry::Column column, int x, int y);
    void fillSettlementList();
    void hideLists(int last);
    int rowAt(voucherentry::Column column, int x, int y) const;
    int takeRow(voucherentry::Column column, int x, int y);
    bool isStandardOrNoCurrency(int line) const;
    void FindDraggedBorder();
    void setSizing(bool sizing);
    void placeDigitCursor(voucherentry::Column column, int row, int digit);
    void hideDigitCursors();
    bool openerLoaded() const;
    // Saving and the leave checks.
    void connectFieldChecks();
    void showFault(const voucherentry::CheckFault& fault);
    void pressCell(voucherentry::Column column, int line);
    void refuse(const QString& message, QLineEdit* box);
    void setEditorText(QLineEdit* box, const QString& text);
    void applyLock(bool locked);
    bool assetCardOpened() const;
    void clearLineFor(int line);
    int currentLineOfCommand(bool withLeaveStep, void (VCH_lr_zz::**leave)()) const;

    // keyboard and cell work
    void installKeyHandling();
    void commandKey(int KeyCode);
    bool isCommandKey(int KeyCode, int Shift) const;
    void clickInside(const voucherentry::Rect& box);
    void moveToYuan(voucherentry::Column column, int row);
    void moveToNextLine(int line);
    void moveInAmountCell(voucherentry::Column column, int KeyCode);
    void amountDigitKey(voucherentry::Column column, int KeyCode, int Shift, bool insertMode);
    void amountDelete(voucherentry::Column column);
    void fillBalancingAmount(int line);
    void convertLine(int line);
    void clearZero(QStringList& amounts, int line);
    bool anyListOpen() const;
    bool listHasSelection(const char* name) const;
    bool listShown(const char* name) const;
    void moveListSelection(QListWidget* list, int KeyCode, bool upSelectsLast);
    void writeQuietly(QLineEdit* box, const QString& text);
    void showAccountEditors(int line, int row);
    void switchVoucherWord(const QString& word);
    bool storeTextCellBeforeScroll(bool storeSummary);
    bool storeCurrentField();
    void selectByPrefix(QListWidget* list, const QString& text, bool scroll);
    QStringList& amountsOf(voucherentry::Column column);
    int amountRow(voucherentry::Column column) const;

    voucherentry::VoucherHeader header_;
    voucherentry::VoucherLine lines_;
    voucherentry::FormState state_;
    voucherentry::VoucherLayout layout_;
    QString wordType_;
    bool loaded_ = false;
    bool unloaded_ = false;
    bool sizing_ = false;
    int dragState_ = 0;
    int dragColumn_ = 0;
    int dragLeft_ = 0;
    int locating_ = 0;
    QPoint pressPoint_;
    QRect editRect_;

    QToolBar* Toolbar1 = nullptr;
    QMenu* wj = nullptr;
    QMenu* bj = nullptr;
    QMenu* ck = nullptr;
    QMenu* Help = nullptr;
    voucherentry::VoucherPicture* Picture1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtHt = nullptr;
    QLabel* lblHt = nullptr;
    QLabel* Picture2 = nullptr;
    QLabel* Picture3 = nullptr;
    QLabel* Picture4 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    ctlPreviewAndPrint* uctlVoucherPP1 = nullptr;
};
