#!/usr/bin/env python3
"""What the generator refuses in a translation: run by ctest, or by hand with
`python3 tools/content/localize_test.py`."""

import os
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import glossary  # noqa: E402
import localize  # noqa: E402


class TranslationProblemsTest(unittest.TestCase):
    def problems(self, english, text, key="str_test", language="ko"):
        return localize.translation_problems(key, english, language, text)

    def test_a_sound_translation_may_reorder_its_placeholders(self):
        self.assertEqual(self.problems("Earn {0} {1}", "{1} {0:N0} 획득"), [])
        coloured = self.problems("<color=#FF0000>Gold</color> x{0}", "<color=#FF0000>골드</color> x{0}")
        self.assertEqual(coloured, [])

    def test_placeholders_braces_and_colour_tags_are_checked(self):
        cases = [
            ("Stage {0}", "스테이지", "placeholders [] where the English text has [0]"),
            ("Stage {0}", "스테이지 {0} {1}", "placeholders [0, 1] where the English text has [0]"),
            ("Stage {0}", "스테이지 {0", "a lone brace"),
            ("Stage {0}", "<color=#FF0000>스테이지 {0}", "unbalanced colour tags"),
            ("<color=#FF0000>Stage</color> {0}", "스테이지 {0}", "colour tags [] where the English text has"),
            ("Stage {0}", "", "empty"),
        ]
        for english, text, expected in cases:
            found = self.problems(english, text)
            self.assertEqual(len(found), 1, (english, text, found))
            self.assertIn(expected, found[0])

    def test_a_glossary_word_left_out_is_named(self):
        found = self.problems("Not enough gems.", "다이아가 부족합니다.")
        self.assertEqual(len(found), 1)
        self.assertIn("'gems' is 보석", found[0])
        self.assertEqual(glossary.check("str_stage", "Stage {0}", "tw", "第{0}關"), [])

    def test_an_exception_excuses_its_key_only_and_a_needless_one_is_stale(self):
        self.assertEqual(glossary.check("str_max", "MAX", "ko", "MAX"), [])
        self.assertEqual(len(glossary.check("str_other", "MAX", "ko", "MAX")), 1)
        english = {"str_max": "MAX", "str_limit": "MAX"}
        word = {"ko": "최대", "ja": "最大", "tw": "最大"}
        translated = {lang: {"str_max": "MAX", "str_limit": word[lang]} for lang in glossary.LANGUAGES}
        stale = glossary.stale_exceptions(english, translated)
        self.assertIn(("str_limit", "max"), stale)  # every language has the word anyway
        self.assertNotIn(("str_max", "max"), stale)
        self.assertIn(("str_era_benefit_6", "level up"), stale)  # no such key here


if __name__ == "__main__":
    unittest.main()
