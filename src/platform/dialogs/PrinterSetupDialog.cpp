/*
 * Lets the user pick printer, paper, paper source and orientation, starting from a request and
 * giving the picks back as a changed copy of it. The constructor selects the printer and fills the
 * lists that depend on it; after that, a change in the printer box refills them. The stored
 * request stays as it came, so a refill can still tell the printer and source first asked for. OK
 * and Cancel only close the dialog; the picks are read through chosen().
 */
#include "platform/dialogs/PrinterSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPageSize>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dialogs {

namespace {
// The sizes a printer that names none (the PDF printer) is offered.
QStringList standardPapers()
{
    QStringList names;
    for (QPageSize::PageSizeId id : {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::B4, QPageSize::B5,
                                     QPageSize::Letter, QPageSize::Legal, QPageSize::Executive})
        names << QPageSize(id).name();
    return names;
}
} // namespace

PrinterSetupDialog::PrinterSetupDialog(const PageSetupRequest& request, QWidget* parent)
    : QDialog(parent), request_(request)
{
    setWindowTitle(QStringLiteral("打印设置"));
    cboPrinter = new QComboBox(this);
    cboPrinter->setObjectName(QStringLiteral("cboPrinter"));
    cboPrinter->addItems(request.printers);
    // A requested printer missing from the list gets an entry at the top, so that it can be
    // selected. The match ignores case: "pdf" adds nothing beside "PDF".
    if (!request.printerName.isEmpty() && cboPrinter->findText(request.printerName, Qt::MatchFixedString) < 0)
        cboPrinter->insertItem(0, request.printerName);
    cboPaper = new QComboBox(this);
    cboPaper->setObjectName(QStringLiteral("cboPaper"));
    cboPaperSource = new QComboBox(this);
    cboPaperSource->setObjectName(QStringLiteral("cboPaperSource"));
    optPortrait = new QRadioButton(QStringLiteral("纵向"), this);
    // Both buttons have the dialog as parent, so checking one clears the other and chosen() needs
    // to read only optLandscape.
    optLandscape = new QRadioButton(QStringLiteral("横向"), this);
    (request.landscape ? optLandscape : optPortrait)->setChecked(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("打印机："), cboPrinter);
    form->addRow(QStringLiteral("纸张大小："), cboPaper);
    form->addRow(QStringLiteral("纸张来源："), cboPaperSource);
    auto* orientation = new QHBoxLayout;
    orientation->addWidget(optPortrait);
    orientation->addWidget(optLandscape);
    orientation->addStretch();
    form->addRow(QStringLiteral("打印方向："), orientation);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(buttonCaption(vbOK));
    buttons->button(QDialogButtonBox::Cancel)->setText(buttonCaption(vbCancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    cboPrinter->setCurrentIndex(std::max(0, cboPrinter->findText(request.printerName, Qt::MatchFixedString)));
    fillForPrinter(cboPrinter->currentText());
    // Connected last, so that selecting the first printer above does not fill the lists a second
    // time.
    connect(cboPrinter, &QComboBox::currentTextChanged, this, &PrinterSetupDialog::fillForPrinter);
}

// Paper and sources belong to a printer: a change of printer offers its own, keeping the paper
// where the new printer has it and the source only on the printer it was chosen for.
void PrinterSetupDialog::fillForPrinter(const QString& printer)
{
    // Must be read before clear() empties the box. On the first fill the box has no entries and
    // the request's paper counts; later it is the user's current one.
    const QString paper = cboPaper->count() ? cboPaper->currentText() : request_.paperName;
    QStringList papers;
    for (const QPageSize& size : QPrinterInfo::printerInfo(printer).supportedPageSizes())
        if (!papers.contains(size.name()))
            papers << size.name();
    if (papers.isEmpty())
        papers = standardPapers();
    cboPaper->clear();
    cboPaper->addItems(papers);
    // findText() gives -1 for a paper the printer lacks, which max() turns into the first entry:
    // with A4 and A5 listed, "A5" selects 1 and "A3" selects 0.
    cboPaper->setCurrentIndex(std::max(0, cboPaper->findText(paper, Qt::MatchFixedString)));
    if (cboPaper->findText(paper, Qt::MatchFixedString) < 0 && !paper.isEmpty() && printer == request_.printerName) {
        cboPaper->insertItem(0, paper);
        cboPaper->setCurrentIndex(0);
    }

    cboPaperSource->clear();
    cboPaperSource->addItem(QStringLiteral("自动选择"), QString());
    // sourcesOf, when set, answers for the request's own printer too, and paperSources is then not
    // used.
    const QList<QPair<QString, QString>> sources = request_.sourcesOf ? request_.sourcesOf(printer)
                                                   : printer == request_.printerName ? request_.paperSources
                                                                                     : QList<QPair<QString, QString>>();
    for (const auto& [key, name] : sources)
        cboPaperSource->addItem(name, key);
    const bool samePrinter = printer.compare(request_.printerName, Qt::CaseInsensitive) == 0;
    // Turning back to the request's printer selects the request's source again, not one picked in
    // between. An unknown key falls to entry 0, the automatic choice, whose key is empty.
    cboPaperSource->setCurrentIndex(samePrinter ? std::max(0, cboPaperSource->findData(request_.paperSource)) : 0);
    cboPaperSource->setEnabled(!sources.isEmpty());
}

PageSetupRequest PrinterSetupDialog::chosen() const
{
    // Starting from the request carries margins and the printer list through unchanged.
    PageSetupRequest out = request_;
    out.printerName = cboPrinter->currentText();
    out.paperName = cboPaper->currentText();
    out.landscape = optLandscape->isChecked();
    out.paperSource = cboPaperSource->currentData().toString();
    return out;
}

} // namespace dialogs
