// New books made from the real model database (built once per test binary by the data step's own code):
// the industry position rules, the code structure, the settings and rights rows, failures, the wizard,
// the security file and the sample book.
#include "bookadmin/store/ModelBuild.h"
#include "core/basFile.h"
#include "bookadmin/store/ModelRows.h"
#include "bookadmin/store/NewAcctBook.h"
#include "bookadmin/SYS_AcctBook_Create.h"
#include "bookadmin/SYS_AcctBook_Create_yskm.h"
#include "core/basFile.h"
#include "platform/app/App.h"
#include "platform/jet/Jet.h"
#include "platform/vb/vb.h"
#include "core/CBaseInfo.h"
#include "users/store/UserBLL.h"
#include "core/ValidationErrors.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "print/engine/CAccountDesign.h"
#include "print/engine/CVoucherDesign.h"
#include "ModelBook.h"
#include "support/BookFixture.h"
#include "support/CapturedLog.h"
#include "support/Keys.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <QTemporaryDir>

#include <map>

namespace {

using NewAcctBook::BookSpec;

using testsupport::kDataDir;

using modelbook::CachedModel;

// Each test starts with a new security file, an open workgroup session and its own copy of the
// model, but with no book. Tests make books through make() or through the wizard, then inspect
// them with column() and scalar(), which open the file separately from the application's open
// book.
class NewBookTest : public testsupport::AppFixture {
protected:
    void SetUp() override
    {
        ModelBuild::BuildSecurityFile(app::appPath(QStringLiteral("System.mdw")), QString());
        mdlDAO::OpenWorkgroupSession();
        // The copy lets a test damage the model, for example by dropping a chart table, without
        // harming the cached one that the other tests share.
        ASSERT_TRUE(QFile::copy(CachedModel(), app::appPath(QStringLiteral("Corvane.MDL"))));
        mdlGlobal::gstrUserName = QStringLiteral("系统管理员");
        mdlGlobal::gstrUserPID = QStringLiteral("12345678");
    }
    void TearDown() override { testsupport::CloseBookAndSession(); }

    QString model() const { return app::appPath(QStringLiteral("Corvane.MDL")); }

    // Every file of the application folder, hidden ones included.
    static QStringList folderFiles()
    {
        // Half-made books have names that start with a dot, so without the Hidden flag a leftover
        // would go unnoticed. Sorting by name lets two listings be compared directly.
        return QDir(app::appFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Position is an index into ReadIndustries, not a TradeID. A negative position means a book
    // without an industry, and the trade is then left as BookSpec sets it. Because the position is
    // looked up in the model copy, SetUp must have run.
    static BookSpec spec(const QString& file, int position, std::array<int, 6> lengths, int levels)
    {
        BookSpec s;
        s.fileName = file;
        s.bookName = QStringLiteral("测试单位");
        s.controller = QStringLiteral("王会计");
        s.levels = levels;
        s.lengths = lengths;
        s.startYear = 2024;
        s.startMonth = 3;
        s.industryPosition = position;
        s.userName = mdlGlobal::gstrUserName;
        s.userPID = mdlGlobal::gstrUserPID;
        if (position >= 0)
            s.tradeId = NewAcctBook::ReadIndustries(app::appPath(QStringLiteral("Corvane.MDL"))).at(size_t(position)).tradeId;
        return s;
    }

    QString make(const BookSpec& s)
    {
        // A failure is recorded but does not stop the test, so the path is returned even when no
        // book was made.
        EXPECT_NO_THROW(NewAcctBook::CreateBook(s));
        return NewAcctBook::BookPath(s.fileName);
    }

    // Values of one column of a book, in stored order.
    static QStringList column(const QString& book, const QString& sql)
    {
        auto db = mdlDAO::workspace().openDatabase(book, true);
        QStringList out;
        auto rs = db->openRecordset(sql);
        // Null is turned into the visible text "<null>", so a list can tell it from an empty text.
        for (; !rs->eof(); rs->moveNext())
            out << vb::Nz(rs->field(0), QStringLiteral("<null>")).toString();
        rs->close();
        db->close();
        return out;
    }
    static QVariant scalar(const QString& book, const QString& sql)
    {
        // The database is opened and closed within the call, so no handle on the file remains when
        // the test goes on to create, compare or open books.
        auto db = mdlDAO::workspace().openDatabase(book, true);
        const QVariant v = db->scalar(sql);
        db->close();
        return v;
    }

    // Every account's parent exists and every code has the cumulative length of its level.
    static void expectChartTree(const QString& book, const std::array<int, 6>& lengths)
    {
        auto db = mdlDAO::workspace().openDatabase(book, true);
        // Rows without a code are left out, since they have no place in the tree; the total row 合计
        // is one of them.
        auto rs = db->openRecordset(QStringLiteral("SELECT [facctid], [sjkm] FROM [qpyeyjlj] WHERE [facctid] IS NOT NULL"));
        QSet<QString> codes;
        std::vector<std::pair<QString, QString>> rows;
        for (; !rs->eof(); rs->moveNext()) {
            rows.emplace_back(rs->field(0).toString(), vb::Nz(rs->field(1), QString()).toString());
            codes.insert(rows.back().first);
        }
        rs->close();
        db->close();
        // The set keeps one entry for each code, so it is smaller than the row list as soon as a
        // code repeats.
        EXPECT_EQ(codes.size(), qsizetype(rows.size())) << "duplicate codes";
        std::map<QString, int> depth;
        for (const auto& [code, parent] : rows) {
            int level = 1;
            // Climbs from the account to its root and counts the steps. With lengths 4, 2, 2, an
            // account under 112201, itself under 1122, takes two steps up, so it is at level 3 and
            // its code must have 4 + 2 + 2 = 8 characters. A parent that is not in the list ends
            // the climb with a failure.
            for (QString p = parent; !p.isEmpty();) {
                ++level;
                const auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.first == p; });
                if (it == rows.end()) {
                    ADD_FAILURE() << "parent " << p.toStdString() << " of " << code.toStdString() << " missing";
                    break;
                }
                p = it->second;
            }
            int total = 0;
            for (int i = 0; i < level; ++i)
                total += lengths[size_t(i)];
            EXPECT_EQ(code.size(), total) << code.toStdString() << " at level " << level;
            // The right length is not enough: the code must also begin with its parent's code.
            // Top-level accounts have no parent and skip this.
            if (!parent.isEmpty()) {
                EXPECT_TRUE(code.startsWith(parent)) << code.toStdString();
            }
        }
    }
};

// ---------------------------------------------------------------- the industry position rules

TEST_F(NewBookTest, WizardMakesABookForEveryIndustryFollowingThePositionRules)
{
    struct Rule {
        int level1;
        int level3Bound;
        enum { Own, None, General } cashFlow;
    };
    // Restates the rules independently of NewAcctBook. Position 4 gives level-one length 4, no
    // bound and its own cash-flow rows; position 5 gives 3, no bound and none; position 7 gives 4
    // and none; position 19 gives 4, bound 2 and the general rows. The rules go by place in the
    // list, so reordering the industries changes the result.
    auto ruleAt = [](int p) {
        const bool wide = p <= 4 || p == 7 || p == 19 || p == 20;
        const bool bound = p <= 3 || p == 19;
        return Rule{wide ? 4 : 3, bound ? 2 : 0, p <= 4 ? Rule::Own : p <= 7 ? Rule::None : Rule::General};
    };
    const auto industries = NewAcctBook::ReadIndustries(model());
    // Stops the test when the list is too short to reach the special positions 19 and 20.
    ASSERT_GE(industries.size(), 27u);
    for (int p = 0; p < int(industries.size()); ++p) {
        SCOPED_TRACE(QStringLiteral("position %1, TradeID %2").arg(p).arg(industries[size_t(p)].tradeId).toStdString());
        const Rule rule = ruleAt(p);
        EXPECT_EQ(NewAcctBook::Level1Length(p), rule.level1);
        EXPECT_EQ(NewAcctBook::Level3LowerBound(p), rule.level3Bound);

        // A fresh wizard is walked from the start for each industry, so no choice carries over
        // from the one before.
        SYS_AcctBook_Create wizard;
        wizard.Forward();
        wizard.findChild<QLineEdit*>(QStringLiteral("txtAccountFileName"))->setText(QStringLiteral("hy%1").arg(p));
        wizard.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("行业%1").arg(p));
        wizard.Forward();
        ASSERT_EQ(wizard.currentPage(), 2);
        wizard.findChild<QListWidget*>(QStringLiteral("lstTrade"))->setCurrentRow(p);
        wizard.Forward();
        wizard.Forward();
        ASSERT_EQ(wizard.currentPage(), 4);
        // The industry fixes the level-one length, so the box shows it and is locked. The
        // level-three box stays open but cannot go below the bound.
        EXPECT_EQ(wizard.findChild<QSpinBox*>(QStringLiteral("Text5"))->value(), rule.level1);
        EXPECT_FALSE(wizard.findChild<QSpinBox*>(QStringLiteral("Text5"))->isEnabled());
        EXPECT_EQ(wizard.findChild<QSpinBox*>(QStringLiteral("Text7"))->minimum(), rule.level3Bound);
        // Three levels are chosen here and the lengths of levels two and three are left as the
        // wizard offers them; the chart check below expects 2 and 2.
        wizard.findChild<QSpinBox*>(QStringLiteral("Text4"))->setValue(3);
        wizard.Forward();
        wizard.findChild<QLineEdit*>(QStringLiteral("Text11"))->setText(QStringLiteral("王会计"));
        // The answer must be queued before Forward, because leaving this page asks the question at
        // once. The test sets no date, so 2024年 3月 is what the wizard itself offers.
        env.dialogs().expectMsgBox(QStringLiteral("您的账套启用期间是 2024年 3月？"), dialogs::vbYes);
        wizard.Forward();
        ASSERT_EQ(wizard.currentPage(), 6);
        // Going forward from page 6 creates the book. The assertion after it shows the wizard's
        // own error text if that failed.
        wizard.Forward();
        ASSERT_FALSE(wizard.newBookPath().isEmpty()) << wizard.errorText().toStdString();
        const QString book = wizard.newBookPath();
        EXPECT_EQ(book, app::appPath(QStringLiteral("hy%1.qpl").arg(p)));

        EXPECT_EQ(scalar(book, QStringLiteral("SELECT [TradeID] FROM [qpls]")).toInt(), industries[size_t(p)].tradeId);
        // Accounts without a parent are the top level, so each of their codes must have exactly
        // the level-one length.
        const QStringList level1 =
            column(book, QStringLiteral("SELECT [facctid] FROM [qpyeyjlj] WHERE [sjkm] IS NULL AND [facctid] IS NOT NULL"));
        ASSERT_FALSE(level1.isEmpty());
        for (const QString& code : level1)
            EXPECT_EQ(code.size(), rule.level1) << code.toStdString();
        expectChartTree(book, {rule.level1, 2, 2, 0, 0, 0});

        // The kept rows are compared with the model's total: an industry with cash-flow rows must
        // keep some of them but not the whole table.
        const QStringList kept = column(book, QStringLiteral("SELECT [Dm] FROM [现金流量表]"));
        const int modelRows = scalar(model(), QStringLiteral("SELECT COUNT(*) FROM [现金流量表]")).toInt();
        switch (rule.cashFlow) {
        case Rule::None:
            EXPECT_TRUE(kept.isEmpty());
            break;
        case Rule::Own:
        case Rule::General: {
            // A kept code is the prefix plus two characters: TradeID 25 gives four characters
            // starting with 25, the general set three starting with 0. The length is checked as
            // well because one TradeID can begin with the digits of another: a code 25xx also
            // starts with 2.
            const QString prefix = rule.cashFlow == Rule::Own ? QString::number(industries[size_t(p)].tradeId) : QStringLiteral("0");
            EXPECT_FALSE(kept.isEmpty());
            EXPECT_LT(kept.size(), modelRows);
            for (const QString& dm : kept)
                EXPECT_TRUE(dm.size() == prefix.size() + 2 && dm.startsWith(prefix)) << dm.toStdString();
            break;
        }
        }
    }
}

TEST_F(NewBookTest, LevelThreeLengthCutsOrWidensThePresetChart)
{
    // an industry whose chart has level-3 accounts (the routine takes any level-3 length; the wizard's
    // lower bound keeps these industries at 2 or more)
    const auto industries = NewAcctBook::ReadIndustries(model());
    int position = -1;
    int l1 = 0;
    int level3 = 0;
    // Takes the first industry whose chart has codes four characters longer than level one, which
    // are the level-three accounts of a 2-2 structure. Their number is kept as the yardstick for
    // the books below.
    for (int p = 0; p < int(industries.size()) && position < 0; ++p) {
        const QString table = NewAcctBook::ChartTable(industries[size_t(p)].tradeId);
        const int count = scalar(model(), QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE Len([kmdm])=%2")
                                              .arg(table)
                                              .arg(NewAcctBook::Level1Length(p) + 4))
                              .toInt();
        if (count > 0) {
            position = p;
            l1 = NewAcctBook::Level1Length(p);
            level3 = count;
        }
    }
    ASSERT_GE(position, 0);

    // Widening must keep the same number of level-three accounts with longer codes: for a
    // level-one length of 4 they grow from 8 to 4 + 4 + 3 = 11 characters.
    const QString wide = make(spec(QStringLiteral("w43"), position, {l1, 4, 3, 0, 0, 0}, 3));
    expectChartTree(wide, {l1, 4, 3, 0, 0, 0});
    EXPECT_EQ(scalar(wide, QStringLiteral("SELECT COUNT(*) FROM [qpyeyjlj] WHERE Len([facctid])=%1").arg(l1 + 7)).toInt(),
              level3);

    // One digit for level three shortens the codes to l1 + 3, and still none may be lost or
    // merged. expectChartTree would report two codes that had become equal.
    const QString oneDigit = make(spec(QStringLiteral("w21"), position, {l1, 2, 1, 0, 0, 0}, 3));
    expectChartTree(oneDigit, {l1, 2, 1, 0, 0, 0});
    EXPECT_EQ(scalar(oneDigit, QStringLiteral("SELECT COUNT(*) FROM [qpyeyjlj] WHERE Len([facctid])=%1").arg(l1 + 3)).toInt(),
              level3);

    // With two levels the level-three accounts are dropped altogether, so no code may be longer
    // than l1 + 2.
    const QString none = make(spec(QStringLiteral("w2"), position, {l1, 2, 0, 0, 0, 0}, 2));
    EXPECT_EQ(scalar(none, QStringLiteral("SELECT COUNT(*) FROM [qpyeyjlj] WHERE Len([facctid])>%1").arg(l1 + 2)).toInt(), 0);
    expectChartTree(none, {l1, 2, 0, 0, 0, 0});
}

TEST_F(NewBookTest, WithoutIndustryTheThreeDigitCodesAreWidenedToLevelOne)
{
    // The accounts given to a book without an industry have three-digit codes. With a level-one
    // length of 5, 101 becomes 10001 and the short form must be gone.
    const QString widened = make(spec(QStringLiteral("km5"), -1, {5, 2, 2, 0, 0, 0}, 3));
    const QStringList codes = column(widened, QStringLiteral("SELECT [facctid] FROM [qpyeyjlj] WHERE [facctid] IS NOT NULL"));
    EXPECT_TRUE(codes.contains(QStringLiteral("10001")));
    EXPECT_FALSE(codes.contains(QStringLiteral("101")));
    for (const QString& code : codes)
        EXPECT_EQ(code.size(), 5) << code.toStdString();
    // The total row has no code to widen and must keep its Null instead of getting a padded one.
    EXPECT_EQ(scalar(widened, QStringLiteral("SELECT [facctid] FROM [qpyeyjlj] WHERE [kmname]='合计'")).isNull(), true);
    EXPECT_EQ(scalar(widened, QStringLiteral("SELECT [TradeID] FROM [qpls]")).toInt(), 0);
    EXPECT_EQ(scalar(widened, QStringLiteral("SELECT COUNT(*) FROM [现金流量表]")).toInt(), 0);

    // When level one is three digits long the codes stay as they are.
    const QString kept = make(spec(QStringLiteral("km3"), -1, {3, 2, 2, 0, 0, 0}, 3));
    EXPECT_TRUE(column(kept, QStringLiteral("SELECT [facctid] FROM [qpyeyjlj]")).contains(QStringLiteral("101")));
}

// ---------------------------------------------------------------- code structure

TEST(NewAcctBookRules, CodeStructureChecks)
{
    struct Case {
        int levels;
        std::array<int, 6> lengths;
        QString message;
    };
    // An empty message means the structure is accepted. The limit is tested from both sides:
    // 3-2-2-2-2-4 makes 15 and passes, while 4-2-2-2-2-4 and 4-4-8 make 16 and fail. A level that
    // is in use but has length 0 is named in its message, and zero levels get a message of their
    // own.
    const std::vector<Case> cases = {
        {6, {3, 2, 2, 2, 2, 2}, {}},
        {6, {4, 2, 2, 2, 2, 2}, {}},
        {6, {3, 2, 2, 2, 2, 4}, {}}, // 15: the longest code a book may have
        {6, {3, 2, 2, 2, 2, 5}, QStringLiteral("科目代码总长度不能超过15！")},
        {6, {4, 2, 2, 2, 2, 4}, QStringLiteral("科目代码总长度不能超过15！")},
        {3, {3, 2, 2, 0, 0, 0}, {}},
        {3, {4, 4, 8, 0, 0, 0}, QStringLiteral("科目代码总长度不能超过15！")},
        {4, {3, 2, 2, 0, 0, 0}, QStringLiteral("请选择四级科目代码长度！")},
        {3, {3, 2, 0, 0, 0, 0}, QStringLiteral("请选择三级科目代码长度！")},
        {0, {3, 0, 0, 0, 0, 0}, QStringLiteral("请选择会计科目级数！")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NewAcctBook::CheckCodeStructure(c.levels, c.lengths), c.message);
}

TEST_F(NewBookTest, WizardRefusesATotalLengthAboveFifteen)
{
    SYS_AcctBook_Create wizard;
    wizard.SetNotPredefine(true);
    wizard.findChild<QSpinBox*>(QStringLiteral("Text10"))->setValue(4);
    wizard.CheckPage(4); // 3-2-2-2-2-4 makes 15
    EXPECT_FALSE(wizard.pageRefused());
    // One more digit in the sixth level makes 16, and the same page is now refused.
    wizard.findChild<QSpinBox*>(QStringLiteral("Text10"))->setValue(5);
    wizard.CheckPage(4);
    EXPECT_TRUE(wizard.pageRefused());
    EXPECT_EQ(wizard.errorText(), QStringLiteral("科目代码总长度不能超过15！"));
    // Reducing the levels must also clear the lengths beyond them. If the 5 stayed in the sixth
    // box, it would still count towards the total; cleared, the structure is 3-2-2, which is 7.
    wizard.SetLevels(3);
    EXPECT_EQ(wizard.findChild<QSpinBox*>(QStringLiteral("Text10"))->value(), 0);
    wizard.CheckPage(4);
    EXPECT_FALSE(wizard.pageRefused());
}

// ---------------------------------------------------------------- the rows a new book gets

TEST_F(NewBookTest, NewBookHoldsTheSettingsRowAndOneCreatorWithEveryRight)
{
    BookSpec s = spec(QStringLiteral("新账"), 0, {4, 2, 2, 2, 2, 2}, 6);
    // The trailing spaces are there on purpose: the settings row must hold the name exactly as
    // given, untrimmed.
    s.bookName = QStringLiteral("某公司  ");
    const QString book = make(s);

    auto db = mdlDAO::workspace().openDatabase(book, true);
    auto row = db->openRecordset(QStringLiteral("SELECT * FROM [qpls]"));
    ASSERT_EQ(row->recordCount(), 1);
    EXPECT_EQ(row->field(QStringLiteral("gc")).toString(), QStringLiteral("某公司  "));
    EXPECT_EQ(row->field(QStringLiteral("ij")).toString(), QStringLiteral("2024"));
    EXPECT_EQ(row->field(QStringLiteral("ue")).toString(), QStringLiteral("3"));
    EXPECT_EQ(row->field(QStringLiteral("ztBeginYear")).toInt(), 2024);
    EXPECT_EQ(row->field(QStringLiteral("ztBeginMonth")).toInt(), 3);
    EXPECT_EQ(row->field(QStringLiteral("ri")).toInt(), 1);
    EXPECT_FALSE(row->field(QStringLiteral("sfqyzt")).toBool());
    EXPECT_TRUE(row->field(QStringLiteral("idpass")).toBool());
    EXPECT_FALSE(row->field(QStringLiteral("modiidword")).toBool());
    // kmcd1 to kmcd6 hold cumulative lengths, not the length of each level: 4-2-2-2-2-2 is stored
    // as 4, 6, 8, 10, 12, 14, and kmcd repeats the last one.
    const int totals[6] = {4, 6, 8, 10, 12, 14};
    for (int level = 1; level <= 6; ++level)
        EXPECT_EQ(row->field(QStringLiteral("kmcd%1").arg(level)).toInt(), totals[level - 1]);
    EXPECT_EQ(row->field(QStringLiteral("kmcd")).toInt(), 14);
    row->close();

    auto rights = db->openRecordset(QStringLiteral("SELECT * FROM [xyyhglk]"));
    ASSERT_EQ(rights->recordCount(), 1);
    EXPECT_EQ(rights->field(QStringLiteral("UserName")).toString(), QStringLiteral("系统管理员"));
    EXPECT_EQ(rights->field(QStringLiteral("UserPID")).toString(), QStringLiteral("12345678"));
    // The loop follows kRightsCount, so a right added there is expected in the table and granted
    // to the creator without a change here.
    for (int right = 0; right < NewAcctBook::kRightsCount; ++right)
        EXPECT_TRUE(rights->field(QStringLiteral("x%1").arg(right)).toBool()) << "x" << right;
    rights->close();
    // Counts the accounts that differ from the starting values. In SQL a comparison with Null is
    // not true, so an account with Null in both columns would not be counted.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM [qpyeyjlj] WHERE [bbhs]<>'no' OR [fzhsxm]<>'(无)'")).toInt(), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT [zsfs] FROM [bibie] WHERE [bbdm]='RMB'")).toString(), QStringLiteral("*"));
    db->close();
    // The whole list is compared, so both log entries must be present in this order and no third
    // one may exist.
    EXPECT_EQ(column(book, QStringLiteral("SELECT [FAction] FROM [SOperationLog]")),
              (QStringList{QStringLiteral("新建账套，开始"), QStringLiteral("新建账套，成功")}));
}

// A new book needs no current-account upgrade: its current accounts carry their kinds and the
// management starts with the book.
TEST_F(NewBookTest, ANewBookStartsItsCurrentAccountsWithTheirKinds)
{
    const std::vector<NewAcctBook::Industry> industries = NewAcctBook::ReadIndustries(model());
    // Looks up the place of TradeID 25 in the list, because spec() takes a position. The assertion
    // below stops the test if the model does not offer that trade.
    int position = -1;
    for (size_t i = 0; i < industries.size(); ++i)
        if (industries[i].tradeId == 25)
            position = int(i);
    ASSERT_GE(position, 0);
    BookSpec s = spec(QStringLiteral("往来"), position, {4, 2, 2, 0, 0, 0}, 3);
    s.tradeId = 25;
    const QString book = make(s);
    // Code and kind are joined into one text, since column() returns a single column. The ordering
    // by code makes the list comparable.
    const QStringList kinds = column(book, QStringLiteral("SELECT [facctid] & '=' & [wlsx] FROM [qpyeyjlj] "
                                                          "WHERE [facctid] IN ('1122', '1123', '2202', '2203') ORDER BY [facctid]"));
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("1122=应收账款"), QStringLiteral("1123=预付账款"),
                                  QStringLiteral("2202=应付账款"), QStringLiteral("2203=预收账款")}));
    // The flag is turned into a word and joined with the start year and month, which must equal
    // the 2024 and 3 that spec() puts into the book.
    EXPECT_EQ(column(book, QStringLiteral("SELECT IIf([sfqywlgl], 'started', 'not') & '|' & [wlqyn] & '|' & [wlqyy] FROM [qpls]")),
              QStringList{QStringLiteral("started|2024|3")});
}

TEST_F(NewBookTest, FailedCreationLeavesNoFile)
{
    {
        // Removes the chart that the book will need, so creation fails after it has begun. The
        // inner block closes the database before CreateBook opens the model.
        auto db = mdlDAO::workspace().openDatabase(model());
        db->dropTable(QStringLiteral("km25"));
        db->close();
    }
    const auto industries = NewAcctBook::ReadIndustries(model());
    int position = -1;
    for (size_t i = 0; i < industries.size(); ++i)
        if (industries[i].tradeId == 25)
            position = int(i);
    // Taken after the model was changed and just before the attempt, so that any difference
    // afterwards comes from CreateBook.
    const QStringList before = folderFiles();
    try {
        NewAcctBook::CreateBook(spec(QStringLiteral("坏账"), position, {4, 2, 2, 0, 0, 0}, 3));
        ADD_FAILURE() << "a book was made without its preset chart";
    } catch (const jet::JetError& e) {
        // 3078 is the engine's number for a table it cannot find. An exception of another type
        // would not be caught here and would fail the test.
        EXPECT_EQ(e.number(), 3078) << e.what();
    }
    EXPECT_EQ(folderFiles(), before) << "neither the book nor its temporary file is left";

    // An existing book of that name is never overwritten.
    QFile existing(app::appPath(QStringLiteral("旧账.qpl")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep");
    existing.close();
    try {
        NewAcctBook::CreateBook(spec(QStringLiteral("旧账"), -1, {3, 2, 2, 0, 0, 0}, 3));
        ADD_FAILURE() << "an existing book was overwritten";
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.number(), NewAcctBook::kErrBookExists);
    }
    // The four bytes of "keep" are still there, so the refusal came before the file was opened for
    // writing or replaced.
    EXPECT_EQ(QFileInfo(app::appPath(QStringLiteral("旧账.qpl"))).size(), 4);
}

// A program killed while it makes a book must not leave a half-made book under the book's name: the
// name would be refused as taken, the login would list the file and opening it would fail.
TEST_F(NewBookTest, TheBookTakesItsNameOnlyWhenItIsComplete)
{
    const BookSpec s = spec(QStringLiteral("新账"), -1, {3, 2, 2, 0, 0, 0}, 3);
    const QString path = NewAcctBook::BookPath(s.fileName);
    QString workFile;
    // Starts as true, the failing value, so the test also fails if the hook is never called.
    bool nameTakenMidway = true;
    QStringList listedMidway;
    // The hook runs when the work file has its content but does not yet bear the book's name. It
    // receives the path of the work file and looks at the folder as another program would at that
    // moment.
    NewAcctBook::SetBeforeNaming([&](const QString& work) {
        workFile = work;
        nameTakenMidway = QFile::exists(path);
        listedMidway = basFile::ListFiles(app::appFolder(), QStringLiteral("*.qpl"));
        // The settings row can already be read from the work file, so what remains after the hook
        // is the naming.
        EXPECT_EQ(scalar(work, QStringLiteral("SELECT [gc] FROM [qpls]")).toString(), QStringLiteral("测试单位"));
    });
    make(s);
    // The hook outlives the call and holds references to local variables of this test, so it has
    // to be removed before they go out of scope.
    NewAcctBook::SetBeforeNaming(nullptr);
    EXPECT_FALSE(nameTakenMidway);
    EXPECT_EQ(listedMidway, QStringList());
    EXPECT_TRUE(QFileInfo(workFile).fileName().startsWith(u'.')) << "hidden while it is written";
    EXPECT_EQ(QFileInfo(workFile).absolutePath(), QFileInfo(path).absolutePath());
    EXPECT_FALSE(QFile::exists(workFile));
    EXPECT_EQ(scalar(path, QStringLiteral("SELECT [gc] FROM [qpls]")).toString(), QStringLiteral("测试单位"));

    // Stopped just before the naming: nothing is left and the name stays free.
    const BookSpec again = spec(QStringLiteral("再建"), -1, {3, 2, 2, 0, 0, 0}, 3);
    const QStringList before = folderFiles();
    // An exception from the hook stands in for a stop at the last moment. CreateBook must remove
    // its work file and pass the exception on unchanged.
    NewAcctBook::SetBeforeNaming([](const QString&) { throw std::runtime_error("stopped"); });
    EXPECT_THROW(NewAcctBook::CreateBook(again), std::runtime_error);
    NewAcctBook::SetBeforeNaming(nullptr);
    EXPECT_EQ(folderFiles(), before);
    // Making the same book again proves that the name was not left taken by the stopped attempt.
    make(again);
}

// ---------------------------------------------------------------- wizard pages

TEST_F(NewBookTest, WizardPageChecks)
{
    // An empty file is enough to occupy the name. The case " used " below must be refused because
    // of it, which shows that the check trims spaces and ignores case.
    QFile used(app::appPath(QStringLiteral("Used.qpl")));
    ASSERT_TRUE(used.open(QIODevice::WriteOnly));
    used.close();
    struct Case {
        int page;
        QString box;
        QString text;
        QString message;
    };
    const std::vector<Case> cases = {
        {1, QStringLiteral("txtAccountFileName"), QStringLiteral("  "), QStringLiteral("请输入账套文件名！")},
        {1, QStringLiteral("txtAccountFileName"), QStringLiteral("a-b"), QStringLiteral("文件名中不可以含有下列字符")},
        {1, QStringLiteral("txtAccountFileName"), QStringLiteral(" used "), QStringLiteral("输入的账套文件名已经使用，请重新输入！")},
        {3, QStringLiteral("Text2"), QStringLiteral("  "), QStringLiteral("请输入本位币代码！")},
        {5, QStringLiteral("Text12"), QStringLiteral("999"), QStringLiteral("起始年限不能小于1000年！")},
        {5, QStringLiteral("Text12"), QString(), QStringLiteral("请选择账套启用年份！")},
        {5, QStringLiteral("Text13"), QStringLiteral("13"), QStringLiteral("起始月份不能大于12月！")},
        {5, QStringLiteral("Text13"), QStringLiteral("00"), QStringLiteral("请输入账套启用月份！")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        SYS_AcctBook_Create wizard;
        // The boxes are first filled with acceptable values, then the one under test is
        // overwritten, so that the expected message cannot be hidden by a complaint about another
        // box.
        wizard.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("单位"));
        wizard.findChild<QLineEdit*>(QStringLiteral("txtAccountFileName"))->setText(QStringLiteral("ok"));
        wizard.findChild<QLineEdit*>(QStringLiteral("Text11"))->setText(QStringLiteral("主管"));
        wizard.findChild<QLineEdit*>(c.box)->setText(c.text);
        // CheckPage examines a page directly, without walking the wizard to it.
        wizard.CheckPage(c.page);
        EXPECT_TRUE(wizard.pageRefused());
        // Compares the beginning only, because the message about forbidden characters goes on with
        // the list of them.
        EXPECT_TRUE(wizard.errorText().startsWith(c.message)) << wizard.errorText().toStdString();
    }

    SYS_AcctBook_Create wizard;
    wizard.findChild<QLineEdit*>(QStringLiteral("Text11"))->setText(QStringLiteral("主管"));
    // The page's values are valid here; answering No to the question is what refuses it. The same
    // question answered with Yes lets the other tests go on.
    env.dialogs().expectMsgBox(QStringLiteral("您的账套启用期间是 2024年 3月？"), dialogs::vbNo);
    wizard.CheckPage(5);
    EXPECT_TRUE(wizard.pageRefused());
    wizard.Cancel();
    EXPECT_TRUE(wizard.newBookPath().isEmpty());
}

TEST_F(NewBookTest, WizardWithoutIndustryFreesTheLevelOneLength)
{
    SYS_AcctBook_Create wizard;
    auto* level1 = wizard.findChild<QSpinBox*>(QStringLiteral("Text5"));
    // Choosing the first industry sets level one to 4 and locks the box, the state from which the
    // switch below starts.
    wizard.SelectIndustry(0);
    EXPECT_FALSE(level1->isEnabled());
    EXPECT_EQ(level1->value(), 4);
    wizard.SetNotPredefine(true);
    EXPECT_TRUE(level1->isEnabled());
    // Without an industry the position is -1 and the spec carries TradeID 0, the value that the
    // settings row of such a book holds.
    EXPECT_EQ(wizard.chosenIndustry(), -1);
    EXPECT_FALSE(wizard.findChild<QListWidget*>(QStringLiteral("lstTrade"))->isEnabled());
    EXPECT_EQ(wizard.bookSpec().tradeId, 0);
    wizard.SetNotPredefine(false);
    EXPECT_FALSE(level1->isEnabled());
    // The earlier choice is remembered while the option is on, so switching it off brings back
    // position 0 and the lock.
    EXPECT_EQ(wizard.chosenIndustry(), 0);
}

TEST_F(NewBookTest, WizardStaysOnTheLastPageWhenTheBookCannotBeMade)
{
    SYS_AcctBook_Create wizard;
    {
        auto db = mdlDAO::workspace().openDatabase(model());
        // The wizard has read its industries by now, so the first one can still be chosen although
        // its chart is gone. The test selects no industry and relies on the wizard starting with
        // the first.
        db->dropTable(NewAcctBook::ChartTable(wizard.industries().front().tradeId));
        db->close();
    }
    wizard.findChild<QLineEdit*>(QStringLiteral("txtAccountFileName"))->setText(QStringLiteral("失败"));
    wizard.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("单位"));
    wizard.findChild<QLineEdit*>(QStringLiteral("Text11"))->setText(QStringLiteral("主管"));
    // Queued before the loop, because one of the Forward calls passes the page that asks.
    env.dialogs().expectMsgBox(QStringLiteral("您的账套启用期间"), dialogs::vbYes);
    for (int i = 0; i < SYS_AcctBook_Create::kLastPage; ++i)
        wizard.Forward();
    ASSERT_EQ(wizard.currentPage(), SYS_AcctBook_Create::kLastPage);
    // Log capture starts just before the failing step, so the texts found below belong to the
    // creation of the book.
    testsupport::CapturedLog log;
    wizard.Forward();
    // After the failure the user is still on the last page and can read the error; neither a path
    // nor a file may exist.
    EXPECT_EQ(wizard.currentPage(), SYS_AcctBook_Create::kLastPage);
    EXPECT_TRUE(wizard.newBookPath().isEmpty());
    EXPECT_FALSE(wizard.errorText().isEmpty());
    EXPECT_FALSE(QFile::exists(app::appPath(QStringLiteral("失败.qpl"))));

    // The user reads the Chinese message; the engine's words and the statement are in the error log.
    EXPECT_FALSE(wizard.errorText().contains(QStringLiteral("no such"))) << wizard.errorText().toStdString();
    EXPECT_FALSE(wizard.errorText().contains(QStringLiteral("INSERT"))) << wizard.errorText().toStdString();
    EXPECT_TRUE(log.text().contains(QStringLiteral("no such table"))) << log.text().toStdString();
    EXPECT_TRUE(log.text().contains(QStringLiteral("语句：INSERT"))) << log.text().toStdString();
}

// The name must leave room for the longest backup name (date, name, kind, ".qpl") and its temporary
// name, in the 255 bytes of a file name: it is refused on its own page, never by the engine at "完成".
TEST_F(NewBookTest, AnOverLongFileNameIsRefusedOnItsPage)
{
    // The limit counts bytes in UTF-8, where a Chinese character such as 账 takes three. 196 / 3
    // gives 65 characters, 195 bytes, which fit; 66 characters are 198 bytes and are refused.
    // Plain letters fit up to 196.
    const int limit = basFile::MaxBookNameBytes();
    EXPECT_EQ(limit, 196);
    struct Case {
        QString name;
        bool refused;
    };
    const Case cases[] = {
        {QString(limit, u'a'), false},
        {QString(limit + 1, u'a'), true},
        {QString(limit / 3, u'账'), false},
        {QString(limit / 3 + 1, u'账'), true},
        {QString(300, u'a'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.size());
        SYS_AcctBook_Create wizard;
        // Measured before any text is entered, so a long message that stretched the window would
        // show up as a difference below.
        const int width = wizard.sizeHint().width();
        wizard.findChild<QLineEdit*>(QStringLiteral("txtAccountFileName"))->setText(c.name);
        wizard.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("单位"));
        wizard.CheckPage(1);
        EXPECT_EQ(wizard.pageRefused(), c.refused) << wizard.errorText().toStdString();
        if (c.refused) {
            EXPECT_EQ(wizard.errorText(), QStringLiteral("账套文件名太长，请不要超过196个英文字符或65个汉字！"));
            EXPECT_EQ(wizard.sizeHint().width(), width) << "the message does not widen the wizard";
        }
    }
    // CreateBook checks the length itself, for callers that do not go through the wizard. It
    // reports it as a vb::VbError, not as the jet::JetError used for an existing book.
    try {
        NewAcctBook::CreateBook(spec(QString(300, u'a'), -1, {3, 2, 2, 0, 0, 0}, 3));
        ADD_FAILURE() << "a book was made under an over-long name";
    } catch (const vb::VbError& e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("账套文件名太长"))) << e.what();
    }
}

// "前进 >>" is the default button of every page ("完成" on the last), whatever button had the focus
// before; Enter in the file name only moves on to the book name, Enter in the book name goes forward.
TEST_F(NewBookTest, EnterGoesForwardOnEveryPage)
{
    SYS_AcctBook_Create wizard;
    // The wizard has to be the active window for focus and key presses to behave as they do for a
    // user.
    testsupport::showActive(&wizard);
    auto* forward = wizard.findChild<QPushButton*>(QStringLiteral("Command3"));
    auto* back = wizard.findChild<QPushButton*>(QStringLiteral("Command2"));
    auto* fileName = wizard.findChild<QLineEdit*>(QStringLiteral("txtAccountFileName"));
    auto* bookName = wizard.findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* quantityDigits = wizard.findChild<QSpinBox*>(QStringLiteral("txtDecDigitsSL"));
    wizard.findChild<QLineEdit*>(QStringLiteral("Text11"))->setText(QStringLiteral("主管"));
    auto expectForwardIsDefault = [&] {
        EXPECT_TRUE(forward->isDefault()) << "page " << wizard.currentPage();
        EXPECT_FALSE(back->isDefault()) << "page " << wizard.currentPage();
    };

    expectForwardIsDefault();
    testsupport::pressKey(forward, Qt::Key_Return);
    ASSERT_EQ(wizard.currentPage(), 1);
    expectForwardIsDefault();
    fileName->setText(QStringLiteral("回车"));
    testsupport::pressKey(fileName, Qt::Key_Return);
    EXPECT_EQ(wizard.currentPage(), 1) << "Enter in the file name never leaves the page";
    // Enter in the file name moves the focus to the book name, so a second Enter from there leaves
    // the page.
    EXPECT_EQ(wizard.focusWidget(), bookName);
    bookName->setText(QStringLiteral("单位"));
    testsupport::pressKey(bookName, Qt::Key_Return);
    ASSERT_EQ(wizard.currentPage(), 2);
    expectForwardIsDefault();
    wizard.Forward();
    ASSERT_EQ(wizard.currentPage(), 3);

    // In a Qt dialog an auto-default button that gets the focus also becomes the default button.
    // Without a reset on the page change, Enter would keep going back.
    back->setFocus(); // a click on "<< 后退 " gives it the focus
    wizard.Back();
    ASSERT_EQ(wizard.currentPage(), 2);
    expectForwardIsDefault();
    wizard.Forward();

    quantityDigits->setFocus();
    // Selecting the old value makes the typed digit replace it; otherwise the 5 would be added to
    // the digits already there.
    quantityDigits->selectAll();
    QTest::keyClicks(quantityDigits, QStringLiteral("5"));
    EXPECT_EQ(quantityDigits->value(), 5) << "a digit typed sets the box";
    testsupport::pressKey(quantityDigits, Qt::Key_Return);
    ASSERT_EQ(wizard.currentPage(), 4);
    expectForwardIsDefault();
    // The question comes on the way from page 5 to page 6, the second of the two Forward calls
    // below.
    env.dialogs().expectMsgBox(QStringLiteral("您的账套启用期间"), dialogs::vbYes);
    wizard.Forward();
    wizard.Forward();
    ASSERT_EQ(wizard.currentPage(), SYS_AcctBook_Create::kLastPage);
    expectForwardIsDefault();
    EXPECT_EQ(forward->text(), QStringLiteral("完成"));
}

TEST_F(NewBookTest, PresetChartWindowShowsTheSelectedIndustryAsATree)
{
    SYS_AcctBook_Create wizard;
    wizard.findChild<QListWidget*>(QStringLiteral("lstTrade"))->setCurrentRow(0);
    int roots = 0;
    int children = 0;
    // The handler is registered first and runs inside ShowPresetChart, while the window exists.
    // The counts are therefore taken there and compared after the window has closed.
    env.dialogs().expectModal(QStringLiteral("SYS_AcctBook_Create_yskm"), [&](QDialog& d) {
        QTreeWidget* tree = static_cast<SYS_AcctBook_Create_yskm&>(d).tree();
        roots = tree->topLevelItemCount();
        // Adds up the direct children of the top-level accounts; deeper accounts are not counted,
        // which is enough to show that the chart is nested.
        for (int i = 0; i < roots; ++i)
            children += tree->topLevelItem(i)->childCount();
        return int(QDialog::Rejected);
    });
    wizard.ShowPresetChart();
    const QString table = NewAcctBook::ChartTable(wizard.industries().front().tradeId);
    // Each model account without a parent must be one root of the tree, so an account hung in the
    // wrong place changes the number.
    EXPECT_EQ(roots, scalar(model(), QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [sjkm] IS NULL").arg(table)).toInt());
    EXPECT_GT(children, 0);
}

// After 详细资料 the forward button has the focus again, so Enter goes on instead of opening the chart
// a second time.
TEST_F(NewBookTest, TheForwardButtonHasTheFocusAfterThePresetChart)
{
    SYS_AcctBook_Create wizard;
    testsupport::showActive(&wizard);
    auto* forward = wizard.findChild<QPushButton*>(QStringLiteral("Command3"));
    auto* details = wizard.findChild<QPushButton*>(QStringLiteral("Command4"));
    wizard.Forward();
    wizard.findChild<QLineEdit*>(QStringLiteral("txtAccountFileName"))->setText(QStringLiteral("详细"));
    wizard.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("单位"));
    wizard.Forward();
    ASSERT_EQ(wizard.currentPage(), 2);

    int shown = 0;
    // One window is expected. The counter shows after the Enter below that the chart was not
    // opened again.
    env.dialogs().expectModal(QStringLiteral("SYS_AcctBook_Create_yskm"), [&](QDialog&) {
        ++shown;
        return int(QDialog::Rejected);
    });
    details->setFocus();
    // Space presses the button that has the focus, without involving the default button as Enter
    // would.
    testsupport::pressKey(details, Qt::Key_Space);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(wizard.focusWidget(), forward);
    // The key goes to whichever widget has the focus, so the test follows what a user's Enter
    // would do.
    testsupport::pressKey(wizard.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(shown, 1) << "Enter does not reopen the chart";
    EXPECT_EQ(wizard.currentPage(), 3);
}

// ---------------------------------------------------------------- what the data step ships

TEST_F(NewBookTest, SampleBookOpensAndItsSettingsRead)
{
    ModelBuild::BuildSampleBook(env.appFolder(), model(), QStringLiteral("12345678"), 2024, kDataDir);
    const QString book = app::appPath(ModelBuild::kSampleBookName + QStringLiteral(".qpl"));
    mdlDAO::OpenAccountBook(book);
    // Opening is checked through IsBookOpen, and LastOpenError then gives the reason in the
    // failure message.
    ASSERT_TRUE(mdlDAO::IsBookOpen()) << mdlDAO::LastOpenError().toStdString();
    CBaseInfo info;
    info.Init();
    EXPECT_EQ(info.PeriodYear(), 2024);
    EXPECT_EQ(info.PeriodMonth(), 1);
    EXPECT_EQ(info.AcctLevels(), 4);
    EXPECT_EQ(info.getAcctLevelLen(1), 4);
    // The total up to level four is 10, with 4 of it in level one, so the three lower levels share
    // the remaining 6.
    EXPECT_EQ(info.getAcctLevelLenTotal(4), 10);
    EXPECT_EQ(info.StdMoneyCode(), QStringLiteral("RMB"));
    EXPECT_EQ(info.ExchangeRateDigit(), 4);
    EXPECT_FALSE(info.IsAcctStarted());
    EXPECT_EQ(mdlDAO::GetScalar(QStringLiteral("SELECT [TradeID] FROM [qpls]")).toInt(), 25);
    EXPECT_EQ(mdlDAO::GetScalar(QStringLiteral("SELECT [kmname] FROM [qpyeyjlj] WHERE [facctid]='3103'")).toString(),
              QStringLiteral("本年利润"));
    EXPECT_EQ(mdlDAO::GetScalar(QStringLiteral("SELECT [UserPID] FROM [xyyhglk] WHERE [UserName]='系统管理员'")).toString(),
              QStringLiteral("12345678"));
    // A document names its handler at once: a department and its staff, one of them a salesman.
    EXPECT_EQ(mdlDAO::GetScalar(QStringLiteral("SELECT [bmmc] FROM [bumen] WHERE [bmdm]='01'")).toString(), QStringLiteral("业务部"));
    // The column name 在 职 contains a space and works because of the brackets; 业 务 员 below is
    // written the same way.
    EXPECT_EQ(mdlDAO::GetScalar(QStringLiteral("SELECT Count(*) FROM [zhiyuan] WHERE [部门代码]='01' AND [在 职]=True")).toInt(), 2);
    EXPECT_EQ(mdlDAO::GetScalar(QStringLiteral("SELECT [职员姓名] FROM [zhiyuan] WHERE [业 务 员]=True")).toString(), QStringLiteral("张明"));
}

// A design row written into every column the new book's table has: texts "1,2,3,4", numbers 1.
static void addDesignRow(const QString& table, const QString& keyColumn, const QString& code)
{
    jet::RecordsetPtr rs = mdlDAO::OpenRecordset(table, jet::dbOpenDynaset);
    rs->addNew();
    // Goes through the columns the table really has, so a column added to the design tables is
    // filled without a change here. AutoID is skipped, as the engine numbers it itself.
    for (int i = 0; i < rs->fieldCount(); ++i) {
        const QString name = rs->fieldName(i);
        if (name.compare(QStringLiteral("AutoID"), Qt::CaseInsensitive) == 0)
            continue;
        const bool text = rs->fieldType(i) == jet::dbText || rs->fieldType(i) == jet::dbMemo;
        rs->setField(name, text ? QVariant(QStringLiteral("1,2,3,4")) : QVariant(1));
    }
    // Set after the loop, which has already put a placeholder into the key column; the design is
    // then found under its code.
    rs->setField(keyColumn, code);
    rs->update();
}

TEST_F(NewBookTest, NewBooksHoldTheStationeryDesignsThePrintersRead)
{
    ModelBuild::BuildSampleBook(env.appFolder(), model(), QStringLiteral("12345678"), 2024, kDataDir);
    mdlDAO::OpenAccountBook(app::appPath(ModelBuild::kSampleBookName + QStringLiteral(".qpl")));
    ASSERT_TRUE(mdlDAO::IsBookOpen()) << mdlDAO::LastOpenError().toStdString();
    addDesignRow(QStringLiteral("va_PageSetup_Special"), QStringLiteral("sFormatCode"), QStringLiteral("立信-收款"));
    addDesignRow(QStringLiteral("ac_PageSetup_Special"), QStringLiteral("FormatCode"), QStringLiteral("测试-TR231"));
    CVoucherDesign voucher;
    voucher.FormatCode = QStringLiteral("立信-收款");
    ASSERT_TRUE(voucher.GetDesignByCode());
    // In the list "1,2,3,4" each item equals its place counted from 1, so the value shows which
    // item was read: 4 is the fourth item here, and the outer border below is the second.
    EXPECT_FLOAT_EQ(voucher.AttachmentTitle2Height(), 4);
    CAccountDesign book;
    book.FormatCode = QStringLiteral("测试-TR231");
    ASSERT_TRUE(book.GetDesignByCode());
    EXPECT_FLOAT_EQ(book.OuterBorderWidth(), 2);
    EXPECT_FLOAT_EQ(book.ColsWidth(4), 4);
}

TEST_F(NewBookTest, ModelHoldsTheRowsAtTheCurrentRevisionWithItsSettingsTableNamedQpls)
{
    auto db = mdlDAO::workspace().openDatabase(model(), true);
    EXPECT_TRUE(db->tableExists(QStringLiteral("qpls")));
    EXPECT_FALSE(db->tableExists(QStringLiteral("qpls3")));
    // The model carries the settings table without a row; the row is written when a book is made,
    // so a book ends up with exactly one.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM [qpls]")).toInt(), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT MAX([Revision]) FROM [Version]")).toInt(), 107);
    // For each row file the table must hold exactly as many rows as the file, so neither a skipped
    // row nor a duplicated one passes. The table name comes from the file and is quoted before it
    // goes into the statement.
    for (const QString& file : ModelRows::RowFiles(kDataDir)) {
        const auto table = ModelRows::ReadCsv(file);
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + mdlDAO::QuoteIdentifier(table.name)).toInt(),
                  int(table.rows.size()))
            << table.name.toStdString();
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT [lb] FROM [leibie] WHERE [icon]='6'")).toString(), QStringLiteral("供应商"));
    EXPECT_TRUE(db->tableExists(QStringLiteral("va_PageSetup_Special_bak")));
    db->close();
}

TEST_F(NewBookTest, SecurityFileShipsAnAdministratorWhoMustSetAPasswordAndKeepsUsersOnRebuild)
{
    const QString path = app::appPath(QStringLiteral("System.mdw"));
    // SetUp has already built this file, so this is a second build, and it still returns the
    // administrator's code.
    const QString code = ModelBuild::BuildSecurityFile(path, QString());
    EXPECT_GE(code.size(), 5);
    {
        // The block ends this user object before the file is built again, and the check afterwards
        // uses a new one, so it reads what was stored and not what was remembered.
        UserBLL users;
        users.Init(path, path);
        ValidationErrors errors;
        EXPECT_TRUE(users.IsAdmin(ModelBuild::kAdministrator, errors));
        EXPECT_TRUE(users.MustSetPassword(ModelBuild::kAdministrator, errors));
        ASSERT_TRUE(users.SetFirstPassword(ModelBuild::kAdministrator, QStringLiteral("k8#Lw2"), QStringLiteral("k8#Lw2"),
                                           errors));
    }
    // Building over an existing file must return the same code and leave the password set above in
    // place, which the last check confirms.
    EXPECT_EQ(ModelBuild::BuildSecurityFile(path, QString()), code);
    UserBLL users;
    users.Init(path, path);
    ValidationErrors errors;
    EXPECT_FALSE(users.MustSetPassword(ModelBuild::kAdministrator, errors));
}

TEST(ModelRowsCsv, FieldsQuotesAndNulls)
{
    // The first row is 1, nothing, and a pair of quotes: the bare gap becomes Null and the quotes
    // an empty text. In the second row the quotes protect the comma, and doubled quotes inside
    // stand for one, which gives say "hi".
    const auto t = ModelRows::ParseCsv(QStringLiteral("a,b,c\n1,,\"\"\n\"x,y\",\"say \"\"hi\"\"\",z\n"), QStringLiteral("t"));
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_FALSE(t.rows[0][1].isValid());
    EXPECT_TRUE(t.rows[0][2].isValid());
    EXPECT_EQ(t.rows[0][2].toString(), QString());
    EXPECT_EQ(t.rows[1][0].toString(), QStringLiteral("x,y"));
    EXPECT_EQ(t.rows[1][1].toString(), QStringLiteral("say \"hi\""));
    // A row with fewer fields than the heading is an error, and so is a quote that is still open
    // at the end of the text; neither is filled up or guessed.
    EXPECT_THROW(ModelRows::ParseCsv(QStringLiteral("a,b\n1\n"), QStringLiteral("t")), jet::JetError);
    EXPECT_THROW(ModelRows::ParseCsv(QStringLiteral("a,b\n1,\"2\n"), QStringLiteral("t")), jet::JetError);
}

} // namespace
