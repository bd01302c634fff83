"""A player population's way through the levels, predicted from the bot's runs.

The difficulty of a level is its headroom: what the bot's best runs reach (the mean result
of the best --best-share of its attempts, all skills together) over the result one star
needs. A player's attempt reaches that best result times their skill times the attempt's
luck; it passes when that is at least one star. Skills and luck are log-normal; after each
failed attempt a player quits with their own chance (their persistence). Every player starts
at the first level played, and who is left at a level is who cleared the one before, so a
hard level early thins the players the later ones see.

The population is a fixed grid of quantiles (no random draws): the same rows give the same
prediction.
"""

import math
from dataclasses import dataclass
from statistics import NormalDist

from balance_stats import passed, value

NORMAL = NormalDist()


@dataclass
class Population:
    skill_median: float = 0.9  # the median player's share of the bot's best result
    skill_spread: float = 0.25  # sd of the log of the skill
    luck: float = 0.12  # sd of the log of an attempt's result, around the player's own
    quit_median: float = 0.25  # the median player's chance to quit after a failed attempt
    quit_spread: float = 0.8  # sd of the log-odds of that chance
    best_share: float = 0.05  # the bot's best runs: this share of its attempts at a level

    def __post_init__(self):
        # The spreads' bound keeps the quantile grid's exponentials finite.
        checks = (("skill_median", self.skill_median > 0, "above 0"), ("skill_spread", 0 <= self.skill_spread <= 5, "in [0, 5]"),
                  ("luck", self.luck > 0, "above 0"), ("quit_median", 0 < self.quit_median < 1, "between 0 and 1"),
                  ("quit_spread", 0 <= self.quit_spread <= 5, "in [0, 5]"), ("best_share", 0 < self.best_share <= 1, "in (0, 1]"))
        for name, good, wanted in checks:
            if not good:
                raise ValueError(f"--{name.replace('_', '-')}: {getattr(self, name)} must be {wanted}")

    def assumptions(self):
        return [
            f"Difficulty: a level's headroom is the mean result of the bot's best {100 * self.best_share:.0f}% of "
            "attempts (all skills) over the result one star needs; a level without a goal is always cleared.",
            f"Skill: a player's attempts reach the best result times a log-normal skill, median "
            f"{100 * self.skill_median:.0f}%, sd of its log {self.skill_spread:g}.",
            f"Luck: each attempt varies around the player's own result, log-normal, sd of its log {self.luck:g}.",
            f"Persistence: after a failed attempt a player quits with their own chance, median "
            f"{100 * self.quit_median:.0f}% (log-odds sd {self.quit_spread:g}); a player who clears a level goes on.",
            "Everyone starts at the first level played; no one learns between attempts; upgrades are as the bot's.",
        ]

    def players(self, skills=101, persistences=21):
        """(log skill, quit chance, weight) on a grid of the two distributions' quantiles."""
        grid = []
        for i in range(skills):
            log_skill = math.log(self.skill_median) + self.skill_spread * NORMAL.inv_cdf((i + 0.5) / skills)
            for j in range(persistences):
                odds = math.log(self.quit_median / (1 - self.quit_median)) + self.quit_spread * NORMAL.inv_cdf(
                    (j + 0.5) / persistences)
                grid.append((log_skill, 1 / (1 + math.exp(-odds)), 1 / (skills * persistences)))
        return grid


def headroom(rows, best_share):
    """The mean result of the best share of the attempts over one star's result; None when
    the level has no goal (nothing to fall short of)."""
    needed = [value(r, "one_star") for r in rows]
    if not rows or any(n is None or n <= 0 for n in needed):
        return None
    ratios = sorted((value(r, "result") or 0) / n for r, n in zip(rows, needed))
    best = ratios[-max(1, math.ceil(best_share * len(ratios))):]
    return max(sum(best) / len(best), 1e-6)


@dataclass
class LevelForecast:
    level: int
    headroom: float  # None without a goal
    bot_pass: float
    reached: float  # share of the population that plays the level
    cleared: float  # share of the population that clears it
    quit: float  # share of the population that quits at it

    @property
    def quit_of_reached(self):
        return self.quit / self.reached if self.reached else math.nan


def forecast(rows_by_level, population):
    """LevelForecast for each level (ascending) of {level: its rows}."""
    players = population.players()
    weights = [w for _, _, w in players]
    out = []
    for level in sorted(rows_by_level):
        rows = rows_by_level[level]
        room = headroom(rows, population.best_share)
        reached = sum(weights)
        for i, (log_skill, quit, _) in enumerate(players):
            if room is None:
                continue
            attempt = NORMAL.cdf((log_skill + math.log(room)) / population.luck)
            # Attempts until a pass or a quit: the pass comes first with p / (p + q - p q).
            weights[i] *= attempt / (attempt + quit - attempt * quit)
        cleared = sum(weights)
        out.append(LevelForecast(level, room, sum(map(passed, rows)) / len(rows) if rows else math.nan,
                                 reached, cleared, reached - cleared))
    return out
