// The payment-type list ("Kv_付款类型"), the stock-change-type list ("Kv_变动类型") and the editor
// both share ("Kv_类型编辑"). The payment-type list is a picker while gstrPickCaller is not empty
// and returns the chosen name in it.
#pragma once

#include "inventory/module/JxcGridList.h"

#include <QByteArray>
#include <QDialog>
#include <QHash>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Kv_FuKuanLeiXing : public JxcPickerList {
    Q_OBJECT
public:
    explicit Kv_FuKuanLeiXing(QWidget* owner = nullptr);

    // Payment types whose default account is gone stay listed, flagged, so that the documents that
    // name them keep a type that can be corrected.
    void Clear_Grid();
    void Add();
    void Modify();
    void Remove();

protected:
    bool event(QEvent* event) override;

private:
    QHash<QString, QByteArray> listed_; // each listed type's digest, read before the rows
};

class Kv_BianDongLeiXing : public QDialog {
    Q_OBJECT
public:
    explicit Kv_BianDongLeiXing(QWidget* owner = nullptr);

    // The fixed types 借入 and 借出 first, then the others in name order.
    void Clear_Grid();
    void Add();
    void Modify();
    void Remove();
    JxcGridList list;

protected:
    bool event(QEvent* event) override;

private:
    // The selected name, empty with nothing selected; a fixed row warns and gives empty too.
    QString selectedChangeable();
    QHash<QString, QByteArray> listed_; // each listed type's digest, read before the rows
};

namespace ui {
class ShownRecord;
}

class Kv_LeiXingBianJi : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString LeiXing MEMBER LeiXing)
    Q_PROPERTY(QString MingCheng MEMBER MingCheng)
public:
    explicit Kv_LeiXingBianJi(QWidget* owner = nullptr);
    // kind "收付款" or "库存变动"; name empty for a new entry. refresh rebuilds the list after an addition.
    Kv_LeiXingBianJi(const QString& kind, const QString& name, std::function<void()> refresh, QWidget* owner = nullptr);

    // Esc, the close box and the cancel button ask before a changed record is dropped.
    void reject() override;

    QString LeiXing;
    QString MingCheng;

    void Load();
    bool Save();

    QLineEdit* Text1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool payments() const { return LeiXing == QStringLiteral("收付款"); }
    void build();

    std::function<void()> refresh_;
    QByteArray loadedDigest_; // the type changed, as Load read it
    QLabel* comboLabel_ = nullptr;
    bool loaded_ = false;
    ui::ShownRecord* shown_ = nullptr; // the record as filled or last saved
};
