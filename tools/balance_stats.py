"""The balance report's figures per level: rates with their 95 % intervals, spreads and the
designer's verdict. Plain functions of the CSV's rows (dictionaries of text, as csv reads
them), so that the tests can call them with a few hand-made rows."""

import math
from dataclasses import dataclass
from statistics import median

Z95 = 1.959964  # the normal quantile of a two-sided 95 % interval


def wilson(successes, trials, z=Z95):
    """The Wilson score interval (low, high) of a rate successes / trials; (0, 1) without trials.
    Unlike the normal approximation it stays inside 0 … 1 and is not empty at 0 or all."""
    if trials <= 0:
        return 0.0, 1.0
    if not 0 <= successes <= trials:
        raise ValueError(f"{successes} successes of {trials} trials")
    p = successes / trials
    centre = p + z * z / (2 * trials)
    half = z * math.sqrt(p * (1 - p) / trials + z * z / (4 * trials * trials))
    scale = 1 + z * z / trials
    # Rounding could leave a bound a hair on the wrong side of 0, 1 or the rate itself.
    return min(p, max(0.0, (centre - half) / scale)), max(p, min(1.0, (centre + half) / scale))


@dataclass
class Rate:
    """successes of trials, with the Wilson interval."""
    successes: int
    trials: int

    @property
    def value(self):
        return self.successes / self.trials if self.trials else math.nan

    @property
    def interval(self):
        return wilson(self.successes, self.trials)

    def text(self):
        if not self.trials:
            return "—"
        low, high = self.interval
        return f"{100 * self.value:.0f}% [{100 * low:.0f}–{100 * high:.0f}]"


def value(row, key):
    """The row's number under key, None when empty or missing."""
    text = row.get(key)
    return float(text) if text not in (None, "") else None


def passed(row):
    return row.get("failed", "0") != "1"


def stars(row):
    """0 … 3; a level without a goal counts as passed without stars (0 when failed)."""
    given = value(row, "stars")
    return int(given) if given is not None else 0


def share(row):
    items = value(row, "items")
    return value(row, "swallowed") / items if items else None


def kinds_left(row):
    return row.get("kinds_left", "").split()


def left_at(row):
    """(x, z) of each item still lying when the collect phase ended."""
    return [tuple(float(v) for v in at.split(":")) for at in row.get("left_at", "").split()]


@dataclass
class Spread:
    low: float
    middle: float
    high: float

    def text(self, scale=100, unit="%"):
        return f"{scale * self.middle:.0f}{unit} ({scale * self.low:.0f}–{scale * self.high:.0f})"


def spread(values):
    """min, median and max of the values that are not None; None when there are none."""
    present = [v for v in values if v is not None]
    return Spread(min(present), median(present), max(present)) if present else None


@dataclass
class LevelFigures:
    """One level played by one skill (or by all): every attempt counts, a failed level that
    comes again included."""
    attempts: int
    passes: Rate
    star_rates: list  # Rate of exactly one, two and three stars
    swallowed: Spread
    max_level: Rate  # attempts in which the hole reached its maximum level
    max_level_seconds: Spread  # the time it took, over those attempts
    money_earned: float  # mean change of money, purchases included
    kinds_left: dict  # kind -> Rate of attempts that left every item of it


def figures(rows):
    n = len(rows)
    counts = [sum(1 for r in rows if stars(r) == k and passed(r)) for k in (1, 2, 3)]
    reached = [value(r, "max_level_seconds") for r in rows]
    kinds = sorted({k for r in rows for k in kinds_left(r)})
    return LevelFigures(
        attempts=n,
        passes=Rate(sum(1 for r in rows if passed(r)), n),
        star_rates=[Rate(c, n) for c in counts],
        swallowed=spread(share(r) for r in rows),
        max_level=Rate(sum(1 for s in reached if s is not None), n),
        max_level_seconds=spread(reached),
        money_earned=sum(value(r, "money_earned") or 0 for r in rows) / n if n else math.nan,
        kinds_left={k: Rate(sum(1 for r in rows if k in kinds_left(r)), n) for k in kinds},
    )


@dataclass
class Thresholds:
    """The designer's lines: a level is too hard when fewer than too_hard of the attempts pass,
    too easy when at least too_easy of them earn three stars."""
    too_hard: float = 0.5
    too_easy: float = 0.9

    def __post_init__(self):
        for name in ("too_hard", "too_easy"):
            if not 0 <= getattr(self, name) <= 1:
                raise ValueError(f"--{name.replace('_', '-')}: {getattr(self, name)} is not a rate in 0 … 1")

    def text(self):
        return (f"too hard: fewer than {100 * self.too_hard:.0f}% of the attempts pass; too easy: at least "
                f"{100 * self.too_easy:.0f}% earn three stars; ok otherwise")


def verdict(level, thresholds):
    """'too hard', 'too easy' or 'ok' for a level's figures; '—' with no attempts."""
    if not level.attempts:
        return "—"
    if level.passes.value < thresholds.too_hard:
        return "too hard"
    if level.star_rates[2].value >= thresholds.too_easy:
        return "too easy"
    return "ok"


def apart(a, b):
    """Whether two rates' 95 % intervals do not overlap: a difference the seeds bear out."""
    (a_low, a_high), (b_low, b_high) = a.interval, b.interval
    return a.trials > 0 and b.trials > 0 and (a_high < b_low or b_high < a_low)
