// The preset-chart window reads the model's chart of the wizard's selected industry.
#include "bookadmin/SYS_AcctBook_Create_yskm.h"

#include "bookadmin/store/NewAcctBook.h"
#include "bookadmin/SYS_AcctBook_Create.h"
#include "core/basFile.h"
#include "platform/vb/vb.h"
#include "core/Pictures.h"
#include "core/SqlHelper.h"
#include "core/mdlGlobal.h"
#include "platform/ui/FormControls.h"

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
    // Image 1 for an account, 3 for one with sub-accounts and 2 for that one opened.
    connect(TreeView1_, &QTreeWidget::itemExpanded, this,
            [](QTreeWidgetItem* node) { node->setIcon(0, Pictures::Icon(QStringLiteral("tree-folder-open"))); });
    connect(TreeView1_, &QTreeWidget::itemCollapsed, this,
            [](QTreeWidgetItem* node) { node->setIcon(0, Pictures::Icon(QStringLiteral("tree-folder"))); });
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Enter on an account of the tree leaves the window open.
    close->setAutoDefault(false);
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
        const QIcon account = Pictures::Icon(QStringLiteral("tree-account"));
        const QIcon parentIcon = Pictures::Icon(QStringLiteral("tree-folder"));
        QHash<QString, QTreeWidgetItem*> nodes;
        for (; !rs->eof(); rs->moveNext()) {
            const QString code = vb::Nz(rs->field(0), QString()).toString();
            const QString name = vb::Nz(rs->field(1), QString()).toString();
            const QString parent = vb::Nz(rs->field(2), QString()).toString();
            QTreeWidgetItem* node = nullptr;
            if (!parent.isEmpty() && nodes.contains(parent + u'p')) {
                QTreeWidgetItem* parentNode = nodes.value(parent + u'p');
                parentNode->setIcon(0, parentIcon);
                node = new QTreeWidgetItem(parentNode);
            } else if (!parent.isEmpty()) {
                throw jet::JetError(35601, QStringLiteral("元素没有找到。"));
            } else {
                node = new QTreeWidgetItem(TreeView1_);
            }
            node->setText(0, code + QStringLiteral("     ") + name);
            node->setIcon(0, account);
            nodes.insert(code + u'p', node);
        }
        rs->close();
    } catch (const std::exception& error) {
        if (rs)
            rs->close();
        mdlGlobal::ShowError(error);
    }
}
