#!/usr/bin/env bash
# Builds everything (program, command-line generator, tests, benchmarks) with warnings as
# errors, then runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${FONT_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

cmake --preset dev -DQUORVANE_WERROR=ON
cmake --build --preset dev
ctest --preset dev
