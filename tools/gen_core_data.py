#!/usr/bin/env python3
"""Writes the authored core data of the game into data/: the car table, the player-level table
and the economy tables. The road tables come from tools/gen_roads.py.

Deterministic: running it again gives the same files. Run from anywhere:
    python3 tools/gen_core_data.py
"""

from decimal import Decimal, ROUND_HALF_UP
from pathlib import Path

DATA = Path(__file__).resolve().parent.parent / "data"

CAR_LEVELS = 50
PLAYER_LEVELS = 30

# Car prices grow faster than income, so higher cars pay back more slowly, and merging two
# cars (x2.9 income for x2 cars) always beats keeping them apart.
PRICE_START = 200
PRICE_RATIO = Decimal("3.2")
OUTPUT_START = 2
OUTPUT_RATIO = Decimal("2.9")

TIER_PREFIXES = ["萌新", "小飞", "疾风", "闪电", "雷霆", "烈焰", "极光", "幻影", "星辰", "天穹"]
TIER_MODELS = ["跑车", "飞驰", "战车", "旋风", "之星"]


def round_sig(value: Decimal, digits: int = 3) -> Decimal:
    """The value rounded to a few significant digits, as a designer would write it."""
    if value == 0:
        return value
    exponent = value.adjusted() - digits + 1
    quantum = Decimal(1).scaleb(exponent)
    return (value / quantum).quantize(Decimal(1), rounding=ROUND_HALF_UP) * quantum


def plain(value: Decimal) -> str:
    """A whole number in plain digits."""
    return format(value.quantize(Decimal(1)), "f")


def coin_cell(value: Decimal) -> str:
    """A coin amount as the car table writes it: plain digits, or a mantissa with "e+" from
    10^15 on."""
    if value < Decimal(10) ** 15:
        return plain(value)
    exponent = value.adjusted()
    mantissa = (value / Decimal(10) ** exponent).normalize()
    return f"{format(mantissa, 'f')}e+{exponent}"


def buy_gold(level: int) -> Decimal:
    return round_sig(PRICE_START * PRICE_RATIO ** (level - 1))


def output_gold(level: int) -> Decimal:
    return round_sig(OUTPUT_START * OUTPUT_RATIO ** (level - 1))


def add_gold(level: int) -> str:
    return "1.07" if level <= 10 else "1.08" if level <= 25 else "1.09"


def bonus_car_level(level: int) -> int:
    """The car level offered specially (for an ad) while `level` is the highest car."""
    if level <= 2:
        return 0
    if level <= 5:
        return 2
    return level - 3


def car_rows():
    rows = []
    for level in range(1, CAR_LEVELS + 1):
        tier = (level - 1) // 5
        name = TIER_PREFIXES[tier] + TIER_MODELS[(level - 1) % 5]
        price = buy_gold(level)
        cells = [
            str(level),                          # 0 id
            name,                                # 1 name
            str(1 + tier // 2),                  # 2 quality
            str(tier + 1),                       # 3 tier
            str(level),                          # 4 icon_id
            "1.0",                               # 5 model_scale
            str(1 + (level - 1) % 8),            # 6 color_id
            "1",                                 # 7 unlock_type
            str(level),                          # 8 show_order
            f"car{level:02d}",                   # 9 car_path
            str(1 + tier % 3),                   # 10 body_type
            str(1 + level % 4),                  # 11 wheel_type
            "engine01",                          # 12 sound
            "none",                              # 13 effect
            "coin",                              # 14 output_desc
            plain(output_gold(level)),           # 15 output_gold_second
            "3",                                 # 16 output_time
            str(bonus_car_level(level)),         # 17 bonuscar_level
            "1",                                 # 18 bonus_type
            coin_cell(price),                    # 19 buy_gold
            add_gold(level),                     # 20 add_gold
            str(5 + level),                      # 21 newcar_diamond
            str(10 + level),                     # 22 newcar_addiamond
            "1",                                 # 23 ad_times
            str(10 + 5 * level),                 # 24 buy_diamond
            "0",                                 # 25 diamond_add
            coin_cell(round_sig(price * Decimal("0.4"))),  # 26 sell_gold
            str(100 + 4 * level),                # 27 max_speed_desc
            f"{18 + 0.4 * level:.1f}",           # 28 speed
            f"{6 + 0.1 * level:.1f}",            # 29 accel
            str(1000 + 10 * level),              # 30 mass
            "1.0",                               # 31 brake
            f"{0.5 + 0.01 * level:.2f}",         # 32 grip
            "0.5",                               # 33 drift_time
            f"{100 + 4 * level}km/h",            # 34 desc_speed
            f"{50 + 2 * level}%",                # 35 desccontrol
            str(2 + level),                      # 36 merge_exp
        ]
        rows.append(cells)
    return rows


CAR_HEADER = [
    "id", "name", "quality", "tier", "icon_id", "model_scale", "color_id", "unlock_type",
    "show_order", "car_path", "body_type", "wheel_type", "sound", "effect", "output_desc",
    "output_gold_second", "output_time", "bonuscar_level", "bonus_type", "buy_gold", "add_gold",
    "newcar_diamond", "newcar_addiamond", "ad_times", "buy_diamond", "diamond_add", "sell_gold",
    "max_speed_desc", "speed", "accel", "mass", "brake", "grip", "drift_time", "desc_speed",
    "desccontrol", "merge_exp",
]

# Slots held at each player level: four at the start, one more every level or two, 12 at most.
MAX_SLOTS = [4, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 10, 11, 11, 11, 12] + [12] * 13


def level_exp(level: int) -> int:
    return int(round_sig(Decimal(8) * Decimal(level) ** Decimal("1.7"), 2))


def level_rows():
    """A car of level m takes about 15 m^2 experience of merges from a new game; the coins of a
    level-up are worth about two cars of the level bought at that point."""
    rows = []
    total_exp = 0
    for level in range(1, PLAYER_LEVELS + 1):
        car = min(CAR_LEVELS, max(1, int((total_exp / 15) ** 0.5)))
        coins = round_sig(2 * buy_gold(max(1, car - 3)))
        rows.append([str(level), str(level_exp(level)), str(MAX_SLOTS[level - 1]), plain(coins),
                     str(10 + 2 * level)])
        total_exp += level_exp(level)
    return rows


def write_lines(name: str, header, rows, sep: str):
    text = sep.join(header) + "\n" + "".join(sep.join(r) + "\n" for r in rows)
    (DATA / name).write_text(text, encoding="utf-8")


def write_table(name: str, header, rows):
    write_lines(name + ".tsv", header, [[str(c) for c in r] for r in rows], "\t")


def car_draw_rows(low_offset: int, low_weight: int, high_offset: int, high_weight: int):
    rows = []
    for top in range(1, CAR_LEVELS + 1):
        low = max(1, top - low_offset)
        high = max(1, top - high_offset)
        rows.append([top, low, low_weight, high, high_weight, 0, 0, 0, 0, 0, 0])
    return rows


CAR_DRAW_HEADER = ["id"] + [f"random_{kind}_{n:02d}" for n in range(1, 6) for kind in ("level", "weight")]

INCOME_CARDS = [10, 20, 30, 50, 80, 100, 150, 200, 300]
DISCOUNT_CARDS = [5, 8, 10, 12, 15, 18, 20, 25]


def card_price(car_level: int) -> str:
    """A card costs about five cars of the given level, in units of 10,000 coins."""
    units = buy_gold(min(CAR_LEVELS, car_level)) * 5 / 10000
    return format(round_sig(units, 2).normalize(), "f") if units >= 1 else "1"


def item_rows():
    rows = []
    for i, value in enumerate(INCOME_CARDS, start=1):
        rows.append([i, f"收益卡{i}", i, f"收益提升{value}%", 1, value, card_price(5 * i), "card_speed", 0])
    for i, value in enumerate(DISCOUNT_CARDS, start=1):
        rows.append([len(INCOME_CARDS) + i, f"折扣卡{i}", i, f"购车价格降低{value}%", 2, value,
                     card_price(6 * i), "card_discount", 0])
    return rows


ITEM_HEADER = ["id", "name", "level", "desc", "type", "value", "price", "icon", "active"]

ACHIEVEMENTS = [  # (car level, cars needed, title)
    (3, 1, "初次合成"), (3, 10, "合成达人"), (5, 1, "小有名气"), (5, 10, "车队初成"),
    (8, 1, "速度新秀"), (8, 5, "街头霸主"), (10, 1, "车坛新星"), (12, 1, "赛道常客"),
    (15, 1, "风驰电掣"), (18, 1, "老练车手"), (20, 1, "车库大亨"), (22, 1, "传奇之路"),
    (25, 1, "极速先锋"), (28, 1, "王牌车手"), (30, 1, "收藏大家"), (33, 1, "车界名流"),
    (35, 1, "星光璀璨"), (38, 1, "巅峰挑战"), (40, 1, "超级车王"), (42, 1, "无人能敌"),
    (45, 1, "天穹之上"), (48, 1, "至尊收藏"), (50, 1, "终极车神"),
]


def mission_rows():
    rows = [
        [1, 1, 1, 1, 1, "每日合成", "合成5辆车", "1", "0|5", "1|5000", "mission_merge", "勤劳的老司机",
         "merge5"],
        [2, 2, 1, 2, 1, "每日视频", "观看3次视频", "1", "0|3", "2|20", "mission_video", "观看视频",
         "video3"],
    ]
    for n, (level, count, title) in enumerate(ACHIEVEMENTS, start=1):
        if level <= 8:
            award = f"1|{plain(min(buy_gold(level) * 2 * count, Decimal(2_000_000_000)))}"
        else:
            award = f"2|{10 + 2 * level}"
        rows.append([100 + n, 100 + n, 2, 3, 1, title, f"获得{count}辆{level}级车", "1",
                     f"{level}|{count}", award, "mission_car", title, f"car{level}x{count}"])
    return rows


MISSION_HEADER = ["ID", "task_id", "task_type", "task_subtype", "task_logic", "task_name", "task_desc",
                  "accept_level", "complete_condition", "comm_award", "mission_icon", "task_name_eng",
                  "task_desc_eng"]

OFFLINE_ROWS = [[10, 120, "0.5"], [120, 480, "0.4"], [480, 1440, "0.3"], [1440, 4320, "0.2"],
                [4320, 525600, "0.1"]]

def main():
    DATA.mkdir(exist_ok=True)
    write_lines("CheDataAsset.txt", CAR_HEADER, car_rows(), "\t")
    write_lines("LevelDataAsset.txt", ["user_level", "levelup_exp", "max_slot", "levelup_coin", "levelup_diamond"],
                level_rows(), "\t")
    write_table("FreeCarsDataObj", CAR_DRAW_HEADER, car_draw_rows(5, 70, 4, 30))
    write_table("ADCarsDataObj", CAR_DRAW_HEADER, car_draw_rows(3, 60, 2, 40))
    write_table("FreeCarsLevelUpDataObj", ["minus_level", "freelevelup_chance", "plus_level"],
                [[0, 5, 1], [1, 10, 1], [2, 15, 2], [3, 20, 2], [4, 25, 3], [5, 25, 3]])
    write_table("itemDataObj", ITEM_HEADER, item_rows())
    write_table("missionsDataObj", MISSION_HEADER, mission_rows())
    write_table("offlinerewardDataObj", ["min_time", "max_time", "revenue_multiple"], OFFLINE_ROWS)


if __name__ == "__main__":
    main()
