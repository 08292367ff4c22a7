#!/usr/bin/env bash
# Builds both programs (optimised, in build/install) and installs them with the desktop
# entry, the icons and the .pst file type.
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

# The menu starts the program by the desktop entry's Exec, whose PATH need not hold the prefix's
# bin: the entry names the program by its full path. Under the desktop entry rules, a path
# with a reserved character goes in double quotes with ", `, $ and \ escaped, a % is doubled,
# and the file's own escaping doubles each backslash once more.
program=$prefix/bin/quorvane
reserved='[[:space:]"'"'"'\\><~|&;$*?#()`]'
if [[ $program =~ $reserved ]]; then
  program=${program//\\/\\\\}
  program=${program//\"/\\\"}
  program=${program//\`/\\\`}
  program=${program//\$/\\\$}
  program="\"$program\""
fi
program=${program//%/%%}
program=${program//\\/\\\\}
entry=$prefix/share/applications/quorvane.desktop
exec_line="Exec=$program %f"
lines=()
while IFS= read -r line; do
  [[ $line == Exec=* ]] && line=$exec_line
  lines+=("$line")
done < "$entry"
printf '%s\n' "${lines[@]}" > "$entry"
# The .pst file type and the desktop entry's claim on it take effect once the caches of the
# prefix are rebuilt (a package's triggers do this for /usr).
command -v update-mime-database >/dev/null 2>&1 && update-mime-database "$prefix/share/mime"
command -v update-desktop-database >/dev/null 2>&1 && update-desktop-database "$prefix/share/applications"

echo "Installed into $prefix:"
echo "  $prefix/bin/quorvane        the window"
echo "  $prefix/bin/quorvane-cli    the command-line generator"
echo "  $prefix/share/applications/quorvane.desktop, icons in $prefix/share/icons/hicolor,"
echo "  the .pst file type in $prefix/share/mime/packages/quorvane.xml"
case ":$PATH:" in
  *":$prefix/bin:"*) echo "$prefix/bin is on your PATH: run quorvane or quorvane-cli." ;;
  *) echo "$prefix/bin is not on your PATH; add it (e.g. in ~/.profile: PATH=\"$prefix/bin:\$PATH\")" \
          "or run the programs by their full names." ;;
esac
