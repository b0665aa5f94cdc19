// The receipt and payment voucher windows: set-up, modes, commands, printing and browsing.
#include "vouchers/entry/CashVoucherWindow.h"

#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "inventory/FrmJinXiaoCun.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"
#include "print/basPrinter.h"
#include "print/ctlPreviewAndPrint.h"
#include "platform/ui/KeyCodes.h"
#include "vouchers/ACCT_Pub.h"
#include "vouchers/entry/CashVoucherChecks.h"
#include "vouchers/entry/CashVoucherDrawing.h"
#include "vouchers/entry/CashVoucherLoading.h"
#include "vouchers/entry/CashVoucherSave.h"
#include "vouchers/entry/VoucherEntryMessages.h"
#include "vouchers/entry/VoucherLoading.h"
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

// Picture1: paints the voucher model and hands the mouse and the amount keys to the window.
class CashPicture : public QWidget {
public:
    explicit CashPicture(CashVoucherWindow& form) : QWidget(&form), form_(form)
    {
        setObjectName(QStringLiteral("Picture1"));
        setFixedSize(form.Kind() == CashKind::Receipt ? CashSurfaceWidth : PaymentSurfaceWidth, CashSurfaceHeight);
        setFocusPolicy(Qt::StrongFocus);
    }

    void render(QPainter& p) const
    {
        DrawCashVoucher(p, CashVoucherView{form_.layout_, form_.header_, form_.cash_, form_.state_});
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        render(p);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        const QPoint at = e->position().toPoint();
        form_.runCommand([&] { form_.MouseDown(at.x(), at.y()); });
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        form_.runCommand([&] { form_.Picture1_KeyDown(ui::keyCode(*e), ui::shiftState(e->modifiers())); });
    }

private:
    CashVoucherWindow& form_;
};

} // namespace voucherentry

namespace {

const QString kCashAskSave = QStringLiteral("数据已经更改，保存吗？");
const QString kCashNoRight = QStringLiteral("您没有使用该功能的权限！");

} // namespace

CashVoucherWindow::CashVoucherWindow(CashKind kind, QWidget* owner) : QDialog(owner), layout_(kind)
{
    cash_.kind = kind;
    setWindowTitle(kind == CashKind::Receipt ? QStringLiteral("收款凭证") : QStringLiteral("付款凭证"));
    const EntryMenus menus = BuildEntryMenus(*this, QStringLiteral("格式转换(&G)"));
    wj = menus.wj;
    bj = menus.bj;
    ck = menus.ck;
    Help = menus.Help;
    Toolbar1 = BuildEntryToolbar(*this);
    buildControls();
    cash_.RedimArray();
}

CashVoucherWindow::~CashVoucherWindow() = default;

void CashVoucherWindow::buildControls()
{
    Picture1 = new CashPicture(*this);
    static_cast<QVBoxLayout*>(QDialog::layout())->addWidget(Picture1);
    uctlVoucherPP1 = new ctlPreviewAndPrint(this);
    uctlVoucherPP1->setObjectName(QStringLiteral("uctlVoucherPP1"));
    uctlVoucherPP1->hide();
    connect(uctlVoucherPP1, &ctlPreviewAndPrint::ReturnClick, this, [this] {
        uctlVoucherPP1->hide();
        for (QMenu* menu : {wj, bj, ck})
            menu->menuAction()->setEnabled(true);
    });
    connect(uctlVoucherPP1, &ctlPreviewAndPrint::SettingClick, this, [this] {
        runCommand([this] {
            basVoucherPrint::ShowVoucherPageSetup();
            WhenPressPreview();
        });
    });

    Text1 = new QLineEdit(Picture1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFrame(false);
    Text1->setFont(SystemFont());
    Text1->hide();
    connect(Text1, &QLineEdit::textEdited, this, [] { mdlGlobal::gblnVoucherDirty = true; });
    for (const char* name : {"List1", "List2", "List3", "List4", "List5", "List6", "ListDm", "ListXm", "LstHmc", "LstMc",
                             "LstN", "lstZjm", "LstXF", "List7"}) {
        auto* list = new QListWidget(Picture1);
        list->setObjectName(QString::fromLatin1(name));
        list->hide();
    }
    // the word list and the cash list take their choice by a double click until their keys come
    connect(List(QStringLiteral("List5")), &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { runCommand([this, item] { switchVoucherWord(item->text()); }); });
    connect(List(QStringLiteral("List7")), &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const int index = List(QStringLiteral("List7"))->row(item);
        if (index >= 0 && index < cashCodes_.size() && !ControlInput) {
            Text1->setText(cashCodes_[index]);
            mdlGlobal::gblnVoucherDirty = true;
            List(QStringLiteral("List7"))->hide();
            Text1->setFocus();
        }
    });
    Picture3 = new QLabel(Picture1);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->setPixmap(DigitCursorMark(true));
    Picture3->hide();
    Picture4 = new QLabel(Picture1);
    Picture4->setObjectName(QStringLiteral("Picture4"));
    Picture4->setPixmap(DigitCursorMark(false));
    Picture4->hide();
    Timer1 = new QTimer(this);
    Timer1->setInterval(350);
    connect(Timer1, &QTimer::timeout, this, [this] {
        QLabel* mark = state_.InsertMode ? Picture3 : Picture4;
        mark->setVisible(!mark->isVisible());
    });
    setFont(SystemFont());
}

QAction* CashVoucherWindow::ToolbarButton(int index) const
{
    const QList<QAction*> actions = Toolbar1->actions();
    return index >= 1 && index <= actions.size() ? actions.at(index - 1) : nullptr;
}

QAction* CashVoucherWindow::MenuItem(const QString& name) const { return findChild<QAction*>(name); }

QListWidget* CashVoucherWindow::List(const QString& name) const { return findChild<QListWidget*>(name); }

QWidget* CashVoucherWindow::Surface() const { return Picture1; }

QImage CashVoucherWindow::Grab() const
{
    QImage image(Picture1->size(), QImage::Format_RGB32);
    QPainter p(&image);
    Picture1->render(p);
    return image;
}

void CashVoucherWindow::setCommand(int button, const char* menuItem, bool enabled)
{
    if (button > 0)
        ToolbarButton(button)->setEnabled(enabled);
    if (menuItem)
        MenuItem(QString::fromLatin1(menuItem))->setEnabled(enabled);
}

void CashVoucherWindow::redraw() { Picture1->update(); }

void CashVoucherWindow::runCommand(const std::function<void()>& command)
{
    try {
        command();
    } catch (...) {
        mdlGlobal::ShowError();
    }
}

// ---- Loading and unloading

void CashVoucherWindow::Load()
{
    if (loaded_)
        return;
    loaded_ = true;
    // what an opener disabled before the first show stays disabled after the set-up
    QList<QAction*> disabledByOpener;
    for (int button : {14, 19, 20, 21, 22})
        if (!ToolbarButton(button)->isEnabled())
            disabledByOpener << ToolbarButton(button);
    if (!MenuItem(QStringLiteral("pzsh"))->isEnabled())
        disabledByOpener << MenuItem(QStringLiteral("pzsh"));

    List(QStringLiteral("LstXF"))->hide();
    state_.Activated = false;
    try {
        FormLoad();
    } catch (...) {
        mdlGlobal::ShowError();
    }
    FocusInFdjRect();
    for (QAction* action : disabledByOpener)
        action->setEnabled(false);
}

void CashVoucherWindow::showEvent(QShowEvent* event)
{
    Load();
    QDialog::showEvent(event);
    if (Text1->isVisible() && state_.Current == Field::InFdj) {
        Text1->setFocus();
        Text1->end(false);
    }
    state_.Activated = true;
}

void CashVoucherWindow::FormLoad()
{
    mdlGlobal::FixSystemFonts(this);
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
    redraw();
}

void CashVoucherWindow::beginSetUp()
{
    setWindowTitle(QStringLiteral("正在录入：") + CredenceWord);
    mdlGlobal::gblnVoucherDirty = false;
    hideDigitCursors();
    NoVisbled();
    HideList();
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

void CashVoucherWindow::IniInformation()
{
    header_.Fpreparer = mdlGlobal::gstrUserName;
    CurrentPeriod(header_.VoucherYear, header_.ue);
    header_.kjmonitor = ACCT_Pub::GetFinancialController();
    header_.Vnumber = NextVoucherNumber(CredenceWord, header_.ue);
}

void CashVoucherWindow::WhenNotModify()
{
    Text1->setReadOnly(false);
    beginSetUp();
    severalHeaderRows_ = false;
    state_.NumEditable = false;
    state_.ClearStation();
    state_.ForeignMode = false;
    state_.PageNo = 1;
    state_.TopLine = 0;
    layOut();
    IniInformation();
    header_.StdMoneyName = ACCT_Pub::GetStdMoneyName();
    const int today = app::today().day();
    const int days = QDate(int(vb::Val(header_.VoucherYear)), int(vb::Val(header_.ue)), 1).daysInMonth();
    header_.VoucherDay = QString::number(today > days ? days : today);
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
    severalHeaderRows_ = load.severalHeaderRows;
    setCommand(0, "pzz", false);
    setCommand(14, "pzsh", !ACCT_Pub::IsPeriodClosed(header_.ue));
    if (header_.Posted || !header_.Fchecker.isEmpty() || severalHeaderRows_)
        ControlInput = true;
    const bool openerLoaded = FrmJinXiaoCun::IsWinShowWhere() == QStringLiteral("进销存") || IsWindowLoaded("FA_zcbd");
    if (!openerLoaded) {
        if (!mdlGlobal::HasRight(QStringLiteral("x1")))
            ControlInput = true;
    } else {
        setCommand(14, "pzsh", false);
        for (int button : {19, 20, 21, 22})
            setCommand(button, nullptr, false);
    }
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

void CashVoucherWindow::applyInputLock()
{
    setCommand(2, "cp", !ControlInput);
    setCommand(0, "fy", !ControlInput);
    Text1->setReadOnly(ControlInput);
}

void CashVoucherWindow::done(int result)
{
    if (!unloaded_ && loaded_) {
        unloaded_ = true;
        FormUnLoad();
    }
    QDialog::done(result);
}

void CashVoucherWindow::FormUnLoad()
{
    try {
        ACCT_Pub::SetCurrentVoucherWord(CredenceWord);
    } catch (...) {
        mdlGlobal::ShowError();
    }
    ControlInput = false;
    IsCheck = false;
    mdlGlobal::gblnVoucherDirty = false;
    cash_.IniArray();
    header_.fattchment.clear();
    header_.sUserItem.clear();
    header_.pUserItem.clear();
    header_.VoucherDay.clear();
    state_.TextRow = state_.BorrowRow = state_.LendRow = 0;
    state_.TopLine = 0;
}

void CashVoucherWindow::NoVisbled()
{
    for (const char* name : {"ListDm", "ListXm", "LstHmc", "List1", "List5", "List6", "LstMc", "LstN", "lstZjm", "List7"})
        List(QString::fromLatin1(name))->hide();
    Text1->hide();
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

void CashVoucherWindow::ToolbarButtonClick(int index)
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

void CashVoucherWindow::notYet()
{
    dialogs::MsgBox(QStringLiteral("此功能尚未提供。"), dialogs::vbInformation, EntryTitle);
}

// Audit, the line commands, the dictionary, the calculator and the current balance of these windows
// come with their keyboard, checks and lists.
void CashVoucherWindow::WhenPressCheckKey() { notYet(); }
void CashVoucherWindow::WhenPressInsertKey() { notYet(); }
void CashVoucherWindow::WhenPressDeleteKey() { notYet(); }
void CashVoucherWindow::WhenPressFindDictionary() { notYet(); }
void CashVoucherWindow::WhenPressCalculator() { notYet(); }
void CashVoucherWindow::WhenPressCurrentBalance() { notYet(); }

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

bool CashVoucherWindow::PrintCurrentVoucher(int mode)
{
    if (!mdlGlobal::HasRight(QStringLiteral("x4"))) {
        mdlGlobal::ShowMsgBox(kCashNoRight, dialogs::vbExclamation, EntryProductTitle);
        return false;
    }
    if (basPrinter::CountPrinters(1) == 0)
        return false;
    if (!leaveFieldForCommand())
        return false;
    state_.CheckFailed = false;
    CheckInputIsCorrect();
    if (!state_.CheckFailed)
        CheckFacctid();
    if (state_.CheckFailed)
        return false;
    return basVoucherPrint::OutputCurrentVoucher(mode, PrintCopy(), *uctlVoucherPP1);
}

void CashVoucherWindow::WhenPressPreview()
{
    if (!PrintCurrentVoucher(1))
        return;
    for (QMenu* menu : {wj, bj, ck})
        menu->menuAction()->setEnabled(false);
    uctlVoucherPP1->setGeometry(rect());
    uctlVoucherPP1->show();
    uctlVoucherPP1->raise();
}

bool CashVoucherWindow::leaveFieldForCommand()
{
    state_.Refused = false;
    SaveDataWhenDragOrSave();
    if (state_.Refused)
        return false;
    NoVisbled();
    state_.ClearStation();
    return true;
}

bool CashVoucherWindow::askToSaveChanges()
{
    if (ControlInput || !mdlGlobal::gblnVoucherDirty)
        return true;
    if (!leaveFieldForCommand())
        return false;
    switch (dialogs::MsgBox(kCashAskSave, dialogs::vbQuestion | dialogs::vbYesNoCancel, EntryTitle)) {
    case dialogs::vbYes:
        WhenPressInputNextAccout();
        return !state_.CheckFailed;
    case dialogs::vbNo:
        mdlGlobal::gblnVoucherDirty = false;
        return true;
    default:
        HideList();
        LocateTextOrPicture();
        return false;
    }
}

void CashVoucherWindow::WhenPressQuitKey()
{
    if (askToSaveChanges())
        reject();
}

void CashVoucherWindow::closeEvent(QCloseEvent* event)
{
    bool close = true;
    runCommand([&] { close = askToSaveChanges(); });
    if (close)
        QDialog::closeEvent(event);
    else
        event->ignore();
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

void CashVoucherWindow::WhenPressPzzKey() { ACCT_Pub::FillVoucherWordList(*this); }

// A word of this window's type starts a new voucher of that word here; another type closes this
// window and opens the window of that type on a new voucher.
void CashVoucherWindow::switchVoucherWord(const QString& word)
{
    const QString type = ACCT_Pub::VoucherWordType(word);
    const QString formName = ACCT_Pub::EntryFormOfType(type);
    if (formName.isEmpty())
        return;
    mdlGlobal::gblnOpenVoucher = false;
    if (formName == objectName()) {
        CredenceWord = word;
        FormUnLoad();
        FormLoad();
        FocusInFdjRect();
        setCommand(14, "pzsh", false);
        return;
    }
    done(QDialog::Rejected);
    std::unique_ptr<QDialog> other = FormRegistry::Create(formName);
    if (!other) {
        FormRegistry::ShowByName(formName, nullptr);
        return;
    }
    FormRegistry::SetMembers(*other, {{QStringLiteral("CredenceWord"), word}});
    for (QAction* action : other->findChildren<QAction*>())
        if (action->objectName() == u"pzsh" || action->text() == u"审核")
            action->setEnabled(false);
    dialogs::ShowModal(*other);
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
    if (auto fault = voucherentry::CheckInputIsCorrect(cash_, QuantityRequired()))
        showFault(*fault);
}

void CashVoucherWindow::CheckFacctid()
{
    if (auto fault = voucherentry::CheckFacctid(cash_))
        showFault(*fault);
}

void CashVoucherWindow::WhenPressInputNextAccout()
{
    state_.Busy = true;
    if (!leaveFieldForCommand()) {
        state_.Busy = false;
        state_.CheckFailed = true;
        return;
    }
    state_.CheckFailed = false;
    CheckInputIsCorrect();
    if (!state_.CheckFailed)
        CheckFacctid();
    if (state_.CheckFailed) {
        state_.Busy = false;
        return;
    }
    const bool stored = mdlGlobal::gblnOpenVoucher;
    const SaveRequest request{stored, Jxc_调用, IsWindowLoaded("FA_zcbd"), mdlGlobal::gstrUserName};
    header_.CredenceWord = CredenceWord;
    const VoucherHeader before = header_;
    try {
        SaveVoucher(header_, cash_, request);
    } catch (...) {
        header_ = before;
        state_.CheckFailed = true;
        state_.Busy = false;
        mdlGlobal::ShowError();
        return;
    }
    if (stored) {
        if (request.assetCardOpened) {
            mdlGlobal::gblnVoucherDirty = false;
            state_.Busy = false;
            accept();
            return;
        }
        header_.Fpay = mdlGlobal::gstrUserName;
        MarkVoucher(header_.ue, CredenceWord, header_.Vnumber);
        header_.LoadedVnumber = header_.Vnumber;
        redraw();
    } else {
        clearForNextVoucher();
    }
    mdlGlobal::gblnVoucherDirty = false;
    state_.Busy = false;
}

void CashVoucherWindow::clearForNextVoucher()
{
    WhenPressRenewKey();
    header_.Vnumber = NextVoucherNumber(CredenceWord, header_.ue);
    header_.fattchment.clear();
    header_.Fpay.clear();
    header_.Fpreparer = mdlGlobal::gstrUserName;
    redraw();
    const Rect& fdj = layout_.Wide().Fdj;
    CalculateCoordinate(fdj.left + 1, fdj.top + 1);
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
    HideList();
    ClearWideRect();
    redraw();
}

// ---- Browsing

void CashVoucherWindow::browse(void (CashVoucherWindow::*move)(const QString&))
{
    const QString start = header_.Vnumber;
    if (askToSaveChanges())
        (this->*move)(start);
}

void CashVoucherWindow::WhenPressFirst() { browse(&CashVoucherWindow::FirstPz); }
void CashVoucherWindow::WhenPressPrevious() { browse(&CashVoucherWindow::PreviousPz); }
void CashVoucherWindow::WhenPressNext() { browse(&CashVoucherWindow::NextPz); }
void CashVoucherWindow::WhenPressLast() { browse(&CashVoucherWindow::LastPz); }

void CashVoucherWindow::moveTo(qint64 number)
{
    header_.Vnumber = QString::number(number);
    MarkVoucher(header_.ue, CredenceWord, header_.Vnumber);
    ControlInput = false;
    mdlGlobal::gblnVoucherDirty = false;
    mdlGlobal::gblnOpenVoucher = true;
    FormLoad();
}

void CashVoucherWindow::FirstPz(const QString& strBakPzh)
{
    header_.Vnumber = strBakPzh;
    const qint64 min = MinVoucherNumber(CredenceWord, header_.ue);
    if (min > 0)
        moveTo(min);
    else if (Kind() == CashKind::Payment)
        FormLoad(); // the payment window sets itself up again in its mode, as it always did
}

void CashVoucherWindow::LastPz(const QString& strBakPzh)
{
    header_.Vnumber = strBakPzh;
    const qint64 max = MaxVoucherNumber(CredenceWord, header_.ue);
    if (max > 0)
        moveTo(max);
}

void CashVoucherWindow::PreviousPz(const QString& strBakPzh)
{
    header_.Vnumber = strBakPzh;
    const qint64 min = MinVoucherNumber(CredenceWord, header_.ue);
    const qint64 current = qint64(vb::Val(header_.Vnumber));
    if (min <= 0 || current < min)
        return;
    moveTo(PreviousVoucherNumber(CredenceWord, header_.ue, current, min).value_or(current));
}

void CashVoucherWindow::NextPz(const QString& strBakPzh)
{
    if (!mdlGlobal::gblnOpenVoucher)
        return;
    header_.Vnumber = strBakPzh;
    const qint64 max = MaxVoucherNumber(CredenceWord, header_.ue);
    const qint64 current = qint64(vb::Val(header_.Vnumber));
    if (current < max) {
        moveTo(NextExistingVoucherNumber(CredenceWord, header_.ue, current, max).value_or(max));
        return;
    }
    if (!mdlGlobal::HasRight(QStringLiteral("x0")))
        return;
    if (mdlGlobal::gstrNextYearDate.isEmpty() && ACCT_Pub::IsPeriodClosed(header_.ue))
        return;
    mdlGlobal::gblnOpenVoucher = false;
    ControlInput = false;
    mdlGlobal::gblnVoucherDirty = false;
    FormLoad();
    setCommand(14, "pzsh", false);
    setCommand(12, "pzz", true);
    setCommand(2, "cp", true);
    setCommand(0, "fy", true);
    header_.Fchecker.clear();
    header_.Fpay.clear();
    header_.sUserItem.clear();
    header_.pUserItem.clear();
    Text1->setReadOnly(false);
    header_.fattchment.clear();
    if (state_.Activated) {
        const Rect& fdj = layout_.Wide().Fdj;
        CalculateCoordinate(fdj.left + 1, fdj.top + 1);
    }
    redraw();
}
