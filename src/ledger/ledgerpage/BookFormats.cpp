// The table of book layouts, written with a small builder so that each format reads as its columns.
#include "ledger/ledgerpage/BookFormats.h"

#include <QHash>

namespace ledgerpage {

namespace {

// Collects one BookFormat through chained calls, where the order of the calls is the order of the
// columns. Methods that add columns go through plain(), and those that open a group record its
// head first and then append the columns it covers. The chain ends with done().
class Builder {
public:
    Builder(int code, const QString& title, int fixCols)
    {
        format_.code = code;
        format_.title = title;
        format_.fixCols = fixCols;
    }

    // The group must be opened before its columns are added, because it takes the current column
    // count as its first column. Both heads stay empty, as the year caption comes from the group.
    Builder& date(int width = 30)
    {
        group(GroupKind::Date, 2, CaptionSource::Year);
        return plain(QString(), width).plain(QString(), width);
    }
    Builder& voucher(int width = 30, bool ofStock = false)
    {
        group(GroupKind::Voucher, 2, CaptionSource::Fixed, QStringLiteral("凭证"));
        for (int i = 0; i < 2; ++i) {
            // plain() has just appended the column, so back() in the next line is that same
            // column.
            plain(QString(), width);
            format_.columns.back().voucherOfStock = ofStock;
        }
        return *this;
    }
    Builder& plain(const QString& head, int width = kDefaultColumnWidth)
    {
        ColumnSpec c;
        c.head = head;
        c.width = width;
        format_.columns.push_back(c);
        return *this;
    }
    Builder& left(const QString& head, int width)
    {
        plain(head, width);
        format_.columns.back().left = true;
        return *this;
    }
    Builder& amount(const QString& head = QString())
    {
        plain(head, kAmountColumnWidth);
        format_.columns.back().digits = true;
        return *this;
    }
    // Adds four columns: two amounts, a narrow direction column and a closing amount. The
    // direction column is not drawn in digit cells, and its width can be set because format 17
    // uses 30 instead of 35.
    Builder& amountGroup(CaptionSource currency, int directionWidth = 35)
    {
        group(GroupKind::Amount, 4, currency);
        return amount().amount().plain(QString(), directionWidth).amount();
    }
    Builder& quantityGroup(bool blankZero)
    {
        group(GroupKind::Quantity, 4, CaptionSource::QuantityUnit);
        plain(QString(), 70).plain(QString(), 70).plain(QString(), 35).plain(QString(), 70);
        const size_t n = format_.columns.size();
        // Marks the first, second and fourth column of the group and skips the third, the narrow
        // direction column at n - 2. In format 5 three columns come before the group, so n is 7
        // here and columns 3, 4 and 6 are marked.
        for (size_t i : {n - 4, n - 3, n - 1})
            format_.columns[i].blankZero = blankZero;
        return *this;
    }
    // Of the three columns just the first is drawn blank at zero; the second is a plain column and
    // the third an amount in digit cells.
    Builder& quantityPriceAmount(const QString& caption)
    {
        group(GroupKind::QuantityPriceAmount, 3, CaptionSource::Fixed, caption);
        plain(QString(), 70);
        format_.columns.back().blankZero = true;
        return plain(QString(), 70).amount();
    }
    Builder& pair(const QString& caption)
    {
        group(GroupKind::DebitCreditPair, 2, CaptionSource::Fixed, caption);
        return amount().amount();
    }
    // A caption over the next count columns, whose own heads stand under it.
    Builder& caption(const QString& text, int count)
    {
        // Adds no columns itself. The caller must append exactly count columns next, or the
        // caption will stand over the wrong ones.
        group(GroupKind::Caption, count, CaptionSource::Fixed, text);
        return *this;
    }
    // Reaches the columns added so far, so it has to come after the last column call. The index is
    // counted from 0 over the whole format, not within a group, and must be adjusted when a column
    // is added before it.
    Builder& multiHeadFrom(int first)
    {
        for (size_t i = first; i < format_.columns.size(); ++i)
            format_.columns[i].multiHead = true;
        return *this;
    }
    Builder& analysis()
    {
        format_.analysis = true;
        return *this;
    }
    // Both groups start at column 9, right after the nine fixed columns 0 to 8 of format 9, and
    // hold a count of 0. The true extents depend on counts that are not known while the table is
    // built.
    Builder& analysisCaptions()
    {
        GroupHead debit{GroupKind::Caption, 9, 0, CaptionSource::Fixed, QStringLiteral("借方")};
        debit.analysisDebit = true;
        GroupHead credit{GroupKind::Caption, 9, 0, CaptionSource::Fixed, QStringLiteral("贷方")};
        credit.analysisCredit = true;
        format_.groups.push_back(debit);
        format_.groups.push_back(credit);
        return *this;
    }
    BookFormat done()
    {
        // Taken from the list itself, so cols cannot drift from the columns described. For the
        // analysis formats 9 and 204 this gives 9.
        format_.cols = static_cast<int>(format_.columns.size());
        return format_;
    }

private:
    // Stores the current number of columns as the group's first index, which is why it must run
    // before the group's columns are appended. In format 3 the date group starts at 0 and the
    // voucher group at 2.
    void group(GroupKind kind, int count, CaptionSource source, const QString& text = QString())
    {
        format_.groups.push_back({kind, static_cast<int>(format_.columns.size()), count, source, text});
    }
    BookFormat format_;
};

const QString kGeneral = QStringLiteral("总 分 类 账");
const QString kDetail = QStringLiteral("明 细 账");
const QString kJournal = QStringLiteral(" 日 记 账 ");
const QString kDir = QStringLiteral("借贷");

// The format's own code is the key. A second format with the same code would silently replace the
// first.
void add(QHash<int, BookFormat>& table, BookFormat format) { table.insert(format.code, std::move(format)); }

// In these formats fixCols takes in the columns up to the summary, or up to the name in the
// balance tables. Format 1 has two date columns and a summary, hence 3; the two voucher columns of
// format 3 make it 5.
void addLedgers(QHash<int, BookFormat>& t)
{
    using S = CaptionSource;
    add(t, Builder(1, kGeneral, 3).date().left(QStringLiteral("摘要"), 280).amount(QStringLiteral("借方"))
               .amount(QStringLiteral("贷方")).plain(kDir, 35).amount(QStringLiteral("余额")).done());
    // Twelve columns: three fixed ones, the foreign amounts at 3 to 6, the rate at 7 and the
    // standard amounts at 8 to 11.
    add(t, Builder(2, kGeneral, 3).date().left(QStringLiteral("摘要"), 280).amountGroup(S::ForeignMoney)
               .plain(QStringLiteral("汇率"), 50).amountGroup(S::StanderMoney).done());
    add(t, Builder(3, kDetail, 5).date().voucher().left(QStringLiteral("摘要"), 220).amount(QStringLiteral("借方"))
               .amount(QStringLiteral("贷方")).plain(kDir, 35).amount(QStringLiteral("余额")).done());
    add(t, Builder(4, kDetail, 5).date().voucher().left(QStringLiteral("摘要"), 220).amountGroup(S::ForeignMoney)
               .plain(QStringLiteral("汇率"), 70).amountGroup(S::StanderMoney).done());
    add(t, Builder(5, kGeneral, 3).date().left(QStringLiteral("摘要"), 185).quantityGroup(true)
               .plain(QStringLiteral("单价"), 50).amountGroup(S::StanderMoney).done());
    // Format 5 with the foreign amounts and the rate put in before the standard amounts, which
    // makes 17 columns instead of 12.
    add(t, Builder(6, kGeneral, 3).date().left(QStringLiteral("摘要"), 185).quantityGroup(true)
               .plain(QStringLiteral("单价"), 50).amountGroup(S::ForeignMoney).plain(QStringLiteral("汇率"), 50)
               .amountGroup(S::StanderMoney).done());
    add(t, Builder(7, kDetail, 5).date().voucher().left(QStringLiteral("摘要"), 190).quantityGroup(true)
               .plain(QStringLiteral("单价"), 70).amountGroup(S::StanderMoney).done());
    add(t, Builder(8, kDetail, 5).date().voucher().left(QStringLiteral("摘要"), 190).quantityGroup(true)
               .plain(QStringLiteral("单价"), 70).amountGroup(S::ForeignMoney).plain(QStringLiteral("汇率"), 70)
               .amountGroup(S::StanderMoney).done());
    // Debit, credit and balance each take three columns, starting at 5, 8 and 12; the direction
    // column stands between the last two at 11, giving 15 in all.
    add(t, Builder(18, kDetail, 5).date().voucher().left(QStringLiteral("摘要"), 150)
               .quantityPriceAmount(QStringLiteral("借方")).quantityPriceAmount(QStringLiteral("贷方"))
               .plain(kDir, 35).quantityPriceAmount(QStringLiteral("余额")).done());
    // Must keep exactly nine columns before analysis(), because analysisCaptions() has the start
    // column 9 written into it.
    add(t, Builder(9, QStringLiteral("明细分类多栏账"), 5).date().voucher().left(QStringLiteral("摘要"), 160)
               .amount(QStringLiteral("借方")).amount(QStringLiteral("贷方")).plain(kDir, 35)
               .amount(QStringLiteral("余额")).analysis().analysisCaptions().done());
    // Two text columns and five debit and credit pairs, so the pairs start at columns 2, 4, 6, 8
    // and 10.
    add(t, Builder(10, QStringLiteral("总账余额表"), 2).left(QStringLiteral("科目代码"), 124)
               .left(QStringLiteral("科目名称"), 124).pair(QStringLiteral("本年年初数")).pair(QStringLiteral("期初余额"))
               .pair(QStringLiteral("本期发生额")).pair(QStringLiteral("累计发生额")).pair(QStringLiteral("期末余额"))
               .done());
    // The settlement and cheque columns come after the summary and lie outside the five fixed
    // columns.
    add(t, Builder(16, kJournal, 5).date().voucher().left(QStringLiteral("摘要"), 145)
               .plain(QStringLiteral("结算方式"), 40).plain(QStringLiteral("支票号码"), 40)
               .amount(QStringLiteral("借方")).amount(QStringLiteral("贷方")).plain(kDir, 30)
               .amount(QStringLiteral("余额")).done());
    add(t, Builder(17, kJournal, 5).date().voucher().left(QStringLiteral("摘要"), 220)
               .plain(QStringLiteral("结算方式"), 40).plain(QStringLiteral("支票号码"), 40)
               .amountGroup(S::ForeignMoney, 30).plain(QStringLiteral("汇率"), 60).amountGroup(S::StanderMoney, 30)
               .done());
    // The two formats share their layout and differ in the title and in the word put before the
    // code and name heads. Four pairs after two text columns give ten columns.
    for (const auto& [code, head] : {std::pair{21, QStringLiteral("项目")}, std::pair{22, QStringLiteral("科目")}})
        add(t, Builder(code, code == 21 ? QStringLiteral("核算项目余额表") : QStringLiteral("核算项目明细表"), 2)
                   .left(head + QStringLiteral("代码"), 124).left(head + QStringLiteral("名称"), 124)
                   .pair(QStringLiteral("期初余额")).pair(QStringLiteral("本期发生额"))
                   .pair(QStringLiteral("累计发生额")).pair(QStringLiteral("期末余额")).done());
}

// Unlike the ledgers, these formats fix just the date columns and, where present, the voucher
// columns. That gives 2 or 4, and the document number and summary are not among them.
void addStockDocuments(QHash<int, BookFormat>& t)
{
    const QString buy = QStringLiteral("购货金额"), sell = QStringLiteral("销售金额");
    const QString buyCost = QStringLiteral("采购费用"), sellCost = QStringLiteral("销售费用");
    const QString tax = QStringLiteral("增值税额"), total = QStringLiteral("合计"), amount = QStringLiteral("金额");
    const QString number = QStringLiteral("单据号"), summary = QStringLiteral("摘要"), seq = QStringLiteral("顺序号");
    for (const auto& [code, title] : {std::pair{101, QStringLiteral("进货订单资料")}, {111, QStringLiteral("销售订单资料")}})
        add(t, Builder(code, title, 2).date().left(number, 120).left(summary, 140).plain(seq, 55).amount(total)
                   .amount(code == 101 ? buy : sell).amount(tax).amount(code == 101 ? buyCost : sellCost).done());
    for (const auto& [code, title] :
         {std::pair{102, QStringLiteral("购货单资料")}, {104, QStringLiteral("采购退货单资料")},
          {112, QStringLiteral("销售单资料")}, {114, QStringLiteral("销售退货单资料")}, {117, QStringLiteral("现款销售单资料")}}) {
        // Codes 102 and 104 fall below 110 and get the purchase heads; 112, 114 and 117 get the
        // sales heads. A new code in this list must lie on the proper side of 110.
        const bool buying = code < 110;
        add(t, Builder(code, title, 4).date().voucher(30, true).left(number, 90).left(summary, 110).plain(seq, 55)
                   .amount(total).amount(buying ? buy : sell).amount(tax).amount(buying ? buyCost : sellCost).done());
    }
    // These carry voucher columns marked as stock vouchers and a single amount, eight columns in
    // all.
    for (const auto& [code, title] :
         {std::pair{103, QStringLiteral("进货入库单资料")}, {115, QStringLiteral("销售入库单资料")},
          {123, QStringLiteral("产品入库单资料")}, {125, QStringLiteral("其他入库单资料")}, {128, QStringLiteral("仓库盘盈单资料")}})
        add(t, Builder(code, title, 4).date().voucher(30, true).left(number, 160).left(summary, 282).plain(seq, 60)
                   .amount(amount).done());
    for (const auto& [code, title] : {std::pair{106, QStringLiteral("付款单资料")}, {116, QStringLiteral("收款单资料")}}) {
        const bool paying = code == 106;
        add(t, Builder(code, title, 4).date().voucher(30, true).left(number, 140).left(summary, 183).plain(seq, 55)
                   .amount(paying ? QStringLiteral("本次付款") : QStringLiteral("本次收款"))
                   .amount(paying ? QStringLiteral("付款金额") : QStringLiteral("收款金额")).done());
    }
    // There are no voucher columns here, so fixCols is 2 and the date columns are widened to 40
    // each.
    for (const auto& [code, title] :
         {std::pair{105, QStringLiteral("退货出库单资料")}, {113, QStringLiteral("销售出库单资料")},
          {121, QStringLiteral("领料单资料")}, {122, QStringLiteral("退料单资料")}, {124, QStringLiteral("仓库调拨单资料")},
          {126, QStringLiteral("其他出库单资料")}, {127, QStringLiteral("仓库调价单资料")}, {129, QStringLiteral("仓库盘亏单资料")}})
        add(t, Builder(code, title, 2).date(40).left(number, 183).left(summary, 300).plain(seq, 60).amount(amount)
                   .done());
}

void addCurrentAccountsAndAssets(QHash<int, BookFormat>& t)
{
    const QString title = QStringLiteral("往来明细账");
    const QString done = QStringLiteral("已核销金额"), open = QStringLiteral("未核销金额");
    const QString dr = QStringLiteral("借方"), cr = QStringLiteral("贷方"), bal = QStringLiteral("余额");
    const QString mark = QStringLiteral("核销"), date = QStringLiteral("发生日期"), summary = QStringLiteral("摘要");
    // Columns 0 to 8 run from the mark to the balance, so the two captions cover 9 to 10 and 11 to
    // 12, and multiHeadFrom(9) takes in all four. Leaving out the direction and balance moves that
    // start to 7 in format 202, and dropping the mark as well moves it to 6 in format 203.
    add(t, Builder(201, title, 5).plain(mark, 40).plain(date, 85).voucher().left(summary, 220).amount(dr).amount(cr)
               .plain(kDir, 35).amount(bal).caption(done, 2).amount(dr).amount(cr).caption(open, 2).amount(dr)
               .amount(cr).multiHeadFrom(9).done());
    add(t, Builder(202, title, 5).plain(mark, 40).plain(date, 85).voucher().left(summary, 220).amount(dr).amount(cr)
               .caption(open, 2).amount(dr).amount(cr).multiHeadFrom(7).done());
    add(t, Builder(203, title, 4).plain(date, 85).voucher().left(summary, 220).amount(dr).amount(cr)
               .caption(done, 2).amount(dr).amount(cr).multiHeadFrom(6).done());
    // Nine fixed columns like format 9, but without analysisCaptions(), so the voucher group is
    // the one group head stored here.
    add(t, Builder(204, QStringLiteral("账龄分析表"), 5).plain(mark, 40).plain(date, 85).voucher().left(summary, 220)
               .amount(dr).amount(cr).plain(kDir, 35).amount(bal).analysis().done());
    // The captions cover columns 5 to 7 and 8 to 10. multiHeadFrom(5) also reaches the net value
    // at 11, which stands under no caption.
    add(t, Builder(301, QStringLiteral("固定资产及折旧明细账"), 5).date().voucher().left(summary, 180)
               .caption(QStringLiteral("原始价值"), 3).amount(dr).amount(cr).amount(bal)
               .caption(QStringLiteral("累计折旧"), 3).amount(dr).amount(cr).amount(bal).amount(QStringLiteral("净值"))
               .multiHeadFrom(5).done());
}

const QHash<int, BookFormat>& table()
{
    // Built once, on the first lookup, and constant from then on. FindFormat relies on this when
    // it hands out pointers into the table.
    static const QHash<int, BookFormat> formats = [] {
        QHash<int, BookFormat> t;
        addLedgers(t);
        addStockDocuments(t);
        addCurrentAccountsAndAssets(t);
        return t;
    }();
    return formats;
}

} // namespace

// The pointer refers to the shared table entry, so it stays valid until the program ends and the
// caller must not delete it. Code 19, for instance, has no entry and gives null.
const BookFormat* FindFormat(int code)
{
    const auto it = table().constFind(code);
    return it == table().constEnd() ? nullptr : &*it;
}

} // namespace ledgerpage
