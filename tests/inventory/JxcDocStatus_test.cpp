// The execution-status window and the void and restore window, opened by name as the module window
// opens them: tracing a document through what was drawn from it and its payments, and voiding and
// restoring documents all together or not at all.
#include "inventory/lists/JxcStatusTrace.h"
#include "support/OtherClient.h"
#include "inventory/lists/JxcVoid.h"

#include "JxcDocumentRows.h"
#include "core/FormRegistry.h"
#include "inventory/module/FrmJinXiaoCun.h"
#include "platform/app/LoadedForm.h"
#include "platform/error/NumberedError.h"
#include "platform/ui/FlexGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>

namespace {

using inventorytest::DocumentRowsTest;

// Opens the window registered under the name and hands it back as its concrete type. Ownership
// moves from the QDialog pointer to the typed one: release() follows the cast, so exactly one
// pointer deletes the window. Loading comes last, so a caller may read the boxes and lists at
// once.
template <class Form>
std::unique_ptr<Form> openByName(const QString& name)
{
    std::unique_ptr<QDialog> window = FormRegistry::Create(name);
    auto* form = qobject_cast<Form*>(window.get());
    EXPECT_TRUE(form) << name.toStdString();
    window.release();
    std::unique_ptr<Form> owned(form);
    app::EnsureLoaded(*owned);
    return owned;
}

// ---------------------------------------------------------------- execution status

class DocStatusTest : public DocumentRowsTest {
protected:
    // The base fixture has to be set up first, because the goods and the supplier are inserted
    // into the book it prepares. June 2024 becomes the period, which decides what the year and
    // month boxes start on and which year's drawings are counted.
    void SetUp() override
    {
        DocumentRowsTest::SetUp();
        setPeriod(2024, 6);
        addItem(QStringLiteral("A"), QStringLiteral("1"));
        addItem(QStringLiteral("B"), QStringLiteral("1"));
        addSupplier(QStringLiteral("S1"), QStringLiteral("华光机械"));
    }
    // A drawing document of the type from the source number, one line per goods and quantity.
    static void drawn(const QString& type, const QString& number, const QString& source, const QString& date, int flow,
                      const QList<std::pair<QString, QString>>& goods)
    {
        // The source number goes into ydh, the link by which a drawing is found from its order.
        // The flow value serves twice, as the third argument of document() and as LSZD3, so it has
        // to differ between drawings of one type within a test.
        document(type, number, flow, {{QStringLiteral("ydh"), source}, {QStringLiteral("fsrq"), date},
                                      {QStringLiteral("LSZD3"), QString::number(flow)}});
        // Lines are numbered from 1 in the order of the list, so the order in which a test names
        // its goods is the line order.
        int sxh = 1;
        for (const auto& [code, quantity] : goods)
            line(type, number, sxh++, {{QStringLiteral("hwdm"), code}, {QStringLiteral("sl"), quantity}});
    }
    std::unique_ptr<JxcStatusTrace> open() { return openByName<JxcStatusTrace>(QStringLiteral("KV_业务执行过程")); }
    // Chooses the type by its caption, the year, the range by the two month boxes and the number.
    static void show(JxcStatusTrace& w, const QString& type, const QString& number, int startMonth, int endMonth,
                     const QString& year = QStringLiteral("2024年"))
    {
        // Type and year come first because either of them refills LstDj; the number can only be
        // looked up in the list they produce. The months are set before the document is chosen, so
        // the trace already has its range when the selection changes.
        w.ComDjlx->setCurrentIndex(w.ComDjlx->findText(type));
        w.ComYear->setCurrentIndex(w.ComYear->findText(year));
        // The month boxes count from 0: March is index 2 and reads 3月.
        w.ComStart->setCurrentIndex(startMonth - 1);
        w.ComEnd->setCurrentIndex(endMonth - 1);
        // An exact match keeps DD1 from also finding a number such as DD10. A failed ASSERT leaves
        // only this helper, not the test that called it, so the checks after the call still run
        // and may report further failures.
        const QList<QListWidgetItem*> found = w.LstDj->findItems(number, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << number.toStdString();
        w.LstDj->setCurrentItem(found.first());
    }
    // The grid below its header, cells joined by "|", a row's colour written before it as O, D or T.
    static QStringList grid(JxcStatusTrace& w)
    {
        // Turns the grid into one string per row, so a test can compare text, order and colour in
        // a single expectation. Reading the colour moves the grid's current cell, and the last row
        // stays current afterwards.
        QStringList out;
        ui::FlexGrid& g = *w.Grid1;
        for (int r = 1; r < g.Rows(); ++r) {
            // CellBackColor() speaks of the current cell, so row and column must be set before it
            // is read. Column 0 stands for the whole row.
            g.setRow(r);
            g.setCol(0);
            const QColor back = g.CellBackColor();
            // The three colours tell apart the opening row (O), the rows of drawn or settling
            // documents (D) and the totals (T). A row in another colour, such as the one naming
            // the goods, gets no mark.
            const QString mark = back == QColor(255, 192, 192)   ? QStringLiteral("O ")
                                 : back == QColor(255, 255, 192) ? QStringLiteral("D ")
                                 : back == QColor(192, 255, 192) ? QStringLiteral("T ")
                                                                 : QString();
            QStringList cells;
            for (int c = 0; c < g.Cols(); ++c)
                cells << g.TextMatrix(r, c);
            out << mark + cells.join(u'|');
        }
        return out;
    }
    static QStringList heads(JxcStatusTrace& w)
    {
        QStringList out;
        for (int c = 0; c < w.Grid1->Cols(); ++c)
            out << w.Grid1->TextMatrix(0, c);
        return out;
    }
    static QStringList tabs(const JxcStatusTrace& w)
    {
        QStringList out;
        for (int i = 0; i < w.TabMx->count(); ++i)
            out << w.TabMx->tabText(i);
        return out;
    }
    // An order of January with goods A (10) and B (5), drawn in February, March and May.
    static void orderDrawnOverTheYear()
    {
        // Order DD1 is the common source for the trace: 10 of A and 5 of B. Of A, 3 go in
        // February, 4 in March and 2 in May, which leaves 1 open over the whole year; B is drawn
        // in full in March.
        document(QStringLiteral("J01"), QStringLiteral("DD1"), 1,
                 {{QStringLiteral("fsrq"), QStringLiteral("2024-1-15")}, {QStringLiteral("gys"), QStringLiteral("S1")},
                  {QStringLiteral("zy"), QStringLiteral("订钢材")}});
        line(QStringLiteral("J01"), QStringLiteral("DD1"), 1, {{QStringLiteral("hwdm"), QStringLiteral("A")}, {QStringLiteral("sl"), QStringLiteral("10")}});
        line(QStringLiteral("J01"), QStringLiteral("DD1"), 2, {{QStringLiteral("hwdm"), QStringLiteral("B")}, {QStringLiteral("sl"), QStringLiteral("5")}});
        drawn(QStringLiteral("J02"), QStringLiteral("CG1"), QStringLiteral("DD1"), QStringLiteral("2024-2-3"), 1, {{QStringLiteral("A"), QStringLiteral("3")}});
        // The only drawing of DD1 that falls in March or April, and the only one with two goods,
        // so it has to appear once under A and once under B.
        drawn(QStringLiteral("J02"), QStringLiteral("CG2"), QStringLiteral("DD1"), QStringLiteral("2024-3-8"), 2,
              {{QStringLiteral("A"), QStringLiteral("4")}, {QStringLiteral("B"), QStringLiteral("5")}});
        drawn(QStringLiteral("J02"), QStringLiteral("CG3"), QStringLiteral("DD1"), QStringLiteral("2024-5-2"), 3, {{QStringLiteral("A"), QStringLiteral("2")}});
        // Another order's drawing and one of last year: neither belongs to the chain.
        drawn(QStringLiteral("J02"), QStringLiteral("CG4"), QStringLiteral("DD2"), QStringLiteral("2024-3-9"), 4, {{QStringLiteral("A"), QStringLiteral("7")}});
        // This one does name DD1 as its source, so only its date in 2023 keeps it out; were it
        // counted, the opening quantity of A would be 4 instead of 3.
        drawn(QStringLiteral("J02"), QStringLiteral("CG0"), QStringLiteral("DD1"), QStringLiteral("2023-12-9"), 5, {{QStringLiteral("A"), QStringLiteral("1")}});
    }
};

// Each menu key must open its own window, already loaded when it is shown. A window that is not
// loaded adds nothing to the list, so the final comparison covers loading, names, titles and order
// together.
TEST_F(DocStatusTest, TheModuleMenuOpensBothWindowsByName)
{
    FrmJinXiaoCun module;
    QStringList shown;
    for (const char* name : {"JxcStatusTrace", "JxcVoid"}) {
        // The expectation is registered before the menu click because the click runs the window
        // modally, and the handler's return value is what ends it. The anchors keep the pattern
        // from matching a longer name.
        env.dialogs().expectModal(QStringLiteral("^") + QString::fromLatin1(name) + QStringLiteral("$"), [&shown](QDialog& window) {
            if (app::IsLoaded(window))
                shown << window.objectName() + QLatin1Char(' ') + window.windowTitle();
            return int(QDialog::Rejected);
        });
    }
    module.MenuClick(QStringLiteral("do"));
    module.MenuClick(QStringLiteral("ZuoFei"));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("KV_业务执行过程 单据执行情况"), QStringLiteral("Kv_订单终止 单据作废/恢复")}));
}

// Checks the boxes as they stand after loading, then how choosing a type and a year fills the list
// and renames the tabs.
TEST_F(DocStatusTest, LoadingStartsOnThePeriodYearAndMonthWithNoTypeChosen)
{
    // Must run before the window is opened: the year box starts its entries at this year, while
    // the chosen entry comes from the period, 2024.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [BEGINYEAR]='2022'"));
    auto w = open();
    EXPECT_EQ(w->ComDjlx->currentIndex(), -1);
    EXPECT_EQ(w->ComDjlx->count(), 6);
    EXPECT_EQ(w->ComYear->currentText(), QStringLiteral("2024年"));
    EXPECT_EQ(w->ComYear->itemText(0), QStringLiteral("2022年"));
    EXPECT_EQ(w->ComStart->currentText(), QStringLiteral("6月"));
    EXPECT_EQ(w->ComEnd->currentText(), QStringLiteral("6月"));
    // As long as no type is chosen there is a single tab with a general caption and no document
    // listed.
    EXPECT_EQ(tabs(*w), QStringList{QStringLiteral("执行过程")});
    EXPECT_EQ(w->LstDj->count(), 0);

    // The documents are entered while the window is already open, so finding them below shows that
    // the list is read when the type changes and not kept from loading.
    document(QStringLiteral("J02"), QStringLiteral("CG9"), 1, {{QStringLiteral("fsrq"), QStringLiteral("2024-4-1")}});
    document(QStringLiteral("J02"), QStringLiteral("CG10"), 2, {{QStringLiteral("fsrq"), QStringLiteral("2024-2-1")}});
    document(QStringLiteral("J02"), QStringLiteral("CG8"), 3, {{QStringLiteral("fsrq"), QStringLiteral("2023-2-1")}});
    // Index 1 is the purchase document, type J02. It has two chains, goods and payments, so the
    // one general tab gives way to two.
    w->ComDjlx->setCurrentIndex(1);
    EXPECT_EQ(tabs(*w), (QStringList{QStringLiteral("入库过程"), QStringLiteral("付款过程")}));
    EXPECT_EQ(heads(*w), (QStringList{QStringLiteral("货物代码"), QStringLiteral("货物名称"), QStringLiteral("规格型号"),
                                      QStringLiteral("数量"), QStringLiteral("入库数量"), QStringLiteral("结余数量")}));
    std::vector<QString> listed;
    for (int i = 0; i < w->LstDj->count(); ++i)
        listed.push_back(w->LstDj->item(i)->text());
    // The expected order is not that of entry, which would put CG9 first. Both month boxes still
    // stand on June while these documents are of February and April, so the list goes by the year
    // alone; the months only limit the trace.
    EXPECT_EQ(listed, (std::vector<QString>{QStringLiteral("CG10"), QStringLiteral("CG9")}));
    EXPECT_EQ(w->LstDj->item(1)->toolTip(), QStringLiteral("购货单： CG9"));
    // Changing the year alone refills the list for the type already chosen: the two documents of
    // 2024 go and CG8 comes.
    w->ComYear->setCurrentIndex(w->ComYear->findText(QStringLiteral("2023年")));
    ASSERT_EQ(w->LstDj->count(), 1);
    EXPECT_EQ(w->LstDj->item(0)->text(), QStringLiteral("CG8"));
}

TEST_F(DocStatusTest, AnOrderIsTracedThroughTheDocumentsDrawnFromIt)
{
    orderDrawnOverTheYear();
    auto w = open();
    // March to April leaves CG1 before the range, CG2 inside it and CG3 after it, so each of the
    // three positions is covered by one drawing.
    show(*w, QStringLiteral("进货订单"), QStringLiteral("DD1"), 3, 4);
    EXPECT_EQ(w->TxtDh->text(), QStringLiteral("DD1"));
    EXPECT_EQ(w->LblGys->text(), QStringLiteral("供应商："));
    EXPECT_EQ(w->TxtGys->text(), QStringLiteral("华光机械"));
    EXPECT_EQ(w->TxtDay->text(), QStringLiteral("2024-1-15"));
    EXPECT_EQ(w->TxtZy->text(), QStringLiteral("订钢材"));
    // Column 4 takes its heading from the type: goods drawn from an order are headed differently
    // from those of the purchase document in the test above.
    EXPECT_EQ(heads(*w)[4], QStringLiteral("进货数量"));
    // The year total takes May's drawing in, its balance stays that of the range; zero shows empty.
    const QStringList expected{
        "A|货物A||10||",         "O 承上月||||3|7",       "D 购货单|CG2|3月||4|3", "T |本期合计：|||4|3",
        "T |本年合计：|||9|3",   "B|货物B||5||",          "O 承上月|||||5",        "D 购货单|CG2|3月||5|",
        "T |本期合计：|||5|",    "T |本年合计：|||5|",
    };
    // Worked for A: 10 ordered less 3 in February opens at 7, CG2 takes 4 and leaves 3. The year
    // total is 3 + 4 + 2 = 9, yet the balance beside it stays 3, not 1. For B nothing was drawn
    // before March, so it opens at 5, and CG2 brings it to an empty balance.
    EXPECT_EQ(grid(*w), expected);

    // The end box holding the earlier month gives the same range.
    w->ComStart->setCurrentIndex(3);
    // Between the two changes the range is April alone; the grid is read only once both boxes are
    // set, now to April and March.
    w->ComEnd->setCurrentIndex(2);
    EXPECT_EQ(grid(*w), expected);
}

// The opening row's label and quantity: an earlier year's order carries what it gave in oldsl; the label
// follows the start-month box for such an order, the first month of the range for one of the period year.
TEST_F(DocStatusTest, TheOpeningRowIsLabelledByTheDocumentsYearAndTheRange)
{
    document(QStringLiteral("J01"), QStringLiteral("DD7"), 1,
             {{QStringLiteral("fsrq"), QStringLiteral("2023-11-2")}, {QStringLiteral("gys"), QStringLiteral("S1")}});
    // DD7 was entered in 2023 for 10 of A, and oldsl says that 2 of them were given before the
    // period year, so its opening row can never show less than 2 drawn and 8 open.
    line(QStringLiteral("J01"), QStringLiteral("DD7"), 1,
         {{QStringLiteral("hwdm"), QStringLiteral("A")}, {QStringLiteral("sl"), QStringLiteral("10")}, {QStringLiteral("oldsl"), QStringLiteral("2")}});
    document(QStringLiteral("J01"), QStringLiteral("DD8"), 2,
             {{QStringLiteral("fsrq"), QStringLiteral("2024-3-20")}, {QStringLiteral("gys"), QStringLiteral("S1")}});
    line(QStringLiteral("J01"), QStringLiteral("DD8"), 1, {{QStringLiteral("hwdm"), QStringLiteral("A")}, {QStringLiteral("sl"), QStringLiteral("4")}});
    // Drawn in January 2024, this 3 lies inside a range that starts in January and before one that
    // starts in February, which is what moves the opening row from 2|8 to 5|5.
    drawn(QStringLiteral("J02"), QStringLiteral("CG1"), QStringLiteral("DD7"), QStringLiteral("2024-1-5"), 1, {{QStringLiteral("A"), QStringLiteral("3")}});
    // Without this the year box need not offer 2023, and show() could not reach DD7 there:
    // findText() gives -1 for a missing entry, which leaves the box with no choice.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [BEGINYEAR]='2023'"));
    // One opening row to expect: which document is shown, under which year, with which month
    // boxes. The year is that of the document; the months are counted in the period year.
    struct Case {
        const char* number;
        const char* year;
        int start, end;
        const char* opening;
    };
    const Case cases[] = {
        {"DD7", "2023年", 1, 6, "O 承上年||||2|8"},
        {"DD7", "2023年", 2, 6, "O 承上月||||5|5"},
        {"DD7", "2023年", 5, 1, "O 承上月||||2|8"}, // the range starts in January, the start box shows May
        {"DD8", "2024年", 3, 6, "O 期初|||||4"},
        {"DD8", "2024年", 4, 6, "O 承上月|||||4"},
    };
    auto w = open();
    // One window serves all cases in turn, so each show() also has to replace what the case before
    // it left in the boxes and the grid.
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2-%3").arg(QString::fromLatin1(c.number)).arg(c.start).arg(c.end).toStdString());
        show(*w, QStringLiteral("进货订单"), QString::fromLatin1(c.number), c.start, c.end, QString::fromUtf8(c.year));
        const QStringList rows = grid(*w);
        // Row 0 names the goods and row 1 is the opening row. The size is asserted first, since
        // reading rows[1] of a shorter list would be out of range.
        ASSERT_GE(rows.size(), 2);
        EXPECT_EQ(rows[1], QString::fromUtf8(c.opening));
    }
}

// What is drawn of a goods entered on two lines fills the first line before the second, as the open
// quantities count it; a drawing that went wholly to the other line is not listed under this one.
TEST_F(DocStatusTest, AGoodsOnTwoLinesSharesItsDrawingsInLineOrder)
{
    // The order has goods A on two lines, of 4 and of 6, with two drawings of 3 and 5 to share
    // between them. Its month is also the start of the range, so both opening rows are labelled as
    // the beginning.
    document(QStringLiteral("J11"), QStringLiteral("XD1"), 1, {{QStringLiteral("fsrq"), QStringLiteral("2024-6-1")}});
    line(QStringLiteral("J11"), QStringLiteral("XD1"), 1, {{QStringLiteral("hwdm"), QStringLiteral("A")}, {QStringLiteral("sl"), QStringLiteral("4")}});
    line(QStringLiteral("J11"), QStringLiteral("XD1"), 2, {{QStringLiteral("hwdm"), QStringLiteral("A")}, {QStringLiteral("sl"), QStringLiteral("6")}});
    drawn(QStringLiteral("J12"), QStringLiteral("XS1"), QStringLiteral("XD1"), QStringLiteral("2024-6-2"), 1, {{QStringLiteral("A"), QStringLiteral("3")}});
    drawn(QStringLiteral("J12"), QStringLiteral("XS2"), QStringLiteral("XD1"), QStringLiteral("2024-6-3"), 2, {{QStringLiteral("A"), QStringLiteral("5")}});
    auto w = open();
    show(*w, QStringLiteral("销售订单"), QStringLiteral("XD1"), 6, 6);
    EXPECT_EQ(w->LblGys->text(), QStringLiteral("客　户："));
    // XS1 puts 3 on the first line and leaves 1 there. XS2 brings 5: 1 closes the first line and
    // the other 4 go to the second, leaving 2 of 6. So XS2 stands under both lines with different
    // quantities, and the totals of each line count only its own share, 4 and 4.
    EXPECT_EQ(grid(*w), (QStringList{
                            "A|货物A||4||", "O 期初|||||4", "D 销售单|XS1|6月||3|1", "D 销售单|XS2|6月||1|",
                            "T |本期合计：|||4|", "T |本年合计：|||4|",
                            "A|货物A||6||", "O 期初|||||6", "D 销售单|XS2|6月||4|2",
                            "T |本期合计：|||4|2", "T |本年合计：|||4|2",
                        }));
}

// The payment chain of a purchase or sales document: what earlier years paid (wfje) and the months
// before the range open the block, the range's settling lines follow, amounts to the cent.
TEST_F(DocStatusTest, ADocumentIsTracedThroughItsPaymentsOrReceipts)
{
    // Purchases and sales run through the same steps and amounts; only the types, the field
    // holding the party and the captions differ.
    struct Case {
        const char* type;      // the type box's caption
        const char* source;
        const char* settling;
        const char* party;
        const char* tab;
        const char* paidHead;
        const char* documentName;
        const char* settlingName;
    };
    const Case cases[] = {
        {"购货单", "J02", "J06", "gys", "付款过程", "已付金额", "购货单", "付款单"},
        {"销售单", "J12", "J16", "LSZD2", "收款过程", "已收金额", "销售单", "收款单"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const QString source = QString::fromLatin1(c.source);
        const QString settling = QString::fromLatin1(c.settling);
        // Both cases use the numbers D1 and P1 to P4, so headers and lines of the earlier case are
        // removed before the next one is entered.
        for (const char* table : {"jxcgczb", "jxcgcfb"})
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [%1] WHERE [djlx] IN ('J02', 'J06', 'J12', 'J16')").arg(QString::fromLatin1(table)));
        // The two amounts are in different units: zhj is held in hundredths, so 100000 shows as
        // 1000.00, while wfje is a plain amount of 100.10.
        document(source, QStringLiteral("D1"), 1,
                 {{QStringLiteral("fsrq"), QStringLiteral("2024-1-10")}, {QString::fromLatin1(c.party), QStringLiteral("S1")},
                  {QStringLiteral("zhj"), QStringLiteral("100000")}, {QStringLiteral("wfje"), QStringLiteral("100.10")}});
        document(settling, QStringLiteral("P1"), 1, {{QStringLiteral("fsrq"), QStringLiteral("2024-2-1")}, {QStringLiteral("LSZD3"), QStringLiteral("1")}});
        line(settling, QStringLiteral("P1"), 1, {{QStringLiteral("yddh"), QStringLiteral("D1")}, {QStringLiteral("zzse"), QStringLiteral("300.00")}});
        document(settling, QStringLiteral("P2"), 2, {{QStringLiteral("fsrq"), QStringLiteral("2024-3-1")}, {QStringLiteral("LSZD3"), QStringLiteral("2")}});
        line(settling, QStringLiteral("P2"), 1, {{QStringLiteral("yddh"), QStringLiteral("D1")}, {QStringLiteral("zzse"), QStringLiteral("250.45")}});
        // A second line of P2 that settles another document, D9. Payments are matched line by line
        // through yddh, so P2 must show 250.45 and not 320.45.
        line(settling, QStringLiteral("P2"), 2, {{QStringLiteral("yddh"), QStringLiteral("D9")}, {QStringLiteral("zzse"), QStringLiteral("70.00")}});
        document(settling, QStringLiteral("P3"), 3, {{QStringLiteral("fsrq"), QStringLiteral("2024-3-5")}, {QStringLiteral("LSZD3"), QStringLiteral("3")}});
        line(settling, QStringLiteral("P3"), 1, {{QStringLiteral("yddh"), QStringLiteral("D1")}, {QStringLiteral("zzse"), QStringLiteral("349.45")}});
        // Dated June, after the range but within the year: its 0.01 may appear in the year total
        // only, and a cent lost in rounding would show there.
        document(settling, QStringLiteral("P4"), 4, {{QStringLiteral("fsrq"), QStringLiteral("2024-6-5")}, {QStringLiteral("LSZD3"), QStringLiteral("4")}});
        line(settling, QStringLiteral("P4"), 1, {{QStringLiteral("yddh"), QStringLiteral("D1")}, {QStringLiteral("zzse"), QStringLiteral("0.01")}});

        auto w = open();
        show(*w, QString::fromUtf8(c.type), QStringLiteral("D1"), 3, 4);
        // Asserted before tab 1 is selected, because the second tab exists only for types that
        // have a payment chain.
        ASSERT_EQ(w->TabMx->count(), 2);
        w->TabMx->setCurrentIndex(1);
        EXPECT_EQ(w->TabMx->tabText(1), QString::fromUtf8(c.tab));
        EXPECT_EQ(heads(*w), (QStringList{QStringLiteral("单据类型"), QStringLiteral("单号"), QStringLiteral("月份"),
                                          QStringLiteral("金额"), QString::fromUtf8(c.paidHead), QStringLiteral("结余金额")}));
        const QString d = QString::fromUtf8(c.documentName);
        const QString p = QString::fromUtf8(c.settlingName);
        // Opening: 100.10 + 300.00 = 400.10 paid, 599.90 open. P2 leaves 349.45 and P3 brings the
        // balance to zero, shown empty. The range total is 250.45 + 349.45 = 599.90. The year
        // total is 300.00 + 599.90 + 0.01 = 899.91: it takes in February and June but not the
        // 100.10 of earlier years.
        EXPECT_EQ(grid(*w), (QStringList{d + QStringLiteral("|D1|1月|1000.00||"), QStringLiteral("O 承上月||||400.10|599.90"),
                                         QStringLiteral("D ") + p + QStringLiteral("|P2|3月||250.45|349.45"),
                                         QStringLiteral("D ") + p + QStringLiteral("|P3|3月||349.45|"),
                                         QStringLiteral("T |本期合计：|||599.90|"), QStringLiteral("T |本年合计：|||899.91|")}));
        // Back on the goods tab the goods chain is shown again.
        w->TabMx->setCurrentIndex(0);
        EXPECT_EQ(heads(*w)[0], QStringLiteral("货物代码"));
    }
}

// ---------------------------------------------------------------- void and restore

class VoidTest : public DocumentRowsTest {
protected:
    // March 2024 is the period, and each side gets one known party: supplier S1 for purchases and
    // customer K1 for sales. A test that needs an unknown party uses a code entered in neither
    // table.
    void SetUp() override
    {
        DocumentRowsTest::SetUp();
        setPeriod(2024, 3);
        addSupplier(QStringLiteral("S1"), QStringLiteral("华光机械"));
        testsupport::InsertRow(QStringLiteral("kehu"), {{QStringLiteral("dm"), QStringLiteral("K1")}, {QStringLiteral("mc"), QStringLiteral("东方商行")}});
    }
    static void order(const QString& type, const QString& number, qint64 id, bool voided,
                      const QString& party = QStringLiteral("S1"), const QString& date = QStringLiteral("2024-3-5"))
    {
        // The digits after the letter decide the side: J02 gives 2 and stores the party in gys,
        // J12 gives 12 and stores it in LSZD2. A sales document therefore needs K1 passed in,
        // since the default party is a supplier.
        const bool purchase = type.mid(1).toInt() < 10;
        document(type, number, id,
                 {{QStringLiteral("fsrq"), date}, {purchase ? QStringLiteral("gys") : QStringLiteral("LSZD2"), party},
                  {QStringLiteral("ddzz"), voided}, {QStringLiteral("zy"), QStringLiteral("摘要") + number}});
    }
    // "number:flag" of every document of the type, in id order.
    static QStringList flags(const QString& type)
    {
        // Reads the stored flags straight from the table, past the window, so documents the list
        // leaves out are covered as well. Testing for nonzero gives 1 for a true value however the
        // database represents it.
        return column(QStringLiteral("SELECT [dh] & ':' & IIf([ddzz]<>0, '1', '0') FROM [jxcgczb] WHERE [djlx]=%1 ORDER BY [id]")
                          .arg(mdlDAO::QuoteSql(type)));
    }
    // In this window a selected row means a voided document, so this gives the flags as the list
    // shows them, whether or not they have been written.
    static QList<bool> selected(const JxcVoid& w)
    {
        QList<bool> out;
        for (int i = 0; i < w.List1->count(); ++i)
            out << w.List1->item(i)->isSelected();
        return out;
    }
    std::unique_ptr<JxcVoid> open() { return openByName<JxcVoid>(QStringLiteral("Kv_订单终止")); }
    // A statement of another program on the same book, through a connection of its own.
    static bool otherOperator(const QString& sql) { return testsupport::OtherClient(mdlDAO::AcctBook()->name()).SavesAtOnce(sql); }
};

TEST_F(VoidTest, TheListShowsTheMonthsDocumentsWithAKnownPartyAndTheirFlags)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [BEGINYEAR]='2023'"));
    // Entered with id 2 before DD1 with id 1, so the expected order of the list cannot come from
    // the order of entry.
    order(QStringLiteral("J01"), QStringLiteral("DD2"), 2, true);
    order(QStringLiteral("J01"), QStringLiteral("DD1"), 1, false);
    order(QStringLiteral("J01"), QStringLiteral("DD3"), 3, true, QStringLiteral("S9")); // no such supplier
    order(QStringLiteral("J01"), QStringLiteral("DD4"), 4, false, QStringLiteral("S1"), QStringLiteral("2024-4-1"));
    // Has the same id as DD1 but another type: an id identifies a document only together with its
    // type.
    order(QStringLiteral("J11"), QStringLiteral("XD1"), 1, true, QStringLiteral("K1"));
    auto w = open();
    EXPECT_EQ(w->pages->currentIndex(), 0);
    EXPECT_FALSE(w->cmdBack->isEnabled());
    // Moves from the opening page to the list page, which is the last one; so going back becomes
    // possible and going forward does not.
    w->GoForward();
    EXPECT_EQ(w->pages->currentIndex(), 1);
    EXPECT_TRUE(w->cmdBack->isEnabled());
    EXPECT_FALSE(w->cmdForward->isEnabled());

    // The year box starts on the inventory start year, the month box on the period month.
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("2023年"));
    EXPECT_EQ(w->Combo2->currentText(), QStringLiteral("3月"));
    // Empty because the year box stands on 2023, while the documents above are all dated 2024.
    EXPECT_EQ(w->List1->count(), 0);
    w->Combo1->setCurrentIndex(w->Combo1->findText(QStringLiteral("2024年")));
    EXPECT_EQ(w->CurrentType(), QStringLiteral("J01"));
    EXPECT_EQ(w->ListedIds(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // Of DD1 to DD4 two remain: DD3 has no known supplier and DD4 is of April. DD2 comes up
    // selected because it is stored as voided.
    EXPECT_EQ(selected(*w), (QList<bool>{false, true}));
    EXPECT_TRUE(w->List1->item(0)->text().startsWith(QStringLiteral("DD1 ")));
    // A list line is number first, then the party padded by CountSpace() to its column width, then
    // the summary. The padding is taken from the window itself, so the check does not depend on
    // the font.
    EXPECT_TRUE(w->List1->item(0)->text().endsWith(QStringLiteral("华光机械") + w->CountSpace(QStringLiteral("华光机械"), 2) + QStringLiteral("摘要DD1")));
    EXPECT_TRUE(w->Label3->text().contains(QStringLiteral("供应商")));
    // A text wider than its column is followed by two blanks.
    EXPECT_EQ(w->CountSpace(QString(60, QLatin1Char('W')), 1), QStringLiteral("  "));

    // Tab 3 is the first of the sales types. The year and month chosen on the purchase tab stay in
    // force, and the party heading changes from supplier to customer.
    w->TabStrip1->setCurrentIndex(3);
    EXPECT_EQ(w->CurrentType(), QStringLiteral("J11"));
    EXPECT_TRUE(w->Label3->text().contains(QStringLiteral("客  户")));
    EXPECT_EQ(w->ListedIds(), QStringList{QStringLiteral("1")});
    EXPECT_EQ(selected(*w), QList<bool>{true});
}

TEST_F(VoidTest, ConfirmingWritesEveryListedRowAndNothingElse)
{
    // CG1 and CG2 are listed; CG3 has no known supplier, CG4 is of February and TH1 is of another
    // type. TH1 shares id 1 with CG1, so a write that went by the id alone would change it too.
    order(QStringLiteral("J02"), QStringLiteral("CG1"), 1, true);
    order(QStringLiteral("J02"), QStringLiteral("CG2"), 2, false);
    order(QStringLiteral("J02"), QStringLiteral("CG3"), 3, true, QStringLiteral("S9"));
    order(QStringLiteral("J02"), QStringLiteral("CG4"), 4, true, QStringLiteral("S1"), QStringLiteral("2024-2-5"));
    order(QStringLiteral("J04"), QStringLiteral("TH1"), 1, true);
    auto w = open();
    w->GoForward();
    w->TabStrip1->setCurrentIndex(1);
    ASSERT_EQ(w->ListedIds(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));

    // All cleared restores every listed document; the unlisted ones keep their flags.
    w->ClearAll();
    // Confirm() turns the selection into stored flags: a selected row becomes voided, an
    // unselected one restored. Here only CG1 really changes, from 1 to 0.
    w->Confirm();
    EXPECT_EQ(flags(QStringLiteral("J02")), (QStringList{"CG1:0", "CG2:0", "CG3:1", "CG4:1"}));
    EXPECT_EQ(flags(QStringLiteral("J04")), QStringList{"TH1:1"});
    EXPECT_EQ(selected(*w), (QList<bool>{false, false}));

    // Selecting one row leaves the other as it is, so the next confirmation voids CG2 and keeps
    // CG1 restored.
    w->List1->item(1)->setSelected(true);
    w->Confirm();
    EXPECT_EQ(flags(QStringLiteral("J02")), (QStringList{"CG1:0", "CG2:1", "CG3:1", "CG4:1"}));
    w->SelectAll();
    w->Confirm();
    EXPECT_EQ(flags(QStringLiteral("J02")), (QStringList{"CG1:1", "CG2:1", "CG3:1", "CG4:1"}));
    // A confirmation that succeeds shows no message, in none of the three rounds.
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());
}

TEST_F(VoidTest, ChangingTabDropsSelectionsNotYetWritten)
{
    order(QStringLiteral("J01"), QStringLiteral("DD1"), 1, false);
    order(QStringLiteral("J01"), QStringLiteral("DD2"), 2, true);
    auto w = open();
    // Selects DD1 as well, in the list only. Leaving the tab and returning reads the list again
    // from the stored flags, so DD1 is unselected once more and the confirmation below has nothing
    // to change.
    w->SelectAll();
    w->TabStrip1->setCurrentIndex(2);
    w->TabStrip1->setCurrentIndex(0);
    EXPECT_EQ(selected(*w), (QList<bool>{false, true}));
    w->Confirm();
    EXPECT_EQ(flags(QStringLiteral("J01")), (QStringList{"DD1:0", "DD2:1"}));
}

TEST_F(VoidTest, AFailurePartWayLeavesEveryFlagAsItWas)
{
    // Even ids start voided: XS2 and XS4 are 1, XS1 and XS3 are 0.
    for (int id = 1; id <= 4; ++id)
        order(QStringLiteral("J12"), QStringLiteral("XS%1").arg(id), id, id % 2 == 0, QStringLiteral("K1"));
    auto w = open();
    w->TabStrip1->setCurrentIndex(4);
    ASSERT_EQ(w->ListedIds().size(), 4);
    int written = 0;
    // The real write is kept before writeFlag is replaced, so the wrapper can pass the first two
    // calls on to it and fail the third. Two flags have thus really been written when the error
    // comes.
    const auto write = w->writeFlag;
    w->writeFlag = [&written, write](const QString& djlx, qint64 id, bool voided) {
        if (++written == 3)
            throw errors::NumberedError(3022, QStringLiteral("磁盘已满"), QStringLiteral("jet"));
        write(djlx, id, voided);
    };
    // XS1 and XS3 voided, XS2 restored; the third write fails.
    w->List1->item(0)->setSelected(true);
    w->List1->item(1)->setSelected(false);
    w->List1->item(2)->setSelected(true);
    // Registered before Confirm(), which catches the error and reports it in a message box instead
    // of letting it reach the caller.
    env.dialogs().expectMsgBox(QStringLiteral("错误代码: 3022"), dialogs::vbOK);
    w->Confirm();
    EXPECT_EQ(written, 3);
    // The same flags as at the start: the writes for XS1 and XS2 had gone through and are taken
    // back together with the failed one.
    EXPECT_EQ(flags(QStringLiteral("J12")), (QStringList{"XS1:0", "XS2:1", "XS3:0", "XS4:1"}));
}

// Two operators with the list of one month open: A confirms his change first, then B, whose list still
// shows A's documents as they were. B writes only what he changed, so A's change stays; a document A
// deleted refuses B's change of it, and nothing of B's is written.
TEST_F(VoidTest, TwoOperatorsKeepEachOthersChangesAndADeletedDocumentIsRefused)
{
    // One meeting of two windows on the same month: what happens first, what B then changes, the
    // flags stored at the end and the message B gets, empty where his change is accepted.
    struct Case {
        const char* what;
        std::function<void(JxcVoid& a)> first;  // A's change, or another operator's store call
        std::function<void(JxcVoid& b)> second; // B's change
        QStringList stored;
        QString refusal;
    };
    // Builds the change of a single row, by its place in the list: row 0 is CG1, row 1 is CG2 and
    // row 2 is CG3.
    const auto choose = [](int row, bool voided) { return [row, voided](JxcVoid& w) { w.List1->item(row)->setSelected(voided); }; };
    // In the first case A voids CG1 and B voids CG2. B's list still shows CG1 as not voided, so
    // writing every row would set it back to 0; since only B's own change is written, both end at
    // 1. Where both make the same change, the second is accepted without a message.
    const std::vector<Case> cases = {
        {"VoidAfterAVoid", choose(0, true), choose(1, true), {"CG1:1", "CG2:1", "CG3:1"}, {}},
        {"VoidAfterARestore", choose(2, false), choose(0, true), {"CG1:1", "CG2:0", "CG3:0"}, {}},
        {"RestoreAfterAVoid", choose(1, true), choose(2, false), {"CG1:0", "CG2:1", "CG3:0"}, {}},
        {"TheSameChangeTwice", choose(1, true), choose(1, true), {"CG1:0", "CG2:1", "CG3:1"}, {}},
        {"AChangeOfADeletedDocument",
         [](JxcVoid&) { ASSERT_TRUE(otherOperator(QStringLiteral("DELETE FROM [jxcgczb] WHERE [djlx]='J02' AND [dh]='CG2'"))); },
         [](JxcVoid& b) {
             // B changes CG1, which still exists, along with the deleted CG2. CG1 has to stay 0:
             // the refusal of one document holds back the whole confirmation. In the case after
             // this one id 3 still exists but carries the number CG9, so a matching id is not
             // enough; the number must match as well.
             b.List1->item(0)->setSelected(true);
             b.List1->item(1)->setSelected(true);
         },
         {"CG1:0", "CG3:1"}, QStringLiteral("单据【CG2】已被其他用户删除，不能保存！")},
        {"ADocumentRenumberedUnderItsId",
         [](JxcVoid&) { ASSERT_TRUE(otherOperator(QStringLiteral("UPDATE [jxcgczb] SET [dh]='CG9' WHERE [djlx]='J02' AND [dh]='CG3'"))); },
         choose(2, false), {"CG1:0", "CG2:0", "CG9:1"}, QStringLiteral("单据【CG3】已被其他用户删除，不能保存！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case may have deleted or renumbered a document, so the three are entered afresh, with
        // only CG3 voided.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb]"));
        order(QStringLiteral("J02"), QStringLiteral("CG1"), 1, false);
        order(QStringLiteral("J02"), QStringLiteral("CG2"), 2, false);
        order(QStringLiteral("J02"), QStringLiteral("CG3"), 3, true);
        auto a = open();
        auto b = open();
        // Both lists are filled before either side changes anything; this is what leaves B with an
        // outdated list later.
        for (JxcVoid* w : {a.get(), b.get()})
            w->TabStrip1->setCurrentIndex(1);
        c.first(*a);
        // Where the first step is a statement of the other operator, A has changed nothing
        // himself, and this confirmation must pass without a message.
        a->Confirm();
        c.second(*b);
        if (!c.refusal.isEmpty())
            env.dialogs().expectMsgBox(c.refusal, dialogs::vbOK);
        b->Confirm();
        EXPECT_EQ(flags(QStringLiteral("J02")), c.stored);
        // Compares all messages shown in the case, so an extra one fails it just as a missing one
        // does.
        EXPECT_EQ(env.dialogs().texts(), c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
        // The record is emptied so that the next case compares its own messages only.
        env.dialogs().clear();
    }
}

// Without the purchase right the purchase tabs only show the flags; the sales tabs follow the sales right.
TEST_F(VoidTest, WithoutTheTypesRightTheListIsReadOnly)
{
    // Taken away before the window is opened, so the first tab already comes up without the right.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [xyyhglk] SET [x29]=False"));
    order(QStringLiteral("J01"), QStringLiteral("DD1"), 1, true);
    order(QStringLiteral("J11"), QStringLiteral("XD1"), 1, true, QStringLiteral("K1"));
    auto w = open();
    EXPECT_FALSE(w->MayChange());
    EXPECT_EQ(w->List1->selectionMode(), QAbstractItemView::NoSelection);
    for (QPushButton* button : {w->cmdOk, w->cmdSelectAll, w->cmdClearAll})
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
    EXPECT_TRUE(w->cmdBrowse->isEnabled());
    // Although nothing can be selected by hand, the voided document is still shown as selected:
    // the flag remains readable without the right.
    EXPECT_EQ(selected(*w), QList<bool>{true});
    w->ClearAll();
    w->List1->item(0)->setSelected(false);
    // Called directly, past the disabled button, after attempts to clear the list; the stored flag
    // must stay 1 even so.
    w->Confirm();
    EXPECT_EQ(flags(QStringLiteral("J01")), QStringList{"DD1:1"});

    // The right is judged anew for the type of each tab, so the same window allows changes again
    // here, and the confirmation below does restore XD1.
    w->TabStrip1->setCurrentIndex(3);
    EXPECT_TRUE(w->MayChange());
    EXPECT_TRUE(w->cmdOk->isEnabled());
    w->ClearAll();
    w->Confirm();
    EXPECT_EQ(flags(QStringLiteral("J11")), QStringList{"XD1:0"});
}

} // namespace
