"""Balance report: the bot plays the real game over a grid of upgrade policies × skills ×
seeds, as parallel headless processes, and the levels it played are written as one CSV and
an HTML page of plots a level designer reads to see what the authored data does.

Each run of the grid is one process that plays --levels levels in a row (money and upgrades
carry over, as for a player); --level N or --levels A-B start it at a later level, with a new
player's money and upgrades. With --scheduler the runs go to a Dask distributed cluster whose
workers see the same executable and assets at the same paths. Runs are deterministic: the same assets, build and options give
the same CSV. With --compare the same grid is played on a second assets folder, and every
plot and table shows both.
"""

import argparse
import csv
import html
import io
import os
import re
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor, as_completed
from pathlib import Path

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

import balance_difficulty  # noqa: E402
from balance_population import Population  # noqa: E402
from balance_stats import Thresholds  # noqa: E402

POLICIES = ["none", "cheapest", "speed", "size", "time", "balanced"]
SKILLS = ["careful", "average", "careless"]
GRADES = ["perfect", "so close", "go on", "poorly", "oops"]
UPGRADES = [("speed", "HoleSpeedLevel"), ("size", "HoleSizeLevel"), ("time", "CollectPhaseTimeLevel")]


def parse_args():
    parser = argparse.ArgumentParser(prog="tools/balance", description=__doc__.split("\n\n")[0])
    parser.add_argument("--levels",
                        help="levels each run plays in a row: N for the first N (default 20), A-B for levels A to B")
    parser.add_argument("--level", type=int, help="play level N alone")
    parser.add_argument("--out", default="balance-report", help="folder for report.csv and index.html")
    parser.add_argument("--assets", help="the assets folder to play (default: the build's own)")
    parser.add_argument("--compare", help="a second assets folder, played with the same grid and shown beside")
    parser.add_argument("--policies", default=",".join(POLICIES), help="comma-separated upgrade policies")
    parser.add_argument("--skills", default=",".join(SKILLS), help="comma-separated bot skills")
    parser.add_argument("--seeds", type=int, default=2, help="seeds per policy and skill (default 2)")
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)),
                        help="processes at once (default: one per processor this may run on)")
    parser.add_argument("--hole", default="build/release/hole", help="the game's executable")
    parser.add_argument("--scheduler", metavar="ADDRESS",
                        help="send the runs to this Dask scheduler (e.g. tcp://10.0.0.5:8786); its workers need "
                             "the executable and the assets at the same paths")
    parser.add_argument("--csv", metavar="FILE",
                        help="draw the page from a report.csv written earlier instead of playing (e.g. with other "
                             "thresholds)")
    verdicts = parser.add_argument_group("verdicts", "the designer's lines for a level's verdict")
    verdicts.add_argument("--too-hard", type=float, default=Thresholds.too_hard, metavar="RATE",
                          help="too hard below this pass rate (default %(default)s)")
    verdicts.add_argument("--too-easy", type=float, default=Thresholds.too_easy, metavar="RATE",
                          help="too easy from this three-star rate (default %(default)s)")
    players = parser.add_argument_group("players", "the player population of the forecast")
    for name, text in (("skill_median", "the median player's share of the bot's best result"),
                       ("skill_spread", "sd of the log of the skill"),
                       ("luck", "sd of the log of an attempt's result around the player's own"),
                       ("quit_median", "the median player's chance to quit after a failed attempt"),
                       ("quit_spread", "sd of the log-odds of that chance"),
                       ("best_share", "the bot's best runs: this share of its attempts at a level")):
        players.add_argument("--" + name.replace("_", "-"), type=float, default=getattr(Population, name),
                             metavar="X", help=f"{text} (default %(default)s)")
    args = parser.parse_args()
    try:
        args.thresholds = Thresholds(args.too_hard, args.too_easy)
        args.population = Population(args.skill_median, args.skill_spread, args.luck, args.quit_median,
                                     args.quit_spread, args.best_share)
    except ValueError as error:
        parser.error(str(error))
    if args.csv and not Path(args.csv).is_file():
        parser.error(f"--csv {args.csv}: no such file")
    args.first, args.count = level_range(parser, args)
    if args.seeds < 1 or args.jobs < 1:
        parser.error("--seeds and --jobs must be at least 1")
    for name, known in (("policies", POLICIES), ("skills", SKILLS)):
        for value in getattr(args, name).split(","):
            if value not in known:
                parser.error(f"--{name}: unknown '{value}' (choose from {', '.join(known)})")
    for folder in filter(None, (args.assets, args.compare)):
        if not Path(folder, "build.json").is_file():
            parser.error(f"{folder}: not an assets folder (no build.json)")
    return args


def level_range(parser, args):
    """The first level of each run and the count played: --level N, --levels A-B or --levels N."""
    given = args.levels or "20"
    if args.level is not None and args.levels:
        parser.error("--level and --levels: give one of them")
    if args.level is not None:
        first, last = args.level, args.level
    elif match := re.fullmatch(r"(\d+)-(\d+)", given):
        first, last = int(match[1]), int(match[2])
    elif given.isdigit():
        first, last = 1, int(given)
    else:
        parser.error(f"--levels: '{given}' is neither a count N nor a range A-B")
    if first < 1 or last < first:
        parser.error(f"--level{'s' if args.level is None else ''}: no levels in {first}-{last} "
                     "(levels count from 1, a range from its first to its last)")
    return first, last - first + 1


def play(hole, assets, policy, skill, seed, first, count):
    """One run of the grid: its CSV rows as dictionaries (count levels played, a failed one
    again), or an error text. Runs where it is called: a thread here, or a worker of the cluster."""
    command = [hole, "--headless", "--bot", policy, "--bot-skill", skill, "--seed", str(seed), "--levels", str(count),
               "--report", "/dev/stdout"]
    if assets:
        command += ["--assets", assets]
    with tempfile.TemporaryDirectory(prefix="hole-balance-") as profile:
        if first > 1:
            # The game starts where its kept progress says: a new player's, at the first level.
            Path(profile, "settings.json").write_text(f'{{"values": {{"LevelIndex": {{"int": {first}}}}}}}')
            command += ["--profile", profile]
        result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        return None, f"{' '.join(command)}: exit {result.returncode}: {result.stderr.strip()}"
    rows = list(csv.DictReader(io.StringIO(result.stdout)))
    played = [int(r["level"]) for r in rows]
    # A failed level comes again, and after the last level the sequence comes round to the first:
    # each level played is the one before, the next, or the first.
    if not played or played[0] != first or any(b - a not in (0, 1) and b != 1 for a, b in zip(played, played[1:])):
        wanted = " ".join(map(str, range(first, first + count)))
        return None, (f"{' '.join(command)}: played levels {' '.join(map(str, played)) or 'none'}, not {wanted} "
                      "(the assets have fewer levels?)")
    return rows, None


class Cluster:
    """The runs' executor: threads that each start a local process, or with --scheduler the
    workers of a Dask cluster (each run a task; futures as concurrent.futures')."""

    def __init__(self, args):
        self.address, self.client = args.scheduler, None
        if self.address:
            try:
                from distributed import Client
            except ImportError:
                sys.exit("tools/balance: --scheduler needs Dask's distributed (Debian's python3-distributed)")
            try:
                self.client = Client(self.address, timeout=30)
            except (OSError, TimeoutError, ValueError) as error:
                sys.exit(f"tools/balance: --scheduler {self.address}: cannot reach a Dask scheduler ({error})")
            self.workers = len(self.client.scheduler_info()["workers"])
        self.jobs = args.jobs

    def executor(self):
        if self.client:
            return self.client.get_executor(pure=False)
        return ThreadPoolExecutor(max_workers=self.jobs)

    def where(self, runs):
        if self.client:
            return f"on the Dask cluster at {self.address} ({self.workers} workers)"
        return f"on {min(self.jobs, runs)} processes"


class Progress:
    """One line on standard error, rewritten as runs end: runs done of all, levels per second
    and the time left. Only on a terminal: a log or a pipe gets nothing."""

    def __init__(self, runs, levels):
        self.runs, self.levels, self.done = runs, levels, 0
        self.started = time.monotonic()
        self.shown = sys.stderr.isatty()
        self.show()

    def run_done(self):
        self.done += 1
        self.show()

    def show(self):
        if not self.shown:
            return
        elapsed = time.monotonic() - self.started
        rate = self.done * self.levels / elapsed if self.done else 0
        left = "time left not known yet"
        if rate:
            seconds = (self.runs - self.done) * self.levels / rate
            left = f"about {seconds:.0f} s left" if seconds < 120 else f"about {seconds / 60:.0f} min left"
        sys.stderr.write(f"\rtools/balance: {self.done} of {self.runs} runs done, {rate:.2f} levels/s, {left}\x1b[K")
        if self.done == self.runs:
            sys.stderr.write("\n")
        sys.stderr.flush()


def grid_of(args):
    return [(p, s, seed) for p in args.policies.split(",") for s in args.skills.split(",") for seed in range(1, args.seeds + 1)]


def run_grid(args, cluster, label, assets, progress):
    grid = grid_of(args)
    played = {}
    with cluster.executor() as pool:
        futures = {pool.submit(play, args.hole, assets, *cell, args.first, args.count): cell for cell in grid}
        for future in as_completed(futures):
            try:
                rows, error = future.result()
            except Exception as lost:  # e.g. a worker of the cluster that died
                rows, error = None, f"the run {' '.join(map(str, futures[future]))} was lost: {lost}"
            if error:
                for waiting in futures:
                    waiting.cancel()
                sys.exit(f"\ntools/balance: {error}" if progress.shown else f"tools/balance: {error}")
            played[futures[future]] = rows
            progress.run_done()
    # In the grid's order, whichever run ended first.
    return [{"assets": label, "policy": p, "skill": s, "seed": seed, **row} for p, s, seed in grid for row in played[(p, s, seed)]]


def number(row, key):
    value = row.get(key, "")
    return float(value) if value not in ("", None) else np.nan


def share(row):
    items = number(row, "items")
    return number(row, "swallowed") / items if items else np.nan


def write_csv(path, rows):
    fields = list(rows[0].keys())
    with open(path, "w", newline="") as out:
        writer = csv.DictWriter(out, fieldnames=fields, lineterminator="\n")
        writer.writeheader()
        writer.writerows(rows)


class Page:
    """The HTML page: sections of text, tables and plots saved beside it."""

    def __init__(self, folder):
        self.folder = folder
        self.parts = []

    def heading(self, text):
        self.parts.append(f"<h2>{html.escape(text)}</h2>")

    def text(self, text):
        self.parts.append(f"<p>{html.escape(text)}</p>")

    def items(self, texts):
        self.parts.append("<ul>" + "".join(f"<li>{html.escape(t)}</li>" for t in texts) + "</ul>")

    def table(self, header, rows):
        """A cell is a value, or (value, class) for a marked one."""
        def cell(c):
            text, marked = c if isinstance(c, tuple) else (c, None)
            return f'<td class="{marked}">' if marked else "<td>", html.escape(str(text))
        head = "".join(f"<th>{html.escape(str(h))}</th>" for h in header)
        body = "".join("<tr>" + "".join("%s%s</td>" % cell(c) for c in row) + "</tr>" for row in rows)
        self.parts.append(f"<table><tr>{head}</tr>{body}</table>")

    def figure(self, name, figure):
        figure.tight_layout()
        figure.savefig(self.folder / name, dpi=90)
        plt.close(figure)
        self.parts.append(f'<img src="{name}" alt="{html.escape(name)}">')

    def write(self, title):
        style = ("body{font-family:sans-serif;max-width:1400px;margin:auto}table{border-collapse:collapse;margin:8px 0}"
                 "td,th{border:1px solid #ccc;padding:3px 6px;text-align:right;white-space:nowrap;font-size:13px}img{max-width:100%}"
                 ".too-hard{background:#f4c7c3}.too-easy{background:#c9daf8}.ok{background:#d9ead3}"
                 ".changed{font-weight:bold;background:#fce8b2}")
        page = (f"<!doctype html><meta charset=utf-8><title>{html.escape(title)}</title><style>{style}</style>"
                f"<h1>{html.escape(title)}</h1>" + "\n".join(self.parts))
        (self.folder / "index.html").write_text(page)


def by(rows, *keys):
    groups = {}
    for row in rows:
        groups.setdefault(tuple(row[k] for k in keys), []).append(row)
    return dict(sorted(groups.items()))


def mean_by_played(rows, value):
    """Mean of value(row) for each level played (1, 2, …)."""
    groups = by(rows, "played")
    played = sorted(int(k[0]) for k in groups)
    means = [np.nanmean([value(r) for r in groups[(str(p),)]]) for p in played]
    return np.array(played), np.array(means)


def at_level(rows, level, value, reduce=np.nanmean):
    """reduce of value(row) over the rows of a level (its build index); NaN when none played it."""
    values = [value(r) for r in rows if int(r["level"]) == level]
    return reduce(values) if values else np.nan


def report(page, rows, labels):
    policies = list(dict.fromkeys(r["policy"] for r in rows))
    styles = {label: style for label, style in zip(labels, ["-", "--"])}

    page.heading("Money")
    figure, (earned, total) = plt.subplots(1, 2, figsize=(12, 4.5))
    for label in labels:
        for policy in policies:
            subset = [r for r in rows if r["assets"] == label and r["policy"] == policy]
            x, y = mean_by_played(subset, lambda r: number(r, "money_earned"))
            earned.plot(x, y, styles[label], label=f"{policy} ({label})" if len(labels) > 1 else policy)
            x, y = mean_by_played(subset, lambda r: number(r, "money"))
            total.plot(x, y, styles[label])
        # The next prices as they rise for a player who keeps buying, against the money held.
        buyer = "balanced" if "balanced" in policies else policies[0]
        subset = [r for r in rows if r["assets"] == label and r["policy"] == buyer]
        for (name, _), colour in zip(UPGRADES, ["#555", "#888", "#bbb"]):
            x, y = mean_by_played(subset, lambda r, n=name: number(r, f"{n}_price"))
            total.plot(x, y, ":", color=colour, label=f"next {name} price ({buyer})" if label == labels[0] else None)
    earned.set(title="money earned per level (purchases taken off)", xlabel="level played")
    total.set(title="money held at the end of each level, and the prices", xlabel="level played")
    earned.legend(fontsize=8)
    total.legend(fontsize=8)
    for axis in (earned, total):
        axis.xaxis.get_major_locator().set_params(integer=True)
    page.figure("money.png", figure)

    page.heading("When each upgrade first becomes affordable")
    page.text("The first level played after which the money held reaches the upgrade's next price, for a bot "
              "that buys nothing (policy none), averaged over skills and seeds.")
    table = []
    for label in labels:
        saving = [r for r in rows if r["assets"] == label and r["policy"] == "none"]
        cells = [label]
        for name, _ in UPGRADES:
            firsts = []
            for _, run in by(saving, "skill", "seed").items():
                affordable = [int(r["played"]) for r in run if number(r, "money") >= number(r, f"{name}_price")]
                firsts.append(min(affordable) if affordable else np.nan)
            cells.append(f"{np.nanmean(firsts):.1f}" if firsts and not np.all(np.isnan(firsts)) else "never")
        table.append(cells)
    if any(r["policy"] == "none" for r in rows):
        page.table(["assets"] + [name for name, _ in UPGRADES], table)
    else:
        page.text("(policy none was not played)")

    page.heading("Swallowed share and hole level, per level of the build")
    figure, (swallowed, growth) = plt.subplots(1, 2, figsize=(12, 4.5))
    levels = sorted({int(r["level"]) for r in rows})
    width = 0.8 / len(labels)
    for i, label in enumerate(labels):
        subset = [r for r in rows if r["assets"] == label]
        shares = [at_level(subset, lv, share) * 100 for lv in levels]
        reached = [at_level(subset, lv, lambda r: number(r, "hole_level")) for lv in levels]
        maximum = [at_level(subset, lv, lambda r: number(r, "max_hole_level"), np.nanmax) for lv in levels]
        offset = np.arange(len(levels)) + i * width
        swallowed.bar(offset, shares, width, label=label)
        growth.bar(offset, reached, width, label=f"reached ({label})")
        growth.scatter(offset, maximum, marker="_", s=300, color="black")
    for axis in (swallowed, growth):
        axis.set_xticks(np.arange(len(levels)) + width * (len(labels) - 1) / 2, [str(lv) for lv in levels])
        axis.set_xlabel("level (build index)")
    swallowed.set(title="items swallowed, % of the level's items", ylim=(0, 105))
    growth.set(title="hole level reached (bar) and the maximum (tick)")
    if len(labels) > 1:
        swallowed.legend(fontsize=8)
    page.figure("levels.png", figure)

    page.heading("Truck grades, per level of the build")
    figure, axes = plt.subplots(1, len(labels), figsize=(6 * len(labels), 4.5), squeeze=False)
    for axis, label in zip(axes[0], labels):
        bottom = np.zeros(len(levels))
        for grade in GRADES:
            counts = []
            for lv in levels:
                trucks = [g for r in rows if r["assets"] == label and int(r["level"]) == lv
                          for g in split_grades(r["grades"])]
                counts.append(100 * trucks.count(grade) / len(trucks) if trucks else 0)
            axis.bar([str(lv) for lv in levels], counts, bottom=bottom, label=grade)
            bottom += np.array(counts)
        axis.set(title=f"grades, % of trucks ({label})", xlabel="level (build index)")
        axis.legend(fontsize=8)
    page.figure("grades.png", figure)

    page.heading("Levels failed or too easy")
    page.text("Failed: nothing swallowed (the level is played again). Too easy: every item swallowed and the hole "
              "at its maximum level.")
    table = []
    for label in labels:
        for lv in levels:
            subset = [r for r in rows if r["assets"] == label and int(r["level"]) == lv]
            if not subset:  # the other side's runs got there, this side's did not
                continue
            failed = sum(1 for r in subset if number(r, "swallowed") == 0)
            easy = sum(1 for r in subset if share(r) >= 1 and number(r, "hole_level") >= number(r, "max_hole_level"))
            table.append([label, lv, len(subset), failed, f"{100 * failed / len(subset):.0f}%", easy,
                          f"{100 * easy / len(subset):.0f}%"])
    page.table(["assets", "level", "played", "failed", "failed %", "too easy", "too easy %"], table)

    page.heading("Policies compared")
    table = []
    for label in labels:
        for policy in policies:
            subset = [r for r in rows if r["assets"] == label and r["policy"] == policy]
            last = max(int(r["played"]) for r in subset)
            final = [number(r, "money") for r in subset if int(r["played"]) == last]
            ups = [sum(number(r, f"{n}_level") for n, _ in UPGRADES) for r in subset if int(r["played"]) == last]
            perfect = [g for r in subset for g in split_grades(r["grades"])]
            table.append([label, policy, f"{np.mean(final):.0f}", f"{np.mean(ups):.1f}",
                          f"{100 * np.nanmean([share(r) for r in subset]):.1f}%",
                          f"{np.nanmean([number(r, 'hole_level') for r in subset]):.2f}",
                          f"{100 * perfect.count('perfect') / max(1, len(perfect)):.0f}%"])
    page.table(["assets", "policy", "money at the end", "upgrades bought", "swallowed", "hole level", "perfect trucks"],
               table)


def split_grades(text):
    # Grades are space-separated words, some of two words ("so close", "go on").
    words, grades = text.split(), []
    while words:
        two = " ".join(words[:2])
        if two in GRADES:
            grades.append(two)
            words = words[2:]
        else:
            grades.append(words.pop(0))
    return grades


def played_rows(args, out):
    """Plays the grid (on both assets folders with --compare): the rows, the sides' labels and
    the page's first line."""
    if not os.access(args.hole, os.X_OK):
        sys.exit(f"tools/balance: {args.hole}: no game executable (build it with cmake --preset release)")
    # A worker may start in another folder.
    args.hole = os.path.abspath(args.hole)
    args.assets, args.compare = (os.path.abspath(f) if f else None for f in (args.assets, args.compare))
    cluster = Cluster(args)
    started = time.monotonic()
    sides = [("before" if args.compare else "assets", args.assets)]
    if args.compare:
        sides.append(("after", args.compare))
    progress = Progress(len(grid_of(args)) * len(sides), args.count)
    rows = []
    for label, assets in sides:
        rows += run_grid(args, cluster, label, assets, progress)
    elapsed = time.monotonic() - started
    write_csv(out / "report.csv", rows)
    played_seconds = sum(number(r, "seconds") for r in rows)
    runs = len(grid_of(args)) * len(sides)
    levels = f"level {args.first}" if args.count == 1 else f"levels {args.first}-{args.first + args.count - 1}"
    summary = (f"{len(rows)} levels played in {runs} runs ({levels}; policies {args.policies}; "
               f"skills {args.skills}; {args.seeds} seeds) {cluster.where(len(grid_of(args)))} in {elapsed:.0f} s; "
               f"{played_seconds:.0f} s of play in all.")
    last = args.first + args.count - 1
    reached = sorted({max(int(r["level"]) for r in run) for run in by(rows, "assets", "policy", "skill", "seed").values()})
    if reached[0] < last:
        summary += (f" A failed level played again counts as one of the {args.count} levels: the runs reached level "
                    f"{reached[0]}{'' if len(reached) == 1 else '–' + str(reached[-1])}, not all {last}.")
    if args.compare:
        summary += f" before: {args.assets or 'the build’s assets'}; after: {args.compare}."
    return rows, [label for label, _ in sides], summary


def read_rows(path):
    """The rows of a report.csv tools/balance wrote, and its sides' labels."""
    with open(path, newline="") as file:
        rows = list(csv.DictReader(file))
    missing = {"assets", "policy", "skill", "seed", "played", "level"} - set(rows[0] if rows else {})
    if not rows or missing:
        sys.exit(f"tools/balance: {path}: not a report of tools/balance "
                 f"({'no rows' if not rows else 'no column ' + ', '.join(sorted(missing))})")
    return rows, list(dict.fromkeys(r["assets"] for r in rows)), f"{len(rows)} levels played, read from {path}."


def main():
    args = parse_args()
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    rows, labels, summary = read_rows(args.csv) if args.csv else played_rows(args, out)
    page = Page(out)
    page.text(summary)
    balance_difficulty.sections(page, rows, labels, args.thresholds, args.population)
    report(page, rows, labels)
    page.write("Balance report")
    write_csv(out / "levels.csv", balance_difficulty.level_rows(rows, labels, args.thresholds))
    print(f"tools/balance: {summary} Wrote "
          f"{'' if args.csv else str(out / 'report.csv') + ', '}{out / 'levels.csv'} and {out / 'index.html'}")


if __name__ == "__main__":
    main()
