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
#include "vouchers/entry/CashVoucherModel.h"
#include "vouchers/entry/VCH_lr_zz.h"
#include "vouchers/manage/basVoucherPrint.h"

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
class CashPicture;
}

class CashVoucherWindow : public QDialog, public voucherentry::EntryMembers {
    Q_OBJECT
    Q_PROPERTY(QString CredenceWord MEMBER CredenceWord)
    Q_PROPERTY(bool ControlInput MEMBER ControlInput)
    Q_PROPERTY(bool IsCheck MEMBER IsCheck)
    Q_PROPERTY(QString Vnumber READ Vnumber WRITE setVnumber)

public:
    CashVoucherWindow(voucherentry::CashKind kind, QWidget* owner);
    ~CashVoucherWindow() override;

    voucherentry::CashKind Kind() const { return cash_.kind; }
    // The voucher number: a public member here, preset by the inventory documents before a draft opens.
    QString Vnumber() const { return header_.Vnumber; }
    void setVnumber(const QString& number) { header_.Vnumber = number; }

    voucherentry::VoucherHeader& Header() { return header_; }
    voucherentry::CashVoucherLines& Voucher() { return cash_; }
    voucherentry::FormState& State() { return state_; }
    voucherentry::CashVoucherLayout& Layout() { return layout_; }
    // The total of the line amounts, the header line's amount, as of the last redraw of the total.
    qint64 CredenceSum() const { return cash_.CredenceSum(); }

    void Load();
    bool IsLoaded() const { return loaded_; }
    void FormLoad();
    void WhenNotModify();
    void WhenModify();
    void FormUnLoad();

    // Commands.
    void ToolbarButtonClick(int index);
    bool PrintCurrentVoucher(int mode);
    // The voucher as printing takes it: line -1 first, the total on the header side of line -1 only.
    basVoucherPrint::ScreenVoucher PrintCopy() const;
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
    void WhenPressInputNextAccout();
    void CheckInputIsCorrect();
    void CheckFacctid();
    void WhenPressRenewKey();
    // Commands that come with the keyboard, checks and lists of these windows; they say so meanwhile.
    void WhenPressCheckKey();
    void WhenPressInsertKey();
    void WhenPressDeleteKey();
    void WhenPressFindDictionary();
    void WhenPressCalculator();
    void WhenPressCurrentBalance();

    // Surface events and hit-testing, in pixels of the voucher surface.
    void MouseDown(int x, int y);
    void CalculateCoordinate(int x, int y);
    void LocateTextOrPicture();
    void FocusInFdjRect();
    void ClearWideRect();
    // Commits the field being left into the voucher; Refused stays false (the leave checks of these
    // windows come with their field checks).
    void SaveDataWhenDragOrSave();
    // A key in a line-amount or foreign-amount cell (the original's key codes).
    void Picture1_KeyDown(int KeyCode, int Shift);
    void PrintSumBorrowAndLend();

    QAction* ToolbarButton(int index) const;
    QAction* MenuItem(const QString& name) const;
    QLineEdit* Editor() const { return Text1; }
    QListWidget* List(const QString& name) const;
    QWidget* Surface() const;
    QImage Grab() const;
    // The cash and bank codes of List7, at the index of their entries.
    const QStringList& CashCodes() const { return cashCodes_; }

    void done(int result) override;
    void runCommand(const std::function<void()>& command);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class voucherentry::CashPicture;

    void buildControls();
    void NoVisbled();
    void HideList();
    void MinXiEabled(bool enabled);
    void setCommand(int button, const char* menuItem, bool enabled);
    void beginSetUp();
    void layOut();
    void IniInformation();
    void applyInputLock();
    void redraw();
    bool askToSaveChanges();
    bool leaveFieldForCommand();
    void moveTo(qint64 number);
    void browse(void (CashVoucherWindow::*move)(const QString&));
    void notYet();
    void switchVoucherWord(const QString& word);

    // Hit-testing and activation.
    voucherentry::Field headerField() const;
    voucherentry::Field amountField() const;
    int& amountRow();
    int amountRowValue() const;
    int currentLine() const;
    bool lineFlag(QVector<bool> voucherentry::VoucherLine::*flag, int line) const;
    bool continuityFails(int line) const;
    void placeEditor(const voucherentry::Rect& box, bool pale, int maxLength, const QString& value, bool selectAll);
    void hideLists(int last);
    void hideDigitCursors();
    void placeDigitCursor(voucherentry::Column column, int row, int digit);
    void showBand(int line);
    int rowAt(voucherentry::Column column, int x, int y) const;
    bool activateBox(const voucherentry::Rect& box, voucherentry::Field field, int x, int y);
    bool activateTextCell(voucherentry::Column column, int x, int y);
    bool activateAmountCell(voucherentry::Column column, int x, int y);
    bool activateHeaderBox(int x, int y);
    void fillCashList();
    void fillSettlementList();
    void showFault(const voucherentry::CheckFault& fault);
    void pressCell(voucherentry::Column column, int line);
    void clearForNextVoucher();

    voucherentry::VoucherHeader header_;
    voucherentry::CashVoucherLines cash_;
    voucherentry::FormState state_;
    voucherentry::CashVoucherLayout layout_;
    bool loaded_ = false;
    bool unloaded_ = false;
    bool severalHeaderRows_ = false;
    int locating_ = 0;
    QStringList cashCodes_;

    QToolBar* Toolbar1 = nullptr;
    QMenu* wj = nullptr;
    QMenu* bj = nullptr;
    QMenu* ck = nullptr;
    QMenu* Help = nullptr;
    voucherentry::CashPicture* Picture1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Picture3 = nullptr;
    QLabel* Picture4 = nullptr;
    QTimer* Timer1 = nullptr;
    ctlPreviewAndPrint* uctlVoucherPP1 = nullptr;
};
