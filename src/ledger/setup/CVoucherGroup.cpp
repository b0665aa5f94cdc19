// The voucher words of m4box as a list and their last voucher numbers.
#include "ledger/setup/CVoucherGroup.h"

#include "ledger/setup/ChartSql.h"

#include <QComboBox>
#include <algorithm>

void CVoucherGroup::BindToComboBox(QComboBox* combo)
{
    combo->clear();
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT lb FROM m4box"), jet::dbOpenSnapshot);
    for (; !rs->eof(); rs->moveNext())
        combo->addItem(chart::text(rs->field(0)));
}

int CVoucherGroup::UpdateMaxNumber(int month, const QString& group, int number)
{
    if (month < 1 || month > 12)
        throw vb::VbError(9);
    return mdlDAO::ExecuteSql(QStringLiteral("UPDATE m4box SET pzh%1=%2 WHERE lb=%3").arg(QString::number(month), QString::number(number), chart::q(group)));
}

void CVoucherGroup::SaveVnumberToM4box(const QString& word, int month)
{
    if (month < 1 || month > 12)
        return;
    UpdateMaxNumber(month, word, LargestNumber(word, month));
}

QStringList CVoucherGroup::MonthTexts(int month)
{
    return {QString::number(month), QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'))};
}

int CVoucherGroup::LargestNumber(const QString& word, int month, const QString& table)
{
    const QVariant largest = mdlDAO::LargestNumber(table, {{QStringLiteral("ue"), MonthTexts(month)}, {QStringLiteral("Fgroup"), {word}}},
                                                   QStringLiteral("Fnum"));
    return std::max(0, int(vb::Val(vb::Nz(largest, 0))));
}

int CVoucherGroup::LargestSerial(int month, const QString& table)
{
    const QVariant largest = mdlDAO::LargestNumber(table, {{QStringLiteral("ue"), MonthTexts(month)}}, QStringLiteral("fserialno"));
    return std::max(0, int(vb::Val(vb::Nz(largest, 0))));
}

bool CVoucherGroup::HasVoucher(const QString& word, int month, const QString& table)
{
    const QStringList months = MonthTexts(month);
    return mdlDAO::RecordExists(table, QStringLiteral("[ue] IN (%1,%2) AND [Fgroup]=%3").arg(chart::q(months[0]), chart::q(months[1]), chart::q(word)));
}
