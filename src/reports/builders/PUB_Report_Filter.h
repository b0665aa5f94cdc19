// "打印过滤窗口": restricts a base-data list of the report window to typed codes and code ranges
// and, for the chart of accounts, to the accounts down to a chosen level, then rebuilds the report
// window's grid with the list's own header and rows.
#pragma once

#include <QDialog>

class PUB_Report;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class PUB_Report_Filter : public QDialog {
    Q_OBJECT
public:
    explicit PUB_Report_Filter(QWidget* owner = nullptr);

    // The condition of the code box on the field: the typed codes and ranges joined by "or".
    QString DisconnectCondition(const QString& codeField) const;
    static QString AnalyseSingleCondition(const QString& part, const QString& codeField);
    // The level condition of the chart of accounts, or the empty text.
    QString AddUpKMJS() const;

    void StepLevel(int delta);
    void Confirm();

    QString reportName() const { return reportName_; }
    QLineEdit* Text1 = nullptr; // level
    QLineEdit* Text2 = nullptr; // codes
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Initialization();
    void HideControler();

    PUB_Report* report_ = nullptr;
    QString reportName_;
    int levels_ = 0;
    int lengths_[6] = {0, 0, 0, 0, 0, 0};
    QLabel* Label1 = nullptr;
    QToolButton* upDown_[2] = {nullptr, nullptr};
};
