// The document search window on a real book: fields, conditions, results, printing and export.
#include "support/CalledReport.h"
#include "inventory/lists/JxcFind.h"

#include "JxcDocumentRows.h"
#include "core/FormRegistry.h"
#include "inventory/documents/JxcDocumentFrame.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Printers.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/FlexGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace {

using inventorytest::DocumentRowsTest;

class FindTest : public DocumentRowsTest {
protected:
    void TearDown() override
    {
        printing::overrideInstalledPrinters(std::nullopt);
        DocumentRowsTest::TearDown();
    }
    static std::unique_ptr<JxcFind> open()
    {
        std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("Kv_查找"));
        std::unique_ptr<JxcFind> find(qobject_cast<JxcFind*>(window.release()));
        EXPECT_TRUE(find);
        return find;
    }
    static void chooseField(JxcFind& find, const QString& label)
    {
        const int position = int(find.FieldLabels().indexOf(label));
        ASSERT_GE(position, 0) << label.toStdString();
        find.chooseField(position);
    }
    static void numberCondition(JxcFind& find, const QString& label, int op, const QString& value)
    {
        chooseField(find, label);
        find.setOperator(op);
        find.NumberBox()->setText(value);
        find.AddCondition();
    }
    static QStringList results(const JxcFind& find)
    {
        QStringList out;
        for (int r = 1; r < find.ResultGrid->Rows(); ++r)
            out << find.ResultGrid->TextMatrix(r, 0) + u'|' + find.ResultGrid->TextMatrix(r, 3);
        return out;
    }
    static QStringList conditionSql(const JxcFind& find)
    {
        QStringList out;
        for (const QStringList& row : find.ConditionRows())
            out << row[0] + u'|' + row[1] + u'|' + row[3];
        return out;
    }
};

TEST_F(FindTest, OpensOnPurchaseOrdersOfAllTypes)
{
    auto find = open();
    EXPECT_EQ(find->windowTitle(), QStringLiteral("查找--采购订单"));
    EXPECT_EQ(find->TypeCode(), QStringLiteral("J01"));
    EXPECT_EQ(find->Combo1->count(), 23);
    EXPECT_EQ(find->FieldLabels(), (QStringList{"单号", "发生日期", "供应商", "发票号", "摘要", "经手人", "货物", "数量", "单价",
                                                "总金额", "过帐"}));
    find->chooseGroup(3);
    EXPECT_EQ(find->TypeCode(), QStringLiteral("J21"));
    find->chooseType(0);
    EXPECT_EQ(find->windowTitle(), QStringLiteral("查找--<全部>"));
    EXPECT_EQ(find->TypeCode(), QStringLiteral("J30"));
    // the stock group's list has no 单价, and the fields after it keep their own definitions
    EXPECT_FALSE(find->FieldLabels().contains(QStringLiteral("单价")));
    const JxcFind::Field& total = find->Fields()[size_t(find->FieldLabels().indexOf(QStringLiteral("总金额")))];
    EXPECT_EQ(total.expression, QStringLiteral("val(jxcgczb.zhj)"));
    EXPECT_EQ(total.kind, JxcFind::Amount);
}

TEST_F(FindTest, ThePriceFieldReadsTheColumnOfTheType)
{
    const struct {
        int group;
        int entry;
        const char* expression;
        JxcFind::Kind kind;
    } cases[] = {{3, 1, "val(jxcgcfb.danjia)", JxcFind::Price}, {3, 2, "val(jxcgcfb.dj)", JxcFind::Price},
                 {3, 4, "val(jxcgcfb.qian)", JxcFind::Amount}, {1, 5, "val(jxcgcfb.danjia)", JxcFind::Price},
                 {2, 3, "val(jxcgcfb.danjia)", JxcFind::Price}, {2, 5, "val(jxcgcfb.dj)", JxcFind::Price}};
    auto find = open();
    for (const auto& c : cases) {
        find->chooseGroup(c.group);
        find->chooseType(c.entry);
        SCOPED_TRACE(find->TypeCode().toStdString());
        const JxcFind::Field& price = find->Fields()[size_t(find->FieldLabels().indexOf(QStringLiteral("单价")))];
        EXPECT_EQ(price.expression, QString::fromLatin1(c.expression));
        EXPECT_EQ(price.kind, c.kind);
    }
}

TEST_F(FindTest, ConditionsAreWrittenWithPlainNumbersAndReplacedPerField)
{
    auto find = open();
    numberCondition(*find, QStringLiteral("总金额"), 3, QStringLiteral("12.5"));
    numberCondition(*find, QStringLiteral("数量"), 1, QStringLiteral("3"));
    EXPECT_EQ(conditionSql(*find), (QStringList{"总金额|大于12.50|val(jxcgczb.zhj)>1250", "数量|等于3.00|val(jxcgcfb.sl)=3"}));
    numberCondition(*find, QStringLiteral("总金额"), 0, QStringLiteral("0"));
    EXPECT_EQ(conditionSql(*find), (QStringList{"总金额|任意|", "数量|等于3.00|val(jxcgcfb.sl)=3"}));

    chooseField(*find, QStringLiteral("发生日期"));
    find->DateFrom->setDate(QDate(2013, 1, 1));
    find->DateTo->setDate(QDate(2013, 1, 31));
    find->AddCondition();
    EXPECT_EQ(conditionSql(*find).last(),
              QStringLiteral("发生日期|从2013-01-01到2013-01-31|cdate(jxcgczb.fsrq)>=#2013-01-01# and cdate(jxcgczb.fsrq)<=#2013-01-31#"));
}

TEST_F(FindTest, MissingValuesAreRefusedWithTheirMessages)
{
    auto find = open();
    find->chooseGroup(3);
    const struct {
        const char* field;
        std::function<void(JxcFind&)> input;
        const char* message;
    } cases[] = {
        {"单号", [](JxcFind& f) { f.TextValue->clear(); }, "请输入数值！"},
        {"批次", [](JxcFind& f) { f.TextValue->setText(QStringLiteral("3a")); }, "请输入数值！"},
        {"仓库", [](JxcFind& f) { f.CodeNames->setCurrentIndex(0); }, "请选择代码！"},
        {"数量", [](JxcFind& f) { f.setOperator(2); f.NumberBox()->setText(QStringLiteral("0")); }, "请输入数量！"},
    };
    addWarehouse(QStringLiteral("01"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        chooseField(*find, QString::fromUtf8(c.field));
        c.input(*find);
        env.dialogs().expectMsgBox(QStringLiteral("^") + QString::fromUtf8(c.message) + u'$', dialogs::vbOK);
        find->AddCondition();
        EXPECT_EQ(env.dialogs().recorded().last().title, QStringLiteral("Corvane财务软件"));
    }
    EXPECT_TRUE(find->ConditionRows().isEmpty());
    chooseField(*find, QStringLiteral("批次"));
    find->TextValue->setText(QStringLiteral("3"));
    find->AddCondition();
    chooseField(*find, QStringLiteral("仓库"));
    find->CodeNames->setCurrentIndex(1);
    find->AddCondition();
    EXPECT_EQ(conditionSql(*find), (QStringList{"批次|3|val(jxcgcfb.pc)=3", "仓库|仓库01|jxcgczb.cka='01'"}));
}

TEST_F(FindTest, DocumentsAreFoundOnceByTheirLinesInTypeAndIdOrder)
{
    document(QStringLiteral("J21"), QStringLiteral("LL2"), 2, {{QStringLiteral("zhj"), QStringLiteral("1250")}});
    line(QStringLiteral("J21"), QStringLiteral("LL2"), 1, {{QStringLiteral("sl"), QStringLiteral("3")}});
    line(QStringLiteral("J21"), QStringLiteral("LL2"), 2, {{QStringLiteral("sl"), QStringLiteral("3")}});
    document(QStringLiteral("J02"), QStringLiteral("CG5"), 5, {{QStringLiteral("zhj"), QStringLiteral("99")}});
    line(QStringLiteral("J02"), QStringLiteral("CG5"), 1, {{QStringLiteral("sl"), QStringLiteral("3")}});
    document(QStringLiteral("J02"), QStringLiteral("CG1"), 1);
    line(QStringLiteral("J02"), QStringLiteral("CG1"), 1, {{QStringLiteral("sl"), QStringLiteral("4")}});
    document(QStringLiteral("J02"), QStringLiteral("CG9"), 9); // no lines: never found

    auto find = open();
    find->chooseType(0); // every type
    find->Search();
    EXPECT_EQ(results(*find), (QStringList{"CG1|0.00", "CG5|0.99", "LL2|12.50"}));
    EXPECT_EQ(find->ResultKeys().front(), (std::pair{QStringLiteral("J02"), QStringLiteral("1")}));

    numberCondition(*find, QStringLiteral("数量"), 1, QStringLiteral("3"));
    find->Search();
    EXPECT_EQ(results(*find), (QStringList{"CG5|0.99", "LL2|12.50"}));
    numberCondition(*find, QStringLiteral("数量"), 0, QStringLiteral("3"));
    find->Search();
    EXPECT_EQ(results(*find).size(), 3);

    find->Reset();
    EXPECT_EQ(find->ResultGrid->Rows(), 1);
    EXPECT_TRUE(find->ConditionRows().isEmpty());
}

TEST_F(FindTest, LastYearsDocumentOpensOnlyForViewing)
{
    addSupplier(QStringLiteral("S1"), QStringLiteral("甲厂"));
    addStaff(QStringLiteral("E1"), QStringLiteral("王五"));
    const QVariantMap head{{QStringLiteral("gys"), QStringLiteral("S1")}, {QStringLiteral("jsra"), QStringLiteral("E1")},
                           {QStringLiteral("pzlx"), QStringLiteral("记")}, {QStringLiteral("pzh"), QStringLiteral("5")}};
    document(QStringLiteral("J02"), QStringLiteral("CG1"), 1, head);
    QVariantMap carried = head;
    carried.insert(QStringLiteral("fsrq"), QStringLiteral("2023-6-1"));
    document(QStringLiteral("J02"), QStringLiteral("CG9"), 2, carried);
    for (const char* number : {"CG1", "CG9"})
        line(QStringLiteral("J02"), QString::fromLatin1(number), 1, {{QStringLiteral("hwdm"), QStringLiteral("G1")}, {QStringLiteral("sl"), QStringLiteral("1")}});

    auto find = open();
    find->chooseType(0);
    find->Search();
    ASSERT_EQ(results(*find).size(), 2);
    QStringList shown;
    for (int row : {1, 2}) {
        env.dialogs().expectModal(QStringLiteral("^KvJ02$"), [&shown](QDialog& form) {
            form.show(); // the stored document is loaded on the first show
            const auto* frame = dynamic_cast<JxcDocumentFrame*>(&form);
            shown << form.windowTitle() + (frame && frame->IsReadOnly() ? QStringLiteral("|locked") : QString());
            return int(QDialog::Rejected);
        });
        find->ResultGrid->setRow(row);
        find->OpenDocument();
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("正在修改..."), QStringLiteral("正在查看...|locked")}));
}

TEST_F(FindTest, PrintingNeedsAPrinterAndMarksItsOwnSettingsRow)
{
    auto find = open();
    printing::overrideInstalledPrinters(QStringList());
    env.dialogs().expectMsgBox(QStringLiteral("^没有检测到可用打印机，请先安装打印机！$"), dialogs::vbOK);
    find->PrintResults();
    printing::overrideInstalledPrinters(std::nullopt);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [ymsz] WHERE [name]='进销存查找'")), QStringLiteral("0"));

    for (int i = 0; i < 2; ++i) {
        env.dialogs().expectModal(QStringLiteral("PUB_Report_Preview"), [](QDialog&) { return int(QDialog::Rejected); });
        find->PrintResults();
    }
    EXPECT_EQ(testsupport::CalledReport(), QStringLiteral("进销存查找"));
    EXPECT_EQ(column(QStringLiteral("SELECT [tablename] & '|' & [fontname] & '|' & [Tfontsize] FROM [ymsz] WHERE [name]='进销存查找'")),
              QStringList{QStringLiteral("进销存查找|宋体|14")});
}

TEST_F(FindTest, ExportWritesTheResultsUnderTheirTrimmedHeads)
{
    document(QStringLiteral("J01"), QStringLiteral("CD1"), 1, {{QStringLiteral("zy"), QStringLiteral("订货")}});
    line(QStringLiteral("J01"), QStringLiteral("CD1"), 1);
    auto find = open();
    find->Search();
    env.dialogs().expectModal(QStringLiteral("PUB_Data_Export"), [](QDialog& form) {
        EXPECT_EQ(form.property("mstrFieldList").toString(), QStringLiteral("[单号],[发生日期],[经手人],[总金额],[摘要]"));
        EXPECT_EQ(form.property("mstrDeptName").toString(), QStringLiteral("进销存报表"));
        return int(QDialog::Rejected);
    });
    find->ExportResults();
    EXPECT_EQ(column(QStringLiteral("SELECT [Order ID] & '|' & [单号] & '|' & [摘要] FROM [KV Temp]")),
              QStringList{QStringLiteral("1|CD1|订货")});
}

} // namespace
