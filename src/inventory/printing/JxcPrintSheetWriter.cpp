// The document on a form's sheet into the print buffer: which header field and which cell feeds each
// buffer column depends on the type, and for the trade types on whether the sheet is a receipt's
// (fewer columns).
#include "inventory/printing/JxcPrintBuffer.h"

#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/sheet/JxcSheetModel.h"
#include "inventory/store/JxcSql.h"
#include "platform/vb/vb.h"

#include <cmath>
#include <vector>

namespace Kv_Jxc {

namespace sheetwriter {

using JxcSql::q;

// Where a buffer column takes its value from: a header field, a cell of the row, or a cell holding
// hundredths printed as yuan.
enum class From { Header, Cell, Money };

struct Source {
    const char* column;
    From from;
    int index;
};

struct Column {
    QString name;
    QString value;
};

bool isOneOf(const QString& djlx, std::initializer_list<const char*> types)
{
    for (const char* t : types)
        if (djlx == QLatin1String(t))
            return true;
    return false;
}

// Hundredths on the sheet to yuan with two decimals, "" for zero.
QString money(const QString& hundredths)
{
    const double value = vb::Val(hundredths);
    return vb::Cents::fromCents(qint64(std::llround(value))).toTextOrEmpty();
}

QString valueOf(const jxcsheet::JxcSheetModel& sheet, int row, const Source& s)
{
    switch (s.from) {
    case From::Header:
        return sheet.TextRect(s.index);
    case From::Cell:
        return sheet.TextArray(row, s.index);
    case From::Money:
        return money(sheet.TextArray(row, s.index));
    }
    return {};
}

constexpr int kNone = -1;

// The line columns of a type; `receipt` picks the narrower sheet of the trade types.
std::vector<Source> lineSources(const QString& djlx, bool receipt)
{
    auto pick = [receipt](int full, int narrow) { return receipt ? narrow : full; };
    std::vector<Source> s;
    auto add = [&s](const char* column, From from, int index) {
        if (index != kNone)
            s.push_back({column, from, index});
    };
    const bool payment = isOneOf(djlx, {"J06", "J16"});
    if (!payment) {
        add("hwmc", From::Cell, 0);
        add("ggxh", From::Cell, 1);
        add("dw", From::Cell, 2);
    }
    if (isOneOf(djlx, {"J01", "J11", "J02", "J12", "J17"})) {
        add("sl", From::Cell, 3);
        add("slv", From::Cell, pick(4, kNone));
        add("dj", From::Cell, pick(5, 4));
        add("hsdj", From::Cell, pick(6, kNone));
        add("je", From::Money, pick(7, 5));
        add("zzse", From::Money, pick(8, kNone));
        add("cgfy", From::Money, pick(9, 6));
        add("xj", From::Money, pick(10, 7));
        if (djlx == QLatin1String("J17"))
            add("pc", From::Cell, pick(11, 8));
    } else if (isOneOf(djlx, {"J04", "J14"})) {
        add("ydhsl", From::Cell, 3);
        add("sl", From::Cell, 4);
        add("slv", From::Cell, pick(5, kNone));
        add("dj", From::Cell, pick(6, 5));
        add("hsdj", From::Cell, pick(7, kNone));
        add("je", From::Money, pick(8, 6));
        add("zzse", From::Money, pick(9, kNone));
        add("cgfy", From::Money, pick(10, 7));
        add("xj", From::Money, pick(11, 8));
    } else if (djlx == QLatin1String("J03")) {
        add("ydhsl", From::Cell, 3);
        add("sl", From::Cell, 4);
        add("stype", From::Cell, 5);
        add("dj", From::Cell, 6);
        add("je", From::Money, 7);
        add("pc", From::Cell, 8);
    } else if (isOneOf(djlx, {"J05", "J13"})) {
        add("ydhsl", From::Cell, 3);
        add("sl", From::Cell, 4);
        add("danjia", From::Cell, 5);
        add("qian", From::Money, 6);
        add("pc", From::Cell, 7);
    } else if (djlx == QLatin1String("J15")) {
        add("ydhsl", From::Cell, 3);
        add("sl", From::Cell, 4);
        add("dj", From::Cell, 5);
        add("je", From::Money, 6);
        add("pc", From::Cell, 7);
    } else if (payment) {
        // source document, its date, its total, paid before, still open, this payment
        add("djlx", From::Cell, 0);
        add("sl", From::Cell, 1);
        add("dj", From::Cell, 2);
        add("hsdj", From::Cell, 3);
        add("je", From::Cell, 4);
        add("zzse", From::Money, 5);
    } else if (isOneOf(djlx, {"J21", "J26", "J29", "J24"})) {
        add("sl", From::Cell, 3);
        add("danjia", From::Cell, 4);
        add("qian", From::Money, 5);
        add("pc", From::Cell, 6);
    } else if (isOneOf(djlx, {"J22", "J23", "J25", "J28"})) {
        add("sl", From::Cell, 3);
        add("dj", From::Cell, 4);
        add("je", From::Money, 5);
        add("pc", From::Cell, 6);
    } else if (djlx == QLatin1String("J27")) {
        add("dj", From::Cell, 3);
        add("qian", From::Money, 4);
    }
    return s;
}

// The header columns of a type, the same on every row of the document.
std::vector<Column> headerColumns(const jxcsheet::JxcSheetModel& sheet, const SheetPrintJob& job)
{
    const QString& t = job.djlx;
    const bool payment = isOneOf(t, {"J06", "J16"});
    auto h = [&sheet](int n) { return sheet.TextRect(n); };
    std::vector<Column> c{
        {QStringLiteral("id"), job.id},
        {QStringLiteral("dh"), h(payment ? 12 : 2)},
        {QStringLiteral("fsrq"), QStringLiteral("%1-%2-%3").arg(sheet.Label(1), sheet.Label(2), h(11))},
        {QStringLiteral("zy"), h(6)},
        {QStringLiteral("jsramc"), h(10)},
        {QStringLiteral("zdr"), sheet.Label(4)},
    };
    auto add = [&c](const char* column, const QString& value) { c.push_back({QString::fromLatin1(column), value}); };
    const bool purchaseSide = isOneOf(t, {"J01", "J02", "J03", "J04", "J05"});
    const char* party = purchaseSide ? "gysmc" : "khmc";
    if (isOneOf(t, {"J01", "J11", "J02", "J12", "J04", "J14"})) {
        if (!isOneOf(t, {"J01", "J11"}))
            add("djlx", h(14));
        add("fph", h(8));
        add("fplx", job.kind);
        add(party, h(4));
        if (!isOneOf(t, {"J01", "J11"}))
            add("ckamc", h(18));
    } else if (t == QLatin1String("J17")) {
        add("fplx", job.kind);
        add("khmc", h(4));
        add("ckamc", h(8));
    } else if (isOneOf(t, {"J03", "J05", "J13", "J15"})) {
        add("djlx", h(14));
        add(party, h(4));
        add("ckamc", h(8));
    } else if (payment) {
        add("fph", h(8));
        add("fplx", job.kind);
        add(t == QLatin1String("J06") ? "gysmc" : "khmc", h(2));
        add("cgfy", job.paymentAmount);
    } else if (isOneOf(t, {"J21", "J22", "J23", "J25", "J26", "J28", "J29"})) {
        if (isOneOf(t, {"J25", "J26"}))
            add("fph", job.kind);
        add("ckamc", h(4));
        add("bmmc", h(8));
    } else if (t == QLatin1String("J24")) {
        add("ckamc", h(8));
        add("ckbmc", h(4));
    }
    if (isOneOf(t, {"J03", "J21", "J22", "J23", "J25", "J26", "J28", "J29"})) {
        add("kjkm", h(16));
        add("kmmc", h(18).isEmpty() ? h(16) : h(16) + u'-' + h(18));
        add("hsxmdm", h(18));
    }
    return c;
}

} // namespace sheetwriter

int FillSheetPrintBuffer(const jxcsheet::JxcSheetModel& sheet, const SheetPrintJob& job)
{
    using namespace sheetwriter;
    const bool payment = isOneOf(job.djlx, {"J06", "J16"});
    const bool advance = payment && job.kind != QStringLiteral("应付款") && job.kind != QStringLiteral("应收款");
    const std::vector<Column> header = headerColumns(sheet, job);
    const std::vector<Source> lines = lineSources(job.djlx, job.kind == QStringLiteral("收据"));
    try {
        mdlDAO::Transaction transaction;
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [jxcgcb_bak]"));
        const int last = advance ? 1 : std::min(sheet.Rows(), jxcsheet::kRows) - 1;
        for (int row = 1; row <= last; ++row) {
            if (!advance && sheet.TextArray(row, 0).isEmpty())
                continue;
            QStringList names{QStringLiteral("sxh")};
            QStringList values{q(QString::number(row))};
            for (const Column& c : header) {
                names << c.name;
                values << q(c.value);
            }
            for (const Source& s : lines) {
                names << QString::fromLatin1(s.column);
                values << q(valueOf(sheet, row, s));
            }
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [jxcgcb_bak] ([%1]) VALUES (%2)")
                                   .arg(names.join(QStringLiteral("],[")), values.join(u',')));
        }
        transaction.Commit();
        return 1;
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return 0;
    }
}

} // namespace Kv_Jxc
