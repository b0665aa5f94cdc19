// The preview of single inventory documents: the print control's view at 50 % or 100 %, the page
// placed in its frame with its own scroll bars, page or sheet turning, the page-range panel that
// prints, and the settings window.
#pragma once

#include "inventory/printing/JxcPrintControl.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

class JxcPrintPreview : public QDialog {
    Q_OBJECT
public:
    explicit JxcPrintPreview(const JxcPrint::ColumnSet& set, QWidget* parent = nullptr);

    JxcPrint::PrintControl& control() { return control_; }

    // Starts the control (StartOrAdjust) and shows the first page; false when the preview closed.
    bool StartView();
    // Starts the control, sending the user to the settings window for as long as they cannot print;
    // false when the documents cannot be printed.
    static bool StartOrAdjust(JxcPrint::PrintControl& control, QWidget* owner);
    void Redraw();
    void ZoomTo(bool fullScale);
    void NextClicked();
    void PreviousClicked();
    void SettingsClicked();
    void PrintFormClicked();   // opens the range panel
    void CancelRangeClicked(); // closes it
    void ConfirmRangeClicked();

    QComboBox* cboScale = nullptr;
    QPushButton* cmdPreview[5] = {}; // 前页, 后页, 设置, 打印, 退出
    QLabel* lblPage = nullptr;
    QWidget* PicFrame = nullptr; // the frame that holds the page, its bars and their corner
    QLabel* Picture1 = nullptr;
    // A bar's value is how far the page has moved from where it starts: the page's left (top) edge
    // is at minus the value, in millimetres (Qt's bars run upwards, the original's downwards).
    QScrollBar* HScroll1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QWidget* Picture2 = nullptr;
    QFrame* picPrint = nullptr;
    QLineEdit* txtFrom = nullptr;
    QLineEdit* txtTo = nullptr;

    // Closing, whichever way, remembers where and how large the preview was.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void showButtons();
    void placePage(bool keepBars);
    void movePage();
    void setRangePanel(bool open);
    void restorePlace();

    JxcPrint::PrintControl control_;
    bool started_ = false;
};
