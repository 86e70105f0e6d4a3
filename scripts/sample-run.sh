#!/usr/bin/env bash
# The toolkit's main job on a built-in sample: generates a small synthetic
# game folder and runs the whole pipeline on it in scripted mode (no display,
# no questions), in one working folder: packsaver backs the game up, harvester
# exports its texts, autotrans machine-translates them in batches against a
# stand-in translation service on loopback that this script starts and stops,
# sheetgen lays everything out in review workbooks, a reviewer's correction is
# typed into them, finalizer builds a shareable build folder and a merge-only
# folder, draftmerge merges the latter back into the final collection,
# sheetgen runs again and shows the final translations, statusboard reports
# where the translation stands before and after a simulated game update
# (three English texts of the source collection change) and writes a review
# set of the rows that need review, and overlayer --apply
# lays the English build onto a copy of the game. Then two generated patch
# folders are previewed (a dry run with its key-by-key report) and laid onto
# another copy, which packsaver --restore puts back from the backup. A summary at the end says what was made and where it lies.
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
merge=$sample/merge-only
rm -rf "$game" "$backup" "$work" "$patches" "$patched" "$finalized" "$final_patches" "$final_game" "$merge"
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
# The credentials file has a section [service] with the premium plan's
# figures (10 requests a second, 6,000 characters a request), which the
# stand-in enforces as well: every English text of the sample goes, many to a
# request and each English text once, in a few seconds. The estimate's
# question is answered yes.
rm -f "$sample/standin.port"
"$bin/translate_standin" "$sample/standin.port" 0 --rps 10 &
standin_pid=$!
trap 'kill "$standin_pid" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -s "$sample/standin.port" ] && break; sleep 0.1; done
[ -s "$sample/standin.port" ] || { echo "the stand-in service did not start" >&2; exit 1; }
port=$(cat "$sample/standin.port")
echo "stand-in service: http://127.0.0.1:$port (test credentials)"
credentials=$sample/百度翻译用户密匙.ini
printf '[user]\napp_id = standin-app\nsecret_key = standin-key\napi_host = 127.0.0.1:%s\n[service]\nplan = premium\n' \
  "$port" >"$credentials"
printf '%s\n%s\nyes\n' "$work" "$credentials" >"$sample/autotrans.answers"
autotrans_status=0
autotrans_start=$(date +%s.%N)
"$bin/autotrans" --answers "$sample/autotrans.answers" >"$sample/autotrans.out" 2>"$sample/autotrans.log" \
  || autotrans_status=$?
autotrans_seconds=$(awk -v a="$autotrans_start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }')
kill "$standin_pid" 2>/dev/null || true
wait "$standin_pid" 2>/dev/null || true
[ "$autotrans_status" -eq 0 ] && grep -q '存储百度翻译(6/6)！' "$sample/autotrans.out" \
  || { echo "autotrans did not finish" >&2; exit 1; }
grep -a -E '^(翻译估算|待翻译：|沿用|需发送|请求次数|按每秒)' "$sample/autotrans.out"
exported=$(grep -c '^    "' "$work/原文集.locPak" || true)
translated=$(grep -c '^    ".*": \[' "$work/百度集.locPak" || true)
echo "translated $translated of the $exported English texts in $autotrans_seconds s" \
  "(the others are not plain English and are never sent)"
echo "machine collection: $work/百度集.locPak"
echo

echo "== sheetgen: lay every text out in the review workbooks of the working folder"
printf '%s\n' "$work" >"$sample/sheetgen.answers"
"$bin/sheetgen" --answers "$sample/sheetgen.answers" >"$sample/sheetgen.out" 2>"$sample/sheetgen.log"
grep -q '^\[info\] 完成 | xlsx表格集合已经导出完成！$' "$sample/sheetgen.log" || { echo "sheetgen did not finish" >&2; exit 1; }
rows_written=$(grep -a -o '表格总行数：[0-9/]*' "$sample/sheetgen.out" | tail -n 1)
echo "$rows_written"
mapfile -t workbooks < <(find "$work" -maxdepth 1 -name '翻译参照表*.xlsx' | LC_ALL=C sort)
[ ${#workbooks[@]} -gt 0 ] || { echo "no review workbook written" >&2; exit 1; }
echo "review workbooks: ${workbooks[*]}"
echo

echo "== review: a reviewer types one correction into the \"人工修正\" column"
correction='人工修正的示例译文'
picked=$("$bin/type_correction" set "$work" "$correction") || { echo "no correction typed" >&2; exit 1; }
IFS=$'\t' read -r fixed_package fixed_key fixed_number <<<"$picked"
echo "corrected: $fixed_package / $fixed_key (verification number $fixed_number) → $correction"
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
grep -rqF --include='de-DE.locPak' "【$fixed_number】$correction" "$finalized" \
  || { echo "the correction is missing from the German verification files" >&2; exit 1; }
grep -qF "$correction" "$work/定稿集.locPak" || { echo "the correction is missing from the final collection" >&2; exit 1; }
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
built=$(find "$final_patches" -type f | wc -l)
grep -rqF --include='en-US.locPak' "$correction" "$final_patches" \
  || { echo "the correction is missing from the English build" >&2; exit 1; }
echo "English build for the patch applier: $final_patches/finalizer ($built files)"
# The merge-only folder: the corrected texts alone, for draftmerge.
# Build: yes, partial: yes, merge-only: yes, font fix: no, confirm: yes.
printf '%s\n%s\nyes\n%s\nyes\nyes\nno\nyes\n' "$work" "$game" "$merge" >"$sample/finalizer-merge.answers"
"$bin/finalizer" --answers "$sample/finalizer-merge.answers" >"$sample/finalizer-merge.out" 2>"$sample/finalizer-merge.log"
grep -q '^\[info\] 完成 | 操作已完成！祝你游戏愉快！$' "$sample/finalizer-merge.log" || { echo "finalizer did not finish" >&2; exit 1; }
# "key<TAB>text" of every member line of a language file, "\/" read as "/".
members() { sed -nE 's/^[[:space:]]*"([^"]+)": "(.*)",?\r?$/\1\t\2/p' "$1" | sed 's#\\/#/#g'; }
# "key<TAB>text" of the member lines of the "Strings" object alone.
strings_members() { awk '/^    "Strings": \{/ { s = 1; next } s && /^    \}/ { s = 0 } s' "$1" | members /dev/stdin; }
merge_texts=$(find "$merge" -type f -name 'en-US.locPak' -print0 | while IFS= read -r -d '' f; do strings_members "$f"; done)
[ "$merge_texts" = "$fixed_key	$correction" ] \
  || { echo "the merge-only folder holds more than the correction:" >&2; echo "$merge_texts" >&2; exit 1; }
echo "merge-only folder: $merge (the one correction)"
echo

echo "== draftmerge: merge the merge-only folder into the final collection (simple filter on)"
printf '%s\n%s\nyes\n' "$merge" "$work" >"$sample/draftmerge.answers"
"$bin/draftmerge" --answers "$sample/draftmerge.answers" >"$sample/draftmerge.out" 2>"$sample/draftmerge.log"
grep -q '^\[info\] 融合完成 | 融合完成，请继续生成xlsx$' "$sample/draftmerge.log" || { echo "draftmerge did not finish" >&2; exit 1; }
tr '\r' '\n' <"$sample/draftmerge.out" | grep -a '进度：' | tail -n 1 | sed 's/^ //'
grep -qF "$correction" "$work/定稿集.locPak" || { echo "the correction is missing from the final collection" >&2; exit 1; }
echo "final collection: $work/定稿集.locPak"
echo

echo "== sheetgen again: the workbooks now show the final translations"
reviewed=$sample/reviewed-workbooks
rm -rf "$reviewed"
mkdir -p "$reviewed"
mv "$work"/翻译参照表*.xlsx "$reviewed/"
"$bin/sheetgen" --answers "$sample/sheetgen.answers" >"$sample/sheetgen-2.out" 2>"$sample/sheetgen-2.log"
grep -q '^\[info\] 完成 | xlsx表格集合已经导出完成！$' "$sample/sheetgen-2.log" || { echo "sheetgen did not finish" >&2; exit 1; }
shown=$("$bin/type_correction" show "$work" "$fixed_package" "$fixed_key") || true
[ "$shown" = "$correction" ] || { echo "修正后定稿 of $fixed_package / $fixed_key shows \"$shown\"" >&2; exit 1; }
echo "修正后定稿 of $fixed_package / $fixed_key: $shown"
echo

echo "== statusboard: where the translation stands (翻译状态.html and 翻译状态.json in the working folder)"
printf '%s\nno\n' "$work" >"$sample/statusboard.answers"
"$bin/statusboard" --answers "$sample/statusboard.answers" >"$sample/statusboard.out" 2>"$sample/statusboard.log"
grep -q '^\[info\] 完成 | 翻译状态已经生成！$' "$sample/statusboard.log" || { echo "statusboard did not finish" >&2; exit 1; }
for f in 翻译状态.html 翻译状态.json; do
  [ -s "$work/$f" ] || { echo "missing: $work/$f" >&2; exit 1; }
done
grep -a -E '^(原文总数|百度翻译|定稿|原文已改的译文|检查发现)' "$sample/statusboard.out"
echo

echo "== a game update: three English texts of the source collection change"
# As a new harvester export after a game update would have them: the corrected
# text and the first two texts of the machine-translated package
# tower-radio-ext get the word "Updated" in front. The final pair of the first
# and the machine pairs of the other two were made for the old English texts.
# update_text PACKAGE KEY: rewrites the member line of KEY in PACKAGE's map of
# the source collection, keeping everything else byte for byte.
update_text() {
  local file=$work/原文集.locPak
  awk -v package="  \"$1\": {" -v member="    \"$2\": \"" '
    BEGIN { RS = "\n"; ORS = "" }
    index($0, package) == 1 { inside = 1 }
    inside && /^  }/ { inside = 0 }
    inside && index($0, member) == 1 { $0 = member "Updated " substr($0, length(member) + 1); done = 1 }
    { printf "%s%s", separator, $0; separator = "\n" }
    END { exit !done }' "$file" >"$file.update" && mv "$file.update" "$file" \
    || { rm -f "$file.update"; echo "no text $1 / $2 to update" >&2; exit 1; }
}
mapfile -t radio_keys < <(awk '/^  "tower-radio-ext": \{/ { inside = 1; next } inside && /^  }/ { exit }
  inside && /^    "[^"]*": "/ { sub(/^    "/, ""); sub(/": ".*/, ""); print }' "$work/原文集.locPak" | head -n 2)
[ ${#radio_keys[@]} -eq 2 ] || { echo "no texts in tower-radio-ext" >&2; exit 1; }
updated=("$fixed_package	$fixed_key" "tower-radio-ext	${radio_keys[0]}" "tower-radio-ext	${radio_keys[1]}")
for entry in "${updated[@]}"; do
  IFS=$'\t' read -r package key <<<"$entry"
  update_text "$package" "$key"
  echo "changed: $package / $key"
done
echo

echo "== statusboard again: the changed texts, and a review set of what needs review"
review_set=$sample/review-set
rm -rf "$review_set"
mkdir -p "$review_set"
printf '%s\nyes\n%s\n' "$work" "$review_set" >"$sample/statusboard-2.answers"
"$bin/statusboard" --answers "$sample/statusboard-2.answers" >"$sample/statusboard-2.out" 2>"$sample/statusboard-2.log"
grep -q '^\[info\] 完成 | 翻译状态已经生成！$' "$sample/statusboard-2.log" || { echo "statusboard did not finish" >&2; exit 1; }
sed -n '/^包数：/,/^已删除的键：/p' "$sample/statusboard-2.out"
for entry in "${updated[@]}"; do
  IFS=$'\t' read -r package key <<<"$entry"
  grep -qF "  $package / $key（" "$sample/statusboard-2.out" \
    || { echo "statusboard does not show $package / $key as changed" >&2; exit 1; }
done
review_books=$(find "$review_set" -maxdepth 1 -name '翻译参照表*.xlsx' | wc -l)
[ "$review_books" -gt 0 ] || { echo "no review set written" >&2; exit 1; }
echo "$(grep -a -o '校对子集行数：[0-9]*' "$sample/statusboard-2.out") in $review_books workbook(s): $review_set"
echo "status page: $work/翻译状态.html"
echo

echo "== overlayer --apply: lay the English build onto a copy of the game (no window)"
cp -a "$game" "$final_game"
env -u DISPLAY -u QT_QPA_PLATFORM "$bin/overlayer" --apply --cn "$final_patches" --game "$final_game" --no-filter \
  >"$sample/overlayer-finalizer.out" 2>"$sample/overlayer-finalizer.log" || { cat "$sample/overlayer-finalizer.log" >&2; exit 1; }
[ "$(tail -n 1 "$sample/overlayer-finalizer.out")" = "STATUS: 999" ] || { echo "the apply did not finish" >&2; exit 1; }
applied=0
while IFS= read -r rel; do
  cmp -s "$game/$rel" "$final_game/$rel" || applied=$((applied + 1))
done < <(cd "$game" && find . -type f -name 'en-US.locPak')
[ "$applied" -gt 0 ] || { echo "the finalizer build changed no game file" >&2; exit 1; }
grep -rqF --include='en-US.locPak' "$correction" "$final_game" || { echo "the correction did not reach the game copy" >&2; exit 1; }
echo "finalizer build applied by overlayer --apply: $applied game language files changed in $final_game"
echo

echo "== overlayer --apply --dry-run: preview two sample patch folders on a copy of the game, key by key"
"$bin/make_sample_game" "$patches" patches --from "$game"
cp -a "$game" "$patched"
# The rule of the generated configuration holds back some keys in English.
apply_args=(--apply --cn "$patches" --game "$patched" --order patch-a,patch-b --config "$patches/文件分类配置.ini"
  --rule 保留英文)
preview=$sample/overlayer-preview.json
env -u DISPLAY -u QT_QPA_PLATFORM "$bin/overlayer" "${apply_args[@]}" --dry-run --report "$preview" \
  >"$sample/overlayer-preview.out" 2>"$sample/overlayer-preview.log" || { cat "$sample/overlayer-preview.log" >&2; exit 1; }
[ "$(tail -n 1 "$sample/overlayer-preview.out")" = "STATUS: 999" ] || { echo "the preview did not finish" >&2; exit 1; }
diff -r "$game" "$patched" >/dev/null || { echo "the preview changed the game copy" >&2; exit 1; }
echo "per patch folder (nothing written):"
jq -r '.patch_folders[] | "  \(.name): \(.files) files, \(.keys_supplied) keys supplied, \(.keys_won) won, " +
  "\(.keys_overridden) overridden, \(.keys_held_back) held back by a rule, \(.keys_filtered) kept back by the " +
  "simple filter, \(.keys_game_lacks) keys and \(.packages_game_lacks | length) packages the game lacks"' "$preview"
echo
# One key both folders supply: the winner, and whom it overrode.
IFS=$'\t' read -r conflict_file conflict_key conflict_winner conflict_text conflict_loser conflict_old < <(jq -r '
  first(.game_files | to_entries[] | .key as $f | .value.keys | to_entries[] | select(.value.overridden)
    | (.value.overridden | to_entries[0]) as $lost
    | select([.value.text, $lost.value] | all(type == "string" and (test("[\\t\\n\\r]") | not)))
    | [$f, .key, .value.winner, .value.text, $lost.key, $lost.value])
  | @tsv' "$preview")
[ -n "$conflict_key" ] || { echo "the preview shows no key that two folders supply" >&2; exit 1; }
echo "conflict: ${conflict_file#"$patched"/} / $conflict_key: $conflict_winner \"$conflict_text\" overrides" \
  "$conflict_loser \"$conflict_old\""
echo "report: $preview"
echo

echo "== overlayer: lay the two sample patch folders onto the copy of the game (no window)"
env -u DISPLAY -u QT_QPA_PLATFORM "$bin/overlayer" "${apply_args[@]}" \
  >"$sample/overlayer.out" 2>"$sample/overlayer.log" || { cat "$sample/overlayer.log" >&2; exit 1; }
[ "$(tail -n 1 "$sample/overlayer.out")" = "STATUS: 999" ] || { echo "the apply did not finish" >&2; exit 1; }
echo "tasks done: $(grep -c '号 完成$' "$sample/overlayer.out"), failed: $(grep -c '^------- error:$' "$sample/overlayer.out" || true)"
# The preview printed the apply's console lines (tasks end in any order; how
# often the worker polls running tasks depends on timing) and foretold its winner.
steady_lines() { grep -v '，翻译中，' "$1" | sort; }
diff <(steady_lines "$sample/overlayer-preview.out") <(steady_lines "$sample/overlayer.out") >/dev/null \
  || { echo "the preview's console lines differ from the apply's" >&2; exit 1; }
applied_text=$(jq -r --arg k "$conflict_key" '.LocalisationPackage.Strings[$k]' "$conflict_file")
[ "$applied_text" = "$conflict_text" ] || { echo "the apply wrote \"$applied_text\" for $conflict_key" >&2; exit 1; }
echo "as previewed, $conflict_key now reads \"$applied_text\""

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
echo "== summary"
echo "texts exported:      $exported (harvester)"
echo "texts translated:    $translated of the $exported texts in $autotrans_seconds s (autotrans in batches, stand-in service)"
echo "rows written:        ${rows_written#表格总行数：} (sheetgen, first run)"
echo "files built:         $built in the English build, $french French and $german German files in the build folder"
echo "files applied:       $applied game language files changed by overlayer --apply"
echo "correction:          $fixed_package / $fixed_key → $correction (build, German file, final collection, 修正后定稿)"
echo "game update:         ${#updated[@]} English texts changed, shown by statusboard as changed"
echo
echo "source collection:   $work/原文集.locPak"
echo "official collection: $work/原译集.locPak"
echo "machine collection:  $work/百度集.locPak (stand-in service)"
echo "review workbooks:    $work/翻译参照表*.xlsx (after the merge; the reviewed ones in $reviewed)"
echo "final collection:    $work/定稿集.locPak (the merge-only folder merged in by draftmerge)"
echo "status report:       $work/翻译状态.html and $work/翻译状态.json (statusboard, after the game update)"
echo "review set:          $review_set (statusboard: the rows that need review)"
echo "build folder:        $finalized (French override, verification numbers in the German files)"
echo "English build:       $final_patches/finalizer"
echo "merge-only folder:   $merge"
echo "finalized game copy: $final_game (the English build applied by overlayer --apply)"
echo "backup:              $backup"
echo "preview report:      $preview (overlayer --apply --dry-run --report)"
echo "patched game copy:   $patched (restored from the backup)"
echo "console output and dialogs of each tool: $sample/<tool>.out and $sample/<tool>.log"
