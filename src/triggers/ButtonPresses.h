#pragma once
// Pressing sequence buttons: the press dispatch of frmSequenceShortcuts (cmdSequence_MouseDown /
// MouseUp / DblClick / KeyDown), the toggle and release of plain buttons, multi buttons and their
// files, the start-up restore, the hold timer and the fade-done refresh, and pressing by name.
//
// Every trigger (mouse, key, MIDI, wing, web, timer, group GO, restore) ends in cmdSequence_MouseUp
// with a made-up point in twips inside the button; the page's release mode and the zones below
// decide what the press means. The pages model keeps the buttons; this class keeps only the press
// state (hold, fade refresh, last named press, first load).
#include "pages/PagePorts.h"
#include "pages/clsSequence.h"
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MainState;
class PressActions;
class Prompter;
class SequencePages;
class TriggerPlaybacks;

class ConsoleClock;

class ButtonPresses : public ButtonTriggerPort
{
public:
    using List = std::vector<std::shared_ptr<clsSequence>>;
    static inline const QString LockedMessage = QStringLiteral("Button is Locked Please Unlock to Release");

    ButtonPresses(SequencePages &pages, TriggerPlaybacks &playbacks, PressActions &actions, Prompter &prompter,
                  const MainState &state, QString ruzIni, const ConsoleClock &clock);

    // Presses made by a clock (the daily timers, the AutoPilot's steps) tell their failures here, on
    // the status line, instead of in a box that would stop the timer path. Default: the log.
    void setQuietReporter(std::function<void(const QString &)> reporter) { m_quietReport = std::move(reporter); }
    class QuietReports
    {
    public:
        explicit QuietReports(ButtonPresses &presses) : m_presses(presses), m_was(presses.m_quiet) { presses.m_quiet = true; }
        ~QuietReports() { m_presses.m_quiet = m_was; }
        QuietReports(const QuietReports &) = delete;
        QuietReports &operator=(const QuietReports &) = delete;

    private:
        ButtonPresses &m_presses;
        bool m_was;
    };

    // --- the press dispatch ------------------------------------------------------------------------------
    void cmdSequence_MouseDown(int index, int button, int shift, double x, double y) override;
    void cmdSequence_MouseUp(int index, int button, int shift, double x, double y) override;
    void cmdSequence_DblClick(int index) override;
    void cmdSequence_KeyDown(int index, int keyCode, int shift) override;
    void sceneList_ItemClick(int item);
    void releaseRunningTimelines();
    // Every running AutoPilot button of the page goes back to "auto off" and the run stops.
    void stopRunningAutoPilot();
    double theCurrentY = 0;
    int movingButtonIndex = 0;
    QString currentMultiEditing;

    // --- plain buttons ---------------------------------------------------------------------------------------
    // The playback the button's sequence started on; 0 when it could not be loaded (told).
    int executecmdSequence(int index, bool crossFade, int dimmer);
    void releaseAllOnPage(int callingIndex);
    void releaseAllAndCreateNew(bool release);

    // --- restore, hold timer, fade-done refresh, by name --------------------------------------------------
    // Presses again the buttons saved as on, page by page. Inside the event loop each page's build and
    // each press is an event of its own, so the frames go on between them and a press from the operator
    // or the web remote is answered between two; outside any loop (a test's own code) it runs at once.
    // The first run after the window loaded ends on page 1 and sets firstLoad; a later one (the web
    // remote switched on) on the page shown before it; either on a page the operator showed meanwhile.
    void startUpSequencesFromIniFile();
    // A restore is under way (started, not yet at its last page).
    bool restoreRunning() const { return m_restore.has_value(); }
    // A new show's pages: a restore under way is given up, the next hold tick restores the new show's.
    void windowLoaded() override;
    void buttonTimer_Timer() override;
    // A key, a note or a remote press is never a held button: the hold count, flag and timer end.
    void endHold();
    // The wing key name of a key text ("A::5"), while the control wing is connected.
    QString returnMidiWingString(const QString &text) const override;
    void doneWithFade(bool bypass);
    // A playback that ran was stopped another way than by its button, or started again after that:
    // at the end of the frame the buttons whose sequence it no longer runs leave the running ones and
    // the page is re-derived, once for all of the frame's stops and starts.
    void playbackRunChanged(int playback);
    void checkDoneWithFadeDelay();
    void pressButtonByName(const QString &pageName, const QString &buttonName, bool turnOn);
    void removeAllButtonCollections();
    int returnButtonIndexForGroup(int group) const;
    // Shows the page of that name unless it is on show; a name no page button carries changes nothing.
    void showPageNamed(const QString &pageName);
    // Ends a pending press-and-hold (the hold timer stops, its counters go back).
    void cancelHold();
    bool firstLoad = false;
    bool buttonHeld = false;
    int holdTickCount = 0;

    // --- multi buttons and list files ------------------------------------------------------------------------
    // False when the file is refused (reported; the list and currentMultiName stay as they were).
    bool loadMultiButton(int index, const QString &withName);
    void executeMulti(int index, bool turnOn);
    void releaseAllMultiOnPage(int callingIndex, bool all);
    void clearMultiCollection();
    void setMultiCollectionToNothing();
    // The member list of the last button of the page of that name; nothing when none.
    bool returnMultiCollection(const QString &theMultiName, List &theCollection);
    // The first group of at least 1 the button has on a page, pages in row order; 0 when none.
    int returnGroupOfButtonOnAnyPage(const QString &name) const;
    void stopButtonSequenceByFile(const QString &fileName);
    // theName: the file name with its extension; empty asks with the save dialog. False: nothing written.
    bool saveMultiButton(const QString &theName, bool isNewHiddenMultiType);
    bool saveAutoDMXPilot(const QString &theFilename, bool overWrite);
    // False when the file is refused (reported; the list stays as it was).
    bool loadAutoPilotFile(int index);
    // Appends one line per AutoPilot entry: "<name>  Release: True".
    void refreshAutoPilotList(QStringList &lstSequences) const;
    static QString autoPilotLine(const clsSequence &entry);
    // The file base name a typed multi or AutoPilot name is saved under; "" when it names no file.
    static QString safeListName(const QString &typed, const QString &extension);
    // What the operator is told when the name typed for a multi or AutoPilot button names no file.
    static QString notAFileName(const QString &title, const QString &typed);
    // A wizard's new multi or AutoPilot button may take the name of one the page has only when the
    // operator agrees to replace it: true when the name is free or the answer was Yes.
    bool mayReplaceList(const QString &typed, const QString &extension);
    static inline const QString ReplaceQuestion = QStringLiteral(" already exists.\nDo you want to replace it?");
    QString currentMultiName;
    List autoPilotCollection;

private:
    enum class Zone { Trigger, Lock, Rest };
    static Zone zoneOf(double x, double y);
    QDateTime now() const;
    void plainPress(int index, int shift, double x, double y, int playback);
    bool triggerZonePress(int index, int playback);
    void lockZonePress(int index, int playback);
    void multiPress(int index);
    void autoPilotPress(int index);
    void timelinePress(int index);
    void buttonMenu(int index);
    void toggleSequenceButton(int index, int stack, int shift);
    void startSequenceButton(int index, int stack, int shift);
    void stopSequenceButton(int index);
    QString sequencePath(const QString &page, const QString &name) const;
    QString pageFile(const QString &name, const QString &extension) const;
    int groupOf(int index) const;
    int loadWithOneRetry(const QString &path, int doc, bool crossFade, int dimmer);
    int startMember(const std::shared_ptr<clsSequence> &record);
    void stopMember(const clsSequence &member);
    int memberPlayback(const clsSequence &member) const;
    void releaseMultiButton(int index);
    // The restore's place: the next page, and its next button (0: the page is still to be built).
    struct RestoreRun {
        unsigned generation = 0;
        bool firstRun = false;
        QString shownBefore; // a later run ends where it began
        QString leftShown;   // the page the run's last step left on show
        QString chosen;      // a page someone else showed between two steps: the run ends on it
        int page = 1;
        int button = 0;
    };
    void runRestoreSteps();
    bool restoreStep();
    void buildRestorePage(int pageIndex);
    bool restoreNextButton(RestoreRun &run);
    void finishRestore(bool completed);
    bool restoreStillRuns(unsigned generation) const { return m_restore && m_restore->generation == generation; }
    bool restoreButton(int j);
    void press(int index, double x, double y);
    void startOutputsIfEnabled();
    bool saveList(const QString &theName, const QString &title, const QString &extension, const List &list,
                  bool hiddenType, QString &savedName);
    void report(const QString &text);
    bool readList(const QString &path, bool withType, const QString &kind, List &into);

    SequencePages &m_pages;
    TriggerPlaybacks &m_playbacks;
    PressActions &m_actions;
    Prompter &m_prompter;
    const MainState &m_state;
    QString m_ruzIni;
    const ConsoleClock &m_clock; // the console's: its wall clock
    std::function<void(const QString &)> m_quietReport;
    bool m_quiet = false;
    float m_lastFadeRefresh = 0; // seconds since midnight
    bool m_fadeRefreshPending = false;
    std::vector<int> m_changedPlaybacks; // stopped or started again during this frame
    QString m_lastNamedPress;
    int m_sceneListPlayback = 0;
    std::optional<RestoreRun> m_restore;
    unsigned m_restoreGeneration = 0;
    // What the restore's steps are posted to: a step still waiting goes with the presses.
    QObject m_restoreSteps;
};
