/*
 * Walks the user through three pages and then costs and posts the book's current month. The dialog
 * reads year and month once when it is built, and the later list query, order storing and posting
 * run use that pair. The list items carry each document's type and id as hidden data, which links
 * filling, moving, storing and opening; the visible text is for reading only. Moving a row changes
 * nothing but the list until the order is stored on leaving page 2. The period rule stands apart
 * from the dialog, because reverse posting asks the same question with another verb.
 */
#include "inventory/posting/JxcPostingWizard.h"

#include "core/FormRegistry.h"
#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/costing/JxcCosting.h"
#include "inventory/module/JxcGridList.h"
#include "inventory/store/JxcPostingOrder.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/KvJxc.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>

JXC_REGISTER_FORM_NAMED(JxcPostingWizard, "KV_过帐")

namespace JxcPostingPeriod {

// The verdict comes from two one-row tables: the inventory start (year and month) and the book's
// current period with its month-closed flags. `verb` goes into the refusal texts, so the same rule
// serves both operations. A book without an inventory start row gets the default verdict, refused
// with no message.
Verdict Check(const QString& verb)
{
    auto init = mdlDAO::OpenRecordset(QStringLiteral("SELECT [BEGINYEAR], [BEGINUE] FROM [jxcinitialize]"));
    if (init->eof())
        return {};
    const double beginYear = vb::Val(init->field(QStringLiteral("BEGINYEAR")));
    const double beginMonth = vb::Val(init->field(QStringLiteral("BEGINUE")));
    auto qpls = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [qpls]"));
    const double year = vb::Val(qpls->field(QStringLiteral("ij")));
    const int month = static_cast<int>(vb::Val(qpls->field(QStringLiteral("ue"))));
    const int bookStart = static_cast<int>(vb::Val(qpls->field(QStringLiteral("ztbeginMonth"))));
    // The flags are the fields sfjz1 to sfjz12. A month outside 1 to 12 counts as open, so no
    // field of a name such as sfjz0 is ever asked for; a null flag also counts as open.
    auto closed = [&](int k) { return k >= 1 && k <= 12 && vb::CBool(vb::Nz(qpls->field(QStringLiteral("sfjz%1").arg(k)), false)); };

    const Verdict alreadyClosed{false, QStringLiteral("当前月已结账，故不可%1！").arg(verb)};
    const Verdict inOrder{false, QStringLiteral("顺序结账，才可%1！").arg(verb)};
    // The previous month is tested first, so its refusal wins over the one for a closed current
    // month. With month 3, sfjz2 must be set and sfjz3 clear; if sfjz2 is clear the answer is the
    // "in order" refusal whatever sfjz3 holds.
    auto laterMonth = [&]() -> Verdict {
        if (!closed(month - 1))
            return inOrder;
        return closed(month) ? alreadyClosed : Verdict{true, {}};
    };
    // January has no earlier flag within the year's twelve, so its own flag alone decides.
    auto january = [&]() -> Verdict { return closed(1) ? alreadyClosed : Verdict{true, {}}; };
    // Inventory started in an earlier year, so the start month no longer matters. With a start in
    // 2004 and the current period 2005/2, laterMonth() asks for sfjz1 set and sfjz2 clear. A month
    // outside 1 to 12 is refused silently.
    if (beginYear < year) {
        if (month == 1)
            return january();
        if (month >= 2 && month <= 12)
            return laterMonth();
        return {};
    }
    // From here on the start month counts. A start in month 5 with current month 3 is refused with
    // its own message before any closing flag is looked at.
    if (beginMonth > month)
        return {false, QStringLiteral("当前月小于进销存启用期间，故不可%1！").arg(verb)};
    // In the month the book itself begins there is no earlier month of this book to close, so the
    // ordering rule is left out and only the month's own flag counts.
    if (bookStart == month)
        return closed(month) ? alreadyClosed : Verdict{true, {}};
    if (month != 1)
        return month >= 2 && month <= 12 ? laterMonth() : Verdict{};
    return january();
}

} // namespace JxcPostingPeriod

namespace JxcPostingList {

// `simplified` is null where a type has no second name; listName() then falls back to `name`.
struct TypeName {
    const char* type;
    const char* name;
    const char* simplified;
};

const TypeName kListed[] = {
    {"J03", "采购入库单", "采购单"}, {"J05", "采购退货出库单", "采购退货单"}, {"J13", "销售出库单", "销售单"},
    {"J15", "销售退货入库单", "销售退货单"}, {"J17", "现款销售单", nullptr}, {"J21", "领料单", nullptr},
    {"J22", "退料单", nullptr}, {"J23", "产品入库单", nullptr}, {"J24", "仓库调拨单", nullptr},
    {"J25", "其他入库单", nullptr}, {"J26", "其他出库单", nullptr}, {"J27", "仓库调价单", nullptr},
    {"J28", "仓库盘盈单", nullptr}, {"J29", "仓库盘亏单", nullptr},
};

// The short name needs both a request for it and an entry that has one: J03 gives 采购单 when
// simplified and 采购入库单 otherwise, while J17 gives 现款销售单 either way. A type not in the table is
// returned as it came, so its row still shows something.
QString listName(const QString& type, bool simplified)
{
    for (const TypeName& t : kListed) {
        if (type.compare(QLatin1String(t.type), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(simplified && t.simplified ? t.simplified : t.name);
    }
    return type;
}

// Nz turns a null into empty text, which Val reads as 0, so a missing value is simply not one.
bool isOne(const QVariant& value) { return vb::Val(vb::Nz(value, QString())) == 1; }

} // namespace JxcPostingList

using namespace JxcPostingList;

JxcPostingWizard::JxcPostingWizard(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("KV_过帐"));
    setWindowTitle(QStringLiteral("进销存 - 过账"));
    // The widgets must exist before display(), which writes to the page stack and the buttons.
    build();
    auto qpls = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ij], [ue] FROM [qpls]"));
    year_ = static_cast<int>(vb::Val(qpls->field(QStringLiteral("ij"))));
    month_ = static_cast<int>(vb::Val(qpls->field(QStringLiteral("ue"))));
    display();
}

void JxcPostingWizard::build()
{
    auto* layout = new QVBoxLayout(this);
    // The order of the addWidget calls on this stack is the page order: display() shows index
    // page_ - 1, so a page added elsewhere in the sequence would shift the ones after it.
    pages_ = new QStackedWidget(this);
    auto* intro = new QWidget(pages_);
    auto* introLayout = new QVBoxLayout(intro);
    auto* label1 = new QLabel(QStringLiteral("本指南将根据本期输入的单据逐笔登记，计算出出货成本，以便于输出报表。"), intro);
    auto* label2 = new QLabel(QStringLiteral("单据一旦已经过账，就不能再修改更正。因此在过账之前，你一定要仔细检查输入的单据，"
                                             "是否都完全正确无误，你现在如果想改变主意，可以按“取消”按钮。"),
                              intro);
    label1->setWordWrap(true);
    label2->setWordWrap(true);
    introLayout->addWidget(label1);
    introLayout->addWidget(label2);
    introLayout->addStretch();
    pages_->addWidget(intro);

    auto* order = new QWidget(pages_);
    auto* orderLayout = new QHBoxLayout(order);
    auto* frame = new QLabel(QStringLiteral("过账顺序"), order);
    List1 = new QListWidget(order);
    cmdUp = new QPushButton(QStringLiteral("▲"), order);
    cmdDown = new QPushButton(QStringLiteral("▼"), order);
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(frame);
    listColumn->addWidget(List1);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(cmdUp);
    moves->addWidget(cmdDown);
    moves->addStretch();
    orderLayout->addLayout(listColumn);
    orderLayout->addLayout(moves);
    pages_->addWidget(order);

    auto* start = new QWidget(pages_);
    auto* startLayout = new QVBoxLayout(start);
    Label3 = new QLabel(QStringLiteral("按“完成”按钮开始过账。"), start);
    startLayout->addWidget(Label3);
    startLayout->addStretch();
    pages_->addWidget(start);
    layout->addWidget(pages_);

    auto* buttons = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral("后退"), this);
    Command2 = new QPushButton(QStringLiteral("前进"), this);
    Command3 = new QPushButton(QStringLiteral("取消"), this);
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);
    layout->addLayout(buttons);
    resize(480, 320);

    connect(Command1, &QPushButton::clicked, this, &JxcPostingWizard::Back);
    connect(Command2, &QPushButton::clicked, this, &JxcPostingWizard::Forward);
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdUp, &QPushButton::clicked, this, [this] { MovePostingRow(0); });
    connect(cmdDown, &QPushButton::clicked, this, [this] { MovePostingRow(1); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { OpenListedDocument(); });
}

void JxcPostingWizard::display()
{
    pages_->setCurrentIndex(page_ - 1);
    Command1->setEnabled(page_ > 1);
    Command2->setText(page_ == 3 ? QStringLiteral("完成") : QStringLiteral("前进"));
}

void JxcPostingWizard::Back()
{
    if (page_ > 1)
        --page_;
    display();
}

// Page 3 is left through StartPosting(), which closes the dialog on each of its paths; returning
// there skips display(), which would enable the back button again.
void JxcPostingWizard::Forward()
{
    if (page_ == 1) {
        page_ = 2;
        Initialization();
    } else if (page_ == 2) {
        // The question comes only after a move. Answering no goes on without storing; the flag is
        // cleared either way, so the same moves are not asked about twice.
        if (changed_ && dialogs::MsgBox(QStringLiteral("是否保存所做的修改？"), dialogs::vbYesNo | dialogs::vbQuestion,
                                        dialogs::defaultTitle()) == dialogs::vbYes) {
            StoreOrder();
        }
        changed_ = false;
        page_ = 3;
    } else {
        StartPosting();
        return;
    }
    display();
}

void JxcPostingWizard::Initialization()
{
    const bool simplifiedBook = isOne(mdlDAO::GetScalar(QStringLiteral("SELECT [Edition] FROM [jxcinitialize]")));
    List1->clear();
    // Val makes the order numeric, so a smallid of 10 comes after 9 even if it is held as text.
    const QString sql = QStringLiteral("SELECT [djlx], [dh], [id], [Edition] FROM [jxcgczb] WHERE %1 ORDER BY Val([smallid])")
                            .arg(JxcPostingOrder::MonthFilter(year_, month_, QStringLiteral("[gzbj]=0 AND [djlx] IN (%1)").arg(JxcPostingOrder::kListedTypes)));
    const QFontMetrics metrics(List1->font());
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext()) {
        const QString type = JxcSql::text(rs, QStringLiteral("djlx")).toUpper();
        const QString name = listName(type, simplifiedBook && isOne(rs->field(QStringLiteral("Edition"))));
        // Blanks up to a fixed column so that the "|" lines up in the window's font.
        const double blanks = std::nearbyint((1570.0 - metrics.horizontalAdvance(name) * 15.0) / 105.0);
        auto* item = new QListWidgetItem(name + QString(std::max(0, static_cast<int>(blanks)), QLatin1Char(' ')) +
                                         QStringLiteral("|") + vb::CStr(vb::Nz(rs->field(QStringLiteral("dh")), QString())));
        // StoreOrder() and OpenListedDocument() read these two roles back, the type under UserRole
        // and the id under UserRole + 1; both places must change together with this one.
        item->setData(Qt::UserRole, type);
        item->setData(Qt::UserRole + 1, vb::Val(rs->field(QStringLiteral("id"))));
        List1->addItem(item);
    }
    cmdUp->setEnabled(List1->count() > 0);
    cmdDown->setEnabled(List1->count() > 0);
    // A selected row from the start gives the move buttons something to act on.
    if (List1->count() > 0)
        List1->setCurrentRow(0);
}

void JxcPostingWizard::MovePostingRow(int index)
{
    const int row = List1->currentRow();
    if (row < 0)
        return;
    changed_ = true;
    const int target = index == 0 ? row - 1 : row + 1;
    if (target < 0 || target >= List1->count())
        return;
    // takeItem() hands the item over without deleting it, and insertItem() gives it back to the
    // list with its data. The target index holds in both directions: moving row 2 down, the old
    // row 3 slides to 2 and the item goes in at 3, after it.
    QListWidgetItem* item = List1->takeItem(row);
    List1->insertItem(target, item);
    // Taking the item out moved the selection to a neighbour; setting it again lets repeated
    // presses carry the same document along.
    List1->setCurrentRow(target);
}

void JxcPostingWizard::StoreOrder()
{
    QList<JxcPostingOrder::Listed> documents;
    for (int row = 0; row < List1->count(); ++row) {
        const QListWidgetItem* item = List1->item(row);
        documents.append({item->data(Qt::UserRole).toString(), item->data(Qt::UserRole + 1).toDouble()});
    }
    JxcPostingOrder::Store(year_, month_, documents);
}

void JxcPostingWizard::OpenListedDocument()
{
    const QListWidgetItem* item = List1->currentItem();
    if (!item)
        return;
    // The form shows this one document: no moving to the first, previous, next or last one.
    const QString djlx = item->data(Qt::UserRole).toString();
    KvJxc::DocumentOpening how;
    how.openStored = true;
    how.navigationOff = true;
    FormRegistry::ShowByName(KvJxc::DocumentFormName(djlx), this,
                             KvJxc::DocumentFormMembers(djlx, vb::CStr(item->data(Qt::UserRole + 1).toDouble()), how));
}

void JxcPostingWizard::StartPosting()
{
    // The buttons go off before the first check, so no second click can start another run while a
    // message box is open.
    Command3->setEnabled(false);
    Label3->setText(QStringLiteral("    正在处理数据,请稍候... ..."));
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    // The checks go from cheap to costly and each refusal closes the window before anything is
    // posted: the period, then whether there is anything to post, then the costing module's own
    // refusal.
    const JxcPostingPeriod::Verdict verdict = JxcPostingPeriod::Check(QStringLiteral("过账"));
    if (!verdict.allowed) {
        if (!verdict.message.isEmpty())
            dialogs::MsgBox(verdict.message, dialogs::vbExclamation, dialogs::defaultTitle());
        accept();
        return;
    }
    if (!JxcCosting::HasUnpostedDocuments(year_, month_)) {
        dialogs::MsgBox(QStringLiteral("本月没有需要过账的单据！"), dialogs::vbExclamation, QStringLiteral("提示"));
        accept();
        return;
    }
    const QString refusal = JxcCosting::PostingRefusal(year_, month_);
    if (!refusal.isEmpty()) {
        dialogs::MsgBox(refusal, dialogs::vbExclamation, dialogs::defaultTitle());
        accept();
        return;
    }
    // The error is shown here because an exception must not leave a slot and travel through Qt's
    // event loop.
    try {
        app::Hourglass hourglass;
        JxcCosting::PostMonth(year_, month_);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        accept();
        return;
    }
    dialogs::MsgBox(QStringLiteral("过账完毕！"), dialogs::vbInformation, dialogs::defaultTitle());
    accept();
}
