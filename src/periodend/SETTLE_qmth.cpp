/*
 * Leads through three pages: an explanation, a grid for the closing rates, and the details of the
 * voucher that books the exchange difference. 前进 on the first page reads the foreign currencies
 * into listed_ and the grid; on the second it checks the rates. 完成 checks the voucher details and
 * hands them to ExchangeAdjustment with the rates. Grid row r belongs to listed_[r], so the two
 * must be filled together and the rows never reordered. The result of Write decides whether the
 * wizard closes or stays open for a correction.
 */
#include "periodend/SETTLE_qmth.h"

#include "core/FormRegistry.h"
#include "core/UIBasic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "core/mdlPUB.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/GridCellEditor.h"
#include "platform/ui/FormControls.h"
#include "vouchers/store/ACCT_Pub.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

CORVANE_REGISTER_BOOK_FORM(SETTLE_qmth)

namespace {

// Indexed by page number, so the order must match the order in which the pages are added to
// pages_.
const QString kCaptions[] = {QStringLiteral("期末调汇向导"), QStringLiteral("输入期末汇率"), QStringLiteral("开始进行期末调汇")};

} // namespace

SETTLE_qmth::SETTLE_qmth(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SETTLE_qmth"));
    auto* layout = new QVBoxLayout(this);
    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_, 1);

    auto* intro = new QWidget(pages_);
    auto* introLayout = new QVBoxLayout(intro);
    auto* label1 = new QLabel(QStringLiteral("期末时，各外币帐户的外币余额应根据期末汇率折合为记帐本位币，作为外币帐户的期末本位币余额。"
                                             "调整后的本位币余额与帐面余额的差额作为汇兑损益记入财务费用。"),
                              intro);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setWordWrap(true);
    introLayout->addWidget(label1);
    introLayout->addWidget(new QLabel(QStringLiteral("在开始期末调汇之前，最好将所有的凭证过帐。"), intro));
    introLayout->addStretch(1);
    pages_->addWidget(intro);

    grid_ = new QTableWidget(0, 3, pages_);
    grid_->setObjectName(QStringLiteral("Grid"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("币别名称"), QStringLiteral("期初汇率"), QStringLiteral("期末汇率")});
    grid_->verticalHeader()->hide();
    grid_->setColumnWidth(0, 1450 / 15);
    grid_->setColumnWidth(1, 1450 / 15);
    grid_->horizontalHeader()->setStretchLastSection(true);
    // A null setting counts as 4 decimals.
    const int rateDecimals = int(vb::Val(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT hlxsws FROM qpls")), 4)));
    buildRateEditor(rateDecimals);
    pages_->addWidget(grid_);

    auto* details = new QWidget(pages_);
    auto* form = new QFormLayout(details);
    form->addRow(new QLabel(QStringLiteral("请输入”汇兑损益“科目的代码："), details));
    auto* accountRow = new QHBoxLayout;
    txtKjkm_ = new QLineEdit(details);
    txtKjkm_->setObjectName(QStringLiteral("txtKjkm"));
    // The hyphen joins account and item in the name lookup for TxtHsxm_, so it has no place in the
    // account code itself.
    ui::RefuseCharacters(txtKjkm_, QStringLiteral("-'\"|"));
    auto* cmdOpen = ui::NamedButton(QStringLiteral("..."), QStringLiteral("cmdOpen"), details);
    cmdOpen->setFixedWidth(28);
    accountRow->addWidget(txtKjkm_, 1);
    accountRow->addWidget(cmdOpen);
    form->addRow(QStringLiteral("汇兑损益："), accountRow);
    Label8_ = new QLabel(details);
    Label8_->setObjectName(QStringLiteral("Label8"));
    form->addRow(Label8_);
    auto* itemRow = new QHBoxLayout;
    TxtHsxm_ = new QLineEdit(details);
    TxtHsxm_->setObjectName(QStringLiteral("TxtHsxm"));
    CmdHsxm_ = ui::NamedButton(QStringLiteral("..."), QStringLiteral("CmdHsxm"), details);
    CmdHsxm_->setFixedWidth(28);
    itemRow->addWidget(TxtHsxm_, 1);
    itemRow->addWidget(CmdHsxm_);
    form->addRow(QStringLiteral("核算项目："), itemRow);
    Text1_ = new QLineEdit(QStringLiteral("结转汇兑损益"), details);
    Text1_->setObjectName(QStringLiteral("Text1"));
    form->addRow(QStringLiteral("凭证摘要："), Text1_);
    Combo2_ = new QComboBox(details);
    Combo2_->setObjectName(QStringLiteral("Combo2"));
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("select lb from m4box")); !rs->eof(); rs->moveNext())
        Combo2_->addItem(vb::Trim(vb::CStr(vb::Nz(rs->field(0), QString()))));
    form->addRow(QStringLiteral("凭证字："), Combo2_);
    Text2_ = new QLineEdit(details);
    Text2_->setObjectName(QStringLiteral("Text2"));
    form->addRow(QStringLiteral("自定义1："), Text2_);
    Text3_ = new QLineEdit(details);
    Text3_->setObjectName(QStringLiteral("Text3"));
    form->addRow(QStringLiteral("自定义2："), Text3_);
    form->addRow(new QLabel(QStringLiteral("按完成按钮开始期末调汇"), details));
    pages_->addWidget(details);
    // The item field stays off until txtKjkm_Change finds an account that takes items.
    TxtHsxm_->setEnabled(false);
    CmdHsxm_->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdBack_ = ui::NamedButton(QStringLiteral("< 后退"), QStringLiteral("cmdBack"), this);
    cmdForward_ = ui::NamedButton(QStringLiteral("前进 >"), QStringLiteral("cmdForward"), this);
    cmdOver_ = ui::NamedButton(QStringLiteral("完成"), QStringLiteral("cmdOver"), this);
    auto* cmdCancel = ui::NamedButton(QStringLiteral("取消"), QStringLiteral("cmdCancel"), this);
    for (QPushButton* b : {cmdBack_, cmdForward_, cmdOver_, cmdCancel})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(cmdBack_, &QPushButton::clicked, this, [this] { cmdBack_Click(); });
    // One button serves two steps: on the first page it fills the rate grid, on the second it
    // checks the rates. The last page hides it.
    connect(cmdForward_, &QPushButton::clicked, this, [this] { page() == 0 ? cmdForward_Click() : cmdForward1_Click(); });
    connect(cmdOver_, &QPushButton::clicked, this, [this] { cmdOver_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdOpen, &QPushButton::clicked, this, [this] {
        UIBasic::PickAccountToTextBox(txtKjkm_, false);
        // textChanged stays silent when the picked code equals the one already there, so the
        // account's details are refreshed explicitly.
        txtKjkm_Change();
    });
    // The category is read at the click, so the picker gets that of the account entered at that
    // moment.
    connect(CmdHsxm_, &QPushButton::clicked, this,
            [this] { UIBasic::PickAuxItemToTextBox(TxtHsxm_, itemCategory_, QStringLiteral("固定资产")); });
    connect(txtKjkm_, &QLineEdit::textChanged, this, [this] { txtKjkm_Change(); });
    connect(txtKjkm_, &QLineEdit::returnPressed, this, [this] { txtKjkm_Enter(); });
    connect(Text1_, &QLineEdit::returnPressed, this, [this] { Text1_Enter(); });
    // QComboBox has no returnPressed signal like that of the line edits, so Enter is caught in
    // eventFilter.
    Combo2_->installEventFilter(this);
    // Shows the name of account and item together: account 5503 with item 01 is looked up as
    // "5503-01".
    connect(TxtHsxm_, &QLineEdit::textChanged, this, [this] {
        Label8_->setText(QStringLiteral("科目名称： ")
                         + ACCT_Pub::GetAccountFullNameText(vb::Trim(txtKjkm_->text()) + QLatin1Char('-') + vb::Trim(TxtHsxm_->text())));
    });
    resize(460, 340);
    // Comes after the buttons are made, because showPage switches them.
    showPage(0);
    mdlGlobal::FixSystemFonts(this);
}

int SETTLE_qmth::page() const { return pages_->currentIndex(); }

// Takes 0 to 2. On the last page 完成 takes the place of 前进, so nothing can be written before the
// rates have passed their check.
void SETTLE_qmth::showPage(int index)
{
    pages_->setCurrentIndex(index);
    setWindowTitle(kCaptions[index]);
    cmdBack_->setEnabled(index > 0);
    cmdForward_->setVisible(index < 2);
    cmdOver_->setVisible(index == 2);
}

// Closing rates are typed into the amount box with the book's rate decimals: a digit its integer part
// has no room for is refused.
void SETTLE_qmth::buildRateEditor(int decimals)
{
    // Turns the grid's own editing off; rates are entered only through rateBox_, which
    // GridCellEditor places over the cell.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A child of the viewport, because cell positions are given in the viewport's coordinates.
    rateBox_ = new ui::AmountBox(grid_->viewport(), ui::AmountBox::pvq1);
    rateBox_->setObjectName(QStringLiteral("rate"));
    rateBox_->setPreLen(decimals);
    rateBox_->setSign(false);
    rateBox_->field()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rateBox_->hide();
    ui::GridCellEditor::Cells cells;
    // Only the closing rate can be edited; the other two columns get no editor.
    cells.editorFor = [this](int, int col) -> QWidget* { return col == 2 ? rateBox_ : nullptr; };
    // A cell left without a rate stays empty, so that its refusal asks for the rate.
    cells.commit = [this](QWidget*, int row, int) {
        // An empty cell stays empty when the box reads as zero, but a cell holding 7.1 does become
        // zero when 0 is typed over it.
        QTableWidgetItem* item = grid_->item(row, 2);
        const QString typed = rateBox_->Text();
        if (item && !(item->text().isEmpty() && vb::Val(typed) == 0))
            item->setText(typed);
    };
    rateEditor_ = std::make_unique<ui::GridCellEditor>(grid_, std::move(cells));
}

void SETTLE_qmth::fillRates()
{
    // A rate still in the open editor must reach its cell before the cells are read and replaced.
    rateEditor_->commit();
    // Rates already entered stay when the page is shown again.
    QHash<QString, QString> entered;
    // Kept by currency name and not by row, since the list read next may differ: a currency that
    // moves from row 2 to row 0 keeps its rate, and one that is gone loses it. On the first visit
    // the grid has no rows and nothing is kept.
    for (int r = 0; r < grid_->rowCount(); ++r)
        if (grid_->item(r, 2))
            entered.insert(grid_->item(r, 0)->text(), grid_->item(r, 2)->text());
    listed_ = adjustment_.ForeignCurrencies();
    grid_->setRowCount(int(listed_.size()));
    const QColor yellow(255, 255, 180);
    for (int r = 0; r < grid_->rowCount(); ++r) {
        const auto& c = listed_[size_t(r)];
        for (int col = 0; col < 2; ++col) {
            auto* cell = new QTableWidgetItem(col == 0 ? c.name : c.openingRate);
            // Enabled only: name and opening rate can be neither selected nor edited. The rate
            // cell below keeps the default flags.
            cell->setFlags(Qt::ItemIsEnabled);
            cell->setBackground(yellow);
            cell->setTextAlignment(col == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
            // The grid owns its items and deletes the one replaced.
            grid_->setItem(r, col, cell);
        }
        auto* rate = new QTableWidgetItem(entered.value(c.name));
        rate->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid_->setItem(r, 2, rate);
    }
    if (grid_->rowCount() > 0)
        grid_->setCurrentCell(0, 2);
}

void SETTLE_qmth::cmdForward_Click()
{
    // The currencies are read again each time the first page is left; 后退 from the last page shows
    // the grid as it was.
    fillRates();
    showPage(1);
}

// Pairs each listed currency with the rate in its row, as trimmed text; a missing cell gives an
// empty rate. It works on a copy, so listed_ keeps the currencies as they were read, without the
// typed rates.
std::vector<ExchangeAdjustment::Currency> SETTLE_qmth::currencies() const
{
    std::vector<ExchangeAdjustment::Currency> out = listed_;
    for (size_t r = 0; r < out.size(); ++r)
        out[r].closingRate = grid_->item(int(r), 2) ? vb::Trim(grid_->item(int(r), 2)->text()) : QString();
    return out;
}

void SETTLE_qmth::cmdForward1_Click()
{
    // Otherwise a rate still being typed would be missing from the check.
    rateEditor_->commit();
    const std::vector<ExchangeAdjustment::Currency> rates = currencies();
    const QString refusal = ExchangeAdjustment::CheckRates(rates);
    if (!refusal.isEmpty()) {
        // CheckRates answers with a text and no row, so each currency is checked alone to find the
        // first one refused. If that is the second, the cursor goes to row 1, column 2, before the
        // message appears.
        for (size_t r = 0; r < rates.size(); ++r)
            if (!ExchangeAdjustment::CheckRates({rates[r]}).isEmpty()) {
                grid_->setCurrentCell(int(r), 2);
                break;
            }
        dialogs::MsgBox(refusal, dialogs::vbExclamation);
        grid_->setFocus();
        return;
    }
    showPage(2);
    txtKjkm_->setFocus();
}

void SETTLE_qmth::cmdBack_Click()
{
    if (page() > 0)
        showPage(page() - 1);
}

// Runs at each change of the code, half-typed ones included, and settles whether the account takes
// an item and of which category.
void SETTLE_qmth::txtKjkm_Change()
{
    const QString code = vb::Trim(txtKjkm_->text());
    if (!code.isEmpty())
        Label8_->setText(QStringLiteral("科目名称： ") + ACCT_Pub::GetAccountFullNameText(code));
    const QString category = vb::Trim(vb::CStr(vb::Nz(
        mdlDAO::GetScalar(QStringLiteral("SELECT Fzhsxm FROM qpyeyjlj WHERE facctid = ") + mdlDAO::QuoteSql(code)), QString())));
    // The existence test is needed because a code without a row also yields an empty category,
    // which differs from "(无)" and would switch the item field on.
    const bool hasItems = !code.isEmpty()
                          && mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"), QStringLiteral("facctid = ") + mdlDAO::QuoteSql(code))
                          && category != QStringLiteral("(无)");
    TxtHsxm_->setEnabled(hasItems);
    CmdHsxm_->setEnabled(hasItems);
    if (hasItems) {
        itemCategory_ = category;
    } else {
        // An item chosen for the previous account must not go into the voucher of one that takes
        // none.
        TxtHsxm_->clear();
        itemCategory_.clear();
    }
}

// Enter leads from account to summary, to voucher word, to 完成, and each step refuses to move on
// without a valid entry. These checks serve the keyboard path only; someone using the mouse can
// skip them, so cmdOver_Click has the whole voucher checked again.
void SETTLE_qmth::txtKjkm_Enter()
{
    const QString code = vb::Trim(txtKjkm_->text());
    if (code.isEmpty()) {
        dialogs::MsgBox(QStringLiteral("必须输入科目代码，否则不能生成凭证！"), dialogs::vbCritical);
        return;
    }
    if (!mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"), QStringLiteral("facctid = ") + mdlDAO::QuoteSql(code))) {
        dialogs::MsgBox(QStringLiteral("输入科目不正确，请重新输入！"), dialogs::vbCritical);
        txtKjkm_->selectAll();
        return;
    }
    // An account named as parent by another row is not a detail account: if 550301 has sjkm 5503,
    // then 5503 is refused.
    if (mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"), QStringLiteral("sjkm = ") + mdlDAO::QuoteSql(code))) {
        dialogs::MsgBox(QStringLiteral("输入的科目必须为明细科目，请重新输入！"), dialogs::vbCritical);
        txtKjkm_->selectAll();
        return;
    }
    Text1_->setFocus();
    Text1_->selectAll();
}

void SETTLE_qmth::Text1_Enter()
{
    if (vb::Trim(Text1_->text()).isEmpty()) {
        dialogs::MsgBox(QStringLiteral("必须输入凭证摘要，否则不能生成凭证！"), dialogs::vbExclamation);
        return;
    }
    Combo2_->setFocus();
}

void SETTLE_qmth::Combo2_Enter()
{
    if (Combo2_->currentText().isEmpty()) {
        dialogs::MsgBox(QStringLiteral("必须选择凭证字，否则不能生成凭证！"), dialogs::vbExclamation);
        return;
    }
    cmdOver_->setFocus();
}

bool SETTLE_qmth::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Combo2_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Enter is the one on the number pad. Returning true ends the event here; passed on,
        // it could reach the dialog, where Enter presses the default button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Combo2_Enter();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SETTLE_qmth::setVoucher(const ExchangeAdjustment::Voucher& v)
{
    // The account goes first: its change handler may clear the item field, which would wipe an
    // item set earlier.
    txtKjkm_->setText(v.account);
    TxtHsxm_->setText(v.item);
    Text1_->setText(v.summary);
    // In a list that cannot be edited this selects the matching entry; a word not in the list
    // leaves the selection unchanged.
    Combo2_->setCurrentText(v.word);
    Text2_->setText(v.custom1);
    Text3_->setText(v.custom2);
}

void SETTLE_qmth::cmdOver_Click()
{
    // Filled by position, so the order must follow the members of Voucher.
    const ExchangeAdjustment::Voucher voucher{txtKjkm_->text(), TxtHsxm_->text(), Text1_->text(), Combo2_->currentText(),
                                              Text2_->text(), Text3_->text()};
    try {
        const auto refusal = adjustment_.CheckVoucher(voucher);
        if (!refusal.message.isEmpty()) {
            dialogs::MsgBox(refusal.message, dialogs::vbExclamation);
            // Any focus other than summary or word leads to the account field.
            QWidget* focus = refusal.focus == ExchangeAdjustment::Focus::Summary ? static_cast<QWidget*>(Text1_)
                             : refusal.focus == ExchangeAdjustment::Focus::Word  ? static_cast<QWidget*>(Combo2_)
                                                                                 : static_cast<QWidget*>(txtKjkm_);
            focus->setFocus();
            return;
        }
        // Write fills in the number; it is used only when the result is Written.
        int number = 0;
        // The wizard closes when the voucher is written or there is nothing to adjust. After the
        // other results it stays open with the entries intact, so that they can be changed and 完成
        // pressed again.
        switch (adjustment_.Write(currencies(), voucher, number)) {
        case ExchangeAdjustment::Result::MonthClosed:
            dialogs::MsgBox(QStringLiteral("本月已经结账，不能再进行期末调汇！"), dialogs::vbExclamation);
            return;
        case ExchangeAdjustment::Result::RateRefused:
            dialogs::MsgBox(ExchangeAdjustment::CheckRates(currencies()), dialogs::vbExclamation);
            // Goes to the page directly, without fillRates, so the grid still shows the rates that
            // were refused.
            showPage(1);
            grid_->setFocus();
            return;
        case ExchangeAdjustment::Result::CurrenciesChanged:
            // The list is read again only by going back to the first page and forward; rates of
            // currencies still listed are kept on the way.
            mdlGlobal::ShowRefusal(ExchangeAdjustment::kCurrenciesChangedMessage);
            return;
        case ExchangeAdjustment::Result::NoForeignAccounts:
            dialogs::MsgBox(QStringLiteral("本期外币不用调汇！"), dialogs::vbExclamation);
            accept();
            return;
        case ExchangeAdjustment::Result::NothingToAdjust:
            dialogs::MsgBox(QStringLiteral("本期外币不需调汇！"), dialogs::vbExclamation);
            accept();
            return;
        case ExchangeAdjustment::Result::PaymentRefused:
            dialogs::MsgBox(QStringLiteral("现有条件下不能生成付款凭证，请选用其它凭证格式！"), dialogs::vbExclamation);
            return;
        case ExchangeAdjustment::Result::NumberTaken:
            dialogs::MsgBox(QStringLiteral("凭证号已被占用，请检查该凭证字本月的凭证号！"), dialogs::vbExclamation);
            return;
        case ExchangeAdjustment::Result::Written:
            // Both values go into one arg call, which fills the places in a single pass: a voucher
            // word containing "%2" is not mistaken for the place of the number.
            dialogs::MsgBox(QStringLiteral("您已经生成一张凭证字为：%1  凭证号：%2的凭证。").arg(vb::Trim(voucher.word), QString::number(number)),
                            dialogs::vbExclamation);
            accept();
            return;
        }
    } catch (const std::exception& error) {
        // The window stays open after an error, with everything entered still in place.
        mdlGlobal::ShowError(error);
    }
}
