#!/usr/bin/env bash
# Makes the two packages for players, as the release workflow does, from the settings they
# carry: the Windows ZIP (build/windows/quorvane-VERSION-win64.zip) and the Debian package
# (build/install/quorvane_VERSION_amd64.deb), which lintian then checks as Debian would.
#
#   QUORVANE_CONTACT_ADDRESS=URL QUORVANE_FORUM_ADDRESS=URL QUORVANE_REPOSITORY_ADDRESS=URL \
#   QUORVANE_PACKAGE_MAINTAINER="NAME <ADDRESS>" scripts/release.sh
#
# Run scripts/test.sh first: this builds the packages, it does not test them.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
for setting in QUORVANE_CONTACT_ADDRESS QUORVANE_FORUM_ADDRESS QUORVANE_REPOSITORY_ADDRESS \
               QUORVANE_PACKAGE_MAINTAINER; do
  [ -n "${!setting:-}" ] || missing+=("$setting")
done
if [ ${#missing[@]} -ne 0 ]; then
  echo "error: a release needs these settings, which are not set: ${missing[*]}" >&2
  echo "       (the instructions window's two pages, the repository the GPL notes name," >&2
  echo "       and the .deb's Maintainer as \"NAME <ADDRESS>\")" >&2
  exit 1
fi
# Debian's form of a contact: lintian calls anything else malformed.
if ! [[ $QUORVANE_PACKAGE_MAINTAINER =~ ^[^\<\>]+\ \<[^\<\>@\ ]+@[^\<\>@\ ]+\>$ ]]; then
  echo "error: QUORVANE_PACKAGE_MAINTAINER is '$QUORVANE_PACKAGE_MAINTAINER', not NAME <ADDRESS>" >&2
  exit 1
fi

source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

settings=(-DQUORVANE_CONTACT_ADDRESS="$QUORVANE_CONTACT_ADDRESS" -DQUORVANE_FORUM_ADDRESS="$QUORVANE_FORUM_ADDRESS"
          -DQUORVANE_REPOSITORY_ADDRESS="$QUORVANE_REPOSITORY_ADDRESS")
version=$(sed -n 's/^project(Quorvane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
jobs=${JOBS:-$(nproc)}

cmake --preset windows "${settings[@]}"
cmake --build --preset windows --parallel "$jobs" --target package

cmake --preset install "${settings[@]}" -DQUORVANE_PACKAGE_MAINTAINER="$QUORVANE_PACKAGE_MAINTAINER"
cmake --build --preset install --parallel "$jobs" --target package
deb=build/install/quorvane_${version}_amd64.deb
# Errors and warnings fail the release; the informational tags are shown.
lintian --info --display-info --fail-on error,warning "$deb"

echo "Packages:"
echo "  build/windows/quorvane-${version}-win64.zip"
echo "  $deb"
