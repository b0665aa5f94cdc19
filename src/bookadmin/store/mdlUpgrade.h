// Brings an opened account book up to the current schema revision by an ordered chain of steps.
// Every step tests its own change first and runs in a transaction, so the chain can run again on any book.
#pragma once

#include "platform/jet/Jet.h"

#include <QString>
#include <QStringList>

namespace mdlUpgrade {

inline constexpr int kCurrentRevision = 107;

// Result codes besides 0 and the engine's error numbers.
enum ResultCode : int {
    // The customer and supplier split was not done (declined, window closed, or accounts left to assign
    // in an unattended run): the book must not go on to the current revision without it.
    ErrSplitNotDone = 1030,
    // A failure that is not an engine error (a bug or a broken book); the description says more.
    ErrUnexpected = 1039,
};

struct UpgradeOptions {
    // The model database the steps copy tables and rows from; empty means Corvane.MDL of the
    // application folder.
    QString modelPath;
    // No windows and no questions: the split runs only when no account has to be assigned to
    // customers or suppliers, without its safety backup (used to build the model database itself).
    bool unattended = false;
};

// The driver: 0, or the number of the error that stopped the chain. Works on the open book.
int UpgradeBook();
int UpgradeBook(const UpgradeOptions& options);
// The description of the last failure of the driver or of a step (empty after success).
QString LastErrorDescription();

bool NeedsUpgrade();
// Whether the chain has steps to run on the open book (no Version table, or one below the current
// revision). Reads only, where NeedsUpgrade makes a missing Version table.
bool BelowCurrentRevision();
void CreateVersionTable();
int GetRevision();
void SetCurrentRevision();

// The dialect's text of a saved query the chain makes (CON_Execution), or empty for any other name:
// a copy of a book onto another engine makes its saved queries again from these texts.
QString SavedQuerySql(const QString& name);

void AddTextFields(const QString& table, const QStringList& fields);
// Gives an existing column a new type ("TEXT(120)", "SINGLE" …), keeping its values; the column moves
// to the end of the table. Runs inside the caller's transaction.
void ChangeColumnType(const QString& table, const QString& column, const QString& typeText,
                      bool allowZeroLength);

int DeleteOldCostCarryForwards();
int WidenPrintBuffer(); // the inventory's print buffer made again with texts of 255 when narrower
int CreateUserFilterTable();
// Every DATETIME value of the book that reads as a date, in the one form the engine keeps; marks the
// book as done (the Version column below), which the openings after it read instead of scanning.
int NormaliseStoredDates();
inline const QString kDatesNormalisedMark = QStringLiteral("DatesNormalised");
bool StoredDatesNormalised();
// Why the open book cannot be used at the current revision: the first table or column of the model
// database it lacks, named in the message; empty when it has them all, and for a book the chain has
// still to bring up. Reads the catalogs only.
QString MissingSchemaPart(jet::Database& book);

// The steps, in the order of the chain.
int UpgradeInventoryTables();          // 1
int UpgradeInventoryLedger();          // 2
int AddAccountMnemonic();              // 3
int CreatePageSetupTable();            // 4
int AddPageSetupWidths();              // 5
int CreateWageAllocationTable();       // 6
int AddRightsColumns();                // 7
int AddCashFlowPageRow();              // 8
int AddDecimalSettings();              // 9
int CreateOpeningAssetTables();        // 10
void SplitCustomersIfNeeded();         // 11
int CreateCurrentAccountTables();      // 12
int AddUserItemColumns();              // 13
int AllowEmptyCategoryAccount();       // 14
int AddItemMnemonic();                 // 15
int CreateNextYearVoucherTable();      // 16
int AddTransferFormulaColumns();       // 17
int AddTableLineWidth();               // 18
int AddRateDecimals();                 // 19
int AddRowHeight();                    // 20
int AddItemBookPageRows();             // 21
int AddIndustries();                   // 22
int AddPrinterSettings();              // 23
int WidenSummaryColumns();             // 24
int ReloadSpecialVoucherFormats();     // 25
int RefreshReportPageRows();           // 26
int LoadSpecialBookFormats();          // 27
int AddCarryForwardNumber();           // 28
int AddDepreciationSummaryRow();       // 29
int CreateContractTables();            // 30
int AddDraftContractColumns();         // 31
int AddArchiveContractColumns();       // 32
int CopyCategoryAccounts();            // 33
int AddAssetChangeListRow();           // 34
int CreateLookupIndexes();             // 35: non-unique indexes of the hot paths
// 37: jxcgcfb.oldthsl, what returns of closed years returned of a purchase or sales line
int AddEarlierReturnsColumn();

// Called by step 2 when the book has a jxcinitialize row; runs inside the step's transaction.
void ConvertOpeningStock();

} // namespace mdlUpgrade
