// "往来查询": the selection of the current-account ledger or, with "账龄分析" ticked, of the aging
// analysis. OK hands the selection to the open window, which reloads in place, or opens the window.
#pragma once

#include "currentaccounts/CurrentAccountBook.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
namespace ui { class KV_Time; }

class CA_mxz_xz : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString YyyyLx READ kind WRITE setKind)
public:
    explicit CA_mxz_xz(QWidget* parent = nullptr);

    QString kind() const;
    void setKind(const QString& kind);
    // The selection the boxes give.
    CurrentAccountBook::Selection selection() const;
    void cmdOK_Click();

    QComboBox* Combo3 = nullptr;
    QLineEdit* txtAcctCode[2] = {};
    QPushButton* cmdAcctCode[2] = {};
    ui::KV_Time* StartTime = nullptr;
    ui::KV_Time* EndTime = nullptr;
    QComboBox* cboFzhsClass = nullptr;
    QComboBox* cboFzhsList[2] = {};
    QCheckBox* chkAnalysis = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
