#!/usr/bin/env bash
# Installs what Quillet needs on Debian 12 (as root, or through sudo). Quick when all is there.
#   install-deps.sh run    what building and running the program needs
#   install-deps.sh test   that, plus what tests, sanitizers, fuzzers, valgrind and benchmarks need
set -euo pipefail

mode=${1:-run}
packages=(cmake ninja-build g++ pkg-config qt6-base-dev libsqlite3-dev zlib1g-dev libgif-dev
          fonts-dejavu-core)
if [[ $mode == test ]]; then
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth x11-utils imagemagick make
               dpkg-dev file desktop-file-utils appstream lintian
               clang libclang-rt-14-dev valgrind python3 hyperfine man-db dbus-daemon
               xdotool xclip dbus qt6-gtk-platformtheme xdg-desktop-portal xdg-desktop-portal-gtk
               at-spi2-core python3-pyatspi gcc-avr avr-libc binutils-avr console-setup-linux)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! "${sudo[@]}" apt-get install -y -q "${missing[@]}"; then
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" apt-get install -y -q "${missing[@]}"
fi
