// Small helpers the chart-of-accounts services share for reading rows and writing SQL.
#pragma once

#include "platform/vb/vb.h"
#include "core/mdlDAO.h"

#include <QString>
#include <QVariant>

namespace chart {

inline const QString kTitle = QStringLiteral("Corvane财务软件");

// A stored text, Null read as empty.
inline QString text(const QVariant& value) { return vb::CStr(vb::Nz(value, QString())); }
inline QString q(const QString& value) { return mdlDAO::QuoteSql(value); }
inline QString boolSql(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }
// A real account has no category mark; auxiliary sub-accounts carry theirs in kmbj.
inline QString realAccountFilter() { return QStringLiteral("Len(Nz(kmbj,''))=0"); }
inline bool chartHas(const QString& filter) { return mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"), filter); }
// The month suffix of the period columns of the current month: 13 (the year opening) in January.
inline int currentPeriodSuffix()
{
    const int month = int(vb::Val(mdlDAO::GetScalar(QStringLiteral("SELECT ue FROM qpls"))));
    return month == 1 ? 13 : month - 1;
}

} // namespace chart
