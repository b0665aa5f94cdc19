// The system's printers and the current printer that every print job goes to. Printing to a PDF file
// is always installed, so a machine without a printer still prints.
#pragma once

#include "platform/print/Surface.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace printing {

// The device name of the PDF printer.
QString pdfPrinterName(); // "PDF 文件"

// The installed printers' device names: the system's, then the PDF printer.
QStringList installedPrinters();
// Tests: the list installedPrinters gives from now on (an empty list: a machine without any printer,
// PDF included); nullopt returns to the system's.
void overrideInstalledPrinters(std::optional<QStringList> printers);

// A paper source (input slot) of a printer: the print system's keyword, the name to show, and the
// job option that names it.
struct PaperSource {
    QString key;
    QString name;
    QString option = QStringLiteral("media-source");
    bool operator==(const PaperSource&) const = default;
};
// The paper sources the print system offers for the printer: a queue set up from a driver file
// (PPD) takes its own InputSlot choices, which its filters obey, and ignores media-source; any
// other queue lists its media-source choices. None for the PDF printer or a printer that names none.
QList<PaperSource> paperSources(const QString& printer);
// Tests: the sources of each printer from now on (a printer not in the map has none); nullopt
// returns to the print system's.
void overridePaperSources(std::optional<QMap<QString, QList<PaperSource>>> sources);
// Tests: the driver file each printer is read from instead of asking the print system for it (a
// printer not in the map has none); nullopt returns to the print system's.
void overrideDriverFiles(std::optional<QMap<QString, QString>> files);

struct PrinterSettings;
// The options (name, value, name, value …) a job on the printer hands to the print system.
QStringList jobOptions(const PrinterSettings& settings);

// The current printer as the original's Printer object describes it.
struct PrinterSettings {
    QString deviceName;
    QString driverName;
    QString port;
    int paperBin = 0;
    QString paperSource;    // a PaperSource key; empty: the printer's own choice
    int paperSize = 9;      // the Windows paper code; 256 = the user size below
    int orientation = 1;    // 1 portrait, 2 landscape
    int widthTwips = 11906; // A4
    int heightTwips = 16838;
    bool trackDefault = true;
    QString outputFile;     // for the PDF printer; asked for when empty (a cancelled choice prints nothing)
};
PrinterSettings& currentPrinter();

// The system printer as a drawing surface: a job begins at its first drawing and ends at endDoc.
class PrinterSurface : public ForwardingSurface {
public:
    using Backend = std::function<std::unique_ptr<Surface>(const PrinterSettings&)>;
    bool isPrinter() const override { return true; }
    void clear(int, int) override {}
    void newPage() override;
    void endDoc() override;
    // Drops an unfinished job (after an error).
    void abort();
    bool jobOpen() const { return job_ != nullptr; }
    // The last finished job's surface (the recorder in tests).
    Surface* lastJob() const { return last_.get(); }
    // Between begin and end, the print runs make one job: a run's endDoc only ends its sheet, and the
    // next run goes on on a new sheet. A "print all" of separate runs would otherwise leave a PDF file
    // holding the last run only, each job replacing the file of the one before.
    void beginBatch() { ++batch_; }
    void endBatch();
    // Tests replace the real printer with a recorder; nullptr restores it.
    void setBackend(Backend backend);

protected:
    Surface& target() override;

private:
    Backend backend_;
    std::unique_ptr<Surface> job_;
    std::unique_ptr<Surface> last_;
    int batch_ = 0;
    bool sheetEnded_ = false; // a run of the batch has ended; the next drawing starts a new sheet
};
PrinterSurface& SystemPrinter();

// A batch on the system printer for the lifetime of the object.
class PrintBatch {
public:
    PrintBatch() { SystemPrinter().beginBatch(); }
    ~PrintBatch() { SystemPrinter().endBatch(); }
    PrintBatch(const PrintBatch&) = delete;
    PrintBatch& operator=(const PrintBatch&) = delete;
};

} // namespace printing
