#!/usr/bin/env bash
# The whole test suite (the sample run included) in an AddressSanitizer +
# UndefinedBehaviorSanitizer build with clang, in SANITIZE_BUILD_DIR (default:
# build-asan/ beside this script's folder). The same build replays the
# committed fuzz corpora (tests named <target>_corpus). Any sanitizer report
# fails its test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SANITIZE_BUILD_DIR:-$root/build-asan}
"$root/scripts/install-sanitizer-deps.sh"
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
flags+=" -fsanitize-ignorelist=$root/scripts/ubsan-ignorelist.txt"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DSKYGLOT_FUZZ=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build"
# Leaks inside Qt's offscreen platform plugin are not ours: suppressed here only.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
