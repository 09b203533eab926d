#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Posts every preset's output for every corpus document through the forums' own parsers and
counts what a reader of the forum sees wrong.

For phpBB 3.3 (s9e/TextFormatter), MyBB 1.8 (postParser) and SMF 2.1 (preparsecode, parse_bbc),
each document is converted with `tagwright-cli --dialect FORUM`, the output is posted through
the forum's code (drivers in forumcheck/php/, run by PHP), and the rendered post is compared
with what `tagwright-cli --inspect` reads from the document. The presets of forums whose code is
not run here (vbulletin, xenforo, steam, nexusmods) are skipped. OUT gets:

    summary.md               a table of the figures per forum
    details-FORUM.md         the figures per document, with examples
    FORUM/bbcode, FORUM/html the posts as written and as rendered
    pictures/NAME.png        with --pictures: the document beside each forum's post

    scripts/dev/check-with-forums.py --out ../forum-check
    scripts/dev/check-with-forums.py --out ../forum-check --pictures gdocs-clip-basic.html,lo63-multi-feature.odt

The forums' code is cloned into a cache folder (--cache, default ~/.cache/tagwright-forumcheck)
at the release tags in forumcheck/sources.py; --source OWNER/NAME=URL replaces a repository's
address (a local git directory is exported at the tag), --forum-dir FORUM=DIR uses a folder as
it is. Needs php-cli php-xml php-mbstring php-intl; for pictures also chromium,
libreoffice-writer-nogui, poppler-utils and imagemagick. Not part of CI.
"""

import argparse
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "forumcheck"))
import figures  # noqa: E402
import forums  # noqa: E402
import pictures  # noqa: E402
import report  # noqa: E402
import sources  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
REPOSITORY = os.path.dirname(os.path.dirname(HERE))
FOLDERS = ("rtf", "docx", "odt", "html")


def pairs(values, option):
    result = {}
    for value in values or []:
        key, sep, rest = value.partition("=")
        if not sep:
            raise SystemExit("%s takes NAME=VALUE, not %r" % (option, value))
        result[key] = rest
    return result


def corpus_documents(corpus):
    documents = {}
    for folder in FOLDERS:
        for name in sorted(os.listdir(os.path.join(corpus, folder))):
            if name != "MANIFEST.md":
                documents["%s-%s" % (folder, name)] = os.path.join(corpus, folder, name)
    return documents


def run_cli(cli, arguments):
    result = subprocess.run([cli, "-q"] + arguments, capture_output=True)
    if result.returncode != 0:
        raise RuntimeError("tagwright-cli %s failed: %s" % (" ".join(arguments), result.stderr.decode(errors="replace")))
    return result.stdout.decode("utf-8")


def inspect(cli, path):
    return figures.Document([json.loads(line) for line in run_cli(cli, ["--inspect", path]).splitlines() if line.strip()])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True, help="folder for the report and the posts")
    parser.add_argument("--cli", default=os.path.join(REPOSITORY, "build", "cli", "tagwright-cli"))
    parser.add_argument("--corpus", default=os.path.join(REPOSITORY, "..", "shared", "corpus"))
    parser.add_argument("--forums", default=",".join(forums.FORUMS), help="comma-separated: phpbb,mybb,smf")
    parser.add_argument("--cache", default=sources.default_cache())
    parser.add_argument("--source", action="append", metavar="OWNER/NAME=URL")
    parser.add_argument("--forum-dir", action="append", metavar="FORUM=DIR")
    parser.add_argument("--contrast", type=float, default=3.0,
                        help="coloured text under this WCAG contrast ratio with the post background is unreadable")
    parser.add_argument("--pictures", default="", help="comma-separated document file names to picture")
    args = parser.parse_args()

    cli = os.path.abspath(args.cli)
    documents = corpus_documents(args.corpus)
    store = sources.Sources(args.cache, pairs(args.source, "--source"), pairs(args.forum_dir, "--forum-dir"))
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        readings = dict(zip(documents, pool.map(lambda path: inspect(cli, path), documents.values())))

    results = {}
    chosen = [f for f in args.forums.split(",") if f]
    active = {}
    for name in chosen:
        main_dir, libraries = store.forum(name)
        forum = forums.FORUMS[name](main_dir, libraries)
        active[name] = forum
        bbcode_dir = os.path.join(args.out, name, "bbcode")
        html_dir = os.path.join(args.out, name, "html")
        for folder in (bbcode_dir, html_dir):
            shutil.rmtree(folder, ignore_errors=True)
            os.makedirs(folder)

        def write_post(item, name=name, bbcode_dir=bbcode_dir):
            key, path = item
            with open(os.path.join(bbcode_dir, key + ".txt"), "w", encoding="utf-8") as f:
                f.write(run_cli(cli, ["--dialect", name, path]))

        with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
            list(pool.map(write_post, documents.items()))
        forum.render(bbcode_dir, html_dir)
        backgrounds = forum.backgrounds()
        colours = [figures.rgb(colour) for _, colour, _ in backgrounds]
        limit, _ = forum.length_limit()
        results[name] = {}
        for key in documents:
            with open(os.path.join(bbcode_dir, key + ".txt"), encoding="utf-8") as f:
                bbcode = f.read()
            with open(os.path.join(html_dir, key + ".html"), encoding="utf-8") as f:
                results[name][key] = figures.measure(bbcode, f.read(), readings[key], colours, args.contrast, limit)
            results[name][key]["refused"] = refusal(os.path.join(html_dir, key + ".refused"))
        print("%s: %d posts" % (name, len(documents)), file=sys.stderr)

    report.write(args.out, active, results, args.contrast, skipped=skipped_presets(chosen))

    wanted = [p for p in args.pictures.split(",") if p]
    if wanted:
        os.makedirs(os.path.join(args.out, "pictures"), exist_ok=True)
    for file_name in wanted:
        key = next((k for k, path in documents.items() if os.path.basename(path) == file_name), None)
        if key is None:
            raise SystemExit("no corpus document named " + file_name)
        posts = []
        for name, forum in active.items():
            with open(os.path.join(args.out, name, "html", key + ".html"), encoding="utf-8") as f:
                posts.append((forum.title, forum.page(f.read()), forum.page_width))
        pictures.side_by_side(documents[key], posts, os.path.join(args.out, "pictures", key + ".png"))
        print("picture: " + key, file=sys.stderr)


def refusal(path):
    """The reasons the forum's code gives for refusing a post (its driver's NAME.refused)."""
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return [line for line in f.read().splitlines() if line]


def skipped_presets(chosen):
    presets = sorted(os.path.splitext(n)[0] for n in os.listdir(os.path.join(REPOSITORY, "dialects")) if n.endswith(".ini"))
    return [p for p in presets if p not in chosen]


if __name__ == "__main__":
    main()
