/*
 * Lets the user narrow the documents waiting in jxcgcb_bak to one kind and number range and hands
 * them to a preview or the printer. DocType, TimeStr, pFpLx and KindFixed have to be set before
 * Form_Load, which fills the boxes from the table through RefreshKind. Both job buttons go through
 * PrepareJob; when its checks pass, previewJob or printJob runs with the resulting column set. The
 * table is the shared state: it must be filled before loading, and done empties it.
 * PrintSheetDocument runs that whole sequence for a single document form.
 */
#include "inventory/printing/Kv_Report.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/printing/JxcPrintPreview.h"
#include "inventory/sheet/JxcSheetModel.h"
#include "platform/app/App.h"
#include "inventory/store/JxcSql.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Printers.h"
#include "platform/vb/vb.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolBar>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(Kv_Report)

namespace kvreport {

const QString kProductTitle = QStringLiteral("Corvane财务软件");

void say(const QString& text)
{
    mdlGlobal::ShowMsgBox(text, dialogs::vbOKOnly, kProductTitle);
}

QLineEdit* rangeBox()
{
    auto* box = new QLineEdit;
    // An empty box satisfies this pattern, so PrepareJob still has to test with isNumeric before
    // it uses the number. The box owns the validator and frees it.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), box));
    return box;
}

// A box holding a number: digits, possibly with a sign or point, nothing else.
bool isNumeric(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace kvreport

Kv_Report::Kv_Report(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("打印单据"));
    build();
    // Both jobs are plain function members set here, so a caller can swap them before the dialog
    // is used; an empty one makes its button do nothing after the checks.
    previewJob = [this](const JxcPrint::ColumnSet& set) {
        JxcPrintPreview preview(set, this);
        dialogs::ShowModal(preview);
    };
    // "打印" prints the checked range at once: every page (sheet when arranging) as one job
    printJob = [this](const JxcPrint::ColumnSet& set) {
        JxcPrint::PrintControl control;
        control.set = set;
        // Runs before the page or sheet count is read and before the printer is touched: a false
        // result ends the job with nothing sent.
        if (!JxcPrintPreview::StartOrAdjust(control, this))
            return;
        printing::PrinterSurface& printer = printing::SystemPrinter();
        // Caught here and not left to PrintClicked, because that handler would report the error
        // without cancelling the job. The abort precedes the message, so no half-drawn job stays
        // open while the box waits for an answer.
        try {
            control.PrintRange(printer, 1, control.arranging() ? control.sheetCount() : control.pageCount());
        } catch (...) {
            printer.abort();
            mdlGlobal::ShowError();
        }
    };
}

Kv_Report::~Kv_Report() = default;

void Kv_Report::build()
{
    auto* heading = new QLabel(QStringLiteral("打 印 单 据"));
    QFont hf = heading->font();
    hf.setPointSize(16);
    hf.setBold(true);
    heading->setFont(hf);
    heading->setAlignment(Qt::AlignCenter);

    Toolbar1 = new QToolBar;
    QAction* exit = Toolbar1->addAction(QStringLiteral("返回"));
    actPrintSetting = Toolbar1->addAction(QStringLiteral("打印设置"));
    actPrint = Toolbar1->addAction(QStringLiteral("打印"));
    actPreview = Toolbar1->addAction(QStringLiteral("打印预览"));
    connect(exit, &QAction::triggered, this, &QDialog::reject);
    connect(actPrintSetting, &QAction::triggered, this, &Kv_Report::SettingsClicked);
    connect(actPrint, &QAction::triggered, this, &Kv_Report::PrintClicked);
    connect(actPreview, &QAction::triggered, this, &Kv_Report::PreviewClicked);

    auto* frame = new QGroupBox;
    auto* g = new QGridLayout(frame);
    Label5 = new QLabel(QStringLiteral("发票类别(&L)："));
    txtlx = new QComboBox;
    Label5->setBuddy(txtlx);
    auto* monthLabel = new QLabel(QStringLiteral("月份(&Y)："));
    cmbMonth = new QComboBox;
    monthLabel->setBuddy(cmbMonth);
    auto* fromLabel = new QLabel(QStringLiteral("起始顺序号(&F)："));
    txtNOFrom = kvreport::rangeBox();
    fromLabel->setBuddy(txtNOFrom);
    auto* toLabel = new QLabel(QStringLiteral("终止顺序号(&T)："));
    txtNOTo = kvreport::rangeBox();
    toLabel->setBuddy(txtNOTo);
    resumtxt = new QLabel(QStringLiteral("0"));
    g->addWidget(Label5, 0, 0);
    g->addWidget(txtlx, 0, 1);
    g->addWidget(monthLabel, 1, 0);
    g->addWidget(cmbMonth, 1, 1);
    g->addWidget(fromLabel, 2, 0);
    g->addWidget(txtNOFrom, 2, 1);
    g->addWidget(toLabel, 3, 0);
    g->addWidget(txtNOTo, 3, 1);
    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel(QStringLiteral("目前共有")));
    count->addWidget(resumtxt);
    count->addWidget(new QLabel(QStringLiteral("张单据")));
    count->addStretch();
    g->addLayout(count, 4, 0, 1, 2);

    auto* all = new QVBoxLayout(this);
    // A dialog has no toolbar area of its own; the layout's menu bar slot keeps the toolbar across
    // the top, outside the margins.
    all->setMenuBar(Toolbar1);
    all->addWidget(heading);
    all->addWidget(frame);

    // activated fires on a choice by the user, not on setCurrentIndex, which is why Form_Load
    // calls RefreshKind itself. Exceptions are stopped here because they must not travel through
    // Qt's signal delivery.
    connect(txtlx, &QComboBox::activated, this, [this] {
        try {
            RefreshKind();
        } catch (...) {
            mdlGlobal::ShowError();
        }
    });
    connect(txtNOFrom, &QLineEdit::returnPressed, txtNOTo, [this] { txtNOTo->setFocus(); });
    connect(txtNOTo, &QLineEdit::returnPressed, cmbMonth, [this] { cmbMonth->setFocus(); });
}

void Kv_Report::showEvent(QShowEvent* event)
{
    // PrintSheetDocument loads the dialog before showing it; the flag keeps this from loading it a
    // second time.
    if (!loaded_) {
        try {
            Form_Load();
        } catch (...) {
            mdlGlobal::ShowError();
        }
    }
    QDialog::showEvent(event);
}

void Kv_Report::Form_Load()
{
    // Set before the work, so a load that fails is reported once and not repeated at the next
    // show.
    loaded_ = true;
    // With no row in the table, Edition keeps its initial 0.
    auto settings = mdlDAO::OpenRecordset(QStringLiteral("select Edition from jxcinitialize"));
    if (!settings->eof())
        Edition = int(vb::Val(settings->field(0)));
    // Without a printer the dialog still opens, but 返回 is the one toolbar action left enabled.
    if (printing::installedPrinters().isEmpty()) {
        mdlGlobal::ShowMsgBox(QStringLiteral("没有安装打印机！请先安装打印机后再进行打印..."), dialogs::vbExclamation,
                              QStringLiteral("打印单据"));
        actPrintSetting->setEnabled(false);
        actPrint->setEnabled(false);
        actPreview->setEnabled(false);
    }
    cmbMonth->clear();
    // The single entry is the number plus one character, which RefreshKind strips again: 5 becomes
    // "5月", then "5", then 5.
    cmbMonth->addItem(QString::number(TimeStr) + QStringLiteral("月"));
    cmbMonth->setCurrentIndex(0);
    txtlx->clear();
    txtlx->addItems(JxcPrint::KindsOf(DocType));
    // a form's change type (other stock-ins and stock-outs) is no entry: the box then shows none
    txtlx->setCurrentIndex(pFpLx.isEmpty() ? 0 : txtlx->findText(pFpLx));
    RefreshKind();
}

QString Kv_Report::kindFilter() const
{
    // Starts with " and" because it is appended to a where clause; for untyped types it is empty
    // and the kind does not restrict the query.
    return JxcPrint::IsTypedType(DocType) ? QStringLiteral(" and fplx=") + mdlDAO::QuoteSql(txtlx->currentText()) : QString();
}

QStringList Kv_Report::documentIds(const QString& extra) const
{
    QStringList ids;
    // Callers count one row with sxh '1' as one document. The ids are text, so val() is needed for
    // numeric order: as text "10" would sort before "9". The extra condition must bring its own
    // leading " and".
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("select id from jxcgcb_bak where sxh='1'") + kindFilter() + extra
                                    + QStringLiteral(" order by val(id)"));
    for (; !rs->eof(); rs->moveNext())
        ids << JxcSql::text(rs, QStringLiteral("id"));
    return ids;
}

void Kv_Report::RefreshKind()
{
    const QString month = cmbMonth->currentText();
    TimeStr = int(vb::Val(month.left(month.size() - 1)));
    const bool typed = JxcPrint::IsTypedType(DocType);
    txtlx->setEnabled(typed && !KindFixed);
    Label5->setText(typed ? QStringLiteral("发票类别(&L)：") : QStringLiteral("单据类别(&L)："));
    const QStringList ids = documentIds({});
    // The zero count written here is what PrepareJob reads to refuse a job without data.
    if (ids.isEmpty()) {
        txtNOFrom->setText(QStringLiteral("0"));
        txtNOTo->setText(QStringLiteral("0"));
        resumtxt->setText(QStringLiteral("0"));
        return;
    }
    // The numeric order makes first and last the smallest and largest number: ids 9, 10 and 12
    // give the range 9 to 12 and the count 3.
    txtNOFrom->setText(ids.first());
    txtNOTo->setText(ids.last());
    resumtxt->setText(QString::number(ids.size()));
}

bool Kv_Report::CheckPage(const QString& from, const QString& to) const
{
    // Both ends must be existing documents of the chosen kind, while gaps between them are
    // allowed. With ids 9, 10 and 12, the range 9 to 12 passes, 9 to 11 fails on its end and 12 to
    // 9 fails on its order.
    const double first = vb::Val(from), last = vb::Val(to);
    if (last < first)
        return false;
    auto isDocument = [this](double id) {
        // Going through a number drops leading zeros, so "009" is looked up as '9'.
        return !documentIds(QStringLiteral(" and id=") + mdlDAO::QuoteSql(vb::Str(id).trimmed())).isEmpty();
    };
    return isDocument(first) && isDocument(last);
}

std::optional<JxcPrint::ColumnSet> Kv_Report::PrepareJob()
{
    using kvreport::say;
    // The checks run from general to specific and stop at the first failure, so the user gets one
    // message and nullopt tells the caller it was already shown.
    if (vb::Val(resumtxt->text()) == 0) {
        say(PostedHidden ? QStringLiteral("没有符合条件的数据！已过帐的单据没有列出，要打印它们请在单据列表中勾选“显示已过帐单据”。")
                         : QStringLiteral("没有符合条件的数据！"));
        return std::nullopt;
    }
    const std::pair<QLineEdit*, QString> boxes[] = {{txtNOFrom, QStringLiteral("请输入起始顺序号！")},
                                                    {txtNOTo, QStringLiteral("请输入终止顺序号！")}};
    for (const auto& [box, message] : boxes) {
        if (!kvreport::isNumeric(box->text())) {
            say(message);
            box->selectAll();
            box->setFocus();
            return std::nullopt;
        }
    }
    if (!CheckPage(txtNOFrom->text(), txtNOTo->text())) {
        say(QStringLiteral("所选择的范围内没有符合条件的数据！"));
        return std::nullopt;
    }
    return JxcPrint::BuildColumnSet(DocType, txtlx->currentText(), Edition, txtNOFrom->text(), txtNOTo->text());
}

void Kv_Report::PreviewClicked()
{
    try {
        if (const auto job = PrepareJob(); job && previewJob)
            previewJob(*job);
    } catch (...) {
        mdlGlobal::ShowError();
    }
}

void Kv_Report::PrintClicked()
{
    try {
        if (const auto job = PrepareJob(); job && printJob)
            printJob(*job);
    } catch (...) {
        mdlGlobal::ShowError();
    }
}

void Kv_Report::SettingsClicked()
{
    // The name has to match the class registered in fmVPrintSetting.cpp; as a string it is not
    // checked at compile time.
    FormRegistry::ShowByName(QStringLiteral("fmVPrintSetting"), this);
}

void Kv_Report::done(int result)
{
    try {
        // Accepting, rejecting and the close box all end in done. documentIds does not tell one
        // job's rows from another's, so rows must not outlive the dialog. If the delete fails, the
        // error is shown and the dialog closes anyway.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM jxcgcb_bak "));
    } catch (...) {
        mdlGlobal::ShowError();
    }
    QDialog::done(result);
}

namespace Kv_Jxc {

bool PrintSheetDocument(QWidget* form, const jxcsheet::JxcSheetModel& sheet, const SheetPrintJob& job)
{
    // Tested before the buffer is filled, so that a refusal leaves no rows behind.
    if (printing::installedPrinters().isEmpty()) {
        mdlGlobal::ShowMsgBox(QStringLiteral("没有安装打印机！请先安装打印机后再试..."), dialogs::vbExclamation,
                              QStringLiteral("单据打印"));
        return false;
    }
    {
        // The inner scope ends the hourglass before the dialog appears; otherwise it would last as
        // long as the dialog is open.
        app::Hourglass hourglass;
        if (FillSheetPrintBuffer(sheet, job) != 1)
            return false;
    }
    Kv_Report dialog(form);
    // Form_Load reads these members, so they are assigned first. The later show finds the dialog
    // loaded and leaves the boxes alone.
    dialog.DocType = job.djlx;
    dialog.TimeStr = int(vb::Val(sheet.Label(2)));
    dialog.pFpLx = job.kind;
    dialog.KindFixed = true;
    dialog.Form_Load();
    dialogs::ShowModal(dialog);
    // True says that the dialog was shown, not that something was printed.
    return true;
}

} // namespace Kv_Jxc
