#include "inventory/printing/JxcPrintColumns.h"

#include "core/mdlDAO.h"
#include "platform/vb/vb.h"

namespace JxcPrint {

namespace printcolumns {

bool isOneOf(const QString& djlx, std::initializer_list<const char*> types)
{
    for (const char* t : types)
        if (djlx == QLatin1String(t))
            return true;
    return false;
}

QStringList split(const char* columns)
{
    return QString::fromLatin1(columns).split(u',');
}

// Titles with a $ are amount columns.
std::vector<GridColumn> grid(std::initializer_list<const char*> titles)
{
    std::vector<GridColumn> g;
    for (const char* t : titles) {
        QString title = QString::fromUtf8(t);
        const bool money = title.endsWith(u'$');
        if (money)
            title.chop(1);
        g.push_back({title, money});
    }
    return g;
}

void setGrid(ColumnSet& set, std::vector<GridColumn> columns, int txtSum, const char* gridColumns)
{
    set.columns = std::move(columns);
    set.txtSum = txtSum;
    set.gridColumns = split(gridColumns);
}

// The grid of orders, purchase and sales documents, the returns (with the quantity due) and the cash
// sale (with the batch); narrow for a receipt.
void tradeGrid(ColumnSet& set, const QString& djlx, bool receipt)
{
    const bool purchase = isOneOf(djlx, {"J01", "J02", "J04"});
    const char* expense = purchase ? "采购费用$" : "销售费用$";
    const bool isReturn = isOneOf(djlx, {"J04", "J14"});
    const bool cashSale = djlx == QLatin1String("J17");
    std::vector<GridColumn> columns = grid({"货物名称", "规格型号", "单位"});
    QStringList names = split("hwmc,ggxh,dw");
    auto add = [&](const char* title, const char* column) {
        columns.push_back(grid({title}).front());
        names << QString::fromLatin1(column);
    };
    if (isReturn) {
        add("应退数量", "ydhsl");
        add("实退数量", "sl");
    } else {
        add("数量", "sl");
    }
    if (receipt) {
        add("单价", "dj");
    } else {
        add("税率[%]", "slv");
        add("不含税价", "dj");
        add("含税单价", "hsdj");
    }
    add("金额$", "je");
    if (!receipt)
        add("增值税额$", "zzse");
    add(expense, "cgfy");
    add("合计$", "xj");
    if (cashSale)
        add("批次", "pc");
    set.columns = std::move(columns);
    set.gridColumns = names;
    set.txtSum = (receipt ? 5 : 7) + (isReturn ? 1 : 0);
}

} // namespace printcolumns

bool IsTypedType(const QString& djlx)
{
    return printcolumns::isOneOf(djlx, {"J01", "J02", "J04", "J06", "J11", "J12", "J14", "J16", "J17"});
}

QStringList KindsOf(const QString& djlx)
{
    using printcolumns::isOneOf;
    if (isOneOf(djlx, {"J01", "J02", "J04", "J11", "J12", "J14", "J17"}))
        return {QStringLiteral("收据"), QStringLiteral("普通发票"), QStringLiteral("增值税发票")};
    if (djlx == QLatin1String("J06"))
        return {QStringLiteral("预付款"), QStringLiteral("应付款")};
    if (djlx == QLatin1String("J16"))
        return {QStringLiteral("预收款"), QStringLiteral("应收款")};
    static const std::pair<const char*, const char*> names[] = {
        {"J03", "采购入库单"}, {"J05", "采购退库单"}, {"J13", "销售出库单"}, {"J15", "销售退库单"},
        {"J21", "领料单"},     {"J22", "退料单"},     {"J23", "产品入库单"}, {"J24", "仓库调拨单"},
        {"J25", "其它入库单"}, {"J26", "其它出库单"}, {"J27", "仓库调价单"}, {"J28", "库存盘盈"},
        {"J29", "库存盘亏"}};
    for (const auto& [type, name] : names)
        if (djlx == QLatin1String(type))
            return {QString::fromUtf8(name)};
    return {};
}

QString TitleOf(const QString& djlx)
{
    static const std::pair<const char*, const char*> titles[] = {
        {"J01", "采购订单"}, {"J02", "采购单"},     {"J03", "采购入库单"}, {"J04", "采购退货单"},
        {"J05", "退货出库单"}, {"J06", "付款单"},   {"J11", "销售订单"},   {"J12", "销售单"},
        {"J13", "销售出库单"}, {"J14", "销售退货单"}, {"J15", "退货入库单"}, {"J16", "收款单"},
        {"J17", "现款销售单"}, {"J21", "领料单"},   {"J22", "退料单"},     {"J23", "产品入库单"},
        {"J24", "仓库调拨单"}, {"J25", "其他入库单"}, {"J26", "其他出库单"}, {"J27", "仓库调价单"},
        {"J28", "仓库盘盈单"}, {"J29", "仓库盘亏单"}};
    for (const auto& [type, title] : titles) {
        if (djlx != QLatin1String(type))
            continue;
        const QString plain = QString::fromUtf8(title);
        QStringList characters;
        for (QChar c : plain)
            characters << QString(c);
        return characters.join(u' ');
    }
    return {};
}

QString SetTypeOf(const QString& djlx)
{
    if (printcolumns::isOneOf(djlx, {"J23", "J28"}))
        return QStringLiteral("J22");
    if (djlx == QLatin1String("J29"))
        return QStringLiteral("J21");
    return djlx;
}

ColumnSet BuildColumnSet(const QString& djlx, const QString& kind, int edition, const QString& from, const QString& to)
{
    using namespace printcolumns;
    ColumnSet set;
    set.title = TitleOf(djlx);
    set.documentFilter = QStringLiteral(" and val(id)>=%1 and val(id)<=%2")
                             .arg(vb::Str(vb::Val(from)).trimmed(), vb::Str(vb::Val(to)).trimmed());
    if (IsTypedType(djlx))
        set.documentFilter += QStringLiteral(" and fplx=") + mdlDAO::QuoteSql(kind);
    const bool receipt = kind == QStringLiteral("收据");
    const QString type = SetTypeOf(djlx);
    auto captions = [](std::initializer_list<const char*> texts) {
        QStringList l;
        for (const char* t : texts)
            l << QString::fromUtf8(t);
        return l;
    };
    if (isOneOf(type, {"J01", "J11"})) {
        set.lefts = captions({"单号：", "摘要："});
        set.rights = type == QLatin1String("J01") ? captions({"供应商：", "发票号："}) : captions({"客 户：", "发票号："});
        set.headerColumns = split(type == QLatin1String("J01") ? "fsrq,jsramc,zdr,dh,zy,zy,gysmc,fph,fph"
                                                               : "fsrq,jsramc,zdr,dh,zy,zy,khmc,fph,fph");
        tradeGrid(set, type, receipt);
    } else if (isOneOf(type, {"J02", "J12", "J04", "J14"})) {
        const bool inbound = isOneOf(type, {"J02", "J14"});
        set.lefts = QStringList{edition == 1 ? (inbound ? QStringLiteral("入库仓：") : QStringLiteral("出库仓：")) : QString()}
                    + captions({"单号：", "摘要："});
        const bool purchase = isOneOf(type, {"J02", "J04"});
        const char* source = type == QLatin1String("J02")   ? "采购订单："
                             : type == QLatin1String("J12") ? "销售订单："
                             : type == QLatin1String("J04") ? "采购单："
                                                            : "销售单：";
        set.rights = QStringList{QString::fromUtf8(source), purchase ? QStringLiteral("供应商：") : QStringLiteral("客户："),
                                 QStringLiteral("发票号：")};
        set.headerColumns = split(purchase ? "fsrq,jsramc,zdr,ckamc,dh,zy,djlx,gysmc,fph"
                                           : "fsrq,jsramc,zdr,ckamc,dh,zy,djlx,khmc,fph");
        tradeGrid(set, type, receipt);
    } else if (type == QLatin1String("J17")) {
        set.lefts = captions({"单号：", "摘要："});
        set.rights = captions({"客 户：", "出库仓："});
        set.headerColumns = split("fsrq,jsramc,zdr,dh,zy,zy,khmc,ckamc,fph");
        tradeGrid(set, type, receipt);
    } else if (isOneOf(type, {"J03", "J05", "J13", "J15"})) {
        set.lefts = captions({"", "单号：", "摘要："});
        const bool purchase = isOneOf(type, {"J03", "J05"});
        set.headerColumns = split(purchase ? "fsrq,jsramc,zdr,kjkm,dh,zy,djlx,gysmc,ckamc"
                                           : "fsrq,jsramc,zdr,kjkm,dh,zy,djlx,khmc,ckamc");
        if (type == QLatin1String("J03")) {
            set.rights = captions({"采购单：", "供应商：", "入库仓："});
            setGrid(set, grid({"货物名称", "规格型号", "单位", "应收数量", "实收数量", "损耗", "单价", "金额$", "批次"}), 7,
                    "hwmc,ggxh,dw,ydhsl,sl,stype,dj,je,pc");
        } else if (type == QLatin1String("J15")) {
            set.rights = captions({"退货单：", "客户：", "入库仓："});
            setGrid(set, grid({"货物名称", "规格型号", "单位", "应入数量", "实入数量", "单价", "金额$", "批次"}), 6,
                    "hwmc,ggxh,dw,ydhsl,sl,dj,je,pc");
        } else {
            set.rights = type == QLatin1String("J05") ? captions({"退货单：", "供应商：", "出库仓："})
                                                      : captions({"销售单：", "客户：", "出库仓："});
            setGrid(set, grid({"货物名称", "规格型号", "单位", "应出数量", "实出数量", "单价", "金额$", "批次"}), 6,
                    "hwmc,ggxh,dw,ydhsl,sl,danjia,qian,pc");
        }
    } else if (isOneOf(type, {"J06", "J16"})) {
        const bool payment = type == QLatin1String("J06");
        set.lefts = captions({"", "单号：", "摘要："});
        set.rights = payment ? captions({"供应商：", "付款金额：", "发票号："}) : captions({"客户：", "收款金额：", "发票号："});
        set.headerColumns = split(payment ? "fsrq,jsramc,zdr,kjkm,dh,zy,gysmc,cgfy,fph" : "fsrq,jsramc,zdr,kjkm,dh,zy,khmc,cgfy,fph");
        setGrid(set,
                payment ? grid({"采购单单号", "发生日期", "总金额", "已付金额", "未付金额", "本次付款$"})
                        : grid({"销售单单号", "发生日期", "总金额", "已收金额", "未收金额", "本次收款$"}),
                5, "djlx,sl,dj,hsdj,je,zzse");
    } else if (isOneOf(type, {"J21", "J22", "J25", "J26", "J24"})) {
        if (isOneOf(type, {"J21", "J22"})) {
            set.lefts = captions({"", "单号：", "摘要："});
            set.rights = captions({"科目名称：", "仓库名称：", "部门名称："});
            set.headerColumns = split("fsrq,jsramc,zdr,fph,dh,zy,kmmc,ckamc,bmmc");
        } else if (type == QLatin1String("J25")) {
            set.lefts = captions({"单号：", "摘要：", "科目名称："});
            set.rights = captions({"变动类型：", "仓库名称：", "部门名称："});
            set.headerColumns = split("fsrq,jsramc,zdr,dh,zy,kmmc,fph,ckamc,bmmc");
        } else if (type == QLatin1String("J26")) {
            set.lefts = captions({"", "单号：", "摘要："});
            set.rights = captions({"变动类型：", "仓库名称：", "部门名称："});
            set.headerColumns = split("fsrq,jsramc,zdr,djlx,dh,zy,fph,ckamc,bmmc");
        } else {
            set.lefts = captions({"单号：", "摘要："});
            set.rights = captions({"调出仓：", "调入仓："});
            set.headerColumns = split("fsrq,jsramc,zdr,dh,zy,zy,ckbmc,ckamc,fph");
        }
        // stock-outs print the issue cost, stock-ins their price and amount
        const bool issueCost = isOneOf(djlx, {"J21", "J24", "J26", "J29"});
        setGrid(set, grid({"货物名称", "规格型号", "单位", "数量", "单价", "金额$", "批次"}), 5,
                issueCost ? "hwmc,ggxh,dw,sl,danjia,qian,pc" : "hwmc,ggxh,dw,sl,dj,je,pc");
    } else if (type == QLatin1String("J27")) {
        set.lefts = captions({"单号："});
        set.rights = captions({"摘要："});
        set.headerColumns = split("fsrq,jsramc,zdr,dh,dh,dh,zy,zy,zy");
        setGrid(set, grid({"货物名称", "规格型号", "单位", "新加权价", "调价金额$"}), 4, "hwmc,ggxh,dw,dj,qian");
    }
    return set;
}

} // namespace JxcPrint
