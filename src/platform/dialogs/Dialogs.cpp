// Real windows behind the dialog seam, and the seam's dispatch.
#include "platform/dialogs/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace dialogs {

QString defaultTitle() { return QStringLiteral("Corvane财务软件"); }

int MsgBoxRequest::cancelAnswer() const
{
    switch (buttons()) {
    case vbOKOnly: return vbOK;
    case vbYesNo: return vbNo;
    case vbAbortRetryIgnore: return vbAbort;
    default: return vbCancel;
    }
}

QString qtFilterFromOriginal(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    if (out.isEmpty() && !filter.isEmpty())
        out << filter;
    return out.join(QStringLiteral(";;"));
}

namespace {

struct ButtonSpec { QMessageBox::StandardButton button; int answer; };

QList<ButtonSpec> buttonsFor(int buttons)
{
    switch (buttons) {
    case vbOKCancel: return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
        return {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel: return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default: return {{QMessageBox::Ok, vbOK}};
    }
}

QMessageBox::Icon iconFor(int icon)
{
    switch (icon) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

class WindowHandler final : public Handler {
public:
    int msgBox(const MsgBoxRequest& req) override
    {
        QMessageBox box(iconFor(req.icon()), req.title, req.text, QMessageBox::NoButton, QApplication::activeWindow());
        const QList<ButtonSpec> specs = buttonsFor(req.buttons());
        for (const ButtonSpec& s : specs)
            box.addButton(s.button);
        const int defaultIndex = req.defaultButton() >> 8;
        if (defaultIndex < specs.size())
            box.setDefaultButton(specs[defaultIndex].button);
        box.exec();
        const auto clicked = box.standardButton(box.clickedButton());
        for (const ButtonSpec& s : specs)
            if (s.button == clicked)
                return s.answer;
        return req.cancelAnswer();
    }

    std::optional<QString> inputBox(const InputBoxRequest& req) override
    {
        bool ok = false;
        const QString text = QInputDialog::getText(QApplication::activeWindow(), req.title, req.prompt,
                                                   QLineEdit::Normal, req.defaultText, &ok);
        if (!ok)
            return std::nullopt;
        return text;
    }

    std::optional<QString> fileDialog(const FileRequest& req) override
    {
        const QString start = req.fileName.isEmpty() ? req.initialDir : req.initialDir + QLatin1Char('/') + req.fileName;
        const QString filter = qtFilterFromOriginal(req.filter);
        const QString path = req.kind == FileRequest::Open
            ? QFileDialog::getOpenFileName(QApplication::activeWindow(), req.title, start, filter)
            : QFileDialog::getSaveFileName(QApplication::activeWindow(), req.title, start, filter);
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }

    std::optional<QString> folderDialog(const QString& title, const QString& initialDir) override
    {
        const QString path = QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, initialDir);
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }

    std::optional<QFont> fontDialog(const QFont& initial) override
    {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, initial, QApplication::activeWindow());
        if (!ok)
            return std::nullopt;
        return font;
    }

    std::optional<PrintRequest> printDialog(const PrintRequest& req) override
    {
        QPrinter printer;
        printer.setCopyCount(req.copies);
        printer.setCollateCopies(req.collate);
        QPrintDialog dlg(&printer, QApplication::activeWindow());
        dlg.setMinMax(1, req.maxPage);
        dlg.setOption(QAbstractPrintDialog::PrintPageRange);
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        PrintRequest out = req;
        out.copies = printer.copyCount();
        out.collate = printer.collateCopies();
        out.allPages = printer.printRange() != QPrinter::PageRange;
        out.fromPage = printer.fromPage();
        out.toPage = printer.toPage();
        return out;
    }

    std::optional<PageSetupRequest> pageSetupDialog(const PageSetupRequest& req) override
    {
        QPrinter printer;
        if (!req.printerName.isEmpty())
            printer.setPrinterName(req.printerName);
        printer.setPageOrientation(req.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        printer.setPageMargins(QMarginsF(req.marginsMm[0], req.marginsMm[1], req.marginsMm[2], req.marginsMm[3]),
                               QPageLayout::Millimeter);
        QPageSetupDialog dlg(&printer, QApplication::activeWindow());
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        PageSetupRequest out = req;
        const QPageLayout layout = printer.pageLayout();
        out.landscape = layout.orientation() == QPageLayout::Landscape;
        out.paperName = layout.pageSize().name();
        if (!printer.printerName().isEmpty())
            out.printerName = printer.printerName();
        const QMarginsF m = layout.margins(QPageLayout::Millimeter);
        out.marginsMm[0] = m.left();
        out.marginsMm[1] = m.top();
        out.marginsMm[2] = m.right();
        out.marginsMm[3] = m.bottom();
        return out;
    }

    int showModal(QDialog& form) override { return form.exec(); }
};

Handler* g_installed = nullptr;

} // namespace

void setHandler(Handler* h) { g_installed = h; }

Handler& handler()
{
    static WindowHandler windows;
    return g_installed ? *g_installed : windows;
}

int MsgBox(const QString& text, int flags, const QString& title)
{
    return handler().msgBox({text, title.isEmpty() ? defaultTitle() : title, flags});
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    return handler().inputBox({prompt, title.isEmpty() ? defaultTitle() : title, defaultText}).value_or(QString());
}

std::optional<QString> GetOpenFileName(const QString& title, const QString& filter, const QString& initialDir)
{
    return handler().fileDialog({FileRequest::Open, title, filter, initialDir, {}});
}

std::optional<QString> GetSaveFileName(const QString& title, const QString& filter, const QString& initialDir,
                                       const QString& fileName)
{
    return handler().fileDialog({FileRequest::Save, title, filter, initialDir, fileName});
}

std::optional<QString> BrowseForFolder(const QString& title, const QString& initialDir)
{
    return handler().folderDialog(title, initialDir);
}

std::optional<QFont> ChooseFont(const QFont& initial) { return handler().fontDialog(initial); }
std::optional<PrintRequest> ShowPrinter(const PrintRequest& req) { return handler().printDialog(req); }
std::optional<PageSetupRequest> ShowPageSetup(const PageSetupRequest& req) { return handler().pageSetupDialog(req); }
int ShowModal(QDialog& form) { return handler().showModal(form); }

} // namespace dialogs
