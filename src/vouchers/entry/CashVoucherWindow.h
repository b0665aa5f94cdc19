// The receipt and payment voucher windows (收款凭证/付款凭证): the transfer window's design with one
// cash or bank account in the header (line -1) and one amount column on the lines. The two windows
// are mirror twins; everything that differs between them follows from `Kind()`.
//
// Modes, as the opener and the loaded voucher set them:
//
//     new voucher ----Next past the last (x0, month open)----+
//          ^                                                 |
//          |  First/Previous/Next/Last                       v
//     stored voucher <---------------------------------- stored voucher
//          |
//          +-- view only: ControlInput set by the opener, or the voucher is posted or audited, or the
//              user lacks x1 (not tested when the inventory or fixed-asset window opened it), or
//              more than one stored row stands on the header side (the form holds one cash line)
#pragma once

#include "vouchers/entry/CashVoucherLayout.h"
#include "vouchers/store/CashVoucherModel.h"
#include "vouchers/entry/VoucherEntryWindow.h"
#include "vouchers/store/VoucherSave.h"

class QListWidget;

namespace voucherentry {
class CashPicture;
}

class CashVoucherWindow : public VoucherEntryWindow {
    Q_OBJECT
    Q_PROPERTY(QString Vnumber READ Vnumber WRITE setVnumber)

public:
    CashVoucherWindow(voucherentry::CashKind kind, QWidget* owner);
    ~CashVoucherWindow() override;

    voucherentry::CashKind Kind() const { return cash_.kind; }
    // The voucher number: a public member here, preset by the inventory documents before a draft opens.
    QString Vnumber() const { return header_.Vnumber; }
    void setVnumber(const QString& number) { header_.Vnumber = number; }

    voucherentry::CashVoucherLines& Voucher() { return cash_; }
    voucherentry::CashVoucherLayout& Layout() { return layout_; }
    // The total of the line amounts: the header line's amount.
    qint64 CredenceSum() const { return cash_.CredenceSum(); }

    void FormLoad() override;
    void WhenNotModify();
    void WhenModify();
    void FormUnLoad() override;

    // Commands.
    // The voucher as printing takes it: line -1 first, the total on the header side of line -1 only.
    basVoucherPrint::ScreenVoucher PrintCopy() const override;
    void WhenPressFormatChange() override;
    void CheckInputIsCorrect() override;
    void CheckFacctid() override;
    void WhenPressRenewKey() override;
    void WhenPressInsertKey() override;
    // Opens an empty line at row + TopLine; lines from 200 on take no insertion.
    void MoveRecordNext(int row);
    void WhenPressDeleteKey() override;
    void DeleteRecord(int row);
    void WhenPressCurrentBalance() override;

    // Surface events and hit-testing, in pixels of the voucher surface.
    void MouseDown(int x, int y) override;
    void CalculateCoordinate(int x, int y) override;
    void ClearWideRect();
    // The leave steps. Borrow and Lend follow the side: the header box on its own side, the line
    // amount on the other.
    void LostAbstractFocus() override;
    void LostBorrowFocus() override;
    void LostLendFocus() override;
    void LostJsfsFocus() override;
    void LostZphmFocus() override;
    void LostSlFocus() override;
    void LostMoneyKindFocus() override;
    void LostExchangeRateFocus() override;
    void LostOriginalFocus() override;
    // The save's day check: "日期非法，请重新输入！" and the cursor in the box.
    void CheckDay(const QString& day);
    // Typing: an account sets up its line as it is typed, the searches follow the text.
    void Text1Change();
    // Settlement, quantity and currency of the line (FixedLine for the header) follow the account.
    void CheckHaveFuBi(int line, const QString& code);
    // The typed searches: accounts by code, mnemonic and name, and summary phrases.
    void Lst_KmDm();
    void DisPlayLstZjm(const QString& text);
    void DisPlayLstMc(const QString& text);
    void FindRecordOfInAbstractRect();
    // List7: takes the chosen cash or bank code into the editor; moves its selection by a key
    // (pages of 6 rows) and writes the selected code into the editor.
    void ChooseList7();
    void MoveList7(int KeyCode);
    void PrintSumBorrowAndLend();

    // ---- Keyboard: key events with the original's key codes and shift mask (ui::keyCode, ui::shiftState).
    void Text1_KeyDown(int KeyCode, int Shift) override;
    void Text1_KeyPress(int& KeyAscii) override;
    void Text1_KeyUp(int KeyCode, int Shift) override;
    void PressEnterKey() override;
    void OperatorAtInsetStaus(int KeyCode, int Shift) override;
    void OperatorAtNotInsetStaus(int KeyCode, int Shift) override;

    // The cash and bank codes of List7, at the index of their entries.
    const QStringList& CashCodes() const { return cashCodes_; }

protected:
    voucherentry::VoucherLine& entryLines() override { return cash_.lines; }
    // The cash and bank list (List7) of the header box.
    bool chooseFromOwnList(const QString& listName) override;
    void hideListsOnCancel() override { HideList(); }
    void fixFontsOnLoad() override {}
    QString numberNotDigitsMessage() const override;
    void firstWithoutVoucher() override;
    void clearForNextVoucher() override;

    // The field steps of the base on these windows' terms.
    void NoVisbled() override;
    bool leaveStepsRun() const override;
    void afterFieldLeft() override;
    bool storeTextCellBeforeScroll(bool storeSummary) override;
    bool locateOwnField() override;
    int lastTopLine() const override { return voucherentry::CashMaxTopLine; }
    int lastLine() const override { return voucherentry::CashMaxLine; }
    bool lineComplete(int line) const override;
    bool lineBlank(int line) const override;
    // Line -1 (the header) included.
    bool lineFlag(QVector<bool> voucherentry::VoucherLine::*flag, int line) const override;
    void moveBeyondLine(int line) override;
    std::optional<voucherentry::DraftRefusal> saveVoucherRows(const voucherentry::SaveRequest& request) override;
    AuditWording auditWording() const override;
    bool mayUnlockAfterUnaudit() const override { return !mustViewOnly_; }
    void takeCalculatorAmount(const QString& amount) override;

private:
    friend class voucherentry::CashPicture;

    void buildControls();
    void HideList();
    // Who asks the pickers: the receipt or the payment window.
    QString pickCaller() const override;
    void notePickCaller() override;
    void MinXiEabled(bool enabled);
    void beginSetUp();
    void layOut();

    // Hit-testing and activation.
    voucherentry::Field headerField() const;
    voucherentry::Field amountField() const;
    int& amountRow();
    int amountRowValue() const;
    int currentLine() const;
    bool continuityFails(int line) const;
    void hideLists(int last);
    void showBand(int line);
    int rowAt(voucherentry::Column column, int x, int y) const;
    bool activateBox(const voucherentry::Rect& box, voucherentry::Field field, int x, int y);
    bool activateTextCell(voucherentry::Column column, int x, int y);
    bool activateAmountCell(voucherentry::Column column, int x, int y);
    bool activateHeaderBox(int x, int y);
    void fillCashList();
    void showFault(const voucherentry::CheckFault& fault);
    void LostHeaderAccountFocus();
    // The row of the current line cell and whether its text must be committed first; -1 elsewhere.
    int lineRowOfCommand(bool* textField) const;
    void pressCell(voucherentry::Column column, int line);

    // keyboard and cell work
    void installKeyHandling();
    void amountDigitKey(int KeyCode, int Shift);
    void moveInAmountCell(voucherentry::Column column, int KeyCode);
    void moveToSummaryOfFirstRow();
    bool listShown(const char* name) const;
    bool listHasSelection(const char* name) const;
    bool anyListOpen() const;
    void cashListFollowsText();

    // The cash and bank list shows six rows.
    static constexpr int CashListRows = 6;
    voucherentry::CashVoucherLines cash_;
    voucherentry::CashVoucherLayout layout_;
    bool mustViewOnly_ = false;
    QStringList cashCodes_;
    voucherentry::CashPicture* Picture1 = nullptr;
};
