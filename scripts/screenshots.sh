#!/usr/bin/env bash
# Takes the screenshots in docs/ from real runs on a virtual X server: the main window, and the
# About window over it, on a light desktop and on a dark one (Qt's gtk3 platform theme with
# GTK_THEME=Adwaita:dark and the desktop portal on a private session bus, as on a GNOME desktop);
# then the window with its frames strip open, on both and with a 14-point desktop font (GTK's
# gtk-font-name, which the gtk3 theme passes on). The masks are typed in and confirmed, and the
# frames made with their keys, the way a user does it.
#   screenshots.sh [path of the quillet binary, default build/test/bin/quillet]
set -euo pipefail
cd "$(dirname "$0")/.."
binary=$(realpath "${1:-build/test/bin/quillet}")
for tool in Xvfb xdotool import dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "screenshots.sh needs $tool" >&2; exit 1; }
done

source scripts/private-env.sh # never the user's desktop or preferences
unset QT_QPA_PLATFORM
export DBUS_SESSION_BUS_ADDRESS=disabled: # no session bus unless a look asks for one

# A screen the size of the window: centred on it, the window fills it.
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 900x450x24 3>"$scratch/display" 2>/dev/null &
server=$!
trap 'kill $server 2>/dev/null; rm -rf "$scratch"' EXIT
for _ in $(seq 100); do [[ -s $scratch/display ]] && break; sleep 0.05; done
export DISPLAY=:$(cat "$scratch/display")

type_into() { # a field's place on the screen, then the text for it
    xdotool mousemove "$1" "$2" click 1 key ctrl+a type --delay 2 "$3"
    xdotool key Return
}

# shoot <look> <main screenshot> <About screenshot> [command that wraps the program]
shoot() {
    local look=$1 main=$2 about=$3
    shift 3
    rm -rf "$XDG_DATA_HOME" "$scratch/pid"
    "$@" sh -c 'echo $$ >"$1"; exec "$0"' "$binary" "$scratch/pid" &
    local runner=$!
    for _ in $(seq 200); do
        xdotool search --onlyvisible --name '^Quillet$' >/dev/null 2>&1 && break
        sleep 0.05
    done
    xdotool mousemove 147 406 click 1 # Hex
    type_into 115 356 0x5B
    type_into 366 356 0x2331
    type_into 687 364 '0x00, 0x66, 0xFF, 0xFF, 0xFF, 0x7E, 0x3C, 0x18'
    xdotool key Tab mousemove 700 325 # the focus on the next button, the pointer on no control
    sleep 0.5
    import -window root "$main"
    xdotool mousemove 860 437 click 1 mousemove 700 325 # the About window
    sleep 0.5
    import -window root "$about"
    kill -TERM "$(cat "$scratch/pid")"
    wait "$runner"
    echo "$look: $main $about"
}

# shoot_frames <look> <screenshot> [command that wraps the program]: a few frames of a heart
# moving right, the strip open, on a screen tall enough for the window that grows with it.
shoot_frames() {
    local look=$1 shot=$2
    shift 2
    rm -rf "$XDG_DATA_HOME" "$scratch/pid"
    "$@" sh -c 'echo $$ >"$1"; exec "$0"' "$binary" "$scratch/pid" &
    local runner=$! window=
    for _ in $(seq 200); do
        window=$(xdotool search --onlyvisible --name '^Quillet$' 2>/dev/null | head -n1) &&
            [[ -n $window ]] && break
        sleep 0.05
    done
    in_window() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
    in_window 147 406 # Hex
    in_window 687 364
    xdotool key ctrl+a type --delay 2 '0x00, 0x66, 0xFF, 0xFF, 0xFF, 0x7E, 0x3C, 0x18'
    xdotool key Return alt+t
    for _ in 1 2 3; do
        xdotool key alt+d
        in_window 793 320 # shift right
    done
    xdotool key alt+Left alt+Left
    sleep 0.5
    import -window "$window" "$shot"
    kill -TERM "$(cat "$scratch/pid")"
    wait "$runner"
    echo "$look: $shot"
}

shoot light docs/screenshot.png docs/about-light.png env
# The portal is asked once before the program starts, so that it is up when the program asks.
shoot dark docs/screenshot-dark.png docs/about-dark.png \
    env -u DBUS_SESSION_BUS_ADDRESS GTK_THEME=Adwaita:dark QT_QPA_PLATFORMTHEME=gtk3 \
    dbus-run-session -- sh -c \
    'dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop \
         /org/freedesktop/portal/desktop org.freedesktop.portal.Settings.Read \
         string:org.freedesktop.appearance string:color-scheme >/dev/null 2>&1; exec "$@"' sh

# The frames: a screen as tall as the window with its strip, on a new virtual X server.
kill $server 2>/dev/null
wait $server 2>/dev/null || true
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 900x900x24 3>"$scratch/display" 2>/dev/null &
server=$!
for _ in $(seq 100); do [[ -s $scratch/display ]] && break; sleep 0.05; done
export DISPLAY=:$(cat "$scratch/display")
shoot_frames light docs/frames-light.png env
shoot_frames dark docs/frames-dark.png \
    env -u DBUS_SESSION_BUS_ADDRESS GTK_THEME=Adwaita:dark QT_QPA_PLATFORMTHEME=gtk3 \
    dbus-run-session -- sh -c \
    'dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop \
         /org/freedesktop/portal/desktop org.freedesktop.portal.Settings.Read \
         string:org.freedesktop.appearance string:color-scheme >/dev/null 2>&1; exec "$@"' sh
mkdir -p "$XDG_CONFIG_HOME/gtk-3.0"
printf '[Settings]\ngtk-font-name=DejaVu Sans 14\n' >"$XDG_CONFIG_HOME/gtk-3.0/settings.ini"
shoot_frames 14-point docs/frames-14pt.png env QT_QPA_PLATFORMTHEME=gtk3
