// The cost carry-forward run and its wizard. Every document line taken gives a debit and a credit of
// the same amount; the pairs merge into one voucher line per account and side. The voucher, the marks
// of the documents it took and the carry-forward row are one transaction: a voucher without its marks
// would be carried a second time, marks without their voucher would never be.
#include "inventory/posting/JxcCarryForward.h"

#include "core/FormRegistry.h"
#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/module/JxcGridList.h"
#include "inventory/reports/JxcReportCells.h"
#include "inventory/store/JxcOpenLines.h"
#include "inventory/store/JxcSave.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/KvJxc.h"
#include "inventory/store/KvJxcProposal.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/KV_Time.h"
#include "ledger/store/mAccount.h"
#include "platform/vb/vb.h"
#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/entry/ACCT_PubWindows.h"
#include "vouchers/store/VoucherMarks.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QSet>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

JXC_REGISTER_FORM_NAMED(JxcCarryForwardWizard, "结转存货成本")

namespace JxcCarryForward {

// Named rather than anonymous: the sources are compiled in unity batches.
namespace CarryForwardSteps {

using JxcSql::foldedCode;
using JxcSql::q;

void warn(const QString& text, const QString& title = dialogs::defaultTitle())
{
    mAccount::RestoreMousePointer();
    dialogs::MsgBox(text, dialogs::vbExclamation, title);
}


// An account as the goods row names it: code, class and item of its auxiliary accounting.
struct NamedAccount {
    QString account, klass, item;
    bool operator==(const NamedAccount&) const = default;
};

size_t qHash(const NamedAccount& named, size_t seed = 0) { return qHashMulti(seed, named.account, named.klass, named.item); }

// The goods row a line names, read for all the lines' codes at once: every line has its accounts,
// where a look-up per item was a statement each.
struct Goods {
    bool exists = false;
    QString name;
    NamedAccount stock;     // CHLBDYKM, CHHSXML, CHHSXM
    NamedAccount salesCost; // chxscbkm, chhsxml2, chhsxm2
};

// One document line as the run reads it.
struct SourceLine {
    QString type;
    QString item;
    QString quantity; // sl as stored (the warehouse code on a price adjustment)
    vb::Cents amount; // the cost carried: qian, or minus je of a material return
    QString account, klass, auxItem; // the document's own account
    Goods goods;
};

// The lines a run takes, and what they were built from.
struct Selection {
    std::vector<SourceLine> lines;
    BuiltFrom from;
};

// The goods rows of the codes given, by their folded code: the code is the primary key of cunhuodaima
// and compares without case, so each code names one row or none. Read a few hundred codes a
// statement, where joining the goods to every line would look each one up for each of its lines;
// when the codes name most of the list, the whole list in one statement, where the chunks would each
// be parsed and looked up code by code. Rows no code names are held but never asked for.
QHash<QString, Goods> readGoods(const QStringList& codes)
{
    constexpr int kChunk = 400;
    const QString columns = QStringLiteral("SELECT [chdm], [chmc], [CHLBDYKM], [CHHSXML], [CHHSXM], [chxscbkm], [chhsxml2], [chhsxm2] "
                                           "FROM [cunhuodaima]");
    QHash<QString, Goods> goods;
    const auto readRows = [&goods](const QString& sql) {
        auto rs = mdlDAO::OpenRecordset(sql, jet::dbOpenForwardOnly);
        const JxcReportCells::RowCells cells(*rs);
        // by their place in the SELECT above
        const auto text = [&cells](int column) { return cells.text(column); };
        for (; !rs->eof(); rs->moveNext()) {
            Goods row;
            row.exists = true;
            row.name = text(1);
            row.stock = {text(2), text(3), text(4)};
            row.salesCost = {text(5), text(6), text(7)};
            goods.insert(foldedCode(cells.raw(0)), row);
        }
    };
    if (codes.size() > kChunk) {
        const qint64 listed = vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT COUNT(*) FROM [cunhuodaima]")), 0).toLongLong();
        if (listed <= 2 * qint64(codes.size())) {
            readRows(columns);
            return goods;
        }
    }
    for (int i = 0; i < codes.size(); i += kChunk) {
        QStringList quoted;
        for (const QString& code : codes.mid(i, kChunk))
            quoted << q(code);
        readRows(columns + QStringLiteral(" WHERE [chdm] IN (%1)").arg(quoted.join(u',')));
    }
    return goods;
}

Selection selectLines(Kind kind, const Period& p)
{
    Selection selection;
    selection.from.kind = kind;
    // taken before the read: a change committed while the lines are read moves it as well
    if (const jet::DatabasePtr book = mdlDAO::AcctBook())
        selection.from.stamp = book->changeStamp();
    std::vector<SourceLine>& lines = selection.lines;
    // Each stored code once, and of each line the place of its code there (-1 for a Null code, which
    // names no goods): a month's lines name the same goods many times over.
    QStringList codes;
    QHash<QString, qsizetype> placeOf;
    std::vector<qsizetype> codeOf;
    {
        // read as the statement steps, the cells from the engine's bytes: a month holds tens of
        // thousands of lines, and holding them all as values first cost as much as using them
        auto rs = mdlDAO::OpenRecordset(
            QStringLiteral("SELECT h.[djlx], l.[hwdm], l.[sl], l.[je], l.[qian], h.[kjkm], h.[hsxml], h.[hsxmdm], h.rowid "
                           "FROM [jxcgczb] AS h INNER JOIN [jxcgcfb] AS l ON l.[djlx]=h.[djlx] AND l.[dh]=h.[dh] "
                           "WHERE %1 ORDER BY h.[smallid], h.rowid, l.[sxh], l.rowid")
                .arg(takenDocuments(kind, p)),
            jet::dbOpenForwardOnly);
        const JxcReportCells::RowCells cells(*rs);
        // by their place in the SELECT above
        const auto text = [&cells](int column) { return cells.text(column); };
        // The document's columns, read once for its lines, which follow one another.
        std::optional<qint64> document;
        QString type, account, klass, auxItem;
        for (; !rs->eof(); rs->moveNext()) {
            if (const qint64 row = rs->field(8).toLongLong(); row != document) {
                document = row;
                type = vb::UCase(text(0));
                account = text(5);
                klass = text(6);
                auxItem = text(7);
            }
            SourceLine line;
            line.type = type;
            line.amount = line.type == QStringLiteral("J22") ? -storedAmount(text(3)) : storedAmount(text(4));
            if (line.amount.isZero())
                continue;
            qsizetype place = -1;
            QString code;
            if (cells.bytes(1) || !vb::IsNull(cells.field(1))) {
                code = cells.raw(1);
                const auto known = placeOf.constFind(code);
                if (known != placeOf.constEnd()) {
                    place = *known;
                } else {
                    place = codes.size();
                    placeOf.insert(code, place);
                    codes << code;
                }
            }
            line.item = vb::Trim(code);
            line.quantity = text(2);
            line.account = account;
            line.klass = klass;
            line.auxItem = auxItem;
            codeOf.push_back(place);
            selection.from.cost += line.amount;
            lines.push_back(std::move(line));
        }
    }
    const QHash<QString, Goods> goods = readGoods(codes);
    std::vector<Goods> goodsOf; // of each code
    goodsOf.reserve(size_t(codes.size()));
    for (const QString& code : codes)
        goodsOf.push_back(goods.value(foldedCode(code)));
    for (size_t i = 0; i < lines.size(); ++i) {
        if (codeOf[i] >= 0)
            lines[i].goods = goodsOf[size_t(codeOf[i])];
    }
    return selection;
}

// An account checked for a voucher line: its posting code (with "-item") and full name.
struct PostingAccount {
    QString code;
    QString name;
    QString klass;
};

// The checks of one build, remembered per account so that a month of many lines asks the chart once
// per account; a refusal ends the build, so only accepted accounts are kept.
class AccountChecks {
public:
    // context() names the account in a refusal; it is only built for an account not yet accepted.
    template <typename Context>
    std::optional<PostingAccount> check(const NamedAccount& named, const Context& context)
    {
        if (const auto known = accepted_.constFind(named); known != accepted_.constEnd())
            return *known;
        QString account = named.account;
        QString klass = named.klass;
        QString item = named.item;
        QString fullName;
        QString itemName;
        if (!KvJxc::CheckPostingAccount(account, klass, item, fullName, itemName, context()))
            return std::nullopt;
        const PostingAccount checked{account, fullName, klass};
        accepted_.insert(named, checked);
        return checked;
    }

    // The goods' stock account (GetItemStockAccount on the row read with the line): none for goods
    // gone from the list, and a warning for goods whose stock account was deleted.
    std::optional<PostingAccount> stockAccount(const SourceLine& line)
    {
        const Goods& goods = line.goods;
        if (!goods.exists)
            return std::nullopt;
        if (goods.stock.account.isEmpty() && !warnedStock_.contains(line.item)) {
            warnedStock_.insert(line.item);
            warn(QStringLiteral("货物【") + line.item + u'-' + goods.name + QStringLiteral("】的所属存货科目已被删除，请重新输入！"));
        }
        return check(goods.stock, [&] { return line.item + QStringLiteral("的所属存货类别的"); });
    }

    // The goods' sales-cost account (GetGoodsSalesAccount on the row read with the line).
    std::optional<PostingAccount> salesCostAccount(const SourceLine& line, int row)
    {
        if (!line.goods.exists) {
            warn(QStringLiteral("第") + QString::number(row) + QStringLiteral("条记录的货物代码已被其他用户删除，请重新输入！"));
            return std::nullopt;
        }
        return check(line.goods.salesCost, [&] { return line.item + QStringLiteral("的销售成本的"); });
    }

    std::optional<PostingAccount> settingAccount(const QString& setting, const QString& context)
    {
        NamedAccount named;
        KvJxc::GetSettlementAccount(setting, named.account, named.klass, named.item);
        return check(named, [&] { return context; });
    }

private:
    QHash<NamedAccount, PostingAccount> accepted_;
    QSet<QString> warnedStock_;
};

// The quantity both lines of a pair carry: the line's quantity with the sign of the amount carried,
// so that a material return nets against the issues; a price adjustment moves value only.
vb::Scaled pairQuantity(const SourceLine& line)
{
    if (line.type == QStringLiteral("J27"))
        return vb::Scaled::fromUnits(0, KvJxc::OpenLines::kQuantityDecimals);
    vb::Scaled quantity = KvJxc::OpenLines::quantityOf(line.quantity);
    if (quantity.units() < 0)
        quantity = -quantity;
    return line.amount.cents() < 0 ? -quantity : quantity;
}

struct Pair {
    PostingAccount debit;
    PostingAccount credit;
    vb::Cents amount;
};

std::optional<Pair> buildPair(AccountChecks& checks, const SourceLine& line, int row)
{
    const QString& t = line.type;
    std::optional<PostingAccount> debit;
    std::optional<PostingAccount> credit;
    vb::Cents amount = line.amount;
    if (t == QStringLiteral("J13") || t == QStringLiteral("J17")) {
        if (!(debit = checks.salesCostAccount(line, row)))
            return std::nullopt;
        credit = checks.stockAccount(line);
    } else if (t == QStringLiteral("J05")) {
        if (!(debit = checks.settingAccount(QStringLiteral("材料采购科目"), QStringLiteral("材料采购的"))))
            return std::nullopt;
        credit = checks.stockAccount(line);
    } else if (t == QStringLiteral("J27") && amount.cents() > 0) {
        if (!(debit = checks.stockAccount(line)))
            return std::nullopt;
        credit = checks.settingAccount(QStringLiteral("营业外收入科目"), QStringLiteral("营业外收入的"));
    } else if (t == QStringLiteral("J27")) {
        amount = -amount;
        if (!(debit = checks.settingAccount(QStringLiteral("营业外支出科目"), QStringLiteral("营业外支出的"))))
            return std::nullopt;
        credit = checks.stockAccount(line);
    } else {
        if (!(debit = checks.check({line.account, line.klass, line.auxItem}, [&] { return t + QStringLiteral("的"); })))
            return std::nullopt;
        credit = checks.stockAccount(line);
    }
    if (!credit)
        return std::nullopt;
    return Pair{*debit, *credit, amount};
}

// The voucher's lines as the pairs merge into them: one line per account and side, in the order the
// pairs first name them. A quantity line's quantity is summed exactly and written once at the end.
class VoucherLines {
public:
    void add(const PostingAccount& account, bool debit, vb::Cents amount, const vb::Scaled& quantity)
    {
        QHash<QString, size_t>& lineOf = debit ? debitLineOf_ : creditLineOf_;
        auto found = lineOf.constFind(account.code);
        if (found == lineOf.constEnd()) {
            Kv_Jxc::VoucherLine line;
            line.code = account.code;
            line.name = account.name;
            line.klass = account.klass;
            line.isQuantity = KvJxc::IsQuantityAccount(account.code);
            line.isCredit = KvJxc::IsCashOrBankAccount(account.code);
            line.quantity = QStringLiteral("0");
            lines_.push_back(line);
            quantities_.push_back(vb::Scaled::fromUnits(0, KvJxc::OpenLines::kQuantityDecimals));
            found = lineOf.insert(account.code, lines_.size() - 1);
        }
        Kv_Jxc::VoucherLine& line = lines_[*found];
        (debit ? line.debit : line.credit) += amount;
        if (line.isQuantity)
            quantities_[*found] += quantity;
    }

    std::vector<Kv_Jxc::VoucherLine> take()
    {
        for (size_t i = 0; i < lines_.size(); ++i) {
            if (lines_[i].isQuantity)
                lines_[i].quantity = KvJxc::OpenLines::quantityText(quantities_[i]);
        }
        return std::move(lines_);
    }

private:
    std::vector<Kv_Jxc::VoucherLine> lines_;
    std::vector<vb::Scaled> quantities_; // of each line, at the quantity decimals
    QHash<QString, size_t> debitLineOf_, creditLineOf_;
};

bool monthClosed(int month)
{
    if (month < 1 || month > 12)
        return false;
    return vb::CBool(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT [sfjz%1] FROM [qpls]").arg(month)), false));
}

bool hasCarryForwardRow(const Period& p)
{
    return mdlDAO::RecordExists(QStringLiteral("jxcgczb"), QStringLiteral("[djlx] IN ('结转存货成本','进销存销售成品') AND Year([fsrq])=%1 AND Month([fsrq])=%2")
                                                              .arg(QString::number(p.year), QString::number(p.month)));
}

bool hasMarkedDocument(const Period& p)
{
    return !mdlDAO::OpenRecordset(QStringLiteral("SELECT TOP 1 1 FROM [jxcgczb] AS h WHERE h.[djlx] IN ('J05','J13','J17','J21','J22','J26','J27','J29') "
                                                 "AND %1 AND NOT (%2)")
                                      .arg(inMonth(p, QStringLiteral("h")), notCarried(QStringLiteral("h"))))
                ->eof();
}

bool hasUncarriedPriceAdjustment(const Period& p)
{
    return !mdlDAO::OpenRecordset(QStringLiteral("SELECT TOP 1 1 FROM [jxcgczb] AS h WHERE h.[djlx]='J27' AND h.[gzbj]<>0 AND %1 AND %2")
                                      .arg(inMonth(p, QStringLiteral("h")), notCarried(QStringLiteral("h"))))
                ->eof();
}

// The voucher entry form reads the marked voucher; only the mark of this hand-over is taken away after.
void openInVoucherEntry(const QString& word, int number, int month)
{
    const QString table = QStringLiteral("xpzk");
    VoucherMarks::MarkVoucher(table, month, word, QString::number(number));
    ACCT_Pub::OpenVoucherToModify(word, false);
    VoucherMarks::UnmarkVoucher(table, month, word, QString::number(number));
}

QString refusalOf(int result, const std::vector<Kv_Jxc::VoucherLine>& lines)
{
    if (result >= 0 && result < int(lines.size()))
        return QStringLiteral("生成凭证的科目‘") + lines[size_t(result)].code + QStringLiteral("’已被其他用户修改，请重新输入！");
    if (result == Kv_Jxc::kMonthClosed)
        return QStringLiteral("本月份已结帐，请更改月份！");
    if (result == Kv_Jxc::kTooManyLines)
        return QStringLiteral("凭证分录超过211行，不能生成凭证！");
    if (result == Kv_Jxc::kVoucherOutsideBookYear)
        return QStringLiteral("凭证日期不在本会计年度内，不能生成凭证！");
    return {};
}

} // namespace CarryForwardSteps

using namespace CarryForwardSteps;

QString GetCurrencyName() { return ACCT_Pub::GetStdMoneyName(); }

QString InitialDateText(int year, int month)
{
    const int day = int(vb::Val(ui::KV_Time::Maxday(QString::number(year), QString::number(month))));
    return QStringLiteral("%1年%2月%3日")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

bool CheckCarryForwardPeriod()
{
    auto init = mdlDAO::OpenRecordset(QStringLiteral("SELECT [BEGINYEAR], [BEGINUE] FROM [jxcinitialize]"));
    if (init->eof())
        return true;
    const double beginYear = vb::Val(vb::Nz(init->field(0), 0));
    const double beginMonth = vb::Val(vb::Nz(init->field(1), 0));
    const Period p = bookPeriod();
    if (beginYear >= p.year && beginMonth > p.month) {
        warn(QStringLiteral("当前月小于进销存启用期间，故本月不可结转存货成本！"), kRunTitle);
        return false;
    }
    if (monthClosed(p.month)) {
        warn(QStringLiteral("当前月已结账，故本月不可结转存货成本！"), kRunTitle);
        return false;
    }
    return true;
}

bool GetItemStockAccount(const QString& item, QString& account, QString& klass, QString& auxItem)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [chmc], [CHLBDYKM], [CHHSXML], [CHHSXM] FROM [cunhuodaima] WHERE [chdm]=") + q(item));
    if (rs->eof())
        return false;
    const QString stockAccount = JxcSql::text(rs, QStringLiteral("CHLBDYKM"));
    if (stockAccount.isEmpty()) {
        warn(QStringLiteral("货物【") + item + u'-' + JxcSql::text(rs, QStringLiteral("chmc")) + QStringLiteral("】的所属存货科目已被删除，请重新输入！"));
        return true;
    }
    account = stockAccount;
    klass = JxcSql::text(rs, QStringLiteral("CHHSXML"));
    auxItem = JxcSql::text(rs, QStringLiteral("CHHSXM"));
    return true;
}

namespace CarryForwardSteps {

std::optional<std::vector<Kv_Jxc::VoucherLine>> buildFrom(const std::vector<SourceLine>& selected, const QString& summary)
{
    AccountChecks checks;
    VoucherLines merged;
    int row = 0;
    for (const SourceLine& source : selected) {
        const auto pair = buildPair(checks, source, ++row);
        if (!pair)
            return std::nullopt;
        const vb::Scaled quantity = pairQuantity(source);
        merged.add(pair->debit, true, pair->amount, quantity);
        merged.add(pair->credit, false, pair->amount, quantity);
    }
    std::vector<Kv_Jxc::VoucherLine> lines = merged.take();
    const QString currency = GetCurrencyName();
    for (size_t i = 0; i < lines.size(); ++i) {
        Kv_Jxc::VoucherLine& line = lines[i];
        if (i == 0)
            line.summary = summary;
        line.currencyName = currency;
        if (!line.isQuantity || vb::Val(line.quantity) == 0)
            line.quantity.clear();
    }
    return lines;
}

} // namespace CarryForwardSteps

std::optional<std::vector<Kv_Jxc::VoucherLine>> BuildCarryForwardVoucher(Kind kind, const QString& summary, BuiltFrom* from)
{
    Selection selection = selectLines(kind, bookPeriod());
    if (from)
        *from = selection.from;
    return buildFrom(selection.lines, summary);
}

void CarryForwardCost(Kind kind, const Options& options)
{
    if (!mdlGlobal::HasRight(QStringLiteral("x33"))) {
        warn(QStringLiteral("对不起，您没有进销存【过帐】的权限！"), kRunTitle);
        return;
    }
    if (!CheckCarryForwardPeriod())
        return;
    if (!KvJxc::IsJoinedWithLedger()) {
        warn(QStringLiteral("进销存不同账务系统结合,不能结转存货成本！"));
        return;
    }
    const Period p = bookPeriod();
    if (hasCarryForwardRow(p) && !hasMarkedDocument(p)) {
        warn(QStringLiteral("由于软件升级功能发生变化，请先进行进销存反过账，删除以前结转成本生成的凭证，再重新结转存货成本！"));
        return;
    }
    const QString word = KvJxc::ModuleVoucherWord();
    const QString wordType = word.isEmpty() ? QString() : ACCT_Pub::VoucherWordType(word);
    if (wordType.isEmpty()) {
        warn(QStringLiteral("凭证字已被删除，不能生成记帐凭证！"));
        return;
    }
    if (kind == Kind::ProductionCost && hasUncarriedPriceAdjustment(p)) {
        if (!KvJxc::CheckSettlementAccount(QStringLiteral("营业外收入科目"), QStringLiteral("J27"), false)
            || !KvJxc::CheckSettlementAccount(QStringLiteral("营业外支出科目"), QStringLiteral("J27"), false))
            return;
    }
    // The test runs on the lines the voucher is built from: what has no account is not counted.
    const Selection selected = selectLines(kind, p);
    if (selected.from.cost.isZero()) {
        warn(QStringLiteral("本月没有存货出库或者存货成本金额为零,不需要结转！"));
        return;
    }
    auto built = buildFrom(selected.lines, options.summary);
    if (!built)
        return;
    std::vector<Kv_Jxc::VoucherLine>& lines = *built;
    if (int(lines.size()) > Kv_Jxc::kMaxVoucherLines) {
        warn(QStringLiteral("凭证分录超过211行，不能生成凭证！"));
        return;
    }

    int result = 0;
    try {
        result = WriteCarryForwardVoucher(kind, word, options, lines, selected.from);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    if (result >= 0) {
        const QString refusal = refusalOf(result, lines);
        if (!refusal.isEmpty())
            warn(refusal);
        else
            mdlGlobal::ShowError(JxcSave::LastError());
        return;
    }
    const int number = -result;
    warn(QStringLiteral("生成一张") + wordType + QStringLiteral("，凭证字号为： ") + word + QStringLiteral(" 字第 ") + QString::number(number)
             + QStringLiteral(" 号。"),
         kRunTitle);
    openInVoucherEntry(word, number, p.month);
}

} // namespace JxcCarryForward

// ------------------------------------------------------------------------------------------ the wizard

JxcCarryForwardWizard::JxcCarryForwardWizard(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("结转存货成本"));
    setWindowTitle(QStringLiteral("结转存货成本"));
    const auto p = JxcCarryForward::CarryForwardSteps::bookPeriod();
    year_ = p.year;
    month_ = p.month;
    build();
    display();
}

void JxcCarryForwardWizard::build()
{
    auto* layout = new QVBoxLayout(this);
    pages_ = new QStackedWidget(this);

    auto* kindPage = new QWidget(pages_);
    auto* kindLayout = new QVBoxLayout(kindPage);
    auto* label1 = new QLabel(QStringLiteral("      根据进销存过账后的存货出库价格计算可能有的存货成本差异，汇总所有的出库单产生一张凭证。"
                                             "如果已经结转过存货成本，还可以再次结转，未结转的出库单另外产生一张凭证。"),
                              kindPage);
    label1->setWordWrap(true);
    kindLayout->addWidget(label1);
    kindLayout->addWidget(new QLabel(QStringLiteral("* 产生的凭证格式可能是如下格式："), kindPage));
    Option1[0] = new QRadioButton(QStringLiteral("借：生产成本                 XXX元\n贷：材料成本差异             XXX元\n"
                                                 "     原材料                   XXX元\n     自制半成品               XXX元"),
                                  kindPage);
    Option1[1] = new QRadioButton(QStringLiteral("借：销售成品                 XXX元\n贷：产成品                   XXX元"), kindPage);
    auto* group = new QButtonGroup(kindPage);
    group->addButton(Option1[0]);
    group->addButton(Option1[1]);
    Option1[0]->setChecked(true);
    kindLayout->addWidget(Option1[0]);
    kindLayout->addWidget(Option1[1]);
    kindLayout->addStretch();
    pages_->addWidget(kindPage);

    auto* optionsPage = new QWidget(pages_);
    auto* optionsLayout = new QVBoxLayout(optionsPage);
    optionsLayout->addWidget(new QLabel(QStringLiteral("请输入凭证选项："), optionsPage));
    auto* grid = new QGridLayout;
    Text3 = new ui::KV_Time(optionsPage);
    Text3->setFontName(QStringLiteral("system"));
    Text3->setUpDownVis(true);
    Text3->setEmptyed(false);
    Text3->setEnableY(false);
    Text3->setEnableM(false);
    Text3->setEnableD(true);
    Text3->setText(JxcCarryForward::InitialDateText(year_, month_));
    Text4 = new QLineEdit(QStringLiteral("结转存货成本"), optionsPage);
    Text4->setMaxLength(20);
    Text5 = new QLineEdit(optionsPage);
    Text8 = new QLineEdit(optionsPage);
    const std::pair<const char*, QWidget*> fields[] = {
        {"凭证日期：", Text3}, {"凭证摘要：", Text4}, {"自定义1：", Text5}, {"自定义2：", Text8}};
    int row = 0;
    for (const auto& [caption, field] : fields) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), optionsPage), row, 0);
        grid->addWidget(field, row++, 1);
    }
    optionsLayout->addLayout(grid);
    optionsLayout->addStretch();
    optionsLayout->addWidget(new QLabel(QStringLiteral("按“完成”按扭开始结转存货成本。"), optionsPage));
    pages_->addWidget(optionsPage);
    layout->addWidget(pages_);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);
    auto* buttons = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral("<< 后退"), this);
    Command2 = new QPushButton(QStringLiteral("前进 >>"), this);
    Command3 = new QPushButton(QStringLiteral("取消"), this);
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);
    layout->addLayout(buttons);
    resize(520, 340);

    connect(Command1, &QPushButton::clicked, this, &JxcCarryForwardWizard::Back);
    connect(Command2, &QPushButton::clicked, this, &JxcCarryForwardWizard::Forward);
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
}

void JxcCarryForwardWizard::display()
{
    pages_->setCurrentIndex(page_ - 1);
    Command1->setEnabled(page_ == 2);
    Command2->setText(page_ == 2 ? QStringLiteral("完成...") : QStringLiteral("前进 >>"));
}

void JxcCarryForwardWizard::Back()
{
    page_ = 1;
    display();
}

void JxcCarryForwardWizard::Forward()
{
    if (page_ == 1) {
        page_ = 2;
        Text4->setText(Option1[0]->isChecked() ? QStringLiteral("结转生产成本") : QStringLiteral("结转销售成品"));
        display();
        return;
    }
    run();
}

void JxcCarryForwardWizard::run()
{
    JxcCarryForward::Options options;
    // Only the day can be changed in the box; year and month are the period's.
    const int day = int(vb::Val(Text3->Text().section(QStringLiteral("月"), 1).section(QStringLiteral("日"), 0, 0)));
    const int last = int(vb::Val(ui::KV_Time::Maxday(QString::number(year_), QString::number(month_))));
    options.date = QDate(year_, month_, std::clamp(day, 1, last));
    options.summary = Text4->text();
    options.userItem1 = Text5->text();
    options.userItem2 = Text8->text();
    try {
        app::Hourglass hourglass;
        JxcCarryForward::CarryForwardCost(Option1[0]->isChecked() ? JxcCarryForward::Kind::ProductionCost
                                                                   : JxcCarryForward::Kind::SoldGoods,
                                          options);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}
