// The asset picker "固定资产": the assets not reduced, by category, for the change card (under the
// rules a reduction or change must meet), the opening list and the asset-ledger dialog.
#pragma once

#include <QDialog>

class FA_zcbd;
class QComboBox;
class QListWidget;

class FA_bdlb : public QDialog {
    Q_OBJECT
public:
    explicit FA_bdlb(QWidget* owner = nullptr);

    // The change card that opened the picker; null for the other callers.
    FA_zcbd* Card = nullptr;

    QComboBox* cmblb;
    QListWidget* lstlb;

    // Fills the list for the chosen category; position 0 is every category.
    void cmblb_Click();
    // Picks the selected asset; false when a rule refused it (the picker stays open).
    bool lstlb_DblClick();
    // "GDZC0" before the module is started, else the card table of the book's month.
    static QString AssetTable();

private:
    QString refusalForCard(const QString& pick) const;
};
