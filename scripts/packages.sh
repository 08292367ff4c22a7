# Sourced by the build scripts: installs the Debian packages a step needs when they are missing.
# As root it runs apt-get itself, otherwise through sudo; when neither can install them it
# names the packages and the command to run as root, and stops. The lists below overlap (a
# script asks for several), so each package is named and installed once.

ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        case " ${missing[*]} " in *" $package "*) continue ;; esac
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local apt=(apt-get)
    if [ "$(id -u)" -ne 0 ]; then
        # sudo -v asks for the password once; it fails for a user who may not use sudo.
        if ! command -v sudo >/dev/null 2>&1 || ! sudo -v; then
            cannot_install "${missing[@]}"
        fi
        apt=(sudo apt-get)
    fi
    echo "Installing ${missing[*]}" >&2
    if ! "${apt[@]}" update -qq ||
        ! DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"; then
        cannot_install "${missing[@]}"
    fi
}

cannot_install() {
    echo "error: these Debian packages are missing and could not be installed: $*" >&2
    echo "       install them as root, then run this again:" >&2
    echo "       apt-get install --no-install-recommends $*" >&2
    exit 1
}

# What building and opening the desktop program needs; the build cuts the faces it draws its
# own texts with from the CJK and Latin fonts named here. Qt's own words (menus, message box
# buttons, file dialogs) come in Chinese from qt6-translations-l10n.
WINDOW_PACKAGES=(g++ cmake ninja-build qt6-base-dev qt6-translations-l10n python3-fonttools python3-freetype
                 fonts-wqy-zenhei fonts-dejavu-core)
# The program draws its own texts with faces built into it; a CJK font shows what users type.
FONT_PACKAGES=(fonts-wqy-zenhei)
# The command-line generator; help2man makes its manual page from its --help.
CLI_PACKAGES=(libcli11-dev help2man)
# Both programs.
BUILD_PACKAGES=("${WINDOW_PACKAGES[@]}" "${CLI_PACKAGES[@]}")
# The Debian package: dpkg-shlibdeps computes its Depends; CPack's Debian generator runs file
# on every file it packs. lintian checks the package as Debian would.
PACKAGE_PACKAGES=(dpkg-dev file lintian)
# Tests and benchmarks.
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev acl attr)
# The fuzz targets over the script reader: clang with libFuzzer and the sanitizers' runtimes.
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
# The Windows programs: the cross compiler; lld links them (cmake/mingw-w64-x86_64.cmake says
# why). GoogleTest is built from the sources libgtest-dev ships.
WINDOWS_BUILD_PACKAGES=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 lld)
# Their tests on Linux: Wine, a virtual X server for their windows, with a window manager; the
# sources of the Chinese locale the test prefix runs in (locales).
WINDOWS_TEST_PACKAGES=(wine wine64 xvfb xauth openbox locales)
WINDOWS_PACKAGES=("${WINDOWS_BUILD_PACKAGES[@]}" "${WINDOWS_TEST_PACKAGES[@]}")
