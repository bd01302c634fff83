"""The balance report's figures without the game: the Wilson intervals, the verdicts on
their thresholds, a level's figures from hand-made rows and the population's forecast.
Usage: balance_stats_test.py SOURCE_DIR"""

import sys
import unittest

sys.path.insert(0, sys.argv.pop(1) + "/tools")
import balance_stats as stats  # noqa: E402
from balance_population import Population, forecast, headroom  # noqa: E402


def row(**cells):
    """A CSV row as csv.DictReader gives it: every value a text."""
    base = {"items": "10", "swallowed": "5", "stars": "1", "failed": "0", "money_earned": "0", "result": "",
            "one_star": "", "max_level_seconds": "", "kinds_left": ""}
    return {**base, **{k: str(v) for k, v in cells.items()}}


class Wilson(unittest.TestCase):
    def test_known_intervals(self):
        # (successes, trials, low, high), the 95 % Wilson score interval
        cases = [(0, 10, 0.0, 0.2775), (10, 10, 0.7225, 1.0), (5, 10, 0.2366, 0.7634), (1, 1, 0.2065, 1.0),
                 (3, 30, 0.0346, 0.2562), (0, 0, 0.0, 1.0)]
        for successes, trials, low, high in cases:
            with self.subTest(successes=successes, trials=trials):
                got = stats.wilson(successes, trials)
                self.assertAlmostEqual(got[0], low, places=4)
                self.assertAlmostEqual(got[1], high, places=4)

    def test_narrows_with_trials_and_holds_the_rate(self):
        few, many = stats.wilson(3, 10), stats.wilson(300, 1000)
        self.assertLess(many[1] - many[0], few[1] - few[0])
        self.assertTrue(many[0] < 0.3 < many[1])

    def test_rejects_more_successes_than_trials(self):
        for successes, trials in ((11, 10), (-1, 10)):
            with self.assertRaisesRegex(ValueError, f"{successes} successes of {trials} trials"):
                stats.wilson(successes, trials)


class Verdicts(unittest.TestCase):
    def test_thresholds(self):
        # (passes, three stars, of 10 attempts, thresholds, verdict)
        default = stats.Thresholds()
        cases = [(4, 0, default, "too hard"), (5, 0, default, "ok"), (10, 8, default, "ok"), (10, 9, default, "too easy"),
                 (9, 9, default, "too easy"), (7, 7, stats.Thresholds(too_hard=0.8), "too hard"),
                 (7, 0, stats.Thresholds(too_easy=0), "too easy"), (0, 0, stats.Thresholds(too_hard=0), "ok")]
        for passes, three, thresholds, verdict in cases:
            with self.subTest(passes=passes, three=three, thresholds=thresholds):
                rows = [row(failed=int(i >= passes), stars=3 if i < three else 1) for i in range(10)]
                self.assertEqual(stats.verdict(stats.figures(rows), thresholds), verdict)

    def test_no_attempts_and_bad_thresholds(self):
        self.assertEqual(stats.verdict(stats.figures([]), stats.Thresholds()), "—")
        for bad in (dict(too_hard=1.5), dict(too_easy=-0.1)):
            with self.subTest(**bad), self.assertRaisesRegex(ValueError, "is not a rate in 0 … 1"):
                stats.Thresholds(**bad)


class Figures(unittest.TestCase):
    def test_a_level_from_its_rows(self):
        rows = [row(stars=3, swallowed=10, max_level_seconds=12.5, money_earned=30),
                row(stars=2, swallowed=8, max_level_seconds=20, kinds_left="Crate"),
                row(stars=0, failed=1, swallowed=2, kinds_left="Crate Pumpkin", money_earned=-10),
                row(stars="", swallowed=6)]  # a level without a goal passes without stars
        f = stats.figures(rows)
        self.assertEqual((f.passes.successes, f.passes.trials), (3, 4))
        self.assertEqual([r.successes for r in f.star_rates], [0, 1, 1])
        self.assertEqual((f.swallowed.low, f.swallowed.middle, f.swallowed.high), (0.2, 0.7, 1.0))
        self.assertEqual(f.max_level.successes, 2)
        self.assertEqual((f.max_level_seconds.low, f.max_level_seconds.high), (12.5, 20))
        self.assertEqual(f.money_earned, 5)
        self.assertEqual({k: r.successes for k, r in f.kinds_left.items()}, {"Crate": 2, "Pumpkin": 1})

    def test_apart_only_when_the_intervals_do_not_overlap(self):
        self.assertTrue(stats.apart(stats.Rate(0, 20), stats.Rate(20, 20)))
        self.assertFalse(stats.apart(stats.Rate(4, 10), stats.Rate(6, 10)))
        self.assertFalse(stats.apart(stats.Rate(0, 0), stats.Rate(10, 10)))


class Forecast(unittest.TestCase):
    def level(self, results, one_star=0.5):
        return [row(result=r, one_star=one_star, failed=int(r < one_star)) for r in results]

    def test_headroom_is_the_best_runs_over_one_star(self):
        results = [0.1 * i for i in range(1, 21)]  # 0.1 … 2.0: the best 5 % is the last one
        self.assertAlmostEqual(headroom(self.level(results), 0.05), 2.0 / 0.5)
        self.assertAlmostEqual(headroom(self.level(results), 0.10), (1.9 + 2.0) / 2 / 0.5)
        self.assertIsNone(headroom([row(result=1)], 0.05), "no goal: nothing to fall short of")

    def test_the_population_thins_on_hard_levels(self):
        population = Population()
        levels = {1: self.level([0.8] * 10), 2: self.level([0.45] * 10), 3: [row()], 4: self.level([0.8] * 10)}
        out = forecast(levels, population)
        self.assertEqual([f.level for f in out], [1, 2, 3, 4])
        self.assertAlmostEqual(out[0].reached, 1.0)
        for before, after in zip(out, out[1:]):
            self.assertAlmostEqual(after.reached, before.cleared, msg="who is left is who cleared the level before")
        for f in out:
            self.assertAlmostEqual(f.reached, f.cleared + f.quit)
        self.assertGreater(out[1].quit_of_reached, 3 * out[0].quit_of_reached, "a best run below one star is hard")
        self.assertEqual(out[2].quit, 0, "a level without a goal is always cleared")
        self.assertAlmostEqual(out[3].quit_of_reached, out[0].quit_of_reached, places=1)

    def test_persistence_keeps_players(self):
        hard = {1: self.level([0.55] * 10)}
        stubborn, fickle = (forecast(hard, Population(quit_median=q))[0] for q in (0.05, 0.6))
        self.assertGreater(stubborn.cleared, fickle.cleared)

    def test_bad_assumptions(self):
        for bad, message in ((dict(quit_median=1), "--quit-median: 1 must be between 0 and 1"),
                             (dict(best_share=0), "--best-share: 0 must be in"), (dict(luck=0), "--luck: 0 must be above 0"),
                             (dict(quit_spread=50), "--quit-spread: 50 must be in \\[0, 5\\]")):
            with self.subTest(**bad), self.assertRaisesRegex(ValueError, message):
                Population(**bad)


if __name__ == "__main__":
    unittest.main()
