#!/usr/bin/env bash
# Builds everything (program, command-line generator, tests, benchmarks) with warnings as
# errors and runs every test; then cross-builds the Windows programs and runs their tests
# under Wine, in a Wine prefix and on an X display of their own.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${FONT_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"

jobs=$(nproc)
cmake --preset dev -DQUORVANE_WERROR=ON
cmake --build --preset dev
ctest --preset dev -j "$jobs"

cmake --preset windows -DQUORVANE_WERROR=ON
cmake --build --preset windows
cmake --build --preset windows --target package  # the ZIP for users
# ctest's wine_session fixture starts the prefix and the display and stops them again.
ctest --preset windows
