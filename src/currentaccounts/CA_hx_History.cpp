/*
 * Lists the stored write-off relations in which one line takes part and deletes the one selected.
 * The caller fills Line and calls FormLoad; PassCurrentlyMonthData then reads the relations into
 * entries_, and DisplayText puts entry i on page row i + 1. WhenPressDeleKey goes back from the
 * page row to the entry, rebuilds the relation's two keys from its kind and reads everything again
 * afterwards. year_ holds the book's year, which the deletion needs to turn down write-offs of
 * other years.
 */
#include "currentaccounts/CA_hx_History.h"

#include "core/CMouse.h"
#include "core/Factory.h"
#include "core/UIPublic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "core/mdlPUB.h"
#include "currentaccounts/CA_mxz.h"
#include "currentaccounts/CurrentAccountBook.h"
#include "currentaccounts/store/WriteOffs.h"
#include "ledger/ledgerpage/XAccount.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"
#include "vouchers/store/basYsyf.h"

#include <QAction>
#include <QCloseEvent>
#include <QToolBar>
#include <QVBoxLayout>

using namespace CurrentAccountBook;

namespace {

// The condition that one side ("x" or "y") of a relation is the line.
QString sideIs(const char* side, const basYsyf::LineKey& line)
{
    const QString s = QString::fromLatin1(side);
    return QStringLiteral("(pzz%1 = %2 AND pnum%1 = %3 AND pyear%1 = %4 AND pmonth%1 = %5 AND pzflh%1 = %6)")
        .arg(s, sql(line.word), sql(line.number), sql(line.year), sql(line.month), sql(line.line));
}

// The written-off amount on a side, with the sign of that side's amount.
QString signedWritten(const QString& amount, const QString& settled)
{
    const double value = vb::Val(amount);
    if (value > 0)
        return settled;
    if (value < 0)
        return QString::number(-centsOf(settled));
    return {};
}

} // namespace

CA_hx_History::CA_hx_History(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CA_hx_History"));
    setWindowTitle(QStringLiteral("往来核销"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Toolbar1 = new QToolBar(this);
    layout->addWidget(Toolbar1);
    // Button 1 quits and the other one deletes, so a further button needs a branch of its own
    // here.
    AddToolButtons(Toolbar1, {{QStringLiteral("退出"), {}}, {QStringLiteral("删除"), {}}}, [this](int index) {
        if (index == 1)
            WhenPressQuitKey();
        else
            WhenPressDeleKey();
    });
    XAccount1 = new XAccount(this);
    XAccount1->setObjectName(QStringLiteral("XAccount1"));
    XAccount1->setAccountFormat(203);
    XAccount1->setAccountCaption(QStringLiteral("往来核销资料"));
    XAccount1->setFacctidVisible(true);
    layout->addWidget(XAccount1, 1);
    UIPublic::SetFormIcon(this);
    UIPublic::SetFormCaption(this);
    resize(900, 600);
}

void CA_hx_History::FormLoad()
{
    mdlPUB::SetStatusText(QStringLiteral("正在调入往来核销资料..."), true);
    entries_.clear();
    IniBwbDm();
    PassData();
    XAccount1->refresh();
    setWindowState(windowState() | Qt::WindowMaximized);
    mdlPUB::SetStatusReady();
}

// The year is kept as text because WhenPressDeleKey compares it with the write-off's year as text.
void CA_hx_History::IniBwbDm() { year_ = textOf(mdlDAO::GetScalar(QStringLiteral("SELECT ij FROM qpls"))); }

// Also called after a deletion, so it has to cope with a list that has just become empty: the page
// is then filled from Line alone.
void CA_hx_History::PassData()
{
    if (Line.Facctid.isEmpty())
        return;
    PassCurrentlyMonthData();
    if (!entries_.empty()) {
        DisplayText();
        return;
    }
    CurrentAccountBook::ShowEmptyLinePage(*XAccount1, Line);
}

void CA_hx_History::PassCurrentlyMonthData()
{
    entries_.clear();
    const basYsyf::LineKey line = lineKeyOf(Line.sWord, Line.sNumber, Line.sDate, Line.sFcash);
    const QString x = sideIs("x", line);
    const QString y = sideIs("y", line);
    // The three filters exclude each other, so a relation of the line with itself is listed once,
    // as kind 1, and not again under the other two. The position in the array is the kind less
    // one.
    const QString filters[] = {x + QStringLiteral(" AND ") + y, x + QStringLiteral(" AND NOT ") + y,
                               QStringLiteral("NOT ") + x + QStringLiteral(" AND ") + y};
    for (int kind = 1; kind <= 3; ++kind) {
        // The page is grouped by kind and sorted by write-off date within each kind. CDate makes
        // 2024-10-1 come after 2024-9-1, which a text sort would turn round.
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM hexiao_guanxibiao WHERE hexiaokjkm = %1 AND %2 "
                                                       "ORDER BY CDate(hxday)")
                                            .arg(sql(Line.Facctid), filters[kind - 1]));
        for (; !rs->eof(); rs->moveNext()) {
            // Names the partner's side of the relation: y when the line is on x, and x when the
            // line is on y. For kind 1 both sides are the same line, so either would do.
            const char* side = kind == 2 ? "y" : "x";
            const auto f = [&](const QString& stem) { return textOf(rs->field(stem + QLatin1String(side))); };
            Entry e;
            e.kind = kind;
            // A relation stores year and month for each side but no day, so the day shown is taken
            // from this date of the x line. If it cannot be parsed, the day stays empty.
            const QDate xDate = QDate::fromString(textOf(rs->field(QStringLiteral("jsperson"))), QStringLiteral("yyyy-M-d"));
            e.date = QStringLiteral("%1-%2-%3")
                         .arg(int(vb::Val(f(QStringLiteral("pyear")))), 4, 10, QLatin1Char('0'))
                         .arg(f(QStringLiteral("pmonth")))
                         .arg(xDate.isValid() ? QString::number(xDate.day()) : QString());
            e.word = f(QStringLiteral("pzz"));
            e.number = f(QStringLiteral("pnum"));
            e.line = f(QStringLiteral("pzflh"));
            // Takes the partner's year and month as stored, not from the date put together above,
            // because the deletion looks the relation up by this key.
            e.partner = {e.word, e.number, f(QStringLiteral("pyear")), f(QStringLiteral("pmonth")), e.line};
            e.summary = textOf(rs->field(kind == 2 ? QStringLiteral("l4") : QStringLiteral("l3")));
            e.debit = textOf(rs->field(kind == 2 ? QStringLiteral("pzyjfje") : QStringLiteral("pzxjfje")));
            e.credit = textOf(rs->field(kind == 2 ? QStringLiteral("pzydfje") : QStringLiteral("pzxdfje")));
            const QString settled = textOf(rs->field(QStringLiteral("pzxyje")));
            // At kind 2, a partner with 30000 in credit and 20000 settled gets 20000 as
            // written-off credit and an empty written-off debit.
            e.writtenDebit = signedWritten(e.debit, settled);
            e.writtenCredit = signedWritten(e.credit, settled);
            e.writeOffDate = textOf(rs->field(QStringLiteral("hxday")));
            entries_.push_back(e);
        }
    }
}

void CA_hx_History::DisplayText()
{
    XAccount1->setFacctid(Line.Facctid);
    XAccount1->setKmName(Line.KmName);
    XAccount1->setRows(int(entries_.size()) + 1);
    for (int r = 0; r < int(entries_.size()); ++r) {
        const Entry& e = entries_[size_t(r)];
        const bool opening = e.number == QStringLiteral("0");
        const QStringList cells = {opening ? QString() : e.date,   opening ? QString() : e.word,
                                   opening ? QString() : e.number, e.summary,
                                   formatCents(e.debit),           formatCents(e.credit),
                                   formatCents(e.writtenDebit),    formatCents(e.writtenCredit)};
        for (int c = 0; c < cells.size(); ++c)
            XAccount1->setTextArray(r + 1, c, cells[c]);
    }
}

// The checks run from the closed year to the write-off's year, then the permission to change, and
// last the question, so the user is not asked to confirm something that would be turned down. The
// question's preselected answer is No.
void CA_hx_History::WhenPressDeleKey()
{
    const int r = XAccount1->Row() - 1;
    if (r < 0 || r >= int(entries_.size()))
        return;
    if (Factory::NewBaseInfo()->IsReckoning(12)) {
        dialogs::MsgBox(QStringLiteral("12月份已结账，不能删除！"), dialogs::vbExclamation);
        return;
    }
    const Entry& e = entries_[size_t(r)];
    // A date that cannot be parsed gives year 0, which does not match the book's year, so such a
    // relation is refused here too.
    const QDate writeOff = QDate::fromString(e.writeOffDate, QStringLiteral("yyyy-M-d"));
    if (QString::number(writeOff.year()) != year_) {
        dialogs::MsgBox(QStringLiteral("不能删除往年进行的核销业务！"), dialogs::vbExclamation);
        return;
    }
    if (!MayChangeCurrentAccounts())
        return;
    if (dialogs::MsgBox(QStringLiteral("您是否确定删除这条核销关系吗？"),
                        dialogs::vbYesNo | dialogs::vbQuestion | dialogs::vbDefaultButton2)
        != dialogs::vbYes)
        return;
    // The relation is found by its sides as stored: the partner's date on the page takes the day of the
    // x line, which need not exist in the partner's month.
    const basYsyf::LineKey line = lineKeyOf(Line.sWord, Line.sNumber, Line.sDate, Line.sFcash);
    // The first key is the x side and the second the y side, so the order must follow the kind;
    // swapped keys would describe a different relation.
    const WriteOffs::StoredRelation relation = e.kind == 1   ? WriteOffs::StoredRelation{line, line}
                                               : e.kind == 2 ? WriteOffs::StoredRelation{line, e.partner}
                                                             : WriteOffs::StoredRelation{e.partner, line};
    QString refusal;
    {
        const auto mouse = Factory::NewMouse(kHourglass);
        try {
            refusal = WriteOffs::DeleteRelation(relation);
        } catch (const std::exception& error) {
            mdlGlobal::ShowError(error); // a fault of the engine: nothing was written
            return;
        }
    }
    // Set after a refusal as well as after a deletion: a refusal can mean that the stored data
    // differ from what the pages show, so both this page and the ledger page are read again.
    CA_mxz::IsnoRefresh = true;
    if (!refusal.isEmpty())
        mdlGlobal::ShowRefusal(refusal);
    // This clears entries_, so the reference e taken above must not be used from here on.
    PassData();
    XAccount1->refresh();
}

void CA_hx_History::WhenPressQuitKey() { close(); }

// With Facctid empty PassData does nothing, so Line must be filled again before the next FormLoad.
void CA_hx_History::FormUnLoad()
{
    entries_.clear();
    Line.Facctid.clear();
    Line.KmName.clear();
    Line.HsxmName.clear();
    Line.HsxmCode.clear();
    Line.KmCode.clear();
    Line.BorrowMoney.clear();
    Line.LendMoney.clear();
    year_.clear();
}

void CA_hx_History::closeEvent(QCloseEvent* event)
{
    FormUnLoad();
    QDialog::closeEvent(event);
}
