// The pay-slip window.
#include "payroll/PAY_bb_Bar_Filter.h"

#include "core/CMouse.h"
#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "payroll/PAY_bb_Bar_Preview.h"
#include "payroll/PAY_bb_Bar_Print.h"
#include "payroll/store/PayrollReports.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"
#include "print/basPrinter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CORVANE_REGISTER_FORM(PAY_bb_Bar_Filter)

PAY_bb_Bar_Filter::PAY_bb_Bar_Filter(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("PAY_bb_Bar_Filter"));
    setWindowTitle(QStringLiteral("工资条打印"));
    auto* grid = new QGridLayout(this);
    const QString labels[] = {QStringLiteral("部门："), QStringLiteral("至"), QStringLiteral("职员："), QStringLiteral("至")};
    const char* names[] = {"txtDepartment1", "txtDepartment2", "txtOfficeClerk1", "txtOfficeClerk2"};
    // The index i ties label, object name, box and button together: 0 and 1 are the department
    // range, 2 and 3 the clerk range. pick and BuildRangeFilter rely on this order.
    for (int i = 0; i < 4; ++i) {
        boxes_[i] = new QLineEdit(this);
        boxes_[i]->setObjectName(QString::fromLatin1(names[i]));
        ui::RefuseCharacters(boxes_[i], QStringLiteral("'|"));
        auto* pickButton = new QPushButton(QStringLiteral("..."), this);
        pickButton->setAutoDefault(false);
        pickButton->setMaximumWidth(30);
        // i is captured by value, so each button keeps its own box number after the loop has
        // ended.
        connect(pickButton, &QPushButton::clicked, this, [this, i] { pick(i); });
        // Each row holds two groups of three cells. For i = 3 the row is 1 and the column 3, so
        // label, box and button take columns 3, 4 and 5.
        const int row = i / 2, column = (i % 2) * 3;
        grid->addWidget(new QLabel(labels[i], this), row, column);
        grid->addWidget(boxes_[i], row, column + 1);
        grid->addWidget(pickButton, row, column + 2);
    }
    auto* print = new QPushButton(QStringLiteral("打印..."), this);
    auto* preview = new QPushButton(QStringLiteral("打印预览..."), this);
    auto* setup = new QPushButton(QStringLiteral("打印设置..."), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {print, preview, setup, cancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    grid->addLayout(buttons, 2, 0, 1, 6);
    connect(print, &QPushButton::clicked, this, &PAY_bb_Bar_Filter::Print);
    connect(preview, &QPushButton::clicked, this, &PAY_bb_Bar_Filter::Preview);
    connect(setup, &QPushButton::clicked, this, [this] { basPrinter::ShowPrinterSetup(this); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter goes through the four ranges on to the preview, which it does not press.
    preview->setObjectName(QStringLiteral("cmdPrintPreview"));
    for (int i = 0; i < 4; ++i) {
        // The cast gives both branches one type; a QLineEdit pointer and a QPushButton pointer
        // have no common type for the conditional operator.
        QWidget* next = i < 3 ? static_cast<QWidget*>(boxes_[i + 1]) : preview;
        connect(boxes_[i], &QLineEdit::returnPressed, next, qOverload<>(&QWidget::setFocus));
    }
    mdlGlobal::FixSystemFonts(this);
}

void PAY_bb_Bar_Filter::showEvent(QShowEvent* event)
{
    // The title is set at each showing because strReportNameT may be assigned after construction;
    // the constructor's title is a placeholder until then.
    setWindowTitle(QStringLiteral("输出") + strReportNameT);
    QDialog::showEvent(event);
}

// Closing the picker without a choice empties the box.
void PAY_bb_Bar_Filter::pick(int box)
{
    // The picker is told its caller through a global and hands its choice back through another, so
    // one pick must finish before the next begins. Boxes 0 and 1 announce 工资, boxes 2 and 3 工资1.
    mdlGlobal::gstrPickCaller = box < 2 ? QStringLiteral("工资") : QStringLiteral("工资1");
    // Cleared beforehand, so that a result left from an earlier pick cannot land in this box.
    mdlGlobal::gstrPickResult.clear();
    // If the registry creates no window, the block is skipped and the box is emptied just as after
    // a pick without a choice.
    if (auto picker = FormRegistry::Create(QStringLiteral("BASE_hsxm"), this)) {
        FormRegistry::SetMembers(*picker, {{QStringLiteral("AcctiveItem"), boxes_[box]->text().trimmed()}});
        dialogs::ShowModal(*picker);
    }
    boxes_[box]->setText(mdlGlobal::gstrPickResult);
    mdlGlobal::gstrPickResult.clear();
    mdlGlobal::gstrPickCaller.clear();
}

// The four texts go on in box order, department from and to, then clerk from and to, exactly as
// typed.
QString PAY_bb_Bar_Filter::BuildRangeFilter() const
{
    return PayrollReports::BuildRangeFilter(boxes_[0]->text(), boxes_[1]->text(), boxes_[2]->text(), boxes_[3]->text());
}

// The common gate of Print and Preview: true means that slips were built from the current ranges.
// The printer and paper checks come first, so the build does not start when the output could not
// be printed.
bool PAY_bb_Bar_Filter::BuildSlips()
{
    // Leaves without a message of its own, unlike the other ways of returning false.
    if (basPrinter::CountPrinters(1) == 0)
        return false;
    const QSizeF paper = PAY_bb_Bar_Preview::PrintableSize();
    if (!PayrollReports::PaperLargeEnough(paper.width(), paper.height())) {
        dialogs::MsgBox(QStringLiteral("纸张尺寸太小，无法打印数据！请重新设置..."), dialogs::vbExclamation);
        return false;
    }
    try {
        // Its scope is the try block, so the object is destroyed before the error or the no-data
        // message appears. A build of zero slips falls through to that message.
        CMouse hourglass;
        hourglass.SetPointer(vbHourglass);
        if (PayrollReports::BuildPaySlips(strReportNameT, BuildRangeFilter(), strOrderByT) > 0)
            return true;
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    dialogs::MsgBox(QStringLiteral("本期没有工资数据！"), dialogs::vbInformation);
    return false;
}

// On failure the window stays open with its ranges, so the user can correct them and try again.
void PAY_bb_Bar_Filter::Print()
{
    if (!BuildSlips())
        return;
    // This window is closed first, and the print dialog gets the parent as its owner, since a
    // window owned by this one would belong to a hidden window.
    accept();
    PAY_bb_Bar_Print dialog(parentWidget());
    dialogs::ShowModal(dialog);
}

// Takes the same course as Print, with the preview window at the end. The slips have to be built
// before that window is created.
void PAY_bb_Bar_Filter::Preview()
{
    if (!BuildSlips())
        return;
    accept();
    PAY_bb_Bar_Preview preview(parentWidget());
    dialogs::ShowModal(preview);
}
