#!/usr/bin/env bash
# The toolkit's main job on a built-in sample: generates a small synthetic
# game folder and runs the pipeline on it in scripted mode (no display), then
# machine-translates two of its packages with autotrans against a stand-in
# translation service on loopback that this script starts and stops, lays
# two generated sample patch folders onto a copy of it with the patch
# applier's headless apply, and restores that copy from packsaver's backup.
# finalizer then reads the review workbooks back into build folders, and the
# headless apply lays one of them onto another copy.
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
patches=$sample/patches
patched=$sample/game-patched
finalized=$sample/finalizer-build
final_patches=$sample/finalizer-patches
final_game=$sample/game-finalized
rm -rf "$game" "$backup" "$work" "$patches" "$patched" "$finalized" "$final_patches" "$final_game"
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

echo "== autotrans: machine translation against a STAND-IN translation service on loopback"
echo "   (not the real service: there is no internet here; the stand-in answers \"译：\" + the English text)"
# The program pauses one second before every request, so it translates only
# two packages of the sample game, harvested into a working folder of their own.
game_at=$sample/game-autotrans
work_at=$sample/work-autotrans
rm -rf "$game_at" "$work_at"
mkdir -p "$work_at"
for package in tower-radio-ext pilot-logbook; do
  from=$(find "$game" -type d -name "$package" -print -quit)
  mkdir -p "$game_at/$package"
  cp "$from"/*.locPak "$game_at/$package/"
done
printf '%s\n%s\n' "$game_at" "$work_at" >"$sample/harvester-autotrans.answers"
"$bin/harvester" --answers "$sample/harvester-autotrans.answers" >/dev/null 2>&1
rm -f "$sample/standin.port"
"$bin/translate_standin" "$sample/standin.port" &
standin_pid=$!
trap 'kill "$standin_pid" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -s "$sample/standin.port" ] && break; sleep 0.1; done
[ -s "$sample/standin.port" ] || { echo "the stand-in service did not start" >&2; exit 1; }
port=$(cat "$sample/standin.port")
echo "stand-in service: http://127.0.0.1:$port (test credentials)"
credentials=$sample/百度翻译用户密匙.ini
printf '[user]\napp_id = standin-app\nsecret_key = standin-key\napi_host = 127.0.0.1:%s\n' "$port" >"$credentials"
printf '%s\n%s\n' "$work_at" "$credentials" >"$sample/autotrans.answers"
"$bin/autotrans" --answers "$sample/autotrans.answers" >"$sample/autotrans.out" 2>"$sample/autotrans.log"
kill "$standin_pid" 2>/dev/null || true
wait "$standin_pid" 2>/dev/null || true
grep -q '存储百度翻译(6/6)！' "$sample/autotrans.out" || { echo "autotrans did not finish" >&2; exit 1; }
source_texts=$(grep -c '^    "' "$work_at/原文集.locPak" || true)
translated=$(grep -c '^    ".*": \[' "$work_at/百度集.locPak" || true)
echo "translated $translated of $source_texts English texts (the others are not plain English and are never sent)"
echo "machine collection: $work_at/百度集.locPak"
# The machine translations join the working folder, so that the workbooks and
# finalizer can use them.
cp "$work_at/百度集.locPak" "$work/"

echo "== sheetgen: lay every text out in the review workbooks of the working folder"
printf '%s\n' "$work" >"$sample/sheetgen.answers"
"$bin/sheetgen" --answers "$sample/sheetgen.answers" >"$sample/sheetgen.out" 2>"$sample/sheetgen.log"
grep -q '^\[info\] 完成 | xlsx表格集合已经导出完成！$' "$sample/sheetgen.log" || { echo "sheetgen did not finish" >&2; exit 1; }
grep -a -o '表格总行数：[0-9/]*' "$sample/sheetgen.out"
mapfile -t workbooks < <(find "$work" -maxdepth 1 -name '翻译参照表*.xlsx' | LC_ALL=C sort)
[ ${#workbooks[@]} -gt 0 ] || { echo "no review workbook written" >&2; exit 1; }
echo "review workbooks: ${workbooks[*]}"
echo

echo "== finalizer: read the workbooks back into a build folder (official and machine texts,"
echo "   Chinese font fix, French override, verification numbers)"
# Workbook folder, game folder, build: yes, build folder, partial: no, machine:
# yes, official: yes, font fix: yes, numbers: yes, French: yes, confirm: yes.
printf '%s\n%s\nyes\n%s\nno\nyes\nyes\nyes\nyes\nyes\nyes\n' "$work" "$game" "$finalized" >"$sample/finalizer.answers"
"$bin/finalizer" --answers "$sample/finalizer.answers" >"$sample/finalizer.out" 2>"$sample/finalizer.log"
grep -q '^\[info\] 完成 | 操作已完成！祝你游戏愉快！$' "$sample/finalizer.log" || { echo "finalizer did not finish" >&2; exit 1; }
tr '\r' '\n' <"$sample/finalizer.out" | grep -a '词典分析进度：' | tail -n 1 | sed 's/^ //'
french=$(find "$finalized" -type f -name 'fr-FR.locPak' | wc -l)
german=$(find "$finalized" -type f -name 'de-DE.locPak' | wc -l)
[ "$french" -gt 0 ] && [ "$german" -gt 0 ] || { echo "finalizer wrote no French or German file" >&2; exit 1; }
echo "build folder: $finalized ($french French files with the translation, $german German files with verification numbers)"
example=$(cd "$finalized" && find . -type f -name 'de-DE.locPak' | LC_ALL=C sort | head -n 1)
example=${example#./}
echo "example, $example:"
grep -m 2 '【' "$finalized/$example" | sed 's/^ */  /'
# The patch applier takes the English files of a patch folder, so it gets a
# second build of the same workbooks that writes the translation as the
# English files (font fix on, no French override, no numbers).
printf '%s\n%s\nyes\n%s\nno\nyes\nyes\nyes\nno\nno\nyes\n' "$work" "$game" "$final_patches/finalizer" \
  >"$sample/finalizer-en.answers"
"$bin/finalizer" --answers "$sample/finalizer-en.answers" >"$sample/finalizer-en.out" 2>"$sample/finalizer-en.log"
grep -q '^\[info\] 完成 | 操作已完成！祝你游戏愉快！$' "$sample/finalizer-en.log" || { echo "finalizer did not finish" >&2; exit 1; }
echo "English build for the patch applier: $final_patches/finalizer ($(find "$final_patches" -type f | wc -l) files)"
cp -a "$game" "$final_game"
env -u DISPLAY -u QT_QPA_PLATFORM "$bin/overlayer" --apply --cn "$final_patches" --game "$final_game" --no-filter \
  >"$sample/overlayer-finalizer.out" 2>"$sample/overlayer-finalizer.log" || { cat "$sample/overlayer-finalizer.log" >&2; exit 1; }
[ "$(tail -n 1 "$sample/overlayer-finalizer.out")" = "STATUS: 999" ] || { echo "the apply did not finish" >&2; exit 1; }
applied=0
while IFS= read -r rel; do
  cmp -s "$game/$rel" "$final_game/$rel" || applied=$((applied + 1))
done < <(cd "$game" && find . -type f -name 'en-US.locPak')
[ "$applied" -gt 0 ] || { echo "the finalizer build changed no game file" >&2; exit 1; }
echo "finalizer build applied by overlayer --apply: $applied game language files changed in $final_game"
echo

echo "== overlayer: lay two sample patch folders onto a copy of the game (no window)"
"$bin/make_sample_game" "$patches" patches --from "$game"
cp -a "$game" "$patched"
# The rule of the generated configuration holds back some keys in English.
env -u DISPLAY -u QT_QPA_PLATFORM "$bin/overlayer" --apply --cn "$patches" --game "$patched" \
  --order patch-a,patch-b --config "$patches/文件分类配置.ini" --rule 保留英文 \
  >"$sample/overlayer.out" 2>"$sample/overlayer.log" || { cat "$sample/overlayer.log" >&2; exit 1; }
[ "$(tail -n 1 "$sample/overlayer.out")" = "STATUS: 999" ] || { echo "the apply did not finish" >&2; exit 1; }
echo "tasks done: $(grep -c '号 完成$' "$sample/overlayer.out"), failed: $(grep -c '^------- error:$' "$sample/overlayer.out" || true)"

# "key<TAB>text" of every member line of a language file, "\/" read as "/".
members() { sed -nE 's/^[[:space:]]*"([^"]+)": "(.*)",?\r?$/\1\t\2/p' "$1" | sed 's#\\/#/#g'; }
changed=()
while IFS= read -r rel; do
  cmp -s "$game/$rel" "$patched/$rel" || changed+=("$rel")
done < <(cd "$game" && find . -type f -name 'en-US.locPak*' | LC_ALL=C sort)
total=$(cd "$game" && find . -type f -name 'en-US.locPak*' | wc -l)
[ ${#changed[@]} -gt 0 ] || { echo "no game file changed" >&2; exit 1; }
echo "game language files changed: ${#changed[@]} of $total"
example=${changed[0]#./}
echo "example, $example:"
awk -F'\t' 'NR == FNR { before[$1] = $2; next }
  $1 != "Language" && ($1 in before) && before[$1] != $2 { printf "  %s: %s → %s\n", $1, before[$1], $2; exit }' \
  <(members "$game/$example") <(members "$patched/$example")
echo

echo "== packsaver --restore: put the backup made at the start back into the patched copy"
# The answers file says yes to the one question the restore asks before it writes.
printf 'yes\n' >"$sample/restore.answers"
"$bin/packsaver" --restore --backup "$backup" --game "$patched" --answers "$sample/restore.answers" \
  >"$sample/restore.out" 2>"$sample/restore.log" || { cat "$sample/restore.out" "$sample/restore.log" >&2; exit 1; }
grep '^\[question\]' "$sample/restore.log"
grep -a '^备份中的语言文件' "$sample/restore.out"
grep -a '^还原[0-9]*个，' "$sample/restore.out"
# Every language file of the restored copy is byte for byte the original's again.
language_files() { (cd "$1" && find . -type f \( -name '*en-US.locPak*' -o -name '*zh-CN.locPak*' -o -name '*fr-FR.locPak*' \
  -o -name '*de-DE.locPak*' \) | LC_ALL=C sort); }
diff <(language_files "$game") <(language_files "$patched") >/dev/null || { echo "the language files differ in name" >&2; exit 1; }
restored_total=0
while IFS= read -r rel; do
  cmp -s "$game/$rel" "$patched/$rel" || { echo "not restored: $rel" >&2; exit 1; }
  restored_total=$((restored_total + 1))
done < <(language_files "$game")
echo "after the restore all $restored_total language files of $patched are byte-identical to the original sample game"
echo
echo "source collection:   $work/原文集.locPak"
echo "official collection: $work/原译集.locPak"
echo "machine collection:  $work_at/百度集.locPak (stand-in service)"

echo "review workbooks:    $work/翻译参照表*.xlsx (${#workbooks[@]})"
echo "final collection:    $work/定稿集.locPak"
echo "finalizer build:     $finalized (French override, verification numbers in the German files)"
echo "English build:       $final_patches/finalizer"
echo "finalized game copy: $final_game (the English build applied by overlayer --apply)"
echo "patched game copy:   $patched (restored from $backup)"
echo "console output and dialogs of each tool: $sample/<tool>.out and $sample/<tool>.log"
