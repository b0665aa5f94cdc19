// The page text of an amount cell: whole cents that pass through untouched must read exactly as
// "##0" writes them, and every other text still goes through the runtime's Val and Format; and the
// cents of a stored amount.
#include "books/store/BookCells.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(BookCells, PageAmountIsWhatHashFormatWrites)
{
    const QStringList cells = {
        u"0"_qs,          u"7"_qs,           u"-7"_qs,          u"12345"_qs,        u"-500"_qs,
        u"100000"_qs,     u"-0"_qs,          u"007"_qs,         u"-007"_qs,         u"1,000.00"_qs,
        u"1000.00"_qs,    u"12.5"_qs,        u"-12.5"_qs,       u"0.49"_qs,         u"2.5"_qs,
        u" 12"_qs,        u"12 "_qs,         u"+12"_qs,         u"1e3"_qs,          u"abc"_qs,
        u"-"_qs,          u"999999999999999"_qs, u"-999999999999999"_qs, u"1234567890123456"_qs,
        u"-1234567890123456"_qs, u"98765432109876543"_qs, u"１２"_qs,
    };
    for (const QString& cell : cells) {
        SCOPED_TRACE(cell.toStdString());
        EXPECT_EQ(books::pageAmount(cell), vb::Format(vb::Val(cell), u"##0"_qs));
    }
    EXPECT_EQ(books::pageAmount(QString()), QString());
}

// A stored amount's cents: the plain texts read by their digits must come to what Val reads, rounded once
// to the cent; past 15 digits exactly, where Val's double would round.
TEST(BookCells, StoredCentsAreWhatValRoundsTo)
{
    const QStringList texts = {
        u"0"_qs,       u"-0"_qs,      u"0.00"_qs,     u"-0.00"_qs,     u"7"_qs,          u"1234.56"_qs,
        u"-1234.56"_qs, u"12.5"_qs,   u"-12.5"_qs,    u"0.01"_qs,      u"-0.01"_qs,      u"007.50"_qs,
        u"1.005"_qs,   u"2.675"_qs,   u"-2.675"_qs,   u"12."_qs,       u".5"_qs,         u"-.5"_qs,
        u" 12.30"_qs,  u"12.30 "_qs,  u"+12"_qs,      u"1e3"_qs,       u"1,000.00"_qs,   u"1 000"_qs,
        u"abc"_qs,     u"-"_qs,       u"12a"_qs,      u"１２"_qs,      u"9999999999999.99"_qs,
        u"-9999999999999.99"_qs, u"999999999999999"_qs, u"99999999999999.99"_qs, u"1234567890123456"_qs,
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(books::storedCents(text), vb::ValCents(text).cents());
        EXPECT_EQ(books::storedCents(QByteArrayView(text.toUtf8())), books::storedCents(text)); // from its bytes
    }
    EXPECT_EQ(books::storedCents(u"99999999999999.99"_qs), 9999999999999999);
    EXPECT_EQ(books::storedCents(QVariant()), std::nullopt);
    EXPECT_EQ(books::storedCents(u""_qs), std::nullopt);
    EXPECT_EQ(books::storedCents(u"  "_qs), std::nullopt);
    EXPECT_EQ(books::storedCents(QByteArrayView("")), std::nullopt);
    EXPECT_EQ(books::storedCents(QByteArrayView("  ")), std::nullopt);
    EXPECT_EQ(books::storedCents(12.345), 1235);
}

TEST(BookCells, CentsCellIsTheNumbersText)
{
    for (const qint64 cents : {qint64(0), qint64(7), qint64(-7), qint64(10), qint64(-100), qint64(123456789012),
                               std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()})
        EXPECT_EQ(books::centsCell(cents), QString::number(cents));
    EXPECT_EQ(books::centsCell(std::nullopt), QString());
}

} // namespace
