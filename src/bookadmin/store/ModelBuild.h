// Builds what the application folder ships with from the readable text under data/: the model database
// Corvane.MDL (base tables, the upgrade chain, the model's rows), the security file System.mdw and the
// sample book. Used by the build's data step and by tests.
#pragma once

#include <QString>

namespace ModelBuild {

// The administrator the security file ships with. His password is not set: the first login sets one.
inline const QString kAdministrator = QStringLiteral("系统管理员");
inline const QString kSampleBookName = QStringLiteral("Corvane例子");

// Writes the model at modelPath (a temporary file renamed over it at the end, so a failed build keeps
// the earlier model). Needs the workgroup session and no open book. Raises jet::JetError on failure.
void BuildModel(const QString& dataDir, const QString& modelPath);

// Makes the security file at path, or completes an existing one without touching its users: the
// workgroup account with the given password, the table Security and, when that table has no user,
// the administrator with a new security code and no password. Answers the administrator's security code.
QString BuildSecurityFile(const QString& path, const QString& workgroupPassword);

// Replaces the sample book in folder by a new one made from the model like any other new book:
// industry 25, code structure 4-2-2-2, January of the given year, every right for the administrator;
// then it takes the rows of <dataDir>/sample/rows (a department and its staff, so that a document
// can name its handler at once). Needs the workgroup session; raises jet::JetError on failure.
void BuildSampleBook(const QString& folder, const QString& modelPath, const QString& adminPID, int startYear,
                     const QString& dataDir);

} // namespace ModelBuild
