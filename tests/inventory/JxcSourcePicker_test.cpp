// The source-document picker: which sources each caller is offered, the open-line test of the goods
// notes, the date range, and what the caller reads back however the window closes.
#include "inventory/documents/JxcSourcePicker.h"

#include "JxcDocumentRows.h"
#include "core/FormRegistry.h"
#include "platform/ui/FlexGrid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The period is March 2024, which decides the picker's default date range. Sources belong to S1 or
// C1 unless a test names another party, and S2 exists so that narrowing by party has something to
// leave out.
class SourcePickerTest : public inventorytest::DocumentRowsTest {
protected:
    void SetUp() override
    {
        DocumentRowsTest::SetUp();
        setPeriod(2024, 3);
        addSupplier(QStringLiteral("S1"), QStringLiteral("甲厂"));
        addSupplier(QStringLiteral("S2"), QStringLiteral("乙厂"));
        addCustomer(QStringLiteral("C1"), QStringLiteral("丙店"));
    }
    // The picker as a caller opens it by name, shown, so that its first activation fills it.
    static std::unique_ptr<Kv_YuanDanJu> open(const QString& caller, const QString& callerNumber = {})
    {
        std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("Kv_原单据"));
        auto* picker = qobject_cast<Kv_YuanDanJu*>(window.get());
        EXPECT_TRUE(picker);
        window.release();
        // The window was created as a plain dialog. Ownership is released there before the typed
        // pointer takes it, so that exactly one owner deletes it.
        std::unique_ptr<Kv_YuanDanJu> owned(picker);
        // The members must be in place before show, because the first activation already fills the
        // list from them. Str_Id starts as 99 so that a picker closed without a choice can be seen
        // to clear it.
        EXPECT_TRUE(FormRegistry::SetMembers(*owned, {{QStringLiteral("gstrDjlx"), caller},
                                                      {QStringLiteral("IniLoad"), Kv_YuanDanJu::kLoadMarker},
                                                      {QStringLiteral("Str_Id"), QStringLiteral("99")},
                                                      {QStringLiteral("str_Dh"), callerNumber}}));
        owned->show();
        return owned;
    }
    static QStringList numbers(const Kv_YuanDanJu& picker)
    {
        // Column 0 of a listed row is the document number. The order of the grid is kept, so
        // comparisons with this list check the sorting too.
        QStringList out;
        for (const QStringList& row : picker.ListedRows())
            out << row.value(0);
        return out;
    }
    static void source(const QString& type, const QString& number, qint64 id, const QVariantMap& extra = {})
    {
        // Types beginning with J0 carry their supplier in gys, the others their customer in LSZD2.
        // Entries in extra are inserted afterwards and replace equal keys, which is how a test
        // turns S1 into S2.
        QVariantMap head{{type.startsWith(QLatin1String("J0")) ? QStringLiteral("gys") : QStringLiteral("LSZD2"),
                          type.startsWith(QLatin1String("J0")) ? QStringLiteral("S1") : QStringLiteral("C1")}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            head.insert(it.key(), it.value());
        document(type, number, id, head);
    }
    static void goodsLine(const QString& type, const QString& number, int sxh, const QString& goods, const QString& quantity,
                          const QString& loss = {})
    {
        line(type, number, sxh, {{QStringLiteral("hwdm"), goods}, {QStringLiteral("sl"), quantity}, {QStringLiteral("sh"), loss}});
    }
};

// What is still open on a line is its quantity less what earlier years and the notes of this year
// have taken. CG1 has 10 - 10 = 0, CG2 has 10 - 6 = 4 and CG3 has 10 - 4 - 6 = 0, so only CG2 is
// offered.
TEST_F(SourcePickerTest, AGoodsInNoteIsOfferedPurchasesWithAnOpenLineLeavingItsOwnQuantitiesOut)
{
    source(QStringLiteral("J02"), QStringLiteral("CG1"), 1);
    goodsLine(QStringLiteral("J02"), QStringLiteral("CG1"), 1, QStringLiteral("G1"), QStringLiteral("10"));
    source(QStringLiteral("J02"), QStringLiteral("CG2"), 2);
    goodsLine(QStringLiteral("J02"), QStringLiteral("CG2"), 1, QStringLiteral("G1"), QStringLiteral("10"));
    source(QStringLiteral("J02"), QStringLiteral("CG3"), 3); // open, but 4 were received in earlier years
    line(QStringLiteral("J02"), QStringLiteral("CG3"), 1,
         {{QStringLiteral("hwdm"), QStringLiteral("G1")}, {QStringLiteral("sl"), QStringLiteral("10")}, {QStringLiteral("oldsl"), QStringLiteral("4")}});
    // CG1: 10 received by RK1; CG2: 6 received by RK2; CG3: 6 by RK3
    for (const auto& [note, src, qty] : {std::tuple{"RK1", "CG1", "10"}, std::tuple{"RK2", "CG2", "6"}, std::tuple{"RK3", "CG3", "6"}}) {
        document(QStringLiteral("J03"), QString::fromLatin1(note), 1, {{QStringLiteral("ydh"), QString::fromLatin1(src)}});
        goodsLine(QStringLiteral("J03"), QString::fromLatin1(note), 1, QStringLiteral("G1"), QString::fromLatin1(qty));
    }

    auto fresh = open(QStringLiteral("J03"));
    EXPECT_EQ(numbers(*fresh), QStringList{QStringLiteral("CG2")});
    EXPECT_EQ(fresh->windowTitle(), QStringLiteral("选择采购单:"));
    EXPECT_EQ(fresh->Frame2->title(), QStringLiteral("供应商"));
    // A row holds number, date, party name and document id. The date is shown without leading
    // zeros, and the party appears by name although the document stores its code.
    EXPECT_EQ(fresh->ListedRows().value(0), (QStringList{QStringLiteral("CG2"), QStringLiteral("2024-3-1"), QStringLiteral("甲厂"), QStringLiteral("2")}));

    // Reopening RK1 offers its own source again; a loss booked on a note counts as received.
    auto reopened = open(QStringLiteral("J03"), QStringLiteral("RK1"));
    // With RK1 as the caller, its own 10 are left out of the received quantity, so CG1 is fully
    // open again. Without that, an edited note could not keep its own source.
    EXPECT_EQ(numbers(*reopened), (QStringList{QStringLiteral("CG1"), QStringLiteral("CG2")}));
    // RK2 now accounts for 6 received and 4 lost, which uses up the 10 of CG2. CG1 and CG3 were
    // closed already, so nothing is left to offer.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgcfb] SET [sh]='4' WHERE [dh]='RK2'"));
    EXPECT_EQ(numbers(*open(QStringLiteral("J03"))), QStringList{});
}

TEST_F(SourcePickerTest, DrawnQuantitiesAreSharedOverTheLinesOfOneGoods)
{
    source(QStringLiteral("J12"), QStringLiteral("XS1"), 1);
    goodsLine(QStringLiteral("J12"), QStringLiteral("XS1"), 1, QStringLiteral("G1"), QStringLiteral("10"));
    goodsLine(QStringLiteral("J12"), QStringLiteral("XS1"), 2, QStringLiteral("G1"), QStringLiteral("10"));
    document(QStringLiteral("J13"), QStringLiteral("CK1"), 1, {{QStringLiteral("ydh"), QStringLiteral("XS1")}});
    // The two lines of G1 ask for 20 together. The 15 delivered close the first line and half of
    // the second, leaving 5 open. Comparing 15 with each line of 10 separately would wrongly close
    // both.
    goodsLine(QStringLiteral("J13"), QStringLiteral("CK1"), 1, QStringLiteral("G1"), QStringLiteral("15"));
    auto picker = open(QStringLiteral("J13"));
    EXPECT_EQ(numbers(*picker), QStringList{QStringLiteral("XS1")});
    EXPECT_EQ(picker->Frame2->title(), QStringLiteral("客户"));

    // The further 5 bring the deliveries to 20, so neither line has anything open and the sale
    // disappears from the list.
    goodsLine(QStringLiteral("J13"), QStringLiteral("CK1"), 2, QStringLiteral("G1"), QStringLiteral("5"));
    EXPECT_EQ(numbers(*open(QStringLiteral("J13"))), QStringList{});
}

// Orders go through no open-line test: DD1 stays listed though CG1 has taken all its 5, and DD3 is
// listed without having any line. Only the ddzz mark on DD2 removes an order.
TEST_F(SourcePickerTest, OrdersAreOfferedHoweverDrawnButNotOnceVoided)
{
    source(QStringLiteral("J01"), QStringLiteral("DD1"), 1);
    goodsLine(QStringLiteral("J01"), QStringLiteral("DD1"), 1, QStringLiteral("G1"), QStringLiteral("5"));
    source(QStringLiteral("J01"), QStringLiteral("DD2"), 2, {{QStringLiteral("ddzz"), true}});
    source(QStringLiteral("J01"), QStringLiteral("DD3"), 3, {{QStringLiteral("gys"), QStringLiteral("S2")}});
    source(QStringLiteral("J02"), QStringLiteral("CG1"), 1, {{QStringLiteral("ydh"), QStringLiteral("DD1")}});
    goodsLine(QStringLiteral("J02"), QStringLiteral("CG1"), 1, QStringLiteral("G1"), QStringLiteral("5"));
    auto picker = open(QStringLiteral("J02"));
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("选择采购订单:"));
    EXPECT_EQ(numbers(*picker), (QStringList{QStringLiteral("DD1"), QStringLiteral("DD3")}));

    // A party chosen in the list narrows the grid; 查找 lists all parties again.
    ASSERT_EQ(picker->List1->count(), 2);
    EXPECT_EQ(picker->List1->item(1)->text(), QStringLiteral("乙厂"));
    picker->PickParty(1);
    EXPECT_EQ(numbers(*picker), QStringList{QStringLiteral("DD3")});
    picker->Find();
    EXPECT_EQ(numbers(*picker), (QStringList{QStringLiteral("DD1"), QStringLiteral("DD3")}));

    // A purchase return may still draw from a voided purchase document.
    source(QStringLiteral("J02"), QStringLiteral("CG2"), 2, {{QStringLiteral("ddzz"), true}});
    goodsLine(QStringLiteral("J02"), QStringLiteral("CG2"), 1, QStringLiteral("G1"), QStringLiteral("3"));
    // The same two purchases give different lists by caller. The return J04 gets both, while the
    // goods-in note J03 gets only CG1, because CG2 is voided, even though its 3 are still open.
    EXPECT_EQ(numbers(*open(QStringLiteral("J04"))), (QStringList{QStringLiteral("CG1"), QStringLiteral("CG2")}));
    EXPECT_EQ(numbers(*open(QStringLiteral("J03"))), QStringList{QStringLiteral("CG1")});
}

TEST_F(SourcePickerTest, ASalesReturnChoosesBetweenSalesAndCashSales)
{
    source(QStringLiteral("J12"), QStringLiteral("XS1"), 1, {{QStringLiteral("fsrq"), QStringLiteral("2024-2-9")}});
    source(QStringLiteral("J17"), QStringLiteral("XX1"), 4, {{QStringLiteral("fsrq"), QStringLiteral("2024-3-12")}});
    auto picker = open(QStringLiteral("J14"));
    EXPECT_FALSE(picker->Check1->isHidden());
    EXPECT_EQ(numbers(*picker), QStringList{QStringLiteral("XS1")});
    // Clicking the box, rather than calling Find, has to swap the listed sales for the cash sales
    // by itself.
    picker->Check1->click();
    EXPECT_EQ(numbers(*picker), QStringList{QStringLiteral("XX1")});
    picker->Confirm();
    EXPECT_EQ(picker->Str_Id, QStringLiteral("4"));
    EXPECT_EQ(picker->Str_Month, QStringLiteral("03"));
    // str_Dh works in both directions: the caller passes its own number in, and after confirming
    // reads the type of the chosen source out. A sales return needs this to tell J17 from J12.
    EXPECT_EQ(picker->str_Dh, QStringLiteral("J17"));

    auto sales = open(QStringLiteral("J14"));
    sales->Confirm();
    EXPECT_EQ(sales->Str_Id, QStringLiteral("1"));
    // The month comes from the date of the source and is padded to two digits, so 2024-2-9 gives
    // 02 even though the period is March.
    EXPECT_EQ(sales->Str_Month, QStringLiteral("02"));
    EXPECT_EQ(sales->str_Dh, QStringLiteral("J12"));
    EXPECT_TRUE(open(QStringLiteral("J12"))->Check1->isHidden());
}

// The three orders lie around the edges of the range. 31 March is the last day inside, 1 April is
// one day too late, and 31 December 2023 is one day too early.
TEST_F(SourcePickerTest, TheRangeRunsFromNewYearToTheEndOfThePeriodMonth)
{
    source(QStringLiteral("J11"), QStringLiteral("XD1"), 1, {{QStringLiteral("fsrq"), QStringLiteral("2024-3-31")}});
    source(QStringLiteral("J11"), QStringLiteral("XD2"), 2, {{QStringLiteral("fsrq"), QStringLiteral("2024-4-1")}});
    source(QStringLiteral("J11"), QStringLiteral("XD0"), 3, {{QStringLiteral("fsrq"), QStringLiteral("2023-12-31")}});
    auto picker = open(QStringLiteral("J12"));
    EXPECT_EQ(picker->dpBegin->date(), QDate(2024, 1, 1));
    EXPECT_EQ(picker->dpEnd->date(), QDate(2024, 3, 31));
    EXPECT_EQ(numbers(*picker), QStringList{QStringLiteral("XD1")});
    picker->dpEnd->setDate(QDate(2024, 4, 30));
    // Changing the date needs a Find to take effect on the list. The start stays at 1 January, so
    // XD2 joins while XD0 remains outside.
    picker->Find();
    EXPECT_EQ(numbers(*picker), (QStringList{QStringLiteral("XD1"), QStringLiteral("XD2")}));

    const struct {
        int year, month;
        const char* days;
    } months[] = {{2024, 2, "29"}, {2023, 2, "28"}, {2024, 4, "30"}, {2024, 12, "31"}, {2024, 1, "31"}};
    // The table covers a leap February, a common one, a month of 30 days, and December, where the
    // following month falls into the next year.
    for (const auto& m : months)
        EXPECT_EQ(Kv_YuanDanJu::Maxday(m.year, m.month), QString::fromLatin1(m.days)) << m.year << "-" << m.month;
}

TEST_F(SourcePickerTest, APartyNarrowsTheListAndFindingListsEveryPartyAgainForTheSameDates)
{
    source(QStringLiteral("J02"), QStringLiteral("CG1"), 1, {{QStringLiteral("fsrq"), QStringLiteral("2024-3-2")}});
    source(QStringLiteral("J02"), QStringLiteral("CG2"), 2, {{QStringLiteral("fsrq"), QStringLiteral("2024-3-3")}, {QStringLiteral("gys"), QStringLiteral("S2")}});
    // CG3 belongs to the second supplier but lies after the shortened end date. It would turn up
    // on picking that party if the choice forgot the dates.
    source(QStringLiteral("J02"), QStringLiteral("CG3"), 3, {{QStringLiteral("fsrq"), QStringLiteral("2024-3-20")}, {QStringLiteral("gys"), QStringLiteral("S2")}});
    auto picker = open(QStringLiteral("J04"));
    picker->dpEnd->setDate(QDate(2024, 3, 10));
    picker->Find();
    ASSERT_EQ(numbers(*picker), (QStringList{QStringLiteral("CG1"), QStringLiteral("CG2")}));
    int second = -1;
    for (int row = 0; row < picker->List1->count(); ++row)
        if (picker->List1->item(row)->text().contains(QStringLiteral("乙厂")))
            second = row;
    ASSERT_GE(second, 0);
    picker->PickParty(second);
    EXPECT_EQ(numbers(*picker), QStringList{QStringLiteral("CG2")});
    picker->Find();
    EXPECT_EQ(numbers(*picker), (QStringList{QStringLiteral("CG1"), QStringLiteral("CG2")}));
    EXPECT_EQ(picker->dpEnd->date(), QDate(2024, 3, 10));
}

// A caller knows that nothing was chosen from an empty Str_Id. The 99 set on opening must
// therefore be gone after closing the window, after cancelling and after a source has vanished.
TEST_F(SourcePickerTest, WithoutAChoiceTheCallerReadsNoSource)
{
    source(QStringLiteral("J01"), QStringLiteral("DD1"), 7);
    auto closed = open(QStringLiteral("J02"));
    closed->close();
    EXPECT_EQ(closed->Str_Id, QString());

    auto cancelled = open(QStringLiteral("J02"));
    cancelled->Command3->click();
    EXPECT_EQ(cancelled->Str_Id, QString());

    // A source deleted after it was listed hands back no id.
    auto gone = open(QStringLiteral("J02"));
    // The row is removed behind the open window, so the grid still shows DD1. Confirming has to
    // look in the table again to notice that it is gone.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [jxcgczb] WHERE [dh]='DD1'"));
    gone->Confirm();
    EXPECT_EQ(gone->Str_Id, QString());

    // An empty grid makes 确定 do nothing.
    auto empty = open(QStringLiteral("J02"));
    ASSERT_TRUE(empty->ListedRows().isEmpty());
    empty->Confirm();
    EXPECT_TRUE(empty->isVisible());
}

TEST_F(SourcePickerTest, TheCallerProtocolReadsBackTheChosenSource)
{
    source(QStringLiteral("J01"), QStringLiteral("DD1"), 7, {{QStringLiteral("fsrq"), QStringLiteral("2024-3-5")}});
    // The handler must be registered before ChooseSource runs, since it takes the user's place
    // while the window is modal. It shows the picker itself, because the list is only filled by
    // the first activation.
    env.dialogs().expectModal(QStringLiteral("Kv_YuanDanJu"), [](QDialog& d) {
        auto& picker = static_cast<Kv_YuanDanJu&>(d);
        picker.show();
        EXPECT_EQ(picker.ListedRows().size(), 1);
        picker.Confirm();
        return int(QDialog::Accepted);
    });
    const auto choice = Kv_YuanDanJu::ChooseSource(nullptr, QStringLiteral("J02"), QStringLiteral("3"), QString());
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->id, QStringLiteral("7"));
    EXPECT_EQ(choice->month, QStringLiteral("03"));
    EXPECT_EQ(choice->type, QStringLiteral("J01"));

    env.dialogs().expectModal(QStringLiteral("Kv_YuanDanJu"), [](QDialog& d) {
        d.reject();
        return int(QDialog::Rejected);
    });
    // A rejected window gives an empty optional, so the caller can tell a cancel from a choice
    // without looking at single fields.
    EXPECT_FALSE(Kv_YuanDanJu::ChooseSource(nullptr, QStringLiteral("J02"), QStringLiteral("3"), QString()));
}

TEST_F(SourcePickerTest, BrowsingOpensTheSourceInItsOwnFormWithoutNavigation)
{
    source(QStringLiteral("J01"), QStringLiteral("DD1"), 5);
    source(QStringLiteral("J11"), QStringLiteral("XD1"), 8);
    for (const auto& [caller, form, member, id] : {std::tuple{"J02", "KvJ01", "IDJ01", "5"}, std::tuple{"J12", "KvJ11", "IDJ11", "8"}}) {
        auto picker = open(QString::fromLatin1(caller));
        bool shown = false;
        // The pattern is anchored to match the form's whole name. The copies of member and id are
        // needed because a lambda in C++17 cannot capture structured bindings directly.
        env.dialogs().expectModal(QStringLiteral("^%1$").arg(QString::fromLatin1(form)), [&, member = member, id = id](QDialog& d) {
            shown = true;
            EXPECT_EQ(d.property(member).toString(), QString::fromLatin1(id));
            EXPECT_TRUE(d.property("NavigationOff").toBool());
            EXPECT_TRUE(d.property("gblnJxcOpenDoc").toBool());
            return int(QDialog::Rejected);
        });
        picker->Browse();
        EXPECT_TRUE(shown) << form;
        // Browsing only looks at a source and chooses nothing, so the picker has to be still open
        // afterwards.
        EXPECT_TRUE(picker->isVisible());
    }
}

} // namespace
