// Whether a printer is installed, and the printer set-up that changes the current printer.
#pragma once

class QWidget;

namespace basPrinter {

// The installed printers (the PDF printer counts); with showMessage 1 and none, warns first.
int CountPrinters(int showMessage);
// Lets the user choose printer, paper, orientation and, where the printer offers several, the paper
// source, and applies the choice to the current printer.
void ShowPrinterSetup(QWidget* owner);

} // namespace basPrinter
