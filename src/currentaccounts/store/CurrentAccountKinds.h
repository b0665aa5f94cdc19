// The kind (往来类别) of a current account: which side of the dealings it keeps, proposed from the
// account's name, else from its code in the standard chart.
#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace CurrentAccountKinds {

// "预付账款", "预收账款", "应收账款", "应付账款", or empty when neither name nor code tells.
QString ProposedKind(const QString& code, const QString& name);

// The kinds of a chart's current accounts (code, name) in code order: an account takes its parent's
// kind, else the proposed one.
std::vector<QString> ProposedKinds(const std::vector<std::pair<QString, QString>>& accounts);

} // namespace CurrentAccountKinds
