# A package as another writer might lay it out: an absolute workbook target,
# its own relationship ids, the 1904 calendar, cell format records before
# the cell formats, rich and inline strings, formulas and rows without numbers.
# Usage: handmade_xlsx.py OUT.xlsx
import sys, zipfile
parts = {
 "[Content_Types].xml": '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>',
 "_rels/.rels": '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
   '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="/xl/workbook.xml"/></Relationships>',
 "xl/workbook.xml": '<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
   'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><workbookPr date1904="1"/>'
   '<sheets><sheet name="S1" sheetId="4" r:id="rId7"/></sheets></workbook>',
 "xl/_rels/workbook.xml.rels": '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
   '<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/data.xml"/>'
   '<Relationship Id="rId8" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>'
   '<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>'
   '</Relationships>',
 "xl/styles.xml": '<?xml version="1.0"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
   '<numFmts count="3"><numFmt numFmtId="165" formatCode="[$-409]d\\-mmm\\-yy;@"/>'
   '<numFmt numFmtId="166" formatCode="0.00&quot; days&quot;"/><numFmt numFmtId="167" formatCode="[h]:mm"/></numFmts>'
   '<cellStyleXfs count="1"><xf numFmtId="14"/></cellStyleXfs>'
   '<cellXfs count="5"><xf numFmtId="0"/><xf numFmtId="165"/><xf numFmtId="166"/><xf numFmtId="167"/><xf numFmtId="14"/></cellXfs>'
   '</styleSheet>',
 "xl/sharedStrings.xml": '<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
   '<si><r><t>ka</t></r><r><rPr><b/></rPr><t xml:space="preserve">ta </t></r><rPh><t>PH</t></rPh></si><si><t>dua</t></si></sst>',
 "xl/worksheets/data.xml": '<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
   '<row r="2"><c r="A2" t="s"><v>0</v></c><c r="C2" t="inlineStr"><is><t>sebaris</t></is></c>'
   '<c r="D2" s="1"><v>0</v></c><c r="E2" s="2"><v>3</v></c><c r="F2" s="3"><v>0.5</v></c><c r="G2" s="1"/></row>'
   '<row><c t="b"><v>1</v></c><c><f>1+1</f><v>2</v></c><c t="str"><f>"a"&amp;"b"</f><v>ab</v></c>'
   '<c t="e"><v>#N/A</v></c><c s="4"><v>43000.75</v></c><c t="s"><v>1</v></c></row>'
   '</sheetData></worksheet>',
}
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    for name, text in parts.items():
        z.writestr(name, text)
