#!/usr/bin/env bash
# The toolkit's main job on a built-in sample: generates a small synthetic
# game folder and runs the pipeline on it in scripted mode (no display).
#
#   scripts/sample-run.sh              install, build, then run
#   scripts/sample-run.sh BUILD_DIR    run with the programs already built there
#
# Everything goes to SAMPLE_DIR (default: a fresh temporary folder).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -ge 1 ]; then
  build=$1
else
  build=${BUILD_DIR:-$root/build}
  BUILD_DIR=$build "$root/scripts/build.sh"
fi
bin=$build/bin
sample=${SAMPLE_DIR:-$(mktemp -d "${TMPDIR:-/tmp}/skyglot-sample.XXXXXX")}
game=$sample/game
backup=$sample/backup
work=$sample/work
rm -rf "$game" "$backup" "$work"
mkdir -p "$work"

echo "== sample game folder: $game"
"$bin/make_sample_game" "$game" small

echo "== packsaver: back up all four languages before anything changes"
printf '%s\n%s\nyes\nyes\n' "$game" "$backup" >"$sample/packsaver.answers"
"$bin/packsaver" --answers "$sample/packsaver.answers" >"$sample/packsaver.out" 2>"$sample/packsaver.log"
tail -n 1 "$sample/packsaver.out"
grep -q '^\[info\] 成功 | 备份成功！$' "$sample/packsaver.log" || { echo "backup failed" >&2; exit 1; }
echo "backup: $backup ($(find "$backup" -type f | wc -l) files)"
echo

echo "== harvester: export the English and the official Chinese texts"
printf '%s\n%s\n' "$game" "$work" >"$sample/harvester.answers"
"$bin/harvester" --answers "$sample/harvester.answers" >"$sample/harvester.out" 2>"$sample/harvester.log"
tail -n 3 "$sample/harvester.out"
for f in "原文集.locPak" "原译集.locPak"; do
  [ -s "$work/$f" ] || { echo "missing: $work/$f" >&2; exit 1; }
done
echo
echo "source collection:   $work/原文集.locPak"
echo "official collection: $work/原译集.locPak"
echo "console output and dialogs of each tool: $sample/<tool>.out and $sample/<tool>.log"
