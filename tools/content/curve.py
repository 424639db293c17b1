"""Progression check: the player's army power along the planned path against every main stage.

The planned player fights chapter c with a full army of the best units of its era, at the reference
barracks level of the chapter rising to the next chapter's by the last stage; the era is raised right
after the second fire stage of an era's last chapter, so the last five stages of that chapter are
fought with the next era's army.
"""

from formulas import (
    CHAPTERS, REFERENCE_LEVEL, STAGES_PER_CHAPTER, UNIT_MAX, UPGRADE_MAX_LEVEL, best_unit, era_of_chapter,
    split_counts, unit_sp,
)
from tables import TABLES, UNITS, WEIGHTS, sp_of


def player_era(c, p):
    e = era_of_chapter(c)
    last_chapter_of_era = c == 1 or c % 2 == 1
    if last_chapter_of_era and p > 15 and e < 8:
        return e + 1
    return e


def planned_level(c, p):
    start = REFERENCE_LEVEL[c - 1]
    end = REFERENCE_LEVEL[c] if c < CHAPTERS else start + 2
    return start + (end - start) * (p - 1) // (STAGES_PER_CHAPTER - 1)


def army_power(e, level):
    counts = split_counts(UNIT_MAX[e - 1])
    total = 0
    for b, n in zip((1, 2, 3), counts):
        unit = UNITS[best_unit(b, e)]
        total += unit_sp(unit, min(level, UPGRADE_MAX_LEVEL[e - 1]), WEIGHTS, n)
    return total


def stage_power(n, sub=-1):
    row = next(r for r in TABLES["BattleStage"].rows if r["stage_num"] == n and r["stage_sub"] == sub)
    return sum(sp_of(m, k) for m, k in zip(row["monster_idx"], row["appear_value"]))


def level_needed(e, target):
    for level in range(1, UPGRADE_MAX_LEVEL[e - 1] + 1):
        if army_power(e, level) >= target:
            return level
    return None


def report():
    low = 0
    print(f"{'stage':>5} {'era':>3} {'level':>5} {'army':>12} {'monsters':>12} {'ratio':>6} {'needs':>5}")
    for n in range(1, CHAPTERS * STAGES_PER_CHAPTER + 1):
        c = -(-n // STAGES_PER_CHAPTER)
        p = n - STAGES_PER_CHAPTER * (c - 1)
        e = player_era(c, p)
        level = planned_level(c, p)
        army, monsters = army_power(e, level), stage_power(n)
        ratio = army / monsters
        needs = level_needed(e, monsters)
        flag = "" if ratio >= 1.0 else "  < 1.0"
        low += ratio < 1.0
        print(f"{n:>5} {e:>3} {level:>5} {army:>12} {monsters:>12} {ratio:>6.2f} {needs if needs else '-':>5}{flag}")
    print(f"stages below 1.0 before heroes: {low}")
    return 0
