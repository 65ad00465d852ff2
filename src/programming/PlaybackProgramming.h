#pragma once
// The programming half of every playback window: recording scenes into the step memory, taking the
// main desk's times into steps, and saving, re-saving, loading and deleting sequence files with
// their preset-event companions. One object serves all playbacks; it answers PlaybackEditing, which
// the manager routes the windows' and the desk's commands to.
#include "core/HookRegistry.h"
#include "core/RecycleBin.h"
#include "engine/PlaybackEditing.h"
#include "programming/SequenceFolders.h"
#include "programming/SequencePagesPort.h"
#include <QObject>
#include <QString>

class ConsoleClock;
class LiveEdits;
class MainEventCollection;
class Playback;
class PlaybackCommandRouter;
class PlaybackHost;
class PlaybackQueryRouter;
class Prompter;
class ShowModel;

class PlaybackProgramming : public QObject, public PlaybackEditing
{
    Q_OBJECT
public:
    static inline const QString ReplaceQuestion =
        QStringLiteral("Button Name Already Exists, would you like to replace the current Sequence Button");
    static inline const QString AutoTriggerQuestion =
        QStringLiteral("Would you like this Sequence Cuelist played back with Auto Trigger activated?");
    static inline const QString DeleteQuestion = QStringLiteral("Would you like to delete the Sequence file?");
    static inline const QString RemoveQuestion =
        QStringLiteral("Would you like to delete the Sequence file as well?");

    // What the programming half works through: the playbacks' by-number reads and commands (some
    // beyond their interfaces: a playback's priority, the shortcut refresh), their host (the later
    // subsystems' answers, the failures told), the console's clock (a load's stamp), the show and the
    // prompter.
    struct Faces {
        const PlaybackQueryRouter &queries;
        PlaybackCommandRouter &commands;
        PlaybackHost &host;
        ConsoleClock &clock;
        ShowModel &show;
        Prompter &prompter;
    };

    // hooks: the console's, where the button pages answer SequencePagesPort (else the show folder).
    PlaybackProgramming(const Faces &faces, MainEventCollection &events, const QString &dataRoot,
                        HookRegistry &hooks, QObject *parent = nullptr);

    // The scene clipboard ("Copy Scene"): the playback and step copied from, 0 before a copy. The
    // step follows its scene as steps are inserted and deleted before it.
    int sceneMemoryBelongsToPlayBackNumber = 0;
    int sceneCopiedFrom = 0;

    SequencePagesPort &pages() const { return *m_pages; }
    SequenceFolders folders() const;
    void showEditCommandDialog(Playback &p, int step) override { emit editCommandDialog(p, step); }
    // Where deleted sequences go: the desktop's trash (a failure is not told).
    void sendToRecycleBin(const QString &path) { m_bin->sendToRecycleBin(path, nullptr); }
    // Another bin in its place (tests; not owned, nullptr: the trash again).
    void setRecycleBin(RecycleBin *bin) { m_bin = bin ? bin : &m_trash; }

    // --- recording (the playback window's record buttons and the manager's pressRecord) ------------
    void recordScene(Playback &p, bool addscene) override;
    void recordEmptyFirstStep(Playback &p) override;
    void updateCurrentSceneValues(Playback &p) override;
    void setFadeTimesFromMainDesk(Playback &p, bool allSteps) override;
    void clearLoadedSequence(Playback &p) override;

    // --- step timing and the step grid (PlaybackProgrammingTiming.cpp) --------------------------------
    // A value entered for a time or link cell (grid column 2 .. 7) of step `step`: fade up and down
    // set the times in effect and their stored copies. False (nothing changed) for another column or
    // a step outside the sequence.
    bool updateTimingValues(Playback &p, int step, int column, double value);
    void pbFadeIn_Scroll(Playback &p, int value) override { scrubCrossfade(p, value, true); }
    void pbFadeOut_Scroll(Playback &p, int value) override { scrubCrossfade(p, value, false); }
    void openStepTimeKeyPad(Playback &p, int step, int column) override;

    // --- the scene clipboard, inserting and deleting steps (PlaybackProgrammingScenes.cpp) ------------
    void clkCopyScene_Click(Playback &p) override;
    void clkPasteScene_Click(Playback &p) override;
    void clkDeleteScene_Click(Playback &p) override;
    void insertscene(Playback &p, bool after, bool blackOut) override;

    // --- sequence files -------------------------------------------------------------------------------
    void saveSequence(Playback &p, bool DoNotAskMe, int playBackToSaveTo, const QString &autoPlay, int saveMode,
                      const QString &fileNameOverride, bool updateOnly) override;
    void updateSave(Playback &p) override;
    void loadSequence(Playback &p) override;
    // A loaded sequence's preset events become the collection being edited, so that saving the
    // sequence again writes them back (applying them to the steps is the preset library's).
    void loadSequenceEvents(Playback &p, const QString &uqfPath) override;
    // clkDeleteSequenceFile_Click for a file given below the sequence root (the shortcut's tool tip):
    // asks, then sends the sequence and its preset events to the trash.
    void deleteSequenceFile(Playback &p, const QString &relativeName);
    // Main.removepath_Click: the shortcut window's button selectedShortcut loses its sequence; the
    // file (and its events) go to the trash when the operator says so; the show is saved. The
    // shortcut window, which asks for it, shows its button unbound itself.
    void removepath_Click(int selectedShortcut);

    // --- live values and the blackout (PlaybackProgrammingLive.cpp) -----------------------------------
    // forceStartState sets the state to theBlackoutState first (True ends blacked out); otherwise the
    // call toggles. bypassSwitch applies the present state again; byPassValues keeps a restore from
    // writing the step's levels back.
    void blackOutMyControlledShutters(Playback &p, bool forceStartState, bool theBlackoutState, int byPassValues,
                                      int bypassSwitch) override;
    void matchGrandBlackoutOnLoad(Playback &p, bool grandBlackout) override;
    bool returnMyBlackOutStatus(const Playback &p) const override;
    void adjustChaserValuesInRealTime(Playback &p, int channel, int value) override;
    void movementMoveSteps(Playback &p, int channel, int increment) override;
    void movementRefade(Playback &p) override;
    void showMenu(Playback &p) override;
    void clkSaveChangesToSequence_Click(Playback &p) override;

    // --- the shortcut panel of the playback window (PlaybackProgrammingShortcuts.cpp) -----------------
    // The target playback of a sequence file (full path): 0 for "*.ASQ", a name not ending in ".ASQ"
    // (upper case), a missing or unreadable file; 1 for a target at or below 0 or from 32000 up.
    int checkPlaybackNumber(const QString &fileToCheck) const;
    void loadShortcutsOnFrame(Playback &p) override;
    void checkActivePlaybacks(Playback &p, const QString &theSequence) override;
    void refreshPlaybackStatusOnShortcuts(Playback &p) override;
    void cmdShortcut_MouseUp(Playback &p, const QString &relativeName) override;
    bool checkForShortcut(Playback &p, const QString &shortcutName, bool playIfFound) override;
    // Loads and starts a sequence file (full path) on the playback its first record names, which
    // becomes the current playback; returns it, 0 when the file is missing or unreadable (told). A
    // number no playback has yet makes at most one new playback: such a target is capped at the
    // count of playbacks + 1, so a file cannot have thousands of windows made.
    int loadSequenceFromShortcut(const QString &path);
    void clkDeleteSequenceFile_Click(Playback &p, const QString &relativeName) override
    {
        deleteSequenceFile(p, relativeName);
    }

signals:
    // What the programming half tells its windows (the install connects them).
    // After a save: the sequence properties dialog closes if it is open.
    void unloadPropertiesDialog();
    // Saves the show without questions (Main.saveConfiguration(False, False, False)).
    void saveShow();
    // Opens the step-command editor on a step of the playback.
    void editCommandDialog(Playback &p, int step);
    // Opens the sequence properties dialog for a playback (the window's save-changes menu entry).
    void showSequenceProperties(int playback);
    // Opens the keypad aimed at a time cell.
    void stepTimeKeyPad(int playback, int step, int column);

private:
    struct SaveTarget {
        QString path;
        QString keepBoundTo; // saving under another name leaves the playback on this file
        bool keepBinding = false;
    };
    void recordIntoStep(Playback &p, bool addscene, bool createsSteps);
    bool appendStep(Playback &p);
    void takeOwnedLevels(Playback &p, int step);
    bool chooseSaveTarget(Playback &p, const QString &fileNameOverride, int saveMode, SaveTarget &target);
    bool askForFile(SaveTarget &target);
    bool writeSequence(Playback &p, const QString &path, int playBackToSaveTo, const QString &autoPlay,
                       int saveMode);
    void startLoadedSequence(Playback &p, bool autoTrigger);
    void switchBlackout(Playback &p, bool forceStartState, bool theBlackoutState);
    void applyBlackout(Playback &p, bool byPassValues);
    void blackOutFixture(Playback &p, int fixture);
    void restoreFixture(Playback &p, int fixture, bool byPassValues);
    bool keepsLevelInBlackout(int fixture, int channel) const;
    QString belowSequenceRoot(const QString &path) const;
    void trashSequence(const QString &path);
    static QString triggerCode(const Playback &p);
    void scrubCrossfade(Playback &p, int value, bool rising);
    bool sceneCopied() const;
    void pasteClipboard(Playback &p, bool withLevels);
    void fillInsertClipboard(Playback &p, bool blackOut);

    const PlaybackQueryRouter &m_queries;
    PlaybackCommandRouter &m_commands;
    PlaybackHost &m_host;
    ConsoleClock &m_clock;
    ShowModel &m_show;
    LiveEdits &m_edits; // the show's writer: the levels a blackout, its restore and a scrub set
    Prompter &m_prompter;
    MainEventCollection &m_events;
    QString m_dataRoot;
    HookSlot<SequencePagesPort> m_pages;
    RecycleBin m_trash;
    RecycleBin *m_bin = &m_trash;
};
