#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Set-up, build, then every test: the normal build (warnings as errors) and the engine tests
# again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh -DTAGWRIGHT_WERROR=ON
ctest --test-dir build --output-on-failure -j "$(nproc)"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTAGWRIGHT_BUILD_UI=OFF -DTAGWRIGHT_SANITIZE=ON \
      -DCMAKE_CXX_FLAGS=-O1
cmake --build build-sanitize -j "$(nproc)"
ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"
