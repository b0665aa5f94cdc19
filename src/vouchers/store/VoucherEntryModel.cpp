// The voucher on screen.
#include "vouchers/store/VoucherEntryModel.h"

namespace voucherentry {

namespace {

template <typename Array, typename Value>
void fill(Array& array, int size, const Value& value)
{
    array = Array(size, value);
}

void fillTexts(QStringList& list, int size)
{
    list.clear();
    list.reserve(size);
    for (int i = 0; i < size; ++i)
        list.append(QString());
}

} // namespace

void VoucherLine::RedimArray(int lastSlot, int lastFilled)
{
    const int size = lastSlot + 1;
    for (QStringList* texts : {&Abstract, &AccoutCode, &AccoutName, &BorrowMoney, &LendMoney, &OriginalMoney, &MoneyKind,
                               &ExchangeRate, &Zsfs, &ItemClass, &Quantity, &Price, &SettleCode, &SettleNo, &Htcode, &Fdc})
        fillTexts(*texts, size);
    for (QVector<bool>* flags : {&IsCredit, &IsQuantity, &IsDealings, &NotDetail})
        fill(*flags, size, false);
    for (QVector<int>* signs : {&BorrowNegative, &LendNegative, &OriginalNegative})
        fill(*signs, size, 0);
    for (int i = 0; i <= lastFilled && i < size; ++i) {
        BorrowMoney[i] = LendMoney[i] = OriginalMoney[i] = QStringLiteral("00");
        ItemClass[i] = QStringLiteral("(无)");
    }
}

void VoucherLine::IniArray()
{
    *this = VoucherLine{};
}

void FormState::ClearStation()
{
    const bool currencyCell =
        Current == Field::InMoneyKind || Current == Field::InExchangeRate || Current == Field::InOriginal;
    if (!currencyCell || ForeignMode)
        Current = Field::None;
}

int FormState::CurrentLine() const
{
    switch (Current) {
    case Field::InOriginal: return TopLine + OriginalRow;
    case Field::InBorrow: return TopLine + BorrowRow;
    case Field::InLend: return TopLine + LendRow;
    default: return TopLine + TextRow;
    }
}

qint64 CentsOf(const QString& amount)
{
    bool ok = false;
    const qint64 value = amount.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

QString CentsText(qint64 cents)
{
    const QString digits = QString::number(cents < 0 ? -cents : cents).rightJustified(3, u'0');
    return cents < 0 ? u'-' + digits : digits;
}

namespace entrymodel {

qint64 total(const QStringList& amounts)
{
    qint64 sum = 0;
    for (int i = 0; i <= MaxLine && i < amounts.size(); ++i)
        sum += CentsOf(amounts[i]);
    return sum;
}

} // namespace entrymodel

qint64 BorrowTotal(const VoucherLine& lines) { return entrymodel::total(lines.BorrowMoney); }
qint64 LendTotal(const VoucherLine& lines) { return entrymodel::total(lines.LendMoney); }

} // namespace voucherentry
