/*
 * Walks the user through five stacked pages and turns the answers into one settings record that is
 * saved on the last page. The constructor builds the widgets first and then Form_Load fills them,
 * because it writes into the spin boxes, labels and option panel that build creates. Moving
 * forward or back goes through checkPage, which copies the current page's entries into settings_
 * or keeps the user there. Nothing reaches the database until finish hands settings_ to
 * WriteNewSettings, so a page that skipped its check would leave stale values in the record.
 */
#include "inventory/module/FrmJxcchushihua.h"

#include "core/CErrorLabel.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/module/JxcOptionsPanel.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(FrmJxcchushihua)

namespace {

// Index of the last page, counted from 0 in the order build adds them: welcome 0, code lengths 1,
// options 2, notes 3, finish 4. checkPage and NextClick test the indexes 1 and 2 directly, so
// inserting or moving a page means changing those numbers as well as this one.
constexpr int kWizardLastPage = 4;

QLabel* textLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QWidget* textPage(const QStringList& lines, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    for (const QString& line : lines)
        layout->addWidget(textLabel(line, page));
    // The stretch takes up the spare height, so the lines stay together at the top of the page.
    layout->addStretch();
    return page;
}

} // namespace

FrmJxcchushihua::FrmJxcchushihua(QWidget* owner) : QDialog(owner)
{
    build();
    Form_Load();
}

// Defined here, not in the header, because errorLabel_ is a unique_ptr to a class the header
// merely forward-declares, and deleting it needs the full type.
FrmJxcchushihua::~FrmJxcchushihua() = default;

void FrmJxcchushihua::build()
{
    setObjectName(QStringLiteral("FrmJxcchushihua"));
    setWindowTitle(QStringLiteral("进销存建账向导"));
    pages_ = new QStackedWidget(this);
    pages_->addWidget(textPage({QStringLiteral("欢迎使用Corvane财务软件--进、销、存系统，"),
                                QStringLiteral("请在进、销、存建账向导的指引下建立一个适合"),
                                QStringLiteral("您实际情况的进、销、存系统。")},
                               pages_));

    auto* codePage = new QWidget(pages_);
    auto* codeLayout = new QVBoxLayout(codePage);
    codeLayout->addWidget(textLabel(QStringLiteral("存货类别最多可分六级，各级代码长度之和不能超过15。"
                                                   "类别级数和各级代码长度一经设定，将不能再修改。"),
                                    codePage));
    auto* codeForm = new QFormLayout;
    spnLevels = arrowOnlySpinBox(1, JxcSettings::kMaxLevels, codePage);
    codeForm->addRow(QStringLiteral("存货类别级数："), spnLevels);
    static const char* const levelNames[] = {"一", "二", "三", "四", "五", "六"};
    for (int i = 0; i < JxcSettings::kMaxLevels; ++i) {
        // The range starts at 0 so that a level not in use can show 0; levelsChanged and Form_Load
        // raise the minimum to 1 where a length is required.
        spnLengths[i] = arrowOnlySpinBox(0, 9, codePage);
        codeForm->addRow(QString::fromUtf8(levelNames[i]) + QStringLiteral("级类别代码长度："), spnLengths[i]);
    }
    codeLayout->addLayout(codeForm);
    codeLayout->addStretch();
    pages_->addWidget(codePage);

    options = new JxcOptionsPanel({QStringLiteral("数量小数位数最大长度："), QStringLiteral("单价小数位数最大长度："),
                                   QStringLiteral("不含税单价小数位数最大长度：")},
                                  pages_);
    pages_->addWidget(options);

    auto* notePage = new QWidget(pages_);
    auto* noteLayout = new QVBoxLayout(notePage);
    noteLayout->addWidget(new QLabel(QStringLiteral("注 意 事 项"), notePage), 0, Qt::AlignHCenter);
    lblPeriod_ = textLabel({}, notePage);
    noteLayout->addWidget(lblPeriod_);
    noteLayout->addWidget(textLabel(QStringLiteral("进、销、存系统将从当前的会计期间开始启用。如果会计期间因反结账"
                                                   "或未启用进、销、存而结账已被移动，请先将其改正，再建立进、销、存帐套。"),
                                    notePage));
    noteLayout->addStretch();
    pages_->addWidget(notePage);
    pages_->addWidget(textPage({QStringLiteral("点击“完成”后，即可开始进、销、存系统的初始化工作。")}, pages_));

    cmdCancel = new QPushButton(QStringLiteral("取 消"), this);
    cmdBack = new QPushButton(QStringLiteral("上一步"), this);
    cmdNext = new QPushButton(QStringLiteral("下一步"), this);
    cmdNext->setDefault(true);
    lblMessage = new QLabel(this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdBack);
    buttons->addWidget(cmdNext);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addWidget(lblMessage);
    layout->addLayout(buttons);
    resize(520, 400);

    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdBack, &QPushButton::clicked, this, [this] { BackClick(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { NextClick(); });
    // The connection exists before Form_Load runs, which is why Form_Load blocks the signal while
    // it sets the starting level count.
    connect(spnLevels, &QSpinBox::valueChanged, this, [this](int count) { levelsChanged(count); });
}

void FrmJxcchushihua::Form_Load()
{
    // Created before it is handed to the panel, which gets a plain pointer; the unique_ptr in this
    // window remains the owner.
    errorLabel_ = Factory::NewErrorLabel(lblMessage, kMessageLineTwips);
    options->setErrorLabel(errorLabel_.get());
    options->setEnterTarget(cmdNext);
    pages_->setCurrentIndex(0);
    cmdBack->setEnabled(false);

    // A default-constructed structure supplies the level count and lengths the wizard proposes.
    const JxcSettings::CodeStructure code;
    {
        // Without the blocker the new count would run levelsChanged, which reads the length boxes
        // before they have been filled and writes its own values and enabled states into them.
        const QSignalBlocker blocker(spnLevels);
        spnLevels->setValue(code.levels);
    }
    for (int i = 0; i < JxcSettings::kMaxLevels; ++i) {
        spnLengths[i]->setMinimum(1);
        spnLengths[i]->setValue(code.lengths[i]);
    }
    auto qpls = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ij], [ue], [slxsws], [djxsws] FROM [qpls]"));
    // With no row in qpls the period and the digit counts keep the defaults of settings_.
    if (!qpls->eof()) {
        settings_.beginYear = vb::Trim(vb::CStr(qpls->field(QStringLiteral("ij"))));
        settings_.beginUe = vb::Trim(vb::CStr(qpls->field(QStringLiteral("ue"))));
        // The digit counts are forced into 0 to 9: a stored 12 becomes 9 and a stored -1 becomes
        // 0.
        settings_.qtyDigits = std::clamp(int(vb::Val(qpls->field(QStringLiteral("slxsws")))), 0, 9);
        settings_.priceDigits = std::clamp(int(vb::Val(qpls->field(QStringLiteral("djxsws")))), 0, 9);
    }
    qpls->close();
    // Year 2024 and period 3 read "当前的会计期间为2024年3月.".
    lblPeriod_->setText(QStringLiteral("  当前的会计期间为") + settings_.beginYear + QStringLiteral("年") + settings_.beginUe
                        + QStringLiteral("月."));
    // Set before the panel loads, so the wizard proposes the module as joined to the accounts
    // whatever the record's default is.
    settings_.joined = true;
    options->load(settings_);
}

// Level 1 keeps its length; further used levels start at 2, the others are off.
void FrmJxcchushihua::levelsChanged(int count)
{
    // The level box already holds the new count when this signal arrives, so a level just switched
    // on is read here with whatever its box shows, 0 if it was off. setLevels then adjusts the
    // structure to the count before the boxes are written back.
    JxcSettings::CodeStructure code = codeStructure();
    code.setLevels(count);
    for (int i = 1; i < JxcSettings::kMaxLevels; ++i) {
        const bool used = i < count;
        // The minimum has to change before the value. Going from 3 levels to 2, the third box
        // still has minimum 1, and a 0 set first would be raised to 1.
        spnLengths[i]->setMinimum(used ? 1 : 0);
        spnLengths[i]->setValue(code.lengths[i]);
        spnLengths[i]->setEnabled(used);
    }
}

// Lengths beyond the chosen level count are reported as 0 whatever their boxes show, so leftovers
// in unused boxes do not count towards the total. With 2 levels and boxes 2, 3, 4 the result is 2,
// 3, 0.
JxcSettings::CodeStructure FrmJxcchushihua::codeStructure() const
{
    JxcSettings::CodeStructure code;
    code.levels = spnLevels->value();
    for (int i = 0; i < JxcSettings::kMaxLevels; ++i)
        code.lengths[i] = i < code.levels ? spnLengths[i]->value() : 0;
    return code;
}

int FrmJxcchushihua::page() const { return pages_->currentIndex(); }

// Returns false when the page must not be left. It also stores what it checked in settings_, so it
// is more than a test; pages 0, 3 and 4 have nothing to store and pass.
bool FrmJxcchushihua::checkPage(int page)
{
    if (page == 1) {
        settings_.code = codeStructure();
        // With the limit of 15 named in the message, lengths 5, 5, 5 pass and 4, 4, 4, 4 are
        // refused. One box holds at most 9, so a single level cannot exceed the limit and the
        // second-level box handed to the error label is in use whenever this shows.
        if (settings_.code.total() > JxcSettings::kMaxCodeLength) {
            errorLabel_->Show(QStringLiteral("类别代码总长度不能超过15！"), spnLengths[1]);
            return false;
        }
    }
    // A rate that failed its check on leaving the box must not reach the save.
    if (page == 2)
        return options->collect(settings_);
    return true;
}

void FrmJxcchushihua::NextClick()
{
    errorLabel_->Clear();
    const int current = page();
    if (!checkPage(current))
        return;
    // Asked when going forward, not in checkPage, so a user who has no suitable voucher word can
    // still step back from the options page.
    if (current == 2 && options->joinedWithoutWord()) {
        dialogs::MsgBox(QStringLiteral("没有'记帐凭证'或'转帐凭证'不能与帐务系统结合使用!"), dialogs::vbExclamation,
                        QStringLiteral("提示"));
        return;
    }
    // On the last page the same button saves instead of turning the page; its caption was changed
    // when that page was reached.
    if (current == kWizardLastPage) {
        finish();
        return;
    }
    pages_->setCurrentIndex(current + 1);
    cmdBack->setEnabled(true);
    if (current + 1 == kWizardLastPage)
        cmdNext->setText(QStringLiteral("完成"));
}

void FrmJxcchushihua::BackClick()
{
    errorLabel_->Clear();
    const int current = page();
    // The check runs before the test for the first page, so going back is also refused while the
    // current page holds a bad entry.
    if (!checkPage(current) || current == 0)
        return;
    pages_->setCurrentIndex(current - 1);
    // Restores the caption unconditionally; this matters when coming back from the last page,
    // where the button read "完成".
    cmdNext->setText(QStringLiteral("下一步"));
    cmdBack->setEnabled(current - 1 > 0);
}

void FrmJxcchushihua::finish()
{
    try {
        app::Hourglass hourglass;
        // WriteNewSettings answers with a refusal text, and an empty one means the row was
        // written. After a refusal or an exception the wizard stays open on the last page, so the
        // entries are kept and can be corrected.
        if (const QString refusal = JxcSettings::WriteNewSettings(settings_); !refusal.isEmpty()) {
            dialogs::MsgBox(refusal, dialogs::vbExclamation, QStringLiteral("提示"));
            return;
        }
        mdlGlobal::WriteLog(QStringLiteral("新建进销存帐套，成功"));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    // Reached after a successful write alone, so an accepted result tells the caller that the
    // settings row exists.
    accept();
}
