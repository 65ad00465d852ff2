#!/usr/bin/env python3
"""scripts/check-layers passes on the tree, and names each offence planted in a small tree of its own.

The real tree is checked once. Every planted case runs over a tree of a few dozen lines (the
SKELETON below: the folders, files, lists and documents the rules read, which passes as it is), so a
case costs a fraction of a second and says exactly which lines make the offence.
"""
import contextlib
import importlib.machinery
import importlib.util
import io
import pathlib
import subprocess
import sys
import tempfile
import types
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCRIPT = ROOT / 'scripts' / 'check-layers'


def load_script():
    """The script as a module: the small trees are checked in this process, no interpreter started each."""
    loader = importlib.machinery.SourceFileLoader('check_layers', str(SCRIPT))
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
    loader.exec_module(module)
    return module


CHECK_LAYERS = load_script()

ORDER = 'core maintenance engine profiles patch presets palette live shapes automation stage visual'


def readme(includes):
    return ('# A folder\n\n## What it holds\n\nCode.\n\n## What it answers\n\nNothing.\n\n## What it asks\n\n'
            f'Nothing.\n\nIncludes directly: {includes}.\n')


# A tree that passes: each folder's README names what its files include, the playback's files form one
# include cycle whose edges the cycle list names.
SKELETON = {
    'CMakeLists.txt': f'set(CALVERO_SUBSYSTEMS\n    {ORDER}\n)\n',
    'ARCHITECTURE.md': '# The map\n',
    'engine-reach.txt': 'palette/ui/PaletteInstall.cpp\n',
    'engine-names.txt': '',
    'show-writes.txt': 'visual/VisualiserScene.cpp roomDimensions the scene keeps the room it shows\n',
    'include-cycles.txt': ('# the old edges\nengine/Playback -> engine/PlaybackFade\n'
                           'engine/Playback -> engine/PlaybackManager\nengine/Playback -> engine/PlaybackMovement\n'
                           'engine/PlaybackFade -> engine/Playback\nengine/PlaybackManager -> engine/Playback\n'
                           'engine/PlaybackMovement -> engine/Playback\n'),
    'src/platform/README.md': readme('nothing'),
    'src/platform/IniFile.h': '#pragma once\nclass IniFile\n{\n};\n',
    'src/platform/IniFile.cpp': '#include "platform/IniFile.h"\n\nint iniFiles()\n{\n    return 0;\n}\n',
    'src/core/README.md': readme('`platform`'),
    'src/core/ShowModel.h': (
        '#pragma once\n#include "platform/IniFile.h"\n#include <QObject>\n\nclass ShowModel : public QObject\n{\n'
        '    Q_OBJECT\npublic:\n    class PatchEdit\n    {\n    };\n    void clear();\n'
        '    int16_t currentPlayback = 0;\n    bool showChanged = false;\n    int32_t fixtureLayoutCount = 0;\n'
        '    QString currentFilePath;\n    std::array<float, 3> roomDimensions{};\n    int32_t fixtureCount = 0;\n'
        '    std::vector<int32_t> fixtureStartChannel;\n    std::vector<int32_t> channelValues;\n'
        '    std::vector<int16_t> channelOwner;\n\nsignals:\n    void showReplaced();\n};\n'),
    'src/core/ShowModel.cpp': '#include "core/ShowModel.h"\n\nvoid ShowModel::clear()\n{\n}\n',
    'src/core/DisplayThrottle.h': '#pragma once\n\nclass DisplayThrottle\n{\npublic:\n    int shown = 0;\n};\n',
    'src/core/ui/Main.h': '#pragma once\n#include "core/ShowModel.h"\n\nclass Main\n{\n};\n',
    'src/core/ui/MainMenus.cpp': '#include "core/ui/Main.h"\n\nvoid MainMenus::build(QMenu *m)\n{\n}\n',
    'src/maintenance/README.md': readme('`platform`, `core`'),
    'src/maintenance/ShowBackup.h': '#pragma once\n#include "platform/IniFile.h"\n#include "core/ShowModel.h"\n',
    'src/engine/README.md': readme('`platform`, `core`'),
    'src/engine/FrameOutputPort.h': '#pragma once\n#include "platform/IniFile.h"\n\nclass FrameOutputPort\n{\n};\n',
    'src/engine/FrameSender.h': ('#pragma once\n#include "core/ShowModel.h"\n#include <functional>\n\n'
                                 'class FrameSender\n{\npublic:\n    void send();\n\nprivate:\n    int m_sent = 0;\n};\n'),
    'src/engine/FrameSender.cpp': ('#include "engine/FrameSender.h"\n#include "engine/FrameOutputPort.h"\n\n'
                                   'void FrameSender::send()\n{\n    ++m_sent;\n}\n'),
    'src/engine/PlaybackHooks.h': (
        '#pragma once\n#include <string_view>\n\nclass GrandMasterPort\n{\npublic:\n'
        '    static constexpr std::string_view answeredBy = "live";\n    virtual ~GrandMasterPort() = default;\n'
        '    // clock thread\n    virtual int grandMasterPosition() { return 100; }\n'
        '    // clock thread\n    virtual void setMyValuemem(const int32_t *, int, const uint64_t *) {}\n};\n'),
    'src/engine/Playback.h': '#pragma once\n\nclass Playback\n{\npublic:\n    void tick();\n};\n',
    'src/engine/Playback.cpp': ('#include "engine/Playback.h"\n#include "engine/PlaybackFade.h"\n'
                                '#include "engine/PlaybackManager.h"\n#include "engine/PlaybackMovement.h"\n\n'
                                'void Playback::tick()\n{\n}\n'),
    'src/engine/PlaybackFade.h': '#pragma once\n\nclass PlaybackFade\n{\n};\n',
    'src/engine/PlaybackFade.cpp': '#include "engine/PlaybackFade.h"\n#include "engine/Playback.h"\n',
    'src/engine/PlaybackMovement.h': '#pragma once\n\nclass PlaybackMovement\n{\n};\n',
    'src/engine/PlaybackMovement.cpp': '#include "engine/PlaybackMovement.h"\n#include "engine/Playback.h"\n',
    'src/engine/PlaybackManager.h': '#pragma once\n#include "engine/Playback.h"\n\nclass PlaybackManager\n{\n};\n',
    'src/engine/ui/frmPlayBackManager.h': '#pragma once\n#include "engine/PlaybackManager.h"\n',
    'src/profiles/README.md': readme('`platform`, `core`, `engine`'),
    'src/profiles/ProfileText.cpp': ('#include "platform/IniFile.h"\n#include "core/ShowModel.h"\n'
                                     '#include "engine/FrameSender.h"\n\nint profileText()\n{\n    return 0;\n}\n'),
    'src/palette/README.md': readme('`core`, `engine`'),
    'src/palette/ui/frmPalettes.h': '#pragma once\n#include "core/ui/Main.h"\n\nclass frmPalettes\n{\n};\n',
    'src/palette/ui/frmPalettes.cpp': '#include "palette/ui/frmPalettes.h"\n\nvoid frmPalettes::show()\n{\n}\n',
    'src/palette/ui/PaletteInstall.cpp': ('#include "palette/ui/frmPalettes.h"\n#include "engine/FrameSender.h"\n\nvoid installPalette(Console &c)\n{\n'
                                          '    auto *m = c.find<PlaybackManager>();\n}\n'),
    'src/live/README.md': readme('`engine`'),
    'src/live/SubmasterPage.h': ('#pragma once\n#include "engine/PlaybackHooks.h"\n#include <QObject>\n\n'
                                 'class SubmasterPage : public GrandMasterPort\n{\npublic:\n'
                                 '    int grandMasterPosition() override { return 0; }\n};\n'),
    'src/live/ui/GrandMasterWindows.h': '#pragma once\n#include "live/SubmasterPage.h"\n\nclass GrandMasterWindow\n{\npublic:\n};\n',
    'src/stage/README.md': readme('`platform`, `core`, `engine`'),
    'src/stage/FixtureListModel.cpp': ('#include "platform/IniFile.h"\n#include "core/ShowModel.h"\n'
                                       '#include "engine/FrameSender.h"\n\n'
                                       'void FixtureListModel::refresh(ShowModel &show, ShowModel *s)\n{\n}\n'),
    'src/stage/FixtureLayout.h': '#pragma once\n#include "core/ShowModel.h"\n\nclass FixtureLayout\n{\n};\n',
    'src/stage/LayoutSimulation.cpp': '#include "stage/FixtureLayout.h"\n',
    'src/stage/ui/fixture.h': '#pragma once\n#include "stage/FixtureLayout.h"\n',
    'src/stage/ui/fixture.cpp': '#include "stage/ui/fixture.h"\n',
    'src/visual/README.md': readme('`core`'),
    'src/visual/VisualiserScene.cpp': ('#include "core/ShowModel.h"\n\nvoid VisualiserScene::place(ShowModel &m_show)\n'
                                       '{\n    m_show.roomDimensions = {1, 2, 3};\n}\n'),
    'src/app/MainStartup.h': '#pragma once\n',
    'src/app/README.md': readme('`platform`, `core`, `engine`, `stage`'),
    'src/app/MainStartup.cpp': ('#include "platform/IniFile.h"\n#include "core/ShowModel.h"\n'
                                '#include "engine/PlaybackManager.h"\n#include "stage/FixtureLayout.h"\n\n'
                                'void MainStartup::load(Console &c)\n{\n    c.find<PlaybackManager>();\n}\n'),
}


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.root = pathlib.Path(scratch.name)
        for relative, text in SKELETON.items():
            path = self.root / relative
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding='utf-8')
        self.src = self.root / 'src'
        self.architecture = self.root / 'ARCHITECTURE.md'

    def lists(self):
        return [self.root / name for name in
                ('engine-reach.txt', 'show-writes.txt', 'engine-names.txt', 'include-cycles.txt')]

    def run_check(self):
        """The script's main() over the skeleton, as its command line would run it."""
        reach, writes, names, cycles = self.lists()
        argv = [str(SCRIPT), str(self.src), str(self.root / 'CMakeLists.txt'), str(reach), str(writes), str(names),
                str(cycles)]
        out, err = io.StringIO(), io.StringIO()
        saved = sys.argv
        sys.argv = argv
        try:
            with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
                code = CHECK_LAYERS.main()
        finally:
            sys.argv = saved
        return types.SimpleNamespace(returncode=code, stdout=out.getvalue(), stderr=err.getvalue())

    def assertPasses(self):
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout, '')

    def assertNamedOnce(self, where):
        """The check fails with exactly one line, which starts with where."""
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertEqual(result.stdout.count('\n'), 1, result.stdout)
        self.assertTrue(result.stdout.startswith(where), result.stdout)
        return result.stdout

    def plant(self, relative, include):
        path = self.src / relative
        lines = path.read_text(encoding='utf-8').splitlines()
        lines.insert(1, f'#include "{include}"')
        path.write_text('\n'.join(lines) + '\n', encoding='utf-8')
        return f'{path}:2: '

    def plant_line(self, relative, after, line):
        """Puts `line` after the first line holding `after`; returns the file:line prefix of it."""
        path = self.src / relative
        lines = path.read_text(encoding='utf-8').splitlines() if path.exists() else []
        at = next(i for i, l in enumerate(lines) if after in l) + 1 if after else len(lines)
        lines.insert(at, line)
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text('\n'.join(lines) + '\n', encoding='utf-8')
        return f'{path}:{at + 1}: '

    def plant_at_end(self, relative, text):
        """Appends `text` to the file; returns the file:line prefix of its first line."""
        path = self.src / relative
        lines = path.read_text(encoding='utf-8').splitlines() if path.exists() else []
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text('\n'.join(lines + text.split('\n')) + '\n', encoding='utf-8')
        return f'{path}:{len(lines) + 1}: '

    def cases(self, cases, plant, check):
        """Each case planted in a fresh skeleton of its own."""
        for case in cases:
            with self.subTest(case=case):
                self.setUp()
                check(case, plant(case))

    def test_the_real_tree_passes_every_rule(self):
        result = subprocess.run([sys.executable, str(SCRIPT)], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout, '')

    def test_the_skeleton_passes(self):
        self.assertPasses()

    def test_each_planted_include_is_named_by_file_and_line(self):
        self.cases([
            ('engine/Playback.cpp', 'stage/FixtureLayout.h'),                  # a later subsystem
            ('core/ShowModel.h', 'app/MainStartup.h'),                        # the program itself
            ('engine/PlaybackManager.h', 'engine/ui/frmPlayBackManager.h'),    # a model and its window
            ('profiles/ProfileText.cpp', 'core/ui/Main.h'),                    # a model and an earlier window
            ('core/ui/MainMenus.cpp', 'engine/ui/frmPlayBackManager.h'),       # a window and a later window
            ('platform/IniFile.cpp', '../core/ShowModel.h'),                   # a relative path
        ], lambda case: self.plant(*case), lambda case, where: self.assertNamedOnce(where))

    def test_allowed_includes_pass(self):
        self.plant('stage/ui/fixture.cpp', 'engine/ui/frmPlayBackManager.h')  # a later window
        self.plant('stage/LayoutSimulation.cpp', 'core/ShowModel.h')          # an earlier model
        self.plant('app/MainStartup.cpp', 'stage/ui/fixture.h')               # the program
        self.assertPasses()

    def test_each_planted_patch_write_is_named(self):
        self.cases([
            '    show.fixtureCount = 3;',
            '    show.fixtureStartChannel[1] = 9;',
            '    ++m_show.fixtureCount;',
            '    show.channelFunction[c].clear();',
            '    std::swap(show.fixtureName[1], show.fixtureName[2]);',
            '    s->channelFixture.assign(10, 0);',
        ], lambda line: self.plant_line('stage/FixtureListModel.cpp', '{', line),
           lambda line, where: self.assertNamedOnce(where + 'writes a patch table outside core'))

    def test_patch_writes_inside_an_edit_scope_or_core_pass(self):
        self.plant_line('stage/FixtureListModel.cpp', '{', '    ShowModel::PatchEdit edit(show); show.fixtureCount = 3;')
        self.plant_line('core/ShowModel.cpp', '{', '    fixtureStartChannel[1] = 9;')
        self.plant_line('stage/FixtureListModel.cpp', '{', '    if (show.fixtureCount == 3) return; // show.fixtureCount = 3;')
        self.assertPasses()

    def test_each_planted_live_write_or_priority_question_is_named(self):
        self.cases([
            ('    show.channelValues[1] = 9;', 'writes a live level'),
            ('    m_show.channelOwner[size_t(c)] = 0;', 'writes a live level'),
            ('    ++show.channelValues[2];', 'writes a live level'),
            ('    s->channelEdited[3] |= 1;', 'writes a live level'),
            ('    int32_t &level = show.channelValues[4];', 'writes a live level'),
            ('    int16_t *owners = show.channelOwner.data();', 'writes a live level'),
            ('    std::fill(show.channelOwner.begin(), show.channelOwner.end(), int16_t(0));', 'writes a live level'),
            ('    std::copy_n(saved.begin(), 3,\n                show.channelValues.begin());', 'writes a live level'),
            ('    show.channelEdited.assign(10, 0);', 'writes a live level'),
            ('    show.checkPriorities(5);', 'asks checkPriorities'),
        ], lambda case: self.plant_line('stage/FixtureListModel.cpp', '{', case[0]),
           lambda case, where: self.assertNamedOnce(where + case[1]))

    def test_live_reads_and_the_engines_own_writes_pass(self):
        for line in ['    const int v = show.channelValues[1];',
                     '    const int32_t *values = show.channelValues.data();',
                     '    std::copy_n(show.channelValues.begin(), 3, saved.begin());',
                     '    if (show.channelOwner[1] == 2) return;',
                     '    // show.channelValues[1] = 9;']:
            self.plant_line('stage/FixtureListModel.cpp', '{', line)
        self.plant_line('engine/Playback.cpp', '{', '    m_show.channelValues[1] = 9;')
        self.plant_line('core/ShowModel.cpp', '{', '    checkPriorities(1);')
        self.assertPasses()

    def test_a_planted_public_function_member_is_named(self):
        def plant(case):
            relative, line, below = case
            path, at = self.plant_line(relative, 'public:', line).rsplit(':', 2)[:2]
            return f'{path}:{int(at) + below}: '  # the member's own line
        self.cases([
            ('engine/FrameSender.h', '    std::function<void()> done = [] {};', 0),
            ('core/DisplayThrottle.h', '    std::function<int64_t()> clock;', 0),
            ('engine/FrameSender.h', '    std::function<void(int)> later =\n        [](int) {};', 0),
            ('engine/FrameSender.h', '    struct Job {\n        std::function<void()> run;\n    };', 1),
        ], plant, lambda case, where: self.assertNamedOnce(where + 'public std::function data member'))

    def test_private_function_members_and_parameters_pass(self):
        self.plant_line('engine/FrameSender.h', 'private:', '    std::function<void()> m_done;')
        self.plant_line('engine/FrameSender.h', 'private:', '    void setDone(std::function<void()> done);')
        self.plant_line('engine/FrameSender.h', 'private:', '    struct Job {\n        std::function<void()> run;\n    };')
        self.plant_line('engine/FrameSender.h', 'public:', '    void setLater(std::function<void()> later);')
        self.assertPasses()

    def test_a_planted_include_cycle_inside_a_folder_is_named(self):
        # FrameSender's source includes the output port's header; the port's header including
        # FrameSender's closes a cycle: both of its edges are new.
        where = self.plant('engine/FrameOutputPort.h', 'engine/FrameSender.h')
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stdout)
        lines = result.stdout.splitlines()
        self.assertEqual(len(lines), 2, result.stdout)
        self.assertTrue(lines[0].startswith(f'{where}the include engine/FrameOutputPort -> engine/FrameSender lies '
                                            'on the include cycle FrameOutputPort <-> FrameSender'), lines[0])
        self.assertTrue(lines[1].startswith(f'{self.src / "engine/FrameSender.cpp"}:2: the include '
                                            'engine/FrameSender -> engine/FrameOutputPort'), lines[1])

    def test_a_new_edge_between_two_playback_parts_is_named(self):
        # The listed cycle stays as it is; one part reaching another is an edge it did not have.
        where = self.plant('engine/PlaybackMovement.cpp', 'engine/PlaybackFade.h')
        self.assertIn('the include engine/PlaybackMovement -> engine/PlaybackFade lies on the include cycle '
                      'Playback <-> PlaybackFade <-> PlaybackManager <-> PlaybackMovement', self.assertNamedOnce(where))

    def test_a_listed_edge_that_closes_no_cycle_any_more_is_named(self):
        # The movement's source no longer reaches its owner: two listed edges leave the cycle.
        path = self.src / 'engine/PlaybackMovement.cpp'
        path.write_text('#include "engine/PlaybackMovement.h"\n', encoding='utf-8')
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stdout)
        cycles = self.lists()[3]
        self.assertEqual(result.stdout.splitlines(), [
            f'{cycles}: engine/Playback -> engine/PlaybackMovement lies on no include cycle any more: take it off the list',
            f'{cycles}: engine/PlaybackMovement -> engine/Playback lies on no include cycle any more: take it off the list',
        ])

    def test_a_clock_thread_answer_in_a_window_or_beside_widgets_is_named(self):
        # The grand master's position is read on the frame clock's thread: a window answering it, or
        # a model file that reaches widgets, would be reached from that thread.
        self.cases([
            ('live/ui/GrandMasterWindows.h', 'public:', '    int grandMasterPosition() override { return 100; }',
             'a window folder'),
            ('live/ui/GrandMasterWindows.h', 'public:',
             '    void setMyValuemem(const int32_t *l, int c, const uint64_t *b) override;', 'a window folder'),
            ('live/SubmasterPage.h', '#include <QObject>', '#include <QLabel>', 'a file that includes widgets'),
        ], lambda case: self.plant_line(*case[:3]),
           lambda case, where: self.assertIn("is called on the frame clock's thread and is answered in " + case[3],
                                             self.assertNamedOnce(str(self.src / case[0]))))

    def test_a_comment_promising_later_wiring_is_named(self):
        self.cases([
            ('engine/FrameSender.cpp', '// The faders follow once it is built.'),
            ('palette/ui/frmPalettes.h', '    // Until the shape panel is built the tab stays empty.'),
            ('stage/LayoutSimulation.cpp', '/* The 3D view answers this; it is\n   not built yet. */'),
            ('core/ShowModel.h', '// Shown until the\n// effect window is built.'),
        ], lambda case: self.plant_line(case[0], '#include', case[1]),
           lambda case, where: self.assertNamedOnce(where + 'the comment promises later wiring'))

    def test_a_promise_naming_an_interface_still_waiting_for_its_owner_passes(self):
        # An interface of a part still to come, and a comment that waits for it.
        self.plant_line('engine/PlaybackHooks.h', '#include', 'class PlantedWaitPort\n{\npublic:\n'
                        '    static constexpr std::string_view answeredBy = "visual/lasers";\n};')
        self.plant_line('engine/FrameSender.cpp', '#include',
                        '// The laser output takes the frame once it is built (PlantedWaitPort).')
        self.plant_line('engine/FrameSender.cpp', '#include', 'static const char *plantedText = "once it is built";')
        self.assertPasses()

    def test_a_planted_reach_of_the_whole_playback_manager_is_named(self):
        self.cases([
            ('palette/ui/frmPalettes.cpp', '    auto *m = m_console.find<PlaybackManager>();'),   # a window
            ('stage/LayoutSimulation.cpp', '    auto *m = m_console.find< PlaybackManager >();'),  # a model
            ('stage/FixtureLayout.h', 'inline auto *reach(Console &c) { return c.find<PlaybackManager>(); }'),
        ], lambda case: self.plant_line(case[0], '#include', case[1]),
           lambda case, where: self.assertNamedOnce(where + 'reaches the whole playback manager'))

    def test_the_engine_the_program_the_listed_files_and_comments_may_name_the_manager(self):
        # The skeleton's program and its listed palette install reach it already.
        self.plant_line('engine/FrameSender.cpp', '#include', 'static auto *reach(Console &c) { return c.find<PlaybackManager>(); }')
        self.plant_line('palette/ui/frmPalettes.cpp', '#include', '// not console.find<PlaybackManager>() here')
        self.assertPasses()

    def test_a_listed_file_that_no_longer_reaches_the_manager_is_named(self):
        listed = self.lists()[0]
        listed.write_text(listed.read_text(encoding='utf-8') + 'palette/ui/frmPalettes.cpp\n', encoding='utf-8')
        self.assertEqual(self.assertNamedOnce(str(listed)),
                         f'{listed}: palette/ui/frmPalettes.cpp no longer reaches the playback manager: '
                         'take it off the list\n')

    def test_a_planted_write_of_a_show_model_field_outside_core_is_named(self):
        self.cases([
            ('palette/ui/frmPalettes.cpp', '    m_console.showModel().currentPlayback = 3;', 'currentPlayback'),
            ('stage/LayoutSimulation.cpp', '    show.showChanged = true;', 'showChanged'),
            ('stage/FixtureListModel.cpp', '    ++m_show.fixtureLayoutCount;', 'fixtureLayoutCount'),
            ('stage/ui/fixture.cpp', '    m_console.showModel().currentFilePath += path;', 'currentFilePath'),
            # a field another file may write is still refused in this one
            ('stage/LayoutSimulation.cpp', '    s.roomDimensions = {};', 'roomDimensions'),
        ], lambda case: self.plant_line(case[0], '#include', case[1]),
           lambda case, where: self.assertNamedOnce(where + f'writes ShowModel::{case[2]} outside core'))

    def test_setters_reads_core_and_listed_writes_pass(self):
        self.plant_line('palette/ui/frmPalettes.cpp', '#include', '    m_console.showModel().setCurrentPlayback(3);')
        self.plant_line('stage/LayoutSimulation.cpp', '#include', '    if (show.showChanged == true) {}')
        self.plant_line('core/ShowModel.cpp', '#include', '    show.currentFilePath = path;')
        self.assertPasses()

    def test_a_listed_show_write_no_longer_made_is_named(self):
        listed = self.lists()[1]
        listed.write_text(listed.read_text(encoding='utf-8') + 'palette/ui/frmPalettes.cpp showChanged a reason gone stale\n',
                          encoding='utf-8')
        self.assertEqual(self.assertNamedOnce(str(listed)),
                         f'{listed}: palette/ui/frmPalettes.cpp no longer writes showChanged: take it off the list\n')

    def test_a_planted_name_or_include_of_the_whole_playback_manager_is_named(self):
        self.cases([
            ('palette/ui/frmPalettes.cpp', '#include "engine/PlaybackManager.h"'),         # the header
            ('stage/LayoutSimulation.cpp', 'static int count(const PlaybackManager &m);'),  # a parameter
            ('stage/FixtureLayout.h', 'class PlaybackManager;'),                         # a declaration
        ], lambda case: self.plant_line(case[0], '#include', case[1]),
           lambda case, where: self.assertNamedOnce(where + 'names the whole playback manager'))

    def test_a_comment_naming_the_manager_outside_the_lists_passes(self):
        self.plant_line('palette/ui/frmPalettes.cpp', '#include', '// the PlaybackManager answers this')
        self.assertPasses()

    def test_a_file_on_the_names_list_that_no_longer_names_the_manager_is_named(self):
        names = self.lists()[2]
        names.write_text('palette/ui/frmPalettes.cpp\n', encoding='utf-8')
        self.assertEqual(self.assertNamedOnce(str(names)),
                         f'{names}: palette/ui/frmPalettes.cpp no longer names the playback manager: '
                         'take it off the list\n')

    def test_a_menu_opening_handler_without_the_engine_is_named(self):
        where = self.plant_line('core/ui/MainMenus.cpp', '{',
                                '    connect(m, &QMenu::aboutToShow, this, &MainMenus::planted);')
        self.assertNamedOnce(where + "a menu's opening signal answered without the engine")
        self.setUp()
        self.plant_line('core/ui/MainMenus.cpp', '{',
                        '    connect(m, &QMenu::aboutToHide, this,\n            EngineLock::asEnginePart([] {}));')
        self.assertPasses()

    def edit_readme(self, folder, change):
        path = self.src / folder / 'README.md'
        text = path.read_text(encoding='utf-8')
        changed = change(text)
        self.assertNotEqual(changed, text, f'the planted change of {path} changes nothing')
        path.write_text(changed, encoding='utf-8')
        return path

    def test_each_planted_document_fault_is_named(self):
        def longer(text):  # one line past a screen
            lines = text.splitlines()
            return '\n'.join(lines + ['more'] * (51 - len(lines))) + '\n'

        def without(heading):
            return lambda text: text.replace(heading + '\n', '')

        def plant(case):
            _, folder, change, _ = case
            if folder is None:
                self.architecture.write_text('x' * 24001, encoding='utf-8')
                return str(self.architecture)
            return str(self.edit_readme(folder, change))

        self.cases([
            ('ARCHITECTURE.md over its size', None, None, 'bytes, more than 24000'),
            ('a README past one screen', 'engine', longer, '51 lines, more than one screen'),
            ('a heading missing', 'stage', without('## What it asks'), 'no "## What it asks" heading'),
            ('a heading renamed', 'core', lambda t: t.replace('## What it holds', '## Holds'),
             'no "## What it holds" heading'),
            ('no "Includes directly:" line', 'engine',
             lambda t: '\n'.join(l for l in t.splitlines() if not l.startswith('Includes directly:')) + '\n',
             'no "Includes directly:" line'),
            ('a folder it does not include named', 'profiles',
             lambda t: t.replace('`core`, `engine`', '`core`, `maintenance`, `engine`'),
             '"Includes directly:" names platform, core, maintenance, engine; its files include platform, core, engine'),
            ('a folder it includes left out', 'stage',
             lambda t: t.replace(', `engine`', ''), 'its files include platform, core, engine'),
        ], plant, lambda case, where: self.assertIn(case[3], self.assertNamedOnce(where)))

    def test_a_readme_goes_stale_when_its_folder_includes_another_earlier_folder(self):
        # An include the layer order allows, of a folder the README does not name.
        self.plant('profiles/ProfileText.cpp', 'maintenance/ShowBackup.h')
        self.assertIn('its files include platform, core, maintenance, engine',
                      self.assertNamedOnce(f'{self.src / "profiles" / "README.md"}:'))

    def test_documents_at_their_limits_pass(self):
        self.architecture.write_text('x' * 24000, encoding='utf-8')

        def fifty(text):
            lines = text.splitlines()
            return '\n'.join(lines + [''] * (50 - len(lines))) + '\n'
        self.edit_readme('engine', fifty)
        # The folders may be named in any words, order and number of lines.
        self.edit_readme('maintenance', lambda t: t.replace('Includes directly: `platform`, `core`.',
                                                            'Includes directly: core and\nplatform (nothing else).'))
        self.assertPasses()

    def test_a_function_longer_than_75_lines_is_named_and_other_long_blocks_pass(self):
        def body(lines):
            return '\n'.join(f'    plantedSum += {i};' for i in range(lines))
        # (what is planted, whether it is named): the count runs from the opening brace's line to the
        # closing brace's, so a body of 74 statements is 76 lines.
        cases = [
            ('int plantedLong()\n{\n    int plantedSum = 0;\n' + body(72) + '\n    return plantedSum;\n}', True),
            ('int plantedLimit()\n{\n    int plantedSum = 0;\n' + body(71) + '\n    return plantedSum;\n}', False),
            ('void plantedBraceOnHeadLine(int &plantedSum) {\n' + body(74) + '\n}', True),
            ('int plantedWithBraces()\n{\n    int plantedSum = 0; /* { { */\n    const char *t = "{{";\n'
             '    if (t) {\n' + body(69) + '\n    }\n    return plantedSum;\n}', True),
            # A long table or class body is no function.
            ('const int plantedTable[] = {\n' + ',\n'.join(f'    {i}' for i in range(90)) + '\n};', False),
            ('struct PlantedLong {\n' + '\n'.join(f'    int m{i} = 0;' for i in range(90)) + '\n};', False),
        ]
        # All planted in one file, one after the other: the check names exactly the long ones, by the
        # line of the body's opening brace.
        expected = []
        for text, named in cases:
            where = self.plant_at_end('engine/FrameSender.cpp', text)
            path, line = where.rsplit(':', 2)[:2]
            brace = int(line) + next(i for i, l in enumerate(text.split('\n')) if '{' in l)
            if named:
                expected.append(f'{path}:{brace}: the function runs 76 lines (more than 75): split it into named pieces')
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertEqual(result.stdout.splitlines(), expected)

    def test_members_of_a_class_in_a_file_not_named_after_it_are_named(self):
        # (file, what is planted, named): a member defined away from its class's files is named; one
        # in a file whose name starts with the class's, or of a class one file declares and defines,
        # passes.
        cases = [
            ('engine/Playback.cpp', 'int FrameSender::plantedCount() const\n{\n    return 0;\n}', True),
            ('stage/LayoutSimulation.cpp', 'void clsPalettePreset::plantedLookup()\n{\n}', True),
            ('engine/Playback.cpp', 'Playback::Planted::Planted() = default;', False),
            ('engine/FrameSenderPlanted.cpp', 'void FrameSender::plantedTap()\n{\n}', False),
            ('engine/PlantedLocal.cpp', 'namespace {\nstruct PlantedWalk {\n    void step();\n};\n}\n'
                                        'void PlantedWalk::step()\n{\n}', False),
        ]
        expected = []
        for relative, text, named in cases:
            where = self.plant_at_end(relative, text)
            if named:
                owner = text.split('::')[0].split()[-1]
                expected.append(where + f'defines members of {owner} in a file whose name does not start with {owner}')
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stdout)
        lines = result.stdout.splitlines()
        self.assertEqual(len(lines), len(expected), result.stdout)
        for line, prefix in zip(sorted(lines), sorted(expected)):
            self.assertTrue(line.startswith(prefix), line)


if __name__ == '__main__':
    unittest.main()
