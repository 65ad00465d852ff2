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
            'bool d(PlaybackManager &m, bool ok) { return ok && m.plantedRoutine(3); }\n',
            'void PlaybackManager::plantedCaller(bool ok) { if (ok && plantedRoutine(4)) {} }\n',
            'int e(int n) { PlaybackManager *m = nullptr; return n * m->plantedRoutine(5); }\n',
            'void PlaybackManager::plantedCaller(bool ok) { const int n = 4; f(ok, n * plantedRoutine(6)); }\n',
            'void PlaybackManager::plantedCaller(bool) { int bits = 1; bits = bits & plantedRoutine(7); }\n',
            'void PlaybackManager::plantedCaller(bool) { int n = 1; if (n < 1 || n > plantedRoutine(8)) {} }\n',
        ]
        for use in uses:
            with self.subTest(use=use):
                self.undo()
                self.replace('src/engine/PlaybackManager.h', 'public:\n', 'public:\n    void plantedRoutine(int x);\n')
                path = self.root / 'src' / 'engine' / 'PlaybackManager.cpp'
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
                     if line.startswith('FixtureLayout::getScaledTop'))
        path = self.root / 'src' / 'stage' / 'FixtureLayout.cpp'
        self.write(path, path.read_text(encoding='utf-8') +
                   'float plantedScale(const FixtureLayout &l) { return l.getScaledTop(); }\n')
        result = self.check()
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn(f'{entry} is called now: take it off the list', result.stdout)


class OperatorCallsTest(unittest.TestCase):
    """A call after `&&`, `&`, `*` or a comparison is a call, while a member whose return type ends in
    `*`, `&` or `&&` is still a declaration: on a tree of one class, A, of its own."""

    HEADER = """#pragma once
#include <QString>
#include <vector>

class A
{
public:
    bool shown() const;
    int size() const;
    int mask() const;
    int limit() const;
    A *run();
    const QString &ready() const;
    A &&take();
    std::vector<int> &values();
    bool visible(bool ok) const;
    int scaled(int n) const;
    int masked(int bits) const;
    bool within(int n) const;
    bool notify() const;
    void refreshIfOn(bool on) const;
};
"""
    SOURCE = """#include "A.h"

bool A::shown() const { return true; }
int A::size() const { return 2; }
int A::mask() const { return 3; }
int A::limit() const { return 4; }
A *A::run() { return this; }
const QString &A::ready() const { static const QString text; return text; }
A &&A::take() { return static_cast<A &&>(*this); }
std::vector<int> &A::values() { static std::vector<int> v; return v; }
bool A::visible(bool ok) const { if (ok && shown()) return true; return false; }
int A::scaled(int n) const { return n * size(); }
int A::masked(int bits) const { const int kept = bits & mask(); return kept; }
bool A::within(int n) const { return !(n < 1 || n > limit()); }
bool A::notify() const { return true; }
void A::refreshIfOn(bool on) const { on && notify(); }

void useAll(const A &a) { a.visible(true); a.scaled(1); a.masked(1); a.within(1); a.refreshIfOn(true); }
"""
    NEVER_CALLED = ['A::ready', 'A::run', 'A::take', 'A::values']

    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.root = pathlib.Path(scratch.name)
        (self.root / 'src').mkdir()
        (self.root / 'scripts').mkdir()
        (self.root / 'src' / 'A.h').write_text(self.HEADER, encoding='utf-8')
        self.write_source(self.SOURCE)
        self.write_listing([])

    def write_source(self, text):
        (self.root / 'src' / 'A.cpp').write_text(text, encoding='utf-8')

    def write_listing(self, members):
        (self.root / 'scripts' / 'uncalled-members.txt').write_text(
            ''.join(f'{member}   planted: nothing calls it\n' for member in members), encoding='utf-8')

    def check(self):
        return subprocess.run([sys.executable, str(SCRIPT), '--check', '--root', str(self.root)],
                              capture_output=True, text=True)

    def reported(self, result):
        return sorted(line.split(': ')[1].split()[0] for line in result.stdout.splitlines())

    def test_only_the_members_nothing_calls_are_named(self):
        result = self.check()
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertEqual(self.reported(result), self.NEVER_CALLED, result.stdout)
        self.write_listing(self.NEVER_CALLED)
        result = self.check()
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_a_caller_behind_an_operator_is_seen(self):
        cases = [
            ('&&', 'A::shown', 'ok && shown()', 'ok'),
            ('*', 'A::size', 'n * size()', 'n'),
            ('&', 'A::mask', 'bits & mask()', 'bits'),
            ('>', 'A::limit', 'n > limit()', 'n'),
            # A statement of its own: in a function body `on && notify();` calls, where in a class
            # body `Type &&name();` would declare.
            ('&& statement', 'A::notify', 'on && notify();', 'on;'),
        ]
        for operator, member, call, instead in cases:
            with self.subTest(operator=operator):
                # Listed as uncalled although the operator's operand calls it: the list is stale.
                self.write_source(self.SOURCE)
                self.write_listing(self.NEVER_CALLED + [member])
                result = self.check()
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(f'{member} is called now: take it off the list', result.stdout)
                # The only call taken away, the list lacking it: the member is named.
                self.assertIn(call, self.SOURCE)
                self.write_source(self.SOURCE.replace(call, instead))
                self.write_listing(self.NEVER_CALLED)
                result = self.check()
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn('src/A.h', result.stdout)
                self.assertEqual(self.reported(result), [member], result.stdout)


if __name__ == '__main__':
    unittest.main()
