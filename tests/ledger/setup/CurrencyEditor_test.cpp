// Currency rules on a real book: the rate text, the checks, where a changed rate is written, what a
// change carries into the book, and which currencies can be deleted.
#include "support/ChartBook.h"

#include "ledger/store/CCurrency.h"
#include "ledger/store/CurrencyEditor.h"
#include "core/mdlDAO.h"

using namespace charttest;
using CurrencyField = CurrencyEditor::Field;

namespace {

class CurrencyTest : public ChartBookTest {
protected:
    static void addCurrency(const QString& code, const QString& name, const QString& rate)
    {
        CurrencyEditor editor;
        editor.fields = {code, name, rate, true};
        QString message;
        ASSERT_EQ(editor.Check(message), CurrencyField::None) << message.toStdString();
        editor.Store();
    }
    static QStringList rates(const QString& code)
    {
        QStringList values;
        for (int period = 1; period <= 13; ++period)
            values << text(QStringLiteral("SELECT Nz(huilv%1,'') FROM bibie WHERE bbdm=%2").arg(period).arg(mdlDAO::QuoteSql(code)));
        return values;
    }
    static void startInMonth(int month)
    {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET sfqyzt=True, ue='%1'").arg(month));
    }
};

TEST(CurrencyRateText, RoundsOnceAndDropsTrailingZeros)
{
    const std::tuple<const char*, int, const char*> cases[] = {
        {"6.82768", 4, "6.8277"}, {"8.50000", 4, "8.5"}, {"6.82768", 0, "6.8277"}, {"6.825", 2, "6.83"}, {"7", 4, "7"},
        {"12345678.12345", 4, "12345678.1235"}, {"9999999999.99", 2, "9999999999.99"},
    };
    for (const auto& [typed, digits, stored] : cases)
        EXPECT_EQ(CurrencyEditor::RateText(QString::fromUtf8(typed), digits), QString::fromUtf8(stored)) << typed;
}

TEST_F(CurrencyTest, NewCurrencyTakesTheRoundedRateInEveryPeriod)
{
    addCurrency(QStringLiteral("USD"), QStringLiteral("美元"), QStringLiteral("6.82768"));
    EXPECT_EQ(rates(QStringLiteral("USD")), QStringList(13, QStringLiteral("6.8277")));
    CCurrency currency;
    currency.setCode(QStringLiteral("usd"));
    EXPECT_EQ(currency.GetNameByCode(), QStringLiteral("美元"));
}

TEST_F(CurrencyTest, StartedBookChangesOnlyTheCurrentMonthsRate)
{
    addCurrency(QStringLiteral("USD"), QStringLiteral("美元"), QStringLiteral("6.5"));
    startInMonth(5);
    CurrencyEditor editor(QStringLiteral("USD"));
    editor.fields.rate = QStringLiteral("6.82768");
    editor.Store();
    QStringList expected(13, QStringLiteral("6.5"));
    expected[3] = QStringLiteral("6.8277");
    EXPECT_EQ(rates(QStringLiteral("USD")), expected);
}

TEST_F(CurrencyTest, ChangeCarriesIntoAccountsVouchersAndAssets)
{
    addCurrency(QStringLiteral("USD"), QStringLiteral("美元"), QStringLiteral("6.5"));
    addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"), {},
               {{QStringLiteral("bbhs"), QStringLiteral("美元")}, {QStringLiteral("huilv"), QStringLiteral("6.5")}});
    addVoucherLine(QStringLiteral("1002"), 1, {{QStringLiteral("FcyId"), QStringLiteral("USD")}});
    testsupport::InsertRow(QStringLiteral("gdzc3"), {{QStringLiteral("biming"), QStringLiteral("美元")}});

    CurrencyEditor editor(QStringLiteral("USD"));
    editor.fields = {QStringLiteral("usd"), QStringLiteral("美金"), QStringLiteral("6.82768"), false};
    QString message;
    ASSERT_EQ(editor.Check(message), CurrencyField::None); // a change of letter case only is no duplicate
    editor.Store();

    EXPECT_EQ(text(QStringLiteral("SELECT bbhs & '|' & huilv & '|' & zsfs FROM qpyeyjlj WHERE Facctid='1002'")),
              QStringLiteral("美金|6.8277|/"));
    EXPECT_EQ(column(QStringLiteral("SELECT FcyId FROM xpzk")), QStringList{QStringLiteral("usd")});
    EXPECT_EQ(column(QStringLiteral("SELECT biming FROM gdzc3")), QStringList{QStringLiteral("美金")});
    EXPECT_EQ(column(QStringLiteral("SELECT bbdm FROM bibie WHERE biming='美金'")), QStringList{QStringLiteral("usd")});
}

TEST_F(CurrencyTest, ChecksRefuseBadRatesAndDuplicates)
{
    addCurrency(QStringLiteral("USD"), QStringLiteral("美元"), QStringLiteral("6.5"));
    addCurrency(QStringLiteral("HKD"), QStringLiteral("港币"), QStringLiteral("0.9"));
    struct Case {
        const char* code;
        const char* name;
        const char* rate;
        CurrencyField field;
        const char* message;
    };
    const Case cases[] = {
        {"EUR", "欧元", "0", CurrencyField::Rate, "记账汇率应该是正数！"},
        {"EUR", "欧元", "abc", CurrencyField::Rate, "记账汇率应该是正数！"},
        // positive as typed, nothing at the book's four rate decimals
        {"EUR", "欧元", "0.00001", CurrencyField::Rate, "记账汇率按本账套的汇率小数位数（4位）四舍五入后为零，请重新输入！"},
        {"EUR", "欧元", "0.00005", CurrencyField::None, ""},
        {"hkd ", "欧元", "7", CurrencyField::Code, "输入的币别代码已经存在，请重新输入！"},
        {"EUR", "港币", "7", CurrencyField::Name, "输入的币别名称已经存在，请重新输入！"},
    };
    for (const Case& c : cases) {
        CurrencyEditor editor(QStringLiteral("USD"));
        editor.fields = {QString::fromUtf8(c.code), QString::fromUtf8(c.name), QString::fromUtf8(c.rate), true};
        QString message;
        EXPECT_EQ(editor.Check(message), c.field) << c.code << c.rate;
        EXPECT_EQ(message, QString::fromUtf8(c.message));
    }
}

TEST_F(CurrencyTest, CurrencyInUseOrStandardCannotBeDeleted)
{
    addCurrency(QStringLiteral("USD"), QStringLiteral("美元"), QStringLiteral("6.5"));
    addCurrency(QStringLiteral("JPY"), QStringLiteral("日元"), QStringLiteral("0.05"));
    addCurrency(QStringLiteral("EUR"), QStringLiteral("欧元"), QStringLiteral("7.8"));
    addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"), {}, {{QStringLiteral("bbhs"), QStringLiteral("美元")}});
    addVoucherLine(QStringLiteral("1001"), 1, {{QStringLiteral("FcyId"), QStringLiteral("JPY")}}, QStringLiteral("xpzk_Next"));

    EXPECT_EQ(CurrencyEditor::DeletionRefusal(QStringLiteral("USD"), QStringLiteral("美元"), false),
              QStringLiteral("币别【美元】已有发生，不能删除！"));
    EXPECT_EQ(CurrencyEditor::DeletionRefusal(QStringLiteral("JPY"), QStringLiteral("日元"), false),
              QStringLiteral("币别【日元】已有发生，不能删除！"));
    EXPECT_EQ(CurrencyEditor::DeletionRefusal(QStringLiteral("EUR"), QStringLiteral("欧元"), true),
              QStringLiteral("不能删除记账本位币！"));
    EXPECT_EQ(CurrencyEditor::DeletionRefusal(QStringLiteral("EUR"), QStringLiteral("欧元"), false), QString());
    CCurrency euro;
    euro.setCode(QStringLiteral("EUR"));
    EXPECT_TRUE(euro.DeleteItem());
    EXPECT_FALSE(euro.DeleteItem());
}

TEST_F(CurrencyTest, StandardCurrencyIsNeverChanged)
{
    const QString standard = text(QStringLiteral("SELECT TOP 1 bbdm FROM bibie"));
    const QString name = text(QStringLiteral("SELECT TOP 1 biming FROM bibie"));
    ASSERT_FALSE(standard.isEmpty());
    CurrencyEditor editor(standard);
    ASSERT_TRUE(editor.isStandard());
    editor.fields.name = QStringLiteral("改名");
    editor.Store();
    EXPECT_EQ(text(QStringLiteral("SELECT TOP 1 biming FROM bibie")), name);
}

} // namespace
