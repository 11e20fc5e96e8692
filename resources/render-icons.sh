#!/usr/bin/env bash
# Renders the program icon's pictures from its one source, the scalable icon, with librsvg's
# rsvg-convert: the About window's 48 pixel icon and its 96 pixel twin for screens with two
# device pixels per point. The file names are the ones CMakeLists.txt sets. Both pictures stay
# committed, so a build needs no renderer: run this after changing the SVG.
# Needs librsvg2-bin (and uses optipng, when present, to shrink the files).
set -euo pipefail
cd "$(dirname "$0")"

name_of() { sed -n "s/^set($1 \([^ )]*\)).*/\1/p" ../CMakeLists.txt; }
svg=$(name_of QUILLET_SCALABLE_ICON_FILE)
small=$(name_of QUILLET_ICON_FILE)
large=$(name_of QUILLET_LARGE_ICON_FILE)
[[ -n $svg && -n $small && -n $large ]] || { echo "icon names not found in CMakeLists.txt" >&2; exit 1; }

command -v rsvg-convert >/dev/null ||
    { echo "rsvg-convert is missing: apt-get install librsvg2-bin" >&2; exit 1; }
render() { # size, output
    rsvg-convert --width "$1" --height "$1" --output "$2" "$svg"
    if command -v optipng >/dev/null; then
        optipng -quiet -strip all "$2"
    fi
    echo "rendered $2 ($1 x $1) from $svg"
}
render 48 "$small"
render 96 "$large"
