#!/usr/bin/env bash
# Builds the desktop program (release) and opens its window.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${FONT_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

cmake --preset release >/dev/null
cmake --build --preset release --target quorvane
exec build/release/shell/qt/quorvane
