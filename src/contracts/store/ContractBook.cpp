/*
 * Stores contract categories, contracts and their entered lines, and works out what a contract has
 * moved and what is still open on it. A window takes a digest of the row it shows and hands it
 * back with the write. The writes go through mdlDAO::runCheckedWrite, whose first callable judges
 * the stored rows and whose second changes them. From these checks and writes an empty text means
 * allowed or written, and any other text is the message to show. Line amounts are stored as debit
 * and credit, and the contract's kind decides which of the two was invoiced and which settled.
 */
#include "contracts/store/ContractBook.h"

#include "core/CheckedWrite.h"
#include "core/LoadedRecord.h"
#include "core/Transaction.h"
#include "vouchers/store/ACCT_Pub.h"
#include "core/mdlDAO.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"

#include <algorithm>

namespace ContractBook {

namespace {

QString bookQuote(const QString& value) { return mdlDAO::QuoteSql(value); }
QString bookText(const QVariant& value) { return FieldText(value); }
void bookExec(const QString& sql) { mdlDAO::ExecuteSql(sql); }

qint64 bookDateKey(const QString& stored) { return DateKey(stored); }
vb::Cents bookAmount(const QVariant& stored) { return StoredAmount(stored); }

struct Sums {
    vb::Cents debitVouchers, creditVouchers, debitLines, creditLines;
};

// Takes the voucher lines (xpzk) and the contract's own lines (CON_cash) apart. Rows of xpzk_Next
// are not summed, so they move no balance, although they do block a delete in DeleteRefusal.
Sums sumsOf(const QString& code)
{
    // Val cannot take Null, so the IIf puts 0 in its place before the sum. Over no rows Sum itself
    // gives Null, which StoredAmount reads as 0, so a contract without lines gets zero sums.
    auto sum = [&](const QString& column, const QString& table) {
        return bookAmount(mdlDAO::GetScalar(QStringLiteral("SELECT Sum(Val(IIf(IsNull([%1]),0,[%1]))) FROM [%2] WHERE [htcode]=%3")
                                            .arg(column, table, bookQuote(code))));
    };
    return {sum(QStringLiteral("fdebit"), QStringLiteral("xpzk")), sum(QStringLiteral("fcredit"), QStringLiteral("xpzk")),
            sum(QStringLiteral("fdebit"), QStringLiteral("CON_cash")),
            sum(QStringLiteral("fcredit"), QStringLiteral("CON_cash"))};
}

// The debit column holds what was invoiced on a receivable contract and what was paid on a payable one.
std::pair<QString, QString> byKind(int kind, const QString& debit, const QString& credit)
{
    // The swap is its own inverse, so LoadLines uses it to turn debit and credit into invoiced and
    // settled, and insertLines uses it to turn them back. A payable line with 500 invoiced and 200
    // paid is stored as debit 200, credit 500, and loads as 500 and 200 again.
    return kind == 0 ? std::pair{debit, credit} : std::pair{credit, debit};
}

void sortByDate(std::vector<LineRow>& rows)
{
    // Stored dates are compared as days, because as text "2005-10-1" would come before "2005-3-1".
    // The sort is stable, so lines of one day keep the order in which they were read.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const LineRow& a, const LineRow& b) { return bookDateKey(a[LineDate]) < bookDateKey(b[LineDate]); });
}

} // namespace

QString FieldText(const QVariant& value) { return value.isNull() ? QString() : vb::CStr(value); }

qint64 DateKey(const QString& stored)
{
    const auto when = vb::toDateTime(stored);
    // A time of day in the text is dropped, so two moments of the same day compare equal.
    return when ? when->date().toJulianDay() : std::numeric_limits<qint64>::min();
}

vb::Cents StoredAmount(const QVariant& stored) { return vb::ValCents(stored); }

// ---------------------------------------------------------------- categories

std::optional<Category> FindCategory(const QString& name)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [CON_type] WHERE [ty_name]=") + bookQuote(name));
    if (rs->eof())
        return std::nullopt;
    return Category{bookText(rs->field(QStringLiteral("ty_name"))), static_cast<int>(vb::Val(rs->field(QStringLiteral("type")))),
                    bookText(rs->field(QStringLiteral("kmcode")))};
}

QStringList CategoryNames(int kind)
{
    QString sql = QStringLiteral("SELECT [ty_name] FROM [CON_type]");
    if (kind >= 0)
        sql += QStringLiteral(" WHERE [type]=") + QString::number(kind);
    QStringList names;
    for (auto rs = mdlDAO::OpenRecordset(sql + QStringLiteral(" ORDER BY [ty_name]")); !rs->eof(); rs->moveNext())
        names << bookText(rs->field(0));
    return names;
}

bool CategoryInUse(const QString& name)
{
    return mdlDAO::RecordExists(QStringLiteral("CON_table"), QStringLiteral("[typename]=") + bookQuote(name));
}

// Judges the input against the stored names. WriteCategory calls it again within its write, since
// another operator may have taken the name after the editor's own check.
QString CheckCategory(const QString& oldName, const QString& name, int kind)
{
    if (kind < 0 || kind > 1)
        return QStringLiteral("请选择合同类型！");
    // An unchanged name is let through, as the lookup would find the category being edited. For a
    // new category oldName is empty, so a name already stored is refused.
    if (name != oldName && FindCategory(name))
        return QStringLiteral("名称已存在！");
    return {};
}

namespace {

// CategoryRows and storedCategorySql share this column list. A digest taken from the list must
// equal one taken from the single row, so columns and their order have to stay the same for both;
// CategoryRows also reads the fields by position.
const QString kCategoryColumns = QStringLiteral("SELECT [ty_name],[type],[kmcode] FROM [CON_type]");

QString storedCategorySql(const QString& name) { return kCategoryColumns + QStringLiteral(" WHERE [ty_name]=") + bookQuote(name); }

} // namespace

QByteArray CategoryDigest(const QString& name) { return loadedrecord::Fingerprint(storedCategorySql(name)); }

std::vector<ListedCategory> CategoryRows()
{
    std::vector<ListedCategory> rows;
    for (auto rs = mdlDAO::OpenRecordset(kCategoryColumns + QStringLiteral(" ORDER BY [type],[ty_name]")); !rs->eof(); rs->moveNext()) {
        // A fresh digest for each row, so that it covers this category alone and can later be
        // compared with the stored row in WriteCategory or DeleteCategory.
        loadedrecord::RowDigest digest;
        digest.addRow(*rs);
        rows.push_back({{bookText(rs->field(0)), static_cast<int>(vb::Val(rs->field(1))), bookText(rs->field(2))}, digest.result()});
    }
    return rows;
}

// An empty oldName means a new category, for which loaded is not looked at. Otherwise oldName is
// the key of the row to change, and category.name may differ from it.
QString WriteCategory(const QString& oldName, const QByteArray& loaded, const Category& category)
{
    const auto refusal = [&] {
        if (!oldName.isEmpty()) {
            // The stored kind is needed for the comparison below, so a category that has gone is
            // refused before stored is read.
            const auto stored = FindCategory(oldName);
            if (!stored || !loadedrecord::Unchanged(storedCategorySql(oldName), loaded))
                return loadedrecord::kChangedRecordMessage;
            // A category in use keeps its kind: its contracts' amounts are read by it.
            if (category.kind != stored->kind && CategoryInUse(oldName))
                return QStringLiteral("该类别已经引用，不能修改合同类型！");
        }
        // the account picked while the window was open may have been deleted since
        if (!category.account.isEmpty()
            && !mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"), QStringLiteral("[Facctid]=") + bookQuote(category.account)))
            return QStringLiteral("科目‘%1’已被其他用户删除，不能保存！").arg(category.account);
        // Comes last, so a record changed by someone else or a vanished account is reported before
        // a fault in the name or kind.
        return CheckCategory(oldName, category.name, category.kind);
    };
    return mdlDAO::runCheckedWrite(refusal, [&] {
        if (oldName.isEmpty()) {
            bookExec(QStringLiteral("INSERT INTO [CON_type] ([ty_name],[type],[kmcode]) VALUES (%1,%2,%3)")
                     .arg(bookQuote(category.name), QString::number(category.kind), bookQuote(category.account)));
            return;
        }
        // The values go in through one arg call with several arguments, which replaces the markers
        // in a single pass. A name that itself contains "%2" is therefore stored as typed; chained
        // single calls would substitute inside it.
        bookExec(QStringLiteral("UPDATE [CON_type] SET [ty_name]=%1,[type]=%2,[kmcode]=%3 WHERE [ty_name]=%4")
                 .arg(bookQuote(category.name), QString::number(category.kind), bookQuote(category.account), bookQuote(oldName)));
        // Contracts hold the category's name, not a key. Without this step a rename would leave
        // them naming a category that FindCategory no longer finds, and SaveContract would refuse
        // them.
        bookExec(QStringLiteral("UPDATE [CON_table] SET [typename]=%1 WHERE [typename]=%2").arg(bookQuote(category.name), bookQuote(oldName)));
    });
}

QString DeleteCategory(const QString& name, const QByteArray& listed)
{
    return mdlDAO::runCheckedWrite(
        [&] {
            // The digest is compared before use is asked, so a category changed since it was
            // listed gets the changed-record message even when contracts name it.
            if (!FindCategory(name) || !loadedrecord::Unchanged(storedCategorySql(name), listed))
                return loadedrecord::kChangedRecordMessage;
            return CategoryInUse(name) ? QStringLiteral("该类别已经引用，不能删除！") : QString();
        },
        [&] { bookExec(QStringLiteral("DELETE FROM [CON_type] WHERE [ty_name]=") + bookQuote(name)); });
}

// ---------------------------------------------------------------- contracts

std::optional<Contract> LoadContract(const QString& code)
{
    if (code.isEmpty())
        return std::nullopt;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [CON_table] WHERE [code]=") + bookQuote(code));
    if (rs->eof())
        return std::nullopt;
    auto f = [&](const char* column) { return bookText(rs->field(QString::fromLatin1(column))); };
    Contract c;
    c.typeName = f("typename");
    c.code = f("code");
    c.name = f("name");
    c.writeDate = f("writedate");
    c.proName = f("proname");
    c.proAddress = f("proadress");
    c.otherName = f("Othername");
    c.mySign = f("mysign");
    c.otherSign = f("othersign");
    c.signDate = f("signdate");
    c.startDate = f("startdate");
    c.endDate = f("enddate");
    // Any nonzero isno counts as finished, so the way the database represents True does not
    // matter.
    c.finished = vb::Val(rs->field(QStringLiteral("isno"))) != 0;
    c.budget = f("Budget");
    c.finalPrice = f("final");
    c.deposit = f("Deposit");
    c.total = f("Total");
    c.attn = f("attn");
    c.content = f("content");
    c.remarks = f("remarks");
    c.maker = f("maker");
    return c;
}

bool ContractExists(const QString& code)
{
    return mdlDAO::RecordExists(QStringLiteral("CON_table"), QStringLiteral("[code]=") + bookQuote(code));
}

// A line without voucher information was entered in the document; only such lines are deleted and
// written again by a save. A row too short to have that column also counts as editable, because
// value() gives an empty text there.
bool IsEditableLine(const LineRow& row) { return row.value(LineVoucher).isEmpty(); }

// Builds rows in the order of LineColumn, so a new column has to be added to both push_back lists
// at the same position. Column LineNum tells the sources apart: "0" for CON_cash, "1" for
// vouchers.
std::vector<LineRow> LoadLines(const QString& code, int kind)
{
    std::vector<LineRow> own;
    std::vector<LineRow> vouchers;
    if (code.isEmpty())
        return own;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [CON_cash] WHERE [htcode]=") + bookQuote(code));
         !rs->eof(); rs->moveNext()) {
        const auto [invoiced, settled] =
            byKind(kind, bookText(rs->field(QStringLiteral("fdebit"))), bookText(rs->field(QStringLiteral("fcredit"))));
        own.push_back({QStringLiteral("0"), bookText(rs->field(QStringLiteral("fdate"))), bookText(rs->field(QStringLiteral("fexp"))),
                       bookText(rs->field(QStringLiteral("pzinfo"))), bookText(rs->field(QStringLiteral("otherfacctid"))),
                       invoiced, settled, QString(), QString(), QString()});
    }
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [xpzk] WHERE [htcode]=") + bookQuote(code));
         !rs->eof(); rs->moveNext()) {
        const QString word = bookText(rs->field(QStringLiteral("Fgroup")));
        const QString number = bookText(rs->field(QStringLiteral("Fnum")));
        const auto [invoiced, settled] =
            byKind(kind, bookText(rs->field(QStringLiteral("fdebit"))), bookText(rs->field(QStringLiteral("fcredit"))));
        // The voucher text holds at least the dash, even with word and number both empty, so
        // IsEditableLine is false for a voucher line and insertLines does not copy it into
        // CON_cash.
        vouchers.push_back({QStringLiteral("1"), bookText(rs->field(QStringLiteral("fdate"))),
                            bookText(rs->field(QStringLiteral("fexp"))), word + u'-' + number,
                            bookText(rs->field(QStringLiteral("facctid1"))), invoiced, settled, number, word,
                            bookText(rs->field(QStringLiteral("ue")))});
    }
    // The groups are sorted separately and then joined. One sort over both would mix voucher lines
    // in among the entered ones.
    sortByDate(own);
    sortByDate(vouchers);
    own.insert(own.end(), vouchers.begin(), vouchers.end());
    return own;
}

// Stops at the first fault, testing date, invoiced and settled amount in that order. An empty
// amount is accepted; an empty date is not.
QString CheckLines(const std::vector<LineRow>& rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LineRow& row = rows[i];
        const QString date = row.value(LineDate).trimmed();
        QString fault;
        if (date.isEmpty())
            fault = QStringLiteral("行的日期不能为空！");
        else if (!vb::IsDate(date))
            fault = QStringLiteral("行的日期格式输入不正确(yyyy-mm-dd)！");
        else if (!row.value(LineInvoiced).isEmpty() && !vb::IsNumeric(row.value(LineInvoiced)))
            fault = QStringLiteral("行的开票金额不是数字！");
        else if (!row.value(LineSettled).isEmpty() && !vb::IsNumeric(row.value(LineSettled)))
            fault = QStringLiteral("行的付款金额不是数字！");
        // Row numbers in the message count from 1 over the rows passed in: a fault at index 2 is
        // reported as row 3.
        if (!fault.isEmpty())
            return QStringLiteral("第") + QString::number(i + 1) + fault;
    }
    return {};
}

QString FormatMoney(const QString& bookText)
{
    if (bookText.isEmpty() || !vb::IsNumeric(bookText))
        return bookText;
    // Exact: the line boxes take figures past what a double keeps to the cent.
    if (const auto cents = vb::Cents::tryParse(bookText))
        return cents->toText();
    // Reached by a text that IsNumeric accepts but tryParse does not; it is formatted through a
    // double.
    return vb::Format(vb::CDbl(bookText), QStringLiteral("0.00"));
}

QString CheckCodeFree(const QString& oldCode, const QString& newCode)
{
    if (newCode != oldCode && ContractExists(newCode))
        return QStringLiteral("合同代码已存在！");
    return {};
}

namespace {

// The values are matched to the columns by position, 21 of each, so a new column must be put at
// the same place in both lists and in kContractColumns, or the digest will not notice changes to
// it.
void insertContract(const Contract& c)
{
    const QStringList values = {bookQuote(c.typeName), bookQuote(c.code), bookQuote(c.name), bookQuote(c.writeDate), bookQuote(c.proName), bookQuote(c.proAddress),
                                bookQuote(c.otherName), bookQuote(c.mySign), bookQuote(c.otherSign), bookQuote(c.signDate), bookQuote(c.startDate),
                                bookQuote(c.endDate), QStringLiteral("False"), bookQuote(c.budget), bookQuote(c.finalPrice), bookQuote(c.deposit),
                                bookQuote(c.total), bookQuote(c.attn), bookQuote(c.content), bookQuote(c.remarks), bookQuote(c.maker)};
    bookExec(QStringLiteral("INSERT INTO [CON_table] ([typename],[code],[name],[writedate],[proname],[proadress],[Othername],"
                        "[mysign],[othersign],[signdate],[startdate],[enddate],[isno],[Budget],[final],[Deposit],[Total],"
                        "[attn],[content],[remarks],[maker]) VALUES (")
         + values.join(u',') + u')');
}

// Writes the entered lines afresh under the contract's current code. Voucher lines and carried
// lines in rows are skipped, since they are still stored and a copy would count their amounts
// twice.
void insertLines(const Contract& c, const std::vector<LineRow>& rows, int kind)
{
    for (const LineRow& row : rows) {
        if (!IsEditableLine(row))
            continue;
        // Amounts are stored as formatted text: a typed "12" becomes "12.00", while an empty
        // amount stays empty and is summed as 0.
        const auto [debit, credit] = byKind(kind, FormatMoney(row.value(LineInvoiced)), FormatMoney(row.value(LineSettled)));
        bookExec(QStringLiteral("INSERT INTO [CON_cash] ([htcode],[fdate],[fexp],[pzinfo],[otherfacctid],[fdebit],[fcredit],"
                            "[fpreparer],[htisno]) VALUES (%1,%2,%3,'','',%4,%5,%6,False)")
                 .arg(bookQuote(c.code), bookQuote(row.value(LineDate)), bookQuote(row.value(LineExp)), bookQuote(debit), bookQuote(credit), bookQuote(c.maker)));
    }
}

// Everything naming the old code follows the contract to its new one: vouchers of both years and the
// lines carried over from closed years.
void moveToCode(const QString& oldCode, const QString& newCode)
{
    for (const char* table : {"xpzk", "xpzk_Next", "CON_cash"})
        bookExec(QStringLiteral("UPDATE [%1] SET [htcode]=%2 WHERE [htcode]=%3")
                 .arg(QString::fromLatin1(table), bookQuote(newCode), bookQuote(oldCode)));
}

} // namespace

namespace {

// Shared by the single-row digest and the register's list, which must agree for DeleteContract. It
// includes isno, so finishing or reopening a contract changes its digest.
const QString kContractColumns = QStringLiteral(
    "SELECT [typename],[code],[name],[writedate],[proname],[proadress],[Othername],[mysign],[othersign],[signdate],"
    "[startdate],[enddate],[isno],[Budget],[final],[Deposit],[Total],[attn],[content],[remarks],[maker] FROM [CON_table]");

QString storedContractSql(const QString& code) { return kContractColumns + QStringLiteral(" WHERE [code]=") + bookQuote(code); }

// The lines the document writes back; they have no key, so they are read in the order of all their
// columns, which identical lines alone share.
QString enteredLinesSql(const QString& code)
{
    return QStringLiteral("SELECT [fdate],[fexp],[otherfacctid],[fdebit],[fcredit],[fpreparer],[htisno] FROM [CON_cash] "
                          "WHERE [htcode]=%1 AND ([pzinfo] IS NULL OR [pzinfo]='') "
                          "ORDER BY [fdate],[fexp],[otherfacctid],[fdebit],[fcredit],[fpreparer],[htisno]")
        .arg(bookQuote(code));
}

// Inside the write: the contract is there and still reads as the window loaded it.
QString changedContract(const QString& code, const QByteArray& loaded)
{
    if (!ContractExists(code))
        return QStringLiteral("该合同已被其他用户删除！");
    // An empty digest skips the comparison, leaving the check that the contract exists.
    if (loaded.isEmpty() || ContractDigest(code) == loaded)
        return {};
    // An ending is the change that matters most: the contract takes no more lines.
    const auto stored = LoadContract(code);
    return stored && stored->finished ? QStringLiteral("该合同已被其他用户结束！") : loadedrecord::kChangedRecordMessage;
}

// What the contract names: its category, of the kind the document showed, and a party picked from
// its class.
QString namedRefusal(const ContractSave& save, const Contract& contract)
{
    const auto category = FindCategory(contract.typeName);
    if (!category)
        return QStringLiteral("合同类别‘%1’已被其他用户删除，不能保存！").arg(contract.typeName);
    // The amounts in rows were laid out for the kind shown. If the category had changed kind
    // meanwhile, debit and credit would be written by one kind and read by the other.
    if (category->kind != save.kind)
        return QStringLiteral("合同类别‘%1’已被其他用户修改，请重新打开后再修改！").arg(contract.typeName);
    // No class means the party's name was not picked from one, so there is nothing to look it up
    // in.
    if (save.partyClass.isEmpty())
        return {};
    const auto items = ACCT_Pub::ItemTableOf(save.partyClass);
    const QString table = items && items->table.startsWith(u'[') ? save.partyClass : items ? items->table : QString();
    // A class for which no item table is found is refused with the same message as a missing
    // party; testing items first also keeps the name lookup from reading an empty result.
    if (!items || !mdlDAO::RecordExists(table, QStringLiteral("[%1]=%2").arg(items->name, bookQuote(contract.otherName))))
        return QStringLiteral("对方名称‘%1’已被其他用户删除，不能保存！").arg(contract.otherName);
    return {};
}

} // namespace

// Two fingerprints joined, so a change to the contract row or to an entered line alters the
// result. Carried lines and vouchers are outside it: a voucher posted while the document is open
// does not block the save.
QByteArray ContractDigest(const QString& code)
{
    return loadedrecord::Fingerprint(storedContractSql(code)) + loadedrecord::Fingerprint(enteredLinesSql(code));
}

// Replaces the stored contract by deleting and inserting it again. On success only save.loaded is
// renewed; save.oldCode stays as passed in, so after a recode it still holds the former code.
QString SaveContract(ContractSave& save, const Contract& contract, const std::vector<LineRow>& rows)
{
    const QString old = save.oldCode.trimmed();
    QByteArray stored;
    // Existence and digest of the old contract come first, then the new code, then the names it
    // refers to. A new contract has no stored row and starts with the code check.
    const auto refusal = [&] {
        if (!old.isEmpty())
            if (QString changed = changedContract(old, save.loaded); !changed.isEmpty())
                return changed;
        if (QString taken = CheckCodeFree(old, contract.code); !taken.isEmpty())
            return taken;
        return namedRefusal(save, contract);
    };
    const QString refused = mdlDAO::runCheckedWrite(refusal, [&] {
        if (!old.isEmpty()) {
            bookExec(QStringLiteral("DELETE FROM [CON_table] WHERE [code]=") + bookQuote(old));
            // Carried lines, which have voucher information, are kept. The delete must run before
            // insertLines, or with an unchanged code it would remove the lines just written.
            bookExec(QStringLiteral("DELETE FROM [CON_cash] WHERE [htcode]=%1 AND ([pzinfo] IS NULL OR [pzinfo]='')").arg(bookQuote(old)));
            // By now the entered lines of the old code are gone, so the move takes along the
            // vouchers and the carried lines that remain.
            if (old != contract.code)
                moveToCode(old, contract.code);
        }
        insertContract(contract);
        insertLines(contract, rows, save.kind);
        // Taken inside the write, after the last insert, so it describes exactly what this save
        // stored and not a change made by someone else afterwards.
        stored = ContractDigest(contract.code);
    });
    // A refused save keeps the old digest, so trying again is still compared with what the window
    // loaded.
    if (refused.isEmpty())
        save.loaded = stored;
    return refused;
}

QString SetFinished(const QString& code, bool finished, QByteArray& loaded)
{
    QByteArray stored;
    const QString refused = mdlDAO::runCheckedWrite([&] { return changedContract(code, loaded); }, [&] {
        const QString flag = finished ? QStringLiteral("True") : QStringLiteral("False");
        bookExec(QStringLiteral("UPDATE [CON_table] SET [isno]=%1 WHERE [code]=%2").arg(flag, bookQuote(code)));
        // Takes in carried lines as well as entered ones. The digest covers htisno of the entered
        // lines, so it has to be taken after this update; the caller can then write again without
        // reloading.
        bookExec(QStringLiteral("UPDATE [CON_cash] SET [htisno]=%1 WHERE [htcode]=%2").arg(flag, bookQuote(code)));
        stored = ContractDigest(code);
    });
    if (refused.isEmpty())
        loaded = stored;
    return refused;
}

// Receivable example with debits 800, credits 300, deposit 50, total 1000 and final price 900:
// invoiced 800, received 350, balance 1000 - 300 - 50 = 650, final balance 900 - 300 - 50 = 550.
// The deposit counts as money moved, but stays out of the invoiced sum.
Execution ComputeExecution(const QString& code, int kind, const QString& total, const QString& finalPrice,
                           const QString& deposit)
{
    const Sums s = sumsOf(code);
    const vb::Cents debits = s.debitLines + s.debitVouchers, credits = s.creditLines + s.creditVouchers;
    const vb::Cents settled = kind == 0 ? credits : debits;
    const vb::Cents kept = bookAmount(deposit);
    Execution e;
    e.invoiced = kind == 0 ? debits : credits;
    if (kind == 0)
        e.received = credits + kept;
    if (kind == 1)
        e.paid = debits + kept;
    e.finalBalance = bookAmount(finalPrice) - settled - kept;
    e.balance = bookAmount(total) - settled - kept;
    return e;
}

// An unknown code leaves both texts at "0.00". So does a final price of zero or less for the final
// balance, which would otherwise come out as a meaningless negative figure once money has moved.
Balances ComputeBalances(const QString& code, int kind)
{
    Balances result;
    const auto contract = LoadContract(code);
    if (!contract)
        return result;
    const Execution e = ComputeExecution(code, kind, contract->total, contract->finalPrice, contract->deposit);
    if (bookAmount(contract->finalPrice) > vb::Cents())
        result.finalBalance = e.finalBalance.toText();
    result.contractBalance = e.balance.toText();
    return result;
}

// Asks for the finished state first, then vouchers, then own lines. As a contract with lines in
// any of these tables is refused, DeleteContract has just the CON_table row to remove.
QString DeleteRefusal(const QString& code, bool shownFinished)
{
    const QString named = QStringLiteral("[htcode]=") + bookQuote(code);
    const auto stored = LoadContract(code);
    if (shownFinished || (stored && stored->finished))
        return QStringLiteral("该合同已结束，不能删除！");
    if (mdlDAO::RecordExists(QStringLiteral("xpzk"), named) || mdlDAO::RecordExists(QStringLiteral("xpzk_Next"), named))
        return QStringLiteral("该合同凭证已执行，不能删除！");
    if (mdlDAO::RecordExists(QStringLiteral("CON_cash"), named))
        return QStringLiteral("该合同已执行，不能删除！");
    return {};
}

// Covers the contract row alone, without lines, and so matches storedContractSql but not
// ContractDigest; the two kinds of digest cannot be exchanged.
QHash<QString, QByteArray> ListedContractDigests()
{
    QHash<QString, QByteArray> digests;
    for (auto rs = mdlDAO::OpenRecordset(kContractColumns + QStringLiteral(" ORDER BY [code]")); !rs->eof(); rs->moveNext()) {
        loadedrecord::RowDigest digest;
        digest.addRow(*rs);
        digests.insert(bookText(rs->field(1)), digest.result());
    }
    return digests;
}

QString DeleteContract(const QString& code, bool shownFinished, const QByteArray& listed)
{
    // DeleteRefusal is asked again here because a voucher or line may have been added since the
    // register asked it.
    const auto refusal = [&] {
        if (!ContractExists(code))
            return QStringLiteral("该合同已被其他用户删除！");
        if (!loadedrecord::Unchanged(storedContractSql(code), listed))
            return loadedrecord::kChangedRecordMessage;
        return DeleteRefusal(code, shownFinished);
    };
    return mdlDAO::runCheckedWrite(refusal, [&] { bookExec(QStringLiteral("DELETE FROM [CON_table] WHERE [code]=") + bookQuote(code)); });
}

// ---------------------------------------------------------------- picker

bool AccountIsReceivable(const QString& accountCode)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [wlsx] FROM [qpyeyjlj] WHERE [facctid]=") + bookQuote(accountCode));
    if (rs->eof())
        return true;
    const QString attribute = bookText(rs->field(0));
    // Any other attribute, an empty one included, makes a known account not receivable.
    return attribute == QStringLiteral("应收账款") || attribute == QStringLiteral("预收账款");
}

// The registration day orders the rows but is not among the cells shown, so it travels beside them
// until the sort is done.
std::vector<QStringList> OpenContracts(const QString& category)
{
    struct Row {
        qint64 written;
        QStringList cells;
    };
    std::vector<Row> rows;
    for (auto rs = mdlDAO::OpenRecordset(
             QStringLiteral("SELECT * FROM [CON_table] WHERE [isno]=False AND [typename]=") + bookQuote(category));
         !rs->eof(); rs->moveNext()) {
        rows.push_back({bookDateKey(bookText(rs->field(QStringLiteral("writedate")))),
                        {ShowDate(bookText(rs->field(QStringLiteral("signdate")))), bookText(rs->field(QStringLiteral("code"))),
                         bookText(rs->field(QStringLiteral("name"))), bookText(rs->field(QStringLiteral("proname"))),
                         bookText(rs->field(QStringLiteral("Othername"))), bookText(rs->field(QStringLiteral("Total")))}});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        // Contracts registered on the same day follow by code, compared as text, so "10" comes
        // before "9". cells[1] is the code; reordering the cells changes this sort.
        return a.written != b.written ? a.written < b.written : a.cells[1] < b.cells[1];
    });
    std::vector<QStringList> cells;
    for (Row& row : rows)
        cells.push_back(std::move(row.cells));
    return cells;
}

QString ShowDate(const QString& stored)
{
    const auto when = vb::toDateTime(stored);
    return when ? when->date().toString(QStringLiteral("yyyy-MM-dd")) : stored;
}

// Month and day have no leading zeros here, unlike in ShowDate, which gives "2005-03-01" for the
// same day.
QString DateText(const QDate& date) { return date.toString(QStringLiteral("yyyy-M-d")); }

} // namespace ContractBook
