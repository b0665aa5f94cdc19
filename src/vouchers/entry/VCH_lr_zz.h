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

#include "vouchers/store/VoucherEntryModel.h"
#include "vouchers/entry/VoucherEntryWindow.h"
#include "vouchers/entry/VoucherLayout.h"
#include "vouchers/store/VoucherSave.h"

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

class VoucherPicture;

} // namespace voucherentry

class VCH_lr_zz : public VoucherEntryWindow {
    Q_OBJECT

public:
    explicit VCH_lr_zz(QWidget* owner = nullptr);
    ~VCH_lr_zz() override;

    // The voucher and the form state, for the procedures of the window and for tests.
    voucherentry::VoucherLine& Lines() { return lines_; }
    voucherentry::VoucherLayout& Layout() { return layout_; }
    QString WordType() const { return wordType_; }

    void FormLoad() override;
    void WhenNotModify();
    void WhenModify();
    void FormUnLoad() override;

    // Commands.
    basVoucherPrint::ScreenVoucher PrintCopy() const override;
    void WhenPressFormatChange() override;

    // Surface events and hit-testing, in pixels of the voucher surface.
    void MouseDown(int x, int y) override;
    void MouseMove(int x, int y, bool buttonDown);
    void MouseUp(int x, int y);
    void CalculateCoordinate(int x, int y) override;
    void ClearWideRect();
    bool SizingPointer() const { return sizing_; }
    int DragState() const { return dragState_; }

    // The rate of a foreign line after an amount key in row `row`.
    void PrintHuiLv(const QString& amount, int row);

    void CheckInputIsCorrect() override;
    void CheckFacctid() override;

    // ---- Saving, auditing, line commands, leave checks and the current balance
    void WhenPressInsertKey() override;
    void MoveRecordNext(int row);
    void WhenPressDeleteKey() override;
    void DeleteRecord(int row);
    void WhenPressRenewKey() override;
    void WhenPressCurrentBalance() override;
    // The leave checks of the fields; each sets Refused when the text cannot be left.
    void LostAbstractFocus() override;
    void LostMoneyKindFocus() override;
    void LostJsfsFocus() override;
    void LostZphmFocus() override;
    void LostSlFocus() override;
    void CheckDay(const QString& day);
    // The Change events of the editor and the item-code box, and the account set-up while typing.
    void Text1Change();
    void FindNextSubject(const QString& code);
    void CheckHaveFuBi(const QString& code);
    QString PeriodMonth;
    QString HuilvField;

    // ---- Keyboard, account and amount cells, pop-up lists and pickers
    // Key events with the original's key codes and shift mask (ui::keyCode, ui::shiftState).
    void Text1_KeyDown(int KeyCode, int Shift) override;
    void Text1_KeyPress(int& KeyAscii) override;
    void Text1_KeyUp(int KeyCode, int Shift) override;
    void Picture1_KeyUp(int KeyCode, int Shift);
    void PressEnterKey() override;
    void LostAbstractFocusOverStep();
    void OperatorAtInsetStaus(int KeyCode, int Shift) override;
    void OperatorAtNotInsetStaus(int KeyCode, int Shift) override;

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
    void LostBorrowFocus() override;
    void LostLendFocus() override;
    void ClearBorrowZero();
    void ClearLendZero();
    void LostOriginalFocus() override;
    void LostExchangeRateFocus() override;
    void FindRecordOfInAccoutRect();

    void FindRecordOfInAbstractRect();
    void Lst_KmDm();
    void DisPlayLstZjm(const QString& text);
    void DisPlayLstMc(const QString& text);

protected:
    voucherentry::VoucherLine& entryLines() override { return lines_; }
    // The voucher words (List5) and the settlement methods (List6) of this window.
    bool chooseFromOwnList(const QString& listName) override;
    QString pickCaller() const override;
    bool surfaceOwnKey(int KeyCode, int Shift) override;
    void hideListsOnCancel() override;

    // The field steps of the base on this window's terms.
    void NoVisbled() override;
    void afterFieldLeft() override;
    bool storeTextCellBeforeScroll(bool storeSummary) override;
    bool locateOwnField() override;
    int lastTopLine() const override { return voucherentry::MaxTopLine; }
    int lastLine() const override { return voucherentry::MaxLine; }
    bool lineComplete(int line) const override;
    bool lineBlank(int line) const override;
    bool lineFlag(QVector<bool> voucherentry::VoucherLine::*flag, int line) const override;
    std::optional<voucherentry::DraftRefusal> saveVoucherRows(const voucherentry::SaveRequest& request) override;
    AuditWording auditWording() const override;
    void takeCalculatorAmount(const QString& amount) override;

private:
    friend class voucherentry::VoucherPicture;

    // Whether the amount fits the column's digit cells; a message when it does not.
    bool fitsCells(voucherentry::Column column, const QString& amount);

    void buildControls();
    void MinXiEabled(bool enabled);
    void beginSetUp();
    void layOut();
    void IniInformationAtModify();
    void showBand(int line);
    bool continuityFails(int line) const;
    bool activateBox(const voucherentry::Rect& box, voucherentry::Field field, int x, int y);
    bool activateTextCell(voucherentry::Column column, int x, int y);
    bool activateAmountCell(voucherentry::Column column, int x, int y);
    void hideLists(int last);
    int rowAt(voucherentry::Column column, int x, int y) const;
    int takeRow(voucherentry::Column column, int x, int y);
    bool isStandardOrNoCurrency(int line) const;
    void FindDraggedBorder();
    void setSizing(bool sizing);
    // Saving and the leave checks.
    void connectFieldChecks();
    void showFault(const voucherentry::CheckFault& fault);
    void pressCell(voucherentry::Column column, int line);
    void refuse(const QString& message, QLineEdit* box);
    void setEditorText(QLineEdit* box, const QString& text);
    void clearLineFor(int line);
    int currentLineOfCommand(bool withLeaveStep, void (VCH_lr_zz::**leave)()) const;

    // keyboard and cell work
    void installKeyHandling();
    void moveInAmountCell(voucherentry::Column column, int KeyCode);
    void amountDigitKey(voucherentry::Column column, int KeyCode, int Shift, bool insertMode);
    void amountDelete(voucherentry::Column column);
    void fillBalancingAmount(int line);
    void convertLine(int line);
    void clearZero(QStringList& amounts, int line);
    bool anyListOpen() const;
    bool listHasSelection(const char* name) const;
    bool listShown(const char* name) const;
    void selectByPrefix(QListWidget* list, const QString& text, bool scroll);
    QStringList& amountsOf(voucherentry::Column column);
    int amountRow(voucherentry::Column column) const;

    voucherentry::VoucherLine lines_;
    voucherentry::VoucherLayout layout_;
    QString wordType_;
    bool sizing_ = false;
    int dragState_ = 0;
    int dragColumn_ = 0;
    int dragLeft_ = 0;
    QPoint pressPoint_;
    QRect editRect_;

    voucherentry::VoucherPicture* Picture1 = nullptr;
    // Filters the surface and the lists; removed first thing in the destructor, before the surface goes.
    std::unique_ptr<QObject> keyHandling_;
    QLabel* Picture2 = nullptr;
    QTimer* Timer2 = nullptr;
};
