// The cash and bank accounts list ("Kv_现金银行") and its editor ("Kv_现金银行编辑"). A non-empty
// gstrPickCaller makes the list a picker that returns the chosen name in gstrPickCaller.
#pragma once

#include "inventory/store/JxcCashBank.h"
#include "inventory/module/JxcGridList.h"

#include <QByteArray>
#include <QDialog>
#include <QHash>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

class Kv_XianJinYinHang : public JxcPickerList {
    Q_OBJECT
public:
    explicit Kv_XianJinYinHang(QWidget* owner = nullptr);

    void Ini_Grid();
    void Add();
    void Modify();
    void Remove();

private:
    QHash<QString, QByteArray> listed_; // each listed account's digest, read before the rows
};

namespace ui {
class ShownRecord;
}

class Kv_XianJinYinHangBianJi : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString ZhangHu MEMBER ZhangHu)
public:
    explicit Kv_XianJinYinHangBianJi(QWidget* owner = nullptr, Kv_XianJinYinHang* list = nullptr,
                                     const QString& name = {});

    // Esc, the close box and the cancel button ask before a changed record is dropped.
    void reject() override;

    // The name of the account to modify; empty for a new one.
    QString ZhangHu;

    // Offers the ledger accounts of the chosen kind and shows the first one's class.
    void OfferAccounts();
    void ChooseAccount(int index);
    void PickItem();
    bool Save();

    QLineEdit* Text1 = nullptr;
    QRadioButton* bankOption = nullptr;
    QRadioButton* cashOption = nullptr;
    QComboBox* Combo1 = nullptr;
    QStringList codes; // Combo2: the codes in Combo1's order
    QLabel* Label5 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command3 = nullptr;
    QLineEdit* Text5 = nullptr; // the item code
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QWidget* bankFields = nullptr;

private:
    void build();
    void load();
    void showClass(const QString& klass);
    void fitHeight();

    Kv_XianJinYinHang* list_ = nullptr;
    QByteArray loadedDigest_; // the account modified, as load read it
    ui::ShownRecord* shown_ = nullptr; // the record as filled or last saved
};
