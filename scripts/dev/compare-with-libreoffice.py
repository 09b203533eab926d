#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""How far tagwright's reading of documents agrees with LibreOffice's, character by character.

Each document is converted by LibreOffice (soffice --headless --convert-to fodt, or rtf); both the
original and LibreOffice's conversion are listed with `tagwright-cli --inspect`, and the two texts
are aligned. A character agrees when it is in both texts with the same style, size and color.
Flat ODT carries LibreOffice's reading best: its styles as LibreOffice resolved them, tracked
changes apart from the text, and none of the losses of an RTF export.

    scripts/dev/compare-with-libreoffice.py build/cli/tagwright-cli FILE... [--details] [--keep DIR] [--to rtf]

--keep DIR keeps LibreOffice's files in DIR and reuses those already there.

Prints one line per file (characters of LibreOffice's text, agreeing, missing) and the total.
"""
import difflib
import json
import os
import subprocess
import sys
import tempfile


def inspect(cli, path):
    """Characters of the document (paragraph breaks left out) with (style, size, color)."""
    out = subprocess.run([cli, "--inspect", path], capture_output=True, text=True, check=True).stdout
    chars, formats = [], []
    for line in out.splitlines():
        run = json.loads(line)
        key = (run["style"], run["size"], run["color"])
        for ch in run["text"]:
            chars.append(ch)
            formats.append(key)
    return "".join(chars), formats


def paragraphs(text):
    """(start, paragraph text) pairs, split at line ends."""
    result, start = [], 0
    for piece in text.splitlines(keepends=True):
        result.append((start, piece))
        start += len(piece)
    return result


def align(a, b):
    """Pairs (i, j) of equal characters of a and b: paragraphs first, then characters."""
    pa, pb = paragraphs(a), paragraphs(b)
    matcher = difflib.SequenceMatcher(None, [p for _, p in pa], [p for _, p in pb], autojunk=False)
    for tag, i1, i2, j1, j2 in matcher.get_opcodes():
        if i1 == i2 or j1 == j2:
            continue
        sa, sb = pa[i1][0], pb[j1][0]
        ea = pa[i2 - 1][0] + len(pa[i2 - 1][1])
        eb = pb[j2 - 1][0] + len(pb[j2 - 1][1])
        if tag == "equal":
            for k in range(ea - sa):
                yield sa + k, sb + k
            continue
        inner = difflib.SequenceMatcher(None, a[sa:ea], b[sb:eb], autojunk=False)
        for block in inner.get_matching_blocks():
            for k in range(block.size):
                yield sa + block.a + k, sb + block.b + k


def compare(cli, path, work, details, target):
    converted = os.path.join(work, os.path.splitext(os.path.basename(path))[0] + "." + target)
    if not os.path.exists(converted):
        subprocess.run(["soffice", "--headless", "--convert-to", target, "--outdir", work, path],
                       capture_output=True, check=True)
    ours, our_formats = inspect(cli, path)
    theirs, their_formats = inspect(cli, converted)
    counted = [i for i, ch in enumerate(theirs) if ch not in "\r\n"]
    agreeing = 0
    matched = set()
    for j, i in align(theirs, ours):
        if theirs[j] in "\r\n":
            continue
        matched.add(j)
        if their_formats[j] == our_formats[i]:
            agreeing += 1
        elif details:
            print(f"  {theirs[j]!r} LibreOffice {their_formats[j]} tagwright {our_formats[i]}")
    return len(counted), agreeing, len(counted) - len(matched)


def main():
    args = sys.argv[1:]
    details = "--details" in args
    keep = None
    if "--keep" in args:
        keep = args[args.index("--keep") + 1]
        args.remove("--keep")
        args.remove(keep)
        os.makedirs(keep, exist_ok=True)
    target = "fodt"
    if "--to" in args:
        target = args[args.index("--to") + 1]
        args.remove("--to")
        args.remove(target)
    args = [a for a in args if a != "--details"]
    cli, files = args[0], args[1:]
    total = agree = missing = 0
    with tempfile.TemporaryDirectory() as scratch:
        work = keep or scratch
        for path in files:
            n, a, m = compare(cli, path, work, details, target)
            total, agree, missing = total + n, agree + a, missing + m
            print(f"{os.path.basename(path):45} {n:8} chars {a:8} agree {m:6} missing  {100 * a / max(n, 1):6.2f}%")
    print(f"{'total':45} {total:8} chars {agree:8} agree {missing:6} missing  {100 * agree / max(total, 1):6.2f}%")


if __name__ == "__main__":
    main()
