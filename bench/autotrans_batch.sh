#!/usr/bin/env bash
# autotrans in batches on the large synthetic tree's source collection
# (about 600,000 texts) against the loopback stand-in service at the premium
# figures: 10 requests per second, 6,000 characters per request. Reports the
# wall time against the ideal (characters to send / 6,000 / 10 per second)
# and against the pace of the requests the run has to make (a text that
# holds a line break takes a request of its own), autotrans's own CPU time
# (user + sys) per text, its peak memory, and the share of the texts sent
# that needed no request of their own (identical English texts sent once,
# and pairs reused).
#
#   bench/autotrans_batch.sh [BUILD_DIR]
#
# BUILD_DIR defaults to build-bench beside the repository (configured as a
# Release build when it has no CMake cache). BENCH_TMP (default
# /tmp/skyglot-bench) holds the tree, the working folder and the logs; a
# large tree already there (game-large) is used as it is.
# Targets: wall time within 1.2 times the ideal, CPU under 50 µs per text,
# peak memory under 1 GiB. Exit status 0 when all are met, 1 otherwise.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$(dirname "$repo")/build-bench}
work=${BENCH_TMP:-/tmp/skyglot-bench}
tree=$work/game-large
folder=$work/autotrans-batch
log() { printf 'autotrans_batch: %s\n' "$*" >&2; }
mkdir -p "$work"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; exit 1; }
fi
cmake --build "$build" --target make_sample_game harvester autotrans translate_standin_program -j "$(nproc)" \
  >"$work/build-autotrans-batch.log" 2>&1 || { log "the programs do not build (see $work/build-autotrans-batch.log)"; exit 1; }
bin=$build/bin
[ -x /usr/bin/time ] || { log "needs GNU time (/usr/bin/time)"; exit 1; }

if [ ! -d "$tree" ]; then
  log "generating $tree"
  "$bin/make_sample_game" "$tree" large --seed 1 >"$work/generate.log"
fi

# The working folder: the source collection of the tree, no machine collection.
rm -rf "$folder"
mkdir -p "$folder"
printf '%s\n%s\n' "$tree" "$folder" >"$work/autotrans-batch-harvest.txt"
"$bin/harvester" --answers "$work/autotrans-batch-harvest.txt" >/dev/null 2>&1
rm -f "$folder/原译集.locPak"

rm -f "$work/standin.port"
"$bin/translate_standin" "$work/standin.port" 0 --rps 10 &
standin_pid=$!
trap 'kill "$standin_pid" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -s "$work/standin.port" ] && break; sleep 0.1; done
[ -s "$work/standin.port" ] || { log "the stand-in service did not start"; exit 1; }
port=$(cat "$work/standin.port")
credentials=$work/autotrans-batch.ini
printf '[user]\napp_id = standin-app\nsecret_key = standin-key\napi_host = 127.0.0.1:%s\n[service]\nplan = premium\n' \
  "$port" >"$credentials"
printf '%s\n%s\nyes\n' "$folder" "$credentials" >"$work/autotrans-batch.answers"

load_before=$(cut -d ' ' -f 1-3 /proc/loadavg)
/usr/bin/time -v -o "$work/autotrans-batch.time" "$bin/autotrans" --answers "$work/autotrans-batch.answers" \
  >"$work/autotrans-batch.out" 2>"$work/autotrans-batch.log" || { log "autotrans failed (see $work/autotrans-batch.log)"; exit 1; }
load_after=$(cut -d ' ' -f 1-3 /proc/loadavg)
stats=$(curl -s "http://127.0.0.1:$port/standin/stats" || true)

out=$work/autotrans-batch.out
field() { grep -a -o "^$1[0-9]*" "$out" | head -n 1 | grep -o '[0-9]*$'; }
total=$(field '原文共')
needing=$(field '待翻译：')
not_sent=$(grep -a -o '不发送的 [0-9]*' "$out" | head -n 1 | grep -o '[0-9]*$' || echo 0)
reused=$(field '沿用相同英文的已有译文：')
unique=$(field '需发送的不同英文：')
chars=$(field '需发送的字符：')
requests=$(field '请求次数：')
wall=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i]; print s }' "$work/autotrans-batch.time")
user=$(awk -F': ' '/User time/ { print $2 }' "$work/autotrans-batch.time")
sys=$(awk -F': ' '/System time/ { print $2 }' "$work/autotrans-batch.time")
rss=$(awk -F': ' '/Maximum resident/ { printf "%.1f", $2 / 1024 }' "$work/autotrans-batch.time")
ideal=$(awk -v c="$chars" 'BEGIN { printf "%.1f", c / 6000 / 10 }')
ratio=$(awk -v w="$wall" -v i="$ideal" 'BEGIN { printf "%.3f", w / i }')
per_text=$(awk -v u="$user" -v s="$sys" -v n="$total" 'BEGIN { printf "%.1f", (u + s) * 1e6 / n }')
paced=$(awk -v r="$requests" 'BEGIN { printf "%.1f", r / 10 }')
paced_ratio=$(awk -v w="$wall" -v i="$paced" 'BEGIN { printf "%.3f", w / i }')
sendable=$((needing - not_sent))
share=$(awk -v u="$unique" -v n="$sendable" 'BEGIN { printf "%.1f", 100 * (n - u) / n }')
met=1
verdict() { if awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; then echo met; else met=0; echo "NOT met"; fi; }

echo "autotrans in batches, premium figures (10 requests/s, 6000 characters), stand-in service on loopback"
echo "source texts $total, needing a translation $needing, of them plain English $sendable"
echo "reused from current pairs $reused; English texts sent $unique: $share % of the plain-English texts needed no request of their own"
echo "characters sent $chars in $requests requests (stand-in: $stats)"
echo "load average before $load_before, after $load_after ($(nproc) processors)"
printf '%-34s %12s %14s  %s\n' "measure" "value" "target" "result"
printf '%-34s %12s %14s  %s\n' "wall time" "$wall s" "" ""
printf '%-34s %12s %14s  %s\n' "ideal (chars / 6000 / 10 per s)" "$ideal s" "" ""
printf '%-34s %12s %14s  %s\n' "  ratio" "$ratio" "<= 1.2" "$(verdict "$ratio" 1.2000001)"
printf '%-34s %12s %14s  %s\n' "pace of the requests (requests / 10)" "$paced s" "" ""
printf '%-34s %12s %14s  %s\n' "  ratio" "$paced_ratio" "" "for information"
printf '%-34s %12s %14s  %s\n' "CPU (user $user s + sys $sys s)" "$per_text µs" "< 50 µs/text" "$(verdict "$per_text" 50)"
printf '%-34s %12s %14s  %s\n' "peak memory" "$rss MiB" "< 1024 MiB" "$(verdict "$rss" 1024)"
grep -a -c '正在进行中间储存' "$out" | sed 's/^/intermediate saves: /'
[ "$met" = 1 ]
