#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test,
# then runs them all again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test

source scripts/private-env.sh # never the user's desktop or preferences

echo "== build and test"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLET_WERROR=ON \
      -DQUILLET_BUILD_BENCH=ON >/dev/null
cmake --build build/test -j2
ctest --test-dir build/test --output-on-failure -j2

echo "== install tree and Debian package"
scripts/check-package.sh

echo "== all tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLET_WERROR=ON \
      -DQUILLET_SANITIZE=ON >/dev/null
cmake --build build/asan -j2
ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1 \
UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp" \
    ctest --test-dir build/asan --output-on-failure -j2
echo "== all tests passed"
