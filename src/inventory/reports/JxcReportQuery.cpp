// The report query dialog, the item picker and the condition dialog of the inventory reports.
#include "inventory/reports/JxcReportQuery.h"

#include "core/CErrorLabel.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/module/JxcGridList.h"
#include "inventory/store/JxcSql.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/KV_Time.h"
#include "platform/vb/vb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

// Collects what an inventory report should cover and hands it on as one request. setReportKind
// comes first: it fills the report list, picks the page of dates or months and stores the year
// that Confirm later copies into the request. The main dialog opens the item picker and the
// condition dialog modally and reads their result once they have closed. Confirm checks the typed
// codes against their tables and replaces request_ only when every check has passed, so a refused
// entry leaves the former request as it was. Report titles and condition names double as keys: the
// same texts are shown to the user and compared in the code.
JXC_REGISTER_FORM_NAMED(FrmKuCunChaXun, "FrmKuCunChaXun")

namespace JxcReportQueryParts {

using JxcSql::q;

// True when at least one row holds the code. Table and column go into the SQL as they stand, so
// callers pass fixed bracketed names; only the code is quoted, through q. The three arguments are
// given to one arg call, which replaces the markers in a single pass, so a "%1" inside a code is
// not taken for a marker.
bool exists(const QString& table, const QString& column, const QString& code)
{
    return !mdlDAO::OpenRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %1=%3").arg(column, table, q(code)))->eof();
}

// These are the reports of ReportsOf for which conditionsOf returns an empty list. The two have to
// be kept in step: a report without conditions that is left out here would show the button and
// open an empty condition dialog. ChooseReport also uses the list to decide which reports
// rearrange the boxes.
const QStringList kNoConditionButton{
    QStringLiteral("销售年报表"),     QStringLiteral("商品货位表"),     QStringLiteral("商品采购汇总表"), QStringLiteral("商品销售汇总表"),
    QStringLiteral("销售毛利汇总表"), QStringLiteral("仓库库存汇总表"), QStringLiteral("仓库库存明细表"), QStringLiteral("生产领用统计表")};

QString monthText(int month) { return QString::number(month) + QStringLiteral(" 月"); }

} // namespace JxcReportQueryParts

using namespace JxcReportQueryParts;

// The order matters, since the first title is the one chosen when setReportKind gets no title or
// an unknown one. ChooseReport, Confirm and conditionsOf compare these same texts, so a title
// changed here has to change there too. An unknown kind gives an empty list, and setReportKind
// then leaves the report box empty.
QStringList FrmKuCunChaXun::ReportsOf(const QString& kind)
{
    if (kind == QStringLiteral("采购报表"))
        return {QStringLiteral("供应商供货汇总表"), QStringLiteral("供应商供货明细表"), QStringLiteral("商品采购汇总表"), QStringLiteral("商品采购明细表"),
                QStringLiteral("业务员采购汇总表"), QStringLiteral("业务员采购明细表"), QStringLiteral("采购订单"),         QStringLiteral("采购未付单据")};
    if (kind == QStringLiteral("销售报表"))
        return {QStringLiteral("客户销售汇总表"), QStringLiteral("客户销售明细表"),   QStringLiteral("商品销售汇总表"), QStringLiteral("商品销售明细表"),
                QStringLiteral("业务员销售汇总表"), QStringLiteral("业务员销售明细表"), QStringLiteral("销售毛利汇总表"), QStringLiteral("销售毛利明细表"),
                QStringLiteral("销售按单毛利计算"), QStringLiteral("业务员业绩统计"),   QStringLiteral("销售订单"),       QStringLiteral("销售未收单据"),
                QStringLiteral("销售年报表")};
    if (kind == QStringLiteral("库存报表"))
        return {QStringLiteral("仓库库存汇总表"), QStringLiteral("仓库库存明细表"), QStringLiteral("商品货位表"),
                QStringLiteral("生产领用统计表"), QStringLiteral("生产领料汇总表"), QStringLiteral("生产领料明细表")};
    return {};
}

FrmKuCunChaXun::FrmKuCunChaXun(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmKuCunChaXun"));
    build();
}

FrmKuCunChaXun::~FrmKuCunChaXun() = default;

// Runs once, from the constructor, and only creates and connects; the report list, the dates and
// the chosen months are filled in by setReportKind.
void FrmKuCunChaXun::build()
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    Combo1 = new QComboBox(this);
    grid->addWidget(new QLabel(QStringLiteral("报  表"), this), 0, 0);
    grid->addWidget(Combo1, 0, 1, 1, 4);

    // Dates and months are two pages in the same place of the grid, and setReportKind brings one
    // of them to the front. It finds this stack as the parent of Frame1, so Frame1 has to stay a
    // direct page of it.
    auto* periods = new QStackedWidget(this);
    Frame2 = new QWidget(periods);
    auto* dates = new QHBoxLayout(Frame2);
    dates->setContentsMargins(0, 0, 0, 0);
    DateBegin = new QDateEdit(Frame2);
    DateEnd = new QDateEdit(Frame2);
    for (QDateEdit* d : {DateBegin, DateEnd}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    dates->addWidget(new QLabel(QStringLiteral("起始日期"), Frame2));
    dates->addWidget(DateBegin);
    dates->addWidget(new QLabel(QStringLiteral("终止日期"), Frame2));
    dates->addWidget(DateEnd);
    Frame1 = new QWidget(periods);
    auto* months = new QGridLayout(Frame1);
    months->setContentsMargins(0, 0, 0, 0);
    Combo2 = new QComboBox(Frame1);
    Combo3 = new QComboBox(Frame1);
    Text3 = new QLineEdit(Frame1);
    Command3 = new QPushButton(QStringLiteral("..."), Frame1);
    months->addWidget(new QLabel(QStringLiteral("会计期间"), Frame1), 0, 0);
    months->addWidget(Combo2, 0, 1);
    months->addWidget(new QLabel(QStringLiteral("至"), Frame1), 0, 2);
    months->addWidget(Combo3, 0, 3);
    months->addWidget(new QLabel(QStringLiteral("仓库代码"), Frame1), 1, 0);
    months->addWidget(Text3, 1, 1, 1, 2);
    months->addWidget(Command3, 1, 3);
    periods->addWidget(Frame2);
    periods->addWidget(Frame1);
    grid->addWidget(periods, 1, 0, 1, 5);

    Label6 = new QLabel(QStringLiteral("存货类别"), this);
    Text6 = new QLineEdit(this);
    Command7 = new QPushButton(QStringLiteral("..."), this);
    Label7 = new QLabel(QStringLiteral("生产定单"), this);
    Text7 = new QLineEdit(this);
    // The production order row stays hidden until ChooseReport shows it for the one report that
    // uses it, in exchange for the category row.
    Label7->hide();
    Text7->hide();
    grid->addWidget(Label6, 2, 0);
    grid->addWidget(Text6, 2, 1, 1, 3);
    grid->addWidget(Command7, 2, 4);
    grid->addWidget(Label7, 3, 0);
    grid->addWidget(Text7, 3, 1, 1, 3);

    Text1 = new QLineEdit(this);
    Text2 = new QLineEdit(this);
    Command1 = new QPushButton(QStringLiteral("..."), this);
    Command2 = new QPushButton(QStringLiteral("..."), this);
    grid->addWidget(new QLabel(QStringLiteral("存货代码"), this), 4, 0);
    auto* items = new QHBoxLayout;
    items->addWidget(Text1);
    items->addWidget(Command1);
    items->addWidget(new QLabel(QStringLiteral("至"), this));
    items->addWidget(Text2);
    items->addWidget(Command2);
    grid->addLayout(items, 4, 1, 1, 4);
    Check1 = new QCheckBox(QStringLiteral("分页显示"), this);
    Check1->hide();
    grid->addWidget(Check1, 5, 1);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    Command6 = new QPushButton(QStringLiteral("查询"), this);
    Command4 = new QPushButton(QStringLiteral("确定"), this);
    Command5 = new QPushButton(QStringLiteral("取消"), this);
    buttons->addWidget(Command6);
    buttons->addStretch();
    buttons->addWidget(Command4);
    buttons->addWidget(Command5);
    layout->addLayout(buttons);
    lblInfoError = new QLabel(this);
    layout->addWidget(lblInfoError);
    error_ = Factory::NewErrorLabel(lblInfoError, kMessageLineTwips);

    // Codes are letters and digits only, typed or pasted.
    auto* codes = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]*")), this);
    // One validator serves the four code boxes. Text7 is left out, so a production order may hold
    // other characters.
    for (QLineEdit* box : {Text1, Text2, Text3, Text6})
        box->setValidator(codes);
    // Month m sits at index m - 1 in both boxes; setReportKind and Confirm convert with that
    // offset, so nothing may be put in front of January.
    for (int m = 1; m <= 12; ++m) {
        Combo2->addItem(monthText(m));
        Combo3->addItem(monthText(m));
    }
    resize(460, 260);
    // Enter moves on between the boxes (EnterIn); it must not press a button of the dialog as well.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);

    // A combo box emits activated for a choice by the user and not for setCurrentIndex. Code that
    // sets a report or a month therefore starts none of these handlers, and setReportKind calls
    // ChooseReport itself.
    connect(Combo1, &QComboBox::activated, this, [this](int) { ChooseReport(Combo1->currentText()); });
    connect(Combo2, &QComboBox::activated, this, [this](int) { LastMonthChosen(); });
    connect(Combo3, &QComboBox::activated, this, [this](int) { LastMonthChosen(); });
    connect(Command1, &QPushButton::clicked, this, [this] { PickItem(1); });
    connect(Command2, &QPushButton::clicked, this, [this] { PickItem(2); });
    connect(Command3, &QPushButton::clicked, this, &FrmKuCunChaXun::PickWarehouse);
    connect(Command7, &QPushButton::clicked, this, &FrmKuCunChaXun::PickCategory);
    connect(Command4, &QPushButton::clicked, this, &FrmKuCunChaXun::Confirm);
    connect(Command5, &QPushButton::clicked, this, &FrmKuCunChaXun::Cancel);
    connect(Command6, &QPushButton::clicked, this, &FrmKuCunChaXun::OpenConditions);
    connect(Text1, &QLineEdit::returnPressed, this, [this] { EnterIn(1); });
    connect(Text2, &QLineEdit::returnPressed, this, [this] { EnterIn(2); });
    connect(Text3, &QLineEdit::returnPressed, this, [this] { EnterIn(3); });
    connect(Text6, &QLineEdit::returnPressed, this, [this] { EnterIn(6); });
    // editingFinished comes when the focus leaves the box as well as on Enter, so a category typed
    // and left with the mouse is checked too.
    connect(Text6, &QLineEdit::editingFinished, this, &FrmKuCunChaXun::CategoryLeft);
    // textEdited follows typing but not setText, so a code filled in by a picker does not clear
    // the message by itself.
    connect(Text3, &QLineEdit::textEdited, this, [this] { error_->Clear(); });
    connect(Text6, &QLineEdit::textEdited, this, [this] { error_->Clear(); });
}

// Prepares the dialog for one kind of report. The title may be empty or unknown, in which case the
// first report is chosen. The period is set afresh from the database on each call, so dates or
// months chosen earlier are lost.
void FrmKuCunChaXun::setReportKind(const QString& kind, const QString& title)
{
    // While loaded_ is false LastMonthChosen does nothing, so the two month boxes can be set one
    // after the other without being swapped halfway.
    loaded_ = false;
    kind_ = kind;
    setWindowTitle(kind);
    Combo1->clear();
    Combo1->addItems(ReportsOf(kind));
    Combo1->setEnabled(true);
    Command6->show();
    Check1->hide();
    const bool byDates = kind != QStringLiteral("库存报表");
    // The cast holds only because build made Frame1 a page of the stack; a widget put between the
    // two would make it invalid.
    static_cast<QStackedWidget*>(Frame1->parentWidget())->setCurrentWidget(byDates ? Frame2 : Frame1);
    // findText gives -1 for a title not in the list, which max turns into 0, the first report.
    const int chosen = title.isEmpty() ? 0 : std::max(0, Combo1->findText(title.trimmed()));
    if (Combo1->count() > 0) {
        Combo1->setCurrentIndex(chosen);
        ChooseReport(Combo1->currentText());
    }
    // The first field is used as the year and the second as the month. Without a row the period is
    // January of the current year. The month is held to 1 to 12, so 0 becomes 1 and 13 becomes 12,
    // which keeps the combo index and the date below in range.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ij], [ue] FROM [qpls]"));
    const int year = rs->eof() ? app::today().year() : int(vb::Val(vb::Nz(rs->field(0), 0)));
    const int month = rs->eof() ? 1 : std::clamp(int(vb::Val(vb::Nz(rs->field(1), 1))), 1, 12);
    request_.year = QString::number(year);
    const QDate first(year, month, 1);
    DateBegin->setDate(first);
    // The last day is found by going one month on and one day back, which gets leap years right:
    // from 2024-02-01 to 2024-03-01, then back to 2024-02-29.
    DateEnd->setDate(first.addMonths(1).addDays(-1));
    Combo2->setCurrentIndex(month - 1);
    Combo3->setCurrentIndex(month - 1);
    loaded_ = true;
}

// The dialog can be shown again after it was closed, so a message left from the last time is
// cleared on each showing.
void FrmKuCunChaXun::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    error_->Clear();
}

void FrmKuCunChaXun::showError(const QString& message, QWidget* box, bool selectAll)
{
    error_->Show(message, box, selectAll, true);
}

bool FrmKuCunChaXun::categoryExists(const QString& code)
{
    return exists(QStringLiteral("[cunhuoleibie]"), QStringLiteral("[chlbdm]"), code);
}

// Fits the boxes to the chosen report. It can be called again for the same title with the same
// outcome.
void FrmKuCunChaXun::ChooseReport(const QString& title)
{
    const QString t = title.trimmed();
    Command6->setVisible(!kNoConditionButton.contains(t));
    // The six stock reports all come through here, the two picking reports by name because they do
    // have conditions. Each move between stock reports therefore sets the month boxes, the paging
    // box and the order or category row anew, and nothing is left over from the report before.
    if (kNoConditionButton.contains(t) || t == QStringLiteral("生产领料汇总表") || t == QStringLiteral("生产领料明细表")) {
        Check1->setVisible(t == QStringLiteral("仓库库存明细表"));
        // The months are only greyed out for this report; Confirm still writes the two chosen
        // months into the request.
        Combo2->setEnabled(t != QStringLiteral("商品货位表"));
        Combo3->setEnabled(t != QStringLiteral("商品货位表"));
        // The production order and the category exclude each other on screen: one row is shown
        // where the other is hidden.
        const bool order = t == QStringLiteral("生产领用统计表");
        Label7->setVisible(order);
        Text7->setVisible(order);
        Label6->setVisible(!order);
        Text6->setVisible(!order);
        Command7->setVisible(!order);
    }
    const bool orders = t == QStringLiteral("采购订单") || t == QStringLiteral("销售订单");
    // The two order reports take neither items nor a category. The boxes are emptied as well as
    // disabled, because Confirm reads their text without asking whether they are enabled.
    for (QLineEdit* box : {Text1, Text2, Text6}) {
        if (orders || !box->isEnabled())
            box->clear();
        box->setEnabled(!orders);
    }
    for (QPushButton* button : {Command1, Command2, Command7})
        button->setEnabled(!orders);
}

// Keeps the first month from lying after the last by swapping the two. With March to May chosen,
// setting the last month to January gives January to March. setCurrentIndex emits no activated, so
// the swap does not call this method again. Confirm relies on this order and does not sort the
// months.
void FrmKuCunChaXun::LastMonthChosen()
{
    if (!loaded_ || Combo3->currentIndex() >= Combo2->currentIndex())
        return;
    const int first = Combo2->currentIndex();
    Combo2->setCurrentIndex(Combo3->currentIndex());
    Combo3->setCurrentIndex(first);
}

// Enter leads from the category to the first item, then to the second, then to the OK button; the
// warehouse box leads straight to the button. The number is that of the text box, and 6 is handled
// after the switch.
void FrmKuCunChaXun::EnterIn(int box)
{
    switch (box) {
    case 1:
        Text2->setFocus();
        Text2->selectAll();
        return;
    case 2: Command4->setFocus(); return;
    case 3:
        // Only the length is looked at here. Whether the warehouse exists is asked in Confirm.
        if (Text3->text().size() >= 3)
            Command4->setFocus();
        else
            showError(QStringLiteral("仓库代码为三位,请重新输入!"), Text3);
        return;
    default:
        break;
    }
    const QString code = Text6->text().trimmed();
    if (!code.isEmpty() && !categoryExists(code)) {
        showError(QStringLiteral("输入的类别代码错误，请重新输入！"), Text6);
        return;
    }
    Text1->setFocus();
    Text1->selectAll();
}

// Reports a wrong category but does not hold the user in the box. Confirm repeats the check, so an
// entry that is ignored here still cannot get into a request.
void FrmKuCunChaXun::CategoryLeft()
{
    const QString code = Text6->text().trimmed();
    if (!code.isEmpty() && !categoryExists(code))
        showError(QStringLiteral("此存货类别错误，请重新输入！"), Text6);
}

// The other form is told through gstrFindField which column is wanted and answers through
// gstrFindValue. The answer is read straight after the call, and both globals are then cleared so
// that the next form to use them does not meet old values.
void FrmKuCunChaXun::PickCategory()
{
    mdlGlobal::gstrFindField = QStringLiteral("代码");
    FormRegistry::ShowByName(QStringLiteral("FrmSheZhiChlb"), this);
    Text6->setText(mdlGlobal::gstrFindValue);
    mdlGlobal::gstrFindField.clear();
    mdlGlobal::gstrFindValue.clear();
}

void FrmKuCunChaXun::PickWarehouse()
{
    mdlGlobal::gstrFindField = QStringLiteral("代码");
    FormRegistry::ShowByName(QStringLiteral("FrmSheZhiCfdd"), this);
    // Without an answer the warehouse already typed stays in the box.
    if (!mdlGlobal::gstrFindValue.isEmpty())
        Text3->setText(mdlGlobal::gstrFindValue);
    mdlGlobal::gstrFindField.clear();
    mdlGlobal::gstrFindValue.clear();
}

// The category typed in the dialog becomes the one selected when the picker opens. A picker closed
// without a choice gives an empty code, and the box keeps what it had.
void FrmKuCunChaXun::PickItem(int box)
{
    FrmKuCunCXchdm picker(Text6->text().trimmed(), this);
    dialogs::ShowModal(picker);
    if (!picker.Chosen().isEmpty())
        (box == 1 ? Text1 : Text2)->setText(picker.Chosen());
}

void FrmKuCunChaXun::OpenConditions()
{
    FrmSheZhiChaXun dialog(Combo1->currentText(), this);
    dialogs::ShowModal(dialog);
    conditions_ = dialog.Conditions();
}

void FrmKuCunChaXun::Cancel()
{
    confirmed_ = false;
    reject();
}

// Checks run in the order category, items, warehouse, and the first failure shows its message at
// the box concerned and returns. The request is built in a local copy, so nothing of a refused
// entry reaches request_.
void FrmKuCunChaXun::Confirm()
{
    error_->Clear();
    const QString title = Combo1->currentText().trimmed();
    const QString category = Text6->text().trimmed();
    if (!category.isEmpty() && !categoryExists(category)) {
        showError(QStringLiteral("你输入的存货类别代码错误，请重新输入！"), Text6);
        return;
    }
    JxcReportRequest r;
    r.kind = kind_;
    // The year has no box of its own. It is carried over from the value setReportKind stored, and
    // would be lost when request_ is replaced below if it were not copied here.
    r.year = request_.year;
    r.category = category;
    for (QLineEdit* box : {Text1, Text2}) {
        const QString code = box->text().trimmed();
        // An empty box is valid and leaves that end of the item range open.
        if (!code.isEmpty() && !exists(QStringLiteral("[cunhuodaima]"), QStringLiteral("[chdm]"), code)) {
            showError(QStringLiteral("您输入的货物代码有误，请重新输入！"), box);
            return;
        }
    }
    if (kind_ != QStringLiteral("库存报表")) {
        const QDate a = DateBegin->date();
        const QDate b = DateEnd->date();
        // Dates given in the wrong order are accepted and sorted: 2024-03-31 to 2024-03-01 is
        // passed on as 2024-03-01 to 2024-03-31. For the stock reports the same two fields hold
        // month numbers instead, so a reader of the request has to look at its kind first.
        r.periodFrom = std::min(a, b).toString(Qt::ISODate);
        r.periodTo = std::max(a, b).toString(Qt::ISODate);
    } else {
        const QString warehouse = Text3->text().trimmed();
        if (!warehouse.isEmpty() && !exists(QStringLiteral("[cangkudingyi]"), QStringLiteral("[ckdm]"), warehouse)) {
            showError(QStringLiteral("您输入的仓库代码有误，请重新输入！"), Text3);
            return;
        }
        r.periodFrom = QString::number(Combo2->currentIndex() + 1);
        r.periodTo = QString::number(Combo3->currentIndex() + 1);
        r.warehouse = warehouse;
        // isHidden looks at the flag of the box itself, which ChooseReport sets, and not at
        // whether the dialog is on screen. A tick left from another report does not count while
        // the box is hidden.
        r.paging = !Check1->isHidden() && Check1->isChecked();
    }
    const QString first = Text1->text().trimmed();
    const QString second = Text2->text().trimmed();
    // The ends are swapped only when both are given, since a single code must stay the end it was
    // typed as. The comparison is by characters: "B02" to "A10" becomes "A10" to "B02", and "10"
    // comes before "9".
    const bool swap = !first.isEmpty() && !second.isEmpty() && first > second;
    r.itemFrom = swap ? second : first;
    r.itemTo = swap ? first : second;
    if (title == QStringLiteral("生产领用统计表"))
        r.productionOrder = Text7->text();
    r.title = title;
    r.conditions = conditions_;
    request_ = r;
    confirmed_ = true;
    accept();
}

// ------------------------------------------------------------------------------------------ item picker

FrmKuCunCXchdm::FrmKuCunCXchdm(const QString& category, QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmKuCunCXchdm"));
    setWindowTitle(QStringLiteral("选择存货代码"));
    auto* layout = new QVBoxLayout(this);
    auto* panes = new QHBoxLayout;
    TreeView1 = new QTreeWidget(this);
    TreeView1->setHeaderHidden(true);
    ListView1 = new QTreeWidget(this);
    ListView1->setColumnCount(3);
    ListView1->setHeaderHidden(true);
    ListView1->setRootIsDecorated(false);
    // Code, name and model share the list a quarter and three eighths each.
    for (const auto& [column, width] : {std::pair{0, 90}, std::pair{1, 135}, std::pair{2, 135}})
        ListView1->setColumnWidth(column, width);
    panes->addWidget(TreeView1, 2);
    panes->addWidget(ListView1, 3);
    layout->addLayout(panes);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    auto* refresh = new QPushButton(QStringLiteral("刷新"), this);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(refresh);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(620, 400);
    connect(ok, &QPushButton::clicked, this, &FrmKuCunCXchdm::Confirm);
    connect(refresh, &QPushButton::clicked, this, &FrmKuCunCXchdm::Refresh);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // A click in the tree or in the list is remembered in lastClickInList_, which decides what
    // Refresh reads again.
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) {
        lastClickInList_ = false;
        ListCategory(node);
    });
    connect(ListView1, &QTreeWidget::itemClicked, this, &FrmKuCunCXchdm::ItemClicked);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, &FrmKuCunCXchdm::Confirm);
    fillTree(category);
    // Making an item current in code does not count as a click, so the first list is asked for
    // here. With no categories the current item is null and ListCategory returns at once.
    ListCategory(TreeView1->currentItem());
}

// Builds the tree in one pass over the categories in code order. A node can hang only under a
// parent that has already been made; a category whose parent is unknown or comes later in the
// order becomes a top node instead of being dropped.
void FrmKuCunCXchdm::fillTree(const QString& select)
{
    TreeView1->clear();
    QHash<QString, QTreeWidgetItem*> nodes;
    struct Row {
        QString code, name, parent;
    };
    std::vector<Row> rows;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [chlbdm], [chlbmc], [chlbsjbm] FROM [cunhuoleibie] ORDER BY [chlbdm]"));
         !rs->eof(); rs->moveNext())
        rows.push_back({JxcSql::text(rs, QStringLiteral("chlbdm")), JxcSql::text(rs, QStringLiteral("chlbmc")),
                        JxcSql::text(rs, QStringLiteral("chlbsjbm"))});
    const QFontMetrics metrics(TreeView1->font());
    for (const Row& row : rows) {
        // Names start in one column: the code is padded to 1365 twips in blanks of 105 twips.
        const int codeTwips = metrics.horizontalAdvance(row.code) * 15;
        // A pixel counts as 15 twips. A code 30 pixels wide is 450 twips, leaving 915, and 915 /
        // 105 = 8.7 gives 9 blanks. From 91 pixels on, the code fills the column and gets none.
        const int blanks = codeTwips < 1365 ? int(std::lround((1365 - codeTwips) / 105.0)) : 0;
        // Codes are put into the hash and looked up in capitals, so a parent written in another
        // case is still found.
        QTreeWidgetItem* parent = row.parent.isEmpty() ? nullptr : nodes.value(row.parent.toUpper());
        auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView1);
        node->setText(0, row.code + QString(blanks, QLatin1Char(' ')) + row.name);
        // The shown text mixes code, blanks and name, so the bare code is kept beside it for the
        // queries.
        node->setData(0, Qt::UserRole, row.code);
        nodes.insert(row.code.toUpper(), node);
    }
    // Sorting moves the nodes without making new ones, so the pointers in the hash are still good
    // for the look-up below.
    TreeView1->sortItems(0, Qt::AscendingOrder);
    QTreeWidgetItem* chosen = select.isEmpty() ? nullptr : nodes.value(select.toUpper());
    if (!chosen && TreeView1->topLevelItemCount() > 0)
        chosen = TreeView1->topLevelItem(0);
    TreeView1->setCurrentItem(chosen);
}

void FrmKuCunCXchdm::listItems(const QString& sql)
{
    ListView1->clear();
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext()) {
        auto* row = new QTreeWidgetItem(ListView1);
        row->setText(0, JxcSql::text(rs, QStringLiteral("chdm")));
        row->setText(1, JxcSql::text(rs, QStringLiteral("chmc")));
        row->setText(2, JxcSql::text(rs, QStringLiteral("chggxh")));
    }
}

// For the category "01" the length is 2, so items of "01" and "0102" are listed and those of "10"
// are not.
void FrmKuCunCXchdm::ListCategory(QTreeWidgetItem* node)
{
    if (!node)
        return;
    const QString code = node->data(0, Qt::UserRole).toString();
    // The category and every category whose code begins with it: a literal prefix, not a pattern.
    listItems(QStringLiteral("SELECT [chdm], [chmc], [chggxh] FROM [cunhuodaima] WHERE Left([chlb],%1)=%2 ORDER BY [chdm]")
                  .arg(QString::number(code.size()), q(code)));
}

void FrmKuCunCXchdm::ItemClicked() { lastClickInList_ = true; }

// After a click in the tree, or before any click, the tree is read again and its first node
// selected. After a click in the list the items are read again for the current category.
void FrmKuCunCXchdm::Refresh()
{
    if (!lastClickInList_) {
        fillTree(QString());
        return;
    }
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (!node)
        return;
    // This takes items of exactly this category, without those of the categories below it that
    // ListCategory includes.
    const QString sql = QStringLiteral("SELECT [chdm], [chmc], [chggxh] FROM [cunhuodaima] WHERE [chlb]=%1 ORDER BY [chdm]")
                            .arg(q(node->data(0, Qt::UserRole).toString()));
    // The query is first run to see whether it finds anything, because listItems empties the list
    // before reading. With no rows the present list stays.
    if (mdlDAO::OpenRecordset(sql)->eof())
        return;
    listItems(sql);
}

// Closes as accepted even when no item is current; the code then stays unset and PickItem leaves
// its box alone.
void FrmKuCunCXchdm::Confirm()
{
    if (ListView1->topLevelItemCount() > 0 && ListView1->currentItem())
        chosen_ = ListView1->currentItem()->text(0);
    accept();
}

// ------------------------------------------------------------------------------------------ conditions

namespace JxcReportQueryParts {

// Each name is the caption in the list, the key in the first column of the defined conditions and
// what Confirm compares, so the names of one report have to differ from one another.
const QString kSupplier = QStringLiteral("供应商名称");
const QString kCustomer = QStringLiteral("客户名称");
const QString kSalesman = QStringLiteral("业务员");
const QString kDepartment = QStringLiteral("部门");
const QString kPurchaseType = QStringLiteral("采购单据类型");
const QString kSalesType = QStringLiteral("销售单据类型");

// The order is that of the dialog, and the first condition is the one open at the start. No report
// has both supplier and customer, nor both document types; Confirm depends on this, since each
// pair shares the same fields of the result.
QStringList conditionsOf(const QString& report)
{
    const QString r = report.trimmed();
    const auto is = [&](std::initializer_list<const char*> titles) {
        for (const char* t : titles)
            if (r == QString::fromUtf8(t))
                return true;
        return false;
    };
    if (is({"供应商供货汇总表", "采购订单", "采购未付单据"}))
        return {kSupplier};
    if (is({"供应商供货明细表"}))
        return {kSupplier, kPurchaseType};
    if (is({"商品采购明细表"}))
        return {kPurchaseType, kSupplier};
    if (is({"业务员采购汇总表", "业务员销售汇总表"}))
        return {kSalesman};
    if (is({"业务员采购明细表"}))
        return {kSalesman, kPurchaseType, kSupplier};
    if (is({"客户销售汇总表", "销售订单", "销售未收单据"}))
        return {kCustomer};
    if (is({"客户销售明细表"}))
        return {kCustomer, kSalesType};
    if (is({"商品销售明细表", "销售毛利明细表", "销售按单毛利计算"}))
        return {kSalesType, kCustomer};
    if (is({"业务员销售明细表"}))
        return {kSalesman, kSalesType, kCustomer};
    if (is({"业务员业绩统计"}))
        return {kCustomer, kSalesman};
    if (is({"生产领料汇总表", "生产领料明细表"}))
        return {kDepartment};
    return {};
}

} // namespace JxcReportQueryParts

FrmSheZhiChaXun::FrmSheZhiChaXun(const QString& report, QWidget* owner) : QDialog(owner), report_(report.trimmed())
{
    setObjectName(QStringLiteral("FrmSheZhiChaXun"));
    setWindowTitle(QStringLiteral("设置查询条件"));
    auto* layout = new QVBoxLayout(this);
    auto* define = new QHBoxLayout;
    FGrid = new QListWidget(this);
    auto* valueColumn = new QVBoxLayout;
    Label1 = new QLabel(this);
    Label1->hide();
    lists_ = new QStackedWidget(this);
    valueColumn->addWidget(Label1);
    valueColumn->addWidget(lists_);
    valueColumn->addStretch();
    define->addWidget(FGrid, 1);
    define->addLayout(valueColumn, 1);
    layout->addWidget(new QLabel(QStringLiteral("定义条件"), this));
    layout->addLayout(define);
    auto* caption = new QLabel(QStringLiteral("已定义报表数据过滤条件"), this);
    caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(caption);
    // The table keeps at least one row. A blank row stands there only while nothing is defined;
    // defined conditions otherwise fill the rows without gaps. The hidden third column holds the
    // code that Confirm reads, the second only what the user sees.
    FGrid1 = new QTableWidget(1, 3, this);
    FGrid1->setHorizontalHeaderLabels({QStringLiteral("条件名"), QStringLiteral("条件值"), QString()});
    FGrid1->setColumnWidth(0, 110);
    FGrid1->setColumnWidth(1, 150);
    FGrid1->setColumnHidden(2, true);
    FGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list for the buttons, as it does every other box; the rows are read-only.
    FGrid1->setTabKeyNavigation(false);
    FGrid1->verticalHeader()->hide();
    layout->addWidget(FGrid1);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    auto* reset = new QPushButton(QStringLiteral("重置"), this);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(reset);
    layout->addLayout(buttons);
    resize(420, 380);
    connect(ok, &QPushButton::clicked, this, &FrmSheZhiChaXun::Confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(reset, &QPushButton::clicked, this, &FrmSheZhiChaXun::Reset);
    // A row becomes current by a click or by the arrow keys.
    connect(FGrid, &QListWidget::currentRowChanged, this, [this](int row) { SelectCondition(row); });
    connect(FGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { EditDefined(row); });
    for (const QString& name : conditionsOf(report_))
        addCondition(name);
    // The value list shown on opening is the first condition's, so a value chosen there defines it.
    if (!conditions.empty())
        FGrid->setCurrentRow(0);
}

FrmSheZhiChaXun::~FrmSheZhiChaXun() = default;

// Entry 0 of the values means no restriction and has no code, so the value at index i belongs to
// the code at i - 1. The lists read from tables and the fixed ones below both keep this offset,
// and ChooseValue counts on it.
void FrmSheZhiChaXun::addCondition(const QString& name)
{
    Condition c;
    c.name = name;
    const auto fill = [&](const QString& all, const QString& sql, int codeColumn, int shownColumn) {
        c.values << all;
        for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext()) {
            c.codes << vb::Trim(vb::CStr(vb::Nz(rs->field(codeColumn), QString())));
            c.values << vb::Trim(vb::CStr(vb::Nz(rs->field(shownColumn), QString())));
        }
    };
    if (name == kSupplier)
        fill(QStringLiteral("<全部供应商名称>"), QStringLiteral("SELECT [dm], [mc] FROM [gys]"), 0, 1);
    else if (name == kCustomer)
        fill(QStringLiteral("<全部客户名称>"), QStringLiteral("SELECT [dm], [mc] FROM [kehu]"), 0, 1);
    else if (name == kSalesman)
        fill(QStringLiteral("<全部业务员>"), QStringLiteral("SELECT [职员代码], [职员姓名] FROM [zhiyuan] ORDER BY [职员代码]"), 0, 1);
    else if (name == kDepartment)
        fill(QStringLiteral("<全部部门>"), QStringLiteral("SELECT [bmdm], [bmmc] FROM [bumen] ORDER BY [bmdm]"), 0, 0);
    else if (name == kPurchaseType) {
        c.values = {QStringLiteral("<全部采购单据类型>"), QStringLiteral("采购单据"), QStringLiteral("采购退货")};
        c.codes = {QStringLiteral("J02"), QStringLiteral("J04")};
    } else if (report_ == QStringLiteral("销售毛利明细表") || report_ == QStringLiteral("销售按单毛利计算")) {
        // The two gross profit reports offer no returns, and their sales documents go by J13 where
        // the other sales reports use J12. The choice therefore depends on the report and not on
        // the condition's name alone.
        c.values = {QStringLiteral("<全部销售单据类型>"), QStringLiteral("销售单据"), QStringLiteral("现款销售")};
        c.codes = {QStringLiteral("J13"), QStringLiteral("J17")};
    } else {
        c.values = {QStringLiteral("<全部销售单据类型>"), QStringLiteral("销售单据"), QStringLiteral("销售退货"), QStringLiteral("现款销售")};
        c.codes = {QStringLiteral("J12"), QStringLiteral("J14"), QStringLiteral("J17")};
    }
    c.list = new QComboBox(lists_);
    c.list->addItems(c.values);
    c.list->setCurrentIndex(0);
    lists_->addWidget(c.list);
    // Taken before the push_back, so it is the place the condition is about to get. The handler
    // keeps this number and not a reference, which would go stale when the vector grows.
    const int index = int(conditions.size());
    connect(c.list, &QComboBox::activated, this, [this, index](int entry) {
        if (current_ == index)
            ChooseValue(entry);
    });
    FGrid->addItem(name);
    conditions.push_back(c);
}

QStringList FrmSheZhiChaXun::ConditionNames() const
{
    QStringList names;
    for (const Condition& c : conditions)
        names << c.name;
    return names;
}

QComboBox* FrmSheZhiChaXun::currentList() const
{
    return current_ >= 0 && current_ < int(conditions.size()) ? conditions[size_t(current_)].list : nullptr;
}

// Called both when the row changes and from EditDefined. In the second case setCurrentRow sends
// the signal that calls this method once more; by then the row matches, so it goes no deeper.
void FrmSheZhiChaXun::SelectCondition(int row)
{
    if (row < 0 || row >= int(conditions.size()))
        return;
    current_ = row;
    if (FGrid->currentRow() != row)
        FGrid->setCurrentRow(row);
    lists_->setCurrentWidget(conditions[size_t(row)].list);
    Label1->setText(conditions[size_t(row)].name);
    Label1->show();
}

// Cells of a blank row have no item at all, hence the test before the text is read.
int FrmSheZhiChaXun::definedRow(const QString& name) const
{
    for (int r = 0; r < FGrid1->rowCount(); ++r)
        if (FGrid1->item(r, 0) && FGrid1->item(r, 0)->text() == name)
            return r;
    return -1;
}

QString FrmSheZhiChaXun::definedCode(const QString& name) const
{
    const int row = definedRow(name);
    return row < 0 || !FGrid1->item(row, 2) ? QString() : FGrid1->item(row, 2)->text();
}

// Defines, changes or removes the current condition. A condition has at most one row: choosing
// another value overwrites it where it stands.
void FrmSheZhiChaXun::ChooseValue(int index)
{
    QComboBox* list = currentList();
    if (!list)
        return;
    const Condition& c = conditions[size_t(current_)];
    list->setCurrentIndex(index);
    const int row = definedRow(c.name);
    if (index <= 0) {
        if (row < 0)
            return;
        // When the only row goes, a blank one is added first, so that the table never drops to
        // zero rows and the search for the last row below finds one.
        if (FGrid1->rowCount() == 1)
            FGrid1->insertRow(1);
        FGrid1->removeRow(row);
        return;
    }
    const auto set = [&](int r) {
        FGrid1->setItem(r, 0, new QTableWidgetItem(c.name));
        FGrid1->setItem(r, 1, new QTableWidgetItem(c.values.value(index).trimmed()));
        FGrid1->setItem(r, 2, new QTableWidgetItem(c.codes.value(index - 1)));
    };
    if (row >= 0) {
        set(row);
        return;
    }
    int last = FGrid1->rowCount() - 1;
    // A blank last row is filled; a used one gets a new row after it. With one condition defined,
    // last is 0 and in use, so row 1 is added and filled.
    if (FGrid1->item(last, 0) && !FGrid1->item(last, 0)->text().isEmpty()) {
        FGrid1->insertRow(++last);
    }
    set(last);
}

// A double click on a defined condition brings its value list back to the front; the change itself
// is then made through ChooseValue. A blank row does nothing.
void FrmSheZhiChaXun::EditDefined(int row)
{
    const QTableWidgetItem* name = FGrid1->item(row, 0);
    if (!name || name->text().isEmpty())
        return;
    for (int i = 0; i < int(conditions.size()); ++i)
        if (conditions[size_t(i)].name == name->text())
            SelectCondition(i);
}

// Going through zero rows deletes the items, and the one blank row that ChooseValue needs is then
// put back. The value lists keep what they show; picking the same entry again still emits
// activated and so defines the condition anew.
void FrmSheZhiChaXun::Reset()
{
    FGrid1->setRowCount(0);
    FGrid1->setRowCount(1);
}

// Starts from an empty result, so conditions removed from the table drop out. Cancel does not come
// here, and Conditions then gives what it held before.
void FrmSheZhiChaXun::Confirm()
{
    JxcReportConditions out;
    for (const Condition& c : conditions) {
        const QString code = definedCode(c.name);
        if (code.isEmpty())
            continue;
        // Supplier and customer codes share one field, so the table name goes with the code to
        // tell the two apart.
        if (c.name == kSupplier || c.name == kCustomer) {
            out.partyTable = c.name == kSupplier ? QStringLiteral("gys") : QStringLiteral("kehu");
            out.partyCode = code;
        } else if (c.name == kSalesman) {
            out.salesman = code;
        } else if (c.name == kDepartment) {
            out.department = code;
        } else {
            out.docType = code;
        }
    }
    conditions_ = out;
    accept();
}
