#include "inventory/masterdata/FrmSheZhichlbadd.h"

#include "core/CErrorLabel.h"
#include "core/Factory.h"
#include "core/mdlGlobal.h"
#include "inventory/masterdata/FrmSheZhiChlb.h"
#include "inventory/store/JxcCategories.h"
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

int gblnEditCategory = 0;

FrmSheZhichlbadd::FrmSheZhichlbadd(FrmSheZhiChlb* tree, const QString& oldCode, QWidget* owner)
    : QDialog(owner), tree_(tree), oldCode_(oldCode)
{
    shown_ = new ui::ShownRecord(this);
    build();
    errorLabel_ = Factory::NewErrorLabel(lblInfoError, kMessageLineTwips);
    Lbllbadd->setText(QLatin1Char('[') + JxcCategories::Getbmcd().bmbm + QLatin1Char(']'));
    if (gblnEditCategory == 0) {
        setWindowTitle(QStringLiteral(" 增加存货类别"));
    } else {
        setWindowTitle(QStringLiteral(" 修改存货类别"));
        const JxcCategories::Category shown = JxcCategories::Find(oldCode_);
        loaded_ = shown.loaded;
        TxtlbMc->setText(shown.name);
        TxtlbBm->setText(oldCode_.toUpper());
        TxtlbBm->selectAll();
    }
    enableOk();
}

FrmSheZhichlbadd::~FrmSheZhichlbadd() = default;

void FrmSheZhichlbadd::build()
{
    setObjectName(QStringLiteral("FrmSheZhichlbadd"));
    TxtlbBm = new QLineEdit(this);
    TxtlbBm->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[A-Za-z0-9]*$")), TxtlbBm));
    TxtlbMc = new QLineEdit(this);
    ui::RefuseCharacters(TxtlbMc, QStringLiteral("'|"));
    TxtlbMc->setMaxLength(50);
    Lbllbadd = new QLabel(this);
    cmdlbOk = new QPushButton(QStringLiteral("确定"), this);
    cmdlbclose = new QPushButton(QStringLiteral("取消"), this);
    lblInfoError = new QLabel(this);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(TxtlbBm, 1);
    codeRow->addWidget(Lbllbadd);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("类别代码:"), codeRow);
    form->addRow(QStringLiteral("类别名称:"), TxtlbMc);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdlbOk);
    buttons->addWidget(cmdlbclose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblInfoError);
    layout->addLayout(buttons);
    resize(360, 150);
    for (QLineEdit* box : {TxtlbBm, TxtlbMc}) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this] { enableOk(); });
        // Typing clears the message; the keys that select a refused code for retyping must not.
        connect(box, &QLineEdit::textEdited, this, [this] { errorLabel_->Clear(); });
    }
    connect(cmdlbOk, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(cmdlbclose, &QPushButton::clicked, this, [this] {
        reject();
        if (!isVisible()) // the question may keep the editor, which still edits its category
            gblnEditCategory = 0;
    });
}

void FrmSheZhichlbadd::enableOk() { cmdlbOk->setEnabled(!TxtlbBm->text().isEmpty() && !TxtlbMc->text().isEmpty()); }

bool FrmSheZhichlbadd::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || (watched != TxtlbBm && watched != TxtlbMc))
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    if (watched == TxtlbBm) {
        if (TxtlbBm->text().isEmpty())
            errorLabel_->Show(QStringLiteral("请输入类别代码!"), TxtlbBm);
        else if (TxtlbBm->text().size() > JxcCategories::Getbmcd().total())
            errorLabel_->Show(QStringLiteral("您输入的代码错误，请重新输入！"), TxtlbBm, true);
        else {
            TxtlbMc->setFocus();
            TxtlbMc->selectAll();
        }
    } else if (TxtlbMc->text().isEmpty()) {
        errorLabel_->Show(QStringLiteral("请输入类别名称!"), TxtlbMc);
    } else {
        cmdlbOk->setFocus();
    }
    return true;
}

bool FrmSheZhichlbadd::OkClick()
{
    errorLabel_->Clear();
    const QString code = TxtlbBm->text().trimmed();
    const QString name = TxtlbMc->text();
    QString refusal;
    try {
        refusal = gblnEditCategory == 0 ? JxcCategories::Add(code, name) : JxcCategories::Modify(oldCode_, loaded_, code.toUpper(), name);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    if (!refusal.isEmpty()) {
        errorLabel_->Show(refusal, TxtlbBm, true);
        return false;
    }
    if (tree_) {
        tree_->IniList();
        if (pIndex > 0)
            tree_->selectIndex(pIndex);
    }
    if (gblnEditCategory == 0) {
        TxtlbBm->clear();
        TxtlbMc->clear();
        TxtlbBm->setFocus();
        shown_->remember();
        return true;
    }
    gblnEditCategory = 0;
    accept();
    return true;
}

void FrmSheZhichlbadd::reject()
{
    if (shown_->mayLeave([this] { return OkClick(); }))
        QDialog::reject();
}
