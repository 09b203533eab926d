#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what the web build needs (Debian 12, as root or through sudo) when it is missing, builds
# the engine for WebAssembly and its page into build-web/page/, then opens the page in a browser.
# Usage: scripts/run-web.sh [--build-only] [extra cmake args]
set -euo pipefail
cd "$(dirname "$0")/.."

open_page=1
if [ "${1:-}" = --build-only ]; then
  open_page=0
  shift
fi

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
# emscripten and its node, the tools that unpack Debian's sources of the libraries, and the browser.
packages=(emscripten nodejs g++ cmake make pkg-config dpkg-dev chromium xvfb xclip)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi

cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake "$@"
cmake --build build-web -j "$(nproc)"
echo "The page: build-web/page/index.html"

if [ "$open_page" -eq 1 ]; then
  page="$PWD/build-web/page/index.html"
  if command -v xdg-open >/dev/null && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    xdg-open "$page"
  else
    # As root Chromium starts only without its sandbox.
    sandbox=()
    [ "$(id -u)" -ne 0 ] || sandbox=(--no-sandbox)
    chromium "${sandbox[@]}" "file://$page" >/dev/null 2>&1 &
  fi
fi
