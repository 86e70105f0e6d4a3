#!/usr/bin/env bash
# Times the three runs that walk the game folder against the bare work of
# the same walks and copies, on the large synthetic game folder:
#   harvester                  against two `find` walks (en-US, zh-CN)
#   packsaver backup (4 lang.) against one `find` for the four names and
#                              one `cp --parents` of what it found
#   packsaver --restore        against `cp` of every backed-up file, restoring
#                              the backup into the unchanged game folder (so
#                              every copy is compared with its game file)
# and measures the peak memory of each run.
#
#   bench/walks.sh [BUILD_DIR]
#
# BUILD_DIR defaults to build-bench beside the repository; it is configured as
# a Release build when it has no CMake cache. The large tree is the one of
# bench/run_benchmarks.sh (same folder, same stamp), made when missing.
# Environment:
#   BENCH_TMP    folder for the large tree and the outputs (default /tmp/skyglot-bench)
#   BENCH_REPS   timed runs of each command (default 5; the median is shown)
#
# Each command runs once to warm the page cache, then BENCH_REPS times, the
# two commands of a comparison taking turns. Exit status: 0 when every figure
# was measured and every target met, 1 otherwise.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$(dirname "$repo")/build-bench}
work=${BENCH_TMP:-/tmp/skyglot-bench}
reps=${BENCH_REPS:-5}
seed=1
tree=$work/game-large
walks=$work/walks
export_dir=$walks/export
backup_dir=$walks/backup
floor_copy=$walks/floor-copy

if ! [[ $reps =~ ^[1-9][0-9]*$ ]]; then
  echo "walks: BENCH_REPS must be a positive whole number" >&2
  exit 2
fi
log() { printf 'walks: %s\n' "$*" >&2; }
mkdir -p "$walks"

# --- Build ---------------------------------------------------------------------
if [ ! -f "$build/CMakeCache.txt" ]; then
  log "configuring $build"
  cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release >"$walks/configure.log" 2>&1 ||
    { cat "$walks/configure.log" >&2; exit 1; }
fi
for target in make_sample_game harvester packsaver; do
  cmake --build "$build" --target "$target" -j "$(nproc)" >"$walks/build-$target.log" 2>&1 ||
    { log "$target does not build (see $walks/build-$target.log)"; exit 1; }
done
make_sample_game=$build/bin/make_sample_game
harvester=$build/bin/harvester
packsaver=$build/bin/packsaver

# --- The large tree (as bench/run_benchmarks.sh makes it) ------------------------
stamp="large seed=$seed $(cat "$repo"/sample/*.cpp "$repo"/sample/*.h | sha256sum | cut -d' ' -f1)"
if ! { [ -d "$tree" ] && [ -f "$tree.stamp" ] && [ "$(cat "$tree.stamp")" = "$stamp" ]; }; then
  log "generating $tree"
  rm -rf "$tree" "$tree.stamp"
  "$make_sample_game" "$tree" large --seed "$seed" >"$walks/generate.log"
  printf '%s\n' "$stamp" >"$tree.stamp"
fi

# --- The commands ------------------------------------------------------------------
printf '%s\n%s\n' "$tree" "$export_dir" >"$walks/harvester-answers.txt"
printf '%s\n%s\nyes\nyes\n' "$tree" "$backup_dir" >"$walks/packsaver-answers.txt"

prepare_run_harvester() { rm -rf "$export_dir" && mkdir -p "$export_dir"; }
run_harvester() {
  QT_QPA_PLATFORM=offscreen "$harvester" --answers "$walks/harvester-answers.txt" </dev/null >/dev/null \
    2>"$walks/harvester.log"
}
run_find_twice() {
  find "$tree" -name '*en-US.locPak*' >/dev/null
  find "$tree" -name '*zh-CN.locPak*' >/dev/null
}

prepare_run_backup() { rm -rf "$backup_dir" && mkdir -p "$backup_dir" && sync; }
run_backup() {
  QT_QPA_PLATFORM=offscreen "$packsaver" --answers "$walks/packsaver-answers.txt" </dev/null >/dev/null \
    2>"$walks/packsaver.log"
}
prepare_run_find_once_copy() { rm -rf "$floor_copy" && mkdir -p "$floor_copy" && sync; }
run_find_once_copy() {
  (cd "$tree" && find . \( -name '*en-US.locPak*' -o -name '*zh-CN.locPak*' -o -name '*fr-FR.locPak*' \
    -o -name '*de-DE.locPak*' \) -print0 | xargs -0 cp --parents -t "$floor_copy")
}

run_restore() {
  "$packsaver" --restore --backup "$backup_dir" --game "$tree" --yes </dev/null >/dev/null 2>"$walks/restore.log"
}
prepare_run_copy_backup() { rm -rf "$floor_copy" && mkdir -p "$floor_copy" && sync; }
run_copy_backup() { cp -R "$backup_dir/." "$floor_copy"; }

# --- Timing --------------------------------------------------------------------------
prepare() { if declare -F "prepare_$1" >/dev/null; then "prepare_$1"; fi; }
elapsed_us() {
  local t0 t1
  prepare "$1"
  t0=$(date +%s%N)
  "$1" || { log "$1 failed"; return 1; }
  t1=$(date +%s%N)
  echo $(((t1 - t0) / 1000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# compare A B: one warm-up each, then both in turns; sets median_a, median_b
# (milliseconds) and median_ratio (the median of the ratios pair by pair).
compare() {
  local a=$1 b=$2 i x y ta="" tb="" tr=""
  prepare "$a" && "$a" || { log "$a failed"; return 1; }
  prepare "$b" && "$b" || { log "$b failed"; return 1; }
  for ((i = 0; i < reps; i++)); do
    x=$(elapsed_us "$a") || return 1
    y=$(elapsed_us "$b") || return 1
    ta+="$x"$'\n'
    tb+="$y"$'\n'
    tr+="$(awk -v a="$x" -v b="$y" 'BEGIN { printf "%.4f", a / b }')"$'\n'
  done
  median_a=$(printf '%s' "$ta" | median | awk '{ printf "%.1f", $1 / 1000 }')
  median_b=$(printf '%s' "$tb" | median | awk '{ printf "%.1f", $1 / 1000 }')
  median_ratio=$(printf '%s' "$tr" | median | awk '{ printf "%.2f", $1 }')
}
# Peak memory in MiB of one run of the function $1.
peak_mib() {
  prepare "$1"
  /usr/bin/time -f %M -o "$walks/$1.rss" bash -c "$(declare -f "$1"); $(declare -p tree walks export_dir \
    backup_dir harvester packsaver); $1" || return 1
  awk 'END { printf "%.1f", $1 / 1024 }' "$walks/$1.rss"
}

rows=()
all_met=1
row() { rows+=("$(printf '%-40s %12s %10s  %s' "$@")"); }
# measure LABEL_A A LABEL_B B LIMIT
measure() {
  local v rss
  if ! compare "$2" "$4"; then
    row "$1" "n/a" "<= $5" "not measured: a run failed"
    all_met=0
    return
  fi
  if awk -v r="$median_ratio" -v l="$5" 'BEGIN { exit !(r <= l) }'; then v=met; else v="NOT met"; all_met=0; fi
  row "$1" "$median_a ms" "" ""
  row "$3" "$median_b ms" "" ""
  row "  ratio (median of pairs)" "$median_ratio" "<= $5" "$v"
  if [ -x /usr/bin/time ] && rss=$(peak_mib "$2"); then row "  peak memory" "$rss MiB" "" ""; fi
}

measure "harvester --answers F" run_harvester "find x 2 (en-US, zh-CN)" run_find_twice 1.0
measure "packsaver --answers F (4 languages)" run_backup "find (4 names) + cp --parents" run_find_once_copy 1.3
# The restore needs the backup of the last run above.
prepare_run_backup
run_backup || log "the backup for the restore failed (see $walks/packsaver.log)"
measure "packsaver --restore (unchanged game)" run_restore "cp -R of the backup" run_copy_backup 2.0
rm -rf "$floor_copy"

echo
echo "large tree: $tree"
[ ! -f "$walks/generate.log" ] || tail -n 1 "$walks/generate.log"
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "median of $reps runs after one warm-up run each, the two commands in turns"
echo
printf '%-40s %12s %10s  %s\n' "measure" "median" "target" "result"
printf '%s\n' "${rows[@]}"
[ "$all_met" = 1 ]
