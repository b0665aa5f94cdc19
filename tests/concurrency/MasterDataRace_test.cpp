// Goods removed and recoded while other operators save documents naming them, on one server book.
// Client processes (this program run again as MasterDataRaceClient) either save product receipts of
// the newest goods or add, remove and recode goods. Afterwards no document line names goods the book
// no longer has, every layer belongs to goods that exist, and costing keeps every receipt.
#include "ClientProgram.h"
#include "inventory/InventoryBook.h"
#include "support/TestEngine.h"

#include "bookadmin/store/ModelBuild.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/costing/JxcCosting.h"
#include "inventory/store/JxcItems.h"
#include "inventory/store/Kv_JxcSaveStock.h"
#include "platform/app/App.h"
#include "platform/error/NumberedError.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <iostream>

namespace masterdatarace {

using inventorytest::InventoryBookTest;

const char* const kBookVar = "CORVANE_RACE_BOOK";
const char* const kClientVar = "CORVANE_RACE_CLIENT";
// The client passes this value to RunShare together with the book name; the parent fills it from
// its own mdlGlobal::gstrUserPID.
const char* const kUserPidVar = "CORVANE_RACE_PID";
constexpr int kClients = 6;       // even ids save receipts, odd ids change the goods
constexpr int kOperations = 30;
constexpr int kClientTimeoutMs = 100000;
const QString kMark = QStringLiteral("@race ");
const QString kWarehouse = QStringLiteral("01");

void say(const QString& line) { std::cout << (kMark + line).toStdString() << std::endl; }

QStringList goodsNewestFirst() { return clientprogram::CodesNewestFirst(QStringLiteral("cunhuodaima"), QStringLiteral("chdm")); }

JxcItems::Item newGoods(const QString& code)
{
    JxcItems::Item item;
    item.chdm = code;
    item.chmc = QStringLiteral("货物") + code;
    // Category 01 and method F01 are those SetUp() uses for the first goods, so added goods differ
    // from them only in code and name.
    item.chlb = QStringLiteral("01");
    item.chjldw = QStringLiteral("个");
    item.chjjfs = QStringLiteral("F01");
    return item;
}

class Client {
public:
    explicit Client(int id) : id_(id), random_(quint32(7000 + id)) {}

    void run()
    {
        for (int k = 0; k < kOperations; ++k) {
            QString what;
            try {
                what = id_ % 2 == 0 ? receipt(k) : changeGoods(k);
            } catch (const errors::NumberedError& e) {
                // Refused receipts come back as result codes and refused changes as messages, so
                // an exception of either kind is reported as an error here.
                what = QStringLiteral("error %1 %2 | %3").arg(QString::number(e.number()), e.description(), e.detail());
            } catch (const std::exception& e) {
                what = QStringLiteral("error %1").arg(QString::fromLocal8Bit(e.what()));
            }
            say(QStringLiteral("%1 op %2: %3").arg(QString::number(id_), QString::number(k), what));
        }
        say(QStringLiteral("%1 done").arg(id_));
    }

private:
    // A receipt of goods the window listed a moment ago; the newest are those the others change.
    QString receipt(int k)
    {
        const QStringList goods = goodsNewestFirst();
        if (goods.isEmpty())
            return QStringLiteral("no goods");
        // changeGoods() also draws from the first three of this list, so receipts keep naming
        // goods that are about to be removed or recoded.
        const QString code = goods[int(random_.bounded(qint32(std::min<qsizetype>(goods.size(), 3))))];
        Kv_Jxc::StockDocument d;
        d.type = QStringLiteral("J23");
        d.date = QStringLiteral("2024-3-5");
        d.preparer = QStringLiteral("制单%1").arg(id_);
        // The list starts with 21 empty strings, indexes 0 to 20, because the assignments below
        // need elements that already exist.
        d.fields = QStringList(21);
        // Client and operation make this text unique, as R2-7, so no two receipts of the run carry
        // the same one.
        d.fields[2] = QStringLiteral("R%1-%2").arg(id_).arg(k);
        d.fields[3] = kWarehouse;
        d.fields[6] = QStringLiteral("入库");
        // E1 is the employee that SetUp() inserts, as 01 is its warehouse; a change there has to
        // be made here too.
        d.fields[9] = QStringLiteral("E1");
        const int quantity = 1 + int(random_.bounded(5));
        // The goods code stands in the first and the last cell. A quantity of 3 gives the cells 3,
        // 10 and 3000.
        const QStringList row{code, {}, {}, QString::number(quantity), QStringLiteral("10"),
                              QString::number(quantity * 1000), {}, code};
        // The receipt has a single line, in grid row 1, and the position in the list above is the
        // grid column.
        for (int c = 0; c < row.size(); ++c)
            d.grid.set(1, c, row[c]);
        // There are three outcomes: saved, a database error reported with its detail, and any
        // other code, which is a refusal turned into its message.
        const int result = Kv_Jxc::SaveStockReceipt(d);
        if (result == JxcSave::kSaved)
            return QStringLiteral("saved %1 of %2").arg(QString::number(quantity), code);
        if (result == JxcSave::kDatabaseError)
            return QStringLiteral("error %1").arg(JxcSave::LastError().detail);
        return QStringLiteral("refused %1: %2").arg(code, JxcSave::ResultMessage(result, JxcSave::Form::StockIn, d.grid, {}));
    }

    // New goods now and then, and otherwise one of the newest removed or given a new code.
    QString changeGoods(int k)
    {
        const QStringList goods = goodsNewestFirst();
        // From three goods on, a third of the operations add. The other two thirds are halved
        // below, so adding, removing and recoding each come to about one in three. Below three
        // goods only adding is possible, which keeps the draw of index 0 to 2 within the list.
        if (goods.size() < 3 || random_.bounded(3) == 0) {
            const QString code = QStringLiteral("N%1x%2").arg(id_).arg(k);
            // New goods have no earlier code, no earlier method and no loaded digest; the recoding
            // below passes all three.
            const JxcItems::Refusal r = JxcItems::Save(newGoods(code), {}, {}, nullptr);
            return r.isEmpty() ? QStringLiteral("added ") + code : QStringLiteral("not added: ") + r.message;
        }
        const QString code = goods[int(random_.bounded(3))];
        if (random_.bounded(2) == 0) {
            const QString refusal = JxcItems::Remove(code, QByteArray());
            return refusal.isEmpty() ? QStringLiteral("removed ") + code : QStringLiteral("kept %1: %2").arg(code, refusal);
        }
        // what the editor loaded when it opened: the code box was open then
        QByteArray loaded = JxcItems::Digest(code);
        // The digest is taken before the row is read. A change by another client between the two
        // calls then leaves the digest older than the item, never newer.
        JxcItems::Item item = JxcItems::Find(code);
        // An empty code means Find() met no such goods: another client removed or recoded them
        // after the list was read. The line counts neither as a save nor as a change.
        if (item.chdm.isEmpty())
            return QStringLiteral("%1 gone before the editor opened").arg(code);
        const QString method = item.chjjfs;
        // The prefix C keeps recoded goods apart from added ones, which begin with N, even for the
        // same client and operation number.
        item.chdm = QStringLiteral("C%1x%2").arg(id_).arg(k);
        item.chmc += QStringLiteral("新");
        // The item carries the new code while the second argument still names the old one, so the
        // save can tell which goods are being recoded.
        const JxcItems::Refusal r = JxcItems::Save(item, code, method, &loaded);
        return r.isEmpty() ? QStringLiteral("recoded %1 to %2").arg(code, item.chdm) : QStringLiteral("kept %1: %2").arg(code, r.message);
    }

    int id_;
    QRandomGenerator random_;
};

class MasterDataRaceTest : public InventoryBookTest {
protected:
    void SetUp() override
    {
        if (!testsupport::onServer())
            GTEST_SKIP() << "several programs at once need a server book (CORVANE_TEST_PG, CORVANE_TEST_ENGINE=postgresql)";
        InventoryBookTest::SetUp();
        setUpModule(QStringLiteral("2024"), QStringLiteral("3"));
        // The receipts are dated 2024-3-5 and the test posts month 3 of 2024, so the period, that
        // date and the posting must stay in step.
        setPeriod(2024, 3);
        // documents book no voucher: the race is between the goods and the lines
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [sfjhzw]=False"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [slxsws]=0, [djxsws]=2"));
        testsupport::InsertRow(QStringLiteral("zhiyuan"), {{QStringLiteral("职员代码"), QStringLiteral("E1")},
                                                           {QStringLiteral("职员姓名"), QStringLiteral("王五")}});
        addWarehouse(kWarehouse);
        addCategory(QStringLiteral("01"), QStringLiteral("原料"));
        // With three goods in the book, removing and recoding can begin at the first operation.
        for (const char* code : {"G1", "G2", "G3"})
            addItem(QString::fromLatin1(code), QStringLiteral("F01"));
        book_ = mdlDAO::AcctBook()->name();
    }

    QProcess* startClient(int id)
    {
        return clientprogram::StartClient({{QString::fromLatin1(kBookVar), book_},
                                           {QString::fromLatin1(kClientVar), QString::number(id)},
                                           {QString::fromLatin1(kUserPidVar), mdlGlobal::gstrUserPID}},
                                          QStringLiteral("MasterDataRaceClient.RunsItsShare"), env.path(QStringLiteral("race%1.log").arg(id)));
    }

    static QStringList finish(QProcess* process) { return clientprogram::FinishClient(process, kMark, kClientTimeoutMs); }

    // Adds up the first column over all rows, so it serves both for a Count(*) of one row and for
    // a list of quantities; no rows give 0. Each value is cut to a whole number, which suits the
    // whole quantities receipt() writes.
    static qint64 sum(const QString& sql)
    {
        qint64 total = 0;
        auto rs = mdlDAO::OpenRecordset(sql);
        for (; !rs->eof(); rs->moveNext())
            total += qint64(vb::Val(rs->field(0)));
        rs->close();
        return total;
    }

    QString book_;
};

TEST_F(MasterDataRaceTest, GoodsRemovedOrRecodedWhileOthersSaveLeaveNoLineWithoutItsGoods)
{
    // The parent gives up its own book while the clients work and opens it again by the saved name
    // for the checks.
    mdlDAO::CloseAccountBook();
    int saved = 0, changed = 0;
    for (const QString& line : clientprogram::RunClients(kClients, [&](int id) { return startClient(id); }, finish)) {
        saved += line.contains(QStringLiteral(": saved "));
        // The two searches are joined before adding, so a line raises the count by one at most.
        changed += line.contains(QStringLiteral(": removed ")) || line.contains(QStringLiteral(": recoded "));
    }
    std::cout << saved << " receipts saved, " << changed << " goods removed or recoded" << std::endl;
    // Both kinds of work must have happened, or the checks below would say nothing about the race.
    EXPECT_GT(saved, 0);
    EXPECT_GT(changed, 0);

    mdlDAO::OpenAccountBook(book_);
    ASSERT_TRUE(mdlDAO::IsBookOpen()) << mdlDAO::LastOpenError().toStdString();
    // A recoding has to reach the receipt lines as well: if G2 became C3x4 and a line still said
    // G2, that line would be listed here.
    EXPECT_EQ(ChartBookTest::column(QStringLiteral("SELECT DISTINCT l.hwdm FROM jxcgcfb AS l WHERE NOT EXISTS "
                                                   "(SELECT 1 FROM cunhuodaima AS g WHERE g.chdm = l.hwdm)")),
              QStringList());
    // every receipt has its header and its goods' layers after costing
    EXPECT_EQ(sum(QStringLiteral("SELECT Count(*) FROM jxcgczb WHERE djlx = 'J23'")),
              sum(QStringLiteral("SELECT Count(*) FROM (SELECT DISTINCT dh FROM jxcgcfb WHERE djlx = 'J23')")));
    // Posting runs once, after all clients have ended, and the checks below read the book as it
    // leaves it.
    JxcCosting::PostMonth(2024, 3);
    EXPECT_EQ(ChartBookTest::column(QStringLiteral("SELECT DISTINCT k.chdm FROM jxckcgcb AS k WHERE NOT EXISTS "
                                                   "(SELECT 1 FROM cunhuodaima AS g WHERE g.chdm = k.chdm)")),
              QStringList());
    // After posting, no receipt header may be left with gzbj False, whatever happened to its goods
    // in between.
    EXPECT_EQ(ChartBookTest::text(QStringLiteral("SELECT Count(*) FROM jxcgczb WHERE djlx = 'J23' AND gzbj = False")), QStringLiteral("0"));
    auto goods = mdlDAO::OpenRecordset(QStringLiteral("SELECT DISTINCT hwdm FROM jxcgcfb WHERE djlx = 'J23'"));
    for (; !goods->eof(); goods->moveNext()) {
        // The code is quoted once here, since it is appended as it stands to both queries below.
        const QString code = mdlDAO::QuoteSql(vb::CStr(goods->field(0)));
        SCOPED_TRACE(code.toStdString());
        // Quantities are compared goods by goods: receipts of 2 and 5 under one code need layers
        // that add up to 7. A receipt lost or counted twice in costing shows up as a difference,
        // with the trace naming the code.
        EXPECT_EQ(sum(QStringLiteral("SELECT sl FROM jxckcgcb WHERE fsrq = '3' AND chdm = ") + code),
                  sum(QStringLiteral("SELECT sl FROM jxcgcfb WHERE djlx = 'J23' AND hwdm = ") + code));
    }
    goods->close();
}

// One client program: opens the book it is given and runs its share. Run by MasterDataRaceTest only.
TEST(MasterDataRaceClient, RunsItsShare)
{
    // In an ordinary run of the test program this variable is not set, so the test skips itself;
    // it does its work only in a process made by startClient().
    const QString book = qEnvironmentVariable(kBookVar);
    if (book.isEmpty())
        GTEST_SKIP() << "a client program of MasterDataRaceTest, which names its book";
    const int id = qEnvironmentVariableIntValue(kClientVar);
    // RunShare gets two callbacks: one prints a reason under this client's id, the other does the
    // client's operations.
    clientprogram::RunShare(book, qEnvironmentVariable(kUserPidVar), [&](const QString& why) { say(QString::number(id) + u' ' + why); },
                            [&] { Client(id).run(); });
}

} // namespace masterdatarace
