/*
 * Checks that 1.27 and 0.61 cm survive the trip through inches as two-decimal text, and that an
 * empty text stays empty.
 */
#include "reports/PageLengths.h"

#include <gtest/gtest.h>

TEST(PageLengths, CentimetresToInchesAndBackKeepTheValues)
{
    for (const QString& cm : {QStringLiteral("1.27"), QStringLiteral("0.61")}) {
        const QString inches = reports::convertLength(cm, false);
        EXPECT_EQ(reports::convertLength(inches, true), cm);
    }
    EXPECT_EQ(reports::convertLength(QStringLiteral("1.27"), false), QStringLiteral("0.50"));
    EXPECT_EQ(reports::convertLength(QString(), true), QString());
}
