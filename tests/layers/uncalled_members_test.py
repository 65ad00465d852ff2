#!/usr/bin/env python3
"""scripts/uncalled-members passes on the tree, names a planted public member that nothing calls, and
keeps its list of the ones left uncalled on purpose true."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCRIPT = ROOT / 'scripts' / 'uncalled-members'


class UncalledMembersTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        cls.root = pathlib.Path(cls.scratch.name)
        shutil.copytree(ROOT / 'src', cls.root / 'src')
        (cls.root / 'scripts').mkdir()

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def setUp(self):
        # Every plant is undone: the scratch tree is the checkout's again.
        self.planted = {}
        shutil.copy(ROOT / 'scripts' / 'uncalled-members.txt', self.root / 'scripts')
        self.addCleanup(self.undo)

    def undo(self):
        for path, text in self.planted.items():
            path.write_text(text, encoding='utf-8')
        self.planted = {}

    def write(self, path, text):
        self.planted.setdefault(path, path.read_text(encoding='utf-8'))
        path.write_text(text, encoding='utf-8')

    def check(self, root=None):
        return subprocess.run([sys.executable, str(SCRIPT), '--check', '--root', str(root or self.root)],
                              capture_output=True, text=True)

    def replace(self, relative, old, new):
        path = self.root / relative
        text = path.read_text(encoding='utf-8')
        self.assertIn(old, text)
        self.write(path, text.replace(old, new, 1))

    def listing(self):
        return (self.root / 'scripts' / 'uncalled-members.txt').read_text(encoding='utf-8')

    def test_the_tree_calls_or_lists_every_public_member(self):
        result = self.check(ROOT)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout, '')

    def test_a_planted_uncalled_member_is_named_where_it_is_declared(self):
        cases = [
            # A plain member, a static one, one of a struct, one after a slot section, one whose name is
            # only in a comment and a string of the console.
            ('engine/PlaybackManager.h', 'public:\n', 'public:\n    void plantedRoutine(int x);\n',
             'PlaybackManager::plantedRoutine'),
            ('core/ShowModel.h', 'Q_OBJECT\npublic:\n',
             'Q_OBJECT\npublic:\n    static QString plantedLookup(const QString &name);\n',
             'ShowModel::plantedLookup'),
            ('core/ClsFixture.h', 'public:\n', 'public:\n    const QString &plantedName() const;\n',
             'ClsFixture::plantedName'),
            ('live/ui/frmTop.h', 'public:\n', 'public:\n    // plantedHandler() is called nowhere.\n'
             '    void plantedHandler();\n', 'frmTop::plantedHandler'),
        ]
        for relative, old, new, name in cases:
            with self.subTest(name=name):
                self.undo()
                self.replace(pathlib.Path('src') / relative, old, new)
                path = self.root / 'src' / relative
                line = path.read_text(encoding='utf-8').splitlines().index(new.splitlines()[-1]) + 1
                result = self.check()
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(f'src/{relative}:{line}: {name} is public and nothing in src/ calls it', result.stdout)
                self.assertEqual(result.stdout.count('\n'), 1, result.stdout)

    def test_calls_of_every_kind_count(self):
        uses = [
            'void a(PlaybackManager &m) { m.plantedRoutine(1); }\n',                 # a call
            'auto b() { return &PlaybackManager::plantedRoutine; }\n',               # a pointer taken
            'void c(PlaybackManager *m) { if (m) return m->plantedRoutine(2); }\n',  # after a keyword
        ]
        for use in uses:
            with self.subTest(use=use):
                self.undo()
                self.replace('src/engine/PlaybackManager.h', 'public:\n', 'public:\n    void plantedRoutine(int x);\n')
                path = self.root / 'src' / 'engine' / 'PlaybackManagerRouting.cpp'
                self.write(path, path.read_text(encoding='utf-8') + use)
                result = self.check()
                self.assertEqual(result.returncode, 0, result.stdout)

    def test_private_overriding_and_signal_members_are_not_reported(self):
        self.replace('src/engine/PlaybackManager.h', 'public:\n',
                     'public:\n    void plantedOverride() override;\n'
                     'signals:\n    void plantedSignal();\n'
                     'private:\n    void plantedPrivate();\n'
                     'public:\n')
        result = self.check()
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_the_list_holds_only_what_is_true(self):
        entry = next(line.split()[0] for line in self.listing().splitlines()
                     if line and not line.startswith('#') and not line.split()[0].endswith('::*'))
        cases = [
            ('gone', f'PlaybackManager::noSuchMember   kept for nothing\n', 'PlaybackManager::noSuchMember is gone'),
            ('reasonless', 'PlaybackManager::plantedRoutine\n', 'PlaybackManager::plantedRoutine gives no reason'),
            ('twice', f'{entry}   again\n', f'{entry} is listed twice'),
        ]
        for label, line, fault in cases:
            with self.subTest(label=label):
                listing = self.root / 'scripts' / 'uncalled-members.txt'
                shutil.copy(ROOT / 'scripts' / 'uncalled-members.txt', listing)
                listing.write_text(self.listing() + line, encoding='utf-8')
                result = self.check()
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(fault, result.stdout)

    def test_a_listed_member_that_is_called_now_must_leave_the_list(self):
        entry = next(line.split()[0] for line in self.listing().splitlines()
                     if line.startswith('MainShutdown::lastAnswer'))
        path = self.root / 'src' / 'app' / 'MainShutdown.cpp'
        self.write(path, path.read_text(encoding='utf-8') +
                   'QString plantedAnswer(const MainShutdown &s) { return s.lastAnswer(); }\n')
        result = self.check()
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn(f'{entry} is called now: take it off the list', result.stdout)


if __name__ == '__main__':
    unittest.main()
