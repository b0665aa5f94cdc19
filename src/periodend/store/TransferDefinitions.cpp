// The stored definitions and the presets of the industries that have them.
#include "periodend/store/TransferDefinitions.h"

#include "core/CheckedWrite.h"
#include "core/LoadedRecord.h"
#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "platform/vb/vb.h"

namespace TransferDefinitions {

namespace {

// Reads and writes the stored transfer definitions and answers the chart questions that checking
// and generating a voucher need. A definition is one zztable row plus its zzmx lines, tied
// together by nothing but the name, so whatever changes one table has to keep the other in step.
// The presets go from an industry's account lists, through the accounts the chart really has, to
// two ordinary definitions. Single chart values pass through the helper below, which puts the
// column name into the SQL unquoted, so it may only be given fixed names.
QString chartValue(const QString& code, const QString& column)
{
    return StoredText(mdlDAO::GetScalar(QStringLiteral("SELECT %1 FROM qpyeyjlj WHERE Facctid = %2")
                                      .arg(column, mdlDAO::QuoteSql(code))));
}

// A chart account together with its own category. The preset line stores the category as its item
// with flag "0", so LineAccount leaves the code without a suffix.
struct PresetAccount {
    QString code;
    QString category;
};

// The code found is split at its first dash: "3103-01" gives account "3103" and item "01", while
// "310301" stays whole with an empty item. The category matters only when there is no item.
struct Receiving {
    QString account;
    QString item;
    QString category;
};

// The first detail account in the profit account's subtree.
Receiving receivingAccount(const QString& profit)
{
    // EscapeLike makes wildcard characters in the code match literally; only the appended * is a
    // Jet wildcard. The prefix also matches the profit account itself, which is the one taken when
    // nothing lies below it.
    const QString prefix = mdlDAO::QuoteSql(mdlDAO::EscapeLike(profit) + u'*');
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT Facctid, fzhsxm FROM qpyeyjlj WHERE Facctid LIKE %1 AND Facctid NOT IN "
                       "(SELECT Sjkm FROM qpyeyjlj WHERE Facctid LIKE %1 AND NOT IsNull(Sjkm) AND Sjkm <> '') "
                       "ORDER BY Facctid")
            .arg(prefix));
    Receiving r;
    if (!rs->eof()) {
        const QString code = StoredText(rs->field(0));
        const int dash = code.indexOf(u'-');
        r.account = dash < 0 ? code : code.left(dash);
        r.item = dash < 0 ? QString() : code.mid(dash + 1);
        r.category = StoredText(rs->field(1));
    }
    rs->close();
    return r;
}

QString presetVoucherWord()
{
    // The first type that has a word in m4box wins, so the second is looked up only when the first
    // gives nothing. An empty result makes WritePresets refuse.
    for (const char* type : {"记帐凭证", "转帐凭证"}) {
        const QString word = StoredText(mdlDAO::GetScalar(QStringLiteral("SELECT TOP 1 lb FROM m4box WHERE pzlbsx = %1")
                                                        .arg(mdlDAO::QuoteSql(QString::fromUtf8(type)))));
        if (!word.isEmpty())
            return word;
    }
    return {};
}

void insertPresetLine(const QString& name, const QString& kmid, const QString& hsxm, const QString& debit,
                const QString& credit, const QString& hsxml)
{
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO zzmx (zzname, kmid, hsxm, debit, credit, bwbgongshi, slgongshi, "
                                      "persent, hsxml) VALUES (%1, %2, %3, %4, %5, '', '', '100', %6)")
                           .arg(mdlDAO::QuoteSql(name), mdlDAO::QuoteSql(kmid), mdlDAO::QuoteSql(hsxm),
                                mdlDAO::QuoteSql(debit), mdlDAO::QuoteSql(credit), mdlDAO::QuoteSql(hsxml)));
}

// One preset: the listed accounts send their balances on one side, the receiving account takes them
// on the other.
void writePreset(const QString& name, const QString& word, const std::vector<PresetAccount>& accounts,
                 const Receiving& receiving, bool accountsOnDebit)
{
    // %1 is used twice, so the summary Zzzy is the preset's own name, which later becomes the text
    // of the generated voucher lines.
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO Zztable (Zzname, Zzlb, Zzzy, puseritem, suseritem) "
                                      "VALUES (%1, %2, %1, '', '')")
                           .arg(mdlDAO::QuoteSql(name), mdlDAO::QuoteSql(word)));
    for (const PresetAccount& a : accounts)
        insertPresetLine(name, a.code, a.category, accountsOnDebit ? kOutBalance : QString(),
                   accountsOnDebit ? QString() : kOutBalance, QStringLiteral("0"));
    // With an item the flag is "1" and the line stands for "account-item". Without one the
    // category is stored with flag "0" and the line stands for the bare account.
    const bool hasItem = !receiving.item.isEmpty();
    insertPresetLine(name, receiving.account, hasItem ? receiving.item : receiving.category, accountsOnDebit ? QString() : kIn,
               accountsOnDebit ? kIn : QString(), hasItem ? QStringLiteral("1") : QStringLiteral("0"));
}

std::vector<PresetAccount> existingAccounts(const QStringList& codes)
{
    std::vector<PresetAccount> out;
    for (const QString& code : codes) {
        // Codes the chart lacks are dropped without a message, so a preset covers just the
        // accounts this book uses. The order of the list is kept.
        if (AccountExists(code))
            out.push_back({code, chartValue(code, QStringLiteral("fzhsxm"))});
    }
    return out;
}

} // namespace

QStringList Names()
{
    QStringList names;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT zzname FROM zztable"));
    for (; !rs->eof(); rs->moveNext())
        names << StoredText(rs->field(0));
    rs->close();
    return names;
}

bool Exists(const QString& name)
{
    return mdlDAO::RecordExists(QStringLiteral("zztable"), QStringLiteral("Zzname = ") + mdlDAO::QuoteSql(name));
}

QString Delete(const QString& name, const QByteArray& listed)
{
    return mdlDAO::runCheckedWrite(
        [&] {
            // An empty digest is refused before anything is read, since it can prove nothing about
            // what was listed. Exists comes before the digest so that a definition already gone is
            // refused as well.
            return listed.isEmpty() || !Exists(name) || DefinitionDigest(name) != listed ? loadedrecord::kChangedRecordMessage
                                                                                         : QString();
        },
        [&] {
            // Both tables are cleared in the same write. Lines left behind would be picked up by a
            // later definition of the same name.
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zztable WHERE zzname = ") + mdlDAO::QuoteSql(name));
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zzmx WHERE zzname = ") + mdlDAO::QuoteSql(name));
        });
}

QString DefinitionSql(const QString& name)
{
    return QStringLiteral("SELECT Zzname, Zzlb, Zzzy, pUserItem, sUserItem FROM zztable WHERE Zzname = ") + mdlDAO::QuoteSql(name);
}

QString DefinitionLinesSql(const QString& name)
{
    return QStringLiteral("SELECT kmid, hsxm, debit, credit, bwbgongshi, slgongshi, persent, hsxml FROM zzmx WHERE zzname = ")
           + mdlDAO::QuoteSql(name);
}

QByteArray DefinitionDigest(const QString& name)
{
    // The two fingerprints are joined, so a change in the row alone or in the lines alone gives a
    // different digest. Callers must treat the result as one opaque value.
    return loadedrecord::Fingerprint(DefinitionSql(name)) + loadedrecord::Fingerprint(DefinitionLinesSql(name));
}

void EditUpdateHslb(const QString& name)
{
    // The rows are edited in place while the loop walks them, hence the dynaset.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT kmid, hsxm, hsxml FROM zzmx WHERE zzname = %1 ORDER BY kmid")
                                        .arg(mdlDAO::QuoteSql(name)),
                                    jet::dbOpenDynaset);
    for (; !rs->eof(); rs->moveNext()) {
        const QString item = StoredText(rs->field(1));
        QString flag = StoredText(rs->field(2));
        if (item.isEmpty() || item == kNone)
            flag = QStringLiteral("0");
        else if (flag.isEmpty())
            flag = vb::Trim(item) == vb::Trim(AccountCategory(StoredText(rs->field(0)))) ? QStringLiteral("0")
                                                                                    : QStringLiteral("1");
        rs->edit();
        rs->setField(QStringLiteral("hsxml"), flag);
        rs->update();
    }
    rs->close();
}

bool InitDate(int tradeId, QStringList& incomeAccounts, QStringList& costAccounts, QString& profitAccount)
{
    // Each list is one string split at single spaces; a doubled space would produce an empty code.
    auto codes = [](const char* list) { return QString::fromLatin1(list).split(u' '); };
    switch (tradeId) {
    case 25:
        incomeAccounts = codes("5001 5051 5111 5301");
        costAccounts = codes("5401 5402 5403 5601 5602 5603 5711 5801");
        profitAccount = QStringLiteral("3103");
        return true;
    case 24:
        incomeAccounts = codes("6001 6041 6051 6101 6111 6301");
        costAccounts = codes("6401 6402 6403 6601 6602 6603 6604 6701 6711 6801");
        profitAccount = QStringLiteral("4103");
        return true;
    case 19:
        incomeAccounts = codes("5101 5102 5201 5203 5301");
        costAccounts = codes("5401 5402 5405 5501 5502 5503 5601 5701");
        profitAccount = QStringLiteral("3131");
        return true;
    default:
        // The output arguments are left untouched for an unknown industry, so callers must test
        // the result before using them.
        return false;
    }
}

bool HasPresets(int tradeId)
{
    QStringList income, costs;
    QString profit;
    return InitDate(tradeId, income, costs, profit);
}

QStringList WritePresets(int tradeId, QString& refusal)
{
    refusal.clear();
    QStringList income, costs;
    QString profit;
    const QString word = presetVoucherWord();
    // InitDate has to run first in this condition, because it fills the profit code that
    // AccountExists tests.
    if (!InitDate(tradeId, income, costs, profit) || word.isEmpty() || !AccountExists(profit)) {
        refusal = QStringLiteral("条件不足或现有条件不允许，不能生成预设凭证！");
        return {};
    }
    const Receiving receiving = receivingAccount(profit);
    const QString incomeName = QStringLiteral("收入结转利润");
    const QString costName = QStringLiteral("费用与成本结转利润");
    const std::vector<PresetAccount> incomeAccounts = existingAccounts(income);
    const std::vector<PresetAccount> costAccounts = existingAccounts(costs);

    QStringList written;
    mdlDAO::Transaction transaction;
    // Each preset stands on its own: when one name is already taken the other is still written,
    // and refusal stays empty. Existing definitions are not overwritten. Income accounts leave
    // from the debit side, so the profit account takes them on the credit side; costs go the other
    // way round.
    if (!incomeAccounts.empty() && !Exists(incomeName)) {
        writePreset(incomeName, word, incomeAccounts, receiving, true);
        written << incomeName;
    }
    if (!costAccounts.empty() && !Exists(costName)) {
        writePreset(costName, word, costAccounts, receiving, false);
        written << costName;
    }
    // An exception while inserting skips this line, so neither preset is committed.
    transaction.Commit();
    if (written.isEmpty())
        refusal = QStringLiteral("同名凭证已存在，不能生成预设凭证！");
    return written;
}

bool AccountExists(const QString& code)
{
    return mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"), QStringLiteral("Facctid = ") + mdlDAO::QuoteSql(code));
}

bool HasSubAccounts(const QString& code)
{
    return mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"), QStringLiteral("sjkm = ") + mdlDAO::QuoteSql(code));
}

QString AccountCategory(const QString& code)
{
    // The trim decides only whether the category counts as empty; the stored text is returned with
    // its spaces.
    const QString category = chartValue(code, code.contains(u'-') ? QStringLiteral("kmbj") : QStringLiteral("fzhsxm"));
    return vb::Trim(category).isEmpty() ? kNone : category;
}

QString AccountNature(const QString& code) { return chartValue(code, QStringLiteral("kmxz")); }

bool IsCashOrBank(const QString& code)
{
    const QString nature = AccountNature(code);
    return nature == QStringLiteral("现金科目") || nature == QStringLiteral("银行存款");
}

bool KeepsQuantity(const QString& account)
{
    // An item sub-account is judged by its base account: "1405-02" is looked up as "1405".
    return chartValue(BaseAccount(account), QStringLiteral("zb")) == QStringLiteral("数量三栏帐");
}

QString StoredText(const QVariant& value) { return vb::CStr(vb::Nz(value, QString())); }

QString LineAccount(const QString& code, const QString& item, const QString& flag)
{
    // Only the exact flag "0" suppresses the item. A blank flag counts as an item code, so
    // EditUpdateHslb has to complete the flags before lines are resolved here.
    if (item.isEmpty() || item == kNone || flag == QStringLiteral("0"))
        return code;
    return code + u'-' + item;
}

QStringList DetailAccounts(const QString& lineAccount)
{
    QStringList out;
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT Facctid FROM qpyeyjlj WHERE Facctid LIKE %1 AND Facctid NOT IN "
                       "(SELECT sjkm FROM qpyeyjlj WHERE NOT IsNull(sjkm) AND sjkm <> '') ORDER BY Facctid")
            .arg(mdlDAO::QuoteSql(mdlDAO::EscapeLike(lineAccount) + u'*')));
    for (; !rs->eof(); rs->moveNext())
        out << StoredText(rs->field(0));
    rs->close();
    return out;
}

QString BaseAccount(const QString& code)
{
    const int dash = code.indexOf(u'-');
    return dash < 0 ? code : code.left(dash);
}

} // namespace TransferDefinitions
