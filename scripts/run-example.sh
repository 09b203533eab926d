#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Set-up, build, then open the window on the bundled example (its "Format.ini" is read from
# the working directory, so the window starts inside examples/).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cd examples
exec ../build/ui/tagwright example.rtf
