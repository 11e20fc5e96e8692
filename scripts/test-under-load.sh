#!/usr/bin/env bash
# Runs the whole suite three times while two busy loops keep both cores loaded: a test that
# passes only on an idle machine fails here, before it fails a CI run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test

source scripts/private-env.sh # never the user's desktop or preferences

echo "== build"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLET_WERROR=ON \
      -DQUILLET_BUILD_BENCH=ON >/dev/null
cmake --build build/test -j2

busy=()
stop_busy() {
    ((${#busy[@]} == 0)) || kill "${busy[@]}" 2>/dev/null || true
}
trap 'stop_busy; rm -rf "$scratch"' EXIT # private-env.sh's own trap, extended
for _ in 1 2; do
    (while :; do :; done) &
    busy+=($!)
done

echo "== every test, three times, beside two busy loops (pids ${busy[*]})"
ctest --test-dir build/test --output-on-failure -j2 --repeat until-fail:3
echo "== all tests passed three times under load"
