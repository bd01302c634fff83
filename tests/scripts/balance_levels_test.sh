#!/usr/bin/env bash
# tools/balance --level N and --levels N or A-B: the levels each run plays, by the table it
# writes, a failed one again; a range it cannot play is one line and exit 1 or 2. Skipped without numpy and matplotlib.
set -euo pipefail
source "$(dirname "$0")/balance_setup.sh"
balance() {
    # shellcheck disable=SC2086 # the options are words
    /usr/bin/python3 "$source_dir/tools/balance_report.py" --hole "$hole" --seeds 1 --skills careful --policies none \
        --out "$work/out" $1 2>&1
}

# options | the levels played, in the table's order
while IFS='|' read -r options levels; do
    rm -rf "$work/out"
    balance "$options" >/dev/null || fail "$options: $(balance "$options")"
    played="$(tail -n +2 "$work/out/report.csv" | cut -d, -f5,6 | tr '\n' ' ')"
    [ "$played" = "$levels" ] || fail "$options: played (played,level) '$played', not '$levels'"
done <<'CASES'
--level 3|1,3 
--levels 2-4|1,2 2,3 3,4 
--levels 2|1,1 2,2 
--levels 5-5|1,5 
CASES

# A level failed is played again within the run's count: a new careless player, with no
# upgrades, does not pass level 29 (the hardest) in its short time.
rm -rf "$work/out"
/usr/bin/python3 "$source_dir/tools/balance_report.py" --hole "$hole" --seeds 1 --skills careless --policies none \
    --out "$work/out" --levels 29-30 >/dev/null 2>&1 || fail "--levels 29-30 with a failed level refused"
played="$(tail -n +2 "$work/out/report.csv" | cut -d, -f5,6 | tr '\n' ' ')"
[ "$played" = "1,29 2,29 " ] || fail "careless --levels 29-30: played (played,level) '$played', not '1,29 2,29 '"

# options | exit | the message
while IFS='|' read -r options status message; do
    set +e
    said="$(balance "$options")"
    got=$?
    set -e
    [ "$got" -eq "$status" ] || fail "$options: exit $got, not $status: $said"
    grep -qF -- "$message" <<<"$said" || fail "$options: said '$said', not '$message'"
done <<'CASES'
--levels 4-2|2|--levels: no levels in 4-2
--level 0|2|--level: no levels in 0-0
--levels x|2|--levels: 'x' is neither a count N nor a range A-B
--level 2 --levels 3|2|--level and --levels: give one of them
--level 99|1|played levels 1, not 99 (the assets have fewer levels?)
CASES
echo "ok"
