// The automatic transfer tests' book.
#include "TransferBook.h"

#include "support/BookFixture.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"

namespace transfertest {

// Runs the base setup first, because the deletes need the book it opens. Emptying both tables
// means a test sees just the definitions it adds itself.
void TransferBookTest::SetUp()
{
    VoucherBookTest::SetUp();
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zztable"));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zzmx"));
    mdlGlobal::LoadDecimalDigits();
}

// Writes one zztable row and one zzmx row per line, tied together only by the name. Nothing is
// replaced: calling it twice with the same name adds a second set, so a test that reuses a name
// must empty both tables first.
void TransferBookTest::addDefinition(const QString& name, const QString& word, const QString& summary,
                                     const std::vector<Line>& lines)
{
    testsupport::InsertRow(QStringLiteral("zztable"), {{QStringLiteral("Zzname"), name},
                                                       {QStringLiteral("Zzlb"), word},
                                                       {QStringLiteral("Zzzy"), summary},
                                                       {QStringLiteral("pUserItem"), QStringLiteral("甲")},
                                                       {QStringLiteral("sUserItem"), QString()}});
    for (const Line& l : lines)
        testsupport::InsertRow(QStringLiteral("zzmx"),
                               {{QStringLiteral("zzname"), name},           {QStringLiteral("kmid"), l.kmid},
                                {QStringLiteral("hsxm"), l.hsxm},           {QStringLiteral("debit"), l.debit},
                                {QStringLiteral("credit"), l.credit},       {QStringLiteral("persent"), l.persent},
                                {QStringLiteral("hsxml"), l.hsxml},         {QStringLiteral("bwbgongshi"), l.amountFormula},
                                {QStringLiteral("slgongshi"), l.quantityFormula}});
}

// Works on a copy of columns, and direction wins over a jd entry already in it.
void TransferBookTest::addAccountWith(const QString& code, const QString& direction, const QVariantMap& columns,
                                      const QString& parent)
{
    QVariantMap extra = columns;
    extra.insert(QStringLiteral("jd"), direction);
    addAccount(code, QStringLiteral("科目") + code, parent, extra);
}

void TransferBookTest::addItemAccount(const QString& account, const QString& item, const QString& direction,
                                      const QVariantMap& columns)
{
    QVariantMap extra = columns;
    extra.insert(QStringLiteral("jd"), direction);
    addSubAccount(account, QStringLiteral("科目") + account, item, QStringLiteral("项目") + item, QStringLiteral("部门"), extra);
}

// The month becomes part of the column name, so month 5 sets pzh5. The number is the last one
// used: after 4, the next voucher gets 5. A word without an m4box row changes nothing.
void TransferBookTest::setWordNumber(const QString& word, int month, int number)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE m4box SET pzh%1 = %2 WHERE lb = %3").arg(month).arg(number).arg(mdlDAO::QuoteSql(word)));
}

QStringList TransferBookTest::voucherLines()
{
    return column(QStringLiteral("SELECT fcash & '|' & facctid1 & '|' & fdebit & '|' & fcredit FROM xpzk "
                                 "WHERE ue = '5' AND fgroup <> '旧' ORDER BY Val(fcash)"));
}

} // namespace transfertest
