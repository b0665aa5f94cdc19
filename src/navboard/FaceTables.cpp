// The tables of the navigation control. Captions keep the spaces of the original string table
// ("购 货 单"), which centre the short names of the purchase group under their pictures.
#include "navboard/FaceTables.h"

namespace face {

namespace {

using ui::Glyph;

// The caption points to a UTF-16 literal that lives as long as the program. An entry leaves out
// hasPicture unless it has a caption but no picture.
struct SubFunction {
    int id;
    const char16_t* caption;
    Glyph glyph;
    bool hasPicture = true;
};

// The ids are the values of Face::SubFunctionEnum and must stay in step with it. Captions are no
// key, since 会计科目 stands under both 1 and 11. The order of the entries is free, but with a
// duplicate id the first one wins.
const SubFunction kSubFunctions[] = {
    {1, u"会计科目", Glyph::Tree}, {2, u"货币", Glyph::Coins}, {3, u"核算项目", Glyph::Tag},
    {4, u"账套选项", Glyph::Gear}, {5, u"地区资料", Glyph::Globe}, {6, u"总账及明细账数据", Glyph::Ledger},
    {7, u"启用账套", Glyph::Power},
    {11, u"会计科目", Glyph::Tree}, {12, u"货币", Glyph::Coins}, {13, u"核算项目", Glyph::Tag},
    {14, u"账套选项", Glyph::Gear}, {15, u"会计期间", Glyph::Calendar}, {16, u"地区资料", Glyph::Globe},
    {21, u"凭证录入", Glyph::Pen}, {22, u"凭证过账", Glyph::Check}, {23, u"凭证汇总", Glyph::List},
    {24, u"凭证查询", Glyph::Search}, {25, u"录入下一年凭证", Glyph::Forward},
    {31, u"总账", Glyph::Ledger}, {32, u"明细账", Glyph::List}, {33, u"多栏账", Glyph::Clipboard},
    {34, u"数量总账", Glyph::Box}, {35, u"数量明细账", Glyph::Barcode}, {36, u"总账余额表", Glyph::Calculator},
    {37, u"日记账", Glyph::Doc},
    {41, u"报表", Glyph::Chart},
    {51, u"期末调汇", Glyph::Exchange}, {52, u"自动转账", Glyph::Cycle}, {53, u"期末结账", Glyph::Lock},
    {54, u"年终过账", Glyph::Lock, false},
    {61, u"核算办法", Glyph::Formula}, {62, u"数据变动", Glyph::People}, {63, u"输出报表", Glyph::Pie},
    {64, u"费用分配", Glyph::Money},
    {701, u"初始数据", Glyph::Doc}, {702, u"启用固定资产", Glyph::Power},
    {711, u"资料录入", Glyph::Card}, {712, u"资料查询", Glyph::Search}, {713, u"计提折旧", Glyph::Decline},
    {714, u"报表输出", Glyph::Pie},
    {81, u"进销存", Glyph::Warehouse},
    {801, u"存货类别", Glyph::Tree}, {802, u"存货编码", Glyph::Barcode}, {803, u"存放地点", Glyph::Warehouse},
    {804, u"初始信息", Glyph::Info}, {805, u"初始数据", Glyph::Doc}, {806, u"启用进销存", Glyph::Power},
    {811, u"存货类别", Glyph::Tree}, {812, u"存货编码", Glyph::Barcode}, {813, u"存放地点", Glyph::Warehouse},
    {814, u"初始信息", Glyph::Info},
    {821, u"进货订单", Glyph::Clipboard}, {822, u"购 货 单", Glyph::Cart}, {823, u"付 款 单", Glyph::Money},
    {824, u"入 库 单", Glyph::BoxIn}, {825, u"退 货 单", Glyph::Return},
    {831, u"销货订单", Glyph::Clipboard}, {832, u"销售单", Glyph::Truck}, {833, u"收款单", Glyph::Coins},
    {834, u"退货单", Glyph::Return}, {835, u"现款销售", Glyph::Money},
    {841, u"领料单", Glyph::BoxOut}, {842, u"退料单", Glyph::Return}, {843, u"产品入库", Glyph::BoxIn},
    {844, u"仓库调拨", Glyph::Exchange}, {845, u"仓库变动", Glyph::Cycle}, {846, u"库存盘点", Glyph::Check},
    {847, u"存货调价", Glyph::Tag},
    {851, u"进销存过账", Glyph::Forward}, {852, u"结转存货成本", Glyph::Calculator},
    {861, u"采购报表", Glyph::Chart}, {862, u"销售报表", Glyph::Pie}, {863, u"库存报表", Glyph::Gauge},
};

// A linear search, null for an unknown id. The pointer leads into the constant table, so it stays
// valid and needs no release.
const SubFunction* findSubFunction(int id)
{
    for (const SubFunction& s : kSubFunctions)
        if (s.id == id)
            return &s;
    return nullptr;
}

struct GroupPicture {
    int n;
    const char16_t* name;
    Glyph glyph;
};

// Numbers 0 to 8 belong to the accounting face and 80 to 86 to the business face.
// colorOfGroupPicture relies on these same ranges, so a new number needs a colour there as well.
const GroupPicture kGroupPictures[] = {
    {0, u"初始化", Glyph::Gear},
    {1, u"基础资料", Glyph::Tree}, {2, u"凭证处理", Glyph::Pen}, {3, u"账簿查询", Glyph::Ledger},
    {4, u"报表", Glyph::Chart}, {5, u"期末处理", Glyph::Lock}, {6, u"工资", Glyph::People},
    {7, u"固定资产", Glyph::Card}, {8, u"进销存", Glyph::Warehouse},
    {80, u"初始化", Glyph::Gear},
    {81, u"基础资料", Glyph::Tree}, {82, u"采购管理", Glyph::Cart}, {83, u"销售管理", Glyph::Truck},
    {84, u"库存管理", Glyph::Warehouse}, {85, u"过账结转", Glyph::Forward}, {86, u"报表查询", Glyph::Chart},
};

} // namespace

// First and last are both inclusive, and rows x columns must hold them: 11 to 17 is seven slots in
// a 3 x 3 grid, with two cells left over. The two flags affect the accounting face alone.
GroupLayout groupLayout(int faceStatus, int group, bool isEnterNext, bool isFAStarted)
{
    if (faceStatus == 0) {
        switch (group) {
        // The initialisation layout counts from slot 0 again, overlapping the slots of groups 0
        // and 1. A slot number therefore has a meaning only together with the layout in use.
        case -1: return {0, 6, 3, 3};
        case 0: return {0, 5, 2, 3};
        // Entering the next year adds slot 10 as a fifth, which needs a third column. Without it
        // slot 10 is skipped, not closed up: group 2 starts at 11 in both cases.
        case 1: return isEnterNext ? GroupLayout{6, 10, 2, 3} : GroupLayout{6, 9, 2, 2};
        case 2: return {11, 17, 3, 3};
        case 3: return {18, 18, 1, 1};
        case 4: return {19, 21, 1, 3};
        case 5: return {22, 25, 2, 2};
        // Slots 26 and 27 serve before fixed assets are started, 28 to 31 afterwards. Both ranges
        // keep their numbers, so group 7 stays at slot 32 either way.
        case 6: return isFAStarted ? GroupLayout{28, 31, 2, 2} : GroupLayout{26, 27, 1, 2};
        case 7: return {32, 32, 1, 1};
        default: return {};
        }
    }
    if (faceStatus == 1) {
        switch (group) {
        case -1: return {0, 5, 2, 3};
        case 0: return {0, 3, 2, 2};
        case 1: return {4, 8, 2, 3};
        case 2: return {9, 13, 2, 3};
        case 3: return {14, 20, 3, 3};
        case 4: return {21, 22, 1, 2};
        case 5: return {23, 25, 1, 3};
        default: return {};
        }
    }
    // Another face status gives the same result as an unknown group: all fields -1, so exists() is
    // false.
    return {};
}

// Id 54 still has a caption here although subFunctionGlyph refuses it, so a caption does not prove
// that a picture exists.
QString caption(int subFunctionId)
{
    const SubFunction* s = findSubFunction(subFunctionId);
    return s ? QString::fromUtf16(s->caption) : QString();
}

// On false the glyph is left as the caller set it, so the result must be tested before the glyph
// is used.
bool subFunctionGlyph(int subFunctionId, ui::Glyph& glyph)
{
    const SubFunction* s = findSubFunction(subFunctionId);
    if (!s || !s->hasPicture)
        return false;
    glyph = s->glyph;
    return true;
}

// Name and glyph are written together on a match and left untouched otherwise.
bool groupPicture(int n, QString& name, ui::Glyph& glyph)
{
    for (const GroupPicture& g : kGroupPictures) {
        if (g.n == n) {
            name = QString::fromUtf16(g.name);
            glyph = g.glyph;
            return true;
        }
    }
    return false;
}

} // namespace face
