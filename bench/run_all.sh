#!/usr/bin/env bash
# Runs every benchmark program of a build at its usual size n and at 4n and prints each figure that has
# a goal beside it, with its growth exponent k from n to 4n.
#
#   bench/run_all.sh [build-folder [program ...]]
#
# The build folder defaults to build-rel (a Release build: cmake -DCMAKE_BUILD_TYPE=Release); its
# programs are made by the target bench. Each program's whole output goes to
# <build-folder>/bench-logs/<program>.log (at n) and <program>.4n.log (at 4n); the summary is the GOAL
# lines they print. BENCH_SCALES="1" runs the usual size only (no k).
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
  start=$(date +%s)
  if ! CORVANE_BENCH_SCALE=$scale "$build/bench/$program" > "$log" 2>&1; then
    echo "$program: failed at ${scale}n, see $log" >&2
    return 1
  fi
  echo "  $program at ${scale}n took $(( $(date +%s) - start )) s" >&2
}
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
  ( status=0; for scale in "${scales[@]}"; do run_one "$program" "$scale" || status=1; done; exit $status ) &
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
if [ -n "${CORVANE_BENCH_PG:-}" ]; then
  for program in posting_large inventory_save_large; do
    case " ${programs[*]} " in *" $program "*) ;; *) continue ;; esac
    for scale in "${scales[@]}"; do
      log=$(log_of "$program.pg" "$scale")
      echo "running $program on the server at ${scale}n ..." >&2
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

# Each GOAL line of a run at n beside the same line of the run at 4n: the figure at both sizes and the
# growth exponents of the job and of its floor, from the times the line gives ("job 1.2 s, floor 0.9 s").
echo
# The growth goal of a timed job: k <= 1.05, or no worse than its floor's k.
echo "| program | figure | value at n | value at 4n | goal | at n | k job | k floor | k goal | job and floor at n |"
echo "|---|---|---|---|---|---|---|---|---|---|"
for program in "${programs[@]}"; do
  small=$(log_of "$program" 1)
  large=$(log_of "$program" 4)
  [ -f "$small" ] || continue
  [ -f "$large" ] || large=/dev/null
  python3 - "$program" "$small" "$large" <<'PY'
import math, re, sys
program, small, large = sys.argv[1:4]
def goals(path):
    rows = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.startswith("GOAL | "):
                cells = [c.strip() for c in line.rstrip("\n").split(" | ")[1:]]
                rows.append((cells + [""] * 5)[:5])
    return rows
def times(detail):
    m = re.search(r"(?:job )?([0-9.]+) (\S+), floor ([0-9.]+)", detail)
    return (float(m.group(1)), float(m.group(3))) if m else None
def k(a, b):
    return "%.2f" % (math.log(b / a) / math.log(4)) if a > 0 and b > 0 else "-"
at4 = {row[0]: row for row in goals(large)}
for what, figure, goal, met, detail in goals(small):
    other = at4.get(what)
    t1, t4 = times(detail), times(other[4]) if other else None
    if not t1 and other and re.fullmatch(r"[0-9.]+s", figure) and re.fullmatch(r"[0-9.]+s", other[1]):
        t1, t4 = (float(figure[:-1]), 0), (float(other[1][:-1]), 0)  # a figure in seconds without a floor
    kjob = k(t1[0], t4[0]) if t1 and t4 else "-"
    kfloor = k(t1[1], t4[1]) if t1 and t4 else "-"
    if kjob == "-":
        kgoal = "-"
    else:
        kgoal = "met" if float(kjob) <= 1.05 or (kfloor != "-" and float(kjob) <= float(kfloor)) else "missed"
    print("| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |" % (program, what, figure, other[1] if other else "-", goal,
                                                               met, kjob, kfloor, kgoal, detail))
PY
done
echo
echo "machine load at the end: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
exit $failed
