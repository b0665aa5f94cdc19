// How windows let the user pick an account or an auxiliary item, and how query dialogs fill their
// standard boxes (categories, item codes, currencies, levels, months). The pickers are the chart window
// BASE_kjkm and the item window BASE_hsxm, opened by name; the choice comes back in gstrPickResult.
#pragma once

#include <QString>

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace UIBasic {

// The chosen account, or empty when nothing was chosen (or the picker is not available).
QString PickAccountCode(const QString& code, bool detailOnly);
void PickAccountToTextBox(QLineEdit* box, bool detailOnly);
void PickAuxItem(QComboBox* box, const QString& category, const QString& callerTag);
// The item picker for a text box: a chosen code replaces the box's text; cancelling keeps it.
void PickAuxItemToTextBox(QLineEdit* box, const QString& category, const QString& callerTag);
void FillAuxClassCombo(QComboBox* box, bool withAllAndNone);
void FillAuxCodeCombos(QComboBox* categoryBox, QComboBox* fromBox, QComboBox* toBox, bool hasLeadingEntries);
void FillCurrencyCombo(QComboBox* box, bool withAll);
void InitAcctLevelBox(QLineEdit* levelBox, QSpinBox* upDown);
void StepLevelBoxDown(QLineEdit* levelBox, QSpinBox* upDown);
void StepLevelBoxUp(QLineEdit* levelBox, QSpinBox* upDown);
void GetBookHeader(QString& bookName, QString& currencyCode, QString& year);
// 13 (the year opening) for month 1.
int GetPrevMonth(int month);
// Months from the book's first month of the current year to 12, the current month selected.
void BindPeriodCombos(QComboBox* first, QComboBox* second = nullptr);

} // namespace UIBasic
