// The execution-status window. Figures of drawn and settling documents come from the period year only:
// what earlier years took over is carried in the source's oldsl and wfje by the change of year. A goods
// entered on several lines of one document has what was drawn of it shared out over those lines in
// line order, as the open quantities are, so the lines' balances add up to what is really open.
#include "inventory/lists/JxcStatusTrace.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/module/JxcGridList.h"
#include "inventory/store/JxcNumberEdit.h"
#include "inventory/store/JxcOpenLines.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/KvJxc.h"
#include "platform/app/App.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

// Shows how far an order, invoice or return has been carried out: what following documents drew of
// its goods and, for invoices, what payments or receipts settled of its amount. One table row per
// source type supplies the codes and captions, and its index is also the index of the type box, so
// queries, tabs and headings follow from the chosen entry. Form_Load fills the boxes, a type or
// year choice fills the document list, and ShowDocument reads the selected header and hands it to
// PassSlMx or PassJeMx by the current tab. Both append rows with a running balance. The loading_
// flag mutes the handlers while code changes the controls.
const QString JxcStatusTrace::kFormName = QStringLiteral("KV_业务执行过程");

JXC_REGISTER_FORM_NAMED(JxcStatusTrace, "KV_业务执行过程")

namespace {

using JxcSql::q;
using KvJxc::OpenLines::SourceLine;
using vb::Cents;
using vb::Scaled;

// One step of the document chain: source is the type listed in the window, next the type that
// draws its goods, settling the type whose lines settle its amount. The captions are UTF-8
// literals and need statusText before they reach a widget or a query.
struct StatusChainType {
    const char* caption;
    const char* source;
    const char* next;
    const char* nextName;
    const char* quantityHead; // column 4 of the goods tab
    const char* goodsTab;
    const char* settling;     // the payment or receipt type; empty without a payment chain
};

// The order matters twice. Form_Load adds the captions to the type box in this order, so the box
// index selects the row, and statusPurchaseSide takes the first three rows as purchases. A new
// purchase type has to go before the sales rows and that limit has to move with it.
const StatusChainType kStatusChain[] = {
    {"进货订单", "J01", "J02", "购货单", "进货数量", "购货过程", ""},
    {"购货单", "J02", "J03", "购货入库单", "入库数量", "入库过程", "J06"},
    {"购货退货单", "J04", "J05", "退货出库单", "退出数量", "退货入库过程", ""},
    {"销售订单", "J11", "J12", "销售单", "销售数量", "销售过程", ""},
    {"销售单", "J12", "J13", "销售出库单", "出库数量", "出库过程", "J16"},
    {"销售退货单", "J14", "J15", "退货入库单", "退入数量", "退货出库过程", ""},
};

QString statusText(const char* text) { return QString::fromUtf8(text); }
bool statusPurchaseSide(int index) { return index < 3; }
// Decides whether IniForm adds the second tab. Only J02 and J12 name a settling type, so PassJeMx
// is not reached with an empty one.
bool statusHasPayments(int index) { return *kStatusChain[index].settling != '\0'; }

const QColor kStatusOpeningColor(255, 192, 192);
const QColor kStatusDetailColor(255, 255, 192);
const QColor kStatusTotalColor(192, 255, 192);

Scaled statusZero() { return Scaled::fromUnits(0, KvJxc::OpenLines::kQuantityDecimals); }

// Gives 0 for a stored value that is no date. As the chosen months start at 1 or later, a drawing
// with month 0 would be counted into the opening figure and not listed.
int statusMonthOf(const QVariant& stored)
{
    const auto day = vb::toDateTime(stored);
    return day ? day->date().month() : 0;
}

// A figure the window computes: zero shows as an empty cell.
QString statusAmountText(Cents amount) { return amount.toTextOrEmpty(); }

// One line of a next-type or settling document, in the order the window lists them.
struct StatusDrawing {
    QString number;
    int month = 0;
    QString goods;
    QString stored; // sl or zzse as stored
};

// The lines selected by the condition, with the goods when the statement reads hwdm.
std::vector<StatusDrawing> readStatusDrawings(const QString& fields, const QString& condition, const char* amountField)
{
    std::vector<StatusDrawing> out;
    // Payment lines are read without hwdm, so the goods code is fetched only when the caller
    // selected it and stays empty otherwise.
    const bool withGoods = fields.contains(QStringLiteral("[hwdm]"));
    // Both parts go into one arg call, which replaces the two markers in a single pass. With
    // chained calls, a document number containing something like %2 inside the first text would be
    // expanded as a marker.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT %1 FROM [jxcgcfb] AS l INNER JOIN [jxcgczb] AS h "
                                                   "ON l.[djlx]=h.[djlx] AND l.[dh]=h.[dh] WHERE %2 "
                                                   "ORDER BY Val(h.[LSZD3]), Month(h.[fsrq]), h.[dh], Val(l.[sxh])")
                                        .arg(fields, condition));
    for (; !rs->eof(); rs->moveNext())
        out.push_back({JxcSql::text(rs, QStringLiteral("dh")), statusMonthOf(rs->field(QStringLiteral("fsrq"))),
                       withGoods ? JxcSql::text(rs, QStringLiteral("hwdm")) : QString(),
                       JxcSql::text(rs, QString::fromLatin1(amountField))});
    return out;
}

} // namespace

// The header values of the selected document, read once in ShowDocument for both tabs. The date is
// kept twice: storedDate is the text shown to the user, date serves the month and year comparisons
// and stays invalid if fsrq cannot be read as a date.
struct JxcStatusTrace::Header {
    QString number;
    QString partyCode;
    QString summary;
    QString storedDate;
    QDate date;
    QVariant zhj;
    QVariant wfje;
};

JxcStatusTrace::JxcStatusTrace(QWidget* owner) : QDialog(owner)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("单据执行情况"));
    buildControls();
}

JxcStatusTrace::~JxcStatusTrace() = default;

void JxcStatusTrace::buildControls()
{
    ComDjlx = new QComboBox(this);
    ComYear = new QComboBox(this);
    ComStart = new QComboBox(this);
    ComEnd = new QComboBox(this);
    for (QComboBox* months : {ComStart, ComEnd})
        for (int m = 1; m <= 12; ++m)
            months->addItem(QString::number(m) + QStringLiteral("月"));
    LstDj = new QListWidget(this);
    LstDj->setSelectionMode(QAbstractItemView::SingleSelection);
    LstDj->setMouseTracking(true);
    Command1 = new QPushButton(QStringLiteral("刷新"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("单据类型："), this));
    top->addWidget(ComDjlx);
    top->addSpacing(12);
    top->addWidget(new QLabel(QStringLiteral("年度："), this));
    top->addWidget(ComYear);
    top->addSpacing(12);
    top->addWidget(new QLabel(QStringLiteral("本年业务期间从："), this));
    top->addWidget(ComStart);
    top->addWidget(new QLabel(QStringLiteral("至"), this));
    top->addWidget(ComEnd);
    top->addStretch(1);
    top->addWidget(Command1);

    auto* info = new QGroupBox(QStringLiteral("基础信息"), this);
    auto* infoGrid = new QGridLayout(info);
    // Creates a value label, stores it through the reference in the member passed in, and returns
    // it so that it can be placed in the grid within the same call.
    const auto value = [this](QLabel*& label) {
        label = new QLabel(this);
        label->setMinimumWidth(ui::twipsToPixels(2400));
        return label;
    };
    LblGys = new QLabel(QStringLiteral("供应商："), this);
    infoGrid->addWidget(new QLabel(QStringLiteral("单  号："), this), 0, 0);
    infoGrid->addWidget(value(TxtDh), 0, 1);
    infoGrid->addWidget(LblGys, 0, 2);
    infoGrid->addWidget(value(TxtGys), 0, 3);
    infoGrid->addWidget(new QLabel(QStringLiteral("日  期："), this), 1, 0);
    infoGrid->addWidget(value(TxtDay), 1, 1);
    infoGrid->addWidget(new QLabel(QStringLiteral("摘  要："), this), 1, 2);
    infoGrid->addWidget(value(TxtZy), 1, 3);
    infoGrid->setColumnStretch(3, 1);

    TabMx = new QTabBar(this);
    TabMx->setExpanding(false);
    Grid1 = new ui::FlexGrid(this);

    auto* right = new QVBoxLayout;
    right->addWidget(info);
    right->addWidget(TabMx);
    right->addWidget(Grid1, 1);
    auto* body = new QHBoxLayout;
    LstDj->setFixedWidth(ui::twipsToPixels(1800));
    body->addWidget(LstDj);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body, 1);
    resize(ui::twipsToPixels(QSize(10500, 6600)));

    // Wraps a member function as a slot that reports its exceptions with ShowError. Exceptions
    // must not travel out of a slot into Qt's signal delivery, so a failing query ends here as a
    // message.
    const auto guarded = [this](void (JxcStatusTrace::*command)()) {
        return [this, command] {
            try {
                (this->*command)();
            } catch (const std::exception& error) {
                mdlGlobal::ShowError(error);
            }
        };
    };
    // The connections come after the month boxes are filled, so those insertions call no handler.
    // The type and year boxes are filled later, in Form_Load, and rely on loading_ instead.
    connect(ComDjlx, &QComboBox::currentIndexChanged, this, guarded(&JxcStatusTrace::chooseTypeOrYear));
    connect(ComYear, &QComboBox::currentIndexChanged, this, guarded(&JxcStatusTrace::chooseTypeOrYear));
    for (QComboBox* months : {ComStart, ComEnd})
        connect(months, &QComboBox::currentIndexChanged, this, guarded(&JxcStatusTrace::ShowDocument));
    connect(LstDj, &QListWidget::itemSelectionChanged, this, guarded(&JxcStatusTrace::ShowDocument));
    connect(Command1, &QPushButton::clicked, this, guarded(&JxcStatusTrace::ShowDocument));
    connect(TabMx, &QTabBar::currentChanged, this, guarded(&JxcStatusTrace::chooseTab));
}

void JxcStatusTrace::Form_Load()
{
    loading_ = true;
    mdlGlobal::FixSystemFonts(this);
    for (const StatusChainType& type : kStatusChain)
        ComDjlx->addItem(statusText(type.caption));
    // Adding items to an empty combo box makes the first one current. Going back to -1 leaves the
    // window without a type, so no documents are listed until the user picks one.
    ComDjlx->setCurrentIndex(-1);

    int beginYear = 0;
    auto init = mdlDAO::OpenRecordset(QStringLiteral("SELECT [CHSLXSWS], [BEGINYEAR] FROM [jxcinitialize]"));
    if (!init->eof()) {
        quantityDecimals_ = int(vb::Val(vb::Nz(init->field(QStringLiteral("CHSLXSWS")), 0)));
        beginYear = int(vb::Val(init->field(QStringLiteral("BEGINYEAR"))));
    }
    int periodMonth = 1;
    auto period = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ij], [ue] FROM [qpls]"));
    if (!period->eof()) {
        periodYear_ = int(vb::Val(period->field(QStringLiteral("ij"))));
        periodMonth = int(vb::Val(period->field(QStringLiteral("ue"))));
    }
    // Both ends start at the current period's month. The clamp keeps a stored month outside 1 to
    // 12 from giving an index without an entry: 0 becomes January, 13 becomes December.
    ComStart->setCurrentIndex(std::clamp(periodMonth, 1, 12) - 1);
    ComEnd->setCurrentIndex(std::clamp(periodMonth, 1, 12) - 1);
    // Lists the years from BEGINYEAR to the period year, 2021 to 2023 giving three entries with
    // the last one selected. Without a usable BEGINYEAR only the period year is offered.
    for (int year = beginYear > 0 ? beginYear : periodYear_; year <= periodYear_; ++year)
        ComYear->addItem(QString::number(year) + QStringLiteral("年"));
    ComYear->setCurrentIndex(ComYear->count() - 1);
    LstDj->clear();
    loading_ = false;
    IniForm();
}

int JxcStatusTrace::typeIndex() const { return ComDjlx->currentIndex(); }

// The two month boxes may be chosen in either order: 5月 to 3月 is read as months 3 to 5. The added
// 1 turns the list index into a month number.
int JxcStatusTrace::sTartQj() const { return std::min(ComStart->currentIndex(), ComEnd->currentIndex()) + 1; }
int JxcStatusTrace::EndQj() const { return std::max(ComStart->currentIndex(), ComEnd->currentIndex()) + 1; }

// Rebuilds the tabs for the chosen type, empties the header labels and goes back to the goods
// columns. It runs after a change of year as well, so the payments tab does not stay selected.
void JxcStatusTrace::IniForm()
{
    // Adding and removing tabs emits currentChanged, which would enter chooseTab halfway through
    // the rebuild. The former value is put back rather than false, so a caller that has already
    // set the flag keeps it set.
    const bool wasLoading = std::exchange(loading_, true);
    while (TabMx->count() > 0)
        TabMx->removeTab(0);
    const int index = typeIndex();
    if (index < 0) {
        TabMx->addTab(QStringLiteral("执行过程"));
    } else {
        TabMx->addTab(statusText(kStatusChain[index].goodsTab));
        if (statusHasPayments(index))
            TabMx->addTab(statusPurchaseSide(index) ? QStringLiteral("付款过程") : QStringLiteral("收款过程"));
    }
    TabMx->setCurrentIndex(0);
    for (QLabel* label : {TxtDh, TxtGys, TxtDay, TxtZy})
        label->clear();
    loading_ = wasLoading;
    layOutGrid(false);
}

// The year chosen here only selects which source documents are listed. The drawings and
// settlements in the grid are read for periodYear_, whichever year is shown in the box.
void JxcStatusTrace::chooseTypeOrYear()
{
    if (loading_)
        return;
    // Clearing the list can change its selection and so call ShowDocument; the flag holds that
    // back. IniForm then removes the previous document's rows and labels before the new numbers
    // are read.
    loading_ = true;
    LstDj->clear();
    loading_ = false;
    IniForm();
    const int index = typeIndex();
    if (index < 0)
        return;
    // The entries read like 2023年, so the last character is cut off before the number is taken.
    const QString year = ComYear->currentText().chopped(1);
    const QStringList numbers = JxcSql::column(
        QStringLiteral("SELECT [dh] FROM [jxcgczb] WHERE [djlx]=%1 AND Year([fsrq])=%2 ORDER BY [dh]")
            .arg(q(statusText(kStatusChain[index].source)), QString::number(int(vb::Val(year)))));
    loading_ = true;
    for (const QString& number : numbers) {
        auto* item = new QListWidgetItem(number, LstDj);
        item->setToolTip(ComDjlx->currentText() + QStringLiteral("： ") + number);
    }
    loading_ = false;
}

void JxcStatusTrace::chooseTab()
{
    if (loading_)
        return;
    // The columns have to be laid out before ShowDocument, which reduces the grid to its heading
    // row but does not rewrite the headings. With no document selected, the new headings stand
    // alone.
    layOutGrid(TabMx->count() == 2 && TabMx->currentIndex() == 1);
    ShowDocument();
}

void JxcStatusTrace::layOutGrid(bool payments)
{
    Grid1->setRedraw(false);
    Grid1->setCols(6);
    Grid1->setRows(1);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(0);
    const int widths[] = {1050, 1500, 800, 1200, 1200, 1200};
    for (int c = 0; c < 6; ++c) {
        Grid1->setColWidth(c, widths[c]);
        Grid1->setFixedAlignment(c, ui::FlexGrid::flexAlignCenterTop);
        Grid1->setColAlignment(c, ui::FlexGrid::flexAlignLeftBottom);
    }
    // Before a type is chosen the index is -1; the first table row then supplies the heading of
    // column 4 so that the lookup stays inside the table.
    const int index = std::max(typeIndex(), 0);
    const QStringList heads =
        payments ? QStringList{QStringLiteral("单据类型"), QStringLiteral("单号"), QStringLiteral("月份"), QStringLiteral("金额"),
                               statusPurchaseSide(index) ? QStringLiteral("已付金额") : QStringLiteral("已收金额"),
                               QStringLiteral("结余金额")}
                 : QStringList{QStringLiteral("货物代码"), QStringLiteral("货物名称"), QStringLiteral("规格型号"),
                               QStringLiteral("数量"), statusText(kStatusChain[index].quantityHead), QStringLiteral("结余数量")};
    for (int c = 0; c < 6; ++c)
        Grid1->setTextMatrix(0, c, heads[c]);
    Grid1->setRedraw(true);
}

// Names the opening row. A document from before the period year is carried from last year if the
// start box is at January, otherwise from last month. For one of the period year, a start in May
// gives 承上月 for a March document and 期初 for a May one. An invalid date has year 0 and counts as
// earlier.
QString JxcStatusTrace::QcText(const QDate& documentDate) const
{
    if (periodYear_ > documentDate.year())
        return ComStart->currentText() == QStringLiteral("1月") ? QStringLiteral("承上年") : QStringLiteral("承上月");
    return sTartQj() > documentDate.month() ? QStringLiteral("承上月") : QStringLiteral("期初");
}

void JxcStatusTrace::ShowDocument()
{
    if (loading_ || !IsLoaded())
        return;
    const QList<QListWidgetItem*> chosen = LstDj->selectedItems();
    const int index = typeIndex();
    if (LstDj->count() == 0 || chosen.isEmpty() || index < 0)
        return;
    Grid1->setRows(1);
    LblGys->setText(statusPurchaseSide(index) ? QStringLiteral("供应商：") : QStringLiteral("客　户："));

    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [dh], [fsrq], [gys], [LSZD2], [zy], [zhj], [wfje] FROM [jxcgczb] "
                                                   "WHERE [djlx]=%1 AND [dh]=%2")
                                        .arg(q(statusText(kStatusChain[index].source)), q(chosen.first()->text())));
    if (rs->eof())
        return;
    app::Hourglass hourglass;
    Header doc;
    doc.number = JxcSql::text(rs, QStringLiteral("dh"));
    // The other party's code sits in a different column on each side: gys for purchases, LSZD2 for
    // sales. The name lookup below has to use the matching category.
    doc.partyCode = JxcSql::text(rs, statusPurchaseSide(index) ? QStringLiteral("gys") : QStringLiteral("LSZD2"));
    doc.summary = JxcSql::text(rs, QStringLiteral("zy"));
    doc.storedDate = JxcSql::text(rs, QStringLiteral("fsrq"));
    if (const auto day = vb::toDateTime(rs->field(QStringLiteral("fsrq"))))
        doc.date = day->date();
    doc.zhj = rs->field(QStringLiteral("zhj"));
    doc.wfje = rs->field(QStringLiteral("wfje"));

    QString partyName;
    KvJxc::LookupName(doc.partyCode, partyName, statusPurchaseSide(index) ? QStringLiteral("供应商") : QStringLiteral("客户"));
    TxtDh->setText(doc.number);
    TxtGys->setText(partyName);
    TxtZy->setText(doc.summary);
    TxtDay->setText(doc.storedDate);

    Grid1->setRedraw(false);
    if (TabMx->count() == 2 && TabMx->currentIndex() == 1)
        PassJeMx(doc);
    else
        PassSlMx(doc);
    Grid1->setRedraw(true);
}

// Adds one row at the end and fills up to six cells from the left; a shorter list leaves the rest
// untouched. The row count before growing is the new row's index, since row 0 holds the headings.
// An invalid colour, passed as {}, leaves the row uncoloured.
void JxcStatusTrace::appendRow(const QStringList& cells, const QColor& back)
{
    const int row = Grid1->Rows();
    Grid1->setRows(row + 1);
    for (int c = 0; c < cells.size() && c < 6; ++c)
        Grid1->setTextMatrix(row, c, cells[c]);
    if (!back.isValid())
        return;
    // Colouring goes through the selection; the user's current cell is put back afterwards.
    const int keepRow = Grid1->Row();
    const int keepCol = Grid1->Col();
    const int style = Grid1->FillStyle();
    Grid1->setFillStyle(ui::FlexGrid::flexFillRepeat);
    Grid1->setRow(row);
    Grid1->setCol(0);
    Grid1->setColSel(5);
    Grid1->setCellBackColor(back);
    Grid1->setFillStyle(style);
    Grid1->setRow(keepRow);
    Grid1->setCol(keepCol);
}

// Writes a block for each source line: the goods, the opening row, the drawings of the chosen
// months, then the period and year totals. Drawings are known per goods and not per source line,
// so whatever is shown for a line is worked out through shareOf.
void JxcStatusTrace::PassSlMx(const Header& doc)
{
    using KvJxc::OpenLines::quantityOf;
    const StatusChainType& type = kStatusChain[typeIndex()];
    const auto quantity = [this](const Scaled& value) {
        return KvJxc::FormatNonZero(value.toText(), quantityDecimals_);
    };

    // Both lists are filled in step, so one index serves them. The line order is also the order in
    // which shareOut distributes, and storedQuantities keeps the text of sl for display next to
    // the numbers used for calculating.
    std::vector<SourceLine> lines;
    QStringList storedQuantities;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [hwdm], [sl], [oldsl] FROM [jxcgcfb] WHERE [djlx]=%1 AND [dh]=%2 "
                                                        "ORDER BY Val([sxh]), rowid")
                                             .arg(q(statusText(type.source)), q(doc.number)));
         !rs->eof(); rs->moveNext()) {
        lines.push_back({0, JxcSql::text(rs, QStringLiteral("hwdm")), quantityOf(rs->field(QStringLiteral("sl"))),
                         quantityOf(rs->field(QStringLiteral("oldsl"))), statusZero()});
        storedQuantities << JxcSql::text(rs, QStringLiteral("sl"));
    }

    // What the goods' lines of this document hold of a total drawn of the goods: line `at`'s share.
    const auto shareOf = [&lines](std::size_t at, const Scaled& total) {
        std::vector<SourceLine> shared = lines;
        KvJxc::OpenLines::shareOut(shared, {{lines[at].goods, total}});
        return shared[at].drawn;
    };

    QHash<QString, std::vector<StatusDrawing>> drawnOf;
    // A following document names its source in its own header, in ydh, so all its lines belong to
    // this document. Grouping by goods keeps the reading order within each group.
    for (StatusDrawing& d : readStatusDrawings(QStringLiteral("h.[dh], h.[fsrq], l.[hwdm], l.[sl]"),
                                   QStringLiteral("h.[djlx]=%1 AND h.[ydh]=%2 AND Year(h.[fsrq])=%3")
                                       .arg(q(statusText(type.next)), q(doc.number), QString::number(periodYear_)),
                                   "sl"))
        drawnOf[d.goods].push_back(std::move(d));

    const int first = sTartQj();
    const int last = EndQj();
    const QString opening = QcText(doc.date);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SourceLine& line = lines[i];
        // value returns a copy, empty for goods nobody has drawn, and the const reference keeps
        // that copy alive for the loop body.
        const std::vector<StatusDrawing>& drawn = drawnOf.value(line.goods);
        const bool sharedGoods =
            std::count_if(lines.begin(), lines.end(), [&](const SourceLine& l) { return l.goods == line.goods; }) > 1;

        Scaled before = statusZero();
        Scaled year = statusZero();
        for (const StatusDrawing& d : drawn) {
            year += quantityOf(d.stored);
            if (d.month < first)
                before += quantityOf(d.stored);
        }

        QString name, model, unit;
        auto goods = mdlDAO::OpenRecordset(QStringLiteral("SELECT [chmc], [chggxh], [chjldw] FROM [cunhuodaima] WHERE [chdm]=%1")
                                               .arg(q(line.goods)));
        if (!goods->eof()) {
            name = JxcSql::text(goods, QStringLiteral("chmc"));
            model = JxcSql::text(goods, QStringLiteral("chggxh"));
        }
        appendRow({line.goods, name, model, storedQuantities[int(i)]}, {});

        // What was taken before the chosen months is oldsl plus this line's share of the earlier
        // drawings of the period year. A quantity of 10 with oldsl 3 and 2 drawn before opens with
        // 5 taken and 5 left.
        const Scaled openingTaken = line.earlier + shareOf(i, before);
        Scaled balance = line.quantity - openingTaken;
        appendRow({opening, {}, {}, {}, quantity(openingTaken), quantity(balance)}, kStatusOpeningColor);

        Scaled running = before;
        Scaled period = statusZero();
        for (const StatusDrawing& d : drawn) {
            if (d.month < first || d.month > last)
                continue;
            // This drawing's part of the line is the difference between the shares before and
            // after it. With lines of 10 and 5 and drawings of 8 and then 4, the second drawing
            // gives 10 - 8 = 2 to the first line and 2 - 0 = 2 to the second, together the 4
            // drawn.
            const Scaled previous = shareOf(i, running);
            running += quantityOf(d.stored);
            const Scaled taken = shareOf(i, running) - previous;
            // A drawing that went wholly to another line of the same goods is not this line's.
            if (sharedGoods && taken == statusZero())
                continue;
            period += taken;
            balance -= taken;
            appendRow({statusText(type.nextName), d.number, QString::number(d.month) + QStringLiteral("月"),
                       {}, sharedGoods ? KvJxc::OpenLines::quantityText(taken) : d.stored, quantity(balance)},
                      kStatusDetailColor);
        }
        appendRow({{}, QStringLiteral("本期合计："), {}, {}, quantity(period), quantity(balance)}, kStatusTotalColor);
        // The year figure covers all months of the period year but not oldsl. The balance beside
        // it is still the one at the end of the chosen months: with March to May chosen, a July
        // drawing enters the year figure only.
        appendRow({{}, QStringLiteral("本年合计："), {}, {}, quantity(shareOf(i, year)), quantity(balance)}, kStatusTotalColor);
    }
}

// Follows the same opening, detail and totals scheme for money, with one block for the whole
// document. No sharing out is needed, as a settling line refers to the document and not to a goods
// line.
void JxcStatusTrace::PassJeMx(const Header& doc)
{
    const int index = typeIndex();
    const StatusChainType& type = kStatusChain[index];
    const std::vector<StatusDrawing> settled =
        readStatusDrawings(QStringLiteral("h.[dh], h.[fsrq], l.[zzse]"),
                     QStringLiteral("l.[djlx]=%1 AND l.[yddh]=%2 AND Year(h.[fsrq])=%3")
                         .arg(q(statusText(type.settling)), q(doc.number), QString::number(periodYear_)),
                     "zzse");
    const auto amountOf = [](const QString& yuan) { return vb::ValCents(yuan); };

    const int first = sTartQj();
    const int last = EndQj();
    // The opening amount starts from wfje and adds the settlements of earlier months in the period
    // year. The year total starts at zero and leaves wfje out.
    Cents before = vb::ValCents(doc.wfje);
    Cents year;
    for (const StatusDrawing& d : settled) {
        year += amountOf(d.stored);
        if (d.month < first)
            before += amountOf(d.stored);
    }

    // zhj is taken as a number of cents, while wfje and zzse are read as yuan by ValCents. A zhj
    // of 12345 is 123.45, and with 23.45 settled before, the opening balance is 100.00. Reading
    // zhj like the others would make it a hundred times too large.
    const Cents total = Cents::fromCents(std::llround(vb::Val(doc.zhj)));
    const QString docName = statusPurchaseSide(index) ? QStringLiteral("购货单") : QStringLiteral("销售单");
    const QString month = doc.date.isValid() ? QString::number(doc.date.month()) + QStringLiteral("月") : QString();
    appendRow({docName, doc.number, month, statusAmountText(total)}, {});

    Cents balance = total - before;
    appendRow({QcText(doc.date), {}, {}, {}, statusAmountText(before), statusAmountText(balance)}, kStatusOpeningColor);
    Cents period;
    const QString settlingName = statusPurchaseSide(index) ? QStringLiteral("付款单") : QStringLiteral("收款单");
    for (const StatusDrawing& d : settled) {
        if (d.month < first || d.month > last)
            continue;
        const Cents paid = amountOf(d.stored);
        period += paid;
        balance -= paid;
        appendRow({settlingName, d.number, QString::number(d.month) + QStringLiteral("月"), {}, statusAmountText(paid),
                   statusAmountText(balance)},
                  kStatusDetailColor);
    }
    appendRow({{}, QStringLiteral("本期合计："), {}, {}, statusAmountText(period), statusAmountText(balance)}, kStatusTotalColor);
    appendRow({{}, QStringLiteral("本年合计："), {}, {}, statusAmountText(year), statusAmountText(balance)}, kStatusTotalColor);
}
