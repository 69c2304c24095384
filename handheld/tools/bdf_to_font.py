#!/usr/bin/env python3
"""Converts a fixed-width BDF font into one of the front end's glyph tables.

Usage: bdf_to_font.py FONT.bdf NAME WIDTH HEIGHT ASCENT XSHIFT > part.cpp

Each glyph becomes HEIGHT bytes, one per row, top row first; the leftmost pixel
of a row is bit WIDTH-1. ASCENT is the cell row of the baseline counted from the
top, XSHIFT moves the glyph right inside the cell. Codes without a glyph stay blank.
"""
import sys


def read_bdf(path):
    glyphs = {}
    with open(path, encoding="latin-1") as f:
        lines = iter(f.read().splitlines())
    for line in lines:
        if not line.startswith("STARTCHAR"):
            continue
        code, bbx, rows = None, None, []
        for line in lines:
            if line.startswith("ENCODING"):
                code = int(line.split()[1])
            elif line.startswith("BBX"):
                bbx = [int(v) for v in line.split()[1:]]
            elif line == "BITMAP":
                for line in lines:
                    if line == "ENDCHAR":
                        break
                    rows.append(int(line, 16) << (16 - 4 * len(line)))
                break
        if code is not None and 0 <= code < 256:
            glyphs[code] = (bbx, rows)
    return glyphs


def cell_rows(bbx, rows, width, height, ascent, xshift):
    w, h, xoff, yoff = bbx
    cell = [0] * height
    top = ascent - (yoff + h)
    for r, bits in enumerate(rows):
        y = top + r
        if not 0 <= y < height:
            continue
        # A BDF row is left-aligned in whole bytes; row data here is 16 bits wide.
        for col in range(w):
            if bits & (0x8000 >> col):
                x = xoff + xshift + col
                if 0 <= x < width:
                    cell[y] |= 1 << (width - 1 - x)
    return cell


def main():
    path, name = sys.argv[1], sys.argv[2]
    width, height, ascent, xshift = (int(v) for v in sys.argv[3:7])
    glyphs = read_bdf(path)
    print(f"const unsigned char {name}[256 * {height}] = {{")
    for code in range(256):
        cell = [0] * height
        if code in glyphs:
            bbx, rows = glyphs[code]
            cell = cell_rows(bbx, rows, width, height, ascent, xshift)
        text = ", ".join(f"0x{b:02x}" for b in cell)
        print(f"    {text},  // {code}")
    print("};")


main()
