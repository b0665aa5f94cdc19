// The dialog "打印单据": the caller has copied the job's documents into the print buffer; the dialog
// chooses kind and sequence-number range, builds the column set of the type and previews or prints
// it. Closing it empties the buffer.
#pragma once

#include "inventory/printing/JxcPrintBuffer.h"
#include "inventory/printing/JxcPrintColumns.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolBar;
class QAction;

class Kv_Report : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int TimeStr MEMBER TimeStr)
    Q_PROPERTY(QString Djlx MEMBER DocType)
    Q_PROPERTY(QString pFpLx MEMBER pFpLx)
    Q_PROPERTY(bool KindFixed MEMBER KindFixed)
    Q_PROPERTY(bool PostedHidden MEMBER PostedHidden)
public:
    explicit Kv_Report(QWidget* parent = nullptr);
    ~Kv_Report() override;

    int TimeStr = 0;   // month of the documents
    QString DocType;   // "J01" … "J29"
    QString pFpLx;     // kind of the document printed from its form; empty from the list window
    bool KindFixed = false; // a form fixes the kind to its document's
    bool PostedHidden = false; // the list window left posted documents out ("显示已过帐单据" unticked)
    int Edition = 0;

    void Form_Load();
    // Range boxes and count of the kind chosen (all documents for the untyped types).
    void RefreshKind();
    bool CheckPage(const QString& from, const QString& to) const;
    // The checks of a print or preview; the column set of the job when they pass.
    std::optional<JxcPrint::ColumnSet> PrepareJob();
    void PreviewClicked();
    void PrintClicked();
    void SettingsClicked();

    // How a prepared job is shown or printed; the preview window and the printer by default.
    std::function<void(const JxcPrint::ColumnSet&)> previewJob;
    std::function<void(const JxcPrint::ColumnSet&)> printJob;

    QLabel* Label5 = nullptr;
    QComboBox* txtlx = nullptr;
    QComboBox* cmbMonth = nullptr;
    QLineEdit* txtNOFrom = nullptr;
    QLineEdit* txtNOTo = nullptr;
    QLabel* resumtxt = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QAction* actPrintSetting = nullptr;
    QAction* actPrint = nullptr;
    QAction* actPreview = nullptr;

    // Closing, whichever way, empties the print buffer.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    QStringList documentIds(const QString& extra) const;
    QString kindFilter() const;
    bool loaded_ = false;
};

namespace Kv_Jxc {

// What a document form's StartPrint does once its own checks passed: refuses without a printer
// ("单据打印"), writes the sheet into the print buffer and shows 打印单据 modally with the kind fixed
// to the document's (the change type of other stock-ins and stock-outs) and the month of its date.
// False when nothing was shown.
bool PrintSheetDocument(QWidget* form, const jxcsheet::JxcSheetModel& sheet, const SheetPrintJob& job);

} // namespace Kv_Jxc
