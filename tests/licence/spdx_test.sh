#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every source file of the project names its licence in an SPDX line, so that a file copied out
# of the tree still says under which terms. Usage: spdx_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"
missing=$(find engine ui cli tests bench scripts packaging .ci CMakeLists.txt \
    \( -path tests/fuzz/corpus -o -path tests/fuzz/regressions -o -path tests/data \) -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.sh' -o -name '*.py' -o -name '*.cmake' \
    -o -name CMakeLists.txt -o -name '*.1.in' -o -name run \) -print |
  while read -r file; do
    head -n 3 "$file" | grep -q 'SPDX-License-Identifier: MIT' || echo "$file"
  done)
if [[ -n $missing ]]; then
  echo "No SPDX-License-Identifier: MIT line in the first three lines of:" >&2
  echo "$missing" >&2
  exit 1
fi
