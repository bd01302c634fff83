#!/usr/bin/env bash
# The game's own build on a machine without GoogleTest and Google Benchmark (as scripts/play
# meets a fresh one): configuring succeeds, the game is a target, the tests and benchmarks are not.
set -euo pipefail
source_dir="$1"
build="$(mktemp -d)"
trap 'rm -rf "$build"' EXIT
if ! cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$build/configure.log" 2>&1; then
    cat "$build/configure.log"
    echo "FAILED: configuring without the test packages"
    exit 1
fi
targets="$(ninja -C "$build" -t targets all)"
grep -q '^hole:' <<<"$targets" || { echo "FAILED: no hole target"; exit 1; }
if grep -qE '^(hole_tests|streams_bench):' <<<"$targets"; then echo "FAILED: tests or benchmarks without their packages"; exit 1; fi
echo "ok"
