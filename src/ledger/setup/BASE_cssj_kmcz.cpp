#include "ledger/setup/BASE_cssj_kmcz.h"

#include "platform/dialogs/Dialogs.h"
#include "core/UIBasic.h"
#include "core/mdlGlobal.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

BASE_cssj_kmcz::BASE_cssj_kmcz(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("BASE_cssj_kmcz"));
    setWindowTitle(QStringLiteral("科目查找"));
    txtCode_ = new QLineEdit(this);
    txtCode_->setObjectName(QStringLiteral("txtCode"));
    txtCode_->setMinimumWidth(180);
    auto* pick = new QPushButton(QStringLiteral(".."), this);
    pick->setObjectName(QStringLiteral("cmdPick"));
    pick->setFixedWidth(28);
    pick->setAutoDefault(false);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("科目代码："), this));
    row->addWidget(txtCode_, 1);
    row->addWidget(pick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);

    connect(pick, &QPushButton::clicked, this, [this] { UIBasic::PickAccountToTextBox(txtCode_, false); });
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    mdlGlobal::FixSystemFonts(this);
}

void BASE_cssj_kmcz::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F3 && txtCode_->hasFocus()) {
        UIBasic::PickAccountToTextBox(txtCode_, false);
        return;
    }
    QDialog::keyPressEvent(event);
}

void BASE_cssj_kmcz::Confirm() { accept(); }

int BASE_cssj_kmcz::Ask(QWidget* owner)
{
    if (owner)
        move(owner->geometry().center() - rect().center());
    txtCode_->setFocus();
    const bool confirmed = dialogs::ShowModal(*this) == QDialog::Accepted;
    return confirmed && !AccountCode().isEmpty() ? 1 : 0;
}

QString BASE_cssj_kmcz::AccountCode() const { return txtCode_->text().trimmed(); }
