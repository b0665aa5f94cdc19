// The voucher tests' book.
#include "support/VoucherBook.h"

#include "support/BookFixture.h"
#include "core/mdlDAO.h"
#include "platform/vb/vb.h"

namespace vouchertest {

// The base SetUp comes first, since the statements after it change the book it prepares. Emptying
// xpzk leaves the lines a case adds as the only vouchers.
void VoucherBookTest::SetUp()
{
    ChartBookTest::SetUp();
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
    setSettings({{QStringLiteral("ue"), 5}, {QStringLiteral("sfjz3"), true}, {QStringLiteral("sfjz4"), true},
                 {QStringLiteral("idpass"), true}, {QStringLiteral("slxsws"), 2}});
}

// The UPDATE has no WHERE and so reaches every row of qpls. The map needs at least one entry, or
// the SET list would be empty; column names are used as given.
void VoucherBookTest::setSettings(const QVariantMap& values)
{
    QStringList sets;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        sets << it.key() + QStringLiteral(" = ") + mdlDAO::FormatSqlValue(it.value());
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET ") + sets.join(QStringLiteral(", ")));
}

void VoucherBookTest::addLine(int number, const QString& account, const QString& debit, const QString& credit,
                              const QVariantMap& extra)
{
    // Date, period and ue all say May 2024 and have to agree with the ue = 5 that SetUp writes.
    QVariantMap row{{QStringLiteral("fdate"), QDateTime(QDate(2024, 5, 10), QTime(0, 0))},
                    {QStringLiteral("fperiod"), QStringLiteral("202405")},
                    {QStringLiteral("ue"), QStringLiteral("5")},
                    {QStringLiteral("fchecker"), QStringLiteral("审核员")},
                    {QStringLiteral("fpreparer"), QStringLiteral("制单员")},
                    {QStringLiteral("fdebit"), debit},
                    {QStringLiteral("fcredit"), credit},
                    {QStringLiteral("fcash"), QStringLiteral("1")}};
    // The case's own columns are merged in before the row is written, so the line reaches xpzk in
    // one step.
    mergeColumns(row, extra);
    addVoucherLine(account, number, row);
}

QString VoucherBookTest::balance(const QString& code, const QString& column)
{
    return text(QStringLiteral("SELECT [%1] FROM qpyeyjlj WHERE Facctid = %2").arg(column, mdlDAO::QuoteSql(code)));
}

// Changes the one account only, and like setSettings needs at least one value. A QString "500.00"
// is written as a quoted text, whereas a number such as 500 goes through FormatSqlValue.
void VoucherBookTest::setBalance(const QString& code, const QVariantMap& values)
{
    QStringList sets;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        // stored texts stay texts: "500.00" must not become the number 500
        sets << QStringLiteral("[%1] = %2").arg(it.key(), it.value().typeId() == QMetaType::QString
                                                              ? mdlDAO::QuoteSql(it.value().toString())
                                                              : mdlDAO::FormatSqlValue(it.value()));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET ") + sets.join(QStringLiteral(", "))
                       + QStringLiteral(" WHERE Facctid = ") + mdlDAO::QuoteSql(code));
}

// A case takes one dump before a run and one after it, and compares the lists. Rows come in the
// order the engine returns them, as the query names none.
QStringList VoucherBookTest::dump(const QStringList& tables)
{
    QStringList out;
    for (const QString& table : tables) {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM ") + table);
        for (; !rs->eof(); rs->moveNext()) {
            QStringList row;
            for (int i = 0; i < rs->fieldCount(); ++i)
                row << vb::CStr(vb::Nz(rs->field(i), QStringLiteral("<null>")));
            out << table + u':' + row.join(u'|');
        }
        rs->close();
    }
    return out;
}

void VoucherBookTest::startAssets(const QVariantMap& card)
{
    // Removing what the table held leaves one row, so the start in March 2024 is the only one to
    // be read.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM GdzcInitialize"));
    testsupport::InsertRow(QStringLiteral("GdzcInitialize"), {{QStringLiteral("BeginYear"), QStringLiteral("2024")},
                                                               {QStringLiteral("BeginUe"), QStringLiteral("3")},
                                                               {QStringLiteral("SFQYGDZC"), true}});
    // The card is written exactly as given, with no defaults added, so the case must supply each
    // column it relies on.
    testsupport::InsertRow(QStringLiteral("gdzc5"), card);
}

} // namespace vouchertest
