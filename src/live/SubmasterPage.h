#pragma once
// The submaster page (frmPageSubmasters) without its window: a column of live controls for every
// button group of the page shown (at most ten), the page's grand master and blackout, the column
// layout in twips, the crossfade time of each group and what the wing and MIDI input do to them.
// Column i belongs to button group i; the buttons themselves stay with the button pages.
//
// A column per button group of the page shown, at most ten: the layout in twips, the "name,time"
// tag and crossfade time, GO / next / previous / pause / bump, the group fader through
// `adjustCurrentPageGroup`, the manual crossfader, the page's grand master and blackout with the
// wing's lamp 119, the wing's keys 47–83, 119, 120 and controllers 1, 2, 48–83 and the 10 ms GO;
// only groups the page shows are acted on. What it asks of the windows goes through
// `SubmasterPageHost`.
#include "core/HookRegistry.h"
#include "engine/PlaybackHooks.h"
#include <QObject>
#include <QString>
#include <array>

class MidiLamps;
class PlaybackCommandRouter;
class SequencePages;
class SubmasterPageHost;
class ShowTopBarHooks;

class SubmasterPage : public QObject, public GrandMasterHooks
{
    Q_OBJECT
public:
    static constexpr int MaxColumns = 10;
    static constexpr int White = 0xFFFFFF;
    // The GO button's own back colour: the system's button face, as the caption drawer reads it.
    static constexpr unsigned GoBackColour = 0x8000000F;

    struct Box {
        double left = 0, top = 0, width = 0, height = 0;
        double right() const { return left + width; }
        double bottom() const { return top + height; }
    };
    // The design places of the templates (element 0), in twips.
    static constexpr Box GrandMasterBox{120, 660, 945, 2700};
    static constexpr Box BlackOutBox{120, 60, 915, 540};
    static constexpr Box PreviousBox{1245, 75, 480, 600};
    static constexpr Box NextBox{1755, 75, 480, 600};
    static constexpr Box GoBox{1245, 720, 975, 690};
    static constexpr Box FaderBox{1260, 1455, 945, 1920};
    static constexpr Box NameBox{2265, 60, 420, 3315};
    static constexpr Box SequenceBox{2715, 45, 825, 300};
    static constexpr Box CrossFaderBox{2715, 360, 825, 2625};
    static constexpr Box CurrentBox{2715, 3000, 825, 375};

    struct Column {
        bool visible = false;
        int colour = 0;          // the group's colour; the GO, next and previous buttons' back colour
        int goFace = 0;          // the face colours of the buttons (white while pressed)
        int nextFace = 0, previousFace = 0;
        QString tag;             // "name,time" of the name strip
        QString secondCaption;   // "Xtime", then the time as "00.00"
        unsigned stripEnd = 0;   // the end colour of the name strip's gradient
        QString next, current, outgoing;
        int level = 100;         // the group fader
        int savedLevel = 0;      // before a bump
        int crossFade = 0;       // the manual crossfader 0 .. 100
        Box fader = FaderBox, go = GoBox, previous = PreviousBox, nextButton = NextBox, name = NameBox,
            sequence = SequenceBox, crossFader = CrossFaderBox, currentBox = CurrentBox;
        QString groupName() const;
        float crossFadeTime() const;
    };

    // playbacks: the crossfades, fade times, pauses and grand master the columns set.
    SubmasterPage(SequencePages &pages, PlaybackCommandRouter &playbacks, MidiLamps &lamps, HookRegistry &hooks,
                  SubmasterPageHost &host, QObject *parent = nullptr);
    ~SubmasterPage() override;

    // A fader's back colour shows its level as grey: level × 2.5, halves to even.
    static int levelGrey(int level);

    // --- layout --------------------------------------------------------------------------------------------
    int pageSubmasterCount = 0;
    // The page's outer height in twips; the window sets it as it is sized, and the loaded columns
    // are laid out again to fit.
    double pageHeight = 3435;
    void setPageHeight(double twips);
    // The grand master fader as the page's height leaves room for it.
    Box grandMasterBox() const;
    const Column *column(int index) const;
    void loadNewSubmaster(int theIndex, int theColor, const QString &theName);
    void unloadNewSubmaster(int theIndex);
    void showAllSubmasters();
    static double returnFaderWidth();
    void setGroupsCurrrentSequence(int group, const QString &sequence);
    void updateNextSequence(int group, const QString &sequence);
    void updateCrossFadeTime(int index, float theTime);

    // --- column actions (button 1 left, 2 right) --------------------------------------------------------------
    QString assignTarget;
    void cmdGo_MouseDown(int index, int button);
    void cmdGo_MouseUp(int index);
    void cmdNextSequence_MouseDown(int index, int button);
    void cmdNextSequence_MouseUp(int index);
    void CmdPreviousSequence_MouseDown(int index, int button);
    void CmdPreviousSequence_MouseUp(int index);
    void pressPause(int index);
    void txtCurrentSequence_MouseDown(int index, int button);
    void txtCurrentSequence_MouseUp(int index);
    // The operator (or the wing) moved the group fader: the button group takes the level.
    void sldrGroupSubMaster_Scroll(int index, int level);
    void sldrGroupSubMaster_MouseDown(int index, int button);
    // The button pages moved their own group fader: the column follows without applying it back.
    void setGroupSubMaster(int index, int level);
    void crossFader_MouseDown(int index);
    void crossFader_Scroll(int index, int level);
    void crossFader_MouseUp(int index);
    bool crossfadeDragging = false;

    // --- grand master and blackout ------------------------------------------------------------------------
    int grandMaster = 100;
    // The playbacks' grand master (GrandMasterHooks), read on the frame clock's thread too.
    int grandMasterPosition() override { return grandMaster; }
    void sldrGrandMaster_Scroll(int level);
    void sldrGrandMaster_MouseDown(int button);
    // The button pages' own grand master: the page's fader shows it.
    void setGrandMaster(int level);
    // The colour of the blackout button: white while the blackout is off, black while it is on.
    int blackOutColour = White;
    void cmdBlackOut_Click();
    void cmdBlackOut_MouseDown(int button);

    // --- wing and MIDI ----------------------------------------------------------------------------------------
    bool wingShiftHeld = false;
    bool wingCrossfadeTouched = false;
    bool recieveMidiNote(int note, int channel, int velocity);
    void recieveMidiGO(int note, int channel, int velocity);

signals:
    // Something of the page changed: the window repaints.
    void changed();
    // The blackout button's colour changed: the top bar's follows.
    void blackOutColourChanged(int colour);

private:
    Column *live(int index);
    int playbackOf(const QString &sequence) const;
    void layOut(int index);
    void setLevel(int index, int level);
    bool wingKey(int note, int velocity, double scaled);
    bool wingController(int controller, int inverted, double scaled);

    SequencePages &m_pages;
    PlaybackCommandRouter &m_playbacks;
    MidiLamps &m_lamps;
    SubmasterPageHost &m_host;
    HookSlot<ShowTopBarHooks> m_topBar;
    std::array<Column, MaxColumns + 1> m_columns;
};
