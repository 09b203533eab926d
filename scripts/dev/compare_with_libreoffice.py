#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Compares tagwright-cli's reading of documents with LibreOffice's, character by character.

LibreOffice converts each document to RTF (headless); both the document and that RTF are listed
with `tagwright-cli --inspect`, the two texts are aligned, and every character LibreOffice shows
counts as agreeing when ours has the same style, size and color. Paragraph breaks are not
counted. A development tool, not part of the tests: it needs soffice
(libreoffice-writer-nogui).

    scripts/dev/compare_with_libreoffice.py build/cli/tagwright-cli ../shared/corpus/html/*.html
    ... --verbose    # also print where they disagree
"""
import argparse
import difflib
import json
import os
import subprocess
import sys
import tempfile

# LibreOffice opens HTML as a web page unless told to read it as a text document.
INPUT_FILTERS = {".html": "HTML (StarWriter)", ".htm": "HTML (StarWriter)"}


def characters(cli, path):
    """The document as a list of (character, (style, size, color)), breaks left out."""
    output = subprocess.run([cli, "--inspect", path], check=True, capture_output=True, text=True).stdout
    chars = []
    for line in output.splitlines():
        run = json.loads(line)
        key = (run["style"], run["size"], run["color"])
        chars.extend((c, key) for c in run["text"] if c not in "\r\n")
    return chars


def convert(documents, folder):
    by_filter = {}
    for document in documents:
        by_filter.setdefault(INPUT_FILTERS.get(os.path.splitext(document)[1].lower()), []).append(document)
    for input_filter, group in by_filter.items():
        command = ["soffice", "--headless", "--convert-to", "rtf", "--outdir", folder]
        if input_filter:
            command.insert(2, "--infilter=" + input_filter)
        subprocess.run(command + group, check=True, capture_output=True)


def compare(ours, theirs, verbose, name):
    matcher = difflib.SequenceMatcher(None, [c for c, _ in ours], [c for c, _ in theirs], autojunk=False)
    agreeing = 0
    for a, b, size in matcher.get_matching_blocks():
        for i in range(size):
            if ours[a + i][1] == theirs[b + i][1]:
                agreeing += 1
            elif verbose:
                print(f"  {name}: {theirs[b + i][0]!r} ours {ours[a + i][1]} LibreOffice {theirs[b + i][1]}")
    return agreeing


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("cli")
    parser.add_argument("documents", nargs="+")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()
    total_agreeing = total = 0
    with tempfile.TemporaryDirectory() as folder:
        convert(args.documents, folder)
        for document in args.documents:
            name = os.path.basename(document)
            converted = os.path.join(folder, os.path.splitext(name)[0] + ".rtf")
            theirs = characters(args.cli, converted)
            ours = characters(args.cli, document)
            agreeing = compare(ours, theirs, args.verbose, name)
            total_agreeing += agreeing
            total += len(theirs)
            share = 100.0 * agreeing / len(theirs) if theirs else 100.0
            print(f"{name:48} {agreeing:6} / {len(theirs):6}  {share:6.2f}%  (ours {len(ours)} characters)")
    print(f"{'all':48} {total_agreeing:6} / {total:6}  {100.0 * total_agreeing / max(total, 1):6.2f}%")


if __name__ == "__main__":
    sys.exit(main())
