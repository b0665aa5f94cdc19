// The whole-voucher commands of the voucher query window: what they ask and show around the
// operations, and the reload of the list after a change.
#include "vouchers/query/VCH_cx.h"

#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"
#include "vouchers/entry/ACCT_PubWindows.h"
#include "vouchers/query/VCH_cx_Paste.h"
#include "vouchers/query/VCH_cx_zlpzh.h"
#include "vouchers/store/VoucherRenumber.h"

#include <QComboBox>

namespace {

const QString kOpsTitle = QStringLiteral("提示");

bool askYesNo(const QString& question, const QString& title)
{
    return dialogs::MsgBox(question, dialogs::vbYesNo | dialogs::vbExclamation, title) == dialogs::vbYes;
}

} // namespace

VoucherQueryOps::QueryView VCH_cx::View() const
{
    return {IsNextYear(), int(vb::Val(Month)), Combo2()->currentText()};
}

VoucherQueryOps::SelectedVoucher VCH_cx::Selected() const
{
    return {SelectedWord(), SelectedNumber(), SelectedDate(), list_->ListedDigest(CurrentRow())};
}

bool VCH_cx::showResult(const VoucherQueryOps::OpResult& result)
{
    if (!result.message.isEmpty())
        dialogs::MsgBox(result.message, result.error ? dialogs::vbCritical : dialogs::vbExclamation,
                        result.title.isEmpty() ? kOpsTitle : result.title);
    if (result.changed)
        reloadList();
    return result.changed;
}

void VCH_cx::reloadList()
{
    ConnectData(Month);
    CountCredencePiece();
}

void VCH_cx::openEntryForm(int month, const std::function<void()>& open)
{
    mdlGlobal::gstrNextYearDate = VoucherQueryOps::NextYearDate(View(), month);
    inFront(open);
    mdlGlobal::gstrNextYearDate.clear();
}

void VCH_cx::WhenPressCreateCredenceKey()
{
    try {
        openEntryForm(Combo1()->currentIndex(), [] { ACCT_Pub::OpenNewVoucher(); });
    } catch (const std::exception& error) {
        mdlGlobal::gstrNextYearDate.clear();
        mdlGlobal::ShowError(error);
    }
}

void VCH_cx::WhenPressModifyCredenceKey()
{
    const auto voucher = Selected();
    if (!HasLines() || voucher.word.isEmpty())
        return;
    try {
        const QString question = VoucherQueryOps::PrepareModify(View(), voucher);
        if (!question.isEmpty() && !askYesNo(question, QStringLiteral("修改提示")))
            return;
        openEntryForm(VoucherQueryOps::MonthOfRow(voucher),
                      [&] { ACCT_Pub::OpenVoucherToModify(voucher.word, !question.isEmpty(), !question.isEmpty()); });
    } catch (const std::exception& error) {
        mdlGlobal::gstrNextYearDate.clear();
        mdlGlobal::ShowError(error);
    }
}

// Auditing happens in the entry form, which refuses an auditor who prepared the voucher.
void VCH_cx::WhenPressCheckKey()
{
    const auto voucher = Selected();
    if (!HasLines() || voucher.word.isEmpty())
        return;
    try {
        VoucherQueryOps::MarkVoucher(View(), voucher, int(vb::Val(Month)));
        openEntryForm(VoucherQueryOps::MonthOfRow(voucher), [&] { ACCT_Pub::OpenVoucherToAudit(voucher.word); });
    } catch (const std::exception& error) {
        mdlGlobal::gstrNextYearDate.clear();
        mdlGlobal::ShowError(error);
    }
}

void VCH_cx::WhenPressDeleteCredenceKey()
{
    const auto voucher = Selected();
    if (!HasLines() || voucher.word.isEmpty())
        return;
    try {
        const QString refusal = VoucherQueryOps::DeleteRefusal(View(), voucher);
        if (!refusal.isEmpty()) {
            dialogs::MsgBox(refusal, dialogs::vbExclamation, kOpsTitle);
            return;
        }
        if (!askYesNo(VoucherQueryOps::DeleteQuestion(View(), voucher), QStringLiteral("删除提示")))
            return;
        showResult(VoucherQueryOps::DeleteVoucher(View(), voucher));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void VCH_cx::WhenPressCopyCredenceKey() { takeIntoClipboard(false); }

void VCH_cx::WhenPressCutCredenceKey() { takeIntoClipboard(true); }

// A cut changes nothing until it is pasted; a refused copy or cut leaves the clipboard empty.
void VCH_cx::takeIntoClipboard(bool cut)
{
    const auto voucher = Selected();
    if (!HasLines() || voucher.word.isEmpty())
        return;
    try {
        showResult(cut ? clipboard_.Cut(View(), voucher) : clipboard_.Copy(View(), voucher));
    } catch (const std::exception& error) {
        clipboard_.Clear();
        mdlGlobal::ShowError(error);
    }
    setPasteEnabled(clipboard_.HasVoucher());
}

void VCH_cx::WhenPressPlasterCredenceKey()
{
    if (!clipboard_.HasVoucher())
        return;
    VCH_cx_Paste dialog(clipboard_.CopyFgroup, clipboard_.PasteDialogDate(View()), this);
    if (dialogs::ShowModal(dialog) != QDialog::Accepted || !dialog.Chosen().isValid())
        return;
    const QDate date = dialog.Chosen();
    try {
        if (!showResult(clipboard_.Paste(View(), date.year(), date.month(), date.day())))
            return;
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    setPasteEnabled(false);
}

void VCH_cx::chongxiao_Click()
{
    if (IsMonthClosed(Month)) {
        dialogs::MsgBox(QStringLiteral("本月已结帐，不可冲销凭证！"), dialogs::vbExclamation, kOpsTitle);
        return;
    }
    const auto voucher = Selected();
    if (voucher.word.isEmpty())
        return;
    try {
        const QString refusal = VoucherReversal::Refusal(View(), voucher);
        if (!refusal.isEmpty()) {
            dialogs::MsgBox(refusal, dialogs::vbExclamation, kOpsTitle);
            return;
        }
        if (!askYesNo(VoucherReversal::Question(View(), voucher), kOpsTitle))
            return;
        showResult(VoucherReversal::Reverse(View(), voucher));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void VCH_cx::zlpzh_Click()
{
    VCH_cx_zlpzh dialog(QStringLiteral("整理凭证号"), SelectedWord(), View(), Combo2()->currentText() + Combo1()->currentText().trimmed(), this);
    if (dialogs::ShowModal(dialog) != QDialog::Accepted || !dialog.IsCoordinate)
        return;
    try {
        showResult(VoucherRenumber::CoordinateCredence(View(), dialog.CoordinateCredenceWord, dialog.CredenceStartNum,
                                                       dialog.CredenceEndNum, dialog.CoordinateCredenceStartNum,
                                                       int(vb::Val(Month))));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void VCH_cx::editwords_Click()
{
    VCH_cx_zlpzh dialog(QStringLiteral("修改凭证字"), SelectedWord(), View(), Combo2()->currentText() + Combo1()->currentText().trimmed(), this);
    if (dialogs::ShowModal(dialog) == QDialog::Accepted && dialog.IsCoordinate)
        reloadList();
}

void VCH_cx::ExportList()
{
    std::vector<QStringList> rows{VoucherListModel::Titles()};
    for (int r = 0; r < List().rowCount(); ++r) {
        QStringList texts;
        for (int c = 0; c < VoucherListModel::ColumnCount; ++c)
            texts << List().Text(r, c);
        rows.push_back(texts);
    }
    try {
        const QString fields = VoucherQueryOps::ExportListToTemp(rows);
        inFront([this, &fields] {
            FormRegistry::ShowByName(QStringLiteral("PUB_Data_Export"), this,
                                     {{QStringLiteral("mstrFieldList"), fields}, {QStringLiteral("mstrDeptName"), QStringLiteral("凭证一览表")}});
        });
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}
