# SPDX-License-Identifier: MIT
"""What a reader sees in one rendered post, counted against the document's own reading.

The post's HTML (what the forum's parser wrote) is read into a small tree; its lines are the
text between line breaks and block edges, as a browser lays them out. The document is what
`tagwright-cli --inspect` reports: its text, its list paragraphs, its table cells and its links.
"""

import html.parser
import re
import urllib.parse

VOID = {"br", "img", "hr", "input", "meta", "link", "wbr"}
BLOCKS = {"div", "p", "ul", "ol", "li", "blockquote", "table", "tr", "h1", "h2", "h3", "h4",
          "h5", "h6", "hr", "pre", "cite", "dl", "dd", "dt", "center", "tbody", "thead"}
# Blocks that are empty when a reader sees nothing in them (an empty cell is a cell).
EMPTY_COUNTED = BLOCKS - {"hr", "li", "tr", "tbody", "thead"}
# A forum tag as text: a name of up to ten letters or digits (or *), a value, attributes.
TAG_TEXT = re.compile(r"\[/?(?:\*|[A-Za-z][A-Za-z0-9]{0,9})(?:=[^\[\]\n]{0,60})?(?: [^\[\]\n]{0,60})?\]")
BULLETS = {"disc", "circle", "square", "none"}
NUMBER_TYPES = {"1": "decimal", "a": "lower-alpha", "A": "upper-alpha", "i": "lower-roman",
                "I": "upper-roman"}


class Node:
    def __init__(self, tag, attrs, parent):
        self.tag, self.attrs, self.parent, self.children = tag, dict(attrs), parent, []

    def style(self, name):
        match = re.search(r"(?:^|;)\s*%s\s*:\s*([^;]+)" % re.escape(name), self.attrs.get("style") or "", re.I)
        return match.group(1).strip() if match else None

    def walk(self):
        yield self
        for child in self.children:
            if isinstance(child, Node):
                yield from child.walk()

    def text(self, skip=()):
        parts = []
        for child in self.children:
            if isinstance(child, str):
                parts.append(child)
            elif child.tag not in skip:
                parts.append(child.text(skip))
        return "".join(parts)


class TreeBuilder(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.root = Node("root", {}, None)
        self.current = self.root

    def handle_starttag(self, tag, attrs):
        node = Node(tag, attrs, self.current)
        self.current.children.append(node)
        if tag not in VOID:
            self.current = node

    def handle_startendtag(self, tag, attrs):
        self.current.children.append(Node(tag, attrs, self.current))

    def handle_endtag(self, tag):
        node = self.current
        while node is not self.root and node.tag != tag:
            node = node.parent
        if node is not self.root:
            self.current = node.parent

    def handle_data(self, data):
        self.current.children.append(data)


def parse(html_text):
    builder = TreeBuilder()
    builder.feed(html_text)
    builder.close()
    return builder.root


def is_box_heading(node):
    """Whether the element is the heading a forum draws on a quotation's or a code block's box,
    the forum's words and not the post's: <cite> (all three), phpBB's <p> in div.codebox (with
    its "Select all" link), MyBB's div.title in div.codeblock, SMF's div.codeheader."""
    classes = (node.attrs.get("class") or "").split()
    parent = node.parent.attrs.get("class", "").split() if node.parent is not None else []
    return (node.tag == "cite" or "codeheader" in classes or ("title" in classes and "codeblock" in parent) or
            (node.tag == "p" and "codebox" in parent))


def in_box_heading(node):
    while node is not None:
        if is_box_heading(node):
            return True
        node = node.parent
    return False


def is_block(node):
    return node.tag in BLOCKS or (node.tag == "span" and (node.style("display") or "") == "block")


def lines(root, table_line=None):
    """The post's text as a browser breaks it into lines (no wrapping): a list of strings. A table
    row of the forum's table tags is one line, its cells apart, whatever they hold; with
    TABLE_LINE, a whole table of those tags is that one line instead."""
    out = [""]

    def new_line(in_cell):
        if in_cell:
            out[-1] += " "
        else:
            out.append("")

    def visit(node, in_cell):
        for child in node.children:
            if isinstance(child, str):
                out[-1] += re.sub(r"\s+", " ", child)
            elif child.tag == "br":
                new_line(in_cell)
            elif child.tag == "table" and table_line is not None:
                if out[-1].strip():
                    new_line(in_cell)
                out[-1] += table_line
                new_line(in_cell)
            elif child.tag in ("td", "th"):
                out[-1] += " | " if out[-1].strip() else ""
                visit(child, True)
            elif is_block(child):
                if out[-1].strip():
                    new_line(in_cell)
                visit(child, in_cell)
                if out[-1].strip():
                    new_line(in_cell)
            else:
                visit(child, in_cell)
    visit(root, False)
    return [line.strip() for line in out]


# --- the document -----------------------------------------------------------------------------

class Document:
    """What --inspect reports, gathered into what the figures need."""

    def __init__(self, records):
        self.text = ""
        self.paragraphs = []  # (start, paragraph dict)
        self.runs = []
        for record in records:
            if "paragraph" in record:
                self.paragraphs.append(record["paragraph"])
            else:
                self.runs.append(record)
                self.text += record["text"]
        self.links = {run["link"] for run in self.runs if run.get("link")}
        # The targets whose text is all in the document's link look (--inspect's "linkStyle").
        self.link_look_targets = self.links - {run["link"] for run in self.runs
                                               if run.get("link") and not run.get("linkStyle")}

    def background_behind(self, text, colour):
        """The background (an RGB triple) the document shows TEXT on in COLOUR (an RGB triple),
        or None: the first run of that colour holding the text's start, or held in it."""
        for run in self.runs:
            if inspect_rgb(run["color"]) != colour:
                continue
            if text[:20] in run["text"] or (run["text"].strip() and run["text"].strip() in text):
                return rgb(run["background"]) if run.get("background") else None
        return None

    def paragraph_texts(self):
        # --inspect counts UTF-16 units: a character past U+FFFF takes two.
        units = self.text.encode("utf-16-le")
        starts = [p["start"] for p in self.paragraphs] + [len(units) // 2]
        for paragraph, start, end in zip(self.paragraphs, starts, starts[1:]):
            yield paragraph, units[2 * start:2 * end].decode("utf-16-le", "replace").rstrip("\r\n")

    def list_items(self, in_cells=True):
        """The paragraphs that start a list item: one that continues an item is no item of its own,
        and one of nothing but its label (up to a tab) and blanks shows no text of an item: the
        presets leave it in the item above it. Without IN_CELLS, not those in table cells: where a
        forum shows no table, a row is one line of text, its cells' lists with it."""
        return [p for p, text in self.paragraph_texts()
                if p.get("list", {}).get("level", 0) > 0 and not p["list"].get("continues")
                and re.sub(r"^\s*[^\t]{0,12}\t", "", text).strip()
                and (in_cells or "cell" not in p)]

    def list_styles(self, in_cells=True):
        counts = {}
        for p in self.list_items(in_cells):
            listed = p["list"]
            # A number without a counting style (an older --inspect) compares by kind alone.
            style = NUMBER_TYPES.get(listed.get("style"), "number") if listed.get("kind") == "number" else "bullet"
            counts[style] = counts.get(style, 0) + 1
        return counts

    def table_rows(self):
        """{(table, row): [[paragraph texts of a cell] in column order]}."""
        rows = {}
        for p, text in self.paragraph_texts():
            cell = p.get("cell")
            if cell:
                row = rows.setdefault((cell["table"], cell["row"]), {})
                row.setdefault(cell["column"], []).append(text)
        return {key: [cells[c] for c in sorted(cells)] for key, cells in sorted(rows.items())}

    def header_cell_keys(self):
        """The cell keys (cell_key) of the cells of the rows the document marks as header rows."""
        header_rows = {(p["cell"]["table"], p["cell"]["row"]) for p in self.paragraphs if p.get("cell", {}).get("header")}
        return {cell_key(cell) for key, cells in self.table_rows().items() if key in header_rows for cell in cells}


# --- the figures --------------------------------------------------------------------------------

def visible_tag_text(root, document):
    """Bracket tags in the post's text that the document's text does not contain."""
    found = []
    text = re.sub(r"\s+", " ", document.text)
    for line in lines(root):
        for match in TAG_TEXT.finditer(line):
            if match.group(0) not in text:
                found.append(match.group(0))
    return found


def list_items(root):
    """[(item node, its style)] for every <li>: the style its list draws."""
    items = []
    for node in root.walk():
        if node.tag != "li":
            continue
        parent = node.parent
        while parent is not None and parent.tag not in ("ul", "ol"):
            parent = parent.parent
        items.append((node, list_style(parent, node)))
    return items


def list_style(parent, item):
    """The counting style an item is drawn with: its list's list-style-type (as the themes'
    pictures show, it wins over SMF's <li type="disc">), else the item's or the list's type."""
    declared = ((parent.style("list-style-type") if parent else None) or item.attrs.get("type")
                or (parent.attrs.get("type") if parent else None))
    if declared in NUMBER_TYPES:
        return NUMBER_TYPES[declared]
    if declared:
        return "bullet" if declared.lower() in BULLETS else declared.lower()
    return "decimal" if parent is not None and parent.tag == "ol" else "bullet"


def empty_items(items):
    return sum(1 for node, _ in items
               if not node.text(skip=("ul", "ol")).strip() and not any(n.tag == "img" for n in node.walk()))


def normalise_target(target):
    target = target.strip()
    if re.match(r"^[a-z][a-z0-9+.-]*:", target, re.I):
        return target
    if re.match(r"^[^@\s/]+@[\w-]+(\.[\w-]+)+$", target):
        return "mailto:" + target
    return "http://" + target if re.match(r"^[\w-]+(\.[\w-]+)+(/|$)", target) else target


def same_target(href, targets):
    if href.startswith("//"):
        href = "http:" + href
    href = href.lower()
    candidates = {href, urllib.parse.unquote(href), href.rstrip("/")}
    for target in targets:
        t = normalise_target(target).lower()
        if t in candidates or t.rstrip("/") in candidates or urllib.parse.unquote(t) in candidates:
            return True
    return False


BOARD = "http://forum.example"  # the address the drivers give the board


def dead_reason(href, text, document):
    """Why a reader cannot follow HREF to where the document points, or None."""
    lowered = href.lower()
    unquoted = urllib.parse.unquote(href)
    if lowered.startswith("file:"):
        return "file"
    if href.startswith("#") or re.match(r"^https?://#", lowered) or lowered.startswith(BOARD + "/#"):
        return "fragment"
    if lowered.startswith("javascript:"):
        return "javascript"
    if re.match(r"^https?://mailto:", lowered):
        return "mailto as a web address"
    if "[" in unquoted or "]" in unquoted:
        return "tag text in the target"
    if re.match(r"^https?:///", lowered):
        return "no host"
    if not re.match(r"^[a-z][a-z0-9+.-]*:", lowered) and not href.startswith("//"):
        return "relative"
    if lowered.startswith(BOARD) and not same_target(href, document.links):
        return "resolved against the forum"
    if not same_target(href, document.links) and not same_target(href, [text]) and not in_text(href, document):
        return "not the document's target"
    return None


def in_text(href, document):
    """Whether HREF is an address written out in the document's text, which the forum linked
    (the text may hold it percent-encoded, "%20", or decoded)."""
    text = document.text.lower()
    for form in (href, urllib.parse.unquote(href)):
        bare = re.sub(r"^(https?:)?//|^mailto:", "", form, flags=re.I)
        if bare and bare.lower() in text:
            return True
    return False


# A host a reader's browser can reach: labels of letters (any script), digits and "-", or an
# IPv4 address; a user in front and a port behind allowed.
HOST = re.compile(r"^(?:[^@/]*@)?(?:[^\W_](?:[\w-]*[^\W_])?)(?:\.[^\W_](?:[\w-]*[^\W_])?)*(?::\d+)?$")
# An e-mail address a mail program takes: no blank, one "@", a host as above behind it.
ADDRESS = re.compile(r"^[^\s@<>()\[\]\\,;:\"]+@(?:[^\W_](?:[\w-]*[^\W_])?)(?:\.[^\W_](?:[\w-]*[^\W_])?)+$")


def followable(target):
    """Whether a reader could follow the document's link TARGET at all: a web or FTP address with
    a host a browser can reach, or an e-mail address (query aside) a mail program takes. A
    target such as "http://www.<>.com" or "mailto:x@qq.com）" leads nowhere from the document
    either."""
    target = normalise_target(target)
    lowered = target.lower()
    if lowered.startswith("mailto:"):
        return bool(ADDRESS.match(urllib.parse.unquote(target[7:].split("?")[0])))
    match = re.match(r"^(?:https?|ftp)://([^/?#]*)", target, re.I)
    return bool(match) and bool(HOST.match(match.group(1)))


def links(root, document):
    """(dead links [(href, text, why)], document links a reader could follow that the post lacks,
    links the forum made from the text itself)."""
    dead, hrefs, made = [], [], 0
    for node in root.walk():
        if node.tag != "a" or "href" not in node.attrs or in_box_heading(node):
            continue
        href, text = node.attrs["href"], node.text().strip()
        hrefs.append(href)
        why = dead_reason(href, text, document)
        if why:
            dead.append((href, text, why))
        elif not same_target(href, document.links):
            made += 1
    lost = sorted(t for t in document.links
                  if followable(t) and not same_target_any(t, hrefs))
    return dead, lost, made


def draws_look(node):
    """Whether NODE draws a colour or an underline of its own (each forum's [color] and [u])."""
    if node.style("color") or (node.tag == "font" and node.attrs.get("color")):
        return True
    classes = (node.attrs.get("class") or "").split()
    return node.tag == "u" or "bbc_u" in classes or "underline" in (node.style("text-decoration") or "")


def link_looks(root, document):
    """The post's links that draw a colour or underline of their own over their text:
    [(href, text, whether the document's text for that target is only its link look)]."""
    found = []
    for node in root.walk():
        if node.tag == "a" and "href" in node.attrs and any(draws_look(n) for n in node.walk()):
            href = node.attrs["href"]
            found.append((href, node.text().strip(), same_target(href, document.link_look_targets)))
    return found


def tag_characters(bbcode):
    """The characters of the forum tags the post is written with."""
    return sum(len(match.group(0)) for match in TAG_TEXT.finditer(bbcode))


def same_target_any(target, hrefs):
    return any(same_target(href, [target]) for href in hrefs)


def in_order(text, keys, start=0):
    """The end of the last of KEYS found one after the other in TEXT from START, or -1."""
    cursor = start
    for key in keys:
        found = text.find(key, cursor)
        if found < 0:
            return -1
        cursor = found + len(key)
    return cursor


def cell_key(paragraphs):
    """What a cell is found by in the post: the start of its first paragraph with text, as one
    line of the post holds it (a list label the forum draws itself left out)."""
    for paragraph in paragraphs:
        text = re.sub(r"\s+", " ", paragraph).strip()
        if text:
            return text[:24]
    return ""


def spread_rows(post_lines, document):
    """Table rows whose cells the post does not show on one line: (spread, rows found). A row is
    the first place after the last row where its cells' texts follow each other; it is on one
    line if some line within that stretch holds them all."""
    post_lines = [re.sub(r"\s+", " ", line) for line in post_lines]
    text = "\n".join(post_lines)
    spread = found = 0
    position = 0
    for cells in document.table_rows().values():
        keys = [key for key in (cell_key(paragraphs) for paragraphs in cells) if key]
        if len(keys) < 2:
            continue
        end = in_order(text, keys, position)
        if end < 0:
            continue
        found += 1
        start = text.find(keys[0], position)
        while start >= 0 and start < end:
            line_start = text.rfind("\n", 0, start) + 1
            line_end = text.find("\n", start)
            line_end = len(text) if line_end < 0 else line_end
            if in_order(text[line_start:line_end], keys, start - line_start) >= 0:
                position = start
                break
            start = text.find(keys[0], start + 1)
        else:
            spread += 1
            position = text.find(keys[0], position)
    return spread, found


def table_shapes(root, document):
    """(ragged rows, header cells where the document has none) over the post's tables. A header
    cell is the document's when its text begins as a cell of a row the document marks as a
    header row begins (an empty one, when the document has an empty header cell)."""
    ragged = headers = 0
    header_keys = document.header_cell_keys()
    for table in (n for n in root.walk() if n.tag == "table"):
        rows = [n for n in table.walk() if n.tag == "tr" and nearest(n, "table") is table]
        widths = [sum(int(c.attrs.get("colspan") or 1) for c in row.children
                      if isinstance(c, Node) and c.tag in ("td", "th")) for row in rows]
        if widths:
            ragged += sum(1 for w in widths if w != max(widths))
        headers += sum(1 for n in table.walk() if n.tag == "th" and nearest(n, "table") is table
                       and cell_key([n.text()]) not in header_keys)
    return ragged, headers


def drawn_rows(root):
    """The table rows the post draws, those of nested tables with them."""
    return sum(1 for n in root.walk() if n.tag == "tr")


def nearest(node, tag):
    node = node.parent
    while node is not None and node.tag != tag:
        node = node.parent
    return node


def blank_runs(post_lines):
    """Runs of two or more empty lines between text (as (count, longest))."""
    runs, longest, current = 0, 0, 0
    for line in post_lines + ["end"]:
        if line:
            if current >= 2:
                runs += 1
                longest = max(longest, current)
            current = 0
        else:
            current += 1
    return runs, longest


def empty_blocks(root):
    return sum(1 for n in root.walk()
               if n.tag in EMPTY_COUNTED and not n.text().strip()
               and not any(c.tag in ("img", "br", "hr", "td", "th") for c in n.walk() if c is not n))


# --- colours ------------------------------------------------------------------------------------

NAMED = {"black": "000000", "white": "ffffff", "red": "ff0000", "green": "008000", "blue": "0000ff",
         "yellow": "ffff00", "navy": "000080", "gray": "808080", "grey": "808080", "silver": "c0c0c0",
         "maroon": "800000", "purple": "800080", "olive": "808000", "teal": "008080", "lime": "00ff00",
         "aqua": "00ffff", "fuchsia": "ff00ff", "orange": "ffa500"}


def rgb(colour):
    colour = colour.strip().lower()
    if colour in NAMED:
        colour = "#" + NAMED[colour]
    match = re.match(r"^#([0-9a-f]{3}|[0-9a-f]{6})$", colour)
    if match:
        digits = match.group(1)
        if len(digits) == 3:
            digits = "".join(d * 2 for d in digits)
        return tuple(int(digits[i:i + 2], 16) for i in (0, 2, 4))
    match = re.match(r"^rgb\(\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*\)$", colour)
    return tuple(int(v) for v in match.groups()) if match else None


# The colour names --inspect writes for the sixteen basic colours; others as "$00BBGGRR".
INSPECT_NAMES = {
    "clBlack": "#000000", "clMaroon": "#800000", "clGreen": "#008000", "clOlive": "#808000", "clNavy": "#000080",
    "clPurple": "#800080", "clTeal": "#008080", "clGray": "#808080", "clSilver": "#c0c0c0", "clRed": "#ff0000",
    "clLime": "#00ff00", "clYellow": "#ffff00", "clBlue": "#0000ff", "clFuchsia": "#ff00ff", "clAqua": "#00ffff",
    "clWhite": "#ffffff",
}


def inspect_rgb(colour):
    """An --inspect colour as an RGB triple; None for automatic and system colours."""
    if colour in INSPECT_NAMES:
        return rgb(INSPECT_NAMES[colour])
    match = re.match(r"^\$00([0-9A-F]{2})([0-9A-F]{2})([0-9A-F]{2})$", colour)
    return tuple(int(match.group(i), 16) for i in (3, 2, 1)) if match else None


def luminance(colour):
    def channel(value):
        value /= 255
        return value / 12.92 if value <= 0.03928 else ((value + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(first, second):
    a, b = sorted((luminance(first), luminance(second)), reverse=True)
    return (a + 0.05) / (b + 0.05)


def unreadable_colours(root, backgrounds, threshold, document):
    """Coloured text whose contrast with any of the forum's post backgrounds is under THRESHOLD:
    [(colour, ratio, text, lost)], where LOST says the document shows it on a background it reads
    on, which the post did not carry (else the colour is as faint in the document)."""
    found = []
    for node in root.walk():
        colour = node.style("color") or (node.attrs.get("color") if node.tag == "font" else None)
        if not colour or not rgb(colour):
            continue
        text = node.text().strip()
        if not text:
            continue
        ratio = min(contrast(rgb(colour), background) for background in backgrounds)
        if ratio < threshold:
            behind = document.background_behind(text, rgb(colour))
            lost = behind is not None and contrast(rgb(colour), behind) >= threshold
            found.append((colour, round(ratio, 2), text[:40], lost))
    return found


def measure(bbcode, html_text, document, backgrounds, threshold, length_limit):
    """Every figure of one post, as a dict."""
    root = parse(html_text)
    post_lines = lines(root)
    items = list_items(root)
    tables_shown = any(n.tag == "table" for n in root.walk())
    styles = {}
    for _, style in items:
        styles[style] = styles.get(style, 0) + 1
    dead, lost, made = links(root, document)
    spread, rows_looked = spread_rows(post_lines, document)
    ragged, headers = table_shapes(root, document)
    # The rows of a table of the forum's table tags are the table's, not empty lines of the post,
    # even where its cells are empty.
    runs, longest = blank_runs(lines(root, table_line="[table]"))
    return {
        "length": len(bbcode),
        "tag_characters": tag_characters(bbcode),
        "over_length": len(bbcode) > length_limit,
        "tag_text": visible_tag_text(root, document),
        "empty_items": empty_items(items),
        "items_shown": len(items),
        "items_document": len(document.list_items(tables_shown)),
        "styles_shown": styles,
        "styles_document": document.list_styles(tables_shown),
        "dead_links": dead,
        "lost_links": lost,
        "links_from_text": made,
        "link_looks": link_looks(root, document),
        "rows_spread": spread,
        "rows_looked": rows_looked,
        "ragged_rows": ragged,
        # Only where the forum draws tables: without table tags a row is a line of text.
        "rows_drawn": drawn_rows(root) if tables_shown else 0,
        "rows_document": len(document.table_rows()) if tables_shown else 0,
        "header_cells": headers,
        "unreadable": unreadable_colours(root, backgrounds, threshold, document),
        "blank_runs": runs,
        "longest_blank_run": longest,
        "empty_blocks": empty_blocks(root),
    }
