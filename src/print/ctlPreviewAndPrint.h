// The preview-and-print control: a printer object's pages on screen with page turns, zoom, scroll
// bars, a page-range print panel and the print menu. The host owns the printer object.
#pragma once

#include "platform/print/Surface.h"

#include <QWidget>

class IPrintObject;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QToolButton;

class ctlPreviewAndPrint : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool IsShowMenu READ IsShowMenu WRITE setIsShowMenu)
    Q_PROPERTY(bool IsEnableLowerLevel READ IsEnableLowerLevel WRITE setIsEnableLowerLevel)
public:
    explicit ctlPreviewAndPrint(QWidget* parent = nullptr);
    ~ctlPreviewAndPrint() override;

    void setOutput(IPrintObject* object) { object_ = object; }
    void setEnableD(bool enabled) { setEnabled(enabled); }
    bool IsShowMenu() const { return isShowMenu_; }
    void setIsShowMenu(bool show) { isShowMenu_ = show; }
    bool IsEnableLowerLevel() const { return isEnableLowerLevel_; }
    void setIsEnableLowerLevel(bool enable);

    void Preview();
    void PrintB();

    double zoom() const { return zoom_; }
    // The preview picture the printer object draws on.
    printing::Surface& picture();

    // The controls, by their names in the window's design.
    QWidget* picToolBar = nullptr;
    QPushButton* cmdToolBar[5] = {};
    QComboBox* cboScale = nullptr;
    QLabel* lblPage = nullptr;
    QWidget* picPreview = nullptr;
    QLabel* lblPreviewShadow = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QWidget* picPlaceHolder = nullptr;
    QFrame* picPrint = nullptr;
    QLineEdit* txtFrom = nullptr;
    QLineEdit* txtTo = nullptr;
    QToolButton* cmdPrint[2] = {};
    QMenu* mnuContext = nullptr;
    QAction* mnuPrintCurrent = nullptr;
    QAction* mnuPrintAll = nullptr;
    QAction* mnuPrintLowerLevel = nullptr;

    // The buttons' actions, callable from tests.
    void PreviousPage();
    void NextPage();
    void PrintClicked();
    void OpenPrintPanel();
    void PrintRange();
    void ClosePrintPanel();
    void ClickPage();

signals:
    void ReturnClick();
    void SettingClick();
    void PrintAll();
    void PrintLowerLevel();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void scaleChosen(int index);
    void renewCaption();
    void arrangePage();
    void movePageTo(int leftTwips, int topTwips);
    void showRuntimeError(const char* procedure, int line);
    void setPanelDisabling(bool disabled);
    void printOnPrinter(const std::function<void()>& print);

    IPrintObject* object_ = nullptr;
    double zoom_ = 0.5;
    bool isShowMenu_ = false;
    bool isEnableLowerLevel_ = false;
    QString guard_;
    std::unique_ptr<printing::ImageSurface> preview_;
};
