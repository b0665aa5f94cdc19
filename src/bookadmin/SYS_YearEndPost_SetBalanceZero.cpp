/*
 * Finds parent accounts whose z12 is zero although a direct sub-account's is not, lets the user
 * tick some of them and hands back their codes. SelectAccounts drives the whole path: it empties
 * the hand-over list, collects the candidates, fills the window and shows it modally, and Continue
 * stores the ticked codes where SelectAccounts reads them. ClearCarriedBalances is a separate step
 * that passes such codes on to mdlAccount. The visible list and codes_ run in parallel, so a list
 * row number is also an index into the codes.
 */
#include "bookadmin/SYS_YearEndPost_SetBalanceZero.h"

#include "bookadmin/store/YearEndCarryForward.h"

#include "core/CBaseInfo.h"
#include "core/FormRegistry.h"
#include "core/HandOver.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(SYS_YearEndPost_SetBalanceZero)

SYS_YearEndPost_SetBalanceZero::SYS_YearEndPost_SetBalanceZero(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SYS_YearEndPost_SetBalanceZero"));
    setWindowTitle(QStringLiteral("年终过账"));
    auto* text = new QLabel(QStringLiteral("   以下科目的期末余额为零，但其明细科目余额不为零。请选择要将以下哪些科目的明细科目余额不结转到下一年度："),
                            this);
    text->setWordWrap(true);
    lstKm_ = new QListWidget(this);
    lstKm_->setObjectName(QStringLiteral("lstKm"));
    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    QPushButton* all = button("cmdSelectAll", "全选");
    QPushButton* none = button("cmdClear", "清除");
    QPushButton* go = button("cmdContinue", "继续");
    go->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(lstKm_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(all);
    buttons->addWidget(none);
    buttons->addStretch();
    buttons->addWidget(go);
    layout->addLayout(buttons);
    resize(460, 360);
    connect(all, &QPushButton::clicked, this, [this] { SelectAll(); });
    connect(none, &QPushButton::clicked, this, [this] { ClearAll(); });
    connect(go, &QPushButton::clicked, this, [this] { Continue(); });
    mdlGlobal::FixSystemFonts(this);
}

// Reads the table once and decides afterwards, because a sub-account may come before or after its
// parent. Example: 1131 at 0.00 with 113101 at 50.00 and 113102 at -50.00 is a candidate; with
// both sub-accounts at 0.00 it is not.
std::vector<SYS_YearEndPost_SetBalanceZero::Candidate> SYS_YearEndPost_SetBalanceZero::FindCandidates()
{
    struct Row {
        QString name;
        bool zero = true;
    };
    QMap<QString, Row> rows;          // by code, in code order
    QSet<QString> parentsWithBalance; // parents of a row whose z12 is not zero
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [Facctid], [kmname], [sjkm], [z12] FROM [qpyeyjlj]"));
    for (; !rs->eof(); rs->moveNext()) {
        const QString code = vb::CStr(vb::Nz(rs->field(0), QString()));
        // A null balance is handed to the parser as empty text.
        const bool zero = vb::Cents::parse(vb::Nz(rs->field(3), QString()).toString().trimmed()).isZero();
        rows.insert(code, {vb::CStr(vb::Nz(rs->field(1), QString())), zero});
        const QString parent = vb::CStr(vb::Nz(rs->field(2), QString()));
        if (!parent.isEmpty() && !zero)
            parentsWithBalance.insert(parent);
    }
    rs->close();
    std::vector<Candidate> out;
    // Starting from the stored rows leaves out a parent code that has no row of its own.
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        if (it->zero && parentsWithBalance.contains(it.key()))
            out.push_back({it.key(), it->name});
    return out;
}

QStringList SYS_YearEndPost_SetBalanceZero::SelectAccounts(QWidget* owner)
{
    // Emptied first, so that the early return below leaves no codes from an earlier run behind.
    HandOver::current().chosenAccounts.clear();
    const std::vector<Candidate> candidates = FindCandidates();
    if (candidates.empty())
        return {};
    SYS_YearEndPost_SetBalanceZero window(owner);
    window.setCandidates(candidates);
    // If the window is closed without 继续, the list stays as setCandidates left it, empty, which is
    // the same result as ticking nothing.
    dialogs::ShowModal(window);
    return HandOver::current().chosenAccounts;
}

void SYS_YearEndPost_SetBalanceZero::ClearCarriedBalances(const QStringList& codes)
{
    mdlAccount::ClearCarriedBalances(codes);
}

void SYS_YearEndPost_SetBalanceZero::setCandidates(const std::vector<Candidate>& candidates)
{
    lstKm_->clear();
    codes_.clear();
    for (const Candidate& c : candidates) {
        // Creating the item with the list as its parent appends it, so its row equals the position
        // of the code added to codes_ below.
        auto* item = new QListWidgetItem(c.code + QStringLiteral("      ") + c.name, lstKm_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        codes_ << c.code;
    }
    HandOver::current().chosenAccounts.clear();
}

void SYS_YearEndPost_SetBalanceZero::SelectAll()
{
    for (int i = 0; i < lstKm_->count(); ++i)
        lstKm_->item(i)->setCheckState(Qt::Checked);
}

void SYS_YearEndPost_SetBalanceZero::ClearAll()
{
    for (int i = 0; i < lstKm_->count(); ++i)
        lstKm_->item(i)->setCheckState(Qt::Unchecked);
}

// Takes the codes from codes_ by row number and does not cut them out of the displayed text. The
// list is replaced as a whole, so unticked accounts leave no trace.
void SYS_YearEndPost_SetBalanceZero::Continue()
{
    QStringList marked;
    for (int i = 0; i < lstKm_->count(); ++i)
        if (lstKm_->item(i)->checkState() == Qt::Checked)
            marked << codes_.at(i);
    HandOver::current().chosenAccounts = marked;
    accept();
}
