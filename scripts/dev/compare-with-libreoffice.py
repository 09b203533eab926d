#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Compares the character formats tagwright-cli reads from documents with what LibreOffice shows.

For each FILE, LibreOffice converts it to flat ODT (soffice --headless --convert-to fodt) and
tagwright-cli --inspect lists its runs. The two texts are aligned (lists' labels, table cell
separators and the like differ) and every aligned character is compared: style (bold, italic,
underline, strikeout), whole-point size and color, and, reported apart, the font. Bold, italic,
size and font are taken from the property set LibreOffice shows the character with: western,
Asian or complex, by its script and its resolved direction.

Two shares are given: of the characters both read, and of every character LibreOffice shows
in the body (characters Tagwright leaves out lower only the second). Notes, comments, text
boxes, ruby text and tracked deletions are not body text in either reading. A DOCX with
tracked changes is converted as a copy with its deletions removed: LibreOffice keeps some
files' deleted text without marking it deleted, while Tagwright shows the text with changes
accepted.

With --keep DIR, the conversions stay in DIR and later runs reuse them; empty DIR when
LibreOffice or this script changes.

With --chromium, HTML files are also read by headless Chromium (Debian's chromium package), the
reference for what a browser shows: a character agrees when it agrees with either reading.
LibreOffice reads the style sheets of Word's clipboard HTML only in part (it shows 12pt black
where the browser shows the 11pt of the MsoNormal class), while Chromium shows its own defaults
where a document sets nothing (links #0000EE, monospace text at 13px) and recovers from malformed
markup as HTML5 does.

With --rules, each FILE is first tagged with that rules file and written with `tagwright-cli -t
rtf`, and the written file is compared: the round trip through a word processor.

    scripts/dev/compare-with-libreoffice.py --cli build/cli/tagwright-cli \\
        --rules examples/Format.ini ../shared/corpus/rtf/*.rtf
    scripts/dev/compare-with-libreoffice.py --cli build/cli/tagwright-cli --keep ../lo-fodt \\
        ../shared/corpus/docx/*.docx ../shared/corpus/odt/*.odt
    scripts/dev/compare-with-libreoffice.py --cli build/cli/tagwright-cli --chromium \\
        ../shared/corpus/html/*.html

Not part of CI: it needs LibreOffice (libreoffice-writer-nogui), and Chromium for --chromium, and
takes a few minutes.
"""

import argparse
import base64
import difflib
import json
import os
import re
import subprocess
import sys
import tempfile
import unicodedata
import xml.etree.ElementTree as ET
import zipfile

NS = {
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "style": "urn:oasis:names:tc:opendocument:xmlns:style:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
    "fo": "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0",
    "svg": "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0",
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "draw": "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0",
}


def q(name):
    prefix, local = name.split(":")
    return "{%s}%s" % (NS[prefix], local)


# The property names of each script's set in ODF.
SCRIPT_PROPS = {
    "western": {"weight": "fo:font-weight", "style": "fo:font-style", "size": "fo:font-size",
                "font": "style:font-name"},
    "asian": {"weight": "style:font-weight-asian", "style": "style:font-style-asian",
              "size": "style:font-size-asian", "font": "style:font-name-asian"},
    "complex": {"weight": "style:font-weight-complex", "style": "style:font-style-complex",
                "size": "style:font-size-complex", "font": "style:font-name-complex"},
}
COMMON_PROPS = ["style:text-underline-style", "style:text-line-through-style", "fo:color",
                "style:use-window-font-color", "text:display", "fo:background-color"]
ALL_PROPS = [p for props in SCRIPT_PROPS.values() for p in props.values()] + COMMON_PROPS

COLOR_NAMES = {
    "clBlack": 0x000000, "clMaroon": 0x000080, "clGreen": 0x008000, "clOlive": 0x008080,
    "clNavy": 0x800000, "clPurple": 0x800080, "clTeal": 0x808000, "clGray": 0x808080,
    "clSilver": 0xC0C0C0, "clRed": 0x0000FF, "clLime": 0x00FF00, "clYellow": 0x00FFFF,
    "clBlue": 0xFF0000, "clFuchsia": 0xFF00FF, "clAqua": 0xFFFF00, "clWhite": 0xFFFFFF,
    "clMoneyGreen": 0xC0DCC0, "clSkyBlue": 0xF0CAA6, "clCream": 0xF0FBFF, "clMedGray": 0xA4A0A0,
}


# --- LibreOffice's reading -------------------------------------------------------------------

class Styles:
    """Text properties of the document's styles, with their parent chains resolved."""

    def __init__(self, root):
        self.fonts = {}
        for face in root.iter(q("style:font-face")):
            family = face.get(q("svg:font-family"), face.get(q("style:name")))
            # A name that holds ';' ("Open Sans;Arial") is a list of fonts there: "'Open Sans', Arial".
            self.fonts[face.get(q("style:name"))] = ";".join(part.strip().strip("'\"") for part in family.split(","))
        self.raw = {}  # (family, name) -> (parent, props)
        self.defaults = {}
        self.cell_backgrounds = {}  # table cell style -> its fill
        for container in (root.find(q("office:styles")), root.find(q("office:automatic-styles"))):
            if container is None:
                continue
            for element in container:
                props = {}
                text = element.find(q("style:text-properties"))
                if text is not None:
                    for name in ALL_PROPS:
                        value = text.get(q(name))
                        if value is not None:
                            props[name] = value
                # A paragraph's fill shows behind its text where the text has none of its own.
                paragraph = element.find(q("style:paragraph-properties"))
                if paragraph is not None and paragraph.get(q("fo:background-color")) not in (None, "transparent"):
                    props.setdefault("fo:background-color", paragraph.get(q("fo:background-color")))
                cell = element.find(q("style:table-cell-properties"))
                if cell is not None and cell.get(q("fo:background-color")) not in (None, "transparent"):
                    self.cell_backgrounds[element.get(q("style:name"))] = cell.get(q("fo:background-color"))
                if element.tag == q("style:default-style"):
                    if element.get(q("style:family")) == "paragraph":
                        self.defaults = props
                elif element.tag == q("style:style"):
                    key = (element.get(q("style:family")), element.get(q("style:name")))
                    self.raw[key] = (element.get(q("style:parent-style-name")), props)
        self.resolved = {}

    def props(self, family, name):
        """The style's properties over its parents' (not over the defaults)."""
        key = (family, name)
        if key in self.resolved:
            return self.resolved[key]
        self.resolved[key] = {}  # a cycle ends here
        parent, own = self.raw.get(key, (None, {}))
        merged = dict(self.props(family, parent)) if parent else {}
        merge(merged, own)
        self.resolved[key] = merged
        return merged


def merge(into, props):
    if "fo:color" in props and "style:use-window-font-color" not in props:
        into.pop("style:use-window-font-color", None)  # a color of its own overrides automatic
    for name, value in props.items():
        if value.endswith("%") and name in into and into[name].endswith("pt"):
            value = "%gpt" % (float(into[name][:-2]) * float(value[:-1]) / 100)
        into[name] = value


# What is not the body's text: notes, comments, text boxes and shapes, tracked deletions.
NOT_BODY = [q(name) for name in ("text:note", "office:annotation", "draw:frame", "draw:custom-shape",
                                  "text:tracked-changes")]
# Ruby text is a reading aid set above the line, not part of it.
SKIPPED_IN_PARAGRAPH = NOT_BODY + [q(name) for name in ("text:ruby-text", "text:bookmark-start", "text:bookmark",
                                                       "text:bookmark-end", "text:soft-page-break")]


class Reading:
    """What carries from one piece of text to the next: whether the last character was a
    collapsing space (or the paragraph's start), and whether a tracked deletion is open."""

    def __init__(self, root):
        self.collapsing = True
        self.deleted = None  # the id of the deletion open
        self.deletions = {region.get(q("text:id")) for region in root.iter(q("text:changed-region"))
                          if region.find(q("text:deletion")) is not None}


def paragraph_text(element, styles, props, out, reading):
    """Appends (character, properties) of an element's text, in document order. White space in
    the XML collapses as ODF lays down; text marked deleted is left out."""
    if element.text:
        collapsed_text(element.text, props, out, reading)
    for child in element:
        tag = child.tag
        if tag in (q("text:span"), q("text:a")):
            name = child.get(q("text:style-name"))
            inner = props
            if name:
                inner = dict(props)
                merge(inner, styles.props("text", name))
            paragraph_text(child, styles, inner, out, reading)
        elif reading.deleted is not None:
            if tag == q("text:change-end") and child.get(q("text:change-id")) == reading.deleted:
                reading.deleted = None
        elif tag == q("text:change-start") and child.get(q("text:change-id")) in reading.deletions:
            reading.deleted = child.get(q("text:change-id"))
        elif tag == q("text:s"):
            out.extend((" ", props) for _ in range(int(child.get(q("text:c"), "1"))))
            reading.collapsing = False
        elif tag == q("text:tab"):
            out.append(("\t", props))
            reading.collapsing = False
        elif tag == q("text:line-break"):
            out.append(("\n", None))
            reading.collapsing = False
        elif tag in SKIPPED_IN_PARAGRAPH or tag.startswith("{%s}" % NS["draw"]):
            pass
        else:
            paragraph_text(child, styles, props, out, reading)
        if child.tail:
            collapsed_text(child.tail, props, out, reading)


def collapsed_text(text, props, out, reading):
    if reading.deleted is not None:
        return
    for c in text:
        if c in " \t\r\n":
            if reading.collapsing:
                continue
            c = " "
            reading.collapsing = True
        else:
            reading.collapsing = False
        out.append((c, props))


def libreoffice_characters(fodt_path):
    """Every character LibreOffice shows, with the properties it shows it with; paragraph
    breaks as ("\\n", None)."""
    root = ET.parse(fodt_path).getroot()
    styles = Styles(root)
    body = root.find(q("office:body")).find(q("office:text"))
    out = []
    rtl_paragraph = set()
    reading = Reading(root)
    for element, cell_background in body_paragraphs(body, styles):
        props = dict(styles.defaults)
        if cell_background:
            props["fo:background-color"] = cell_background  # a cell's fill, behind its text
        name = element.get(q("text:style-name"))
        if name:
            merge(props, styles.props("paragraph", name))
        chars = []
        reading.collapsing = True
        paragraph_text(element, styles, props, chars, reading)
        start = len(out)
        out.extend(chars)
        out.append(("\n", None))
        if paragraph_is_rtl(root, name):
            rtl_paragraph.add(start)
    return out, styles, rtl_paragraph


def body_paragraphs(element, styles, cell_background=None):
    """The body's paragraphs in document order, those in tables and lists included, each with
    the fill of the table cell it is in."""
    for child in element:
        if child.tag in (q("text:p"), q("text:h")):
            yield child, cell_background
        elif child.tag not in NOT_BODY:
            inner = cell_background
            if child.tag == q("table:table-cell"):
                inner = styles.cell_backgrounds.get(child.get(q("table:style-name")), cell_background)
            yield from body_paragraphs(child, styles, inner)


def paragraph_is_rtl(root, name):
    if not name:
        return False
    for element in root.iter(q("style:style")):
        if element.get(q("style:name")) == name:
            para = element.find(q("style:paragraph-properties"))
            return para is not None and para.get(q("style:writing-mode")) == "rl-tb"
    return False


# --- which set of properties a character is shown with ---------------------------------------

def block_script(c):
    """LibreOffice's script class of a character by its Unicode block: latin, asian, complex,
    or weak (takes the script of the text around it)."""
    o = ord(c)
    if o < 0x80:
        return "weak" if not c.isalpha() else "latin"
    if 0x0590 <= o <= 0x109F or 0x1780 <= o <= 0x18AF or 0x1200 <= o <= 0x139F \
            or 0xFB1D <= o <= 0xFDFF or 0xFE70 <= o <= 0xFEFF:
        return "complex"
    if 0x1100 <= o <= 0x11FF or 0x2E80 <= o <= 0xD7AF or 0xF900 <= o <= 0xFAFF \
            or 0xFE30 <= o <= 0xFE4F or 0xFF00 <= o <= 0xFFEF or 0x20000 <= o <= 0x3FFFF:
        return "asian"
    category = unicodedata.category(c)
    if category[0] in "LM" and not (0x2000 <= o <= 0x2BFF):
        return "latin"
    return "weak"


def bidi_levels(text, base):
    """Embedding levels of a paragraph by the Unicode bidirectional algorithm's main rules
    (no explicit embeddings): enough to tell which characters LibreOffice lays out right to
    left, which it shows with the complex set."""
    types = [unicodedata.bidirectional(c) or "L" for c in text]
    sos = "R" if base else "L"
    # W1-W7
    previous = sos
    for i, t in enumerate(types):
        if t == "NSM":
            types[i] = previous
        previous = types[i]
    strong = sos
    for i, t in enumerate(types):
        if t in ("L", "R", "AL"):
            strong = t
        elif t == "EN" and strong == "AL":
            types[i] = "AN"
    types = ["R" if t == "AL" else t for t in types]
    for i in range(1, len(types) - 1):
        if types[i] == "ES" and types[i - 1] == types[i + 1] == "EN":
            types[i] = "EN"
        elif types[i] == "CS" and types[i - 1] == types[i + 1] and types[i - 1] in ("EN", "AN"):
            types[i] = types[i - 1]
    for i, t in enumerate(types):
        if t == "ET":
            j = i
            while j < len(types) and types[j] == "ET":
                j += 1
            if (i > 0 and types[i - 1] == "EN") or (j < len(types) and types[j] == "EN"):
                types[i] = "EN"
    types = ["ON" if t in ("ES", "ET", "CS") else t for t in types]
    strong = sos
    for i, t in enumerate(types):
        if t in ("L", "R"):
            strong = t
        elif t == "EN" and strong == "L":
            types[i] = "L"
    # N1-N2
    direction = lambda t: "R" if t in ("R", "EN", "AN") else t
    i = 0
    while i < len(types):
        if types[i] in ("L", "R", "EN", "AN"):
            i += 1
            continue
        j = i
        while j < len(types) and types[j] not in ("L", "R", "EN", "AN"):
            j += 1
        before = direction(types[i - 1]) if i > 0 else sos
        after = direction(types[j]) if j < len(types) else sos
        fill = before if before == after else sos
        for k in range(i, j):
            types[k] = fill
        i = j
    # I1-I2
    levels = []
    for t in types:
        if base == 0:
            levels.append(0 if t == "L" else 1 if t == "R" else 2)
        else:
            levels.append(2 if t == "L" or t in ("EN", "AN") else 1)
    return levels


def scripts_of(text, rtl_base):
    """The set each character of a paragraph is shown with: text laid out right to left, and
    numbers embedded in it, take the complex set; weak characters follow the script before
    them."""
    levels = bidi_levels(text, 1 if rtl_base else 0)
    scripts = [block_script(c) for c in text]
    i = 0
    while i < len(text):  # runs of equal level
        j = i
        while j < len(text) and levels[j] == levels[i]:
            j += 1
        if levels[i] % 2 == 1 or (levels[i] > 0 and not any(scripts[k] == "latin" for k in range(i, j))):
            for k in range(i, j):
                scripts[k] = "complex"
        i = j
    first_strong = next((s for s in scripts if s != "weak"), "latin")
    previous = first_strong
    for k, s in enumerate(scripts):
        if s == "weak":
            scripts[k] = previous
        else:
            previous = s
    return scripts


# LibreOffice shows fonts named for a Windows 3.1 character set as the font itself.
CHARSET_SUFFIXES = (" CE", " Cyr", " Greek", " Tur", " Baltic", " (Hebrew)", " (Arabic)", " (Vietnamese)")


def font_family(name):
    for suffix in CHARSET_SUFFIXES:
        if name and name.endswith(suffix):
            return name[: -len(suffix)]
    return name


def shown_format(props, script, fonts):
    """(style bits, whole points, color, font, background) of a character as LibreOffice shows it."""
    names = SCRIPT_PROPS["western" if script == "latin" else script]
    style = 0
    if props.get(names["weight"], "normal") not in ("normal", "400"):
        style |= 1
    if props.get(names["style"], "normal") in ("italic", "oblique"):
        style |= 2
    if props.get("style:text-underline-style", "none") != "none":
        style |= 4
    if props.get("style:text-line-through-style", "none") != "none":
        style |= 8
    size = props.get(names["size"], "12pt")
    points = int(float(size[:-2]) + 1e-6) if size.endswith("pt") else None
    color = None  # automatic
    if props.get("style:use-window-font-color") != "true" and "fo:color" in props:
        rgb = int(props["fo:color"][1:], 16)
        color = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | (rgb >> 16)
    font_name = props.get(names["font"])
    background = props.get("fo:background-color", "transparent").lower()
    return style, points, color, font_family(fonts.get(font_name, font_name)), \
        None if background == "transparent" else background


# --- tagwright-cli's reading -----------------------------------------------------------------

def inspect_records(cli, path):
    """The lines tagwright-cli --inspect lists, parsed: paragraphs' structure and runs."""
    output = subprocess.run([cli, "--inspect", path], check=True, capture_output=True).stdout
    return [json.loads(line) for line in output.decode("utf-8", "surrogatepass").splitlines()]


def inspect_characters(cli, path):
    """Every character of the document, with (style, points, color, font, background); breaks as "\\n"."""
    out = []
    for run in inspect_records(cli, path):
        if "paragraph" in run:
            continue
        color = run["color"]
        if color == "clWindowText":
            value = None
        elif color in COLOR_NAMES:
            value = COLOR_NAMES[color]
        else:
            value = int(color.lstrip("$"), 16) & 0xFFFFFF
        fmt = (run["style"], run["size"], value, font_family(run["font"]), run.get("background", "").lower() or None)
        text = run["text"].replace("\r\n", "\n")
        out.extend((c, None if c == "\n" else fmt) for c in text)
    return out


# --- comparison ------------------------------------------------------------------------------

def pieces(text):
    """(start, piece) of the text cut at breaks and tabs: table cells are tab-separated in one
    reading and paragraphs in the other. Empty pieces are left out: matching them splits what
    differs into pieces aligned apart."""
    out = []
    start = 0
    for k, c in enumerate(text + "\n"):
        if c in "\n\t":
            if k > start:
                out.append((start, text[start:k]))
            start = k + 1
    return out


def aligned_positions(a, b):
    """Pairs of positions of a and b holding the same character: pieces are aligned first, then
    the characters of pieces that differ, which keeps long documents fast."""
    pa, pb = pieces(a), pieces(b)
    outer = difflib.SequenceMatcher(None, [t for _, t in pa], [t for _, t in pb], autojunk=False)
    for tag, i1, i2, j1, j2 in outer.get_opcodes():
        if tag == "equal":
            for (sa, ta), (sb, _) in zip(pa[i1:i2], pb[j1:j2]):
                yield from ((sa + k, sb + k) for k in range(len(ta)))
        elif tag == "replace":
            sa, sb = pa[i1][0], pb[j1][0]
            ea = pa[i2 - 1][0] + len(pa[i2 - 1][1])
            eb = pb[j2 - 1][0] + len(pb[j2 - 1][1])
            inner = difflib.SequenceMatcher(None, a[sa:ea], b[sb:eb], autojunk=(ea - sa) * (eb - sb) > 4000000)
            for block in inner.get_matching_blocks():
                yield from ((sa + block.a + k, sb + block.b + k) for k in range(block.size))


def libreoffice_shown(fodt):
    """Every character LibreOffice shows in the body, with (style, points, color, font)."""
    lo_chars, styles, rtl_paragraphs = libreoffice_characters(fodt)
    # Scripts are decided per paragraph, before hidden characters are taken out.
    shown = []
    start = 0
    for end, (c, _) in enumerate(lo_chars):
        if c != "\n":
            continue
        paragraph = lo_chars[start:end]
        scripts = scripts_of("".join(ch for ch, _ in paragraph), start in rtl_paragraphs)
        for (ch, props), script in zip(paragraph, scripts):
            if props is None:
                shown.append(("\n", None))
            elif props.get("text:display") != "none":
                shown.append((ch, shown_format(props, script, styles.fonts)))
        shown.append(("\n", None))
        start = end + 1
    return shown


# --- Chromium's reading of HTML --------------------------------------------------------------

CHROMIUM_SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "chromium_formats.js")
CHROMIUM_FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update", "--disable-sync"]


def chromium_shown(path, workdir):
    """Every character headless Chromium shows of an HTML file, with (style, points, color): the
    page is loaded with chromium_formats.js appended, which writes the computed styles into the
    page. A browser cannot tell automatic color from black: automatic reads as black."""
    page = os.path.join(workdir, "page.html")
    with open(path, "rb") as source, open(page, "wb") as target:
        with open(CHROMIUM_SCRIPT, "rb") as script:
            target.write(source.read() + b"\n<script>" + script.read() + b"</script>\n")
    dom = subprocess.run(["chromium"] + CHROMIUM_FLAGS + ["--user-data-dir=" + os.path.join(workdir, "chromium-profile"),
                                                        "--dump-dom", "file://" + page],
                         check=True, capture_output=True).stdout.decode("utf-8", "replace")
    found = re.search(r"TAGWRIGHT-FORMATS (\S+) END", dom)
    if not found:
        return None
    shown = []
    for text, computed in json.loads(base64.b64decode(found.group(1)).decode("utf-8")):
        fmt = None
        if computed is not None:
            style, points, red, green, blue = computed
            # Chromium keeps sizes in pixels: 10pt is 13.3333px.
            fmt = (style, int(round(points, 2) + 1e-6), (blue << 16) | (green << 8) | red, None, None)
        shown.extend((c, fmt) for c in text)
    return shown


# --- comparison ------------------------------------------------------------------------------

def as_black(fmt):
    return fmt if fmt[2] is not None else fmt[:2] + (0,) + fmt[3:]


def compare(ours, readings, show):
    """Compares our reading (characters with their formats) with each reading (name, characters,
    whether it shows automatic color as black); a character agrees when it agrees with any of
    them. The font is compared with the first reading that names one, the background with the
    first reading's."""
    a = "".join(c for c, _ in ours)
    matched = {}  # our position -> [(reading's name, its format, ours as it compares)]
    for name, shown, black in readings:
        b = "".join(c for c, _ in shown)
        for i, j in aligned_positions(a, b):
            if ours[i][1] is None or shown[j][1] is None or not counted(a[i]):
                continue
            mine = as_black(ours[i][1]) if black else ours[i][1]
            matched.setdefault(i, []).append((name, shown[j][1], mine))
    compared = same = same_font = same_background = outvoted = 0
    differences = {}
    for i, formats in matched.items():
        compared += 1
        if any(mine[:3] == theirs[:3] for _, theirs, mine in formats):
            same += 1
        else:
            # The readings agree with each other (automatic color taken as black) but not with us.
            if len(formats) > 1 and len({as_black(theirs)[:3] for _, theirs, _ in formats}) == 1:
                outvoted += 1
            key = tuple((name, mine[:3], theirs[:3]) for name, theirs, mine in formats)
            entry = differences.setdefault(key, ["", 0])
            entry[1] += 1
            if len(entry[0]) < 40:
                entry[0] += a[i]
        fonts = [theirs[3] for _, theirs, _ in formats if theirs[3] is not None]
        if not fonts or ours[i][1][3] == fonts[0]:
            same_font += 1
        same_background += ours[i][1][4] == formats[0][1][4]
    unaligned = sum(1 for c in a if counted(c)) - compared
    theirs_count = max(sum(1 for c, fmt in shown if fmt is not None and counted(c)) for _, shown, _ in readings)
    if show:
        for key, (sample, count) in sorted(differences.items(), key=lambda d: -d[1][1])[:show]:
            print("    %6d  ours %s  %s  %r" % (count, key[0][1], "  ".join("%s %s" % (name, theirs) for name, _, theirs in key), sample))
    if len(readings) > 1:
        print("    %d characters where the readings agree with each other and not with us" % outvoted)
    return compared, same, same_font, same_background, unaligned, theirs_count


def counted(c):
    """Breaks, tabs and other blanks are layout, not formatted text; spaces count."""
    return not c.isspace() or c == " "


def conversions(folder, target):
    """The folder of the conversions of files with `target`'s extension: one per extension, so that
    documents of one name in two formats (a.rtf, a.html) keep a conversion each."""
    return os.path.join(folder, os.path.splitext(target)[1].lstrip(".").lower())


def fodt_of(folder, target):
    return os.path.join(conversions(folder, target), os.path.splitext(os.path.basename(target))[0] + ".fodt")


# Deleted and moved-away runs of a DOCX; empty w:del elements (deleted paragraph marks) stay.
DOCX_DELETIONS = re.compile(r"<w:(del|moveFrom)(?:\s[^>]*)?(?<!/)>.*?</w:\1>", re.S)


def changes_accepted(path, folder):
    """A copy of a DOCX with its tracked changes accepted, or the file itself when it has none.
    LibreOffice keeps a DOCX's deleted text in some files without marking it deleted."""
    if not path.endswith(".docx"):
        return path
    with zipfile.ZipFile(path) as source:
        document = source.read("word/document.xml").decode("utf-8")
        accepted = DOCX_DELETIONS.sub("", document)
        if accepted == document:
            return path
        os.makedirs(folder, exist_ok=True)
        copy = os.path.join(folder, os.path.basename(path))
        with zipfile.ZipFile(copy, "w", zipfile.ZIP_DEFLATED) as target:
            for item in source.infolist():
                data = accepted.encode("utf-8") if item.filename == "word/document.xml" else source.read(item)
                target.writestr(item, data)
    return copy


def convert(files, converted):
    """LibreOffice's flat ODT of each file, under the folder `converted`. One LibreOffice start per
    kind of file, as starting it takes seconds; HTML needs Writer's own HTML filter, or
    LibreOffice opens it as a web page it cannot save as ODT."""
    groups = {}
    for f in files:
        groups.setdefault(conversions(converted, f), []).append(f)
    for folder, group in groups.items():
        infilter = ["--infilter=HTML (StarWriter)"] if group[0].lower().endswith((".html", ".htm")) else []
        subprocess.run(["soffice", "--headless"] + infilter + ["--convert-to", "fodt", "--outdir", folder]
                       + group, check=True, capture_output=True)


def share(part, whole):
    return 100.0 * part / whole if whole else 100.0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cli", default="tagwright-cli", help="the tagwright-cli to run")
    parser.add_argument("--rules", help="tag and write each file with this rules file first")
    parser.add_argument("--against-original", action="store_true",
                        help="with --rules: compare LibreOffice's reading of each written file with its "
                             "reading of the document it was written from")
    parser.add_argument("--show", type=int, default=0, help="list this many kinds of difference per file")
    parser.add_argument("--keep", metavar="DIR",
                        help="keep LibreOffice's conversions in DIR and reuse those already there")
    parser.add_argument("--chromium", action="store_true",
                        help="also read HTML files with headless Chromium: a character agrees when it "
                             "agrees with LibreOffice's reading or with Chromium's")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()

    # Of two readings, the one that shows more characters is the whole the last share is taken of.
    reference = "the fuller reading's" if args.chromium else "LibreOffice's"
    totals = {}  # format -> [compared, same, same font, same background, the reference's characters]
    worst = (100.0, None)
    with tempfile.TemporaryDirectory() as workdir:
        targets = args.files
        originals = dict(zip(args.files, args.files))
        if args.rules:
            written = os.path.join(workdir, "written")
            os.makedirs(written, exist_ok=True)
            # NAME.EXT.rtf: documents of one name in two formats are written apart.
            targets = [os.path.join(written, os.path.basename(f) + ".rtf") for f in args.files]
            for source, target in zip(args.files, targets):
                subprocess.run([args.cli, "-q", "-r", args.rules, "-t", "rtf", "-o", target, source],
                               check=True, capture_output=True)
            originals = dict(zip(targets, args.files))
        # Written files are converted afresh: a kept conversion would be of an earlier writing.
        converted = os.path.join(workdir, "converted") if args.rules else args.keep or os.path.join(workdir, "converted")
        convert([changes_accepted(t, os.path.join(workdir, "accepted"))
                 for t in targets if not os.path.exists(fodt_of(converted, t))], converted)
        if args.against_original:
            converted_originals = args.keep or os.path.join(workdir, "originals")
            convert([changes_accepted(t, os.path.join(workdir, "accepted"))
                     for t in args.files if not os.path.exists(fodt_of(converted_originals, t))], converted_originals)
        for target in targets:
            name = os.path.basename(target)
            fodt = fodt_of(converted, target)
            if not os.path.exists(fodt):
                print("%-34s LibreOffice did not convert it" % name, flush=True)
                continue
            readings = [("LibreOffice", libreoffice_shown(fodt), False)]
            ours = inspect_characters(args.cli, target)
            if args.against_original:
                original = fodt_of(converted_originals, originals[target])
                if not os.path.exists(original):
                    print("%-34s LibreOffice did not convert the original" % name, flush=True)
                    continue
                ours, readings = readings[0][1], [("original", libreoffice_shown(original), False)]
            if args.chromium and target.lower().endswith((".html", ".htm")):
                browsed = chromium_shown(target, workdir)
                if browsed is None:
                    print("%-34s Chromium did not read it" % name, flush=True)
                    continue
                readings.append(("Chromium", browsed, True))
            compared, same, same_font, same_background, unaligned, theirs = compare(ours, readings, args.show)
            print("%-34s %7d chars  %7.2f%% format  %7.2f%% font  %7.2f%% background  %6d unaligned  "
                  "%7.2f%% of %s characters" %
                  (name, compared, share(same, compared), share(same_font, compared), share(same_background, compared),
                   unaligned, share(same, theirs), reference), flush=True)
            kind = os.path.splitext(os.path.basename(originals[target]))[1]
            counts = totals.setdefault(kind, [0, 0, 0, 0, 0])
            for i, value in enumerate((compared, same, same_font, same_background, theirs)):
                counts[i] += value
            if compared and share(same, compared) < worst[0]:
                worst = (share(same, compared), name)
    for kind, (compared, same, same_font, same_background, theirs) in \
            sorted(totals.items()) + [("all", [sum(c) for c in zip(*totals.values())])]:
        print("%s: %d characters compared, %.3f%% same style, size and color, %.3f%% same font, "
              "%.3f%% same background; %.3f%% of %s %d characters the same" %
              (kind, compared, share(same, compared), share(same_font, compared), share(same_background, compared),
               share(same, theirs), reference, theirs))
    print("lowest: %s %.2f%%" % (worst[1], worst[0]))


if __name__ == "__main__":
    sys.exit(main())
