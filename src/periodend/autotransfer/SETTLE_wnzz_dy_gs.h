// The FINANCE wizard "财务专用函数向导": the seven arguments of one call chosen from lists; the
// editor reads para1 … para7 and answer after the modal show.
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QListWidget;

class SETTLE_wnzz_dy_gs : public QDialog {
    Q_OBJECT
public:
    explicit SETTLE_wnzz_dy_gs(QWidget* owner = nullptr);

    QString para1, para2, para3, para4, para5, para6, para7;
    int answer = 2; // 1 = OK, 2 = Cancel

    QLineEdit* Text1() const { return text1_; }
    QLineEdit* Text2() const { return text2_; }
    QComboBox* Combo1() const { return combo1_; }
    QComboBox* Combo3() const { return combo3_; }
    QComboBox* Combo4() const { return combo4_; }
    QComboBox* Combo5() const { return combo5_; }
    QListWidget* List1() const { return list1_; }

    // Lists the item codes of the chosen category in both item boxes.
    void CategoryChosen();
    void Confirm();
    void Cancel();
    // The call text the editor inserts: Finance("p1",…,"p7").
    QString CallText() const;

private:
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QComboBox* combo3_ = nullptr;
    QComboBox* combo4_ = nullptr;
    QComboBox* combo5_ = nullptr;
    QListWidget* list1_ = nullptr;
};
