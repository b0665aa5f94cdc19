// The voucher of a payment or receipt: the choice of its word, the proposal of its lines, its review in
// voucher entry of the word's type and its hand-over to the save.
//
// A payment debits the supplier's advance account and credits the cash or bank account it was paid
// from by the amount; the part settled against listed purchase documents then moves from the advance
// account to the payable. A payment of 0 settles out of earlier advances and books only that move. A
// receipt books every side the other way round.
#include "inventory/documents/JxcPaymentForm.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/documents/JxcProposalLines.h"
#include "inventory/documents/JxcTradeProposal.h"
#include "inventory/sheet/JxcSheet.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/KvJxc.h"
#include "inventory/store/KvJxcProposal.h"
#include "inventory/store/Kv_Jxc.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/AmountBox.h"
#include "platform/vb/vb.h"
#include "vouchers/store/ACCT_Pub.h"

#include <QAction>
#include <QListWidget>

using JxcSql::q;

QString JxcPaymentForm::defaultWord() const
{
    const QString stored =
        JxcSql::column(QStringLiteral("SELECT [pzlx] FROM [jxcgczb] WHERE [djlx]=%1").arg(q(word("付款凭证字", "收款凭证字")))).value(0);
    if (!stored.isEmpty())
        return stored;
    return KvJxc::ModuleVoucherWord();
}

// The chosen word becomes the document's and the default of every later payment (receipt).
void JxcPaymentForm::ChooseWord(const QString& chosen)
{
    lstPzZ_->hide();
    if (IsReadOnly()) {
        warn(QStringLiteral("不能选择凭证字！"));
        return;
    }
    const QString row = word("付款凭证字", "收款凭证字");
    const QStringList stored = JxcSql::column(QStringLiteral("SELECT [pzlx] FROM [jxcgczb] WHERE [djlx]=%1").arg(q(row)));
    if (!stored.isEmpty() && stored.first() == chosen)
        return;
    try {
        Kv_Jxc::StoreDefaultWord(row, chosen);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    markChanged();
    pzlx_ = chosen;
}

bool JxcPaymentForm::amountChangedSinceProposal() const { return TextJe()->Text() != pzJe_; }

bool JxcPaymentForm::makeSureOfDraft()
{
    // The amount box lies outside the sheet: a changed amount changes every line, and edits made in
    // voucher entry no longer hold.
    if (amountChangedSinceProposal())
        Picture1()->model().CanAdd_Pz = true;
    return JxcProposalLines::makeSureOfDraft(Djlx(), Picture1()->model(), pzlx_, pzh_, [this] { return Data_lsXpzk(); });
}

bool JxcPaymentForm::Data_lsXpzk()
{
    using KvJxc::ProposedLine;
    const jxcsheet::JxcSheetModel& m = Picture1()->model();
    const QString advanceSetting = word("预付款科目", "预收款科目");
    const QString settleSetting = word("应付款科目", "应收款科目");
    mdlGlobal::gstrJxcAcctCode = m.TextRect(1);
    if (!KvJxc::CheckSettlementAccount(advanceSetting, Djlx(), IsReadOnly()) ||
        !KvJxc::CheckSettlementAccount(settleSetting, Djlx(), IsReadOnly()))
        return false;

    const vb::Cents amount = vb::Cents::fromDouble(vb::Val(TextJe()->Text()));
    const vb::Cents allocated = vb::Cents::fromCents(qint64(vb::Val(cdJe_)));
    const bool pays = purchaseSide();
    std::vector<ProposedLine> lines;
    // Payments debit where receipts credit.
    const auto add = [&](const ProposedLine& account, bool debitOnPayment, vb::Cents value) {
        ProposedLine line = account;
        (debitOnPayment == pays ? line.debit : line.credit) = value;
        lines.push_back(line);
    };
    ProposedLine advance, settle, cash;
    if (!JxcProposalLines::settingLine(advanceSetting, advance))
        return false;
    const bool settles = amount.isZero() || !allocated.isZero();
    if (settles && !JxcProposalLines::settingLine(settleSetting, settle))
        return false;
    if (amount.isZero()) {
        add(settle, true, allocated);
        add(advance, false, allocated);
    } else {
        auto source = mdlDAO::OpenRecordset(QStringLiteral("SELECT [kjkm], [hsxml], [hsxmdm] FROM [jxcgczb] WHERE [djlx]='现金银行' AND [dh]=") +
                                            q(m.TextRect(20)));
        // A source that is not in the list keeps an empty account; the store names the line then.
        if (!source->eof() && !JxcProposalLines::accountLine(JxcSql::text(source, QStringLiteral("kjkm")),
                                                             JxcSql::text(source, QStringLiteral("hsxml")),
                                                             JxcSql::text(source, QStringLiteral("hsxmdm")), cash))
            return false;
        add(advance, true, amount);
        add(cash, false, amount);
        if (!allocated.isZero()) {
            add(settle, true, allocated);
            add(advance, false, allocated);
        }
    }
    lines.front().summary = m.TextRect(6);

    return JxcProposalLines::writeDraft(Djlx(), m, std::move(lines));
}

void JxcPaymentForm::ShowVoucher()
{
    if (!DataIsRight())
        return;
    jxcsheet::JxcSheetModel& m = Picture1()->model();
    Picture1()->LoseSetfocus();
    // Without the ledger only an unchanged stored document still shows its stored voucher.
    if (!KvJxc::IsJoinedWithLedger()) {
        if (pzlx_.isEmpty()) {
            warn(JxcTradeProposal::kNotJoinedNew);
            return;
        }
        if (m.CanAdd_Pz) {
            warn(JxcTradeProposal::kNotJoinedChanged);
            return;
        }
    }
    if (pzlx_.isEmpty())
        pzlx_ = defaultWord();
    if (!DataIsOk())
        return;
    const QString type = ACCT_Pub::VoucherWordType(pzlx_);
    if (type.isEmpty()) {
        warn(kWordGone);
        return;
    }
    {
        app::Hourglass hourglass;
        try {
            if (!makeSureOfDraft())
                return;
        } catch (const std::exception& error) {
            mdlGlobal::ShowError(error);
            return;
        }
    }
    const QString cashType = word("付款凭证", "收款凭证");
    QString formName;
    if (type == QStringLiteral("转帐凭证") || type == QStringLiteral("记帐凭证"))
        formName = QStringLiteral("VCH_lr_zz");
    else if (type == cashType)
        formName = ACCT_Pub::EntryFormOfType(cashType);
    if (!formName.isEmpty()) {
        std::unique_ptr<QDialog> window = FormRegistry::Create(formName, this);
        if (window
            && FormRegistry::SetMembers(*window, {{QStringLiteral("CredenceWord"), pzlx_},
                                                  {QStringLiteral("ControlInput"), !Toolbar1(1)->isEnabled()},
                                                  {QStringLiteral("JxcCaller"), Djlx()}})) {
            if (type == cashType)
                FormRegistry::SetMembers(*window, {{QStringLiteral("Vnumber"), pzh_.isEmpty() ? QStringLiteral("1") : pzh_}});
            mdlGlobal::gblnOpenVoucher = true;
            dialogs::ShowModal(*window);
            FormRegistry::SetMembers(*window, {{QStringLiteral("JxcCaller"), QString()}});
        }
    }
    m.CanAdd_Pz = false;
    pzJe_ = TextJe()->Text();
}

std::optional<JxcSave::VoucherInput> JxcPaymentForm::XzPz_Save(const QString& voucherWord)
{
    jxcsheet::JxcSheetModel& m = Picture1()->model();
    try {
        if (!makeSureOfDraft())
            return std::nullopt;
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return std::nullopt;
    }
    pzJe_ = TextJe()->Text();
    JxcSave::VoucherInput voucher = JxcProposalLines::saveVoucher(voucherWord, IsNewDocument(), pzh_, m);
    JxcTradeProposal::JzpzPassData(Djlx(), voucher);
    return voucher;
}
