// The shared account module.
#include "ledger/setup/mAccount.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/jet/Jet.h"
#include "platform/vb/vb.h"
#include "core/CMouse.h"
#include "core/UIPublic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QSet>
#include <QWidget>

namespace mAccount {

namespace {

const QString kHintTitle = QStringLiteral("提示");

QString text(const QVariant& value) { return vb::CStr(vb::Nz(value)); }

// Codes of the chart that begin with the code and are longer; realOnly leaves out auxiliary sub-accounts.
bool hasLongerCode(const QString& code, bool realOnly)
{
    QString sql = QStringLiteral("SELECT TOP 1 Facctid FROM qpyeyjlj WHERE Facctid LIKE %1 AND Len(Facctid) > %2")
                      .arg(mdlDAO::QuoteSql(mdlDAO::EscapeLike(code) + QLatin1Char('*')))
                      .arg(code.size());
    if (realOnly)
        sql += QStringLiteral(" AND InStr(Facctid, '-') = 0");
    auto rs = mdlDAO::OpenRecordset(sql, jet::dbOpenSnapshot);
    const bool found = !rs->eof();
    rs->close();
    return found;
}

bool accountExists(const QString& code)
{
    return mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"), QStringLiteral("Facctid = ") + mdlDAO::QuoteSql(code));
}

struct ChartRow {
    QString code;
    QString name;
    QString parent;
};

std::optional<ChartRow> chartRow(const QString& code)
{
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT Facctid, Kmname, Sjkm FROM qpyeyjlj WHERE Facctid = ") + mdlDAO::QuoteSql(code),
        jet::dbOpenSnapshot);
    std::optional<ChartRow> row;
    if (!rs->eof())
        row = ChartRow{text(rs->field(0)), text(rs->field(1)), text(rs->field(2))};
    rs->close();
    return row;
}

// The period column suffix: "0" is the year opening (13); anything but 0..13 is refused so that
// the argument can never change the statement.
int periodColumn(const QString& period)
{
    bool ok = false;
    const int number = period.trimmed().toInt(&ok);
    if (!ok || number < 0 || number > 13)
        throw vb::VbError(vb::kInvalidArgument);
    return number == 0 ? 13 : number;
}

// The stored year-to-date value, read as a number (Null and a missing row as 0).
std::optional<double> yearToDate(const QString& prefix, const QString& direction, const QString& code,
                                 const QString& period)
{
    if (period.isEmpty())
        return std::nullopt;
    const QString column = prefix + (direction == QStringLiteral("借方") ? QStringLiteral("debit") : QStringLiteral("credit"))
                           + QString::number(periodColumn(period));
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("Select ") + column + QStringLiteral(" From Qpyeyjlj Where Facctid=")
                                        + mdlDAO::QuoteSql(code),
                                    jet::dbOpenSnapshot);
    double value = 0;
    if (!rs->eof())
        value = vb::Val(rs->field(0));
    rs->close();
    return value;
}

QString inCentsText(const std::optional<double>& value)
{
    if (!value)
        return QStringLiteral("0");
    return QString::number(vb::Cents::fromDouble(*value).cents()); // the value times 100
}

QString voucherNumberBound(const QString& aggregate, const QString& voucherWord, const QString& month)
{
    const QString table = mdlGlobal::gstrNextYearDate.isEmpty() ? QStringLiteral("xpzk") : QStringLiteral("xpzk_Next");
    const QVariant bound = mdlDAO::GetScalar(QStringLiteral("Select %1(val(fnum)) From %2 where fgroup =%3 and val(ue)=%4")
                                                 .arg(aggregate, table, mdlDAO::QuoteSql(voucherWord),
                                                      vb::CStr(vb::Val(month))));
    return bound.isNull() ? QStringLiteral("0") : vb::CStr(bound);
}

// A stored amount as exact units of 10^-4 (enough for cents divided by 100); unreadable text is 0.
vb::Scaled storedAmount(const QVariant& stored)
{
    return vb::Scaled::tryParse(stored, 4).value_or(vb::Scaled::fromDouble(vb::Val(stored), 4));
}

bool fontUsable(const QString& family)
{
    if (QFontDatabase::hasFamily(family))
        return true;
    const QStringList substitutes = QFont::substitutes(family);
    for (const QString& substitute : substitutes) {
        if (QFontDatabase::hasFamily(substitute))
            return true;
    }
    return false;
}

bool applyFont(QWidget* control, const QString& family, int size, bool bold)
{
    if (!fontUsable(family))
        return false;
    QFont font = control->font();
    font.setFamily(family);
    font.setBold(bold);
    if (size > 0)
        font.setPointSize(size);
    control->setFont(font);
    return true;
}

} // namespace

bool IsDetailAccount(const QString& code) { return !hasLongerCode(code, true); }

bool HasSubAccounts(const QString& code) { return hasLongerCode(code, false); }

bool CheckIsDetailAccount(const QString& code)
{
    if (accountExists(code) && hasLongerCode(code, true)) {
        dialogs::MsgBox(QStringLiteral("科目‘") + code + QStringLiteral("’不是明细科目，请重新输入！"),
                        dialogs::vbExclamation, kHintTitle);
        return false;
    }
    return true;
}

void CheckDetailAccountCode(const QString& code, QString& fullName, bool& accepted)
{
    accepted = true;
    fullName.clear();
    if (code.isEmpty())
        return;
    if (!accountExists(code)) {
        dialogs::MsgBox(QStringLiteral("【") + code + QStringLiteral("】") + QStringLiteral("科目代码错误，请重新输入！"),
                        dialogs::vbExclamation, kHintTitle);
        accepted = false;
        return;
    }
    if (hasLongerCode(code, true)) {
        dialogs::MsgBox(QStringLiteral("【") + code + QStringLiteral("】") + QStringLiteral("不是明细科目，请重新输入！"),
                        dialogs::vbExclamation, kHintTitle);
        accepted = false;
        return;
    }
    fullName = GetAccountFullName(code);
}

QString GetAccountFullName(const QString& code)
{
    std::optional<ChartRow> row = chartRow(code);
    if (!row)
        return {};
    QString name = row->name;
    if (code.contains(QLatin1Char('-'))) {
        const int dash = name.indexOf(QLatin1Char('-'));
        name = dash >= 0 ? name.mid(dash + 1) : QString();
    }
    // One keyed lookup per level; a chart whose parents loop back stops at the repeat.
    QSet<QString> seen{row->code.toUpper()};
    while (!row->parent.isEmpty() && !seen.contains(row->parent.toUpper())) {
        row = chartRow(row->parent);
        if (!row)
            break;
        seen.insert(row->code.toUpper());
        name = row->name + QLatin1Char('-') + name;
    }
    return name;
}

void GetAuxItemName(const QString& category, const QString& itemCode, QString& itemName, bool& accepted)
{
    if (itemCode.isEmpty() || category.isEmpty()) {
        accepted = true;
        itemName.clear();
        return;
    }
    accepted = false;
    auto categories = mdlDAO::OpenRecordset(QStringLiteral("SELECT lb, icon FROM leibie WHERE lb = ") + mdlDAO::QuoteSql(category),
                                            jet::dbOpenSnapshot);
    if (categories->eof()) {
        categories->close();
        accepted = true;
        itemName.clear();
        return;
    }
    const int icon = vb::CInt(vb::Val(categories->field(1)));
    const QString categoryTable = text(categories->field(0));
    categories->close();

    QString table = QStringLiteral("[gys]");
    QString codeColumn = QStringLiteral("[dm]");
    QString nameColumn = QStringLiteral("[mc]");
    switch (icon) {
    case 6:
        break;
    case 2:
        table = QStringLiteral("[kehu]");
        break;
    case 3:
        table = QStringLiteral("[bumen]");
        codeColumn = QStringLiteral("[bmdm]");
        nameColumn = QStringLiteral("[bmmc]");
        break;
    case 1:
        table = QStringLiteral("[zhiyuan]");
        codeColumn = QStringLiteral("[职员代码]");
        nameColumn = QStringLiteral("[职员姓名]");
        break;
    default:
        table = mdlDAO::QuoteIdentifier(categoryTable);
        break;
    }
    auto items = mdlDAO::OpenRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                                           .arg(nameColumn, table, codeColumn, mdlDAO::QuoteSql(itemCode)),
                                       jet::dbOpenSnapshot);
    if (!items->eof()) {
        accepted = true;
        itemName = text(items->field(0));
    }
    items->close();
}

QString GetDocumentTypeName(const QString& typeCode)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("J03"), QStringLiteral("采购入库单")},     {QStringLiteral("J05"), QStringLiteral("采购退货出库单")},
        {QStringLiteral("J13"), QStringLiteral("销售出库单")},     {QStringLiteral("J15"), QStringLiteral("销售退货出库单")},
        {QStringLiteral("J17"), QStringLiteral("现款销售单")},     {QStringLiteral("J21"), QStringLiteral("领料单")},
        {QStringLiteral("J22"), QStringLiteral("退料单")},         {QStringLiteral("J23"), QStringLiteral("产品入库单")},
        {QStringLiteral("J24"), QStringLiteral("仓库调拨单")},     {QStringLiteral("J25"), QStringLiteral("其他入库单")},
        {QStringLiteral("J26"), QStringLiteral("其他出库单")},     {QStringLiteral("J27"), QStringLiteral("仓库调价单")},
        {QStringLiteral("J28"), QStringLiteral("仓库盘盈单")},     {QStringLiteral("J29"), QStringLiteral("仓库盘亏单")},
    };
    return names.value(typeCode);
}

void BlockCodeKeys(QLineEdit* box, int keyCode, int shift) { UIPublic::LockSpecialKeys(box, keyCode, shift); }

QString GetAmountMovement(const QString& direction, const QString& code, const QString& period)
{
    return inCentsText(yearToDate(QStringLiteral("F"), direction, code, period));
}

QString GetQuantityMovement(const QString& direction, const QString& code, const QString& period)
{
    const std::optional<double> value = yearToDate(QStringLiteral("s"), direction, code, period);
    return value ? vb::CStr(*value) : QStringLiteral("0");
}

QString GetForeignMovement(const QString& direction, const QString& code, const QString& period)
{
    return inCentsText(yearToDate(QStringLiteral("w"), direction, code, period));
}

QString GetMonthBeforeStart()
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT ij, ztBeginYear, ztBeginMonth FROM qpls"), jet::dbOpenSnapshot);
    QString month;
    if (!rs->eof()) {
        const double year = vb::Val(rs->field(0));
        const double startYear = vb::Val(rs->field(1));
        const int startMonth = vb::CInt(vb::Val(rs->field(2)));
        if (startYear == year && startMonth > 1)
            month = QString::number(startMonth - 1);
    }
    rs->close();
    return month;
}

QString GetMaxVoucherNumber(const QString& voucherWord, const QString& month)
{
    return voucherNumberBound(QStringLiteral("max"), voucherWord, month);
}

QString GetMinVoucherNumber(const QString& voucherWord, const QString& month)
{
    return voucherNumberBound(QStringLiteral("min"), voucherWord, month);
}

QString GetMonthOfDate(const QString& dateText) { return QString::number(vb::Month(QVariant(dateText))); }

QString RoundToDecimals(const QString& number, int decimals)
{
    const double value = vb::Val(number);
    if (value == 0)
        return {};
    QString rounded = number;
    if (decimals >= 0 && decimals <= 9) {
        QString pattern = QStringLiteral("###0");
        if (decimals > 0)
            pattern += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
        rounded = vb::Format(value, pattern);
    }
    const double result = vb::Val(rounded);
    return result == 0 ? QString() : vb::CStr(result);
}

QString GetPartnerOpeningBalance(const QString& kind, const QString& partnerCode, const QString& openingValue,
                                 int month)
{
    const bool customer = kind == QStringLiteral("客户");
    vb::Scaled total = storedAmount(openingValue);

    const int year = vb::CInt(vb::Val(mdlDAO::GetScalar(QStringLiteral("SELECT ij FROM qpls"))));
    auto start = mdlDAO::OpenRecordset(QStringLiteral("SELECT SFQYJXC, BEGINYEAR, BEGINUE FROM jxcinitialize"),
                                       jet::dbOpenSnapshot);
    bool documentsCount = false;
    if (!start->eof() && !start->field(0).isNull() && vb::CBool(start->field(0))) {
        const double beginYear = vb::Val(start->field(1));
        const double beginMonth = vb::Val(start->field(2));
        documentsCount = beginYear < year || (beginYear == year && beginMonth < month);
    }
    start->close();

    if (documentsCount) {
        const QString partnerColumn = customer ? QStringLiteral("LSZD2") : QStringLiteral("gys");
        const QString sale = customer ? QStringLiteral("J12") : QStringLiteral("J02");
        const QString saleReturn = customer ? QStringLiteral("J14") : QStringLiteral("J04");
        const QString settlement = customer ? QStringLiteral("J16") : QStringLiteral("J06");
        auto docs = mdlDAO::OpenRecordset(QStringLiteral("SELECT djlx, fsrq, zhj, ckb FROM jxcgczb WHERE %1 = %2 "
                                                         "AND djlx IN ('%3','%4','%5')")
                                              .arg(partnerColumn, mdlDAO::QuoteSql(partnerCode), sale, saleReturn,
                                                   settlement),
                                          jet::dbOpenSnapshot);
        for (; !docs->eof(); docs->moveNext()) {
            const std::optional<QDateTime> date = vb::toDateTime(docs->field(1));
            if (!date || date->date().year() != year || date->date().month() >= month)
                continue;
            const QString type = text(docs->field(0)).toUpper();
            // zhj is kept in cents: its units at two decimals are the yuan amount's at four.
            const vb::Scaled documentTotal =
                vb::Scaled::fromUnits(storedAmount(docs->field(2)).rescaled(2).units(), 4);
            if (type == sale)
                total += documentTotal;
            else if (type == saleReturn)
                total -= documentTotal;
            else if (type == settlement)
                total -= storedAmount(docs->field(3));
        }
        docs->close();
    }
    return vb::Cents::fromScaled(total).toText();
}

bool IsFormLoaded(const QString& formName)
{
    const QString wanted = formName.toUpper();
    const auto windows = QApplication::topLevelWidgets();
    for (const QWidget* window : windows) {
        if (window->objectName().toUpper() == wanted
            || QString::fromLatin1(window->metaObject()->className()).toUpper() == wanted)
            return true;
    }
    return false;
}

void ShowHourglass() { SetScreenMousePointer(vbHourglass); }

void RestoreMousePointer() { SetScreenMousePointer(vbDefault); }

void SetControlFont(QWidget* control, const QString& fontName, int fontSize, bool bold)
{
    if (!control)
        return;
    try {
        if (applyFont(control, fontName, fontSize, bold) || applyFont(control, QStringLiteral("楷体"), fontSize, bold))
            return;
        // The last resort is taken without asking: the platform substitutes a CJK serif for it.
        QFont font = control->font();
        font.setFamily(QStringLiteral("宋体"));
        font.setBold(bold);
        if (fontSize > 0)
            font.setPointSize(fontSize);
        control->setFont(font);
    } catch (...) {
        // a font that cannot be set leaves the control in its own font, which is still readable
    }
}

} // namespace mAccount
