// Currency rules apart from the windows. A change is written in one transaction together with
// everything it carries into the book, so the accounts and vouchers never name a currency that
// bibie no longer holds.
#include "ledger/store/CurrencyEditor.h"

#include "ledger/store/ChartSql.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/CheckedWrite.h"
#include "core/LoadedRecord.h"
#include "ledger/store/CCurrency.h"

#include <QStringList>

namespace {

// Edits and deletes rows of bibie and keeps the tables that refer to them in step. The constructor
// loads a row together with a fingerprint of it, Check tests what the user put into fields, and
// Store repeats the duplicate and staleness tests inside the transaction before add or change
// writes. After a stored change the loaded copy becomes the new row, so further edits are compared
// with that. Deletion needs no editor object: it compares the row with the digest its caller
// passes in, then looks for uses in the accounts, asset tables and vouchers.
constexpr int kMonths = 13;

// The tables that hold a currency by name in biming: gdzcmxb and gdzc1 to gdzc12. The deletion
// test and change() both walk this list, so a table added here is searched and renamed alike.
QStringList assetTables()
{
    QStringList tables{QStringLiteral("gdzcmxb")};
    for (int month = 1; month <= 12; ++month)
        tables << QStringLiteral("gdzc") + QString::number(month);
    return tables;
}

QString standardCurrencyCode()
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT bbdm FROM bibie"), jet::dbOpenSnapshot);
    return rs->eof() ? QString() : chart::text(rs->field(0));
}

// Codes and names are the same currency whatever their letter case and trailing blanks.
bool sameKey(const QString& a, const QString& b) { return vb::RTrim(a).toUpper() == vb::RTrim(b).toUpper(); }

bool bibieHas(const QString& column, const QString& value)
{
    return mdlDAO::RecordExists(QStringLiteral("bibie"),
                                QStringLiteral("RTrim(%1)=%2").arg(column, chart::q(vb::RTrim(value))));
}

} // namespace

// Month 3 gives huilv2 and month 1 gives huilv13; huilv12 is the column of no month from 1 to 12.
QString CurrencyEditor::RateColumn(int month)
{
    return QStringLiteral("huilv") + QString::number(month == 1 ? 13 : month - 1);
}

QString CurrencyEditor::RateText(const QString& typed, int decimals)
{
    // With 4 decimals 6.12346 becomes 6.1235 and 0.00001 becomes 0, which is why Check tests the
    // rounded text as well as the typed one.
    const vb::Scaled rate = vb::Scaled::parse(vb::Trim(typed), decimals > 0 ? decimals : 4);
    return rate.toPlainText();
}

QString CurrencyEditor::DeletionRefusal(const QString& code, const QString& name, bool isStandard)
{
    if (isStandard)
        return QStringLiteral("不能删除记账本位币！");
    // Accounts (bbhs) and asset tables (biming) refer to the currency by name, vouchers (FcyId) by
    // code, so both have to be searched for.
    const QString byName = QStringLiteral("biming=") + chart::q(name);
    bool used = mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"), QStringLiteral("bbhs=") + chart::q(name));
    // Once a use is found, the short circuit spares the remaining tables their queries.
    for (const QString& table : assetTables())
        used = used || mdlDAO::RecordExists(table, byName);
    // A voucher that names the currency would lose its conversion with the row.
    for (const QString& table : {QStringLiteral("xpzk"), QStringLiteral("xpzk_Next")})
        used = used || mdlDAO::RecordExists(table, QStringLiteral("FcyId=") + chart::q(code));
    return used ? QStringLiteral("币别【%1】已有发生，不能删除！").arg(name) : QString();
}

QString CurrencyEditor::ListedCurrencySql(const QString& rateColumn, const QString& code)
{
    const QString sql = QStringLiteral("SELECT bbdm, biming, %1 FROM bibie").arg(mdlDAO::QuoteIdentifier(rateColumn));
    return code.isEmpty() ? sql : sql + QStringLiteral(" WHERE bbdm=") + chart::q(code);
}

QString CurrencyEditor::DeleteCurrency(const QString& code, const QString& name, const QByteArray& listed)
{
    // Runs inside the deleting transaction. Staleness comes first, because the use test relies on
    // the caller's name still belonging to this code.
    const auto refusal = [&] {
        if (!loadedrecord::Unchanged(ListedCurrencySql(RateColumn(Factory::NewBaseInfo()->PeriodMonth()), code), listed))
            return loadedrecord::kChangedRecordMessage;
        // Whether this is the standard currency is read again from the table, not taken from the
        // caller.
        auto first = mdlDAO::OpenRecordset(QStringLiteral("SELECT TOP 1 bbdm FROM bibie"), jet::dbOpenSnapshot);
        const bool isStandard = !first->eof() && vb::RTrim(chart::text(first->field(0))) == vb::RTrim(code);
        first->close();
        return DeletionRefusal(code, name, isStandard);
    };
    return mdlDAO::runCheckedWrite(refusal, [&] {
        CCurrency currency;
        currency.setCode(code);
        currency.DeleteItem();
    });
}

CurrencyEditor::CurrencyEditor(const QString& code)
{
    auto info = Factory::NewBaseInfo();
    month_ = info->PeriodMonth();
    rateDigits_ = info->ExchangeRateDigit() > 0 ? info->ExchangeRateDigit() : 4;
    started_ = info->IsAcctStarted();
    // loaded_ stays empty here, and that is what isChange() goes by: Store will insert a row.
    if (code.isEmpty())
        return;
    // The fingerprint is taken before the fields are read. If another user writes in between, the
    // digest is the older of the two and Store refuses; the other order would pair old fields with
    // a new digest and let them overwrite that change.
    loadedDigest_ = loadedrecord::Fingerprint(rowSql(vb::RTrim(code)));
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM bibie WHERE bbdm=") + chart::q(vb::RTrim(code)),
                                    jet::dbOpenSnapshot);
    if (rs->eof())
        return;
    fields.code = vb::RTrim(chart::text(rs->field(QStringLiteral("bbdm"))));
    fields.name = vb::RTrim(chart::text(rs->field(QStringLiteral("biming"))));
    fields.rate = vb::RTrim(chart::text(rs->field(RateColumn(month_))));
    // Anything but "/" counts as multiplication, an empty or Null zsfs included.
    fields.multiply = chart::text(rs->field(QStringLiteral("zsfs"))) != QStringLiteral("/");
    loaded_ = fields;
    isStandard_ = sameKey(fields.code, standardCurrencyCode());
}

CurrencyEditor::Field CurrencyEditor::Check(QString& message) const
{
    // A rate left as loaded is not tested, so a row can have its name corrected whatever rate it
    // holds.
    if (vb::Trim(fields.rate) != vb::Trim(loaded_.rate)
        && (!vb::IsNumeric(fields.rate) || vb::Val(fields.rate) <= 0)) {
        message = QStringLiteral("记账汇率应该是正数！");
        return Field::Rate;
    }
    // The rate is stored at the book's decimals: a rate that rounds to nothing would zero every account
    // of the currency at the next adjustment.
    if (vb::Trim(fields.rate) != vb::Trim(loaded_.rate) && vb::Val(RateText(fields.rate, rateDigits_)) <= 0) {
        message = QStringLiteral("记账汇率按本账套的汇率小数位数（%1位）四舍五入后为零，请重新输入！").arg(rateDigits_);
        return Field::Rate;
    }
    // sameKey ignores letter case and trailing blanks, so changing "usd" to "USD" is not reported
    // as a duplicate of the currency itself.
    if (!sameKey(fields.code, loaded_.code) && bibieHas(QStringLiteral("bbdm"), fields.code)) {
        message = QStringLiteral("输入的币别代码已经存在，请重新输入！");
        return Field::Code;
    }
    if (!sameKey(fields.name, loaded_.name) && bibieHas(QStringLiteral("biming"), fields.name)) {
        message = QStringLiteral("输入的币别名称已经存在，请重新输入！");
        return Field::Name;
    }
    return Field::None;
}

// The columns of the loaded row that the editor shows and writes back.
QString CurrencyEditor::rowSql(const QString& code) const
{
    return QStringLiteral("SELECT bbdm, biming, zsfs, %1 FROM bibie WHERE bbdm=%2")
        .arg(mdlDAO::QuoteIdentifier(RateColumn(month_)), chart::q(code));
}

QString CurrencyEditor::storedRefusal() const
{
    // Looks the row up by the loaded code, as fields.code may already hold the new one. The rate
    // test of Check is not repeated: it depends on no stored data that others could change.
    if (isChange() && !loadedrecord::Unchanged(rowSql(loaded_.code), loadedDigest_))
        return loadedrecord::kChangedRecordMessage;
    if (!sameKey(fields.code, loaded_.code) && bibieHas(QStringLiteral("bbdm"), fields.code))
        return QStringLiteral("输入的币别代码已经存在，请重新输入！");
    if (!sameKey(fields.name, loaded_.name) && bibieHas(QStringLiteral("biming"), fields.name))
        return QStringLiteral("输入的币别名称已经存在，请重新输入！");
    return {};
}

QString CurrencyEditor::Store()
{
    if (isStandard_)
        return {}; // the standard currency is never changed here
    const QString rate = RateText(fields.rate, rateDigits_);
    const bool changing = isChange();
    QByteArray stored;
    // The transaction may be retried, so the write leaves fields and loaded_ alone and puts its
    // result in a local; the editor's own state moves on only after success.
    const QString refusal = mdlDAO::runCheckedWrite([&] { return storedRefusal(); }, [&] {
        if (changing)
            change(rate);
        else
            add(rate);
        // Taken inside the transaction and under the new code, so the digest describes exactly
        // what was written and not a later change by someone else.
        if (changing)
            stored = loadedrecord::Fingerprint(rowSql(vb::RTrim(fields.code)));
    });
    if (!refusal.isEmpty())
        return refusal;
    if (changing) {
        fields.code = vb::RTrim(fields.code);
        fields.name = vb::RTrim(fields.name);
        fields.rate = rate;
        loaded_ = fields;
        loadedDigest_ = stored;
    } else {
        // With loaded_ empty the editor keeps adding: the next Store inserts another row.
        loaded_ = CurrencyFields{};
    }
    return {};
}

void CurrencyEditor::add(const QString& rate)
{
    QStringList columns{QStringLiteral("bbdm"), QStringLiteral("biming"), QStringLiteral("zsfs")};
    QStringList values{chart::q(vb::RTrim(fields.code)), chart::q(vb::RTrim(fields.name)), chart::q(fields.conversion())};
    // A new currency has no earlier rates to keep, so the one rate fills huilv1 to huilv13 and
    // every month finds it.
    for (int period = 1; period <= kMonths; ++period) {
        columns << QStringLiteral("huilv") + QString::number(period);
        values << chart::q(rate);
    }
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO bibie (%1) VALUES (%2)").arg(columns.join(u','), values.join(u',')));
}

void CurrencyEditor::change(const QString& rate)
{
    const QString code = vb::RTrim(fields.code);
    const QString name = vb::RTrim(fields.name);
    QStringList sets{QStringLiteral("bbdm=") + chart::q(code), QStringLiteral("biming=") + chart::q(name),
                     QStringLiteral("zsfs=") + chart::q(fields.conversion())};
    // Once the books are started the rates of earlier months stay as they were.
    if (started_) {
        // In month 5 this writes huilv4 only.
        sets << RateColumn(month_) + u'=' + chart::q(rate);
    } else {
        for (int period = 1; period <= kMonths; ++period)
            sets << QStringLiteral("huilv") + QString::number(period) + u'=' + chart::q(rate);
    }
    // The row is found by the loaded code, since bbdm itself may be changing in this statement.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE bibie SET %1 WHERE bbdm=%2").arg(sets.join(u','), chart::q(loaded_.code)));

    // Compared exactly, not with sameKey: a change of letter case alone must also reach the tables
    // below.
    const bool changed = code != loaded_.code || name != loaded_.name || vb::Trim(fields.rate) != vb::Trim(loaded_.rate)
                         || fields.multiply != loaded_.multiply;
    if (!changed)
        return;
    // The accounts are found by the old name and take the new name, rate and conversion together,
    // so they agree with the bibie row just written.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET bbhs=%1, huilv=%2, zsfs=%3 WHERE bbhs=%4")
                           .arg(chart::q(name), chart::q(rate), chart::q(fields.conversion()), chart::q(loaded_.name)));
    for (const QString& table : {QStringLiteral("xpzk"), QStringLiteral("xpzk_Next")})
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE %1 SET FcyId=%2 WHERE FcyId=%3").arg(table, chart::q(code), chart::q(loaded_.code)));
    for (const QString& table : assetTables())
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE %1 SET biming=%2 WHERE biming=%3").arg(table, chart::q(name), chart::q(loaded_.name)));
}
