// 分仓库存: the find dialog and the result window, and the walk over an item's layers and lines.
#include "inventory/reports/JxcStockInquiry.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/costing/JxcCosting.h"
#include "inventory/module/JxcGridList.h"
#include "inventory/reports/JxcInquiryOutput.h"
#include "inventory/store/JxcSql.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"
#include "reports/PrintGrids.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// Works out what one warehouse holds of one item up to a point in a month, and shows it in a grid.
// JxcStockInquiry collects the choice and hands it on as properties, or back to a result window
// that asked. JxcStockByWarehouse turns its members into a Question when first shown and after
// another search. StockRows then reads the opening layers and the month's lines, replays the lines
// over the layers in the way the item's costing method asks, and returns finished texts. The
// database is only read here.
const QString JxcStockByWarehouse::kFormName = QStringLiteral("Kv_分仓库存");
const QString JxcStockInquiry::kFormName = QStringLiteral("Kv_查找分仓库存");

// The literal must stay equal to kFormName, because Command1_Click opens the window by that
// constant.
JXC_REGISTER_FORM_NAMED(JxcStockByWarehouse, "Kv_分仓库存")
JXC_REGISTER_FORM_NAMED(JxcStockInquiry, "Kv_查找分仓库存")

namespace stockinquiry {
namespace {

using JxcSql::q;

// Shared by the grid link and the print preview, so that both name the same report.
const QString kStockReportKey = QStringLiteral("分仓库存");

// None marks a line that leaves the warehouse's stock alone; readLines drops it, so the row
// builders need to tell only Receipt from Issue.
enum class Role { None, Receipt, Issue };

// Ignores case and outer blanks, so " a01" and "A01 " are one code.
bool sameCode(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

// What a line does to warehouse W: receipts and issues by their document's warehouse cka, a transfer
// out of ckb and into cka; a transfer from W into W does nothing.
Role roleOf(const QString& djlx, const QString& cka, const QString& ckb, const QString& warehouse)
{
    // These two lists and J24 below must agree with the type list in readLines: a type added only
    // there is read and then dropped as None, one added only here is never read.
    static const QStringList receipts = {"J03", "J15", "J22", "J23", "J25", "J28"};
    static const QStringList issues = {"J05", "J13", "J17", "J21", "J26", "J29"};
    const QString type = djlx.trimmed().toUpper();
    const bool intoW = sameCode(cka, warehouse);
    // With ckb 01 and cka 02, the transfer is an issue when the question is about 01 and a receipt
    // when it is about 02.
    if (type == QLatin1String("J24")) {
        const bool outOfW = sameCode(ckb, warehouse);
        if (intoW && outOfW)
            return Role::None;
        return outOfW ? Role::Issue : intoW ? Role::Receipt : Role::None;
    }
    // For types other than J24 a match on ckb alone means nothing, though the query also returns
    // such lines.
    if (!intoW)
        return Role::None;
    return receipts.contains(type) ? Role::Receipt : issues.contains(type) ? Role::Issue : Role::None;
}

// The quantity keeps its stored sign and the role gives the direction. Batch and price matter only
// to batchRows.
struct Line {
    Role role;
    vb::Scaled quantity;
    QString batch;
    QString price;
    QString date;
};

// One lot or batch on hand. A negative quantity is stock issued beyond what was there. The place
// in the vector is the lot's age, oldest first, and issueFromLots relies on it.
struct Layer {
    vb::Scaled quantity;
    QString batch;
    QString date;
    QString price;
};

vb::Scaled number(const QVariant& stored, int decimals) { return vb::ValExact(stored, decimals); }

// Null becomes an empty text, so callers need no null check.
QString stored(const jet::RecordsetPtr& rs, const QString& field) { return vb::CStr(vb::Nz(rs->field(field), QString())); }

// A zero quantity or price is an empty cell; so is every figure when the decimals setting is unusable.
QString cell(const vb::Scaled& value, int decimals)
{
    return value.isZero() || decimals < 0 || decimals > 9 ? QString() : value.toText();
}

// Takes the closing layers of the month before as this month's opening ones. Sorting by Val puts
// batch 9 before batch 10, where a text sort would turn them round; the lot methods take this
// order as the lots' age.
std::vector<Layer> readLayers(const Question& question, int decimals)
{
    // May (5) starts from the layers stored under "4"; January has no month 0 and starts from
    // "13".
    const QString opening = question.month == 1 ? QStringLiteral("13") : QString::number(question.month - 1);
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT [sl], [pc], [rkrq], [dj] FROM [jxckcgcb] WHERE [chdm]=%1 AND [ckdm]=%2 AND [fsrq]=%3 "
                       "ORDER BY Val([pc])")
            .arg(q(question.item), q(question.warehouse), q(opening)));
    std::vector<Layer> layers;
    for (; !rs->eof(); rs->moveNext())
        layers.push_back({number(rs->field(QStringLiteral("sl")), decimals), stored(rs, QStringLiteral("pc")),
                          stored(rs, QStringLiteral("rkrq")), stored(rs, QStringLiteral("dj"))});
    return layers;
}

// The month's lines of the item that move stock in or out of the warehouse, in posting order.
std::vector<Line> readLines(const Question& question, int decimals)
{
    // Type and number together identify a document, hence the join on both. The bound is
    // exclusive: with 12, a document with smallid 11 counts and 12 does not. Val makes both the
    // limit and the sorting numeric. All values go into one arg call, which replaces the markers
    // in a single pass, so a code that itself contains "%3" is not filled in again.
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral(
            "SELECT jxcgczb.djlx, jxcgczb.fsrq, jxcgczb.cka, jxcgczb.ckb, jxcgcfb.sl, jxcgcfb.pc, jxcgcfb.dj "
            "FROM jxcgczb INNER JOIN jxcgcfb ON jxcgczb.djlx=jxcgcfb.djlx AND jxcgczb.dh=jxcgcfb.dh "
            "WHERE jxcgcfb.hwdm=%1 AND (jxcgczb.cka=%2 OR jxcgczb.ckb=%2) "
            "AND jxcgczb.djlx IN ('J03','J05','J13','J15','J17','J21','J22','J23','J24','J25','J26','J28','J29') "
            "AND Year(jxcgczb.fsrq)=%3 AND Month(jxcgczb.fsrq)=%4 AND Val(jxcgczb.smallid)<%5 "
            "ORDER BY Val(jxcgczb.smallid), jxcgcfb.sxh")
            .arg(q(question.item), q(question.warehouse), QString::number(question.year), QString::number(question.month),
                 QString::number(question.bound)));
    std::vector<Line> lines;
    for (; !rs->eof(); rs->moveNext()) {
        const Role role = roleOf(stored(rs, QStringLiteral("djlx")), stored(rs, QStringLiteral("cka")),
                                 stored(rs, QStringLiteral("ckb")), question.warehouse);
        if (role != Role::None)
            lines.push_back({role, number(rs->field(QStringLiteral("sl")), decimals), stored(rs, QStringLiteral("pc")),
                             stored(rs, QStringLiteral("dj")), stored(rs, QStringLiteral("fsrq"))});
    }
    return lines;
}

// An issue walks the lots from the oldest (first in first out) or the newest; the rest it finds no
// stock for goes onto the first empty or short lot it met, else into a new short lot of its own date.
void issueFromLots(std::vector<Layer>& layers, const Line& line, bool fromNewest)
{
    // No lot to draw on: the whole issue becomes one short lot. An issue of 4 leaves a lot of -4
    // with the issue's date.
    if (layers.empty()) {
        layers.push_back({-line.quantity, {}, line.date, {}});
        return;
    }
    // Lots of 5 and 3 with an issue of 6 end as 0 and 2 from the oldest, or as 2 and 0 from the
    // newest.
    vb::Scaled rest = line.quantity;
    // An index into the vector, not a step of the walk; -1 means none met yet.
    int shortLot = -1;
    const int count = int(layers.size());
    for (int k = 0; k < count && !rest.isZero(); ++k) {
        Layer& layer = layers[size_t(fromNewest ? count - 1 - k : k)];
        // Empty and short lots have nothing to give, but the first one met is remembered for a
        // shortfall. A lot emptied by this same issue is not: lots of 5 and 3 with an issue of 10
        // become 0 and 0 plus a new lot of -2. A further issue of 1 then meets the first empty lot
        // and makes it -1.
        if (layer.quantity <= vb::Scaled()) {
            if (shortLot < 0)
                shortLot = fromNewest ? count - 1 - k : k;
            continue;
        }
        // A negative issue also ends here, at the first lot with stock: subtracting -3 raises that
        // lot by 3.
        if (rest <= layer.quantity) {
            layer.quantity -= rest;
            rest = vb::Scaled();
        } else {
            rest -= layer.quantity;
            // The emptied lot stays in the vector with its date and its number of decimals, since
            // erasing it would shift the indexes and take away a place for later shortfalls.
            layer.quantity = vb::Scaled::fromUnits(0, layer.quantity.decimals());
        }
    }
    if (rest.isZero())
        return;
    if (shortLot >= 0)
        layers[size_t(shortLot)].quantity -= rest;
    else
        layers.push_back({-rest, {}, line.date, {}});
}

// What the rows need of the item: the head is copied to the front of every row, and the method, in
// upper case, selects the row builder in StockRows.
struct ItemInfo {
    QStringList head; // code, name, model, unit
    QString method;
};

// Four head texts plus these four make the eight columns Ini_Grid reads by index, in the order of
// Clear_Grid's headings.
QStringList rowOf(const ItemInfo& item, const QString& batch, const QString& quantity, const QString& price,
                  const QString& date)
{
    return item.head + QStringList{batch, quantity, price, date};
}

// Gives one row with the net quantity: opening layers of 10, a receipt of 4 and an issue of 6 show
// 8. Batch, price and date stay empty, and the question's batch is not used. If the movements
// cancel out, the row still appears with an empty quantity; only an item with neither layers nor
// lines gives no row.
QList<QStringList> averageRows(const Question& question, const ItemInfo& item, int qd)
{
    // A negative decimals setting is raised to 0 for reading and adding, while cell gets the
    // setting itself and so leaves the figure empty.
    const std::vector<Layer> layers = readLayers(question, std::max(qd, 0));
    const std::vector<Line> lines = readLines(question, std::max(qd, 0));
    if (layers.empty() && lines.empty())
        return {};
    vb::Scaled total = vb::Scaled::fromUnits(0, std::max(qd, 0));
    for (const Layer& layer : layers)
        total += layer.quantity;
    for (const Line& line : lines)
        total += line.role == Role::Receipt ? line.quantity : -line.quantity;
    return {rowOf(item, {}, cell(total, qd), {}, {})};
}

// Replays the month on the lots and lists what is left. The batch column stays empty and the
// question's batch is not used.
QList<QStringList> lotRows(const Question& question, const ItemInfo& item, int qd, bool fromNewest)
{
    std::vector<Layer> layers = readLayers(question, std::max(qd, 0));
    for (const Line& line : readLines(question, std::max(qd, 0))) {
        // Each receipt is appended as the newest lot, which holds only because the lines come in
        // posting order. It does not fill a short lot: -2 followed by a receipt of 5 stays two
        // lots.
        if (line.role == Role::Receipt)
            layers.push_back({line.quantity, {}, line.date, {}});
        else
            issueFromLots(layers, line, fromNewest);
    }
    QList<QStringList> rows;
    // Used-up lots are left out, while short ones show their negative quantity.
    for (const Layer& layer : layers)
        if (!layer.quantity.isZero())
            rows << rowOf(item, {}, cell(layer.quantity, qd), {}, layer.date);
    return rows;
}

// Lines move the batch they name, whatever its age, so a batch may go below zero.
QList<QStringList> batchRows(const Question& question, const ItemInfo& item, int qd, int pd)
{
    std::vector<Layer> layers = readLayers(question, std::max(qd, 0));
    for (const Line& line : readLines(question, std::max(qd, 0))) {
        // Batches match by number, so "07" and "7" are the same and an empty batch counts as 0.
        // The first match takes the change and keeps its own price and date; a batch not yet there
        // becomes a new layer, with a price only if a receipt brought it.
        const double batch = vb::Val(line.batch);
        auto match = std::find_if(layers.begin(), layers.end(), [batch](const Layer& l) { return vb::Val(l.batch) == batch; });
        const vb::Scaled change = line.role == Role::Receipt ? line.quantity : -line.quantity;
        if (match != layers.end())
            match->quantity += change;
        else
            layers.push_back({change, line.batch, line.date, line.role == Role::Receipt ? line.price : QString()});
    }
    QList<QStringList> rows;
    for (const Layer& layer : layers) {
        // Without a filter, batches that read as 0 are hidden; with one, the stored text must
        // equal it exactly. Unlike in lotRows, a batch whose quantity is zero stays listed.
        const bool shown = question.batch.isEmpty() ? vb::Val(layer.batch) != 0 : layer.batch == question.batch;
        if (shown)
            rows << rowOf(item, layer.batch, cell(layer.quantity, qd), cell(number(layer.price, std::max(pd, 0)), pd),
                          layer.date);
    }
    return rows;
}

} // namespace

QList<QStringList> StockRows(const Question& question)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [chdm], [chmc], [chggxh], [chjldw], [chjjfs] FROM [cunhuodaima] "
                                                   "WHERE [chdm]=%1")
                                        .arg(q(question.item)));
    // An unknown item gives no rows, which leaves the grid with its heading only.
    if (rs->eof())
        return {};
    ItemInfo item{{stored(rs, QStringLiteral("chdm")), stored(rs, QStringLiteral("chmc")), stored(rs, QStringLiteral("chggxh")),
                   stored(rs, QStringLiteral("chjldw"))},
                  JxcSql::text(rs, QStringLiteral("chjjfs")).toUpper()};
    rs->close();
    const JxcCosting::Digits digits = JxcCosting::Digits::Read();
    // quantities are counted with the set decimals; a setting outside 0 to 9 shows no figures
    const int qd = digits.quantity;
    if (item.method == QLatin1String("F05"))
        return batchRows(question, item, qd, digits.price);
    // F01 draws from the oldest lot, F02 from the newest.
    if (item.method == QLatin1String("F01") || item.method == QLatin1String("F02"))
        return lotRows(question, item, qd, item.method == QLatin1String("F02"));
    // Every other method, an empty or unknown one included, gets the single total.
    return averageRows(question, item, qd);
}

} // namespace stockinquiry

// ---------------------------------------------------------------- the result window

namespace {

// Ini_Grid takes the year from here, so the chosen month is always one of the period's year. The
// month below only preselects the list in the find dialog.
int stockPeriodYear() { return int(vb::Val(mdlDAO::GetScalar(QStringLiteral("SELECT [ij] FROM [qpls]")))); }
int stockPeriodMonth() { return int(vb::Val(mdlDAO::GetScalar(QStringLiteral("SELECT [ue] FROM [qpls]")))); }

void warnStock(const QString& text) { dialogs::MsgBox(text, dialogs::vbExclamation, dialogs::defaultTitle()); }

} // namespace

JxcStockByWarehouse::JxcStockByWarehouse(QWidget* owner) : QDialog(owner)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("分仓库存"));
    resize(ui::twipsToPixels(QSize(9600, 5400)));
    auto* layout = new QVBoxLayout(this);
    Grid1 = new ui::FlexGrid(this);
    QFont font = Grid1->font();
    font.setPointSize(12);
    Grid1->setFont(font);
    layout->addWidget(Grid1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Command1 = new QPushButton(QStringLiteral("查找..."), this);
    Command2 = new QPushButton(QStringLiteral("打印(&P)"), this);
    Command4 = new QPushButton(QStringLiteral("数据导出"), this);
    Command3 = new QPushButton(QStringLiteral("关闭"), this);
    for (QPushButton* button : {Command1, Command2, Command4, Command3}) {
        // Otherwise Enter in the dialog could press one of these buttons.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, [this] { FindAgain(); });
    connect(Command2, &QPushButton::clicked, this, [this] { PrintGrid(); });
    connect(Command4, &QPushButton::clicked, this, [this] { ExportGrid(); });
    connect(Command3, &QPushButton::clicked, this, [this] { reject(); });
    // The link gets a function instead of a text because the title depends on strCKMC, which Load
    // fills in later and FindAgain may change.
    link_ = std::make_unique<reports::GridLink>(stockinquiry::kStockReportKey, *Grid1, [this] { return pageTitle(); });
    Clear_Grid();
}

// Defined here because the header only declares GridLink, and unique_ptr needs the full type to
// delete it.
JxcStockByWarehouse::~JxcStockByWarehouse() = default;

void JxcStockByWarehouse::showEvent(QShowEvent* event)
{
    // Loads at the first show, when the caller has set the members; showing the window again keeps
    // the grid. Load sets the flag too, so a Load called before the first show is not repeated.
    if (!loaded_) {
        loaded_ = true;
        Load();
    }
    QDialog::showEvent(event);
}

QString JxcStockByWarehouse::pageTitle() const { return strCKMC + QStringLiteral("--仓库的库存量"); }

void JxcStockByWarehouse::Load()
{
    loaded_ = true;
    const QVariant name =
        mdlDAO::GetScalar(QStringLiteral("SELECT [ckmc] FROM [cangkudingyi] WHERE [ckdm]=%1").arg(JxcSql::q(Warehouse)));
    // Without a valid name, strCKMC and the caption stay as they were.
    if (name.isValid()) {
        strCKMC = vb::CStr(vb::Nz(name, QString()));
        setWindowTitle(pageTitle());
    }
    Clear_Grid();
    Ini_Grid();
}

void JxcStockByWarehouse::Clear_Grid()
{
    JxcInquiryOutput::ResetGrid(*Grid1,
                                {QStringLiteral("货品编码"), QStringLiteral("货品名称"), QStringLiteral("规格型号"), QStringLiteral("单位"),
                                 QStringLiteral("批次"), QStringLiteral("库存量"), QStringLiteral("单价"), QStringLiteral("入库日期")},
                                {1000, 2300, 600, 600, 700, 1600, 1250, 1100}, 6);
}

void JxcStockByWarehouse::Ini_Grid()
{
    app::Hourglass hourglass;
    // The values must follow the field order of Question, since they are assigned by position.
    stockinquiry::Question question{Warehouse, Item, stockPeriodYear(), int(vb::Val(Month)), Batch, PostingBound};
    const QList<QStringList> rows = stockinquiry::StockRows(question);
    Grid1->setRedraw(false);
    // One more than the results, for the heading row; result r therefore goes to grid row r + 1.
    Grid1->setRows(1 + int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 8; ++c)
            Grid1->setTextMatrix(r + 1, c, rows[r][c]);
    Grid1->setRedraw(true);
}

void JxcStockByWarehouse::FindAgain()
{
    JxcStockInquiry find(this);
    find.PostingBound = PostingBound;
    // Keeps OK from opening a second result window; the choice is read from the dialog's members
    // below.
    find.OpensResult = false;
    dialogs::ShowModal(find);
    // Cancel leaves the members and the grid untouched.
    if (!find.IsOk)
        return;
    Warehouse = find.Warehouse;
    Month = find.Month;
    Item = find.Item;
    Batch = find.Batch;
    Load();
}

void JxcStockByWarehouse::PrintGrid()
{
    if (JxcInquiryOutput::PrinterPresent())
        JxcInquiryOutput::PreviewGrid(stockinquiry::kStockReportKey, stockinquiry::kStockReportKey, this);
}

void JxcStockByWarehouse::ExportGrid() { JxcInquiryOutput::ExportGrid(*Grid1, this); }

// ---------------------------------------------------------------- the find dialog

JxcStockInquiry::JxcStockInquiry(QWidget* owner) : QDialog(owner)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("查找分仓库存"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    Combo1 = new QComboBox(this);
    Combo1->setMinimumWidth(220);
    Combo3 = new QComboBox(this);
    Combo3->hide();
    Text1 = new QLineEdit(this);
    Text1->hide();
    Text2 = new QLineEdit(this);
    Text2->setReadOnly(true);
    Command3 = new QPushButton(QStringLiteral("…"), this);
    Command3->setAutoDefault(false);
    Command3->setFixedWidth(28);
    Combo5 = new QComboBox(this);
    Text3 = new QLineEdit(this);
    // Digits and the minus key only, pasted text too.
    Text3->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]*")), Text3));
    form->addWidget(new QLabel(QStringLiteral("仓库:"), this), 0, 0);
    form->addWidget(Combo1, 0, 1, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("货品名称:"), this), 1, 0);
    form->addWidget(Text2, 1, 1);
    form->addWidget(Command3, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("截止期间："), this), 2, 0);
    form->addWidget(Combo5, 2, 1, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("批次:"), this), 3, 0);
    form->addWidget(Text3, 3, 1, 1, 2);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Command1 = new QPushButton(QStringLiteral("确定"), this);
    Command2 = new QPushButton(QStringLiteral("取消"), this);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
    // The hidden Combo3 follows Combo1 by index, so Clear_From must fill both in the same order.
    connect(Combo1, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) { Combo3->setCurrentIndex(i); });
    connect(Command3, &QPushButton::clicked, this, [this] { PickItem(); });
    // textChanged also fires when the program sets the text, so PickItem and setItemCode update
    // the name without further calls.
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString& code) { showItemName(code); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { reject(); });
    Clear_From();
}

void JxcStockInquiry::Clear_From()
{
    IsOk = false;
    Combo5->clear();
    for (int m = 1; m <= 12; ++m)
        Combo5->addItem(QString::number(m) + QStringLiteral("月"));
    // Clamped first, because the stored month may be outside the list: 0 selects January and 13
    // December. The index is the month less one, so 5 gives index 4.
    Combo5->setCurrentIndex(std::clamp(stockPeriodMonth(), 1, 12) - 1);
    Combo1->clear();
    Combo3->clear();
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ckmc], [ckdm] FROM [cangkudingyi] ORDER BY [ckdm]")); !rs->eof();
         rs->moveNext()) {
        const QString code = vb::CStr(vb::Nz(rs->field(1), QString()));
        // The code goes in before the visible entry: the first entry added to an empty Combo1
        // becomes current at once, and the connected handler then needs the matching entry in
        // Combo3.
        Combo3->addItem(code);
        Combo1->addItem(code + QStringLiteral("- -") + vb::CStr(vb::Nz(rs->field(0), QString())));
    }
    Combo1->setCurrentIndex(Combo1->count() > 0 ? 0 : -1);
    // Set directly as well, because Combo1 sends no signal when its index does not change. With no
    // warehouses both are at -1 and Confirm refuses.
    Combo3->setCurrentIndex(Combo1->currentIndex());
    Text1->clear();
    Text2->clear();
    Text3->clear();
}

void JxcStockInquiry::PickItem()
{
    // The two globals carry the request to the picker and its answer back. The answer is read as
    // soon as ShowByName returns; an empty one keeps the item chosen before. Both are cleared
    // afterwards so that no later search finds old values.
    mdlGlobal::gstrFindField = QStringLiteral("代码");
    FormRegistry::ShowByName(QStringLiteral("FrmSheZhiChdm"), this);
    if (!mdlGlobal::gstrFindValue.isEmpty())
        Text1->setText(mdlGlobal::gstrFindValue);
    mdlGlobal::gstrFindField.clear();
    mdlGlobal::gstrFindValue.clear();
}

void JxcStockInquiry::setItemCode(const QString& code) { Text1->setText(code); }

void JxcStockInquiry::showItemName(const QString& code)
{
    const QVariant name =
        mdlDAO::GetScalar(QStringLiteral("SELECT [chmc] FROM [cunhuodaima] WHERE [chdm]=%1").arg(JxcSql::q(code)));
    Text2->setText(name.isValid() ? vb::CStr(vb::Nz(name, QString())) : QString());
}

bool JxcStockInquiry::Confirm()
{
    if (Combo3->currentText().isEmpty()) {
        warnStock(QStringLiteral("请选择仓库！"));
        return false;
    }
    // Tests the name, not the code, so a code that is unknown or has no name is refused here.
    if (Text2->text().isEmpty()) {
        warnStock(QStringLiteral("请选择货物！"));
        Text2->setFocus();
        Text2->selectAll();
        return false;
    }
    // The batch is optional, but if given it must not read as 0, which refuses "0" and a lone "-".
    if (!Text3->text().isEmpty() && vb::Val(Text3->text()) == 0) {
        warnStock(QStringLiteral("批次为正整数！"));
        Text3->setFocus();
        Text3->selectAll();
        return false;
    }
    // The members are written only after all checks pass, so a refused OK leaves them unchanged.
    Warehouse = Combo3->currentText();
    Item = Text1->text();
    Batch = Text3->text();
    // Removes the 月 at the end: "12月" becomes "12", which Ini_Grid turns back into a number.
    Month = Combo5->currentText().chopped(1);
    IsOk = true;
    return true;
}

void JxcStockInquiry::Command1_Click()
{
    // A failed check keeps the dialog open for a correction.
    if (!Confirm())
        return;
    accept();
    if (!OpensResult)
        return;
    // The names are those of the result window's Q_PROPERTY declarations, so renaming one there
    // means changing it here. The owner is this dialog's parent, as the dialog itself has just
    // closed.
    FormRegistry::ShowByName(JxcStockByWarehouse::kFormName, parentWidget(),
                             {{QStringLiteral("PostingBound"), PostingBound}, {QStringLiteral("Warehouse"), Warehouse},
                              {QStringLiteral("Month"), Month}, {QStringLiteral("Item"), Item}, {QStringLiteral("Batch"), Batch}});
}
