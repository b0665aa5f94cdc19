#!/usr/bin/env bash
# Runs every benchmark program of a build at its usual size n and at 4n and prints each figure that has
# a goal beside it, with its growth exponent k from n to 4n (and to 16n where that size was run).
#
#   bench/run_all.sh [build-folder [program ...]]
#
# The build folder defaults to build-rel (a Release build: cmake -DCMAKE_BUILD_TYPE=Release); its
# programs are made by the target bench. Each program's whole output goes to
# <build-folder>/bench-logs/<program>.log (at n) and <program>.4n.log (at 4n); the summary is the GOAL
# lines they print. BENCH_SCALES="1" runs the usual size only (no k); BENCH_SCALES="1 4 16" runs the
# programs of the jobs a large company meets most (posting, the detail ledger and trial balance, the
# stock reports, costing) at 16n as well, the others at n and 4n.
#
# CORVANE_BENCH_PG runs the programs that have a server side a second time on a PostgreSQL server: a
# libpq URI names one to use; "start" starts a throw-away server of the run's own
# (tests/support/pg-server.sh, port CORVANE_BENCH_PG_PORT or 54339) and stops it at the end.
set -u
build=${1:-build-rel}
shift $(( $# > 0 ? 1 : 0 ))
programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
  programs=(dao_bench depreciation_large closing_large posting_large books_detail_large large_books
            voucher_print_large general_ledger_print inventory_documents_large inventory_save_large
            inventory_list_large inventory_payment_list inventory_year_change inventory_costing inventory_print_large inventory_register_large
            inventory_transfer_save inventory_carry_forward inventory_reports_large
            chart_bench print_bench)
fi
read -r -a scales <<< "${BENCH_SCALES:-1 4}"
# the programs that also run at 16n when BENCH_SCALES names it
large_programs=" posting_large books_detail_large inventory_reports_large inventory_costing "
scales_of() {  # program: the scales it runs at
  local s out=()
  for s in "${scales[@]}"; do
    if [ "$s" -gt 4 ] && [[ "$large_programs" != *" ${1%.pg} "* ]]; then continue; fi
    out+=("$s")
  done
  echo "${out[@]}"
}
logs="$build/bench-logs"
# the programs that make windows draw them off screen
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
mkdir -p "$logs"
failed=0
log_of() { [ "$2" = 1 ] && echo "$logs/$1.log" || echo "$logs/$1.${2}n.log"; }
run_one() {  # program scale: its log, and whether it failed
  local program=$1 scale=$2 log start
  log=$(log_of "$program" "$scale")
  echo "running $program at ${scale}n ..." >&2
  # the books the program before wrote, on the disk before this one starts: otherwise the kernel's
  # writeback of them lands in this program's timed runs
  sync
  start=$(date +%s)
  if ! CORVANE_BENCH_SCALE=$scale "$build/bench/$program" > "$log" 2>&1; then
    echo "$program: failed at ${scale}n, see $log" >&2
    return 1
  fi
  echo "  $program at ${scale}n took $(( $(date +%s) - start )) s" >&2
}
# the programs with an engine switch, which run a second time on a server
server_programs=(posting_large inventory_save_large)
# BENCH_SUMMARY_ONLY=1 runs nothing and prints the table again from the logs a run left.
if [ -n "${BENCH_SUMMARY_ONLY:-}" ]; then
  for program in "${server_programs[@]}"; do
    [ -f "$(log_of "$program.pg" 1)" ] && programs+=("$program.pg")
  done
else
  # BENCH_JOBS=N runs N programs at once (1 when unset): sooner, but programs sharing memory and disk
  # move each other's figures, so a run that decides a goal keeps to one.
  jobs=${BENCH_JOBS:-1}
  running=0
  for program in "${programs[@]}"; do
    if [ ! -x "$build/bench/$program" ]; then
      echo "$program: not built (cmake --build $build --target $program)" >&2
      failed=1
      continue
    fi
    ( status=0; for scale in $(scales_of "$program"); do run_one "$program" "$scale" || status=1; done; exit $status ) &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
      wait -n || failed=1
      running=$((running - 1))
    fi
  done
  while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
  done

  # On a PostgreSQL server: when CORVANE_BENCH_PG names one (a libpq URI, bench/README.md), the programs
  # with an engine switch run again with their books on it; their logs are <program>.pg.log and
  # <program>.pg.4n.log and their lines are listed as <program>.pg.
  if [ "${CORVANE_BENCH_PG:-}" = start ]; then
    pg_dir=$(mktemp -d /tmp/corvane-bench-pg.XXXXXX)
    pg_port=${CORVANE_BENCH_PG_PORT:-54339}
    if "$(dirname "$0")/../tests/support/pg-server.sh" start "$pg_dir" "$pg_port"; then
      trap '"$(dirname "$0")/../tests/support/pg-server.sh" stop "$pg_dir"' EXIT
      export CORVANE_BENCH_PG="postgresql:///corvane_test?host=$pg_dir&port=$pg_port&user=corvane"
    else
      echo "the benchmarks' PostgreSQL server did not start" >&2
      CORVANE_BENCH_PG=
      failed=1
    fi
  fi
  if [ -n "${CORVANE_BENCH_PG:-}" ]; then
    for program in "${server_programs[@]}"; do
      case " ${programs[*]} " in *" $program "*) ;; *) continue ;; esac
      for scale in $(scales_of "$program"); do
        log=$(log_of "$program.pg" "$scale")
        echo "running $program on the server at ${scale}n ..." >&2
        sync
        start=$(date +%s)
        if ! CORVANE_BENCH_ENGINE=postgresql CORVANE_BENCH_SCALE=$scale "$build/bench/$program" > "$log" 2>&1; then
          echo "$program: failed on the server at ${scale}n, see $log" >&2
          failed=1
        fi
        echo "  $program on the server took $(( $(date +%s) - start )) s" >&2
      done
      programs+=("$program.pg")
    done
  fi
fi

# Each GOAL line of a run at n beside the same line of the runs at 4n and 16n: the figure at each size
# and the growth exponents of the job and of its floor, from the times the line gives ("job 1.2 s,
# floor 0.9 s"), from n to 4n and from n to 16n.
echo
# The growth goal of a timed job: k <= 1.05, or no worse than its floor's k, at every size run.
echo "| program | figure | value at n | value at 4n | value at 16n | goal | at n | k job 4n | k floor 4n | k job 16n | k floor 16n | k goal | job and floor at n |"
echo "|---|---|---|---|---|---|---|---|---|---|---|---|---|"
for program in "${programs[@]}"; do
  small=$(log_of "$program" 1)
  large=$(log_of "$program" 4)
  huge=$(log_of "$program" 16)
  [ -f "$small" ] || continue
  [ -f "$large" ] || large=/dev/null
  [ -f "$huge" ] || huge=/dev/null
  python3 - "$program" "$small" "$large" "$huge" <<'PY'
import math, re, sys
program, small, large, huge = sys.argv[1:5]
def goals(path):
    rows = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.startswith("GOAL | "):
                cells = [c.strip() for c in line.rstrip("\n").split(" | ")[1:]]
                rows.append((cells + [""] * 5)[:5])
    return rows
def times(row):
    if not row:
        return None
    m = re.search(r"(?:job )?([0-9.]+) (\S+), floor ([0-9.]+)", row[4])
    if m:
        return (float(m.group(1)), float(m.group(3)))
    if re.fullmatch(r"[0-9.]+s", row[1]):
        return (float(row[1][:-1]), 0)  # a figure in seconds without a floor
    return None
def k(a, b, factor):
    return "%.2f" % (math.log(b / a) / math.log(factor)) if a > 0 and b > 0 else "-"
# A line of a larger run is the line of the same name, or where a name gives the run's own sizes
# ("posting a month (200,000 lines, ...)"), the one line whose name reads the same without its figures.
# A figure is a number standing alone: the digits of a name ("F03") stay, or the costing methods' five
# lines would read the same and none would be matched, their growth going unjudged.
def unsized(what):
    return re.sub(r"(?<![A-Za-z0-9])[0-9][0-9,.]*", "#", what)
def lines_of(path):
    rows = goals(path)
    byname = {row[0]: row for row in rows}
    bysize = {}
    for row in rows:
        bysize.setdefault(unsized(row[0]), []).append(row)
    def find(what):
        if what in byname:
            return byname[what]
        found = bysize.get(unsized(what), [])
        return found[0] if len(found) == 1 else None
    return find
at4 = lines_of(large)
at16 = lines_of(huge)
for row in goals(small):
    what, figure, goal, met, detail = row
    t1 = times(row)
    ks = []
    for other, factor in ((at4(what), 4), (at16(what), 16)):
        t = times(other)
        ks.append((k(t1[0], t[0], factor), k(t1[1], t[1], factor)) if t1 and t else ("-", "-"))
    judged = [(kj, kf) for kj, kf in ks if kj != "-"]
    # a figure printed without a goal (a former floor kept beside its successor) has no growth goal either
    if not judged or goal == "-":
        kgoal = "-"
    else:
        kgoal = "met" if all(float(kj) <= 1.05 or (kf != "-" and float(kj) <= float(kf)) for kj, kf in judged) else "missed"
    value = lambda r: (r[1] + (" (missed)" if r[3] == "missed" else "")) if r else "-"
    print("| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |" % (
        program, what, figure, value(at4(what)), value(at16(what)), goal, met, ks[0][0], ks[0][1], ks[1][0], ks[1][1],
        kgoal, detail))
PY
done
echo
echo "machine load at the end: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
exit $failed
