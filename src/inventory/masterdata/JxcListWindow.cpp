#include "inventory/masterdata/JxcListWindow.h"

#include "core/CErrorLabel.h"
#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "print/basPrinter.h"
#include "reports/engine/GridReportSettings.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

JxcListButtons BuildListWindow(QDialog& window, QWidget& list, bool picker, bool withFilter)
{
    JxcListButtons b;
    const auto button = [&window](const QString& caption) { return new QPushButton(caption, &window); };
    b.add = button(QStringLiteral("增加(&A).."));
    b.modify = button(QStringLiteral("修改(&M).."));
    b.remove = button(QStringLiteral("删除(&D)"));
    b.print = button(QStringLiteral("打印(&P).."));
    if (withFilter)
        b.filter = button(QStringLiteral("类别(&L).."));
    b.ok = button(QStringLiteral("确定(&O)"));
    b.close = button(QStringLiteral("关闭(&C)"));
    b.message = new QLabel(&window);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* each : {b.add, b.modify, b.remove, b.print, b.filter, b.ok, b.close})
        if (each)
            buttons->addWidget(each);
    buttons->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(&list, 1);
    row->addLayout(buttons);
    auto* layout = new QVBoxLayout(&window);
    layout->addLayout(row, 1);
    layout->addWidget(b.message);
    const bool mayChange = mdlGlobal::HasRight(QStringLiteral("x28"));
    for (QPushButton* each : {b.add, b.modify, b.remove})
        each->setEnabled(mayChange);
    b.ok->setVisible(picker);
    return b;
}

bool RemoveListRow(CErrorLabel& message, const std::function<QString()>& remove, QWidget* focus)
{
    try {
        const QString refusal = remove();
        if (!refusal.isEmpty()) {
            message.Show(refusal, focus);
            return false;
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    return true;
}

void PrintListReport(QDialog& window, CErrorLabel& message, bool hasRows, const QString& reportRow, int reportCode)
{
    message.Clear();
    if (!hasRows) {
        message.Show(QStringLiteral("当前无可打印的记录!"));
        return;
    }
    if (basPrinter::CountPrinters(0) == 0) {
        message.Show(QStringLiteral("没有检测到可用打印机，请先安装打印机！"));
        return;
    }
    try {
        reports::MarkCalled(reportRow);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    FormRegistry::ShowByName(QStringLiteral("PUB_Report"), &window, {{QStringLiteral("transdata"), reportCode}});
}
