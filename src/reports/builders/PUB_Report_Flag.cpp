/*
 * Lets the user pick one of the fixed-asset reports and builds it in the report window. The row
 * number in the list is the report code: Confirm stores it in the window's transdata and loads the
 * window, and Dispatch reads it back to choose the builder. Dispatch also wires the period box,
 * which dispatches again for another month, and the variant box, which goes through VariantClick.
 * The settings row marked as called has to follow the chosen code and variant, so both Confirm and
 * VariantClick mark it.
 */
#include "reports/builders/PUB_Report_Flag.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "reports/engine/GridReportSettings.h"
#include "reports/PUB_Report.h"
#include "reports/builders/AssetAnalyses.h"
#include "reports/builders/AssetChangeStatements.h"
#include "reports/builders/AssetIncDecStatement.h"
#include "reports/builders/AssetList.h"
#include "reports/engine/AssetReportChoices.h"
#include "reports/builders/DepreciationAllocation.h"
#include "reports/builders/DepreciationTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(PUB_Report_Flag)

namespace assetchooser {

void showPeriod(PUB_Report& report, bool shown)
{
    report.cmbkjqj().setVisible(shown);
    report.labkjqj().setVisible(shown);
}

// The period box and the variant box are wired once per window.
void wire(PUB_Report& report)
{
    // Dispatch calls this on every build. Without the mark on the window each build would connect
    // the boxes once more, and one click would then build the report several times.
    if (report.property("assetReportsWired").toBool())
        return;
    report.setProperty("assetReportsWired", true);
    QObject::connect(&report.cmbkjqj(), &QComboBox::activated, &report, [&report] {
        PUB_Report_Flag::Dispatch(report);
        report.DefineCellWidth();
    });
    // The clicked signal comes from the user only, so Confirm can clear the box with setChecked
    // without starting VariantClick.
    QObject::connect(&report.Check1(), &QCheckBox::clicked, &report, [&report] {
        try {
            PUB_Report_Flag::VariantClick(report);
        } catch (const std::exception& error) {
            mdlGlobal::ShowError(error);
        }
    });
}

} // namespace assetchooser

PUB_Report_Flag::PUB_Report_Flag(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("PUB_Report_Flag"));
    setWindowTitle(QStringLiteral("固定资产清单"));
    for (QWidget* w = owner; w && !report_; w = w->parentWidget())
        report_ = qobject_cast<PUB_Report*>(w);
    lstlb = new QListWidget(this);
    lstlb->addItems(AssetReportChoices::Entries());
    lstlb->setCurrentRow(0);
    cmdsure = new QPushButton(QStringLiteral("确定"), this);
    cmdcancel = new QPushButton(QStringLiteral("取消"), this);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdsure);
    buttons->addWidget(cmdcancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(lstlb, 1);
    layout->addLayout(buttons);
    connect(cmdsure, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cmdcancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstlb, &QListWidget::itemDoubleClicked, this, [this] { Confirm(); });
    mdlGlobal::FixSystemFonts(this);
    resize(360, 260);
}

void PUB_Report_Flag::Confirm()
{
    const int code = lstlb->currentRow();
    // With no selected entry the dialog stays open and nothing changes.
    if (code < 0 || !lstlb->currentItem() || !lstlb->currentItem()->isSelected())
        return;
    try {
        // Cleared so that the new report starts in its plain variant, matching the false passed to
        // SettingsRow below.
        if (report_)
            report_->Check1().setChecked(false);
        reports::MarkCalled(AssetReportChoices::SettingsRow(code, false));
        if (code == 8)
            reports::SetReportTitle(QStringLiteral("gdzczhejiub"), QStringLiteral("固定资产折旧表"));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        // A failure in marking the row or setting the title leaves the dialog open and the report
        // window's code as it was.
        return;
    }
    accept();
    if (!report_)
        return;
    // The code must be stored before Load, because Dispatch chooses the report by it.
    report_->setTransdata(code);
    // Handles pending events, such as repainting where the closed dialog stood, before the report
    // is built.
    QApplication::processEvents();
    report_->Load();
}

void PUB_Report_Flag::Dispatch(PUB_Report& report)
{
    assetchooser::wire(report);
    // Each dispatch starts with the period shown and the variant box hidden. The cases below
    // change only what differs, so nothing is left over from the report before.
    assetchooser::showPeriod(report, true);
    QCheckBox& variant = report.Check1();
    variant.hide();
    using namespace AssetReports;
    switch (report.transdata()) {
    case 0: BuildAssetList(report); break;
    case 1: BuildAssetIncDecStatement(report); break;
    case 2:
        variant.setText(QStringLiteral("变动明细"));
        variant.show();
        if (variant.isChecked()) {
            // The change detail is the one report shown without the period box; unticking the
            // variant brings the box back.
            assetchooser::showPeriod(report, false);
            BuildAssetChangeDetail(report);
        } else {
            BuildAssetChangeStatement(report);
        }
        break;
    case 3: BuildDeprAllocByDept(report); break;
    case 4: BuildDeprAllocByCategory(report); break;
    case 5: BuildAssetUsageAnalysis(report); break;
    case 6: BuildAssetComposition(report); break;
    case 7: BuildAssetValueStructure(report); break;
    case 8:
        variant.setText(QStringLiteral("折旧汇总"));
        variant.show();
        if (variant.isChecked())
            BuildDepreciationSummary(report);
        else
            BuildDepreciationTable(report);
        break;
    default: break;
    }
}

// Swaps between the two variants of the current report: code 2 has the change statement and its
// detail, code 8 the depreciation table and its summary. For other codes only the period box is
// shown again.
void PUB_Report_Flag::VariantClick(PUB_Report& report)
{
    assetchooser::showPeriod(report, true);
    const int code = report.transdata();
    if (code != 2 && code != 8)
        return;
    const bool ticked = report.Check1().isChecked();
    if (code == 2 && ticked) {
        assetchooser::showPeriod(report, false);
        AssetReports::BuildAssetChangeDetail(report);
    } else if (code == 2) {
        AssetReports::BuildAssetChangeStatement(report);
    } else if (ticked) {
        AssetReports::BuildDepreciationSummary(report);
    } else {
        AssetReports::BuildDepreciationTable(report);
    }
    // Marked last, so a builder that throws leaves the former settings row marked.
    reports::MarkCalled(AssetReportChoices::SettingsRow(code, ticked));
}
