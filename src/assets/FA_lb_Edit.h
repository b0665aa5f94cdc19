// The editor "资产类别" of one asset category: name, usual depreciation method and residual rate. A
// rename is carried into every table that copies the name; in add mode the editor stays open.
#pragma once

#include "platform/app/LoadedForm.h"

#include <QByteArray>
#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ui {
class ShownRecord;
}

class FA_lb_Edit : public QDialog, public app::LoadedForm {
    Q_OBJECT
    Q_PROPERTY(bool IsModify MEMBER IsModify)
    Q_PROPERTY(bool FromMenu MEMBER FromMenu)
    Q_PROPERTY(QString SelectedName MEMBER SelectedName)
public:
    // list: the category list whose entries follow the saves (may be null).
    explicit FA_lb_Edit(QWidget* owner = nullptr, QListWidget* list = nullptr);

    // Esc, the close box and the cancel button ask before a changed record is dropped.
    void reject() override;

    bool IsModify = false;
    bool FromMenu = false;
    QString SelectedName;

    QLineEdit* txtlbmc() const { return name_; }
    QComboBox* cmbzjff() const { return method_; }
    QLineEdit* txtjczl() const { return rate_; }
    QPushButton* sure() const { return sure_; }

    // Captions and fields of the mode; in modify mode the category's stored values. Once, however the
    // editor is opened: by its list, or by name with its members set.
    void Load() { EnsureLoaded(); }
    // The checks and the write of "确定"/"增加"; false when refused or failed (the editor stays open).
    bool Save();

    // The five depreciation methods in the order of the category editor.
    static const QStringList& Methods();

protected:
    void Form_Load() override;
    // Enter from the method to the rate; the rate's keys through its fixed-point editor.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool refuse(const QString& text, int icon, QWidget* focus);
    // The store's refusal, empty once written.
    QString write(const QString& name, double rate);

    QByteArray loaded_; // modify mode: the digest of the category's row as loaded
    QListWidget* list_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* method_ = nullptr;
    QLineEdit* rate_ = nullptr;
    QPushButton* sure_ = nullptr;
    QPushButton* cancel_ = nullptr;
    ui::ShownRecord* shown_ = nullptr; // the record as filled or last saved
};
