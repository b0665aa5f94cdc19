#include "inventory/masterdata/FrmSheZhiChDmAdd.h"

#include "core/CErrorLabel.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/UIBasic.h"
#include "core/mdlGlobal.h"
#include "inventory/masterdata/FrmSheZhiChdm.h"
#include "inventory/masterdata/FrmSheZhiChlb.h"
#include "inventory/store/JxcItems.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/ShownRecord.h"
#include "platform/vb/vb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const char* const kAccountCaptions[] = {"销售收入科目名称：", "销售成本科目名称：", "销项税额科目名称：", "存货成本科目名称："};

QPushButton* pickButton(QWidget* parent)
{
    QPushButton* button = ui::NamedButton(QStringLiteral("..."), {}, parent);
    button->setFixedWidth(28);
    return button;
}

} // namespace

FrmSheZhiChDmAdd::FrmSheZhiChDmAdd(FrmSheZhiChdm* list, const QString& oldCode, QWidget* owner)
    : QDialog(owner), list_(list), oldCode_(oldCode)
{
    shown_ = new ui::ShownRecord(this);
    build();
    errorLabel_ = Factory::NewErrorLabel(lblInfoError, kMessageLineTwips);
    const int method = mdlGlobal::gintCostMethodDefault;
    Comch->setCurrentIndex(method >= 0 && method < Comch->count() ? method : 3);
    if (oldCode_.isEmpty()) {
        setWindowTitle(QStringLiteral(" 添加存货代码"));
        clearForNext();
    } else {
        setWindowTitle(QStringLiteral(" 修改存货代码"));
        EditDateInto(oldCode_);
    }
}

FrmSheZhiChDmAdd::~FrmSheZhiChDmAdd() = default;

void FrmSheZhiChDmAdd::build()
{
    setObjectName(QStringLiteral("FrmSheZhiChDmAdd"));
    const auto box = [this](const QString& refused) {
        auto* edit = new QLineEdit(this);
        if (!refused.isEmpty())
            ui::RefuseCharacters(edit, refused);
        return edit;
    };
    const auto codeBox = [this] {
        auto* edit = new QLineEdit(this);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]*")), edit));
        return edit;
    };
    const auto numberBox = [this] {
        auto* edit = new ui::AmountBox(this, ui::AmountBox::PVQ);
        edit->setPreLen(JxcItems::kFigureDecimals);
        edit->setSign(false);
        connect(edit, &ui::AmountBox::ReturnPressed, this, [this, edit] { moveOnFrom(edit); });
        return edit;
    };
    TxtChdm = codeBox();
    TxtChmc = box(QStringLiteral("'|"));
    TxtZjm = codeBox();
    TxtChggxh = box(QStringLiteral("'|"));
    TxtChjldw = box(QStringLiteral("'|"));
    TxtChLbMc = new QLineEdit(this);
    TxtChLbMc->setReadOnly(true);
    CmdChLb = new QPushButton(QStringLiteral("..."), this);
    CmdChLb->setFixedWidth(28);
    TxtChkm = new QLineEdit(this);
    TxtChkm->setReadOnly(true);
    Comch = new QComboBox(this);
    Comch->addItems(JxcItems::kMethodNames);
    txtChjhdj = numberBox();
    txtChxsdj = numberBox();
    txtChzgkc = numberBox();
    txtChzdkc = numberBox();
    ChkChsfxs = new QCheckBox(QStringLiteral("是否用于销售"), this);
    CmdChok1 = new QPushButton(QStringLiteral("确 定(&O)"), this);
    CmdChcancel = new QPushButton(QStringLiteral("取 消(&C)"), this);
    lblInfoError = new QLabel(this);
    Label4 = new QLabel(this);
    Label4->setMinimumWidth(1); // a long account name is cut, never widens the dialog
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setRange(1, 4);
    HScroll1->setPageStep(1);
    HScroll1->setFixedWidth(60);

    auto* category = new QHBoxLayout;
    category->addWidget(TxtChLbMc, 1);
    category->addWidget(CmdChLb);
    auto* left = new QFormLayout;
    left->addRow(QStringLiteral("存货代码:"), TxtChdm);
    left->addRow(QStringLiteral("存货名称:"), TxtChmc);
    left->addRow(QStringLiteral("助记码:"), TxtZjm);
    left->addRow(QStringLiteral("规格型号:"), TxtChggxh);
    left->addRow(QStringLiteral("计量单位:"), TxtChjldw);
    left->addRow(QStringLiteral("所属类别:"), category);
    left->addRow(QStringLiteral("存货科目:"), TxtChkm);
    auto* right = new QFormLayout;
    right->addRow(QStringLiteral("计价方法:"), Comch);
    right->addRow(QStringLiteral("进货单价:"), txtChjhdj);
    right->addRow(QStringLiteral("销售单价:"), txtChxsdj);
    right->addRow(QStringLiteral("最高库存:"), txtChzgkc);
    right->addRow(QStringLiteral("最低库存:"), txtChzdkc);
    right->addRow(QString(), ChkChsfxs);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    salesFrame = new QGroupBox(QStringLiteral("销售科目"), this);
    QLayout* stockAccount = buildAccounts();
    auto* information = new QHBoxLayout;
    information->addWidget(Label4, 1);
    information->addWidget(HScroll1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdChok1);
    buttons->addWidget(CmdChcancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(stockAccount);
    layout->addWidget(salesFrame);
    layout->addLayout(information);
    layout->addWidget(lblInfoError);
    layout->addLayout(buttons);
    resize(680, 470);

    for (QWidget* each : {static_cast<QWidget*>(TxtChdm), static_cast<QWidget*>(TxtChmc), static_cast<QWidget*>(TxtZjm),
                          static_cast<QWidget*>(TxtChggxh), static_cast<QWidget*>(TxtChjldw), static_cast<QWidget*>(Comch),
                          static_cast<QWidget*>(ChkChsfxs)})
        each->installEventFilter(this);
    // The read-only name boxes lead nowhere: Enter there would press the category button.
    TxtChLbMc->installEventFilter(this);
    TxtChkm->installEventFilter(this);
    connect(ChkChsfxs, &QCheckBox::toggled, salesFrame, &QWidget::setEnabled);
    connect(CmdChLb, &QPushButton::clicked, this, [this] { CmdChLbClick(); });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int value) { showAccountName(Account(value - 1)); });
    connect(CmdChok1, &QPushButton::clicked, this, [this] { CmdChok1_Click(); });
    connect(CmdChcancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The three sales accounts sit in the sales frame, the stock account (the returned row) above it; each
// has its account picker and its auxiliary-item box with the item picker.
QLayout* FrmSheZhiChDmAdd::buildAccounts()
{
    const QString accountRefused = QStringLiteral("-'\\|");
    auto* sales = new QGridLayout(salesFrame);
    auto* stock = new QGridLayout;
    static const char* const captions[] = {"销售收入科目:", "销售成本科目:", "销项税额科目:", "存货成本科目:"};
    for (int n = 0; n < 4; ++n) {
        QWidget* parent = n == Stock ? static_cast<QWidget*>(this) : salesFrame;
        QGridLayout* grid = n == Stock ? stock : sales;
        AccountBoxes& a = accounts_[n];
        a.account = new QLineEdit(parent);
        ui::RefuseCharacters(a.account, accountRefused);
        a.item = new QLineEdit(parent);
        if (n != Stock)
            ui::RefuseCharacters(a.item, QStringLiteral("'|"));
        a.pickAccount = pickButton(parent);
        a.pickItem = pickButton(parent);
        const int row = n == Stock ? 0 : n;
        grid->addWidget(new QLabel(QString::fromUtf8(captions[n]), parent), row, 0);
        grid->addWidget(a.account, row, 1);
        grid->addWidget(a.pickAccount, row, 2);
        grid->addWidget(new QLabel(QStringLiteral("核算项目:"), parent), row, 3);
        grid->addWidget(a.item, row, 4);
        grid->addWidget(a.pickItem, row, 5);
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(4, 1);
        a.account->installEventFilter(this);
        a.item->installEventFilter(this);
        const Account which = Account(n);
        connect(a.account, &QLineEdit::textChanged, this, [this, which] { accountChanged(which); });
        connect(a.item, &QLineEdit::textChanged, this, [this, which] { showAccountName(which); });
        connect(a.pickAccount, &QPushButton::clicked, this, [this, which] { PickAccount(which); });
        connect(a.pickItem, &QPushButton::clicked, this, [this, which] { PickItem(which); });
    }
    TxtChxssrkm = accounts_[SalesRevenue].account;
    TxtChxscbkm = accounts_[SalesCost].account;
    TxtChxxsekm = accounts_[OutputVat].account;
    TxtChcbkm = accounts_[Stock].account;
    TxtHsxm1 = accounts_[SalesRevenue].item;
    TxtHsxm2 = accounts_[SalesCost].item;
    TxtHsxm3 = accounts_[OutputVat].item;
    txtchcbhsxm = accounts_[Stock].item;
    return stock;
}

void FrmSheZhiChDmAdd::enableItem(Account account, bool enabled)
{
    accounts_[account].item->setEnabled(enabled);
    accounts_[account].pickItem->setEnabled(enabled);
}

// A typed account takes its auxiliary class from the chart; the item chosen for the former account no
// longer applies.
void FrmSheZhiChDmAdd::accountChanged(Account account)
{
    AccountBoxes& a = accounts_[account];
    const std::optional<QString> klass = JxcItems::AccountClass(vb::RTrim(a.account->text()));
    a.klass = klass.value_or(QString());
    a.item->clear();
    enableItem(account, !a.klass.isEmpty());
    showAccountName(account);
}

void FrmSheZhiChDmAdd::showAccountName(Account account)
{
    if (HScroll1->value() != account + 1) {
        HScroll1->setValue(account + 1); // shows it through the scroll bar
        return;
    }
    const AccountBoxes& a = accounts_[account];
    Label4->setText(QString::fromUtf8(kAccountCaptions[account]) + JxcItems::AccountFullName(a.account->text(), a.item->text()));
}

void FrmSheZhiChDmAdd::clearForNext()
{
    for (QLineEdit* each : {TxtChdm, TxtChmc, TxtZjm, TxtChggxh, TxtChjldw})
        each->clear();
    for (AccountBoxes& a : accounts_) {
        a.account->clear();
        a.item->clear();
        a.klass.clear();
    }
    for (ui::AmountBox* each : {txtChjhdj, txtChxsdj, txtChzgkc, txtChzdkc})
        each->SetValue(0);
    ChkChsfxs->setChecked(false);
    salesFrame->setEnabled(false);
    for (Account each : {SalesRevenue, SalesCost, OutputVat, Stock})
        enableItem(each, false);
    showAccountName(SalesRevenue);
    TxtChdm->setFocus();
}

void FrmSheZhiChDmAdd::EditDateInto(const QString& code)
{
    loaded_ = JxcItems::Digest(code); // before the read: a change made while it is read counts
    const JxcItems::Item item = JxcItems::Find(code);
    if (item.chdm.isEmpty())
        return;
    TxtChdm->setText(item.chdm);
    TxtChmc->setText(item.chmc);
    TxtZjm->setText(item.chzjm);
    strChlbdm = item.chlb;
    TxtChLbMc->setText(JxcItems::CategoryName(item.chlb));
    TxtChkm->setText(JxcItems::CategoryAccountName(item.chlb));
    TxtChggxh->setText(item.chggxh);
    TxtChjldw->setText(item.chjldw);
    oldMethod_ = item.chjjfs;
    const int position = item.chjjfs.mid(2).toInt() - 1;
    if (item.chjjfs.startsWith(QStringLiteral("F0")) && position >= 0 && position < Comch->count())
        Comch->setCurrentIndex(position);
    SzComchEnable(code);
    txtChjhdj->setText(item.chjhdj);
    txtChxsdj->setText(item.chxsj);
    txtChzgkc->setText(item.chzgkc);
    txtChzdkc->setText(item.chzdkc);
    // An account is filled before its item: a changed account empties the item box.
    const QString* const stored[][3] = {{&item.chxssrkm, &item.chhsxm1, &item.chhsxml1},
                                        {&item.chxscbkm, &item.chhsxm2, &item.chhsxml2},
                                        {&item.chxxsekm, &item.chhsxm3, &item.chhsxml3},
                                        {&item.chlbdykm, &item.chhsxm, nullptr}};
    for (int n = 0; n < 4; ++n) {
        AccountBoxes& a = accounts_[n];
        a.account->setText(*stored[n][0]);
        a.item->setText(*stored[n][1]);
        if (stored[n][2]) // the sales accounts keep the class stored with the item
            a.klass = *stored[n][2];
        enableItem(Account(n), !a.item->text().isEmpty());
    }
    ChkChsfxs->setChecked(item.chsfxs);
    salesFrame->setEnabled(item.chsfxs);
    showAccountName(SalesRevenue);
}

// Documents value an item by the code and method they were entered with, and a sales document needs
// an item for sale.
void FrmSheZhiChDmAdd::SzComchEnable(const QString& code)
{
    const JxcItems::ItemLocks locks = JxcItems::SzComchEnable(code);
    TxtChdm->setEnabled(!locks.codeAndMethod);
    Comch->setEnabled(!locks.codeAndMethod);
    ChkChsfxs->setEnabled(!locks.forSale);
}

void FrmSheZhiChDmAdd::CmdChLbClick()
{
    const QString kept = mdlGlobal::gstrFindField;
    mdlGlobal::gstrFindField = QStringLiteral("存货类别");
    mdlGlobal::gstrFindValue.clear();
    FrmSheZhiChlb picker(this);
    dialogs::ShowModal(picker);
    mdlGlobal::gstrFindField = kept;
    if (!mdlGlobal::gstrFindValue.isEmpty()) {
        strChlbdm = mdlGlobal::gstrFindValue;
        TxtChLbMc->setText(picker.selectedName());
    }
    mdlGlobal::gstrFindValue.clear();
}

void FrmSheZhiChDmAdd::PickAccount(Account account)
{
    UIBasic::PickAccountToTextBox(accounts_[account].account, false);
}

void FrmSheZhiChDmAdd::PickItem(Account account)
{
    AccountBoxes& a = accounts_[account];
    mdlGlobal::gstrPickCaller = QStringLiteral("万能转帐");
    mdlGlobal::gstrPickClass = a.klass;
    mdlGlobal::gstrPickResult.clear();
    if (auto picker = FormRegistry::Create(QStringLiteral("BASE_hsxm"), this))
        dialogs::ShowModal(*picker);
    if (!mdlGlobal::gstrPickResult.isEmpty())
        a.item->setText(mdlGlobal::gstrPickResult);
    mdlGlobal::gstrPickResult.clear();
}

bool FrmSheZhiChDmAdd::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            moveOnFrom(watched);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Enter walks the boxes in the order the bookkeeper fills them; a box that is disabled is passed over.
void FrmSheZhiChDmAdd::moveOnFrom(QObject* box)
{
    const auto enabledOr = [](QWidget* first, QWidget* otherwise) { return first->isEnabled() ? first : otherwise; };
    QWidget* next = nullptr;
    bool select = true;
    if (box == TxtChdm) {
        next = TxtChmc;
        select = false;
    } else if (box == TxtChmc) {
        next = TxtZjm;
    } else if (box == TxtZjm) {
        next = TxtChggxh;
    } else if (box == TxtChggxh) {
        next = TxtChjldw;
    } else if (box == TxtChjldw) {
        next = CmdChLb;
    } else if (box == Comch) {
        next = txtChjhdj;
    } else if (box == txtChjhdj) {
        next = txtChxsdj;
    } else if (box == txtChxsdj) {
        next = txtChzgkc;
    } else if (box == txtChzgkc) {
        next = txtChzdkc;
    } else if (box == txtChzdkc) {
        next = enabledOr(ChkChsfxs, TxtChcbkm);
    } else if (box == ChkChsfxs) {
        next = ChkChsfxs->isChecked() ? static_cast<QWidget*>(TxtChxssrkm) : CmdChok1;
    } else if (box == TxtChxssrkm) {
        next = enabledOr(TxtHsxm1, TxtChxscbkm);
    } else if (box == TxtHsxm1) {
        next = TxtChxscbkm;
    } else if (box == TxtChxscbkm) {
        next = enabledOr(TxtHsxm2, TxtChxxsekm);
    } else if (box == TxtHsxm2) {
        next = TxtChxxsekm;
    } else if (box == TxtChxxsekm) {
        next = enabledOr(TxtHsxm3, TxtChcbkm);
    } else if (box == TxtHsxm3) {
        next = CmdChok1;
    } else if (box == TxtChcbkm) {
        next = enabledOr(txtchcbhsxm, CmdChok1);
    }
    if (!next)
        return;
    next->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(next); edit && select)
        edit->selectAll();
    else if (auto* figure = qobject_cast<ui::AmountBox*>(next); figure && select)
        figure->field()->selectAll();
}

QWidget* FrmSheZhiChDmAdd::boxOf(int field) const
{
    using F = JxcItems::Field;
    switch (F(field)) {
    case F::Code: return TxtChdm;
    case F::Category: return CmdChLb;
    case F::Name: return TxtChmc;
    case F::Unit: return TxtChjldw;
    case F::Maximum: return txtChzgkc;
    case F::StockAccount: return TxtChcbkm;
    case F::SalesRevenue: return TxtChxssrkm;
    case F::SalesCost: return TxtChxscbkm;
    case F::OutputVat: return TxtChxxsekm;
    case F::Mnemonic: return TxtZjm;
    case F::StockItem: return txtchcbhsxm;
    case F::SalesRevenueItem: return TxtHsxm1;
    case F::SalesCostItem: return TxtHsxm2;
    case F::OutputVatItem: return TxtHsxm3;
    case F::None: break;
    }
    return nullptr;
}

bool FrmSheZhiChDmAdd::CmdChok1_Click()
{
    errorLabel_->Clear();
    JxcItems::Item item{TxtChdm->text(), TxtChmc->text(), strChlbdm, TxtChggxh->text(), TxtChjldw->text(),
                        QStringLiteral("F0%1").arg(Comch->currentIndex() + 1), TxtZjm->text(),
                        txtChzdkc->Text(), txtChzgkc->Text(), txtChjhdj->Text(), txtChxsdj->Text(), ChkChsfxs->isChecked(),
                        TxtChxssrkm->text(), TxtChxscbkm->text(), TxtChxxsekm->text(), TxtChcbkm->text(),
                        TxtHsxm1->text(), TxtHsxm2->text(), TxtHsxm3->text(), txtchcbhsxm->text(),
                        {}, {}, {}, {}}; // the save takes the classes from the chart
    JxcItems::Refusal refusal;
    try {
        refusal = JxcItems::Save(item, oldCode_, oldMethod_, &loaded_);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    if (!refusal.isEmpty()) {
        using F = JxcItems::Field;
        static const F itemFields[] = {F::SalesRevenueItem, F::SalesCostItem, F::OutputVatItem, F::StockItem};
        for (int n = 0; n < 4; ++n)
            if (refusal.field == itemFields[n])
                enableItem(Account(n), true);
        // The first four checks only point at the box; the others select its text for retyping.
        errorLabel_->Show(refusal.message, boxOf(int(refusal.field)), int(refusal.field) > int(F::Unit));
        return false;
    }
    if (list_)
        list_->AddListView(!oldCode_.isEmpty(), item.chdm, item.chmc, item.chggxh);
    if (!oldCode_.isEmpty()) {
        accept();
        return true;
    }
    clearForNext();
    shown_->remember();
    return true;
}

void FrmSheZhiChDmAdd::reject()
{
    if (shown_->mayLeave([this] { return CmdChok1_Click(); }))
        QDialog::reject();
}
