#!/usr/bin/env python3
"""Cuts the fonts the desktop program embeds down to the characters of its own texts.

    make_subset_fonts.py OUT_DIR CJK_FONT LATIN_FONT SOURCE...

Every character of a string literal in the SOURCE files, plus printable ASCII, goes into
  interface-cjk.ttf    the interface's Chinese: "WenQuanYi Zen Hei Sharp" with its bitmap strikes,
                       without ASCII, so that Latin text falls through to the next face;
  interface-latin.ttf  the interface's Latin letters, digits and punctuation, from LATIN_FONT;
  field.ttf            the attribute fields: "WenQuanYi Zen Hei Mono", ASCII included, whose
                       Latin is exactly half as wide as a Chinese character.
Each face gets a family name of its own, so that it never stands in for the system's fonts.
"""
import re
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

ZEN_HEI_MONO = 1
ZEN_HEI_SHARP = 2
PRINTABLE_ASCII = {chr(c) for c in range(0x20, 0x7F)}
STRIKE_PPEM = 12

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


def keep_only_strike(font, ppem):
    """Drops the bitmap strikes the program never draws at."""
    if "EBLC" not in font:
        return
    eblc, ebdt = font["EBLC"], font["EBDT"]
    kept = [i for i, strike in enumerate(eblc.strikes) if strike.bitmapSizeTable.ppemY == ppem]
    eblc.strikes = [eblc.strikes[i] for i in kept]
    ebdt.strikeData = [ebdt.strikeData[i] for i in kept]


def strike_line(font, ppem):
    """The ascent and descent of a bitmap strike, as fractions of the em."""
    strike = next(s for s in font["EBLC"].strikes if s.bitmapSizeTable.ppemY == ppem)
    return strike.bitmapSizeTable.hori.ascender / ppem, -strike.bitmapSizeTable.hori.descender / ppem


def set_line_metrics(font, line):
    """Gives font the ascent and descent line: a line that mixes it with the face whose line
    that is stays as high as one of that face alone."""
    upem = font["head"].unitsPerEm
    ascent, descent = round(line[0] * upem), round(line[1] * upem)
    hhea, os2 = font["hhea"], font["OS/2"]
    hhea.ascent, hhea.descent, hhea.lineGap = ascent, -descent, 0
    os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = ascent, -descent, 0
    os2.usWinAscent, os2.usWinDescent = ascent, descent


def cut(font, characters, family, out, line=None):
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
    if line is not None:
        set_line_metrics(font, line)
    rename(font, family).save(out)


def main():
    out_dir, cjk_path, latin_path, *sources = sys.argv[1:]
    out = Path(out_dir)
    out.mkdir(parents=True, exist_ok=True)
    texts = program_characters(sources)

    # A collection's faces share tables: each face is read afresh from the file.
    def zen_hei(index):
        return TTCollection(cjk_path).fonts[index]

    cut(zen_hei(ZEN_HEI_SHARP), texts - PRINTABLE_ASCII, "Quorvane Interface CJK", out / "interface-cjk.ttf")
    cut(TTFont(latin_path), PRINTABLE_ASCII, "Quorvane Interface Latin", out / "interface-latin.ttf",
        line=strike_line(zen_hei(ZEN_HEI_SHARP), STRIKE_PPEM))
    cut(zen_hei(ZEN_HEI_MONO), texts | PRINTABLE_ASCII, "Quorvane Field", out / "field.ttf")


if __name__ == "__main__":
    main()
