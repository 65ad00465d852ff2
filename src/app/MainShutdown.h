#pragma once
// The orderly end of the console (Main.closeProgram): keeps the interface state, offers to save a
// changed show, a new sequence and a changed schedule, keeps the main window's place, then either
// hands over to an update installer or asks for the final confirmation and switches the computer off. Every way the main
// window goes away stops the running outputs and the web remote first (Form_QueryUnload).
//
// The exit never throws work away behind the operator's back: a cancelled question, a save that did
// not happen or a No to the confirmation returns and the console keeps running.
#include "core/ProgramExit.h"
#include <QString>

class Console;
class Main;
class ProgramEnd;
class ShowFileFlows;

class MainShutdown : public ProgramExit
{
    Q_OBJECT
public:
    static inline const QString SaveShowQuestion = QStringLiteral("Changes were made, Do you want to save changes");
    static inline const QString SaveShowTitle = QStringLiteral("Save Show/Configuration File?");
    static inline const QString SaveSequenceQuestion =
        QStringLiteral("A Sequence was created, Do you want to save sequence?");
    static inline const QString SaveSequenceTitle = QStringLiteral("Save File?");
    static inline const QString UpdateMessage = QStringLiteral("Shutting Down the Program for software update");
    static inline const QString QuitQuestion =
        QStringLiteral("Are you sure you want to quit program and stop all running sequences");

    // A child of the console, which the top bar and the update window find it by. Routes the main
    // window's and the playback manager's close requests to the exit command.
    MainShutdown(Console &console, Main &main, ProgramEnd &end);

    void closeProgram(bool click, const QString &startNew) override;
    bool confirmClose();
    // Runs once, whenever the main window goes away; never refuses.
    void Form_QueryUnload();

    // Ends the program at once, without questions: every window unloaded, then the event loop left
    // with exitCode (a start-up that failed ends this way).
    void endProgram(int exitCode = 0);

    // True once the exit is under way (the windows are being unloaded).
    bool exiting() const override { return m_exiting; }

private:
    bool mainCloseRequested() override;
    void requestExit();
    void askToSaveShow(bool click);
    void askToSaveSequence(bool click);
    bool askToSaveSchedule();
    void saveWindowState();
    void quitAndShutDown();
    void record(int answer);

    Console &m_console;
    Main &m_main;
    ProgramEnd &m_end;
    QString m_lastAnswer = QStringLiteral("0"); // the last question's: "6" Yes, "7" No, "2" Cancel, "0" none
    bool m_askedAfterClick = false;
    bool m_busy = false;
    bool m_exiting = false;
    bool m_unloaded = false;
};
