#!/usr/bin/env bash
# Builds both programs (optimised, in build/install) and installs them with the desktop
# entry and the icons.
#
#   scripts/install.sh [PREFIX]     PREFIX defaults to ~/.local
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${FONT_PACKAGES[@]}"

prefix=${1:-$HOME/.local}
cmake --preset install >/dev/null
cmake --build --preset install
cmake --install build/install --prefix "$prefix" >/dev/null
prefix=$(cd "$prefix" && pwd)

echo "Installed into $prefix:"
echo "  $prefix/bin/quorvane        the window"
echo "  $prefix/bin/quorvane-cli    the command-line generator"
echo "  $prefix/share/applications/quorvane.desktop and icons in $prefix/share/icons/hicolor"
case ":$PATH:" in
  *":$prefix/bin:"*) echo "$prefix/bin is on your PATH: run quorvane or quorvane-cli." ;;
  *) echo "$prefix/bin is not on your PATH; add it (e.g. in ~/.profile: PATH=\"$prefix/bin:\$PATH\")" \
          "or run the programs by their full names." ;;
esac
