#!/usr/bin/env bash
# Prices the reviewers' layout of the review workbooks and bounds sheetgen's
# memory: on the large synthetic game tree, with all four collections of the
# working folder filled (the harvested source and official collections, and
# machine and final collections as review_collections makes them), times in
# turns
#   sheetgen (laid out) against sheetgen_values_only (the values alone),
#   sheetgen (laid out) against a bare libxlsxwriter program writing the
#   same rows,
# and measures sheetgen's peak memory, in a fresh working folder and in one
# that already holds a set (which sheetgen reads first, to keep corrections
# typed into it). Checks that both sheetgens write the same values.
#
#   bench/sheetgen_layout.sh [BUILD_DIR]
#
# BUILD_DIR defaults to build-bench beside the repository; it is configured
# as a Release build when it has no CMake cache. Environment:
#   BENCH_TMP    folder for the tree, the working folders and the logs
#                (default /tmp/skyglot-bench; the tree is shared with
#                run_benchmarks.sh and reused while its stamp matches)
#   BENCH_REPS   timed runs of each command (default 5; the median is shown)
#
# Every timed run gets a fresh working folder (the collections copied in,
# outside the clock). Exit status: 0 when every figure was measured and
# every target met, 1 otherwise, 2 for a bad BENCH_REPS.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$(dirname "$repo")/build-bench}
work=${BENCH_TMP:-/tmp/skyglot-bench}
reps=${BENCH_REPS:-5}
seed=1
tree=$work/game-large
collections=$work/sheet-layout-collections
laid=$work/sheet-layout-laid
plain=$work/sheet-layout-plain
bare=$work/sheet-layout-bare
rows_file=$work/sheet-layout-rows.bin

if ! [[ $reps =~ ^[1-9][0-9]*$ ]]; then
  echo "bench: BENCH_REPS must be a positive whole number" >&2
  exit 2
fi
mkdir -p "$work"
log() { printf 'bench: %s\n' "$*" >&2; }
if [ ! -x /usr/bin/time ]; then
  log "needs GNU time (/usr/bin/time; Debian package 'time')"
  exit 1
fi

# --- Build ----------------------------------------------------------------------
if [ ! -f "$build/CMakeCache.txt" ]; then
  log "configuring $build"
  cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; exit 1; }
fi
program() {
  local target=$1
  cmake --build "$build" --target "$target" -j "$(nproc)" >"$work/build-$target.log" 2>&1 ||
    { log "$target does not build (see $work/build-$target.log)"; exit 1; }
  if [ -x "$build/bin/$target" ]; then
    echo "$build/bin/$target"
  else
    find "$build" -type f -name "$target" -perm -u+x -print -quit
  fi
}
log "building in $build"
make_sample_game=$(program make_sample_game)
harvester=$(program harvester)
review_collections=$(program review_collections)
sheetgen=$(program sheetgen)
sheetgen_values_only=$(program sheetgen_values_only)
dump_review_rows=$(program dump_review_rows)
bare_xlsx_write=$(program bare_xlsx_write)

# --- The tree and the four collections ---------------------------------------------
stamp="large seed=$seed $(cat "$repo"/sample/*.cpp "$repo"/sample/*.h | sha256sum | cut -d' ' -f1)"
if [ -d "$tree" ] && [ -f "$tree.stamp" ] && [ "$(cat "$tree.stamp")" = "$stamp" ]; then
  log "reusing $tree"
else
  log "generating $tree"
  rm -rf "$tree" "$tree.stamp"
  "$make_sample_game" "$tree" large --seed "$seed" >"$work/generate.log"
  printf '%s\n' "$stamp" >"$tree.stamp"
fi
rm -rf "$collections"
mkdir -p "$collections"
printf '%s\n%s\n' "$tree" "$collections" >"$work/sheet-layout-harvest.txt"
QT_QPA_PLATFORM=offscreen "$harvester" --answers "$work/sheet-layout-harvest.txt" </dev/null >/dev/null 2>&1
"$review_collections" "$collections" >/dev/null 2>"$work/sheet-layout-collections.log"
log "collections: $(cat "$work/sheet-layout-collections.log")"
"$dump_review_rows" "$collections" "$rows_file" 2>"$work/sheet-layout-dump.log"
log "review rows: $(cat "$work/sheet-layout-dump.log")"

# --- Timing ------------------------------------------------------------------------
# fresh FOLDER: an empty working folder holding the four collections.
fresh() {
  rm -rf "$1"
  mkdir -p "$1"
  cp "$collections"/*.locPak "$1"/
}
printf '%s\n' "$laid" >"$work/sheet-layout-laid.txt"
printf '%s\n' "$plain" >"$work/sheet-layout-plain.txt"
run_laid() { QT_QPA_PLATFORM=offscreen "$sheetgen" --answers "$work/sheet-layout-laid.txt" </dev/null >/dev/null 2>&1; }
run_plain() {
  QT_QPA_PLATFORM=offscreen "$sheetgen_values_only" --answers "$work/sheet-layout-plain.txt" </dev/null >/dev/null 2>&1
}
run_bare() { "$bare_xlsx_write" "$rows_file" "$bare"; }
prepare() {
  case $1 in
    run_laid) fresh "$laid" ;;
    run_plain) fresh "$plain" ;;
    run_bare) rm -rf "$bare" && mkdir -p "$bare" ;;
  esac
  sync
}
# Elapsed milliseconds of one run of $1 after its preparation.
elapsed_ms() {
  prepare "$1"
  local t0 t1
  t0=$(date +%s%N)
  "$1" || { log "$1 failed"; return 1; }
  t1=$(date +%s%N)
  echo $(((t1 - t0) / 1000000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
all_met=1
rows=()
row() { rows+=("$(printf '%-44s %12s %10s  %s' "$@")"); }
# verdict VALUE OP LIMIT: "met" or "NOT met" (run in a subshell: the caller
# clears all_met).
verdict() {
  if awk -v v="$1" -v l="$3" -v op="$2" 'BEGIN { exit !((op == "<=") ? v <= l : v < l) }'; then
    echo "met"
  else
    echo "NOT met"
  fi
}
# judged LABEL VALUE SHOWN OP LIMIT: a row for VALUE against LIMIT.
judged() {
  local v
  v=$(verdict "$2" "$4" "$5")
  [ "$v" = met ] || all_met=0
  row "$1" "$3" "$4 $5" "$v"
}
# compare A B LABEL_A LABEL_B LIMIT: one warm-up each, then reps runs in
# turns; rows for both medians and the median of the pairwise ratios.
compare() {
  local a=$1 b=$2 i x y ta="" tb="" rs=""
  elapsed_ms "$a" >/dev/null && elapsed_ms "$b" >/dev/null || return 1
  for ((i = 0; i < reps; i++)); do
    x=$(elapsed_ms "$a") && y=$(elapsed_ms "$b") || return 1
    ta+="$x"$'\n'
    tb+="$y"$'\n'
    rs+="$(awk -v a="$x" -v b="$y" 'BEGIN { printf "%.4f", a / b }')"$'\n'
  done
  local r
  r=$(printf '%s' "$rs" | median | awk '{ printf "%.2f", $1 }')
  row "$3" "$(printf '%s' "$ta" | median) ms" "" ""
  row "$4" "$(printf '%s' "$tb" | median) ms" "" ""
  judged "  ratio (median of pairs)" "$r" "$r" "<=" "$5"
}
log "sheetgen laid out against the values alone ($reps runs each, in turns)"
compare run_laid run_plain "sheetgen, laid out" "sheetgen, values only" 1.15 ||
  { row "sheetgen laid out / values only" "-" "<= 1.15" "NOT measured"; all_met=0; }
log "sheetgen against the bare writer"
compare run_laid run_bare "sheetgen, laid out" "bare libxlsxwriter, same rows" 1.3 ||
  { row "sheetgen / bare libxlsxwriter" "-" "<= 1.3" "NOT measured"; all_met=0; }

# Both sets hold the same values: the same shared strings, and the same
# cells once their formats are left out.
cell_values() {
  unzip -p "$1" xl/sharedStrings.xml
  unzip -p "$1" xl/worksheets/sheet1.xml | grep -o '<c r="[A-Z]*[0-9]*"[^>]*>[^/]*</v></c>' | sed 's/ s="[0-9]*"//'
}
same_values=1
for f in "$plain"/翻译参照表*.xlsx; do
  g=$laid/$(basename "$f")
  if ! [ -f "$g" ] || ! cmp -s <(cell_values "$f") <(cell_values "$g"); then
    same_values=0
    log "values differ: $(basename "$f")"
  fi
done
if [ "$same_values" = 1 ] && [ "$(ls "$plain" | grep -c xlsx)" = "$(ls "$laid" | grep -c xlsx)" ]; then
  row "values, laid out = values only" "same" "same" "met"
else
  row "values, laid out = values only" "differ" "same" "NOT met"
  all_met=0
fi

# --- Peak memory -------------------------------------------------------------------
peak() {
  /usr/bin/time -f %M -o "$work/sheet-layout.rss" env QT_QPA_PLATFORM=offscreen "$sheetgen" \
    --answers "$work/sheet-layout-laid.txt" </dev/null >/dev/null 2>&1 || return 1
  awk 'END { printf "%.1f", $1 / 1024 }' "$work/sheet-layout.rss"
}
fresh "$laid"
if rss=$(peak); then
  judged "sheetgen peak RSS, fresh folder" "$rss" "$rss MiB" "<=" 400
else
  row "sheetgen peak RSS, fresh folder" "-" "<= 400" "NOT measured"
  all_met=0
fi
# Again over the set just written: the old set is read first.
if rss=$(peak); then
  judged "sheetgen peak RSS, over an old set" "$rss" "$rss MiB" "<=" 400
else
  row "sheetgen peak RSS, over an old set" "-" "<= 400" "NOT measured"
  all_met=0
fi

echo "sheetgen layout and memory, $(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%s\n' "${rows[@]}"
[ "$all_met" = 1 ]
