"""Rounding helpers and the progression curves the generated tables share.

Everything here is plain integer/float arithmetic with the standard library so
that the output is the same on every machine.
"""

import math
import struct

# Reference barracks level a steadily progressing player has at the start of chapter c (1-based).
REFERENCE_LEVEL = [1, 19, 29, 36, 42, 47, 52, 56, 59, 62, 64, 66, 68, 70]
UNIT_MAX = [20, 30, 40, 50, 60, 70, 80, 90]          # army cap per era
FARM_BONUS = [100, 200, 300, 400, 500, 600, 800, 1000]
UPGRADE_MAX_LEVEL = [25, 40, 50, 60, 70, 80, 90, 100]  # barracks upgrade limit per unit tier
CHAPTERS = 14
STAGES_PER_CHAPTER = 20
ERAS = 8

# Base stats of the barracks: (hp, atk, price) for melee, ranged, tanker.
UNIT_BASE = {1: (120, 12, 1000), 2: (70, 18, 1500), 3: (260, 6, 2000)}
UNIT_SPEED = {1: 1000, 2: 900, 3: 800}
UNIT_RANGE = {1: 1200, 2: 6000, 3: 1300}


def R(x):
    """Rounds half away from zero."""
    if x >= 0:
        return int(math.floor(x + 0.5))
    return -int(math.floor(-x + 0.5))


def sig(x, digits):
    """Rounds x to `digits` significant digits (half away from zero); 0 stays 0."""
    if x == 0:
        return 0
    exponent = int(math.floor(math.log10(abs(x))))
    shift = exponent - digits + 1
    if shift >= 0:
        scale = 10 ** shift
        return R(x / scale) * scale
    scale = 10 ** (-shift)
    return R(x * scale) / scale


def sig2(x):
    return sig(x, 2)


def sig3(x):
    return sig(x, 3)


def era_of_chapter(c):
    return 1 if c == 1 else c // 2 + 1


def family_of_chapter(c):
    return min(5, -(-c // 3))


def unit_id(b, l, t):
    return 1000 * b + 100 * l + t


def unit_hp(b, l, t):
    return R(UNIT_BASE[b][0] * 2 ** (t - 1) * 1.12 ** (l - 1)) * 1000


def unit_atk(b, l, t):
    return R(UNIT_BASE[b][1] * 2 ** (t - 1) * 1.12 ** (l - 1) * 10) * 100


def product_cost(b, l, t):
    return 10 * R(UNIT_BASE[b][2] * 1.6 ** (t - 1) * 1.05 ** (l - 1) / 10)


def research_cost(b, l, t):
    if t == 1 and l == 1:
        return -1
    return sig2(300 * 4 ** (t - 1) * (1 + 0.6 * (l - 1)) * (1 + 0.25 * (b - 1)))


def best_unit(b, e):
    """The strongest unit of barracks b a player can have researched in era e."""
    return unit_id(b, min(e, 3), e)


def best_unit_line_tier(e):
    return min(e, 3), e


def upgrade_cost(level):
    return 0 if level == 1 else sig2(60 * 1.115 ** (level - 2) * level)


def stage_money(c):
    """Money reward of the stages of chapter c."""
    e = era_of_chapter(c)
    line, tier = best_unit_line_tier(e)
    prices = sum(product_cost(b, line, tier) // 100 for b in (1, 2, 3))
    return prices * REFERENCE_LEVEL[c - 1] * UNIT_MAX[e - 1]


def stage_energy(n):
    return 10 + 2 * ((n - 1) // 5)


def split_counts(total):
    return [max(1, R(0.4 * total)), max(1, R(0.3 * total)), max(1, R(0.3 * total))]


def stage_total(c, p):
    e = era_of_chapter(c)
    return UNIT_MAX[e - 1] * (0.75 + 0.35 * (p - 1) / 19)


# ---- combat power, as the game computes it (single precision, ties to even) ----

def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def N(x):
    """Rounds a single-precision value half to even, as the game's combat power does."""
    return int(round(f32(x)))


class Weights:
    """The `Sp` weights by base row (thousandths in the table)."""

    def __init__(self, sp_rows):
        self.values = {row["idx"]: row["value"] for row in sp_rows}

    def w(self, base, k):
        return f32(self.values[base + k] * 0.001)


def weighted(atk, hp, s, rng, v, wts, base):
    w1, w2, w3, w4, w5, w6 = (wts.w(base, k) for k in range(1, 7))
    t = f32(f32(f32(atk * w2) * w6) / f32(s * w1))
    t = f32(t + f32(hp * w3))
    t = f32(t + f32(rng * w4))
    t = f32(t + f32(v * w5))
    return t


def monster_sp(row, ability_target, wts, count=1, correction=1.0):
    a = f32(row["atk"] * 0.001)
    h = f32(row["hp"] * 0.001)
    s = f32(row["atk_speed"] * 0.001)
    r = f32(row["atk_range"] * 0.001)
    v = f32(row["speed"] * 0.001)
    if row["grade"] == 1 and row["property_type"] == 1:
        t = f32(f32(f32(f32(a / s) + h) + r) + v)
    elif row["grade"] == 1:
        t = weighted(a, h, s, r, v, wts, 1000 if row["property_type"] == 2 else 1100)
    else:
        f = 1 if ability_target == -999 else ability_target
        t = f32(f32(f32(f32(f32(f * a) / s) + h) + r) + v)
    extra = row["sp"] if row["sp"] != -1 else 0
    return (N(f32(t * correction)) + extra) * count


def unit_sp(row, level, wts, count=1, melee_percent=10, correction=1.0):
    """Combat power of `count` units of a `BarracksUnit` row at barracks level `level` (+4 % a level)."""
    a = f32(row["unit_atk"] * 0.001)
    h = f32(row["unit_hp"] * 0.001)
    for _ in range(2, level + 1):
        a = f32(a + f32(a * f32(40 * 0.001)))
        h = f32(h + f32(h * f32(40 * 0.001)))
    s = f32(row["atk_speed"] * 0.001)
    r = f32(row["unit_atk_range"] * 0.001)
    v = f32(row["unit_speed"] * 0.001)
    if row["barracks_idx"] == 1:
        t = f32(f32(f32(f32(h + f32(a / s)) + r) + v) * correction)
        factor = f32(1 + melee_percent * -0.01)
        return N(f32(factor * t)) * count
    base = 0 if row["barracks_idx"] == 2 else 100
    return N(f32(weighted(a, h, s, r, v, wts, base) * correction)) * count
