// The steps the inventory document saves share.
#include "inventory/store/JxcSave.h"

#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "inventory/store/JxcNumberEdit.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/KvJxc.h"
#include "platform/jet/AllOrNothing.h"
#include "platform/vb/PlainText.h"

#include <QDate>

#include <cmath>

namespace JxcSave {

namespace {

using JxcSql::q;

// TakeNewKeys reads these counters and AdvanceCounters moves them, so both have to use the same
// key. With different keys, the number a document took would be handed out again.
const QString kFlowKey = QStringLiteral("进销存业务流");
const QString kStockKey = QStringLiteral("smallid");

// Builds the inside of an SQL IN (...), each value quoted by q. An empty list gives empty text, so
// a caller passes at least one value.
QString inList(const QStringList& values)
{
    QStringList literals;
    for (const QString& value : values)
        literals << q(value);
    return literals.join(u',');
}

// The first word of type 记帐凭证 in table order; nullopt when the book has none.
std::optional<QString> firstJournalWord()
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [lb] FROM [m4box] WHERE [pzlbsx]='记帐凭证'"));
    if (rs->eof())
        return std::nullopt;
    return JxcSql::text(rs, QStringLiteral("lb"));
}

int voucherRefusal(int written)
{
    switch (written) {
    case Kv_Jxc::kMonthClosed: return kMonthClosed;
    case Kv_Jxc::kTooManyLines: return kVoucherTooLong;
    case Kv_Jxc::kVoucherDbError: return kDatabaseError;
    case Kv_Jxc::kVoucherUnbalanced: return kVoucherUnbalanced;
    case Kv_Jxc::kVoucherOutsideBookYear: return kOutsideBookYear;
    default: return kVoucherLine + written;
    }
}

QString rowText(const char* before, int row, const QString& middle, const char* after)
{
    return QString::fromUtf8(before) + QString::number(row) + middle + QString::fromUtf8(after);
}

} // namespace

void Grid::set(int row, int column, const QString& text)
{
    // The lookup creates the row when it is new, and the loop pads it with empty cells up to the
    // column. Setting column 4 in a row of two cells appends three, so the assignment below stays
    // inside the list.
    QStringList& cells = rows_[row];
    while (cells.size() <= column)
        cells.append(QString());
    cells[column] = text;
}

QString Grid::cell(int row, int column) const
{
    // Uses find because operator[] would add an empty row on a mere read. QStringList::value then
    // gives an empty string past the end of the row.
    const auto it = rows_.find(row);
    return it == rows_.end() ? QString() : it->second.value(column);
}

QStringList Grid::row(int row) const
{
    const auto it = rows_.find(row);
    return it == rows_.end() ? QStringList() : it->second;
}

void Grid::trim()
{
    for (auto& [row, cells] : rows_)
        for (QString& cell : cells)
            cell = cell.trimmed();
}

void DocumentInput::setField(int n, const QString& text)
{
    while (fields.size() <= n)
        fields.append(QString());
    fields[n] = text;
}

// The second part between dashes: "2024-3-15" gives 3. A date without that part, or with letters
// in it, gives 0.
int DocumentInput::month() const { return date.section(u'-', 1, 1).trimmed().toInt(); }

void DocumentInput::trimTexts()
{
    for (QString& text : fields)
        text = text.trimmed();
    grid.trim();
}

// The result lives outside the transaction body, so a refusal code outlasts the rollback it
// causes. The body may run more than once and each run overwrites the result, so the body must
// start afresh each time, as the template overload does by copying the input again.
int RunSave(const std::function<int()>& body)
{
    try {
        int result = kSaved;
        mdlDAO::runRetryingTransaction([&] {
            // a refusal or a failure rolls the whole save back, so its statements need no savepoint each
            const jet::AllOrNothing whole(mdlDAO::AcctBook().get());
            result = body();
            // False for any code but kSaved: this is what turns a refusal into a rollback without
            // an exception.
            return result == kSaved;
        });
        return result;
    } catch (const std::exception& error) {
        // Recorded before returning, because kDatabaseError itself carries no text and the error
        // box reads LastError.
        RecordError(error);
        return kDatabaseError;
    }
}

void RecordError(const std::exception& error) { Kv_Jxc::RecordError(error); }

const mdlGlobal::RuntimeError& LastError() { return Kv_Jxc::LastError(); }

bool IsMonthClosed(const DocumentInput& doc) { return Kv_Jxc::IsMonthClosed(doc.month()); }

int CheckBookYear(const DocumentInput& doc)
{
    // The typed date is judged first and without a query. The stored date matters as well:
    // otherwise a document of another year could be moved into this one by retyping its date.
    if (!Kv_Jxc::IsInBookYear(doc.date.trimmed()))
        return kOutsideBookYear;
    if (doc.isNew)
        return kSaved;
    auto stored = mdlDAO::OpenRecordset(QStringLiteral("SELECT [fsrq] FROM [jxcgczb] WHERE [djlx]=%1 AND [id]=%2")
                                            .arg(q(doc.type), QString::number(WholeNumber(doc.id))));
    // A document no longer stored passes here, since there is no stored date left to judge.
    return stored->eof() || Kv_Jxc::IsInBookYear(stored->field(0)) ? kSaved : kOutsideBookYear;
}

int CheckUnchanged(const DocumentInput& doc)
{
    // Ordered so that the database is asked only for a stored document whose digest the form
    // handed over. The existence check comes before the digest comparison, so a deleted document
    // is not reported as changed.
    if (doc.isNew || doc.loaded.isEmpty() || !StoredNumber(doc.type, doc.id))
        return kSaved;
    return Kv_Jxc::DocumentDigestById(doc.type, doc.id) == doc.loaded ? kSaved : kDocumentChanged;
}

// Nothing is reserved here. The keys are used up only when AdvanceCounters runs with the same
// stockDocument flag; with a different one the stock counter would stay on a number already taken,
// or skip one.
void TakeNewKeys(DocumentInput& doc, bool stockDocument)
{
    doc.flow = Kv_Jxc::GetNextCounter(kFlowKey);
    doc.id = Kv_Jxc::GetNextCounter(doc.type);
    if (stockDocument)
        doc.smallId = Kv_Jxc::GetNextCounter(kStockKey);
}

void AdvanceCounters(const QString& type, bool stockDocument)
{
    Kv_Jxc::IncrementCounter(kFlowKey);
    Kv_Jxc::IncrementCounter(type);
    if (stockDocument)
        Kv_Jxc::IncrementCounter(kStockKey);
    // The document number has its own numbering row, kept by KvJxc apart from the three Kv_Jxc
    // counters above.
    KvJxc::AdvanceDocumentNumber(type);
}

void FinishSave(const DocumentInput& doc, bool stockDocument)
{
    if (doc.isNew)
        AdvanceCounters(doc.type, stockDocument);
    // Field 6 is the summary that HeaderColumns stores as zy. It is remembered for new and
    // rewritten documents alike.
    Kv_Jxc::RememberDocumentSummary(doc.type, doc.field(6));
}

std::optional<QString> StoredNumber(const QString& type, const QString& id)
{
    // The id stands unquoted in the SQL, so it passes through WholeNumber first and only a plain
    // integer reaches the statement.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [dh] FROM [jxcgczb] WHERE [djlx]=%1 AND [id]=%2")
                                        .arg(q(type), QString::number(WholeNumber(id))));
    if (rs->eof())
        return std::nullopt;
    return JxcSql::text(rs, QStringLiteral("dh"));
}

// Follows a renumbered document into the headers made from it; RepointSettlements does the same
// for the lines that settle it. An unchanged number needs no update.
void RepointSources(const QStringList& types, const QString& oldNumber, const QString& newNumber)
{
    if (oldNumber == newNumber)
        return;
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [ydh]=%1 WHERE [djlx] IN (%2) AND [ydh]=%3")
                           .arg(q(newNumber), inList(types), q(oldNumber)));
}

void RepointSettlements(const QString& type, const QString& oldNumber, const QString& newNumber)
{
    if (oldNumber == newNumber)
        return;
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgcfb] SET [yddh]=%1 WHERE [djlx]=%2 AND [yddh]=%3")
                           .arg(q(newNumber), q(type), q(oldNumber)));
}

void RemoveStored(const DocumentInput& doc)
{
    // Goes by type and id, not by number, so a document whose number was edited in the form is
    // still found.
    Kv_Jxc::DeleteDocumentById(doc.type, WholeNumber(doc.id));
}

// A stored document keeps the flow, id and stock number it came with and is written again under
// them. Only a new one draws keys.
void ClearForRewrite(DocumentInput& doc, bool stockDocument)
{
    if (doc.isNew)
        TakeNewKeys(doc, stockDocument);
    else
        RemoveStored(doc);
}

int CheckCodes(std::initializer_list<CodeCheck> checks)
{
    // The order of the list decides which refusal the user sees when several codes are lacking. An
    // empty code is refused without a lookup.
    for (const CodeCheck& check : checks)
        if (check.code.isEmpty() || !Kv_Jxc::CodeExists(check.role, check.code))
            return check.refusal;
    return kSaved;
}

int CheckNumberFree(const QString& type, const QString& number)
{
    // The check is given no id, so it cannot tell the document's own stored copy from another
    // document. A save that keeps its number removes that copy first or does not ask.
    return Kv_Jxc::IsDocumentNumberFree(type, number) ? kSaved : kNumberTaken;
}

void AddVoucherColumns(QVariantMap& header, const StoredVoucher& voucher)
{
    header.insert(QStringLiteral("pzlx"), voucher.word);
    header.insert(QStringLiteral("pzh"), voucher.number);
}

vb::Cents StoredTotal(const QString& type, const QString& number)
{
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT [zhj] FROM [jxcgczb] WHERE [djlx]=%1 AND [dh]=%2").arg(q(type), q(number)));
    if (rs->eof())
        return {};
    // Zhj holds cents as text, so "12345.00" is 12345 cents, that is 123.45 yuan, and must not be
    // multiplied by 100.
    return vb::Cents::fromCents(WholeNumber(JxcSql::text(rs, QStringLiteral("zhj"))));
}

int CheckVoucherTotal(const VoucherInput& voucher, const StoredVoucher& stored, vb::Cents booked)
{
    // BookVoucher leaves the number empty when it booked nothing, and then there is nothing to
    // compare.
    if (stored.number.isEmpty())
        return kSaved;
    vb::Cents debits;
    for (const Kv_Jxc::VoucherLine& line : voucher.lines)
        debits += line.debit;
    // Signs are dropped on both sides: debits of -50000 cents match a document that books 50000.
    const auto magnitude = [](vb::Cents c) { return c.cents() < 0 ? -c : c; };
    return magnitude(debits) == magnitude(booked) ? kSaved : kVoucherTotal;
}

void DateVoucher(VoucherInput& voucher, const QString& date)
{
    Kv_Jxc::VoucherHeader& header = voucher.header;
    const int year = date.section(u'-', 0, 0).trimmed().toInt();
    const int month = date.section(u'-', 1, 1).trimmed().toInt();
    // Has to be worked out before the header's year and month are overwritten. With a voucher of
    // 2024-3-20, a document dated 2024-3-5 keeps day 20, while one dated 2024-4-5 takes day 5. A
    // day that does not exist in the month, such as 0, is replaced too.
    const bool keepsDay = header.year == year && header.month == month && QDate::isValid(year, month, header.day);
    header.year = year;
    header.month = month;
    if (!keepsDay)
        header.day = date.section(u'-', 2, 2).trimmed().toInt();
}

void DropVoucher(VoucherInput& voucher)
{
    const QString number = vb::Trim(voucher.number);
    // The first argument is true only for a voucher that has a number and was to be rewritten
    // under it. A new document's default "1" has keepNumber off and so claims no stored voucher.
    Kv_Jxc::DeleteOldVoucher(!number.isEmpty() && voucher.keepNumber, number, voucher.word, voucher.header.year,
                             voucher.header.month);
    // Cleared so that the document no longer names a voucher; the next save then sees hasNumber as
    // false.
    voucher.number.clear();
}

int BookVoucher(VoucherInput& voucher, bool savedBefore, VoucherKind kind, StoredVoucher& stored)
{
    // Emptied before any return, so a refusal or a separated ledger cannot leave an earlier
    // voucher's columns to be stored.
    stored = {};
    const bool hasNumber = !vb::Trim(voucher.number).isEmpty();
    const bool joined = KvJxc::IsJoinedWithLedger();
    // The question about the separation is answered for the state the form saw: asked again here.
    if (voucher.joinedAsShown && *voucher.joinedAsShown != joined) {
        // A module joined meanwhile is refused whether or not there is a voucher, since the form
        // did not settle one for the ledger. A separated one is refused only when a stored voucher
        // would be deleted; otherwise the save goes on and books none.
        if (joined)
            return kLedgerJoined;
        if (hasNumber && voucher.keepNumber)
            return kLedgerSeparated;
    }
    if (!joined) {
        DropVoucher(voucher);
        return kSaved;
    }
    // Looked up even when the voucher names its own word, so a book without any such word refuses
    // every voucher.
    const auto journalWord = firstJournalWord();
    if (!journalWord)
        return kNoVoucherWord;
    const QString word = voucher.word.isEmpty() ? *journalWord : voucher.word;

    Kv_Jxc::VoucherHeader header = voucher.header;
    header.module = QStringLiteral("进销存");
    header.word = word;
    header.oldNumber = voucher.number;
    header.number = voucher.number;
    // A document saved before without a voucher number has nothing to replace: keepNumber true,
    // savedBefore true and an empty number give false, and the voucher is written as a new one.
    header.replace = voucher.keepNumber && !(savedBefore && !hasNumber);
    const int written = kind == VoucherKind::Dealings ? Kv_Jxc::WriteDealingsVoucher(header, voucher.lines)
                                                      : Kv_Jxc::WriteVoucher(header, voucher.lines);
    // Success is a negative result, because 0 is already a refusal: that of the first voucher
    // line.
    if (written >= 0)
        return voucherRefusal(written);
    // Handed back only after success. The number is read from the header, where the writer may
    // have put another than the one passed in.
    voucher.word = word;
    voucher.number = header.number;
    stored = {word, header.number};
    return kSaved;
}

void LineWriter::write(QVariantMap columns)
{
    // These three replace any value the caller put under the same names. The count rises before
    // use, so the first line is number 1.
    columns.insert(QStringLiteral("djlx"), type_);
    columns.insert(QStringLiteral("dh"), number_);
    columns.insert(QStringLiteral("sxh"), ++count_);
    insert_.insert(columns);
}

void LineWriter::write(std::vector<QVariant> values)
{
    // The values are matched to columns by position only. The constructor that takes columns
    // appends djlx, dh and sxh last, so they are added here in that same order and the caller
    // passes exactly its own columns.
    values.emplace_back(type_);
    values.emplace_back(number_);
    values.emplace_back(++count_);
    insert_.insert(std::move(values));
}

void InsertHeader(const QVariantMap& columns) { mdlDAO::InsertRow(QStringLiteral("jxcgczb"), columns); }

// The total and the voucher columns are not included; AddVoucherColumns adds the latter.
QVariantMap HeaderColumns(const DocumentInput& doc, const QString& number)
{
    return {{QStringLiteral("id"), WholeNumber(doc.id)},
            {QStringLiteral("djlx"), doc.type},
            {QStringLiteral("fsrq"), doc.date},
            {QStringLiteral("dh"), number},
            {QStringLiteral("zy"), vb::WithoutControlChars(doc.field(6))},
            {QStringLiteral("jsra"), doc.field(9)},
            {QStringLiteral("zdr"), doc.preparer},
            {QStringLiteral("LSZD3"), doc.flow}};
}

// An empty batch becomes a null value and not 0, which would read as a batch number.
QVariant BatchValue(const QString& batch) { return batch.isEmpty() ? QVariant() : QVariant(WholeNumber(batch)); }

// Read digit for digit: cents past 2^53 would lose their last digits through a double.
qint64 WholeNumber(const QString& text)
{
    if (const auto exact = KvJxc::PlainNumber(text, 0))
        return exact->units();
    // Text the exact reader does not take is read as a double and rounded half away from zero: 2.5
    // becomes 3 and -2.5 becomes -3.
    return qint64(std::llround(vb::Val(text)));
}

// Converts the unit, so "12345" reads as 123.45; CentsText below keeps the figure in cents and
// only appends the decimals.
QString YuanText(const QString& cents) { return WholeCents(cents).toText(); }

vb::Cents WholeCents(const QString& cents) { return vb::Cents::fromCents(WholeNumber(cents)); }

QString CentsText(vb::Cents total) { return QString::number(total.cents()) + QStringLiteral(".00"); }

QString ResultMessage(int code, Form form, const Grid& grid, const std::vector<Kv_Jxc::VoucherLine>& voucher)
{
    if (code >= 1 && code <= kGridRows)
        return rowText("第", code, QStringLiteral("条记录的货物代码'") + grid.cell(code, 0), "'已被其他用户修改，请重新输入！");
    // Gives the row for base + 1 to base + 199, otherwise 0, which fails the tests below: 1503 is
    // row 3 of kBatchConflict. The bases lie at least 200 apart so that no two ranges overlap, and
    // a new base has to keep that distance.
    const auto rowOf = [code](int base) { return code > base && code <= base + kGridRows ? code - base : 0; };
    if (const int row = rowOf(kBatchMissing))
        return rowText("第", row, {}, "条记录的货物是个别计价，批次不能未空！");
    if (const int row = rowOf(kBatchConflict)) {
        // One code with opposite meanings: goods going out need a batch that exists, goods coming
        // in one that does not.
        switch (form) {
        case Form::Transfer: return rowText("第", row, {}, "条分记录批次在调出仓内不存在，请重新输入！");
        case Form::StockOut:
        case Form::CashSale: return rowText("第", row, {}, "条分记录批次不存在，请重新输入！");
        default: return rowText("第", row, {}, "条分记录批次已存在，请重新输入！");
        }
    }
    if (const int row = rowOf(kBatchInReceiving))
        return rowText("第", row, {}, "条分记录批次在调入仓内已存在，请重新输入！");
    if (const int row = rowOf(kOverSettled))
        return form == Form::Receipt ? rowText("第", row, {}, "条记录的本次收款不能大于未收金额！")
                                     : rowText("第", row, {}, "条记录的本次付款不能大于未付金额！");
    if (const int row = rowOf(kOverReturned))
        return rowText("第", row, {}, "条记录的实退数量不能大于应退数量！");
    if (const int row = rowOf(kOverDrawn))
        return form == Form::StockIn ? rowText("第", row, {}, "条记录的入库数量不能大于退货单的实退数量！")
                                     : rowText("第", row, {}, "条记录的出库数量不能大于退货单的实退数量！");
    if (code >= kVoucherLine && code < kVoucherLine + Kv_Jxc::kMaxVoucherLines) {
        const size_t k = size_t(code - kVoucherLine);
        // The index comes from the save, the lines from the caller. A list shorter than the index
        // gives an empty account instead of a read past its end.
        const QString account = k < voucher.size() ? voucher[k].code : QString();
        return QStringLiteral("生成凭证的科目‘%1’已被其他用户修改，请重新输入！").arg(account);
    }
    switch (code) {
    case kDocumentGone: return QStringLiteral("此单据已被其他用户删除，您不能修改！");
    case kDocumentChanged: return QStringLiteral("此单据已被其他用户修改，请重新打开后再修改！");
    case kLedgerSeparated: return QStringLiteral("进销存已被其他用户与帐务系统分离，保存单据将会删除已生成的凭证，请重新保存！");
    case kLedgerJoined: return QStringLiteral("进销存已被其他用户与帐务系统结合使用，请重新保存！");
    case kUnknownSupplier: return QStringLiteral("供应商代码已被其他用户修改，请重新输入！");
    case kUnknownCustomer: return QStringLiteral("客户代码已被其他用户修改，请重新输入！");
    case kUnknownStaff:
        return form == Form::CashSale ? QStringLiteral("业务员代码已被其他用户修改，请重新输入！")
                                      : QStringLiteral("经手人代码已被其他用户修改，请重新输入！");
    case kUnknownDepartment: return QStringLiteral("部门代码已被其他用户修改，请重新输入！");
    case kUnknownWarehouse:
        return form == Form::Transfer ? QStringLiteral("调出仓库的代码已被其他用户修改，请重新输入！")
                                      : QStringLiteral("仓库代码已被其他用户修改，请重新输入！");
    case kNumberTaken: return QStringLiteral("此单号已存在，请重新输入！");
    case kMonthClosed: return QStringLiteral("本月份已结帐，请更改月份！");
    case kUnknownReceivingWarehouse: return QStringLiteral("调入仓库的代码已被其他用户修改，请重新输入！");
    case kOutsideBookYear: return QStringLiteral("单据日期不在本会计年度内，不能保存！");
    case kNoWarehouse: return QStringLiteral("所有仓库已被删除，您不能保存调价单！");
    case kUnknownChangeType: return QStringLiteral("变动类型已被删除，您不能保存！");
    case kNoVoucherWord: return QStringLiteral("凭证字已被删除，不能生成记帐凭证！");
    case kVoucherTooLong: return QStringLiteral("凭证分录超过211行，不能生成凭证！");
    case kVoucherTotal: return QStringLiteral("凭证金额与单据金额不一致，请重新生成凭证！");
    // Kept empty for errors shown elsewhere as well as for kSaved, so a caller tells success by
    // the code and not by an empty message.
    default: return {};
    }
}

} // namespace JxcSave
