// The hint window "输入框提示" of the inventory module and its check box. Closed with the box ticked
// after being opened for leaving voucher entry (tag "Exit_Pz"), it turns the voucher-entry hint off.
// The voucher entry places it (ACCT_Pub::PlaceHintWindow); while it is open the goods-in note leaves
// its "直接出库" box as it stands.
#pragma once

#include <QDialog>

class QCheckBox;

class ShuRuKuangTiShi : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    static inline const QString kFormName = QStringLiteral("输入框提示");

    explicit ShuRuKuangTiShi(QWidget* owner = nullptr);

    // What the window was opened for; "Exit_Pz": leaving voucher entry.
    QString Tag;
    QCheckBox* Check1 = nullptr;

    // True while a hint window is made and not closed.
    static bool IsLoaded();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    // Closing a window never shown unloads it too.
    void closeEvent(QCloseEvent* event) override;

private:
    void unload();
    bool closed_ = false;
};
