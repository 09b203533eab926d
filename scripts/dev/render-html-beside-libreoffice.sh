#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders what `tagwright-cli -t html` writes for each FILE in headless Chromium, beside
# LibreOffice's rendering of the FILE itself, as PNG pictures to look at side by side:
#   OUT_DIR/NAME.html            the page, untagged (an empty rules file)
#   OUT_DIR/NAME.chromium.png    the page as Chromium shows it
#   OUT_DIR/NAME.libreoffice-N.png the first two pages of LibreOffice's PDF of FILE
# Not part of CI: it needs Debian's chromium, libreoffice-writer and poppler-utils. Usage:
#   scripts/dev/render-html-beside-libreoffice.sh CLI OUT_DIR FILE...
set -euo pipefail
cli=$(realpath "$1")
out=$2
shift 2
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: > "$work/empty.ini"
flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --hide-scrollbars "--user-data-dir=$work/chromium-profile")
# Chromium refuses to start as root without its sandbox turned off.
if [ "$(id -u)" -eq 0 ]; then flags+=(--no-sandbox); fi
for file in "$@"; do
  name=$(basename "${file%.*}")
  "$cli" -q -r "$work/empty.ini" -t html -o "$out/$name.html" "$file"
  chromium "${flags[@]}" --window-size=900,1200 "--screenshot=$out/$name.chromium.png" \
    "file://$(realpath "$out/$name.html")" 2> "$work/chromium.log" ||
    { cat "$work/chromium.log" >&2; exit 1; }
  libreoffice --headless "-env:UserInstallation=file://$work/libreoffice-profile" \
    --convert-to pdf --outdir "$work" "$file" > /dev/null 2>&1
  pdftoppm -png -r 80 -f 1 -l 2 "$work/$name.pdf" "$out/$name.libreoffice"
  echo "$out/$name.chromium.png" "$out/$name".libreoffice-*.png
done
