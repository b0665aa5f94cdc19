// The numbering window "自动编号" (Kv_定义单号): how the numbers of one document type are proposed,
// either a prefix, the date and a sequence (默认) or fixed characters and a sequence (自定义). It keeps
// the type's numbering row and, unless the calling form shows a document read-only, puts a fresh
// number into that form's sheet.
#pragma once

#include "inventory/store/KvJxc.h"
#include "platform/app/LoadedForm.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace jxcsheet {
class JxcSheet;
}

class Kv_DingYiDanHao : public QDialog, public app::LoadedForm {
    Q_OBJECT
    Q_PROPERTY(QString sDjlx MEMBER sDjlx)
    Q_PROPERTY(int sLocked MEMBER sLocked)
    Q_PROPERTY(bool inTxt MEMBER inTxt)
public:
    explicit Kv_DingYiDanHao(QWidget* owner = nullptr);

    QString sDjlx;    // the calling form's document type
    int sLocked = 0;  // -1 when the calling form shows a saved document read-only
    bool inTxt = false; // the caller's edit box stands on the number field

    // The calling protocol of every document form: the window is shown for the form's sheet, and a
    // number that changed marks the document as changed (its voucher draft too when asked).
    static void ShowForSheet(jxcsheet::JxcSheet& sheet, const QString& djlx, bool readOnly, bool draftFollows,
                             QWidget* owner = nullptr);
    // The header field that holds the number: 12 on the payment and receipt sheets, else 2.
    static int NumberField(const QString& djlx);

    void Load();
    void ChooseDefault(bool useDefault);
    void RefreshPreviews();
    // "确定": checks the start numbers, rewrites the numbering row, hands the caller its number.
    bool Save();

    QRadioButton* Option1[2] = {};
    QLineEdit* Text1 = nullptr; // default: characters
    QLineEdit* Text2 = nullptr; // default: start number
    QLineEdit* Text3 = nullptr; // custom: characters
    QLineEdit* Text4 = nullptr; // custom: start number
    QLabel* Fsrq = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;

protected:
    void Form_Load() override { Load(); }

private:
    void handToCaller();

    std::optional<KvJxc::NumberScheme> loaded_; // the numbering row as Load read it; none: the type had none
};
