#!/bin/sh
# Regenerates the icon images kept in assets/ from their SVG sources.
# The 16 px image comes from the pixel-drawn quorvane-small.svg; 32, 48 and 256 px from
# quorvane.svg. ImageMagick stores the 256 px image of the .ico as PNG (Explorer's large icons),
# the smaller ones as bitmaps (every Windows draws those).
set -eu

for tool in rsvg-convert convert; do
  command -v "$tool" >/dev/null 2>&1 || { echo "make-icons.sh: $tool not found (Debian: librsvg2-bin, imagemagick)" >&2; exit 1; }
done

assets=$(cd "$(dirname "$0")/../assets" && pwd)

rsvg-convert --width 16 --height 16 "$assets/quorvane-small.svg" --output "$assets/quorvane-16.png"
for size in 32 48 256; do
  rsvg-convert --width "$size" --height "$size" "$assets/quorvane.svg" --output "$assets/quorvane-$size.png"
done

convert "$assets/quorvane-16.png" "$assets/quorvane-32.png" "$assets/quorvane-48.png" "$assets/quorvane-256.png" \
  "$assets/quorvane.ico"
echo "make-icons.sh: wrote quorvane-16.png quorvane-32.png quorvane-48.png quorvane-256.png quorvane.ico in $assets"
