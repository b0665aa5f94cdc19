// The printer set-up the real dialogs handler shows: printer, paper, orientation and the printer's
// paper sources, which follow the printer chosen.
#pragma once

#include "platform/dialogs/Dialogs.h"

#include <QDialog>

class QComboBox;
class QRadioButton;

namespace dialogs {

class PrinterSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrinterSetupDialog(const PageSetupRequest& request, QWidget* parent = nullptr);
    // What the dialog holds now, in the request's form.
    PageSetupRequest chosen() const;

    QComboBox* cboPrinter = nullptr;
    QComboBox* cboPaper = nullptr;
    QComboBox* cboPaperSource = nullptr;
    QRadioButton* optPortrait = nullptr;
    QRadioButton* optLandscape = nullptr;

private:
    void fillForPrinter(const QString& printer);

    PageSetupRequest request_;
};

} // namespace dialogs
