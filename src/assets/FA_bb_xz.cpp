/*
 * Lets the user pick one of the asset reports and opens it in the general report window. Report
 * kinds and list rows run in parallel, and on confirmation the chosen row is first marked as the
 * called report and then passed on as "transdata".
 */
#include "assets/FA_bb_xz.h"

#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "platform/ui/FormControls.h"
#include "reports/GridReportSettings.h"
#include "reports/engine/AssetReportChoices.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CORVANE_REGISTER_BOOK_FORM(FA_bb_xz)

namespace {
// Kind minus 5101 is the list row, so 5103 selects row 2; the order of
// AssetReportChoices::Entries() has to follow the kinds.
constexpr int kFirstReport = 5101, kLastReport = 5109;
}

FA_bb_xz::FA_bb_xz(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FA_bb_xz"));
    setWindowTitle(QStringLiteral("固定资产清单"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lstlb"));
    list_->addItems(AssetReportChoices::Entries());
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { Confirm(); });
    auto* ok = ui::NamedButton(QStringLiteral("确定"), QStringLiteral("cmdOK"), this);
    auto* cancel = ui::NamedButton(QStringLiteral("取消"), QStringLiteral("cmdcancel"), this);
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    mdlGlobal::FixSystemFonts(this);
    resize(380, 260);
    // Comes after the list is filled, since a row can only be selected once it exists.
    setReportKind(kFirstReport);
}

// A kind outside the range falls back to the first report: 5110 gives 5101 and row 0.
void FA_bb_xz::setReportKind(int kind)
{
    reportKind_ = kind >= kFirstReport && kind <= kLastReport ? kind : kFirstReport;
    list_->setCurrentRow(reportKind_ - kFirstReport);
}

void FA_bb_xz::Confirm()
{
    // The list's current row decides, not reportKind_, which only sets the starting selection.
    const int index = list_->currentRow();
    if (index < 0)
        return;
    try {
        // Marked before the report opens; if this fails, the dialog stays up for another choice.
        reports::MarkCalled(AssetReportChoices::SettingsRow(index, false));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    // Hidden and repainted first, so the dialog does not stand in front of the report. As it is
    // hidden, its parent becomes the report's owner.
    hide();
    QApplication::processEvents();
    FormRegistry::ShowByName(QStringLiteral("PUB_Report"), parentWidget(), {{QStringLiteral("transdata"), index}});
    accept();
}
