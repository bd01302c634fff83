#!/usr/bin/env bash
# tools/balance's report with the real game: on a terminal a progress line tells the runs done
# of all, the levels per second and the time left; in a pipe it says nothing; the page tells
# the processes that really ran (never more than the runs). Skipped without numpy and matplotlib.
set -euo pipefail
source "$(dirname "$0")/balance_setup.sh"
report() {
    echo "/usr/bin/python3 '$source_dir/tools/balance_report.py' --hole '$hole' --levels 1 --seeds 2 \
--policies none,speed --skills careful --jobs $1 --out '$work/out'"
}

# On a terminal: `script` gives the report one and writes what it showed.
script -qec "$(report 3)" /dev/null >"$work/terminal" </dev/null || fail "the report failed on a terminal"
cat -v "$work/terminal"
grep -q "tools/balance: 0 of 4 runs done, 0.00 levels/s, time left not known yet" "$work/terminal" || fail "no first progress line"
grep -qE "tools/balance: 4 of 4 runs done, [0-9.]+ levels/s, about [0-9]+ s left" "$work/terminal" || fail "no last progress line"
grep -q "on 3 processes" "$work/out/index.html" || fail "the page does not tell the 3 processes"

bash -c "$(report 8)" 2>"$work/pipe" >/dev/null || fail "the report failed in a pipe"
[ ! -s "$work/pipe" ] || fail "progress written to a pipe: $(cat "$work/pipe")"
grep -q "on 4 processes" "$work/out/index.html" || fail "the page tells more processes than the 4 runs"
echo "ok"
