// FINANCE: its registration, the checks both windows run on a call, and the computation of the list
// window. Balance columns hold each account's balance signed by its own direction, so item
// sub-accounts are combined by direction before they add up to their account.
#include "periodend/store/FinanceFunction.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"

#include <map>
#include <vector>

namespace {

const QString kDebitDirection = QStringLiteral("借");
const QString kCreditDirection = QStringLiteral("贷");

// One fetch type: the column read is prefix followed by a month number, and previousMonth makes an
// opening figure come from the month before. Several names share a prefix, for instance the three
// opening balances on Z, so the name still matters after the column is chosen: rolledUpValue tells
// them apart.
struct FinanceFetchType {
    const char* name;
    const char* prefix;
    bool previousMonth;
};

// The sixteen fetch types and the column each reads.
constexpr FinanceFetchType kFinanceFetchTypes[] = {
    {"期初余额", "Z", true},           {"期初借方余额", "Z", true},      {"期初贷方余额", "Z", true},
    {"借方发生额", "FYDEBIT", false},   {"贷方发生额", "FYCREDIT", false}, {"借方累计发生额", "FDEBIT", false},
    {"贷方累计发生额", "FCREDIT", false}, {"期末余额", "Z", false},          {"期末借方余额", "Z", false},
    {"期末贷方余额", "Z", false},        {"期初数量", "S", true},           {"借方发生数量", "SYDEBIT", false},
    {"贷方发生数量", "SYCREDIT", false}, {"借方累计发生数量", "SDEBIT", false}, {"贷方累计发生数量", "SCREDIT", false},
    {"期末数量", "S", false},
};

// One row that takes part in the sum: an account of the requested range, or an item sub-account
// below one. The parent is an index and not a pointer because the vector grows while sub-accounts
// are appended.
struct FinanceEntry {
    QString code;
    QString direction;
    int parent = -1; // index of the level-1 entry of an item sub-account
    // False once a matching sub-account is found; the account then starts at zero and receives
    // only its items' values.
    bool ownValue = true;
    vb::Scaled value;
};

int financeMonth(const QString& p6)
{
    // Only the exact texts "1月份" to "12月份" name a month. Anything else, an empty argument
    // included, falls through to the book's current month in qpls.
    for (int n = 1; n <= 12; ++n) {
        if (p6 == QString::number(n) + QStringLiteral("月份"))
            return n;
    }
    return int(vb::Val(mdlDAO::GetScalar(QStringLiteral("SELECT Ue FROM qpls"))));
}

// How one item sub-account's value enters its account's.
vb::Scaled rolledUpValue(const QString& fetchType, const FinanceEntry& account, const FinanceEntry& item)
{
    const vb::Scaled zero;
    // Net balances are signed by each row's own direction, so an item of the opposite direction is
    // subtracted: under a debit account, a debit item of 100 and a credit item of 30 give 70.
    if (fetchType == QStringLiteral("期初余额") || fetchType == QStringLiteral("期末余额")) {
        const bool same = (account.direction == kDebitDirection) == (item.direction == kDebitDirection);
        return same ? item.value : -item.value;
    }
    // A one-sided balance takes each item on the side where it really stands. A credit item of -40
    // is a debit of 40 and counts as 40 here, while a debit item of -40 counts as zero and shows
    // up in the credit balance below.
    if (fetchType.endsWith(QStringLiteral("借方余额"))) {
        if (item.direction == kDebitDirection && item.value > zero)
            return item.value;
        return item.direction == kCreditDirection && item.value < zero ? -item.value : zero;
    }
    if (fetchType.endsWith(QStringLiteral("贷方余额"))) {
        if (item.direction == kCreditDirection && item.value > zero)
            return item.value;
        return item.direction == kDebitDirection && item.value < zero ? -item.value : zero;
    }
    // Movements and quantities are added as stored, whatever the directions of account and item.
    return item.value;
}

// Both ends are included and the comparison goes character by character, not by number: "BM10"
// lies between "BM1" and "BM2".
bool withinRange(const QString& text, const QString& low, const QString& high)
{
    return QString::compare(low, text) <= 0 && QString::compare(text, high) <= 0;
}

std::vector<FinanceEntry> financeEntries(const QStringList& p)
{
    // The ends may come in either order; 102 to 101 selects the same accounts as 101 to 102.
    const QString low = QString::compare(p[0], p[1]) <= 0 ? p[0] : p[1];
    const QString high = QString::compare(p[0], p[1]) <= 0 ? p[1] : p[0];
    struct Row {
        QString code, parent, direction, category;
    };
    // The chart is read once into memory because the item search below goes through all of it
    // again for each selected account.
    std::vector<Row> rows;
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT facctid, sjkm, jd, kmbj FROM qpyeyjlj WHERE NOT IsNull(facctid) AND facctid <> ''"));
    for (; !rs->eof(); rs->moveNext())
        rows.push_back({vb::Trim(vb::CStr(vb::Nz(rs->field(0), QString()))), vb::Trim(vb::CStr(vb::Nz(rs->field(1), QString()))),
                        vb::Trim(vb::CStr(vb::Nz(rs->field(2), QString()))), vb::Trim(vb::CStr(vb::Nz(rs->field(3), QString())))});
    rs->close();

    std::vector<FinanceEntry> entries;
    // Code length stands for the account level. The range 101 to 102 takes 101 and 102 but not
    // 10101, whose amount would otherwise be counted beside its parent's.
    for (const Row& row : rows) {
        if (row.code.size() == low.size() && withinRange(row.code, low, high))
            entries.push_back({row.code, row.direction});
    }
    // Without a category, or with both item codes empty, the accounts use their own columns. If
    // just one item code is empty it sorts first and becomes the low end, so the items up to the
    // other code match.
    if (p[2].isEmpty() || (p[3].isEmpty() && p[4].isEmpty()))
        return entries;
    const QString itemLow = QString::compare(p[3], p[4]) <= 0 ? p[3] : p[4];
    const QString itemHigh = QString::compare(p[3], p[4]) <= 0 ? p[4] : p[3];
    // Fixed before the loop, which appends to the same vector: the item rows added must not be
    // searched as accounts themselves.
    const int accounts = int(entries.size());
    for (int a = 0; a < accounts; ++a) {
        for (const Row& row : rows) {
            // The item code is what follows the first dash: "101-BM01" gives "BM01". The row must
            // also name this account as its parent and carry the requested category.
            const int dash = row.code.indexOf(u'-');
            if (dash < 0 || row.parent != entries[a].code || row.category != p[2])
                continue;
            if (!withinRange(row.code.mid(dash + 1).trimmed(), itemLow, itemHigh))
                continue;
            entries.push_back({row.code, row.direction, a});
            entries[a].ownValue = false;
        }
    }
    return entries;
}

} // namespace

cell::Cell::FunctionDefinition FinanceFunction::Definition()
{
    // Seven is also the number of arguments HelpText lists and Answer pads a short call to; the
    // three have to change together.
    return {QStringLiteral("财务专用函数"), QStringLiteral("Finance"), 0, 7, std::vector<int>(7, 1),
            std::vector<int>(7, 1), HelpText()};
}

QString FinanceFunction::HelpText()
{
    static const char* arguments[][3] = {{"p1", "科目起始代码", "101"}, {"p2", "科目结束代码", "102"},
                                         {"p3", "项目类别", "部门"},     {"p4", "项目起始代码", "BM01"},
                                         {"p5", "项目结束代码", "BM02"}, {"p6", "会计期间", "10月"},
                                         {"p7", "取数类型", "借方发生额"}};
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral(" FINANCE") + crlf + QStringLiteral(" 帐上取数") + crlf + crlf + QStringLiteral(" 语法")
                   + crlf + QStringLiteral(" Finance(p1,p2,p3,p4,p5,p6,p7)") + crlf;
    for (const auto& a : arguments)
        text += u' ' + QString::fromUtf8(a[0]) + QStringLiteral(" -- 字符串, ") + QString::fromUtf8(a[1])
                + QStringLiteral(",例如 \"") + QString::fromUtf8(a[2]) + u'"' + crlf;
    return text + QStringLiteral(" 返回值") + crlf + QStringLiteral(" 数值型") + crlf;
}

void FinanceFunction::InitCell(cell::Cell& sheet)
{
    // The handler keeps a pointer to this object, so the object must neither move nor be destroyed
    // while the sheet can still call it.
    sheet.setFunctionHandler([this](cell::FunctionCall& call) { Answer(call); });
    if (sheet.DefineFunction(Definition()))
        return;
    if (owner_ == Owner::List)
        dialogs::MsgBox(QStringLiteral("财务专用函数设置时出错 !"), dialogs::vbExclamation, dialogs::defaultTitle());
    else
        dialogs::MsgBox(QStringLiteral("财务专用函数设置时出错 !"), dialogs::vbOKOnly);
}

// Completes p in place, so Compute later finds both ends of the range filled. The fetch type is
// only tested for being present; an unknown name passes and is met in Compute.
QString FinanceFunction::Check(QStringList& p) const
{
    const bool list = owner_ == Owner::List;
    if (p[6].isEmpty())
        return list ? QStringLiteral("请指定取数类型！") : QStringLiteral("取数类型参数为空错误 ！");
    if (p[0].isEmpty())
        p[0] = p[1];
    if (p[1].isEmpty())
        p[1] = p[0];
    if (p[0].isEmpty())
        return list ? QStringLiteral("请指定科目代码范围！") : QStringLiteral("科目参数为空错误 ！");
    // financeEntries selects by the length of the low code alone, so ends of different lengths
    // would not describe one range.
    if (p[0].size() != p[1].size())
        return list ? QStringLiteral("起始科目和结束科目必须是同级科目！") : QStringLiteral("起始科目和结束科目必须是同级科目 ！");
    for (const QString& code : {p[0], p[1]}) {
        if (!mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"), QStringLiteral("Facctid = ") + mdlDAO::QuoteSql(code)))
            return list ? QStringLiteral("公式中引用的科目代码不存在！") : QStringLiteral("科目参数不存在！");
    }
    return {};
}

void FinanceFunction::Answer(cell::FunctionCall& call)
{
    if (owner_ == Owner::Editor && !flag)
        return;
    // Surplus arguments are dropped and absent ones become empty strings, which lets Check and
    // Compute index p[0] to p[6] without testing the size.
    QStringList p = call.args.mid(0, 7);
    while (p.size() < 7)
        p << QString();
    const QString refusal = Check(p);
    if (!refusal.isEmpty()) {
        dialogs::MsgBox(refusal, dialogs::vbExclamation, dialogs::defaultTitle());
        call.result = cell::kError;
        errorMark = cell::kError;
        return;
    }
    // With the flag off, the list window still checks and reports but computes nothing. An unknown
    // fetch type leaves call.result as it came.
    if (owner_ == Owner::List && flag) {
        if (const std::optional<vb::Scaled> value = Compute(p))
            call.result = vb::Exact::fromScaled(*value);
    }
}

QString FinanceFunction::ColumnOf(const QString& fetchType, int month)
{
    for (const FinanceFetchType& type : kFinanceFetchTypes) {
        if (fetchType != QString::fromUtf8(type.name))
            continue;
        // An opening figure is the previous month's closing one: 期初余额 reads Z2 for month 3 and Z13
        // for month 1, while 借方发生额 reads FYDEBIT3 for month 3.
        const int n = type.previousMonth ? (month == 1 ? 13 : month - 1) : month;
        return QString::fromLatin1(type.prefix) + QString::number(n);
    }
    return {};
}

QStringList FinanceFunction::FetchTypes()
{
    QStringList types;
    for (const FinanceFetchType& type : kFinanceFetchTypes)
        types << QString::fromUtf8(type.name);
    return types;
}

std::optional<vb::Scaled> FinanceFunction::Compute(const QStringList& p)
{
    const QString column = ColumnOf(p[6], financeMonth(p[5]));
    if (column.isEmpty())
        return std::nullopt;
    std::vector<FinanceEntry> entries = financeEntries(p);

    // Each figure exactly, to the cent or to the book's quantity decimals, and so is their sum.
    const int decimals = column.startsWith(QLatin1Char('S'), Qt::CaseInsensitive) ? mdlGlobal::gintQtyDigits : 2;
    std::map<QString, vb::Scaled> values;
    // The column name is built from the fetch type table and a number, never from the text of the
    // call.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT facctid, [%1] FROM qpyeyjlj").arg(column));
    for (; !rs->eof(); rs->moveNext())
        values.emplace(vb::Trim(vb::CStr(vb::Nz(rs->field(0), QString()))),
                       vb::ValExact(vb::Trim(vb::CStr(vb::Nz(rs->field(1), QString()))), decimals));
    rs->close();
    // Accounts replaced by their items are skipped and stay at zero. An entry without a row in the
    // map counts as zero too.
    for (FinanceEntry& e : entries) {
        if (!e.ownValue)
            continue;
        const auto found = values.find(e.code);
        e.value = found == values.end() ? vb::Scaled() : found->second;
    }
    // One pass is enough, since items hang directly below accounts and are never parents
    // themselves. Nothing is appended here, so the reference e stays valid while its parent
    // changes.
    for (const FinanceEntry& e : entries) {
        if (e.parent >= 0)
            entries[e.parent].value += rolledUpValue(p[6], entries[e.parent], e);
    }
    // Only accounts are added up; their items are already inside them and would count twice.
    vb::Scaled sum;
    for (const FinanceEntry& e : entries) {
        if (e.parent < 0)
            sum += e.value;
    }
    return sum;
}
