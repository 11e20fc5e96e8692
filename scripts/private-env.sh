# Sourced by the scripts that run Quillet or its tests: a headless session with its own data,
# config, cache and runtime folders, so a run never sees the user's desktop or preferences.
# Leaves the folder in $scratch for the caller's own files; it is removed on exit.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch/runtime"
export XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache"
