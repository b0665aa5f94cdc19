// 单据打印 (Kv_打印frame): prints a range of the register's pages (sheets when arranging) at full
// size, and stays open for another range.
//
// The whole range is drawn before anything reaches the printer, so a failure midway sends nothing.
#pragma once

#include "inventory/printing/JxcRegisterPlan.h"
#include "platform/app/LoadedForm.h"

#include <QDialog>

class QLineEdit;
class QToolBar;

namespace printing { class Surface; }

class JxcRegisterPrint : public QDialog, public app::LoadedForm {
    Q_OBJECT
    Q_PROPERTY(JxcRegister::Selection Selection MEMBER selection)
public:
    explicit JxcRegisterPrint(QWidget* parent = nullptr);

    JxcRegister::Selection selection;

    // "确认": checks the range, then prints it; false when refused or failed.
    bool Confirm();
    // Draws the range onto a surface as the printer gets it, page breaks between sheets, no end.
    void DrawRange(printing::Surface& surface, int from, int to);
    const JxcRegister::Register& Register() const { return reg_; }
    bool Closing() const { return closing_; }

    QLineEdit* txtFrom = nullptr;
    QLineEdit* txtTo = nullptr;
    QToolBar* Toolbar1 = nullptr;

    // A window whose load failed is not shown.
    int exec() override;

protected:
    void Form_Load() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void build();
    void close();

    JxcRegister::Register reg_;
    bool closing_ = false;
};
