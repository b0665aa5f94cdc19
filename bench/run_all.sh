#!/usr/bin/env bash
# Runs every benchmark program of a build and prints each figure that has a goal beside it.
#
#   bench/run_all.sh [build-folder [program ...]]
#
# The build folder defaults to build-rel (a Release build: cmake -DCMAKE_BUILD_TYPE=Release); its
# programs are made by the target bench. Each program's whole output goes to
# <build-folder>/bench-logs/<program>.log; the summary is the GOAL lines they print.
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
logs="$build/bench-logs"
# the programs that make windows draw them off screen
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
mkdir -p "$logs"
failed=0
for program in "${programs[@]}"; do
  binary="$build/bench/$program"
  if [ ! -x "$binary" ]; then
    echo "$program: not built (cmake --build $build --target $program)" >&2
    failed=1
    continue
  fi
  echo "running $program ..." >&2
  start=$(date +%s)
  if ! "$binary" > "$logs/$program.log" 2>&1; then
    echo "$program: failed, see $logs/$program.log" >&2
    failed=1
  fi
  echo "  $program took $(( $(date +%s) - start )) s" >&2
done

echo
echo "| program | figure | value | goal | | job and floor |"
echo "|---|---|---|---|---|---|"
for program in "${programs[@]}"; do
  [ -f "$logs/$program.log" ] || continue
  grep '^GOAL | ' "$logs/$program.log" | sed "s/^GOAL /| $program /; s/\$/ |/"
done
echo
echo "machine load at the end: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
exit $failed
