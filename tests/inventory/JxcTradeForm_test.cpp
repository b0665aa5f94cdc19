// The frame the document forms share, driven through the purchase order form: how an opener's members
// are acted on, the amount forms, the edit and browse states, navigation and leaving a changed document.
#include "inventory/JxcTradeForm.h"

#include "JxcOrderFormBook.h"
#include "inventory/JxcDocumentList.h"
#include "platform/dialogs/Dialogs.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>

namespace {

using inventorytest::OrderFormTest;

using TradeFormTest = OrderFormTest;

TEST(TradeFormFormats, AmountsBecomeCentsAndPricesTakeTheModuleDecimals)
{
    const struct {
        const char* yuan;
        const char* cents;
    } amounts[] = {{"12.34", "1234"}, {"0", "000"}, {"", "000"}, {"1.5", "150"}, {"0.07", "007"}, {"1234.56", "123456"}};
    for (const auto& a : amounts)
        EXPECT_EQ(JxcTradeForm::FormatJe(QString::fromLatin1(a.yuan)), QString::fromLatin1(a.cents)) << a.yuan;

    const int kept = mdlGlobal::gintJxcPriceDigits;
    mdlGlobal::gintJxcPriceDigits = 2;
    EXPECT_EQ(JxcTradeForm::FormatDj(QStringLiteral("3.5")), QStringLiteral("3.50"));
    EXPECT_EQ(JxcTradeForm::FormatDj(QStringLiteral("0")), QString());
    mdlGlobal::gintJxcPriceDigits = 0;
    EXPECT_EQ(JxcTradeForm::FormatDj(QStringLiteral("3.5")), QStringLiteral("4"));
    mdlGlobal::gintJxcPriceDigits = 12;
    EXPECT_EQ(JxcTradeForm::FormatDj(QStringLiteral("3.5")), QString());
    mdlGlobal::gintJxcPriceDigits = kept;
}

TEST_F(TradeFormTest, AddProposesTheNumberAndStartsOnTheDayField)
{
    auto form = openNew(QStringLiteral("J01"), QStringLiteral("4"));
    const jxcsheet::JxcSheetModel& m = form->Picture1()->model();
    EXPECT_TRUE(field(*form, 2).startsWith(QStringLiteral("CD"))) << field(*form, 2).toStdString();
    EXPECT_TRUE(m.inText);
    EXPECT_EQ(m.txtIndex, 11);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("正在录入..."));
    EXPECT_EQ(form->DocumentId(), QStringLiteral("4"));
    EXPECT_TRUE(form->IsNewDocument());
    EXPECT_TRUE(form->gstrJxcAction.isEmpty()) << "the action is spent";
    EXPECT_FALSE(form->Toolbar1(2)->isVisible());
    EXPECT_EQ(m.Label(1), QStringLiteral("2024"));
    EXPECT_EQ(m.Label(4), mdlGlobal::gstrUserName);
}

TEST_F(TradeFormTest, AStoredOrderOpensForEditingOrOnlyForViewing)
{
    storedOrder(QStringLiteral("J01"), QStringLiteral("CD1"), 1);
    {
        auto form = openStored(QStringLiteral("J01"), QStringLiteral("1"));
        EXPECT_EQ(form->windowTitle(), QStringLiteral("正在修改..."));
        EXPECT_FALSE(form->IsReadOnly());
        EXPECT_TRUE(form->Toolbar1(1)->isEnabled());
        EXPECT_FALSE(form->gblnJxcOpenDoc) << "the flag is spent";
    }
    KvJxc::DocumentOpening how;
    how.openStored = true;
    how.viewOnly = true;
    how.navigationOff = true;
    auto form = open(QStringLiteral("J01"), QStringLiteral("1"), how);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("正在查看..."));
    EXPECT_TRUE(form->IsReadOnly());
    EXPECT_TRUE(form->Picture1()->model().Locked);
    for (int i : {1, 9, 10, 11, 13, 14})
        EXPECT_FALSE(form->Toolbar1(i)->isEnabled()) << i;
    for (int i : {4, 5, 6, 7})
        EXPECT_FALSE(form->Toolbar1(i)->isEnabled()) << i;
    EXPECT_TRUE(form->Toolbar1(16)->isEnabled());
    EXPECT_FALSE(form->MenuEntry(QStringLiteral("查找供应商(&G)"))->isEnabled());
    EXPECT_FALSE(form->MenuEntry(QStringLiteral("后单(&N)"))->isEnabled());
}

TEST_F(TradeFormTest, NavigationMovesByIdAndStartsANewOrderPastTheLastOnlyInAnOpenMonth)
{
    for (int id : {1, 2, 3})
        storedOrder(QStringLiteral("J01"), QStringLiteral("CD%1").arg(id), id);
    auto form = openStored(QStringLiteral("J01"), QStringLiteral("2"));
    form->WhenClickFirst();
    EXPECT_EQ(field(*form, 2), QStringLiteral("CD1"));
    form->WhenClickPrevious();
    EXPECT_EQ(field(*form, 2), QStringLiteral("CD1")) << "nothing before the first";
    form->WhenClickLast();
    EXPECT_EQ(field(*form, 2), QStringLiteral("CD3"));
    form->WhenClickPrevious();
    EXPECT_EQ(field(*form, 2), QStringLiteral("CD2"));
    form->WhenClickNext();
    EXPECT_EQ(form->DocumentId(), QStringLiteral("3"));

    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz3]=-1"));
    form->WhenClickNext();
    EXPECT_EQ(field(*form, 2), QStringLiteral("CD3")) << "a closed month takes no new order";
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz3]=0"));

    form->WhenClickNext();
    EXPECT_EQ(form->DocumentId(), QStringLiteral("4"));
    EXPECT_TRUE(form->IsNewDocument());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("正在录入..."));
    EXPECT_TRUE(field(*form, 2).startsWith(QStringLiteral("CD")));
    EXPECT_TRUE(cell(*form, 1, 0).isEmpty());
    form->WhenClickNext();
    EXPECT_EQ(form->DocumentId(), QStringLiteral("4")) << "a new order is already on the sheet";
}

TEST_F(TradeFormTest, MovingAwayFromAChangedOrderOffersToSave)
{
    for (int id : {1, 2})
        storedOrder(QStringLiteral("J01"), QStringLiteral("CD%1").arg(id), id);
    auto form = openStored(QStringLiteral("J01"), QStringLiteral("2"));
    form->Picture1()->LoseSetfocus();
    form->Picture1()->model().SetTextRect(6, QStringLiteral("改过"));
    form->Picture1()->model().CanExit = false;

    env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbCancel);
    form->WhenClickFirst();
    EXPECT_EQ(field(*form, 6), QStringLiteral("改过")) << "Cancel stays";

    env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbNo);
    form->WhenClickFirst();
    EXPECT_EQ(field(*form, 2), QStringLiteral("CD1"));
    EXPECT_EQ(text(QStringLiteral("SELECT [zy] FROM [jxcgczb] WHERE [dh]='CD2'")), QStringLiteral("进货")) << "No drops the change";
}

TEST_F(TradeFormTest, TheCloseBoxOnAChangedOrderAsksAsLeavingDoes)
{
    auto form = openNew();
    form->show();
    typeOrder(*form, QStringLiteral("S1"));
    env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbCancel);
    QCloseEvent refused;
    QCoreApplication::sendEvent(form.get(), &refused);
    EXPECT_FALSE(refused.isAccepted());
    env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbCancel);
    form->reject(); // Escape
    EXPECT_TRUE(form->isVisible());

    env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbNo);
    QCloseEvent dropped;
    QCoreApplication::sendEvent(form.get(), &dropped);
    EXPECT_TRUE(dropped.isAccepted());
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='J01'")), QStringLiteral("0"));
}

TEST_F(TradeFormTest, TheListWindowOpensBothOrderFormsByName)
{
    storedOrder(QStringLiteral("J11"), QStringLiteral("XD1"), 1);
    for (const char* type : {"J01", "J11"}) {
        std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("Kv_进销存"));
        auto* list = qobject_cast<JxcDocumentList*>(window.get());
        ASSERT_TRUE(list);
        FormRegistry::SetMembers(*list, {{QStringLiteral("DocumentType"), QString::fromLatin1(type)}});
        app::EnsureLoaded(*list);
        QString seen;
        env.dialogs().expectModal(QStringLiteral("KvJ%1").arg(QString::fromLatin1(type).mid(1)), [&seen](QDialog& shown) {
            auto* form = qobject_cast<JxcOrderForm*>(&shown);
            shown.show();
            if (form)
                seen = form->Djlx() + u'/' + form->DocumentId() + u'/' + form->windowTitle() + u'/' +
                       form->Picture1()->model().TextRect(2).left(2);
            return int(QDialog::Rejected);
        });
        list->Add_Document();
        const QString prefix = QString::fromLatin1(type) == QLatin1String("J01") ? QStringLiteral("CD") : QStringLiteral("XD");
        const QString id = QString::fromLatin1(type) == QLatin1String("J01") ? QStringLiteral("1") : QStringLiteral("2");
        EXPECT_EQ(seen, QString::fromLatin1(type) + u'/' + id + QStringLiteral("/正在录入.../") + prefix);
    }
}

} // namespace
