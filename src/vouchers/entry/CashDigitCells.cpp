// Digit entry of the receipt and payment amounts over the model. The digit rules are TypeDigit,
// ToggleSign and DeleteDigit of the transfer voucher; here each amount also keeps its sign length.
#include "vouchers/entry/CashDigitCells.h"

#include "vouchers/entry/DigitCells.h"

namespace voucherentry {

namespace {

int signLength(const QString& amount) { return amount.startsWith(u'-') ? 1 : 0; }

DigitInput typeKey(QString& amount, int& negative, DigitField& field, int KeyCode, int Shift, bool InsertStatus)
{
    DigitInput input{true, false};
    if (Shift == 0 && IsAmountDigitKey(KeyCode)) {
        input.dirty = true;
        const DigitKey typed = TypeDigit(amount, field.DigitPos, field.cells, DigitOfKey(KeyCode), InsertStatus);
        amount = typed.amount;
        field.DigitPos = typed.cursor;
    } else if (Shift == 0 && IsAmountMinusKey(KeyCode)) {
        input.dirty = true;
        amount = ToggleSign(amount);
    }
    negative = signLength(amount);
    if (IsDecimalPointKey(KeyCode))
        field.DigitPos = 1;
    return input;
}

// A foreign amount is typed only on a line in a foreign currency.
bool takesForeign(const CashVoucherLines& cash, int line, const QString& BwbName)
{
    const QString& currency = cash.text(&VoucherLine::MoneyKind, line);
    return !currency.isEmpty() && currency != BwbName;
}

bool deleteDigit(QString& amount, int& negative, int cursor)
{
    const QString before = amount;
    amount = DeleteDigit(amount, cursor);
    negative = signLength(amount);
    return amount != before;
}

} // namespace

DigitInput InputAmountKey(CashVoucherLines& cash, DigitField& field, int KeyCode, int Shift, bool InsertStatus)
{
    const int i = CashVoucherLines::slot(field.line);
    return typeKey(cash.amount(field.line), (cash.arraysOf(field.line).*cash.amountNegativeField())[i], field, KeyCode,
                   Shift, InsertStatus);
}

DigitInput InputOriginalKey(CashVoucherLines& cash, DigitField& field, int KeyCode, int Shift, bool InsertStatus,
                            const QString& BwbName)
{
    if (!takesForeign(cash, field.line, BwbName))
        return {};
    VoucherLine& arrays = cash.arraysOf(field.line);
    const int i = CashVoucherLines::slot(field.line);
    const DigitInput input = typeKey(arrays.OriginalMoney[i], arrays.OriginalNegative[i], field, KeyCode, Shift, InsertStatus);
    ConvertOriginal(cash, field.line);
    return input;
}

bool DeleteAmountDigit(CashVoucherLines& cash, const DigitField& field)
{
    const int i = CashVoucherLines::slot(field.line);
    return deleteDigit(cash.amount(field.line), (cash.arraysOf(field.line).*cash.amountNegativeField())[i], field.DigitPos);
}

bool DeleteOriginalDigit(CashVoucherLines& cash, const DigitField& field, const QString& BwbName)
{
    if (!takesForeign(cash, field.line, BwbName))
        return false;
    VoucherLine& arrays = cash.arraysOf(field.line);
    const int i = CashVoucherLines::slot(field.line);
    const bool changed = deleteDigit(arrays.OriginalMoney[i], arrays.OriginalNegative[i], field.DigitPos);
    ConvertOriginal(cash, field.line);
    return changed;
}

void ConvertOriginal(CashVoucherLines& cash, int line)
{
    const QString converted = ConvertedAmount(cash.text(&VoucherLine::OriginalMoney, line),
                                              cash.text(&VoucherLine::ExchangeRate, line), cash.text(&VoucherLine::Zsfs, line));
    if (converted.isEmpty())
        return;
    cash.amount(line) = converted;
    (cash.arraysOf(line).*cash.amountNegativeField())[CashVoucherLines::slot(line)] = signLength(converted);
}

} // namespace voucherentry
