#!/usr/bin/env bash
# Checks that every C++ file under source control is formatted as
# .clang-format says (clang-format --dry-run --Werror). Lists the files that
# are not and ends with status 1; installs clang-format when it is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cd "$root"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
