# SPDX-License-Identifier: MIT
"""Writes the check's figures: summary.md (one column per forum) and details-FORUM.md (one row per
document, then the examples behind each figure)."""

import collections
import os


def add(counter, mapping):
    for key, value in mapping.items():
        counter[key] += value


def styles(counter):
    return ", ".join("%s %d" % (k, v) for k, v in sorted(counter.items())) or "none"


def numbering_differs(shown, document):
    """Whether the post numbers its items otherwise than the document. Where the document gives
    no counting style, only bullets against numbers are compared."""
    if "number" not in document:
        return shown != document
    return kinds(shown) != kinds(document)


def kinds(counts):
    """Item counts by bullet or number, whatever the counting style."""
    result = collections.Counter()
    for style, count in counts.items():
        result["bullet" if style == "bullet" else "number"] += count
    return result


def totals(results):
    t = collections.Counter()
    shown, document, dead_kinds = collections.Counter(), collections.Counter(), collections.Counter()
    for figures in results.values():
        t["posts"] += 1
        t["characters"] += figures["length"]
        t["tag_characters"] += figures["tag_characters"]
        t["over_length"] += figures["over_length"]
        t["refused"] += bool(figures["refused"])
        t["tag_text"] += len(figures["tag_text"])
        t["posts_tag_text"] += bool(figures["tag_text"])
        t["empty_items"] += figures["empty_items"]
        t["items_shown"] += figures["items_shown"]
        t["items_document"] += figures["items_document"]
        t["posts_items_differ"] += figures["items_shown"] != figures["items_document"]
        t["posts_numbering_differs"] += numbering_differs(figures["styles_shown"], figures["styles_document"])
        add(shown, figures["styles_shown"])
        add(document, figures["styles_document"])
        t["dead_links"] += len(figures["dead_links"])
        dead_kinds.update(why for _, _, why in figures["dead_links"])
        t["lost_links"] += len(figures["lost_links"])
        t["links_from_text"] += figures["links_from_text"]
        t["link_looks"] += len(figures["link_looks"])
        t["document_link_looks"] += sum(1 for _, _, look in figures["link_looks"] if look)
        for key in ("rows_spread", "rows_looked", "ragged_rows", "rows_drawn", "rows_document", "header_cells", "blank_runs",
                    "empty_blocks"):
            t[key] += figures[key]
        t["posts_rows_differ"] += figures["rows_drawn"] != figures["rows_document"]
        t["posts_blank_runs"] += bool(figures["blank_runs"])
        t["longest_blank_run"] = max(t["longest_blank_run"], figures["longest_blank_run"])
        lost = [found for found in figures["unreadable"] if found[3]]
        t["unreadable_lost"] += len(lost)
        t["posts_unreadable_lost"] += bool(lost)
        t["unreadable_own"] += len(figures["unreadable"]) - len(lost)
        t["posts_unreadable_own"] += len(figures["unreadable"]) > len(lost)
    return t, shown, document, dead_kinds


SUMMARY_ROWS = [
    ("posts", lambda t, s, d, k: t["posts"]),
    ("posts longer than the forum accepts", lambda t, s, d, k: t["over_length"]),
    ("posts the parser refuses or blanks", lambda t, s, d, k: t["refused"]),
    ("tag characters written (share of the posts' characters)",
     lambda t, s, d, k: "%d (%.1f%%)" % (t["tag_characters"], 100 * t["tag_characters"] / max(t["characters"], 1))),
    ("tag text left visible (posts)", lambda t, s, d, k: "%d (%d)" % (t["tag_text"], t["posts_tag_text"])),
    ("empty list items", lambda t, s, d, k: t["empty_items"]),
    ("list items shown / document's", lambda t, s, d, k: "%d / %d" % (t["items_shown"], t["items_document"])),
    ("posts whose item count differs", lambda t, s, d, k: t["posts_items_differ"]),
    ("numbering styles shown", lambda t, s, d, k: styles(s)),
    ("numbering in the document", lambda t, s, d, k: styles(d)),
    ("posts numbered otherwise than the document", lambda t, s, d, k: t["posts_numbering_differs"]),
    ("dead links", lambda t, s, d, k: "%d (%s)" % (t["dead_links"], styles(k))),
    ("document links with no working link", lambda t, s, d, k: t["lost_links"]),
    ("links the forum made from plain text (not counted)", lambda t, s, d, k: t["links_from_text"]),
    ("links drawn with a colour or underline of their own (of them the document's link look)",
     lambda t, s, d, k: "%d (%d)" % (t["link_looks"], t["document_link_looks"])),
    ("table rows spread over lines / rows found", lambda t, s, d, k: "%d / %d" % (t["rows_spread"], t["rows_looked"])),
    ("ragged rows", lambda t, s, d, k: t["ragged_rows"]),
    ("table rows drawn / document's, where the forum draws tables (posts that differ)",
     lambda t, s, d, k: "%d / %d (%d)" % (t["rows_drawn"], t["rows_document"], t["posts_rows_differ"])),
    ("header cells where the document has none", lambda t, s, d, k: t["header_cells"]),
    ("unreadable colours where a background was lost (posts)",
     lambda t, s, d, k: "%d (%d)" % (t["unreadable_lost"], t["posts_unreadable_lost"])),
    ("unreadable colours as faint in the document (posts)",
     lambda t, s, d, k: "%d (%d)" % (t["unreadable_own"], t["posts_unreadable_own"])),
    ("runs of 2+ empty lines (posts, longest)", lambda t, s, d, k: "%d (%d, %d)" % (t["blank_runs"], t["posts_blank_runs"], t["longest_blank_run"])),
    ("empty block pairs", lambda t, s, d, k: t["empty_blocks"]),
]


def write(out, forums, results, threshold, skipped):
    names = list(results)
    summaries = {name: totals(results[name]) for name in names}
    lines = ["# Presets posted through the forums' own code", "",
             "| figure | " + " | ".join(forums[n].title for n in names) + " |",
             "| --- |" + " --- |" * len(names)]
    for label, value in SUMMARY_ROWS:
        lines.append("| %s | %s |" % (label, " | ".join(str(value(*summaries[n])) for n in names)))
    lines += ["", "Post backgrounds (contrast under %.1f:1 counts as unreadable, WCAG's ratio):" % threshold]
    for name in names:
        for selector, colour, source in forums[name].backgrounds():
            lines.append("- %s: `%s` %s (%s)" % (forums[name].title, selector, colour, source))
    lines += ["", "Longest post a new install accepts (characters):"]
    for name in names:
        limit, source = forums[name].length_limit()
        lines.append("- %s: %d (%s)" % (forums[name].title, limit, source))
    lines += ["", "Presets skipped (no forum code run for them): " + (", ".join(skipped) or "none"), ""]
    with open(os.path.join(out, "summary.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    for name in names:
        write_details(out, forums[name], results[name])


DETAIL_COLUMNS = ["tag text", "empty items", "items shown/doc", "dead links", "lost links", "link looks",
                  "rows spread/found", "ragged", "rows drawn/doc", "header cells", "unreadable", "blank runs", "empty blocks"]


def write_details(out, forum, results):
    lines = ["# %s: figures per document" % forum.title, "",
             "| document | " + " | ".join(DETAIL_COLUMNS) + " |", "| --- |" + " --- |" * len(DETAIL_COLUMNS)]
    examples = []
    for key, f in results.items():
        lines.append("| %s | %d | %d | %d/%d | %d | %d | %d | %d/%d | %d | %d/%d | %d | %d | %d | %d |" % (
            key, len(f["tag_text"]), f["empty_items"], f["items_shown"], f["items_document"],
            len(f["dead_links"]), len(f["lost_links"]), len(f["link_looks"]), f["rows_spread"], f["rows_looked"],
            f["ragged_rows"], f["rows_drawn"], f["rows_document"], f["header_cells"], len(f["unreadable"]), f["blank_runs"], f["empty_blocks"]))
        found = ["- refused: " + reason for reason in f["refused"]]
        if f["over_length"]:
            found.append("- longer than the forum accepts: %d characters" % f["length"])
        if f["tag_text"]:
            found.append("- tag text: " + ", ".join("`%s`" % t for t in sorted(set(f["tag_text"]))[:12]))
        if numbering_differs(f["styles_shown"], f["styles_document"]):
            found.append("- numbering shown: %s; document: %s" % (styles(collections.Counter(f["styles_shown"])),
                                                                   styles(collections.Counter(f["styles_document"]))))
        for href, text, why in f["dead_links"][:10]:
            found.append("- dead link (%s): `%s` on \"%s\"" % (why, href, text[:40]))
        for target in f["lost_links"][:10]:
            found.append("- no working link to `%s`" % target)
        for href, text, look in f["link_looks"][:10]:
            found.append("- link drawn in %s: `%s` on \"%s\"" % ("the document's link look" if look else "a look of its own",
                                                             href, text[:40]))
        for colour, ratio, text, lost in f["unreadable"][:8]:
            where = "background lost" if lost else "as in the document"
            found.append("- unreadable (%s): %s (%.2f:1) \"%s\"" % (where, colour, ratio, text))
        if f["blank_runs"]:
            found.append("- longest run of empty lines: %d" % f["longest_blank_run"])
        if found:
            examples += ["", "## " + key] + found
    with open(os.path.join(out, "details-%s.md" % forum.name), "w", encoding="utf-8") as f:
        f.write("\n".join(lines + examples) + "\n")
