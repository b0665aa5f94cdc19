// Rows of the receipt and payment vouchers. The entry lines are written by the rules of the transfer
// voucher (their unused side stays "00"); the fixed line -1 becomes the row Fcash 0 with the lines'
// total on the header side: debit in a receipt, credit in a payment.
#include "vouchers/store/CashVoucherSave.h"

#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/vb/vb.h"
#include "vouchers/store/VoucherTables.h"

namespace voucherentry {

namespace {

QString unitsOfCents(qint64 cents) { return vb::Cents::fromCents(cents).toText(); }

// The header-side columns of the fixed row; the lines' side stays empty.
struct SideColumns {
    QString amount, foreign, quantity, otherAmount, otherForeign, otherQuantity;
};

SideColumns headerSide(CashKind kind)
{
    if (kind == CashKind::Receipt)
        return {QStringLiteral("fdebit"), QStringLiteral("ffcyamtborrow"), QStringLiteral("sdebit"),
                QStringLiteral("fcredit"), QStringLiteral("ffcyamtlend"), QStringLiteral("scredit")};
    return {QStringLiteral("fcredit"), QStringLiteral("ffcyamtlend"), QStringLiteral("scredit"),
            QStringLiteral("fdebit"), QStringLiteral("ffcyamtborrow"), QStringLiteral("sdebit")};
}

// A cash or bank account kept in a foreign currency names it in Bbhs; "no" is the home currency.
bool keepsForeignCurrency(const QString& code)
{
    if (code.isEmpty())
        return false;
    const QString currency = vb::CStr(vb::Nz(
        mdlDAO::GetScalar(QStringLiteral("SELECT Bbhs FROM qpyeyjlj WHERE Facctid = ") + mdlDAO::QuoteSql(code)), QString()));
    return !currency.trimmed().isEmpty() && currency.trimmed().compare(QStringLiteral("no"), Qt::CaseInsensitive) != 0;
}

QVariantMap fixedRow(const CashVoucherLines& cash, const QVariantMap& header)
{
    QVariantMap row = LineRowColumns(cash.fixed, 0, cash.lines.Abstract.value(0), CurrencyCodes());
    for (auto it = header.cbegin(); it != header.cend(); ++it)
        row.insert(it.key(), it.value());
    row.insert(QStringLiteral("Fcash"), QStringLiteral("0"));
    row.insert(QStringLiteral("bj"), false);
    row.remove(QStringLiteral("IsDealings"));
    row.remove(QStringLiteral("htcode"));
    const SideColumns side = headerSide(cash.kind);
    row.insert(side.amount, unitsOfCents(cash.CredenceSum()));
    row.insert(side.quantity, cash.text(&VoucherLine::Quantity, FixedLine));
    row.insert(side.foreign, vb::Cents::fromCents(FixedLineForeignTotal(cash)).toTextOrEmpty());
    for (const QString& column : {side.otherAmount, side.otherForeign, side.otherQuantity})
        row.insert(column, QString());
    return row;
}

} // namespace

// Without the lines' foreign total a foreign cash or bank balance would never move.
qint64 FixedLineForeignTotal(const CashVoucherLines& cash)
{
    if (!keepsForeignCurrency(cash.text(&VoucherLine::AccoutCode, FixedLine)))
        return 0;
    qint64 sum = 0;
    for (const QString& cents : cash.lines.OriginalMoney)
        sum += CentsOf(cents);
    return sum;
}

void SaveCredenceToDatabase(VoucherHeader& header, const CashVoucherLines& cash, const SaveRequest& request)
{
    const bool draft = !request.draftTag.isEmpty();
    const QString table = draft ? QString(VoucherTables::kDrafts) : VoucherTables::EntryTable();
    VoucherStamp stamp;
    if (draft) {
        header.StoredModule = request.draftTag;
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM lsxpzk WHERE Fmodule = ") + mdlDAO::QuoteSql(request.draftTag));
    } else {
        stamp = ReplaceMarkedRows(table, header, request);
    }
    header.Fpreparer = draft ? request.operatorName : stamp.preparer;
    QVariantMap columns = VoucherRowColumns(header, stamp.preparer, stamp.serial);
    if (request.stored)
        columns.insert(QStringLiteral("Fpay"), request.operatorName);
    // a payment draft's summaries stay out of the phrases until the module posts it
    const bool addPhrases = cash.kind == CashKind::Receipt || !draft;
    const VoucherLine& lines = cash.lines;
    WriteLineRows(lines, CashMaxLine, columns, table, [&](int i) { return LineIsFilled(lines, i); }, addPhrases);
    if (draft)
        columns.insert(QStringLiteral("Fpreparer"), request.operatorName);
    VoucherTables::InsertLine(fixedRow(cash, columns), table);
    RecordNextYearMonth(header);
}

std::optional<DraftRefusal> SaveVoucher(VoucherHeader& header, const CashVoucherLines& cash, const SaveRequest& request)
{
    const VoucherHeader asOnScreen = header;
    const auto refusal = RunRefusableSave([&]() -> std::optional<DraftRefusal> {
        header = asOnScreen;
        const bool replacing = request.stored && request.draftTag.isEmpty();
        auto refused = request.draftTag.isEmpty() ? RefuseClosedMonth(header) : std::nullopt;
        if (!refused && replacing)
            refused = RefuseChangedVoucher(header, false);
        if (refused)
            return DraftRefusal{-1, {}, *refused};
        // a draft's number is not yet its voucher's: the links of the voucher holding it stay
        if (replacing)
            DeleteWriteOffsOfLoadedVoucher(header);
        SaveCredenceToDatabase(header, cash, request);
        if (!request.draftTag.isEmpty()) {
            VoucherTables::CheckStoredVouchers(VoucherTables::kDrafts, DraftFilter(request.draftTag));
            return std::nullopt;
        }
        CheckSavedVoucher(header);
        // a changed number must follow into the asset changes the voucher carries
        SaveVnumberToGdzcmxb(header, request.stored);
        if (mdlGlobal::gstrNextYearDate.isEmpty())
            SaveVnumberToM4box(header);
        TakeSavedDigest(header);
        return std::nullopt;
    });
    if (refusal) {
        header = asOnScreen;
    } else {
        header.LoadedAccounts = AccountsNamed(cash.lines);
        header.LoadedAccounts.append(AccountsNamed(cash.fixed));
    }
    return refusal;
}

} // namespace voucherentry
