#!/usr/bin/env python3
"""Prints a workbook as JSON, read by readers no code of MIREL wrote:
openpyxl for Excel 2007+ content, xlrd for Excel 97-2003 (told apart by the
file's first bytes, not its name). Each cell: null, or its type (s text,
n number, d date as ISO text), value, font name, font size and left border."""
import json
import sys


def read_xlsx(path):
    import openpyxl
    from openpyxl.utils import get_column_letter
    # A file object: openpyxl refuses a name ending ".xls" by itself.
    with open(path, "rb") as f:
        book = openpyxl.load_workbook(f)
    sheets = []
    for ws in book.worksheets:
        rows = []
        for row in ws.iter_rows():
            cells = []
            for c in row:
                if c.value is None:
                    cells.append(None)
                    continue
                if c.is_date:
                    t, v = "d", c.value.date().isoformat()
                elif c.data_type == "n":
                    t, v = "n", c.value
                else:
                    t, v = "s", c.value
                cells.append({"t": t, "v": v, "font": c.font.name, "size": c.font.sz,
                              "border": c.border.left.style})
            rows.append(cells)
        widths = [ws.column_dimensions[get_column_letter(i + 1)].width for i in range(ws.max_column)]
        sheets.append({"name": ws.title, "rows": rows, "widths": widths})
    return {"kind": "xlsx", "sheets": sheets}


def read_xls(path):
    import xlrd
    book = xlrd.open_workbook(path, formatting_info=True)
    sheets = []
    for sh in book.sheets():
        rows = []
        for r in range(sh.nrows):
            cells = []
            for c in range(sh.ncols):
                cell = sh.cell(r, c)
                if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                    cells.append(None)
                    continue
                if cell.ctype == xlrd.XL_CELL_DATE:
                    y, m, d, _, _, _ = xlrd.xldate_as_tuple(cell.value, book.datemode)
                    t, v = "d", "%04d-%02d-%02d" % (y, m, d)
                elif cell.ctype == xlrd.XL_CELL_NUMBER:
                    t, v = "n", cell.value
                else:
                    t, v = "s", cell.value
                xf = book.xf_list[cell.xf_index]
                font = book.font_list[xf.font_index]
                cells.append({"t": t, "v": v, "font": font.name, "size": font.height / 20,
                              "border": xf.border.left_line_style})
            rows.append(cells)
        widths = [sh.colinfo_map[c].width / 256 if c in sh.colinfo_map else None for c in range(sh.ncols)]
        sheets.append({"name": sh.name, "rows": rows, "widths": widths})
    return {"kind": "xls", "sheets": sheets}


def main():
    path = sys.argv[1]
    with open(path, "rb") as f:
        head = f.read(4)
    book = read_xlsx(path) if head == b"PK\x03\x04" else read_xls(path)
    json.dump(book, sys.stdout)


if __name__ == "__main__":
    main()
