// The voucher words of m4box as a list and their last voucher numbers.
#include "ledger/store/CVoucherGroup.h"

#include "ledger/store/ChartSql.h"

#include <algorithm>

QStringList CVoucherGroup::Words()
{
    QStringList words;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT lb FROM m4box"), jet::dbOpenSnapshot);
    for (; !rs->eof(); rs->moveNext())
        words << chart::text(rs->field(0));
    return words;
}

int CVoucherGroup::UpdateMaxNumber(int month, const QString& group, int number)
{
    // The month becomes part of the column name, pzh1 to pzh12, so a value outside that range is
    // stopped with error 9 (subscript out of range) before any SQL is built.
    if (month < 1 || month > 12)
        throw vb::VbError(9);
    return mdlDAO::ExecuteSql(QStringLiteral("UPDATE m4box SET pzh%1=%2 WHERE lb=%3").arg(QString::number(month), QString::number(number), chart::q(group)));
}

void CVoucherGroup::SaveVnumberToM4box(const QString& word, int month)
{
    const QVariant largest =
        mdlDAO::LargestNumber(QStringLiteral("xpzk"), {{QStringLiteral("ue"), {QString::number(month)}}, {QStringLiteral("Fgroup"), {word}}},
                              QStringLiteral("Fnum"));
    // Without vouchers left the largest number is Null and becomes 0. If 1, 2 and 5 were used and
    // 5 has been deleted, 2 is stored, so the last number can go down.
    const int last = std::max(0, int(vb::Val(vb::Nz(largest, 0))));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [m4box] SET [pzh%1]=%2 WHERE [lb]=%3")
                           .arg(QString::number(month), QString::number(last), mdlDAO::QuoteSql(word)));
}
