#include "inventory/masterdata/FrmSheZhiChdm.h"

#include "core/CErrorLabel.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/masterdata/FrmSheZhiChDmAdd.h"
#include "inventory/masterdata/FrmSheZhiChlb.h"
#include "inventory/store/JxcItems.h"
#include "inventory/masterdata/JxcListWindow.h"
#include "inventory/store/JxcSql.h"
#include "platform/dialogs/Dialogs.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

CORVANE_REGISTER_FORM(FrmSheZhiChdm)

namespace {
// an item's digest as the list read it: its delete is refused when another operator changed it since
constexpr int kItemListDigestRole = Qt::UserRole + 1;
const QString kItemPickAny = QStringLiteral("代码");
const QString kItemPickForSale = QStringLiteral("销售代码");
}

FrmSheZhiChdm::FrmSheZhiChdm(QWidget* owner) : QDialog(owner), role_(mdlGlobal::gstrFindField)
{
    build();
    errorLabel_ = Factory::NewErrorLabel(lblInfoError, kMessageLineTwips);
    fill({});
}

FrmSheZhiChdm::~FrmSheZhiChdm() = default;

bool FrmSheZhiChdm::isPicker() const { return role_ == kItemPickAny || role_ == kItemPickForSale; }
bool FrmSheZhiChdm::salesOnly() const { return role_ == kItemPickForSale; }

void FrmSheZhiChdm::build()
{
    setObjectName(QStringLiteral("FrmSheZhiChdm"));
    setWindowTitle(QStringLiteral("设置存货编码"));
    ListView1 = new QTreeWidget(this);
    ListView1->setColumnCount(3);
    ListView1->setHeaderHidden(true);
    ListView1->setRootIsDecorated(false);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->installEventFilter(this);
    const JxcListButtons b = BuildListWindow(*this, *ListView1, isPicker(), true);
    Command4 = b.add;
    Command5 = b.modify;
    Command6 = b.remove;
    Command3 = b.print;
    Command2 = b.ok;
    Command1 = b.close;
    lblInfoError = b.message;
    Command7 = b.filter;
    resize(560, 380);

    connect(Command4, &QPushButton::clicked, this, [this] { AddClick(); });
    connect(Command5, &QPushButton::clicked, this, [this] { ModifyClick(); });
    connect(Command6, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(Command3, &QPushButton::clicked, this, [this] { PrintClick(); });
    connect(Command7, &QPushButton::clicked, this, [this] { FilterClick(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Choose(); });
    connect(Command1, &QPushButton::clicked, this, [this] {
        mdlGlobal::gstrFindValue.clear();
        reject();
    });
    connect(ListView1, &QTreeWidget::itemActivated, this, [this] { isPicker() ? Choose() : ModifyClick(); });
}

// The columns keep their shares of the list's width as it resizes.
bool FrmSheZhiChdm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListView1 && event->type() == QEvent::Resize) {
        const int width = ListView1->width();
        ListView1->setColumnWidth(0, int(width * 0.170));
        ListView1->setColumnWidth(1, int(width * 0.452));
        ListView1->setColumnWidth(2, int(width * 0.244));
    }
    return QDialog::eventFilter(watched, event);
}

// categoryPrefix empty: every item with its model (规格型号); else the category's items with their category.
void FrmSheZhiChdm::fill(const QString& categoryPrefix)
{
    ListView1->clear();
    QStringList where;
    if (salesOnly())
        where << QStringLiteral("[chsfxs]<>0");
    if (!categoryPrefix.isEmpty())
        where << QStringLiteral("Left([chlb], %1)=%2").arg(categoryPrefix.size()).arg(JxcSql::q(categoryPrefix));
    const int third = categoryPrefix.isEmpty() ? 2 : 3;
    // the columns of JxcItems::ListedItemSql, so that each row's digest is the one its delete compares
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [chdm], [chmc], [chggxh], [chlb] FROM [cunhuodaima]%1 ORDER BY [chdm]")
                                        .arg(where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))));
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    for (; !rs->eof(); rs->moveNext()) {
        auto* row = new QTreeWidgetItem(ListView1, {vb::CStr(rs->field(0)), vb::CStr(rs->field(1)), vb::CStr(rs->field(third))});
        row->setIcon(0, icon);
        row->setData(0, kItemListDigestRole, loadedrecord::RowFingerprint({rs->field(0), rs->field(1), rs->field(2), rs->field(3)}));
    }
    if (ListView1->topLevelItemCount() > 0)
        ListView1->setCurrentItem(ListView1->topLevelItem(0));
}

QString FrmSheZhiChdm::selectedCode() const
{
    const QTreeWidgetItem* row = ListView1->currentItem();
    return row ? row->text(0).trimmed() : QString();
}

bool FrmSheZhiChdm::selectCode(const QString& code)
{
    const auto found = ListView1->findItems(code, Qt::MatchFixedString, 0);
    if (found.isEmpty())
        return false;
    ListView1->setCurrentItem(found.first());
    return true;
}

void FrmSheZhiChdm::AddListView(bool replaced, const QString& code, const QString& name, const QString& third)
{
    if (replaced)
        delete ListView1->currentItem();
    auto* row = new QTreeWidgetItem(ListView1, {code, name, third});
    row->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
    ListView1->sortItems(0, Qt::AscendingOrder);
    ListView1->setCurrentItem(row);
}

void FrmSheZhiChdm::Choose()
{
    if (isPicker() && ListView1->topLevelItemCount() > 0 && ListView1->currentItem())
        mdlGlobal::gstrFindValue = selectedCode();
    accept();
}

void FrmSheZhiChdm::showEditor(bool modify)
{
    const int row = ListView1->indexOfTopLevelItem(ListView1->currentItem());
    FrmSheZhiChDmAdd editor(this, modify ? selectedCode() : QString(), this);
    dialogs::ShowModal(editor);
    if (modify && row >= 0 && row < ListView1->topLevelItemCount())
        ListView1->setCurrentItem(ListView1->topLevelItem(row));
    ListView1->setFocus();
}

void FrmSheZhiChdm::AddClick()
{
    errorLabel_->Clear();
    showEditor(false);
}

void FrmSheZhiChdm::ModifyClick()
{
    errorLabel_->Clear();
    if (ListView1->topLevelItemCount() == 0) {
        errorLabel_->Show(QStringLiteral("当前无可编辑的记录!"));
        return;
    }
    if (ListView1->currentItem())
        showEditor(true);
}

void FrmSheZhiChdm::DeleteClick()
{
    errorLabel_->Clear();
    if (ListView1->topLevelItemCount() == 0) {
        errorLabel_->Show(QStringLiteral("当前无可删除的记录!"));
        return;
    }
    const QString code = selectedCode();
    if (code.isEmpty())
        return;
    if (dialogs::MsgBox(QStringLiteral("确实要删除'") + code + QStringLiteral("'吗?"), dialogs::vbOKCancel | dialogs::vbQuestion,
                        dialogs::defaultTitle())
        != dialogs::vbOK)
        return;
    const QByteArray listed = ListView1->currentItem() ? ListView1->currentItem()->data(0, kItemListDigestRole).toByteArray() : QByteArray();
    if (!RemoveListRow(*errorLabel_, [&] { return JxcItems::Remove(code, listed); }))
        return;
    delete ListView1->currentItem();
    if (const int rows = ListView1->topLevelItemCount(); rows > 0)
        ListView1->setCurrentItem(ListView1->topLevelItem(rows - 1));
    ListView1->setFocus();
}

// The report lists the whole table, whatever filter the list shows.
void FrmSheZhiChdm::PrintClick()
{
    PrintListReport(*this, *errorLabel_, ListView1->topLevelItemCount() > 0, QStringLiteral("frmshezhichdm"), kItemReport);
}

void FrmSheZhiChdm::FilterClick()
{
    const QString kept = mdlGlobal::gstrFindField;
    mdlGlobal::gstrFindField = kItemPickAny;
    mdlGlobal::gstrFindValue.clear();
    FrmSheZhiChlb categories(this);
    dialogs::ShowModal(categories);
    mdlGlobal::gstrFindField = kept;
    if (!mdlGlobal::gstrFindValue.isEmpty())
        fill(mdlGlobal::gstrFindValue);
    // The filter's category is never a choice of this picker.
    mdlGlobal::gstrFindValue.clear();
}
