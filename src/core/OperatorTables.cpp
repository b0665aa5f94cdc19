#include "core/OperatorTables.h"

#include "core/mdlDAO.h"

namespace OperatorTables {

namespace {

jet::Field textField(const QString& name, int size)
{
    jet::Field f;
    f.name = name;
    f.size = size;
    f.allowZeroLength = true;
    return f;
}

} // namespace

jet::SessionTables OfServerBook()
{
    jet::SessionTables tables;
    tables.copies = {
        QStringLiteral("lsxpzk"),         // voucher drafts under a document type or module code
        QStringLiteral("jxcgcb_bak"),     // the inventory documents' print buffer
        QStringLiteral("V Temp"),         // the vouchers to print
        QStringLiteral("KV Temp"),        // the report window's rows
        QStringLiteral("L Temp"),         // the payroll sheets' rows
        QStringLiteral("kjkm"),           // the flat chart each user refills before use
        QStringLiteral("lsgdzcfssb"),     // an asset card's attached equipment while it is edited
        QStringLiteral("cztj"),           // the item filter's conditions
        QStringLiteral("newold_xpzk"),    // the write-off rebuild's snapshot
    };
    tables.shapedLike = {{kPendingAssetChanges, QStringLiteral("gdzcmxb")}, {kPendingAssetEquipment, QStringLiteral("gdzcfssb")}};
    tables.own.emplace_back(kVoucherMarks, std::vector<jet::Field>{textField(QStringLiteral("VoucherTable"), 20), textField(QStringLiteral("ue"), 10),
                                                                   textField(QStringLiteral("Fgroup"), 50), textField(QStringLiteral("Fnum"), 50)});
    // the columns of kvjxc, so that the report's statements are one text on both kinds of book
    jet::Field order;
    order.name = QStringLiteral("F4");
    order.type = jet::dbLong;
    tables.own.emplace_back(kAccountUsage, std::vector<jet::Field>{textField(QStringLiteral("F1"), 50), textField(QStringLiteral("F2"), 50),
                                                                   textField(QStringLiteral("F3"), 50), order});
    std::vector<jet::Field> posting;
    for (int c = 0; c < kPostingRowsTexts; ++c)
        posting.push_back(textField(QStringLiteral("c%1").arg(c), 50));
    jet::Field row;
    row.name = QStringLiteral("r");
    row.type = jet::dbLong;
    posting.push_back(row);
    tables.own.emplace_back(kPostingRows, std::move(posting));
    tables.own.emplace_back(kCalledReport, std::vector<jet::Field>{textField(QStringLiteral("name"), 255)});
    return tables;
}

void PrepareWorkTable(const QString& table, const QString& model)
{
    if (!mdlDAO::TableExists(table)) {
        mdlDAO::TableDef def = mdlDAO::CreateTableDef(table);
        def.fields = mdlDAO::GetFields(model);
        mdlDAO::AppendTableDef(def);
    }
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ") + mdlDAO::QuoteIdentifier(table));
}

QString AccountUsageTable()
{
    const jet::DatabasePtr book = mdlDAO::AcctBook();
    return book && jet::isServerBook(book->name()) ? mdlDAO::QuoteIdentifier(kAccountUsage) : QStringLiteral("kvjxc");
}

} // namespace OperatorTables
