// The flat shortcut window on a real playback manager: a press loads the bound file into the playback
// its first record names (never more than one new playback), a missing file unbinds the button, drops
// bind files below Sequences only, the arrangements, the numbers, the font size and the keypad entry.
#include "common/TestFiles.h"
#include "core/MainState.h"
#include "core/ShowModel.h"
#include "engine/Playback.h"
#include "engine/PlaybackManager.h"
#include "engine/SequenceFile.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "programming/MainEventCollection.h"
#include "programming/PlaybackProgramming.h"
#include "triggers/ShortcutWindow.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Holds the real objects in order of dependence: members are destroyed from last to first, so the
// window goes before the programming, events and manager, and those go before the hooks, prompter
// and show they were built on.
struct ShortcutWindowRig {
    QTemporaryDir dir;
    ShowModel show;
    MainState state;
    ScriptedPrompter prompter;
    HookRegistry hooks;
    std::unique_ptr<PlaybackManager> manager;
    std::unique_ptr<MainEventCollection> events;
    std::unique_ptr<PlaybackProgramming> programming;
    HookRegistration editing;
    std::unique_ptr<ShortcutWindow> window;

    ShortcutWindowRig()
    {
        show.showName = QStringLiteral("Club");
        manager = std::make_unique<PlaybackManager>(show, prompter, hooks);
        events = std::make_unique<MainEventCollection>(show, prompter);
        programming = std::make_unique<PlaybackProgramming>(
            PlaybackProgramming::Faces{manager->queries(), manager->commands(), *manager,
                                       manager->consoleClock(), show, prompter},
            *events, dir.path(), hooks);
        // The returned registration keeps the programming object installed as the editing hook, so
        // it has to be stored and not dropped.
        editing = hooks.install<PlaybackEditing>(*programming);
        // Playbacks 1 to 8 exist from the start, so the next new one is number 9.
        for (int n = 1; n <= 8; ++n)
            manager->commands().clkAddPlaybackControl(n, false, false, false);
        window = std::make_unique<ShortcutWindow>(show, state, manager->queries(), manager->commands(), prompter, hooks,
                                                  dir.path());
        window->setProgramming(programming.get());
        // The window is loaded once with no bindings; tests that bind a button directly in the
        // show call this again before they press it.
        window->Form_Load();
    }
    // The body runs before any member is destroyed, so the hook is withdrawn while the window and
    // the programming object still exist.
    ~ShortcutWindowRig() { editing.reset(); }

    QString sequences() const { return dir.filePath(QStringLiteral("Sequences")); }
    // A one-step sequence below Sequences whose first record names a target playback.
    QString sequence(const QString &relative, const QString &target)
    {
        SequenceFile file = SequenceFile::blank(1, 1);
        file.targetPlayback = target;
        const QString path = sequences() + QLatin1Char('/') + relative;
        // The relative path may contain folders, as in Gala/Extra/Run.ASQ, and these must exist
        // before the file is written.
        QDir().mkpath(QFileInfo(path).path());
        // This has to be EXPECT: a fatal ASSERT returns without a value and does not compile in a
        // function that returns a string.
        EXPECT_TRUE(file.write(path, nullptr));
        return path;
    }
    void bind(int button, const QString &relative)
    {
        // Files are stored one place above the button number: button 3 uses index 4 and button 7
        // uses index 8. The checks on sequenceShortcutFiles below count the same way.
        show.sequenceShortcutFiles[size_t(button + 1)] = relative;
    }
    void press(int button) { window->ShortcutCommand_MouseDown(button, 1, 0, 0, 0); }
    // An empty result can mean either that the playback does not exist or that it has no file.
    QString loadedOn(int playback) const
    {
        const Playback *p = manager->registry().findPlayback(playback);
        return p ? p->theSequenceFilename : QString();
    }
};
} // namespace

// Pairs a target as stored in the file with the playback that must receive it. 0, text and 40000
// fall back to playback 1, while 5000 lies past the eight existing ones and gets the new playback
// 9.
TEST(ShortcutWindow, APressLoadsIntoTheTargetPlaybackAndMakesItCurrent)
{
    const struct {
        const char *target;
        int playback;
    } cases[] = {{"4", 4}, {"0", 1}, {"abc", 1}, {"40000", 1}, {"5000", 9}};
    for (const auto &c : cases) {
        // A rig for each case keeps the count at eight before the press, even after a case that
        // added a playback.
        ShortcutWindowRig rig;
        const QString path = rig.sequence(QStringLiteral("Run.ASQ"), QString::fromLatin1(c.target));
        rig.bind(3, QStringLiteral("Run.ASQ"));
        rig.window->Form_Load();
        rig.press(3);
        EXPECT_EQ(rig.loadedOn(c.playback), path) << c.target;
        EXPECT_EQ(rig.show.currentPlayback, c.playback) << c.target;
        // A far target makes one new playback, never thousands.
        EXPECT_EQ(rig.manager->registry().DocumentCount(), c.playback == 9 ? 9 : 8) << c.target;
    }
}

// The file is bound but never written, so the press finds nothing to load; the button then returns
// to its plain numbered caption.
TEST(ShortcutWindow, AMissingFileUnbindsTheButtonAfterSayingSo)
{
    ShortcutWindowRig rig;
    rig.bind(7, QStringLiteral("Gone.ASQ"));
    rig.window->Form_Load();
    rig.press(7);
    EXPECT_EQ(rig.prompter.shown.front().text, ShortcutWindow::MissingFile);
    EXPECT_TRUE(rig.show.sequenceShortcutFiles[8].isEmpty());
    EXPECT_EQ(rig.window->button(7).colour, ShortcutWindow::RemovedColour);
    EXPECT_EQ(rig.window->button(7).caption, QStringLiteral("Sequence 7"));
}

// Two valid files, one of the wrong type and one outside Sequences are dropped together, so a
// refused file must not undo the accepted ones.
TEST(ShortcutWindow, DropsBindFilesBelowSequencesOnlyAndAPressLoadsThem)
{
    ShortcutWindowRig rig;
    const QString run = rig.sequence(QStringLiteral("Gala/Extra/Run.ASQ"), QStringLiteral("2"));
    const QString top = rig.sequence(QStringLiteral("Top.ASQ"), QStringLiteral("2"));
    writeAll(rig.dir.filePath(QStringLiteral("Outside.ASQ")), "x");
    // Dropped files fill the buttons upwards from 10, so run and top land at indexes 11 and 12.
    // The two refused files leave 13 and 14 empty.
    rig.window->ShortcutCommand_OLEDragDrop(10, {run, top, rig.dir.filePath(QStringLiteral("song.wav")),
                                                 rig.dir.filePath(QStringLiteral("Outside.ASQ"))});
    // The path is stored relative to Sequences and with backslashes; the press at the end proves
    // that it still leads back to the file.
    EXPECT_EQ(rig.show.sequenceShortcutFiles[11], QStringLiteral("Gala\\Extra\\Run.ASQ"));
    EXPECT_EQ(rig.show.sequenceShortcutFiles[12], QStringLiteral("Top.ASQ"));
    EXPECT_TRUE(rig.show.sequenceShortcutFiles[13].isEmpty());
    EXPECT_TRUE(rig.show.sequenceShortcutFiles[14].isEmpty());
    // One message for each refused file, in drop order: first the wav, which is never created and
    // fails by its type, then the existing file outside Sequences.
    ASSERT_EQ(rig.prompter.shown.size(), 2u);
    EXPECT_EQ(rig.prompter.shown[0].text, ShortcutWindow::WrongType);
    EXPECT_TRUE(rig.prompter.shown[1].text.startsWith(QStringLiteral("Error in dropping file ")));
    EXPECT_EQ(rig.window->button(10).caption, QStringLiteral("Run"));
    EXPECT_EQ(rig.window->button(10).colour, ShortcutWindow::BoundColour);
    rig.press(10);
    EXPECT_EQ(rig.loadedOn(2), run);
}

TEST(ShortcutWindow, ArrangementsNumbersAndFontSize)
{
    ShortcutWindowRig rig;
    rig.bind(4, QStringLiteral("delta.ASQ"));
    rig.bind(30, QStringLiteral("Alpha.ASQ"));
    rig.bind(200, QStringLiteral("Charlie.ASQ"));
    rig.window->arrangeAlpha_Click();
    // Indexes 2 to 4 are buttons 1 to 3: the sort also closes the gaps between buttons 4, 30 and
    // 200.
    const QStringList sorted = {rig.show.sequenceShortcutFiles[2], rig.show.sequenceShortcutFiles[3],
                                rig.show.sequenceShortcutFiles[4]};
    EXPECT_EQ(sorted, (QStringList{"Alpha.ASQ", "Charlie.ASQ", "delta.ASQ"}));
    EXPECT_TRUE(rig.show.sequenceShortcutFiles[5].isEmpty());
    // Index 201 belongs to button 200, whose file has moved to button 2 and must not stay behind
    // as a duplicate.
    EXPECT_TRUE(rig.show.sequenceShortcutFiles[201].isEmpty());

    // By playback: unreadable files and playback 0 first, then 1 .. 8, each in button order.
    rig.sequence(QStringLiteral("Alpha.ASQ"), QStringLiteral("3"));
    // delta.ASQ is deliberately not written, so it counts as unreadable and leads; Charlie with
    // target 1 and Alpha with target 3 follow.
    rig.sequence(QStringLiteral("Charlie.ASQ"), QStringLiteral("1"));
    rig.window->arrangeChaser_Click();
    EXPECT_EQ(rig.show.sequenceShortcutFiles[2], QStringLiteral("delta.ASQ"));
    EXPECT_EQ(rig.show.sequenceShortcutFiles[3], QStringLiteral("Charlie.ASQ"));
    EXPECT_EQ(rig.show.sequenceShortcutFiles[4], QStringLiteral("Alpha.ASQ"));

    rig.window->showSeqeuenceNumberClick_Click();
    // The number goes before the name of a bound button only; button 9 is unbound and keeps its
    // usual caption.
    EXPECT_EQ(rig.window->button(3).caption, QStringLiteral("3-Alpha"));
    EXPECT_EQ(rig.window->button(9).caption, QStringLiteral("Sequence 9"));

    const QString ruz = rig.dir.filePath(QStringLiteral("ruz.ini"));
    // Zero, too large, negative and not a number: each stored size must be replaced by 10 when the
    // window loads.
    for (const char *stored : {"0", "30", "-2", "abc"}) {
        IniFile::write(ruz, QStringLiteral("Windows"), QStringLiteral("ShortcutsFont"), QLatin1String(stored));
        rig.window->Form_Load();
        EXPECT_EQ(rig.window->fontSize(), 10) << stored;
    }
    rig.window->increseFont_Click();
    // The step starts from the 10 in use, not from the stored "abc", and is written to the ini at
    // once.
    EXPECT_EQ(IniFile::read(ruz, QStringLiteral("Windows"), QStringLiteral("ShortcutsFont")), QStringLiteral("11"));
}

// Key codes from 96 up are the keypad digits and 13 is Enter, so the sequence 4, 2, Enter names
// button 42.
TEST(ShortcutWindow, KeypadEntryPressesTheButtonItNames)
{
    ShortcutWindowRig rig;
    const QString path = rig.sequence(QStringLiteral("Run.ASQ"), QStringLiteral("2"));
    rig.bind(42, QStringLiteral("Run.ASQ"));
    rig.window->Form_Load();
    // The first entry goes after the window's caption: not a number, it only clears the entry.
    for (int key : {96 + 4, 96 + 2, 13})
        rig.window->Form_KeyDown(key, 0);
    EXPECT_TRUE(rig.loadedOn(2).isEmpty());
    EXPECT_TRUE(rig.window->caption().isEmpty());
    // Keypad digits stay with the window for the entry, while a letter such as Q is passed on to
    // the commands.
    EXPECT_FALSE(rig.window->keyGoesToCommands(96 + 4));
    EXPECT_TRUE(rig.window->keyGoesToCommands('Q'));
    // The caption is empty now, so the same three keys give a clean 42 and the press goes through.
    for (int key : {96 + 4, 96 + 2, 13})
        rig.window->Form_KeyDown(key, 0);
    EXPECT_EQ(rig.loadedOn(2), path);
}
