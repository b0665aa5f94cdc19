// The entry windows' helper module.
#include "support/BookFixture.h"
#include "support/VoucherBook.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/entry/ACCT_PubWindows.h"

#include <QImage>
#include <QListWidget>
#include <QPainter>

using vouchertest::VoucherBookTest;

namespace {

TEST(ACCT_PubText, RateFieldsKeysAndZeros)
{
    const std::pair<int, const char*> rates[] = {{1, "huilv13"}, {2, "huilv1"}, {13, "huilv12"}, {14, ""}, {0, ""}};
    for (const auto& [month, field] : rates)
        EXPECT_EQ(ACCT_Pub::GetRateFieldName(month), QString::fromLatin1(field)) << month;

    QString key;
    ACCT_Pub::ConvertKeyCodeToChar(97, key);
    EXPECT_EQ(key, QStringLiteral("1"));
    ACCT_Pub::ConvertKeyCodeToChar(65, key);
    EXPECT_EQ(key, QStringLiteral("A"));

    for (const auto& [in, out] : {std::pair{"007", "7"}, std::pair{"000", ""}, std::pair{"100", "100"}}) {
        QString text = QString::fromLatin1(in);
        ACCT_Pub::TrimLeadingZeros(text);
        EXPECT_EQ(text, QString::fromLatin1(out)) << in;
    }
}

TEST(ACCT_PubText, IsValidDayKnowsMonthLengthsAndLeapYears)
{
    struct Case {
        const char* day;
        const char* month;
        const char* year;
        bool valid;
        const char* rewritten;
    };
    const Case cases[] = {
        {"29", "2", "1999", false, "29"}, {"29", "2", "2000", true, "29"}, {"29", "2", "2004", true, "29"},
        {"28", "2", "1999", true, "28"},  {"05", "4", "2024", true, "5"},  {"31", "4", "2024", false, "31"},
        {"31", "12", "2024", true, "31"}, {"0", "1", "2024", false, "0"},  {"x", "1", "2024", false, "x"},
        {"40", "13", "2024", true, "40"},
    };
    for (const Case& c : cases) {
        QString day = QString::fromLatin1(c.day);
        EXPECT_EQ(ACCT_Pub::IsValidDay(day, QString::fromLatin1(c.month), QString::fromLatin1(c.year)), c.valid)
            << c.day << "/" << c.month << "/" << c.year;
        EXPECT_EQ(day, QString::fromLatin1(c.rewritten));
    }
}

TEST(ACCT_PubDrawing, TextIsCutToItsCellAndTheCellToTheLimit)
{
    QImage image(300, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter painter(&image);
    ACCT_Pub::Rect cell{10, 5, 200, 35};
    const ACCT_Pub::Rect limit{0, 0, 60, 40};
    ACCT_Pub::DrawCellText(painter, cell, limit, QStringLiteral("一段比格子宽得多的摘要文字"), Qt::black);
    painter.end();

    EXPECT_EQ(cell.right, 60);
    EXPECT_EQ(image.pixelColor(150, 20), QColor(Qt::red)); // nothing drawn past the cut cell
    QPainter measure(&image);
    const QString shown = ACCT_Pub::FittingText(measure, QStringLiteral("一段比格子宽得多的摘要文字"), 50);
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_LT(QFontMetrics(measure.font()).horizontalAdvance(shown), 50);
    EXPECT_TRUE(QStringLiteral("一段比格子宽得多的摘要文字").startsWith(shown));
}

class ACCT_PubBookTest : public VoucherBookTest {};

TEST_F(ACCT_PubBookTest, ResetVoucherNumberTakesTheNumericallyLastVoucher)
{
    for (int number : {1, 2, 10})
        addLine(number, QStringLiteral("1001"), QStringLiteral("1.00"), QString(),
                {{QStringLiteral("ue"), QStringLiteral("3")}, {QStringLiteral("fperiod"), QStringLiteral("202403")}});

    mdlGlobal::gstrNextYearDate = QStringLiteral("2025-1-1");
    ACCT_Pub::ResetVoucherNumber(QStringLiteral("记"), QStringLiteral("3"));
    mdlGlobal::gstrNextYearDate.clear();
    EXPECT_EQ(text(QStringLiteral("SELECT pzh3 FROM m4box WHERE lb = '记'")), QStringLiteral("0"));

    ACCT_Pub::ResetVoucherNumber(QStringLiteral("记"), QStringLiteral("3"));
    EXPECT_EQ(text(QStringLiteral("SELECT pzh3 FROM m4box WHERE lb = '记'")), QStringLiteral("10"));
    ACCT_Pub::ResetVoucherNumber(QStringLiteral("记"), QStringLiteral("4")); // no voucher: left alone
    EXPECT_EQ(text(QStringLiteral("SELECT pzh4 FROM m4box WHERE lb = '记'")), QStringLiteral("0"));
}

TEST_F(ACCT_PubBookTest, VoucherWordAndSummaryPhrases)
{
    ACCT_Pub::SetCurrentVoucherWord(QStringLiteral("转"));
    EXPECT_EQ(column(QStringLiteral("SELECT lb FROM m4box WHERE tcbj = True")), QStringList{QStringLiteral("转")});

    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM qpyk"));
    for (const char* phrase : {"收到货款", "", "收到货款", "O'Brien 的报销"})
        ACCT_Pub::AddSummaryPhrase(QString::fromUtf8(phrase));
    EXPECT_EQ(column(QStringLiteral("SELECT zy FROM qpyk")),
              (QStringList{QStringLiteral("收到货款"), QStringLiteral("O'Brien 的报销")}));
}

TEST_F(ACCT_PubBookTest, ItemsOfACategoryAreFoundByLiteralText)
{
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM kehu"));
    addCustomer(QStringLiteral("002"), QStringLiteral("乙公司"));
    addCustomer(QStringLiteral("001"), QStringLiteral("甲公司"));
    addCustomer(QStringLiteral("003"), QStringLiteral("50%折扣'店"));
    QWidget form;
    auto* items = new QListWidget(&form);
    items->setObjectName(QStringLiteral("ListXm"));
    auto* codes = new QListWidget(&form);
    codes->setObjectName(QStringLiteral("lstZjm"));
    auto* names = new QListWidget(&form);
    names->setObjectName(QStringLiteral("LstHmc"));

    ACCT_Pub::FillItemList(QStringLiteral("客户"), form);
    ASSERT_EQ(items->count(), 3);
    EXPECT_EQ(items->item(0)->text(), QStringLiteral("001-甲公司"));

    ACCT_Pub::SearchItemsByName(QStringLiteral("客户"), QStringLiteral("%折扣'"), form);
    ASSERT_EQ(codes->count(), 1);
    EXPECT_EQ(codes->item(0)->text(), QStringLiteral("003"));
    EXPECT_EQ(names->item(0)->text(), QStringLiteral("50%折扣'店"));

    EXPECT_TRUE(ACCT_Pub::ItemCodeExists(QStringLiteral("客户"), QStringLiteral("002")));
    EXPECT_FALSE(ACCT_Pub::ItemCodeExists(QStringLiteral("客户"), QStringLiteral("' OR '1'='1")));
    EXPECT_FALSE(ACCT_Pub::ItemCodeExists(QStringLiteral("没有的类别"), QStringLiteral("002")));
}

TEST_F(ACCT_PubBookTest, SettingsComeFromTheBook)
{
    setSettings({{QStringLiteral("hlxsws"), 0}, {QStringLiteral("modiidword"), true}});
    EXPECT_EQ(ACCT_Pub::GetExchangeRateDigit(), 4);
    EXPECT_EQ(ACCT_Pub::GetPeriodMonth(), QStringLiteral("5"));
    EXPECT_TRUE(ACCT_Pub::IsPeriodClosed(QStringLiteral("4")));
    EXPECT_FALSE(ACCT_Pub::IsPeriodClosed(QStringLiteral("5")));
    EXPECT_TRUE(ACCT_Pub::CanModifyVoucherNumber(false, QString()));
    EXPECT_FALSE(ACCT_Pub::CanModifyVoucherNumber(false, QStringLiteral("FD")));
    EXPECT_FALSE(ACCT_Pub::CanModifyVoucherNumber(true, QString()));
}

} // namespace
