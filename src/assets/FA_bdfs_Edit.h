// The editor of one change method: name, counter account with its auxiliary item, voucher word and
// summary of the voucher the change card generates. A rename is carried into the cards and the
// change records; in add mode the editor stays open.
#pragma once

#include "platform/app/LoadedForm.h"

#include <QByteArray>
#include <QDialog>

class FA_bdfs;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class ShownRecord;
}

class FA_bdfs_Edit : public QDialog, public app::LoadedForm {
    Q_OBJECT
    Q_PROPERTY(bool IsModify MEMBER IsModify)
    Q_PROPERTY(bool FromMenu MEMBER FromMenu)
    Q_PROPERTY(QString SelectedName MEMBER SelectedName)
public:
    // list: the list window whose entries and style follow the saves (may be null: addition style).
    explicit FA_bdfs_Edit(QWidget* owner = nullptr, FA_bdfs* list = nullptr);

    // Esc, the close box and the cancel button ask before a changed record is dropped.
    void reject() override;

    bool IsModify = false;
    bool FromMenu = false;
    QString SelectedName;

    QLineEdit* txtmingcheng() const { return name_; }
    QLineEdit* txtkmdm() const { return account_; }
    QLineEdit* txthskm() const { return item_; }
    QLabel* lblFullname() const { return fullName_; }
    QLabel* lblHsdm() const { return itemLabel_; }
    QComboBox* cmbpzz() const { return word_; }
    QLineEdit* txtpzzy() const { return summary_; }

    void Load();
    void Form_Load() override { Load(); } // once its members are set, however it is opened
    // The checks and the write of "增加"/"确定"; false when refused or failed.
    bool Save();
    // Whether the item fields are shown (the account keeps auxiliary items).
    bool ItemShown() const { return itemShown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void accountChanged();
    void itemChanged();
    void pickItem();
    bool refuse(const QString& text, int icon, QWidget* focus);
    // The first refusal of the account and item checks, with its focus; "" when they pass.
    QString accountRefusal(QWidget*& focus) const;
    // The store's refusal, empty once written.
    QString write(const QString& name);

    FA_bdfs* list_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* account_ = nullptr;
    QLineEdit* item_ = nullptr;
    QLabel* fullName_ = nullptr;
    QLabel* itemLabel_ = nullptr;
    QPushButton* itemButton_ = nullptr;
    QComboBox* word_ = nullptr;
    QLineEdit* summary_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* close_ = nullptr;
    QString category_;
    QByteArray loaded_; // modify mode: the digest of the method's row as loaded
    QString accountName_;
    bool itemShown_ = false;
    ui::ShownRecord* shown_ = nullptr; // the record as filled or last saved
};
