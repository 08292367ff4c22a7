#!/usr/bin/env python3
"""Writes a C++ header listing, for every character of each embedded face, the rows its glyph
inks at the faces' pixel size as FreeType draws it, so that a test can check the system draws
every row of it.

    glyph_rows.py OUT_HEADER PPEM NAME=FONT...

Each NAME becomes an array kNAMEGlyphs of {character, top, bottom}: the edges of the rows the
glyph inks, in pixels above the baseline (bottom is negative below it), drawn in black and white
as Wine's GDI draws it (with FreeType): a strike's bitmap as it is stored, an outline as its
pixels fall. Glyphs that ink nothing at that size are left out.
"""
import sys
from pathlib import Path

import freetype
from fontTools.ttLib import TTFont


def glyph_rows(path, ppem):
    font = TTFont(path)
    face = freetype.Face(str(path))
    face.set_pixel_sizes(0, ppem)
    rows = []
    for code in sorted(font.getBestCmap()):
        if code > 0xFFFF:
            raise SystemExit(f"{path}: U+{code:04X} lies beyond what a wchar_t holds on Windows")
        face.load_char(chr(code), freetype.FT_LOAD_RENDER | freetype.FT_LOAD_TARGET_MONO)
        bitmap = face.glyph.bitmap
        inked = [row for row in range(bitmap.rows) if any(bitmap.buffer[row * bitmap.pitch:(row + 1) * bitmap.pitch])]
        if not inked:
            continue  # a space, or a stroke too thin for a pixel at this size
        top = face.glyph.bitmap_top
        rows.append((code, top - inked[0], top - inked[-1] - 1))
    return rows


def main():
    out, ppem, *faces = sys.argv[1:]
    lines = [
        "// Generated from the embedded faces by assets/fonts/glyph_rows.py: do not edit.",
        "#pragma once",
        "",
        "struct EmbeddedGlyph {",
        "    wchar_t character;",
        "    int top;     // the ink's top edge, in pixels above the baseline",
        "    int bottom;  // the ink's bottom edge, in pixels above the baseline",
        "};",
        "",
        f"inline constexpr int kEmbeddedGlyphPixels = {int(ppem)};",
    ]
    for argument in faces:
        name, path = argument.split("=", 1)
        lines += ["", f"inline constexpr EmbeddedGlyph k{name}Glyphs[] = {{"]
        for code, top, bottom in glyph_rows(Path(path), int(ppem)):
            lines.append(f"    {{L'\\x{code:04X}', {top}, {bottom}}},")
        lines.append("};")
    Path(out).write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
