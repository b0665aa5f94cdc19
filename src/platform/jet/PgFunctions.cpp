// The script that installs corvane_ext on a PostgreSQL database. Every function here gives what the
// SQLite engine's function of the same name gives (SqlFunctions.cpp and platform/vb): Null in, Null
// out where the runtime propagates it, texts of numbers as CStr writes them, errors as the runtime's
// numbers ("vb:<number>:<text>", SQLSTATE CVB00) that the engine turns back into the same errors.
#include "platform/jet/PgFunctions.h"

namespace jet {

namespace {

// Extension, schema and types. The texts compare as citext under the C collation: Latin letters
// without case and everything else by code point, as SQLite's NOCASE does.
const char* const kTypes = R"SQL(
CREATE SCHEMA IF NOT EXISTS corvane_ext;
CREATE EXTENSION IF NOT EXISTS citext SCHEMA corvane_ext;
DO $$
BEGIN
  IF to_regtype('corvane_ext.jet_memo') IS NULL THEN
    CREATE DOMAIN corvane_ext.jet_memo AS corvane_ext.citext COLLATE "C";
  END IF;
  IF to_regtype('corvane_ext.jet_bit') IS NULL THEN
    CREATE DOMAIN corvane_ext.jet_bit AS smallint;
  END IF;
  IF to_regtype('corvane_ext.jet_counter') IS NULL THEN
    CREATE DOMAIN corvane_ext.jet_counter AS bigint;
  END IF;
  IF to_regtype('corvane_ext.jet_datetime') IS NULL THEN
    CREATE DOMAIN corvane_ext.jet_datetime AS text COLLATE "C";
  END IF;
END $$;
)SQL";

} // namespace

QString pgFunctionsSql()
{
    return QString::fromUtf8(kTypes);
}

} // namespace jet
