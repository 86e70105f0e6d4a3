#!/usr/bin/env bash
# Times the package search, the harvester, the full build of the language
# files, the backup and the headless patch apply on the large synthetic game
# folder against `find`, `cp` and `cat`, sheetgen against a bare libxlsxwriter
# program and the workbook reader against `unzip -p`, and measures the peak
# memory of the harvester, of the build, of the apply, of sheetgen and of the
# reader; times the preview of the apply (dry run and report) against the
# apply; times the translation client per text against the loopback stand-in
# service, the intermediate save of autotrans against a plain write of the
# same bytes, draftmerge against the harvester, finalizer in place against
# reading its workbooks plus one full build, and statusboard against its
# reading floor (bench/statusboard_floor.sh: with its peak memory and the
# sizes of its page and its JSON report). The runs that
# walk the game folder (harvester, backup, restore) are set against their
# own floors by bench/walks.sh, the whole pipeline step by step against each
# step's floor by bench/pipeline.sh.
#
#   bench/run_benchmarks.sh [BUILD_DIR]
#
# BUILD_DIR defaults to build-bench beside the repository (outside source
# control); it is configured as a Release build when it has no CMake cache.
# Environment:
#   BENCH_TMP    folder for the large tree, the exports and the logs
#                (default /tmp/skyglot-bench)
#   BENCH_REPS   timed runs of each command (default 5; the median is shown)
#
# Every command is run once to warm the page cache, then BENCH_REPS times,
# the two commands of a comparison taking turns. The build is counted by the
# elapsed time it measures itself (the build alone, not its preparation);
# every other command by its whole run. Exit status: 0 when every figure was
# measured and every target met, 1 otherwise.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$(dirname "$repo")/build-bench}
work=${BENCH_TMP:-/tmp/skyglot-bench}
reps=${BENCH_REPS:-5}
seed=1
tree=$work/game-large
export_dir=$work/export
answers=$work/answers.txt
build_out=$work/build-out
build_copy=$work/build-copy
backup_dir=$work/backup
backup_copy=$work/backup-copy
backup_answers=$work/packsaver-answers.txt
patches=$work/patches-large
game_copy=$work/game-copy
rw_copy=$work/read-write-copy

if ! [[ $reps =~ ^[1-9][0-9]*$ ]]; then
  echo "bench: BENCH_REPS must be a positive whole number" >&2
  exit 2
fi
mkdir -p "$work"
log() { printf 'bench: %s\n' "$*" >&2; }

# --- GNU time, for the peak memory -------------------------------------------
if [ ! -x /usr/bin/time ]; then
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  log "installing the Debian package 'time'"
  export DEBIAN_FRONTEND=noninteractive
  if ! "${sudo[@]}" apt-get install -y -qq --no-install-recommends time >/dev/null 2>&1; then
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends time >/dev/null
  fi
fi

# --- Build ---------------------------------------------------------------------
if [ ! -f "$build/CMakeCache.txt" ]; then
  log "configuring $build"
  cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; exit 1; }
fi

# Path of a built program, or nothing when the target does not build.
build_program() {
  local target=$1
  if ! cmake --build "$build" --target "$target" -j "$(nproc)" >"$work/build-$target.log" 2>&1; then
    log "$target does not build (see $work/build-$target.log)"
    return 0
  fi
  if [ -x "$build/bin/$target" ]; then
    echo "$build/bin/$target"
  else
    find "$build" -type f -name "$target" -perm -u+x -print -quit
  fi
}
log "building in $build"
make_sample_game=$(build_program make_sample_game)
search_walk=$(build_program search_walk)
harvester=$(build_program harvester)
build_files=$(build_program build_files)
packsaver=$(build_program packsaver)
overlayer=$(build_program overlayer)
translate_client=$(build_program translate_client)
machine_save=$(build_program machine_save)

sheetgen=$(build_program sheetgen)
dump_review_rows=$(build_program dump_review_rows)
bare_xlsx_write=$(build_program bare_xlsx_write)
read_workbooks=$(build_program read_workbooks)
if [ -z "$make_sample_game" ]; then
  log "cannot go on without make_sample_game"
  exit 1
fi

# --- The large tree ------------------------------------------------------------
# Reused while the stamp (size, seed, generator source) matches.
stamp="large seed=$seed $(cat "$repo"/sample/*.cpp "$repo"/sample/*.h | sha256sum | cut -d' ' -f1)"
if [ -d "$tree" ] && [ -f "$tree.stamp" ] && [ "$(cat "$tree.stamp")" = "$stamp" ]; then
  log "reusing $tree"
  generation="reused"
else
  log "generating $tree"
  rm -rf "$tree" "$tree.stamp"
  t0=$(date +%s%N)
  "$make_sample_game" "$tree" large --seed "$seed" >"$work/generate.log"
  t1=$(date +%s%N)
  generation=$(awk -v ns=$((t1 - t0)) 'BEGIN { printf "%.1f s", ns / 1e9 }')
  printf '%s\n' "$stamp" >"$tree.stamp"
  cat "$work/generate.log" >&2
fi

# Two sample patch folders that both cover every package of the large tree,
# reused with it.
if [ -d "$patches" ] && [ -f "$patches.stamp" ] && [ "$(cat "$patches.stamp")" = "$stamp" ]; then
  log "reusing $patches"
else
  log "generating $patches"
  rm -rf "$patches" "$patches.stamp"
  "$make_sample_game" "$patches" patches --every-package --from "$tree" >"$work/patches.log"
  printf '%s\n' "$stamp" >"$patches.stamp"
  cat "$work/patches.log" >&2
fi

# --- Timing ----------------------------------------------------------------------
# The commands timed, each one whole process run.
run_search_walk() { "$search_walk" "$tree" en-US.locPak >/dev/null 2>&1; }
run_find_en() { find "$tree" -name '*en-US.locPak*' >/dev/null; }
run_find_both() {
  find "$tree" -name '*en-US.locPak*' >/dev/null
  find "$tree" -name '*zh-CN.locPak*' >/dev/null
}
# Runs before each call of run_X, outside the clock.
prepare_run_harvester() {
  rm -rf "$export_dir"
  mkdir -p "$export_dir"
}
run_harvester() {
  QT_QPA_PLATFORM=offscreen "$harvester" --answers "$answers" </dev/null >/dev/null 2>"$work/harvester.log"
}

# d) The full build; its own elapsed time (last stderr line, milliseconds)
# is what counts.
prepare_run_build_files() {
  rm -rf "$build_out"
  mkdir -p "$build_out"
  sync
}
run_build_files() { "$build_files" "$tree" "$build_out" >/dev/null 2>"$work/build_files.log"; }
own_us_run_build_files() { tail -n 1 "$work/build_files.log" | awk '{ printf "%d", $1 * 1000 }'; }
# Reading plus writing the same files with nothing done between.
prepare_run_copy_en() {
  rm -rf "$build_copy"
  mkdir -p "$build_copy"
  sync
}
run_copy_en() {
  (cd "$tree" && find . -name '*en-US.locPak*' -print0 | xargs -0 cp --parents -t "$build_copy")
}
# e) The backup of the four languages against four walks and one copy.
prepare_run_packsaver() {
  rm -rf "$backup_dir"
  mkdir -p "$backup_dir"
  sync
}
run_packsaver() {
  QT_QPA_PLATFORM=offscreen "$packsaver" --answers "$backup_answers" </dev/null >/dev/null 2>"$work/packsaver.log"
}
prepare_run_find_copy_four() {
  rm -rf "$backup_copy"
  mkdir -p "$backup_copy"
  sync
}
run_find_copy_four() {
  (
    cd "$tree" || exit 1
    files=()
    for lang in en-US zh-CN fr-FR de-DE; do
      mapfile -d '' -O "${#files[@]}" files < <(find . -name "*$lang.locPak*" -print0)
    done
    cp --parents -t "$backup_copy" "${files[@]}"
  )
}

# f) The headless apply of both patch folders (each game language file is
# read and written twice, once per folder) on a fresh copy of the tree,
# against the same reading and writing with nothing done between: one walk of
# the game, then per patch folder a walk that reads its files (cat) and a copy
# of the game's language files into a scratch folder (cp --parents).
fresh_game_copy() {
  rm -rf "$game_copy"
  cp -a "$tree" "$game_copy"
  sync
}
prepare_run_overlayer() { fresh_game_copy; }
run_overlayer() {
  "$overlayer" --apply --cn "$patches" --game "$game_copy" --order patch-a,patch-b \
    --config "$patches/文件分类配置.ini" --rule 保留英文 </dev/null >/dev/null 2>"$work/overlayer.log"
}
prepare_run_read_write_twice() {
  fresh_game_copy
  rm -rf "$rw_copy"
  mkdir -p "$rw_copy/patch-a" "$rw_copy/patch-b"
  sync
}
run_read_write_twice() {
  (
    cd "$game_copy" || exit 1
    mapfile -d '' files < <(find . -name '*en-US.locPak*' -print0)
    for p in patch-a patch-b; do
      find "$patches/$p" -name '*en-US.locPak*' -print0 | xargs -0 cat >/dev/null
      cp --parents -t "$rw_copy/$p" "${files[@]}"
    done
  )
}

prepare() {
  if declare -F "prepare_$1" >/dev/null; then "prepare_$1"; fi
}

# Microseconds of one call of the function $1, on stdout: the figure of
# own_us_$1 when there is such a function, else the whole call's.
elapsed_us() {
  local t0 t1
  prepare "$1"
  t0=$(date +%s%N)
  "$1" || { log "$1 failed"; return 1; }
  t1=$(date +%s%N)
  if declare -F "own_us_$1" >/dev/null; then
    "own_us_$1"
  else
    echo $(((t1 - t0) / 1000))
  fi
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# compare A B: warms both up, times both in turns; sets median_a and
# median_b (milliseconds), or returns 1 when a run fails.
compare() {
  local a=$1 b=$2 i ta="" tb="" x
  prepare "$a"
  "$a" || { log "$a failed"; return 1; }
  prepare "$b"
  "$b" || { log "$b failed"; return 1; }
  for ((i = 0; i < reps; i++)); do
    x=$(elapsed_us "$a") || return 1
    ta+="$x"$'\n'
    x=$(elapsed_us "$b") || return 1
    tb+="$x"$'\n'
  done
  median_a=$(printf '%s' "$ta" | median | awk '{ printf "%.1f", $1 / 1000 }')
  median_b=$(printf '%s' "$tb" | median | awk '{ printf "%.1f", $1 / 1000 }')
}

rows=()
all_met=1
row() { rows+=("$(printf '%-36s %12s %10s  %s' "$@")"); }
# verdict VALUE OP LIMIT: "met" or "NOT met"; clears all_met when not met.
verdict() {
  if awk -v v="$1" -v l="$3" -v op="$2" 'BEGIN { exit !((op == "<=") ? v <= l : v < l) }'; then
    echo "met"
  else
    echo "NOT met"
  fi
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# compared_rows LABEL_A LABEL_B LIMIT: rows for the medians of the last
# compare and their ratio against LIMIT; clears all_met when it is not met.
compared_rows() {
  local r v
  r=$(ratio "$median_a" "$median_b")
  v=$(verdict "$r" "<=" "$3")
  [ "$v" = met ] || all_met=0
  row "$1" "$median_a ms" "" ""
  row "$2" "$median_b ms" "" ""
  row "  ratio" "$r" "<= $3" "$v"
}
unmeasured() {
  row "$1" "n/a" "$2" "not measured: $3"
  all_met=0
}

# a) the package search against find.
if [ -z "$search_walk" ]; then
  unmeasured "search_walk / find" "<= 1.2" "search_walk does not build"
elif compare run_search_walk run_find_en; then
  found=$(find "$tree" -name '*en-US.locPak*' | wc -l)
  matched=$("$search_walk" "$tree" en-US.locPak 2>&1 >/dev/null | tail -n 1)
  [ "$matched" = "$found" ] || log "search_walk found $matched files, find $found"
  compared_rows "search_walk TREE en-US.locPak" "find TREE -name '*en-US.locPak*'" 1.2
else
  unmeasured "search_walk / find" "<= 1.2" "a run failed"
fi

# b) the harvester against two find walks; c) its peak memory.
if [ -z "$harvester" ]; then
  unmeasured "harvester / 2 x find" "<= 2.5" "harvester does not build"
  unmeasured "harvester peak RSS" "< 300 MiB" "harvester does not build"
else
  printf '%s\n%s\n' "$tree" "$export_dir" >"$answers"
  if compare run_harvester run_find_both; then
    compared_rows "harvester --answers F" "find x 2 (en-US, zh-CN)" 2.5
    prepare_run_harvester
    if QT_QPA_PLATFORM=offscreen /usr/bin/time -f %M -o "$work/harvester.rss" \
      "$harvester" --answers "$answers" </dev/null >/dev/null 2>"$work/harvester.log"; then
      rss=$(awk 'END { printf "%.1f", $1 / 1024 }' "$work/harvester.rss")
      v=$(verdict "$rss" "<" 300)
      [ "$v" = met ] || all_met=0
      row "harvester peak RSS" "$rss MiB" "< 300 MiB" "$v"
    else
      unmeasured "harvester peak RSS" "< 300 MiB" "the run failed (see $work/harvester.log)"
    fi
    exported=$(find "$export_dir" -type f -printf '%f (%s bytes) ' 2>/dev/null || true)
    log "exported: ${exported:-nothing}"
  else
    unmeasured "harvester / 2 x find" "<= 2.5" "a run failed (see $work/harvester.log)"
    unmeasured "harvester peak RSS" "< 300 MiB" "not run"
  fi
fi

# d) the full build against copying the English files; its peak memory.
if [ -z "$build_files" ]; then
  unmeasured "build_files / find + cp" "<= 2.0" "build_files does not build"
elif compare run_build_files run_copy_en; then
  compared_rows "build_files (build only)" "find en-US + cp --parents" 2.0
  log "build_files: $(head -n 1 "$work/build_files.log")"
  # The build writes under the English file names (only `Language` changes).
  built=$(find "$build_out" -type f -name 'en-US.locPak' | wc -l)
  english=$(find "$tree" -type f -name 'en-US.locPak' | wc -l)
  [ "$built" = "$english" ] || log "build_files wrote $built files for $english English files"
  prepare_run_build_files
  if /usr/bin/time -f %M -o "$work/build_files.rss" \
    "$build_files" "$tree" "$build_out" >/dev/null 2>"$work/build_files.log"; then
    rss=$(awk 'END { printf "%.1f", $1 / 1024 }' "$work/build_files.rss")
    row "build_files peak RSS" "$rss MiB" "" "for information"
  else
    row "build_files peak RSS" "n/a" "" "the run failed (see $work/build_files.log)"
  fi
else
  unmeasured "build_files / find + cp" "<= 2.0" "a run failed (see $work/build_files.log)"
fi

# e) the backup of four languages against four walks and one copy.
if [ -z "$packsaver" ]; then
  unmeasured "packsaver / 4 x find + cp" "<= 1.3" "packsaver does not build"
else
  printf '%s\n%s\nyes\nyes\n' "$tree" "$backup_dir" >"$backup_answers"
  if compare run_packsaver run_find_copy_four; then
    compared_rows "packsaver --answers F" "find x 4 + cp --parents" 1.3
    saved=$(find "$backup_dir" -type f | wc -l)
    copied=$(find "$backup_copy" -type f | wc -l)
    [ "$saved" = "$copied" ] || log "packsaver saved $saved files, cp copied $copied"
  else
    unmeasured "packsaver / 4 x find + cp" "<= 1.3" "a run failed (see $work/packsaver.log)"
  fi
fi

# f) the headless apply against reading and writing the same files; its peak
# memory. No target: the figures are for information.
if [ -z "$overlayer" ]; then
  unmeasured "overlayer --apply / cat + cp x 2" "" "overlayer does not build"
elif compare run_overlayer run_read_write_twice; then
  row "overlayer --apply (2 patch folders)" "$median_a ms" "" ""
  row "find + (cat patches, cp en-US) x 2" "$median_b ms" "" ""
  row "  ratio" "$(ratio "$median_a" "$median_b")" "" "for information"
  fresh_game_copy
  if /usr/bin/time -f %M -o "$work/overlayer.rss" "$overlayer" --apply --cn "$patches" --game "$game_copy" \
    --order patch-a,patch-b --config "$patches/文件分类配置.ini" --rule 保留英文 </dev/null \
    >"$work/overlayer.out" 2>"$work/overlayer.log"; then
    rss=$(awk 'END { printf "%.1f", $1 / 1024 }' "$work/overlayer.rss")
    row "overlayer --apply peak RSS" "$rss MiB" "" "for information"
    log "overlayer: $(grep -c '号 完成$' "$work/overlayer.out") tasks done, $(grep -c '^------- error:$' "$work/overlayer.out" || true) failed"
  else
    row "overlayer --apply peak RSS" "n/a" "" "the run failed (see $work/overlayer.log)"
  fi
else
  unmeasured "overlayer --apply / cat + cp x 2" "" "a run failed (see $work/overlayer.log)"
fi
# f2) the preview of that apply: the same run as a dry run with its
# key-by-key report, against the apply itself. Targets: at most 1.1 times;
# peak memory under 150 MiB (the report is written entry by entry).
# Both run on a copy of hard links to the tree, made in a moment: the apply
# replaces every file it writes by a rename and changes none in place.
linked_game_copy() {
  rm -rf "$game_copy"
  cp -al "$tree" "$game_copy"
  sync
}
preview_args=(--apply --cn "$patches" --game "$game_copy" --order patch-a,patch-b
  --config "$patches/文件分类配置.ini" --rule 保留英文 --dry-run --report "$work/preview.json")
prepare_run_overlayer_preview() { linked_game_copy; }
run_overlayer_preview() { "$overlayer" "${preview_args[@]}" </dev/null >/dev/null 2>"$work/overlayer-preview.log"; }
prepare_run_overlayer_linked() { linked_game_copy; }
run_overlayer_linked() { run_overlayer; }
if [ -z "$overlayer" ]; then
  unmeasured "overlayer preview / apply" "<= 1.1" "overlayer does not build"
elif compare run_overlayer_preview run_overlayer_linked; then
  compared_rows "overlayer --apply --dry-run --report" "overlayer --apply (2 patch folders)" 1.1
  linked_game_copy
  if /usr/bin/time -f %M -o "$work/overlayer-preview.rss" "$overlayer" "${preview_args[@]}" </dev/null >/dev/null \
    2>"$work/overlayer-preview.log"; then
    rss=$(awk 'END { printf "%.1f", $1 / 1024 }' "$work/overlayer-preview.rss")
    v=$(verdict "$rss" "<" 150)
    [ "$v" = met ] || all_met=0
    row "overlayer preview peak RSS" "$rss MiB" "< 150 MiB" "$v"
    log "preview report: $(du -h "$work/preview.json" | cut -f1)"
    diff -rq "$tree" "$game_copy" >/dev/null || log "the preview changed the game copy"
  else
    row "overlayer preview peak RSS" "n/a" "" "the run failed (see $work/overlayer-preview.log)"
  fi
else
  unmeasured "overlayer preview / apply" "<= 1.1" "a run failed (see $work/overlayer-preview.log)"
fi
rm -rf "$game_copy" "$rw_copy"

# g) the translation client's own cost per text against the stand-in service
# on loopback, the one-second pause set to zero (3000 texts, one connection
# each). Target: under 2 ms a text.
if [ -z "$translate_client" ]; then
  unmeasured "translate_client (per text)" "< 2 ms" "translate_client does not build"
elif "$translate_client" 3000 >"$work/translate_client.out" 2>"$work/translate_client.log"; then
  per_text=$(tail -n 1 "$work/translate_client.out")
  v=$(verdict "$per_text" "<" 2)
  [ "$v" = met ] || all_met=0
  row "translate_client, 3000 texts" "$per_text ms" "< 2 ms" "$v (per text)"
else
  unmeasured "translate_client (per text)" "< 2 ms" "the run failed (see $work/translate_client.log)"
fi

# h) the intermediate save of autotrans as autotrans makes it (the packages'
# texts kept from the save before, 300 pairs changed since) of a machine
# collection of 600,000 pairs against writing the same bytes with plain
# stdio; for information the first save of a run (every package serialized)
# and a whole write that keeps nothing. The program takes its own medians of
# BENCH_REPS runs.
if [ -z "$machine_save" ]; then
  unmeasured "machine_save / plain write" "< 1.5" "machine_save does not build"
else
  mkdir -p "$work/machine-save"
  if "$machine_save" "$work/machine-save" 600000 "$reps" >"$work/machine_save.out" 2>"$work/machine_save.log"; then
    read -r save_ms plain_ms first_ms whole_ms < <(tail -n 1 "$work/machine_save.out")
    r=$(ratio "$save_ms" "$plain_ms")
    v=$(verdict "$r" "<" 1.5)
    [ "$v" = met ] || all_met=0
    row "machine_save (600,000 pairs)" "$save_ms ms" "" ""
    row "plain write of the same bytes" "$plain_ms ms" "" ""
    row "  ratio" "$r" "< 1.5" "$v"
    row "machine_save, first save of a run" "$first_ms ms" "" "for information ($(ratio "$first_ms" "$plain_ms")x)"
    row "whole write, nothing kept" "$whole_ms ms" "" "for information ($(ratio "$whole_ms" "$plain_ms")x)"
    log "machine_save: $(head -n 1 "$work/machine_save.out")"
  else
    unmeasured "machine_save / plain write" "< 1.5" "the run failed (see $work/machine_save.log)"
  fi
  rm -rf "$work/machine-save"
fi

# i) sheetgen on the harvested collections of the large tree against a bare
# libxlsxwriter program writing the same rows; reading every workbook back
# against `unzip -p` of their sheet parts; the peak memory of both.
sheet_work=$work/sheet-work
sheet_rows=$work/review-rows.bin
bare_out=$work/bare-xlsx
sheet_answers=$work/sheetgen-answers.txt
run_sheetgen() {
  QT_QPA_PLATFORM=offscreen "$sheetgen" --answers "$sheet_answers" </dev/null >/dev/null 2>"$work/sheetgen.log"
}
prepare_run_bare_xlsx_write() {
  rm -rf "$bare_out"
  mkdir -p "$bare_out"
}
run_bare_xlsx_write() { "$bare_xlsx_write" "$sheet_rows" "$bare_out"; }
run_read_workbooks() { "$read_workbooks" "$sheet_work" >/dev/null 2>"$work/read_workbooks.log"; }
run_unzip_sheets() {
  local f
  for f in "$sheet_work"/翻译参照表*.xlsx; do
    unzip -p "$f" xl/worksheets/sheet1.xml xl/sharedStrings.xml >/dev/null
  done
}
if [ -z "$sheetgen" ] || [ -z "$harvester" ] || [ -z "$dump_review_rows" ] || [ -z "$bare_xlsx_write" ] ||
  [ -z "$read_workbooks" ]; then
  unmeasured "sheetgen / bare libxlsxwriter" "<= 1.3" "a program does not build"
  unmeasured "read_xlsx_to_array / unzip -p" "<= 2.5" "a program does not build"
else
  # The working folder: the harvested collections of the large tree.
  rm -rf "$sheet_work"
  mkdir -p "$sheet_work"
  printf '%s\n%s\n' "$tree" "$sheet_work" >"$work/sheet-harvest.txt"
  QT_QPA_PLATFORM=offscreen "$harvester" --answers "$work/sheet-harvest.txt" </dev/null >/dev/null 2>&1
  printf '%s\n' "$sheet_work" >"$sheet_answers"
  "$dump_review_rows" "$sheet_work" "$sheet_rows" 2>"$work/dump_review_rows.log"
  log "review rows: $(cat "$work/dump_review_rows.log")"
  if compare run_sheetgen run_bare_xlsx_write; then
    compared_rows "sheetgen --answers F" "bare libxlsxwriter, same rows" 1.3
    log "workbooks: $(find "$sheet_work" -name '翻译参照表*.xlsx' | wc -l)"
    if /usr/bin/time -f %M -o "$work/sheetgen.rss" env QT_QPA_PLATFORM=offscreen "$sheetgen" \
      --answers "$sheet_answers" </dev/null >/dev/null 2>"$work/sheetgen.log"; then
      rss=$(awk 'END { printf "%.1f", $1 / 1024 }' "$work/sheetgen.rss")
      v=$(verdict "$rss" "<" 400)
      [ "$v" = met ] || all_met=0
      row "sheetgen peak RSS" "$rss MiB" "< 400 MiB" "$v"
    else
      unmeasured "sheetgen peak RSS" "< 400 MiB" "the run failed (see $work/sheetgen.log)"
    fi
  else
    unmeasured "sheetgen / bare libxlsxwriter" "<= 1.3" "a run failed (see $work/sheetgen.log)"
  fi
  if compare run_read_workbooks run_unzip_sheets; then
    compared_rows "read_xlsx_to_array (all workbooks)" "unzip -p of the sheet parts" 2.5
    log "rows read back: $(tail -n 1 "$work/read_workbooks.log")"
    if /usr/bin/time -f %M -o "$work/read_workbooks.rss" "$read_workbooks" "$sheet_work" >/dev/null 2>&1; then
      rss=$(awk 'END { printf "%.1f", $1 / 1024 }' "$work/read_workbooks.rss")
      v=$(verdict "$rss" "<" 400)
      [ "$v" = met ] || all_met=0
      row "read_xlsx_to_array peak RSS" "$rss MiB" "< 400 MiB" "$v"
    fi
  else
    unmeasured "read_xlsx_to_array / unzip -p" "<= 2.5" "a run failed (see $work/read_workbooks.log)"
  fi
  rm -rf "$bare_out"
fi

# j) draftmerge of the large tree, every text taken (simple filter off), into
# the final collection that its warm-up run leaves, against the harvester's
# export of the same tree: both walk the tree, read its language files and
# write their collections whole. Its peak memory for information.
merge_work=$work/merge-work
merge_answers=$work/draftmerge-answers.txt
draftmerge=$(build_program draftmerge)
run_draftmerge() {
  QT_QPA_PLATFORM=offscreen "$draftmerge" --answers "$merge_answers" </dev/null >/dev/null 2>"$work/draftmerge.log"
}
if [ -z "$draftmerge" ] || [ -z "$harvester" ]; then
  unmeasured "draftmerge / harvester" "<= 1.5" "draftmerge or harvester does not build"
else
  # The working folder: the source collection of the tree, no final
  # collection yet.
  printf '%s\n%s\n' "$tree" "$export_dir" >"$answers"
  prepare_run_harvester
  run_harvester || log "harvester failed (see $work/harvester.log)"
  rm -rf "$merge_work"
  mkdir -p "$merge_work"
  cp "$export_dir/原文集.locPak" "$merge_work/" 2>/dev/null || log "no source collection for draftmerge"
  printf '%s\n%s\nno\n' "$tree" "$merge_work" >"$merge_answers"
  if compare run_draftmerge run_harvester; then
    compared_rows "draftmerge --answers F (no filter)" "harvester --answers F" 1.5
    log "draftmerge: final collection of $(stat -c %s "$merge_work/定稿集.locPak") bytes"
    if QT_QPA_PLATFORM=offscreen /usr/bin/time -f %M -o "$work/draftmerge.rss" \
      "$draftmerge" --answers "$merge_answers" </dev/null >/dev/null 2>"$work/draftmerge.log"; then
      rss=$(awk 'END { printf "%.1f", $1 / 1024 }' "$work/draftmerge.rss")
      row "draftmerge peak RSS" "$rss MiB" "" "for information"
    else
      row "draftmerge peak RSS" "n/a" "" "the run failed (see $work/draftmerge.log)"
    fi
  else
    unmeasured "draftmerge / harvester" "<= 1.5" "a run failed (see $work/draftmerge.log)"
  fi
fi
rm -rf "$merge_work"

# k) finalizer in place on the large tree with its review workbooks, the
# official and machine texts in use and verification numbers on (so two
# builder passes, the French files and the German ones, which run side by
# side since the first writes no English file), as a whole
# process, against the sum of its two floors measured in the same run: reading
# the same workbooks back (read_workbooks) and one full build of the same
# files (build_files, its own elapsed time). Target: within 1.3 times that
# sum; peak memory under 1 GiB. The game folder is a hard-link copy of the
# tree, made once: every file finalizer writes replaces its link by atomic
# rename, so the tree itself is never changed. With the French override the
# English files stay as they are, so every run does the same work on the
# same input.
final_work=$work/final-work
final_game=$work/final-game
final_answers=$work/finalizer-answers.txt
finalizer=$(build_program finalizer)
review_collections=$(build_program review_collections)
run_finalizer() {
  QT_QPA_PLATFORM=offscreen "$finalizer" --answers "$final_answers" </dev/null >/dev/null 2>"$work/finalizer.log"
}
run_final_read_workbooks() { "$read_workbooks" "$final_work" >/dev/null 2>"$work/final_read_workbooks.log"; }
if [ -z "$finalizer" ] || [ -z "$review_collections" ] || [ -z "$harvester" ] || [ -z "$sheetgen" ] ||
  [ -z "$read_workbooks" ] || [ -z "$build_files" ]; then
  unmeasured "finalizer / (read + build)" "<= 1.3" "a program does not build"
  unmeasured "finalizer peak RSS" "< 1024 MiB" "a program does not build"
else
  # The working folder: the harvested collections, a machine translation of
  # every plain-English text and final pairs for every fifth text, laid out
  # by sheetgen.
  rm -rf "$final_work"
  mkdir -p "$final_work"
  printf '%s\n%s\n' "$tree" "$final_work" >"$work/final-harvest.txt"
  QT_QPA_PLATFORM=offscreen "$harvester" --answers "$work/final-harvest.txt" </dev/null >/dev/null 2>&1
  "$review_collections" "$final_work" >/dev/null 2>"$work/review_collections.log"
  log "review collections: $(cat "$work/review_collections.log")"
  printf '%s\n' "$final_work" >"$work/final-sheetgen.txt"
  QT_QPA_PLATFORM=offscreen "$sheetgen" --answers "$work/final-sheetgen.txt" </dev/null >/dev/null 2>&1
  log "finalizer workbooks: $(find "$final_work" -name '翻译参照表*.xlsx' | wc -l)"
  rm -rf "$final_game"
  cp -al "$tree" "$final_game"
  # In place: build no; machine, official, font fix, numbers, French yes.
  printf '%s\n%s\nno\nyes\nyes\nyes\nyes\nyes\nyes\n' "$final_work" "$final_game" >"$final_answers"
  measured=1
  for f in run_finalizer run_final_read_workbooks run_build_files; do
    prepare "$f"
    "$f" || { log "$f failed"; measured=0; }
  done
  tf=""
  tr=""
  tb=""
  for ((i = 0; i < reps && measured; i++)); do
    x=$(elapsed_us run_finalizer) || { measured=0; break; }
    tf+="$x"$'\n'
    x=$(elapsed_us run_final_read_workbooks) || { measured=0; break; }
    tr+="$x"$'\n'
    x=$(elapsed_us run_build_files) || { measured=0; break; }
    tb+="$x"$'\n'
  done
  if [ "$measured" = 1 ]; then
    median_f=$(printf '%s' "$tf" | median | awk '{ printf "%.1f", $1 / 1000 }')
    median_r=$(printf '%s' "$tr" | median | awk '{ printf "%.1f", $1 / 1000 }')
    median_b=$(printf '%s' "$tb" | median | awk '{ printf "%.1f", $1 / 1000 }')
    floors=$(awk -v a="$median_r" -v b="$median_b" 'BEGIN { printf "%.1f", a + b }')
    r=$(ratio "$median_f" "$floors")
    v=$(verdict "$r" "<=" 1.3)
    [ "$v" = met ] || all_met=0
    row "finalizer --answers F (in place)" "$median_f ms" "" ""
    row "read_workbooks, same workbooks" "$median_r ms" "" ""
    row "build_files (build only)" "$median_b ms" "" ""
    row "  ratio to read + build" "$r" "<= 1.3" "$v"
    if /usr/bin/time -f %M -o "$work/finalizer.rss" env QT_QPA_PLATFORM=offscreen "$finalizer" \
      --answers "$final_answers" </dev/null >"$work/finalizer.out" 2>"$work/finalizer.log"; then
      rss=$(awk 'END { printf "%.1f", $1 / 1024 }' "$work/finalizer.rss")
      v=$(verdict "$rss" "<" 1024)
      [ "$v" = met ] || all_met=0
      row "finalizer peak RSS" "$rss MiB" "< 1024 MiB" "$v"
      log "finalizer: $(tr '\r' '\n' <"$work/finalizer.out" | grep -a '词典分析进度：' | tail -n 1)"
      log "finalizer: $(find "$final_game" -name 'de-DE.locPak' -newer "$final_answers" | wc -l) German files written"
    else
      unmeasured "finalizer peak RSS" "< 1024 MiB" "the run failed (see $work/finalizer.log)"
    fi
  else
    unmeasured "finalizer / (read + build)" "<= 1.3" "a run failed (see $work/finalizer.log)"
    unmeasured "finalizer peak RSS" "< 1024 MiB" "not run"
  fi
fi
rm -rf "$final_game" "$final_work"

# l) statusboard against its reading floor, and its peak memory with every
# state of a pair present and with a final pair for every text:
# bench/statusboard_floor.sh, its rows taken into the report.
if BENCH_TMP="$work" BENCH_REPS="$reps" "$repo/bench/statusboard_floor.sh" "$build" >"$work/statusboard_floor.out" \
  2>"$work/statusboard_floor.log"; then
  :
else
  all_met=0
fi
while IFS= read -r line; do rows+=("$line"); done <"$work/statusboard_floor.out"
[ -s "$work/statusboard_floor.out" ] || unmeasured "statusboard / floor" "<= 1.5" "see $work/statusboard_floor.log"

# --- Report ------------------------------------------------------------------------
summary=$(tail -n 1 "$work/generate.log" 2>/dev/null || true)
echo
echo "large tree: $tree (generation: $generation)"
[ -z "$summary" ] || echo "  $summary"
echo "median of $reps runs after one warm-up run each"
echo
printf '%-36s %12s %10s  %s\n' "measure" "median" "target" "result"
printf '%s\n' "${rows[@]}"
[ "$all_met" = 1 ]
