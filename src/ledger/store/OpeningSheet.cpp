// Storing a typed opening figure. The standard amount of a foreign figure is converted once, in
// cents, with the account's rate text read exactly.
#include "ledger/store/OpeningSheet.h"

#include "core/Transaction.h"
#include "core/mdlGlobal.h"
#include "platform/vb/vbValExact.h"
#include "ledger/store/ChartSql.h"
#include "reports/engine/KvTempTable.h"

#include <QSet>
#include <algorithm>
#include <limits>

namespace OpeningSheet {

namespace {

// Opens the account's row as a dynaset so that callers can edit it. The column list goes into the
// statement unquoted, so it must be made of column names, and callers read fields by their order
// in it.
jet::RecordsetPtr openAccount(const QString& code, const QString& columns)
{
    return mdlDAO::OpenRecordset(QStringLiteral("SELECT %1 FROM qpyeyjlj WHERE Facctid=%2").arg(columns, chart::q(code)),
                                 jet::dbOpenDynaset);
}

// How the window stores a typed text: empty for a zero value, else the text itself.
QString passText(const QString& text) { return vb::Val(text) == 0 ? QString() : text; }

constexpr int kRateDecimals = 9;
constexpr int kFigureTooWideNumber = 6; // the runtime's overflow

// Integer digits of a figure's text as the store reads it.
int integerDigitsOfFigure(const QString& text, int decimals)
{
    QString digits;
    try {
        // The sign is dropped before counting, so "-12.50" counts as two integer digits.
        digits = vb::ValExact(text, decimals).toText().remove(QLatin1Char('-'));
    } catch (const vb::VbError&) {
        return std::numeric_limits<int>::max(); // past any stored figure's range
    }
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    if (point >= 0)
        digits.truncate(point);
    // A lone zero takes no integer digit: 0.75 counts as 0, while 10.75 counts as 2.
    return digits == QLatin1String("0") ? 0 : int(digits.size());
}

// Relies on the naming of the figure columns: sdebit, scredit and s with a period number are
// quantities, while the w, f and z families are amounts.
bool isQuantityFigure(const QString& column) { return column.startsWith(QLatin1Char('s'), Qt::CaseInsensitive); }

// Throws FigureTooWide instead of returning a result. Both store functions call it before
// rs->edit(), so a refused figure leaves the row as it was.
void refuseWiderThanColumn(const QString& column, const QString& text)
{
    int decimals = 2;
    // Quantities use the configured number of decimals when LoadDecimalDigits returns 0. Otherwise
    // nine are assumed, which gives the narrowest limit, six integer digits.
    if (isQuantityFigure(column))
        decimals = mdlGlobal::LoadDecimalDigits() == 0 ? mdlGlobal::gintQtyDigits : 9;
    const int allowed = IntegerDigitsOf(column, decimals);
    if (integerDigitsOfFigure(text, decimals) > allowed)
        throw FigureTooWide(allowed);
}

} // namespace

// Integer digits and decimals share 15 digits: 2 decimals leave 13, 9 leave 6. Decimals outside 0
// to 9 are clamped first, so 12 is treated as 9.
int QuantityIntegerDigits(int decimals) { return std::max(15 - std::clamp(decimals, 0, 9), 1); }

int IntegerDigitsOf(const QString& column, int quantityDecimals)
{
    return isQuantityFigure(column) ? QuantityIntegerDigits(quantityDecimals) : kAmountIntegerDigits;
}

FigureTooWide::FigureTooWide(int integerDigits)
    : errors::NumberedError(kFigureTooWideNumber,
                            QStringLiteral("数字太大：期初数据的整数部分最多%1位，这个数字没有保存。").arg(integerDigits),
                            QStringLiteral("OpeningSheet"))
{
}

// Returns false when no row has this account code. A figure that is too wide throws before the row
// is even looked up.
bool StoreFigure(const QString& code, const QString& column, const QString& boxText)
{
    refuseWiderThanColumn(column, boxText);
    auto rs = openAccount(code, column);
    if (rs->eof())
        return false;
    const QString text = passText(boxText);
    rs->edit();
    // A zero figure such as "0.00" is stored as Null, not as a zero.
    rs->setField(column, text.isEmpty() ? QVariant() : QVariant(text));
    rs->update();
    return true;
}

// Writes the foreign figure and its converted standard amount in one row update, so the two stay
// in step. On false, neither column nor standardText has been changed.
bool StoreForeignFigure(const QString& code, const QString& foreignColumn, const QString& standardColumn,
                        const QString& boxText, const QString& startingText, QString& standardText)
{
    refuseWiderThanColumn(foreignColumn, boxText);
    auto rs = openAccount(code, QStringLiteral("zsfs, huilv, %1, %2").arg(foreignColumn, standardColumn));
    if (rs->eof())
        return false;
    // Fields 0 and 1 are zsfs and huilv, following the column order asked for above.
    const QString conversion = chart::text(rs->field(0));
    const vb::Scaled rate = vb::ValExact(rs->field(1), kRateDecimals);
    const vb::Cents foreign = vb::ValCents(boxText);
    vb::Cents standard;
    // Under "*" 100.00 at a rate of 6.5 becomes 650.00; under "/" 100.00 at 8 becomes 12.50. The
    // division is skipped when the text equals the starting text, and then nothing is stored,
    // whereas the multiplication is redone even for an unchanged text.
    if (conversion == QStringLiteral("*"))
        standard = foreign.times(rate);
    else if (conversion == QStringLiteral("/") && boxText != startingText)
        standard = foreign.dividedBy(rate);
    else
        return false;
    // A foreign figure that fits its own column can still convert to a standard amount that does
    // not, so the result is tested separately, before the edit starts.
    refuseWiderThanColumn(standardColumn, standard.toText());
    standardText = standard.toTextOrEmpty();
    rs->edit();
    rs->setField(foreignColumn, passText(boxText));
    rs->setField(standardColumn, standardText);
    rs->update();
    return true;
}

} // namespace OpeningSheet

namespace OpeningSheet {

namespace {

// The order is shared: it sets the SELECT order in ReadMoneyView, the grid columns after the first
// three, and the indexes in LockedFigures. Reordering it means changing those too.
const char* const kFigureFamilies[] = {"wdebit", "wcredit", "w", "sdebit", "scredit", "s", "fdebit", "fcredit", "z"};
constexpr int kFirstFigure = 3;
constexpr int kQuantityFirst = 3; // index among the nine figures
constexpr int kStandardFirst = 6;

QString gridText(const QVariant& value) { return chart::text(value); }

// The trial balance's texts are read by their leading number, as the grid holds them.
vb::Cents cellCents(const QString& text) { return vb::ValCents(text); }

} // namespace

// The positions match the fields ReadMoneyView puts in AccountRow::texts, and ExportGridToTemp
// picks its number columns by the same positions.
const QStringList& MoneyHeaders()
{
    static const QStringList headers = {
        QStringLiteral("科目代码"),     QStringLiteral("科目名称"),     QStringLiteral("借贷"),
        QStringLiteral("原币累计借方"), QStringLiteral("原币累计贷方"), QStringLiteral("原币期初余额"),
        QStringLiteral("数量累计借方"), QStringLiteral("数量累计贷方"), QStringLiteral("数量期初余额"),
        QStringLiteral("本位币累计借方"), QStringLiteral("本位币累计贷方"), QStringLiteral("本位币期初余额")};
    return headers;
}

// Matches the field order of ReadTrialBalance; JudgeTrialBalance reads positions 2 to 5 of such
// rows.
const QStringList& TrialBalanceHeaders()
{
    static const QStringList headers = {QStringLiteral("科目代码"),       QStringLiteral("科目名称"),
                                        QStringLiteral("本位币累计借方"), QStringLiteral("本位币累计贷方"),
                                        QStringLiteral("借贷"),           QStringLiteral("本位币期初余额")};
    return headers;
}

// For period 1 this yields wdebit1, wcredit1, w1 and so on to z1.
QStringList FigureColumns(int period)
{
    QStringList names;
    for (const char* family : kFigureFamilies)
        names << QLatin1String(family) + QString::number(period);
    return names;
}

// Reads the parent codes first, then the accounts, so that each row can be marked as having
// children without a query of its own.
std::vector<AccountRow> ReadMoneyView(int period)
{
    QSet<QString> parents;
    auto sjkm = mdlDAO::OpenRecordset(QStringLiteral("SELECT DISTINCT [sjkm] FROM [qpyeyjlj] WHERE Len(Nz([sjkm],''))>0"),
                                      jet::dbOpenSnapshot);
    // Codes are upper-cased here and again at the lookup below, so a parent is recognised even
    // when sjkm spells it in another letter case.
    for (; !sjkm->eof(); sjkm->moveNext())
        parents.insert(gridText(sjkm->field(0)).toUpper());
    sjkm->close();

    const QStringList figures = FigureColumns(period);
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [facctid],[kmname],[jd],%1,[zb],[bbhs] FROM [qpyeyjlj] "
                                                   "WHERE Not IsNull([Facctid]) ORDER BY [Facctid]")
                                        .arg(figures.join(QLatin1Char(','))),
                                    jet::dbOpenSnapshot);
    std::vector<AccountRow> rows;
    for (; !rs->eof(); rs->moveNext()) {
        AccountRow row;
        // Fields 0 to 2 are code, name and direction, and 3 to 11 the nine figures. That puts zb
        // at 12 and bbhs at 13, where the flags below read them.
        for (int c = 0; c < kFirstFigure + 9; ++c)
            row.texts << gridText(rs->field(c));
        row.hasChildren = parents.contains(row.texts.first().toUpper());
        row.quantity = gridText(rs->field(12)) == QStringLiteral("数量三栏帐");
        // Any text other than exactly "no" marks the account as foreign.
        row.foreign = gridText(rs->field(13)) != QStringLiteral("no");
        rows.push_back(std::move(row));
    }
    return rows;
}

// Takes accounts whose code has the first-level length, plus rows without a code. Deeper accounts
// stay out, so they are not added to the totals a second time.
std::vector<QStringList> ReadTrialBalance(int period, int levelOneLength)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [facctid],[kmname],[fdebit%1],[fcredit%1],[jd],[z%1] FROM "
                                                   "[qpyeyjlj] WHERE IsNull([facctid]) OR Len([facctid])=%2 "
                                                   "ORDER BY [facctid]")
                                        .arg(period)
                                        .arg(levelOneLength),
                                    jet::dbOpenSnapshot);
    std::vector<QStringList> rows;
    for (; !rs->eof(); rs->moveNext()) {
        QStringList texts;
        for (int c = 0; c < 6; ++c)
            texts << gridText(rs->field(c));
        rows.push_back(texts);
    }
    return rows;
}

// Indexes follow kFigureFamilies: 0 to 2 foreign, 3 to 5 quantity, 6 to 8 standard. A foreign
// account without quantities has 3 to 8 locked; a plain account with quantities has just 0 to 2
// locked. An account with children has all nine locked.
std::array<bool, 9> LockedFigures(const AccountRow& row)
{
    std::array<bool, 9> locked{};
    if (row.hasChildren) {
        locked.fill(true);
        return locked;
    }
    for (int i = kQuantityFirst; i < kQuantityFirst + 3; ++i)
        locked[size_t(i)] = !row.quantity;
    // A foreign account's standard figures follow from its foreign figures and the rate.
    for (int i = 0; i < 3; ++i)
        locked[size_t(row.foreign ? kStandardFirst + i : i)] = true;
    return locked;
}

// Debit and credit totals take in every row, but the opening balance adds 借 rows, subtracts 贷 rows
// and passes over any other direction. 借 500.00 against 贷 500.00 gives zero.
TrialVerdict JudgeTrialBalance(const std::vector<QStringList>& dataRows)
{
    vb::Cents debit, credit, balance;
    for (const QStringList& row : dataRows) {
        debit += cellCents(row.value(2));
        credit += cellCents(row.value(3));
        const QString direction = row.value(4);
        if (direction == QStringLiteral("借"))
            balance += cellCents(row.value(5));
        else if (direction == QStringLiteral("贷"))
            balance -= cellCents(row.value(5));
    }
    TrialVerdict verdict{debit.toText(), credit.toText(), balance.toText(), false};
    // Both conditions must hold: equal period totals do not make up for opening balances that fail
    // to cancel out. The sums are kept in cents, so no tolerance is needed.
    verdict.holds = verdict.credit == verdict.debit && balance.isZero();
    return verdict;
}

// Columns are treated by position, in the MoneyHeaders layout. A grid with the six trial balance
// headers never reaches column 8, so its cells go out as plain text.
QString ExportGridToTemp(const QStringList& headers, const std::vector<QStringList>& rows)
{
    auto isNumberColumn = [](int c) { return c >= 8 && c <= 11; };
    std::vector<reports::TempField> fields;
    for (int c = 0; c < headers.size(); ++c)
        fields.push_back({headers.at(c), isNumberColumn(c), 50});
    std::vector<QStringList> figures;
    for (const QStringList& row : rows) {
        QStringList cells;
        // The headers set the width: a shorter row is filled with empty cells and a longer one is
        // cut.
        for (int c = 0; c < headers.size(); ++c) {
            QString cell = row.value(c);
            // Columns 9 to 11 are brought to two decimals and lose their zeros, while column 8
            // keeps its own: "0.00" becomes empty in column 9 but "0" in column 8.
            if (c >= 9 && c <= 11)
                cell = vb::Val(cell) == 0 ? QString() : vb::Format(vb::Val(cell), QStringLiteral("0.00"));
            // An empty figure lands in a number column as Null.
            if (isNumberColumn(c) && !cell.isEmpty())
                cell = vb::CStr(vb::Val(cell));
            cells << cell;
        }
        figures.push_back(cells);
    }
    return reports::WriteKvTemp(fields, figures);
}

} // namespace OpeningSheet
