// The shape the quantity books' selection dialogs share: months, an account range with the picker on
// F3 or "..", the rows a dialog adds of its own, then OK and Cancel. OK hides the dialog, which keeps
// its values for the window's "过滤" button.
#pragma once

#include <QDialog>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace books {

// The "确定" and "取消" buttons at the right of a row; Cancel rejects the dialog.
QHBoxLayout* OkCancelRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel);

class RangeSelectionDialog : public QDialog {
    Q_OBJECT
public:
    RangeSelectionDialog(const QString& objectName, const QString& caption, QWidget* owner,
                         const QString& codeLabel = QStringLiteral("科目代码："));

    virtual void cmdOK_Click() = 0;
    void cmdAcctCode_Click(int index);

    QComboBox* cboPeriod[2] = {};
    QLineEdit* txtAcctCode[2] = {};
    QPushButton* cmdAcctCode[2] = {};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    // A labelled row below the account range.
    void addRow(const QString& label, QWidget* field);
    // Adds the OK and Cancel buttons; called last by the dialog's constructor.
    void finishLayout();
    // The month and account ranges, put in order and widened as the selection does.
    std::pair<int, int> monthRange() const;
    std::pair<QString, QString> accountRange() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGridLayout* grid_ = nullptr;
    int row_ = 0;
};

} // namespace books
