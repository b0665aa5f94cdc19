// The voucher summary window. A typed number is taken over when its cell is left: the checks of the
// fascicule numbers refuse it with their message and the cell shows the former number again.
#include "vouchers/manage/VCH_hz.h"

#include "core/CBaseInfo.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "print/basPrinter.h"
#include "print/mdlPPPublic.h"
#include "vouchers/manage/VCH_hz_Print.h"
#include "vouchers/manage/basVoucherPrint.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(VCH_hz)

namespace {

constexpr int kMaxFascicules = 200;
const QString kSummaryTitle = QStringLiteral("提示");

QTableWidgetItem* fixedItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

VCH_hz::VCH_hz(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("凭证汇总"));
    resize(860, 520);
    auto* menu = new QMenuBar(this);
    QMenu* file = menu->addMenu(QStringLiteral("文件(&F)"));
    file->addAction(QStringLiteral("保存分册信息(&S)"), this, &VCH_hz::WhenPressSaveKey);
    file->addSeparator();
    file->addAction(QStringLiteral("页面设置(&U)"), this, &VCH_hz::ShowPageSetup);
    file->addAction(QStringLiteral("打印(&P)"), this, &VCH_hz::PreviewCredenceTotal);
    file->addSeparator();
    file->addAction(QStringLiteral("关闭(&Q)"), this, &QDialog::accept);
    menu->addMenu(QStringLiteral("查询(&F)"))->addAction(QStringLiteral("刷新(&R)"), this, &VCH_hz::WhenPressRefresh);
    auto* tools = new QToolBar(this);
    tools->addAction(QStringLiteral("保存"), this, &VCH_hz::WhenPressSaveKey)->setToolTip(QStringLiteral("保存分册信息"));
    tools->addAction(QStringLiteral("预览"), this, &VCH_hz::PreviewCredenceTotal)->setToolTip(QStringLiteral("预览当前分册"));
    tools->addAction(QStringLiteral("刷新"), this, &VCH_hz::WhenPressRefresh)->setToolTip(QStringLiteral("刷新"));
    tools->addAction(QStringLiteral("关闭"), this, &QDialog::accept)->setToolTip(QStringLiteral("关闭"));

    cboMonth = new QComboBox;
    for (int m = 1; m <= 12; ++m)
        cboMonth->addItem(QStringLiteral("%1月").arg(m, 3));
    cboGroup = new QComboBox;
    tblFascicule = new QTableWidget(kMaxFascicules, 4);
    tblFascicule->setHorizontalHeaderLabels({QStringLiteral("凭证总数"), QStringLiteral("起始号"), QStringLiteral("终止号"), QStringLiteral("标识")});
    tblFascicule->verticalHeader()->hide();
    tblFascicule->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tblTotal = new QTableWidget(0, 3);
    tblTotal->setHorizontalHeaderLabels({QStringLiteral("会计科目"), QStringLiteral("借方金额"), QStringLiteral("贷方金额")});
    tblTotal->verticalHeader()->hide();
    tblTotal->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    tblTotal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* title = new QLabel(QStringLiteral("凭 证 汇 总 表"));
    QFont tf = title->font();
    tf.setPointSize(16);
    tf.setBold(true);
    tf.setUnderline(true);
    title->setFont(tf);
    title->setAlignment(Qt::AlignCenter);
    lblHeading = new QLabel;
    auto* left = new QVBoxLayout;
    auto* combos = new QHBoxLayout;
    combos->addWidget(cboMonth);
    combos->addWidget(cboGroup);
    left->addLayout(combos);
    left->addWidget(tblFascicule);
    auto* right = new QVBoxLayout;
    right->addWidget(title);
    right->addWidget(lblHeading);
    right->addWidget(tblTotal);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 2);
    body->addLayout(right, 3);
    auto* all = new QVBoxLayout(this);
    all->setMenuBar(menu);
    all->addWidget(tools);
    all->addLayout(body);

    connect(cboMonth, &QComboBox::activated, this, &VCH_hz::choiceChanged);
    connect(cboGroup, &QComboBox::activated, this, &VCH_hz::choiceChanged);
    connect(tblFascicule, &QTableWidget::cellChanged, this, &VCH_hz::cellEdited);
    connect(tblFascicule, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0 && !filling_) {
            setCurrentIndex(row);
            ReadFasciculeHead();
        }
    });
}

void VCH_hz::showEvent(QShowEvent* event)
{
    if (!initialised_) {
        initialised_ = true;
        InitiationData();
    }
    QDialog::showEvent(event);
}

VoucherSummary::Choice VCH_hz::CurrentChoice() const
{
    return {CurrentMonth, cboGroup->currentIndex() <= 0 ? QString() : CurrentWord};
}

void VCH_hz::setCurrentIndex(int index)
{
    OverStepNum = std::max(0, index - 11);
    IniIndex = index - OverStepNum;
}

void VCH_hz::InitiationData()
{
    try {
        CBaseInfo info;
        info.Init();
        FirstLevelLen = info.getAcctLevelLen(1);
        cboGroup->clear();
        cboGroup->addItem(QStringLiteral("<全部>"));
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [lb] FROM [m4box]"));
        for (; !rs->eof(); rs->moveNext())
            cboGroup->addItem(basVoucherPrint::StoredText(rs->field(0)));
        CurrentMonth = QString::number(info.PeriodMonth());
        cboMonth->setCurrentIndex(info.PeriodMonth() - 1);
        const QVariant first = mdlDAO::GetScalar(QStringLiteral("SELECT TOP 1 [Fgroup] FROM [xpzk] WHERE [ue]=") + mdlDAO::QuoteSql(CurrentMonth));
        const int wordIndex = first.isValid() ? cboGroup->findText(basVoucherPrint::StoredText(first)) : 1;
        cboGroup->setCurrentIndex(wordIndex);
        CurrentWord = cboGroup->currentText();
        loadChoice();
    } catch (...) {
        mdlGlobal::ShowError();
    }
}

void VCH_hz::choiceChanged()
{
    CurrentMonth = QString::number(cboMonth->currentIndex() + 1);
    if (cboGroup->currentIndex() > 0)
        CurrentWord = cboGroup->currentText();
    try {
        loadChoice();
    } catch (...) {
        mdlGlobal::ShowError();
    }
}

// The division, heading and totals of the chosen month and word, from fascicule 1.
void VCH_hz::loadChoice()
{
    ReadCredenceNumRange();
    IniIndex = OverStepNum = 0;
    PrintCredenceNum();
    ReadFasciculeHead();
    CalculateCredenceTotal();
}

void VCH_hz::ReadCredenceNumRange()
{
    if (cboGroup->currentIndex() < 0) { // a word not in the list finds no voucher
        MinCredenceNum.clear();
        MaxCredenceNum.clear();
        return;
    }
    std::tie(MinCredenceNum, MaxCredenceNum) = VoucherSummary::NumberRange(CurrentChoice());
}

void VCH_hz::PrintCredenceNum()
{
    fascicules_ = VoucherSummary::LoadDivision(CurrentChoice());
    showDivision();
}

void VCH_hz::showDivision()
{
    filling_ = true;
    for (int i = 0; i < kMaxFascicules; ++i) {
        const VoucherSummary::Fascicule f = i < static_cast<int>(fascicules_.size()) ? fascicules_[static_cast<size_t>(i)]
                                                                                    : VoucherSummary::Fascicule{};
        tblFascicule->setItem(i, 0, fixedItem(QStringLiteral("第%1册").arg(i + 1)));
        tblFascicule->setItem(i, 1, new QTableWidgetItem(f.start));
        tblFascicule->setItem(i, 2, new QTableWidgetItem(f.end));
        tblFascicule->setItem(i, 3, fixedItem(f.saved ? QStringLiteral("✔") : QString()));
    }
    filling_ = false;
}

void VCH_hz::ReadFasciculeHead()
{
    const size_t i = static_cast<size_t>(CurrentIndex());
    const VoucherSummary::Fascicule f = i < fascicules_.size() ? fascicules_[i] : VoucherSummary::Fascicule{};
    RowStartFnum = RowEndFnum = StartDay = EndDay = QString();
    AttachmentCount = 0;
    if (!f.start.isEmpty() && !f.end.isEmpty()) {
        RowStartFnum = f.start;
        RowEndFnum = f.end;
        auto day = [&](const QString& number) {
            const auto when = vb::toDateTime(VoucherSummary::VoucherDate(CurrentChoice(), number, false));
            return when ? QString::number(when->date().day()) : QString();
        };
        StartDay = day(RowStartFnum);
        EndDay = day(RowEndFnum);
        AttachmentCount = VoucherSummary::Attachments(CurrentChoice(), RowStartFnum, RowEndFnum);
    }
    const QString word = cboGroup->currentIndex() > 0 ? CurrentWord + QStringLiteral("字") : QString();
    lblHeading->setText(QStringLiteral("%1第%2册\n起止日期：自%3月%4日起至%3月%5日止\n凭证号数：自第%6号起至第%7号止     附单据数：%8")
                            .arg(word).arg(CurrentIndex() + 1).arg(CurrentMonth, StartDay, EndDay, RowStartFnum, RowEndFnum)
                            .arg(AttachmentCount));
}

void VCH_hz::CalculateCredenceTotal()
{
    auto rows = VoucherSummary::Totals(CurrentChoice(), RowStartFnum, RowEndFnum, FirstLevelLen);
    if (!rows.empty())
        totals_ = std::move(rows);
    else
        totals_.clear();
    showTotals();
}

void VCH_hz::showTotals()
{
    tblTotal->setRowCount(static_cast<int>(totals_.size()));
    for (int r = 0; r < static_cast<int>(totals_.size()); ++r) {
        const auto& row = totals_[static_cast<size_t>(r)];
        auto* label = fixedItem(row.label);
        if (row.code.isEmpty()) { // the total row
            label->setTextAlignment(Qt::AlignCenter);
            label->setForeground(Qt::red);
        }
        tblTotal->setItem(r, 0, label);
        for (int c = 1; c <= 2; ++c) {
            const vb::Cents amount = c == 1 ? row.debit : row.credit;
            auto* item = fixedItem(amount.isZero() ? QString() : amount.toGrouped());
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tblTotal->setItem(r, c, item);
        }
    }
}

void VCH_hz::cancelDivision()
{
    VoucherSummary::CancelDivision(CurrentChoice());
    IniIndex = OverStepNum = 0;
    PrintCredenceNum();
    ReadFasciculeHead();
    CalculateCredenceTotal();
}

bool VCH_hz::takeOver(QString VoucherSummary::Fascicule::*number, const QString& typedText, bool goOnAfterCancel)
{
    const size_t i = static_cast<size_t>(CurrentIndex());
    if (fascicules_.size() <= i)
        fascicules_.resize(i + 1);
    QString typed = typedText;
    VoucherSummary::Fascicule& f = fascicules_[i];
    if (typed != f.*number && f.saved) {
        if (dialogs::MsgBox(QStringLiteral("是否取消凭证分册？"), dialogs::vbYesNo | dialogs::vbQuestion, kSummaryTitle) ==
            dialogs::vbYes) {
            cancelDivision();
            return goOnAfterCancel;
        }
        typed = f.*number;
    }
    const bool start = number == &VoucherSummary::Fascicule::start;
    const QString message = start ? VoucherSummary::CheckStart(fascicules_, i, typed, MinCredenceNum, MaxCredenceNum)
                                  : VoucherSummary::CheckEnd(fascicules_, i, typed, MaxCredenceNum);
    if (!message.isEmpty()) {
        mdlGlobal::ShowMsgBox(message, dialogs::vbExclamation, kSummaryTitle);
        return false;
    }
    fascicules_[i].*number = typed;
    return true;
}

bool VCH_hz::LostCredenceStartNumFocus(const QString& typed)
{
    return takeOver(&VoucherSummary::Fascicule::start, typed, false);
}

// Unlike the start number, a cancellation from the end number lets the command go on.
bool VCH_hz::LostCredenceEndNumFocus(const QString& typed)
{
    return takeOver(&VoucherSummary::Fascicule::end, typed, true);
}

void VCH_hz::cellEdited(int row, int column)
{
    if (filling_ || (column != 1 && column != 2))
        return;
    setCurrentIndex(row);
    const QString typed = tblFascicule->item(row, column)->text().trimmed();
    try {
        if (column == 1)
            LostCredenceStartNumFocus(typed);
        else
            LostCredenceEndNumFocus(typed);
    } catch (...) {
        mdlGlobal::ShowError();
    }
    showDivision();
}

void VCH_hz::WhenPressSaveKey()
{
    try {
        VoucherSummary::SaveDivision(CurrentChoice(), fascicules_);
        showDivision();
        mdlGlobal::WriteLog(QStringLiteral("保存凭证分册，完成"));
    } catch (...) {
        mdlGlobal::ShowError();
    }
}

void VCH_hz::WhenPressRefresh()
{
    try {
        ReadFasciculeHead();
        CalculateCredenceTotal();
    } catch (...) {
        mdlGlobal::ShowError();
    }
}

void VCH_hz::PreviewCredenceTotal()
{
    if (vb::Val(RowStartFnum) == 0 || vb::Val(RowEndFnum) == 0 || basPrinter::CountPrinters(1) == 0)
        return;
    VCH_hz_Print preview(*this, this);
    dialogs::ShowModal(preview);
}

void VCH_hz::ShowPageSetup()
{
    if (basPrinter::CountPrinters(1) > 0)
        mdlPPPublic::ShowPageSetupDialog(QStringLiteral("ZB_PZHZ"));
}
