// Age bands and the aging analysis: the bands as the editor saves them, and the amounts of a receivable
// placed in the band of their age at the cut-off.
#include "CurrentAccountFixture.h"

#include "currentaccounts/CA_AcctAge_Analyse.h"
#include "currentaccounts/CA_AcctAge_Set.h"
#include "ledger/ledgerpage/XAccount.h"

#include "support/Keys.h"
#include "core/FormRegistry.h"
#include "core/LoadedRecord.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QTableWidget>
#include <QTest>

using catest::kReceivable;

namespace {

class AgeBandsTest : public catest::CurrentAccountTest {
protected:
    static QStringList bands()
    {
        return column(QStringLiteral("SELECT id & '|' & name & '|' & code FROM zhanglingbiao ORDER BY id"));
    }
    // Types the days into the open row and presses Enter, as a user adds a band.
    static void addBand(CA_AcctAge_Set& window, const QString& days)
    {
        window.setDays(window.rowCount(), days);
        window.SaveData();
    }
};

TEST_F(AgeBandsTest, AnEmptyTableShowsOnlyTheOpenRow)
{
    CA_AcctAge_Set window;
    ASSERT_EQ(window.rowCount(), 1);
    EXPECT_EQ(window.cell(1, 0), QStringLiteral("1"));
    EXPECT_EQ(window.cell(1, 1), QStringLiteral("1天以上"));
    EXPECT_FALSE(window.isChanged());
}

TEST_F(AgeBandsTest, BandsTakeTheirRangesFromTheirNeighbours)
{
    CA_AcctAge_Set window;
    for (const char* days : {"30", "60", "90"})
        addBand(window, QString::fromLatin1(days));
    EXPECT_EQ(bands(), (QStringList{QStringLiteral("1|1-30|30"), QStringLiteral("2|31-60|60"), QStringLiteral("3|61-90|90")}));
    EXPECT_EQ(window.cell(4, 0), QStringLiteral("4"));
    EXPECT_EQ(window.cell(4, 1), QStringLiteral("91天以上"));

    window.setDays(2, QStringLiteral("45"));
    window.SaveData();
    EXPECT_EQ(bands(), (QStringList{QStringLiteral("1|1-30|30"), QStringLiteral("2|31-45|45"), QStringLiteral("3|46-90|90")}));

    window.setDays(2, QStringLiteral("0")); // an emptied band goes and the next one follows its new neighbour
    window.SaveData();
    EXPECT_EQ(bands(), (QStringList{QStringLiteral("1|1-30|30"), QStringLiteral("2|31-90|90")}));
}

// A key typed on the days column opens its box with that key as the first digit; the days typed are
// the days saved.
TEST_F(AgeBandsTest, DaysTypedOnTheGridAreTheDaysSaved)
{
    CA_AcctAge_Set window;
    testsupport::showActive(&window);
    auto* grid = window.findChild<QTableWidget*>(QStringLiteral("grid"));
    ASSERT_TRUE(grid);
    grid->setFocus();
    grid->setCurrentCell(0, 2);
    testsupport::typeOnFocus(QStringLiteral("45"));
    testsupport::keyOnFocus(Qt::Key_Return);
    EXPECT_EQ(bands(), QStringList{QStringLiteral("1|1-45|45")});

    // Over a saved band, the typed days replace the old ones.
    grid->setFocus();
    grid->setCurrentCell(0, 2);
    testsupport::typeOnFocus(QStringLiteral("30"));
    testsupport::keyOnFocus(Qt::Key_Return);
    EXPECT_EQ(bands(), QStringList{QStringLiteral("1|1-30|30")});
    if (const QString shots = qEnvironmentVariable("CORVANE_SHOTS"); !shots.isEmpty())
        window.grab().save(QDir(shots).filePath(QStringLiteral("CA_AcctAge_Set.png")));
}

// After Enter the keys go to the grid, on the open row; Up leaves the editor for the row above, whose
// days the next digits replace: never a hidden box that swallows them, nor digits run on in another row.
TEST_F(AgeBandsTest, KeysAfterEnterOrAnArrowGoToTheCellMovedTo)
{
    CA_AcctAge_Set window;
    testsupport::showActive(&window);
    window.grid->setFocus();
    window.grid->setCurrentCell(0, 2);
    testsupport::typeOnFocus(QStringLiteral("30"));
    testsupport::keyOnFocus(Qt::Key_Return);
    testsupport::typeOnFocus(QStringLiteral("60"));
    testsupport::keyOnFocus(Qt::Key_Up);
    EXPECT_FALSE(window.Text1->isVisible());
    testsupport::typeOnFocus(QStringLiteral("45"));
    testsupport::keyOnFocus(Qt::Key_Return);
    EXPECT_EQ(bands(), (QStringList{QStringLiteral("1|1-45|45"), QStringLiteral("2|46-60|60")}));
}

// 30, Enter (which saves), 90, Down, 777: the digits after Down replace the open row's 90 in its own
// cell, never run on after the first band's days (3090777) nor go into a hidden box.
TEST_F(AgeBandsTest, DigitsAfterEnterAndDownStayInTheOpenRow)
{
    auto window = FormRegistry::Create(QStringLiteral("CA_AcctAge_Set"));
    auto& bandsWindow = static_cast<CA_AcctAge_Set&>(*window);
    testsupport::showActive(window.get());
    bandsWindow.grid->setFocus();
    bandsWindow.grid->setCurrentCell(0, 2);
    testsupport::typeOnFocus(QStringLiteral("30"));
    testsupport::keyOnFocus(Qt::Key_Return);
    testsupport::typeOnFocus(QStringLiteral("90"));
    testsupport::keyOnFocus(Qt::Key_Down);
    testsupport::typeOnFocus(QStringLiteral("777"));
    EXPECT_EQ(bandsWindow.Text1->text(), QStringLiteral("777"));
    testsupport::keyOnFocus(Qt::Key_Return);
    EXPECT_EQ(bands(), (QStringList{QStringLiteral("1|1-30|30"), QStringLiteral("2|31-777|777")}));
    EXPECT_FALSE(bandsWindow.Text1->isVisible());
}

TEST_F(AgeBandsTest, DaysThatDoNotIncreaseAreRefusedAndTheTableKept)
{
    const struct {
        const char* first;
        const char* second;
    } cases[] = {{"60", "60"}, {"60", "30"}};
    for (const auto& c : cases) {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zhanglingbiao"));
        CA_AcctAge_Set window;
        addBand(window, QString::fromLatin1(c.first));
        boxes.expectMsgBox(QStringLiteral("你输入的天数不能大于下级天数！"), dialogs::vbOK);
        window.setDays(2, QString::fromLatin1(c.second));
        EXPECT_FALSE(window.SaveData());
        EXPECT_EQ(bands(), QStringList{QStringLiteral("1|1-60|60")});
        EXPECT_EQ(window.cell(2, 2), QString::fromLatin1(c.second)); // kept for correction
        window.setDays(2, QString());
    }
}

// Two windows show the same bands; A saves a new band, then B saves its own over what it showed: B is
// refused and keeps what it typed, A's band stays.
TEST_F(AgeBandsTest, ASaveOverBandsAnotherWindowChangedIsRefused)
{
    testsupport::InsertRow(QStringLiteral("zhanglingbiao"), {{QStringLiteral("id"), 1}, {QStringLiteral("name"), QStringLiteral("1-30")},
                                                             {QStringLiteral("code"), QStringLiteral("30")}});
    auto windowA = FormRegistry::Create(QStringLiteral("CA_AcctAge_Set"));
    auto windowB = FormRegistry::Create(QStringLiteral("CA_AcctAge_Set"));
    auto& a = static_cast<CA_AcctAge_Set&>(*windowA);
    auto& b = static_cast<CA_AcctAge_Set&>(*windowB);
    a.setDays(2, QStringLiteral("60"));
    ASSERT_TRUE(a.SaveData());
    b.setDays(1, QStringLiteral("45"));
    boxes.expectMsgBox(QRegularExpression::escape(loadedrecord::kChangedRecordMessage), dialogs::vbOK);
    EXPECT_FALSE(b.SaveData());
    EXPECT_EQ(bands(), (QStringList{QStringLiteral("1|1-30|30"), QStringLiteral("2|31-60|60")}));
    EXPECT_EQ(b.cell(1, 2), QStringLiteral("45"));
    // A saves again over what it stored itself.
    a.setDays(3, QStringLiteral("90"));
    EXPECT_TRUE(a.SaveData());
}

TEST_F(AgeBandsTest, ClosingWithUnsavedChangesAsks)
{
    CA_AcctAge_Set window;
    addBand(window, QStringLiteral("30"));
    window.grid->setCurrentCell(0, 2);
    window.DeleData();
    boxes.expectMsgBox(QStringLiteral("数据发生变动，您确定要退出吗？"), dialogs::vbNo);
    QCloseEvent refused;
    QCoreApplication::sendEvent(&window, &refused);
    EXPECT_FALSE(refused.isAccepted());
    boxes.expectMsgBox(QStringLiteral("数据发生变动，您确定要退出吗？"), dialogs::vbYes);
    QCloseEvent accepted;
    QCoreApplication::sendEvent(&window, &accepted);
    EXPECT_TRUE(accepted.isAccepted());
    EXPECT_EQ(bands(), QStringList{QStringLiteral("1|1-30|30")});
}

// The editor as the keyboard meets it: a double-click opens the days cell, the typed days go in and
// Enter of either key saves; Esc leaves as the close box does, asking first about what is unsaved.
TEST_F(AgeBandsTest, TypedDaysAreSavedByEnterAndEscAsksBeforeDroppingThem)
{
    CA_AcctAge_Set window;
    testsupport::showActive(&window);
    const auto openDays = [&](int row) {
        const QRect cell = window.grid->visualItemRect(window.grid->item(row - 1, 2));
        // A double-click sends its first click before the second press.
        QTest::mouseClick(window.grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(window.grid->viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_EQ(QApplication::focusWidget(), window.Text1);
    };
    openDays(1);
    testsupport::typeOnFocus(QStringLiteral("30"));
    testsupport::keyOnFocus(Qt::Key_Return);
    openDays(2);
    testsupport::typeOnFocus(QStringLiteral("60"));
    testsupport::keyOnFocus(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(bands(), (QStringList{QStringLiteral("1|1-30|30"), QStringLiteral("2|31-60|60")}));
    EXPECT_FALSE(window.isChanged());

    openDays(3);
    testsupport::typeOnFocus(QStringLiteral("90"));
    boxes.expectMsgBox(QStringLiteral("数据发生变动，您确定要退出吗？"), dialogs::vbNo);
    testsupport::keyOnFocus(Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.cell(3, 2), QStringLiteral("90"));
    boxes.expectMsgBox(QStringLiteral("数据发生变动，您确定要退出吗？"), dialogs::vbYes);
    testsupport::keyOnFocus(Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(bands(), (QStringList{QStringLiteral("1|1-30|30"), QStringLiteral("2|31-60|60")}));
}

class AgingTest : public catest::CurrentAccountTest {
protected:
    // March 2003, management on since December 2002, bands 30, 60 and 90 days.
    void SetUp() override
    {
        CurrentAccountTest::SetUp();
        setSettings({{QStringLiteral("ij"), 2003}, {QStringLiteral("ue"), 3}, {QStringLiteral("wlqyn"), QStringLiteral("2002")},
                     {QStringLiteral("wlqyy"), QStringLiteral("12")}});
        int id = 0;
        for (const char* band : {"1-30", "31-60", "61-90"})
            testsupport::InsertRow(QStringLiteral("zhanglingbiao"),
                                   {{QStringLiteral("id"), ++id}, {QStringLiteral("name"), QString::fromLatin1(band)},
                                    {QStringLiteral("code"), QString::number(id * 30)}});
    }

    static void dated(int number, const QDate& date, const QString& debit, const QString& credit,
                      const QString& table = QStringLiteral("xpzk"))
    {
        addVoucherLine(kReceivable, number,
                       {{QStringLiteral("fdate"), QDateTime(date, QTime())}, {QStringLiteral("fdebit"), debit},
                        {QStringLiteral("fcredit"), credit}, {QStringLiteral("fcash"), QStringLiteral("1")},
                        {QStringLiteral("fexp"), QStringLiteral("第%1号").arg(number)}},
                       table);
    }

    std::unique_ptr<CA_AcctAge_Analyse> open(const QDate& cutOff)
    {
        auto window = std::make_unique<CA_AcctAge_Analyse>();
        window->Selection = may();
        window->Selection.StartDate = QDate(2002, 12, 1);
        window->Selection.EndDate = QDate(2003, 3, 31);
        window->FormLoad();
        window->setCutOff(cutOff);
        window->PassData();
        return window;
    }

    // Summary, balance and band amounts of every line.
    static QStringList linesOf(const CA_AcctAge_Analyse& window)
    {
        QStringList out;
        for (const auto& line : window.Lines())
            out << line.summary + u'|' + line.balance + u'|' + line.bands.join(u',');
        return out;
    }
};

TEST_F(AgingTest, AmountsGoToTheBandOfTheirAgeAtTheCutOff)
{
    dated(1, QDate(2003, 3, 1), QStringLiteral("1000"), {});
    dated(2, QDate(2003, 2, 28), {}, QStringLiteral("200"));
    dated(3, QDate(2002, 12, 30), QStringLiteral("500"), {}, QStringLiteral("old_xpzk"));
    dated(4, QDate(2003, 4, 2), QStringLiteral("1"), {}); // after the cut-off: listed, not aged

    auto window = open(QDate(2003, 3, 31));
    QStringList captions;
    for (const auto& band : window->Bands())
        captions << band.caption;
    EXPECT_EQ(captions, (QStringList{QStringLiteral("1-30天"), QStringLiteral("31-60天"), QStringLiteral("61-90天"),
                                     QStringLiteral("91天以上")}));
    EXPECT_EQ(linesOf(*window), (QStringList{
                                    QStringLiteral("承上月(未结帐)|0|,,,"), // November 2002 is not closed
                                    QStringLiteral("第3号|50000|,,,50000"),
                                    QStringLiteral("合计|50000|,,,50000"),
                                    QStringLiteral("第2号|30000|,-20000,,"),
                                    QStringLiteral("合计|30000|,-20000,,"),
                                    QStringLiteral("第1号|130000|100000,,,"),
                                    QStringLiteral("合计|130000|100000,,,"),
                                }));
    EXPECT_EQ(window->XAccount1->TextArray(0, 12), QStringLiteral("91天以上"));
}

TEST_F(AgingTest, APayableAgesItsCreditsAsPositiveAndEverythingGoesToTheOneBandWithoutBands)
{
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zhanglingbiao"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET jd = '贷' WHERE Facctid = '1122'"));
    dated(1, QDate(2003, 3, 10), {}, QStringLiteral("300"));
    dated(2, QDate(2003, 3, 20), QStringLiteral("100"), {});
    auto window = open(QDate(2003, 3, 31));
    ASSERT_EQ(window->Bands().size(), 1u);
    EXPECT_EQ(window->Bands().front().caption, QStringLiteral("1天以上"));
    EXPECT_EQ(linesOf(*window).mid(1), (QStringList{QStringLiteral("第1号|30000|30000"), QStringLiteral("第2号|20000|-10000"),
                                                    QStringLiteral("合计|20000|20000")}));
}

} // namespace
