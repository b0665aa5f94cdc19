/*
 * Shows the given lines and turns the two buttons into an answer kept in stop_. Both buttons close
 * the dialog through accept(), so its result code does not tell them apart; the caller must read
 * StopClosing() after the dialog has ended. Esc and the title bar go through reject() and leave
 * stop_ empty.
 */
#include "periodend/SETTLE_qmjz_gdzcql.h"

#include "core/mdlGlobal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

SETTLE_qmjz_gdzcql::SETTLE_qmjz_gdzcql(QWidget* parent, const QStringList& lines) : QDialog(parent)
{
    setObjectName(QStringLiteral("SETTLE_qmjz_gdzcql"));
    setWindowTitle(QStringLiteral("固定资产清理明细表"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral("以下固定资产已使用到期，请进行固定资产清理（减少）或固定资产变动（主要是年限或工作量的调整）："), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* list = new QListWidget(this);
    list->setObjectName(QStringLiteral("List1"));
    list->addItems(lines);
    layout->addWidget(list, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("是否继续结账？"), this), 1);
    auto* goOn = new QPushButton(QStringLiteral("继续"), this);
    goOn->setObjectName(QStringLiteral("Command1"));
    auto* stop = new QPushButton(QStringLiteral("取消"), this);
    stop->setObjectName(QStringLiteral("Command2"));
    row->addWidget(goOn);
    row->addWidget(stop);
    layout->addLayout(row);
    connect(goOn, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(stop, &QPushButton::clicked, this, [this] { Command2_Click(); });
    resize(460, 300);
    mdlGlobal::FixSystemFonts(this);
}

void SETTLE_qmjz_gdzcql::Command1_Click()
{
    // Storing false differs from storing nothing: it overrides an earlier answer to stop, while an
    // empty stop_ lets that one stand.
    stop_ = false;
    accept();
}

void SETTLE_qmjz_gdzcql::Command2_Click()
{
    stop_ = true;
    accept();
}
