// Switching current-account management on: the kinds of the current accounts as the window listed
// them, the opening write-off amounts and the start period, written once for the book.
#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace CurrentAccountStart {

// The current accounts as the switch-on window lists them; the digest of its rows is what it loaded.
inline const QString kAccountListSql =
    QStringLiteral("SELECT Facctid, kmname, wlsx FROM qpyeyjlj WHERE kmxz = '往来科目' ORDER BY Facctid");

inline const QString kAlreadyOnMessage = QStringLiteral("往来管理已被其他用户启用，不能再次升级！");

// In one retrying transaction: every listed account (code, kind) gets its kind, every account's
// opening write-off amount becomes the previous closing balance, and management is on from the
// current period. Refused, with nothing written, when management was switched on meanwhile (a second
// run would reset the openings that write-offs already settle) or when the listed accounts changed
// since the window read them. Gives the refusal, empty once written.
QString SwitchOn(const std::vector<std::pair<QString, QString>>& kinds, const QByteArray& loaded);

} // namespace CurrentAccountStart
