// The order forms: their sheet layouts, loading a stored order, the checks of the value being left
// and of the whole order, the pickers, and the save through the store.
#include "inventory/documents/JxcOrderForm.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/lists/JxcDocumentList.h"
#include "inventory/documents/JxcFormSave.h"
#include "inventory/module/JxcGridList.h"
#include "inventory/documents/JxcInvoiceKind.h"
#include "inventory/store/JxcNumberEdit.h"
#include "inventory/store/JxcSave.h"
#include "inventory/sheet/JxcSheet.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/KvJxc.h"
#include "inventory/store/Kv_JxcSaveTrade.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"


JXC_REGISTER_FORM_NAMED(KvJ01, "KvJ01")
JXC_REGISTER_FORM_NAMED(KvJ11, "KvJ11")

namespace jxcorderform {

void warn(const QString& text) { dialogs::MsgBox(text, dialogs::vbExclamation, dialogs::defaultTitle()); }

} // namespace jxcorderform

using namespace jxcorderform;

JxcOrderForm::JxcOrderForm(const QString& djlx, QWidget* owner) : JxcTradeForm(djlx, owner)
{
    // Typing in the sheet's editor drives the pop-up lists through this signal.
    connect(Picture1(), &jxcsheet::JxcSheet::TxtChange, this, &JxcOrderForm::OnTxtChange);
}

QString JxcOrderForm::PartyRole() const { return IsPurchase() ? QStringLiteral("供应商") : QStringLiteral("客户"); }

QString JxcOrderForm::partyCommand() const
{
    return IsPurchase() ? QStringLiteral("查找供应商(&G)") : QStringLiteral("查找客户(&K)");
}

QString JxcOrderForm::dictionaryCaption() const
{
    return IsPurchase() ? QStringLiteral("查 字 典(&F)") : QStringLiteral("查字典(&F)");
}

// ---- Layout

void JxcOrderForm::iniFrame()
{
    // The kind decides the captions, column count and decimals here, so callers set the kind first
    // and fill the sheet only afterwards.
    jxcsheet::JxcSheet& sheet = *Picture1();
    jxcsheet::JxcSheetModel& m = sheet.model();
    const QString expense = IsPurchase() ? QStringLiteral("采购费用") : QStringLiteral("销售费用");
    QStringList captions;
    sheet.SetCredenceType(layoutCode(isReceipt()));
    if (isReceipt()) {
        captions = {QStringLiteral("货物代码"), QStringLiteral("规格型号"), QStringLiteral("单位"), QStringLiteral("数量"),
                    QStringLiteral("单价"), QStringLiteral("金额"), expense, QStringLiteral("合计")};
    } else {
        captions = {QStringLiteral("货物代码"), QStringLiteral("规格型号"), QStringLiteral("单位"),  QStringLiteral("数量"),
                    QStringLiteral("税率[%]"),  QStringLiteral("不含税价"), QStringLiteral("含税单价"), QStringLiteral("金额"),
                    QStringLiteral("增值税额"), expense,                    QStringLiteral("合计")};
    }
    // Counted before the batch caption is added, so that the batch column is not marked as a
    // number. An invoice has 11 captions here, which marks columns 7 to 10; a receipt has 8, which
    // marks 5 to 7.
    const int amounts = int(captions.size());
    if (batchColumn() >= 0)
        captions << QStringLiteral("批次");
    sheet.SetCols(int(captions.size()));
    const int firstAmount = isReceipt() ? 5 : 7;
    for (int c = 0; c < captions.size(); ++c) {
        m.SetTextArray(0, c, captions.at(c));
        m.SetIsNumber(c, c >= firstAmount && c < amounts);
        m.SetIsChr(c, c <= 2);
    }
    // These are the form's own decimals. loadLines may set others for a stored order, so this has
    // to run before it.
    m.SetXsWs(3, quantityDigits_);
    if (isReceipt()) {
        m.SetXsWs(4, priceDigits_);
    } else {
        m.SetXsWs(4, 4);
        m.SetXsWs(5, netPriceDigits_);
        m.SetXsWs(6, priceDigits_);
    }
    sheet.SetColWidth(0, 100);
    sheet.SetColWidth(1, 70);
    sheet.SetColWidth(2, 50);
    // Covers quantity and prices: columns 3 and 4 on a receipt, 3 to 6 on an invoice.
    for (int c = 3; c < firstAmount; ++c)
        sheet.SetColWidth(c, 80);
    if (batchColumn() >= 0)
        sheet.SetColWidth(batchColumn(), isReceipt() ? 80 : 60);
    // Fields 4 and 10 are the ones where checkHeaderField takes the typed text as a code and puts
    // a name in its place.
    for (int i : {4, 10})
        sheet.SetIsDaiMa(i, true);
    for (int i : {2, 6, 8, 11})
        sheet.SetIsDaiMa(i, false);
    sheet.SetLabel(1, QString::number(PeriodYear()));
    sheet.SetLabel(2, QString::number(PeriodMonth()));
    sheet.SetLabel(3, KvJxc::GetAccountingSupervisor());
    sheet.SetLabel(4, mdlGlobal::gstrUserName);
}

// A purchase order gives 1 for a receipt and 2 for an invoice, a sales order 21 and 22.
int JxcOrderForm::layoutCode(bool receipt) const { return (IsPurchase() ? 0 : 20) + (receipt ? 1 : 2); }

// The lines move to the new layout by their meaning with every figure as typed; the columns the new
// kind lacks are dropped.
void JxcOrderForm::convertToKind(const QString& kind)
{
    app::Hourglass hourglass;
    jxcsheet::JxcSheet& sheet = *Picture1();
    jxcsheet::JxcSheetModel& m = sheet.model();
    const bool batch = batchColumn() >= 0;
    // Take has to come first: it finds the figures by the old kind and the old column count, both
    // of which the next two calls replace. The sheet is then cleared before Restore writes, for
    // instance, a receipt's amount from column 5 into column 7 of an invoice.
    const JxcInvoiceKind::Carried carried = JxcInvoiceKind::Take(m, Djlx(), InvoiceKind(), batch);
    setInvoiceKind(kind);
    iniFrame();
    sheet.ClearAllData();
    JxcInvoiceKind::Restore(m, carried, kind, {quantityDigits_, netPriceDigits_, priceDigits_}, JxcInvoiceKind::DefaultRate(), batch);
    sheet.PrintData();
    // The switch itself counts as a change to the document, even if no figure was touched.
    markChanged();
}

// ---- Loading

void JxcOrderForm::GoToData()
{
    app::Hourglass hourglass;
    setNewDocument(false);
    jxcsheet::JxcSheet& sheet = *Picture1();
    jxcsheet::JxcSheetModel& m = sheet.model();
    // Both sides are compared as numbers, so the id matches however its text is written.
    auto head = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [jxcgczb] WHERE [djlx]=%1 AND Val([id])=%2")
                                          .arg(mdlDAO::QuoteSql(Djlx()), QString::number(qint64(vb::Val(DocumentId())))));
    if (head->eof()) {
        sheet.ClearAllData();
        warn(QStringLiteral("此单据已被其他用户删除，您不能修改！"));
    } else {
        const auto text = [&](const char* field) { return JxcSql::text(head, QString::fromLatin1(field)); };
        // An fplx that names no kind leaves the form's current one. This precedes iniFrame, which
        // lays out the columns by the kind.
        if (const QString kind = JxcInvoiceKind::KindText(head->field(QStringLiteral("fplx"))); !kind.isEmpty())
            setInvoiceKind(kind);
        iniFrame();
        sheet.ClearAllData();
        sheet.PrintEnd(vb::Val(head->field(QStringLiteral("ddzz"))) != 0);
        lszd3_ = text("LSZD3");
        // "2024-03-05 00:00:00" is cut at the space and split into 2024, 03 and 05; Val then drops
        // the leading zeros, so the labels get 2024 and 3 and field 11 gets 5. A missing part
        // reads as empty text and gives 0.
        const QStringList date = text("fsrq").section(QLatin1Char(' '), 0, 0).split(QLatin1Char('-'));
        sheet.SetLabel(1, QString::number(int(vb::Val(date.value(0)))));
        sheet.SetLabel(2, QString::number(int(vb::Val(date.value(1)))));
        sheet.SetLabel(4, text("zdr"));
        m.SetTextRect(2, text("dh"));
        // Field 3 keeps the partner's code, taken from a different column for purchases and sales;
        // field 4 shows the name looked up from it, so 3 must be filled before 4. Fields 9 and 10
        // pair up the same way for the handler.
        m.SetTextRect(3, text(IsPurchase() ? "gys" : "LSZD2"));
        m.SetTextRect(4, nameOf(m.TextRect(3), PartyRole()));
        m.SetTextRect(6, text("zy"));
        m.SetTextRect(8, text("fph"));
        m.SetTextRect(11, QString::number(int(vb::Val(date.value(2)))));
        m.SetTextRect(9, text("jsra"));
        m.SetTextRect(10, nameOf(m.TextRect(9), QStringLiteral("职员")));
    }
    // The lines are found by the document number just put in field 2, not by the id.
    loadLines(m.TextRect(2));
    // For an order that was not found the left side is false, so IsFullyDrawn is not asked. A
    // purchase order is measured against J02 documents, a sales order against J12.
    sheet.PrintOver(!head->eof() && KvJxc::IsFullyDrawn(Djlx(), IsPurchase() ? QStringLiteral("J02") : QStringLiteral("J12"),
                                                       DocumentId()));
    WhenClickEdit();
    sheet.PrintData();
    sheet.print_FaPiaoLeiXing(QStringLiteral("发票类型:") + InvoiceKind());
    sheet.LoseSetfocus();
    // Editing starts in the day field, as it does again after a save.
    sheet.InTxtRect(11);
}

QString JxcOrderForm::nameOf(const QString& code, const QString& role)
{
    // The name comes back through the second argument and stays empty if the lookup does not fill
    // it.
    QString name;
    KvJxc::LookupName(code, name, role);
    return name;
}

// Each number column shows the book's decimals, or more where a stored line has more, so that a
// document saved unchanged keeps every figure.
void JxcOrderForm::loadLines(const QString& number)
{
    if (number.isEmpty())
        return;
    jxcsheet::JxcSheetModel& m = Picture1()->model();
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [jxcgcfb] WHERE [djlx]=%1 AND [dh]=%2 ORDER BY Val([sxh])")
                                        .arg(mdlDAO::QuoteSql(Djlx()), mdlDAO::QuoteSql(number)));
    // All lines are read before any is shown, because a column's decimals depend on every value in
    // it.
    QList<QVariantMap> lines;
    for (; !rs->eof() && lines.size() < jxcsheet::kLastLine; rs->moveNext()) {
        QVariantMap line;
        // Null becomes empty text, so the cells below never have to deal with it.
        for (const char* field : {"hwdm", "sl", "slv", "dj", "hsdj", "je", "zzse", "cgfy", "xj", "pc"})
            line.insert(QString::fromLatin1(field), vb::CStr(vb::Nz(rs->field(QString::fromLatin1(field)), QString())));
        lines << line;
    }
    // Without lines the columns keep the decimals iniFrame gave them.
    if (lines.isEmpty())
        return;
    const bool receipt = isReceipt();
    // Gathers one stored field over all lines and lets ShownDecimals weigh the values against the
    // book's decimals.
    const auto shown = [&lines](const char* field, int bookDecimals) {
        QStringList values;
        for (const QVariantMap& line : lines)
            values << line.value(QString::fromLatin1(field)).toString();
        return KvJxc::ShownDecimals(bookDecimals, values);
    };
    // The decimals have to be set before the rows are written, since each cell below is formatted
    // with the XsWs of its column.
    m.SetXsWs(3, shown("sl", quantityDigits_));
    if (receipt) {
        m.SetXsWs(4, shown("dj", priceDigits_));
    } else {
        m.SetXsWs(5, shown("dj", netPriceDigits_));
        m.SetXsWs(6, shown("hsdj", priceDigits_));
    }
    for (int row = 1; row <= lines.size(); ++row) {
        const QVariantMap& line = lines.at(row - 1);
        const auto stored = [&line](const char* field) { return line.value(QString::fromLatin1(field)).toString(); };
        const QString code = stored("hwdm");
        // The code goes into the column after the last shown one; column 0 displays the name.
        m.SetTextArray(row, m.Cols(), code);
        bool found = false;
        QString name, model, unit;
        // Name, model and unit come from the goods table as it stands now, so a renamed item shows
        // its new name on an old order.
        auto goods = mdlDAO::OpenRecordset(
            QStringLiteral("SELECT [chmc], [chggxh], [chjldw] FROM [cunhuodaima] WHERE [chdm]=%1").arg(mdlDAO::QuoteSql(code)));
        if (!goods->eof()) {
            found = true;
            name = JxcSql::text(goods, QStringLiteral("chmc"));
            model = JxcSql::text(goods, QStringLiteral("chggxh"));
            unit = JxcSql::text(goods, QStringLiteral("chjldw"));
        }
        // Goods deleted meanwhile still show what the line holds.
        m.SetTextArray(row, 0, found ? name : code);
        m.SetTextArray(row, 1, model);
        m.SetTextArray(row, 2, unit);
        m.SetTextArray(row, 3, KvJxc::FormatNonZero(stored("sl"), m.XsWs(3)));
        if (receipt) {
            m.SetTextArray(row, 4, KvJxc::FormatNonZero(stored("dj"), m.XsWs(4)));
            m.SetTextArray(row, 5, FormatJe(stored("je")));
            m.SetTextArray(row, 6, FormatJe(stored("cgfy")));
            m.SetTextArray(row, 7, FormatJe(stored("xj")));
        } else {
            // The rate is shown exactly as stored, without the number formatting of its
            // neighbours.
            m.SetTextArray(row, 4, stored("slv"));
            m.SetTextArray(row, 5, KvJxc::FormatNonZero(stored("dj"), m.XsWs(5)));
            m.SetTextArray(row, 6, KvJxc::FormatNonZero(stored("hsdj"), m.XsWs(6)));
            m.SetTextArray(row, 7, FormatJe(stored("je")));
            m.SetTextArray(row, 8, FormatJe(stored("zzse")));
            m.SetTextArray(row, 9, FormatJe(stored("cgfy")));
            m.SetTextArray(row, 10, FormatJe(stored("xj")));
        }
        if (batchColumn() >= 0)
            m.SetTextArray(row, batchColumn(), stored("pc"));
    }
}

// ---- The check of the value being left

bool JxcOrderForm::DataIsRight()
{
    jxcsheet::JxcSheetModel& m = Picture1()->model();
    // Set before the read-only exit, so that a read-only order never keeps a failed result from
    // earlier.
    m.IsRight = true;
    if (IsReadOnly())
        return true;
    // At most one check runs, chosen by where the cursor is; any other position passes. The amount
    // is column 5 on a receipt and 7 on an invoice, and a row whose difference was already
    // confirmed is not asked about again.
    bool ok = true;
    if (m.inText)
        ok = checkHeaderField(m.txtIndex);
    else if (m.InFrame && m.Col == 0)
        ok = checkGoodsCell();
    else if (m.InFrame && m.Col == (isReceipt() ? 5 : 7) && !m.OldAns(m.Row))
        ok = checkAmountCell();
    m.IsRight = ok;
    return ok;
}

bool JxcOrderForm::checkHeaderField(int field)
{
    // The remaining header fields are free of a check here; DataIsOk tests the required ones when
    // saving.
    if (field != 4 && field != 10)
        return true;
    // The editor holds the typed code. The check hands back a name, which replaces the text of the
    // field; a refused code empties it, and for field 10 checkHead then finds nothing there.
    bool ok = true;
    QString name = field == 10 ? QStringLiteral("业务员") : QString();
    KvJxc::CheckPartyCode(ok, Picture1()->Text(), name, field == 10 ? QStringLiteral("职员") : PartyRole());
    Picture1()->model().SetTextRect(field, ok ? name : QString());
    return ok;
}

bool JxcOrderForm::checkGoodsCell()
{
    jxcsheet::JxcSheet& sheet = *Picture1();
    jxcsheet::JxcSheetModel& m = sheet.model();
    const QString code = sheet.Text();
    bool ok = true;
    QString name, model, unit;
    // A sales order goes through the lookup for saleable goods, a purchase order through the
    // general one.
    if (IsPurchase())
        KvJxc::LookupGoods(ok, code, name, model, unit);
    else
        KvJxc::LookupSaleableGoods(ok, code, name, model, unit);
    // A refused code must not leave the name, model or unit of the goods that stood in the row
    // before.
    if (!ok) {
        name.clear();
        model.clear();
        unit.clear();
    }
    // The code is compared with the hidden code column of every other row, ignoring case, so "a01"
    // repeats "A01". The current row is skipped because it may already hold this very code.
    if (ok && !code.isEmpty() && refusesRepeatedGoods())
        for (int row = 1; row <= jxcsheet::kLastLine; ++row)
            if (row != m.Row && m.TextArray(row, m.Cols()).compare(code, Qt::CaseInsensitive) == 0) {
                warn(QStringLiteral("货物代码不能重复！"));
                ok = false;
                break;
            }
    m.SetTextArray(m.Row, 0, name);
    m.SetTextArray(m.Row, 1, model);
    m.SetTextArray(m.Row, 2, unit);
    m.IsRight = ok;
    if (!ok)
        return false;
    sheet.ShowText(m.Row, 1, model);
    sheet.ShowText(m.Row, 2, unit);
    // Only an empty rate is filled, so one typed by hand survives a new check of the goods cell.
    // Column 4 is the rate here because a VAT invoice always uses the invoice layout.
    if (InvoiceKind() == QStringLiteral("增值税发票") && !m.CanExit && !m.TextArray(m.Row, 0).isEmpty() &&
        m.TextArray(m.Row, 4).isEmpty()) {
        auto rate = mdlDAO::OpenRecordset(QStringLiteral("SELECT [sl] FROM [jxcinitialize]"));
        if (!rate->eof()) {
            m.SetTextArray(m.Row, 4, vb::CStr(vb::Nz(rate->field(0), QString())));
            sheet.ShowText(m.Row, 4, m.TextArray(m.Row, 4));
        }
    }
    // Comes after the rate is filled, because the price with VAT and the VAT amount are computed
    // from column 4.
    proposePrice();
    return true;
}

// A line whose price is still empty takes the goods' price and the amounts that follow. VAT is
// quantity × price without tax × rate, rounded once to the cent, as the typing recalculation has it.
void JxcOrderForm::proposePrice()
{
    jxcsheet::JxcSheet& sheet = *Picture1();
    jxcsheet::JxcSheetModel& m = sheet.model();
    const QString code = sheet.Text();
    if (code.isEmpty())
        return;
    // Purchases propose the price in CHjhdJ, sales the one in CHXSJ.
    auto goods = mdlDAO::OpenRecordset(QStringLiteral("SELECT [%1] FROM [cunhuodaima] WHERE [chdm]=%2")
                                           .arg(IsPurchase() ? QStringLiteral("CHjhdJ") : QStringLiteral("CHXSJ"),
                                                mdlDAO::QuoteSql(code)));
    if (goods->eof())
        return;
    // A price that is Null in the goods table is treated as 0.
    const QVariant price = vb::Nz(goods->field(0), 0);
    const int row = m.Row;
    if (isReceipt()) {
        // A price already in the row stays, and its amounts with it, even when the goods code has
        // been changed.
        if (!m.TextArray(row, 4).isEmpty())
            return;
        // The price is written first and read back from the cell, so the amount follows the
        // rounded price the operator sees. With quantity 3, price 10.00 and expense 5.00 the
        // amount is 30.00 and the total 35.00.
        sheet.SaveTxt(row, 4, KvJxc::FormatNonZero(price, priceDigits_));
        const vb::Cents amount = KvJxc::LineAmount(m.TextArray(row, 3), m.TextArray(row, 4));
        sheet.SaveTxt(row, 5, amountCell((amount).cents()));
        sheet.SaveTxt(row, 7, amountCell((amount + jxcsheet::CentsOfCell(m.TextArray(row, 6))).cents()));
        return;
    }
    if (!m.TextArray(row, 5).isEmpty())
        return;
    sheet.SaveTxt(row, 5, KvJxc::FormatNonZero(price, netPriceDigits_));
    // Works from the net price just written to column 5 and the rate in column 4, so it cannot
    // move above the line before it.
    sheet.SaveTxt(row, 6, KvJxc::FormatNonZero(KvJxc::PriceWithVat(m.TextArray(row, 5), m.TextArray(row, 4), priceDigits_).toText(), priceDigits_));
    const vb::Cents amount = KvJxc::LineAmount(m.TextArray(row, 3), m.TextArray(row, 5));
    // Quantity 10, net price 2.50, rate 13 and expense 1.00 give amount 25.00, VAT 3.25 and total
    // 29.25. VAT comes from the net price, not from the rounded price with VAT in column 6.
    const vb::Cents vat = KvJxc::LineVat(m.TextArray(row, 3), m.TextArray(row, 5), m.TextArray(row, 4));
    sheet.SaveTxt(row, 7, amountCell((amount).cents()));
    sheet.SaveTxt(row, 8, amountCell((vat).cents()));
    sheet.SaveTxt(row, 10, amountCell((amount + vat + jxcsheet::CentsOfCell(m.TextArray(row, 9))).cents()));
}

bool JxcOrderForm::checkAmountCell()
{
    jxcsheet::JxcSheetModel& m = Picture1()->model();
    const int row = m.Row;
    // Both sides are compared in whole cents. The factor is the receipt price in column 4 or the
    // net price in column 5: 3 × 3.33 is 9.99, so a typed 10.00 brings up the question.
    const vb::Cents product =
        KvJxc::LineAmount(m.TextArray(row, 3), m.TextArray(row, isReceipt() ? 4 : 5));
    const vb::Cents amount = jxcsheet::CentsOfCell(m.TextArray(row, m.Col));
    if (amount == product)
        return true;
    // Yes only records the confirmation for this row; the call still returns false. The next
    // attempt to leave the cell passes, because DataIsRight skips rows with OldAns set.
    if (dialogs::MsgBox(QStringLiteral("数量乘以单价不等于金额，确认吗？"), dialogs::vbYesNo | dialogs::vbExclamation,
                        dialogs::defaultTitle()) == dialogs::vbYes)
        m.SetOldAns(row, true);
    return false;
}

// ---- The whole check

bool JxcOrderForm::refuse(const QString& text, int field, int, int)
{
    // Always returns false so that a check can end with it in one statement. Empty text shows no
    // message, and field 0 leaves the cursor where it is.
    if (!text.isEmpty())
        warn(text);
    if (field > 0)
        Picture1()->Click_Text(field, 0);
    return false;
}

bool JxcOrderForm::DataIsOk()
{
    const jxcsheet::JxcSheetModel& m = Picture1()->model();
    // The day is checked within the year and month shown in labels 1 and 2. The result comes back
    // through dayOk, and refuse then only moves the cursor to the day.
    bool dayOk = true;
    KvJxc::CheckDay(m.TextRect(11), int(vb::Val(m.Label(1))), int(vb::Val(m.Label(2))), dayOk);
    if (!dayOk)
        return refuse(QString(), 11);
    if (!checkHead())
        return false;
    // Tests the hidden code, not the name shown in column 0. Blank lines further down are allowed,
    // but the order cannot start with one.
    if (m.TextArray(1, m.Cols()).isEmpty())
        return refuse(QStringLiteral("第一条记录的货物代码不能为空！"), 0);

    // An amount counts as blank when it is zero cents, any other cell only when its text is empty.
    // A null name marks a cell that may stay blank but still shows that the line is in use.
    struct Cell {
        int col;
        bool amount;
        const char* name;
    };
    // The column numbers follow iniFrame, and both invoice kinds share this list. The expense has
    // no name, so it is never demanded.
    static const QList<Cell> invoice = {{0, false, "货物代码"}, {3, false, "数量"},     {4, false, "税率"},
                                        {5, false, "不含税单价"}, {6, false, "含税单价"}, {7, true, "金额"},
                                        {8, true, "增值税额"},    {9, true, nullptr}};
    static const QList<Cell> receipt = {{0, false, "货物代码"}, {3, false, "数量"}, {4, false, "单价"},
                                        {5, true, "金额"},      {6, true, nullptr}};
    const QList<Cell>& cells = isReceipt() ? receipt : invoice;
    const auto blank = [&](int row, const Cell& c) {
        return c.amount ? jxcsheet::CentsOfCell(m.TextArray(row, c.col)).cents() == 0 : m.TextArray(row, c.col).isEmpty();
    };
    for (int row = 1; row <= jxcsheet::kLastLine; ++row)
        for (const Cell& tested : cells) {
            if (!tested.name || !blank(row, tested))
                continue;
            // Tells an unused line from an incomplete one. If the tested cell and all the others
            // are blank, the line is skipped; if anything else is filled, the blank cell is
            // refused. A line holding only an expense of 5.00 is therefore refused for its missing
            // goods code.
            bool restBlank = true;
            for (const Cell& other : cells)
                if (other.col != tested.col && !blank(row, other))
                    restBlank = false;
            if (restBlank)
                break;
            return refuse(QStringLiteral("第%1条记录的%2不能为空！").arg(QString::number(row), QString::fromUtf8(tested.name)), 0);
        }
    return true;
}

bool JxcOrderForm::checkHead()
{
    const jxcsheet::JxcSheetModel& m = Picture1()->model();
    // The entries are tested in this order and the first empty one is reported. For the partner
    // the code in field 3 is tested, but the cursor goes to field 4, where it is entered.
    const struct {
        int field;
        QString message;
        int editor;
    } head[] = {{2, QStringLiteral("单号不能为空！"), 2},
                {3, PartyRole() + QStringLiteral("不能为空！"), 4},
                {6, QStringLiteral("摘要不能为空！"), 6},
                {10, KvJxc::kHandlerRequired, 10}};
    for (const auto& h : head)
        if (m.TextRect(h.field).isEmpty())
            return refuse(h.message, h.editor);
    return true;
}

// ---- Saving

bool JxcOrderForm::Save_DATA()
{
    jxcsheet::JxcSheet& sheet = *Picture1();
    jxcsheet::JxcSheetModel& m = sheet.model();
    if (!DataIsOk())
        return false;
    // Gathers the sheet and the form's own state for the store. The digest taken at loading
    // travels in doc.loaded.
    Kv_Jxc::TradeDocument doc;
    JxcFormSave::TakeSheet(doc, Djlx(), m, 2, 11);
    doc.invoiceKind = InvoiceKind();
    doc.isNew = IsNewDocument();
    doc.flow = lszd3_;
    doc.id = DocumentId();
    doc.loaded = LoadedDigest();
    const int result = Kv_Jxc::SaveOrder(doc);
    // A refusal leaves the sheet, the id and the kept digest untouched, so the operator can
    // correct the order and save again.
    if (result != JxcSave::kSaved) {
        JxcFormSave::ShowRefusal(result, JxcSave::Form::Trade, doc.grid, {});
        return false;
    }
    m.CanExit = true;
    // After a successful save the form keeps the digest SaveOrder left in doc.loaded for the next
    // save.
    KeepSavedDigest(doc.loaded);
    // A new order makes room for the next one: the sheet is emptied, the id moves one past the
    // saved one (41 gives 42), the flow value is dropped so the next order does not inherit it,
    // and a fresh number is proposed. An existing order stays on screen and takes over the id and
    // flow the save returned.
    if (IsNewDocument()) {
        sheet.ClearAllData();
        SetDocumentId(QString::number(qint64(vb::Val(doc.id)) + 1));
        lszd3_.clear();
        sheet.SetTextRect(2, KvJxc::GetDefaultDocumentNo(Djlx()));
        sheet.print_WenBen(2);
    } else {
        lszd3_ = doc.flow;
        SetDocumentId(doc.id);
    }
    JxcDocumentList::ReloadOpenList();
    sheet.LoseSetfocus();
    sheet.InTxtRect(11);
    return true;
}

// ---- Pickers

void JxcOrderForm::takePick(const QString& value, const QString& before, bool compare)
{
    jxcsheet::JxcSheetModel& m = Picture1()->model();
    // An empty value means nothing was picked, and the text stays as it was.
    if (value.isEmpty())
        return;
    // ControlText is raised while the value is written, so OnTxtChange ignores this change and
    // opens no list over a value just picked.
    m.ControlText = true;
    writeEditText(value);
    m.ControlText = false;
    // Without compare the document is marked changed even if the same value was picked again; the
    // goods picker uses this.
    if (!compare || Picture1()->Text() != before)
        markChanged();
}

void JxcOrderForm::FindDm()
{
    if (IsReadOnly())
        return;
    // The pickers exchange values through globals, so the caller's entry is kept and put back at
    // the end.
    const QString caller = mdlGlobal::gstrPickCaller;
    ListNoVisble();
    const jxcsheet::JxcSheetModel& m = Picture1()->model();
    const QString before = Picture1()->Text();
    // Emptied beforehand, so a picker closed without a choice cannot hand over an earlier result.
    mdlGlobal::gstrPickResult.clear();
    mdlGlobal::gstrFindValue.clear();
    if (m.inText && m.txtIndex == 6) {
        FormRegistry::ShowByName(QStringLiteral("Kv_摘要"), this, {{QStringLiteral("Djlx"), Djlx()}, {QStringLiteral("ZhaiYao"), before}});
        takePick(mdlGlobal::gstrPickResult, before);
    } else if (m.inText && (m.txtIndex == 4 || m.txtIndex == 10)) {
        mdlGlobal::gstrPickCaller = QStringLiteral("进销存");
        mdlGlobal::gstrPickClass = KvJxc::GetPartyClass(m.txtIndex == 4 ? PartyRole() : QStringLiteral("职员"));
        FormRegistry::ShowByName(QStringLiteral("BASE_hsxm"), this, {{QStringLiteral("AcctiveItem"), vb::RTrim(before)}});
        takePick(mdlGlobal::gstrPickResult, before);
    } else if (m.InFrame && m.Col == 0) {
        // The goods picker is told by gstrFindField which codes to offer and answers in
        // gstrFindValue, unlike the other pickers here, which answer in gstrPickResult.
        mdlGlobal::gstrFindField = IsPurchase() ? QStringLiteral("代码") : QStringLiteral("销售代码");
        FormRegistry::ShowByName(QStringLiteral("FrmSheZhiChdm"), this);
        takePick(mdlGlobal::gstrFindValue, before, false);
    }
    mdlGlobal::gstrPickCaller = caller;
    mdlGlobal::gstrPickResult.clear();
    mdlGlobal::gstrFindField.clear();
    mdlGlobal::gstrFindValue.clear();
}

void JxcOrderForm::ChooseKeHu()
{
    jxcsheet::JxcSheet& sheet = *Picture1();
    const jxcsheet::JxcSheetModel& m = sheet.model();
    // takePick writes into the active editor, so the cursor has to be in field 4 first. The value
    // being left must pass its check, otherwise nothing opens.
    if (!(m.inText && m.txtIndex == 4)) {
        if (!DataIsRight())
            return;
        sheet.LoseSetfocus();
        sheet.InTxtRect(4);
    }
    const QString before = sheet.Text();
    mdlGlobal::gstrPickResult.clear();
    FormRegistry::ShowByName(QStringLiteral("Kv_选择客户"), this,
                             {{QStringLiteral("Role"), PartyRole()}});
    takePick(mdlGlobal::gstrPickResult, before);
    mdlGlobal::gstrPickResult.clear();
}

// ---- Pop-up lists

void JxcOrderForm::OnTxtChange()
{
    const jxcsheet::JxcSheetModel& m = Picture1()->model();
    // Text written by takePick arrives here too and is left alone while ControlText is set.
    if (m.ControlText || IsReadOnly() || listPick())
        return;
    if (Picture1()->Text().isEmpty()) {
        ListNoVisble();
        return;
    }
    PickQueries q;
    // False means the current position has no list, so one left open from another field is closed.
    if (!pickQueries(q)) {
        ListNoVisble();
        return;
    }
    offerPickLists(q);
}

bool JxcOrderForm::pickQueries(PickQueries& q)
{
    const jxcsheet::JxcSheetModel& m = Picture1()->model();
    const QString like = firstCharacterPattern();
    if (m.InFrame && m.Row >= 1 && m.Row <= jxcsheet::kLastLine && m.Col == 0) {
        // Sales orders offer only goods with chsfxs set; for a purchase order the extra condition
        // is empty.
        const QString sold = IsPurchase() ? QString() : QStringLiteral(" AND [chsfxs]=True");
        q.goods = true;
        q.code = QStringLiteral("SELECT [chdm], [chmc], [CHGGXH] FROM [cunhuodaima] WHERE [chdm] LIKE %1%2 ORDER BY [chdm]")
                     .arg(like, sold);
        // The same goods are searched by code, mnemonic and name; each query returns the code
        // first and sorts by the column it searches.
        q.mnemonic = QStringLiteral("SELECT [chdm], [chmc], [chzjm] FROM [cunhuodaima] WHERE [chzjm] LIKE %1%2 "
                                    "ORDER BY [chzjm], [chdm]")
                         .arg(like, sold);
        q.name = QStringLiteral("SELECT [chdm], [chmc] FROM [cunhuodaima] WHERE [chmc] LIKE %1%2 ORDER BY [chmc], [chdm]")
                     .arg(like, sold);
    } else if (m.inText && m.txtIndex == 6) {
        // Phrases have no code and name, only the single column f3, and are kept per document
        // type.
        q.codeIsPhrase = true;
        q.code = QStringLiteral("SELECT [f3] FROM [kvjxc] WHERE [f1]='摘要' AND [f2]=%1 AND [f3] LIKE %2 ORDER BY [f3]")
                     .arg(mdlDAO::QuoteSql(Djlx()), like);
    } else if (m.inText && m.txtIndex == 4) {
        const QString table = IsPurchase() ? QStringLiteral("[gys]") : QStringLiteral("[kehu]");
        q.code = QStringLiteral("SELECT [dm], [mc] FROM %1 WHERE [dm] LIKE %2 ORDER BY [dm]").arg(table, like);
        q.name = QStringLiteral("SELECT [dm], [mc] FROM %1 WHERE [mc] LIKE %2 ORDER BY [mc], [dm]").arg(table, like);
    } else if (m.inText && m.txtIndex == 10) {
        // Only staff flagged as 业 务 员 are offered. The column name contains spaces and needs its
        // brackets.
        q.code = QStringLiteral("SELECT [职员代码], [职员姓名] FROM [zhiyuan] WHERE [业 务 员]=True AND [职员代码] LIKE %1 "
                                "ORDER BY [职员代码]")
                     .arg(like);
        q.name = QStringLiteral("SELECT [职员代码], [职员姓名] FROM [zhiyuan] WHERE [业 务 员]=True AND [职员姓名] LIKE %1 "
                                "ORDER BY [职员姓名], [职员代码]")
                     .arg(like);
    } else {
        return false;
    }
    return true;
}
