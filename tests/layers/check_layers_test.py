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
        self.architecture = pathlib.Path(self.scratch.name) / 'ARCHITECTURE.md'
        shutil.copy(ROOT / 'ARCHITECTURE.md', self.architecture)
        self.fresh_copy()

    def fresh_copy(self):
        self.src = pathlib.Path(self.scratch.name) / 'src'
        shutil.rmtree(self.src, ignore_errors=True)
        shutil.copytree(ROOT / 'src', self.src)

    def run_check(self, *more):
        return subprocess.run([sys.executable, str(SCRIPT), str(self.src), str(self.cmakelists), *map(str, more)],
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


    def plant_line(self, relative, after, line):
        """Puts `line` after the first line holding `after`; returns the file:line prefix of it."""
        path = self.src / relative
        lines = path.read_text(encoding='utf-8').splitlines()
        at = next(i for i, l in enumerate(lines) if after in l) + 1
        lines.insert(at, line)
        path.write_text('\n'.join(lines) + '\n', encoding='utf-8')
        return f'{path}:{at + 1}: '

    def test_each_planted_patch_write_is_named(self):
        cases = [
            ('    show.fixtureCount = 3;', 'stage/FixtureListModel.cpp'),
            ('    show.fixtureStartChannel[1] = 9;', 'stage/FixtureListModel.cpp'),
            ('    ++m_show.fixtureCount;', 'stage/FixtureListModel.cpp'),
            ('    show.channelFunction[c].clear();', 'stage/FixtureListModel.cpp'),
            ('    std::swap(show.fixtureName[1], show.fixtureName[2]);', 'stage/FixtureListModel.cpp'),
            ('    s->channelFixture.assign(10, 0);', 'stage/FixtureListModel.cpp'),
        ]
        for line, relative in cases:
            with self.subTest(line=line):
                self.fresh_copy()
                where = self.plant_line(relative, '{', line)
                result = self.run_check()
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertEqual(result.stdout.count('\n'), 1, result.stdout)
                self.assertTrue(result.stdout.startswith(where), result.stdout)

    def test_patch_writes_inside_an_edit_scope_or_core_pass(self):
        self.plant_line('stage/FixtureListModel.cpp', '{', '    ShowModel::PatchEdit edit(show); show.fixtureCount = 3;')
        self.plant_line('core/ShowModel.cpp', '{', '    fixtureStartChannel[1] = 9;')
        self.plant_line('stage/FixtureListModel.cpp', '{', '    if (show.fixtureCount == 3) return; // show.fixtureCount = 3;')
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout)


    def test_each_planted_live_write_or_priority_question_is_named(self):
        cases = [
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
        ]
        for line, what in cases:
            with self.subTest(line=line):
                self.fresh_copy()
                where = self.plant_line('stage/FixtureListModel.cpp', '{', line)
                result = self.run_check()
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertEqual(result.stdout.count('\n'), 1, result.stdout)
                self.assertTrue(result.stdout.startswith(where + what), result.stdout)

    def test_live_reads_and_the_engines_own_writes_pass(self):
        for line in ['    const int v = show.channelValues[1];',
                     '    const int32_t *values = show.channelValues.data();',
                     '    std::copy_n(show.channelValues.begin(), 3, saved.begin());',
                     '    if (show.channelOwner[1] == 2) return;',
                     '    // show.channelValues[1] = 9;']:
            self.plant_line('stage/FixtureListModel.cpp', '{', line)
        self.plant_line('engine/Playback.cpp', '{', '    m_show.channelValues[1] = 9;')
        self.plant_line('core/ShowModel.cpp', '{', '    checkPriorities(1);')
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout)


    def test_a_planted_public_function_member_is_named(self):
        cases = [
            ('engine/FrameSender.h', 'class FrameSender', '    std::function<void()> done = [] {};'),
            ('core/DisplayThrottle.h', 'class DisplayThrottle', '    std::function<int64_t()> clock;'),
            ('engine/FrameSender.h', 'class FrameSender', '    std::function<void(int)> later =\n        [](int) {};'),
        ]
        for relative, after, line in cases:
            with self.subTest(relative=relative):
                self.fresh_copy()
                path = self.src / relative
                lines = path.read_text(encoding='utf-8').splitlines()
                at = next(i for i, l in enumerate(lines) if l.startswith(after))
                at = next(i for i in range(at, len(lines)) if lines[i].strip() == 'public:') + 1
                lines.insert(at, line)
                path.write_text('\n'.join(lines) + '\n', encoding='utf-8')
                result = self.run_check()
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertTrue(result.stdout.startswith(f'{path}:{at + 1}: public std::function'), result.stdout)

    def test_private_function_members_and_parameters_pass(self):
        path = self.src / 'engine/FrameSender.h'
        lines = path.read_text(encoding='utf-8').splitlines()
        at = next(i for i, l in enumerate(lines) if l.strip() == 'private:') + 1
        lines.insert(at, '    std::function<void()> m_done;')
        lines.insert(at, '    void setDone(std::function<void()> done);')
        lines.insert(at, '    struct Job {\n        std::function<void()> run;\n    };')
        path.write_text('\n'.join(lines) + '\n', encoding='utf-8')
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_a_function_member_of_a_struct_in_a_public_part_is_named(self):
        path = self.src / 'engine/FrameSender.h'
        lines = path.read_text(encoding='utf-8').splitlines()
        at = next(i for i, l in enumerate(lines) if l.strip() == 'public:') + 1
        lines[at:at] = ['    struct Job {', '        std::function<void()> run;', '    };']
        path.write_text('\n'.join(lines) + '\n', encoding='utf-8')
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn(f'{path}:{at + 2}: public std::function data member Job::run', result.stdout)


    def test_a_planted_include_cycle_inside_a_folder_is_named(self):
        # FrameSender's source already includes the output port's header; the port's header
        # including FrameSender's closes a cycle.
        self.plant('engine/FrameOutputPort.h', 'engine/FrameSender.h')
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn(f'{self.src / "engine"}: include cycle: FrameOutputPort <-> FrameSender', result.stdout)

    def test_a_clock_thread_answer_in_a_window_or_beside_widgets_is_named(self):
        # The grand master's position is read on the frame clock's thread: a window answering it, or
        # a model file that reaches widgets, would be reached from that thread.
        cases = [
            ('live/ui/SubmasterPageWindows.h', '    int grandMasterPosition() override { return 100; }', 'a window folder'),
            ('live/ui/GrandMasterWindows.h',
             '    void setMyValuemem(const int32_t *l, int c, const uint64_t *b) override;', 'a window folder'),
            ('live/SubmasterPage.h', '#include <QLabel>', 'a file that includes widgets'),
        ]
        for relative, line, where_said in cases:
            with self.subTest(line=line):
                self.fresh_copy()
                path = self.src / relative
                text = path.read_text(encoding='utf-8')
                anchor = 'public:\n' if 'override' in line else '#include <QObject>\n'
                path.write_text(text.replace(anchor, anchor + line + '\n', 1), encoding='utf-8')
                result = self.run_check()
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn("is called on the frame clock's thread and is answered in " + where_said, result.stdout)

    def test_a_comment_promising_later_wiring_is_named(self):
        cases = [
            ('engine/FrameSender.cpp', '// The faders follow once it is built.'),
            ('palette/ui/frmPalettes.h', '    // Until the shape panel is built the tab stays empty.'),
            ('stage/FixtureLayout.cpp', '/* The 3D view answers this; it is\n   not built yet. */'),
            ('core/ShowModel.h', '// Shown until the\n// effect window is built.'),
        ]
        for relative, comment in cases:
            with self.subTest(comment=comment):
                self.fresh_copy()
                where = self.plant_line(relative, '#include', comment)
                result = self.run_check()
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertEqual(result.stdout.count('\n'), 1, result.stdout)
                self.assertTrue(result.stdout.startswith(where + 'the comment promises later wiring'), result.stdout)

    def test_a_promise_naming_an_interface_still_waiting_for_its_owner_passes(self):
        # An interface of a part still to come, and a comment that waits for it.
        self.plant_line('engine/PlaybackHooks.h', '#include', 'class PlantedWaitPort\n{\npublic:\n'
                        '    static constexpr std::string_view answeredBy = "visual/lasers";\n};')
        self.plant_line('engine/FrameSender.cpp', '#include',
                        '// The laser output takes the frame once it is built (PlantedWaitPort).')
        self.plant_line('engine/FrameSender.cpp', '#include', 'static const char *plantedText = "once it is built";')
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_a_planted_reach_of_the_whole_playback_manager_is_named(self):
        cases = [
            ('palette/ui/frmPalettes.cpp', '    auto *m = m_console.find<PlaybackManager>();'),   # a window
            ('presets/clsPalettePresetEvents.cpp', '    auto *m = m_console.find< PlaybackManager >();'),  # a model
            ('stage/FixtureLayout.h', 'inline auto *reach(Console &c) { return c.find<PlaybackManager>(); }'),
        ]
        for relative, line in cases:
            with self.subTest(relative=relative):
                self.fresh_copy()
                where = self.plant_line(relative, '#include', line)
                result = self.run_check()
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertEqual(result.stdout.count('\n'), 1, result.stdout)
                self.assertTrue(result.stdout.startswith(where + 'reaches the whole playback manager'), result.stdout)

    def test_the_engine_the_program_the_listed_files_and_comments_may_name_the_manager(self):
        self.plant_line('engine/FrameSender.cpp', '#include', 'static auto *reach(Console &c) { return c.find<PlaybackManager>(); }')
        self.plant_line('app/MainStartup.cpp', '#include', 'static auto *reach(Console &c) { return c.find<PlaybackManager>(); }')
        self.plant_line('shapes/ui/ShapesInstall.cpp', '#include', 'static auto *reach(Console &c) { return c.find<PlaybackManager>(); }')
        self.plant_line('palette/ui/frmPalettes.cpp', '#include', '// not console.find<PlaybackManager>() here')
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_a_listed_file_that_no_longer_reaches_the_manager_is_named(self):
        listed = pathlib.Path(self.scratch.name) / 'engine-reach.txt'
        shutil.copy(ROOT / 'scripts' / 'engine-reach.txt', listed)
        with listed.open('a', encoding='utf-8') as f:
            f.write('palette/ui/frmPalettes.cpp\n')
        result = self.run_check(listed)
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertEqual(result.stdout, f'{listed}: palette/ui/frmPalettes.cpp no longer reaches the playback '
                                        'manager: take it off the list\n')

    def test_a_planted_write_of_a_show_model_field_outside_core_is_named(self):
        cases = [
            ('palette/ui/frmPalettes.cpp', '    m_console.showModel().currentPlayback = 3;', 'currentPlayback'),
            ('stage/FixtureProperties.cpp', '    show.showChanged = true;', 'showChanged'),
            ('presets/clsPalettePresetEvents.cpp', '    ++m_show.fixtureLayoutCount;', 'fixtureLayoutCount'),
            ('automation/ui/Scheduler.cpp', '    m_console.showModel().currentFilePath += path;', 'currentFilePath'),
            # a field another file may write is still refused in this one
            ('patch/FixtureGroups.cpp', '    s.fixtureLayoutCount = 0;', 'fixtureLayoutCount'),
        ]
        for relative, line, field in cases:
            with self.subTest(relative=relative):
                self.fresh_copy()
                where = self.plant_line(relative, '#include', line)
                result = self.run_check()
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertEqual(result.stdout.count('\n'), 1, result.stdout)
                self.assertTrue(result.stdout.startswith(where + f'writes ShowModel::{field} outside core'), result.stdout)

    def test_setters_reads_core_and_listed_writes_pass(self):
        self.plant_line('palette/ui/frmPalettes.cpp', '#include', '    m_console.showModel().setCurrentPlayback(3);')
        self.plant_line('stage/FixtureProperties.cpp', '#include', '    if (show.showChanged == true) {}')
        self.plant_line('core/ShowFileFlows.cpp', '#include', '    show.currentFilePath = path;')
        self.plant_line('visual/VisualiserScene.cpp', '#include', '    m_show.roomDimensions = {1, 2, 3};')
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_a_listed_show_write_no_longer_made_is_named(self):
        listed = pathlib.Path(self.scratch.name) / 'show-writes.txt'
        shutil.copy(ROOT / 'scripts' / 'show-writes.txt', listed)
        with listed.open('a', encoding='utf-8') as f:
            f.write('palette/ui/frmPalettes.cpp showChanged a reason gone stale\n')
        result = self.run_check(ROOT / 'scripts' / 'engine-reach.txt', listed)
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertEqual(result.stdout, f'{listed}: palette/ui/frmPalettes.cpp no longer writes showChanged: '
                                        'take it off the list\n')

    def test_a_planted_name_or_include_of_the_whole_playback_manager_is_named(self):
        cases = [
            ('palette/ui/frmPalettes.cpp', '#include "engine/PlaybackManager.h"'),             # the header
            ('presets/clsPalettePresetEvents.cpp', 'static int count(const PlaybackManager &m);'),  # a parameter
            ('stage/FixtureLayout.h', 'class PlaybackManager;'),                             # a declaration
        ]
        for relative, line in cases:
            with self.subTest(relative=relative):
                self.fresh_copy()
                where = self.plant_line(relative, '#include', line)
                result = self.run_check()
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertEqual(result.stdout.count('\n'), 1, result.stdout)
                self.assertTrue(result.stdout.startswith(where + 'names the whole playback manager'), result.stdout)

    def test_a_comment_naming_the_manager_outside_the_lists_passes(self):
        self.plant_line('palette/ui/frmPalettes.cpp', '#include', '// the PlaybackManager answers this')
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_a_file_on_the_names_list_that_no_longer_names_the_manager_is_named(self):
        reach = pathlib.Path(self.scratch.name) / 'engine-reach.txt'
        shutil.copy(ROOT / 'scripts' / 'engine-reach.txt', reach)
        names = pathlib.Path(self.scratch.name) / 'engine-names.txt'
        shutil.copy(ROOT / 'scripts' / 'engine-names.txt', names)
        with names.open('a', encoding='utf-8') as f:
            f.write('palette/ui/frmPalettes.cpp\n')
        result = self.run_check(reach, ROOT / 'scripts' / 'show-writes.txt', names)
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertEqual(result.stdout, f'{names}: palette/ui/frmPalettes.cpp no longer names the playback '
                                        'manager: take it off the list\n')

    def test_a_menu_opening_handler_without_the_engine_is_named(self):
        where = self.plant_line('core/ui/MainMenus.cpp', '#include',
                                '    connect(m, &QMenu::aboutToShow, this, &MainMenus::planted);')
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertTrue(result.stdout.startswith(where + "a menu's opening signal answered without the engine"),
                        result.stdout)
        self.fresh_copy()
        self.plant_line('core/ui/MainMenus.cpp', '#include',
                        '    connect(m, &QMenu::aboutToHide, this,\n            EngineLock::asEnginePart([] {}));')
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout)

    def edit_readme(self, folder, change):
        path = self.src / folder / 'README.md'
        path.write_text(change(path.read_text(encoding='utf-8')), encoding='utf-8')
        return path

    def test_each_planted_document_fault_is_named(self):
        def longer(text):  # one line past a screen
            lines = text.splitlines()
            return '\n'.join(lines + ['more'] * (51 - len(lines))) + '\n'

        def without(heading):
            return lambda text: text.replace(heading + '\n', '')

        cases = [
            ('ARCHITECTURE.md over its size', None, None, 'bytes, more than 24000'),
            ('a README past one screen', 'engine', longer, '51 lines, more than one screen'),
            ('a heading missing', 'stage', without('## What it asks'), 'no "## What it asks" heading'),
            ('a heading renamed', 'core', lambda t: t.replace('## What it holds', '## Holds'),
             'no "## What it holds" heading'),
            ('no "Includes directly:" line', 'patch',
             lambda t: '\n'.join(l for l in t.splitlines() if not l.startswith('Includes directly:')) + '\n',
             'no "Includes directly:" line'),
            ('a folder it does not include named', 'profiles',
             lambda t: t.replace('Includes directly: `platform`, `core`, `engine`.',
                                 'Includes directly: `platform`, `core`, `maintenance`, `engine`.'),
             '"Includes directly:" names platform, core, maintenance, engine; its files include platform, core, engine'),
            ('a folder it includes left out', 'stage',
             lambda t: t.replace('`engine`, ', '', 1), 'its files include platform, core, engine'),
        ]
        for name, folder, change, message in cases:
            with self.subTest(name):
                self.fresh_copy()
                shutil.copy(ROOT / 'ARCHITECTURE.md', self.architecture)
                if folder is None:
                    path = self.architecture
                    path.write_text(path.read_text(encoding='utf-8') + 'x' * 24001, encoding='utf-8')
                else:
                    path = self.edit_readme(folder, change)
                result = self.run_check()
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertEqual(result.stdout.count('\n'), 1, result.stdout)
                self.assertTrue(result.stdout.startswith(f'{path}'), result.stdout)
                self.assertIn(message, result.stdout)

    def test_a_readme_goes_stale_when_its_folder_includes_another_earlier_folder(self):
        # An include the layer order allows, of a folder the README does not name.
        self.plant('profiles/ProfileText.cpp', 'maintenance/ShowBackup.h')
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertEqual(result.stdout.count('\n'), 1, result.stdout)
        self.assertIn(f'{self.src / "profiles" / "README.md"}:', result.stdout)
        self.assertIn('its files include platform, core, maintenance, engine', result.stdout)

    def test_documents_at_their_limits_pass(self):
        size = self.architecture.stat().st_size
        self.architecture.write_text(self.architecture.read_text(encoding='utf-8') + 'x' * (24000 - size),
                                     encoding='utf-8')
        self.assertEqual(self.architecture.stat().st_size, 24000)

        def fifty(text):
            lines = text.splitlines()
            return '\n'.join(lines + [''] * (50 - len(lines))) + '\n'
        self.edit_readme('engine', fifty)
        # The folders may be named in any words, order and number of lines.
        self.edit_readme('profiles', lambda t: t.replace('Includes directly: `platform`, `core`.',
                                                         'Includes directly: core and\nplatform (nothing else).'))
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout)

    def plant_at_end(self, relative, text):
        """Appends `text` to the file; returns the file:line prefix of its first line."""
        path = self.src / relative
        lines = path.read_text(encoding='utf-8').splitlines()
        path.write_text('\n'.join(lines + text.split('\n')) + '\n', encoding='utf-8')
        return f'{path}:{len(lines) + 1}: '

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
        # All planted in one copy, one after the other: the check names exactly the long ones, by the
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
            ('engine/PlaybackManager.cpp', 'int FrameSender::plantedCount() const\n{\n    return 0;\n}', True),
            ('presets/PresetFile.cpp', 'void clsPalettePreset::plantedLookup()\n{\n}', True),
            ('engine/PlaybackManager.cpp', 'PlaybackManager::Planted::Planted() = default;', False),
            ('engine/FrameSenderPlanted.cpp', 'void FrameSender::plantedTap()\n{\n}', False),
            ('engine/PlantedLocal.cpp', 'namespace {\nstruct PlantedWalk {\n    void step();\n};\n}\n'
                                        'void PlantedWalk::step()\n{\n}', False),
        ]
        expected = []
        for relative, text, named in cases:
            path = self.src / relative
            if not path.exists():
                path.write_text('', encoding='utf-8')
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
