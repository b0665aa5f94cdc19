// The script that installs corvane_ext on a PostgreSQL database. Every function here gives what the
// SQLite engine's function of the same name gives (SqlFunctions.cpp and platform/vb): Null in, Null
// out where the runtime propagates it, texts of numbers as CStr writes them, errors as the runtime's
// numbers ("vb:<number>:<text>", SQLSTATE CVB00) that the engine turns back into the same errors.
// Functions of the runtime take their arguments as texts (the translator converts them with jet_t),
// so that one definition serves every type a column or expression has.
#include "platform/jet/PgFunctions.h"

namespace jet {

namespace {

// Schema, extension and the plain domains. The texts compare as citext under the C collation: Latin
// letters without case and everything else by code point, as SQLite's NOCASE does.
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

// Errors, TEXT(n) domains, and the values between texts and numbers (CStr, CDbl, Val).
const char* const kConversions = R"SQL(
CREATE OR REPLACE FUNCTION corvane_ext.jet_raise(number integer, detail text DEFAULT NULL) RETURNS void
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
  RAISE EXCEPTION USING ERRCODE = 'CVB00', MESSAGE = 'vb:' || number || ':' || coalesce(detail, CASE number
    WHEN 5 THEN '无效的过程调用或参数' WHEN 6 THEN '溢出' WHEN 11 THEN '除数为零'
    WHEN 13 THEN '类型不匹配' WHEN 94 THEN '无效使用 Null' ELSE '应用程序定义的错误或对象定义的错误' END);
END $$;

-- A TEXT(n) column's width in the runtime's characters (UTF-16 units); a longer text is SQLSTATE 22001.
CREATE OR REPLACE FUNCTION corvane_ext.jet_text_fits(v text, width integer) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
  IF v IS NULL OR octet_length(v) <= width
     OR char_length(v) + regexp_count(v, '[\U00010000-\U0010FFFF]') <= width THEN
    RETURN true;
  END IF;
  RAISE EXCEPTION USING ERRCODE = '22001', MESSAGE = 'value too long for TEXT(' || width || ')';
END $$;

DO $$
BEGIN
  FOR n IN 1..255 LOOP
    IF to_regtype('corvane_ext.jet_text' || n) IS NULL THEN
      EXECUTE format('CREATE DOMAIN corvane_ext.%I AS corvane_ext.citext COLLATE "C" CHECK (corvane_ext.jet_text_fits(VALUE::text, %s))',
                     'jet_text' || n, n);
    END IF;
  END LOOP;
END $$;

-- ---- values between texts and numbers

-- CStr of a double: 15 significant digits, E notation from 1E+15 and below 1E-04.
CREATE OR REPLACE FUNCTION corvane_ext.jet_t(v double precision) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  n numeric;
  digits text;
  e integer;
  neg boolean := v < 0;
BEGIN
  IF v = 'NaN'::float8 OR v IN ('Infinity'::float8, '-Infinity'::float8) THEN
    PERFORM corvane_ext.jet_raise(6);
  END IF;
  IF v = 0 THEN RETURN '0'; END IF;
  n := abs(v)::numeric;                 -- 15 significant digits, as the runtime keeps them
  IF n >= 1e-4 AND n < 1e15 THEN
    RETURN CASE WHEN neg THEN '-' ELSE '' END || trim_scale(n)::text;
  END IF;
  e := floor(log(10, n))::integer;
  digits := rtrim(replace(trim_scale(round(n / power(10::numeric, e), 14))::text, '.', ''), '0');
  IF digits ~ '^10' AND length(digits) > 15 THEN digits := '1'; e := e + 1; END IF;
  RETURN CASE WHEN neg THEN '-' ELSE '' END || left(digits, 1)
         || CASE WHEN length(digits) > 1 THEN '.' || substr(digits, 2) ELSE '' END
         || CASE WHEN e < 0 THEN 'E-' ELSE 'E+' END || lpad(abs(e)::text, 2, '0');
END $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_t(v real) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT corvane_ext.jet_t(v::text::float8) $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_t(v numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT corvane_ext.jet_t(v::float8) $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_t(v bigint) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT v::text $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_t(v integer) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT v::text $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_t(v smallint) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT v::text $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_t(v text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT v $$;

-- CDbl of a text: blanks around, &H/&O, (n) for negative, a sign, separators in the whole part, an
-- exponent with e or d; anything else is error 13.
CREATE OR REPLACE FUNCTION corvane_ext.jet_try_n(v text) RETURNS double precision
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  s text := btrim(v, E' \t');
  m text[];
  neg boolean := false;
  body text;
BEGIN
  IF s ~ '^-?[0-9]+(\.[0-9]+)?$' AND length(s) < 300 THEN
    RETURN s::float8;
  END IF;
  IF s ~* '^&[ho]?' THEN
    IF s !~* '^&(h[0-9a-f]+|o?[0-7]+)$' THEN RETURN NULL; END IF;
    RETURN corvane_ext.jet_radix(s);
  END IF;
  IF length(s) >= 2 AND left(s, 1) = '(' AND right(s, 1) = ')' THEN
    neg := true;
    s := substr(s, 2, length(s) - 2);
  END IF;
  m := regexp_match(s, '^([+-]?)([0-9][0-9,]*)?(\.[0-9]*)?([eEdD]([+-]?)([0-9]+))?$');
  IF m IS NULL OR (m[1] = '-' AND neg) OR (m[2] IS NULL AND coalesce(m[3], '.') = '.') THEN
    RETURN NULL;
  END IF;
  body := coalesce(replace(m[2], ',', ''), '0') || coalesce(m[3], '');
  IF m[4] IS NOT NULL THEN
    IF m[5] = '-' THEN
      IF m[6]::numeric > 400 THEN RETURN 0; END IF;
    ELSIF m[6]::numeric + length(body) > 400 THEN
      PERFORM corvane_ext.jet_raise(6);
    END IF;
    body := body || 'e' || coalesce(m[5], '') || m[6];
  END IF;
  IF m[1] = '-' OR neg THEN body := '-' || body; END IF;
  IF abs(body::numeric) > 1.7976931348623157e308 THEN PERFORM corvane_ext.jet_raise(6); END IF;
  RETURN body::numeric::float8;
END $$;
-- CDbl of a text; error 13 when it is no number.
CREATE OR REPLACE FUNCTION corvane_ext.jet_n_any(v text) RETURNS double precision
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  r double precision := corvane_ext.jet_try_n(v);
BEGIN
  IF r IS NULL THEN PERFORM corvane_ext.jet_raise(13); END IF;
  RETURN r;
END $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_n(v text) RETURNS double precision
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN v ~ '^[ \t]*-?[0-9]{1,30}(\.[0-9]{1,30})?[ \t]*$' THEN btrim(v, E' \t')::float8
              ELSE corvane_ext.jet_n_any(v) END $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_n(v double precision) RETURNS double precision
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT v $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_n(v real) RETURNS double precision
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT v::float8 $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_n(v numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT v $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_n(v bigint) RETURNS bigint
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT v $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_n(v integer) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT v $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_n(v smallint) RETURNS smallint
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT v $$;

-- &H / &O: 16-bit when they fit, else 32-bit, both signed; past 32 bits error 6.
CREATE OR REPLACE FUNCTION corvane_ext.jet_radix(v text) RETURNS double precision
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  hex boolean := v ~* '^&h';
  digits text := substring(v from CASE WHEN v ~* '^&[ho]' THEN 3 ELSE 2 END);
  r numeric := 0;
  c text;
BEGIN
  FOREACH c IN ARRAY regexp_split_to_array(lower(digits), '') LOOP
    r := r * CASE WHEN hex THEN 16 ELSE 8 END + position(c in '0123456789abcdef') - 1;
    IF r > 4294967295 THEN PERFORM corvane_ext.jet_raise(6); END IF;
  END LOOP;
  IF r <= 65535 THEN RETURN CASE WHEN r >= 32768 THEN r - 65536 ELSE r END; END IF;
  RETURN CASE WHEN r >= 2147483648 THEN r - 4294967296 ELSE r END;
END $$;

-- Val: the number at the start of a text, blanks anywhere in it passed over; 0 when none.
CREATE OR REPLACE FUNCTION corvane_ext.jet_val_any(v text) RETURNS double precision
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  s text;
  m text[];
  body text;
BEGIN
  IF v ~ '^[ \t\n]*-?[0-9]{1,30}(\.[0-9]{1,30})?[ \t\n]*$' THEN
    RETURN btrim(v, E' \t\n')::float8;
  END IF;
  s := translate(v, E' \t\n', '');
  IF s ~ '^&' THEN
    m := regexp_match(s, '^&([hH][0-9a-fA-F]*|[oO]?[0-7]*)');
    IF m[1] ~ '[0-9a-fA-F]$' THEN RETURN corvane_ext.jet_radix('&' || m[1]); END IF;
    RETURN 0;
  END IF;
  m := regexp_match(s, '^([+-]?)([0-9]*)(\.[0-9]*)?(?:[eEdD]([+-]?[0-9]+))?');
  IF m[2] = '' AND coalesce(m[3], '.') = '.' THEN RETURN 0; END IF;
  body := coalesce(nullif(m[2], ''), '0') || coalesce(m[3], '');
  IF m[4] IS NOT NULL THEN
    IF m[4]::numeric < -400 THEN RETURN 0; END IF;
    IF m[4]::numeric + length(body) > 400 THEN PERFORM corvane_ext.jet_raise(6); END IF;
    body := body || 'e' || m[4];
  END IF;
  IF m[1] = '-' THEN body := '-' || body; END IF;
  IF abs(body::numeric) > 1.7976931348623157e308 THEN PERFORM corvane_ext.jet_raise(6); END IF;
  RETURN body::numeric::float8;
END $$;
-- Val runs once a row of large scans: a plain decimal is read by the cast, inline in the statement.
CREATE OR REPLACE FUNCTION corvane_ext.jet_val(v text) RETURNS double precision
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN v ~ '^[ \t\n]*-?[0-9]{1,30}(\.[0-9]{1,30})?[ \t\n]*$' THEN btrim(v, E' \t\n')::float8
              ELSE corvane_ext.jet_val_any(v) END $$;
-- What a Sum of Val adds: a plain decimal exactly as written, any other text as Val's double reads.
CREATE OR REPLACE FUNCTION corvane_ext.jet_valn(v text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN v ~ '^[ \t\n]*-?[0-9]{1,30}(\.[0-9]{1,30})?[ \t\n]*$' THEN btrim(v, E' \t\n')::numeric
              ELSE corvane_ext.jet_val_any(v)::numeric END $$;
)SQL";

// Currency, operators, LIKE, and the text and number functions.
const char* const kFunctions = R"SQL(
-- ---- helpers of the runtime's conversions

-- CLng: half to even, 32 bits.
CREATE OR REPLACE FUNCTION corvane_ext.jet_whole(v text) RETURNS integer
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  d double precision := round(corvane_ext.jet_n(v));
BEGIN
  IF d < -2147483648 OR d > 2147483647 THEN PERFORM corvane_ext.jet_raise(6); END IF;
  RETURN d::integer;
END $$;

-- Half to even at `places` decimals, on the number as written with 15 significant digits.
CREATE OR REPLACE FUNCTION corvane_ext.jet_round_even(n numeric, places integer) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  scaled numeric := n * power(10::numeric, places);
  lower numeric := trunc(scaled);
BEGIN
  IF abs(scaled - lower) = 0.5 THEN
    RETURN round((CASE WHEN mod(lower, 2) = 0 THEN lower ELSE lower + sign(scaled) END) / power(10::numeric, places), places);
  END IF;
  RETURN round(n, places);
END $$;

-- ---- currency: exact numeric(19,4), rounded half to even as CCur rounds
CREATE OR REPLACE FUNCTION corvane_ext.jet_units(v numeric) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  r numeric := corvane_ext.jet_round_even(v, 4);
BEGIN
  IF abs(r) > 922337203685477.5807 THEN PERFORM corvane_ext.jet_raise(6); END IF;
  RETURN r::numeric(19,4);
END $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_units(v double precision) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
BEGIN
  IF v = 'NaN'::float8 OR v IN ('Infinity'::float8, '-Infinity'::float8) THEN PERFORM corvane_ext.jet_raise(6); END IF;
  RETURN corvane_ext.jet_units(v::numeric);
END $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_units(v bigint) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT corvane_ext.jet_units(v::numeric) $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_uproduct(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT corvane_ext.jet_units(a * b) $$;

-- ---- operators
CREATE OR REPLACE FUNCTION corvane_ext.jet_concat(VARIADIC parts text[]) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN num_nonnulls(VARIADIC parts) = 0 THEN NULL ELSE array_to_string(parts, '') END $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_add(a text, b text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT a || b $$;

-- Mod and \ round their operands half to even first; 0 is error 11, past 64 bits error 6.
CREATE OR REPLACE FUNCTION corvane_ext.jet_wholeof(v double precision) RETURNS bigint
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  d double precision := round(v);
BEGIN
  IF NOT (d >= -9223372036854775808.0 AND d < 9223372036854775808.0) THEN PERFORM corvane_ext.jet_raise(6); END IF;
  RETURN d::bigint;
END $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_mod(a bigint, b bigint) RETURNS bigint
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
BEGIN
  IF b = 0 THEN PERFORM corvane_ext.jet_raise(11); END IF;
  RETURN CASE WHEN b = -1 THEN 0 ELSE a % b END;
END $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_mod(a double precision, b double precision) RETURNS bigint
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT corvane_ext.jet_mod(corvane_ext.jet_wholeof(a), corvane_ext.jet_wholeof(b)) $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_idiv(a bigint, b bigint) RETURNS bigint
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
BEGIN
  IF b = 0 THEN PERFORM corvane_ext.jet_raise(11); END IF;
  IF b = -1 AND a = -9223372036854775808 THEN PERFORM corvane_ext.jet_raise(6); END IF;
  RETURN a / b;
END $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_idiv(a double precision, b double precision) RETURNS bigint
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT corvane_ext.jet_idiv(corvane_ext.jet_wholeof(a), corvane_ext.jet_wholeof(b)) $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_div(a double precision, b double precision) RETURNS double precision
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
BEGIN
  IF b = 0 THEN PERFORM corvane_ext.jet_raise(11); END IF;
  RETURN a / b;
END $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_pow(a double precision, b double precision) RETURNS double precision
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
BEGIN
  IF a < 0 AND b <> trunc(b) THEN RETURN 'NaN'::float8; END IF;
  RETURN power(a, b);
END $$;

-- A value written into a Boolean column: any non-zero number or "True" is -1.
CREATE OR REPLACE FUNCTION corvane_ext.jet_bool(v double precision) RETURNS smallint
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT CASE WHEN v <> 0 THEN -1 ELSE 0 END::smallint $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_bool(v bigint) RETURNS smallint
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT CASE WHEN v <> 0 THEN -1 ELSE 0 END::smallint $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_bool(v numeric) RETURNS smallint
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT CASE WHEN v <> 0 THEN -1 ELSE 0 END::smallint $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_bool(v text) RETURNS smallint
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
  SELECT CASE WHEN lower(btrim(v, E' \t')) = 'true' THEN -1 WHEN lower(btrim(v, E' \t')) = 'false' THEN 0
              WHEN corvane_ext.jet_n(v) <> 0 THEN -1 ELSE 0 END::smallint $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_cbool(v text) RETURNS smallint
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT corvane_ext.jet_bool(v) $$;

-- Latin letters to lower case, nothing else: the case rule of the engine's comparisons.
CREATE OR REPLACE FUNCTION corvane_ext.jet_fold(v text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
  SELECT translate(v, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz') $$;

CREATE OR REPLACE FUNCTION corvane_ext.jet_class_char(c text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
  SELECT CASE WHEN c ~ '[A-Za-z0-9]' OR c ~ '[^\x01-\x7f]' THEN c ELSE '\' || c END $$;

-- The original's LIKE: * ? # [abc] [a-z] [!x], without case.
CREATE OR REPLACE FUNCTION corvane_ext.jet_like_regex(pattern text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  p text := corvane_ext.jet_fold(pattern);
  out text := '^';
  i integer := 1;
  n integer := char_length(p);
  c text;
  close integer;
  cls text;
  k integer;
BEGIN
  WHILE i <= n LOOP
    c := substr(p, i, 1);
    IF c = '*' THEN out := out || '.*';
    ELSIF c = '?' THEN out := out || '.';
    ELSIF c = '#' THEN out := out || '[0-9]';
    ELSIF c = '[' THEN
      close := position(']' in substr(p, i + 2));
      IF close = 0 THEN RETURN '[^\s\S]'; END IF;  -- never matches, as the engine's matcher
      close := i + 1 + close;
      cls := substr(p, i + 1, close - i - 1);
      out := out || '[';
      IF left(cls, 1) = '!' AND char_length(cls) > 1 THEN out := out || '^'; cls := substr(cls, 2); END IF;
      k := 1;
      WHILE k <= char_length(cls) LOOP
        IF k + 2 <= char_length(cls) AND substr(cls, k + 1, 1) = '-' THEN
          out := out || corvane_ext.jet_class_char(substr(cls, k, 1)) || '-' || corvane_ext.jet_class_char(substr(cls, k + 2, 1));
          k := k + 3;
        ELSE
          out := out || corvane_ext.jet_class_char(substr(cls, k, 1));
          k := k + 1;
        END IF;
      END LOOP;
      out := out || ']';
      i := close;
    ELSIF c ~ '[A-Za-z0-9]' OR c ~ '[^\x01-\x7f]' THEN out := out || c;
    ELSE out := out || '\' || c;
    END IF;
    i := i + 1;
  END LOOP;
  RETURN out || '$';
END $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_like(v text, pattern text) RETURNS boolean
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
  SELECT corvane_ext.jet_fold(v) COLLATE "C" ~ corvane_ext.jet_like_regex(pattern) $$;

-- ---- texts (Null in, Null out)
CREATE OR REPLACE FUNCTION corvane_ext.jet_count(v text) RETURNS integer
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  n integer := corvane_ext.jet_whole(v);
BEGIN
  IF n < 0 THEN PERFORM corvane_ext.jet_raise(5); END IF;
  RETURN n;
END $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_position(v text) RETURNS integer
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  n integer := corvane_ext.jet_whole(v);
BEGIN
  IF n < 1 THEN PERFORM corvane_ext.jet_raise(5); END IF;
  RETURN n;
END $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_left(v text, n text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT left(v, corvane_ext.jet_count(n)) $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_right(v text, n text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT right(v, corvane_ext.jet_count(n)) $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_mid(v text, start text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT substr(v, corvane_ext.jet_position(start)) $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_mid(v text, start text, n text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT substr(v, corvane_ext.jet_position(start), corvane_ext.jet_count(n)) $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_len(v text) RETURNS bigint
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT char_length(v)::bigint $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_lenb(v text) RETURNS bigint
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT (2 * char_length(v) - char_length(regexp_replace(v, '[^\x01-\x7f]', '', 'g')))::bigint $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_trim(v text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT btrim(v, ' ') $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_ltrim(v text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT ltrim(v, ' ') $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_rtrim(v text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT rtrim(v, ' ') $$;
-- UCase and LCase change every letter that has a case, as the runtime does, where the server has
-- ICU; Latin letters alone otherwise.
DO $$
DECLARE
  case_rule text := CASE WHEN EXISTS (SELECT 1 FROM pg_collation WHERE collname = 'und-x-icu') THEN '"und-x-icu"' ELSE '"C"' END;
BEGIN
  EXECUTE format('CREATE OR REPLACE FUNCTION corvane_ext.jet_ucase(v text) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $f$ SELECT upper(v COLLATE %s) $f$', case_rule);
  EXECUTE format('CREATE OR REPLACE FUNCTION corvane_ext.jet_lcase(v text) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $f$ SELECT lower(v COLLATE %s) $f$', case_rule);
END $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_space(n text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT repeat(' ', corvane_ext.jet_count(n)) $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_string(n text, c text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
BEGIN
  IF c = '' THEN PERFORM corvane_ext.jet_raise(5); END IF;
  RETURN repeat(left(c, 1), corvane_ext.jet_count(n));
END $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_instr(v text, sought text) RETURNS bigint
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT CASE WHEN sought = '' THEN 1 ELSE strpos(v, sought) END::bigint $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_instr(start text, v text, sought text, compare text DEFAULT '0') RETURNS bigint
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  s integer := corvane_ext.jet_position(start);
  found integer;
BEGIN
  IF sought = '' THEN RETURN s; END IF;
  IF s > char_length(v) THEN RETURN 0; END IF;
  IF corvane_ext.jet_whole(compare) = 1 THEN
    found := strpos(corvane_ext.jet_fold(substr(v, s)), corvane_ext.jet_fold(sought));
  ELSE
    found := strpos(substr(v, s), sought);
  END IF;
  RETURN CASE WHEN found = 0 THEN 0 ELSE found + s - 1 END;
END $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_replace(v text, find text, replacement text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT CASE WHEN find = '' THEN v ELSE replace(v, find, replacement) END $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_strcomp(a text, b text, compare text DEFAULT '0') RETURNS bigint
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
  SELECT CASE WHEN corvane_ext.jet_whole(compare) = 1
              THEN sign(CASE WHEN corvane_ext.jet_fold(a) COLLATE "C" < corvane_ext.jet_fold(b) THEN -1
                             WHEN corvane_ext.jet_fold(a) COLLATE "C" > corvane_ext.jet_fold(b) THEN 1 ELSE 0 END)
              ELSE CASE WHEN a COLLATE "C" < b THEN -1 WHEN a COLLATE "C" > b THEN 1 ELSE 0 END END::bigint $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_asc(v text) RETURNS bigint
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
BEGIN
  IF v = '' THEN PERFORM corvane_ext.jet_raise(5); END IF;
  RETURN ascii(v);
END $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_chr(v text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  n integer := corvane_ext.jet_whole(v);
BEGIN
  IF n < 1 OR n > 65535 THEN PERFORM corvane_ext.jet_raise(5); END IF;
  RETURN chr(n);
END $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_cstr(v text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT v $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_str(v text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
  SELECT CASE WHEN t LIKE '-%' THEN regexp_replace(t, '^-0\.', '-.') ELSE ' ' || regexp_replace(t, '^0\.', '.') END
  FROM corvane_ext.jet_t(corvane_ext.jet_n(v)) AS t $$;

-- ---- numbers (texts read as CDbl reads them)
CREATE OR REPLACE FUNCTION corvane_ext.jet_cdbl(v text) RETURNS double precision
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT corvane_ext.jet_n(v) $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_csng(v text) RETURNS double precision
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  d double precision := corvane_ext.jet_n(v);
BEGIN
  IF abs(d) > 3.4028234663852886e38 THEN PERFORM corvane_ext.jet_raise(6); END IF;
  RETURN d::real::float8;
END $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_cint(v text) RETURNS bigint
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT corvane_ext.jet_whole(v)::bigint $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_clng(v text) RETURNS bigint
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT corvane_ext.jet_whole(v)::bigint $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_int(v text) RETURNS double precision
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT floor(corvane_ext.jet_n(v)) $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_fix(v text) RETURNS double precision
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT trunc(corvane_ext.jet_n(v)) $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_abs(v text) RETURNS double precision
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT abs(corvane_ext.jet_n(v)) $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_sgn(v text) RETURNS bigint
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT sign(corvane_ext.jet_n(v))::bigint $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_round(v text, places text DEFAULT '0') RETURNS double precision
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  d integer := corvane_ext.jet_whole(places);
BEGIN
  IF d < 0 THEN PERFORM corvane_ext.jet_raise(5); END IF;
  RETURN corvane_ext.jet_round_even(corvane_ext.jet_n(v)::numeric, d)::float8;
END $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_isnumeric(v text) RETURNS smallint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN v IS NOT NULL AND corvane_ext.jet_try_n(v) IS NOT NULL THEN -1 ELSE 0 END::smallint $$;
)SQL";

// Dates, kept as the text "yyyy-mm-dd hh:mm:ss" as the SQLite engine keeps them.
const char* const kDates = R"SQL(
-- ---- dates: texts "2005-3-7", "2005/03/07", "2005.3.7", "2005年3月7日", a time after them or alone
-- ("9:05", "21:05:30.250", AM/PM, 上午/下午); a time alone is on 1899-12-30. Null when it is no date.
CREATE OR REPLACE FUNCTION corvane_ext.jet_parse_date(v text) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  m text[];
  d date := date '1899-12-30';
  rest text;
  h integer; mi integer; se integer := 0; ms integer := 0;
  marker text;
BEGIN
  m := regexp_match(v, '^\s*(\d{4})(?:([-/.])(\d{1,2})\2(\d{1,2})|年(\d{1,2})月(\d{1,2})日?)(.*)$');
  IF m IS NOT NULL THEN
    IF m[1]::integer < 100 OR coalesce(m[3], m[5])::integer NOT BETWEEN 1 AND 12 THEN RETURN NULL; END IF;
    d := make_date(m[1]::integer, coalesce(m[3], m[5])::integer, 1);
    IF coalesce(m[4], m[6])::integer NOT BETWEEN 1 AND extract(day FROM d + interval '1 month' - interval '1 day') THEN
      RETURN NULL;
    END IF;
    d := d + (coalesce(m[4], m[6])::integer - 1);
    rest := regexp_replace(m[7], '^\s*[Tt]?', '');
    IF rest = '' OR rest ~ '^\s*$' THEN RETURN d::timestamp; END IF;
  ELSE
    rest := ltrim(v);
  END IF;
  m := regexp_match(rest, '^(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.(\d{1,3})\d*)?)?\s*(AM|PM|am|pm|Am|Pm|aM|pM|上午|下午)?\s*$');
  IF m IS NULL THEN RETURN NULL; END IF;
  h := m[1]::integer; mi := m[2]::integer; se := coalesce(m[3], '0')::integer;
  IF m[4] IS NOT NULL THEN ms := rpad(m[4], 3, '0')::integer; END IF;
  marker := upper(m[5]);
  IF marker IS NOT NULL THEN
    IF h < 1 OR h > 12 THEN RETURN NULL; END IF;
    h := h % 12 + CASE WHEN marker IN ('PM', '下午') THEN 12 ELSE 0 END;
  END IF;
  IF h > 23 OR mi > 59 OR se > 59 THEN RETURN NULL; END IF;
  RETURN d + make_interval(hours => h, mins => mi, secs => se + ms / 1000.0);
END $$;

-- A date the runtime requires: error 13 when the text is none.
CREATE OR REPLACE FUNCTION corvane_ext.jet_date_of_any(v text) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  t timestamp := corvane_ext.jet_parse_date(v);
BEGIN
  IF t IS NULL THEN PERFORM corvane_ext.jet_raise(13); END IF;
  RETURN t;
END $$;
-- Year(), Month() … run once a row: the stored form and a plain date whose day exists in every month
-- are read by the cast, inline in the statement.
CREATE OR REPLACE FUNCTION corvane_ext.jet_date_of(v text) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN v ~ '^[0-9]{4}-(0?[1-9]|1[0-2])-(0?[1-9]|1[0-9]|2[0-8])( ([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9])?$'
                   AND v !~ '^0'
              THEN make_timestamp(split_part(v, '-', 1)::integer, split_part(v, '-', 2)::integer,
                                  split_part(split_part(v, '-', 3), ' ', 1)::integer,
                                  CASE WHEN length(v) > 10 THEN substr(v, length(v) - 7, 2)::integer ELSE 0 END,
                                  CASE WHEN length(v) > 10 THEN substr(v, length(v) - 4, 2)::integer ELSE 0 END,
                                  CASE WHEN length(v) > 10 THEN substr(v, length(v) - 1, 2)::integer ELSE 0 END)
              ELSE corvane_ext.jet_date_of_any(v) END $$;

CREATE OR REPLACE FUNCTION corvane_ext.jet_iso(t timestamp) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT to_char(t, 'YYYY-MM-DD HH24:MI:SS') $$;

-- The value written into a DATETIME column, in the one form the column keeps.
CREATE OR REPLACE FUNCTION corvane_ext.jet_date(v text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  t timestamp;
BEGIN
  IF v = '' OR v ~ '^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}$' AND corvane_ext.jet_parse_date(v) IS NOT NULL THEN
    RETURN v;
  END IF;
  t := corvane_ext.jet_parse_date(v);
  IF t IS NULL THEN
    PERFORM corvane_ext.jet_raise(3464, '标准表达式中数据类型不匹配（日期字段不能取值“' || v || '”）。');
  END IF;
  RETURN corvane_ext.jet_iso(t);
END $$;

CREATE OR REPLACE FUNCTION corvane_ext.jet_cdate(v text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT corvane_ext.jet_iso(corvane_ext.jet_date_of(v)) $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_datevalue(v text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT corvane_ext.jet_iso(date_trunc('day', corvane_ext.jet_date_of(v))) $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_isdate(v text) RETURNS smallint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN v IS NOT NULL AND corvane_ext.jet_parse_date(v) IS NOT NULL THEN -1 ELSE 0 END::smallint $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_year(v text) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT extract(year FROM corvane_ext.jet_date_of(v))::bigint $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_month(v text) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT extract(month FROM corvane_ext.jet_date_of(v))::bigint $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_day(v text) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT extract(day FROM corvane_ext.jet_date_of(v))::bigint $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_hour(v text) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT extract(hour FROM corvane_ext.jet_date_of(v))::bigint $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_minute(v text) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT extract(minute FROM corvane_ext.jet_date_of(v))::bigint $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_second(v text) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT floor(extract(second FROM corvane_ext.jet_date_of(v)))::bigint $$;
-- Weekday: 1 is the first day of the week, Sunday unless told.
CREATE OR REPLACE FUNCTION corvane_ext.jet_weekday(v text, first text DEFAULT '1') RETURNS bigint
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
  SELECT ((extract(dow FROM corvane_ext.jet_date_of(v))::integer - (CASE WHEN corvane_ext.jet_whole(first) = 0 THEN 1 ELSE corvane_ext.jet_whole(first) END - 1) + 7) % 7 + 1)::bigint $$;
-- DateSerial: months and days past their range carry into the next; years 0-29 are 2000s, 30-99 1900s.
CREATE OR REPLACE FUNCTION corvane_ext.jet_dateserial(y text, m text, d text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  year integer := corvane_ext.jet_whole(y);
  t timestamp;
BEGIN
  IF year BETWEEN 0 AND 29 THEN year := year + 2000; ELSIF year BETWEEN 30 AND 99 THEN year := year + 1900; END IF;
  IF year NOT BETWEEN 1 AND 9999 THEN PERFORM corvane_ext.jet_raise(5); END IF;
  t := make_date(year, 1, 1) + make_interval(months => corvane_ext.jet_whole(m) - 1) + make_interval(days => corvane_ext.jet_whole(d) - 1);
  IF extract(year FROM t) NOT BETWEEN 100 AND 9999 THEN PERFORM corvane_ext.jet_raise(5); END IF;
  RETURN corvane_ext.jet_iso(t);
END $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_interval_unit(i text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
BEGIN
  CASE lower(btrim(i))
    WHEN 'yyyy' THEN RETURN 'year'; WHEN 'q' THEN RETURN 'quarter'; WHEN 'm' THEN RETURN 'month';
    WHEN 'y', 'd', 'w' THEN RETURN 'day'; WHEN 'ww' THEN RETURN 'week'; WHEN 'h' THEN RETURN 'hour';
    WHEN 'n' THEN RETURN 'minute'; WHEN 's' THEN RETURN 'second';
    ELSE PERFORM corvane_ext.jet_raise(5);
  END CASE;
END $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_dateadd(i text, n text, v text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  unit text := corvane_ext.jet_interval_unit(i);
  k integer := trunc(corvane_ext.jet_n(n))::integer;
  t timestamp := corvane_ext.jet_date_of(v);
BEGIN
  t := CASE unit
    WHEN 'year' THEN t + make_interval(years => k) WHEN 'quarter' THEN t + make_interval(months => 3 * k)
    WHEN 'month' THEN t + make_interval(months => k) WHEN 'week' THEN t + make_interval(days => 7 * k)
    WHEN 'day' THEN t + make_interval(days => k) WHEN 'hour' THEN t + make_interval(hours => k)
    WHEN 'minute' THEN t + make_interval(mins => k) ELSE t + make_interval(secs => k) END;
  IF extract(year FROM t) NOT BETWEEN 100 AND 9999 THEN PERFORM corvane_ext.jet_raise(5); END IF;
  RETURN corvane_ext.jet_iso(t);
END $$;
-- DateDiff counts the boundaries crossed between the two dates in the unit.
CREATE OR REPLACE FUNCTION corvane_ext.jet_datediff(i text, a text, b text, first text DEFAULT '1') RETURNS bigint
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  unit text := corvane_ext.jet_interval_unit(i);
  x timestamp := corvane_ext.jet_date_of(a);
  y timestamp := corvane_ext.jet_date_of(b);
  f integer := corvane_ext.jet_whole(first);
BEGIN
  RETURN CASE unit
    WHEN 'year' THEN extract(year FROM y) - extract(year FROM x)
    WHEN 'quarter' THEN (extract(year FROM y) * 4 + (extract(month FROM y) - 1) / 3)::integer - (extract(year FROM x) * 4 + (extract(month FROM x) - 1) / 3)::integer
    WHEN 'month' THEN (extract(year FROM y) * 12 + extract(month FROM y)) - (extract(year FROM x) * 12 + extract(month FROM x))
    WHEN 'day' THEN y::date - x::date
    WHEN 'week' THEN floor((y::date - date '1899-12-30' - (CASE WHEN f = 0 THEN 1 ELSE f END - 1) + 1) / 7.0)
                   - floor((x::date - date '1899-12-30' - (CASE WHEN f = 0 THEN 1 ELSE f END - 1) + 1) / 7.0)
    WHEN 'hour' THEN floor(extract(epoch FROM date_trunc('hour', y)) / 3600) - floor(extract(epoch FROM date_trunc('hour', x)) / 3600)
    WHEN 'minute' THEN floor(extract(epoch FROM date_trunc('minute', y)) / 60) - floor(extract(epoch FROM date_trunc('minute', x)) / 60)
    ELSE floor(extract(epoch FROM date_trunc('second', y))) - floor(extract(epoch FROM date_trunc('second', x))) END::bigint;
END $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_datepart(i text, v text, first text DEFAULT '1') RETURNS bigint
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  t timestamp := corvane_ext.jet_date_of(v);
BEGIN
  CASE lower(btrim(i))
    WHEN 'yyyy' THEN RETURN extract(year FROM t); WHEN 'q' THEN RETURN (extract(month FROM t)::integer - 1) / 3 + 1;
    WHEN 'm' THEN RETURN extract(month FROM t); WHEN 'y' THEN RETURN extract(doy FROM t);
    WHEN 'd' THEN RETURN extract(day FROM t); WHEN 'w' THEN RETURN corvane_ext.jet_weekday(v, first);
    WHEN 'h' THEN RETURN extract(hour FROM t); WHEN 'n' THEN RETURN extract(minute FROM t);
    WHEN 's' THEN RETURN floor(extract(second FROM t));
    ELSE PERFORM corvane_ext.jet_raise(5);
  END CASE;
END $$;
-- The clock: the server's, as the database session sees it.
CREATE OR REPLACE FUNCTION corvane_ext.jet_date() RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT corvane_ext.jet_iso(current_date::timestamp) $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_now() RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT corvane_ext.jet_iso(localtimestamp(0)) $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_time() RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT '1899-12-30 ' || to_char(localtimestamp(0), 'HH24:MI:SS') $$;
)SQL";

// Format.
const char* const kFormat = R"SQL(
-- ---- Format: number patterns (0 # . , % literals, sections for negative and zero) and date patterns
-- (yyyy yy m mm d dd h hh n nn s ss, m after h is the minute), on the text values SQL hands over.
CREATE OR REPLACE FUNCTION corvane_ext.jet_format_number(x double precision, sec text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  kinds text[] := '{}';    -- L literal, P point, I int digit, F frac digit
  texts text[] := '{}';
  i integer := 1;
  n integer := char_length(sec);
  c text;
  close integer;
  after_point boolean := false;
  int_places integer := 0; frac_places integer := 0; min_int integer := 0; min_frac integer := 0;
  grouping boolean := false; percents integer := 0;
  r numeric; int_digits text; frac_digits text; frac_shown integer; last_nonzero integer := 0;
  out text := ''; int_seen integer := 0; frac_seen integer := 0; k integer; idx integer; extra integer;
BEGIN
  WHILE i <= n LOOP
    c := substr(sec, i, 1);
    IF c = '"' THEN
      close := position('"' in substr(sec, i + 1));
      IF close = 0 THEN close := n - i + 1; END IF;
      kinds := kinds || 'L'::text; texts := texts || substr(sec, i + 1, close - 1);
      i := i + close;
    ELSIF c = '\' AND i < n THEN
      kinds := kinds || 'L'::text; texts := texts || substr(sec, i + 1, 1); i := i + 1;
    ELSIF c IN ('0', '#') THEN
      IF after_point THEN
        frac_places := frac_places + 1;
        IF c = '0' THEN min_frac := frac_places; END IF;
        kinds := kinds || 'F'::text;
      ELSE
        int_places := int_places + 1;
        IF c = '0' THEN min_int := min_int + 1; END IF;
        kinds := kinds || 'I'::text;
      END IF;
      texts := texts || c;
    ELSIF c = '.' AND NOT after_point THEN
      after_point := true; kinds := kinds || 'P'::text; texts := texts || c;
    ELSIF c = ',' AND NOT after_point AND int_places > 0 THEN
      grouping := true;
    ELSE
      IF c = '%' THEN percents := percents + 1; END IF;
      kinds := kinds || 'L'::text; texts := texts || c;
    END IF;
    i := i + 1;
  END LOOP;
  r := round(abs(x)::numeric * power(100::numeric, percents), frac_places);
  int_digits := CASE WHEN trunc(r) = 0 THEN '' ELSE trunc(r)::text END;
  IF char_length(int_digits) < min_int THEN int_digits := repeat('0', min_int - char_length(int_digits)) || int_digits; END IF;
  IF grouping THEN
    int_digits := regexp_replace(reverse(regexp_replace(reverse(int_digits), '(\d{3})(?=\d)', '\1,', 'g')), '^,', '');
  END IF;
  frac_digits := rpad(substr(split_part(r::text, '.', 2), 1, frac_places), frac_places, '0');
  FOR k IN 1..frac_places LOOP
    IF substr(frac_digits, k, 1) <> '0' THEN last_nonzero := k; END IF;
  END LOOP;
  frac_shown := greatest(min_frac, last_nonzero);
  FOR k IN 1..coalesce(array_length(kinds, 1), 0) LOOP
    IF kinds[k] = 'L' THEN out := out || texts[k];
    ELSIF kinds[k] = 'P' THEN out := out || '.';
    ELSIF kinds[k] = 'I' THEN
      int_seen := int_seen + 1;
      IF grouping THEN
        IF int_seen = 1 THEN out := out || int_digits; END IF;
      ELSIF int_seen = 1 THEN
        extra := char_length(int_digits) - (int_places - 1);
        IF extra > 0 THEN out := out || left(int_digits, extra); END IF;
      ELSE
        idx := char_length(int_digits) - (int_places - int_seen) ;
        IF idx >= 1 THEN out := out || substr(int_digits, idx, 1); END IF;
      END IF;
    ELSE
      frac_seen := frac_seen + 1;
      IF frac_seen <= frac_shown THEN out := out || substr(frac_digits, frac_seen, 1); END IF;
    END IF;
  END LOOP;
  RETURN out;
END $$;

CREATE OR REPLACE FUNCTION corvane_ext.jet_format_date(t timestamp, pattern text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  p text := pattern;
  out text := '';
  m text[];
  tok text;
  after_hour boolean := false;
BEGIN
  WHILE p <> '' LOOP
    m := regexp_match(p, '^("[^"]*"?|\\.|yyyy|yy|mm|m|dd|d|hh|h|nn|n|ss|s|.)', 'i');
    tok := m[1];
    p := substr(p, char_length(tok) + 1);
    CASE lower(tok)
      WHEN 'yyyy' THEN out := out || to_char(t, 'YYYY');
      WHEN 'yy' THEN out := out || to_char(t, 'YY');
      WHEN 'mm' THEN out := out || CASE WHEN after_hour THEN to_char(t, 'MI') ELSE to_char(t, 'MM') END;
      WHEN 'm' THEN out := out || CASE WHEN after_hour THEN extract(minute FROM t)::integer ELSE extract(month FROM t)::integer END;
      WHEN 'dd' THEN out := out || to_char(t, 'DD');
      WHEN 'd' THEN out := out || extract(day FROM t)::integer;
      WHEN 'hh' THEN out := out || to_char(t, 'HH24');
      WHEN 'h' THEN out := out || extract(hour FROM t)::integer;
      WHEN 'nn' THEN out := out || to_char(t, 'MI');
      WHEN 'n' THEN out := out || extract(minute FROM t)::integer;
      WHEN 'ss' THEN out := out || to_char(t, 'SS');
      WHEN 's' THEN out := out || floor(extract(second FROM t))::integer;
      ELSE
        IF left(tok, 1) = '"' THEN out := out || btrim(tok, '"');
        ELSIF left(tok, 1) = '\' THEN out := out || substr(tok, 2);
        ELSE out := out || tok;
        END IF;
    END CASE;
    IF lower(tok) IN ('hh', 'h') THEN after_hour := true;
    ELSIF lower(tok) ~ '^[a-z]' THEN after_hour := false;
    END IF;
  END LOOP;
  RETURN out;
END $$;

CREATE OR REPLACE FUNCTION corvane_ext.jet_format(v text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT coalesce(v, '') $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_format(v text, pattern text) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  sections text[];
  x double precision;
  t timestamp;
  is_date boolean;
BEGIN
  IF pattern IS NULL OR pattern = '' THEN RETURN coalesce(v, ''); END IF;
  sections := string_to_array(pattern, ';');
  IF v IS NULL THEN
    RETURN CASE WHEN array_length(sections, 1) >= 4 THEN corvane_ext.jet_format_number(0, regexp_replace(sections[4], '[0#.,]', '', 'g')) ELSE '' END;
  END IF;
  is_date := regexp_replace(pattern, '"[^"]*"|\\.', '', 'g') ~* '[ymdhns]';
  IF is_date THEN
    t := corvane_ext.jet_parse_date(v);
    IF t IS NULL THEN
      x := corvane_ext.jet_try_n(v);
      IF x IS NULL OR x < -657435 OR x >= 2958466 THEN RETURN v; END IF;
      t := timestamp '1899-12-30' + make_interval(secs => round(x * 86400));
    END IF;
    RETURN corvane_ext.jet_format_date(t, pattern);
  END IF;
  x := corvane_ext.jet_try_n(v);
  IF x IS NULL THEN RETURN v; END IF;
  IF x < 0 AND array_length(sections, 1) >= 2 AND sections[2] <> '' THEN
    RETURN corvane_ext.jet_format_number(-x, sections[2]);
  END IF;
  IF x = 0 AND array_length(sections, 1) >= 3 AND sections[3] <> '' THEN
    RETURN corvane_ext.jet_format_number(0, sections[3]);
  END IF;
  v := corvane_ext.jet_format_number(abs(x), sections[1]);
  RETURN CASE WHEN x < 0 AND v ~ '[1-9]' THEN '-' || v ELSE v END;
END $$;
)SQL";

// First and Last.
const char* const kAggregates = R"SQL(
-- ---- First and Last: the value of the group's first and last row, Null included.
CREATE OR REPLACE FUNCTION corvane_ext.jet_first_step(state anycompatiblearray, v anycompatible) RETURNS anycompatiblearray
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT CASE WHEN state IS NULL THEN ARRAY[v] ELSE state END $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_last_step(state anycompatiblearray, v anycompatible) RETURNS anycompatiblearray
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ARRAY[v] $$;
CREATE OR REPLACE FUNCTION corvane_ext.jet_pick_final(state anycompatiblearray) RETURNS anycompatible
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT state[1] $$;
DROP AGGREGATE IF EXISTS corvane_ext.jet_first(anycompatible);
DROP AGGREGATE IF EXISTS corvane_ext.jet_last(anycompatible);
CREATE AGGREGATE corvane_ext.jet_first(anycompatible) (
  SFUNC = corvane_ext.jet_first_step, STYPE = anycompatiblearray, FINALFUNC = corvane_ext.jet_pick_final);
CREATE AGGREGATE corvane_ext.jet_last(anycompatible) (
  SFUNC = corvane_ext.jet_last_step, STYPE = anycompatiblearray, FINALFUNC = corvane_ext.jet_pick_final);
)SQL";

} // namespace

// Builds the whole install script as text and runs nothing itself; the caller sends it to the
// server. No argument or outside state goes in, so every call gives the same string. Inside it the
// errors share one path: a function that meets a bad value calls jet_raise, which builds the
// message from the number. For example, jet_n('abc') fails the plain-decimal pattern, goes to
// jet_n_any, gets Null from jet_try_n and raises number 13, so the message starts with "vb:13:". A
// new function that must report a runtime error has to go through jet_raise to keep that form.
QString pgFunctionsSql()
{
    // The parts are joined with no separator. That works because each raw literal starts and ends
    // with a line break and its last statement ends with a semicolon, so a part that opens with a
    // "--" line, as kFunctions does, cannot swallow or be swallowed by its neighbour. The text
    // holds many statements, and the bodies between $$ marks contain semicolons of their own, so
    // it cannot be cut at each semicolon and must not be sent as one prepared statement. It
    // contains no transaction commands: whether a failure halfway leaves earlier statements in
    // place depends on how the caller runs it.
    QString script;
    // The order matters. kTypes makes the schema and citext that the TEXT(n) domains in
    // kConversions build on. PostgreSQL normally checks the body of a LANGUAGE sql function when
    // it is created, so whatever that body calls must already exist: jet_weekday in kDates calls
    // jet_whole from kFunctions, and jet_str there calls jet_t and jet_n from kConversions. A
    // plpgsql body looks up its calls only when it runs, which is why jet_try_n may name jet_radix
    // before it is defined. The literals hold Chinese messages and date marks, so their bytes must
    // be UTF-8 for fromUtf8 to read them.
    for (const char* part : {kTypes, kConversions, kFunctions, kDates, kFormat, kAggregates})
        script += QString::fromUtf8(part);
    // This comes last so that, when the script is run in order and stops at the first error, the
    // new number is stored only after everything before it succeeded. With kPgFunctionsVersion at
    // 7, say, the body becomes SELECT 7, and a rerun overwrites the number the database held. The
    // arg call binds to this literal alone, before the append. Keep it so: the parts above use
    // percent signs for format() and for remainders, and calling arg on the joined script would
    // make it search all of that text for placeholders.
    script += QStringLiteral("CREATE OR REPLACE FUNCTION corvane_ext.jet_functions_version() RETURNS integer "
                             "LANGUAGE sql IMMUTABLE AS $$ SELECT %1 $$;\n")
                  .arg(kPgFunctionsVersion);
    // The script can be run again on a database that has it, but not everything is renewed.
    // Functions are replaced in place, which PostgreSQL allows only while parameter names and the
    // return type stay the same; otherwise the old one must be dropped first. Domains are skipped
    // when to_regtype finds them, so an edited CREATE DOMAIN does not reach an existing database,
    // while a new jet_text_fits body does, because the domain checks call it by name. The two
    // aggregates are dropped and created anew, and without CASCADE PostgreSQL refuses to drop one
    // that a view depends on.
    return script;
}

} // namespace jet
