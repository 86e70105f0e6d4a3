#!/usr/bin/env python3
"""Writes minimal_inline.xlsx: a workbook assembled by hand the way small
writers emit one (inline strings, no shared strings part, no styles), with
the quirks a reader has to cope with: a namespace prefix on every element,
the first sheet stored under the part name "sheet2.xml" and reached by an
absolute target, rows and cells without references, rich inline runs with a
phonetic run, "_xHHHH_" escapes, booleans, a date, a string formula and a
cell that only shares another cell's formula.

    make_minimal_xlsx.py OUTPUT.xlsx
"""
import sys
import zipfile

NS = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG_REL = "http://schemas.openxmlformats.org/package/2006/relationships"

parts = {
    "[Content_Types].xml": (
        '<?xml version="1.0" encoding="UTF-8"?>'
        '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/>'
        '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
        '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
        '<Override PartName="/xl/worksheets/sheet2.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
        '</Types>'),
    "_rels/.rels": (
        f'<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="{PKG_REL}">'
        f'<Relationship Id="rId1" Type="{REL}/officeDocument" Target="xl/workbook.xml"/>'
        '</Relationships>'),
    "xl/workbook.xml": (
        f'<?xml version="1.0" encoding="UTF-8"?><x:workbook xmlns:x="{NS}" xmlns:rel="{REL}">'
        '<x:sheets><x:sheet name="数据" sheetId="2" rel:id="rIdData"/>'
        '<x:sheet name="Other" sheetId="1" rel:id="rIdOther"/></x:sheets></x:workbook>'),
    "xl/_rels/workbook.xml.rels": (
        f'<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="{PKG_REL}">'
        f'<Relationship Id="rIdOther" Type="{REL}/worksheet" Target="worksheets/sheet1.xml"/>'
        f'<Relationship Id="rIdData" Type="{REL}/worksheet" Target="/xl/worksheets/sheet2.xml"/>'
        '</Relationships>'),
    "xl/worksheets/sheet1.xml": (
        f'<?xml version="1.0" encoding="UTF-8"?><x:worksheet xmlns:x="{NS}"><x:sheetData>'
        '<x:row><x:c t="inlineStr"><x:is><x:t>wrong sheet</x:t></x:is></x:c></x:row>'
        '</x:sheetData></x:worksheet>'),
    "xl/worksheets/sheet2.xml": (
        f'<?xml version="1.0" encoding="UTF-8"?><x:worksheet xmlns:x="{NS}"><x:sheetData>'
        # Row 1 without references.
        '<x:row><x:c t="inlineStr"><x:is><x:t>pkg.beta</x:t></x:is></x:c></x:row>'
        # Row 2: rich runs with a phonetic run, escapes, a number, a boolean.
        '<x:row r="2">'
        '<x:c r="A2" t="inlineStr"><x:is><x:r><x:t>rich </x:t></x:r><x:r><x:t>runs</x:t></x:r>'
        '<x:rPh sb="0" eb="1"><x:t>PHONETIC</x:t></x:rPh></x:is></x:c>'
        '<x:c t="inlineStr"><x:is><x:t>a_x000D__x000A_b _x005F_x000D_ _x0009_</x:t></x:is></x:c>'
        '<x:c><x:v>5.0</x:v></x:c>'
        '<x:c t="b"><x:v>0</x:v></x:c>'
        '</x:row>'
        # Row 4 (row 3 missing): formulas, a shared formula, a date, a
        # large number, an error, a styled empty cell past the others.
        '<x:row r="4">'
        '<x:c r="A4" t="str"><x:f>UPPER(A1)</x:f><x:v>PKG.BETA</x:v></x:c>'
        '<x:c r="B4"><x:f t="shared" ref="B4:C4" si="0">C2*2</x:f><x:v>10</x:v></x:c>'
        '<x:c r="C4"><x:f t="shared" si="0"/><x:v>0</x:v></x:c>'
        '<x:c r="D4" t="d"><x:v>2024-01-31T00:00:00</x:v></x:c>'
        '<x:c r="E4"><x:v>1E+20</x:v></x:c>'
        '<x:c r="F4" t="e"><x:v>#N/A</x:v></x:c>'
        '<x:c r="G4" t="inlineStr"><x:is><x:t></x:t></x:is></x:c>'
        '<x:c r="J4" s="1"/>'
        '</x:row>'
        '</x:sheetData></x:worksheet>'),
}

with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    for name, text in parts.items():
        info = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
        info.compress_type = zipfile.ZIP_DEFLATED
        z.writestr(info, text.encode("utf-8"))
