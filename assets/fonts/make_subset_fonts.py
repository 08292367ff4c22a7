#!/usr/bin/env python3
"""Cuts the fonts the desktop program embeds down to the characters of its own texts.

    make_subset_fonts.py OUT_DIR CJK_FONT LATIN_FONT SOURCE...

Every character of a string literal in the SOURCE files, plus printable ASCII, goes into
  interface.ttf  the interface font: the Chinese of "WenQuanYi Zen Hei Sharp" with its 12-pixel
                 bitmap strike, and the Latin letters, digits and punctuation of LATIN_FONT as
                 outlines (the strike's own Latin is unevenly spaced);
  field.ttf      the attribute fields: "WenQuanYi Zen Hei Mono", whose Latin is exactly half as
                 wide as a Chinese character.
Each face gets a family name of its own, so that it never stands in for the system's fonts. One
face for each font, not a Chinese and a Latin face: Qt asks fontconfig for a font's fallbacks as
soon as it names a second family, and that costs a tenth of the program's start-up. The outlines
drawn at 12 pixels carry FreeType's light hinting at that size, baked in here: the program draws
them unhinted, with the same pixels.
"""
import math
import re
import sys
from pathlib import Path

import freetype
from fontTools import subset
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTCollection, TTFont
from fontTools.ttLib.tables import ttProgram
from fontTools.ttLib.tables._g_l_y_f import Glyph, GlyphCoordinates

ZEN_HEI_MONO = 1
ZEN_HEI_SHARP = 2
PRINTABLE_ASCII = {chr(c) for c in range(0x20, 0x7F)}
STRIKE_PPEM = 12
LATIN_GLYPH = "latin"  # the names of the interface face's Latin glyphs start so
# FreeType's auto-hinter aligns Chinese strokes to zones it measures on these ideographs (its
# CJK reference characters): with them in the field face, its captions are hinted like the
# whole face rather than like a handful of characters.
HINTER_REFERENCE = set("他们你來們到和地对對就席我时時會来為能舰說说这這齊军同已愿既星是景民照现現理用置要軍那配里開雷露面顾"
                       "个为人他以们你來個們到和大对對就我时時有来為要說说主些因它想意理生當看着置者自著裡过还进進過道還里面")

# String literals, skipping comments; raw strings are not used in these sources.
TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|"((?:[^"\\\n]|\\.)*)"|\'(?:[^\'\\\n]|\\.)*\'', re.S)


def program_characters(sources):
    characters = set()
    for source in sources:
        for match in TOKEN.finditer(Path(source).read_text(encoding="utf-8")):
            if match.group(1):
                characters.update(match.group(1))
    return {c for c in characters if ord(c) >= 0x80}


def rename(font, family):
    names = font["name"]
    names.names = [n for n in names.names if n.nameID not in (16, 17, 21, 22)]
    for record in names.names:
        if record.nameID in (1, 4):
            record.string = family
        elif record.nameID == 6:
            record.string = family.replace(" ", "")
        elif record.nameID == 3:
            record.string = family + " (subset)"
    return font


def glyph_extents(font, ppem):
    """How far the face's glyphs reach above and below the baseline at ppem, in whole pixels:
    the strike's bitmaps as they are, the outlines by their bounds (a sliver under 1/64 of a
    pixel inks nothing)."""
    em = font["head"].unitsPerEm
    strike = font["EBDT"].strikeData[0] if "EBDT" in font else {}
    glyf = font["glyf"]
    top, bottom = 0, 0
    for name in font.getGlyphOrder():
        if name in strike:
            metrics = strike[name].metrics
            if metrics.height == 0:
                continue
            top = max(top, metrics.horiBearingY)
            bottom = min(bottom, metrics.horiBearingY - metrics.height)
        else:
            glyph = glyf[name]
            if glyph.numberOfContours == 0:
                continue
            glyph.recalcBounds(glyf)
            top = max(top, math.ceil(glyph.yMax * ppem / em - 1 / 64))
            bottom = min(bottom, math.floor(glyph.yMin * ppem / em + 1 / 64))
    return top, -bottom


def win_metrics_pixels(font, ppem):
    em = font["head"].unitsPerEm
    os2 = font["OS/2"]
    return round(os2.usWinAscent * ppem / em), round(os2.usWinDescent * ppem / em)


def set_lines_to_glyphs(path, ppem):
    """Windows' GDI sets a face's lines by its OS/2 win metrics (FreeType by hhea, which stays
    as it is), and cuts off every glyph row beyond them: a character drawn from the strike
    would lose its bottom stroke, 王 reading as 干. The win metrics are set to just hold every
    glyph at ppem, and to a line of ppem pixels (SimSun's at that size) where the glyphs leave
    room, the room going below the baseline as in SimSun."""
    font = TTFont(path)
    ascent, descent = glyph_extents(font, ppem)
    descent = max(descent, ppem - ascent)
    em = font["head"].unitsPerEm
    font["OS/2"].usWinAscent = round(ascent * em / ppem)
    font["OS/2"].usWinDescent = round(descent * em / ppem)
    assert win_metrics_pixels(font, ppem) == (ascent, descent)
    font.save(path)


def check_lines_hold_glyphs(path, ppem):
    """Fails the build where GDI would cut off rows of the face's glyphs at ppem."""
    font = TTFont(path)
    reach = glyph_extents(font, ppem)
    lines = win_metrics_pixels(font, ppem)
    if reach[0] > lines[0] or reach[1] > lines[1]:
        raise SystemExit(f"{path}: glyphs reach {reach[0]} pixels above and {reach[1]} below the baseline at "
                         f"{ppem} pixels, beyond the win metrics' {lines[0]} and {lines[1]}")


def keep_only_strike(font, ppem):
    """Drops the bitmap strikes the program never draws at."""
    if "EBLC" not in font:
        return
    eblc, ebdt = font["EBLC"], font["EBDT"]
    kept = [i for i, strike in enumerate(eblc.strikes) if strike.bitmapSizeTable.ppemY == ppem]
    eblc.strikes = [eblc.strikes[i] for i in kept]
    ebdt.strikeData = [ebdt.strikeData[i] for i in kept]


def strike_runs(glyph):
    """The runs of set pixels in each row of a bit-aligned strike glyph, as (first column, end
    column, row) from its top left."""
    metrics = glyph.metrics
    bits = "".join(f"{byte:08b}" for byte in glyph.imageData)
    for row in range(metrics.height):
        line = bits[row * metrics.width:(row + 1) * metrics.width]
        for run in re.finditer("1+", line):
            yield run.start(), run.end(), row


def outlines_from_strike(font, ppem):
    """Replaces the outlines of the glyphs in the strike with the strike's pixels.

    The glyphs are drawn from the strike, but Qt measures an antialiased font's ink on the
    outlines, which are up to a pixel wider than the strike's hand-made bitmaps: the program's
    captions would measure wider than they are drawn. Scaled or on a screen of twice the
    density, these outlines draw the strike, enlarged."""
    unit = font["head"].unitsPerEm / ppem
    glyf = font["glyf"]
    for name, glyph in font["EBDT"].strikeData[0].items():
        if glyph.metrics.width == 0 or glyph.metrics.height == 0:
            continue
        pen = TTGlyphPen(None)
        left, top = glyph.metrics.horiBearingX, glyph.metrics.horiBearingY
        for first, end, row in strike_runs(glyph):
            x0, x1 = round((left + first) * unit), round((left + end) * unit)
            y0, y1 = round((top - row - 1) * unit), round((top - row) * unit)
            pen.moveTo((x0, y0))
            pen.lineTo((x0, y1))
            pen.lineTo((x1, y1))
            pen.lineTo((x1, y0))
            pen.closePath()
        outline = pen.glyph()
        outline.recalcBounds(glyf)
        glyf.glyphs[name] = outline
        advance, _ = font["hmtx"].metrics[name]
        font["hmtx"].metrics[name] = (advance, outline.xMin)


def bake_light_hinting(path, ppem, baked=lambda name: True):
    """Replaces the outlines of the glyphs of the face at path that baked(name) picks with
    FreeType's lightly hinted outlines at ppem.

    The program draws the face at that size only; hinted here, it is drawn unhinted at run time
    with the same pixels, and the auto-hinter's work, a tenth of the start-up, is done once."""
    face = freetype.Face(str(path))
    face.set_pixel_sizes(0, ppem)
    font = TTFont(path)
    glyf, hmtx = font["glyf"], font["hmtx"]
    scale = font["head"].unitsPerEm / (ppem * 64)  # FreeType's outlines are in 1/64 pixel
    for index, name in enumerate(font.getGlyphOrder()):
        if not baked(name):
            continue
        face.load_glyph(index, freetype.FT_LOAD_DEFAULT | freetype.FT_LOAD_TARGET_LIGHT | freetype.FT_LOAD_NO_BITMAP)
        outline = face.glyph.outline
        glyph = Glyph()
        glyph.numberOfContours = len(outline.contours)
        if outline.contours:
            glyph.coordinates = GlyphCoordinates([(round(x * scale), round(y * scale)) for x, y in outline.points])
            glyph.flags = bytearray(tag & 1 for tag in outline.tags)  # on-curve or quadratic control point
            glyph.endPtsOfContours = list(outline.contours)
            glyph.program = ttProgram.Program()
            glyph.program.fromBytecode(b"")
            glyph.recalcBounds(glyf)
        glyf.glyphs[name] = glyph
        advance, _ = hmtx.metrics[name]
        hmtx.metrics[name] = (advance, getattr(glyph, "xMin", 0))
    font.save(path)


def add_latin(font, latin):
    """Adds latin's outlines of printable ASCII to font as glyphs of their own, outside the bitmap
    strike, so that they are drawn from the outlines. Scaled to font's em; without latin's
    hinting programs, which call functions font does not have."""
    scale = font["head"].unitsPerEm / latin["head"].unitsPerEm
    latin_glyphs = latin.getGlyphSet()
    latin_cmap = latin.getBestCmap()
    order = font.getGlyphOrder()
    glyf, hmtx = font["glyf"], font["hmtx"]
    vertical = font["vmtx"] if "vmtx" in font else None
    mapping = {}
    for code in sorted(ord(c) for c in PRINTABLE_ASCII):
        name = f"{LATIN_GLYPH}{code:04X}"
        pen = TTGlyphPen(None)
        latin_glyphs[latin_cmap[code]].draw(TransformPen(pen, (scale, 0, 0, scale, 0, 0)))
        glyph = pen.glyph()
        glyph.recalcBounds(glyf)
        order.append(name)
        glyf.glyphs[name] = glyph
        advance = round(latin_glyphs[latin_cmap[code]].width * scale)
        hmtx.metrics[name] = (advance, getattr(glyph, "xMin", 0))
        if vertical is not None:
            vertical.metrics[name] = (font["head"].unitsPerEm, 0)
        mapping[code] = name
    font.setGlyphOrder(order)
    glyf.glyphOrder = order
    for table in font["cmap"].tables:
        if table.isUnicode():
            table.cmap.update(mapping)


def cut(font, characters, family, out, latin=None):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.hinting = True
    options.glyph_names = False
    # fontTools drops bitmap strikes unless asked to keep them.
    options.drop_tables = [t for t in options.drop_tables if t not in ("EBDT", "EBLC", "EBSC")] + ["BDF ", "FFTM"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in characters))
    subsetter.subset(font)
    keep_only_strike(font, STRIKE_PPEM)
    if "EBDT" in font:
        outlines_from_strike(font, STRIKE_PPEM)
    if latin is not None:
        add_latin(font, latin)
    rename(font, family).save(out)


def main():
    out_dir, cjk_path, latin_path, *sources = sys.argv[1:]
    out = Path(out_dir)
    out.mkdir(parents=True, exist_ok=True)
    texts = program_characters(sources)

    # A collection's faces share tables: each face is read afresh from the file.
    def zen_hei(index):
        return TTCollection(cjk_path).fonts[index]

    cut(zen_hei(ZEN_HEI_SHARP), texts - PRINTABLE_ASCII, "Quorvane Interface", out / "interface.ttf",
        latin=TTFont(latin_path))
    bake_light_hinting(out / "interface.ttf", STRIKE_PPEM, baked=lambda name: name.startswith(LATIN_GLYPH))
    set_lines_to_glyphs(out / "interface.ttf", STRIKE_PPEM)
    cut(zen_hei(ZEN_HEI_MONO), texts | PRINTABLE_ASCII | HINTER_REFERENCE, "Quorvane Field", out / "field.ttf")
    bake_light_hinting(out / "field.ttf", STRIKE_PPEM)
    for face in ("interface.ttf", "field.ttf"):
        check_lines_hold_glyphs(out / face, STRIKE_PPEM)


if __name__ == "__main__":
    main()
