/*
 * A lookup table maps a board function, an assist item or a menu item to what it opens and to the
 * conditions and texts that go with it. Small makers build the entries, wrappers add further
 * conditions to them, and build() strings them together on the first use of All(). Find looks up
 * one entry as it stands, and Resolve also follows aliases to the entry that does the work.
 * Nothing here checks a right or opens a window: the entries only carry the data for whoever reads
 * them.
 */
#include "shell/FunctionTable.h"

namespace FunctionTable {

namespace {

// Leaves kind at the default of Entry; only special() and alias() set another. The long run of
// strings has one type, so a swapped refusal and log text would compile unnoticed.
Entry common(Source s, const QString& key, const QString& right, const QString& refusal, const QString& log,
             const QString& target, After after = After::Nothing)
{
    Entry e;
    e.source = s;
    e.key = key;
    e.right = right;
    e.refusal = refusal;
    e.logName = log;
    e.target = target;
    e.after = after;
    return e;
}

// The right and its refusal stay empty, so an entry made here names no right of its own. A wrapper
// such as adminOnly can still add a condition.
Entry open(Source s, const QString& key, const QString& target, const QString& log = {})
{
    return common(s, key, {}, {}, log, target);
}

// Carries no target, right or texts, so the code acting on such an entry has only its source and
// key to go by.
Entry special(Source s, const QString& key)
{
    Entry e;
    e.source = s;
    e.key = key;
    e.kind = Kind::Special;
    return e;
}

// Stores the goal as a source and key instead of copying its entry. The goal may therefore be
// added to the table later than the alias, and its right, refusal and log text are kept in one
// place.
Entry alias(Source s, const QString& key, Source to, const QString& toKey)
{
    Entry e;
    e.source = s;
    e.key = key;
    e.kind = Kind::Alias;
    e.aliasSource = to;
    e.aliasKey = toKey;
    return e;
}

// Replaces the whole map instead of merging, so wrapping an entry twice would keep only the
// members of the outer call.
Entry withMembers(Entry e, const QVariantMap& members)
{
    e.members = members;
    return e;
}

// Sets a flag and text of its own beside right and refusal, so an entry can hold both conditions,
// each with its own message.
Entry adminOnly(Entry e, const QString& refusal)
{
    e.adminOnly = true;
    e.adminRefusal = refusal;
    return e;
}

// Wrapped around common(), it leaves the right in place: such an entry holds the right and the
// payroll condition side by side.
Entry payroll(Entry e, const QString& refusal)
{
    e.needsPayrollTable = true;
    e.payrollRefusal = refusal;
    return e;
}

// Entries are added in the order board, assist, menu. Since Find stops at the first match, a
// second entry with the same source and key would never be found, so a new key must be unused
// within its source.
QList<Entry> build()
{
    using S = Source;
    const QString none;
    QList<Entry> t;
    auto fn = [](int n) { return QString::number(n); };

    // Board functions.
    for (int n : {1, 101})
        t << open(S::Function, fn(n), QStringLiteral("BASE_hb"), QStringLiteral("查看币别"));
    // Numbers 1 to 4 stand on the set-up panel and 101 to 104 in the first group. Each pair gets
    // the same window and log text, so both ways in must be changed together.
    for (int n : {2, 102})
        t << open(S::Function, fn(n), QStringLiteral("BASE_dqzl"), QStringLiteral("查看地区资料"));
    for (int n : {3, 103}) {
        Entry e = open(S::Function, fn(n), QStringLiteral("BASE_hsxm"), QStringLiteral("查看核算项目"));
        // Set by hand because none of the makers takes a pickCaller.
        e.pickCaller = QStringLiteral("维护");
        t << e;
    }
    for (int n : {4, 104})
        t << withMembers(open(S::Function, fn(n), QStringLiteral("BASE_kjkm"), QStringLiteral("查看会计科目")),
                         {{QStringLiteral("IsMaintained"), true}});
    t << common(S::Function, fn(5), QStringLiteral("x8"), QStringLiteral("对不起，您没有使用【总账】的权限！"),
                QStringLiteral("查看总账数据"), QStringLiteral("BASE_cssj"));
    t << special(S::Function, fn(6));
    t << open(S::Function, fn(105), QStringLiteral("BASE_xtxx"), QStringLiteral("查看账套选项"));
    t << withMembers(open(S::Function, fn(108), QStringLiteral("BASE_pzzy")), {{QStringLiteral("MaintainMode"), true}});
    // The period window, the period closing (207) and its reversal (mnuToolUnclose) carry
    // After::PeriodPanel. An entry made through common() without the last argument gets
    // After::Nothing.
    t << common(S::Function, fn(109), none, none, none, QStringLiteral("BASE_kjqj"), After::PeriodPanel);
    for (int n : {201, 204, 206, 208, 211, 301, 302, 303, 502, 511, 512, 513, 514, 601})
        t << special(S::Function, fn(n));
    t << common(S::Function, fn(202), QStringLiteral("x5"), QStringLiteral("对不起，您没有【查询】凭证的权限！"),
                QStringLiteral("凭证查询"), QStringLiteral("VCH_cx"));
    t << common(S::Function, fn(203), QStringLiteral("x6"), QStringLiteral("对不起，您没有凭证【过账】的权限！"),
                QStringLiteral("凭证过账"), QStringLiteral("VCH_gz"));
    t << common(S::Function, fn(205), QStringLiteral("x12"), QStringLiteral("对不起，您没有【自动转账】的权限！"),
                QStringLiteral("自动转账"), QStringLiteral("SETTLE_wnzz"));
    t << common(S::Function, fn(207), QStringLiteral("x13"), QStringLiteral("对不起，您没有【期末结账】的权限！"),
                QStringLiteral("期末结账"), QStringLiteral("SETTLE_qmjz"), After::PeriodPanel);
    t << common(S::Function, fn(401), QStringLiteral("x14"),
                QStringLiteral("对不起，您没有录入工资【核算办法】的权限！"), QStringLiteral("录入工资核算办法"),
                QStringLiteral("PAY_hsbf"));
    // Shared by 402 and 403; the payroll reports further down use a wording of their own.
    const QString noPayroll = QStringLiteral("您还没有进行工资项目定义，无法进行此项操作！");
    t << payroll(common(S::Function, fn(402), QStringLiteral("x15"),
                        QStringLiteral("对不起，您没有工资【数据变动】的权限！"), QStringLiteral("录入工资数据"),
                        QStringLiteral("PAY_sjbd_Filter")),
                 noPayroll);
    t << payroll(common(S::Function, fn(403), QStringLiteral("x17"),
                        QStringLiteral("对不起，您没有工资【费用分配】的权限！"), QStringLiteral("工资费用分配"),
                        QStringLiteral("PAY_fyfp")),
                 noPayroll);
    t << common(S::Function, fn(501), QStringLiteral("x18"),
                QStringLiteral("对不起，您没有使用固定资产【初始数据录入】的权限！"),
                QStringLiteral("固定资产初始数据录入"), QStringLiteral("FA_zcList_qc"));

    // Assist items.
    for (int n : {103, 2121})
        t << alias(S::Assist, fn(n), S::Function, fn(105));
    // The menu entries named here are added further down, which works because an alias is followed
    // at lookup and not while the table is built.
    for (int n : {201, 1001})
        t << alias(S::Assist, fn(n), S::Menu, QStringLiteral("mnuUserRight"));
    for (int n : {202, 1002})
        t << alias(S::Assist, fn(n), S::Menu, QStringLiteral("mnuUserPwd"));
    for (int n : {203, 1003})
        t << alias(S::Assist, fn(n), S::Menu, QStringLiteral("mnuFileSwitch"));
    // Assist 2101 leads to function "1" and so to BASE_hb. Function "101" holds equal data under
    // another key, but an alias to it would report 101 as the resolved key.
    for (int n : {2101, 5011, 5301})
        t << alias(S::Assist, fn(n), S::Function, fn(1));
    for (int n : {2102, 3101, 4201, 5012, 5302})
        t << alias(S::Assist, fn(n), S::Function, fn(3));
    t << alias(S::Assist, fn(2103), S::Function, fn(2));
    for (int n : {2104, 3102, 4202, 5013, 5303})
        t << alias(S::Assist, fn(n), S::Function, fn(4));
    t << alias(S::Assist, fn(2113), S::Function, fn(108));
    t << alias(S::Assist, fn(2122), S::Function, fn(109));
    // Plain char pointers keep the rows short; the loop below turns them into QString.
    struct Book { int n; const char* right; const char* refusal; const char* log; const char* target; };
    // The right follows the kind of book: x8 for ledgers and balance tables, x9 for detail books
    // and journals, x7 for the voucher summary.
    const Book books[] = {
        {2001, "x8", "对不起，您没有查询【总账】的权限！", "查询总账", "ACCT_zz_xz"},
        {2002, "x9", "对不起，您没有查询【明细账】的权限！", "查询明细账", "ACCT_mxz_xz"},
        {2003, "x9", "对不起，您没有查询【多栏账】的权限！", "查询多栏账", "ACCT_dlz_xz"},
        {2004, "x8", "对不起，您没有查询【数量总账】的权限！", "查询数量总账", "ACCT_zz_sl_xz"},
        {2005, "x9", "对不起，您没有查询【数量明细账】的权限！", "查询数量明细账", "ACCT_mxz_sl_xz"},
        {2021, "x8", "对不起，您没有查询【总账余额表】的权限！", "查询总账余额表", "ACCT_yeb_xz"},
        {2023, "x9", "对不起，您没有查询【日记账】的权限！", "查询日记账", "ACCT_rjz_xz"},
        {2024, "x7", "对不起，您没有凭证【汇总】的权限！", "凭证汇总", "VCH_hz"},
        // The item books are books like the others: the balance right for the balance table, the
        // detail right for the detail table.
        {2025, "x8", "对不起，您没有查询【核算项目余额表】的权限！", "查询核算项目余额表", "ACCT_hsxm_yeb_xz"},
        {2026, "x9", "对不起，您没有查询【核算项目明细表】的权限！", "查询核算项目明细表", "ACCT_hsxm_mxz_xz"},
    };
    // fromUtf8 is needed because the refusals and log texts are Chinese; the menu keys below are
    // plain ASCII, so fromLatin1 is enough for them.
    for (const Book& b : books)
        t << common(S::Assist, fn(b.n), QString::fromUtf8(b.right), QString::fromUtf8(b.refusal),
                    QString::fromUtf8(b.log), QString::fromUtf8(b.target));
    t << open(S::Assist, fn(2027), QStringLiteral("ACCT_hsxm_dlz_xz"));
    for (int n : {3001, 3002, 3003, 3004})
        t << special(S::Assist, fn(n));
    // One window serves the three reports, and the item's own number tells them apart: 4002 opens
    // PAY_bb_Filter with ReportKind 4002. Changing a number here thus also changes the value that
    // window is given.
    for (int n : {4001, 4002, 4003})
        t << withMembers(
            payroll(common(S::Assist, fn(n), QStringLiteral("x16"),
                           QStringLiteral("对不起，您没有工资【报表输出】的权限！"), QStringLiteral("工资报表输出"),
                           QStringLiteral("PAY_bb_Filter")),
                    QStringLiteral("工资项目定义还没有完成，不能进行此项操作！")),
            {{QStringLiteral("ReportKind"), n}});
    t << open(S::Assist, fn(4101), QStringLiteral("BASE_hsxm_zylb"));
    for (int n : {5001, 5201})
        t << withMembers(open(S::Assist, fn(n), QStringLiteral("FA_lb")), {{QStringLiteral("FromMenu"), true}});
    for (int n : {5003, 5203})
        t << withMembers(open(S::Assist, fn(n), QStringLiteral("FA_bdfs")), {{QStringLiteral("FromMenu"), true}});
    // Counts through the nine fixed-asset reports, so the numbers must stay consecutive. As with
    // the payroll reports, the number becomes ReportKind: 5103 opens FA_bb_xz with ReportKind
    // 5103.
    for (int n = 5101; n <= 5109; ++n)
        t << withMembers(common(S::Assist, fn(n), QStringLiteral("x21"),
                                QStringLiteral("对不起，您没有固定资产【报表输出】的权限！"),
                                QStringLiteral("固定资产报表输出"), QStringLiteral("FA_bb_xz")),
                         {{QStringLiteral("ReportKind"), n}});

    // Menu items.
    for (const char* key : {"mnuFileNew", "mnuFileOpen", "mnuFileClose", "mnuFileSwitch", "mnuFileExit",
                            "mnuFileBackupFixed", "mnuFileBackupChosen", "mnuFileRestoreChosen", "mnuFilePrintSetup",
                            "mnuUserManage", "mnuHelpContents", "mnuHelpSales", "mnuHelpLicense",
                            "mnuHelpWeb"})
        t << special(S::Menu, QString::fromLatin1(key));
    // Compacting and tidying open the same window; mamFunction, 1 here and 3 in the next entry, is
    // what distinguishes them.
    t << withMembers(open(S::Menu, QStringLiteral("mnuFileCompact"), QStringLiteral("SYS_AcctBook_Maintain")),
                     {{QStringLiteral("mamFunction"), 1}});
    t << withMembers(open(S::Menu, QStringLiteral("mnuFileTidy"), QStringLiteral("SYS_AcctBook_Maintain")),
                     {{QStringLiteral("mamFunction"), 3}});
    t << adminOnly(open(S::Menu, QStringLiteral("mnuFileDelete"), QStringLiteral("SYS_AcctBook_Delete")),
                   QStringLiteral("只有【系统管理员】才可以删除账套。"));
    t << open(S::Menu, QStringLiteral("mnuFileRestoreFixed"), QStringLiteral("SYS_AcctBook_Restore"));
    t << open(S::Menu, QStringLiteral("mnuUserRight"), QStringLiteral("SYS_User_Right"));
    t << open(S::Menu, QStringLiteral("mnuUserPwd"), QStringLiteral("SYS_User_Pwd_Modify"));
    t << adminOnly(open(S::Menu, QStringLiteral("mnuToolUnpost"), QStringLiteral("SYS_pzgz_Reverse"), QStringLiteral("反过账")),
                   QStringLiteral("只有【系统管理员】才可以反过账！"));
    // Held in a variable because open() has no parameter for the after step, which is set on the
    // finished entry before it is added.
    Entry unclose = adminOnly(open(S::Menu, QStringLiteral("mnuToolUnclose"), QStringLiteral("SYS_qmjz_Reverse"),
                                   QStringLiteral("反结账")),
                              QStringLiteral("只有【系统管理员】才可以反结账！"));
    unclose.after = After::PeriodPanel;
    t << unclose;
    t << common(S::Menu, QStringLiteral("mnuToolLog"), QStringLiteral("x27"),
                QStringLiteral("对不起，您没有查看【操作日志】的权限！"), none, QStringLiteral("SYS_Log"));
    t << open(S::Menu, QStringLiteral("mnuToolIndustry"), QStringLiteral("TOOL_Industry_Set"));
    t << adminOnly(open(S::Menu, QStringLiteral("mnuToolChangeSystem"), QStringLiteral("Tool_ChangeAccountSystem"),
                        QStringLiteral("变更会计制度")),
                   QStringLiteral("请使用具有[系统管理员]身份的用户登录！"));
    // the transfer writes a voucher, so it asks the right to enter vouchers
    t << common(S::Menu, QStringLiteral("mnuToolTransfer"), QStringLiteral("x0"),
                QStringLiteral("对不起，您没有凭证【录入】的权限！"), none, QStringLiteral("TOOL_Balance_Transfer"));
    t << open(S::Menu, QStringLiteral("mnuConType"), QStringLiteral("CON_type_show"));
    t << withMembers(open(S::Menu, QStringLiteral("mnuConAdd"), QStringLiteral("CON_table_add")),
                     {{QStringLiteral("htcode"), QString()}, {QStringLiteral("clickdo"), QString()}});
    t << open(S::Menu, QStringLiteral("mnuConSearch"), QStringLiteral("CON_search"));
    t << open(S::Menu, QStringLiteral("mnuConFinish"), QStringLiteral("CON_search"));
    t << open(S::Menu, QStringLiteral("mnuHelpAbout"), QStringLiteral("SYS_About"));
    // Function 208 is itself a special entry, so resolving this menu item gives Kind::Special with
    // source Function and key "208", not the menu key.
    t << alias(S::Menu, QStringLiteral("mnuYearEnd"), S::Function, fn(208));
    return t;
}

} // namespace

// The local static is built once, on the first call, and C++ guards that initialisation when
// several threads arrive together. The reference stays valid until the program ends.
const QList<Entry>& All()
{
    static const QList<Entry> table = build();
    return table;
}

// Both parts must match, since the same number occurs under two sources: "103" is the item window
// as a function and an alias to 账套选项 as an assist. The result is a copy, and an alias is returned
// as the alias itself.
std::optional<Entry> Find(Source source, const QString& key)
{
    for (const Entry& e : All())
        if (e.source == source && e.key == key)
            return e;
    return std::nullopt;
}

// Gives the entry at the end of the chain with that entry's own source and key: Assist "2101"
// comes back as Function "1". An unknown key, or an alias whose goal is not in the table, gives
// nullopt.
std::optional<Entry> Resolve(Source source, const QString& key)
{
    std::optional<Entry> e = Find(source, key);
    // e is tested first because a failed step leaves it empty. The limit of four steps ends a ring
    // of aliases, in which case the result is still an alias; the aliases in the table reach their
    // goal in one step. Find builds its result before e is overwritten, so passing e's own
    // aliasKey by reference is sound.
    for (int depth = 0; e && e->kind == Kind::Alias && depth < 4; ++depth)
        e = Find(e->aliasSource, e->aliasKey);
    return e;
}

} // namespace FunctionTable
