// The voucher entry windows' shared helpers.
#include "vouchers/store/ACCT_Pub.h"

#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/store/CVoucherGroup.h"
#include "ledger/store/mAccount.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/PlainText.h"
#include "platform/vb/vb.h"

#include <QFontMetrics>
#include <QPainter>
#include <optional>

namespace ACCT_Pub {

namespace {

std::unique_ptr<CBaseInfo> settings() { return Factory::NewBaseInfo(); }

enum class Align { Left, Centre, ByState };

void drawCell(QPainter& picture, Rect& cell, const Rect& limit, const QString& text, const QColor& colour, Align align)
{
    if (!text.isEmpty() && limit.right < cell.right)
        cell.right = limit.right;
    if (align == Align::ByState)
        picture.fillRect(QRect(QPoint(cell.left, cell.top), QPoint(cell.right - 1, cell.bottom - 1)), QColor(192, 255, 255));
    else
        picture.fillRect(QRect(QPoint(cell.left + 1, cell.top + 1), QPoint(cell.right - 2, cell.bottom - 2)), Qt::white);
    if (!text.isEmpty()) {
        picture.setPen(colour);
        const QString shown = FittingText(picture, text, cell.right - cell.left);
        const QFontMetrics metrics(picture.font());
        const int top = (cell.top + cell.bottom) / 2 - metrics.height() / 2;
        int left = cell.left + 2;
        if (align == Align::Centre)
            left = (cell.left + cell.right) / 2 - metrics.horizontalAdvance(shown) / 2;
        else if (align == Align::ByState)
            left = cell.left;
        picture.drawText(left, top + (align == Align::ByState ? 1 : 0) + metrics.ascent(), shown);
    }
    picture.setPen(Qt::black);
}

} // namespace

std::optional<ItemTable> ItemTableOf(const QString& category)
{
    const QVariant icon = mdlDAO::GetScalar(QStringLiteral("SELECT icon FROM leibie WHERE lb = ") + mdlDAO::QuoteSql(category));
    if (icon.isNull())
        return std::nullopt;
    switch (vb::CInt(icon)) {
    case 6: return ItemTable{QStringLiteral("gys"), QStringLiteral("dm"), QStringLiteral("mc")};
    case 2: return ItemTable{QStringLiteral("kehu"), QStringLiteral("dm"), QStringLiteral("mc")};
    case 3: return ItemTable{QStringLiteral("bumen"), QStringLiteral("bmdm"), QStringLiteral("bmmc")};
    case 1: return ItemTable{QStringLiteral("zhiyuan"), QStringLiteral("职员代码"), QStringLiteral("职员姓名")};
    default: return ItemTable{mdlDAO::QuoteIdentifier(category), QStringLiteral("dm"), QStringLiteral("mc")};
    }
}

void ConvertKeyCodeToChar(int keyCode, QString& text)
{
    text = keyCode >= 96 && keyCode <= 105 ? QString(QChar(keyCode - 48)) : QString(QChar(keyCode));
}

void TrimLeadingZeros(QString& text)
{
    int zeros = 0;
    while (zeros < text.size() && text.at(zeros) == u'0')
        ++zeros;
    text.remove(0, zeros);
}

void DoNothing() {}

void GetRightEdgeRect(const Rect& cell, Rect& edge) { edge = Rect{cell.right - 2, cell.top, cell.right + 2, cell.bottom}; }

void ClearRect(Rect& rect) { rect = Rect{}; }

void GetAccountFullName(const QString& code, QString& fullName) { fullName = mAccount::GetAccountFullName(code); }

QString GetAccountFullNameText(const QString& code) { return mAccount::GetAccountFullName(code); }

void GetAccountCodeRange(QString& first, QString& last)
{
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT Min(Facctid), Max(Facctid) FROM qpyeyjlj WHERE Facctid Is Not Null AND Facctid <> ''"));
    if (!rs->eof() && !rs->field(0).isNull()) {
        first = vb::CStr(rs->field(0));
        last = vb::CStr(rs->field(1));
    }
    rs->close();
}

bool ItemCodeExists(const QString& category, const QString& code)
{
    const auto items = ItemTableOf(category);
    if (!items)
        return false;
    const QString table = items->table.startsWith(u'[') ? category : items->table;
    // An item stored with blanks around its code (by an older program) is the item of its trimmed code.
    return mdlDAO::RecordExists(table, QStringLiteral("[%1] = %2").arg(items->code, mdlDAO::QuoteSql(code)))
           || mdlDAO::RecordExists(table, QStringLiteral("Trim([%1]) = %2").arg(items->code, mdlDAO::QuoteSql(vb::Trim(code))));
}

bool IsValidDay(QString& day, const QString& month, const QString& year)
{
    if (!vb::IsNumeric(day))
        return false;
    const double value = vb::CDbl(day);
    day = vb::CStr(value);
    static const QStringList kMonths{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                     QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                                     QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")};
    const int m = int(kMonths.indexOf(month)) + 1;
    if (m == 0)
        return true;
    // every fourth year from 1992: the calendar's leap years within 1901–2099
    const bool leap = (qint64(vb::Val(year)) - 1992) % 4 == 0;
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int days = m == 2 && leap ? 29 : kDays[m - 1];
    return value >= 1 && value <= days;
}

bool IsPeriodClosed(const QString& month)
{
    if (!mdlGlobal::gstrNextYearDate.isEmpty())
        return false;
    return settings()->IsReckoning(int(vb::Val(month)));
}

bool CanModifyVoucherNumber(bool inputLocked, const QString& module)
{
    if (inputLocked || !module.isEmpty())
        return false;
    return settings()->IsModifyVoucherNumber();
}

QString GetStdMoneyName() { return settings()->StdMoneyName(); }

QString GetFinancialController() { return settings()->FinancialController(); }

int GetExchangeRateDigit()
{
    const int digits = settings()->ExchangeRateDigit();
    return digits > 0 ? digits : 4;
}

QString GetPeriodMonth() { return QString::number(settings()->PeriodMonth()); }

QString GetRateFieldName(int month)
{
    if (month == 1)
        return QStringLiteral("huilv13");
    if (month >= 2 && month <= 13)
        return QStringLiteral("huilv") + QString::number(month - 1);
    return {};
}

void SetCurrentVoucherWord(const QString& word)
{
    mdlDAO::Transaction transaction;
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE m4box SET tcbj = False"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE m4box SET tcbj = True WHERE lb = ") + mdlDAO::QuoteSql(word));
    transaction.Commit();
}

void ResetVoucherNumber(const QString& word, const QString& month)
{
    if (!mdlGlobal::gstrNextYearDate.isEmpty())
        return;
    const int m = vb::IsNumeric(month) ? int(vb::Val(month)) : 0;
    if (m < 1 || m > 12 || QString::number(m) != month.trimmed() || !CVoucherGroup::HasVoucher(word, m))
        return;
    CVoucherGroup::SaveVnumberToM4box(word, m);
}

void AddSummaryPhrase(const QString& typed)
{
    const QString summary = vb::WithoutControlChars(typed);
    if (summary.isEmpty() || mdlDAO::ValueExists(QStringLiteral("qpyk"), QStringLiteral("zy"), summary))
        return;
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO qpyk (zy) VALUES (") + mdlDAO::QuoteSql(summary) + u')');
}

QString FittingText(const QPainter& picture, const QString& text, int width)
{
    const QFontMetrics metrics(picture.font());
    if (metrics.horizontalAdvance(text) < width)
        return text;
    int length = int(text.size());
    while (length > 0 && metrics.horizontalAdvance(text.left(length)) >= width)
        --length;
    return text.left(length);
}

void DrawCellText(QPainter& picture, Rect& cell, const Rect& limit, const QString& text, const QColor& colour)
{
    drawCell(picture, cell, limit, text, colour, Align::Left);
}

void DrawCellTextAligned(QPainter& picture, Rect& cell, const Rect& limit, const QString& text, const QColor& colour)
{
    drawCell(picture, cell, limit, text, colour, Align::Centre);
}

void DrawCellTextByState(QPainter& picture, Rect& cell, const Rect& limit, const QString& text, int state)
{
    const QColor colour = state == 0 ? QColor(0xC0, 0xC0, 0xC0) : state == 2 ? QColor(0, 0, 127) : QColor(Qt::black);
    drawCell(picture, cell, limit, text, colour, Align::ByState);
}

QString EntryFormOfType(const QString& voucherType)
{
    if (voucherType == QStringLiteral("记帐凭证") || voucherType == QStringLiteral("转帐凭证"))
        return QStringLiteral("VCH_lr_zz");
    if (voucherType == QStringLiteral("收款凭证"))
        return QStringLiteral("VCH_lr_sk");
    if (voucherType == QStringLiteral("付款凭证"))
        return QStringLiteral("VCH_lr_fk");
    return {};
}

QString VoucherWordType(const QString& word)
{
    return vb::CStr(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT pzlbsx FROM m4box WHERE lb = ") + mdlDAO::QuoteSql(word)),
                           QString()));
}

} // namespace ACCT_Pub
