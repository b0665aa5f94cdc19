#include "platform/print/Printers.h"

#include "platform/dialogs/Dialogs.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>

#include <QFile>

#include <cups/cups.h>
#include <cups/ppd.h>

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

namespace {

std::optional<QMap<QString, QList<PaperSource>>>& paperSourcesOverride()
{
    static std::optional<QMap<QString, QList<PaperSource>>> sources;
    return sources;
}

struct DestsFree {
    int count;
    void operator()(cups_dest_t* dest) const { cupsFreeDests(count, dest); }
};
struct DestInfoFree {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};

std::optional<QMap<QString, QString>>& driverFilesOverride()
{
    static std::optional<QMap<QString, QString>> files;
    return files;
}

// The PPD API is deprecated upstream but is the only way to reach a driver queue's own choices.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
struct PpdClose {
    void operator()(ppd_file_t* ppd) const { ppdClose(ppd); }
};

// The InputSlot choices of the printer's driver file; empty when it has none (a driverless queue).
QList<PaperSource> driverPaperSources(const QString& printer)
{
    QString file;
    bool temporary = false;
    if (driverFilesOverride()) {
        file = driverFilesOverride()->value(printer);
    } else {
        const char* fetched = cupsGetPPD(printer.toUtf8().constData()); // a temporary copy
        file = fetched ? QString::fromUtf8(fetched) : QString();
        temporary = fetched != nullptr;
    }
    if (file.isEmpty())
        return {};
    const std::unique_ptr<ppd_file_t, PpdClose> ppd(ppdOpenFile(QFile::encodeName(file).constData()));
    if (temporary)
        QFile::remove(file);
    if (!ppd)
        return {};
    QList<PaperSource> sources;
    const ppd_option_t* slot = ppdFindOption(ppd.get(), "InputSlot");
    for (int i = 0; slot && i < slot->num_choices; ++i) {
        const ppd_choice_t& choice = slot->choices[i];
        const QString key = QString::fromUtf8(choice.choice);
        if (key.compare(QStringLiteral("Auto"), Qt::CaseInsensitive) == 0) // what no choice means
            continue;
        const QString text = QString::fromUtf8(choice.text).trimmed();
        sources.append({key, text.isEmpty() ? key : text, QStringLiteral("InputSlot")});
    }
    return sources;
}
#pragma GCC diagnostic pop

QList<PaperSource> cupsPaperSources(const QString& printer)
{
    if (QList<PaperSource> own = driverPaperSources(printer); !own.isEmpty())
        return own;
    if (driverFilesOverride())
        return {};
    const std::unique_ptr<cups_dest_t, DestsFree> dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.toUtf8().constData(), nullptr),
                                                       DestsFree{1});
    if (!dest)
        return {};
    const std::unique_ptr<cups_dinfo_t, DestInfoFree> info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    if (!info)
        return {};
    ipp_attribute_t* supported = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest.get(), info.get(), CUPS_MEDIA_SOURCE);
    QList<PaperSource> sources;
    for (int i = 0; supported && i < ippGetCount(supported); ++i) {
        const char* key = ippGetString(supported, i, nullptr);
        if (!key || qstrcmp(key, CUPS_MEDIA_SOURCE_AUTO) == 0) // "auto" is what no choice means
            continue;
        const char* name = cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, dest.get(), info.get(), CUPS_MEDIA_SOURCE, key);
        sources.append({QString::fromUtf8(key), QString::fromUtf8(name ? name : key)});
    }
    return sources;
}

} // namespace

void overridePaperSources(std::optional<QMap<QString, QList<PaperSource>>> sources)
{
    paperSourcesOverride() = std::move(sources);
}

void overrideDriverFiles(std::optional<QMap<QString, QString>> files) { driverFilesOverride() = std::move(files); }

// A source is sent under the option its printer lists it by; one the printer no longer lists goes
// as media-source, which a queue that does not know it ignores.
QStringList jobOptions(const PrinterSettings& settings)
{
    if (settings.paperSource.isEmpty() || settings.deviceName == pdfPrinterName())
        return {};
    QString option = QStringLiteral(CUPS_MEDIA_SOURCE);
    for (const PaperSource& source : paperSources(settings.deviceName))
        if (source.key == settings.paperSource)
            option = source.option;
    return {option, settings.paperSource};
}

QList<PaperSource> paperSources(const QString& printer)
{
    if (paperSourcesOverride())
        return paperSourcesOverride()->value(printer);
    if (printer.isEmpty() || printer == pdfPrinterName())
        return {};
    return cupsPaperSources(printer);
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
            const QStringList options = jobOptions(s);
            for (qsizetype i = 0; i + 1 < options.size(); i += 2)
                setCupsOption(options[i], options[i + 1]);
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
    // Qt's CUPS print engine hands this list of option names and values to the print system with the
    // job (the key its own print dialog uses); QPrinter has no public way to name a paper source.
    void setCupsOption(const QString& name, const QString& value)
    {
        const auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
        QStringList options = printer_.printEngine()->property(kCupsOptions).toStringList();
        const qsizetype at = options.indexOf(name);
        if (at >= 0 && at % 2 == 0 && at + 1 < options.size())
            options[at + 1] = value;
        else
            options << name << value;
        printer_.printEngine()->setProperty(kCupsOptions, options);
    }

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

// A new backend starts a new record: a job of an earlier backend is not this one's last.
void PrinterSurface::setBackend(Backend backend)
{
    backend_ = std::move(backend);
    last_.reset();
}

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
