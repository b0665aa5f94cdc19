// The data rules of the contracts: categories, the contract row with its entered lines, the sums and
// balances of a contract, and the rows its windows list. Rows are linked by copied names and codes
// (a contract names its category by typename, a line its contract by htcode), so every rename or recode
// carries itself into the rows that name it inside one transaction.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/vb/vb.h"
#include <optional>
#include <vector>

namespace ContractBook {

inline const QString kDocTitle = QStringLiteral("提示！");
inline const QString kListTitle = QStringLiteral("提示");
inline const QString kEditorTitle = QStringLiteral("输入提示！");

// ---- categories (CON_type); kind 0 receivable, 1 payable
struct Category {
    QString name;
    int kind = 0;
    QString account;
};
std::optional<Category> FindCategory(const QString& name);
// Category names of a kind (or every kind with -1), in name order.
QStringList CategoryNames(int kind = -1);
bool CategoryInUse(const QString& name);
// The first input fault of the category editor's OK, or empty.
QString CheckCategory(const QString& oldName, const QString& name, int kind);
// The digest (loadedrecord) of a category's stored row, taken when a window shows it; the category
// list digests each row it reads (CategoryRows), which gives the same.
QByteArray CategoryDigest(const QString& name);
// Adds (oldName empty) or changes a category; a rename is carried into every contract naming it. The
// editor's checks run again inside the write; a changed category must still read as the editor
// loaded it (loaded: CategoryDigest), else it is refused with loadedrecord::kChangedRecordMessage,
// never written again under its old name. Returns the refusal, empty when written.
QString WriteCategory(const QString& oldName, const QByteArray& loaded, const Category& category);
// Deletes an unused category that still reads as listed; returns the refusal when contracts name it.
QString DeleteCategory(const QString& name, const QByteArray& listed);
struct ListedCategory {
    Category category;
    QByteArray loaded;
};
// Every category in name order, each with its digest.
std::vector<ListedCategory> CategoryRows();

// ---- contracts (CON_table)
struct Contract {
    QString typeName, code, name, writeDate, proName, proAddress, otherName, mySign, otherSign;
    QString signDate, startDate, endDate;
    bool finished = false;
    QString budget, finalPrice, deposit, total, attn, content, remarks, maker;
};
std::optional<Contract> LoadContract(const QString& code);
bool ContractExists(const QString& code);

// A line of the document's grid: columns num, 日期, 摘要, 凭证信息, 对方科目, 开票金额,
// 收款/付款金额, Fnum, FGroup, ue.
using LineRow = QStringList;
enum LineColumn { LineNum, LineDate, LineExp, LineVoucher, LineAccount, LineInvoiced, LineSettled,
                  LineFnum, LineFgroup, LineUe, LineColumns };
bool IsEditableLine(const LineRow& row);

// The entered and carried lines, then the current year's voucher lines naming the contract, each
// group in date order; the kind decides which amount column is which.
std::vector<LineRow> LoadLines(const QString& code, int kind);
// The first failing line as its message ("第3行的日期不能为空！"), or empty.
QString CheckLines(const std::vector<LineRow>& rows);
// "0.00" formatting of a line amount; empty stays empty and a text that is not a number is kept.
QString FormatMoney(const QString& text);

// The save's checks that need the book: the first message, or empty.
QString CheckCodeFree(const QString& oldCode, const QString& newCode);
// The digest (loadedrecord) of a contract as its document shows it: its row, then its entered lines.
QByteArray ContractDigest(const QString& code);
// What the document saves besides the contract and its lines.
struct ContractSave {
    QString oldCode;    // empty for a new contract
    QByteArray loaded;  // ContractDigest of oldCode when the document loaded it
    int kind = 0;       // the kind of the category the document showed
    QString partyClass; // "客户" or "供应商" when the other party's name was picked from that class
};
// Writes the contract and its entered lines in one retrying transaction, replacing the stored row of
// oldCode and moving everything that names oldCode to the new code. Inside it the stored rows are asked
// again: the contract still reads as loaded (else kChangedRecordMessage: another operator's lines are
// never deleted by a stale save, a recoded or deleted contract never written back), the new code is
// free, the category is there and still of the kind shown, and a picked party is still in its class.
// Returns the refusal, empty when saved; loaded then takes the digest of what was stored.
QString SaveContract(ContractSave& save, const Contract& contract, const std::vector<LineRow>& rows);
// Finishes or reopens a contract with its lines; refused (kChangedRecordMessage) when the contract no
// longer reads as loaded, which then takes the digest of what is stored.
QString SetFinished(const QString& code, bool finished, QByteArray& loaded);

// What a contract has moved by its kind (0 receivable, 1 payable), from its own lines and the voucher
// lines naming it, in exact sums: what the register's saved query CON_Execution shows of it (kpje,
// skje, fkje, htfinal, htye), computed here so that no sum or difference of them goes through a double.
struct Execution {
    vb::Cents invoiced;     // kpje
    vb::Cents received;     // skje, with the deposit; receivable contracts only
    vb::Cents paid;         // fkje, with the deposit; payable contracts only
    vb::Cents finalBalance; // htfinal: the final price less what was settled and the deposit
    vb::Cents balance;      // htye: the total less what was settled and the deposit
};
// The stored texts of the contract's total, final price and deposit.
Execution ComputeExecution(const QString& code, int kind, const QString& total, const QString& finalPrice,
                           const QString& deposit);

// Contract balance and balance against the final price, "#0.00", from the stored contract.
struct Balances {
    QString finalBalance = QStringLiteral("0.00");
    QString contractBalance = QStringLiteral("0.00");
};
Balances ComputeBalances(const QString& code, int kind);

// The register's delete: the refusal for a contract shown or stored finished or executed, or empty.
QString DeleteRefusal(const QString& code, bool shownFinished);
// The digest of each contract's row by code, as the register lists them; read before the register's
// rows, so a change after it shows.
QHash<QString, QByteArray> ListedContractDigests();
// Deletes the contract when DeleteRefusal, asked inside the write, says nothing and its row still reads
// as listed (empty: not checked); returns the refusal.
QString DeleteContract(const QString& code, bool shownFinished, const QByteArray& listed);

// ---- the picker
// An account counts as receivable by its attribute wlsx; an unknown account does too.
bool AccountIsReceivable(const QString& accountCode);
// Open contracts of a category: 签约日期, 合同编号, 合同名称, 项目名称, 对方名称, 合同总额.
std::vector<QStringList> OpenContracts(const QString& category);

// A column's value as text, Null as empty.
QString FieldText(const QVariant& value);
// A stored date as a sortable day number; a text that is no date sorts before every date.
qint64 DateKey(const QString& stored);
// A stored amount as the sums read it (Val: a Null or empty amount is 0).
vb::Cents StoredAmount(const QVariant& stored);

// A stored date text as the windows show it ("2005-03-01"), or the text itself when it is no date.
QString ShowDate(const QString& stored);
// The date text of a date as the contract columns hold it ("2005-3-1").
QString DateText(const QDate& date);

} // namespace ContractBook
