#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes every output of the command line over the shared corpus into OUT_DIR: the classic rules
# as text and as RTF, every preset as text, split and RTF, and --inspect. Two snapshots taken
# before and after a change are compared with `diff -r`. Usage:
#   scripts/dev/snapshot-outputs.sh CLI OUT_DIR [CORPUS_DIR]
set -euo pipefail
cli=$(realpath "$1")
out=$2
here=$(cd "$(dirname "$0")/../.." && pwd)
corpus=${3:-$here/../shared/corpus}
mkdir -p "$out"
files=()
for folder in rtf docx odt html; do
  for f in "$corpus/$folder"/*; do
    case "$f" in *MANIFEST.md) continue ;; esac
    files+=("$f")
  done
done
run() {  # name, then the options
  local name=$1; shift
  local dir="$out/$name"
  mkdir -p "$dir"
  for f in "${files[@]}"; do
    local base
    base="$(basename "$(dirname "$f")")-$(basename "$f")"
    "$cli" -q "$@" "$f" > "$dir/$base" 2> "$dir/$base.err" || echo "exit $?" >> "$dir/$base.err"
  done
}
run classic-text -r "$here/examples/Format.ini" &
run classic-rtf -r "$here/examples/Format.ini" -t rtf &
run inspect --inspect &
for dialect in phpbb vbulletin xenforo smf mybb steam nexusmods; do
  run "$dialect" --dialect "$dialect" &
  run "$dialect-split" --dialect "$dialect" --split --post-limit 2000 &
  run "$dialect-rtf" --dialect "$dialect" -t rtf &
done
run dialect-structure -r "$here/bench/Structure.ini" &
wait
