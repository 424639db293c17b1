#!/usr/bin/env python3
"""The source checks of tools/ run on the fixture trees beside this file.

    python3 tests/tools/check_sources_test.py [TestCase.test_name ...]
"""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(HERE))
FIXTURES = os.path.join(HERE, 'fixtures')


def run(tool, *args):
    result = subprocess.run([sys.executable, os.path.join(TOP, 'tools', tool), *args],
                            capture_output=True, text=True)
    return result.returncode, result.stdout, result.stderr


def finding_lines(stdout):
    # The findings come first, one per line; a blank line separates them from the summary.
    return stdout.split('\n\n', 1)[0].splitlines()


class LayerCheckTest(unittest.TestCase):
    def test_wrong_includes_fail_naming_file_and_line(self):
        status, out, err = run('check_layers', '--root', os.path.join(FIXTURES, 'layers_wrong'))
        self.assertEqual(status, 1, out + err)
        self.assertEqual(finding_lines(out), [
            'core/Root.h:3: core -> ui ("ui/Popup.h")',
            'core/Root.h:4: core -> outside (not in the layer table) ("outside/Library.h"; '
            'a header from outside the tree takes <...>)',
            # Found through the including file's own folder, as the compiler finds it.
            'data/player/Record.h:4: data/player -> core ("../../core/Root.h")',
            'data/tables/Row.h:3: data/tables -> data/player ("data/player/Save.h")',
            'engine/core/Object.h:3: engine -> sdk ("sdk/Ads.h")',
            # Test support sits beside its own layer: engine's may not reach up to sdk's.
            'engine/testing/Harness.h:3: engine/testing -> sdk/testing ("sdk/testing/ScriptedAds.h")',
            'tools/gen/Gen.h:2: tools/gen (not in the layer table) -> core ("core/Root.h")',
            'ui/Popup.h:3: ui -> engine/testing ("engine/testing/Harness.h")',
            'village/Town.h:4: village -> tests ("tests/support/Frames.h")',
        ])
        self.assertIn('\n  core -> ui: 1\n', out)

    def test_clean_tree_passes(self):
        # Peers, relative includes, test support, tests including anything, a commented-out include
        # and a generated header that only the build tree holds.
        status, out, err = run('check_layers', '--root', os.path.join(FIXTURES, 'layers_clean'))
        self.assertEqual((status, out, err), (0, '', ''))

    def test_an_unreadable_table_is_an_error_of_its_own(self):
        cases = [
            ('no table', '# Contributing\n', 'no ```layers block'),
            ('unclosed', '```layers\nengine\n', 'is not closed'),
            ('named twice', '```layers\nengine\nsdk engine\n```\n', 'engine is already named on line 2'),
            ('unknown kind', '```layers\nengine\nlater: sdk\n```\n', 'unknown line kind "later"'),
            ('empty', '```layers\n# nothing yet\n```\n', 'names no layer'),
            ('support outside', '```layers\nengine\ntest support: testing\n```\n', 'is inside no layer'),
            ('climbs out', '```layers\n../engine\n```\n', 'is not a folder of the tree'),
        ]
        for name, text, message in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                with open(os.path.join(root, 'CONTRIBUTING.md'), 'w', encoding='utf-8') as f:
                    f.write(text)
                status, out, err = run('check_layers', '--root', root)
                self.assertEqual(status, 2, out + err)
                self.assertIn(message, err)

    def test_missing_contributing_is_an_error(self):
        with tempfile.TemporaryDirectory() as root:
            status, out, err = run('check_layers', '--root', root)
        self.assertEqual(status, 2)
        self.assertIn('CONTRIBUTING.md: cannot be read', err)


class LineLengthCheckTest(unittest.TestCase):
    ROOT = os.path.join(FIXTURES, 'lines')

    def test_lines_above_the_formatter_limit_fail(self):
        status, out, err = run('check_line_length', '--root', self.ROOT)
        self.assertEqual(status, 1, out + err)
        # Exactly at the limit fits; a wide character takes two columns and a tab reaches the next stop.
        self.assertEqual(finding_lines(out), [
            'core/Long.h:2: 41 columns, above 40',
            'core/Long.h:4: 41 columns, above 40',
            'core/Long.h:5: 41 columns, above 40',
        ])

    def test_generated_and_fitting_sources_pass(self):
        status, out, err = run('check_line_length', '--root', self.ROOT, 'sdk')
        self.assertEqual((status, out, err), (0, '', ''))

    def test_no_limit_is_an_error(self):
        with tempfile.TemporaryDirectory() as root:
            status, out, err = run('check_line_length', '--root', root)
        self.assertEqual(status, 2)
        self.assertIn('no ColumnLimit', err)


if __name__ == '__main__':
    unittest.main()
