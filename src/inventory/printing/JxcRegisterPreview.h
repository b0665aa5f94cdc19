// 单据打印(预览) (Kv_预览frame): the register of the document list's type, month and posted state,
// page by page or sheet by sheet, at 40 % or full size, leading on to printing and to the settings.
//
// The register is built once when the window loads and again after the settings window; a load that
// fails names its cause and closes the window.
#pragma once

#include "inventory/printing/JxcRegisterPlan.h"
#include "platform/app/LoadedForm.h"

#include <QDialog>

class QAction;
class QLabel;
class QMenuBar;
class QScrollArea;

namespace printing { class Surface; }

class JxcRegisterPreview : public QDialog, public app::LoadedForm {
    Q_OBJECT
    Q_PROPERTY(JxcRegister::Selection Selection MEMBER selection)
public:
    explicit JxcRegisterPreview(QWidget* parent = nullptr);

    JxcRegister::Selection selection;

    // ---- Commands of the menu bar
    void NextPage();
    void PreviousPage();
    void Zoom(); // also a click on the page picture
    void PrintRange();
    void Settings();

    // The page or sheet on view, drawn at the current scale.
    void DrawView(printing::Surface& surface);
    const JxcRegister::Register& Register() const { return reg_; }
    int CurrentUnit() const { return unit_; }
    // The load failed and the window closes without showing anything.
    bool Closing() const { return closing_; }

    QMenuBar* menuBar = nullptr;
    QAction* mnuPreviousPage = nullptr;
    QAction* mnuNextPage = nullptr;
    QAction* mnuChange = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* jxc = nullptr;
    QAction* mnuExit = nullptr;
    QScrollArea* PicFrame = nullptr;
    QLabel* Picture1 = nullptr;

    // A window whose load failed is not shown.
    int exec() override;

protected:
    void Form_Load() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    // Builds the register and shows its first page or sheet reduced; false after the cause was shown.
    bool startView();
    void redraw();
    void setCaption();
    void close();

    JxcRegister::Register reg_;
    int unit_ = 1;
    bool closing_ = false;
};
