/*
 * A two-page dialog turns chosen attributes and their bounds into a list of conditions, and into
 * SQL text, for narrowing a document list. Page one moves attribute names between an available and
 * a chosen list; going on makes one tab per chosen name, and a tab shows the frame of options and
 * inputs kept in frames_. 完成 has collect read the frames into conditions_, which FilterText
 * renders. Form_Load must run before the pages are used, since it sets days_ and fills the
 * available list. It reads JxcType and ListMonth, so both have to be set earlier. 供应商 and 客户 share
 * one frame under the key party, and partyAttribute links that key to the visible name.
 */
#include "inventory/lists/JxcFilter.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/module/JxcGridList.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/KV_Time.h"
#include "platform/vb/vb.h"

#include <QButtonGroup>
#include <QComboBox>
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
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

const QString JxcFilter::kFormName = QStringLiteral("Kv_进销存查找");

// The name here has to stay equal to kFormName, which the window also takes as its object name.
JXC_REGISTER_FORM_NAMED(JxcFilter, "Kv_进销存查找")

namespace {

// These texts serve as list entries, tab captions, keys of frames_ and the values that collect and
// enableInputs branch on. An attribute added here therefore also needs a frame, a reset, and a
// branch in both methods.
const QString kFilterDate = QStringLiteral("发生日期");
const QString kFilterNumber = QStringLiteral("单号");
const QString kFilterSummary = QStringLiteral("摘要");
const QString kFilterSequence = QStringLiteral("顺序号");
const QString kFilterTotal = QStringLiteral("总金额");

// Typed texts may hold neither ' nor |; a validator refuses them in paste as well.
void refuseQuoteAndBar(QLineEdit* box)
{
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^'|]*")), box));
}

// Keeps the order from top to bottom; for the chosen list this becomes the order of the tabs and
// then of the conditions.
QStringList listItems(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

JxcFilter::JxcFilter(QWidget* owner) : QDialog(owner)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("查找窗口"));
    resize(460, 330);
    auto* layout = new QVBoxLayout(this);
    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_, 1);
    // Page one has to be built first: the stack numbers pages in the order they are added, and
    // OnSecondPage, NextOrFinish and Back rely on 0 and 1.
    buildPageOne();
    buildPageTwo();
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    cmdBack = new QPushButton(QStringLiteral("上一步(&P)"), this);
    cmdNext = new QPushButton(QStringLiteral("下一步(&N)"), this);
    cmdCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    for (QPushButton* b : {cmdBack, cmdNext, cmdCancel})
        buttonRow->addWidget(b);
    layout->addLayout(buttonRow);
    connect(cmdBack, &QPushButton::clicked, this, [this] { Back(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { NextOrFinish(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Cancel(); });
}

JxcFilter::~JxcFilter() = default;

void JxcFilter::buildPageOne()
{
    auto* page = new QGroupBox(QStringLiteral("属性"), pages_);
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("可用属性："), page), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("查询属性："), page), 0, 2);
    LstUseAttrib = new QListWidget(page);
    LstFindAttrib = new QListWidget(page);
    grid->addWidget(LstUseAttrib, 1, 0);
    grid->addWidget(LstFindAttrib, 1, 2);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    const std::pair<const char*, void (JxcFilter::*)()> buttons[] = {
        {">", &JxcFilter::MoveRight}, {">>", &JxcFilter::MoveAllRight}, {"<", &JxcFilter::MoveLeft},
        {"<<", &JxcFilter::MoveAllLeft}};
    for (const auto& [caption, action] : buttons) {
        auto* b = new QPushButton(QString::fromLatin1(caption), page);
        b->setFixedWidth(40);
        // The member pointer is copied into the lambda because the buttons array is local and gone
        // by the time a button is clicked.
        connect(b, &QPushButton::clicked, this, [this, action = action] { (this->*action)(); });
        moves->addWidget(b);
    }
    moves->addStretch();
    grid->addLayout(moves, 1, 1);
    pages_->addWidget(page);
}

// Makes the hidden frame of one attribute and its radio options, and files it in frames_. The
// position of a caption in options is its meaning elsewhere: 0 stands for no restriction, and the
// higher numbers pick the comparison in collect. The caller lays out the buttons and adds the
// inputs.
QFrame* JxcFilter::buildFrame(const QString& attribute, const QStringList& options)
{
    auto* frame = new QFrame(frameArea_);
    AttributeFrame entry{frame, {}};
    auto* group = new QButtonGroup(frame);
    for (const QString& caption : options) {
        auto* option = new QRadioButton(caption, frame);
        group->addButton(option);
        entry.options.push_back(option);
        // Switching options toggles two buttons, one off and one on. Reacting only to the one
        // turned on runs enableInputs once per switch.
        connect(option, &QRadioButton::toggled, this, [this, attribute](bool on) {
            if (on)
                enableInputs(attribute);
        });
    }
    frames_.insert(attribute, entry);
    frame->setVisible(false);
    return frame;
}

void JxcFilter::buildPageTwo()
{
    auto* page = new QGroupBox(QStringLiteral("请定义数据过滤条件："), pages_);
    auto* box = new QVBoxLayout(page);
    TabStrip1 = new QTabBar(page);
    TabStrip1->setExpanding(false);
    box->addWidget(TabStrip1);
    frameArea_ = new QWidget(page);
    auto* area = new QVBoxLayout(frameArea_);
    area->setContentsMargins(0, 0, 0, 0);
    box->addWidget(frameArea_, 1);
    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int index) { selectTab(index); });

    // 发生日期
    {
        QFrame* f = buildFrame(kFilterDate, {QStringLiteral("整个月内"), QStringLiteral("介于"), QStringLiteral("在前"), QStringLiteral("在后")});
        auto* g = new QGridLayout(f);
        // Read only after buildFrame has stored the entry; before that, the subscript would insert
        // an empty one and options[0] would be out of range.
        const auto& options = frames_[kFilterDate].options;
        g->addWidget(options[0], 0, 0);
        g->addWidget(options[1], 1, 0);
        DayFrom = new QComboBox(f);
        DayTo = new QComboBox(f);
        g->addWidget(DayFrom, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("和"), f), 1, 2);
        g->addWidget(DayTo, 1, 3);
        // The first pass builds the row for 在前 from options[2], the second the row for 在后 from
        // options[3]. Both boxes are read-only, so the day changes through the arrows and stepDay
        // keeps it in range.
        for (int i = 0; i < 2; ++i) {
            const bool before = i == 0;
            g->addWidget(options[2 + i], 2 + i, 0);
            auto* dayBox = new QLineEdit(f);
            dayBox->setReadOnly(true);
            dayBox->setFixedWidth(48);
            (before ? BeforeBox : AfterBox) = dayBox;
            g->addWidget(dayBox, 2 + i, 1);
            auto* arrows = new QHBoxLayout;
            for (const bool up : {true, false}) {
                auto* arrow = new QToolButton(f);
                // Both arrows of a row share one object name, by which enableInputs finds them; a
                // changed name must be changed there as well.
                arrow->setObjectName(before ? QStringLiteral("UpDownBefore") : QStringLiteral("UpDownAfter"));
                arrow->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
                connect(arrow, &QToolButton::clicked, this, [this, before, up] { stepDay(before, up); });
                arrows->addWidget(arrow);
            }
            arrows->addWidget(new QLabel(QStringLiteral("日"), f));
            g->addLayout(arrows, 2 + i, 2, 1, 2);
        }
        area->addWidget(f);
    }
    // 单号, 摘要
    for (const QString& attribute : {kFilterNumber, kFilterSummary}) {
        QFrame* f = buildFrame(attribute, {attribute == kFilterNumber ? QStringLiteral("全部单号") : QStringLiteral("任意值"),
                                           QStringLiteral("等于：")});
        auto* g = new QGridLayout(f);
        auto* text = new QLineEdit(f);
        refuseQuoteAndBar(text);
        (attribute == kFilterNumber ? NumberText : SummaryText) = text;
        g->addWidget(frames_[attribute].options[0], 0, 0);
        g->addWidget(frames_[attribute].options[1], 1, 0);
        g->addWidget(text, 1, 1);
        area->addWidget(f);
    }
    // 顺序号, 总金额
    for (const QString& attribute : {kFilterSequence, kFilterTotal}) {
        QFrame* f = buildFrame(attribute, {QStringLiteral("任意值"), QStringLiteral("介于"), QStringLiteral("大于"), QStringLiteral("小于")});
        auto* g = new QGridLayout(f);
        const auto& options = frames_[attribute].options;
        // Four inputs serve three options: 0 and 1 are the two ends of 介于, 2 belongs to 大于 and 3
        // to 小于. For the last two, the input index equals the option index, which enableInputs and
        // collect depend on.
        QWidget* inputs[4];
        for (int i = 0; i < 4; ++i) {
            if (attribute == kFilterSequence) {
                SxhBox[i] = new QLineEdit(f);
                // Allows an optional minus and digits, and also an empty box.
                SxhBox[i]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), SxhBox[i]));
                inputs[i] = SxhBox[i];
            } else {
                AmountBox[i] = new ui::AmountBox(f, ui::AmountBox::Kongjian);
                inputs[i] = AmountBox[i];
            }
        }
        g->addWidget(options[0], 0, 0);
        g->addWidget(options[1], 1, 0);
        g->addWidget(inputs[0], 1, 1);
        g->addWidget(new QLabel(QStringLiteral("和"), f), 1, 2);
        g->addWidget(inputs[1], 1, 3);
        g->addWidget(options[2], 2, 0);
        g->addWidget(inputs[2], 2, 1);
        g->addWidget(options[3], 3, 0);
        g->addWidget(inputs[3], 3, 1);
        area->addWidget(f);
    }
    // the party: 供应商 or 客户 (the frame is the same for both)
    {
        // The frame is built in the constructor, before JxcType can be known from any argument, so
        // it gets a neutral key instead of the party's name.
        QFrame* f = buildFrame(QStringLiteral("party"), {QStringLiteral("全部供应商"), QStringLiteral("等于：")});
        auto* g = new QGridLayout(f);
        PartyCode = new QLineEdit(f);
        PartyCode->setReadOnly(true);
        PartyPicker = new QPushButton(QStringLiteral("..."), f);
        PartyPicker->setFixedWidth(28);
        connect(PartyPicker, &QPushButton::clicked, this, [this] { PickParty(); });
        g->addWidget(frames_[QStringLiteral("party")].options[0], 0, 0);
        g->addWidget(frames_[QStringLiteral("party")].options[1], 1, 0);
        g->addWidget(PartyCode, 1, 1);
        g->addWidget(PartyPicker, 1, 2);
        area->addWidget(f);
    }
    area->addStretch();
    pages_->addWidget(page);
}

void JxcFilter::Form_Load()
{
    mdlGlobal::FixSystemFonts(this);
    // The party frame is reset here and not in resetFrames, so a picked party survives going back
    // to page one and on again, while the other inputs start afresh.
    frames_[QStringLiteral("party")].options[0]->setChecked(true);
    PartyCode->clear();
    PartyPicker->setEnabled(false);
    conditions_.clear();
    auto period = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ij], [ue] FROM [qpls]"));
    const QString year = period->eof() ? QString() : vb::CStr(vb::Nz(period->field(0), QString())).trimmed();
    // The list's month wins; outside 1 to 12 the period record's month is used. With no record,
    // the clamp below still gives a valid month, so 0 becomes 1.
    int month = ListMonth;
    if ((month < 1 || month > 12) && !period->eof())
        month = int(vb::Val(period->field(1)));
    // The year matters for February, which has 28 or 29 days.
    days_ = int(vb::Val(ui::KV_Time::Maxday(year, QString::number(std::clamp(month, 1, 12)))));
    // No month has fewer than 28 days, so a smaller result means no usable answer, and 31 leaves
    // every day selectable. It also keeps days_ at 28 or more, which the clamps in setDayRange
    // need.
    if (days_ < 28)
        days_ = 31;
    pages_->setCurrentIndex(0);
    cmdBack->setEnabled(false);
    cmdNext->setEnabled(false);
    LstUseAttrib->clear();
    LstUseAttrib->addItems(AvailableAttributes());
    LstFindAttrib->clear();
}

// Gives JxcType only when it names a party, otherwise an empty text. Callers test for empty first,
// because an empty attribute would otherwise compare equal to it and be taken for the party.
QString JxcFilter::partyAttribute() const
{
    return JxcType == QStringLiteral("供应商") || JxcType == QStringLiteral("客户") ? JxcType : QString();
}

QStringList JxcFilter::AvailableAttributes() const
{
    // Once either list holds something, the answer is what is still left to choose; the full set
    // is worked out only while both are empty.
    if (LstUseAttrib && (LstUseAttrib->count() > 0 || LstFindAttrib->count() > 0))
        return listItems(LstUseAttrib);
    QStringList all{kFilterDate, kFilterNumber};
    if (!partyAttribute().isEmpty())
        all << partyAttribute();
    all << kFilterSummary << kFilterSequence << kFilterTotal;
    return all;
}

QStringList JxcFilter::ChosenAttributes() const { return listItems(LstFindAttrib); }

void JxcFilter::updateNext() { cmdNext->setEnabled(LstFindAttrib->count() > 0); }

// Making an item current also selects it, which MoveRight requires. A name not in the list leaves
// the selection as it was.
void JxcFilter::selectAvailable(const QString& attribute)
{
    const auto found = LstUseAttrib->findItems(attribute, Qt::MatchExactly);
    if (!found.isEmpty())
        LstUseAttrib->setCurrentItem(found.first());
}

void JxcFilter::selectChosen(const QString& attribute)
{
    const auto found = LstFindAttrib->findItems(attribute, Qt::MatchExactly);
    if (!found.isEmpty())
        LstFindAttrib->setCurrentItem(found.first());
}

void JxcFilter::MoveRight()
{
    // An item can be current without being selected, hence both tests. takeItem gives up ownership
    // and addItem takes it over, so the same item moves without a copy. It lands at the end:
    // choosing 摘要 and then 发生日期 gives the tabs in that order.
    if (QListWidgetItem* item = LstUseAttrib->currentItem(); item && item->isSelected())
        LstFindAttrib->addItem(LstUseAttrib->takeItem(LstUseAttrib->row(item)));
    updateNext();
}

void JxcFilter::MoveLeft()
{
    if (QListWidgetItem* item = LstFindAttrib->currentItem(); item && item->isSelected())
        LstUseAttrib->addItem(LstFindAttrib->takeItem(LstFindAttrib->row(item)));
    updateNext();
}

// Refills the list in the standard order instead of moving items, so an order built up by single
// moves is lost. MoveAllLeft does the same in the other direction.
void JxcFilter::MoveAllRight()
{
    LstUseAttrib->clear();
    LstFindAttrib->clear();
    QStringList all{kFilterDate, kFilterNumber};
    if (!partyAttribute().isEmpty())
        all << partyAttribute();
    all << kFilterSummary << kFilterSequence << kFilterTotal;
    LstFindAttrib->addItems(all);
    updateNext();
}

void JxcFilter::MoveAllLeft()
{
    LstFindAttrib->clear();
    LstUseAttrib->clear();
    QStringList all{kFilterDate, kFilterNumber};
    if (!partyAttribute().isEmpty())
        all << partyAttribute();
    all << kFilterSummary << kFilterSequence << kFilterTotal;
    LstUseAttrib->addItems(all);
    updateNext();
}

bool JxcFilter::OnSecondPage() const { return pages_->currentIndex() == 1; }

QStringList JxcFilter::Tabs() const
{
    QStringList out;
    for (int i = 0; i < TabStrip1->count(); ++i)
        out << TabStrip1->tabText(i);
    return out;
}

// One button does two jobs: on page one it prepares page two, on page two it finishes. The count
// is tested here as well as in updateNext, since the method can be called without the button.
void JxcFilter::NextOrFinish()
{
    if (!OnSecondPage()) {
        if (LstFindAttrib->count() == 0)
            return;
        pages_->setCurrentIndex(1);
        cmdBack->setEnabled(true);
        cmdNext->setText(QStringLiteral("完成(&F)"));
        // Removing and adding tabs changes the current tab, and each change would call selectTab
        // on a half-built strip. The block lasts until the return, so the first frame is shown by
        // calling selectTab directly.
        const QSignalBlocker block(TabStrip1);
        while (TabStrip1->count() > 0)
            TabStrip1->removeTab(0);
        for (const QString& attribute : ChosenAttributes())
            TabStrip1->addTab(attribute);
        resetFrames();
        TabStrip1->setCurrentIndex(0);
        selectTab(0);
        return;
    }
    conditions_ = collect();
    accept();
}

// Leaves the chosen list as it is, so 下一步 stays usable; going on again rebuilds the tabs and
// resets their inputs.
void JxcFilter::Back()
{
    pages_->setCurrentIndex(0);
    cmdBack->setEnabled(false);
    cmdNext->setText(QStringLiteral("下一步(&N)"));
}

void JxcFilter::Cancel()
{
    // Emptied before closing, so a caller that reads the conditions after a cancel finds none.
    conditions_.clear();
    reject();
}

void JxcFilter::selectTab(int index)
{
    if (index < 0 || index >= TabStrip1->count())
        return;
    // The strip's signal calls this method again with the index already current, and that second
    // call shows the frame. The test is what ends the recursion.
    if (TabStrip1->currentIndex() != index) {
        TabStrip1->setCurrentIndex(index); // comes back here through the signal
        return;
    }
    showFrameOf(TabStrip1->tabText(index));
}

void JxcFilter::showFrameOf(const QString& attribute)
{
    // All frames share one area, so the others are hidden first. A name without a frame leaves the
    // area blank.
    for (auto& entry : frames_)
        entry.frame->setVisible(false);
    const QString key = attribute == partyAttribute() && !attribute.isEmpty() ? QStringLiteral("party") : attribute;
    if (frames_.contains(key))
        frames_[key].frame->setVisible(true);
}

// Sets widest bounds: 1日 to the last day, 在前 at the last day and 在后 at day 1. For a 30-day month
// that is 1 to 30, 30 and 1. The lists are refilled because days_ depends on the month.
void JxcFilter::resetFrames()
{
    DayFrom->clear();
    DayTo->clear();
    for (int d = 1; d <= days_; ++d) {
        DayFrom->addItem(QStringLiteral("%1日").arg(d));
        DayTo->addItem(QStringLiteral("%1日").arg(d));
    }
    DayFrom->setCurrentIndex(0);
    DayTo->setCurrentIndex(days_ - 1);
    BeforeBox->setText(QString::number(days_));
    AfterBox->setText(QStringLiteral("1"));
    NumberText->clear();
    SummaryText->clear();
    for (QLineEdit* b : SxhBox)
        b->clear();
    for (ui::AmountBox* b : AmountBox)
        b->setText(QStringLiteral("0.00"));
    for (const QString& attribute : {kFilterDate, kFilterNumber, kFilterSummary, kFilterSequence, kFilterTotal}) {
        frames_[attribute].options[0]->setChecked(true);
        // setChecked sends no signal when the option is already on, so the inputs are set directly
        // too.
        enableInputs(attribute);
    }
}

void JxcFilter::enableInputs(const QString& attribute)
{
    // The party key is turned into the visible name because option maps it back. With no party
    // type the name is empty, option returns 0 and the picker stays disabled.
    const int chosen = option(attribute == QStringLiteral("party") ? partyAttribute() : attribute);
    if (attribute == kFilterDate) {
        DayFrom->setEnabled(chosen == 1);
        DayTo->setEnabled(chosen == 1);
        for (auto* arrow : findChildren<QToolButton*>(QStringLiteral("UpDownBefore")))
            arrow->setEnabled(chosen == 2);
        for (auto* arrow : findChildren<QToolButton*>(QStringLiteral("UpDownAfter")))
            arrow->setEnabled(chosen == 3);
        BeforeBox->setEnabled(chosen == 2);
        AfterBox->setEnabled(chosen == 3);
    } else if (attribute == kFilterNumber) {
        NumberText->setEnabled(chosen == 1);
    } else if (attribute == kFilterSummary) {
        SummaryText->setEnabled(chosen == 1);
    } else if (attribute == kFilterSequence || attribute == kFilterTotal) {
        for (int i = 0; i < 4; ++i) {
            // Option 1 enables inputs 0 and 1, option 2 only input 2, option 3 only input 3, and
            // option 0 none.
            const bool on = chosen == 1 ? i < 2 : chosen >= 2 && chosen == i;
            if (attribute == kFilterSequence)
                SxhBox[i]->setEnabled(on);
            else
                AmountBox[i]->setEnabled(on);
        }
    } else {
        PartyPicker->setEnabled(chosen == 1);
    }
}

void JxcFilter::setOption(const QString& attribute, int index)
{
    const QString key = !attribute.isEmpty() && attribute == partyAttribute() ? QStringLiteral("party") : attribute;
    if (!frames_.contains(key) || index < 0 || index >= int(frames_[key].options.size()))
        return;
    frames_[key].options[size_t(index)]->setChecked(true);
    enableInputs(key);
}

// Gives 0 when the attribute has no frame or no button is checked, so an unknown attribute counts
// as unrestricted.
int JxcFilter::option(const QString& attribute) const
{
    const QString key = !attribute.isEmpty() && attribute == partyAttribute() ? QStringLiteral("party") : attribute;
    const auto entry = frames_.constFind(key);
    if (entry == frames_.constEnd())
        return 0;
    for (size_t i = 0; i < entry->options.size(); ++i)
        if (entry->options[i]->isChecked())
            return int(i);
    return 0;
}

// Days count from 1 and list rows from 0. In a 30-day month, 0 to 40 becomes 1 to 30, which is
// rows 0 and 29. The lists are filled by resetFrames, so this has effect only after the step to
// page two.
void JxcFilter::setDayRange(int from, int to)
{
    DayFrom->setCurrentIndex(std::clamp(from, 1, days_) - 1);
    DayTo->setCurrentIndex(std::clamp(to, 1, days_) - 1);
}

void JxcFilter::stepDay(bool before, bool up)
{
    QLineEdit* box = before ? BeforeBox : AfterBox;
    int day = box->text().toInt() + (up ? 1 : -1);
    // Wraps at both ends: in a 30-day month, up from 30 gives 1 and down from 1 gives 30.
    if (day > days_)
        day = 1;
    if (day < 1)
        day = days_;
    box->setText(QString::number(day));
}

int JxcFilter::dayBox(bool before) const { return (before ? BeforeBox : AfterBox)->text().toInt(); }

void JxcFilter::PickParty()
{
    // The picker is told its task and answers through globals. The result is cleared before, so an
    // old answer is not taken for a new one, and again after, so none is left for the next user.
    // An empty result keeps the present code. It is read straight after ShowByName, so the picking
    // has to be over by then.
    mdlGlobal::gstrPickCaller = QStringLiteral("进销存");
    mdlGlobal::gstrPickClass = JxcType;
    mdlGlobal::gstrPickResult.clear();
    FormRegistry::ShowByName(QStringLiteral("BASE_hsxm"), this, {{QStringLiteral("AcctiveItem"), vb::RTrim(PartyCode->text())}});
    if (!mdlGlobal::gstrPickResult.isEmpty())
        PartyCode->setText(mdlGlobal::gstrPickResult);
    mdlGlobal::gstrPickResult.clear();
}

std::vector<JxcCondition> JxcFilter::collect() const
{
    using Op = JxcCondition::Op;
    std::vector<JxcCondition> out;
    // Cuts the closing 日 off the entry, so 15日 gives 15.
    const auto dayOf = [](const QComboBox* list) { return double(vb::Val(vb::Left(list->currentText(), list->currentText().size() - 1))); };
    // Amounts go out in cents, so 12.50 becomes 1250.
    const auto cents = [](const ui::AmountBox* box) { return double(vb::Cents::fromDouble(box->GetValue()).cents()); };
    const auto number = [](const QLineEdit* box) { return vb::Val(box->text()); };
    // Goes by the tabs and not by frames_, so a frame whose attribute was not chosen adds nothing,
    // whatever it still holds.
    for (const QString& attribute : Tabs()) {
        const int chosen = option(attribute);
        if (chosen == 0)
            continue;
        if (attribute == kFilterDate) {
            // Compares the day of the month alone; month and year are not restricted here.
            const QString day = QStringLiteral("day(fsrq)");
            if (chosen == 1)
                out.push_back({day, Op::Between, dayOf(DayFrom), dayOf(DayTo)});
            else
                out.push_back({day, chosen == 2 ? Op::Less : Op::Greater, double(dayBox(chosen == 2)), {}});
        } else if (attribute == kFilterNumber) {
            // An empty box still adds a condition, for equality with an empty text.
            out.push_back({QStringLiteral("dh"), Op::Equal, NumberText->text(), {}});
        } else if (attribute == kFilterSummary) {
            out.push_back({QStringLiteral("zy"), Op::Equal, SummaryText->text(), {}});
        } else if (attribute == kFilterSequence) {
            const QString id = QStringLiteral("val(id)");
            if (chosen == 1)
                out.push_back({id, Op::Between, number(SxhBox[0]), number(SxhBox[1])});
            else
                out.push_back({id, chosen == 2 ? Op::Greater : Op::Less, number(SxhBox[chosen]), {}});
        } else if (attribute == kFilterTotal) {
            const QString total = QStringLiteral("val(zhj)");
            if (chosen == 1)
                out.push_back({total, Op::Between, cents(AmountBox[0]), cents(AmountBox[1])});
            else
                out.push_back({total, chosen == 2 ? Op::Greater : Op::Less, cents(AmountBox[chosen]), {}});
        } else if (attribute == partyAttribute()) {
            // The two party kinds are matched in different columns, although they share a frame.
            out.push_back({attribute == QStringLiteral("供应商") ? QStringLiteral("gys") : QStringLiteral("LSZD2"), Op::Equal,
                           PartyCode->text(), {}});
        }
    }
    return out;
}

// The fixed first term gives the conditions something to be appended to. conditions_ is filled by
// 完成, so before that the result reflects an empty list.
QString JxcFilter::FilterText() const { return QStringLiteral("djlx<>''") + ConditionsSql(conditions_); }
