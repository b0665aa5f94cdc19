#include "assets/card/FA_bdlb.h"

#include "assets/store/ChangeCardBatch.h"

#include "assets/card/FA_zcbd.h"
#include "assets/store/PeriodCardChange.h"
#include "assets/store/AssetTables.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

CORVANE_REGISTER_BOOK_FORM(FA_bdlb)

namespace bdlb {

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }
QString textOf(const QVariant& v) { return AssetTables::TextOf(v); }
const QString kAll = QStringLiteral("（全部）");

int bookMonth() { return int(vb::Val(textOf(mdlDAO::GetScalar(QStringLiteral("SELECT UE FROM qpls"))))); }

} // namespace bdlb

FA_bdlb::FA_bdlb(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FA_bdlb"));
    setWindowTitle(QStringLiteral("固定资产"));
    cmblb = new QComboBox(this);
    cmblb->setObjectName(QStringLiteral("cmblb"));
    lstlb = new QListWidget(this);
    lstlb->setObjectName(QStringLiteral("lstlb"));
    QFont fixed(QStringLiteral("Noto Sans Mono CJK SC"));
    fixed.setStyleHint(QFont::Monospace);
    lstlb->setFont(fixed);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("固定资产类别："), this), 0, 0);
    grid->addWidget(cmblb, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("固定资产："), this), 1, 0, 1, 2);
    grid->addWidget(lstlb, 2, 0, 1, 2);
    resize(360, 380);
    mdlGlobal::FixSystemFonts(this);

    cmblb->addItem(bdlb::kAll);
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT lbmc FROM gdzclbb")); !rs->eof(); rs->moveNext())
        cmblb->addItem(bdlb::textOf(rs->field(0)));
    cmblb->setCurrentIndex(0);
    cmblb_Click();
    connect(cmblb, &QComboBox::activated, this, &FA_bdlb::cmblb_Click);
    connect(lstlb, &QListWidget::itemDoubleClicked, this, [this] { lstlb_DblClick(); });
}

QString FA_bdlb::AssetTable()
{
    return AssetTables::ModuleStarted() ? QStringLiteral("GDZC%1").arg(bdlb::bookMonth()) : QStringLiteral("GDZC0");
}

void FA_bdlb::cmblb_Click()
{
    lstlb->clear();
    const QString table = mdlDAO::QuoteIdentifier(AssetTable());
    const QString sql = cmblb->currentIndex() <= 0
                            ? QStringLiteral("select daima,mingcheng from %1 where decrease=false order by daima").arg(table)
                            : QStringLiteral("select daima,mingcheng from %1 where leibie=%2 and decrease=false order by daima")
                                  .arg(table, bdlb::q(cmblb->currentText()));
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext())
        lstlb->addItem(bdlb::textOf(rs->field(0)).leftJustified(12, u' ') + QStringLiteral("| ") + bdlb::textOf(rs->field(1)));
}

QString FA_bdlb::refusalForCard(const QString& pick) const
{
    const QString table = mdlDAO::QuoteIdentifier(AssetTable());
    auto asset = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE daima = %2").arg(table, bdlb::q(pick)));
    if (asset->eof())
        return {};
    const QString cardDate = Card->txtrzrq->text();
    if (PeriodCardChange::MonthsBetween(bdlb::textOf(asset->field(QStringLiteral("rzrq"))), cardDate) == 0)
        return QStringLiteral("当月录入的固定资产不可减少或变动！");
    const QString reduced = QStringLiteral("固定资产【") + pick + QStringLiteral("】已经减少，不能再录入变动资料！");
    if (vb::CBool(vb::Nz(asset->field(QStringLiteral("decrease")), false)))
        return reduced;
    const QString cardPeriod = cardDate.left(4) + cardDate.mid(5, 2);
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT bdfs, fperiod FROM gdzcmxb WHERE daima = ") + bdlb::q(pick)); !rs->eof();
         rs->moveNext()) {
        const QString kind = AssetTables::ChangeKind(bdlb::textOf(rs->field(0)));
        if (kind == QStringLiteral("减少"))
            return reduced;
        if (kind == QStringLiteral("其他") && bdlb::textOf(rs->field(1)) == cardPeriod)
            return QStringLiteral("固定资产【") + pick + QStringLiteral("】本期已经变动，不能再录入变动资料！");
    }
    if (const QString first = ChangeCardBatch::DepreciationFirstRefusal(AssetTable(), Card->CurrentFperiod); !first.isEmpty())
        return first;
    if (Card->AppendMode == 3) {
        const QString scrapped = bdlb::textOf(asset->field(QStringLiteral("qcgdzcbf")));
        if (!scrapped.isEmpty() && vb::Val(scrapped) != 0) {
            return QStringLiteral("固定资产【") + pick + QStringLiteral("】处于报废状态，不能再录入变动资料。")
                   + FA_zcbd::ChangeableFrom(scrapped);
        }
        const QListWidgetItem* selected = Card->lstdaima->currentItem();
        const bool listed = !Card->lstdaima->findItems(pick, Qt::MatchExactly).isEmpty();
        if (listed && (!selected || selected->text().trimmed() != pick))
            return QStringLiteral("同一张凭证，固定资产【") + pick + QStringLiteral("】只能变动一次！");
    }
    return {};
}

bool FA_bdlb::lstlb_DblClick()
{
    if (!lstlb->currentItem())
        return false;
    const QString pick = lstlb->currentItem()->text().left(10).trimmed();
    if (mdlGlobal::gstrPickCaller == QStringLiteral("固定资产明细账")) {
        mdlGlobal::gstrPickResult = pick;
        mdlGlobal::gstrPickCaller.clear();
        accept();
        return true;
    }
    if (!Card) {
        // The opening list reads the pick back and opens its card itself.
        mdlGlobal::gstrPickResult = pick;
        accept();
        return true;
    }
    const QString refusal = refusalForCard(pick);
    if (!refusal.isEmpty()) {
        mdlGlobal::ShowMsgBox(refusal, dialogs::vbExclamation, dialogs::defaultTitle());
        lstlb->setFocus();
        return false;
    }
    Card->remlstdaimaindex = Card->lstdaima->currentRow();
    Card->remlistnum = Card->lstdaima->currentRow();
    Card->txtDaiMa->setText(pick);
    accept();
    Card->Txtdaima_LostFocus();
    Card->remlistnum = Card->lstdaima->currentRow();
    return true;
}
