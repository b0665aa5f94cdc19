// What one operator marks, drafts and scratches stays his while others work on the same book. Client
// processes (this program run again as OperatorStateClient) at once, each with its own vouchers:
// they open them through the entry window's hand-over (mark, then load), check that the window got
// exactly the voucher asked for, save it with new lines, and browse the others' vouchers; they draft
// documents of one type and an asset change under the same module keys and save what their own draft
// holds; they fill the report and print work tables and read them back. Afterwards every voucher has
// exactly the lines its operator saved last.
//
// On a server book the clients run at once; a book file is opened by one program at a time, so there
// they run one after another and the same checks hold.
#include "ClientProgram.h"
#include "ClientVouchers.h"
#include "inventory/InventoryBook.h"
#include "support/TestEngine.h"

#include "bookadmin/store/ModelBuild.h"
#include "core/OperatorTables.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/documents/JxcTradeProposal.h"
#include "inventory/store/KvJxcProposal.h"
#include "inventory/store/Kv_JxcSaveStock.h"
#include "platform/app/App.h"
#include "platform/error/NumberedError.h"
#include "reports/engine/KvTempTable.h"
#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/store/VoucherLoading.h"
#include "vouchers/store/VoucherSave.h"
#include "vouchers/store/VoucherTables.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <iostream>
#include <map>

namespace operatorstate {

const char* const kBookVar = "CORVANE_STATE_BOOK";
const char* const kClientVar = "CORVANE_STATE_CLIENT";
const char* const kRoundsVar = "CORVANE_STATE_ROUNDS";
constexpr int kServerClients = 8;
constexpr int kServerRounds = 25;
constexpr int kFileClients = 2;
constexpr int kFileRounds = 6;
constexpr int kVouchersEach = 2;
constexpr int kClientTimeoutMs = 200000;

const QString kMark = QStringLiteral("@state ");
const QString kWord = QStringLiteral("记");
constexpr int kMonth = 3;

void say(const QString& line) { std::cout << (kMark + line).toStdString() << std::endl; }

QString valueOf(const QVariant& v) { return vb::Trim(vb::CStr(vb::Nz(v, QString()))); }

// ---- One client's rounds, through the routines the windows call.

class Client {
public:
    Client(int id, int rounds) : id_(id), rounds_(rounds), random_(quint32(7000 + id)) {}

    void run()
    {
        for (int v = 0; v < kVouchersEach; ++v)
            step(QStringLiteral("new"), [&] { return newVoucher(v); });
        for (int k = 0; k < rounds_; ++k) {
            step(QStringLiteral("open"), [&] { return openAndSave(k); });
            step(QStringLiteral("browse"), [&] { return browse(); });
            step(QStringLiteral("document draft"), [&] { return documentDraft(k); });
            step(QStringLiteral("asset draft"), [&] { return assetDraft(k); });
            step(QStringLiteral("report"), [&] { return report(k); });
            step(QStringLiteral("print"), [&] { return printTable(); });
        }
        for (const auto& [number, summary] : saved_)
            say(QStringLiteral("%1 final %2 %3").arg(QString::number(id_), number, summary));
        say(QStringLiteral("%1 done").arg(id_));
    }

private:
    template <typename F> void step(const QString& what, F&& body)
    {
        QString result;
        try {
            result = body();
        } catch (const errors::NumberedError& e) {
            result = QStringLiteral("error %1 %2 | %3").arg(QString::number(e.number()), e.description(), e.detail());
        } catch (const std::exception& e) {
            result = QStringLiteral("error ") + QString::fromLocal8Bit(e.what());
        }
        say(QStringLiteral("%1 %2: %3").arg(QString::number(id_), what, result));
    }

    QString newVoucher(int v)
    {
        using namespace voucherentry;
        VoucherHeader header = clientvouchers::MarchHeader();
        header.Vnumber = NextVoucherNumber(kWord, QString::number(kMonth));
        const QString summary = tag(QStringLiteral("n"), v);
        if (const auto refusal = SaveVoucher(header, clientvouchers::CashAgainstIncome(summary, 100 + v), {false, {}, false, preparer()}))
            return QStringLiteral("refused ") + refusal->message;
        saved_[header.Vnumber] = summary;
        return QStringLiteral("saved ") + header.Vnumber;
    }

    // The window's load of a voucher: the hand-over mark, then the marked rows.
    struct Loaded {
        voucherentry::VoucherHeader header;
        voucherentry::VoucherLine lines;
        int count = 0;
    };
    static Loaded load(const QString& number, const QString& module = {})
    {
        Loaded out;
        if (module.isEmpty())
            voucherentry::MarkVoucher(QString::number(kMonth), kWord, number);
        out.lines.RedimArray();
        bool foreign = false;
        out.count = voucherentry::PassData(module, out.header, out.lines, foreign);
        return out;
    }

    // Opens one of its own vouchers, which only it writes: the window must show what it saved last,
    // and saving replaces exactly those lines.
    QString openAndSave(int k)
    {
        using namespace voucherentry;
        auto it = saved_.begin();
        std::advance(it, int(random_.bounded(quint32(saved_.size()))));
        const QString number = it->first;
        Loaded got = load(number);
        if (got.count != 2 || got.header.Vnumber != number || got.lines.Abstract[0] != it->second)
            return QStringLiteral("wrong load of %1: %2 lines, number %3, summary %4, expected %5")
                .arg(number, QString::number(got.count), got.header.Vnumber, got.lines.Abstract[0], it->second);
        VoucherHeader header = clientvouchers::MarchHeader();
        header.Vnumber = header.LoadedVnumber = number;
        const QString summary = tag(QStringLiteral("e"), k);
        if (const auto refusal = SaveVoucher(header, clientvouchers::CashAgainstIncome(summary, 1000 + k), {true, {}, false, preparer()}))
            return QStringLiteral("refused ") + refusal->message;
        it->second = summary;
        return QStringLiteral("saved ") + number;
    }

    // Browses to any voucher of the month: the window shows that voucher's two lines, all of one save.
    QString browse()
    {
        const qint64 max = voucherentry::MaxVoucherNumber(kWord, QString::number(kMonth));
        if (max == 0)
            return QStringLiteral("nothing to browse");
        const QString number = QString::number(1 + random_.bounded(quint32(max)));
        Loaded got = load(number);
        if (got.count == 0)
            return QStringLiteral("no voucher ") + number;
        // both lines of one save: the summary on the first, and one amount on both sides
        if (got.count != 2 || got.header.Vnumber != number || got.lines.Abstract[0].isEmpty()
            || got.lines.BorrowMoney[0] != got.lines.LendMoney[1])
            return QStringLiteral("wrong load of %1: %2 lines, number %3").arg(number, QString::number(got.count), got.header.Vnumber);
        return QStringLiteral("showed ") + number;
    }

    // A product receipt's proposed voucher under its type code, as the document form writes it; the
    // document's save takes the draft back and writes it into the books.
    QString documentDraft(int k)
    {
        const QString summary = tag(QStringLiteral("d"), k);
        const int quantity = 1 + int(random_.bounded(5));
        const qint64 cents = quantity * 2500;
        writeDraft(QStringLiteral("J23"), summary, QStringLiteral("1405"), QStringLiteral("5001"), cents);
        Kv_Jxc::StockDocument d;
        d.type = QStringLiteral("J23");
        d.date = QStringLiteral("2024-3-5");
        d.preparer = preparer();
        d.fields = QStringList(21);
        d.fields[2] = summary;
        d.fields[3] = QStringLiteral("01");
        d.fields[6] = QStringLiteral("入库");
        d.fields[9] = QStringLiteral("E1");
        const QStringList row{QStringLiteral("货物A"), {}, {}, QString::number(quantity), QStringLiteral("25"), QString::number(cents), {},
                              QStringLiteral("A")};
        for (int c = 0; c < row.size(); ++c)
            d.grid.set(1, c, row[c]);
        d.account = QStringLiteral("5001");
        d.voucher.number = QStringLiteral("1");
        JxcTradeProposal::JzpzPassData(d.type, d.voucher);
        if (d.voucher.lines.size() != 2 || d.voucher.lines[0].summary != summary || d.voucher.lines[0].debit.cents() != cents)
            return QStringLiteral("wrong draft: %1 lines, summary %2").arg(QString::number(d.voucher.lines.size()),
                                                                          d.voucher.lines.empty() ? QString() : d.voucher.lines[0].summary);
        const int result = Kv_Jxc::SaveStockReceipt(d);
        if (result != JxcSave::kSaved)
            return result == JxcSave::kDatabaseError ? QStringLiteral("error ") + JxcSave::LastError().description
                                                     : QStringLiteral("refused %1").arg(result);
        return QStringLiteral("saved receipt ") + summary;
    }

    // An asset change's voucher staged under ZC, loaded by voucher entry.
    QString assetDraft(int k)
    {
        const QString summary = tag(QStringLiteral("z"), k);
        writeDraft(QStringLiteral("ZC"), summary, QStringLiteral("1001"), QStringLiteral("6001"), 300 + k);
        Loaded got = load({}, QStringLiteral("ZC"));
        if (got.count != 2 || got.lines.Abstract[0] != summary || got.lines.BorrowMoney[0] != voucherentry::CentsText(300 + k))
            return QStringLiteral("wrong draft: %1 lines, summary %2").arg(QString::number(got.count), got.lines.Abstract[0]);
        return QStringLiteral("loaded ") + summary;
    }

    // The report window's rows: what it reads back is what it wrote.
    QString report(int k)
    {
        const int rows = 1 + int(random_.bounded(6));
        std::vector<QStringList> cells;
        for (int r = 0; r < rows; ++r)
            cells.push_back({tag(QStringLiteral("r"), k), QString::number(r)});
        reports::WriteKvTemp({{QStringLiteral("Who"), false, 50}, {QStringLiteral("Line"), true, 0}}, cells, 1);
        const QStringList read = column(QStringLiteral("SELECT Who FROM [KV Temp] ORDER BY Val([Order ID])"));
        if (read != QStringList(rows, tag(QStringLiteral("r"), k)))
            return QStringLiteral("wrong report rows: ") + read.join(u',');
        return QStringLiteral("read %1 rows").arg(rows);
    }

    // The vouchers to print, gathered into their work table from its own vouchers.
    QString printTable()
    {
        if (mdlDAO::TableExists(QStringLiteral("V Temp")))
            mdlDAO::DropTable(QStringLiteral("V Temp"));
        mdlDAO::ExecuteSql(QStringLiteral("SELECT Fnum, Fexp INTO [V Temp] FROM xpzk WHERE Fpreparer = ") + mdlDAO::QuoteSql(preparer())
                           + QStringLiteral(" AND (Fmodule IS NULL OR Fmodule = '')"));
        QStringList read = column(QStringLiteral("SELECT DISTINCT Fnum FROM [V Temp]"));
        read.sort();
        QStringList own;
        for (const auto& [number, summary] : saved_)
            own << number;
        own.sort();
        return read == own ? QStringLiteral("gathered its %1").arg(own.size()) : QStringLiteral("wrong print rows: ") + read.join(u',');
    }

    void writeDraft(const QString& module, const QString& summary, const QString& debit, const QString& credit, qint64 cents) const
    {
        KvJxc::ProposedVoucher v;
        v.module = module;
        v.year = 2024;
        v.month = kMonth;
        v.day = 5;
        v.preparer = preparer();
        v.lines = {{summary, debit, ACCT_Pub::GetAccountFullNameText(debit), {}, vb::Cents::fromCents(cents), {}},
                   {{}, credit, ACCT_Pub::GetAccountFullNameText(credit), {}, {}, vb::Cents::fromCents(cents)}};
        KvJxc::BuildVoucherDraft(v);
    }

    static QStringList column(const QString& sql)
    {
        QStringList out;
        auto rs = mdlDAO::OpenRecordset(sql);
        for (; !rs->eof(); rs->moveNext())
            out << valueOf(rs->field(0));
        rs->close();
        return out;
    }

    QString preparer() const { return QStringLiteral("制单%1").arg(id_); }
    QString tag(const QString& kind, int k) const { return QStringLiteral("%1%2-%3").arg(kind).arg(id_).arg(k); }

    int id_;
    int rounds_;
    QRandomGenerator random_;
    std::map<QString, QString> saved_; // its vouchers' numbers and the summary it saved last
};

// ---- The test side.

class OperatorStateTest : public inventorytest::InventoryBookTest {
protected:
    void SetUp() override
    {
        InventoryBookTest::SetUp();
        setUpModule(QStringLiteral("2024"), QStringLiteral("3"));
        setPeriod(2024, kMonth);
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [slxsws]=0, [djxsws]=2, [idpass]=False"));
        addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
        addAccount(QStringLiteral("6001"), QStringLiteral("主营业务收入"), {}, {{QStringLiteral("jd"), QStringLiteral("贷")}});
        addAccount(QStringLiteral("1405"), QStringLiteral("库存商品"));
        addAccount(QStringLiteral("5001"), QStringLiteral("生产成本"));
        testsupport::InsertRow(QStringLiteral("zhiyuan"), {{QStringLiteral("职员代码"), QStringLiteral("E1")},
                                                           {QStringLiteral("职员姓名"), QStringLiteral("王五")}});
        addWarehouse(QStringLiteral("01"));
        addItem(QStringLiteral("A"), QStringLiteral("F01"));
        book_ = mdlDAO::AcctBook()->name();
        mdlDAO::CloseAccountBook();
    }

    // Runs the clients (at once on a server, one after another on a file) and returns what they printed.
    QStringList runClients(int clients, int rounds, bool atOnce)
    {
        const auto start = [&](int id) {
            return clientprogram::StartClient({{QString::fromLatin1(kBookVar), book_},
                                               {QString::fromLatin1(kClientVar), QString::number(id)},
                                               {QString::fromLatin1(kRoundsVar), QString::number(rounds)}},
                                              QStringLiteral("OperatorStateClient.RunsItsRounds"),
                                              env.path(QStringLiteral("state%1.log").arg(id)));
        };
        const auto finish = [](QProcess* p) { return clientprogram::FinishClient(p, kMark, kClientTimeoutMs); };
        if (atOnce)
            return clientprogram::RunClients(clients, start, finish);
        QStringList lines;
        for (int id = 0; id < clients; ++id)
            lines += finish(start(id));
        return lines;
    }

    // No client saw another's state or an engine's error, every client got through, and each voucher
    // holds exactly the two lines its operator saved last.
    void expectEachOperatorsOwn(const QStringList& lines, int clients)
    {
        std::map<QString, QString> finals;
        for (const QString& line : lines) {
            EXPECT_FALSE(line.contains(QStringLiteral(": wrong")) || line.contains(QStringLiteral(": error"))
                         || line.contains(QStringLiteral(": refused")))
                << line.toStdString();
            if (const QStringList parts = line.split(u' '); parts.size() == 4 && parts[1] == u"final")
                finals[parts[2]] = parts[3];
        }
        for (int id = 0; id < clients; ++id)
            EXPECT_TRUE(lines.contains(QStringLiteral("%1 done").arg(id))) << "client " << id;
        EXPECT_EQ(finals.size(), size_t(clients * kVouchersEach));

        mdlDAO::OpenAccountBook(book_);
        ASSERT_TRUE(mdlDAO::IsBookOpen()) << mdlDAO::LastOpenError().toStdString();
        for (const auto& [number, summary] : finals) {
            SCOPED_TRACE(number.toStdString());
            const QString voucher = QStringLiteral(" FROM xpzk WHERE ") + VoucherTables::VoucherFilter(kMonth, kWord, number);
            EXPECT_EQ(valueOf(mdlDAO::GetScalar(QStringLiteral("SELECT Count(*)") + voucher)), QStringLiteral("2"));
            EXPECT_EQ(valueOf(mdlDAO::GetScalar(QStringLiteral("SELECT Count(*)") + voucher + QStringLiteral(" AND Fexp = ")
                                             + mdlDAO::QuoteSql(summary))),
                      QStringLiteral("2"));
        }
        // every receipt's voucher carries the lines of its own document's draft
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT h.dh, x.Fexp FROM jxcgczb AS h INNER JOIN xpzk AS x ON x.Fnum = h.pzh "
                                                       "AND x.Fgroup = h.pzlx WHERE h.djlx = 'J23' AND Val(x.ue) = 3"));
        int receiptLines = 0;
        for (; !rs->eof(); rs->moveNext(), ++receiptLines)
            EXPECT_EQ(valueOf(rs->field(1)), valueOf(rs->field(0)));
        rs->close();
        EXPECT_GT(receiptLines, 0);
    }

    QString book_;
};

TEST_F(OperatorStateTest, OperatorsAtOnceEachSeeAndSaveOnlyTheirOwnMarksDraftsAndWorkTables)
{
    const bool server = testsupport::onServer();
    const int clients = server ? kServerClients : kFileClients;
    expectEachOperatorsOwn(runClients(clients, server ? kServerRounds : kFileRounds, server), clients);
}

// The mark on a server book is the connection's: another program's mark neither moves this one's
// window nor is cleared by it, and the book's Sign column is not written.
TEST_F(OperatorStateTest, AVoucherMarkIsTheOperatorsOwnOnAServerBook)
{
    if (!testsupport::onServer())
        GTEST_SKIP() << "a file is one operator's: the mark stays in Sign";
    mdlDAO::OpenAccountBook(book_);
    ASSERT_TRUE(mdlDAO::IsBookOpen());
    Client(0, 0).run();
    auto other = jet::createWorkspace();
    auto otherBook = other->openDatabase(book_);
    otherBook->setSessionTables(OperatorTables::OfServerBook());
    voucherentry::MarkVoucher(QString::number(kMonth), kWord, QStringLiteral("1"));
    otherBook->execute(QStringLiteral("INSERT INTO [Voucher Sign] (VoucherTable, ue, Fgroup, Fnum) VALUES ('xpzk', '3', '记', '2')"));
    EXPECT_EQ(valueOf(otherBook->scalar(QStringLiteral("SELECT Count(*) FROM [Voucher Sign]"))), QStringLiteral("1"));
    EXPECT_EQ(valueOf(mdlDAO::GetScalar(QStringLiteral("SELECT Fnum FROM [Voucher Sign]"))), QStringLiteral("1"));
    EXPECT_EQ(valueOf(mdlDAO::GetScalar(QStringLiteral("SELECT Count(*) FROM xpzk WHERE Sign <> 0"))), QStringLiteral("0"));
    // a draft of one connection is no other's
    otherBook->execute(QStringLiteral("INSERT INTO lsxpzk (Fmodule, Fcash, fexp) VALUES ('J23', '0', 'other')"));
    EXPECT_EQ(valueOf(mdlDAO::GetScalar(QStringLiteral("SELECT Count(*) FROM lsxpzk WHERE fexp = 'other'"))), QStringLiteral("0"));
    otherBook->close();
}

// One client program: opens the book it is given and runs its rounds. Run by OperatorStateTest only.
TEST(OperatorStateClient, RunsItsRounds)
{
    const QString book = qEnvironmentVariable(kBookVar);
    if (book.isEmpty())
        GTEST_SKIP() << "a client program of OperatorStateTest, which names its book";
    testsupport::TestEnvironment env;
    env.dialogs().allowUnexpected(true);
    ASSERT_TRUE(clientprogram::OpenBookAsAdministrator(book, mdlGlobal::gstrUserPID)) << mdlDAO::LastOpenError().toStdString();
    Client(qEnvironmentVariableIntValue(kClientVar), qEnvironmentVariableIntValue(kRoundsVar)).run();
    testsupport::CloseBookAndSession();
}

} // namespace operatorstate
