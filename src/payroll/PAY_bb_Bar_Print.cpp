// The pay-slip print dialog.
#include "payroll/PAY_bb_Bar_Print.h"

#include "core/CMouse.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Printers.h"
#include "platform/ui/FormControls.h"

#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Prints a chosen range of pay-slip pages with the preview's own page routine, at full size. The
// constructor loads the slips and lays them out for the current printer; the page count this gives
// fills the boxes and is the limit Confirm checks against. Confirm first passes the boxes' text
// through CheckPageRange, then either shows the fault and moves the focus or draws the pages as
// one print document.
PAY_bb_Bar_Print::PAY_bb_Bar_Print(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("PAY_bb_Bar_Print"));
    CMouse hourglass;
    hourglass.SetPointer(vbHourglass);
    txtFrom_ = new QLineEdit(this);
    txtTo_ = new QLineEdit(this);
    for (QLineEdit* box : {txtFrom_, txtTo_}) {
        // Lets in digits only, but also an empty box or a number too long for an int;
        // CheckPageRange catches both, since toInt fails on them.
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), box));
        box->setMaximumWidth(60);
    }
    auto* ok = new QPushButton(QStringLiteral("确认"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    auto* toolbar = new QHBoxLayout;
    toolbar->addWidget(ok);
    toolbar->addWidget(cancel);
    toolbar->addStretch();
    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("从"), this));
    range->addWidget(txtFrom_);
    range->addWidget(new QLabel(QStringLiteral("页到第"), this));
    range->addWidget(txtTo_);
    range->addWidget(new QLabel(QStringLiteral("页"), this));
    range->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(toolbar);
    layout->addWidget(new QLabel(QStringLiteral("请选择欲打印的页码范围："), this));
    layout->addLayout(range);
    connect(ok, &QPushButton::clicked, this, &PAY_bb_Bar_Print::Confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(txtFrom_, &QLineEdit::returnPressed, txtTo_, qOverload<>(&QWidget::setFocus));
    // Enter in a page box prints nothing; 确认 does.
    ui::NoDefaultButtons(this);
    mdlGlobal::FixSystemFonts(this);
    try {
        data_ = PAY_bb_Bar_Preview::LoadSlipData();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    const QSizeF paper = PAY_bb_Bar_Preview::PrintableSize();
    layout_ = PayrollReports::ComputeSlipLayout(paper.width(), paper.height(), int(data_.names.size()), int(data_.rows.size()));
    txtFrom_->setText(QStringLiteral("1"));
    // If the layout has no pages this shows 0, which CheckPageRange refuses.
    txtTo_->setText(QString::number(layout_.pages));
    setWindowTitle(QStringLiteral("工资条打印") + QString(30, u' ') + QStringLiteral("(共%1页)").arg(layout_.pages));
}

// The first fault found wins, and focusFrom names the box to correct. With 5 pages, 3 to 7 passes
// until the last test and sends the focus to the second box.
std::optional<PAY_bb_Bar_Print::RangeFault> PAY_bb_Bar_Print::CheckPageRange(const QString& from, const QString& to, int pages)
{
    bool fromOk = false, toOk = false;
    const int first = from.toInt(&fromOk), last = to.toInt(&toOk);
    if (!fromOk)
        return RangeFault{QStringLiteral("请输入起始页码！"), true};
    if (!toOk)
        return RangeFault{QStringLiteral("请输入终止页码！"), false};
    // When both are zero the focus goes to the first box.
    if (first == 0 || last == 0)
        return RangeFault{QStringLiteral("页码不能为零！"), first == 0};
    if (first > last)
        return RangeFault{QStringLiteral("起始页码不能大于终止页码！"), true};
    // Testing the last page is enough, because the first is already known not to exceed it.
    if (last > pages)
        return RangeFault{QStringLiteral("终止页码不在页码有效范围之内！"), false};
    return std::nullopt;
}

void PAY_bb_Bar_Print::Confirm()
{
    if (const auto fault = CheckPageRange(txtFrom_->text(), txtTo_->text(), layout_.pages)) {
        dialogs::MsgBox(fault->message, dialogs::vbExclamation);
        (fault->focusFrom ? txtFrom_ : txtTo_)->setFocus();
        return;
    }
    CMouse hourglass;
    hourglass.SetPointer(vbHourglass);
    printing::PrinterSurface& printer = printing::SystemPrinter();
    try {
        for (int page = txtFrom_->text().toInt(); page <= txtTo_->text().toInt(); ++page) {
            // A new page is begun only between pages: 2 to 4 makes two calls for three sheets,
            // with no blank one in front.
            if (page > txtFrom_->text().toInt())
                printer.newPage();
            PAY_bb_Bar_Preview::DrawSlipPage(printer, data_, layout_, page, 1.0);
        }
        // Ends the document once, after the last page; an exception here or while drawing goes to
        // the abort below.
        printer.endDoc();
    } catch (const std::exception& error) {
        // Drops the unfinished document before the message box waits for the user.
        printer.abort();
        dialogs::MsgBox(QString::fromUtf8(error.what()), dialogs::vbExclamation);
    }
}
