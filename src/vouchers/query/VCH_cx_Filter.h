// The find dialog "凭证查找": up to six rows of content, relation and value, the posting and audit
// states, for the voucher query window and the fixed-asset change list. What the user confirmed last
// is kept for the whole run and shown again the next time, whichever caller opens it.
#pragma once

#include "vouchers/query/VoucherQueryFind.h"

#include <QDialog>
#include <QStringList>
#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class VCH_cx_Filter : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString strCallerName MEMBER strCallerName)
public:
    static constexpr int kRows = 6;

    explicit VCH_cx_Filter(QWidget* owner = nullptr);

    QString strCallerName = QStringLiteral("Voucher");

    // The rows, relations, connectors, values and options of the last OK in this run.
    struct Confirmed {
        QStringList Content, Relation, AndOr, tValue;
        int oPost = VoucherQueryFind::StateAll;
        int oAuditing = VoucherQueryFind::StateAll;
    };
    static Confirmed& LastConfirmed();

    // " WHERE …" of the last OK for the voucher query window; empty after 取消.
    QString FoundCondition() const { return found_; }
    QString PeriodText() const { return scope_.periodText; }
    bool IsNextYear() const { return scope_.isNextYear; }

    // The structure the controls describe now.
    VoucherQueryFind::Condition CurrentCondition() const;

    QComboBox* cmbContent(int row) const { return content_[size_t(row)]; }
    QComboBox* cmbRelation(int row) const { return relation_[size_t(row)]; }
    QLineEdit* txtValue(int row) const { return value_[size_t(row)]; }
    QComboBox* cmbAndOr(int row) const { return andOr_[size_t(row)]; }
    QComboBox* cmbValue() const { return cmbValue_; }
    QRadioButton* optPost(int index) const { return post_[size_t(index)]; }
    QRadioButton* optAuditing(int index) const { return auditing_[size_t(index)]; }

    void Load();
    void ClearAll();
    // The content combo's Click of a row.
    void ContentChosen(int row);
    // Shows the list of a value box whose content has one.
    void ValueBoxEntered(int row);
    void cmdOkay_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void readScope();
    void readValueLists();
    void fillRelations(int row, int content);
    void clearRow(int row);
    void moveRowsUp(int row);
    void restore();
    void leaveValueList();

    std::array<QComboBox*, kRows> content_{};
    std::array<QComboBox*, kRows> relation_{};
    std::array<QLineEdit*, kRows> value_{};
    std::array<QComboBox*, kRows - 1> andOr_{};
    std::array<QRadioButton*, 3> post_{};
    std::array<QRadioButton*, 3> auditing_{};
    QComboBox* cmbValue_ = nullptr;
    QPushButton* cmdOkay_ = nullptr;

    std::vector<VoucherQueryFind::Content> contents_;
    QStringList words_, currencies_, settlements_, users_, categories_;
    VoucherQueryFind::Scope scope_;
    QString found_;
    QString carriedRelation_;
    bool isClearing_ = false;
    bool loaded_ = false;
};
