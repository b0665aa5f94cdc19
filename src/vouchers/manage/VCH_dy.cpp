// The print-vouchers dialog. [V Temp] is rebuilt for every preview or print as well as for every
// choice: trimming it to a range must not hide vouchers from the next, wider range.
#include "vouchers/manage/VCH_dy.h"
#include "platform/ui/FormControls.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/store/CVoucherType.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"
#include "print/basPrinter.h"
#include "print/ctlPreviewAndPrint.h"
#include "print/engine/mdlPPPublic.h"
#include "vouchers/manage/VCH_dy_Preview.h"
#include "vouchers/manage/basVoucherPrint.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(VCH_dy)

namespace {

const char* const kWorkColumns =
    "[Fdate],[Fnum],[Fexp],[Fsettlecode],[Fsettleno],[bj],[kmname],[Fdebit],[Fcredit],[Sdebit],[Scredit],"
    "[Fprice],[Fcyid],[FFcyamtlend],[FFcyamtborrow],[Fexchrate],[Fattchment],[Fpreparer],[Fpay],[Fchecker],"
    "[Fperiod],[Fgroup],[Fcash],[pUserItem],[sUserItem]";


} // namespace

VCH_dy::VCH_dy(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("打印凭证"));
    Label1 = new QLabel(QStringLiteral("打 印 凭 证"));
    QFont tf = Label1->font();
    tf.setPointSize(16);
    tf.setBold(true);
    Label1->setFont(tf);
    Label1->setAlignment(Qt::AlignCenter);
    auto digits = [](QLineEdit* box) {
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), box));
        box->setContextMenuPolicy(Qt::NoContextMenu);
    };
    txtNOFrom = new QLineEdit;
    txtNOTo = new QLineEdit;
    digits(txtNOFrom);
    digits(txtNOTo);
    cmbMonth = new QComboBox;
    for (int m = 1; m <= 12; ++m)
        cmbMonth->addItem(QStringLiteral("%1月").arg(m));
    cmbVoucherType = new QComboBox;
    cmbVoucherType->setMinimumWidth(110);
    lblCurrencySelect = new QLabel(QStringLiteral("币别选择："));
    cboCurrencySelect = new QComboBox;
    cboCurrencySelect->addItems({QStringLiteral("本币"), QStringLiteral("外币")});
    cboCurrencySelect->setCurrentIndex(-1);
    lblTotal = new QLabel(QStringLiteral("0"));
    auto* frame = new QGridLayout;
    frame->addWidget(new QLabel(QStringLiteral("起始凭证号：")), 0, 0);
    frame->addWidget(txtNOFrom, 0, 1);
    frame->addWidget(new QLabel(QStringLiteral("终止凭证号：")), 0, 2);
    frame->addWidget(txtNOTo, 0, 3);
    frame->addWidget(new QLabel(QStringLiteral("月份：")), 1, 0);
    frame->addWidget(cmbMonth, 1, 1);
    frame->addWidget(new QLabel(QStringLiteral("凭证类别：")), 1, 2);
    frame->addWidget(cmbVoucherType, 1, 3);
    frame->addWidget(lblCurrencySelect, 2, 0);
    frame->addWidget(cboCurrencySelect, 2, 1);
    auto* count = new QHBoxLayout;
    count->addStretch();
    count->addWidget(new QLabel(QStringLiteral("目前有")));
    count->addWidget(lblTotal);
    count->addWidget(new QLabel(QStringLiteral("张凭证")));
    count->addStretch();
    frame->addLayout(count, 3, 0, 1, 4);
    const char* captions[4] = {"关闭", "打印预览", "打印", "页面设置"};
    auto* buttons = new QVBoxLayout;
    for (int i = 0; i < 4; ++i) {
        cmdFunction[i] = new QPushButton(QString::fromUtf8(captions[i]));
        buttons->addWidget(cmdFunction[i]);
        if (i == 0)
            buttons->addStretch();
    }
    uctlVoucherPP1 = new ctlPreviewAndPrint(this);
    uctlVoucherPP1->hide();
    auto* body = new QHBoxLayout;
    body->addLayout(frame);
    body->addSpacing(16);
    body->addLayout(buttons);
    auto* all = new QVBoxLayout(this);
    all->addWidget(Label1);
    all->addLayout(body);

    connect(cmdFunction[0], &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdFunction[1], &QPushButton::clicked, this, [this] { Output(1); });
    connect(cmdFunction[2], &QPushButton::clicked, this, [this] { Output(2); });
    connect(cmdFunction[3], &QPushButton::clicked, this, &VCH_dy::ShowPageSetup);
    connect(cmbMonth, &QComboBox::currentIndexChanged, this, &VCH_dy::monthChosen);
    connect(cmbVoucherType, &QComboBox::currentIndexChanged, this, &VCH_dy::typeChosen);
    connect(cboCurrencySelect, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_)
            FillWorkTable();
    });
    connect(txtNOFrom, &QLineEdit::returnPressed, txtNOTo, [this] { txtNOTo->setFocus(); });
    connect(txtNOTo, &QLineEdit::returnPressed, cmbMonth, [this] { cmbMonth->setFocus(); });
    // Enter only moves on: it would otherwise press 关闭 too.
    ui::NoDefaultButtons(this);
}

void VCH_dy::showEvent(QShowEvent* event)
{
    if (!initialised_)
        Initialise();
    QDialog::showEvent(event);
}

void VCH_dy::Initialise()
{
    initialised_ = true;
    if (basPrinter::CountPrinters(1) == 0)
        for (int i = 1; i <= 3; ++i)
            cmdFunction[i]->setEnabled(false);
    if (pbUseSpecialFormat)
        setWindowTitle(QStringLiteral("打印凭证(套打)"));
    lblCurrencySelect->setEnabled(pbUseSpecialFormat);
    cboCurrencySelect->setEnabled(pbUseSpecialFormat);
    int month = 1;
    try {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [bbdm],[ij],[ue] FROM [qpls]"));
        if (!rs->eof()) {
            standardCode_ = basVoucherPrint::StoredText(rs->field(0));
            periodYear_ = basVoucherPrint::StoredText(rs->field(1));
            month = std::clamp(static_cast<int>(vb::Val(rs->field(2))), 1, 12);
        }
    } catch (...) {
        mdlGlobal::ShowError();
    }
    loading_ = true;
    cmbMonth->setCurrentIndex(-1);
    cmbMonth->setCurrentIndex(month - 1);
    if (cboCurrencySelect->isEnabled())
        cboCurrencySelect->setCurrentIndex(0);
    loading_ = false;
    QStringList names;
    try {
        for (const CVoucherType& type : CVoucherType::getAllFullName())
            names << type.FullName();
    } catch (...) {
        mdlGlobal::ShowError();
    }
    if (names.isEmpty())
        names << QStringLiteral("记帐凭证");
    cmbVoucherType->clear();
    cmbVoucherType->addItems(names); // selects the first item, which builds the work table
}

void VCH_dy::monthChosen()
{
    period_ = periodYear_ + QStringLiteral("%1").arg(cmbMonth->currentIndex() + 1, 2, 10, QLatin1Char('0'));
    if (!loading_)
        FillWorkTable();
}

void VCH_dy::typeChosen()
{
    if (cmbVoucherType->currentIndex() < 0)
        return;
    try {
        CVoucherType type;
        type.setFullName(cmbVoucherType->currentText());
        word_ = type.getAbbreviation();
    } catch (...) {
        mdlGlobal::ShowError();
        word_.clear();
    }
    FillWorkTable();
}

void VCH_dy::FillWorkTable()
{
    found_ = 0;
    int low = 0, high = 0;
    try {
        try {
            mdlDAO::DropTable(basVoucherPrint::kWorkTable);
        } catch (...) { // the table does not exist yet
        }
        const QString ofChoice = QStringLiteral("[Fperiod]=%1 AND [Fgroup]=%2").arg(mdlDAO::QuoteSql(period_), mdlDAO::QuoteSql(word_));
        QString sql = QStringLiteral("SELECT %1 INTO [%2] FROM [xpzk] WHERE %3")
                          .arg(QString::fromLatin1(kWorkColumns), basVoucherPrint::kWorkTable, ofChoice);
        if (pbUseSpecialFormat && cboCurrencySelect->currentIndex() >= 0) {
            const QString foreign = QStringLiteral("SELECT [Fnum] FROM [xpzk] WHERE %1 AND [Fcyid]<>%2")
                                        .arg(ofChoice, mdlDAO::QuoteSql(standardCode_));
            sql += (cboCurrencySelect->currentIndex() == 0 ? QStringLiteral(" AND [Fnum] NOT IN (%1)")
                                                           : QStringLiteral(" AND [Fnum] IN (%1)"))
                       .arg(foreign);
        }
        mdlDAO::ExecuteSql(sql);
        // printing reads the table one voucher at a time, by its number
        mdlDAO::ExecuteSql(QStringLiteral("CREATE INDEX [%1 Fnum] ON [%1] ([Fnum])").arg(basVoucherPrint::kWorkTable));
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Count(*), Min(Val([Fnum])), Max(Val([Fnum])) FROM [%1] WHERE Val([Fcash])=1")
                                            .arg(basVoucherPrint::kWorkTable));
        found_ = static_cast<int>(vb::Val(rs->field(0)));
        low = static_cast<int>(vb::Val(rs->field(1)));
        high = static_cast<int>(vb::Val(rs->field(2)));
    } catch (...) {
        mdlGlobal::ShowMsgBox(QStringLiteral("临时表生成失败！请稍后再试..."), dialogs::vbCritical, basVoucherPrint::kMessageTitle);
    }
    txtNOFrom->setText(QString::number(low));
    txtNOTo->setText(QString::number(high));
    lblTotal->setText(QString::number(found_));
}

void VCH_dy::refuseNumber(const QString& message, QLineEdit* box)
{
    mdlGlobal::ShowMsgBox(message, dialogs::vbCritical, basVoucherPrint::kMessageTitle);
    box->setFocus();
    box->selectAll();
}

bool VCH_dy::CheckRange()
{
    if (found_ == 0) {
        mdlGlobal::ShowMsgBox(QStringLiteral("没有符合条件的凭证！"), dialogs::vbExclamation, basVoucherPrint::kMessageTitle);
        return true;
    }
    if (!vb::IsNumeric(txtNOFrom->text())) {
        refuseNumber(QStringLiteral("请输入起始凭证号！"), txtNOFrom);
        return true;
    }
    if (!vb::IsNumeric(txtNOTo->text())) {
        refuseNumber(QStringLiteral("请输入终止凭证号！"), txtNOTo);
        return true;
    }
    return false;
}

int VCH_dy::ApplyRange(const QString& first, const QString& last)
{
    try {
        double a = vb::Val(first), b = vb::Val(last);
        if (a > b) // a range typed backwards means the same vouchers
            std::swap(a, b);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [%1] WHERE Val([Fnum])<%2 OR Val([Fnum])>%3")
                               .arg(basVoucherPrint::kWorkTable, vb::CStr(a), vb::CStr(b)));
        const double left = vb::Val(mdlDAO::GetScalar(QStringLiteral("SELECT Count(*) FROM [%1]").arg(basVoucherPrint::kWorkTable)));
        return left == 0 ? basVoucherPrint::kNoVoucher : basVoucherPrint::kDone;
    } catch (...) {
        return mdlGlobal::ReportError(std::current_exception()).number;
    }
}

QString VCH_dy::GetSetupType(bool useSpecialFormat, const QString& fullName, int currencyChoice)
{
    if (!useSpecialFormat)
        return QStringLiteral("Voucher");
    CVoucherType type;
    type.setFullName(fullName);
    const QString attribute = type.getAttribute();
    const bool foreign = currencyChoice == 1;
    if (attribute == QStringLiteral("记帐凭证") || attribute == QStringLiteral("转帐凭证"))
        return foreign ? QStringLiteral("PZ_JW_LX") : QStringLiteral("PZ_JZ_LX");
    if (attribute == QStringLiteral("收款凭证"))
        return foreign ? QStringLiteral("PZ_SW_LX") : QStringLiteral("PZ_SK_LX");
    if (attribute == QStringLiteral("付款凭证"))
        return foreign ? QStringLiteral("PZ_FW_LX") : QStringLiteral("PZ_FK_LX");
    return {};
}

void VCH_dy::ShowPageSetup()
{
    if (basPrinter::CountPrinters(1) == 0)
        return;
    mdlPPPublic::ShowPageSetupDialog(GetSetupType(pbUseSpecialFormat, cmbVoucherType->currentText(),
                                                  cboCurrencySelect->currentIndex()));
}

void VCH_dy::Output(int index)
{
    // The range trims the work table, so each output starts again from the whole selection.
    if (found_ > 0) {
        const QString first = txtNOFrom->text(), last = txtNOTo->text();
        FillWorkTable();
        txtNOFrom->setText(first);
        txtNOTo->setText(last);
    }
    if (CheckRange())
        return;
    const int choice = pbUseSpecialFormat ? cboCurrencySelect->currentIndex() : -1;
    const QString type = GetSetupType(pbUseSpecialFormat, cmbVoucherType->currentText(), choice);
    const int result = ApplyRange(txtNOFrom->text(), txtNOTo->text());
    if (result == basVoucherPrint::kNoVoucher) {
        mdlGlobal::ShowMsgBox(QStringLiteral("所选范围内没有可供打印的凭证！"), dialogs::vbExclamation, basVoucherPrint::kMessageTitle);
        return;
    }
    if (result != basVoucherPrint::kDone) {
        mdlGlobal::ShowMsgBox(QStringLiteral("临时表生成失败！请稍后再试..."), dialogs::vbCritical, basVoucherPrint::kMessageTitle);
        return;
    }
    if (index == 2) {
        basVoucherPrint::PrintVouchers(*uctlVoucherPP1, basVoucherPrint::kSourceWorkTable, type, choice);
        return;
    }
    VCH_dy_Preview preview(this);
    preview.psVoucherFormat = type;
    preview.pCurrencySelect = choice;
    dialogs::ShowModal(preview);
}
