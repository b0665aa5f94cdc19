// The list window never holds document data between reloads: each reload reads the month from the
// book. Its own modal children (entry forms, the filter, the print windows) are the only way it loses
// the focus, so it reloads when one of them has closed.
#include "inventory/lists/JxcDocumentList.h"

#include "platform/ui/AssetKeyBoxes.h"
#include "platform/ui/DateBoxStep.h"
#include "ledger/ledgerpage/XAccount.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/store/JxcDocumentCopy.h"
#include "inventory/lists/JxcFilter.h"
#include "inventory/module/JxcGridList.h"
#include "inventory/printing/JxcPrintBuffer.h"
#include "inventory/printing/JxcRegisterPlan.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/KvJxc.h"
#include "inventory/store/Kv_Jxc.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Printers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormControls.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

const QString JxcDocumentList::kFormName = QStringLiteral("Kv_进销存");

JXC_REGISTER_FORM_NAMED(JxcDocumentList, "Kv_进销存")

namespace {

using JxcSql::q;

// List groups of the Part: which columns a type's rows carry.
enum class ListGroup { A, B, C, D };

// The second type of a pair has a row of its own with no entries, because reload looks up its
// group once it becomes the current type. J12, for instance, lists in group C and its partner J13
// in group A.
struct ListedType {
    QString caption; // of the window, for the opening types
    ListGroup group;
    QStringList entries; // the type list; a second entry stands for the pair's second type
    QString second;      // that type
};

const QHash<QString, ListedType>& listTypes()
{
    // Built on the first call and shared from then on; callers keep iterators into it, which stay
    // valid because the table is constant.
    static const QHash<QString, ListedType> types = [] {
        const QString buy = QStringLiteral("进销存 - 购货资料");
        const QString sell = QStringLiteral("进销存 - 销售资料");
        const QString stock = QStringLiteral("进销存 - 存货收发资料");
        QHash<QString, ListedType> t;
        const auto add = [&t](const char* code, const QString& caption, ListGroup group, QStringList entries,
                              const char* second = "") {
            t.insert(QString::fromLatin1(code), {caption, group, std::move(entries), QString::fromLatin1(second)});
        };
        add("J01", buy, ListGroup::D, {QStringLiteral("购货订单")});
        add("J02", buy, ListGroup::C, {QStringLiteral("购 货 单")});
        add("J03", stock, ListGroup::B, {QStringLiteral("购货入库单")});
        add("J04", buy, ListGroup::C, {QStringLiteral("购货退货单"), QStringLiteral("购货退货出库单")}, "J05");
        add("J05", buy, ListGroup::A, {});
        add("J06", buy, ListGroup::B, {QStringLiteral("付 款 单")});
        add("J11", sell, ListGroup::D, {QStringLiteral("销售订单")});
        add("J12", sell, ListGroup::C, {QStringLiteral("销  售  单"), QStringLiteral("销售出货单")}, "J13");
        add("J13", sell, ListGroup::A, {});
        add("J14", sell, ListGroup::C, {QStringLiteral("销售退货单"), QStringLiteral("销售退货入库单")}, "J15");
        add("J15", sell, ListGroup::B, {});
        add("J16", sell, ListGroup::B, {QStringLiteral("销售收款单")});
        add("J17", sell, ListGroup::C, {QStringLiteral("现款销售单")});
        add("J21", stock, ListGroup::A, {QStringLiteral("领 料 单")});
        add("J22", stock, ListGroup::A, {QStringLiteral("退 料 单")});
        add("J23", stock, ListGroup::B, {QStringLiteral("产品入库单")});
        add("J24", stock, ListGroup::A, {QStringLiteral("库存调拨单")});
        add("J25", stock, ListGroup::B, {QStringLiteral("其他入库单"), QStringLiteral("其他出库单")}, "J26");
        add("J26", stock, ListGroup::A, {});
        add("J27", stock, ListGroup::A, {QStringLiteral("库存调价单")});
        add("J28", stock, ListGroup::B, {QStringLiteral("库存盘盈"), QStringLiteral("库存盘亏")}, "J29");
        add("J29", stock, ListGroup::A, {});
        return t;
    }();
    return types;
}

// "J12" gives 12. The number decides right and party below, and 100 plus it is the page format,
// here 112. A code without digits after its first letter gives 0.
int listTypeNumber(const QString& djlx) { return djlx.mid(1).toInt(); }

// These positions follow the order in which reload fills a row. Groups A and D hold month, day,
// number, summary, id, so the number is column 2 and the id column 4. Groups B and C insert
// voucher word and number after the day, which moves both by two. A change to the row there must
// be made here as well.
int idColumn(ListGroup g) { return g == ListGroup::A || g == ListGroup::D ? 4 : 6; }
int numberColumn(ListGroup g) { return g == ListGroup::A || g == ListGroup::D ? 2 : 4; }

// The group's right: purchase x29, sales x30, stock x31.
QString rightOf(const QString& djlx)
{
    const int n = listTypeNumber(djlx);
    // Below 10 is purchase, 10 to 19 sales, the rest stock: J06 asks for x29, J17 for x30, J21 for
    // x31.
    return n < 10 ? QStringLiteral("x29") : n < 20 ? QStringLiteral("x30") : QStringLiteral("x31");
}

QString partyKindOf(const QString& djlx)
{
    const int n = listTypeNumber(djlx);
    // Stock types have no party; the empty result makes SumJxc fall back to 部门.
    return n < 10 ? QStringLiteral("供应商") : n < 20 ? QStringLiteral("客户") : QString();
}

void warnList(const QString& text) { dialogs::MsgBox(text, dialogs::vbExclamation, dialogs::defaultTitle()); }

QString rowText(const jet::RecordsetPtr& rs, const char* field) { return JxcSql::text(rs, QString::fromLatin1(field)); }

QString wholeText(const QVariant& stored) { return vb::Format(vb::Val(stored), QStringLiteral("0")); }


} // namespace

JxcDocumentList::JxcDocumentList(QWidget* owner) : QDialog(owner)
{
    setObjectName(kFormName);
    // Entry forms, the journal and the print windows are opened through this member, with the list
    // as their owner. The filter is the exception: JxcFind creates it itself because it must read
    // the conditions back.
    openForm = [this](const QString& form, const QVariantMap& members) {
        return FormRegistry::ShowByName(form, this, members);
    };
    buildControls();
}

JxcDocumentList::~JxcDocumentList() = default;

void JxcDocumentList::ReloadOpenList()
{
    // A dialog counts as a top-level window even when it has an owner, so the list is found here.
    // Hidden lists and those still loading are passed over.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* list = qobject_cast<JxcDocumentList*>(window);
        if (list && list->isVisible() && list->IsLoaded())
            list->NewFormJxc();
    }
}

void JxcDocumentList::buildControls()
{
    resize(820, 560);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Toolbar1 = new QToolBar(this);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The first text of a pair is the key that Toolbar1_ButtonClick compares, so a new button
    // needs a branch there too. It is also the action's object name and its key in buttons.
    const std::pair<const char*, const char*> keys[] = {
        {"exit", "退出"}, {"add", "增加"}, {"edit", "修改"}, {"del", "删除"}, {"copy", "复制"},
        {"res", "刷新"}, {"find", "查找"}, {"sum", "统计"}, {"print", "打印"}, {"printer", "打印单据"}};
    for (const auto& [key, caption] : keys) {
        QAction* action = Toolbar1->addAction(QString::fromUtf8(caption));
        const QString k = QString::fromLatin1(key);
        action->setObjectName(k);
        buttons.insert(k, action);
        connect(action, &QAction::triggered, this, [this, k] { Toolbar1_ButtonClick(k); });
    }
    // Form_Load shows it again for J21, the one type that can be copied.
    buttons.value(QStringLiteral("copy"))->setVisible(false);

    auto* top = new QHBoxLayout;
    top->addWidget(Toolbar1);
    Frame1 = new QFrame(this);
    auto* frame = new QHBoxLayout(Frame1);
    frame->setContentsMargins(4, 0, 4, 0);
    frame->addWidget(new QLabel(QStringLiteral("会计期间："), Frame1));
    Combo1 = new QComboBox(Frame1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    for (int m = 1; m <= 12; ++m)
        Combo1->addItem(QStringLiteral("%1月").arg(m));
    frame->addWidget(Combo1);
    Label2 = new QLabel(QStringLiteral("单据类型："), Frame1);
    frame->addWidget(Label2);
    Combo2 = new QComboBox(Frame1);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    frame->addWidget(Combo2);
    Check1 = new QCheckBox(QStringLiteral("显示已过帐单据"), Frame1);
    frame->addWidget(Check1);
    frame->addStretch();
    top->addWidget(Frame1, 1);
    layout->addLayout(top);

    XAccount1 = new XAccount(this);
    XAccount1->setjxcFormat(0);
    layout->addWidget(XAccount1, 1);
    // A double click takes the same path as the 修改 button, including the question about posted
    // documents.
    connect(XAccount1, &XAccount::DbClick, this, [this] { Edit_Document(); });

    for (QComboBox* list : {Combo1, Combo2})
        list->setFont(QFont(QStringLiteral("System"), 12));
    mdlGlobal::FixSystemFonts(this);

    // activated and clicked answer the user alone. The setCurrentIndex and setChecked calls in
    // Form_Load and in the handlers therefore start no further reload.
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int index) { chooseMonth(index + 1); });
    connect(Combo2, qOverload<int>(&QComboBox::activated), this, [this](int index) { chooseType(index); });
    connect(Check1, &QCheckBox::clicked, this, [this](bool on) { setShowPosted(on); });
    buildCopyFrame();
}

void JxcDocumentList::buildCopyFrame()
{
    // The frame is a child of the window but in none of its layouts, so placeCopyFrame has to give
    // it its place and size.
    frmCopy = new QGroupBox(QStringLiteral("复制单据"), this);
    frmCopy->setObjectName(QStringLiteral("frmCopy"));
    frmCopy->setAutoFillBackground(true); // it lies over the list page
    auto* box = new QVBoxLayout(frmCopy);
    box->addWidget(new QLabel(QStringLiteral("请输入新单据的日期"), frmCopy));
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(QStringLiteral("发生日期："), frmCopy));
    Text1 = new QLineEdit(frmCopy);
    Text1->setObjectName(QStringLiteral("Text1"));
    AssetKeyBoxes::Attach(Text1, AssetKeyBoxes::Editor::Date);
    dateRow->addWidget(Text1);
    auto* spinner = new QVBoxLayout;
    spinner->setSpacing(0);
    for (const bool up : {true, false}) {
        auto* arrow = new QToolButton(frmCopy);
        arrow->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        arrow->setFixedSize(16, 11);
        // The direction is captured by value: the loop variable is gone when the arrow is clicked.
        connect(arrow, &QToolButton::clicked, this, [this, up] { DateBoxStep::Step(Text1, up); });
        spinner->addWidget(arrow);
    }
    dateRow->addLayout(spinner);
    box->addLayout(dateRow);
    auto* buttonsRow = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral("确定"), frmCopy);
    Command2 = new QPushButton(QStringLiteral("取消"), frmCopy);
    Command3 = new QPushButton(QStringLiteral("∨"), frmCopy);
    Command3->setFixedWidth(28);
    buttonsRow->addWidget(Command1);
    buttonsRow->addWidget(Command2);
    buttonsRow->addWidget(Command3);
    box->addLayout(buttonsRow);
    auto* counter = new QHBoxLayout;
    counter->addWidget(new QLabel(QStringLiteral("目前已生成"), frmCopy));
    Label5 = new QLabel(QStringLiteral("0"), frmCopy);
    counter->addWidget(Label5);
    counter->addWidget(new QLabel(QStringLiteral("张单据"), frmCopy));
    counter->addStretch();
    box->addLayout(counter);
    MSFlexGrid1 = new ui::FlexGrid(frmCopy);
    // The single row is the heading; Command1_Click adds a row for each stored copy.
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setCols(2);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(0);
    MSFlexGrid1->setTextMatrix(0, 0, QStringLiteral("日期"));
    MSFlexGrid1->setTextMatrix(0, 1, QStringLiteral("单号"));
    MSFlexGrid1->setColWidth(0, 1500);
    MSFlexGrid1->setColWidth(1, 2300);
    MSFlexGrid1->setColAlignment(0, 4);
    MSFlexGrid1->setColAlignment(1, 4);
    MSFlexGrid1->setVisible(false);
    box->addWidget(MSFlexGrid1, 1);
    frmCopy->setVisible(false);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    // Enter in the date box would store a copy: only 确定 makes one.
    ui::NoDefaultButtons(frmCopy);
}

void JxcDocumentList::resizeEvent(QResizeEvent* event)
{
    // buildControls resizes the window before the copy frame exists. That is harmless because Qt
    // holds back the resize event of a hidden widget until it is shown, when the frame has been
    // built.
    QDialog::resizeEvent(event);
    placeCopyFrame();
}

void JxcDocumentList::placeCopyFrame()
{
    // Closed, the frame is as tall as its rows need (2055 twips squeeze them with these fonts); open,
    // 2400 twips taller for the list alone, so that the buttons stay under the mouse.
    const bool open = Command3->text() == QStringLiteral("∧");
    // The list is hidden and the layout invalidated so that sizeHint measures the closed frame.
    // Measured with the list showing, the height would already include it and the extra would be
    // added twice.
    MSFlexGrid1->setVisible(false);
    frmCopy->layout()->invalidate();
    const int closed = frmCopy->sizeHint().height();
    MSFlexGrid1->setVisible(open);
    // The frame is 280 wide, so half of that is taken from the middle: a window of 820 puts it at
    // 270. Open, it is 160 pixels taller, so 200 becomes 360.
    frmCopy->setGeometry(width() / 2 - 140, 60, 280, open ? closed + 297 - 137 : closed);
}

void JxcDocumentList::Form_Load()
{
    // chooseType changes kv_Djlx when the user switches within a pair; the type the window was
    // opened with is kept here for the way back.
    openingType_ = kv_Djlx;
    const auto type = listTypes().constFind(kv_Djlx);
    // For an unknown type the window opens without a type list and reads no documents.
    if (type == listTypes().constEnd()) {
        setWindowTitle(QStringLiteral("进销存"));
        Label2->setVisible(false);
        Combo2->setVisible(false);
        loaded_ = true;
        return;
    }
    mayChange_ = mdlGlobal::HasRight(rightOf(kv_Djlx));
    XAccount1->setAccountFormat(100 + listTypeNumber(kv_Djlx));
    buttons.value(QStringLiteral("copy"))->setVisible(kv_Djlx == QLatin1String("J21"));

    auto period = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ij], [ue] FROM [qpls]"));
    // An empty settings table leaves year and month at the values they had. The clamp keeps the
    // month usable as a combo index: a stored 0 becomes January, index 0.
    if (!period->eof()) {
        periodYear_ = int(vb::Val(period->field(0)));
        month_ = std::clamp(int(vb::Val(period->field(1))), 1, 12);
    }
    setWindowTitle(type->caption);
    bool pairShown = !type->second.isEmpty();
    // For J04, J12 and J14 the second type depends on the edition, and edition 1 hides it. The
    // pairs J25 and J28 are offered in any edition.
    if (pairShown && (kv_Djlx == QLatin1String("J04") || kv_Djlx == QLatin1String("J12") || kv_Djlx == QLatin1String("J14")))
        pairShown = int(vb::Val(mdlDAO::GetScalar(QStringLiteral("SELECT [Edition] FROM [jxcinitialize]")))) != 1;
    Label2->setVisible(pairShown);
    Combo2->setVisible(pairShown);
    Check1->setChecked(false);
    Combo1->setCurrentIndex(month_ - 1);
    Combo2->clear();
    Combo2->addItems(type->entries);
    Combo2->setCurrentIndex(0);
    const bool may = mayChange_;
    // 修改 stays enabled without the right, since Edit_Document then opens the document for viewing.
    buttons.value(QStringLiteral("add"))->setEnabled(may);
    buttons.value(QStringLiteral("del"))->setEnabled(may);
    buttons.value(QStringLiteral("copy"))->setEnabled(may);
    NewFormJxc();
    // Set last: until then chooseMonth, chooseType and setShowPosted return at once, so nothing
    // reloads a half-prepared window.
    loaded_ = true;
}

bool JxcDocumentList::ShowsPosted() const { return Check1->isChecked(); }

void JxcDocumentList::chooseMonth(int month)
{
    if (!loaded_ || month < 1 || month > 12)
        return;
    // Needed when the month is set by a call instead of the combo; after a user's choice it
    // changes nothing.
    Combo1->setCurrentIndex(month - 1);
    month_ = month;
    XAccount1->Clear();
    NewFormJxc();
}

void JxcDocumentList::setShowPosted(bool posted)
{
    if (!loaded_)
        return;
    Check1->setChecked(posted);
    // Posted documents can't be deleted from the list. Del_Document tests the same two conditions
    // again.
    buttons.value(QStringLiteral("del"))->setEnabled(!posted && mayChange_);
    XAccount1->Clear();
    NewFormJxc();
}

void JxcDocumentList::chooseType(int index)
{
    // The lookup uses the opening type, not the current one. After a switch from J12 to J13 the
    // current type's row has no second type, and the way back to J12 would be closed.
    const auto type = listTypes().constFind(openingType_);
    if (!loaded_ || type == listTypes().constEnd() || type->second.isEmpty() || index < 0 || index > 1)
        return;
    Combo2->setCurrentIndex(index);
    // From here on reading, adding, editing and printing all work on the chosen type.
    kv_Djlx = index == 0 ? openingType_ : type->second;
    XAccount1->Clear();
    NewFormJxc();
}

// Reads the month without the filter. The conditions stay in filter_, but only New_Query applies
// them, so a refresh or a closed entry form brings the full month back.
void JxcDocumentList::NewFormJxc() { reload(false); }

void JxcDocumentList::New_Query() { reload(true); }

void JxcDocumentList::reload(bool filtered)
{
    app::Hourglass hourglass;
    // Cuts the page down to its heading, so old rows don't stand under the new type's format if
    // reading ends early.
    XAccount1->setRows(1);
    auto settings = mdlDAO::OpenRecordset(QStringLiteral("SELECT [gc] FROM [qpls]"));
    if (!settings->eof())
        XAccount1->setAccountName(rowText(settings, "gc"));
    const auto type = listTypes().constFind(kv_Djlx);
    if (type == listTypes().constEnd()) {
        XAccount1->refresh();
        return;
    }
    // Set on each reload because the two types of a pair can differ in their columns.
    XAccount1->setAccountFormat(100 + listTypeNumber(kv_Djlx));
    const ListGroup group = type->group;
    const bool payments = kv_Djlx == QLatin1String("J06") || kv_Djlx == QLatin1String("J16");

    // Unposted J12 documents of March select [djlx]='J12' AND Month([fsrq])=3, the book year and
    // [gzbj]=0. The same text serves the digests, the listing and the expense query, which keeps
    // the three on the same documents.
    QString conditions = QStringLiteral("[djlx]=%1 AND Month([fsrq])=%2 AND Year([fsrq])=%3 AND [gzbj]%4")
                             .arg(q(kv_Djlx), QString::number(month_), QString::number(periodYear_),
                                  ShowsPosted() ? QStringLiteral("<>0") : QStringLiteral("=0"));
    // ConditionsSql puts " and " before each condition and returns nothing for none, so its text
    // can be appended directly.
    if (filtered)
        conditions += QStringLiteral(" and djlx<>''") + ConditionsSql(filter_);
    // before the listing is read, so that a change made meanwhile counts as one
    listedDigests_ = Kv_Jxc::DocumentDigestsByNumber(kv_Djlx, conditions);
    // The id is sorted by its number, which puts "10" after "9" instead of after "1".
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [fsrq], [dh], [zy], [id], [JKHJ], [zzshj], [zhj], [PZLX], [PZH], "
                                                   "[ckb] FROM [jxcgczb] WHERE %1 ORDER BY Val([id])")
                                        .arg(conditions));
    // the expense totals of the month's documents in one pass: the lines' cgfy in cents, per number
    QHash<QString, vb::Cents> expenses;
    // Groups A and B have no expense column, so the document lines are not read for them.
    if (group == ListGroup::C || group == ListGroup::D) {
        auto lines = mdlDAO::OpenRecordset(QStringLiteral("SELECT [dh], [cgfy] FROM [jxcgcfb] WHERE [djlx]=%1 AND [dh] IN "
                                                          "(SELECT [dh] FROM [jxcgczb] WHERE %2)")
                                               .arg(q(kv_Djlx), conditions));
        for (; !lines->eof(); lines->moveNext())
            expenses[rowText(lines, "dh")] += vb::ValCents(lines->field(1));
    }
    // One blank row is left under the heading. currentRow refuses it because its column 4 is
    // empty.
    if (rs->eof()) {
        XAccount1->setRows(2);
        XAccount1->refresh();
        return;
    }
    std::vector<QStringList> rows;
    for (; !rs->eof(); rs->moveNext()) {
        const QVariant date = rs->field(QStringLiteral("fsrq"));
        // A document whose date can't be read is still listed, with month and day empty.
        const bool isDate = vb::IsDate(date);
        // The page's year comes from the first document listed.
        if (rows.empty())
            XAccount1->setAccountYear(isDate ? QString::number(vb::Year(date)) : QString());
        QStringList row{isDate ? QString::number(vb::Month(date)) : QString(),
                        isDate ? QString::number(vb::Day(date)) : QString()};
        // The voucher columns must stay between the day and the document number, where idColumn
        // and numberColumn expect them.
        if (group == ListGroup::B || group == ListGroup::C)
            row << rowText(rs, "PZLX") << rowText(rs, "PZH");
        const QString number = rowText(rs, "dh");
        row << number << rowText(rs, "zy") << rowText(rs, "id") << wholeText(rs->field(QStringLiteral("zhj")));
        // A document without expense lines is missing from the table and shows 0. Groups C and D
        // thus end with three more columns than A and B.
        if (group == ListGroup::C || group == ListGroup::D)
            row << wholeText(rs->field(QStringLiteral("JKHJ"))) << wholeText(rs->field(QStringLiteral("zzshj")))
                << QString::number(expenses.value(number).cents());
        // Payments and receipts belong to group B, so this is their ninth column.
        if (payments)
            row << QString::number(vb::ValCents(rs->field(QStringLiteral("ckb"))).cents());
        rows.push_back(row);
    }
    // Row 0 is the heading: three documents need four rows, and entry i goes to row i + 1.
    XAccount1->setRows(int(rows.size()) + 1);
    for (size_t i = 0; i < rows.size(); ++i)
        XAccount1->setRowTexts(int(i) + 1, rows[i]);
    XAccount1->refresh();
}

bool JxcDocumentList::currentRow(CurrentRow& row) const
{
    const auto type = listTypes().constFind(kv_Djlx);
    const int r = XAccount1->Row();
    // Column 4 holds the id in groups A and D and the document number in B and C, so one test
    // finds blank rows in either layout.
    if (type == listTypes().constEnd() || r <= 0 || r >= XAccount1->Rows() || XAccount1->TextArray(r, 4).isEmpty())
        return false;
    row.id = XAccount1->TextArray(r, idColumn(type->group));
    row.number = XAccount1->TextArray(r, numberColumn(type->group));
    // Groups A and D don't show a voucher, so the word stays empty and Del_Document reports the
    // document as having none.
    row.voucherWord = type->group == ListGroup::B || type->group == ListGroup::C ? XAccount1->TextArray(r, 2) : QString();
    return true;
}

void JxcDocumentList::Toolbar1_ButtonClick(const QString& key)
{
    // The button's state is checked here as well, so a call by key can't run a command that is
    // disabled or hidden for this type.
    const QAction* button = buttons.value(key);
    if (!button || !button->isEnabled() || !button->isVisible())
        return;
    try {
        if (key == QLatin1String("exit"))
            close();
        else if (key == QLatin1String("add"))
            Add_Document();
        else if (key == QLatin1String("edit"))
            Edit_Document();
        else if (key == QLatin1String("del"))
            Del_Document();
        else if (key == QLatin1String("copy"))
            OpenCopyFrame();
        else if (key == QLatin1String("res"))
            NewFormJxc();
        else if (key == QLatin1String("find"))
            JxcFind();
        else if (key == QLatin1String("sum"))
            SumJxc();
        else if (key == QLatin1String("print"))
            PrintKV();
        else if (key == QLatin1String("printer"))
            PrintJxc();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

// The refusal names the start month when the period lies before it, the closed month otherwise.
bool JxcDocumentList::CheckYueAdd()
{
    if (KvJxc::CanAddInCurrentMonth())
        return true;
    auto period = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ij], [ue] FROM [qpls]"));
    // Without a settings row the start month can't be compared, and the closed-month text is used.
    const bool beforeStart = !period->eof() && !Kv_Jxc::IsNotBeforeInventoryStart(int(vb::Val(period->field(0))),
                                                                                 int(vb::Val(period->field(1))));
    warnList(beforeStart ? QStringLiteral("当前月小于进销存启用期间，故本月不可增加新单据！")
                         : QStringLiteral("当前月已结帐，故本月不可增加新单据！"));
    return false;
}

void JxcDocumentList::Add_Document()
{
    // The right is tested before CheckYueAdd, so a user without it sees no message about the
    // month.
    if (!mayChange_ || !listTypes().contains(kv_Djlx) || !CheckYueAdd())
        return;
    KvJxc::DocumentOpening how;
    how.action = QStringLiteral("增加");
    openDocument(QString::number(KvJxc::GetNextDocumentId(kv_Djlx)), how);
}

void JxcDocumentList::Edit_Document()
{
    CurrentRow row;
    if (!currentRow(row))
        return;
    const int result = Kv_Jxc::CanEditDocument(kv_Djlx, row.id);
    static const QHash<int, QString> questions{
        {Kv_Jxc::kDocumentPosted, QStringLiteral("此单据已经过帐不能修改，是否查看？")},
        {Kv_Jxc::kVoucherPosted, QStringLiteral("此单据相关联的凭证已经过帐不能修改，是否查看？")},
        {Kv_Jxc::kVoucherAudited, QStringLiteral("此单据相关联的凭证已经审核不能修改，是否查看？")},
        {Kv_Jxc::kOutsideBookYear, QStringLiteral("此单据不是本会计年度的单据不能修改，是否查看？")}};
    // Without the right to change, an otherwise editable document opens for viewing with no
    // question asked.
    bool viewOnly = !mayChange_;
    if (result != 0) {
        // A result that has no question here opens nothing and says nothing.
        if (!questions.contains(result))
            return;
        if (dialogs::MsgBox(questions.value(result), dialogs::vbYesNo | dialogs::vbExclamation, dialogs::defaultTitle()) !=
            dialogs::vbYes)
            return;
        viewOnly = true;
    }
    KvJxc::DocumentOpening how;
    how.openStored = true;
    how.viewOnly = viewOnly;
    openDocument(row.id, how);
}

void JxcDocumentList::openDocument(const QString& id, const KvJxc::DocumentOpening& how)
{
    // The list is read again only if the form reports that it was opened.
    if (openForm(KvJxc::DocumentFormName(kv_Djlx), KvJxc::DocumentFormMembers(kv_Djlx, id, how)))
        NewFormJxc();
}

void JxcDocumentList::Del_Document()
{
    CurrentRow row;
    if (!mayChange_ || ShowsPosted() || !currentRow(row))
        return;
    // The digest passed along was read with the listing, so the deletion is measured against the
    // document as the user saw it, not as it stands now.
    if (JxcDocumentCopy::Del_DanJu_Jxc(kv_Djlx, row.number, !row.voucherWord.isEmpty(), listedDigests_.value(row.number))) {
        XAccount1->Clear();
        NewFormJxc();
    }
}

void JxcDocumentList::setCopyFrameShown(bool shown)
{
    // While the frame is up, month, type and row can't be changed behind it; closing it enables
    // all three controls again.
    Frame1->setEnabled(!shown);
    XAccount1->setEnalbleD(!shown);
    Toolbar1->setEnabled(!shown);
    frmCopy->setVisible(shown);
    if (shown)
        frmCopy->raise();
}

void JxcDocumentList::OpenCopyFrame()
{
    CurrentRow row;
    if (!mayChange_ || kv_Djlx != QLatin1String("J21") || !currentRow(row))
        return;
    // The source is kept apart from the grid's current row, because the list is cleared and read
    // again after each copy and further copies must still come from this document.
    copySource_ = row;
    Label5->setText(QStringLiteral("0"));
    Command3->setText(QStringLiteral("∨"));
    MSFlexGrid1->setVisible(false);
    // Proposes the first day of the listed month; the padding to two digits makes March of 2024
    // "2024-03-01".
    Text1->setText(QStringLiteral("%1-%2-01").arg(periodYear_).arg(month_, 2, 10, QLatin1Char('0')));
    setCopyFrameShown(true);
    // Comes after the caption was reset to "∨", which placeCopyFrame reads to choose the closed
    // height.
    placeCopyFrame();
}

void JxcDocumentList::Command3_Click()
{
    const bool expand = Command3->text() == QStringLiteral("∨");
    Command3->setText(expand ? QStringLiteral("∧") : QStringLiteral("∨"));
    MSFlexGrid1->setVisible(expand);
    // The new caption is already set, so the frame takes the height that matches it.
    placeCopyFrame();
}

// Hides the frame only; copies already made stay stored.
void JxcDocumentList::Command2_Click() { setCopyFrameShown(false); }

void JxcDocumentList::Command1_Click()
{
    // isHidden asks about the frame itself, so the test doesn't depend on whether the window
    // around it is on screen.
    if (frmCopy->isHidden() || copySource_.id.isEmpty())
        return;
    JxcDocumentCopy::CopyOutcome outcome;
    try {
        // The date is passed on as typed, together with the book year. The frame stays open
        // afterwards, so another click makes another copy.
        outcome = JxcDocumentCopy::CopyRequisition(kv_Djlx, copySource_.id, copySource_.number, Text1->text(), periodYear_);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    // Any other outcome leaves the counter, the grid and the list as they are.
    if (outcome.result != JxcDocumentCopy::CopyResult::Copied)
        return;
    Label5->setText(QString::number(Label5->text().toInt() + 1));
    // The tab parts the row into its two columns, date and document number.
    MSFlexGrid1->AddItem(Text1->text() + u'\t' + outcome.number);
    XAccount1->Clear();
    NewFormJxc();
    dialogs::MsgBox(JxcDocumentCopy::CopiedMessage(outcome), dialogs::vbExclamation, QStringLiteral("提示"));
}

void JxcDocumentList::JxcFind()
{
    std::unique_ptr<QDialog> window = FormRegistry::Create(JxcFilter::kFormName, this);
    auto* filter = qobject_cast<JxcFilter*>(window.get());
    if (!filter)
        return;
    filter->JxcType = partyKindOf(kv_Djlx);
    filter->ListMonth = month_;
    // The result of the dialog is not looked at: the conditions are taken over however it was
    // closed. They must be fetched before this function ends, because the window is destroyed with
    // it.
    dialogs::ShowModal(*filter);
    filter_ = filter->Conditions();
    New_Query();
}

void JxcDocumentList::SumJxc()
{
    // The journal always needs a party kind, so stock types, which have none, ask for the
    // department.
    const QString party = partyKindOf(kv_Djlx).isEmpty() ? QStringLiteral("部门") : partyKindOf(kv_Djlx);
    openForm(QStringLiteral("Kv_流水账Find"), {{QStringLiteral("PartyKind"), party}, {QStringLiteral("Djlx"), kv_Djlx},
                              {QStringLiteral("FromList"), true}, {QStringLiteral("OpenJournal"), true}});
    NewFormJxc();
}

bool JxcDocumentList::printerInstalled(const QString& refusal)
{
    if (!printing::installedPrinters().isEmpty())
        return true;
    warnList(refusal);
    return false;
}

void JxcDocumentList::PrintKV()
{
    if (!printerInstalled(QStringLiteral("没有安装打印机！请先安装打印机后再试...")))
        return;
    // The listing's own conditions without its filter: the register covers the whole month even
    // when the list shows a part of it. With no such document, nothing opens.
    const QString conditions = QStringLiteral("[djlx]=%1 AND Month([fsrq])=%2 AND Year([fsrq])=%3 AND [gzbj]%4")
                                   .arg(q(kv_Djlx), QString::number(month_), QString::number(periodYear_),
                                        ShowsPosted() ? QStringLiteral("<>0") : QStringLiteral("=0"));
    if (!mdlDAO::RecordExists(QStringLiteral("jxcgczb"), conditions))
        return;
    const JxcRegister::Selection selection{kv_Djlx, month_, ShowsPosted()};
    openForm(QStringLiteral("Kv_预览frame"), {{QStringLiteral("Selection"), QVariant::fromValue(selection)}});
    NewFormJxc();
}

void JxcDocumentList::PrintJxc()
{
    if (!printerInstalled(QStringLiteral("没有安装打印机！请先安装打印机后再试...")))
        return;
    int result = 0;
    {
        app::Hourglass hourglass;
        // Drops the closing 月, so "12月" gives "12".
        const QString monthText = vb::Left(Combo1->currentText(), Combo1->currentText().size() - 1);
        result = Kv_Jxc::FillMonthPrintBuffer(kv_Djlx, QString::number(periodYear_), monthText, ShowsPosted() ? 1 : 0);
    }
    // The block above has ended the hourglass, so neither the report nor the message appears under
    // it. A result other than 1 or 0 shows nothing here.
    if (result == 1) {
        openForm(QStringLiteral("Kv_Report"), {{QStringLiteral("TimeStr"), month_},
                                               {QStringLiteral("Djlx"), kv_Djlx},
                                               {QStringLiteral("PostedHidden"), !ShowsPosted()}});
        NewFormJxc();
    } else if (result == 0) {
        warnList(QStringLiteral("数据错误！请刷新再试..."));
    }
}
