// The whole-voucher operations of the voucher query window that need no widget: the window's table and
// month rules, the next free number and the words' last numbers, opening checks, audit, delete and the
// export of the list. Each operation returns what the window shows; none shows a box itself. A failure of
// the data layer rolls the operation back and is raised to the window, which shows the shared error box.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace VoucherQueryOps {

// What the query window shows: the year combo and the month.
struct QueryView {
    bool nextYear = false; // the year combo's second item: the table is xpzk_Next
    int month = 0;         // VCH_cx.Month; 0 = all months
    QString yearText;      // the year combo's text, such as "2026年"
};

// The voucher of the list's current row. An empty word selects nothing (such as the totals row).
struct SelectedVoucher {
    QString word;     // column 2 (凭证字)
    QString number;   // column 3 (凭证号), as stored
    QString dateText; // column 1 (日期)
    // The digest of the voucher's lines as the list showed them (ListedVoucherSql); none when the
    // caller showed no list, and then nothing is compared.
    QByteArray listed = {};
};

struct OpResult {
    bool changed = false; // the book changed: reload the list and recount
    QString message;      // to show when not empty
    QString title;        // the box's title
    bool error = false;   // an error icon; a warning otherwise
    int takenNumber = 0;  // renumbering: the new number another voucher already has, else 0
};

// ---- Shared by the operations
// The rows of one voucher: month, word and number compared by value.
QString VoucherCondition(int month, const QString& word, int number);
int NumberOf(const SelectedVoucher& voucher);
int BookYear(); // qpls.ij
// The refusal of a user without the right column (x0 … x3), else empty.
QString RightRefusal(const QString& right);
OpResult Refused(const QString& message);

// "凭证已经审核不能删除！" and the like for an audited, posted or generated (fixed assets, inventory)
// voucher, by the verb ("删除", "剪切"); empty when none holds or the voucher does not exist.
QString ProtectedVoucherRefusal(const QueryView& view, const SelectedVoucher& voucher, int month, const QString& verb);

// The columns of a voucher line the list shows, as "SELECT … FROM ", the month (ue) last.
QString ListedColumns();
inline constexpr int kListedMonthColumn = 15;
// The lines of one voucher of the month with the list's columns, in line order: the rows whose digest
// the list takes per voucher, read again inside a delete.
QString ListedVoucherSql(const QueryView& view, int month, const QString& word, int number);

// ---- The window's rules
QString VoucherTable(const QueryView& view);
int SelectedYear(const QueryView& view);                        // the year of the year combo's text
bool IsMonthClosed(const QueryView& view, int month);           // never in next-year mode
bool CheckIsWork(const QueryView& view, int year, int month);   // false only before the books started
int CountCredencePiece(const QueryView& view);                  // vouchers (line 1) of the month, 0 = all
QString CountVnumber(const QueryView& view, const QString& word, int month); // next free number, "1" for none
// The word's highest number of the month into m4box ("0" for none); nothing in next-year mode.
void SaveVnumberToM4box(const QueryView& view, const QString& word, int month);
// "2027年5月1日" in next-year mode, else empty: what gstrNextYearDate holds around an entry form.
QString NextYearDate(const QueryView& view, int month);
// The month of a list row, from its date (modify works while all months are shown).
int MonthOfRow(const SelectedVoucher& voucher);

// ---- Open and audit
// Marks exactly the voucher's lines with Sign for the entry forms.
void MarkVoucher(const QueryView& view, const SelectedVoucher& voucher, int month);
// Marks the voucher of the row's month and returns the "修改提示" question when it may only be viewed
// (audited, posted, made by fixed assets or inventory), else empty: then it opens for input. A voucher
// no longer stored asks nothing; the entry window's opener refuses it.
QString PrepareModify(const QueryView& view, const SelectedVoucher& voucher);
// Audit and unaudit of one voucher of the window's month: right x3, an open month, an unposted voucher
// whose lines still read as the list showed them, and an auditor other than the preparer.
OpResult AuditVoucher(const QueryView& view, const SelectedVoucher& voucher);
OpResult UnauditVoucher(const QueryView& view, const SelectedVoucher& voucher);

// ---- Delete
// The refusal of the voucher in the window's month, or empty when it may be deleted.
QString DeleteRefusal(const QueryView& view, const SelectedVoucher& voucher);
// "是否确信删除'2026年第5期记字第3号'凭证？" (title "删除提示").
QString DeleteQuestion(const QueryView& view, const SelectedVoucher& voucher);
// Deletes the voucher and its traces in one transaction, after the refusals and the right x2; a voucher
// whose lines no longer read as the list showed them is refused (LoadedVoucher::kChangedMessage).
OpResult DeleteVoucher(const QueryView& view, const SelectedVoucher& voucher);

// ---- Export
// Fills [KV Temp] with the list (row 0 the headers, then the data rows, each a row of cell texts) and
// returns the field list for the export dialog: "[审核人],[日期],…".
QString ExportListToTemp(const std::vector<QStringList>& grid);

} // namespace VoucherQueryOps
