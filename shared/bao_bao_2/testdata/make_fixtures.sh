#!/usr/bin/env bash
# Remakes the fixture workbooks of the reader's tests. The tests use the
# committed results and never need LibreOffice.
#
#   libreoffice_edit.xlsx  saved by LibreOffice (Debian libreoffice-calc-nogui)
#                          from libreoffice_edit.fods: a review sheet after a
#                          reviewer's edit, with shared strings, rich text,
#                          typed numbers, a boolean, formulas with an error,
#                          styled empty cells and an empty second sheet
#   minimal_inline.xlsx    assembled by make_minimal_xlsx.py the way small
#                          writers emit workbooks (inline strings and more)
#   libreoffice_resave.xlsx  the workbook sheetgen writes for the texts of
#                          resave/原文集.locPak (line ends, tabs, spaces,
#                          characters outside the BMP, escapes, control
#                          characters), opened and saved again by LibreOffice
#
#   make_fixtures.sh BUILD_DIR     (BUILD_DIR holds bin/sheetgen)
set -euo pipefail
build=${1:?usage: make_fixtures.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
python3 "$here/make_minimal_xlsx.py" "$here/minimal_inline.xlsx"
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
soffice --headless "-env:UserInstallation=file://$profile" --convert-to xlsx --outdir "$profile/out" \
  "$here/libreoffice_edit.fods" >/dev/null 2>&1
cp "$profile/out/libreoffice_edit.xlsx" "$here/libreoffice_edit.xlsx"

mkdir -p "$profile/work"
cp "$here/resave/原文集.locPak" "$profile/work/"
printf '%s\n' "$profile/work" >"$profile/answers"
"$build/bin/sheetgen" --answers "$profile/answers" >/dev/null 2>&1
soffice --headless "-env:UserInstallation=file://$profile" --convert-to xlsx --outdir "$profile/resaved" \
  "$profile/work/翻译参照表01.xlsx" >/dev/null 2>&1
cp "$profile/resaved/翻译参照表01.xlsx" "$here/libreoffice_resave.xlsx"
