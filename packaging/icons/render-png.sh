#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the PNG sizes of the icon from tagwright.svg (needs rsvg-convert, Debian librsvg2-bin).
# Run it after changing the SVG and commit the PNGs with it.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48 64 128 256; do
  mkdir -p "${size}x${size}"
  rsvg-convert -w "$size" -h "$size" tagwright.svg -o "${size}x${size}/tagwright.png"
done
