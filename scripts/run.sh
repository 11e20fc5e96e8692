#!/usr/bin/env bash
# Installs what is missing, builds Quillet and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh run
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DQUILLET_BUILD_BENCH=OFF >/dev/null
cmake --build build/release -j2 --target quillet
exec build/release/bin/quillet "$@"
