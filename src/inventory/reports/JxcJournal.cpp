// The document journal: its filter dialog and its window.
#include "inventory/reports/JxcJournal.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "inventory/module/JxcGridList.h"
#include "inventory/reports/JxcInquiryOutput.h"
#include "inventory/store/JxcNumberEdit.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/KvJxc.h"
#include "ledger/store/mAccount.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"
#include "reports/PrintGrids.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// A filter dialog gathers criteria and a journal window turns them into one query, whose lines it
// lists by item with subtotals and a grand total. The two share their state through
// JournalCriteria::Last(): a confirmed dialog writes it, and a new journal window or dialog starts
// from a copy. The tables of party kinds and document types drive both sides, giving the dialog
// its lists and the query its party column. The journal keeps one document id per grid row, so
// every step that adds a row must also add an id. Clear_Grid has to run before GridData, which
// only appends.
const QString JxcJournal::kFormName = QStringLiteral("Kv_流水账");
const QString JxcJournalFind::kFormName = QStringLiteral("Kv_流水账Find");

// The registered text must stay equal to kFormName, because Command1_Click opens the journal
// window through that constant.
JXC_REGISTER_FORM_NAMED(JxcJournal, "Kv_流水账")
JXC_REGISTER_FORM_NAMED(JxcJournalFind, "Kv_流水账Find")

JournalCriteria& JournalCriteria::Last()
{
    // One object serves the whole run. It is handed out by reference, so Confirm can assign to it,
    // while the windows keep copies that later changes do not touch.
    static JournalCriteria last;
    return last;
}

namespace {

using JxcSql::q;

const QString kJournalReportKey = QStringLiteral("流水账");

// One party kind of the filter: the query for its code list, the label beside the boxes, the
// header column that the journal query compares, and its slice of kJournalTypes. The slice runs
// from firstType for typeCount entries, so inserting or removing a document type means adjusting
// these numbers.
struct JournalPartyKind {
    const char* name;
    const char* codeQuery;
    const char* codeLabel;
    const char* headerField;
    int firstType; // into kJournalTypes
    int typeCount;
};
// The order is also the order of the entries in CmbLb, since chooseKind uses the combo index to
// index this table. For 客户 the slice 6, 7 covers entries 6 to 12, J11 to J17; 经手人 takes the full
// 22.
const JournalPartyKind kJournalKinds[] = {
    {"供应商", "SELECT dm, mc FROM gys ORDER BY dm", "供应商代码：", "jxcgczb.gys", 0, 6},
    {"客户", "SELECT dm, mc FROM kehu ORDER BY dm", "客户代码：", "jxcgczb.LSZD2", 6, 7},
    {"部门", "SELECT bmdm, bmmc FROM bumen ORDER BY bmdm", "部门代码：", "jxcgczb.bm", 13, 9},
    {"经手人", "SELECT 职员代码, 职员姓名 FROM zhiyuan ORDER BY 职员代码", "经手人代码：", "jxcgczb.jsra", 0, 22},
};

struct JournalType {
    const char* code;
    const char* name;
};
// The types of a kind must stand next to each other here, because a kind names them only by start
// and count.
const JournalType kJournalTypes[] = {
    {"J01", "进货订单"}, {"J02", "进货单"}, {"J03", "进货入库单"}, {"J04", "进货退货单"}, {"J05", "进货退货出货单"},
    {"J06", "付款单"}, {"J11", "销售订单"}, {"J12", "销售单"}, {"J13", "销售出库单"}, {"J14", "销售退货单"},
    {"J15", "销售退货入库单"}, {"J16", "收款单"}, {"J17", "现款销售单"}, {"J21", "领料单"}, {"J22", "退料单"},
    {"J23", "产品入库单"}, {"J24", "仓库调拨单"}, {"J25", "其他入库单"}, {"J26", "其他出库单"}, {"J27", "存货调价单"},
    {"J28", "库存盘盈单"}, {"J29", "库存盘亏单"}};

// Stands between code and name in the list entries; fillCodeList writes it and codeOfEntry splits
// at it.
const QString kEntrySeparator = QStringLiteral("---");

// Gives nullptr for an unknown or empty name, and GridData then leaves out the party condition.
const JournalPartyKind* journalKind(const QString& name)
{
    for (const JournalPartyKind& kind : kJournalKinds)
        if (name == QString::fromUtf8(kind.name))
            return &kind;
    return nullptr;
}

// The types whose lines carry the issue cost that posting wrote: the journal shows that cost.
bool showsIssueCost(const QString& djlx)
{
    static const QStringList costed = {"J05", "J13", "J21", "J24", "J26", "J29"};
    return costed.contains(djlx.trimmed().toUpper());
}

// Takes what stands before the first separator: "1001---Bolt" gives "1001". A text without a
// separator comes back whole, and a further separator inside the name does no harm.
QString codeOfEntry(const QString& entry) { return entry.section(kEntrySeparator, 0, 0); }

// Compares whole codes, so looking for "10" does not stop at "1001---…". The result is -1 when the
// code is not in the list.
int entryOfCode(const QComboBox& list, const QString& code)
{
    for (int i = 0; i < list.count(); ++i)
        if (codeOfEntry(list.itemText(i)) == code)
            return i;
    return -1;
}

// Fills both ends of a code range from one query and restores the earlier choice. A code that is
// not found falls back to the first entry for the lower end and the last entry for the upper end,
// so the default range spans the whole list.
void fillCodeList(QComboBox& first, QComboBox& last, const QString& sql, const QString& from, const QString& to)
{
    first.clear();
    last.clear();
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext()) {
        const QString entry = vb::CStr(vb::Nz(rs->field(0), QString())) + kEntrySeparator + vb::CStr(vb::Nz(rs->field(1), QString()));
        first.addItem(entry);
        last.addItem(entry);
    }
    const int a = entryOfCode(first, from);
    const int b = entryOfCode(last, to);
    first.setCurrentIndex(a >= 0 ? a : (first.count() > 0 ? 0 : -1));
    // For an empty list count() - 1 is -1, which leaves the box without a selection.
    last.setCurrentIndex(b >= 0 ? b : last.count() - 1);
}

QString journalDateLiteral(const QString& isoDate)
{
    // The text is parsed and written again, so what stands between the # marks comes from a date
    // and not from raw text: 2024-03-05 becomes #2024-03-05#.
    return QLatin1Char('#') + QDate::fromString(isoDate, Qt::ISODate).toString(Qt::ISODate) + QLatin1Char('#');
}

// An amount cell as the journal shows it: two decimals, empty when nothing is stored.
QString journalAmount(const QVariant& stored)
{
    const QString text = vb::Trim(vb::CStr(vb::Nz(stored, QString())));
    // Only an empty value gives an empty cell; a stored zero still goes through ValCents and is
    // shown as an amount.
    return text.isEmpty() ? QString() : vb::ValCents(text).toText();
}

// A cell that does not parse as an amount counts as zero in the sums.
vb::Cents journalCellCents(const QString& text) { return vb::Cents::tryParse(text).value_or(vb::Cents()); }

} // namespace

// ---------------------------------------------------------------- the journal window

JxcJournal::JxcJournal(QWidget* owner) : QDialog(owner)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("统计"));
    resize(ui::twipsToPixels(QSize(12000, 6600)));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("名称："), this));
    Text1 = new QLineEdit(this);
    Text1->setReadOnly(true);
    top->addWidget(Text1);
    top->addStretch();
    layout->addLayout(top);
    Grid1 = new ui::FlexGrid(this);
    QFont font = Grid1->font();
    font.setPointSize(12);
    Grid1->setFont(font);
    layout->addWidget(Grid1);
    auto* buttons = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral("查找..."), this);
    Command2 = new QPushButton(QStringLiteral("报表导出"), this);
    Command4 = new QPushButton(QStringLiteral("单据(&D)"), this);
    Command3 = new QPushButton(QStringLiteral("打印(&P)"), this);
    buttons->addWidget(Command1);
    buttons->addStretch();
    for (QPushButton* button : {Command2, Command4, Command3})
        buttons->addWidget(button);
    // Without this, Enter in the dialog could press one of these buttons, as QDialog gives its
    // push buttons autoDefault.
    for (QPushButton* button : {Command1, Command2, Command3, Command4})
        button->setAutoDefault(false);
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, [this] { FindAgain(); });
    connect(Command2, &QPushButton::clicked, this, [this] { ExportGrid(); });
    connect(Command3, &QPushButton::clicked, this, [this] { PrintGrid(); });
    connect(Command4, &QPushButton::clicked, this, [this] { OpenDocument(); });
    connect(Grid1, &ui::FlexGrid::DblClick, this, [this] { OpenDocument(); });
    // The link takes the grid by reference and asks for the title through the lambda when it needs
    // it, so Text1 and Grid1 must exist first. Its key is the one PrintGrid previews with.
    link_ = std::make_unique<reports::GridLink>(kJournalReportKey, *Grid1, [this] { return Text1->text(); });
    Clear_Grid();
}

// Defined here because the header only declares GridLink, and the unique_ptr needs the complete
// type to delete it.
JxcJournal::~JxcJournal() = default;

void JxcJournal::showEvent(QShowEvent* event)
{
    // Only the first showing runs the query; hiding and showing again keeps the rows. FindAgain
    // refills the window by calling PassData_Grid itself.
    if (!loaded_) {
        loaded_ = true;
        PassData_Grid();
    }
    QDialog::showEvent(event);
}

void JxcJournal::PassData_Grid()
{
    app::Hourglass hourglass;
    Clear_Grid();
    GridData();
}

void JxcJournal::Clear_Grid()
{
    Text1->setText(Criteria.title);
    // Entry 0 belongs to the header row, which has no document. From here on ids_ has to grow
    // together with the grid.
    ids_.assign(1, -1);
    JxcInquiryOutput::ResetGrid(*Grid1,
                                {QStringLiteral("发生日期"), QStringLiteral("单号"), QStringLiteral("货物代码"), QStringLiteral("货物名称"),
                                 QStringLiteral("规格型号"), QStringLiteral("单位"), QStringLiteral("数量"), QStringLiteral("单价"),
                                 QStringLiteral("金额")},
                                {1200, 1600, 1000, 2200, 850, 600, 1250, 1400, 1500}, 6);
}

void JxcJournal::GridData()
{
    const JournalCriteria& c = Criteria;
    // Before the first confirmed use the criteria are empty, and the window then shows just its
    // header row.
    if (c.dateFrom.isEmpty() || c.dateTo.isEmpty() || c.docType.isEmpty())
        return;
    // Header and lines are joined on type and number, and the item table is an inner join, so a
    // line whose item code is missing there does not appear. The values go in through a single
    // arg() call, so a "%1" inside a code is not taken for a placeholder. CodePrefixFilter widens
    // the upper end of the item range beyond the plain comparison.
    QString sql = QStringLiteral(
        "SELECT jxcgczb.fsrq AS xrq, jxcgczb.dh AS xdh, jxcgczb.id AS xid, jxcgcfb.sl AS xsl, jxcgcfb.dj AS xdj, "
        "jxcgcfb.je AS xje, jxcgcfb.danjia AS xdanjia, jxcgcfb.qian AS xqian, Cunhuodaima.CHDM AS hdm, "
        "Cunhuodaima.CHMC AS hmc, Cunhuodaima.CHGGXH AS hxh, Cunhuodaima.CHJLDW AS hdw "
        "FROM jxcgczb, jxcgcfb, Cunhuodaima WHERE jxcgczb.djlx=jxcgcfb.djlx AND jxcgczb.dh=jxcgcfb.dh "
        "AND Cunhuodaima.CHDM=jxcgcfb.hwdm AND ((Cunhuodaima.CHDM>=%1 AND Cunhuodaima.CHDM<=%2) OR %3) "
        "AND jxcgczb.djlx=%4 AND CDate(jxcgczb.fsrq) BETWEEN %5 AND %6")
                      .arg(q(c.itemFrom), q(c.itemTo), mAccount::CodePrefixFilter(QStringLiteral("Cunhuodaima.CHDM"), c.itemTo),
                           q(c.docType), journalDateLiteral(c.dateFrom), journalDateLiteral(c.dateTo));
    // The party range is built like the item range, on the header column that belongs to the
    // chosen kind.
    if (const JournalPartyKind* kind = journalKind(c.partyKind)) {
        const QString field = QString::fromLatin1(kind->headerField);
        sql += QStringLiteral(" AND ((%1>=%2 AND %1<=%3) OR %4)")
                   .arg(field, q(c.partyFrom), q(c.partyTo), mAccount::CodePrefixFilter(field, c.partyTo));
    }
    // a plain substring: the pattern characters of the text stand for themselves
    if (!c.summary.isEmpty())
        sql += QStringLiteral(" AND jxcgczb.zy LIKE ") + q(QLatin1Char('*') + mdlDAO::EscapeLike(c.summary) + QLatin1Char('*'));
    // The item code must lead the sort: the loop below closes a subtotal whenever the code
    // changes, so an item scattered over the result would get several.
    sql += QStringLiteral(" ORDER BY Cunhuodaima.CHDM, jxcgczb.djlx, CDate(jxcgczb.fsrq), jxcgczb.id");

    // One document type fills the whole journal, so the choice between the two price and amount
    // pairs is made once: danjia and qian for types such as J13, dj and je for types such as J12.
    const bool cost = showsIssueCost(c.docType);
    const auto text = [](const jet::RecordsetPtr& rs, const char* field) {
        return vb::CStr(vb::Nz(rs->field(QString::fromLatin1(field)), QString()));
    };
    std::vector<int> itemRows;
    std::vector<int> allRows;
    Grid1->setRedraw(false);
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext()) {
        const QString item = text(rs, "hdm");
        // While itemRows is not empty the last grid row is a document line, never a sum row, so
        // its column 2 holds the item of the open group.
        if (!itemRows.empty() && Grid1->TextMatrix(Grid1->Rows() - 1, 2) != item) {
            addSubtotal(itemRows);
            itemRows.clear();
        }
        const int row = Grid1->Rows();
        Grid1->setRows(row + 1);
        const QStringList cells = {text(rs, "xrq"), text(rs, "xdh"), item, text(rs, "hmc"), text(rs, "hxh"), text(rs, "hdw"),
                                   text(rs, "xsl"), text(rs, cost ? "xdanjia" : "xdj"),
                                   journalAmount(rs->field(QString::fromLatin1(cost ? "xqian" : "xje")))};
        for (int col = 0; col < 9; ++col)
            Grid1->setTextMatrix(row, col, cells[col]);
        ids_.push_back(long(std::llround(vb::Val(rs->field(QStringLiteral("xid"))))));
        itemRows.push_back(row);
        allRows.push_back(row);
    }
    // The last group has no following item to close it, so it is closed here. With no lines at all
    // neither a subtotal nor a total is added.
    if (!itemRows.empty()) {
        addSubtotal(itemRows);
        vb::Cents total;
        // The total runs over the document lines and not over the subtotals, which would count
        // each amount twice. Lines of 10.00 and 5.00 for one item and 2.50 for another give
        // subtotals of 15.00 and 2.50 and a total of 17.50.
        for (int row : allRows)
            total = total + journalCellCents(Grid1->TextMatrix(row, 8));
        const int row = Grid1->Rows();
        Grid1->setRows(row + 1);
        Grid1->setTextMatrix(row, 1, QStringLiteral("总计："));
        Grid1->setTextMatrix(row, 8, total.toText());
        ids_.push_back(-1);
    }
    Grid1->setRedraw(true);
}

// Quantities and amounts are summed as the rows show them, so each line counts with what it shows.
void JxcJournal::addSubtotal(const std::vector<int>& rows)
{
    // Without a setting for the decimals of sl, the quantity sum is shown with none.
    const int quantityDecimals = KvJxc::GetDecimals(QStringLiteral("sl")).value_or(0);
    // Quantities are added as exact decimals with nine places, so 0.1 and 0.2 make 0.3 with no
    // binary remainder; rounding to the display decimals comes only at the end.
    vb::Scaled quantity = vb::Scaled::fromUnits(0, 9);
    vb::Cents amount;
    for (int row : rows) {
        quantity += vb::ValExact(Grid1->TextMatrix(row, 6), 9);
        amount = amount + journalCellCents(Grid1->TextMatrix(row, 8));
    }
    const int row = Grid1->Rows();
    Grid1->setRows(row + 1);
    Grid1->setTextMatrix(row, 1, QStringLiteral("合计："));
    Grid1->setTextMatrix(row, 6, KvJxc::FormatNonZero(quantity.toText(), quantityDecimals));
    Grid1->setTextMatrix(row, 8, amount.toText());
    // Keeps ids_ level with the grid and marks the row as one that opens no document.
    ids_.push_back(-1);
}

// The range check lets a caller pass whatever row the grid reports, even one beyond ids_.
long JxcJournal::DocumentIdOfRow(int row) const
{
    return row >= 0 && row < int(ids_.size()) ? ids_[size_t(row)] : -1;
}

void JxcJournal::OpenDocument()
{
    const int row = Grid1->Row();
    // Sum rows have an empty item code and the id -1, and a grid with only its header has no line
    // to open.
    if (Grid1->Rows() < 2 || Grid1->TextMatrix(row, 2).isEmpty() || DocumentIdOfRow(row) < 0)
        return;
    // The rows carry no type of their own; it comes from the criteria the grid was filled with.
    KvJxc::ShowDocument(Criteria.docType, DocumentIdOfRow(row));
}

void JxcJournal::FindAgain()
{
    JxcJournalFind find(this);
    // With OpenJournal false, OK only closes the dialog, and this window takes over the criteria
    // instead of a second one being opened.
    find.OpenJournal = false;
    if (dialogs::ShowModal(find) != QDialog::Accepted)
        return;
    Criteria = find.Criteria;
    PassData_Grid();
}

void JxcJournal::PrintGrid()
{
    // PrinterPresent has already told the user when it returns false, so nothing more is shown
    // here.
    if (JxcInquiryOutput::PrinterPresent())
        JxcInquiryOutput::PreviewGrid(kJournalReportKey, Text1->text(), this);
}

void JxcJournal::ExportGrid() { JxcInquiryOutput::ExportGrid(*Grid1, this); }

// ---------------------------------------------------------------- the filter dialog

JxcJournalFind::JxcJournalFind(QWidget* owner) : QDialog(owner)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("选择"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    const auto dateBox = [this] {
        auto* box = new QDateEdit(this);
        box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        box->setCalendarPopup(true);
        return box;
    };
    DdBegin = dateBox();
    DdEnd = dateBox();
    CmbLb = new QComboBox(this);
    for (const JournalPartyKind& kind : kJournalKinds)
        CmbLb->addItem(QString::fromUtf8(kind.name));
    // No kind is chosen at first, so the code and type boxes stay empty until chooseKind fills
    // them.
    CmbLb->setCurrentIndex(-1);
    CodeLabel = new QLabel(QStringLiteral("类别代码："), this);
    CmbUp = new QComboBox(this);
    CmbDown = new QComboBox(this);
    cmbDjlx = new QComboBox(this);
    cmbLx = new QComboBox(this);
    cmbLx->hide();
    cmbHwUp = new QComboBox(this);
    cmbHwDown = new QComboBox(this);
    Text1 = new QLineEdit(this);
    Text1->setMaxLength(200);
    for (QComboBox* list : {CmbUp, CmbDown, cmbHwUp, cmbHwDown})
        list->setMinimumWidth(180);
    const auto addRow = [&](int row, const QString& caption, QWidget* a, QWidget* b = nullptr) {
        form->addWidget(new QLabel(caption, this), row, 0);
        form->addWidget(a, row, 1, 1, b ? 1 : 2);
        if (b)
            form->addWidget(b, row, 2);
    };
    addRow(0, QStringLiteral("会计期间："), DdBegin, DdEnd);
    addRow(1, QStringLiteral("业务类别："), CmbLb);
    form->addWidget(CodeLabel, 2, 0);
    form->addWidget(CmbUp, 2, 1);
    form->addWidget(CmbDown, 2, 2);
    addRow(3, QStringLiteral("单据类型："), cmbDjlx);
    addRow(4, QStringLiteral("货物代码："), cmbHwUp, cmbHwDown);
    addRow(5, QStringLiteral("摘要："), Text1);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Command1 = new QPushButton(QStringLiteral("确定"), this);
    Command2 = new QPushButton(QStringLiteral("取消"), this);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
    // activated comes only from a choice by the user. Load sets the box in code and therefore has
    // to call chooseKind itself.
    connect(CmbLb, qOverload<int>(&QComboBox::activated), this, [this](int index) { chooseKind(index); });
    connect(cmbDjlx, qOverload<int>(&QComboBox::activated), this, [this](int index) { chooseType(index); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { reject(); });
}

void JxcJournalFind::showEvent(QShowEvent* event)
{
    if (!loaded_)
        Load();
    QDialog::showEvent(event);
}

// The order matters: the kind fills the party and type lists, and only then can the saved type be
// looked up among them. It works on a copy, so a cancelled dialog leaves Last() as it was.
void JxcJournalFind::Load()
{
    loaded_ = true;
    Criteria = JournalCriteria::Last();
    if (FromList) {
        // Empty dates lead to the default period below, and empty codes to the full ranges in
        // fillCodeList. The summary is not emptied, so the text of the last use stays.
        Criteria.dateFrom.clear();
        Criteria.dateTo.clear();
        Criteria.partyFrom.clear();
        Criteria.partyTo.clear();
        Criteria.itemFrom.clear();
        Criteria.itemTo.clear();
        Criteria.title.clear();
        Criteria.partyKind = PartyKind;
        Criteria.docType = Djlx;
    }
    Text1->setText(Criteria.summary);
    if (!Criteria.dateFrom.isEmpty()) {
        DdBegin->setDate(QDate::fromString(Criteria.dateFrom, Qt::ISODate));
        DdEnd->setDate(QDate::fromString(Criteria.dateTo, Qt::ISODate));
    } else {
        auto period = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ij], [ue] FROM [qpls]"));
        const int year = int(vb::Val(period->field(0)));
        const int month = std::clamp(int(vb::Val(period->field(1))), 1, 12);
        // The default runs from 1 January to the end of the current period's month. For year 2024
        // and month 2, adding a month to 2024-02-01 and taking a day off gives 2024-02-29, so
        // month lengths and leap years need no table.
        DdBegin->setDate(QDate(year, 1, 1));
        DdEnd->setDate(QDate(year, month, 1).addMonths(1).addDays(-1));
    }
    const int kind = CmbLb->findText(Criteria.partyKind);
    if (!Criteria.partyKind.isEmpty() && kind >= 0) {
        CmbLb->setCurrentIndex(kind);
        chooseKind(kind);
    }
    fillCodeList(*cmbHwUp, *cmbHwDown, QStringLiteral("SELECT CHDM, CHMC FROM Cunhuodaima ORDER BY CHDM"), Criteria.itemFrom,
                 Criteria.itemTo);
    if (!Criteria.docType.isEmpty()) {
        // findText compares case by default, and cmbLx holds capital codes of the chosen kind
        // only. For 客户 and J12 the position is 1, which selects 销售单; a type that is not in the
        // list leaves the first one that chooseKind selected.
        const int type = cmbLx->findText(Criteria.docType.toUpper());
        if (type >= 0)
            chooseType(type);
    }
}

// Rebuilds whatever depends on the party kind. The saved party codes are tried against the new
// list too, and where they do not occur there the range falls back to the whole list.
void JxcJournalFind::chooseKind(int index)
{
    if (index < 0 || index >= int(std::size(kJournalKinds)))
        return;
    const JournalPartyKind& kind = kJournalKinds[index];
    CodeLabel->setText(QString::fromUtf8(kind.codeLabel));
    fillCodeList(*CmbUp, *CmbDown, QString::fromUtf8(kind.codeQuery), Criteria.partyFrom, Criteria.partyTo);
    cmbDjlx->clear();
    cmbLx->clear();
    // Names and codes are added in the same step, so one index means the same type in both boxes.
    for (int i = kind.firstType; i < kind.firstType + kind.typeCount; ++i) {
        cmbDjlx->addItem(QString::fromUtf8(kJournalTypes[i].name));
        cmbLx->addItem(QString::fromLatin1(kJournalTypes[i].code));
    }
    chooseType(0);
}

// Moves the visible names and the hidden codes together; Confirm reads the title from one and the
// type code from the other.
void JxcJournalFind::chooseType(int index)
{
    cmbDjlx->setCurrentIndex(index);
    cmbLx->setCurrentIndex(index);
}

bool JxcJournalFind::Confirm()
{
    // The box is empty as long as no kind has been chosen, so this check covers the kind as well.
    if (CmbUp->currentText().isEmpty()) {
        dialogs::MsgBox(QStringLiteral("请选择类别代码！"), dialogs::vbExclamation, dialogs::defaultTitle());
        return false;
    }
    // With no item to select, nothing is taken and the dialog stays open.
    if (cmbHwUp->currentText().isEmpty())
        return false;
    Criteria.dateFrom = DdBegin->date().toString(Qt::ISODate);
    Criteria.dateTo = DdEnd->date().toString(Qt::ISODate);
    Criteria.partyKind = CmbLb->currentText();
    Criteria.partyFrom = codeOfEntry(CmbUp->currentText());
    Criteria.partyTo = codeOfEntry(CmbDown->currentText());
    Criteria.itemFrom = codeOfEntry(cmbHwUp->currentText());
    Criteria.itemTo = codeOfEntry(cmbHwDown->currentText());
    Criteria.docType = cmbLx->currentText();
    Criteria.title = cmbDjlx->currentText();
    Criteria.summary = Text1->text();
    // Written only after both checks have passed. A journal window created later copies it when
    // its Criteria member is initialised.
    JournalCriteria::Last() = Criteria;
    return true;
}

void JxcJournalFind::Command1_Click()
{
    if (!Confirm())
        return;
    accept();
    if (!OpenJournal)
        return;
    // Cleared before the window opens, so the request to open a journal is used up by one OK.
    OpenJournal = false;
    FormRegistry::ShowByName(JxcJournal::kFormName, parentWidget());
}
