// The opening asset card "固定资产增加": one asset that the book owns when the fixed-asset module
// starts, with its figures at entry, its opening figures and, after January, this year's movements.
// Each write is final at once (no transaction spans the card); in modify mode the card browses the
// opening cards, checking and writing back the card it leaves.
#pragma once

#include "platform/app/LoadedForm.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <utility>

namespace OpeningCards {
struct SavedCard;
}

class FA_zcList_qc;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class DateMarkers;
namespace ui {
class ShownRecord;
}

class FA_zcbd_qc : public QDialog, public app::LoadedForm {
    Q_OBJECT
    Q_PROPERTY(QString remembertxtdaima MEMBER remembertxtdaima)
public:
    // owner: the opening list, whose members give the mode and the asset.
    explicit FA_zcbd_qc(QWidget* owner = nullptr);

    QString remembertxtdaima;

    QLineEdit *txtDaiMa, *txtmingcheng, *txtxinghao, *txtSymj, *txtcfdd, *txtkmdm, *txthskm, *txtrzrq, *txthuilv, *txtyuanbi,
        *txtbenweibi, *txtljzj, *txtninxian, *txtgzldw, *txtsyue, *txtqcyz, *txtqcljzj, *txtjizi, *txtyjjcz;
    QLineEdit *txtbnyztz, *txtbnyzjs, *txtbnzjtz, *txtbnzjjs, *txtbnjtzj, *txtbnncyz, *txtbnncljzj;
    QComboBox *cmbleibie, *cmbsybm, *cmbsyqk, *cmbbibie, *cmbzjfs, *cmbzhejiu;
    QLabel *khdm, *labzjkm, *ninxian, *syue, *gzldw;
    QCheckBox* chkbnncsj;
    QGroupBox *Frame2, *frame0;
    QPushButton *cmdsure, *cmdCancel, *cmdfssb;
    QPushButton *cmdFirst, *cmdPrevious, *cmdNext, *cmdLast; // the record bar of modify mode
    DateMarkers* dateMarkers;
    QTimer* Timer1;

    // 1 add, 2 modify: the list's mode, read afresh at each save and close.
    int OperateMode() const;

    // Empties kjkm and fills it again from the chart, so accounts added in a picker are usable.
    void Form_Activate();
    void chkbnncsj_Click();
    // Checks, write and what follows; false when refused or failed.
    bool cmdsure_Click();
    void cmdCancel_Click();
    // Browsing in modify mode: checks and writes back the card shown, then shows the row at offset.
    bool MoveTo(int row);
    int CurrentRow() const { return row_; }
    int RowCount() const { return int(codes_.size()); }

    // The list fields and the "..." buttons.
    void cmbleibie_Click();
    void cmbzhejiu_Click();
    void cmbzjfs_Click();
    void cmbbibie_Click();
    void cmdleibie_Click();
    void cmdzjfs_Click();

    // The expense account may not be of kind 固定资产 or 累计折旧; false after its message.
    bool IsExpenseAccountAllowed();
    // Month boundaries from the entry date to the book's current period.
    int MonthsElapsed() const;
    // Both markers go under the part of the entry date that holds the caret.
    void PlaceDateMarkers();
    void Timer1_Timer();
    // In modify mode: whether the card shows anything else than the row it was filled from.
    bool CardChanged() const;

protected:
    // Run once by app::LoadedForm, however the card is opened.
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Esc and the close box: in modify mode the card shown is checked and written back first.
    void reject() override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    FA_zcList_qc* list() const;
    QList<QWidget*> enterOrder() const;
    // An up-down pair of arrows; the step gets true for the up arrow.
    QWidget* upDown(const QString& name, std::function<void(bool)> step);
    void stepEntryDate(bool up);
    void stepLife(bool up);
    void maintainList(QComboBox* box, const QString& window, const QString& table, const QString& field, const QString& filter,
                      const QString& order);
    QWidget* enterTarget(QWidget* from) const;
    void build();
    void wireRules();
    void fillLists();
    void clearForNext();
    void fillFromRow(const QString& code);
    // The checks of the save (browse: those of the write-back before a move), in their order.
    bool checksPass(bool browse);
    bool refuse(const QString& text, QWidget* focus, bool clears = false);
    bool checkItem(bool clears);
    bool currencyAgrees();
    OpeningCards::SavedCard shownCard(bool modify) const;
    // Checks and writes back the card shown before it is left; true when nothing stops the leaving.
    bool writeBackShown();
    QString rateRefusal() const;
    void rateLostFocus();
    void rememberShown();
    bool changedSince(std::initializer_list<const QWidget*> boxes) const;
    void refreshList();
    void showDepreciationMethod(bool workload);
    void figureChanged(QLineEdit* box);
    void accountChanged();
    void itemChanged();
    void remainingFromLife();
    void yearStartFigures();
    bool enteredBeforeStartYear() const;
    double num(const QLineEdit* box) const;
    void setAmount(QLineEdit* box, double value);

    QString ztdate_;
    QString zjhsclass_;
    QString zjkmcaption_;
    QStringList codes_;   // the opening cards in table order, while browsing
    int row_ = -1;
    bool adjustready_ = false;
    bool typingdecrease_ = false;
    bool loading_ = false;
    bool unloadaftersave_ = false;
    bool skipvalidate_ = false;
    bool blinkstate = false;
    std::pair<qint64, qint64> storedWork_; // a stored workload card's total and remaining work, as filled
    // modify mode: the card as the row filled it; add mode: the empty card
    ui::ShownRecord* shown_ = nullptr;
    bool mayLeaveAdded();
};
