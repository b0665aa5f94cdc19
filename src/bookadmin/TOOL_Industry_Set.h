// "设置行业类别": sets qpls.TradeID of the open book and nothing else; the chart stays as it is.
#pragma once

#include <QDialog>
#include <QVariant>

class QComboBox;
class QPushButton;

class TOOL_Industry_Set : public QDialog {
    Q_OBJECT
public:
    explicit TOOL_Industry_Set(QWidget* parent = nullptr);

    void Form_Load();
    void cmdOK_Click();
    QComboBox* tradeBox() const { return cboTradeSelect_; }
    QPushButton* okButton() const { return cmdOK_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool loaded_ = false;
    QVariant storedTrade_; // qpls.TradeID as stored when the window loaded
    QComboBox* cboTradeSelect_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
};
