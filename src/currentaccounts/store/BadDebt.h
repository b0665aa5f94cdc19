// Bad debts: the settings of the three provision methods and the age groups, kept in zhanghzb, and the
// yearly provision voucher. Rows of zhanghzb by kind: 'A' balance percentage, 'B' direct write-off,
// 'C' one age group (id 1…n ascending with the days), 'D' one provision record per year.
#pragma once

#include "platform/vb/vb.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <vector>

namespace BadDebt {

enum class Method { BalancePercent, AgeGroups, DirectWriteOff };
QString MethodName(Method method);

// One account row of a panel: the account box, its category label ("核算项目" when it has none) and
// the item box.
struct AccountRow {
    QString account;
    QString category = QStringLiteral("核算项目");
    QString item;
    bool hasCategory() const { return category != QStringLiteral("核算项目"); }
};

struct Settings {
    AccountRow counter; // credited by the provision
    AccountRow badDebt; // debited by the provision
    QString percent;    // balance-percentage method only, as typed
};

// Which box a refusal sends the user back to.
enum class Field { None, Percent, CounterAccount, CounterItem, BadDebtAccount, BadDebtItem, Word, Summary, Groups };

struct Message {
    QString text;
    int icon = 0; // dialogs::vbExclamation unless a check names another
    Field focus = Field::None;
    bool isEmpty() const { return text.isEmpty(); }
};

// The stored settings of a method; false when there is none (the boxes then keep what they hold).
// loaded gets the digest of the method's stored rows, for the saves and the deletion below: each
// refuses, writing nothing, when the rows changed since (loadedrecord::kChangedRecordMessage), and
// after a write holds the digest of what it stored. An empty digest is not checked.
bool LoadSettings(Method method, Settings& settings, QByteArray& loaded);
// The category label of an account picked into a row: its category, or "核算项目" when it has none.
QString CategoryOfAccount(const QString& code, const QString& current);

// Saves of the balance-percentage and direct write-off methods: the refusal, or "修改完毕！"/"保存完毕！".
Message SaveBalancePercentSettings(const Settings& settings, QByteArray& loaded);
Message SaveDirectWriteOffSettings(const Settings& settings, QByteArray& loaded);

// ---- Age groups
struct AgeGroup {
    int id = 0;
    QString code;    // range "lower-upper"
    QString name;    // upper bound in days
    QString precent; // "5.0000%"
};
std::vector<AgeGroup> LoadGroups();
// The open row below the groups: number and "n天以上".
AgeGroup NextGroupRow();
// The grid's text of a typed fraction: 0.05 → "5.0000%".
QString PercentText(const QString& fraction);
// The checks of a grid row's typed days and percentage before it is committed (no stored row read):
// a row that fails them changes nothing, neither in the book nor in the grid.
Message CheckGroupRow(int rowNumber, const QString& days, const QString& percent, const QString& previousDays);
// Commits grid row rowNumber (1-based) with its days and percentage; previousDays is the row above's
// "总天数" (empty for the first row). Empty when stored; otherwise the refusal.
Message CommitGroupRow(int rowNumber, const QString& days, const QString& percent, const QString& previousDays,
                       const Settings& settings, QByteArray& loaded);
inline const QString kDuplicateGroupMessage = QStringLiteral("顺序号不能重复！");
// The save of the age-grouping method; rows are the grid's (days, percentage) from the first row.
Message SaveAgeGroupSettings(const std::vector<std::pair<QString, QString>>& rows, const Settings& settings,
                             QByteArray& loaded);
// Deletes the group of grid row r and renumbers the rest; days are the grid's "总天数" by row (index 0
// = row 1). emptied says whether the account boxes are to be emptied (the only group went).
Message DeleteAgeGroup(int row, const std::vector<QString>& days, const Settings& settings, QByteArray& loaded,
                       bool& emptied);

// ---- The provision
struct Provision {
    Method method = Method::BalancePercent;
    Settings settings;
    QString word;
    QDate date;
    QString summary;
};
// Runs the checks, computes the amount and writes the voucher with its record in one transaction;
// the message to show (a refusal, or the voucher's word and number).
Message RunProvision(const Provision& provision);
// The amount the method gives now, before any check of the settings (for the tests and the benchmark).
vb::Cents ProvisionAmount(const Provision& provision);

} // namespace BadDebt
