"""Reads a settlement workbook back with openpyxl and prints what the tests check, as JSON:
sheet names, every cell of the first sheet (0-based row and column, value, number format) and the
alignment and borders of the header row."""
import json
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
cells = []
for row in sheet.iter_rows():
    for cell in row:
        if cell.value is not None:
            cells.append([cell.row - 1, cell.column - 1, cell.value, cell.number_format])
header = []
for cell in sheet[3]:
    header.append({
        "align": cell.alignment.horizontal,
        "top": cell.border.top.style,
        "bottom": cell.border.bottom.style,
        "left": cell.border.left.style,
        "right": cell.border.right.style,
    })
json.dump({"sheets": book.sheetnames, "cells": cells, "header": header}, sys.stdout, ensure_ascii=False)
