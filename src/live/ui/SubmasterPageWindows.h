#pragma once
// The submaster page in the running console: its model, fed by the button pages from start-up on,
// and its window, shown from View › "Group Submaster" (created on first use, then only hidden).
// Answers the pages' GroupSurfacePort, the keypad's CrossFadeTimePort, the MIDI bindings'
// SubmasterTargets and the dispatch chain's SubmasterMidiPort, and installs the page model as the
// playbacks' GrandMasterHooks (the frame clock reads the grand master on its own thread).
//
// The page window `frmPageSubmasters`, "Group Submaster", from View › "Group Submaster", painted
// with the caption drawer; answers `GroupSurfacePort` (the top bar's group button caption goes on
// to `frmTop`), `CrossFadeTimePort`, `SubmasterTargets` and `SubmasterMidiPort`; the page model
// answers `GrandMasterHooks`: the page's grand master is the one on stage.
#include "core/HookRegistry.h"
#include "engine/PlaybackHooks.h"
#include "live/MidiChainPorts.h"
#include "live/SubmasterPageHost.h"
#include "pages/PagePorts.h"
#include "programming/CrossFadeTimePort.h"
#include "triggers/SubmasterTargets.h"
#include <QObject>
#include <QPointer>
#include <QRect>

class Console;
class Main;
class PlaybackCommandRouter;
class SequencePages;
class SubmasterPage;
class frmPageSubmasters;
class frmTop;

class SubmasterPageWindows : public QObject,
                             public SubmasterPageHost,
                             public GroupSurfacePort,
                             public CrossFadeTimePort,
                             public SubmasterMidiPort
{
    Q_OBJECT
public:
    SubmasterPageWindows(Console &console, Main &main, SequencePages &pages, PlaybackCommandRouter &playbacks);
    ~SubmasterPageWindows() override;

    SubmasterPage &page() const { return *m_page; }
    frmPageSubmasters &showPage();
    frmPageSubmasters *pageWindow() const;
    // The top bar's arrangement puts the page there, shown or not; it stays until the next one.
    void placePage(const QRect &frame);
    // The top bar, whose create-group button tells while a group is being drawn (made after this).
    void setTopBar(frmTop *bar);
    // clkAssignMidiNote_Click: the assignment dialog for the control last pressed.
    void clkAssignMidiNote_Click();
    // pctGroupName_MouseUp: the keypad, over the strip, takes the column's crossfade time.
    void pctGroupName_MouseUp(int column);

    // SubmasterPageHost
    void toggleGrandBlackout() override;
    void setMainFadeTime(int fade) override;
    void openAssignMenu() override;
    bool skipRepeatedNote(int note) override;
    bool releaseGroup(int group) override;

    // GroupSurfacePort
    void loadNewSubmaster(int group, int colour, const QString &name) override;
    void unloadNewSubmaster(int group) override;
    void showAllSubmasters() override;
    void clearPageSubmasters() override;
    double returnFaderWidth() const override;
    double grandMasterWidth() const override;
    void updateNextSequence(int group, const QString &name) override;
    void setGroupsCurrrentSequence(int group, const QString &name) override;
    void setGroupSubMaster(int group, int value) override;
    void setGrandMaster(int value) override;
    void setGroupButtonText(const QString &text) override;

    // CrossFadeTimePort
    void updateCrossFadeTime(int group, float seconds) override;

    // SubmasterMidiPort
    bool recieveMidiNote(int note, int channel, int velocity) override;
    void recieveMidiGO(int note, int channel, int velocity) override;


private:
    frmPageSubmasters &pageWindowMade();

    // A MIDI binding moves or presses a page control as the operator's hand would (the pages'
    // own setGroupSubMaster only shows their fader, hence an object of its own).
    class BindingTargets : public SubmasterTargets
    {
    public:
        explicit BindingTargets(SubmasterPage &page) : m_page(page) {}
        void setGroupSubMaster(int group, int value) override;
        void setGrandMaster(int value) override;
        void cmdBlackOut_Click() override;
        void cmdGo(int group) override;
        void cmdNextSequence(int group) override;
        void cmdPreviousSequence(int group) override;

    private:
        SubmasterPage &m_page;
    };

    Console &m_console;
    Main &m_main;
    SequencePages &m_pages;
    SubmasterPage *m_page;
    BindingTargets m_bindings;
    QPointer<frmPageSubmasters> m_window;
    QPointer<frmTop> m_bar;
    HookRegistration m_surfaces, m_crossFade, m_targets, m_midi, m_grandMaster;
};
