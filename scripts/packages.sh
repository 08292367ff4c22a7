# Sourced by the build scripts: installs the Debian packages a step needs when they are missing.
# As root it runs apt-get itself, otherwise through sudo; without either it names the packages
# and stops.

ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local apt=(apt-get)
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            apt=(sudo apt-get)
        else
            echo "error: these Debian packages are missing: ${missing[*]}" >&2
            echo "       install them as root: apt-get install ${missing[*]}" >&2
            exit 1
        fi
    fi
    echo "Installing ${missing[*]}" >&2
    "${apt[@]}" update -qq
    DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}

# What building the program and the command-line generator needs.
BUILD_PACKAGES=(g++ cmake ninja-build qt6-base-dev libcli11-dev libfontconfig-dev python3-fonttools python3-freetype fonts-wqy-zenhei fonts-dejavu-core)
# The program draws its own texts with faces built into it; a CJK font shows what users type.
FONT_PACKAGES=(fonts-wqy-zenhei)
# Tests and benchmarks.
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev)
# The Windows programs: the cross compiler, Wine to run their tests, a virtual X server for
# their windows. GoogleTest is built from the sources libgtest-dev ships.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 xvfb xauth)
