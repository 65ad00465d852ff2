#!/usr/bin/env python3
"""scripts/check-layers passes on the tree and names each include planted against the layer order."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCRIPT = ROOT / 'scripts' / 'check-layers'


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.addCleanup(self.scratch.cleanup)
        self.cmakelists = pathlib.Path(self.scratch.name) / 'CMakeLists.txt'
        shutil.copy(ROOT / 'CMakeLists.txt', self.cmakelists)
        self.fresh_copy()

    def fresh_copy(self):
        self.src = pathlib.Path(self.scratch.name) / 'src'
        shutil.rmtree(self.src, ignore_errors=True)
        shutil.copytree(ROOT / 'src', self.src)

    def run_check(self):
        return subprocess.run([sys.executable, str(SCRIPT), str(self.src), str(self.cmakelists)],
                              capture_output=True, text=True)

    def plant(self, relative, include):
        path = self.src / relative
        lines = path.read_text(encoding='utf-8').splitlines()
        lines.insert(1, f'#include "{include}"')
        path.write_text('\n'.join(lines) + '\n', encoding='utf-8')
        return f'{path}:2: '

    def test_the_tree_keeps_the_order(self):
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout, '')

    def test_each_planted_include_is_named_by_file_and_line(self):
        cases = [
            ('engine/Playback.cpp', 'stage/FixtureLayout.h'),          # a later subsystem
            ('core/ShowModel.h', 'app/MainStartup.h'),                # the program itself
            ('engine/PlaybackManager.cpp', 'engine/ui/frmPlayBackManager.h'),  # a model and its window
            ('profiles/ProfileText.cpp', 'core/ui/Main.h'),            # a model and an earlier window
            ('core/ui/Main.cpp', 'engine/ui/frmPlayBackManager.h'),    # a window and a later window
            ('platform/IniFile.cpp', '../core/ShowModel.h'),           # a relative path
        ]
        for relative, include in cases:
            with self.subTest(relative=relative, include=include):
                self.fresh_copy()
                where = self.plant(relative, include)
                result = self.run_check()
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertEqual(result.stdout.count('\n'), 1, result.stdout)
                self.assertTrue(result.stdout.startswith(where), result.stdout)

    def test_allowed_includes_pass(self):
        self.plant('stage/ui/fixture.cpp', 'engine/ui/frmPlayBackManager.h')  # a later window
        self.plant('stage/LayoutSimulation.cpp', 'core/ShowModel.h')          # an earlier model
        self.plant('app/MainStartup.cpp', 'stage/ui/fixture.h')               # the program
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout)


if __name__ == '__main__':
    unittest.main()
