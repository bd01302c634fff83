#!/usr/bin/env bash
# scripts/soak's plan as --dry-run prints it: the preset it builds is configured first (with
# the defaults too: 200 levels under asan), every processor it may run on builds, and a count
# that is no count is refused.
set -euo pipefail
source_dir="$1"
fail() { echo "FAILED: $*"; exit 1; }
jobs="$(nproc)"

# arguments | the commands, one per line with ; between
cases=("|cmake --preset asan;cmake --build --preset asan -j $jobs --target hole;build/asan/hole --headless --script SCRIPT --levels 200 --summary"
       "5 release|cmake --preset release;cmake --build --preset release -j $jobs --target hole;build/release/hole --headless --script SCRIPT --levels 5 --summary")
for case in "${cases[@]}"; do
    IFS='|' read -r arguments expected <<<"$case"
    # shellcheck disable=SC2086 # the arguments are words
    output="$("$source_dir/scripts/soak" --dry-run $arguments)" || fail "scripts/soak --dry-run $arguments failed"
    echo "scripts/soak --dry-run $arguments:"$'\n'"$output"
    got="$(sed 's/--script [^ ]*/--script SCRIPT/' <<<"$output" | paste -sd ';')"
    [ "$got" = "$expected" ] || fail "expected: $expected"
done

status=0
output="$("$source_dir/scripts/soak" --dry-run many 2>&1)" || status=$?
[ "$status" -eq 2 ] && [ "$output" = 'scripts/soak: "many" is not a count of levels' ] || fail "a bad count: status $status, $output"
echo "ok"
