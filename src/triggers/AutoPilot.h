#pragma once
// The AutoPilot panel of the pages window and its run: a list of button presses played one after
// another, each after so many minutes or so many beats, across pages, wrapping to the first entry
// after the last. Recording presses into the list, inserting and deleting entries, and building a
// multi button from the buttons that run also live here, since they share the panel's list box.
//
// The panel's controls are plain members (captions, theme colours, texts, list lines); the window
// shows them and calls the handlers. The step clock is the console's steady millisecond count (tests
// put the console's clock on manual time), and the lapse timer is only ever ticked by hand in tests.
#include "pages/clsSequence.h"
#include "platform/ConsoleTimer.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class ButtonPresses;
class ButtonTriggerPort;
class ConsoleClock;
class Prompter;
class SequencePages;

class AutoPilot : public QObject
{
    Q_OBJECT
public:
    using List = std::vector<std::shared_ptr<clsSequence>>;
    static constexpr int ActiveColour = 255;
    static constexpr int LapseInterval = 250, BeatLapseInterval = 1000;
    static inline const QString SaveChanges = QStringLiteral("Save Changes");
    static inline const QString NoRunningButtons =
        QStringLiteral("Try Again. Please Select one or More buttons to create a Multi Button");

    // clock: the console's; the steps are timed on its steady count.
    AutoPilot(SequencePages &pages, ButtonPresses &presses, Prompter &prompter, const ConsoleClock &clock,
              QObject *parent = nullptr);

    // Where a step presses its button (default: the presses themselves).
    void setDispatch(ButtonTriggerPort &dispatch) { m_dispatch = &dispatch; }

    // --- the panel's controls ---------------------------------------------------------------------------
    QString cmdStartCaption = QStringLiteral("Start");
    int cmdStartColour = 0;
    int cmdTimeColour = 0;
    int cmdBeatsColour = ActiveColour;
    QString cmdBeatsCaption = QStringLiteral("Beats");
    QString txtTime = QStringLiteral("1");
    QString txtBeats = QStringLiteral("32");
    QStringList lstSequences;
    int listIndex = -1; // the selected line, -1 none
    ConsoleTimer tmrLapse;

    // --- the run --------------------------------------------------------------------------------------------
    // The list being recorded, edited or run (kept by the presses, which read and write its file).
    List &autoPilotList();
    int autoPilotPosition = 1;
    qint64 autoPilotStepStart = 0;
    int beatCount = 0;
    bool recordingAutoPilot = false;
    bool insertAutoPilotEntry = false;
    // The running AutoPilot button's own file: "Save Changes" writes there, whatever page is shown.
    QString runningAutoPilotFile;
    bool timeMode() const { return cmdTimeColour == ActiveColour; }
    bool beatMode() const { return cmdBeatsColour == ActiveColour; }

    void cmdStart_Click();
    void cmdTime_Click() { toggleTimeBeatMode(); }
    void cmdBeats_Click() { toggleTimeBeatMode(); }
    void UdTime_Click(bool up);
    void UdBeat_Click(bool up);
    // button 1 left, 2 right; line: the list line under the pointer, -1 none.
    void lstSequences_MouseUp(int button, int line);
    void clkInsertAutoEvent_Click();
    void clkDeleteAutoEvent_Click();
    void createNewAutoPilot(bool isOn);
    // stack 1: the press left the page's other buttons on; 0: it released them first.
    void recordAutoPilotPress(int index, int stack);
    void addAutoPilotEntry(const QString &buttonName, bool releaseFirst, int insertAt);
    void recieveBeat();
    void tmrLapse_Timer();
    // position 1-based, 0 the next entry. False (nothing done) for a position that is no entry.
    bool playNextAutoPilotStep(int position);
    void setAutoPilotMode(bool timeMode);
    void selectAutoPilotListItem(int position);
    void storeAutoPilotStepValue(bool timeValue);
    bool removeFromAutoPilotList(int position);
    void fillAutoPilotFromAllPages();
    // Appends one line per entry: "<name>  Release: True".
    void refreshAutoPilotList();

    // The presses' side: an AutoPilot button was switched on (its list is loaded) or the run stops.
    void startAutoPilot(int index);
    void stopAutoPilot();

    // --- a multi button from the running buttons --------------------------------------------------------
    void collectRunningIntoMulti();
    // theNameSent: the button name (".MUL" is added when missing). False when nothing was written.
    bool saveMultiButtonClicked(const QString &theNameSent);

signals:
    // Something the panel shows changed.
    void panelChanged();

private:
    qint64 now() const;
    void toggleTimeBeatMode();
    void startRun();
    void setIdle();
    void saveChanges();
    int firstButtonNamed(const QString &name) const;
    void pressEntry(const clsSequence &entry);

    SequencePages &m_pages;
    ButtonPresses &m_presses;
    Prompter &m_prompter;
    const ConsoleClock &m_clock;
    ButtonTriggerPort *m_dispatch;
    int m_menuLine = -1;   // the line chosen when the list menu opened
    int m_insertAfter = -1; // the line an insert goes after
    int m_stepDepth = 0;    // steps being played, one inside the other's press
};
