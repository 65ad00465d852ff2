#pragma once
// The main window's sequence commands: "Save Sequence" (SaveSeq_Click) with its properties dialog,
// and, until the main desk's playback panel carries them, its store, record and update buttons as
// entries of the "Playback" menu. Each acts on the current playback.
#include <QObject>
#include "programming/ui/sequenceProperties.h"
#include <QPointer>

class Console;
class Main;
class PlaybackCommandRouter;
class PlaybackQueryRouter;
class PlaybackRegistry;
class PlaybackProgramming;
class ShowFileFlows;


class MainSequenceCommands : public QObject
{
    Q_OBJECT
public:
    // registry: the playback whose sequence file is deleted; commands, queries: the playbacks'
    // by-number commands and reads (the properties dialog's too).
    MainSequenceCommands(Console &console, Main &main, PlaybackRegistry &registry,
                         PlaybackCommandRouter &commands, const PlaybackQueryRouter &queries,
                         PlaybackProgramming &programming);
    ~MainSequenceCommands() override;

    // Records the present output into an empty playback first, then opens the properties dialog.
    void SaveSeq_Click();
    // Opens a fresh properties dialog for the playback (the playback window's save-changes menu).
    sequenceProperties *showProperties(int playback);
    sequenceProperties *propertiesDialog() const { return m_dialog; }
    // Closes the dialog when it is shown (a save from elsewhere finished).
    void unloadVisibleProperties();

    void cmdStore_Click();          // record and add a step
    void cmdRecord_Click();         // record into the current step
    void cmdUpdate_Click();         // re-take the current step
    void clkSaveChangesToSequence_Click();
    void clkLoadSeqence_Click();
    void clkDeleteSequenceFile_Click();

    void addMenuEntries();

private:
    int current() const;

    Console &m_console;
    Main &m_main;
    PlaybackRegistry &m_registry;
    PlaybackCommandRouter &m_commands;
    const PlaybackQueryRouter &m_queries;
    PlaybackProgramming &m_programming;
    ShowFileFlows *m_flows;
    QPointer<sequenceProperties> m_dialog;
};
