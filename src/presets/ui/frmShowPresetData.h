#pragma once
// The preset event viewer: one row per preset event of a sequence (its preset, category, step, shape
// values and fixtures). It shows either the events stored with a sequence file (a button's menu) or
// the events of the current playback (Edit › "Show Embeded Preset Data"). A click on a row moves the
// current playback to the event's step, Delete removes the event, the menu clears the events of a
// step or of all steps; closing after a change to a sequence file's events offers to save them.
//
// Made once and kept; it holds nothing that matters after it closes but the pending change of the
// file it shows, which the close question settles.
#include "programming/clsEvent.h"
#include <QWidget>
#include <memory>

class Console;
class Main;
class PlaybackPresets;
class QAction;
class QMenuBar;
class QTableWidget;
class clsPalettePreset;

class frmShowPresetData : public QWidget
{
    Q_OBJECT
public:
    static inline const QString DesignCaption = QStringLiteral("Edit Preset Data For Current Sequence");
    static inline const QString SaveQuestion =
        QStringLiteral("Would you like to save changes to Sequence Preset Data");
    static inline const QString DeleteError = QStringLiteral("Cannot delete event ");
    static constexpr int Columns = 13;
    static constexpr int DeleteKey = 46; // the key code of Delete

    frmShowPresetData(Console &console, Main &main, PlaybackPresets &presets, QWidget *parent = nullptr);
    ~frmShowPresetData() override;

    // --- the public variables --------------------------------------------------------------------
    // The sequence shown: show\page\button below Sequences (no extension) as a button's menu sets it;
    // the events file's full path once loaded; empty for the current playback's events.
    QString myFilename;
    bool dataChanged = false;
    // The window's own preset engine object (made on first use): its collection is the one shown.
    clsPalettePreset &thePaletteClass();

    // Fills the grid: with loadFromSequence the events of myFilename's sequence, else the events as
    // they are now (the current playback's, unless a sequence file's events are shown). True when at
    // least one row was filled.
    bool updateGridData(bool loadFromSequence);
    // A sequence button's events (show\page\button); a pending change of another file is settled first.
    bool showSequenceEvents(const QString &relativeName);
    // The current playback's events; a pending change of a sequence file is settled first.
    bool showLiveEvents();
    // Shown directly below the main window, across its width, on top.
    void showBelowMain();

    // --- the handlers ------------------------------------------------------------------------------
    void msfgShowStepProperties_KeyDown(int keyCode);
    void msfgShowStepProperties_MouseUp();
    void clkClearDataStep_Click();
    void clkClearEventDataAll_Click();
    // The close: the save question when a sequence file's events were changed, the place kept.
    void Form_Unload();

    QTableWidget *msfgShowStepProperties = nullptr;
    QMenuBar *menuBar = nullptr;
    QAction *clkClearDataStep = nullptr;
    QAction *clkClearEventDataAll = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void setCaption();
    void fillRows();
    // The save question of a changed sequence file, then the file is no longer shown.
    void settlePendingChange();
    // The playback that has the shown sequence loaded; 0 when none has.
    int playbackOfShownSequence() const;
    EventCollection &shownEvents();
    int stepOfCurrentRow() const;
    void afterChange();

    Console &m_console;
    Main &m_main;
    PlaybackPresets &m_presets;
    std::unique_ptr<clsPalettePreset> m_palette;
};
