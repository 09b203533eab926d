#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The engine's folders are its layers: each one includes only from itself and the layers below
# it, so the model never depends on a reader and the rules never on the scan. Nothing lies loose
# in engine/ but the shared error types and the build list. Usage: engine_layers_test.sh SOURCE_DIR
set -euo pipefail
cd "$1/engine"
layers=(text files model rules scan formats)
status=0

loose=$(find . -maxdepth 1 -type f ! -name errors.h ! -name CMakeLists.txt ! -name README.md)
if [[ -n $loose ]]; then
  echo "Files loose in engine/ instead of a layer's folder:" >&2
  echo "$loose" >&2
  status=1
fi

rank() {
  local i
  for i in "${!layers[@]}"; do
    [[ ${layers[$i]} == "$1" ]] && { echo "$i"; return; }
  done
  echo -1
}

for dir in */; do
  layer=${dir%/}
  own=$(rank "$layer")
  if (( own < 0 )); then
    echo "engine/$layer is not one of the layers: ${layers[*]}" >&2
    status=1
    continue
  fi
  while IFS=: read -r file line; do
    included=${line#\#include \"}
    included=${included%%/*}
    if (( $(rank "$included") > own )); then
      echo "$file includes from $included/, a layer above $layer/: $line" >&2
      status=1
    fi
  done < <(grep -rHo '^#include "[^"/]*/[^"]*"' "$layer")
done
exit $status
