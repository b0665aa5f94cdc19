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
    return mdlDAO::ExecuteSql(QStringLiteral("UPDATE m4box SET pzh%1=%2 WHERE lb=%3").arg(month).arg(number).arg(chart::q(group)));
}

void CVoucherGroup::SaveVnumberToM4box(const QString& word, int month)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [Fnum] FROM [xpzk] WHERE [Fgroup]=%1 AND [ue]=%2")
                                        .arg(mdlDAO::QuoteSql(word), mdlDAO::QuoteSql(QString::number(month))));
    int last = 0;
    for (; !rs->eof(); rs->moveNext())
        last = std::max(last, int(vb::Val(rs->field(0))));
    rs->close();
    mdlDAO::ExecuteSql(
        QStringLiteral("UPDATE [m4box] SET [pzh%1]=%2 WHERE [lb]=%3").arg(month).arg(last).arg(mdlDAO::QuoteSql(word)));
}
