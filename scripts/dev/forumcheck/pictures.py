# SPDX-License-Identifier: MIT
"""Side-by-side pictures: the document as LibreOffice (or, for HTML, Chromium) shows it, then the
post as each forum's default theme shows it in headless Chromium, in one PNG per document."""

import os
import shutil
import subprocess
import tempfile

WIDTH = 720
HEIGHT = 1400


def chromium_command():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    raise RuntimeError("no chromium on PATH (Debian: apt-get install chromium)")


def screenshot(url, png, width=WIDTH, height=HEIGHT):
    profile = tempfile.mkdtemp(prefix="forumcheck-chromium-")
    command = [chromium_command(), "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--hide-scrollbars", "--allow-file-access-from-files", "--user-data-dir=" + profile,
               "--window-size=%d,%d" % (width, height), "--screenshot=" + png, url]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        command.insert(1, "--no-sandbox")
    try:
        subprocess.run(command, check=True, capture_output=True, timeout=120)
    finally:
        shutil.rmtree(profile, ignore_errors=True)


def document_picture(document, png, work):
    """The document's first pages as LibreOffice prints them; an HTML file as Chromium shows it."""
    if document.lower().endswith((".html", ".htm")):
        screenshot("file://" + os.path.abspath(document), png)
        return
    subprocess.run(["libreoffice", "--headless", "--convert-to", "pdf", "--outdir", work, document],
                   check=True, capture_output=True, timeout=300)
    pdf = os.path.join(work, os.path.splitext(os.path.basename(document))[0] + ".pdf")
    prefix = os.path.join(work, "page")
    subprocess.run(["pdftoppm", "-png", "-r", "60", "-f", "1", "-l", "2", pdf, prefix], check=True)
    pages = sorted(p for p in os.listdir(work) if p.startswith("page") and p.endswith(".png"))
    subprocess.run(["convert"] + [os.path.join(work, p) for p in pages] + ["-append", "+repage", png], check=True)


def labelled(png, label):
    subprocess.run(["convert", png, "-background", "white", "-gravity", "north", "-splice", "0x24",
                    "-pointsize", "16", "-annotate", "+0+3", label, "-bordercolor", "gray60",
                    "-border", "1", png], check=True)


def side_by_side(document, posts, png):
    """POSTS: [(label, page html, page width)] rendered next to the document into PNG; each part
    shows the first HEIGHT pixels."""
    work = tempfile.mkdtemp(prefix="forumcheck-picture-")
    try:
        parts = [os.path.join(work, "document.png")]
        document_picture(document, parts[0], work)
        labelled(parts[0], os.path.basename(document))
        for index, (label, page, width) in enumerate(posts):
            page_file = os.path.join(work, "post%d.html" % index)
            with open(page_file, "w", encoding="utf-8") as f:
                f.write(page)
            part = os.path.join(work, "post%d.png" % index)
            screenshot("file://" + page_file, part, width=width)
            labelled(part, label)
            parts.append(part)
        subprocess.run(["convert"] + parts + ["-background", "white", "-gravity", "north", "+append", "+repage", png],
                       check=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)
