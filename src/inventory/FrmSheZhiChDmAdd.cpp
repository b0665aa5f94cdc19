/*
 * Builds a dialog that fills a JxcItems::Item from its boxes and hands it to JxcItems::Save, which
 * either stores it or answers with a refusal naming the field to correct. Whether oldCode_ is
 * empty decides the mode: it picks clearForNext or EditDateInto at construction and, after a save,
 * whether the dialog stays open or closes. The category lives in strChlbdm, with its name merely
 * displayed, and is chosen through a picker that answers in the mdlGlobal find variables. A
 * refusal's field is turned into a widget by boxOf so that the error label can point at it.
 */
#include "inventory/FrmSheZhiChDmAdd.h"

#include "core/CErrorLabel.h"
#include "core/Factory.h"
#include "core/mdlGlobal.h"
#include "inventory/FrmSheZhiChdm.h"
#include "inventory/FrmSheZhiChlb.h"
#include "inventory/JxcItems.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// The order matters: build() creates lblInfoError and Comch, which the next steps use, and the
// default method is set before EditDateInto so that a stored method replaces it.
FrmSheZhiChDmAdd::FrmSheZhiChDmAdd(FrmSheZhiChdm* list, const QString& oldCode, QWidget* owner)
    : QDialog(owner), list_(list), oldCode_(oldCode)
{
    build();
    errorLabel_ = Factory::NewErrorLabel(lblInfoError, kMessageLineTwips);
    const int method = mdlGlobal::gintCostMethodDefault;
    // A default outside the combo's entries, such as -1, falls back to index 3, the fourth method.
    Comch->setCurrentIndex(method >= 0 && method < Comch->count() ? method : 3);
    if (oldCode_.isEmpty()) {
        setWindowTitle(QStringLiteral(" 添加存货代码"));
        clearForNext();
    } else {
        setWindowTitle(QStringLiteral(" 修改存货代码"));
        EditDateInto(oldCode_);
    }
}

// Defined here because the header only forward-declares CErrorLabel, and unique_ptr needs the
// complete type to delete it.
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
        auto* edit = new QLineEdit(QStringLiteral("0"), this);
        // Accepts digits, commas and at most one point: "1,234.5" can be typed, "-1" cannot. Blank
        // passes too, and setText is not held back by the validator.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*\\.?[0-9]*")), edit));
        edit->setAlignment(Qt::AlignRight);
        return edit;
    };
    TxtChdm = codeBox();
    TxtChmc = box(QStringLiteral("'|"));
    TxtZjm = codeBox();
    TxtChggxh = box(QStringLiteral("'|"));
    TxtChjldw = box(QStringLiteral("'|"));
    TxtChLbMc = new QLineEdit(this);
    // Read-only because strChlbdm, not this text, is what gets saved; typing here would let the
    // two drift apart.
    TxtChLbMc->setReadOnly(true);
    CmdChLb = new QPushButton(QStringLiteral("..."), this);
    Comch = new QComboBox(this);
    Comch->addItems(JxcItems::kMethodNames);
    txtChjhdj = numberBox();
    txtChxsdj = numberBox();
    txtChzgkc = numberBox();
    txtChzdkc = numberBox();
    ChkChsfxs = new QCheckBox(QStringLiteral("是否用于销售"), this);
    const QString accountRefused = QStringLiteral("-'\\|");
    TxtChxssrkm = box(accountRefused);
    TxtChxscbkm = box(accountRefused);
    TxtChxxsekm = box(accountRefused);
    TxtChcbkm = box(accountRefused);
    CmdChok1 = new QPushButton(QStringLiteral("确 定(&O)"), this);
    CmdChcancel = new QPushButton(QStringLiteral("取 消(&C)"), this);
    lblInfoError = new QLabel(this);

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
    left->addRow(QStringLiteral("计价方法:"), Comch);
    auto* right = new QFormLayout;
    right->addRow(QStringLiteral("进货单价:"), txtChjhdj);
    right->addRow(QStringLiteral("销售单价:"), txtChxsdj);
    right->addRow(QStringLiteral("最高库存:"), txtChzgkc);
    right->addRow(QStringLiteral("最低库存:"), txtChzdkc);
    right->addRow(QStringLiteral("存货成本科目:"), TxtChcbkm);
    right->addRow(QString(), ChkChsfxs);
    salesFrame = new QGroupBox(QStringLiteral("销售科目"), this);
    auto* sales = new QFormLayout(salesFrame);
    sales->addRow(QStringLiteral("销售收入科目:"), TxtChxssrkm);
    sales->addRow(QStringLiteral("销售成本科目:"), TxtChxscbkm);
    sales->addRow(QStringLiteral("销项税额科目:"), TxtChxxsekm);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdChok1);
    buttons->addWidget(CmdChcancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(salesFrame);
    layout->addWidget(lblInfoError);
    layout->addLayout(buttons);
    resize(620, 400);

    connect(ChkChsfxs, &QCheckBox::toggled, salesFrame, &QWidget::setEnabled);
    connect(CmdChLb, &QPushButton::clicked, this, [this] { CmdChLbClick(); });
    connect(CmdChok1, &QPushButton::clicked, this, [this] { CmdChok1_Click(); });
    connect(CmdChcancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmSheZhiChDmAdd::clearForNext()
{
    // TxtChLbMc is left out on purpose: strChlbdm is kept for the next item, so its displayed name
    // must stay as well.
    for (QLineEdit* each : {TxtChdm, TxtChmc, TxtZjm, TxtChggxh, TxtChjldw, TxtChxssrkm, TxtChxscbkm, TxtChxxsekm, TxtChcbkm})
        each->clear();
    for (QLineEdit* each : {txtChjhdj, txtChxsdj, txtChzgkc, txtChzdkc})
        each->setText(QStringLiteral("0"));
    ChkChsfxs->setChecked(false);
    // Needed besides the toggled connection, which stays silent when the box was already
    // unchecked, as it is on first opening.
    salesFrame->setEnabled(false);
    TxtChdm->setFocus();
}

void FrmSheZhiChDmAdd::EditDateInto(const QString& code)
{
    // An empty code in the result means no such item; the boxes then keep their initial values.
    const JxcItems::Item item = JxcItems::Find(code);
    if (item.chdm.isEmpty())
        return;
    TxtChdm->setText(item.chdm);
    TxtChmc->setText(item.chmc);
    TxtZjm->setText(item.chzjm);
    TxtChggxh->setText(item.chggxh);
    TxtChjldw->setText(item.chjldw);
    strChlbdm = item.chlb;
    TxtChLbMc->setText(JxcItems::CategoryName(item.chlb));
    // Keeps the stored text itself, since Comch may be changed before Save receives both the old
    // and the new method.
    oldMethod_ = item.chjjfs;
    // Turns the stored method into a combo index: "F03" gives 3 - 1 = 2. Text that is no number
    // gives -1, which the range check below rejects, leaving the default selected.
    const int position = item.chjjfs.mid(2).toInt() - 1;
    if (item.chjjfs.startsWith(QStringLiteral("F0")) && position >= 0 && position < Comch->count())
        Comch->setCurrentIndex(position);
    // Documents value an item by the method and code they were entered with.
    const bool used = JxcItems::CheckIsHavehwdm(code);
    // Disabled boxes still return their contents, so CmdChok1_Click passes the locked code and
    // method on unchanged.
    TxtChdm->setEnabled(!used);
    Comch->setEnabled(!used);
    txtChjhdj->setText(item.chjhdj);
    txtChxsdj->setText(item.chxsj);
    txtChzgkc->setText(item.chzgkc);
    txtChzdkc->setText(item.chzdkc);
    TxtChxssrkm->setText(item.chxssrkm);
    TxtChxscbkm->setText(item.chxscbkm);
    TxtChxxsekm->setText(item.chxxsekm);
    TxtChcbkm->setText(item.chlbdykm);
    ChkChsfxs->setChecked(item.chsfxs);
    // An item not for sale leaves the check box unchecked, so no toggled signal comes and the
    // frame must be disabled here.
    salesFrame->setEnabled(item.chsfxs);
}

void FrmSheZhiChDmAdd::CmdChLbClick()
{
    // The find variables are shared globals: the field is put back afterwards, and the value is
    // emptied first so that a leftover is not taken for a choice. Leaving the picker without a
    // value keeps the present category.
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

// Takes an int so that the header need not include JxcItems.h. Category maps to the button because
// its name box cannot be typed in; a field without a box gives nullptr.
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
    case F::None: break;
    }
    return nullptr;
}

// Returns true once the item is saved, in either mode; a refusal or an exception returns false and
// leaves the dialog open with its input intact.
bool FrmSheZhiChDmAdd::CmdChok1_Click()
{
    // Removes the previous refusal, which would otherwise still show after a successful save in
    // add mode.
    errorLabel_->Clear();
    // Filled by position, so the order must match the members of JxcItems::Item; nearly all are
    // strings, and the compiler would not notice a swap. Minimum stock comes before maximum here,
    // unlike on the form. The method is written as index + 1: index 2 becomes "F03".
    JxcItems::Item item{TxtChdm->text(), TxtChmc->text(), strChlbdm, TxtChggxh->text(), TxtChjldw->text(),
                        QStringLiteral("F0%1").arg(Comch->currentIndex() + 1), TxtZjm->text(),
                        txtChzdkc->text(), txtChzgkc->text(), txtChjhdj->text(), txtChxsdj->text(), ChkChsfxs->isChecked(),
                        TxtChxssrkm->text(), TxtChxscbkm->text(), TxtChxxsekm->text(), TxtChcbkm->text()};
    JxcItems::Refusal refusal;
    try {
        refusal = JxcItems::Save(item, oldCode_, oldMethod_);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    if (!refusal.isEmpty()) {
        // The first four checks only point at the box; the others select its text for retyping.
        const bool select = refusal.field != JxcItems::Field::Code || !oldCode_.isEmpty() || !item.chdm.isEmpty();
        // Compares enum values, so the order of JxcItems::Field matters: only fields numbered
        // after Unit have their text selected.
        errorLabel_->Show(refusal.message, boxOf(int(refusal.field)), select && int(refusal.field) > int(JxcItems::Field::Unit));
        return false;
    }
    // The list is optional. The first argument is true for a modified item and false for an added
    // one.
    if (list_)
        list_->AddListView(!oldCode_.isEmpty(), item.chdm, item.chmc, item.chggxh);
    if (!oldCode_.isEmpty()) {
        accept();
        return true;
    }
    clearForNext();
    return true;
}
