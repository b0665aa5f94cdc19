#!/usr/bin/env bash
# Builds Corvane and runs the whole test suite on book files; then runs it again with the books on a
# PostgreSQL server of its own, started in a temporary folder and always stopped at the end.
# Installs missing Debian packages first.
#
# test.sh --sanitize (or CORVANE_SANITIZE=1) builds the suite with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-san and runs it there, on files and on the server: any finding
# (a bad access, a leak, undefined behaviour) ends its test program with an error, so its test fails.
# CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL limit the jobs (default: every processor).
set -euo pipefail
sanitize="${CORVANE_SANITIZE:-0}"
for arg in "$@"; do
    case "$arg" in
    --sanitize) sanitize=1 ;;
    *) echo "usage: test.sh [--sanitize]" >&2; exit 2 ;;
    esac
done
CORVANE_ROOT="$(cd "$(dirname "$0")" && pwd)"
. "$CORVANE_ROOT/cmake/deps.sh"
corvane_install_deps test
build_dir="$CORVANE_ROOT/build"
configure=()
if [ "$sanitize" = 1 ]; then
    build_dir="$CORVANE_ROOT/build-san"
    configure=(-DCORVANE_SANITIZE=ON -DCORVANE_BENCH=OFF)
fi
corvane_build "$build_dir" all "${configure[@]}"
cd "$build_dir"
jobs="${CTEST_PARALLEL_LEVEL:-$(nproc)}"
# Both runs go to the end; a failure of either fails the whole.
status=0
ctest -j"$jobs" --output-on-failure || status=1

# The server listens only on a Unix socket in its own folder, so the port cannot meet another server's.
pg_server="$CORVANE_ROOT/tests/support/pg-server.sh"
pg_dir="$(mktemp -d "${TMPDIR:-/tmp}/corvane-pg.XXXXXX")"
stop_server() {
    "$pg_server" stop "$pg_dir" || echo "test.sh: could not stop the server in $pg_dir" >&2
    rm -rf "$pg_dir"
}
trap stop_server EXIT
if ! "$pg_server" start "$pg_dir" 54329; then
    echo "test.sh: the PostgreSQL server for the run on server books did not start (see above)" >&2
    exit 1
fi
export CORVANE_TEST_PG="postgresql:///corvane_test?host=$pg_dir&port=54329&user=corvane"
export CORVANE_TEST_ENGINE=postgresql
# The test programs that run on server books (CORVANE_SERVER_TESTS overrides): every program that opens a
# book, from the engine's own and the data access to every store's with the windows over them, the book
# administration and the shell's month's walk. Only programs of code without a book stay on files alone:
# the platform's values, cells, controls and seams, the model rows, the layers, the navigation control,
# the updater and the deliverables. Fixture books are cloned inside the server.
server_programs=(
    platform_jet
    core
    ledger_items
    ledger_setup
    vouchers
    vouchers_entry
    vouchers_manage
    vouchers_query
    assets
    contracts
    currentaccounts
    payroll
    periodend
    periodend_autotransfer
    books
    print
    reports
    reports_builders
    users
    inventory
    bookadmin
    shell
    concurrency
)
server_tests="${CORVANE_SERVER_TESTS:-^test_($(IFS='|'; echo "${server_programs[*]}"))\$}"
echo "test.sh: again on books of the server in $pg_dir: $server_tests"
# All the programs share one server: under a full machine its pool of serializable transactions can fail
# one program's transaction for another's, which no program can retry from inside an outer one; a program
# that fails so is run once more, and fails the run if it fails again.
# Under the sanitizers every transaction lasts longer, and so does each window in which another
# program's can cross it: the server run takes half the jobs there.
server_jobs="$jobs"
[ "$sanitize" = 1 ] && server_jobs=$(( (jobs + 1) / 2 ))
ctest -j"$server_jobs" --output-on-failure --repeat until-pass:2 -R "$server_tests" || status=1
exit $status
