#pragma once
// The "Scheduler" window: a schedule built row by row in its grid (ScheduleGrid), each cell edited
// with the list (Combo1), file dialog or time editor (DTPicker1) that its column and the row's event
// type ask for; saved as a schedule file (.ASC) that becomes a timeline button of the current page,
// and loaded again. Dropped MP3 files become a playlist. Closing with unsaved edits asks to save them,
// and a save that does not happen keeps the window open. A row that can never run on its own is
// tinted in the cell that lacks, the reason as the cell's tip.
//
// The rows and their run are the console's ScheduleRun: the window shows them, and its run controls
// (start, stop, pause, the steps, recording, the MIDI time-code entries of the File menu) call it.
// A schedule that runs goes on when the window closes; one that does not is gone with the window.
//
// The `Scheduler` window with its grid, lists, file dialogs, time editor (`ScheduleTimeEdit`, mask
// 99:99:99.99) and run controls (never lower than they are; a new window at least as wide as shows
// a start time whole); `frmTimeLine`; `SchedulerWindows` and `installAutomation`. What the run asks
// of the rest goes through `ScheduleRunTargets` (`ConsoleScheduleTargets`): the playbacks, the main
// desk's `stopchase`/`BT_OFf_MouseDown`, the presses' multi buttons and the pages' faces; the media
// player windows through `ScheduleMediaPlayers` (answered by the video output); the MIDI engine's
// input and time code (`MIDIEngine`), the button pages (`SequencePages`), the platform's
// `MediaDurationReader` and the `Prompter` for the window's boxes and file dialogs.
#include "automation/ScheduleRows.h"
#include "automation/ui/frmTimeLine.h"
#include <QColor>
#include <QList>
#include <QPointer>
#include <array>
#include <QWidget>

class ButtonPlus;
class Console;
class MediaDurationReader;
class QLabel;
class ScheduleRun;
class QAction;
class QComboBox;
class QFrame;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class ScheduleTimeEdit;
class ScheduleTime;
class SequencePages;

class Scheduler : public QWidget
{
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Scheduler");
    static inline const QString FirstRowRefused = QStringLiteral(" First Row cannot be removed");
    static inline const QString SaveQuestion =
        QStringLiteral("Changes have been made to the schedule, Would you like to save them?");
    static inline const QString AddRowQuestion = QStringLiteral("Would you like to add a new Row");
    static inline const QString NoMidiDevices = QStringLiteral("No MIDI Devices Found");
    static inline const QString SaveFailed = QStringLiteral("Error saving file ");
    static inline const QString LoadFailed = QStringLiteral("Error loading schedule file ");
    // The width of the frame of run controls on the right, in twips.
    static constexpr int ButtonFrameWidth = 2400;

    // The tip of a cell that keeps its row from running on its own, followed by the reason.
    static inline const QString IdleRowTip = QStringLiteral("This row will not run on its own: ");
    static inline const QColor IdleCellColour = QColor(255, 192, 192);

    static inline const QString RecordTip =
        QStringLiteral("Real time Record. This allows the recoding of events in real time.");

    // run: the schedule and its run; media: tells how long a media file plays, for the Length cell.
    Scheduler(Console &console, ScheduleRun &run, MediaDurationReader &media, QWidget *parent = nullptr);
    ~Scheduler() override;

    ScheduleRows &rows() { return m_rows; }
    const ScheduleRows &rows() const { return m_rows; }
    bool scheduleChanged() const { return m_rows.scheduleChanged; }
    // The schedule last opened by loadschedule (a save does not change it).
    const QString &currentScheduleFile() const;

    // Loads a schedule file over the grid; an empty name asks for one. A missing file or a cancelled
    // dialog changes nothing; a file that cannot be read is told and leaves the grid as it was.
    void loadschedule(const QString &whichone);
    // "Save Schedule": asks where, writes the file and makes it a button of the current page when it
    // lies in that page's folder. True when the schedule was saved.
    bool saveSchedule();
    // After a page switch: the list of a sequence row's "Event To Execute " cell shows the new
    // page's sequences.
    void listButtonsForCurrentPage();

    // --- handlers (rows from 1) ----------------------------------------------------------------------------
    void openscheduleclick() { loadschedule(QString()); }
    void savescheduleclick() { saveSchedule(); }
    void exitschedulerclick() { close(); }
    void insertevent();
    void addeventclick();
    void removeeventclick();
    void clearSchedulerClick();
    void ScheduleGrid_Click(int row, int column);
    void Combo1_Click(const QString &picked);
    void cmdOpenTimeLine_Click();
    // The run controls.
    void Command2_Click(int index);
    void Pause_button_Click();
    void StepFoward_Click();
    void StepPrevious_Click();
    void cmdRealTimeRecord_Click();
    void midiDeviceList_Click(int index);
    ScheduleRun &run() { return m_run; }
    // The MIDI device menu's entries (midiDeviceList), checked while time code comes from them.
    const QList<QAction *> &midiDeviceList() const { return m_midiEntries; }
    // The files dropped onto the window, in their order.
    void dropFiles(const QStringList &paths);

    // The cell the editors work on.
    int currentRow() const { return m_row; }
    frmTimeLine *timeLine() const { return m_timeLine; }

    // The size a new window takes in a free screen area of that size: two thirds of it, and no less
    // than shows the run controls and the start times whole, as far as the area allows.
    QSize sizeFor(const QSize &freeArea) const;
    // The window width at which the "Start" column holds a start time whole.
    int widthShowingStartTimes() const;

    QMenuBar *menuBar = nullptr;
    QMenu *FileClick = nullptr;
    QMenu *Editscheduler = nullptr;
    QTableWidget *ScheduleGrid = nullptr;
    QComboBox *Combo1 = nullptr;
    ScheduleTimeEdit *DTPicker1 = nullptr;
    QFrame *frmButtons = nullptr;
    QPushButton *cmdFIle = nullptr;
    QPushButton *cmdOpenTimeLine = nullptr;
    std::array<ButtonPlus *, 2> Command2{};
    ButtonPlus *Pause_button = nullptr;
    ButtonPlus *StepPrevious = nullptr;
    ButtonPlus *StepFoward = nullptr;
    ButtonPlus *cmdRealTimeRecord = nullptr;
    // The value labels: system time, system day, relative clock, status, media time, its hundredths.
    std::array<QLabel *, 6> Label1{};
    // The caption beside the relative clock ("Relative Time:" or "MTC/SMPTE:").
    QLabel *Label2_1 = nullptr;
    QLabel *lblTimeFormat = nullptr;
    QLabel *lblManualTrigger = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildButtonFrame();
    void buildRunControls(QVBoxLayout &buttons);
    void connectRun();
    void showLabel(int index);
    void showRunControls();
    void selectRow(int row);
    void buildMenus();
    void fillMidiDeviceList();
    void layoutControls();
    void layoutColumns();
    int heightShowingRunControls() const;
    // The editor shown moves with its cell.
    void followCell();
    void refreshGrid();
    void setCell(int row, int column, const QString &text);
    void markIdle(int row);
    QString cell(int row, int column) const { return m_rows.cell(row, column); }
    void hideEditors();
    void placeEditor(QWidget *editor);
    void fillList(const QStringList &entries, int preselected);
    void columnOneClick(bool showList);
    void fillDefaultsForButtonRow(const QString &playback);
    void chooseMediaFile();
    void chooseScheduleFile();
    void showTimeEditor();
    void timeEdited(const ScheduleTime &time);
    void timeEditorKey(int key);
    void makePageButton(const QString &path);
    SequencePages *pages() const;
    QString programFolder() const;

    Console &m_console;
    ScheduleRun &m_run;
    MediaDurationReader &m_media;
    ScheduleRows &m_rows;
    QList<QAction *> m_midiEntries;
    int m_row = 0, m_column = 0;
    QMenu *m_midiDevices = nullptr;
    QWidget *m_client = nullptr;
    QWidget *m_runControls = nullptr;
    QPointer<frmTimeLine> m_timeLine;
};
