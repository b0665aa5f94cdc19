// The receipt and payment voucher windows: set-up, modes, commands, printing and browsing.
#include "vouchers/entry/CashVoucherWindow.h"

#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/vb.h"
#include "print/basPrinter.h"
#include "print/ctlPreviewAndPrint.h"
#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/entry/ACCT_PubWindows.h"
#include "vouchers/store/CashVoucherChecks.h"
#include "vouchers/entry/CashVoucherDrawing.h"
#include "vouchers/store/CashVoucherLoading.h"
#include "vouchers/store/CashVoucherSave.h"
#include "vouchers/entry/VoucherEntryMessages.h"
#include "vouchers/store/VoucherLoading.h"
#include "vouchers/entry/VoucherWindowParts.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

using namespace voucherentry;

namespace voucherentry {

// Picture1 of the cash windows: the surface also hands the amount keys to the window.
class CashPicture : public EntrySurface {
public:
    explicit CashPicture(CashVoucherWindow& form)
        : EntrySurface(form, form.Kind() == CashKind::Receipt ? CashSurfaceWidth : PaymentSurfaceWidth, CashSurfaceHeight),
          cash_(form)
    {
    }

    void render(QPainter& p) const override
    {
        DrawCashVoucher(p, CashVoucherView{cash_.layout_, cash_.header_, cash_.cash_, cash_.state_});
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        cash_.runCommand([&] { cash_.Picture1_KeyDown(ui::keyCode(*e), ui::shiftState(e->modifiers())); });
    }

private:
    CashVoucherWindow& cash_;
};

} // namespace voucherentry


CashVoucherWindow::CashVoucherWindow(CashKind kind, QWidget* owner) : VoucherEntryWindow(owner), layout_(kind)
{
    cash_.kind = kind;
    setWindowTitle(kind == CashKind::Receipt ? QStringLiteral("收款凭证") : QStringLiteral("付款凭证"));
    buildControls();
    cash_.RedimArray();
}

CashVoucherWindow::~CashVoucherWindow() { destroySurface(); }

void CashVoucherWindow::buildControls()
{
    Picture1 = new CashPicture(*this);
    buildWindow(layout_, Picture1, QStringLiteral("格式转换(&G)"));
    buildItemBoxes(Picture1);
    buildPopupLists(Picture1, {"List7"});
    // the word list and the cash list take their choice by a double click; their keys come with the keyboard
    connect(List(QStringLiteral("List5")), &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { runCommand([this, item] { switchVoucherWord(item->text()); }); });
    connect(List(QStringLiteral("List7")), &QListWidget::itemDoubleClicked, this,
            [this] { runCommand([this] { ChooseList7(); }); });
    for (const char* name : {"List1", "List6", "ListDm", "lstZjm", "LstMc", "ListXm", "LstHmc"}) {
        const QString listName = QString::fromLatin1(name);
        connect(List(listName), &QListWidget::itemDoubleClicked, this,
                [this, listName] { runCommand([this, listName] { ChooseFromList(listName); }); });
    }
    connect(Text1, &QLineEdit::textChanged, this, [this] { runCommand([this] { Text1Change(); }); });
    connect(Text2, &QLineEdit::textChanged, this, [this] { runCommand([this] { Text2Change(); }); });
    installKeyHandling();
}

// ---- Loading and unloading

void CashVoucherWindow::FormLoad()
{
    // with the surface's scale again, or the editor would type in 12 points over a larger voucher
    VoucherEntryWindow::fixFontsOnLoad();
    header_.ExchangeRateDigits = ACCT_Pub::GetExchangeRateDigit();
    state_.Current = Field::None;
    cash_.RedimArray();
    header_.StoredModule.clear();
    ClearWideRect();
    if (mdlGlobal::gblnOpenVoucher)
        WhenModify();
    else
        WhenNotModify();
    setCommand(5, "dy", mdlGlobal::HasRight(QStringLiteral("x4")));
    if (Kind() == CashKind::Payment)
        Picture1->setProperty("HelpContextID", 300);
    redraw();
}

void CashVoucherWindow::beginSetUp()
{
    setWindowTitle(QStringLiteral("正在录入：") + CredenceWord);
    mdlGlobal::gblnVoucherDirty = false;
    hideDigitCursors();
    NoVisbled();
    HideList();
    hideItemBox();
}

void CashVoucherWindow::layOut()
{
    header_.CredenceWord = CredenceWord;
    layout_.Initialization(state_.ForeignMode);
    state_.InsertMode = true;
    state_.SuppressChange = false;
    state_.Refused = false;
    layout_.DefineWideRect();
}

void CashVoucherWindow::WhenNotModify()
{
    Text1->setReadOnly(false);
    beginSetUp();
    mustViewOnly_ = false;
    state_.NumEditable = false;
    state_.ClearStation();
    state_.ForeignMode = false;
    state_.PageNo = 1;
    state_.TopLine = 0;
    layOut();
    IniInformation();
}

void CashVoucherWindow::WhenModify()
{
    beginSetUp();
    state_.ForeignMode = false;
    state_.ClearStation();
    setCommand(12, nullptr, false);
    const CashLoad load = PassData(Jxc_调用, header_, cash_);
    state_.ForeignMode = load.IsWideFormat;
    state_.LineCount = load.CredenceLineCount;
    mustViewOnly_ = load.mustViewOnly();
    lockStoredVoucher(mustViewOnly_);
    applyInputLock();
    state_.PageNo = 1;
    state_.TopLine = 0;
    layOut();
    header_.kjmonitor = ACCT_Pub::GetFinancialController();
    header_.StdMoneyName = ACCT_Pub::GetStdMoneyName();
    state_.NumEditable = ACCT_Pub::CanModifyVoucherNumber(ControlInput, header_.StoredModule);
    if (state_.Activated) {
        const Rect& fdj = layout_.Wide().Fdj;
        CalculateCoordinate(fdj.left + 1, fdj.top + 1);
    }
}

void CashVoucherWindow::FormUnLoad()
{
    resetOnUnload();
    cash_.IniArray();
}

void CashVoucherWindow::NoVisbled()
{
    for (const char* name : {"ListDm", "ListXm", "LstHmc", "List1", "List5", "List6", "LstMc", "LstN", "lstZjm", "List7"})
        List(QString::fromLatin1(name))->hide();
    hideEditor(Text1);
    hideContractBox();
    state_.TrackChanges = false;
    MinXiEabled(false);
}

void CashVoucherWindow::HideList()
{
    ACCT_Pub::HideLookupLists(*this);
    List(QStringLiteral("lstZjm"))->hide();
}

void CashVoucherWindow::MinXiEabled(bool enabled) { ACCT_Pub::EnableToolbarButtons(enabled, *this); }

// ---- Commands

basVoucherPrint::ScreenVoucher CashVoucherWindow::PrintCopy() const
{
    basVoucherPrint::ScreenVoucher v;
    v.firstIndex = FixedLine;
    v.date = header_.VoucherYear + u'-' + header_.ue + u'-' + header_.VoucherDay;
    v.number = header_.Vnumber;
    v.word = CredenceWord;
    const auto column = [this](QStringList VoucherLine::*field) { return (cash_.fixed.*field) + (cash_.lines.*field); };
    v.summaries = column(&VoucherLine::Abstract);
    v.settleMethods = column(&VoucherLine::SettleCode);
    v.settleNumbers = column(&VoucherLine::SettleNo);
    v.accountCodes = column(&VoucherLine::AccoutCode);
    v.accountNames = column(&VoucherLine::AccoutName);
    v.quantities = column(&VoucherLine::Quantity);
    v.prices = column(&VoucherLine::Price);
    v.currencyNames = column(&VoucherLine::MoneyKind);
    v.foreignAmounts = column(&VoucherLine::OriginalMoney);
    v.rates = column(&VoucherLine::ExchangeRate);
    // the line amounts on their side, the header line's total alone on the other
    QStringList amounts = column(cash_.amountField());
    amounts[0].clear();
    QStringList copy(amounts.size());
    copy[0] = QString::number(cash_.CredenceSum());
    const bool receipt = cash_.kind == CashKind::Receipt;
    v.debits = receipt ? copy : amounts;
    v.credits = receipt ? amounts : copy;
    v.attachments = header_.fattchment;
    v.preparer = header_.Fpreparer;
    v.modifier = header_.Fpay;
    v.auditor = header_.Fchecker;
    v.userItem1 = header_.pUserItem;
    v.userItem2 = header_.sUserItem;
    return v;
}

void CashVoucherWindow::WhenPressFormatChange()
{
    state_.Refused = false;
    SaveDataWhenDragOrSave();
    if (state_.Refused)
        return;
    state_.ForeignMode = !state_.ForeignMode;
    layout_.Initialization(state_.ForeignMode);
    state_.InsertMode = true;
    state_.SuppressChange = false;
    NoVisbled();
    hideDigitCursors();
    LocateTextOrPicture();
    redraw();
}

// ---- Saving

void CashVoucherWindow::pressCell(Column column, int line)
{
    if (line == FixedLine) {
        const Rect& box = layout_.HeaderAccountRect();
        CalculateCoordinate(box.left + 1, box.top + 1);
        return;
    }
    const int row = line - state_.TopLine;
    if (row < 0 || row >= PageRows) {
        state_.TopLine = std::min(line >= PageRows ? line - (PageRows - 1) : 0, CashMaxTopLine);
        redraw();
    }
    const Rect& cell = layout_.Cell(column, line - state_.TopLine);
    CalculateCoordinate(cell.left + 1, cell.top + 1);
}

void CashVoucherWindow::showFault(const CheckFault& fault)
{
    state_.CheckFailed = true;
    WarnEntry(fault.message);
    switch (fault.cell) {
    case FaultCell::Stay: break;
    case FaultCell::Abstract:
        state_.TopLine = 0;
        pressCell(Abstract, fault.line);
        break;
    case FaultCell::Accout: pressCell(Accout, fault.line); break;
    case FaultCell::Borrow: pressCell(layout_.Amount(), fault.line); break;
    }
}

void CashVoucherWindow::CheckInputIsCorrect()
{
    CheckMonth(header_.ue);
    if (state_.CheckFailed)
        return;
    CheckDay(header_.VoucherDay);
    if (state_.CheckFailed)
        return;
    if (auto fault = voucherentry::CheckInputIsCorrect(cash_, QuantityRequired()))
        showFault(*fault);
}

void CashVoucherWindow::CheckFacctid()
{
    if (auto fault = voucherentry::CheckFacctid(cash_, header_.LoadedAccounts))
        showFault(*fault);
}

// The cash voucher's writer refuses nothing: its failures are raised.
std::optional<DraftRefusal> CashVoucherWindow::saveVoucherRows(const SaveRequest& request)
{
    if (auto moved = CheckDraftMonth(header_, request))
        return moved;
    return SaveVoucher(header_, cash_, request);
}

// The attachment count starts empty on the next voucher.
void CashVoucherWindow::clearForNextVoucher()
{
    header_.fattchment.clear();
    VoucherEntryWindow::clearForNextVoucher();
}

// Slots -1 … 200 emptied, the header account with them; the slots beyond stay as they are.
void CashVoucherWindow::WhenPressRenewKey()
{
    for (int line = FixedLine; line <= CashLastFilledLine; ++line) {
        VoucherLine& a = cash_.arraysOf(line);
        const int i = CashVoucherLines::slot(line);
        for (QStringList VoucherLine::*text : {&VoucherLine::Abstract, &VoucherLine::AccoutCode, &VoucherLine::AccoutName,
                                               &VoucherLine::MoneyKind, &VoucherLine::ExchangeRate, &VoucherLine::Zsfs,
                                               &VoucherLine::Quantity, &VoucherLine::Price, &VoucherLine::SettleCode,
                                               &VoucherLine::SettleNo, &VoucherLine::Htcode, &VoucherLine::Fdc})
            (a.*text)[i].clear();
        (a.*cash_.amountField())[i] = QStringLiteral("00");
        a.OriginalMoney[i] = QStringLiteral("00");
        a.ItemClass[i] = QStringLiteral("(无)");
        for (QVector<bool> VoucherLine::*flag :
             {&VoucherLine::IsCredit, &VoucherLine::IsQuantity, &VoucherLine::IsDealings, &VoucherLine::NotDetail})
            (a.*flag)[i] = false;
        (a.*cash_.amountNegativeField())[i] = 0;
        a.OriginalNegative[i] = 0;
    }
    state_.TextRow = 0;
    amountRow() = 0;
    state_.TopLine = 0;
    state_.PageNo = 1;
    header_.sUserItem.clear();
    header_.pUserItem.clear();
    state_.SuppressChange = true;
    Text2->clear();
    state_.SuppressChange = false;
    hideItemBox();
    HideList();
    ClearWideRect();
    redraw();
}

// ---- Browsing

// The payment window sets itself up again in its mode when the word has no voucher, as it always did.
void CashVoucherWindow::firstWithoutVoucher()
{
    if (Kind() == CashKind::Payment)
        FormLoad();
}

