// Every window a name opens, on the sample book as the data step ships it: opened through the registry
// as the main window opens it, shown offscreen and closed. None may raise, be left without its load,
// or show a list the user must choose from with nothing in it.
#include "support/BookFixture.h"
#include "support/TestEnvironment.h"
#include "SampleBook.h"

#include "bookadmin/store/ModelBuild.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/app/App.h"
#include "platform/app/LoadedForm.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QSet>
#include <QDialog>
#include <QTemporaryDir>

namespace {

class SampleBookWindows : public testsupport::AppFixture {
protected:
    void SetUp() override
    {
        shelltest::OpenSampleBook();
        if (HasFatalFailure())
            return;
        // One row of each kind a window lists, so that an empty list says the window did not load it,
        // not that the shipped book has none.
        testsupport::InsertRow(QStringLiteral("bumen"), {{QStringLiteral("bmdm"), QStringLiteral("01")}, {QStringLiteral("bmmc"), QStringLiteral("办公室")}});
        testsupport::InsertRow(QStringLiteral("gdzclbb"), {{QStringLiteral("lbmc"), QStringLiteral("机器设备")}, {QStringLiteral("zjff"), QStringLiteral("平均年限法")}});
        testsupport::InsertRow(QStringLiteral("zylb"), {{QStringLiteral("zylbmc"), QStringLiteral("管理人员")}});
        testsupport::InsertRow(QStringLiteral("CON_type"), {{QStringLiteral("ty_name"), QStringLiteral("销售合同")}, {QStringLiteral("type"), 0}});
        testsupport::InsertRow(QStringLiteral("CON_type"), {{QStringLiteral("ty_name"), QStringLiteral("采购合同")}, {QStringLiteral("type"), 1}});
        testsupport::InsertRow(QStringLiteral("gdzcbdb"), {{QStringLiteral("name"), QStringLiteral("购入")}, {QStringLiteral("style"), true}});
        for (const char* table : {"kehu", "GYS"})
            testsupport::InsertRow(QString::fromLatin1(table), {{QStringLiteral("dm"), QStringLiteral("001")}, {QStringLiteral("mc"), QStringLiteral("华北公司")}});
        testsupport::InsertRow(QStringLiteral("zhiyuan"), {{QStringLiteral("职员代码"), QStringLiteral("001")}, {QStringLiteral("职员姓名"), QStringLiteral("张三")}});
        testsupport::InsertRow(QStringLiteral("cangkudingyi"), {{QStringLiteral("ckdm"), QStringLiteral("01")}, {QStringLiteral("ckmc"), QStringLiteral("成品库")}});
        testsupport::InsertRow(QStringLiteral("cunhuodaima"), {{QStringLiteral("chdm"), QStringLiteral("001")}, {QStringLiteral("chmc"), QStringLiteral("钢材")},
                                                               {QStringLiteral("chlb"), QStringLiteral("01")}, {QStringLiteral("chlbmc"), QStringLiteral("原料")},
                                                               {QStringLiteral("chjldw"), QStringLiteral("吨")}, {QStringLiteral("chjjfs"), QStringLiteral("F03")}});
        // a category of the user's own, as the item window opens its editor for one
        testsupport::CreateTable(QStringLiteral("项目"), {QStringLiteral("dm TEXT(20)"), QStringLiteral("mc TEXT(50)")});
        testsupport::InsertRow(QStringLiteral("leibie"), {{QStringLiteral("lb"), QStringLiteral("项目")}, {QStringLiteral("icon"), QStringLiteral("5")}});
    }
    void TearDown() override { shelltest::CloseSampleBook(); }
};

// The boxes that say the program itself failed, as the shared error box words them.
QStringList errorBoxes(const testsupport::ScriptedDialogs& boxes)
{
    QStringList out;
    for (const testsupport::RecordedBox& box : boxes.recorded())
        if (box.kind == QStringLiteral("MsgBox") && box.text.startsWith(QStringLiteral("错误代码")))
            out << box.text;
    return out;
}

// Lists the user must pick from (shown, enabled, not typed into) that hold nothing.
QStringList emptyLists(const QWidget& window)
{
    QStringList out;
    for (const QComboBox* list : window.findChildren<QComboBox*>())
        if (list->isVisibleTo(&window) && list->isEnabled() && !list->isEditable() && list->count() == 0)
            out << (list->objectName().isEmpty() ? QStringLiteral("(unnamed)") : list->objectName());
    return out;
}

// What the opener hands over to a window that is never opened without it.
const QHash<QString, QVariantMap> kMembers = {
    {QStringLiteral("BASE_hsxm_Filter"), {{QStringLiteral("CategoryName"), QStringLiteral("客户")}, {QStringLiteral("Position"), 2}}},
    {QStringLiteral("BASE_hsxm_qt_Edit"), {{QStringLiteral("CategoryName"), QStringLiteral("项目")}, {QStringLiteral("AddMode"), true}}},
    {QStringLiteral("FrmKuCunChaXun"), {{QStringLiteral("ReportKind"), QStringLiteral("库存报表")}}},
    {QStringLiteral("Kv_进销存"), {{QStringLiteral("DocumentType"), QStringLiteral("J04")}}},
    {QStringLiteral("Kv_进销存查找"), {{QStringLiteral("JxcType"), QStringLiteral("供应商")}, {QStringLiteral("ListMonth"), 2}}},
    // as the list of requisitions opens it; from the module window the party kind is the user's first choice
    {QStringLiteral("Kv_流水账Find"), {{QStringLiteral("PartyKind"), QStringLiteral("部门")}, {QStringLiteral("Djlx"), QStringLiteral("J21")},
                                     {QStringLiteral("FromList"), true}}},
};

// Windows the main window does not open on this book: it refuses them first, with its own message.
const QSet<QString> kRefusedByTheOpener = {
    QStringLiteral("PAY_bb_Filter"), // no payroll tables until the payroll module is set up
};

// Lists that stay empty on a loaded window for a reason of the book, not of loading.
const QSet<QString> kEmptyByDesign = {
    QStringLiteral("ACCT_dlz_xz/"),     // no multi-column ledger is defined in the shipped book
    QStringLiteral("ACCT_hsxm_dlz_xz/"),
    QStringLiteral("CA_mxz_xz/"),       // the items of a class, filled once the class is chosen
    QStringLiteral("CON_search/"),      // the years that hold contracts: none yet
};

TEST_F(SampleBookWindows, EveryRegisteredWindowOpensByNameLoadedAndUsable)
{
    // what a window says about the sample book (nothing to show, a module not started) is answered
    // as a user closing the box would; only failures of the program are faults here
    env.dialogs().allowUnexpected(true);
    const QStringList names = FormRegistry::RegisteredNames();
    ASSERT_GT(names.size(), 100);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        env.dialogs().clear();
        if (kRefusedByTheOpener.contains(name))
            continue;
        std::unique_ptr<QDialog> window;
        try {
            window = FormRegistry::Create(name);
            if (window)
                FormRegistry::SetMembers(*window, kMembers.value(name));
        } catch (const std::exception& e) {
            ADD_FAILURE() << "opening raised: " << mdlGlobal::DescribeError(e).detail.toStdString();
            continue;
        }
        ASSERT_TRUE(window);
        window->show(); // loads it; exceptions from here on end in the application's dispatch as error boxes
        QApplication::processEvents();
        EXPECT_EQ(errorBoxes(env.dialogs()).join(u'|').toStdString(), "");
        EXPECT_TRUE(app::IsLoaded(*window));
        if (window->isVisible() && !kEmptyByDesign.contains(name + u'/')) {
            EXPECT_EQ(emptyLists(*window).join(u'|').toStdString(), "");
        }
        window->close();
        QApplication::processEvents();
        EXPECT_EQ(errorBoxes(env.dialogs()).join(u'|').toStdString(), "");
    }
}

} // namespace
