// The voucher entry windows' shared helpers.
#include "vouchers/ACCT_Pub.h"

#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/Transaction.h"
#include "core/UIPublic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/setup/CVoucherGroup.h"
#include "ledger/setup/mAccount.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QToolBar>
#include <QToolTip>
#include <optional>

namespace ACCT_Pub {

namespace {

constexpr int kTwipsPerPixel = 15;

// The item table of a category with its code and name columns.
struct ItemTable {
    QString table;
    QString code;
    QString name;
};

std::optional<ItemTable> itemTableOf(const QString& category)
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

template <typename T>
T* control(QWidget& form, const char* name)
{
    return form.findChild<T*>(QString::fromLatin1(name));
}

QAction* toolbarButton(QWidget& form, int index)
{
    auto* bar = control<QToolBar>(form, "Toolbar1");
    if (!bar || index < 1 || index > bar->actions().size())
        return nullptr;
    return bar->actions().at(index - 1);
}

void setEnabled(QAction* action, bool enabled)
{
    if (action)
        action->setEnabled(enabled);
}

std::unique_ptr<CBaseInfo> settings() { return Factory::NewBaseInfo(); }

// The item under the pointer, or null when the pointer is over no item.
QListWidgetItem* itemUnder(QListWidget* list, int x, int y)
{
    return list->itemAt(QPoint(x / kTwipsPerPixel, y / kTwipsPerPixel));
}

// The tool tip of the item under the pointer, made by the given rule; cleared over no item.
template <typename MakeTip>
void showTip(QListWidget* list, int button, int x, int y, MakeTip makeTip)
{
    if (!list || button != 0)
        return;
    QListWidgetItem* item = itemUnder(list, x, y);
    list->setToolTip(item ? makeTip(item->text()) : QString());
}

QString splitTip(const QString& text, QChar separator, const QString& head, const QString& middle)
{
    const int at = text.indexOf(separator);
    return head + text.left(at) + middle + (at < 0 ? QString() : text.mid(at + 1));
}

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

// Opens the entry window of the word's type modally with the members set, between two log lines.
void openEntryForm(const QString& word, const QString& type, const QString& action, const QVariantMap& members,
                   bool disableAudit, bool disableBrowsing = false)
{
    const QString formName = EntryFormOfType(type);
    if (formName.isEmpty() || !FormRegistry::IsRegistered(formName))
        return;
    mdlGlobal::WriteLog(action + type + QStringLiteral("，开始"));
    std::unique_ptr<QDialog> form = FormRegistry::Create(formName);
    QVariantMap all = members;
    all.insert(QStringLiteral("CredenceWord"), word);
    FormRegistry::SetMembers(*form, all);
    if (disableAudit) {
        setEnabled(toolbarButton(*form, 14), false);
        setEnabled(form->findChild<QAction*>(QStringLiteral("pzsh")), false);
    }
    if (disableBrowsing)
        for (int button : {19, 20, 21, 22})
            setEnabled(toolbarButton(*form, button), false);
    dialogs::ShowModal(*form);
    form.reset();
    mdlGlobal::WriteLog(action + type + QStringLiteral("，结束"));
}

} // namespace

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

void HideLookupLists(QWidget& form)
{
    for (int n = 1; n <= 6; ++n)
        if (auto* list = form.findChild<QListWidget*>(QStringLiteral("List%1").arg(n)))
            list->hide();
}

void FillVoucherWordList(QWidget& form)
{
    auto* list = control<QListWidget>(form, "List5");
    if (!list)
        return;
    list->clear();
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT lb FROM m4box"));
    for (; !rs->eof(); rs->moveNext())
        list->addItem(vb::CStr(vb::Nz(rs->field(0))));
    rs->close();
    list->show();
    // above the editor, which would otherwise show through the list
    list->raise();
    DoNothing();
}

void EnableToolbarButtons(bool enabled, QWidget& form)
{
    for (int button : {8, 9, 10})
        setEnabled(toolbarButton(form, button), enabled);
    for (const char* item : {"crfl", "scfl", "czd"})
        setEnabled(control<QAction>(form, item), enabled);
    setEnabled(toolbarButton(form, 17), false);
    setEnabled(control<QAction>(form, "YuE"), false);
}

void FillItemList(const QString& category, QWidget& form)
{
    const auto items = itemTableOf(category);
    if (!items)
        return;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [%1], [%2] FROM %3 ORDER BY [%1]")
                                        .arg(items->code, items->name, items->table));
    if (rs->eof())
        return;
    if (auto* box = control<QWidget>(form, "Text2"))
        box->show();
    if (auto* caption = control<QWidget>(form, "Label1"))
        caption->show();
    auto* list = control<QListWidget>(form, "ListXm");
    for (; !rs->eof() && list; rs->moveNext())
        list->addItem(vb::CStr(vb::Nz(rs->field(0))) + u'-' + vb::CStr(vb::Nz(rs->field(1))));
    rs->close();
}

void FillItemListEx(const QString& category, QWidget& form, QString& categoryOut)
{
    FillItemList(category, form);
    categoryOut = category;
}

void SearchItemsByName(const QString& category, const QString& text, QWidget& form)
{
    auto* codes = control<QListWidget>(form, "lstZjm");
    auto* names = control<QListWidget>(form, "LstHmc");
    if (codes)
        codes->clear();
    const auto items = itemTableOf(category);
    if (!items)
        return;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [%1], [%2] FROM %3 WHERE [%2] LIKE %4 ORDER BY [%2]")
                                        .arg(items->code, items->name, items->table,
                                             mdlDAO::QuoteSql(u'*' + mdlDAO::EscapeLike(text) + u'*')));
    for (; !rs->eof(); rs->moveNext()) {
        if (names)
            names->addItem(vb::CStr(vb::Nz(rs->field(1))));
        if (codes)
            codes->addItem(vb::CStr(vb::Nz(rs->field(0))));
    }
    rs->close();
}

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
    const auto items = itemTableOf(category);
    if (!items)
        return false;
    return mdlDAO::RecordExists(items->table.startsWith(u'[') ? category : items->table,
                                QStringLiteral("[%1] = %2").arg(items->code, mdlDAO::QuoteSql(code)));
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

void AddSummaryPhrase(const QString& summary)
{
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

void ShowListTip(QListWidget* list, int button, int shift, int x, int y)
{
    UIPublic::ShowListTooltip(list, button, shift, x, y);
}

void ShowMnemonicTip(QListWidget* list, int button, int, int x, int y)
{
    showTip(list, button, x, y,
            [](const QString& text) { return splitTip(text, u':', QStringLiteral("助记码 "), QStringLiteral("： 科目 ")); });
}

void ShowCodeListTip(QListWidget* list, int button, int, int x, int y)
{
    showTip(list, button, x, y, [](const QString& text) {
        return splitTip(text, u'-', QStringLiteral("科目代码: "), QStringLiteral("     名称: "));
    });
}

void ShowNameListTip(QListWidget* list, int button, int shift, int x, int y) { ShowCodeListTip(list, button, shift, x, y); }

void ShowItemListTip(QListWidget* list, int button, int, int x, int y)
{
    showTip(list, button, x, y, [](const QString& text) {
        return splitTip(text, u'-', QStringLiteral("核算项目代码: "), QStringLiteral("     名称: "));
    });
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

void OpenNewVoucher()
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT lb, pzlbsx, tcbj FROM m4box"));
    if (rs->eof())
        return;
    QString word = vb::CStr(vb::Nz(rs->field(0)));
    QString type = vb::CStr(vb::Nz(rs->field(1)));
    for (; !rs->eof(); rs->moveNext())
        if (vb::CBool(vb::Nz(rs->field(2), false))) {
            word = vb::CStr(vb::Nz(rs->field(0)));
            type = vb::CStr(vb::Nz(rs->field(1)));
            break;
        }
    rs->close();
    mdlGlobal::gblnOpenVoucher = false;
    openEntryForm(word, type, QStringLiteral("录入"), {}, true);
}

QString VoucherWordType(const QString& word)
{
    return vb::CStr(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT pzlbsx FROM m4box WHERE lb = ") + mdlDAO::QuoteSql(word)),
                           QString()));
}

void OpenVoucherToModify(const QString& word, bool viewOnly)
{
    const QString type = VoucherWordType(word);
    if (type.isEmpty())
        return;
    mdlGlobal::gblnOpenVoucher = true;
    openEntryForm(word, type, QStringLiteral("修改"), {{QStringLiteral("ControlInput"), viewOnly}}, false);
}

void OpenVoucherToView(const QString& word)
{
    const QString type = VoucherWordType(word);
    if (type.isEmpty())
        return;
    mdlGlobal::gblnOpenVoucher = true;
    openEntryForm(word, type, QStringLiteral("查看"), {{QStringLiteral("ControlInput"), true}}, true, true);
}

void OpenVoucherToAudit(const QString& word)
{
    const QString type = VoucherWordType(word);
    if (type.isEmpty())
        return;
    mdlGlobal::gblnOpenVoucher = true;
    openEntryForm(word, type, QStringLiteral("审核"), {{QStringLiteral("IsCheck"), true}}, false);
}

void PlaceHintWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QStringLiteral("输入框提示")) {
            window->setGeometry(100, 80, 310, 180);
            window->update();
        }
}

} // namespace ACCT_Pub
