#!/usr/bin/env bash
# Builds the desktop program alone (optimised, in build/program) and opens its window.
# Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${WINDOW_PACKAGES[@]}" "${FONT_PACKAGES[@]}"

cmake --preset program >/dev/null
cmake --build --preset program --target quorvane
exec build/program/shell/qt/quorvane "$@"
