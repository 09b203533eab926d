#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Set-up, build, then every test: the normal build (warnings as errors), the engine tests
# again under AddressSanitizer and UndefinedBehaviorSanitizer, and the web build with its page's
# tests in Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh -DTAGWRIGHT_WERROR=ON
ctest --test-dir build --output-on-failure -j "$(nproc)"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTAGWRIGHT_BUILD_UI=OFF -DTAGWRIGHT_SANITIZE=ON \
      -DCMAKE_CXX_FLAGS=-O1
cmake --build build-sanitize -j "$(nproc)"
ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"

# The web build (build-web/, its libraries cached there), its engine tests under node and the
# page's tests in Chromium, against the native build's tagwright-cli.
bash scripts/run-web.sh --build-only -DTAGWRIGHT_WERROR=ON
npm ci --prefix web/test --no-audit --no-fund
ctest --test-dir build-web --output-on-failure -j "$(nproc)"
