#!/usr/bin/env python3
"""The levels' design record: plays the bot over levels 1-30 with tools/balance (the
balanced policy with three skills, and the other policies with the average skill; ten seeds
each) and writes docs/levels.md, the table a level designer reads: per level its theme, what
it brings, its goal and time, and what the bot made of it (pass and three-star rates per
skill), then the economy's figures per policy.

  tools/levels_record.py                          # plays the grids, then writes docs/levels.md
  tools/levels_record.py --report A.csv B.csv C.csv   # from reports tools/balance wrote earlier
"""
import argparse
import csv
import math
import os
import subprocess
import sys
from collections import defaultdict

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import generate_assets  # noqa: E402  (the tables the levels are made from)

LEVELS = 30
SKILLS = ["careful", "average", "careless"]
POLICIES = ["balanced", "none", "speed", "size", "time"]
BREATHERS = {5, 10, 15, 20, 25, 30}
CARELESS_PLAYS = 50


def play(out, seeds, jobs):
    # The careless player fails more often and plays a level again: its runs are longer, so
    # that they reach the last levels too (levels past the last come round and are not counted).
    reports = []
    for name, skills, policies, plays in (("skills", SKILLS[:2], ["balanced"], LEVELS),
                                          ("careless", SKILLS[2:], ["balanced"], CARELESS_PLAYS),
                                          ("policies", ["average"], POLICIES[1:], LEVELS)):
        folder = os.path.join(out, name)
        subprocess.run([os.path.join(ROOT, "tools", "balance"), "--levels", str(plays), "--seeds", str(seeds),
                        "--skills", ",".join(skills), "--policies", ",".join(policies), "--out", folder]
                       + (["--jobs", str(jobs)] if jobs else []), check=True)
        reports.append(os.path.join(folder, "report.csv"))
    return reports


def runs_of(rows):
    runs = defaultdict(list)
    for row in rows:
        runs[(row["policy"], row["skill"], row["seed"])].append(row)
    for key, played in runs.items():
        played.sort(key=lambda r: int(r["played"]))
        # Past the last level the sequence comes round: those plays are not the first time through.
        ends = [i for i in range(1, len(played)) if int(played[i]["level"]) < int(played[i - 1]["level"])]
        runs[key] = played[:ends[0]] if ends else played
    return runs


def cost_multiplier(rate):
    """curves/UpgradeCost.json: 1 … 6 along a Hermite curve from (0, 0) to (1, 1), end tangent 1.5."""
    t = min(max(rate, 0.0), 1.0) if rate <= 1 else 1.0
    h = (t ** 3 - 2 * t ** 2 + t) * 1.0 + (-2 * t ** 3 + 3 * t ** 2) * 1.0 + (t ** 3 - t ** 2) * 1.5
    return min(6.0, max(1.0, 1 + 5 * h))


def price(base, level):
    return math.floor(cost_multiplier(level / generate_assets.UPGRADE_STEPS) * base)


BASES = {prop: cost for _, prop, _, cost in generate_assets.UPGRADES}


def pay_of(row):
    """What the level paid: the change of money plus what its menu's purchases cost."""
    spent = 0
    for purchase in filter(None, row["purchases"].split(" ")):
        prop, level = purchase.split(":")
        spent += price(BASES[prop], int(level) - 1)
    return int(row["money_earned"]) + spent


def pct(part, whole):
    return "—" if whole == 0 else "%d %%" % round(100 * part / whole)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--report", nargs="+", help="report.csv files of tools/balance to read instead of playing")
    parser.add_argument("--seeds", type=int, default=10)
    parser.add_argument("--jobs", type=int, help="tools/balance's processes at once (default: its own)")
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "levels.md"))
    args = parser.parse_args()
    reports = args.report or play(os.path.join(ROOT, "build", "levels-record"), args.seeds, args.jobs)
    rows = [row for report in reports for row in csv.DictReader(open(report))]
    runs = runs_of(rows)

    # Per level and skill, with the balanced policy: every attempt counts (a failed level comes again).
    attempts = defaultdict(lambda: [0, 0, 0])  # (level, skill) -> attempts, passes, three stars
    for (policy, skill, _), played in runs.items():
        if policy != "balanced":
            continue
        for row in played:
            level = int(row["level"])
            cell = attempts[(level, skill)]
            cell[0] += 1
            cell[1] += row["failed"] == "0"
            cell[2] += row["stars"] == "3"

    lines = ["# The levels", "",
             "The design record of levels 1–30, made by `tools/levels_record.py` (it plays `tools/balance` over "
             "levels 1–30: the balanced policy with the skills %s, the policies %s with the average skill; "
             "%d seeds each; a careless run plays %d levels, so that with its retries it reaches the last ones) "
             "from the table in `tools/levels.py`. "
             "Pass: one star or more; 3★: three stars; rates over every attempt of the balanced policy "
             "(a failed level is played again). Breathers are marked ◦." % (", ".join(SKILLS), ", ".join(POLICIES[1:]), args.seeds,
                                                                  CARELESS_PLAYS), "",
             "| level | theme | title | new | items | time s | goal (1★ / 2★ / 3★) | careful pass | careful 3★ | average pass | average 3★ | careless pass | careless 3★ |",
             "|---|---|---|---|---|---|---|---|---|---|---|---|---|"]
    for level in generate_assets.LEVELS:
        index = level["index"]
        if index > LEVELS:
            break
        items = sum(nx * nz for kind, _, nx, nz in level["spawners"] if not generate_assets.FRUITS[kind][5])
        target, one, two, three = level["goal"]
        goal = ("%d / %d / %d %% of the worth" % (one * 100, two * 100, three * 100)) if target == "worth" else \
            ("%d / %d / %d items" % (one, two, three))
        cells = []
        for skill in SKILLS:
            n, passed, starred = attempts[(index, skill)]
            cells += [pct(passed, n), pct(starred, n)]
        lines.append("| %d%s | %s | %s | %s | %d | %s | %s | %s |" % (
            index, " ◦" if index in BREATHERS else "", level["theme"], level["title"], level["new"], items,
            level.get("time", 30), goal, " | ".join(cells)))

    # The curve: the average bot's three stars by tens of levels, breathers against the level before.
    def rate(level, skill, column):
        n = attempts[(level, skill)][0]
        return attempts[(level, skill)][column] / n if n else float("nan")
    tens = ["levels %d–%d: %.0f %%" % (a, a + 9, 100 * sum(rate(l, "average", 2) for l in range(a, a + 10)) / 10)
            for a in (1, 11, 21)]
    breathers = ", ".join("%d: %.0f %% after %.0f %%" % (l, 100 * rate(l, "average", 2), 100 * rate(l - 1, "average", 2))
                          for l in sorted(BREATHERS) if l <= LEVELS)
    hard = [l for l in range(1, LEVELS + 1) if l not in BREATHERS and l > 3]
    careless_lower = sum(rate(l, "careless", 1) < rate(l, "careful", 1) for l in hard)
    lines += ["", "The average bot's three-star rate by tens: " + "; ".join(tens) + ". Breathers: " + breathers + ".",
              "Careless passes less often than careful on %d of the %d harder levels (4–29 but the breathers)." %
              (careless_lower, len(hard))]

    # The economy: stars over levels 1–30 per policy, money left, prices late on.
    lines += ["", "## The economy", "",
              "Stars: the best stars of each of levels 1–30 summed per run (a level not reached counts 0), "
              "the mean over seeds. Money left: what the balanced policy holds when it leaves level 30; "
              "three levels' pay: what levels 28–30 paid it.", "",
              "| policy | " + " | ".join("stars, %s" % s for s in SKILLS) + " |", "|---|" + "---|" * len(SKILLS)]
    for policy in POLICIES:
        cells = []
        for skill in SKILLS:
            if policy != "balanced" and skill != "average":
                cells.append("—")
                continue
            totals = []
            for (p, s, _), played in runs.items():
                if p != policy or s != skill:
                    continue
                best = {}
                for row in played:
                    level = int(row["level"])
                    if int(row["played"]) <= 3 * LEVELS and row["stars"] != "":
                        best[level] = max(best.get(level, 0), int(row["stars"]))
                totals.append(sum(v for k, v in best.items() if k <= LEVELS))
            cells.append("%.1f" % (sum(totals) / len(totals)) if totals else "—")
        lines.append("| %s | %s |" % (policy, " | ".join(cells)))
    lines += ["", "| skill | money left at level 30 | three levels' pay | upgrade levels at level 25 (speed, size, time) | prices at level 25 |",
              "|---|---|---|---|---|"]
    for skill in SKILLS:
        left, pay3, at25, prices25 = [], [], [], []
        for (p, s, _), played in runs.items():
            if p != "balanced" or s != skill:
                continue
            passed = {int(r["level"]): r for r in played if r["failed"] == "0"}
            if LEVELS in passed:
                left.append(int(passed[LEVELS]["money"]))
                pay3.append(sum(pay_of(passed[l]) for l in (LEVELS - 2, LEVELS - 1, LEVELS) if l in passed))
            if 25 in passed:
                r = passed[25]
                at25.append((int(r["speed_level"]), int(r["size_level"]), int(r["time_level"])))
                prices25.append((r["speed_price"], r["size_price"], r["time_price"]))
        mean = lambda v: "%.0f" % (sum(v) / len(v)) if v else "—"
        levels25 = ", ".join("%.1f" % (sum(x[i] for x in at25) / len(at25)) for i in range(3)) if at25 else "—"
        lines.append("| %s | %s | %s | %s | %s |" % (skill, mean(left), mean(pay3), levels25,
                                                       " / ".join(prices25[0]) if prices25 else "—"))
    lines.append("")
    with open(args.out, "w") as out:
        out.write("\n".join(lines))
    print("tools/levels_record: wrote %s from %s" % (args.out, ", ".join(reports)))


if __name__ == "__main__":
    main()
