// The engine's side of the dialect on PostgreSQL: the schema corvane_ext with the types (domains) and
// functions (Val, Trim, Format, IIf's helpers, LIKE of the original …) that translated statements
// call, giving the same results as the SQLite engine's functions.
#pragma once

#include <QString>

namespace jet {

// Raised with each change of pgFunctionsSql(); a database whose corvane_ext.jet_functions_version()
// is lower (or missing) runs pgFunctionsSql() again.
inline constexpr int kPgFunctionsVersion = 4;

// One script (several statements, run as one simple query) that creates or replaces corvane_ext:
// the citext extension, the domains pgDeclForType names (the engine adds the counter trigger), the
// functions, and jet_functions_version(). Safe to run again on a database that has an older version.
QString pgFunctionsSql();

} // namespace jet
