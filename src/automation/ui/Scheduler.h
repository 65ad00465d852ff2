#pragma once
// The "Scheduler" window: a schedule built row by row in its grid (ScheduleGrid), each cell edited
// with the list (Combo1), file dialog or time editor (DTPicker1) that its column and the row's event
// type ask for; saved as a schedule file (.ASC) that becomes a timeline button of the current page,
// and loaded again. Dropped MP3 files become a playlist. Closing with unsaved edits asks to save them,
// and a save that does not happen keeps the window open.
#include "automation/ScheduleRows.h"
#include "automation/ui/frmTimeLine.h"
#include <QPointer>
#include <QWidget>

class Console;
class MediaDurationReader;
class QComboBox;
class QFrame;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableWidget;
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

    // media: tells how long a media file plays, for the Length cell.
    Scheduler(Console &console, MediaDurationReader &media, QWidget *parent = nullptr);
    ~Scheduler() override;

    ScheduleRows &rows() { return m_rows; }
    const ScheduleRows &rows() const { return m_rows; }
    bool scheduleChanged() const { return m_rows.scheduleChanged; }
    // The schedule last opened by loadschedule (a save does not change it).
    const QString &currentScheduleFile() const { return m_currentScheduleFile; }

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
    // The files dropped onto the window, in their order.
    void dropFiles(const QStringList &paths);

    // The cell the editors work on.
    int currentRow() const { return m_row; }
    int currentColumn() const { return m_column; }
    frmTimeLine *timeLine() const { return m_timeLine; }

    QMenuBar *menuBar = nullptr;
    QMenu *FileClick = nullptr;
    QMenu *Editscheduler = nullptr;
    QTableWidget *ScheduleGrid = nullptr;
    QComboBox *Combo1 = nullptr;
    ScheduleTimeEdit *DTPicker1 = nullptr;
    QFrame *frmButtons = nullptr;
    QPushButton *cmdFIle = nullptr;
    QPushButton *cmdOpenTimeLine = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void fillMidiDeviceList();
    void layoutControls();
    void layoutColumns();
    // The editor shown moves with its cell.
    void followCell();
    void refreshGrid();
    void setCell(int row, int column, const QString &text);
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
    MediaDurationReader &m_media;
    ScheduleRows m_rows;
    QString m_currentScheduleFile;
    int m_row = 0, m_column = 0;
    QMenu *m_midiDevices = nullptr;
    QWidget *m_client = nullptr;
    QPointer<frmTimeLine> m_timeLine;
};
