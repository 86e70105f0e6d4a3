#!/usr/bin/env bash
# Times statusboard on the large synthetic game's working folder against its
# reading floor, and measures its peak memory on two working folders:
#
#   every state   the harvested collections with every state of a machine
#                 and a final pair (review_collections --every-state) and
#                 sheetgen's review workbooks of them;
#   full final    the same with a final pair for every text, as after a full
#                 build was merged back (draftmerge of the whole tree, every
#                 text taken).
#
# The floor is what any status report has to do: read the four collections
# whole (read_collections) and unpack the sheet parts of every workbook
# (unzip -p). Targets: statusboard within 1.5 times its floor, peak memory
# under 400 MiB on both folders, the page under 20 MiB. Also prints the size
# of the JSON report.
#
#   bench/statusboard_floor.sh [BUILD_DIR]
#
# BUILD_DIR, BENCH_TMP and BENCH_REPS as for run_benchmarks.sh (the large
# tree is shared with it). Prints one row per figure on standard output;
# exit status 0 when every figure was measured and every target met.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$(dirname "$repo")/build-bench}
work=${BENCH_TMP:-/tmp/skyglot-bench}
reps=${BENCH_REPS:-5}
seed=1
tree=$work/game-large
status_work=$work/status-floor-work
full_work=$work/status-floor-full
answers=$work/status-floor-answers.txt
full_answers=$work/status-floor-full-answers.txt

if ! [[ $reps =~ ^[1-9][0-9]*$ ]]; then
  echo "bench: BENCH_REPS must be a positive whole number" >&2
  exit 2
fi
mkdir -p "$work"
log() { printf 'bench: %s\n' "$*" >&2; }

if [ ! -f "$build/CMakeCache.txt" ]; then
  log "configuring $build"
  cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; exit 1; }
fi
program() {
  local target=$1
  cmake --build "$build" --target "$target" -j "$(nproc)" >"$work/build-$target.log" 2>&1 ||
    { log "$target does not build (see $work/build-$target.log)"; exit 1; }
  echo "$build/bin/$target"
}
make_sample_game=$(program make_sample_game)
harvester=$(program harvester)
review_collections=$(program review_collections)
sheetgen=$(program sheetgen)
draftmerge=$(program draftmerge)
statusboard=$(program statusboard)
read_collections=$(program read_collections)

# The large tree, reused while its stamp matches (as run_benchmarks.sh does).
stamp="large seed=$seed $(cat "$repo"/sample/*.cpp "$repo"/sample/*.h | sha256sum | cut -d' ' -f1)"
if ! { [ -d "$tree" ] && [ -f "$tree.stamp" ] && [ "$(cat "$tree.stamp")" = "$stamp" ]; }; then
  log "generating $tree"
  rm -rf "$tree" "$tree.stamp"
  "$make_sample_game" "$tree" large --seed "$seed" >"$work/generate.log"
  printf '%s\n' "$stamp" >"$tree.stamp"
fi

# The two working folders.
log "preparing $status_work and $full_work"
rm -rf "$status_work" "$full_work"
mkdir -p "$status_work" "$full_work"
printf '%s\n%s\n' "$tree" "$status_work" >"$work/status-floor-harvest.txt"
QT_QPA_PLATFORM=offscreen "$harvester" --answers "$work/status-floor-harvest.txt" </dev/null >/dev/null 2>&1
"$review_collections" "$status_work" --every-state >/dev/null 2>"$work/status-floor-collections.log"
printf '%s\n' "$status_work" >"$work/status-floor-sheetgen.txt"
QT_QPA_PLATFORM=offscreen "$sheetgen" --answers "$work/status-floor-sheetgen.txt" </dev/null >/dev/null 2>&1
cp "$status_work"/*.locPak "$status_work"/翻译参照表*.xlsx "$full_work/"
rm "$full_work/定稿集.locPak"
printf '%s\n%s\nno\n' "$tree" "$full_work" >"$work/status-floor-merge.txt"
QT_QPA_PLATFORM=offscreen "$draftmerge" --answers "$work/status-floor-merge.txt" </dev/null >/dev/null 2>&1
log "collections: $(cat "$work/status-floor-collections.log");" \
  "$(find "$status_work" -name '翻译参照表*.xlsx' | wc -l) workbooks;" \
  "full final collection of $(stat -c %s "$full_work/定稿集.locPak") bytes"
printf '%s\nno\n' "$status_work" >"$answers"
printf '%s\nno\n' "$full_work" >"$full_answers"

run_statusboard() {
  QT_QPA_PLATFORM=offscreen "$statusboard" --answers "$answers" </dev/null >/dev/null 2>"$work/status-floor.log"
}
run_floor() {
  local f
  "$read_collections" "$status_work" 2>/dev/null
  for f in "$status_work"/翻译参照表*.xlsx; do
    unzip -p "$f" xl/worksheets/sheet1.xml xl/sharedStrings.xml >/dev/null
  done
}
elapsed_us() {
  local t0 t1
  t0=$(date +%s%N)
  "$1" || { log "$1 failed"; return 1; }
  t1=$(date +%s%N)
  echo $(((t1 - t0) / 1000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
row() { printf '%-36s %12s %10s  %s\n' "$@"; }
# judged VALUE OP LIMIT: sets verdict to "met" or "NOT met", and clears
# all_met when not met.
judged() {
  if awk -v v="$1" -v l="$3" -v op="$2" 'BEGIN { exit !((op == "<=") ? v <= l : v < l) }'; then
    verdict=met
  else
    verdict="NOT met"
    all_met=0
  fi
}
all_met=1

# Both warmed up, then timed in turns.
run_statusboard && run_floor || { log "a warm-up run failed (see $work/status-floor.log)"; exit 1; }
ts=""
tf=""
for ((i = 0; i < reps; i++)); do
  ts+="$(elapsed_us run_statusboard)"$'\n'
  tf+="$(elapsed_us run_floor)"$'\n'
done
median_s=$(printf '%s' "$ts" | median | awk '{ printf "%.1f", $1 / 1000 }')
median_f=$(printf '%s' "$tf" | median | awk '{ printf "%.1f", $1 / 1000 }')
r=$(awk -v a="$median_s" -v b="$median_f" 'BEGIN { printf "%.2f", a / b }')
row "statusboard --answers F" "$median_s ms" "" ""
row "read_collections + unzip -p sheets" "$median_f ms" "" ""
judged "$r" "<=" 1.5
row "  ratio" "$r" "<= 1.5" "$verdict"

# Peak memory on both folders, and the sizes of what the first one writes.
for folder in every-state full-final; do
  a=$answers
  [ "$folder" = full-final ] && a=$full_answers
  if /usr/bin/time -f %M -o "$work/status-floor.rss" env QT_QPA_PLATFORM=offscreen "$statusboard" \
    --answers "$a" </dev/null >"$work/status-floor-$folder.out" 2>"$work/status-floor.log"; then
    rss=$(awk 'END { printf "%.1f", $1 / 1024 }' "$work/status-floor.rss")
    judged "$rss" "<" 400
    row "statusboard peak RSS ($folder)" "$rss MiB" "< 400 MiB" "$verdict"
  else
    row "statusboard peak RSS ($folder)" "n/a" "< 400 MiB" "the run failed (see $work/status-floor.log)"
    all_met=0
  fi
done
page=$(awk -v b="$(stat -c %s "$status_work/翻译状态.html")" 'BEGIN { printf "%.2f", b / 1048576 }')
judged "$page" "<" 20
row "statusboard page 翻译状态.html" "$page MiB" "< 20 MiB" "$verdict"
report=$(awk -v b="$(stat -c %s "$status_work/翻译状态.json")" 'BEGIN { printf "%.2f", b / 1048576 }')
row "statusboard report 翻译状态.json" "$report MiB" "" "for information"
log "statusboard: $(grep -a -E '^(原文总数|原文已改的译文|检查发现|已删除的键)' "$work/status-floor-every-state.out" | tr '\n' ' ')"
rm -rf "$status_work" "$full_work"
[ "$all_met" = 1 ]
