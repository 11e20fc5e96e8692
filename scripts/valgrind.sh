#!/usr/bin/env bash
# Runs every test program, then the program itself from start to a normal close, under valgrind
# memcheck; fails on any memory error or on memory definitely or indirectly lost. Slow: not in CI.
#   scripts/valgrind.sh [test program names...]   (default: all of them)
# Builds without sanitizers in build/valgrind. Known one-time allocations of system libraries
# are listed, each with its reason, in scripts/valgrind.supp; nothing of ours is suppressed.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test

source scripts/private-env.sh # never the user's desktop or preferences

cmake -S . -B build/valgrind -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLET_WERROR=ON \
      -DQUILLET_BUILD_BENCH=OFF >/dev/null
cmake --build build/valgrind -j2

memcheck=(valgrind --tool=memcheck --error-exitcode=99 --leak-check=full
          --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect
          --suppressions=scripts/valgrind.supp --gen-suppressions=all --num-callers=40
          --track-origins=yes)

if [[ $# -gt 0 ]]; then
    programs=("$@")
else
    programs=()
    for path in build/valgrind/bin/*_tests; do
        programs+=("$(basename "$path")")
    done
fi

failed=()
for program in "${programs[@]}"; do
    echo "== $program"
    log="$scratch/$program.log"
    if "${memcheck[@]}" --log-file="$log" "build/valgrind/bin/$program" --gtest_brief=1; then
        grep -E 'ERROR SUMMARY|definitely lost|indirectly lost' "$log" | sed 's/^==[0-9]*== /   /'
    else
        cat "$log"
        failed+=("$program")
    fi
done

# The program as a user runs it: open, wait for the window, then a signal closes it normally,
# which runs the save pass and every destructor.
echo "== quillet, started and closed by SIGTERM"
log="$scratch/quillet.log"
XDG_DATA_HOME="$scratch/program-data" \
    "${memcheck[@]}" --log-file="$log" build/valgrind/bin/quillet &
pid=$!
# The preferences file appears once the signal handlers are in place; then let the window paint.
for _ in $(seq 240); do
    [[ -e "$scratch/program-data/Tovarin/Quillet.preferences" ]] && break
    sleep 0.5
done
sleep 5
kill -TERM "$pid"
if wait "$pid"; then
    grep -E 'ERROR SUMMARY|definitely lost|indirectly lost' "$log" | sed 's/^==[0-9]*== /   /'
else
    cat "$log"
    failed+=(quillet)
fi

if [[ ${#failed[@]} -gt 0 ]]; then
    echo "valgrind found problems in: ${failed[*]}"
    exit 1
fi
echo "== valgrind found no error and no leak"
