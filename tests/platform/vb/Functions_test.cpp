// The runtime by name, as the SQL engine calls it: the same results as the direct calls, SQL's Null
// rules, and errors for unknown names and argument counts.
#include "VbTestSupport.h"

#include "support/TestEnvironment.h"

using namespace vb;

namespace {

// Calls the functions through callFunction, with a name and a list of arguments; this helper
// spares the tests the conversion of the name. The tests compare the results with fixed values,
// then check how Null passes through, that empty texts are not null strings, and which error
// numbers bad calls raise. The clock functions come last and need a live TestEnvironment. Optional
// arguments are left out by passing a shorter list.
QVariant call(const char* name, const QVariantList& args) { return callFunction(S(name), args); }

TEST(CallFunction, GivesTheDirectCallsResults)
{
    // Val stops at the comma and gives 1, while CDbl accepts it as a thousands separator.
    EXPECT_EQ(call("Val", {V("1,234")}).toDouble(), 1.0);
    // Names are matched without regard to case, and Val ignores what follows the number.
    EXPECT_EQ(call("VAL", {V(" 12.5元")}).toDouble(), 12.5);
    EXPECT_EQ(call("val", {QVariant(7.25)}).toDouble(), 7.25);
    EXPECT_EQ(call("CDbl", {V("1,234.5")}).toDouble(), 1234.5);
    // Conversions to whole numbers send a half to the even neighbour: 2.5 to 2 here, 3.5 to 4
    // below.
    EXPECT_EQ(call("CInt", {V("2.5")}).toInt(), 2);
    EXPECT_EQ(call("CLng", {3.5}).toInt(), 4);
    EXPECT_EQ(call("CStr", {0.1 + 0.2}).toString(), S("0.3"));
    // Int goes down, not towards zero.
    EXPECT_EQ(call("Int", {-2.5}).toDouble(), -3.0);
    EXPECT_EQ(call("Round", {2.675, 2}).toDouble(), 2.68);
    EXPECT_EQ(call("Format", {1234.5, V("##,##0.00")}).toString(), S("1,234.50"));
    EXPECT_EQ(call("Format", {V("2005-3-7"), V("yyyy-mm-dd")}).toString(), S("2005-03-07"));
    EXPECT_EQ(call("Format", {12}).toString(), S("12"));
    EXPECT_EQ(call("Left", {V("abc"), 2}).toString(), S("ab"));
    EXPECT_EQ(call("Mid", {V("abcdef"), 2, 3}).toString(), S("bcd"));
    EXPECT_EQ(call("Mid", {V("abc"), 2}).toString(), S("bc"));
    // Arguments are converted as needed: the number is read as a text, and the start given as a
    // text is read as a number.
    EXPECT_EQ(call("Mid", {12345, V("2"), 2}).toString(), S("23"));
    EXPECT_EQ(call("Len", {V("中文ab")}).toInt(), 4);
    // Chinese characters count as two bytes and ASCII ones as one: 2 × 2 + 2.
    EXPECT_EQ(call("LenB", {V("中文ab")}).toInt(), 6);
    EXPECT_EQ(call("InStr", {V("a-b"), V("-")}).toInt(), 2);
    // With a leading start position the search begins there, but the result still counts from the
    // beginning of the text.
    EXPECT_EQ(call("InStr", {3, V("a-b-c"), V("-")}).toInt(), 4);
    // The fourth argument, 1, makes the comparison ignore case.
    EXPECT_EQ(call("InStr", {1, V("abc"), V("B"), 1}).toInt(), 2);
    EXPECT_EQ(call("Replace", {V("a'b"), V("'"), V("''")}).toString(), S("a''b"));
    EXPECT_EQ(call("Trim", {V("  a  ")}).toString(), S("a"));
    EXPECT_EQ(call("UCase", {V("ab")}).toString(), S("AB"));
    EXPECT_EQ(call("String", {3, V("0")}).toString(), S("000"));
    // A number as the second argument is a character code; 42 is the asterisk.
    EXPECT_EQ(call("String", {2, 42}).toString(), S("**"));
    EXPECT_EQ(call("Chr", {65}).toString(), S("A"));
    EXPECT_EQ(call("Asc", {V("A")}).toInt(), 65);
    EXPECT_EQ(call("DateSerial", {2005, 13, 0}).toDateTime(), DT(2005, 12, 31));
    EXPECT_EQ(call("DateAdd", {V("m"), 1, V("2004-1-31")}).toDateTime(), DT(2004, 2, 29));
    EXPECT_EQ(call("DateDiff", {V("d"), V("2000-2-28"), V("2000-3-1")}).toLongLong(), 2);
    EXPECT_EQ(call("DatePart", {V("q"), V("2005-11-7")}).toInt(), 4);
    EXPECT_EQ(call("Year", {V("2005-3-7 10:00:00")}).toInt(), 2005);
    EXPECT_EQ(call("Month", {V("2005年3月7日")}).toInt(), 3);
    EXPECT_EQ(call("Day", {DT(2005, 3, 7)}).toInt(), 7);
    EXPECT_EQ(call("Weekday", {V("2024-3-5")}).toInt(), 3);
    // The time is cut off, leaving midnight.
    EXPECT_EQ(call("DateValue", {V("2005-3-7 10:30:00")}).toDateTime(), DT(2005, 3, 7));
    EXPECT_EQ(call("CDate", {V("2005/3/7")}).toDateTime(), DT(2005, 3, 7));
    EXPECT_TRUE(call("IsNumeric", {V("1,234")}).toBool());
    EXPECT_FALSE(call("IsDate", {V("2005-2-30")}).toBool());
}

TEST(CallFunction, FollowsTheNullRulesOfQueries)
{
    for (const char* name : {"Val", "CStr", "CDbl", "CInt", "Int", "Abs", "Left", "Mid", "Len", "Trim", "UCase",
                             "Year", "Month", "CDate", "DateValue"}) {
        QVariantList args{Null()};
        // These two require a second argument; with Null alone they would raise an error for the
        // argument count before the Null rule could be seen.
        if (QByteArray(name) == "Left" || QByteArray(name) == "Mid")
            args.append(1);
        EXPECT_FALSE(call(name, args).isValid()) << name;
    }
    EXPECT_FALSE(call("DateAdd", {V("d"), 1, Null()}).isValid());
    // Format does not pass Null on but gives an empty text, as does Nz without a replacement.
    EXPECT_EQ(call("Format", {Null(), V("0.00")}), QVariant(QStringLiteral("")));
    EXPECT_EQ(call("Format", {Null()}), QVariant(QStringLiteral("")));
    EXPECT_EQ(call("Nz", {Null(), 0}).toInt(), 0);
    EXPECT_EQ(call("Nz", {Null()}), QVariant(QStringLiteral("")));
    EXPECT_EQ(call("Nz", {V("x"), 0}), V("x"));
    // A Null condition counts as false. A Null in the chosen branch is handed back as it is.
    EXPECT_EQ(call("IIf", {Null(), V("a"), V("b")}), V("b"));
    EXPECT_EQ(call("IIf", {-1, Null(), V("b")}), Null());
    EXPECT_TRUE(call("IsNull", {Null()}).toBool());
    EXPECT_FALSE(call("IsNumeric", {Null()}).toBool());
}

TEST(CallFunction, TextResultsAreNeverNull)
{
    // QString tells a null string from an empty one, and a plain comparison with an empty text
    // would not notice the difference.
    EXPECT_FALSE(call("Mid", {V("abc"), 9}).toString().isNull());
    EXPECT_FALSE(call("Left", {V("abc"), 0}).toString().isNull());
    EXPECT_FALSE(call("Trim", {V("   ")}).toString().isNull());
}

TEST(CallFunction, RaisesForBadNamesArgumentsAndValues)
{
    EXPECT_TRUE(isFunction(S("format")));
    EXPECT_TRUE(isFunction(S("DateSerial")));
    EXPECT_FALSE(isFunction(S("Shell")));
    EXPECT_EQ(errorOf([] { call("Shell", {V("x")}); }), kInvalidArgument);
    // A missing argument raises the same number as an unknown name.
    EXPECT_EQ(errorOf([] { call("Left", {V("abc")}); }), kInvalidArgument);
    EXPECT_EQ(errorOf([] { call("Val", {}); }), kInvalidArgument);
    EXPECT_EQ(errorOf([] { call("CDbl", {V("abc")}); }), kTypeMismatch);
    // Past the 32-bit range of a Long.
    EXPECT_EQ(errorOf([] { call("CLng", {1e12}); }), kOverflow);
    EXPECT_EQ(errorOf([] { call("Mid", {V("abc"), 0}); }), kInvalidArgument);
}

TEST(CallFunction, ClockFunctionsReadTheSeam)
{
    // Built without a moment, the environment sets the clock to 2024-3-5 10:00, and the expected
    // values below rest on that default.
    testsupport::TestEnvironment env;
    EXPECT_EQ(call("Date", {}).toDateTime(), DT(2024, 3, 5));
    EXPECT_EQ(call("Now", {}).toDateTime(), DT(2024, 3, 5, 10));
    EXPECT_EQ(call("Timer", {}).toDouble(), 36000.0);
    EXPECT_EQ(Format(call("Time", {}), S("hh:nn")), S("10:00"));
}

} // namespace
