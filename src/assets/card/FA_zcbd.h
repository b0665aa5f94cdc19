// The asset change card "固定资产增加/减少/变动": the fixed-asset changes of one voucher (one word and
// number), one asset per line of its list, with their change records, their period-card effects and
// the voucher built from them.
//
// In change entry the card holds no transaction while the user works in it: its change records and
// its assets' equipment are kept in the connection's work tables (OperatorTables), its voucher as a
// draft in lsxpzk under the module code ZC, shown to the voucher-entry form by 记帐凭证.... Only a
// balanced 确定 writes the batch into the book, in one retrying transaction that first checks that the
// stored rows the card showed are as it loaded them and asks the card's checks again of the stored
// rows; any other way out leaves the book as it was.
#pragma once

#include "assets/store/ChangeCardBatch.h"
#include "assets/store/ChangeVoucher.h"
#include "platform/jet/Jet.h"

#include <QByteArray>
#include <QDialog>
#include <QHash>
#include <QMap>
#include <QSet>
#include <memory>

class DateMarkers;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class UpDown;
namespace ui {
class ShownRecord;
}

namespace jet {
class Recordset;
}

class FA_zcbd : public QDialog {
    Q_OBJECT
    // What the change list sets before it shows the card.
    Q_PROPERTY(int AppendMode MEMBER AppendMode)
    Q_PROPERTY(int OperateMode MEMBER OperateMode)
    Q_PROPERTY(int ModulName MEMBER ModulName)
    Q_PROPERTY(QString CurrentFperiod MEMBER CurrentFperiod)
    Q_PROPERTY(QString usetable MEMBER usetable)
    Q_PROPERTY(QString CombinePzzh MEMBER CombinePzzh)
    Q_PROPERTY(QString CombineRzrq MEMBER CombineRzrq)
    // The month shown in the list's period combo, 0 when that combo is hidden.
    Q_PROPERTY(int ListPeriodMonth MEMBER ListPeriodMonth)
    // Read by the list after the card closes: true after a confirmed save, when its grid is refilled.
    Q_PROPERTY(bool IsSaved READ isSaved)
public:
    explicit FA_zcbd(QWidget* owner = nullptr);
    ~FA_zcbd() override;

    int AppendMode = 1;
    int OperateMode = 1;
    int ModulName = 1;
    QString CurrentFperiod;
    QString usetable;
    QString CombinePzzh;
    QString CombineRzrq;
    int ListPeriodMonth = 0;

    // "固定资产" while a card is open; the voucher-entry forms read it.
    static QString IsWinShowWhere();
    QString getpzh() const { return voucher_.getpzh; }
    QString VoucherWord() const { return voucher_.VoucherWord; }
    bool isSaved() const { return IsSaved; }
    bool pzorsure = false;
    int remlistnum = 0;
    int remlstdaimaindex = 0;

    // ---- life
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void cmdcancel_Click();

    // ---- checks
    bool CheckCardBasics(bool forSwitch = false);
    bool CheckExpenseItem(bool forSwitch = false);
    bool ValidateCard(int kind);
    bool ValidateCardForSwitch(int kind);
    bool CheckAccountNature();

    // ---- writing and confirming
    void WriteChangeRecord(int kind, int how);
    void cmdsure_Click();
    void cmdjzpz_Click();
    void cmdappend_Click();
    void cmddelete_Click();

    // ---- the asset code and the list
    void Txtdaima_LostFocus();
    void daimamessage();
    void daimalostsetfocus();
    void lstdaima_Click();
    void ShowChangeInfo();

    // ---- fields
    void cmbleibie_Click();
    void cmbzhejiu_Click();
    void cmbzjffbd_Click();
    void cmbbibie_Click();
    void cmbzjfs_Click();
    void chkbdxx_Click();
    void txtkmdm_Change();
    void txthskm_Change();
    void txtyuanbi_Change();
    void txtbenweibi_Change();
    void txtljzj_Change();
    void txtyztz_Change();
    void txtljzjtz_Change();
    void txtyjjcztz_Change();
    void txtsynxtz_Change();
    bool txtrzrq_LostFocus();
    bool txthuilv_LostFocus();

    // ---- keyboard: the up-downs, the date markers and where Enter goes
    void spbninxian_UpClick();
    void spbninxian_DownClick();
    void spbnxtz_UpClick();
    void spbnxtz_DownClick();
    void spbrzrq_UpClick();
    void spbrzrq_DownClick();
    void PlaceDateMarkers();
    void Timer1_Timer();
    // The field that Enter moves to from a field, or nullptr when Enter has no rule there.
    QWidget* EnterTarget(QWidget* from) const;
    bool blinkstate = false;

    // "只有在Y年M月可变动。": a scrapped asset may change again from the month after its scrapping.
    static QString ChangeableFrom(const QString& scrapped);


    // Controls (the names the card's rules use).
    QLineEdit *txtDaiMa, *txtmingcheng, *txtrzrq, *txtxinghao, *txtcfdd, *txtSymj, *txtninxian, *txtgzldw, *txtljzj,
        *txtjizi, *txtyjjcz, *txthuilv, *txtyuanbi, *txtbenweibi, *txtkmdm, *txthskm;
    QLineEdit *txtyztz, *txtyzyx, *txtljzjtz, *txtljzjyx, *txtyjjcztz, *txtyjjczyx, *txtsynxtz, *txtsynxyx, *txtgzldwtz,
        *txtgzldwyx, *txtjztz;
    QComboBox *cmbzjfs, *cmbleibie, *cmbsyqk, *cmbsybm, *cmbzhejiu, *cmbbibie, *cmbzjffbd, *cmbndsytz;
    QListWidget* lstdaima;
    QLabel *labDate, *labMethod, *labzjkm, *khdm, *ninxian, *gzldw, *synxtz, *gzldwtz, *labHuilv, *labYuanbi;
    QGroupBox *frameBasic, *frameDepreciation, *frameValue, *frameAccount, *frameChange;
    QCheckBox* chkbdxx;
    UpDown *spbninxian, *spbnxtz, *spbrzrq;
    DateMarkers* dateMarkers;
    QTimer* Timer1;
    QPushButton *cmdopen, *cmdzjfs, *cmdleibie, *cmdsybm, *cmdkmdm, *cmdhskm, *cmdappend, *cmddelete, *cmdsure, *cmdcancel,
        *cmdjzpz, *cmdfssb;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void wireKeys();
    void dateBoxFocusEvent(QEvent* event);
    void loadNewVoucher();
    void loadExistingVoucher();
    void fillMethods(bool separator);
    void applyKindSettings();
    void fillFromRow(const QVariantMap& row, bool cardValues);
    void fillChangePanelFromRecord(const QVariantMap& change, bool recompute);
    void recomputeChangePanel();
    void markVoucher();
    void startNextAsset(bool withPanel, bool withEquipment);
    void restoreAfterDuplicate();
    void refuseCode(const QString& message, const QString& title = QStringLiteral("提示："));
    QString keyOfLine(bool last) const;
    int linesOf(const QString& assetCode) const;
    bool refusedAsReduced(const QString& assetCode);
    void rewriteBatchRecord(const QString& key, int kind, bool withCode);
    bool appendAddition(bool last);
    bool appendReduction(bool last);
    bool appendOtherChange(bool last);
    bool otherChangeValuesRefused(bool fromAppend, bool sumsOnly, bool signAsError = false);
    void openVoucher(bool viewOnly, const QString& month);
    void openDraft();
    void confirm(bool fromVoucherButton);
    bool kindChecksRefused(bool fromVoucherButton, int& how);
    bool draftRefused(bool& goOn);
    // Where 确定 takes the batch's voucher from.
    using VoucherSource = ChangeCardBatch::VoucherSource;
    VoucherSource voucherSource(bool fromVoucherButton) const;
    void writeConfirmedBatch(VoucherSource source);
    void takeAssetDigest(const QString& assetCode);
    void setAmount(QLineEdit* box, vb::Cents value);

    QString code() const;
    int listIndex() const;
    bool firstLineSelected() const;
    QString methodName() const;
    QVariantMap methodRow(const QString& name) const;
    QVariantMap cardRow(const QString& code) const;
    QVariantMap batchRecord(const QString& code, const QString& kind) const;
    // The first change record of the asset and kind among the stored ones not of this voucher, else
    // among the card's batch.
    QVariantMap firstRecordOfKind(const QString& code, const QString& kind) const;
    QVariantMap storedRecordOfKind(const QString& code, const QString& kind) const;
    QVariantMap collectRecord(int kind, bool isNew, bool withCode) const;
    ChangeCardBatch::StagedRecord otherChange(bool isNew) const;
    void collectExpenseItem(QVariantMap& record, bool categoryFromCard) const;
    vb::Cents value(const QLineEdit* box) const;
    // An amount box as the change records store it, "###0.00".
    QString stored(const QLineEdit* box) const;
    int whole(const QLineEdit* box) const;
    bool lifeUsedUp(const QVariantMap& card) const;
    void rememberShown();
    // Change entry: a box shows another text, or the batch holds other records, than on loading.
    bool CardChanged() const;
    bool panelWorkload() const;

    ChangeVoucher voucher_;
    // What the card loaded of the book and what its confirmation asks of the stored rows.
    ChangeCardBatch batch_;
    bool IsSaved = false;
    bool IsLoaded = false;
    bool refused_ = false;
    bool changeloaded = false;
    bool panelready = false;
    bool panelloading = false;
    bool directlife = false;
    bool guardList_ = false;
    bool loadedOnce_ = false;
    bool unloaded_ = false;
    bool cancelling_ = false;                      // 取消 pressed: the card goes without asking
    ui::ShownRecord* shown_ = nullptr;             // the boxes once loaded
    QByteArray batchAtLoad_;                       // the digest of the staged batch once loaded
    QString remdaima;
    // Change query: the filter of the voucher shown, whose rows the card reads without marking them.
    QString shownVoucher_;
    QString bdfsobject;
    QString remfzhsxm;
    QString remkmname;
};
