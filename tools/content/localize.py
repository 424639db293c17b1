"""English texts of every Localize key, and the rows of the text table with their translations.

The Korean, Japanese and traditional Chinese texts are in translations/<language>.py, keyed by text
key, and use the words of glossary.py. A key without a translation leaves its column out, so the
loader shows the English text there (and the content validation warns of it); a broken translation
(other placeholders than the English text, an unbalanced colour tag, a glossary word missing, an
empty text, a key the English texts do not have) stops the generator.
"""

import importlib
import re
import sys

import glossary

TEXTS = []


def add(key, en):
    TEXTS.append((key, en))


def add_list(keys, texts):
    if len(keys) != len(texts):
        raise SystemExit(f"Localize: {len(keys)} keys but {len(texts)} texts starting at {keys[0]}")
    for k, t in zip(keys, texts):
        add(k, t)


# ---- shared dialogs, toasts and reward popups ----
add("str_confirm", "OK")
add("str_button_cancel", "Cancel")
add("str_cancel", "Cancel")
add("str_error", "(no text)")  # default key of a text label nothing has bound yet
add("str_title_update", "Update required")
add("str_context_update", "A new version of the game is available. Please update to keep playing.")
add("str_button_update", "Update")
add("str_exit_game_title", "Quit")
add("str_exit_game_desc", "Do you want to quit the game?")
add("str_retry", "Retry")  # start-up dialog when game data fails to load
add("str_exit", "Quit")
add("str_title_save_unreadable", "Save could not be read")  # start-up, save and backup both unreadable
add("str_context_save_unreadable", "Your saved data could not be read. It was kept aside as {0}, and a new game begins.")
add("str_toast_no_ads", "No video is available right now. Please try again later.")
add("str_hero_appear", "{0} has joined you!")
add("str_era_start_toast", "Available from the {0}")
add("str_farm_treasure_reward_desc", "Treasure found: {0}")
add("str_hero_card_lack_title", "Not enough hero cards")
add("str_farm_up", "Farm upgraded!")
add("str_appear", "Ready to work!")
add_list(["str_manager_grade1", "str_manager_grade2", "str_manager_grade3"], ["Normal", "Rare", "Unique"])
add_list([f"str_manager_type{i}" for i in range(1, 5)], ["Distribution", "Night Shift", "Driving", "Event"])
add_list([f"str_era_name_{i}" for i in range(1, 10)],
         ["Stone Age", "Bronze Age", "Iron Age", "Age of Kingdoms", "Age of Castles", "Age of Sails", "Age of Steam",
          "Age of Lightning", "A New Age"])
add_list([f"str_era_short_name_{i}" for i in range(1, 9)],
         ["Stone", "Bronze", "Iron", "Kingdom", "Castle", "Sail", "Steam", "Lightning"])

# ---- village ----
add("str_max_unit_toast", "Your army is full.")
add("str_max", "MAX")
add("str_free", "Free")
add("str_last_era_upgrade_toast", "You have reached the newest era.")
add("str_gold_lack_toast", "Not enough gold.")
add("str_lv2", "Lv.{0}")
add("str_hero_foothold_open_notice", "Clear stage {0} to open this slot.")
add("str_era_start", "Advance to the {0}")
add("str_barracks_open_toast", "Open this barracks first.")
add("str_speed_booster_desc", "Farm speed x{0}")
add("str_profit_booster_title", "Farm Booster")
add("str_profit_booster_desc", "Farm gold x{0}")
add("str_booster_btn", "+{0} min")
add("str_atk_up", "Attack up!")
add("str_hp_up", "HP up!")
add("str_atk", "ATK")
add("str_hp", "HP")
add("str_era_firebuff", "The bonfire's warmth heals your resting heroes.")
add("str_era_condition_item", "{0}: light the bonfire with {1} ({2} held)")
add("str_era_condition_level", "Reach pass level {0} ({1}/{2})")
add("str_era_condition_quest", "Complete {0} quests ({1}/{2})")
add("str_era_benefit_1", "Farm gold x{0}")
add("str_era_benefit_2", "Army size {0}")
add("str_era_benefit_3", "Hero slots {0}")
add("str_era_benefit_4", "{0} new units to research")
add("str_era_benefit_6", "Farm level up to {0}")
add("str_efficiency_notice", "Heroes fight best in the barracks line of their own class.")
add("str_ear_upgrade_desc", "Light the bonfire to enter the {0}.")
add("str_era_shortcut", "Find torches")
add("str_barracks_one_product", "Recruit")
add_list(["str_barracks_title_1", "str_barracks_title_2", "str_barracks_title_3"],
         ["Melee Barracks", "Ranged Barracks", "Tanker Barracks"])

# ---- main screens and HUD ----
add("str_daily_dungeon_end", "The dungeon is closed until tomorrow.")
add("str_stage_map_dungeon_btn", "Daily Dungeon")  # the stage map's way into the daily dungeon
add("str_data_title", "Cloud Save")
add("str_data_save_confirm", "A cloud save from {0:yyyy-MM-dd HH:mm} exists. Replace it with your current progress?")
add("str_data_save_complete", "Your progress has been saved to the cloud.")
add("str_data_no_data", "No cloud save was found.")
add("str_data_load_confirm", "Load the cloud save from {0:yyyy-MM-dd HH:mm}? Your current progress will be replaced.")
add("str_data_load_complete", "The cloud save has been loaded. The game will now reload.")
add("str_data_save_fail", "The cloud save failed. Please try again later.")
add("str_data_load_fail", "The cloud could not be reached. Please try again later.")
add("str_data_broken", "The cloud save is damaged and was not loaded. Your progress is unchanged.")
add("str_popup_option_bgm", "Music")
add("str_popup_option_effect", "Sound effects")
add("str_popup_option_slow_graphic", "Low graphics")
add("str_popup_option_button_data", "Cloud save")
add("str_data_login_google", "Sign in with Google")
add("str_data_login_apple", "Sign in with Apple")
add("str_data_logout", "Sign out")
add("str_data_save_button", "Save to cloud")
add("str_data_load_button", "Load from cloud")
add("str_data_mail", "Contact support")
add("str_popup_review_button", "Rate the game")
add("str_menu_setting", "Settings")
add("str_menu_exchange", "Exchange")
add("str_menu_candidates", "Candidates")
add("str_menu_showcase", "Showcase")
add("str_farm_era_bonus", "{0} bonus ")
add("str_farm_treasure_complete", "Treasure found!")
add("str_farm_treasure_start", "Treasure hunt")
add("str_hidden_stage_title", "Hidden {0}")
add("str_hud_shop", "Shop")
add("str_hud_achievement", "Achievements")
add("str_hud_daily_shop", "Daily Shop")
add("str_hud_ads_free", "No Ads")
add("str_hud_package", "Special Pack")
add("str_hud_daily_quest", "Daily Quests")
add("str_hud_attendance", "Attendance")
add("str_side_btn_upgrade", "Upgrade")
add("str_side_btn_lab", "Research")
add("str_side_btn_skill", "Hero Skills")
add("str_side_btn_hero_gacha", "Heroes")
add("str_intro_skip_btn", "Skip")
add("str_intro_skip_popup_desc", "Skip the story?")
add("str_next_era_getting_ready", "Coming soon")
add("str_open", "era")
add("str_popup_desc_review", "Enjoying your village? A short review would help us a lot!")
add("str_popup_option_button_language", "Language")
add("str_popup_option_title", "Settings")
add("str_quest_all_clear", "All quests of the {0} are done. Advance to the next era!")
add("str_quest_all_clear_2", "All quests are complete!")
add("str_quick_battle_main", "Stage {0}")
add("str_stage_all_clear", "You have cleared every stage!")
add("str_subjugation_enter_desc_2", "Place heroes in the subjugation slots to start.")
add("str_subjugation_open_notice", "Subjugation opens in the {0}.")
add("str_title_popup_load", "Load")
add("str_title_popup_save", "Save")

# ---- battle and mode screens ----
add("str_stage", "Stage {0}")
add("str_battle_popup_warning", "Warning")
add("str_battle_popup_runaway_desc_1", "Leave this battle? It will end without a victory.")
add("str_battle_popup_btn_runaway", "Leave")
add("str_battle_popup_btn_stay", "Stay")
add("str_battle_popup_fight", "Fight")
add("str_battle_enter_desc_1", "No hero is placed yet. Fight anyway?")
add("str_battle_enter_desc_2", "A hero slot is still empty. Fight anyway?")
add("str_battle_enter_desc_3", "Your army is small. Fight anyway?")
add("str_stage_no_entry", "Recruit units before you fight.")
add("str_hero_empty_notice", "Place heroes in the village hero slots.")
add("str_hero_release", "Release")
add("str_hero_equip", "Equip")
add("str_hero_skill_btn", "Skills")
add("str_hero_quick_equip", "Quick equip")
add("str_hero_sort_grade", "Grade")
add("str_ready_1", "Defeat every enemy!")
add("str_ready_boss", "A boss is coming!")
add("str_ready_fire", "Win to claim torches!")
add("str_ready_hidden", "Hidden stage!")
add("str_recurrection_notice", "Your army returns with {0}% HP.")
add("str_resurrection", "Continue")
add("str_battle_lose_gemconfirm", "Spend gems to continue the battle?")
add("str_battle_lose_btn", "OK")
add_list([f"str_battle_lose_desc_{i}" for i in range(1, 6)], [
    "The enemy was stronger. Raise your combat power.", "Mix melee, ranged and tanker units.",
    "Fill your army before the battle.", "Summon heroes and level them up.",
    "Your units are at their limit. Research new units in the laboratory."])
add("str_subjugation_btn_3", "Next")
add("str_subjugation_page_create", "Recruit")
add("str_subjugation_page_start", "Depart")
add("str_battle_auto_toast_all", "The army has been refilled.")
add("str_auto_battle_cancel", "Auto battle is off.")
add("str_battle_victory", "Victory!")
add("str_battle_defeat", "Defeat")
add("str_battle_reward", "Rewards")
add("str_battle_sp_warning", "Your combat power may be too low.")
add("str_auto_potion", "Auto potions")
add("str_auto_potion_desc", "Recovering heroes drink potions before the next stage.")
add("str_auto_next", "Auto next")
add("str_battle_world_map", "World map")
add("str_battle_next", "Next")
add("str_battle_home", "Home")
add("str_hidden_open_desc", "A hidden stage has appeared!")
add("str_chapter_clear", "{0} cleared!")
add("str_subjugation_area_lock", "Opens in the {0}")
add("str_subjugation_next_era", "Opens in a later era")
add_list([f"str_subjugation_buff_property_type_{i}" for i in (1, 2, 3, 4, 5, 6, 999)],
         ["Melee", "Ranged", "Tanker", "Normal", "Rare", "Unique", "All"])
add("str_subjugation_skip_warining_1", "Skipping clears the stage at once and grants its rewards.")
add("str_subjugation_skip_warining_2", "A skip uses one Skip Ticket.")
add("str_subjugation_skip_warining_3", "You can skip when {0}% of your power exceeds the enemy's.")
add("str_subjugation_exit_warning", "Leave the islands? The blessings of this run will be lost.")
add("str_currency_lack_title", "Not enough {0}")
add("str_daily_dungeon_time_remaining", "Time left")
add("str_daily_dungeon_wave", "Wave {0}")
add("str_daily_dungeon_exit_warning_name", "Leave the Dungeon")
add("str_daily_dungeon_exit_warning_desc", "Leave now? The points you earned are kept.")
add("str_daily_dungeon_training_time", "Time trained")
add("str_daily_dungeon_additional_entry_desc", "Watch a video to get {0} more in the dungeon today?")
add("str_dungeon_quick_select", "Quick Select")
add("str_dungeon_enter", "Enter")
add("str_dungeon_reward_info", "Dungeon Rewards")
add("str_dungeon_reward_info_desc",
    "Defeating monsters in the dungeon earns points. Points turn into shards of their kind, "
    "and every full set of shards is exchanged for a reward.")
add("str_daily_dungeon_result_double", "Double the shards with a video")
add_list([f"str_tutorial_conversation_{i}" for i in range(1, 6)], [
    "Forward! Protect the village!", "They're falling back, keep pushing!",
    "Stay together, they are getting stronger!", "You shall not pass!", "Who dares enter my land?!"])

# ---- heroes, gacha and shop ----
add("str_first_payment_tag", "x{0} first purchase")
add("str_cost_sale_rate_2", "{0}% OFF")
add("str_piggybank_notic_1", "Win battles to fill the piggy bank with gems.")
add("str_piggybank_notic_2", "The piggy bank is full!")
add("str_shop_daily_gold", "Sack of Gold")
add("str_gacha_type_desc", "Summon x{0}")
add("str_gacha_free_cooltime", "Free in {0}")
add("str_confirmation_gacha_notice", "{0} hero guaranteed in {1} summons")
add("str_confirmation_gacha_notice_next", "Next summon: {0} hero guaranteed!")
add_list(["str_hero_grade_1", "str_hero_grade_2", "str_hero_grade_3"], ["Normal", "Rare", "Unique"])
add("str_lv1", "Lv.")
add("str_upgrade_count", "Level-ups left: {0}")
add("str_hero_upgrade_title", "Level up")
add("str_hero_upgrade_reroll", "Re-roll")
add("str_hero_upgrade_lock", "Lock")
add("str_hero_upgrade_unlock", "Unlock")
add("str_recovery_time", "Recovery")
add("str_hero_recovery_title", "Hero recovery")
add("str_hero_recovery_now", "Recover now")
add("str_limit", "MAX")
add("str_hero_skill_unlock", "Unlocks when {0} reaches Lv.{1}")
add("str_skill_reset_popup_desc", "Reset every skill of {0}? All runes spent on them are returned.")
add_list(["str_gacha_name_1", "str_gacha_name_2"], ["Normal Summon", "Rare Summon"])
add("str_shop_piggybank_name", "Piggy Bank")
add("str_shop_piggybank_desc", "Collects gems from every victory.")
add("str_shop_questpass_name", "Premium Pass")
add("str_shop_questpass_desc", "Unlocks the premium rewards of the quest pass.")

# ---- progression ----
add("str_shortcut_failed", "That shortcut is not available right now.")
add("str_remaining_time", "Resets in {0}")
add("str_outgame_hour", "{0}h ")
add("str_outgame_min", "{0}m")
add("str_achievement_max", "/ {0}")
add_list([f"str_achievement_group_name_{i}" for i in (1, 2, 3)], ["Gold", "Gems", "Energy"])

# ---- local notifications ----
for idx, title, desc in (
        (1, "Heroes ready", "Your heroes have fully recovered. Back to battle!"),
        (2, "Storehouse full", "Your offline earnings have reached their limit."),
        (4, "Free summon", "A free normal summon is waiting for you."),
        (5, "Free rare summon", "A free rare summon is waiting for you."),
        (7, "A new day", "Daily quests, the daily shop and attendance have been renewed.")):
    add(f"str_push_title_{idx}", title)
    add(f"str_push_desc_{idx}", desc)

# ---- texts named by table rows ----
CURRENCIES = (1, 2, 3, 4, 101, 102)
add_list([f"str_currency_name_{i}" for i in CURRENCIES],
         ["Gold", "Energy", "Gems", "Runes", "Hero Scroll", "Rare Hero Scroll"])
add_list([f"str_currency_desc_{i}" for i in CURRENCIES], [
    "Pays for units, upgrades and research.", "Expands and upgrades the farm.",
    "A precious currency for summons and shortcuts.", "Raises hero skills.",
    "Summons a hero from the normal summon.", "Summons a hero from the rare summon."])
ITEMS = (1, 2, 101, 102, 201, 301, 302, 303, 401, 501, 502, 503, 40001)
add_list([f"str_item_name_{i}" for i in ITEMS], [
    "Torch", "Quest Coin", "Hero Scroll", "Rare Hero Scroll", "S-Grade Token", "Small Potion", "Potion",
    "Large Potion", "Skip Ticket", "Rune Shard", "Potion Shard", "Scroll Shard", "Fever Coin"])
add("str_item_desc_1", "Feed the village bonfire with torches to enter the next era.")
add("str_item_desc_2", "Earned with every completed quest.")
add("str_item_desc_101", "Summons one hero from the normal summon.")
add("str_item_desc_102", "Summons one hero from the rare summon.")
add("str_item_desc_201", "Turns into cards of a random Unique hero.")
for i in (301, 302, 303):
    add(f"str_item_desc_{i}", "Shortens a hero's recovery by {0} min.")
add("str_item_desc_401", "Clears a subjugation stage at once when {0}% of your power exceeds the enemy's.")
add("str_item_desc_501", "Dungeon spoils, exchanged for runes.")
add("str_item_desc_502", "Dungeon spoils, exchanged for potions.")
add("str_item_desc_503", "Dungeon spoils, exchanged for hero scrolls.")
add("str_item_desc_40001", "Starts a fever in the village.")

HERO_NAMES = {
    10101: "Rowan", 10102: "Celia", 10103: "Aldric the Blade", 10201: "Pip", 10202: "Lyra",
    10203: "Sable Flameshot", 10301: "Brann", 10302: "Kesh", 10303: "Torvald Ironfist", 10401: "Oren",
    10402: "Mira", 10403: "Valka Skypiercer", 10501: "Nim", 10502: "Vesper", 10503: "Shade", 10601: "Fang",
    10602: "Grizzle", 10603: "Old Greymane", 10701: "Hob", 10702: "Dagna", 10703: "Ragnor Axebreaker",
    10801: "Tam", 10802: "Brigid", 10803: "Bastion", 10901: "Lark", 10902: "Elowen", 10903: "Maestro Quill",
}
for idx, name in HERO_NAMES.items():
    add(f"str_hero_name_{idx}", name)
HERO_DIALOGS = {
    1: ("Steel is ready!", "For the village!", "Point me at them."),
    2: ("Nothing escapes my aim.", "Keep them at a distance.", "One arrow, one foe."),
    3: ("Fists up!", "I trained all night.", "Let them come."),
    4: ("Hold the line!", "My spear is long enough.", "Charge on my signal."),
    5: ("...quiet now.", "They won't see me.", "A shadow is patient."),
    6: ("Grrr... hungry.", "I smell the enemy.", "The pack stands with you."),
    7: ("Chop, chop!", "Bring me the big ones.", "This axe never dulls."),
    8: ("Behind me!", "Nothing gets through.", "I am the wall."),
    9: ("A song for the brave!", "Louder, everyone!", "Victory has a melody."),
}
for f, lines in HERO_DIALOGS.items():
    for i, line in enumerate(lines, start=1):
        add(f"str_hero_dialog_{f}_{i}", line)
SKILL_TYPES = (1, 2, 3, 4, 5, 6, 7, 9)
add_list([f"str_hero_skill_title_{t}" for t in SKILL_TYPES],
         ["Vitality", "Might", "Swiftness", "Long Arm", "Multistrike", "Wide Reach", "Iron Skin", "Deathblow"])
add_list([f"str_hero_skill_desc_{t}" for t in SKILL_TYPES], [
    "Max HP +{0}", "Attack +{0}", "Attack speed +{0}%", "Attack range +{0}", "Ability targets +{0}",
    "Ability radius +{0}", "Damage taken -{0}%", "Instant kill chance +{0}\u2030"])
ABILITY_NAMES = {
    101: "Poison Strike", 201: "Stunning Blow", 301: "Shockwave", 601: "Uplift", 701: "Berserk", 801: "Life Drain",
    901: "Stone Gaze", 1001: "Frost Nova", 1101: "Giant Slayer", 1201: "Backline Hunter", 2001: "Fire Rain",
    10001: "War Song", 10002: "Guardian Aura", 10011: "Anthem of Valor", 10012: "Bastion Aura",
    20103: "Blade Crash", 20203: "Flame Arrows", 20303: "Uppercut", 20403: "Piercing Charge", 20503: "Venom Darts",
    20603: "Savage Bite", 20703: "Blood Rage",
}
for idx, name in ABILITY_NAMES.items():
    add(f"str_ability_name_{idx}", name)
add("str_ability_desc_101", "Poisons {0} enemy: {1}% of the blow every second.")
add("str_ability_desc_201", "Stuns {0} enemies for {1} s.")
add("str_ability_desc_301", "Knocks back {0} enemies for {1} s.")
add("str_ability_desc_601", "Throws {0} enemies into the air for {1} s.")
add("str_ability_desc_701", "Below {0}% HP, strikes {1} times per attack.")
add("str_ability_desc_801", "Hits {0} enemies and heals {1}% of max HP per hit.")
add("str_ability_desc_901", "Turns an enemy to stone for a moment.")
add("str_ability_desc_1001", "Freezes {0} enemies for {1} s.")
add("str_ability_desc_1101", "Strikes the toughest enemy first.")
add("str_ability_desc_1201", "Aims at the enemy's back line.")
add("str_ability_desc_2001", "Sets {0} enemies on fire: {1}% of the blow every second.")
add("str_ability_desc_10001", "Raises the attack of nearby allies by {0}%.")
add("str_ability_desc_10002", "Raises the HP of nearby allies by {0}%.")
add_list([f"str_chapter_{c}" for c in range(1, 15)], [
    "Greenwood Trail", "Misty Hills", "Amber Plains", "Old Quarry", "Sunken Marsh", "Howling Steppe",
    "Copper Canyon", "Frozen Pass", "Ashen Fields", "Iron Fortress", "Shadow Vale", "Storm Coast", "Dragon Peaks",
    "Sky Citadel"])
add_list([f"str_subjugation_island_{i}" for i in range(1, 5)],
         ["Isle of Thorns", "Isle of Embers", "Isle of Tides", "Isle of Storms"])
add("str_subjugation_buff_desc_1_1", "{0} units: attack +{1}%")
add("str_subjugation_buff_desc_1_2", "{0} units: HP +{1}%")
add("str_subjugation_buff_desc_1_4", "+{1} {0} units join the army")
add("str_subjugation_buff_desc_2_1", "{0} heroes: attack +{1}%")
add("str_subjugation_buff_desc_2_2", "{0} heroes: HP +{1}%")
add("str_subjugation_buff_desc_2_3", "Heal {0} heroes by {1}%")
add("str_subjugation_buff_desc_2_4", "{1} more hero(es) join ({0})")
QUEST_TITLES = {
    1: "Recruit units", 2: "Stages cleared", 3: "Upgrade units", 11: "Earn gold", 12: "Gather energy",
    13: "Collect gems", 14: "Spend gold", 15: "Use energy", 16: "Spend gems", 17: "Watch videos",
    101: "Summon heroes", 102: "Level up heroes", 1001: "Reach the Bronze Age", 1002: "Reach the Iron Age",
    1003: "Reach the Age of Kingdoms", 1004: "Reach the Age of Castles",
}
QUEST_DESCS = {
    1: "Recruit units at the barracks.", 2: "Win battles on the stage map.", 3: "Upgrade your barracks lines.",
    11: "Earn gold from battles and the farm.", 12: "Gather energy from battles.", 13: "Collect gems.",
    14: "Spend gold on units and upgrades.", 15: "Expand and upgrade the farm.", 16: "Spend gems in the shop.",
    17: "Watch videos for rewards.", 101: "Summon heroes in the shop.", 102: "Level up your heroes.",
}
for idx, title in QUEST_TITLES.items():
    add(f"str_quest_basic_title_{idx}", title)
    add(f"str_quest_basic_desc_{idx}",
        QUEST_DESCS.get(idx, "Light the bonfire with torches to reach the next era."))
DAILY_TITLES = {
    1: "Watch videos", 2: "Complete daily quests", 3: "Defeat a boss", 4: "Win a torch stage", 5: "Defeat monsters",
    101: "Defeat monsters", 102: "Clear a hidden stage", 103: "Collect gems", 104: "Gather energy",
    105: "Defeat many monsters", 106: "Upgrade units", 107: "Recruit units", 108: "Heal heroes",
    109: "Clear subjugation stages", 110: "Use runes",
}
for idx, title in DAILY_TITLES.items():
    add(f"str_quest_daily_title_{idx}", title)
add("str_achievement_type_1", "Earn {0} {1}")
add("str_achievement_type_2", "Spend {0} {1}")
add("str_achievement_type_19", "Complete {0} daily missions")  # the target name is passed but not shown
PACKAGES = {
    100001: ("Starter Pack", "No more ads, plus gems, rare scrolls and an S-grade token."),
    10001: ("Beginner Pack", "Gems, scrolls and energy for a strong start."),
    10002: ("Energy Crate", "Plenty of energy for your farm."),
    10003: ("Scroll Bundle", "Summon more heroes."),
    10004: ("Potion Chest", "Keep your heroes in the fight."),
    10005: ("Era Pack", "Gems, an S-grade token and rare scrolls."),
    10006: ("Subjugation Pack", "Skip tickets, runes and gems for the islands."),
}
for f in range(1, 10):
    hero = HERO_NAMES[10003 + 100 * f]
    PACKAGES[30003 + 100 * f] = (f"{hero} Pack", f"10 cards of {hero}, gems and rare scrolls.")
PACKAGES[40001] = ("Gem Chest", "A big pile of gems.")
PACKAGES[40002] = ("Rune Chest", "Runes to train your heroes' skills.")
for idx, (name, desc) in PACKAGES.items():
    add(f"str_package_name_{idx}", name)
    add(f"str_package_desc_{idx}", desc)

# ---- tutorial conversations ----
TUTORIALS = {
    "1": ["Welcome, chief! Monsters are coming for our village.", "Open the recruiting panel: your first soldiers are free.",
          "Good! Soldiers gather at the camp.", "Now open the stage map and face the enemy.",
          "Tap the first stage and start the battle."],
    "2": ["Great victory! Our soldiers can grow stronger.", "Tap Upgrade to train a barracks line.",
          "Farmers bring gold: open the farm and hire one.", "Gold keeps coming even while you rest."],
    "3": ["Heroes can turn any battle.", "Open the shop and summon your first hero.",
          "Place the hero on a village slot.", "Heroes in slots join every battle.",
          "Your first hero has joined you!", "Your hero now stands in the first hero slot.",
          "Open the hero tab to see your heroes."],
    "4": ["A new era has begun!", "Come back every day for attendance rewards.",
          "Daily quests give you new goals every day.", "Completed quests fill the quest pass.",
          "Claim your pass rewards here."],
    "5": ["Heroes can join the battle on their own.", "Turn on auto-respawn here."],
    "9": ["Your hero has enough cards to level up.", "Lock a good result to keep it.",
          "Spin the reels again: the locked reel stays.", "Confirm to keep your new stats."],
    "11": ["The islands await: subjugation is open!", "Subjugation has its own army and heroes.",
           "Choose a blessing before each battle.", "Clear stages to earn runes."],
    "101": ["Tired of videos?", "The Starter Pack removes ads for good.",
            "Open the offer here whenever you like."],
    "102": ["A special hero joined you!", "Packages bring more summons and gems: here is the first one.",
            "The current package waits for you here."],
}
for key, lines in TUTORIALS.items():
    for i, line in enumerate(lines, start=1):
        add(f"str_tuto_{key}_{i:02d}", line)


LANGUAGES = glossary.LANGUAGES


def translations():
    """Every translation file's texts, by language."""
    return {lang: importlib.import_module("translations." + lang).TEXTS for lang in LANGUAGES}


_PLACEHOLDER = re.compile(r"\{\{|\}\}|\{(\d+)(?:[,:][^{}]*)?\}|[{}]")
_COLOUR_TAG = re.compile(r"<(/?)color(?:=([^<>]*))?>")


def placeholders(text):
    """The placeholder indexes a format text uses, or None when a brace stands alone."""
    found = set()
    for m in _PLACEHOLDER.finditer(text):
        token = m.group(0)
        if token in ("{{", "}}"):
            continue
        if m.group(1) is None:
            return None
        found.add(int(m.group(1)))
    return found


def colour_tags(text):
    """The colours of a text's colour tags in order, or None when an opening and a closing tag do
    not pair up."""
    depth, colours = 0, []
    for m in _COLOUR_TAG.finditer(text):
        if m.group(1):
            depth -= 1
            if depth < 0:
                return None
        else:
            if not m.group(2):
                return None
            depth += 1
            colours.append(m.group(2))
    return colours if depth == 0 else None


def translation_problems(key, english, language, text):
    """What is wrong with one translation; empty when nothing is."""
    if not text:
        return [f"{key} ({language}): empty; leave the key out until it is translated"]
    problems = []
    mine, theirs = placeholders(text), placeholders(english)
    if mine is None:
        problems.append(f"{key} ({language}): a lone brace in \"{text}\" (a literal brace is {{{{ or }}}})")
    elif mine != theirs:
        problems.append(f"{key} ({language}): placeholders {sorted(mine)} where the English text has "
                        f"{sorted(theirs or [])}")
    mine, theirs = colour_tags(text), colour_tags(english)
    if mine is None:
        problems.append(f"{key} ({language}): unbalanced colour tags in \"{text}\"")
    elif theirs is not None and sorted(mine) != sorted(theirs):
        problems.append(f"{key} ({language}): colour tags {mine} where the English text has {theirs}")
    problems += glossary.check(key, english, language, text)
    return problems


def rows():
    seen = set()
    out = []
    for key, en in TEXTS:
        if key in seen:
            raise SystemExit(f"Localize: {key} written twice")
        if not en:
            raise SystemExit(f"Localize: {key} has no English text")
        seen.add(key)
        out.append({"idx": key, "en": en})
    problems, missing = [], {}
    translated = translations()
    problems += [f"glossary exception {key} / {term} excuses nothing; remove it"
                 for key, term in glossary.stale_exceptions(dict(TEXTS), translated)]
    for lang, texts in translated.items():
        problems += [f"{key} ({lang}): no English text has this key" for key in texts if key not in seen]
        for row in out:
            text = texts.get(row["idx"])
            if text is None:
                missing.setdefault(lang, []).append(row["idx"])
                continue
            problems += translation_problems(row["idx"], row["en"], lang, text)
            row[lang] = text
    if problems:
        raise SystemExit("Localize translations:\n  " + "\n  ".join(problems))
    for lang, keys in missing.items():
        print(f"Localize: {len(keys)} keys without a {lang} text (shown in English): {', '.join(keys[:5])}"
              + (" ..." if len(keys) > 5 else ""), file=sys.stderr)
    return out
