/*
 * Edits the card of an opening fixed asset, either adding new cards one after another or stepping
 * through the stored ones. The mode and the table come from the FA_zcList_qc found among the
 * parent windows. Form_Load fills the lists and the period text the rules depend on; from then on
 * a changed box sets its dependent boxes through figureChanged, with loading_ holding the rules
 * back while code fills boxes. Saving runs checksPass, then shownCard, then
 * OpeningCards::SaveCard, both for the confirm button and for the write-back when a changed card
 * is left in modify mode. The snapshot in shown_ decides whether a card counts as changed and
 * which columns a write-back touches.
 */
#include "assets/FA_zcbd_qc.h"

#include "assets/store/AssetAuxItems.h"
#include "assets/store/AssetTables.h"
#include "assets/store/OpeningCards.h"
#include "platform/ui/AssetKeyBoxes.h"
#include "platform/ui/DateBoxStep.h"
#include "platform/ui/DateMarkers.h"
#include "assets/FA_zcList_qc.h"
#include "platform/ui/MdlGdzc.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/UIBasic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "core/mdlPUB.h"
#include "ledger/store/AuxCategories.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/ShownRecord.h"
#include "platform/ui/UpDown.h"
#include "platform/vb/vb.h"
#include "reports/builders/AssetList.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

CORVANE_REGISTER_BOOK_FORM(FA_zcbd_qc)

namespace {

// Title of the message boxes this card opens itself.
const QString kCardTitle = QStringLiteral("提示：");
// Has to read exactly as cardGrouped writes zero, because checksPass recognises an unfilled amount
// by comparing the box text with this string.
const QString kCardZero = QStringLiteral("0.00");
// This text is both the entry in the method list and the value stored in zjff, and the code tells
// work-based cards from time-based ones by comparing with it.
const QString kCardWorkload = QStringLiteral("工作量法");
const QString kMethodSeparator = QStringLiteral("───────");
const QString kCardQuote = QStringLiteral("\"");

// Gives two decimals and grouping commas, so 1234.5 becomes "1,234.50" and 0 becomes "0.00". Text
// in this form has to go through num() before it is calculated with.
QString cardGrouped(double value) { return vb::Format(value, QStringLiteral("##,##0.00")); }

// The ledger's current period with its start year. The defaults stand for an empty qpls: year 0
// gives no valid QDate, and the empty text makes MonthsElapsed return 0.
struct CardPeriod {
    int year = 0, month = 1, day = 1, startYear = 0;
    QString text; // ij "-" UE "-" ri as stored
};

// Takes the first row of qpls and queries again on each call, so callers see the period as it is
// stored at that moment. Form_Load keeps the text form in ztdate_ for MonthsElapsed.
CardPeriod readCardPeriod()
{
    CardPeriod p;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT ij, ue, ri, ztBeginYear FROM qpls"));
    if (rs->eof())
        return p;
    p.year = int(vb::Val(rs->field(0)));
    p.month = int(vb::Val(rs->field(1)));
    p.day = int(vb::Val(rs->field(2)));
    p.startYear = int(vb::Val(rs->field(3)));
    p.text = AssetTables::TextOf(rs->field(0)) + u'-' + AssetTables::TextOf(rs->field(1)) + u'-' + AssetTables::TextOf(rs->field(2));
    return p;
}

// Brings the typed text into the form yyyy-MM-dd before parsing. Text that still does not parse
// gives an invalid date, which callers have to test with isValid() before they use its year or
// month.
QDate cardEntryDate(const QString& typed)
{
    return QDate::fromString(AssetReports::EntryDate(typed.trimmed()), QStringLiteral("yyyy-MM-dd"));
}

// The current period date moved back one calendar month, a day beyond the month's end cut to it.
QString cardMonthBefore(const CardPeriod& p)
{
    // The step back is taken from the first of the month, so a day the earlier month lacks cannot
    // disturb it. 2024-03-31 goes to 2024-02-01 and then takes min(31, 29), giving 2024-02-29; a
    // January date goes to December of the year before.
    const QDate first(p.year, p.month, 1);
    if (!first.isValid())
        return {};
    const QDate previous = first.addMonths(-1);
    return QDate(previous.year(), previous.month(), std::min(std::max(p.day, 1), previous.daysInMonth())).toString(QStringLiteral("yyyy-MM-dd"));
}

// The object name makes the box reachable through findChild. A figure box is right-aligned and
// starts at "0.00", the text that the checks read as not filled in.
QLineEdit* cardBox(const QString& name, QWidget* parent, bool figure = false)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    if (figure) {
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        b->setText(kCardZero);
    }
    return b;
}

QComboBox* cardCombo(const QString& name, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    return c;
}

} // namespace

// build() has to come before wireRules(), which connects the boxes and looks up the date arrows by
// their object name.
FA_zcbd_qc::FA_zcbd_qc(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FA_zcbd_qc"));
    setWindowTitle(QStringLiteral("固定资产增加"));
    shown_ = new ui::ShownRecord(this);
    build();
    wireRules();
    mdlGlobal::FixSystemFonts(this);
}

// Walks up the chain of parents, so the card finds its list even with other widgets in between.
// Without a list the result is null, and callers fall back to adding mode and the table gdzc0.
FA_zcList_qc* FA_zcbd_qc::list() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* l = qobject_cast<FA_zcList_qc*>(w))
            return l;
    return nullptr;
}

// Mode 2 is modifying; other values are treated as adding. The value is read from the list on each
// call and not kept here, so a change of the list's property takes effect at once.
int FA_zcbd_qc::OperateMode() const { return list() ? list()->OperateMode : 1; }

// Creates the widgets, arranges them in groups and connects the buttons. The boxes start as
// children of the dialog and become children of their group box once its layout takes them, which
// is what lets enterTarget test whether a box's group is hidden.
void FA_zcbd_qc::build()
{
    txtDaiMa = cardBox(QStringLiteral("txtDaiMa"), this);
    txtmingcheng = cardBox(QStringLiteral("txtmingcheng"), this);
    txtxinghao = cardBox(QStringLiteral("txtxinghao"), this);
    txtSymj = cardBox(QStringLiteral("txtSymj"), this, true);
    txtcfdd = cardBox(QStringLiteral("txtcfdd"), this);
    txtkmdm = cardBox(QStringLiteral("txtkmdm"), this);
    txthskm = cardBox(QStringLiteral("txthskm"), this);
    txtrzrq = cardBox(QStringLiteral("txtrzrq"), this);
    txthuilv = cardBox(QStringLiteral("txthuilv"), this);
    txtyuanbi = cardBox(QStringLiteral("txtyuanbi"), this, true);
    txtbenweibi = cardBox(QStringLiteral("txtbenweibi"), this, true);
    txtljzj = cardBox(QStringLiteral("txtljzj"), this, true);
    txtninxian = cardBox(QStringLiteral("txtninxian"), this);
    // A life of "0" means not entered: checksPass compares with this exact text.
    txtninxian->setText(QStringLiteral("0"));
    txtgzldw = cardBox(QStringLiteral("txtgzldw"), this);
    txtsyue = cardBox(QStringLiteral("txtsyue"), this);
    txtsyue->setText(QStringLiteral("0"));
    txtqcyz = cardBox(QStringLiteral("txtqcyz"), this, true);
    txtqcljzj = cardBox(QStringLiteral("txtqcljzj"), this, true);
    txtjizi = cardBox(QStringLiteral("txtjizi"), this, true);
    txtyjjcz = cardBox(QStringLiteral("txtyjjcz"), this, true);
    txtbnyztz = cardBox(QStringLiteral("txtbnyztz"), this, true);
    txtbnyzjs = cardBox(QStringLiteral("txtbnyzjs"), this, true);
    txtbnzjtz = cardBox(QStringLiteral("txtbnzjtz"), this, true);
    txtbnzjjs = cardBox(QStringLiteral("txtbnzjjs"), this, true);
    txtbnjtzj = cardBox(QStringLiteral("txtbnjtzj"), this, true);
    txtbnncyz = cardBox(QStringLiteral("txtbnncyz"), this, true);
    txtbnncljzj = cardBox(QStringLiteral("txtbnncljzj"), this, true);
    for (QLineEdit* b : {txtDaiMa, txtmingcheng, txtxinghao, txtcfdd, txtkmdm, txthskm, txtgzldw})
        ui::RefuseCharacters(b, QStringLiteral("'|"));
    cmbleibie = cardCombo(QStringLiteral("cmbleibie"), this);
    cmbsybm = cardCombo(QStringLiteral("cmbsybm"), this);
    cmbsyqk = cardCombo(QStringLiteral("cmbsyqk"), this);
    cmbsyqk->addItems({QStringLiteral("使用中"), QStringLiteral("未使用"), QStringLiteral("不需用"), QStringLiteral("经营性租出"),
                       QStringLiteral("融资性租出")});
    // Adding items to an empty combo box selects the first one. Taking the selection away leaves
    // the text empty, so the check for a missing entry can notice that nobody has chosen.
    cmbsyqk->setCurrentIndex(-1);
    cmbbibie = cardCombo(QStringLiteral("cmbbibie"), this);
    cmbzjfs = cardCombo(QStringLiteral("cmbzjfs"), this);
    cmbzhejiu = cardCombo(QStringLiteral("cmbzhejiu"), this);
    // The order matters, because Form_Load and clearForNext pick the default method by index 1.
    // The texts matter as well, since they are stored in zjff and found again by exact match.
    cmbzhejiu->addItems({QStringLiteral("不计提折旧"), QStringLiteral("平均年限法"), kCardWorkload, QStringLiteral("年数总和法"),
                         QStringLiteral("双倍余额递减法")});
    khdm = new QLabel(this);
    khdm->setObjectName(QStringLiteral("khdm"));
    labzjkm = new QLabel(this);
    labzjkm->setObjectName(QStringLiteral("labzjkm"));
    ninxian = new QLabel(QStringLiteral("预计使用年限  :"), this);
    syue = new QLabel(QStringLiteral("剩余计提月："), this);
    gzldw = new QLabel(QStringLiteral("工作量计量单位:"), this);
    chkbnncsj = new QCheckBox(QStringLiteral("本年数据调整"), this);
    chkbnncsj->setObjectName(QStringLiteral("chkbnncsj"));
    cmdsure = ui::NamedButton(QStringLiteral("增加"), QStringLiteral("cmdsure"), this);
    cmdCancel = ui::NamedButton(QStringLiteral("关闭"), QStringLiteral("cmdCancel"), this);
    cmdfssb = ui::NamedButton(QStringLiteral("附属设备..."), QStringLiteral("cmdfssb"), this);
    auto* cmdleibie = ui::NamedButton(QStringLiteral("..."), QStringLiteral("cmdleibie"), this);
    auto* cmdzjfs = ui::NamedButton(QStringLiteral("..."), QStringLiteral("cmdzjfs"), this);
    auto* cmdkmdm = ui::NamedButton(QStringLiteral("..."), QStringLiteral("cmdkmdm"), this);
    auto* cmdhskm = ui::NamedButton(QStringLiteral("..."), QStringLiteral("cmdhskm"), this);
    for (QPushButton* b : {cmdleibie, cmdzjfs, cmdkmdm, cmdhskm})
        b->setFixedWidth(28);
    cmdhskm->setObjectName(QStringLiteral("cmdhskm"));
    cmdFirst = ui::NamedButton(QStringLiteral("|<"), QStringLiteral("Data1First"), this);
    cmdPrevious = ui::NamedButton(QStringLiteral("<"), QStringLiteral("Data1Previous"), this);
    cmdNext = ui::NamedButton(QStringLiteral(">"), QStringLiteral("Data1Next"), this);
    cmdLast = ui::NamedButton(QStringLiteral(">|"), QStringLiteral("Data1Last"), this);

    // Puts a caption at column c and its field at c + 1, so two pairs in a row use columns 0 and
    // 2. An extra widget, such as a "..." button, shares the field's cell and the field takes the
    // spare width.
    const auto pair = [this](QGridLayout* g, int r, int c, const QString& caption, QWidget* field, QWidget* extra = nullptr) {
        g->addWidget(new QLabel(caption, this), r, c);
        if (!extra) {
            g->addWidget(field, r, c + 1);
            return;
        }
        auto* h = new QHBoxLayout;
        h->setSpacing(2);
        h->addWidget(field, 1);
        h->addWidget(extra);
        g->addLayout(h, r, c + 1);
    };
    auto* basic = new QGroupBox(QStringLiteral("基本信息"), this);
    auto* bg = new QGridLayout(basic);
    pair(bg, 0, 0, QStringLiteral("代码:"), txtDaiMa);
    pair(bg, 0, 2, QStringLiteral("名称:"), txtmingcheng);
    pair(bg, 1, 0, QStringLiteral("型    号:"), txtxinghao);
    pair(bg, 1, 2, QStringLiteral("类    别:"), cmbleibie, cmdleibie);
    pair(bg, 2, 0, QStringLiteral("使用面积:"), txtSymj);
    pair(bg, 2, 2, QStringLiteral("使用情况:"), cmbsyqk);
    pair(bg, 3, 0, QStringLiteral("使用部门:"), cmbsybm);
    pair(bg, 3, 2, QStringLiteral("存放地点:"), txtcfdd);

    auto* entry = new QGroupBox(QStringLiteral("入帐信息"), this);
    auto* eg = new QGridLayout(entry);
    pair(eg, 0, 0, QStringLiteral("入帐日期:"), txtrzrq, upDown(QStringLiteral("spbrzrq"), [this](bool up) { stepEntryDate(up); }));
    pair(eg, 0, 2, QStringLiteral("增加方式:"), cmbzjfs, cmdzjfs);
    pair(eg, 1, 0, QStringLiteral("币  别："), cmbbibie);
    pair(eg, 1, 2, QStringLiteral("汇 率:"), txthuilv);
    pair(eg, 2, 0, QStringLiteral("原值原币  :"), txtyuanbi);
    pair(eg, 2, 2, QStringLiteral("原值本位币:"), txtbenweibi);
    pair(eg, 3, 0, QStringLiteral("累计折旧  :"), txtljzj);
    eg->addWidget(chkbnncsj, 3, 2, 1, 2);

    Frame2 = new QGroupBox(QStringLiteral("折旧信息"), this);
    auto* dg = new QGridLayout(Frame2);
    pair(dg, 0, 0, QStringLiteral("折旧方法      :"), cmbzhejiu);
    dg->addWidget(ninxian, 1, 0);
    auto* lifeRow = new QHBoxLayout;
    lifeRow->setSpacing(2);
    lifeRow->addWidget(txtninxian, 1);
    lifeRow->addWidget(upDown(QStringLiteral("spbninxian"), [this](bool up) { stepLife(up); }));
    dg->addLayout(lifeRow, 1, 1);
    dg->addWidget(gzldw, 2, 0);
    dg->addWidget(txtgzldw, 2, 1);
    dg->addWidget(syue, 3, 0);
    dg->addWidget(txtsyue, 3, 1);

    frame0 = new QGroupBox(QStringLiteral("数据调整"), this);
    auto* ag = new QGridLayout(frame0);
    pair(ag, 0, 0, QStringLiteral("本年原值调增:"), txtbnyztz);
    pair(ag, 1, 0, QStringLiteral("本年原值减少:"), txtbnyzjs);
    pair(ag, 2, 0, QStringLiteral("本年折旧调增:"), txtbnzjtz);
    pair(ag, 3, 0, QStringLiteral("本年折旧减少:"), txtbnzjjs);
    pair(ag, 4, 0, QStringLiteral("本年计提折旧:"), txtbnjtzj);
    pair(ag, 0, 2, QStringLiteral("年 初 原 值 :"), txtbnncyz);
    pair(ag, 1, 2, QStringLiteral("年初累计折旧:"), txtbnncljzj);

    auto* account = new QGroupBox(QStringLiteral("折旧费用科目"), this);
    auto* cg = new QGridLayout(account);
    pair(cg, 0, 0, QStringLiteral("科目代码:"), txtkmdm, cmdkmdm);
    cg->addWidget(khdm, 1, 0);
    auto* itemRow = new QHBoxLayout;
    itemRow->setSpacing(2);
    itemRow->addWidget(txthskm, 1);
    itemRow->addWidget(cmdhskm);
    cg->addLayout(itemRow, 1, 1);
    cg->addWidget(labzjkm, 2, 0, 1, 2);

    auto* opening = new QGroupBox(QStringLiteral("期初数据"), this);
    auto* og = new QGridLayout(opening);
    pair(og, 0, 0, QStringLiteral(" 原    值 :"), txtqcyz);
    pair(og, 1, 0, QStringLiteral(" 累计折旧 :"), txtqcljzj);
    pair(og, 2, 0, QStringLiteral(" 净    值 :"), txtjizi);
    pair(og, 3, 0, QStringLiteral("预计净残值:"), txtyjjcz);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdFirst, cmdPrevious, cmdNext, cmdLast})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdfssb);
    buttons->addWidget(cmdsure);
    buttons->addWidget(cmdCancel);

    auto* grid = new QGridLayout;
    grid->addWidget(basic, 0, 0, 1, 2);
    grid->addWidget(entry, 1, 0, 1, 2);
    // Frame2 and frame0 occupy the same cells and must not be visible together. Form_Load hides
    // frame0, and chkbnncsj_Click and refuse() swap the two.
    grid->addWidget(Frame2, 2, 0, 2, 1);
    grid->addWidget(frame0, 2, 0, 2, 1);
    grid->addWidget(account, 2, 1);
    grid->addWidget(opening, 3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(cmdleibie, &QPushButton::clicked, this, [this] { cmdleibie_Click(); });
    connect(cmdzjfs, &QPushButton::clicked, this, [this] { cmdzjfs_Click(); });
    connect(cmdkmdm, &QPushButton::clicked, this, [this] { UIBasic::PickAccountToTextBox(txtkmdm, false); });
    connect(cmdhskm, &QPushButton::clicked, this, [this] {
        // The picker is told through globals who calls and which category is wanted, and it
        // answers through gstrPickResult. An empty answer leaves the item box as it was; the
        // answer is cleared afterwards so that a later pick cannot take this one for its own.
        mdlGlobal::gstrPickCaller = QStringLiteral("固定资产");
        mdlGlobal::gstrPickClass = zjhsclass_;
        FormRegistry::ShowByName(QStringLiteral("BASE_hsxm"), this, {{QStringLiteral("AcctiveItem"), vb::RTrim(txthskm->text())}});
        if (!mdlGlobal::gstrPickResult.isEmpty())
            txthskm->setText(mdlGlobal::gstrPickResult);
        mdlGlobal::gstrPickResult.clear();
    });
    connect(cmdfssb, &QPushButton::clicked, this, [this] {
        FormRegistry::ShowByName(QStringLiteral("FA_fssb"), this, {{QStringLiteral("OpeningCardCode"), txtDaiMa->text()}});
    });
    connect(cmdsure, &QPushButton::clicked, this, [this] { cmdsure_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(chkbnncsj, &QCheckBox::clicked, this, [this] { chkbnncsj_Click(); });
    connect(cmdFirst, &QPushButton::clicked, this, [this] { MoveTo(0); });
    // No bounds are tested here: MoveTo turns down a row below 0 or past the last, so "<" on the
    // first card asks for row -1 and nothing happens.
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { MoveTo(row_ - 1); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { MoveTo(row_ + 1); });
    connect(cmdLast, &QPushButton::clicked, this, [this] { MoveTo(RowCount() - 1); });
}

// The step function is copied into both connections, so it outlives this call. It receives true
// for the up arrow and false for the down arrow.
QWidget* FA_zcbd_qc::upDown(const QString& name, std::function<void(bool)> step)
{
    auto* arrows = new UpDown(this);
    arrows->setObjectName(name);
    connect(arrows, &UpDown::UpClick, this, [step] { step(true); });
    connect(arrows, &UpDown::DownClick, this, [step] { step(false); });
    return arrows;
}

void FA_zcbd_qc::stepEntryDate(bool up)
{
    // The focus goes to the date box first, which brings up the markers through eventFilter. The
    // step may then change the text, so the markers are placed again afterwards.
    txtrzrq->setFocus();
    DateBoxStep::Step(txtrzrq, up);
    PlaceDateMarkers();
}

void FA_zcbd_qc::stepLife(bool up) { AssetKeyBoxes::StepWhole(txtninxian, up, 0); }

// Combo boxes are connected through activated, which fires for a choice by the user but not for
// setCurrentIndex. Code that selects an entry therefore calls the matching _Click method itself
// where its effects are wanted. Text boxes use textChanged, which also fires for text set by code;
// that is why loading_ is needed.
void FA_zcbd_qc::wireRules()
{
    connect(cmbleibie, &QComboBox::activated, this, [this] { cmbleibie_Click(); });
    connect(cmbzhejiu, &QComboBox::activated, this, [this] { cmbzhejiu_Click(); });
    connect(cmbzjfs, &QComboBox::activated, this, [this] { cmbzjfs_Click(); });
    connect(cmbbibie, &QComboBox::activated, this, [this] { cmbbibie_Click(); });
    connect(txtkmdm, &QLineEdit::textChanged, this, [this] { accountChanged(); });
    connect(txthskm, &QLineEdit::textChanged, this, [this] { itemChanged(); });
    // These are the boxes that have a branch in figureChanged. The net value, the residual value
    // and the two year-start figures are left out because they are results there and start no
    // rule.
    for (QLineEdit* b : {txtqcyz, txtqcljzj, txtbenweibi, txtljzj, txtbnyztz, txtbnyzjs, txtbnzjtz, txtbnzjjs, txtbnjtzj, txtrzrq,
                         txtninxian, txtsyue, txtyuanbi})
        connect(b, &QLineEdit::textChanged, this, [this, b] { figureChanged(b); });
    // Boxes that the key editors of the asset cards type into.
    using AssetKeyBoxes::Editor;
    // The four increase and decrease boxes accept a sign because their derived values can be
    // negative. With an entry cost of 100, an opening cost of 150 and no increase, the decrease
    // works out as 100 - 150 + 0 = -50.
    const std::pair<QLineEdit*, Editor> editors[] = {
        {txtqcyz, Editor::Amount},          {txtqcljzj, Editor::Amount},        {txtyjjcz, Editor::Amount},
        {txtbenweibi, Editor::Amount},      {txtyuanbi, Editor::Amount},        {txtljzj, Editor::Amount},
        {txtbnjtzj, Editor::Amount},        {txtSymj, Editor::Amount},          {txtbnyztz, Editor::SignedAmount},
        {txtbnyzjs, Editor::SignedAmount},  {txtbnzjtz, Editor::SignedAmount},  {txtbnzjjs, Editor::SignedAmount},
        {txtninxian, Editor::Integer},      {txtsyue, Editor::Integer},         {txthuilv, Editor::Rate},
        {txtrzrq, Editor::Date}};
    for (const auto& [b, kind] : editors)
        AssetKeyBoxes::Attach(b, kind);
    // The Enter order also serves as the list of filtered widgets. A box missing from it would
    // lose more than its Enter step: eventFilter would not see its keys or its loss of focus
    // either.
    for (QWidget* w : enterOrder())
        w->installEventFilter(this);

    dateMarkers = new DateMarkers(txtrzrq);
    auto* spbrzrq = findChild<QWidget*>(QStringLiteral("spbrzrq"));
    spbrzrq->installEventFilter(this);
    // The parts inside the arrows widget can receive events themselves, and eventFilter counts its
    // direct children as belonging to the date box.
    for (QWidget* arrow : spbrzrq->findChildren<QWidget*>())
        arrow->installEventFilter(this);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Sets the blink rhythm of the date markers. The timer is started in showEvent and stopped in
    // done(), so it does not run while the card is closed.
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, &FA_zcbd_qc::Timer1_Timer);
}

void FA_zcbd_qc::PlaceDateMarkers() { dateMarkers->Place(); }

void FA_zcbd_qc::Timer1_Timer()
{
    // The state is passed on first and then flipped, so successive ticks alternate between the two
    // phases.
    dateMarkers->Blink(blinkstate);
    blinkstate = !blinkstate;
}

// What is wrong with the rate of a foreign-currency card; empty when it is a positive number or the
// card is in the home currency.
QString FA_zcbd_qc::rateRefusal() const
{
    // The rate box is enabled only for a currency other than the first in the list, so its enabled
    // state answers whether a rate is needed at all.
    if (!txthuilv->isEnabled())
        return {};
    const QString rate = txthuilv->text();
    if (!vb::IsNumeric(rate))
        return QStringLiteral("汇率必须为合法数字！");
    if (vb::Val(rate) <= 0)
        return QStringLiteral("汇率必须为一个正数！");
    return {};
}

// The rate must hold a positive number before the box can be left. Checked once the focus has
// settled, so that the message and the refocusing do not run inside the focus change.
void FA_zcbd_qc::rateLostFocus()
{
    QTimer::singleShot(0, this, [this] {
        // Back in the box already: the way out that took the focus away has refused and said why.
        if (!isVisible() || !txthuilv->isEnabled() || txthuilv->hasFocus())
            return;
        // The user is sent back to the box after the message. Leaving it again with the same text
        // repeats the message, so a foreign-currency card cannot quietly lose its rate.
        if (const QString refusal = rateRefusal(); !refusal.isEmpty()) {
            dialogs::MsgBox(refusal, dialogs::vbInformation, kCardTitle);
            txthuilv->setFocus();
            return;
        }
        QString rate = txthuilv->text();
        // Tidies an accepted rate for storing: ".5" becomes "0.5" and "7." becomes "7". The box is
        // written only if the text differs, so an already tidy rate raises no change signal.
        if (rate.startsWith(u'.'))
            rate.prepend(u'0');
        if (rate.endsWith(u'.'))
            rate.chop(1);
        if (rate != txthuilv->text())
            txthuilv->setText(rate);
    });
}

// The reading order of the card, across both panels that share a place. enterTarget skips what is
// hidden, and wireRules installs the event filter on exactly these widgets.
QList<QWidget*> FA_zcbd_qc::enterOrder() const
{
    return {txtDaiMa, txtmingcheng, txtxinghao, cmbleibie, txtSymj, cmbsyqk, cmbsybm, txtcfdd, txtrzrq, cmbzjfs, cmbbibie,
            txthuilv, txtyuanbi, txtbenweibi, txtljzj, chkbnncsj, txtbnyztz, txtbnyzjs, txtbnzjtz, txtbnzjjs, txtbnjtzj,
            cmbzhejiu, txtninxian, txtgzldw, txtkmdm, txthskm, txtqcyz, txtqcljzj, txtyjjcz, txtsyue};
}

// Where Enter goes from a field: mostly the next one, skipping fields that are hidden or disabled.
QWidget* FA_zcbd_qc::enterTarget(QWidget* from) const
{
    // Visibility is asked relative to the dialog, so a box inside a hidden group counts as hidden
    // even though it was never hidden itself.
    const auto shown = [this](QWidget* w) { return w->isVisibleTo(this) && w->isEnabled(); };
    // The check box is a fork in the order: it is offered when available, and otherwise Enter goes
    // on to the depreciation method.
    if (from == txtljzj)
        return shown(chkbnncsj) ? static_cast<QWidget*>(chkbnncsj) : cmbzhejiu;
    // A ticked box leads into the adjustment panel and an unticked one to the depreciation method,
    // following whichever of the two panels is on show.
    if (from == chkbnncsj)
        return chkbnncsj->isChecked() ? static_cast<QWidget*>(txtbnyztz) : cmbzhejiu;
    if (from == txtbnjtzj || from == txtyjjcz)
        return txtsyue;
    if (from == txtsyue)
        return cmdfssb;
    // For the home currency the rate and the foreign cost are disabled, so Enter goes straight to
    // the cost in home currency.
    if (from == cmbbibie)
        return shown(txthuilv) ? static_cast<QWidget*>(txthuilv) : txtbenweibi;
    const QList<QWidget*> order = enterOrder();
    // A widget outside the order gives indexOf = -1 and so i = 0, which the test i > 0 stops at
    // once. The result is then null and the key takes its normal course. The check box is passed
    // over here, as it is reached only through the fork above.
    for (qsizetype i = order.indexOf(from) + 1; i > 0 && i < order.size(); ++i)
        if (order[i] != chkbnncsj && !order[i]->parentWidget()->isHidden() && shown(order[i]))
            return order[i];
    return nullptr;
}

// Handles Enter navigation, the flag for a typed decrease, the date markers and the check of the
// rate. Only an Enter that found a target is swallowed, which also keeps it from pressing the
// dialog's default button; other events go on to the base class.
bool FA_zcbd_qc::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) {
        if (QWidget* next = enterTarget(qobject_cast<QWidget*>(watched))) {
            // Reached as by Tab, a box has its figure selected, so that typing replaces it.
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // Once a key has been pressed in a decrease box, figureChanged may derive the increase from
    // the decrease. Until then a decrease is taken as a result and not as the user's input. The
    // flag stays set until the card is closed or loaded again.
    if (event->type() == QEvent::KeyPress && (watched == txtbnyzjs || watched == txtbnzjjs))
        typingdecrease_ = true;
    const auto* spbrzrq = findChild<QWidget*>(QStringLiteral("spbrzrq"));
    const bool dateBox = watched == txtrzrq || watched == spbrzrq || (watched && watched->parent() == spbrzrq);
    // Focus on the arrows counts as focus on the date box, so the markers appear for either.
    if (dateBox && event->type() == QEvent::FocusIn)
        dateMarkers->Show();
    if (event->type() == QEvent::FocusOut) {
        // Another window coming up (a message, a menu) is no leaving of the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool leaving = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        if (leaving && dateBox) {
            // The new focus widget is known only after the focus change has finished, so the test
            // is put off to the next turn of the event loop. The markers stay when the focus
            // merely moves between the date box and its arrows.
            QTimer::singleShot(0, this, [this, spbrzrq] {
                QWidget* now = focusWidget();
                if (now != txtrzrq && now != spbrzrq && (!now || now->parent() != spbrzrq))
                    dateMarkers->Hide();
            });
        }
        if (leaving && watched == txthuilv)
            rateLostFocus();
    }
    if (event->type() == QEvent::MouseButtonRelease && watched == txtrzrq)
        PlaceDateMarkers();
    return QDialog::eventFilter(watched, event);
}

// Becoming the active window also happens on return from a message or from a window opened by this
// card, so the account data is refilled then too.
void FA_zcbd_qc::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    QDialog::changeEvent(event);
}

// The base class calls reject() for a visible dialog and keeps it open when reject() returns
// without hiding it. The close box therefore passes the same questions and checks as Esc.
void FA_zcbd_qc::closeEvent(QCloseEvent* event)
{
    typingdecrease_ = false;
    QDialog::closeEvent(event);
}

// Esc, the close box and the cancel button end up here. The skip flag is taken and reset before
// anything can return, so it serves one closing only and a later Esc is checked again. In modify
// mode a changed card must be stored first, and a refusal keeps the dialog open; in adding mode
// the user is asked instead.
void FA_zcbd_qc::reject()
{
    const bool skip = skipvalidate_;
    skipvalidate_ = false;
    if (OperateMode() == 2 && !skip && !unloadaftersave_ && !writeBackShown())
        return;
    if (!skip && !mayLeaveAdded())
        return;
    QDialog::reject();
}

void FA_zcbd_qc::showEvent(QShowEvent* event)
{
    Timer1->start();
    QDialog::showEvent(event);
}

// Both accept() and reject() pass through done(), so the marker timer stops on either way out.
void FA_zcbd_qc::done(int result)
{
    Timer1->stop();
    QDialog::done(result);
}

// Takes out the grouping commas before reading, so "1,234.50" is read as 1234.5. Amount boxes have
// to be read through here, since setAmount writes them with commas.
double FA_zcbd_qc::num(const QLineEdit* b) const { return vb::Val(QString(b->text()).remove(u',')); }

// Setting the text raises textChanged like typing does. Inside figureChanged the loading_ flag
// keeps that from starting another rule.
void FA_zcbd_qc::setAmount(QLineEdit* b, double value) { b->setText(cardGrouped(value)); }

// ---------------------------------------------------------------------------------------- loading

void FA_zcbd_qc::fillLists()
{
    // The selection is removed after filling, so a new card shows no category, department or
    // method that nobody chose, and the checks for missing entries can work.
    const auto fill = [](QComboBox* c, const QString& table, const QString& field, const QString& filter) {
        mdlPUB::FillComboFromTable(c, table, field, filter, QString(), QString(), true);
        c->setCurrentIndex(-1);
    };
    fill(cmbleibie, QStringLiteral("gdzclbb"), QStringLiteral("lbmc"), QString());
    fill(cmbsybm, QStringLiteral("bumen"), QStringLiteral("bmmc"), QString());
    // Only rows of gdzcbdb with style set are offered as ways of increase; cmdzjfs_Click refills
    // the list with the same filter, and the two have to agree.
    fill(cmbzjfs, QStringLiteral("gdzcbdb"), QStringLiteral("name"), QStringLiteral("[style]=True"));
    fill(cmbbibie, QStringLiteral("bibie"), QStringLiteral("BiMing"), QString());
}

// The order of the steps counts. The account data is refilled before a row sets the account box,
// whose handler looks it up in kjkm. The lists are filled before fillFromRow selects entries by
// their text, and the check box gets its visibility before fillFromRow asks for it.
void FA_zcbd_qc::Form_Load()
{
    loading_ = true;
    try {
        frame0->hide();
        khdm->hide();
        txthskm->hide();
        findChild<QPushButton*>(QStringLiteral("cmdhskm"))->hide();
        typingdecrease_ = false;
        dateMarkers->Picture1->lower();
        Form_Activate();
        const CardPeriod p = readCardPeriod();
        ztdate_ = p.text;
        // In month 1 nothing can have moved since the start of the year, so the adjustments are
        // not offered. The figure rules and shownCard read this visibility to tell the two
        // situations apart.
        chkbnncsj->setVisible(p.month != 1);
        fillLists();
        const bool modify = OperateMode() == 2;
        for (QPushButton* b : {cmdFirst, cmdPrevious, cmdNext, cmdLast})
            b->setVisible(modify);
        if (!modify) {
            showDepreciationMethod(false);
            cmbzhejiu->setCurrentIndex(1);
            // The period's own date is only a starting point. It lies 0 months before the period,
            // and checksPass refuses an asset that does not lie at least one month back, so the
            // user has to set the real date.
            txtrzrq->setText(QDate(p.year, p.month, std::max(1, p.day)).toString(QStringLiteral("yyyy-MM-dd")));
            if (cmbbibie->count() > 0)
                cmbbibie->setCurrentIndex(0);
            // Selecting the first currency by code raises no activated signal, so the enabled
            // state and the rate are set by calling the handler directly.
            cmbbibie_Click();
            cmdsure->setText(QStringLiteral("增加"));
            cmdCancel->setText(QStringLiteral("关闭"));
        } else {
            const QString table = list() ? list()->beginztname : QStringLiteral("gdzc0");
            // The codes are read once, in the order of the query, and the move buttons step
            // through this list. A code that is not found gives row -1 and no card is filled in.
            codes_.clear();
            auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT daima FROM [") + table + u']');
            for (; !rs->eof(); rs->moveNext())
                codes_ << AssetTables::TextOf(rs->field(0)).trimmed();
            row_ = int(codes_.indexOf(list() ? list()->combinedaima : QString()));
            if (row_ >= 0)
                fillFromRow(codes_[row_]);
            // Outside month 1 the adjustments have just come from the row, and this flag keeps the
            // first tick of the check box from setting them to zero.
            adjustready_ = p.month != 1;
            cmdsure->setText(QStringLiteral("确定"));
            cmdCancel->setText(QStringLiteral("取消"));
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    // The code the card started with: codeTaken lets it pass as the card's own, and shownCard
    // hands it on as the loaded code.
    remembertxtdaima = txtDaiMa->text().trimmed();
    // In adding mode the defaults become the snapshot, so leaving an untouched card can be told
    // from leaving a typed one. In modify mode fillFromRow has taken the snapshot already.
    if (OperateMode() != 2)
        shown_->remember();
    loading_ = false;
}

void FA_zcbd_qc::Form_Activate()
{
    try {
        // accountChanged and currencyAgrees read their account data from kjkm, so it is refilled
        // whenever the user comes back to the card. A failure is shown but does not stop the card.
        AssetTables::RefillKjkm();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

// Switches the caption of the life box, which holds years for a time-based method and a total of
// work for the workload method. The unit of work is shown for the latter only.
void FA_zcbd_qc::showDepreciationMethod(bool workload)
{
    ninxian->setText(workload ? QStringLiteral("预计工作总量  :") : QStringLiteral("预计使用年限  :"));
    gzldw->setVisible(workload);
    txtgzldw->setVisible(workload);
}

// Fills the boxes from one stored row and ends with a new snapshot, against which later changes
// are measured. If the row no longer exists, the boxes stay as they were.
void FA_zcbd_qc::fillFromRow(const QString& code)
{
    const QString table = list() ? list()->beginztname : QStringLiteral("gdzc0");
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [") + table + QStringLiteral("] WHERE daima = ") + mdlDAO::QuoteSql(code));
    if (rs->eof())
        return;
    // The earlier state is kept and put back at the end. When Form_Load calls this, the rules must
    // stay off after the return; when MoveTo calls it, they must come on again.
    const bool wasLoading = loading_;
    loading_ = true;
    const auto f = [&rs](const char* name) { return AssetTables::TextOf(rs->field(QString::fromLatin1(name))); };
    // A value missing from the list gives index -1 and an empty combo box. Since the snapshot is
    // taken afterwards, that empty box counts as unchanged and does not overwrite the stored
    // value.
    const auto setCombo = [](QComboBox* c, const QString& value) { c->setCurrentIndex(c->findText(value, Qt::MatchExactly)); };
    // Compares in whole cents, so an empty or unreadable column and a stored zero have the same
    // outcome: the box shows "0.00".
    const auto nonZero = [&rs](const char* name) {
        const auto cents = vb::Cents::tryParse(rs->field(QString::fromLatin1(name)));
        return cents && *cents != vb::Cents{};
    };
    txtDaiMa->setText(f("daima"));
    txtxinghao->setText(f("xinghao"));
    setCombo(cmbleibie, f("leibie"));
    txtSymj->setText(f("symj").isEmpty() ? kCardZero : f("symj"));
    setCombo(cmbsybm, f("sybm"));
    setCombo(cmbsyqk, f("syqk"));
    txtcfdd->setText(f("cfdd"));
    // The account has to be set before the item. Its change handler runs even while loading_ is
    // set, and it decides whether the item box is visible, which the next statement asks.
    txtkmdm->setText(f("kmdm"));
    if (txthskm->isVisibleTo(this))
        txthskm->setText(f("zjid"));
    txtrzrq->setText(AssetReports::EntryDate(f("rzrq")));
    txtmingcheng->setText(f("mingcheng"));
    // The method decides which pair of columns the two shared boxes show: yjgzzl and sygzl for the
    // workload method, yjsynx and jtzjue for the others.
    const bool workload = f("zjff") == kCardWorkload;
    showDepreciationMethod(workload);
    txtninxian->setText(workload ? f("yjgzzl") : f("yjsynx"));
    if (workload)
        txtgzldw->setText(f("gzldw"));
    txtsyue->setText(workload ? f("sygzl") : f("jtzjue"));
    // Keeps the stored total and the stored remaining work together. When the total is edited,
    // remainingFromLife needs both to preserve the work already recorded. For a time-based card
    // the pair is zero.
    storedWork_ = workload ? std::pair<qint64, qint64>(qint64(vb::Val(f("yjgzzl"))), qint64(vb::Val(f("sygzl"))))
                           : std::pair<qint64, qint64>();
    setCombo(cmbzhejiu, f("zjff"));
    setCombo(cmbbibie, f("BiMing"));
    // The first entry in the currency list stands for the home currency, which has neither a rate
    // nor a foreign cost to edit.
    const bool foreign = cmbbibie->currentIndex() > 0;
    txtyuanbi->setText(f("qcyuanbi"));
    txthuilv->setText(f("huilv"));
    txtyuanbi->setEnabled(foreign);
    txthuilv->setEnabled(foreign);
    txtbenweibi->setText(nonZero("qcbenweibi") ? f("qcbenweibi") : kCardZero);
    txtqcyz->setText(f("benweibi"));
    txtqcljzj->setText(nonZero("dfljzj") ? f("dfljzj") : kCardZero);
    txtjizi->setText(f("jingzhi"));
    txtljzj->setText(nonZero("qcdfljzj") ? f("qcdfljzj") : kCardZero);
    const std::pair<QLineEdit*, const char*> movements[] = {{txtbnyztz, "bnyztz"}, {txtbnyzjs, "bnyzjs"}, {txtbnzjtz, "bnzjtz"},
                                                            {txtbnzjjs, "bnzjjs"}, {txtbnjtzj, "bnjtzj"}};
    for (const auto& [b, column] : movements)
        b->setText(nonZero(column) ? f(column) : kCardZero);
    // In month 1 the year-start boxes are not filled, because shownCard then writes the opening
    // figures into those columns instead.
    if (chkbnncsj->isVisibleTo(this)) {
        txtbnncyz->setText(nonZero("bnncyz") ? f("bnncyz") : kCardZero);
        txtbnncljzj->setText(nonZero("bnncljzj") ? f("bnncljzj") : kCardZero);
    }
    txtyjjcz->setText(f("yjjcz"));
    // Cuts off the three characters "增加：" that shownCard puts before the name, so "增加：购入" selects
    // "购入".
    setCombo(cmbzjfs, f("bdfs").mid(3));
    remembertxtdaima = txtDaiMa->text().trimmed();
    loading_ = wasLoading;
    rememberShown();
}

void FA_zcbd_qc::rememberShown() { shown_->remember(); }

// A card being added that holds what was typed is left by Esc, the close box or 关闭 only after
// asking, as the addition card is; in modify mode the card shown is written back instead.
bool FA_zcbd_qc::mayLeaveAdded() { return OperateMode() == 2 || shown_->mayLeave([this] { return cmdsure_Click(); }); }

// A box counts as changed when it shows another text than the row filled it with; outside modify
// mode (nothing filled) every box does.
bool FA_zcbd_qc::changedSince(std::initializer_list<const QWidget*> boxes) const
{
    return !shown_->isRemembered() || shown_->changed(boxes);
}

bool FA_zcbd_qc::CardChanged() const { return !shown_->isRemembered() || shown_->changed(); }

// --------------------------------------------------------------------------------- field rules

bool FA_zcbd_qc::enteredBeforeStartYear() const
{
    // Decides whether the asset already existed at the start of the ledger's first year. With a
    // start year of 2024, an entry on 2023-12-31 gives true and one on 2024-01-05 gives false; a
    // date that cannot be read gives false too.
    const QDate entered = cardEntryDate(txtrzrq->text());
    return entered.isValid() && entered.year() < readCardPeriod().startYear;
}

// Works back from the opening figures to the start of the year. A cost of 1000 with 200 added and
// 50 taken off began at 1000 - 200 + 50 = 850. Depreciation of 300 with 20 added, 10 taken off and
// 60 charged began at 300 - 20 + 10 - 60 = 230. An asset entered later had nothing at the start of
// the year and gets zeros.
void FA_zcbd_qc::yearStartFigures()
{
    if (enteredBeforeStartYear()) {
        setAmount(txtbnncyz, num(txtqcyz) - num(txtbnyztz) + num(txtbnyzjs));
        setAmount(txtbnncljzj, num(txtqcljzj) - num(txtbnzjtz) + num(txtbnzjjs) - num(txtbnjtzj));
    } else {
        txtbnncyz->setText(kCardZero);
        txtbnncljzj->setText(kCardZero);
    }
}

// Counts calendar months and ignores the days. From 2023-11 to period 2024-3 it is 12 * 1 + (3 -
// 11) = 4; an entry after the period gives a negative number. A missing period or a bad date gives
// 0, which checksPass refuses like an entry in the current month.
int FA_zcbd_qc::MonthsElapsed() const
{
    const QDate entered = cardEntryDate(txtrzrq->text());
    const QStringList parts = ztdate_.split(u'-');
    if (!entered.isValid() || parts.size() < 2)
        return 0;
    return 12 * (int(vb::Val(parts[0])) - entered.year()) + (int(vb::Val(parts[1])) - entered.month());
}

// The remaining months of a time-based card follow its life since entry; the remaining work of a
// workload card is its total less the work the stored card already recorded, never the months formula.
void FA_zcbd_qc::remainingFromLife()
{
    const qint64 life = qint64(vb::Val(txtninxian->text()));
    // storedWork_ is needed here because the total alone does not tell how much work has been
    // used.
    if (cmbzhejiu->currentText() == kCardWorkload) {
        txtsyue->setText(QString::number(AssetTables::RemainingWork(life, storedWork_.first, storedWork_.second)));
        return;
    }
    // With an unreadable date, as while it is being typed, the old figure stays. Otherwise elapsed
    // - 1 months count as depreciated: a life of 5 years with 4 months elapsed leaves 60 - 4 + 1 =
    // 57. A life of 1 year with 14 months elapsed would give -1 and is held at 0.
    if (!cardEntryDate(txtrzrq->text()).isValid())
        return;
    // a life already used up (or none, as on a new card) leaves no month to depreciate, never fewer
    txtsyue->setText(QString::number(std::max<qint64>(0, life * 12 - MonthsElapsed() + 1)));
}

// The linked figures: each cardBox that changes sets the boxes derived from it.
void FA_zcbd_qc::figureChanged(QLineEdit* b)
{
    if (loading_)
        return;
    loading_ = true; // the boxes set here do not start rules of their own
    // These two answers select the rule. An asset from before the start year has its year-start
    // figures derived. For a later one they are zero, and the decrease takes up whatever
    // difference remains between the entry figure and the opening figure.
    const bool shown = chkbnncsj->isVisibleTo(this);
    const bool before = enteredBeforeStartYear();
    // Keeps entry cost + increase - decrease = opening cost. With 1000 at entry, an increase of
    // 200 and an opening cost of 1150, the decrease is 1000 - 1150 + 200 = 50.
    const auto costDecrease = [&] { setAmount(txtbnyzjs, num(txtbenweibi) - num(txtqcyz) + num(txtbnyztz)); };
    // Does the same for depreciation, where the year's charge counts as a further increase: 300 at
    // entry, 60 charged, no other increase and 350 at the opening give a decrease of 300 - 350 +
    // 60 + 0 = 10.
    const auto depreciationDecrease = [&] { setAmount(txtbnzjjs, num(txtljzj) - num(txtqcljzj) + num(txtbnjtzj) + num(txtbnzjtz)); };
    const auto startCost = [&] { setAmount(txtbnncyz, num(txtqcyz) - num(txtbnyztz) + num(txtbnyzjs)); };
    const auto startDepreciation = [&] {
        setAmount(txtbnncljzj, num(txtqcljzj) - num(txtbnzjtz) + num(txtbnzjjs) - num(txtbnjtzj));
    };
    if (b == txtqcyz) {
        // The residual value follows the opening cost at the category's rate, so a cost of 10000
        // at a rate of 0.05 gives 500.00. Without a category or with an empty cost box it is left
        // alone.
        if (!cmbleibie->currentText().isEmpty() && !txtqcyz->text().isEmpty()) {
            const double rate = vb::Val(mdlDAO::GetScalar(QStringLiteral("SELECT jczl FROM gdzclbb WHERE lbmc = ")
                                                          + mdlDAO::QuoteSql(cmbleibie->currentText())));
            setAmount(txtyjjcz, num(txtqcyz) * rate);
        }
        if (!txtqcyz->text().isEmpty())
            setAmount(txtjizi, num(txtqcyz) - num(txtqcljzj));
        if (before) {
            txtbnncyz->setText(txtqcyz->text());
        } else if (shown) {
            costDecrease();
            txtbnncyz->setText(kCardZero);
        }
    } else if (b == txtqcljzj) {
        setAmount(txtjizi, num(txtqcyz) - num(txtqcljzj));
        if (before) {
            txtbnncljzj->setText(txtqcljzj->text());
        } else if (shown) {
            depreciationDecrease();
            txtbnncljzj->setText(kCardZero);
        }
    } else if (b == txtbenweibi) {
        // The entry cost matters to the other boxes only when a decrease is being derived, that
        // is, with adjustments on offer and an asset not older than the start year.
        if (shown && !before)
            costDecrease();
    } else if (b == txtljzj) {
        if (shown && !before)
            depreciationDecrease();
    } else if (b == txtbnyztz || b == txtbnyzjs) {
        if (before) {
            startCost();
        } else {
            txtbnncyz->setText(kCardZero);
            // A changed increase moves the decrease. The other direction works only after the user
            // has typed in a decrease box: an opening cost of 1150, an entry cost of 1000 and a
            // typed decrease of 50 give an increase of 200.
            if (b == txtbnyztz)
                costDecrease();
            else if (typingdecrease_)
                setAmount(txtbnyztz, num(txtqcyz) - num(txtbenweibi) + num(txtbnyzjs));
        }
    } else if (b == txtbnzjtz || b == txtbnjtzj || b == txtbnzjjs) {
        if (before) {
            startDepreciation();
        } else {
            txtbnncljzj->setText(kCardZero);
            // Has the same two directions as the cost, with the year's charge treated as fixed
            // when a typed decrease sets the increase.
            if (b != txtbnzjjs)
                depreciationDecrease();
            else if (typingdecrease_)
                setAmount(txtbnzjtz, num(txtqcljzj) - num(txtljzj) + num(txtbnzjjs) - num(txtbnjtzj));
        }
    } else if (b == txtrzrq) {
        // The entry date decides both whether the asset has year-start figures and how many months
        // have passed, so the two are worked out again together.
        yearStartFigures();
        remainingFromLife();
    } else if (b == txtninxian) {
        remainingFromLife();
    } else if (b == txtsyue) {
        // A negative remainder makes no sense, and neither does one without a life or a total to
        // take it from; both go back to "0".
        if (vb::Val(txtsyue->text()) < 0 || vb::Val(txtninxian->text()) == 0)
            txtsyue->setText(QStringLiteral("0"));
    } else if (b == txtyuanbi) {
        const QString rateText = txthuilv->text();
        // As long as either text is not a number, for example while it is being typed, the cost in
        // home currency keeps its last value.
        if (vb::IsNumeric(QString(txtyuanbi->text()).remove(u',')) && vb::IsNumeric(rateText)) {
            const QString sign = AssetTables::TextOf(mdlDAO::GetScalar(QStringLiteral("SELECT zsfs FROM bibie WHERE biming = ")
                                                        + mdlDAO::QuoteSql(cmbbibie->currentText())));
            const double rate = vb::Val(rateText);
            // The currency's zsfs tells how its rate is applied. With "*", 100 at a rate of 7.2
            // gives 720.00, and a product of 1e13 or more is cut to 9,999,999,999,999.99.
            // Otherwise the foreign cost is divided by the rate, and a rate of 0 leaves the box as
            // it is.
            if (sign == QStringLiteral("*")) {
                const double product = num(txtyuanbi) * rate;
                txtbenweibi->setText(product < 1e13 ? cardGrouped(product) : cardGrouped(9999999999999.99));
            } else if (rate != 0) {
                setAmount(txtbenweibi, num(txtyuanbi) / rate);
            }
        }
    }
    loading_ = false;
}

void FA_zcbd_qc::accountChanged()
{
    // Runs at each change of the account text. It sets the account name and shows or hides the
    // item box, and the visibility of khdm later tells checkItem and shownCard whether an item
    // belongs to the card. It does not look at loading_, so it works while a row is filled in as
    // well.
    const QString code = vb::RTrim(txtkmdm->text());
    auto* button = findChild<QPushButton*>(QStringLiteral("cmdhskm"));
    try {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT fzhsxm, kmname FROM kjkm WHERE facctid = ") + mdlDAO::QuoteSql(code));
        // A half-typed code usually matches no account, so the name and the item widgets simply
        // disappear without a message.
        if (code.isEmpty() || rs->eof()) {
            for (QWidget* w : {static_cast<QWidget*>(labzjkm), static_cast<QWidget*>(khdm), static_cast<QWidget*>(txthskm),
                               static_cast<QWidget*>(button)})
                w->hide();
            return;
        }
        const QString category = AssetTables::TextOf(rs->field(0));
        const bool items = AuxCategories::IsCategory(category);
        if (items) {
            zjhsclass_ = category;
            // The caption ends in one colon; checkItem removes the last character to get the word
            // for its messages, so the ending has to stay a single character.
            khdm->setText(category + QStringLiteral("代码:"));
        }
        for (QWidget* w : {static_cast<QWidget*>(khdm), static_cast<QWidget*>(txthskm), static_cast<QWidget*>(button)})
            w->setVisible(items);
        // The plain account name is kept apart from the label, because itemChanged builds the
        // label from it and shownCard uses its length to cut the item name out again.
        zjkmcaption_ = AssetTables::TextOf(rs->field(1));
        labzjkm->setText(zjkmcaption_);
        labzjkm->show();
    } catch (const std::exception& error) {
        // The error is logged and not shown, since a message box would otherwise come up while the
        // user is typing.
        mdlGlobal::LogError(mdlGlobal::DescribeError(error));
    }
}

void FA_zcbd_qc::itemChanged()
{
    std::optional<QString> name;
    try {
        name = AssetAuxItems::ItemName(zjhsclass_, vb::RTrim(txthskm->text()));
    } catch (const std::exception& error) {
        mdlGlobal::LogError(mdlGlobal::DescribeError(error));
    }
    // The label reads account name, a hyphen, item name. shownCard relies on this form, so a
    // change here has to be made there too. An unknown item leaves the account name alone.
    labzjkm->setText(name && !labzjkm->isHidden() ? zjkmcaption_ + u'-' + *name : zjkmcaption_);
}

void FA_zcbd_qc::cmbleibie_Click()
{
    try {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT zjff, jczl FROM gdzclbb WHERE lbmc = ") + mdlDAO::QuoteSql(cmbleibie->currentText()));
        if (rs->eof())
            return;
        // A method that is not in the list leaves the chosen one untouched.
        const int method = cmbzhejiu->findText(AssetTables::TextOf(rs->field(0)), Qt::MatchExactly);
        if (method >= 0) {
            const bool wasWorkload = cmbzhejiu->currentText() == kCardWorkload;
            cmbzhejiu->setCurrentIndex(method);
            // The category's method counts the other way (work or years): the figure typed for the
            // old one would be read as a life or a total it never was.
            if (wasWorkload != (cmbzhejiu->currentText() == kCardWorkload))
                txtninxian->setText(QStringLiteral("0"));
            // Selecting by code raises no activated signal, so the captions and the remaining
            // figure are brought up to date by this call.
            cmbzhejiu_Click();
        }
        // The category's jczl also sets the residual value, here from the cost in home currency.
        if (!txtbenweibi->text().isEmpty())
            setAmount(txtyjjcz, num(txtbenweibi) * vb::Val(rs->field(1)));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void FA_zcbd_qc::cmbzhejiu_Click()
{
    const bool workload = cmbzhejiu->currentText() == kCardWorkload;
    showDepreciationMethod(workload);
    syue->setText(workload ? QStringLiteral("剩余工作量：") : QStringLiteral("剩余计提月："));
    if (!loading_) // the life box now holds a total of work, or the other way round
        remainingFromLife();
}

void FA_zcbd_qc::cmbzjfs_Click()
{
    // The line of dashes in the list is not a way of increase, so choosing it moves on to the next
    // entry. A separator at the very end has nothing after it and stays selected.
    if (cmbzjfs->currentText().trimmed() == kMethodSeparator && cmbzjfs->currentIndex() + 1 < cmbzjfs->count())
        cmbzjfs->setCurrentIndex(cmbzjfs->currentIndex() + 1);
}

void FA_zcbd_qc::cmbbibie_Click()
{
    const bool foreign = cmbbibie->currentIndex() > 0;
    txthuilv->setEnabled(foreign);
    txtyuanbi->setEnabled(foreign);
    // The home currency has no rate. Clearing the box matters because its text is what shownCard
    // stores in huilv.
    if (!foreign) {
        txthuilv->clear();
        return;
    }
    try {
        const int month = readCardPeriod().month;
        // The rate comes from the column numbered one below the current month, so month 5 reads
        // huilv4, while month 1 reads huilv13.
        const QString column = QStringLiteral("huilv%1").arg(month == 1 ? 13 : month - 1);
        txthuilv->setText(AssetTables::TextOf(mdlDAO::GetScalar(QStringLiteral("SELECT [") + column + QStringLiteral("] FROM bibie WHERE biming = ")
                                                 + mdlDAO::QuoteSql(cmbbibie->currentText()))));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

// A maintenance window opened beside a list field: afterwards the list is filled again and shows the
// text it had, or its old position when that name is gone.
void FA_zcbd_qc::maintainList(QComboBox* box, const QString& window, const QString& table, const QString& field,
                              const QString& filter, const QString& order)
{
    const QString kept = box->currentText();
    const int position = box->currentIndex();
    // The list is refilled straight after this call, so the maintenance window has to be finished
    // by the time it returns.
    FormRegistry::ShowByName(window, this, {{QStringLiteral("FromMenu"), false}, {QStringLiteral("SelectedName"), kept}});
    try {
        mdlPUB::FillComboFromTable(box, table, field, filter, order, QString(), true);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    const int found = box->findText(kept, Qt::MatchExactly);
    // If the kept name is gone, the old position is used, limited to the new list: position 4 in a
    // list that now has 3 entries selects index 2, and an empty list gives -1.
    box->setCurrentIndex(found >= 0 ? found : std::min(position, box->count() - 1));
}

void FA_zcbd_qc::cmdleibie_Click()
{
    maintainList(cmbleibie, QStringLiteral("FA_lb"), QStringLiteral("gdzclbb"), QStringLiteral("lbmc"), QStringLiteral("1=1"),
                 QStringLiteral("lbmc"));
}

void FA_zcbd_qc::cmdzjfs_Click()
{
    maintainList(cmbzjfs, QStringLiteral("FA_bdfs"), QStringLiteral("gdzcbdb"), QStringLiteral("name"), QStringLiteral("[style]=True"),
                 QString());
}

void FA_zcbd_qc::chkbnncsj_Click()
{
    const bool ticked = chkbnncsj->isChecked();
    // The two panels lie in the same cells, so one is hidden as the other is shown.
    Frame2->setVisible(!ticked);
    frame0->setVisible(ticked);
    const bool computed = enteredBeforeStartYear();
    loading_ = true;
    yearStartFigures();
    // The adjustments of a new card are set to zero on the first use of the check box only, so
    // what is typed there later survives further ticks. The decreases are cleared just for an
    // asset from before the start year, because for a later one they hold the derived difference.
    if (!adjustready_) {
        if (computed) {
            txtbnyzjs->setText(kCardZero);
            txtbnzjjs->setText(kCardZero);
        }
        for (QLineEdit* b : {txtbnyztz, txtbnzjtz, txtbnjtzj})
            b->setText(kCardZero);
        adjustready_ = true;
    }
    loading_ = false;
}

// ------------------------------------------------------------------------------------------ checks

bool FA_zcbd_qc::refuse(const QString& message, QWidget* focus, bool clears)
{
    dialogs::MsgBox(message, dialogs::vbInformation, kCardTitle);
    // With clears set, the card returns to the depreciation panel, where the box to be corrected
    // may be covered by the adjustments. Changing the tick by code does not raise clicked, so the
    // panels are swapped here by hand.
    if (clears && chkbnncsj->isVisibleTo(this) && chkbnncsj->isChecked()) {
        chkbnncsj->setChecked(false);
        Frame2->show();
        frame0->hide();
    }
    if (focus)
        focus->setFocus();
    // The result is false so that a check can report and fail in a single return statement.
    return false;
}

bool FA_zcbd_qc::IsExpenseAccountAllowed()
{
    // An account that is not found has an empty kind and passes here; whether it exists as a
    // detail account is tested before this call in checksPass.
    const QVariant kind = mdlDAO::GetScalar(QStringLiteral("SELECT kmxz FROM qpyeyjlj WHERE facctid = ")
                                            + mdlDAO::QuoteSql(vb::RTrim(txtkmdm->text())));
    if (AssetTables::TextOf(kind) != QStringLiteral("固定资产") && AssetTables::TextOf(kind) != QStringLiteral("累计折旧"))
        return true;
    dialogs::MsgBox(QStringLiteral("折旧费用科目不能是“固定资产”或“累计折旧”科目！"), dialogs::vbInformation, kCardTitle);
    return false;
}

bool FA_zcbd_qc::checkItem(bool clears)
{
    // A hidden caption means that the account has no item category, and there is nothing to check.
    if (khdm->isHidden())
        return true;
    const QString caption = khdm->text().left(khdm->text().size() - 1);
    const QString code = vb::RTrim(txthskm->text());
    if (code.trimmed().isEmpty())
        return refuse(QStringLiteral("请输入固定资产") + caption + QStringLiteral("！"), txthskm, clears);
    // An empty result means that the category has no item with this code, and the message names
    // the kind and the code.
    if (!AssetAuxItems::ItemName(zjhsclass_, code))
        return refuse(AssetAuxItems::KindWord(zjhsclass_, caption) + kCardQuote + code.trimmed() + kCardQuote + QStringLiteral("不存在！"), txthskm, clears);
    return true;
}

// The fixed-asset account and the method's counter account may be bound to one currency ("yes" and
// "no" bind none); the card's currency must then be that one: "no" for the home currency, else the
// currency's name, as the chart stores it.
bool FA_zcbd_qc::currencyAgrees()
{
    const auto setting = [](const QString& account) {
        return AssetTables::TextOf(mdlDAO::GetScalar(QStringLiteral("SELECT bbhs FROM kjkm WHERE facctid = ") + mdlDAO::QuoteSql(account)));
    };
    const auto bound = [](const QString& s) { return s != QStringLiteral("yes") && s != QStringLiteral("no"); };
    const QString fixedSetting = AssetTables::TextOf(mdlDAO::GetScalar(QStringLiteral("SELECT bbhs FROM kjkm WHERE kmxz = '固定资产'")));
    // The counter account is the one recorded for the chosen way of increase; without one it
    // cannot bind the currency.
    const QString counter = AssetTables::TextOf(mdlDAO::GetScalar(QStringLiteral("SELECT [object] FROM gdzcbdb WHERE name = ")
                                                   + mdlDAO::QuoteSql(cmbzjfs->currentText().trimmed())));
    const QString counterSetting = counter.isEmpty() ? QString() : setting(counter);
    const QString token = cmbbibie->currentIndex() <= 0 ? QStringLiteral("no") : cmbbibie->currentText();
    bool agrees = true;
    // The fixed-asset account is asked first, and the counter account decides only if the first
    // binds nothing. A home-currency card carries "no", which differs from the name of a bound
    // currency, so such a card is refused.
    if (bound(fixedSetting) && !fixedSetting.isEmpty())
        agrees = fixedSetting == token;
    else if (bound(counterSetting) && !counterSetting.isEmpty())
        agrees = counterSetting == token;
    if (agrees)
        return true;
    const QString code = AssetTables::TextOf(mdlDAO::GetScalar(QStringLiteral("SELECT BBdm FROM bibie WHERE biming = ") + mdlDAO::QuoteSql(cmbbibie->currentText())));
    return refuse(QStringLiteral("固定资产") + kCardQuote + txtDaiMa->text().trimmed() + kCardQuote + QStringLiteral("的币别") + kCardQuote + code + kCardQuote
                      + QStringLiteral("与") + kCardQuote + counter + kCardQuote + QStringLiteral("核算的币别") + kCardQuote + counterSetting + kCardQuote
                      + QStringLiteral("不符！"),
                  nullptr);
}

// Serves both ways of storing: browse is true for the write-back on leaving a card and false for
// the confirm button. The first failed check reports and ends the run. The order differs between
// the two in places; for example, the duplicate code is tested first for browse and near the end
// otherwise.
bool FA_zcbd_qc::checksPass(bool browse)
{
    const bool modify = browse || OperateMode() == 2;
    const QString code = txtDaiMa->text().trimmed();
    const QString table = list() ? list()->beginztname : QStringLiteral("gdzc0");
    const auto codeTaken = [&] {
        // The card's own unchanged code is in the table already and must not count as taken.
        if (modify && code == remembertxtdaima)
            return false;
        return mdlDAO::RecordExists(table, QStringLiteral("daima = ") + mdlDAO::QuoteSql(code));
    };
    const auto codeRefusal = [&] {
        const QString message = OpeningCards::CardCodeTakenMessage(code);
        // A stored card gets its old code back, while a new one has none to return to and is
        // emptied.
        if (modify)
            txtDaiMa->setText(remembertxtdaima);
        else
            txtDaiMa->clear();
        return refuse(message, txtDaiMa);
    };
    // Recoding a card to one that exists is reported before anything else on a write-back, and the
    // old code is restored at once.
    if (browse && codeTaken())
        return codeRefusal();
    // The rate box is left by a click elsewhere, but also by Esc, a move to another card or 确定: each
    // finds the same rate, or the card would be stored in a foreign currency without one.
    if (const QString refusal = rateRefusal(); !refusal.isEmpty())
        return refuse(refusal, txthuilv);
    if (code.isEmpty())
        return refuse(QStringLiteral("请输入固定资产代码！"), txtDaiMa);
    if (txtmingcheng->text().trimmed().isEmpty())
        return refuse(QStringLiteral("请输入固定资产名称！"), txtmingcheng);
    if (cmbleibie->currentText().isEmpty())
        return refuse(QStringLiteral("请输入固定资产类别！"), cmbleibie);
    if (cmbsyqk->currentText().isEmpty())
        return refuse(QStringLiteral("请输入固定资产使用情况！"), cmbsyqk);
    if (cmbsybm->currentText().isEmpty())
        return refuse(QStringLiteral("请输入固定资产使用部门！"), cmbsybm);
    const QString account = txtkmdm->text().trimmed();
    if (account.isEmpty())
        return refuse(QStringLiteral("请输入固定资产折旧费用科目代码！"), txtkmdm, true);
    if (!AssetTables::IsDetailAccountInKjkm(account))
        return refuse(QStringLiteral("折旧费用科目必须是一个明细科目！"), txtkmdm, true);
    if (!IsExpenseAccountAllowed())
        return false;
    if (!checkItem(true))
        return false;
    if (txtninxian->text() == QStringLiteral("0"))
        return refuse(QStringLiteral("请输入固定资产使用年限！"), txtninxian, modify);
    if (txtyuanbi->isEnabled() && txtyuanbi->text() == kCardZero)
        return refuse(QStringLiteral("请输入固定资产原币！"), browse ? txtbenweibi : txtyuanbi);
    if (txtbenweibi->text() == kCardZero)
        return refuse(QStringLiteral("请输入固定资产本位币！"), txtbenweibi);
    if (cmbzjfs->currentText().isEmpty())
        return refuse(QStringLiteral("请输入固定资产增加方式！"), cmbzjfs);
    if (cmbzhejiu->currentText() == kCardWorkload && txtgzldw->text().trimmed().isEmpty())
        return refuse(QStringLiteral("请输入工作量计量单位！"), txtgzldw, true);
    if (num(txtqcyz) <= 0)
        return refuse(QStringLiteral("固定资产期初原值必须为正数！"), txtqcyz, true);
    const bool shown = chkbnncsj->isVisibleTo(this);
    // Only an asset from before the start year can have a cost at the start of the year; for a
    // later one the figure is zero by rule and must not be refused.
    if (!browse && shown && enteredBeforeStartYear() && num(txtbnncyz) <= 0)
        return refuse(QStringLiteral("固定资产年初原值必须是正数！"), txtqcyz, true);
    if (!browse && shown && num(txtbnncljzj) < 0)
        return refuse(QStringLiteral("固定资产年初累计折旧不能是负数！"), txtqcljzj, true);
    if (browse && num(txtjizi) < 0)
        return refuse(QStringLiteral("固定资产净值必须为非负数！"), txtjizi);
    // Equality is refused as well: a cost of 500 with a residual value of 500 would leave nothing
    // to depreciate.
    if (num(txtqcyz) <= num(txtyjjcz))
        return refuse(QStringLiteral("固定资产预计净残值必须小于本位币！"), txtyjjcz, true);
    if (!browse && num(txtjizi) < 0)
        return refuse(QStringLiteral("固定资产净值必须为非负数！"), txtjizi);
    const int elapsed = MonthsElapsed();
    const double remaining = vb::Val(txtsyue->text());
    // A remainder of 0 is accepted only when the net value has come down to the residual value,
    // since otherwise part of the cost could no longer be depreciated.
    if (browse && remaining == 0 && num(txtjizi) > num(txtyjjcz))
        return refuse(QStringLiteral("请输入固定资产剩余使用月！"), txtsyue);
    // The asset has to be entered in a month before the current period; the same month gives 0 and
    // is refused.
    if (elapsed <= 0)
        return refuse(QStringLiteral("固定资产的入帐日期必须先于帐套启用日期！"), modify && !browse ? txtrzrq : nullptr);
    if (!browse && remaining == 0 && num(txtjizi) > num(txtyjjcz))
        return refuse(QStringLiteral("请输入固定资产剩余使用月！"), txtsyue);
    // The remainder may not exceed what the method allows. Work is compared with the total
    // directly. For time the limit is the one remainingFromLife calculates: a life of 5 years with
    // 4 months elapsed allows 57 months, and 58 is refused.
    if (cmbzhejiu->currentText() == kCardWorkload) {
        if (remaining > vb::Val(txtninxian->text()))
            return refuse(AssetTables::kRemainingWorkAboveTotalMessage, txtsyue);
    } else if (vb::Val(txtninxian->text()) * 12 - elapsed + 1 < remaining) {
        return refuse(QStringLiteral("请检验入帐日期与使用年限，如无误则该固定资产已经退役！"), modify && !browse ? txtrzrq : nullptr);
    }
    if (!browse && codeTaken())
        return codeRefusal();
    return currencyAgrees();
}

// -------------------------------------------------------------------------------------- writing

// What the save stands on and writes, collected from the boxes for the store, which asks it again of
// the stored rows inside the writing transaction (another operator may have recoded or deleted the
// card, or removed what it names).
// In modify mode only the columns of the boxes that show something else than the row filled them
// with are written: a figure the card shows for its own sake ("0.00" for an empty column) never
// replaces what the row holds.
OpeningCards::SavedCard FA_zcbd_qc::shownCard(bool modify) const
{
    OpeningCards::SavedCard card;
    card.table = list() ? list()->beginztname : QStringLiteral("gdzc0");
    card.modify = modify;
    // The code the row was loaded under travels beside the code now in the box, so a recoded card
    // can still be matched to its row.
    card.loadedCode = remembertxtdaima;
    card.code = txtDaiMa->text().trimmed();
    // A write-back writes only what changed: a reference the user left as it was is not its to answer for.
    const auto named = [&](std::initializer_list<const QWidget*> boxes, const QString& name) {
        return !modify || changedSince(boxes) ? name : QString();
    };
    card.names.category = named({cmbleibie}, cmbleibie->currentText());
    card.names.department = named({cmbsybm}, cmbsybm->currentText());
    card.names.changeMethod = named({cmbzjfs}, cmbzjfs->currentText().trimmed());
    card.names.depreciationMethod = named({cmbzhejiu}, cmbzhejiu->currentText());
    card.names.expenseAccount = named({txtkmdm}, vb::RTrim(txtkmdm->text()));
    // The item is named only when the account has a category. A changed account counts as a
    // changed item, because the same item code then belongs to another account.
    if (!khdm->isHidden()) {
        card.names.itemClass = zjhsclass_;
        card.names.item = named({txtkmdm, txthskm}, vb::RTrim(txthskm->text()));
    }
    // An untouched card is returned without columns, so there is nothing in it to write.
    if (modify && !CardChanged())
        return card;
    const CardPeriod p = readCardPeriod();
    const QString dayBefore = cardMonthBefore(p);
    // A new card gets its columns unconditionally. In modify mode a column is written if one of
    // its source boxes changed; the sources can include more boxes than the one the value is read
    // from, as for a figure that depends on several.
    const auto put = [&](std::initializer_list<const char*> columns, const QVariant& value,
                         std::initializer_list<const QWidget*> sources) {
        if (!modify || changedSince(sources))
            for (const char* column : columns)
                card.columns.emplace_back(QString::fromLatin1(column), value);
    };
    // The boxes that make up the depreciation base. A change in one of them renews the base date
    // of a time-based card and sets bnljzje back to zero.
    const std::initializer_list<const QWidget*> depreciationBase{txtrzrq, cmbzhejiu, txtninxian, txtsyue, txtqcyz,
                                                                 txtqcljzj, txtjizi, txtyjjcz};
    put({"daima"}, txtDaiMa->text().trimmed(), {txtDaiMa});
    put({"mingcheng"}, txtmingcheng->text().trimmed(), {txtmingcheng});
    put({"xinghao"}, txtxinghao->text(), {txtxinghao});
    put({"leibie"}, cmbleibie->currentText(), {cmbleibie});
    put({"symj"}, txtSymj->text(), {txtSymj});
    put({"sybm"}, cmbsybm->currentText(), {cmbsybm});
    // Where one value goes to two or more columns they are written together, so a change on this
    // card keeps them equal.
    put({"syqk", "qcsyqk"}, cmbsyqk->currentText(), {cmbsyqk});
    put({"cfdd"}, txtcfdd->text(), {txtcfdd});
    put({"kmdm"}, vb::RTrim(txtkmdm->text()), {txtkmdm});
    if (!khdm->isHidden()) {
        const QString itemClass = AssetTables::TextOf(
            mdlDAO::GetScalar(QStringLiteral("SELECT fzhsxm FROM kjkm WHERE facctid = ") + mdlDAO::QuoteSql(vb::RTrim(txtkmdm->text()))));
        put({"zjhskm"}, itemClass, {txtkmdm, txthskm});
        put({"zjid"}, vb::RTrim(txthskm->text()), {txtkmdm, txthskm});
        // Cuts the item name out of the label by the length of the account name plus the hyphen:
        // from "管理费用-一车间" it skips 4 + 1 characters and keeps "一车间".
        put({"zjkmname"}, labzjkm->text().mid(zjkmcaption_.size() + 1), {txtkmdm, txthskm});
    } else if (modify) {
        // A changed account without items must not keep the item of the former account, so its
        // three columns are emptied. A new row has nothing to empty.
        put({"zjhskm", "zjid", "zjkmname"}, QString(), {txtkmdm, txthskm});
    }
    put({"rzrq"}, txtrzrq->text(), {txtrzrq});
    put({"zjff", "qczjff"}, cmbzhejiu->currentText(), {cmbzhejiu});
    // The method picks the columns. It is also listed among the sources, so a change of method
    // writes the figures to the new columns even when the numbers in the boxes stayed the same.
    if (cmbzhejiu->currentText() != kCardWorkload) {
        put({"yjsynx", "qcyjsynx"}, txtninxian->text(), {txtninxian, cmbzhejiu});
        put({"jtzjue", "qcjtzjue"}, txtsyue->text(), {txtsyue, cmbzhejiu});
        // The date the depreciation base was last set: a name or a place changed leaves it.
        put({"changerq", "qcchangerq"}, dayBefore, depreciationBase);
    } else {
        put({"yjgzzl", "qcyjgzzl"}, txtninxian->text(), {txtninxian, cmbzhejiu});
        put({"gzldw", "qcgzldw"}, txtgzldw->text(), {txtgzldw, cmbzhejiu});
        put({"sygzl", "qcsygzl", "changegzl"}, txtsyue->text(), {txtsyue, cmbzhejiu});
    }
    // The date goes in only when the net value no longer exceeds the residual value, for example
    // 500 against 500.
    if (num(txtjizi) <= num(txtyjjcz))
        put({"gdzcbf", "qcgdzcbf"}, dayBefore, {txtjizi, txtyjjcz, txtqcyz, txtqcljzj});
    put({"biming"}, cmbbibie->currentText(), {cmbbibie});
    put({"huilv"}, txthuilv->text(), {txthuilv});
    put({"benweibi"}, txtqcyz->text(), {txtqcyz});
    put({"qcbenweibi"}, txtbenweibi->text(), {txtbenweibi});
    // The foreign cost at the opening follows the opening cost at the entry's rate.
    const bool foreign = cmbbibie->currentIndex() > 0;
    // Both costs are compared as formatted text, so a difference below one cent does not count.
    const bool differs = cardGrouped(num(txtbenweibi)) != cardGrouped(num(txtqcyz));
    QString foreignCost = txtyuanbi->text();
    // The typed foreign cost belongs to the entry cost. If the opening cost differs, the foreign
    // amount is worked back from it, reversing the rule in figureChanged: with "*", an opening
    // cost of 720 at a rate of 7.2 gives 100.00; otherwise the cost is multiplied by the rate. A
    // rate of 0 gives 0.
    if (foreign && differs && num(txtbenweibi) != 0) {
        const double sign = AssetTables::TextOf(mdlDAO::GetScalar(QStringLiteral("SELECT zsfs FROM bibie WHERE biming = ")
                                                   + mdlDAO::QuoteSql(cmbbibie->currentText()))) == QStringLiteral("*") ? 1 : -1;
        const double rate = vb::Val(txthuilv->text());
        foreignCost = cardGrouped(rate == 0 ? 0 : sign > 0 ? num(txtqcyz) / rate : num(txtqcyz) * rate);
    }
    put({"yuanbi"}, foreignCost, {txtyuanbi, txthuilv, txtbenweibi, txtqcyz, cmbbibie});
    put({"qcyuanbi"}, txtyuanbi->text(), {txtyuanbi});
    put({"jingzhi", "qcjingzhi", "inhertyz", "qcinhertyz"}, txtjizi->text(), {txtjizi});
    put({"dfljzj", "inhertljzj", "qcinhertljzj"}, txtqcljzj->text(), {txtqcljzj});
    put({"qcdfljzj"}, txtljzj->text(), {txtljzj});
    put({"yjjcz", "qcyjjcz"}, txtyjjcz->text(), {txtyjjcz});
    // The prefix is part of the stored value, and fillFromRow cuts off exactly these three
    // characters when it selects the entry again.
    put({"bdfs"}, QStringLiteral("增加：") + cmbzjfs->currentText().trimmed(), {cmbzjfs});
    put({"bnljzje"}, kCardZero, depreciationBase);
    // With the adjustments on offer, their boxes are stored as they stand. In month 1 the opening
    // is the start of the year, so the opening cost and depreciation are written as the year-start
    // figures.
    if (chkbnncsj->isVisibleTo(this)) {
        const std::pair<const char*, QLineEdit*> adjustments[] = {{"bnyztz", txtbnyztz}, {"bnyzjs", txtbnyzjs}, {"bnzjtz", txtbnzjtz},
                                                                  {"bnzjjs", txtbnzjjs}, {"bnjtzj", txtbnjtzj}, {"bnncyz", txtbnncyz},
                                                                  {"bnncljzj", txtbnncljzj}};
        for (const auto& [column, b] : adjustments)
            put({column}, b->text(), {b});
    } else {
        put({"bnncyz"}, txtqcyz->text(), {txtqcyz});
        put({"bnncljzj"}, txtqcljzj->text(), {txtqcljzj});
    }
    return card;
}

void FA_zcbd_qc::refreshList()
{
    // The number of fixed rows is passed as the layout number, so the list is rebuilt in the
    // layout it already has, and its totals go into qpls.
    if (FA_zcList_qc* l = list())
        l->InputFlexs(l->flexs()->FixedRows(), true);
}

// Prepares the next new card. Category, department, way of increase, expense account, item and
// entry date keep their values, so a series of similar assets need not repeat them.
void FA_zcbd_qc::clearForNext()
{
    loading_ = true;
    for (QLineEdit* b : {txtDaiMa, txtmingcheng, txtxinghao, txtcfdd})
        b->clear();
    cmbsyqk->setCurrentIndex(-1);
    txtninxian->setText(QStringLiteral("0"));
    if (!gzldw->isHidden())
        txtgzldw->clear();
    if (cmbbibie->count() > 0)
        cmbbibie->setCurrentIndex(0);
    // The currency was selected by code, so the handler is called to disable and clear the rate
    // box.
    cmbbibie_Click();
    cmbzhejiu->setCurrentIndex(1);
    cmbzhejiu_Click(); // the labels and the unit box of the method the next card starts with
    // The net and residual values follow the cost: with the cost cleared they do not stay from the last asset.
    for (QLineEdit* b : {txtyuanbi, txtbenweibi, txtljzj, txtqcyz, txtqcljzj, txtjizi, txtyjjcz, txtbnyztz, txtbnyzjs, txtbnzjtz,
                         txtbnzjjs, txtbnjtzj, txtbnncyz, txtbnncljzj, txtSymj})
        b->setText(kCardZero);
    txtsyue->setText(QStringLiteral("0"));
    // The next card has no stored work, and a leftover pair would distort its remaining figure.
    storedWork_ = {};
    loading_ = false;
}

// Returns true only when the card has been stored, which mayLeaveAdded relies on when the user
// chooses to save before leaving.
bool FA_zcbd_qc::cmdsure_Click()
{
    const bool modify = OperateMode() == 2;
    try {
        if (!checksPass(false))
            return false;
        // A non-empty answer is the reason why the card was not stored. The boxes stay as they
        // are, so the user can correct them and try again.
        const QString refusal = OpeningCards::SaveCard(shownCard(modify), true);
        if (!refusal.isEmpty()) {
            dialogs::MsgBox(refusal, dialogs::vbExclamation, kCardTitle);
            return false;
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    // In adding mode the dialog stays open for the next card. The snapshot has to come after the
    // clearing, so that the emptied card counts as unchanged and can be closed without a question.
    if (!modify) {
        clearForNext();
        shown_->remember();
        txtDaiMa->setFocus();
        return true;
    }
    remembertxtdaima = txtDaiMa->text().trimmed();
    refreshList();
    // The card is stored, and this flag keeps reject() from writing it back once more.
    unloadaftersave_ = true;
    accept();
    return true;
}

void FA_zcbd_qc::cmdCancel_Click()
{
    // The question about a typed new card is asked here, before the list is refreshed and the
    // dialog closed; staying on the card leaves everything untouched.
    if (!mayLeaveAdded())
        return;
    // Tells reject() neither to ask again nor to write the shown card back, so in modify mode the
    // unsaved changes to this card are dropped. Cards written back earlier while moving stay
    // stored.
    skipvalidate_ = true;
    try {
        refreshList();
        // Has no condition, so these columns are emptied in the whole of lsgdzcfssb while its rows
        // remain. A failure is shown, and the dialog closes all the same.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE lsgdzcfssb SET [名称] = Null, [规格] = Null, [数量] = Null, [单位] = Null, [金额] = Null"));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    reject();
}

// Returns true when the card may be left, either because nothing changed or because the changes
// were stored. On false the card has to stay on show, as its changes exist only in the boxes.
bool FA_zcbd_qc::writeBackShown()
{
    if (!CardChanged())
        return true;
    try {
        if (!checksPass(true))
            return false;
        const QString refusal = OpeningCards::SaveCard(shownCard(true), false);
        if (!refusal.isEmpty()) {
            dialogs::MsgBox(refusal, dialogs::vbExclamation, kCardTitle);
            return false;
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    // A recoded card has to be found under its new code when the user steps back to it.
    if (row_ >= 0)
        codes_[row_] = txtDaiMa->text().trimmed();
    remembertxtdaima = txtDaiMa->text().trimmed();
    // The stored state becomes the new snapshot, so leaving the card again without further changes
    // writes nothing.
    rememberShown();
    return true;
}

bool FA_zcbd_qc::MoveTo(int row)
{
    // Asking for the row already on show is turned down too, so it is neither written back nor
    // read again.
    if (OperateMode() != 2 || row < 0 || row >= RowCount() || row == row_)
        return false;
    // The write-back has to happen while row_ still points to the card being left, because it
    // updates codes_ at that position.
    if (!writeBackShown())
        return false;
    try {
        row_ = row;
        fillFromRow(codes_[row_]);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    return true;
}
