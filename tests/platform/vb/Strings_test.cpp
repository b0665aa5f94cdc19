// Text functions: 1-based positions, the original's argument errors, blanks-only trimming and the
// Chinese code page of LenB, Chr and Asc.
#include "VbTestSupport.h"

using namespace vb;

namespace {

TEST(LeftRightMid, CutByOneBasedPositions)
{
    EXPECT_EQ(Left(S("abc"), 2), S("ab"));
    // A count beyond the length gives the whole text, where a negative one raises
    // kInvalidArgument.
    EXPECT_EQ(Left(S("abc"), 5), S("abc"));
    EXPECT_EQ(Left(S("abc"), 0), S(""));
    EXPECT_EQ(Right(S("abc"), 2), S("bc"));
    EXPECT_EQ(Right(S("abc"), 9), S("abc"));
    EXPECT_EQ(Mid(S("abcdef"), 2, 3), S("bcd"));
    EXPECT_EQ(Mid(S("abcdef"), 5, 9), S("ef"));
    EXPECT_EQ(Mid(S("abc"), 2), S("bc"));
    // Any start past the end, whether one past it (4) or further (5), gives an empty text; a start
    // below 1 is an error.
    EXPECT_EQ(Mid(S("abc"), 4), S(""));
    EXPECT_EQ(Mid(S("abc"), 5, 1), S(""));
    EXPECT_EQ(Mid(S("中文字"), 2, 1), S("文"));
    EXPECT_EQ(Mid(S("abc"), 1, 0), S(""));
    // errorOf yields 0 when the call returns, so a missing error shows up as a mismatch here.
    EXPECT_EQ(errorOf([] { Left(S("abc"), -1); }), kInvalidArgument);
    EXPECT_EQ(errorOf([] { Right(S("abc"), -1); }), kInvalidArgument);
    EXPECT_EQ(errorOf([] { Mid(S("abc"), 0); }), kInvalidArgument);
    EXPECT_EQ(errorOf([] { Mid(S("abc"), 1, -1); }), kInvalidArgument);
}

TEST(LenAndLenB, CountCharactersAndCodePageBytes)
{
    EXPECT_EQ(Len(S("中文ab")), 4);
    // Each Chinese character takes two bytes in this code page and each ASCII letter one: 2 × 2 +
    // 2 = 6. UTF-8 would give 8.
    EXPECT_EQ(LenB(S("中文ab")), 6);
    EXPECT_EQ(LenB(S("（１）")), 6);
    EXPECT_EQ(LenB(S("")), 0);
    EXPECT_EQ(Len(S("")), 0);
}

TEST(InStr, FindsFromAStartWithBinaryOrTextCompare)
{
    EXPECT_EQ(InStr(S("abcabc"), S("c")), 3);
    // The result counts from the beginning of the text, not from the start argument: the second
    // "c" is at 6, not at 3.
    EXPECT_EQ(InStr(4, S("abcabc"), S("c")), 6);
    EXPECT_EQ(InStr(S("abc"), S("")), 1);
    // An empty pattern matches at the start position itself.
    EXPECT_EQ(InStr(2, S("abc"), S("")), 2);
    EXPECT_EQ(InStr(S("abc"), S("C")), 0);
    EXPECT_EQ(InStr(1, S("abc"), S("C"), vbTextCompare), 3);
    // A start past the end finds nothing and returns 0; a start of 0 raises the error.
    EXPECT_EQ(InStr(5, S("abc"), S("a")), 0);
    EXPECT_EQ(InStr(S("应收账款-客户"), S("-")), 5);
    EXPECT_EQ(errorOf([] { InStr(0, S("abc"), S("a")); }), kInvalidArgument);
}

TEST(InStrRev, FindsTheLastMatchWithinTheFirstCharacters)
{
    EXPECT_EQ(InStrRev(S("a-b-c"), S("-")), 4);
    // The hyphens stand at 2 and 4. With a limit of 3 the later one is out of reach, with 4 it is
    // found.
    EXPECT_EQ(InStrRev(S("a-b-c"), S("-"), 3), 2);
    EXPECT_EQ(InStrRev(S("a-b-c"), S("-"), 4), 4);
    // The whole match must lie within the limit: the second "bc" takes characters 5 and 6, so 5
    // admits only the one at 2.
    EXPECT_EQ(InStrRev(S("abcabc"), S("bc"), 5), 2);
    EXPECT_EQ(InStrRev(S("abc"), S("x")), 0);
    EXPECT_EQ(InStrRev(S("abc"), S("")), 3);
    // A limit beyond the length is not clamped as in Left; it finds nothing.
    EXPECT_EQ(InStrRev(S("abc"), S("a"), 9), 0);
    EXPECT_EQ(InStrRev(S("aBc"), S("b"), -1, vbTextCompare), 2);
    EXPECT_EQ(errorOf([] { InStrRev(S("abc"), S("a"), 0); }), kInvalidArgument);
}

TEST(Replace, ReturnsTheTextFromStartWithCountedReplacements)
{
    EXPECT_EQ(Replace(S("a,b,c"), S(","), S(";")), S("a;b;c"));
    // Characters before the start are dropped from the result, so this gives "bb" and not "abb".
    EXPECT_EQ(Replace(S("aaa"), S("a"), S("b"), 2), S("bb"));
    EXPECT_EQ(Replace(S("aaa"), S("a"), S("b"), 1, 2), S("bba"));
    EXPECT_EQ(Replace(S("aAa"), S("a"), S("x"), 1, -1, vbTextCompare), S("xxx"));
    EXPECT_EQ(Replace(S("aAa"), S("a"), S("x")), S("xAx"));
    EXPECT_EQ(Replace(S("abc"), S(""), S("x")), S("abc"));
    EXPECT_EQ(Replace(S("abc"), S("b"), S("")), S("ac"));
    EXPECT_EQ(Replace(S("abc"), S("a"), S("x"), 4), S(""));
    EXPECT_EQ(Replace(S("O'Brien"), S("'"), S("''")), S("O''Brien"));
    EXPECT_EQ(errorOf([] { Replace(S("abc"), S("a"), S("b"), 0); }), kInvalidArgument);
}

TEST(TrimAndCase, TrimOnlyBlanks)
{
    EXPECT_EQ(Trim(S("  a b  ")), S("a b"));
    EXPECT_EQ(LTrim(S("  a  ")), S("a  "));
    EXPECT_EQ(RTrim(S("  a  ")), S("  a"));
    // Tab, carriage return and line feed are not blanks and survive.
    EXPECT_EQ(Trim(S("\ta\r\n")), S("\ta\r\n"));
    EXPECT_EQ(Trim(S("   ")), S(""));
    EXPECT_EQ(UCase(S("abc中")), S("ABC中"));
    EXPECT_EQ(LCase(S("ABC中")), S("abc中"));
}

TEST(SpaceAndString, RepeatCharacters)
{
    EXPECT_EQ(Space(3), S("   "));
    EXPECT_EQ(Space(0), S(""));
    EXPECT_EQ(String(3, QLatin1Char('*')), S("***"));
    // Only the first character is repeated, which is why an empty text is refused below.
    EXPECT_EQ(String(2, S("ab")), S("aa"));
    EXPECT_EQ(String(2, S("零")), S("零零"));
    EXPECT_EQ(errorOf([] { Space(-1); }), kInvalidArgument);
    EXPECT_EQ(errorOf([] { String(2, S("")); }), kInvalidArgument);
}

TEST(StrComp, OrdersByCodeOrIgnoringCase)
{
    EXPECT_EQ(StrComp(S("a"), S("b")), -1);
    EXPECT_EQ(StrComp(S("b"), S("a")), 1);
    EXPECT_EQ(StrComp(S("a"), S("a")), 0);
    // By code "a" (97) comes after "A" (65).
    EXPECT_EQ(StrComp(S("a"), S("A")), 1);
    EXPECT_EQ(StrComp(S("a"), S("A"), vbTextCompare), 0);
}

TEST(SplitAndJoin, KeepEmptyPartsAndHonourTheLimit)
{
    // The outer parentheses keep the macro from taking the commas between the braces as its own
    // argument separators.
    EXPECT_EQ(Split(S("a,b,,c"), S(",")), (QStringList{S("a"), S("b"), S(""), S("c")}));
    // An empty text gives no parts at all, not one empty part.
    EXPECT_EQ(Split(S(""), S(",")), QStringList());
    // The limit counts parts, and the last part keeps its remaining delimiters.
    EXPECT_EQ(Split(S("a,b,c"), S(","), 2), (QStringList{S("a"), S("b,c")}));
    EXPECT_EQ(Split(S("a b")), (QStringList{S("a"), S("b")}));
    EXPECT_EQ(Split(S("a,b"), S("")), QStringList{S("a,b")});
    EXPECT_EQ(Split(S("aXbxc"), S("x"), -1, vbTextCompare), (QStringList{S("a"), S("b"), S("c")}));
    EXPECT_EQ(Join(QStringList{S("a"), S("b")}, S("-")), S("a-b"));
    EXPECT_EQ(Join(QStringList{S("a"), S("b")}), S("a b"));
}

TEST(ChrAndAsc, SpeakTheChineseCodePage)
{
    EXPECT_EQ(Chr(65), S("A"));
    EXPECT_EQ(Chr(13) + Chr(10), S("\r\n"));
    EXPECT_EQ(Asc(S("A")), 65);
    EXPECT_EQ(Asc(S("ab")), 97);
    EXPECT_EQ(Asc(S("中")), -10544); // 0xD6D0 as the original's 16-bit Integer
    // Chr takes both forms of the code: 0xD6D0 is 54992, and 54992 - 65536 = -10544.
    EXPECT_EQ(Chr(-10544), S("中"));
    EXPECT_EQ(Chr(0xD6D0), S("中"));
    EXPECT_EQ(Chr(Asc(S("账"))), S("账"));
    EXPECT_EQ(AscW(S("中")), 0x4E2D);
    EXPECT_EQ(ChrW(0x4E2D), S("中"));
    EXPECT_EQ(errorOf([] { Asc(S("")); }), kInvalidArgument);
    EXPECT_EQ(errorOf([] { Chr(70000); }), kInvalidArgument);
}

TEST(Str, LeavesRoomForTheSign)
{
    EXPECT_EQ(Str(5), S(" 5"));
    EXPECT_EQ(Str(-5), S("-5"));
    // The zero before the decimal point is dropped, and the blank stands where a minus would.
    EXPECT_EQ(Str(0.5), S(" .5"));
    EXPECT_EQ(Str(-0.25), S("-.25"));
    EXPECT_EQ(Str(0), S(" 0"));
}

} // namespace
