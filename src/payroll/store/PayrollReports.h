// The payroll outputs: the report definitions (GZOut Report), the sorters (GZOut Sort), the work
// table [L Temp] of the payroll sheet and summary, and the pay slips' ranges and page layout.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace PayrollReports {

inline const QString kNoKey = QStringLiteral("(无)");

// A named sorter of the payroll sheet.
struct SorterRow {
    QString name;
    QString keys[3] = {kNoKey, kNoKey, kNoKey};
    bool ascending[3] = {true, true, true};
    bool collectFirst = false;
    // The digest of the stored row it was read from (SorterDigest).
    QByteArray loaded;
};
// GZOut Sort, made empty when the book has none.
void EnsureSorterTable();
SorterRow ReadSorter(const QString& name);
// The digest of the stored row of the sorter (every column); a sorter not stored has the digest of
// an empty result.
QByteArray SorterDigest(const QString& name);
// Adds a sorter, or changes the one named oldName when its stored row is still the one loaded (its
// digest); the refusal's message (kChangedRecordMessage when another operator changed, renamed or
// deleted it since), or empty when saved. The name is asked free inside the writing transaction.
QString SaveSorter(bool add, const QString& oldName, const QByteArray& loaded, const SorterRow& sorter);
// Deletes the sorter when its stored row is still the one listed; the refusal, or empty when deleted.
QString DeleteSorter(const QString& name, const QByteArray& listed);

// The digest of the stored row of the report definition (every column).
QByteArray DefinitionDigest(const QString& name);
// Stores the definition loaded under loadedName (its digest loaded) as name with the chosen items of
// the listed ones, when its stored row is still the one loaded; the name of another definition and a
// number item as the first column (unless firstMayBeNumber) are refused. The refusal, or empty.
QString SaveDefinition(const QString& loadedName, const QByteArray& loaded, const QString& name, const QStringList& listed,
                       const QStringList& chosen, bool firstMayBeNumber);
inline const QString kFirstColumnNumberMessage = QStringLiteral("输出项目列表的首列的数据类型不能是“数值型”！");

// The definition's chosen items in item order (number items only when asked).
QStringList ChosenItems(const QString& definition, bool numbersOnly = false);
// " ORDER BY" of the sorter's keys, empty when it has no main key.
QString BuildSortOrder(const QString& sorter);
// " ORDER BY" of the second and third keys, empty unless both the main and the second key are set.
QString BuildSubSortOrder(const QString& sorter);

// [L Temp] for the payroll sheet: the chosen fields of the staff in the sorter's order, with a
// "合 计" row after each group when the sorter subtotals by its main key. Sets gblnPayDeptPaging.
// An empty sorter name is no sorter.
void BuildPayrollSheet(const QString& definition, const QString& sorter);
// [L Temp] for the payroll summary: one row of sums per department, then "总计".
void BuildPayrollSummary(const QString& definition);
// [L Temp] for the pay slips; returns the number of slips.
int BuildPaySlips(const QString& definition, const QString& rangeFilter, const QString& orderBy);

// The pay slips' department and staff-code ranges; empty when all four bounds are empty.
QString BuildRangeFilter(const QString& department1, const QString& department2, const QString& staff1,
                         const QString& staff2);

// Pay-slip layout in millimetres: 15 margins, cells 25 by 5, a heading and a value line per slip row.
struct SlipLayout {
    int cellsPerRow = 0; // C
    int rowsPerSlip = 0; // R
    int slipHeight = 0;
    int slipsPerPage = 0; // P
    int pages = 0;
};
SlipLayout ComputeSlipLayout(double printableWidth, double printableHeight, int fields, int slips);
// True when the paper leaves room for slips at all.
bool PaperLargeEnough(double printableWidth, double printableHeight);
// The longest beginning of the text at most 12 half-width units wide (a Chinese character is 2).
QString FitSlipText(const QString& text);

} // namespace PayrollReports
