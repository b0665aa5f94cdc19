// Several programs on one book at once. Client processes (this test program run again as
// SharedBookClient) race through a bounded mixed workload of the stores' writes: vouchers saved,
// edited, deleted and audited, posting, stock receipts, payments settling purchases, costing and a
// closing attempt. Then the book is checked against the rules each of those writes keeps: every voucher
// balanced, voucher and document numbers unique, posted balances equal to the posted lines,
// settlements within their documents, stock conserved through costing, a closed month fully posted,
// and no client saw an error other than a store's own refusal.
//
// On a server book the clients run at once; a book file is opened by one program at a time, so there
// the clients run one after another, and a second program is refused while the first has the book.
#include "ClientProgram.h"
#include "ClientVouchers.h"
#include "inventory/InventoryBook.h"
#include "support/TestEngine.h"
#include "support/VoucherBook.h" // stored texts printed as text

#include "bookadmin/store/ModelBuild.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/costing/JxcCosting.h"
#include "inventory/posting/JxcCarryForward.h"
#include "inventory/store/Kv_JxcSaveStock.h"
#include "inventory/store/Kv_JxcSaveTrade.h"
#include "periodend/store/MonthClosing.h"
#include "platform/app/App.h"
#include "platform/error/NumberedError.h"
#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/store/LoadedVoucher.h"
#include "vouchers/store/PostingRun.h"
#include "vouchers/store/VoucherTables.h"
#include "vouchers/store/VoucherLoading.h"
#include "vouchers/store/VoucherSave.h"
#include "vouchers/store/VoucherQueryOps.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <iostream>
#include <map>
#include <set>

namespace sharedbook {

using inventorytest::InventoryBookTest;

// How the test hands a client its book and identity.
const char* const kBookVar = "CORVANE_CLIENT_BOOK";
const char* const kClientVar = "CORVANE_CLIENT_ID";
const char* const kUserPidVar = "CORVANE_CLIENT_PID";
const char* const kOperationsVar = "CORVANE_CLIENT_OPERATIONS";
// "resave": the client runs only the re-saves of the few vouchers every client changes.
const char* const kModeVar = "CORVANE_CLIENT_MODE";
constexpr int kResavedVouchers = 3;
// The number of clients on a server (8 unless the variable says otherwise).
const char* const kClientsVar = "CORVANE_CONCURRENCY_CLIENTS";
constexpr int kServerClients = 8;
constexpr int kServerOperations = 30;
constexpr int kFileClients = 2;
constexpr int kFileOperations = 16;
constexpr int kClientTimeoutMs = 100000;

// What a client prints for the test to read, each line starting with this mark.
const QString kMark = QStringLiteral("@client ");

const QString kWord = QStringLiteral("记");
// A voucher of voucher entry; the modules' own open view-only there.
const QString kEntryVoucher = QStringLiteral("(Fmodule IS NULL OR Fmodule = '')");
const QString kMonth = QStringLiteral("3");
const QStringList kPurchases{QStringLiteral("D1"), QStringLiteral("D2"), QStringLiteral("D3")};
constexpr qint64 kPurchaseCents = 20000;
// The purchase whose line of goods B the clients return from, and that line's quantity.
const QString kReturnSource = QStringLiteral("D1");
constexpr int kReturnableQuantity = 10;

QString valueText(const QVariant& value) { return vb::Trim(vb::CStr(vb::Nz(value, QString()))); }

void say(const QString& line) { std::cout << (kMark + line).toStdString() << std::endl; }

// ---- The client's workload: each operation goes through the store a window would call.

class Client {
public:
    Client(int id, int operations) : id_(id), operations_(operations), random_(quint32(1000 + id)) {}

    void run()
    {
        // Each operation with its share of the workload, in percent.
        const struct {
            int share;
            const char* name;
            QString (Client::*operation)(int);
        } kinds[] = {{25, "new", &Client::newVoucher},   {10, "edit", &Client::editVoucher},      {8, "delete", &Client::deleteVoucher},
                     {12, "audit", &Client::auditVoucher}, {8, "post", &Client::post},            {12, "receipt", &Client::stockReceipt},
                     {8, "payment", &Client::payment},     {4, "return", &Client::purchaseReturn}, {6, "costing", &Client::costing},
                     {4, "closing", &Client::closing},     {3, "staff", &Client::staff}};
        for (int k = 0; k < operations_; ++k) {
            // walked by reference, no index: GCC 12's bounds check misread an index kept in range
            int pick = int(random_.bounded(100));
            const auto* chosen = std::end(kinds) - 1;
            for (const auto& candidate : kinds) {
                if (pick < candidate.share) {
                    chosen = &candidate;
                    break;
                }
                pick -= candidate.share;
            }
            QString what;
            try {
                what = (this->*chosen->operation)(k);
            } catch (const errors::NumberedError& e) {
                what = QStringLiteral("error %1 %2 | %3").arg(QString::number(e.number()), e.description(), e.detail());
            } catch (const std::exception& e) {
                what = QStringLiteral("error %1").arg(QString::fromLocal8Bit(e.what()));
            }
            say(QStringLiteral("%1 op %2 %3: %4").arg(QString::number(id_), QString::number(k), QString::fromLatin1(chosen->name), what));
        }
        say(QStringLiteral("%1 done").arg(id_));
    }

private:
    // A new voucher under the number its window proposed on opening; another save may take it first.
    QString newVoucher(int k)
    {
        using namespace voucherentry;
        VoucherHeader header = clientvouchers::MarchHeader();
        header.Vnumber = NextVoucherNumber(kWord, kMonth);
        const QString proposed = header.Vnumber;
        const qint64 cents = 100 + random_.bounded(100000);
        const auto refusal = SaveVoucher(header, clientvouchers::CashAgainstIncome(tag(QStringLiteral("v"), k), cents), {false, {}, false, preparer()});
        if (refusal)
            return QStringLiteral("refused ") + refusal->message;
        return header.Vnumber == proposed ? QStringLiteral("saved %1").arg(header.Vnumber)
                                          : QStringLiteral("saved %1 (%2 taken)").arg(header.Vnumber, proposed);
    }

    // A stored voucher as a window loaded it a moment ago, saved with new amounts.
    QString editVoucher(int k)
    {
        using namespace voucherentry;
        const QString number = anyVoucher(kEntryVoucher + QStringLiteral(" AND fposted = False"));
        if (number.isEmpty())
            return QStringLiteral("nothing to edit");
        VoucherHeader header = clientvouchers::LoadMarchVoucher(number).header;
        if (!header.Fchecker.isEmpty())
            return QStringLiteral("audited, view only");
        const qint64 cents = 100 + random_.bounded(100000);
        const auto refusal = SaveVoucher(header, clientvouchers::CashAgainstIncome(tag(QStringLiteral("e"), k), cents), {true, {}, false, preparer()});
        return refusal ? QStringLiteral("refused ") + refusal->message : QStringLiteral("edited ") + number;
    }

public:
    // Each operation loads one of the few vouchers the others also save, waits as a person would, and
    // saves it with a summary of its own: "resave <number> <summary loaded> -> <summary saved> <cents>"
    // when accepted, so that the test can follow each voucher's versions.
    void runResaves()
    {
        for (int k = 0; k < operations_; ++k) {
            QString what;
            try {
                what = resave(k);
            } catch (const errors::NumberedError& e) {
                what = QStringLiteral("error %1 %2 | %3").arg(QString::number(e.number()), e.description(), e.detail());
            }
            say(QStringLiteral("%1 op %2 %3").arg(QString::number(id_), QString::number(k), what));
        }
        say(QStringLiteral("%1 done").arg(id_));
    }

private:
    QString resave(int k)
    {
        const QString number = QString::number(1 + random_.bounded(kResavedVouchers));
        const clientvouchers::LoadedVoucher loaded = clientvouchers::LoadMarchVoucher(number);
        voucherentry::VoucherHeader header = loaded.header;
        QThread::msleep(random_.bounded(30));
        const QString summary = tag(QStringLiteral("s"), k);
        const qint64 cents = 100 + random_.bounded(100000);
        const auto refusal =
            voucherentry::SaveVoucher(header, clientvouchers::CashAgainstIncome(summary, cents), {true, {}, false, preparer()});
        if (refusal)
            return QStringLiteral("refused %1 %2").arg(number, refusal->message);
        return QStringLiteral("resave %1 %2 -> %3 %4").arg(number, loaded.lines.Abstract[0], summary, QString::number(cents));
    }

    QString deleteVoucher(int)
    {
        const QString number = anyVoucher(kEntryVoucher + QStringLiteral(" AND fposted = False"));
        if (number.isEmpty())
            return QStringLiteral("nothing to delete");
        const auto result = VoucherQueryOps::DeleteVoucher(view(), {kWord, number, {}});
        return (result.changed ? QStringLiteral("deleted ") + number : QStringLiteral("not deleted ")) + result.message;
    }

    QString auditVoucher(int)
    {
        const QString number = anyVoucher(QStringLiteral("Fchecker IS NULL"));
        if (number.isEmpty())
            return QStringLiteral("nothing to audit");
        const auto result = VoucherQueryOps::AuditVoucher(view(), {kWord, number, {}});
        return (result.changed ? QStringLiteral("audited ") + number : QStringLiteral("not audited ")) + result.message;
    }

    QString post(int)
    {
        PostingRun run;
        const auto outcome = run.Post(PostingRun::Continuity::Allow, nullptr);
        return outcome == PostingRun::Outcome::Posted ? QStringLiteral("posted") : QStringLiteral("nothing posted");
    }

    // A product receipt of item A: stock in, and its voucher.
    QString stockReceipt(int k)
    {
        Kv_Jxc::StockDocument d;
        d.type = QStringLiteral("J23");
        d.date = QStringLiteral("2024-3-5");
        d.preparer = preparer();
        d.fields = QStringList(21);
        d.fields[2] = tag(QStringLiteral("R"), k);
        d.fields[3] = QStringLiteral("01");
        d.fields[6] = QStringLiteral("入库");
        d.fields[9] = QStringLiteral("E1");
        const int quantity = 1 + int(random_.bounded(5));
        const qint64 cents = quantity * 2500;
        const QStringList row{QStringLiteral("货物A"), {}, {}, QString::number(quantity), QStringLiteral("25"),
                              QString::number(cents), {}, QStringLiteral("A")};
        for (int c = 0; c < row.size(); ++c)
            d.grid.set(1, c, row[c]);
        d.account = QStringLiteral("5001");
        d.voucher.number = QStringLiteral("1");
        d.voucher.lines = {inventoryLine(QStringLiteral("1405"), cents, 0), inventoryLine(QStringLiteral("5001"), 0, cents)};
        return saveResult(Kv_Jxc::SaveStockReceipt(d), QStringLiteral("receipt ") + d.fields[2], JxcSave::Form::StockIn, d, d.voucher.lines);
    }

    // A payment settling part of a purchase, out of advances: the store keeps every purchase's
    // payments within its total however many operators settle it at once.
    QString payment(int k)
    {
        Kv_Jxc::PaymentDocument doc;
        doc.type = QStringLiteral("J06");
        doc.date = QStringLiteral("2024-3-5");
        doc.preparer = preparer();
        doc.setField(1, QStringLiteral("S1"));
        doc.setField(6, QStringLiteral("付款"));
        doc.setField(9, QStringLiteral("E1"));
        doc.setField(11, QStringLiteral("5"));
        doc.setField(12, tag(QStringLiteral("P"), k));
        doc.amountPaid = QStringLiteral("0.00");
        doc.kind = QStringLiteral("应付款");
        const QString purchase = kPurchases[int(random_.bounded(qint32(kPurchases.size())))];
        const qint64 cents = 1000 + random_.bounded(6000);
        const QStringList cells{purchase, QStringLiteral("2024-3-1"), QStringLiteral("200.00"), QStringLiteral("0.00"),
                                QStringLiteral("200.00"), QString::number(cents)};
        for (int c = 0; c < cells.size(); ++c)
            doc.grid.set(1, c, cells[c]);
        doc.voucher.header.preparer = preparer();
        doc.voucher.header.year = 2024;
        doc.voucher.header.month = 3;
        doc.voucher.header.day = 5;
        doc.voucher.lines = {inventoryLine(QStringLiteral("2202"), cents, 0), inventoryLine(QStringLiteral("1405"), 0, cents)};
        return saveResult(Kv_Jxc::SavePayment(doc), QStringLiteral("payment %1 on %2").arg(doc.fields.value(12), purchase), JxcSave::Form::Payment,
                          doc, doc.voucher.lines);
    }

    // A return of goods B drawn from the line of purchase D1: the store keeps all the returns of that
    // line within its quantity however many operators return from it at once.
    QString purchaseReturn(int k)
    {
        Kv_Jxc::TradeDocument doc;
        doc.type = QStringLiteral("J04");
        doc.date = QStringLiteral("2024-3-5");
        doc.preparer = preparer();
        doc.setField(2, tag(QStringLiteral("T"), k));
        doc.setField(3, QStringLiteral("S1"));
        doc.setField(6, QStringLiteral("退货"));
        doc.setField(8, QStringLiteral("FP001"));
        doc.setField(9, QStringLiteral("E1"));
        doc.setField(11, QStringLiteral("5"));
        doc.invoiceKind = QStringLiteral("普通发票");
        doc.sourceNumber = kReturnSource;
        const int quantity = 1 + int(random_.bounded(3));
        const qint64 cents = quantity * 1000;
        // the return's layout: the quantity due, then quantity, tax rate, price, price with tax, amount,
        // tax, expenses, total and the goods' code
        const QStringList cells{QStringLiteral("货物B"), {}, {}, QString::number(quantity), QString::number(quantity),
                                QStringLiteral("13"), QStringLiteral("10"), QStringLiteral("11.3"), QString::number(cents),
                                QStringLiteral("0"), QStringLiteral("0"), QString::number(cents), QStringLiteral("B")};
        for (int c = 0; c < cells.size(); ++c)
            doc.grid.set(1, c, cells[c]);
        doc.voucher.header.preparer = preparer();
        doc.voucher.header.year = 2024;
        doc.voucher.header.month = 3;
        doc.voucher.header.day = 5;
        doc.voucher.lines = {inventoryLine(QStringLiteral("2202"), cents, 0), inventoryLine(QStringLiteral("1405"), 0, cents)};
        return saveResult(Kv_Jxc::SaveReturn(doc), QStringLiteral("return %1 of %2").arg(doc.field(2), QString::number(quantity)),
                          JxcSave::Form::Trade, doc, doc.voucher.lines);
    }

    // Another operator's window of codes takes employee E1 away or puts it back: the documents naming
    // E1 meanwhile are refused with the store's message, not an engine error.
    QString staff(int)
    {
        const QString employee = QStringLiteral("[职员代码] = 'E1'");
        bool removed = false;
        mdlDAO::runRetryingTransaction([&] {
            removed = mdlDAO::RecordExists(QStringLiteral("zhiyuan"), employee);
            if (removed)
                mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zhiyuan WHERE ") + employee);
            else
                mdlDAO::InsertRow(QStringLiteral("zhiyuan"), {{QStringLiteral("职员代码"), QStringLiteral("E1")},
                                                              {QStringLiteral("职员姓名"), QStringLiteral("王五")}});
            return true;
        });
        return removed ? QStringLiteral("E1 taken away") : QStringLiteral("E1 put back");
    }

    QString costing(int)
    {
        try {
            JxcCosting::PostMonth(2024, 3);
        } catch (const errors::NumberedError& e) {
            if (e.number() == 5) // the run's own refusal, in Chinese
                return QStringLiteral("costing refused ") + e.description();
            throw;
        }
        return QStringLiteral("costed");
    }

    QString closing(int)
    {
        MonthClosing closing;
        if (!closing.RunChecks(closing.ListUncheckedVouchers(), nullptr))
            return QStringLiteral("closing refused by its checks");
        const auto outcome = closing.Run(nullptr);
        return outcome == MonthClosing::Outcome::Closed ? QStringLiteral("closed")
                                                        : QStringLiteral("closing refused ") + closing.RefusalText();
    }

    // A save's result: stored, or a refusal with its own message; a database error is no refusal.
    static QString saveResult(int result, const QString& what, JxcSave::Form form, const JxcSave::DocumentInput& doc,
                              const std::vector<Kv_Jxc::VoucherLine>& voucher)
    {
        if (result == JxcSave::kSaved)
            return QStringLiteral("saved ") + what;
        if (result == JxcSave::kDatabaseError) {
            const auto& error = JxcSave::LastError();
            return QStringLiteral("error %1 %2 | %3").arg(QString::number(error.number), error.description, error.detail);
        }
        return QStringLiteral("refused %1 %2").arg(what, JxcSave::ResultMessage(result, form, doc.grid, voucher));
    }

    static Kv_Jxc::VoucherLine inventoryLine(const QString& code, qint64 debit, qint64 credit)
    {
        Kv_Jxc::VoucherLine line;
        line.code = code;
        line.name = ACCT_Pub::GetAccountFullNameText(code);
        line.summary = QStringLiteral("进销存");
        line.debit = vb::Cents::fromCents(debit);
        line.credit = vb::Cents::fromCents(credit);
        return line;
    }

    static VoucherQueryOps::QueryView view() { return {false, 3, QStringLiteral("2024年")}; }

    // The number of one of the month's vouchers of word 记 that meet the condition, as a list shows it.
    QString anyVoucher(const QString& condition)
    {
        QStringList numbers;
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT DISTINCT Fnum FROM xpzk WHERE Fgroup = '记' AND Val(ue) = 3 AND ")
                                        + condition);
        for (; !rs->eof(); rs->moveNext())
            numbers << valueText(rs->field(0));
        rs->close();
        return numbers.isEmpty() ? QString() : numbers[int(random_.bounded(qint32(numbers.size())))];
    }

    QString preparer() const { return QStringLiteral("制单%1").arg(id_); }
    QString tag(const QString& kind, int k) const { return QStringLiteral("%1%2-%3").arg(kind).arg(id_).arg(k); }

    int id_;
    int operations_;
    QRandomGenerator random_;
};

// ---- The test side: the book, the clients, the rules.

struct ClientRun {
    QStringList lines;  // what the client printed under the mark
    bool finished = false;
    int exitCode = -1;
    int repeats = 0;    // writes run again after losing a race, as the client's log tells
};

class SharedBookTest : public InventoryBookTest {
protected:
    // Whether the fixture's tests apply to the engine the book is made on; the book is made only then.
    virtual bool onItsEngine(QString& why) const = 0;

    void SetUp() override
    {
        if (QString why; !onItsEngine(why))
            GTEST_SKIP() << why.toStdString();
        InventoryBookTest::SetUp();
        setUpModule(QStringLiteral("2024"), QStringLiteral("3"));
        setPeriod(2024, 3);
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [slxsws]=0, [djxsws]=2, [idpass]=False"));
        addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
        addAccount(QStringLiteral("6001"), QStringLiteral("主营业务收入"), {}, {{QStringLiteral("jd"), QStringLiteral("贷")}});
        addAccount(QStringLiteral("1405"), QStringLiteral("库存商品"));
        addAccount(QStringLiteral("5001"), QStringLiteral("生产成本"));
        addAccount(QStringLiteral("2202"), QStringLiteral("应付账款"), {}, {{QStringLiteral("jd"), QStringLiteral("贷")}});
        testsupport::InsertRow(QStringLiteral("gys"), {{QStringLiteral("dm"), QStringLiteral("S1")}, {QStringLiteral("mc"), QStringLiteral("甲厂")}});
        testsupport::InsertRow(QStringLiteral("zhiyuan"), {{QStringLiteral("职员代码"), QStringLiteral("E1")},
                                                           {QStringLiteral("职员姓名"), QStringLiteral("王五")}});
        addWarehouse(QStringLiteral("01"));
        addItem(QStringLiteral("A"), QStringLiteral("F01"));
        for (const QString& number : kPurchases)
            testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("djlx"), QStringLiteral("J02")}, {QStringLiteral("dh"), number},
                                                               {QStringLiteral("fsrq"), QStringLiteral("2024-3-1")},
                                                               {QStringLiteral("zhj"), QString::number(kPurchaseCents)},
                                                               {QStringLiteral("gys"), QStringLiteral("S1")}});
        addItem(QStringLiteral("B"), QStringLiteral("F01"));
        testsupport::InsertRow(QStringLiteral("jxcgcfb"), {{QStringLiteral("djlx"), QStringLiteral("J02")}, {QStringLiteral("dh"), kReturnSource},
                                                           {QStringLiteral("sxh"), 1}, {QStringLiteral("hwdm"), QStringLiteral("B")},
                                                           {QStringLiteral("sl"), kReturnableQuantity}});
        ASSERT_TRUE(mdlDAO::RecordExists(QStringLiteral("m4box"), QStringLiteral("lb = '记'")));
        book_ = mdlDAO::AcctBook()->name();
    }

    QProcess* startClient(int id, int operations, const QString& mode = {})
    {
        auto* process = new QProcess();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kModeVar), mode);
        environment.insert(QString::fromLatin1(kBookVar), book_);
        environment.insert(QString::fromLatin1(kClientVar), QString::number(id));
        environment.insert(QString::fromLatin1(kUserPidVar), mdlGlobal::gstrUserPID);
        environment.insert(QString::fromLatin1(kOperationsVar), QString::number(operations));
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::SeparateChannels);
        // The log goes to a file: a pipe nobody reads while the test waits for another client would
        // stop this one once full.
        process->setStandardErrorFile(logOf(id));
        process->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_filter=SharedBookClient.RunsItsShareOfTheWorkload")});
        return process;
    }

    QString logOf(int id) const { return env.path(QStringLiteral("client%1.log").arg(id)); }

    ClientRun finish(QProcess* process, int id)
    {
        ClientRun run;
        run.finished = process->waitForFinished(kClientTimeoutMs);
        if (!run.finished)
            process->kill();
        run.exitCode = process->exitCode();
        for (const QString& line : QString::fromUtf8(process->readAllStandardOutput()).split(u'\n'))
            if (line.startsWith(kMark))
                run.lines << line.mid(kMark.size()).trimmed();
        delete process;
        QFile log(logOf(id));
        if (log.open(QIODevice::ReadOnly))
            run.repeats = int(log.readAll().count("lost a conflict with another operator"));
        return run;
    }

    // Every client finished its share, and none met an error that is not a store's refusal. What each
    // did is printed, for the reader of a failure.
    static void expectCleanRuns(const std::vector<ClientRun>& runs)
    {
        int repeats = 0;
        for (const ClientRun& run : runs) {
            for (const QString& line : run.lines)
                std::cout << line.toStdString() << '\n';
            repeats += run.repeats;
        }
        std::cout << repeats << " writes ran again after losing a race" << std::endl;
        for (size_t i = 0; i < runs.size(); ++i) {
            SCOPED_TRACE(QStringLiteral("client %1").arg(i).toStdString());
            EXPECT_TRUE(runs[i].finished);
            EXPECT_EQ(runs[i].exitCode, 0);
            EXPECT_TRUE(runs[i].lines.contains(QStringLiteral("%1 done").arg(i))) << runs[i].lines.join(u'\n').toStdString();
            for (const QString& line : runs[i].lines)
                EXPECT_FALSE(line.contains(QStringLiteral(" error"))) << line.toStdString();
        }
    }

    void reopenBook()
    {
        mdlDAO::OpenAccountBook(book_);
        ASSERT_TRUE(mdlDAO::IsBookOpen()) << mdlDAO::LastOpenError().toStdString();
    }

    // ---- The rules, read from the book the clients left.

    struct Voucher {
        vb::Cents debit, credit;
        std::set<QString> serials, summaries;
        std::multiset<QString> lineNumbers;
        bool numbered = true;
    };

    static std::map<QString, Voucher> vouchers()
    {
        std::map<QString, Voucher> out;
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT ue, Fgroup, Fnum, Fcash, Fdebit, Fcredit, Fserialno, Fexp, Fmodule FROM xpzk"));
        for (; !rs->eof(); rs->moveNext()) {
            const QString key = QStringLiteral("%1月%2字第%3号").arg(valueText(rs->field(0)), valueText(rs->field(1)), valueText(rs->field(2)));
            Voucher& v = out[key];
            v.debit += VoucherTables::ReadCents(rs->field(4));
            v.credit += VoucherTables::ReadCents(rs->field(5));
            v.serials.insert(valueText(rs->field(6)));
            v.lineNumbers.insert(valueText(rs->field(3)));
            v.numbered = v.numbered && vb::Val(rs->field(2)) >= 1;
            // entry vouchers carry the client's own tag down every line; the module's carry their documents'
            if (valueText(rs->field(8)).isEmpty())
                v.summaries.insert(valueText(rs->field(7)));
        }
        rs->close();
        return out;
    }

    static void expectVouchersBalancedAndNumbersUnique()
    {
        const auto all = vouchers();
        EXPECT_FALSE(all.empty());
        for (const auto& [key, v] : all) {
            SCOPED_TRACE(key.toStdString());
            EXPECT_EQ(v.debit, v.credit);
            EXPECT_EQ(v.serials.size(), 1u) << "two vouchers under one number";
            EXPECT_LE(v.summaries.size(), 1u) << "two vouchers under one number";
            EXPECT_EQ(std::set<QString>(v.lineNumbers.begin(), v.lineNumbers.end()).size(), v.lineNumbers.size())
                << "two vouchers' lines under one number";
            EXPECT_TRUE(v.numbered) << "lines stored without their voucher's number";
        }
    }

    static void expectPostedBalancesEqualPostedLines()
    {
        for (const QString& code : {QStringLiteral("1001"), QStringLiteral("6001"), QStringLiteral("1405"), QStringLiteral("5001"),
                                   QStringLiteral("2202")}) {
            SCOPED_TRACE(code.toStdString());
            vb::Cents debit, credit;
            auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Fdebit, Fcredit FROM xpzk WHERE fposted = True AND Val(ue) = 3 "
                                                           "AND Facctid1 = ")
                                            + mdlDAO::QuoteSql(code));
            for (; !rs->eof(); rs->moveNext()) {
                debit += VoucherTables::ReadCents(rs->field(0));
                credit += VoucherTables::ReadCents(rs->field(1));
            }
            rs->close();
            auto balance = mdlDAO::OpenRecordset(QStringLiteral("SELECT fydebit3, fycredit3 FROM qpyeyjlj WHERE Facctid = ")
                                                 + mdlDAO::QuoteSql(code));
            ASSERT_FALSE(balance->eof());
            EXPECT_EQ(VoucherTables::ReadCents(balance->field(0)), debit);
            EXPECT_EQ(VoucherTables::ReadCents(balance->field(1)), credit);
        }
    }

    static void expectSettlementsWithinTotals()
    {
        for (const QString& purchase : kPurchases) {
            SCOPED_TRACE(purchase.toStdString());
            vb::Cents settled;
            auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT zzse FROM jxcgcfb WHERE djlx = 'J06' AND yddh = ") + mdlDAO::QuoteSql(purchase));
            for (; !rs->eof(); rs->moveNext())
                settled += VoucherTables::ReadCents(rs->field(0));
            rs->close();
            EXPECT_LE(settled.cents(), kPurchaseCents);
        }
    }

    static void expectReturnsWithinTheirSource()
    {
        qint64 returned = 0;
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT sl FROM jxcgcfb WHERE djlx = 'J04' AND hwdm = 'B'"));
        for (; !rs->eof(); rs->moveNext())
            returned += qint64(vb::Val(rs->field(0)));
        rs->close();
        EXPECT_LE(returned, kReturnableQuantity);
    }

    // The last operator costs what is left; the month's layers then hold every receipt's quantity once.
    static void expectStockConservedThroughCosting()
    {
        const bool closed = vb::CBool(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT sfjz3 FROM qpls")), false));
        if (!closed && JxcCosting::HasUnpostedDocuments(2024, 3))
            JxcCosting::PostMonth(2024, 3);
        const auto sum = [](const QString& sql) {
            qint64 total = 0;
            auto rs = mdlDAO::OpenRecordset(sql);
            for (; !rs->eof(); rs->moveNext())
                total += qint64(vb::Val(rs->field(0)));
            rs->close();
            return total;
        };
        const qint64 received = sum(QStringLiteral("SELECT sl FROM jxcgcfb WHERE djlx = 'J23'"));
        EXPECT_EQ(sum(QStringLiteral("SELECT sl FROM jxckcgcb WHERE chdm = 'A' AND fsrq = '3'")), received);
        EXPECT_EQ(ChartBookTest::text(QStringLiteral("SELECT Count(*) FROM jxcgczb WHERE djlx = 'J23' AND gzbj = False")), QStringLiteral("0"));
        // document numbers and ids are each taken once in their type
        for (const QString& type : {QStringLiteral("J23"), QStringLiteral("J06")})
            for (const QString& column : {QStringLiteral("dh"), QStringLiteral("id")})
                EXPECT_EQ(ChartBookTest::text(QStringLiteral("SELECT Count(*) FROM (SELECT DISTINCT %1 FROM jxcgczb WHERE djlx = '%2')").arg(column, type)),
                          ChartBookTest::text(QStringLiteral("SELECT Count(*) FROM jxcgczb WHERE djlx = '%1'").arg(type)))
                    << (type + u' ' + column).toStdString();
    }

    static void expectClosedMonthFullyPosted()
    {
        if (!vb::CBool(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT sfjz3 FROM qpls")), false)))
            return;
        EXPECT_EQ(ChartBookTest::text(QStringLiteral("SELECT Count(*) FROM xpzk WHERE Val(ue) = 3 AND (fposted = False OR Fchecker IS NULL)")),
                  QStringLiteral("0"));
    }

    void expectEveryRule()
    {
        expectVouchersBalancedAndNumbersUnique();
        expectPostedBalancesEqualPostedLines();
        expectSettlementsWithinTotals();
        expectReturnsWithinTheirSource();
        expectClosedMonthFullyPosted();
        expectStockConservedThroughCosting();
    }

    // ---- The re-saved vouchers: 记1 … 记3 of March, first stored with the summary 初始<number>.

    static QString firstVersion(int number) { return QStringLiteral("初始%1").arg(number); }
    static constexpr qint64 kFirstCents = 10000;

    static void storeResavedVouchers()
    {
        for (int number = 1; number <= kResavedVouchers; ++number) {
            voucherentry::VoucherHeader header = clientvouchers::MarchHeader();
            header.Vnumber = QString::number(number);
            ASSERT_FALSE(voucherentry::SaveVoucher(header, clientvouchers::CashAgainstIncome(firstVersion(number), kFirstCents),
                                                   {false, {}, false, QStringLiteral("制单")}));
        }
    }

    std::vector<ClientRun> runResavingClients(int clients, int operations)
    {
        storeResavedVouchers();
        mdlDAO::CloseAccountBook();
        std::vector<ClientRun> runs;
        if (testsupport::onServer()) {
            std::vector<QProcess*> processes;
            for (int id = 0; id < clients; ++id)
                processes.push_back(startClient(id, operations, QStringLiteral("resave")));
            for (int id = 0; id < clients; ++id)
                runs.push_back(finish(processes[size_t(id)], id));
        } else {
            for (int id = 0; id < clients; ++id)
                runs.push_back(finish(startClient(id, operations, QStringLiteral("resave")), id));
        }
        expectCleanRuns(runs);
        reopenBook();
        return runs;
    }

    // Follows each voucher's versions from the first through the saves the clients had accepted, each
    // over the version it loaded: one accepted save over each version and no other (a second one over
    // the same version replaced a newer one unseen), and the voucher ends as the last of them. The
    // refusals, all of them the changed voucher's, are counted.
    static int expectEachVoucherItsLastAcceptedSave(const std::vector<ClientRun>& runs)
    {
        struct Save {
            QString summary;
            qint64 cents;
        };
        std::map<int, std::multimap<QString, Save>> savedOver; // voucher → version loaded → save accepted over it
        int refused = 0;
        static const QRegularExpression resave(QStringLiteral("^\\d+ op \\d+ resave (\\d+) (\\S*) -> (\\S+) (\\d+)$"));
        for (const ClientRun& run : runs)
            for (const QString& line : run.lines) {
                if (const auto m = resave.match(line); m.hasMatch()) {
                    savedOver[m.captured(1).toInt()].insert({m.captured(2), {m.captured(3), m.captured(4).toLongLong()}});
                } else if (line.contains(QStringLiteral(" refused "))) {
                    ++refused;
                    EXPECT_TRUE(line.endsWith(LoadedVoucher::kChangedMessage)) << line.toStdString();
                }
            }
        for (int number = 1; number <= kResavedVouchers; ++number) {
            SCOPED_TRACE(QStringLiteral("记%1").arg(number).toStdString());
            const auto& saves = savedOver[number];
            Save last{firstVersion(number), kFirstCents};
            size_t followed = 0;
            for (auto next = saves.find(last.summary); next != saves.end() && followed < saves.size(); next = saves.find(last.summary)) {
                EXPECT_EQ(saves.count(last.summary), 1u) << "two saves accepted over " << last.summary.toStdString();
                last = next->second;
                ++followed;
            }
            EXPECT_EQ(followed, saves.size()) << "a save accepted over a version that was no longer stored";
            const QString voucher = VoucherTables::VoucherFilter(3, kWord, QString::number(number));
            EXPECT_EQ(ChartBookTest::column(QStringLiteral("SELECT Fexp FROM xpzk WHERE %1 ORDER BY Val(Fcash)").arg(voucher)),
                      QStringList({last.summary, last.summary}));
            EXPECT_EQ(ChartBookTest::text(QStringLiteral("SELECT Fdebit FROM xpzk WHERE Fcash = '1' AND ") + voucher),
                      vb::Cents::fromCents(last.cents).toText());
        }
        return refused;
    }

    static int serverClients()
    {
        bool ok = false;
        const int n = qEnvironmentVariableIntValue(kClientsVar, &ok);
        return ok && n > 0 ? n : kServerClients;
    }

    QString book_;
};

class SharedServerBookTest : public SharedBookTest {
protected:
    bool onItsEngine(QString& why) const override
    {
        why = QStringLiteral("no server: CORVANE_TEST_PG and CORVANE_TEST_ENGINE=postgresql name none");
        return testsupport::onServer();
    }
};

class SharedBookFileTest : public SharedBookTest {
protected:
    bool onItsEngine(QString& why) const override
    {
        why = QStringLiteral("a server book opens in several programs at once");
        return !testsupport::onServer();
    }
};

TEST_F(SharedServerBookTest, ClientsRacingOnAServerBookKeepEveryRule)
{
    mdlDAO::CloseAccountBook();
    QElapsedTimer clock;
    clock.start();
    std::vector<QProcess*> processes;
    for (int id = 0; id < serverClients(); ++id)
        processes.push_back(startClient(id, kServerOperations));
    std::vector<ClientRun> runs;
    for (size_t id = 0; id < processes.size(); ++id)
        runs.push_back(finish(processes[id], int(id)));
    std::cout << serverClients() << " clients in " << clock.elapsed() << " ms" << std::endl;
    expectCleanRuns(runs);
    reopenBook();
    expectEveryRule();
}

// Eight programs save the same three vouchers again and again, each over what it loaded a moment
// before: a save over a version another program replaced meanwhile is refused, so no save puts an
// older voucher back over a newer one.
TEST_F(SharedServerBookTest, ResavesOfVouchersOthersChangeNeverReplaceANewerVersion)
{
    const auto runs = runResavingClients(serverClients(), kServerOperations);
    EXPECT_GT(expectEachVoucherItsLastAcceptedSave(runs), 0) << "no save met another's change: nothing raced";
}

// The clients' edit stepped through with another program: the list showed 记1, the other program
// deletes it, then the window reads it and saves. The window read no rows and no number; its save is
// refused as of a deleted voucher and stores nothing, where it stored the lines without a number.
TEST_F(SharedServerBookTest, AnEditOfAVoucherAnotherProgramDeletedBeforeTheWindowReadItIsRefused)
{
    storeResavedVouchers();
    auto otherProgram = jet::createWorkspace();
    auto other = otherProgram->openDatabase(book_);
    other->execute(QStringLiteral("DELETE FROM xpzk WHERE Fnum = '1'"));
    other->close();

    clientvouchers::LoadedVoucher loaded = clientvouchers::LoadMarchVoucher(QStringLiteral("1"));
    EXPECT_EQ(loaded.header.Vnumber, QString());
    const auto refusal = voucherentry::SaveVoucher(loaded.header, clientvouchers::CashAgainstIncome(QStringLiteral("改过"), 20000),
                                                   {true, {}, false, QStringLiteral("制单9")});
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, voucherentry::kVoucherDeletedMessage);
    EXPECT_EQ(ChartBookTest::column(QStringLiteral("SELECT Fnum FROM xpzk ORDER BY Val(Fnum), Val(Fcash)")),
              QStringList({QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("3")}));
}

// Costing, the carry-forward and closing each refuse with their own message while another program
// runs them on the book, and run once it has ended.
TEST_F(SharedServerBookTest, ARoutineThatRunsOnceAtATimeIsRefusedWhileAnotherProgramRunsIt)
{
    auto otherProgram = jet::createWorkspace();
    auto other = otherProgram->openDatabase(book_);
    const QString costing = QStringLiteral("inventory costing");
    ASSERT_TRUE(jet::tryExclusiveRun(*other, costing));
    ASSERT_TRUE(jet::tryExclusiveRun(*other, QStringLiteral("inventory carry-forward")));
    ASSERT_TRUE(jet::tryExclusiveRun(*other, QStringLiteral("month-end closing")));
    const auto refusal = [](const std::function<void()>& run) {
        try {
            run();
        } catch (const errors::NumberedError& e) {
            return e.description();
        }
        return QString();
    };
    EXPECT_EQ(refusal([] { JxcCosting::PostMonth(2024, 3); }), QStringLiteral("其他用户正在进行进销存过账，请稍后再试！"));
    std::vector<Kv_Jxc::VoucherLine> lines;
    EXPECT_EQ(refusal([&] {
                  JxcCarryForward::WriteCarryForwardVoucher(JxcCarryForward::Kind::ProductionCost, kWord, {QDate(2024, 3, 31), {}, {}, {}},
                                                            lines, vb::Cents());
              }),
              QStringLiteral("其他用户正在结转存货成本，请稍后再试！"));
    MonthClosing closing;
    EXPECT_EQ(closing.Run(nullptr), MonthClosing::Outcome::Refused);
    EXPECT_EQ(closing.RefusalText(), QStringLiteral("其他用户正在结账，请稍后再试！"));

    jet::endExclusiveRun(*other, costing);
    EXPECT_EQ(refusal([] { JxcCosting::PostMonth(2024, 3); }), QString());
}

// The same workload on a book file, one program after another: the rules and the checks of this test
// hold without a server too.
TEST_F(SharedBookFileTest, ClientsOneAfterAnotherOnAFileKeepEveryRule)
{
    mdlDAO::CloseAccountBook();
    std::vector<ClientRun> runs;
    for (int id = 0; id < kFileClients; ++id)
        runs.push_back(finish(startClient(id, kFileOperations), id));
    expectCleanRuns(runs);
    reopenBook();
    expectEveryRule();
}

// One program after another on a book file: nobody changes a voucher between its load and its save,
// so every save goes through, as it always did.
TEST_F(SharedBookFileTest, ResavesOneProgramAfterAnotherAreAllAccepted)
{
    const auto runs = runResavingClients(kFileClients, kFileOperations);
    EXPECT_EQ(expectEachVoucherItsLastAcceptedSave(runs), 0);
}

TEST_F(SharedBookFileTest, ASecondProgramIsRefusedABookFileAnotherHasOpen)
{
    const ClientRun run = finish(startClient(0, 1), 0);
    EXPECT_TRUE(run.finished);
    ASSERT_EQ(run.lines.size(), 1) << run.lines.join(u'\n').toStdString();
    EXPECT_TRUE(run.lines[0].startsWith(QStringLiteral("0 refused "))) << run.lines[0].toStdString();
    EXPECT_EQ(ChartBookTest::text(QStringLiteral("SELECT Count(*) FROM xpzk")), QStringLiteral("0"));
}

// One client program: opens the book it is given and runs its share. Run by SharedBookTest only.
TEST(SharedBookClient, RunsItsShareOfTheWorkload)
{
    const QString book = qEnvironmentVariable(kBookVar);
    if (book.isEmpty())
        GTEST_SKIP() << "a client program of SharedBookTest, which names its book";
    testsupport::TestEnvironment env;
    env.dialogs().allowUnexpected(true);
    const int id = qEnvironmentVariableIntValue(kClientVar);
    if (!clientprogram::OpenBookAsAdministrator(book, qEnvironmentVariable(kUserPidVar))) {
        say(QStringLiteral("%1 refused %2").arg(QString::number(id), mdlDAO::LastOpenError()));
        testsupport::CloseBookAndSession();
        return;
    }
    Client client(id, qEnvironmentVariableIntValue(kOperationsVar));
    if (qEnvironmentVariable(kModeVar) == QStringLiteral("resave"))
        client.runResaves();
    else
        client.run();
    testsupport::CloseBookAndSession();
}

} // namespace sharedbook
