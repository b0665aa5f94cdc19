// The digest of a loaded record tells a changed record from the one shown, whatever the change.
#include "core/LoadedRecord.h"
#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "support/BookFixture.h"

using namespace testsupport;

namespace {

class LoadedRecordTest : public BookFixture {
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        CreateTable(QStringLiteral("r"), {QStringLiteral("k LONG"), QStringLiteral("t TEXT(20)"), QStringLiteral("a DOUBLE"),
                                          QStringLiteral("d DATETIME"), QStringLiteral("b BIT")});
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO r (k, t, a, d, b) VALUES (1, 'x', 10.5, #2026-03-07#, True)"));
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO r (k, t, a, d, b) VALUES (2, '', Null, Null, False)"));
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO r (k, t, a, d, b) VALUES (3, '货物甲', 7, #2026-01-02 10:30:00#, False)"));
    }
    static QString record() { return QStringLiteral("SELECT k, t, a, d, b FROM r ORDER BY k"); }
};

} // namespace

TEST_F(LoadedRecordTest, AnyChangedValueOrRowIsSeenAndAnUnchangedRecordIsNot)
{
    const QByteArray loaded = loadedrecord::Fingerprint(record());
    EXPECT_TRUE(loadedrecord::Unchanged(record(), loaded));
    EXPECT_TRUE(loadedrecord::Unchanged(record(), QByteArray())) << "nothing taken, nothing to refuse";

    const QStringList changes = {
        QStringLiteral("UPDATE r SET a = 10.51 WHERE k = 1"),
        QStringLiteral("UPDATE r SET t = Null WHERE k = 2"),          // Null is not the empty text
        QStringLiteral("UPDATE r SET d = #2026-03-08# WHERE k = 1"),
        QStringLiteral("UPDATE r SET b = False WHERE k = 1"),
        QStringLiteral("DELETE FROM r WHERE k = 2"),
        QStringLiteral("INSERT INTO r (k, t) VALUES (3, 'y')"),
    };
    for (const QString& change : changes) {
        mdlDAO::Transaction transaction;
        mdlDAO::ExecuteSql(change);
        EXPECT_FALSE(loadedrecord::Unchanged(record(), loaded)) << change.toStdString();
        transaction.Rollback();
    }
    EXPECT_TRUE(loadedrecord::Unchanged(record(), loaded));
}

TEST_F(LoadedRecordTest, ValuesThatRunTogetherDoNotMeet)
{
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM r"));
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO r (k, t) VALUES (1, 'ab')"));
    const QByteArray one = loadedrecord::Fingerprint(QStringLiteral("SELECT t, t FROM r"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE r SET t = 'a'"));
    const QByteArray other = loadedrecord::Fingerprint(QStringLiteral("SELECT t, 'b' & t & 'b' FROM r"));
    EXPECT_NE(one, other);
}

// A grid reads many records in one statement and keeps the digest of each row as it read it: the
// digest must be the one the write's statement for that record alone gives, which takes a text cell
// as the engine holds it (a Chinese text, an empty one, a date) where the grid took its value.
TEST_F(LoadedRecordTest, ARowAsAGridReadItHasTheDigestOfItsOwnStatement)
{
    auto rs = mdlDAO::OpenRecordset(record());
    for (; !rs->eof(); rs->moveNext()) {
        std::vector<QVariant> values;
        for (int i = 0; i < rs->fieldCount(); ++i)
            values.push_back(rs->field(i));
        const QString own = QStringLiteral("SELECT k, t, a, d, b FROM r WHERE k = %1").arg(rs->field(0).toLongLong());
        EXPECT_EQ(loadedrecord::RowFingerprint(values), loadedrecord::Fingerprint(own)) << own.toStdString();
    }
    EXPECT_NE(loadedrecord::RowFingerprint({QVariant(1)}), loadedrecord::Fingerprint(QStringLiteral("SELECT k FROM r WHERE k = 9")))
        << "a row is not an empty result";
}
