// Storing a typed opening figure. The standard amount of a foreign figure is converted once, in
// cents, with the account's rate text read exactly.
#include "ledger/setup/OpeningSheet.h"

#include "ledger/setup/ChartSql.h"

namespace OpeningSheet {

namespace {

jet::RecordsetPtr openAccount(const QString& code, const QString& columns)
{
    return mdlDAO::OpenRecordset(QStringLiteral("SELECT %1 FROM qpyeyjlj WHERE Facctid=%2").arg(columns, chart::q(code)),
                                 jet::dbOpenDynaset);
}

// How the window stores a typed text: empty for a zero value, else the text itself.
QString passText(const QString& text) { return vb::Val(text) == 0 ? QString() : text; }

constexpr int kRateDecimals = 9;

} // namespace

bool StoreFigure(const QString& code, const QString& column, const QString& boxText)
{
    auto rs = openAccount(code, column);
    if (rs->eof())
        return false;
    const QString text = passText(boxText);
    rs->edit();
    rs->setField(column, text.isEmpty() ? QVariant() : QVariant(text));
    rs->update();
    return true;
}

bool StoreForeignFigure(const QString& code, const QString& foreignColumn, const QString& standardColumn,
                        const QString& boxText, const QString& startingText, QString& standardText)
{
    auto rs = openAccount(code, QStringLiteral("zsfs, huilv, %1, %2").arg(foreignColumn, standardColumn));
    if (rs->eof())
        return false;
    const QString conversion = chart::text(rs->field(0));
    const vb::Scaled rate = vb::Scaled::fromDouble(vb::Val(rs->field(1)), kRateDecimals);
    const vb::Cents foreign = vb::Cents::fromDouble(vb::Val(boxText));
    vb::Cents standard;
    if (conversion == QStringLiteral("*"))
        standard = foreign.times(rate);
    else if (conversion == QStringLiteral("/") && boxText != startingText)
        standard = foreign.dividedBy(rate);
    else
        return false;
    standardText = standard.toTextOrEmpty();
    rs->edit();
    rs->setField(foreignColumn, passText(boxText));
    rs->setField(standardColumn, standardText);
    rs->update();
    return true;
}

} // namespace OpeningSheet
