// The inventory board's vocabulary and its edition flags.
#include "shell/PsssUI.h"

using G = ui::Glyph;

// Static, since the constructor passes its result to the NavBoard base before any member of PsssUI
// exists. A group's number is its index in the lists below, 0 to 5.
NavBoard::Vocabulary PsssUI::makeVocabulary()
{
    Vocabulary v;
    v.title = QStringLiteral("进销存管理");
    // Names, colours and glyphs are parallel lists: index 2 pairs 库存管理 with the third colour and
    // G::Warehouse. A new group needs an entry in all three, at the same place.
    v.groupNames = {QStringLiteral("采购管理"), QStringLiteral("销售管理"), QStringLiteral("库存管理"),
                    QStringLiteral("期末处理"), QStringLiteral("报表"), QStringLiteral("基础设置")};
    v.groupColors = {QColor(0x2F, 0x7E, 0xB5), QColor(0x2E, 0x9E, 0x6A), QColor(0xC9, 0x8A, 0x2B),
                     QColor(0xA0, 0x52, 0x4F), QColor(0x6B, 0x5B, 0xA8), QColor(0x4A, 0x6F, 0xA5)};
    v.groupGlyphs = {G::Truck, G::Cart, G::Warehouse, G::Lock, G::Chart, G::Gear};
    v.setupColor = QColor(0x3F, 0x7C, 0xAC);
    v.initCaption = QStringLiteral("进销初始化");
    v.initPos = QPoint(33, 165);
    // These two are the account statuses that statusesMatch accepts, besides 0, when FaceStatus is
    // not 0.
    v.setupStatus = 4;
    v.groupsStatus = 5;

    const int S = SetupPanel;
    // The number is what the arrows below and setFunctionShown use to name a picture. 6402 and
    // 6403 share one position on purpose: setPsssStandalone shows just one of them at a time.
    v.functions = {
        {6001, QStringLiteral("存货类别"), S, {390, 210}, G::Tree},
        {6002, QStringLiteral("存货编码"), S, {390, 1740}, G::Barcode},
        {6003, QStringLiteral("存放地点"), S, {390, 3300}, G::Warehouse},
        {6004, QStringLiteral("初始信息"), S, {390, 5010}, G::Info},
        {6005, QStringLiteral("期初数据"), S, {3330, 2640}, G::Ledger},
        {6006, QStringLiteral("启用进销存"), S, {5790, 2640}, G::Power},
        {6101, QStringLiteral("采购订单"), 0, {840, 360}, G::Doc},
        {6102, QStringLiteral("采购单"), 0, {3330, 360}, G::Truck},
        {6103, QStringLiteral("采购入库"), 0, {5820, 360}, G::BoxIn},
        {6104, QStringLiteral("采购付款"), 0, {3330, 2895}, G::Money},
        {6105, QStringLiteral("采购退货"), 0, {5835, 2895}, G::Return},
        {6201, QStringLiteral("销售订单"), 1, {840, 360}, G::Doc},
        {6202, QStringLiteral("销售单"), 1, {3330, 360}, G::Cart},
        {6203, QStringLiteral("销售收款"), 1, {3330, 2895}, G::Money},
        {6204, QStringLiteral("现款销售"), 1, {5820, 360}, G::Coins},
        {6205, QStringLiteral("销售退货"), 1, {5820, 2895}, G::Return},
        {6301, QStringLiteral("领料单"), 2, {1080, 1890}, G::BoxOut},
        {6302, QStringLiteral("退料单"), 2, {2520, 810}, G::Return},
        {6303, QStringLiteral("产品入库"), 2, {4140, 810}, G::BoxIn},
        {6304, QStringLiteral("仓库调拨"), 2, {5580, 1890}, G::Exchange},
        {6305, QStringLiteral("仓库变动"), 2, {4770, 3240}, G::Cycle},
        {6306, QStringLiteral("库存盘点"), 2, {3330, 3600}, G::Clipboard},
        {6307, QStringLiteral("存货调价"), 2, {1890, 3240}, G::Tag},
        {6401, QStringLiteral("进销存过账"), 3, {1800, 2610}, G::Check},
        {6402, QStringLiteral("结转存货成本"), 3, {4770, 2610}, G::Forward},
        {6403, QStringLiteral("期末结账"), 3, {4770, 2610}, G::Lock},
        {6501, QStringLiteral("采购报表"), 4, {1380, 1890}, G::Chart},
        {6502, QStringLiteral("销售报表"), 4, {3390, 1890}, G::Chart},
        {6503, QStringLiteral("库存报表"), 4, {5280, 1890}, G::Chart},
        {6601, QStringLiteral("存货类别"), 5, {900, 765}, G::Tree},
        {6602, QStringLiteral("存货编码"), 5, {2430, 765}, G::Barcode},
        {6603, QStringLiteral("存放地点"), 5, {3960, 765}, G::Warehouse},
        {6604, QStringLiteral("初始信息"), 5, {5490, 765}, G::Info},
        {6605, QStringLiteral("现金银行"), 5, {900, 2400}, G::Money},
        {6606, QStringLiteral("收付款方式"), 5, {2430, 2400}, G::Card},
        {6607, QStringLiteral("库存变动类型"), 5, {3960, 2400}, G::List},
    };

    using K = ArrowKind;
    // Each arrow gives its group and the two functions it joins, which must stand in that same
    // group. On the set-up face 6001 to 6004 all lead to 6005, and 6005 leads to 6006. The ring
    // joins no pair, so both its ends are 0.
    v.arrows = {
        {S, 6001, 6005, K::Right, 2400}, {S, 6002, 6005, K::Right, 2400}, {S, 6003, 6005, K::Right, 2400},
        {S, 6004, 6005, K::Right, 2400}, {S, 6005, 6006},
        {0, 6101, 6102}, {0, 6102, 6103}, {0, 6102, 6104, K::Down},
        {1, 6201, 6202}, {1, 6202, 6203, K::Down},
        {2, 0, 0, K::Ring},
        {3, 6401, 6402, K::Right, 0, true},
    };

    const int L = 810;
    // Assist numbers are a separate series: 6101 is 供应商资料 here but 采购订单 among the functions.
    // FuncAssistClick and FuncSubClick keep the two apart.
    v.assists = {
        {6001, QStringLiteral("供应商资料"), S, {L, 810}},   {6002, QStringLiteral("客户资料"), S, {L, 1080}},
        {6003, QStringLiteral("地区资料"), S, {L, 1380}},    {6004, QStringLiteral("部门资料"), S, {L, 1680}},
        {6005, QStringLiteral("员工资料"), S, {L, 1980}},    {6011, QStringLiteral("现金银行"), S, {L, 2340}},
        {6012, QStringLiteral("收付款方式"), S, {L, 2610}},  {6013, QStringLiteral("库存变动类型"), S, {L, 2880}},
        {6101, QStringLiteral("供应商资料"), 0, {L, 810}},   {6102, QStringLiteral("供应商欠款情况"), 0, {L, 1110}},
        {6103, QStringLiteral("分仓库存"), 0, {L, 1410}},    {6111, QStringLiteral("单据执行情况"), 0, {L, 1800}},
        {6112, QStringLiteral("单据统计"), 0, {L, 2070}},    {6113, QStringLiteral("单据查找"), 0, {L, 2340}},
        {6201, QStringLiteral("客户资料"), 1, {L, 810}},     {6202, QStringLiteral("客户收款情况"), 1, {L, 1110}},
        {6203, QStringLiteral("分仓库存"), 1, {L, 1410}},    {6211, QStringLiteral("单据执行情况"), 1, {L, 1800}},
        {6212, QStringLiteral("单据统计"), 1, {L, 2070}},    {6213, QStringLiteral("单据查找"), 1, {L, 2340}},
        {6301, QStringLiteral("分仓库存"), 2, {L, 810}},     {6311, QStringLiteral("单据统计"), 2, {L, 1200}},
        {6312, QStringLiteral("单据查找"), 2, {L, 1470}},
        {6401, QStringLiteral("4001"), 3, {L, 720}},
        {6501, QStringLiteral("5001"), 4, {480, 720}},
        {6601, QStringLiteral("供应商资料"), 5, {L, 810}},   {6602, QStringLiteral("客户资料"), 5, {L, 1080}},
        {6603, QStringLiteral("地区资料"), 5, {L, 1350}},    {6604, QStringLiteral("部门资料"), 5, {L, 1620}},
        {6605, QStringLiteral("员工资料"), 5, {L, 1890}},
    };
    return v;
}

// The setters run although the fields already hold 0, because they also hide pictures: without
// them 6402 and 6403 would lie on top of each other.
PsssUI::PsssUI(QWidget* parent) : NavBoard(makeVocabulary(), parent)
{
    setPsssVersion(0);
    setPsssStandalone(0);
}

void PsssUI::setPsssVersion(int version)
{
    psssVersion_ = version;
    // Only version 1 hides the picture; 0 or 2, say, shows it.
    setFunctionShown(6103, version != 1);
}

void PsssUI::setPsssStandalone(int standalone)
{
    psssStandalone_ = standalone;
    // The two conditions are exact opposites, so one of the pair is shown for every value: 1 gives
    // 6403, anything else gives 6402.
    setFunctionShown(6403, standalone == 1);
    setFunctionShown(6402, standalone != 1);
}

// Without a group the board keeps the group it shows (the purchase group at first), so that the
// module's window, which never names one, always gets a group of the started face.
void PsssUI::modify(std::optional<int> group) { applyModify(group.value_or(CurrentGroup())); }

// Pairs the face with the account status. Face 1 with account 5 matches, face 1 with account 2
// does not, and face 0 takes accounts 0 to 3. Account 0 fits either face.
bool PsssUI::statusesMatch() const
{
    const int account = AccountStatus();
    return FaceStatus() != 0 ? account == 0 || account == 4 || account == 5 : account >= 0 && account <= 3;
}

// Falls back to a pair that statusesMatch itself accepts, face 1 with account 0, so that the next
// drawing does not fail on the same mismatch.
void PsssUI::resetStatusesOnMismatch()
{
    setAccountStatus(0);
    setFaceStatus(1);
}
