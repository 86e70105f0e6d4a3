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
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
python3 "$here/make_minimal_xlsx.py" "$here/minimal_inline.xlsx"
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
soffice --headless "-env:UserInstallation=file://$profile" --convert-to xlsx --outdir "$profile/out" \
  "$here/libreoffice_edit.fods" >/dev/null 2>&1
cp "$profile/out/libreoffice_edit.xlsx" "$here/libreoffice_edit.xlsx"
