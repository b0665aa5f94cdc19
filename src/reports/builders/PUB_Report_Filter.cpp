/*
 * Turns the typed codes and an account level into an SQL condition and refills the report window's
 * grid with it. The constructor finds the report window among its owners, reads the level lengths
 * and the name of the called settings row, and then shows the level controls for "kjkm" only.
 * Confirm joins the code condition and, for "kjkm", the level condition, and hands both to
 * BaseDataLists::FillList. The report name chooses the code field, the visible controls and the
 * list, so it must be known before any of these steps.
 */
#include "reports/builders/PUB_Report_Filter.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/vb.h"
#include "reports/engine/GridReportSettings.h"
#include "reports/PUB_Report.h"
#include "reports/builders/BaseDataLists.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

CORVANE_REGISTER_FORM(PUB_Report_Filter)

PUB_Report_Filter::PUB_Report_Filter(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("PUB_Report_Filter"));
    setWindowTitle(QStringLiteral("打印过滤窗口"));
    // Climbs the parent chain until a report window turns up. Without one report_ stays null, and
    // Confirm then closes the dialog as cancelled.
    for (QWidget* w = owner; w && !report_; w = w->parentWidget())
        report_ = qobject_cast<PUB_Report*>(w);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("代码范围："), this), 0, 0);
    Text2 = new QLineEdit(this);
    grid->addWidget(Text2, 0, 1, 1, 2);
    auto* hint = new QLabel(QStringLiteral("输入代码和/或代码范围（以逗号分隔）。如：101-109,203"), this);
    hint->setWordWrap(true);
    grid->addWidget(hint, 1, 1, 1, 2);
    Label1 = new QLabel(QStringLiteral("科目级别："), this);
    grid->addWidget(Label1, 2, 0);
    Text1 = new QLineEdit(QStringLiteral("1"), this);
    Text1->setMaximumWidth(60);
    grid->addWidget(Text1, 2, 1);
    auto* arrows = new QHBoxLayout;
    upDown_[0] = new QToolButton(this);
    upDown_[0]->setArrowType(Qt::DownArrow);
    upDown_[1] = new QToolButton(this);
    upDown_[1]->setArrowType(Qt::UpArrow);
    arrows->addWidget(upDown_[0]);
    arrows->addWidget(upDown_[1]);
    arrows->addStretch();
    grid->addLayout(arrows, 2, 2);

    Command1 = new QPushButton(QStringLiteral("确定(&O)"), this);
    Command2 = new QPushButton(QStringLiteral("取消(&C)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(upDown_[0], &QToolButton::clicked, this, [this] { StepLevel(-1); });
    connect(upDown_[1], &QToolButton::clicked, this, [this] { StepLevel(1); });
    connect(Command1, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    Command1->setDefault(true);

    mdlGlobal::FixSystemFonts(this);
    // Must run before HideControler, which compares the report name that is read here.
    Initialization();
    HideControler();
}

void PUB_Report_Filter::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Text2->setFocus();
}

void PUB_Report_Filter::Initialization()
{
    const jet::RecordsetPtr rs =
        mdlDAO::OpenRecordset(QStringLiteral("SELECT kmjs, km1, km2, km3, km4, km5, km6 FROM qpls"));
    // With no row in qpls the level count stays 0, so the up arrow cannot raise the level, and the
    // six lengths stay 0.
    if (!rs->eof()) {
        levels_ = int(vb::Val(rs->field(0)));
        for (int i = 0; i < 6; ++i)
            lengths_[i] = int(vb::Val(rs->field(i + 1)));
    }
    const auto called = reports::GridReportSettings::called();
    reportName_ = called ? called->name.toLower() : QString();
}

void PUB_Report_Filter::HideControler()
{
    const bool chart = reportName_ == QStringLiteral("kjkm");
    Label1->setVisible(chart);
    Text1->setVisible(chart);
    upDown_[0]->setVisible(chart);
    upDown_[1]->setVisible(chart);
}

// The arrows keep the level between 1 and levels_: with four levels, up from 4 and down from 1
// change nothing. Typing into the box is not limited here; AddUpKMJS checks the text again.
void PUB_Report_Filter::StepLevel(int delta)
{
    const int level = int(vb::Val(Text1->text()));
    if ((delta < 0 && level > 1) || (delta > 0 && level < levels_))
        Text1->setText(QString::number(level + delta));
}

// Splits at the first dash, both ends included: "101-109" on facctid gives (facctid >= '101' AND
// facctid <= '109'), while "203" gives (facctid = '203'). The bounds are quoted as text, so they
// compare as text and not as numbers.
QString PUB_Report_Filter::AnalyseSingleCondition(const QString& part, const QString& codeField)
{
    const int dash = int(part.indexOf(u'-'));
    if (dash >= 0)
        return u'(' + codeField + QStringLiteral(" >= ") + mdlDAO::QuoteSql(part.left(dash)) + QStringLiteral(" AND ")
               + codeField + QStringLiteral(" <= ") + mdlDAO::QuoteSql(part.mid(dash + 1)) + u')';
    // An untouched code box splits into one empty part, and this condition, true for every row,
    // then lists all codes.
    if (part.trimmed().isEmpty())
        return QStringLiteral("(1=1)");
    return u'(' + codeField + QStringLiteral(" = ") + mdlDAO::QuoteSql(part) + u')';
}

QString PUB_Report_Filter::DisconnectCondition(const QString& codeField) const
{
    QStringList alternatives;
    for (const QString& part : Text2->text().split(u','))
        alternatives << AnalyseSingleCondition(part, codeField);
    // The outer brackets keep the OR group whole when Confirm appends the level with AND.
    return u'(' + alternatives.join(QStringLiteral(" OR ")) + u')';
}

// Level lengths are added up to code lengths: with lengths 3, 2, 2 and level 3 the result is
// (Len(facctid) <= 3 OR Len(facctid) = 5 OR Len(facctid) = 7).
QString PUB_Report_Filter::AddUpKMJS() const
{
    bool number = false;
    const double typed = Text1->text().trimmed().toDouble(&number);
    // The upper limit 6 is the size of lengths_, which the loop below indexes. An empty result
    // makes Confirm leave the level out.
    if (!number || typed != std::floor(typed) || typed < 1 || typed > 6)
        return {};
    const int level = int(typed);
    QStringList alternatives{QStringLiteral("Len(facctid) <= ") + QString::number(lengths_[0])};
    int length = lengths_[0];
    for (int i = 1; i < level; ++i) {
        length += lengths_[i];
        alternatives << QStringLiteral("Len(facctid) = ") + QString::number(length);
    }
    return u'(' + alternatives.join(QStringLiteral(" OR ")) + u')';
}

void PUB_Report_Filter::Confirm()
{
    if (!report_) {
        reject();
        return;
    }
    try {
        ui::FlexGrid& grid = report_->flexs();
        grid.setFixedCols(0);
        QString condition = DisconnectCondition(BaseDataLists::CodeField(reportName_));
        const QString level = reportName_ == QStringLiteral("kjkm") ? AddUpKMJS() : QString();
        if (!level.isEmpty())
            condition += QStringLiteral(" AND ") + level;
        BaseDataLists::FillList(grid, reportName_, BaseDataLists::ChosenCategory(*report_), condition);
        report_->DefineCellWidth();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    // Reached after an error too: the message is shown and the dialog still closes as accepted.
    accept();
}
