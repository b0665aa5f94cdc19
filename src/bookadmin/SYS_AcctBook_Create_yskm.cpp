// The preset-chart window reads the model's chart of the wizard's selected industry.
#include "bookadmin/SYS_AcctBook_Create_yskm.h"

#include "bookadmin/NewAcctBook.h"
#include "bookadmin/SYS_AcctBook_Create.h"
#include "bookadmin/basFile.h"
#include "platform/vb/vb.h"
#include "core/SqlHelper.h"
#include "core/mdlGlobal.h"

#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

SYS_AcctBook_Create_yskm::SYS_AcctBook_Create_yskm(SYS_AcctBook_Create* wizard) : QDialog(wizard)
{
    setObjectName(QStringLiteral("SYS_AcctBook_Create_yskm"));
    setWindowTitle(QStringLiteral("预设科目表"));
    lblTrade_ = new QLabel(this);
    lblTrade_->setObjectName(QStringLiteral("Label1"));
    TreeView1_ = new QTreeWidget(this);
    TreeView1_->setObjectName(QStringLiteral("TreeView1"));
    TreeView1_->setHeaderHidden(true);
    TreeView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTrade_);
    layout->addWidget(TreeView1_, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(420, 480);
    mdlGlobal::FixSystemFonts(this);

    auto* list = wizard ? wizard->findChild<QListWidget*>(QStringLiteral("lstTrade")) : nullptr;
    if (!list || !list->currentItem())
        return;
    lblTrade_->setText(list->currentItem()->text());
    loadChart(list->currentItem()->data(Qt::UserRole).toInt());
}

void SYS_AcctBook_Create_yskm::loadChart(int tradeId)
{
    SqlHelper sql;
    jet::RecordsetPtr rs;
    try {
        sql.Init(basFile::GetAppPath() + QStringLiteral("Corvane.MDL"), basFile::GetAppPath() + QStringLiteral("System.mdw"));
        rs = sql.ExecuteReader(QStringLiteral("SELECT [kmdm], [kmmc], [sjkm] FROM [%1] WHERE [kmdm] IS NOT NULL ORDER BY [kmdm]")
                                   .arg(NewAcctBook::ChartTable(tradeId)));
        QHash<QString, QTreeWidgetItem*> nodes;
        for (; !rs->eof(); rs->moveNext()) {
            const QString code = vb::Nz(rs->field(0), QString()).toString();
            const QString name = vb::Nz(rs->field(1), QString()).toString();
            const QString parent = vb::Nz(rs->field(2), QString()).toString();
            QTreeWidgetItem* node = nullptr;
            if (!parent.isEmpty() && nodes.contains(parent + u'p')) {
                node = new QTreeWidgetItem(nodes.value(parent + u'p'));
            } else if (!parent.isEmpty()) {
                throw jet::JetError(35601, QStringLiteral("元素没有找到。"));
            } else {
                node = new QTreeWidgetItem(TreeView1_);
            }
            node->setText(0, code + QStringLiteral("     ") + name);
            nodes.insert(code + u'p', node);
        }
        rs->close();
    } catch (const std::exception& error) {
        if (rs)
            rs->close();
        mdlGlobal::ShowError(error);
    }
}
