// The summary-phrase editor "摘要增加" / "摘要修改", opened by the phrase window, whose current line
// it changes or after whose lines it adds. Its rules are SummaryPhraseEditor's.
#pragma once

#include "ledger/store/SummaryPhraseEditor.h"

#include <QDialog>

class BASE_pzzy;
class QLineEdit;
class QPushButton;

namespace ui {
class ShownRecord;
}

class BASE_pzzy_Edit : public QDialog {
    Q_OBJECT
public:
    BASE_pzzy_Edit(BASE_pzzy* phrases, bool modifyMode);

    // Esc, the close box and the cancel button ask before a changed record is dropped.
    void reject() override;
    ~BASE_pzzy_Edit() override;

    bool ModifyMode() const { return modifyMode_; }
    QLineEdit* PhraseBox() const { return txtZy_; }
    QPushButton* FirstButton() const { return Command1_; }

    // 增加 or 修改.
    void Command1_Click();

private:
    BASE_pzzy* phrases_ = nullptr;
    bool modifyMode_ = false;
    SummaryPhraseEditor editor_;
    QLineEdit* txtZy_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QPushButton* Command2_ = nullptr;
    ui::ShownRecord* shown_ = nullptr; // the record as filled or last saved
};
