// What every stored voucher keeps whichever module writes it: balanced totals, no line with both
// amounts, quantities at the book's decimals. The writers are driven as their windows drive them.
#include "vouchers/entry/CashVoucherFixture.h"

#include <algorithm>

#include "vouchers/store/ACCT_Pub.h"
#include "platform/error/NumberedError.h"
#include "vouchers/store/PostingRun.h"
#include "vouchers/store/VoucherTables.h"
#include "vouchers/store/CashVoucherLoading.h"
#include "vouchers/store/CashVoucherSave.h"
#include "vouchers/store/VoucherLoading.h"
#include "vouchers/store/VoucherClipboard.h"
#include "ledger/store/AuxCategories.h"
#include "ledger/store/CategoryServices.h"
#include "ledger/store/CurrencyEditor.h"
#include "ledger/store/ItemServices.h"
#include "ledger/store/SettlementMethodEditor.h"
#include "ledger/store/VoucherWordEditor.h"

using namespace entrytest;

namespace {

class VoucherTablesTest : public CashVoucherTest {
protected:
    static QStringList written() { return dump({QStringLiteral("xpzk"), QStringLiteral("lsxpzk"), QStringLiteral("m4box"), QStringLiteral("qpyk")}); }

    static void setLine(VoucherLine& lines, int i, const QString& summary, const QString& code, qint64 debit, qint64 credit)
    {
        lines.Abstract[i] = summary;
        lines.AccoutCode[i] = code;
        lines.AccoutName[i] = ACCT_Pub::GetAccountFullNameText(code);
        lines.BorrowMoney[i] = debit ? CentsText(debit) : QStringLiteral("00");
        lines.LendMoney[i] = credit ? CentsText(credit) : QStringLiteral("00");
    }

    // Line 0 on 1001, line 1 on 6001.
    static VoucherLine transferLines(qint64 debit0, qint64 credit0, qint64 credit1)
    {
        VoucherLine lines;
        lines.RedimArray();
        setLine(lines, 0, QStringLiteral("收到货款"), QStringLiteral("1001"), debit0, credit0);
        setLine(lines, 1, QString(), QStringLiteral("6001"), 0, credit1);
        return lines;
    }

    static VoucherHeader transferHeader()
    {
        VoucherHeader header = mayHeader(CashKind::Receipt);
        header.CredenceWord = QStringLiteral("记");
        return header;
    }

    // The entry saves return what the stored-voucher check refuses, where the other writers raise it:
    // raised here as they raise it, so that one table holds every writer.
    template <typename Lines>
    static void refusedOrSaved(VoucherHeader& header, const Lines& lines, const SaveRequest& request)
    {
        if (const auto refusal = voucherentry::SaveVoucher(header, lines, request))
            throw mdlGlobal::Refusal(VoucherTables::kUnbalancedVoucher, refusal->message, QStringLiteral("SaveVoucher"));
    }

    // So does the paste, as the query window's result.
    static void refusedOrPasted(VoucherClipboard& clipboard)
    {
        if (const auto result = clipboard.Paste(may(), 2024, 5, 20); !result.changed && !result.message.isEmpty())
            throw mdlGlobal::Refusal(VoucherTables::kUnbalancedVoucher, result.message, QStringLiteral("Paste"));
    }

    struct RefusalCase {
        const char* writer;
        std::function<void()> arrange;
        std::function<void()> write;
        QString message;
    };
    // Each writer refuses with the message and leaves the tables as they were.
    static void expectRefusals(const std::vector<RefusalCase>& cases)
    {
        for (const RefusalCase& c : cases) {
            SCOPED_TRACE(c.writer);
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM lsxpzk"));
            c.arrange();
            const QStringList before = written();
            try {
                c.write();
                ADD_FAILURE() << "written without a refusal";
            } catch (const errors::NumberedError& error) {
                EXPECT_EQ(error.number(), VoucherTables::kUnbalancedVoucher);
                EXPECT_EQ(error.description(), c.message);
            }
            EXPECT_EQ(written(), before);
        }
    }

    static const VoucherQueryOps::QueryView& may()
    {
        static const VoucherQueryOps::QueryView view{false, 5, QStringLiteral("2024年")};
        return view;
    }
};

// Each writer is handed a voucher that does not balance, in the form its caller can produce: the
// issue's two-sided line from the entry window, a stale other side in a receipt, an old unbalanced
// voucher copied or reversed, a payroll allocation whose sides differ.
TEST_F(VoucherTablesTest, EveryWriterRefusesAnUnbalancedVoucherAndWritesNothing)
{
    const QString totals = QStringLiteral("借贷不平衡（借方合计100.00，贷方合计95.00），不能保存！");
    const auto storeUnbalanced = [] {
        storeLine(9, 1, QStringLiteral("1001"), QStringLiteral("100.00"), {});
        storeLine(9, 2, QStringLiteral("6001"), {}, QStringLiteral("95.00"));
    };
    const std::vector<RefusalCase> cases{
        {"entry save: Dr 100.00 and Cr 5.00 on line 1, Cr 95.00 on line 2", [] {},
         [] {
             VoucherHeader header = transferHeader();
             refusedOrSaved(header, transferLines(10000, 500, 9500), newVoucher());
         },
         QStringLiteral("记字第1号凭证") + totals},
        {"draft handed back to its module", [] {},
         [] {
             VoucherHeader header = transferHeader();
             refusedOrSaved(header, transferLines(10000, 500, 9500),
                                       SaveRequest{true, QStringLiteral("J03"), false, mdlGlobal::gstrUserName});
         },
         QStringLiteral("凭证") + totals},
        {"receipt with a debit left on a line", [] {},
         [] {
             VoucherHeader header = mayHeader(CashKind::Receipt);
             CashVoucherLines cash = emptyVoucher(CashKind::Receipt);
             setCashLine(cash, FixedLine, {}, QStringLiteral("1002"), 0);
             setCashLine(cash, 0, QStringLiteral("收到货款"), QStringLiteral("6001"), 10000);
             cash.lines.BorrowMoney[0] = QStringLiteral("500");
             refusedOrSaved(header, cash, newVoucher());
         },
         QStringLiteral("收字第1号凭证借贷不平衡（借方合计105.00，贷方合计0.00），不能保存！")},
        {"paste of an unbalanced voucher", storeUnbalanced,
         [] {
             VoucherClipboard clipboard;
             ASSERT_EQ(clipboard.Copy(may(), {QStringLiteral("记"), QStringLiteral("9"), {}}).message, QString());
             refusedOrPasted(clipboard);
         },
         QStringLiteral("记字第10号凭证") + totals},
        {"reversal of a line holding both amounts",
         [] {
             storeLine(9, 1, QStringLiteral("1001"), QStringLiteral("100.00"), QStringLiteral("5.00"));
             storeLine(9, 2, QStringLiteral("6001"), {}, QStringLiteral("95.00"));
         },
         [] { VoucherReversal::Reverse(may(), {QStringLiteral("记"), QStringLiteral("9"), {}}); },
         QStringLiteral("记字第10号凭证第1行同时有借方金额和贷方金额，凭证借贷不平衡，不能保存！")},
    };
    expectRefusals(cases);
}

// A figure wider than the voucher's ten digit cells is refused by every writer, balanced or not: the
// entry save and a paste of a voucher stored before the limit.
TEST_F(VoucherTablesTest, NoWriterStoresAnAmountWiderThanTheAmountCells)
{
    const QString line = QStringLiteral("第1行的金额177,779,085.99超出凭证金额栏的位数，不能保存！");
    const std::vector<RefusalCase> cases{
        {"entry save", [] {},
         [] {
             VoucherHeader header = transferHeader();
             refusedOrSaved(header, transferLines(17777908599, 0, 17777908599), newVoucher());
         },
         QStringLiteral("记字第1号凭证") + line},
        {"paste",
         [] {
             storeLine(9, 1, QStringLiteral("1001"), QStringLiteral("177779085.99"), {});
             storeLine(9, 2, QStringLiteral("6001"), {}, QStringLiteral("177779085.99"));
         },
         [] {
             VoucherClipboard clipboard;
             ASSERT_EQ(clipboard.Copy(may(), {QStringLiteral("记"), QStringLiteral("9"), {}}).message, QString());
             refusedOrPasted(clipboard);
         },
         QStringLiteral("记字第10号凭证") + line},
    };
    expectRefusals(cases);
    // The widest figure the cells show is stored.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
    VoucherHeader header = transferHeader();
    voucherentry::SaveVoucher(header, transferLines(9999999999, 0, 9999999999), newVoucher());
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM xpzk")), QStringLiteral("2"));
}

// The check names the first refused line in line order, however the lines lie in the table: a voucher
// rewritten line by line, or an old one whose line numbers are not those of its rows' order, is read as
// its numbers say.
TEST_F(VoucherTablesTest, TheFirstRefusedLineIsTheFirstInLineOrderWhateverOrderTheLinesAreStoredIn)
{
    const QString both = QStringLiteral("行同时有借方金额和贷方金额，凭证借贷不平衡，不能保存！");
    const struct {
        const char* stored;
        std::vector<int> order;       // the line numbers in the order the rows are stored
        std::vector<int> twoSided;    // the lines holding both amounts
        QString refused;              // the line named, or empty when the voucher is kept
    } cases[] = {
        {"in order, line 2 refused", {1, 2, 3}, {2}, QStringLiteral("2")},
        {"in order, lines 2 and 3 refused", {1, 2, 3}, {2, 3}, QStringLiteral("2")},
        {"the last line stored first, lines 3 and 1 refused", {3, 1, 2}, {3, 1}, QStringLiteral("1")},
        {"reversed, line 3 refused", {3, 2, 1}, {3}, QStringLiteral("3")},
        {"line 10 stored before line 9 (a text's order differs)", {1, 10, 9}, {10, 9}, QStringLiteral("9")},
        {"reversed and balanced", {3, 2, 1}, {}, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        for (const int line : c.order) {
            const bool twoSided = std::find(c.twoSided.begin(), c.twoSided.end(), line) != c.twoSided.end();
            // line 1 debits 30.00; the others credit 15.00 each, and a two-sided line debits 1.00 more
            storeLine(9, line, line == 1 ? QStringLiteral("1001") : QStringLiteral("6001"), line == 1 ? QStringLiteral("30.00") : twoSided ? QStringLiteral("1.00") : QString(),
                      line == 1 ? (twoSided ? QStringLiteral("1.00") : QString()) : QStringLiteral("15.00"));
        }
        try {
            VoucherTables::CheckStoredVouchers(VoucherTables::kCurrentYear, VoucherTables::VoucherFilter(5, QStringLiteral("记"), QStringLiteral("9")));
            EXPECT_TRUE(c.refused.isEmpty()) << "kept";
        } catch (const errors::NumberedError& error) {
            EXPECT_EQ(error.description(), QStringLiteral("记字第9号凭证第") + c.refused + both);
        }
    }
}

// Another operator removed an account after the writer's window had checked it: the save and a paste
// are refused from the chart as it stands, and write nothing.
TEST_F(VoucherTablesTest, ALineOnAnAccountTheChartNoLongerHoldsIsRefused)
{
    const QString gone = QStringLiteral("行的科目‘6001’已被其他用户删除，不能保存！");
    const auto removeAccount = [] { mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM qpyeyjlj WHERE Facctid = '6001'")); };
    const struct {
        const char* writer;
        std::function<void()> write;
        QString message;
    } cases[] = {
        {"entry save",
         [&] {
             const VoucherLine lines = transferLines(10000, 0, 10000);
             removeAccount();
             VoucherHeader header = transferHeader();
             refusedOrSaved(header, lines, newVoucher());
         },
         QStringLiteral("记字第1号凭证第2") + gone},
        {"paste",
         [&] {
             storeLine(9, 1, QStringLiteral("1001"), QStringLiteral("100.00"), {});
             storeLine(9, 2, QStringLiteral("6001"), {}, QStringLiteral("100.00"));
             VoucherClipboard clipboard;
             ASSERT_EQ(clipboard.Copy(may(), {QStringLiteral("记"), QStringLiteral("9"), {}}).message, QString());
             removeAccount();
             refusedOrPasted(clipboard);
         },
         QStringLiteral("记字第10号凭证第2") + gone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.writer);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        if (!mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"), QStringLiteral("Facctid = '6001'")))
            addAccount(QStringLiteral("6001"), QStringLiteral("主营业务收入"));
        try {
            c.write();
            ADD_FAILURE() << "written without a refusal";
        } catch (const errors::NumberedError& error) {
            EXPECT_EQ(error.number(), VoucherTables::kUnbalancedVoucher);
            EXPECT_EQ(error.description(), c.message);
        }
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM xpzk WHERE Fnum <> '9'")), QStringLiteral("0"));
    }
}

// A voucher is found, audited and posted by its number read as a whole number. The entry save of stored
// voucher 9 whose number box was emptied or typed over (keys the box does not watch, a paste) is
// refused inside its transaction, and voucher 9 stays as it was.
TEST_F(VoucherTablesTest, AVoucherWithoutAWholeNumberIsRefusedAndTheStoredOneStays)
{
    const QString empty = QStringLiteral("记字凭证的凭证号不能为空，不能保存！");
    const struct {
        const char* number;
        QString message;
    } cases[] = {
        {"", empty},
        {"  ", empty},
        {"000", empty},
        {"9a", QStringLiteral("记字第9a号凭证的凭证号必须为数字，不能保存！")},
        {"1.5", QStringLiteral("记字第1.5号凭证的凭证号必须为数字，不能保存！")},
    };
    std::vector<RefusalCase> refusals;
    for (const auto& c : cases)
        refusals.push_back({c.number,
                            [] {
                                storeLine(9, 1, QStringLiteral("1001"), QStringLiteral("100.00"), {});
                                storeLine(9, 2, QStringLiteral("6001"), {}, QStringLiteral("100.00"));
                            },
                            [number = QString::fromLatin1(c.number)] {
                                VoucherHeader header = transferHeader();
                                header.LoadedVnumber = QStringLiteral("9");
                                header.Vnumber = number;
                                refusedOrSaved(header, transferLines(20000, 0, 20000), storedVoucher());
                            },
                            c.message});
    expectRefusals(refusals);
}

// The list showed the voucher; another operator deleted it before the window read it, so the window
// loaded no rows and no number. Its save would store the lines as a voucher without a number (and its
// audit vouch for nothing): each is refused inside its transaction and nothing is written.
TEST_F(VoucherTablesTest, ASaveOrAuditOfAVoucherDeletedBeforeItsWindowReadItIsRefused)
{
    const auto storeAndDelete = [](const QString& word) {
        storeLine(9, 1, QStringLiteral("1001"), QStringLiteral("100.00"), {}, {{QStringLiteral("fgroup"), word}});
        storeLine(9, 2, QStringLiteral("6001"), {}, QStringLiteral("100.00"), {{QStringLiteral("fgroup"), word}});
        MarkVoucher(QStringLiteral("5"), word, QStringLiteral("9"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
    };
    const auto loadTransfer = [&] {
        storeAndDelete(QStringLiteral("记"));
        VoucherHeader header;
        VoucherLine shown;
        shown.RedimArray();
        bool foreign = false;
        EXPECT_EQ(PassData({}, header, shown, foreign), 0);
        header.LoadedVnumber = header.Vnumber;
        header.CredenceWord = QStringLiteral("记");
        return header;
    };
    const struct {
        const char* operation;
        std::function<std::optional<QString>()> run;
    } cases[] = {
        {"transfer save",
         [&]() -> std::optional<QString> {
             VoucherHeader header = loadTransfer();
             const auto refusal = voucherentry::SaveVoucher(header, transferLines(20000, 0, 20000), storedVoucher());
             return refusal ? std::optional(refusal->message) : std::nullopt;
         }},
        {"transfer audit",
         [&] {
             VoucherHeader header = loadTransfer();
             return SetLoadedChecker(header, QStringLiteral("审核员"));
         }},
        {"receipt save",
         [&]() -> std::optional<QString> {
             storeAndDelete(QStringLiteral("收"));
             VoucherHeader header;
             CashVoucherLines cash = emptyVoucher(CashKind::Receipt);
             PassData({}, header, cash);
             header.CredenceWord = QStringLiteral("收");
             setCashLine(cash, FixedLine, {}, QStringLiteral("1001"), 0);
             setCashLine(cash, 0, QStringLiteral("收到货款"), QStringLiteral("6001"), 20000);
             const auto refusal = voucherentry::SaveVoucher(header, cash, storedVoucher());
             return refusal ? std::optional(refusal->message) : std::nullopt;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        EXPECT_EQ(c.run(), std::optional(kVoucherDeletedMessage));
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM xpzk")), QStringLiteral("0"));
    }
}

// Two lines of 0.12345 at four decimals: stored 0.1235 each, so the books' sum of the stored texts and
// the posted balance are both 0.2470.
TEST_F(VoucherTablesTest, QuantitiesAreStoredAtTheBookDecimalsSoStoredPostedAndShownAgree)
{
    setSettings({{QStringLiteral("slxsws"), 4}, {QStringLiteral("idpass"), false}});
    VoucherHeader header = transferHeader();
    VoucherLine lines;
    lines.RedimArray();
    setLine(lines, 0, QStringLiteral("领料"), QStringLiteral("1001"), 10000, 0);
    setLine(lines, 1, QString(), QStringLiteral("1001"), 5000, 0);
    setLine(lines, 2, QString(), QStringLiteral("6001"), 0, 15000);
    lines.Quantity[0] = lines.Quantity[1] = QStringLiteral("0.12345");
    voucherentry::SaveVoucher(header, lines, newVoucher());

    EXPECT_EQ(rows(QStringLiteral("sdebit, scredit")),
              QStringList({QStringLiteral("0.1235|"), QStringLiteral("0.1235|"), QStringLiteral("|")}));
    vb::Scaled shown = vb::Scaled::fromUnits(0, 4);
    for (const QString& stored : column(QStringLiteral("SELECT sdebit FROM xpzk WHERE facctid1 = '1001'")))
        shown += VoucherTables::ReadQuantity(stored, 4);
    EXPECT_EQ(shown.toText(), QStringLiteral("0.2470"));

    PostingRun run;
    ASSERT_EQ(run.Post(PostingRun::Continuity::Allow, {}), PostingRun::Outcome::Posted);
    EXPECT_EQ(balance(QStringLiteral("1001"), QStringLiteral("sydebit5")), QStringLiteral("0.2470"));
}

// Another operator removes what a voucher's line names, through the removal its window runs, after
// the entry window checked it and before the save: the save is refused naming what went, and writes
// nothing. The same voucher saves while nothing is removed.
struct RemovedReference {
    const char* name;
    std::function<void(VoucherHeader&, VoucherLine&)> arrange; // master data and the line naming it
    std::function<void()> remove;
    QString message;
};

class RemovedReferenceTest : public VoucherTablesTest, public ::testing::WithParamInterface<RemovedReference> {
public: // the cases' steps use them
    // Line 0 on the item's sub-account, as the item cell leaves it.
    static void itemLine(VoucherLine& lines, const QString& account, const QString& code, const QString& category)
    {
        lines.AccoutCode[0] = account + u'-' + code;
        lines.AccoutName[0] = ACCT_Pub::GetAccountFullNameText(lines.AccoutCode[0]);
        lines.ItemClass[0] = category;
    }
    static void addItemAccount(const QString& account, const QString& name, const QString& category, const QString& code,
                               const QString& itemName)
    {
        addAccount(account, name, {}, {{QStringLiteral("fzhsxm"), category}});
        addSubAccount(account, name, code, itemName, category);
    }
    static std::function<void()> removeItem(const QString& category, const QString& code)
    {
        return [=] {
            ASSERT_EQ(ItemServices::DeleteItemRows(category, AuxCategories::CategoryPosition(category), code, QByteArray()), QString());
        };
    }
};

TEST_P(RemovedReferenceTest, TheSaveIsRefusedNamingItAndWritesNothing)
{
    const RemovedReference& c = GetParam();
    VoucherHeader header = transferHeader();
    VoucherLine lines = transferLines(10000, 0, 10000);
    c.arrange(header, lines);
    VoucherHeader control = header;
    voucherentry::SaveVoucher(control, lines, newVoucher());
    ASSERT_EQ(text(QStringLiteral("SELECT Count(*) FROM xpzk")), QStringLiteral("2"));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));

    c.remove();
    const QStringList before = written();
    try {
        refusedOrSaved(header, lines, newVoucher());
        ADD_FAILURE() << "written without a refusal";
    } catch (const errors::NumberedError& error) {
        EXPECT_EQ(error.number(), VoucherTables::kUnbalancedVoucher);
        EXPECT_EQ(error.description(), c.message);
    }
    EXPECT_EQ(written(), before);
}

const QString kRemoved = QStringLiteral("已被其他用户删除，不能保存！");

INSTANTIATE_TEST_SUITE_P(
    Removals, RemovedReferenceTest,
    ::testing::Values(
        RemovedReference{"customer",
                         [](VoucherHeader&, VoucherLine& lines) {
                             RemovedReferenceTest::itemLine(lines, QStringLiteral("1122"), QStringLiteral("001"), QStringLiteral("客户"));
                         },
                         RemovedReferenceTest::removeItem(QStringLiteral("客户"), QStringLiteral("001")),
                         QStringLiteral("记字第1号凭证第1行的客户‘001’") + kRemoved},
        RemovedReference{"supplier",
                         [](VoucherHeader&, VoucherLine& lines) {
                             testsupport::InsertRow(QStringLiteral("gys"), {{QStringLiteral("dm"), QStringLiteral("S01")},
                                                                            {QStringLiteral("mc"), QStringLiteral("南方钢厂")}});
                             RemovedReferenceTest::addItemAccount(QStringLiteral("2202"), QStringLiteral("应付账款"),
                                                                  QStringLiteral("供应商"), QStringLiteral("S01"),
                                                                  QStringLiteral("南方钢厂"));
                             RemovedReferenceTest::itemLine(lines, QStringLiteral("2202"), QStringLiteral("S01"), QStringLiteral("供应商"));
                         },
                         RemovedReferenceTest::removeItem(QStringLiteral("供应商"), QStringLiteral("S01")),
                         QStringLiteral("记字第1号凭证第1行的供应商‘S01’") + kRemoved},
        RemovedReference{"department",
                         [](VoucherHeader&, VoucherLine& lines) {
                             testsupport::InsertRow(QStringLiteral("bumen"), {{QStringLiteral("bmdm"), QStringLiteral("01")},
                                                                              {QStringLiteral("bmmc"), QStringLiteral("财务部")}});
                             RemovedReferenceTest::addItemAccount(QStringLiteral("6602"), QStringLiteral("管理费用"),
                                                                  QStringLiteral("部门"), QStringLiteral("01"), QStringLiteral("财务部"));
                             RemovedReferenceTest::itemLine(lines, QStringLiteral("6602"), QStringLiteral("01"), QStringLiteral("部门"));
                         },
                         RemovedReferenceTest::removeItem(QStringLiteral("部门"), QStringLiteral("01")),
                         QStringLiteral("记字第1号凭证第1行的部门‘01’") + kRemoved},
        RemovedReference{"staff",
                         [](VoucherHeader&, VoucherLine& lines) {
                             testsupport::InsertRow(QStringLiteral("zhiyuan"), {{QStringLiteral("职员代码"), QStringLiteral("E01")},
                                                                                {QStringLiteral("职员姓名"), QStringLiteral("张三")}});
                             RemovedReferenceTest::addItemAccount(QStringLiteral("1221"), QStringLiteral("其他应收款"),
                                                                  QStringLiteral("职员"), QStringLiteral("E01"), QStringLiteral("张三"));
                             RemovedReferenceTest::itemLine(lines, QStringLiteral("1221"), QStringLiteral("E01"), QStringLiteral("职员"));
                         },
                         RemovedReferenceTest::removeItem(QStringLiteral("职员"), QStringLiteral("E01")),
                         QStringLiteral("记字第1号凭证第1行的职员‘E01’") + kRemoved},
        RemovedReference{"project",
                         [](VoucherHeader&, VoucherLine& lines) {
                             CategoryServices::AddCategory(QStringLiteral("项目"));
                             testsupport::InsertRow(QStringLiteral("项目"), {{QStringLiteral("dm"), QStringLiteral("P01")},
                                                                             {QStringLiteral("mc"), QStringLiteral("新厂房")}});
                             RemovedReferenceTest::addItemAccount(QStringLiteral("1604"), QStringLiteral("在建工程"),
                                                                  QStringLiteral("项目"), QStringLiteral("P01"), QStringLiteral("新厂房"));
                             RemovedReferenceTest::itemLine(lines, QStringLiteral("1604"), QStringLiteral("P01"), QStringLiteral("项目"));
                         },
                         RemovedReferenceTest::removeItem(QStringLiteral("项目"), QStringLiteral("P01")),
                         QStringLiteral("记字第1号凭证第1行的项目‘P01’") + kRemoved},
        // the save finds no code for the currency's name and leaves the foreign amount without one
        RemovedReference{"currency",
                         [](VoucherHeader&, VoucherLine& lines) {
                             testsupport::InsertRow(QStringLiteral("bibie"), {{QStringLiteral("bbdm"), QStringLiteral("EUR")},
                                                                              {QStringLiteral("biming"), QStringLiteral("欧元")}});
                             lines.MoneyKind[0] = QStringLiteral("欧元");
                             lines.OriginalMoney[0] = CentsText(1250);
                             lines.ExchangeRate[0] = QStringLiteral("8");
                         },
                         [] { ASSERT_EQ(CurrencyEditor::DeleteCurrency(QStringLiteral("EUR"), QStringLiteral("欧元"), QByteArray()), QString()); },
                         QStringLiteral("记字第1号凭证第1行的币种") + kRemoved},
        RemovedReference{"voucher word deleted",
                         [](VoucherHeader& header, VoucherLine&) {
                             VoucherWordEditor editor;
                             editor.name = QStringLiteral("现金凭证");
                             editor.word = QStringLiteral("现");
                             editor.Add();
                             header.CredenceWord = QStringLiteral("现");
                         },
                         [] { ASSERT_EQ(VoucherWordEditor::DeleteWord(QStringLiteral("现金凭证")), QString()); },
                         QStringLiteral("现字第1号凭证的凭证字‘现’") + kRemoved},
        RemovedReference{"voucher word recoded",
                         [](VoucherHeader&, VoucherLine&) {},
                         [] {
                             VoucherWordEditor editor(QStringLiteral("记账凭证"));
                             editor.word = QStringLiteral("现");
                             editor.Store();
                         },
                         QStringLiteral("记字第1号凭证的凭证字‘记’") + kRemoved}),
    [](const ::testing::TestParamInfo<RemovedReference>& info) {
        QString name = QString::fromLatin1(info.param.name);
        name.replace(u' ', u'_');
        return name.toStdString();
    });

// The settlement method box takes free text and the book's list only helps: a method typed is
// stored as typed, on a book whose list is empty (as the sample book's is) and after the one it
// was picked from is deleted, by the transfer and the receipt windows' saves alike.
TEST_F(VoucherTablesTest, ASettlementMethodIsStoredAsTypedWhateverTheListHolds)
{
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xjsfs"));
    VoucherHeader header = transferHeader();
    VoucherLine lines = transferLines(10000, 0, 10000);
    lines.SettleCode[0] = QStringLiteral("电汇");
    lines.SettleNo[0] = QStringLiteral("DH-001");
    EXPECT_FALSE(voucherentry::SaveVoucher(header, lines, newVoucher()));

    testsupport::InsertRow(QStringLiteral("xjsfs"), {{QStringLiteral("x1"), QStringLiteral("转账")}});
    VoucherHeader receipt = mayHeader(CashKind::Receipt);
    CashVoucherLines cash = emptyVoucher(CashKind::Receipt);
    PassData({}, receipt, cash);
    receipt.CredenceWord = QStringLiteral("收");
    setCashLine(cash, FixedLine, {}, QStringLiteral("1001"), 0);
    setCashLine(cash, 0, QStringLiteral("收到货款"), QStringLiteral("6001"), 20000);
    cash.text(&VoucherLine::SettleCode, 0) = QStringLiteral("转账");
    EXPECT_TRUE(SettlementMethodEditor::DeleteMethod(QStringLiteral("转账")));
    EXPECT_FALSE(voucherentry::SaveVoucher(receipt, cash, newVoucher()));

    EXPECT_EQ(column(QStringLiteral("SELECT Fgroup & '/' & Fcash & '/' & fsettlecode & '/' & fsettleno FROM xpzk "
                                    "WHERE fsettlecode <> '' ORDER BY Fgroup, Val(Fcash)")),
              QStringList({QStringLiteral("收/1/转账/"), QStringLiteral("记/1/电汇/DH-001")}));
}

} // namespace
