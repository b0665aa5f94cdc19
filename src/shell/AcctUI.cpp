// The accounting board's vocabulary: groups, function pictures with their places, arrows and assist items.
#include "shell/AcctUI.h"

using G = ui::Glyph;

// Static because the constructor calls it to feed the base class, before the members of AcctUI
// exist; it must not depend on the state of a board.
NavBoard::Vocabulary AcctUI::makeVocabulary()
{
    Vocabulary v;
    v.title = QStringLiteral("账务处理");
    // The position in the list is the group number, 0 to 5. The colours and glyphs below are
    // matched by the same position, so a group added or moved here must change in all three lists,
    // and in the panel numbers of the functions, arrows and assists.
    v.groupNames = {QStringLiteral("基础设置"), QStringLiteral("账务管理"), QStringLiteral("往来管理"),
                    QStringLiteral("工资管理"), QStringLiteral("固定资产"), QStringLiteral("进销存")};
    v.groupColors = {QColor(0x4A, 0x6F, 0xA5), QColor(0x2E, 0x8B, 0x57), QColor(0xC7, 0x79, 0x2B),
                     QColor(0x8E, 0x5B, 0xA8), QColor(0xB5, 0x48, 0x4B), QColor(0x2F, 0x8F, 0xA3)};
    v.groupGlyphs = {G::Gear, G::Ledger, G::Exchange, G::People, G::Box, G::Cart};
    v.setupColor = QColor(0x3F, 0x7C, 0xAC);
    v.initCaption = QStringLiteral("账套初始化");
    v.initPos = QPoint(26, 158);
    v.setupStatus = 1;
    v.groupsStatus = 2;

    // The panel column below takes either a group number or one of these two set-up panels; the
    // short names keep the rows readable.
    const int S = SetupPanel, FA = FASetupPanel;
    // The numbers return as text keys under Source::Function in FunctionTable.cpp: picture 202
    // there is the entry "202". Renumbering a picture therefore needs the same change in that
    // table. Numbers 1 to 4 and 101 to 104 show the same captions twice, once for the set-up panel
    // and once for group 0.
    v.functions = {
        {1, QStringLiteral("币别"), S, {390, 210}, G::Coins},
        {2, QStringLiteral("地区资料"), S, {390, 1740}, G::Globe},
        {3, QStringLiteral("核算项目"), S, {390, 3300}, G::Tree},
        {4, QStringLiteral("会计科目"), S, {390, 5010}, G::List},
        {5, QStringLiteral("期初数据"), S, {3330, 2640}, G::Ledger},
        {6, QStringLiteral("启用账套"), S, {5790, 2640}, G::Power},
        {101, QStringLiteral("币别"), 0, {390, 210}, G::Coins},
        {102, QStringLiteral("地区资料"), 0, {2190, 210}, G::Globe},
        {103, QStringLiteral("核算项目"), 0, {3930, 210}, G::Tree},
        {104, QStringLiteral("会计科目"), 0, {5670, 210}, G::List},
        {105, QStringLiteral("账套选项"), 0, {390, 2130}, G::Gear},
        {108, QStringLiteral("凭证摘要"), 0, {2190, 2130}, G::Quote},
        {109, QStringLiteral("会计期间"), 0, {3930, 2130}, G::Calendar},
        {201, QStringLiteral("凭证录入"), 1, {390, 120}, G::Pen},
        {202, QStringLiteral("凭证管理"), 1, {2550, 120}, G::Search},
        {203, QStringLiteral("凭证过账"), 1, {2550, 1890}, G::Check},
        {204, QStringLiteral("期末调汇"), 1, {5460, 1020}, G::Exchange},
        {205, QStringLiteral("自动转账"), 1, {5460, 3240}, G::Cycle},
        {206, QStringLiteral("会计报表"), 1, {2550, 3750}, G::Chart},
        {207, QStringLiteral("期末结账"), 1, {2550, 5640}, G::Lock},
        {208, QStringLiteral("结转下年"), 1, {5460, 5640}, G::Forward},
        {211, QStringLiteral("下年凭证"), 1, {390, 1800}, G::Doc},
        {301, QStringLiteral("账龄设置"), 2, {1830, 1980}, G::Clock},
        {302, QStringLiteral("坏账设置"), 2, {3870, 720}, G::Warning},
        {303, QStringLiteral("计提坏账"), 2, {3870, 3240}, G::Calculator},
        {401, QStringLiteral("核算办法"), 3, {3210, 210}, G::Formula},
        {402, QStringLiteral("数据变动"), 3, {3210, 2640}, G::People},
        {403, QStringLiteral("费用分配"), 3, {3210, 5130}, G::Pie},
        {501, QStringLiteral("数据初始化"), FA, {2100, 2610}, G::Ledger},
        {502, QStringLiteral("启用固定资产"), FA, {4680, 2640}, G::Power},
        {511, QStringLiteral("资产变动"), 4, {750, 540}, G::Box},
        {512, QStringLiteral("资产查询"), 4, {3210, 540}, G::Search},
        {513, QStringLiteral("工作量管理"), 4, {5550, 540}, G::Gauge},
        {514, QStringLiteral("计提折旧"), 4, {3210, 3570}, G::Decline},
        {601, QStringLiteral("进销存"), 5, {2880, 2220}, G::Cart},
    };

    using K = ArrowKind;
    // Each row names a panel and two functions that stand on that panel. Arrows forming a bracket
    // share their last number, which lies between the two ends: 2400 between x 390 and x 3330 on
    // the set-up panel, 4500 between x 2550 and x 5460 in group 1, 2700 between y 540 and y 3570
    // in group 4. Moving a picture may mean moving that number too.
    v.arrows = {
        // set-up: a bracket joining 1 to 4 leads to the opening balances, then to starting the book
        {S, 1, 5, K::Right, 2400}, {S, 2, 5, K::Right, 2400}, {S, 3, 5, K::Right, 2400}, {S, 4, 5, K::Right, 2400},
        {S, 5, 6},
        {1, 201, 202}, {1, 202, 203, K::Down}, {1, 203, 204, K::Right, 4500}, {1, 203, 205, K::Right, 4500},
        {1, 204, 202, K::Return}, {1, 203, 206, K::Down}, {1, 206, 207, K::Down}, {1, 207, 208},
        {2, 302, 303, K::Down},
        {3, 401, 402, K::Down}, {3, 402, 403, K::Down},
        {4, 511, 514, K::Down, 2700}, {4, 512, 514, K::Down, 2700}, {4, 513, 514, K::Down, 2700},
        {FA, 501, 502},
    };

    auto& a = v.assists;
    // This assignment replaces the whole list, so it has to come before the columns are added.
    // Assist numbers are a series apart from the function numbers: assist 103 is 账套选项, while
    // function 103 is 核算项目.
    a = {
        {103, QStringLiteral("账套选项"), S, {810, 720}},
        {201, QStringLiteral("用户授权"), S, {810, 1080}},
        {202, QStringLiteral("更改密码"), S, {810, 1380}},
        {203, QStringLiteral("更换操作员"), S, {810, 1680}},
    };
    addAssistColumn(a, 0, 810, 720, {{1001, u"用户授权"}, {1002, u"更改密码"}, {1003, u"更换操作员"}});
    addAssistColumn(a, 1, 810, 720,
              {{2001, u"总分类账"}, {2002, u"明细分类账"}, {2003, u"多栏式明细账"}, {2004, u"数量金额总账"},
               {2005, u"数量金额明细账"}, {2021, u"科目余额表"}, {2023, u"科目日记账"}, {2024, u"凭证汇总表"},
               {2025, u"核算项目余额表"}, {2026, u"核算项目明细表"}, {2027, u"核算项目多栏账"}});
    // The starting heights of the lower blocks are worked out by hand as 300 for each entry plus a
    // gap of 60: 4440 + 4 × 300 + 60 = 5700, then 5700 + 300 + 60 = 6060. An entry added to a
    // block means shifting the blocks under it in the same panel.
    addAssistColumn(a, 1, 810, 4440, {{2101, u"币别"}, {2102, u"核算项目"}, {2103, u"地区资料"}, {2104, u"会计科目"}});
    addAssistColumn(a, 1, 810, 5700, {{2113, u"摘要"}});
    addAssistColumn(a, 1, 810, 6060, {{2121, u"账套选项"}, {2122, u"会计期间"}});
    addAssistColumn(a, 2, 810, 720, {{3001, u"应收明细账"}, {3002, u"预付明细账"}, {3003, u"应付明细账"}, {3004, u"预收明细账"}});
    addAssistColumn(a, 2, 810, 2040, {{3011, u"往来汇总"}});
    addAssistColumn(a, 2, 810, 4440, {{3101, u"核算项目"}, {3102, u"会计科目"}});
    addAssistColumn(a, 2, 810, 5100, {{3201, u"凭证字"}});
    addAssistColumn(a, 3, 810, 720, {{4001, u"工资条"}, {4002, u"工资发放表"}, {4003, u"工资汇总表"}});
    addAssistColumn(a, 3, 810, 4440, {{4101, u"人员类别"}, {4102, u"职务"}, {4103, u"文化程度"}});
    addAssistColumn(a, 3, 810, 5400, {{4201, u"核算项目"}, {4202, u"会计科目"}});
    addAssistColumn(a, 3, 810, 6060, {{4301, u"凭证字"}});
    // FunctionTable.cpp makes the entries for 5101 to 5109 in one counting loop and passes the
    // number on as ReportKind, so these numbers must stay without gaps.
    addAssistColumn(a, 4, 480, 720,
              {{5101, u"固定资产清单"}, {5102, u"固定资产增减表"}, {5103, u"固定资产变动情况表"},
               {5104, u"折旧费用分配表[分部门]"}, {5105, u"折旧费用分配表[分类别]"}, {5106, u"固定资产使用情况分析表"},
               {5107, u"固定资产构成分析表"}, {5108, u"固定资产价值结构分析表"}, {5109, u"固定资产折旧表"}});
    addAssistColumn(a, 4, 480, 4440, {{5201, u"资产类别"}, {5202, u"使用情况"}, {5203, u"变动方式"}, {5204, u"折旧方法"}});
    addAssistColumn(a, 4, 480, 5700, {{5301, u"币别"}, {5302, u"核算项目"}, {5303, u"会计科目"}});
    addAssistColumn(a, 4, 480, 6660, {{5401, u"凭证字"}});
    addAssistColumn(a, FA, 810, 720, {{5001, u"资产类别"}, {5002, u"使用情况"}, {5003, u"变动方法"}, {5004, u"折旧方法"}});
    addAssistColumn(a, FA, 810, 1980, {{5011, u"币别"}, {5012, u"核算项目"}, {5013, u"会计科目"}});
    addAssistColumn(a, FA, 810, 2940, {{5021, u"凭证字"}});
    addAssistColumn(a, 5, 720, 720, {{6001, u"6001"}});
    return v;
}

AcctUI::AcctUI(QWidget* parent) : NavBoard(makeVocabulary(), parent) {}

void AcctUI::modify(int group) { applyModify(group); }

// Face status 0 goes with account statuses 0 to 3, and every other face status with 4 or 5. Face 0
// with account 2 matches; face 0 with account 4 and face 1 with account 2 do not.
bool AcctUI::statusesMatch() const
{
    const int account = AccountStatus();
    return FaceStatus() == 0 ? account >= 0 && account <= 3 : account == 4 || account == 5;
}

// Falls back to 0 and 0, a pair that statusesMatch accepts, so the board is not left holding the
// mismatch.
void AcctUI::resetStatusesOnMismatch()
{
    setAccountStatus(0);
    setFaceStatus(0);
}

// Refreshes the flag that panelForGroup reads, so a new answer counts only for calls of
// panelForGroup made after this one. The other groups do not depend on the flag and cost no query.
void AcctUI::groupShowing(int group)
{
    if (group != 4 || !faStartedReader_)
        return;
    // The optional is tested for having a value, not for its content: an answer of false still
    // overwrites the flag, and only nullopt leaves it as it was.
    if (const std::optional<bool> started = faStartedReader_())
        isFAStarted_ = *started;
}

// The fixed-asset group offers only its set-up until the fixed assets are started.
int AcctUI::panelForGroup(int group) const
{
    // Group 4 gives FASetupPanel while the flag is false and 4 once it is true; group 2 gives 2
    // either way.
    return group == 4 && !isFAStarted_ ? int(FASetupPanel) : group;
}
