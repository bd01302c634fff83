#!/usr/bin/env bash
# tools/balance's report with the real game, small: the CSV keeps its columns and adds the
# goal's one star, the time to the hole's maximum level, the kinds left and where items lay;
# the page has the difficulty table, the forecast and the plots; --csv draws it again on other
# thresholds; --compare marks the changes of a level made impossible (and played again and
# again); bad options are one line. Skipped without numpy and matplotlib.
set -euo pipefail
source "$(dirname "$0")/balance_setup.sh"
balance() {
    /usr/bin/python3 "$source_dir/tools/balance_report.py" --hole "$hole" --policies balanced --jobs 4 "$@" 2>&1
}

said="$(balance --levels 2 --seeds 2 --skills careful,careless --out "$work/run")" || fail "the run: $said"
/usr/bin/python3 - "$work/run/report.csv" "$source_dir/assets/templates" <<'CHECK' || fail "the CSV"
import csv, os, sys
rows = list(csv.DictReader(open(sys.argv[1])))
kinds = {name[:-len(".json")] for name in os.listdir(sys.argv[2])}
header = list(rows[0])
old = ("assets,policy,skill,seed,played,level,scene,items,swallowed,hole_level,max_hole_level,trucks,fills,grades,"
       "money_earned,money,purchases,speed_level,size_level,time_level,speed_price,size_price,time_price,seconds,"
       "swallowed_worth,landed,landed_worth,stars,failed,result").split(",")
assert header == old + ["one_star", "max_level_seconds", "kinds_left", "left_at"], header
assert len(rows) == 8, len(rows)
for r in rows:
    reached = int(r["hole_level"]) >= int(r["max_hole_level"])
    assert (r["max_level_seconds"] != "") == reached, r
    assert not reached or 0 <= float(r["max_level_seconds"]) <= float(r["seconds"]), r
    assert set(r["kinds_left"].split()) <= kinds - {"Rock", "Boulder"}, r["kinds_left"]
    assert 0 < float(r["one_star"]) <= 1, r["one_star"]
    places = [tuple(map(float, at.split(":"))) for at in r["left_at"].split()]
    assert len(places) <= int(r["items"]) - int(r["swallowed"]), r
CHECK
for part in "Difficulty per level and skill" "Players who clear each level" 'class="too-easy"\|class="ok"\|class="too-hard"' \
    difficulty.png stars.png economy.png money.png; do
    grep -q "$part" "$work/run/index.html" || fail "the page has no $part"
done
for image in difficulty stars economy money levels grades; do
    [ -s "$work/run/$image.png" ] || fail "no $image.png"
done
# The difficulty table as numbers: each rate inside its interval, one row a level and skill.
/usr/bin/python3 - "$work/run/levels.csv" <<'CHECK' || fail "levels.csv"
import csv, sys
rows = list(csv.DictReader(open(sys.argv[1])))
assert rows and {r["skill"] for r in rows} >= {"careful"}, rows
for r in rows:
    for rate in ("pass", "stars1", "stars2", "stars3", "max_level"):
        assert float(r[rate + "_low"]) <= float(r[rate]) <= float(r[rate + "_high"]), (rate, r)
    assert r["verdict"] in ("too hard", "too easy", "ok"), r["verdict"]
CHECK

# Every level is too easy when three stars from no attempt at all are enough, and nothing too hard.
said="$(balance --csv "$work/run/report.csv" --too-hard 0 --too-easy 0 --out "$work/again")" || fail "--csv: $said"
grep -q 'class="too-easy"' "$work/again/index.html" || fail "--csv: no too easy"
! grep -q 'class="ok"\|class="too-hard"' "$work/again/index.html" || fail "--csv: a verdict other than too easy"

# The same level with a goal no one reaches: every pass rate falls, marked, and the verdict changes.
cp -r "$source_dir/assets" "$work/impossible"
/usr/bin/python3 - "$work/impossible/scenes/Level1.json" <<'EDIT'
import json, sys
scene = json.load(open(sys.argv[1]))
def visit(o):
    for c in o.get("components", []):
        if c["type"] == "LevelGoal":
            c.update(target="items", oneStar=999, twoStars=999, threeStars=999)
    for child in o.get("children", []):
        visit(child)
for o in scene["objects"]:
    visit(o)
json.dump(scene, open(sys.argv[1], "w"))
EDIT
# Its runs play level 1 twice, failed both times: a level played again is one of the two.
said="$(balance --levels 2 --seeds 4 --skills careful,careless --compare "$work/impossible" --out "$work/compare")" ||
    fail "--compare: $said"
grep -q "the runs reached level 1–2, not all 2" <<<"$said" || fail "--compare: the runs that did not reach level 2 untold: $said"
grep -q "Before and after" "$work/compare/index.html" || fail "--compare: no before and after"
[ "$(grep -o '<td class="changed">[^<]*▼' "$work/compare/index.html" | wc -l)" -ge 3 ] ||
    fail "--compare: the three pass rates' falls are not marked"
grep -q '<td class="changed">too hard' "$work/compare/index.html" || fail "--compare: the verdict's change is not marked"

# options | the message (exit 2: the option's own; 1: a file that is no report)
echo "played,level" >"$work/other.csv"
while IFS='|' read -r options status message; do
    set +e
    # shellcheck disable=SC2086 # the options are words
    said="$(balance $options --out "$work/bad")"
    got=$?
    set -e
    [ "$got" -eq "$status" ] || fail "$options: exit $got, not $status: $said"
    [ "$(wc -l <<<"$said")" -eq 1 ] || grep -q "usage:" <<<"$said" || fail "$options: more than a line: $said"
    grep -qF -- "$message" <<<"$said" || fail "$options: said '$said', not '$message'"
done <<CASES
--too-hard 2|2|--too-hard: 2.0 is not a rate in 0 … 1
--quit-median 1|2|--quit-median: 1.0 must be between 0 and 1
--best-share 0|2|--best-share: 0.0 must be in (0, 1]
--csv $work/none.csv|2|--csv $work/none.csv: no such file
--csv $work/other.csv|1|other.csv: not a report of tools/balance (no rows)
CASES
echo "ok"
