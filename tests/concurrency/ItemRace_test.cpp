// Customers removed while other operators save vouchers naming them, on one server book. Client
// processes (this program run again as ItemRaceClient) either save a voucher on the sub-account of
// one of the newest customers, as the entry window offered it a moment ago, or add customers and
// remove unused ones. Afterwards no voucher line names a customer or a sub-account the book no longer
// has, and every refusal of a save names the customer that went.
#include "ClientProgram.h"
#include "ClientVouchers.h"
#include "inventory/InventoryBook.h"
#include "support/TestEngine.h"
#include "support/TestEnvironment.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/store/AuxCategories.h"
#include "ledger/store/ItemServices.h"
#include "platform/error/NumberedError.h"
#include "vouchers/store/VoucherLoading.h"
#include "vouchers/store/VoucherTables.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <iostream>

namespace itemrace {

using inventorytest::InventoryBookTest;

// The parent sets these three variables for each client in startClient(), and the client test at
// the end reads them back. An empty book variable is how that test knows it was not started as a
// client.
const char* const kBookVar = "CORVANE_ITEM_RACE_BOOK";
const char* const kClientVar = "CORVANE_ITEM_RACE_CLIENT";
const char* const kUserPidVar = "CORVANE_ITEM_RACE_PID";
constexpr int kClients = 6; // even ids save vouchers, odd ids add and remove customers
constexpr int kOperations = 25;
constexpr int kClientTimeoutMs = 100000;
// Test output from the framework goes to standard output too, so each line a client reports
// carries this mark, and finish() passes the same mark on to pick them out.
const QString kMark = QStringLiteral("@items ");
// This text is also written out as a literal in the first closing query of the test. The two must
// stay the same, or that query selects no lines and passes.
const QString kCustomers = QStringLiteral("客户");

// std::endl flushes, so a line already said has left the process even if the client is ended
// later.
void say(const QString& line) { std::cout << (kMark + line).toStdString() << std::endl; }

QStringList customersNewestFirst() { return clientprogram::CodesNewestFirst(QStringLiteral("kehu"), QStringLiteral("dm")); }

class Client {
public:
    // The seed is fixed per client, 9102 for id 2, so each client draws from its own repeatable
    // sequence. The outcomes still vary from run to run, because they depend on what the other
    // clients have committed.
    explicit Client(int id) : id_(id), random_(quint32(9100 + id)) {}

    void run()
    {
        for (int k = 0; k < kOperations; ++k) {
            QString what;
            try {
                what = id_ % 2 == 0 ? voucher(k) : changeCustomers(k);
            } catch (const errors::NumberedError& e) {
                // A save can be refused by this error number as well as by SaveVoucher's return
                // value, so it is reported as a refusal and not as an error. The many-argument
                // arg() fills its places in one pass, so a "%3" inside a description stays plain
                // text.
                what = e.number() == VoucherTables::kUnbalancedVoucher
                           ? QStringLiteral("refused ") + e.description()
                           : QStringLiteral("error %1 %2 | %3").arg(QString::number(e.number()), e.description(), e.detail());
            } catch (const std::exception& e) {
                what = QStringLiteral("error %1").arg(QString::fromLocal8Bit(e.what()));
            }
            // The parent counts by the text after the colon, as in "2 op 7: saved on C1", so the
            // wording of the results and its searches must change together.
            say(QStringLiteral("%1 op %2: %3").arg(QString::number(id_), QString::number(k), what));
        }
        say(QStringLiteral("%1 done").arg(id_));
    }

private:
    // Cash received from one of the newest customers, whose sub-account the window offered.
    QString voucher(int k)
    {
        using namespace voucherentry;
        // The list is read on its own, before the save begins. A customer removed between the two
        // is the case this test is after.
        const QStringList customers = customersNewestFirst();
        if (customers.isEmpty())
            return QStringLiteral("no customers");
        // bounded() leaves out its upper limit: five customers give index 0 to 2, two give 0 or 1.
        // An empty list has returned above, as there would be nothing to draw from. Staying with
        // the newest three keeps these clients on the customers the odd ids remove.
        const QString code = customers[int(random_.bounded(qint32(std::min<qsizetype>(customers.size(), 3))))];
        VoucherLine lines = clientvouchers::CashAgainstIncome(QStringLiteral("c%1-%2").arg(id_).arg(k), 100 + random_.bounded(10000));
        lines.AccoutCode[1] = QStringLiteral("1122-") + code;
        // The name is looked up from the code set just above, so the code must be replaced first.
        lines.AccoutName[1] = ACCT_Pub::GetAccountFullNameText(lines.AccoutCode[1]);
        lines.ItemClass[1] = kCustomers;
        VoucherHeader header = clientvouchers::MarchHeader();
        header.Vnumber = NextVoucherNumber(header.CredenceWord, header.ue);
        if (const auto refusal = SaveVoucher(header, lines, {false, {}, false, QStringLiteral("制单%1").arg(id_)}))
            return QStringLiteral("not saved: ") + refusal->message;
        return QStringLiteral("saved on ") + code;
    }

    // A new customer now and then, otherwise one of the newest removed where nothing uses it.
    QString changeCustomers(int k)
    {
        const QStringList customers = customersNewestFirst();
        // With fewer than three customers one is always added, which keeps the voucher clients
        // supplied and makes the draw from three further down valid. Otherwise adding and removing
        // are equally likely.
        if (customers.size() < 3 || random_.bounded(2) == 0) {
            // Client id and operation number make the code unique in the run: client 3 in
            // operation 12 adds N3x12.
            const QString code = QStringLiteral("N%1x%2").arg(id_).arg(k);
            // The row and the follow-up call belong to one transaction. The code is fixed outside
            // the lambda, so a repeated attempt inserts the same customer and not another one.
            mdlDAO::runRetryingTransaction([&] {
                testsupport::InsertRow(QStringLiteral("kehu"), {{QStringLiteral("dm"), code}, {QStringLiteral("mc"), QStringLiteral("客户") + code}});
                ItemServices::CheckHaveHappenWhenAdd(kCustomers, code, QStringLiteral("客户") + code);
                return true;
            });
            return QStringLiteral("added ") + code;
        }
        const QString code = customers[int(random_.bounded(3))];
        const QString refusal = ItemServices::DeleteItemRows(kCustomers, AuxCategories::CategoryPosition(kCustomers), code, QByteArray());
        return refusal.isEmpty() ? QStringLiteral("removed ") + code : QStringLiteral("kept %1: %2").arg(code, refusal);
    }

    int id_;
    QRandomGenerator random_;
};

class ItemRaceTest : public InventoryBookTest {
protected:
    void SetUp() override
    {
        // A skip here returns before the base class sets anything up, and the test body does not
        // run.
        if (!testsupport::onServer())
            GTEST_SKIP() << "several programs at once need a server book (CORVANE_TEST_PG, CORVANE_TEST_ENGINE=postgresql)";
        InventoryBookTest::SetUp();
        setUpModule(QStringLiteral("2024"), QStringLiteral("3"));
        setPeriod(2024, 3);
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [idpass]=False"));
        addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
        addAccount(QStringLiteral("6001"), QStringLiteral("主营业务收入"), {}, {{QStringLiteral("jd"), QStringLiteral("贷")}});
        addAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), {}, {{QStringLiteral("fzhsxm"), kCustomers}});
        // Three customers, each with its sub-account under 1122, are just enough for a removal to
        // be possible from the first operation.
        for (const char* code : {"C1", "C2", "C3"}) {
            addCustomer(QString::fromLatin1(code), QStringLiteral("客户") + QString::fromLatin1(code));
            addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QString::fromLatin1(code),
                          QStringLiteral("客户") + QString::fromLatin1(code), kCustomers);
        }
        // The name is kept because the test closes the book before startClient() needs it.
        book_ = mdlDAO::AcctBook()->name();
    }

    QProcess* startClient(int id)
    {
        return clientprogram::StartClient({{QString::fromLatin1(kBookVar), book_},
                                           {QString::fromLatin1(kClientVar), QString::number(id)},
                                           {QString::fromLatin1(kUserPidVar), mdlGlobal::gstrUserPID}},
                                          QStringLiteral("ItemRaceClient.RunsItsShare"), env.path(QStringLiteral("items%1.log").arg(id)));
    }

    static QStringList finish(QProcess* process) { return clientprogram::FinishClient(process, kMark, kClientTimeoutMs); }

    QString book_;
};

TEST_F(ItemRaceTest, CustomersRemovedWhileOthersSaveLeaveNoLineWithoutItsCustomer)
{
    mdlDAO::CloseAccountBook();
    int saved = 0, removed = 0;
    for (const QString& line : clientprogram::RunClients(kClients, [&](int id) { return startClient(id); }, finish)) {
        // A voucher whose customer went meanwhile is refused for that customer and nothing else.
        if (line.contains(QStringLiteral(": refused ")) || line.contains(QStringLiteral(": not saved: "))) {
            EXPECT_TRUE(line.contains(QStringLiteral("行的客户‘"))) << line.toStdString();
        }
        // The colon and the blanks matter: ": not saved: " does not contain ": saved ", so a
        // refusal is not counted as a save.
        saved += line.contains(QStringLiteral(": saved "));
        removed += line.contains(QStringLiteral(": removed "));
    }
    std::cout << saved << " vouchers saved, " << removed << " customers removed" << std::endl;
    // Without at least one save and one removal the queries below could pass although nothing had
    // raced.
    EXPECT_GT(saved, 0);
    EXPECT_GT(removed, 0);

    mdlDAO::OpenAccountBook(book_);
    ASSERT_TRUE(mdlDAO::IsBookOpen()) << mdlDAO::LastOpenError().toStdString();
    EXPECT_EQ(ChartBookTest::column(QStringLiteral("SELECT DISTINCT l.fobjid1 FROM xpzk AS l WHERE l.fclsname1 = '客户' AND NOT EXISTS "
                                                   "(SELECT 1 FROM kehu AS c WHERE c.dm = l.fobjid1)")),
              QStringList());
    // This covers every account on a line, so it also finds a sub-account that went while its
    // customer stayed.
    EXPECT_EQ(ChartBookTest::column(QStringLiteral("SELECT DISTINCT l.facctid1 FROM xpzk AS l WHERE NOT EXISTS "
                                                   "(SELECT 1 FROM qpyeyjlj AS a WHERE a.Facctid = l.facctid1)")),
              QStringList());
}

// One client program: opens the book it is given and runs its share. Run by ItemRaceTest only.
TEST(ItemRaceClient, RunsItsShare)
{
    const QString book = qEnvironmentVariable(kBookVar);
    if (book.isEmpty())
        GTEST_SKIP() << "a client program of ItemRaceTest, which names its book";
    const int id = qEnvironmentVariableIntValue(kClientVar);
    clientprogram::RunShare(book, qEnvironmentVariable(kUserPidVar), [&](const QString& why) { say(QString::number(id) + u' ' + why); },
                            [&] { Client(id).run(); });
}

} // namespace itemrace
