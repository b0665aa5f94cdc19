// The search joins every document to its lines, so a document without lines is never found, and lists
// each document once however many of its lines match. Conditions are kept as structured values; the
// grid's condition column only shows them.
#include "inventory/lists/JxcFind.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/module/JxcGridList.h"
#include "inventory/reports/JxcInquiryOutput.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/KvJxc.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KV_Time.h"
#include "platform/vb/vb.h"
#include "reports/GridExportTable.h"
#include "reports/PrintGrids.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

// Lets the user pick a document type, define conditions on its fields one at a time, and list the
// matching documents. Choosing a group fills the type combo and goes on through chooseType, which
// sets typeCode_, rebuilds fields_ and empties both grids. chooseField then shows the input panel
// for the field's kind, and AddCondition turns that panel into a JxcCondition. Search joins the
// type restriction and the collected conditions into one query. Two pairs run in step and must
// change together: condition grid row r with conditions_[r-1], and result grid row r with
// keys_[r-1].
const QString JxcFind::kFormName = QStringLiteral("Kv_查找");

JXC_REGISTER_FORM_NAMED(JxcFind, "Kv_查找")

namespace {

using JxcSql::q;
using FindField = JxcFind::Field;
using FindKind = JxcFind::Kind;

// One key ties the grid to its report: the constructor gives it to link_ together with ResultGrid,
// and PrintResults passes it to PreviewGrid.
const QString kFindReportKey = QStringLiteral("进销存查找");

// name is the caption shown in Combo1; code is the value compared with jxcgczb.djlx.
struct FindTypeEntry {
    const char* name;
    const char* code;
};
// Order matters: kFindGroups addresses this table by start and count, and chooseType turns a combo
// position into an index here. A type added in the middle shifts the ranges of the groups after
// it.
const FindTypeEntry kFindTypes[] = {
    {"采购订单", "J01"}, {"采购单据", "J02"}, {"采购入库单", "J03"}, {"采购退货单", "J04"}, {"采购退货出库单", "J05"},
    {"采购付款单", "J06"}, {"销售订单", "J11"}, {"销售单据", "J12"}, {"销售出库单", "J13"}, {"销售退货单", "J14"},
    {"销售退货入库单", "J15"}, {"销售收款单", "J16"}, {"现款销售", "J17"}, {"领料单", "J21"}, {"退料单", "J22"},
    {"产品入库单", "J23"}, {"仓库调拨单", "J24"}, {"仓库其他调入", "J25"}, {"库存其他调出", "J26"}, {"库存调价", "J27"},
    {"库存盘盈", "J28"}, {"库存盘亏", "J29"}};
// first entry and count of each group in kFindTypes: 全部, 采购, 销售, 仓库
const std::pair<int, int> kFindGroups[] = {{0, 22}, {0, 6}, {6, 7}, {13, 9}};
// Stands for "all types" of a group, by group number. typeRestriction gets the group back by
// dividing the number by ten, so J20 leads to kFindGroups[2], the types J11 to J17.
const char* const kFindGroupCodes[] = {"J00", "J10", "J20", "J30"};

FindField findField(const QString& label)
{
    // Built once, on the first call. An unknown label yields a default-constructed Field rather
    // than an error, so labels in the lists below must match these spellings exactly.
    static const QHash<QString, FindField> fields = [] {
        QHash<QString, FindField> f;
        const auto add = [&f](const char* label, FindKind kind, const char* expression) {
            f.insert(QString::fromUtf8(label), {QString::fromUtf8(label), kind, QString::fromUtf8(expression)});
        };
        add("单号", FindKind::Text, "jxcgczb.dh");
        add("发生日期", FindKind::DateRange, "cdate(jxcgczb.fsrq)");
        add("供应商", FindKind::Code, "jxcgczb.gys");
        add("客户", FindKind::Code, "jxcgczb.LSZD2");
        add("仓库", FindKind::Code, "jxcgczb.cka");
        add("调出仓库", FindKind::Code, "jxcgczb.ckb");
        // The receiving warehouse of a transfer is read from cka, the same column as the plain 仓库
        // field; only the issuing one uses ckb.
        add("调入仓库", FindKind::Code, "jxcgczb.cka");
        add("部门", FindKind::Code, "jxcgczb.bm");
        add("发票号", FindKind::Text, "jxcgczb.fph");
        add("摘要", FindKind::Text, "jxcgczb.zy");
        add("经手人", FindKind::Code, "jxcgczb.jsra");
        add("货物", FindKind::Code, "jxcgcfb.hwdm");
        add("数量", FindKind::Quantity, "val(jxcgcfb.sl)");
        add("单价", FindKind::Price, "val(jxcgcfb.dj)");
        // Same column as 单价, but the separate label keeps it out of reach of replacePrice, which
        // matches on the label 单价.
        add("新加权价", FindKind::Price, "val(jxcgcfb.dj)");
        add("金额", FindKind::Amount, "val(jxcgcfb.qian)");
        add("总金额", FindKind::Amount, "val(jxcgczb.zhj)");
        add("批次", FindKind::Batch, "val(jxcgcfb.pc)");
        // These five labels differ only in wording. Each document type shows at most one of them,
        // and they all search the column ydh.
        for (const char* source : {"订单号", "采购单单号", "采购退货单单号", "销售单单号", "销售退货单单号"})
            add(source, FindKind::Text, "jxcgczb.ydh");
        add("过帐", FindKind::YesNo, "jxcgczb.gzbj");
        return f;
    }();
    return fields.value(label);
}

// Gives a field that still reads 单价 and keeps the Price kind but compares another column of
// jxcgcfb, such as danjia.
FindField findPriceOver(const char* column)
{
    FindField f = findField(QStringLiteral("单价"));
    f.expression = QStringLiteral("val(jxcgcfb.%1)").arg(QString::fromLatin1(column));
    return f;
}

std::vector<FindField> findFieldsOf(const QStringList& labels)
{
    std::vector<FindField> out;
    for (const QString& label : labels)
        out.push_back(findField(label));
    return out;
}

QStringList splitLabels(const char* labels) { return QString::fromUtf8(labels).split(u','); }

// The field list of a type or group code, in list order.
std::vector<FindField> findFieldList(const QString& code)
{
    const int typeNo = code.mid(1).toInt();
    // Numbers 11 to 20 are the sales side, including the group code J20, and get 客户. J10 is the
    // purchase group code, so it must fall outside and get 供应商.
    const QString party = typeNo > 10 && typeNo <= 20 ? QStringLiteral("客户") : QStringLiteral("供应商");
    // P in a label list is a placeholder for the party label, so one list serves a purchase type
    // and its sales counterpart. With J12, "单号,发生日期,P" becomes "单号,发生日期,客户". No real label may
    // contain a capital P, because every one is replaced.
    const auto with = [&party](const char* labels) {
        QString text = QString::fromUtf8(labels);
        text.replace(QStringLiteral("P"), party);
        return findFieldsOf(text.split(u','));
    };
    // Works on its own copy of the list and keeps the field's position. A list without 单价 comes
    // back unchanged.
    const auto replacePrice = [](std::vector<FindField> fields, const FindField& price) {
        for (FindField& f : fields)
            if (f.label == QStringLiteral("单价"))
                f = price;
        return fields;
    };
    const int n = code.mid(1).toInt();
    // Group codes and single types share this switch: 0, 10, 20 and 30 are the <全部> entries, the
    // other numbers single document types.
    switch (n) {
    case 0:
        return findFieldsOf(splitLabels("单号,发生日期,供应商,客户,仓库,部门,发票号,摘要,经手人,货物,数量,单价,总金额,批次,过帐"));
    case 1: case 10: case 11: case 20:
        return with("单号,发生日期,P,发票号,摘要,经手人,货物,数量,单价,总金额,过帐");
    case 2: case 12:
        return with("单号,发生日期,P,发票号,摘要,经手人,货物,数量,单价,总金额,订单号,过帐");
    case 3:
        return with("单号,发生日期,P,仓库,摘要,经手人,货物,数量,单价,总金额,批次,采购单单号,过帐");
    case 4:
        return with("单号,发生日期,P,发票号,摘要,经手人,货物,数量,单价,总金额,采购单单号,过帐");
    case 14:
        return with("单号,发生日期,P,发票号,摘要,经手人,货物,数量,单价,总金额,销售单单号,过帐");
    case 5:
        return replacePrice(with("单号,发生日期,P,仓库,摘要,经手人,货物,数量,单价,总金额,批次,采购退货单单号,过帐"), findPriceOver("danjia"));
    case 6:
        return with("单号,发生日期,P,发票号,摘要,经手人,总金额,采购单单号,过帐");
    case 16:
        return with("单号,发生日期,P,发票号,摘要,经手人,总金额,销售单单号,过帐");
    case 13:
        return replacePrice(with("单号,发生日期,P,仓库,摘要,经手人,货物,数量,单价,总金额,批次,销售单单号,过帐"), findPriceOver("danjia"));
    case 15:
        return with("单号,发生日期,P,仓库,摘要,经手人,货物,数量,单价,总金额,批次,销售退货单单号,过帐");
    case 17:
        return with("单号,发生日期,P,发票号,摘要,经手人,货物,数量,单价,总金额,批次,过帐");
    case 30:
        return findFieldsOf(splitLabels("单号,发生日期,仓库,部门,摘要,经手人,货物,数量,总金额,批次,过帐"));
    // For J24 the field labelled 单价 compares jxcgcfb.qian. Its kind becomes Amount as well, so
    // that conditionOf converts the entered figure to cents as it does for other amounts.
    case 24: {
        FindField price = findField(QStringLiteral("单价"));
        price.kind = FindKind::Amount;
        price.expression = QStringLiteral("val(jxcgcfb.qian)");
        return replacePrice(findFieldsOf(splitLabels("单号,发生日期,调出仓库,调入仓库,摘要,经手人,货物,数量,单价,总金额,批次,过帐")), price);
    }
    case 27:
        return findFieldsOf(splitLabels("单号,发生日期,摘要,经手人,货物,新加权价,金额,过帐"));
    // Reached by the warehouse types from J21 to J29 except J24 and J27. 21, 26 and 29 compare the
    // price in danjia, the others in dj.
    default: {
        const bool danjia = n == 21 || n == 26 || n == 29;
        return replacePrice(findFieldsOf(splitLabels("单号,发生日期,仓库,部门,摘要,经手人,货物,数量,单价,总金额,批次,过帐")),
                            findPriceOver(danjia ? "danjia" : "dj"));
    }
    }
}

// The code list of a kind-3 field: codes and names.
QString findCodeQuery(const QString& label)
{
    // Each query returns the code first and the name second; chooseField relies on that column
    // order.
    if (label == QStringLiteral("供应商"))
        return QStringLiteral("select dm,mc from gys order by dm");
    if (label == QStringLiteral("客户"))
        return QStringLiteral("select dm,mc from kehu order by dm");
    if (label == QStringLiteral("部门"))
        return QStringLiteral("select bmdm,bmmc from bumen order by bmdm");
    if (label == QStringLiteral("货物"))
        return QStringLiteral("select [chdm] ,[chmc] from cunhuodaima order by chdm");
    if (label == QStringLiteral("经手人"))
        return QStringLiteral("select 职员代码,职员姓名 from zhiyuan order by 职员代码");
    // The rest are the three warehouse labels 仓库, 调出仓库 and 调入仓库, which share one code list.
    return QStringLiteral("select ckdm ,ckmc from cangkudingyi order by ckdm");
}

void warnFind(const QString& text) { dialogs::MsgBox(text, dialogs::vbExclamation, dialogs::defaultTitle()); }

// Batch numbers are typed into the Text panel, so Batch has no entry of its own in panelOf_.
// Without this mapping the lookup would give 0, the blank page.
int findPanelKey(FindKind kind) { return kind == FindKind::Batch ? int(FindKind::Text) : int(kind); }

} // namespace

JxcFind::JxcFind(QWidget* owner) : QDialog(owner)
{
    setObjectName(kFormName);
    // Must come first: link_ dereferences ResultGrid, its callback reads Combo1, and chooseGroup
    // fills both the combo and the field list.
    buildControls();
    link_ = std::make_unique<reports::GridLink>(kFindReportKey, *ResultGrid, [this] { return Combo1->currentText(); });
    chooseGroup(0);
}

JxcFind::~JxcFind() = default;

// Called once per numeric kind, so Quantity, Amount and Price each keep their own operator buttons
// and number box. Both are stored under the kind, which is how operatorOf, setOperator and
// NumberBox find them again.
QWidget* JxcFind::buildOperatorPanel(Kind kind)
{
    auto* panel = new QWidget(panels_);
    auto* row = new QHBoxLayout(panel);
    auto* group = new QButtonGroup(panel);
    std::vector<QRadioButton*> options;
    // The button order is the operator number used by setOperator and conditionOf: 0 任意, 1 =, 2 <,
    // 3 >.
    for (const char* caption : {"任意", "=", "<", ">"}) {
        auto* option = new QRadioButton(QString::fromUtf8(caption), panel);
        group->addButton(option);
        row->addWidget(option);
        options.push_back(option);
    }
    auto* box = new ui::AmountBox(panel, ui::AmountBox::PVQ);
    box->setMinimumWidth(110);
    row->addWidget(box);
    row->addStretch();
    operators_.insert(int(kind), options);
    numberBoxes_.insert(int(kind), box);
    return panel;
}

void JxcFind::buildControls()
{
    setWindowTitle(QStringLiteral("查找"));
    resize(760, 540);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* groups = new QButtonGroup(this);
    // Same order as kFindGroups and kFindGroupCodes, since the button's index is passed on as the
    // group number.
    const char* captions[] = {"全部", "采购", "销售", "仓库"};
    for (int i = 0; i < 4; ++i) {
        Option1[i] = new QRadioButton(QString::fromUtf8(captions[i]), this);
        groups->addButton(Option1[i], i);
        top->addWidget(Option1[i]);
        // clicked is emitted for the user's click and not by setChecked, so chooseGroup can check
        // the button without calling itself again. Clicking the group already chosen also starts
        // it afresh and drops the conditions.
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { chooseGroup(i); });
    }
    top->addSpacing(16);
    top->addWidget(new QLabel(QStringLiteral("业务类别:"), this));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(150);
    top->addWidget(Combo1);
    top->addStretch();
    // activated fires only on a choice by the user. Filling the combo or setting its index in code
    // therefore does not run chooseType, and the callers invoke it themselves.
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int index) { chooseType(index); });
    layout->addLayout(top);

    auto* middle = new QHBoxLayout;
    auto* fieldsBox = new QVBoxLayout;
    fieldsBox->addWidget(new QLabel(QStringLiteral("条件项目"), this));
    List1 = new QListWidget(this);
    List1->setFixedWidth(140);
    fieldsBox->addWidget(List1);
    middle->addLayout(fieldsBox);
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { chooseField(List1->row(item)); });

    auto* right = new QVBoxLayout;
    Label4 = new QLabel(this);
    right->addWidget(Label4);
    panels_ = new QStackedWidget(this);
    // Must stay the first page: hidePanels selects index 0, and a kind missing from panelOf_ also
    // resolves to 0.
    panels_->addWidget(new QWidget(panels_)); // nothing shown
    {
        auto* panel = new QWidget(panels_);
        auto* row = new QHBoxLayout(panel);
        TextValue = new QLineEdit(panel);
        // Keeps the quote and the bar out of what is typed. The batch field uses this same box, so
        // its check for a number is made later, in conditionOf.
        TextValue->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^'|]*")), TextValue));
        row->addWidget(TextValue);
        panelOf_.insert(int(Kind::Text), panels_->addWidget(panel));
    }
    {
        auto* panel = new QWidget(panels_);
        auto* row = new QHBoxLayout(panel);
        row->addWidget(new QLabel(QStringLiteral("起始日期:"), panel));
        DateFrom = new QDateEdit(panel);
        DateFrom->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        DateFrom->setCalendarPopup(true);
        row->addWidget(DateFrom);
        row->addWidget(new QLabel(QStringLiteral("终止日期:"), panel));
        DateTo = new QDateEdit(panel);
        DateTo->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        DateTo->setCalendarPopup(true);
        row->addWidget(DateTo);
        panelOf_.insert(int(Kind::DateRange), panels_->addWidget(panel));
    }
    {
        auto* panel = new QWidget(panels_);
        auto* row = new QHBoxLayout(panel);
        CodeNames = new QComboBox(panel);
        CodeNames->setMinimumWidth(180);
        row->addWidget(CodeNames);
        row->addStretch();
        panelOf_.insert(int(Kind::Code), panels_->addWidget(panel));
    }
    for (const Kind kind : {Kind::Quantity, Kind::Amount, Kind::Price})
        panelOf_.insert(int(kind), panels_->addWidget(buildOperatorPanel(kind)));
    {
        auto* panel = new QWidget(panels_);
        auto* row = new QHBoxLayout(panel);
        auto* group = new QButtonGroup(panel);
        // yesNo_ is read by position: 0 任意, 1 是, 2 否.
        for (const char* caption : {"任意", "是", "否"}) {
            auto* option = new QRadioButton(QString::fromUtf8(caption), panel);
            group->addButton(option);
            row->addWidget(option);
            yesNo_.push_back(option);
        }
        row->addStretch();
        panelOf_.insert(int(Kind::YesNo), panels_->addWidget(panel));
    }
    right->addWidget(panels_);
    right->addWidget(new QLabel(QStringLiteral("已定义条件"), this));
    ConditionGrid = new ui::FlexGrid(this);
    ConditionGrid->setCols(4);
    ConditionGrid->setRows(1);
    ConditionGrid->setFixedRows(1);
    ConditionGrid->setFixedCols(0);
    // The last two columns have width 0. "index" holds the field's position in fields_, by which
    // AddCondition recognises a field that already has a row.
    const char* conditionHeads[] = {"   条件名", "   条件值", "index", "sql"};
    const int conditionWidths[] = {1250, 1792, 0, 0};
    for (int c = 0; c < 4; ++c) {
        ConditionGrid->setTextMatrix(0, c, QString::fromUtf8(conditionHeads[c]));
        ConditionGrid->setColWidth(c, conditionWidths[c]);
        ConditionGrid->setColAlignment(c, 1);
    }
    // A click on this grid is what takes over the shown panel as a condition; the button row has
    // no command for it.
    connect(ConditionGrid, &ui::FlexGrid::Click, this, [this] { AddCondition(); });
    right->addWidget(ConditionGrid, 1);
    middle->addLayout(right, 1);
    layout->addLayout(middle, 1);

    ResultGrid = new ui::FlexGrid(this);
    ResultGrid->setCols(5);
    ResultGrid->setRows(1);
    ResultGrid->setFixedRows(1);
    ResultGrid->setFixedCols(0);
    const char* resultHeads[] = {"   单号", " 发生日期", "  经手人", "  总金额", "    摘要"};
    const int resultWidths[] = {1250, 1100, 1200, 1500, 2000};
    const int resultAlign[] = {1, 4, 4, 4, 1};
    for (int c = 0; c < 5; ++c) {
        ResultGrid->setTextMatrix(0, c, QString::fromUtf8(resultHeads[c]));
        ResultGrid->setColWidth(c, resultWidths[c]);
        ResultGrid->setColAlignment(c, resultAlign[c]);
    }
    connect(ResultGrid, &ui::FlexGrid::DblClick, this, [this] { OpenDocument(); });
    layout->addWidget(ResultGrid, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // An entry without a method closes the dialog through reject; the others run inside a common
    // error handler.
    const std::pair<const char*, void (JxcFind::*)()> commands[] = {
        {"查找(&F)", &JxcFind::Search}, {"重置(&C)", &JxcFind::Reset}, {"浏览...", &JxcFind::OpenDocument},
        {"打印(&P)", &JxcFind::PrintResults}, {"报表导出", &JxcFind::ExportResults}, {"关闭(&E)", nullptr}};
    for (const auto& [caption, command] : commands) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        buttons->addWidget(b);
        if (command)
            connect(b, &QPushButton::clicked, this, [this, command = command] {
                // An exception must not leave a slot and pass into Qt's event loop, so a failed
                // query or export ends as a message here.
                try {
                    (this->*command)();
                } catch (const std::exception& error) {
                    mdlGlobal::ShowError(error);
                }
            });
        else
            connect(b, &QPushButton::clicked, this, &QDialog::reject);
    }
    layout->addLayout(buttons);
}

void JxcFind::chooseGroup(int group)
{
    if (group < 0 || group > 3)
        return;
    group_ = group;
    Option1[group]->setChecked(true);
    Combo1->clear();
    Combo1->addItem(QStringLiteral("<全部>"));
    // Combo position 0 is <全部>, so the entry at position i is kFindTypes[first + i - 1].
    const auto [first, count] = kFindGroups[group];
    for (int i = first; i < first + count; ++i)
        Combo1->addItem(QString::fromUtf8(kFindTypes[i].name));
    // Starts on the first single type, not on <全部>: J01 for 全部 and 采购, J11 for 销售, J21 for 仓库.
    chooseType(1);
}

void JxcFind::chooseType(int index)
{
    if (index < 0 || index >= Combo1->count())
        return;
    Combo1->setCurrentIndex(index);
    setWindowTitle(QStringLiteral("查找--") + Combo1->currentText());
    // Example: group 2 starts at entry 6, so combo position 3 gives entry 6 + 3 - 1 = 8, which is
    // 销售出库单 with code J13. Position 0 gives the group's own code, J20. group_ must already be set,
    // as chooseGroup does before filling the combo.
    typeCode_ = index == 0 ? QString::fromLatin1(kFindGroupCodes[group_]) : QString::fromLatin1(kFindTypes[kFindGroups[group_].first + index - 1].code);
    hidePanels();
    fillFields();
    // Conditions are tied to positions in the old field list, which mean other fields after a
    // change of type, so they can't be carried over.
    clearGrids();
}

void JxcFind::hidePanels()
{
    Label4->clear();
    panels_->setCurrentIndex(0);
    // With no kind set, AddCondition returns at once, so a click on the condition grid does
    // nothing until a field is chosen again.
    kind_ = None;
}

void JxcFind::fillFields()
{
    fields_ = findFieldList(typeCode_);
    // The old position no longer refers to this list; -1 means no field is chosen.
    field_ = -1;
    List1->clear();
    for (const Field& f : fields_)
        List1->addItem(f.label);
}

QStringList JxcFind::FieldLabels() const
{
    QStringList out;
    for (const Field& f : fields_)
        out << f.label;
    return out;
}

void JxcFind::clearGrids()
{
    // One row remains for the headings. Each vector is emptied with its grid, or later row lookups
    // would hit stale entries.
    ConditionGrid->setRows(1);
    conditions_.clear();
    ResultGrid->setRows(1);
    keys_.clear();
}

// Drops conditions and results but keeps the type, the chosen field and its panel, so the user can
// go on defining conditions straight away.
void JxcFind::Reset() { clearGrids(); }

void JxcFind::chooseField(int position)
{
    // A position outside the list leaves the current field and its panel as they are.
    if (position < 0 || position >= int(fields_.size()))
        return;
    hidePanels();
    field_ = position;
    List1->setCurrentRow(position);
    const Field& f = fields_[size_t(position)];
    kind_ = f.kind;
    Label4->setText(f.label + u':');
    panels_->setCurrentIndex(panelOf_.value(findPanelKey(f.kind)));
    switch (f.kind) {
    case Kind::Text:
    case Kind::Batch:
        TextValue->clear();
        break;
    case Kind::DateRange: {
        // Proposes the span from 1 January to the end of the period month: year 2024 and month 2
        // give 2024-01-01 to 2024-02-29. With no row in qpls it is the whole current year.
        auto period = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ij], [ue] FROM [qpls]"));
        const int year = period->eof() ? QDate::currentDate().year() : int(vb::Val(period->field(0)));
        // The month is forced into 1 to 12 because QDate is invalid for any other month and would
        // leave no usable end date.
        const int month = period->eof() ? 12 : std::clamp(int(vb::Val(period->field(1))), 1, 12);
        DateFrom->setDate(QDate(year, 1, 1));
        DateTo->setDate(QDate(year, month, QDate(year, month, 1).daysInMonth()));
        break;
    }
    case Kind::Code: {
        CodeNames->clear();
        codes_.clear();
        // The placeholder goes into both the combo and codes_, so one index serves both.
        // conditionOf refuses index 0, which means the placeholder text is never used as a code.
        const QString all = QStringLiteral("<全部") + f.label + u'>';
        CodeNames->addItem(all);
        codes_ << all;
        auto rs = mdlDAO::OpenRecordset(findCodeQuery(f.label));
        for (; !rs->eof(); rs->moveNext()) {
            codes_ << vb::CStr(vb::Nz(rs->field(0), QString()));
            CodeNames->addItem(vb::CStr(vb::Nz(rs->field(1), QString())));
        }
        CodeNames->setCurrentIndex(0);
        break;
    }
    case Kind::Quantity:
    case Kind::Amount:
    case Kind::Price:
        operators_.value(int(f.kind))[0]->setChecked(true);
        break;
    case Kind::YesNo:
        yesNo_[0]->setChecked(true);
        break;
    case Kind::None:
        break;
    }
}

void JxcFind::setOperator(int op)
{
    // A kind without operator buttons gives an empty list here, so the call then has no effect.
    const auto options = operators_.value(int(kind_));
    if (op >= 0 && op < int(options.size()))
        options[size_t(op)]->setChecked(true);
}

// Null when the chosen field is not a quantity, amount or price.
ui::AmountBox* JxcFind::NumberBox() const { return numberBoxes_.value(int(kind_)); }

void JxcFind::setYesNo(int option)
{
    if (option >= 0 && option < int(yesNo_.size()))
        yesNo_[size_t(option)]->setChecked(true);
}

int JxcFind::operatorOf(Kind kind) const
{
    const auto options = operators_.value(int(kind));
    for (size_t i = 0; i < options.size(); ++i)
        if (options[i]->isChecked())
            return int(i);
    return 0;
}

// The condition and the value text of the shown panel; false (after the panel's message) when the
// value is missing.
bool JxcFind::conditionOf(JxcCondition& condition, QString& valueText) const
{
    using Op = JxcCondition::Op;
    // field_ must be a valid position; AddCondition checks this before calling.
    const Field& f = fields_[size_t(field_)];
    condition.expression = f.expression;
    switch (f.kind) {
    case Kind::Text:
        if (TextValue->text().isEmpty()) {
            warnFind(QStringLiteral("请输入数值！"));
            return false;
        }
        valueText = TextValue->text();
        condition.op = Op::Equal;
        condition.value = valueText;
        return true;
    case Kind::Batch: {
        bool number = false;
        // The whole trimmed text has to be a number: " 12 " becomes 12, while "12a" or an empty
        // box is refused. Unlike the number boxes below, 0 is accepted. The value is stored as a
        // double because the field's expression applies val() to the column.
        const double batch = TextValue->text().trimmed().toDouble(&number);
        if (!number) {
            warnFind(QStringLiteral("请输入数值！"));
            return false;
        }
        valueText = TextValue->text().trimmed();
        condition.op = Op::Equal;
        condition.value = batch;
        return true;
    }
    case Kind::DateRange:
        valueText = QStringLiteral("从") + DateFrom->date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("到") +
                    DateTo->date().toString(QStringLiteral("yyyy-MM-dd"));
        condition.op = Op::DateRange;
        condition.value = DateFrom->date();
        condition.value2 = DateTo->date();
        return true;
    case Kind::Code:
        if (CodeNames->currentIndex() <= 0) {
            warnFind(QStringLiteral("请选择代码！"));
            return false;
        }
        // The grid shows the name, while the condition compares the code at the same index in
        // codes_.
        valueText = CodeNames->currentText();
        condition.op = Op::Equal;
        condition.value = codes_.value(CodeNames->currentIndex());
        return true;
    case Kind::Quantity:
    case Kind::Amount:
    case Kind::Price: {
        const int op = operatorOf(f.kind);
        const ui::AmountBox* box = numberBoxes_.value(int(f.kind));
        // 任意 needs no figure, so it is settled before the box is read.
        if (op == 0) {
            valueText = QStringLiteral("任意");
            condition.op = Op::Any;
            return true;
        }
        const double value = box->GetValue();
        // Zero counts as "nothing entered", so no comparison with 0 can be defined here.
        if (value == 0) {
            warnFind(QStringLiteral("请输入数量！"));
            return false;
        }
        const QString words[] = {QString(), QStringLiteral("等于"), QStringLiteral("小于"), QStringLiteral("大于")};
        valueText = words[op] + box->Text();
        condition.op = op == 1 ? Op::Equal : op == 2 ? Op::Less : Op::Greater;
        // Amount columns are compared in cents: 12.5 becomes 1250. Quantities and prices are
        // compared as entered.
        condition.value = f.kind == Kind::Amount ? double(vb::Cents::fromDouble(value).cents()) : value;
        return true;
    }
    case Kind::YesNo: {
        const int option = yesNo_[1]->isChecked() ? 1 : yesNo_[2]->isChecked() ? 2 : 0;
        valueText = option == 1 ? QStringLiteral("是") : option == 2 ? QStringLiteral("否") : QStringLiteral("任意");
        condition.op = option == 1 ? Op::IsTrue : option == 2 ? Op::IsFalse : Op::Any;
        return true;
    }
    case Kind::None:
        return false;
    }
    return false;
}

void JxcFind::AddCondition()
{
    if (field_ < 0 || field_ >= int(fields_.size()) || kind_ == None)
        return;
    JxcCondition condition;
    QString valueText;
    if (!conditionOf(condition, valueText))
        return;
    // The position identifies the field, so each field has at most one condition. If field 3 is
    // defined first and field 0 second, they take rows 1 and 2; defining field 3 again finds row 1
    // and overwrites conditions_[0].
    const QString position = QString::number(field_);
    int row = 1;
    while (row < ConditionGrid->Rows() && ConditionGrid->TextMatrix(row, 2) != position)
        ++row;
    // Grid row and vector entry are appended together, which is what makes row - 1 the right index
    // in the other branch.
    if (row == ConditionGrid->Rows()) {
        ConditionGrid->setRows(row + 1);
        conditions_.push_back(condition);
        ConditionGrid->setTextMatrix(row, 0, fields_[size_t(field_)].label);
        ConditionGrid->setTextMatrix(row, 2, position);
    } else {
        conditions_[size_t(row - 1)] = condition;
    }
    ConditionGrid->setTextMatrix(row, 1, valueText);
    ConditionGrid->setTextMatrix(row, 3, condition.Sql());
}

QList<QStringList> JxcFind::ConditionRows() const
{
    QList<QStringList> rows;
    for (int r = 1; r < ConditionGrid->Rows(); ++r)
        rows << QStringList{ConditionGrid->TextMatrix(r, 0), ConditionGrid->TextMatrix(r, 1), ConditionGrid->TextMatrix(r, 2),
                            ConditionGrid->TextMatrix(r, 3)};
    return rows;
}

QString JxcFind::typeRestriction() const
{
    const int n = typeCode_.mid(1).toInt();
    // A number not divisible by ten is a single type and needs just one comparison; the group
    // codes 0, 10, 20 and 30 go on to the list below.
    if (n % 10 != 0 || n > 30)
        return QStringLiteral(" and jxcgczb.djlx=") + q(typeCode_);
    const auto [first, count] = kFindGroups[n / 10];
    QStringList terms;
    for (int i = first; i < first + count; ++i)
        terms << QStringLiteral("jxcgczb.djlx='%1'").arg(QString::fromLatin1(kFindTypes[i].code));
    // The parentheses are needed because "and" binds tighter than "or"; without them the join and
    // the conditions would apply to only some of the types. The leading " and " fits the text onto
    // the join in Search.
    return QStringLiteral(" and (") + terms.join(QStringLiteral(" or ")) + u')';
}

void JxcFind::Search()
{
    app::Hourglass hourglass;
    // Emptied before the query runs, so a query that throws leaves an empty list and not the
    // results of the previous search.
    ResultGrid->setRows(1);
    keys_.clear();
    // id and djlx are not shown. They are selected because a DISTINCT query can sort only by
    // selected columns, and because they make up the key for opening a document.
    lastSql_ = QStringLiteral("select DISTINCT jxcgczb.dh,jxcgczb.fsrq,jxcgczb.jsra,jxcgczb.zhj,jxcgczb.zy,jxcgczb.id,"
                              "jxcgczb.djlx from jxcgczb,jxcgcfb where jxcgczb.djlx=jxcgcfb.djlx and "
                              "jxcgczb.dh=jxcgcfb.dh ") +
               typeRestriction() + ConditionsSql(conditions_) + QStringLiteral(" order by jxcgczb.djlx,jxcgczb.id");
    auto rs = mdlDAO::OpenRecordset(lastSql_);
    std::vector<QStringList> rows;
    for (; !rs->eof(); rs->moveNext()) {
        const auto textOf = [&rs](int i) { return vb::CStr(vb::Nz(rs->field(i), QString())); };
        // zhj holds cents, so it is rounded to a whole number and turned into amount text; a Null
        // in the other columns becomes empty text.
        rows.push_back({textOf(0), textOf(1), textOf(2), vb::Cents::fromCents(qint64(std::llround(vb::Val(rs->field(3))))).toText(),
                        textOf(4)});
        // Type first, then id, in the order OpenDocument unpacks them. One key per record keeps
        // keys_ parallel to the rows.
        keys_.emplace_back(textOf(6), textOf(5));
    }
    ResultGrid->setRedraw(false);
    ResultGrid->setRows(int(rows.size()) + 1);
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 5; ++c)
            ResultGrid->setTextMatrix(int(r) + 1, c, rows[r][c]);
    ResultGrid->setRedraw(true);
}

void JxcFind::OpenDocument()
{
    const int row = ResultGrid->Row();
    // Covers an empty list, the heading row and a row without a key. Row 1 belongs to keys_[0], so
    // anything that reorders the grid must reorder keys_ too.
    if (ResultGrid->Rows() < 2 || row < 1 || row > int(keys_.size()))
        return;
    const auto& [type, id] = keys_[size_t(row - 1)];
    KvJxc::ShowDocument(type, long(std::llround(vb::Val(id))));
}

void JxcFind::PrintResults()
{
    // Without a printer the command ends here and no preview is opened.
    if (JxcInquiryOutput::PrinterPresent())
        JxcInquiryOutput::PreviewGrid(kFindReportKey, kFindReportKey, this);
}

void JxcFind::ExportResults()
{
    QStringList captions;
    // The headings carry leading blanks for the grid's layout, which are trimmed off for the
    // export captions.
    for (int c = 0; c < 5; ++c)
        captions << ResultGrid->TextMatrix(0, c).trimmed();
    std::vector<QStringList> rows;
    for (int r = 1; r < ResultGrid->Rows(); ++r) {
        QStringList texts;
        for (int c = 0; c < 5; ++c)
            texts << ResultGrid->TextMatrix(r, c);
        rows.push_back(texts);
    }
    // Declared outside the block so that the hourglass is gone before the export form opens, while
    // the field list from the temporary export is still at hand to pass on.
    QString fields;
    {
        app::Hourglass hourglass;
        fields = reports::ExportRowsToTemp(captions, rows, 1);
    }
    FormRegistry::ShowByName(QStringLiteral("PUB_Data_Export"), this,
                             {{QStringLiteral("mstrFieldList"), fields}, {QStringLiteral("mstrDeptName"), QStringLiteral("进销存报表")}});
}
