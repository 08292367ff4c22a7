#!/usr/bin/env bash
# Pictures of the three windows, drawn by the real programs on a virtual X server: the Linux
# (Qt) program's, then the Windows (Win32) program's under Wine.
#
#   scripts/screenshots.sh [--linux | --windows] [OUTPUT_DIR] [BUILD_DIR]
#
# --linux or --windows takes only that program's pictures. OUTPUT_DIR defaults to
# docs/screenshots; the Windows pictures are named windows-*.png. BUILD_DIR is used as it is
# when it already holds shell/qt/quorvane; otherwise the Linux program is configured and built
# there (default build/screenshots, a release build). The Windows program is built in the
# windows preset (build/windows) and runs in a Wine prefix of its own there, set up as a
# Chinese Windows is (build/windows/screenshots-wine, scripts/wine-session.sh prepare).
#
# Installs what it needs when missing: Xvfb, xdotool, ImageMagick and openbox, a small window
# manager, so that each picture shows the window with its frame and title bar; for the Windows
# pictures also what scripts/test.sh installs (mingw-w64, Wine).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/packages.sh"
take_linux=true
take_windows=true
case ${1:-} in
  --linux) take_windows=false; shift ;;
  --windows) take_linux=false; shift ;;
esac
packages=("${FONT_PACKAGES[@]}" xvfb xauth xdotool x11-utils imagemagick openbox)
$take_linux && packages+=("${BUILD_PACKAGES[@]}")
# The windows preset configures the Windows tests too, so it needs what scripts/test.sh installs.
$take_windows && packages+=("${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}")
ensure_packages "${packages[@]}"
out=${1:-$root/docs/screenshots}
build=${2:-$root/build/screenshots}
program=$build/shell/qt/quorvane
windows_build=$root/build/windows
windows_program=$windows_build/shell/win32/quorvane.exe
windows_session=$windows_build/screenshots-wine
export WINEPREFIX=$windows_session/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# The instructions window as a release shows it: its two buttons with an address each (the
# release's own when QUORVANE_CONTACT_ADDRESS and QUORVANE_FORUM_ADDRESS are set).
addresses=(-DQUORVANE_CONTACT_ADDRESS="${QUORVANE_CONTACT_ADDRESS:-https://chat.example.com/msgrd?V=1&Uin=10000&Site=Quorvane&Menu=yes}"
           -DQUORVANE_FORUM_ADDRESS="${QUORVANE_FORUM_ADDRESS:-https://forum.example.com/?fromuid=1}")
if $take_linux && [[ ! -x $program ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF -DQUORVANE_BENCH=OFF \
    "${addresses[@]}" >/dev/null
  cmake --build "$build" --target quorvane >/dev/null
fi
if $take_windows; then
  (cd "$root" && cmake --preset windows "${addresses[@]}" >/dev/null &&
     cmake --build --preset windows --target quorvane >/dev/null)
fi
mkdir -p "$out"
# A state folder of its own: the program ended after 生成代码 keeps a recovery file, which the
# user's next start would offer, and the last folder it saved in.
state=$(mktemp -d)
export XDG_STATE_HOME=$state

xvfb_pid=""
wm_pid=""
program_pid=""
wine_started=false
cleanup() {
  [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null || true
  $wine_started && wineserver -k 2>/dev/null || true
  [[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  [[ -n ${wm_config:-} ]] && rm -f "$wm_config"
  rm -rf "$state"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to the descriptor.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $display_file ]] && break; sleep 0.05; done
export DISPLAY=:$(head -n1 "$display_file")
rm -f "$display_file"

# openbox draws every title-bar button its theme names, allowed or not; the windows offer
# minimize and close only, so the pictures show just those.
wm_config=$(mktemp --suffix=.xml)
printf '%s\n' '<?xml version="1.0"?>' \
  '<openbox_config xmlns="http://openbox.org/3.4/rc"><theme><titleLayout>NLIC</titleLayout></theme></openbox_config>' \
  >"$wm_config"
openbox --config-file "$wm_config" >/dev/null 2>&1 &
wm_pid=$!
sleep 0.5

window_named() {
  timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -n1
}

# Client coordinates of a unit's centre: the unit's rectangle from forms/main_window.cpp
# (plus its group box's origin for units inside one).
click_at() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.3
}

# The window with the frame the window manager drew around it: the client area's geometry
# (xwininfo's, in screen coordinates) widened by _NET_FRAME_EXTENTS, cut out of the screen.
capture() {
  sleep 0.5  # let the window finish its first paint
  local x y width height left right top bottom
  x=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ { print $NF }')
  y=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/ { print $NF }')
  width=$(xwininfo -id "$1" | awk '/Width:/ { print $NF }')
  height=$(xwininfo -id "$1" | awk '/Height:/ { print $NF }')
  IFS=', ' read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //')
  import -window root -crop "$((width + left + right))x$((height + top + bottom))+$((x - left))+$((y - top))" \
    +repage "$out/$2.png"
  echo "wrote $out/$2.png"
}

# The same clicks for both programs: their windows share the definitions, so the units lie on
# the same client pixels. PREFIX names the pictures.
drive_and_capture() {
  local prefix=$1 main
  main=$(window_named "Quorvane")
  click_at "$main" 266 34    # 单选框1: 分组框2 (240, 8) + (16, 16, 128, 20)
  click_at "$main" 392 454   # 按钮2 生成代码: (344, 440, 96, 28)
  capture "$main" "${prefix}main-window"

  click_at "$main" 288 454   # 按钮1 人物/武器 代码: (240, 440, 96, 28)
  capture "$(window_named '人物/武器 代码')" "${prefix}code-table-window"

  # The windows all open at the stored position; the code table window would cover 按钮3's
  # neighbourhood only above y = 304, so the button is still reachable.
  click_at "$main" 288 486   # 按钮3 说明: (240, 472, 96, 28)
  capture "$(window_named '说明')" "${prefix}instructions-window"
}

if $take_linux; then
  QT_QPA_PLATFORM=xcb "$program" &
  program_pid=$!
  drive_and_capture ""
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
fi

if $take_windows; then
  # Wine's own services keep the standard output of the wine call that starts them: start
  # them here, with no pipes, in this script's own prefix.
  wine_started=true
  "$root/scripts/wine-session.sh" prepare "$windows_session"
  export LOCPATH=$windows_session/locale
  # (This shell sees no locale of that folder, and would warn.)
  { export LC_ALL=zh_CN.UTF-8; } 2>/dev/null
  setsid wineserver -p </dev/null >/dev/null 2>&1 || true
  setsid wine cmd /c exit </dev/null >/dev/null 2>&1
  wine "$windows_program" </dev/null >/dev/null 2>&1 &
  program_pid=$!
  drive_and_capture windows-
fi
