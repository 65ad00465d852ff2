#pragma once
// The transport and recording half of the main desk: GO, OFF, pause, stepping, store, record and
// add, update, save as button, the automatic store the palette asks for, and the press feedback
// (changeButtonColor / changeButtonColorBack) that other windows borrow for their own buttons.
// Every command acts on the current playback through the playbacks' by-number commands; the control wing, the
// scheduler and start-up call the same handlers. It answers the palette's and the attribute
// controls' AutoRecordCommand while the desk lives.
#include "core/AutoRecordCommand.h"
#include "core/HookRegistry.h"
#include <QObject>

class ButtonPlus;
class Console;
class Main;
class MainDeskPanel;
class PlaybackCommandRouter;
class PlaybackQueryRouter;

class MainDeskTransport : public QObject, public AutoRecordCommand
{
    Q_OBJECT
public:
    static inline const QString SaveChangesAsButton = QStringLiteral("Save Changes As Button");
    static inline const QString SaveChangesAsButtonAuto = QStringLiteral("Save Changes as Button");

    // commands, queries: the playbacks' by-number commands and reads (the chase mode, stepping,
    // taking the live levels into a step and a playback's priority are beyond their interfaces).
    MainDeskTransport(Console &console, Main &main, PlaybackCommandRouter &commands,
                      const PlaybackQueryRouter &queries, MainDeskPanel &panel, QObject *parent = nullptr);

    // One saved colour for every button: pressing A, then B, then releasing A gives A B's colour.
    int savedButtonColor = 0;
    void changeButtonColor(ButtonPlus *theButton);
    void changeButtonColorBack(ButtonPlus *theButton);

    void play(int chasertoplay, bool fromChaser);
    void stopchase(int button, bool fromChase);
    void autoRecord() override;

    void BTON_MouseUp();
    void BT_OFf_MouseDown(int button, int shift, double x, double y);
    void BT_OFf_MouseUp();
    void cmdPause_Click();
    void StepFoward_Click();
    void StepPrevious_Click();
    void bt_store_Click();
    void cmdRecordAndAddScene_Click();
    void cmdSaveChanges_Click();
    void cmdUpdateCurrentSequence_Click();
    // The step label's text colour (0xBBGGRR): green once GO is pressed or a step is reached.
    void setStepNumberColour(int colour);

signals:
    // Main.SaveSeq_Click: records into an empty playback if need be and opens the properties dialog.
    void saveSequence();

private:
    int current() const;
    void connectPressFeedback();
    void connectCommands();

    Console &m_console;
    Main &m_main;
    PlaybackCommandRouter &m_commands;
    const PlaybackQueryRouter &m_queries;
    MainDeskPanel &m_panel;
    HookRegistration m_autoRecord;
};
