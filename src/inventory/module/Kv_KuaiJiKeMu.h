// The designated-account dialog ("Kv_会计科目"): shows and sets one account setting of the inventory
// vouchers, book-wide or per supplier or customer (gstrJxcAcctCode).
#pragma once

#include <QByteArray>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class Kv_KuaiJiKeMu : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString KjkmName MEMBER KjkmName)
    Q_PROPERTY(bool ReadOnly MEMBER ReadOnly)
    Q_PROPERTY(QString Djlx MEMBER Djlx)
public:
    explicit Kv_KuaiJiKeMu(QWidget* owner = nullptr);

    QString KjkmName;
    bool ReadOnly = false;
    QString Djlx;

    // The sample voucher of the document type, one line of 45 columns per entry (a Chinese character
    // counts two); empty for J27 and unknown types. edition 1 is the simplified flow.
    static QStringList SampleVoucher(const QString& djlx, int edition);

    void Load();
    // Shows the typed code's full name and its class's item box.
    void CodeChanged();
    void PickAccount();
    void PickItem();
    bool Save();

    QLineEdit* Text1 = nullptr;   // account code
    QLabel* PicName = nullptr;    // the account's full name (and the item's)
    QLabel* PicFzhs = nullptr;    // class name + "代码："
    QLineEdit* Text2 = nullptr;   // item code
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void showClass(const QString& klass);
    QString klass() const;
    void showName(const QString& itemName);

    class QGroupBox* frame_ = nullptr;
    bool loaded_ = false;
    QByteArray loadedDigest_; // the setting's row as the window read it
};

// Draws the text into the label: shrinks to 宋体 down to 8 points, then splits it into two lines.
void FitStripText(QLabel& strip, const QString& text);
