// The main window's fixed-asset functions: the period guard, the start of the module (the opening
// cards become the cards of the current month), and the openers of the workload and depreciation
// windows with their checks of the book's state.
#pragma once

class QWidget;

namespace AssetOpeners {

// Started and not before the start; the month open; the month before closed (or month 1, or the
// book's start period). Shows the refusal.
bool CheckAssetPeriod();

// The checks, questions and backup before the start; true once the module is started.
bool StartFixedAssets();
// Compares the opening totals with the ledger, then starts the module in the period the questions
// named (0: the current one) through AssetModuleStart, which shows its refusal; true once started.
bool StartUsingGdzc(int year = 0, int month = 0);

// The change list in change entry (1: right x18 and the period guard) or change query (2: right x19).
void OpenChangeList(QWidget* owner, int modulName);
void OpenWorkloadInput(QWidget* owner);
void OpenDepreciation(QWidget* owner);

} // namespace AssetOpeners
