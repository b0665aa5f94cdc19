/*
 * Collects the settings of a trial balance and, on OK, copies them into the public fields of an
 * ACCT_yeb window. The constructor lays out the controls, and dependencies then keeps the option
 * boxes consistent as they are ticked. The level can be typed, stepped with the arrows or stepped
 * with keys caught in eventFilter. Exceptions from the account picker or from opening the book are
 * shown through error_, which the next action clears.
 */
#include "books/standard/ACCT_yeb_xz.h"

#include "ledger/ledgerpage/BookDialogs.h"
#include "books/standard/ACCT_yeb.h"
#include "books/standard/LevelUpDown.h"
#include "core/CErrorLabel.h"
#include "core/CMouse.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/UIBasic.h"
#include "core/mdlGlobal.h"
#include "platform/ui/FormControls.h"
#include "platform/vb/vb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(ACCT_yeb_xz)

ACCT_yeb_xz::ACCT_yeb_xz(QWidget* owner) : QDialog(owner)
{
    const auto mouse = Factory::NewMouse(vbHourglass);
    setObjectName(QStringLiteral("ACCT_yeb_xz"));
    setWindowTitle(QStringLiteral("选择余额表"));
    auto* grid = new QGridLayout(this);
    int row = 0;
    auto* monthLabel = new QLabel(QStringLiteral("会计期间(&P)："), this);
    grid->addWidget(monthLabel, row, 0);
    cboMonth = new QComboBox(this);
    monthLabel->setBuddy(cboMonth);
    grid->addWidget(cboMonth, row++, 1);
    auto* codeLabel = new QLabel(QStringLiteral("科目代码(&F)："), this);
    grid->addWidget(codeLabel, row, 0);
    auto* codes = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        txtAcctCode[i] = books::accountCodeBox(this);
        cmdAcctCode[i] = books::pickerButton(QStringLiteral("cmdAcctCode%1").arg(i), this);
        // i is captured by value, so each button keeps its own index (0 for the start of the
        // range, 1 for the end) after the loop ends.
        connect(cmdAcctCode[i], &QPushButton::clicked, this, [this, i] { cmdAcctCode_Click(i); });
        if (i == 1) {
            auto* toLabel = new QLabel(QStringLiteral("至(&T)"), this);
            toLabel->setBuddy(txtAcctCode[1]);
            codes->addWidget(toLabel);
        }
        codes->addWidget(txtAcctCode[i], 1);
        codes->addWidget(cmdAcctCode[i]);
    }
    codeLabel->setBuddy(txtAcctCode[0]);
    grid->addLayout(codes, row++, 1);
    auto* levelLabel = new QLabel(QStringLiteral("科目级数(&L)："), this);
    grid->addWidget(levelLabel, row, 0);
    auto* level = new QHBoxLayout;
    txtAcctLevel = new QLineEdit(this);
    txtAcctLevel->installEventFilter(this);
    levelLabel->setBuddy(txtAcctLevel);
    // Only the sign of steps counts: Page Up, for which Qt passes 10, moves the level once, like
    // an arrow click. The lambda captures this and reads UpDown1 when it runs, after the member
    // has been assigned.
    UpDown1 = new books::LevelUpDown(this, [this](int steps) {
        if (steps > 0)
            UIBasic::StepLevelBoxUp(txtAcctLevel, UpDown1);
        else if (steps < 0)
            UIBasic::StepLevelBoxDown(txtAcctLevel, UpDown1);
    });
    UpDown1->setFixedWidth(20);
    level->addWidget(txtAcctLevel);
    level->addWidget(UpDown1);
    level->addStretch();
    grid->addLayout(level, row++, 1);

    auto* form = new QGroupBox(QStringLiteral("账簿形式"), this);
    auto* formLayout = new QVBoxLayout(form);
    chkBqyeOnly = new QCheckBox(QStringLiteral("只显示本期余额"), form);
    chkLjfse = new QCheckBox(QStringLiteral("显示本年累计发生额"), form);
    chkNcs = new QCheckBox(QStringLiteral("显示本年年初数"), form);
    for (QCheckBox* box : {chkBqyeOnly, chkLjfse, chkNcs})
        formLayout->addWidget(box);
    auto* filter = new QGroupBox(QStringLiteral("筛选条件"), this);
    auto* filterLayout = new QVBoxLayout(filter);
    chkBqfskmOnly = new QCheckBox(QStringLiteral("只显示本期发生科目"), filter);
    chkFskmOnly = new QCheckBox(QStringLiteral("只显示发生科目"), filter);
    chkFzhs = new QCheckBox(QStringLiteral("包括辅助核算"), filter);
    for (QCheckBox* box : {chkBqfskmOnly, chkFskmOnly, chkFzhs})
        filterLayout->addWidget(box);
    auto* groups = new QHBoxLayout;
    groups->addWidget(form);
    groups->addWidget(filter);
    grid->addLayout(groups, row++, 0, 1, 2);

    books::addOkCancel(this, grid, row, cmdOK, cmdCancel);
    lblInfoError = new QLabel(QStringLiteral("*"), this);
    lblInfoError->setObjectName(QStringLiteral("lblInfoError"));
    grid->addWidget(lblInfoError, row++, 0, 1, 2);
    // showEvent and both click handlers use error_ without a null test, so it must exist before
    // the dialog can be shown.
    error_ = Factory::NewErrorLabel(lblInfoError, 300);
    connect(cmdOK, &QPushButton::clicked, this, &ACCT_yeb_xz::cmdOK_Click);
    // No first call of dependencies is needed: with every box unticked it would leave them all
    // enabled, as they already are.
    for (QCheckBox* box : {chkBqyeOnly, chkBqfskmOnly, chkFskmOnly})
        connect(box, &QCheckBox::toggled, this, &ACCT_yeb_xz::dependencies);

    UIBasic::BindPeriodCombos(cboMonth);
    UIBasic::InitAcctLevelBox(txtAcctLevel, UpDown1);
}

// Defaulted here because the header only declares CErrorLabel, and the unique_ptr needs the
// complete type to delete it.
ACCT_yeb_xz::~ACCT_yeb_xz() = default;

// 只显示本期余额 rules out the year to date and the month's movement filter; the two movement
// filters exclude each other.
void ACCT_yeb_xz::dependencies()
{
    const bool restOnly = chkBqyeOnly->isChecked();
    // Clearing a ticked box emits toggled and re-enters this method; the inner call sees the same
    // restOnly and sets the same enabled states, so the nesting ends there.
    if (restOnly)
        chkBqfskmOnly->setChecked(false);
    // The box is disabled but keeps its tick, so the choice returns when restOnly ends;
    // cmdOK_Click must therefore test isEnabled too.
    chkLjfse->setEnabled(!restOnly);
    chkBqfskmOnly->setEnabled(!restOnly && !chkFskmOnly->isChecked());
    chkFskmOnly->setEnabled(restOnly || !chkBqfskmOnly->isChecked());
}

void ACCT_yeb_xz::showEvent(QShowEvent* event)
{
    error_->Clear();
    QDialog::showEvent(event);
}

void ACCT_yeb_xz::cmdAcctCode_Click(int index)
{
    error_->Clear();
    try {
        UIBasic::PickAccountToTextBox(txtAcctCode[index], false);
    } catch (const std::exception& e) {
        books::showRaisedError(*error_, e);
    }
}

// F3 in a code box, or a key that stepLevelByKey accepts in the level box, is swallowed by
// returning true; other events take QDialog's own path.
bool ACCT_yeb_xz::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        for (int i = 0; i < 2; ++i)
            if (watched == txtAcctCode[i] && key == Qt::Key_F3) {
                cmdAcctCode_Click(i);
                return true;
            }
        if (watched == txtAcctLevel && books::stepLevelByKey(key, txtAcctLevel, UpDown1))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ACCT_yeb_xz::cmdOK_Click()
{
    error_->Clear();
    try {
        hide();
        // Lets the screen show the dialog gone before the opening of the book keeps this thread
        // busy.
        QApplication::processEvents();
        books::openBookWindow<ACCT_yeb>([this](ACCT_yeb& w) {
            ACCT_yeb* window = &w;
            window->PeriodMonthSelected = static_cast<int>(vb::Val(cboMonth->currentText()));
        window->AcctIDBeginSelected = vb::RTrim(txtAcctCode[0]->text());
        window->AcctIDEndSelected = vb::RTrim(txtAcctCode[1]->text());
        window->AcctLevelsSelected = static_cast<int>(vb::Val(txtAcctLevel->text()));
        window->IsDisplayRestOnly = chkBqyeOnly->isChecked();
        window->IsDisplayNcs = chkNcs->isChecked();
        // Hiding the dialog does not change isEnabled. If this box was ticked before chkBqyeOnly,
        // it is still ticked but disabled, and the window gets false.
        window->IsDisplaySumHappen = chkLjfse->isChecked() && chkLjfse->isEnabled();
        window->IsDisplayHappenOnly = chkFskmOnly->isChecked() && chkFskmOnly->isEnabled();
        window->IsDisplayBqHappenOnly = chkBqfskmOnly->isChecked() && chkBqfskmOnly->isEnabled();
        window->IsDisplayFzhs = chkFzhs->isChecked();
        });
        // Sets the Accepted result, which hide() alone does not.
        accept();
    } catch (const std::exception& e) {
        books::showRaisedError(*error_, e);
    }
}
