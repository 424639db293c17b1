"""The game's words in every language: one name for one thing, in every text.

Each term pairs the English forms (a regular expression, matched case-insensitively on whole words)
with the word a Korean, Japanese and traditional Chinese text uses for it. When an English text holds
the term, each of its translations must hold that language's word (`check` below; the generator runs
it), so "gems" never turns into 보석 on one screen and 젬 on the next.

Where a translation rightly leaves the word out (a name, a pun, a word the sentence makes needless),
EXCEPTIONS names the key, the term and why.
"""

import re
from collections import namedtuple

Term = namedtuple("Term", "name en ko ja tw note")

TERMS = [
    # ---- currencies and items ----
    Term("gold", r"gold", "골드", "ゴールド", "金幣", "the main currency"),
    Term("gems", r"gems?", "보석", "ジェム", "寶石", "the premium currency"),
    Term("energy", r"energy", "에너지", "エネルギー", "能量", "the farm's currency"),
    Term("runes", r"runes?", "룬", "ルーン", "符文", "hero skill currency"),
    Term("torch", r"torch(es)?", "횃불", "たいまつ", "火炬", "the era item fed to the bonfire"),
    Term("scroll", r"scrolls?", "소환서", "召喚書", "召喚卷軸", "hero scroll: one summon"),
    Term("skip ticket", r"skip tickets?", "소탕권", "スキップチケット", "掃蕩券", "clears a stage at once"),
    Term("token", r"token", "교환권", "チケット", "兌換券", "S-grade token"),
    Term("potion", r"potions?", "포션", "ポーション", "藥水", "hero recovery items"),
    Term("shard", r"shards?", "조각", "かけら", "碎片", "dungeon spoils"),
    Term("coin", r"coin", "코인", "コイン", "幣", "quest coin, fever coin"),
    Term("piggy bank", r"piggy bank", "저금통", "貯金箱", "存錢筒", "the gem piggy bank of the shop"),
    Term("cards", r"cards?", "카드", "カード", "卡", "hero cards: copies that level a hero up"),
    # ---- the village ----
    Term("village", r"village", "마을", "村", "村莊", ""),
    Term("barracks", r"barracks", "병영", "兵舎", "兵營", "the three unit buildings"),
    Term("farm", r"farm", "농장", "農場", "農場", ""),
    Term("farmer", r"farmers?", "농부", "農夫", "農夫", "the farm's workers"),
    Term("bonfire", r"bonfire('s)?", "모닥불", "かがり火", "營火", "turns torches into eras"),
    Term("era", r"eras?", "시대", "時代", "時代", "the village's age"),
    Term("age", r"age", "시대", "時代", "時代", "in the era names"),
    Term("laboratory", r"laboratory", "연구소", "研究所", "研究所", ""),
    Term("research", r"research", "연구", "研究", "研究", ""),
    Term("treasure", r"treasure", "보물", "お宝", "寶藏", "the farm's treasure hunt"),
    Term("storehouse", r"storehouse", "창고", "倉庫", "倉庫", "offline earnings"),
    Term("fever", r"fever", "피버", "フィーバー", "狂熱", ""),
    # ---- army and battle ----
    Term("army", r"army", "군대", "部隊", "軍隊", "all units of one battle"),
    Term("units", r"units?", "유닛", "ユニット", "士兵", "what the barracks recruit"),
    Term("recruit", r"recruit", "생산", "生産", "招募", "making units at a barracks"),
    Term("soldiers", r"soldiers?", "병사", "兵士", "士兵", "the units, in the tutorial's voice"),
    Term("melee", r"melee", "근거리", "近接", "近戰", "unit class 1"),
    Term("ranged", r"ranged", "원거리", "遠距離", "遠程", "unit class 2"),
    Term("tanker", r"tanker", "탱커", "タンク", "坦克", "unit class 3"),
    Term("stage", r"stages?", "스테이지", "ステージ", ("關卡", "第{0}關"), "tw: 第N關 when numbered"),
    Term("hidden", r"hidden", "히든", "隠し", "隱藏", "hidden stages"),
    Term("boss", r"boss", "보스", "ボス", "首領", ""),
    Term("wave", r"wave", "웨이브", "ウェーブ", "波", "daily dungeon waves"),
    Term("combat power", r"(combat )?power", "전투력", "戦闘力", "戰鬥力", ""),
    Term("attack", r"attack|atk", "공격", "攻撃", "攻擊", "the stat (attack speed, attack power)"),
    Term("hp", r"hp", "체력", "HP", "生命", "the stat"),
    Term("auto battle", r"auto battle", "자동 전투", "オートバトル", "自動戰鬥", ""),
    # ---- heroes ----
    Term("hero", r"hero(es|'s|es')?(\(es\))?", "영웅", "英雄", "英雄", ""),
    Term("summon", r"summon(s|ed|ing)?", "소환", "召喚", "召喚", "the hero gacha"),
    Term("skill", r"skills?", "스킬", "スキル", "技能", "hero skills"),
    Term("level up", r"level(-| )?ups?", "레벨업", "レベルアップ", "升級", ""),
    Term("level", r"level(?!(-| )?ups?)", "레벨", "レベル", "等級", ""),
    Term("normal", r"normal", "일반", "ノーマル", "普通", "grade 1"),
    Term("rare", r"rare", "희귀", "レア", "稀有", "grade 2"),
    Term("unique", r"unique", "유니크", "ユニーク", "傳說", "grade 3"),
    # ---- modes ----
    Term("subjugation", r"subjugation", "토벌", "討伐", "討伐", "the island mode"),
    Term("island", r"isles?|islands?", "섬", "島", "島", "subjugation areas"),
    Term("blessing", r"blessing", "축복", "祝福", "祝福", "a subjugation buff"),
    Term("dungeon", r"dungeon", "던전", "ダンジョン", "地下城", "the daily dungeon"),
    # ---- shop, quests and the rest ----
    Term("shop", r"shop", "상점", "ショップ", "商店", ""),
    Term("quest", r"quests?", "퀘스트", "クエスト", "任務", ""),
    Term("pass", r"(quest|premium) pass|pass (level|rewards?)", "패스", "パス", "通行證", "the quest pass"),
    Term("mission", r"missions?", "미션", "ミッション", "任務", ""),
    Term("daily", r"daily", "일일", "デイリー", "每日", "daily quests, shop and dungeon"),
    Term("attendance", r"attendance", "출석", "ログインボーナス", "簽到", "daily log-in rewards"),
    Term("pack", r"pack", "패키지", "パック", "禮包", "shop packages"),
    Term("free", r"free", "무료", "無料", "免費", ""),
    Term("video", r"videos?", "광고", "動画", "廣告", "rewarded video ads"),
    Term("ads", r"ads", "광고", "広告", "廣告", ""),
    Term("cloud save", r"cloud( save)?", "클라우드", "クラウド", "雲端", ""),
    Term("max", r"max", "최대", "最大", "最大", "in running text; the MAX badge stays MAX"),
]

# (key, term): why the translation does without the term's word.
EXCEPTIONS = {
    ("str_max", "max"): "the MAX badge is written MAX in every language",
    ("str_limit", "max"): "the MAX badge is written MAX in every language",
    ("str_era_benefit_6", "level up"): "'level up to' is the farm's highest level, not a level-up",
    ("str_hero_dialog_6_3", "pack"): "a wolf pack, not a shop pack",
    ("str_battle_lose_desc_4", "level"): "'level them up' is a level-up (升級), not a level",
}

_COMPILED = [(t, re.compile(r"(?<![A-Za-z])(" + t.en + r")(?![A-Za-z])", re.IGNORECASE)) for t in TERMS]

LANGUAGES = ("ko", "ja", "tw")


def terms_in(english):
    """The glossary terms an English text holds."""
    return [t for t, pattern in _COMPILED if pattern.search(english)]


def words(term, language):
    """The forms a language accepts for a term (the first is the word itself)."""
    word = getattr(term, language)
    return word if isinstance(word, tuple) else (word,)


def check(key, english, language, text):
    """Problems of one translation against the glossary: a term of the English text whose word is
    missing from the translation."""
    problems = []
    for term in terms_in(english):
        if (key, term.name) in EXCEPTIONS:
            continue
        forms = words(term, language)
        if not any(form in text for form in forms):
            problems.append(f"{key} ({language}): '{term.name}' is {' or '.join(forms)} in the glossary, "
                            f"not in \"{text}\"")
    return problems


def stale_exceptions(english, translated):
    """Exceptions that excuse nothing: the key is gone, its English text lost the term, or every
    translation holds the word anyway. english: key -> text; translated: language -> key -> text."""
    by_name = {t.name: t for t in TERMS}
    stale = []
    for key, name in EXCEPTIONS:
        term = by_name.get(name)
        if term is None or key not in english or term not in terms_in(english[key]):
            stale.append((key, name))
            continue
        texts = [(lang, translated[lang].get(key)) for lang in LANGUAGES]
        if all(text is not None and any(f in text for f in words(term, lang)) for lang, text in texts):
            stale.append((key, name))
    return stale
