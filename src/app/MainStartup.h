#pragma once
// Brings the console up in its fixed order (Main.Form_Load): the settings of ruz.ini, the show
// model's start values, the start-up show, the main window's place, the playback windows, the user
// mode and its lock, the working windows, and, a second later, the USB-to-DMX interfaces.
//
// The subsystems' objects exist already (the program installs them first); start-up finds the core's
// on the Console and the main window, and asks the later subsystems through their hooks.
//
// A failure ends the start-up with a message and ends the program, so that nothing half-started
// keeps the instance lock. A ruz.ini that caused it is moved aside, never deleted.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <memory>

class Console;
class IniFile;
class Main;
class ProgramEnd;
class ShowFileFlows;
class clsSizeFormControls;

class MainStartup : public QObject
{
    Q_OBJECT
public:
    enum class Failure { Settings1, Settings2, Hardware };
    enum class State { NotStarted, Paused, Running, Failed };

    static inline const QString Settings1Text = QStringLiteral("There was an error loading your settings, ");
    static inline const QString Settings1Tail = QStringLiteral("Try starting application again. ");
    static inline const QString Settings2Tail = QStringLiteral(
        "There was an error loading your default configuration file. Try to start application again. ");
    static inline const QString HardwareText = QStringLiteral(
        "Hardware Please check USB to DMX Interface And Cable. Try Unpluging and then Re-Pluging the USB Interface");

    // A ruz.ini moved aside is named by the console's clock.
    MainStartup(Console &console, Main &main, ProgramEnd &end, QObject *parent = nullptr);
    ~MainStartup() override;

    // The pause before the interfaces are opened; the rest of the start-up runs from a timer.
    int pauseMilliseconds = 1000;

    void Form_Initialize();
    void Form_Load();
    // Steps after the pause (the timer calls it; tests may call it at once).
    void continueAfterPause();
    // Each activation of the main window.
    void Form_Activate();

    State state() const { return m_state; }
    // The section of playback n in ruz.ini: "PlayBack" and the number with a blank for its sign.
    static QString playbackSection(int n);
    // The message of a failure: the fixed text, what became of ruz.ini, then the description.
    static QString failureMessage(Failure failure, const QString &asideName, const QString &description);

signals:
    void started();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    template <class Steps> bool inRegion(Failure failure, Steps &&steps);
    void fail(Failure failure, const QString &description);
    IniFile settings() const;
    ShowFileFlows *flows() const;
    // What a later subsystem answers (the default when none is installed).
    template <class T> T &hook() const;
    void splash(const QString &text);

    // The steps of the start-up, in the order they run.
    void readInterfaceType();        // one-console flag and the edition
    void sizeShowModel();            // one universe, no fixtures, the main window's design size
    void readSettingsAndShow();      // empty channels, ruz.ini's settings, the start-up show's name
    void loadStartupShow();          // loads it, or asks for a show
    void fixtureStartValues();       // full movement area, pilot steps of 1
    void frameClock();               // the refresh rate
    void layoutAndPlacement();       // fixture layout, preset window, the main window's place
    void openPlaybacks();            // the labelled playbacks and those ruz.ini names
    void applyUserMode();            // the user mode and its lock
    void showWorkingWindows();       // the working windows
    void placeUnplacedWindowsBelowMain(); // first start: below the main window
    void oneConsoleMode();           // after the pause: the playback manager fills its screen

    Console &m_console;
    Main &m_main;
    ProgramEnd &m_end;
    std::unique_ptr<clsSizeFormControls> m_sizer;
    State m_state = State::NotStarted;
};
