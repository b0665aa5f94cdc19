// What the voucher find dialog asks for, as data: up to six rows of content, relation and value
// joined by 且/或, a posting state and an audit state. The condition is built from this structure
// alone: every value enters SQL as a quoted literal, a parsed date or a number, and every column
// and operator comes from the fixed tables here, never from a control's text.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace VoucherQueryFind {

enum class Kind { Empty, Date, Number, Text, OrderedText, Code, Period, ItemCode };

struct Content {
    QString text;
    QString column;   // the voucher-line column; for an item code the category's code column
    Kind kind = Kind::Empty;
    QString category; // item codes: the auxiliary category
};

// Index 0 "(无)", 1 日期 … 21 核算项目类别, then one "<category>代码" per category.
std::vector<Content> Contents(const QStringList& categories);
QStringList RelationsOf(int contentIndex);
// The contents whose value box offers a list.
bool HasValueList(int contentIndex);

enum Caller { Voucher, AssetInput, AssetFind };
// Options of both groups: 0 未…, 1 已…, 2 全部.
enum State { StateNot = 0, StateDone = 1, StateAll = 2 };

struct Row {
    int content = 0;
    QString relation;
    QString value;
    QString andOr = QStringLiteral("且"); // joins this row to the next
};

struct Condition {
    std::vector<Row> rows; // the filled rows from row 0, at most six
    int post = StateAll;
    int audit = StateAll;
};

struct Scope {
    Caller caller = Voucher;
    QString periodText;    // "yyyymm" of the caller's year and month ("00" for all months)
    bool isNextYear = false;
    bool allMonths = false; // "Voucher" showing every month
};

// The message that refuses a row's value, or empty when the value is fit for its content.
QString CheckValue(const Content& content, const Row& row);
// " WHERE " and the condition over the table ("[xpzk]" or "[xpzk_Next]").
QString WhereClause(const Condition& condition, const std::vector<Content>& contents, const Scope& scope);
QString TableName(const Scope& scope);
// The distinct voucher lines carrying fixed-asset changes, for the asset change list.
QString AssetStatement(const QString& where);

} // namespace VoucherQueryFind
