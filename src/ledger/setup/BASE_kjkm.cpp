// The chart of accounts window. The tree holds the real accounts (auxiliary sub-accounts are not
// shown); a node's key is "p" and the code, its text the code, five blanks and the name.
#include "ledger/setup/BASE_kjkm.h"

#include "ledger/store/AccountEditor.h"
#include "ledger/store/AuxCategories.h"
#include "ledger/setup/BASE_kjkm_Copy.h"
#include "ledger/setup/BASE_kjkm_Edit.h"
#include "ledger/store/ChartSql.h"
#include "ledger/store/mAccount.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/KeyCodes.h"
#include "core/CErrorLabel.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "reports/engine/GridReportSettings.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(BASE_kjkm)

namespace {

constexpr int kKeyRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kIconPixels = 16;
constexpr int kFindLength = 20;

// Our own three pictures: a closed folder, a sheet, an open folder.
QIcon treeIcon(BASE_kjkm::Image image)
{
    QPixmap pixmap(kIconPixels, kIconPixels);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x5A, 0x4A, 0x1E), 1));
        if (image == BASE_kjkm::ImageLeaf) {
            p.setBrush(Qt::white);
            p.drawRect(QRectF(3.5, 1.5, 9, 13));
            p.setPen(QPen(QColor(0x1F, 0x4E, 0x8C), 1));
            for (int y = 5; y <= 11; y += 3)
                p.drawLine(QPointF(5.5, y + 0.5), QPointF(10.5, y + 0.5));
        } else {
            p.setBrush(QColor(0xE8, 0xC0, 0x4A));
            p.drawRect(QRectF(1.5, 4.5, 13, 9));
            p.drawRect(QRectF(1.5, 2.5, 5, 2));
            if (image == BASE_kjkm::ImageOpen) {
                p.setBrush(QColor(0xF6, 0xDC, 0x7C));
                p.drawPolygon(QPolygonF({QPointF(4.5, 7.5), QPointF(15.5, 7.5), QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
            }
        }
    }
    return QIcon(pixmap);
}

QString nodeText(const QString& code, const QString& name) { return code + BASE_kjkm::kGap + name; }

QPushButton* newButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

BASE_kjkm::BASE_kjkm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("BASE_kjkm"));
    setWindowTitle(QStringLiteral("会计科目"));
    setSizeGripEnabled(true);

    tvList_ = new QTreeWidget(this);
    tvList_->setObjectName(QStringLiteral("tvList"));
    tvList_->setHeaderHidden(true);
    tvList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvList_->setMinimumSize(420, 360);
    QFont treeFont(QStringLiteral("宋体"));
    treeFont.setPointSize(11);
    tvList_->setFont(treeFont);
    tvList_->installEventFilter(this);

    txtFind_ = new QLineEdit(this);
    txtFind_->setObjectName(QStringLiteral("txtFind"));
    txtFind_->setMaxLength(kFindLength);
    txtFind_->installEventFilter(this);
    // Also after a click, whose caret would otherwise undo the selection: the next search replaces the text.
    ui::SelectAllOnFocus(txtFind_);
    tbrFind_ = new QToolBar(this);
    tbrFind_->setObjectName(QStringLiteral("tbrFind"));
    QAction* find = tbrFind_->addAction(QStringLiteral("查找"));
    find->setToolTip(QStringLiteral("按科目名称查找下一个"));
    connect(find, &QAction::triggered, this, [this] { FindNextByName(); });

    lblInfoError_ = new QLabel(this);
    lblInfoError_->setObjectName(QStringLiteral("lblInfoError"));

    cmdCopy_ = newButton(QStringLiteral("复制(&C)..."), QStringLiteral("cmdCopy"), this);
    cmdOK_ = newButton(QStringLiteral("确定"), QStringLiteral("cmdOK"), this);
    cmdDelete_ = newButton(QStringLiteral("删除(&D)"), QStringLiteral("cmdDelete"), this);
    cmdModify_ = newButton(QStringLiteral("修改(&M)..."), QStringLiteral("cmdModify"), this);
    cmdAdd_ = newButton(QStringLiteral("增加(&A)..."), QStringLiteral("cmdAdd"), this);
    cmdPrint_ = newButton(QStringLiteral("打印(&P)..."), QStringLiteral("cmdPrint"), this);
    cmdClose_ = newButton(QStringLiteral("关闭"), QStringLiteral("cmdClose"), this);
    for (QPushButton* b : {cmdCopy_, cmdOK_, cmdDelete_, cmdModify_, cmdAdd_, cmdPrint_, cmdClose_})
        b->setAutoDefault(false);

    auto* findRow = new QHBoxLayout;
    findRow->addWidget(new QLabel(QStringLiteral("查找科目名称："), this));
    findRow->addWidget(txtFind_, 1);
    findRow->addWidget(tbrFind_);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {cmdAdd_, cmdModify_, cmdDelete_, cmdCopy_, cmdPrint_})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdClose_);
    auto* body = new QHBoxLayout;
    body->addWidget(tvList_, 1);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(findRow);
    layout->addLayout(body, 1);
    layout->addWidget(lblInfoError_);

    connect(cmdAdd_, &QPushButton::clicked, this, [this] { Add(); });
    connect(cmdModify_, &QPushButton::clicked, this, [this] { Modify(); });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] { Delete(); });
    connect(cmdCopy_, &QPushButton::clicked, this, [this] { Copy(); });
    connect(cmdPrint_, &QPushButton::clicked, this, [this] { Print(); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cmdClose_, &QPushButton::clicked, this, [this] { CloseWindow(); });
    connect(tvList_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) { NodeDoubleClicked(node); });
    // Only parents change their picture: expanding the whole tree reports its leaves as well.
    connect(tvList_, &QTreeWidget::itemExpanded, this, [](QTreeWidgetItem* node) {
        if (node->childCount() > 0)
            setImage(node, ImageOpen);
    });
    connect(tvList_, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* node) {
        if (node->childCount() > 0)
            setImage(node, ImageParent);
    });

    Form_Load();
}

BASE_kjkm::~BASE_kjkm() = default;

void BASE_kjkm::Form_Load()
{
    const auto hourglass = Factory::NewMouse(vbHourglass);
    errorLabel_ = Factory::NewErrorLabel(lblInfoError_, kMessageLineTwips);
    mdlGlobal::FixSystemFonts(this);
    bool mayChange = false;
    try {
        mayChange = mdlGlobal::HasRight(QStringLiteral("x22"));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    for (QPushButton* b : {cmdAdd_, cmdModify_, cmdDelete_, cmdCopy_})
        b->setEnabled(mayChange);
    setIsMaintained(false);
    acctStarted_ = Factory::NewBaseInfo()->IsAcctStarted();
    BuildTree();
}

void BASE_kjkm::setIsMaintained(bool value)
{
    isMaintained_ = value;
    cmdOK_->setEnabled(!value);
}

void BASE_kjkm::setAcctiveItem(const QString& code)
{
    acctiveItem_ = code;
    SelectAccountNode(code);
}

QPushButton* BASE_kjkm::button(const QString& name) const { return findChild<QPushButton*>(name); }

void BASE_kjkm::setImage(QTreeWidgetItem* node, Image image)
{
    node->setData(0, kImageRole, int(image));
    node->setIcon(0, treeIcon(image));
}

int BASE_kjkm::imageOf(const QTreeWidgetItem* node) { return node ? node->data(0, kImageRole).toInt() : 0; }

QString BASE_kjkm::codeOf(const QTreeWidgetItem* node)
{
    return node ? node->data(0, kKeyRole).toString().mid(1) : QString();
}

QTreeWidgetItem* BASE_kjkm::nodeOf(const QString& code) const
{
    const QString key = QLatin1Char('p') + code;
    for (QTreeWidgetItemIterator it(tvList_); *it; ++it) {
        if ((*it)->data(0, kKeyRole).toString() == key)
            return *it;
    }
    return nullptr;
}

QString BASE_kjkm::selectedCode() const { return codeOf(tvList_->currentItem()); }

void BASE_kjkm::BuildTree()
{
    tvList_->clear();
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Facctid, kmname, sjkm FROM qpyeyjlj "
                                                   "WHERE NOT IsNull(Facctid) AND IsNull(Kmbj) ORDER BY Facctid"),
                                    jet::dbOpenSnapshot);
    QHash<QString, QTreeWidgetItem*> nodes;
    for (; !rs->eof(); rs->moveNext()) {
        const QString code = chart::text(rs->field(0));
        const QString parent = chart::text(rs->field(2));
        QTreeWidgetItem* parentNode = parent.isEmpty() ? nullptr : nodes.value(parent);
        if (!parent.isEmpty() && !parentNode)
            continue; // a parent the chart lacks: the original's tree refused such a node as well
        auto* node = parentNode ? new QTreeWidgetItem(parentNode) : new QTreeWidgetItem(tvList_);
        node->setText(0, nodeText(code, chart::text(rs->field(1))));
        node->setData(0, kKeyRole, QLatin1Char('p') + code);
        nodes.insert(code, node);
    }
    rs->close();
    for (QTreeWidgetItemIterator it(tvList_); *it; ++it)
        setImage(*it, (*it)->childCount() > 0 ? ImageParent : ImageLeaf);
    if (tvList_->topLevelItemCount() > 0)
        tvList_->setCurrentItem(tvList_->topLevelItem(0));
}

void BASE_kjkm::SelectAccountNode(const QString& code)
{
    if (QTreeWidgetItem* node = nodeOf(code)) {
        tvList_->setCurrentItem(node);
        tvList_->scrollToItem(node);
    }
}

void BASE_kjkm::TreeRefresh(const QString& code)
{
    BuildTree();
    SelectAccountNode(code);
}

void BASE_kjkm::addAccountNode(const QString& parent, const QString& code, const QString& name)
{
    QTreeWidgetItem* node = nullptr;
    if (QTreeWidgetItem* parentNode = parent.isEmpty() ? nullptr : nodeOf(parent)) {
        node = new QTreeWidgetItem(parentNode);
        setImage(parentNode, ImageParent);
        parentNode->setExpanded(true);
    } else {
        // The root level stays in the order of its texts.
        int row = 0;
        const QString text = nodeText(code, name);
        while (row < tvList_->topLevelItemCount() && tvList_->topLevelItem(row)->text(0) < text)
            ++row;
        node = new QTreeWidgetItem();
        tvList_->insertTopLevelItem(row, node);
    }
    node->setText(0, nodeText(code, name));
    node->setData(0, kKeyRole, QLatin1Char('p') + code);
    setImage(node, ImageLeaf);
}

void BASE_kjkm::setNodeName(const QString& code, const QString& name)
{
    if (QTreeWidgetItem* node = nodeOf(code))
        node->setText(0, nodeText(code, name));
}

void BASE_kjkm::FindNextByName()
{
    const QString wanted = txtFind_->text();
    if (wanted.isEmpty())
        return;
    QList<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator it(tvList_); *it; ++it)
        nodes << *it;
    const qsizetype selected = nodes.indexOf(tvList_->currentItem());
    const qsizetype start = selected >= 0 && selected < nodes.size() - 1 ? selected + 1 : 0;
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        QTreeWidgetItem* node = nodes[(start + i) % nodes.size()];
        const QString name = node->text(0).mid(codeOf(node).size() + kGap.size());
        if (name.contains(wanted, Qt::CaseInsensitive)) {
            tvList_->setCurrentItem(node);
            tvList_->scrollToItem(node);
            return;
        }
    }
}

void BASE_kjkm::openEditor()
{
    try {
        BASE_kjkm_Edit editor(this);
        dialogs::ShowModal(editor);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void BASE_kjkm::Add()
{
    ReworkSubject = false;
    openEditor();
}

void BASE_kjkm::Modify()
{
    if (!cmdModify_->isEnabled() || !tvList_->currentItem())
        return;
    ReworkSubject = true;
    openEditor();
}

void BASE_kjkm::Copy()
{
    if (!cmdCopy_->isEnabled() || !tvList_->currentItem())
        return;
    bCopySuccess = false;
    try {
        BASE_kjkm_Copy copy(this);
        dialogs::ShowModal(copy);
        if (bCopySuccess)
            BuildTree();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void BASE_kjkm::Print()
{
    try {
        reports::MarkCalled(QStringLiteral("kjkm"));
        FormRegistry::ShowByName(QStringLiteral("PUB_Report"), this, {{QStringLiteral("transdata"), 10}});
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void BASE_kjkm::Confirm()
{
    QTreeWidgetItem* node = tvList_->currentItem();
    if (!node)
        return;
    mdlGlobal::gstrPickResult = mustReturnDetailed_ && node->childCount() > 0 ? QString() : codeOf(node);
    accept();
}

void BASE_kjkm::CloseWindow()
{
    if (!isMaintained_)
        mdlGlobal::gstrPickResult.clear();
    reject();
}

void BASE_kjkm::NodeDoubleClicked(QTreeWidgetItem* node)
{
    if (!node)
        return;
    tvList_->setCurrentItem(node);
    if (isMaintained_) {
        if (node->childCount() == 0)
            Modify();
    } else if (node->childCount() == 0 || !mustReturnDetailed_) {
        Confirm();
    }
}

bool BASE_kjkm::deletionRefused(QTreeWidgetItem* node, const QString& code)
{
    const auto refuse = [&](const QString& message) {
        errorLabel_->Show(message, tvList_);
        return true;
    };
    if (node->childCount() > 0)
        return refuse(QStringLiteral("该科目下设有明细科目，不能删除！"));
    const QString kind = chart::text(mdlDAO::GetScalar(QStringLiteral("SELECT kmxz FROM qpyeyjlj WHERE Facctid = ") + chart::q(code)));
    if (kind == QStringLiteral("固定资产") || kind == QStringLiteral("累计折旧"))
        return refuse(QStringLiteral("不能删除固定资产或累计折旧科目！"));
    if (AccountEditor::HasPeriodValues(code))
        return refuse(QStringLiteral("科目【") + code
                      + (acctStarted_ ? QStringLiteral("】有余额，不能删除！") : QStringLiteral("】已录入期初数据，不能删除！")));
    if (mAccount::ReportAccountUsage(code)) {
        const int answer = dialogs::MsgBox(QStringLiteral("科目【") + code + QStringLiteral("】已有业务发生，不能删除！是否查看报告？"),
                                           dialogs::vbYesNo | dialogs::vbExclamation, chart::kTitle);
        if (answer == dialogs::vbYes)
            FormRegistry::ShowByName(QStringLiteral("PUB_Note"), this, {{QStringLiteral("BgType"), QStringLiteral("删除科目报告")}});
        mAccount::ClearAccountUsageReport();
        return true;
    }
    return false;
}

void BASE_kjkm::Delete()
{
    QTreeWidgetItem* node = tvList_->currentItem();
    if (!node || !cmdDelete_->isEnabled())
        return;
    const QString code = codeOf(node);
    try {
        if (deletionRefused(node, code))
            return;
        if (dialogs::MsgBox(QStringLiteral("真的要删除吗？"), dialogs::vbYesNo | dialogs::vbExclamation, chart::kTitle)
            != dialogs::vbYes)
            return;
        const QString parent = codeOf(node->parent());
        if (const QString refusal = AccountEditor::DeleteAccount(code, node->text(0).mid(code.size() + kGap.size()), parent, acctStarted_); !refusal.isEmpty()) {
            errorLabel_->Show(refusal, tvList_);
            return;
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    QTreeWidgetItem* parentNode = node->parent();
    delete node;
    if (parentNode && parentNode->childCount() == 0)
        setImage(parentNode, ImageLeaf);
    if (QTreeWidgetItem* now = tvList_->currentItem(); now && now->childCount() == 0)
        setImage(now, ImageLeaf);
    tvList_->setFocus();
}

bool BASE_kjkm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = ui::keyCode(*static_cast<QKeyEvent*>(event));
        if (watched == txtFind_ && (key == ui::vbKeyReturn || key == ui::vbKeyF1 + 2)) {
            FindNextByName();
            return true;
        }
        if (watched == tvList_ && key == ui::vbKeyReturn) {
            Modify();
            return true;
        }
        if (watched == tvList_ && key == ui::vbKeyDelete) {
            Delete();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
