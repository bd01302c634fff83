"""The balance report's sections per level: the difficulty table (rates with intervals,
spreads, the verdict) per skill, the player population's forecast, the plots of the
difficulty curve, the stars and the economy, and with two assets folders the differences
marked. `rows` are the CSV's rows, each with its side's label in "assets"."""

import numpy as np
import matplotlib.pyplot as plt

import balance_stats as stats
from balance_population import forecast

ALL = "all skills"


def grouped(rows, label):
    """{(level, skill): rows}, each skill and all of them together."""
    groups = {}
    for row in rows:
        if row["assets"] != label:
            continue
        level = int(row["level"])
        groups.setdefault((level, row["skill"]), []).append(row)
        groups.setdefault((level, ALL), []).append(row)
    return groups


def skills_of(rows):
    return list(dict.fromkeys(r["skill"] for r in rows)) + [ALL]


def levels_of(rows):
    return sorted({int(r["level"]) for r in rows})


def kinds_text(level):
    left = sorted(level.kinds_left.items(), key=lambda kv: -kv[1].value)
    return ", ".join(f"{kind} {100 * rate.value:.0f}%" for kind, rate in left if rate.successes) or "none"


def level_figures(rows, labels):
    """(label, level, skill, figures) for each level and skill played, all skills among them, in the tables' order."""
    for label in labels:
        groups = grouped(rows, label)
        for level in levels_of(rows):
            for skill in skills_of(rows):
                if (level, skill) in groups:
                    yield label, level, skill, stats.figures(groups[(level, skill)])


def difficulty_table(page, rows, labels, thresholds):
    page.heading("Difficulty per level and skill")
    page.text("Every attempt counts (a failed level comes again). Rates with their 95% Wilson interval over the "
              "attempts; pass is one star or more (a level without a goal passes when finished); ★1, ★2, ★3: "
              "exactly that many stars. Swallowed: share of the level's items, median (min–max). Max level: "
              "attempts whose hole reached its maximum level, and the median time it took (min–max). Kinds left: "
              "the item kinds of which not one was swallowed, and in how many attempts. "
              f"Verdict: {thresholds.text()}.")
    header = ["assets", "level", "skill", "attempts", "pass", "★1", "★2", "★3", "swallowed", "max level",
              "time to max level", "money earned", "kinds left", "verdict"]
    table = []
    for label, level, skill, f in level_figures(rows, labels):
        verdict = stats.verdict(f, thresholds)
        table.append([label, level, skill, f.attempts, f.passes.text()] + [r.text() for r in f.star_rates] +
                     [f.swallowed.text() if f.swallowed else "—", f.max_level.text(),
                      f.max_level_seconds.text(1, " s") if f.max_level_seconds else "never",
                      f"{f.money_earned:.0f}", kinds_text(f), (verdict, verdict.replace(" ", "-"))])
    page.table(header, table)


def level_rows(rows, labels, thresholds):
    """The difficulty table as numbers, one row a level and skill (and all skills): each rate with
    its 95 % interval's bounds, the spreads' median, min and max, and the verdict."""
    out = []
    for label, level, skill, f in level_figures(rows, labels):
        row = {"assets": label, "level": level, "skill": skill, "attempts": f.attempts}
        named = [("pass", f.passes)] + [(f"stars{k}", r) for k, r in zip((1, 2, 3), f.star_rates)] + [("max_level", f.max_level)]
        for name, rate in named:
            low, high = rate.interval
            row.update({name: f"{rate.value:.4f}", name + "_low": f"{low:.4f}", name + "_high": f"{high:.4f}"})
        for name, spread in (("swallowed", f.swallowed), ("max_level_seconds", f.max_level_seconds)):
            for part, column in (("middle", "median"), ("low", "min"), ("high", "max")):
                row[f"{name}_{column}"] = f"{getattr(spread, part):.4f}" if spread else ""
        row.update({"money_earned": f"{f.money_earned:.1f}", "verdict": stats.verdict(f, thresholds)})
        out.append(row)
    return out


def forecast_table(page, rows, labels, population):
    page.heading("Players who clear each level, and who quit at it")
    page.text("A prediction from a simple model of a player population, not a measure: its assumptions are these.")
    page.items(population.assumptions())
    header = ["assets", "level", "headroom", "bot pass", "players reaching", "clearing", "quitting here",
              "quit of those reaching"]
    table = []
    for label in labels:
        by_level = {level: rows_ for (level, skill), rows_ in grouped(rows, label).items() if skill == ALL}
        for f in forecast(by_level, population):
            table.append([label, f.level, f"{f.headroom:.2f}" if f.headroom is not None else "no goal",
                          f"{100 * f.bot_pass:.0f}%", f"{100 * f.reached:.1f}%", f"{100 * f.cleared:.1f}%",
                          f"{100 * f.quit:.1f}%", f"{100 * f.quit_of_reached:.1f}%"])
    page.table(header, table)


def compare_table(page, rows, labels, thresholds):
    """Before and after side by side, per level and skill; a change the intervals bear out is marked."""
    page.heading("Before and after")
    page.text("Pass and three-star rates of both assets folders; ▲/▼ marks a change whose 95% intervals do not "
              "overlap, a changed verdict is marked too.")
    before, after = (grouped(rows, label) for label in labels)
    header = ["level", "skill", "pass before", "pass after", "★3 before", "★3 after", "verdict before", "verdict after"]
    table = []
    for level in levels_of(rows):
        for skill in skills_of(rows):
            if (level, skill) not in before or (level, skill) not in after:
                continue
            a, b = stats.figures(before[(level, skill)]), stats.figures(after[(level, skill)])
            cells = [level, skill]
            for rate_a, rate_b in ((a.passes, b.passes), (a.star_rates[2], b.star_rates[2])):
                mark = ""
                if stats.apart(rate_a, rate_b):
                    mark = " ▲" if rate_b.value > rate_a.value else " ▼"
                cells += [rate_a.text(), (rate_b.text() + mark, "changed") if mark else rate_b.text()]
            verdicts = [stats.verdict(a, thresholds), stats.verdict(b, thresholds)]
            cells += [verdicts[0], (verdicts[1], "changed") if verdicts[0] != verdicts[1] else verdicts[1]]
            table.append(cells)
    page.table(header, table)


def curves(page, rows, labels):
    """The difficulty curve (pass and three stars with intervals), the star rates, the economy."""
    levels = levels_of(rows)
    skills = skills_of(rows)[:-1]
    page.heading("Difficulty curve")
    figure, axes = plt.subplots(1, 2, figsize=(12, 4.5))
    curves_drawn = len(labels) * len(skills)
    for side, (label, style) in enumerate(zip(labels, ["-", "--"])):
        groups = grouped(rows, label)
        for i, skill in enumerate(skills):
            present = [lv for lv in levels if (lv, skill) in groups]
            # Side by side around each level, so that equal rates do not hide each other's bars.
            shift = 0.3 * ((side * len(skills) + i) / max(1, curves_drawn - 1) - 0.5) if curves_drawn > 1 else 0
            for axis, pick in zip(axes, (lambda f: f.passes, lambda f: f.star_rates[2])):
                rates = [pick(stats.figures(groups[(lv, skill)])) for lv in present]
                y = np.array([100 * r.value for r in rates])
                low, high = (np.array([100 * r.interval[i] for r in rates]) for i in (0, 1))
                axis.errorbar(np.array(present) + shift, y, yerr=[y - low, high - y], fmt=style + "o", capsize=3, markersize=4,
                              label=f"{skill} ({label})" if len(labels) > 1 else skill)
    axes[0].set(title="pass rate, % of attempts (95% interval)", xlabel="level", ylim=(-3, 103))
    axes[1].set(title="three stars, % of attempts (95% interval)", xlabel="level", ylim=(-3, 103))
    for axis in axes:
        axis.xaxis.get_major_locator().set_params(integer=True)
        axis.legend(fontsize=8)
    page.figure("difficulty.png", figure)

    page.heading("Stars per level")
    figure, axes = plt.subplots(1, len(labels), figsize=(6 * len(labels), 4.5), squeeze=False)
    colours = ["#c0392b", "#e6b85c", "#9ac26b", "#3c8d40"]
    for axis, label in zip(axes[0], labels):
        groups = grouped(rows, label)
        present = [lv for lv in levels if (lv, ALL) in groups]
        parts = [stats.figures(groups[(lv, ALL)]) for lv in present]
        bottom = np.zeros(len(present))
        shares = [[100 * (1 - f.passes.value) for f in parts]] + [[100 * f.star_rates[k].value for f in parts]
                                                                   for k in range(3)]
        for share, name, colour in zip(shares, ["failed", "★1 (or no goal)", "★2", "★3"], colours):
            axis.bar([str(lv) for lv in present], share, bottom=bottom, label=name, color=colour)
            bottom += np.array(share)
        axis.set(title=f"stars, % of attempts, all skills ({label})", xlabel="level", ylim=(0, 100))
        axis.legend(fontsize=8)
    page.figure("stars.png", figure)

    page.heading("Economy over levels")
    figure, (money, seconds) = plt.subplots(1, 2, figsize=(12, 4.5))
    for label, style in zip(labels, ["-", "--"]):
        groups = grouped(rows, label)
        for skill in skills:
            present = [lv for lv in levels if (lv, skill) in groups]
            parts = [stats.figures(groups[(lv, skill)]) for lv in present]
            name = f"{skill} ({label})" if len(labels) > 1 else skill
            money.plot(present, [f.money_earned for f in parts], style + "o", markersize=4, label=name)
            times = [f.max_level_seconds.middle if f.max_level_seconds else np.nan for f in parts]
            seconds.plot(present, times, style + "o", markersize=4, label=name)
    money.set(title="money earned per attempt, mean (purchases taken off)", xlabel="level")
    seconds.set(title="seconds to the hole's maximum level (median)", xlabel="level")
    for axis in (money, seconds):
        axis.xaxis.get_major_locator().set_params(integer=True)
        axis.legend(fontsize=8)
    page.figure("economy.png", figure)


def heat_maps(page, rows, labels):
    """Per level, where the items left when the collect ended lay, over every attempt."""
    page.heading("Where items were left")
    page.text("Per level, the items still lying when the collect phase ended, over every attempt of every skill "
              "(seen from above, x across, z up); darker: left more often. A level with none is not shown.")
    for label in labels:
        places = {}
        for row in rows:
            if row["assets"] == label:
                places.setdefault(int(row["level"]), []).extend(stats.left_at(row))
        shown = [(level, np.array(at)) for level, at in sorted(places.items()) if at]
        if not shown:
            page.text(f"({label}: no item was left on any level)")
            continue
        reach = max(float(np.abs(at).max()) for _, at in shown) + 0.5
        columns = min(5, len(shown))
        lines = -(-len(shown) // columns)
        figure, axes = plt.subplots(lines, columns, figsize=(2.6 * columns, 2.9 * lines), squeeze=False)
        for axis in axes.flat[len(shown):]:
            axis.axis("off")
        for axis, (level, at) in zip(axes.flat, shown):
            axis.hist2d(at[:, 0], at[:, 1], bins=16, range=[[-reach, reach], [-reach, reach]], cmap="Reds", cmin=1, vmin=0)
            axis.set(title=f"level {level}: {len(at)} left", aspect="equal", xticks=[], yticks=[],
                     facecolor="#f4f4f4")
        if len(labels) > 1:
            figure.suptitle(label)
        page.figure(f"left-{label}.png", figure)


def sections(page, rows, labels, thresholds, population):
    difficulty_table(page, rows, labels, thresholds)
    if len(labels) > 1:
        compare_table(page, rows, labels, thresholds)
    curves(page, rows, labels)
    forecast_table(page, rows, labels, population)
    heat_maps(page, rows, labels)
