/*
 * Edits one warehouse: an empty oldCode_ means adding, otherwise the named one is loaded and
 * changed. OkClick sends the boxes to the store and then has the list window refresh its entry.
 * After an addition the window stays open with empty boxes for the next warehouse; after a change
 * it closes. Enter leads from box to box through eventFilter, and leaving goes through reject,
 * which may save by calling OkClick.
 */
#include "inventory/masterdata/FrmSheZhiCfddadd.h"

#include "core/CErrorLabel.h"
#include "core/Factory.h"
#include "core/mdlGlobal.h"
#include "inventory/masterdata/FrmSheZhiCfdd.h"
#include "inventory/store/JxcWarehouses.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/ShownRecord.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

FrmSheZhiCfddadd::FrmSheZhiCfddadd(FrmSheZhiCfdd* list, const QString& oldCode, QWidget* owner)
    : QDialog(owner), list_(list), oldCode_(oldCode)
{
    shown_ = new ui::ShownRecord(this);
    build();
    errorLabel_ = Factory::NewErrorLabel(lblInfoError, kMessageLineTwips);
    if (oldCode_.isEmpty()) {
        setWindowTitle(QStringLiteral(" 添加仓库"));
        Txtddbm->setFocus();
    } else {
        setWindowTitle(QStringLiteral(" 修改仓库"));
        const JxcWarehouses::Warehouse w = JxcWarehouses::Find(oldCode_);
        // Kept from the moment of loading and passed to Modify with the old code, so the change
        // refers to the record as it was shown.
        loaded_ = w.loaded;
        Txtddbm->setText(w.code);
        Txtddmc->setText(w.name);
        Txtdddz->setText(w.address);
        // A code that documents name stays; only the name and address can change.
        QLineEdit* first = JxcWarehouses::JXCPVQYWISHAPPEN(oldCode_) ? Txtddmc : Txtddbm;
        Txtddbm->setEnabled(first == Txtddbm);
        first->setFocus();
        first->selectAll();
    }
    // When adding, no text has changed yet and enableOk has not run, so the button gets its first
    // state here.
    enableOk();
}

FrmSheZhiCfddadd::~FrmSheZhiCfddadd() = default;

void FrmSheZhiCfddadd::build()
{
    setObjectName(QStringLiteral("FrmSheZhiCfddadd"));
    const auto box = [this](const QString& refused, int length) {
        auto* edit = new QLineEdit(this);
        edit->setMaxLength(length);
        if (!refused.isEmpty())
            ui::RefuseCharacters(edit, refused);
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, [this] { enableOk(); });
        return edit;
    };
    Txtddbm = box({}, 3);
    // The pattern restricts the characters and the maximum length stops at three, but a shorter
    // code still passes while it is being typed; eventFilter tests the length on Enter.
    Txtddbm->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]*")), Txtddbm));
    // The name refuses blanks as well, the address only the quote and the bar.
    Txtddmc = box(QStringLiteral(" '|"), 20);
    Txtdddz = box(QStringLiteral("'|"), 20);
    CmdddOk = new QPushButton(QStringLiteral("确定"), this);
    CmdddCancel = new QPushButton(QStringLiteral("取消"), this);
    lblInfoError = new QLabel(this);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(Txtddbm, 1);
    codeRow->addWidget(new QLabel(QStringLiteral("3位"), this));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("仓库代码:"), codeRow);
    form->addRow(QStringLiteral("仓库名称:"), Txtddmc);
    form->addRow(QStringLiteral("仓库地址:"), Txtdddz);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdddOk);
    buttons->addWidget(CmdddCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblInfoError);
    layout->addLayout(buttons);
    resize(340, 170);
    connect(CmdddOk, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(CmdddCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmSheZhiCfddadd::enableOk() { CmdddOk->setEnabled(!Txtddbm->text().isEmpty() && !Txtddmc->text().isEmpty()); }

bool FrmSheZhiCfddadd::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only Enter without Shift moves on; other keys reach the box as usual.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->modifiers() & Qt::ShiftModifier)
        return QDialog::eventFilter(watched, event);
    const auto moveTo = [](QLineEdit* next) {
        next->setFocus();
        next->selectAll();
    };
    // "A1" has two characters and brings the message, "A01" moves to the name. Returning true
    // consumes the key in both cases, so the dialog does not take Enter as a press of its default
    // button.
    if (watched == Txtddbm) {
        if (Txtddbm->text().isEmpty())
            errorLabel_->Show(QStringLiteral("请输入仓库代码!"), Txtddbm);
        else if (Txtddbm->text().size() < 3)
            errorLabel_->Show(QStringLiteral("仓库代码为三位,请重新输入!"), Txtddbm, true);
        else
            moveTo(Txtddmc);
        return true;
    }
    if (watched == Txtddmc) {
        if (Txtddmc->text().isEmpty())
            errorLabel_->Show(QStringLiteral("请输入仓库名称!"), Txtddmc);
        else
            moveTo(Txtdddz);
        return true;
    }
    // While the button is disabled, Enter in the address box falls through to the dialog's normal
    // handling.
    if (watched == Txtdddz && CmdddOk->isEnabled()) {
        CmdddOk->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool FrmSheZhiCfddadd::OkClick()
{
    errorLabel_->Clear();
    // The digest is left empty here, as Modify receives the loaded one separately.
    const JxcWarehouses::Warehouse w{Txtddbm->text(), Txtddmc->text(), Txtdddz->text(), {}};
    QString refusal;
    try {
        refusal = oldCode_.isEmpty() ? JxcWarehouses::Add(w) : JxcWarehouses::Modify(oldCode_, loaded_, w);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    if (!refusal.isEmpty()) {
        // A refusal is shown at the code box, whichever value caused it, and the entered text
        // stays.
        errorLabel_->Show(refusal, Txtddbm, true);
        return false;
    }
    // The list is told only after the store has accepted the record, since it reads the warehouse
    // back by its new code. The flag makes it drop the old entry when an existing warehouse was
    // changed.
    if (list_)
        list_->AddFrmSheZhiCfddview(!oldCode_.isEmpty(), w.code);
    if (!oldCode_.isEmpty()) {
        accept();
        return true;
    }
    Txtddbm->clear();
    Txtddmc->clear();
    Txtdddz->clear();
    Txtddbm->setFocus();
    // Must follow the clearing: the empty boxes become the state that mayLeave compares with, so
    // the record just saved does not count as an unsaved change.
    shown_->remember();
    return true;
}

void FrmSheZhiCfddadd::reject()
{
    // Cancel, Esc and closing the window all arrive here, as reject is virtual. OkClick serves as
    // the save step and reports by its result whether the record was stored.
    if (shown_->mayLeave([this] { return OkClick(); }))
        QDialog::reject();
}
