// The book's industry and chart as a whole: the change of account system (every level-1 account
// recoded and renamed to one of another industry's preset chart, with every code other tables hold,
// the new chart's free level-1 accounts added, the code structure and industry set) and the industry
// alone. Each write takes what its window loaded and is refused when the stored rows differ.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <vector>

namespace AccountSystemChange {

inline const QString kChartChangedMessage =
    QStringLiteral("会计科目或科目结构已被其他用户修改，请重新打开后再变更会计制度！");

// The digest of what the change rests on: the level-1 accounts (code, name, side) of that length and
// the code structure and industry of qpls.
QByteArray LoadedChart(int level1Length);

// One level-1 account of the book and the account of the new chart it becomes.
struct Mapping {
    QString oldCode;
    QString oldName;
    QString newCode;
    QString newName;
};
struct NewAccount {
    QString code;
    QString name;
};
struct Change {
    QString modelPath;  // the model file holding the preset charts
    QString modelTable; // the new industry's chart table in it
    int tradeId = 0;
    int oldLength = 0;
    int newLength = 0;
    std::vector<Mapping> rows;
    std::vector<NewAccount> newChart; // the new chart's level-1 accounts
};

// Makes the change in one transaction, when the chart and structure are still those loaded (their
// LoadedChart digest); kChartChangedMessage, nothing written, otherwise. Empty once changed.
QString Apply(const Change& change, const QByteArray& loaded);

// Rewrites every code column that holds account codes: `from` at the front becomes `to`, the rest of
// the code from character `start` on is kept.
void RecodeAccountPrefix(const QString& from, const QString& to, int start);

// Sets the book's industry, when qpls.TradeID is still the one loaded (as read, Null included);
// kChangedRecordMessage, nothing written, otherwise.
QString SetIndustry(const QVariant& loadedTrade, int tradeId);

} // namespace AccountSystemChange
