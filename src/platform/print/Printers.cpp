#include "platform/print/Printers.h"

#include "platform/dialogs/Dialogs.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace printing {

QString pdfPrinterName() { return QStringLiteral("PDF 文件"); }

QStringList installedPrinters()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    names << pdfPrinterName();
    return names;
}

PrinterSettings& currentPrinter()
{
    static PrinterSettings current = [] {
        PrinterSettings s;
        const QString system = QPrinterInfo::defaultPrinterName();
        s.deviceName = system.isEmpty() ? pdfPrinterName() : system;
        return s;
    }();
    return current;
}

namespace {

// A job on a QPrinter (PDF file or a real device), drawn through a painter.
class QtPrinterJob : public Surface {
public:
    explicit QtPrinterJob(const PrinterSettings& s) : printer_(QPrinter::HighResolution)
    {
        if (s.deviceName == pdfPrinterName()) {
            printer_.setOutputFormat(QPrinter::PdfFormat);
            printer_.setOutputFileName(s.outputFile);
        } else {
            printer_.setPrinterName(s.deviceName);
        }
        printer_.setFullPage(true);
        if (s.paperSize == 256)
            printer_.setPageSize(QPageSize(QSizeF(s.widthTwips / 20.0, s.heightTwips / 20.0), QPageSize::Point,
                                           QString(), QPageSize::ExactMatch));
        else
            printer_.setPageSize(QPageSize(QPageSize::id(s.paperSize)));
        printer_.setPageOrientation(s.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
        if (!painter_.begin(&printer_))
            throw std::runtime_error("the printer could not start the document");
        inner_ = std::make_unique<PainterSurface>(painter_, printer_.resolution() / 1440.0, true);
        inner_->setPrinter(&printer_);
    }
    bool isPrinter() const override { return true; }
    void clear(int, int) override {}
    void newPage() override { inner_->newPage(); }
    void endDoc() override { painter_.end(); }
    void line(int x1, int y1, int x2, int y2) override { copyState(); inner_->line(x1, y1, x2, y2); }
    void print(const QString& text) override { copyState(); inner_->print(text); }

private:
    void copyState()
    {
        inner_->font = font;
        inner_->foreColor = foreColor;
        inner_->drawWidth = drawWidth;
        inner_->dotted = dotted;
        inner_->currentX = currentX;
        inner_->currentY = currentY;
    }
    QPrinter printer_;
    QPainter painter_;
    std::unique_ptr<PainterSurface> inner_;
};

std::unique_ptr<Surface> openQtPrinter(const PrinterSettings& settings)
{
    PrinterSettings s = settings;
    if (s.deviceName == pdfPrinterName() && s.outputFile.isEmpty()) {
        const auto file = dialogs::GetSaveFileName(QStringLiteral("打印到文件"), QStringLiteral("PDF 文件|*.pdf"));
        if (!file || file->isEmpty())
            throw std::runtime_error("no file chosen for the PDF printer");
        s.outputFile = *file;
    }
    return std::make_unique<QtPrinterJob>(s);
}

} // namespace

PrinterSurface& SystemPrinter()
{
    static PrinterSurface printer;
    return printer;
}

void PrinterSurface::setBackend(Backend backend) { backend_ = std::move(backend); }

Surface& PrinterSurface::job()
{
    if (!job_)
        job_ = backend_ ? backend_(currentPrinter()) : openQtPrinter(currentPrinter());
    sync(*job_);
    return *job_;
}

void PrinterSurface::sync(Surface& s) const
{
    s.font = font;
    s.foreColor = foreColor;
    s.drawWidth = drawWidth;
    s.dotted = dotted;
    s.currentX = currentX;
    s.currentY = currentY;
}

void PrinterSurface::newPage() { job().newPage(); }

void PrinterSurface::endDoc()
{
    if (!job_)
        return;
    job_->endDoc();
    last_ = std::move(job_);
}

void PrinterSurface::abort()
{
    if (job_)
        job_->endDoc();
    job_.reset();
}

void PrinterSurface::line(int x1, int y1, int x2, int y2)
{
    job().line(x1, y1, x2, y2);
    currentX = x2;
    currentY = y2;
}

void PrinterSurface::print(const QString& text)
{
    Surface& s = job();
    s.print(text);
    currentX = s.currentX;
}

} // namespace printing
