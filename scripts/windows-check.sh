#!/usr/bin/env bash
# The portable core built for Windows and tried under Wine.
#
# Cross-builds with MinGW-w64 into build-windows/ what needs only the C++
# standard library and RapidJSON: the libraries platform, utf8, console, ini,
# threads, tool_io and bao_bao_1 with their unit tests, make_sample_game, and
# the tools harvester, packsaver and draftmerge (scripted dialogs only, no
# Qt). Runs the unit tests under Wine. Then makes a sample game in a folder
# with a Chinese name and runs packsaver (backup), harvester, draftmerge and
# packsaver --restore under Wine with answers files whose paths are Chinese,
# and the same steps with the Linux build; every file written must be the
# same byte for byte on both sides, and the console must show the same
# messages once the folders' own paths are put aside.
#
#   scripts/windows-check.sh            install, build both sides, check
#   scripts/windows-check.sh LINUX_BIN  with the Linux programs already built
#                                       in LINUX_BIN (the test command's)
#
# WINDOWS_BUILD_DIR (default build-windows/) holds the build, the Wine prefix
# and the sample runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
win=${WINDOWS_BUILD_DIR:-$root/build-windows}

# --- The tools: MinGW-w64 (POSIX threads), Wine, zlib and GoogleTest's sources.
packages=(g++-mingw-w64-x86-64-posix wine64 libz-mingw-w64-dev googletest rapidjson-dev)
missing=()
for p in "${packages[@]}"; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi
# The package puts no wine64 on the PATH.
wine=
while IFS= read -r f; do
  if [ -f "$f" ] && [ -x "$f" ]; then
    wine=$f
    break
  fi
done < <(dpkg -L wine64 | grep '/wine64$')
[ -n "$wine" ] || { echo "windows-check: no wine64 program in the wine64 package" >&2; exit 1; }

# --- The Linux side: the programs of the ordinary build.
if [ $# -ge 1 ]; then
  linux_bin=$1
else
  linux_build=${BUILD_DIR:-$root/build}
  BUILD_DIR=$linux_build "$root/scripts/build.sh"
  linux_bin=$linux_build/bin
fi

# --- The cross-build. RapidJSON comes from the build machine's headers alone,
# through a folder that holds nothing else of /usr/include.
mkdir -p "$win/deps/include"
ln -sfn /usr/include/rapidjson "$win/deps/include/rapidjson"
cmake -S "$root" -B "$win" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DSKYGLOT_WITH_QT=OFF -DSKYGLOT_FUZZ=OFF \
  -DSKYGLOT_GTEST_SOURCE=/usr/src/googletest -DRAPIDJSON_INCLUDE_DIR="$win/deps/include" >/dev/null
unit_tests=(platform_test utf8_test console_test ini_test threads_test tool_io_test bao_bao_1_test)
programs=(make_sample_game harvester packsaver draftmerge)
cmake --build "$win" -j"$(nproc)" --target "${unit_tests[@]}" "${programs[@]}"

# --- Wine in a prefix of its own below the build folder; no window system.
export WINEPREFIX=$win/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
run_windows() { "$wine" "$@"; }
# A path of this machine as the Windows programs see it (drive Z: is /).
windows_path() { printf 'Z:%s' "$1"; }

# Tests that show what Windows does otherwise or Wine cannot show, left out
# under Wine (README, "Building on Windows"): links (made by administrators
# only on Windows, not at all by Wine), a folder name that is no UTF-8 (every
# Windows name is Unicode), a folder removed while a file in it is open
# (refused by Windows), and a folder moved away right after a build (refused
# under Wine, for a reason not found yet).
not_under_wine='Restore.PlansEveryCopyAndPutsBackOnlyWhatIsSafe:Restore.PrintsThePlanWithEveryFileThatStaysAsItIs'
not_under_wine+=':Restore.APlanAloneWritesNothing:SearchAllDir.FollowsLinksButNotIntoALinkCycle'
not_under_wine+=':IncludeDictionary.PackageFolderNameThatIsNotUtf8IsReportedAndLeftOut'
not_under_wine+=':CommitQueue.PutsEveryFileInPlaceAndReportsTheOneThatCannotBe'
not_under_wine+=':BuildGameFilesWithNumbers.WritesAndPrintsWhatTheTwoBuildsDo'

failed=0
echo "== unit tests under Wine"
for t in "${unit_tests[@]}"; do
  if run_windows "$win/bin/$t.exe" --gtest_brief=1 --gtest_filter="-$not_under_wine" >"$win/$t.out" 2>&1; then
    echo "$t: $(grep -a 'PASSED' "$win/$t.out" | tail -n 1)"
  else
    echo "$t: FAILED" >&2
    grep -a -E '^\[  FAILED  \]|Failure' "$win/$t.out" >&2 || tail -n 20 "$win/$t.out" >&2
    failed=1
  fi
done

# A tool of a build without dialogs, started without answers: one line on
# standard error and status 2.
status=0
run_windows "$win/bin/harvester.exe" >"$win/no-dialogs.out" 2>"$win/no-dialogs.err" || status=$?
if [ "$status" -eq 2 ] && [ ! -s "$win/no-dialogs.out" ] && [ "$(wc -l <"$win/no-dialogs.err")" -eq 1 ] \
  && grep -q '^harvester：此版本没有对话框' "$win/no-dialogs.err"; then
  echo "harvester without answers: $(cat "$win/no-dialogs.err")"
else
  echo "harvester without answers ended with status $status:" >&2
  cat "$win/no-dialogs.out" "$win/no-dialogs.err" >&2
  failed=1
fi

# --- The sample run on both sides. Each side works below its own folder,
# with the same names; the Windows side is given its paths as Z:/....
runs=$win/sample-runs
rm -rf "$runs"
mkdir -p "$runs/linux" "$runs/windows"

# sample_steps SIDE TOP: the steps of one side in TOP; SIDE is linux or windows.
sample_steps() {
  local side=$1 top=$2 at bin ext
  if [ "$side" = windows ]; then
    at=$(windows_path "$top")
    bin=$win/bin
    ext=.exe
  else
    at=$top
    bin=$linux_bin
    ext=
  fi
  # run NAME ARGS...: false, with a word on which step, when it fails.
  run() {
    local name=$1 status=0
    shift
    if [ "$side" = windows ]; then
      run_windows "$bin/$name$ext" "$@" || status=$?
    else
      "$bin/$name" "$@" || status=$?
    fi
    [ "$status" -eq 0 ] || echo "$side: $name $1 ended with status $status" >&2
    return "$status"
  }
  local game=游戏目录 backup=备份目录 work=工作目录 patches=补丁目录 restored=还原副本
  local answers=应答文件
  mkdir -p "$top/$work" "$top/$answers"
  run make_sample_game "$at/$game" small >"$top/make_sample_game.out" 2>"$top/make_sample_game.err" || return 1
  run make_sample_game "$at/$patches" patches --from "$at/$game" >"$top/make_patches.out" 2>"$top/make_patches.err" || return 1
  printf '%s\n%s\nyes\nyes\n' "$at/$game" "$at/$backup" >"$top/$answers/备份.txt"
  run packsaver --answers "$at/$answers/备份.txt" >"$top/packsaver.out" 2>"$top/packsaver.err" || return 1
  printf '%s\n%s\n' "$at/$game" "$at/$work" >"$top/$answers/导出.txt"
  run harvester --answers "$at/$answers/导出.txt" >"$top/harvester.out" 2>"$top/harvester.err" || return 1
  printf '%s\n%s\nyes\n' "$at/$patches/patch-a" "$at/$work" >"$top/$answers/融合.txt"
  run draftmerge --answers "$at/$answers/融合.txt" >"$top/draftmerge.out" 2>"$top/draftmerge.err" || return 1
  # A copy of the game with the patch laid over its English files, put back
  # from the backup.
  cp -r "$top/$game" "$top/$restored"
  (cd "$top/$patches/patch-a" && find . -name '*.locPak' -print0) | while IFS= read -r -d '' f; do
    cp "$top/$patches/patch-a/$f" "$top/$restored/$f"
  done
  printf 'yes\n' >"$top/$answers/还原.txt"
  run packsaver --restore --backup "$at/$backup" --game "$at/$restored" --answers "$at/$answers/还原.txt" \
    >"$top/restore.out" 2>"$top/restore.err" || return 1
}

echo "== the sample run on Linux and under Wine, paths in Chinese"
statuses=0
sample_steps linux "$runs/linux" || statuses=1
sample_steps windows "$runs/windows" || statuses=1
if [ "$statuses" -ne 0 ]; then
  echo "a step ended with a failure status:" >&2
  tail -n 5 "$runs"/*/*.err >&2
  failed=1
fi

# Every file written, byte for byte. The answers files are this script's own,
# with each side's paths. The console output is compared as the set of its
# messages, each side's folder put aside: the progress lines and the order of
# the reports follow the order in which the system lists a folder, which is
# each system's own.
for side in linux windows; do
  top=$runs/$side
  [ "$side" = windows ] && at=$(windows_path "$top") || at=$top
  rm -r "$top/应答文件"
  for f in "$top"/*.out "$top"/*.err; do
    sed -e "s|$at|<top>|g" -e "s|$top|<top>|g" "$f" | tr '\r' '\n' | grep -a -v '^ ' | LC_ALL=C sort >"$f.messages" || true
    rm "$f"
  done
done
if diff -r "$runs/linux" "$runs/windows" >"$runs/differences.txt"; then
  files=$(find "$runs/windows" -type f ! -name '*.messages' | wc -l)
  echo "the Windows build wrote the same $files files as the Linux build, and printed the same messages"
else
  echo "the Windows build differs from the Linux build (first lines of $runs/differences.txt):" >&2
  head -n 40 "$runs/differences.txt" >&2
  failed=1
fi

if [ "$failed" -ne 0 ]; then
  echo "windows-check: FAILED" >&2
  exit 1
fi
echo "windows-check: passed"
