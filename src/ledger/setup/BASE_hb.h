// The currency window "币别": the book's currencies with the rate of the current month, and the entry
// to adding, changing, deleting and printing them. The first entry is the standard currency.
#pragma once

#include <QDialog>

namespace jet {
class Recordset;
}

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class BASE_hb : public QDialog {
    Q_OBJECT
public:
    enum Column { ColCode, ColName, ColRate };

    explicit BASE_hb(QWidget* owner = nullptr);
    ~BASE_hb() override;

    // Read by the editor: True changes the selected currency, False adds.
    bool CurrencyRework = false;
    QTreeWidget* lstHb() const { return lstHb_; }
    QString selectedCode() const;
    // The entry of the stored currency: in place of the selected one, or appended.
    void ShowCurrency(const QString& code, bool replaceSelected);
    QPushButton* button(const QString& name) const;

    // The buttons, callable from tests.
    void Add();
    void Modify();
    void Delete();
    void Print();

private:
    void Form_Load();
    void openEditor(bool change);
    void setEntry(QTreeWidgetItem* entry, const jet::Recordset& listed);

    QTreeWidget* lstHb_ = nullptr;
    QString rateColumn_;
    bool mayChange_ = false;
};
