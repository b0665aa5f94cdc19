// The opening asset list "固定资产初始资料": the opening cards by category with subtotals and a total,
// set against the ledger's opening balances of the fixed-asset and depreciation accounts. Its totals
// go into qpls (asset1 … asset6), where the start of the module compares them with the ledger.
#pragma once

#include "assets/AssetListFrame.h"

#include <QByteArray>
#include <QHash>

class FA_zcList_qc : public AssetListFrame {
    Q_OBJECT
    Q_PROPERTY(int OperateMode MEMBER OperateMode)
    Q_PROPERTY(QString combinedaima MEMBER combinedaima)
    Q_PROPERTY(QString beginztname MEMBER beginztname)
public:
    explicit FA_zcList_qc(QWidget* owner = nullptr);

    int OperateMode = 1;
    QString combinedaima;
    QString beginztname = QStringLiteral("gdzc0");

    static const QString kBalanced;   // "恭喜!总帐数据与固定资产数据平衡。"
    static const QString kUnbalanced; // "  总帐数据与固定资产数据不平衡！"

    QLabel* Label2() const { return balance_; }

    // Loading and "刷新": the layout of the current month, totals not stored.
    void Load();
    // Rebuilds the grid in layout 1 (January) or 2, the ledger row and the balance label; with
    // BoolEditQpls the totals go into qpls. Any other gridstyle leaves the grid as it is.
    Q_INVOKABLE void InputFlexs(int gridstyle, bool BoolEditQpls);
    void ApplyEnabling();

    void Append();
    // "修改" hands over the selected row's code even when it is empty; the double-click only a code.
    void Modify(bool fromMenu);
    // Deletes the selected opening asset with its attached equipment; true once deleted.
    bool DeleteSelected();
    void Find();
    // The asset picker's hand-over: opens the asset of that code when the list shows it.
    Q_INVOKABLE bool OpenAssetByCode(const QString& code);

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

protected:
    void GridFontChanged() override;

private:
    void buildMenus();
    void setLayout(int style);
    void showBalance(bool balanced, bool withSpaces);
    // The empty-list test: every ledger value of the month is zero.
    void showEmptyBalance();
    void showCard();
    QString selectedCode() const;

    QLabel* balance_ = nullptr;
    QHash<QString, QByteArray> listed_; // each listed card's row digest, by code
    bool loaded_ = false;
};
