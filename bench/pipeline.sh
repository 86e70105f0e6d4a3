#!/usr/bin/env bash
# Times the whole pipeline on the large synthetic game folder, step by step,
# against the physical floor of each step, and measures the peak memory of
# every step:
#
#   harvester        two `find` walks (English and Chinese files)
#   sheetgen         a bare libxlsxwriter program writing the same rows
#   finalizer build  `unzip -p` of every workbook's sheet parts, and one
#                    `find` with `cp --parents` of the English files
#   draftmerge       reading the build's files and the two collections
#   statusboard      reading the collections and `unzip -p` of the workbooks
#
# The working folder is the harvested one with a machine collection and
# final pairs added (every column of the workbooks filled). The finalizer
# makes a full build (machine and official texts in use, no font fix, so
# the build's files stay English files that draftmerge takes); draftmerge
# folds that build into the final collection without the simple filter;
# statusboard reads the working folder, the review workbooks included.
#
#   bench/pipeline.sh [BUILD_DIR]
#
# BUILD_DIR defaults to build-bench beside the repository (outside source
# control); it is configured as a Release build when it has no CMake cache.
# Environment:
#   BENCH_TMP    folder for the large tree and the pipeline's folders
#                (default /tmp/skyglot-bench, shared with run_benchmarks.sh)
#   BENCH_REPS   timed rounds (default 5; the median is shown)
#
# Two untimed rounds of the whole pipeline come first: the second starts
# from what the first left, so every timed round does the same work on the
# same input. Then each round runs every step and its floor in turn, the
# step first. Each run is timed as a whole process; its peak memory is the
# largest resident size GNU time reports over the rounds. Targets: the sum
# of the steps' medians within 1.3 times the sum of the floors' medians, and
# every step's peak memory under 500 MiB. Exit status: 0 when every figure
# was measured and every target met, 1 otherwise.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$(dirname "$repo")/build-bench}
work=${BENCH_TMP:-/tmp/skyglot-bench}
reps=${BENCH_REPS:-5}
seed=1
tree=$work/game-large
pipe=$work/pipeline
working=$pipe/working
built=$pipe/build
scratch=$pipe/scratch
logs=$pipe/logs

if ! [[ $reps =~ ^[1-9][0-9]*$ ]]; then
  echo "pipeline: BENCH_REPS must be a positive whole number" >&2
  exit 2
fi
log() { printf 'pipeline: %s\n' "$*" >&2; }
if [ ! -x /usr/bin/time ]; then
  log "GNU time (/usr/bin/time) is needed for the peak memory; install the Debian package 'time'"
  exit 1
fi

# --- Build ---------------------------------------------------------------------
mkdir -p "$work"
if [ ! -f "$build/CMakeCache.txt" ]; then
  log "configuring $build"
  cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; exit 1; }
fi
program() {
  local target=$1
  if ! cmake --build "$build" --target "$target" -j "$(nproc)" >"$work/build-$target.log" 2>&1; then
    log "$target does not build (see $work/build-$target.log)"
    exit 1
  fi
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
dump_review_rows=$(program dump_review_rows)
bare_xlsx_write=$(program bare_xlsx_write)
finalizer=$(program finalizer)
draftmerge=$(program draftmerge)
statusboard=$(program statusboard)

# --- The large tree, reused while its stamp matches (as run_benchmarks.sh) ------
stamp="large seed=$seed $(cat "$repo"/sample/*.cpp "$repo"/sample/*.h | sha256sum | cut -d' ' -f1)"
if [ -d "$tree" ] && [ -f "$tree.stamp" ] && [ "$(cat "$tree.stamp")" = "$stamp" ]; then
  log "reusing $tree"
else
  log "generating $tree"
  rm -rf "$tree" "$tree.stamp"
  "$make_sample_game" "$tree" large --seed "$seed" >"$work/generate.log"
  printf '%s\n' "$stamp" >"$tree.stamp"
fi
english_texts=$(tail -n 1 "$work/generate.log" 2>/dev/null | grep -o '[0-9]* English texts' | cut -d' ' -f1 || true)

# --- The pipeline's folders and answers -----------------------------------------
rm -rf "$pipe"
mkdir -p "$working" "$built" "$scratch" "$logs"
printf '%s\n%s\n' "$tree" "$working" >"$pipe/harvester.txt"
printf '%s\n' "$working" >"$pipe/sheetgen.txt"
# Build yes, build folder, partial no, machine yes, official yes, font fix
# no, numbers no, French no, run yes.
printf '%s\n%s\nyes\n%s\nno\nyes\nyes\nno\nno\nno\nyes\n' "$working" "$tree" "$built" >"$pipe/finalizer.txt"
printf '%s\n%s\nno\n' "$built" "$working" >"$pipe/draftmerge.txt"
printf '%s\nno\n' "$working" >"$pipe/statusboard.txt"

steps=(harvester sheetgen finalizer draftmerge statusboard)
tool() { QT_QPA_PLATFORM=offscreen "$1" --answers "$pipe/$2.txt" </dev/null >"$logs/$2.out" 2>"$logs/$2.err"; }
step_harvester() { tool "$harvester" harvester; }
step_sheetgen() { tool "$sheetgen" sheetgen; }
step_finalizer() { tool "$finalizer" finalizer; }
step_draftmerge() { tool "$draftmerge" draftmerge; }
step_statusboard() { tool "$statusboard" statusboard; }
# Outside the clock: the build and the floors' copies start from empty
# folders every time.
prepare_step_finalizer() {
  rm -rf "$built"
  mkdir -p "$built"
  sync
}
prepare_floor_sheetgen() {
  rm -rf "$scratch/xlsx"
  mkdir -p "$scratch/xlsx"
  sync
}
prepare_floor_finalizer() {
  rm -rf "$scratch/copy"
  mkdir -p "$scratch/copy"
  sync
}

unzip_sheets() {
  local f
  for f in "$working"/翻译参照表*.xlsx; do
    unzip -p "$f" xl/worksheets/sheet1.xml xl/sharedStrings.xml >/dev/null
  done
}
floor_harvester() {
  find "$tree" -name '*en-US.locPak*' >/dev/null
  find "$tree" -name '*zh-CN.locPak*' >/dev/null
}
floor_sheetgen() {
  "$bare_xlsx_write" "$pipe/review-rows.bin" "$scratch/xlsx"
}
floor_finalizer() {
  unzip_sheets
  (cd "$tree" && find . -name '*en-US.locPak*' -print0 | xargs -0 cp --parents -t "$scratch/copy")
}
floor_draftmerge() {
  find "$built" -name '*en-US.locPak*' -print0 | xargs -0 cat >/dev/null
  cat "$working/定稿集.locPak" "$working/原文集.locPak" >/dev/null
}
floor_statusboard() {
  cat "$working"/*.locPak >/dev/null
  unzip_sheets
}

# Runs `$1` once as a whole process under GNU time: its wall microseconds on
# stdout; its peak resident KiB into $logs/$1.rss.
timed() {
  local t0 t1
  if declare -F "prepare_$1" >/dev/null; then "prepare_$1"; fi
  t0=$(date +%s%N)
  /usr/bin/time -f %M -o "$logs/$1.rss" bash -c "$(declare -f "$1" tool unzip_sheets); $(declare -p harvester \
    sheetgen finalizer draftmerge statusboard pipe logs tree working built scratch bare_xlsx_write); $1" ||
    { log "$1 failed (see $logs)"; return 1; }
  t1=$(date +%s%N)
  echo $(((t1 - t0) / 1000))
}

log "two untimed rounds"
"$review_collections" "$working" >/dev/null 2>"$logs/review_collections.err" || true
for round in 1 2; do
  for s in "${steps[@]}"; do
    if declare -F "prepare_step_$s" >/dev/null; then "prepare_step_$s"; fi
    "step_$s" || { log "$s failed in untimed round $round (see $logs/$s.err)"; exit 1; }
    if [ "$s" = harvester ] && [ "$round" = 1 ]; then
      # The machine and final collections of a reviewed working folder.
      "$review_collections" "$working" >/dev/null 2>"$logs/review_collections.err"
      log "collections: $(cat "$logs/review_collections.err")"
    fi
  done
done
"$dump_review_rows" "$working" "$pipe/review-rows.bin" 2>"$logs/dump_review_rows.err"
log "review rows: $(cat "$logs/dump_review_rows.err")"
log "workbooks: $(find "$working" -name '翻译参照表*.xlsx' | wc -l), built files: $(find "$built" -type f | wc -l)"
for s in "${steps[@]}"; do
  if declare -F "prepare_floor_$s" >/dev/null; then "prepare_floor_$s"; fi
  "floor_$s"
done

declare -A times peak
for ((i = 0; i < reps; i++)); do
  for s in "${steps[@]}"; do
    for kind in step floor; do
      x=$(timed "${kind}_$s") || exit 1
      times[$kind.$s]+="$x"$'\n'
      kib=$(tail -n 1 "$logs/${kind}_$s.rss")
      if [ "$kind" = step ] && [ "${peak[$s]:-0}" -lt "$kib" ]; then peak[$s]=$kib; fi
    done
  done
done

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
all_met=1
sum_steps=0
sum_floors=0
top=0
echo
echo "large tree: $tree ($english_texts English texts); median of $reps rounds after two untimed ones"
echo
printf '%-12s %10s %10s %7s %11s %14s  %s\n' step "time ms" "floor ms" ratio "peak MiB" "MiB/M texts" "memory"
for s in "${steps[@]}"; do
  a=$(printf '%s' "${times[step.$s]}" | median)
  b=$(printf '%s' "${times[floor.$s]}" | median)
  sum_steps=$(awk -v x="$sum_steps" -v y="$a" 'BEGIN { print x + y }')
  sum_floors=$(awk -v x="$sum_floors" -v y="$b" 'BEGIN { print x + y }')
  mib=$(awk -v k="${peak[$s]}" 'BEGIN { printf "%.1f", k / 1024 }')
  per=$(awk -v m="$mib" -v n="${english_texts:-0}" 'BEGIN { if (n > 0) printf "%.1f", m / (n / 1e6); else print "n/a" }')
  if awk -v m="$mib" 'BEGIN { exit !(m < 500) }'; then v=met; else v="NOT met"; all_met=0; fi
  [ "${peak[$s]}" -le "$top" ] || top=${peak[$s]}
  printf '%-12s %10.1f %10.1f %7.2f %11s %14s  %s\n' "$s" "$(awk -v x="$a" 'BEGIN { print x / 1000 }')" \
    "$(awk -v x="$b" 'BEGIN { print x / 1000 }')" "$(awk -v x="$a" -v y="$b" 'BEGIN { print x / y }')" "$mib" "$per" \
    "< 500 MiB: $v"
done
r=$(awk -v x="$sum_steps" -v y="$sum_floors" 'BEGIN { printf "%.2f", x / y }')
if awk -v r="$r" 'BEGIN { exit !(r <= 1.3) }'; then v=met; else v="NOT met"; all_met=0; fi
printf '%-12s %10.1f %10.1f %7s %11.1f %14s  %s\n' pipeline "$(awk -v x="$sum_steps" 'BEGIN { print x / 1000 }')" \
  "$(awk -v x="$sum_floors" 'BEGIN { print x / 1000 }')" "$r" "$(awk -v k="$top" 'BEGIN { print k / 1024 }')" "" \
  "ratio <= 1.3: $v"
[ "$all_met" = 1 ]
