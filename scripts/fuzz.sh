#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each for a bounded time.
#   scripts/fuzz.sh [seconds per target, default 60]
# Fails on any crash, hang, leak or sanitizer report; what a target finds is left in
# build/fuzz/findings/<target>/ as crash-*, timeout-*, leak-* or oom-* inputs to replay.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
targets=(maskimport_fuzz preferencevalues_fuzz storedframes_fuzz masktext_fuzz picture_fuzz
         gif_fuzz consolefont_fuzz)

scripts/install-deps.sh test

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUILLET_FUZZ=ON -DQUILLET_SANITIZE=ON -DQUILLET_WERROR=ON -DBUILD_TESTING=OFF \
    -DQUILLET_BUILD_BENCH=OFF >/dev/null
cmake --build build/fuzz -j2 --target "${targets[@]}"

source scripts/private-env.sh # Qt may want a runtime folder even when it shows no window
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp"

failed=()
for target in "${targets[@]}"; do
    # New inputs go to a scratch corpus, so the committed seeds stay as they are.
    corpus="$scratch/corpus/$target"
    findings="build/fuzz/findings/$target"
    mkdir -p "$corpus" "$findings"
    echo "== $target for ${seconds}s"
    if ! build/fuzz/bin/"$target" "$corpus" "fuzz/corpus/$target" \
            -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
            -print_final_stats=1 -artifact_prefix="$findings/" 2>"$scratch/$target.log"; then
        tail -n 60 "$scratch/$target.log"
        failed+=("$target")
        continue
    fi
    grep -E '^stat::(number_of_executed_units|peak_rss_mb)|^#[0-9]+.*DONE' \
        "$scratch/$target.log" || true
done

if [[ ${#failed[@]} -gt 0 ]]; then
    echo "fuzzing found problems in: ${failed[*]} (inputs in build/fuzz/findings/)"
    exit 1
fi
echo "== fuzzing found nothing"
