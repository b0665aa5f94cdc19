#include "platform/print/Printers.h"

#include "platform/dialogs/Dialogs.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace printing {

QString pdfPrinterName() { return QStringLiteral("PDF 文件"); }

namespace {
std::optional<QStringList>& printersOverride()
{
    static std::optional<QStringList> printers;
    return printers;
}
} // namespace

void overrideInstalledPrinters(std::optional<QStringList> printers) { printersOverride() = std::move(printers); }

QStringList installedPrinters()
{
    if (printersOverride())
        return *printersOverride();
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
class QtPrinterJob : public ForwardingSurface {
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

protected:
    Surface& target() override { return *inner_; }

private:
    QPrinter printer_;
    QPainter painter_;
    std::unique_ptr<PainterSurface> inner_;
};

// The job of a print whose PDF file the user declined to choose: it takes the drawing and keeps
// nothing, so whatever printed ends as after a print, with no error and no second question for the
// other runs of a batch.
class DiscardedJob : public Surface {
public:
    bool isPrinter() const override { return true; }
    void clear(int, int) override {}
    void newPage() override {}
    void endDoc() override {}
    void line(int, int, int x2, int y2) override
    {
        currentX = x2;
        currentY = y2;
    }
    void print(const QString& text) override { currentX += textWidth(text); }
};

std::unique_ptr<Surface> openQtPrinter(const PrinterSettings& settings)
{
    PrinterSettings s = settings;
    if (s.deviceName == pdfPrinterName() && s.outputFile.isEmpty()) {
        const auto file = dialogs::GetSaveFileName(QStringLiteral("打印到文件"), QStringLiteral("PDF 文件|*.pdf"));
        if (!file || file->isEmpty())
            return std::make_unique<DiscardedJob>();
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

Surface& PrinterSurface::target()
{
    if (!job_) {
        job_ = backend_ ? backend_(currentPrinter()) : openQtPrinter(currentPrinter());
    } else if (sheetEnded_) {
        sheetEnded_ = false;
        job_->newPage();
    }
    return *job_;
}

void PrinterSurface::newPage()
{
    if (job_ && sheetEnded_) { // the run's own first page break is the batch's new sheet
        sheetEnded_ = false;
        job_->newPage();
        return;
    }
    target().newPage();
}

void PrinterSurface::endDoc()
{
    if (!job_)
        return;
    if (batch_ > 0) {
        sheetEnded_ = true;
        return;
    }
    job_->endDoc();
    last_ = std::move(job_);
}

void PrinterSurface::endBatch()
{
    if (batch_ > 0 && --batch_ == 0) {
        sheetEnded_ = false;
        endDoc();
    }
}

void PrinterSurface::abort()
{
    if (job_)
        job_->endDoc();
    job_.reset();
    sheetEnded_ = false;
}

} // namespace printing
