// The change list "固定资产资料变动": the asset changes of a period with their vouchers, one row per
// change. In change entry (ModulName 1) it lists the unposted changes of the current period and
// opens the change card to add, modify, view and delete them; in change query (2) any month of the
// year, read-only.
#pragma once

#include <QHash>

#include "assets/AssetListFrame.h"

class QComboBox;

class FA_zcList : public AssetListFrame {
    Q_OBJECT
    Q_PROPERTY(int ModulName MEMBER ModulName)
    Q_PROPERTY(int GdzcModule MEMBER GdzcModule)
    Q_PROPERTY(int AppendMode MEMBER AppendMode)
    Q_PROPERTY(int OperateMode MEMBER OperateMode)
    Q_PROPERTY(QString CombinePzzh MEMBER CombinePzzh)
    Q_PROPERTY(QString CombineRzrq MEMBER CombineRzrq)
    Q_PROPERTY(QString CurrentFperiod MEMBER CurrentFperiod)
    Q_PROPERTY(QString usetable MEMBER usetable)
    // The statement the voucher find dialog leaves for the list (empty when it was cancelled).
    Q_PROPERTY(QString FindStatement MEMBER FindStatement)
public:
    explicit FA_zcList(QWidget* owner = nullptr);

    int ModulName = 1;
    int GdzcModule = 0;
    int AppendMode = 1;
    int OperateMode = 1;
    QString CombinePzzh;
    QString CombineRzrq;
    QString CurrentFperiod;
    QString usetable;
    QString FindStatement;

    QComboBox* cmbkjqj() const { return period_; }

    enum class Fill { Entry, Month, Refresh, AfterDelete, Found, AfterCard };

    void Load();
    // Empties the grid to its headers and lists the records of the fill.
    void FillList(Fill fill);
    // Applies the enabling rules of the mode.
    void ApplyEnabling();

    // The commands.
    void NewChange(int appendMode);
    // trigger: the menu item (and its button), or the grid's double-click and Enter.
    void OpenSelected(bool fromMenu);
    void ViewSelected();
    // Deletes the selected row's voucher with every unposted change it carries; true once deleted.
    bool DeleteSelected();
    void WorkloadInput();
    void Find();
    void Refresh();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void setHeaders();
    void fillFrom(const QString& sql, Fill fill);
    void fillFromCard();
    void widenAmounts();
    // The selected row's date lies in the current period; else the message and false.
    bool inCurrentPeriod() const;
    void takeSelectedRow();
    void showCard();
    // ChangeListRows::DeleteVoucher with the digest the list showed; the refusal ("" once deleted).
    QString deleteVoucher(const QString& word, const QString& number, const QString& period);
    static QString voucherKey(const QString& word, const QString& number, const QString& period);

    QComboBox* period_ = nullptr;
    QLabel* periodLabel_ = nullptr;
    bool loaded_ = false;
    // The digest of each listed voucher's changes as the list read them, by voucherKey.
    QHash<QString, QByteArray> shownVouchers_;
};
