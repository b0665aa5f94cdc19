// Questions about the chart of accounts qpyeyjlj that windows of every subsystem ask: does a code
// exist, is it a detail account, its name, and the two ends of a typed code range. No state.
#pragma once

#include <QString>

class CAccount {
public:
    // Auxiliary sub-accounts included; the code is trimmed.
    bool ExistByCode(const QString& code) const;
    // No real account names the code as its parent.
    bool IsDetailed(const QString& code) const;
    bool IsCashOrBank(const QString& code) const;
    QString GetNameByCode(const QString& code) const;
    // The code itself when it exists, else the smallest (largest) code of the chart; empty for an empty chart.
    QString GetMinCode(const QString& code) const;
    QString GetMaxCode(const QString& code) const;

private:
    QString existingOr(const QString& code, const QString& aggregate) const;
};
