// Saving and reloading receipt and payment vouchers: the rows of the lines and of the cash or bank
// line, the serial number, drafts, modification with its write-off links, foreign cash or bank
// accounts, and the vouchers that do not fit the form.
#include "vouchers/entry/CashVoucherFixture.h"

#include "vouchers/store/CashVoucherLoading.h"
#include "vouchers/store/CashVoucherSave.h"
#include "vouchers/store/LoadedVoucher.h"

using namespace entrytest;

namespace {

// The tests call SaveVoucher and PassData with no window involved and compare table rows as text,
// so the expected rows rest on the figures in these helpers.
class CashVoucherSaveTest : public CashVoucherTest {
protected:
    // Lines 0 and 2 (100.00 and 50.00) under the cash or bank account; line 1 stays empty.
    static CashVoucherLines twoLines(CashKind kind, const QString& header = QStringLiteral("1002"))
    {
        CashVoucherLines cash = emptyVoucher(kind);
        setCashLine(cash, FixedLine, {}, header, 0);
        setCashLine(cash, 0, QStringLiteral("收到货款"), QStringLiteral("6001"), 10000);
        setCashLine(cash, 2, {}, QStringLiteral("6051"), 5000);
        return cash;
    }

    // Reloads the voucher of the word and number as the window does after marking it.
    static CashLoad reload(CashKind kind, CashVoucherLines& cash, VoucherHeader& header, const QString& number = "1")
    {
        // Header and lines start blank so that nothing of an earlier save or load can pass for a
        // loaded value; a test may call this twice on the same objects.
        header = VoucherHeader{};
        cash = emptyVoucher(kind);
        MarkVoucher(QStringLiteral("5"), kind == CashKind::Receipt ? QStringLiteral("收") : QStringLiteral("付"), number);
        return PassData({}, header, cash);
    }

    // A stored receipt 收 number 5: rows Fcash 0 (cash), 1 and 2, prepared by 制单员 with serial 8.
    static void storeReceipt(const QVariantMap& extra = {})
    {
        QVariantMap receipt = extra;
        receipt.insert(QStringLiteral("fgroup"), QStringLiteral("收"));
        storeLine(5, 0, QStringLiteral("1001"), QStringLiteral("80.00"), {}, receipt);
        storeLine(5, 1, QStringLiteral("6001"), {}, QStringLiteral("50.00"), receipt);
        storeLine(5, 2, QStringLiteral("6051"), {}, QStringLiteral("30.00"), receipt);
    }
};

TEST_F(CashVoucherSaveTest, AReceiptStoresItsLinesAndTheCashRowAndReloadsClosingTheGap)
{
    VoucherHeader header = mayHeader(CashKind::Receipt);
    const CashVoucherLines cash = twoLines(CashKind::Receipt);

    SaveVoucher(header, cash, newVoucher());

    EXPECT_EQ(rows(QStringLiteral("fcash, facctid1, fdebit, fcredit, bj, fexp, fserialno, fpreparer, fgroup"),
                   QStringLiteral("1 = 1")),
              QStringList({QStringLiteral("0|1002|150.00||False|收到货款|1|系统管理员|收"),
                           QStringLiteral("1|6001||100.00|True|收到货款|1|系统管理员|收"),
                           QStringLiteral("3|6051||50.00|False|收到货款|1|系统管理员|收")}));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM qpyk WHERE zy = '收到货款'")), QStringLiteral("1"));

    CashVoucherLines loaded;
    VoucherHeader back;
    const CashLoad load = reload(CashKind::Receipt, loaded, back);
    EXPECT_EQ(load.CredenceLineCount, 2);
    EXPECT_TRUE(load.fixedFound);
    EXPECT_FALSE(load.mustViewOnly());
    EXPECT_EQ(loaded.text(&VoucherLine::AccoutCode, FixedLine), QStringLiteral("1002"));
    EXPECT_EQ(loaded.lines.AccoutCode.mid(0, 3), QStringList({QStringLiteral("6001"), QStringLiteral("6051"), QString()}));
    // Loaded amounts are cents as text without a point; the line that received no row reads 00.
    EXPECT_EQ(loaded.lines.LendMoney.mid(0, 3),
              QStringList({QStringLiteral("10000"), QStringLiteral("5000"), QStringLiteral("00")}));
    // the carried summary is not the line's own
    EXPECT_EQ(loaded.lines.Abstract.mid(0, 2), QStringList({QStringLiteral("收到货款"), QString()}));
    EXPECT_EQ(loaded.CredenceSum(), 15000);
    EXPECT_EQ(back.Vnumber, QStringLiteral("1"));
    EXPECT_EQ(back.VoucherDay, QStringLiteral("15"));
    EXPECT_EQ(back.Fpreparer, mdlGlobal::gstrUserName);
    // LoadedVnumber keeps the number the rows are stored under. Vnumber may be edited afterwards,
    // and a save then needs the old number to find the rows it replaces.
    EXPECT_EQ(back.LoadedVnumber, QStringLiteral("1"));
}

// On a payment the lines are the debits and the cash or bank line the credit. Quantities change
// sides along with the amounts, through sdebit and scredit.
TEST_F(CashVoucherSaveTest, APaymentMirrorsTheSides)
{
    VoucherHeader header = mayHeader(CashKind::Payment);
    CashVoucherLines cash = twoLines(CashKind::Payment, QStringLiteral("1001"));
    cash.lines.Quantity[0] = QStringLiteral("4");
    cash.text(&VoucherLine::Quantity, FixedLine) = QStringLiteral("9");
    cash.lines.Abstract[0] = QStringLiteral("支付房租");

    SaveVoucher(header, cash, newVoucher());

    EXPECT_EQ(rows(QStringLiteral("fcash, fdebit, fcredit, sdebit, scredit"), QStringLiteral("1 = 1")),
              QStringList({QStringLiteral("0||150.00||9"), QStringLiteral("1|100.00||4|"), QStringLiteral("3|50.00|||")}));

    CashVoucherLines loaded;
    VoucherHeader back;
    EXPECT_EQ(reload(CashKind::Payment, loaded, back).CredenceLineCount, 2);
    EXPECT_EQ(loaded.lines.BorrowMoney.mid(0, 2), QStringList({QStringLiteral("10000"), QStringLiteral("5000")}));
    EXPECT_EQ(loaded.text(&VoucherLine::AccoutCode, FixedLine), QStringLiteral("1001"));
    EXPECT_EQ(loaded.text(&VoucherLine::Quantity, FixedLine), QStringLiteral("9"));
}

// Serials are stored as text. Compared as text, 2 would come after 10 and the next serial would be
// 3; compared as numbers, the highest is 10 and the next is 11.
TEST_F(CashVoucherSaveTest, TheSerialNumberFollowsTheNumericOrderOfTheMonth)
{
    for (const char* serial : {"1", "2", "10"})
        storeLine(QString::fromLatin1(serial).toInt(), 1, QStringLiteral("1001"), QStringLiteral("1.00"), {},
                  {{QStringLiteral("fserialno"), QString::fromLatin1(serial)}});
    // Serial 30 belongs to month 4 and must not count for May, or the new voucher would get 31.
    storeLine(20, 1, QStringLiteral("1001"), QStringLiteral("1.00"), {},
              {{QStringLiteral("fserialno"), QStringLiteral("30")}, {QStringLiteral("ue"), QStringLiteral("4")}});
    VoucherHeader header = mayHeader(CashKind::Receipt);

    SaveVoucher(header, twoLines(CashKind::Receipt), newVoucher());

    // The earlier May vouchers are not of the word 收, yet their serials count: the serial runs
    // through the month across words, while the number runs within its word and starts at 1.
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT fserialno FROM xpzk WHERE fgroup = '收'")),
              QStringList{QStringLiteral("11")});
    EXPECT_EQ(text(QStringLiteral("SELECT pzh5 FROM m4box WHERE lb = '收'")), QStringLiteral("1"));
}

// Two windows proposed 收1: the later save takes the next free number and the serial after.
TEST_F(CashVoucherSaveTest, ANumberTakenSinceTheProposalGivesWayToTheNextFreeOne)
{
    VoucherHeader first = mayHeader(CashKind::Receipt);
    VoucherHeader second = mayHeader(CashKind::Receipt);
    SaveVoucher(first, twoLines(CashKind::Receipt), newVoucher());
    SaveVoucher(second, twoLines(CashKind::Receipt), newVoucher());

    // SaveVoucher writes the number it really used back into the caller's header, which is how the
    // caller learns that 1 became 2.
    EXPECT_EQ(second.Vnumber, QStringLiteral("2"));
    EXPECT_EQ(rows(QStringLiteral("fnum, fserialno, fdebit"), QStringLiteral("fcash = '0'")),
              QStringList({QStringLiteral("1|1|150.00"), QStringLiteral("2|2|150.00")}));
}

// A draft lives in lsxpzk under its tag, apart from the stored vouchers. Saving it replaces the
// rows of that tag alone and uses up neither a voucher number nor a serial.
TEST_F(CashVoucherSaveTest, ADraftReplacesItsRowsInTheDraftTable)
{
    testsupport::InsertRow(QStringLiteral("lsxpzk"), {{QStringLiteral("fmodule"), QStringLiteral("J03")},
                                                      {QStringLiteral("fcash"), QStringLiteral("1")},
                                                      {QStringLiteral("facctid1"), QStringLiteral("6001")}});
    testsupport::InsertRow(QStringLiteral("lsxpzk"), {{QStringLiteral("fmodule"), QStringLiteral("J04")},
                                                      {QStringLiteral("fcash"), QStringLiteral("1")}});
    const QString m4box = text(QStringLiteral("SELECT pzh5 FROM m4box WHERE lb = '收'"));
    VoucherHeader header = mayHeader(CashKind::Receipt);
    const SaveRequest draft{true, QStringLiteral("J03"), false, mdlGlobal::gstrUserName};
    // the stored voucher that holds the draft's number keeps its write-off links
    testsupport::InsertRow(QStringLiteral("hexiao_guanxibiao"),
                           {{QStringLiteral("pzzx"), QStringLiteral("收")},
                            {QStringLiteral("pnumx"), header.LoadedVnumber.isEmpty() ? header.Vnumber : header.LoadedVnumber},
                            {QStringLiteral("pyearx"), QStringLiteral("2024")}, {QStringLiteral("pmonthx"), QStringLiteral("5")}});

    SaveVoucher(header, twoLines(CashKind::Receipt), draft);

    // Unlike a stored voucher, a draft names its preparer on row 0 only and has no serial. The row
    // numbers still follow the lines, with row 2 left out.
    EXPECT_EQ(rows(QStringLiteral("fcash, fdebit, fcredit, fpreparer, fserialno, fmodule, fgroup"),
                   QStringLiteral("fmodule = 'J03'"), QStringLiteral("lsxpzk")),
              QStringList({QStringLiteral("0|150.00||系统管理员||J03|收"), QStringLiteral("1||100.00|||J03|收"),
                           QStringLiteral("3||50.00|||J03|收")}));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM lsxpzk WHERE fmodule = 'J04'")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM xpzk")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT pzh5 FROM m4box WHERE lb = '收'")), m4box);
    EXPECT_EQ(header.StoredModule, QStringLiteral("J03"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM hexiao_guanxibiao")), QStringLiteral("1"));

    // loaded back under its tag, a draft keeps no module of its own
    CashVoucherLines loaded = emptyVoucher(CashKind::Receipt);
    VoucherHeader back;
    EXPECT_EQ(PassData(QStringLiteral("J03"), back, loaded).CredenceLineCount, 2);
    EXPECT_TRUE(back.StoredModule.isEmpty());
    EXPECT_EQ(loaded.text(&VoucherLine::AccoutCode, FixedLine), QStringLiteral("1002"));
}

// Modifying removes the rows stored under the loaded number 5 and writes the lines again under
// number 7. Preparer, serial and module survive, the write-off links are dropped, and the gdzcmxb
// row that refers to the voucher follows to the new number.
TEST_F(CashVoucherSaveTest, AModifiedVoucherReplacesItsRowsAndLosesItsWriteOffLinks)
{
    storeReceipt({{QStringLiteral("fmodule"), QStringLiteral("ZC")}});
    storeLine(3, 1, QStringLiteral("1001"), QStringLiteral("1.00"), {}, {{QStringLiteral("fgroup"), QStringLiteral("收")}});
    testsupport::InsertRow(QStringLiteral("hexiao_guanxibiao"),
                           {{QStringLiteral("pzzx"), QStringLiteral("收")}, {QStringLiteral("pnumx"), QStringLiteral("5")},
                            {QStringLiteral("pyearx"), QStringLiteral("2024")}, {QStringLiteral("pmonthx"), QStringLiteral("5")}});
    testsupport::InsertRow(QStringLiteral("gdzcmxb"), {{QStringLiteral("daima"), QStringLiteral("A1")},
                                                       {QStringLiteral("pzzz"), QStringLiteral("收")},
                                                       {QStringLiteral("pzzh"), QStringLiteral("5")},
                                                       {QStringLiteral("fperiod"), QStringLiteral("202405")}});
    CashVoucherLines cash;
    VoucherHeader header;
    reload(CashKind::Receipt, cash, header, QStringLiteral("5"));
    ASSERT_EQ(header.StoredModule, QStringLiteral("ZC"));
    header.CredenceWord = QStringLiteral("收");
    header.Vnumber = QStringLiteral("7");
    // 5000 + 7000 = 12000, so the cash row must move from 80.00 to 120.00 without being edited
    // itself.
    cash.lines.LendMoney[1] = QStringLiteral("7000");
    cash.lines.Abstract[0] = QStringLiteral("改过的摘要");

    SaveVoucher(header, cash, storedVoucher());

    // Row 0 repeats the summary of the first line, while row 2 keeps 旧摘要 because that line has a
    // summary of its own. fpreparer still names 制单员, and the user who made the change appears in
    // fpay.
    EXPECT_EQ(rows(QStringLiteral("fnum, fcash, fdebit, fcredit, fexp, fpreparer, fpay, fserialno, fmodule"),
                   QStringLiteral("fnum <> '3'")),
              QStringList({QStringLiteral("7|0|120.00||改过的摘要|制单员|系统管理员|8|ZC"),
                           QStringLiteral("7|1||50.00|改过的摘要|制单员|系统管理员|8|ZC"),
                           QStringLiteral("7|2||70.00|旧摘要|制单员|系统管理员|8|ZC")}));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM hexiao_guanxibiao")), QStringLiteral("0"));
    EXPECT_EQ(column(QStringLiteral("SELECT pzzh FROM gdzcmxb WHERE daima = 'A1'")), QStringList{QStringLiteral("7")});
    EXPECT_EQ(text(QStringLiteral("SELECT pzh5 FROM m4box WHERE lb = '收'")), QStringLiteral("7"));
}

TEST_F(CashVoucherSaveTest, AForeignCashOrBankAccountCarriesTheForeignTotal)
{
    struct Case {
        CashKind kind;
        QString header;
        QString columns;
        QString fixedRow;
    };
    // 1000 + 500 = 1500 cents gives 15.00, on the debit side of a receipt and on the credit side
    // of a payment. In the last case the lines are still in 美元, but the header line has no
    // currency, so both sides stay empty.
    const QList<Case> cases{
        {CashKind::Receipt, QStringLiteral("100202"), QStringLiteral("ffcyamtborrow, ffcyamtlend"), QStringLiteral("15.00|")},
        {CashKind::Payment, QStringLiteral("100202"), QStringLiteral("ffcyamtborrow, ffcyamtlend"), QStringLiteral("|15.00")},
        {CashKind::Receipt, QStringLiteral("100201"), QStringLiteral("ffcyamtborrow, ffcyamtlend"), QStringLiteral("|")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header.toStdString() + (c.kind == CashKind::Receipt ? " receipt" : " payment"));
        // The query picks rows by fcash without a voucher number, so rows left by an earlier case
        // would be read as well.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        CashVoucherLines cash = twoLines(c.kind, c.header);
        // the header box names the currency its account is kept in, as its leave check does
        cash.text(&VoucherLine::MoneyKind, FixedLine) = c.header == QStringLiteral("100202") ? QStringLiteral("美元") : QString();
        for (int line : {0, 2}) {
            cash.lines.MoneyKind[line] = QStringLiteral("美元");
            cash.lines.OriginalMoney[line] = line == 0 ? QStringLiteral("1000") : QStringLiteral("500");
        }
        VoucherHeader header = mayHeader(c.kind);
        SaveVoucher(header, cash, newVoucher());
        EXPECT_EQ(rows(c.columns, QStringLiteral("fcash = '0'")), QStringList{c.fixedRow});
        // The form holds the currency by name, 美元, and the table by code, USD; the save
        // translates.
        EXPECT_EQ(rows(QStringLiteral("fcyid"), QStringLiteral("fcash = '1'")), QStringList{QStringLiteral("USD")});
    }
}

TEST_F(CashVoucherSaveTest, LoadingBringsTheStateTheWindowDecidesOn)
{
    const QVariantMap audited{{QStringLiteral("fgroup"), QStringLiteral("收")}, {QStringLiteral("fposted"), true},
                              {QStringLiteral("fchecker"), QStringLiteral("审核员")}, {QStringLiteral("fcyid"), QStringLiteral("USD")}};
    storeLine(5, 0, QStringLiteral("100202"), QStringLiteral("0.50"), {}, audited);
    QVariantMap foreign = audited;
    foreign.insert(QStringLiteral("ffcyamtlend"), QStringLiteral("-0.07"));
    storeLine(5, 1, QStringLiteral("6001"), {}, QStringLiteral("-0.50"), foreign);
    CashVoucherLines cash;
    VoucherHeader header;

    const CashLoad load = reload(CashKind::Receipt, cash, header, QStringLiteral("5"));

    EXPECT_TRUE(load.IsWideFormat);
    EXPECT_TRUE(header.Posted);
    EXPECT_EQ(header.Fchecker, QStringLiteral("审核员"));
    // Loaded cents keep a digit before the two decimals here: -0.50 becomes -050 and -0.07 becomes
    // -007. The sign is also kept apart, as 1 in LendNegative.
    EXPECT_EQ(cash.lines.LendMoney[0], QStringLiteral("-050"));
    EXPECT_EQ(cash.lines.LendNegative[0], 1);
    EXPECT_EQ(cash.lines.OriginalMoney[0], QStringLiteral("-007"));
    EXPECT_EQ(cash.lines.MoneyKind[0], QStringLiteral("美元"));
    EXPECT_EQ(cash.text(&VoucherLine::MoneyKind, FixedLine), QStringLiteral("美元"));
    // the fixed line's amount is the lines' total, never the stored one
    EXPECT_EQ(cash.text(&VoucherLine::LendMoney, FixedLine), QString());
    EXPECT_EQ(cash.text(&VoucherLine::Abstract, FixedLine), QString());
}

// On a receipt a second row on the debit side is a second cash or bank account. The form has one
// place for such an account, so the voucher can be read but not edited.
TEST_F(CashVoucherSaveTest, AVoucherWithSeveralCashRowsOpensViewOnly)
{
    storeReceipt();
    CashVoucherLines cash;
    VoucherHeader header;
    EXPECT_FALSE(reload(CashKind::Receipt, cash, header, QStringLiteral("5")).mustViewOnly());

    storeLine(5, 3, QStringLiteral("100201"), QStringLiteral("20.00"), {}, {{QStringLiteral("fgroup"), QStringLiteral("收")}});
    const CashLoad load = reload(CashKind::Receipt, cash, header, QStringLiteral("5"));
    EXPECT_TRUE(load.severalHeaderRows);
    EXPECT_TRUE(load.mustViewOnly());
    // the first cash row is the fixed line; the lines stay those without a debit
    EXPECT_EQ(cash.text(&VoucherLine::AccoutCode, FixedLine), QStringLiteral("1001"));
    // The 20.00 of 100201 is in neither the fixed line nor the two lines, so the loaded form does
    // not hold the whole voucher.
    EXPECT_EQ(load.CredenceLineCount, 2);
}

TEST_F(CashVoucherSaveTest, NextYearVouchersGoToTheNextYearTable)
{
    mdlGlobal::gstrNextYearDate = QStringLiteral("2025年2月1日");
    const QString before = text(QStringLiteral("SELECT pzh2 FROM m4box WHERE lb = '收'"));
    VoucherHeader header = mayHeader(CashKind::Receipt);
    // Year 2025 with month 2 gives the period 202502 and sends the rows to xpzk_Next. The row
    // numbers 0, 1 and 3 are formed as for the current year.
    header.VoucherYear = QStringLiteral("2025");
    header.ue = QStringLiteral("2");

    SaveVoucher(header, twoLines(CashKind::Receipt), newVoucher());

    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM xpzk")), QStringLiteral("0"));
    EXPECT_EQ(rows(QStringLiteral("fcash, fperiod"), QStringLiteral("1 = 1"), QStringLiteral("xpzk_Next")),
              QStringList({QStringLiteral("0|202502"), QStringLiteral("1|202502"), QStringLiteral("3|202502")}));
    EXPECT_EQ(text(QStringLiteral("SELECT ttimmee FROM qpls")), QStringLiteral("2"));
    // pzh2 counts February of the current year. A next-year voucher must leave it alone, or the
    // numbering of this year's February would jump.
    EXPECT_EQ(text(QStringLiteral("SELECT pzh2 FROM m4box WHERE lb = '收'")), before);
}

// The rows of the voucher being replaced are deleted first; a failure after that must bring them back.
TEST_F(CashVoucherSaveTest, AFailedSaveLeavesTheStoredVoucherAsItWas)
{
    storeReceipt();
    CashVoucherLines cash;
    VoucherHeader header;
    reload(CashKind::Receipt, cash, header, QStringLiteral("5"));
    header.CredenceWord = QStringLiteral("收");
    cash.lines.Abstract[0] = QStringLiteral("不会留下的摘要");
    // Both tables are recorded before the save: xpzk for the voucher rows and qpyk for the new
    // summary, which must not stay behind either.
    const QStringList stored = dump({QStringLiteral("xpzk"), QStringLiteral("qpyk")});
    // With m4box gone the save fails when it turns to the number counter, after it has begun to
    // change rows, so the test shows a rollback and not an early refusal.
    mdlDAO::RenameTable(QStringLiteral("m4box"), QStringLiteral("m4box_gone"));

    EXPECT_ANY_THROW(SaveVoucher(header, cash, storedVoucher()));

    mdlDAO::RenameTable(QStringLiteral("m4box_gone"), QStringLiteral("m4box"));
    EXPECT_EQ(dump({QStringLiteral("xpzk"), QStringLiteral("qpyk")}), stored);
}

// Two receipt windows load 收5; the first saves new figures. The second's save of only a new summary
// would put the old figures back: refused, nothing written. The first window saves once more.
TEST_F(CashVoucherSaveTest, AReceiptAnotherWindowSavedSinceItWasLoadedIsRefusedAndTheFirstSavesAgain)
{
    storeReceipt();
    CashVoucherLines first, second;
    VoucherHeader firstHeader, secondHeader;
    reload(CashKind::Receipt, second, secondHeader, QStringLiteral("5"));
    reload(CashKind::Receipt, first, firstHeader, QStringLiteral("5"));
    firstHeader.CredenceWord = secondHeader.CredenceWord = QStringLiteral("收");
    const QString shown = QStringLiteral("fcash, fdebit, fcredit, fexp");
    first.lines.LendMoney[0] = QStringLiteral("6000");
    // SaveVoucher returns nothing when it has saved and a refusal with a message when it has not,
    // hence the ASSERT_FALSE.
    ASSERT_FALSE(SaveVoucher(firstHeader, first, storedVoucher()));
    // 6000 + 3000 = 9000 makes the cash row 90.00. These rows are the state that the refusal has
    // to leave alone.
    const QStringList saved = rows(shown);
    ASSERT_EQ(saved.first(), QStringLiteral("0|90.00||旧摘要"));

    second.lines.Abstract[0] = QStringLiteral("只改摘要");
    const auto refusal = SaveVoucher(secondHeader, second, storedVoucher());
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, LoadedVoucher::kChangedMessage);
    EXPECT_EQ(rows(shown), saved);

    // The first window has not loaded again. Its second save passes only if its own first save
    // became the state it compares with; otherwise its own change would look like another
    // window's.
    first.lines.Abstract[0] = QStringLiteral("再改一次");
    EXPECT_FALSE(SaveVoucher(firstHeader, first, storedVoucher()));
    EXPECT_EQ(rows(shown), QStringList({QStringLiteral("0|90.00||再改一次"), QStringLiteral("1||60.00|再改一次"),
                                        QStringLiteral("2||30.00|旧摘要")}));
}

} // namespace
