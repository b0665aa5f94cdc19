// Taking a source order over into a purchase or sales document.
#include "inventory/documents/JxcOrderTakeOver.h"

#include "core/mdlDAO.h"
#include "inventory/documents/JxcInvoiceKind.h"
#include "inventory/store/JxcNumberEdit.h"
#include "inventory/sheet/JxcSheet.h"
#include "inventory/documents/JxcSourcePicker.h"
#include "inventory/store/JxcSql.h"
#include "inventory/documents/JxcTradeForm.h"
#include "inventory/store/KvJxc.h"
#include "platform/app/App.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"

namespace JxcOrderTakeOver {

namespace {

using JxcSql::q;

// The result of LookupName is not looked at: name starts empty, and whatever the lookup put into
// it is the answer.
QString nameOf(const QString& code, const QString& role)
{
    QString name;
    KvJxc::LookupName(code, name, role);
    return name;
}

// A Null column reads as empty text, so callers can hand the result straight to a cell or to
// ValCents.
QString stored(const jet::RecordsetPtr& rs, const char* field) { return vb::CStr(vb::Nz(rs->field(QString::fromLatin1(field)), QString())); }

// Whole cents as the amount cells hold them, at least three digits.
QString centsCell(const vb::Cents& amount) { return vb::Format(QString::number(amount.cents()), QStringLiteral("000")); }

// Copies the stored order lines onto sheet rows 1 to kLastLine; order lines beyond that are not
// taken. The receipt and invoice layouts put price and amounts in different columns, so receipt
// must match the layout the form has just been given.
void fillLines(jxcsheet::JxcSheetModel& m, const QString& orderType, const QString& number, bool receipt)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [jxcgcfb] WHERE [djlx]=%1 AND [dh]=%2 ORDER BY Val([sxh])")
                                        .arg(q(orderType), q(number)));
    // The row is counted here and not read from sxh, so gaps in the stored numbering close up on
    // the sheet.
    for (int row = 1; !rs->eof() && row <= jxcsheet::kLastLine; ++row, rs->moveNext()) {
        const QString code = stored(rs, "hwdm");
        m.SetTextArray(row, m.Cols(), code);
        auto goods = mdlDAO::OpenRecordset(
            QStringLiteral("SELECT [chmc], [chggxh], [chjldw] FROM [cunhuodaima] WHERE [chdm]=%1").arg(q(code)));
        // Goods deleted meanwhile still show what the line holds, as a loaded document does.
        m.SetTextArray(row, 0, goods->eof() ? code : JxcSql::text(goods, QStringLiteral("chmc")));
        m.SetTextArray(row, 1, goods->eof() ? QString() : JxcSql::text(goods, QStringLiteral("chggxh")));
        m.SetTextArray(row, 2, goods->eof() ? QString() : JxcSql::text(goods, QStringLiteral("chjldw")));
        m.SetTextArray(row, 3, KvJxc::FormatNonZero(stored(rs, "sl"), m.XsWs(3)));
        const vb::Cents amount = vb::ValCents(stored(rs, "je"));
        // The receipt shows the amount in columns 5 and 7; column 6 between them is not written
        // and stays as ClearAllData left it.
        if (receipt) {
            m.SetTextArray(row, 4, KvJxc::FormatNonZero(JxcTradeForm::FormatDj(stored(rs, "dj")), m.XsWs(4)));
            m.SetTextArray(row, 5, centsCell(amount));
            m.SetTextArray(row, 7, centsCell(amount));
        } else {
            const vb::Cents vat = vb::ValCents(stored(rs, "zzse"));
            m.SetTextArray(row, 4, stored(rs, "slv"));
            m.SetTextArray(row, 5, KvJxc::FormatNonZero(stored(rs, "dj"), m.XsWs(5)));
            m.SetTextArray(row, 6, KvJxc::FormatNonZero(stored(rs, "hsdj"), m.XsWs(6)));
            m.SetTextArray(row, 7, centsCell(amount));
            m.SetTextArray(row, 8, centsCell(vat));
            // The sum is taken on Cents and not on formatted text: 10000 cents and 1300 cents of
            // tax give "11300".
            m.SetTextArray(row, 10, centsCell(amount + vat));
        }
    }
}

} // namespace

QString OrderTypeOf(const QString& djlx)
{
    if (djlx == QStringLiteral("J02"))
        return QStringLiteral("J01");
    if (djlx == QStringLiteral("J12"))
        return QStringLiteral("J11");
    return {};
}

std::optional<QString> Choose_DingDan(JxcTradeForm& form, const SetKind& setKind)
{
    // A cancelled picker returns before the form is touched.
    const auto choice = Kv_YuanDanJu::ChooseSource(&form, form.Djlx(), form.DocumentId(), QString());
    if (!choice)
        return std::nullopt;
    return FillFromOrder(form, OrderTypeOf(form.Djlx()), choice->id, setKind);
}

std::optional<QString> FillFromOrder(JxcTradeForm& form, const QString& orderType, const QString& orderId,
                                     const SetKind& setKind)
{
    // Both sides of the id comparison are numbers. The cast to qint64 keeps a long id in plain
    // digits, as QString::number would turn the double 1234567 into "1.23457e+06".
    auto head = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [jxcgczb] WHERE [djlx]=%1 AND Val([id])=%2")
                                          .arg(q(orderType), QString::number(qint64(vb::Val(orderId)))));
    if (head->eof())
        return std::nullopt;
    app::Hourglass hourglass;
    jxcsheet::JxcSheet& sheet = *form.Picture1();
    jxcsheet::JxcSheetModel& m = sheet.model();
    // Input leaves the current field before the header is read and the sheet is emptied.
    sheet.LoseSetfocus();
    // These texts are read before ClearAllData and written back after the order's values. typed
    // has the same order as kept, so one index serves both.
    const QList<int> kept = {2, 11, 6, 8};
    QStringList typed;
    for (int field : kept)
        typed << m.TextRect(field);

    // An order stored without an invoice kind leaves the form's present kind in place.
    const QString kind = JxcInvoiceKind::KindText(head->field(QStringLiteral("fplx")));
    if (!kind.isEmpty())
        setKind(kind);
    // Must follow setKind and come before fillLines, which fills the columns of the kind now set
    // and reads their decimals from the model.
    form.iniFrame();
    sheet.ClearAllData();

    const bool purchase = orderType == QStringLiteral("J01");
    const QString number = stored(head, "dh");
    m.SetTextRect(13, number);
    m.SetTextRect(14, number);
    // The party code is in gys on a purchase order and in LSZD2 on a sales order; its name is then
    // looked up in the matching role.
    m.SetTextRect(3, stored(head, purchase ? "gys" : "LSZD2"));
    m.SetTextRect(4, nameOf(m.TextRect(3), purchase ? QStringLiteral("供应商") : QStringLiteral("客户")));
    m.SetTextRect(9, stored(head, "jsra"));
    m.SetTextRect(10, nameOf(m.TextRect(9), QStringLiteral("职员")));
    fillLines(m, orderType, number, form.InvoiceKind() == QStringLiteral("收据"));
    for (int i = 0; i < kept.size(); ++i)
        m.SetTextRect(kept.at(i), typed.at(i));

    sheet.PrintData();
    sheet.print_FaPiaoLeiXing(QStringLiteral("发票类型:") + form.InvoiceKind());
    m.CanExit = false;
    m.CanAdd_Pz = true;
    return number;
}

} // namespace JxcOrderTakeOver
