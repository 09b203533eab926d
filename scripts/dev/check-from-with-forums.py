#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Posts BBCode posts through the forums' own parsers and compares what each forum shows with
what `tagwright-cli --from FORUM --inspect` reads, character by character.

For phpBB 3.3, MyBB 1.8 and SMF 2.1 (the drivers of forumcheck/php/, run by PHP, on the code
check-with-forums.py caches), every post is rendered by the forum, and each visible character
of the rendered HTML is compared with the character --from reads at the same place: bold,
italic, underline, strikeout, whether it has a color and which, whether its size is bigger,
smaller or the body's, whether it is in a link, how many quotations it is in and whether it is
code. The boxes' own words (a quotation's "Anna wrote:", a code box's "Code: Select all") are
not the post's text and are left out. Blanks and line breaks are left out of the
comparison, as the forums lay them out in HTML; characters are paired along the longest common
subsequence, so a character one side has and the other has not counts as wrong once. Links are
counted apart: the forums also link bare addresses. List items are counted too: the items
each forum draws, by counting style, against the list paragraphs --from reads as items (those
that do not continue one), which are the markers the window's Preview draws. Prints the figures
per forum and the first differences.

    scripts/dev/check-from-with-forums.py --posts DIR          # DIR/*.txt, each posted to every forum
    scripts/dev/check-from-with-forums.py --corpus-presets     # every corpus document written by each preset

Needs php-cli php-xml php-mbstring php-intl. Not part of CI.
"""

import argparse
import difflib
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "forumcheck"))
import figures  # noqa: E402
import forums  # noqa: E402
import sources  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
REPOSITORY = os.path.dirname(os.path.dirname(HERE))
BODY_POINTS = 12  # what --from reads body text as

NAMED = {"black": "000000", "white": "ffffff", "red": "ff0000", "green": "008000", "blue": "0000ff",
         "yellow": "ffff00", "purple": "800080", "orange": "ffa500", "gray": "808080", "grey": "808080"}


def css_colour(value):
    """#rrggbb of a CSS color the forums write, or None when a browser would not read it."""
    value = (value or "").strip().lower()
    if value.startswith("#") and len(value) in (4, 7) and all(c in "0123456789abcdef" for c in value[1:]):
        digits = value[1:]
        return "".join(c * 2 for c in digits) if len(digits) == 3 else digits
    if value.startswith("rgb(") and value.endswith(")"):
        parts = [p.strip() for p in value[4:-1].split(",")]
        if len(parts) == 3 and all(p.isdigit() for p in parts):
            return "".join("%02x" % min(255, int(p)) for p in parts)
    return NAMED.get(value)


def size_class(value, parent):
    """-1, 0 or 1: smaller than, as or bigger than the text around it, from a CSS font-size."""
    value = (value or "").strip().lower()
    keywords = {"xx-small": -1, "x-small": -1, "small": -1, "smaller": -1, "medium": 1, "large": 1, "larger": 1,
                "x-large": 1, "xx-large": 1}
    if value in keywords:
        return keywords[value]
    for unit, body in (("%", 100.0), ("em", 1.0), ("pt", {"smf": 10.0, "mybb": 10.5}.get(parent, 10.0)),
                       ("px", {"smf": 13.33, "mybb": 14.0}.get(parent, 13.0))):
        if value.endswith(unit):
            try:
                number = float(value[: -len(unit)])
            except ValueError:
                return 0
            return (number > body + 0.01) - (number < body - 0.01)
    return 0


def shown_characters(node, forum, look=None, out=None):
    """[(character, look)] of the rendered post; look: b i u s colour size link quote code."""
    look = dict(look or {"b": False, "i": False, "u": False, "s": False, "colour": None, "size": 0, "link": False,
                         "quote": 0, "code": False})
    out = [] if out is None else out
    if isinstance(node, str):
        shown = {key: value for key, value in look.items() if key != "highlighted"}
        out.extend((c, shown) for c in node if not c.isspace())
        return out
    if node.tag in ("script", "style") or figures.is_box_heading(node):
        return out
    tag = node.tag
    look["quote"] += tag == "blockquote"
    look["code"] = look["code"] or tag in ("pre", "code")
    look["b"] = look["b"] or tag in ("b", "strong") or (node.style("font-weight") or "") in ("bold", "700")
    look["i"] = look["i"] or tag in ("i", "em") or node.style("font-style") == "italic"
    decoration = node.style("text-decoration") or ""
    look["u"] = look["u"] or tag in ("u", "ins") or "underline" in decoration
    look["s"] = look["s"] or tag in ("s", "strike", "del") or "line-through" in decoration
    # PHP's highlighting colours in MyBB's and SMF's [php] are the forum's, not the post's.
    highlighted = look.pop("highlighted", False) or any(c in (node.attrs.get("class") or "").split()
                                                        for c in ("phpcode", "phpcodeblock"))
    if node.style("color") is not None and not highlighted:
        look["colour"] = css_colour(node.style("color"))
    if node.style("font-size") is not None:
        shown = size_class(node.style("font-size"), forum)
        look["size"] = shown if shown else look["size"]
    if tag == "a" and node.attrs.get("href"):
        look["link"] = True
    for child in node.children:
        shown_characters(child, forum, dict(look, highlighted=True) if highlighted else look, out)
    return out


def read_records(cli, forum, path):
    """What `--from FORUM --inspect` lists for the post: its paragraphs and runs."""
    result = subprocess.run([cli, "-q", "--from", forum, "--inspect", path], capture_output=True, check=True)
    return [json.loads(line) for line in result.stdout.decode("utf-8").splitlines()]


def read_characters(records):
    out = []
    paragraph = {}
    for record in records:
        if "paragraph" in record:
            paragraph = record["paragraph"]
            continue
        colour = record["color"]
        look = {"b": bool(record["style"] & 1), "i": bool(record["style"] & 2), "u": bool(record["style"] & 4),
                "s": bool(record["style"] & 8), "colour": None if colour in ("clWindowText",) else colour_name(colour),
                "size": (record["size"] > BODY_POINTS) - (record["size"] < BODY_POINTS), "link": bool(record.get("link")),
                "quote": paragraph.get("quote", {}).get("depth", 0), "code": "code" in paragraph}
        out.extend((c, look) for c in record["text"] if not c.isspace())
    return out


def colour_name(colour):
    """--inspect's color ("clRed", "$0000FF" as 0xBBGGRR) as rrggbb."""
    names = {"clBlack": "000000", "clMaroon": "800000", "clGreen": "008000", "clOlive": "808000", "clNavy": "000080",
             "clPurple": "800080", "clTeal": "008080", "clGray": "808080", "clSilver": "c0c0c0", "clRed": "ff0000",
             "clLime": "00ff00", "clYellow": "ffff00", "clBlue": "0000ff", "clFuchsia": "ff00ff", "clAqua": "00ffff",
             "clWhite": "ffffff"}
    if colour in names:
        return names[colour]
    value = int(colour.lstrip("$"), 16)
    return "%02x%02x%02x" % (value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF)


def compare(shown, read):
    """(right, wrong, links shown, links read, examples): characters of the longest common
    subsequences are compared look by look, the others are wrong; links apart, since the forums
    also make links of bare addresses in the text."""
    right = wrong = links_shown = links_read = 0
    examples = []
    shown_text, read_text = "".join(c for c, _ in shown), "".join(c for c, _ in read)
    if shown_text == read_text:
        blocks = [(0, 0, len(shown_text))]
    else:
        blocks = difflib.SequenceMatcher(None, shown_text, read_text).get_matching_blocks()
    matched = 0
    for a, b, size in blocks:
        for k in range(size):
            character, seen = shown[a + k]
            got = read[b + k][1]
            links_shown += seen["link"]
            links_read += got["link"]
            seen_look = {key: value for key, value in seen.items() if key != "link"}
            got_look = {key: value for key, value in got.items() if key != "link"}
            if seen_look == got_look:
                right += 1
            else:
                wrong += 1
                if len(examples) < 3:
                    examples.append("%r: forum %s, --from %s" % (character, seen_look, got_look))
        matched += size
    missing = max(len(shown), len(read)) - matched
    if missing and len(examples) < 3:
        examples.append("%d characters not in both" % missing)
    return right, wrong + missing, links_shown, links_read, examples


class ListItems:
    """The list items each forum draws (its <li>, with the counting style its list draws) against
    those --from reads (list paragraphs that do not continue an item, with their style): the
    markers the Preview draws."""

    def __init__(self):
        self.shown = {}
        self.read = {}
        self.posts_differing = 0

    def add(self, root, document):
        shown, read = {}, document.list_styles()
        for _, style in figures.list_items(root):
            shown[style] = shown.get(style, 0) + 1
        for counts, total in ((shown, self.shown), (read, self.read)):
            for style, count in counts.items():
                total[style] = total.get(style, 0) + count
        if shown == read:
            return []
        self.posts_differing += 1
        return ["list items: forum %s, --from %s" % (sorted(shown.items()), sorted(read.items()))]

    def summary(self):
        def listed(counts):
            return "%d (%s)" % (sum(counts.values()), ", ".join("%s %d" % item for item in sorted(counts.items())))
        return "list items shown %s, read %s; %d posts differ" % (listed(self.shown), listed(self.read),
                                                                  self.posts_differing)


def corpus_posts(cli, forum, folder):
    corpus = os.path.join(REPOSITORY, "..", "shared", "corpus")
    for kind in ("rtf", "docx", "odt", "html"):
        for name in sorted(os.listdir(os.path.join(corpus, kind))):
            if name == "MANIFEST.md":
                continue
            result = subprocess.run([cli, "-q", "--dialect", forum, os.path.join(corpus, kind, name)], capture_output=True)
            if result.returncode == 0:
                with open(os.path.join(folder, "%s-%s.txt" % (kind, name)), "wb") as f:
                    f.write(result.stdout)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--posts", help="folder of posts (*.txt, UTF-8) to post to every forum")
    parser.add_argument("--corpus-presets", action="store_true", help="post every corpus document written by each preset")
    parser.add_argument("--cli", default=os.path.join(REPOSITORY, "build", "cli", "tagwright-cli"))
    parser.add_argument("--cache", default=sources.default_cache())
    args = parser.parse_args()
    if not args.posts and not args.corpus_presets:
        parser.error("give --posts DIR or --corpus-presets")
    cli = os.path.abspath(args.cli)
    store = sources.Sources(args.cache, {}, {})
    for name, forum_class in forums.FORUMS.items():
        main_dir, libraries = store.forum(name)
        forum = forum_class(main_dir, libraries)
        work = tempfile.mkdtemp(prefix="tagwright-from-")
        posts, rendered = os.path.join(work, "posts"), os.path.join(work, "html")
        os.makedirs(posts)
        os.makedirs(rendered)
        if args.posts:
            for path in glob.glob(os.path.join(args.posts, "*.txt")):
                shutil.copy(path, posts)
        else:
            corpus_posts(cli, name, posts)
        forum.render(posts, rendered)
        right = wrong = links_shown = links_read = 0
        items = ListItems()
        for path in sorted(glob.glob(os.path.join(posts, "*.txt"))):
            html_path = os.path.join(rendered, os.path.basename(path)[:-4] + ".html")
            if not os.path.exists(html_path):
                continue
            with open(html_path, encoding="utf-8") as f:
                root = figures.parse(f.read())
            records = read_records(cli, name, path)
            good, bad, shown_links, read_links, examples = compare(shown_characters(root, name), read_characters(records))
            right, wrong = right + good, wrong + bad
            links_shown, links_read = links_shown + shown_links, links_read + read_links
            examples += items.add(root, figures.Document(records))
            for example in examples:
                print("%s %s: %s" % (name, os.path.basename(path), example))
        total = right + wrong
        print("%s: %d characters, %d read as the forum shows them (%.2f%%); in links: %d shown, %d read" % (
            forum.title, total, right, 100.0 * right / total if total else 100.0, links_shown, links_read))
        print("%s: %s" % (forum.title, items.summary()))
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
