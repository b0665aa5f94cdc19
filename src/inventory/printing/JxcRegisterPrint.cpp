#include "inventory/printing/JxcRegisterPrint.h"

#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "inventory/module/JxcGridList.h"
#include "inventory/printing/JxcPrintControl.h"
#include "inventory/printing/JxcRegisterLayout.h"
#include "inventory/printing/JxcRegisterPlanControls.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Printers.h"
#include "platform/vb/vb.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QRegularExpressionValidator>
#include <QToolBar>

JXC_REGISTER_FORM_NAMED(JxcRegisterPrint, "Kv_打印frame")

namespace registerprint {

QLineEdit* pageBox()
{
    auto* box = new QLineEdit;
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), box));
    box->setMaximumWidth(80);
    return box;
}

// Sends what was drawn to another surface in the order it was drawn.
void replay(const printing::RecordingSurface& drawn, printing::Surface& target)
{
    using Op = printing::RecordingSurface::Op;
    for (const Op& op : drawn.ops) {
        target.font = op.font;
        target.foreColor = op.colour;
        target.drawWidth = op.drawWidth;
        target.dotted = op.dotted;
        switch (op.kind) {
        case Op::NewPage:
            target.newPage();
            break;
        case Op::Line:
            target.line(op.x, op.y, op.x2, op.y2);
            break;
        case Op::Text:
            target.currentX = op.x;
            target.currentY = op.y;
            target.print(op.text);
            break;
        case Op::Clear:
        case Op::EndDoc:
            break;
        }
    }
}

} // namespace registerprint

JxcRegisterPrint::JxcRegisterPrint(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Kv_打印frame"));
    setWindowTitle(QStringLiteral("打印"));
    build();
}

void JxcRegisterPrint::build()
{
    Toolbar1 = new QToolBar;
    QAction* okay = Toolbar1->addAction(QStringLiteral("确认"));
    okay->setObjectName(QStringLiteral("Okay"));
    QAction* cancel = Toolbar1->addAction(QStringLiteral("取消"));
    cancel->setObjectName(QStringLiteral("Cancel"));
    connect(okay, &QAction::triggered, this, &JxcRegisterPrint::Confirm);
    connect(cancel, &QAction::triggered, this, &QDialog::reject);

    txtFrom = registerprint::pageBox();
    txtTo = registerprint::pageBox();
    txtFrom->installEventFilter(this);
    txtTo->installEventFilter(this);
    auto* g = new QGridLayout(this);
    g->addWidget(Toolbar1, 0, 0, 1, 5);
    g->addWidget(new QLabel(QStringLiteral("请选择欲打印的页码范围：")), 1, 0, 1, 5);
    g->addWidget(new QLabel(QStringLiteral("从")), 2, 0);
    g->addWidget(txtFrom, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("页到第")), 2, 2);
    g->addWidget(txtTo, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("页")), 2, 4);
}

// A register that cannot be planned sends the user to the settings once; still failing, the window
// closes rather than asking again and again.
void JxcRegisterPrint::Form_Load()
{
    if (!JxcRegister::ReadyToLoad(this)) {
        close();
        return;
    }
    // false when the settings were offered already: the window then closes
    const auto offerSettings = [this](int attempt, const QString& reason) {
        if (attempt > 0) {
            close();
            return false;
        }
        mdlGlobal::ShowMsgBox(JxcPrint::SettingsFaultText(reason), dialogs::vbExclamation, dialogs::defaultTitle());
        FormRegistry::ShowByName(QStringLiteral("fmVPrintSetting"), this);
        return true;
    };
    for (int attempt = 0;; ++attempt) {
        try {
            app::Hourglass hourglass;
            Toolbar1->setVisible(true);
            reg_ = JxcRegister::Register();
            reg_.Load(selection);
            break;
        } catch (const JxcRegister::NoSettingsRow&) {
            JxcRegister::ReportNoSettingsRow();
            close();
            return;
        } catch (const JxcPrint::IllegibleSettings& illegible) {
            if (!offerSettings(attempt, illegible.description()))
                return;
        } catch (...) {
            mdlGlobal::ReportError(std::current_exception());
            if (!offerSettings(attempt, {}))
                return;
        }
    }
    const QString count = QString::number(reg_.unitCount());
    txtFrom->setText(QStringLiteral("1"));
    txtTo->setText(count);
    setWindowTitle(QStringLiteral("单据打印") + QString(25, u' ') + QStringLiteral("(共%1页)").arg(count));
}

void JxcRegisterPrint::close()
{
    closing_ = true;
    reject();
}

int JxcRegisterPrint::exec()
{
    return closing_ ? int(QDialog::Rejected) : QDialog::exec();
}

void JxcRegisterPrint::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (closing_)
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

bool JxcRegisterPrint::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == txtFrom || watched == txtTo) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == txtFrom)
                txtTo->setFocus();
            return true;
        }
        const QString text = key->text();
        const bool typed = !text.isEmpty() && text.at(0).isPrint();
        if (typed && !(text.size() == 1 && text.at(0) >= u'0' && text.at(0) <= u'9'))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void JxcRegisterPrint::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        Toolbar1->setVisible(!Toolbar1->isVisible());
    QDialog::mousePressEvent(event);
}

void JxcRegisterPrint::DrawRange(printing::Surface& surface, int from, int to)
{
    for (int unit = from; unit <= to; ++unit) {
        if (unit > from)
            surface.newPage();
        for (const JxcRegister::Placement& p : reg_.PlacementsOf(unit))
            JxcRegister::DrawRegisterPage(surface, reg_, p.x, p.y, p.page, true);
    }
}

bool JxcRegisterPrint::Confirm()
{
    if (const auto refused = JxcPrint::CheckPageRange(txtFrom->text(), txtTo->text(), reg_.unitCount())) {
        mdlGlobal::ShowMsgBox(refused->first, dialogs::vbExclamation, dialogs::defaultTitle());
        QLineEdit* box = refused->second == 0 ? txtFrom : txtTo;
        box->setFocus();
        box->selectAll();
        return false;
    }
    printing::PrinterSurface& printer = printing::SystemPrinter();
    try {
        app::Hourglass hourglass;
        reg_.ReadPrintSettings(true);
        printing::RecordingSurface drawn(true);
        DrawRange(drawn, int(vb::Val(txtFrom->text())), int(vb::Val(txtTo->text())));
        registerprint::replay(drawn, printer);
        printer.endDoc();
        return true;
    } catch (const JxcRegister::NoSettingsRow&) {
        printer.abort();
        JxcRegister::ReportNoSettingsRow();
    } catch (...) {
        printer.abort();
        JxcRegister::ReportFailure(std::current_exception());
    }
    return false;
}
