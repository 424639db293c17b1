#!/usr/bin/env python3
"""tools/check_developer_tools symbols, on small trees compiled here with and without the option.

    python3 tests/tools/check_developer_tools_test.py [--cxx COMPILER] [TestCase.test_name ...]

The compiler and nm can also come from $CXX and $NM.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(HERE))
CXX = os.environ.get('CXX', 'c++')
NM = os.environ.get('NM', 'nm')

KEYS = '''#include "core/DeveloperTools.h"
void Scroll(int);
void Update() {
#if YUVANTRA_DEVELOPER_TOOLS
  extern bool KeyDown(int);
  if (KeyDown(1)) Scroll(0);
#endif
  Scroll(1);
}
'''
# A block that guards nothing but a comment: the release build would still have whatever the
# author meant to keep out of it.
HOLLOW = '''#include "core/DeveloperTools.h"
void Draw() {}
#if YUVANTRA_DEVELOPER_TOOLS
// the cheat window, some day
#endif
'''


class DeveloperToolsCheckTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix='devtools_tree_')
        self.addCleanup(shutil.rmtree, self.root)
        os.makedirs(os.path.join(self.root, 'core'))
        shutil.copy(os.path.join(TOP, 'core', 'DeveloperTools.h'), os.path.join(self.root, 'core'))

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w', encoding='utf-8') as f:
            f.write(text)

    def compile(self, source, kind, value):
        out = os.path.join(self.root, 'build', kind, source + '.o')
        os.makedirs(os.path.dirname(out), exist_ok=True)
        subprocess.run([CXX, '-std=c++20', '-O2', '-c', f'-DYUVANTRA_DEVELOPER_TOOLS={value}',
                        '-I', self.root, os.path.join(self.root, source), '-o', out], check=True)
        return out

    def check(self, sources, enabled, game_value=None, configured=None):
        """Runs the check with the sources compiled on and off and in a game built with game_value."""
        game_value = enabled if game_value is None else game_value
        lines = [f'enabled {enabled}', 'dir ui']
        for source in (sources if configured is None else configured):
            lines.append(f'source {os.path.join(self.root, source)}')
        for source in sources:
            lines += [f'on {self.compile(source, "on", 1)}', f'off {self.compile(source, "off", 0)}',
                      f'game {self.compile(source, "game", game_value)}']
        listing = os.path.join(self.root, 'build', 'objects.txt')
        with open(listing, 'w', encoding='utf-8') as f:
            f.write('\n'.join(lines) + '\n')
        tool = os.path.join(TOP, 'tools', 'check_developer_tools')
        result = subprocess.run([sys.executable, tool, 'symbols', '--nm', NM, '--objects', listing,
                                 '--root', self.root], capture_output=True, text=True)
        return result.returncode, result.stdout, result.stderr

    def test_a_path_compiled_out_passes_in_either_kind_of_build(self):
        self.write('ui/Keys.cpp', KEYS)
        for enabled in (1, 0):
            status, out, err = self.check(['ui/Keys.cpp'], enabled)
            self.assertEqual(status, 0, out + err)
            self.assertIn('ui/Keys.cpp: only in developer builds: KeyDown(int) (use)', out)

    def test_a_game_library_of_the_other_kind_fails(self):
        self.write('ui/Keys.cpp', KEYS)
        cases = [(1, 0, 'built with the option on, lacks KeyDown(int)'),
                 (0, 1, 'built with the option off, still has KeyDown(int)')]
        for enabled, game_value, finding in cases:
            status, out, err = self.check(['ui/Keys.cpp'], enabled, game_value)
            self.assertEqual(status, 1, out + err)
            self.assertIn(finding, err)

    def test_a_block_that_compiles_nothing_out_fails(self):
        self.write('ui/Hollow.cpp', HOLLOW)
        status, out, err = self.check(['ui/Hollow.cpp'], 1)
        self.assertEqual(status, 1, out + err)
        self.assertIn('ui/Hollow.cpp: the option off leaves every symbol in place', err)

    def test_a_source_that_started_testing_the_macro_since_the_configure_fails(self):
        self.write('ui/Keys.cpp', KEYS)
        self.write('ui/Later.cpp', KEYS.replace('Update', 'Later'))
        status, out, err = self.check(['ui/Keys.cpp'], 1)
        self.assertEqual(status, 1, out + err)
        self.assertIn('ui/Later.cpp: tests YUVANTRA_DEVELOPER_TOOLS but was not configured as such', err)

    def test_a_source_without_the_build_definition_does_not_compile(self):
        self.write('ui/Keys.cpp', KEYS)
        run = subprocess.run([CXX, '-std=c++20', '-fsyntax-only', '-I', self.root,
                              os.path.join(self.root, 'ui/Keys.cpp')], capture_output=True, text=True)
        self.assertNotEqual(run.returncode, 0)
        self.assertIn('YUVANTRA_DEVELOPER_TOOLS comes from the build', run.stderr)


if __name__ == '__main__':
    if len(sys.argv) > 2 and sys.argv[1] == '--cxx':
        CXX = sys.argv[2]
        del sys.argv[1:3]
    unittest.main()
