// Voucher summary data. Voucher numbers are compared by value (9 before 10); every typed or stored
// text enters SQL as a quoted literal.
#include "vouchers/store/VoucherSummary.h"

#include "core/CheckedWrite.h"
#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "vouchers/store/basVoucherPrintData.h"
#include "platform/vb/vbValExact.h"

namespace VoucherSummary {

namespace {

using basVoucherPrint::StoredText;

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }

// Starts with AND, so it must follow an existing condition. When all words are chosen it is empty
// and vouchers of every word match.
QString wordFilter(const Choice& c)
{
    return c.allWords() ? QString() : QStringLiteral(" AND [Fgroup]=") + q(c.word);
}

// A division made over all words is stored with a Null Pzlb, so it has to be found with IsNull,
// since an SQL comparison with Null matches nothing. One month can therefore hold a division for
// all words beside one for each word, and replacing one leaves the others alone.
QString divisionFilter(const Choice& c)
{
    return QStringLiteral("[Ue]=%1 AND ").arg(q(c.month)) +
           (c.allWords() ? QStringLiteral("IsNull([Pzlb])") : QStringLiteral("[Pzlb]=") + q(c.word));
}

// Both ends are inclusive and go through Val, so 9 to 10 is a proper range although "9" sorts
// after "10" as text. An empty bound counts as 0.
QString numberRange(const QString& first, const QString& last)
{
    return QStringLiteral(" AND Val([Fnum])>=%1 AND Val([Fnum])<=%2").arg(vb::CStr(vb::Val(first)), vb::CStr(vb::Val(last)));
}

} // namespace

std::pair<QString, QString> NumberRange(const Choice& c)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Min(Val([Fnum])), Max(Val([Fnum])) FROM [xpzk] WHERE [ue]=%1%2")
                                        .arg(q(c.month), wordFilter(c)));
    // Min and Max without grouping return one row even when no voucher matches. The Null in it
    // marks an empty month, which gives two empty texts.
    if (rs->eof() || vb::IsNull(rs->field(0)))
        return {};
    return {vb::CStr(rs->field(0)), vb::CStr(rs->field(1))};
}

// Returns at least one fascicule. Without a stored division it proposes a single unsaved one
// running from the lowest to the highest number, and in a month without vouchers its start and end
// stay empty.
std::vector<Fascicule> LoadDivision(const Choice& c)
{
    std::vector<Fascicule> out;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [Pzqsh],[Pzzzh],[Sfqrfc] FROM [pzfc] WHERE %1 ORDER BY Val([Pzcs])")
                                        .arg(divisionFilter(c)));
    for (; !rs->eof(); rs->moveNext())
        out.push_back({StoredText(rs->field(0)), StoredText(rs->field(1)), vb::CBool(vb::Nz(rs->field(2), false))});
    if (!out.empty())
        return out;
    auto lines = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT [Fnum] FROM [xpzk] WHERE [ue]=%1%2 ORDER BY Val([Fnum])").arg(q(c.month), wordFilter(c)));
    Fascicule whole;
    if (!lines->eof()) {
        whole.start = StoredText(lines->field(0));
        lines->moveLast();
        whole.end = StoredText(lines->field(0));
    }
    out.push_back(whole);
    return out;
}

namespace {

// Both the digest and the check before a write read this query, so its columns decide which
// changes by others are noticed. Pzqsh is a second sort key to keep the order steady among rows
// with equal Pzcs.
QString storedDivision(const Choice& c)
{
    return QStringLiteral("SELECT [Pzcs],[Pzqsh],[Pzzzh],[Sfqrfc] FROM [pzfc] WHERE %1 ORDER BY Val([Pzcs]),[Pzqsh]")
        .arg(divisionFilter(c));
}

} // namespace

QByteArray DivisionDigest(const Choice& c) { return loadedrecord::Fingerprint(storedDivision(c)); }

QString CancelDivision(const Choice& c, QByteArray& loaded)
{
    const QString refusal = mdlDAO::runCheckedWrite(
        [&] { return loadedrecord::Unchanged(storedDivision(c), loaded) ? QString() : loadedrecord::kChangedRecordMessage; },
        [&] { mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [pzfc] WHERE ") + divisionFilter(c)); });
    // The digest is taken again only after a successful write. After a refusal the caller keeps
    // the old one, so a repeated attempt is still compared with what was loaded.
    if (refusal.isEmpty())
        loaded = DivisionDigest(c);
    return refusal;
}

QString SaveDivision(const Choice& c, QByteArray& loaded, std::vector<Fascicule>& fascicules)
{
    int saved = 0;
    const QString refusal = mdlDAO::runCheckedWrite(
        [&] { return loadedrecord::Unchanged(storedDivision(c), loaded) ? QString() : loadedrecord::kChangedRecordMessage; },
        [&] {
            // Reset inside the write, so that the count starts from zero if the write is run
            // again.
            saved = 0;
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [pzfc] WHERE ") + divisionFilter(c));
            for (Fascicule& f : fascicules) {
                // The first fascicule lacking a start or end stops the writing, and later ones are
                // dropped even if complete. With the second of three lacking its end, only the
                // first is stored, and the flags become true, false, false.
                if (f.start.isEmpty() || f.end.isEmpty())
                    break;
                mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [pzfc] ([Ue],[Pzlb],[Pzcs],[Pzqsh],[Pzzzh],[Sfqrfc]) "
                                                  "VALUES (%1,%2,%3,%4,%5,True)")
                                       .arg(q(c.month), c.allWords() ? QStringLiteral("Null") : q(c.word),
                                            QString::number(saved + 1), q(f.start), q(f.end)));
                ++saved;
            }
        });
    if (!refusal.isEmpty())
        return refusal;
    for (size_t i = 0; i < fascicules.size(); ++i)
        fascicules[i].saved = static_cast<int>(i) < saved;
    loaded = DivisionDigest(c);
    return {};
}

// An empty entry passes, as nothing has been typed yet. If the previous fascicule ends at 20, a
// start of 20 is refused and 21 passes; a previous end still empty counts as 0 and so blocks no
// positive number.
QString CheckStart(const std::vector<Fascicule>& f, size_t i, const QString& typed, const QString& minNumber,
                   const QString& maxNumber)
{
    if (typed.isEmpty())
        return {};
    const double t = vb::Val(typed);
    if (i == 0 && t != vb::Val(minNumber))
        return QStringLiteral("第一册的起始凭证号应该为‘") + minNumber + QStringLiteral("’！");
    if (i < f.size() && !f[i].end.isEmpty() && vb::Val(f[i].end) < t)
        return QStringLiteral("起始凭证号不能大于终止凭证号！");
    if (t > vb::Val(maxNumber))
        return QStringLiteral("起始凭证号不能大于最大凭证号！");
    if (i > 0 && i - 1 < f.size() && vb::Val(f[i - 1].end) >= t)
        return QStringLiteral("起始凭证号应大于上一分册的终止凭证号！");
    return {};
}

QString CheckEnd(const std::vector<Fascicule>& f, size_t i, const QString& typed, const QString& maxNumber)
{
    if (typed.isEmpty())
        return {};
    const double t = vb::Val(typed);
    if (t > vb::Val(maxNumber))
        return QStringLiteral("终止凭证号不能大于最大凭证号！");
    if (i < f.size() && vb::Val(f[i].start) > t)
        return QStringLiteral("终止凭证号不能小于起始凭证号！");
    // A next start of 0 means it is not filled in yet, so there is nothing to overlap.
    if (i + 1 < f.size() && vb::Val(f[i + 1].start) != 0 && t >= vb::Val(f[i + 1].start))
        return QStringLiteral("终止凭证号必须小于下一分册的起始凭证号！");
    return {};
}

std::vector<TotalRow> Totals(const Choice& c, const QString& first, const QString& last, int firstLevelLength)
{
    std::vector<TotalRow> rows;
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT [Facctid],[Fdebit],[Fcredit] FROM [xpzk] WHERE [ue]=%1%2%3 ORDER BY [Facctid1]")
            .arg(q(c.month), numberRange(first, last), wordFilter(c)));
    if (rs->eof())
        return rows;
    // The grand total is kept apart until the end, so that the search by code cannot pick it for a
    // line whose account code is empty, as the total's own code is.
    TotalRow total{QString(), QStringLiteral("总计"), {}, {}};
    for (; !rs->eof(); rs->moveNext()) {
        // Cutting the code groups sub-accounts under their first level: with a length of 4, 100201
        // and 100202 both add to 1002.
        const QString code = vb::Left(StoredText(rs->field(0)), firstLevelLength);
        auto it = std::find_if(rows.begin(), rows.end(), [&](const TotalRow& r) { return r.code == code; });
        if (it == rows.end()) {
            const QVariant name = mdlDAO::GetScalar(QStringLiteral("SELECT [Kmname] FROM [qpyeyjlj] WHERE [Facctid]=") + q(code));
            rows.push_back({code, name.isValid() ? QStringLiteral("(%1)%2").arg(code, StoredText(name)) : QString(), {}, {}});
            // The push may have moved the rows in memory, so the iterator is taken afresh.
            it = rows.end() - 1;
        }
        const vb::Cents debit = vb::ValCents(rs->field(1));
        const vb::Cents credit = vb::ValCents(rs->field(2));
        it->debit += debit;
        it->credit += credit;
        total.debit += debit;
        total.credit += credit;
    }
    rows.push_back(total);
    return rows;
}

// Each row in the range with Fcash equal to 1 adds its Fattchment; without that condition the
// other rows of a voucher would add theirs too.
int Attachments(const Choice& c, const QString& first, const QString& last)
{
    return static_cast<int>(vb::Val(mdlDAO::GetScalar(
        QStringLiteral("SELECT Sum(Val([Fattchment])) FROM [xpzk] WHERE Val([Fcash])=1 AND Val([ue])=%1%2%3")
            .arg(vb::CStr(vb::Val(c.month)), numberRange(first, last), wordFilter(c)))));
}

// With all words chosen, several vouchers may share a number, and latest picks the greatest or
// smallest of their dates. For a single word latest has no effect and the date comes from one
// matching row.
QVariant VoucherDate(const Choice& c, const QString& number, bool latest)
{
    const QString filter = QStringLiteral(" FROM [xpzk] WHERE [ue]=%1 AND Val([Fnum])=%2").arg(q(c.month), vb::CStr(vb::Val(number)));
    if (c.allWords())
        return mdlDAO::GetScalar((latest ? QStringLiteral("SELECT Max([Fdate])") : QStringLiteral("SELECT Min([Fdate])")) + filter);
    return mdlDAO::GetScalar(QStringLiteral("SELECT TOP 1 [Fdate]") + filter + wordFilter(c));
}

} // namespace VoucherSummary
