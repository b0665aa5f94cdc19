/*
 * Resolves an auxiliary item's code to its name and picks the word for its kind; both start from
 * the category, whose lookup source or icon decides the outcome.
 */
#include "assets/store/AssetAuxItems.h"

#include "core/mdlDAO.h"
#include "ledger/store/AuxCategories.h"
#include "platform/vb/vb.h"

namespace AssetAuxItems {

std::optional<QString> ItemName(const QString& category, const QString& code)
{
    const auto source = AuxCategories::ItemSourceByIcon(category);
    if (!source || !mdlDAO::TableExists(QString(source->table).remove(u'[').remove(u']')))
        return std::nullopt;
    // The table was checked first, because opening this query on a table that doesn't exist would
    // fail instead of giving nothing.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT ") + source->nameColumn + QStringLiteral(" FROM ") + source->table
                                    + QStringLiteral(" WHERE ") + source->codeColumn + u'=' + mdlDAO::QuoteSql(code));
    if (rs->eof())
        return std::nullopt;
    // A Null name becomes an empty string, so a found item stays distinct from nullopt.
    return vb::CStr(vb::Nz(rs->field(0), QString()));
}

QString KindWord(const QString& category, const QString& ownTableWord)
{
    const QVariant icon = mdlDAO::GetScalar(QStringLiteral("SELECT icon FROM leibie WHERE lb = ") + mdlDAO::QuoteSql(category));
    switch (icon.isNull() ? 0 : int(vb::Val(icon))) {
    case 6: return QStringLiteral("供应商");
    case 2: return QStringLiteral("客户");
    case 3: return QStringLiteral("部门");
    case 1: return QStringLiteral("职员");
    default: return ownTableWord;
    }
}

} // namespace AssetAuxItems
