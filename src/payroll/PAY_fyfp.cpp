// The wage-cost allocation wizard.
#include "payroll/PAY_fyfp.h"

#include "core/CMouse.h"
#include "core/FormRegistry.h"
#include "core/UIBasic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "payroll/store/PayrollComputation.h"
#include "payroll/store/PayrollLedgerLink.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(PAY_fyfp)

namespace {

QLabel* wrapped(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QLineEdit* readOnlyBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    return box;
}

// Backspace or Delete in a side's name box empties the side.
class ClearKeys : public QObject {
public:
    ClearKeys(QObject* parent, std::function<void()> clear) : QObject(parent), clear_(std::move(clear)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
                clear_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> clear_;
};

int lastDayOfMonth(int year, int month) { return QDate(year, month, 1).daysInMonth(); }

} // namespace

PAY_fyfp::PAY_fyfp(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("PAY_fyfp"));
    setWindowTitle(QStringLiteral("工资分配向导"));
    pages_ = new QStackedWidget(this);

    auto* page1 = new QWidget(pages_);
    auto* p1 = new QVBoxLayout(page1);
    p1->addWidget(wrapped(QStringLiteral("分配向导可以帮助您将工资分配到各费用、成本科目内，并自动生成一张转账凭证。"), page1));
    p1->addWidget(wrapped(QStringLiteral("工资费用的分配以职员类别为依据。因此，请细心设置各职员类别与工资项目对应的费用科目与应付工资科目。"), page1));
    p1->addWidget(wrapped(QStringLiteral("在执行下一步之前，您可以重新计算工资数据，但一般情况是不必要的。"), page1));
    Check1_ = new QCheckBox(QStringLiteral("重新计算工资"), page1);
    Check1_->setObjectName(QStringLiteral("Check1"));
    p1->addWidget(Check1_);
    p1->addStretch();
    pages_->addWidget(page1);

    auto* page2 = new QWidget(pages_);
    List1_ = new QListWidget(page2);
    List1_->setObjectName(QStringLiteral("List1"));
    List2_ = new QListWidget(page2);
    List2_->setObjectName(QStringLiteral("List2"));
    auto* accounts = new QGroupBox(page2);
    auto* grid = new QGridLayout(accounts);
    const QString sideCaptions[] = {QStringLiteral("费用科目代码："), QStringLiteral("应付工资代码：")};
    for (int s = 0; s < 2; ++s) {
        SideControls& c = sides_[s];
        c.code = readOnlyBox(accounts);
        c.code->setObjectName(s == 0 ? QStringLiteral("Text1") : QStringLiteral("Text2"));
        auto* pick = new QPushButton(QStringLiteral("..."), accounts);
        pick->setMaximumWidth(30);
        pick->setAutoDefault(false);
        c.fullName = readOnlyBox(accounts);
        c.classLabel = new QLabel(QStringLiteral(":"), accounts);
        c.itemCode = readOnlyBox(accounts);
        c.itemCode->setVisible(false);
        c.pickItem = new QPushButton(QStringLiteral("..."), accounts);
        c.pickItem->setMaximumWidth(30);
        c.pickItem->setAutoDefault(false);
        c.itemName = readOnlyBox(accounts);
        const int row = s * 3;
        grid->addWidget(new QLabel(sideCaptions[s], accounts), row, 0);
        grid->addWidget(c.code, row, 1);
        grid->addWidget(pick, row, 2);
        grid->addWidget(c.fullName, row + 1, 1, 1, 2);
        grid->addWidget(c.classLabel, row + 2, 0);
        grid->addWidget(c.itemName, row + 2, 1);
        grid->addWidget(c.pickItem, row + 2, 2);
        connect(pick, &QPushButton::clicked, this, [this, s] {
            const QString saved = mdlGlobal::gstrPickCaller;
            const QString answer = UIBasic::PickAccountCode(sides_[s].code->text(), false);
            mdlGlobal::gstrPickCaller = saved;
            PickAccount(s, answer);
        });
        connect(c.pickItem, &QPushButton::clicked, this, [this, s] {
            mdlGlobal::gstrPickCaller = QStringLiteral("进销存");
            mdlGlobal::gstrPickResult.clear();
            mdlGlobal::gstrPickClass = sideOf(s).klass;
            if (auto picker = FormRegistry::Create(QStringLiteral("BASE_hsxm"), this))
                dialogs::ShowModal(*picker);
            mdlGlobal::gstrPickCaller.clear();
            const QString answer = mdlGlobal::gstrPickResult;
            mdlGlobal::gstrPickResult.clear();
            PickItem(s, answer);
        });
        c.fullName->installEventFilter(new ClearKeys(c.fullName, [this, s] { ClearSide(s); }));
    }
    auto* p2 = new QGridLayout(page2);
    p2->addWidget(new QLabel(QStringLiteral("职员类别："), page2), 0, 0);
    p2->addWidget(new QLabel(QStringLiteral("工资项目："), page2), 0, 1);
    p2->addWidget(List1_, 1, 0);
    p2->addWidget(List2_, 1, 1);
    p2->addWidget(accounts, 2, 0, 1, 2);
    pages_->addWidget(page2);

    auto* page3 = new QWidget(pages_);
    dpDate_ = new QDateEdit(page3);
    dpDate_->setCalendarPopup(true);
    dpDate_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    Text4_ = new QLineEdit(QStringLiteral("结转工资费用"), page3);
    Text4_->setMaxLength(20);
    Combo1_ = new QComboBox(page3);
    Text5_ = new QLineEdit(page3);
    Text8_ = new QLineEdit(page3);
    auto* p3 = new QGridLayout(page3);
    p3->addWidget(new QLabel(QStringLiteral("请输入自动转账凭证选项："), page3), 0, 0, 1, 2);
    const QString captions[] = {QStringLiteral("凭证日期："), QStringLiteral("凭证摘要："), QStringLiteral("凭证字："),
                                QStringLiteral("自定义1："), QStringLiteral("自定义2：")};
    QWidget* fields[] = {dpDate_, Text4_, Combo1_, Text5_, Text8_};
    for (int i = 0; i < 5; ++i) {
        p3->addWidget(new QLabel(captions[i], page3), i + 1, 0);
        p3->addWidget(fields[i], i + 1, 1);
    }
    p3->addWidget(new QLabel(QStringLiteral("按“完成”按钮开始工资费用分配。"), page3), 6, 0, 1, 2);
    p3->setRowStretch(7, 1);
    pages_->addWidget(page3);

    Command1_ = new QPushButton(QStringLiteral("<< 后退"), this);
    Command2_ = new QPushButton(QStringLiteral("前进 >>"), this);
    Command3_ = new QPushButton(QStringLiteral("取消"), this);
    for (QPushButton* b : {Command1_, Command2_, Command3_})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1_);
    buttons->addWidget(Command2_);
    buttons->addWidget(Command3_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addLayout(buttons);
    resize(560, 400);

    connect(Command1_, &QPushButton::clicked, this, &PAY_fyfp::Back);
    connect(Command2_, &QPushButton::clicked, this, &PAY_fyfp::Next);
    connect(Command3_, &QPushButton::clicked, this, &PAY_fyfp::Cancel);
    connect(List1_, &QListWidget::currentRowChanged, this, [this] { displayPair(); });
    connect(List2_, &QListWidget::currentRowChanged, this, [this] { displayPair(); });

    mdlGlobal::FixSystemFonts(this);
    CMouse hourglass;
    hourglass.SetPointer(vbHourglass);
    try {
        allocation_.LoadPeriod();
        const int year = allocation_.periodYear.toInt(), month = allocation_.periodMonth.toInt();
        if (year > 0 && month >= 1 && month <= 12)
            dpDate_->setDate(QDate(year, month, qMin(app::today().day(), lastDayOfMonth(year, month))));
        for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("select lb from m4box")); !rs->eof(); rs->moveNext())
            Combo1_->addItem(rs->field(0).toString());
        allocation_.List_ZyLb();
        allocation_.List_GzXm();
        List1_->addItems(allocation_.categories);
        List2_->addItems(allocation_.items);
        List1_->setCurrentRow(allocation_.categories.isEmpty() ? -1 : 0);
        List2_->setCurrentRow(allocation_.items.isEmpty() ? -1 : 0);
        allocation_.PassKjKm();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    loaded_ = true;
    changed_ = false;
    IntPicPaper(1);
}

bool PAY_fyfp::pairSelected() const { return List1_->currentRow() >= 0 && List2_->currentRow() >= 0; }

WageAllocation::Side& PAY_fyfp::sideOf(int side)
{
    WageAllocation::Pair& p = allocation_.pair(List1_->currentRow(), List2_->currentRow());
    return side == 0 ? p.expense : p.payable;
}

void PAY_fyfp::IntPicPaper(int page)
{
    page_ = page;
    pages_->setCurrentIndex(page - 1);
    Command1_->setEnabled(page > 1);
    Command2_->setText(page == 3 ? QStringLiteral("完成") : QStringLiteral("前进 >>"));
    // One run of the wizard writes one voucher: a second "完成" would write it again.
    Command2_->setEnabled(page < 3 || !voucherWritten_);
    if (page == 2)
        displayPair();
}

void PAY_fyfp::displayPair()
{
    if (!loaded_ || !pairSelected())
        return;
    displaySide(0);
    displaySide(1);
}

void PAY_fyfp::displaySide(int side)
{
    const WageAllocation::Side& s = sideOf(side);
    SideControls& c = sides_[side];
    c.code->setText(s.account);
    c.fullName->setText(PayrollLedgerLink::GetAccountFullName(s.account));
    c.classLabel->setText(s.klass + u':');
    c.itemCode->setText(s.item);
    bool found = true;
    c.itemName->setText(s.item.isEmpty() ? QString() : PayrollLedgerLink::AuxItemName(s.klass, s.item, &found));
    const bool hasClass = !s.klass.isEmpty();
    c.classLabel->setVisible(hasClass);
    c.itemName->setVisible(hasClass);
    c.pickItem->setVisible(hasClass);
}

void PAY_fyfp::PickAccount(int side, const QString& answer)
{
    if (answer.isEmpty() || !pairSelected())
        return;
    WageAllocation::Side& s = sideOf(side);
    changed_ = changed_ || answer != s.account;
    s.account = answer;
    s.klass = PayrollLedgerLink::AuxClassOf(answer);
    s.item = sides_[side].itemCode->text();
    displaySide(side);
}

void PAY_fyfp::PickItem(int side, const QString& answer)
{
    if (answer.isEmpty() || !pairSelected())
        return;
    WageAllocation::Side& s = sideOf(side);
    changed_ = changed_ || answer != s.item;
    s.item = answer;
    displaySide(side);
}

void PAY_fyfp::ClearSide(int side)
{
    if (!pairSelected())
        return;
    WageAllocation::Side& s = sideOf(side);
    changed_ = changed_ || !s.account.isEmpty();
    s.account.clear();
    s.item.clear();
    displaySide(side);
}

WageAllocation::Options PAY_fyfp::options() const
{
    return {dpDate_->date(), Text4_->text(), Combo1_->currentText(), Text5_->text(), Text8_->text()};
}

void PAY_fyfp::Back()
{
    if (page_ > 1)
        IntPicPaper(page_ - 1);
}

void PAY_fyfp::Next()
{
    try {
        if (page_ == 1) {
            // The allocation reads the computed items as stored: ticked, they are computed anew first.
            if (Check1_->isChecked()) {
                CMouse hourglass;
                hourglass.SetPointer(vbHourglass);
                if (const auto fault = PayrollComputation::RecomputeStoredWages()) {
                    hourglass.SetPointer(vbDefault);
                    dialogs::MsgBox(fault->message, dialogs::vbCritical);
                    return;
                }
            }
            IntPicPaper(2);
        } else if (page_ == 2) {
            if (allocation_.CheckError()) {
                IntPicPaper(3);
            } else {
                List1_->setCurrentRow(allocation_.selectedCategory);
                List2_->setCurrentRow(allocation_.selectedItem);
            }
        } else if (!voucherWritten_) {
            const WageAllocation::Options o = options();
            if (!allocation_.CheckYue(o.date))
                return;
            CMouse hourglass;
            hourglass.SetPointer(vbHourglass);
            if (!allocation_.IsRight(o)) {
                if (o.summary.isEmpty())
                    Text4_->setFocus();
                return;
            }
            if (allocation_.Finish(o)) {
                voucherWritten_ = true;
                Command2_->setEnabled(false);
            }
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void PAY_fyfp::Cancel()
{
    if (changed_) {
        const int answer = dialogs::MsgBox(QStringLiteral("工资费用分配定义已经改变，是否保存后再退出？"),
                                           dialogs::vbYesNo | dialogs::vbQuestion);
        if (answer == dialogs::vbYes) {
            try {
                if (!allocation_.Save_KjKm(allocation_.loadedSetup)) {
                    List1_->setCurrentRow(allocation_.selectedCategory);
                    List2_->setCurrentRow(allocation_.selectedItem);
                    return;
                }
            } catch (const std::exception& error) {
                mdlGlobal::ShowError(error);
                return;
            }
        }
    }
    reject();
}
