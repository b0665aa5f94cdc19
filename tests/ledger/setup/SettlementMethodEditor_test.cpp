// Settlement methods on a real book: the length in the Chinese code page, duplicates, rename and delete.
#include "support/ChartBook.h"

#include "ledger/store/SettlementMethodEditor.h"
#include "core/mdlDAO.h"

using namespace charttest;

namespace {

// Every test starts with xjsfs holding the single method Cash, stored through the editor itself,
// so that the duplicate and rename cases have a known name to meet.
class SettlementTest : public ChartBookTest {
protected:
    void SetUp() override
    {
        ChartBookTest::SetUp();
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xjsfs"));
        SettlementMethodEditor editor;
        editor.name = QStringLiteral("Cash");
        editor.Store();
    }
    static QStringList methods() { return column(QStringLiteral("SELECT x1 FROM xjsfs")); }
};

TEST_F(SettlementTest, ChecksLengthInBytesAndDuplicatesIgnoringCase)
{
    // The fields are the loaded name, the typed name, the message and the error flag. Four Chinese
    // characters take 8 bytes and pass; six take 12, over the limit of 10, and only that case
    // raises the flag. A loaded name left as it was passes, but changing only its case is refused
    // as a duplicate.
    const std::tuple<const char*, const char*, const char*, bool> cases[] = {
        {"", "现金支票", "", false},
        {"", "银行承兑汇票", "结算方式名称不能超过5个汉字或10个字符！", true},
        {"", "cash ", "结算方式名称【cash 】已经存在，请重新输入！", false},
        {"Cash", "Cash", "", false},
        {"Cash", "CASH", "结算方式名称【CASH】已经存在，请重新输入！", false},
    };
    for (const auto& [loaded, typed, expected, isError] : cases) {
        SettlementMethodEditor editor(QString::fromUtf8(loaded));
        editor.name = QString::fromUtf8(typed);
        bool error = false;
        EXPECT_EQ(editor.Check(&error), QString::fromUtf8(expected)) << typed;
        EXPECT_EQ(error, isError) << typed;
    }
}

TEST_F(SettlementTest, AddRenameAndDelete)
{
    SettlementMethodEditor adder;
    adder.name = QStringLiteral("现金支票");
    adder.Store();
    // Storing a new method empties the name, so the same editor can take the next one.
    EXPECT_TRUE(adder.name.isEmpty());

    SettlementMethodEditor renamer(QStringLiteral("Cash"));
    renamer.name = QStringLiteral("电汇");
    renamer.Store();
    // The renamed method is expected in the place Cash had, ahead of the one added after it.
    EXPECT_EQ(methods(), (QStringList{QStringLiteral("电汇"), QStringLiteral("现金支票")}));

    EXPECT_TRUE(SettlementMethodEditor::DeleteMethod(QStringLiteral("电汇")));
    EXPECT_TRUE(SettlementMethodEditor::DeleteMethod(QStringLiteral("现金支票")));
    EXPECT_TRUE(methods().isEmpty());
}

} // namespace
