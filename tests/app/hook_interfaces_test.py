#!/usr/bin/env python3
"""scripts/hook-interfaces passes on the tree and names each interface fault planted against it."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCRIPT = ROOT / 'scripts' / 'hook-interfaces'


class HookInterfacesTest(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.root = pathlib.Path(scratch.name)
        shutil.copytree(ROOT / 'src', self.root / 'src')
        for name in ('CMakeLists.txt', 'ARCHITECTURE.md'):
            shutil.copy(ROOT / name, self.root / name)

    def check(self, root=None):
        return subprocess.run([sys.executable, str(SCRIPT), '--check', '--root', str(root or self.root)],
                              capture_output=True, text=True)

    def append(self, relative, text):
        path = self.root / 'src' / relative
        path.write_text(path.read_text(encoding='utf-8') + text, encoding='utf-8')

    def replace(self, relative, old, new):
        path = self.root / relative
        text = path.read_text(encoding='utf-8')
        self.assertIn(old, text)
        path.write_text(text.replace(old, new, 1), encoding='utf-8')

    def test_the_tree_lists_tags_and_documents_every_interface(self):
        result = self.check(ROOT)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout, '')

    def test_an_unlisted_interface_is_named_where_it_is_used(self):
        cases = [
            ('stage/FixtureLayout.cpp', 'void f(Console &c) { c.hooks().get<BrandNewPort>().go(); }\n', 'BrandNewPort'),
            ('pages/SequencePages.h', 'struct Keep { HookSlot<KeptPort> slot; };\n', 'KeptPort'),
            ('live/MIDIEngine.cpp', 'auto r = hooks.install<WingLampPort>(impl);\n', 'WingLampPort'),
        ]
        for relative, text, name in cases:
            with self.subTest(name=name):
                self.setUp()
                self.append(relative, text)
                result = self.check()
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(f'src/{relative}:', result.stdout)
                self.assertIn(f'{name} is used with the hooks but missing', result.stdout)

    def test_other_templates_are_no_interfaces(self):
        self.append('core/ShowModel.cpp', 'template <class T> T &a(HookRegistry &h) { return h.get<T>(); }\n'
                                          'int b(std::variant<int> v) { return std::get<int>(v); }\n')
        result = self.check()
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_a_missing_or_unknown_owner_and_a_stale_table_are_named(self):
        self.replace('src/core/AutoRecordCommand.h', 'answeredBy = "programming";', '')
        self.replace('src/core/TapTempoCommand.h', 'answeredBy = "automation"', 'answeredBy = "automaton"')
        self.replace('src/app/HOOKS.md', '| `FrameOutputPort` | `engine/FrameOutputPort.h` | engine |',
                     '| `FrameOutputPort` | `engine/FrameOutputPort.h` | patch |')
        result = self.check()
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn('AutoRecordCommand names no owner', result.stdout)
        self.assertIn('TapTempoCommand is answered by "automaton", which is no folder', result.stdout)
        self.assertIn('src/app/HOOKS.md: the interface table differs', result.stdout)

    def listing(self, text):
        (self.root / 'scripts').mkdir(exist_ok=True)
        (self.root / 'scripts' / 'hook-defaults.txt').write_text(text, encoding='utf-8')

    def plant_default(self):
        self.replace('src/pages/PagePorts.h', '    virtual void setGroupButtonText(const QString &) {}\n',
                     '    virtual void setGroupButtonText(const QString &) {}\n    virtual int plantedDefault() const { return 0; }\n')

    def test_a_default_the_answer_leaves_is_named_unless_listed_with_a_reason(self):
        self.plant_default()
        result = self.check()
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn('src/pages/PagePorts.h:', result.stdout)
        self.assertIn('GroupSurfacePort::plantedDefault keeps its default: SubmasterPageWindows (live)', result.stdout)
        self.assertEqual(result.stdout.count('\n'), 1, result.stdout)

        self.listing('GroupSurfacePort::plantedDefault   nothing to answer: the column count is 0 here\n')
        self.assertEqual(self.check().returncode, 0)

    def test_an_answered_default_passes_and_leaves_the_list(self):
        self.plant_default()
        self.replace('src/live/ui/SubmasterPageWindows.h', '    void setGroupButtonText(const QString &text) override;\n',
                     '    void setGroupButtonText(const QString &text) override;\n'
                     '    int plantedDefault() const override { return 1; }\n')
        self.assertEqual(self.check().returncode, 0, self.check().stdout)
        self.listing('GroupSurfacePort::plantedDefault   kept for nothing\n')
        result = self.check()
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn('hook-defaults.txt:1: GroupSurfacePort::plantedDefault is answered now', result.stdout)

    def test_defaults_of_an_owner_not_built_answer_as_they_are(self):
        self.plant_default()
        self.replace('src/pages/PagePorts.h', 'answeredBy = "live";\n    virtual ~GroupSurfacePort',
                     'answeredBy = "live/groups";\n    virtual ~GroupSurfacePort')
        result = self.check()
        self.assertNotIn('plantedDefault', result.stdout)


if __name__ == '__main__':
    unittest.main()
