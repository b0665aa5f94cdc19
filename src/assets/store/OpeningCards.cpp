#include "assets/store/OpeningCards.h"

#include "core/CheckedWrite.h"
#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "platform/jet/Jet.h"

#include <stdexcept>

namespace OpeningCards {

QString CardSql(const QString& table, const QString& code)
{
    return QStringLiteral("SELECT * FROM %1 WHERE daima = %2").arg(mdlDAO::QuoteIdentifier(table), mdlDAO::QuoteSql(code));
}

namespace {

// The equipment being edited starts a new card with as many empty rows as its grid shows.
constexpr int kEquipmentRows = 12;

QString savedCardRefusal(const SavedCard& card)
{
    const auto stored = [&](const QString& code) {
        return mdlDAO::RecordExists(card.table, QStringLiteral("daima = ") + mdlDAO::QuoteSql(code));
    };
    if (card.modify && !stored(card.loadedCode))
        return loadedrecord::kChangedRecordMessage;
    if ((!card.modify || card.code != card.loadedCode) && stored(card.code))
        return CardCodeTakenMessage(card.code);
    return CardReferences::GoneRefusal(card.names);
}

void writeCardRow(const SavedCard& card)
{
    // A write-back with nothing changed leaves the row as it is.
    if (card.modify && card.columns.empty())
        return;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2")
                                        .arg(mdlDAO::QuoteIdentifier(card.table),
                                             card.modify ? QStringLiteral("daima = ") + mdlDAO::QuoteSql(card.loadedCode)
                                                         : QStringLiteral("1 = 0")),
                                    jet::dbOpenDynaset);
    if (card.modify) {
        if (rs->eof())
            throw std::runtime_error("the opening card to rewrite is gone");
        rs->edit();
    } else {
        rs->addNew();
    }
    for (const auto& [column, value] : card.columns)
        rs->setField(column, value);
    rs->update();
}

} // namespace

QString CardCodeTakenMessage(const QString& code) { return QStringLiteral("固定资产\"") + code + QStringLiteral("\"已经存在！"); }

QString SaveCard(const SavedCard& card, bool resetsEquipment)
{
    return mdlDAO::runCheckedWrite([&] { return savedCardRefusal(card); },
                                   [&] {
                                       writeCardRow(card);
                                       if (card.code != card.loadedCode)
                                           mdlDAO::ExecuteSql(QStringLiteral("UPDATE gdzcfssb SET [类别] = %1 WHERE [类别] = %2")
                                                                  .arg(mdlDAO::QuoteSql(card.code), mdlDAO::QuoteSql(card.loadedCode)));
                                       if (!resetsEquipment)
                                           return;
                                       mdlDAO::ExecuteSql(QStringLiteral("UPDATE lsgdzcfssb SET [名称] = Null, [规格] = Null, "
                                                                         "[数量] = Null, [单位] = Null, [金额] = Null"));
                                       if (card.modify)
                                           return;
                                       mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM lsgdzcfssb"));
                                       for (int i = 0; i < kEquipmentRows; ++i)
                                           mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO lsgdzcfssb ([名称]) VALUES (Null)"));
                                   });
}

QString DeleteCard(const QString& table, const QString& code, const QByteArray& listed)
{
    const QString card = QStringLiteral("daima = ") + mdlDAO::QuoteSql(code);
    return mdlDAO::runCheckedWrite(
        [&] {
            if (!mdlDAO::RecordExists(table, card))
                return kCardGoneMessage;
            return loadedrecord::Unchanged(CardSql(table, code), listed) ? QString() : loadedrecord::kChangedRecordMessage;
        },
        [&] {
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM %1 WHERE %2").arg(mdlDAO::QuoteIdentifier(table), card));
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gdzcfssb WHERE [类别] = ") + mdlDAO::QuoteSql(code));
            if (!mdlDAO::RecordExists(table, QString()))
                mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET asset1 = '0.00', asset2 = '0.00', asset3 = '0.00', asset4 = '0.00', "
                                                  "asset5 = '0.00', asset6 = '0.00'"));
        });
}

void StoreLedgerTotals(const LedgerTotals& totals)
{
    QStringList set;
    for (size_t i = 0; i < totals.size(); ++i)
        if (totals[i])
            set << QStringLiteral("asset%1 = %2").arg(QString::number(i + 1), mdlDAO::QuoteSql(totals[i]->toText()));
    if (!set.isEmpty())
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET ") + set.join(QStringLiteral(", ")));
}

} // namespace OpeningCards
