// Opening roll-up, opening trial balance and enabling. Amounts are summed in whole cents and
// quantities at the book's quantity decimals, so a balance check never depends on float texts.
#include "ledger/store/mdlAccount.h"

#include "ledger/store/ChartSql.h"
#include "ledger/store/OpeningSheet.h"
#include "ledger/store/mAccount.h"
#include "core/basFile.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/jet/Jet.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "core/mdlPUB.h"

#include <QHash>
#include <QVector>

namespace mdlAccount {

namespace {

const QString kDebit = QStringLiteral("借");
const QString kCredit = QStringLiteral("贷");
// Quantities are read at this precision before the running total narrows them to the book's decimals.
// A quantity of the widest cell at nine decimals passes 2^63 units: vb::Scaled holds it whole.
constexpr int kReadDecimals = 9;

// Stored figures are read by their leading number, a Null or a non-number as 0.
// The cents of a stored figure written as a plain decimal ("-1234.5", "0.30"): read digit by digit,
// which is exactly what Val and the rounding to fifteen digits come to for such a text.
std::optional<qint64> plainDecimalCents(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString& text = *static_cast<const QString*>(value.constData());
    const qsizetype n = text.size();
    qsizetype i = n > 0 && text[0] == u'-' ? 1 : 0;
    const bool negative = i == 1;
    qint64 units = 0;
    int digits = 0, decimals = -1;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (c < u'0' || c > u'9' || decimals == 2 || ++digits > 15)
            return std::nullopt;
        units = units * 10 + (c - u'0');
        if (decimals >= 0)
            ++decimals;
    }
    if (digits == 0 || decimals == 0)
        return std::nullopt;
    for (int d = std::max(decimals, 0); d < 2; ++d)
        units *= 10;
    return negative ? -units : units;
}

vb::Cents readCents(const QVariant& value)
{
    if (const auto cents = plainDecimalCents(value))
        return vb::Cents::fromCents(*cents);
    return vb::Cents::fromDouble(vb::Val(value));
}
vb::Scaled readScaled(const QVariant& value, int decimals) { return vb::Scaled::fromDouble(vb::Val(value), decimals); }

// The nine opening columns of one account.
struct OpeningFigures {
    vb::Cents fdebit, fcredit, z, wdebit, wcredit, w;
    vb::Scaled sdebit, scredit, s;
};

struct ChartRow {
    QString code;
    QString parent;
    QString direction;
    OpeningFigures figures;
};

QString column(const char* family, int period) { return QLatin1String(family) + QString::number(period); }

// The nine figures from the position of the first one on, in the order of figureColumns; reading by
// position spares a name lookup per figure on charts of tens of thousands of rows.
OpeningFigures readFigures(const jet::Recordset& rs, int first)
{
    OpeningFigures f;
    f.fdebit = readCents(rs.field(first));
    f.fcredit = readCents(rs.field(first + 1));
    f.z = readCents(rs.field(first + 2));
    f.wdebit = readCents(rs.field(first + 3));
    f.wcredit = readCents(rs.field(first + 4));
    f.w = readCents(rs.field(first + 5));
    f.sdebit = readScaled(rs.field(first + 6), kReadDecimals);
    f.scredit = readScaled(rs.field(first + 7), kReadDecimals);
    f.s = readScaled(rs.field(first + 8), kReadDecimals);
    return f;
}

QString quantityText(const vb::Scaled& value, int decimals)
{
    return value.isZero() ? QString() : value.rescaled(decimals).toText();
}

// +1 when the child's balance adds to the parent's, -1 when it subtracts, 0 when it takes no part.
int balanceSign(const QString& parentDirection, const QString& childDirection)
{
    const bool parentKnown = parentDirection == kDebit || parentDirection == kCredit;
    const bool childKnown = childDirection == kDebit || childDirection == kCredit;
    if (!parentKnown || !childKnown)
        return 0;
    return parentDirection == childDirection ? 1 : -1;
}

OpeningFigures sumChildren(const QString& parentDirection, const std::vector<ChartRow>& rows,
                           const QVector<qsizetype>& children, int qtyDigits)
{
    OpeningFigures sum;
    sum.s = vb::Scaled::fromUnits(0, qtyDigits);
    for (qsizetype index : children) {
        const ChartRow* child = &rows[size_t(index)];
        const OpeningFigures& c = child->figures;
        sum.fdebit += c.fdebit;
        sum.fcredit += c.fcredit;
        sum.wdebit += c.wdebit;
        sum.wcredit += c.wcredit;
        sum.sdebit += c.sdebit;
        sum.scredit += c.scredit;
        const int sign = balanceSign(parentDirection, child->direction);
        if (sign > 0) {
            sum.z += c.z;
            sum.w += c.w;
            sum.s = (sum.s + c.s).rescaled(qtyDigits);
        } else if (sign < 0) {
            sum.z -= c.z;
            sum.w -= c.w;
            sum.s = (sum.s - c.s).rescaled(qtyDigits);
        }
    }
    return sum;
}

// The first of a parent's sums that its cells cannot hold, as the refusal's words: an amount keeps 13
// integer digits and a quantity 15 less the book's decimals, as the boxes that take them.
std::optional<QString> tooWideFor(const QString& code, const OpeningFigures& f, int qtyDigits)
{
    // 10^digits: the first figure with one integer digit too many
    const auto room = [](int digits) { return vb::Scaled::parse(QStringLiteral("1") + QString(digits, u'0'), 0); };
    const auto tooWide = [](const vb::Scaled& figure, const vb::Scaled& limit) { return figure >= limit || figure <= -limit; };
    const vb::Scaled amountRoom = room(OpeningSheet::kAmountIntegerDigits);
    for (const vb::Cents& c : {f.fdebit, f.fcredit, f.z, f.wdebit, f.wcredit, f.w})
        if (tooWide(c.toScaled(), amountRoom))
            return QStringLiteral("上级科目%1的期初金额合计%2超过了整数部分最多%3位，不能汇总。各上级科目的期初数据都没有改变，"
                                  "请检查下级科目的期初数据。")
                .arg(code, c.toGrouped(), QString::number(OpeningSheet::kAmountIntegerDigits));
    const int quantityDigits = OpeningSheet::QuantityIntegerDigits(qtyDigits);
    const vb::Scaled quantityRoom = room(quantityDigits);
    for (const vb::Scaled& q : {f.sdebit, f.scredit, f.s})
        if (tooWide(q.rescaled(qtyDigits), quantityRoom))
            return QStringLiteral("上级科目%1的期初数量合计%2超过了整数部分最多%3位，不能汇总。各上级科目的期初数据都没有改变，"
                                  "请检查下级科目的期初数据。")
                .arg(code, q.rescaled(qtyDigits).toGrouped(), QString::number(quantityDigits));
    return std::nullopt;
}

void writeFigures(jet::Recordset& rs, int period, const OpeningFigures& f, int qtyDigits)
{
    rs.edit();
    rs.setField(column("fdebit", period), f.fdebit.toTextOrEmpty());
    rs.setField(column("fcredit", period), f.fcredit.toTextOrEmpty());
    rs.setField(column("z", period), f.z.toTextOrEmpty());
    rs.setField(column("wdebit", period), f.wdebit.toTextOrEmpty());
    rs.setField(column("wcredit", period), f.wcredit.toTextOrEmpty());
    rs.setField(column("w", period), f.w.toTextOrEmpty());
    rs.setField(column("sdebit", period), quantityText(f.sdebit, qtyDigits));
    rs.setField(column("scredit", period), quantityText(f.scredit, qtyDigits));
    rs.setField(column("s", period), quantityText(f.s, qtyDigits));
    rs.update();
}

QString figureColumns(int period)
{
    QStringList names;
    for (const char* family : {"fdebit", "fcredit", "z", "wdebit", "wcredit", "w", "sdebit", "scredit", "s"})
        names << column(family, period);
    return names.join(QLatin1Char(','));
}

int bookQuantityDigits()
{
    if (const int error = mdlGlobal::LoadDecimalDigits())
        throw vb::VbError(error);
    return mdlGlobal::gintQtyDigits;
}

// A number as the engine stores it in a text column: plain digits, no fixed decimals.
QString plainNumber(const vb::Cents& value) { return vb::CStr(value.toDouble()); }
QString plainNumber(const vb::Scaled& value) { return vb::CStr(value.toDouble()); }

bool ask(const QString& question)
{
    return dialogs::MsgBox(question, dialogs::vbYesNo | dialogs::vbQuestion | dialogs::vbDefaultButton2, chart::kTitle)
           == dialogs::vbYes;
}

void failEnabling()
{
    mdlGlobal::WriteLog(QStringLiteral("启用账套，失败"));
    mdlPUB::SetStatusReady();
}

} // namespace

int OpeningPeriod()
{
    auto info = Factory::NewBaseInfo();
    return info->PeriodMonthPrev();
}

void RollUpOpeningBalances() { RollUpOpeningBalances(OpeningPeriod()); }

void RollUpOpeningBalances(int period)
{
    const int qtyDigits = bookQuantityDigits();
    const QString columns = figureColumns(period);

    // Every row, sub-accounts included, is read once from one dynaset in descending code order and
    // held; then the same rows are walked again and each parent written in place, so that the totals
    // ripple up from the deepest level in one pass (a sub-account sorts after its parent). One read of
    // the wide chart, not a second for the parents.
    std::vector<ChartRow> rows;
    std::vector<bool> realAccount;
    QHash<QString, QVector<qsizetype>> childrenOf;
    auto all = mdlDAO::OpenRecordset(QStringLiteral("SELECT Facctid, Sjkm, Jd, Kmbj, ") + columns
                                         + QStringLiteral(" FROM qpyeyjlj WHERE NOT IsNull(Facctid) ORDER BY Facctid DESC"),
                                     jet::dbOpenDynaset);
    rows.reserve(size_t(std::max(all->recordCount(), 0)));
    for (; !all->eof(); all->moveNext()) {
        ChartRow row{chart::text(all->field(0)), chart::text(all->field(1)), chart::text(all->field(2)),
                     readFigures(*all, 4)};
        if (!row.parent.isEmpty())
            childrenOf[row.parent.toUpper()].append(qsizetype(rows.size()));
        realAccount.push_back(chart::text(all->field(3)).isEmpty());
        rows.push_back(std::move(row));
    }

    // Every parent's sums first, deepest first, so that a sum its cells cannot hold is refused before
    // any parent is written.
    std::vector<bool> rolledUp(rows.size(), false);
    for (size_t at = 0; at < rows.size(); ++at) {
        if (!realAccount[at])
            continue; // an item sub-account keeps what was typed
        const auto children = childrenOf.constFind(rows[at].code.toUpper());
        if (children == childrenOf.cend() || children->isEmpty())
            continue; // a detail account keeps what was typed
        rows[at].figures = sumChildren(rows[at].direction, rows, *children, qtyDigits);
        if (const auto refusal = tooWideFor(rows[at].code, rows[at].figures, qtyDigits))
            throw mdlGlobal::Refusal(vb::kOverflow, *refusal, QStringLiteral("mdlAccount"));
        rolledUp[at] = true;
    }
    mdlDAO::Transaction transaction;
    size_t at = 0;
    for (all->rewind(); !all->eof(); all->moveNext(), ++at)
        if (rolledUp[at])
            writeFigures(*all, period, rows[at].figures, qtyDigits);
    transaction.Commit();
}

OpeningTrialBalance ComputeOpeningTrialBalance(int period)
{
    auto info = Factory::NewBaseInfo();
    const int levelOne = info->getAcctLevelLen(1);
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Jd, %1, %2, %3 FROM qpyeyjlj WHERE Len(Facctid)=%4")
                                        .arg(column("fdebit", period), column("fcredit", period), column("z", period))
                                        .arg(levelOne),
                                    jet::dbOpenSnapshot);
    OpeningTrialBalance totals;
    for (; !rs->eof(); rs->moveNext()) {
        totals.debit += readCents(rs->field(1));
        totals.credit += readCents(rs->field(2));
        const QString direction = chart::text(rs->field(0));
        if (direction == kDebit)
            totals.debitBalances += readCents(rs->field(3));
        else if (direction == kCredit)
            totals.creditBalances += readCents(rs->field(3));
    }
    return totals;
}

void StartBooks()
{
    mdlDAO::Transaction transaction;
    auto info = Factory::NewBaseInfo();
    if (info->IsAcctStarted())
        throw vb::VbError(5); // the transition is one-way
    const int month = info->PeriodMonth();
    if (month > 1) {
        const int q = month - 1;
        const QString copyToDate =
            QStringLiteral("UPDATE qpyeyjlj SET fdebit%2=fdebit%1, sdebit%2=sdebit%1, wdebit%2=wdebit%1, "
                           "fcredit%2=fcredit%1, scredit%2=scredit%1, wcredit%2=wcredit%1")
                .arg(q)
                .arg(month);
        mdlDAO::ExecuteSql(copyToDate);

        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Jd, z%1, fdebit%1, fcredit%1, s%1, sdebit%1, scredit%1, "
                                                       "w%1, wdebit%1, wcredit%1, z13, s13, w13 FROM qpyeyjlj")
                                            .arg(q),
                                        jet::dbOpenDynaset);
        for (; !rs->eof(); rs->moveNext()) {
            const QString direction = chart::text(rs->field(0));
            const int sign = direction == kDebit ? 1 : direction == kCredit ? -1 : 0;
            if (sign == 0)
                continue;
            // 借: balance + credit - debit; 贷: balance - credit + debit.
            auto opening = [&](int balance, int debit, int credit) {
                const vb::Cents movement = readCents(rs->field(credit)) - readCents(rs->field(debit));
                return sign > 0 ? readCents(rs->field(balance)) + movement : readCents(rs->field(balance)) - movement;
            };
            const vb::Scaled qtyMovement =
                readScaled(rs->field(6), kReadDecimals) - readScaled(rs->field(5), kReadDecimals);
            const vb::Scaled qtyBalance = readScaled(rs->field(4), kReadDecimals);
            rs->edit();
            rs->setField(QStringLiteral("z13"), plainNumber(opening(1, 2, 3)));
            rs->setField(QStringLiteral("s13"), plainNumber(sign > 0 ? qtyBalance + qtyMovement : qtyBalance - qtyMovement));
            rs->setField(QStringLiteral("w13"), plainNumber(opening(7, 8, 9)));
            rs->update();
        }
    }
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET sfqyzt=True"));
    transaction.Commit();
}

int BackupOpenBook(const QString& kind)
{
    const QString year = QString::number(Factory::NewBaseInfo()->PeriodYear());
    const QString book = mdlGlobal::gstrAcctBookPath;
    mdlDAO::CloseAccountBookKeepingLock();
    int backup = 0;
    try {
        backup = basFile::BackupBook(book, year, kind, 1);
    } catch (...) {
        mdlDAO::OpenAccountBook(book);
        throw;
    }
    mdlDAO::OpenAccountBook(book);
    return backup;
}

bool EnableAccountBook()
{
    mdlGlobal::WriteLog(QStringLiteral("启用账套，开始"));
    if (!ask(QStringLiteral("启用账套后，相关数据便不能再更改，您确实要启用账套吗？"))) {
        mdlGlobal::WriteLog(QStringLiteral("启用账套，取消"));
        return false;
    }
    try {
        mdlPUB::SetStatusText(QStringLiteral("正在检测试算平衡表..."), true);
        auto info = Factory::NewBaseInfo();
        if (!ComputeOpeningTrialBalance(info->PeriodMonthPrev()).balanced()) {
            dialogs::MsgBox(QStringLiteral("总账数据试算不平衡！不能启用账套..."), dialogs::vbCritical, chart::kTitle);
            failEnabling();
            return false;
        }

        mdlPUB::SetStatusText(QStringLiteral("正在备份账套..."), false);
        const int backup = BackupOpenBook(QStringLiteral("账务启用前"));
        if (backup != 0 && !ask(QStringLiteral("初始账套备份失败，是否继续启用账套？"))) {
            failEnabling();
            return false;
        }

        mAccount::ShowHourglass();
        StartBooks();
        mdlGlobal::WriteLog(QStringLiteral("启用账套，成功"));
        mdlPUB::SetStatusReady();
        return true;
    } catch (...) {
        mdlPUB::SetStatusReady();
        mdlGlobal::ShowError();
        return false;
    }
}

} // namespace mdlAccount
