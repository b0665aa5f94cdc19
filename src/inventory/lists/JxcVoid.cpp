// The void and restore window. Only the flags the user changed from the list are written, together in
// one transaction of the store, so a document another operator voided or restored meanwhile keeps his
// choice and a failure part-way leaves every document as it was; switching tab, year or month reloads
// the list and drops selections not yet written.
#include "inventory/lists/JxcVoid.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/module/JxcGridList.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/KvJxc.h"
#include "platform/ui/Twips.h"
#include "platform/vb/vb.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

const QString JxcVoid::kFormName = QStringLiteral("Kv_订单终止");

JXC_REGISTER_FORM_NAMED(JxcVoid, "Kv_订单终止")

namespace {

using JxcSql::q;

// The number after the leading letter decides the side: J01, J02 and J04 give 1, 2 and 4 and are
// purchase types; J11, J12 and J14 give 11, 12 and 14 and are sales types. The answer picks the
// right asked for, the party table joined and the heading over the list.
bool voidPurchaseType(const QString& djlx) { return djlx.mid(1).toInt() < 10; }

} // namespace

JxcVoid::JxcVoid(QWidget* owner) : QDialog(owner)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("单据作废/恢复"));
    writeFlag = JxcVoidFlags::WriteFlag;
    buildControls();
}

JxcVoid::~JxcVoid() = default;

void JxcVoid::buildControls()
{
    // The pages are found by position: the explanation is added first and is page 0, the list page
    // second and is page 1. Form_Load, GoForward and GoBack use these numbers, so the order of the
    // two addWidget calls must stay.
    pages = new QStackedWidget(this);

    auto* explanation = new QWidget(pages);
    auto* note = new QLabel(QStringLiteral("说明：本功能只能对的采购订单，采购单，采购             退货单，销售订单，销售单，"
                                           "销售退货单            进行作废/恢复，不能对其他单据的单据进            行作废/恢复。"),
                            explanation);
    note->setWordWrap(true);
    auto* text = new QLabel(QStringLiteral("单据一旦作废，采购订单将不能再生成采购单，采购单将不能再生成入库单和付款单，"
                                           "采购退货单将不能再生成采购退货出库单，同理，销售订单将不能再生成销售单，"
                                           "销售单将不能再生成销售出库单和收款单，销售退货单将不能再生成销售退货入库单。"
                                           "                                        如果想使单据继续执行，请使用恢复功能。"),
                            explanation);
    text->setWordWrap(true);
    auto* explanationLayout = new QVBoxLayout(explanation);
    explanationLayout->addWidget(note);
    explanationLayout->addSpacing(16);
    explanationLayout->addWidget(text);
    explanationLayout->addStretch(1);
    pages->addWidget(explanation);

    auto* listPage = new QWidget(pages);
    TabStrip1 = new QTabBar(listPage);
    TabStrip1->setExpanding(false);
    const std::pair<const char*, const char*> tabs[] = {{"采购订单", "J01"}, {" 采购单 ", "J02"}, {"采购退货单", "J04"},
                                                        {"销售订单", "J11"}, {" 销售单 ", "J12"}, {"销售退货单", "J14"}};
    // addTab returns the new tab's index, under which the key is stored. The key, not the caption,
    // becomes type_ and goes into the query, so a caption can be reworded freely. The tabs are
    // added before currentChanged is connected, so nothing is read from the book here.
    for (const auto& [caption, key] : tabs)
        TabStrip1->setTabData(TabStrip1->addTab(QString::fromUtf8(caption)), QString::fromLatin1(key));
    Combo1 = new QComboBox(listPage);
    Combo2 = new QComboBox(listPage);
    // The months are added in order, so that the index is the month less one. The text is the
    // number plus one character, which ListData cuts off again.
    for (int m = 1; m <= 12; ++m)
        Combo2->addItem(QString::number(m) + QStringLiteral("月"));
    Label3 = new QLabel(listPage);
    List1 = new QListWidget(listPage);
    cmdSelectAll = new QPushButton(QStringLiteral("全部选定"), listPage);
    cmdClearAll = new QPushButton(QStringLiteral("全部清除"), listPage);

    auto* boxes = new QHBoxLayout;
    auto* yearLabel = new QLabel(QStringLiteral("年份(&Y):"), listPage);
    yearLabel->setBuddy(Combo1);
    auto* monthLabel = new QLabel(QStringLiteral("月份(&M):"), listPage);
    monthLabel->setBuddy(Combo2);
    boxes->addWidget(yearLabel);
    boxes->addWidget(Combo1);
    boxes->addSpacing(16);
    boxes->addWidget(monthLabel);
    boxes->addWidget(Combo2);
    boxes->addStretch(1);
    auto* selection = new QHBoxLayout;
    selection->addStretch(1);
    selection->addWidget(cmdSelectAll);
    selection->addWidget(cmdClearAll);
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->addWidget(TabStrip1);
    listLayout->addLayout(boxes);
    listLayout->addWidget(Label3);
    listLayout->addWidget(List1, 1);
    listLayout->addLayout(selection);
    pages->addWidget(listPage);

    cmdBack = new QPushButton(QStringLiteral("后退(&P)"), this);
    cmdForward = new QPushButton(QStringLiteral("前进(&N)"), this);
    cmdOk = new QPushButton(QStringLiteral("确定(&O)"), this);
    cmdBrowse = new QPushButton(QStringLiteral("浏览(&L)"), this);
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Without autoDefault the Enter key does not press whichever of these buttons the dialog would
    // otherwise take as its default.
    for (QPushButton* button : {cmdBack, cmdForward, cmdOk, cmdBrowse, cmdCancel}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);
    resize(ui::twipsToPixels(QSize(7800, 5400)));

    // Wraps a command that reads the book, so that an exception ends in a message instead of
    // leaving a Qt slot. Confirm catches its own, and the commands connected without the wrapper
    // only change the selection, the page or close the window.
    const auto guarded = [this](void (JxcVoid::*command)()) {
        return [this, command] {
            try {
                (this->*command)();
            } catch (const std::exception& error) {
                mdlGlobal::ShowError(error);
            }
        };
    };
    // The type is taken over even before loading has finished, but the list is read only once
    // loaded_ is set.
    connect(TabStrip1, &QTabBar::currentChanged, this, [this, guarded](int index) {
        type_ = TabStrip1->tabData(index).toString();
        if (loaded_)
            guarded(&JxcVoid::ListData)();
    });
    // Filling the year box and setting both boxes in Form_Load already fires this signal. The
    // loaded_ test keeps the list from being read with only part of the choice made.
    for (QComboBox* box : {Combo1, Combo2})
        connect(box, &QComboBox::currentIndexChanged, this, [this, guarded] {
            if (loaded_)
                guarded(&JxcVoid::ListData)();
        });
    connect(cmdSelectAll, &QPushButton::clicked, this, [this] { SelectAll(); });
    connect(cmdClearAll, &QPushButton::clicked, this, [this] { ClearAll(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cmdBrowse, &QPushButton::clicked, this, guarded(&JxcVoid::Browse));
    connect(cmdForward, &QPushButton::clicked, this, [this] { GoForward(); });
    connect(cmdBack, &QPushButton::clicked, this, [this] { GoBack(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
}

void JxcVoid::Form_Load()
{
    mdlGlobal::FixSystemFonts(this);
    const int beginYear = int(vb::Val(mdlDAO::GetScalar(QStringLiteral("SELECT [BEGINYEAR] FROM [jxcinitialize]"))));
    int periodYear = 0;
    int periodMonth = 1;
    auto period = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ij], [ue] FROM [qpls]"));
    if (!period->eof()) {
        periodYear = int(vb::Val(period->field(QStringLiteral("ij"))));
        periodMonth = int(vb::Val(period->field(QStringLiteral("ue"))));
    }
    // With BEGINYEAR 2022 and a period year of 2024 the box offers 2022, 2023 and 2024. When
    // BEGINYEAR is zero or negative the loop starts at the period year, which is then the only
    // entry.
    for (int year = beginYear > 0 ? beginYear : periodYear; year <= periodYear; ++year)
        Combo1->addItem(QString::number(year) + QStringLiteral("年"));
    Combo1->setCurrentIndex(0);
    // Month 7 selects index 6. The clamp keeps a month outside 1 to 12 from leaving the box
    // without a choice.
    Combo2->setCurrentIndex(std::clamp(periodMonth, 1, 12) - 1);
    TabStrip1->setCurrentIndex(0);
    // Set by hand, because the first tab is already current and setCurrentIndex(0) then sends no
    // currentChanged.
    type_ = QStringLiteral("J01");
    // One explicit read after the boxes and the type are complete; loaded_ is raised only
    // afterwards, so the settings above cause no reads of their own.
    ListData();
    loaded_ = true;
    pages->setCurrentIndex(0);
    cmdBack->setEnabled(false);
    cmdForward->setEnabled(true);
}

QString JxcVoid::CountSpace(const QString& text, int kind) const
{
    const int column = kind == 1 ? 1800 : 1080;
    const int width = ui::pixelsToTwips(QFontMetrics(font()).horizontalAdvance(text));
    // A text that fills or exceeds its column still gets two blanks, so it does not run into the
    // next one.
    if (width >= column)
        return QStringLiteral("  ");
    // One blank is counted for each 90 twips left over. A number 900 twips wide in the 1800 column
    // leaves 900 and gets 10 blanks; a party name 540 wide in the 1080 column gets 6.
    return QString(vb::CInt(double(column - width) / 90.0), QLatin1Char(' '));
}

void JxcVoid::ListData()
{
    // The last character is the unit, so "2024年" gives 2024 and "7月" gives 7.
    const int year = int(vb::Val(Combo1->currentText().chopped(1)));
    const int month = int(vb::Val(Combo2->currentText().chopped(1)));
    // The list widget and the three lists beside it share the row index. They are emptied together
    // and filled in the same pass; sorting or removing rows in List1 alone would pair a selection
    // with another document's id.
    List1->clear();
    ids_.clear();
    numbers_.clear();
    listedVoided_.clear();
    const bool purchase = voidPurchaseType(type_);
    Label3->setText(purchase ? QStringLiteral("    单号                    供应商           摘要")
                             : QStringLiteral("    单号                    客  户           摘要"));
    // The right depends on the type, so it is asked again on each reload; going from a purchase to
    // a sales tab can lock or unlock the list.
    applyRight();

    // Purchase documents name their party in gys, sales documents in LSZD2. The inner join leaves
    // out a document whose party code is not in the joined table.
    const QString join = purchase ? QStringLiteral("INNER JOIN [gys] AS p ON h.[gys]=p.[dm]")
                                  : QStringLiteral("INNER JOIN [kehu] AS p ON h.[LSZD2]=p.[dm]");
    // Val sorts the ids as numbers, so 9 comes before 10.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT h.[ddzz], h.[dh], p.[mc], h.[zy], h.[id] FROM [jxcgczb] AS h %1 "
                                                   "WHERE h.[djlx]=%2 AND Year(h.[fsrq])=%3 AND Month(h.[fsrq])=%4 "
                                                   "ORDER BY Val(h.[id])")
                                        .arg(join, q(type_), QString::number(year), QString::number(month)));
    for (; !rs->eof(); rs->moveNext()) {
        const QString number = JxcSql::text(rs, QStringLiteral("dh"));
        const QString name = JxcSql::text(rs, QStringLiteral("mc"));
        List1->addItem(number + CountSpace(number, 1) + name + CountSpace(name, 2) + JxcSql::text(rs, QStringLiteral("zy")));
        ids_ << JxcSql::text(rs, QStringLiteral("id"));
        numbers_ << number;
        const QVariant flag = rs->field(QStringLiteral("ddzz"));
        // A missing or null flag counts as not voided; the tests come first so that CBool never
        // sees a null.
        listedVoided_ << (flag.isValid() && !flag.isNull() && vb::CBool(flag));
        markVoided(List1->count() - 1, listedVoided_.last());
    }
}

// Voiding and restoring are the purchase or sales manager's: without the right the list only shows
// which documents are voided.
void JxcVoid::applyRight()
{
    try {
        mayChange_ = mdlGlobal::HasRight(voidPurchaseType(type_) ? QStringLiteral("x29") : QStringLiteral("x30"));
    } catch (const std::exception& error) {
        mdlGlobal::ReportError(error); // no rights row for the operator: nothing may be changed
        mayChange_ = false;
    }
    // MultiSelection lets a click toggle one row and leave the others as they are, which fits a
    // list where selected means voided. NoSelection ignores the user's clicks.
    List1->setSelectionMode(mayChange_ ? QAbstractItemView::MultiSelection : QAbstractItemView::NoSelection);
    for (QPushButton* button : {cmdSelectAll, cmdClearAll, cmdOk})
        button->setEnabled(mayChange_);
}

// Through the selection model, which marks a row also while the list takes no clicks.
void JxcVoid::markVoided(int row, bool voided)
{
    List1->selectionModel()->select(List1->model()->index(row, 0),
                                    voided ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

void JxcVoid::SelectAll()
{
    // The button is disabled without the right, but the method is public, so it checks for itself.
    // Only the selection changes here; Confirm does the writing.
    if (!mayChange_)
        return;
    for (int row = 0; row < List1->count(); ++row)
        markVoided(row, true);
}

void JxcVoid::ClearAll()
{
    if (!mayChange_)
        return;
    // Clearing a row that was listed as voided asks for its restoration; clearing one that was not
    // voided changes nothing.
    for (int row = 0; row < List1->count(); ++row)
        markVoided(row, false);
}

void JxcVoid::Confirm()
{
    if (!mayChange_ || List1->count() == 0)
        return;
    // Every row is handed over with the flag as listed beside the selection as it is now, so a
    // change shows as a difference: listed false and selected means void, listed true and not
    // selected means restore.
    QList<JxcVoidFlags::Choice> choices;
    for (int row = 0; row < List1->count(); ++row)
        choices.append({qint64(std::llround(vb::Val(ids_.value(row)))), numbers_.value(row), listedVoided_.value(row),
                        List1->item(row)->isSelected()});
    try {
        const QString refusal = JxcVoidFlags::Write(type_, choices, writeFlag);
        // After a refusal or an exception listedVoided_ stays untouched and so does the selection,
        // so the same changes are still pending at the next attempt.
        if (!refusal.isEmpty()) {
            mdlGlobal::ShowRefusal(refusal);
            return;
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    // The state just written becomes the one to compare with. Without this, a row voided now and
    // deselected later would look unchanged against its old flag, and the restoration would not be
    // seen. The window stays open for further changes.
    for (int row = 0; row < choices.size(); ++row)
        listedVoided_[row] = choices[row].voided;
}

void JxcVoid::Browse()
{
    // The current row is used, not the selected ones, because selection marks voided documents
    // here. No current row gives -1.
    const int row = List1->currentRow();
    if (List1->count() == 0 || row < 0 || row >= ids_.size())
        return;
    KvJxc::ShowDocument(type_, long(std::llround(vb::Val(ids_[row]))));
}

void JxcVoid::GoForward()
{
    pages->setCurrentIndex(1);
    cmdBack->setEnabled(true);
    cmdForward->setEnabled(false);
}

void JxcVoid::GoBack()
{
    pages->setCurrentIndex(0);
    cmdBack->setEnabled(false);
    cmdForward->setEnabled(true);
}
