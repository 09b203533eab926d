#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Compares the structure tagwright-cli reads from documents with what LibreOffice shows.

For each FILE, LibreOffice converts it to flat ODT and tagwright-cli --inspect lists its
paragraphs. Both readings become a list of paragraphs with their text and structure; the two
lists are aligned by text (list labels, which Tagwright keeps as text, set aside) and each pair
is compared: alignment, heading level, list level, whether it is in a table, its row and grid
column there and whether that row is a header row (and, between two
readings of LibreOffice, how many tables deep), and the link targets of its text (relative ones resolved, as LibreOffice rewrites them relative to its output). Paragraphs without text are left out: Tagwright has no paragraph for
an empty table cell, as it has no text for one.

    scripts/dev/compare-structure-with-libreoffice.py --cli build/cli/tagwright-cli --keep ../lo-fodt \\
        ../shared/corpus/rtf/*.rtf ../shared/corpus/docx/*.docx ../shared/corpus/odt/*.odt \\
        ../shared/corpus/html/*.html

With --saved DIR, each FILE is saved as RTF the way the window's Save does (tagwright-cli -t rtf
with rules that tag nothing) into DIR, and LibreOffice's reading of the saved file is compared
with its reading of FILE: the structure a word processor shows must survive the save, tables
nested in cells too. With --dialect NAME as well, the files are saved with that preset's tags,
as after a scan; the tags are set aside before the texts are aligned. Relative link targets are
compared as paths from each file's folder. Header rows are not compared there: LibreOffice 7.4
reads no \\trhdr, not even Word's own. Files LibreOffice does not load at all are listed and
counted at the end.

    scripts/dev/compare-structure-with-libreoffice.py --cli build/cli/tagwright-cli --saved ../saved \\
        ../shared/corpus/rtf/*.rtf ../shared/corpus/docx/*.docx ...
    scripts/dev/compare-structure-with-libreoffice.py --cli build/cli/tagwright-cli --saved ../saved-phpbb \\
        --dialect phpbb ../shared/corpus/rtf/*.rtf ...

Not part of CI: it needs LibreOffice (libreoffice-writer-nogui) and takes a few minutes. The
conversion is the character comparison's (compare-with-libreoffice.py, next to this script).
"""

import argparse
import difflib
import importlib.util
import os
import re
import subprocess
import tempfile
import urllib.parse
import xml.etree.ElementTree as ET

_spec = importlib.util.spec_from_file_location(
    "compare_characters", os.path.join(os.path.dirname(os.path.abspath(__file__)), "compare-with-libreoffice.py"))
characters = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(characters)
NS = dict(characters.NS, xlink="http://www.w3.org/1999/xlink")


def q(name):
    prefix, local = name.split(":")
    return "{%s}%s" % (NS[prefix], local)


ALIGNMENTS = {"center": "center", "end": "right", "right": "right", "justify": "justify"}
# Body elements whose content is no body paragraph in either reading.
SKIPPED = {q("text:note"), q("office:annotation"), q("text:tracked-changes"), q("draw:frame"),
           q("text:sequence-decls"), q("text:variable-decls"), q("text:user-field-decls")}
ASPECTS = ["align", "heading", "list", "table", "depth", "row", "column", "header", "links"]
# What a preset adds, set aside when a file saved with tags is aligned with the document: its
# tags, and the separator a preset without table tags writes in front of a row's next cell.
TAG = re.compile(r"\[/?[A-Za-z*][A-Za-z0-9]*(?:=[^\]]*)?\]|^\s*\|\s")


class ParagraphStyles:
    """Paragraph styles' alignment and default outline level, through their parent chains."""

    def __init__(self, root):
        self.raw = {}
        for container in (root.find(q("office:styles")), root.find(q("office:automatic-styles"))):
            if container is None:
                continue
            for element in container.iter(q("style:style")):
                if element.get(q("style:family")) != "paragraph":
                    continue
                props = element.find(q("style:paragraph-properties"))
                align = props.get(q("fo:text-align")) if props is not None else None
                self.raw[element.get(q("style:name"))] = (element.get(q("style:parent-style-name")), align)

    def align(self, name, hops=0):
        parent, align = self.raw.get(name, (None, None))
        if align is not None or parent is None or hops > 64:
            return ALIGNMENTS.get(align, "left")
        return self.align(parent, hops + 1)


def resolved(target, folder):
    """A link target as a path from `folder` when it is relative: LibreOffice writes relative
    targets relative to where it writes its conversion, the source to where it is."""
    if re.match(r"^[A-Za-z][A-Za-z0-9+.-]*:", target) or target.startswith("#"):
        return target
    return os.path.normpath(os.path.join(folder, urllib.parse.unquote(target).replace("\\", "/")))


def from_source(target, folder, source):
    """A link target LibreOffice wrote into its conversion in `folder`, resolved; with `source`,
    a relative one as a path from the folder of the document converted."""
    absolute = resolved(target, folder)
    if source is None or absolute == target:
        return absolute
    home = os.path.dirname(os.path.realpath(source))
    relative = os.path.relpath(absolute, home)
    # LibreOffice writes a target from the root ("/url") relative too: that one stays as it is.
    if relative.split(os.sep).count("..") >= len(home.strip(os.sep).split(os.sep)):
        return absolute
    return relative


def text_of(element, links, out):
    """The text of a paragraph's content as shown, with the targets of its links."""
    if element.tag in SKIPPED:
        return
    if element.tag == q("text:s"):
        out.append(" " * int(element.get(q("text:c"), "1")))
    elif element.tag == q("text:tab"):
        out.append("\t")
    elif element.tag == q("text:line-break"):
        out.append("\n")
    first_line = "".join(out).count("\n")
    if element.text and element.tag not in (q("text:s"), q("text:tab"), q("text:line-break")):
        out.append(element.text)
    for child in element:
        text_of(child, links, out)
        if child.tail:
            out.append(child.tail)
    if element.tag == q("text:a") and element.get(q("xlink:href")) and "".join(element.itertext()).strip():
        # The lines of the paragraph the link is on: a line break begins a paragraph in ours.
        for line in range(first_line, "".join(out).count("\n") + 1):
            links.add((line, element.get(q("xlink:href"))))


def libreoffice_paragraphs(fodt, source=None):
    """LibreOffice's paragraphs of its conversion `fodt`; with `source`, the document converted,
    relative link targets as paths from its folder, so that a document and its copy saved
    elsewhere compare alike."""
    folder = os.path.dirname(os.path.realpath(fodt))
    root = ET.parse(fodt).getroot()
    styles = ParagraphStyles(root)
    body = root.find(q("office:body")).find(q("office:text"))
    paragraphs = []

    def walk(element, lists, tables, cell=None):
        for child in element:
            if child.tag in SKIPPED:
                continue
            if child.tag in (q("text:p"), q("text:h")):
                links, parts = set(), []
                text_of(child, links, parts)
                # A line break is a paragraph break in Tagwright's text.
                for line, piece in enumerate("".join(parts).split("\n")):
                    paragraphs.append({
                        "text": piece,
                        "align": styles.align(child.get(q("text:style-name"))),
                        "heading": int(child.get(q("text:outline-level"), "1")) if child.tag == q("text:h") else 0,
                        "list": lists,
                        "table": tables > 0,
                        "depth": tables,
                        "row": cell[0] if cell else 0,
                        "column": cell[1] if cell else 0,
                        "header": cell[2] if cell else False,
                        "links": {from_source(link, folder, source) for on, link in links if on == line},
                    })
            elif child.tag == q("text:list"):
                walk(child, lists + 1, tables, cell)
            elif child.tag == q("table:table"):
                walk_table(child, lists, tables + 1)
            else:
                walk(child, lists, tables, cell)

    def walk_table(table, lists, tables):
        """Each cell's row and grid column: a spanned cell is followed by covered cells, so
        every cell element is one column."""
        row = 0
        def rows(element, header):
            nonlocal row
            for child in element:
                if child.tag == q("table:table-row"):
                    cells = [c for c in child if c.tag in (q("table:table-cell"), q("table:covered-table-cell"))]
                    for column, each in enumerate(cells):
                        walk(each, lists, tables, (row, column, header))
                    row += 1
                elif child.tag in (q("table:table-header-rows"), q("table:table-row-group"), q("table:table-rows")):
                    rows(child, header or child.tag == q("table:table-header-rows"))
        rows(table, False)

    walk(body, 0, 0)
    return paragraphs


def tagwright_paragraphs(cli, path):
    paragraphs = []
    for record in characters.inspect_records(cli, path):
        if "paragraph" in record:
            structure = record["paragraph"]
            paragraphs.append({
                "text": "",
                "align": structure.get("align", "left"),
                "heading": structure.get("heading", 0),
                "list": structure["list"]["level"] if "list" in structure else 0,
                "table": "cell" in structure,
                "depth": None,  # --inspect numbers tables, it does not nest them
                "row": structure["cell"]["row"] if "cell" in structure else 0,
                "column": structure["cell"]["column"] if "cell" in structure else 0,
                "header": structure["cell"].get("header", False) if "cell" in structure else False,
                "links": set(),
                "labelled": "list" in structure and not structure["list"].get("continues", False),
            })
            continue
        paragraphs[-1]["text"] += record["text"].replace("\r\n", "")
        if "link" in record and record["text"].strip():
            paragraphs[-1]["links"].add(resolved(record["link"], os.path.dirname(os.path.abspath(path))))
    for paragraph in paragraphs:
        # A paragraph that continues its item has no label.
        if paragraph.pop("labelled"):
            # The label and what follows it: up to the first tab (after one in front of the label), or a
            # short label and its spaces.
            paragraph["text"] = re.sub(r"^(?:\t?[^\t]{0,16}\t|\S{1,8}[ \xa0]+)", "", paragraph["text"])
    return paragraphs


def key(text, tagged=False):
    if tagged:
        text = TAG.sub("", text)
    return " ".join(text.replace("\t", " ").split())


PLAIN = {"align": "left", "heading": 0, "list": 0, "table": False, "depth": 0, "row": 0, "column": 0, "header": False,
         "links": set()}


def compare(ours, theirs, tagged=False, saved=False):
    """Per aspect, [same, compared] over the paragraphs both readings hold with the same text
    and either reading shows that aspect in (a centred paragraph, a list item...), and how
    many paragraphs matched. `tagged`: our text holds a preset's tags. `saved`: both are
    LibreOffice's readings, ours of a saved RTF, in which LibreOffice 7.4 shows no header row
    (it reads no \\trhdr, not even in Word's own word2010-cyrillic-tables.rtf), so header rows
    are not compared."""
    ours = [p for p in ours if key(p["text"], tagged)]
    theirs = [p for p in theirs if key(p["text"])]
    matcher = difflib.SequenceMatcher(None, [key(p["text"], tagged) for p in ours], [key(p["text"]) for p in theirs],
                                      autojunk=False)
    counts = {aspect: [0, 0] for aspect in ASPECTS}
    matched = 0
    for block in matcher.get_matching_blocks():
        matched += block.size
        for i in range(block.size):
            a, b = ours[block.a + i], theirs[block.b + i]
            for aspect in ASPECTS:
                if (saved and aspect == "header") or a[aspect] is None or (a[aspect] == PLAIN[aspect] and b[aspect] == PLAIN[aspect]):
                    continue
                counts[aspect][1] += 1
                counts[aspect][0] += a[aspect] == b[aspect]
    return counts, matched, len(theirs)


def convert(files, converted):
    """LibreOffice's flat ODT of each file not yet converted under `converted`."""
    characters.convert([t for t in files if not os.path.exists(characters.fodt_of(converted, t))], converted)


def save_as_rtf(cli, files, folder, workdir, dialect):
    """Each file saved as RTF into `folder` (NAME.EXT.rtf) with rules that tag nothing, or with
    the preset `dialect`'s."""
    os.makedirs(folder, exist_ok=True)
    rules = os.path.join(workdir, "no-rules.ini")
    open(rules, "w").close()
    tagging = ["--dialect", dialect] if dialect else ["-r", rules]
    saved = {}
    for target in files:
        saved[target] = os.path.join(folder, os.path.basename(target) + ".rtf")
        subprocess.run([cli, "-q"] + tagging + ["-t", "rtf", "-o", saved[target], target], check=True)
    return saved


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cli", default="tagwright-cli", help="the tagwright-cli to run")
    parser.add_argument("--keep", metavar="DIR",
                        help="keep LibreOffice's conversions in DIR and reuse those already there")
    parser.add_argument("--saved", metavar="DIR",
                        help="save each file as RTF into DIR and compare LibreOffice's readings of both")
    parser.add_argument("--dialect", metavar="NAME", help="with --saved: save with the tags of preset NAME")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    totals = {}
    not_loaded = []
    with tempfile.TemporaryDirectory() as workdir:
        converted = args.keep or os.path.join(workdir, "converted")
        convert(args.files, converted)
        saved = save_as_rtf(args.cli, args.files, args.saved, workdir, args.dialect) if args.saved else {}
        # Saved files are converted afresh: a kept conversion would be of an earlier save.
        converted_saved = os.path.join(workdir, "saved")
        if saved:
            convert(list(saved.values()), converted_saved)
        for target in args.files:
            name = os.path.basename(target)
            fodt = characters.fodt_of(converted, target)
            compared = characters.fodt_of(converted_saved, saved[target]) if saved else None
            if compared and not os.path.exists(compared):
                not_loaded.append(name)
            if not os.path.exists(fodt) or (compared and not os.path.exists(compared)):
                print("%-34s LibreOffice did not convert it" % name, flush=True)
                continue
            if compared:
                ours = libreoffice_paragraphs(compared, saved[target])
                theirs = libreoffice_paragraphs(fodt, target)
            else:
                ours, theirs = tagwright_paragraphs(args.cli, target), libreoffice_paragraphs(fodt)
            counts, matched, theirs = compare(ours, theirs, bool(compared and args.dialect), bool(compared))
            print("%-34s %5d of %5d paragraphs matched  %s" % (
                name, matched, theirs,
                "  ".join("%s %d/%d" % (aspect, *counts[aspect]) for aspect in ASPECTS)), flush=True)
            total = totals.setdefault(os.path.splitext(name)[1], {"paragraphs": [0, 0], **{a: [0, 0] for a in ASPECTS}})
            total["paragraphs"][0] += matched
            total["paragraphs"][1] += theirs
            for aspect in ASPECTS:
                total[aspect][0] += counts[aspect][0]
                total[aspect][1] += counts[aspect][1]
    for kind, total in sorted(totals.items()):
        print("%s: %d of LibreOffice's %d paragraphs with text matched; where either reading has it, the same %s" % (
            kind, total["paragraphs"][0], total["paragraphs"][1],
            ", ".join("%s %d/%d (%.1f%%)" % (aspect, *total[aspect], characters.share(*total[aspect]))
                      for aspect in ASPECTS)))
    if saved:
        print("%d of %d saved files loaded in LibreOffice%s" % (
            len(saved) - len(not_loaded), len(saved), "; not: " + ", ".join(not_loaded) if not_loaded else ""))


if __name__ == "__main__":
    main()
